// Clicks in the diagrams of real document windows, offscreen: a mouse press and release inside
// a plot rectangle writes the clicked point into the panel, which recalculates; a click on a
// curve of the list selects its row; a click in another document's diagram reaches only that
// document.
#include <gtest/gtest.h>

#include <QTableWidget>
#include <QtTest/QTest>
#include <cmath>

#include "ReferenceTables.h"
#include "WindowDriver.h"
#include "gui/plot/CGraphCurve.h"
#include "gui/plot/CPlotView.h"
#include "kaldux/water/WagnerPruss.h"

using namespace tavol;

namespace {

// A left click at a point of the plot (in the diagram's units), through the widget's mouse
// events; the view is drawn first, which sets its margins and mapping.
void clickAt(CPlotView* view, float x, float y)
{
  view->renderToImage();
  const QPoint p(qRound(view->getXValue(x)), qRound(view->height() - view->getYValue(y)));
  ASSERT_TRUE(view->getPlotRect().contains(QPointF(p.x(), view->height() - p.y())));
  QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, p);
}

// What a click at (x, y) can miss the point by, in the diagram's units: the width and height
// of one pixel of the view there (the click lands on the nearest whole pixel). The view's size
// follows the window's layout, and so the fonts of the machine.
struct PixelSize {
  double x, y;
};
PixelSize pixelAt(CPlotView* view, float x, float y)
{
  view->renderToImage();
  const float px = view->getXValue(x), py = view->getYValue(y);
  return {std::fabs(view->getXFromPixelValue(px + 1) - view->getXFromPixelValue(px)),
          std::fabs(view->getYFromPixelValue(py + 1) - view->getYFromPixelValue(py))};
}

double shownNumber(WindowDriver& d, const char* field)
{
  bool ok = false;
  const double v = d.shown(field).toDouble(&ok);
  EXPECT_TRUE(ok) << field << " shows \"" << d.shown(field).toStdString() << "\"";
  return v;
}

struct RecordingCurveWindowUi : CurveWindowUi {
  void show(QWidget&) override {}
  void hide(QWidget&) override {}
};

struct DiagramClickWindowTest : testing::Test {
  DiagramClickWindowTest() { d.log.visible = false; }
  WindowDriver d{referenceTables()};
};

}  // namespace

TEST_F(DiagramClickWindowTest, TheSaturationDiagramRecalculatesAtTheClickedTemperature)
{
  CPlotView* view = d.window.plotView("mPTView");
  const PixelSize pixel = pixelAt(view, 150, 20);
  clickAt(view, 150, 20);
  const double T = shownNumber(d, "mTsat");
  EXPECT_NEAR(T, 150, pixel.x);  // within a pixel
  EXPECT_NEAR(T, view->selectedPointX(), 1e-4);
  kaldux::WagnerPruss water(kaldux::kLiquid);
  water.calculateTheSaturationPressure(T + 273.15);
  EXPECT_NEAR(shownNumber(d, "mPsat"), 1e-5 * water.P, 1e-4 * 1e-5 * water.P);

  // beyond the critical region: the critical temperature, where the panel shows the critical
  // state
  clickAt(view, 380, 100);
  EXPECT_EQ(d.shown("mTsat"), "373.946");
  EXPECT_NEAR(shownNumber(d, "mPsat"), 220.64, 0.01);
  // with the pressure leading the same click gives 220 bar
  d.window.choiceGroup("mFixTsat")->button(0)->click();
  clickAt(view, 380, 100);
  EXPECT_EQ(d.shown("mPsat"), "220");
  EXPECT_NEAR(shownNumber(d, "mTsat"), 373.7, 0.1);
}

TEST_F(DiagramClickWindowTest, TheMetastabilityDiagramWritesThePairsInputs)
{
  d.window.selectTab(5);
  CPlotView* view = d.window.plotView("mGraphView1");
  const PixelSize pixel = pixelAt(view, 500, 50);
  clickAt(view, 500, 50);  // T (K) and P (bar)
  EXPECT_NEAR(shownNumber(d, "mMetaTk"), 500, pixel.x);
  EXPECT_NEAR(shownNumber(d, "mMetaP"), 50, pixel.y);
  EXPECT_NEAR(shownNumber(d, "mMetaTk"), view->selectedPointX(), 1e-3);
  const double V = shownNumber(d, "mMetaV");
  EXPECT_GT(V, 18);  // the liquid solution was solved there

  d.window.selectionList("mChoiceView")->setCurrentRow(4);  // v (cm3/mol) and T (K)
  const PixelSize vtPixel = pixelAt(view, 1000, 600);
  clickAt(view, 1000, 600);
  EXPECT_NEAR(shownNumber(d, "mMetaV"), view->selectedPointX(), 1e-3);
  EXPECT_NEAR(shownNumber(d, "mMetaTk"), view->selectedPointY(), 1e-3);
  EXPECT_NEAR(shownNumber(d, "mMetaV"), 1000, vtPixel.x);
  EXPECT_NEAR(shownNumber(d, "mMetaTk"), 600, vtPixel.y);
}

TEST_F(DiagramClickWindowTest, ACurveOfTheListIsSelectedByAClickOnIt)
{
  RecordingCurveWindowUi ui;
  d.window.setCurveWindowUi(&ui);
  d.window.selectTab(5);
  // two isotherms of the list (100 C and 200 C) on the T-P diagram
  for (const char* value : {"100", "200"}) {
    d.type("mMetaCurveValue", value);
    d.window.onValidateMetaCurve();
  }
  QTableWidget* table = d.window.curveTable();
  ASSERT_EQ(table->rowCount(), 2);
  table->clearSelection();
  CPlotView* view = d.window.plotView("mGraphView2");
  clickAt(view, 373.15f, -500);
  ASSERT_EQ(table->selectedItems().size(), 2);
  EXPECT_EQ(table->selectedItems().first()->row(), 0);
  clickAt(view, 473.15f, -500);
  EXPECT_EQ(table->selectedItems().first()->row(), 1);
  // a click on nothing leaves the selection
  clickAt(view, 800, 100);
  EXPECT_EQ(table->selectedItems().first()->row(), 1);
}

TEST(DiagramClickWindows, AClickInAnotherDocumentsDiagramReachesOnlyThatDocument)
{
  WindowDriver first(referenceTables());
  WindowDriver second(referenceTables());
  first.log.visible = second.log.visible = false;
  const QString before = first.shown("mTsat");
  CPlotView* pt = second.window.plotView("mPTView");
  const PixelSize ptPixel = pixelAt(pt, 120, 30);
  clickAt(pt, 120, 30);
  EXPECT_NEAR(shownNumber(second, "mTsat"), 120, ptPixel.x);
  EXPECT_EQ(first.shown("mTsat"), before);
  // and back
  CPlotView* exsol = first.window.plotView("mExsolView");
  const PixelSize exsolPixel = pixelAt(exsol, 700, 200);
  clickAt(exsol, 700, 200);
  EXPECT_NEAR(shownNumber(first, "mExsolT"), 700, exsolPixel.x);
  EXPECT_EQ(second.shown("mExsolT"), "800");
}
