#pragma once
// HGK: the Haar-Gallagher-Kell equation of state for water (L. Haar, J. S. Gallagher and
// G. S. Kell, NBS/NRC Steam Tables, 1984) as a one-component fluid "H2O": the base-function
// term HGKbase (with ln(rho R T/P0)), the residual term HGKres and the ideal-gas term HGKid.
// Adds a fitted test of mechanical instability; every other property comes from the
// FluidPhase and WaterEOS operations. The model keeps its own critical point, 647.124 K,
// 220.53 bar and 60.7 cm3/mol (IAPWS-95: 647.096 K, 220.64 bar, 55.95 cm3/mol).
//
// Range: its data reach 1273.15 K, and beyond about 4 kbar its equation departs from water
// (evaluated independently of this code, against IAPWS-95; no coefficient refitted one at a
// time mends it): its cold liquid's Cv falls (300 K: 8.8 J/(mol K) low at 6 kbar, 0.74
// against 61.56 at 10 kbar), and its density at 10 kbar lies 0.5 % high at 500 K and 2.8 % at
// 1273 K. It serves up to 1273.15 K and 4000 bar (Cv within 3 %, density within 0.6 %, 1.3 %
// at 1273 K); beyond, no state (errorflag 1, FluidPhase::setPublishedRange). The supercooled
// liquid below 273.15 K is its equation extrapolated, as for every water model.
#include "kaldux/water/WaterEOS.h"

namespace kaldux {

class HGK : public WaterEOS {
public:
  // kind: 1 vapour, 2 liquid, 5 vapour whose volume solve starts from its start volume.
  explicit HGK(int kind);
  ~HGK() override;
  double saturationPressureStart(double T) override { return waterSaturationPressureStart(T); }

  // The range it serves: K, bar.
  static constexpr double kTmax = 1273.15, kPmax = 4000;

  // 1 below 230 K or between the fitted liquid and vapour spinodal volumes of the model (T in K,
  // V in m3/mol, bounds strict), 0 from 647.13 K up. Reads nothing of the model's state.
  char isInstable(double T, double V) override;

  // The fitted liquid and vapour spinodal volumes (cm3/mol) at T (K), 230 K <= T < 647.13 K.
  static double liquidSpinodalBound(double T);
  static double vapourSpinodalBound(double T);
};

}  // namespace kaldux
