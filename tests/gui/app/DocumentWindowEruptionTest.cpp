// The eruption-energy tab of a new document window, offscreen: calculated once when the window
// is loaded whatever tab is shown, nothing more when the tab is selected, and its fields,
// steppers and unit acting on each other.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QStatusBar>

#include "WindowDriver.h"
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
