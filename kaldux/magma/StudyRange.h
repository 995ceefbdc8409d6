#pragma once
// The ranges that the studies on the reference water model sweep with a fixed step: a sweep is
// run only when its bounds are numbers and it has at most kMaxStudySteps values, so that every
// loop of a study ends.
#include <cmath>
#include <cstdio>

namespace kaldux {

constexpr double kMaxStudySteps = 1e7;

// Whether the sweep from `from` to `to` by |step| may run; else a message naming the study on
// stderr. A sweep of no value (to before from) may run: it does nothing.
inline bool studyRangeAccepted(const char* study, double from, double to, double step)
{
  const double count = std::fabs(to - from) / std::fabs(step);
  if (std::isfinite(from) && std::isfinite(to) && step != 0 && std::isfinite(step) &&
      count <= kMaxStudySteps)
    return true;
  std::fprintf(stderr, "%s: the range %g to %g by %g cannot be swept; nothing is computed.\n",
               study, std::isnan(from) ? std::fabs(from) : from,
               std::isnan(to) ? std::fabs(to) : to, std::isnan(step) ? std::fabs(step) : step);
  return false;
}

}  // namespace kaldux
