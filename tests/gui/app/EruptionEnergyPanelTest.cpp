// The eruption-energy panel against its closed forms: with W the work, zeta the efficiency, m the
// rock mass per unit mass of water, rhos the rock density, Kp the kinetic share and K = 1673183.9
// cm3/kg, the water's shares are 100/(1 + m) by mass and 100 K/(K + 1000 m/rhos) by volume,
// (1 + m) g Zmax = 1000 zeta W = (1 + m) Vmax^2 / 2, and E = Mm u 1000 W 1e-9 (0.01 x) GJ with
// 4600 GJ a kiloton.
#include "gui/app/EruptionEnergyPanel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "ShownValue.h"
#include "gui/app/DocumentCore.h"
#include "gui/app/PanelFields.h"
#include "kaldux/platform/NumberFormat.h"

using namespace tavol;

namespace {

constexpr double K = 1673183.888888889;

struct EruptionEnergyPanelTest : testing::Test {
  EruptionEnergyPanelTest()
  {
    doc.setDefaultValues();
    EXPECT_EQ(calculateEnergyParameters(f), "");
  }
  double shown(const char* field) const { return shownValue(f, field); }
  // steps a stepper to a value as the window does
  std::string stepTo(const char* stepper, double value)
  {
    f.stepper(stepper)->value = value;
    std::string message;
    EXPECT_TRUE(applyEruptionStepper(f, stepper, message)) << stepper;
    return message;
  }
  std::string type(const char* field, const char* text)
  {
    f.setText(field, text);
    std::string message;
    EXPECT_TRUE(applyEruptionFieldEdit(f, field, message)) << field;
    return message;
  }
  std::map<std::string, std::string> allTexts() const
  {
    std::map<std::string, std::string> texts;
    for (const PanelField& p : panelFieldTable())
      if (p.panel == Panel::EruptionEnergy)
        texts[p.name] = f.text(p.name);
    return texts;
  }

  DocumentCore doc{0, nullptr};
  PanelFields& f = doc.fields();
};

}  // namespace

TEST_F(EruptionEnergyPanelTest, DefaultsFollowTheClosedForms)
{
  // 500 J/g, zeta 0.5, 25 kg of rock of 2.7 g/cm3 per kg of water, 50 % kinetic, one million
  // tonnes of magma
  const double Wa = 250, m = 25, g = 9.81;
  const double x = 100 / (1 + m);
  const double E = 1e9 * 1000 * 500 * 1e-9 * 0.01 * x;
  struct Case {
    const char* field;
    double want;
  } cases[] = {
      {"mCalAvailableWork", Wa},
      {"mCalWaterMassPercent", x},                                    // 3.8461538
      {"mCalWaterVolumePercent", 100 * K / (K + 1000 * m / 2.7)},     // 99.449654
      {"mCalZmax", 1000 * Wa / ((1 + m) * g)},                        // 980.16153 m
      {"mCalVmax", std::sqrt(2000 * Wa / (1 + m))},                   // 138.67505 m/s
      {"mCalGravitationalPercent", 50},
      {"mCalZ", 1000 * Wa * 0.5 / ((1 + m) * g)},                     // 490.08077 m
      {"mCalV", std::sqrt(2000 * Wa * 0.5 / (1 + m))},                // 98.058068 m/s
      {"mCalEnergyGJ", E},                                            // 19230.769 GJ
      {"mCalEnergykt", E / 4600},                                     // 4.1806020 kt
      {"mCalEnergyMt", E / 4600e3},
      {"mCalEnergyGt", E / 4600e6},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(shown(c.field), c.want, 1e-9 * c.want) << c.field;
  EXPECT_EQ(f.text("mCalWaterMassPercent"), "3.846153846");
  EXPECT_EQ(f.text("mCalWaterVolumePercent"), "99.44965396");
  EXPECT_EQ(f.text("mCalZmax"), "980.1615306");
  EXPECT_EQ(f.text("mCalVmax"), "138.6750491");
  EXPECT_EQ(f.text("mCalEnergyGJ"), "19230.76923");
  EXPECT_EQ(f.text("mCalEnergykt"), "4.180602007");
  EXPECT_EQ(f.text("mCalEnergyGt"), "4.180602007e-06");

  // every stepper shows its field; an energy stepper moves by one percent
  for (const PanelField& p : panelFieldTable())
    if (p.panel == Panel::EruptionEnergy) {
      EXPECT_EQ(f.stepper(p.stepper)->value, shown(p.name)) << p.stepper;
    }
  EXPECT_DOUBLE_EQ(f.stepper("mCalSpinEnergykt")->increment, 0.01 * shown("mCalEnergykt"));
}

TEST_F(EruptionEnergyPanelTest, EveryInverseActionRoundTrips)
{
  // stepping a field to the value it shows changes nothing (to the digits shown)
  const std::map<std::string, std::string> before = allTexts();
  for (const PanelField& p : panelFieldTable()) {
    if (p.panel != Panel::EruptionEnergy)
      continue;
    EXPECT_EQ(stepTo(p.stepper, shown(p.name)), "") << p.stepper;
    for (const auto& [name, text] : before) {
      const double want = kaldux::atofC(text);  // as shown, whatever the locale
      EXPECT_NEAR(shown(name.c_str()), want, 1e-8 * std::fabs(want) + 1e-12)
          << "after " << p.stepper << ": " << name;
    }
  }
}

// A limited value is written back and said (each limit was silent).
TEST_F(EruptionEnergyPanelTest, InverseActionsAndTheirLimits)
{
  struct Case {
    const char* what;
    const char* stepper;
    double value;
    const char* field;  // the result checked
    double want;
    const char* said;
  } cases[] = {
      {"a height beyond the rock-free one: no rock", "mCalSpinZmax", 1e5, "mCalZmax",
       1000 * 250 / 9.81,
       "Maximum height (m) is at most the height with no rock: 25484.1998 is used."},
      {"a speed beyond the rock-free one: no rock", "mCalSpinVmax", 1000, "mCalVmax",
       std::sqrt(2000 * 250.0),
       "Maximum speed (m/s) is at most the speed with no rock: 707.1067812 is used."},
      {"a height that halves the mixture", "mCalSpinZmax", 1000 * 250 / (2 * 9.81),
       "mCalRockDrivenMass", 1, ""},
      {"a speed above the maximum: all kinetic", "mCalSpinV", 200, "mCalKineticPercent", 100,
       "Speed (m/s) is at most the maximum speed: 138.6750491 is used."},
      {"a height above the maximum: all gravitational", "mCalSpinZ", 2000, "mCalKineticPercent",
       0, "Height (m) is at most the maximum height: 980.1615306 is used."},
      {"a quarter of the height", "mCalSpinZ", 980.1615306 / 4, "mCalKineticPercent", 75, ""},
      {"the speed of a quarter of the energy", "mCalSpinV", 138.675049 / 2, "mCalKineticPercent",
       25, ""},
      {"gravitational share", "mCalSpinGravitationalPercent", 30, "mCalKineticPercent", 70, ""},
      {"water volume of 100 %: no rock", "mCalSpinWaterVolumePercent", 100,
       "mCalWaterMassPercent", 100, ""},
      {"water mass of 20 %", "mCalSpinWaterMassPercent", 20, "mCalRockDrivenMass", 4, ""},
      {"available work above the work", "mCalSpinAvailableWork", 800, "mCalAvailableWork", 500,
       "Available work (J/g) is at most the work: 500 is used."},
      {"available work of a fifth", "mCalSpinAvailableWork", 100, "mCalDzeta", 0.2, ""},
      {"an efficiency above 1", "mCalSpinDzeta", 1.5, "mCalDzeta", 1,
       "Dzeta must be from 0 to 1: 1 is used."},
      {"a negative kinetic share", "mCalSpinKineticPercent", -10, "mCalKineticPercent", 0,
       "Kinetic energy (%) must be from 0 to 100: 0 is used."},
      {"46000 GJ", "mCalSpinEnergyGJ", 46000, "mCalEnergykt", 10, ""},
      {"10 kt", "mCalSpinEnergykt", 10, "mCalEnergyGJ", 46000, ""},
      {"0.01 Mt", "mCalSpinEnergyMt", 0.01, "mCalEnergyGJ", 46000, ""},
      {"1e-5 Gt", "mCalSpinEnergyGt", 1e-5, "mCalEnergyGJ", 46000, ""},
  };
  for (const Case& c : cases) {
    doc.setDefaultValues();
    calculateEnergyParameters(f);
    EXPECT_EQ(stepTo(c.stepper, c.value), c.said) << c.what;
    EXPECT_NEAR(shown(c.field), c.want, 1e-8 * std::fabs(c.want) + 1e-9) << c.what;
  }
  // clamped values are written back
  doc.setDefaultValues();
  f.setText("mCalRockDrivenMass", "-3");
  EXPECT_EQ(type("mCalRockDrivenMass", "-3"), "Rock driven mass must be at least 0: 0 is used.");
  EXPECT_EQ(f.text("mCalRockDrivenMass"), "0");
  EXPECT_EQ(f.text("mCalWaterMassPercent"), "100");
}

TEST_F(EruptionEnergyPanelTest, UnitScalesTheEnergyAndATypedEnergyGivesTheMassAndTheOtherUnits)
{
  const double GJ = shown("mCalEnergyGJ");
  f.setChoice("mCalMagmaMassUnit", 3);
  calculateEnergyParameters(f);
  EXPECT_EQ(f.text("mCalMagmaMass"), "1");
  EXPECT_NEAR(shown("mCalEnergyGJ"), 1000 * GJ, 1e-9 * GJ);
  f.setChoice("mCalMagmaMassUnit", 1);
  calculateEnergyParameters(f);
  EXPECT_NEAR(shown("mCalEnergyGJ"), GJ / 1000, 1e-9 * GJ);

  // a typed energy stayed beside the old values of the other units ("1" Mt beside 5118 kt):
  // typing acts as the stepper, the mass follows and every unit shows the same energy
  const std::map<std::string, std::string> before = allTexts();
  EXPECT_EQ(type("mCalEnergyMt", "2.5"), "");
  EXPECT_EQ(f.stepper("mCalSpinEnergyMt")->value, 2.5);
  EXPECT_EQ(f.text("mCalEnergyMt"), "2.5");
  EXPECT_NEAR(shown("mCalEnergykt"), 2500, 1e-9 * 2500);
  EXPECT_NEAR(shown("mCalEnergyGt"), 0.0025, 1e-9 * 0.0025);
  EXPECT_NEAR(shown("mCalEnergyGJ"), 2500 * 4600, 1e-9 * 2500 * 4600);
  // E = Mm u 1000 W 1e-9 (0.01 x) with u = 1e6 kg (thousand tonnes), W = 500 J/g, x = 100/26 %
  EXPECT_NEAR(shown("mCalMagmaMass"), 2500 * 4600 / (1e6 * 1000 * 500 * 1e-9 * (1.0 / 26)),
              1e-8 * 5.98e5);
  EXPECT_EQ(f.text("mCalWork"), before.at("mCalWork"));
  EXPECT_EQ(f.text("mCalZmax"), before.at("mCalZmax"));

  // typing a height is the stepper's action with that value
  EXPECT_EQ(type("mCalZ", "245.04038265"), "");
  EXPECT_NEAR(shown("mCalKineticPercent"), 75, 1e-6);
  EXPECT_EQ(f.stepper("mCalSpinZ")->value, shown("mCalZ"));
}

TEST_F(EruptionEnergyPanelTest, ZerosAndTextEmptyWhatCannotBeComputed)
{
  // a work of 0 lifts nothing and makes the efficiency of an available work infinite: refused,
  // what needs it empty, the efficiency kept
  EXPECT_EQ(type("mCalWork", "0"), "Work (J/g) must be above 0.");
  EXPECT_EQ(f.text("mCalEnergyGJ"), "");
  EXPECT_EQ(stepTo("mCalSpinAvailableWork", 100), "Work (J/g) must be above 0.");
  EXPECT_EQ(f.text("mCalDzeta"), "0.5");
  EXPECT_EQ(f.text("mCalAvailableWork"), "");
  EXPECT_EQ(f.text("mCalZmax"), "");
  EXPECT_EQ(f.text("mCalWork"), "0");

  // a height or a speed of 0 asks for infinitely much rock: refused by its name, the rock mass
  // kept (it was emptied, and every later edit was refused for it) and what follows from the
  // refused value emptied
  const struct {
    const char* stepper;
    const char* field;
    const char* said;
  } zeros[] = {{"mCalSpinZmax", "mCalZmax", "Maximum height (m) must be above 0."},
               {"mCalSpinVmax", "mCalVmax", "Maximum speed (m/s) must be above 0."}};
  for (const auto& z : zeros) {
    doc.setDefaultValues();
    calculateEnergyParameters(f);
    EXPECT_EQ(stepTo(z.stepper, 0), z.said);
    EXPECT_EQ(f.text(z.field), "0") << z.stepper;
    for (const char* field : {"mCalWaterMassPercent", "mCalWaterVolumePercent", "mCalV",
                              "mCalEnergyGJ", "mCalEnergyGt"})
      EXPECT_EQ(f.text(field), "") << z.stepper << ": " << field;
    EXPECT_EQ(f.text("mCalRockDrivenMass"), "25") << z.stepper;
    EXPECT_EQ(f.text("mCalWork"), "500") << z.stepper;
  }

  // text is kept and said; a driving field with text empties what would follow from it, as a
  // value out of its range does, and changes no input
  doc.setDefaultValues();
  calculateEnergyParameters(f);
  const std::map<std::string, std::string> before = allTexts();
  EXPECT_NE(type("mCalZmax", "high"), "");
  std::map<std::string, std::string> after = allTexts();
  EXPECT_EQ(after["mCalZmax"], "high");
  for (const char* field : {"mCalWaterMassPercent", "mCalWaterVolumePercent", "mCalVmax",
                            "mCalZ", "mCalV", "mCalEnergyGJ", "mCalEnergyGt"})
    EXPECT_EQ(after[field], "") << field;
  for (const char* input : {"mCalWork", "mCalDzeta", "mCalAvailableWork", "mCalSolidDensity",
                            "mCalGravity", "mCalRockDrivenMass", "mCalKineticPercent",
                            "mCalMagmaMass"})
    EXPECT_EQ(after[input], before.at(input)) << input;
  calculateEnergyParameters(f);  // the next calculation shows every result again
  EXPECT_EQ(allTexts(), before);
  EXPECT_NE(type("mCalGravity", "strong").find("g"), std::string::npos);
  EXPECT_EQ(f.text("mCalGravity"), "strong");
  EXPECT_EQ(f.text("mCalZmax"), "");
  EXPECT_EQ(f.text("mCalEnergyGJ"), before.at("mCalEnergyGJ"));  // no gravity in the energy

  std::string message;
  EXPECT_FALSE(applyEruptionStepper(f, "mSpinHeatingP", message));
  EXPECT_FALSE(applyEruptionFieldEdit(f, "mHeatingP", message));
}

TEST_F(EruptionEnergyPanelTest, MagmaMassNotAboveZeroIsRefusedByName)
{
  // -1 Mt showed -19230.77 GJ and -4.18 kt; no mass has no energy either
  const struct {
    const char* how;
    const char* text;
    double stepped;
  } masses[] = {{"typed -1", "-1", 0}, {"typed 0", "0", 0}, {"stepped to -1", nullptr, -1}};
  for (const auto& mass : masses) {
    doc.setDefaultValues();
    ASSERT_EQ(calculateEnergyParameters(f), "");
    const std::string message =
        mass.text ? type("mCalMagmaMass", mass.text) : stepTo("mCalSpinMagmaMass", mass.stepped);
    EXPECT_EQ(message, "Magma mass must be above 0.") << mass.how;
    for (const char* field : {"mCalEnergyGJ", "mCalEnergykt", "mCalEnergyMt", "mCalEnergyGt"})
      EXPECT_EQ(f.text(field), "") << mass.how << ": " << field;
    // what does not depend on the mass stays
    EXPECT_NEAR(shown("mCalZmax"), 1000 * 0.5 * 500 / ((1 + shown("mCalRockDrivenMass")) * 9.81),
                1e-3)
        << mass.how;
  }
  // a mass above 0 is computed again
  EXPECT_EQ(type("mCalMagmaMass", "1"), "");
  EXPECT_GT(shown("mCalEnergyGJ"), 0);
}

TEST_F(EruptionEnergyPanelTest, EnergyNotAboveZeroIsRefusedByName)
{
  // an energy drives the magma mass: stepped to -5 GJ it solved back a mass of -0.00026 Mt,
  // refused under the mass's name; typed, -5 GJ stood beside 1 Mt without a word
  const double energies[] = {-5, 0};
  const struct {
    const char* stepper;
    const char* said;
  } steppers[] = {{"mCalSpinEnergyGJ", "Energy (GJ) must be above 0."},
                  {"mCalSpinEnergykt", "Energy (kt TNT) must be above 0."},
                  {"mCalSpinEnergyMt", "Energy (Mt TNT) must be above 0."},
                  {"mCalSpinEnergyGt", "Energy (Gt TNT) must be above 0."}};
  for (const auto& s : steppers) {
    for (double e : energies) {
      doc.setDefaultValues();
      ASSERT_EQ(calculateEnergyParameters(f), "");
      EXPECT_EQ(stepTo(s.stepper, e), s.said) << e;
      EXPECT_DOUBLE_EQ(shown("mCalMagmaMass"), 1) << s.stepper << " " << e;
    }
  }
  for (const char* text : {"-5", "0"}) {
    doc.setDefaultValues();
    ASSERT_EQ(calculateEnergyParameters(f), "");
    EXPECT_EQ(type("mCalEnergykt", text), "Energy (kt TNT) must be above 0.") << text;
    EXPECT_DOUBLE_EQ(shown("mCalMagmaMass"), 1) << text;
  }
  // an energy above 0 still gives its mass: E = Mm 1e9 kg 1000 W 1e-9 (0.01 x) GJ, 500 J/g
  // and x = 100/26 %
  doc.setDefaultValues();
  ASSERT_EQ(calculateEnergyParameters(f), "");
  EXPECT_EQ(stepTo("mCalSpinEnergyGJ", 5000), "");
  EXPECT_NEAR(shown("mCalMagmaMass"), 5000 / (1e3 * 500 * (1.0 / 26)), 1e-4);
}

TEST_F(EruptionEnergyPanelTest, AnEnergyBeyondTheNumbersIsRefusedAndTheOtherUnitsEmptied)
{
  // 1e-320 GJ solved back a mass of 0 (an underflow), refused under the mass's name with the
  // typed energy emptied; 0 Gt left 5118 kt beside it. A refused energy keeps what was typed and
  // the mass, and empties the other units (which would show another energy).
  const struct {
    const char* field;
    const char* text;
    const char* said;
  } cases[] = {
      {"mCalEnergyGJ", "1e-320", "Energy (GJ) is too small to give a magma mass: write a larger energy."},
      {"mCalEnergyGt", "1e-310", "Energy (Gt TNT) is too small to give a magma mass: write a larger energy."},
      {"mCalEnergyGt", "1e305", "Energy (Gt TNT) is too large to give a magma mass: write a smaller energy."},
      {"mCalEnergyGt", "0", "Energy (Gt TNT) must be above 0."},
      {"mCalEnergykt", "-2", "Energy (kt TNT) must be above 0."},
  };
  const char* energies[] = {"mCalEnergyGJ", "mCalEnergykt", "mCalEnergyMt", "mCalEnergyGt"};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.text);
    doc.setDefaultValues();
    ASSERT_EQ(calculateEnergyParameters(f), "");
    EXPECT_EQ(type(c.field, c.text), c.said);
    EXPECT_EQ(f.text(c.field), c.text);
    EXPECT_EQ(f.text("mCalMagmaMass"), "1");
    for (const char* other : energies) {
      if (std::string(other) != c.field) {
        EXPECT_EQ(f.text(other), "") << other;
      }
    }
  }
  // the smallest energy the numbers carry is computed, every unit alike: E = Mm 1e9 kg 1000 W
  // 1e-9 (0.01 x) GJ, 500 J/g and x = 100/26 %
  doc.setDefaultValues();
  ASSERT_EQ(calculateEnergyParameters(f), "");
  EXPECT_EQ(type("mCalEnergyGJ", "1e-290"), "");
  EXPECT_NEAR(shown("mCalMagmaMass") / (1e-290 / (1e3 * 500 * (1.0 / 26))), 1, 1e-6);
  EXPECT_NEAR(shown("mCalEnergyGt") / (1e-290 / 4.6e9), 1, 1e-6);
}

// Near the ends of the numbers: 1e300 GJ gave a mass of 5.2e295 and emptied every energy
// (their computation overflowed) without a word; a mass of 1e300 or 1e-320 emptied the energies
// or showed wrong digits silently. Each is refused by its name.
TEST_F(EruptionEnergyPanelTest, MassesAndEnergiesWhoseOtherNoNumberCarriesAreRefused)
{
  EXPECT_EQ(type("mCalEnergyGJ", "1e300"),
            "Energy (GJ) is too large to give a magma mass: write a smaller energy.");
  EXPECT_EQ(f.text("mCalMagmaMass"), "1");
  for (const char* mass : {"1e300", "1e-320"}) {
    SCOPED_TRACE(mass);
    doc.setDefaultValues();
    ASSERT_EQ(calculateEnergyParameters(f), "");
    const std::string said = type("mCalMagmaMass", mass);
    EXPECT_EQ(said.rfind("Magma mass is too", 0), 0u) << said;
    EXPECT_EQ(f.text("mCalEnergyGJ"), "");
  }
}

// An energy no unit carries is said of the field that put it out of range: a work of 1e308 J/g
// was refused as "Magma mass is too large" with the mass at 1.
TEST_F(EruptionEnergyPanelTest, AnEnergyOutOfRangeNamesTheFieldThatPutItThere)
{
  const struct {
    const char* field;
    const char* text;
    const char* said;
  } cases[] = {
      {"mCalWork", "1e308", "Work (J/g) is too large to give an energy: write a smaller work."},
      {"mCalWork", "1e-320", "Work (J/g) is too small to give an energy: write a larger work."},
      {"mCalRockDrivenMass", "1e306",
       "Rock driven mass is too large to give an energy: write a smaller rock driven mass."},
      {"mCalMagmaMass", "1e300",
       "Magma mass is too large to give an energy: write a smaller mass."},
      {"mCalMagmaMass", "1e-320",
       "Magma mass is too small to give an energy: write a larger mass."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.text);
    doc.setDefaultValues();
    ASSERT_EQ(calculateEnergyParameters(f), "");
    EXPECT_EQ(type(c.field, c.text), c.said);
    EXPECT_EQ(f.text("mCalEnergyGJ"), "");
    if (std::string(c.field) != "mCalMagmaMass") {
      EXPECT_EQ(f.text("mCalMagmaMass"), "1");  // the mass stays as it was
    }
  }
}
