// FluidPhase: critical points from the analytic derivatives of the molar Helmholtz energy
// A(T, V, x) = R T a summed over the terms.
//
// Pure fluid: A_VV = 0 and A_VVV = 0 (the inflection of the critical isotherm).
// Binary (x the mole fraction of component 1): F1 = 0 and F2 = 0 (CriticalBlock.h).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <optional>
#include <string>

#include "kaldux/fluid/CaloricValues.h"
#include "kaldux/fluid/CriticalBlock.h"
#include "kaldux/fluid/CriticalLimit.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/fluid/MolarMasses.h"
#include "kaldux/fluid/SaturationRefusal.h"
#include "kaldux/fluid/TVJudge.h"
#include "kaldux/numeric/SolveInProgress.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

// ---- Derivative sums -----------------------------------------------------------------------------

void FluidPhase::calculate_critical_parameters_of_pure_fluid()
{
  A = A_VVT = A_VV = A_VT = A_x = A_V = A_T = A_VVVV = A_VVVT = A_VVV = 0;
  auto add = [&](Interaction* term) {
    term->calculate_critical_parameters_of_pure_fluid();
    addCriticalCells(*this, term->derivatives, 4, false, false);
  };
  for (int k = 0; k < termCount(); ++k)
    if (interactions[k])
      add(interactions[k]);
  if (idealInteraction)
    add(idealInteraction);
}

void FluidPhase::calculate_critical_parameters()
{
  errorflag = 0;
  clearCriticalBlock(*this, 4, true);
  if (n < 2) {
    // no composition variable: not a binary
    errorflag = 1;
    return;
  }
  for (int k = 0; k < termCount(); ++k) {
    Interaction* term = interactions[k];
    if (!term)
      continue;
    term->calculate_critical_parameters();
    if (term->failed)
      errorflag = 1;
    addCriticalCells(*this, term->derivatives, 4, true, true);
  }
  if (idealInteraction) {
    idealInteraction->calculate_critical_parameters();
    addCriticalCells(*this, idealInteraction->derivatives, 4, false, true);
  }
  addIdealMixing(*this, 4);
}

// ---- Residuals -----------------------------------------------------------------------------------

void FluidPhase::equationForCalculatingCriticalPoint1(double* U, double* G, double** J, int& err,
                                                      int jacobian, void*)
{
  errorflag = 0;
  if (U[0] < 50 || U[1] < 1e-10) {
    err = 1;
    return;
  }
  temperature(U[0]);
  volume(U[1]);
  calculate_critical_parameters_of_pure_fluid();
  if (errorflag) {
    err = 1;
    return;
  }
  G[0] = A_VV;
  G[1] = A_VVV;
  if (jacobian > 0 && J) {
    J[0][0] = A_VVT;
    J[0][1] = A_VVV;
    J[1][0] = A_VVVT;
    J[1][1] = A_VVVV;
  }
}

void FluidPhase::equationForCalculatingCriticalPoint2TV(double* U, double* G, double** J,
                                                        int& err, int jacobian, void*)
{
  errorflag = 0;
  if (U[0] < 0 || U[1] < 1e-10) {
    err = 1;
    return;
  }
  temperature(U[0]);
  volume(U[1]);
  calculate_critical_parameters();
  if (errorflag) {
    err = 1;
    return;
  }
  G[0] = criticalF1(*this);
  G[1] = criticalF2(*this);
  if (jacobian != 0 && J) {
    J[0][0] = dF1dT(*this);
    J[0][1] = dF1dV(*this);
    J[1][0] = dF2dT(*this);
    J[1][1] = dF2dV(*this);
  }
}

void FluidPhase::equationForCalculatingCriticalPoint2xV(double* U, double* G, double** J,
                                                        int& err, int jacobian, void*)
{
  // a phase without a second component has no mole fraction to vary
  if (U[0] < 0 || U[0] > 1 || U[1] < 1e-9 || n < 2) {
    err = 1;
    return;
  }
  composition_of_component(0, 1 - U[0]);
  composition_of_component(1, U[0]);
  volume(U[1]);
  // a term failure does not make the point invalid here
  calculate_critical_parameters();
  G[0] = criticalF1(*this);
  G[1] = criticalF2(*this);
  if (jacobian != 0 && J) {
    J[0][0] = dF1dx(*this);
    J[0][1] = dF1dV(*this);
    J[1][0] = dF2dx(*this);
    J[1][1] = dF2dV(*this);
  }
}

// ---- Searches ------------------------------------------------------------------------------------

void FluidPhase::search_a_critical_point(CriticalPointFlag flag)
{
  errorflag = 0;
  double start[2];
  if (flag == kCriticalPointTV) {
    systemSolver->_setSysEquationToSolve(
        this, equationMember(&FluidPhase::equationForCalculatingCriticalPoint2TV), 2);
    start[0] = T;
  } else if (flag == kCriticalPointXV && n >= 2) {
    systemSolver->_setSysEquationToSolve(
        this, equationMember(&FluidPhase::equationForCalculatingCriticalPoint2xV), 2);
    start[0] = x[1];
  } else {
    std::fprintf(stderr, "search_a_critical_point: no search of kind %d for this phase\n",
                 static_cast<int>(flag));
    errorflag = 1;
    return;
  }
  start[1] = V;
  systemSolver->set_initial_values(start);
  systemSolver->solve();
  if (!systemSolver->good())
    errorflag = 1;
  else
    calculate_pressure();

  // fourth-order criticality from the record of the last evaluation
  criticality4 = G4x(*this);
}

void FluidPhase::search_the_critical_point_of_the_pure_component()
{
  errorflag = 0;
  const double t0 = T, v0 = V;
  // A start that is already the critical point to rounding (IAPWS-95 at its stored 647.096 K
  // and Vc) is the point found: the Newton step there may be singular, a failure that is no
  // failure of the search and says nothing.
  const bool startIsCritical = isCriticalPointOf(*this, t0, v0);
  systemSolver->_setSysEquationToSolve(
      this, equationMember(&FluidPhase::equationForCalculatingCriticalPoint1), 2);
  double start[2] = {t0, v0};
  systemSolver->set_initial_values(start);
  {
    std::optional<SolveInProgress> quiet;
    if (startIsCritical)
      quiet.emplace();
    systemSolver->solve();
  }
  if (systemSolver->good()) {
    calculate_pressure();
    calculate_state_functions();
  } else if (startIsCritical) {
    temperature(t0);
    volume(v0);
    errorflag = 0;
    calculate_pressure();
    calculate_state_functions();
  } else {
    errorflag = 1;
  }
}

// ---- Report --------------------------------------------------------------------------------------

bool heatCapacityDivergesAtCriticalPoint(FluidPhase& p)
{
  // Along the critical isochore an analytic equation's Cv tends to a finite value; one with
  // non-analytic terms (IAPWS-95) grows without bound as T falls to Tc. Cv at 1e-6 and 1e-4
  // of Tc above tells them apart (IAPWS-95: 10.2 and 6.6 kJ/(kg K); an analytic one alike).
  const double Tc = p.T, Vc = p.V;
  auto cvAbove = [&](double relative) {
    p.temperature(Tc * (1 + relative));
    p.volume(Vc);
    p.calculate_state_functions();
    return p.errorflag == 0 ? p.Cv : std::nan("");
  };
  const double nearer = cvAbove(1e-6), farther = cvAbove(1e-4);
  p.temperature(Tc);
  p.volume(Vc);
  p.calculate_state_functions();
  return !(std::fabs(nearer - farther) <= 0.05 * std::fabs(farther));
}

bool isTheCriticalState(const FluidPhase& p)
{
  return p.isAtTheCriticalPoint(p.T, p.V);
}

namespace {

// The largest change of dP/dV over the states up to 3 units in the last place of T and of V
// away: the equation's rounding at the state, which the true dP/dV does not move by there
// (IAPWS-95 within 0.1 K above Tc and 3 % of Vc, 400 states: the value computed off by up to
// 1.05 times that spread, 7.7e-15 R T / V^2).
// The phase is left at its state, its state functions computed again, and the fields a report
// may have put in place of the model's own as given.
double spreadOfdPdV(FluidPhase& p)
{
  const double T0 = p.T, V0 = p.V;
  const short flag = p.errorflag;
  double* kept[] = {&p.P,      &p.Z,       &p.Cv,      &p.Cp,     &p.JT,     &p.soundSpeed,
                    &p.dZdT,   &p.dZdV,    &p.d2ZdT2,  &p.d2ZdTdV, &p.d2ZdV2, &p.dPdV,
                    &p.dPdT,   &p.d2PdT2,  &p.d2PdTdV, &p.d2PdV2, &p.dVdT,   &p.d2VdT2};
  double saved[std::size(kept)];
  for (size_t i = 0; i < std::size(kept); ++i)
    saved[i] = *kept[i];
  const auto dPdVAt = [&p](double t, double v) {
    p.errorflag = 0;
    p.temperature(t);
    p.volume(v);
    p.calculate_state_functions();
    return p.errorflag == 0 ? p.dPdV : std::nan("");
  };
  const auto away = [](double x, int units) {
    for (; units > 0; --units)
      x = std::nextafter(x, HUGE_VAL);
    for (; units < 0; ++units)
      x = std::nextafter(x, 0.0);
    return x;
  };
  const double at = dPdVAt(T0, V0);
  double spread = 0;
  for (int i = -3; i <= 3; ++i)
    for (int j = -3; j <= 3; ++j)
      if (const double d = dPdVAt(away(T0, i), away(V0, j)); std::isfinite(d))
        spread = std::fmax(spread, std::fabs(d - at));
  dPdVAt(T0, V0);
  for (size_t i = 0; i < std::size(kept); ++i)
    *kept[i] = saved[i];
  p.errorflag = flag;
  return spread;
}

}  // namespace

double roundingOfdPdV(FluidPhase& p)
{
  // 1.5 times the spread, at least 4e-15 R T / V^2
  constexpr double kTermRounding = 4e-15, kDenseLiquidSum = 3e-13, kSpreadMargin = 1.5;
  const double rounding = std::fmax(kTermRounding * kGasConstant * p.T / (p.V * p.V),
                                    kSpreadMargin * spreadOfdPdV(p));
  return rounding / std::fabs(p.dPdV) + kDenseLiquidSum;
}

double roundingOfVolumeAtP(const FluidPhase& p)
{
  constexpr double kPressureRounding = 3e-15;
  return kPressureRounding * kGasConstant * p.T / (p.V * p.V) / std::fabs(p.dPdV);
}

double roundingOfPressure(FluidPhase& p)
{
  constexpr int kSteps = 16;
  const double v = p.V, saved = p.P;
  const int flag = p.errorflag;
  p.volume(v);
  p.calculate_fugacities();
  const double p0 = p.P, slope = p.dPdV;
  double spread = 0;
  for (double direction : {-1.0, 1.0}) {
    double vk = v;
    for (int k = 0; k < kSteps; ++k) {
      vk = std::nextafter(vk, direction * std::numeric_limits<double>::infinity());
      p.volume(vk);
      p.calculate_fugacities();
      spread = std::fmax(spread, std::fabs(p.P - p0 - slope * (vk - v)));
    }
  }
  const double unit = std::nextafter(v, std::numeric_limits<double>::infinity()) - v;
  p.volume(v);
  p.calculate_fugacities();
  p.calculate_state_functions();
  p.P = saved;
  p.errorflag = flag;
  return spread + std::fabs(slope) * unit;
}

double roundedToItsError(double v, double error)
{
  if (!std::isfinite(v) || !(error > 0) || !std::isfinite(error))
    return v;
  const double decimals = std::floor(-std::log10(2 * error));
  const double scale = std::pow(10.0, decimals);
  if (!std::isfinite(scale) || !(std::fabs(v) * scale < 1e15))
    return v;
  return std::round(v * scale) / scale + 0.0;  // no -0
}

int digitsHeld(double relativeError, int wanted)
{
  wanted = std::max(wanted, 1);
  if (std::isnan(relativeError))
    return wanted;
  // n significant digits of x hold where the error is below half a unit of the last one,
  // whose size is at least 10^-n x: 2 relativeError <= 10^-n (an error of 10^-n x, as
  // floor(-log10(relativeError)) allowed, is a whole unit where x begins with 9)
  const double digits = std::floor(-std::log10(2 * relativeError));  // -inf where infinite
  return digits >= wanted ? wanted : std::max(static_cast<int>(std::fmax(digits, 1.0)), 1);
}

int digitsHeld(double value, double relativeError, int wanted)
{
  int digits = digitsHeld(relativeError, wanted);
  if (!std::isfinite(value) || !(relativeError > 0) || !std::isfinite(relativeError))
    return digits;
  const double low = value * (1 - relativeError), high = value * (1 + relativeError);
  CNumericLocale c;
  while (digits > 1 && formatC("%.*e", digits - 1, low) != formatC("%.*e", digits - 1, high))
    --digits;
  return digits;
}

bool holdsADigit(double value, double relativeError)
{
  if (!std::isfinite(value) || std::isnan(relativeError))
    return true;
  if (!(relativeError < 0.5))
    return false;
  CNumericLocale c;
  return formatC("%.0e", value * (1 - relativeError)) ==
         formatC("%.0e", value * (1 + relativeError));
}

double roundingOfVolumeSolvedAtP(const FluidPhase& p)
{
  constexpr double kPressureMet = 5e-14;
  return std::fmax(roundingOfVolumeAtP(p),
                   kPressureMet * std::fabs(p.P) / (p.V * std::fabs(p.dPdV)));
}

double amplificationOfVolumeInDPdV(FluidPhase& p)
{
  const double saved[] = {p.dZdT,   p.dZdV,    p.d2ZdT2, p.d2ZdTdV, p.d2ZdV2, p.dPdV,
                          p.dPdT,   p.d2PdT2,  p.d2PdTdV, p.d2PdV2, p.dVdT,   p.d2VdT2};
  p.calculate_expansivity_derivative();
  const double amplification = 1 + std::fabs(p.V * p.d2PdV2 / p.dPdV);
  double* fields[] = {&p.dZdT,   &p.dZdV,    &p.d2ZdT2, &p.d2ZdTdV, &p.d2ZdV2, &p.dPdV,
                      &p.dPdT,   &p.d2PdT2,  &p.d2PdTdV, &p.d2PdV2, &p.dVdT,   &p.d2VdT2};
  for (size_t i = 0; i < std::size(fields); ++i)
    *fields[i] = saved[i];
  return amplification;
}

double roundingOfCp(FluidPhase& p, double volumeRounding, double dPdVRounding)
{
  const double fromV = volumeRounding > 0 ? volumeRounding * amplificationOfVolumeInDPdV(p) : 0;
  return dPdVRounding + fromV;
}

double roundingOfCp(FluidPhase& p, double volumeRounding)
{
  return roundingOfCp(p, volumeRounding, roundingOfdPdV(p));
}

double roundingOfCv(FluidPhase& p, double cv)
{
  constexpr double kStep = 1e-13, kTemperatureRounding = 2.2e-16;
  const double T0 = p.T;
  const short flag = p.errorflag;
  // what a report may have put in place of the model's own values stays
  double* kept[] = {&p.P, &p.Cv, &p.Cp, &p.JT, &p.soundSpeed};
  double saved[std::size(kept)];
  for (size_t i = 0; i < std::size(kept); ++i)
    saved[i] = *kept[i];
  p.errorflag = 0;
  p.calculate_state_functions();
  const double at = p.Cv;
  // a step down at the top of the model's range, which a step up would leave
  const double step = p.rangeTmax > 0 && T0 * (1 + kStep) > p.rangeTmax ? -kStep : kStep;
  p.temperature(T0 * (1 + step));
  p.calculate_state_functions();
  const double slope = p.errorflag == 0 ? (p.Cv - at) / (cv * step) : std::nan("");
  p.temperature(T0);
  p.calculate_state_functions();
  for (size_t i = 0; i < std::size(kept); ++i)
    *kept[i] = saved[i];
  p.errorflag = flag;
  return kTemperatureRounding * std::fabs(slope);
}

double roundingOfCvAtVolume(FluidPhase& p, double cv, double volumeRounding)
{
  const double own = roundingOfCv(p, cv);
  if (!(volumeRounding > 0))
    return own;
  const double saved[] = {p.dZdT,   p.dZdV,    p.d2ZdT2, p.d2ZdTdV, p.d2ZdV2, p.dPdV,
                          p.dPdT,   p.d2PdT2,  p.d2PdTdV, p.d2PdV2, p.dVdT,   p.d2VdT2};
  p.calculate_expansivity_derivative();
  // (dCv/dV)_T = T (d2P/dT2)_V
  const double fromV = volumeRounding * p.V * p.T * std::fabs(p.d2PdT2 / cv);
  double* fields[] = {&p.dZdT,   &p.dZdV,    &p.d2ZdT2, &p.d2ZdTdV, &p.d2ZdV2, &p.dPdV,
                      &p.dPdT,   &p.d2PdT2,  &p.d2PdTdV, &p.d2PdV2, &p.dVdT,   &p.d2VdT2};
  for (size_t i = 0; i < std::size(fields); ++i)
    *fields[i] = saved[i];
  return own + fromV;
}

int trueDigitsOfdPdV(FluidPhase& p, int wanted)
{
  return digitsHeld(roundingOfdPdV(p), wanted);
}

CriticalCaloricLimits caloricLimitsAtCriticalPoint(FluidPhase& p, double Cv)
{
  const double shownP = p.P;
  const int flag = p.errorflag;
  const double cv = p.Cv;
  const bool cvInfinite = heatCapacityDivergesAtCriticalPoint(p);
  p.Cv = cv;
  p.P = shownP;
  p.errorflag = flag;
  const double soundSpeed =
      cvInfinite || !(Cv > 0) ? 0 : std::fabs(p.dPdT) * p.V * std::sqrt(p.T / (Cv * p.M));
  return {Cv, std::numeric_limits<double>::infinity(), 1 / p.dPdT, soundSpeed, cvInfinite};
}

bool settleAtTheCriticalState(FluidPhase& p)
{
  if (!isTheCriticalState(p))
    return false;
  // the limits' search computes the state functions again at T and V: what the solve put
  // beside them stays
  const double P = p.P, H = p.H, G = p.G, Z = p.Z, U = p.U, S = p.S, A = p.A;
  const CriticalCaloricLimits c = caloricLimitsAtCriticalPoint(p, p.Cv);
  p.P = P;
  p.H = H;
  p.G = G;
  p.Z = Z;
  p.U = U;
  p.S = S;
  p.A = A;
  const double infinite = std::numeric_limits<double>::infinity();
  p.Cv = c.cvInfinite ? infinite : c.Cv;
  p.Cp = c.Cp;
  p.JT = c.JT;
  p.soundSpeed = c.soundSpeed;
  p.dPdV = -0.0;
  p.dVdT = infinite;
  return true;
}

namespace {

// The Newton step (dT, dV) on A_VV = A_VVV = 0 from the point the phase holds; false where the
// derivatives fail or the Jacobian is singular.
bool criticalNewtonStep(FluidPhase& p, double& dt, double& dv)
{
  p.errorflag = 0;
  p.calculate_critical_parameters_of_pure_fluid();
  const double a = p.A_VV, b = p.A_VVV;
  const double j00 = p.A_VVT, j01 = p.A_VVV, j10 = p.A_VVVT, j11 = p.A_VVVV;
  const double det = j00 * j11 - j01 * j10;
  if (p.errorflag != 0 || !(std::fabs(det) > 0) || !std::isfinite(det))
    return false;
  dt = -(a * j11 - b * j01) / det;
  dv = -(j00 * b - j10 * a) / det;
  return std::isfinite(dt) && std::isfinite(dv);
}

}  // namespace

bool isCriticalPointOf(FluidPhase& p, double t, double v)
{
  if (!(t > 0) || !(v > 0) || !std::isfinite(t) || !std::isfinite(v))
    return false;
  const double T0 = p.T, V0 = p.V;
  const int flag0 = p.errorflag;
  p.temperature(t);
  p.volume(v);
  p.errorflag = 0;
  p.calculate_critical_parameters_of_pure_fluid();
  bool critical = p.errorflag == 0;
  if (critical) {
    // dP/dV = -A_VV and d2P/dV2 = -A_VVV against the pressure there
    p.calculate_pressure();
    const double scale = std::fabs(p.P);
    critical = p.errorflag == 0 && scale > 0 && std::isfinite(scale) &&
               std::fabs(v * p.A_VV) <= 1e-9 * scale &&
               std::fabs(v * v * p.A_VVV) <= 1e-5 * scale;
  }
  if (T0 > 0 && V0 > 0) {
    p.temperature(T0);
    p.volume(V0);
  }
  p.errorflag = flag0;
  return critical;
}

bool takeTheCriticalStateAt(FluidPhase& p, double t)
{
  const double v = p.Vc;
  if (isCriticalPointOf(p, t, v)) {
    // the critical pair is judged as the pairs next to it (solved before the point is taken):
    // refused with their reason and the pairs served
    const std::string none = whyTheCriticalPairIsRefused(p, t);
    p.temperature(t);
    p.volume(v);
    p.errorflag = 0;
    p.calculate_pressure();
    if (p.errorflag == 0 && p.P > 0 && std::isfinite(p.P)) {
      p.Vl = p.Vv = v;
      p.deltaHvap = 0;
      if (none.empty())
        return true;
      p.pairRefusal = "its critical state is refused as the pair 0.01 K below it: " + none;
      p.pairRefusedT = t;
      p.pairRefusedP = p.P;
      p.refusal = p.saturatedPairRefusalAt(t);
      p.errorflag = 1;
      return false;
    }
  }
  CNumericLocale c;
  p.temperature(t);
  p.errorflag = 1;
  p.refusal = formatC("the critical point the model holds (%.10g K, %.10g cm3/mol) is none of "
                      "its equation: dP/dV and d2P/dV2 do not vanish there",
                      printable(t), printable(1e6 * v));
  return false;
}

std::string whyNoCriticalPointNear(const FluidPhase& p, double t0)
{
  if (!p.outsidePublishedRangeAt(t0, std::nan("")))
    return "";
  CNumericLocale c;
  return formatC("the critical point sought near %g K lies outside the %s of %s (%s)",
                 printable(t0), p.rangeKind(), p.rangeModelName(), p.publishedRangeBounds(t0).c_str());
}

// The search ends where its scaled residuals fall below the solver's tolerance, with V a few
// 1e-8 off (IAPWS-95: 321.999998 kg/m3 for 322): Newton steps on A_VV = A_VVV = 0 from there,
// kept while they stay within 1e-6 of the point found. Whether they closed in on the point to
// the last digits of T and V; they do not where the fourth derivative in V has no bound at the
// point (IAPWS-95's scaled terms), which leaves V as the search found it.
bool refineCriticalPoint(FluidPhase& p)
{
  const double T0 = p.T, V0 = p.V;
  double t = T0, v = V0;
  bool converged = false;
  for (int step = 0; step < 8; ++step) {
    p.temperature(t);
    p.volume(v);
    double dt = 0, dv = 0;
    if (!criticalNewtonStep(p, dt, dv))
      break;
    if (!(std::fabs(t + dt - T0) <= 1e-6 * T0 && std::fabs(v + dv - V0) <= 1e-6 * V0))
      break;
    t += dt;
    v += dv;
    converged = std::fabs(dt) <= 1e-12 * t && std::fabs(dv) <= 1e-12 * v;
    if (std::fabs(dt) <= 1e-15 * t && std::fabs(dv) <= 1e-15 * v)
      break;
  }
  p.temperature(t);
  p.volume(v);
  p.errorflag = 0;
  p.calculate_pressure();
  p.calculate_state_functions();
  return converged;
}

namespace {

// Decimals of the critical density (kg/m3) that are true: six where the point is refined to
// the last digits, else those of the volume's eight significant digits.
int densityDecimals(bool refined, double rho)
{
  if (refined || !(rho > 0) || !std::isfinite(rho))
    return 6;
  const int integerDigits = static_cast<int>(std::floor(std::log10(rho))) + 1;
  return std::clamp(8 - integerDigits, 0, 6);
}

// x in "%12.*f" with the decimals, at most six, whose half unit exceeds its error and at which
// x - error and x + error print alike (correctly rounded whichever it is).
std::string fixedWithinError(double x, double error)
{
  int decimals = 6;
  if (std::isfinite(x) && std::isfinite(error) && error > 0) {
    decimals = std::clamp(static_cast<int>(std::floor(-std::log10(2 * error))), 0, 6);
    while (decimals > 0 &&
           formatC("%.*f", decimals, x - error) != formatC("%.*f", decimals, x + error))
      --decimals;
  }
  return formatC("%12.*f", decimals, printable(x));
}

}  // namespace

void FluidPhase::calculateTheCriticalPoint(char format, const char* suffix)
{
  // the report shows the search's iterations; the solver prints no more after it
  temperature(TcEstimate);
  volume(VcEstimate);
  const short printing = systemSolver->printing;
  systemSolver->set_printing_flag(1);
  search_the_critical_point_of_the_pure_component();
  systemSolver->set_printing_flag(printing);
  const bool found = errorflag == 0;
  const bool refined = found && refineCriticalPoint(*this);
  calculate_state_functions();

  // a point the search did not reach, or one the model does not give as its substance's,
  // is said and neither printed nor written (an earlier file of the name stays)
  CNumericLocale c;
  std::string why;
  if (!found || errorflag != 0 || !(P > 0) || !std::isfinite(P) || !std::isfinite(V))
    why = "the search from " + formatC("%g K and %g cm3/mol", printable(TcEstimate),
                                       printable(1e6 * VcEstimate)) +
          " finds none";
  else if (outsidePublishedRange())
    why = publishedRangeRefusal();
  else if (refusesState(T, 1e-5 * P, V, false))
    why = refusal;
  else if (!mixtureHasNoSaturation(*this).empty()) {
    // at a mixture's fixed composition the search finds the inflection of its isotherm, where
    // A_VV = 0 and D2 = -A_xV^2: a state inside the diffusion spinodal, not its critical point
    const double t = T, v = V;
    if (const std::string unstable = whyMateriallyUnstable(*this); !unstable.empty())
      why = formatC("the state found at %.10g K and %.10g cm3/mol, the inflection of the "
                    "isotherm at this composition, is no phase (",
                    printable(t), printable(1e6 * v)) +
            unstable +
            "); the critical points of a mixture lie on its critical curve (crit2)";
  }
  if (!why.empty()) {
    errorflag = 1;
    std::fprintf(stderr, "No critical point: %s\n", why.c_str());
    return;
  }
  errorflag = 0;

  // At the critical point dP/dV = 0: cp (and the compressibility) is infinite there; cv too
  // where the equation's cv diverges. A number printed for either is a rounding residue.
  constexpr char kInfinite[] = "infinite at the critical point";
  // a model without an ideal-gas part gives neither
  const bool noCaloric = givesNoCaloricValues(*this);
  const bool cvInfinite = !noCaloric && heatCapacityDivergesAtCriticalPoint(*this);
  // T to 1e-10 K: a state served as the critical point lies within 1e-12 of it
  std::printf("T   %16.10f K (%16.10f\u00b0C) \n", printable(T), printable(T - 273.15));
  std::printf("V   %12f cm3/mol\n", printable(1e6 * V));
  const int rhoDecimals = densityDecimals(refined, M / V);
  if (M > 0)
    std::printf("rho %12.*f kg/m3\n", rhoDecimals, printable(M / V));
  else
    std::printf("rho %12s kg/m3\n", kNoMassDensity);
  // P to the same digits: TP takes the critical volume only within 1e-12 of Pc
  std::printf("P   %16.10f bar\n", printable(1e-5 * P));
  if (noCaloric) {
    std::printf("cv  not computed: the model has no ideal-gas part\n");
    std::printf("cp  not computed: the model has no ideal-gas part\n");
  } else {
    if (cvInfinite)
      std::printf("cv  %s\n", kInfinite);
    else
      std::printf("cv  %12f kJ/kg/K\n", printable(0.001 * Cv / M));
    std::printf("cp  %s\n", kInfinite);
  }
  std::fflush(stdout);

  const char* sfx = suffix ? suffix : "";
  std::string name;
  std::FILE* file = openFileWithSuffix("crit", sfx, "wt", name);
  if (!file) {
    errorflag = 1;  // nothing written
    return;
  }
  std::fputs(format == 1 ? "IGOR\nWAVES " : "# ", file);
  if (sfx[0] != '\0')
    std::fprintf(file,
                 "%5s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s\n",
                 "T", sfx, "V", sfx, "rho", sfx, "P", sfx, "H", sfx, "A", sfx, "U", sfx, "S", sfx,
                 "G", sfx, "Hm", sfx, "Um", sfx);
  else
    std::fprintf(file, "%5s %12s %12s %12s %12s %12s %12s %12s %12s %12s %12s\n", "T(1)", "V(2)",
                 "rho(3)", "P(4)", "H(5)", "A(6)", "U(7)", "S(8)", "G(9)", "Hm(11)", "Um(12)");
  if (format == 1)
    std::fputs("BEGIN\n", file);
  // the energies with the digits the point's volume leaves them: true to eight significant
  // digits unless refined to its last ones, it moves H by T (dP/dT)_V + V (dP/dV)_T, A by -P,
  // U by T (dP/dT)_V - P, S by (dP/dT)_V and G by V (dP/dV)_T per unit of V (IAPWS-95's H
  // 37548.435047 J/mol for 37548.435027)
  const double dV = (refined ? 1e-13 : 1e-8) * V;
  const auto within = [dV](double x, double perV) {
    return fixedWithinError(x, std::fabs(perV) * dV + 1e-14 * std::fabs(x));
  };
  const double perM = 0.001 / M;
  std::fprintf(file, "%12f %12f %12.*f %12f %s %s %s %s %s %s  %s\n", printable(T),
               printable(1e6 * V), rhoDecimals, printable(M / V), printable(1e-5 * P),
               within(H, T * dPdT + V * dPdV).c_str(), within(A, -P).c_str(),
               within(U, T * dPdT - P).c_str(), within(S, dPdT).c_str(),
               within(G, V * dPdV).c_str(), within(perM * H, perM * (T * dPdT + V * dPdV)).c_str(),
               within(perM * U, perM * (T * dPdT - P)).c_str());
  if (format == 1)
    std::fputs("END\n", file);
  closeWrittenFile(file, name);
}

}  // namespace kaldux
