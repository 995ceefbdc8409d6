#pragma once
// Hill: the Hill water model as a one-component fluid "H2O": the term HillRes (ln(Vc/V) and
// the residual function) and the ideal-gas term Hillid. Its critical point lies near 690 K,
// from where the critical-point search starts (guesses 690 K and 4.74e-5 m3/mol); every
// property comes from the FluidPhase and WaterEOS operations.
#include "kaldux/water/WaterEOS.h"

namespace kaldux {

class Hill : public WaterEOS {
public:
  // kind: 1 vapour, 2 liquid, 5 vapour whose volume solve starts from its start volume.
  explicit Hill(int kind);
  ~Hill() override;
};

}  // namespace kaldux
