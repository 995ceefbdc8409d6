// FluidPhase: special saturated states of a pure fluid (or of the major component of a phase)
// and tie-lines.
//
// Saturated state of given entropy S* (boiling or condensation point of an isentropic
// decompression), unknowns (T, Vl, Vv):
//   fl = fv,  Pl = Pv - dP,  Sl = S*  (liquid)  or  Sv = S*  (vapour).
// Saturated state of given volume (homogenisation of a fluid inclusion), unknowns T and the
// other phase's volume:  fl = fv,  Pl = Pv - dP.
// dP is the imposed pressure difference pressureOffset; a dispersed phase adds its Laplace
// pressure 2 sigma / r to one side. Derivatives at constant volume, for a phase:
//   (df/dT)_V = (df/dT)_P - (dV/dT)_P (df/dV)_T.
//
// Tie-line row, one line a phase: T (K), V (cm3/mol), rho (kg/m3), P (bar), H (kJ/mol),
// Hm, Um (kJ/kg), Sm, Cvm, Cpm (J/(kg K)), JT (K/Pa), U (J/mol) and, at given T, S (J/(mol K)).
#include <cmath>
#include <cstdio>
#include <string>

#include "kaldux/fluid/CaloricValues.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/fluid/LastNewtonStep.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

// The derivatives of one phase state that the residuals keep, for the major component.
struct SideDerivatives {
  double f, P;     // fugacity, pressure (Pa)
  double dfdT;     // at constant V
  double dfdV;     // at constant T
  double dPdT;     // at constant V
  double dPdV;     // at constant T
};

SideDerivatives sideOf(const FluidPhase& phase, int idx)
{
  return {phase.fugacity[idx],
          phase.P,
          phase.dfugacitydT[idx] - phase.dVdT * phase.dfugacitydV[idx],
          phase.dfugacitydV[idx],
          phase.dPdT,
          phase.dPdV};
}

// The domain common to the four residuals.
bool insideTheDomain(FluidPhase& phase, double t, double vl, double vv)
{
  const int idx = phase.majorComponentIndex;
  if (idx < 0 || idx >= phase.n)
    return false;
  if (!(t > 0) || vl < 0 || vv < 0 || std::fabs((vl - vv) / vl) < 1e-5 || vl > vv)
    return false;
  // inside the excluded volume the phase gives no fugacity
  return vl > phase.getVolumeMinimum();
}

// Equal fugacities and pressures of the liquid at vl and the vapour at vv:
// f = (fl - fv, Pl - Pv + dP), a dispersed phase adding its Laplace pressure to the vapour
// (kind 2) or the liquid side.
void coexistenceResiduals(FluidPhase& phase, const SideDerivatives& l, const SideDerivatives& v,
                          double vl, double vv, double* f)
{
  double pl = l.P, pv = v.P;
  if (phase.emulsion != 0) {
    phase.calculateSigma(vl, vv);
    if (phase.emulsion == 2)
      pv += 2 * phase.sigma / phase.radius;
    else
      pl += 2 * phase.sigma / phase.radius;
  }
  f[0] = l.f - v.f;
  f[1] = pl - pv;
  if (phase.pressureOffset != 0)
    f[1] += phase.pressureOffset;
}

// Evaluates one side at (t, v): fugacities, and the state functions when asked for.
SideDerivatives evaluateSide(FluidPhase& phase, int kind, double t, double v, bool stateFunctions)
{
  phase.set_the_phase_as(kind);
  phase.temperature(t);
  phase.volume(v);
  phase.calculate_fugacities();
  if (stateFunctions)
    phase.calculate_state_functions();
  return sideOf(phase, phase.majorComponentIndex);
}

// The tie-line names; the row at given T adds "S".
const char* const kConodeNames[] = {"T",  "V",  "rho", "P",   "H",  "Hm", "Um",
                                    "Sm", "Cvm", "Cpm", "JT", "U",  "S"};

// One tie-line row of the phase's current state (state functions computed).
void writeConodeRow(FluidPhase& phase, std::FILE* file, bool withEntropy)
{
  if (!file)
    return;
  const double M = phase.M;
  const CaloricValues caloric = caloricValues(phase);
  const double row[] = {phase.T,
                        1e6 * phase.V,
                        M / phase.V,
                        1e-5 * phase.P,
                        0.001 * phase.H,
                        0.001 * phase.H / M,
                        0.001 * phase.U / M,
                        phase.S / M,
                        caloric.Cv / M,
                        caloric.Cp / M,
                        caloric.JT,
                        phase.U,
                        phase.S};
  const int n = withEntropy ? 13 : 12;
  CNumericLocale c;
  for (int k = 0; k < n; ++k)
    std::fprintf(file, k == 0 ? "%12f" : "\t%12f", printable(row[k]));
  std::fputc('\n', file);
}

// Both ends of the tie-line that the saturation solve left in Vl and Vv.
void reportConode(FluidPhase& phase, std::FILE* file, bool withEntropy)
{
  const double vl = phase.Vl, vv = phase.Vv;
  phase.volume(vl);
  phase.calculate_state_functions();
  const double Hl = phase.H;
  std::puts("Liquid");
  phase.dump();
  writeConodeRow(phase, file, withEntropy);
  phase.volume(vv);
  phase.calculate_state_functions();
  std::puts("Gas");
  phase.dump();
  writeConodeRow(phase, file, withEntropy);
  CNumericLocale c;
  std::printf("\nVaporisation Enthalpy = %12f kJ/kg\n\n",
              printable((phase.H - Hl) / phase.M * 0.001));
  std::fflush(stdout);
}

// A tie-line whose saturation solve failed (errorflag set): the reason in `refusal` and on
// stderr, where the console says what it could not do.
void refuseConode(FluidPhase& phase, const std::string& at)
{
  if (phase.refusal.empty())
    phase.refusal = "the saturation solve did not converge on two distinct stable phases";
  CNumericLocale c;
  std::fprintf(stderr, "No tie-line at %s: %s\n", at.c_str(), phase.refusal.c_str());
}

// Opens prefix + suffix ("wt") with its header; null (with a message) when it cannot be.
std::FILE* openConodeFile(const char* prefix, const char* suffix, char format, int columns,
                          std::string& name)
{
  const char* sfx = suffix ? suffix : "";
  std::FILE* file = openFileWithSuffix(prefix, sfx, "wt", name);
  if (!file)
    return nullptr;
  std::fputs(format == 1 ? "IGOR\nWAVES " : "# ", file);
  for (int k = 0; k < columns; ++k)
    std::fprintf(file, k == 0 ? "%5s%s" : "\t%11s%s", kConodeNames[k], sfx);
  std::fputc('\n', file);
  if (format == 1)
    std::fputs("BEGIN\n", file);
  return file;
}

void closeConodeFile(std::FILE* file, char format, const std::string& name)
{
  if (format == 1)
    std::fputs("END\n", file);
  closeWrittenFile(file, name);
}

}  // namespace

// ---- Residuals ---------------------------------------------------------------------------------

void FluidPhase::equationForLiquidSaturationFromS(double* u, double* f, double** J, int& err,
                                                  int order, void*)
{
  const double t = u[0], vl = u[1], vv = u[2];
  Vl = vl;
  Vv = vv;
  if (!insideTheDomain(*this, t, vl, vv)) {
    err = 1;
    return;
  }

  const SideDerivatives l = evaluateSide(*this, kLiquid, t, vl, true);
  const double Sl = S;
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
    J[2][0] = dSdT;
    J[2][1] = dSdV;
    // J[2][2]: Sl does not depend on Vv (zero from the solver)
  }

  const SideDerivatives v = evaluateSide(*this, kVapour, t, vv, true);
  if (v.dPdV > 0) {
    err = 1;
    return;
  }
  coexistenceResiduals(*this, l, v, vl, vv, f);
  f[2] = Sl - S0;
  if (order >= 1 && J) {
    J[0][0] -= v.dfdT;
    J[0][2] = -v.dfdV;
    J[1][0] -= v.dPdT;
    J[1][2] = -v.dPdV;
  }
}

void FluidPhase::equationForGasSaturationFromS(double* u, double* f, double** J, int& err,
                                               int order, void*)
{
  const double t = u[0], vl = u[1], vv = u[2];
  Vl = vl;
  Vv = vv;
  if (!insideTheDomain(*this, t, vl, vv)) {
    err = 1;
    return;
  }

  const SideDerivatives l = evaluateSide(*this, kLiquid, t, vl, false);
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
    J[2][1] = 0;  // Sv does not depend on Vl
  }

  const SideDerivatives v = evaluateSide(*this, kVapour, t, vv, true);
  const double Sv = S;
  if (v.dPdV > 0) {
    err = 1;
    return;
  }
  coexistenceResiduals(*this, l, v, vl, vv, f);
  f[2] = Sv - S0;
  if (order >= 1 && J) {
    J[0][0] -= v.dfdT;
    J[0][2] = -v.dfdV;
    J[1][0] -= v.dPdT;
    J[1][2] = -v.dPdV;
    J[2][0] = dSdT;
    J[2][2] = dSdV;
  }
}

void FluidPhase::equationForLiquidTh(double* u, double* f, double** J, int& err, int order, void*)
{
  const double t = u[0], vv = u[1];
  const double vl = Vl;
  Vv = vv;
  if (!insideTheDomain(*this, t, vl, vv)) {
    err = 1;
    return;
  }

  const SideDerivatives l = evaluateSide(*this, kLiquid, t, vl, false);
  if (l.dPdV > 0) {
    err = 1;
    return;
  }
  if (J) {
    J[0][0] = l.dfdT;
    J[1][0] = l.dPdT;
  }

  const SideDerivatives v = evaluateSide(*this, kVapour, t, vv, false);
  if (v.dPdV > 0) {
    err = 1;
    return;
  }
  coexistenceResiduals(*this, l, v, vl, vv, f);
  if (order >= 1 && J) {
    J[0][0] -= v.dfdT;
    J[0][1] = -v.dfdV;
    J[1][0] -= v.dPdT;
    J[1][1] = -v.dPdV;
  }
}

void FluidPhase::equationForGasTh(double* u, double* f, double** J, int& err, int order, void*)
{
  const double t = u[0], vl = u[1];
  const double vv = Vv;
  Vl = vl;
  if (!insideTheDomain(*this, t, vl, vv)) {
    err = 1;
    return;
  }

  // the liquid is not tested for stability here
  const SideDerivatives l = evaluateSide(*this, kLiquid, t, vl, false);
  if (J) {
    J[0][0] = l.dfdT;
    J[0][1] = l.dfdV;
    J[1][0] = l.dPdT;
    J[1][1] = l.dPdV;
  }

  const SideDerivatives v = evaluateSide(*this, kVapour, t, vv, false);
  if (v.dPdV > 0) {
    err = 1;
    return;
  }
  coexistenceResiduals(*this, l, v, vl, vv, f);
  if (order >= 1 && J) {
    J[0][0] -= v.dfdT;
    J[1][0] -= v.dPdT;
  }
}

// ---- Solves ------------------------------------------------------------------------------------

namespace {

// Solves the phase's residual of n unknowns from start, taking the closing Newton step of a
// converged solve; errorflag 1 and false when it fails.
bool solveSaturatedState(FluidPhase& phase, SystemMember residual, double* start, int n)
{
  Newton& solver = *phase.systemSolver;
  phase.errorflag = 0;
  solver._setSysEquationToSolve(&phase, residual, n);
  solver.set_initial_values(start);
  solver.set_maximum_residue(1e-8);
  solver.set_printing_flag(0);
  solveToTheStepBound(solver);
  // At the noise floor of a dense liquid's pressure (a few 1e-7 Pa of the 1e8 Pa of rho R T)
  // the step search finds no smaller residual: a point whose scaled residual is within ten
  // times the bound and whose last step lies below the step bound is the solution.
  if (solver.status == 1 && solver.modG <= 10 * solver.epsilon) {
    double step = 0;
    for (int i = 0; i < solver.n; ++i)
      step += std::fabs(solver.dU[i] / solver.dUmax[i]);
    if (step <= solver.maximumResidue)
      solver.status = 0;
  }
  if (solver.good())
    takeTheLastNewtonStep(solver);
  if (solver.good())
    return true;
  phase.errorflag = 1;
  return false;
}

}  // namespace

void FluidPhase::calculateGasSaturationFromEntropy(double s)
{
  S0 = s;
  double start[3] = {T, Vl0, Vv0};
  solveSaturatedState(*this, equationMember(&FluidPhase::equationForGasSaturationFromS), start,
                      3);
}

void FluidPhase::calculateLiquidSaturationFromEntropy(double s)
{
  S0 = s;
  double start[3] = {T, Vl0, Vv0};
  if (!solveSaturatedState(*this, equationMember(&FluidPhase::equationForLiquidSaturationFromS),
                           start, 3))
    return;
  // the last evaluation was the vapour's: back to the saturated liquid
  volume(Vl);
  calculate_fugacities();
  calculate_state_functions();
}

void FluidPhase::calculateLiquidTh(double v)
{
  Vl = v;
  Vv = Vv0;
  double start[2] = {T, Vv0};
  solveSaturatedState(*this, equationMember(&FluidPhase::equationForLiquidTh), start, 2);
}

void FluidPhase::calculateGasTh(double v)
{
  Vl = Vl0;
  Vv = v;
  double start[2] = {T, Vl0};
  solveSaturatedState(*this, equationMember(&FluidPhase::equationForGasTh), start, 2);
}

// ---- Tie-lines ---------------------------------------------------------------------------------

void FluidPhase::calculateConodeFromP(double p, double T0, std::FILE* file)
{
  pressure(p);
  refusal.clear();
  calculate_saturation_temperature(p * 1e5, T0);
  if (errorflag) {
    refuseConode(*this, formatC("P = %.10g bar", printable(p)));
    return;
  }
  reportConode(*this, file, false);
}

void FluidPhase::calculateConodeFromT(double t, std::FILE* file)
{
  temperature(t);
  calculate_saturation_pressure();
  if (errorflag) {
    refuseConode(*this, formatC("T = %.10g K", printable(t)));
    return;
  }
  reportConode(*this, file, true);
}

void FluidPhase::calculateTheConodeFromP(double p, double T0, char format, const char* suffix)
{
  std::string name;
  std::FILE* file = openConodeFile("conop", suffix, format, 12, name);
  if (!file) {
    errorflag = 1;
    return;
  }
  calculateConodeFromP(p, T0, file);
  closeConodeFile(file, format, name);
}

void FluidPhase::calculateTheConodeFromT(double t, char format, const char* suffix)
{
  std::string name;
  std::FILE* file = openConodeFile("cono", suffix, format, 13, name);
  if (!file) {
    errorflag = 1;
    return;
  }
  calculateConodeFromT(t, file);
  closeConodeFile(file, format, name);
}

}  // namespace kaldux
