#include "kaldux/water/Hill.h"

#include "kaldux/water/HillRes.h"
#include "kaldux/water/Hillid.h"

namespace kaldux {

Hill::Hill(int kind) : WaterEOS(1, kind, 0)
{
  set_interaction(0, new HillRes);
  idealInteraction = new Hillid;
  Vl0 = 1.8e-5;
  Vv0 = 2e-4;
  setModelName("Hill");
  FluidPhase::number_of_components(1);
  add_components("H2O");
  TcEstimate = 690.0;
  VcEstimate = 4.74e-5;
  molarMass[0] = kMolarMass;
  M = molarMass[0];
}

Hill::~Hill() = default;

}  // namespace kaldux
