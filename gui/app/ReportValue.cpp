/*
 * Splits a printf-style format around its conversion, turns the value into text separately, and
 * puts that text back through "%s", so rounding can depend on the value.
 */
#include "gui/app/ReportValue.h"

#include <cstring>

#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/NumberText.h"
#include "kaldux/platform/ResultsLog.h"

namespace tavol {

std::string reportLineText(const char* format, double value, int digits)
{
  // the one conversion: flags, width, precision and its letter
  const char* at = format;
  // A "%%" is literal text, so both characters are skipped together.
  while ((at = std::strchr(at, '%')) && at[1] == '%')
    at += 2;
  if (!at)
    return kaldux::formatC("%s", format);
  const char* c = at + 1;
  // The test of *c comes first because strchr also finds the terminating zero.
  while (*c && std::strchr("-+ #0", *c))
    ++c;
  int width = 0;
  for (; *c >= '0' && *c <= '9'; ++c)
    width = 10 * width + (*c - '0');
  // As in printf, no precision means 6 and a bare "." means 0.
  int decimals = 6;
  if (*c == '.') {
    decimals = 0;
    for (++c; *c >= '0' && *c <= '9'; ++c)
      decimals = 10 * decimals + (*c - '0');
  }
  while (*c == 'l')
    ++c;
  // "T = %12.4f K" becomes "T = %s K"; the width 12 is applied to the number's own text. Any "%%"
  // stays for the last formatC to reduce.
  const std::string shown = std::string(format, at) + "%s" + (c + 1);
  const std::string number =
      digits < 1  ? kaldux::formatC("%*s", width, "not held")
      : *c == 'f' ? kaldux::reportNumber(width, decimals, value, digits)
                : kaldux::numberWithinDigits(
                      kaldux::formatC(std::string(at, c + 1).c_str(), kaldux::printable(value)),
                      value, width, digits);
  return kaldux::formatC(shown.c_str(), number.c_str());
}

void reportLine(kaldux::ResultsLog& log, const char* format, double value, bool blankAfter,
                int digits)
{
  log.appendString(reportLineText(format, value, digits) + (blankAfter ? "\n\n" : "\n"));
}

}  // namespace tavol
