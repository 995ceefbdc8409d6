// FluidPhase: bubble, dew, given-pressure dew and flash points of a binary, one phase playing
// the liquid and the vapour in turn, each solved by the phase's system solver. Residuals compare
// fugacities and pressures in Pa; every Jacobian entry is written on every evaluation.
#include <cmath>
#include <limits>
#include <string>
#include <tuple>

#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/numeric/Newton.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/vle/BinarySide.h"
#include "kaldux/vle/PhaseStability.h"
#include "kaldux/vle/PolishedPoint.h"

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

// Why the solved state is not what was asked, empty where it is: a number everywhere, at the
// asked temperature (none for a dew point at given pressure, whose T is solved for) and the
// asked pressure (none for bubble and dew points), a positive pressure, and two phases of
// distinct volumes each of which can exist (PhaseStability.h). One phase taken twice satisfies
// the equilibrium conditions too: beside the trivial solution, which the trials refuse, lie
// pairs of states that straddle the limit of stability (SRK nC4-CH4 at 310.93 K and x1 0.3 from
// volumes of 120 and 125 cm3/mol: 125.336 and 125.373 cm3/mol at -26.44 bar), refused here. The
// phase is left at the vapour of the point, as the last evaluation of the solve leaves it, its
// pressure the point's.
std::string whyNotAskedState(FluidPhase& p, double askedT, double askedP)
{
  for (double value : {p.T, p.P, p.Vl, p.Vv, p.xl[1], p.xv[1]})
    if (!std::isfinite(value))
      return "the solve ended on a value that is no number";
  if (!std::isnan(askedT) && p.T != askedT)
    return formatC("the solve ended at %g K", printable(p.T));
  if (!std::isnan(askedP) && !(std::fabs(p.P - askedP) <= 1e-6 * std::fabs(askedP)))
    return formatC("the solve ended at %g bar", printable(1e-5 * p.P));
  if (!(p.T > 0 && p.P > 0))
    return formatC("the solve ended at %g K and %g bar", printable(p.T), printable(1e-5 * p.P));
  if (!(p.Vl > 0 && p.Vv > p.Vl))
    return formatC("the solve ended on no two distinct phases (%g and %g cm3/mol)",
                   printable(1e6 * p.Vl), printable(1e6 * p.Vv));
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
  for (auto [exists, name, c, V] : {std::tuple{liquid, "liquid", p.xl[1], p.Vl},
                                    std::tuple{vapour, "vapour", p.xv[1], p.Vv}})
    if (!exists)
      return formatC("the solve ended on a %s (x1 = %g, %g cm3/mol at %g bar) that cannot exist",
                     name, printable(c), printable(1e6 * V), printable(1e-5 * P));
  return "";
}

// Solves from start with the compositions (unknowns 2 up to last) kept in [0, 1], then polishes
// the point; the solved (or last tried) volumes become the start volumes. The flag is the
// solve's: a trial the solver refused (fugacities that are no numbers) may have set it on the
// way. A point not found is refused with `refusal` naming it, `asked` ("bubble point at 300 K
// and x1 = 0.2"), and why.
void solve(FluidPhase& p, double* start, int lastComposition, double askedT, double askedP,
           const std::string& asked)
{
  p.errorflag = 0;
  p.refusal.clear();
  Newton& solver = *p.systemSolver;
  solver.set_initial_values(start);
  for (int i = 2; i <= lastComposition; ++i)
    solver.bound_variable(i, 0, 1);
  solver.solve();
  std::string why;
  if (!solver.good())
    why = "the solve did not converge";
  else if (!polishSolvedPoint(p, 2, lastComposition))
    why = "the solve's point did not settle to the precision of an equilibrium";
  else
    why = whyNotAskedState(p, askedT, askedP);
  p.errorflag = why.empty() ? 0 : 1;
  if (!why.empty())
    p.refusal = "no " + asked + " found: " + why;
  p.Vl0 = p.Vl;
  p.Vv0 = p.Vv;
}

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

}  // namespace

void FluidPhase::solveBubblePoint(double t, double vl, double vv, double x1, double y1)
{
  systemSolver->_setSysEquationToSolve(this, equationMember(&FluidPhase::equationForBubblePoint),
                                       3);
  prepare(*this, t, vl, vv, x1, y1);
  double start[3] = {Vl0, Vv0, xv[1]};
  solve(*this, start, 2, T, kNone,
        formatC("bubble point at %g K and x1 = %g", printable(T), printable(xl[1])));
}

void FluidPhase::solveDewPoint(double t, double vl, double vv, double x1, double y1)
{
  systemSolver->_setSysEquationToSolve(this, equationMember(&FluidPhase::equationForDewPoint), 3);
  prepare(*this, t, vl, vv, x1, y1);
  double start[3] = {Vl0, Vv0, xl[1]};
  solve(*this, start, 2, T, kNone,
        formatC("dew point at %g K and y1 = %g", printable(T), printable(xv[1])));
}

void FluidPhase::solveDewPointAtP(double p, double t, double vl, double vv, double x1,
                                  double y1)
{
  systemSolver->_setSysEquationToSolve(
      this, equationMember(&FluidPhase::equationForDewPointFromGivenP), 4);
  double given = p;
  systemSolver->setAdditionalInfo(&given);
  prepare(*this, t, vl, vv, x1, y1);
  double start[4] = {Vl0, Vv0, xl[1], T};
  // no bound on T
  solve(*this, start, 2, kNone, p,
        formatC("dew point at %g bar and y1 = %g", printable(1e-5 * p), printable(xv[1])));
  systemSolver->setAdditionalInfo(nullptr);  // the copy of P ends here
}

void FluidPhase::calculate_bubble_point(double t, double vl, double vv, double x1, double y1)
{
  solveBubblePoint(t, vl, vv, x1, y1);
  refuseMetastablePoint(*this, "Bubble point");
}

void FluidPhase::calculate_dew_point(double t, double vl, double vv, double x1, double y1)
{
  solveDewPoint(t, vl, vv, x1, y1);
  refuseMetastablePoint(*this, "Dew point");
}

void FluidPhase::calculate_dew_point_for_given_P(double p, double t, double vl, double vv,
                                                 double x1, double y1)
{
  solveDewPointAtP(p, t, vl, vv, x1, y1);
  refuseMetastablePoint(*this, "Dew point");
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
  solve(*this, start, 3, T, p,
        formatC("flash point at %g K and %g bar", printable(T), printable(1e-5 * p)));
}

}  // namespace kaldux
