#include "kaldux/platform/BoundFormat.h"

#include <algorithm>
#include <cmath>

#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

std::string formatBoundBeside(double bound, double value, int digits)
{
  digits = std::clamp(digits, 1, 17);
  const std::string first = formatC("%.*g", digits, printable(bound));
  if (!std::isfinite(bound) || !std::isfinite(value) || bound == value)
    return first;
  for (int p = digits; p <= 17; ++p) {
    const std::string text = formatC("%.*g", p, bound);
    double shown = bound;
    parseLeadingDouble(text, shown);
    if ((bound > value) ? shown > value : shown < value)
      return text;
  }
  return formatC("%.17g", bound);
}

namespace {

// One unit of the p-th significant digit of x > 0.
double unitOfDigit(double x, int p)
{
  return std::pow(10.0, std::floor(std::log10(x)) - (p - 1));
}

// x > 0 rounded to p significant digits down or up, as %g text.
std::string roundedTo(double x, int p, bool up)
{
  double r = x;
  parseLeadingDouble(formatC("%.*e", p - 1, x), r);
  const double unit = unitOfDigit(x, p);
  if (up && r < x)
    r += unit;
  else if (!up && r > x)
    r -= unit;
  return formatC("%.*g", p, r);
}

}  // namespace

OutwardInterval formatIntervalOutward(double lo, double hi, int digits)
{
  digits = std::clamp(digits, 1, 17);
  if (!(lo > 0) || !(hi > lo) || !std::isfinite(hi))
    return {formatC("%.*g", digits, printable(lo)), formatC("%.*g", digits, printable(hi))};
  for (int p = digits; p <= 17; ++p) {
    OutwardInterval out{roundedTo(lo, p, false), roundedTo(hi, p, true)};
    double a = lo, b = hi;
    parseLeadingDouble(out.lo, a);
    parseLeadingDouble(out.hi, b);
    // a number of p digits strictly between the ends lies inside: the next one above a
    const double next = a + unitOfDigit(a, p);
    if (a <= lo && b >= hi && next > lo && next < hi)
      return out;
  }
  return {formatC("%.17g", lo), formatC("%.17g", hi)};
}

}  // namespace kaldux
