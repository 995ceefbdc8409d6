/*
 * Checks the geometry of a plot legend in coordinates with y upwards. layoutLegend turns measured
 * entries into rows and a box size, legendOriginInside shifts a box of that size into the frame,
 * and legendBoxContains tells whether a point lies in it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "gui/plot/LegendLayout.h"

using namespace tavol;

namespace {

LegendEntryMetrics line(double w, double t)
{
  return {LegendEntryMetrics::Sample::Line, QSizeF(w, t), 1};
}

}  // namespace

TEST(LegendLayout, TwoCurvesStackUpwardsFromTheAnchor)
{
  // curve "Sat." (width 25) then "Sp(L)" (width 30), text height 15, anchor (100, 500)
  const LegendLayout l = layoutLegend({line(25, 15), line(30, 15)}, QPointF(100, 500));
  // Indexing the rows below is valid only with both present, hence an assertion that ends the
  // test.
  ASSERT_EQ(l.rows.size(), 2u);
  EXPECT_EQ(l.rows[0].entry, 1u) << "the last entry sits on the anchor";
  EXPECT_EQ(l.rows[0].textOrigin, QPointF(130, 500));
  EXPECT_EQ(l.rows[0].lineFrom, QPointF(100, 507.5));
  EXPECT_EQ(l.rows[0].lineTo, QPointF(120, 507.5));
  EXPECT_EQ(l.rows[1].entry, 0u);
  // The sample is 20 wide and the text starts at 30, so the width is 30 + 30 = 60. The rows are 17
  // apart, but the height counts 6 between them: 15 + 6 + 15 = 36.
  EXPECT_EQ(l.rows[1].textOrigin, QPointF(130, 517));
  EXPECT_EQ(l.rows[1].lineFrom, QPointF(100, 524.5));
  EXPECT_FLOAT_EQ(l.width, 60);
  EXPECT_FLOAT_EQ(l.height, 36);
}

TEST(LegendLayout, MarkerSampleAndSkippedEntries)
{
  const LegendEntryMetrics marker{LegendEntryMetrics::Sample::Marker, QSizeF(40, 12), 3};
  const LegendEntryMetrics skipped{LegendEntryMetrics::Sample::None, QSizeF(), 1};
  const LegendLayout l = layoutLegend({marker, skipped}, QPointF(10, 20));
  ASSERT_EQ(l.rows.size(), 1u) << "a skipped entry takes no room";
  EXPECT_EQ(l.rows[0].markerCenter, QPointF(10 + 8 - 1.5, 26));
  EXPECT_FLOAT_EQ(l.rows[0].markerHalfSize, 3.5f) << "7 points across at factor 3";
  EXPECT_FLOAT_EQ(l.width, 70);
  EXPECT_FLOAT_EQ(l.height, 12);

  const LegendLayout none = layoutLegend({skipped}, QPointF(10, 20));
  EXPECT_TRUE(none.rows.empty());
  EXPECT_FLOAT_EQ(none.width, 0);
  // The height is the sum of text height plus 6 per row, less 6, so no rows give -6. Such a box
  // must contain no point, not even its own origin.
  EXPECT_FLOAT_EQ(none.height, -6);
}

TEST(LegendLayout, BoxEdges)
{
  const QPointF o(100, 500);
  // The left and bottom edges belong to the box, the right and top edges (160 and 536) do not.
  struct Case {
    QPointF p;
    bool inside;
  } cases[] = {
      {{100, 500}, true},  {{100, 535.9}, true}, {{159.9, 520}, true}, {{160, 520}, false},
      {{120, 536}, false}, {{99.9, 520}, false}, {{120, 499.9}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(legendBoxContains(o, 60, 36, c.p), c.inside) << c.p.x() << "," << c.p.y();
  EXPECT_FALSE(legendBoxContains(o, 0, -6, o));
}

// A box that the anchor puts (partly) outside the frame is drawn inside it, moved the least; one
// taller than the frame stays inside the view. (View coordinates, y upwards: the frame spans
// 50 to 350 up from the view's bottom.)
TEST(LegendLayout, ABoxIsKeptInsideTheFrame)
{
  // The frame covers x 60 to 460 and y 50 to 350. A box 50 high at 320 would reach 370 and drops
  // to 300; one 320 high fits only the view, whose top of 400 puts it at 80.
  const QRectF frame(60, 50, 400, 300), view(0, 0, 500, 400);
  const struct {
    const char* what;
    QPointF anchor;
    float width, height;
    QPointF origin;
  } cases[] = {
      {"inside", {100, 100}, 60, 50, {100, 100}},
      {"above the top (the first entry cut off)", {100, 320}, 60, 50, {100, 300}},
      {"below and left", {0, -20}, 60, 50, {60, 50}},
      {"past the right edge", {450, 200}, 60, 50, {400, 200}},
      {"taller than the frame", {100, 100}, 60, 320, {100, 80}},
      {"no anchor", {NAN, 100}, 60, 50, {NAN, 100}},
  };
  for (const auto& c : cases) {
    const QPointF o = legendOriginInside(c.anchor, c.width, c.height, frame, view);
    // NaN equals nothing, itself included, so this case cannot go through the comparison below.
    if (std::isnan(c.origin.x())) {
      EXPECT_TRUE(std::isnan(o.x())) << c.what;
      continue;
    }
    EXPECT_EQ(o, c.origin) << c.what;
  }
}
