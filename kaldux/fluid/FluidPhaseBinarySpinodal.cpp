// FluidPhase: the limit of stability of a binary fluid (components 0 and 1, x the mole
// fraction of component 1), from the derivative record of the mixture sum:
//   mechanical spinodal  A_VV = -(dP/dV)_T,x = 0,
//   diffusion spinodal   D2 = A_VV A_xx - A_xV^2 = 0 (criticalF1 of CriticalBlock.h, with its
//                        derivatives dF1dV, dF1dx, dF1dT).
// Equilibrium points: the liquid or vapour state (V, x) at T whose two fugacities equal given
// values (those of a spinodal state), with
//   (df_i/dx)_T,V = (df_i/dx1 - df_i/dx0)_T,P - (vbar1 - vbar0) (df_i/dV)_T,x.
// And the spinodal curves: at fixed T marching in composition (mechanical) or in composition
// or volume (diffusion, with the paired equilibrium states), and at fixed composition marching
// down in temperature (diffusion, spinodal record).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "kaldux/fluid/CaloricValues.h"
#include "kaldux/fluid/CriticalBlock.h"
#include "kaldux/fluid/CurveLimits.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/fluid/TVJudge.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

// One row of the 12-value spinodal record: T (K), P (bar), V (cm3/mol), H, A, G, U (kJ/mol),
// S (J/(mol K)), sound speed (m/s), Um, Hm (kJ/kg), rho (kg/m3).
void writeSpinodalRow(FluidPhase& p, std::FILE* file)
{
  const double soundSpeed = caloricValues(p).soundSpeed;
  CNumericLocale c;
  std::fprintf(file, "%13.6f %13.5lf %13g %13g %13g %13g %13g %13g %13g %13g %13g %13g\n",
               printable(p.T), printable(1e-5 * p.P), printable(1e6 * p.V),
               printable(0.001 * p.H), printable(0.001 * p.A), printable(0.001 * p.G),
               printable(0.001 * p.U), printable(p.S), printable(soundSpeed),
               printable(0.001 * p.U / p.M), printable(0.001 * p.H / p.M), printable(p.M / p.V));
}

// A diffusion-spinodal state and its paired equilibrium state, or "nan" for a failed pairing.
void writeSpinodalPairRow(std::FILE* file, double T, double Ps, double xs, double Vs, double s,
                          const FluidPhase* paired)
{
  CNumericLocale c;
  std::fprintf(file, "%12f %12f %12f %12f %12g %12g ", printable(T), printable(1e-5 * Ps),
               printable(1 - xs), printable(xs), printable(Vs), printable(s));
  if (paired)
    std::fprintf(file, "%12f %12g %12g %12g \n", printable(1e-5 * paired->P),
                 printable(paired->V), printable(paired->x[0]), printable(paired->x[1]));
  else
    std::fprintf(file, "%12s %12s %12s %12s \n", "nan", "nan", "nan", "nan");
}

// A start volume on the liquid (branch 0) or vapour side of the diffusion spinodal at T, from a
// volume V on the other side: V is moved inwards (outwards) in steps of 2 % across the unstable
// region until the state is stable again, D2 > 0.
double startOnTheSide(FluidPhase& p, double T, double V, char branch)
{
  const double factor = branch == 0 ? 1 / 1.02 : 1.02;
  const double covolume = p.getVolumeMinimum();
  p.temperature(T);
  double v = V;
  for (int k = 0; k < 500; ++k) {
    const double next = v * factor;
    if (next <= covolume)
      break;
    v = next;
    p.volume(v);
    p.calculate_critical_parameters();
    if (criticalF1(p) > 0)
      break;
  }
  return v;
}

// Whether the diffusion spinodal through (T, V) at the phase's composition turns back within a
// thousandth of the step dT: from D2 ~ D2_T dT + D2_V dV + D2_VV dV^2 / 2, which has no root in
// dV beyond dT* = D2_V^2 / (2 D2_VV D2_T) in the direction of dT. Leaves the phase at (T, V).
bool turnsBackAt(FluidPhase& p, double T, double V, double dT)
{
  const double dV = 1e-6 * V;
  p.temperature(T);
  p.volume(V + dV);
  p.calculate_critical_parameters();
  const double slopeAbove = dF1dV(p);
  p.volume(V);
  p.calculate_critical_parameters();
  if (p.errorflag != 0)
    return false;
  const double F1V = dF1dV(p), F1T = dF1dT(p), F1VV = (slopeAbove - F1V) / dV;
  const double turn = F1V * F1V / (2 * F1VV * F1T);
  return std::isfinite(turn) && turn * dT > 0 && std::fabs(turn) < 1e-3 * std::fabs(dT);
}

// A point of the diffusion spinodal D2 = 0 near (T, V) at the phase's composition, in the
// coordinates a = T / tScale and b = ln(V) / 0.01 (a unit is a step of tScale in T or 1 % in
// V): Newton steps along the gradient of D2 from (T, V); false when they do not converge. The
// tangent (ta, tb) there, of unit length in those coordinates, points along the curve with a
// positive product with the previous one (pa, pb). Leaves the phase at the point with its
// critical block; its status flag as it was (the block's own refusals outside the model's
// range are no failure here).
bool spinodalPointNear(FluidPhase& p, double tScale, double& T, double& V, double pa, double pb,
                       double& ta, double& tb)
{
  const short flag = p.errorflag;
  const struct Restore {
    FluidPhase& p;
    short flag;
    ~Restore() { p.errorflag = flag; }
  } restore{p, flag};
  double a = T / tScale, b = std::log(V) / 0.01;
  for (int k = 0; k < 60; ++k) {
    T = a * tScale;
    V = std::exp(0.01 * b);
    if (!(T > 0) || !(V > p.getVolumeMinimum()))
      return false;
    p.temperature(T);
    p.volume(V);
    p.calculate_critical_parameters();
    const double f = criticalF1(p), fa = dF1dT(p) * tScale, fb = dF1dV(p) * 0.01 * V;
    const double norm = fa * fa + fb * fb;
    if (!std::isfinite(f) || !std::isfinite(norm) || norm == 0)
      return false;
    const double da = -f * fa / norm, db = -f * fb / norm;
    if (std::fabs(da) > 1 || std::fabs(db) > 1)
      return false;  // no point of the curve within a step
    a += da;
    b += db;
    if (std::fabs(da) + std::fabs(db) <= 1e-10) {
      T = a * tScale;
      V = std::exp(0.01 * b);
      p.temperature(T);
      p.volume(V);
      p.calculate_critical_parameters();
      const double ga = dF1dT(p) * tScale, gb = dF1dV(p) * 0.01 * V;
      const double length = std::hypot(ga, gb);
      if (!(length > 0) || !std::isfinite(length))
        return false;
      ta = gb / length;
      tb = -ga / length;
      if (ta * pa + tb * pb < 0) {
        ta = -ta;
        tb = -tb;
      }
      return true;
    }
  }
  return false;
}

}  // namespace

// ---- One-unknown residuals ---------------------------------------------------------------------

void FluidPhase::equationForCalculatingMechanicalSpinodal(double v, double& f, double& dfdV)
{
  if (v < 0) {
    evaluationError = 1;
    return;
  }
  volume(v);
  calculate_critical_parameters();
  f = A_VV;
  dfdV = A_VVV;
}

void FluidPhase::equationForCalculatingSpinodalFromV(double v, double& f, double& dfdV)
{
  if (v < 0) {
    evaluationError = 1;
    return;
  }
  evaluationError = 0;
  volume(v);
  calculate_critical_parameters();
  f = criticalF1(*this);
  dfdV = dF1dV(*this);
}

void FluidPhase::equationForCalculatingLiquidSpinodalFromV(double v, double& f, double& dfdV)
{
  if (v < 0) {
    evaluationError = 1;
    return;
  }
  evaluationError = 0;
  volume(v);
  calculate_critical_parameters();
  f = criticalF1(*this);
  dfdV = dF1dV(*this);
  // not a point of the liquid side
  if (dF1dx(*this) > 0)
    evaluationError = 1;
}

void FluidPhase::equationForCalculatingSpinodalFromX(double xx, double& f, double& dfdx)
{
  if (xx < 0 || xx > 1) {
    evaluationError = 1;
    return;
  }
  evaluationError = 0;
  setBinaryComposition(*this, xx);
  calculate_critical_parameters();
  f = criticalF1(*this);
  dfdx = dF1dx(*this);
}

// ---- One-unknown point solves ------------------------------------------------------------------

namespace {

// A Newton-Raphson solve of one of the residuals above: the status flag and, on failure, the
// Equation error flag; the pressure of the point on success.
void solveSpinodalPoint(FluidPhase& p, NewtonRaphson::Member member, double start, short printing,
                        double tolerance)
{
  NewtonRaphson solver;
  solver._setEquationToSolve(&p, member);
  solver.set_initial_value(start);
  solver.set_printing_flag(printing);
  solver.set_oscillationflag(1);
  if (tolerance > 0)
    solver.set_epsilon(tolerance);
  p.errorflag = 0;
  solver.solve();
  if (!solver.good()) {
    p.errorflag = 1;
    p.evaluationError = 1;
  } else {
    p.calculate_pressure();
  }
}

void printSpinodalLine(const FluidPhase& p)
{
  CNumericLocale c;
  std::printf("%d %10f %10f %10f\n", p.errorflag, printable(p.T), printable(1e6 * p.V),
              printable(1e-5 * p.P));
  std::fflush(stdout);
}

}  // namespace

void FluidPhase::calculateMechanicalSpinodalPoint(double t, double V0)
{
  if (!isBinary(*this, "calculateMechanicalSpinodalPoint")) {
    errorflag = 1;
    evaluationError = 1;
    return;
  }
  temperature(t);
  volume(V0);
  solveSpinodalPoint(*this,
                     equationMember(&FluidPhase::equationForCalculatingMechanicalSpinodal), V0, 0,
                     1e-16);
}

void FluidPhase::calculateLiquidSpinodalPointInMixtureIterateV(double t, double V0, double xx)
{
  if (!isBinary(*this, "calculateLiquidSpinodalPointInMixtureIterateV")) {
    errorflag = 1;
    evaluationError = 1;
    return;
  }
  setBinaryComposition(*this, xx);
  temperature(t);
  volume(V0);
  solveSpinodalPoint(*this,
                     equationMember(&FluidPhase::equationForCalculatingLiquidSpinodalFromV), V0,
                     0, 0);
  printSpinodalLine(*this);
}

void FluidPhase::calculateSpinodalPointInMixtureIterateV(double t, double V0, double xx)
{
  if (!isBinary(*this, "calculateSpinodalPointInMixtureIterateV")) {
    errorflag = 1;
    evaluationError = 1;
    return;
  }
  setBinaryComposition(*this, xx);
  if (V0 < 0) {
    // no solve: a failure for the caller too
    evaluationError = 1;
    errorflag = 1;
    return;
  }
  temperature(t);
  volume(V0);
  solveSpinodalPoint(*this, equationMember(&FluidPhase::equationForCalculatingSpinodalFromV), V0,
                     0, 0);
  printSpinodalLine(*this);
}

void FluidPhase::calculateSpinodalPointInMixtureIterateX(double t, double v, double x0)
{
  if (!isBinary(*this, "calculateSpinodalPointInMixtureIterateX")) {
    errorflag = 1;
    evaluationError = 1;
    return;
  }
  temperature(t);
  volume(v);
  solveSpinodalPoint(*this, equationMember(&FluidPhase::equationForCalculatingSpinodalFromX), x0,
                     1, 0);
  CNumericLocale c;
  std::printf("%d %f %f\n", errorflag, printable(V), printable(x[1]));
  std::fflush(stdout);
}

// ---- Equilibrium points ------------------------------------------------------------------------

namespace {

// Residuals (f0 - f0*, f1 - f1*) of a state of the given kind at (V, x) and the phase's T.
void equilibriumResidual(FluidPhase& p, int kind, double* U, double* G, double** J, int& err)
{
  const double v = U[0], xx = U[1];
  if (v < 0 || xx < 0 || xx > 1 || p.n != 2) {
    err = 1;
    return;
  }
  p.set_the_phase_as(kind);
  setBinaryComposition(p, xx);
  // inside the excluded volume the phase gives no fugacities
  if (v <= p.getVolumeMinimum()) {
    err = 1;
    return;
  }
  p.volume(v);
  p.calculate_pressure();
  p.calculate_fugacities();
  G[0] = p.fugacity[0] - p.fugacityTarget0;
  G[1] = p.fugacity[1] - p.fugacityTarget1;
  if (J)
    for (int i = 0; i < 2; ++i) {
      J[i][0] = p.dfugacitydV[i];
      J[i][1] = (p.dfugacitydx[i][1] - p.dfugacitydx[i][0]) -
                (p.dVdx[1] - p.dVdx[0]) * p.dfugacitydV[i];
    }
}

}  // namespace

void FluidPhase::equationForLiquidEquilibriumPoint(double* U, double* G, double** J, int& err, int,
                                                   void*)
{
  Vl = U[0];
  equilibriumResidual(*this, kLiquid, U, G, J, err);
}

void FluidPhase::equationForGasEquilibriumPoint(double* U, double* G, double** J, int& err, int,
                                                void*)
{
  Vv = U[0];
  equilibriumResidual(*this, kVapour, U, G, J, err);
}

namespace {

// The equilibrium point of one side (solved volume V0 and mole fraction x1) with the fugacity
// targets f0, f1, from the start (Vs, xs); the other side's start values are kept in
// otherV0, otherX1 for the caller. errorflag 1 when the solve fails.
void solveEquilibriumPoint(FluidPhase& p, const char* what, SystemMember residual, double t,
                           double Vo, double xo, double f0, double f1, double xs, double Vs,
                           double& V0, double& x1, double& otherV0, double& otherX1)
{
  if (!isBinary(p, what)) {
    p.errorflag = 1;
    return;
  }
  p.systemSolver->_setSysEquationToSolve(&p, residual, 2);
  p.temperature(t);
  otherV0 = Vo;
  otherX1 = xo;
  x1 = xs;
  V0 = Vs;
  p.fugacityTarget0 = f0;
  p.fugacityTarget1 = f1;
  double start[2] = {V0, x1};
  p.systemSolver->set_initial_values(start);
  p.systemSolver->set_printing_flag(0);
  p.systemSolver->solve();
  if (p.systemSolver->good()) {
    V0 = p.V;
    x1 = p.x[1];
  } else {
    p.errorflag = 1;
  }
}

}  // namespace

void FluidPhase::calculate_liquid_equilibrium_point(double t, double Vo, double xo, double f0,
                                                    double f1, double xs, double Vs)
{
  solveEquilibriumPoint(*this, "calculate_liquid_equilibrium_point",
                        equationMember(&FluidPhase::equationForLiquidEquilibriumPoint), t, Vo, xo,
                        f0, f1, xs, Vs, Vl0, xl[1], Vv0, xv[1]);
}

void FluidPhase::calculate_gas_equilibrium_point(double t, double Vo, double xo, double f0,
                                                 double f1, double xs, double Vs)
{
  solveEquilibriumPoint(*this, "calculate_gas_equilibrium_point",
                        equationMember(&FluidPhase::equationForGasEquilibriumPoint), t, Vo, xo,
                        f0, f1, xs, Vs, Vv0, xv[1], Vl0, xl[1]);
}

void FluidPhase::checkCpAt(double t, double p)
{
  double Hm[2];
  const double dt = 1e-6;
  for (int k = 0; k < 2; ++k) {
    temperature(k == 0 ? t - dt : t + dt);
    pressure(p);
    calculate_molar_volume();
    calculate_state_functions();
    Hm[k] = H / M;
  }
  CNumericLocale c;
  std::printf("Cp (num.) %12f\n", printable((Hm[1] - Hm[0]) / (2 * dt)));
  temperature(t);
  pressure(p);
  calculate_molar_volume();
  calculate_state_functions();
  std::printf("Cp (ana.) %12f\n", printable(Cp / M));
  std::fflush(stdout);
}

// ---- Spinodal curves ---------------------------------------------------------------------------

void FluidPhase::calculateIsothermalMechanicalSpinodal(double t, double V0, const char* suffix)
{
  if (!isBinary(*this, "calculateIsothermalMechanicalSpinodal")) {
    errorflag = 1;
    return;
  }
  const char* sfx = suffix ? suffix : "";
  std::string name;
  std::FILE* file = openFileWithSuffix("spinom", sfx, "wt", name);
  if (!file) {
    errorflag = 1;
    return;
  }
  std::fprintf(file,
               "IGOR\nWAVES %6s%s %12s%s %12s%s %12s%s %12s%s %12s%s %12s%s %12s%s %12s%s %12s%s "
               "%12s%s\nBEGIN\n",
               "T", sfx, "x0", sfx, "x1", sfx, "V", sfx, "P", sfx, "Hm", sfx, "Am", sfx, "Gm",
               sfx, "Um", sfx, "Sm", sfx, "c", sfx);

  // the march in x from pure component 0 ends at pure component 1
  const double dx = 0.001;
  double s = 0, h = 1;
  double xp = 0, xt = 0;
  double Vp = V0, Vt = V0;
  temperature(t);
  volume(V0);
  errorflag = 0;
  while (errorflag == 0) {
    setBinaryComposition(*this, xt);
    calculateMechanicalSpinodalPoint(t, Vt);
    if (errorflag) {
      h /= 2;
      xt = std::min(1.0, xp + h * dx);
      Vt = Vp + s * (xt - xp);
      if (h < 1e-4)
        break;  // the status flag stays set
      errorflag = 0;
      continue;
    }
    calculate_state_functions();
    CNumericLocale c;
    std::fprintf(file, "%12lg %12lg %12lg %12lg %12lg %12lg %12lg %12lg %12lg %12lg %12lg\n",
                 printable(t), printable(1 - xt), printable(xt), printable(V),
                 printable(1e-5 * P), printable(H), printable(A), printable(G), printable(U),
                 printable(S), printable(caloricValues(*this).soundSpeed));
    s = -A_xVV / A_VVV;  // dV/dx along the spinodal
    xp = xt;
    Vp = V;
    h = 1;
    if (xp >= 1)
      break;
    xt = std::min(1.0, xp + dx);
    Vt = Vp + s * (xt - xp);
  }
  if (errorflag) {
    discardWrittenFile(file);  // short of pure component 1: an earlier curve of the name stays
    return;
  }
  std::fputs("END\n", file);
  if (!closeWrittenFile(file, name))
    errorflag = 1;
}

void FluidPhase::calculateIsothermalSpinodalCurveInMixture(const char* suffix, double t, double V0,
                                                           double x0, char mode,
                                                           char fromCritical)
{
  if (!isBinary(*this, "calculateIsothermalSpinodalCurveInMixture")) {
    errorflag = 1;
    return;
  }
  const char* sfx = suffix ? suffix : "";
  std::string name;
  std::FILE* file = openFileWithSuffix("spinox", sfx, "w", name);
  if (!file) {
    errorflag = 1;
    return;
  }
  std::fprintf(file,
               "IGOR\nWAVES %6s%s %10s%s %10s%s %10s%s %10s%s %10s%s %10s%s %10s%s %10s%s "
               "%10s%s\nBEGIN\n",
               "T", sfx, "Ps", sfx, "xs0", sfx, "xs1", sfx, "vs", sfx, "dxdv", sfx, "P", sfx, "V",
               sfx, "x0", sfx, "x1", sfx);

  const bool inX = mode != 0;  // mode 1: points solved in x at volumes 1e-7 m3/mol apart
  // the next trial of a step of factor h from (xp, Vp); compositions stay inside [0, 1]
  auto trial = [inX](double xp, double Vp, double s, double h, double& xt, double& Vt) {
    if (inX) {
      Vt = Vp + 1e-7 * h;
      xt = xp + 1e-7 * h * s;
      if (xt < 0)
        xt = 1e-9;
      if (xt > 1)
        xt = 1;
    } else {
      xt = xp - 0.001 * h;
      if (xt < 0)
        xt = 0;
      Vt = Vp - 0.001 * h / s;
    }
  };

  double s = 0.01, h = 1;
  double xp = x0, xt = x0;
  double Vp = V0, Vt = V0;
  temperature(t);
  volume(V0);
  setBinaryComposition(*this, xt);
  errorflag = 0;
  if (fromCritical) {
    search_a_critical_point(kCriticalPointXV);
    if (errorflag == 0) {
      s = -dF1dV(*this) / dF1dx(*this);
      writeSpinodalPairRow(file, T, P, x[1], V, s, this);
      xp = xt = x[1];
      Vp = Vt = V;
      trial(xp, Vp, s, 1, xt, Vt);
    }
  }
  // the paired phase starts beside the spinodal
  if (inX) {
    xl[1] = xp - 0.01;
    Vl0 = V - 1e-6;
  } else {
    xv[1] = xp + 0.05;
    Vv0 = V + 5e-6;
  }

  while (errorflag == 0) {
    if (inX)
      calculateSpinodalPointInMixtureIterateX(t, Vt, xt);
    else
      calculateSpinodalPointInMixtureIterateV(t, Vt, xt);
    if (errorflag) {
      errorflag = 0;
      h /= 2;
      trial(xp, Vp, s, h, xt, Vt);
      if (h < 1e-4)
        break;
      continue;
    }
    s = -dF1dV(*this) / dF1dx(*this);
    xp = x[1];
    Vp = V;
    const double Ps = P;
    h = 1;
    calculate_fugacities();
    const double f0 = fugacity[0], f1 = fugacity[1];
    if (inX)
      calculate_liquid_equilibrium_point(t, Vp, xp, f0, f1, xl[1], Vl0);
    else
      calculate_gas_equilibrium_point(t, Vp, xp, f0, f1, xv[1], Vv0);
    if (errorflag == 0) {
      writeSpinodalPairRow(file, t, Ps, xp, Vp, s, this);
    } else {
      writeSpinodalPairRow(file, t, Ps, xp, Vp, s, nullptr);
      errorflag = 0;
    }
    // the march ends at the pure component it heads for
    if ((inX && xp >= 1) || (!inX && xp <= 0))
      break;
    trial(xp, Vp, s, 1, xt, Vt);
  }
  if (errorflag) {
    discardWrittenFile(file);  // no critical start: an earlier curve of the name stays
    return;
  }
  std::fputs("END\n", file);
  if (!closeWrittenFile(file, name))
    errorflag = 1;
}

void FluidPhase::calculateSpinodalCurveInMixture(double T0, double V0, char branch, double tMin,
                                                 double dT, char format, const char* suffix,
                                                 char fromCritical)
{
  if (!isBinary(*this, "calculateSpinodalCurveInMixture")) {
    errorflag = 1;
    return;
  }
  const char* sfx = suffix ? suffix : "";
  std::string name;
  std::FILE* file = openFileWithSuffix("spinot", sfx, "wt", name);
  if (!file) {
    errorflag = 1;
    return;
  }
  std::fputs(format == 1 ? "IGOR\nWAVES " : "# ", file);
  if (sfx[0] != '\0')
    std::fprintf(file,
                 "%6s%s %12s%s %12s%s %12s%s %12s%s %12s%s %12s%s %12s%s %12s%s %12s%s %12s%s "
                 "%12s%s\n",
                 "T", sfx, "P", sfx, "V", sfx, "H", sfx, "A", sfx, "G", sfx, "U", sfx, "S", sfx,
                 "c", sfx, "Um", sfx, "Hm", sfx, "rho", sfx);
  else
    std::fprintf(file, " %11s %13s %13s %13s %13s %13s %13s %13s %13s %13s %13s %13s\n", "T(1)",
                 "P(2)", "V(3)", "H(4)", "A(5)", "G(6)", "U(7)", "S(8)", "c(9)", "Um(10)",
                 "Hm(11)", "rho(12)");
  if (format == 1)
    std::fputs("BEGIN\n", file);

  const char* side = branch == 0 ? "liquid" : "vapour";
  // rows the model refuses as states of its substance, or that TV takes for no phase, are
  // traced through, not written; the first is named. The phase is left at the row's state.
  long written = 0, refused = 0;
  bool anyRow = false;  // a point of the branch before the one solved
  const auto writeUnlessRefused = [&]() {
    const double t = T, v = V;
    const std::string why = refusalAtTV(*this, t, v);
    temperature(t);
    volume(v);
    calculate_fugacities();
    calculate_critical_parameters();
    calculate_state_functions();
    if (!why.empty()) {
      // a refused row is no failure of the march, which goes on past it
      errorflag = 0;
      if (refused++ == 0) {
        CNumericLocale c;
        std::fprintf(stderr, "Spinodal curve: the %s branch writes no state the model refuses "
                             "or that is no phase (at T = %.2f K, V = %g cm3/mol: %s)\n",
                     side, printable(t), printable(1e6 * v), why.c_str());
      }
      return;
    }
    writeSpinodalRow(*this, file);
    ++written;
  };
  double h = 1, s = 0;
  temperature(T0);
  volume(V0);
  errorflag = 0;
  double Tp = T, Vp = V, Tt = T, Vt = V;
  if (fromCritical) {
    search_a_critical_point(kCriticalPointTV);
    if (errorflag == 0)
      calculate_state_functions();
    if (errorflag != 0) {
      CNumericLocale c;
      std::fprintf(stderr, "Spinodal curve: no critical point of x1 = %g found from T = %g K, "
                           "V = %g cm3/mol; the %s branch has no start\n",
                   printable(x[1]), printable(T0), printable(1e6 * V0), side);
    } else {
      Tp = T;
      Vp = V;
      s = -dF1dT(*this) / dF1dV(*this);  // dV/dT along the spinodal at fixed composition
      writeUnlessRefused();
      anyRow = true;
      Tt = Tp + dT;
      Vt = Vp + s * dT;
    }
  }
  // without a temperature step the march would stay at its first point
  if (errorflag == 0 && (dT == 0 || !std::isfinite(dT))) {
    std::fprintf(stderr, "Spinodal curve: no temperature step\n");
    errorflag = 1;
  }

  // From the critical point the liquid branch runs to smaller volumes, the vapour branch to
  // larger ones. At fixed composition the critical point is not the curve's extreme in T: a
  // branch may first run against the march's step (the vapour side past the critical
  // temperature, as the dew curve does) and turn at its extreme. There the march steps in V
  // along the curve, solving D2 = 0 for T, until the curve runs the step's way and a step in T
  // moves V by no more than 1 %.
  bool climbed = false, ended = false;
  const double towards = branch == 0 ? -1 : 1;
  if (errorflag == 0 && fromCritical && std::isfinite(s) && s != 0 &&
      std::fabs(s * dT) <= 0.01 * Vp && s * dT * towards < 0) {
    const char* against = dT < 0 ? "up" : "down";
    const double scale = std::fabs(dT);
    // the tangent in the coordinates of spinodalPointNear, first along the branch's V
    double ta = 0, tb = towards, h = 1;
    long steps = 0;
    bool outside = false;  // the last point lies outside the model's published range
    {
      double t = Tp, v = Vp;
      if (!spinodalPointNear(*this, scale, t, v, 0, towards, ta, tb))
        ta = 0, tb = towards;
    }
    while (errorflag == 0) {
      double t = (Tp / scale + h * ta) * scale, v = Vp * std::exp(0.01 * h * tb);
      double na = 0, nb = 0;
      const bool onCurve = spinodalPointNear(*this, scale, t, v, ta, tb, na, nb);
      // a corrector that moved far from the predicted point, or a tangent that turned more
      // than 60 degrees, has left the branch for another root
      const double moved = std::hypot(t / scale - (Tp / scale + h * ta),
                                      std::log(v / Vp) / 0.01 - h * tb);
      // far outside the range (half as hot again) the model's curve is no guide to come back
      const bool lost = outside && rangeTmax > 0 && Tp > 1.5 * rangeTmax;
      if (lost || !onCurve || moved > 0.5 * h || na * ta + nb * tb < 0.5) {
        h = lost ? 0 : h / 2;
        if (h > 1e-4)
          continue;
        CNumericLocale c;
        if (outside) {
          // what lies beyond is the model's extrapolation, not a state of its substance
          std::fprintf(stderr, "Spinodal curve: the %s branch runs %s in T from the critical "
                               "point out of the model's %s and is lost there "
                               "(at T = %.2f K, V = %g cm3/mol): it ends at its last row "
                               "inside the range\n",
                       side, against, rangeKind(), printable(Tp), printable(1e6 * Vp));
          ended = true;
        } else {
          std::fprintf(stderr, "Spinodal curve: the %s branch stops at T = %.2f K, V = %g "
                               "cm3/mol, no point of it found beyond (it runs %s in T from the "
                               "critical point)\n",
                       side, printable(Tp), printable(1e6 * Vp), against);
          errorflag = 1;
        }
        break;
      }
      Tp = t;
      Vp = v;
      ta = na;
      tb = nb;
      temperature(Tp);
      volume(Vp);
      writeUnlessRefused();
      outside = outsidePublishedRangeAt(Tp, P);
      s = -dF1dT(*this) / dF1dV(*this);
      h = std::min(1.0, 2 * h);
      climbed = true;
      if (++steps >= kMaximumCurvePoints) {
        CNumericLocale c;
        std::fprintf(stderr, "Spinodal curve: the most points a curve has at T = %g K\n",
                     printable(Tp));
        errorflag = 1;
      } else if (ta * dT > 0 && std::fabs(tb) <= std::fabs(ta) && s * dT * towards > 0) {
        // the curve runs the step's way, a step in T moving V by at most 1 %, on the
        // branch's side
        break;
      }
    }
    if (errorflag == 0) {
      Tt = Tp + dT;
      Vt = Vp + s * dT;
    }
  }

  // Branch 0 is the side of the smaller volumes (dD2/dV <= 0), branch 1 that of the larger
  // ones. Until the first point of the branch is found, a solve that lands on the other side
  // (from a critical point on that side) is started once more from the branch's side.
  bool found = climbed, jumped = false;
  long rows = 0;
  // the model has no state below the range its authors state: the last step goes to that edge
  // (the step and its halvings shortened to reach it) and the branch ends there
  const double edge = rangeTmin > 0 && rangeTmin >= tMin ? rangeTmin : -1;
  bool toTheEdge = false;
  while (errorflag == 0 && !ended) {
    if (edge > 0 && Tt < edge && Tp > edge) {
      toTheEdge = true;
      Vt = Vp + s * (edge - Tp);
      Tt = edge;
    }
    if (edge > 0 && Tt < edge) {
      CNumericLocale c;
      std::fprintf(stderr, "Spinodal curve: the %s branch ends at T = %.2f K, the lowest "
                           "temperature of the model's %s (%g K)\n",
                   side, printable(Tp), rangeKind(), printable(rangeTmin));
      break;
    }
    if (tMin > Tt)
      break;
    calculateSpinodalPointInMixtureIterateV(Tt, Vt, x[1]);
    // a point solved whose pressure the model's range refuses is traced through as well
    if (errorflag != 0 && evaluationError == 0)
      errorflag = 0;
    bool otherSide = false;
    if (errorflag == 0) {
      calculate_fugacities();
      calculate_critical_parameters();
      calculate_state_functions();
      // a point outside the model's range is traced through (its row is refused when written)
      errorflag = 0;
      otherSide = (branch == 0 && dF1dV(*this) > 0) || (branch != 0 && dF1dV(*this) < 0);
      if (otherSide) {
        errorflag = 1;
      } else if (anyRow && (found ? std::fabs(V - Vp) > 0.1 * Vp &&
                                        std::fabs(V - Vp) > 10 * std::fabs(s * (Tt - Tp))
                                  : std::fabs(V - Vp) > Vp)) {
        // a step in V far beyond what the step in T explains lands on another root of the
        // stability condition: no part of the curve, which ends at the point before (next to
        // the critical point, where the slope is no guide, a step that doubles V)
        CNumericLocale c;
        std::fprintf(stderr, "Spinodal curve: the %s branch ends at T = %.2f K, V = %g cm3/mol: "
                             "the next point found, at T = %.2f K, V = %g cm3/mol, lies on "
                             "another root, no part of the curve\n",
                     side, printable(Tp), printable(1e6 * Vp), printable(Tt), printable(1e6 * V));
        break;
      } else {
        Vt = V;
        s = -dF1dT(*this) / dF1dV(*this);
      }
    }
    if (otherSide && !found && !jumped) {
      Vt = startOnTheSide(*this, Tt, V, branch);
      jumped = true;
      errorflag = 0;
      continue;
    }
    jumped = false;
    if (errorflag) {
      h /= 2;
      if (h > 1e-4) {
        errorflag = 0;
      } else if (found && turnsBackAt(*this, Tp, Vp, dT)) {
        CNumericLocale c;
        std::fprintf(stderr, "Spinodal curve: the %s branch ends at T = %.2f K, V = %g cm3/mol, "
                             "where it turns back: it has no point beyond\n",
                     side, printable(Tp), printable(1e6 * Vp));
        errorflag = 0;
        break;
      } else if (found && toTheEdge) {
        // no point between the last row and the edge: the branch ends at its last row
        CNumericLocale c;
        std::fprintf(stderr, "Spinodal curve: the %s branch ends at T = %.2f K, no point of it "
                             "found down to %g K, the lowest temperature of the model's "
                             "%s\n",
                     side, printable(Tp), printable(rangeTmin), rangeKind());
        errorflag = 0;
        break;
      } else {
        CNumericLocale c;
        std::fprintf(stderr, "Spinodal curve: the %s branch stops at T = %.2f K, no point found "
                             "beyond it (the lowest temperature is %g K)\n",
                     side, printable(Tp), printable(tMin));
      }
      // towards the edge the halvings shorten the step to it
      const double step = toTheEdge ? edge - Tp : dT;
      Tt = Tp + h * step;
      Vt = Vp + h * s * step;
      continue;
    }
    found = anyRow = true;
    writeUnlessRefused();
    Vp = Vt;
    Tp = Tt;
    Tt += dT;
    Vt = Vp + s * dT;
    h = 1;
    toTheEdge = false;
    // a step too small to move T would repeat this point for ever
    if (Tt == Tp || ++rows >= kMaximumCurvePoints) {
      CNumericLocale c;
      std::fprintf(stderr, "Spinodal curve: %s at T = %g K\n",
                   Tt == Tp ? "the step no longer moves T" : "the most points a curve has",
                   printable(Tp));
      errorflag = 1;
    }
  }

  if (errorflag == 0 && written == 0) {
    CNumericLocale c;
    if (refused > 0)
      std::fprintf(stderr, "Spinodal curve: the %s branch has no state the model gives\n",
                   side);
    else
      std::fprintf(stderr, "Spinodal curve: the %s branch has no point from T = %g K\n", side,
                   printable(T0));
    errorflag = 1;
  }
  // the curve ends at tMin or at the model's lowest temperature; a branch without a start or
  // that stops short of them has failed and leaves the earlier file of its name as it was
  if (errorflag != 0) {
    discardWrittenFile(file);
    std::fprintf(stderr, "Spinodal curve: %s is not written\n", name.c_str());
    return;
  }
  if (format == 1)
    std::fputs("END\n", file);
  errorflag = closeWrittenFile(file, name) ? 0 : 1;
}

}  // namespace kaldux
