#include "kaldux/fluid/SaturatedDigits.h"

#include <cmath>

#include "kaldux/fluid/CriticalLimit.h"

namespace kaldux {

SaturatedDigits saturatedDigits(FluidPhase& p, int wanted)
{
  if (!(p.Vl < p.Vv))
    return {wanted, wanted, wanted};
  const double P = p.P;
  const int flag = p.errorflag;
  double dH = 0;
  int digits[2] = {wanted, wanted};
  const double volumes[2] = {p.Vl, p.Vv};
  for (int side = 0; side < 2; ++side) {
    p.volume(volumes[side]);
    p.calculate_state_functions();
    const double e = roundingOfVolumeAtP(p);
    digits[side] = digitsHeld(volumes[side], e, wanted);
    dH += std::fabs(p.T * p.dPdT + p.V * p.dPdV) * p.V * e;
  }
  p.P = P;
  p.errorflag = flag;
  return {digits[0], digits[1], digitsHeld(p.deltaHvap, dH / std::fabs(p.deltaHvap), wanted)};
}

}  // namespace kaldux
