/*
 * Collects polygon vertices in plot coordinates and fills them as one shape. For a band between
 * two curves, addCurve takes the first curve's points and addSubcurve then closes the shape with
 * the second, using the first and last vertices already present. render keeps the converted path,
 * which the base class uses for hit tests and bounds.
 */
#include "gui/plot/CGraphArea.h"

#include "gui/plot/PlotPainter.h"
#include "kaldux/platform/PlatformLog.h"

namespace tavol {

CGraphArea::CGraphArea()
{
  mPointsList.reserve(10);
}

std::shared_ptr<CGraphObject> CGraphArea::copy() const
{
  auto c = std::make_shared<CGraphArea>();
  copyBaseInto(*c);
  c->mPointsList = mPointsList;
  return c;
}

void CGraphArea::addPoint(float x, float y)
{
  mPointsList.push_back({x, y});
}

void CGraphArea::addCurve(const CGraphCurve& curve, bool reverse)
{
  const std::vector<CurvePoint>& points = curve.points();
  const std::size_t n = points.size();
  for (std::size_t k = 0; k < n; ++k) {
    const CurvePoint& p = points[reverse ? n - 1 - k : k];
    if (!p.isBreak)
      addPoint(p.x, p.y);
  }
}

void CGraphArea::addSubcurve(const CGraphCurve* curve)
{
  if (!curve) {
    kaldux::platformLog("no curve");
    return;
  }
  if (mPointsList.size() < 2)
    return;
  const Vertex first = mPointsList.front();
  const Vertex last = mPointsList.back();
  const std::vector<CurvePoint>& points = curve->points();
  if (points.empty())
    return;
  const auto [nearFirst, nearLast] =
      nearestPointIndices(points, first.x, first.y, last.x, last.y);
  // from near the last vertex back to near the first, whichever way the curve runs
  const std::ptrdiff_t step = nearLast < nearFirst ? 1 : -1;
  // Both ends are included: nearLast = 7 and nearFirst = 3 append points 7, 6, 5, 4, 3, and equal
  // indices append that one point. The index is signed because the step can be -1.
  for (auto k = static_cast<std::ptrdiff_t>(nearLast);; k += step) {
    const CurvePoint& p = points[static_cast<std::size_t>(k)];
    if (!p.isBreak)
      addPoint(p.x, p.y);
    if (k == static_cast<std::ptrdiff_t>(nearFirst))
      break;
  }
}

void CGraphArea::render(QPainter& painter)
{
  if (mHidden)
    return;
  beginPlotDrawing(painter);
  mPath = viewPolyline(mPointsList);
  fillPath(painter, *mPath);  // closed from the last vertex to the first, no outline
  painter.restore();
}

}  // namespace tavol
