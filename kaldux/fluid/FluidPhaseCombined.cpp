// FluidPhase: a state from two given quantities with every result of the fluid at that state.
// The operations called are virtual, so a model's overrides take part.
#include <cmath>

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
  // no state (or one inside the excluded volume of the first term): nothing is computed and
  // the phase keeps the state it had
  if (!(t > 0) || !std::isfinite(t) || !(v > 0) || !std::isfinite(v) ||
      v <= getVolumeMinimum()) {
    errorflag = 1;
    return;
  }
  temperature(t);
  volume(v);
  calculate_state_functions();
  calculate_fugacities();
  // a state the model cannot evaluate
  errorflag = std::isfinite(P) && std::isfinite(A) && std::isfinite(U) && std::isfinite(S) ? 0
                                                                                          : 1;
  if (print)
    dump();
}

void FluidPhase::calculateFromVP(double v, double p, char print)
{
  if (!(v > 0) || !std::isfinite(v) || !std::isfinite(p)) {
    errorflag = 1;
    return;
  }
  volume(v);
  pressure(p);
  calculate_temperature();
  calculate_state_functions();
  calculate_fugacities();
  if (print)
    dump();
}

}  // namespace kaldux
