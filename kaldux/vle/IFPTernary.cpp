// IFP: the tie lines of a ternary at fixed temperature and pressure, traced by moving the bulk
// composition from the middle of the last tie line in a direction of the composition triangle.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kaldux/fluid/CurveLimits.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/vle/IFP.h"

namespace kaldux {

namespace {

constexpr double kSmallestStepFactor = 1e-4;
constexpr int kMostRows = 100000;
// A tie line whose middle moves less than this share of the bulk step makes no progress: the
// bulk then moves along the tie lines, which close in on the one that points along the
// direction, and the trace would creep towards it without end.
constexpr double kLeastProgress = 1e-2;
// How far a fraction of a solved tie line may lie beyond [0, 1]: the solve's resolution; such a
// fraction is written as the bound.
constexpr double kFractionTolerance = 1e-8;

// A fraction within the tolerance of [0, 1] as that bound.
double bounded(double c)
{
  return std::clamp(c, 0.0, 1.0);
}

// The change of the bulk composition for a step s towards component `direction`.
void directionStep(int direction, double s, double d[3])
{
  for (int i = 0; i < 3; ++i)
    d[i] = i == direction ? s : -s / 2;
}

}  // namespace

void IFP::calculate_derivatives3(double* out)
{
  if (n_components != 3 || !hasModels())
    return;
  const FluidPhase &L = *liquid, &V = *vapour;
  // unknowns dx1, dx2, dy0, dy1, dy2 per unit x0 at fixed T and P
  std::vector<std::vector<double>> rows(5, std::vector<double>(5, 0.0));
  std::vector<double> rhs(5, 0.0), u;
  for (int i = 0; i < 3; ++i) {
    rows[static_cast<size_t>(i)] = {-L.dfugacitydx[i][1], -L.dfugacitydx[i][2],
                                    V.dfugacitydx[i][0], V.dfugacitydx[i][1],
                                    V.dfugacitydx[i][2]};
    rhs[static_cast<size_t>(i)] = L.dfugacitydx[i][0];
  }
  rows[3] = {1, 1, 0, 0, 0};
  rhs[3] = -1;
  rows[4] = {0, 0, 1, 1, 1};
  if (!solveTieLine(rows, rhs, u))
    return;
  for (int k = 0; k < n_equations; ++k)
    out[k] = 0;
  out[4] = 1;
  for (size_t k = 0; k < 5; ++k)
    out[5 + k] = u[k];
}

void IFP::estimate_next_state3()
{
  calculate_derivatives3(dU.data());
  x_last = x_start;
  y_last = y_start;
  recordTieLineDerivatives();
  dP_last = 0;
}

void IFP::calculate_an_isobaric_isothermal_diagram(double t, double p, double step,
                                                   const char* name, int direction,
                                                   std::FILE* file)
{
  if (n_components != 3 || !hasModels())
    return;
  if (direction < 0 || direction > 2 || !stepMoves(step, 1)) {
    std::fprintf(stderr, "calculate_an_isobaric_isothermal_diagram: direction %d and step %g: "
                         "the direction is 0, 1 or 2 and the step a number that moves the "
                         "point, nothing traced\n",
                 direction, printable(step));
    error_flag = kVLENoConvergence;
    return;
  }
  estimate_mode = 3;
  std::string path;
  std::FILE* out = file ? file : openFileWithSuffix("ter", name ? name : "", "wt", path);
  if (!out)
    return;
  // the caller's stream stays open; a file of our own is put in place once the diagram is traced
  auto finish = [&](bool traced) {
    if (file)
      return;
    if (traced)
      closeWrittenFile(out, path);
    else
      discardWrittenFile(out);  // no start: an earlier diagram stays
  };
  newton->set_printing_flag(0);
  CNumericLocale c;
  const std::string tag = igorSafeName(name ? name : "", "the name");
  const char* s = tag.c_str();
  std::fprintf(out, "IGOR\nWAVES %5s%s %11s%s ", "T", s, "P", s);
  for (const char* phase : {"x", "y"})
    for (int i = 0; i < 3; ++i)
      std::fprintf(out, "%10s%1d%s ", phase, i, s);
  std::fprintf(out, "%11s%s %11s%s %11s%s\nBEGIN\n", "Vl", s, "Vv", s, "i", s);

  if (first_initialization == 2 || first_initialization == 0) {
    set_type_of_problem(12);
    set_the_temperature(t);
    set_the_pressure(p);
    if (first_initialization == 0)
      nV = nL = 0.5;
  }
  for (int i = 0; i < 3; ++i)
    composition(i, (x_start[static_cast<size_t>(i)] + y_start[static_cast<size_t>(i)]) / 2);
  if (!solveStartingPoint("Can't find a starting point for the curve\n")) {
    finish(false);
    return;
  }

  // the phase amounts the next tie line starts from: those of the last one solved (the amounts
  // before the first solve may be none at all)
  double savedL = nL, savedV = nV;
  int row = 0;
  auto writeRow = [&] {
    std::fprintf(out,
                 "%#12lg %#12lg %#12lg %#12lg %#12lg %#12lg %#12lg %#12lg %#12lg %#12lg %12d\n",
                 printable(T), printable(P * 1e-5), printable(bounded(x[0])),
                 printable(bounded(x[1])), printable(bounded(x[2])), printable(bounded(y[0])),
                 printable(bounded(y[1])), printable(bounded(y[2])), printable(liquid->V * 1e6),
                 printable(vapour->V * 1e6), row);
  };
  writeRow();
  // the console shows the fractions the file holds
  std::printf("%#12lg %#12lg %#12lg %#12lg %#12lg %#12lg \n", printable(bounded(x[0])),
              printable(bounded(x[1])), printable(bounded(x[2])), printable(bounded(y[0])),
              printable(bounded(y[1])), printable(bounded(y[2])));

  nL = nV = 0.5;
  std::vector<double> base = z;
  for (int i = 0; i < 3; ++i)
    composition(i, (x[static_cast<size_t>(i)] + y[static_cast<size_t>(i)]) / 2);
  set_initialization_flag(0);
  P_start = P;
  T_start = T;
  x_start = x_last = x;
  y_start = y_last = y;
  double lambda = 1;
  while (error_flag == 0 && row < kMostRows) {
    x_start = x_last;
    y_start = y_last;
    bool inside = true;
    for (size_t i = 0; i < 3; ++i)
      inside = inside && x_start[i] >= 0 && x_start[i] <= 1 && y_start[i] >= 0 && y_start[i] <= 1;
    if (!inside)  // halving changes nothing here: the diagram ends
      break;
    nL = savedL;
    nV = savedV;
    double d[3];
    directionStep(direction, lambda * step, d);
    for (int i = 0; i < 3; ++i)
      composition(i, base[static_cast<size_t>(i)] + d[i]);
    set_initialization_flag(0);
    initialize();
    if (error_flag == 0)
      solveEquilibrium();
    if (error_flag != 0) {
      lambda /= 2;
      if (lambda > kSmallestStepFactor) {
        error_flag = 0;
      } else if (one_phase_met) {
        // the phases became one: the diagram ends at the plait point, as it should
        reportCriticalEnd("The ternary diagram");
        error_flag = 0;
        break;
      } else {
        std::fprintf(stderr, "The ternary diagram: no next tie line is found; the diagram "
                             "stops\n");
      }
      continue;
    }
    // a tie line with a phase outside the triangle: the bulk has passed its edge
    bool inTriangle = true;
    for (size_t i = 0; i < 3; ++i)
      for (double c : {x[i], y[i]})
        inTriangle = inTriangle && c >= -kFractionTolerance && c <= 1 + kFractionTolerance;
    if (!inTriangle) {
      lambda /= 2;
      if (lambda > kSmallestStepFactor)
        continue;
      std::fprintf(stderr, "The ternary diagram: the next tie line leaves the triangle; the "
                           "diagram ends at its edge\n");
      break;
    }
    double moved = 0;
    for (size_t i = 0; i < 3; ++i)
      moved += std::fabs((x[i] + y[i]) / 2 - base[i]);
    if (moved < kLeastProgress * 2 * std::fabs(lambda * step))  // 2|s|: the bulk step's length
      break;
    x_last = x;
    y_last = y;
    savedL = nL;
    savedV = nV;
    ++row;
    writeRow();
    std::printf("%#12lg %#12lg %#12lg %#12lg %#12lg %#12lg %#12lg %#12lg %#12lg\n",
                printable(liquid->V * 1e6), printable(vapour->V * 1e6), printable(bounded(x[0])),
                printable(bounded(x[1])), printable(bounded(x[2])), printable(bounded(y[0])),
                printable(bounded(y[1])), printable(bounded(y[2])), printable(nL));
    for (size_t i = 0; i < 3; ++i)
      base[i] = (x[i] + y[i]) / 2;
  }
  std::fprintf(out, "END\n");
  finish(true);
}

}  // namespace kaldux
