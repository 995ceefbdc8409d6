// FluidPhase: P-V-T diagnostics of a model drawn by gnuplot, with no test of stability or phase
// equilibrium (van der Waals loops and negative pressures appear as the model gives them).
//
// Surfaces: temperatures T1 + i (T2 - T1)/nT, i = 0 ... nT, and volumes V1 g^j <= V2 with
// g = (V2/V1)^(1/nV), j = 0 ... nV; one line a node and an empty line after each temperature,
// contoured in the V-T plane ("psurf.txt" with "g8.gp", "parsurf.txt" with "g52.gp").
// Isochor file "pt" + suffix: T (K), P (bar), V (cm3/mol) for T from T1 to T2 in n geometric
// steps. Isotherm file "pvt" + suffix + ".txt": V (cm3/mol), P (bar), T (K), A (J/mol),
// da = A/(RT) + ln V (V in m3/mol), Z, phi of component 0, H, U (J/mol), S (J/(mol K)) for V from
// V1 up to (not including) V2 in n geometric steps.
// Diagrams: one such curve per volume or temperature, curve i in the file of suffix + (i + 1),
// plotted together by "g6.gp" (isochors) or "g5.gp" (isotherms).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/fluid/PlotScript.h"
#include "kaldux/platform/ExternalProgram.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

constexpr double R = kGasConstant;  // J/(mol K)
// Characters of a diagram suffix at most: curve files add their number to it.
constexpr size_t kMaximumDiagramSuffix = 7;

// A file of a fixed name ("psurf.txt", "g8.gp"); null, with a message, when it cannot be opened.
std::FILE* openFile(const std::string& name, const char* mode)
{
  std::string opened;
  return openFileWithSuffix(name, "", mode, opened);
}

// Nodes of a geometric run from x1 by the ratio g while x <= x2 (or x < x2 when strict), at
// most steps + 1 of them; a ratio that does not grow x gives the first node only.
template <class Node>
void geometricRun(double x1, double x2, int steps, bool strict, Node node)
{
  const double g = std::pow(x2 / x1, 1.0 / steps);
  const long most = static_cast<long>(std::max(steps, 0)) + 1;
  double x = x1;
  for (long j = 0; j < most && (strict ? x < x2 : x <= x2); ++j, x *= g) {
    node(x);
    if (!(g > 1))
      break;
  }
}

// The contour script of a surface: levels given (at least one) or, with none, count automatic
// levels.
bool writeContourScript(const char* script, const std::string& model, const double* levels,
                        int count, const char* splot)
{
  std::FILE* g = openFile(script, "w");
  if (!g)
    return false;
  CNumericLocale c;
  std::fputs("reset\n", g);
  std::fprintf(g, "set title \"P(V,T) - %s -\"\n", gnuplotTitleText(model).c_str());
  std::fputs("set timestamp\n", g);
  std::fputs("set xlabel \"V (cm^3/mol)\"\n", g);
  std::fputs("set ylabel \"T (K)\"\n", g);
  std::fputs("set contour\n", g);
  if (levels) {
    std::fputs("set cntrparam levels discr ", g);
    for (int k = 0; k < count - 1; ++k)
      std::fprintf(g, "%lf, ", printable(levels[k]));
    std::fprintf(g, "%lf\n", printable(levels[count - 1]));
  } else {
    std::fprintf(g, "set cntrparam levels %d\n", count);
  }
  std::fputs("set style data lines \n", g);
  std::fputs("set view 180,0,1,1\n", g);
  std::fputs("set yrange [*:*] reverse\n", g);
  std::fputs("unset surface\n", g);
  std::fputs(splot, g);
  return closeWrittenFile(g, script);
}

// A diagram suffix holds 1 to 7 characters that may stand in a file name.
bool diagramSuffixOk(const char* suffix)
{
  const size_t length = suffix ? std::string(suffix).size() : 0;
  if (length == 0 || length > kMaximumDiagramSuffix || !isSafeSuffix(suffix)) {
    std::fprintf(stderr,
                 "Diagram suffix refused: 1 to 7 letters, digits, '_', '-' or '.' needed\n");
    return false;
  }
  return true;
}

}  // namespace

// ---- Surfaces ----------------------------------------------------------------------------------

void FluidPhase::calculate_iso_surface(const double* levels, int count, double T1, double T2,
                                       double V1, double V2, int nT, int nV,
                                       ThermoCalcFlag property)
{
  if (property < kThermoPressure || property > kThermoCp) {
    std::fprintf(stderr, "Property surface: no property %d\n", static_cast<int>(property));
    return;
  }
  if (levels && count < 1) {
    std::fprintf(stderr, "Property surface: no contour level\n");
    return;
  }
  std::FILE* data = openFile("parsurf.txt", "w");
  if (!data)
    return;
  {
    CNumericLocale c;
    const double dT = (T2 - T1) / nT;
    double t = T1;
    for (long i = 0; i <= nT; ++i, t += dT) {
      temperature(t);
      geometricRun(V1, V2, nV, false, [&](double v) {
        volume(v);
        calculate_fugacities();
        calculate_state_functions();
        std::fprintf(data, "%lg\t%lg\t%lg\t%lg\t%lg\t%lg\t%lg\t%lg\t%lg\t%lg\n", printable(T),
                     printable(1e6 * V), printable(1e-5 * P), printable(A), printable(H),
                     printable(U), printable(S), printable(G), printable(Cv), printable(Cp));
      });
      std::fputs("\n", data);
    }
  }
  if (!closeWrittenFile(data, "parsurf.txt"))
    return;
  const std::string splot =
      formatC("splot \"parsurf.txt\" using 2:1:%d\n", static_cast<int>(property) + 2);
  if (writeContourScript("g52.gp", getModelName(), levels, count, splot.c_str()))
    runGnuplot("g52.gp");
}

void FluidPhase::calculate_P_surface(const double* levels, int count, double T1, double T2,
                                     double V1, double V2, int nT, int nV)
{
  if (!levels || count < 1) {
    std::fprintf(stderr, "Pressure surface: no contour level\n");
    return;
  }
  std::FILE* data = openFile("psurf.txt", "w");
  if (!data)
    return;
  {
    CNumericLocale c;
    const double dT = (T2 - T1) / nT;
    double t = T1;
    for (long i = 0; i <= nT; ++i, t += dT) {
      temperature(t);
      geometricRun(V1, V2, nV, false, [&](double v) {
        volume(v);
        calculate_pressure();
        std::fprintf(data, "%lg %lg %lg \n", printable(T), printable(1e6 * V),
                     printable(1e-5 * P));
      });
      std::fputs("\n", data);
    }
  }
  if (!closeWrittenFile(data, "psurf.txt"))
    return;
  if (writeContourScript("g8.gp", getModelName(), levels, count,
                         "splot \"psurf.txt\" using 2:1:3\n"))
    runGnuplot("g8.gp");
}

// ---- Single curves -----------------------------------------------------------------------------

void FluidPhase::calculate_PT_isochor(double v, double T1, double T2, int steps, char format,
                                      const char* suffix)
{
  const char* sfx = suffix ? suffix : "";
  std::string name;
  std::FILE* file = openFileWithSuffix("pt", sfx, "w", name);
  if (!file)
    return;
  CNumericLocale c;
  volume(v);
  if (format == 1)
    std::fprintf(file, "IGOR\nWAVES  %11s%s %11s%s %11s%s\nBEGIN\n", "T", sfx, "P", sfx, "V",
                 sfx);
  geometricRun(T1, T2, steps, false, [&](double t) {
    temperature(t);
    calculate_pressure();
    std::fprintf(file, "%12lg %12lg %12lg\n", printable(T), printable(1e-5 * P),
                 printable(1e6 * V));
  });
  if (format == 1)
    std::fputs("END\n", file);
  closeWrittenFile(file, name);
}

void FluidPhase::calculate_PV_isotherm(double t, double V1, double V2, int steps, char format,
                                       const char* suffix)
{
  const char* sfx = suffix ? suffix : "";
  if (n < 1) {
    std::fprintf(stderr, "P-V isotherm: the phase has no component\n");
    return;
  }
  std::string name;
  std::FILE* file = openFileWithSuffix("pvt", std::string(sfx) + ".txt", "w", name);
  if (!file)
    return;
  CNumericLocale c;
  temperature(t);
  if (format == 1)
    std::fprintf(file,
                 "IGOR\nWAVES %5s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s "
                 "%9s%s \nBEGIN\n",
                 "V", sfx, "P", sfx, "T", sfx, "A", sfx, "da", sfx, "Z", sfx, "phi", sfx, "H",
                 sfx, "U", sfx, "S", sfx);
  geometricRun(V1, V2, steps, true, [&](double v) {
    volume(v);
    calculate_pressure();
    calculate_state_functions();
    calculate_fugacities();
    const double da = A / (R * T) + std::log(V);
    std::fprintf(file, "%12lg %12lg %12lg %12lg %12lg %12lg %12lg %12lg %12lg %12lg \n",
                 printable(1e6 * V), printable(1e-5 * P), printable(T), printable(A),
                 printable(da), printable(Z), printable(fugcoef[0]), printable(H), printable(U),
                 printable(S));
  });
  if (format == 1)
    std::fputs("END\n", file);
  closeWrittenFile(file, name);
}

// ---- Diagrams ----------------------------------------------------------------------------------

namespace {

// One family of curves of a diagram: its gnuplot script, labels and data files.
struct DiagramKind {
  const char* missing;    // message when the levels are missing
  const char* script;     // "g6.gp"
  const char* title;      // "P-T isochor"
  const char* xlabel;     // "T (K)"
  const char* dataPrefix; // the text-table file of a curve: prefix + suffix + ending
  const char* dataEnding;
  const char* levelTitle; // the curve's title from its level, "%.2f K"
  double levelScale;      // level shown in the title = scale * level
};

// Format 1: one IGOR curve per level; format 2: text tables and a gnuplot script that draws
// them (run through the platform); curve i is named suffix + (i + 1).
void buildDiagram(const FluidPhase& phase, const DiagramKind& kind, const double* levels,
                  int count, char format, const char* suffix,
                  const std::function<void(double, char, const char*)>& curve)
{
  if (!diagramSuffixOk(suffix))
    return;
  if (count > 0 && !levels) {
    std::fprintf(stderr, "%s\n", kind.missing);
    return;
  }
  auto curveSuffix = [&](int i) { return std::string(suffix) + std::to_string(i + 1); };
  if (format == 1) {
    for (int i = 0; i < count; ++i)
      curve(levels[i], 1, curveSuffix(i).c_str());
    return;
  }
  if (format != 2)
    return;
  std::FILE* g = openFile(kind.script, "w");
  if (!g)
    return;
  CNumericLocale c;
  std::fputs("reset\n", g);
  std::fputs("set timestamp\n", g);
  std::fprintf(g, "set title \"%s - %s\"\n", kind.title,
               gnuplotTitleText(phase.getModelName()).c_str());
  std::fprintf(g, "set xlabel \"%s\"\n", kind.xlabel);
  std::fputs("set ylabel \"P (bar)\"\n", g);
  std::fputs("set yrange [-100:*]\n", g);
  const std::string entry = std::string("\"%s\" using 1:2 w lines title \"") + kind.levelTitle + "\"";
  bool first = true;
  for (int i = 0; i < count; ++i) {
    const std::string sfx = curveSuffix(i);
    curve(levels[i], 2, sfx.c_str());
    const std::string data = kind.dataPrefix + sfx + kind.dataEnding;
    if (!isGnuplotQuotable(data, "data file"))
      continue;
    std::fputs(first ? "plot " : ",\\\n", g);
    std::fprintf(g, entry.c_str(), data.c_str(), printable(kind.levelScale * levels[i]));
    first = false;
  }
  if (closeWrittenFile(g, kind.script))
    runGnuplot(kind.script);
}

}  // namespace

void FluidPhase::build_PT_isochor_diagram(const double* volumes, int count, double T1, double T2,
                                          int steps, char format, const char* suffix)
{
  static const DiagramKind kind = {"Isochor diagram: no volumes", "g6.gp", "P-T isochor",
                                   "T (K)", "pt", "", "%.2f cm^3/mol", 1e6};
  buildDiagram(*this, kind, volumes, count, format, suffix,
               [&](double v, char f, const char* sfx) {
                 calculate_PT_isochor(v, T1, T2, steps, f, sfx);
               });
}

void FluidPhase::build_PV_isotherm_diagram(const double* temperatures, int count, double V1,
                                           double V2, int steps, char format, const char* suffix)
{
  static const DiagramKind kind = {"Isotherm diagram: no temperatures", "g5.gp", "P-V isotherm",
                                   "V (cm^3/mol)", "pvt", ".txt", "%.2f K", 1};
  buildDiagram(*this, kind, temperatures, count, format, suffix,
               [&](double t, char f, const char* sfx) {
                 calculate_PV_isotherm(t, V1, V2, steps, f, sfx);
               });
}

}  // namespace kaldux
