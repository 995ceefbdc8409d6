/*
 * Turns numbers into text and back without regard to the locale the program has set. The
 * formatting functions go through formatC, which holds a CNumericLocale for the length of the
 * call; the report functions pick a conversion and hand it down. The parsers trim the text and use
 * from_chars, which ignores locales, with strtod called just for values beyond the range of
 * double. They write their output argument on success alone, so a caller's own default survives a
 * failure.
 */
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/NumberText.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdarg>
#include <cstring>
#include <locale.h>
#include <string>
#include <vector>

namespace kaldux {

namespace {

locale_t cLocale()
{
  // Created on first use, once even if several threads arrive together, and never freed, so the
  // handle outlives every CNumericLocale that selects it.
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c;
}

std::string_view trimLeading(std::string_view text)
{
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
    ++i;
  text.remove_prefix(i);
  // one sign at most: "+-5" keeps its '+', which no number starts with (from_chars would read
  // the "-5" after it)
  if (text.size() > 1 && text.front() == '+' && text[1] != '-')
    text.remove_prefix(1);
  return text;
}

}  // namespace

// uselocale returns the handle that was in force for this thread, and the destructor puts it back.
// Nested objects must therefore end in reverse order, on the thread that made them.
CNumericLocale::CNumericLocale() : previous_(uselocale(cLocale())) {}

CNumericLocale::~CNumericLocale()
{
  uselocale(static_cast<locale_t>(previous_));
}

std::vector<int> fixedDecimals(const char* format)
{
  // The first pass, with no buffer, just counts the conversions to size the vector; the second
  // fills it.
  std::vector<int> decimals(parseFixedDecimals(format, nullptr, 0));
  parseFixedDecimals(format, decimals.data(), decimals.size());
  return decimals;
}

std::string formatC(const char* format, ...)
{
  CNumericLocale c;
  va_list args;
  va_start(args, format);
  // The first vsnprintf uses up args, so a second pass over long text needs its own copy, ended on
  // both paths.
  va_list copy;
  va_copy(copy, args);
  char small[256];
  int n = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  std::string out;
  if (n < 0) {
    va_end(copy);
    return out;
  }
  // n leaves out the terminating null: 255 characters still fit in small, while 256 go to a heap
  // buffer of 257.
  if (static_cast<size_t>(n) < sizeof small) {
    out.assign(small, static_cast<size_t>(n));
  } else {
    std::vector<char> big(static_cast<size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), format, copy);
    out.assign(big.data(), static_cast<size_t>(n));
  }
  va_end(copy);
  return out;
}

bool parseLeadingDouble(std::string_view text, double& value)
{
  text = trimLeading(text);
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (end == text.data())
    return false;
  // out of range: from_chars leaves v alone; atof gives +-inf or 0, take the same
  if (ec == std::errc::result_out_of_range) {
    // strtod needs a terminated string and must see just the characters from_chars matched:
    // "1e999xyz" passes on "1e999" and gives infinity.
    CNumericLocale c;
    v = std::strtod(std::string(text.substr(0, static_cast<size_t>(end - text.data()))).c_str(), nullptr);
  }
  value = v;
  return true;
}

bool parseNumber(std::string_view text, double& value)
{
  text = trimLeading(text);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // "1,5" stops at the comma, short of the end, and is refused; from_chars accepts "inf" and
  // "nan", so isfinite has to turn them away.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
    return false;
  value = v;
  return true;
}

bool parseLeadingInteger(std::string_view text, long& value)
{
  text = trimLeading(text);
  long v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // Unlike parseLeadingDouble, a number out of range counts as a failure here.
  if (end == text.data() || ec != std::errc())
    return false;
  value = v;
  return true;
}

double atofC(std::string_view text)
{
  double value = 0;
  return parseLeadingDouble(text, value) ? value : 0;
}

int atoiC(std::string_view text)
{
  long value = 0;
  if (!parseLeadingInteger(text, value) || value < INT_MIN || value > INT_MAX)
    return 0;
  return static_cast<int>(value);
}

std::string numberAsGiven(double value)
{
  std::string shown = formatC("%g", printable(value));
  double back = 0;
  // "%g" has shown six digits already, so the search starts at 7; 17 are enough to identify a
  // double. 1000.000002 stops at 10 digits.
  for (int digits = 7; digits <= 17 && std::isfinite(value) &&
                       !(parseNumber(shown, back) && back == value);
       ++digits)
    shown = formatC("%.*g", digits, value);
  return shown;
}

std::string numberBeyondBound(const char* format, int precision, double value, double bound)
{
  const auto text = [format](int digits, double x) {
    return formatC(format, digits, printable(x));
  };
  int digits = std::max(0, precision);
  std::string shown = text(digits, value);
  // Value and bound are compared at the same digits each time: 1.0004 against 1 in "%.*f" from
  // precision 2 passes "1.00" and "1.000" and stops at "1.0004".
  while (digits < 17 && value != bound && std::isfinite(value) && shown == text(digits, bound))
    shown = text(++digits, value);
  return shown;
}

namespace {

// Whether a report column shows `value` with `decimals` fixed decimals (else in "%.6g").
bool inFixedDecimals(int decimals, double value)
{
  // the smallest magnitude the fixed decimals show in three digits: 0.995 at two ("1.00")
  const double smallest = 0.995 * std::pow(10.0, 2 - decimals);
  // NaN fails both comparisons and infinity the upper one, so both are printed with "%g".
  const double a = std::fabs(value);
  return value == 0 || (a >= smallest && a < 1e6);
}

}  // namespace

std::string reportNumber(int width, int decimals, double value)
{
  if (inFixedDecimals(decimals, value))
    return formatC("%*.*f", width, decimals, printable(value));
  return formatC("%*.6g", width, printable(value));
}

std::string numberWithinDigits(const std::string& shown, double value, int width, int digits)
{
  int significant = 0;
  bool leading = true;
  // Counts from the first nonzero digit up to the exponent, trailing zeros included: "0.00612" has
  // 3, "1.00" has 3.
  for (char c : shown) {
    if (c == 'e' || c == 'E')
      break;
    if (c < '0' || c > '9')
      continue;
    if (leading && c == '0')
      continue;
    leading = false;
    ++significant;
  }
  digits = std::clamp(digits, 1, 17);
  if (!std::isfinite(value) || significant <= digits)
    return shown;
  return formatC("%*.*g", width, digits, printable(value));
}

std::string reportNumber(int width, int decimals, double value, int digits)
{
  return numberWithinDigits(reportNumber(width, decimals, value), value, width, digits);
}

}  // namespace kaldux
