// Clicks on the document's diagrams as plain data: what each diagram writes into its panel's
// fields for a clicked point, on the reference water model (IAPWS-95 saturation pressure at
// 200 C: 15.549 bar).
#include "gui/app/DiagramClicks.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ShownValue.h"
#include "gui/app/DocumentCore.h"
#include "gui/app/ExpansionPanel.h"
#include "gui/app/SaturationPanel.h"
#include "gui/app/WaterModels.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/water/WagnerPruss.h"

using namespace tavol;

namespace {

struct DiagramClicksTest : testing::Test {
  DiagramClicksTest()
  {
    doc.setDefaultValues();
    doc.setMetastabilityDefaults();
  }
  PanelFields& fields() { return doc.fields(); }
  double shown(const char* field) { return shownValue(doc.fields(), field); }

  DocumentCore doc{0, nullptr};
};

}  // namespace

TEST_F(DiagramClicksTest, SaturationPressureTemperatureDiagramByTheLeadingInput)
{
  const struct {
    const char* what;
    int lead;  // mFixTsat
    float x, y;
    const char* field;
    double want;
  } cases[] = {
      {"temperature", 1, 150, 50, "mTsat", 150},
      {"temperature in K", 1, 150, 50, "mTsatK", 423.15},
      {"pressure", 0, 150, 50, "mPsat", 50},
      // a rock column on the surface at the external pressure of 1 bar
      {"depth", 2, 150, 50, "mDepth", 100 * (50 - 1) / (2.7 * 9.81)},
      // beyond the critical point: the critical temperature (not 374 C, just above it) and
      // 220 bar
      {"beyond 374 C, temperature", 1, 380, 100, "mTsat", 373.946},
      {"just beyond the critical temperature", 1, 373.98f, 100, "mTsat", 373.946},
      {"beyond 374 C, kelvin", 1, 380, 100, "mTsatK", 647.096},
      {"beyond 221 bar, temperature", 1, 300, 230, "mTsat", 373.946},
      {"beyond 374 C, pressure", 0, 380, 100, "mPsat", 220},
      {"beyond 221 bar, pressure", 0, 300, 230, "mPsat", 220},
      {"beyond 221 bar, depth", 2, 300, 230, "mDepth", 100 * (220 - 1) / (2.7 * 9.81)},
  };
  for (const auto& c : cases) {
    doc.setDefaultValues();
    fields().setChoice("mFixTsat", c.lead);
    const DiagramClick click = applyDiagramClick(doc, "mPTView", c.x, c.y);
    EXPECT_EQ(click.followUp, ClickFollowUp::Saturation) << c.what;
    // single precision
    EXPECT_NEAR(shown(c.field), c.want, 1e-4 * c.want) << c.what;
    // the panel then finds a state: the critical one at the critical temperature
    EXPECT_TRUE(calculateSaturationProperties(doc, SaturationSender::None).calculated) << c.what;
  }
  // no leading input selected: nothing is written, the click says what to choose
  doc.setDefaultValues();
  fields().setChoice("mFixTsat", -1);
  const PanelFields before = fields();
  const DiagramClick cl = applyDiagramClick(doc, "mPTView", 100, 10);
  EXPECT_EQ(cl.followUp, ClickFollowUp::None);
  EXPECT_EQ(cl.message, "Choose the temperature, the pressure or the depth.");
  for (const char* field : {"mTsat", "mTsatK", "mPsat", "mDepth"})
    EXPECT_EQ(fields().text(field), before.text(field)) << field;
}

// The critical region is the document's model's own. Hill's saturation ends at 530 K (256.85
// C), where the band it refuses begins (its critical point, near 690 K, lies inside): a click
// beyond falls back to that end, whose saturation the panel finds.
// Haar-Gallagher-Kell's own critical point, 647.1228 K, lies above water's (647.096 K), where
// water has no saturation: its saturation ends at the hottest pair it serves, 646.0986155 K, and
// a click beyond (at 373.95 C as at 380 C) falls back there.
TEST(DiagramClicksOfAnotherModel, TheCriticalRegionIsTheModels)
{
  const struct {
    int model;
    float x, y;
    double want;
    bool found;
  } cases[] = {{2, 380, 300, 530 - 273.15, true},
               {2, 420, 100, 530 - 273.15, true},
               {4, 372.5f, 100, 372.5, true},
               {4, 373.95f, 100, 646.0986155 - 273.15, true},
               {4, 380, 100, 646.0986155 - 273.15, true}};
  for (const auto& c : cases) {
    DocumentCore doc(c.model, computeWaterModelTables(c.model));
    doc.setDefaultValues();
    PanelFields& f = doc.fields();
    const std::string Tsat = f.text("mTsat");
    const DiagramClick click = applyDiagramClick(doc, "mPTView", c.x, c.y);
    if (!c.found) {
      EXPECT_EQ(click.followUp, ClickFollowUp::None) << c.model << " at " << c.x;
      EXPECT_NE(click.message.find(kaldux::formatC("%.2f", c.want)), std::string::npos)
          << c.model << " at " << c.x << ": " << click.message;
      EXPECT_EQ(f.text("mTsat"), Tsat) << c.model << " at " << c.x;
      continue;
    }
    EXPECT_EQ(click.followUp, ClickFollowUp::Saturation) << c.model << " at " << c.x;
    EXPECT_NEAR(shownValue(f, "mTsat"), c.want, 1e-3) << c.model << " at " << c.x;
    const SaturationOutcome o = calculateSaturationProperties(doc, SaturationSender::None);
    EXPECT_TRUE(o.calculated) << c.model << " at " << c.x << ": " << o.message;
  }
}

// The steam percentage of a click comes from the works at the clicked temperature. Saturated
// water at 200 C decompressed isentropically to 1 bar (IAPWS-95, python3-iapws 1.5.2, u_i - u_f
// with the final state flashed at (P, s)): work of the liquid 78.693764817 J/g, of the steam
// 408.865214936 J/g; 150 J/g is released by 21.596729565 % steam, 100 J/g by 6.453082232 %.
// At the critical temperature liquid and steam are one state: no percentage releases another
// work than theirs, and the one shown stays (50 %).
TEST_F(DiagramClicksTest, WorkDiagramGivesTheStateAndTheSteamPercentageOfTheClickedWork)
{
  const struct {
    const char* what;
    int lead;
    float x, y;
    const char* field;
    double want;
    double steam;      // mFv0 and mGasWt
    double tolerance;  // of the steam: the model against the reference; the pressure and depth
                       // of 200 C go through single-precision fields (1e-6 C, 4e-7 %)
  } cases[] = {
      {"below the liquid's work", 1, 200, 10, "mTsat", 200, 0, 0},
      {"above the steam's work", 1, 200, 600, "mTsat", 200, 100, 0},
      {"between", 1, 200, 150, "mTsatK", 473.15, 21.596729565, 1e-7},
      {"beyond 374 C: the critical state", 1, 390, 150, "mTsat", 373.946, 50, 0},
      {"pressure of 200 C", 0, 200, 100, "mPsat", 15.549279, 6.453082232, 1e-6},
      {"depth of 200 C", 2, 200, 100, "mDepth", 100 * (15.549279 - 1) / (2.7 * 9.81),
       6.453082232, 1e-6},
  };
  for (const auto& c : cases) {
    doc.setDefaultValues();
    fields().setChoice("mFixTsat", c.lead);
    EXPECT_EQ(applyDiagramClick(doc, "mSatWorkView", c.x, c.y).followUp,
              ClickFollowUp::Saturation)
        << c.what;
    EXPECT_NEAR(shown(c.field), c.want, 1e-4 * c.want) << c.what;
    EXPECT_NEAR(shown("mFv0"), c.steam, c.tolerance + 1e-9) << c.what;
    EXPECT_NEAR(shown("mGasWt"), c.steam, c.tolerance + 1e-9) << c.what;
  }
  // the percentage comes from the works as computed, not from their 3-decimal text (78.694
  // and 408.865, 2.4e-4 J/g off): the panel's mixture of it releases the clicked work
  doc.setDefaultValues();
  fields().setChoice("mFixTsat", 1);
  applyDiagramClick(doc, "mSatWorkView", 200, 150);
  const double x = fields().exactValue("mFv0").value_or(-1) / 100;
  ASSERT_TRUE(calculateSaturationProperties(doc, SaturationSender::None).calculated);
  const double Wl = fields().exactValue("mWrevliq").value_or(-1);
  const double Wg = fields().exactValue("mWrevgas").value_or(-1);
  EXPECT_NEAR(x * Wg + (1 - x) * Wl, 150, 1e-9);
  // an external pressure above the saturation pressure of the clicked temperature (15.55 bar at
  // 200 C) releases no work: the percentage stays
  doc.setDefaultValues();
  fields().setChoice("mFixTsat", 1);
  fields().setText("mPex", "20");
  fields().setText("mFv0", "30");
  EXPECT_EQ(applyDiagramClick(doc, "mSatWorkView", 200, 100).followUp,
            ClickFollowUp::Saturation);
  EXPECT_EQ(fields().text("mFv0"), "30");
  // a failed saturation solve leaves the pressure as it was
  fields().setChoice("mFixTsat", 0);
  fields().setText("mPsat", "12");
  applyDiagramClick(doc, "mSatWorkView", -300, 100);
  EXPECT_EQ(fields().text("mPsat"), "12");
}

TEST_F(DiagramClicksTest, ExsolutionAndExpansionPressureTemperatureDiagrams)
{
  EXPECT_EQ(applyDiagramClick(doc, "mExsolView", 900, 200).followUp, ClickFollowUp::Exsolution);
  EXPECT_DOUBLE_EQ(shown("mExsolT"), 900);
  EXPECT_DOUBLE_EQ(shown("mExsolP"), 200);
  EXPECT_NEAR(shown("mExsolTK"), 1173.15, 1e-4);
  EXPECT_EQ(applyDiagramClick(doc, "mExpaPTView", 500, 300).followUp, ClickFollowUp::Expansion);
  EXPECT_DOUBLE_EQ(shown("mExpaT3"), 500);
  EXPECT_DOUBLE_EQ(shown("mExpaP3"), 300);
}

TEST_F(DiagramClicksTest, ExpansionEntropyPressureDiagramSolvesTheClickedState)
{
  ASSERT_TRUE(calculateExpansionWork(doc, ExpansionSender::None).calculated);
  kaldux::WagnerPruss water(kaldux::kVapour);
  water.calculateFromTP(1273.15, 200, 0);
  const float S = static_cast<float>(water.S);
  // at half the pressure on the same isentrope: colder
  EXPECT_EQ(applyDiagramClick(doc, "mExpaPSView", S, 100).followUp, ClickFollowUp::Expansion);
  EXPECT_DOUBLE_EQ(shown("mExpaP3"), 100);
  const double T3 = shown("mExpaT3") + 273.15;
  EXPECT_LT(T3, 1273.15);
  water.calculateFromTP(T3, 100, 0);
  EXPECT_NEAR(water.S, S, 1e-4);
  // an entropy no state has at that pressure: nothing changes, nothing is recalculated
  const PanelFields before = fields();
  EXPECT_EQ(applyDiagramClick(doc, "mExpaPSView", -500, 100).followUp, ClickFollowUp::None);
  EXPECT_EQ(fields().text("mExpaT3"), before.text("mExpaT3"));
  EXPECT_EQ(fields().text("mExpaP3"), before.text("mExpaP3"));
}

// The default side is the liquid: each click is a liquid state of its pair (a click the panel
// refuses writes nothing; see the window test).
TEST_F(DiagramClicksTest, MetastabilityDiagramWritesTheInputsOfTheSelectedPair)
{
  const struct {
    int row;
    float x, y;
    std::vector<std::pair<const char*, double>> fields;
  } cases[] = {
      {0, 500, 50, {{"mMetaT", 226.85}, {"mMetaTk", 500}, {"mMetaP", 50}}},
      {1, 19, 50, {{"mMetaV", 19}, {"mMetaP", 50}}},
      {2, 900, 20, {{"mMetaRho", 0.9}, {"mMetaP", 20}}},
      {3, 40, 450, {{"mMetaT", 176.85}, {"mMetaTk", 450}, {"mMetaS", 40}}},
      {4, 25, 600, {{"mMetaT", 326.85}, {"mMetaTk", 600}, {"mMetaV", 25}}},
      {5, 950, 400, {{"mMetaT", 126.85}, {"mMetaTk", 400}, {"mMetaRho", 0.95}}},
  };
  for (const auto& c : cases) {
    doc.setMetastabilityDefaults();
    fields().setSelectedRow("mChoiceView", c.row);
    const DiagramClick cl = applyDiagramClick(doc, "mGraphView1", c.x, c.y);
    EXPECT_EQ(cl.followUp, ClickFollowUp::Metastability)
        << c.row << cl.message;
    for (const auto& [field, want] : c.fields)
      EXPECT_NEAR(shown(field), want, 1e-5 * std::fabs(want)) << "row " << c.row << ": " << field;
  }
  fields().setSelectedRow("mChoiceView", -1);
  fields().setText("mMetaP", "7");
  EXPECT_EQ(applyDiagramClick(doc, "mGraphView1", 500, 50).followUp, ClickFollowUp::None);
  EXPECT_EQ(fields().text("mMetaP"), "7");
}

TEST_F(DiagramClicksTest, ACurveOfTheListSelectsItsRow)
{
  MetastabilityData& data = doc.metastability();
  for (int id : {7, 9, 12}) {
    MetastableCurve c;
    c.id = id;
    data.curves.push_back(c);
  }
  const DiagramClick click = applyDiagramClick(doc, "mGraphView2", 0, 0, 9);
  EXPECT_EQ(click.followUp, ClickFollowUp::SelectCurve);
  EXPECT_EQ(click.curveRow, 1);
  EXPECT_EQ(fields().selectedRow("mMetaCurvesView"), 1);
  // a curve that is no longer in the list, or no curve: nothing
  EXPECT_EQ(applyDiagramClick(doc, "mGraphView2", 0, 0, 8).followUp, ClickFollowUp::None);
  EXPECT_EQ(applyDiagramClick(doc, "mGraphView2", 0, 0).followUp, ClickFollowUp::None);
  EXPECT_EQ(fields().selectedRow("mMetaCurvesView"), 1);
  EXPECT_EQ(applyDiagramClick(doc, "elsewhere", 1, 1).followUp, ClickFollowUp::None);
}
