/*
 * Sets up a one-component phase around a single SternerCO2 term; the critical-point estimates are
 * not assigned here and keep their inherited values.
 */
#include "kaldux/eos/co2/Sterner.h"

#include "kaldux/eos/co2/SternerCO2.h"

namespace kaldux {

Sterner::Sterner(int kind) : CO2EOS(1, static_cast<short>(kind), 0)
{
  set_interaction(0, new SternerCO2);
  idealInteraction = nullptr;
  Vl0 = 2e-5;
  Vv0 = 2e-4;
  setModelName("Sterner & Pitzer CO2");
  FluidPhase::number_of_components(1);
  setComponent(0, "CO2");
  molarMass[0] = kMolarMass;
  M = kMolarMass;
}

Sterner::~Sterner() = default;

}  // namespace kaldux
