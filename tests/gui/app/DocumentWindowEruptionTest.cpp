// The eruption-energy tab of a new document window, offscreen: calculated once when the window
// is loaded whatever tab is shown, nothing more when the tab is selected, and its fields,
// steppers and unit acting on each other, and values outside their fields' ranges.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QStatusBar>
#include <cmath>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "WindowDriver.h"
#include "gui/app/PanelFields.h"
#include "gui/app/StepperWidget.h"

using namespace tavol;

namespace {

struct EruptionWindowTest : testing::Test, WindowDriver {};

}  // namespace

TEST_F(EruptionWindowTest, CalculatedWhenTheWindowIsLoaded)
{
  EXPECT_EQ(window.tabView()->currentIndex(), 0);
  EXPECT_EQ(shown("mCalZmax"), "980.1615306");
  EXPECT_EQ(shown("mCalEnergykt"), "4.180602007");
  EXPECT_FALSE(window.field("mCalEnergyGJ")->isReadOnly());
  EXPECT_NE(window.stepper("mCalSpinEnergyGt"), nullptr);

  // selecting the tab calculates nothing
  window.core().fields().setText("mCalZ", "1");
  log.entries.clear();
  window.selectTab(4);
  EXPECT_EQ(window.core().fields().text("mCalZ"), "1");
  EXPECT_TRUE(log.entries.empty());
}

TEST_F(EruptionWindowTest, FieldsSteppersAndUnitActOnEachOther)
{
  window.selectTab(4);
  type("mCalZmax", "490.0807653");  // half the height: twice the mixture
  EXPECT_EQ(shown("mCalRockDrivenMass"), "51");
  EXPECT_EQ(shown("mCalWaterMassPercent"), "1.923076923");

  // an energy typed in one unit gives the mass, and the other units follow: 1 GJ is 1/4600 kt
  // (a typed energy stayed beside the others' old values)
  type("mCalEnergyGJ", "1");
  EXPECT_EQ(shown("mCalEnergyGJ"), "1");
  EXPECT_NEAR(shown("mCalEnergykt").toDouble(), 1 / 4600.0, 1e-9 / 4600);
  EXPECT_NEAR(shown("mCalEnergyGt").toDouble(), 1e-6 / 4600, 1e-15 / 4600);
  // E = Mm 1e9 kg 1000 W 1e-9 (0.01 x) GJ with W = 500 J/g and x = 100/52 %
  EXPECT_NEAR(shown("mCalMagmaMass").toDouble(), 1 / (1e3 * 500 * 1e-9 * 1e9 / 52), 1e-12);
  type("mCalMagmaMass", "1");

  window.stepper("mCalSpinMagmaMass")->stepUp();
  EXPECT_EQ(shown("mCalMagmaMass"), "2");
  const double kt = shown("mCalEnergykt").toDouble();
  window.choiceGroup("mCalMagmaMassUnit")->button(3)->click();
  EXPECT_NEAR(shown("mCalEnergykt").toDouble(), 1000 * kt, 1e-6 * kt);
  EXPECT_EQ(shown("mCalMagmaMass"), "2");
}

// A work that is not positive lifts and moves nothing: it is refused, naming the field, and
// what depends on it is emptied (a work of -100 J/g showed Zmax -196.03 m and -3846.15 GJ).
// The efficiency stays as typed, also when the available work is stepped meanwhile; the
// closed form (1 + m) g Zmax = 1000 zeta W gives 980.1615306 m again for 500 J/g.
TEST_F(EruptionWindowTest, AWorkThatIsNotPositiveIsRefused)
{
  window.selectTab(4);
  const struct {
    const char* typed;
    const char* said;
  } cases[] = {
      {"-100", "Work (J/g) must be above 0."},
      {"0", "Work (J/g) must be above 0."},
      {"5,5", "Work (J/g) \"5,5\" is not a number: write it with a decimal point, 5.5."},
  };
  for (const auto& c : cases) {
    type("mCalWork", c.typed);
    EXPECT_EQ(window.statusBar()->currentMessage().toStdString(), c.said) << c.typed;
    for (const char* field : {"mCalAvailableWork", "mCalZmax", "mCalVmax", "mCalZ", "mCalV",
                              "mCalEnergyGJ", "mCalEnergykt", "mCalEnergyMt", "mCalEnergyGt"})
      EXPECT_EQ(shown(field), "") << c.typed << ": " << field;
    window.stepper("mCalSpinAvailableWork")->stepUp();
    EXPECT_EQ(shown("mCalDzeta"), "0.5") << c.typed;
    EXPECT_EQ(shown("mCalWork"), c.typed);
  }
  type("mCalWork", "500");
  EXPECT_EQ(window.statusBar()->currentMessage(), "");
  EXPECT_EQ(shown("mCalZmax"), "980.1615306");
  EXPECT_EQ(shown("mCalEnergykt"), "4.180602007");
}

namespace {

// The fields whose values follow from each quantity that a field drives.
const std::vector<const char*> kFromRockMass = {
    "mCalWaterMassPercent", "mCalWaterVolumePercent", "mCalZmax",     "mCalVmax",
    "mCalZ",                "mCalV",                  "mCalEnergyGJ", "mCalEnergykt",
    "mCalEnergyMt",         "mCalEnergyGt"};
const std::vector<const char*> kFromEfficiency = {"mCalZmax", "mCalVmax", "mCalZ", "mCalV"};
const std::vector<const char*> kFromKineticShare = {"mCalGravitationalPercent", "mCalZ",
                                                    "mCalV"};

// A value typed into a field, the message it gives and the value the field then shows.
struct ValueUsed {
  const char* field;
  const char* typed;
  const char* said;
  const char* used;
};

struct EruptionRangeTest : EruptionWindowTest {
  EruptionRangeTest()
  {
    useEveryPanel();
    window.selectTab(4);
    before = eruptionFields();
  }
  std::map<std::string, std::string> eruptionFields() const
  {
    std::map<std::string, std::string> texts;
    for (const PanelField& p : panelFieldTable())
      if (p.panel == Panel::EruptionEnergy)
        texts[p.name] = text(p.name);
    return texts;
  }
  std::string text(const char* field) const { return shown(field).toStdString(); }
  // the inputs that the driving fields change typed as they were
  void retypeInputs()
  {
    for (const char* input : {"mCalDzeta", "mCalRockDrivenMass", "mCalKineticPercent"})
      type(input, before.at(input).c_str());
    ASSERT_EQ(eruptionFields(), before);
  }
  std::string said() const { return window.statusBar()->currentMessage().toStdString(); }
  // Each case typed alone on the inputs as first shown: the message said, the value used
  // shown, and every result as the closed forms give it from the inputs as shown (not checked
  // for the field `unchecked`).
  void expectValuesUsed(std::span<const ValueUsed> cases, const char* unchecked = "")
  {
    for (const ValueUsed& c : cases) {
      SCOPED_TRACE(std::string(c.field) + " " + c.typed);
      retypeInputs();
      type(c.field, c.typed);
      EXPECT_EQ(said(), c.said);
      EXPECT_EQ(text(c.field), c.used);
      if (std::string(c.field) != unchecked)
        expectResultsOfTheShownInputs(c.field);
    }
  }
  double number(const char* field) const
  {
    bool ok = false;
    const double v = shown(field).toDouble(&ok);
    EXPECT_TRUE(ok) << field << " shows \"" << text(field) << "\"";
    return v;
  }
  // Every result as the closed forms give it from the inputs as shown: (1 + m) g Zmax =
  // 1000 zeta W = (1 + m) Vmax^2 / 2, x = 100 / (1 + m), y = 100 K / (K + 1000 m / rhos) with
  // K = 1673183.888888889 cm3/kg, E = Mm 1e9 kg 1000 W 1e-9 (0.01 x) GJ, 4600 GJ a kiloton.
  void expectResultsOfTheShownInputs(const std::string& what) const
  {
    const double W = number("mCalWork"), zeta = number("mCalDzeta");
    const double rhos = number("mCalSolidDensity"), g = number("mCalGravity");
    const double m = number("mCalRockDrivenMass"), Kp = number("mCalKineticPercent");
    const double Mm = number("mCalMagmaMass");
    const double K = 1673183.888888889, Wa = zeta * W, x = 100 / (1 + m);
    const double E = Mm * 1e9 * 1000 * W * 1e-9 * 0.01 * x;
    const struct {
      const char* field;
      double want;
    } results[] = {
        {"mCalAvailableWork", Wa},
        {"mCalWaterMassPercent", x},
        {"mCalWaterVolumePercent", 100 * K / (K + 1000 * m / rhos)},
        {"mCalZmax", 1000 * Wa / ((1 + m) * g)},
        {"mCalVmax", std::sqrt(2000 * Wa / (1 + m))},
        {"mCalGravitationalPercent", 100 - Kp},
        {"mCalZ", 1000 * Wa * (100 - Kp) * 0.01 / ((1 + m) * g)},
        {"mCalV", std::sqrt(2000 * Wa * Kp * 0.01 / (1 + m))},
        {"mCalEnergyGJ", E},
        {"mCalEnergykt", E / 4600},
    };
    for (const auto& r : results)
      EXPECT_NEAR(number(r.field), r.want, 1e-9 * std::fabs(r.want)) << what << ": " << r.field;
  }

  std::map<std::string, std::string> before;
};

}  // namespace

// A value outside the range of the field typed in is refused by that field's name and range:
// a water mass share of 0 said "Rock driven mass is empty", emptied both fields and went on
// saying so at every later edit; 150 % or -1 % became 100 % (no rock, 500000 GJ where the
// default is 19230.77), a speed of -5 m/s became 4.999999998, a height of -5 m became 0. The
// quantity the field drives keeps its value, what would follow from the refused value is
// emptied, and the next edit computes again. A value that is no number is refused the same way.
TEST_F(EruptionRangeTest, AValueOutsideItsRangeIsRefusedByItsOwnName)
{
  const std::string share = " must be above 0 and at most 100.";
  const std::string noNumber = " is not a number: write a number with a decimal point, such as "
                               "1.5 or 2e3.";
  const struct {
    const char* field;
    const char* typed;
    std::string said;
    const std::vector<const char*>& emptied;
  } cases[] = {
      {"mCalWaterMassPercent", "0", "Water (mass %)" + share, kFromRockMass},
      {"mCalWaterMassPercent", "150", "Water (mass %)" + share, kFromRockMass},
      {"mCalWaterMassPercent", "-1", "Water (mass %)" + share, kFromRockMass},
      {"mCalWaterVolumePercent", "0", "Water (volume %)" + share, kFromRockMass},
      {"mCalWaterVolumePercent", "100.5", "Water (volume %)" + share, kFromRockMass},
      {"mCalZmax", "-5", "Maximum height (m) must be above 0.", kFromRockMass},
      {"mCalZmax", "0", "Maximum height (m) must be above 0.", kFromRockMass},
      {"mCalVmax", "-5", "Maximum speed (m/s) must be above 0.", kFromRockMass},
      {"mCalAvailableWork", "-5", "Available work (J/g) must be at least 0.", kFromEfficiency},
      {"mCalGravitationalPercent", "-1", "Gravitational energy (%) must be from 0 to 100.",
       kFromKineticShare},
      {"mCalGravitationalPercent", "150", "Gravitational energy (%) must be from 0 to 100.",
       kFromKineticShare},
      {"mCalZ", "-5", "Height (m) must be at least 0.", kFromKineticShare},
      {"mCalV", "-5", "Speed (m/s) must be at least 0.", kFromKineticShare},
      // no number is refused alike: Zmax "abc" kept Vmax, Z and the energies of the rock
      // mass that Zmax -5 emptied
      {"mCalZmax", "abc", "Maximum height (m) \"abc\"" + noNumber, kFromRockMass},
      {"mCalVmax", "abc", "Maximum speed (m/s) \"abc\"" + noNumber, kFromRockMass},
      {"mCalWaterMassPercent", "abc", "Water (mass %) \"abc\"" + noNumber, kFromRockMass},
      {"mCalAvailableWork", "abc", "Available work (J/g) \"abc\"" + noNumber, kFromEfficiency},
      {"mCalZ", "abc", "Height (m) \"abc\"" + noNumber, kFromKineticShare},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.typed);
    retypeInputs();
    type(c.field, c.typed);
    EXPECT_EQ(said(), c.said);
    EXPECT_EQ(text(c.field), c.typed);
    for (const char* input : {"mCalWork", "mCalDzeta", "mCalRockDrivenMass",
                              "mCalKineticPercent", "mCalMagmaMass"})
      EXPECT_EQ(text(input), before.at(input)) << input;
    for (const char* field : c.emptied)
      if (std::string(field) != c.field) {
        EXPECT_EQ(text(field), "") << field;
      }
    // a later edit of another field computes every field again, the one refused too
    type("mCalGravity", "9.81");
    EXPECT_EQ(said(), "");
    EXPECT_EQ(eruptionFields(), before);
    // and the refused field takes a value in its range
    type(c.field, before.at(c.field).c_str());
    EXPECT_EQ(said(), "");
    expectResultsOfTheShownInputs(c.field);
  }
  // a share in range gives its rock: 100 / 20 - 1 = 4 kg of rock a kg of water
  type("mCalWaterMassPercent", "20");
  EXPECT_EQ(said(), "");
  EXPECT_EQ(text("mCalRockDrivenMass"), "4");
  expectResultsOfTheShownInputs("20 %");
}

// Where a value is limited (the efficiency to 0 to 1, the rock mass to at least 0, the kinetic
// share to 0 to 100, and what drives them beyond their bounds), the field shows the value used
// and the message says so: efficiency -1 became 0, an available work of 1e6 J/g became 500, a
// kinetic share of 150 % became 100, each without a word. Every result follows from the inputs
// as shown.
TEST_F(EruptionRangeTest, ALimitedValueIsShownAndSaid)
{
  const ValueUsed cases[] = {
      {"mCalDzeta", "1.5", "Dzeta must be from 0 to 1: 1 is used.", "1"},
      {"mCalDzeta", "-1", "Dzeta must be from 0 to 1: 0 is used.", "0"},
      {"mCalRockDrivenMass", "-1", "Rock driven mass must be at least 0: 0 is used.", "0"},
      {"mCalKineticPercent", "150", "Kinetic energy (%) must be from 0 to 100: 100 is used.",
       "100"},
      {"mCalKineticPercent", "-3", "Kinetic energy (%) must be from 0 to 100: 0 is used.", "0"},
      {"mCalAvailableWork", "1e6", "Available work (J/g) is at most the work: 500 is used.",
       "500"},
      // 1000 zeta W / g = 250000 / 9.81 m and sqrt(2000 zeta W) = sqrt(500000) m/s with no rock
      {"mCalZmax", "1e5",
       "Maximum height (m) is at most the height with no rock: 25484.1998 is used.",
       "25484.1998"},
      {"mCalVmax", "1000",
       "Maximum speed (m/s) is at most the speed with no rock: 707.1067812 is used.",
       "707.1067812"},
      {"mCalZ", "2000", "Height (m) is at most the maximum height: 980.1615306 is used.",
       "980.1615306"},
      {"mCalV", "200", "Speed (m/s) is at most the maximum speed: 138.6750491 is used.",
       "138.6750491"},
  };
  expectValuesUsed(cases);
}

// A refused input empties every result that depended on it: a work of 1e300 J/g was refused as
// too large for the energy, yet the maximum height went on showing 1.960323061e+300 m.
TEST_F(EruptionRangeTest, ARefusedInputLeavesNoResultOfIt)
{
  const struct {
    const char* field;
    const char* typed;
    const char* said;
    std::vector<const char*> emptied;
    const char* kept;  // a result that does not depend on it
  } cases[] = {
      {"mCalWork", "1e300", "Work (J/g) is too large to give an energy: write a smaller work.",
       {"mCalAvailableWork", "mCalZmax", "mCalVmax", "mCalZ", "mCalV", "mCalEnergyGJ",
        "mCalEnergykt", "mCalEnergyMt", "mCalEnergyGt"},
       "mCalWaterMassPercent"},
      {"mCalRockDrivenMass", "1e306",
       "Rock driven mass is too large to give an energy: write a smaller rock driven mass.",
       kFromRockMass, "mCalAvailableWork"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.typed);
    type(c.field, c.typed);
    EXPECT_EQ(said(), c.said);
    for (const char* field : c.emptied)
      EXPECT_EQ(text(field), "") << field;
    EXPECT_EQ(text(c.kept), before.at(c.kept));
    type(c.field, before.at(c.field).c_str());
    EXPECT_EQ(said(), "");
    EXPECT_EQ(eruptionFields(), before);
  }
}

// A typed value keeps its text, and every field follows from it as typed, not from the
// rounded text of the quantity it drives: with 50 J/g, zeta 1 and a rock density of 50, a
// typed Zmax of 50 m showed 49.99999999 m, 0.9809999999 % water and Vmax 31.32091952 m/s
// (closed forms: 1 + m = 1000 Wa / (g Zmax), so 0.981 % and sqrt(2 g Zmax) = 31.32091953).
TEST_F(EruptionWindowTest, ATypedValueKeepsItsTextAndDrivesTheOthersExactly)
{
  window.selectTab(4);
  const double W = 50, g = 9.81, rhos = 50, K = 1673183.888888889;
  const struct {
    const char* field;
    const char* typed;
    double rockMass;      // 1 + m
    double kinetic;       // %, the default 50 where the field does not drive it
  } cases[] = {
      {"mCalZmax", "50", 1000 * W / (g * 50), 50},
      {"mCalVmax", "31.32091953", 2000 * W / (31.32091953 * 31.32091953), 50},
      {"mCalWaterMassPercent", "0.981", 100 / 0.981, 50},
      {"mCalWaterVolumePercent", "99.9", 1 + (100 / 99.9 - 1) * K * rhos / 1000, 50},
      {"mCalZ", "10", 26, 100 * (1 - 10 / (1000 * W / (26 * g)))},
      {"mCalV", "7", 26, 100 * 49 / (2000 * W / 26)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.typed);
    type("mCalWork", "50");
    type("mCalDzeta", "1");
    type("mCalSolidDensity", "50");
    type("mCalRockDrivenMass", "25");
    type("mCalKineticPercent", "50");
    type(c.field, c.typed);
    EXPECT_EQ(window.statusBar()->currentMessage(), "");
    const double M = c.rockMass, Kp = c.kinetic;
    const double x = 100 / M;
    const double E = 1e9 * 1000 * W * 1e-9 * 0.01 * x;  // one million tonnes of magma
    const struct {
      const char* field;
      double want;
    } results[] = {
        {"mCalWaterMassPercent", x},
        {"mCalWaterVolumePercent", 100 * K / (K + 1000 * (M - 1) / rhos)},
        {"mCalZmax", 1000 * W / (M * g)},
        {"mCalVmax", std::sqrt(2000 * W / M)},
        {"mCalKineticPercent", Kp},
        {"mCalGravitationalPercent", 100 - Kp},
        {"mCalZ", 1000 * W * (100 - Kp) * 0.01 / (M * g)},
        {"mCalV", std::sqrt(2000 * W * Kp * 0.01 / M)},
        {"mCalEnergyGJ", E},
        {"mCalEnergykt", E / 4600},
    };
    EXPECT_EQ(shown(c.field).toStdString(), c.typed);
    for (const auto& r : results)
      if (std::string(r.field) != c.field) {
        EXPECT_EQ(shown(r.field).toStdString(),
                  PanelFields::format(findPanelField(r.field)->format, r.want))
            << r.field;
      }
  }
}

// A refused value empties what it drove: a speed of 100 m/s (beyond Vmax, the kinetic share
// limited to 100 %), then "abc", emptied Z and the gravitational share but left the kinetic
// share of 100 % that the refused speed had given; "-0" (0 %) then "1e400" left 0 %. A share
// the user wrote stays beside a refused speed.
TEST_F(EruptionRangeTest, ARefusedValueEmptiesTheQuantityItDrove)
{
  const std::vector<const char*> otherUnits = {"mCalEnergykt", "mCalEnergyMt", "mCalEnergyGt"};
  const struct {
    const char* field;
    const char* first;
    const char* refused;
    const char* driven;
    const std::vector<const char*>& emptied;
  } cases[] = {
      {"mCalV", "100", "abc", "mCalKineticPercent", kFromKineticShare},
      {"mCalV", "-0", "1e400", "mCalKineticPercent", kFromKineticShare},
      {"mCalV", "-0", "-5", "mCalKineticPercent", kFromKineticShare},
      {"mCalZ", "10", "abc", "mCalKineticPercent", kFromKineticShare},
      {"mCalZmax", "50", "abc", "mCalRockDrivenMass", kFromRockMass},
      {"mCalWaterMassPercent", "2", "0", "mCalRockDrivenMass", kFromRockMass},
      {"mCalAvailableWork", "100", "-5", "mCalDzeta", kFromEfficiency},
      {"mCalEnergyGJ", "1000", "-1", "mCalMagmaMass", otherUnits},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.first + " then " + c.refused);
    retypeInputs();
    type("mCalMagmaMass", before.at("mCalMagmaMass").c_str());
    type(c.field, c.first);
    ASSERT_NE(text(c.driven), "");
    type(c.field, c.refused);
    EXPECT_NE(said(), "");
    EXPECT_EQ(text(c.field), c.refused);
    EXPECT_EQ(text(c.driven), "");
    for (const char* field : c.emptied)
      if (std::string(field) != c.field) {
        EXPECT_EQ(text(field), "") << field;
      }
    // the quantity written again, every field follows from it
    type(c.driven, before.at(c.driven).c_str());
    EXPECT_EQ(said(), "");
    EXPECT_EQ(eruptionFields(), before);
  }
  // a written share stays beside a refused speed
  retypeInputs();
  type("mCalV", "abc");
  EXPECT_EQ(text("mCalKineticPercent"), before.at("mCalKineticPercent"));
}

// A typed field keeps every digit typed, and the fields it drives follow from it as typed: a
// typed energy of 1234.56789012 GJ, a maximum height, speed or available work, a speed or a
// share of 12 digits showed ten ("1234.56789"), rewritten from the round trip through the
// quantity it drives.
TEST_F(EruptionRangeTest, ATypedFieldKeepsEveryDigit)
{
  const struct {
    const char* field;
    const char* typed;
  } cases[] = {
      {"mCalEnergyGJ", "1234.56789012"},     {"mCalEnergykt", "0.123456789012"},
      {"mCalZmax", "123.456789012"},         {"mCalVmax", "12.3456789012"},
      {"mCalAvailableWork", "123.456789012"}, {"mCalZ", "123.456789012"},
      {"mCalV", "12.3456789012"},            {"mCalWaterMassPercent", "1.23456789012"},
      {"mCalGravitationalPercent", "12.3456789012"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.typed);
    type("mCalMagmaMass", before.at("mCalMagmaMass").c_str());
    retypeInputs();
    type(c.field, c.typed);
    EXPECT_EQ(said(), "");
    EXPECT_EQ(text(c.field), c.typed);
    expectResultsOfTheShownInputs(c.field);
  }
}

// A typed field keeps its digits when another field is typed after it: a maximum height of
// 123.456789012 m, then a speed of 5 m/s, showed 123.456789, recomputed from the rock mass it
// drove. Each driving field, then a field that leaves the quantity it drove as it was; every
// result follows from the inputs as shown.
TEST_F(EruptionRangeTest, ATypedFieldKeepsItsDigitsWhenAnotherIsTyped)
{
  const struct {
    const char* field;
    const char* typed;
    const char* then;  // typed next, with "then" as its text
    const char* thenTyped;
  } cases[] = {
      {"mCalZmax", "123.456789012", "mCalV", "5"},
      {"mCalZmax", "123.456789012", "mCalZ", "10"},
      {"mCalZmax", "123.456789012", "mCalMagmaMass", "2"},
      {"mCalVmax", "12.3456789012", "mCalV", "5"},
      {"mCalWaterMassPercent", "1.23456789012", "mCalV", "5"},
      {"mCalWaterVolumePercent", "99.1234567891", "mCalV", "5"},
      {"mCalAvailableWork", "123.456789012", "mCalV", "5"},
      {"mCalZ", "123.456789012", "mCalMagmaMass", "2"},
      {"mCalV", "12.3456789012", "mCalMagmaMass", "2"},
      {"mCalGravitationalPercent", "12.3456789012", "mCalMagmaMass", "2"},
      {"mCalEnergyGJ", "1234.56789012", "mCalV", "5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.typed + ", then " + c.then + " " + c.thenTyped);
    type("mCalMagmaMass", before.at("mCalMagmaMass").c_str());
    retypeInputs();
    type(c.field, c.typed);
    type(c.then, c.thenTyped);
    EXPECT_EQ(said(), "");
    EXPECT_EQ(text(c.field), c.typed);
    EXPECT_EQ(text(c.then), c.thenTyped);
    expectResultsOfTheShownInputs(c.field);
  }
  // an input that changes what the typed field follows from moves it: the height follows the
  // work at the rock mass it drove, 1000 zeta W / ((1 + m) g) with W twice
  type("mCalMagmaMass", before.at("mCalMagmaMass").c_str());
  retypeInputs();
  type("mCalZmax", "123.456789012");
  type("mCalWork", "1000");
  EXPECT_EQ(said(), "");
  EXPECT_NEAR(number("mCalZmax"), 2 * 123.456789012, 1e-9 * 2 * 123.456789012);
  expectResultsOfTheShownInputs("work doubled");
}

// A value the quantity it drives cannot carry is said as such: a speed of 1e-320 m/s (a kinetic
// share of 0) was "at most the maximum speed: 0 is used", a height of 1e-300 m "at most the
// maximum height", an available work of 1e-320 J/g "at most the work"; a gravitational share of
// 1e-320 % became 0 without a word. The field shows the value used.
TEST_F(EruptionRangeTest, AValueTooSmallToComputeIsSaidSo)
{
  const ValueUsed cases[] = {
      {"mCalV", "1e-320", "Speed (m/s) is too small to compute exactly: 0 is used.", "0"},
      {"mCalV", "1e-300", "Speed (m/s) is too small to compute exactly: 0 is used.", "0"},
      {"mCalZ", "1e-320", "Height (m) is too small to compute exactly: 0 is used.", "0"},
      {"mCalZ", "1e-300", "Height (m) is too small to compute exactly: 0 is used.", "0"},
      {"mCalGravitationalPercent", "1e-320",
       "Gravitational energy (%) is too small to compute exactly: 0 is used.", "0"},
      // the efficiency W / 500 J/g of a subnormal work is subnormal, exact to one digit
      {"mCalAvailableWork", "1e-320",
       "Available work (J/g) is too small to compute exactly: 9.881312917e-321 is used.",
       "9.881312917e-321"},
  };
  // the available work shown is the value used, its results those of the work it gives
  expectValuesUsed(cases, "mCalAvailableWork");
  // a height so small that the rock it asks for gives no energy: said, and the typed height
  // stays (it was emptied)
  retypeInputs();
  type("mCalZmax", "1e-300");
  EXPECT_EQ(said(), "Rock driven mass is too large to give an energy: write a smaller rock "
                    "driven mass.");
  EXPECT_EQ(text("mCalZmax"), "1e-300");
  for (const char* field : {"mCalVmax", "mCalZ", "mCalV", "mCalEnergyGJ"})
    EXPECT_EQ(text(field), "") << field;
  // -0 is 0, which every driving field here carries
  for (const char* field : {"mCalV", "mCalZ", "mCalAvailableWork", "mCalGravitationalPercent"}) {
    retypeInputs();
    type(field, "-0");
    EXPECT_EQ(said(), "") << field;
    EXPECT_EQ(text(field), "-0") << field;
  }
}
