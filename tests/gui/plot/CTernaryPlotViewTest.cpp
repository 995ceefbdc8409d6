/*
 * Checks the ternary diagram: selection of compositions by click, curves and points built from
 * numbers, and the drawn picture. The fixture draws the view once at construction, because the
 * corners, which both the clicks and the pixel probes are computed from, exist only after a
 * drawing. Tests that change the contents call draw again before they look at the image.
 * Coordinates run upwards, and only the test that sends real mouse events converts them to widget
 * coordinates.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <cmath>

#include "gui/plot/CTernaryPlotView.h"
#include "PixelCheck.h"

using namespace tavol;
using tavol::testing::near;
using tavol::testing::pixelAt;

namespace {

// A drawn 400 x 300 view (margins 30) that counts its selections.
struct TernaryFixture {
  CTernaryPlotView view;
  int selections = 0;
  QImage image;

  TernaryFixture()
  {
    // The lambda captures this, so a fixture must stay where it was constructed.
    QObject::connect(&view, &CTernaryPlotView::ternaryPlotSelection,
                     [this](CTernaryPlotView*) { ++selections; });
    draw();
  }
  void draw()
  {
    ::testing::internal::CaptureStderr();  // "drawRect" at every redraw
    image = view.renderToImage();
    ::testing::internal::GetCapturedStderr();
  }
  QPointF centre() const
  {
    const TernaryCorners& c = view.corners();
    // The centroid lies above the middle of edge ab at a third of the triangle's height, where all
    // three shares are 100 / 3.
    return QPointF(c.ax + (c.bx - c.ax) / 2, c.ay + (c.cy - c.ay) / 3);
  }
  QColor at(const QPointF& p) const { return pixelAt(image, p.x(), p.y()); }
  bool blueish(const QPointF& p) const
  {
    // Searches around the position instead of reading one pixel, since thin lines may fall between
    // pixels.
    return tavol::testing::nearbyPixel(image, p.x(), p.y(), tavol::testing::isBlue);
  }
  bool white(const QPointF& p) const { return near(at(p), Qt::white, 2); }
  // Whether any pixel in the rectangle (view coordinates) is darker than light grey.
  bool inkIn(const QRectF& r) const
  {
    for (int x = static_cast<int>(r.left()); x < r.right(); ++x)
      for (int y = static_cast<int>(r.top()); y < r.bottom(); ++y)
        if (qGray(pixelAt(image, x, y).rgb()) < 200)
          return true;
    return false;
  }
};

}  // namespace

TEST(CTernaryPlotView, NewViewDefaults)
{
  CTernaryPlotView v;
  EXPECT_FLOAT_EQ(v.margins().left, 30);
  EXPECT_FLOAT_EQ(v.margins().top, 30);
  EXPECT_FALSE(v.isTruncated());
  EXPECT_TRUE(v.showsGrid());
  // A value of -1 stands for no selection, both here and after a rejected click.
  EXPECT_EQ(v.mSela(), -1);
  EXPECT_EQ(v.mSelb(), -1);
  EXPECT_EQ(v.mSelc(), -1);
  EXPECT_EQ(v.corners().ax, 0) << "no corners before the first drawing";
  v.setMargin(12);
  EXPECT_FLOAT_EQ(v.margins().bottom, 12);
  EXPECT_FLOAT_EQ(v.margins().right, 12);
}

TEST(CTernaryPlotView, ClicksSelectCompositions)
{
  TernaryFixture f;
  const TernaryCorners& c = f.view.corners();
  // The shares a, b and cc are percentages that add up to 100 for an accepted click; a rejected
  // one is expected to leave -1 in each.
  struct Case {
    const char* what;
    QPointF at;
    bool accepted;
    double a, b, cc;
  } cases[] = {
      {"corner b", c.b(), true, 0, 100, 0},
      {"corner a", c.a(), true, 100, 0, 0},
      {"midpoint of edge ab", (c.a() + c.b()) / 2, true, 50, 50, 0},
      {"centre", f.centre(), true, 100.0 / 3, 100.0 / 3, 100.0 / 3},
      {"one pixel below edge ab", (c.a() + c.b()) / 2 - QPointF(0, 1), false, -1, -1, -1},
      {"beside the triangle, inside the plot area", QPointF(c.ax + 1, c.cy - 1), false, -1, -1, -1},
      {"in the margin", QPointF(10, 10), false, -1, -1, -1},
  };
  for (const Case& k : cases) {
    // Puts in a stale value that no case expects, so a rejected click passes only if the press
    // really resets it to -1.
    f.view.setMSela(7);  // every press starts by clearing the selection
    const int before = f.selections;
    f.view.mouseDownAt(k.at);
    EXPECT_EQ(f.selections - before, k.accepted ? 1 : 0) << k.what;
    // single-precision corners: a few millionths of a percent
    EXPECT_NEAR(f.view.mSela(), k.a, 1e-4) << k.what;
    EXPECT_NEAR(f.view.mSelb(), k.b, 1e-4) << k.what;
    EXPECT_NEAR(f.view.mSelc(), k.cc, 1e-4) << k.what;
  }

  // truncated ranges accept no click
  f.view.setRanges(90, 0, 20);
  f.draw();
  f.view.mouseDownAt(f.centre());
  EXPECT_EQ(f.view.mSela(), -1);
}

TEST(CTernaryPlotView, MousePressesThroughQt)
{
  TernaryFixture f;
  // widget coordinates run downwards
  const QPointF centre = f.centre();
  // Whole pixels shift the click by up to half a pixel in each direction. A single share is
  // therefore checked to within 0.5, while the sum must still be 100.
  const QPoint widget(static_cast<int>(std::lround(centre.x())),
                      static_cast<int>(std::lround(f.view.height() - centre.y())));
  QTest::mouseClick(&f.view, Qt::RightButton, {}, widget);
  EXPECT_EQ(f.selections, 0) << "only the left button selects";
  QTest::mouseClick(&f.view, Qt::LeftButton, {}, widget);
  EXPECT_EQ(f.selections, 1);
  EXPECT_NEAR(f.view.mSela() + f.view.mSelb() + f.view.mSelc(), 100, 1e-9);
  EXPECT_NEAR(f.view.mSela(), 100.0 / 3, 0.5);
}

TEST(CTernaryPlotView, CurvesFromRowsOfNumbers)
{
  CTernaryPlotView v;
  v.plotCurve({10, 20, 30, 40, 50, 60, 70}, 2, 0, 1);  // the seventh number is dropped
  ASSERT_EQ(v.curves().size(), 1u);
  EXPECT_EQ(v.curves()[0], (std::vector<double>{10, 20, 30, 40, 50, 60}));
  // Rows of 3 with column 2 first and column 0 second: 1, 2, 3 gives 3, 1 and 4, 5, 6 gives 6, 4.
  v.plotCurve({1, 2, 3, 4, 5, 6}, 3, 2, 0);
  EXPECT_EQ(v.curves()[1], (std::vector<double>{3, 1, 6, 4}));
  v.plotCurve({1, 2, 3}, 0, 0, 1);
  // Index 2 is not below the row length 2, so it would reach into the next row.
  v.plotCurve({1, 2, 3}, 2, 0, 2);
  EXPECT_EQ(v.curves().size(), 2u) << "a bad stride or index adds nothing";
  v.plotPoint(10, 20, 3, 0, 0);
  v.purge();
  EXPECT_TRUE(v.curves().empty());
  EXPECT_TRUE(v.points().empty());
}

TEST(CTernaryPlotView, DrawsTheDiagramOffscreen)
{
  TernaryFixture f;
  const TernaryCorners& c = f.view.corners();
  EXPECT_TRUE(near(f.at((c.a() + c.b()) / 2 + QPointF(0, 0.5)), Qt::black, 90))
      << "edge ab";
  EXPECT_TRUE(f.white(QPointF(c.ax - 3, c.cy - 3))) << "outside the triangle";
  EXPECT_TRUE(f.inkIn(QRectF(c.ax + (c.bx - c.ax) / 2 - 8, c.ay - 29, 16, 20)))
      << "the tick label 50 below the middle of ab";
  EXPECT_FALSE(f.inkIn(QRectF(c.ax - 40, c.ay - 25, 30, 18)))
      << "no corner label while the labels are unset";

  f.view.setLabels("H2O", "NaCl", "CO2");
  f.view.plotPoint(100.0 / 3, 100.0 / 3, 8, 0, 0);  // filled downward triangle at the centre
  f.view.plotPoint(70, 40, 3, 0, 0);  // C negative: below edge ab, in the margin
  f.view.plotPoint(20, 20, 0, 0, 0);  // open circle
  f.draw();
  EXPECT_TRUE(f.inkIn(QRectF(c.ax - 40, c.ay - 25, 30, 18))) << "H2O below left of a";
  const QPointF centre = f.centre();
  EXPECT_TRUE(near(f.at(centre), Qt::black, 40)) << "filled in black";
  EXPECT_TRUE(near(f.at(centre + QPointF(0, 3)), Qt::black, 40))
      << "the downward triangle's wide side is above the centre";
  // The shares 70, 40 and -10 as weights of the corners; they add up to 1, and the negative one
  // puts the point below edge ab.
  const QPointF outside = 0.7 * c.a() + 0.4 * c.b() - 0.1 * c.c();
  EXPECT_LT(outside.y(), c.ay);
  EXPECT_TRUE(near(f.at(outside), Qt::black, 40)) << "drawn, not clipped";
  // Only A and B are given and C is the rest, here 100 - 20 - 20 = 60.
  const QPointF circle = ternaryPoint(ternaryWeights(20, 20, TernaryRanges{}), c);
  EXPECT_TRUE(f.blueish(circle + QPointF(5, 0))) << "the open circle's rim is blue";
  EXPECT_FALSE(f.blueish(circle)) << "and its inside empty";

  // the three medians, the lines parallel to the edges, a composition curve
  f.view.purge();
  f.view.plotPoint(100.0 / 3, 100.0 / 3, 8, 7, 1);
  // Two rows with A fixed at 20 and B going from 70 to 30, so the probe at B 50 is the middle of
  // the curve.
  f.view.plotCurve({20, 70, 20, 30}, 2, 0, 1);
  f.draw();
  // Each line is probed halfway between the centre and a corner or edge, away from the centre
  // where they all cross.
  EXPECT_TRUE(f.blueish(QPointF(centre.x(), (centre.y() + c.cy) / 2))) << "median from c";
  EXPECT_TRUE(f.blueish((centre + c.a()) / 2)) << "median from a";
  EXPECT_TRUE(f.blueish((centre + c.b()) / 2)) << "median from b";
  const QPointF onBc = c.b() + (1.0 / 3) * (c.c() - c.b());  // same C as the centre
  EXPECT_TRUE(f.blueish((centre + onBc) / 2)) << "parallel to ab";
  const QPointF onAb = c.a() + (1.0 / 3) * (c.b() - c.a());  // same B
  EXPECT_TRUE(f.blueish((centre + onAb) / 2)) << "parallel to ca";
  EXPECT_TRUE(f.blueish(ternaryPoint(ternaryWeights(20, 50, TernaryRanges{}), c)))
      << "the curve at A 20 between B 70 and B 30";
  EXPECT_FALSE(f.blueish(ternaryPoint(ternaryWeights(60, 10, TernaryRanges{}), c)))
      << "away from curve and lines";
  EXPECT_TRUE(f.image.save(QString::fromUtf8(TAVOL_TEST_OUTPUT "/ternary-view.png")));
}

TEST(CTernaryPlotView, EveryRedrawIsLogged)
{
  CTernaryPlotView v;
  ::testing::internal::CaptureStderr();
  v.renderToImage();
  v.renderToImage();
  // The text must match exactly, one line for each drawing, which is why the fixture captures
  // stderr around its own drawings.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "drawRect\ndrawRect\n");
}

TEST(CTernaryPlotView, MarkerShapesAreTheGraphObjects)
{
  const QPainterPath down = CTernaryPlotView::constructPoint(8, 5, 5, 100, 100);
  ASSERT_GE(down.elementCount(), 3);
  // The third element is the lower tip: 1.333 * 5 = 6.665 below the centre at 100, so at about
  // 93.335.
  EXPECT_FLOAT_EQ(static_cast<float>(down.elementAt(2).y), 100 - 1.333f * 5);
  // Type 13 gives the same path as type 0, the circle.
  EXPECT_EQ(CTernaryPlotView::constructPoint(13, 5, 5, 0, 0),
            CTernaryPlotView::constructPoint(0, 5, 5, 0, 0));
}
