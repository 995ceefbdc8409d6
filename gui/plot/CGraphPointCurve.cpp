/*
 * Keeps a list of plot points and draws the same marker at each, over an optional joining line.
 * The points are converted to view coordinates on each drawing, and the line and the symbols are
 * gathered in one path for later hit tests and bounds.
 */
#include "gui/plot/CGraphPointCurve.h"

#include <cmath>

#include "gui/plot/CGraphPoint.h"
#include "gui/plot/MarkerShape.h"
#include "gui/plot/PlotPainter.h"

namespace tavol {

CGraphPointCurve::CGraphPointCurve()
{
  mPoints.reserve(10);
  mSelectable = true;
  mToolSizeFactor = 4.0f;
}

std::shared_ptr<CGraphObject> CGraphPointCurve::copy() const
{
  auto c = std::make_shared<CGraphPointCurve>();
  copyBaseInto(*c);
  c->mPoints = mPoints;
  c->mJoinPoints = mJoinPoints;
  return c;
}

void CGraphPointCurve::addPoint(float x, float y, bool isBreak)
{
  if (!isBreak)
    mPoints.push_back({x, y});
}

void CGraphPointCurve::setMPointsList(const std::vector<QPointF>& points)
{
  mPoints.clear();
  for (const QPointF& p : points)
    mPoints.push_back({static_cast<float>(p.x()), static_cast<float>(p.y())});
}

std::vector<QPointF> CGraphPointCurve::mPointsList() const
{
  std::vector<QPointF> out;
  out.reserve(mPoints.size());
  for (const Point& p : mPoints)
    out.emplace_back(p.x, p.y);
  return out;
}

void CGraphPointCurve::render(QPainter& painter)
{
  if (mHidden)
    return;
  beginPlotDrawing(painter);
  QPainterPath path;
  if (mJoinPoints) {
    path = viewPolyline(mPoints);
    strokePath(painter, path, 1.0);
  }
  // Set only now because assigning the polyline replaces the whole path, fill rule included. Under
  // Qt's default odd-even rule the overlap of two symbols would count as outside the path.
  path.setFillRule(Qt::WindingFill);

  const float h = CGraphPoint::halfSize(mToolSizeFactor, mHilited);
  for (const Point& p : mPoints) {
    const QPainterPath symbol = constructPoint(mSelector, h, h, p.x, p.y);
    if (markerIsFilled(mSelector))
      fillPath(painter, symbol);
    else
      strokePath(painter, symbol, CGraphPoint::outlineWidth(mToolSizeFactor));
    path.addPath(symbol);
  }
  mPath = path;
  painter.restore();
}

}  // namespace tavol
