// Which rows of a traced curve are written: a row that the curve files would print as the one
// before (six significant digits, "%lg") is not, one whose print differs is.
#include "kaldux/fluid/MovedRows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using kaldux::MovedRows;

TEST(MovedRows, RowsAsTheFilesPrintThem)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    double first[2], second[2];  // P (bar), x1 (a mole fraction)
    bool moved;
  } cases[] = {
      // 80.890051 and 80.890139 are more than 1e-6 apart and both print 80.8901 (the PRSV
      // CO2-CH4 isotherm at 240 K wrote such a row twice before)
      {"1e-6 apart, one print", {80.890051, 0.5917}, {80.890139, 0.5917}, false},
      {"one unit of the sixth digit", {80.8901, 0.5917}, {80.8902, 0.5917}, true},
      {"below 1e-6, another print", {80.890049, 0.5917}, {80.890051, 0.5917}, false},
      {"a fraction that moved 2e-6", {80.8901, 0.591698}, {80.8901, 0.5917}, true},
      {"a small fraction below the floor", {80.8901, 1.00001e-7}, {80.8901, 1.00002e-7}, false},
      {"a NaN", {80.8901, 0.5917}, {nan, 0.5917}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MovedRows moved(2, {1});
    EXPECT_TRUE(moved.moved(c.first));
    EXPECT_EQ(moved.moved(c.second), c.moved);
  }
}

// A row that did not move is not remembered: a slow drift is written once it shows in print
// (before, at 80.890135, 1e-6 from the last row written and printed as it: 80.8901).
TEST(MovedRows, DriftIsWrittenWhereItShowsInPrint)
{
  MovedRows moved(1, {});
  const double start = 80.890051;
  EXPECT_TRUE(moved.moved(&start));
  double firstWritten = 0;
  for (int k = 1; k <= 40 && firstWritten == 0; ++k) {
    const double p = start + k * 4e-6;
    if (moved.moved(&p))
      firstWritten = p;
  }
  EXPECT_GE(firstWritten, 80.89015);
  EXPECT_LT(firstWritten, 80.89016);
}
