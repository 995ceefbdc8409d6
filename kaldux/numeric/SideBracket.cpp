// The bracket of a root on one side of a substance, whose states end where g is NaN.
#include "kaldux/numeric/SideBracket.h"

#include <cmath>

namespace kaldux {

SideBracket bracketRootOnSide(const std::function<double(double)>& g, double x0,
                              bool positiveAtStart, double limit)
{
  SideBracket b;
  const bool down = limit < x0;
  const auto changed = [positiveAtStart](double v) { return positiveAtStart ? v < 0 : v > 0; };
  double last = x0;
  for (double step = 1; step < 8192 && !b.bracketed; step *= 2) {
    const double x = down ? std::fmax(x0 - step, limit) : std::fmin(x0 + step, limit);
    const double v = g(x);
    if (std::isnan(v)) {
      b.none = x;
      break;
    }
    last = x;
    b.bracketed = changed(v);
    if (x == limit)
      break;
  }
  // a step beyond the side's states: the bracket closes between the last state and that step
  for (int k = 0; k < 60 && !b.bracketed && std::isfinite(b.none) &&
                  std::fabs(b.none - last) > 1e-12 * std::fabs(last);
       ++k) {
    const double x = 0.5 * (b.none + last);
    const double v = g(x);
    if (std::isnan(v)) {
      b.none = x;
      continue;
    }
    last = x;
    b.bracketed = changed(v);
  }
  b.last = last;
  if (!b.bracketed)
    return b;
  // the end at x0 keeps the sign of the start, the other the changed one
  double& startEnd = down ? b.hi : b.lo;
  double& otherEnd = down ? b.lo : b.hi;
  startEnd = x0;
  otherEnd = last;
  for (int k = 0; k < 200 && b.hi - b.lo > 1e-13 * std::fabs(b.hi); ++k) {
    const double x = 0.5 * (b.lo + b.hi);
    const double v = g(x);
    if (std::isnan(v)) {
      b.gap = x;
      b.bracketed = false;
      return b;
    }
    (changed(v) ? otherEnd : startEnd) = x;
  }
  return b;
}

double irreversibleBalanceTolerance(double U0, double PexV0, double cm, double T)
{
  return 1e-10 * (std::fabs(U0) + std::fabs(PexV0) + std::fabs(cm) * std::fabs(T)) + 1e-6;
}

}  // namespace kaldux
