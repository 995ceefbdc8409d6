/*
 * Draws a series of labelled markers and finds which of them was clicked. The markers only supply
 * position and label; type, colour and size come from the series. Drawing leaves one path with all
 * symbols, the hit test checks that path first and then looks for the marker near the click, and
 * the index it stores serves the name lookup.
 */
#include "gui/plot/CGraphStringPointCurve.h"

#include <cmath>

#include "gui/plot/CPlotView.h"
#include "gui/plot/MarkerShape.h"
#include "gui/plot/PlotPainter.h"

namespace tavol {

CGraphStringPointCurve::CGraphStringPointCurve()
{
  mStringPointArray.reserve(10);
  mSelectable = true;
  mToolSizeFactor = 4.0f;
}

std::shared_ptr<CGraphObject> CGraphStringPointCurve::copy() const
{
  auto c = std::make_shared<CGraphStringPointCurve>();
  copyBaseInto(*c);
  // Copies the pointers only, so a label changed on a marker shows in both series.
  c->mStringPointArray = mStringPointArray;
  return c;
}

void CGraphStringPointCurve::addPoint(const QString& label, float x, float y)
{
  auto point = CGraphStringPoint::newGraphStringPoint(x, y);
  point->setLabel(label);
  mStringPointArray.push_back(std::move(point));
}

void CGraphStringPointCurve::render(QPainter& painter)
{
  if (mHidden)
    return;
  painter.save();
  painter.setClipRect(plotRect().normalized(), Qt::IntersectClip);
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  const float h = CGraphPoint::halfSize(mToolSizeFactor, mHilited);
  for (const auto& marker : mStringPointArray) {
    const float x = marker->getX();
    const float y = marker->getY();
    const QPainterPath symbol = constructPoint(mSelector, h, h, x, y);
    // Taken again for each marker, so that a symbol does not depend on the painter colour left by
    // the label before it.
    setCurrentColorOf(painter);
    if (markerIsFilled(mSelector))
      fillPath(painter, symbol);
    else
      strokePath(painter, symbol, CGraphPoint::outlineWidth(mToolSizeFactor));
    path.addPath(symbol);
    if (mShowLabels && mPlotView && !marker->getLabel().isEmpty()) {
      const QFont font = mPlotView->getLegendsAttributes().font;
      const QSizeF size = measureText(marker->getLabel(), font);
      const float w = static_cast<float>(size.width());
      const float t = static_cast<float>(size.height());
      drawTextAt(painter, QPointF(viewX(x) - w / 2, viewY(y) - 0.7f * t - h - 2),
                 marker->getLabel(), font);
    }
  }
  mPath = path;
  painter.restore();
}

bool CGraphStringPointCurve::isHit(const QPointF& point)
{
  if (!mPath)
    return false;
  QPainterPath winding = *mPath;
  winding.setFillRule(Qt::WindingFill);
  if (!winding.contains(point))
    return false;
  mLastHitPointIndex = 0;
  // With factor 4 the tolerance is 4 points, while a highlighted symbol reaches 5. A click in that
  // outer ring is still a hit, but the index ends at the number of markers.
  const double tolerance = 2.0 + mToolSizeFactor / 2.0;
  for (const auto& marker : mStringPointArray) {
    const double x = viewX(marker->getX());
    const double y = viewY(marker->getY());
    if (std::fabs(x - point.x()) <= tolerance && std::fabs(y - point.y()) <= tolerance) {
      if (mPlotView)
        mPlotView->setSelectedPoint(marker->getX(), marker->getY());
      return true;
    }
    ++mLastHitPointIndex;
  }
  return true;
}

QString CGraphStringPointCurve::getHitPointName() const
{
  // Catches the index one past the end, which stands for a hit near no marker. A miss leaves the
  // earlier index in place, so ask after a successful hit test.
  if (mLastHitPointIndex < 0 || static_cast<std::size_t>(mLastHitPointIndex) >= mStringPointArray.size())
    return QString();
  return mStringPointArray[static_cast<std::size_t>(mLastHitPointIndex)]->getLabel();
}

}  // namespace tavol
