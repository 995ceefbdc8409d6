#include <gtest/gtest.h>

#include <cmath>

#include "gui/plot/PlotZoom.h"

using namespace tavol;

namespace {

// x: 400 points wide from 80 over 0..100; y: 200 points high from 60 over 0..50
AxisScale xAxis(float lo = 0, float hi = 100)
{
  AxisScale s;
  s.calculate(80, 400, lo, hi);
  return s;
}

AxisScale yAxis()
{
  AxisScale s;
  s.calculate(60, 200, 0, 50);
  return s;
}

const PlotRange kWide{-1000, 1000, -1000, 1000};
const QRectF kPlot(80, 60, 400, 200);

}  // namespace

TEST(PlotZoom, InAndOutAgain)
{
  const QRectF zoom(180, 60, 100, 200);  // x pixels 180 to 280
  const PlotRange in = zoomInRange(zoom, xAxis(), yAxis(), kWide);
  EXPECT_FLOAT_EQ(in.minX, 25);
  EXPECT_FLOAT_EQ(in.maxX, 50);
  EXPECT_FLOAT_EQ(in.minY, 0);
  EXPECT_FLOAT_EQ(in.maxY, 50);
  const PlotRange out = zoomOutRange(zoom, kPlot, in, kWide);
  EXPECT_FLOAT_EQ(out.minX, 0);
  EXPECT_FLOAT_EQ(out.maxX, 100);
}

TEST(PlotZoom, BoundedByTheMaximumRange)
{
  const QRectF reachesLeft(20, 100, 160, 50);
  const PlotRange max{-5, 100, 0, 50};
  const PlotRange in = zoomInRange(reachesLeft, xAxis(), yAxis(), max);
  EXPECT_FLOAT_EQ(in.minX, -5) << "starts exactly at the maximum range";
  EXPECT_FLOAT_EQ(in.maxX, 25);
  // zooming out far stops at the maximum range
  const PlotRange out = zoomOutRange(QRectF(270, 150, 20, 10), kPlot, {0, 100, 0, 50}, max);
  EXPECT_FLOAT_EQ(out.minX, -5);
  EXPECT_FLOAT_EQ(out.maxX, 100);
  EXPECT_FLOAT_EQ(out.minY, 0);
  EXPECT_FLOAT_EQ(out.maxY, 50);
}

TEST(PlotZoom, OutIntoACorner)
{
  // the former range moves to where the zoom rectangle was: the top-right quarter
  const PlotRange out = zoomOutRange(QRectF(280, 160, 200, 100), kPlot, {0, 100, 0, 50}, kWide);
  EXPECT_FLOAT_EQ(out.minX, -100);
  EXPECT_FLOAT_EQ(out.maxX, 100);
  EXPECT_FLOAT_EQ(out.minY, -50);
  EXPECT_FLOAT_EQ(out.maxY, 50);
  // a zoom rectangle nearly as large as the plot changes the range little
  const PlotRange nearly = zoomOutRange(QRectF(81, 61, 398, 198), kPlot, {0, 100, 0, 50}, kWide);
  EXPECT_NEAR(nearly.minX, -100.0 / 398, 1e-5);
  EXPECT_NEAR(nearly.maxX, 100.0 * 400 / 398 - 100.0 / 398, 1e-4);
}

TEST(PlotZoom, LogarithmicAxis)
{
  AxisScale log = xAxis(0, 3);  // decades 10^0 .. 10^3
  log.log = true;
  log.logMin = 0;
  log.logMax = 3;
  const float p10 = log.toView(10);
  const float p100 = log.toView(100);
  const PlotRange in = zoomInRange(QRectF(p10, 60, p100 - p10, 200), log, yAxis(), kWide);
  EXPECT_NEAR(in.minX, 10, 1e-3);
  EXPECT_NEAR(in.maxX, 100, 1e-3);
}

TEST(PlotZoom, DragRectanglesAndDegenerateOnes)
{
  EXPECT_EQ(dragRectangle(QPointF(50, 80), QPointF(10, 20)), QRectF(10, 20, 40, 60));
  EXPECT_EQ(dragRectangle(QPointF(10, 20), QPointF(50, 80)), QRectF(10, 20, 40, 60));
  EXPECT_TRUE(isZoomableRect(QRectF(1, 1, 2, 3)));
  EXPECT_FALSE(isZoomableRect(QRectF(1, 1, 0, 3))) << "a purely vertical drag";
  EXPECT_FALSE(isZoomableRect(QRectF(1, 1, 3, 0)));
}

// Data past an end moves that end out past it: on x to a whole tick step of the widened axis,
// on y (ticked a tenth of the span apart) to round ends ten round steps apart, so that every
// tick is a round value; data within the range, or past an end by less than a pixel's share,
// moves nothing.
TEST(PlotZoom, RangeHoldingItsData)
{
  const PlotRange range{100, 400, 0, 700};
  const struct {
    const char* what;
    PlotRange data;
    PlotRange want;
  } cases[] = {
      {"inside", {150, 380, 10, 650}, range},
      {"on the frame within a pixel", {99.7f, 400.5f, -1, 700}, range},
      // steps of 80 J/g rather than ticks at 70.6, 141.2, ...
      {"flow work above the top", {100, 400, 0, 705.8f}, {100, 400, 0, 800}},
      // a point on a step moves the end past it: 1000 bar is no end, 1250 bar in steps of 125
      {"a marker at 1000 bar", {100, 400, 0, 1000}, {100, 400, 0, 1250}},
      // y: -80 to 720 in steps of 80 (the top moves out to a whole step too)
      {"below zero on both axes", {-39, 400, -50, 700}, {-40, 400, -80, 720}},
      {"no number", {NAN, INFINITY, -INFINITY, NAN}, range},
  };
  for (const auto& c : cases) {
    const PlotRange got = rangeHolding(range, c.data);
    EXPECT_EQ(got, c.want) << c.what << ": " << got.minX << " " << got.maxX << " " << got.minY
                           << " " << got.maxY;
  }
}

// Round ends ten round steps apart (1, 1.25, 2, 2.5, 4, 5 or 8 times a power of ten) hold the
// range; a round range stays as it is.
TEST(PlotZoom, RoundAxisRanges)
{
  const struct {
    const char* what;
    float lo, hi;
    bool pastLo, pastHi;
    float wantLo, wantHi;
  } cases[] = {
      // ticks at -2000, -1750, ..., 500 rather than -2000, -1770, ..., 300
      {"negative pressures to 300 bar", -2000, 300, false, false, -2000, 500},
      {"round already", -2000, 2000, false, false, -2000, 2000},
      {"round already, 0 to 500", 0, 500, false, false, 0, 500},
      {"both ends move out", -37, 912, false, false, -125, 1125},
      {"past a point on the top", 0, 1000, false, true, 0, 1250},
      {"past a point at the bottom", -1000, 0, true, false, -1250, 0},
      {"empty", 5, 5, false, false, 5, 5},
      {"no number", 0, INFINITY, false, false, 0, INFINITY},
  };
  for (const auto& c : cases) {
    float lo = c.lo, hi = c.hi;
    roundAxisRange(lo, hi, c.pastLo, c.pastHi);
    EXPECT_EQ(lo, c.wantLo) << c.what;
    EXPECT_EQ(hi, c.wantHi) << c.what;
  }
}
