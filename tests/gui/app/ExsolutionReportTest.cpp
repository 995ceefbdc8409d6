// The exsolution report in the results log: only while it is visible, every line with the
// value computed (not its field's rounded text), small values in significant digits, and
// nothing of the coolings, the enthalpy or the heat capacity.
#include "gui/app/ExsolutionReport.h"

#include <gtest/gtest.h>

#include <limits>

#include "RecordingResultsLog.h"

using namespace tavol;

namespace {

ExsolutionReportValues computed()
{
  // 800 C, 100 bar; the free water's volume, density and work as computed, with more digits
  // than their fields show (876.0603, 20.564, 479.627)
  return {800, 100, 12, 876.06034, 20.5640872, 1, 479.62713,
          std::numeric_limits<double>::quiet_NaN()};
}

}  // namespace

TEST(ExsolutionReport, EveryLineWithTheValueComputed)
{
  RecordingResultsLog log;
  writeExsolutionReport(&log, computed());
  ASSERT_EQ(log.entries.size(), 11u);
  EXPECT_EQ(log.entries[0].kind, RecordingResultsLog::Entry::RtfBlock);
  EXPECT_EQ(log.entries[0].text, "\\ul\\b Exsolution properties \\ulnone\\b0 \\par\\par");
  const char* const lines[] = {
      "Exsolution T                         (\u00b0C)      :      800.000\n",
      "Exsolution T                         (K)       :     1073.150\n",
      "Exsolution P                         (bar)     :     100.0000\n",
      "Water partial molar volume in magma  (cm3/mol) :      12.0000\n",
      "Exsolved water molar volume          (cm3/mol) :     876.0603\n",
      // the field's 20.564 printed 20.5640
      "Exsolved water density               (kg/m3)   :      20.5641\n",
      "Exsolved water wt %                            :       1.0000\n",
      // the field's 479.627 printed 479.6270
      "Exsolution work                    (J/g water) :     479.6271\n",
      // no work per gram of magma (at 100 wt %) prints no number; two line ends
      "Exsolution work                    (J/g magma) :          nan\n\n",
  };
  for (std::size_t k = 0; k < std::size(lines); ++k) {
    EXPECT_EQ(log.entries[k + 1].kind, RecordingResultsLog::Entry::Text) << k;
    EXPECT_EQ(log.entries[k + 1].text, lines[k]) << k;
  }
  EXPECT_EQ(log.entries[10].kind, RecordingResultsLog::Entry::Scroll);
}

// An exsolution at 1e-8 bar printed "0.0000" bar; its work, about 1e-8 of the one at 1 bar,
// printed 0.0000 J/g.
TEST(ExsolutionReport, SmallValuesInSignificantDigits)
{
  RecordingResultsLog log;
  ExsolutionReportValues v = computed();
  v.P = 1e-8;
  v.rho = 2.0e-9;
  v.work = -1.23456789e-5;
  writeExsolutionReport(&log, v);
  const std::string text = log.plainText();
  for (const char* line :
       {"Exsolution P                         (bar)     :        1e-08\n",
        "Exsolved water density               (kg/m3)   :        2e-09\n",
        "Exsolution work                    (J/g water) : -1.23457e-05\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << text;
  EXPECT_EQ(text.find("0.0000\n"), std::string::npos) << text;
}

TEST(ExsolutionReport, NothingWithoutAVisibleLog)
{
  RecordingResultsLog log;
  log.visible = false;
  writeExsolutionReport(&log, computed());
  EXPECT_TRUE(log.entries.empty());
  writeExsolutionReport(nullptr, computed());  // no log registered
}
