/*
 * Stacks legend rows from an anchor while measuring the box, moves a box of a given size into the
 * visible area, and tests points against it. Row positions are absolute, so they hold only for the
 * anchor passed to layoutLegend.
 */
#include "gui/plot/LegendLayout.h"

#include <algorithm>
#include <cmath>

namespace tavol {

LegendLayout layoutLegend(const std::vector<LegendEntryMetrics>& entries, const QPointF& anchor)
{
  LegendLayout layout;
  const float x0 = static_cast<float>(anchor.x());
  float y = static_cast<float>(anchor.y());
  // The test comes before the decrement, so the unsigned index reaches 0 without wrapping and an
  // empty list is skipped.
  for (std::size_t k = entries.size(); k-- > 0;) {
    const LegendEntryMetrics& e = entries[k];
    if (e.sample == LegendEntryMetrics::Sample::None)
      continue;
    const float w = static_cast<float>(e.textSize.width());
    const float t = static_cast<float>(e.textSize.height());
    LegendRow row;
    row.entry = k;
    if (e.sample == LegendEntryMetrics::Sample::Line) {
      row.lineFrom = QPointF(x0, y + t / 2);
      row.lineTo = QPointF(x0 + 20, y + t / 2);
    } else {
      const float f = e.toolSizeFactor;
      row.markerHalfSize = f / 2 + 2;
      row.markerCenter = QPointF(x0 + 8 - f / 2, y + t / 2);
    }
    row.textOrigin = QPointF(x0 + 30, y);
    layout.rows.push_back(row);
    // Two line entries of height 12 anchored at y = 200 get rows at 200 and 214, and a box height
    // of 12 + 6 + 12 + 6 - 6 = 30.
    y = y + t + 2;
    if (30 + w > layout.width)
      layout.width = 30 + w;
    layout.height += t + 6;
  }
  // Without rows this leaves -6, a height for which legendBoxContains finds no point.
  layout.height -= 6;
  return layout;
}

namespace {

// One axis: the start of a box of the length `size` at `at`, moved into [lo, lo + room] of the
// frame, or of the view when the frame is too short.
double keptInside(double at, double size, double frameLo, double frameRoom, double viewLo,
                  double viewRoom)
{
  const bool inFrame = size <= frameRoom;
  const double lo = inFrame ? frameLo : viewLo;
  const double room = inFrame ? frameRoom : viewRoom;
  // std::clamp requires ordered bounds, so a box longer than the room starts at the low edge
  // instead. Otherwise a box of 30 at 90 in a range from 0 to 100 moves to 70.
  if (size > room)
    return lo;
  return std::clamp(at, lo, lo + room - size);
}

}  // namespace

QPointF legendOriginInside(const QPointF& anchor, float width, float height, const QRectF& frame,
                           const QRectF& view)
{
  if (!std::isfinite(anchor.x()) || !std::isfinite(anchor.y()) || frame.isEmpty())
    return anchor;
  return QPointF(keptInside(anchor.x(), width, frame.x(), frame.width(), view.x(), view.width()),
                 keptInside(anchor.y(), height, frame.y(), frame.height(), view.y(),
                            view.height()));
}

bool legendBoxContains(const QPointF& origin, float width, float height, const QPointF& point)
{
  const double x = origin.x();
  const double y = origin.y();
  return point.x() >= x && point.x() < x + width && point.y() >= y && point.y() < y + height;
}

}  // namespace tavol
