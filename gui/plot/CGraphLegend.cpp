/*
 * Draws a box of samples and names for a list of shared graph objects and remembers where the box
 * went. Access to the list goes through one mutex, and render works on a copy of it. Drawing
 * measures the entries, lays them out at the anchor, and lays them out again if the box has to
 * move into the frame. The position and size stored on the way are what getBounds and isHit answer
 * from, so they describe the last drawing.
 */
#include "gui/plot/CGraphLegend.h"

#include <algorithm>

#include "gui/plot/CGraphPoint.h"
#include "gui/plot/CPlotView.h"
#include "gui/plot/MarkerShape.h"
#include "gui/plot/PlotPainter.h"

namespace tavol {

CGraphLegend::CGraphLegend()
{
  mRefObjectList_.reserve(10);
  mSelectable = true;
}

std::shared_ptr<CGraphObject> CGraphLegend::copy() const
{
  auto c = std::make_shared<CGraphLegend>();
  copyTextInto(*c);
  // The getter returns a copy made under this legend's lock and the setter takes the new legend's
  // lock afterwards, so the two are not held together.
  c->setMRefObjectList(mRefObjectList());
  return c;
}

void CGraphLegend::addReferenceObject(const GraphObjectPtr& object)
{
  if (!object)
    return;
  std::lock_guard lock(mEntriesMutex);
  mRefObjectList_.push_back(object);
}

// Removes every occurrence of the object, since addReferenceObject does not look for duplicates.
void CGraphLegend::removeReferenceObject(const GraphObjectPtr& object)
{
  std::lock_guard lock(mEntriesMutex);
  std::erase(mRefObjectList_, object);
}

void CGraphLegend::purge()
{
  std::lock_guard lock(mEntriesMutex);
  mRefObjectList_.clear();
}

void CGraphLegend::setMRefObjectList(const std::vector<GraphObjectPtr>& entries)
{
  std::lock_guard lock(mEntriesMutex);
  mRefObjectList_.clear();
  // Null entries are dropped here as in addReferenceObject, because entryMetrics and render
  // dereference the entries without a check.
  for (const auto& e : entries)
    if (e)
      mRefObjectList_.push_back(e);
}

std::vector<GraphObjectPtr> CGraphLegend::mRefObjectList() const
{
  std::lock_guard lock(mEntriesMutex);
  return mRefObjectList_;
}

QString CGraphLegend::entryText(const CGraphObject& entry)
{
  return entry.name().isNull() ? QStringLiteral("Untitled") : entry.name();
}

std::vector<LegendEntryMetrics> CGraphLegend::entryMetrics(
    const std::vector<GraphObjectPtr>& entries, const QFont& font) const
{
  std::vector<LegendEntryMetrics> metrics;
  metrics.reserve(entries.size());
  for (const auto& e : entries) {
    LegendEntryMetrics m;
    const CGraphObject::Kind k = e->kind();
    if (k == Kind::Curve)
      m.sample = LegendEntryMetrics::Sample::Line;
    else if (k == Kind::Point || k == Kind::PointCurve)
      m.sample = LegendEntryMetrics::Sample::Marker;
    if (m.sample != LegendEntryMetrics::Sample::None) {
      m.textSize = measureText(entryText(*e), font);
      m.toolSizeFactor = e->getToolSizeFactor();
    }
    // Added even for an entry without a sample, so that index i means the same entry in both
    // lists; render relies on this in entries[row.entry].
    metrics.push_back(m);
  }
  return metrics;
}

void CGraphLegend::render(QPainter& painter)
{
  if (mHidden || !mPlotView)
    return;
  painter.save();
  setCurrentColorOf(painter);
  // A snapshot, so the lock is not held while painting and another thread may change the list
  // meanwhile. Its shared pointers keep the entries alive until the drawing ends.
  const std::vector<GraphObjectPtr> entries = mRefObjectList();
  const QFont font = mPlotView->getLegendsAttributes().font;
  const std::vector<LegendEntryMetrics> metrics = entryMetrics(entries, font);
  const QPointF anchor(viewX(mX), viewY(mY));
  const LegendLayout atAnchor = layoutLegend(metrics, anchor);
  // the box stays inside the frame, whatever ranges the diagram takes
  const QPointF origin = legendOriginInside(anchor, atAnchor.width, atAnchor.height, plotRect(),
                                            QRectF(QPointF(0, 0), mPlotView->size()));
  const LegendLayout layout = origin == anchor ? atAnchor : layoutLegend(metrics, origin);
  mDrawn = DrawnBox{anchor, origin};

  for (const LegendRow& row : layout.rows) {
    const CGraphObject& entry = *entries[row.entry];
    painter.save();
    if (entry.color())
      setCurrentColor(painter, *entry.color());
    if (entry.kind() == Kind::Curve) {
      QPainterPath line;
      line.moveTo(row.lineFrom);
      line.lineTo(row.lineTo);
      strokePath(painter, line, 1.0);
    } else {
      const float h = row.markerHalfSize;
      const QPainterPath symbol = constructPoint0(entry.selector(), h, h,
                                                  static_cast<float>(row.markerCenter.x()),
                                                  static_cast<float>(row.markerCenter.y()));
      // The outline width uses the legend's own size factor, not the entry's: a factor of 1 gives
      // 1.1.
      if (markerIsFilled(entry.selector()))
        fillPath(painter, symbol);
      else
        strokePath(painter, symbol, 1.0 + mToolSizeFactor / 10.0f);
    }
    painter.restore();
    drawTextAt(painter, row.textOrigin, entryText(entry), font);
  }
  mWidth = layout.width;
  mHeight = layout.height;

  // Comes after the size and mDrawn are stored, because getBounds reads them; earlier, the dashed
  // outline would show the previous drawing's box.
  if (mHilited) {
    fillRect(painter, QRectF(origin.x() - 5, origin.y() - 5, 10, 10), Qt::black);
    setCurrentColor(painter, Qt::black);
    QPainterPath box;
    box.addRect(getBounds());
    strokePath(painter, box, 1.0, {5, 2});
  }
  painter.restore();
}

// The stored origin counts only while the anchor is where it was at the last drawing. If the box
// was shifted from (390, 20) to (335, 20) and the anchor then moves to (300, 20), the bounds start
// at (300, 20) with the old size until the next drawing.
QRectF CGraphLegend::getBounds() const
{
  const QPointF anchor(viewX(mX), viewY(mY));
  if (mDrawn && mDrawn->anchor == anchor)
    return QRectF(mDrawn->origin, QSizeF(mWidth, mHeight));
  return QRectF(anchor, QSizeF(mWidth, mHeight));
}

bool CGraphLegend::isHit(const QPointF& point)
{
  // topLeft() is the corner with the smallest x and y, which is the lower left one here because y
  // runs up.
  const QRectF b = getBounds();
  return legendBoxContains(b.topLeft(), mWidth, mHeight, point);
}

}  // namespace tavol
