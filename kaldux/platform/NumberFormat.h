#pragma once
// Numbers in files and reports: always the "C" numeric locale, and a NaN printed as "nan".
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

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
