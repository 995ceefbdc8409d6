#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "gui/plot/PlotScale.h"

using namespace tavol;

namespace {

// The default view: 400 x 300 points, margins 80 left, 15 top, 30 right, 60 bottom.
const QRectF kRect = plotRectangle(QRectF(0, 0, 400, 300), 80, 15, 30, 60);

}  // namespace

TEST(PlotScale, PlotRectangleIsTheBoundsLessTheMargins)
{
  EXPECT_EQ(kRect, QRectF(80, 60, 290, 225));
  // a view smaller than its margins has an empty (negative) rectangle
  const QRectF tiny = plotRectangle(QRectF(0, 0, 10, 10), 80, 15, 30, 60);
  EXPECT_LT(tiny.width(), 0);
  EXPECT_LT(tiny.height(), 0);
}

TEST(PlotScale, ValueToViewAndBack)
{
  struct Case {
    const char* what;
    float lo, hi;    // drawn range (decades on a log axis)
    bool log;
    float value;
    float view;      // expected view x on the 290-point-wide rectangle from x = 80
  } cases[] = {
      {"linear middle", 0, 1, false, 0.5f, 225},
      {"linear ends", 0, 1, false, 1, 370},
      {"linear outside the range", 0, 1, false, -1, -210},
      {"linear reversed range mirrors", 1, 0, false, 0.25f, 297.5f},
      {"log: 10 two thirds across -1..2", -1, 2, true, 10, 80 + 290.0f * 2 / 3},
      {"log: 0.1 on the left edge", -1, 2, true, 0.1f, 80},
      {"log: 100 on the right edge", -1, 2, true, 100, 370},
      {"log: 0 goes to the left edge", -1, 2, true, 0, 80},
      {"log: negative goes to the left edge", -1, 2, true, -5, 80},
  };
  for (const Case& c : cases) {
    AxisScale s;
    s.log = c.log;
    s.logMin = c.lo;
    s.logMax = c.hi;
    s.calculate(static_cast<float>(kRect.x()), static_cast<float>(kRect.width()), c.lo, c.hi);
    EXPECT_NEAR(s.toView(c.value), c.view, 1e-3) << c.what;
    if (!c.log || c.value > 0) {
      EXPECT_NEAR(s.fromView(c.view), c.value, 1e-5 * std::max(1.0f, std::fabs(c.value)))
          << c.what;
    }
  }
}

TEST(PlotScale, YAxisUsesItsOwnRectangleSide)
{
  AxisScale y;
  y.calculate(static_cast<float>(kRect.y()), static_cast<float>(kRect.height()), 0, 700);
  EXPECT_FLOAT_EQ(y.toView(0), 60);
  EXPECT_FLOAT_EQ(y.toView(700), 285);
  // on a log y axis a non-positive value lands on the bottom edge
  AxisScale logY;
  logY.log = true;
  logY.logMin = -2;
  logY.logMax = 1;
  logY.calculate(60, 225, -2, 1);
  EXPECT_FLOAT_EQ(logY.toView(0), 60);
  EXPECT_FLOAT_EQ(logY.toView(1), 60 + 225.0f * 2 / 3);
}

TEST(PlotScale, EmptyRangeGivesNonFiniteMapping)
{
  AxisScale s;
  s.calculate(80, 290, 5, 5);
  EXPECT_FALSE(std::isfinite(s.a));
  EXPECT_FALSE(std::isfinite(s.toView(5)));
}

TEST(PlotScale, LogDecadesEncloseTheRange)
{
  struct Case {
    float min, max, logMin, logMax;
  } cases[] = {
      {0.5f, 300, -1, 3}, {1, 1000, 0, 3}, {0, 50, -2, 2}, {-3, 50, -2, 2}, {0.02f, 0, -2, -1},
      {0.01f, 1, -3, 0},  // 0.01 narrowed to float lies just below 10^-2
      {2e-5f, 7e4f, -5, 5},
  };
  for (const Case& c : cases) {
    float lo = 0;
    float hi = 0;
    logDecades(c.min, c.max, lo, hi);
    EXPECT_EQ(lo, c.logMin) << c.min;
    EXPECT_EQ(hi, c.logMax) << c.max;
  }
}

TEST(PlotScale, MarginsHoldLabelsAndSampleTickLabels)
{
  const Margins m = marginsFor(QSizeF(60, 16), QSizeF(50, 16), QSizeF(30, 12), QSizeF(40, 12));
  EXPECT_FLOAT_EQ(m.bottom, 16 + 12 + 25);
  EXPECT_FLOAT_EQ(m.left, 16 + 40 + 25);  // the y label is turned: its height counts
}
