// Interaction: self-checks of the analytic derivatives of a term against central differences,
// and plots of its Helmholtz energy along an isochor, an isotherm and over a V-T grid.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kaldux/fluid/Interaction.h"
#include "kaldux/fluid/PlotScript.h"
#include "kaldux/platform/ExternalProgram.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

// Needed only by the three plot routines, which write A = 0.001 a R T in kJ/mol. With a = -1 at
// 300 K the written value is -2.494.
constexpr double R = kGasConstant;  // J/(mol K)

// Steps of the derivative checker: temperature (K), molar volume (m3/mol), mole fractions.
constexpr double kStepT = 1e-7, kStepV = 1e-12, kStepX = 1e-9;

void printList(std::FILE* f, const double* v, int count)
{
  // Each number is followed by a blank, so labels and further lists can continue on the same line.
  // A count of zero writes nothing.
  for (int i = 0; i < count; ++i)
    std::fprintf(f, "%lg ", printable(v[i]));
}

void printRows(std::FILE* f, const std::vector<std::vector<double>>& rows)
{
  for (const std::vector<double>& row : rows) {
    printList(f, row.data(), static_cast<int>(row.size()));
    std::fprintf(f, "\n");
  }
}

std::FILE* openForWriting(const char* path)
{
  return openWrittenFile(path);
}

}  // namespace

// --- Graph checks --------------------------------------------------------------------------------

void Interaction::registerDebugLink()
{
  // The link is set through a static function and so is shared by all expressions. Each check
  // registers its own term first, or the leaves could be recomputed by the term checked before.
  // The member is virtual, so the call reaches the model's override.
  Expression::setDebugLink(this, equationMember(&Interaction::calculate_the_leaves));
}

void Interaction::detect_connection_errors()
{
  if (!root)
    return;
  root->initialize_the_graph();
  root->check_pointers(stdout);
  root->printFormulas(stdout);
}

void Interaction::print_values()
{
  if (!root)
    return;
  root->initialize_the_graph();
  root->printValues(stdout);
}

void Interaction::check_derivatives_of(Expression* e)
{
  // Registered before the early return, so the link points to this term even when there is nothing
  // to check. A null `variables` means the term has not been sized, and then `x` cannot be read
  // either.
  registerDebugLink();
  if (!e || !variables)
    return;
  // the point [T, V, x] of the term; a node sized for more variables sees zeros beyond
  const size_t count = static_cast<size_t>(std::max(n + 2, e->getNumberOfVariables()));
  // All steps start as the mole-fraction step and the first two are overwritten below. For a
  // binary the point is [T, V, x_0, x_1]; a node sized for five variables gets a fifth entry of 0
  // with step 1e-9.
  std::vector<double> point(count, 0.0), h(count, kStepX);
  point[0] = T;
  point[1] = V;
  for (int i = 0; i < n; ++i)
    point[2 + static_cast<size_t>(i)] = x[i];
  // The steps are absolute, not scaled by the state: at V = 1e-4 m3/mol the volume step is a
  // relative change of 1e-8.
  h[0] = kStepT;
  h[1] = kStepV;
  // Dependencies are checked first, then the derivatives in rising order, so the report can be
  // read from the top and the lowest order that disagrees comes first.
  e->check_dependencies(stdout);
  e->check1(stdout, point.data(), h.data());
  e->check2(stdout, point.data(), h.data());
  e->check3(stdout, point.data(), h.data());
  e->check4(stdout, point.data(), h.data());
}

void Interaction::check_derivatives_of(Expression* e, int index)
{
  registerDebugLink();
  if (!e || !variables)
    return;
  const size_t count = static_cast<size_t>(std::max(n + 2, e->getNumberOfVariables()));
  std::vector<double> point(count, 0.0);
  point[0] = T;
  point[1] = V;
  for (int i = 0; i < n; ++i)
    point[2 + static_cast<size_t>(i)] = x[i];
  // The index counts in the variable vector, not in components: 0 is T, 1 is V and 2 + i is x_i,
  // so index 3 checks the derivatives in x_1 with the mole-fraction step.
  const double h = index == 0 ? kStepT : (index == 1 ? kStepV : kStepX);
  e->check_dependencies(stdout);
  e->check1(stdout, index, point.data(), h);
  e->check2(stdout, index, point.data(), h);
  e->check3(stdout, index, point.data(), h);
  e->check4(stdout, index, point.data(), h);
}

void Interaction::check_derivatives()
{
  registerDebugLink();
  check_derivatives_of(root);
}

void Interaction::checkInteraction()
{
  // The order matters: links are examined before anything is evaluated through them, and
  // `calculate` must run before `print_values`, which shows what the last evaluation left in the
  // nodes and computes nothing itself.
  detect_connection_errors();
  calculate();
  print_values();
  check_derivatives();
}

// --- Fugacity contributions ---------------------------------------------------------------------

void Interaction::check_fugacities()
{
  if (!ready()) {
    std::fprintf(stderr, "Interaction %s: no sized graph to check\n", getModelName());
    return;
  }
  // Opened before any state is changed, so a file that cannot be written leaves T, V, x and the
  // results as they were.
  std::FILE* f = openForWriting("interaction.note");
  if (!f)
    return;
  const size_t m = static_cast<size_t>(n);
  const double T0 = T, V0 = V;
  // Exact copies of the state. Each perturbed variable is set back from its copy rather than by
  // subtracting the step, so no rounding builds up over the differences.
  const std::vector<double> x0(x, x + n);
  constexpr double hx = 1e-6, hT = 1e-5, hV = 1e-12;

  // da/dx_i and dZ/dx_i
  std::vector<double> dadxNum(m), dZdxNum(m);
  // Only x_i moves and the other fractions stay, so the sum becomes 1 + hx for a moment. These are
  // the unconstrained derivatives the rcp formula below needs; renormalizing the composition here
  // would give different ones.
  for (int i = 0; i < n; ++i) {
    x[i] = x0[static_cast<size_t>(i)] + hx;
    calculate_fugacities();
    // The plus-side results are saved because the next evaluation overwrites `derivatives` and Z.
    // The minus side is read directly from the members, which is why it must be evaluated last.
    const double aPlus = derivatives[kA], ZPlus = Z;
    x[i] = x0[static_cast<size_t>(i)] - hx;
    calculate_fugacities();
    x[i] = x0[static_cast<size_t>(i)];
    dadxNum[static_cast<size_t>(i)] = (aPlus - derivatives[kA]) / (2 * hx);
    dZdxNum[static_cast<size_t>(i)] = (ZPlus - Z) / (2 * hx);
  }

  // rcp_i = Z + da/dx_i + a - sum_j x_j da/dx_j with the numerical composition derivatives
  calculate_fugacities();
  std::vector<double> rcpNum(m);
  double sum = 0;
  for (int j = 0; j < n; ++j)
    sum += x[j] * dadxNum[static_cast<size_t>(j)];
  // Z and a come from the evaluation at the unperturbed state just above; only the composition
  // derivatives are numerical. For a pure fluid with x_0 = 1 the two derivative terms cancel and
  // the result is Z + a.
  for (int i = 0; i < n; ++i)
    rcpNum[static_cast<size_t>(i)] = Z + dadxNum[static_cast<size_t>(i)] + derivatives[kA] - sum;

  // central differences of rcp and Z after a change of one state variable
  std::vector<double> rcpPlus(m);
  // Evaluates at base + step, then at base - step, and restores the variable through `set`. The
  // members rcp and Z still belong to base - step on return, so an evaluation is needed before
  // anyone reads them as results of the restored state.
  auto differences = [&](auto set, double base, double step, std::vector<double>& drcp,
                         double& dZ) {
    set(base + step);
    calculate_fugacities();
    std::copy(rcp, rcp + n, rcpPlus.begin());
    const double ZPlus = Z;
    set(base - step);
    calculate_fugacities();
    set(base);
    // Callers pass empty vectors, so the result is sized here before it is filled.
    drcp.resize(m);
    for (size_t i = 0; i < m; ++i)
      drcp[i] = (rcpPlus[i] - rcp[i]) / (2 * step);
    dZ = (ZPlus - Z) / (2 * step);
  };
  std::vector<double> drcpdTNum, drcpdVNum;
  double dZdTNum = 0, dZdVNum = 0;
  differences([this](double t) { T = t; }, T0, hT, drcpdTNum, dZdTNum);
  differences([this](double v) { V = v; }, V0, hV, drcpdVNum, dZdVNum);

  // drcpdx: row j, column i = d rcp_j / dx_i
  std::vector<std::vector<double>> drcpdxNum(m, std::vector<double>(m));
  for (int i = 0; i < n; ++i) {
    std::vector<double> column;
    double unused = 0;
    // The Z difference is discarded here because dZdxNum already holds it from the first loop.
    differences([this, i](double xi) { x[i] = xi; }, x0[static_cast<size_t>(i)], hx, column,
                unused);
    for (size_t j = 0; j < m; ++j)
      drcpdxNum[j][static_cast<size_t>(i)] = column[j];
  }

  // Brings all analytic results back to the original state before they are printed; without it the
  // report would show those of the last minus step, and the term would keep them.
  calculate_fugacities();
  CNumericLocale c;
  std::fprintf(f, "T %lg\n", printable(T));
  // Written in cm3/mol, and the pressure below in bar: 1e-4 m3/mol prints as 100 and 1e5 Pa as 1.
  std::fprintf(f, "V %lg\n", printable(V * 1e6));
  std::fprintf(f, "P %lg\n", printable(P * 1e-5));
  std::fprintf(f, "x");
  printList(f, x, n);
  std::fprintf(f, "\n\n");
  std::fprintf(f, "Z  %lg\n", printable(Z));
  std::fprintf(f, "dZdT     num. %lg\n", printable(dZdTNum));
  std::fprintf(f, "         ana. %lg\n", printable(dZdT));
  std::fprintf(f, "dZdV     num. %lg\n", printable(dZdVNum));
  std::fprintf(f, "         ana. %lg\n", printable(dZdV));
  std::fprintf(f, "dZdx     num. ");
  printList(f, dZdxNum.data(), n);
  std::fprintf(f, "\n         ana. ");
  printList(f, dZdx, n);
  std::fprintf(f, "\n\n");
  std::fprintf(f, "rcp      num.");
  printList(f, rcpNum.data(), n);
  std::fprintf(f, "\n             ");
  printList(f, rcp, n);
  std::fprintf(f, "\n\n");
  std::fprintf(f, "drcpdT   num.");
  printList(f, drcpdTNum.data(), n);
  std::fprintf(f, "\n         ana.");
  printList(f, drcpdT, n);
  std::fprintf(f, "\n\n");
  std::fprintf(f, "drcpdV   num.");
  printList(f, drcpdVNum.data(), n);
  std::fprintf(f, "\n         ana.");
  printList(f, drcpdV, n);
  std::fprintf(f, "\n\n");
  std::fprintf(f, "drcpdx   num.");
  printRows(f, drcpdxNum);
  std::fprintf(f, "\n         ana.");
  for (int i = 0; i < n; ++i) {
    printList(f, drcpdx[i], n);
    std::fprintf(f, "\n");
  }
  if (closeWrittenFile(f, "interaction.note"))
    runPager("interaction.note");
}

// --- Critical-derivative set ---------------------------------------------------------------------

void Interaction::check_critical_parameters()
{
  if (n != 2) {
    std::fprintf(stderr, "Works only for binary fluids\n");
    return;
  }
  if (!ready()) {
    std::fprintf(stderr, "Interaction %s: no sized graph to check\n", getModelName());
    return;
  }
  constexpr double hT = 1e-6, hV = 1e-12, hx = 1e-9;
  using Cells = std::vector<double>;
  // Returns a copy of all the cells, since each evaluation writes into the same member array.
  // Seven such copies serve every row of the report.
  auto evaluate = [this] {
    calculate_critical_parameters();
    return Cells(derivatives, derivatives + kDerivativeCells);
  };
  const double T0 = T, V0 = V, x00 = x[0], x01 = x[1];
  T = T0 + hT;
  const Cells TPlus = evaluate();
  T = T0 - hT;
  const Cells TMinus = evaluate();
  T = T0;
  V = V0 + hV;
  const Cells VPlus = evaluate();
  V = V0 - hV;
  const Cells VMinus = evaluate();
  V = V0;
  // Component 1 gains what component 0 loses, so the sum of the fractions is kept. The difference
  // over 2 hx is then d/dx_1 - d/dx_0, the derivative in x that the composition cells hold.
  composition({x00 - hx, x01 + hx});
  const Cells xPlus = evaluate();
  composition({x00 + hx, x01 - hx});
  const Cells xMinus = evaluate();
  composition({x00, x01});
  // Evaluated last, at the restored state, so the term ends with matching state and cells even if
  // the note cannot be opened.
  const Cells base = evaluate();

  std::FILE* f = openForWriting("critical.note");
  if (!f)
    return;
  enum Over { kOverT, kOverV, kOverX };
  struct Row {
    const char* label;
    int cell;
    Over over;
    int analytic;
  };
  // Each row differentiates `cell` numerically over one variable and compares it with the
  // `analytic` cell. For ATvx, a_VT is differenced over x and set beside a_xVT. Apart from a
  // itself, every differenced cell is the analytic cell of an earlier row, so look at the topmost
  // mismatch first: an error there carries into later rows. A new row should keep this order.
  static constexpr Row kRows[] = {
      {"AT    ", kA, kOverT, kA_T},          {"Av    ", kA, kOverV, kA_V},
      {"Ax    ", kA, kOverX, kA_x},          {"ATv   ", kA_T, kOverV, kA_VT},
      {"ATx   ", kA_T, kOverX, kA_xT},       {"Avv   ", kA_V, kOverV, kA_VV},
      {"Avx   ", kA_V, kOverX, kA_xV},       {"Axx   ", kA_x, kOverX, kA_xx},
      {"ATvv  ", kA_VT, kOverV, kA_VVT},     {"ATvx  ", kA_VT, kOverX, kA_xVT},
      {"ATxx  ", kA_xT, kOverX, kA_xxT},     {"Avvv  ", kA_VV, kOverV, kA_VVV},
      {"Avvx  ", kA_VV, kOverX, kA_xVV},     {"Avxx  ", kA_xV, kOverX, kA_xxV},
      {"Axxx  ", kA_xx, kOverX, kA_xxx},     {"ATvvv ", kA_VVT, kOverV, kA_VVVT},
      {"ATvvx ", kA_VVT, kOverX, kA_xVVT},   {"ATxxx ", kA_xxT, kOverX, kA_xxxT},
      {"ATvxx ", kA_xVT, kOverX, kA_xxVT},   {"Avvvv ", kA_VVV, kOverV, kA_VVVV},
      {"Avvvx ", kA_VVV, kOverX, kA_xVVV},   {"Avvxx ", kA_xVV, kOverX, kA_xxVV},
      {"Avxxx ", kA_xxV, kOverX, kA_xxxV},   {"Axxxx ", kA_xxx, kOverX, kA_xxxx},
  };
  CNumericLocale c;
  for (const Row& r : kRows) {
    const size_t k = static_cast<size_t>(r.cell);
    double numeric = 0;
    switch (r.over) {
    case kOverT:
      numeric = (TPlus[k] - TMinus[k]) / (2 * hT);
      break;
    case kOverV:
      numeric = (VPlus[k] - VMinus[k]) / (2 * hV);
      break;
    case kOverX:
      numeric = (xPlus[k] - xMinus[k]) / (2 * hx);
      break;
    }
    std::fprintf(f, "%snum. %lg\n", r.label, printable(numeric));
    std::fprintf(f, "      ana. %lg\n", printable(base[static_cast<size_t>(r.analytic)]));
  }
  std::fprintf(f, "\n");
  if (closeWrittenFile(f, "critical.note"))
    runPager("critical.note");
}

// --- Helmholtz-energy plots ----------------------------------------------------------------------

void Interaction::calculate_Helmholtz_free_energy_isochor(const char* path, double v, double Tmin,
                                                          double Tmax, int steps)
{
  // The path is put between double quotes in the plot commands below, so it is tested before any
  // file is written.
  if (!path || !isGnuplotQuotable(path, "data file"))
    return;
  if (steps < 1) {
    std::fprintf(stderr, "The isochor needs at least one step\n");
    return;
  }
  // Geometric ratio, for positive temperatures: 200 K to 800 K in 2 steps gives r = 2 and rows at
  // 200, 400 and 800 K, one more than the steps. The test above keeps the division by `steps`
  // valid.
  const double r = std::pow(Tmax / Tmin, 1.0 / steps);
  std::FILE* f = openForWriting(path);
  if (!f)
    return;
  // Stays in scope to the end of the function, so it spans the numbers of both the data file and
  // the script.
  CNumericLocale c;
  V = v;
  T = Tmin;
  for (int i = 0; i <= steps; ++i) {
    calculate_fugacities();
    const double a = derivatives[kA];
    std::fprintf(f, "%lg %lg %lg\n", printable(a), printable(0.001 * a * R * T), printable(T));
    // After the last row T has moved one ratio past Tmax. The term's former T and V are not put
    // back, so set the state again before using it further.
    T *= r;
  }
  // The data file must be closed, and its buffer written out, before gnuplot reads it.
  if (!closeWrittenFile(f, path))
    return;

  std::FILE* g = openForWriting("g1.gp");
  if (!g)
    return;
  const std::string model = gnuplotTitleText(getModelName());
  std::fprintf(g, "reset\nset timestamp\nset multiplot\n");
  std::fprintf(g, "set origin 0,0\nset size 0.5,1\n");
  std::fprintf(g, "set title \"Isochor (%.2f cm^3/mol) Ar - %s -\"\n", printable(v * 1e6),
               model.c_str());
  std::fprintf(g, "set xlabel \"T (K)\"\nset ylabel \"Ar\"\n");
  // Column 3 is T, column 1 is a and column 2 is A. The script's column numbers must follow any
  // change to the row format above.
  std::fprintf(g, "plot \"%s\" using 3:1 with lines title 'Ar(T)'\n", path);
  std::fprintf(g, "set origin 0.5,0\nset size 0.5,1\n");
  std::fprintf(g, "set title \"Isochor (%.2f cm^3/mol) A - %s -\"\n", printable(v * 1e6),
               model.c_str());
  std::fprintf(g, "set xlabel \"T (K)\"\nset ylabel \"A (kJ/mol)\"\n");
  std::fprintf(g, "plot \"%s\" using 3:2 with lines title 'A(T)'\n", path);
  std::fprintf(g, "unset multiplot\n");
  if (closeWrittenFile(g, "g1.gp"))
    runGnuplot("g1.gp");
}

void Interaction::calculate_Helmholtz_free_energy_isotherm(const char* path, double t,
                                                           double Vmin, double Vmax, int steps)
{
  if (!path || !isGnuplotQuotable(path, "data file"))
    return;
  if (steps < 1) {
    std::fprintf(stderr, "The isotherm needs at least one step\n");
    return;
  }
  // From 1e-4 to 8e-4 m3/mol in 3 steps r is 2, giving rows at 1e-4, 2e-4 and 4e-4; the loop stops
  // short of Vmax itself.
  const double r = std::pow(Vmax / Vmin, 1.0 / steps);
  std::FILE* f = openForWriting(path);
  if (!f)
    return;
  CNumericLocale c;
  T = t;
  V = Vmin;
  // n rows in exact arithmetic; one more at most where rounding leaves the last step short
  for (int i = 0; i <= steps && V < Vmax; ++i) {
    calculate_fugacities();
    const double a = derivatives[kA];
    std::fprintf(f, "%lg %lg %lg\n", printable(a), printable(0.001 * a * R * T),
                 printable(V * 1e6));
    V *= r;
  }
  if (!closeWrittenFile(f, path))
    return;

  std::FILE* g = openForWriting("g2.gp");
  if (!g)
    return;
  const std::string model = gnuplotTitleText(getModelName());
  std::fprintf(g, "reset\nset timestamp\nset multiplot\n");
  std::fprintf(g, "set origin 0,0\nset size 0.5,1\n");
  std::fprintf(g, "set title \"Isotherm (%.2f K) Ar - %s -\"\n", printable(t), model.c_str());
  std::fprintf(g, "set xlabel \"V (cm^3/mol)\"\nset ylabel \"Ar\"\n");
  std::fprintf(g, "plot \"%s\" using 3:1 with lines title 'Ar(V)'\n", path);
  std::fprintf(g, "set origin 0.5,0\nset size 0.5,1\n");
  std::fprintf(g, "set title \"Isotherm (%.2f K) A - %s -\"\n", printable(t), model.c_str());
  std::fprintf(g, "set xlabel \"V (cm^3/mol)\"\nset ylabel \"A (kJ/mol)\"\n");
  std::fprintf(g, "plot \"%s\" using 3:2 with lines title 'A(T)'\n", path);
  std::fprintf(g, "unset multiplot\n");
  if (closeWrittenFile(g, "g2.gp"))
    runGnuplot("g2.gp");
}

void Interaction::calculate_Helmholtz_free_energy_surface(const char* path, double Tmin,
                                                          double Tmax, double Vmin, double Vmax,
                                                          int nT, int nV)
{
  if (!path || !isGnuplotQuotable(path, "data file"))
    return;
  if (nT < 1 || nV < 1) {
    std::fprintf(stderr, "The surface needs at least one temperature and one volume step\n");
    return;
  }
  const double r = std::pow(Vmax / Vmin, 1.0 / nV);
  std::FILE* f = openForWriting(path);
  if (!f)
    return;
  CNumericLocale c;
  T = Tmin;
  for (int i = 0; i <= nT; ++i) {
    V = Vmin;
    // nV + 1 volumes in exact arithmetic, Vmax included
    for (int j = 0; j <= nV && V <= Vmax; ++j) {
      // One evaluation supplies both plotted quantities, a for the energy and P for the pressure.
      // P is this term's contribution, not the pressure of a whole phase.
      calculate_fugacities();
      std::fprintf(f, "%lg %lg %g %g\n", printable(V * 1e6), printable(T),
                   printable(0.001 * derivatives[kA] * R * T), printable(P * 1e-5));
      V *= r;
    }
    // The blank line ends one isotherm. Gnuplot needs it to read the rows as a grid, from which it
    // can draw contours.
    std::fprintf(f, "\n");
    // Temperatures are spaced evenly, unlike the volumes: 200 K to 400 K with nT = 4 moves by 50
    // K.
    T += (Tmax - Tmin) / nT;
  }
  if (!closeWrittenFile(f, path))
    return;

  std::FILE* g = openForWriting("g3.gp");
  if (!g)
    return;
  const std::string model = gnuplotTitleText(getModelName());
  std::fprintf(g, "reset\nset timestamp\nset multiplot\n");
  std::fprintf(g, "set origin 0.0, 0.0\nset size 0.5, 1\n");
  std::fprintf(g, "set title \"A(V,T) - %s -\"\n", model.c_str());
  std::fprintf(g, "set ylabel \"T (K)\"\nset xlabel \"V (cm^3/mol)\"\n");
  std::fprintf(g, "set contour\nset cntrparam levels 20\nset style data lines \n");
  // Only the contours remain once the surface is unset. The view looks along the z axis from
  // below, which flips the y axis, and the reversed range turns it back.
  std::fprintf(g, "set view 180,0,1,1\nset yrange [*:*] reverse\nunset surface\n");
  // Without a `using` clause splot takes the first three columns, V, T and A; the second plot
  // picks column 4 for the pressure.
  std::fprintf(g, "splot \"%s\"\n", path);
  std::fprintf(g, "set origin 0.5, 0.0\nset size 0.5, 1\n");
  std::fprintf(g, "set title \"P(V,T) - %s -\"\n", model.c_str());
  std::fprintf(g, "set timestamp\nset ylabel \"T (K)\"\nset xlabel \"V (cm^3/mol)\"\n");
  std::fprintf(g, "set contour\n");
  // These levels are in bar, the unit of column 4, and must change with it.
  std::fprintf(g, "set cntrparam levels discr 0.1,0.5,10,20,30, 40, 50, 75, 100, 200, 300, 400, "
                  "500, 750, 1000, 2000\n");
  std::fprintf(g, "set style data lines \nset view 180,0,1,1\nset yrange [*:*] reverse\n");
  std::fprintf(g, "unset surface\n");
  std::fprintf(g, "splot \"%s\" using 1:2:4\n", path);
  std::fprintf(g, "unset multiplot\n");
  if (closeWrittenFile(g, "g3.gp"))
    runGnuplot("g3.gp");
}

}  // namespace kaldux
