// FluidPhase: lines of constant molar enthalpy (throttling paths). A point at given T is
// solved in V (secant), a point at given P in (T, V) (Newton). Along the isenthalp
//   (dP/dT)_H = (dP/dT)_V - (dP/dV)_T (dH/dT)_V / (dH/dV)_T = 1 / mu_JT,
// which changes sign through infinity at the Joule-Thomson inversion, where the temperature
// of the isenthalp has its maximum: there the tracer steps in pressure.
//
// Path record, 13 values a row: T (K), V (cm3/mol), P (bar), A, H, U (J/mol), S (J/(mol K)),
// G (J/mol), Cv, Cp (J/(mol K)), Um, Hm (kJ/kg), rho (kg/m3).
#include <cmath>
#include <string>

#include "kaldux/fluid/CurveEnd.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/fluid/PathCurve.h"
#include "kaldux/numeric/Solver.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

// The root of (H - h, P - p) in (T, V) from (T0, V0), p in bar, solved to a residue of 1e-6 (the
// system solver's maximum residue is 1e-8 after it): true where it converged and no state it
// tried was refused (errorflag), the phase at it.
bool isenthalpicRootAtP(FluidPhase& f, double p, double h, double T0, double V0)
{
  f.errorflag = 0;
  f.H0 = h;
  f.Ptarget = 1e5 * p;
  f.systemSolver->_setSysEquationToSolve(
      &f, equationMember(&FluidPhase::equationForCalculatingTVFromPH), 2);
  double start[2] = {T0, V0};
  f.systemSolver->set_initial_values(start);
  f.systemSolver->set_printing_flag(0);
  f.systemSolver->set_maximum_residue(1e-6);
  f.systemSolver->solve();
  const bool good = f.systemSolver->good() && f.errorflag == 0;
  f.systemSolver->set_maximum_residue(1e-8);
  return good;
}

}  // namespace

// ---- Residuals ---------------------------------------------------------------------------------

double FluidPhase::equationForIsenthalpic(double v, void*)
{
  return pathResidualAtV(*this, v, &FluidPhase::H, H0);
}

void FluidPhase::equationForCalculatingTVFromPH(double* U_, double* G_, double** J, int& err, int,
                                                void*)
{
  pathResidualsAtP(*this, U_, G_, J, err, &FluidPhase::H, &FluidPhase::dHdT, &FluidPhase::dHdV,
                   H0);
}

// ---- Points ------------------------------------------------------------------------------------

void FluidPhase::calculate_isenthalpic_point_at_fixed_T(double t, double h, double V0)
{
  Secant solver;
  solver._setEquationToSolve(this, equationMember(&FluidPhase::equationForIsenthalpic), nullptr);
  errorflag = 0;
  temperature(t);
  H0 = h;
  solver.set_initial_values(V0, 1.0001 * V0);
  solver.set_epsilon(1e-13);
  solver.set_printing_flag(0);
  const double v = solver.solve();
  // a root of the residual's error value (0 where the state is unstable) is none
  if (!solver.good() || !pathPointHolds(*this, v, &FluidPhase::H, h, 8.314462618 * t))
    errorflag = 1;
}

void FluidPhase::calculate_isenthalpic_point_at_fixed_P(double p, double h, double T0, double V0)
{
  servePathPointAtP(*this, p, &FluidPhase::H, h, T0, V0,
                    [&](double t0, double v0) { return isenthalpicRootAtP(*this, p, h, t0, v0); });
}

// ---- Isenthalps --------------------------------------------------------------------------------

void FluidPhase::calculateTheIsenthalpicCurve(double h, double T0, double dT, double tMin,
                                              double tMax, double pMin, double pMax, char format,
                                              const char* suffix, CurveArray* array)
{
  auto writer = openPathCurve("isoh", format, suffix, array, tMin > T0);
  if (!writer) {
    // refused suffix or unopened file: nothing traced, nothing written
    errorflag = 1;
    return;
  }
  CurveWriter& out = *writer;
  clearCurveEnd();
  const std::string curve = formatC("Isenthalp of %.15g J/mol", printable(h));

  temperature(T0);
  H0 = h;
  // the pressure falls along the path for dT < 0 and rises for dT > 0, in both kinds of step
  const PathDirection ahead{true, dT > 0 ? 1.0 : -1.0};
  const double dP = 2 * ahead.direction;  // bar
  const auto solve = [&](bool inP, double x, double t0, double v0) {
    // a root TV refuses is the path's too: the trace says the stretch without rows and goes on
    if (inP) {
      if (!isenthalpicRootAtP(*this, x, H0, t0, v0))
        errorflag = 1;
    } else {
      calculate_isenthalpic_point_at_fixed_T(x, H0, v0);
    }
    if (errorflag)
      return false;
    calculate_state_functions();
    return !(dPdV > 0);
  };
  const auto nextStep = [&](bool& pressureSteps) {
    // (dP/dT) along the isenthalp
    const double slope = dPdT - dPdV * dHdT / dHdV;
    pressureSteps = std::fabs(slope) > 1e6;
    // a temperature step goes where the pressure falls (for dT < 0)
    return pressureSteps ? dP : slope < 0 ? -dT : dT;
  };
  errorflag = tracePath(*this, out, curve, "Isenthalp", tMin, tMax, pMin, pMax, solve, nextStep,
                        ahead, kMaximumCurvePoints);
}

void FluidPhase::calculateTheIsenthalpicCurve(double t, double p, double v, double dT,
                                              double tMin, double tMax, double pMin, double pMax,
                                              char format, const char* suffix, CurveArray* array)
{
  setPathStart(*this, t, p, v);
  if (!pathStartServed(*this, "Isenthalp", t, p, v))
    return;
  H0 = H;
  calculateTheIsenthalpicCurve(H0, t, dT, tMin, tMax, pMin, pMax, format, suffix, array);
}

}  // namespace kaldux
