// FluidPhase: the saturation point whose liquid (boiling point) or whose vapour (condensation
// point) has a given molar entropy, the end states of an isentropic decompression that reaches
// the saturation curve. Unknowns (T, Vl, Vv):
//   f = (fl - fv, Pl - Pv + dP, S - S0)
// with S the liquid's or the vapour's entropy. Derivatives in T are taken at constant V:
//   df/dT|V = df/dT|P - (dV/dT|P)(df/dV|T).
// As in the saturation solves, the solver's last Newton step is taken after convergence: its
// scaled stopping test leaves T and Vv some 1e-8 and 1e-7 off otherwise.
#include <cmath>

#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/fluid/LastNewtonStep.h"

namespace kaldux {

namespace {

// The properties of one coexisting phase that the residuals use.
struct SidePoint {
  double f, P, S;
  double dfdT, dfdV, dPdT, dPdV, dSdT, dSdV;
};

SidePoint evaluateSide(FluidPhase& phase, int kind, double V, int idx)
{
  phase.set_the_phase_as(kind);
  phase.temperature(phase.T);
  phase.volume(V);
  phase.calculate_fugacities();
  phase.calculate_state_functions();
  SidePoint s;
  s.f = phase.fugacity[idx];
  s.P = phase.P;
  s.S = phase.S;
  s.dfdV = phase.dfugacitydV[idx];
  s.dfdT = phase.dfugacitydT[idx] - phase.dVdT * phase.dfugacitydV[idx];
  s.dPdT = phase.dPdT;
  s.dPdV = phase.dPdV;
  s.dSdT = phase.dSdT;
  s.dSdV = phase.dSdV;
  return s;
}

// The trial point into the phase (T directly, the volumes into Vl and Vv); false outside the
// domain. NaN trials are outside too.
bool storeTrial(FluidPhase& phase, const double* x)
{
  phase.T = x[0];
  phase.Vl = x[1];
  phase.Vv = x[2];
  const double vl = x[1], vv = x[2];
  if (!(x[0] >= 0) || !(vl >= 0) || !(vv >= 0) || !(vl <= vv))
    return false;
  return std::fabs((vl - vv) / vl) >= 1e-5;
}

// Laplace pressure of a dispersed phase on the side the emulsion flag names.
void addLaplacePressure(FluidPhase& phase, double& pl, double& pv)
{
  if (phase.emulsion == 0)
    return;
  phase.calculateSigma(phase.Vl, phase.Vv);
  if (phase.emulsion == 2)
    pv += 2 * phase.sigma / phase.radius;
  else
    pl += 2 * phase.sigma / phase.radius;
}

}  // namespace

// ---- Residuals ---------------------------------------------------------------------------------

void FluidPhase::equationForLiquidSaturationFromS(double* x, double* f, double** J, int& err,
                                                  int order, void*)
{
  const int idx = majorComponentIndex;
  if (!storeTrial(*this, x) || idx < 0 || idx >= n) {
    err = 1;
    return;
  }
  const SidePoint l = evaluateSide(*this, kLiquid, Vl, idx);
  if (l.dPdV > 0) {
    err = 1;
    return;
  }
  if (J) {
    J[0][0] = l.dfdT;
    J[0][1] = l.dfdV;
    J[0][2] = 0;
    J[1][0] = l.dPdT;
    J[1][1] = l.dPdV;
    J[2][0] = l.dSdT;
    J[2][1] = l.dSdV;
  }
  const SidePoint v = evaluateSide(*this, kVapour, Vv, idx);
  if (v.dPdV > 0) {
    err = 1;
    return;
  }
  double pl = l.P, pv = v.P;
  addLaplacePressure(*this, pl, pv);
  f[0] = l.f - v.f;
  f[1] = pl - pv + pressureOffset;
  f[2] = l.S - S0;
  if (order >= 1 && J) {
    J[0][0] -= v.dfdT;
    J[0][2] = -v.dfdV;
    J[1][0] -= v.dPdT;
    J[1][2] = -v.dPdV;
  }
}

void FluidPhase::equationForGasSaturationFromS(double* x, double* f, double** J, int& err,
                                               int order, void*)
{
  const int idx = majorComponentIndex;
  if (!storeTrial(*this, x) || idx < 0 || idx >= n) {
    err = 1;
    return;
  }
  const SidePoint l = evaluateSide(*this, kLiquid, Vl, idx);
  if (l.dPdV > 0) {
    err = 1;
    return;
  }
  if (J) {
    J[0][0] = l.dfdT;
    J[0][1] = l.dfdV;
    J[0][2] = 0;
    J[1][0] = l.dPdT;
    J[1][1] = l.dPdV;
    J[2][0] = 0;
    J[2][1] = 0;
  }
  const SidePoint v = evaluateSide(*this, kVapour, Vv, idx);
  if (v.dPdV > 0) {
    err = 1;
    return;
  }
  double pl = l.P, pv = v.P;
  addLaplacePressure(*this, pl, pv);
  f[0] = l.f - v.f;
  f[1] = pl - pv + pressureOffset;
  f[2] = v.S - S0;
  if (order >= 1 && J) {
    J[0][0] -= v.dfdT;
    J[0][2] = -v.dfdV;
    J[1][0] -= v.dPdT;
    J[1][2] = -v.dPdV;
    J[2][0] = v.dSdT;
    J[2][2] = v.dSdV;
  }
}

// ---- Solves ------------------------------------------------------------------------------------

void FluidPhase::calculateGasSaturationFromEntropy(double s)
{
  S0 = s;
  double start[3] = {T, Vl0, Vv0};
  errorflag = 0;
  systemSolver->_setSysEquationToSolve(
      this, equationMember(&FluidPhase::equationForGasSaturationFromS), 3);
  systemSolver->set_initial_values(start);
  systemSolver->set_maximum_residue(1e-8);
  systemSolver->set_printing_flag(0);
  systemSolver->solve();
  if (systemSolver->good())
    takeTheLastNewtonStep(*systemSolver);
  else
    errorflag = 1;
}

void FluidPhase::calculateLiquidSaturationFromEntropy(double s)
{
  S0 = s;
  double start[3] = {T, Vl0, Vv0};
  errorflag = 0;
  systemSolver->_setSysEquationToSolve(
      this, equationMember(&FluidPhase::equationForLiquidSaturationFromS), 3);
  systemSolver->set_initial_values(start);
  systemSolver->set_maximum_residue(1e-8);
  systemSolver->set_printing_flag(0);
  systemSolver->solve();
  if (systemSolver->good())
    takeTheLastNewtonStep(*systemSolver);
  else
    errorflag = 1;
  if (errorflag == 0) {
    volume(Vl);
    calculate_fugacities();
    calculate_state_functions();
  }
}

}  // namespace kaldux