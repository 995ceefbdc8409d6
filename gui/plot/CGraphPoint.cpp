/*
 * Draws a single marker and, when asked, a label under it. The plot position is converted to view
 * coordinates on each drawing, so the marker follows the axes, and the symbol is kept as the path
 * for later hit tests and bounds.
 */
#include "gui/plot/CGraphPoint.h"

#include "gui/plot/CPlotView.h"
#include "gui/plot/MarkerShape.h"
#include "gui/plot/PlotPainter.h"

namespace tavol {

CGraphPoint::CGraphPoint()
{
  mToolSizeFactor = 3.0f;
  mSelectable = true;
}

std::shared_ptr<CGraphPoint> CGraphPoint::newGraphPoint(float x, float y)
{
  auto p = std::make_shared<CGraphPoint>();
  p->setPoint(x, y);
  return p;
}

std::shared_ptr<CGraphObject> CGraphPoint::copy() const
{
  auto c = std::make_shared<CGraphPoint>();
  copyPointInto(*c);
  return c;
}

// Shared with the copy method of the labelled marker, which adds its own fields afterwards.
void CGraphPoint::copyPointInto(CGraphPoint& c) const
{
  copyBaseInto(c);
  c.mX = mX;
  c.mY = mY;
  c.mShowLabel = mShowLabel;
}

void CGraphPoint::setPoint(float x, float y)
{
  mX = x;
  mY = y;
}

float CGraphPoint::halfSize(float toolSizeFactor, bool hilited)
{
  return toolSizeFactor / 2.0f + (hilited ? 3.0f : 2.0f);
}

void CGraphPoint::render(QPainter& painter)
{
  if (mHidden)
    return;
  beginPlotDrawing(painter);
  const float h = halfSize(mToolSizeFactor, mHilited);
  mPath = constructPoint(mSelector, h, h, mX, mY);
  if (markerIsFilled(mSelector))
    fillPath(painter, *mPath);
  else
    strokePath(painter, *mPath, outlineWidth(mToolSizeFactor));

  const QString text = labelText();
  if (mShowLabel && !text.isEmpty() && mPlotView) {
    const QFont font = mPlotView->getLegendsAttributes().font;
    const QSizeF size = measureText(text, font);
    const QPointF offset = labelOffset();
    const float w = static_cast<float>(size.width());
    const float t = static_cast<float>(size.height());
    const float x = viewX(mX) - w / 2 + static_cast<float>(offset.x());
    // The label starts 0.7 of the text height plus 2 points below the lower edge of the symbol.
    // With h 3.5 and a text 10 points high that is 7 + 3.5 + 2 = 12.5 points under the marker's
    // centre.
    const float y = viewY(mY) - 0.7f * t - h - 2 + static_cast<float>(offset.y());
    drawTextAt(painter, QPointF(x, y), text, font);
  }
  painter.restore();
}

}  // namespace tavol
