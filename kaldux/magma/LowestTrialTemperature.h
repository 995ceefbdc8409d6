#pragma once
// The lowest temperature the water-magma searches and paths try for a water model.
#include "kaldux/water/WaterEOS.h"

namespace kaldux {

// Where the model states no lowest temperature (K): below its melting point water is
// supercooled liquid.
constexpr double kLowestTrialTemperature = 273;

// The lowest trial temperature (K) of w: its own lowest temperature.
inline double lowestTrialTemperature(const WaterEOS& w)
{
  return w.Tmin > 0 ? w.Tmin : kLowestTrialTemperature;
}

}  // namespace kaldux
