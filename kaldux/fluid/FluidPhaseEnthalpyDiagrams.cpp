// FluidPhase: gnuplot scripts of enthalpy diagrams from curve files written beforehand: the
// saturation dome (28-value saturation rows: P bar in column 1, T K in 4, liquid and vapour H in
// 7 and 8 J/mol, S in 13 and 14 J/(mol K), H in 19 and 20 kJ/kg), an optional curve of the
// caller's (T in column 1, P in 4, H in 5 J/mol, and a second H in 8 J/mol), the isobars
// "isob" + 100 p (T in column 2, H in 5 kJ/mol, S in 7) and the isotherms "isot" + 100 T
// (P in column 2, H in 4 J/mol, S in 6).
//
// Every enthalpy axis has one unit, J/mol for molar diagrams and kJ/kg per mass; the curves
// are converted to it with the molar mass M (kg/mol): J/mol / (1000 M) = kJ/kg,
// kJ/mol / M = kJ/kg, kJ/mol * 1000 = J/mol. Entropies stay molar, J/(mol K).
#include <cstdio>
#include <string>
#include <vector>

#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/fluid/PlotScript.h"
#include "kaldux/platform/ExternalProgram.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

// How a column of enthalpies reaches the axis: "5" as it stands, else "($5*f)".
std::string scaled(int column, double factor)
{
  if (factor == 1)
    return std::to_string(column);
  return formatC("($%d*%.10g)", column, factor);
}

// Factors from the file units to the axis unit (J/mol molar, kJ/kg per mass).
struct EnthalpyAxis {
  bool perMass;
  double fromJoulePerMole;      // J/mol columns
  double fromKilojoulePerMole;  // kJ/mol columns
  const char* label;
};

EnthalpyAxis enthalpyAxis(bool perMass, double M)
{
  if (perMass)
    return {true, 1 / (1000 * M), 1 / M, "H (kJ/kg)"};
  return {false, 1, 1000, "H (J/mol)"};
}

std::string isobarFile(double p)
{
  return formatC("isob%.0f", 100 * p);
}

std::string isothermFile(double T)
{
  return formatC("isot%.0f", 100 * T);
}

// The file names a script will quote: the saturation file, the caller's curve and the family
// files; false, with a message, when one cannot stand between quotes, or when a per-mass
// diagram has no molar mass.
bool scriptInputsOk(const char* saturation, const char* extra, bool perMass, double M,
                    const std::vector<std::string>& families)
{
  if (!saturation) {
    std::fprintf(stderr, "Enthalpy diagram: no saturation file\n");
    return false;
  }
  if (!isGnuplotQuotable(saturation, "data file"))
    return false;
  if (extra && !isGnuplotQuotable(extra, "data file"))
    return false;
  for (const std::string& name : families)
    if (!isGnuplotQuotable(name, "data file"))
      return false;
  if (perMass && !(M > 0)) {
    std::fprintf(stderr, "Enthalpy diagram per kilogram: the phase has no molar mass\n");
    return false;
  }
  return true;
}

std::vector<std::string> familyFiles(const double* values, int count,
                                     std::string (*name)(double))
{
  std::vector<std::string> names;
  if (values)
    for (int k = 0; k < count; ++k)
      names.push_back(name(values[k]));
  return names;
}

std::FILE* openScript(const char* name, const char* mode)
{
  std::string opened;
  return openFileWithSuffix(name, "", mode, opened);
}

}  // namespace

void FluidPhase::draw_enthalpic_diagram_HT(const char* saturation, const char* extra,
                                           char perMass, const double* pressures, int count)
{
  const std::vector<std::string> isobars = familyFiles(pressures, count, isobarFile);
  if (!scriptInputsOk(saturation, extra, perMass != 0, M, isobars))
    return;
  std::FILE* g = openScript("g62.gp", "wt");
  if (!g)
    return;
  CNumericLocale c;
  const EnthalpyAxis h = enthalpyAxis(perMass != 0, M);
  std::fprintf(g, "%s\n", gnuplotDefaultTerminalLine());
  std::fprintf(g, "set title \"T-H plot - %s\"\n", gnuplotTitleText(getModelName()).c_str());
  std::fprintf(g, "set xlabel \"%s\"\n", h.label);
  std::fputs("set ylabel \"T (K)\"\n", g);
  std::fputs("set yrange [*:*]\n", g);
  std::fputs("set key off\n", g);
  const int liquid = h.perMass ? 19 : 7, vapour = h.perMass ? 20 : 8;
  std::fprintf(g,
               "plot \"%s\" using %d:4 w lines lt 1 title \"Sat.\", \"%s\" using %d:4 w lines lt "
               "1 notitle\n",
               saturation, liquid, saturation, vapour);
  if (extra)
    std::fprintf(g, "rep \"%s\" us %s:1 notitle\n", extra,
                 scaled(5, h.fromJoulePerMole).c_str());
  for (size_t k = 0; k < isobars.size(); ++k)
    std::fprintf(g, "rep \"%s\" using %s:2 w lines lt 2 title \"%.2f\"\n", isobars[k].c_str(),
                 scaled(5, h.fromKilojoulePerMole).c_str(), printable(pressures[k]));
  std::fputs("\n", g);
  closeWrittenFile(g, "g62.gp");
}

void FluidPhase::draw_enthalpic_diagram_HP(const char* saturation, const char* extra,
                                           char perMass, const double* temperatures, int count)
{
  const std::vector<std::string> isotherms = familyFiles(temperatures, count, isothermFile);
  if (!scriptInputsOk(saturation, extra, perMass != 0, M, isotherms))
    return;
  std::FILE* g = openScript("g61.gp", "w");
  if (!g)
    return;
  CNumericLocale c;
  const EnthalpyAxis h = enthalpyAxis(perMass != 0, M);
  std::fputs("reset\n", g);
  std::fputs("set timestamp\n", g);
  std::fprintf(g, "%s\n", gnuplotDefaultTerminalLine());
  std::fputs("set style line 1 linetype 1\n", g);
  std::fprintf(g, "set title \"P-H plot - %s\"\n", gnuplotTitleText(getModelName()).c_str());
  std::fprintf(g, "set xlabel \"%s\"\n", h.label);
  std::fputs("set ylabel \"P (bar)\"\n", g);
  std::fputs("set yrange [*:*]\n", g);
  std::fputs("set key off\n", g);
  const int liquid = h.perMass ? 19 : 7, vapour = h.perMass ? 20 : 8;
  std::fprintf(g,
               "plot \"%s\" using %d:1 w lines lt 1 title \"Sat\"; rep \"%s\" using %d:1 w lines "
               "lt 1 notitle\n",
               saturation, liquid, saturation, vapour);
  if (extra)
    std::fprintf(g, "rep \"%s\" us %s:4 notitle\n", extra,
                 scaled(5, h.fromJoulePerMole).c_str());
  for (size_t k = 0; k < isotherms.size(); ++k)
    std::fprintf(g, "%srep \"%s\" using %s:2 w lines lt 2 title \"%.2f K\"", k == 0 ? "" : "; ",
                 isotherms[k].c_str(), scaled(4, h.fromJoulePerMole).c_str(),
                 printable(temperatures[k]));
  std::fputs("\n", g);
  closeWrittenFile(g, "g61.gp");
}

void FluidPhase::draw_enthalpic_diagram_HS(const char* saturation, const char* extra, char molar,
                                           const double* temperatures, int nTemperatures,
                                           const double* pressures, int nPressures)
{
  const std::vector<std::string> isotherms =
      familyFiles(temperatures, nTemperatures, isothermFile);
  const std::vector<std::string> isobars = familyFiles(pressures, nPressures, isobarFile);
  std::vector<std::string> families = isotherms;
  families.insert(families.end(), isobars.begin(), isobars.end());
  if (!scriptInputsOk(saturation, extra, molar == 0, M, families))
    return;
  std::FILE* g = openScript("g63.gp", "w");
  if (!g)
    return;
  CNumericLocale c;
  const EnthalpyAxis h = enthalpyAxis(molar == 0, M);
  std::fprintf(g, "set title \"H-S plot - %s\"\n", gnuplotTitleText(getModelName()).c_str());
  std::fprintf(g, "set ylabel \"%s\"\n", h.label);
  std::fputs("set xlabel \"S (J/(mol K))\"\n", g);
  std::fputs("set yrange [*:*]\n", g);
  std::fputs("set key off\n", g);

  const int liquid = h.perMass ? 19 : 7, vapour = h.perMass ? 20 : 8;
  std::vector<std::string> items;
  items.push_back(
      formatC("\"%s\" using 13:%d w lines lt 1 title \"Sat.\"", saturation, liquid));
  items.push_back(
      formatC("\"%s\" using 14:%d w lines lt 1 lw 2 notitle", saturation, vapour));
  if (extra)
    items.push_back(
        formatC("\"%s\" using 5:%s notitle", extra, scaled(8, h.fromJoulePerMole).c_str()));
  for (size_t k = 0; k < isotherms.size(); ++k)
    items.push_back(formatC("\"%s\" using 6:%s w lines lt 3 title \"%.2f K\"",
                            isotherms[k].c_str(), scaled(4, h.fromJoulePerMole).c_str(),
                            printable(temperatures[k])));
  for (size_t k = 0; k < isobars.size(); ++k)
    items.push_back(formatC("\"%s\" using 7:%s w lines lt 2 title \"%.2f bar\"",
                            isobars[k].c_str(), scaled(5, h.fromKilojoulePerMole).c_str(),
                            printable(pressures[k])));
  std::string plot = "plot ";
  for (size_t k = 0; k < items.size(); ++k)
    plot += (k == 0 ? "" : ",\\\n     ") + items[k];
  std::fputs((plot + "\n").c_str(), g);
  if (closeWrittenFile(g, "g63.gp"))
    runGnuplot("g63.gp");
}

}  // namespace kaldux
