#pragma once
// Bounds in messages: printed with the digits that keep them on their side of the values they
// are compared with, so that no rounding makes a message contradict itself.
#include <cmath>
#include <string>

namespace kaldux {

// A bound beside the value it is compared with, in %g with the fewest significant digits (at
// least `digits`, at most 17) that keep it on its own side of that value: 220.517 beside 220.5
// is "220.52", never "220.5". A bound equal to the value, or no number, prints with `digits`.
std::string formatBoundBeside(double bound, double value, int digits = 4);
// The same beside two values it is compared with in one message (a saturation pressure beside
// the pressure asked and the spinodal's), on its own side of each; a value that is no number,
// or equal to the bound, is passed over.
std::string formatBoundBeside(double bound, double value, double other, int digits);

// The highest value taken, beside a value refused above it: in `format` ("%.*g", "%.*f") with
// the fewest digits (at least `precision`) that read neither above the bound nor at or above
// that value (printed apart from it in those digits), nor below `lowest` (the foot of a window the bound tops, such as a model's
// critical point and its rounding), so that the number printed is itself taken as the bound
// (IAPWS-95's 220.64000000079 bar beside 220.6400000009, not 220.6400000008; Keenan's
// 374.0949888609 deg. C, not 374.095 above it nor 374.09498886 below its critical point). A
// value that is no number, or not above the bound, passes over. The number printed is `own`
// rounded, where given (the model's own critical point inside its window), else `highest`.
std::string formatHighestTaken(const char* format, int precision, double highest, double value,
                               double lowest = -HUGE_VAL, double own = std::nan(""));

// The ends of an open interval (lo, hi) of failing values, with its ends and what lies beyond
// them passing, in %g with the fewest significant digits (at least `digits`, at most 17) at
// which a number of those digits lies inside: `insideLo` and `insideHi` are the first and last
// such numbers inside (lo rounded up, hi down), `outsideLo` and `outsideHi` the nearest ones at
// or beyond the ends (lo rounded down, hi up). Each keeps a margin of 1e-12 of its end, so that
// no rounding of the values compared puts a printed number on the other side. (0.96116,
// 0.97219) gives "0.9612", "0.9721", "0.9611" and "0.9722". For lo < hi, both positive and
// finite; else each printed with `digits`, inside and outside alike.
struct IntervalEnds {
  std::string insideLo, insideHi, outsideLo, outsideHi;
};
IntervalEnds formatIntervalEnds(double lo, double hi, int digits = 4);

}  // namespace kaldux
