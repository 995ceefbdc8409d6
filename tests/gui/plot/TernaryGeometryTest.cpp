/*
 * Checks the geometry of a ternary diagram, from the ranges of A, B and C through the triangle's
 * corners to the points drawn in it. Ranges built by TernaryRanges::fromWidth are also fed to
 * ternaryDivision and ternaryWeights, so a fault in them can fail later tests too. Corners are
 * written out by hand outside the layout test, which keeps the other tests independent of
 * ternaryCorners. A small linear solver is checked last.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "gui/plot/TernaryGeometry.h"

using namespace tavol;

// For A from 10 and B from 20 with width 30, Amax is 40 and Bmax 50, so C runs from 100 - 40 - 50
// = 10 to 40.
TEST(TernaryGeometry, RangesFromAWidth)
{
  struct Case {
    const char* what;
    float aMin, bMin, width;
    TernaryRanges expected;
  } cases[] = {
      {"full", 0, 0, 100, {0, 100, 0, 100, 0, 100, false}},
      {"width above 100 is 100", 10, 20, 150, {0, 100, 0, 100, 0, 100, false}},
      {"width not above 0 is 100", 5, 5, -3, {0, 100, 0, 100, 0, 100, false}},
      {"A pushed down to end at 100, C from 0", 90, 0, 20, {80, 100, 0, 20, 0, 20, true}},
      {"C starts at 100 - Amax - Bmax", 10, 20, 30, {10, 40, 20, 50, 10, 40, true}},
      {"C kept below 100", 0, 0, 20, {0, 20, 0, 20, 60, 80, true}},
  };
  for (const Case& c : cases) {
    const TernaryRanges r = TernaryRanges::fromWidth(c.aMin, c.bMin, c.width);
    const TernaryRanges& e = c.expected;
    // Exact comparison holds because the expected limits are whole numbers, which a float stores
    // without rounding.
    EXPECT_EQ(r.aMin, e.aMin) << c.what;
    EXPECT_EQ(r.aMax, e.aMax) << c.what;
    EXPECT_EQ(r.bMin, e.bMin) << c.what;
    EXPECT_EQ(r.bMax, e.bMax) << c.what;
    EXPECT_EQ(r.cMin, e.cMin) << c.what;
    EXPECT_EQ(r.cMax, e.cMax) << c.what;
    EXPECT_EQ(r.truncated, e.truncated) << c.what;
  }
}

TEST(TernaryGeometry, TriangleCentredInThePlotArea)
{
  // 400 x 300 with margins 30: plot area 340 x 240; 340 sqrt(3)/2 > 240, so the height
  // sets the side, 240 / (sqrt(3)/2) = 277.128, centred horizontally
  const TernaryCorners c = ternaryCorners(0, 0, 400, 300, TernaryMargins{});
  const double side = 240 / (std::sqrt(3.0) / 2);
  EXPECT_NEAR(c.bx - c.ax, side, 1e-3);
  EXPECT_NEAR(c.ax, 30 + (340 - side) / 2, 1e-3);
  EXPECT_FLOAT_EQ(c.ay, 30);
  EXPECT_FLOAT_EQ(c.by, 30);
  EXPECT_NEAR(c.cx, 200, 1e-3);
  EXPECT_FLOAT_EQ(c.cy, 270);

  // a tall view: the width sets the side, the triangle is centred vertically
  const TernaryCorners t = ternaryCorners(0, 0, 160, 400, TernaryMargins{});
  // The plot area is 100 x 340, so a side of 100 gives a height of 86.6 and leaves 253.4, half of
  // it below ay: ay is about 156.7.
  EXPECT_FLOAT_EQ(t.ax, 30);
  EXPECT_FLOAT_EQ(t.bx, 130);
  EXPECT_NEAR(t.cy - t.ay, 100 * std::sqrt(3.0) / 2, 1e-4);
  EXPECT_NEAR(t.ay, 30 + (340 - 100 * std::sqrt(3.0) / 2) / 2, 1e-4);
}

TEST(TernaryGeometry, DivisionsAndTheirValues)
{
  const TernaryCorners c{0, 0, 100, 0, 50, 80};
  // Division 3 lies three tenths along each side, in the direction a to b to c to a: on ca that is
  // (50 - 15, 80 - 24) = (35, 56).
  const TernaryDivision full = ternaryDivision(3, c, TernaryRanges{});
  EXPECT_NEAR(full.ab.x(), 30, 1e-5);
  EXPECT_NEAR(full.bc.x(), 85, 1e-5);
  EXPECT_NEAR(full.bc.y(), 24, 1e-5);
  EXPECT_NEAR(full.ca.x(), 35, 1e-5);
  EXPECT_NEAR(full.ca.y(), 56, 1e-5);
  EXPECT_FLOAT_EQ(full.bValue, 30);
  EXPECT_FLOAT_EQ(full.aValue, 30);

  const TernaryDivision part = ternaryDivision(5, c, TernaryRanges::fromWidth(90, 0, 20));
  EXPECT_FLOAT_EQ(part.bValue, 10) << "B from 0 to 20 on ab";
  EXPECT_FLOAT_EQ(part.cValue, 10) << "C from 0 to 20 on bc";
  EXPECT_FLOAT_EQ(part.aValue, 90) << "A from 80 to 100 on ca";
}

TEST(TernaryGeometry, CompositionsAsViewPoints)
{
  const TernaryCorners c{0, 0, 100, 0, 50, 80};
  struct Case {
    const char* what;
    double a, b;
    TernaryRanges ranges;
    QPointF expected;
  } cases[] = {
      {"pure A at corner a", 100, 0, {}, {0, 0}},
      {"pure C at corner c", 0, 0, {}, {50, 80}},
      {"centre", 100.0 / 3, 100.0 / 3, {}, {50, 80.0 / 3}},
      {"A + B above 100 lands outside", 80, 40, {}, {0.4 * 100 - 0.2 * 50, -0.2 * 80}},
      // within A 80-100, B 0-20, C 0-20 the corner compositions of the sub-triangle map to
      // the corners: (100, 0, 0) has places (1, 0, 0)
      {"truncated: top of the A range", 100, 0, TernaryRanges::fromWidth(90, 0, 20), {0, 0}},
      {"truncated: middle of the ranges", 90, 5, TernaryRanges::fromWidth(90, 0, 20),
       {(0.25 * 100 + 0.25 * 50) / 1.0, 0.25 * 80}},
  };
  // In the last case C is 5, so the places are (90 - 80)/20 = 0.5, 5/20 and 5/20, and the point is
  // (37.5, 20).
  for (const Case& k : cases) {
    const QPointF p = ternaryPoint(ternaryWeights(k.a, k.b, k.ranges), c);
    EXPECT_NEAR(p.x(), k.expected.x(), 1e-4) << k.what;
    EXPECT_NEAR(p.y(), k.expected.y(), 1e-4) << k.what;
  }
}

TEST(TernaryGeometry, CramersRule)
{
  // The equations are a x + b y = c and d x + e y = f; a zero determinant, as in 1*4 - 2*2, must
  // give 0 for both unknowns.
  struct Case {
    const char* what;
    double a, b, c, d, e, f, x, y;
  } cases[] = {
      {"identity", 1, 0, 3, 0, 1, 4, 3, 4},
      {"singular", 1, 2, 3, 2, 4, 6, 0, 0},
      {"general", 2, 1, 5, 1, -1, 1, 2, 1},
  };
  for (const Case& k : cases) {
    // No case expects -7, so an output left unwritten fails, even in the singular case.
    double x = -7;
    double y = -7;
    my_solve_linear_system2(k.a, k.b, k.c, k.d, k.e, k.f, x, y);
    EXPECT_DOUBLE_EQ(x, k.x) << k.what;
    EXPECT_DOUBLE_EQ(y, k.y) << k.what;
  }
}
