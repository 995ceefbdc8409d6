// The expansion panel's calculation on the reference water model (IAPWS-95), driven through
// the document's fields: steam at 1000 C and 200 bar decompressed to
// 1 bar, liquids that boil on their isentrope, the phase and spinodal choices, depth and
// pressure, and the report.
#include "gui/app/ExpansionPanel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "RecordingResultsLog.h"
#include "ReferenceTables.h"
#include "ShownValue.h"
#include "gui/app/DocumentCore.h"
#include "kaldux/magma/WaterMagmaCalculationResult.h"
#include "kaldux/water/WagnerPruss.h"

using namespace tavol;

namespace {

constexpr double kM = 0.018015268;

struct ExpansionPanelTest : testing::Test {
  ExpansionPanelTest()
  {
    doc.setDefaultValues();
    log.visible = false;
  }
  double shown(const char* field) const { return shownValue(doc.fields(), field); }
  void set(const char* field, const char* text) { doc.fields().setText(field, text); }
  ExpansionOutcome calculate(ExpansionSender sender = ExpansionSender::None)
  {
    return calculateExpansionWork(doc, sender);
  }
  void liquidAt(const char* T, const char* P)
  {
    doc.fields().setChoice("mExpaPhase3", 1);
    set("mExpaT3", T);
    set("mExpaP3", P);
  }

  DocumentCore doc{0, nullptr};
  RecordingResultsLog log;
  ScopedResultsLog registered{&log};
};

}  // namespace

TEST_F(ExpansionPanelTest, SteamAt1000CAnd200barExpandsToSteamAt1bar)
{
  const ExpansionOutcome o = calculate();
  ASSERT_TRUE(o.calculated) << o.message;
  const PanelFields& f = doc.fields();
  struct Figure {
    const char* field;
    double value;
  } figures[] = {
      {"mExpaV3", 522.803},     {"mExpaS3", 135.024},   {"mExpaT5rev", 125.35},
      {"mExpaWrev", 1458.76},   {"mExpaExergy", 1857.27}, {"mExpaT5irr", 734.06},
      {"mExpaWirr", 461.83},    {"mExpafmassrev5", 100}, {"mExpafvolrev5", 100},
      {"mExpafmassirr5", 100},  {"mExpafvolirr5", 100},
  };
  for (const Figure& g : figures)
    EXPECT_NEAR(shown(g.field), g.value, 1e-4 * g.value) << g.field;
  EXPECT_EQ(f.text("mExpaTK3"), "1273.15");
  EXPECT_EQ(f.text("mExpaDepth"), "751.3119644");  // 199 bar of rock below 1 bar
  EXPECT_NEAR(shown("mExpaRho3"), kM / (1e-6 * shown("mExpaV3")), 2e-3);
  EXPECT_NEAR(shown("mExpaSs3"), shown("mExpaS3") / kM * 1e-3, 1e-5);

  // no demixing: tag 0, its fields empty and disabled
  EXPECT_EQ(f.choice("mExpaFluidDemixing"), 0);
  for (const char* field : {"mExpaT4", "mExpaP4", "mExpaW4", "mExpaW5"}) {
    EXPECT_EQ(f.text(field), "") << field;
    EXPECT_FALSE(f.isEnabled(field)) << field;
  }
  EXPECT_EQ(f.choice("mExpaPhase3"), 0);  // above the critical volume
  // the vapour spinodal of this entropy lies below 25 C, or nowhere: tag 4
  EXPECT_EQ(f.choice("mExpaSpi"), 4);

  // markers and the isentrope, from 1000 C and 200 bar down to 1 bar
  ASSERT_TRUE(o.ptSelection && o.psSelection);
  EXPECT_FLOAT_EQ(o.ptSelection->x, 1000.0f);
  EXPECT_FLOAT_EQ(o.ptSelection->y, 200.0f);
  EXPECT_NEAR(o.psSelection->x, 135.024f, 1e-3f);
  ASSERT_TRUE(o.isentrope);
  const auto& pt = o.isentrope->pressureTemperature.points;
  EXPECT_NEAR(pt.front().x, 1000.0f, 1e-3f);
  EXPECT_NEAR(pt.front().y, 200.0f, 1e-2f);
  for (std::size_t k = 1; k < pt.size(); ++k)
    EXPECT_LT(pt[k].y, pt[k - 1].y) << k;  // down in pressure, below 1 bar
  EXPECT_LT(pt.back().y, 1.0f);
  ASSERT_EQ(o.isentrope->pressureEntropy.points.size(), 2u);
  EXPECT_EQ(o.isentrope->pressureEntropy.points[1].y, pt.back().y);
  EXPECT_EQ(doc.info().t3, 1273.15);
  EXPECT_EQ(doc.info().calculatePathsFlag, 0);
}

TEST_F(ExpansionPanelTest, LiquidsThatBoilOnTheirIsentrope)
{
  struct Case {
    const char* what;
    const char *T, *P;
    int demixing, spinodal;
    bool boilsFromTheStart;  // superheated: inside the saturation curve at state 3
  } cases[] = {
      {"liquid at 300 C and 200 bar", "300", "200", 1, 1, false},
      // its entropy meets the saturated liquid's at 4.76 bar, above its own 1 bar (IAPWS-95):
      // that boiling point is off its path, which is two-phase from state 3
      {"liquid at 150 C and 1 bar, superheated", "150", "1", 1, 1, true},
      {"dense fluid at 400 C and 300 bar", "400", "300", 2, 3, false},
  };
  for (const Case& c : cases) {
    liquidAt(c.T, c.P);
    const ExpansionOutcome o = calculate();
    ASSERT_TRUE(o.calculated) << c.what;
    const PanelFields& f = doc.fields();
    EXPECT_EQ(f.choice("mExpaFluidDemixing"), c.demixing) << c.what;
    EXPECT_EQ(f.choice("mExpaSpi"), c.spinodal) << c.what;
    EXPECT_TRUE(f.isEnabled("mExpaT4")) << c.what;
    EXPECT_NEAR(shown("mExpaW4") + shown("mExpaW5"), shown("mExpaWrev"), 2e-3) << c.what;
    // the demixing point is saturated, or state 3 itself where it is inside the saturation curve
    const double ps = kaldux::WaterEOS::saturationPressureWagnerPruss(shown("mExpaT4") + 273.15);
    if (c.boilsFromTheStart) {
      EXPECT_NEAR(shown("mExpaT4"), 150, 1e-2) << c.what;
      EXPECT_NEAR(shown("mExpaP4"), 1, 1e-3) << c.what;
      EXPECT_NEAR(shown("mExpaW4"), 0, 1e-3) << c.what;
      EXPECT_GT(1e-5 * ps, 4.7) << c.what;
    } else {
      EXPECT_NEAR(shown("mExpaP4"), 1e-5 * ps, 2e-3 * 1e-5 * ps) << c.what;
    }
    // the steam percentages follow from the record's liquid fraction
    const kaldux::WaterMagmaCalculationResult& r = doc.info();
    EXPECT_NEAR(shown("mExpafmassrev5"), 100 * (1 - r.fl), 1e-3) << c.what;
    EXPECT_NEAR(shown("mExpafvolirr5"),
                100 * (1 - r.firr * r.Vlex / (r.firr * r.Vlex + (1 - r.firr) * r.Vvex)), 1e-3)
        << c.what;
    // the spinodal point ends both isentropes
    ASSERT_TRUE(o.isentrope) << c.what;
    EXPECT_FLOAT_EQ(o.isentrope->pressureTemperature.points.back().y,
                    static_cast<float>(shown("mExpaPspi")))
        << c.what;
    EXPECT_FLOAT_EQ(o.isentrope->pressureEntropy.points.back().y,
                    static_cast<float>(shown("mExpaPspi")))
        << c.what;
  }
  // the phase choice follows the critical volume whatever was chosen
  EXPECT_EQ(doc.fields().choice("mExpaPhase3"), 1);
  EXPECT_LT(shown("mExpaV3"), 1e6 * kaldux::WaterEOS::kCriticalVolume);

  // a liquid whose isentrope stays liquid to 1 bar (after the dense fluid, whose irreversible
  // search left the model's liquid start volume near the critical one)
  liquidAt("20", "200");
  ASSERT_TRUE(calculate().calculated);
  EXPECT_EQ(doc.fields().choice("mExpaFluidDemixing"), 0);
  EXPECT_EQ(doc.fields().text("mExpafmassrev5"), "0.000");
  EXPECT_EQ(doc.fields().text("mExpafvolrev5"), "0.000");
}

// State 3 where ice is the stable phase is metastable water: the panel says so as the
// water-magma console's TP says it (kaldux::iceNote), and nothing for water that is stable.
// IAPWS 2011 melting curve: ice Ih at 268.15 K melts at 600 bar, above 100 bar.
TEST_F(ExpansionPanelTest, State3WhereIceIsStableIsMarkedMetastable)
{
  liquidAt("-5", "100");
  ExpansionOutcome o = calculate();
  ASSERT_TRUE(o.calculated) << o.message;
  EXPECT_NE(o.message.find("This liquid (supercooled) is metastable: ice Ih is the stable phase "
                           "at this temperature and pressure."),
            std::string::npos)
      << o.message;
  liquidAt("20", "100");
  o = calculate();
  ASSERT_TRUE(o.calculated) << o.message;
  EXPECT_EQ(o.message.find("metastable"), std::string::npos) << o.message;
}

TEST_F(ExpansionPanelTest, SteamExpandedBelowABarEndsOnItsIsentrope)
{
  // the end at an external pressure below 1 bar is the steam of the entropy of state 3 there:
  // IAPWS-95 (python3-iapws: the root in T of s(T, P5) = s3), T5 and
  // Wrev = u3 - u5. The end search started from a fit made at 1 bar missed these ends
  struct Case {
    const char *T3, *P3, *P5;
    double T5, wrev;  // C, J/g
  } cases[] = {
      {"800", "1.5", "0.15", 386.6402, 716.9279},
      {"600", "1", "0.05", 170.3075, 684.9782},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.T3 << " C, " << c.P3 << " bar to " << c.P5 << " bar");
    doc.fields().setChoice("mExpaPhase3", 0);
    set("mExpaT3", c.T3);
    set("mExpaP3", c.P3);
    set("mExpaP5", c.P5);
    const ExpansionOutcome o = calculate();
    ASSERT_TRUE(o.calculated) << o.message;
    EXPECT_NEAR(shown("mExpaT5rev"), c.T5, 0.01);
    EXPECT_NEAR(shown("mExpaWrev"), c.wrev, 0.002);
    EXPECT_NEAR(doc.info().s5, doc.info().s3, 1e-6);
    EXPECT_EQ(doc.fields().choice("mExpaFluidDemixing"), 0);
  }
}

TEST_F(ExpansionPanelTest, StartsOutsideTheIsentropesRangeDrawNone)
{
  // liquid at 0 C lies above the model's lowest temperature, 230 K: its isentrope is drawn;
  // gas at 1800 C lies above the isentrope's 2000 K
  struct Case {
    const char* T;
    int tag;
    bool drawn;
  } cases[] = {{"0", 1, true}, {"1800", 0, false}};
  for (const Case& c : cases) {
    doc.fields().setChoice("mExpaPhase3", c.tag);
    set("mExpaT3", c.T);
    const ExpansionOutcome o = calculate();
    EXPECT_TRUE(o.calculated) << c.T;
    EXPECT_EQ(o.isentrope.has_value(), c.drawn) << c.T;
  }
}

TEST_F(ExpansionPanelTest, DepthAndPressureConvertBothWays)
{
  ASSERT_TRUE(calculate().calculated);
  // the rock column stands on the surface at the external pressure of 1 bar: 199 bar of rock
  EXPECT_NEAR(shown("mExpaDepth"), 751.3119644, 1e-6);
  set("mExpaDepth", "373.7682636765206");
  ASSERT_TRUE(changePressureParameters(doc).calculated);
  EXPECT_EQ(doc.fields().text("mExpaP3"), "100");
  EXPECT_NEAR(doc.fields().stepper("mSpinExpaP3")->value, 100, 1e-12);
  EXPECT_EQ(doc.fields().stepper("mSpinExpaDepth")->value, 373.7682636765206);
  set("mExpaRho", "0");
  EXPECT_FALSE(changePressureParameters(doc).calculated);
  EXPECT_EQ(doc.fields().text("mExpaP3"), "100");

  // steppers: the temperature recalculates, the density takes the pressure from the depth
  doc.fields().stepper("mSpinExpaT3")->value = 900;
  EXPECT_EQ(applyExpansionStepper(doc, "mSpinExpaT3"), ExpansionStepAction::Calculate);
  EXPECT_EQ(doc.fields().text("mExpaT3"), "900");
  doc.fields().stepper("mSpinExpaRho")->value = 3;
  EXPECT_EQ(applyExpansionStepper(doc, "mSpinExpaRho"), ExpansionStepAction::ChangePressure);
  EXPECT_EQ(doc.fields().text("mExpaRho"), "3");
  EXPECT_EQ(applyExpansionStepper(doc, "mSpinHeatingP"), ExpansionStepAction::None);
  EXPECT_EQ(expansionFieldAction("mExpaTK3"), ExpansionFieldAction::CalculateFromKelvin);
  EXPECT_EQ(expansionFieldAction("mExpaGravity"), ExpansionFieldAction::ChangePressure);
  EXPECT_EQ(expansionFieldAction("mExpaP5"), ExpansionFieldAction::Calculate);
}

TEST_F(ExpansionPanelTest, KelvinFieldLeadsWhenItSends)
{
  set("mExpaTK3", "773.15");
  ASSERT_TRUE(calculate(ExpansionSender::KelvinField).calculated);
  EXPECT_EQ(doc.fields().text("mExpaT3"), "500");
  set("mExpaTK3", "1");
  ASSERT_TRUE(calculate().calculated);  // the Celsius field leads
  EXPECT_EQ(doc.fields().text("mExpaTK3"), "773.15");
}

// A refused case leaves nothing of the case before on screen: no state 3, works, demixing or
// spinodal point (the results of another state beside these inputs would be read as theirs).
TEST_F(ExpansionPanelTest, BadInputEmptiesEveryResultAndKeepsTheInputs)
{
  struct Case {
    const char* what;
    const char* field;
    const char* text;
  } cases[] = {
      {"text as temperature", "mExpaT3", "hot"},
      {"temperature below 0 K", "mExpaT3", "-300"},
      {"pressure 0", "mExpaP3", "0"},
      {"external pressure above the critical pressure", "mExpaP5", "300"},
      {"external pressure 0", "mExpaP5", "0"},
      {"gravity 0", "mExpaGravity", "0"},
  };
  for (const Case& c : cases) {
    doc.setDefaultValues();
    liquidAt("300", "200");  // a case with a demixing and a spinodal point
    ASSERT_TRUE(calculate().calculated) << c.what;
    set(c.field, c.text);
    const ExpansionOutcome o = calculate();
    EXPECT_FALSE(o.calculated) << c.what;
    EXPECT_FALSE(o.message.empty()) << c.what;
    EXPECT_FALSE(o.isentrope || o.ptSelection || o.psSelection) << c.what;
    EXPECT_EQ(doc.fields().text(c.field), c.text) << c.what;
    for (const char* field : expansionResultFields())
      EXPECT_EQ(doc.fields().text(field), "") << c.what << ": " << field;
    EXPECT_EQ(doc.fields().choice("mExpaFluidDemixing"), -1) << c.what;
    EXPECT_EQ(doc.fields().choice("mExpaSpi"), -1) << c.what;
  }
}

// The phase cell asks for one side; where water lies on the other side of the saturation curve
// and the model has no root of the side asked for, the message says which side water is on
// (a liquid start that finds no liquid ends on the vapour, which the phase cell then shows).
TEST(ExpansionPanelSides, NoStateOfTheSideAskedSaysWhereWaterIs)
{
  RecordingResultsLog log;
  log.visible = false;
  ScopedResultsLog registered{&log};
  DocumentCore doc(0, referenceTables());
  doc.setDefaultValues();
  PanelFields& f = doc.fields();
  ASSERT_TRUE(calculateExpansionWork(doc, ExpansionSender::None).calculated);
  const struct {
    const char *T, *P;
    int cell;
    const char* says;
  } cases[] = {
      {"200", "100", 0, "Water is liquid at 200.00 \u00b0C and 100 bar"},
      {"25", "1", 0, "Water is liquid at 25.00 \u00b0C and 1 bar"},
      // IAPWS-95 (python3-iapws): water at 373.9 C condenses above 220.517228 bar, no longer
      // printed as 220.5 beside the 220.5 asked
      {"373.9", "220.5", 1,
       "Water is vapour at 373.90 \u00b0C and 220.5 bar (it condenses above 220.52 bar)"},
  };
  for (const auto& c : cases) {
    f.setChoice("mExpaPhase3", c.cell);
    f.setText("mExpaT3", c.T);
    f.setText("mExpaP3", c.P);
    const ExpansionOutcome o = calculateExpansionWork(doc, ExpansionSender::None);
    EXPECT_FALSE(o.calculated) << c.T << " C";
    EXPECT_EQ(o.message.rfind(c.says, 0), 0u) << o.message;
    EXPECT_EQ(f.text("mExpaWrev"), "") << c.T << " C";
    EXPECT_EQ(f.choice("mExpaPhase3"), c.cell) << "the side asked for stays";
  }
}

// A vapour at 25 C and 1 bar, 31 times water's saturation pressure: IAPWS-95 has none (its
// vapour spinodal lies at 0.3667 bar, python3-iapws), and HGK, Keenan and Saul-Wagner, whose
// vapour branches reach further, computed one (HGK: 23484 cm3/mol, Wrev 137.2 J/g) without a
// word. Every model refuses it with the reason; the metastable vapour at 0.3 bar, which water
// has, is still expanded.
TEST(ExpansionPanelModels, NoVapourPastWatersVapourSpinodal)
{
  RecordingResultsLog log;
  log.visible = false;
  ScopedResultsLog registered{&log};
  for (int model : {0, 3, 4, 5}) {
    SCOPED_TRACE(model);
    DocumentCore doc(model, modelTables(model));
    doc.setDefaultValues();
    PanelFields& f = doc.fields();
    f.setChoice("mExpaPhase3", 0);
    f.setText("mExpaT3", "25");
    f.setText("mExpaP3", "1");
    f.setText("mExpaP5", "0.5");
    const ExpansionOutcome o = calculateExpansionWork(doc, ExpansionSender::None);
    EXPECT_FALSE(o.calculated);
    // each model's own saturation pressure, 0.0316 to 0.0318 bar
    EXPECT_EQ(o.message.rfind("Water is liquid at 25.00 \u00b0C and 1 bar (it boils below 0.031", 0),
              0u)
        << o.message;
    EXPECT_NE(o.message.find(" bar): the water model finds no gas there"), std::string::npos)
        << o.message;
    if (model != 0) {
      EXPECT_NE(o.message.find("water has no vapour at 25.00 \u00b0C above 0.3667 bar"),
                std::string::npos)
          << o.message;
    }
    EXPECT_EQ(f.text("mExpaV3"), "");
    EXPECT_EQ(f.text("mExpaWrev"), "");

    f.setText("mExpaP3", "0.3");
    f.setText("mExpaP5", "0.1");
    const ExpansionOutcome metastable = calculateExpansionWork(doc, ExpansionSender::None);
    EXPECT_TRUE(metastable.calculated) << metastable.message;
    EXPECT_GT(shownValue(f, "mExpaV3"), 50000);  // RT/P = 82628 cm3/mol
  }
}

// Water given at the external pressure expands only when it boils there, by the model's own
// saturation pressure, as the console's TP command decides. IAPWS-95 (python3-iapws):
// psat(99.6059 C) = 0.9999990 bar, below 1 bar, so liquid water there stays liquid;
// psat(99.62 C) = 1.000504 bar, so the liquid at 1 bar is superheated and boils.
TEST(ExpansionPanelAtTheExternalPressure, LiquidExpandsOnlyWhereItBoils)
{
  RecordingResultsLog log;
  log.visible = false;
  ScopedResultsLog registered{&log};
  DocumentCore doc(0, referenceTables());
  doc.setDefaultValues();
  PanelFields& f = doc.fields();
  const struct {
    const char* T;
    bool expands;
  } cases[] = {{"99.6059", false}, {"99.5", false}, {"99.62", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.T);
    f.setChoice("mExpaPhase3", 1);
    f.setText("mExpaT3", c.T);
    f.setText("mExpaP3", "1");
    f.setText("mExpaP5", "1");
    const ExpansionOutcome o = calculateExpansionWork(doc, ExpansionSender::None);
    EXPECT_TRUE(o.calculated) << o.message;
    EXPECT_FALSE(f.text("mExpaV3").empty());
    if (c.expands) {
      EXPECT_TRUE(o.message.empty()) << o.message;
      EXPECT_GE(shownValue(f, "mExpafmassirr5"), 0);
      EXPECT_FALSE(f.text("mExpaWirr").empty());
    } else {
      EXPECT_EQ(o.message, kaldux::noExpansionNote(1, 1) + " Give an external pressure below 1 "
                                                          "bar.");
      for (const char* field : {"mExpaWrev", "mExpaWirr", "mExpaT5rev", "mExpaT5irr"})
        EXPECT_EQ(f.text(field), "") << field;
      EXPECT_FALSE(o.isentrope);
    }
  }
}

// Keenan's water at the top of its range (1300 C, 900 bar) expands irreversibly to 1 bar: the
// panel said "finds no end state" and left the irreversible work and end temperature blank.
// The end keeps U + Pex V; it lies inside Keenan's range.
TEST(ExpansionPanelModels, KeenanAtTheTopOfItsRangeHasItsIrreversibleEnd)
{
  RecordingResultsLog log;
  log.visible = false;
  ScopedResultsLog registered{&log};
  constexpr int kKeenan = 5;
  DocumentCore doc(kKeenan, modelTables(kKeenan));
  doc.setDefaultValues();
  PanelFields& f = doc.fields();
  for (const char* P : {"900", "999"}) {
    f.setText("mExpaP5", "1");
    f.setText("mExpaP3", P);
    f.setText("mExpaT3", "1300");
    const ExpansionOutcome o = calculateExpansionWork(doc, ExpansionSender::None);
    ASSERT_TRUE(o.calculated) << P << ": " << o.message;
    EXPECT_EQ(o.message.find("finds no end state"), std::string::npos) << o.message;
    const double T5 = shownValue(f, "mExpaT5irr"), W = shownValue(f, "mExpaWirr");
    EXPECT_GT(T5, 100) << P;
    EXPECT_LT(T5, 1300) << P;
    EXPECT_GT(W, 0) << P;
  }
}

// Haar-Gallagher-Kell's critical entropy is 80.70 J/(mol K) on its own scale (IAPWS-95's
// 79.3926): water at 376.85 C and 228.4 bar (s3 about 80) lies on its liquid side, boils on its
// isentrope and has a liquid spinodal of that entropy. The panel named the demixing a
// condensation and the spinodal a vapour's, by IAPWS-95's critical entropy. That boiling point
// lies in HGK's band of refused pairs (646.0986 K to water's Tc, a liquid below water's liquid
// spinodal): the expansion is refused with that reason and the served range, state 3 kept; the
// spinodal of that entropy is still the model's liquid one. At 228.4 bar HGK's fluid (329.3
// kg/m3) is denser than water's critical density where water is gas-like (IAPWS-95 320.4
// kg/m3, dense only above 228.42 bar) and is refused now: state 3 is taken at 378.85 C (652 K)
// and 234 bar, HGK 331.6 kg/m3 and s3 79.69 J/(mol K), water dense there (IAPWS-95 329.3
// kg/m3, python3-iapws).
TEST(ExpansionPanelModels, TheSidesOfAModelAreThoseOfItsOwnCriticalEntropy)
{
  RecordingResultsLog log;
  log.visible = false;
  ScopedResultsLog registered{&log};
  constexpr int kHGK = 4;
  DocumentCore doc(kHGK, modelTables(kHGK));
  doc.setDefaultValues();
  PanelFields& f = doc.fields();
  f.setText("mExpaP5", "1");
  f.setText("mExpaT3", "378.85");
  f.setText("mExpaP3", "234");
  const ExpansionOutcome o = calculateExpansionWork(doc, ExpansionSender::None);
  ASSERT_TRUE(o.calculated) << o.message;
  const double s3 = doc.info().s3;
  ASSERT_GT(s3, 79.394);
  kaldux::WaterEOS& w = *doc.panelFluid();
  ASSERT_LT(s3, w.Sc);
  EXPECT_NE(o.message.find("could not be computed on this water model (its saturated liquid is "
                           "refused: water has no liquid"),
            std::string::npos)
      << o.message;
  EXPECT_NE(o.message.find("Haar-Gallagher-Kell serves saturated pairs up to 646.0986 K)"),
            std::string::npos)
      << o.message;
  EXPECT_EQ(f.choice("mExpaFluidDemixing"), -1);
  EXPECT_EQ(f.choice("mExpaSpi"), -1);
  // the model's saturated liquid of that entropy lies in the band
  w.errorflag = 0;
  ASSERT_TRUE(w.calculateSaturationCrossingFromS(s3) == false);
  EXPECT_GT(w.pairRefusedT, 646.0986);
  EXPECT_LT(w.pairRefusedT, 647.0961);
  // the spinodal of that entropy is the model's liquid one, denser than its critical volume
  w.calculateTheSpinodalPointFromS(s3);
  ASSERT_EQ(w.errorflag, 0);
  EXPECT_LT(w.V, w.Vc);
}

TEST_F(ExpansionPanelTest, ReportWhileTheLogIsVisible)
{
  log.visible = true;
  ASSERT_TRUE(calculate().calculated);
  using E = RecordingResultsLog::Entry;
  ASSERT_FALSE(log.entries.empty());
  EXPECT_EQ(log.entries.front().kind, E::RtfBlock);
  EXPECT_EQ(log.entries.front().text,
            "\\ul\\b Expansion properties \\ulnone\\b0 \\par\\par\\b Initial conditions\\b0\\par");
  EXPECT_TRUE(log.hasText("T     (K)       :     1273.150\n"));
  EXPECT_TRUE(log.hasText("P     (bar)     :     200.0000\n"));
  // the work as computed, not its field's three decimals padded with a 0 (1458.7650):
  // python3-iapws, IAPWS95(T=1273.15, P=20).u - IAPWS95(P=0.1, s=its s).u = 1458.76462 J/g
  EXPECT_TRUE(log.hasText("Reversible expansion work   (J/g water) :    1458.7646\n"));
  EXPECT_TRUE(log.hasText("Steam mass %      :     100.0000\n"));
  EXPECT_TRUE(log.hasText("T             (K) :     398.5035\n"));
  EXPECT_FALSE(log.plainText().find("Demixing") != std::string::npos);
  EXPECT_EQ(log.entries.back().kind, E::Scroll);

  log.entries.clear();
  liquidAt("300", "200");
  ASSERT_TRUE(calculate().calculated);
  EXPECT_NE(log.plainText().find("Demixing P          (bar): " +
                                 kaldux::formatC("%12.4f", shown("mExpaP4"))),
            std::string::npos);
  // the entropy after the irreversible expansion, per mole and per gram
  const double sirr = doc.info().sirr;
  EXPECT_TRUE(log.hasText(kaldux::formatC("Entropy (J/g/K)   : %12.4f \n\n", sirr / kM * 1e-3)));
}

TEST_F(ExpansionPanelTest, CompressedLiquidAt200CIsSolvedOrRefusedWithTheReason)
{
  // IAPWS-95 (python3-iapws) at 200 C and 600000 bar: a state of negative Cp, no phase. The
  // solve reaches the compressed liquid far below the saturated liquid's volume; a refusal
  // names why that state is none, not only that no liquid was found.
  ASSERT_TRUE(calculate().calculated);  // the defaults first
  for (const char* P : {"600000", "999999"}) {
    liquidAt("200", P);
    const ExpansionOutcome o = calculate();
    EXPECT_EQ(o.message.find("finds no liquid"), std::string::npos) << P << ": " << o.message;
    if (std::string(P) == "600000") {
      EXPECT_FALSE(o.calculated) << P;
      EXPECT_NE(o.message.find("heat capacity"), std::string::npos) << P << ": " << o.message;
    }
  }
}
