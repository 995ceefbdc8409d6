// What the panels say and show when they refuse, in windows of documents that have shown every
// panel, under the German locale: a refusal names no state the solve did not find and check, a
// state beyond a model's range names the range, a refused value never prints as its bound, a
// dilute vapour is served, a refused input leaves nothing derived from it, and no value reads
// "-0.00". The states against IAPWS-95 (python iapws 1.5).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTableWidget>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "GermanLocale.h"
#include "MessageNumbers.h"
#include "RecordingResultsLog.h"
#include "ReferenceTables.h"
#include "WindowDriver.h"
#include "gui/app/CurveWindowUi.h"
#include "gui/app/DocumentWindow.h"
#include "gui/app/HeatingPanel.h"
#include "kaldux/platform/NumberFormat.h"

using namespace tavol;

namespace {

// The curve window's calls, made and forgotten (no window opens).
struct QuietCurveUi : CurveWindowUi {
  void show(QWidget&) override {}
  void hide(QWidget&) override {}
};

// A document window of that model that has shown every panel, on the panel of that tab.
struct UsedWindow {
  UsedWindow(int model, int tab) : d(model == 0 ? referenceTables() : modelTables(model), model)
  {
    d.log.visible = false;
    d.useEveryPanel();
    d.window.selectTab(tab);
  }
  std::string status() const
  {
    return d.window.statusBar()->currentMessage().toStdString();
  }
  std::string shown(const char* field) const { return d.shown(field).toStdString(); }
  void choose(const char* group, int tag) { d.window.choiceGroup(group)->button(tag)->click(); }
  void pair(int row) { d.window.selectionList("mChoiceView")->setCurrentRow(row); }
  WindowDriver d;
};

}  // namespace

// A pressure and a volume (or density) that the model meets only between its spinodals, where
// its isotherm loops: no liquid or vapour is named with a temperature that gives another
// pressure; the refusal says the volume lies between the saturated liquid's and vapour's. A
// state that exists on the branch asked for is still served.
TEST(PanelRefusalsInAUsedDocument, APressureAndVolumeNameNoStateTheSolveDidNotCheck)
{
  GermanLocale german;
  ASSERT_TRUE(german.active()) << "the German locale de_DE.UTF-8 is not installed";
  struct Case {
    int model;
    int pair;  // 1 pressure-volume, 2 pressure-density
    int side;  // 1 liquid, 0 vapour
    const char* second;
    const char* field;
    const char* P;
    const char* value;
  };
  const Case cases[] = {
      {0, 1, 0, "mMetaV", "mMetaP", "220", "55"},
      {0, 1, 1, "mMetaV", "mMetaP", "220", "55"},
      {0, 1, 0, "mMetaV", "mMetaP", "150", "60"},
      {0, 1, 1, "mMetaV", "mMetaP", "150", "60"},
      {0, 2, 0, "mMetaRho", "mMetaP", "220", "0.3275"},
      {0, 2, 1, "mMetaRho", "mMetaP", "220", "0.3275"},
      {5, 1, 0, "mMetaV", "mMetaP", "220", "55"},
      {4, 1, 0, "mMetaV", "mMetaP", "220", "55"},
  };
  for (const Case& c : cases) {
    UsedWindow w(c.model, 5);
    w.pair(c.pair);
    w.choose("mMetaPhase", c.side);
    w.d.type(c.field, c.P);
    w.d.type(c.second, c.value);
    const std::string said = w.status();
    const std::string what = "model " + std::to_string(c.model) + ", " + c.P + " bar and " +
                             c.value + (c.side ? " as liquid" : " as vapour");
    EXPECT_FALSE(said.empty()) << what;
    EXPECT_EQ(said.find("(at "), std::string::npos) << what << ": " << said;
    EXPECT_EQ(w.shown("mMetaCv"), "") << what;
    if (c.model != 0)
      continue;
    // IAPWS-95 boils at 373.7054 C at 220 bar (48.7199 and 65.7107 cm3/mol), at 342.1554 C at
    // 150 bar (29.8504 and 186.248 cm3/mol)
    const bool at220 = std::string(c.P) == "220";
    EXPECT_NEAR(numberAfter(said, "boils at "), at220 ? 373.7054 : 342.1554, 0.01)
        << what << ": " << said;
    EXPECT_NEAR(numberAfter(said, "liquid and vapour ("), at220 ? 48.7199 : 29.8504, 0.05)
        << what << ": " << said;
  }
  // the liquid of 50 cm3/mol at 220 bar, superheated: IAPWS-95 at 373.711182 C
  UsedWindow w(0, 5);
  w.pair(1);
  w.choose("mMetaPhase", 1);
  w.d.type("mMetaP", "220");
  w.d.type("mMetaV", "50");
  EXPECT_EQ(w.status(), "");
  EXPECT_NEAR(w.d.shown("mMetaT").toDouble(), 373.711182, 1e-5);
}

// An entropy whose liquid lies beyond the pressures a model describes names that range, not
// the spinodals: IAPWS-95 gives 33 J/(mol K) at 200 C at 6952 bar, 30 at 11262 bar.
TEST(PanelRefusalsInAUsedDocument, AnEntropyBeyondTheModelsPressuresNamesItsRange)
{
  struct Case {
    int model;
    const char* S;
    const char* range;
  };
  const Case cases[] = {
      {4, "33", "up to 4000 bar"},
      {5, "30", "up to 1000 bar"},
      {5, "20", "up to 1000 bar"},
  };
  for (const Case& c : cases) {
    UsedWindow w(c.model, 5);
    w.pair(3);
    w.choose("mMetaPhase", 1);
    w.d.type("mMetaT", "200");
    w.d.type("mMetaS", c.S);
    const std::string said = w.status();
    EXPECT_NE(said.find(c.range), std::string::npos) << "model " << c.model << ", " << c.S
                                                     << ": " << said;
    EXPECT_EQ(said.find("spinodals"), std::string::npos) << said;
  }
}

// A pressure refused beside the saturation's or the spinodal's pressure prints as it was
// given, and the bound with the digits that keep it apart and on its side; a temperature
// refused just below a model's critical point prints apart from it.
TEST(PanelRefusalsInAUsedDocument, ARefusedValuePrintsApartFromItsBound)
{
  GermanLocale german;
  ASSERT_TRUE(german.active()) << "the German locale de_DE.UTF-8 is not installed";
  {
    // Keenan's water boils just below 216.59 bar at 372.50 C (216.5816881 bar, fluid-commands
    // psat 645.65), below 645.7387546 K, the hottest pair it serves
    UsedWindow w(5, 1);
    w.d.type("mExsolT", "372.50");
    w.d.type("mExsolP", "216.59");
    const std::string said = w.status();
    ASSERT_NE(said.find("and 216.59 bar"), std::string::npos) << said;
    const std::string bound = numberTextAfter(said, "boils below ");
    EXPECT_NE(bound, "216.59") << said;
    ASSERT_NE(bound.find('.'), std::string::npos) << said;
    EXPECT_LT(kaldux::atofC(bound), 216.59) << said;
  }
  // Keenan's vapour at 300 C past water's vapour spinodal (near 105.85 bar), on the T-P pair
  // of the metastability panel and as the gas of the expansion panel
  for (int tab : {5, 3}) {
    UsedWindow w(5, tab);
    if (tab == 5) {
      w.pair(0);
      w.choose("mMetaPhase", 0);
      w.d.type("mMetaT", "300");
      w.d.type("mMetaP", "105.849");
    } else {
      w.choose("mExpaPhase3", 0);
      w.d.type("mExpaT3", "300");
      w.d.type("mExpaP3", "105.849");
    }
    const std::string said = w.status();
    ASSERT_NE(said.find("and 105.849 bar"), std::string::npos) << said;
    const std::string bound = numberTextAfter(said, "300.00 \u00b0C above ");
    ASSERT_NE(bound.find('.'), std::string::npos) << said;
    EXPECT_LT(kaldux::atofC(bound), 105.849) << said;
  }
  {
    // Saul and Wagner's critical point, 373.917 C as a refusal prints it, 9e-8 K below its
    // 373.9170000896 C (its field shows 373.9170001): the critical state, or two phases. 9e-8 K
    // below, its pair (220.613397 bar, 55.94 and 55.96 cm3/mol) holds a vapour past IAPWS-95's
    // vapour spinodal, as every pair it gives above 646.6357 K: the panel refuses it with that
    // reason, as the consoles do (fluid-commands --model SaulWagner psat 647.067), and shows
    // no pair.
    UsedWindow w(3, 0);
    w.d.type("mTsat", "373.917");
    const std::string said = w.status();
    EXPECT_NE(said.find("its saturated vapour is refused"), std::string::npos) << said;
    EXPECT_NE(said.find("is none of water's; Saul and Wagner serves saturated pairs up to "
                        "646.6357 K"),
              std::string::npos)
        << said;
    EXPECT_EQ(w.d.shown("mPsat").toStdString(), "");
    // as its field shows it, the critical state
    w.d.type("mTsat", "373.9170001");
    EXPECT_EQ(w.status(), "");
    EXPECT_NEAR(w.d.shown("mPsat").toDouble(), 220.61, 0.01);
    EXPECT_NEAR(w.d.shown("mLiqVsat").toDouble(), w.d.shown("mGasVsat").toDouble(), 0.01);
  }
}

// Every refusal of the exsolution panel names the pressure as it was given: beside the
// saturation's pressure 5.123456789 bar was printed so, where the model has no vapour there it
// became 5.123 bar, 20.12 bar, 1000 bar.
TEST(PanelRefusalsInAUsedDocument, TheExsolutionRefusalsNameThePressureAsGiven)
{
  const struct {
    int model;
    const char* T;
    const char* P;
    const char* says;
  } cases[] = {
      // Anderko's water boils at 150 C below its own saturation pressure
      {1, "150", "5.123456789", "Water is liquid at 150.00 \u00b0C and 5.123456789 bar (it boils"},
      // no vapour of water's above IAPWS-95's vapour spinodal
      {1, "100", "5.123456789",
       "The water model finds no free vapour at 100.00 \u00b0C and 5.123456789 bar (water has "
       "no vapour"},
      // Duan's liquid root there is thermally unstable, as its TP console says: no liquid
      // either
      {6, "50", "20.123456789",
       "The water model finds no free vapour at 50.00 \u00b0C and 20.123456789 bar, and the "
       "liquid root of 18.2132 cm3/mol is no phase: thermally unstable"},
      {6, "100", "1000.12345",
       "The water model finds no free vapour at 100.00 \u00b0C and 1000.12345 bar, and the "
       "liquid root of 18.0214 cm3/mol is no phase: thermally unstable"},
      {0, "300", "85.8794",
       "Water is liquid at 300.00 \u00b0C and 85.8794 bar (it boils below 85.879 bar): no "
       "vapour exsolves there."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.model) + " " + c.T + " " + c.P);
    UsedWindow w(c.model, 1);
    w.d.type("mExsolT", c.T);
    w.d.type("mExsolP", c.P);
    EXPECT_EQ(w.status().rfind(c.says, 0), 0u) << w.status();
    EXPECT_EQ(w.shown("mExsolWork"), "");
  }
}

// Free vapour far below the saturation pressure is the ideal gas: its work P V per gram is
// R T / M, 137.6016 J/g at 25 C (IAPWS-95 at 1e-8 bar: 2478929.8 m3/mol); one too dilute for
// the computer's numbers is refused as such.
TEST(PanelRefusalsInAUsedDocument, AVapourAtAVeryLowPressureIsServed)
{
  UsedWindow w(0, 1);
  w.d.type("mExsolT", "25");
  for (const char* P : {"1e-7", "1e-8", "1e-10", "1e-100"}) {
    w.d.type("mExsolP", P);
    EXPECT_EQ(w.status(), "") << P;
    EXPECT_NEAR(w.d.shown("mExsolWork").toDouble(), 137.6016, 1e-3) << P;
  }
  w.d.type("mExsolP", "1e-8");
  EXPECT_NEAR(w.d.shown("mExsolWaterV").toDouble() / 2478929.8190e6, 1, 1e-6);
  // beyond the computer's numbers: said, with no liquid named (IAPWS-95's volume derivatives
  // are lost from about 1e-103 bar, every model's dP/dV below 1e-157 bar)
  for (const char* P : {"1e-120", "1e-300"}) {
    w.d.type("mExsolP", P);
    EXPECT_NE(w.status().find("too dilute"), std::string::npos) << w.status();
    EXPECT_EQ(w.status().find("liquid"), std::string::npos) << w.status();
    EXPECT_EQ(w.shown("mExsolWork"), "");
  }
}

// A refused g, density or external pressure leaves no depth computed with the value before;
// the pressure of state 3 keeps its value and the depth returns with a sound input.
TEST(PanelRefusalsInAUsedDocument, ARefusedColumnInputEmptiesTheDepth)
{
  for (const char* field : {"mExpaGravity", "mExpaRho", "mExpaP5"}) {
    UsedWindow w(0, 3);
    w.d.type("mExpaP3", "265.87");
    w.d.type("mExpaP5", "10");
    ASSERT_EQ(w.status(), "");
    const QString depth = w.d.shown("mExpaDepth");
    ASSERT_FALSE(depth.isEmpty());
    const QString before = w.d.shown(field);
    w.d.type(field, "-1");
    EXPECT_NE(w.status(), "") << field;
    EXPECT_EQ(w.shown("mExpaDepth"), "") << field;
    EXPECT_EQ(w.shown("mExpaP3"), "265.87") << field;
    w.d.type(field, before.toUtf8().constData());
    EXPECT_EQ(w.d.shown("mExpaDepth"), depth) << field;
  }
}

// A curve value typed "-0" is 0: the list shows "0.00 \u00b0C", never "-0.00".
TEST(PanelRefusalsInAUsedDocument, NoCurveValueReadsMinusZero)
{
  QuietCurveUi ui;
  UsedWindow w(0, 5);
  w.d.window.setCurveWindowUi(&ui);
  w.d.window.findChild<QPushButton*>(QStringLiteral("addMetaCurve"))->click();
  w.d.type("mMetaCurveValue", "-0");
  w.d.window.findChild<QPushButton*>(QStringLiteral("validateMetaCurve"))->click();
  QTableWidget* table = w.d.window.curveTable();
  ASSERT_EQ(table->rowCount(), 1);
  ASSERT_NE(table->item(0, 1), nullptr);
  EXPECT_EQ(table->item(0, 1)->text().trimmed(), QStringLiteral("0.00 \u00b0C"));
}

// A number beyond what the program reads is called out of range, not "not a number".
TEST(PanelRefusalsInAUsedDocument, ANumberBeyondTheReadRangeIsCalledOutOfRange)
{
  UsedWindow w(0, 4);
  w.d.type("mCalDzeta", "1e400");
  const std::string said = w.status();
  EXPECT_NE(said.find("\"1e400\" is out of range"), std::string::npos) << said;
  w.d.type("mCalDzeta", "1e-400");
  EXPECT_NE(w.status().find("\"1e-400\" is out of range"), std::string::npos) << w.status();
  w.d.type("mCalDzeta", "nan");
  EXPECT_NE(w.status().find("is not a number"), std::string::npos) << w.status();
}

// Opening a document of any model and showing every panel writes nothing on stderr: where the
// model's curves end is the shape of its tables and diagrams, no message.
TEST(PanelRefusalsInAUsedDocument, OpeningADocumentWritesNothingOnStderr)
{
  for (int model = 0; model < kWaterModelCount; ++model) {
    testing::internal::CaptureStderr();
    {
      WindowDriver d(computeWaterModelTables(model), model);
      d.log.visible = false;
      d.useEveryPanel();
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << waterModelLabel(model);
  }
}

// A refusal leaves no number of an earlier state in a field that the refused calculation
// would have filled: the metastability panel showed the 867.80 bar of the T-S pair beside a
// refused T-V state, the 350 C typed for T-P beside a refused P-V state; the saturation panel
// showed the temperature of the last depth beside a refused g. The other panels empty their
// results likewise; the refused calculation's own inputs stay as typed.
TEST(PanelRefusalsInAUsedDocument, ARefusalLeavesNoEarlierResultInItsOutputs)
{
  GermanLocale german;
  ASSERT_TRUE(german.active()) << "the German locale de_DE.UTF-8 is not installed";
  using Typed = std::vector<std::pair<const char*, const char*>>;
  struct Case {
    const char* what;
    int tab;
    int pair;  // the metastability panel's state pair, -1 for none
    int side;  // its phase cell (1 liquid, 0 vapour), or the saturation's lead; -1: as it is
    Typed solved;                      // a state shown first ({}: the used document's)
    std::pair<const char*, const char*> refused;
    std::vector<const char*> emptied;  // shown with the state, empty beside the refusal
  };
  const Case cases[] = {
      // right after the T-P state of the used document (350 C)
      {"T-V after T-P, a volume not above 0", 5, 4, -1, {}, {"mMetaV", "-1"},
       {"mMetaP", "mMetaRho", "mMetaS", "mMetaSs", "mMetaH"}},
      {"P-V after T-P, a pressure that is no number", 5, 1, -1, {}, {"mMetaP", "abc"},
       {"mMetaT", "mMetaTk", "mMetaRho", "mMetaS", "mMetaSs", "mMetaH"}},
      {"T-V, 300 cm3/mol at 300 C as liquid", 5, 4, 1, {{"mMetaT", "300"}, {"mMetaV", "20"}},
       {"mMetaV", "300"}, {"mMetaP", "mMetaRho", "mMetaS", "mMetaSs", "mMetaH", "mMetaSound"}},
      {"P-V, 19 cm3/mol at 50 bar as vapour", 5, 1, 0, {{"mMetaP", "50"}, {"mMetaV", "1000"}},
       {"mMetaV", "19"}, {"mMetaT", "mMetaTk", "mMetaRho", "mMetaS", "mMetaSs", "mMetaH"}},
      {"saturation by depth, g no number", 0, -1, 2, {{"mDepth", "500"}}, {"mGravity", "abc"},
       {"mTsat", "mTsatK", "mPsat", "mLiqVsat"}},
      {"saturation by temperature above Tc", 0, -1, 1, {{"mTsat", "150"}}, {"mTsat", "400"},
       {"mPsat", "mDepth", "mLiqVsat"}},
      {"eruption, an energy that is no number", 4, -1, -1, {}, {"mCalEnergyGJ", "abc"},
       {"mCalEnergykt", "mCalEnergyMt", "mCalEnergyGt"}},
      {"heating, a pressure beyond 100 GPa", 2, -1, -1, {}, {"mHeatingP", "2e6"},
       {"mHeatingV0", "mHeatingV1", "mHeatingWork"}},
      {"exsolution, liquid water", 1, -1, -1, {{"mExsolT", "300"}, {"mExsolP", "50"}},
       {"mExsolP", "150"}, {"mExsolWaterV", "mExsolWork"}},
      {"expansion, a pressure not above 0", 3, -1, -1, {}, {"mExpaP3", "-5"},
       {"mExpaV3", "mExpaDepth", "mExpaWrev"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UsedWindow w(0, c.tab);
    if (c.pair >= 0)
      w.pair(c.pair);
    if (c.side >= 0)
      w.choose(c.tab == 5 ? "mMetaPhase" : "mFixTsat", c.side);
    for (const auto& [field, text] : c.solved)
      w.d.type(field, text);
    EXPECT_EQ(w.status(), "");
    bool shown = true;
    for (const char* field : c.emptied)
      if (w.shown(field).empty()) {
        ADD_FAILURE() << field << " shows nothing before the refusal";
        shown = false;
      }
    if (!shown)
      continue;
    w.d.type(c.refused.first, c.refused.second);
    EXPECT_NE(w.status(), "");
    for (const char* field : c.emptied)
      EXPECT_EQ(w.shown(field), "") << field;
    // the refused calculation's inputs as typed
    EXPECT_EQ(w.shown(c.refused.first), c.refused.second);
    for (const auto& [field, text] : c.solved) {
      if (std::string(field) != c.refused.first) {
        EXPECT_EQ(w.shown(field), text) << field;
      }
    }
  }
}

// A heating state that cannot be solved fails the calculation: the panel said why but wrote a
// report with "nan" work, and the calculation counted as made. Now the reason is shown, every
// state and the work are empty and no report is written. IAPWS-95 has no fluid at 100 K and
// 100 bar; at 999999 bar and 50 C its liquid solve reaches 6.3399 cm3/mol (python3-iapws) with
// a heat capacity no fluid of water has, which the stability judge refuses. Hill and
// Haar-Gallagher-Kell solve no liquid at -50 and -60 C and 100 bar.
TEST(PanelRefusalsInAUsedDocument, AHeatingStateThatFailsWritesNoReport)
{
  GermanLocale german;
  ASSERT_TRUE(german.active()) << "the German locale de_DE.UTF-8 is not installed";
  struct Case {
    const char* what;
    int model;
    const char* P;
    const char* T0;
    const char* T1;
    const char* failed;  // the state named in the reason
  };
  const Case cases[] = {
      {"IAPWS-95, final state at 100 K", 0, "100", "50", "-173.15", "final state"},
      {"IAPWS-95, initial liquid refused at 999999 bar", 0, "999999", "50", "400",
       "initial state"},
      {"Hill, initial liquid at -50 C", 2, "100", "-50", "200", "initial state"},
      {"Haar-Gallagher-Kell, initial liquid at -60 C", 4, "100", "-60", "200", "initial state"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UsedWindow w(c.model, 2);
    w.d.type("mHeatingP", "100");
    w.d.type("mHeatingT0", "50");
    w.d.type("mHeatingT1", "200");
    ASSERT_NE(w.shown("mHeatingWork"), "");  // a state shown first
    w.d.log.visible = true;
    w.d.type("mHeatingP", c.P);
    w.d.type("mHeatingT0", c.T0);
    const std::size_t before = w.d.log.entries.size();
    w.d.type("mHeatingT1", c.T1);
    const std::string said = w.status();
    EXPECT_NE(said.find(c.failed), std::string::npos) << said;
    EXPECT_NE(said.find("could not be solved"), std::string::npos) << said;
    for (const char* field : heatingResultFields())
      EXPECT_EQ(w.shown(field), "") << field;
    // no report of the failed calculation
    EXPECT_EQ(w.d.log.entries.size(), before);
    for (std::size_t k = before; k < w.d.log.entries.size(); ++k)
      EXPECT_EQ(w.d.log.entries[k].text.find("nan"), std::string::npos)
          << w.d.log.entries[k].text;
    // the inputs as typed
    EXPECT_EQ(w.shown("mHeatingP"), c.P);
    EXPECT_EQ(w.shown("mHeatingT1"), c.T1);
  }
}

// A refusal that names the saturation's and the spinodal's pressures prints them in their
// order: Keenan's vapour at 374.05 C and 220.74 bar said "boils below 220.7 bar ... its vapour
// ends at the spinodal, 220.67 bar", the saturation lying below the spinodal. That state lies
// above water's critical temperature, where Keenan serves no pair; asked at 372.50 C and 217
// bar, below its hottest served pair (645.7387546 K), where it boils at 216.58 bar. Every refusal
// takes the saturation from the model: Anderko's at 150 C read "4.699 bar" on the exsolution
// panel (at 10 bar) and "4.7 bar" on the metastability and expansion panels (at 100 bar), which
// took it from the table.
TEST(PanelRefusalsInAUsedDocument, TheSaturationAndTheSpinodalPrintInTheirOrder)
{
  GermanLocale german;
  ASSERT_TRUE(german.active()) << "the German locale de_DE.UTF-8 is not installed";
  const auto ask = [](UsedWindow& w, int tab, const char* T, const char* P) {
    if (tab == 5) {
      w.pair(0);
      w.choose("mMetaPhase", 0);
      w.d.type("mMetaT", T);
      w.d.type("mMetaP", P);
    } else if (tab == 3) {
      w.choose("mExpaPhase3", 0);
      w.d.type("mExpaT3", T);
      w.d.type("mExpaP3", P);
    } else {
      w.d.type("mExsolT", T);
      w.d.type("mExsolP", P);
    }
    return w.status();
  };
  for (int tab : {5, 3}) {
    SCOPED_TRACE(tab == 5 ? "metastability" : "expansion");
    UsedWindow w(5, tab);
    const std::string said = ask(w, tab, "372.50", "217");
    const std::string psat = numberTextAfter(said, "boils below ");
    const std::string spinodal = numberTextAfter(said, "ends at the spinodal, ");
    ASSERT_FALSE(psat.empty()) << said;
    ASSERT_FALSE(spinodal.empty()) << said;
    EXPECT_LT(kaldux::atofC(psat), kaldux::atofC(spinodal)) << said;
    EXPECT_LT(kaldux::atofC(spinodal), 217) << said;
  }
  std::string first;
  for (int tab : {1, 5, 3}) {
    SCOPED_TRACE(tab == 1 ? "exsolution" : tab == 5 ? "metastability" : "expansion");
    UsedWindow w(1, tab);
    // the exsolution panel's own refusal of a vapour where water is liquid, the shared one
    // of a vapour past its spinodal
    const std::string said = ask(w, tab, "150", tab == 1 ? "10" : "100");
    const std::string psat = numberTextAfter(said, "boils below ");
    ASSERT_FALSE(psat.empty()) << said;
    if (first.empty())
      first = psat;
    EXPECT_EQ(psat, first) << said;
  }
  EXPECT_EQ(first, "4.699");
}

// Below 233.59 K water at these pressures has no phase at all: IAPWS-95's liquid spinodal lies
// above them (python3-iapws: 125.947 bar at 230 K, 1300.25 bar at 200.15 K) and its vapour
// spinodal below. Hill's heating panel showed a work (-0.005 J/g from -43.15 C at 1 bar),
// Anderko H2O and Duan's metastability and exsolution panels a vapour at -73 C and 1 bar, and
// the panels of IAPWS-95, Saul and Wagner and Keenan said no more than "finds no liquid at this
// temperature and pressure" there, where the consoles' TP refuses every model with the reason.
// Every panel now gives that reason and no result. (A case per model: each builds thirteen
// used documents.)
class WaterBelowItsSpinodals : public testing::TestWithParam<int> {};

TEST_P(WaterBelowItsSpinodals, IsRefusedWithTheReasonOnEveryPanel)
{
  const int model = GetParam();
  struct Panel {
    int tab;
    int side;  // the metastability panel's phase cell: 0 vapour, 1 liquid; -1 none
    const char* T;
    const char* P;
    const char* other;  // a field typed first, and its value
    const char* otherValue;
    std::vector<const char*> results;
  };
  struct State {
    const char* celsius;
    const char* bar;
    const char* said;  // the consoles' reason
  };
  const State states[] = {
      {"-43.15", "1", "water has neither liquid nor vapour at -43.15 \u00b0C and 1 bar: its "
                      "liquid ends at 125.9 bar"},
      {"-43.15", "100", "water has neither liquid nor vapour at -43.15 \u00b0C and 100 bar: its "
                        "liquid ends at 125.9 bar"},
      {"-73", "1", "water has neither liquid nor vapour at -73.00 \u00b0C and 1 bar: its liquid "
                   "ends at 1300 bar"},
  };
  const std::vector<const char*> metastable = {"mMetaCv", "mMetaCp", "mMetaSound"};
  // the expansion to 30 bar, within every model's external pressures, from 100 bar only
  const Panel panels[] = {
      {2, -1, "mHeatingT0", "mHeatingP", "mHeatingT1", "600", {"mHeatingWork"}},
      {3, -1, "mExpaT3", "mExpaP3", "mExpaP5", "30", {"mExpaWrev", "mExpaWirr"}},
      {5, 1, "mMetaT", "mMetaP", nullptr, nullptr, metastable},
      {5, 0, "mMetaT", "mMetaP", nullptr, nullptr, metastable},
      {1, -1, "mExsolT", "mExsolP", nullptr, nullptr, {"mExsolWaterV", "mExsolWork"}},
  };
  for (const State& s : states)
    for (const Panel& p : panels) {
      if (p.tab == 3 && std::string(s.bar) != "100")
        continue;
      UsedWindow w(model, p.tab);
      if (p.tab == 5)
        w.pair(0);
      if (p.side >= 0)
        w.choose("mMetaPhase", p.side);
      if (p.other)
        w.d.type(p.other, p.otherValue);
      w.d.type(p.P, s.bar);
      w.d.type(p.T, s.celsius);
      const std::string said = w.status();
      SCOPED_TRACE(testing::Message() << "model " << model << ", tab " << p.tab << ", side "
                                      << p.side << ", " << s.celsius << " C, " << s.bar
                                      << " bar: " << said);
      EXPECT_NE(said.find(s.said), std::string::npos);
      for (const char* field : p.results)
        EXPECT_TRUE(w.shown(field).empty() || !w.d.window.field(field)->isEnabled()) << field;
    }
}

INSTANTIATE_TEST_SUITE_P(PanelRefusalsInAUsedDocument, WaterBelowItsSpinodals,
                         testing::Range(0, kWaterModelCount));
