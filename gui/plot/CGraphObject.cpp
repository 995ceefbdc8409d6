/*
 * Holds what the kinds of graph objects share: colour, selection, the last drawn path and the
 * conversion from plot to view coordinates. Objects can be linked as colour cousins, so that a
 * QColor set on one is also applied to those linked with it. The links are weak references,
 * normally kept in both lists, so they keep no object alive and expired ones are swept out as
 * lists are edited. A drawing method calls beginPlotDrawing, draws, and then restores the painter
 * itself.
 */
#include "gui/plot/CGraphObject.h"

#include <algorithm>

#include "gui/plot/CPlotView.h"
#include "gui/plot/MarkerShape.h"
#include "gui/plot/PlotPainter.h"

namespace tavol {

namespace {

// Scales 0..1 to 0..65535 and drops the fraction: 0.5 gives 32767.5 and so 32767.
int component16(double component)
{
  return static_cast<int>(static_cast<float>(component) * 65535.0f);
}

}  // namespace

CGraphObject::CGraphObject()
{
  mColorCousins.reserve(3);
}

CGraphObject::~CGraphObject()
{
  // This object has already expired for its cousins' weak references: let each of them drop
  // it (walking a snapshot, since the lists change on the way).
  const std::vector<std::weak_ptr<CGraphObject>> cousins = mColorCousins;
  for (const auto& weak : cousins)
    if (auto cousin = weak.lock())
      std::erase_if(cousin->mColorCousins, [](const std::weak_ptr<CGraphObject>& w) {
        return w.expired();
      });
}

std::shared_ptr<CGraphObject> CGraphObject::copy() const
{
  auto c = std::make_shared<CGraphObject>();
  copyBaseInto(*c);
  return c;
}

// The plot view, highlight and cousins are not carried over here, so recolouring the original
// leaves the copy alone. An unset colour leaves the target's colour as it was.
void CGraphObject::copyBaseInto(CGraphObject& c) const
{
  c.setName(mName);
  c.setSize(mSize);
  c.setSelector(mSelector);
  if (mColor)
    c.setColor(*mColor);
}

void CGraphObject::setPlotView(CPlotView* view)
{
  mPlotView = view;
}

CPlotView* CGraphObject::getPlotView() const
{
  return mPlotView.data();
}

// Ignored in both directions, on and off, unless the object is selectable.
void CGraphObject::setHilited(bool hilited)
{
  if (mSelectable)
    mHilited = hilited;
}

void CGraphObject::setColor(const QColor& color)
{
  applyColor(color);
  // Cousins get applyColor rather than setColor: links run both ways, so setColor would bounce
  // between two cousins without end. The colour therefore travels one link: with A linked to B and
  // B to C, setting A changes A and B but not C.
  for (const auto& cousin : colorCousins())
    cousin->applyColor(*mColor);
}

void CGraphObject::applyColor(const QColor& color)
{
  mColor = color;
}

// Changes this object alone, without passing the colour on to the cousins.
void CGraphObject::setColor(float red, float green, float blue)
{
  mColor = QColor::fromRgbF(red, green, blue, 1.0f);
}

// An object without a colour reads as 0, the same as black.
int CGraphObject::getRed() const
{
  return mColor ? component16(mColor->redF()) : 0;
}

int CGraphObject::getGreen() const
{
  return mColor ? component16(mColor->greenF()) : 0;
}

int CGraphObject::getBlue() const
{
  return mColor ? component16(mColor->blueF()) : 0;
}

void CGraphObject::setColorCousinship(const std::shared_ptr<CGraphObject>& other)
{
  if (!other)
    return;
  addColorCousin(other);
  // The link back needs a shared pointer to this object, so it is made only when one owns it. A
  // repeated call adds a second link, and breakCousinship removes them all.
  if (auto self = weak_from_this(); !self.expired())
    other->mColorCousins.push_back(self);
}

void CGraphObject::breakCousinship(const std::shared_ptr<CGraphObject>& other)
{
  if (!other)
    return;
  removeColorCousin(other);
  std::erase_if(other->mColorCousins, [this](const std::weak_ptr<CGraphObject>& w) {
    auto cousin = w.lock();
    return !cousin || cousin.get() == this;
  });
}

void CGraphObject::addColorCousin(const std::shared_ptr<CGraphObject>& other)
{
  if (other)
    mColorCousins.push_back(other);
}

void CGraphObject::removeColorCousin(const std::shared_ptr<CGraphObject>& other)
{
  std::erase_if(mColorCousins, [&](const std::weak_ptr<CGraphObject>& w) {
    auto cousin = w.lock();
    return !cousin || cousin == other;
  });
}

std::vector<std::shared_ptr<CGraphObject>> CGraphObject::colorCousins() const
{
  std::vector<std::shared_ptr<CGraphObject>> out;
  out.reserve(mColorCousins.size());
  for (const auto& w : mColorCousins)
    if (auto cousin = w.lock())
      out.push_back(std::move(cousin));
  return out;
}

void CGraphObject::render(QPainter&)
{
}

bool CGraphObject::isHit(const QPointF& point)
{
  if (mHidden || !mSelectable || !mPath)
    return false;
  // The fill rule is changed on a copy, leaving the stored path as drawn. The path is in view
  // coordinates and exists only after a drawing, so an object not yet drawn is not hit.
  QPainterPath winding = *mPath;
  winding.setFillRule(Qt::WindingFill);
  return winding.contains(point);
}

QRectF CGraphObject::getBounds() const
{
  return mPath ? mPath->boundingRect() : QRectF();
}

// Only the centre is converted; the half sizes are already in view units, so a marker keeps its
// size at any axis range.
QPainterPath CGraphObject::constructPoint(int type, float halfWidth, float halfHeight, float x,
                                          float y) const
{
  return constructPoint0(type, halfWidth, halfHeight, viewX(x), viewY(y));
}

QPainterPath CGraphObject::constructPoint0(int type, float halfWidth, float halfHeight, float x,
                                           float y)
{
  return markerPath(type, halfWidth, halfHeight, x, y);
}

void CGraphObject::setCurrentColorOf(QPainter& painter) const
{
  if (mColor)
    setCurrentColor(painter, *mColor);
}

// Leaves the painter saved, so each caller must call restore() once when done, or the clip and
// colour would carry over to the next object.
void CGraphObject::beginPlotDrawing(QPainter& painter) const
{
  painter.save();
  painter.setClipRect(plotRect().normalized(), Qt::IntersectClip);
  setCurrentColorOf(painter);
}

// Without a plot view each coordinate becomes 0, so the whole shape collapses onto one point.
float CGraphObject::viewX(float x) const
{
  return mPlotView ? mPlotView->getXValue(x) : 0.0f;
}

float CGraphObject::viewY(float y) const
{
  return mPlotView ? mPlotView->getYValue(y) : 0.0f;
}

QRectF CGraphObject::plotRect() const
{
  return mPlotView ? mPlotView->getPlotRect() : QRectF();
}

}  // namespace tavol
