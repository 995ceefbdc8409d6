/*
 * Maps values to view positions along an axis and back, and lays out the plot's rectangle and
 * margins. Both conversions use the line b + a * u set by calculate; on a log axis u is a base-10
 * exponent, so the limits given to calculate must be exponents too.
 */
#include "gui/plot/PlotScale.h"

#include <cmath>

namespace tavol {

void AxisScale::calculate(float origin, float length, float lo, float hi)
{
  // With origin 50, length 200 and limits 0 to 10, a is 20 and b is 50, so 5 lands at 150. The
  // limits must differ.
  const float perUnit = length / (hi - lo);
  a = perUnit;
  b = origin - lo * perUnit;
}

float AxisScale::toView(float value) const
{
  float u = value;
  if (log)
    u = value > 0 ? static_cast<float>(std::log10(static_cast<double>(value))) : logMin;
  return b + a * u;
}

float AxisScale::fromView(float pixel) const
{
  const float u = (pixel - b) / a;
  if (log)
    return static_cast<float>(std::pow(10.0, static_cast<double>(u)));
  return u;
}

void logDecades(float minValue, float maxValue, float& logMin, float& logMax)
{
  // Widens to whole decades: 3 to 250 gives 0 and 3. Limits without a logarithm get fixed
  // exponents.
  logMin = minValue > 0 ? static_cast<float>(std::floor(std::log10(static_cast<double>(minValue))))
                        : -2.0f;
  logMax = maxValue > 0 ? static_cast<float>(std::ceil(std::log10(static_cast<double>(maxValue))))
                        : -1.0f;
}

QRectF plotRectangle(const QRectF& bounds, float marginLeft, float marginTop, float marginRight,
                     float marginBottom)
{
  const float x = static_cast<float>(bounds.x()) + marginLeft;
  const float y = static_cast<float>(bounds.y()) + marginBottom;
  const float w = static_cast<float>(bounds.width()) - (marginLeft + marginRight);
  const float h = static_cast<float>(bounds.height()) - (marginBottom + marginTop);
  return QRectF(x, y, w, h);
}

Margins marginsFor(const QSizeF& xLabel, const QSizeF& yLabel, const QSizeF& xSample,
                   const QSizeF& ySample)
{
  Margins m;
  m.bottom = static_cast<float>(xLabel.height() + xSample.height() + 25);
  m.left = static_cast<float>(yLabel.height() + ySample.width() + 25);
  return m;
}

}  // namespace tavol
