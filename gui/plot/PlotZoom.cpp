#include "gui/plot/PlotZoom.h"

#include <algorithm>
#include <cmath>

#include "gui/plot/PlotTicks.h"

namespace tavol {

PlotRange clampToMaximum(PlotRange r, const PlotRange& m)
{
  if (m.minX > r.minX)
    r.minX = m.minX;
  if (r.maxX > m.maxX)
    r.maxX = m.maxX;
  if (m.minY > r.minY)
    r.minY = m.minY;
  if (r.maxY > m.maxY)
    r.maxY = m.maxY;
  return r;
}

namespace {

// The share of an axis's span by which data may pass an end and still count as held (about a
// pixel of a plot).
constexpr float kHeldSlack = 2e-3f;

// Whether data passes an end of [lo, hi] by more than a fraction of a pixel (data within that
// is on the frame already).
struct Passed {
  bool below, above;
};
Passed passes(float lo, float hi, float dataLo, float dataHi)
{
  const float slack = kHeldSlack * (hi - lo);
  return {std::isfinite(dataLo) && dataLo < lo - slack, std::isfinite(dataHi) && dataHi > hi + slack};
}

// The x axis of rangeHolding: lo and hi widened to hold dataLo and dataHi.
void holdAxis(float& lo, float& hi, float dataLo, float dataHi)
{
  const auto [below, above] = passes(lo, hi, dataLo, dataHi);
  if (!below && !above)
    return;
  const double newLo = below ? dataLo : lo;
  const double newHi = above ? dataHi : hi;
  const double step = chooseLinearStep(static_cast<float>((newHi - newLo) / 10));
  if (!(step > 0) || !std::isfinite(step)) {
    lo = static_cast<float>(newLo);
    hi = static_cast<float>(newHi);
    return;
  }
  // past the data, so that a point on it is not drawn on the frame
  if (below)
    lo = static_cast<float>(std::floor(newLo / step - 0.01) * step);
  if (above)
    hi = static_cast<float>(std::ceil(newHi / step + 0.01) * step);
}

// The y axis of rangeHolding: its ticks lie a tenth of the span apart.
void holdRoundAxis(float& lo, float& hi, float dataLo, float dataHi)
{
  const auto [below, above] = passes(lo, hi, dataLo, dataHi);
  if (!below && !above)
    return;
  if (below)
    lo = dataLo;
  if (above)
    hi = dataHi;
  roundAxisRange(lo, hi, below, above);
}

}  // namespace

PlotRange rangeHolding(const PlotRange& range, const PlotRange& data)
{
  PlotRange r = range;
  holdAxis(r.minX, r.maxX, data.minX, data.maxX);
  holdRoundAxis(r.minY, r.maxY, data.minY, data.maxY);
  return r;
}

PlotRange zoomInRange(const QRectF& b, const AxisScale& x, const AxisScale& y,
                      const PlotRange& maximum)
{
  const float bx = static_cast<float>(b.x());
  const float by = static_cast<float>(b.y());
  const float bw = static_cast<float>(b.width());
  const float bh = static_cast<float>(b.height());
  PlotRange r;
  r.minX = x.fromView(bx);
  r.maxX = x.fromView(bx + bw);
  r.minY = y.fromView(by);
  r.maxY = y.fromView(by + bh);
  return clampToMaximum(r, maximum);
}

PlotRange zoomOutRange(const QRectF& b, const QRectF& plot, const PlotRange& d,
                       const PlotRange& maximum)
{
  const float bx = static_cast<float>(b.x());
  const float by = static_cast<float>(b.y());
  const float bw = static_cast<float>(b.width());
  const float bh = static_cast<float>(b.height());
  const float px = static_cast<float>(plot.x());
  const float py = static_cast<float>(plot.y());
  const float pw = static_cast<float>(plot.width());
  const float ph = static_cast<float>(plot.height());
  const float wx = d.maxX - d.minX;
  const float wy = d.maxY - d.minY;
  const float fx = (bx - px) / bw;
  const float fy = (by - py) / bh;
  PlotRange r;
  r.minX = d.minX - wx * fx;
  r.minY = d.minY - wy * fy;
  r.maxX = r.minX + wx * (pw / bw);
  r.maxY = r.minY + wy * (ph / bh);
  return clampToMaximum(r, maximum);
}

bool isZoomableRect(const QRectF& r)
{
  return r.width() > 0 && r.height() > 0 && std::isfinite(r.x()) && std::isfinite(r.y());
}

QRectF dragRectangle(const QPointF& p0, const QPointF& q)
{
  return QRectF(std::min(p0.x(), q.x()), std::min(p0.y(), q.y()), std::fabs(q.x() - p0.x()),
                std::fabs(q.y() - p0.y()));
}

}  // namespace tavol
