/*
 * Prints numbers for messages by trying rising digit counts up to 17: each candidate text is
 * parsed back, and the first whose parsed value passes the comparisons is returned. Judging the
 * text rather than the double matters, since rounding may carry a number across a limit. All
 * functions are stateless.
 */
#include "kaldux/platform/BoundFormat.h"

#include <algorithm>
#include <cmath>

#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

std::string formatBoundBeside(double bound, double value, int digits)
{
  digits = std::clamp(digits, 1, 17);
  const std::string first = formatC("%.*g", digits, printable(bound));
  // Equality must leave here, because no digit count could put the bound strictly on one side.
  // With bound 0.99996, value 1 and 4 digits, the loop rejects "1" and returns "0.99996".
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

std::string formatBoundBeside(double bound, double value, double other, int digits)
{
  const std::string beside = formatBoundBeside(bound, value, digits);
  const std::string second = formatBoundBeside(bound, other, digits);
  // of two %g texts of one number, the one of more significant digits keeps both sides
  return second.size() > beside.size() ? second : beside;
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
  // The text holds the nearest p-digit number, at most one unit off the wanted side. 0.96116 at p
  // = 4 gives 0.9612: kept when rounding up, lowered by 0.0001 to 0.9611 when rounding down.
  const double unit = unitOfDigit(x, p);
  if (up && r < x)
    r += unit;
  else if (!up && r > x)
    r -= unit;
  return formatC("%.*g", p, r);
}

}  // namespace

std::string formatHighestTaken(const char* format, int precision, double highest, double value,
                               double lowest, double own)
{
  const double named = std::isfinite(own) ? own : highest;
  precision = std::clamp(precision, 0, 17);
  if (!(highest > 0) || !std::isfinite(highest))
    return formatC(format, precision, printable(highest));
  for (int p = precision; p <= 17; ++p) {
    const std::string text = formatC(format, p, named);
    double shown = highest;
    parseLeadingDouble(text, shown);
    // A value refused just above must also read differently: 5.23 beside 5.234 in "%.*f" from
    // precision 1 rejects "5.2" and "5.23", which both would print, and returns "5.230".
    const bool apart = !(value > highest) || (shown < value && text != formatC(format, p, value));
    if (shown <= highest && !(shown < lowest) && apart)
      return text;
  }
  return formatC("%.17g", highest);
}

IntervalEnds formatIntervalEnds(double lo, double hi, int digits)
{
  digits = std::clamp(digits, 1, 17);
  if (!(lo > 0) || !(hi > lo) || !std::isfinite(hi)) {
    const std::string a = formatC("%.*g", digits, printable(lo));
    const std::string b = formatC("%.*g", digits, printable(hi));
    return {a, b, a, b};
  }
  constexpr double kMargin = 1e-12;
  for (int p = digits; p <= 17; ++p) {
    IntervalEnds out{roundedTo(lo * (1 + kMargin), p, true), roundedTo(hi * (1 - kMargin), p, false),
                     roundedTo(lo * (1 - kMargin), p, false),
                     roundedTo(hi * (1 + kMargin), p, true)};
    double a = hi, b = lo;
    parseLeadingDouble(out.insideLo, a);
    parseLeadingDouble(out.insideHi, b);
    // Crossed ends mean no p-digit number fits inside: (1.2, 1.201) fails at 3 and 4 digits, then
    // gives 1.2001 and 1.2009 at 5.
    if (a <= b)
      return out;
  }
  const std::string a = formatC("%.17g", lo), b = formatC("%.17g", hi);
  return {a, b, a, b};
}

}  // namespace kaldux
