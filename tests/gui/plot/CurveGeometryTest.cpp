/*
 * Checks how a position is matched to a curve: whether it hits the curve, which y the curve has at
 * an x, and which points lie nearest to two positions. The three functions share one convention
 * for breaks: the segment leading to a break point does not exist, while the one leaving it does,
 * and the break point itself is never nearest.
 */
#include <gtest/gtest.h>

#include "gui/plot/CurveGeometry.h"

using namespace tavol;

namespace {

using Points = std::vector<CurvePoint>;

}  // namespace

TEST(CurveGeometry, HitTestWithFivePointTolerance)
{
  const Points one{{100, 100, false}};
  const Points horizontal{{100, 100, false}, {200, 100, false}};
  const Points vertical{{100, 100, false}, {100, 200, false}};
  const Points diagonal{{0, 0, false}, {100, 50, false}};
  // (0,0), (10,10) with a break, (20,0), (30,10)
  const Points broken{{0, 0, false}, {10, 10, true}, {20, 0, false}, {30, 10, false}};
  const Points zeroLength{{50, 50, false}, {50, 50, false}};
  // A hit needs either the box of 5 around the first point or the band along a segment. The last
  // point adds no box, so 204 misses a line ending at 200 while 96 hits one starting at 100. The
  // band is vertical: at x = 50 the diagonal is at 25, so 30.1 misses although its perpendicular
  // distance is only about 4.6.
  struct Case {
    const char* what;
    const Points* points;
    float a, b;
    bool hit;
  } cases[] = {
      {"one point, 5 off in x and y", &one, 105, 95, true},
      {"one point, 5.01 off in x", &one, 105.01f, 100, false},
      {"5 points above a horizontal segment", &horizontal, 150, 105, true},
      {"5.01 points above", &horizontal, 150, 105.01f, false},
      {"5 below", &horizontal, 150, 95, true},
      {"past the last point along the segment", &horizontal, 204, 100, false},
      {"the same distance before the first point", &horizontal, 96, 100, true},
      {"4 to the side of a vertical segment", &vertical, 104, 150, true},
      {"6 to the side", &vertical, 94, 150, false},
      {"beyond the end of a vertical segment", &vertical, 100, 204, false},
      {"on a diagonal, band measured vertically", &diagonal, 50, 29.9f, true},
      {"off a diagonal by more than 5 in y", &diagonal, 50, 30.1f, false},
      {"on the undrawn segment from the break point", &broken, 16, 4, true},
      {"on the drawn piece", &broken, 26, 6, true},
      {"no segment ends at a break point", &broken, 7, 4.5f, false},
      {"empty curve", nullptr, 0, 0, false},
      {"zero-length segment only through the box", &zeroLength, 50, 54, true},
      {"zero-length segment: no band", &zeroLength, 50, 56, false},
  };
  const Points empty;
  for (const Case& c : cases)
    EXPECT_EQ(curveHitTest(c.points ? *c.points : empty, c.a, c.b), c.hit) << c.what;
}

TEST(CurveGeometry, InterpolationIncludesStartExcludesEnd)
{
  const Points up{{0, 0, false}, {10, 10, false}};
  const Points down{{10, 10, false}, {0, 0, false}};
  const Points broken{{0, 0, false}, {10, 10, true}, {20, 0, false}, {30, 10, false}};
  // A result of 0 also means that no segment covers x. The start counts and the end does not, in
  // drawing order: at x = 10 the rising line gives 0 but the falling one 10.
  struct Case {
    const Points* points;
    float x;
    float y;
  } cases[] = {
      {&up, 0, 0},   {&up, 5, 5},    {&up, 10, 0},    {&up, -1, 0},     {&down, 5, 5},
      {&down, 10, 10}, {&down, 0, 0}, {&broken, 15, 5}, {&broken, 25, 5}, {&broken, 5, 0},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(interpolateY(*c.points, c.x), c.y) << c.x;
  EXPECT_EQ(interpolateY({}, 3), 0);
}

TEST(CurveGeometry, NearestPointIndices)
{
  const Points diagonal{{0, 0, false}, {1, 1, false}, {2, 2, false}, {3, 3, false}};
  auto [i1, i2] = nearestPointIndices(diagonal, 2.9, 3, 0.9, 1);
  EXPECT_EQ(i1, 3u);
  EXPECT_EQ(i2, 1u);
  // nothing closer than sqrt(1e9): both stay at the first point
  const Points far{{1e5f, 1e5f, false}, {2e5f, 0, false}};
  std::tie(i1, i2) = nearestPointIndices(far, 0, 0, 0, 0);
  EXPECT_EQ(i1, 0u);
  EXPECT_EQ(i2, 0u);
  // break points are never nearest
  const Points withBreak{{0, 0, false}, {5, 5, true}, {9, 9, false}};
  // The break point matches exactly, yet (9, 9) wins with a squared distance of 32 against 50 for
  // (0, 0).
  std::tie(i1, i2) = nearestPointIndices(withBreak, 5, 5, 5, 5);
  EXPECT_EQ(i1, 2u);
}
