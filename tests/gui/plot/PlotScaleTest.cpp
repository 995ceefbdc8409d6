#include <gtest/gtest.h>

#include "gui/plot/PlotScale.h"

using namespace tavol;

TEST(PlotScale, Smoke)
{
  AxisScale s;
  s.calculate(80, 290, 0, 1);
  EXPECT_FLOAT_EQ(s.toView(0.5f), 225.0f);
}
