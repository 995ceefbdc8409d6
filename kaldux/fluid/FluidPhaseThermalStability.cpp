// FluidPhase: thermal stability of a state. A homogeneous phase exists only where its heat
// capacity at constant volume is positive and its speed of sound is real; the volume solve
// tests the mechanical condition dP/dV < 0 itself. No fluid has less heat capacity at constant
// volume than the translation and rotation of its molecules give (3R/2 for atoms, 5R/2 for
// linear molecules, 3R for non-linear ones; vibration and the configurational part
// <dU^2>/(k T^2) only add to it): a state below it is a root of the equation that no fluid has.
//
// With a = A/(RT) summed over the terms: Cv = -R T (2 a_T + T a_TT),
// Cp = Cv - T (dP/dT)_V^2 / (dP/dV)_T, (dP/dV)_S = (dP/dV)_T - T (dP/dT)_V^2 / Cv,
// c^2 = -V^2/M (dP/dV)_S and the Joule-Thomson coefficient (T (dV/dT)_P - V) / Cp.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "kaldux/fluid/CaloricValues.h"
#include "kaldux/fluid/CriticalBlock.h"
#include "kaldux/fluid/CriticalLimit.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/fluid/GibbsHessian.h"
#include "kaldux/fluid/TVJudge.h"
#include "kaldux/platform/BoundFormat.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/NumberText.h"
#include "kaldux/fluid/DiluteGas.h"

namespace kaldux {

namespace {

constexpr double R = kGasConstant;  // J/(mol K)

// The cells a_T, a_TT, a_V, a_VT, a_VV of one term or of a sum of terms.
struct SecondDerivatives {
  double aT = 0, aTT = 0, aV = 0, aVT = 0, aVV = 0;

  void add(const SecondDerivatives& d)
  {
    aT += d.aT;
    aTT += d.aTT;
    aV += d.aV;
    aVT += d.aVT;
    aVV += d.aVV;
  }
};

// The term's cells at its current state; false when its graph fails there.
bool secondDerivativesOf(Interaction& term, SecondDerivatives& d)
{
  term.calculate_second_derivatives();
  if (term.failed)
    return false;
  const double* c = term.derivatives;
  d = {c[kA_T], c[kA_TT], c[kA_V], c[kA_VT], c[kA_VV]};
  return true;
}

double heatCapacity(double T, const SecondDerivatives& d)
{
  return -R * T * (2 * d.aT + T * d.aTT);
}

}  // namespace

double FluidPhase::substanceIdealGasCv(double)
{
  return 0;
}

const char* FluidPhase::substanceIdealGasName() const
{
  return "";
}

bool FluidPhase::idealGasTermGivesHeatCapacity()
{
  return true;
}

FluidPhase::HeatCapacities FluidPhase::heatCapacities()
{
  HeatCapacities h;
  h.Cv = h.Cp = h.dPdVS = h.JT = std::nan("");
  SecondDerivatives sum, ideal;
  for (int k = 0; k < termCount(); ++k) {
    SecondDerivatives d;
    if (interactions[k] && !secondDerivativesOf(*interactions[k], d)) {
      h.failed = true;
      return h;
    }
    sum.add(d);
  }
  // as in the volume solve, an ideal-gas term that cannot be evaluated adds nothing
  if (idealInteraction && !secondDerivativesOf(*idealInteraction, ideal))
    ideal = {};

  // the model's own ideal-gas heat capacity, whatever its sign, where its term has one; else
  // the substance's where it is known
  const double modelIdeal = heatCapacity(T, ideal);
  double cv = heatCapacity(T, sum);
  if (idealInteraction && idealGasTermGivesHeatCapacity() && modelIdeal != 0) {
    h.part = IdealGasPart::kOwn;
    cv += modelIdeal;
  } else {
    const double substance = substanceIdealGasCv(T);
    if (!(substance > 0))
      return h;  // no ideal-gas heat capacity: nothing caloric can be computed
    h.part = IdealGasPart::kSubstance;
    cv += substance;
  }
  // the ideal-gas term's volume dependence (R T / V) belongs to the pressure in every case
  sum.add({0, 0, ideal.aV, ideal.aVT, ideal.aVV});
  const double dPdVT = -R * T * sum.aVV;
  const double dPdTV = -R * sum.aV - R * T * sum.aVT;
  h.Cv = cv;
  h.Cp = cv - T * dPdTV * dPdTV / dPdVT;
  h.dPdVS = dPdVT - T * dPdTV * dPdTV / cv;
  h.JT = (T * (-dPdTV / dPdVT) - V) / h.Cp;
  return h;
}

FluidPhase::LeastHeatCapacity FluidPhase::leastHeatCapacityOfMolecules() const
{
  return {1.5 * R, "3R/2", "the translational part alone"};
}

FluidPhase::LeastHeatCapacity FluidPhase::leastHeatCapacityOfNonLinearMolecules()
{
  return {3 * R, "3R", "the translation and rotation of its molecules"};
}

FluidPhase::LeastHeatCapacity FluidPhase::leastHeatCapacityOfLinearMolecules()
{
  return {2.5 * R, "5R/2", "the translation and rotation of its linear molecules"};
}

bool FluidPhase::isThermallyUnstable()
{
  const HeatCapacities h = heatCapacities();
  if (h.failed)
    return true;
  // a model that describes no ideal-gas heat capacity cannot be judged on Cv
  if (h.part == IdealGasPart::kNone)
    return false;
  return !(h.Cv >= leastHeatCapacityOfMolecules().Cv) || !(h.dPdVS < 0) ||
         !std::isfinite(h.dPdVS) || exceedsHeatCapacityOfAnyFluid(T, V, h.Cv);
}

bool FluidPhase::isAtTheCriticalPoint(double, double) const
{
  return false;
}

bool FluidPhase::exceedsHeatCapacityOfAnyFluid(double, double, double)
{
  return false;
}

bool FluidPhase::saturatedPhasesAreThermallyUnstable()
{
  const double v = V;
  bool unstable = false;
  for (double side : {Vl, Vv}) {
    volume(side);
    unstable = unstable || isThermallyUnstable();
  }
  volume(v);
  return unstable;
}

std::string FluidPhase::whyNoPhase()
{
  CNumericLocale c;
  // a gas too dilute for the computer's numbers, whatever the model made of it
  if (std::string dilute = whyNoStateThatDilute(T, V, P, dPdV, model_name); !dilute.empty())
    return dilute;
  if (!std::isfinite(P))
    return "the model gives no pressure there";
  // the critical point is the one state of dP/dV = 0 that is a phase
  if (std::isfinite(dPdV) && isAtTheCriticalPoint(T, V))
    return whyThermallyNoPhase();
  if (!(dPdV < 0))
    return "dP/dV >= 0: a volume between the spinodals";
  if (liesInsideTheSpinodals())
    return "a volume between the spinodals, on a stretch of the isotherm that rises again "
           "on both sides";
  if (std::string material = whyMateriallyUnstable(*this); !material.empty())
    return material;
  return whyThermallyNoPhase();
}

namespace {

// The same for three components or more: the Hessian of the molar Gibbs energy in the mole
// fractions at constant T and P, from the fugacities' derivatives, not positive definite
// beyond its rounding.
std::string whyMulticomponentUnstable(FluidPhase& p)
{
  const short flag = p.errorflag;
  p.calculate_fugacities();
  p.errorflag = flag;
  GibbsHessian g;
  if (!gibbsHessian(p, g) || g.m == 0)
    return "";
  const std::vector<double>& H = g.H;
  // a point of the spinodal itself, solved to the rounding of its terms, is its limit
  if (positiveDefinite(H, g.m))
    return "";
  CNumericLocale c;
  std::string what = "its Hessian H not positive definite";
  if (g.m == 1) {
    if (!(H[0] < 0))
      return "";
    what = formatC("H = %.4g < 0", printable(H[0]));
  } else if (g.m == 2) {
    // the one of its two leading minors that is negative
    const double det = H[0] * H[3] - H[1] * H[2];
    if (det < 0)
      what = formatC("det H = H11 H22 - H12^2 = %.4g < 0", printable(det));
    else if (H[0] < 0)
      what = formatC("H11 = %.4g < 0", printable(H[0]));
    else
      return "";
  }
  return "a mixture inside its diffusion spinodal, " + what +
         " (H the Hessian of the molar Gibbs energy in the mole fractions at constant T and P): "
         "it separates into two phases";
}

}  // namespace

bool givesNoCaloricValues(FluidPhase& p)
{
  const FluidPhase::HeatCapacities h = p.heatCapacities();
  if (!h.failed)
    return h.part == FluidPhase::IdealGasPart::kNone;
  // a state whose terms cannot be evaluated: neither an ideal-gas term of the model's own nor
  // the substance's heat capacity
  if (p.idealInteraction && p.idealGasTermGivesHeatCapacity())
    return false;
  return !(p.substanceIdealGasCv(p.T > 0 && std::isfinite(p.T) ? p.T : 298.15) > 0);
}

CaloricValues caloricValues(FluidPhase& p, bool criticalPoint)
{
  if (givesNoCaloricValues(p)) {
    const double none = std::nan("");
    return {none, none, none, none};
  }
  // the critical state as a report decides it: a row beside it is a state like any other
  if (criticalPoint && isTheCriticalState(p)) {
    const CriticalCaloricLimits c = caloricLimitsAtCriticalPoint(p, p.Cv);
    return {c.cvInfinite ? std::numeric_limits<double>::infinity() : c.Cv, c.Cp, c.soundSpeed,
            c.JT};
  }
  return {p.Cv, p.Cp, p.soundSpeed, p.JT};
}

std::string whyMateriallyUnstable(FluidPhase& p)
{
  if (p.n >= 3 && p.x)
    return whyMulticomponentUnstable(p);
  if (p.n != 2 || !p.x || !(p.x[0] > 0) || !(p.x[1] > 0))
    return "";
  p.calculate_critical_parameters();
  const double d2 = criticalF1(p);
  // a point of the spinodal itself, solved to the rounding of its terms, is its limit
  const double scale = std::fabs(p.A_VV * p.A_xx) + p.A_xV * p.A_xV;
  if (!(d2 < -1e-8 * scale))
    return "";
  CNumericLocale c;
  return formatC("a mixture inside its diffusion spinodal, D2 = A_VV A_xx - A_xV^2 = %.4g < 0: "
                 "it separates into two phases",
                 printable(d2));
}

std::string FluidPhase::whyThermallyNoPhase()
{
  CNumericLocale c;
  if (!std::isfinite(P))
    return "the model gives no pressure there";
  const HeatCapacities h = heatCapacities();
  if (h.failed)
    return "a term of the model cannot be evaluated there";
  if (h.part == IdealGasPart::kNone)
    return "";
  const char* part = h.part == IdealGasPart::kOwn ? "the model's ideal-gas part"
                                                  : "the substance's ideal-gas part";
  if (!(h.Cv > 0))
    return formatC("thermally unstable: its heat capacity at constant volume, %.2f J/(mol K) "
                   "with %s, is not positive",
                   printable(h.Cv), part);
  const LeastHeatCapacity least = leastHeatCapacityOfMolecules();
  if (!(h.Cv >= least.Cv)) {
    // the bound in the same words at every state (a curve's gap names it), and the value with
    // the digits that tell it from the bound
    return "its heat capacity at constant volume, " +
           numberBeyondBound("%.*f", 2, printable(h.Cv), least.Cv) +
           formatC(" J/(mol K) with %s, is below %.4f J/(mol K) (%s), %s, which no fluid lacks",
                   part, least.Cv, least.inR, least.origin);
  }
  // the speed of sound falls to 0 at the critical point, where rounding leaves (dP/dV)_S on
  // either side of 0
  const bool critical = std::isfinite(h.dPdVS) && isAtTheCriticalPoint(T, V);
  if ((!(h.dPdVS < 0) && !critical) || !std::isfinite(h.dPdVS))
    return formatC("thermally unstable: its speed of sound is not real (Cv %.2f J/(mol K) "
                   "with %s)",
                   printable(h.Cv), part);
  if (exceedsHeatCapacityOfAnyFluid(T, V, h.Cv))
    return formatC("its heat capacity at constant volume, %.4g J/(mol K) with %s, is more "
                   "than any fluid of the model's substance has there",
                   printable(h.Cv), part);
  return "";
}

std::string FluidPhase::refusalOfState(bool mechanically)
{
  if (refusesState(T, 1e-5 * P, V, false))
    return "is refused: " + refusal;
  const std::string why = mechanically ? whyNoPhase() : whyThermallyNoPhase();
  return why.empty() ? why : "is no phase (" + why + ")";
}

namespace {

// The model's own judge of a state asked at T and V (the phase at it, computed): why it is
// refused or no state, left in `refusal` with the error flag set; empty for a sound state.
std::string judgeModelStateAtTV(FluidPhase& p, double asked)
{
  // a gas too dilute for the computer's numbers, whatever the model made of it
  if (std::string dilute = whyNoStateThatDilute(p.T, asked, p.P, p.dPdV, p.model_name);
      !dilute.empty()) {
    p.refusal = "is no state: " + dilute;
    p.errorflag = 1;
    return p.refusal;
  }
  if (p.errorflag == 0) {
    // a state the model gives that is not of its substance (outside its range), or one no
    // phase has (between the spinodals, thermally unstable)
    p.refusal = p.refusalOfState(true);
  } else if (p.refusal.empty() && !(asked > p.getVolumeMinimum())) {
    CNumericLocale c;
    p.refusal = formatC("is no state: it lies within the model's excluded volume (%g cm3/mol)",
                        printable(1e6 * p.getVolumeMinimum()));
  } else if (p.refusal.empty()) {
    // a state the model could not evaluate says why where the state tells
    p.refusal = p.refusalOfState(true);
    if (p.refusal.empty())
      p.refusal = "is no state: " + whyNotEvaluated(p);
  }
  if (!p.refusal.empty())
    p.errorflag = 1;
  return p.refusal;
}

}  // namespace

std::string FluidPhase::judgeStateAtTV(double asked)
{
  judgeModelStateAtTV(*this, asked);
  // a sound state of the model's that its substance has not (a single state, not a curve's)
  if (refusal.empty() && errorflag == 0)
    if (const std::string why = whyNoPhaseOfSubstance(T, 1e-5 * P, V); !why.empty()) {
      refusal = "is refused: " + why;
      errorflag = 1;
    }
  return refusal;
}

// Why the model could not evaluate the state it is at: a term that failed, a fugacity that is
// no number (the first one), or an energy that is none.
std::string whyNotEvaluated(const FluidPhase& p)
{
  if (p.aTermFailed())
    return "a term of the model cannot be evaluated there";
  for (int i = 0; i < p.n && p.fugcoef && p.fugacity && std::isfinite(p.Z); ++i) {
    if (std::isfinite(p.fugcoef[i]) && std::isfinite(p.fugacity[i]))
      continue;
    CNumericLocale c;
    const char* name = p.componentName && p.componentName[i] ? p.componentName[i] : "?";
    return formatC("the fugacity of %s cannot be computed there: its coefficient is no finite "
                   "number (ln phi = %.6g)",
                   name, printable(p.rcp[i] - std::log(std::fabs(p.Z))));
  }
  return "the model gives no finite energy there";
}

std::string refusalAtTV(FluidPhase& p, double t, double v)
{
  const std::string saved = p.refusal;
  p.refusal.clear();
  p.calculateFromTV(t, v, 0);
  const std::string why = judgeModelStateAtTV(p, v);
  p.refusal = saved;
  p.errorflag = 0;
  p.evaluationError = 0;
  return why;
}

std::string refusedStateAtTV(const std::string& t, const std::string& v, const std::string& why)
{
  return "the state at T = " + t + " K and V = " + v + " cm3/mol " +
         (why.empty()                ? std::string("could not be computed")
          : why.rfind("is ", 0) == 0 ? why
                                     : "is refused: " + why);
}

InsideTheSaturationCurve insideTheSaturationCurve(FluidPhase& p, double t, double v)
{
  InsideTheSaturationCurve in;
  in.inside = p.liesInsideTheSaturationCurve(t, v);
  if (!in.inside || p.ownSaturationIsTheSubstances())
    return in;
  const std::string saved = p.refusal;
  p.calculateTheSaturationPressure(t);
  // a pair not found again is not named, nor taken for the substance's
  in.inside = p.errorflag == 0 && p.Vv > p.Vl;
  in.modelsOwn = in.inside;
  in.psat = 1e-5 * p.P;  // at its vapour, the last state evaluated
  in.Vl = p.Vl;
  in.Vv = p.Vv;
  p.errorflag = 0;
  p.refusal = saved;
  return in;
}

namespace {

// The note on a phase on the other side of its substance's saturation pressure: the model's
// curve lies off the substance's (the reference equation's is the substance's, and judged by
// its own curve); the model's own critical point is neither phase. Empty for none.
std::string otherPhaseNote(const FluidPhase& p)
{
  const FluidPhase::OtherPhaseOfSubstance other = p.otherPhaseOfSubstance(p.T, 1e-5 * p.P, p.V);
  if (!other.other || other.modelIsTheReference || p.isAtTheCriticalPoint(p.T, p.V))
    return "";
  CNumericLocale c;
  return formatC("a %s %s %s's saturation pressure at this temperature (%s bar on %s), where "
                 "%s %s.",
                 other.modelGivesLiquid ? "liquid" : "vapour",
                 other.modelGivesLiquid ? "below" : "above", other.substance,
                 formatBoundBeside(other.psat, 1e-5 * p.P, 6).c_str(), other.reference,
                 other.substance, other.modelGivesLiquid ? "boils" : "condenses");
}

}  // namespace

std::string metastabilityNoteAtTV(const FluidPhase& p, const InsideTheSaturationCurve& inside)
{
  // a sound state under tension exists only as a metastable liquid, for every model
  if (p.P <= 0)
    return "This state is metastable: a liquid stretched to a pressure at or below 0, which a "
           "vapour would relieve.";
  // the critical point ends the saturation curve: it lies on it, not inside
  const bool within = inside.inside && !p.isAtTheCriticalPoint(p.T, p.V);
  if (within && !inside.modelsOwn)
    return "This state is metastable: it lies inside the saturation curve, where liquid and "
           "vapour together are the stable state.";
  const std::string other = otherPhaseNote(p);
  if (!within)
    return other.empty() ? other : "This state is metastable: " + other;
  // inside a curve that is the model's alone: metastable on the model, whose pair is named;
  // its substance's phase there is said where it is the other one
  CNumericLocale c;
  std::string note = formatC(
      "This state is metastable on %s: it lies inside the model's own saturation curve at this "
      "temperature (its saturated liquid %s and vapour %s cm3/mol, at %s bar), where the "
      "model's liquid and vapour together are its stable state.",
      p.rangeModelName(), formatBoundBeside(1e6 * inside.Vl, 1e6 * p.V, 6).c_str(),
      formatBoundBeside(1e6 * inside.Vv, 1e6 * p.V, 6).c_str(),
      formatBoundBeside(inside.psat, 1e-5 * p.P, 6).c_str());
  if (!other.empty())
    note += " It is also " + other;
  return note;
}

}  // namespace kaldux
