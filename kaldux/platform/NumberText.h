#pragma once
// Numbers a message names as they were given, or as they differ from a bound, in the "C"
// locale.
#include <string>

namespace kaldux {

// `value` in "%g" with the fewest significant digits from 6 up that read back as it: 300,
// 1e+09, and 1000.000002 where "%g" would print 1000.
std::string numberAsGiven(double value);

// `value` in `format`, one conversion of the "%.*g" or "%.*f" kind, at `precision` or with
// more digits (up to 17) where it would print as `bound` prints while it differs from it: a
// value refused beyond a bound never reads as the bound.
std::string numberBeyondBound(const char* format, int precision, double value, double bound);

// `value` in a report column `width` wide: with `decimals` fixed decimals where they show at
// least three significant digits and no more than a double holds (below 1e6 in magnitude), or
// for 0; in six significant digits beyond ("0.00612", "8.51775e+254"; a vapour at 0.0035 bar
// printed "0.00", a fugacity coefficient of 8.5e254 as a 255-digit number).
std::string reportNumber(int width, int decimals, double value);

// The same with at most `digits` significant digits, in "%.*g" where the fixed decimals would
// show more: the digits a value holds where rounding has taken the rest.
std::string reportNumber(int width, int decimals, double value, int digits);

// `shown`, the text of `value` in some conversion, where it shows no more than `digits`
// significant digits; else `value` in "%*.*g" with `digits`, `width` wide.
std::string numberWithinDigits(const std::string& shown, double value, int width, int digits);

}  // namespace kaldux
