#include "gui/app/DocumentWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "gui/app/StepperWidget.h"
#include "gui/plot/CDrawPlotView.h"
#include "gui/plot/CGraphPoint.h"
#include "gui/plot/CPlotView.h"

using namespace tavol;

namespace {

std::shared_ptr<SharedTables> fixtureTables()
{
  auto t = std::make_shared<SharedTables>();
  t->satProperties.assign(3 * 28, 0.0);
  const double rows[3][2] = {{220.64, 647.096}, {15.549, 473.15}, {1.01418, 373.15}};
  for (int r = 0; r < 3; ++r) {
    t->satProperties[r * 28] = rows[r][0];
    t->satProperties[r * 28 + 3] = rows[r][1];
  }
  return t;
}

struct DocumentWindowTest : testing::Test {
  DocumentWindowTest()
      : window(nullptr, std::make_unique<DocumentCore>(0, fixtureTables()))
  {
    window.setAttribute(Qt::WA_DeleteOnClose, false);  // the test owns it
    window.loadWindow();
  }
  DocumentWindow window;
};

}  // namespace

TEST_F(DocumentWindowTest, SixTabsWithTheirFieldsShowingTheDefaults)
{
  QTabWidget* tabs = window.tabView();
  ASSERT_EQ(tabs->count(), 6);
  EXPECT_EQ(tabs->widget(0)->objectName(), "saturation");
  EXPECT_EQ(tabs->widget(5)->objectName(), "metastability");
  EXPECT_EQ(tabs->currentIndex(), 0);
  for (const PanelField& f : panelFieldTable()) {
    QLineEdit* edit = window.field(QString::fromLatin1(f.name));
    ASSERT_NE(edit, nullptr) << f.name;
    EXPECT_EQ(edit->text().toStdString(), window.core().fields().text(f.name)) << f.name;
    // with the temperature leading, the pressure, depth, gravity and density are results
    const bool led = f.input && f.name != std::string("mPsat") && f.name != std::string("mDepth") &&
                     f.name != std::string("mGravity") && f.name != std::string("mRho");
    EXPECT_EQ(edit->isReadOnly(), !led) << f.name;
    if (*f.stepper) {
      EXPECT_NE(window.stepper(QString::fromLatin1(f.stepper)), nullptr) << f.stepper;
    }
  }
  EXPECT_EQ(window.field("mTsatK")->text(), "473.15");
  EXPECT_EQ(window.field("mExpaDepth")->text(), "755.0874014");
  EXPECT_EQ(window.choiceGroup("mFixTsat")->checkedId(), 1);
  EXPECT_EQ(window.choiceGroup("mCalMagmaMassUnit")->checkedId(), 2);
  EXPECT_TRUE(window.checkBox("mMetaUseMolar")->isChecked());
  EXPECT_FALSE(window.checkBox("mUseEnthalpy")->isChecked());
  EXPECT_EQ(window.eosName()->text(), "Water model: Wagner & Pruss");
}

TEST_F(DocumentWindowTest, DiagramsAreSetUpAndTheSaturationDiagramsDrawn)
{
  for (const PlotSetup& s : plotSetups()) {
    CPlotView* view = window.plotView(QString::fromLatin1(s.container));
    ASSERT_NE(view, nullptr) << s.container;
    EXPECT_TRUE(window.container(QString::fromLatin1(s.container))->hasButtons());
    EXPECT_EQ(view->mNbXTicks(), 11);
    EXPECT_EQ(view->mYTicksDigits(), 1);
    EXPECT_EQ(view->isSelectingPointVisible(), s.showSelectionPoint) << s.container;
    if (s.hasRanges) {
      float x0, x1, y0, y1;
      view->getXYRange(x0, x1, y0, y1);
      EXPECT_EQ((std::array<float, 4>{x0, x1, y0, y1}), s.defaultRange) << s.container;
      view->getMaxXYRange(x0, x1, y0, y1);
      EXPECT_EQ((std::array<float, 4>{x0, x1, y0, y1}), s.maximumRange) << s.container;
    }
  }
  CPlotView* pt = window.plotView("mPTView");
  ASSERT_EQ(pt->graphObjects().size(), 1u);
  CPlotView* work = window.plotView("mSatWorkView");
  ASSERT_EQ(work->graphObjects().size(), 10u);  // work mode
  EXPECT_EQ(work->graphObjects()[0]->name(), "Reversible: L(G)");
  EXPECT_FALSE(work->graphObjects()[4]->isHidden());  // "CP" at the first point of curve 0

  // a second build changes nothing
  window.buildPTView();
  window.buildWorkSatView();
  EXPECT_EQ(pt->graphObjects().size(), 1u);
  EXPECT_EQ(work->graphObjects().size(), 10u);

  // the flow-work mode rebuilds the work diagram with its five objects
  window.core().fields().setChoice("mUseEnthalpy", 1);
  window.onChangePex();
  EXPECT_EQ(work->graphObjects().size(), 5u);
}

TEST_F(DocumentWindowTest, GoToCommandsSelectTabsAndCheckTheirMenuItem)
{
  window.goToAction(2)->trigger();
  EXPECT_EQ(window.tabView()->currentIndex(), 2);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(window.goToAction(i)->isChecked(), i == 2) << i;
  EXPECT_EQ(window.goToAction(2)->text(), "Heating Work");
  window.selectTab(4);
  EXPECT_TRUE(window.goToAction(4)->isChecked());
  window.selectTab(17);  // no such tab: nothing changes
  EXPECT_EQ(window.tabView()->currentIndex(), 4);
}

TEST_F(DocumentWindowTest, SteppersAndTypedValuesReachTheFields)
{
  window.stepper("mSpinTsatK")->stepUp();
  EXPECT_EQ(window.field("mTsatK")->text(), "474.15");
  EXPECT_EQ(window.field("mTsat")->text(), "201");
  window.stepper("mSpinExpaP3")->stepDown();  // a panel without its calculation yet
  EXPECT_EQ(window.field("mExpaP3")->text(), "190");

  window.field("mGravity")->setText("9.8");
  emit window.field("mGravity")->editingFinished();
  EXPECT_EQ(window.core().fields().text("mGravity"), "9.8");
  window.field("mPex")->setText("garbage");
  emit window.field("mPex")->editingFinished();
  EXPECT_EQ(window.core().fields().text("mPex"), "garbage");
  // results that nothing computed stay empty
  EXPECT_EQ(window.field("mWrevliq")->text(), "");
  EXPECT_EQ(window.plotView("mSatWorkView")->graphObjects().size(), 10u);
}
