#include "kaldux/fluid/MovedRows.h"

#include <algorithm>
#include <cmath>

namespace kaldux {

namespace {

// One unit in the sixth significant digit, at most.
constexpr double kResolution = 1e-6;

}  // namespace

MovedRows::MovedRows(int count, std::initializer_list<int> fractions)
    : floors_(static_cast<size_t>(std::max(count, 0)), 0.0)
{
  for (int i : fractions)
    if (i >= 0 && i < count)
      floors_[static_cast<size_t>(i)] = 1;
}

bool MovedRows::moved(const double* row)
{
  bool differs = last_.empty();
  for (size_t i = 0; i < floors_.size() && !differs; ++i) {
    const double a = row[i], b = last_[i];
    const double size = std::max({std::fabs(a), std::fabs(b), floors_[i]});
    // a NaN compared with anything has moved
    differs = !(std::fabs(a - b) <= kResolution * size);
  }
  if (differs)
    last_.assign(row, row + floors_.size());
  return differs;
}

}  // namespace kaldux
