#pragma once
// Saul: the water model of the 58-coefficient equation of A. Saul and W. Wagner (J. Phys.
// Chem. Ref. Data 18 (1989) 1537) as a one-component fluid "H2O":
//
//   A/(RT) = ln delta + phi0(tau) + phi_r(delta, tau)
//
// from the residual term Saul58 (-ln V + phi_r) and the ideal-gas term Saulid (ln Vc + phi0).
// Adds a test of mechanical instability on fitted spinodal volumes; every other property
// comes from the FluidPhase and WaterEOS operations.
#include "kaldux/water/WaterEOS.h"

namespace kaldux {

class Saul : public WaterEOS {
public:
  // kind: 1 vapour, 2 liquid, 5 vapour whose volume solve starts from its start volume.
  explicit Saul(int kind);
  ~Saul() override;
  double saturationPressureStart(double T) override { return waterSaturationPressureStart(T); }

  // 1 below 230 K, or strictly between the liquid and gas spinodal volumes below 647.07 K
  // (T in K, V in m3/mol); else 0. Reads nothing of the model's state.
  char isInstable(double T, double V) override;

  // The fitted spinodal volumes of the model (cm3/mol) at T (K), 230 <= T < 647.07, each
  // piecewise in T and continuous. The middle pieces (632.57 to 646.57 K liquid, 603.57 to
  // 645.57 K gas) are cubics in sqrt(647.067 - T) fitted to the model's mechanical spinodal,
  // plus the straight line in T that joins them to the pieces on either side.
  static double liquidSpinodalVolume(double T);
  static double gasSpinodalVolume(double T);
};

}  // namespace kaldux
