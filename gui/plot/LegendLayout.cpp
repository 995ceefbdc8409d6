#include "gui/plot/LegendLayout.h"

namespace tavol {

LegendLayout layoutLegend(const std::vector<LegendEntryMetrics>& entries, const QPointF& anchor)
{
  LegendLayout layout;
  const float x0 = static_cast<float>(anchor.x());
  float y = static_cast<float>(anchor.y());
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
    y = y + t + 2;
    if (30 + w > layout.width)
      layout.width = 30 + w;
    layout.height += t + 6;
  }
  layout.height -= 6;
  return layout;
}

bool legendBoxContains(const QPointF& origin, float width, float height, const QPointF& point)
{
  const double x = origin.x();
  const double y = origin.y();
  return point.x() >= x && point.x() < x + width && point.y() >= y && point.y() < y + height;
}

}  // namespace tavol
