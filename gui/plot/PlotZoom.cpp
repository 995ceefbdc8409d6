#include "gui/plot/PlotZoom.h"

#include <algorithm>
#include <cmath>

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
