// FluidPhase: bubble, dew, given-pressure dew and flash points of a binary, one phase playing
// the liquid and the vapour in turn, each solved by the phase's system solver. Residuals compare
// fugacities and pressures in Pa; every Jacobian entry is written on every evaluation.
#include <algorithm>
#include <cmath>
#include <limits>

#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/numeric/LinearSystem.h"
#include "kaldux/numeric/Newton.h"
#include "kaldux/vle/BinarySide.h"
#include "kaldux/vle/PhaseStability.h"

namespace kaldux {

namespace {

enum class Point { kBubble, kDew, kDewAtP, kFlash };

// The liquid and vapour of a trial, or false for a trial that is refused.
bool evaluateTrial(FluidPhase& p, Point point, const double* U, double x1, double y1,
                   BinarySide& l, BinarySide& v)
{
  const double Vl = U[0], Vv = U[1];
  p.Vl = Vl;
  p.Vv = Vv;
  const double closest = point == Point::kFlash ? 0.01 : 1e-4;  // the flash's trivial solution
  if (Vl < 0 || Vv < 0 || std::fabs((Vl - Vv) / Vl) < closest || Vl > Vv)
    return false;
  auto outside = [](double c) { return c < -1e-8 || c > 1.00000001; };
  if (outside(x1) || outside(y1))
    return false;
  if (point == Point::kDewAtP) {
    if (!(U[3] > 0))
      return false;
    p.temperature(U[3]);
  }
  return evaluateBinarySide(p, kLiquid, x1, Vl, l) && evaluateBinarySide(p, kVapour, y1, Vv, v);
}

// The interface pressure difference B = Pv - Pl at equilibrium: into the pressure row and the
// reported pressure (that of the side with the lower pressure).
void applyInterfacePressure(FluidPhase& p, double* G, int row, double sign, double Pl, double Pv)
{
  const double B = p.pressureOffset;
  if (B < 0) {
    G[2] += B;
    p.P = Pv;
  } else if (B > 0) {
    G[row] += sign * B;
    p.P = Pl;
  }
}

// Rows 0 to 2 of the bubble and dew residuals: f_il - f_iv and Pl - Pv with their volume columns
// and the column of the unknown composition, the liquid's (dew points) or the vapour's (bubble).
void writeEquilibriumRows(double* G, double** J, const BinarySide& l, const BinarySide& v,
                          bool liquidComposition)
{
  for (int i = 0; i < 2; ++i) {
    G[i] = l.f[i] - v.f[i];
    J[i][0] = l.dfdV[i];
    J[i][1] = -v.dfdV[i];
    J[i][2] = liquidComposition ? l.Df[i] : -v.Df[i];
  }
  G[2] = l.P - v.P;
  J[2][0] = l.dPdV;
  J[2][1] = -v.dPdV;
  J[2][2] = liquidComposition ? l.DP : -v.DP;
}

void setComposition(double* array, double c)
{
  array[0] = 1 - c;
  array[1] = c;
}

}  // namespace

// ---- Residuals -------------------------------------------------------------------------------------

void FluidPhase::equationForBubblePoint(double* U, double* G, double** J, int& err, int, void*)
{
  BinarySide l, v;
  const double y1 = U[2];
  if (!evaluateTrial(*this, Point::kBubble, U, xl[1], y1, l, v)) {
    err = 1;
    return;
  }
  writeEquilibriumRows(G, J, l, v, false);
  applyInterfacePressure(*this, G, 2, 1, l.P, v.P);
  setComposition(xv, y1);
}

void FluidPhase::equationForDewPoint(double* U, double* G, double** J, int& err, int, void*)
{
  BinarySide l, v;
  const double x1 = U[2];
  if (!evaluateTrial(*this, Point::kDew, U, x1, xv[1], l, v)) {
    err = 1;
    return;
  }
  writeEquilibriumRows(G, J, l, v, true);
  applyInterfacePressure(*this, G, 2, 1, l.P, v.P);
  setComposition(xl, x1);
}

void FluidPhase::equationForDewPointFromGivenP(double* U, double* G, double** J, int& err, int,
                                               void* info)
{
  BinarySide l, v;
  const double x1 = U[2];
  if (!info || !evaluateTrial(*this, Point::kDewAtP, U, x1, xv[1], l, v)) {
    err = 1;
    return;
  }
  const double Pgiven = *static_cast<const double*>(info);
  writeEquilibriumRows(G, J, l, v, true);
  for (int i = 0; i < 2; ++i)
    J[i][3] = l.Tf[i] - v.Tf[i];
  J[2][3] = l.dPdT - v.dPdT;
  G[3] = l.P - Pgiven;
  J[3][0] = l.dPdV;
  J[3][1] = 0;
  J[3][2] = l.DP;
  J[3][3] = l.dPdT;
  applyInterfacePressure(*this, G, 2, 1, l.P, v.P);
  setComposition(xl, x1);
}

void FluidPhase::equationForFlash(double* U, double* G, double** J, int& err, int, void*)
{
  BinarySide l, v;
  const double x1 = U[2], y1 = U[3];
  if (!evaluateTrial(*this, Point::kFlash, U, x1, y1, l, v)) {
    err = 1;
    return;
  }
  for (int i = 0; i < 2; ++i) {
    G[i] = l.f[i] - v.f[i];
    J[i][0] = l.dfdV[i];
    J[i][1] = -v.dfdV[i];
    J[i][2] = l.Df[i];
    J[i][3] = -v.Df[i];
  }
  G[2] = l.P - Ptarget;
  J[2][0] = l.dPdV;
  J[2][1] = 0;
  J[2][2] = l.DP;
  J[2][3] = 0;
  G[3] = v.P - Ptarget;
  J[3][0] = 0;
  J[3][1] = v.dPdV;
  J[3][2] = 0;
  J[3][3] = v.DP;
  applyInterfacePressure(*this, G, 3, -1, l.P, v.P);
  setComposition(xl, x1);
  setComposition(xv, y1);
}

// ---- Drivers ---------------------------------------------------------------------------------------

namespace {

// The given state and guesses into the phase (T, the two compositions, the start volumes).
void prepare(FluidPhase& p, double t, double vl, double vv, double x1, double y1)
{
  p.temperature(t);
  setComposition(p.xl, x1);
  p.Vl0 = vl;
  p.Vv0 = vv;
  setComposition(p.xv, y1);
}

// Whether the solved state is what was asked: a number everywhere, at the asked temperature
// (none for a dew point at given pressure, whose T is solved for) and the asked pressure (none
// for bubble and dew points), a positive pressure, and two phases of distinct volumes each of
// which can exist (PhaseStability.h). One phase taken twice satisfies the equilibrium
// conditions too: beside the trivial solution, which the trials refuse, lie pairs of states
// that straddle the limit of stability (SRK nC4-CH4 at 310.93 K and x1 0.3 from volumes of
// 120 and 125 cm3/mol: 125.336 and 125.373 cm3/mol at -26.44 bar), refused here. The phase is
// left at the vapour of the point, as the last evaluation of the solve leaves it, its pressure
// the point's.
bool isAskedState(FluidPhase& p, double askedT, double askedP)
{
  for (double value : {p.T, p.P, p.Vl, p.Vv, p.xl[1], p.xv[1]})
    if (!std::isfinite(value))
      return false;
  if (!std::isnan(askedT) && p.T != askedT)
    return false;
  if (!std::isnan(askedP) && !(std::fabs(p.P - askedP) <= 1e-6 * std::fabs(askedP)))
    return false;
  if (!(p.T > 0 && p.P > 0 && p.Vl > 0 && p.Vv > p.Vl))
    return false;
  const double P = p.P;
  // each side evaluated afresh: the flag a refused trial left is not the side's
  auto canExist = [&p](int kind, double c, double V) {
    BinarySide side;
    p.errorflag = 0;
    return evaluateBinarySide(p, kind, c, V, side) && p.errorflag == 0 && isStablePhase(p);
  };
  const bool liquid = canExist(kLiquid, p.xl[1], p.Vl);
  const bool vapour = canExist(kVapour, p.xv[1], p.Vv);
  p.P = P;
  return liquid && vapour;
}

// The Newton step from the solver's point U into step, and its size: the largest change of an
// unknown relative to what it is, the volumes and the temperature to themselves, a fraction to
// the smaller of it and its complement. With rounding, also the size of the change that the
// rounding of the residuals can make, the same way: each row's rounding read off the second
// differences one double either side of each unknown (the linear part cancels), carried into
// the unknowns by the inverse Jacobian. Near a critical end the Jacobian is nearly singular and
// that reaches the printed digits while the steps, which sample it, may still look small.
// Infinite for a point refused or a singular system; the phase is left at U. A fraction of a
// component absent from a side gives 0: the point is the other component's saturation, left
// to the solver's own test.
double newtonStep(FluidPhase& p, int lastComposition, double* step, double* rounding = nullptr)
{
  constexpr double kAbsent = 1e-8;  // the fractions may pass their bounds by as much
  constexpr double kRefused = std::numeric_limits<double>::infinity();
  Newton& solver = *p.systemSolver;
  const int n = solver.n;
  if (n > 4)
    return kRefused;
  double U[4], G[4] = {}, rows[4][4] = {};
  double* J[4] = {rows[0], rows[1], rows[2], rows[3]};
  for (int i = 0; i < n; ++i)
    U[i] = solver.U[i];
  int err = 0;
  double roundingOfRow[4] = {};
  if (rounding) {
    double G0[4] = {}, Gp[4] = {}, Gm[4] = {};
    solver.calculate(U, G0, J, err, 1);
    for (int i = 0; i < n && err == 0; ++i) {
      const double u = U[i];
      U[i] = std::nextafter(u, kRefused);
      solver.calculate(U, Gp, J, err, 1);
      U[i] = std::nextafter(u, -kRefused);
      if (err == 0)
        solver.calculate(U, Gm, J, err, 1);
      U[i] = u;
      for (int r = 0; r < n; ++r)
        roundingOfRow[r] = std::max(roundingOfRow[r], std::fabs(Gp[r] + Gm[r] - 2 * G0[r]) / 2);
    }
    if (err)
      return kRefused;
  }
  solver.calculate(U, G, J, err, 1);
  if (err)
    return kRefused;
  for (int c : {0, 1})
    if (!(std::min(p.xl[c], p.xv[c]) > kAbsent)) {
      if (rounding)
        *rounding = 0;
      return 0;
    }
  for (int r = 0; r < n; ++r) {
    // rows in Pa of very different sizes: each scaled to its largest entry for the pivoting
    double s = 0;
    for (int j = 0; j < n; ++j)
      s = std::max(s, std::fabs(J[r][j]));
    if (!(s > 0) || !std::isfinite(s))
      return kRefused;
    for (int j = 0; j < n; ++j)
      J[r][j] /= s;
    G[r] = -G[r] / s;
    roundingOfRow[r] /= s;
  }
  double scale[4];
  for (int i = 0; i < n; ++i)
    scale[i] = i >= 2 && i <= lastComposition ? std::min(U[i], 1 - U[i]) : std::fabs(U[i]);
  if (rounding) {
    // column r of the inverse Jacobian carries the rounding of row r
    double spread[4] = {};
    for (int r = 0; r < n && err == 0; ++r) {
      double copy[4][4], unit[4] = {}, column[4] = {};
      double* A[4] = {copy[0], copy[1], copy[2], copy[3]};
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
          copy[i][j] = J[i][j];
      unit[r] = 1;
      solve_the_linear_system(A, unit, column, n, err);
      for (int i = 0; i < n; ++i)
        spread[i] += std::fabs(column[i]) * roundingOfRow[r];
    }
    if (err)
      return kRefused;
    *rounding = 0;
    for (int i = 0; i < n; ++i)
      *rounding = std::max(*rounding, spread[i] / scale[i]);
    if (std::isnan(*rounding))
      return kRefused;
  }
  solve_the_linear_system(J, G, step, n, err);
  if (err)
    return kRefused;
  double size = 0;
  for (int i = 0; i < n; ++i)
    size = std::max(size, std::fabs(step[i]) / scale[i]);
  return std::isnan(size) ? kRefused : size;
}

// An accepted point must be the equilibrium to well past the six digits printed, its step and
// the reach of its rounding below this.
constexpr double kPrintedDigits = 1e-8;
// Below this a Newton step changes nothing that can be seen.
constexpr double kConverged = 1e-13;
// Plain Newton steps after the solver's: each squares the error, so a few reach the rounding.
constexpr int kPolishingSteps = 8;

// Newton steps from the solver's point as long as they shrink. The solver stops on its
// row-scaled residuals (rows of Jacobian entries in Pa per m3/mol) and steps below 1e-4 m3/mol,
// which left bubble pressures 1e-4 off (PRSV H2O-CO2 at 473 K, x1 0.14: 2704.020 bar against
// 2703.925). Where the steps stop shrinking the point is at the model's rounding, carried into
// the unknowns by the inverse Jacobian: near a critical end, where the Jacobian is nearly
// singular, that can pass the printed digits, and such a point is no result. Whether the point
// is met; the phase is left at it.
bool polish(FluidPhase& p, int lastComposition)
{
  Newton& solver = *p.systemSolver;
  const int n = solver.n;
  double step[4] = {}, next[4] = {}, previous[4] = {};
  double size = newtonStep(p, lastComposition, step);
  for (int k = 0; k < kPolishingSteps && size > kConverged && std::isfinite(size); ++k) {
    for (int i = 0; i < n; ++i) {
      previous[i] = solver.U[i];
      solver.U[i] += step[i];
      if (i >= 2 && i <= lastComposition)
        solver.U[i] = std::clamp(solver.U[i], 0.0, 1.0);
    }
    const double after = newtonStep(p, lastComposition, next);
    if (!(after < size)) {
      // the rounding reached: back to the better point
      for (int i = 0; i < n; ++i)
        solver.U[i] = previous[i];
      break;
    }
    size = after;
    for (int i = 0; i < n; ++i)
      step[i] = next[i];
  }
  double rounding = 0;
  if (std::isfinite(size) && size > 0)
    size = std::max(size, newtonStep(p, lastComposition, next, &rounding));
  return size <= kPrintedDigits && rounding <= kPrintedDigits;
}

// Solves from start with the compositions (unknowns 2 up to last) kept in [0, 1], then polishes
// the point; the solved (or last tried) volumes become the start volumes. The flag is the
// solve's: a trial the solver refused (fugacities that are no numbers) may have set it on the
// way.
void solve(FluidPhase& p, double* start, int lastComposition, double askedT, double askedP)
{
  p.errorflag = 0;
  Newton& solver = *p.systemSolver;
  solver.set_initial_values(start);
  for (int i = 2; i <= lastComposition; ++i)
    solver.bound_variable(i, 0, 1);
  solver.solve();
  const bool met = solver.good() && polish(p, lastComposition);
  p.errorflag = met && isAskedState(p, askedT, askedP) ? 0 : 1;
  p.Vl0 = p.Vl;
  p.Vv0 = p.Vv;
}

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

}  // namespace

void FluidPhase::calculate_bubble_point(double t, double vl, double vv, double x1, double y1)
{
  systemSolver->_setSysEquationToSolve(this, equationMember(&FluidPhase::equationForBubblePoint),
                                       3);
  prepare(*this, t, vl, vv, x1, y1);
  double start[3] = {Vl0, Vv0, xv[1]};
  solve(*this, start, 2, T, kNone);
}

void FluidPhase::calculate_dew_point(double t, double vl, double vv, double x1, double y1)
{
  systemSolver->_setSysEquationToSolve(this, equationMember(&FluidPhase::equationForDewPoint), 3);
  prepare(*this, t, vl, vv, x1, y1);
  double start[3] = {Vl0, Vv0, xl[1]};
  solve(*this, start, 2, T, kNone);
}

void FluidPhase::calculate_dew_point_for_given_P(double p, double t, double vl, double vv,
                                                 double x1, double y1)
{
  systemSolver->_setSysEquationToSolve(
      this, equationMember(&FluidPhase::equationForDewPointFromGivenP), 4);
  double given = p;
  systemSolver->setAdditionalInfo(&given);
  prepare(*this, t, vl, vv, x1, y1);
  double start[4] = {Vl0, Vv0, xl[1], T};
  solve(*this, start, 2, kNone, p);  // no bound on T
  systemSolver->setAdditionalInfo(nullptr);  // the copy of P ends here
}

void FluidPhase::calculate_flash_point(double t, double p, double vl, double vv, double x1,
                                       double y1)
{
  systemSolver->_setSysEquationToSolve(this, equationMember(&FluidPhase::equationForFlash), 4);
  Ptarget = p;
  prepare(*this, t, vl, vv, x1, y1);
  double start[4] = {Vl0, Vv0, xl[1], xv[1]};
  systemSolver->set_printing_flag(0);
  systemSolver->set_relaxation_limit(1e-8);
  solve(*this, start, 3, T, p);
}

}  // namespace kaldux
