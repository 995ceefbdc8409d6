#pragma once
// Tick values and tick labels of one plot axis.
//
// A linear axis, x or y, picks the largest of 10, 8, 5, 4, 2 and 1 times a power of ten that
// does not exceed the raw step (range / (count - 1)) and ticks its multiples in the range, so
// that every tick is a round value. A logarithmic axis ticks whole decades. Tick k is
// first + k * step in double precision, so narrow ranges at large values still advance; a tick
// that rounding puts just past the end (within 0.1 % of the end and of a step) is kept. Labels
// are thinned to the first of 1, 2, 5, 10, 20 ... times the step that is round (1, 2, 2.5, 4, 5
// or 8 times a power of ten) and gives neighbouring labels room; on a linear axis they stand
// on its multiples.
#include <string>
#include <vector>

namespace tavol {

struct AxisTickInput {
  float lo = 0;            // drawn range: plot values, or decade exponents on a log axis
  float hi = 1;
  int count = 2;           // number of ticks the axis aims at
  bool log = false;
  bool isY = false;        // the y axis may run downwards
  float scale = 0;         // view points per unit of tick value (the axis coefficient)
  float labelExtent = 0;   // sample label width (x) or height (y), points
  bool plotRectEmpty = false;
};

struct AxisTicks {
  std::vector<double> ticks;   // tick marks and grid lines
  std::vector<double> labels;  // the ticks that carry a label
};

// The largest of 10, 8, 5, 4, 2, 1 times 10^floor(log10(raw)) not above raw (0.1 times the
// power when rounding lets none fit), chosen in single precision and returned as the decimal
// step in double; NaN when raw is not a positive finite number.
double chooseLinearStep(float raw);

// Upward sequence first, first + step, ... while not above hi, plus a tick that rounding put
// just past hi.
// Empty for a step that is not positive and finite. At most kMaxTicks values.
std::vector<double> ticksUpward(double first, double step, double hi);
// Downward sequence first, first - step, ... while not below hi, plus the 0.1 % tick.
std::vector<double> ticksDownward(double first, double step, double hi);

// Ticks and labels of one axis; nothing at all when the plot rectangle is empty, the axis
// scale is not finite or the step is not a positive finite number.
AxisTicks computeAxisTicks(const AxisTickInput& in);

// The value whose label is measured to size the margins: the larger magnitude of lo and hi,
// negated when either end is 0 or below.
double sampleTickValue(float lo, float hi);

// Tick label text: "%.*f" with the digit count on a linear axis, "%g" of 10^t on a log axis;
// always in the "C" numeric locale.
std::string tickLabelText(double tick, bool log, int digits);

constexpr int kMaxTicks = 10000;

}  // namespace tavol
