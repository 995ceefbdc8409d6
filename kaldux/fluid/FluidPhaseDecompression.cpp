// FluidPhase: adiabatic decompression. Reversible: the state keeps its molar entropy
// (isentropic points at given T or P, and the isentrope). Irreversible, against a constant
// external pressure Pex: the end state (T, V) at Pex satisfies the energy balance
//   U(T, V) - U0 + cm (T - T0) + Pex (V - V0) = 0,
// cm being a heat capacity added to the fluid (a rock or melt fraction heated with it).
//
// Path record, 13 values a row: T (K), V (cm3/mol), P (bar), A, H, U (J/mol), S (J/(mol K)),
// G (J/mol), Cv, Cp (J/(mol K)), Um, Hm (kJ/kg), rho (kg/m3).
#include <cmath>
#include <cstdio>
#include <string>

#include "kaldux/fluid/CurveEnd.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/fluid/PathCurve.h"
#include "kaldux/numeric/SideBracket.h"
#include "kaldux/numeric/Solver.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

// Irreversible decompression record handed to the residual.
struct DecompressionRecord {
  double Pex;  // Pa
  double V0;   // m3/mol
  double U0;   // J/mol
  double cm;   // J/(mol K)
  double T0;   // K
};

// The root of (S - s, P - p) in (T, V) from (T0, V0), p in bar, as the solver leaves it: true
// where it converged and no state it tried was refused (errorflag), the phase at it.
bool isentropicRootAtP(FluidPhase& f, double p, double s, double T0, double V0)
{
  f.errorflag = 0;
  f.S0 = s;
  f.Ptarget = 1e5 * p;
  f.systemSolver->_setSysEquationToSolve(
      &f, equationMember(&FluidPhase::equationForCalculatingTVFromPS), 2);
  double start[2] = {T0, V0};
  f.systemSolver->set_initial_values(start);
  f.systemSolver->set_printing_flag(0);
  f.systemSolver->solve();
  return f.systemSolver->good() && f.errorflag == 0;
}

}  // namespace

void FluidPhase::set_entropy(double s)
{
  S0 = s;
}

// ---- Residuals ---------------------------------------------------------------------------------

double FluidPhase::equationForIsentropic(double v, void*)
{
  return pathResidualAtV(*this, v, &FluidPhase::S, S0);
}

void FluidPhase::equationForCalculatingTVFromPS(double* U_, double* G_, double** J, int& err, int,
                                                void*)
{
  pathResidualsAtP(*this, U_, G_, J, err, &FluidPhase::S, &FluidPhase::dSdT, &FluidPhase::dSdV,
                   S0);
}

double FluidPhase::equationForIrreversibleDecompression(double t, void* data)
{
  if (t < 0 || !data) {
    evaluationError = 1;
    return 0;
  }
  const DecompressionRecord& r = *static_cast<const DecompressionRecord*>(data);
  temperature(t);
  pressure(1e-5 * r.Pex);
  set_the_phase_as(kLiquid);
  calculate_molar_volume();
  if (errorflag) {
    evaluationError = 1;
    return 0;
  }
  Vl0 = V;
  calculate_state_functions();
  return (U - r.U0) + r.cm * (t - r.T0) + r.Pex * (V - r.V0);
}

// ---- Points ------------------------------------------------------------------------------------

void FluidPhase::calculate_isentropic_point_at_fixed_T(double t, double s, double V0)
{
  Secant solver;
  solver._setEquationToSolve(this, equationMember(&FluidPhase::equationForIsentropic), nullptr);
  errorflag = 0;
  temperature(t);
  S0 = s;
  solver.set_initial_values(V0, 1.0001 * V0);
  solver.set_epsilon(1e-13);
  const double v = solver.solve();
  // a root of the residual's error value (0 where the state is unstable) is none
  if (!solver.good() || !pathPointHolds(*this, v, &FluidPhase::S, s, 8.314462618))
    errorflag = 1;
}

void FluidPhase::calculate_isentropic_point_at_fixed_P(double p, double s, double T0, double V0)
{
  servePathPointAtP(*this, p, &FluidPhase::S, s, T0, V0,
                    [&](double t0, double v0) { return isentropicRootAtP(*this, p, s, t0, v0); });
}

void FluidPhase::calculateFromTS(double t, double s, char print)
{
  calculate_isentropic_point_at_fixed_T(t, s, V);
  // computed whatever the outcome; errorflag tells
  calculate_state_functions();
  calculate_fugacities();
  if (print)
    dump();
}

// The end is the stable state at Pex (the liquid below the boiling point there, the vapour
// above it, the one fluid above the critical pressure) that closes the balance; an end between
// the saturated liquid and vapour is a two-phase mixture, refused with the boiling point.
void FluidPhase::calculate_irreversible_decompression_point_at_fixed_p(double T0, double V0,
                                                                       double Pex, double cm,
                                                                       double Ts)
{
  Secant solver;
  // the densest of the liquid starts at hand: the caller's, the start's volume and just above
  // the covolume (the secant's trials may leave a vapour's volume in Vl0)
  double liquidStart = Vl0 > 0 ? Vl0 : V0;
  if (V0 > 0)
    liquidStart = std::fmin(liquidStart, V0);
  if (const double b = getVolumeMinimum(); b > 0)
    liquidStart = std::fmin(liquidStart, 1.05 * b);
  temperature(T0);
  volume(V0);
  calculate_state_functions();
  DecompressionRecord record{Pex, V, U, cm, T0};
  const double PexBar = 1e-5 * Pex;
  refusal.clear();
  solver._setEquationToSolve(
      this, equationMember(&FluidPhase::equationForIrreversibleDecompression), &record);
  // the second trial below the start, which may lie at the top of the model's range
  solver.set_initial_values(Ts, Ts - 1e-4);
  solver.set_epsilon(1e-13);
  const double t = solver.solve();
  // the balance (J/mol) at the stable state of the trial at Pex, NaN where there is none: a
  // root of the liquid kind above the boiling point is a superheated liquid, no end; the
  // kind of the state in `kind`, why there was none in `why`
  int kind = kPhaseUnset;
  std::string why;
  const auto balance = [&](double trial) {
    evaluationError = 0;
    errorflag = 0;
    kind = kPhaseUnset;
    if (!(trial > 0) || !std::isfinite(trial))
      return std::nan("");
    Vl0 = liquidStart;
    calculateStableStateFromTP(trial, PexBar, 0);
    if (errorflag || !(dPdV < 0)) {
      why = refusal;
      return std::nan("");
    }
    kind = phaseKind;
    return (U - record.U0) + record.cm * (trial - record.T0) + Pex * (V - record.V0);
  };
  // the end holds where the balance closes to its rounding on the stable state at Pex
  const auto isTheEnd = [&](double trial) {
    const double g = balance(trial);
    const double tolerance =
        irreversibleBalanceTolerance(record.U0, Pex * record.V0, cm, std::fmax(trial, T0));
    if (!(std::fabs(g) <= tolerance) || !(std::fabs(P - Pex) <= 1e-7 * Pex))
      return false;
    if (phaseKind == kLiquid)
      Vl0 = V;  // the liquid start of the next trial
    refusal.clear();
    return true;
  };
  if (solver.good() && std::isfinite(t) && isTheEnd(t))
    return;

  // bracketed on the stable states at Pex from Ts (from the first state below it, where Ts
  // has none): down where the state there has more enthalpy than the expansion leaves, else
  // up; a step past the states closes the bracket between it and the last state
  const double floor = std::fmax(rangeTmin, 1.0);
  double start = Ts, beyond = std::nan("");
  double g0 = balance(start);
  for (double step = 1; std::isnan(g0) && step < 8192 && start > floor; step *= 2) {
    beyond = start;
    start = std::fmax(Ts - step, floor);
    g0 = balance(start);
  }
  const auto because = [&] { return why.empty() ? std::string() : " (" + why + ")"; };
  if (std::isnan(g0)) {
    refusal = formatC("no state at %g bar between %g K and %g K to search the end on",
                      printable(PexBar), printable(floor), printable(Ts)) +
              because();
    errorflag = 1;
    return;
  }
  const bool down = g0 > 0;
  const double limit = down                     ? floor
                       : std::isfinite(beyond) ? beyond
                       : rangeTmax > 0         ? rangeTmax
                                               : Ts + 4096;
  const SideBracket b = bracketRootOnSide(balance, start, down, limit);
  std::string failed;
  if (std::isfinite(b.gap)) {
    failed = formatC("no state at %.9g K and %g bar inside the bracket of the end",
                     printable(b.gap), printable(PexBar)) +
             because();
  } else if (!b.bracketed) {
    failed = std::isfinite(b.none)
                 ? formatC("the fluid at %g bar has %s enthalpy than the expansion leaves up "
                           "to its last state, at %.6g K",
                           printable(PexBar), down ? "more" : "less", printable(b.last)) +
                       because()
                 : formatC("no end at %g bar between %g K and %g K", printable(PexBar),
                           printable(std::fmin(start, b.last)),
                           printable(std::fmax(start, b.last)));
  } else if (!isTheEnd(0.5 * (b.lo + b.hi))) {
    // the balance jumps at the boiling point, from the liquid below to the vapour above
    balance(b.lo);
    const int below = kind;
    balance(b.hi);
    failed = below == kLiquid && kind == kVapour
                 ? formatC("the end at %g bar is a mixture of saturated liquid and vapour: "
                           "the liquid boiling there at %.6f K has less enthalpy and the "
                           "vapour more than the expansion leaves",
                           printable(PexBar), printable(0.5 * (b.lo + b.hi)))
                 : formatC("the search ended off the isobar of %g bar or the energy balance",
                           printable(PexBar));
  }
  refusal = failed;
  errorflag = failed.empty() ? 0 : 1;
}

// ---- Isentropes --------------------------------------------------------------------------------

void FluidPhase::calculateTheIsentropicCurve(double s, double T0, double dT, double tMin,
                                             double tMax, double pMin, double pMax, char format,
                                             const char* suffix, CurveArray* array)
{
  auto writer = openPathCurve("isos", format, suffix, array, tMin > T0);
  if (!writer) {
    // refused suffix or unopened file: nothing traced, nothing written
    errorflag = 1;
    return;
  }
  CurveWriter& out = *writer;
  clearCurveEnd();
  const std::string curve = formatC("Isentrope of %.15g J/(mol K)", printable(s));

  temperature(T0);
  S0 = s;
  // the pressure falls along the path for dT < 0 and rises for dT > 0; the temperature with
  // it where (dP/dT)_S > 0, against it in a liquid colder than its greatest density, where the
  // path steps in pressure
  const PathDirection ahead{true, dT > 0 ? 1.0 : -1.0};
  const double dP = ahead.direction;  // bar
  const auto solve = [&](bool inP, double x, double t0, double v0) {
    // a root TV refuses is the path's too: the trace says the stretch without rows and goes on
    if (inP) {
      // the solver's root finished on p; where the solver stops at its start, a point next to
      // the root (a bisected step), Newton steps from the start, kept where they hold s and p
      if (isentropicRootAtP(*this, x, S0, t0, v0)) {
        polishRootAtP(*this, x, &FluidPhase::S, S0);
      } else {
        temperature(t0);
        volume(v0);
        errorflag = 0;
        polishRootAtP(*this, x, &FluidPhase::S, S0);
        const double held = 1e-9 * std::fmax(std::fabs(S0), 8.314462618);
        if (!(std::fabs(S - S0) <= held) || !(std::fabs(P - 1e5 * x) <= 1e-4 * x))
          errorflag = 1;
      }
    } else {
      calculate_isentropic_point_at_fixed_T(x, S0, v0);
    }
    if (errorflag)
      return false;
    calculate_state_functions();
    return !(dPdV > 0);
  };
  const auto nextStep = [&](bool& pressureSteps) {
    pressureSteps = isentropeStepsInPressure(*this, 1e7);
    return pressureSteps ? dP : dT;
  };
  errorflag = tracePath(*this, out, curve, "Isentrope", tMin, tMax, pMin, pMax, solve, nextStep,
                        ahead, kMaximumCurvePoints);
}

void FluidPhase::calculateTheIsentropicCurve(double t, double p, double v, double dT, double tMin,
                                             double tMax, double pMin, double pMax, char format,
                                             const char* suffix, CurveArray* array)
{
  setPathStart(*this, t, p, v);
  if (!pathStartServed(*this, "Isentrope", t, p, v))
    return;
  S0 = S;
  calculateTheIsentropicCurve(S0, t, dT, tMin, tMax, pMin, pMax, format, suffix, array);
}

}  // namespace kaldux
