// The heating tab of a new document window, offscreen: its own form, the calculation when the
// tab is shown and when a field or a stepper changes, and its report in the results log.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>

#include "WindowDriver.h"
#include "gui/app/StepperWidget.h"
#include "gui/log/CLogWindow.h"

using namespace tavol;

namespace {

struct HeatingWindowTest : testing::Test, WindowDriver {};

}  // namespace

TEST_F(HeatingWindowTest, ShowingTheTabCalculatesAndReports)
{
  EXPECT_EQ(shown("mHeatingWork"), "");  // not calculated before the tab is shown
  log.entries.clear();
  window.selectTab(2);
  EXPECT_EQ(shown("mHeatingV0"), "18.1549");
  EXPECT_EQ(shown("mHeatingRho1"), "26.057");
  EXPECT_EQ(shown("mHeatingWork"), "373.702");
  EXPECT_TRUE(window.field("mHeatingWork")->isReadOnly());
  EXPECT_FALSE(window.field("mHeatingTK0")->isReadOnly());
  EXPECT_TRUE(log.hasText("Heating work (J/g) :      373.702\n\n"));

  // its own form: the two states side by side
  QWidget* page = window.tabView()->widget(2);
  bool states = false;
  for (QGroupBox* box : page->findChildren<QGroupBox*>())
    states = states || box->title() == "Initial and final states";
  EXPECT_TRUE(states);
}

TEST_F(HeatingWindowTest, FieldsAndSteppersRecalculate)
{
  window.selectTab(2);
  type("mHeatingTK1", "773.15");
  EXPECT_EQ(shown("mHeatingT1"), "500");
  EXPECT_EQ(shown("mHeatingTK1"), "773.15");
  const QString at500 = shown("mHeatingWork");
  EXPECT_NE(at500, "373.702");

  type("mHeatingP", "250");  // above 221 bar, both from the liquid start
  EXPECT_EQ(window.core().fluid()->phaseKind, kaldux::kLiquid);
  EXPECT_NE(shown("mHeatingWork"), at500);

  window.stepper("mSpinHeatingT0")->stepUp();  // by 10 degrees
  EXPECT_EQ(shown("mHeatingT0"), "60");
  EXPECT_EQ(shown("mHeatingTK0"), "333.15");

  type("mHeatingT0", "cold");
  EXPECT_EQ(shown("mHeatingT0"), "cold");
  EXPECT_EQ(shown("mHeatingWork"), "");
}

TEST_F(HeatingWindowTest, OpeningTheLogWritesTheSelectedPanelsReport)
{
  CLogWindow* logWindow = CLogWindow::sharedLogWindowCtroller();
  logWindow->window()->hide();
  window.selectTab(2);
  log.entries.clear();
  window.onShowLogWindow();
  EXPECT_TRUE(log.hasText("P            (bar) :     100.0000\n"));
  EXPECT_TRUE(log.hasText("Heating work (J/g) :      373.702\n\n"));
  log.entries.clear();
  window.onShowLogWindow();  // already visible: nothing more
  EXPECT_TRUE(log.entries.empty());
  logWindow->window()->hide();
}
