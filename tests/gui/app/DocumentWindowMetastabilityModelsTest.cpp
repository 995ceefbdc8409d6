// The metastability panel and the panels that share its solves, in their window (offscreen), on
// the water models besides IAPWS-95, in a document that has shown every panel: the searches of
// the pairs say nothing of their trial states, a named phase past its spinodal is refused naming
// the spinodal as the consoles name it, the model's critical point is served by the T-V pair as
// the consoles' TV serves it, and the curve list's vapour branches end at the model's own
// critical point. Water's numbers from python3-iapws 1.5 (IAPWS-95); a model's own numbers
// (its critical point, its states at T and P) from the library calls the consoles make.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "MessageNumbers.h"
#include "ReferenceTables.h"
#include "WindowDriver.h"
#include "gui/app/CurveWindowUi.h"
#include "gui/app/WaterModels.h"
#include "kaldux/fluid/TVJudge.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/water/SpinodalNote.h"
#include "kaldux/water/WaterEOS.h"

using namespace tavol;

namespace {

constexpr int kIapws95 = 0, kAnderko = 1, kSaulWagner = 3, kHgk = 4, kKeenan = 5;

// A document of the model that has shown every panel and computed a state on each, on the
// metastability tab, the log hidden.
struct UsedDocument : WindowDriver {
  explicit UsedDocument(int model) : WindowDriver(modelTables(model), model)
  {
    log.visible = false;
    useEveryPanel();
    window.selectTab(5);
  }
  std::string message() const { return window.statusBar()->currentMessage().toStdString(); }
  double number(const char* field) const { return shown(field).toDouble(); }
  // the pair (row of the list) and the side (1 liquid, 0 vapour), then the values typed
  void ask(int pair, int side, const std::vector<std::pair<const char*, const char*>>& typed)
  {
    window.selectionList("mChoiceView")->setCurrentRow(pair);
    window.choiceGroup("mMetaPhase")->button(side)->click();
    for (const auto& [field, text] : typed)
      type(field, text);
  }
};

std::string modelName(int model)
{
  return waterModelStoredName(model);
}

}  // namespace

// The searches of the pairs given other than by temperature and pressure evaluate the model at
// states nobody asked for (the T-S pair's isotherm down to 5 cm3/mol): Keenan printed "no state
// at ... 3.7e10 bar, outside its published range" on stderr, HGK "4.87e7 bar", beside a state
// the panel showed within the range. Only the state found counts: nothing is printed, the state
// is shown, and it is the state the model gives at its temperature and pressure (the fluid
// console's TP); one beyond the model's range is refused by the panel, naming the range, and
// still nothing is printed. IAPWS-95 (python3-iapws) for the reference states: 200 C and 40
// J/(mol K) at 867.80 bar, 19 cm3/mol at 50 bar at 116.62 C.
TEST(MetastabilityPanelOnOtherModels, ThePairsSearchesSayNothingOfTheirTrialStates)
{
  struct Case {
    const char* what;
    int pair;
    std::vector<std::pair<const char*, const char*>> typed;
    const char* field;  // where the state shows
    double iapws;       // IAPWS-95 there
    double tolerance;   // the models' agreement with it, relative
  };
  const std::vector<Case> cases = {
      {"T-S, 200 C and 40 J/(mol K)", 3, {{"mMetaT", "200"}, {"mMetaS", "40"}}, "mMetaP",
       867.80132, 0.05},
      {"P-V, 50 bar and 19 cm3/mol", 1, {{"mMetaP", "50"}, {"mMetaV", "19"}}, "mMetaT",
       116.622543, 0.02},
      {"P-rho, 1 bar and 0.93 g/cm3", 2, {{"mMetaP", "1"}, {"mMetaRho", "0.93"}}, "mMetaT",
       135.483926, 0.02},
  };
  for (int model : {kKeenan, kHgk, kIapws95}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(modelName(model) + ", " + c.what);
      modelTables(model);  // traced before: the tables' curves say what they say
      // a new document, used as a user uses it (the pairs' states on the way included)
      testing::internal::CaptureStderr();
      UsedDocument d(model);
      d.ask(c.pair, 1, c.typed);
      const std::string printed = testing::internal::GetCapturedStderr();
      EXPECT_EQ(printed, "");
      ASSERT_EQ(d.message(), "");
      EXPECT_NEAR(d.number(c.field), c.iapws, c.tolerance * std::fabs(c.iapws));
      // the fluid console's TV at the state's temperature and volume gives it back
      const std::unique_ptr<kaldux::WaterEOS> w = createWaterModel(model);
      w->calculateFromTV(d.number("mMetaTk"), 1e-6 * d.number("mMetaV"), 0);
      ASSERT_EQ(w->errorflag, 0);
      EXPECT_EQ(w->judgeStateAtTV(w->V), "");
      EXPECT_NEAR(1e-5 * w->P, d.number("mMetaP"), 1e-3);
      EXPECT_NEAR(w->S, d.number("mMetaS"), 1e-4);
    }
  }

  // beyond Keenan's 1000 bar: the panel names the range, stderr stays silent
  testing::internal::CaptureStderr();
  UsedDocument keenan(kKeenan);
  keenan.ask(3, 1, {{"mMetaT", "100"}, {"mMetaS", "10"}});
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_NE(keenan.message().find("outside its published range"), std::string::npos)
      << keenan.message();
  EXPECT_EQ(keenan.shown("mMetaH"), "");
}

// A named phase past its spinodal was refused without naming the spinodal ("Water is liquid at
// 25.00 C and 6 bar (it boils below 0.0317 bar): the water model finds no vapour there."),
// where water-magma's TP with the phase named says "; its vapour ends at the spinodal, 0.36673
// bar". The panels sharing that refusal (metastability, expansion, exsolution) say it in the
// console's words, with the spinodal where the model's phase of water ends: its own (at 25 C
// the models' vapours end between 1.7 and 5.4 bar, HGK's liquid at -1478 bar), or water's
// where that comes first (a state of the model's past water's spinodal is none of water's).
// IAPWS-95 (python3-iapws, dP/drho = 0 on the 298.15 K isotherm): vapour spinodal 0.36672616
// bar, liquid spinodal -1639.622 bar.
TEST(MetastabilityPanelOnOtherModels, ANamedPhasePastItsSpinodalNamesTheSpinodal)
{
  struct Case {
    int side;  // 1 liquid, 0 vapour
    const char* pressure;
    const char* note;  // as the consoles word it, before the number
    double iapws;      // water's spinodal (bar)
    double digits;     // the number's last digit
  };
  const Case cases[] = {
      {0, "6", "; its vapour ends at the spinodal, ", 0.36672616, 1e-5},
      {1, "-2000", "; its liquid ends at the spinodal, ", -1639.622, 0.1},
  };
  for (int model : {kIapws95, kHgk, kKeenan, kSaulWagner}) {
    const std::unique_ptr<kaldux::WaterEOS> w = createWaterModel(model);
    for (const Case& c : cases) {
      SCOPED_TRACE(modelName(model) + (c.side == 1 ? ", liquid" : ", vapour"));
      // the end of the model's own branch, as the console finds it; water's comes first
      const double own = kaldux::spinodalPressureBar(*w, 298.15, c.side == 1 ? kaldux::kLiquid
                                                                              : kaldux::kVapour);
      const double end = c.side == 1 ? std::fmax(own, c.iapws) : std::fmin(own, c.iapws);
      UsedDocument d(model);
      d.ask(0, c.side, {{"mMetaT", "25"}, {"mMetaP", c.pressure}});
      EXPECT_EQ(d.shown("mMetaH"), "");
      EXPECT_NEAR(numberAfter(d.message(), c.note), end, c.digits) << d.message();
      EXPECT_NE(d.message().find(std::string(c.note) + kaldux::formatC("%.5g bar.", end)),
                std::string::npos)
          << d.message();
    }
    // the expansion panel's gas and the exsolution panel's free vapour
    UsedDocument d(model);
    d.window.selectTab(3);
    d.window.choiceGroup("mExpaPhase3")->button(0)->click();
    d.type("mExpaT3", "25");
    d.type("mExpaP3", "6");
    EXPECT_NEAR(numberAfter(d.message(), "; its vapour ends at the spinodal, "), 0.36672616,
                1e-5)
        << d.message();
    d.window.selectTab(1);
    d.type("mExsolT", "25");
    d.type("mExsolP", "6");
    EXPECT_NEAR(numberAfter(d.message(), "; its vapour ends at the spinodal, "), 0.36672616,
                1e-5)
        << d.message();
  }

  // short of the spinodal the phase exists: metastable vapour at 25 C and 0.3 bar (IAPWS-95,
  // python3-iapws: 0.2333444 kg/m3, 77204.63 cm3/mol)
  UsedDocument d(kIapws95);
  d.ask(0, 0, {{"mMetaT", "25"}, {"mMetaP", "0.3"}});
  EXPECT_EQ(d.message(), "");
  EXPECT_NEAR(d.number("mMetaV"), 77204.63, 0.01);
}

// The T-V pair refused the critical point (dP/dV = 0, Cp infinite), which both consoles' TV
// serve (water-magma TV 373.946 55.948: 220.64 bar). The panel serves each model's own
// critical point, as the consoles' judge (FluidPhase::judgeStateAtTV) takes it, at the
// pressure the model gives there (IAPWS-95, python3-iapws: 220.64 bar at 322 kg/m3; HGK and
// Keenan their own, 220.528 and 220.787 bar, from the fluid console's crit); a state just
// below the critical temperature at the critical volume (dP/dV > 0) is refused, by both.
// Keenan's point typed 4e-8 K above its Tc and a rounding below its Vc (56.86261645
// cm3/mol) is a state denser than its own critical density above 647.096 K where water is
// gas-like (IAPWS-95, python3-iapws: 255.5 kg/m3 at 220.787 bar, Keenan 316.8): refused, by
// both; a digit above its Vc it is served.
TEST(MetastabilityPanelOnOtherModels, TheTVPairServesTheModelsCriticalPoint)
{
  struct Case {
    int model;
    const char* celsius;
    const char* volume;  // cm3/mol
    double P;            // bar
    bool served;
    const char* said;  // in the message of a refused one
  };
  const Case cases[] = {
      {kIapws95, "373.946", "55.948", 220.64, true, ""},
      {kHgk, "373.9728413", "60.71494032", 220.528340, true, ""},
      {kKeenan, "374.0949889", "56.8626165", 220.787067, true, ""},
      {kKeenan, "374.0949889", "56.86261645", 0, false,
       "it is gas-like, 255.5 kg/m3 (IAPWS-95), but the state Keenan gives there is liquid-like"},
      {kIapws95, "373.9", "55.948", 0, false, ""},
      {kHgk, "373.9", "60.71494032", 0, false, ""},
      {kKeenan, "374.0", "56.86261645", 0, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(modelName(c.model) + " at " + c.celsius + " C and " + c.volume + " cm3/mol");
    // the consoles' verdict
    const std::unique_ptr<kaldux::WaterEOS> w = createWaterModel(c.model);
    const double T = kaldux::atofC(c.celsius) + 273.15, V = 1e-6 * kaldux::atofC(c.volume);
    w->refusal.clear();
    w->calculateFromTV(T, V, 0);
    const bool judged = w->judgeStateAtTV(V).empty();
    EXPECT_EQ(judged, c.served) << w->refusal;

    for (int side : {1, 0}) {
      UsedDocument d(c.model);
      d.ask(4, side, {{"mMetaT", c.celsius}, {"mMetaV", c.volume}});
      if (c.served) {
        EXPECT_EQ(d.message(), "");
        EXPECT_NEAR(d.number("mMetaP"), c.P, 0.01);
        EXPECT_NEAR(d.number("mMetaRho"), 0.018015268 / V * 1e-3, 1e-6);
        // Cv is positive, infinite (an empty field) where the equation's diverges: IAPWS-95's,
        // as the console's TV prints it at 647.096 K and 55.948 cm3/mol
        if (c.model == kIapws95)
          EXPECT_EQ(d.shown("mMetaCv"), "");
        else
          EXPECT_GT(d.number("mMetaCv"), 0);
        // Cp is infinite there (an empty field), never the model's rounding below 0
        EXPECT_TRUE(d.shown("mMetaCp").isEmpty() || d.number("mMetaCp") > 0)
            << d.shown("mMetaCp").toStdString();
        EXPECT_TRUE(d.window.plotView("mGraphView1")->isSelectingPointVisible());
        // diagram 2 on Cp: the marker of an infinite heat capacity hangs nothing
        d.window.selectionList("mMetaVarYView")->setCurrentRow(10);
        d.window.selectionList("mMetaVarYView")->setCurrentRow(1);
      } else {
        EXPECT_NE(d.message(), "");
        EXPECT_NE(d.message().find(c.said), std::string::npos) << d.message();
        EXPECT_EQ(d.shown("mMetaH"), "");
      }
    }
  }
}

// The curve list gave an isotherm a vapour branch up to 647.096 K, IAPWS-95's critical
// temperature, whatever the model: none for HGK at 647.11 K, below its critical point (647.123
// K), one for Saul and Wagner at 647.08 K, above its own (647.067 K). The branch follows the
// model's critical point (the saturation panel's), and diagram 2 draws it below that point; a
// biphasic isotherm is refused above it. A new document's saturation steppers end at it too.
// A model whose own critical point lies above water's (HGK, Keenan, Anderko H2O) serves no pair
// above water's 647.096 K: its saturation, and its vapour branches, end at the hottest pair it
// serves (HGK 646.0986155 K, 217.852 bar; Keenan 645.7387546 K; Anderko H2O 643.1988162 K,
// 209.054 bar), so HGK at 647.11 K, Keenan at 647.2 K and the isobars of HGK at 220.5 bar and
// Anderko H2O at 223.2 bar, where water is one fluid or the model serves no pair, have none.
TEST(MetastabilityPanelOnOtherModels, TheCurveListsVapourBranchesEndAtTheModelsCriticalPoint)
{
  struct RecordingCurveWindowUi : CurveWindowUi {
    void show(QWidget&) override {}
    void hide(QWidget&) override {}
  };
  struct Case {
    int model;
    double Tc;  // K, the model's own critical point, or the hottest pair it serves
    int type;   // of the curve window: 1 an isotherm in K, 2 an isobar in bar
    const char* value;
    bool vapour;
  };
  // the isobars kept a vapour branch up to 221 bar whatever the model's critical pressure
  // (HGK 220.528 bar, IAPWS-95 220.64 bar; Anderko's, 223.245 bar, is above it)
  const Case cases[] = {
      {kHgk, 646.0986155, 1, "646.09", true},
      {kHgk, 646.0986155, 1, "647.11", false},
      {kSaulWagner, 647.0670001, 1, "647.08", false},
      {kKeenan, 645.7387546, 1, "645.7", true},
      {kKeenan, 645.7387546, 1, "647.2", false},
      {kIapws95, 647.096, 1, "647.09", true},
      {kIapws95, 647.096, 1, "647.1", false},
      {kHgk, 646.0986155, 2, "217.8", true},
      {kHgk, 646.0986155, 2, "220.5", false},
      {kIapws95, 647.096, 2, "220.6", true},
      {kIapws95, 647.096, 2, "220.7", false},
      {kAnderko, 643.1988162, 2, "209", true},
      {kAnderko, 643.1988162, 2, "223.2", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(modelName(c.model) + " at " + c.value + (c.type == 1 ? " K" : " bar"));
    // a new document's saturation steppers, before any calculation
    DocumentCore fresh(c.model, modelTables(c.model));
    EXPECT_NEAR(fresh.fields().stepper("mSpinTsatK")->maximum, c.Tc, 1e-6);
    EXPECT_NEAR(fresh.fields().stepper("mSpinTsat")->maximum, c.Tc - 273.15, 1e-6);
    RecordingCurveWindowUi ui;  // outlives the window that holds it
    UsedDocument d(c.model);
    d.window.setCurveWindowUi(&ui);
    CPlotView* view2 = d.window.plotView("mGraphView2");
    const std::size_t before = view2->graphObjects().size();
    d.window.findChild<QPushButton*>(QStringLiteral("addMetaCurve"))->click();
    d.window.choiceGroup("mMetaCurveType")->button(c.type)->click();
    d.type("mMetaCurveValue", c.value);
    d.window.findChild<QPushButton*>(QStringLiteral("validateMetaCurve"))->click();
    const std::vector<MetastableCurve>& curves = d.window.core().metastability().curves;
    ASSERT_EQ(curves.size(), 1u);
    ASSERT_EQ(curves[0].vapour.has_value(), c.vapour);
    if (c.vapour) {
      // its states are the model's vapour: larger than its critical volume (the rows' first
      // item, in cm3/mol)
      ASSERT_FALSE(curves[0].vapour->empty());
      EXPECT_GT(curves[0].vapour->front(), 1e6 * d.window.core().fluid()->Vc);
    }
    EXPECT_EQ(view2->graphObjects().size(), before + (c.vapour ? 2 : 1));
  }

  // a biphasic isotherm above Saul and Wagner's critical point, below IAPWS-95's
  RecordingCurveWindowUi ui;
  UsedDocument saul(kSaulWagner);
  saul.window.setCurveWindowUi(&ui);
  saul.window.findChild<QPushButton*>(QStringLiteral("addMetaCurve"))->click();
  saul.window.choiceGroup("mMetaCurveType")->button(1)->click();
  saul.type("mMetaCurveValue", "647.08");
  saul.window.checkBox("mMetaCalcBiphasic")->click();
  saul.window.findChild<QPushButton*>(QStringLiteral("validateMetaCurve"))->click();
  EXPECT_TRUE(saul.window.core().metastability().curves.empty());
}

// The saturation panel refused an external pressure above 220.64 bar, IAPWS-95's critical
// pressure, whatever the model: HGK took 220.6 bar, above its own critical pressure (220.528
// bar, the fluid console's crit), and Anderko H2O refused 222 bar, below its own (223.245
// bar). The decompression's end follows the model's saturation, as its steppers do: for HGK
// and Anderko H2O, whose own critical points lie above water's (647.096 K), up to the hottest
// pair each serves (646.0986155 K, 217.852 bar; 643.1988162 K, 209.054 bar), so 222 bar on
// Anderko H2O, where it serves no pair, is refused now.
TEST(MetastabilityPanelOnOtherModels, TheSaturationPanelsExternalPressureEndsAtTheModelsCritical)
{
  struct Case {
    int model;
    const char* pex;
    const char* said;  // the bound the refusal names; null where taken
  };
  const char* const hgkTop = "and below its saturation pressure at 646.0986155 K, 217.852 bar";
  const char* const anderkoTop = "and below its saturation pressure at 643.1988162 K, 209.054 bar";
  for (const Case& c : {Case{kHgk, "220.6", hgkTop}, Case{kHgk, "217.9", hgkTop},
                        Case{kHgk, "217.8", nullptr}, Case{kIapws95, "220.6", nullptr},
                        Case{kIapws95, "220.65", "and below the critical pressure, 220.64 bar"},
                        Case{kAnderko, "209", nullptr}, Case{kAnderko, "222", anderkoTop}}) {
    SCOPED_TRACE(modelName(c.model) + " at " + c.pex + " bar");
    UsedDocument d(c.model);
    d.window.selectTab(0);
    d.type("mTsat", "150");
    d.type("mPex", c.pex);
    if (c.said) {
      EXPECT_NE(d.message().find(c.said), std::string::npos) << d.message();
    } else {
      EXPECT_EQ(d.message().find("must lie"), std::string::npos) << d.message();
    }
  }
}

// The curve list drew an isobar at 0 or -10 bar while the library printed "Isobar ... :
// calculation failure" (its vapour branch, which no pressure not above 0 has), and an isotherm
// near the critical point (HGK 647.1228 K, Keenan 647.245 K) printed the model's refusal of its
// first trial volume, 15 cm3/mol at 16970 or 123209 bar, outside the published range. The
// isobar below 0 bar is the liquid's under tension, each row at the asked pressure, without a
// vapour branch, from the coolest temperature where the liquid holds the pressure (-1000 bar
// drew nothing: its start at 250 K lies beyond the spinodal); at 0 bar (no fugacity
// coefficient) and beyond the liquid's spinodal at every temperature (-3000 bar) it is refused
// with the reason; nothing is printed, the list says the outcome once.
TEST(MetastabilityPanelOnOtherModels, TheCurveListSaysOnlyItsOutcome)
{
  struct RecordingCurveWindowUi : CurveWindowUi {
    void show(QWidget&) override {}
    void hide(QWidget&) override {}
  };
  struct Case {
    int model;
    int type;  // 1 isotherm in K, 2 isobar in bar
    const char* value;
    const char* refusal;  // a part of the refusal, or null where the curve is added
  };
  const Case cases[] = {
      {kIapws95, 2, "-10", nullptr},
      {kHgk, 2, "-10", nullptr},
      {kKeenan, 2, "-10", nullptr},
      {kIapws95, 2, "0", "An isobar of 0 bar has no state"},
      {kHgk, 2, "0", "An isobar of 0 bar has no state"},
      {kIapws95, 2, "-1000", nullptr},
      {kIapws95, 2, "-3000", "beyond the liquid's spinodal at every temperature"},
      {kHgk, 2, "-3000", "beyond the liquid's spinodal at every temperature"},
      {kHgk, 1, "647.1228", nullptr},
      {kKeenan, 1, "647.245", nullptr},
      {kHgk, 1, "500", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(modelName(c.model) + (c.type == 1 ? " isotherm " : " isobar ") + c.value);
    modelTables(c.model);
    RecordingCurveWindowUi ui;
    UsedDocument d(c.model);
    d.window.setCurveWindowUi(&ui);
    testing::internal::CaptureStderr();
    d.window.findChild<QPushButton*>(QStringLiteral("addMetaCurve"))->click();
    d.window.choiceGroup("mMetaCurveType")->button(c.type)->click();
    d.type("mMetaCurveValue", c.value);
    d.window.findChild<QPushButton*>(QStringLiteral("validateMetaCurve"))->click();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    const std::vector<MetastableCurve>& curves = d.window.core().metastability().curves;
    if (c.refusal) {
      EXPECT_TRUE(curves.empty());
      EXPECT_NE(d.message().find(c.refusal), std::string::npos) << d.message();
      continue;
    }
    ASSERT_EQ(curves.size(), 1u) << d.message();
    EXPECT_EQ(d.message(), "");
    ASSERT_FALSE(curves[0].liquid.empty());
    if (c.type == 2) {
      const std::vector<double>& rows = curves[0].liquid;
      EXPECT_FALSE(curves[0].vapour);
      for (std::size_t r = 0; r + 13 <= rows.size(); r += 13)
        EXPECT_NEAR(rows[r + 2], kaldux::atofC(c.value), 1e-5) << "row " << r / 13;
      // the liquid at -1000 bar from where IAPWS-95's spinodal reaches it (python3-iapws, the
      // least pressure of the isotherm's liquid: 264.2852 K) up to where it leaves it again
      // (451.0982 K); it begins above 250 K, where the isobars start
      if (std::string(c.value) == "-1000") {
        EXPECT_GT(rows[1], 264.2852);
        EXPECT_LT(rows[1], 264.2852 + 0.2);
        EXPECT_LT(rows[rows.size() - 13 + 1], 451.0982);
        EXPECT_GT(rows[rows.size() - 13 + 1], 451.0982 - 1);
      }
    }
  }
}

// The saturation panel refused HGK's saturation from 373.9715 to 373.9728 C, below its own
// critical point (647.1228413 K, 373.9728413 C): beyond the reference fits (647.096 K) it started
// only from its table's rows, a kelvin apart, whose volumes lie too far apart there. Just below
// each model's own critical temperature (by temperature, and by the pressure the library's psat
// gives there) the panel serves the saturated states: two distinct phases at the library's
// saturation pressure of the model (its psat, the fluid console's), within the models' distance
// from water there (IAPWS-95, python3-iapws: 220.64 bar at its critical point, psat 220.5572 bar
// at 647.065 K; the models lie within 0.2 bar of it). HGK's and Keenan's own critical points
// lie above water's, 647.096 K: the band below them lies above it, where water has no
// saturation, and is refused by the library and the panel alike, saying so.
TEST(MetastabilityPanelOnOtherModels, TheSaturationPanelServesTheBandBelowTheModelsCriticalPoint)
{
  for (int model : {kHgk, kKeenan, kSaulWagner, kIapws95}) {
    const std::unique_ptr<kaldux::WaterEOS> w = createWaterModel(model);
    const double Tc = w->criticalTemperature;
    UsedDocument d(model);
    d.window.selectTab(0);
    for (const double below : {1.3e-3, 1e-3, 5e-4, 2e-4, 1e-4}) {
      // a temperature in degrees C with four decimals, below Tc
      const double celsius = std::floor((Tc - below - 273.15) * 1e4) / 1e4;
      const double T = celsius + 273.15;
      w->errorflag = 0;
      w->calculateTheSaturationPressure(T);
      const std::string typedT = kaldux::formatC("%.4f", celsius);
      if (T > kaldux::WaterEOS::kTc) {
        SCOPED_TRACE(modelName(model) + " at " + typedT + " C");
        const char* const above = "water has no saturation above its critical temperature, "
                                  "647.096 K";
        EXPECT_EQ(w->errorflag, 1);
        EXPECT_NE(w->refusal.find(above), std::string::npos) << w->refusal;
        d.window.choiceGroup("mFixTsat")->button(1)->click();
        d.type("mTsat", typedT.c_str());
        EXPECT_NE(d.message().find(above), std::string::npos) << d.message();
        EXPECT_EQ(d.shown("mPsat").toStdString(), "");
        continue;
      }
      if (model == kSaulWagner) {
        // its Tc (647.067 K) lies below water's, and its pairs above 646.6357 K hold a vapour
        // past IAPWS-95's vapour spinodal: refused by the library and the panel alike
        SCOPED_TRACE(modelName(model) + " at " + typedT + " C");
        EXPECT_EQ(w->errorflag, 1);
        EXPECT_NE(w->refusal.find("its saturated vapour is refused"), std::string::npos)
            << w->refusal;
        d.window.choiceGroup("mFixTsat")->button(1)->click();
        d.type("mTsat", typedT.c_str());
        EXPECT_NE(d.message().find("is none of water's; Saul and Wagner serves saturated pairs "
                                   "up to 646.6357 K"),
                  std::string::npos)
            << d.message();
        EXPECT_EQ(d.shown("mPsat").toStdString(), "");
        continue;
      }
      ASSERT_EQ(w->errorflag, 0);
      const double psat = 1e-5 * w->P;
      EXPECT_NEAR(psat, 220.64, 0.2);
      {
        SCOPED_TRACE(modelName(model) + " at " + typedT + " C");
        d.window.choiceGroup("mFixTsat")->button(1)->click();
        d.type("mTsat", typedT.c_str());
        EXPECT_EQ(d.message(), "");
        EXPECT_NEAR(d.number("mPsat"), psat, 1e-6 * psat);
        EXPECT_LT(d.number("mLiqVsat"), d.number("mGasVsat"));
      }
      // by the pressure, to four decimals below that saturation pressure
      const std::string typedP = kaldux::formatC("%.4f", std::floor(psat * 1e4) / 1e4);
      SCOPED_TRACE(modelName(model) + " at " + typedP + " bar");
      d.window.choiceGroup("mFixTsat")->button(0)->click();
      d.type("mPsat", typedP.c_str());
      EXPECT_EQ(d.message(), "");
      EXPECT_LT(d.number("mLiqVsat"), d.number("mGasVsat"));
      const double Tshown = d.number("mTsatK");
      EXPECT_LE(Tshown, Tc);
      w->errorflag = 0;
      w->calculateTheSaturationPressure(Tshown);
      ASSERT_EQ(w->errorflag, 0);
      EXPECT_NEAR(1e-5 * w->P, kaldux::atofC(typedP.c_str()), 1e-4);
    }
  }
}

namespace {

// A model's critical point as the fluid console's crit prints it (T in degrees C to ten
// decimals, V to six; read from the model) and the limits there of the Joule-Thomson
// coefficient, 1/(dP/dT)_V, and of the speed of sound, V (dP/dT)_V sqrt(T / (M Cv)) (0 where Cv
// has no bound, as on IAPWS-95), with (dP/dT)_V and Cv taken on the model's critical isochore
// 1 and 2 mK above Tc.
struct CriticalPoint {
  std::string celsius, volume;
  double P;      // bar
  double jt;     // K/bar
  double Cv;     // J/(mol K); infinite on IAPWS-95
  double sound;  // m/s
};

CriticalPoint criticalPointOf(int model)
{
  const std::unique_ptr<kaldux::WaterEOS> w = createWaterModel(model);
  const double Tc = w->criticalTemperature, Vc = w->Vc;
  w->calculateFromTV(Tc + 1e-3, Vc, 0);
  const double P1 = w->P, U1 = w->U;
  w->calculateFromTV(Tc + 2e-3, Vc, 0);
  EXPECT_EQ(w->errorflag, 0);
  const double dPdT = (w->P - P1) / 1e-3;
  const double Cv = model == kIapws95 ? INFINITY : (w->U - U1) / 1e-3;
  return {kaldux::formatC("%.10f", Tc - 273.15), kaldux::formatC("%.6f", 1e6 * Vc),
          1e-5 * w->criticalPressure, 1e5 / dPdT, Cv, Vc * dPdT * std::sqrt(Tc / (w->M * Cv))};
}

// The number after the label in the last report of the log that has it.
double reported(const std::string& log, const std::string& label)
{
  const std::size_t at = log.rfind(label);
  return at == std::string::npos ? std::nan("")
                                 : kaldux::atofC(std::string_view(log).substr(at + label.size()));
}

// The T-V pair asked on each side at each model's critical point as printed, the log shown:
// check(d, c) on each.
template <class Check>
void askAtEachCriticalPoint(Check check)
{
  for (int model : {kIapws95, kAnderko, kSaulWagner, kHgk, kKeenan, 6}) {
    const CriticalPoint c = criticalPointOf(model);
    for (int side : {1, 0}) {
      SCOPED_TRACE(modelName(model) + (side == 1 ? ", liquid" : ", vapour"));
      UsedDocument d(model);
      d.log.visible = true;
      d.ask(4, side, {{"mMetaT", c.celsius.c_str()}, {"mMetaV", c.volume.c_str()}});
      check(d, c);
    }
  }
}

}  // namespace

// Each model's critical point as crit prints it is served by the T-V pair on both sides, the
// liquid and the vapour being one state there: Saul and Wagner's vapour and HGK's liquid were
// refused ("is liquid", "is vapour"), the printed temperature lying 0.1 and 0.3 microkelvin
// below the model's own. The state is the one the console's TV prints there: the model's
// critical pressure, the Joule-Thomson coefficient and, where Cv is finite, Cv and the speed
// of sound at their limits. IAPWS-95's point is the published one (647.096 K, 22.064 MPa,
// 322 kg/m3), its Joule-Thomson coefficient there 0.374103 K/bar (python3-iapws 1e-12 above Tc
// on 322 kg/m3).
TEST(MetastabilityPanelOnOtherModels, TheTVPairServesBothSidesAtTheCriticalPointAsPrinted)
{
  {
    const std::unique_ptr<kaldux::WaterEOS> w = createWaterModel(kIapws95);
    EXPECT_NEAR(w->criticalTemperature, 647.096, 1e-9);
    EXPECT_NEAR(w->criticalPressure, 22.064e6, 1e-3);
    EXPECT_NEAR(w->M / w->Vc, 322, 1e-9);
    EXPECT_NEAR(criticalPointOf(kIapws95).jt, 0.374103, 0.0005);
  }
  askAtEachCriticalPoint([](const UsedDocument& d, const CriticalPoint& c) {
    EXPECT_EQ(d.message(), "");
    EXPECT_NEAR(d.number("mMetaP"), c.P, 1e-5);
    if (std::isfinite(c.Cv)) {
      EXPECT_NEAR(d.number("mMetaCv"), c.Cv, 1e-3 * c.Cv);
      EXPECT_NEAR(d.number("mMetaSound"), c.sound, 1e-3 * c.sound);
    }
    // printed to three digits
    EXPECT_NEAR(reported(d.log.plainText(), "J-T      (K/bar)   :"), c.jt, 0.0005 + 1e-4 * c.jt);
  });
}

// At the critical point Cp has no bound, and where Cv has none (IAPWS-95) neither has Cv and
// the speed of sound is 0, the expansivity and compressibility unbounded, as the console's TV
// prints them there. The panel showed Anderko H2O's and Keenan's Cp as rounding residues of
// 1/(dP/dV), about 6e14 J/(mol K), and IAPWS-95's Cv as a number and its sound speed as
// 0.14 m/s (the console's TV: cv infinite, 0.00 m/s).
TEST(MetastabilityPanelOnOtherModels, TheCriticalPointShowsCpWithoutBoundAsTheConsoleDoes)
{
  askAtEachCriticalPoint([](const UsedDocument& d, const CriticalPoint& c) {
    EXPECT_EQ(d.shown("mMetaCp"), "") << "no number: Cp has no bound";
    const std::string log = d.log.plainText();
    EXPECT_TRUE(std::isinf(reported(log, "Cp       (J/mol/K) :")));
    EXPECT_TRUE(std::isinf(reported(log, "alpha    (K-1)     :"))) << "expansivity";
    EXPECT_TRUE(std::isinf(reported(log, "beta     (bar-1)   :"))) << "compressibility";
    EXPECT_GT(reported(log, "beta     (bar-1)   :"), 0) << "compressibility";
    if (!std::isfinite(c.Cv)) {
      EXPECT_EQ(d.shown("mMetaCv"), "") << "no number: Cv has no bound";
      EXPECT_EQ(d.number("mMetaSound"), 0);
    }
  });
}

// About the critical point on the critical isochore: 1e-7 and 5e-6 K below the model's Tc
// (1e-10 and 8e-9 of it) the state lies between the spinodals and is refused, 1e-9 K above it
// (beyond the critical-point window of 1e-12 Tc) it is served at the critical pressure on both
// sides, as fluid-commands TV has it (Anderko: "no phase (dP/dV >= 0: a volume between the
// spinodals)" at 648.6193306498 K, 223.24 bar at 648.6193307508 K). The temperature field
// keeps every digit typed: written back to ten, 375.4693307498 read again as 375.4693307,
// 5e-8 K below Anderko's Tc; typed in kelvin, likewise its Celsius value. The critical point
// is the model's, at the digits crit prints.
TEST(MetastabilityPanelOnOtherModels, TheTVPairAboutTheCriticalPointKeepsTheDigitsTyped)
{
  // HGK's Vc to six decimals lies a rounding below it (60.714940 cm3/mol): 1e-9 K above its
  // Tc that is denser than its own critical density where water is gas-like (IAPWS-95,
  // python3-iapws: 257.5 kg/m3 at 220.528 bar, HGK 296.7), refused; rounded up it is served
  const struct {
    int model;
    double offset;  // K from the model's Tc
    bool served;
    bool roundedUp;  // Vc typed to six decimals rounded up
  } cases[] = {
      {kAnderko, -1e-7, false, false}, {kAnderko, -5e-6, false, false},
      {kAnderko, 1e-9, true, false},   {kHgk, -1e-7, false, false},
      {kHgk, -5e-6, false, false},     {kHgk, 1e-9, false, false},
      {kHgk, 1e-9, true, true},
  };
  for (const auto& c : cases) {
    const std::unique_ptr<kaldux::WaterEOS> w = createWaterModel(c.model);
    const std::string celsius =
        kaldux::formatC("%.10f", w->criticalTemperature - 273.15 + c.offset);
    const std::string volume = kaldux::formatC(
        "%.6f", c.roundedUp ? std::ceil(1e12 * w->Vc) / 1e6 : 1e6 * w->Vc);
    const bool liquidByTheModel = !c.served && c.offset > 0;
    for (int side : {1, 0}) {
      SCOPED_TRACE(modelName(c.model) + " at " + celsius +
                   (side == 1 ? " C, liquid" : " C, vapour"));
      UsedDocument d(c.model);
      d.ask(4, side, {{"mMetaT", celsius.c_str()}, {"mMetaV", volume.c_str()}});
      EXPECT_EQ(d.shown("mMetaT").toStdString(), celsius);
      if (liquidByTheModel) {
        EXPECT_NE(d.message().find("it is gas-like, 257.5 kg/m3 (IAPWS-95), but the state "
                                   "Haar-Gallagher-Kell gives there is liquid-like"),
                  std::string::npos)
            << d.message();
        EXPECT_EQ(d.shown("mMetaP"), "");
      } else if (!c.served) {
        // above water's critical temperature the tables have no spinodal: the model judges
        // the state, as the console's TV does
        EXPECT_TRUE(d.message().find("between its liquid and vapour spinodals") !=
                        std::string::npos ||
                    d.message().find("is no phase (dP/dV >= 0: a volume between the spinodals)") !=
                        std::string::npos)
            << d.message();
        EXPECT_EQ(d.shown("mMetaP"), "");
      } else {
        EXPECT_EQ(d.message(), "");
        EXPECT_NEAR(d.number("mMetaP"), 1e-5 * w->criticalPressure, 1e-5);
        EXPECT_GT(d.number("mMetaCv"), 0);
      }
    }
  }
  // typed in kelvin, the Celsius field that the volume's calculation reads keeps the digits
  const std::unique_ptr<kaldux::WaterEOS> w = createWaterModel(kAnderko);
  UsedDocument d(kAnderko);
  d.ask(4, 1, {{"mMetaTk", kaldux::formatC("%.10f", w->criticalTemperature).c_str()},
               {"mMetaV", kaldux::formatC("%.6f", 1e6 * w->Vc).c_str()}});
  EXPECT_EQ(d.message(), "");
  EXPECT_EQ(d.shown("mMetaT").toStdString(),
            kaldux::formatC("%.10f", w->criticalTemperature - 273.15));
  EXPECT_NEAR(d.number("mMetaP"), 1e-5 * w->criticalPressure, 1e-5);
}

// HGK's P-V pair at 220 bar and 55 cm3/mol, the vapour asked, said "finds neither liquid nor
// vapour": HGK has a liquid there, at 373.77 C, denser than its saturated liquid at 220 bar
// (55.119 cm3/mol at 373.7701 C, its own saturation, which is refused for that liquid), but
// water has none (IAPWS-95's liquid ends at its spinodal above 220 bar there); the refusal
// names it, as the liquid's does. On a
// small grid about each model's critical point (its pressure -0.5, -0.05, as typed to four
// decimals, +0.05 bar; 0.98, 1 and 1.02 times its critical volume) the P-V and P-rho pairs
// serve a state at the pressure asked or say why, never "neither": a hair below the critical
// pressure at the critical volume the saturated phases are too close to tell apart.
TEST(MetastabilityPanelOnOtherModels, ThePVPairSaysWhatExistsAboutTheCriticalPoint)
{
  {
    const std::unique_ptr<kaldux::WaterEOS> hgk = createWaterModel(kHgk);
    hgk->solveSaturationFromP(220);
    EXPECT_EQ(hgk->errorflag, 1);
    EXPECT_NE(hgk->refusal.find("its saturated liquid is refused"), std::string::npos)
        << hgk->refusal;
    EXPECT_NEAR(hgk->pairRefusedT - 273.15, 373.7701, 1e-4);
    UsedDocument d(kHgk);
    d.ask(1, 0, {{"mMetaP", "220"}, {"mMetaV", "55"}});
    EXPECT_NE(d.message().find("The water model finds no vapour of 55 cm3/mol at 220 bar; it "
                               "gives a liquid of that molar volume at 373.77 \u00b0C, which "
                               "water does not have (water has no liquid at 373.77 \u00b0C below"),
              std::string::npos)
        << d.message();
    EXPECT_EQ(d.shown("mMetaH"), "");
    d.ask(1, 1, {{"mMetaP", "220"}, {"mMetaV", "55"}});
    EXPECT_NE(d.message().find("The water model finds no liquid of 55 cm3/mol at 220 bar that "
                               "water has (water has no liquid at 373.77 \u00b0C below"),
              std::string::npos)
        << d.message();
  }
  for (int model : {kIapws95, kAnderko, kSaulWagner, kHgk, kKeenan, 6}) {
    const std::unique_ptr<kaldux::WaterEOS> w = createWaterModel(model);
    const double Pc = 1e-5 * w->criticalPressure, Vc = 1e6 * w->Vc;
    UsedDocument d(model);
    for (const double P : {Pc - 0.5, Pc - 0.05, std::floor(Pc * 1e4) / 1e4, Pc + 0.05}) {
      for (const double f : {0.98, 1.0, 1.02}) {
        for (int pair : {1, 2}) {
          for (int side : {1, 0}) {
            const std::string p = kaldux::formatC("%.4f", P);
            const std::string v = kaldux::formatC("%.4f", f * Vc);
            SCOPED_TRACE(modelName(model) + " at " + p + " bar and " + v + " cm3/mol, " +
                         (pair == 1 ? "P-V" : "P-rho") + (side == 1 ? ", liquid" : ", vapour"));
            if (pair == 1)
              d.ask(1, side, {{"mMetaP", p.c_str()}, {"mMetaV", v.c_str()}});
            else
              d.ask(2, side,
                    {{"mMetaP", p.c_str()},
                     {"mMetaRho", kaldux::formatC("%.6f", 18.015268 / kaldux::atofC(v)).c_str()}});
            const std::string message = d.message();
            EXPECT_EQ(message.find("finds neither"), std::string::npos) << message;
            if (!message.empty()) {
              EXPECT_EQ(d.shown("mMetaH"), "");
              continue;
            }
            // the state served: the model's at its temperature and volume, at the pressure
            const double Tk = d.number("mMetaTk"), V = 1e-6 * d.number("mMetaV");
            w->errorflag = 0;
            w->refusal.clear();
            w->calculateFromTV(Tk, V, 0);
            EXPECT_EQ(w->judgeStateAtTV(V), "");
            EXPECT_NEAR(1e-5 * w->P, kaldux::atofC(p), 1e-4);
          }
        }
      }
    }
  }
}

// HGK's liquid of 55.947 cm3/mol at water's critical temperature, 373.946 C, lies at 220.4669
// bar, below water's critical pressure, 220.64 bar, where IAPWS-95's liquid spinodal meets its
// critical point: none of water's. T-V and T-P served it at exactly 373.946 C while P-V refused
// it and every pair refused it at 373.917 C; now every pair refuses it at both. IAPWS-95's own
// liquid at its critical temperature is still served (50 cm3/mol: python3-iapws 220.6573905 bar).
TEST(MetastabilityPanelOnOtherModels, AModelsLiquidBelowWatersAtItsCriticalTemperatureIsNone)
{
  UsedDocument d(kHgk);
  const std::unique_ptr<kaldux::WaterEOS> hgk = createWaterModel(kHgk);
  for (const char* T : {"373.946", "373.917"}) {
    const double Tk = kaldux::atofC(T) + 273.15;
    hgk->errorflag = 0;
    hgk->calculateFromTV(Tk, 55.947e-6, 0);
    ASSERT_EQ(hgk->errorflag, 0);
    ASSERT_LT(1e-5 * hgk->P, 220.64);
    const std::string P = kaldux::formatC("%.10g", 1e-5 * hgk->P);
    const std::string S = kaldux::formatC("%.10g", hgk->S);
    const std::string rho = kaldux::formatC("%.10g", 18.015268 / 55.947);
    const std::string below = kaldux::formatC("water has no liquid at %.2f \u00b0C below",
                                              kaldux::atofC(T));
    const struct {
      const char* pair;
      int row;
      std::vector<std::pair<const char*, const char*>> typed;
    } cases[] = {
        {"T-P", 0, {{"mMetaT", T}, {"mMetaP", P.c_str()}}},
        {"P-V", 1, {{"mMetaP", P.c_str()}, {"mMetaV", "55.947"}}},
        {"P-rho", 2, {{"mMetaP", P.c_str()}, {"mMetaRho", rho.c_str()}}},
        {"T-S", 3, {{"mMetaT", T}, {"mMetaS", S.c_str()}}},
        {"T-V", 4, {{"mMetaT", T}, {"mMetaV", "55.947"}}},
        {"T-rho", 5, {{"mMetaT", T}, {"mMetaRho", rho.c_str()}}},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.pair) + " at " + T + " C");
      d.ask(c.row, 1, c.typed);
      EXPECT_NE(d.message().find(below), std::string::npos) << d.message();
      EXPECT_EQ(d.shown("mMetaH"), "");
    }
  }
  UsedDocument water(kIapws95);
  water.ask(4, 1, {{"mMetaT", "373.946"}, {"mMetaV", "50"}});
  EXPECT_EQ(water.message(), "");
  EXPECT_NEAR(water.number("mMetaP"), 220.6573905, 1e-6);
}

// Anderko H2O's liquid at 50 C and 100 bar is thermally unstable (its root of 20.1795 cm3/mol
// has Cv -820.19 J/(mol K)): fluid-commands --model AnderkoPitzer TP 323.15 100 says so, and the
// panels that solve a state on a side said only that the model finds no liquid there. Each of
// them now gives the console's reason: the heating panel's initial state, the metastability
// panel's T-P pair and the expansion panel's state 3.
TEST(MetastabilityPanelOnOtherModels, AThermallyUnstableLiquidSaysWhyOnEveryPanel)
{
  const char* const reason = "the liquid root of 20.1795 cm3/mol is no phase: thermally "
                             "unstable: its heat capacity at constant volume, -820.19 J/(mol K)";
  UsedDocument d(kAnderko);
  d.window.selectTab(2);
  d.type("mHeatingP", "100");
  d.type("mHeatingT0", "50");
  EXPECT_NE(d.message().find("The initial state could not be solved at this pressure. The "
                             "water model finds no liquid at this temperature and pressure ("
                             + std::string(reason)),
            std::string::npos)
      << d.message();
  EXPECT_EQ(d.shown("mHeatingWork"), "");

  d.window.selectTab(5);
  d.ask(0, 1, {{"mMetaT", "50"}, {"mMetaP", "100"}});
  EXPECT_NE(d.message().find(reason), std::string::npos) << d.message();
  EXPECT_EQ(d.shown("mMetaH"), "");

  d.window.selectTab(3);
  d.window.choiceGroup("mExpaPhase3")->button(1)->click();
  d.type("mExpaP3", "100");
  d.type("mExpaT3", "50");
  EXPECT_NE(d.message().find(reason), std::string::npos) << d.message();
}

// Where a model's liquid root at T and P is thermally unstable (Duan's at 50 C and 100 bar, of
// 18.147 cm3/mol with Cv -163.49 J/(mol K); Anderko H2O's of 20.1795 cm3/mol with Cv -820.19
// J/(mol K), as fluid-commands' TP refuses them), the panels that ask for the vapour there said
// "the water model finds no vapour ..., only liquid", naming a liquid that the same panel's
// liquid side and the console refuse. The vapour side now says the liquid root is no phase, in
// the model's own words, and where the vapour ends: at IAPWS-95's vapour spinodal, 0.91728 bar
// at 50 C (python3-iapws 1.5: the largest pressure of the vapour branch).
TEST(MetastabilityPanelOnOtherModels, AVapourRefusalClaimsNoLiquidTheModelRefuses)
{
  constexpr int kDuan = 6;
  const struct {
    int model;
    const char* liquidRoot;  // the console's words for the refused liquid root
  } cases[] = {
      {kDuan, "the liquid root of 18.147 cm3/mol is no phase: thermally unstable: its heat "
              "capacity at constant volume, -163.49 J/(mol K)"},
      {kAnderko, "the liquid root of 20.1795 cm3/mol is no phase: thermally unstable: its heat "
                 "capacity at constant volume, -820.19 J/(mol K)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(modelName(c.model));
    UsedDocument d(c.model);
    // the metastability panel's T-P pair on the vapour side, the exsolution panel's free
    // vapour and the expansion panel's state 3 as gas
    d.ask(0, 0, {{"mMetaT", "50"}, {"mMetaP", "100"}});
    const std::string meta = d.message();
    d.window.selectTab(1);
    d.type("mExsolP", "100");
    d.type("mExsolT", "50");
    const std::string exsolution = d.message();
    d.window.selectTab(3);
    d.window.choiceGroup("mExpaPhase3")->button(0)->click();
    d.type("mExpaP3", "100");
    d.type("mExpaT3", "50");
    const std::string expansion = d.message();
    for (const std::string& message : {meta, exsolution, expansion}) {
      EXPECT_EQ(message.find("only liquid"), std::string::npos) << message;
      EXPECT_EQ(message.find("Water is liquid"), std::string::npos) << message;
      EXPECT_NE(message.find(c.liquidRoot), std::string::npos) << message;
      EXPECT_NE(message.find("its vapour ends at the spinodal, 0.91728 bar"), std::string::npos)
          << message;
    }
    EXPECT_EQ(d.shown("mExpaH3"), "");
    // the liquid side refuses that root in the same words
    d.window.selectTab(5);
    d.ask(0, 1, {{"mMetaT", "50"}, {"mMetaP", "100"}});
    EXPECT_NE(d.message().find(std::strchr(c.liquidRoot, ':') + 2), std::string::npos)
        << d.message();
    EXPECT_EQ(d.shown("mMetaH"), "");
  }
}
