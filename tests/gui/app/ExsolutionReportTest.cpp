// The exsolution report in the results log: only while it is visible, every line with the
// value its field shows, and nothing of the coolings, the enthalpy or the heat capacity.
#include "gui/app/ExsolutionReport.h"

#include <gtest/gtest.h>

#include "RecordingResultsLog.h"
#include "gui/app/PanelFields.h"

using namespace tavol;

namespace {

PanelFields shownFields()
{
  PanelFields f;
  const std::pair<const char*, const char*> shown[] = {
      {"mExsolT", "800"},           {"mExsolTK", "1073.15"},       {"mExsolP", "100"},
      {"mExsolWaterMagmaV", "12"},  {"mExsolWaterV", "876.0603"},  {"mExsolWaterRho", "20.564"},
      {"mExsolWaterWt", "1"},       {"mExsolWork", "479.627"},     {"mExsolWorkMagma", ""},
      {"mExsolEnthalpy", "10000"},  {"mExsolMagmaCp", "1.2"},      {"mExsolCooling0", "3.997"},
      {"mExsolCooling1", "8.623"},
  };
  for (const auto& [field, text] : shown)
    f.setText(field, text);
  return f;
}

}  // namespace

TEST(ExsolutionReport, EveryLineWithTheValueItsFieldShows)
{
  RecordingResultsLog log;
  writeExsolutionReport(&log, shownFields());
  ASSERT_EQ(log.entries.size(), 11u);
  EXPECT_EQ(log.entries[0].kind, RecordingResultsLog::Entry::RtfBlock);
  EXPECT_EQ(log.entries[0].text, "\\ul\\b Exsolution properties \\ulnone\\b0 \\par\\par");
  const char* const lines[] = {
      "Exsolution T                         (\u00b0C)      :      800.000\n",
      "Exsolution T                         (K)       :     1073.150\n",
      "Exsolution P                         (bar)     :     100.0000\n",
      "Water partial molar volume in magma  (cm3/mol) :      12.0000\n",
      "Exsolved water molar volume          (cm3/mol) :     876.0603\n",
      "Exsolved water density               (kg/m3)   :      20.5640\n",
      "Exsolved water wt %                            :       1.0000\n",
      "Exsolution work                    (J/g water) :     479.6270\n",
      // an empty field (a work per gram of magma at 100 wt %) prints no number; two line ends
      "Exsolution work                    (J/g magma) :          nan\n\n",
  };
  for (std::size_t k = 0; k < std::size(lines); ++k) {
    EXPECT_EQ(log.entries[k + 1].kind, RecordingResultsLog::Entry::Text) << k;
    EXPECT_EQ(log.entries[k + 1].text, lines[k]) << k;
  }
  EXPECT_EQ(log.entries[10].kind, RecordingResultsLog::Entry::Scroll);
  for (const char* absent : {"3.997", "8.623", "10000", "1.2000"})
    EXPECT_EQ(log.plainText().find(absent), std::string::npos) << absent;
}

TEST(ExsolutionReport, NothingWithoutAVisibleLog)
{
  RecordingResultsLog log;
  log.visible = false;
  writeExsolutionReport(&log, shownFields());
  EXPECT_TRUE(log.entries.empty());
  writeExsolutionReport(nullptr, shownFields());  // no log registered
}
