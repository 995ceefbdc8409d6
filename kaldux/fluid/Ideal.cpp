/*
 * Sweeps an ideal-gas term over temperature and plots its A, S, H and Cp through gnuplot. At a
 * step the temperature is set first, then calculate_fugacities runs, and only then are the term's
 * energy members read. The rows go to a data file, a script of four panels picks its columns, and
 * gnuplot is started only once both files have closed well. Both plots use the same data file name
 * but a script of their own.
 */
#include "kaldux/fluid/Ideal.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kaldux/fluid/PlotScript.h"
#include "kaldux/platform/ExternalProgram.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

// The four panels of the heat-capacity plots: origin, title, y label and the data column of
// the first species.
struct CpPanel {
  // The origin and ylabel members hold whole gnuplot commands, printed as they stand, while title
  // and curve are bare text that gets its quotes when written.
  const char* origin;
  const char* title;
  const char* ylabel;
  // Counted from 1, with T in column 1; the numbers follow the order A, S, H, Cp of the rows,
  // which is why S is 3 and H is 4.
  int column;
  const char* curve;
};

constexpr CpPanel kPanels[] = {
    {"set origin 0,0", "A", "set ylabel \"A (kJ/mol)\"", 2, "A(T)"},
    {"set origin 0.5,0", "H", "set ylabel \"H (kJ/mol)\"", 4, "H(T)"},
    {"set origin 0.0,0.5", "S", "set ylabel \"S (J/mol/K)\"", 3, "S(T)"},
    {"set origin 0.5,0.5", "Cp", "set ylabel \"Cp (J/mol/K)\"", 5, "Cp(T)"},
};

void writePanelHead(std::FILE* f, const CpPanel& p)
{
  std::fprintf(f, "%s\n", p.origin);
  std::fprintf(f, "set size 0.5,0.5\n");
  std::fprintf(f, "set title \"%s\"\n", p.title);
  std::fprintf(f, "set xlabel \"T (K)\"\n");
  std::fprintf(f, "%s\n", p.ylabel);
}

}  // namespace

Ideal::~Ideal() = default;

void Ideal::read_component_data(const char*) {}

void Ideal::setGasConstantRatio(double k)
{
  gasConstantRatio_ = k;
  logGasConstantRatio_ = std::log(k);
}

void Ideal::plot_cp_data(double Tmin, double Tmax, int count)
{
  if (count < 1)
    count = 50;
  CNumericLocale c;
  std::FILE* data = openWrittenFile("standard.note");
  if (!data)
    return;
  double t = Tmin;
  for (int i = 0; i < count; ++i) {
    temperature(t);
    calculate_fugacities();
    std::fprintf(data, "%lf %lf %lf %lf %lf \n", printable(t), printable(0.001 * A), printable(S),
                 printable(0.001 * H), printable(Cp));
    // The upper end is not reached: from 300 to 800 K in 50 steps, t moves by 10 and the last row
    // is at 790.
    t += (Tmax - Tmin) / count;
  }
  if (!closeWrittenFile(data, "standard.note"))
    return;

  std::FILE* script = openWrittenFile("g10.gp");
  if (!script)
    return;
  std::fprintf(script, "reset\nset timestamp\nset multiplot\n");
  for (const CpPanel& p : kPanels) {
    writePanelHead(script, p);
    std::fprintf(script, "plot \"standard.note\" using 1:%d with lines title '%s'\n", p.column,
                 p.curve);
  }
  std::fprintf(script, "unset multiplot\n");
  if (closeWrittenFile(script, "g10.gp"))
    runGnuplot("g10.gp");
}

void Ideal::plot_cp_data(const char* const* names, int count, double Tmin, double Tmax, int steps)
{
  if (!names || count < 1)
    return;
  // Names end up inside single quotes in the script, so one that is null or cannot be quoted stops
  // the plot before the term is touched.
  for (int c = 0; c < count; ++c)
    if (!names[c] || !isGnuplotQuotable(names[c], "species name"))
      return;
  if (steps < 1)
    return;
  const double dT = (Tmax - Tmin) / steps;
  // values[c][4 j + k]: A, S, H and Cp of species c at step j
  std::vector<std::vector<double>> values(static_cast<size_t>(count));
  const size_t columns = 4 * static_cast<size_t>(steps);
  for (int c = 0; c < count; ++c) {
    components_read = 0;
    read_component_data(names[c]);
    std::vector<double>& v = values[static_cast<size_t>(c)];
    v.reserve(columns);
    double t = Tmin;
    for (int j = 0; j < steps; ++j) {
      temperature(t);
      calculate_fugacities();
      v.insert(v.end(), {0.001 * A, S, 0.001 * H, Cp});
      t += dT;
    }
  }

  CNumericLocale locale;
  std::FILE* data = openWrittenFile("standard.note");
  if (!data)
    return;
  // Repeats the additions of the evaluation loop, so the T printed is the one the stored values
  // were computed at.
  double t = Tmin;
  for (int j = 0; j < steps; ++j) {
    std::fprintf(data, "%lg ", printable(t));
    for (int c = 0; c < count; ++c)
      for (int k = 0; k < 4; ++k)
        std::fprintf(data, "%lg ", printable(values[static_cast<size_t>(c)][static_cast<size_t>(4 * j + k)]));
    std::fprintf(data, "\n");
    t += dT;
  }
  if (!closeWrittenFile(data, "standard.note"))
    return;

  std::FILE* script = openWrittenFile("g11.gp");
  if (!script)
    return;
  std::fprintf(script, "reset\nset key below spacing 0.45\nset multiplot\n");
  bool first = true;
  for (const CpPanel& p : kPanels) {
    writePanelHead(script, p);
    std::fprintf(script, "plot \"standard.note\" using 1:%d with lines title '%s' ", p.column,
                 names[0]);
    // Species c starts 4c columns further on: Cp of the second, c = 1, is in column 5 + 4 = 9.
    for (int c = 1; c < count; ++c)
      std::fprintf(script, ", \"standard.note\" using 1:%d with lines title '%s' ",
                   p.column + 4 * c, names[c]);
    std::fprintf(script, "\n");
    // The key is drawn with the first panel only, as it names the same species in all four.
    if (first) {
      std::fprintf(script, "unset timestamp\nunset key\n");
      first = false;
    }
  }
  std::fprintf(script, "unset multiplot\n");
  if (closeWrittenFile(script, "g11.gp"))
    runGnuplot("g11.gp");
}

}  // namespace kaldux
