/*
 * Checks the geometry of a bar plot as plain numbers, without a widget or any painting. Most
 * layout tests fill a BarPlotData through view400, pass it to layoutBarPlot and read bars, points,
 * ticks and labels from the result, which is empty when there are no values. The helpers for value
 * ticks, decades and label thinning are also called directly with tables of cases. Coordinates
 * grow upwards from the bottom margin at 40, so a larger y is higher in the plot.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "gui/plot/BarPlotLayout.h"

using namespace tavol;

namespace {

// A 400 x 300 view with the default margins: plot area 320 x 240 from (20, 40).
BarPlotData view400(std::vector<double> values, QStringList labels = {})
{
  BarPlotData d;
  d.width = 400;
  d.height = 300;
  d.values = std::move(values);
  d.labels = std::move(labels);
  // With a plot height of 240, a linear axis to 100 gives 2.4 points per unit: a value of 10 is a
  // bar 24 points tall.
  d.maximum = 100;
  return d;
}

std::vector<QString> tickLabels(const std::vector<BarValueTick>& ticks)
{
  std::vector<QString> out;
  for (const BarValueTick& t : ticks)
    out.push_back(t.label);
  return out;
}

}  // namespace

TEST(BarPlotLayout, SlotsOfFiveValues)
{
  // w = 320 / (5 + 0.2 * 4) = 55.2, capped at 50; pitch 60; bars start 40 + 20 + 5 = 65
  const auto l = layoutBarPlot(view400({10, 20, 30, 40, 50}, {"a", "b", "c", "d", "e"}));
  ASSERT_TRUE(l);
  EXPECT_FLOAT_EQ(l->plotWidth, 320);
  EXPECT_FLOAT_EQ(l->plotHeight, 240);
  EXPECT_FLOAT_EQ(l->barWidth, 50);
  EXPECT_FLOAT_EQ(l->pitch, 60);
  ASSERT_EQ(l->series.size(), 5u);
  const float lefts[] = {65, 125, 185, 245, 305};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(l->series[i].bar.left(), lefts[i]) << i;
    EXPECT_FLOAT_EQ(l->series[i].bar.width(), 50) << i;
    // QRectF::bottom() is y plus height, which with y growing upwards is the upper edge of the
    // bar. The value 10 ends at 40 + 24 = 64.
    EXPECT_FLOAT_EQ(l->series[i].bar.bottom(), 40 + 240 * 10 * (i + 1) / 100.0) << i;
    EXPECT_FLOAT_EQ(l->series[i].point.x(), lefts[i] + 25) << i;
  }
  // Five slots have six limits, from 60 to 360, each 5 points left of where a bar starts or would
  // start.
  ASSERT_EQ(l->slotTicks.size(), 6u);
  for (std::size_t k = 0; k < 6; ++k)
    EXPECT_FLOAT_EQ(l->slotTicks[k], 60 + 60 * k) << "slot tick " << k;
  ASSERT_EQ(l->categoryLabels.size(), 5u);
  EXPECT_FLOAT_EQ(l->categoryLabels[0].centreX, 90);
  EXPECT_FLOAT_EQ(l->categoryLabels[4].centreX, 330);
}

TEST(BarPlotLayout, CategoryLabelsAreThinnedTo25Points)
{
  // 40 values in 320 points: w = 320 / 47.8 = 6.69, pitch 8.03; four pitches (32.1) are the
  // first above 25, so every fourth label is drawn
  std::vector<double> values(40, 1.0);
  QStringList labels;
  for (int i = 0; i < 40; ++i)
    labels << QString::number(i);
  const auto l = layoutBarPlot(view400(values, labels));
  ASSERT_TRUE(l);
  // The divisor 47.8 is 40 bars plus 39 gaps of 0.2 bar widths.
  EXPECT_NEAR(l->barWidth, 320 / 47.8, 1e-4);
  EXPECT_NEAR(l->pitch, 1.2 * 320 / 47.8, 1e-4);
  std::vector<int> drawn;
  for (const auto& c : l->categoryLabels)
    drawn.push_back(c.index);
  EXPECT_EQ(drawn, (std::vector<int>{0, 4, 8, 12, 16, 20, 24, 28, 32, 36}));
  EXPECT_EQ(l->slotTicks.size(), 41u);

  // The second argument is the pitch. The step between drawn labels grows until step times pitch
  // exceeds 25: at a pitch of 25 one slot is not enough and two give 50, hence labels 0 and 2. A
  // negative pitch would never get there, so only the first label is kept.
  EXPECT_EQ(drawnCategoryLabels(3, 30), (std::vector<int>{0, 1, 2})) << "wide slots: all";
  EXPECT_EQ(drawnCategoryLabels(3, 25), (std::vector<int>{0, 2})) << "25 is not above 25";
  EXPECT_EQ(drawnCategoryLabels(3, -10), (std::vector<int>{0})) << "no negative pitch loop";
}

TEST(BarPlotLayout, LinearValueAxisLabelSets)
{
  // The maximum selects a tick spacing, and ticks beyond the maximum are left out. For 50 the
  // spacing is 15 and 60 would be too high, so 45 is the last; for 75 the spacing is 20 and 80 is
  // dropped.
  struct Case {
    const char* what;
    float maximum;
    std::vector<QString> labels;
  } cases[] = {
      {"50 takes the set to 60, which ends at 45", 50, {"0.0", "15.0", "30.0", "45.0"}},
      {"exactly 80 takes the set up to 80", 80, {"0.0", "20.0", "40.0", "60.0", "80.0"}},
      {"above 80", 100, {"0.0", "20.0", "40.0", "60.0", "80.0", "100.0"}},
      {"above 60", 75, {"0.0", "20.0", "40.0", "60.0"}},
      {"above 20", 30, {"0.0", "10.0", "20.0", "30.0"}},
      {"above 10", 12, {"0.0", "4.0", "8.0", "12.0"}},
      {"otherwise", 5, {"0.0", "2.0", "4.0"}},
      {"a maximum of 0 places no tick", 0, {}},
      {"no number places no tick", NAN, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(tickLabels(linearValueTicks(c.maximum, 40, 240)), c.labels) << c.what;
  const auto at80 = linearValueTicks(80, 40, 240);
  EXPECT_FLOAT_EQ(at80.back().y, 280) << "the top label at the top of the plot area";
  // The tick at 15 stands at 40 + 240 * 15 / 50 = 112: positions scale with the maximum itself,
  // not with the end of the label set.
  EXPECT_FLOAT_EQ(linearValueTicks(50, 40, 240)[1].y, 40 + 240 * 15 / 50.0f);
}

TEST(BarPlotLayout, LogarithmicDecades)
{
  // The limits are whole powers of ten. The smallest value 0.5 has a logarithm of about -0.3,
  // which rounds down to -1, and a maximum of 1000 gives 3. A positive minimum wins over smaller
  // values: with 2 the axis starts at 0 although 0.001 is in the data. Equal limits of 100 still
  // leave two decades, so the span is not zero.
  struct Case {
    const char* what;
    std::vector<float> values;
    float minimum, maximum;
    double lo, hi;
  } cases[] = {
      {"from the smallest value when the minimum is 0", {0.5f, 20, 300}, 0, 1000, -1, 3},
      {"a zero value reaches down to 1e-2", {0, 5, 50}, 0, 100, -2, 2},
      {"from the minimum when it is positive", {0.001f, 5}, 2, 100, 0, 2},
      {"equal minimum and maximum", {100}, 100, 100, 0, 2},
      {"no positive maximum tops at 1e2", {5}, 1, 0, 0, 2},
  };
  for (const Case& c : cases) {
    const LogDecades d = logDecades(c.values, c.minimum, c.maximum);
    EXPECT_EQ(d.lo, c.lo) << c.what;
    EXPECT_EQ(d.hi, c.hi) << c.what;
  }
  EXPECT_EQ(tickLabels(logValueTicks({-1, 3}, 40, 240)),
            (std::vector<QString>{"   0.1", "     1", "    10", "   100", "  1000"}));
  EXPECT_EQ(tickLabels(logValueTicks({0, 2}, 40, 240)),
            (std::vector<QString>{"     1", "    10", "   100"}));
  // Labels from 0.001 to 10 000 are padded on the left to six characters; decades outside that
  // range use the short exponent form without padding.
  EXPECT_EQ(tickLabels(logValueTicks({-5, 6}, 40, 240)),
            (std::vector<QString>{"1e-5", "1e-4", " 0.001", "  0.01", "   0.1", "     1",
                                  "    10", "   100", "  1000", "10 000", "1e5", "1e6"}));
  // The third tick is two of four decades up, at 40 + 120 = 160.
  EXPECT_FLOAT_EQ(logValueTicks({-1, 3}, 40, 240)[2].y, 40 + 240 * 2 / 4.0f);
  EXPECT_TRUE(logValueTicks({1e9, 3}, 40, 240).empty()) << "no decades when lo passes hi";
}

TEST(BarPlotLayout, HeightsOnBothScales)
{
  // The zero pulls the lower decade to -2, and the maximum of 1000 set next gives 3, so five
  // decades share 240 points. The negative value and NaN do not disturb that range.
  BarPlotData d = view400({0.5, 20, 300, 0, -4, NAN});
  d.maximum = 1000;
  d.logarithmic = true;
  auto l = layoutBarPlot(d);
  ASSERT_TRUE(l);
  ASSERT_EQ(l->series.size(), 6u);
  EXPECT_FLOAT_EQ(l->series[2].bar.height(), static_cast<float>(240 * (std::log10(300.0) + 2) / 5))
      << "300 on the decades -2 (the zero value) to 3";
  EXPECT_FLOAT_EQ(l->series[0].bar.height(), static_cast<float>(240 * (std::log10(0.5) + 2) / 5));
  EXPECT_FALSE(l->series[3].drawn) << "0 draws nothing on a logarithmic axis";
  EXPECT_FALSE(l->series[4].drawn) << "nor a negative value";
  EXPECT_FALSE(l->series[5].drawn) << "nor no number";

  d.logarithmic = false;
  // At a maximum of 1000 one point stands for about 4.17 units, so 0.1 would be far too thin to
  // see without the minimum height of one point.
  d.values = {0.1, 0, -4, 2000};
  l = layoutBarPlot(d);
  EXPECT_FLOAT_EQ(l->series[0].bar.height(), 1) << "a value below max / ph is one point tall";
  EXPECT_FLOAT_EQ(l->series[1].bar.height(), 1) << "so is zero";
  EXPECT_FLOAT_EQ(l->series[2].bar.height(), 1) << "and a negative value";
  EXPECT_FLOAT_EQ(l->series[3].bar.height(), 480) << "above the axis: not clipped";

  // Heights are scaled by the maximum, so 0 offers no scale to draw with; the layout still exists,
  // but its bars are marked as not drawn.
  d.maximum = 0;
  l = layoutBarPlot(d);
  for (const auto& s : l->series)
    EXPECT_FALSE(s.drawn) << "a linear maximum of 0 draws no bar";
  EXPECT_TRUE(l->valueTicks.empty());
}

TEST(BarPlotLayout, NoValuesNoLabelsAndReferences)
{
  EXPECT_FALSE(layoutBarPlot(view400({})));

  const auto unlabelled = layoutBarPlot(view400({10, 20}));
  EXPECT_TRUE(unlabelled->categoryLabels.empty());
  // Slot ticks follow the labels and not the values: two values without labels get one tick
  // instead of three.
  EXPECT_EQ(unlabelled->slotTicks, (std::vector<float>{60})) << "the one slot tick";
  EXPECT_TRUE(unlabelled->series[1].drawn);

  // references by category name; the first equal reference label counts; labels shorter
  // than the values and a reference without a value are left out
  BarPlotData d = view400({10, 20, 30, 40}, {"a", "b", "c"});
  // The labels c and a pair with 50 and 25. The second c is ignored along with its 99, and x has
  // neither a value nor a category. The markers end up at 40 + 120 = 160 for c and 40 + 60 = 100
  // for a.
  d.referenceLabels = {"c", "a", "c", "x"};
  d.referenceValues = {50, 25, 99};
  const auto l = layoutBarPlot(d);
  ASSERT_TRUE(l);
  ASSERT_TRUE(l->series[0].reference);
  EXPECT_FLOAT_EQ(l->series[0].reference->y(), 40 + 240 * 25 / 100.0f);
  EXPECT_FLOAT_EQ(l->series[0].reference->x(), l->series[0].point.x());
  EXPECT_FALSE(l->series[1].reference);
  ASSERT_TRUE(l->series[2].reference);
  EXPECT_FLOAT_EQ(l->series[2].reference->y(), 40 + 240 * 50 / 100.0f);
  EXPECT_FALSE(l->series[3].reference) << "no label for the fourth value";
}
