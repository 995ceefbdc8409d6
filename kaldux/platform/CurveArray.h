#pragma once
// The caller's array that curve builders append rows of numbers to (read back by position).
#include <vector>

namespace kaldux {

using CurveArray = std::vector<double>;

}  // namespace kaldux
