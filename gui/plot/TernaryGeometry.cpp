/*
 * Turns compositions into points of an equilateral triangle and clicks back into compositions.
 * Corners and ranges are worked out first and passed to the other functions, which keep no state.
 * A composition goes through ternaryWeights and then ternaryPoint; ternaryClick inverts that path
 * with a 2 by 2 linear solve, on full ranges only.
 */
#include "gui/plot/TernaryGeometry.h"

#include <cmath>

#include "kaldux/numeric/LinearSystem.h"

namespace tavol {

namespace {

// [lo, lo + width], moved down to end at 100 when it would pass 100.
void range(float lo, float width, float& min, float& max)
{
  min = lo;
  max = lo + width;
  if (max > 100) {
    min = 100 - width;
    max = 100;
  }
}

QPointF between(const QPointF& p, const QPointF& q, float f)
{
  const float x = static_cast<float>(p.x()) + f * static_cast<float>(q.x() - p.x());
  const float y = static_cast<float>(p.y()) + f * static_cast<float>(q.y() - p.y());
  return QPointF(x, y);
}

}  // namespace

TernaryRanges TernaryRanges::fromWidth(float aMin, float bMin, float w)
{
  // The negated test also catches NaN, which w <= 0 would let through.
  if (w > 100 || !(w > 0))
    w = 100;
  TernaryRanges r;
  range(aMin, w, r.aMin, r.aMax);
  range(bMin, w, r.bMin, r.bMax);
  // Uses the upper ends after any shift: A 20 to 40 and B 30 to 50 give d = 10 and C 10 to 30; A
  // 50 to 70 and B 40 to 60 give d = -30, so C runs from 0 to 20.
  const float d = 100 - r.aMax - r.bMax;
  if (d < 0) {
    r.cMin = 0;
    r.cMax = w;
  } else {
    range(d, w, r.cMin, r.cMax);
  }
  r.truncated = !(r.aMin == 0 && r.aMax == 100 && r.bMin == 0 && r.bMax == 100 &&
                  r.cMin == 0 && r.cMax == 100);
  return r;
}

TernaryCorners ternaryCorners(float boundsX, float boundsY, float width, float height,
                              const TernaryMargins& m)
{
  const float x0 = boundsX + m.left;
  const float y0 = boundsY + m.bottom;
  const float w = width - (m.right + m.left);
  const float h = height - (m.bottom + m.top);
  float s = w;
  float t = s * kTernaryHeightPerSide;
  // The width sets the side unless the height is too small: an area 100 wide and 50 high would
  // need t = 86.6, so the side shrinks to about 57.7.
  if (h < t) {
    s = h / kTernaryHeightPerSide;
    t = h;
  }
  TernaryCorners c;
  c.ax = x0 + (w - s) / 2;
  c.ay = y0 + (h - t) / 2;
  c.bx = c.ax + s;
  c.by = c.ay;
  c.cx = c.ax + s / 2;
  c.cy = c.ay + t;
  return c;
}

TernaryDivision ternaryDivision(int i, const TernaryCorners& c, const TernaryRanges& r)
{
  const float f = 0.1f * static_cast<float>(i);
  TernaryDivision d;
  d.ab = between(c.a(), c.b(), f);
  d.bc = between(c.b(), c.c(), f);
  d.ca = between(c.c(), c.a(), f);
  if (r.truncated) {
    d.bValue = r.bMin + (r.bMax - r.bMin) * f;
    d.cValue = r.cMin + (r.cMax - r.cMin) * f;
    d.aValue = r.aMin + (r.aMax - r.aMin) * f;
  } else {
    d.aValue = d.bValue = d.cValue = 100 * f;
  }
  return d;
}

TernaryWeights ternaryWeights(double a, double b, const TernaryRanges& r)
{
  const double c = 100 - a - b;
  TernaryWeights w;
  if (!r.truncated) {
    w.fa = a / 100;
    w.fb = b / 100;
    w.fc = c / 100;
    return w;
  }
  w.fa = (a - r.aMin) / (r.aMax - r.aMin);
  w.fb = (b - r.bMin) / (r.bMax - r.bMin);
  w.fc = (c - r.cMin) / (r.cMax - r.cMin);
  // The places need not add up to 1: in ranges 20 to 40, 30 to 50 and 10 to 30, the composition
  // 30, 40, 30 gives 0.5, 0.5, 1, and dividing by 2 gives weights 0.25, 0.25, 0.5.
  const double sum = w.fa + w.fb + w.fc;
  w.fa /= sum;
  w.fb /= sum;
  w.fc /= sum;
  return w;
}

QPointF ternaryPoint(const TernaryWeights& w, const TernaryCorners& c)
{
  const double x = w.fa * c.ax + w.fb * c.bx + w.fc * c.cx;
  const double y = w.fa * c.ay + w.fb * c.by + w.fc * c.cy;
  return QPointF(static_cast<float>(x), static_cast<float>(y));
}

std::optional<TernaryComposition> ternaryClick(const QPointF& p, float viewWidth,
                                               float viewHeight, const TernaryMargins& m,
                                               const TernaryRanges& ranges,
                                               const TernaryCorners& c)
{
  const double x = p.x();
  const double y = p.y();
  if (x < m.left || x > viewWidth - m.right || y < m.bottom || y > viewHeight - m.top ||
      ranges.truncated)
    return std::nullopt;
  double u = 0;
  double v = 0;
  // Taking corner c as origin leaves two unknowns, p - c = u (a - c) + v (b - c); the weight of c
  // follows from the sum being 1.
  my_solve_linear_system2(c.ax - c.cx, c.bx - c.cx, x - c.cx, c.ay - c.cy, c.by - c.cy,
                          y - c.cy, u, v);
  const double w = 1 - u - v;
  const TernaryComposition k{100 * u, 100 * v, 100 * w};
  // NaN fails both comparisons, so the negated test refuses it too.
  for (double share : {k.a, k.b, k.c})
    if (!(share >= 0 && share <= 100))
      return std::nullopt;  // outside the triangle, or no number
  return k;
}

void my_solve_linear_system2(double a, double b, double c, double d, double e, double f,
                             double& x, double& y)
{
  kaldux::solve_linear_system2(a, b, c, d, e, f, x, y);
}

}  // namespace tavol
