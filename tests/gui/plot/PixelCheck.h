#pragma once
// Pixel checks on views rendered offscreen into images of their size.
#include <QColor>
#include <QImage>
#include <algorithm>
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

// Whether the pixel at a view point or one of its eight neighbours passes the test: a thin
// antialiased line may spread over two pixels.
template <class Test>
bool nearbyPixel(const QImage& image, double x, double y, Test test)
{
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (test(pixelAt(image, x + dx, y + dy)))
        return true;
  return false;
}

// Clearly blue, and clearly a shade of grey darker than the background.
inline bool isBlue(const QColor& c)
{
  return c.blue() - std::max(c.red(), c.green()) > 60;
}
inline bool isInk(const QColor& c)
{
  return std::abs(c.red() - c.blue()) < 12 && std::abs(c.red() - c.green()) < 12 &&
         c.red() < 200;
}

}  // namespace tavol::testing
