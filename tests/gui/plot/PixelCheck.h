#pragma once
// Pixel checks on views rendered offscreen into images of their size.
#include <QColor>
#include <QImage>
#include <cstdlib>

namespace tavol::testing {

// The image pixel at a view point (view coordinates: y up from the bottom edge).
inline QColor pixelAt(const QImage& image, double x, double y)
{
  return QColor(image.pixel(static_cast<int>(x), static_cast<int>(image.height() - y)));
}

// Whether two colours agree channel by channel within a tolerance.
inline bool near(const QColor& a, const QColor& b, int tolerance = 8)
{
  return std::abs(a.red() - b.red()) <= tolerance &&
         std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

}  // namespace tavol::testing
