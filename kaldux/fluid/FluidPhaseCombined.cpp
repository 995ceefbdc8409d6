// FluidPhase: a state from two given quantities with every result of the fluid at that state.
// The operations called are virtual, so a model's overrides take part.
#include "kaldux/fluid/FluidPhase.h"

namespace kaldux {

void FluidPhase::calculateFromTP(double t, double p, char print)
{
  temperature(t);
  pressure(p);
  calculate_molar_volume();
  calculate_fugacities();
  calculate_state_functions();
  if (print)
    dump();
}

void FluidPhase::calculateFromTV(double t, double v, char print)
{
  temperature(t);
  volume(v);
  calculate_state_functions();
  calculate_fugacities();
  if (print)
    dump();
}

void FluidPhase::calculateFromVP(double v, double p, char print)
{
  volume(v);
  pressure(p);
  calculate_temperature();
  calculate_state_functions();
  calculate_fugacities();
  if (print)
    dump();
}

}  // namespace kaldux
