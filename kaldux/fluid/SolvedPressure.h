// The pressure a state function leaves after computing P back from V.
#pragma once

#include <cmath>

namespace kaldux {

// At a volume solved for a pressure, the pressure computed back from it lies within the
// solve's rounding of the one asked (a state on a range's bound would land an ulp past it):
// the state keeps the asked pressure then, else takes the computed one.
inline double solvedPressure(double asked, double computed)
{
  constexpr double kRounding = 1e-9;  // relative
  return std::fabs(computed - asked) <= kRounding * std::fabs(asked) ? asked : computed;
}

}  // namespace kaldux
