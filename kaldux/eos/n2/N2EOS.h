#pragma once
// N2EOS: the base of the nitrogen models, a FluidPhase whose curves reach down to 40 K (the
// triple point of nitrogen is at 63.151 K). Everything else is the FluidPhase's.
#include "kaldux/fluid/FluidPhase.h"

namespace kaldux {

class N2EOS : public FluidPhase {
public:
  // numberOfTerms term slots, the phase kind, the dynamic-pressure flag (as FluidPhase).
  N2EOS(int numberOfTerms, int phaseKind, char withVenturi);
  ~N2EOS() override;

  // 5R/2: nitrogen's molecule is linear.
  LeastHeatCapacity leastHeatCapacityOfMolecules() const override;

  static constexpr double kTmin = 40.0;  // K
};

}  // namespace kaldux
