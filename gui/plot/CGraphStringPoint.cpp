/*
 * Makes and copies markers that carry their own label; the copy takes position and label switch
 * through the base class, then adds label text and offsets.
 */
#include "gui/plot/CGraphStringPoint.h"

namespace tavol {

CGraphStringPoint::CGraphStringPoint()
{
  mShowLabel = false;
}

std::shared_ptr<CGraphStringPoint> CGraphStringPoint::newGraphStringPoint(float x, float y)
{
  auto p = std::make_shared<CGraphStringPoint>();
  p->setPoint(x, y);
  return p;
}

std::shared_ptr<CGraphObject> CGraphStringPoint::copy() const
{
  auto c = std::make_shared<CGraphStringPoint>();
  copyPointInto(*c);
  c->mLabel = mLabel;
  c->mOffsetX = mOffsetX;
  c->mOffsetY = mOffsetY;
  return c;
}

}  // namespace tavol
