#pragma once
// The ranges that the studies on the reference water model sweep with a fixed step: a sweep is
// run only when its bounds are numbers and it has at most kMaxStudySteps values, so that every
// loop of a study ends; and only within the states the model can describe: IAPWS-95 holds to
// 1000 MPa and extrapolates reasonably to 5000 K, and the studies go no further.
#include <cmath>
#include <cstdio>

namespace kaldux {

constexpr double kMaxStudySteps = 1e7;
constexpr double kHighestStudyTemperature = 5000;  // K
constexpr double kHighestStudyPressure = 1e4;      // bar

// A NaN printed without its sign.
inline double studyNumber(double x)
{
  return std::isnan(x) ? std::fabs(x) : x;
}

// Whether the sweep from `from` to `to` by |step| may run; else a message naming the study on
// stderr. A sweep of no value (to before from) may run: it does nothing.
inline bool studyRangeAccepted(const char* study, double from, double to, double step)
{
  const double count = std::fabs(to - from) / std::fabs(step);
  if (std::isfinite(from) && std::isfinite(to) && step != 0 && std::isfinite(step) &&
      count <= kMaxStudySteps)
    return true;
  std::fprintf(stderr, "%s: the range %g to %g by %g cannot be swept; nothing is computed.\n",
               study, studyNumber(from), studyNumber(to), studyNumber(step));
  return false;
}

// Whether the quantity's values lo to hi lie above 0 and at most at highest; else a message
// naming the study on stderr.
inline bool studyBoundsAccepted(const char* study, const char* quantity, const char* unit,
                                double lo, double hi, double highest)
{
  if (lo > 0 && hi > 0 && lo <= highest && hi <= highest)
    return true;
  std::fprintf(stderr, "%s: %s of %g to %g %s lie outside the water model's range (above 0, at "
                       "most %g %s); nothing is computed.\n",
               study, quantity, studyNumber(lo), studyNumber(hi), unit, highest, unit);
  return false;
}

// Temperatures (K) up to kHighestStudyTemperature, pressures (bar) up to kHighestStudyPressure.
inline bool studyTemperaturesAccepted(const char* study, double lo, double hi)
{
  return studyBoundsAccepted(study, "temperatures", "K", lo, hi, kHighestStudyTemperature);
}
inline bool studyPressuresAccepted(const char* study, double lo, double hi)
{
  return studyBoundsAccepted(study, "pressures", "bar", lo, hi, kHighestStudyPressure);
}

}  // namespace kaldux
