// The metastable curve list on the reference water model and its traced tables: the twelve
// curve types, the physics of their rows (each single-phase row a state of the model with the
// curve's constant, each two-phase row on the lever of its saturation row), the edge cases of
// the families, a small fixture table for the crossing row of a two-phase isenthalp, and the
// list's additions, deletions and table texts.
#include "gui/app/MetastableCurveList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ReferenceTables.h"
#include "gui/app/DocumentCore.h"
#include "gui/app/PanelFields.h"
#include "gui/app/WaterModels.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/water/WagnerPruss.h"

using namespace tavol;

namespace {

constexpr double kM = 0.018015268;  // kg/mol
constexpr std::size_t kSat = SharedTables::kSaturationStride;

struct MetastableCurveListTest : testing::Test {
  MetaCurveComputation compute(int type, double value, bool biphasic = false)
  {
    return computeMetastableCurve(model, *referenceTables(), type, value, biphasic);
  }
  // The rows of a computed curve.
  static std::size_t rowsOf(const std::vector<double>& numbers, int type)
  {
    return numbers.size() / columnMap(*curveFamilyOfType(type)).stride;
  }

  kaldux::WagnerPruss model{kaldux::kLiquid};
};

// The saturation row (of the reference table) at a temperature, or null.
const double* saturationRowAt(double T)
{
  const SharedTables& t = *referenceTables();
  for (std::size_t r = 0; r < t.saturationRows(); ++r)
    if (t.satProperties[r * kSat + 3] == T)
      return &t.satProperties[r * kSat];
  return nullptr;
}

}  // namespace

TEST(MetastableCurveTypes, LabelsFormatsAndTheValueEachTypePutsIntoTheWindow)
{
  const struct {
    const char* label;
    const char* biphasic;
    const char* valueLabel;  // of the type's own value
    double value, minimum, maximum, increment;
  } types[kMetaCurveTypeCount] = {
      {"Isotherm", "Biphasic isotherm", "  100.00 \u00b0C", 100, -50, 3000, 1},
      {"Isotherm", "Biphasic isotherm", "  400.00 K", 400, 220, 3000, 1},
      {"Isobar", "Biphasic isobar", "    1.00 bar", 1, -2000, 30000, 1},
      {"Isobar", "Biphasic isobar", "    1.00 MPa", 1, -200, 30000, 1},
      {"Isochor", "Biphasic isochor", "    1.00 cm3/g", 1, 0, 2, 0.1},
      {"Isochor", "Biphasic isochor", "    1.00 g/cm3", 1, 0, 2, 0.1},
      {"Isentrope", "Biphasic isentrope", "   40.00 J/K/mol", 40, 0, 200, 1},
      {"Isentrope", "Biphasic isentrope", "    2.00 J/K/g", 2, 0, 10, 0.1},
      {"Isenthalp", "Biphasic isenthalp", "20000.00 J/mol", 20000, 0, 100000, 1},
      {"Isenthalp", "Biphasic isenthalp", " 1000.00 J/g", 1000, 0, 10000, 1},
      {"Iso Mass Steam %", "Iso Mass Steam %", "   50.00 ", 50, 0, 100, 1},
      {"Iso Volume Steam %", "Iso Volume Steam %", "   50.00 ", 50, 0, 100, 1},
  };
  DocumentCore doc(0, nullptr);
  PanelFields& f = doc.fields();
  for (int type = 0; type < kMetaCurveTypeCount; ++type) {
    const auto& want = types[type];
    const MetaCurveType& t = metaCurveTypes()[static_cast<std::size_t>(type)];
    EXPECT_STREQ(t.label, want.label) << type;
    EXPECT_STREQ(t.biphasicLabel, want.biphasic) << type;
    EXPECT_EQ(kaldux::formatC(t.valueFormat, want.value), want.valueLabel) << type;
    selectMetaCurveType(f, type, doc.tables());
    EXPECT_DOUBLE_EQ(f.value("mMetaCurveValue").value_or(-1), want.value) << type;
    const Stepper& s = *f.stepper("mMetaValueSpin");
    EXPECT_EQ(s.value, want.value) << type;
    EXPECT_EQ(s.minimum, want.minimum) << type;
    EXPECT_EQ(s.maximum, want.maximum) << type;
    EXPECT_EQ(s.increment, want.increment) << type;
    // the steam-fraction cells only with the biphasic option
    f.setChoice("mMetaCalcBiphasic", 0);
    EXPECT_EQ(isMetaCurveTypeEnabled(f, type), type < 10) << type;
    f.setChoice("mMetaCalcBiphasic", 1);
    EXPECT_TRUE(isMetaCurveTypeEnabled(f, type)) << type;
  }
  // the stepper writes the value field and nothing else
  f.stepper("mMetaValueSpin")->value = 42;
  applyMetaCurveStepper(f);
  EXPECT_EQ(f.text("mMetaCurveValue"), "42");
}

TEST_F(MetastableCurveListTest, SinglePhaseRowsHoldTheCurvesConstant)
{
  // isobar at 10 bar: every row at 10 bar
  MetaCurveComputation c = compute(3, 1);
  ASSERT_TRUE(c.curve) << c.message;
  EXPECT_EQ(c.curve->value, 1);  // as typed, in MPa
  EXPECT_EQ(c.curve->label, "Isobar");
  ASSERT_GT(rowsOf(c.curve->liquid, 3), 50u);
  for (std::size_t r = 0; r < rowsOf(c.curve->liquid, 3); ++r)
    EXPECT_NEAR(c.curve->liquid[r * 13 + 2], 10, 1e-6) << r;
  ASSERT_TRUE(c.curve->vapour);
  EXPECT_GT(rowsOf(*c.curve->vapour, 3), 50u);

  // isochor 2 cm3/g: V = 2 M, cm3/mol, in every row
  c = compute(4, 2);
  ASSERT_GT(rowsOf(c.curve->liquid, 4), 100u);
  for (std::size_t r = 0; r < rowsOf(c.curve->liquid, 4); r += 10)
    EXPECT_NEAR(c.curve->liquid[r * 13 + 10], 2 * 1000 * kM, 1e-9) << r;

  // isentrope 2 J/(g K) and isenthalp 1000 J/g: S and H per mole in every row
  const struct {
    int type;
    double value;
    std::size_t item;
  } paths[] = {{7, 2, 6}, {9, 1000, 4}};
  for (const auto& p : paths) {
    c = compute(p.type, p.value);
    ASSERT_TRUE(c.curve) << p.type << ": " << c.message;
    const double molar = p.type % 2 ? 1000 * kM * p.value : p.value;
    const std::size_t n = rowsOf(c.curve->liquid, p.type);
    ASSERT_GT(n, 100u) << p.type;
    for (std::size_t r = 0; r < n; r += std::max<std::size_t>(1, n / 50))
      EXPECT_NEAR(c.curve->liquid[r * 13 + p.item], molar, 1e-6 * std::fabs(molar))
          << p.type << " row " << r;
  }
}

TEST_F(MetastableCurveListTest, IsothermRowsReSolveAtTheirTemperatureAndPressure)
{
  const MetaCurveComputation c = compute(1, 500);
  ASSERT_TRUE(c.curve && c.curve->vapour);
  const struct {
    const std::vector<double>* rows;
    int kind;
  } branches[] = {{&c.curve->liquid, kaldux::kLiquid}, {&*c.curve->vapour, kaldux::kVapour}};
  for (const auto& b : branches) {
    const std::size_t n = rowsOf(*b.rows, 1);
    ASSERT_GT(n, 5u);
    kaldux::WagnerPruss check(kaldux::kLiquid);
    for (std::size_t r = 0; r < n; r += std::max<std::size_t>(1, n / 20)) {
      const double* row = &(*b.rows)[r * 13];
      check.set_the_phase_as(b.kind);
      check.Vl0 = check.Vv0 = 1e-6 * row[0];
      check.calculateFromTP(500, row[1], 0);
      ASSERT_EQ(check.errorflag, 0) << "kind " << b.kind << " row " << r;
      EXPECT_NEAR(1e6 * check.V, row[0], 1e-6 * row[0]) << "kind " << b.kind << " row " << r;
      EXPECT_NEAR(row[12], 1e6 * kM / row[0], 1e-9 * row[12]);
    }
  }
}

TEST_F(MetastableCurveListTest, TwoPhaseRowsLieOnTheLeverOfTheirSaturationRow)
{
  const struct {
    const char* what;
    int type;
    double value;
    std::size_t Qitem, Uitem;  // the constant quantity and U in the row (T is item 0)
    int liquidItem;            // the constant quantity in the saturation row
    double constant;
  } cases[] = {
      {"isochor 40 cm3/mol", 4, 40 / (1000 * kM), 10, 4, 1, 40},
      {"isentrope 80 J/(mol K)", 6, 80, 6, 5, 12, 80},
      {"isenthalp 30000 J/mol", 8, 30000, 4, 5, 6, 30000},
  };
  for (const auto& c : cases) {
    const MetaCurveComputation computed = compute(c.type, c.value, true);
    ASSERT_TRUE(computed.curve) << c.what;
    const std::vector<double>& rows = computed.curve->liquid;
    const std::size_t n = rowsOf(rows, c.type);
    ASSERT_GT(n, 100u) << c.what;
    // the first row of the isentrope is the saturated vapour of entropy 80 (above the
    // critical entropy), the isenthalp's the crossing of the saturated liquid
    for (std::size_t r = 1; r < n; ++r) {
      const double* row = &rows[r * 13];
      const double* sat = saturationRowAt(row[0]);
      ASSERT_NE(sat, nullptr) << c.what << " row " << r;
      EXPECT_NEAR(row[c.Qitem], c.constant, 1e-9 * c.constant) << c.what << " row " << r;
      const double x =
          (c.constant - sat[c.liquidItem]) / (sat[c.liquidItem + 1] - sat[c.liquidItem]);
      EXPECT_NEAR(row[c.Uitem], (1 - x) * sat[4] + x * sat[5], 1e-9 * std::fabs(row[c.Uitem]))
          << c.what << " row " << r;
    }
  }
  // the biphasic isentrope's saturated first row: the vapour of entropy 80 J/(mol K)
  const MetaCurveComputation isentrope = compute(6, 80, true);
  EXPECT_NEAR(isentrope.curve->liquid[6], 80, 1e-6);
  EXPECT_GT(isentrope.curve->liquid[1], 1e6 * kM / 322);

  // steam fractions: 50 % of the mass, or of the volume, in every row
  for (int type : {10, 11}) {
    const MetaCurveComputation steam = compute(type, 50);
    const std::vector<double>& rows = steam.curve->liquid;
    ASSERT_EQ(rowsOf(rows, type), referenceTables()->saturationRows()) << type;
    for (std::size_t r = 1; r < referenceTables()->saturationRows(); r += 37) {
      const double* sat = &referenceTables()->satProperties[r * kSat];
      const double V = rows[r * 11 + 2];
      const double w = (V - sat[1]) / (sat[2] - sat[1]);  // vapour mass fraction
      if (type == 10)
        EXPECT_NEAR(w, 0.5, 1e-9) << r;
      else
        EXPECT_NEAR(w * sat[2] / V, 0.5, 1e-9) << r;  // vapour volume fraction
    }
    if (type == 11) {
      // at low temperature the vapour is so much larger that half the volume is little mass
      const std::size_t last = rowsOf(rows, type) - 1;
      const double* sat = &referenceTables()->satProperties[last * kSat];
      EXPECT_LT((rows[last * 11 + 2] - sat[1]) / (sat[2] - sat[1]), 1e-3);
    }
  }
}

TEST_F(MetastableCurveListTest, EdgeCasesOfTheFamilies)
{
  // a biphasic isotherm at 400 K: the saturated liquid, then the vapour, at one pressure
  MetaCurveComputation c = compute(1, 400, true);
  ASSERT_EQ(rowsOf(c.curve->liquid, 1), 2u);
  EXPECT_FALSE(c.curve->vapour);
  EXPECT_EQ(c.curve->label, "Biphasic isotherm");
  EXPECT_LT(c.curve->liquid[0], c.curve->liquid[13]);
  EXPECT_NEAR(c.curve->liquid[1], c.curve->liquid[14], 1e-7 * c.curve->liquid[1]);
  // a biphasic isobar at 1 bar: two rows at 1 bar, the saturated liquid first
  c = compute(2, 1, true);
  ASSERT_EQ(rowsOf(c.curve->liquid, 2), 2u);
  EXPECT_NEAR(c.curve->liquid[1], 372.76, 0.01);  // the boiling point at 1 bar
  EXPECT_NEAR(c.curve->liquid[10], c.curve->liquid[13 + 10], 1e-6);  // equal fugacities

  // vapour branches up to the critical point only, 647.096 K and 220.64 bar (a fixed 221 bar
  // gave the isobars between them a vapour branch)
  const struct {
    const char* what;
    int type;
    double value;
    bool vapour;
  } branches[] = {
      {"isotherm of 647.096 K", 1, 647.096, true}, {"isotherm of 647.1 K", 1, 647.1, false},
      {"isobar of 22.06 MPa", 3, 22.06, true},     {"isobar of 22.07 MPa", 3, 22.07, false},
      {"isobar of 220.7 bar", 2, 220.7, false},    {"isobar of 22.2 MPa", 3, 22.2, false},
  };
  for (const auto& b : branches) {
    testing::internal::CaptureStdout();  // "Supercritical fluid" is not asked for here
    c = compute(b.type, b.value);
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(c.curve) << b.what;
    EXPECT_EQ(c.curve->vapour.has_value(), b.vapour) << b.what;
  }

  // an isochor of 0.5 g/cm3 (500 kg/m3, above 322) starts at the first fit's 630.58 K
  c = compute(5, 0.5);
  ASSERT_FALSE(c.curve->liquid.empty());
  EXPECT_NEAR(c.curve->liquid[0], 630.58, 0.01);
  EXPECT_NEAR(c.curve->liquid[10], 2000 * kM, 1e-9);  // 2 cm3/g
}

TEST_F(MetastableCurveListTest, RefusedValuesAndFailedStartPoints)
{
  const struct {
    const char* what;
    int type;
    double value;
    bool biphasic;
    bool hideWindow;
  } cases[] = {
      {"isochor of 0 cm3/g", 4, 0, false, false},
      {"isochor of -1 g/cm3", 5, -1, false, false},
      {"biphasic isochor of 0", 4, 0, true, false},
      {"steam mass fraction of 150 %", 10, 150, true, false},
      {"steam volume fraction of -10 %", 11, -10, true, false},
      {"no curve type", -1, 1, false, false},
      {"type 12", 12, 1, false, false},
      {"isentrope of no start state", 6, -5000, false, true},
      {"isenthalp of no start state", 8, -1e7, false, true},
      // curves without a point: the two-phase region has none of these
      {"biphasic isotherm of 700 K", 1, 700, true, false},
      {"biphasic isochor outside the dome at every temperature", 4, 1, true, false},
      {"biphasic isentrope below every saturated liquid's entropy", 6, -50, true, false},
  };
  for (const auto& c : cases) {
    const MetaCurveComputation computed = compute(c.type, c.value, c.biphasic);
    EXPECT_FALSE(computed.curve) << c.what;
    EXPECT_EQ(computed.hideWindow, c.hideWindow) << c.what;
    EXPECT_FALSE(computed.message.empty()) << c.what;
  }
}

// An isentrope starts at its state at 10000 bar. Solved from 1500 K and 1.8e-5 m3/mol that
// state was missed for about one entropy in five (22-24, 40.5-41.5, 48-49.5, 54.5, 64.75-66,
// 91.5-92 J/(mol K) ...), and the curve was refused; those start from the state of the
// entropy on the isobar. IAPWS-95 (python iapws 1.5).
TEST_F(MetastableCurveListTest, IsentropesStartAtTheirStateAt10000BarWhereTheFarStartMisses)
{
  const struct {
    double s;   // J/(mol K)
    double T;   // K at 10000 bar
  } cases[] = {{22, 413.43026}, {40.5, 549.34631}, {54.5, 682.26076}, {65, 803.91786},
               {92, 1237.10949}};
  for (const auto& c : cases) {
    const MetaCurveComputation computed = compute(6, c.s);
    ASSERT_TRUE(computed.curve) << c.s << ": " << computed.message;
    const std::vector<double>& rows = computed.curve->liquid;
    ASSERT_GT(rowsOf(rows, 6), 10u) << c.s;
    EXPECT_NEAR(rows[0], c.T, 1e-3) << c.s;       // T of the first row
    EXPECT_NEAR(rows[2], 10000, 1e-3) << c.s;     // its pressure, bar
    EXPECT_NEAR(rows[6], c.s, 1e-6) << c.s;       // its entropy
  }
}

// An isenthalp starts at a state of its enthalpy at 1000, 5000 or 10000 bar (by its enthalpy),
// checked as an isentrope's start is: sound, of h and at that pressure. The fitted start was
// taken on its status flag alone: a state a few 1e-7 off in h and P (IAPWS-95's 15500 J/mol
// started at 293.68712 K, its first row at 9999.9729 bar) or no phase at all (IAPWS-95's -1880
// J/mol at 213.21 K and 1000 bar, Cv = -2.97 J/(mol K); Hill's and Duan's between their
// spinodals), which gave no point and kept the curve window instead of saying there is no
// start. A fitted start that misses is searched on its isobar from its temperature (Saul and
// Wagner have no liquid at 250 K and 10000 bar). IAPWS-95: python3-iapws 1.5.2, IAPWS95(T=T,
// P=P).h * M bisected in T.
TEST(MetastableCurveRows, IsenthalpsStartAtAStateOfTheirEnthalpyAndPressure)
{
  constexpr int kIapws95 = 0, kHill = 2, kSaulWagner = 3, kDuan = 6;
  const struct {
    int model;
    double h;   // J/mol
    double P;   // bar, of the start; 0: no start
    double T;   // K, of the start; 0: no reference
  } cases[] = {
      {kIapws95, 2500, 1000, 284.1923404},   {kIapws95, 9500, 5000, 301.9351954},
      {kIapws95, 15500, 10000, 293.6866099}, {kSaulWagner, 14000, 10000, 0},
      {kSaulWagner, 50000, 10000, 0},        {kIapws95, -1880, 0, 0},
      {kHill, -1894, 0, 0},                  {kDuan, -4722, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(waterModelStoredName(c.model)) + kaldux::formatC(", %g J/mol", c.h));
    const std::unique_ptr<kaldux::WaterEOS> model = createWaterModel(c.model);
    const MetaCurveComputation m =
        computeMetastableCurve(*model, *modelTables(c.model), 8, c.h, false);
    if (c.P == 0) {
      EXPECT_FALSE(m.curve);
      EXPECT_TRUE(m.hideWindow);
      EXPECT_NE(m.message.find("finds no start point"), std::string::npos) << m.message;
      // the isobar the search ran on, below 8000 J/mol the one of 1000 bar
      EXPECT_NE(m.message.find(" at 1000 bar or so"), std::string::npos) << m.message;
      continue;
    }
    ASSERT_TRUE(m.curve) << m.message;
    const std::vector<double>& rows = m.curve->liquid;
    ASSERT_GE(rows.size(), 13u * 10);
    EXPECT_NEAR(rows[2], c.P, 1e-6 * c.P);  // the first row's pressure
    EXPECT_NEAR(rows[4], c.h, 1e-6 * c.h);  // its enthalpy
    if (c.T > 0) {
      EXPECT_NEAR(rows[0], c.T, 1e-5);
    }
  }
}

// Hill gives no states of water between 530 and 740 K: an isentrope whose start on its isobar
// lies there (IAPWS-95 at 10000 bar: 44 J/(mol K) at about 580 K, 50 at about 640 K, python3-
// iapws 1.5) has no start, and the message says so instead of a search that found none.
TEST(MetastableCurveRows, HillIsentropesStartingInItsGapSaySo)
{
  constexpr int kHill = 2;
  const std::unique_ptr<kaldux::WaterEOS> model = createWaterModel(kHill);
  for (double s : {44.0, 50.0}) {
    const MetaCurveComputation m = computeMetastableCurve(*model, *modelTables(kHill), 6, s, false);
    EXPECT_FALSE(m.curve) << s;
    EXPECT_TRUE(m.hideWindow) << s;
    EXPECT_NE(m.message.find("no states of water between 530 and 740 K"), std::string::npos)
        << s << ": " << m.message;
  }
}

// Curves keep within the accepted states (5000 K, 100 GPa): an isotherm or isobar beyond is
// refused as a state beyond them is, an isentrope ends where it would leave them.
TEST_F(MetastableCurveListTest, CurvesKeepWithinTheAcceptedStates)
{
  for (const auto& [type, value] : {std::pair{1, 5200.0}, std::pair{0, 6000.0},
                                    std::pair{2, 2e6}, std::pair{3, 1.5e5}}) {
    const MetaCurveComputation c = compute(type, value);
    EXPECT_FALSE(c.curve) << type << " " << value;
    EXPECT_EQ(c.message.rfind("A state at ", 0), 0u) << c.message;
    EXPECT_NE(c.message.find("beyond the states Tavol accepts"), std::string::npos) << c.message;
  }
  const MetaCurveComputation hot = compute(6, 150);
  ASSERT_TRUE(hot.curve) << hot.message;
  for (std::size_t r = 0; r < rowsOf(hot.curve->liquid, 6); ++r)
    ASSERT_LE(hot.curve->liquid[r * 13], 5000) << r;
}

// The isochor's start fit runs below the temperatures the model's tables reach (230 K): the
// isochor of 1 cm3/g started at 196.91 K and 1946.5 bar with 50 rows of Cv or Cp <= 0, that of
// 0.95 cm3/g at 165.4 K and 36788 bar. They start at 230 K, with positive heat capacities.
TEST_F(MetastableCurveListTest, IsochorsStartNoCoolerThanTheModelsTables)
{
  for (double value : {1.0, 0.95}) {
    const MetaCurveComputation c = compute(4, value);
    ASSERT_TRUE(c.curve) << value << ": " << c.message;
    const std::vector<double>& rows = c.curve->liquid;
    ASSERT_GT(rowsOf(rows, 4), 100u) << value;
    EXPECT_DOUBLE_EQ(rows[0], 230) << value;
    for (std::size_t r = 0; r < rowsOf(rows, 4); ++r) {
      EXPECT_GE(rows[r * 13], 230) << value << " row " << r;
      EXPECT_GT(rows[r * 13 + 7], 0) << value << " row " << r << ": Cv";
      EXPECT_GT(rows[r * 13 + 8], 0) << value << " row " << r << ": Cp";
    }
    // the pressure of the reference model at 230 K and 1000 kg/m3 is a few hundred bar
    EXPECT_LT(rows[1], 2000) << value;
  }
}

// A two-phase isotherm or isobar is one saturation solve: a solve that fails, or that ends at
// another temperature or pressure, gives no curve (a failed solve at the critical point was
// once drawn as rows at 4507.7 and 0.943 bar, one at 220.9 bar as rows at 1500 K, one at -5 bar
// as NaN). The rows that are drawn are the model's saturated liquid and vapour at the value,
// checked against the IAPWS-95 auxiliary equations (Wagner and Pruss 1993), which the
// reference model meets to 0.02 % of the pressure close to the critical point.
TEST_F(MetastableCurveListTest, TwoPhaseIsothermsAndIsobarsAreSaturationStatesOrNothing)
{
  const struct {
    const char* what;
    int type;
    double value;
  } refused[] = {
      {"isotherm at the critical temperature", 1, 647.096},
      {"isotherm at the critical temperature in C", 0, 373.946},
      {"isobar above the critical pressure", 2, 220.9},
      {"isobar above the critical pressure in MPa", 3, 22.09},
      {"isobar of -5 bar", 2, -5},
      {"isobar of 0 bar", 2, 0},
  };
  for (const auto& c : refused) {
    testing::internal::CaptureStdout();
    const MetaCurveComputation computed = compute(c.type, c.value, true);
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(computed.curve) << c.what;
    EXPECT_FALSE(computed.hideWindow) << c.what;
    EXPECT_FALSE(computed.message.empty()) << c.what;
  }
  const struct {
    const char* what;
    int type;
    double value;
    double T;  // K, none for an isobar
    double P;  // bar, none for an isotherm
  } found[] = {
      {"isotherm 1 K below the critical point", 1, 646.096, 646.096, 0},
      {"isotherm at 100 C", 0, 100, 373.15, 0},
      {"isobar at 220 bar", 2, 220, 0, 220},
      {"isobar at 0.01 bar", 2, 0.01, 0, 0.01},
  };
  for (const auto& c : found) {
    const MetaCurveComputation computed = compute(c.type, c.value, true);
    ASSERT_TRUE(computed.curve) << c.what << ": " << computed.message;
    const std::vector<double>& rows = computed.curve->liquid;
    ASSERT_EQ(rows.size(), 26u) << c.what;
    if (c.T > 0) {  // isotherm rows: V, P, ...
      const double Ps = 1e-5 * kaldux::WaterEOS::saturationPressureWagnerPruss(c.T);
      EXPECT_NEAR(rows[1], Ps, 2e-4 * Ps) << c.what;
      EXPECT_NEAR(rows[14], rows[1], 1e-7 * rows[1]) << c.what;
      EXPECT_LT(rows[0], rows[13]) << c.what;
    } else {  // isobar rows: V, T, P, ...
      EXPECT_NEAR(rows[2], c.P, 1e-6 * c.P) << c.what;
      EXPECT_NEAR(rows[13 + 2], c.P, 1e-6 * c.P) << c.what;
      const double Ps = 1e-5 * kaldux::WaterEOS::saturationPressureWagnerPruss(rows[1]);
      EXPECT_NEAR(Ps, c.P, 2e-4 * c.P) << c.what;
      EXPECT_LT(rows[0], rows[13]) << c.what;
    }
  }
}

// The value stepper of a two-phase isotherm or isobar spans what the model's table holds, from
// its coolest row to its last row with two distinct phases below the critical point; single-
// phase curves keep their own ranges.
TEST(MetastableCurveStepper, TwoPhaseIsothermsAndIsobarsStopAtTheTablesRange)
{
  DocumentCore doc(0, referenceTables());
  doc.setMetastabilityDefaults();
  PanelFields& f = doc.fields();
  const SharedTables& t = doc.tables();
  const std::size_t last = t.saturationRows() - 1;
  const double Tmin = t.saturation(last, 3), Pmin = t.saturation(last, 0);
  // the critical row, then the hottest row with two phases
  const double T2 = t.saturation(1, 3), P2 = t.saturation(1, 0);
  ASSERT_LT(T2, 647.096);
  ASSERT_GT(t.saturation(1, 2), t.saturation(1, 1));
  const struct {
    int type;
    double minimum, maximum;
  } cases[] = {
      {0, Tmin - 273.15, T2 - 273.15}, {1, Tmin, T2}, {2, Pmin, P2}, {3, 0.1 * Pmin, 0.1 * P2},
  };
  for (const auto& c : cases) {
    f.setChoice("mMetaCalcBiphasic", 1);
    selectMetaCurveType(f, c.type, t);
    const Stepper& s = *f.stepper("mMetaValueSpin");
    EXPECT_DOUBLE_EQ(s.minimum, c.minimum) << c.type;
    EXPECT_DOUBLE_EQ(s.maximum, c.maximum) << c.type;
    EXPECT_TRUE(s.value >= s.minimum && s.value <= s.maximum) << c.type;
    // the option off: the type's own range again
    f.setChoice("mMetaCalcBiphasic", 0);
    limitMetaCurveStepper(f, t);
    EXPECT_EQ(s.minimum, metaCurveTypes()[static_cast<std::size_t>(c.type)].minimum) << c.type;
    EXPECT_EQ(s.maximum, metaCurveTypes()[static_cast<std::size_t>(c.type)].maximum) << c.type;
  }
}

// Haar-Gallagher-Kell's own critical point (647.1228 K) lies above water's (647.096 K). From
// 646.0986 K to water's Tc its saturated liquid lies below water's liquid spinodal: the
// isotherm is refused with that reason (it said only "finds no saturation"). Above water's Tc
// water has no saturation: the pairs HGK gave there (647.1 to 647.12 K, 26 rows each) are
// refused, saying so. Just below 646.0986 K the isotherm is served, a saturation of the model.
TEST(MetastableCurveOtherModels, TwoPhaseIsothermsCloseToTheModelsCriticalPoint)
{
  const SharedTablesPtr tables = computeWaterModelTables(4);
  DocumentCore doc(4, tables);
  kaldux::WaterEOS& model = *doc.fluid();
  for (double T : {646.45, 646.9, 647.0, 647.05}) {
    const MetaCurveComputation c = computeMetastableCurve(model, *tables, 1, T, true);
    EXPECT_FALSE(c.curve) << T;
    EXPECT_NE(c.message.find("(its saturated liquid is refused: water has no liquid"),
              std::string::npos)
        << T << ": " << c.message;
    EXPECT_NE(c.message.find("Haar-Gallagher-Kell serves saturated pairs up to 646.0986 K)"),
              std::string::npos)
        << T << ": " << c.message;
  }
  for (double T : {647.1, 647.11, 647.12}) {
    const MetaCurveComputation c = computeMetastableCurve(model, *tables, 1, T, true);
    EXPECT_FALSE(c.curve) << T;
    EXPECT_NE(c.message.find("water has no saturation above its critical temperature, 647.096 "
                             "K: Haar-Gallagher-Kell "),
              std::string::npos)
        << T << ": " << c.message;
  }
  for (double T : {646.0, 646.09}) {
    const MetaCurveComputation c = computeMetastableCurve(model, *tables, 1, T, true);
    ASSERT_TRUE(c.curve) << T << ": " << c.message;
    const std::vector<double>& rows = c.curve->liquid;
    ASSERT_EQ(rows.size(), 26u) << T;
    // one pressure, two volumes, equal Gibbs energies: a saturation state of the model
    EXPECT_NEAR(rows[1], rows[14], 1e-7 * rows[1]) << T;
    EXPECT_LT(rows[0], rows[13]) << T;
    EXPECT_NEAR(rows[6], rows[13 + 6], 1e-6 * std::fabs(rows[6])) << T;
    // below the table's first row, the hottest pair (217.852 bar)
    EXPECT_LT(rows[1], tables->saturation(0, 0)) << T;
  }
}

// HGK's isotherm loops twice at 646.6778 K, where its saturated liquid jumps from 77.44 to
// 77.87 J/(mol K). Its pairs there lie in the band above 646.10 K that it does not serve (its
// liquid is none of water's), so a biphasic isentrope between them says its crossing is missing
// and starts on the table's first two-phase row; every row's A and G are its own (they were the
// hotter liquid's at the crossing: A 21 J/mol off at 77.6), and its Cv and Cp are the liquids'
// weighted by their parts, as in every two-phase row.
TEST(MetastableCurveOtherModels, ABiphasicIsentropeStartsOnTheMixtureOfTwoSaturatedLiquids)
{
  const SharedTablesPtr tables = computeWaterModelTables(4);
  DocumentCore doc(4, tables);
  const double entropies[] = {77.5, 77.6, 77.8};
  double cv[3], cp[3];  // J/(mol K)
  for (int k = 0; k < 3; ++k) {
    const double s = entropies[k];
    SCOPED_TRACE(s);
    const MetaCurveComputation c = computeMetastableCurve(*doc.fluid(), *tables, 6, s, true);
    ASSERT_TRUE(c.curve);
    ASSERT_EQ(c.notes.size(), 1u);
    EXPECT_NE(c.notes.front().find("No saturated liquid of entropy"), std::string::npos)
        << c.notes.front();
    const std::vector<double>& r = c.curve->liquid;
    ASSERT_GT(r.size(), 13u);
    EXPECT_NEAR(r[6], s, 1e-8 * s);
    EXPECT_NEAR(r[3], r[5] - r[0] * r[6], 1e-9 * std::fabs(r[3]));  // A = U - TS
    EXPECT_NEAR(r[7], r[4] - r[0] * r[6], 1e-9 * std::fabs(r[7]));  // G = H - TS
    cv[k] = r[8];
    cp[k] = r[9];
  }
  for (int k = 0; k < 3; ++k) {
    EXPECT_TRUE(std::isfinite(cv[k]) && cv[k] > 0) << cv[k];
    EXPECT_TRUE(std::isfinite(cp[k]) && cp[k] > 0) << cp[k];
  }
}

// A two-phase isenthalp starts on the saturated liquid of its enthalpy, solved on the model: near
// the critical point the first row of 2000 J/g lay at the next table row's 646.496 K and
// 219.05 bar with H = 1995.09 J/g. Every row meets H, and the first two-phase row of an
// isentrope meets S the same way.
TEST_F(MetastableCurveListTest, TwoPhaseCurvesStartOnTheSaturatedStateOfTheirValue)
{
  // the saturated liquid of each enthalpy by IAPWS-95 (python3-iapws 1.5, h'(T) = h solved
  // with brentq to 1e-11 K): T K, P bar, V cm3/mol
  const struct {
    int type;
    double value, T, P, V;
  } cases[] = {
      {9, 2000, 646.7159628, 219.6308591, 47.7066179},
      {9, 1000, 505.2351006, 29.0553501, 21.8550388},
      {8, 30000, 622.4574030, 163.8941411, 31.1972457},
      // 0.018 K below the critical point (python3-iapws 1.5.2, bisected to 1e-13 K): the row
      // lay between the table's rows, at 647.0412 K, whose liquid has 36723 J/mol
      {8, 37000, 647.0785588, 220.5934120, 52.8229370},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const MetaCurveComputation computed = compute(c.type, c.value, true);
    ASSERT_TRUE(computed.curve);
    const std::vector<double>& rows = computed.curve->liquid;
    const std::size_t n = rowsOf(rows, c.type);
    ASSERT_GT(n, 10u);
    const double h = c.type == 9 ? 1000 * kM * c.value : c.value;  // J/mol
    for (std::size_t r = 0; r < n; ++r)
      EXPECT_NEAR(rows[r * 13 + 4], h, 1e-9 * h) << "row " << r;
    EXPECT_NEAR(rows[0], c.T, 2e-6 * c.T);
    EXPECT_NEAR(rows[2], c.P, 2e-6 * c.P);
    EXPECT_NEAR(rows[1], c.V, 2e-6 * c.V);
    EXPECT_GT(rows[0], rows[13]) << "hotter than the first two-phase row";
  }
  // isentropes about the critical entropy (4.41 J/(g K)): the saturated liquid or vapour first
  for (double s : {3.0, 4.3, 4.4, 4.45, 4.6, 6.0}) {
    SCOPED_TRACE(s);
    const MetaCurveComputation computed = compute(7, s, true);
    ASSERT_TRUE(computed.curve);
    const std::vector<double>& rows = computed.curve->liquid;
    const std::size_t n = rowsOf(rows, 7);
    ASSERT_GT(n, 10u);
    for (std::size_t r = 0; r < n; ++r)
      EXPECT_NEAR(rows[r * 13 + 6], 1000 * kM * s, 1e-9 * 1000 * kM * s) << "row " << r;
  }
}

// The saturated first row of a biphasic isentrope whose crossing lies in the last millikelvins
// below Tc: the direct solves fail for steam from Sc (79.3926) to about 79.77 J/(mol K) and for
// water just below Sc, and the row was left out without a word. Each row against mpmath
// IAPWS-95 (50 digits, saturation solved at T, T solved for s; python3-iapws 1.5 gives the same
// P, V and U to 5e-8 of themselves at 79.6 to 79.76). The crossing is found to 1e-8 of s,
// where the saturated entropy changes by 1 J/(mol K) over a few millikelvins: T to a few 1e-7 K.
TEST_F(MetastableCurveListTest, BiphasicIsentropesNextToTheCriticalPointStartOnTheirCrossing)
{
  const struct {
    double s, T, P, V, U;  // J/(mol K), K, bar, cm3/mol, J/mol
  } cases[] = {
      {79.35, 647.0959709204436, 220.6399222685793, 55.788823412618, 36289.94442833101},
      {79.40, 647.0959987467782, 220.6399966502261, 55.975731803008, 36318.17528160491},
      {79.5, 647.0958134033392, 220.6395012196291, 56.350643443841, 36374.61283118095},
      {79.6, 647.0952871951309, 220.6380946929901, 56.726740268862, 36431.02423107039},
      {79.76, 647.0936819673244, 220.6338044503009, 57.330882942018, 36521.22978935537},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.s);
    const MetaCurveComputation computed = compute(6, c.s, true);
    ASSERT_TRUE(computed.curve);
    EXPECT_TRUE(computed.notes.empty());
    const std::vector<double>& rows = computed.curve->liquid;
    ASSERT_GT(rowsOf(rows, 6), 10u);
    EXPECT_NEAR(rows[0], c.T, 1e-6);
    EXPECT_NEAR(rows[2], c.P, 1e-7 * c.P);
    EXPECT_NEAR(rows[1], c.V, 5e-8 * c.V);
    EXPECT_NEAR(rows[5], c.U, 1e-8 * c.U);
    EXPECT_NEAR(rows[6], c.s, 1e-8 * c.s);
    EXPECT_GT(rows[0], rows[13]) << "hotter than the first two-phase row";
  }
}

// A fixture table of three saturation rows whose liquid and vapour enthalpies are (1000,
// 5000), (800, 3000) and (600, 2000) J/mol, at 600, 500 and 400 K.
SharedTables isenthalpFixture()
{
  SharedTables t;
  const double rows[3][5] = {
      // T, Hl, Hv, Vl, Vv
      {600, 1000, 5000, 30, 300},
      {500, 800, 3000, 25, 2500},
      {400, 600, 2000, 20, 20000},
  };
  for (const auto& r : rows) {
    std::vector<double> row(kSat, 0);
    row[0] = r[0] / 100;  // P, bar
    row[1] = r[3];
    row[2] = r[4];
    row[3] = r[0];
    row[6] = r[1];
    row[7] = r[2];
    row[4] = r[1] - 10, row[5] = r[2] - 10;  // U
    row[12] = r[1] / r[0], row[13] = r[2] / r[0];  // S
    t.satProperties.insert(t.satProperties.end(), row.begin(), row.end());
  }
  return t;
}

TEST(MetastableCurveListFixture, ABiphasicIsenthalpCrossesTheSaturatedLiquidOnce)
{
  const SharedTables t = isenthalpFixture();
  kaldux::WagnerPruss model(kaldux::kLiquid);
  // h = 900: below the liquid at 600 K (x = -0.025), in range at 500 K (x = 100/2200) and
  // 400 K (x = 300/1400): the saturated liquid of 900 J/mol first, which the model does not
  // meet between these made-up rows: interpolated in the liquid's enthalpy, halfway (the row's
  // H was the liquids weighted by the fractions, 929 J/mol, and its T and P the 500 K row's)
  const MetaCurveComputation c = computeMetastableCurve(model, t, 8, 900, true);
  ASSERT_TRUE(c.curve);
  const std::vector<double>& rows = c.curve->liquid;
  ASSERT_EQ(rows.size(), 3u * 13);
  const double x = 100.0 / 2200;
  EXPECT_NEAR(rows[0], 550, 1e-12);                    // T
  EXPECT_NEAR(rows[2], 5.5, 1e-12);                    // P
  EXPECT_NEAR(rows[1], 27.5, 1e-12);                   // V of the liquids
  EXPECT_DOUBLE_EQ(rows[4], 900);                      // H asked
  EXPECT_NEAR(rows[12], 1e6 * kM / rows[1], 1e-9);     // density of that V
  // then the two-phase rows at 500 and 400 K
  EXPECT_DOUBLE_EQ(rows[13], 500);
  EXPECT_NEAR(rows[13 + 4], 900, 1e-9);
  EXPECT_NEAR(rows[13 + 1], (1 - x) * 25 + x * 2500, 1e-9);
  EXPECT_DOUBLE_EQ(rows[26], 400);

  // h = 2500: in range from the first row on: no crossing row
  const MetaCurveComputation first = computeMetastableCurve(model, t, 8, 2500, true);
  ASSERT_EQ(first.curve->liquid.size(), 2u * 13);  // above the vapour at 400 K
  EXPECT_DOUBLE_EQ(first.curve->liquid[0], 600);
  EXPECT_NEAR(first.curve->liquid[4], 2500, 1e-9);
}

TEST(MetastableCurveListDocument, AddDeleteAndTheTableOfTheList)
{
  DocumentCore doc(0, referenceTables());
  doc.setMetastabilityDefaults();
  PanelFields& f = doc.fields();
  EXPECT_EQ(metaTableRowCount(doc, "mChoiceView"), 6);
  EXPECT_EQ(metaTableRowCount(doc, "mMetaVarXView"), 11);
  EXPECT_EQ(metaTableRowCount(doc, "mMetaCurvesView"), 0);
  EXPECT_EQ(metaTableRowCount(doc, "other"), 0);
  EXPECT_EQ(metaTableText(doc, "mChoiceView", "", 2), "Pressure - Density");
  EXPECT_EQ(metaTableText(doc, "mMetaVarYView", "", 10), "Cp");
  EXPECT_FALSE(metaTableText(doc, "mChoiceView", "", 6));
  EXPECT_FALSE(metaTableText(doc, "mMetaVarXView", "", -1));

  // the defaults: an isotherm of 100 C; then a biphasic isobar of 5 bar
  MetaCurveValidation v = validateMetaCurve(doc);
  ASSERT_TRUE(v.added) << v.message;
  EXPECT_TRUE(v.hideWindow);
  f.setChoice("mMetaCurveType", 2);
  f.setText("mMetaCurveValue", "5");
  f.setChoice("mMetaCalcBiphasic", 1);
  ASSERT_TRUE(validateMetaCurve(doc).added);
  EXPECT_EQ(f.selectedRow("mMetaCurvesView"), 1);  // the new row is selected
  EXPECT_EQ(metaTableRowCount(doc, "mMetaCurvesView"), 2);
  EXPECT_EQ(metaTableText(doc, "mMetaCurvesView", "label", 0), "Isotherm");
  EXPECT_EQ(metaTableText(doc, "mMetaCurvesView", "valueLabel", 0), "  100.00 \u00b0C");
  EXPECT_EQ(metaTableText(doc, "mMetaCurvesView", "label", 1), "Biphasic isobar");
  EXPECT_FALSE(metaTableText(doc, "mMetaCurvesView", "other", 1));
  EXPECT_FALSE(metaTableText(doc, "mMetaCurvesView", "label", 2));
  const int first = doc.metastability().curves[0].id;
  const int second = doc.metastability().curves[1].id;
  EXPECT_NE(first, second);
  EXPECT_EQ(metaCurveRowOfId(doc.metastability(), second), 1);

  // a refused isochor adds nothing and keeps the window
  f.setChoice("mMetaCurveType", 4);
  f.setText("mMetaCurveValue", "0");
  v = validateMetaCurve(doc);
  EXPECT_FALSE(v.added);
  EXPECT_FALSE(v.hideWindow);
  EXPECT_EQ(f.text("mMetaCurveValue"), "0");
  EXPECT_EQ(metaTableRowCount(doc, "mMetaCurvesView"), 2);
  f.setText("mMetaCurveValue", "lots");
  EXPECT_FALSE(validateMetaCurve(doc).added);

  // delete the selected row, then nothing without a selection
  f.setSelectedRow("mMetaCurvesView", 0);
  EXPECT_TRUE(deleteMetaCurve(doc));
  EXPECT_EQ(metaTableRowCount(doc, "mMetaCurvesView"), 1);
  EXPECT_EQ(metaCurveRowOfId(doc.metastability(), first), -1);
  EXPECT_EQ(metaCurveRowOfId(doc.metastability(), second), 0);
  EXPECT_EQ(f.selectedRow("mMetaCurvesView"), -1);
  EXPECT_FALSE(deleteMetaCurve(doc));
  EXPECT_EQ(metaTableRowCount(doc, "mMetaCurvesView"), 1);
}

// Every row the list draws of a single-phase curve is a state of the model: evaluated again at
// the row's temperature and volume it gives the row's pressure, it holds the curve's constant
// (the pressure and volume to 1e-7, entropy and enthalpy to the list's printed digits), the
// model's judge of a point of a curve passes it (a curve carries the model's own branches, up
// to its own spinodals), dP/dV < 0, and below the critical point the liquid branch lies below
// the critical volume, the vapour branch above it, also just below the critical point, where
// the loop between them is narrower than a step of the trace. On IAPWS-95 and HGK, and the isentropes and
// isenthalps on Saul and Wagner, HGK and Keenan (these two started them at 10000 bar, beyond
// their 4000 and 1000 bar, and refused them all: they start within their ranges now). IAPWS-95
// at a few rows of the isotherms' volume grid, V = 15 cm3/mol (100 m3/mol / 15 cm3/mol)^(k/1000):
// python3-iapws 1.5 (IAPWS95()._Helmholtz, the single phase, metastable or not).
TEST(MetastableCurveRows, EveryDrawnRowIsAStateOfTheModelOnItsSide)
{
  struct Curve {
    const char* what;
    int type;
    double value;
  };
  const std::vector<Curve> isolines = {
      {"isotherm 300 K", 1, 300},       {"isotherm 500 K", 1, 500},
      {"isotherm 640 K", 1, 640},       {"isotherm 800 K", 1, 800},
      {"isobar 1 bar", 2, 1},           {"isobar 100 bar", 2, 100},
      {"isobar 500 bar", 2, 500},       {"isobar -10 bar", 2, -10},
      {"isobar -1 MPa", 3, -1},          {"isobar -1000 bar", 2, -1000},
      {"isochor 1.1 cm3/g", 4, 1.1},
      {"isochor 3 cm3/g", 4, 3},        {"isochor 0.2 g/cm3", 5, 0.2},
      // loops narrower than the trace's steps
      {"isobar 220.6 bar", 2, 220.6},   {"isobar 220.639 bar", 2, 220.639},
      {"isotherm 647.0959 K", 1, 647.0959},
  };
  const std::vector<Curve> paths = {
      {"isentrope 60 J/(K mol)", 6, 60},   {"isentrope 120 J/(K mol)", 6, 120},
      {"isenthalp 20000 J/mol", 8, 20000}, {"isenthalp 50000 J/mol", 8, 50000},
  };
  // stretches bisected to their end: Anderko H2O's isenthalp ended on a row of dP/dV = -0 at
  // 648.409 K (64.7945 cm3/mol, 222.6963 bar), Saul and Wagner's isentrope (among `paths`) on
  // one a bit of V past water's vapour spinodal at 375.384 K (7798.50 cm3/mol, 3.7376192 bar),
  // both refused by TV
  const std::vector<Curve> bisectedEnds = {{"isenthalp 40000 J/mol", 8, 40000}};
  // isobars at the models' published pressure tops and isotherms at their temperature tops:
  // Keenan's 1000 bar isobar wrote rows at 260-264 K whose V, as written, gives a pressure just
  // past 1000 bar, which TV refused (17.179340770951253 cm3/mol at 260 K)
  const std::vector<Curve> anderkoTops = {{"isobar 5000 bar", 2, 5000},
                                          {"isotherm 1273.15 K", 1, 1273.15}};
  const std::vector<Curve> hillTops = {{"isobar 10000 bar", 2, 10000},
                                       {"isotherm 1273.15 K", 1, 1273.15}};
  const std::vector<Curve> hgkTops = {{"isobar 4000 bar", 2, 4000},
                                      {"isotherm 1273.15 K", 1, 1273.15}};
  const std::vector<Curve> keenanTops = {{"isobar 1000 bar", 2, 1000},
                                         {"isotherm 1573.15 K", 1, 1573.15}};
  constexpr int kIapws95 = 0, kAnderko = 1, kHill = 2, kSaulWagner = 3, kHgk = 4, kKeenan = 5;
  const struct {
    int model;
    const std::vector<Curve>* curves;
  } runs[] = {{kIapws95, &isolines}, {kIapws95, &paths}, {kHgk, &isolines},
              {kSaulWagner, &paths},  {kHgk, &paths},     {kKeenan, &paths},
              {kAnderko, &bisectedEnds}, {kAnderko, &anderkoTops}, {kHill, &hillTops},
              {kHgk, &hgkTops},       {kKeenan, &keenanTops}};
  for (const auto& run : runs) {
    const SharedTablesPtr tables = modelTables(run.model);
    const std::unique_ptr<kaldux::WaterEOS> model = createWaterModel(run.model);
    const std::unique_ptr<kaldux::WaterEOS> check = createWaterModel(run.model);
    const double Tc = model->criticalTemperature, Pc = 1e-5 * model->criticalPressure;
    const double Vc = 1e6 * model->Vc;
    for (const Curve& curve : *run.curves) {
      SCOPED_TRACE(std::string(waterModelStoredName(run.model)) + ", " + curve.what);
      const MetaCurveComputation c =
          computeMetastableCurve(*model, *tables, curve.type, curve.value, false);
      ASSERT_TRUE(c.curve) << c.message;
      const CurveSource family = *curveFamilyOfType(curve.type);
      const struct {
        const std::vector<double>* rows;
        const char* branch;
      } branches[] = {{&c.curve->liquid, "liquid"},
                      {c.curve->vapour ? &*c.curve->vapour : nullptr, "vapour"}};
      for (const auto& b : branches) {
        if (!b.rows)
          continue;
        const bool vapour = std::string(b.branch) == "vapour";
        // a vapour branch is drawn with rows
        if (vapour) {
          EXPECT_FALSE(b.rows->empty());
        }
        for (std::size_t r = 0; r + 13 <= b.rows->size(); r += 13) {
          const double* row = &(*b.rows)[r];
          // a break row (nan) where the curve goes on past a stretch without rows, between two
          // rows
          if (std::all_of(row, row + 13, [](double x) { return std::isnan(x); })) {
            EXPECT_TRUE(r > 0 && r + 26 <= b.rows->size()) << b.branch << " row " << r / 13;
            continue;
          }
          double T = 0, V = 0, P = 0;  // K, cm3/mol, bar
          double constant = 0, held = curve.value;
          switch (family) {
            case CurveSource::Isotherm:
              T = curve.value, V = row[0], P = row[1];
              break;
            case CurveSource::Isobar:
              V = row[0], T = row[1], P = row[2], constant = P;
              held = curve.type == 3 ? 10 * curve.value : curve.value;
              break;
            case CurveSource::Isochor:
              T = row[0], P = row[1], V = row[10], constant = V;
              held = curve.type == 4 ? 1000 * kM * curve.value : 1000 * kM / curve.value;
              break;
            default:
              T = row[0], V = row[1], P = row[2];
              constant = curve.type == 6 ? row[6] : row[4];
              break;
          }
          check->errorflag = 0;
          check->refusal.clear();
          check->calculateFromTV(T, 1e-6 * V, 0);
          const std::string at = kaldux::formatC("%s row %zu at %.6f K and %.6f cm3/mol",
                                                 b.branch, r / 13, T, V);
          ASSERT_EQ(check->errorflag, 0) << at;
          EXPECT_LT(check->dPdV, 0) << at;
          // within the published range as TV reads it (a pressure at most a solve's rounding
          // past its bound)
          EXPECT_FALSE(check->outsidePublishedRangeAt(T, check->P)) << at;
          // as TV judges the row typed back (V in cm3/mol), a state of the model's substance
          EXPECT_EQ(check->judgeStateAtTV(1e-6 * V), "") << at;
          check->calculateFromTV(T, 1e-6 * V, 0);
          EXPECT_NEAR(1e-5 * check->P, P, 1e-7 * std::fabs(P) + 1e-7) << at;
          // the constant to the digits the list prints it with (%.2f)
          if (family == CurveSource::Isentrope) {
            EXPECT_NEAR(check->S, held, 0.005) << at;
          } else if (family == CurveSource::Isenthalp) {
            EXPECT_NEAR(check->H, held, 0.005) << at;
          }
          if (family == CurveSource::Isobar || family == CurveSource::Isochor) {
            EXPECT_NEAR(constant, held, 1e-7 * std::fabs(held) + 1e-5) << at;
          } else if (family != CurveSource::Isotherm) {
            EXPECT_NEAR(constant, held, 0.005) << at;
          }
          // the side asked, below the critical point
          const bool sided = family == CurveSource::Isotherm   ? T < Tc
                             : family == CurveSource::Isobar ? P < Pc
                                                               : false;
          if (sided && vapour) {
            EXPECT_GT(V, Vc) << at;
          } else if (sided) {
            EXPECT_LT(V, Vc) << at;
          }
        }
      }
      // no vapour has a pressure not above 0
      if (family == CurveSource::Isobar && !(curve.value > 0)) {
        EXPECT_FALSE(c.curve->vapour);
      }
    }
  }

  // IAPWS-95 rows of the isotherms' volume grid: P (bar) at T (K) and V (cm3/mol)
  const struct {
    double T, V, P;
    const char* branch;
  } water[] = {
      {500, 18.9867175664, 2074.948746, "liquid"},   {500, 21.8708201282, -51.50338551, "liquid"},
      {500, 1987.59034069, 19.03786854, "vapour"},   {300, 18.1124902187, -41.66075504, "liquid"},
      {300, 99421.464015, 0.2438170431, "vapour"},   {640, 29.9463050097, 321.4922094, "liquid"},
      {640, 100.411676148, 202.9083107, "vapour"},
  };
  kaldux::WagnerPruss reference(kaldux::kLiquid);
  for (const auto& w : water) {
    SCOPED_TRACE(kaldux::formatC("%g K, %g cm3/mol", w.T, w.V));
    const MetaCurveComputation c = computeMetastableCurve(reference, *referenceTables(), 1, w.T, false);
    ASSERT_TRUE(c.curve && c.curve->vapour);
    const std::vector<double>& rows =
        std::string(w.branch) == "vapour" ? *c.curve->vapour : c.curve->liquid;
    bool found = false;
    for (std::size_t r = 0; r + 13 <= rows.size(); r += 13)
      if (std::fabs(rows[r] - w.V) <= 1e-9 * w.V) {
        found = true;
        EXPECT_NEAR(rows[r + 1], w.P, 1e-7 * std::fabs(w.P) + 1e-7);
      }
    EXPECT_TRUE(found) << w.branch;
  }
}

// HGK's and Keenan's isentropes and isenthalps start within their ranges (4000 bar
// and 1273.15 K, 1000 bar and 1573.15 K), where a state of the constant lies there: 1 % below
// the top pressure, or on the isotherm 1 % below the top temperature; every row lies inside the
// range. One whose states lie beyond the range (an enthalpy of 90000 J/mol, above 1273.15 K at
// every pressure HGK takes) is refused, the refusal naming the range.
TEST(MetastableCurveRows, PathsStartWithinTheModelsRange)
{
  constexpr int kHgk = 4, kKeenan = 5;
  struct Case {
    int model;
    int type;  // 6 isentrope in J/(K mol), 8 isenthalp in J/mol
    double value;
    const char* refusal;  // a part of it, or null where the curve is drawn
  };
  const Case cases[] = {
      {kHgk, 6, 60, nullptr},     {kHgk, 6, 120, nullptr},     {kHgk, 8, 20000, nullptr},
      {kKeenan, 6, 120, nullptr}, {kKeenan, 8, 50000, nullptr},
      {kHgk, 8, 90000, "within its range of validity (up to 1273.15 K, up to 4000 bar)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(waterModelStoredName(c.model)) + kaldux::formatC(", %g", c.value));
    const std::unique_ptr<kaldux::WaterEOS> model = createWaterModel(c.model);
    const double Tmax = model->rangeTmax, Pmax = 1e-5 * model->rangePmax;
    const MetaCurveComputation m =
        computeMetastableCurve(*model, *modelTables(c.model), c.type, c.value, false);
    if (c.refusal) {
      EXPECT_FALSE(m.curve);
      EXPECT_NE(m.message.find(c.refusal), std::string::npos) << m.message;
      continue;
    }
    ASSERT_TRUE(m.curve) << m.message;
    const std::vector<double>& rows = m.curve->liquid;
    ASSERT_GE(rows.size(), 13u * 10);
    for (std::size_t r = 0; r + 13 <= rows.size(); r += 13) {
      EXPECT_LE(rows[r], Tmax) << "row " << r / 13;
      EXPECT_LE(rows[r + 2], Pmax) << "row " << r / 13;
    }
  }
}

// Duan's and Anderko's liquid has no Cv of 3R at the isobars' 250 K start (Duan's at 300 bar up
// to 503.09 K, at 226.21 bar to 502.63 K; Anderko's at 230 bar to 400.04 K, at 200 bar to
// 399.94 K): the liquid (above Pc the supercritical) branch starts at the coolest state the
// model gives at that pressure instead of having no point. Each row lies on the asked isobar, and its volume, interpolated at T, is the
// model's own T-P solve there (fluid-commands --model NAME TP T P).
TEST(MetastableCurveRows, IsobarsStartWhereTheModelFirstHoldsThePressure)
{
  constexpr int kAnderko = 1, kDuan = 6, kIsobarBar = 2;
  constexpr std::size_t kStride = 13;  // V (cm3/mol), T (K), P (bar), ...
  const struct {
    const char* what;
    int model;
    double P;      // bar
    double T[3];   // K
    double V[3];   // cm3/mol, of the model's T-P solve
  } cases[] = {
      {"Duan above Pc", kDuan, 300, {520, 700, 1000}, {21.7047, 92.9129, 255.248}},
      {"Duan just above Pc", kDuan, 226.21, {520, 700, 1000}, {21.8771, 167.205, 345.239}},
      {"Duan's liquid below Pc", kDuan, 200, {550, 600, 600}, {23.1716, 26.4909, 26.4909}},
      {"Anderko above Pc", kAnderko, 230, {410, 600, 700}, {19.0494, 26.2392, 161.384}},
      {"Anderko's liquid below Pc", kAnderko, 200, {400, 500, 600}, {18.9169, 21.2603, 26.5957}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::unique_ptr<kaldux::WaterEOS> model = createWaterModel(c.model);
    const MetaCurveComputation m =
        computeMetastableCurve(*model, *modelTables(c.model), kIsobarBar, c.P, false);
    ASSERT_TRUE(m.curve) << m.message;
    const std::vector<double>& rows = m.curve->liquid;
    ASSERT_GE(rows.size(), kStride * 10);
    std::string said;
    for (const std::string& note : m.notes)
      said += note + "\n";
    for (std::size_t r = 0; r < rows.size(); r += kStride) {
      // a break row (nan) between two rows, where the isobar goes on past a stretch of states
      // the model gives and water has not, which the notes name
      if (std::all_of(rows.begin() + r, rows.begin() + r + kStride,
                      [](double x) { return std::isnan(x); })) {
        EXPECT_TRUE(r > 0 && r + 2 * kStride <= rows.size()) << r / kStride;
        EXPECT_NE(said.find(": no rows from T = "), std::string::npos) << said;
        continue;
      }
      ASSERT_NEAR(rows[r + 2], c.P, 1e-6 * c.P) << "row at " << rows[r + 1] << " K";
    }
    for (int k = 0; k < 3; ++k) {
      double V = NAN;
      for (std::size_t r = kStride; r < rows.size() && std::isnan(V); r += kStride) {
        const double T0 = rows[r - kStride + 1], T1 = rows[r + 1];
        if ((T0 - c.T[k]) * (T1 - c.T[k]) <= 0 && T0 != T1)
          V = rows[r - kStride] + (rows[r] - rows[r - kStride]) * (c.T[k] - T0) / (T1 - T0);
      }
      EXPECT_NEAR(V, c.V[k], 1e-3 * c.V[k]) << c.T[k] << " K";
    }
  }
}

// The list's isenthalps and isentropes go on past the states water has not, as its isochors do,
// and say each stretch without rows among the curve's notes. Duan's isenthalp of 47045 J/mol
// leaves water's vapour (past IAPWS-95's vapour spinodal) and comes back to it below the dome
// at 338.27 K and 1.4287 bar, IAPWS-95's vapour spinodal there (python3-iapws 1.5.2,
// IAPWS95()._phir, (dP/drho)_T = 0 bisected); the list's curve ended at the first refused state.
TEST(MetastableCurveRows, PathsGoOnPastTheStatesWaterHasNot)
{
  constexpr int kDuan = 6;
  const std::unique_ptr<kaldux::WaterEOS> model = createWaterModel(kDuan);
  const MetaCurveComputation m =
      computeMetastableCurve(*model, *modelTables(kDuan), 8, 47045.216087252, false);
  ASSERT_TRUE(m.curve) << m.message;
  std::string said;
  for (const std::string& note : m.notes)
    said += note + "\n";
  EXPECT_NE(said.find("no rows from T = "), std::string::npos) << said;
  EXPECT_NE(said.find("to 338.266 K: the model refuses the state there (water has no vapour "
                      "at 338.38 \u00b0C above "),
            std::string::npos)
      << said;
  const std::vector<double>& rows = m.curve->liquid;
  bool resumed = false;
  for (std::size_t k = 0; k + 13 <= rows.size(); k += 13)
    if (std::fabs(rows[k] - 338.2655085) < 1e-6) {
      resumed = true;
      EXPECT_NEAR(rows[k + 2], 1.428722275, 1e-5);
    }
  EXPECT_TRUE(resumed) << said;
}
