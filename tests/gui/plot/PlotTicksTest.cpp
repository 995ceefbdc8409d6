/*
 * Checks how an axis gets its ticks and labels, from the choice of step to the printed text.
 * axis() fills an input, computeAxisTicks turns it into tick and label positions, and expectValues
 * compares these with series mostly written by upTo(); smaller functions are also called directly.
 * Besides ordinary ranges the cases cover logarithmic and reversed axes, ranges too narrow for
 * float steps, and inputs that must give an empty result.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "gui/plot/PlotTicks.h"

using namespace tavol;

namespace {

// Multiplies instead of adding the step repeatedly, so rounding errors do not pile up. A negative
// step gives a falling series: upTo(700, -50, 15) runs from 700 down to 0.
std::vector<double> upTo(double first, double step, int count)
{
  std::vector<double> v;
  for (int k = 0; k < count; ++k)
    v.push_back(first + k * step);
  return v;
}

// The sizes are asserted first because the loop indexes want by the size of got. A failed ASSERT
// leaves only this helper; the calling test goes on.
void expectValues(const std::vector<double>& got, const std::vector<double>& want,
                  const char* what)
{
  ASSERT_EQ(got.size(), want.size()) << what;
  // The tolerance is relative above magnitude 1 and absolute below it, so a tick that should be 0
  // may be off by a rounding error.
  for (std::size_t i = 0; i < got.size(); ++i)
    EXPECT_NEAR(got[i], want[i], 1e-9 * std::max(1.0, std::fabs(want[i]))) << what << " #" << i;
}

// scale is points per axis unit, negative on a reversed axis, and extent is the room one label
// takes in points. count includes both ends: 11 ticks on 0 to 400 give a raw step of 400 / 10 =
// 40.
AxisTickInput axis(float lo, float hi, int count, bool isY, float scale, float extent = 20)
{
  AxisTickInput in;
  in.lo = lo;
  in.hi = hi;
  in.count = count;
  in.isY = isY;
  in.scale = scale;
  in.labelExtent = extent;
  return in;
}

}  // namespace

// The steps expected here are 1, 2, 4, 5 and 8 times a power of ten: 70 falls to 50, 99 to 80 and
// 3.9 to 2.
TEST(PlotTicks, ChosenStepIsTheLargestNiceStepNotAboveRaw)
{
  struct Case {
    float raw;
    double step;
  } cases[] = {
      {1, 1},    {40, 40},  {70, 50},      {13, 10},    {99, 80},   {3.9f, 2},
      {0.05f, 0.05},        {1e6f, 1e6},  {250, 200},  {4.5f, 4},
  };
  // 0.05f differs from 0.05 by more than this tolerance, so the step has to be the decimal value
  // and not the widened float.
  for (const Case& c : cases)
    EXPECT_NEAR(chooseLinearStep(c.raw), c.step, 1e-12 * c.step) << c.raw;
  // A raw step that is zero, negative or infinite has no nice step below it; NaN reports that.
  EXPECT_TRUE(std::isnan(chooseLinearStep(0)));
  EXPECT_TRUE(std::isnan(chooseLinearStep(-5)));
  EXPECT_TRUE(std::isnan(chooseLinearStep(std::numeric_limits<float>::infinity())));
}

// The first x cases show the label thinning with labels 20 points wide. At scale 1 ticks 40 units
// apart are 40 points apart and all get labels. At 0.5 they are 20 points apart, which leaves no
// gap, so labels go every 80 units; at 0.2 they go every 200 units, again 40 points.
TEST(PlotTicks, WorkedCases)
{
  struct Case {
    const char* what;
    AxisTickInput in;
    // Ticks are multiples of the chosen step inside the range: for -75 to 550 the step is 50, the
    // first multiple is -50, and 13 ticks reach 550.
    std::vector<double> ticks;
    // Labels are multiples of their own step, not every nth tick from the first: with ticks from
    // -50 and a label step of 100 they start at 0.
    std::vector<double> labels;
  } cases[] = {
      {"defaults: 0 to 1 with 2 ticks", axis(0, 1, 2, false, 290), {0, 1}, {0, 1}},
      {"x 0 to 400, 11 ticks, room for every label", axis(0, 400, 11, false, 1), upTo(0, 40, 11),
       upTo(0, 40, 11)},
      {"x 0 to 400, labels every 80", axis(0, 400, 11, false, 0.5f), upTo(0, 40, 11),
       upTo(0, 80, 6)},
      {"x 0 to 400, labels every 200 (round, not 160)", axis(0, 400, 11, false, 0.2f),
       upTo(0, 40, 11), upTo(0, 200, 3)},
      // y ticks ran first + k raw: 20, 33, 46 ... and 425, 300, 175, 50, -75
      {"y 0 to 700: on the chosen step 50", axis(0, 700, 11, true, 1), upTo(0, 50, 15),
       upTo(0, 50, 15)},
      {"y 20 to 150: on the chosen step 10", axis(20, 150, 11, true, 2, 10), upTo(20, 10, 14),
       upTo(20, 10, 14)},
      {"y 20 to 150, labels on multiples of 20", axis(20, 150, 11, true, 2, 20),
       upTo(20, 10, 14), upTo(20, 20, 7)},
      {"y -75 to 550: raw 62.5, ticks every 50, labels every 100 from 0",
       axis(-75, 550, 11, true, 0.4f, 15), upTo(-50, 50, 13), upTo(0, 100, 6)},
      {"y 300 to 930: raw 63, ticks every 50", axis(300, 930, 11, true, 1), upTo(300, 50, 13),
       upTo(300, 50, 13)},
      {"y reversed 700 to 0: downward by the chosen step, every tick labelled",
       axis(700, 0, 11, true, -1), upTo(700, -50, 15), upTo(700, -50, 15)},
      {"y reversed from 725: first is the multiple below", axis(725, 0, 11, true, -1),
       upTo(700, -50, 15), upTo(700, -50, 15)},
      {"x starting between ticks", axis(5, 95, 10, false, 3), upTo(10, 10, 9), upTo(10, 10, 9)},
  };
  for (const Case& c : cases) {
    const AxisTicks t = computeAxisTicks(c.in);
    expectValues(t.ticks, c.ticks, c.what);
    expectValues(t.labels, c.labels, c.what);
  }
}

TEST(PlotTicks, LogarithmicAxisTicksWholeDecades)
{
  // 0.5 to 300 spans the decades -1 to 3; with 11 ticks the step is raised to 1
  AxisTickInput in = axis(-1, 3, 11, false, 72.5f);
  // With log set, lo, hi and the ticks are exponents of ten; tickLabelText turns them into values,
  // -1 into 0.1.
  in.log = true;
  AxisTicks t = computeAxisTicks(in);
  expectValues(t.ticks, {-1, 0, 1, 2, 3}, "log x");
  expectValues(t.labels, {-1, 0, 1, 2, 3}, "log x labels");
  std::vector<std::string> texts;
  for (double d : t.labels)
    texts.push_back(tickLabelText(d, true, 3));
  EXPECT_EQ(texts, (std::vector<std::string>{"0.1", "1", "10", "100", "1000"}));

  // a decade step above 1 starts at a multiple of it, which may lie below the range
  in = axis(-5, 5, 3, true, 20);
  in.log = true;
  expectValues(computeAxisTicks(in).ticks, {-5, 0, 5}, "step 5");
  in = axis(-3, 7, 3, true, 20);
  in.log = true;
  // The raw step is (7 + 3) / 2 = 5. The start is rounded down from -3 to -5, whereas a linear
  // axis starts at the first multiple inside; 10 lies past the end.
  expectValues(computeAxisTicks(in).ticks, {-5, 0, 5}, "first below the range");
}

TEST(PlotTicks, TickJustPastTheEndIsKept)
{
  // rounding puts the last tick a hair past hi: it is kept within 0.1 % of hi
  expectValues(ticksUpward(0, 0.1, 0.2999999), {0, 0.1, 0.2, 0.3}, "0.1 % rule");
  // The next tick, 0.3, exceeds 0.25 by far more than 0.1 %.
  expectValues(ticksUpward(0, 0.1, 0.25), {0, 0.1, 0.2}, "not close");
  // an end at 0 never gets the extra tick
  expectValues(ticksUpward(-0.3, 0.1, -1e-12), {-0.3, -0.2, -0.1}, "hi near 0");
  // The allowance is a share of the end value, so next to 0 it almost vanishes and the tick at 0
  // is dropped.
  expectValues(ticksDownward(0.3, 0.1, 1e-12), {0.3, 0.2, 0.1}, "downward");
}

TEST(PlotTicks, NarrowRangeAtLargeValuesAdvances)
{
  // in single precision 1e7 + 0.1 == 1e7: stepping t += step would never end
  const AxisTicks t = computeAxisTicks(axis(1e7f, 1e7f + 1, 11, false, 290));
  ASSERT_EQ(t.ticks.size(), 11u);
  EXPECT_NEAR(t.ticks.front(), 1e7, 1e-6);
  // Neighbouring ticks must differ, which fails if positions are rounded to single precision.
  for (std::size_t i = 1; i < t.ticks.size(); ++i)
    EXPECT_GT(t.ticks[i], t.ticks[i - 1]);
  EXPECT_NEAR(t.ticks.back(), 1e7 + 1, 1e-6);

  EXPECT_NEAR(t.ticks.back(), 1e7 + 1, 1e-6);  // and no tick past the end

  // y at 1e9: steps of 5 (the raw step is 6.4, the float spacing there 64)
  const AxisTicks y = computeAxisTicks(axis(1e9f, 1e9f + 64, 11, true, 3));
  // 64 / 5 = 12.8 and 1e9 is a multiple of 5, so steps 0 to 12 fit, which makes 13 ticks.
  ASSERT_EQ(y.ticks.size(), 13u);
  EXPECT_NEAR(y.ticks[1] - y.ticks[0], 5, 1e-5);
}

TEST(PlotTicks, HugeTickCountIsCapped)
{
  // Two million ticks on 0 to 1 mean a step of about 5e-7; the cap bounds the length of the list.
  const AxisTicks t = computeAxisTicks(axis(0, 1, 2000000, false, 1e9f));
  EXPECT_EQ(t.ticks.size(), static_cast<std::size_t>(kMaxTicks));
}

// Each input lacks a usable step or scale: one tick leaves count - 1 = 0 intervals, and an empty
// range has no width. A reversed x axis gets no ticks, although a reversed y axis is ticked
// downwards.
TEST(PlotTicks, DegenerateAxesGiveNoTicksAndEnd)
{
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    AxisTickInput in;
  } cases[] = {
      {"empty range", axis(5, 5, 11, false, inf)},
      {"one tick", axis(0, 1, 1, false, 290)},
      {"x reversed", axis(1, 0, 11, false, -290)},
      {"NaN range", axis(nan, 1, 11, true, nan)},
      {"zero scale", axis(0, 1, 11, false, 0)},
  };
  for (const Case& c : cases) {
    const AxisTicks t = computeAxisTicks(c.in);
    EXPECT_TRUE(t.ticks.empty()) << c.what;
    EXPECT_TRUE(t.labels.empty()) << c.what;
  }
  // a view shrunk below its margins: negative scale, which made the label thinning endless
  AxisTickInput shrunk = axis(0, 400, 11, false, -0.5f);
  // The range 0 to 400 is valid in itself; the flag reports that the plot rectangle has no area.
  shrunk.plotRectEmpty = true;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(computeAxisTicks(shrunk).ticks.empty());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST(PlotTicks, DownwardLogarithmicAxisEnds)
{
  // Four decades over 5 - 1 intervals give one decade per tick, going down. At 50 points each,
  // labels of 20 points fit at every tick.
  AxisTickInput in = axis(3, -1, 5, true, -50);
  in.log = true;
  const AxisTicks t = computeAxisTicks(in);
  expectValues(t.ticks, {3, 2, 1, 0, -1}, "downward log ticks");
  expectValues(t.labels, {3, 2, 1, 0, -1}, "downward log labels");
}

TEST(PlotTicks, LabelTextsAndSample)
{
  EXPECT_EQ(tickLabelText(12.5, false, 2), "12.50");
  EXPECT_EQ(tickLabelText(0, false, 3), "0.000");
  // A log label prints the power of ten without padded decimals, 0.01 and not 0.010, and switches
  // to an exponent for large values; linear labels show the given number of decimals.
  EXPECT_EQ(tickLabelText(3, true, 3), "1000");
  EXPECT_EQ(tickLabelText(6, true, 3), "1e+06");
  EXPECT_EQ(tickLabelText(-2, true, 3), "0.01");
  // a tick that should be 0 is not printed as -0.000
  const std::vector<double> ticks = ticksUpward(-0.3, 0.1, 0.3);
  ASSERT_EQ(ticks.size(), 7u);
  EXPECT_EQ(tickLabelText(ticks[3], false, 3), "0.000");

  EXPECT_EQ(sampleTickValue(0, 400), -400);   // an end at 0: negated
  // The sample is the end of larger magnitude with its sign kept, so -700 wins over 5. In the case
  // above, 400 comes back as -400, whose text is longer by the minus sign.
  EXPECT_EQ(sampleTickValue(20, 150), 150);
  EXPECT_EQ(sampleTickValue(-700, 5), -700);
  EXPECT_EQ(sampleTickValue(-5, 5), -5);      // equal magnitudes: |lo|
  EXPECT_EQ(sampleTickValue(1, 3), 3);
}
