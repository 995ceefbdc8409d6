/*
 * Holds a text with its attributes and draws it at a plot position, converted to view coordinates
 * on each drawing; the stored dimension plays no part in drawing.
 */
#include "gui/plot/CGraphText.h"

#include "gui/plot/PlotPainter.h"

namespace tavol {

std::shared_ptr<CGraphObject> CGraphText::copy() const
{
  auto c = std::make_shared<CGraphText>();
  copyTextInto(*c);
  c->mContents = mContents;
  return c;
}

void CGraphText::copyTextInto(CGraphText& c) const
{
  copyBaseInto(c);
  c.mX = mX;
  c.mY = mY;
  c.mWidth = mWidth;
  c.mHeight = mHeight;
}

void CGraphText::setText(const QString& text)
{
  // Looks at the old text before it is replaced: setting "B" over a red "A" gives a red "B", while
  // setting it over an empty text drops any font and colour left there.
  if (mContents.text.isEmpty()) {
    mContents.font.reset();
    mContents.color.reset();
  }
  mContents.text = text;
}

void CGraphText::setPosition(float x, float y)
{
  mX = x;
  mY = y;
}

void CGraphText::getPosition(float& x, float& y) const
{
  x = mX;
  y = mY;
}

void CGraphText::setDimension(float width, float height)
{
  mWidth = width;
  mHeight = height;
}

void CGraphText::render(QPainter& painter)
{
  if (mHidden || mContents.isEmpty())
    return;
  painter.save();
  setCurrentColorOf(painter);
  drawTextAt(painter, QPointF(viewX(mX), viewY(mY)), mContents.text, mContents.effectiveFont(),
             mContents.effectiveColor());
  painter.restore();
}

}  // namespace tavol
