#pragma once
// Round ends of an axis range whose ticks lie evenly between its ends (a y axis ticks a tenth of
// its span apart): standard C++ only, so that the document's diagrams as plain data use it too.
#include <cmath>

namespace tavol {

// The smallest range holding [lo, hi] whose ends are whole multiples of a round step (1, 1.25, 2,
// 2.5, 4, 5 or 8 times a power of ten) and lie `intervals` steps apart, so that ticks spaced evenly
// between them fall on round values; with pastLo (pastHi) that end lies beyond lo (hi) by a
// hundredth of the step at least, so that a point there is not drawn on the frame. A range that
// is round already comes back unchanged; one that is empty or not finite as it is.
inline void roundAxisRange(float& lo, float& hi, bool pastLo = false, bool pastHi = false,
                           int intervals = 10)
{
  const double a = lo, b = hi;
  const double raw = (b - a) / intervals;
  if (!(raw > 0) || !std::isfinite(raw) || intervals < 1)
    return;
  // an end already on a multiple of the step stays (within rounding)
  constexpr double kOnStep = 1e-6;
  constexpr double kRoundFactors[] = {1, 1.25, 2, 2.5, 4, 5, 8};
  // the end the data has not passed keeps its place where it can: the steps are laid from it
  const auto fromLow = [&](double step, double& first, double& last) {
    first = pastLo ? std::floor(a / step - 0.01) * step : std::floor(a / step + kOnStep) * step;
    last = first + intervals * step;
    return pastHi ? last >= b + 0.01 * step : last >= b - kOnStep * step;
  };
  const auto fromHigh = [&](double step, double& first, double& last) {
    last = pastHi ? std::ceil(b / step + 0.01) * step : std::ceil(b / step - kOnStep) * step;
    first = last - intervals * step;
    return pastLo ? first <= a - 0.01 * step : first <= a + kOnStep * step;
  };
  const bool highFirst = pastLo && !pastHi;
  double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (int decade = 0; decade < 4; ++decade, power *= 10) {
    for (const double f : kRoundFactors) {
      const double step = f * power;
      if (step < raw * (1 - kOnStep))
        continue;
      double first = 0, last = 0;
      const bool fits = highFirst
                            ? fromHigh(step, first, last) || fromLow(step, first, last)
                            : fromLow(step, first, last) || fromHigh(step, first, last);
      if (fits) {
        lo = static_cast<float>(first);
        hi = static_cast<float>(last);
        return;
      }
    }
  }
}

}  // namespace tavol
