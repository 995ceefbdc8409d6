// FluidPhase: a state from two given quantities with every result of the fluid at that state.
// The operations called are virtual, so a model's overrides take part.
#include <cmath>
#include <string>
#include <tuple>
#include <utility>

#include "kaldux/fluid/CriticalLimit.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/fluid/SolvedPressure.h"
#include "kaldux/fluid/TVJudge.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/fluid/DiluteGas.h"

namespace kaldux {

void FluidPhase::calculateFromTP(double t, double p, char print)
{
  temperature(t);
  pressure(p);
  calculate_molar_volume();
  calculate_fugacities();
  const double fugacityP = P;  // the pressure the fugacity coefficients are f / P of
  calculate_state_functions();
  // at the model's critical point, where the volume solve puts a state of its pressure, dP/dV
  // is 0 from below whatever sign rounding leaves it
  if (errorflag == 0 && V == Vc && isAtTheCriticalPoint(T, V))
    dPdV = 0;
  // The volume solved is that of the asked pressure to its last digits, but the pressure
  // computed back from it carries the rounding of Z = 1 + ..., which in a liquid far below
  // its Z of 1 is a large part of P (2e-4 Pa of 23 Pa at 235 K). The state is put at the
  // asked pressure: Z, the fugacity coefficients (f = phi P stays) and H and G with it.
  const double asked = 1e5 * p;
  if (errorflag == 0 && asked != 0 && P != 0 && fugacityP != 0 &&
      meetsSolvedPressure(*this, asked)) {
    H += (asked - P) * V;
    G += (asked - P) * V;
    Z *= asked / P;
    for (int i = 0; i < n; ++i)
      fugcoef[i] *= fugacityP / asked;
    P = asked;
  }
  if (print)
    dump(roundingOfVolumeSolvedAtP(*this));
}

FluidPhase::KindRoots FluidPhase::rootsOfBothKindsAtTP(double t, double p)
{
  const int kind = phaseKind;
  // the molar volume and Gibbs energy of the root of one kind, NaN when there is none
  auto root = [&](int k, double& v, double& g) {
    set_the_phase_as(k);
    temperature(t);
    pressure(p);
    calculate_molar_volume();
    // a liquid solve from its start can end on the vapour's root where the isotherm turns back
    if (k == kLiquid && errorflag == 0 && Vc > 0 && V > Vc &&
        !takeTheRootOfItsOwnBranch(*this, false, [this](double w) { return solveVolumeFrom(w); }))
      errorflag = 1;
    v = g = std::nan("");
    if (errorflag || !(V > 0) || !std::isfinite(V))
      return;
    calculate_state_functions();
    v = V;
    g = G;
  };
  KindRoots r;
  root(kLiquid, r.vl, r.gl);
  r.liquidRefusal = refusal;
  root(kVapour, r.vv, r.gv);
  r.vapourRefusal = refusal;
  set_the_phase_as(kind);
  return r;
}

int FluidPhase::stableKindAtTP(double t, double p)
{
  // a state outside the model's published range has no root of either kind, for that reason
  temperature(t);
  pressure(p);
  if (refusedOutsidePublishedRange()) {
    refusal = publishedRangeRefusal();
    return kPhaseUnset;
  }
  KindRoots r = rootsOfBothKindsAtTP(t, p);
  // a root of a mixture inside its diffusion spinodal is no phase: the other kind's
  // root is taken, none when it has none either
  for (auto [v, g, why] : {std::tuple{r.vl, &r.gl, &r.liquidRefusal},
                           std::tuple{r.vv, &r.gv, &r.vapourRefusal}}) {
    if (!std::isfinite(*g))
      continue;
    temperature(t);
    volume(v);
    const std::string material = whyMateriallyUnstable(*this);
    if (material.empty())
      continue;
    CNumericLocale c;
    *why = formatC("of %.6g cm3/mol is no phase: ", printable(1e6 * v)) + material;
    *g = std::nan("");
  }
  const bool liquid = std::isfinite(r.gl), vapour = std::isfinite(r.gv);
  refusal.clear();
  if (!liquid && !vapour) {
    // a model that describes no state of its substance there says so first
    if (refusesState(t, p, std::nan(""), false))
      return kPhaseUnset;
    // a gas too dilute for the computer's numbers: the model at the ideal gas's volume
    if (const double v = kGasConstant * t / (1e5 * p); std::isfinite(v) && 1e5 * p < 1e-25) {
      calculateFromTV(t, v, 0);
      refusal = whyNoStateThatDilute(t, v, P, dPdV, model_name);
      if (!refusal.empty())
        return kPhaseUnset;
    }
    // why each kind found no root, where its solve said (once for the one root both found)
    if (!r.liquidRefusal.empty() && r.liquidRefusal == r.vapourRefusal) {
      refusal = "the root " + r.liquidRefusal;
      return kPhaseUnset;
    }
    for (const auto& [name, why] :
         {std::pair{"liquid", r.liquidRefusal}, std::pair{"vapour", r.vapourRefusal}})
      if (!why.empty())
        refusal += (refusal.empty() ? "" : "; ") + std::string("the ") + name + " root " + why;
    if (refusal.empty())
      refusal = "neither the liquid's nor the vapour's volume solve finds a root";
    return kPhaseUnset;
  }
  int stable = kLiquid;
  if (!vapour)
    stable = kLiquid;
  else if (!liquid)
    stable = kVapour;
  else if (std::fabs(r.vl - r.vv) <= 1e-9 * r.vl)
    stable = kLiquid;  // one state found by both kinds is taken as the liquid's
  else
    stable = r.gv < r.gl ? kVapour : kLiquid;
  // below the model's lowest saturated state its two roots never coexist: the lower Gibbs
  // energy of a root that is no phase of its substance (past the substance's spinodal) does
  // not make it the phase where the other root is one the substance has
  if (liquid && vapour && t < lowestSaturationTemperature) {
    const bool liquidFirst = stable == kLiquid;
    const double v = liquidFirst ? r.vl : r.vv, w = liquidFirst ? r.vv : r.vl;
    if (!whyNoPhaseOfSubstance(t, p, v).empty() && whyNoPhaseOfSubstance(t, p, w).empty() &&
        !otherPhaseOfSubstance(t, p, w).other)
      stable = liquidFirst ? kVapour : kLiquid;
  }
  // a state of another substance than the model stands for
  if (refusesState(t, p, stable == kLiquid ? r.vl : r.vv, true))
    return kPhaseUnset;
  return stable;
}

bool FluidPhase::refusesState(double, double, double, bool)
{
  refusal.clear();
  return false;
}

std::string FluidPhase::whyNoPhaseOfSubstance(double, double, double) const
{
  return "";
}

bool FluidPhase::liesInsideTheSaturationCurve(double, double)
{
  return false;
}

bool FluidPhase::ownSaturationIsTheSubstances() const
{
  return true;
}

std::string FluidPhase::noteWhereASolidIsStable(double, double, double)
{
  return "";
}

FluidPhase::OtherPhaseOfSubstance FluidPhase::otherPhaseOfSubstance(double, double, double) const
{
  return {};
}

void FluidPhase::calculateStableStateFromTP(double t, double p, char print)
{
  const int kind = stableKindAtTP(t, p);
  if (kind == kPhaseUnset) {
    errorflag = 1;
    return;
  }
  set_the_phase_as(kind);
  calculateFromTP(t, p, print);
  // a state whose energies are no numbers (T = 1e300 K: Z 1e-297, h and s NaN) is none
  if (!std::isfinite(H) || !std::isfinite(U) || !std::isfinite(S) || !std::isfinite(G))
    errorflag = 1;
}

void FluidPhase::calculateFromTV(double t, double v, char print)
{
  // no state (or one inside the excluded volume of the first term): nothing is computed and
  // the phase keeps the state it had
  if (!(t > 0) || !std::isfinite(t) || !(v > 0) || !std::isfinite(v) ||
      v <= getVolumeMinimum()) {
    errorflag = 1;
    return;
  }
  temperature(t);
  volume(v);
  errorflag = 0;
  calculate_state_functions();
  calculate_fugacities();
  // a state the model refuses (a term failing, outside its published range) or cannot evaluate
  if (!(std::isfinite(P) && std::isfinite(A) && std::isfinite(U) && std::isfinite(S)))
    errorflag = 1;
  if (outsidePublishedRange())
    refusal = publishedRangeRefusalAtTV(*this, t, v);
  if (print)
    dump();
}

void FluidPhase::calculateFromVP(double v, double p, char print)
{
  if (!(v > 0) || !std::isfinite(v) || !std::isfinite(p)) {
    errorflag = 1;
    return;
  }
  volume(v);
  pressure(p);
  calculate_temperature();
  calculate_state_functions();
  calculate_fugacities();
  if (print)
    dump();
}

}  // namespace kaldux
