#pragma once
// One line of a panel's report in the results log, with one value. The line's format holds one
// conversion: a fixed one ("%12.4f") prints the value as kaldux::reportNumber does in that
// width and with those decimals, or in six significant digits where the decimals would show
// fewer than three (1e-8 bar printed 0.0000) or the magnitude is 1e6 or more; any other ("%12.3g")
// as printf does. A NaN prints "nan". Reports print the values computed, never a field's
// rounded text with more digits than it holds.
#include <string>

namespace kaldux {
class ResultsLog;
}

namespace tavol {

// The line's text, without a line feed; the value in at most `digits` significant digits
// (kaldux::numberWithinDigits), those it holds; "not held" in the width for 0 digits.
std::string reportLineText(const char* format, double value, int digits = 17);
// The line, then one line feed, or two with `blankAfter`.
void reportLine(kaldux::ResultsLog& log, const char* format, double value,
                bool blankAfter = false, int digits = 17);

}  // namespace tavol
