#pragma once
// Hill: the Hill water model as a one-component fluid "H2O": the term HillRes (ln(Vc/V) and
// the residual function) and the ideal-gas term Hillid. Its critical point lies near 690 K,
// from where the critical-point search starts (guesses 690 K and 4.74e-5 m3/mol); every
// property comes from the FluidPhase and WaterEOS operations.
//
// Range: with these coefficients the model is water below about 530 K (saturation pressure
// and densities within 0.35 %, Cv within 2 % of IAPWS-95) and above about 740 K (densities
// within 0.3 % and Cv within 1 % to 1 kbar). Between them its near-critical part (the term
// G W3 of HillRes) is not: the critical point lies at 690 K and 361 bar (water: 647.1 K,
// 220.6 bar), the saturated liquid is 6 % too dense at 600 K, Cv at 573 K and 100 bar is 37.0
// against 54.9 J/(mol K), at 720 K and 500 bar 8 % low, and the compressed liquid turns
// thermally unstable (Cv -0.59 kJ/(kg K) at 620 K and 200 bar). The volume, temperature and
// saturation solves refuse the unstable states (FluidPhase::isThermallyUnstable); the model
// refuses every state of the band (WaterEOS::refusesState), and so does the program. Outside
// the range of its publication, up to 1273.15 K and 10 kbar, no state either (errorflag 1,
// FluidPhase::setPublishedRange): its Cv is 14 % low at 2500 K and 93 % at 3500 K.
#include "kaldux/water/WaterEOS.h"

namespace kaldux {

class Hill : public WaterEOS {
public:
  // kind: 1 vapour, 2 liquid, 5 vapour whose volume solve starts from its start volume.
  explicit Hill(int kind);
  ~Hill() override;
  double saturationPressureStart(double T) override { return waterSaturationPressureStart(T); }

  // The band (K) where its states are not water's.
  static constexpr double kNotWaterFrom = 530;
  static constexpr double kNotWaterTo = 740;
  // The range it serves: K, bar.
  static constexpr double kTmax = 1273.15, kPmax = 10000;
};

}  // namespace kaldux
