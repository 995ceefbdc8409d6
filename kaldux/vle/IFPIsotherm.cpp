// IFP: pressure-composition isotherms of a binary and of a ternary taken as a pseudo-binary,
// bubble points in composition steps where the curve is flat (|dP/dx0| < 1e7 Pa) and flashes in
// pressure steps where it is steep, predicted from the tie-line derivatives of the last point.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kaldux/numeric/LinearSystem.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/vle/IFP.h"

namespace kaldux {

namespace {

// The dPdx column of both tables is divided by the same 1e7, so a magnitude of 1 there stands for
// this slope. At this slope a step of 0.01 in x0 changes the pressure by about 1e5 Pa, or 1 bar.
constexpr double kSteepSlope = 1e7;  // Pa per unit mole fraction
constexpr int kMostRows = 100000;

}  // namespace

// --- Tie-line derivatives ----------------------------------------------------------------------

bool IFP::solveTieLine(std::vector<std::vector<double>>& rows, std::vector<double>& rhs,
                       std::vector<double>& u)
{
  const int m = static_cast<int>(rhs.size());
  // The solver takes an array of row pointers. They point into rows, which must not be resized
  // before the call.
  std::vector<double*> A(rows.size());
  for (size_t i = 0; i < rows.size(); ++i)
    A[i] = rows[i].data();
  // Solved into a separate vector, so a failed solve leaves u as the caller passed it.
  std::vector<double> solution(rhs.size(), 0.0);
  int status = 0;
  solve_the_linear_system(A.data(), rhs.data(), solution.data(), m, status);
  if (status != 0)
    return false;
  u = solution;
  return true;
}

// Differentiates the equality of the fugacities of both phases along the saturation curve at
// constant T. For a unit change of x0, each component gives one equation, with the liquid's x0
// term on the right-hand side. Two more equations keep the fractions of each phase summing to 1.
// With another number of components, without models or after a failed solve, out keeps what it
// held.
void IFP::calculate_derivatives1(double* out, int, int)
{
  if (n_components != 2 || !hasModels())
    return;
  const FluidPhase &L = *liquid, &V = *vapour;
  // unknowns dP, dx1, dy0, dy1 per unit x0
  std::vector<std::vector<double>> rows(4, std::vector<double>(4, 0.0));
  std::vector<double> rhs(4, 0.0), u;
  for (int i = 0; i < 2; ++i) {
    rows[static_cast<size_t>(i)] = {V.dfugacitydP[i] - L.dfugacitydP[i], -L.dfugacitydx[i][1],
                                    V.dfugacitydx[i][0], V.dfugacitydx[i][1]};
    rhs[static_cast<size_t>(i)] = L.dfugacitydx[i][0];
  }
  // x0 + x1 stays 1, so dx1 = -1 when dx0 = 1.
  rows[2] = {0, 1, 0, 0};
  rhs[2] = -1;
  rows[3] = {0, 0, 1, 1};
  if (!solveTieLine(rows, rhs, u))
    return;
  // The order is T, P, two slots left at zero, then x and y. recordTieLineDerivatives reads P at
  // index 1, x from index 4 and y from index 4 + n, so both places must change together. The 1 at
  // index 4 is dx0 itself.
  const double values[8] = {0, u[0], 0, 0, 1, u[1], u[2], u[3]};
  std::copy(values, values + 8, out);
}

void IFP::calculate_derivatives2(double* out)
{
  if (n_components != 3 || !hasModels())
    return;
  const FluidPhase &L = *liquid, &V = *vapour;
  // unknowns dP, dx1, dx2, dy0, dy1, dy2 per unit x0, x0:x1 kept at (1 - r):r
  std::vector<std::vector<double>> rows(6, std::vector<double>(6, 0.0));
  std::vector<double> rhs(6, 0.0), u;
  for (int i = 0; i < 3; ++i) {
    rows[static_cast<size_t>(i)] = {V.dfugacitydP[i] - L.dfugacitydP[i],
                                    -L.dfugacitydx[i][1],
                                    -L.dfugacitydx[i][2],
                                    V.dfugacitydx[i][0],
                                    V.dfugacitydx[i][1],
                                    V.dfugacitydx[i][2]};
    rhs[static_cast<size_t>(i)] = L.dfugacitydx[i][0];
  }
  rows[3] = {0, 1, 1, 0, 0, 0};
  rhs[3] = -1;
  // With x = ((1 - r)c, rc, 1 - c), a change of c gives dx1 + r dx2 = 0. For r = 0.25 and dx0 = 1
  // this and the row above yield dx1 = 1/3 and dx2 = -4/3. At r = 1 the two rows contradict each
  // other, as x0 then stays zero along the line.
  rows[4] = {0, 1, pseudo_ratio, 0, 0, 0};
  rows[5] = {0, 0, 0, 1, 1, 1};
  if (!solveTieLine(rows, rhs, u))
    return;
  const double values[10] = {0, u[0], 0, 0, 1, u[1], u[2], u[3], u[4], u[5]};
  std::copy(values, values + 10, out);
}

void IFP::recordTieLineDerivatives()
{
  const auto n = static_cast<size_t>(n_components);
  dT_last = 0;
  dP_last = dU[1];
  for (size_t i = 0; i < n; ++i) {
    dx_last[i] = dU[4 + i];
    dy_last[i] = dU[4 + n + i];
  }
}

// Makes the point now held the base of the next prediction. The derivatives come first, because
// dPdx and the recorded slopes are both read from dU. Start and last values are set alike, so
// later estimates can move the start values while the last ones stay as the origin.
void IFP::estimate_next_state1()
{
  calculate_derivatives1(dU.data(), 0, 0);
  dPdx = dU[1];
  T_start = T_last = T;
  P_start = P_last = P;
  x_start = x_last = x;
  y_start = y_last = y;
  recordTieLineDerivatives();
}

void IFP::estimate_next_state2()
{
  calculate_derivatives2(dU.data());
  dPdx = dU[1];
  T_start = T_last = T;
  P_start = P_last = P;
  x_start = x_last = x;
  y_start = y_last = y;
  recordTieLineDerivatives();
}

// --- Start estimates ---------------------------------------------------------------------------

bool IFP::bad_estimates(int i) const
{
  const auto k = static_cast<size_t>(i);
  // Written as a negated range check so that a NaN, which fails every comparison, also counts as a
  // bad estimate.
  return !(x_start[k] >= 0 && x_start[k] <= 1 && y_start[k] >= 0 && y_start[k] <= 1);
}

// Extrapolates linearly from the last point and halves the step until every fraction fits. In mode
// 0 s is a change of x0, in mode 1 a change of pressure in Pa; other modes leave the start values
// alone.
void IFP::calculate_initial_values(short mode, short, double lambda, double s)
{
  if (mode != 0 && mode != 1)
    return;
  const auto n = static_cast<size_t>(n_components);
  // Allows a fraction to overshoot by 1e-5, unlike bad_estimates, which holds to [0, 1] exactly.
  auto inside = [](double c) { return c >= -1e-5 && c <= 1.00001; };
  // the halvings end where the estimate is the last point (or after 60 of them)
  for (int halvings = 0; halvings <= 60; ++halvings, lambda /= 2) {
    // The slopes are per unit x0, so a pressure step is first converted: 1e5 Pa at a slope of 2e7
    // Pa is a move of 0.005. Mode 1 needs a dP_last other than zero, which the isotherm ensures by
    // using it on steep stretches only.
    const double move = mode == 0 ? lambda * s : lambda * s / dP_last;
    P_start = P_last + (mode == 0 ? dP_last * lambda * s : lambda * s);
    bool ok = true;
    for (size_t i = 0; i < n; ++i) {
      x_start[i] = x_last[i] + dx_last[i] * move;
      y_start[i] = y_last[i] + dy_last[i] * move;
      ok = ok && inside(x_start[i]) && inside(y_start[i]);
    }
    if (ok)
      return;
  }
}

// --- The binary isotherm -----------------------------------------------------------------------

double IFP::startIsotherm(double t, double given)
{
  if (first_initialization == 2) {
    set_type_of_problem(13);
    set_the_temperature(t);
    set_the_vaporization_ratio(0);
  } else if (first_initialization == 0) {
    set_type_of_problem(12);
    set_the_temperature(t);
    P_spec = P_start;
    // Equal amounts belong to a bulk halfway between the phases, since z = 0.5 x + 0.5 y.
    nL = nV = 0.5;
    return (x_start[0] + y_start[0]) / 2;
  }
  return given;
}

void IFP::calculate_an_isotherm_of_the_binary_system(const char* path, double t, double x0,
                                                     double dx, double dP, double Pmax,
                                                     const char* suffix)
{
  if (n_components != 2 || !hasModels() ||
      !acceptSteps("calculate_an_isotherm_of_the_binary_system", {dx, dP}))
    return;
  estimate_mode = 1;
  step_factor = 1;
  std::FILE* out = openForWriting(path, "traced");
  if (!out)
    return;
  CNumericLocale c;
  const IgorNames igor = igorNames(suffix);
  std::fprintf(out, "IGOR\nWAVES Tr Pr %s %s Vl Vv dPdx \nBEGIN\n", igor.x.c_str(),
               igor.y.c_str());
  std::printf("T  Pr %s  %s dPdx \n", igor.x.c_str(), igor.y.c_str());

  const double z0 = startIsotherm(t, x0);
  composition(0, z0);
  composition(1, 1 - z0);
  if (!solveStartingPoint("Can't find a starting point for the isotherm\n")) {
    closeWrittenFile(out, path);
    return;
  }

  // Only accepted points update these volumes, so a retry after a failed solve starts again from
  // the volumes of the last good point.
  auto acceptVolumes = [this] {
    Vl_last = Vl_start = liquid->V;
    Vv_last = Vv_start = vapour->V;
  };
  auto writeRow = [&](const char* format) {
    std::fprintf(out, format, printable(T), printable(P * 1e-5), printable(x[0]),
                 printable(x[1]), printable(y[0]), printable(y[1]), printable(liquid->V * 1e6),
                 printable(vapour->V * 1e6), printable(dPdx / 1e7));
    std::printf("%lg %lg %lg %lg %lg %lg \n", printable(T), printable(P * 1e-5), printable(x[0]),
                printable(x[1]), printable(y[0]), printable(y[1]));
  };
  acceptVolumes();
  writeRow("%#.10lg %#.10lg %#.10lg %#.10lg %#.10lg %#.10lg \t%#.10lg %#.10lg %#.10lg \n");

  dPdx = dP_last;
  // dP and Pmax are given in bar, while P is held in Pa. The sign of dP is dropped; the direction
  // follows from dx and the slope.
  const double pressureStep = std::fabs(dP) * 1e5;
  // With a slope of -2e7 and a positive dx the pressure has to fall, so the step becomes negative.
  double stepP = dPdx * dx >= 0 ? pressureStep : -pressureStep;
  double stepX = dx;
  set_initialization_flag(0);
  for (int rows = 1; error_flag == 0;) {
    dPdx = dP_last;
    // predicts from the record with the step factor, halved while a fraction leaves [0, 1]
    auto predict = [&](bool pressureSteps) {
      for (;;) {
        // The halved factor is kept in step_factor and so carries over to later points. From x0 =
        // 0.994 with dx = 0.01, the full step gives 1.004 and is refused; half of it gives 0.999.
        // Starting from a factor of 1, the 27th halving falls below 1e-8 and gives up.
        const double lambda = step_factor;
        const double move = pressureSteps ? lambda * stepP / dP_last : lambda * stepX;
        P_start = P_last + (pressureSteps ? lambda * stepP : dP_last * lambda * stepX);
        for (size_t i = 0; i < 2; ++i) {
          x_start[i] = x_last[i] + dx_last[i] * move;
          y_start[i] = y_last[i] + dy_last[i] * move;
        }
        if (!bad_estimates(0) && !bad_estimates(1))
          return true;
        step_factor /= 2;
        if (step_factor < 1e-8)
          return false;
      }
    };
    bool predicted = false;
    if (std::fabs(dPdx) < kSteepSlope) {
      if (type_of_problem == 12) {
        set_type_of_problem(13);
        set_the_vaporization_ratio(0);
        // Carries on in the direction the pressure was moving: if it was falling and the slope is
        // negative, x0 must grow. Keeping the old sign of stepX could send the trace back over
        // points already written.
        stepX = dPdx * stepP > 0 ? std::fabs(dx) : -std::fabs(dx);
      }
      predicted = predict(false);
      // At a vaporization ratio of 0 the bulk is all liquid, so it takes the predicted liquid
      // composition.
      for (int i = 0; i < 2; ++i)
        composition(i, x_start[static_cast<size_t>(i)]);
    } else {
      if (type_of_problem == 13) {
        set_type_of_problem(12);
        // The mirror case: past a pressure maximum, x0 still grows while the slope is negative, so
        // the pressure steps must go down.
        stepP = dPdx * stepX > 0 ? pressureStep : -pressureStep;
      }
      predicted = predict(true);
      // Taken after the prediction, so the flash pressure includes any halving of the step.
      P_spec = P_start;
      for (int i = 0; i < 2; ++i)
        composition(i, (x_start[static_cast<size_t>(i)] + y_start[static_cast<size_t>(i)]) / 2);
      nL = nV = 0.5;
    }
    if (!predicted) {
      error_flag = kVLENoConvergence;
      break;
    }
    liquid->Vl0 = Vl_start;
    vapour->Vv0 = Vv_start;
    calculateVLE();
    if (error_flag != 0) {
      // A failed solve is retried from the record with half the step. Clearing the flag keeps the
      // loop running, and no row is written or counted.
      step_factor /= 2;
      if (step_factor > 1e-8)
        error_flag = 0;
      else
        reportCriticalEnd("The isotherm");
    } else {
      acceptVolumes();
      writeRow("%#.10lg %#.10lg %#.10lg %#.10lg %#.10lg %#.10lg \t\t%#.10lg %#.10lg %#.10lg\n");
      // Recovers gradually after a halving: 0.5 grows to 0.7, 0.98 and then 1 over three accepted
      // points.
      if (step_factor < 1)
        step_factor = std::min(1.0, 1.4 * step_factor);
      if (++rows >= kMostRows) {
        std::fprintf(stderr, "The isotherm ends after %d rows\n", kMostRows);
        error_flag = kVLENoConvergence;
        break;
      }
    }
    // Tested after the row is written, so the last row may lie above Pmax. There is no lower limit
    // here for a falling pressure.
    if (P > Pmax * 1e5)
      break;
  }

  std::fprintf(out, "END\n");
  writeRenameLines(out, {{"Tr", "T"}, {"Pr", "Pr"}, {"dPdx", "dPdx"}, {"Vl", "Vl"}, {"Vv", "Vv"}},
                   igor, false);
  closeWrittenFile(out, path);
}

// --- The pseudo-binary isotherm ----------------------------------------------------------------

void IFP::calculate_an_isotherm_of_the_pseudo_binary_system(const char* path, double t, double c,
                                                            double r, double dX, double dP,
                                                            double Pmax, const char* suffix)
{
  // Set before any solving, because calculate_derivatives2 reads it to hold the ratio of the first
  // two components.
  pseudo_ratio = r;
  if (n_components != 3 || !hasModels() ||
      !acceptSteps("calculate_an_isotherm_of_the_pseudo_binary_system", {dX, dP}))
    return;
  estimate_mode = 2;
  std::FILE* out = openForWriting(path, "traced");
  if (!out)
    return;
  CNumericLocale locale;
  const IgorNames igor = igorNames(suffix);
  std::fprintf(out, "IGOR\nWAVES T Pr %s %s Vl Vv dPdx ic\nBEGIN\n", igor.x.c_str(),
               igor.y.c_str());
  std::printf("T  Pr %s  %s dPdx \n", igor.x.c_str(), igor.y.c_str());

  c = startIsotherm(t, c);
  // c is the share of the pseudo-component, split (1 - r):r. For c = 0.4 and r = 0.25 the bulk is
  // 0.3, 0.1, 0.6, and the sum is 1 for any c and r.
  composition(0, (1 - r) * c);
  composition(1, r * c);
  composition(2, 1 - c);
  if (!solveStartingPoint("Can't find a starting point for the isotherm\n")) {
    closeWrittenFile(out, path);
    return;
  }

  auto writeRow = [&] {
    std::fprintf(out, "%lg %lg ", printable(T), printable(P * 1e-5));
    for (const std::vector<double>* v : {&x, &y})
      for (double e : *v) {
        std::fprintf(out, "%lg ", printable(e));
        std::printf("%lg ", printable(e));
      }
    std::fprintf(out, "%lg %lg %lg %d\n", printable(liquid->V * 1e6), printable(vapour->V * 1e6),
                 printable(dPdx / 1e7), initialization_flag);
    std::printf("%lg \n", printable(dPdx / 1e7));
  };
  writeRow();

  dPdx = dP_last;
  const double pressureStep = std::fabs(dP) * 1e5;
  double stepP = dP_last * dX < 0 ? -pressureStep : pressureStep;
  double stepX = dX;
  set_initialization_flag(0);
  for (int rows = 1; error_flag == 0; ++rows) {
    if (rows >= kMostRows) {
      std::fprintf(stderr, "The pseudo-binary isotherm ends after %d rows\n", kMostRows);
      error_flag = kVLENoConvergence;
      break;
    }
    dPdx = dP_last;
    if (std::fabs(dPdx) < kSteepSlope) {
      if (type_of_problem == 12) {
        set_type_of_problem(13);
        set_the_vaporization_ratio(0);
        stepX = dPdx * stepP > 0 ? dX : -dX;
      }
      // the bubble point of the liquid moved by 0.001 towards the pseudo-component
      composition(0, x[0] + 0.001 * (1 - r));
      // The three changes cancel, so the fractions still sum to 1; for r = 0.25 they are +0.00075,
      // +0.00025 and -0.001.
      composition(1, x[1] + 0.001 * r);
      composition(2, x[2] - 0.001);
      calculate_initial_values(0, 0, 1, stepX);
    } else {
      if (type_of_problem == 13) {
        set_type_of_problem(12);
        stepP = dPdx * stepX > 0 ? pressureStep : -pressureStep;
      }
      P_spec = P + stepP;
      calculate_initial_values(1, 0, 1, stepP);
      for (int i = 0; i < 3; ++i)
        composition(i, (x_start[static_cast<size_t>(i)] + y_start[static_cast<size_t>(i)]) / 2);
      nL = nV = 0.5;
    }
    calculateVLE();
    if (error_flag == 0)
      writeRow();
    else
      reportCriticalEnd("The pseudo-binary isotherm");
    if (P > Pmax * 1e5)
      break;
  }

  std::fprintf(out, "END\n");
  writeRenameLines(
      out, {{"T", "T"}, {"Pr", "Pr"}, {"dPdx", "dPdx"}, {"Vl", "Vl"}, {"Vv", "Vv"}, {"ic", "ic"}},
      igor, true);
  closeWrittenFile(out, path);
}

}  // namespace kaldux
