// FluidPhase: thermal stability of a state. A homogeneous phase exists only where its heat
// capacity at constant volume is positive and its speed of sound is real; the volume solve
// tests the mechanical condition dP/dV < 0 itself. No fluid has less heat capacity at constant
// volume than the translation of its molecules gives, 3R/2 (the monatomic ideal gas; rotation,
// vibration and the configurational part only add to it): a state below it is a root of the
// equation that no fluid has.
//
// With a = A/(RT) summed over the terms: Cv = -R T (2 a_T + T a_TT),
// Cp = Cv - T (dP/dT)_V^2 / (dP/dV)_T, (dP/dV)_S = (dP/dV)_T - T (dP/dT)_V^2 / Cv,
// c^2 = -V^2/M (dP/dV)_S and the Joule-Thomson coefficient (T (dV/dT)_P - V) / Cp.
#include <cmath>
#include <string>

#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/fluid/TVJudge.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

constexpr double R = 8.31434;  // J/(mol K)
// the least heat capacity at constant volume of any fluid, J/(mol K)
constexpr double kTranslationalCv = 1.5 * R;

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

bool FluidPhase::isThermallyUnstable()
{
  const HeatCapacities h = heatCapacities();
  if (h.failed)
    return true;
  // a model that describes no ideal-gas heat capacity cannot be judged on Cv
  if (h.part == IdealGasPart::kNone)
    return false;
  return !(h.Cv >= kTranslationalCv) || !(h.dPdVS < 0) || !std::isfinite(h.dPdVS) ||
         exceedsHeatCapacityOfAnyFluid(T, V, h.Cv);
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
  return whyThermallyNoPhase();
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
  if (!(h.Cv >= kTranslationalCv))
    return formatC("its heat capacity at constant volume, %.2f J/(mol K) with %s, is below "
                   "%.2f J/(mol K) (3R/2), the translational part alone, which no fluid lacks",
                   printable(h.Cv), part, kTranslationalCv);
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

std::string FluidPhase::judgeStateAtTV(double asked)
{
  if (errorflag == 0) {
    // a state the model gives that is not of its substance (outside its range), or one no
    // phase has (between the spinodals, thermally unstable)
    refusal = refusalOfState(true);
  } else if (refusal.empty() && !(asked > getVolumeMinimum())) {
    CNumericLocale c;
    refusal = formatC("is no state: it lies within the model's excluded volume (%g cm3/mol)",
                      printable(1e6 * getVolumeMinimum()));
  } else if (refusal.empty()) {
    // a state the model could not evaluate says why where the state tells
    refusal = refusalOfState(true);
    if (refusal.empty())
      refusal = "is no state: " + whyNotEvaluated(*this);
  }
  if (!refusal.empty())
    errorflag = 1;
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
  const std::string why = p.judgeStateAtTV(v);
  p.refusal = saved;
  p.errorflag = 0;
  p.evaluationError = 0;
  return why;
}

}  // namespace kaldux
