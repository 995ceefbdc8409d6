// A report line's value: the fixed decimals of its format where they show at least three
// significant digits, six significant digits where they would show fewer (or 0.0000 for a
// value that is not 0), any other conversion as printf prints it.
#include "gui/app/ReportValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "RecordingResultsLog.h"

using namespace tavol;

TEST(ReportValue, FixedDecimalsOrSignificantDigits)
{
  const struct {
    const char* what;
    const char* format;
    double value;
    const char* line;
  } cases[] = {
      {"a work in four decimals", "W (J/g) : %12.4f", 137.60158, "W (J/g) :     137.6016"},
      {"an exsolution at 1e-8 bar printed 0.0000", "P (bar) : %12.4f", 1e-8,
       "P (bar) :        1e-08"},
      {"the triple-point pressure printed 0.0061", "P (bar) : %.4f", 0.00611655,
       "P (bar) : 0.00611655"},
      {"a steam density at the triple point printed 0.000", "rho : %12.3f", 4.85457e-6,
       "rho :  4.85457e-06"},
      {"0 is 0 in the decimals", "x %% : %12.3f", 0.0, "x % :        0.000"},
      {"a percentage sign before the value", "Steam mass %%      : %12.4f", 100,
       "Steam mass %      :     100.0000"},
      {"a magnitude of 1e6 or more", "U : %12.3f", 1.2345678e7, "U :  1.23457e+07"},
      {"a g conversion as printf", "J-T : %12.3g (K/bar)", 2.2e-7, "J-T :      2.2e-07 (K/bar)"},
      {"no number", "T : %12.3f", std::numeric_limits<double>::quiet_NaN(),
       "T :          nan"},
      {"a negative NaN without its sign", "T : %12.3g", -std::numeric_limits<double>::quiet_NaN(),
       "T :          nan"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(reportLineText(c.format, c.value), c.line) << c.what;
}

TEST(ReportValue, OneOrTwoLineFeeds)
{
  RecordingResultsLog log;
  reportLine(log, "a : %12.2f", 1.5);
  reportLine(log, "b : %12.2f", 2.5, true);
  ASSERT_EQ(log.entries.size(), 2u);
  EXPECT_EQ(log.entries[0].text, "a :         1.50\n");
  EXPECT_EQ(log.entries[1].text, "b :         2.50\n\n");
}
