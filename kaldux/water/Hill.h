#pragma once
// Hill: the Hill water model as a one-component fluid "H2O": the term HillRes (ln(Vc/V) and
// the residual function) and the ideal-gas term Hillid. Its critical point lies near 690 K,
// from where the critical-point search starts (guesses 690 K and 4.74e-5 m3/mol); every
// property comes from the FluidPhase and WaterEOS operations.
//
// Range: with these coefficients the model is water below about 530 K (saturation pressure
// and densities within 0.35 % of IAPWS-95) and in the fluid above about 700 K (within 0.6 %
// to 1 kbar). Between them, near its saturation curve and critical point, it is not: the
// critical point lies at 690 K and 361 bar (water: 647.1 K, 220.6 bar), the saturated liquid
// is 6 % too dense at 600 K, and the compressed liquid turns thermally unstable (Cv -0.59
// kJ/(kg K) at 620 K and 200 bar). The volume, temperature and saturation solves refuse such
// states (FluidPhase::isThermallyUnstable).
#include "kaldux/water/WaterEOS.h"

namespace kaldux {

class Hill : public WaterEOS {
public:
  // kind: 1 vapour, 2 liquid, 5 vapour whose volume solve starts from its start volume.
  explicit Hill(int kind);
  ~Hill() override;
};

}  // namespace kaldux
