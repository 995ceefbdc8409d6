#pragma once
// Layout of a legend box from its entries: rows stacked upwards from the anchor, the last
// entry at the bottom, each row a 20-point line sample (curves) or a symbol (markers) and the
// entry's text 30 points from the left edge. Rows are t + 2 apart while the box grows by
// t + 6 per row, minus 6 once.
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <vector>

namespace tavol {

struct LegendEntryMetrics {
  enum class Sample { Line, Marker, None };  // None: the entry takes no row
  Sample sample = Sample::None;
  QSizeF textSize;            // width w and height t of the entry's text
  float toolSizeFactor = 1;   // of the entry, sizing a marker sample
};

struct LegendRow {
  std::size_t entry = 0;   // index into the entries
  QPointF textOrigin;      // lower-left corner of the text
  QPointF lineFrom;        // line sample (curves)
  QPointF lineTo;
  QPointF markerCenter;    // symbol sample (markers)
  float markerHalfSize = 0;
};

struct LegendLayout {
  std::vector<LegendRow> rows;  // in drawing order: last entry first
  float width = 0;
  float height = 0;
};

LegendLayout layoutLegend(const std::vector<LegendEntryMetrics>& entries, const QPointF& anchor);

// Where a legend box of the size (width, height) anchored at `anchor` (its lower-left corner,
// view coordinates, y upwards) is drawn: at the anchor where it fits inside the frame, else moved
// the least into the frame, or into the view along an axis where the frame is too small for it.
QPointF legendOriginInside(const QPointF& anchor, float width, float height, const QRectF& frame,
                           const QRectF& view);

// Whether a point lies in a box, left and bottom edges included, right and top excluded; a
// box of zero or negative size holds no point.
bool legendBoxContains(const QPointF& origin, float width, float height, const QPointF& point);

}  // namespace tavol
