// What a water model cannot give, refused through the document window as the user drives it
// (offscreen), in a document that has shown every panel: the quantity, the model and its range
// are named, and no panel shows an end state of 0 K or a work of zero as a result. Anderko H2O
// and Duan have saturated water only from 399.28 and 501.21 K (their liquid below has a Cv
// under 3R, less than any water molecule carries); Hill's saturation is water's only below 530 K. Numbers shown are checked against
// IAPWS-95 (python iapws) within each model's agreement with water.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GermanLocale.h"
#include "PrintedDigits.h"
#include "ReferenceTables.h"
#include "WindowDriver.h"
#include "gui/app/ModelSaturation.h"
#include "gui/app/SaturationLookup.h"
#include "gui/app/WaterModels.h"
#include "gui/plot/CGraphCurve.h"
#include "kaldux/fluid/CriticalLimit.h"
#include "kaldux/fluid/SaturatedDigits.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/water/WaterEOS.h"

using namespace tavol;

namespace {

struct ModelDocument : WindowDriver {
  explicit ModelDocument(int model) : ModelDocument(model, modelTables(model)) {}
  // a document of the model holding those tables (none: the document of a program whose
  // tables are missing)
  ModelDocument(int model, SharedTablesPtr tables) : WindowDriver(std::move(tables), model)
  {
    for (int tab = 0; tab < 6; ++tab)
      window.selectTab(tab);
  }
  std::string message() const { return window.statusBar()->currentMessage().toStdString(); }
  bool says(const std::string& text) const
  {
    return message().find(text) != std::string::npos;
  }
  double number(const char* field) const { return shown(field).toDouble(); }
  // a value shown as a result: neither emptied nor greyed (an input the refused calculation
  // would have rewritten keeps what it showed, greyed)
  bool showsResult(const char* field) const
  {
    return !shown(field).isEmpty() && window.field(field)->isEnabled();
  }
};

struct Case {
  int model;
  const char* label;
  const char* lowest;  // where its saturated water begins, degrees C as the refusal shows it
  double tolerance;    // its agreement with IAPWS-95 in the works, relative
};

}  // namespace

// Steam expanded from 1000 C and 200 bar to 1 bar showed -0.000 J/g and -273.15 C: the model
// has no saturated states at 1 bar, which is said with the lowest external pressure it takes;
// state 3 is shown (IAPWS-95: 522.80 cm3/mol). To 30 bar, above both models' lowest saturation
// pressures (2.35712 and 27.4795 bar), the works are those of IAPWS-95 (python iapws: 729.260 J/g,
// 594.147 C at the end) within the model's agreement.
TEST(DocumentWindowWaterModels, ExpansionToAnExternalPressureTheModelHasNoSaturationAt)
{
  for (const Case& c : {Case{1, "Anderko H2O (IAPWS-95 ideal gas)", "126.13", 0.01},
                        Case{6, "Duan (IAPWS-95 ideal gas)", "228.06", 0.01}}) {
    SCOPED_TRACE(c.label);
    ModelDocument d(c.model);
    d.window.selectTab(3);
    d.type("mExpaT3", "1000");
    // the range's one refusal, the value as typed, and only the works refused
    EXPECT_TRUE(d.says("External pressure (bar) must lie at or above ")) << d.message();
    EXPECT_TRUE(d.says("(1 given). The expansion works are not computed.")) << d.message();
    EXPECT_TRUE(d.says(c.label)) << d.message();
    EXPECT_TRUE(d.says(std::string("from ") + c.lowest)) << d.message();
    for (const char* field : {"mExpaWrev", "mExpaT5rev", "mExpaWirr", "mExpaT5irr"})
      EXPECT_FALSE(d.showsResult(field)) << field << ": " << d.shown(field).toStdString();
    EXPECT_NEAR(d.number("mExpaV3"), 522.805, c.tolerance * 522.805);

    d.type("mExpaP5", "30");
    EXPECT_EQ(d.message(), "");
    EXPECT_NEAR(d.number("mExpaWrev"), 729.260, c.tolerance * 729.260);
    EXPECT_NEAR(d.number("mExpaT5rev"), 594.147, 4);
  }
}

// Anderko H2O and Duan have no saturated water and steam at the default external pressure of
// 1 bar (theirs begin at 126.13 and 228.06 C): the saturation panel showed nothing at any
// temperature. It shows the saturated states and refuses only the decompression, naming the
// lowest external pressure the model takes: the saturation pressure of the model's lowest
// saturated state rounded up to six digits, at which the works are shown. Saturation pressures
// against IAPWS-95 (python iapws: 33.469 bar at 240 C, 39.762 at 250 C) within each model's
// agreement (Anderko H2O 39.50 at 250 C). A temperature below a model's saturated water is
// refused, naming it.
TEST(DocumentWindowWaterModels, SaturationRefusesOnlyTheWorksBelowTheModelsLowestExternalPressure)
{
  struct Case {
    int model;
    const char* label;
    double tolerance;  // its agreement with IAPWS-95 in the saturation pressure, relative
  };
  for (const Case& c : {Case{1, "Anderko H2O (IAPWS-95 ideal gas)", 0.01},
                        Case{6, "Duan (IAPWS-95 ideal gas)", 0.07}}) {
    SCOPED_TRACE(c.label);
    ModelDocument d(c.model);
    const std::optional<TableSaturationRange> range =
        tableSaturationRange(*modelTables(c.model));
    ASSERT_TRUE(range);
    const std::string lowest = kaldux::formatC("from %.2f \u00b0C", range->Tmin - 273.15);
    // the model's lowest saturated state, where its table begins (to the walk's 0.01 K)
    const std::unique_ptr<kaldux::WaterEOS> w = createWaterModel(c.model);
    w->calculateTheSaturationPressure(w->lowestSaturationTemperature);
    ASSERT_EQ(w->errorflag, 0);
    const double Plowest = 1e-5 * w->P;
    EXPECT_GE(range->Tmin, w->lowestSaturationTemperature);
    EXPECT_LT(range->Tmin, w->lowestSaturationTemperature + 0.01);
    d.window.selectTab(0);
    d.type("mTsat", "250");
    EXPECT_TRUE(d.says("(1 given). The expansion works are not computed.")) << d.message();
    const std::string atLeast = "must lie at or above ";
    const std::size_t at = d.message().find(atLeast);
    ASSERT_NE(at, std::string::npos) << d.message();
    const std::string named = d.message().substr(at + atLeast.size());
    const std::string lowestPex = named.substr(0, named.find(' '));
    EXPECT_EQ(named.substr(lowestPex.size(), 5), " bar,") << d.message();
    // the saturation pressure of the lowest saturated state, rounded up
    EXPECT_GE(kaldux::atofC(lowestPex), Plowest) << d.message();
    EXPECT_LE(kaldux::atofC(lowestPex), Plowest * (1 + 1e-5)) << d.message();
    EXPECT_TRUE(d.says(c.label)) << d.message();
    EXPECT_NEAR(d.number("mPsat"), 39.762, c.tolerance * 39.762);
    EXPECT_TRUE(d.showsResult("mPsat"));
    for (const char* field : {"mLiqRhosat", "mGasRhosat", "mCpliq", "mCvgas", "mLiqSound"})
      EXPECT_GT(d.number(field), 0) << field;
    for (const char* field : {"mWrevliq", "mWirrliq", "mWrevgas", "mWirrgas", "mFrev0", "mWrev0"})
      EXPECT_FALSE(d.showsResult(field)) << field << ": " << d.shown(field).toStdString();

    d.type("mTsat", "240");
    EXPECT_NEAR(d.number("mPsat"), 33.469, c.tolerance * 33.469);
    d.type("mPex", lowestPex.c_str());
    EXPECT_EQ(d.message(), "");
    EXPECT_GT(d.number("mWrevgas"), 0);
    EXPECT_GT(d.number("mWrevliq"), 0);
    d.type("mPex", "30");
    EXPECT_EQ(d.message(), "");
    EXPECT_NEAR(d.number("mPsat"), 33.469, c.tolerance * 33.469);
    EXPECT_GT(d.number("mWrevgas"), 0);

    d.type("mTsat", "25");
    EXPECT_TRUE(d.says("No saturation state at 25.00 \u00b0C")) << d.message();
    EXPECT_TRUE(d.says(lowest)) << d.message();
    EXPECT_FALSE(d.showsResult("mPsat"));
  }

  // Hill from 330 C: beyond the temperature below which alone its saturation is water's
  ModelDocument hill(2);
  hill.window.selectTab(0);
  hill.type("mTsat", "330");
  EXPECT_TRUE(hill.says("Hill (below 530 K) gives the saturation of water only below about "
                        "530 K"))
      << hill.message();
  EXPECT_FALSE(hill.showsResult("mPsat"));
  hill.type("mTsat", "200");
  EXPECT_EQ(hill.message(), "");
  EXPECT_NEAR(hill.number("mPsat"), 15.549, 0.005 * 15.549);
}

// Hill's states between 530 and 740 K are not water's (at 300 C and 100 bar its liquid is 2 %
// too dense and its Cv 37.0 against 54.9 J/(mol K)); every panel refuses them as the
// saturation panel does, naming the model and its range, given or reached (the demixing point
// of an isentrope, an end state). Outside the band its states are IAPWS-95's (python iapws)
// within the model's agreement: 0.3 % in density, 2 % in Cv.
TEST(DocumentWindowWaterModels, HillRefusesItsStatesBetween530And740KInEveryPanel)
{
  struct Case {
    const char* what;
    int tab;
    std::vector<std::pair<const char*, const char*>> typed;
    const char* refusedAt;  // degrees C as the refusal shows it, or null when shown
    std::vector<std::pair<const char*, double>> results;  // IAPWS-95 where shown
    int side = -1;  // the phase cell asked (metastability, expansion): 0 gas, 1 liquid
    const char* reached = nullptr;  // an end state's refusal, as the point solve gives it
  };
  const std::vector<Case> cases = {
      {"heating to 300 C", 2, {{"mHeatingP", "100"}, {"mHeatingT0", "25"}, {"mHeatingT1", "300"}},
       "300.00", {{"mHeatingWork", 0}}},
      {"heating from 300 C", 2, {{"mHeatingT0", "300"}, {"mHeatingT1", "25"}}, "300.00",
       {{"mHeatingWork", 0}}},
      {"heating to 200 C", 2, {{"mHeatingT0", "25"}, {"mHeatingT1", "200"}}, nullptr,
       {{"mHeatingWork", 1.4965575}}},
      {"expansion from 400 C", 3, {{"mExpaP5", "1"}, {"mExpaP3", "500"}, {"mExpaT3", "400"}},
       "400.00", {{"mExpaWrev", 0}, {"mExpaV3", 0}}},
      // the isentrope meets the saturated steam near 330 C
      {"expansion demixing in the band", 3, {{"mExpaP5", "10"}, {"mExpaT3", "700"}}, "",
       {{"mExpaWrev", 0}, {"mExpaT4", 0}}},
      // the end state, steam at 10 bar and 682.687 K (IAPWS-95: 408.9 C), refused by the point
      // solve with its band
      {"expansion ending in the band", 3, {{"mExpaP3", "200"}, {"mExpaT3", "1000"}}, "",
       {{"mExpaWrev", 0}, {"mExpaT5rev", 0}}, -1,
       "no single phase of water at 10 bar has the entropy 135.0010 J/(mol K) (the search found "
       "no state of water there); the state at T = 682.687 K and V = 5605.03 cm3/mol is "
       "refused: Hill gives the states of water only below about 530 K and above about 740 K: "
       "none at 682.687 K."},
      {"expansion of liquid from 200 C", 3,
       {{"mExpaP5", "1"}, {"mExpaP3", "100"}, {"mExpaT3", "200"}}, nullptr,
       {{"mExpaWrev", 77.057767}, {"mExpaT5rev", 99.605929}}, 1},
      {"metastable state at 350 C", 5, {{"mMetaP", "300"}, {"mMetaT", "350"}}, "350.00",
       {{"mMetaRho", 0}, {"mMetaCv", 0}}, 1},
      {"metastable state at 200 C", 5, {{"mMetaT", "200"}}, nullptr,
       {{"mMetaRho", 0.88461663}, {"mMetaCv", 59.463851}}, 1},
      {"metastable state at 900 C", 5, {{"mMetaP", "1000"}, {"mMetaT", "900"}}, nullptr,
       {{"mMetaRho", 0.19831705}, {"mMetaCv", 39.835396}}, 0},
      {"exsolution at 400 C", 1, {{"mExsolP", "500"}, {"mExsolT", "400"}}, "400.00",
       {{"mExsolWaterV", 0}, {"mExsolWork", 0}}},
      {"exsolution at 1000 C", 1, {{"mExsolP", "1000"}, {"mExsolT", "1000"}}, nullptr,
       {{"mExsolWaterV", 102.50674}}},
  };
  ModelDocument d(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    d.window.selectTab(c.tab);
    if (c.side >= 0)
      d.window.choiceGroup(c.tab == 5 ? "mMetaPhase" : "mExpaPhase3")->button(c.side)->click();
    for (const auto& [field, text] : c.typed)
      d.type(field, text);
    if (c.reached) {
      EXPECT_TRUE(d.says(c.reached)) << d.message();
      EXPECT_TRUE(d.says("Hill (below 530 K)")) << d.message();
    } else if (c.refusedAt) {
      EXPECT_TRUE(d.says("Hill (below 530 K) gives the states of water only below about 530 K "
                         "(256.85 \u00b0C) and above about 740 K (466.85 \u00b0C): none at " +
                         std::string(c.refusedAt)))
          << d.message();
    }
    if (c.refusedAt) {
      for (const auto& [field, value] : c.results)
        EXPECT_FALSE(d.showsResult(field)) << field << ": " << d.shown(field).toStdString();
      continue;
    }
    EXPECT_EQ(d.message(), "");
    for (const auto& [field, value] : c.results) {
      const double tolerance = std::string(field).find("Cv") != std::string::npos ? 0.02 : 0.003;
      EXPECT_NEAR(d.number(field), value, tolerance * value) << field;
    }
  }
}

// Haar-Gallagher-Kell serves states up to 1273.15 K and 4000 bar, Keenan up to 1573.15 K and
// 1000 bar, Hill up to 1273.15 K and 10 kbar. Beyond, every panel said why from the
// saturation range of the model's table ("gives saturated water and steam from ...") or only
// that no state was found, while the model's reason went to stderr once: each panel now names
// the range, and shows nothing of what was asked. Haar-Gallagher-Kell's note on its pressure
// bound goes only with a pressure beyond it (it blamed 1100 C on the pressure).
TEST(DocumentWindowWaterModels, EveryPanelNamesTheModelsPublishedRange)
{
  struct Case {
    int model;
    const char* T;       // degrees C
    const char* P;       // bar
    const char* at;      // the state as the refusal names it
    const char* range;   // as the refusal names it
    bool noted = false;  // Haar-Gallagher-Kell's note on its pressure bound
  };
  const Case cases[] = {
      {4, "1100", "300", "1100.00 \u00b0C and 300 bar", "(up to 1273.15 K, up to 4000 bar)"},
      {4, "800", "5000", "800.00 \u00b0C and 5000 bar", "(up to 1273.15 K, up to 4000 bar)",
       true},
      {5, "1400", "300", "1400.00 \u00b0C and 300 bar", "(up to 1573.15 K, up to 1000 bar)"},
      {5, "800", "1500", "800.00 \u00b0C and 1500 bar", "(up to 1573.15 K, up to 1000 bar)"},
      {2, "1100", "300", "1100.00 \u00b0C and 300 bar", "(up to 1273.15 K, up to 10000 bar)"},
  };
  struct Panel {
    const char* what;
    int tab;
    const char *pressure, *temperature;
    std::vector<const char*> results;
    int side = -1;  // the metastability panel's phase cell: 0 vapour, 1 liquid
  };
  const Panel panels[] = {
      {"exsolution", 1, "mExsolP", "mExsolT", {"mExsolWaterV", "mExsolWork"}},
      {"metastability, vapour", 5, "mMetaP", "mMetaT", {"mMetaV", "mMetaCv"}, 0},
      {"metastability, liquid", 5, "mMetaP", "mMetaT", {"mMetaV", "mMetaCv"}, 1},
      {"expansion", 3, "mExpaP3", "mExpaT3", {"mExpaWrev", "mExpaV3"}},
      {"heating", 2, "mHeatingP", "mHeatingT1", {"mHeatingWork"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(waterModelLabel(c.model)) + " at " + c.at);
    ModelDocument d(c.model);
    d.useEveryPanel();
    for (const Panel& panel : panels) {
      SCOPED_TRACE(panel.what);
      d.window.selectTab(panel.tab);
      if (panel.tab == 5)
        d.window.selectionList("mChoiceView")->setCurrentRow(0);
      if (panel.side >= 0)
        d.window.choiceGroup("mMetaPhase")->button(panel.side)->click();
      d.type(panel.pressure, c.P);
      d.type(panel.temperature, c.T);
      // heating refuses its initial state (25 C) first where the pressure is beyond
      const std::string at = panel.tab == 2 && std::string(c.T) == "800" ? "" : c.at;
      EXPECT_TRUE(d.says(std::string(waterModelLabel(c.model)) + " has no state at " + at))
          << d.message();
      // Haar-Gallagher-Kell's bounds are this program's, the others' their authors'
      const char* kind = c.model == 4 ? "range of validity" : "published range";
      EXPECT_TRUE(d.says(std::string(", outside its ") + kind + " " + c.range)) << d.message();
      EXPECT_FALSE(d.says("gives saturated water and steam")) << d.message();
      EXPECT_EQ(d.says("beyond 4000 bar its liquid's heat capacity departs"), c.noted)
          << d.message();
      for (const char* field : panel.results)
        EXPECT_FALSE(d.showsResult(field)) << field << ": " << d.shown(field).toStdString();
    }
  }
}

// A state exactly on a model's pressure bound lies in its range and is computed: before, the
// panels refused Haar-Gallagher-Kell's liquid at 25 C and 4000 bar ("finds no liquid ... gives
// saturated water and steam from -34.08 C"), Keenan's fluid at 1300 C and 1000 bar on every
// panel ("finds no supercritical fluid") and Hill's exsolution at 800 C and 10000 bar. Where a
// panel still refuses, it says the true reason (water is liquid there: no free vapour).
TEST(DocumentWindowWaterModels, PanelsServeStatesOnTheModelsPressureBound)
{
  struct Panel {
    const char* what;
    int tab;
    const char *pressure, *temperature;
    std::vector<const char*> results;
    const char* refusal = nullptr;  // the true reason, where the panel has no result
  };
  const Panel exsolution{"exsolution", 1, "mExsolP", "mExsolT", {"mExsolWaterV", "mExsolWork"}};
  const Panel noVapour{"exsolution",
                       1,
                       "mExsolP",
                       "mExsolT",
                       {"mExsolWaterV", "mExsolWork"},
                       "Water is liquid at 25.00 \u00b0C and 4000 bar"};
  const Panel expansion{"expansion", 3, "mExpaP3", "mExpaT3", {"mExpaWrev", "mExpaV3"}};
  const Panel heating{"heating", 2, "mHeatingP", "mHeatingT1", {"mHeatingWork"}};
  struct Case {
    int model;
    const char *T, *P;  // degrees C, bar
    std::vector<Panel> panels;
  };
  const Case cases[] = {
      {4, "25", "4000", {noVapour, heating}},
      {5, "1300", "1000", {exsolution, expansion, heating}},
      {2, "800", "10000", {exsolution}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(waterModelLabel(c.model)) + " at " + c.T + " C and " + c.P + " bar");
    ModelDocument d(c.model);
    d.useEveryPanel();
    for (const Panel& panel : c.panels) {
      SCOPED_TRACE(panel.what);
      d.window.selectTab(panel.tab);
      d.type(panel.pressure, c.P);
      d.type(panel.temperature, c.T);
      EXPECT_FALSE(d.says("outside its published range")) << d.message();
      EXPECT_FALSE(d.says("outside its range of validity")) << d.message();
      EXPECT_FALSE(d.says("has no state at")) << d.message();
      if (panel.refusal) {
        EXPECT_TRUE(d.says(panel.refusal)) << d.message();
        continue;
      }
      EXPECT_FALSE(d.says("finds no supercritical fluid")) << d.message();
      EXPECT_FALSE(d.says("finds no liquid")) << d.message();
      for (const char* field : panel.results)
        EXPECT_TRUE(d.showsResult(field)) << field << ": " << d.message();
    }
  }
}

// Every panel of every water model, driven in one document that has shown them all, at states
// of liquid, steam and supercritical fluid, some beyond what a model gives: either the result is
// sound (heat capacities and speeds of sound positive, works and end temperatures numbers, no
// end state at 0 K or below) or the panel refuses, names the model and shows none of the
// results asked for.
TEST(DocumentWindowWaterModels, EveryPanelOfEveryModelGivesASoundResultOrSaysWhichModelCannot)
{
  struct Step {
    int tab;
    std::vector<std::pair<const char*, const char*>> typed;
    std::vector<const char*> results;  // shown together or refused together
    int side = -1;                     // the metastability panel's phase cell: 0 vapour, 1 liquid
  };
  const std::vector<const char*> saturation = {
      "mPsat", "mLiqSound", "mGasSound", "mCvliq", "mCpliq", "mCvgas", "mCpgas",
      "mWrevliq", "mWirrliq", "mWrevgas", "mWirrgas"};
  const std::vector<const char*> saturatedStates = {"mPsat",  "mLiqSound", "mGasSound",
                                                    "mCvliq", "mCpliq",    "mCvgas",
                                                    "mCpgas"};
  const std::vector<const char*> expansion = {"mExpaWrev", "mExpaWirr", "mExpaExergy",
                                              "mExpaT5rev", "mExpaT5irr"};
  const std::vector<const char*> metastable = {"mMetaV", "mMetaCv", "mMetaCp", "mMetaSound"};
  const std::vector<Step> steps = {
      {0, {{"mPex", "1"}, {"mTsat", "200"}}, saturation},
      {0, {{"mPex", "10"}, {"mTsat", "360"}}, saturation},
      {0, {{"mPex", "0.01"}, {"mTsat", "25"}}, saturation},
      // the lowest saturated water of Duan and Anderko H2O, decompressed to nothing
      {0, {{"mPex", "10"}, {"mTsat", "170"}}, saturatedStates},
      {2, {{"mHeatingP", "100"}, {"mHeatingT0", "25"}, {"mHeatingT1", "300"}}, {"mHeatingWork"}},
      {2, {{"mHeatingP", "1"}, {"mHeatingT0", "150"}, {"mHeatingT1", "600"}}, {"mHeatingWork"}},
      {3, {{"mExpaP5", "1"}, {"mExpaP3", "200"}, {"mExpaT3", "1000"}}, expansion},
      {3, {{"mExpaP5", "10"}, {"mExpaP3", "500"}, {"mExpaT3", "700"}}, expansion},
      {5, {{"mMetaP", "300"}, {"mMetaT", "200"}}, metastable, 1},
      {5, {{"mMetaP", "300"}, {"mMetaT", "500"}}, metastable, 0},
      {5, {{"mMetaP", "1000"}, {"mMetaT", "900"}}, metastable, 0},
      {1, {{"mExsolP", "1000"}, {"mExsolT", "1000"}}, {"mExsolWaterV", "mExsolWork"}},
  };
  // a quantity that only a positive number describes
  const auto positive = [](const std::string& name) {
    for (const char* q : {"Cv", "Cp", "Sound", "Psat", "V"})
      if (name.find(q) != std::string::npos)
        return true;
    return false;
  };
  for (int model = 0; model < kWaterModelCount; ++model) {
    SCOPED_TRACE(waterModelLabel(model));
    ModelDocument d(model);
    for (const Step& step : steps) {
      d.window.selectTab(step.tab);
      if (step.side >= 0)
        d.window.choiceGroup("mMetaPhase")->button(step.side)->click();
      std::string asked;
      for (const auto& [field, text] : step.typed) {
        d.type(field, text);
        asked += std::string(field) + " " + text + "; ";
      }
      SCOPED_TRACE(asked);
      // the saturation panel refuses only the decompression at an external pressure below the
      // model's saturated water, and says when the water does not expand (its works are 0)
      const bool worksRefused = step.tab == 0 && d.says("The expansion works are not computed");
      const bool noExpansion = d.says("so the water does not expand");
      std::vector<const char*> results = step.results;
      if (worksRefused) {
        EXPECT_TRUE(d.says(waterModelLabel(model))) << d.message();
        for (const char* field : {"mWrevliq", "mWirrliq", "mWrevgas", "mWirrgas"})
          EXPECT_FALSE(d.showsResult(field)) << field << ": " << d.shown(field).toStdString();
        results = saturatedStates;
      } else if (!d.message().empty() && !noExpansion) {
        // refused: which model, and nothing of what was asked shown
        EXPECT_NE(model, kReferenceWaterModel) << d.message();
        EXPECT_TRUE(d.says(waterModelLabel(model))) << d.message();
        for (const char* field : step.results)
          EXPECT_FALSE(d.showsResult(field)) << field << ": " << d.shown(field).toStdString();
        continue;
      }
      for (const char* field : results) {
        bool isNumber = false;
        const double x = d.shown(field).toDouble(&isNumber);
        ASSERT_TRUE(isNumber && std::isfinite(x)) << field << ": " << d.shown(field).toStdString();
        if (positive(field))
          EXPECT_GT(x, 0) << field;
        else if (std::string(field).find("T5") != std::string::npos)
          EXPECT_GT(x, -273.15 + 200) << field;  // an end temperature, degrees C
        else if (!noExpansion)
          EXPECT_NE(x, 0) << field;  // a work of a decompression
        else
          EXPECT_EQ(x, 0) << field;  // no decompression
      }
    }
  }
}

// The saturation panel's pressure input at low pressures where the reference model failed
// (0.05 bar: flag set, 285.71 K) and HGK, Keenan and Saul and Wagner too (0.007 bar), on every
// model: IAPWS-95's saturation temperature (python iapws) within the model's agreement with
// water, or, below the saturated water of Anderko H2O and Duan, their refusal naming them.
TEST(DocumentWindowWaterModels, SaturationAtLowPressuresOnEveryModel)
{
  struct Case {
    double P;      // bar
    double Tsat;   // K, IAPWS-95
  };
  const Case cases[] = {{0.05, 306.02425509}, {0.007, 275.03095178}};
  const double agreement[kWaterModelCount] = {1e-4, 0, 0.3, 0.04, 0.09, 0.15, 0};  // K
  for (int model = 0; model < kWaterModelCount; ++model) {
    SCOPED_TRACE(waterModelLabel(model));
    ModelDocument d(model);
    // the saturation solve's trials from starts that fail printed "Singular matrix" on the
    // standard output, the result then found from another start
    testing::internal::CaptureStdout();
    d.window.selectTab(0);
    d.type("mPex", "0.00611");
    d.window.choiceGroup("mFixTsat")->button(0)->click();  // the pressure leads
    for (const Case& c : cases)
      d.type("mPsat", kaldux::formatC("%g", c.P).c_str());
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed.find("Singular matrix"), std::string::npos) << printed;
    for (const Case& c : cases) {
      d.type("mPsat", kaldux::formatC("%g", c.P).c_str());
      SCOPED_TRACE(c.P);
      if (agreement[model] == 0) {
        EXPECT_TRUE(d.says(waterModelLabel(model))) << d.message();
        EXPECT_FALSE(d.showsResult("mLiqSound"));
        continue;
      }
      EXPECT_EQ(d.message(), "");
      EXPECT_NEAR(d.number("mTsatK"), c.Tsat, agreement[model]);
      EXPECT_GT(d.number("mLiqSound"), 0);
    }
  }
}

// A value typed into an input shows as typed after the calculation on every model: the
// metastability panel wrote its solved state back into the inputs, so that a pressure typed as
// 1 showed 1.000000003 on Haar-Gallagher-Kell (its solve's tolerance).
TEST(DocumentWindowWaterModels, TypedInputsShowAsTypedOnEveryModel)
{
  struct Case {
    int pair;
    int cell;  // the phase cell for pair 0: 0 vapour, 1 liquid
    std::vector<std::pair<const char*, const char*>> typed;
  };
  const Case cases[] = {
      {0, 0, {{"mMetaT", "300"}, {"mMetaP", "1"}}},
      {0, 1, {{"mMetaT", "25"}, {"mMetaP", "1"}}},
      {0, 0, {{"mMetaT", "700"}, {"mMetaP", "300"}}},
      {1, 0, {{"mMetaV", "40000"}, {"mMetaP", "1"}}},
      {2, 0, {{"mMetaRho", "0.3"}, {"mMetaP", "1000"}}},
      {3, 0, {{"mMetaT", "700"}, {"mMetaS", "120"}}},
      {4, 0, {{"mMetaT", "500"}, {"mMetaV", "100"}}},
      {5, 0, {{"mMetaT", "500"}, {"mMetaRho", "0.3"}}},
  };
  for (int model = 0; model < kWaterModelCount; ++model) {
    SCOPED_TRACE(waterModelLabel(model));
    ModelDocument d(model);
    d.window.selectTab(5);
    for (const Case& c : cases) {
      d.window.selectionList("mChoiceView")->setCurrentRow(c.pair);
      if (c.pair == 0)
        d.window.choiceGroup("mMetaPhase")->button(c.cell)->click();
      for (const auto& [field, text] : c.typed)
        d.type(field, text);
      if (!d.message().empty())
        continue;  // a state the model does not give
      for (const auto& [field, text] : c.typed)
        EXPECT_EQ(d.shown(field).toStdString(), text) << "pair " << c.pair << ": " << field;
    }
  }
}

// Hill's saturation table ends at 530 K (256.85 C), before its critical point (690 K, inside
// the band it refuses): the panel took that end for the critical point and showed Hill's
// critical state there (361.0966 bar, one volume for liquid and steam). At 530 K Hill's
// saturation is an ordinary one, near water's (IAPWS-95, python3-iapws: 44.5686 bar).
TEST(DocumentWindowWaterModels, HillsSaturationAtTheEndOfItsTable)
{
  ModelDocument d(2);
  d.window.selectTab(0);
  d.window.choiceGroup("mFixTsat")->button(1)->click();
  d.type("mTsat", "256.85");
  EXPECT_EQ(d.message(), "");
  EXPECT_NEAR(d.number("mPsat"), 44.5686, 0.005 * 44.5686);
  EXPECT_GT(d.number("mWrevgas"), d.number("mWrevliq"));
}

// The expansion panel takes the external pressures at which the document's model has saturated
// water and steam to end in, and its refusal names them: from the model's saturation pressure
// at 273.16 K (IAPWS-95: 611.654771 Pa, python3-iapws), or where its saturated water begins, to
// below the critical pressure (for Hill, below its saturation at 530 K). 0.00611 and 0.006116 bar passed "between 0.00611 and 220.64
// bar" and then failed with "No saturated water and steam", adding on Saul and Wagner, HGK,
// Keenan and Hill that the model "gives saturated water and steam from ... 0.0002094 bar";
// 220.64 bar was refused as outside "between 0.00611 and 220.64 bar".
TEST(DocumentWindowWaterModels, TheExternalPressureRangeIsTheOneThatRuns)
{
  const char* typed[] = {"0.00611", "0.006116", "0.0061165", "0.00611655", "0.0062",
                         "220.5",   "220.6",    "220.64"};
  for (int model = 0; model < kWaterModelCount; ++model) {
    SCOPED_TRACE(waterModelLabel(model));
    ModelDocument d(model);
    d.window.selectTab(3);
    d.window.choiceGroup("mExpaPhase3")->button(1)->click();
    d.type("mExpaP3", "500");
    // Duan's liquid isentrope from 200 degrees C and 500 bar reaches only states whose heat
    // capacity no fluid has (at 14.4797 bar 454.777 K, Cv 7.15 J/(mol K); at 220.5 bar 463.307
    // K, Cv 10.76), refused (ExpansionEndOfNoPhaseSaysWhy); from 300 degrees C its ends are
    // served across its range
    d.type("mExpaT3", model == 6 ? "300" : "200");
    // Anderko H2O and Duan have saturated water only well above the triple point: below it
    // they have none, and say so naming the lowest pressure they take
    const bool beginsAbove = model == 1 || model == 6;
    for (const char* P5 : typed) {
      SCOPED_TRACE(P5);
      d.type("mExpaP5", P5);
      if (beginsAbove && d.says("The expansion works are not computed")) {
        EXPECT_NE(d.shown("mExpaV3"), "");  // state 3 is the model's all the same
        const std::string atLeast = "must lie at or above ";
        const std::size_t at = d.message().find(atLeast);
        ASSERT_NE(at, std::string::npos) << d.message();
        char lowest[32] = {};
        ASSERT_EQ(std::sscanf(d.message().c_str() + at + atLeast.size(), "%31s", lowest), 1);
        EXPECT_LT(kaldux::atofC(P5), kaldux::atofC(lowest)) << d.message();
        d.type("mExpaP5", lowest);
        EXPECT_TRUE(d.showsResult("mExpaWrev")) << lowest << ": " << d.message();
        continue;
      }
      EXPECT_FALSE(d.says("The expansion works are not computed")) << d.message();
      EXPECT_FALSE(d.says("gives saturated water and steam from")) << d.message();
      const std::size_t at = d.message().find("must lie at or above ");
      if (at == std::string::npos) {
        EXPECT_TRUE(d.showsResult("mExpaWrev")) << d.message();
        continue;
      }
      char lowest[32] = {}, below[32] = {};
      ASSERT_EQ(std::sscanf(d.message().c_str() + at, "must lie at or above %31s bar", lowest), 1);
      const std::size_t top = d.message().rfind(", ");
      ASSERT_NE(top, std::string::npos) << d.message();
      ASSERT_EQ(std::sscanf(d.message().c_str() + top, ", %31s bar", below), 1) << d.message();
      const double P = kaldux::atofC(P5);
      EXPECT_TRUE(P < kaldux::atofC(lowest) || P >= kaldux::atofC(below)) << d.message();
      // the ends as printed: the lowest runs, the one below which it must lie is refused
      d.type("mExpaP5", lowest);
      EXPECT_TRUE(d.showsResult("mExpaWrev")) << lowest << ": " << d.message();
      d.type("mExpaP5", below);
      EXPECT_TRUE(d.says("must lie at or above ")) << below << ": " << d.message();
    }
  }
}

// An end state the point solve refuses is no result: the panel says why, with the root's T and
// V. Duan's liquid isentrope from 200 degrees C and 500 bar showed a reversible work at 14.4797
// bar, its lowest external pressure then, on an end of 454.777 K whose Cv, 7.15 J/(mol K), is
// below the 3R/2 of translation alone. That state 3 is now itself refused (Cv 14.49, below 3R);
// from 260 degrees C and 3000 bar the isentrope ends at 30 bar (above Duan's lowest, 27.4795
// bar) on a liquid of 461.588 K whose Cv is 10.39 J/(mol K).
TEST(DocumentWindowWaterModels, ExpansionEndOfNoPhaseSaysWhy)
{
  ModelDocument d(6);
  d.window.selectTab(3);
  d.window.choiceGroup("mExpaPhase3")->button(1)->click();
  d.type("mExpaP3", "500");
  d.type("mExpaT3", "200");
  // state 3 itself is no phase, said with the model and the state
  EXPECT_TRUE(d.says("Duan (IAPWS-95 ideal gas) gives no phase at 200.00 \u00b0C and 500 bar: "
                     "its heat capacity at constant volume, 14.49 J/(mol K)"))
      << d.message();
  EXPECT_FALSE(d.showsResult("mExpaV3"));
  d.type("mExpaP3", "3000");
  d.type("mExpaT3", "260");
  d.type("mExpaP5", "30");
  EXPECT_TRUE(d.says("could not be computed on this water model: no single phase of water at "
                     "30 bar has the entropy"))
      << d.message();
  EXPECT_TRUE(d.says("the state at T = 461.588 K and V = 20.5068 cm3/mol is no phase (its heat "
                     "capacity at constant volume, 10.39 J/(mol K)"))
      << d.message();
  EXPECT_NE(d.shown("mExpaV3"), "");
  EXPECT_FALSE(d.showsResult("mExpaWrev"));
}

namespace {

// The two documents of a model a user may hold: with its tables and with none (the program
// then says the tables are missing and still calculates on the model).
std::vector<std::pair<const char*, SharedTablesPtr>> documentsOf(int model)
{
  return {{"its tables", modelTables(model)}, {"no tables", nullptr}};
}

}  // namespace

// A saturation is bounded by the model's own critical point, not IAPWS-95's (647.096 K,
// 220.64 bar): without tables Saul and Wagner at 373.93 C (its critical point 647.067 K) showed
// liquid = steam = 55.9483 cm3/mol with Cp 1.08e6 J/(mol K), while Keenan at 374 C (647.245 K),
// Anderko H2O at 375 C (648.619 K) and Duan at 378 C (653.756 K) were refused naming 373.946 C.
// Served states are the model's own saturation (fluid-commands psat on the model: Keenan
// 220.5338546 bar, 52.5648 and 61.6186 cm3/mol), two distinct phases. Saul and Wagner at
// 373.9 C (647.05 K) gives a vapour of 59.6321 cm3/mol past water's vapour spinodal (220.5
// bar): refused with that reason and the range it serves; at 373.4 C (646.55 K, below that
// band) it is served (219.2304411 bar; python3-iapws 219.1928 bar). HGK's, Keenan's, Anderko
// H2O's and Duan's own critical points lie above water's 647.096 K (373.946 C), where water has
// no saturation: the pairs they gave there (HGK 220.4948 bar at 373.96 C, Keenan 220.5339 at
// 374 C, Anderko H2O 221.9837 at 375 C, Duan 219.7556 at 378 C) are refused, saying so.
TEST(DocumentWindowWaterModels, SaturationEndsAtTheModelsOwnCriticalPoint)
{
  const char* const kNoSaturationAboveWaters =
      "water has no saturation above its critical temperature, 647.096 K";
  struct Case {
    int model;
    const char* celsius;
    double P, Vl, Vv;       // the model's own saturation (bar, cm3/mol); 0 where refused
                            // above its critical point, -1 where refused as none of water's
                            // or above water's critical temperature
    const char* critical;   // the critical point a refusal names, or the refusal's reason
  };
  const Case cases[] = {
      {3, "373.93", 0, 0, 0, "(373.917 \u00b0C, 220.61 bar)"},
      {3, "373.945", 0, 0, 0, "(373.917 \u00b0C, 220.61 bar)"},
      {3, "373.9", -1, 0, 0,
       "is none of water's; Saul and Wagner serves saturated pairs up to 646.6357 K"},
      {3, "373.4", 219.2304411, 46.57818726, 70.04757834, ""},
      {4, "373.96", -1, 0, 0, kNoSaturationAboveWaters},
      {4, "373.98", -1, 0, 0, kNoSaturationAboveWaters},
      {5, "374", -1, 0, 0, kNoSaturationAboveWaters},
      {5, "374.1", -1, 0, 0, kNoSaturationAboveWaters},
      {1, "375", -1, 0, 0, kNoSaturationAboveWaters},
      {6, "378", -1, 0, 0, kNoSaturationAboveWaters},
      {6, "380.7", -1, 0, 0, kNoSaturationAboveWaters},
  };
  for (const Case& c : cases)
    for (const auto& [held, tables] : documentsOf(c.model)) {
      SCOPED_TRACE(std::string(waterModelLabel(c.model)) + " at " + c.celsius + " C, " + held);
      ModelDocument d(c.model, tables);
      d.window.selectTab(0);
      d.type("mTsat", c.celsius);
      if (c.P <= 0) {
        EXPECT_TRUE(d.says(c.P < 0 ? std::string(c.critical)
                                   : std::string("Above the critical point of the water model ") +
                                         c.critical))
            << d.message();
        for (const char* field : {"mPsat", "mLiqVsat", "mGasVsat", "mCpliq", "mWrevliq"})
          EXPECT_FALSE(d.showsResult(field)) << field << ": " << d.shown(field).toStdString();
        continue;
      }
      EXPECT_FALSE(d.says("Above the critical point")) << d.message();
      EXPECT_NEAR(d.number("mPsat"), c.P, 1e-6 * c.P);
      EXPECT_NEAR(d.number("mLiqVsat"), c.Vl, 2e-4 * c.Vl);
      EXPECT_NEAR(d.number("mGasVsat"), c.Vv, 2e-4 * c.Vv);
      EXPECT_GT(d.number("mGasVsat"), 1.01 * d.number("mLiqVsat"));
    }
}

// The phase a panel names and gives is the model's: Keenan's water at 374 C and 220.6 bar lies
// below its critical temperature (647.245 K) and above its saturation pressure (220.534 bar):
// a compressed liquid of 49.7675 cm3/mol (fluid-commands TP on Keenan), which the document
// without tables called a "supercritical fluid" and gave for the vapour cell too. Above Saul and
// Wagner's critical temperature (373.93 C) the one fluid is given for both cells (225 bar:
// 40.3378 cm3/mol, fluid-commands TP), but not at 220.62 bar, above IAPWS-95's vapour spinodal
// (220.57 bar there), where its one fluid of 63.8229 cm3/mol is none of water's, as TP says.
// Keenan's critical point lies above water's (647.096 K), where water is one fluid: at 374 C
// (647.15 K) and 220.6 bar water is gas-like and Keenan's liquid-like fluid is refused now; the
// case moves to 372 C (645.15 K) and 218 bar, above Keenan's Psat (215.2835 bar) and water's
// (215.5395 bar, python3-iapws): a compressed liquid of 39.9214 cm3/mol (fluid-commands TP).
TEST(DocumentWindowWaterModels, PanelsNameThePhaseByTheModelsOwnCriticalPoint)
{
  struct Case {
    int model;
    const char *celsius, *bar;
    bool vapour;          // the cell asked
    const char* fluid;    // the name shown, "" for a refusal
    double V;             // cm3/mol
  };
  const Case cases[] = {
      {5, "372", "218", false, "liquid", 39.9214},
      {5, "372", "218", true, "", 0},
      {3, "373.93", "225", false, "supercritical fluid", 40.3378},
      {3, "373.93", "225", true, "supercritical fluid", 40.3378},
      {3, "373.93", "220.62", false, "", 0},
      {3, "373.93", "220.62", true, "", 0},
  };
  for (const Case& c : cases)
    for (const auto& [held, tables] : documentsOf(c.model)) {
      SCOPED_TRACE(std::string(waterModelLabel(c.model)) + " at " + c.celsius + " C and " +
                   c.bar + " bar, " + (c.vapour ? "vapour" : "liquid") + ", " + held);
      ModelDocument d(c.model, tables);
      d.window.selectTab(5);
      d.window.selectionList("mChoiceView")->setCurrentRow(0);
      d.window.choiceGroup("mMetaPhase")->button(c.vapour ? 0 : 1)->click();
      d.type("mMetaP", c.bar);
      d.type("mMetaT", c.celsius);
      const std::string metaFluid = d.window.fluidLabel("mMetaFluid")->text().toStdString();
      d.window.selectTab(3);
      d.window.choiceGroup("mExpaPhase3")->button(c.vapour ? 0 : 1)->click();
      d.type("mExpaP3", c.bar);
      d.type("mExpaT3", c.celsius);
      const std::string expaFluid = d.window.fluidLabel("mExpaFluid3")->text().toStdString();
      if (!*c.fluid) {
        // the water there is liquid, as the refusal says, or has no vapour past its spinodal
        if (c.model == 5)
          EXPECT_TRUE(d.says("finds no gas") && d.says("liquid")) << d.message();
        else
          EXPECT_TRUE(d.says("water has no vapour at 373.93")) << d.message();
        EXPECT_FALSE(d.showsResult("mExpaV3")) << d.shown("mExpaV3").toStdString();
        EXPECT_EQ(expaFluid, "");
        EXPECT_EQ(metaFluid, "");
        continue;
      }
      EXPECT_EQ(metaFluid, std::string("Fluid: ") + c.fluid);
      EXPECT_EQ(expaFluid, std::string("Fluid: ") + c.fluid);
      EXPECT_NEAR(d.number("mExpaV3"), c.V, 1e-4 * c.V);
    }
}

// Anderko H2O and Duan have no saturated water and steam at the default external pressure of
// 1 bar. Without tables the saturation panel refused them outright; it shows their saturated
// states, from the model's own lowest saturated state (399.28 and 501.21 K) the lowest external
// pressure the works need. Saturation pressures against IAPWS-95 (python3-iapws: 85.879 bar at
// 300 C, 210.436 at 370 C) within each model's agreement; the model's own (fluid-commands psat)
// to its digits. Anderko H2O at 373.9 C (647.05 K) gives a liquid below water's liquid spinodal
// (its band from 643.1988 K up to water's critical temperature, above which it serves no pair):
// refused with that reason, no field shown.
TEST(DocumentWindowWaterModels, SaturatedStatesWithoutTablesWhereTheModelTakesNoExternalPressure)
{
  struct Case {
    int model;
    const char* celsius;
    double P;          // bar, the model's
    double iapws;      // bar, IAPWS-95
    double tolerance;  // the model's agreement with IAPWS-95, relative
    const char* lowest;
  };
  for (const Case& c : {Case{6, "300", 83.03698711, 85.879049, 0.04, "27.4795"},
                        Case{1, "370", 208.9301783, 210.435631, 0.01, "2.35712"},
                        Case{1, "250", 39.50, 39.762, 0.01, "2.35712"}}) {
    SCOPED_TRACE(std::string(waterModelLabel(c.model)) + " at " + c.celsius + " C");
    ModelDocument d(c.model, nullptr);
    d.window.selectTab(0);
    d.type("mTsat", c.celsius);
    EXPECT_TRUE(d.says("(1 given). The expansion works are not computed.")) << d.message();
    EXPECT_TRUE(d.says(std::string("must lie at or above ") + c.lowest + " bar"))
        << d.message();
    EXPECT_NEAR(d.number("mPsat"), c.P, 2e-3 * c.P);
    EXPECT_NEAR(d.number("mPsat"), c.iapws, c.tolerance * c.iapws);
    for (const char* field : {"mLiqVsat", "mGasVsat", "mLiqRhosat", "mCpliq", "mCvgas"})
      EXPECT_TRUE(d.showsResult(field) && d.number(field) > 0) << field;
    EXPECT_GT(d.number("mGasVsat"), 1.01 * d.number("mLiqVsat"));
    for (const char* field : {"mWrevliq", "mWirrliq", "mWrevgas"})
      EXPECT_FALSE(d.showsResult(field)) << field << ": " << d.shown(field).toStdString();

    d.type("mPex", c.lowest);
    EXPECT_FALSE(d.says("No saturated water and steam")) << d.message();
    EXPECT_GT(d.number("mWrevliq"), 0);
  }
  ModelDocument d(1, nullptr);
  d.window.selectTab(0);
  d.type("mTsat", "373.9");
  EXPECT_TRUE(d.says("its saturated liquid is refused: water has no liquid at 373.90 \u00b0C"))
      << d.message();
  // none above water's critical temperature, 647.096 K, where its own pairs resume
  EXPECT_TRUE(d.says("Anderko H2O serves saturated pairs up to 643.1988 K)")) << d.message();
  EXPECT_FALSE(d.says("again from")) << d.message();
  for (const char* field : {"mPsat", "mLiqVsat", "mGasVsat", "mCpliq"})
    EXPECT_FALSE(d.showsResult(field)) << field << ": " << d.shown(field).toStdString();
}

namespace {

// The numbers a message prints before " bar", as printed.
std::vector<std::string> pressuresIn(const std::string& message)
{
  std::vector<std::string> found;
  for (std::size_t at = message.find(" bar"); at != std::string::npos;
       at = message.find(" bar", at + 1)) {
    std::size_t from = at;
    while (from > 0 && (std::isdigit(static_cast<unsigned char>(message[from - 1])) ||
                        message[from - 1] == '.' || message[from - 1] == '-'))
      --from;
    if (from < at)
      found.push_back(message.substr(from, at - from));
  }
  return found;
}

// The number printed after `before` and up to the next " bar" (empty where there is none).
std::string pressureAfter(const std::string& message, const std::string& before)
{
  const std::size_t at = message.find(before);
  if (at == std::string::npos)
    return "";
  const std::size_t from = at + before.size();
  const std::size_t to = message.find(" bar", from);
  return to == std::string::npos ? "" : message.substr(from, to - from);
}

}  // namespace

// The external pressure where a decompression ends lies below the chosen model's own critical
// pressure, on the saturation panel as on the expansion panel and the console (which says
// "below the critical pressure, 220.64 bar" for IAPWS-95, python3-iapws: Pc 22.064 MPa). The
// saturation panel refused "above the critical pressure (220.64 bar)" on every model: it took
// 220.6 bar on Haar-Gallagher-Kell, above its critical pressure, and the critical pressure of
// IAPWS-95 itself; it and the expansion panel refused 220.7 bar on Keenan, whose saturation
// runs to 220.787 bar. Each model's bound is its own critical pressure (the model object's)
// rounded down to six digits; it is refused, the pressure just below it taken, with one text
// on both panels. A model whose own critical point lies above water's (647.096 K) serves no
// pair above it: its bound is the saturation pressure of the hottest pair it serves
// (Haar-Gallagher-Kell 217.852 bar at 646.0986155 K, Keenan 216.813 bar at 645.7387546 K,
// Anderko H2O 209.054 bar at 643.1988162 K); 220.5, 220.7 and 223 bar, taken before, lie above.
TEST(DocumentWindowWaterModels, TheExternalPressureEndsBelowTheModelsOwnCriticalPressure)
{
  struct Case {
    int model;
    const char* taken;    // bar, between IAPWS-95's critical pressure and the model's, or below
    const char* refused;  // bar, above the model's bound, or at IAPWS-95's
    const char* bound;    // what the refusal says before the bound
  };
  const Case cases[] = {
      {0, "220.6", "220.64", "and below the critical pressure, "},
      {4, "217.8", "217.9", "and below its saturation pressure at 646.0986155 K, "},
      {5, "216.8", "216.82", "and below its saturation pressure at 645.7387546 K, "},
      {1, "209", "209.06", "and below its saturation pressure at 643.1988162 K, "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(waterModelLabel(c.model));
    const std::unique_ptr<kaldux::WaterEOS> model = createWaterModel(c.model);
    const double Pc = c.model == 0 ? 1e-5 * model->criticalPressure
                                   : model->highestResolvedSaturationPressure();
    ModelDocument d(c.model);
    d.useEveryPanel();
    std::string rules[2];
    for (int panel = 0; panel < 2; ++panel) {
      const bool saturation = panel == 0;
      SCOPED_TRACE(saturation ? "saturation" : "expansion");
      const char* field = saturation ? "mPex" : "mExpaP5";
      d.window.selectTab(saturation ? 0 : 3);
      if (saturation) {
        d.type("mTsat", "250");
      } else {
        d.window.choiceGroup("mExpaPhase3")->button(0)->click();
        d.type("mExpaP3", "300");
        d.type("mExpaT3", "600");
      }
      d.type(field, c.taken);
      EXPECT_FALSE(d.says("must lie")) << d.message();
      EXPECT_FALSE(d.says("critical pressure")) << d.message();
      EXPECT_TRUE(d.showsResult(saturation ? "mWrevgas" : "mExpaWrev")) << d.message();

      d.type(field, c.refused);
      const std::string below = pressureAfter(d.message(), c.bound);
      ASSERT_FALSE(below.empty()) << d.message();
      rules[panel] = d.message().substr(d.message().find("must lie"));
      // the model's own critical pressure to its sixth digit, never above it
      EXPECT_LE(kaldux::atofC(below), Pc);
      EXPECT_GT(kaldux::atofC(below), Pc * (1 - 1e-5));
      EXPECT_EQ(pressuresIn(d.message()).back(), below);
      EXPECT_FALSE(d.showsResult(saturation ? "mWrevgas" : "mExpaWrev"));
      // the bound as printed is refused, below it taken
      d.type(field, below.c_str());
      EXPECT_TRUE(d.says(c.bound + below + " bar")) << d.message();
      const std::string justBelow = kaldux::formatC("%.10g", kaldux::atofC(below) - 0.01);
      d.type(field, justBelow.c_str());
      EXPECT_FALSE(d.says("must lie")) << justBelow << ": " << d.message();
    }
    EXPECT_EQ(rules[0], rules[1]);
    if (c.model == 0) {
      EXPECT_EQ(rules[0], "must lie at or above 0.00611655 bar, the saturation pressure of the "
                          "water model at 273.16 K, and below the critical pressure, 220.64 "
                          "bar (220.64 given).");
    }
  }
}

// Anderko H2O's and Duan's saturated water begins above the triple point (399.28 and 501.21 K):
// the external pressure the works need is named with one text wherever it is printed. The
// expansion panel said "at least 2.05259 bar" and, for what the model gives, "from 121.66 °C
// (2.053 bar)"; the saturation panel "at least 2.053 bar". The bound is the pressure of the
// model's coolest saturated state rounded up to six digits, where its table begins (IAPWS-95 at
// those temperatures, python3-iapws: 2.40429 and 26.9901 bar, within the models' 2 %).
TEST(DocumentWindowWaterModels, TheLowestExternalPressureIsOneTextOnEveryPanel)
{
  struct Case {
    int model;
    double iapws;      // bar, IAPWS-95 at the model's lowest saturated temperature
    double agreement;  // relative
  };
  for (const Case& c : {Case{1, 2.4042896, 0.03}, Case{6, 26.990113, 0.03}}) {
    SCOPED_TRACE(waterModelLabel(c.model));
    const std::optional<TableSaturationRange> range = tableSaturationRange(*modelTables(c.model));
    ASSERT_TRUE(range);
    const std::unique_ptr<kaldux::WaterEOS> w = createWaterModel(c.model);
    w->calculateTheSaturationPressure(w->lowestSaturationTemperature);
    ASSERT_EQ(w->errorflag, 0);
    const double Plowest = 1e-5 * w->P;
    // the table begins there, to its walk's 0.01 K
    EXPECT_GE(range->Tmin, w->lowestSaturationTemperature);
    EXPECT_LT(range->Tmin, w->lowestSaturationTemperature + 0.01);
    ModelDocument d(c.model);
    d.useEveryPanel();
    std::vector<std::string> named;
    const auto collect = [&] {
      const std::string lowest = pressureAfter(d.message(), "must lie at or above ");
      ASSERT_FALSE(lowest.empty()) << d.message();
      named.push_back(lowest);
      // every print of the bound in the message is the same text
      for (const std::string& p : pressuresIn(d.message())) {
        if (std::fabs(kaldux::atofC(p) - kaldux::atofC(lowest)) < 1e-3 * kaldux::atofC(lowest)) {
          EXPECT_EQ(p, lowest) << d.message();
        }
      }
      EXPECT_TRUE(d.says("(" + lowest + " bar)")) << d.message();
    };
    d.window.selectTab(0);
    d.type("mPex", "1");
    d.type("mTsat", "250");
    collect();
    d.window.selectTab(3);
    d.type("mExpaP5", "1");
    d.type("mExpaP3", "200");
    d.type("mExpaT3", "1000");
    collect();
    // the range's rule, below where the model's saturated water begins
    for (const auto& [tab, field] : {std::pair{0, "mPex"}, std::pair{3, "mExpaP5"}}) {
      d.window.selectTab(tab);
      d.type(field, "0");
      named.push_back(pressureAfter(d.message(), "must lie at or above "));
      EXPECT_FALSE(named.back().empty()) << d.message();
    }
    for (const std::string& text : named)
      EXPECT_EQ(text, named.front());
    const double lowest = kaldux::atofC(named.front());
    // the lowest saturated state's pressure rounded up to six digits
    EXPECT_GE(lowest, Plowest);
    EXPECT_LE(lowest, Plowest * (1 + 1e-5));
    EXPECT_NEAR(lowest, c.iapws, c.agreement * c.iapws);
    // the bound as named is taken on both panels
    for (const auto& [tab, field] : {std::pair{0, "mPex"}, std::pair{3, "mExpaP5"}}) {
      d.window.selectTab(tab);
      d.type(field, named.front().c_str());
      EXPECT_EQ(d.message(), "") << field;
      EXPECT_TRUE(d.showsResult(tab == 0 ? "mWrevgas" : "mExpaWrev")) << field;
    }
  }
}

// An external pressure whose saturation on the model is a pair it refuses as none of water's
// (Duan between 635.33 and 647.096 K, 190 bar at 638.53 K; Haar-Gallagher-Kell from 646.10 K,
// 219 bar at 646.54 K) was refused on both panels only as "No saturated water and steam at the
// external pressure". The external-pressure range of such a model ends now at the hottest pair
// it serves (Duan 635.3327556 K, 182.975 bar; Haar-Gallagher-Kell 646.0986155 K, 217.852 bar),
// below that band: both panels refuse those pressures naming it, with one text.
TEST(DocumentWindowWaterModels, AnExternalPressureInTheModelsRefusedBandSaysWhy)
{
  struct Case {
    int model;
    const char* Pex;     // bar
    const char* served;  // the top of the range as the refusal names it
  };
  for (const Case& c :
       {Case{6, "190", "and below its saturation pressure at 635.3327556 K, 182.975 bar (190 "
                       "given)."},
        Case{4, "219", "and below its saturation pressure at 646.0986155 K, 217.852 bar (219 "
                       "given)."}}) {
    SCOPED_TRACE(waterModelLabel(c.model));
    ModelDocument d(c.model);
    d.useEveryPanel();
    for (const auto& [tab, field] : {std::pair{0, "mPex"}, std::pair{3, "mExpaP5"}}) {
      SCOPED_TRACE(field);
      d.window.selectTab(tab);
      if (tab == 0) {
        d.type("mTsat", "250");
      } else {
        d.type("mExpaP3", "300");
        d.type("mExpaT3", "600");
      }
      d.type(field, c.Pex);
      EXPECT_TRUE(d.says("External pressure (bar) must lie at or above ")) << d.message();
      EXPECT_TRUE(d.says(c.served)) << d.message();
      EXPECT_FALSE(d.showsResult(tab == 0 ? "mWrevgas" : "mExpaWrev"));
    }
  }
}

// The work diagram of the saturation panel drew no curve, without a word, at an external
// pressure whose saturation the model refuses as none of water's (Duan between 635.33 and
// 647.096 K, Anderko H2O from 643.20 K up to a band below its critical point, Haar-Gallagher-
// Kell from 646.10 K, Keenan from 645.74 K), while the panel said why. The log says the panel's
// reason for the empty diagram, as for an external pressure beyond the model's range; at one
// the model takes the diagram has its curves and says nothing. Those bands lie above the
// hottest pair each model serves, where its external-pressure range ends now: the reason is the
// range's.
TEST(DocumentWindowWaterModels, TheWorkDiagramSaysWhyItDrawsNoCurve)
{
  constexpr const char* kRange = "External pressure (bar) must lie at or above ";
  const struct {
    int model;
    const char* refused;  // bar
    const char* says;     // the panel's reason
    const char* taken;    // bar
  } cases[] = {{6, "190", kRange, "100"},
               {1, "215", kRange, "100"},
               {4, "219", kRange, "1"},
               {5, "218", kRange, "1"},
               {5, "221", kRange, "1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(waterModelLabel(c.model));
    WindowDriver d(modelTables(c.model), c.model);
    d.window.selectTab(0);
    d.type("mTsat", "250");
    const auto curvePoints = [&d] {
      const auto objects = d.window.plotView(QStringLiteral("mSatWorkView"))->graphObjects();
      const auto* curve = objects.empty() ? nullptr
                                          : dynamic_cast<const CGraphCurve*>(objects[0].get());
      return curve ? curve->pointCount() : 0;
    };
    const auto noteLines = [&d] {
      std::vector<std::string> notes;
      for (const auto& e : d.log.entries)
        if (e.kind == RecordingResultsLog::Entry::Text && e.text.rfind("Work diagram: ", 0) == 0)
          notes.push_back(e.text);
      return notes;
    };
    for (const auto& [pex, refused] : {std::pair{c.refused, true}, std::pair{c.taken, false}}) {
      SCOPED_TRACE(std::string(pex) + " bar");
      d.log.entries.clear();
      d.type("mPex", pex);
      const std::string message = d.window.statusBar()->currentMessage().toStdString();
      const std::vector<std::string> notes = noteLines();
      if (!refused) {
        EXPECT_GT(curvePoints(), 0u);
        EXPECT_TRUE(notes.empty()) << notes.front();
        continue;
      }
      EXPECT_EQ(curvePoints(), 0u);
      EXPECT_NE(message.find(c.says), std::string::npos) << message;
      ASSERT_EQ(notes.size(), 1u);
      EXPECT_EQ(notes.front(), "Work diagram: " + message + "\n");
    }
  }
}

// A temperature the saturation panel solved from a pressure showed ten digits whatever it
// held: 0.01000515213 °C at 0.00611655 bar on IAPWS-95, where the pressure's error leaves it
// true to 3.4e-12 K, and 0.01741434665 °C at 0.00612 bar on Haar-Gallagher-Kell (9e-11 K).
// Both temperature fields show the digits that the pressure's error, as the consoles' psat
// measures it at that temperature (kaldux::saturatedErrors), leaves over the saturation curve's
// slope dP/dT = dHvap / (T (Vv - Vl)), correctly rounded. References: IAPWS-95 in 70 digits
// (mpmath, checked against Wagner and Pruss's saturation table at 450 and 625 K; python3-iapws
// agrees to 2e-7 K).
TEST(DocumentWindowWaterModels, ATemperatureSolvedFromAPressureShowsTheDigitsItHolds)
{
  struct Reference {
    const char* bar;
    double kelvin;
  };
  const Reference references[] = {
      {"0.00611655", 273.16000515213228}, {"0.0062", 273.34663423233574},
      {"1", 372.75592889714356},          {"200", 638.89925555735640},
      {"220.639", 647.09562589073578},    {"220.6399", 647.09596258968361}};
  const char* pressures[] = {"0.00611655", "0.00612", "0.0062",  "1",       "14.5",
                             "200",        "220.6",   "220.639", "220.6399"};
  // the reference model (its tables as the program holds them) and those whose solves hold the
  // fewest digits: Hill's, Haar-Gallagher-Kell's (9e-11 K at 0.00612 bar) and Keenan's
  for (int model : {0, 2, 4, 5}) {
    SCOPED_TRACE(waterModelLabel(model));
    WindowDriver d(model == 0 ? nullptr : modelTables(model), model);
    d.window.selectTab(0);
    d.window.choiceGroup("mFixTsat")->button(0)->click();  // the pressure leads
    const std::unique_ptr<kaldux::WaterEOS> w = createWaterModel(model);
    for (const char* bar : pressures) {
      SCOPED_TRACE(std::string(bar) + " bar");
      d.type("mPsat", bar);
      const std::string kelvin = d.shown("mTsatK").toStdString();
      const std::string celsius = d.shown("mTsat").toStdString();
      if (kelvin.empty() || !d.window.field("mTsatK")->isEnabled())
        continue;  // refused by the model (its refusal is tested elsewhere)
      // the consoles' saturation at the pressure and their psat at its temperature
      w->errorflag = 0;
      w->solveSaturationFromP(kaldux::atofC(bar));
      ASSERT_EQ(w->errorflag, 0) << "the panel shows " << kelvin << " K";
      const double T = w->T;
      w->calculateTheSaturationPressure(T);
      ASSERT_EQ(w->errorflag, 0);
      const double slope = w->deltaHvap / (T * (w->Vv - w->Vl));  // Pa/K
      const double error = kaldux::saturatedErrors(*w).P * w->P / slope;  // K
      for (const auto& [shown, value] : {std::pair{kelvin, T}, std::pair{celsius, T - 273.15}}) {
        const int held = kaldux::digitsHeld(value, error / std::fabs(value), 10);
        EXPECT_LE(significantDigits(shown), held) << shown << " for " << value << " +- " << error;
        EXPECT_NEAR(kaldux::atofC(shown), value,
                    std::fmax(lastDigitUnit(shown),
                              lastDigitUnit(kaldux::formatC("%.*e", held - 1, value))))
            << shown;
      }
      for (const Reference& r : references)
        if (model == 0 && std::string(r.bar) == bar) {
          EXPECT_NEAR(kaldux::atofC(kelvin), r.kelvin, 0.5 * lastDigitUnit(kelvin) + 1e-12);
          EXPECT_NEAR(kaldux::atofC(celsius), r.kelvin - 273.15,
                      0.5 * lastDigitUnit(celsius) + 1e-12);
        }
    }
  }
}

// Water's triple point on the saturation panel is 0.01 °C and the chosen model's saturation
// pressure there, as its external-pressure range begins (IAPWS-95, python3-iapws: 611.654771
// Pa): the panel refused any pressure below IAPWS-95's 0.00611655 bar and raised the external
// pressure to 0.00611 bar on every model, so that Keenan (0.00610173 bar at 273.16 K) was
// refused its own triple point, Saul and Wagner (0.00612943 bar) took 0.00612 bar at a
// saturation below 0.01 °C, and the works ended below the triple point.
TEST(DocumentWindowWaterModels, TheTriplePointIsTheModelsOwn)
{
  struct Case {
    int model;
    double agreement;  // relative, of its saturation pressure at 273.16 K with IAPWS-95's
  };
  constexpr double kIapwsTriple = 0.00611654771;  // bar, python3-iapws at 273.16 K
  for (const Case& c : {Case{0, 1e-6}, Case{5, 0.005}, Case{3, 0.005}, Case{4, 0.005}}) {
    SCOPED_TRACE(waterModelLabel(c.model));
    // the model's own saturation pressure at 273.16 K
    const std::unique_ptr<kaldux::WaterEOS> model = createWaterModel(c.model);
    model->solveSaturationAtT(273.16);
    ASSERT_EQ(model->errorflag, 0);
    const double triple = 1e-5 * model->P;
    EXPECT_NEAR(triple, kIapwsTriple, c.agreement * kIapwsTriple);
    ModelDocument d(c.model);
    d.useEveryPanel();
    d.window.selectTab(0);
    // the external pressure raised to it, the works ending there
    d.type("mPex", "0.001");
    const std::string raisedTo = d.shown("mPex").toStdString();
    EXPECT_TRUE(d.says("must be at least " + raisedTo + ": " + raisedTo + " is used"))
        << d.message();
    EXPECT_GE(kaldux::atofC(raisedTo), triple);
    EXPECT_LE(kaldux::atofC(raisedTo), triple * (1 + 1e-5));
    EXPECT_TRUE(d.showsResult("mWrevgas")) << d.message();
    // the pressure leading: the triple point as named is taken, at 0.01 °C (the water at the
    // external pressure does not expand)
    d.window.choiceGroup("mFixTsat")->button(0)->click();
    d.type("mPsat", raisedTo.c_str());
    EXPECT_TRUE(d.says("does not expand")) << d.message();
    EXPECT_FALSE(d.says("triple point")) << d.message();
    EXPECT_NEAR(d.number("mTsatK"), 273.16, 2e-4);
    // a pressure below it names it
    const std::string below = kaldux::formatC("%.6g", triple * (1 - 1e-3));
    d.type("mPsat", below.c_str());
    EXPECT_TRUE(d.says("below the triple point of water (0.01 \u00b0C, " + raisedTo + " bar)"))
        << d.message();
    EXPECT_TRUE(d.says("Give a pressure of at least " + raisedTo + " bar.")) << d.message();
    EXPECT_FALSE(d.showsResult("mTsatK"));
  }
}

// The critical point a refusal names lies below the temperature or pressure it refuses: on
// Haar-Gallagher-Kell 220.529 bar was refused "above the critical point (373.973 °C, 220.53
// bar)", on Keenan 220.788 bar above "220.79 bar" and 374.095 °C above "374.095 °C". The model's
// own critical point (the model object's; IAPWS-95's by python3-iapws, 647.096 K and
// 22.064 MPa), in the console's digits (%.3f °C, %.2f bar) or as many more as keep it below,
// and keep it from reading above the critical point unless the panel takes it as that point
// (374.09499 °C, above Keenan's 374.0949888609, was refused when typed). Haar-Gallagher-Kell's
// and Keenan's own critical points lie above water's (647.096 K), where water has no
// saturation: their saturation ends at the hottest pair each serves (646.0986155 K, 217.852 bar;
// 645.7387546 K, 216.813 bar), which the refusal names, below the value refused. A pressure just
// above that pair is no temperature above water's Tc (the model boils there near 646.1 K): the
// refusal names the pair as the end, not water's critical temperature.
TEST(DocumentWindowWaterModels, TheCriticalPointARefusalNamesLiesBelowTheValueRefused)
{
  struct Case {
    int model;
    int lead;  // 1 temperature (degrees C), 0 pressure (bar)
    const char* typed;
    const char* named;  // the critical temperature and pressure as named
  };
  const Case cases[] = {
      {0, 0, "220.641", "(373.946 \u00b0C, 220.64 bar)"},
      {4, 0, "217.853", "pairs up to 646.0986155 K, where it boils at 217.852"},
      {5, 0, "216.814", "pairs up to 645.7387546 K, where it boils at 216.813"},
      {5, 1, "374.095", "and steam from 233.5929 K (supercooled below the triple point of "
                        "water, 273.16 K) up to 645.7387546 K"},
      {4, 1, "373.98", "up to 646.0986155 K"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(waterModelLabel(c.model)) + " at " + c.typed);
    if (c.model != 0) {
      ModelDocument d(c.model);
      d.useEveryPanel();
      d.window.selectTab(0);
      d.window.choiceGroup("mFixTsat")->button(c.lead)->click();
      d.type(c.lead == 1 ? "mTsat" : "mPsat", c.typed);
      // a temperature above water's Tc is refused as such; a pressure above the hottest pair
      // served, where the model itself boils below 647.096 K, by that pair
      EXPECT_TRUE(d.says(c.lead == 1
                             ? "water has no saturation above its critical temperature, 647.096 K"
                             : "its saturation ends at that hottest pair, above which each pair "
                               "it gives is none of water's"))
          << d.message();
      EXPECT_TRUE(d.says(c.named)) << d.message();
      EXPECT_FALSE(d.showsResult(c.lead == 1 ? "mPsat" : "mTsatK"));
      continue;
    }
    const std::unique_ptr<kaldux::WaterEOS> model = createWaterModel(c.model);
    const double Tc = c.model == 0 ? 647.096 : model->criticalTemperature;
    const double Pc = c.model == 0 ? 220.64 : 1e-5 * model->criticalPressure;
    ModelDocument d(c.model);
    d.useEveryPanel();
    d.window.selectTab(0);
    d.window.choiceGroup("mFixTsat")->button(c.lead)->click();
    d.type(c.lead == 1 ? "mTsat" : "mPsat", c.typed);
    const std::string said = "Above the critical point of the water model (";
    ASSERT_TRUE(d.says(said)) << d.message();
    EXPECT_TRUE(d.says(c.named)) << d.message();
    // read in the C locale, as the message prints
    const double T = kaldux::atofC(pressureAfter(d.message(), said));
    const double P = kaldux::atofC(pressureAfter(d.message(), " \u00b0C, "));
    EXPECT_NEAR(T + 273.15, Tc, 6e-4);
    EXPECT_NEAR(P, Pc, 0.006);
    EXPECT_LT(c.lead == 1 ? T : P, kaldux::atofC(c.typed));
    EXPECT_FALSE(d.showsResult(c.lead == 1 ? "mPsat" : "mTsatK"));
  }
}

// The limits the saturation and expansion panels name for a model read the same under a
// decimal-comma locale as under "C" (the application gives the C library the user's locale):
// the external-pressure range, the raised external pressure, the triple point and the lowest
// external pressure of Haar-Gallagher-Kell, Keenan and Anderko H2O.
TEST(DocumentWindowWaterModels, TheModelsLimitsReadTheSameUnderADecimalComma)
{
  const auto messages = [](int model) {
    ModelDocument d(model);
    d.useEveryPanel();
    std::vector<std::string> said;
    d.window.selectTab(0);
    for (const char* Pex : {"250", "0.001", "1"}) {
      d.type("mPex", Pex);
      said.push_back(d.message());
    }
    d.window.choiceGroup("mFixTsat")->button(0)->click();
    d.type("mPsat", "0.0001");
    said.push_back(d.message());
    d.window.selectTab(3);
    for (const char* P5 : {"250", "1"}) {
      d.type("mExpaP5", P5);
      said.push_back(d.message());
    }
    return said;
  };
  for (int model : {4, 5, 1}) {
    SCOPED_TRACE(waterModelLabel(model));
    const std::vector<std::string> inC = messages(model);
    GermanLocale german;
    ASSERT_TRUE(german.active());
    const std::vector<std::string> inGerman = messages(model);
    ASSERT_EQ(inGerman.size(), inC.size());
    for (std::size_t k = 0; k < inC.size(); ++k) {
      EXPECT_EQ(inGerman[k], inC[k]);
      // no number with a decimal comma
      const std::string& m = inGerman[k];
      for (std::size_t at = m.find(','); at != std::string::npos; at = m.find(',', at + 1))
        EXPECT_FALSE(at > 0 && at + 1 < m.size() &&
                     std::isdigit(static_cast<unsigned char>(m[at - 1])) &&
                     std::isdigit(static_cast<unsigned char>(m[at + 1])))
            << m;
    }
    // their own critical points lie above water's: the range ends at the hottest pair served
    EXPECT_NE(inC[0].find("and below its saturation pressure at "), std::string::npos) << inC[0];
  }
}

// Anderko H2O's and Duan's saturated water begins above the triple point, at 399.28 and 501.21
// K (then 394.81 and 466.16 K), and a refusal names that state: "from 121.66 °C (2.05259 bar)". Typed back into the
// Celsius field it was refused with that same sentence, 121.66 + 273.15 being 394.80999999999995
// in doubles, while the kelvin and pressure fields served it (as fluid-commands' psat 394.81
// does). Each field serves the bound as named; below it, and below the triple point, the
// refusal names where the model's saturation begins (not "at least 0.01 °C", also refused).
TEST(DocumentWindowWaterModels, TheFirstSaturatedStateAsNamedIsServedInEveryField)
{
  for (const Case& c : {Case{1, "Anderko H2O (IAPWS-95 ideal gas)", "126.13", 0},
                        Case{6, "Duan (IAPWS-95 ideal gas)", "228.06", 0}}) {
    SCOPED_TRACE(c.label);
    const double lowestT = createWaterModel(c.model)->lowestSaturationTemperature;
    ModelDocument d(c.model);
    d.window.selectTab(0);
    // an external pressure both models saturate at: only the leading input can be refused
    d.type("mPex", "30");
    const std::string from = std::string(c.label) + " gives saturated water and steam from ";
    for (const char* below : {"20", "-10"}) {
      d.type("mTsat", below);
      ASSERT_TRUE(d.says(from)) << d.message();
      EXPECT_FALSE(d.showsResult("mPsat")) << below;
    }
    // the bound as the refusal names it, in degrees C and bar
    const std::string said = d.message().substr(d.message().find(from) + from.size());
    const std::string celsius = said.substr(0, said.find(" \u00b0C"));
    const std::string bar = said.substr(said.find('(') + 1, said.find(" bar") - said.find('(') - 1);
    ASSERT_EQ(celsius, c.lowest);
    d.type("mTsat", celsius.c_str());
    EXPECT_FALSE(d.says("No saturation")) << d.message();
    // the named pressure is the saturation pressure there rounded up to six digits
    const double Pbar = kaldux::atofC(bar);
    ASSERT_TRUE(d.showsResult("mPsat")) << d.message();
    EXPECT_LE(d.number("mPsat"), Pbar);
    EXPECT_NEAR(d.number("mPsat"), Pbar, 1e-5 * Pbar);
    d.type("mTsatK", kaldux::formatC("%.10g", kaldux::atofC(celsius) + 273.15).c_str());
    EXPECT_FALSE(d.says("No saturation")) << d.message();
    EXPECT_NEAR(d.number("mPsat"), Pbar, 1e-5 * Pbar);
    // by pressure: the printed bar rounds the model's own up, a saturation a few microkelvin
    // above the bound
    d.window.choiceGroup("mFixTsat")->button(0)->click();
    d.type("mPsat", bar.c_str());
    EXPECT_FALSE(d.says("No saturation")) << d.message();
    EXPECT_NEAR(d.number("mTsatK"), lowestT, 1e-3);
    // a hundredth of a degree below, refused naming the bound
    d.window.choiceGroup("mFixTsat")->button(1)->click();
    d.type("mTsat", kaldux::formatC("%.2f", kaldux::atofC(celsius) - 0.01).c_str());
    EXPECT_TRUE(d.says(from + celsius + " \u00b0C (" + bar + " bar)")) << d.message();
  }
}

// The hottest saturated state a model's range names is served as named, in the Celsius, kelvin
// and pressure fields. Saul and Wagner's was "up to its critical point (373.917 °C, 220.61 bar)"
// and Haar-Gallagher-Kell's "to 372.95 °C (217.9 bar)", both refused in every field: their
// pairs there are none of water's (fluid-commands' psat: Saul and Wagner serves pairs up to
// 646.6357 K, Haar-Gallagher-Kell up to 646.0986 K below its band). The range names the edge
// of the refused band, rounded down.
TEST(DocumentWindowWaterModels, TheHottestSaturatedStateAsNamedIsServedInEveryField)
{
  struct Top {
    int model;
    const char* named;  // the range's top as it reads, empty where it names the critical point
  };
  // a model whose own critical point lies above water's names the hottest pair it serves,
  // "none above water's critical temperature (373.946 °C)"
  const std::string none = ", none above water's critical temperature (373.946 \u00b0C)";
  for (const Top& c : {Top{1, "to 370.04 \u00b0C (209 bar)"}, Top{2, ""},
                       Top{3, "to 373.48 \u00b0C (219.4 bar)"},
                       Top{4, "to 372.94 \u00b0C (217.8 bar)"},
                       Top{5, "to 372.58 \u00b0C (216.7 bar)"},
                       Top{6, "to 362.18 \u00b0C (182.9 bar)"}}) {
    SCOPED_TRACE(waterModelLabel(c.model));
    const std::string range = waterModelRange(c.model, *modelTables(c.model));
    if (*c.named) {
      EXPECT_NE(range.find(std::string(c.named) + (c.model == 3 ? "; its critical point" : none)),
                std::string::npos)
          << range;
    }
    // the top as named: "to X °C (Y bar)" or "up to its critical point (X °C, Y bar)"
    const std::string critical = " up to its critical point (";
    std::size_t at = range.find(critical);
    at = at != std::string::npos ? at + critical.size() : range.find(" bar) to ") + 9;
    const std::string celsius = range.substr(at, range.find(" \u00b0C", at) - at);
    const std::size_t barAt =
        range.find(range[at - 1] == '(' ? ", " : "(", at + celsius.size()) +
        (range[at - 1] == '(' ? 2 : 1);
    const std::string bar = range.substr(barAt, range.find(" bar", barAt) - barAt);
    ModelDocument d(c.model);
    d.window.selectTab(0);
    d.type("mPex", "20");
    for (const auto& [field, typed] :
         {std::pair<const char*, std::string>{"mTsat", celsius},
          {"mTsatK", kaldux::formatC("%.10g", kaldux::atofC(celsius) + 273.15)}}) {
      d.type(field, typed.c_str());
      EXPECT_FALSE(d.says("No saturation")) << field << " " << typed << ": " << d.message();
      EXPECT_TRUE(d.showsResult("mPsat")) << field << " " << typed << ": " << d.message();
    }
    d.window.choiceGroup("mFixTsat")->button(0)->click();
    d.type("mPsat", bar.c_str());
    EXPECT_FALSE(d.says("No saturation")) << bar << ": " << d.message();
    EXPECT_TRUE(d.showsResult("mTsatK")) << bar << ": " << d.message();
    d.window.choiceGroup("mFixTsat")->button(1)->click();
  }
}
