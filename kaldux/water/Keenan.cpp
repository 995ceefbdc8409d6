#include "kaldux/water/Keenan.h"

#include "kaldux/water/KeenanId.h"
#include "kaldux/water/KeenanRes.h"

namespace kaldux {

Keenan::Keenan(int kind) : WaterEOS(1, kind, 0)
{
  set_interaction(0, new KeenanRes);
  idealInteraction = new KeenanId;
  Vl0 = 1.8e-5;
  Vv0 = 2e-4;
  setModelName("Keenan");
  FluidPhase::number_of_components(1);
  add_components("H2O");
  M = kMolarMass;
  molarMass[0] = kMolarMass;
}

Keenan::~Keenan() = default;

}  // namespace kaldux
