// FluidPhase: critical endpoints of a binary, a critical phase in equilibrium with a vapour.
// Each trial temperature finds its critical phase by a critical-point search at that
// temperature on the phase's system solver, so the endpoint solve itself runs on a Newton solver
// of its own: a search nested in a residual must not rebind the solver that calls the residual.
#include <cmath>
#include <cstdio>

#include "kaldux/fluid/CriticalBlock.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/numeric/Newton.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/vle/BinarySide.h"
#include "kaldux/vle/PointBlock.h"

namespace kaldux {

namespace {

enum { kVv, kY1, kT, kUnknowns };

constexpr double kParameterStep = 1e-5;
// Solver status of residuals that converged with a next step above the residue bound, and how
// often the endpoint solve goes on from such a point.
constexpr int kLargeLastStep = 3;
constexpr int kRestarts = 3;

void setComposition(double* array, double c)
{
  array[0] = 1 - c;
  array[1] = c;
}

// The tangent dT/dx1, dV/dx1 of the critical curve at the critical point whose block is in
// place; false where the curve has no temperature slope to divide by.
bool criticalTangent(FluidPhase& p, double& dTdx, double& dVdx)
{
  dTdx = 0;
  dVdx = 0;
  p.next_critical_point(dTdx, dVdx);
  return std::isfinite(dTdx) && std::isfinite(dVdx) && dTdx != 0;
}

// d/dT of a quantity of the critical phase along the critical curve: D (along x1 at constant T
// and V), Tq (in T at constant V and x1) and dqdV with the curve's dx1/dT and dV/dT.
double alongTheCriticalCurve(double D, double Tq, double dqdV, double dTdx, double dVdx)
{
  return D / dTdx + Tq + dqdV * dVdx / dTdx;
}

}  // namespace

void FluidPhase::equationForEndPoint(double* U, double* G, double** J, int& err, int, void*)
{
  const double vv = U[kVv], y1 = U[kY1], t = U[kT];
  Vv = vv;
  if (vv < 0 || !(y1 >= 0 && y1 <= 1.00000001) || !(t >= 0)) {
    err = 1;
    return;
  }
  temperature(t);
  BinarySide sv;
  if (!evaluateBinarySide(*this, kVapour, y1, vv, sv)) {
    err = 1;
    return;
  }

  // the critical phase at t, searched from the last one found
  setBinaryComposition(*this, xl[1]);
  volume(Vl0);
  search_a_critical_point(kCriticalPointXV);
  double dTdx, dVdx;
  if (errorflag != 0 || !criticalTangent(*this, dTdx, dVdx)) {
    err = 1;
    return;
  }
  const double vc = V, xc = x[1];
  Vl = vc;
  BinarySide sc;
  if (!evaluateBinarySide(*this, kLiquid, xc, vc, sc)) {
    err = 1;
    return;
  }

  for (int i = 0; i < 2; ++i) {
    G[i] = sc.f[i] - sv.f[i];
    J[i][kVv] = -sv.dfdV[i];
    J[i][kY1] = -sv.Df[i];
    J[i][kT] = -sv.Tf[i] + alongTheCriticalCurve(sc.Df[i], sc.Tf[i], sc.dfdV[i], dTdx, dVdx);
  }
  G[2] = sc.P - sv.P;
  J[2][kVv] = -sv.dPdV;
  J[2][kY1] = -sv.DP;
  J[2][kT] = -sv.dPdT + alongTheCriticalCurve(sc.DP, sc.dPdT, sc.dPdV, dTdx, dVdx);

  setComposition(xl, xc);
  setComposition(xv, y1);
  Vl0 = vc;
  Vv0 = vv;
  refT = t;
}

void FluidPhase::calculate_critical_endpoint1(double t, double vl, double vv, double x1, double y1)
{
  Newton endpoint;
  endpoint._setSysEquationToSolve(this, equationMember(&FluidPhase::equationForEndPoint),
                                  kUnknowns);
  endpoint.set_relaxation_limit(1e-8);
  endpoint.set_epsilon(1e-9);
  endpoint.set_maximum_residue(1e-8);
  endpoint.set_maximum_iteration(25);

  Vv0 = vv;
  setComposition(xv, y1);
  refT = t;
  setComposition(xl, x1);
  Vl0 = vl;
  double start[kUnknowns] = {Vv0, xv[1], refT};
  endpoint.set_initial_values(start);
  endpoint.solve();
  // The scaled residuals weigh T lightly against Vv: they can meet the tolerance while the
  // next step would still move T by 1e-4 K. The solve then goes on with that step.
  for (int restart = 0; restart < kRestarts && endpoint.status == kLargeLastStep; ++restart) {
    double next[kUnknowns];
    for (int k = 0; k < kUnknowns; ++k)
      next[k] = endpoint.U[k] + endpoint.dU[k];
    endpoint.set_initial_values(next);
    endpoint.solve();
  }
  // a trial refused on the way leaves the flag of its critical search: the solve tells
  const short solved = endpoint.good() ? 0 : 1;

  // slope of the critical curve at the critical phase (Pa/K)
  temperature(refT);
  setBinaryComposition(*this, xl[1]);
  volume(Vl0);
  calculate_critical_parameters();
  double dTdx = 0, dVdx = 0;
  next_critical_point(dTdx, dVdx);
  const double Sc = -A_T;
  const double dVdxc = -A_xV / A_VV;
  const double dSdxc = -(A_xT + A_VT * dVdxc);
  double slopec = NAN;
  BinarySide sc;
  if (evaluateBinarySide(*this, kLiquid, xl[1], Vl0, sc))
    slopec = alongTheCriticalCurve(sc.DP, sc.dPdT, sc.dPdV, dTdx, dVdx);

  // slope of the three-phase line from the entropies and volumes of the two phases (Pa/K)
  double slopea = NAN;
  BinarySide sv;
  if (evaluateBinarySide(*this, kVapour, xv[1], Vv0, sv)) {
    calculate_critical_parameters();
    const double Sv = -A_T, dx = xl[1] - xv[1];
    slopea = (Sc - Sv - dx * dSdxc) / (Vl0 - Vv0 - dx * dVdxc);
  }
  errorflag = solved;

  printPointBlock(errorflag, {{"T    ", refT},
                             {"P    ", P * 1e-5},
                             {"Vl   ", Vl0 * 1e6},
                             {"Vv   ", Vv0 * 1e6},
                             {"xl   ", xl[1]},
                             {"xv   ", xv[1]},
                             {"slopec   ", slopec},
                             {"slopea   ", slopea}});
}

void FluidPhase::search_a_double_critical_endpoint(int index, double p, double t, double vl,
                                                   double vv, double x1, double y1,
                                                   int maxValues)
{
  bool found = false;  // an endpoint at some value before the first without one
  for (int k = 0;; ++k) {
    if (k >= maxValues) {
      std::fprintf(stderr, "Double critical endpoint: no end after %d parameter values\n", k);
      errorflag = 1;
      return;
    }
    errorflag = 0;
    set_model_parameter(index, p);
    if (errorflag != 0) {
      CNumericLocale c;
      std::fprintf(stderr, "Double critical endpoint: the model refuses parameter %d = %#.10lg\n",
                   index, printable(p));
      errorflag = 1;
      return;
    }
    {
      CNumericLocale c;
      std::printf("\nPARAMETER %#.10lg\t", printable(p));
    }
    calculate_critical_endpoint1(t, vl, vv, x1, y1);
    if (errorflag != 0)
      break;
    found = true;
    p -= kParameterStep;
  }
  errorflag = found ? 0 : 1;
}

}  // namespace kaldux
