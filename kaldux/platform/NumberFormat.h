#pragma once
// Numbers in files and reports: always the "C" numeric locale, and a NaN printed as "nan".
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace kaldux {

// While alive, the calling thread formats and parses numbers in the "C" locale,
// whatever locale the program set (Qt sets the user's).
class CNumericLocale {
public:
  CNumericLocale();
  ~CNumericLocale();
  CNumericLocale(const CNumericLocale&) = delete;
  CNumericLocale& operator=(const CNumericLocale&) = delete;

private:
  void* previous_;
};

// A value ready for printf: a NaN loses its sign so that it prints "nan", never "-nan".
inline double printable(double x)
{
  return std::isnan(x) ? std::fabs(x) : x;
}

// A value ready for a fixed-point conversion with this many decimals: printable, and 0 where
// it rounds to zero (-1e-12 prints 0.00, never -0.00).
inline double printable(double x, int decimals)
{
  return std::fabs(x) < 0.5 * std::pow(10.0, -decimals) ? 0.0 : printable(x);
}

// The decimals of the conversions of a printf format, in order, into out (the first `capacity`
// of them): the precision of an f or F conversion (6 where none is given), -1 for any other
// conversion. Returns the number of conversions.
constexpr std::size_t parseFixedDecimals(const char* format, int* out, std::size_t capacity)
{
  auto among = [](char c, const char* set) {
    for (; *set; ++set)
      if (c == *set)
        return true;
    return false;
  };
  std::size_t count = 0;
  if (!format)
    return count;
  for (const char* c = format; *c; ++c) {
    if (*c != '%')
      continue;
    ++c;
    if (*c == '%')
      continue;
    while (*c && among(*c, "-+ #0'"))
      ++c;
    while (*c >= '0' && *c <= '9')
      ++c;
    int precision = -1;
    if (*c == '.') {
      precision = 0;
      for (++c; *c >= '0' && *c <= '9'; ++c)
        precision = 10 * precision + (*c - '0');
    }
    while (*c && among(*c, "hlLqjzt"))
      ++c;
    if (!*c)
      break;
    if (count < capacity)
      out[count] = *c == 'f' || *c == 'F' ? (precision < 0 ? 6 : precision) : -1;
    ++count;
  }
  return count;
}

// The decimals of each conversion of a printf format, as parseFixedDecimals.
std::vector<int> fixedDecimals(const char* format);

// A printf format written in the program, with the decimals of its first N conversions parsed
// when the program is built (-1 for a conversion it does not have).
template <std::size_t N>
struct ShownFormat {
  const char* text;
  std::array<int, N> decimals;
  consteval ShownFormat(const char* format) : text(format), decimals()
  {
    for (int& d : decimals)
      d = -1;
    parseFixedDecimals(format, decimals.data(), N);
  }
};

namespace detail {

template <std::size_t N>
std::array<double, N> shown(std::array<double, N> values, const int* decimals, std::size_t count)
{
  for (std::size_t k = 0; k < N; ++k)
    values[k] = k < count && decimals[k] >= 0 ? printable(values[k], decimals[k])
                                              : printable(values[k]);
  return values;
}

}  // namespace detail

// printf arguments (all numbers) ready for that format: each printable, with the decimals of
// its conversion where that is a fixed-point one. Print them with std::apply.
template <class... Args>
std::array<double, sizeof...(Args)> shownArguments(const char* format, Args... args)
{
  const std::vector<int> decimals = fixedDecimals(format);
  return detail::shown(std::array<double, sizeof...(Args)>{static_cast<double>(args)...},
                       decimals.data(), decimals.size());
}

// The same for a format written in the program: nothing parsed or allocated per call.
template <class... Args>
std::array<double, sizeof...(Args)> shownArguments(const ShownFormat<sizeof...(Args)>& format,
                                                   Args... args)
{
  return detail::shown(std::array<double, sizeof...(Args)>{static_cast<double>(args)...},
                       format.decimals.data(), sizeof...(Args));
}

// printf-style formatting of one line or field in the "C" locale.
std::string formatC(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Reads the number at the start of text (leading blanks and one sign allowed: "+-5" is none),
// in the "C" locale, as atof and atoi do: "12abc" gives 12. Returns false, leaving value untouched, when the
// text does not start with a number.
bool parseLeadingDouble(std::string_view text, double& value);
bool parseLeadingInteger(std::string_view text, long& value);
// Reads text that is one finite number in the "C" format and nothing else (blanks around it
// and one sign allowed): "1,5", "0x10", "3OO", "+-5", "inf", "nan" and "12abc" are refused. The
// one reader of typed numbers of both consoles. Returns false,
// leaving value untouched, when the text is anything else.
bool parseNumber(std::string_view text, double& value);
// atof and atoi in the "C" locale: the number at the start of text, 0 when there is none (or,
// for the integer, when it lies outside the range of int).
double atofC(std::string_view text);
int atoiC(std::string_view text);

}  // namespace kaldux
