#pragma once
// The arithmetic of a ternary diagram of three components A, B and C in percent
// (A + B + C = 100): displayed ranges, the equilateral triangle inside a view's margins, the
// divisions of its edges, compositions as view points and clicks as compositions. View
// coordinates are points with y upwards; corners and ranges single precision as the view
// keeps them. Corner a (lower left) is 100 % A, b (lower right) 100 % B, c (top) 100 % C.
#include <QPointF>
#include <optional>

namespace tavol {

// sqrt(3) / 2 in single precision: the height of the triangle per unit of side.
constexpr float kTernaryHeightPerSide = 0.8660254f;

// The displayed ranges of A, B and C; truncated when they are not all 0 to 100.
struct TernaryRanges {
  float aMin = 0, aMax = 100;
  float bMin = 0, bMax = 100;
  float cMin = 0, cMax = 100;
  bool truncated = false;

  // Ranges of one width from the lower ends of A and B: a width above 100 or not above 0
  // means 100; a range that would pass 100 ends at 100; C starts at 100 - Amax - Bmax,
  // kept between 0 and 100 - width.
  static TernaryRanges fromWidth(float aMin, float bMin, float width);
};

struct TernaryMargins {
  float left = 30, bottom = 30, top = 30, right = 30;
};

// The triangle's corners: the largest equilateral triangle in the plot area (bounds less the
// margins), centred in it.
struct TernaryCorners {
  float ax = 0, ay = 0, bx = 0, by = 0, cx = 0, cy = 0;
  QPointF a() const { return QPointF(ax, ay); }
  QPointF b() const { return QPointF(bx, by); }
  QPointF c() const { return QPointF(cx, cy); }
};
TernaryCorners ternaryCorners(float boundsX, float boundsY, float width, float height,
                              const TernaryMargins& margins);

// Division i (0 to 10) of each edge, at the fraction 0.1 i from its first corner: ab runs
// from a to b, bc from b to c, ca from c to a; and the value the division stands for (B on
// ab, C on bc, A on ca; 10 i on the full ranges).
struct TernaryDivision {
  QPointF ab, bc, ca;
  float bValue, cValue, aValue;
};
TernaryDivision ternaryDivision(int i, const TernaryCorners& corners, const TernaryRanges& ranges);

// Barycentric weights of a composition (A and B in percent, C = 100 - A - B): the
// composition's fractions, or with truncated ranges its places within the ranges divided by
// their sum.
struct TernaryWeights {
  double fa = 0, fb = 0, fc = 0;
};
TernaryWeights ternaryWeights(double a, double b, const TernaryRanges& ranges);
// The view point fa a + fb b + fc c (not clipped to the triangle).
QPointF ternaryPoint(const TernaryWeights& w, const TernaryCorners& corners);

// The composition (A, B, C in percent) of a click at a view point of a view of the given
// size, or none when the click lies in the margins, outside the triangle or the ranges are
// truncated. Points on the limits count as inside.
struct TernaryComposition {
  double a = 0, b = 0, c = 0;
};
std::optional<TernaryComposition> ternaryClick(const QPointF& p, float viewWidth,
                                               float viewHeight, const TernaryMargins& margins,
                                               const TernaryRanges& ranges,
                                               const TernaryCorners& corners);

// a x + b y = c, d x + e y = f by Cramer's rule; x = y = 0 when |b d - a e| < 1e-20.
void my_solve_linear_system2(double a, double b, double c, double d, double e, double f,
                             double& x, double& y);

}  // namespace tavol
