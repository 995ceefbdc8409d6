// Summaries of the inputs of a water-magma cycle, byte for byte: on the standard output for the
// defaults and for a record with every option, and in a recording log for a fractionated chain.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingResultsLog.h"
#include "magma/CycleInputs.h"
#include "kaldux/magma/WaterMagmaCalculationInfo.h"

using namespace kaldux;

namespace {

using E = RecordingResultsLog::Entry;

// Every option on: heating mode 3 (reported as the Wohletz artifice), a chain of 4 batches of
// 0.25, a wet sediment partly coupled.
WaterMagmaCalculationInfo everyOption()
{
  WaterMagmaCalculationInfo I = storedDefaults(0);
  I.heatingMode = 3;
  I.pyroclast = 1;
  I.recharge = 1;
  I.fractionation = 1;
  I.frac = 4;
  I.m = 0.25;
  I.porosity = 0.3;
  I.satu = 0.5;
  I.coupling = 0.25;
  return I;
}

std::string summary(const WaterMagmaCalculationInfo& I)
{
  testing::internal::CaptureStdout();
  I.printSummary();
  return testing::internal::GetCapturedStdout();
}

// The lines of the summary that both input sets share (the stored defaults' temperatures,
// pressures and magma).
const char* const kStoredInputs =
      "\n"
      "Summary:\n"
      "---------\n"
      "Initial water temperature   :    20.00 °C,   293.15 K\n"
      "Surface pressure            :     1.00 bar\n"
      "Geothermal gradient         :    30.00 °C/km\n"
      "Depth                       :   100.00 m\n"
      "Gravity                     :     9.81 m/s2\n"
      "Overpressure                :     0.00 bar\n"
      "Magma temperature           :  1200.00 °C,  1473.15 K\n"
      "Magma heat capacity         :     1.20 J/g/°C\n"
      "Solidification latent heat  :   350.00 J/g \n"
      "Solidus temperature         :   900.00°C,  1173.15 K \n"
      "Liquidus temperature        :  1200.00°C,  1473.15 K \n";

}  // namespace

TEST(WaterMagmaCalculationInfoReport, SummaryOfTheDefaults)
{
  EXPECT_EQ(summary(storedDefaults(0)),
      std::string(kStoredInputs)
          .append("Heating                     : isochoric\n"
              "Pyroclast heated            : no\n"
              "Recharge                    : no\n"
              "Fractionation               : no\n"
              "Water-magma mass ratio      :    1.000 kg of water / kg of magma \n"
              "\n"
              "Sediment porosity           :   100.00 %\n"
              "Water saturation            :   100.00 %\n"
              "Sediment density            :     2.50 g/cm3\n"
              "Sediment heat capacity      :     1.20 J/g/K\n"
              "Fluid / sediment coupling   :   100.00 %\n"));
}

TEST(WaterMagmaCalculationInfoReport, SummaryWithEveryOption)
{
  EXPECT_EQ(summary(everyOption()),
      std::string(kStoredInputs)
          .append("Heating                     : Wohletz\n"
              "Pyroclast heated            : yes\n"
              "Recharge                    : yes\n"
              "Maximum number of recharges : 10\n"
              "Fractionation               : yes\n"
              "Fractionation number        : 4\n"
              "Water-magma mass ratio      :    0.250 kg of water / kg of magma \n"
              "\n"
              "Sediment porosity           :    30.00 %\n"
              "Water saturation            :    50.00 %\n"
              "Sediment density            :     2.50 g/cm3\n"
              "Sediment heat capacity      :     1.20 J/g/K\n"
              "Fluid / sediment coupling   :    25.00 %\n"));
}

TEST(WaterMagmaCalculationInfoReport, HeatingModesByName)
{
  const struct {
    char mode;
    const char* name;
  } cases[] = {{0, "isochoric"}, {1, "isobaric"}, {2, "Wohletz"}, {3, "Wohletz"}};
  for (const auto& c : cases) {
    WaterMagmaCalculationInfo I = storedDefaults(0);
    I.heatingMode = c.mode;
    EXPECT_NE(summary(I).find(std::string("Heating                     : ") + c.name + "\n"),
              std::string::npos)
        << int(c.mode);
  }
}

TEST(WaterMagmaCalculationInfoReport, LogSummaryOfAFractionatedChainShowsTheWholeWater)
{
  RecordingResultsLog log;
  ScopedResultsLog scoped(&log);
  everyOption().writeToLog();
  const std::vector<E> want = {
      {E::RtfBlock, R"(\ul \b Input Summary: \b0 \ulnone\par\par)"},
      {E::Text, "Initial water temperature       :    20.00 °C,   293.15 K\n"},
      {E::Text, "Surface pressure                :     1.00 bar\n"},
      {E::Text, "Geothermal gradient             :    30.00 °C/km\n"},
      {E::Text, "Depth                           :   100.00 m\n"},
      {E::Text, "Gravity                         :     9.81 m/s2\n"},
      {E::Text, "Overpressure                    :     0.00 bar\n"},
      {E::Text, "Magma temperature               :  1200.00 °C,  1473.15 K\n"},
      {E::Text, "Magma heat capacity             :     1.20 J/g/°C\n"},
      {E::Text, "Solidification latent heat      :   350.00 J/g \n"},
      {E::Text, "Solidus temperature             :   900.00°C,  1173.15 K \n"},
      {E::Text, "Liquidus temperature            :  1200.00°C,  1473.15 K \n"},
      {E::Text, "Heating                         : Wohletz\n"},
      {E::Text, "Pyroclast heated                : yes\n"},
      {E::Text, "Recharge                        : yes\n"},
      {E::Text, "Maximum number of recharges     : 10\n"},
      {E::Text, "Fractionation                   : yes\n"},
      {E::Text, "Maximum count of fractionations : 4\n"},
      {E::Text, "Water-magma mass ratio          :    1.000 kg of water / kg of magma \n\n"},
      {E::Text, "Sediment porosity               :    30.00 %\n"},
      {E::Text, "Water saturation                :    50.00 %\n"},
      {E::Text, "Sediment density                :     2.50 g/cm3\n"},
      {E::Text, "Sediment heat capacity          :     1.20 J/g/K\n"},
      {E::Text, "Fluid / sediment coupling       :    25.00 %\n"},
  };
  ASSERT_EQ(log.entries.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(log.entries[i].kind, want[i].kind) << i;
    EXPECT_EQ(log.entries[i].text, want[i].text) << i;
  }

  // nothing while the log is hidden
  log.entries.clear();
  log.visible = false;
  everyOption().writeToLog();
  EXPECT_TRUE(log.entries.empty());
}

// A surface pressure below 1 bar (water's triple point, 0.00612 bar) printed "0.01 bar", which
// is no surface of the cycle: below 1 bar the summary prints significant digits.
TEST(WaterMagmaCalculationInfoReport, ASurfacePressureBelowOneBarKeepsItsDigits)
{
  WaterMagmaCalculationInfo I = storedDefaults(0);
  I.Psurf = 0.00612;
  I.over = 0.5;
  const std::string text = summary(I);
  EXPECT_NE(text.find("Surface pressure            :  0.00612 bar\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Overpressure                :      0.5 bar\n"), std::string::npos) << text;

  RecordingResultsLog log;
  ScopedResultsLog scoped(&log);
  I.writeToLog();
  bool surface = false;
  for (const E& e : log.entries)
    surface = surface || e.text == "Surface pressure                :  0.00612 bar\n";
  EXPECT_TRUE(surface);
}
