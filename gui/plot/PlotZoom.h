#pragma once
// Zoom arithmetic of a plot view: zooming in makes the zoom rectangle's contents fill the
// plot rectangle, zooming out puts the whole displayed range where the zoom rectangle was.
// Both stay within the maximum range. Single precision, as the plot's ranges.
#include <QRectF>

#include "gui/plot/AxisRounding.h"
#include "gui/plot/PlotScale.h"

namespace tavol {

struct PlotRange {
  float minX = 0, maxX = 1, minY = 0, maxY = 1;
  bool operator==(const PlotRange&) const = default;
};

// Ends bounded by the maximum range: a minimum below the maximum range's minimum and a
// maximum above its maximum are raised or lowered to it.
PlotRange clampToMaximum(PlotRange r, const PlotRange& maximum);

// A range widened to hold a box of data: each end the data passes (by more than 0.2 % of the
// span, about a pixel) moves out past it. On x the end moves to a whole multiple of a tick step
// of the widened axis (a tenth of its span, rounded as the ticks are) and the other end stays;
// on y, whose ticks lie a tenth of the span apart, both ends become whole multiples of a round
// step ten steps apart (roundAxisRange), so that every tick is a round value. A range that
// holds the data is returned as it is. Non-finite data ends are ignored.
PlotRange rangeHolding(const PlotRange& range, const PlotRange& data);

// The plot values at the zoom rectangle's corners (view coordinates), clamped.
PlotRange zoomInRange(const QRectF& zoomRect, const AxisScale& x, const AxisScale& y,
                      const PlotRange& maximum);
// The displayed range shrunk into the zoom rectangle's place in the plot rectangle, clamped.
PlotRange zoomOutRange(const QRectF& zoomRect, const QRectF& plotRect, const PlotRange& displayed,
                       const PlotRange& maximum);

// A zoom rectangle of zero width or height cannot be zoomed to (it would give an empty range
// or divide by zero); such a rectangle is ignored by both zooms.
bool isZoomableRect(const QRectF& zoomRect);

// The zoom rectangle a drag from p0 to q delimits, whichever way it runs.
QRectF dragRectangle(const QPointF& p0, const QPointF& q);

}  // namespace tavol
