// Clicks in the diagrams of real document windows, offscreen: a mouse press and release inside
// a plot rectangle writes the clicked point into the panel, which recalculates, or says why it
// changes nothing while the marker stays with the state; a click on a curve of the list selects
// its row; a click in another document's diagram reaches only that document.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QtTest/QTest>
#include <cmath>
#include <vector>

#include "GermanLocale.h"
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

// A click on the work diagram at another temperature than the panel's state takes the steam
// percentage from the works at the clicked temperature, not from those of the state before the
// click. Saturated water at 250 C decompressed isentropically to 1 bar (IAPWS-95, python3-iapws
// 1.5.2, u_i - u_f with the final state flashed at (P, s)): work of the liquid 149.370787015
// J/g, of the steam 539.927472451 J/g; the mixture releasing 300 J/g holds
// 100 (300 - 149.370787015) / (539.927472451 - 149.370787015) = 38.567823469 % steam. The works
// at 150 C (28.397 and 233.411 J/g) would give 100 %.
TEST(DiagramClickWindowsInAUsedDocument, TheWorkDiagramTakesTheWorksOfTheClickedTemperature)
{
  constexpr double kSteamIapws95 = 38.567823469;  // mass %
  const struct {
    const char* what;
    int lead;  // mFixTsat
  } cases[] = {{"the temperature leading", 1},
               {"the pressure leading", 0},
               {"the depth leading", 2}};
  for (const auto& c : cases) {
    WindowDriver d(referenceTables());
    d.log.visible = false;
    d.useEveryPanel();  // 150 C, 1 bar
    d.window.selectTab(0);
    d.window.choiceGroup("mFixTsat")->button(c.lead)->click();
    ASSERT_NEAR(shownNumber(d, "mTsat"), 150, 1e-3) << c.what;
    clickExactlyAt(d.window.plotView("mSatWorkView"), 250, 300);
    EXPECT_TRUE(d.window.statusBar()->currentMessage().isEmpty())
        << c.what << ": " << d.window.statusBar()->currentMessage().toStdString();
    // the pressure and depth of 250 C go through single-precision fields: 1e-4 C
    EXPECT_NEAR(shownNumber(d, "mTsat"), 250, 1e-4) << c.what;
    // the model agrees with the reference to 1e-5 J/g; 1e-4 C moves the works by 5e-4 J/g
    EXPECT_NEAR(shownNumber(d, "mFv0"), kSteamIapws95, 2e-4) << c.what;
    // the mixture of that percentage releases the clicked work (3 decimals shown)
    EXPECT_NEAR(shownNumber(d, "mWrev0"), 300, 0.0005 + 1e-3) << c.what;
  }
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

  // v (cm3/mol) and T (K): 1000 cm3/mol at 600 K is vapour, which the vapour cell asks for
  d.window.selectionList("mChoiceView")->setCurrentRow(4);
  d.window.choiceGroup("mMetaPhase")->button(0)->click();
  const PixelSize vtPixel = pixelAt(view, 1000, 600);
  clickAt(view, 1000, 600);
  EXPECT_TRUE(d.window.statusBar()->currentMessage().isEmpty())
      << d.window.statusBar()->currentMessage().toStdString();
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

namespace {

// A right click at a point of the plot: its press and release, then the context menu it asks
// for, which is closed as soon as it shows.
void rightClickAt(CPlotView* view, float x, float y)
{
  view->renderToImage();
  const QPoint p(qRound(view->getXValue(x)), qRound(view->height() - view->getYValue(y)));
  QTest::mouseClick(view, Qt::RightButton, Qt::NoModifier, p);
  QTimer::singleShot(0, [] {
    if (QWidget* menu = QApplication::activePopupWidget())
      menu->close();
  });
  QContextMenuEvent menu(QContextMenuEvent::Mouse, p, view->mapToGlobal(p));
  QApplication::sendEvent(view, &menu);
}

void expectSameMark(const CPlotView::SelectionMark& a, const CPlotView::SelectionMark& b,
                    const char* what)
{
  EXPECT_EQ(a.x, b.x) << what;
  EXPECT_EQ(a.y, b.y) << what;
  EXPECT_EQ(a.visible, b.visible) << what;
}

}  // namespace

// A click either sets its panel's inputs and calculates, or says why not and leaves the inputs
// and the marker where the state is; a right click (the context menu) and a press outside the
// plot move no marker. In a document that has used every panel, under the German locale. The
// states against IAPWS-95 (python iapws 1.5: the temperature on the isobar whose state, solved
// for its density, has the entropy): steam at 119.86 J/(mol K) and 100.76 bar 517.72162 C, the
// superheated liquid of 62 J/(mol K) at 100 bar 318.50000 C; saturation at 100 bar 311.00 C
// with 60.5430 and 101.1729 J/(mol K).
TEST(DiagramClickWindowsInAUsedDocument, AClickSetsTheInputsOrSaysWhyAndTheMarkerStays)
{
  GermanLocale german;
  ASSERT_TRUE(german.active()) << "the German locale de_DE.UTF-8 is not installed";
  WindowDriver d(referenceTables());
  d.log.visible = false;
  d.useEveryPanel();
  const auto message = [&d] { return d.window.statusBar()->currentMessage(); };

  // the expansion's pressure-entropy diagram: gas at 600 C and 500 bar, then the click
  d.window.selectTab(3);
  d.window.choiceGroup("mExpaPhase3")->button(0)->click();
  d.type("mExpaT3", "600");
  d.type("mExpaP3", "500");
  CPlotView* ps = d.window.plotView("mExpaPSView");
  clickExactlyAt(ps, 119.86f, 100.76f);
  EXPECT_TRUE(message().isEmpty()) << message().toStdString();
  EXPECT_NEAR(shownNumber(d, "mExpaT3"), 517.72162, 1e-3);
  EXPECT_NEAR(shownNumber(d, "mExpaP3"), 100.76, 1e-4);
  EXPECT_NEAR(shownNumber(d, "mExpaS3"), 119.86, 1e-3);
  EXPECT_NEAR(ps->selectedPointX(), 119.86f, 1e-3f);  // the marker at the state
  EXPECT_TRUE(ps->isSelectingPointVisible());
  // the same click after a state at 502 C and 300 bar finds the same state
  const QString T3 = d.shown("mExpaT3");
  d.type("mExpaT3", "502");
  d.type("mExpaP3", "300");
  clickExactlyAt(ps, 119.86f, 100.76f);
  EXPECT_EQ(d.shown("mExpaT3"), T3);

  // inside the dome no gas has 80 J/(mol K) at 100 bar, not even a metastable one: the click
  // says why and changes nothing
  const CPlotView::SelectionMark state = ps->selectionMark();
  clickExactlyAt(ps, 80, 100);
  EXPECT_TRUE(message().startsWith(QString::fromUtf8(
      "Water of 80 J/(mol K) at 100 bar boils at 311.00 \u00b0C: between the entropies of its "
      "saturated liquid and vapour (60.54")))
      << message().toStdString();
  EXPECT_EQ(d.shown("mExpaT3"), T3);
  EXPECT_NEAR(shownNumber(d, "mExpaP3"), 100.76, 1e-4);
  expectSameMark(ps->selectionMark(), state, "a click that changes nothing");
  // the superheated liquid of 62 J/(mol K) there, with the liquid asked for
  d.window.choiceGroup("mExpaPhase3")->button(1)->click();
  clickExactlyAt(ps, 62, 100);
  EXPECT_TRUE(message().isEmpty()) << message().toStdString();
  EXPECT_NEAR(shownNumber(d, "mExpaT3"), 318.50000, 1e-3);
  EXPECT_EQ(d.window.choiceGroup("mExpaPhase3")->checkedId(), 1);
  // and gas of that entropy asked for: none, but the liquid, which the click names
  d.window.choiceGroup("mExpaPhase3")->button(0)->click();
  d.type("mExpaT3", "600");
  d.type("mExpaP3", "500");
  const CPlotView::SelectionMark gas = ps->selectionMark();
  clickExactlyAt(ps, 62, 100);
  EXPECT_TRUE(message().startsWith(QString::fromUtf8(
      "Water of 62 J/(mol K) at 100 bar is liquid (at 318.50 \u00b0C): the water model finds no "
      "gas of that entropy there.")))
      << message().toStdString();
  EXPECT_EQ(d.shown("mExpaT3"), "600");
  expectSameMark(ps->selectionMark(), gas, "a click on the other side");

  // a right click in the exsolution diagram opens its menu and moves nothing
  d.window.selectTab(1);
  CPlotView* exsol = d.window.plotView("mExsolView");
  const CPlotView::SelectionMark exsolState = exsol->selectionMark();
  ASSERT_TRUE(exsolState.visible);
  rightClickAt(exsol, 900, 300);
  expectSameMark(exsol->selectionMark(), exsolState, "a right click");
  EXPECT_EQ(d.shown("mExsolT"), "700");
  EXPECT_EQ(d.shown("mExsolP"), "200");
  // nor does a press outside the plot rectangle
  QTest::mouseClick(exsol, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
  expectSameMark(exsol->selectionMark(), exsolState, "a press outside the plot");

  // a click on the curve diagram of the metastability panel where there is no curve leaves its
  // marker with the state
  d.window.selectTab(5);
  CPlotView* curves = d.window.plotView("mGraphView2");
  const CPlotView::SelectionMark metaState = curves->selectionMark();
  clickAt(curves, 800, 150);
  expectSameMark(curves->selectionMark(), metaState, "the curve diagram");
}

namespace {

// A click that its panel refuses, in a document whose panels computed states of their own.
struct RefusedClick {
  const char* name;
  int modelNumber;  // 1 Anderko H2O, 0 the reference model
  int tab;
  const char* container;
  const char* choiceGroup;  // the choice set before the click ("" none)
  int choice;
  int pairRow;  // the metastability pair selected (-1 none)
  float x, y;
  const char* because;  // the start of the message ("" any)
  std::vector<const char*> fields;  // inputs and results that stay
};

}  // namespace

// A click the panel cannot calculate says why and leaves the panel's inputs, results and
// marker as the last state left them. 50 C lies below the saturated states of Anderko H2O,
// 0.003 bar and 0.005 C below the triple point; 120 J/(mol K) at 585 K (311.85 C) and
// 360 C at 50 bar are vapour, not the liquid asked for; at 300 C and 150 bar (above its
// saturation pressure, 85.9 bar) the exsolution's water is liquid, no free water.
TEST(DiagramClickWindowsInAUsedDocument, ARefusedClickKeepsInputsResultsAndMarker)
{
  const std::vector<const char*> saturation = {"mTsat", "mTsatK", "mPsat", "mDepth",
                                               "mWrevliq", "mWrevgas"};
  const std::vector<const char*> meta = {"mMetaT", "mMetaTk", "mMetaS", "mMetaP", "mMetaV",
                                         "mMetaRho"};
  const std::vector<const char*> expansion = {"mExpaT3", "mExpaP3", "mExpaS3"};
  const std::vector<const char*> exsolution = {"mExsolT", "mExsolTK", "mExsolP"};
  const RefusedClick cases[] = {
      {"Anderko H2O, temperature leading", 1, 0, "mPTView", "mFixTsat", 1, -1, 50, 1,
       "No saturation state at 50.00 \u00b0C", saturation},
      {"pressure leading, below the triple point", 0, 0, "mPTView", "mFixTsat", 0, -1, 20,
       0.003f, "", saturation},
      {"temperature leading, below the triple point", 0, 0, "mPTView", "mFixTsat", 1, -1,
       0.005f, 1, "", saturation},
      {"metastability, liquid of T and S", 0, 5, "mGraphView1", "mMetaPhase", 1, 3, 120,
       585, "", meta},
      {"expansion, liquid at 360 C and 50 bar", 0, 3, "mExpaPTView", "mExpaPhase3", 1, -1, 360,
       50, "", expansion},
      {"exsolution at 300 C and 150 bar", 0, 1, "mExsolView", "", 0, -1, 300, 150, "",
       exsolution},
  };
  for (const RefusedClick& c : cases) {
    SCOPED_TRACE(c.name);
    WindowDriver d(modelTables(c.modelNumber), c.modelNumber);
    d.log.visible = false;
    d.useEveryPanel();
    d.window.selectTab(c.tab);
    if (c.pairRow >= 0)
      d.window.selectionList("mChoiceView")->setCurrentRow(c.pairRow);
    if (*c.choiceGroup)
      d.window.choiceGroup(c.choiceGroup)->button(c.choice)->click();
    CPlotView* view = d.window.plotView(c.container);
    ASSERT_NE(view, nullptr);
    std::vector<QString> shown;
    for (const char* f : c.fields)
      shown.push_back(d.shown(f));
    const CPlotView::SelectionMark mark = view->selectionMark();
    EXPECT_TRUE(mark.visible);
    clickExactlyAt(view, c.x, c.y);
    const QString message = d.window.statusBar()->currentMessage();
    EXPECT_FALSE(message.isEmpty());
    EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.because))) << message.toStdString();
    for (std::size_t i = 0; i < c.fields.size(); ++i)
      EXPECT_EQ(d.shown(c.fields[i]), shown[i]) << c.fields[i];
    expectSameMark(view->selectionMark(), mark, c.name);
  }
}
