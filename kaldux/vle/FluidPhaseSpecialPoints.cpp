// FluidPhase: special points of binary critical curves in the space of a model parameter, each
// found by secant solves nested around the critical conditions (CriticalBlock.h), with the
// parameter parIndex1 reached through set_model_parameter:
//   mathematical double point     G2x = G3x = 0 where the Jacobian of (G2x, G3x) in (T, V, x)
//                                 has rank 1: dG2x/dV dG3x/dT - dG2x/dT dG3x/dV = 0 and
//                                 dG2x/dT dG3x/dx - dG2x/dx dG3x/dT = 0 (a singular point of the
//                                 critical curve, where two of its branches meet);
//   critical pressure step point  a critical point with (dG2x/dT)_P = 0 (the critical pressure
//                                 stationary along the curve) and
//                                 G4x (d2G2x/dT2)_P - ((dG3x/dT)_P)^2 = 0 (where its maximum
//                                 and minimum merge);
//   G4 point                      the critical point at given x1 with G4x = 0.
// The work point (refT, refV, refX) carries the last accepted state from one trial to the next.
#include <cmath>
#include <cstdio>

#include "kaldux/fluid/CriticalBlock.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/numeric/Solver.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/vle/SpecialPointLine.h"

namespace kaldux {

namespace {

void storeWorkPoint(FluidPhase& p)
{
  p.refT = p.T;
  p.refV = p.V;
  p.refX = p.x[1];
}

void restoreWorkPoint(FluidPhase& p)
{
  p.temperature(p.refT);
  p.volume(p.refV);
  setBinaryComposition(p, p.refX);
}

// An invalid trial of a residual: both flags, 0.
double invalid(FluidPhase& p)
{
  p.errorflag = 1;
  p.evaluationError = 1;
  return 0;
}

// A residual value that is no number is an invalid trial too.
double checked(FluidPhase& p, double value)
{
  return std::isfinite(value) ? value : invalid(p);
}

// A condition value = a - b with the size of what it cancels; met where |value| is a small
// fraction of that size. A secant that creeps against trials it cannot evaluate stops on a
// tiny step, not on a root: the searches test the conditions of the point they stopped at.
struct Condition {
  double value, scale;
};
constexpr double kMet = 1e-6;

bool met(const Condition& c)
{
  return std::fabs(c.value) <= kMet * c.scale;
}

Condition difference(double a, double b)
{
  return {a - b, std::fabs(a) + std::fabs(b)};
}

// The critical conditions beside the sums of the magnitudes of their terms (b = A_xV/A_VV).
Condition criticalG2(const FluidPhase& p)
{
  return {G2x(p), 2 * std::fabs(p.A_xx)};
}

Condition criticalG3(const FluidPhase& p)
{
  const double b = std::fabs(p.A_xV / p.A_VV);
  return {G3x(p), std::fabs(p.A_xxx) + 3 * std::fabs(p.A_xxV) * b +
                      3 * std::fabs(p.A_xVV) * b * b + std::fabs(p.A_VVV) * b * b * b};
}

Condition stabilityG4(const FluidPhase& p)
{
  const double b = p.A_xV / p.A_VV, a = std::fabs(b);
  const double d = p.A_VVV * b * b + p.A_xxV - 2 * p.A_xVV * b;
  return {G4x(p), std::fabs(p.A_xxxx) + 4 * std::fabs(p.A_xxxV) * a +
                      6 * std::fabs(p.A_xxVV) * a * a + 4 * std::fabs(p.A_xVVV) * a * a * a +
                      std::fabs(p.A_VVVV) * a * a * a * a + 3 * d * d / std::fabs(p.A_VV)};
}

// The two minors of the Jacobian of (G2x, G3x) that vanish at a double point.
Condition doublePointVT(const FluidPhase& p)
{
  return difference(dG2x(p, kBlockV) * dG3x(p, kBlockT), dG2x(p, kBlockT) * dG3x(p, kBlockV));
}

Condition doublePointTX(const FluidPhase& p)
{
  return difference(dG2x(p, kBlockT) * dG3x(p, kBlockX), dG2x(p, kBlockX) * dG3x(p, kBlockT));
}

// (dG2x/dT)_P = dG2x/dT - (A_VT/A_VV) dG2x/dV, and the step condition.
Condition isobaricSlope(const FluidPhase& p)
{
  return {dG2xdT_P(p),
          std::fabs(dG2x(p, kBlockT)) + std::fabs(p.A_VT / p.A_VV * dG2x(p, kBlockV))};
}

Condition stepPoint(const FluidPhase& p)
{
  const double g3T = dG3xdT_P(p);
  return difference(G4x(p) * d2G2xdT2_P(p), g3T * g3T);
}

// The largest change of temperature of the critical point a double-point trial follows, K.
constexpr double kLargestJump = 100;

// A secant converged on a valid point: the solver reports success and the residual did not flag
// its last evaluation (the last trial is taken even when it failed, and a tiny failed step can
// pass the convergence test).
bool solved(const Secant& secant, const FluidPhase& p)
{
  return secant.good() && p.errorflag == 0;
}

void printSearchReport(const FluidPhase& p, const char* title)
{
  CNumericLocale c;
  // a failed search shows its last trial under a title that says so
  std::printf(p.errorflag ? "%s not found, the last trial:\n" : "%s\n", title);
  std::printf("x  %lg %lg \n", printable(p.x[0]), printable(p.x[1]));
  std::printf("T    %lg\n", printable(p.T));
  std::printf("P    %lg\n", printable(p.P * 1e-5));
  std::printf("V    %lg\n", printable(p.V * 1e6));
  std::printf("par  %lg\n", printable(p.par1Previous));
  std::fflush(stdout);
}

}  // namespace

// ---- Mathematical double point ------------------------------------------------------------------

void FluidPhase::search_a_mathematical_double_point(int index, double p0)
{
  if (!isBinary(*this, "search_a_mathematical_double_point")) {
    errorflag = 1;
    return;
  }
  Secant secant;
  secant._setEquationToSolve(this, equationMember(&FluidPhase::equationForMDP1), nullptr);
  secant.set_maximum_number_of_iterations(30);
  secant.set_epsilon(1e-10);
  errorflag = 0;
  evaluationError = 0;
  parIndex1 = index;
  par1Previous = p0;
  refT = T;
  refV = V;
  secant.set_initial_values(x[1] - 1e-10, x[1] - 1.1e-10);
  secant.solve();
  errorflag = solved(secant, *this) && met(doublePointVT(*this)) ? 0 : 1;
  storeWorkPoint(*this);
  par1Previous = par1;
  printSearchReport(*this, "Double mathematical point");
}

double FluidPhase::equationForMDP1(double x1, void*)
{
  errorflag = 0;
  evaluationError = 0;
  if (!(x1 > 0 && x1 < 1))
    return invalid(*this);
  Secant secant;
  secant._setEquationToSolve(this, equationMember(&FluidPhase::equationForMDP2), nullptr);
  secant.set_maximum_number_of_iterations(30);
  secant.set_epsilon(1e-10);
  secant.set_relaxation_limit(1e-4);
  secant.set_initial_values(refV, refV + 1.1e-12);
  setBinaryComposition(*this, x1);
  temperature(refT);
  volume(refV);
  secant.solve();
  // the block of the last evaluation, at the root
  if (!solved(secant, *this) || !met(doublePointTX(*this)))
    return invalid(*this);
  return checked(*this, doublePointVT(*this).value);
}

double FluidPhase::equationForMDP2(double v, void*)
{
  errorflag = 0;
  evaluationError = 0;
  if (!(v > 0))
    return invalid(*this);
  Secant secant;
  secant._setEquationToSolve(this, equationMember(&FluidPhase::equationForG3x), nullptr);
  secant.set_maximum_number_of_iterations(50);
  secant.set_epsilon(1e-10);
  volume(v);
  secant.set_initial_values(refT, 0.9999999999999 * refT);
  secant.solve();
  const bool found = solved(secant, *this);
  P = -A_V;
  if (!found)
    return invalid(*this);
  // a critical point of the model: no failed term, not the spurious root T -> 0 that
  // G2x = G3x = 0 has, found near the one the search follows
  calculate_critical_parameters();
  if (errorflag || std::fabs(T - refT) > kLargestJump || !met(criticalG2(*this)) ||
      !met(criticalG3(*this)))
    return invalid(*this);
  return checked(*this, doublePointTX(*this).value);
}

// ---- Critical pressure step point ---------------------------------------------------------------

void FluidPhase::search_a_critical_pressure_step_point(int index, double p0,
                                                      CriticalPointFlag mode)
{
  if (!isBinary(*this, "search_a_critical_pressure_step_point")) {
    errorflag = 1;
    return;
  }
  cpspMode = mode;
  // the critical points of the search are solved to 1e-13, which stays for later critical-point
  // solves on the same binding
  systemSolver->_setSysEquationToSolve(
      this,
      equationMember(mode == kCriticalPointXV ? &FluidPhase::equationForCalculatingCriticalPoint2xV
                                              : &FluidPhase::equationForCalculatingCriticalPoint2TV),
      2);
  systemSolver->set_epsilon(1e-13);
  Secant secant;
  secant._setEquationToSolve(this, equationMember(&FluidPhase::equationForCPSP), nullptr);
  secant.set_maximum_number_of_iterations(60);
  secant.set_epsilon(1e-8);
  errorflag = 0;
  evaluationError = 0;
  parIndex1 = index;
  par1Previous = p0;
  storeWorkPoint(*this);
  const double u0 = mode == kCriticalPointXV ? refT : refX;
  secant.set_initial_values(u0, 1.000001 * u0);
  secant.solve();
  if (solved(secant, *this) && met(stepPoint(*this))) {
    storeWorkPoint(*this);
    par1Previous = par1;
  } else {
    errorflag = 1;
  }
  printSearchReport(*this, "Critical pressure step point");
}

double FluidPhase::equationForCPSP(double u, void*)
{
  errorflag = 0;
  evaluationError = 0;
  // the outer variable is the one the inner critical-point search holds fixed
  if (cpspMode == kCriticalPointXV) {
    if (!(u > 0))
      return invalid(*this);
    refT = u;
    temperature(u);
  } else {
    if (!(u > 0 && u < 1))
      return invalid(*this);
    refX = u;
    setBinaryComposition(*this, u);
  }
  Secant secant;
  secant._setEquationToSolve(this, equationMember(&FluidPhase::equationForGxxT), nullptr);
  secant.set_maximum_number_of_iterations(30);
  secant.set_epsilon(1e-8);
  secant.set_relaxation_limit(1e-4);
  secant.set_initial_values(par1Previous, secondStart(par1Previous, 1e-6));
  volume(refV);
  par1 = secant.solve();
  if (!solved(secant, *this) || !met(isobaricSlope(*this)))
    return invalid(*this);
  storeWorkPoint(*this);
  par1Previous = par1;
  return checked(*this, stepPoint(*this).value);
}

double FluidPhase::equationForGxxT(double p, void*)
{
  errorflag = 0;
  evaluationError = 0;
  set_model_parameter(parIndex1, p);
  if (errorflag)
    return invalid(*this);
  temperature(refT);
  setBinaryComposition(*this, refX);
  if (cpspMode == kCriticalPointXV)
    volume(refV);
  search_a_critical_point(cpspMode == kCriticalPointXV ? kCriticalPointXV : kCriticalPointTV);
  P = -A_V;
  if (errorflag) {
    restoreWorkPoint(*this);
    return invalid(*this);
  }
  storeWorkPoint(*this);
  calculate_critical_parameters();
  if (errorflag)
    return invalid(*this);
  return checked(*this, dG2xdT_P(*this));
}

// ---- Critical point of vanishing G4x ------------------------------------------------------------

void FluidPhase::search_G4_point(double t, double v, double x1, double p0, int index)
{
  if (!isBinary(*this, "search_G4_point")) {
    errorflag = 1;
    return;
  }
  errorflag = 0;
  evaluationError = 0;
  Secant secant;
  secant._setEquationToSolve(this, equationMember(&FluidPhase::equationForG4x), nullptr);
  secant.set_maximum_number_of_iterations(200);
  secant.set_epsilon(1e-12);
  secant.set_relaxation_limit(1e-4);
  parIndex1 = index;
  par1Previous = p0;
  refT = t;
  refV = v;
  refX = x1;
  temperature(t);
  volume(v);
  setBinaryComposition(*this, x1);
  secant.set_initial_values(p0, secondStart(p0, 1e-10));
  secant.solve();
  errorflag = solved(secant, *this) && met(stabilityG4(*this)) ? 0 : 1;
}

double FluidPhase::equationForG4x(double p, void*)
{
  errorflag = 0;
  evaluationError = 0;
  par1 = p;
  set_model_parameter(parIndex1, p);
  if (errorflag)
    return invalid(*this);
  search_a_critical_point(kCriticalPointTV);
  if (errorflag) {
    restoreWorkPoint(*this);
    return invalid(*this);
  }
  if (std::fabs(T - refT) > 500) {
    // another branch of critical points
    restoreWorkPoint(*this);
    return invalid(*this);
  }
  storeWorkPoint(*this);
  return checked(*this, criticality4);
}

}  // namespace kaldux
