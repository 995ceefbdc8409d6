#pragma once
// Keenan: the water model of the steam tables of J. H. Keenan, F. G. Keyes, P. G. Hill and
// J. G. Moore (Steam Tables, Wiley 1969) as a one-component fluid "H2O":
//
//   A/(RT) = ln rho + rho Q(rho, tau) + psi0(T) / (R_K T)
//
// from the residual term KeenanRes (ln rho + rho Q) and the ideal-gas term KeenanId. Every
// property comes from the FluidPhase and WaterEOS operations; no state is reported unstable
// by a fitted test. The model keeps its own critical point, 647.245 K, 220.79 bar and
// 56.86 cm3/mol (IAPWS-95: 647.096 K, 220.64 bar, 55.95 cm3/mol).
//
// Range: the steam tables it was fitted for, up to 1300 C (1573.15 K) and 1000 bar; beyond,
// no state (errorflag 1, FluidPhase::setPublishedRange). Past them it leaves water: at 300 K
// and 5000 bar its thermal expansion turns negative (IAPWS-95: +4.43e-4 1/K), at 3000 K and
// 1 bar its Cv is 86 % low. The supercooled liquid below 273.15 K is its equation
// extrapolated, as for every water model.
#include "kaldux/water/WaterEOS.h"

namespace kaldux {

class Keenan : public WaterEOS {
public:
  // kind: 1 vapour, 2 liquid, 5 vapour whose volume solve starts from its start volume.
  explicit Keenan(int kind);
  ~Keenan() override;
  double saturationPressureStart(double T) override { return waterSaturationPressureStart(T); }

  // The range it serves: K, bar.
  static constexpr double kTmax = 1573.15, kPmax = 1000;
};

}  // namespace kaldux
