// The heating panel's calculation on the reference water model (IAPWS-95), driven through the
// document's fields. Reference: water at 10 MPa, 992.31 kg/m3 at 50 C and 26.06 kg/m3 at 600 C
// (Wagner and Pruss 2002); the work is P (V1 - V0) of the states shown, 373.702 J/g
// (python3-iapws).
#include "gui/app/HeatingPanel.h"

#include <gtest/gtest.h>

#include "PrintedDigits.h"
#include "RecordingResultsLog.h"
#include "ShownValue.h"
#include "gui/app/DocumentCore.h"
#include "kaldux/water/WagnerPruss.h"

using namespace tavol;

namespace {

constexpr double kM = 0.018015268;

struct HeatingPanelTest : testing::Test {
  HeatingPanelTest()
  {
    doc.setDefaultValues();
    log.visible = false;
  }
  double shown(const std::string& field) const { return shownValue(doc.fields(), field); }
  void set(const char* field, const char* text) { doc.fields().setText(field, text); }
  HeatingOutcome calculate(HeatingSender sender = HeatingSender::None)
  {
    return calculateHeatingWork(doc, sender);
  }

  DocumentCore doc{0, nullptr};
  RecordingResultsLog log;
  ScopedResultsLog registered{&log};
};

}  // namespace

TEST_F(HeatingPanelTest, DefaultsHeatLiquidAt100barIntoSteam)
{
  const HeatingOutcome o = calculate();
  ASSERT_TRUE(o.calculated) << o.message;
  EXPECT_TRUE(o.message.empty());
  const PanelFields& f = doc.fields();
  EXPECT_EQ(f.text("mHeatingTK0"), "323.15");
  EXPECT_EQ(f.text("mHeatingTK1"), "873.15");
  struct Figure {
    const char* field;
    double value;
  } figures[] = {
      {"mHeatingV0", 18.1549},   {"mHeatingV1", 691.387},    {"mHeatingRho0", 992.308},
      {"mHeatingRho1", 26.057},  {"mHeatingWork", 373.702},
  };
  for (const Figure& g : figures)
    EXPECT_NEAR(shown(g.field), g.value, 1e-4 * g.value) << g.field;

  // every field against the states solved on their own (liquid start, then vapour start)
  for (const auto& [suffix, T, kind] :
       {std::tuple{"0", 323.15, kaldux::kLiquid}, std::tuple{"1", 873.15, kaldux::kVapour}}) {
    kaldux::WagnerPruss w(kind);
    w.calculateFromTP(T, 100, 0);
    const std::string s = suffix;
    struct Check {
      const char* field;
      double want, tolerance;
    } checks[] = {
        {"mHeatingVs", 1000 * w.V / kM, 1e-5}, {"mHeatingS", w.S, 1e-4},
        {"mHeatingU", w.U, 0.01},              {"mHeatingA", w.A, 0.01},
        {"mHeatingH", w.H, 0.01},              {"mHeatingG", w.G, 0.01},
        {"mHeatingCv", w.Cv, 1e-4},            {"mHeatingCp", w.Cp, 1e-4},
        {"mHeatingSs", w.S / kM * 1e-3, 1e-5}, {"mHeatingUs", w.U / kM * 1e-3, 1e-3},
        {"mHeatingAs", w.A / kM * 1e-3, 1e-3}, {"mHeatingHs", w.H / kM * 1e-3, 1e-3},
        {"mHeatingGs", w.G / kM * 1e-3, 1e-3}, {"mHeatingCvs", w.Cv / kM * 1e-3, 1e-5},
        {"mHeatingCps", w.Cp / kM * 1e-3, 1e-5},
    };
    for (const Check& c : checks)
      EXPECT_NEAR(shown(c.field + s), c.want, c.tolerance) << c.field << s;
  }
  EXPECT_EQ(doc.fields().stepper("mSpinHeatingT1")->value, 600);
  EXPECT_EQ(doc.fields().stepper("mSpinHeatingP")->value, 100);
}

TEST_F(HeatingPanelTest, EachStateStartsFromItsSideOfTheBoilingPoint)
{
  struct Case {
    const char* what;
    const char *P, *T0, *T1;
    int finalKind;           // the start of the final state
    double V0min, V0max, V1min, V1max;  // cm3/mol
  } cases[] = {
      // 179.9 C boils at 10 bar: liquid below, steam above, both metastable on the other start
      {"10 bar across boiling", "10", "170", "185", kaldux::kVapour, 18, 22, 3000, 4500},
      {"10 bar, both below boiling", "10", "20", "170", kaldux::kLiquid, 17, 22, 17, 22},
      {"above 221 bar from the liquid start", "250", "20", "600", kaldux::kLiquid, 17, 19, 150,
       600},
      {"250 bar from the liquid start though hot", "250", "600", "700", kaldux::kLiquid, 150, 600,
       150, 700},
  };
  for (const Case& c : cases) {
    set("mHeatingP", c.P);
    set("mHeatingT0", c.T0);
    set("mHeatingT1", c.T1);
    ASSERT_TRUE(calculate().calculated) << c.what;
    EXPECT_EQ(doc.fluid()->phaseKind, c.finalKind) << c.what;
    EXPECT_GT(shown("mHeatingV0"), c.V0min) << c.what;
    EXPECT_LT(shown("mHeatingV0"), c.V0max) << c.what;
    EXPECT_GT(shown("mHeatingV1"), c.V1min) << c.what;
    EXPECT_LT(shown("mHeatingV1"), c.V1max) << c.what;
    // the work is P (V1 - V0) of the volumes shown
    const double work = shown("mHeatingP") * 1e5 * (shown("mHeatingV1") - shown("mHeatingV0")) *
                        1e-6 * 1e-3 / kM;
    EXPECT_NEAR(shown("mHeatingWork"), work, 1e-3 + 1e-6 * std::fabs(work)) << c.what;
  }
}

TEST_F(HeatingPanelTest, WorkChangesSignWithTheDirectionOfTheHeating)
{
  ASSERT_TRUE(calculate().calculated);
  const std::string forward = doc.fields().text("mHeatingWork");
  set("mHeatingT0", "600");
  set("mHeatingT1", "50");
  ASSERT_TRUE(calculate().calculated);
  EXPECT_EQ(doc.fields().text("mHeatingWork"), "-" + forward);
  set("mHeatingT1", "600");
  ASSERT_TRUE(calculate().calculated);
  EXPECT_EQ(doc.fields().text("mHeatingWork"), "0.000");
}

TEST_F(HeatingPanelTest, KelvinFieldsLeadWhenTheySend)
{
  set("mHeatingTK0", "373.15");
  set("mHeatingTK1", "773.15");
  ASSERT_TRUE(calculate(HeatingSender::InitialKelvinField).calculated);
  EXPECT_EQ(doc.fields().text("mHeatingT0"), "100");
  EXPECT_EQ(doc.fields().text("mHeatingT1"), "600");  // the final temperature stays Celsius-led
  EXPECT_EQ(doc.fields().text("mHeatingTK1"), "873.15");
  EXPECT_EQ(doc.fields().stepper("mSpinHeatingT0")->value, 100);

  set("mHeatingTK1", "773.15");
  ASSERT_TRUE(calculate(HeatingSender::FinalKelvinField).calculated);
  EXPECT_EQ(doc.fields().text("mHeatingT1"), "500");
  EXPECT_EQ(doc.fields().text("mHeatingT0"), "100");

  // any other sender: the Celsius fields lead and the kelvin fields follow them
  set("mHeatingTK0", "999");
  ASSERT_TRUE(calculate(HeatingSender::Document).calculated);
  EXPECT_EQ(doc.fields().text("mHeatingTK0"), "373.15");

  // a stepper writes its value into the Celsius field
  doc.fields().stepper("mSpinHeatingT1")->value = 250;
  EXPECT_TRUE(applyHeatingStepper(doc, "mSpinHeatingT1"));
  EXPECT_EQ(doc.fields().text("mHeatingT1"), "250");
  EXPECT_FALSE(applyHeatingStepper(doc, "mSpinExpaT3"));
}

TEST_F(HeatingPanelTest, AStateThatCannotBeSolvedEmptiesEveryStateAndTheWork)
{
  log.visible = true;
  set("mHeatingT1", "-173.15");  // 100 K at 100 bar: no state
  const HeatingOutcome o = calculate();
  // a failed state is a failed calculation
  EXPECT_FALSE(o.calculated);
  EXPECT_NE(o.message.find("final"), std::string::npos) << o.message;
  // the initial state is not shown beside the refusal either
  for (const char* field : heatingResultFields())
    EXPECT_EQ(doc.fields().text(field), "") << field;
  // no report with a work that is no number
  EXPECT_TRUE(log.entries.empty());
}

TEST_F(HeatingPanelTest, BadInputIsRefusedAndKeptAsTyped)
{
  ASSERT_TRUE(calculate().calculated);
  struct Case {
    const char* what;
    const char* field;
    const char* text;
    HeatingSender sender;
  } cases[] = {
      {"empty pressure", "mHeatingP", "", HeatingSender::None},
      {"pressure 0", "mHeatingP", "0", HeatingSender::None},
      {"text as initial temperature", "mHeatingT0", "warm", HeatingSender::None},
      {"final temperature below 0 K", "mHeatingT1", "-300", HeatingSender::None},
      {"text in the kelvin field that sends", "mHeatingTK0", "hot",
       HeatingSender::InitialKelvinField},
  };
  for (const Case& c : cases) {
    doc.setDefaultValues();
    set(c.field, c.text);
    const HeatingOutcome o = calculate(c.sender);
    EXPECT_FALSE(o.calculated) << c.what;
    EXPECT_FALSE(o.message.empty()) << c.what;
    EXPECT_EQ(doc.fields().text(c.field), c.text) << c.what;
    for (const char* field : heatingResultFields())
      EXPECT_EQ(doc.fields().text(field), "") << c.what << ": " << field;
  }
}

TEST_F(HeatingPanelTest, ReportOfTheInputsAndTheWorkWhileTheLogIsVisible)
{
  ASSERT_TRUE(calculate().calculated);
  EXPECT_TRUE(log.entries.empty());
  log.visible = true;
  ASSERT_TRUE(calculate().calculated);
  using E = RecordingResultsLog::Entry;
  const std::vector<std::pair<E::Kind, std::string>> want = {
      {E::RtfBlock, "\\ul\\b Heating properties \\ulnone\\b0 \\par\\par"},
      {E::Text, "P            (bar) :     100.0000\n"},
      {E::Text, "Initial T    (\u00b0C)  :       50.000\n"},
      {E::Text, "Initial T    (K)   :      323.150\n"},
      {E::Text, "Final T      (\u00b0C)  :      600.000\n"},
      {E::Text, "Final T      (K)   :      873.150\n"},
      {E::Text, "Heating work (J/g) :      373.702\n\n"},
      {E::Scroll, ""},
  };
  ASSERT_EQ(log.entries.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) {
    EXPECT_EQ(log.entries[k].kind, want[k].first) << k;
    EXPECT_EQ(log.entries[k].text, want[k].second) << k;
  }
}

TEST_F(HeatingPanelTest, CompressedLiquidAt999999barGivesTheReasonAndNoStaleState)
{
  // IAPWS-95 (python3-iapws) at 50 C and 999999 bar: 6.3399 cm3/mol, which the liquid's solve
  // reaches (SolvedState tests); its heat capacity at constant volume, 2246 J/(mol K), is more
  // than any fluid of water has, and the stability judge refuses it. The state at 400 C
  // (6.3071 cm3/mol) is not left beside the refusal.
  ASSERT_TRUE(calculate().calculated);  // the defaults first
  set("mHeatingP", "999999");
  set("mHeatingT0", "50");
  set("mHeatingT1", "400");
  const HeatingOutcome o = calculate();
  EXPECT_FALSE(o.calculated);
  EXPECT_NE(o.message.find("initial state"), std::string::npos) << o.message;
  EXPECT_NE(o.message.find("heat capacity at constant volume"), std::string::npos)
      << o.message;
  for (const char* field : heatingResultFields())
    EXPECT_EQ(doc.fields().text(field), "") << field;
}

// Next to the critical point the state's volume, solved from P, carries P's rounding over
// dP/dV, and Cp divides by dP/dV: the field showed 2561805.24 J/(mol K) for 2561805.26. It
// shows the digits the estimated error leaves, correctly rounded. Reference: IAPWS-95 at
// 647.096 K and 220.6399 bar in 50 digits (mpmath 1.3.0).
TEST_F(HeatingPanelTest, CpNextToTheCriticalPointShowsItsTrueDigits)
{
  constexpr double cp = 2561805.2554805133;  // J/(mol K)
  set("mHeatingP", "220.6399");
  set("mHeatingTK0", "647.096");
  ASSERT_TRUE(calculate(HeatingSender::InitialKelvinField).calculated);
  const struct {
    const char* field;
    double value;
  } cases[] = {{"mHeatingCp0", cp}, {"mHeatingCps0", cp / (1000 * kM)}};
  for (const auto& c : cases) {
    const std::string text = doc.fields().text(c.field);
    EXPECT_NEAR(kaldux::atofC(text), c.value, 0.5 * lastDigitUnit(text) * (1 + 1e-9))
        << c.field << " shows " << text;
    EXPECT_GE(significantDigits(text), 4) << c.field << " shows " << text;
  }
}
