/*
 * Builds a marker's outline and reports separately whether it is to be filled. Types that share an
 * outline, such as 3 and 4, differ only in that second answer, so a new type has to be considered
 * in both functions.
 */
#include "gui/plot/MarkerShape.h"

#include <cmath>

namespace tavol {

QPainterPath markerPath(int type, float a, float b, float x, float y)
{
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(a) || !std::isfinite(b))
    return path;  // nowhere to draw
  // the triangles' vertices sit at 0.667 b below and 1.333 b above the centre (single
  // precision constants, not 2/3 and 4/3)
  const float low = 0.667f * b;
  // With b = 3 the base lies about 2 from the centre and the tip about 4, which makes the triangle
  // 2b high with its centroid on (x, y).
  const float high = 1.333f * b;
  switch (type) {
    case 3:
    case 4:
      path.addRect(QRectF(x - a, y - b, 2 * a, 2 * b));
      break;
    case 5:
      // Both crosses are pairs of open strokes that enclose no area, so only a pen makes them
      // visible.
      path.moveTo(x - a, y);
      path.lineTo(x + a, y);
      path.moveTo(x, y - b);
      path.lineTo(x, y + b);
      break;
    case 6:
      path.moveTo(x - a, y - b);
      path.lineTo(x + a, y + b);
      path.moveTo(x - a, y + b);
      path.lineTo(x + a, y - b);
      break;
    case 7:
    case 9:
      path.moveTo(x - a, y - low);
      path.lineTo(x + a, y - low);
      path.lineTo(x, y + high);
      path.closeSubpath();
      break;
    case 8:
    case 10:
      path.moveTo(x - a, y + low);
      path.lineTo(x + a, y + low);
      path.lineTo(x, y - high);
      path.closeSubpath();
      break;
    case 11:
    case 12:
      path.moveTo(x - a, y);
      path.lineTo(x, y - b);
      path.lineTo(x + a, y);
      path.lineTo(x, y + b);
      path.closeSubpath();
      break;
    default:  // 0, 1, 2 and any other value
      path.addEllipse(QRectF(x - a, y - b, 2 * a, 2 * b));
      break;
  }
  return path;
}

bool markerIsFilled(int type)
{
  // Unknown types get the ellipse above and count as unfilled here.
  return type == 1 || type == 3 || type == 7 || type == 8 || type == 11;
}

}  // namespace tavol
