#pragma once
// Bounds in messages: printed with the digits that keep them on their side of the values they
// are compared with, so that no rounding makes a message contradict itself.
#include <string>

namespace kaldux {

// A bound beside the value it is compared with, in %g with the fewest significant digits (at
// least `digits`, at most 17) that keep it on its own side of that value: 220.517 beside 220.5
// is "220.52", never "220.5". A bound equal to the value, or no number, prints with `digits`.
std::string formatBoundBeside(double bound, double value, int digits = 4);

// The ends of an open interval (lo, hi) rounded outward, lo down and hi up, in %g with the
// fewest significant digits (at least `digits`, at most 17) at which a number of that many
// digits lies between them: every number of those digits above the first and below the second
// lies inside, the ends and every one beyond them outside. (1.05016, 1.06064) gives "1.05" and
// "1.061". For lo < hi, both positive and finite; else each printed with `digits`.
struct OutwardInterval {
  std::string lo, hi;
};
OutwardInterval formatIntervalOutward(double lo, double hi, int digits = 4);

}  // namespace kaldux
