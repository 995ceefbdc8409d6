#include "kaldux/eos/n2/Jacobsen.h"

#include "kaldux/eos/n2/JacobsenId.h"
#include "kaldux/eos/n2/JacobsenRes1.h"

namespace kaldux {

Jacobsen::Jacobsen(int kind) : N2EOS(1, kind, 0)
{
  // the terms are in place before the component count, which sizes them
  set_interaction(0, new JacobsenRes1);
  idealInteraction = new JacobsenId;
  Vl0 = 3.2e-5;
  Vv0 = 3e-4;
  TcEstimate = 130.0;
  VcEstimate = 9e-5;
  setModelName("Jacobsen N2");
  FluidPhase::number_of_components(1);
  setComponent(0, "N2");
  molarMass[0] = kMolarMass;
  M = kMolarMass;
}

Jacobsen::~Jacobsen() = default;

}  // namespace kaldux
