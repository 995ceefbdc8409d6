#pragma once
// An iso-work curve of exsolution: the temperatures at which water exsolved from a magma does a
// given work, one point per pressure in increasing pressure.
#include <vector>

namespace kaldux {

struct IsoWorkPoint {
  double T;  // K
  double P;  // bar
};
using IsoWorkCurve = std::vector<IsoWorkPoint>;

}  // namespace kaldux
