#include "kaldux/fluid/MovedRows.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace kaldux {

namespace {

// One unit in the sixth significant digit, at most.
constexpr double kResolution = 1e-6;
// The significant digits the curve files print ("%lg").
constexpr int kPrintedDigits = 6;

// The number as a file prints it, %.6g without the locale.
std::string printed(double value)
{
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general,
                                 kPrintedDigits);
  return end.ec == std::errc() ? std::string(text, end.ptr) : std::string();
}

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
    // a NaN compared with anything has moved; a change the printed digits do not show has not
    differs = std::isnan(a) || std::isnan(b) ||
              (!(std::fabs(a - b) <= kResolution * size) && printed(a) != printed(b));
  }
  if (differs)
    last_.assign(row, row + floors_.size());
  return differs;
}

}  // namespace kaldux
