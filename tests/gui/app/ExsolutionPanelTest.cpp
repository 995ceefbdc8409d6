// The exsolution panel's calculation on the reference water model, driven through the
// document's fields as a user fills them. Expected values: IAPWS-95 (python3-iapws) steam at
// 800 C and 100 bar, 876.064 cm3/mol (20.564 kg/m3), at 1000 C 577.243 J/g of exsolution work
// for 12 cm3/mol dissolved; works and coolings from their
// closed forms W = P (V - Vm) / M, 0.01 (P (V - Vm) [+ H]) / (cp M), x W / (100 - x).
#include "gui/app/ExsolutionPanel.h"

#include <gtest/gtest.h>

#include "RecordingResultsLog.h"
#include "ReferenceTables.h"
#include "ShownValue.h"
#include "gui/app/DocumentCore.h"

using namespace tavol;

namespace {

constexpr double kM = 0.018015268;  // kg/mol

struct ExsolutionPanelTest : testing::Test {
  ExsolutionPanelTest()
  {
    doc.setDefaultValues();
    log.visible = false;
  }
  PanelFields& fields() { return doc.fields(); }
  double shown(const char* field) const { return shownValue(doc.fields(), field); }
  ExsolutionOutcome calculate(ExsolutionSender sender = ExsolutionSender::None)
  {
    return calculateExsolutionProperties(doc, sender);
  }
  // The work (J/g) of the free water the panel shows, for Vm cm3/mol dissolved at P bar.
  double workOfShownVolume(double P, double Vm) const
  {
    return 1e5 * P * 1e-6 * (shown("mExsolWaterV") - Vm) * 1e-3 / kM;
  }

  DocumentCore doc{0, nullptr};
  RecordingResultsLog log;
  ScopedResultsLog registered{&log};
};

}  // namespace

TEST_F(ExsolutionPanelTest, DefaultsGiveTheFreeWaterItsWorkAndTheCoolings)
{
  const ExsolutionOutcome o = calculate();
  ASSERT_TRUE(o.calculated) << o.message;
  const struct {
    const char* field;
    double want;
    int decimals;
  } cases[] = {
      {"mExsolWaterV", 876.064, 4},  {"mExsolWaterRho", 20.564, 3},
      {"mExsolWork", 479.629, 3},    {"mExsolCooling0", 3.997, 3},
      {"mExsolCooling1", 8.623, 3},  {"mExsolWorkMagma", 4.845, 3},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(shown(c.field), c.want, 1e-4 * c.want) << c.field;
    const std::string& text = fields().text(c.field);
    EXPECT_EQ(text.size() - text.find('.') - 1, static_cast<std::size_t>(c.decimals)) << text;
  }
  // the fields agree with each other through the closed forms
  EXPECT_NEAR(shown("mExsolWaterRho"), kM / (1e-6 * shown("mExsolWaterV")), 1e-3);
  EXPECT_NEAR(shown("mExsolWork"), workOfShownVolume(100, 12), 1e-3);
  EXPECT_NEAR(shown("mExsolCooling1") - shown("mExsolCooling0"), 0.01 * 1e4 / (1.2e3 * kM), 2e-3);
  EXPECT_NEAR(shown("mExsolWorkMagma"), shown("mExsolWork") / 99, 1e-3);

  ASSERT_TRUE(o.marker.has_value());
  EXPECT_FLOAT_EQ(o.marker->x, 800.0f);
  EXPECT_FLOAT_EQ(o.marker->y, 100.0f);
  EXPECT_EQ(fields().text("mExsolTK"), "1073.15");
  const std::pair<const char*, double> steppers[] = {
      {"mSpinExsolT", 800},      {"mSpinExsolTK", 1073.15}, {"mSpinExsolP", 100},
      {"mSpinExsolWater", 12},   {"mSpinExsolEnthal", 1e4}, {"mSpinExsolCp", 1.2},
      {"mSpinExsolWaterWt", 1},
  };
  for (const auto& [name, value] : steppers)
    EXPECT_DOUBLE_EQ(fields().stepper(name)->value, value) << name;
  EXPECT_TRUE(log.entries.empty());  // the log is hidden
}

TEST_F(ExsolutionPanelTest, TheSenderDecidesWhichTemperatureFieldLeads)
{
  const struct {
    const char* what;
    ExsolutionSender sender;
    const char* celsius;
    const char* kelvin;
    const char* rewritten;  // the field the other one rewrote
    const char* shows;
    double work;
  } cases[] = {
      {"the kelvin field", ExsolutionSender::KelvinField, "800", "1273.15", "mExsolT", "1000",
       577.243},
      {"no sender: the Celsius field", ExsolutionSender::None, "1000", "500", "mExsolTK",
       "1273.15", 577.243},
      {"no sender, back to 800 C", ExsolutionSender::None, "800", "1273.15", "mExsolTK",
       "1073.15", 479.629},
  };
  for (const auto& c : cases) {
    fields().setText("mExsolT", c.celsius);
    fields().setText("mExsolTK", c.kelvin);
    const ExsolutionOutcome o = calculate(c.sender);
    ASSERT_TRUE(o.calculated) << c.what;
    EXPECT_EQ(fields().text(c.rewritten), c.shows) << c.what;
    EXPECT_NEAR(shown("mExsolWork"), c.work, 1e-3) << c.what;
    EXPECT_FLOAT_EQ(o.marker->x, static_cast<float>(shown("mExsolT"))) << c.what;
  }
}

TEST_F(ExsolutionPanelTest, WorksAndCoolingsAtTheEdgesOfTheirFormulas)
{
  const struct {
    const char* what;
    const char* field;
    const char* text;
    std::vector<const char*> empty;  // result fields left empty
  } cases[] = {
      // the dissolved water takes more room than the free water: negative work and cooling
      {"dissolved volume above the free one", "mExsolWaterMagmaV", "1000", {}},
      {"all of the magma is water", "mExsolWaterWt", "100", {"mExsolWorkMagma"}},
      {"no magma heat capacity", "mExsolMagmaCp", "0", {"mExsolCooling0", "mExsolCooling1"}},
      {"half of the magma is water", "mExsolWaterWt", "50", {}},
  };
  for (const auto& c : cases) {
    doc.setDefaultValues();
    fields().setText(c.field, c.text);
    ASSERT_TRUE(calculate().calculated) << c.what;
    for (const char* field : exsolutionResultFields()) {
      const bool wantEmpty = std::find_if(c.empty.begin(), c.empty.end(), [field](const char* e) {
                               return std::string(e) == field;
                             }) != c.empty.end();
      EXPECT_EQ(fields().text(field).empty(), wantEmpty) << c.what << ": " << field;
    }
    const double Vm = shown("mExsolWaterMagmaV");
    const double W = workOfShownVolume(100, Vm);
    EXPECT_NEAR(shown("mExsolWork"), W, 1e-3) << c.what;
    if (!fields().text("mExsolCooling0").empty()) {
      const double perCent = 0.01 / (1000 * shown("mExsolMagmaCp") * kM);
      EXPECT_NEAR(shown("mExsolCooling0"), perCent * W * kM * 1e3, 2e-3) << c.what;
      EXPECT_NEAR(shown("mExsolCooling1"), perCent * (W * kM * 1e3 + 1e4), 2e-3) << c.what;
    }
    if (!fields().text("mExsolWorkMagma").empty()) {
      const double x = shown("mExsolWaterWt");
      EXPECT_NEAR(shown("mExsolWorkMagma"), x * shown("mExsolWork") / (100 - x), 1e-3) << c.what;
    }
  }
  doc.setDefaultValues();
  fields().setText("mExsolWaterMagmaV", "1000");
  calculate();
  EXPECT_LT(shown("mExsolWork"), 0);
  EXPECT_LT(shown("mExsolCooling0"), 0);
  EXPECT_GT(shown("mExsolCooling1"), 0);  // the enthalpy outweighs the work
}

TEST_F(ExsolutionPanelTest, BadInputEmptiesTheResultsAndWritesNoReport)
{
  const struct {
    const char* what;
    const char* field;
    const char* text;
    ExsolutionSender sender;
  } cases[] = {
      {"empty temperature", "mExsolT", "", ExsolutionSender::None},
      {"text as temperature", "mExsolT", "hot", ExsolutionSender::None},
      {"text in the kelvin field", "mExsolTK", "hot", ExsolutionSender::KelvinField},
      {"temperature below 0 K", "mExsolT", "-300", ExsolutionSender::None},
      {"kelvin temperature 0", "mExsolTK", "0", ExsolutionSender::KelvinField},
      {"empty pressure", "mExsolP", "", ExsolutionSender::None},
      {"pressure 0", "mExsolP", "0", ExsolutionSender::None},
      {"negative pressure", "mExsolP", "-5", ExsolutionSender::None},
      {"text as dissolved volume", "mExsolWaterMagmaV", "12 cm3", ExsolutionSender::None},
      {"empty enthalpy", "mExsolEnthalpy", "", ExsolutionSender::None},
      {"text as heat capacity", "mExsolMagmaCp", "n/a", ExsolutionSender::None},
      {"empty water content", "mExsolWaterWt", " ", ExsolutionSender::None},
      // a work per gram of magma of 150 wt% water would be -1689 J/g
      {"water content above 100 wt%", "mExsolWaterWt", "150", ExsolutionSender::None},
      {"negative water content", "mExsolWaterWt", "-1", ExsolutionSender::None},
  };
  for (const auto& c : cases) {
    doc.setDefaultValues();
    ASSERT_TRUE(calculate().calculated) << c.what;  // fields full of the last results
    log.visible = true;
    log.entries.clear();
    fields().setText(c.field, c.text);
    const ExsolutionOutcome o = calculate(c.sender);
    EXPECT_FALSE(o.calculated) << c.what;
    EXPECT_FALSE(o.marker.has_value()) << c.what;
    EXPECT_FALSE(o.message.empty()) << c.what;
    for (const char* field : exsolutionResultFields())
      EXPECT_EQ(fields().text(field), "") << c.what << ": " << field;
    EXPECT_EQ(fields().text(c.field), c.text) << c.what;  // what was typed stays
    EXPECT_TRUE(log.entries.empty()) << c.what;
    log.visible = false;
  }
}

// The free water is the vapour: below the saturation curve the model has none, and the
// message says that water is liquid there (the model's saturation pressure, python3-iapws:
// 15.5493 bar at 200 C, 0.031699 bar at 25 C, 0.023393 bar at 20 C; the document's table gave
// 0.0234 at 20 C).
TEST_F(ExsolutionPanelTest, AStateWithoutFreeWaterSaysWaterIsLiquidAndTheMarkerGoes)
{
  DocumentCore withTables(0, referenceTables());
  withTables.setDefaultValues();
  PanelFields& f = withTables.fields();
  const struct {
    const char *T, *P;
    const char* says;
  } cases[] = {
      {"20", "100", "Water is liquid at 20.00 \u00b0C and 100 bar (it boils below 0.02339 bar)"},
      {"200", "100", "Water is liquid at 200.00 \u00b0C and 100 bar (it boils below 15.55 bar)"},
      {"25", "1", "Water is liquid at 25.00 \u00b0C and 1 bar (it boils below 0.0317 bar)"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(calculateExsolutionProperties(withTables, ExsolutionSender::None).calculated);
    log.visible = true;
    log.entries.clear();
    f.setText("mExsolT", c.T);
    f.setText("mExsolP", c.P);
    const ExsolutionOutcome o = calculateExsolutionProperties(withTables, ExsolutionSender::None);
    EXPECT_FALSE(o.calculated) << c.T;
    EXPECT_EQ(o.message.rfind(c.says, 0), 0u) << o.message;
    EXPECT_FALSE(o.marker.has_value()) << c.T;
    for (const char* field : exsolutionResultFields())
      EXPECT_EQ(f.text(field), "") << c.T << ": " << field;
    EXPECT_TRUE(log.entries.empty()) << c.T;
    log.visible = false;
    f.setText("mExsolT", "800");  // back to a state with free water
    f.setText("mExsolP", "100");
  }
}

TEST_F(ExsolutionPanelTest, AVisibleLogGetsTheReportOfEachCalculation)
{
  log.visible = true;
  ASSERT_TRUE(calculate().calculated);
  ASSERT_EQ(log.entries.size(), 11u);  // heading, nine lines, scroll
  EXPECT_EQ(log.entries.front().kind, RecordingResultsLog::Entry::RtfBlock);
  // the work computed, not its field's 479.629 padded with a 0: python3-iapws,
  // IAPWS95(T=1073.15, P=10) 876.06370 cm3/mol, 1e7 Pa (V - 12 cm3/mol) / 18.015268 g/mol =
  // 479.62856 J/g
  EXPECT_EQ(log.entries[8].text,
            "Exsolution work                    (J/g water) :     479.6286\n");
  EXPECT_EQ(log.entries.back().kind, RecordingResultsLog::Entry::Scroll);
}

TEST_F(ExsolutionPanelTest, SteppersWriteTheirFieldsAndTellWhatFollows)
{
  ASSERT_TRUE(calculate().calculated);
  const struct {
    const char* stepper;
    const char* field;
    const char* shows;
    const char* twin;
    const char* twinShows;
    ExsolutionStepAction action;
  } cases[] = {
      {"mSpinExsolT", "mExsolT", "810", "mExsolTK", "1083.15", ExsolutionStepAction::Calculate},
      {"mSpinExsolTK", "mExsolTK", "1093.15", "mExsolT", "820", ExsolutionStepAction::Calculate},
      {"mSpinExsolP", "mExsolP", "110", "", "", ExsolutionStepAction::Calculate},
      {"mSpinExsolEnthal", "mExsolEnthalpy", "10100", "", "", ExsolutionStepAction::Calculate},
      {"mSpinExsolCp", "mExsolMagmaCp", "1.3", "", "", ExsolutionStepAction::Calculate},
      {"mSpinExsolWater", "mExsolWaterMagmaV", "13", "", "",
       ExsolutionStepAction::ChangeVolume},
      {"mSpinExsolWaterWt", "mExsolWaterWt", "1.1", "", "", ExsolutionStepAction::ShowFields},
  };
  for (const auto& c : cases) {
    Stepper* s = fields().stepper(c.stepper);
    s->value += s->increment;  // one step up, as the stepper widget does
    EXPECT_EQ(applyExsolutionStepper(doc, c.stepper), c.action) << c.stepper;
    EXPECT_EQ(fields().text(c.field), c.shows) << c.stepper;
    if (*c.twin) {
      EXPECT_EQ(fields().text(c.twin), c.twinShows) << c.stepper;
    }
    if (c.action == ExsolutionStepAction::Calculate)
      calculate();
  }
  EXPECT_EQ(applyExsolutionStepper(doc, "mSpinTsat"), ExsolutionStepAction::None);
}

TEST_F(ExsolutionPanelTest, TheWaterContentStepperRecomputesOnlyTheWorkPerGramOfMagma)
{
  ASSERT_TRUE(calculate().calculated);
  log.visible = true;
  fields().setText("mExsolP", "200");  // typed, not yet calculated: nothing follows it
  PanelFields before = fields();
  fields().stepper("mSpinExsolWaterWt")->value = 20;
  EXPECT_EQ(applyExsolutionStepper(doc, "mSpinExsolWaterWt"), ExsolutionStepAction::ShowFields);
  EXPECT_EQ(fields().text("mExsolWaterWt"), "20");
  EXPECT_NEAR(shown("mExsolWorkMagma"), 20 * shown("mExsolWork") / 80, 1e-3);
  for (const char* field : exsolutionResultFields())
    if (std::string(field) != "mExsolWorkMagma") {
      EXPECT_EQ(fields().text(field), before.text(field)) << field;
    }
  EXPECT_TRUE(log.entries.empty());
  // 100 wt %: no finite work per gram of magma
  fields().stepper("mSpinExsolWaterWt")->value = 100;
  applyExsolutionStepper(doc, "mSpinExsolWaterWt");
  EXPECT_EQ(fields().text("mExsolWorkMagma"), "");
}

TEST_F(ExsolutionPanelTest, TheDiagramTakesTheDissolvedVolumeInCubicMetres)
{
  EXPECT_DOUBLE_EQ(*exsolutionDissolvedVolume(fields()), 1.2e-5);
  fields().setText("mExsolWaterMagmaV", "twelve");
  EXPECT_FALSE(exsolutionDissolvedVolume(fields()).has_value());
}

TEST_F(ExsolutionPanelTest, AVapourWhereWaterIsLiquidIsRefusedWithTheBoilingPressure)
{
  // below the critical temperature free water is vapour only up to its boiling pressure
  // (IAPWS-95, python3-iapws: 85.879 bar at 300 C, 43.229 bar at 255 C); above it the model's
  // vapour root is metastable: 359.47 cm3/mol at 300 C and 90 bar was shown as the free water,
  // without a word. The stable vapour below it is kept: 437.39 cm3/mol at 300 C and 80 bar,
  // 1078.04 cm3/mol at 255 C and 35 bar (IAPWS-95, python3-iapws)
  DocumentCore withTables(0, referenceTables());
  withTables.setDefaultValues();
  PanelFields& f = withTables.fields();
  const struct {
    const char *T, *P;
    const char* says;  // "" for the stable vapour
    double V;          // cm3/mol
  } cases[] = {
      {"300", "90", "Water is liquid at 300.00 \u00b0C and 90 bar (it boils below 85.88 bar): no "
                    "vapour exsolves there.", 0},
      {"255", "45", "Water is liquid at 255.00 \u00b0C and 45 bar (it boils below 43.23 bar): no "
                    "vapour exsolves there.", 0},
      {"300", "80", "", 437.39},
      {"255", "35", "", 1078.04},
  };
  for (const auto& c : cases) {
    f.setText("mExsolT", c.T);
    f.setText("mExsolP", c.P);
    const ExsolutionOutcome o = calculateExsolutionProperties(withTables, ExsolutionSender::None);
    if (*c.says) {
      EXPECT_FALSE(o.calculated) << c.T << " " << c.P;
      EXPECT_EQ(o.message, c.says);
      for (const char* field : exsolutionResultFields())
        EXPECT_EQ(f.text(field), "") << c.T << ": " << field;
    } else {
      ASSERT_TRUE(o.calculated) << o.message;
      EXPECT_NEAR(shownValue(f, "mExsolWaterV"), c.V, 2e-4 * c.V) << c.T << " " << c.P;
    }
  }
}
