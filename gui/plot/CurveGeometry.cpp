/*
 * Answers each query with a single pass over the points, most of them by pairing a point with its
 * predecessor. A break point ends the piece before it: no segment leads to it, yet the hit test
 * and the interpolation let the next segment start from it. The nearest-point search leaves break
 * points out altogether.
 */
#include "gui/plot/CurveGeometry.h"

#include <algorithm>
#include <cmath>

namespace tavol {

namespace {

bool inBox(const CurvePoint& p, float a, float b)
{
  return std::fabs(a - p.x) <= kCurveHitTolerance && std::fabs(b - p.y) <= kCurveHitTolerance;
}

bool nearSegment(const CurvePoint& p, const CurvePoint& q, float a, float b)
{
  const float tol = kCurveHitTolerance;
  const float dx = q.x - p.x;
  const float dy = q.y - p.y;
  // Dividing by the longer direction means the divisor is 0 only when both points coincide, and
  // curveHitTest has by then already tested the box around p.
  if (std::fabs(dx) >= std::fabs(dy)) {
    // mostly horizontal: the band above and below the segment
    if (a < std::min(p.x, q.x) || a > std::max(p.x, q.x))
      return false;
    if (b < std::min(p.y, q.y) - tol || b > std::max(p.y, q.y) + tol)
      return false;
    // From (0, 0) to (10, 5) a click at a = 4 meets the line at 2, so b from -3 to 7 hits.
    const float yl = p.y + (a - p.x) * dy / dx;
    return yl - tol <= b && b <= yl + tol;
  }
  // mostly vertical: the band left and right of the segment
  if (b < std::min(p.y, q.y) || b > std::max(p.y, q.y))
    return false;
  if (a < std::min(p.x, q.x) - tol || a > std::max(p.x, q.x) + tol)
    return false;
  const float xl = p.x + (b - p.y) * dx / dy;
  return xl - tol <= a && a <= xl + tol;
}

}  // namespace

bool curveHitTest(const std::vector<CurvePoint>& pts, float a, float b)
{
  if (pts.empty())
    return false;
  CurvePoint p = pts.front();
  if (inBox(p, a, b))
    return true;
  for (std::size_t i = 1; i < pts.size(); ++i) {
    const CurvePoint& q = pts[i];
    if (q.isBreak) {
      p = q;
      continue;
    }
    if (inBox(p, a, b) || nearSegment(p, q, a, b))
      return true;
    p = q;
  }
  return false;
}

float interpolateY(const std::vector<CurvePoint>& points, float x)
{
  for (std::size_t i = 1; i < points.size(); ++i) {
    const CurvePoint& q = points[i];
    if (q.isBreak)
      continue;
    const CurvePoint& r = points[i - 1];  // the previous point, break or not, starts the segment
    // Both directions include r and exclude q, so a vertical segment matches neither and the
    // divisor r.x - q.x cannot be 0. With r = (0, 10), q = (10, 20) and x = 4 the result is 14.
    // Where a curve doubles back, the first matching segment decides.
    if ((r.x <= x && x < q.x) || (q.x < x && x <= r.x))
      return q.y + (r.y - q.y) * (x - q.x) / (r.x - q.x);
  }
  return 0.0f;
}

std::pair<std::size_t, std::size_t> nearestPointIndices(const std::vector<CurvePoint>& points,
                                                        double x1, double y1, double x2,
                                                        double y2)
{
  double best1 = 1e9;
  double best2 = 1e9;
  std::size_t i1 = 0;
  std::size_t i2 = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const CurvePoint& p = points[i];
    if (p.isBreak)
      continue;
    const double x = p.x;
    const double y = p.y;
    const double d1 = (x - x1) * (x - x1) + (y - y1) * (y - y1);
    const double d2 = (x - x2) * (x - x2) + (y - y2) * (y - y2);
    // The comparison is strict, so the first of several equally near points is kept; both
    // references may get the same index.
    if (d1 < best1) {
      best1 = d1;
      i1 = i;
    }
    if (d2 < best2) {
      best2 = d2;
      i2 = i;
    }
  }
  return {i1, i2};
}

}  // namespace tavol
