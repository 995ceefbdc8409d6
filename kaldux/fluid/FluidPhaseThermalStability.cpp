// FluidPhase: thermal stability of a state. A homogeneous phase exists only where its heat
// capacity at constant volume is positive and its speed of sound is real; the volume solve
// tests the mechanical condition dP/dV < 0 itself.
//
// With a = A/(RT) summed over the terms: Cv = -R T (2 a_T + T a_TT) and
// c^2 M / V^2 = -(dP/dV)_T + T (dP/dT)_V^2 / Cv.
#include <cmath>

#include "kaldux/fluid/FluidPhase.h"

namespace kaldux {

namespace {

constexpr double R = 8.31434;  // J/(mol K)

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

bool FluidPhase::idealGasTermGivesHeatCapacity()
{
  return true;
}

bool FluidPhase::isThermallyUnstable()
{
  SecondDerivatives sum, ideal;
  for (int k = 0; k < termCount(); ++k) {
    SecondDerivatives d;
    if (interactions[k] && !secondDerivativesOf(*interactions[k], d))
      return true;
    sum.add(d);
  }
  // as in the volume solve, an ideal-gas term that cannot be evaluated adds nothing
  if (idealInteraction && !secondDerivativesOf(*idealInteraction, ideal))
    ideal = {};
  sum.add(ideal);

  // the ideal-gas heat capacity: the model's own, else the substance's where it is known
  double cv = heatCapacity(T, sum);
  double modelIdeal = heatCapacity(T, ideal);
  if (!idealGasTermGivesHeatCapacity()) {
    // an ideal-gas term of another substance than the phase's says nothing of its Cv
    cv -= modelIdeal;
    modelIdeal = 0;
  }
  if (!(modelIdeal > 0)) {
    const double substance = substanceIdealGasCv(T);
    // a model that describes no ideal-gas heat capacity cannot be judged on Cv
    if (!(substance > 0))
      return false;
    cv += substance - modelIdeal;
  }
  const double dPdVT = -R * T * sum.aVV;
  const double dPdTV = -R * sum.aV - R * T * sum.aVT;
  const double c2 = -dPdVT + T * dPdTV * dPdTV / cv;
  return !(cv > 0) || !(c2 > 0) || !std::isfinite(c2);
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

}  // namespace kaldux
