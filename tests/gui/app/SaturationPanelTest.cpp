// The saturation panel's calculation on the reference water model, driven through the
// document's fields as a user fills them. Expected values: IAPWS-95 saturation at 473.15 K
// (1.554933 MPa, Wagner and Pruss 2002) and the works that the lever rule and the energy
// balance give on published saturated states at 200 C and 1 bar.
#include "gui/app/SaturationPanel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "PrintedDigits.h"
#include "RecordingResultsLog.h"
#include "ShownValue.h"
#include "gui/app/DocumentCore.h"
#include "gui/app/ModelSaturation.h"
#include "gui/app/SharedTables.h"
#include "gui/app/WaterModels.h"
#include "kaldux/fluid/SaturatedDigits.h"
#include "kaldux/magma/WaterSaturationResult.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/water/WaterEOS.h"

using namespace tavol;

namespace {

// Works at 1 bar of the saturated liquid and steam at 200 C, J/g, and steam mass percentages.
constexpr double kWrevLiquid = 78.705, kWirrLiquid = 32.466, kFlowLiquid = 51.671;
constexpr double kWrevSteam = 408.845, kWirrSteam = 151.569, kFlowSteam = 463.215;
constexpr double kFrevLiquid = 16.970, kFrevSteam = 84.664;

struct SaturationPanelTest : testing::Test {
  SaturationPanelTest()
  {
    doc.setDefaultValues();
    log.visible = false;
  }
  double shown(const char* field) const { return shownValue(doc.fields(), field); }
  SaturationOutcome calculate(SaturationSender sender = SaturationSender::None)
  {
    return calculateSaturationProperties(doc, sender);
  }
  void expectNothingCalculated(const SaturationOutcome& o, const char* what)
  {
    EXPECT_FALSE(o.calculated) << what;
    EXPECT_FALSE(o.record.has_value()) << what;
    EXPECT_FALSE(o.ptSelection.has_value()) << what;
    EXPECT_TRUE(o.workMarkers.empty()) << what;
    EXPECT_FALSE(o.message.empty()) << what;
    for (const char* field : saturationResultFields())
      EXPECT_EQ(doc.fields().text(field), "") << what << ": " << field;
  }

  DocumentCore doc{0, nullptr};
  RecordingResultsLog log;
  ScopedResultsLog registered{&log};
};

}  // namespace

TEST_F(SaturationPanelTest, DefaultsGiveSaturationAt200CAndItsWorksAt1bar)
{
  const SaturationOutcome o = calculate();
  ASSERT_TRUE(o.calculated) << o.message;
  EXPECT_EQ(doc.fields().text("mTsatK"), "473.15");
  EXPECT_NEAR(shown("mPsat"), 15.54933, 1.5e-4);
  // the rock column stands on the surface at the external pressure of 1 bar
  EXPECT_NEAR(shown("mDepth"), (15.54933 - 1) * 1e5 / (2700 * 9.81), 0.01);
  EXPECT_NEAR(shown("mLiqRhosat"), 864.66, 0.02);
  EXPECT_NEAR(shown("mGasRhosat"), 7.8610, 0.002);
  EXPECT_NEAR(shown("mHgass") - shown("mHliqs"), 2792.0 - 852.27, 0.2);
  struct Case {
    const char* field;
    double want, tolerance;
  } cases[] = {
      {"mWrevliq", kWrevLiquid, 0.1}, {"mWirrliq", kWirrLiquid, 0.05},
      {"mWrevgas", kWrevSteam, 0.15}, {"mWirrgas", kWirrSteam, 0.1},
      {"mFrevliq", kFrevLiquid, 0.01}, {"mFrevgas", kFrevSteam, 0.01},
      // the mixture of 50 % steam lies halfway
      {"mWrev0", (kWrevLiquid + kWrevSteam) / 2, 0.15},
      {"mWirr0", (kWirrLiquid + kWirrSteam) / 2, 0.1},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(shown(c.field), c.want, c.tolerance) << c.field;
  for (const auto& [mix, liquid, steam] :
       {std::tuple{"mUss", "mUliqs", "mUgass"}, std::tuple{"mSss", "mSliqs", "mSgass"},
        std::tuple{"mCps", "mCpliqs", "mCpgass"}})
    EXPECT_NEAR(shown(mix), (shown(liquid) + shown(steam)) / 2, 2e-3) << mix;

  // markers: the pressure-temperature point, the four work markers at (200 C, work)
  ASSERT_TRUE(o.ptSelection.has_value());
  EXPECT_FLOAT_EQ(o.ptSelection->x, 200.0f);
  EXPECT_NEAR(o.ptSelection->y, 15.5493f, 2e-4f);
  ASSERT_EQ(o.workMarkers.size(), 4u);
  const char* const works[] = {"mWrevliq", "mWrevgas", "mWirrliq", "mWirrgas"};
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(o.workMarkers[k].position, 6 + k);
    EXPECT_FLOAT_EQ(o.workMarkers[k].x, 200.0f);
    EXPECT_FLOAT_EQ(o.workMarkers[k].y, static_cast<float>(shown(works[k])));
  }
  EXPECT_FLOAT_EQ(*o.workSelectionX, 200.0f);
  // the temperature leads: its fields and steppers are the editable ones
  EXPECT_TRUE(doc.fields().isEditable("mTsat"));
  EXPECT_FALSE(doc.fields().isEditable("mPsat"));
  EXPECT_FALSE(doc.fields().stepper("mSpinDepth")->enabled);
  EXPECT_EQ(o.firstResponder, "mTsat");
  EXPECT_TRUE(log.entries.empty());  // the log is hidden
}

// The report's compressibilities and heat capacities per gram, with their signs and units:
// IAPWS-95 at 473.15 K gives kappa_T = 8.832e-5 1/bar for the saturated liquid and 0.07247 1/bar
// for the steam, cv = 3.3179 and 2.0666 J/(g K).
TEST_F(SaturationPanelTest, TheReportShowsPositiveCompressibilitiesAndPerGramHeatCapacities)
{
  log.visible = true;
  ASSERT_TRUE(calculate().calculated);
  std::vector<std::string> beta, cv;
  for (const auto& e : log.entries) {
    if (e.text.rfind("beta  (bar-1)   :", 0) == 0)
      beta.push_back(e.text);
    if (e.text.rfind("Cv    (J/g", 0) == 0)
      cv.push_back(e.text);
    EXPECT_EQ(e.text.find("(m3) "), std::string::npos) << e.text;  // delta is per mole
  }
  ASSERT_EQ(beta.size(), 2u);
  ASSERT_EQ(cv.size(), 2u);
  const auto value = [](const std::string& line) {
    return kaldux::atofC(line.substr(line.find(':') + 1));  // as shown, whatever the locale
  };
  EXPECT_NEAR(value(beta[0]), 8.832e-5, 0.01e-5) << beta[0];
  EXPECT_NEAR(value(beta[1]), 0.0725, 0.0001) << beta[1];
  for (const std::string& line : cv)
    EXPECT_EQ(line.rfind("Cv    (J/g/K)   :", 0), 0u) << line;
  EXPECT_NEAR(value(cv[0]), 3.3179, 2e-4);
  EXPECT_NEAR(value(cv[1]), 2.0666, 2e-4);
}

TEST_F(SaturationPanelTest, PressureAndDepthLeadToTheSameState)
{
  // 200 bar from a depth of 751.3120 m of 2.7 g/cm3 rock below 1 bar, and back
  PanelFields& f = doc.fields();
  f.setChoice("mFixTsat", 2);
  f.setText("mDepth", "751.3119643598747");
  ASSERT_TRUE(calculate().calculated);
  EXPECT_EQ(f.text("mPsat"), "200");
  const double T200 = shown("mTsat");
  EXPECT_NEAR(shown("mTsatK") - T200, 273.15, 1e-6);
  EXPECT_NEAR(T200, 365.75, 0.01);  // IAPWS-95 saturation at 20 MPa: 638.90 K
  EXPECT_EQ(doc.fields().stepper("mSpinTsatK")->value, shown("mTsatK"));
  f.setChoice("mFixTsat", 0);
  ASSERT_TRUE(calculate().calculated);
  EXPECT_NEAR(shown("mDepth"), 751.3119643598747, 1e-6);
  EXPECT_EQ(shown("mTsat"), T200);
  EXPECT_TRUE(f.isEditable("mPsat"));
  EXPECT_FALSE(f.isEditable("mTsat"));
  // 0 m is the surface, at the external pressure; below it no depth has a lower pressure
  f.setChoice("mFixTsat", 2);
  f.setText("mDepth", "0");
  ASSERT_TRUE(calculate().calculated);
  EXPECT_EQ(f.text("mPsat"), "1");
  EXPECT_NEAR(shown("mTsat"), 99.605929, 5e-4);  // IAPWS-95 saturation at 0.1 MPa
  f.setChoice("mFixTsat", 1);
  f.setText("mTsat", "50");
  ASSERT_TRUE(calculate().calculated);
  EXPECT_EQ(f.text("mDepth"), "");
  f.setChoice("mFixTsat", 0);

  // 15.549 bar gives back 200 C and its works
  f.setText("mPsat", "15.54933");
  ASSERT_TRUE(calculate().calculated);
  EXPECT_NEAR(shown("mTsat"), 200, 0.001);
  EXPECT_NEAR(shown("mWrevliq"), kWrevLiquid, 0.1);
  EXPECT_NEAR(shown("mWrevgas"), kWrevSteam, 0.15);
}

TEST_F(SaturationPanelTest, TheSenderDecidesWhichTemperatureFieldLeads)
{
  PanelFields& f = doc.fields();
  f.setText("mTsatK", "373.15");
  ASSERT_TRUE(calculate(SaturationSender::KelvinField).calculated);
  EXPECT_EQ(f.text("mTsat"), "100");
  EXPECT_NEAR(shown("mPsat"), 1.01418, 1e-4);  // IAPWS-95: 0.101418 MPa at 373.15 K
  f.setText("mTsat", "150");
  ASSERT_TRUE(calculate(SaturationSender::CelsiusField).calculated);
  EXPECT_EQ(f.text("mTsatK"), "423.15");
  f.setText("mTsat", "120");
  ASSERT_TRUE(calculate(SaturationSender::Document).calculated);
  EXPECT_EQ(f.text("mTsatK"), "393.15");  // the other unit never contradicts the one read
  EXPECT_NEAR(shown("mPsat"), 1.9867, 2e-4);  // 120 C
}

TEST_F(SaturationPanelTest, BadInputLeavesNoGarbage)
{
  struct Case {
    const char* what;
    int tag;
    const char* field;
    const char* text;
  } cases[] = {
      {"empty temperature", 1, "mTsat", ""},
      {"text as temperature", 1, "mTsat", "hot"},
      {"temperature below 0 K", 1, "mTsat", "-300"},
      {"temperature below the model's range", 1, "mTsat", "-150"},
      {"empty pressure", 0, "mPsat", ""},
      {"text as pressure", 0, "mPsat", "12 bar"},
      {"pressure 0", 0, "mPsat", "0"},
      {"negative pressure", 0, "mPsat", "-3"},
      {"pressure above the critical pressure", 0, "mPsat", "250"},
      // below the triple point of water (0.01 C, 0.00611 bar): 0.001 bar showed -22.60 C
      {"pressure below the triple point", 0, "mPsat", "0.001"},
      {"temperature below the triple point", 1, "mTsat", "-5"},
      {"negative depth", 2, "mDepth", "-100"},
      {"text as depth", 2, "mDepth", "deep"},
      {"depth above the critical pressure", 2, "mDepth", "1000"},
      {"negative rock density", 2, "mRho", "-2.7"},
      {"empty external pressure", 1, "mPex", ""},
      {"steam percentage above 100", 1, "mGasWt", "150"},
      {"negative steam percentage", 1, "mGasWt", "-1"},
  };
  for (const Case& c : cases) {
    doc.setDefaultValues();
    PanelFields& f = doc.fields();
    f.setText("mPsat", "15.54933");
    f.setChoice("mFixTsat", c.tag);
    ASSERT_TRUE(calculate().calculated) << c.what;  // fields full of the last results
    log.visible = true;
    log.entries.clear();
    f.setText(c.field, c.text);
    const SaturationOutcome o = calculate(SaturationSender::CelsiusField);
    expectNothingCalculated(o, c.what);
    EXPECT_EQ(f.text(c.field), c.text) << c.what;  // what was typed stays
    EXPECT_TRUE(log.entries.empty()) << c.what;
    log.visible = false;
  }
}

// A refusal writes the value it refuses so that it reads as refused: 0.0099 C (not 0.01 C
// beside the triple point's 0.01 C), 0.0061099 bar, and whole bars for a deep state (not
// 1.3e+06 bar).
TEST_F(SaturationPanelTest, RefusalsWriteTheValueTheyRefuse)
{
  struct Case {
    int tag;
    const char* field;
    const char* text;
    const char* said;
  } cases[] = {
      {1, "mTsat", "0.0099", "No saturation at 0.0099 \u00b0C"},
      {1, "mTsatK", "273.159", "No saturation at 0.009 \u00b0C"},
      {0, "mPsat", "0.0061099", "No saturation at 0.0061099 bar"},
      // 5000 km of 2.7 g/cm3 at 9.81 m/s2 on 1 bar: 1324351 bar
      {2, "mDepth", "5000000", "stands for 1324351 bar"},
  };
  for (const Case& c : cases) {
    doc.setDefaultValues();
    PanelFields& f = doc.fields();
    f.setChoice("mFixTsat", c.tag);
    f.setText("mRho", "2.7");
    f.setText("mGravity", "9.81");
    f.setText(c.field, c.text);
    const SaturationOutcome o = calculate(std::string(c.field) == "mTsatK"
                                              ? SaturationSender::KelvinField
                                              : SaturationSender::CelsiusField);
    EXPECT_FALSE(o.calculated) << c.text;
    EXPECT_NE(o.message.find(c.said), std::string::npos) << o.message;
    EXPECT_EQ(o.message.find("e+"), std::string::npos) << o.message;
  }
}

TEST_F(SaturationPanelTest, ExternalPressureIsRaisedToTheTriplePoint)
{
  struct Case {
    const char* typed;
    const char* shown;
    double increment;
  } cases[] = {
      {"0.001", "0.00611655", 0.01}, {"-4", "0.00611655", 0.01}, {"2", "2", 1.0},
      {"1.99", "1.99", 0.1},      {"0.2", "0.2", 0.1},     {"0.19", "0.19", 0.01},
  };
  for (const Case& c : cases) {
    doc.fields().setText("mPex", c.typed);
    ASSERT_TRUE(calculate().calculated) << c.typed;
    EXPECT_EQ(doc.fields().text("mPex"), c.shown) << c.typed;
    EXPECT_EQ(doc.fields().stepper("mSpinPex")->increment, c.increment) << c.typed;
  }
  // above the saturation pressure nothing is produced
  doc.fields().setText("mPex", "20");
  ASSERT_TRUE(calculate().calculated);
  EXPECT_EQ(doc.fields().text("mFrevliq"), "0.000");
  EXPECT_EQ(doc.fields().text("mFrevgas"), "100.000");
  EXPECT_EQ(doc.fields().text("mWrev0"), "0.000");
}

TEST_F(SaturationPanelTest, FlowWorkModeAndTheMixtureShares)
{
  PanelFields& f = doc.fields();
  f.setChoice("mUseEnthalpy", 1);
  const SaturationOutcome o = calculate();
  ASSERT_TRUE(o.calculated);
  EXPECT_NEAR(shown("mWrevliq"), kFlowLiquid, 0.1);
  EXPECT_NEAR(shown("mWrevgas"), kFlowSteam, 0.15);
  EXPECT_NEAR(shown("mWrev0"), (kFlowLiquid + kFlowSteam) / 2, 0.15);
  for (const char* field : {"mFirrliq", "mWirrliq", "mVirrliq", "mFirrgas", "mWirrgas",
                            "mVirrgas", "mFirr0", "mWirr0", "mVirr0"})
    EXPECT_EQ(f.text(field), "") << field;
  ASSERT_EQ(o.workMarkers.size(), 2u);
  EXPECT_EQ(o.workMarkers[0].position, 3u);

  f.setChoice("mUseEnthalpy", 0);
  for (const auto& [share, suffix] : {std::pair{"0", "liq"}, std::pair{"100", "gas"}}) {
    f.setText("mGasWt", share);
    ASSERT_TRUE(calculate().calculated);
    EXPECT_EQ(f.text("mFv0"), share);
    for (const char* q : {"mFrev", "mFirr", "mWrev", "mWirr", "mVrev", "mVirr"})
      EXPECT_EQ(shown((std::string(q) + "0").c_str()), shown((std::string(q) + suffix).c_str()))
          << q << " at " << share << " %";
  }
}

TEST_F(SaturationPanelTest, NoLeadingInputOrATemperatureAboveTheCriticalPoint)
{
  doc.fields().setChoice("mFixTsat", -1);  // no cell selected
  expectNothingCalculated(calculate(), "no cell selected");
  EXPECT_EQ(doc.fields().text("mTsat"), "200");

  // above the critical point either lead is refused alike (a temperature was once shown as a
  // "saturation state" at the critical volume, and 1e300 degrees as a calculation of empty
  // fields)
  struct Case {
    const char* what;
    int tag;
    const char* field;
    const char* text;
    SaturationSender sender;
  } cases[] = {
      {"400 C", 1, "mTsat", "400", SaturationSender::CelsiusField},
      {"1000 C", 1, "mTsat", "1000", SaturationSender::None},
      {"1e300 C", 1, "mTsat", "1e300", SaturationSender::CelsiusField},
      {"700 K", 1, "mTsatK", "700", SaturationSender::KelvinField},
      {"just above 647.096 K", 1, "mTsatK", "647.0961", SaturationSender::KelvinField},
      {"221 bar", 0, "mPsat", "221", SaturationSender::None},
  };
  std::string message;
  for (const Case& c : cases) {
    doc.setDefaultValues();
    doc.fields().setChoice("mFixTsat", c.tag);
    doc.fields().setText(c.field, c.text);
    const SaturationOutcome o = calculate(c.sender);
    expectNothingCalculated(o, c.what);
    if (message.empty())
      message = o.message;
    EXPECT_EQ(o.message, message) << c.what;
  }
  EXPECT_NE(message.find("critical point"), std::string::npos) << message;

  // the critical temperature itself, the top of the panel's steppers, is the critical state
  for (const auto& [field, text, sender] :
       {std::tuple{"mTsat", "373.946", SaturationSender::CelsiusField},
        std::tuple{"mTsatK", "647.096", SaturationSender::KelvinField}}) {
    doc.setDefaultValues();
    doc.fields().setChoice("mFixTsat", 1);
    doc.fields().setText(field, text);
    const SaturationOutcome o = calculate(sender);
    ASSERT_TRUE(o.calculated) << field << ": " << o.message;
    EXPECT_EQ(doc.fields().text("mLiqVsat"), doc.fields().text("mGasVsat")) << field;
    EXPECT_NEAR(shown("mLiqRhosat"), 322, 2) << field;
    EXPECT_NEAR(shown("mPsat"), 220.64, 0.02) << field;
  }
  EXPECT_EQ(doc.fields().stepper("mSpinTsatK")->maximum, 647.096);
}

// The decompression ends at the external pressure on the saturation curve: above the critical
// pressure there is none (its failed solve was hidden by the next one, and the panel showed
// mixture volumes from it).
TEST_F(SaturationPanelTest, ExternalPressureAboveTheCriticalPointIsRefused)
{
  for (int tag : {1, 0}) {
    doc.setDefaultValues();
    doc.fields().setText("mPsat", "15.54933");
    doc.fields().setChoice("mFixTsat", tag);
    ASSERT_TRUE(calculate().calculated);
    doc.fields().setText("mPex", "250");
    const SaturationOutcome o = calculate();
    expectNothingCalculated(o, "250 bar");
    EXPECT_NE(o.message.find("External pressure (bar) must lie at or above"), std::string::npos)
        << o.message;
    EXPECT_EQ(doc.fields().text("mPex"), "250");
  }
}

// Close to their own critical points the other water models have two phases where the fits of
// the reference water start no solve: Haar-Gallagher-Kell up to 646.0986 K, the hottest pair
// it serves (the fits fail from 646.45 K). Its own critical point, 647.1228 K, lies above
// water's, 647.096 K: at 373.96 C (647.11 K) it gave a pair at 220.49 bar where water is one
// fluid, now refused, as is 220.4 bar above the pressure of its hottest pair (217.852 bar). Hill's
// critical point lies at 690.04 K and 361.1 bar, but its saturation is water's only below about
// 530 K (its label's range) and is refused above, naming it (its saturated states from about
// 603 K are also thermally unstable). Each state found is one of the model: one pressure at
// both volumes and equal Gibbs energies.
TEST(SaturationPanelOtherModels, SaturationUpToTheModelsOwnCriticalPoint)
{
  RecordingResultsLog log;
  log.visible = false;
  ScopedResultsLog registered{&log};
  const struct {
    const char* what;
    int model;
    int tag;
    const char* field;
    const char* text;
    double lowP, highP;  // bar, the saturation pressure lies between
  } cases[] = {
      // from 646.0986 K to water's Tc HGK's saturated liquid lies below water's liquid
      // spinodal (at 373.3 C, 46.11 cm3/mol below 218.9 bar): refused, naming where it serves
      {"HGK at 373.3 C", 4, 1, "mTsat", "373.3", -1, -1},
      {"HGK at 373.9 C", 4, 1, "mTsat", "373.9", -1, -1},
      // above water's critical temperature and above the hottest pair's pressure
      {"HGK at 220.4 bar", 4, 0, "mPsat", "220.4", -2, -2},
      {"HGK at 373.96 C", 4, 1, "mTsat", "373.96", -2, -2},
      {"HGK at 372.9 C", 4, 1, "mTsat", "372.9", 217.7, 217.8},
      {"Hill at 250 C", 2, 1, "mTsat", "250", 39, 41},
      {"Hill at 30 bar", 2, 0, "mPsat", "30", 29.99, 30.01},
      // beyond 530 K, where its saturation departs from water's
      {"Hill at 300 C", 2, 1, "mTsat", "300", 0, 0},
      {"Hill at 100 bar", 2, 0, "mPsat", "100", 0, 0},
      {"Hill at 373.946 C", 2, 1, "mTsat", "373.946", 0, 0},
      {"Hill at 400 C", 2, 1, "mTsat", "400", 0, 0},
      {"Hill at 300 bar", 2, 0, "mPsat", "300", 0, 0},
  };
  for (const auto& c : cases) {
    DocumentCore doc(c.model, computeWaterModelTables(c.model));
    doc.setDefaultValues();
    doc.fields().setChoice("mFixTsat", c.tag);
    doc.fields().setText(c.field, c.text);
    const SaturationOutcome o = calculateSaturationProperties(doc, SaturationSender::None);
    if (c.highP == 0) {  // Hill beyond its range
      EXPECT_FALSE(o.calculated) << c.what;
      EXPECT_NE(o.message.find("Hill (below 530 K)"), std::string::npos) << c.what << ": "
                                                                          << o.message;
      continue;
    }
    if (c.highP == -2) {  // where water has no saturation
      EXPECT_FALSE(o.calculated) << c.what;
      // at 220.4 bar Haar-Gallagher-Kell boils below 647.096 K (its own pair at 647.096 K lies
      // near 220.46 bar): its saturation ends at its hottest pair, not at water's Tc
      EXPECT_NE(o.message.find(c.tag == 1 ? "water has no saturation above its critical "
                                            "temperature, 647.096 K: Haar-Gallagher-Kell "
                                          : "Haar-Gallagher-Kell serves saturated pairs up to "
                                            "646.0986155 K, where it boils at 217.8524934 bar: its "
                                            "saturation ends at that hottest pair"),
                std::string::npos)
          << c.what << ": " << o.message;
      EXPECT_NE(o.message.find(" 646.0986155 K"), std::string::npos) << c.what << ": "
                                                                     << o.message;
      continue;
    }
    if (c.highP < 0) {  // HGK's pairs that are none of water's
      EXPECT_FALSE(o.calculated) << c.what;
      EXPECT_NE(o.message.find("its saturated liquid is refused"), std::string::npos)
          << c.what << ": " << o.message;
      EXPECT_NE(o.message.find("is none of water's; Haar-Gallagher-Kell serves saturated pairs "
                               "up to 646.0986 K)"),
                std::string::npos)
          << c.what << ": " << o.message;
      continue;
    }
    ASSERT_TRUE(o.calculated) << c.what << ": " << o.message;
    const kaldux::WaterSaturationResult& r = *o.record;
    const double P = shownValue(doc.fields(), "mPsat");
    EXPECT_GT(P, c.lowP) << c.what;
    EXPECT_LT(P, c.highP) << c.what;
    EXPECT_LT(r.vl, r.vv) << c.what;
    EXPECT_NEAR(r.gl, r.gv, 1e-6 * std::fabs(r.gl)) << c.what;
    std::unique_ptr<kaldux::WaterEOS> check = createWaterModel(c.model);
    for (const double v : {r.vl, r.vv}) {
      check->errorflag = 0;
      check->calculateFromTV(r.tsat, 1e-6 * v, 0);
      EXPECT_NEAR(1e-5 * check->P, r.psat, 1e-6 * r.psat) << c.what << " at " << v;
    }
  }
}

// The external pressure is refused above the model's own critical pressure: HGK's lies at
// 220.528 bar, and 220.6 bar was taken as below "the critical pressure (220.64 bar)" of
// IAPWS-95. Each model's refusal quotes its own; just below it the pressure is taken. HGK's
// critical point lies above water's (647.1228 K): its range ends at its hottest served pair,
// 646.0986155 K and 217.852 bar, which the refusal names; 220.5 bar, taken before, is refused.
TEST(SaturationPanelOtherModels, TheExternalPressureIsBoundedByTheModelsCriticalPressure)
{
  RecordingResultsLog log;
  log.visible = false;
  ScopedResultsLog registered{&log};
  const struct {
    const char* what;
    int model;
    const char* pex;
    const char* said;  // null: taken
  } cases[] = {
      {"HGK at 220.6 bar", 4, "220.6",
       "below its saturation pressure at 646.0986155 K, 217.852 bar"},
      {"HGK at 217.9 bar", 4, "217.9",
       "below its saturation pressure at 646.0986155 K, 217.852 bar"},
      {"HGK at 217.8 bar", 4, "217.8", nullptr},
      {"IAPWS-95 at 220.65 bar", 0, "220.65", "below the critical pressure, 220.64 bar"},
  };
  for (const auto& c : cases) {
    DocumentCore doc(c.model, computeWaterModelTables(c.model));
    doc.setDefaultValues();
    doc.fields().setChoice("mFixTsat", 1);
    doc.fields().setText("mTsat", "300");
    doc.fields().setText("mPex", c.pex);
    const SaturationOutcome o = calculateSaturationProperties(doc, SaturationSender::None);
    if (c.said) {
      EXPECT_FALSE(o.calculated) << c.what;
      EXPECT_NE(o.message.find(c.said), std::string::npos) << c.what << ": " << o.message;
      if (c.model != 0) {
        EXPECT_EQ(o.message.find("220.64"), std::string::npos) << c.what << ": " << o.message;
      }
    } else {
      EXPECT_EQ(o.message.find("below the critical pressure"), std::string::npos)
          << c.what << ": " << o.message;
    }
  }
}

// The saturation solves the panel calls refuse Hill's saturated states where the model refuses
// its states (530 to 740 K): before, 600 K gave 123.83 bar (IAPWS-95, python3-iapws: 123.448
// bar). At 500 K they give water's 26.392 bar within the model's 0.35 %.
TEST(SaturationPanelOtherModels, TheSolvesRefuseHillsSaturationWhereItsStatesAreRefused)
{
  RecordingResultsLog log;
  log.visible = false;
  ScopedResultsLog registered{&log};
  const SharedTablesPtr hill = computeWaterModelTables(2);
  const struct {
    const char* what;
    bool byT;
    double value;  // K or bar
    bool served;
  } cases[] = {
      {"600 K", true, 600, false},
      {"700 K", true, 700, false},
      {"123.448 bar", false, 123.448, false},
      {"500 K", true, 500, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<kaldux::WaterEOS> model = createWaterModel(2);
    const bool solved = c.byT ? solveModelSaturationAtT(*model, *hill, c.value)
                              : solveModelSaturationAtP(*model, *hill, c.value);
    EXPECT_EQ(solved, c.served);
    if (c.served) {
      EXPECT_NEAR(1e-5 * model->P / 26.39196, 1, 0.0035);
    }
  }
}

// Duan's saturated water and steam begin at 501.21 K (27.4795 bar): below, its liquid has a Cv
// under 3R, less than any water molecule carries (9 bar was taken, its saturated liquid of
// Cv < 3R/2 just above 441.55 K; 15 bar, at 466.2 K, until the bound was 3R), and the loops of its equation at 199-226 K are no saturation (at 0.0089543 bar the
// solve found a "liquid" of 300 kg/m3 at 217.39 K; IAPWS-95 boils at 278.52 K). The pressure
// input is refused there, naming what the model gives; above, it is taken.
TEST(SaturationPanelOtherModels, NoSaturationBelowTheModelsLowestSaturatedState)
{
  RecordingResultsLog log;
  log.visible = false;
  ScopedResultsLog registered{&log};
  const SharedTablesPtr duan = computeWaterModelTables(6);
  // the pressures as typed and as numbers (strtod would read them by the user's locale)
  const std::pair<const char*, double> pressures[] = {
      {"0.0089543", 0.0089543}, {"0.0019", 0.0019}, {"0.0144", 0.0144},
      {"0.0159", 0.0159},       {"5", 5},            {"9", 9},   {"15", 15},
      {"27.4", 27.4},           {"30", 30}};
  for (const auto& [P, value] : pressures) {
    SCOPED_TRACE(P);
    DocumentCore doc(6, duan);
    doc.setDefaultValues();
    doc.fields().setChoice("mFixTsat", 0);
    doc.fields().setText("mPsat", P);
    // the decompression ends at an external pressure Duan saturates at
    doc.fields().setText("mPex", "30");
    const SaturationOutcome o = calculateSaturationProperties(doc, SaturationSender::None);
    if (std::string(P) == "30") {
      ASSERT_TRUE(o.calculated) << o.message;
      EXPECT_GT(o.record->tsat, 501.21);
      continue;
    }
    EXPECT_FALSE(o.calculated);
    // below the triple point too the refusal names where Duan's saturated water begins (it has
    // no saturation pressure at the triple point to name)
    EXPECT_NE(o.message.find("Duan (IAPWS-95 ideal gas) gives saturated water and steam from"),
              std::string::npos)
        << o.message;
    EXPECT_EQ(o.message.find("0.00611"), std::string::npos) << o.message;
    std::unique_ptr<kaldux::WaterEOS> model = createWaterModel(6);
    EXPECT_FALSE(solveModelSaturationAtP(*model, *duan, value));
  }
}

// HGK's own critical point (647.1228 K, 220.528 bar) lies above water's, 647.096 K, where water
// has no saturation: the panel's limit is the hottest pair the model serves, 646.0986155 K and
// 217.852 bar, an ordinary saturated state (before, its steppers offered 647.1228 K and the
// panel showed a critical state there).
TEST(SaturationPanelOtherModels, TheLimitIsTheHottestPairTheModelServes)
{
  const SharedTablesPtr hgk = computeWaterModelTables(4);
  DocumentCore doc(4, hgk);
  doc.setDefaultValues();
  PanelFields& f = doc.fields();
  f.setText("mTsat", "374");  // above water's 647.096 K
  const SaturationOutcome o = calculateSaturationProperties(doc, SaturationSender::None);
  EXPECT_FALSE(o.calculated);
  EXPECT_NE(o.message.find("water has no saturation above its critical temperature, 647.096 K"),
            std::string::npos)
      << o.message;
  EXPECT_NE(o.message.find("646.0986155 K"), std::string::npos) << o.message;
  EXPECT_NEAR(f.stepper("mSpinTsatK")->maximum, 646.0986155, 1e-6);
  EXPECT_NEAR(f.stepper("mSpinTsat")->maximum, 372.948615, 1e-6);
  EXPECT_NEAR(f.stepper("mSpinPsat")->maximum, 217.852, 1e-3);
  // the top, as its stepper puts it into the field, is two distinct phases at that pressure
  for (const char* field : {"mTsat", "mPsat"}) {
    SCOPED_TRACE(field);
    f.setChoice("mFixTsat", std::string(field) == "mTsat" ? 1 : 0);
    f.setValue(field, f.stepper(std::string(field) == "mTsat" ? "mSpinTsat" : "mSpinPsat")
                          ->maximum);
    const SaturationOutcome top = calculateSaturationProperties(doc, SaturationSender::None);
    ASSERT_TRUE(top.calculated) << top.message;
    EXPECT_NEAR(shownValue(f, "mPsat"), 217.852, 0.01);
    EXPECT_LT(top.record->vl * (1 + 1e-3), top.record->vv);
  }
}

// At the model's critical temperature the saturated liquid and steam are its critical state:
// Cp has no bound (IAPWS-95's showed -1.15e14 J/(mol K), a rounding residue of 1/(dP/dV)), nor
// has Cv where the equation's diverges (IAPWS-95), whose speed of sound is then 0; the
// Joule-Thomson coefficient is 1/(dP/dT)_V, 0.374103 K/bar for IAPWS-95 (python3-iapws 1e-12
// above Tc on 322 kg/m3), and the expansivity and compressibility have no bound, as the
// console's TV prints them there. Saul and Wagner's Cv is finite: the sound speed is
// (T/(M Cv))^1/2 (dP/dT)_V V, with Cv and dP/dT from differences along the critical isochore.
// (HGK's critical point, 647.1228 K, lies above water's, where no saturated state is served.)
TEST(SaturationPanelOtherModels, TheCriticalStateShowsTheLimitsTheConsolePrints)
{
  for (const int model : {0, 3}) {
    SCOPED_TRACE(model == 0 ? "IAPWS-95" : "Saul and Wagner");
    const SharedTablesPtr tables = model == 0 ? nullptr : computeWaterModelTables(model);
    DocumentCore doc(model, tables);
    doc.setDefaultValues();
    PanelFields& f = doc.fields();
    f.setValue("mTsat", f.stepper("mSpinTsat")->maximum);
    const SaturationOutcome o = calculateSaturationProperties(doc, SaturationSender::None);
    ASSERT_TRUE(o.calculated) << o.message;
    ASSERT_TRUE(o.record.has_value());
    const kaldux::WaterSaturationResult& r = *o.record;

    const std::unique_ptr<kaldux::WaterEOS> w = createWaterModel(model);
    const double Tc = w->criticalTemperature, Vc = w->Vc;
    w->calculateFromTV(Tc + 1e-3, Vc, 0);
    const double P1 = w->P, U1 = w->U;
    w->calculateFromTV(Tc + 2e-3, Vc, 0);
    const double dPdT = (w->P - P1) / 1e-3, Cv = (w->U - U1) / 1e-3;
    const double jt = model == 0 ? 0.374103e-5 : 1 / dPdT;  // K/Pa
    const double sound = model == 0 ? 0 : Vc * dPdT * std::sqrt(Tc / (w->M * Cv));

    for (const char* field : {"mCpliq", "mCpliqs", "mCpgas", "mCpgass", "mCps"})
      EXPECT_EQ(f.text(field), "") << field << ": Cp has no bound";
    for (const char* field : {"mCvliq", "mCvgas"})
      if (model == 0)
        EXPECT_EQ(f.text(field), "") << field << ": Cv has no bound";
      else
        EXPECT_NEAR(shownValue(f, field), Cv, 1e-3 * Cv) << field;
    for (const char* field : {"mLiqSound", "mGasSound"})
      EXPECT_NEAR(shownValue(f, field), sound, 1e-3 * sound + 0.005) << field;
    for (const double value : {r.jtl, r.jtv})
      EXPECT_NEAR(value, jt, 5e-4 * jt);
    for (const double value : {r.alphal, r.alphav})
      EXPECT_TRUE(std::isinf(value) && value > 0) << "expansivity " << value;
    // the record holds 1/(V dP/dV), the compressibility's opposite
    for (const double value : {r.betal, r.betav})
      EXPECT_TRUE(std::isinf(value) && value < 0) << "1/(V dP/dV) " << value;
  }
}

// 1e-4 K below IAPWS-95's Tc the saturated phases' Cp divides by a dP/dV that cancels to 1e-8
// of its terms, and the saturated volume's rounding moves it further: the fields showed eleven
// digits of a value true to some six (its last ones 2 J/(mol K) off). Each Cp field shows the
// digits the estimated rounding leaves true (three or four), correctly
// rounded. References: IAPWS-95 in 80 digits (mpmath 1.3.0) at the saturated volumes found
// by equal pressures and Gibbs energies, 55.655796598787 and 56.243743273466 cm3/mol.
TEST_F(SaturationPanelTest, CpNextToTheCriticalPointShowsItsTrueDigits)
{
  constexpr double M = 18.015268;  // g/mol
  constexpr double cpLiquid = 132601289.60379605526, cpSteam = 134854617.20614072572;
  PanelFields& f = doc.fields();
  f.setText("mTsatK", "647.0959");
  ASSERT_TRUE(calculate(SaturationSender::KelvinField).calculated);
  const struct {
    const char* field;
    double cp;
  } cases[] = {{"mCpliq", cpLiquid},
               {"mCpliqs", cpLiquid / M},
               {"mCpgas", cpSteam},
               {"mCpgass", cpSteam / M}};
  for (const auto& c : cases) {
    const std::string text = f.text(c.field);
    EXPECT_NEAR(kaldux::atofC(text), c.cp, 0.5 * lastDigitUnit(text) * (1 + 1e-9))
        << c.field << " shows " << text;
    EXPECT_GE(significantDigits(text), 3) << c.field << " shows " << text;
  }
}

// 1e-5 K below IAPWS-95's Tc (373.94599 C) the saturated volumes are true to some 1.5e-7 of
// them, which moves Cv in its fifth decimal: the Cv fields showed all their decimals, 406.6985
// J/(mol K) for 406.6986. Every Cv and Cp field shows the digits it holds, correctly rounded.
// References: IAPWS-95 in 60 digits (mpmath) at the saturated volumes found by equal pressures
// and Gibbs energies at 647.09599 K, 55.854160746037 and 56.042259836615 cm3/mol.
TEST_F(SaturationPanelTest, CvAndCpNextToTheCriticalPointShowTheirTrueDigits)
{
  constexpr double M = 18.015268;  // g/mol
  constexpr double cvLiquid = 406.6986001189636683, cvSteam = 405.73253959649411038;
  constexpr double cpLiquid = 1327122407.8767942367, cpSteam = 1334099858.1747835872;
  PanelFields& f = doc.fields();
  f.setText("mTsat", "373.94599");
  const SaturationOutcome o = calculate(SaturationSender::CelsiusField);
  ASSERT_TRUE(o.calculated) << o.message;
  ASSERT_EQ(o.record->tsat, 647.09599);
  // Cv holds some seven digits there, Cp two or three ("%g" drops a last 0: "7.4e+07")
  const struct {
    const char* field;
    double value;
    int fewest;
  } cases[] = {{"mCvliq", cvLiquid, 4},     {"mCvliqs", cvLiquid / M, 4},
               {"mCvgas", cvSteam, 4},      {"mCvgass", cvSteam / M, 4},
               {"mCpliq", cpLiquid, 2},     {"mCpliqs", cpLiquid / M, 2},
               {"mCpgas", cpSteam, 2},      {"mCpgass", cpSteam / M, 2}};
  for (const auto& c : cases) {
    const std::string text = f.text(c.field);
    EXPECT_NEAR(kaldux::atofC(text), c.value, 0.5 * lastDigitUnit(text) * (1 + 1e-9))
        << c.field << " shows " << text;
    EXPECT_GE(significantDigits(text), c.fewest) << c.field << " shows " << text;
  }
}

// A model's lowest saturated state is taken both ways: its pressure in ten digits rounded down
// (as psat printed it, 2.052585965 bar, for Anderko H2O's lowest state then, 394.81 K) gave a
// temperature just below that state, where the model has no saturation, and the solve by
// pressure refused it.
// Each gives the lowest saturated state itself; in the panel too, at the external pressure as
// well, where that state is liquid water (the panel has ice below the triple point).
TEST(SaturationPanelOtherModels, TheLowestSaturationPressureAsPrintedIsTaken)
{
  RecordingResultsLog log;
  log.visible = false;
  ScopedResultsLog registered{&log};
  for (const int model : {1, 3, 4, 6}) {
    SCOPED_TRACE(waterModelLabel(model));
    const std::unique_ptr<kaldux::WaterEOS> w = createWaterModel(model);
    const double lowestT = w->lowestSaturationTemperature;
    w->calculateTheSaturationPressure(lowestT);
    ASSERT_EQ(w->errorflag, 0);
    // ten digits, rounded down
    const double Pbar = 1e-5 * w->P;
    const double unit = std::pow(10.0, std::floor(std::log10(Pbar)) - 9);
    const std::string printed = kaldux::formatC("%.10g", std::floor(Pbar / unit) * unit);
    ASSERT_LE(kaldux::atofC(printed), 1e-5 * w->P);

    const std::unique_ptr<kaldux::WaterEOS> byP = createWaterModel(model);
    byP->solveSaturationFromP(kaldux::atofC(printed));
    ASSERT_EQ(byP->errorflag, 0) << byP->refusal;
    EXPECT_NEAR(byP->T, lowestT, 1e-9 * lowestT);
    if (lowestT < 273.16)
      continue;

    DocumentCore doc(model, computeWaterModelTables(model));
    doc.setDefaultValues();
    doc.fields().setChoice("mFixTsat", 0);
    doc.fields().setText("mPsat", printed);
    doc.fields().setText("mPex", printed);
    const SaturationOutcome o = calculateSaturationProperties(doc, SaturationSender::None);
    ASSERT_TRUE(o.calculated) << o.message;
    EXPECT_NEAR(o.record->tsat, lowestT, 1e-9 * lowestT);
  }
}

// Next to the critical point the saturated volumes, held to the digits P's rounding leaves,
// printed apart at one temperature and alike at the next (Saul and Wagner: 647.06700006 K
// served, 647.0670000596 K refused; IAPWS-95 4e-8 K below its Tc served, 3.4e-8 K refused),
// and the solve by pressure refused 1e-7 bar below IAPWS-95's Pc what psat served. Each model
// states the highest temperature it serves: every temperature below it is served, none above
// it up to Tc; the refusal names it, and the number named, typed back, is served. By pressure
// the same bound: its pressure as the refusal names it (rounded down) is served, a pressure
// above it refused naming it. Saul and Wagner's highest resolved pair (647.067 K) lies in its
// band of refused pairs (646.6357 K to its Tc: a vapour past water's vapour spinodal): below
// it the pairs are refused with that reason, by T and by P. Anderko H2O's, HGK's, Keenan's
// and Duan's highest resolved temperatures lie above water's critical temperature (647.096 K),
// where water has no saturation: there they refuse saying so, and serve the hottest pair each
// serves below it (hottestServedSaturationOfWater), which bounds their pressures.
TEST(SaturationPanelOtherModels, TheHighestResolvedSaturationIsAStatedBoundBothWays)
{
  for (const int model : {1, 4, 5, 6}) {
    SCOPED_TRACE(waterModelLabel(model));
    const std::unique_ptr<kaldux::WaterEOS> w = createWaterModel(model);
    const double Tr = w->highestResolvedSaturationT;
    ASSERT_GT(Tr, kaldux::WaterEOS::kTc);
    w->calculateTheSaturationPressure(Tr);
    EXPECT_NE(w->errorflag, 0) << Tr;
    EXPECT_NE(w->refusal.find("water has no saturation above its critical temperature, 647.096 K"),
              std::string::npos)
        << w->refusal;
    const double top = w->hottestServedSaturationOfWater();
    ASSERT_LT(top, kaldux::WaterEOS::kTc);
    const double Pr = w->highestResolvedSaturationPressure();
    ASSERT_TRUE(std::isfinite(Pr));
    w->errorflag = 0;
    w->calculateTheSaturationPressure(top);
    ASSERT_EQ(w->errorflag, 0) << w->refusal;
    EXPECT_GT(w->Vv, w->Vl);
    EXPECT_LE(Pr, 1e-5 * w->P);
    EXPECT_NEAR(Pr, 1e-5 * w->P, 1e-9 * Pr);
  }
  for (const int model : {0, 3}) {
    SCOPED_TRACE(waterModelLabel(model));
    const std::unique_ptr<kaldux::WaterEOS> w = createWaterModel(model);
    const double Tc = w->criticalTemperature, Tr = w->highestResolvedSaturationT;
    ASSERT_GT(Tr, 0);
    ASSERT_LT(Tr, Tc);
    const double gap = Tc - Tr;
    const bool refusedBand = model == 3;
    const std::string bandRefusal =
        "is none of water's; Saul and Wagner serves saturated pairs up to 646.6357 K";
    for (const double below : {0.0, 0.37}) {
      const double T = Tr - below * gap;
      w->calculateTheSaturationPressure(T);
      if (refusedBand) {
        EXPECT_NE(w->errorflag, 0) << T;
        EXPECT_NE(w->refusal.find(bandRefusal), std::string::npos) << w->refusal;
        continue;
      }
      EXPECT_EQ(w->errorflag, 0) << T << " K: " << w->refusal;
      EXPECT_GT(w->Vv, w->Vl) << T;
    }
    for (const double above : {0.5}) {
      const double T = Tr + above * gap;
      w->calculateTheSaturationPressure(T);
      EXPECT_NE(w->errorflag, 0) << T;
      const std::string named = "it gives them up to ";
      const std::size_t at = w->refusal.find(named);
      ASSERT_NE(at, std::string::npos) << w->refusal;
      const double bound = kaldux::atofC(w->refusal.substr(at + named.size()));
      EXPECT_EQ(bound, Tr) << w->refusal;
    }

    // by pressure (a bisection on T next to Tc, 0.5 s) on IAPWS-95; Saul and Wagner refuses
    // the pair there, with the reason
    if (refusedBand) {
      EXPECT_FALSE(std::isfinite(w->highestResolvedSaturationPressure()));
      const std::unique_ptr<kaldux::WaterEOS> byP = createWaterModel(model);
      byP->solveSaturationFromP(1e-5 * w->criticalPressure - 1e-4);
      EXPECT_NE(byP->errorflag, 0);
      EXPECT_NE(byP->refusal.find(bandRefusal), std::string::npos) << byP->refusal;
      continue;
    }
    if (model != 0)
      continue;
    const double Pr = w->highestResolvedSaturationPressure();
    ASSERT_TRUE(std::isfinite(Pr));
    const std::unique_ptr<kaldux::WaterEOS> byP = createWaterModel(model);
    byP->solveSaturationFromP(Pr);
    ASSERT_EQ(byP->errorflag, 0) << byP->refusal;
    EXPECT_LE(byP->T, Tr);
    EXPECT_NEAR(1e-5 * byP->P, Pr, 1e-12 * Pr);
    const double above = 0.5 * (Pr + 1e-5 * w->criticalPressure);
    byP->solveSaturationFromP(above);
    EXPECT_NE(byP->errorflag, 0) << above;
    EXPECT_NE(byP->refusal.find(kaldux::formatC("(it gives them up to %.10g bar)", Pr)),
              std::string::npos)
        << byP->refusal;
  }
}

// The panel serves the pair the console serves at the highest resolved temperature of
// IAPWS-95 (647.09599993 K, in K and in degrees C), and refuses 4e-8 K below Tc naming it.
// Reference: IAPWS-95 in 70 digits (mpmath) at 647.09599993 K: 220.63999981284 bar,
// 55.940100 and 55.955978 cm3/mol.
TEST_F(SaturationPanelTest, TheHighestResolvedSaturationGivesTheConsolesPair)
{
  PanelFields& f = doc.fields();
  for (const auto& [field, text, sender] :
       {std::tuple{"mTsatK", "647.09599993", SaturationSender::KelvinField},
        std::tuple{"mTsat", "373.94599993", SaturationSender::None}}) {
    SCOPED_TRACE(text);
    f.setText(field, text);
    const SaturationOutcome o = calculate(sender);
    ASSERT_TRUE(o.calculated) << o.message;
    EXPECT_NEAR(o.record->psat, 220.63999981284, 2e-9);
    EXPECT_NEAR(o.record->vl, 55.940100, 5e-3);
    EXPECT_NEAR(o.record->vv, 55.955978, 5e-3);
    EXPECT_GT(o.record->vv, o.record->vl);
  }
  f.setText("mTsatK", "647.09599996");
  const SaturationOutcome o = calculate(SaturationSender::KelvinField);
  EXPECT_FALSE(o.calculated);
  EXPECT_NE(o.message.find("647.09599993"), std::string::npos) << o.message;
}

// Next to IAPWS-95's Tc the saturated pair is true to a few digits only, which dP/dV's
// cancellation amplifies in Cp, alpha and beta: the report printed 1.33212e+11 for a liquid Cp
// of 1.32151e+11 and U, H and the heat of vaporization to three decimals, and a volume field
// showed 55.9576 for 55.95752. Every field and report line shows only the digits it holds,
// correctly rounded. References: IAPWS-95 in 40 to 70 digits (mpmath) at the saturated pair by
// equal pressures and Gibbs energies; `within` is the half unit of their last digit.
TEST_F(SaturationPanelTest, NextToTheCriticalPointTheReportAndFieldsShowOnlyHeldDigits)
{
  struct Reference {
    const char* label;  // report line; "field m..." for a field
    int phase;          // 0 liquid, 1 steam (the line's occurrence)
    double value, within;
  };
  const struct {
    const char* celsius;
    std::vector<Reference> references;
  } cases[] = {
      {"373.9459999",
       {{"field mGasVsat", 0, 55.95752, 5e-6},
        {"Cp    (J/mol/K) :", 0, 1.32151e11, 5e5},
        {"Cp    (J/mol/K) :", 1, 1.32220e11, 5e5},
        {"Cv    (J/mol/K) :", 0, 1356.7002, 5e-5},
        {"Cv    (J/mol/K) :", 1, 1356.2806, 5e-5},
        {"alpha (K-1)     :", 0, 1.3657e7, 50},
        {"alpha (K-1)     :", 1, 1.3661e7, 50},
        {"beta  (bar-1)   :", 0, 5.109e6, 500},
        {"beta  (bar-1)   :", 1, 5.111e6, 500},
        {"U     (J/mol)   :", 1, 36315.429, 5e-4},
        {"H     (J/mol)   :", 1, 37550.075, 5e-4},
        {"Vaporization enthalpy (J/mol) :", 0, 3.28035, 5e-6}}},
      {"373.945999",
       {{"field mGasVsat", 0, 55.977945, 5e-7},
        {"Cp    (J/mol/K) :", 0, 1.32536e10, 5e4},
        {"Cp    (J/mol/K) :", 1, 1.32754e10, 5e4},
        {"Vaporization enthalpy (J/mol) :", 0, 10.3404, 5e-5}}},
  };
  log.visible = true;
  PanelFields& f = doc.fields();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.celsius);
    log.entries.clear();
    f.setText("mTsat", c.celsius);
    ASSERT_TRUE(calculate(SaturationSender::CelsiusField).calculated);
    for (const Reference& r : c.references) {
      std::string token;
      if (std::string(r.label).rfind("field ", 0) == 0) {
        token = f.text(r.label + 6);
      } else {
        int seen = 0;
        for (const auto& e : log.entries)
          if (e.text.rfind(r.label, 0) == 0 && seen++ == r.phase)
            token = e.text.substr(std::string(r.label).size());
        token.erase(0, token.find_first_not_of(' '));
        token = token.substr(0, token.find_first_of(" \n"));
      }
      ASSERT_FALSE(token.empty()) << r.label;
      EXPECT_NEAR(kaldux::atofC(token), r.value, 0.5 * lastDigitUnit(token) + r.within)
          << r.label << " (" << r.phase << ") shows " << token;
    }
  }
}

// The panel shows no digit of the saturation pressure, the saturated volumes and the heat of
// vaporization that fluid-commands psat withholds at the same temperature: both take the
// digits from one measure (kaldux::saturatedDigits), the panel also of the console's pair where
// its own, from the table, lies closer (Anderko H2O at the hottest pair it serves, Saul-Wagner next
// to the last pair it serves, 646.6357 K, Hill's and Haar-Gallagher-Kell's pressures to ten
// digits).
TEST(SaturationPanelOtherModels, NoDigitBeyondThoseTheConsolesPsatPrints)
{
  RecordingResultsLog log;
  ScopedResultsLog registered{&log};
  const struct {
    int model;
    const char* kelvin;
  } cases[] = {{1, "643.1988"}, {3, "646.63"}, {2, "297.5"},
               {2, "305"},      {2, "312.5"},   {4, "371.6846"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(waterModelLabel(c.model)) + " at " + c.kelvin + " K");
    const double T = kaldux::atofC(c.kelvin);
    const std::unique_ptr<kaldux::WaterEOS> w = createWaterModel(c.model);
    w->calculateTheSaturationPressure(T);
    ASSERT_EQ(w->errorflag, 0) << w->refusal;
    const kaldux::SaturatedDigits console = kaldux::saturatedDigits(*w, 10);

    DocumentCore doc(c.model, computeWaterModelTables(c.model));
    doc.setDefaultValues();
    PanelFields& f = doc.fields();
    f.setText("mTsatK", c.kelvin);
    log.entries.clear();
    const SaturationOutcome o = calculateSaturationProperties(doc, SaturationSender::KelvinField);
    ASSERT_TRUE(o.calculated) << o.message;
    std::string dH;
    for (const auto& e : log.entries)
      if (e.text.rfind("Vaporization enthalpy (J/mol) :", 0) == 0)
        dH = e.text.substr(e.text.find(':') + 1);
    dH.erase(0, dH.find_first_not_of(' '));
    dH = dH.substr(0, dH.find_first_of(" \n"));
    const struct {
      const char* what;
      std::string shown;
      double console;
      int digits;
    } values[] = {{"mPsat", f.text("mPsat"), 1e-5 * w->P, console.P},
                  {"mLiqVsat", f.text("mLiqVsat"), 1e6 * w->Vl, console.Vl},
                  {"mGasVsat", f.text("mGasVsat"), 1e6 * w->Vv, console.Vv},
                  {"mLiqRhosat", f.text("mLiqRhosat"), w->M / w->Vl, console.Vl},
                  {"report dHvap", dH, w->deltaHvap, console.dHvap}};
    for (const auto& v : values) {
      EXPECT_LE(significantDigits(v.shown), v.digits) << v.what << " shows " << v.shown;
      // the same value, to the last digit either shows
      const double unit = std::fmax(lastDigitUnit(v.shown),
                                    lastDigitUnit(kaldux::formatC("%.*e", v.digits - 1,
                                                                  v.console)));
      EXPECT_NEAR(kaldux::atofC(v.shown), v.console, unit) << v.what << " shows " << v.shown;
    }
  }
}
