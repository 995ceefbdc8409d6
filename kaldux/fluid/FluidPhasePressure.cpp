// FluidPhase: the pressure summed over the terms, its temperature and volume derivatives, and
// the solves for V at given (T, P) and for T at given (V, P).
//
// Each term contributes Z_k = -V da_k/dV; Z is their sum (the ideal-gas term included) and
// P = Z R T / V.
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>

#include "kaldux/fluid/CriticalLimit.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/fluid/SolvedPressure.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/Trace.h"

namespace kaldux {

namespace {

constexpr double R = kGasConstant;  // J/(mol K)


}  // namespace

double solvedPressureTolerance(const FluidPhase& phase, double target)
{
  // the critical point stands for every pressure within the rounding of its own
  if (phase.V == phase.Vc && phase.isAtTheCriticalPoint(phase.T, phase.V))
    return kCriticalPressureRounding * std::fabs(target);
  return 10 * std::fabs(phase.dPdV) * phase.volumeSolver->epsilon * std::fmax(1.0, phase.V) +
         1e-12 * (std::fabs(target) + R * phase.T / phase.V);
}

bool meetsSolvedPressure(const FluidPhase& phase, double target)
{
  return std::isfinite(phase.P) &&
         std::fabs(phase.P - target) <= solvedPressureTolerance(phase, target);
}

void FluidPhase::calculate_fixed_parameters()
{
  if (!termsSized())
    return;  // an unsized graph has no leaves to write
  for (int k = 0; k < termCount(); ++k)
    if (interactions[k])
      interactions[k]->calculate_fixed_parameters();
  if (idealInteraction)
    idealInteraction->calculate_fixed_parameters();
}

double FluidPhase::getVolumeMinimum()
{
  // a phase without terms has no excluded volume
  if (termCount() == 0 || !interactions[0])
    return 0.0;
  return interactions[0]->getVolumeMinimum();
}

void FluidPhase::calculate_pressure()
{
  if (!termsSized()) {  // no components, or a term that refused their count
    errorflag = 1;
    return;
  }
  calculate_fixed_parameters();
  Z = 0;
  for (int k = 0; k < termCount(); ++k)
    if (Interaction* term = interactions[k]) {
      term->calculate_Z();
      Z += term->Z;
    }
  if (idealInteraction) {
    idealInteraction->calculate_Z();
    Z += idealInteraction->Z;
  }
  if (V <= getVolumeMinimum()) {
    // inside the excluded volume of the first term: no state
    Z = 0;
    P = 0;
    errorflag = 1;
  } else {
    P = Z * R * T / V;
  }
  // a term that refuses the state, or a state outside the model's range
  if (aTermFailed() || outsidePublishedRange())
    errorflag = 1;
}

void FluidPhase::calculate_expansivity_derivative()
{
  dZdT = dZdV = d2ZdT2 = d2ZdTdV = d2ZdV2 = 0;
  auto add = [this](Interaction* term) {
    term->calculate_expansivity_derivative();
    dZdT += term->dZdT;
    dZdV += term->dZdV;
    d2ZdT2 += term->d2ZdT2;
    d2ZdV2 += term->d2ZdV2;
    d2ZdTdV += term->d2ZdTdV;
  };
  for (int k = 0; k < termCount(); ++k)
    if (interactions[k])
      add(interactions[k]);
  if (idealInteraction)
    add(idealInteraction);

  const double RT = R * T;
  const double e = dZdV - Z / V;
  dPdV = e * RT / V;
  dPdT = Z * R / V + dZdT * RT / V;
  d2PdT2 = 2 * R * dZdT / V + d2ZdT2 * RT / V;
  d2PdTdV = e * R / V + (d2ZdTdV - dZdT / V) * RT / V;
  d2PdV2 = -e * RT / (V * V) + (d2ZdV2 - dZdV / V + Z / (V * V)) * RT / V;
  dVdT = -dPdT / dPdV;
  // second temperature derivative of V along the isobar
  d2VdT2 = (-dPdT / dPdV) * (-d2PdTdV / dPdV + dPdT * d2PdV2 / (dPdV * dPdV)) +
           dPdT * d2PdTdV / (dPdV * dPdV) - d2PdT2 / dPdV;
}

// f = R T Z / V - P and its V derivative. A term that fails at V, or a mechanically unstable
// V (dP/dV > 0), is flagged through the Equation error flag.
void FluidPhase::equationForCalculating_V_FromTP(double v, double& f, double& dfdV)
{
  volume(v);
  Z = 0;
  dZdV = 0;
  dPdV = 0;  // the sum of the a_VV while summing
  for (int k = 0; k < termCount(); ++k) {
    Interaction* term = interactions[k];
    if (!term)
      continue;
    term->calculate_Z();
    if (term->failed) {
      evaluationError = 1;
      return;
    }
    Z += term->Z;
    dZdV += term->dZdV;
    dPdV += term->d2adV2;
  }
  if (idealInteraction) {
    idealInteraction->calculate_Z();
    Z += idealInteraction->Z;
    dZdV += idealInteraction->dZdV;
    dPdV += idealInteraction->d2adV2;
  }
  const double RT = R * T;
  f = RT * Z / V - P;
  dfdV = RT * (dZdV / V - Z / (V * V));
  dPdV = -RT * dPdV;
  if (dPdV > 0)
    evaluationError = 1;
}

bool FluidPhase::solveVolumeFrom(double V0)
{
  volumeSolver->set_initial_value(V0);
  V = volumeSolver->solve();
  dPdV = (dZdV - Z / V) * R * T / V;
  dZdP = dZdV / dPdV;
  return volumeSolver->good() && acceptSolvedVolume();
}

bool FluidPhase::acceptSolvedVolume()
{
  if (!(V > 0) || !std::isfinite(V))
    return false;
  // the solver's last evaluation was at V; it may have stopped on a short step from a point it
  // had flagged
  for (int k = 0; k < termCount(); ++k)
    if (interactions[k] && interactions[k]->failed)
      return false;
  if (!(dPdV < 0))
    return false;

  double miss = Z * R * T / V - P;
  if (std::fabs(miss) > 10000) {
    // one Newton step on the pressure, then the pressure there
    const double corrected = V - miss / dPdV;
    if (traceWanted()) {
      CNumericLocale c;
      std::printf("Stop here P0 %lg P %lf V %lg\n", printable(Z * R * T / V), printable(P),
                  printable(corrected));
    }
    if (!(corrected > 0) || !std::isfinite(corrected))
      return false;
    double f = 0, dfdV = 0;
    equationForCalculating_V_FromTP(corrected, f, dfdV);
    if (evaluationError != 0) {
      evaluationError = 0;
      return false;
    }
    dPdV = (dZdV - Z / V) * R * T / V;
    dZdP = dZdV / dPdV;
    miss = Z * R * T / V - P;
  }
  if (!(std::fabs(miss) <= solvedPressureTolerance(*this, P)))
    return false;
  // a root that no phase has: the first one the solve met says why
  const bool inside = liesInsideTheSpinodals();
  if (!inside && !isThermallyUnstable())
    return true;
  if (refusal.empty()) {
    CNumericLocale c;
    refusal = formatC("of %.6g cm3/mol ", printable(V * 1e6)) +
              (inside ? std::string("lies between the spinodals") : "is no phase: " + whyNoPhase());
  }
  return false;
}

namespace {

// Puts the phase at its critical volume where (T, P) is the model's own critical point.
bool takeTheCriticalVolume(FluidPhase& p)
{
  // On the model's own critical isotherm P - Pc grows as (V - Vc)^3: a pressure within the
  // equation's rounding of Pc leaves V undetermined, and a solve would end anywhere there on a
  // state of finite Cp. At the critical point the state is the critical one; beyond that
  // rounding the pressure has a state of its own.
  if (!(p.Vc > 0) || !p.isAtTheCriticalPoint(p.T, p.Vc))
    return false;
  const double asked = p.P;
  // f stays NaN where a term fails; a dP/dV that rounding leaves above 0 is no failure here
  double f = std::nan(""), dfdV = 0;
  p.equationForCalculating_V_FromTP(p.Vc, f, dfdV);
  p.evaluationError = 0;
  if (!std::isfinite(f) || !(std::fabs(f) <= kCriticalPressureRounding * asked))
    return false;
  // dP/dV is 0 there, from below, whatever sign rounding leaves it: dZ/dP has no bound
  p.dPdV = 0;
  p.dZdP = -std::numeric_limits<double>::infinity();
  return true;
}

// Where an isotherm turns back (dP/dV >= 0 at the critical volume: the model below its own
// critical temperature), a solve of one kind can end on the other branch's root: a Newton step
// from the vapour side that passes the flat top of the loop lands on the liquid. The root of
// the kind's own branch is the largest one for the vapour, beyond the vapour spinodal, and the
// smallest for the liquid, below the liquid spinodal. It is bracketed by bisection (in ln V)
// between a state of the branch on the far side of the root and the first state met from there
// towards Vc that lies inside a loop (dP/dV >= 0) or short of the root (P above the asked one
// for the vapour, below it for the liquid); then narrowed by Newton steps kept in the bracket,
// where P falls monotonically. NaN when the branch has no root at the asked P
// (above the vapour spinodal's pressure, below the liquid spinodal's) or where a term fails.
double rootOnItsOwnBranch(FluidPhase& p, bool vapour)
{
  const double nan = std::nan("");
  if (!(p.Vc > 0))
    return nan;
  // P(v) - asked and dP/dV at v; false where a term fails
  double f = 0, slope = 0;
  auto at = [&](double v) {
    double dfdV = 0;
    f = nan;
    p.equationForCalculating_V_FromTP(v, f, dfdV);
    p.evaluationError = 0;
    slope = p.dPdV;
    return std::isfinite(f) && std::isfinite(slope);
  };
  const double sign = vapour ? 1 : -1;  // f * sign > 0 short of the root, from Vc
  // the far end: a state of the branch past the root, where P lies beyond the asked one
  double far =
      vapour ? std::fmax(R * p.T / p.P, 2 * p.Vc) : std::fmin(p.estimate_Vl0(), 0.9 * p.Vc);
  for (int k = 0;; ++k) {
    if (!(far > 0) || !std::isfinite(far) || k == 60)
      return nan;
    if (at(far) && slope < 0 && sign * f < 0)
      break;
    far *= vapour ? 2 : 0.9;
    if (!vapour && far <= p.getVolumeMinimum())
      return nan;
  }
  // near: the first state from the far end towards Vc (in steps of 2 % of V) inside a loop or
  // short of the root. An isotherm may loop twice with a stable stretch about Vc between the
  // loops (IAPWS-95 13 K below its Tc, where dP/dV < 0 at Vc): the branch's own root is the
  // one met coming from its side. None up to Vc: the isotherm does not turn back there.
  const auto shortOfTheRoot = [&] { return slope >= 0 || sign * f > 0; };
  double near = far;
  for (int k = 0; k < 5000; ++k) {
    const double next = vapour ? std::fmax(0.98 * near, p.Vc) : std::fmin(near / 0.98, p.Vc);
    if (!at(next))
      return nan;
    if (shortOfTheRoot()) {
      near = next;
      break;
    }
    far = next;
    if (next == p.Vc)
      return nan;
    near = next;
  }
  if (!shortOfTheRoot())
    return nan;
  // on the branch once a point between near and the root has dP/dV < 0
  bool onBranch = slope < 0;
  for (int k = 0; k < 200 && !onBranch && std::fabs(std::log(far / near)) > 1e-12; ++k) {
    const double mid = std::sqrt(near * far);
    if (!at(mid))
      return nan;
    if (slope >= 0 || sign * f > 0) {
      near = mid;
      onBranch = slope < 0;
    } else {
      far = mid;
    }
  }
  if (!onBranch)
    return nan;  // the bisection closed on the spinodal: no root beyond it
  // Newton steps on the monotonic stretch between near and far
  double v = far;
  for (int k = 0; k < 200; ++k) {
    if (!at(v) || !(slope < 0))
      return nan;
    (sign * f > 0 ? near : far) = v;
    double next = v - f / slope;
    if (!(next > std::fmin(near, far) && next < std::fmax(near, far)))
      next = 0.5 * (near + far);
    if (std::fabs(next - v) <= 1e-15 * v || f == 0)
      return next;
    v = next;
  }
  return nan;
}

}  // namespace

bool takeTheRootOfItsOwnBranch(FluidPhase& p, bool vapour,
                               const std::function<bool(double)>& solveFrom)
{
  const double found = p.V;
  const std::string said = p.refusal;
  const double own = rootOnItsOwnBranch(p, vapour);
  if (std::isfinite(own) && solveFrom(own) && (vapour ? p.V > p.Vc : p.V < p.Vc))
    return true;
  p.refusal = said;
  return solveFrom(found);
}

void FluidPhase::calculate_molar_volume()
{
  errorflag = 0;
  refusal.clear();
  if (!termsSized() || !(T > 0) || !std::isfinite(T) || !std::isfinite(P) ||
      refusedOutsidePublishedRange()) {
    // no model, no state to solve for, or one the model does not describe (which says why)
    errorflag = 1;
    refusal = publishedRangeRefusal();
    return;
  }
  // what a failed solve leaves as it was
  const double V0 = V, Z0 = Z, dZdV0 = dZdV, dPdV0 = dPdV, dZdP0 = dZdP;
  volumeSolver->_setEquationToSolve(this,
                                    equationMember(&FluidPhase::equationForCalculating_V_FromTP));
  calculate_fixed_parameters();
  if (takeTheCriticalVolume(*this))
    return;

  // a vapour far below 1 bar lies beyond the solver's usual upper bound (the ideal gas at
  // 300 K and 1e-8 bar has 2.5e6 m3/mol): the bound is raised to ten ideal-gas volumes for
  // this solve and put back after it
  const short boundFlag0 = volumeSolver->boundFlag;
  const double lower0 = volumeSolver->lowerBound, upper0 = volumeSolver->upperBound;
  if (boundFlag0 && std::isfinite(10 * R * T / P) && 10 * R * T / P > upper0)
    volumeSolver->set_bounds(lower0, 10 * R * T / P);

  double start;
  if (phaseKind == kLiquid)
    start = estimate_Vl0();
  else if (phaseKind == kVapourFromStart)
    start = Vv0;
  else
    start = R * T / P;

  bool ok = solveVolumeFrom(start);
  if (!ok) {
    if (phaseKind == kVapour) {
      ok = solveVolumeFrom(Vv0);
      if (!ok)
        ok = solveVolumeFrom(4.5 * estimate_Vl0());
    } else if (phaseKind == kLiquid) {
      for (double restart : {1.7e-5, 1.8e-5, 2e-5, 2.2e-5})
        if (solveVolumeFrom(restart)) {
          ok = true;
          break;
        }
    }
  }
  // the vapour solve ended on the liquid's branch where the isotherm turns back: the vapour's
  // own root when its branch has one at this pressure (else the root found stays). A liquid
  // solve keeps the root next to its start, which the curve tracers step along on either branch.
  if (ok && phaseKind == kVapour && Vc > 0 && V < Vc)
    ok = takeTheRootOfItsOwnBranch(*this, true, [this](double v) { return solveVolumeFrom(v); });
  volumeSolver->lowerBound = lower0;
  volumeSolver->upperBound = upper0;
  volumeSolver->boundFlag = boundFlag0;
  // whatever the kind, a volume that could not be found is a failure, and the state of
  // before stays
  if (!ok) {
    errorflag = 1;
    evaluationError = 0;
    volume(V0);
    Z = Z0;
    dZdV = dZdV0;
    dPdV = dPdV0;
    dZdP = dZdP0;
  }
}

// f = T R Z / V - P at the phase's V, and its T derivative.
void FluidPhase::equationForCalculating_T_FromVP(double t, double& f, double& dfdT)
{
  temperature(t);
  pressure(P / 100000);
  calculate_fixed_parameters();
  Z = 0;
  dVdT = 0;
  for (int k = 0; k < termCount(); ++k)
    if (Interaction* term = interactions[k]) {
      term->calculate_Z();
      // a term that cannot be evaluated at this (T, V) makes T an invalid trial point
      if (term->failed)
        evaluationError = 1;
      Z += term->Z;
    }
  if (idealInteraction) {
    idealInteraction->calculate_Z();
    Z += idealInteraction->Z;
  }
  calculate_expansivity_derivative();
  f = t * R * Z / V - P;
  dfdT = (Z + dZdT * t) * R / V;
}

void FluidPhase::calculate_temperature()
{
  errorflag = 0;
  if (!termsSized() || !(V > 0) || !std::isfinite(V) || !std::isfinite(P)) {
    errorflag = 1;
    return;
  }
  volumeSolver->_setEquationToSolve(this,
                                    equationMember(&FluidPhase::equationForCalculating_T_FromVP));
  volumeSolver->set_initial_value(T);
  // stays in force for the volume solves that follow
  volumeSolver->set_epsilon(1e-10);
  T = volumeSolver->solve();
  if (!volumeSolver->good() || !(T > 0) || !std::isfinite(T)) {
    errorflag = 1;
    return;
  }
  // the last evaluation was at T: the pressure error of a T within the solver's tolerance
  const double miss = Z * R * T / V - P;
  const double tolerance = 10 * std::fabs(dPdT) * volumeSolver->epsilon * std::fmax(1.0, T) +
                           1e-12 * (std::fabs(P) + R * T / V);
  if (!(std::fabs(miss) <= tolerance) || isThermallyUnstable())
    errorflag = 1;
}

}  // namespace kaldux
