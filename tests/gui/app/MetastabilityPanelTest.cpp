// The metastability panel's calculation on the reference water model, driven through the
// document's fields as a user fills them. Expected values: IAPWS-95 recomputed with the
// library's gas constant R = 8.31434 J/(mol K) (liquid at 200 C and 100 bar; superheated and
// stretched liquid and subcooled vapour at 200 C, where the saturation pressure is 15.549 bar,
// and at 25 C), and IAPWS-95 Table 7 at 300 K and 996.556 kg/m3.
#include "gui/app/MetastabilityPanel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PrintedDigits.h"
#include "RecordingResultsLog.h"
#include "gui/app/DocumentCore.h"
#include "kaldux/platform/NumberFormat.h"

using namespace tavol;

namespace {

constexpr double kM = 0.018015268;  // kg/mol

struct MetastabilityPanelTest : testing::Test {
  MetastabilityPanelTest()
  {
    doc.setDefaultValues();
    doc.setMetastabilityDefaults();
    selectPair(0);
    fields().setSelectedRow("mMetaVarXView", 0);
    fields().setSelectedRow("mMetaVarYView", 1);
    log.visible = false;
  }
  PanelFields& fields() { return doc.fields(); }
  kaldux::WaterEOS& model() { return *doc.fluid(); }
  void selectPair(int row)
  {
    fields().setSelectedRow("mChoiceView", row);
    setStatePairInputs(fields(), row);
  }
  double shown(const char* field) const
  {
    const std::optional<double> v = doc.fields().value(field);
    EXPECT_TRUE(v.has_value()) << field << " shows \"" << doc.fields().text(field) << "\"";
    return v.value_or(-1e300);
  }
  MetaOutcome calculate(MetaSender sender = MetaSender::None)
  {
    return calculateMetaProperties(doc, sender);
  }
  // A state of pair 0: T degrees Celsius, P bar, the liquid (tag 1) or vapour cell (tag 0).
  MetaOutcome calculatePair0(double T, double P, int cell)
  {
    selectPair(0);
    fields().setValue("mMetaT", T);
    fields().setValue("mMetaP", P);
    fields().setChoice("mMetaPhase", cell);
    return calculate();
  }

  DocumentCore doc{0, nullptr};
  RecordingResultsLog log;
  ScopedResultsLog registered{&log};
};

void expectRelative(double got, double want, double tolerance, const std::string& what)
{
  EXPECT_NEAR(got, want, tolerance * std::fabs(want)) << what;
}

}  // namespace

TEST_F(MetastabilityPanelTest, LiquidAtTheDefaultsPerMoleAndPerGram)
{
  const MetaOutcome o = calculate();
  ASSERT_TRUE(o.calculated) << o.message;
  const struct {
    const char* field;
    double want;
  } cases[] = {
      {"mMetaV", 20.6850}, {"mMetaRho", 0.870935}, {"mMetaS", 41.7487},
      {"mMetaSs", 2.31741}, {"mMetaH", 15417.33},  {"mMetaHs", 15417.33 / 18.015268},
  };
  for (const auto& c : cases)
    expectRelative(shown(c.field), c.want, 1e-5, c.field);
  // the fields agree with each other: per gram is per mole / M, rho is M / V
  const std::pair<const char*, const char*> perGram[] = {
      {"mMetaU", "mMetaUs"}, {"mMetaA", "mMetaAs"},   {"mMetaG", "mMetaGs"},
      {"mMetaCv", "mMetaCvs"}, {"mMetaCp", "mMetaCps"},
  };
  for (const auto& [molar, gram] : perGram)
    expectRelative(shown(gram), shown(molar) / (1000 * kM), 1e-5, gram);
  expectRelative(shown("mMetaRho"), 1e3 * kM / shown("mMetaV"), 1e-9, "rho = M / V");
  EXPECT_NEAR(shown("mMetaA") - shown("mMetaU"), -473.15 * shown("mMetaS"), 0.02);
  EXPECT_NEAR(shown("mMetaG") - shown("mMetaH"), -473.15 * shown("mMetaS"), 0.02);
  EXPECT_EQ(fields().text("mMetaTk"), "473.15");
  EXPECT_EQ(fields().choice("mMetaPhase"), 1);

  ASSERT_TRUE(o.marker1 && o.marker2);
  EXPECT_FLOAT_EQ(o.marker1->x, 473.15f);
  EXPECT_FLOAT_EQ(o.marker1->y, 100.0f);
  EXPECT_FLOAT_EQ(o.marker2->x, 473.15f);  // diagram 2 shows T against P
  EXPECT_FLOAT_EQ(o.marker2->y, 100.0f);
  const std::pair<const char*, const char*> steppers[] = {
      {"mMetaSpinT", "mMetaT"}, {"mMetaSpinP", "mMetaP"},   {"mMetaSpinV", "mMetaV"},
      {"mMetaSpinRho", "mMetaRho"}, {"mMetaSpinS", "mMetaS"},
  };
  for (const auto& [stepper, field] : steppers)
    EXPECT_DOUBLE_EQ(fields().stepper(stepper)->value, shown(field)) << stepper;
  EXPECT_TRUE(log.entries.empty());  // the log is hidden
}

TEST_F(MetastabilityPanelTest, MetastableStatesOfTheLiquidAndTheVapourSolutions)
{
  const struct {
    const char* what;
    double T, P;
    int cell;
    const char* field;
    double want;
    int cellAfter;  // the side of the critical volume
  } cases[] = {
      {"superheated liquid, 200 C and 1 bar", 200, 1, 1, "mMetaV", 20.8621, 1},
      {"vapour, 200 C and 14 bar", 200, 14, 0, "mMetaV", 2576.63, 0},
      {"subcooled vapour, 200 C and 18 bar", 200, 18, 0, "mMetaV", 1938.04, 0},
      {"stretched liquid, 25 C and -100 bar", 25, -100, 1, "mMetaRho", 0.992441, 1},
  };
  for (const auto& c : cases) {
    const MetaOutcome o = calculatePair0(c.T, c.P, c.cell);
    ASSERT_TRUE(o.calculated) << c.what << ": " << o.message;
    expectRelative(shown(c.field), c.want, 1e-5, c.what);
    EXPECT_NEAR(shown("mMetaP"), c.P, 1e-6 * std::fabs(c.P)) << c.what;
    EXPECT_EQ(fields().choice("mMetaPhase"), c.cellAfter) << c.what;
  }
  // above the critical temperature there is one fluid, denser or less dense than at the
  // critical point: both cells give it (the cell of the other side refused it, "only liquid"),
  // named supercritical fluid, and the cell stays the user's (IAPWS-95, python iapws: 36.68852
  // and 208.5581 cm3/mol at 426.85 C and 500 and 200 bar)
  const struct {
    double P;
    double V;  // cm3/mol
  } supercritical[] = {{500, 36.688518}, {200, 208.55812}};
  for (const auto& c : supercritical) {
    for (int cell : {0, 1}) {
      const MetaOutcome o = calculatePair0(426.85, c.P, cell);
      ASSERT_TRUE(o.calculated) << c.P << ", cell " << cell << ": " << o.message;
      EXPECT_EQ(o.fluid, "supercritical fluid") << c.P;
      EXPECT_EQ(fields().choice("mMetaPhase"), cell) << c.P;
      expectRelative(shown("mMetaV"), c.V, 2e-5, "supercritical");
    }
  }
}

// Cv and Cp of metastable states at T and P, each printed digit against IAPWS-95 evaluated to
// 40 digits (mpmath, the published coefficients; the state's density solved from P on its
// branch). Next to a spinodal or the critical point the volume solved from P carries P's
// rounding over dP/dV, amplified in dP/dV and Cp, as the heating and expansion panels and the
// console's TP report count it: next to Tc the volume is true to 3.4e-11 (liquid) and 9.5e-11
// (vapour) of itself, Cp to 1.6e-9 and 3.8e-9: seven or eight digits, 78784.92 J/(mol K) and
// 4373.2307 J/(g K) (they showed nine, 78784.9226 and 4373.23067, from dP/dV's own rounding
// alone).
TEST_F(MetastabilityPanelTest, CvAndCpOfMetastableStatesShowTheDigitsTheyHold)
{
  const struct {
    const char* what;
    double T, P;  // K, bar
    int cell;
    double cv, cp;     // J/(mol K)
    int cpDigits = 0;  // at most, where the volume's error leaves fewer than the fields' format
  } cases[] = {
      {"superheated liquid, 400 K and 1 bar", 400, 1, 1, 65.44130059444, 76.67124610875},
      {"superheated liquid, 500 K and 1 bar", 500, 1, 1, 58.13792975934, 84.43181622256},
      {"superheated liquid, 550 K and 1 bar", 550, 1, 1, 55.85632440419, 97.45824675302},
      {"superheated liquid, 590 K and 1 bar", 590, 1, 1, 57.46073104548, 171.3975940691},
      {"liquid next to its spinodal, 593.5 K and 1 bar", 593.5, 1, 1, 61.7631218632,
       505.749839768},
      {"subcooled vapour, 350 K and 1 bar", 350, 1, 0, 33.73794343311, 44.83764905111},
      {"vapour next to its spinodal, 326 K and 1 bar", 326, 1, 0, 541.6013722211,
       5958.711535877},
      {"liquid, 646 K and 219 bar", 646, 219, 1, 70.5438192872, 1092.32565937},
      {"liquid next to Tc, 647.09 K and 220.63 bar", 647.09, 220.63, 1, 112.4302310351,
       78784.92258493, 8},
      {"vapour next to Tc, 647.095 K and 220.635 bar", 647.095, 220.635, 0, 120.2383986462,
       225951.1651093, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const MetaOutcome o = calculatePair0(c.T - 273.15, c.P, c.cell);
    ASSERT_TRUE(o.calculated) << o.message;
    const struct {
      const char* field;
      double want;
    } values[] = {{"mMetaCv", c.cv},
                  {"mMetaCp", c.cp},
                  {"mMetaCvs", c.cv / (1000 * kM)},
                  {"mMetaCps", c.cp / (1000 * kM)}};
    for (const auto& v : values) {
      const std::string token = fields().text(v.field);
      EXPECT_NEAR(kaldux::atofC(token), v.want, 0.5 * lastDigitUnit(token) * (1 + 1e-9))
          << v.field << " shows " << token;
      EXPECT_GE(significantDigits(token), 6) << v.field << " shows " << token;
    }
    if (c.cpDigits > 0) {
      for (const char* field : {"mMetaCp", "mMetaCps"})
        EXPECT_LE(significantDigits(fields().text(field)), c.cpDigits)
            << field << " shows " << fields().text(field);
    }
  }
}

TEST_F(MetastabilityPanelTest, DensityAndTemperatureGiveTheIapws95Table7State)
{
  selectPair(5);
  fields().setText("mMetaT", "26.85");
  fields().setText("mMetaRho", "0.996556");
  model().errorflag = 1;  // left by an earlier failed solve: the evaluation clears it
  const MetaOutcome o = calculate();
  ASSERT_TRUE(o.calculated) << o.message;
  expectRelative(shown("mMetaP"), 0.992418352, 1e-6, "P");
  expectRelative(shown("mMetaCvs"), 4.13018112, 1e-5, "cv");
  expectRelative(shown("mMetaSound"), 1501.51914, 1e-5, "sound speed");
  expectRelative(shown("mMetaSs"), 0.393062643, 1e-6, "s");
  ASSERT_TRUE(o.marker1);
  EXPECT_FLOAT_EQ(o.marker1->x, 996.556f);
  EXPECT_FLOAT_EQ(o.marker1->y, 300.0f);
}

TEST_F(MetastabilityPanelTest, EveryPairFedWithTheStateOfPressureAndTemperatureGivesItBack)
{
  ASSERT_TRUE(calculate().calculated);
  const double T = shown("mMetaTk"), V = shown("mMetaV"), S = shown("mMetaS");
  const double H = shown("mMetaH"), rho = 1000 * shown("mMetaRho");
  const struct {
    const char* what;
    int pair;
    MetaSender sender;
    float markerX, markerY;
  } cases[] = {
      {"pressure and molar volume", 1, MetaSender::None, float(V), 100.0f},
      {"pressure and density", 2, MetaSender::None, float(rho), 100.0f},
      {"temperature and entropy", 3, MetaSender::EntropyField, float(S), float(T)},
      {"temperature and entropy per gram", 3, MetaSender::SpecificEntropyField, float(S),
       float(T)},
      {"temperature and molar volume", 4, MetaSender::None, float(V), float(T)},
      {"temperature and density", 5, MetaSender::None, float(rho), float(T)},
  };
  for (const auto& c : cases) {
    // the state of pair 0 as the fields show it; the other fields hold something else
    ASSERT_TRUE(calculatePair0(200, 100, 1).calculated);
    // the model moved away: pairs 1 and 2 solve the temperature from the model's, pair 3 the
    // volume from the model's
    selectPair(c.pair);
    model().temperature(600);
    model().volume(c.pair == 3 ? 1.05e-6 * V : 5e-5);
    if (c.sender == MetaSender::SpecificEntropyField)
      fields().setText("mMetaS", "1");  // the sender's field is the one read
    const MetaOutcome o = calculate(c.sender);
    ASSERT_TRUE(o.calculated) << c.what << ": " << o.message;
    expectRelative(shown("mMetaTk"), T, 1e-8, std::string(c.what) + ": T");
    expectRelative(shown("mMetaV"), V, 1e-8, std::string(c.what) + ": V");
    // from a volume shown to ten digits the liquid's pressure is good to a few parts in 1e8
    // (V dP/dV / P is about -120 here); from an entropy per gram of ten digits (5e-10 J/(g K),
    // with dP/dS some 5e7 Pa per J/(mol K)) to some 4e-8
    const double pressureTolerance =
        c.pair <= 3 && c.sender != MetaSender::SpecificEntropyField ? 1e-8 : 1e-7;
    expectRelative(shown("mMetaP"), 100, pressureTolerance, std::string(c.what) + ": P");
    expectRelative(shown("mMetaS"), S, 1e-8, std::string(c.what) + ": S");
    EXPECT_NEAR(shown("mMetaH"), H, 0.011) << c.what;
    ASSERT_TRUE(o.marker1) << c.what;
    EXPECT_NEAR(o.marker1->x, c.markerX, 1e-6 * c.markerX) << c.what;
    EXPECT_NEAR(o.marker1->y, c.markerY, 1e-6 * c.markerY) << c.what;
  }
}

// The temperature-entropy pair finds its state on the side the cell asks for, whatever state
// came before: the steam of 140 J/(mol K) at 200 C after the liquid, the compressed liquid of
// 40 J/(mol K) after steam. With the other cell it names the side that has the state and keeps
// the cell (it used to turn the cell to the side found). IAPWS-95 (python3-iapws, s(T, rho)
// solved for rho): 1.146941 bar and 34096.64 cm3/mol, 867.8013 bar and 19.64308 cm3/mol.
TEST_F(MetastabilityPanelTest, TemperatureAndEntropyFindTheStateOnTheSideAskedForAfterAnyOther)
{
  const struct {
    const char* what;
    double T, P;  // the state before: the liquid of the defaults, or steam
    int cellBefore;
    double S;
    double wantP, wantV;
    int cell;  // the side of the state
    const char* otherSays;
  } cases[] = {
      {"steam after the liquid", 200, 100, 1, 140, 1.146941, 34096.64, 0,
       "Water of 140 J/(mol K) at 200.00 \u00b0C is vapour (at 1.1469"},
      {"liquid after steam", 200, 1, 0, 40, 867.8013, 19.64308, 1,
       "Water of 40 J/(mol K) at 200.00 \u00b0C is liquid (at 867.8"},
  };
  for (const auto& c : cases) {
    for (const int cell : {1 - c.cell, c.cell}) {
      ASSERT_TRUE(calculatePair0(c.T, c.P, c.cellBefore).calculated) << c.what;
      selectPair(3);
      fields().setChoice("mMetaPhase", cell);
      fields().setValue("mMetaT", 200);
      fields().setValue("mMetaS", c.S);
      const MetaOutcome o = calculate(MetaSender::EntropyField);
      EXPECT_EQ(fields().choice("mMetaPhase"), cell) << c.what << ": the cell stays";
      if (cell != c.cell) {
        EXPECT_FALSE(o.calculated) << c.what;
        EXPECT_EQ(o.message.rfind(c.otherSays, 0), 0u) << c.what << ": " << o.message;
        continue;
      }
      ASSERT_TRUE(o.calculated) << c.what << ": " << o.message;
      expectRelative(shown("mMetaP"), c.wantP, 1e-6, std::string(c.what) + ": P");
      expectRelative(shown("mMetaV"), c.wantV, 1e-6, std::string(c.what) + ": V");
      EXPECT_NEAR(shown("mMetaS"), c.S, 1e-6) << c.what;
    }
  }
}

TEST_F(MetastabilityPanelTest, TheKelvinFieldLeadsWhenItSendsTheCalculation)
{
  const struct {
    const char* what;
    MetaSender sender;
    const char* celsius;
    const char* kelvin;
    double wantKelvin;
  } cases[] = {
      {"kelvin field", MetaSender::KelvinField, "200", "373.15", 373.15},
      {"Celsius field", MetaSender::None, "150", "373.15", 423.15},
      {"the document", MetaSender::Document, "25", "1000", 298.15},
  };
  for (const auto& c : cases) {
    fields().setText("mMetaT", c.celsius);
    fields().setText("mMetaTk", c.kelvin);
    const MetaOutcome o = calculate(c.sender);
    ASSERT_TRUE(o.calculated) << c.what;
    EXPECT_NEAR(shown("mMetaTk"), c.wantKelvin, 1e-9) << c.what;
    EXPECT_NEAR(shown("mMetaT"), c.wantKelvin - 273.15, 1e-9) << c.what;
    EXPECT_FLOAT_EQ(o.marker1->x, static_cast<float>(c.wantKelvin)) << c.what;
  }
}

TEST_F(MetastabilityPanelTest, LiquidFarBelowItsSpinodalIsAFailedCalculation)
{
  // (T C, P bar) well below the liquid spinodal pressure, from 20 to 300 C
  const std::pair<double, double> noLiquid[] = {
      {20, -3000}, {50, -2500}, {100, -2000}, {150, -1500}, {200, -1000}, {250, -700},
      {300, -400},
  };
  for (const auto& [T, P] : noLiquid) {
    ASSERT_TRUE(calculatePair0(25, -100, 1).calculated);  // the stretched liquid still solves
    const MetaOutcome o = calculatePair0(T, P, 1);
    EXPECT_FALSE(o.calculated) << T << " C, " << P << " bar";
    EXPECT_NE(model().errorflag, 0) << T << " C, " << P << " bar";
    EXPECT_FALSE(o.marker1 || o.marker2);
    EXPECT_FALSE(o.message.empty());
    // the stretched liquid's volume, density and entropy are not left beside the refusal
    for (const char* field :
         {"mMetaV", "mMetaRho", "mMetaS", "mMetaSs", "mMetaH", "mMetaCps", "mMetaSound"})
      EXPECT_EQ(fields().text(field), "") << T << " C, " << P << " bar: " << field;
    // the inputs as they were read
    EXPECT_DOUBLE_EQ(shown("mMetaT"), T);
    EXPECT_DOUBLE_EQ(shown("mMetaTk"), T + 273.15);
    EXPECT_DOUBLE_EQ(shown("mMetaP"), P);
  }

  // a volume typed for the pressure-volume pair is emptied with the density and entropy that
  // pair computed: beside the refusal it would read as the refused state's
  selectPair(1);
  fields().setText("mMetaV", "18.1");
  fields().setText("mMetaP", "100");
  ASSERT_TRUE(calculate().calculated);
  EXPECT_FALSE(calculatePair0(20, -3000, 1).calculated);
  EXPECT_EQ(fields().text("mMetaV"), "");
  EXPECT_EQ(fields().text("mMetaRho"), "");
  EXPECT_EQ(fields().text("mMetaS"), "");
}

TEST_F(MetastabilityPanelTest, FailuresEmptyTheStateAndLeaveMarkersSteppersCellAndLog)
{
  const struct {
    const char* what;
    int pair;
    const char* field;
    const char* text;
    std::vector<std::pair<const char*, const char*>> rewritten;  // inputs as read
  } cases[] = {
      {"molar volume 0, T-V", 4, "mMetaV", "0", {{"mMetaV", "0"}, {"mMetaTk", "473.15"}}},
      {"negative molar volume, T-V", 4, "mMetaV", "-20", {{"mMetaV", "-20"}}},
      {"density 0, T-rho", 5, "mMetaRho", "0", {{"mMetaRho", "0"}, {"mMetaT", "200"}}},
      {"negative density, T-rho", 5, "mMetaRho", "-0.5", {{"mMetaRho", "-0.5"}}},
      {"molar volume 0, P-V", 1, "mMetaV", "0", {{"mMetaV", "0"}, {"mMetaP", "100"}}},
      {"density 0, P-rho", 2, "mMetaRho", "0", {{"mMetaRho", "0"}}},
      {"temperature below 0 K, T-rho", 5, "mMetaT", "-300", {{"mMetaT", "-300"}}},
      // no temperature gives 1 cm3/mol at 100 bar: the solve fails
      {"P-V solve that fails", 1, "mMetaV", "1", {{"mMetaV", "1"}, {"mMetaP", "100"}}},
      {"entropy no state has at 200 C", 3, "mMetaS", "300", {{"mMetaS", "300"}}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(calculatePair0(200, 100, 1).calculated) << c.what;
    const PanelFields before = fields();
    const double T = model().T;
    log.visible = true;
    log.entries.clear();
    selectPair(c.pair);
    fields().setText(c.field, c.text);
    const MetaOutcome o = calculate(MetaSender::EntropyField);
    EXPECT_FALSE(o.calculated) << c.what;
    EXPECT_FALSE(o.marker1 || o.marker2) << c.what;
    EXPECT_FALSE(o.message.empty()) << c.what;
    for (const char* field : {"mMetaU", "mMetaH", "mMetaHs", "mMetaCvs", "mMetaSound"})
      EXPECT_EQ(fields().text(field), "") << c.what << ": " << field;
    for (const auto& [field, text] : c.rewritten)
      EXPECT_EQ(fields().text(field), text) << c.what << ": " << field;
    for (const char* stepper : {"mMetaSpinT", "mMetaSpinP", "mMetaSpinV", "mMetaSpinS"})
      EXPECT_EQ(fields().stepper(stepper)->value, before.stepper(stepper)->value)
          << c.what << ": " << stepper;
    EXPECT_EQ(fields().choice("mMetaPhase"), 1) << c.what;
    EXPECT_TRUE(log.entries.empty()) << c.what;
    if (c.pair == 1) {
      EXPECT_DOUBLE_EQ(model().T, T) << c.what << ": the temperature the model had";
    }
    log.visible = false;
  }
}

TEST_F(MetastabilityPanelTest, InputThatIsNoNumberKeepsWhatWasTyped)
{
  const struct {
    const char* what;
    int pair;
    const char* field;
    const char* text;
    MetaSender sender;
  } cases[] = {
      {"empty pressure", 0, "mMetaP", "", MetaSender::None},
      {"text as temperature", 0, "mMetaT", "hot", MetaSender::None},
      {"text in the kelvin field", 3, "mMetaTk", "warm", MetaSender::KelvinField},
      {"text as entropy per gram", 3, "mMetaSs", "2,3", MetaSender::SpecificEntropyField},
      {"empty density", 2, "mMetaRho", " ", MetaSender::None},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(calculatePair0(200, 100, 1).calculated) << c.what;
    selectPair(c.pair);
    fields().setText(c.field, c.text);
    const MetaOutcome o = calculate(c.sender);
    EXPECT_FALSE(o.calculated) << c.what;
    EXPECT_FALSE(o.message.empty()) << c.what;
    EXPECT_EQ(fields().text(c.field), c.text) << c.what;
    EXPECT_EQ(fields().text("mMetaH"), "") << c.what;
  }
}

TEST_F(MetastabilityPanelTest, WithNoStatePairSelectedNothingHappens)
{
  ASSERT_TRUE(calculate().calculated);
  const PanelFields before = fields();
  fields().setSelectedRow("mChoiceView", -1);
  fields().setText("mMetaP", "1");
  const MetaOutcome o = calculate();
  EXPECT_FALSE(o.calculated);
  EXPECT_TRUE(o.message.empty());
  EXPECT_EQ(fields().text("mMetaV"), before.text("mMetaV"));
  EXPECT_EQ(fields().text("mMetaP"), "1");
}

TEST_F(MetastabilityPanelTest, EachPairMakesItsInputsEditable)
{
  // T (mMetaT, stepper), P, V, rho, S (mMetaS, mMetaSs, stepper)
  const struct {
    int row;
    bool T, P, V, rho, S;
  } rows[] = {
      {0, true, true, false, false, false},  {1, false, true, true, false, false},
      {2, false, true, false, true, false},  {3, true, false, false, false, true},
      {4, true, false, true, false, false},  {5, true, false, false, true, false},
      {-1, true, true, false, false, false}, {6, true, true, false, false, false},
  };
  for (const auto& r : rows) {
    setStatePairInputs(fields(), r.row);
    const struct {
      const char* field;
      const char* stepper;
      bool on;
    } controls[] = {
        {"mMetaT", "mMetaSpinT", r.T},     {"mMetaP", "mMetaSpinP", r.P},
        {"mMetaV", "mMetaSpinV", r.V},     {"mMetaRho", "mMetaSpinRho", r.rho},
        {"mMetaS", "mMetaSpinS", r.S},     {"mMetaSs", "mMetaSpinS", r.S},
    };
    for (const auto& c : controls) {
      EXPECT_EQ(fields().isEditable(c.field), c.on) << "row " << r.row << ": " << c.field;
      EXPECT_EQ(fields().stepper(c.stepper)->enabled, c.on) << "row " << r.row << ": " << c.stepper;
    }
    EXPECT_TRUE(fields().isEditable("mMetaTk")) << "row " << r.row;
  }
}

TEST_F(MetastabilityPanelTest, SteppersWriteTheirFieldAndAskForTheCalculation)
{
  const struct {
    const char* stepper;
    const char* field;
    double value;
  } cases[] = {
      {"mMetaSpinT", "mMetaT", 150},   {"mMetaSpinP", "mMetaP", 50},
      {"mMetaSpinV", "mMetaV", 21.5},  {"mMetaSpinRho", "mMetaRho", 0.9},
      {"mMetaSpinS", "mMetaS", 40.5},
  };
  for (const auto& c : cases) {
    fields().stepper(c.stepper)->value = c.value;
    EXPECT_EQ(applyMetaStepper(doc, c.stepper), MetaStepAction::Calculate) << c.stepper;
    EXPECT_DOUBLE_EQ(shown(c.field), c.value) << c.stepper;
  }
  EXPECT_EQ(applyMetaStepper(doc, "mSpinExsolT"), MetaStepAction::None);
  EXPECT_EQ(applyMetaStepper(doc, "nothing"), MetaStepAction::None);
}

// The temperature-volume pair on the other water models takes no state that no phase has: Hill
// at 500 K has a stretch of its isotherm from about 185 to 203 cm3/mol that rises again on both
// sides (between its spinodals, with Cv above 3000 J/(mol K); its root at 150 bar, 97.5 kg/m3,
// had Cv 6677.6), Duan's liquid at 300 K and 18 cm3/mol has Cv -239.97 J/(mol K); Hill's
// liquid at 500 K and 21.4 cm3/mol is taken (IAPWS-95, python iapws: 167.9 bar there).
TEST(MetastabilityPanelOtherModels, TemperatureAndVolumeOfNoPhaseAreRefused)
{
  RecordingResultsLog log;
  log.visible = false;
  ScopedResultsLog registered{&log};
  const struct {
    int model;
    const char* celsius;
    const char* volume;
    bool taken;
  } cases[] = {
      {2, "226.85", "184.8", false}, {2, "226.85", "195", false},
      {6, "26.85", "18", false},     {2, "226.85", "21.4", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.model) + " " + c.celsius + " C " + c.volume + " cm3/mol");
    DocumentCore doc(c.model, nullptr);
    doc.setDefaultValues();
    doc.setMetastabilityDefaults();
    doc.fields().setSelectedRow("mChoiceView", 4);
    setStatePairInputs(doc.fields(), 4);
    doc.fields().setText("mMetaT", c.celsius);
    doc.fields().setText("mMetaV", c.volume);
    const MetaOutcome o = calculateMetaProperties(doc, MetaSender::None);
    EXPECT_EQ(o.calculated, c.taken) << o.message << " P " << doc.fields().text("mMetaP")
                                     << " Cv " << doc.fields().text("mMetaCv");
    if (!c.taken) {
      EXPECT_FALSE(o.message.empty());
    }
  }
}

TEST_F(MetastabilityPanelTest, CompressedLiquidUpTo100GPaIsRefusedWithTheJudgesReason)
{
  // The compressed liquid far below the saturated liquid's volume, after other states: the solve
  // reaches it (IAPWS-95, python3-iapws: 8.4343 cm3/mol at 25 C and 300000 bar, 6.2714 at
  // 999999 bar; SolvedState tests), and the stability judge refuses it: at 25 C a heat capacity
  // at constant volume of 1319 to 8640 J/(mol K), more than any fluid of water has; at 200 C a
  // negative one (IAPWS-95's Cp is negative there). The refusal says why.
  const double cases[][2] = {{25, 300000}, {25, 600000}, {25, 999999}, {200, 600000}};
  ASSERT_TRUE(calculate().calculated);
  ASSERT_TRUE(calculatePair0(200, 15, 0).calculated);  // a subcooled vapour first
  for (const auto& [T, P] : cases) {
    const std::string what = std::to_string(T) + " C, " + std::to_string(P) + " bar";
    const MetaOutcome o = calculatePair0(T, P, 1);
    EXPECT_FALSE(o.calculated) << what;
    EXPECT_EQ(o.message.find("finds no liquid"), std::string::npos) << what << ": " << o.message;
    EXPECT_NE(o.message.find("heat capacity at constant volume"), std::string::npos)
        << what << ": " << o.message;
    for (const char* field : {"mMetaV", "mMetaRho", "mMetaCp", "mMetaSound"})
      EXPECT_EQ(fields().text(field), "") << what << ": " << field;
  }
}

// Every pair of given values on the other models at and beyond their pressure bounds
// (Haar-Gallagher-Kell 4000 bar, Keenan 1000 bar, Hill 10 kbar): a state on the bound is served
// as the temperature-pressure pair serves it (Haar-Gallagher-Kell's liquid at 25 C and 4000 bar
// is 16.01217628 cm3/mol, 1.125098031 g/cm3, S 4.170788231 J/(mol K)), and a state found beyond
// the bound is refused naming the range. Before, the pressure-volume pair found no state on the
// bound ("finds neither liquid nor vapour ... from 200 to 5000 K": the pressures searched past
// the bound were no numbers), and the other pairs said the model finds neither liquid nor vapour
// where the state lies beyond the bound; the pressure refused at 1000.5 bar read "1000 bar".
TEST(MetastabilityPanelOtherModels, StatesAtAndBeyondAPressureBound)
{
  RecordingResultsLog log;
  log.visible = false;
  ScopedResultsLog registered{&log};
  enum Pair { kTP = 0, kPV = 1, kPRho = 2, kTS = 3, kTV = 4, kTRho = 5 };
  const struct {
    int model;
    int pair;
    const char* first;   // T (C) or P (bar)
    const char* second;  // V (cm3/mol), rho (g/cm3) or S (J/(mol K))
    double celsius;      // the temperature served, NaN for a refusal
    const char* said;    // in the refusal
  } cases[] = {
      {4, kPV, "4000", "16.01217628", 25, ""},
      {4, kPV, "4000", "16.0122", 25, ""},
      {4, kPV, "3999", "16.02", NAN, ""},
      {4, kPRho, "4000", "1.125098031", 25, ""},
      {4, kTS, "25", "4.1708", 25, ""},
      {4, kTV, "25", "16.013", 25, ""},
      {5, kPV, "1000", "17.3546326", NAN, ""},
      {2, kPV, "10000", "14.57", NAN, ""},
      {4, kTV, "1000", "33.36", NAN, "Haar-Gallagher-Kell has no state at 1000.00 \u00b0C and"},
      {4, kTRho, "25", "1.13", NAN, "Haar-Gallagher-Kell has no state at 25.00 \u00b0C and"},
      {4, kTS, "25", "3", NAN, "Haar-Gallagher-Kell has no state at 25.00 \u00b0C and"},
      // Keenan puts the state at 1000.53 bar (IAPWS-95, python3-iapws: 994.68), once "1001 bar",
      // then "1000.53 bar": a pressure past its range; the state is named as given
      {5, kTV, "1300", "134.5", NAN,
       "Keenan has no state at 1300.00 \u00b0C and 134.5 cm3/mol (a pressure above 1000 bar)"},
      {5, kTRho, "25", "1.04", NAN, "Keenan has no state at 25.00 \u00b0C and"},
      {2, kTV, "25", "14.3", NAN, "Hill (below 530 K) has no state at 25.00 \u00b0C and"},
      {5, kPV, "1000.5", "134.6", NAN, "Keenan has no state at 1000.5 bar"},
  };
  const char* secondField[] = {"", "mMetaV", "mMetaRho", "mMetaS", "mMetaV", "mMetaRho"};
  for (const auto& c : cases) {
    const std::string what = std::to_string(c.model) + " pair " + std::to_string(c.pair) + " " +
                             c.first + " " + c.second;
    SCOPED_TRACE(what);
    DocumentCore doc(c.model, nullptr);
    doc.setDefaultValues();
    doc.setMetastabilityDefaults();
    doc.fields().setSelectedRow("mChoiceView", c.pair);
    setStatePairInputs(doc.fields(), c.pair);
    doc.fields().setChoice("mMetaPhase", 1);
    const bool givesT = c.pair == kTS || c.pair == kTV || c.pair == kTRho;
    doc.fields().setText(givesT ? "mMetaT" : "mMetaP", c.first);
    doc.fields().setText(secondField[c.pair], c.second);
    const MetaOutcome o = calculateMetaProperties(doc, MetaSender::None);
    if (*c.said) {
      EXPECT_FALSE(o.calculated);
      EXPECT_NE(o.message.find(c.said), std::string::npos) << o.message;
      // Haar-Gallagher-Kell's bounds are this program's, the others' their authors'
      const char* kind =
          c.model == 4 ? "outside its range of validity" : "outside its published range";
      EXPECT_NE(o.message.find(kind), std::string::npos) << o.message;
      continue;
    }
    ASSERT_TRUE(o.calculated) << o.message;
    if (!std::isnan(c.celsius)) {
      const std::optional<double> T = doc.fields().value("mMetaT");
      ASSERT_TRUE(T.has_value());
      EXPECT_NEAR(*T, c.celsius, 0.05);
    }
  }
}

// Saul and Wagner's liquid stretched to -1666 bar at 26.917 C lies past water's liquid spinodal
// (IAPWS-95, python3-iapws: -1659.42 bar at 300.067 K), where IAPWS-95 finds no liquid: it was
// served. It is refused naming that spinodal, as its vapour past water's vapour spinodal is;
// its liquid at -1640 bar, which water has, is still served.
TEST(MetastabilityPanelOtherModels, NoLiquidPastWatersLiquidSpinodal)
{
  RecordingResultsLog log;
  log.visible = false;
  ScopedResultsLog registered{&log};
  for (int model : {3, 0}) {
    SCOPED_TRACE(model);
    DocumentCore doc(model, nullptr);
    doc.setDefaultValues();
    doc.setMetastabilityDefaults();
    doc.fields().setSelectedRow("mChoiceView", 0);
    setStatePairInputs(doc.fields(), 0);
    doc.fields().setChoice("mMetaPhase", 1);
    doc.fields().setText("mMetaT", "26.917");
    doc.fields().setText("mMetaP", "-1666");
    const MetaOutcome o = calculateMetaProperties(doc, MetaSender::None);
    EXPECT_FALSE(o.calculated) << doc.fields().text("mMetaV");
    if (model == 3) {
      EXPECT_NE(o.message.find("water has no liquid at 26.92 \u00b0C below -1659"),
                std::string::npos)
          << o.message;
    }
    EXPECT_EQ(doc.fields().text("mMetaV"), "");
    doc.fields().setText("mMetaP", "-1640");
    const MetaOutcome within = calculateMetaProperties(doc, MetaSender::None);
    EXPECT_TRUE(within.calculated) << within.message;
  }
}

// A model's range refusal is said for the state asked, never for a trial point of the pair's
// solve: HGK's pressure-volume pair at 0.5 bar and 48000 cm3/mol printed "no state at ... and
// 4.87e+07 bar" with the model's 4000-bar note on the standard error stream, whatever the
// panel then showed.
TEST(MetastabilityPanelOtherModels, TrialPointsOfASolveSayNothing)
{
  RecordingResultsLog log;
  log.visible = false;
  ScopedResultsLog registered{&log};
  enum Pair { kPV = 1, kTS = 3 };
  const struct {
    int model;
    int pair;
    const char* first;   // P (bar) or T (C)
    const char* second;  // V (cm3/mol) or S (J/(mol K))
    int phase;
  } cases[] = {
      {4, kPV, "0.5", "48000", 0},
      {4, kPV, "0.5", "48000", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.model) + " pair " + std::to_string(c.pair) + " " + c.first +
                 " " + c.second + " phase " + std::to_string(c.phase));
    DocumentCore doc(c.model, nullptr);
    doc.setDefaultValues();
    doc.setMetastabilityDefaults();
    doc.fields().setSelectedRow("mChoiceView", c.pair);
    setStatePairInputs(doc.fields(), c.pair);
    doc.fields().setChoice("mMetaPhase", c.phase);
    doc.fields().setText(c.pair == kTS ? "mMetaT" : "mMetaP", c.first);
    doc.fields().setText(c.pair == kTS ? "mMetaS" : "mMetaV", c.second);
    testing::internal::CaptureStderr();
    const MetaOutcome o = calculateMetaProperties(doc, MetaSender::None);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("no state at"), std::string::npos) << said << o.message;
  }
}
