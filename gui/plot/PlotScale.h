#pragma once
// Mapping between plot values and view coordinates on one axis. View coordinates are points
// with the origin at the bottom-left corner of the view and y upwards; plot values and the
// mapping are single precision, as the plot keeps them.
#include <QRectF>

namespace tavol {

class AxisScale {
public:
  // view = b + a * u, where u is the value on a linear axis and its base-10 logarithm on a
  // logarithmic one. lo and hi are the drawn range: plot values on a linear axis, whole
  // decade exponents on a logarithmic one; they land on origin and origin + length.
  void calculate(float origin, float length, float lo, float hi);

  // View coordinate of a plot value; on a logarithmic axis a value of 0 or below lands on
  // the lower end of the drawn range (logMin).
  float toView(float value) const;
  // Plot value at a view coordinate (10 to the power u on a logarithmic axis).
  float fromView(float pixel) const;
  // View coordinate of a tick value: a plot value, or a decade exponent on a log axis.
  float tickToView(double tick) const { return b + a * static_cast<float>(tick); }

  float a = 0;
  float b = 0;
  bool log = false;
  float logMin = 0;  // decade exponents of a logarithmic axis
  float logMax = 0;
};

// Whole decades enclosing a displayed range on a logarithmic axis: floor(log10(min)) or -2
// when min is not above 0, ceil(log10(max)) or -1 when max is not above 0.
void logDecades(float minValue, float maxValue, float& logMin, float& logMax);

// The plot rectangle: the bounds shrunk by the four margins (may be empty or negative).
QRectF plotRectangle(const QRectF& bounds, float marginLeft, float marginTop, float marginRight,
                     float marginBottom);

struct Margins {
  float left;
  float bottom;
};
// Left and bottom margins from the measured axis labels and sample tick labels: the bottom
// holds the x label and an x tick label, the left the turned y label and a y tick label,
// each with 25 points to spare.
Margins marginsFor(const QSizeF& xLabel, const QSizeF& yLabel, const QSizeF& xSample,
                   const QSizeF& ySample);

}  // namespace tavol
