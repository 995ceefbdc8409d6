// The exsolution panel in its window, offscreen, on the reference model and its traced tables:
// the tab calculates, its background job draws the saturation curve and six iso-work curves
// while the GUI thread goes on, a new dissolved volume restarts the diagram, and closing the
// window during a job is clean.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <thread>

#include "RecordingResultsLog.h"
#include "ReferenceTables.h"
#include "WindowDriver.h"
#include "gui/app/DocumentWindow.h"
#include "gui/app/ExsolutionPanel.h"
#include "gui/app/StepperWidget.h"
#include "gui/log/CLogWindow.h"
#include "gui/plot/CDrawPlotView.h"
#include "gui/plot/CGraphCurve.h"
#include "gui/plot/CPlotView.h"
#include "kaldux/platform/NumberFormat.h"

using namespace tavol;

namespace {

struct ExsolutionWindowTest : testing::Test {
  ExsolutionWindowTest() : window(nullptr, std::make_unique<DocumentCore>(0, referenceTables()))
  {
    window.setAttribute(Qt::WA_DeleteOnClose, false);  // the test owns it
    window.loadWindow();
    log.visible = false;
  }
  CPlotView* view() { return window.plotView("mExsolView"); }
  void type(const char* field, const char* text)
  {
    window.field(field)->setText(QString::fromUtf8(text));
    emit window.field(field)->editingFinished();
  }
  // Runs the GUI thread's events until the diagram holds `count` objects (or a minute passed).
  void waitForObjects(std::size_t count)
  {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (view()->graphObjects().size() < count && std::chrono::steady_clock::now() < deadline) {
      QApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(view()->graphObjects().size(), count);
  }
  const CGraphCurve* curve(std::size_t position)
  {
    const auto objects = view()->graphObjects();
    return position < objects.size() ? dynamic_cast<const CGraphCurve*>(objects[position].get())
                                     : nullptr;
  }

  RecordingResultsLog log;
  ScopedResultsLog registered{&log};
  DocumentWindow window;
};

}  // namespace

TEST_F(ExsolutionWindowTest, ShownTabCalculatesAndDrawsTheSaturationAndSixIsoWorkCurves)
{
  EXPECT_TRUE(view()->graphObjects().empty()) << "nothing is drawn before the tab is shown";
  window.selectTab(1);
  EXPECT_EQ(window.field("mExsolWork")->text(), "479.629");
  EXPECT_EQ(window.field("mExsolWaterRho")->text(), "20.564");
  EXPECT_TRUE(window.field("mExsolWork")->isReadOnly());
  EXPECT_FALSE(window.field("mExsolWaterMagmaV")->isReadOnly());
  EXPECT_FLOAT_EQ(view()->selectedPointX(), 800.0f);
  EXPECT_FLOAT_EQ(view()->selectedPointY(), 100.0f);
  EXPECT_EQ(window.core().exsolCalculationNumber(), 1);
  // the job's first steps ran at once; the curves follow while the GUI thread goes on
  ASSERT_GE(view()->graphObjects().size(), 1u);
  EXPECT_EQ(view()->graphObjects()[0]->name(), "Sat.");
  EXPECT_FALSE(view()->mLegend()->isHidden());

  waitForObjects(7);
  const struct {
    const char* name;
    QColor color;
  } expected[] = {
      {"Sat.", QColor()},
      {"200.0 J/g", QColor::fromRgbF(0, 0, 1)},
      {"300.0 J/g", QColor::fromRgbF(0, 1, 0)},
      {"400.0 J/g", QColor::fromRgbF(1, 0.5, 0)},
      {"500.0 J/g", QColor::fromRgbF(1, 1, 0)},
      {"600.0 J/g", QColor::fromRgbF(1, 0, 1)},
      {"700.0 J/g", QColor::fromRgbF(0.6, 0.4, 0.2)},
  };
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const CGraphCurve* c = curve(i);
    ASSERT_NE(c, nullptr) << i;
    EXPECT_EQ(c->name(), expected[i].name);
    if (i > 0) {
      ASSERT_TRUE(c->color().has_value()) << expected[i].name;
      EXPECT_EQ(*c->color(), expected[i].color) << expected[i].name;
    }
  }
  EXPECT_EQ(view()->mLegend()->mRefObjectList().size(), 7u);
  // the saturation curve has a point per table row; 400 J/g at 1 bar lies at 867.26 K
  EXPECT_EQ(curve(0)->points().size(), referenceTables()->saturationRows());
  ASSERT_FALSE(curve(3)->points().empty());
  EXPECT_NEAR(curve(3)->points().front().x, 867.26 - 273.15, 0.05);
  EXPECT_FLOAT_EQ(curve(3)->points().front().y, 1.0f);
  EXPECT_LE(curve(3)->points().size(), 500u);

  // shown again: the curves stay, the calculation runs
  window.selectTab(0);
  window.selectTab(1);
  EXPECT_EQ(window.core().exsolCalculationNumber(), 1);
  EXPECT_EQ(view()->graphObjects().size(), 7u);
}

TEST_F(ExsolutionWindowTest, ANewDissolvedVolumeRestartsTheDiagram)
{
  window.selectTab(1);
  window.stepper("mSpinExsolWater")->stepUp();  // 12 -> 13 cm3/mol while the job runs
  EXPECT_EQ(window.field("mExsolWaterMagmaV")->text(), "13");
  EXPECT_EQ(window.core().exsolCalculationNumber(), 2);
  // 1e7 Pa (876.064 - 13) cm3/mol / M
  EXPECT_NEAR(window.field("mExsolWork")->text().toDouble(), 479.074, 2e-3);
  ASSERT_EQ(view()->graphObjects().size(), 1u) << "emptied and begun again";
  EXPECT_FLOAT_EQ(view()->selectedPointX(), 800.0f);

  // the first curve of the new job is that of 13 cm3/mol: at 500 bar, where the free water is
  // dense, one cm3/mol more dissolved takes 2.8 J/g off the work of the curve's temperature
  waitForObjects(2);
  const CGraphCurve* c = curve(1);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->name(), "200.0 J/g");
  ASSERT_FALSE(c->points().empty());
  const CurvePoint last = c->points().back();
  ASSERT_FLOAT_EQ(last.y, 500.0f);
  kaldux::WagnerPruss water(kaldux::kLiquid);
  water.set_the_phase_as(kaldux::kVapour);
  water.calculateFromTP(last.x + 273.15, 500, 0);
  const double work13 = 5e7 * (water.V - 13e-6) * 1e-3 / water.M;
  EXPECT_NEAR(work13, 200, 0.05);

  // a typed volume restarts it as well
  type("mExsolWaterMagmaV", "40");
  EXPECT_EQ(window.core().exsolCalculationNumber(), 3);
  EXPECT_EQ(view()->graphObjects().size(), 1u);
  EXPECT_EQ(view()->graphObjects()[0]->name(), "Sat.");
}

TEST_F(ExsolutionWindowTest, TypedInputsKelvinFieldAndBadInput)
{
  window.selectTab(1);
  type("mExsolTK", "1273.15");
  EXPECT_EQ(window.field("mExsolT")->text(), "1000");
  EXPECT_NEAR(window.field("mExsolWork")->text().toDouble(), 577.243, 1e-3);
  EXPECT_FLOAT_EQ(view()->selectedPointX(), 1000.0f);

  type("mExsolP", "lots");
  EXPECT_EQ(window.field("mExsolP")->text(), "lots");
  for (const char* field : exsolutionResultFields())
    EXPECT_EQ(window.field(field)->text(), "") << field;
  EXPECT_FALSE(window.statusBar()->currentMessage().isEmpty());
  EXPECT_FALSE(view()->isSelectingPointVisible()) << "the marker of no state goes";

  type("mExsolP", "100");
  EXPECT_NEAR(window.field("mExsolWork")->text().toDouble(), 577.243, 1e-3);
  EXPECT_TRUE(view()->isSelectingPointVisible());
  EXPECT_TRUE(window.statusBar()->currentMessage().isEmpty());

  // below the saturation curve there is no free vapour: the message says water is liquid
  type("mExsolT", "200");
  EXPECT_TRUE(window.statusBar()->currentMessage().startsWith(QStringLiteral("Water is liquid")))
      << window.statusBar()->currentMessage().toStdString();
  EXPECT_FALSE(view()->isSelectingPointVisible());
}

// The diagram's setup ends at 500 bar: a state at 1000 bar widens it to hold the marker, to
// round ends (0 to 1250 bar, ticks 125 bar apart), and its curves of equal work are drawn again
// up to the new top rather than ending at 500 bar; a range the user chose stays.
TEST_F(ExsolutionWindowTest, TheDiagramHoldsTheStateItsCurvesFollowAndTheUsersZoomStays)
{
  window.selectTab(1);
  waitForObjects(7);
  const int generation = window.core().exsolCalculationNumber();
  type("mExsolP", "1000");
  ASSERT_FALSE(window.field("mExsolWork")->text().isEmpty());
  float x0, x1, y0, y1;
  view()->getXYRange(x0, x1, y0, y1);
  EXPECT_EQ(y0, 0.0f);
  EXPECT_EQ(y1, 1250.0f);
  EXPECT_FLOAT_EQ(view()->selectedPointY(), 1000.0f) << "the marker shows the state";
  EXPECT_EQ(window.core().exsolCalculationNumber(), generation + 1);
  waitForObjects(7);
  float top = 0;
  for (std::size_t i = 1; i < 7; ++i)
    for (const CurvePoint& p : curve(i)->points())
      top = std::max(top, p.y);
  EXPECT_GT(top, 1200.0f);
  EXPECT_LE(top, 1250.0f);
  view()->getXYRange(x0, x1, y0, y1);
  EXPECT_EQ(y1, 1250.0f) << "the curves do not widen the diagram";

  view()->doChangeAxisRanges(500, 900, 0, 200);
  type("mExsolP", "2000");
  view()->getXYRange(x0, x1, y0, y1);
  EXPECT_EQ(y1, 200.0f);
  view()->getDefaultXYRange(x0, x1, y0, y1);
  EXPECT_GE(y1, 2000.0f);
}

TEST_F(ExsolutionWindowTest, TheWaterContentStepperChangesOnlyTheWorkPerGramOfMagma)
{
  window.selectTab(1);
  log.visible = true;
  log.entries.clear();
  const int generation = window.core().exsolCalculationNumber();
  window.stepper("mSpinExsolWaterWt")->stepUp();  // 1 -> 1.1 wt %
  EXPECT_EQ(window.field("mExsolWaterWt")->text(), "1.1");
  EXPECT_NEAR(window.field("mExsolWorkMagma")->text().toDouble(), 1.1 * 479.629 / 98.9, 1e-3);
  EXPECT_EQ(window.field("mExsolWork")->text(), "479.629");
  EXPECT_TRUE(log.entries.empty());
  EXPECT_EQ(window.core().exsolCalculationNumber(), generation);
}

// The water-content stepper takes the work per gram of magma, x W / (100 - x), from the work
// per gram of water as computed, not from its 3-decimal text: at 99 wt % that text's rounding
// (-0.00043 J/g at 700 C and 200 bar) came out 99 times larger, 0.042 J/g, in the field's own
// digits. Free water at 700 C, 200 bar, dissolved volume 12 cm3/mol:
// v = 0.021133480239866245 m3/kg (IAPWS-95, python3-iapws 1.5.2, IAPWS95(T=973.15, P=20)),
// W = 100 P (v - 1e-6 Vm / M) = 409.347572 J/g with M = 18.015268 g/mol.
TEST(ExsolutionWaterContent, TheStepperTakesTheWorkAsComputed)
{
  constexpr double kWorkIapws95 = 409.34757150867216;  // J/g of water
  // how far the model's work may lie from the reference (it agrees to about 1e-8 of it)
  constexpr double kModelSlack = 1e-5;  // J/g
  WindowDriver d(referenceTables());
  d.log.visible = false;
  d.useEveryPanel();  // the exsolution panel at 700 C and 200 bar
  d.window.selectTab(1);
  const auto shown = [&d](const char* field) {
    return kaldux::atofC(d.shown(field).toStdString());
  };
  ASSERT_NEAR(shown("mExsolWork"), kWorkIapws95, 0.0005 + kModelSlack);
  const struct {
    const char* name;
    const char* typed;  // the water content typed first, wt %
    bool up;            // then one step of 0.1 wt % up or down
    double x;           // wt %
  } cases[] = {
      {"99 wt %: almost no magma, the work's rounding times 99", "98.9", true, 99},
      {"1 wt %: the work's rounding divided by 99", "1.1", false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    d.type("mExsolWaterWt", c.typed);
    const double W = shown("mExsolWork");
    StepperWidget* stepper = d.window.stepper("mSpinExsolWaterWt");
    ASSERT_NE(stepper, nullptr);
    c.up ? stepper->stepUp() : stepper->stepDown();
    ASSERT_EQ(shown("mExsolWaterWt"), c.x);
    EXPECT_EQ(shown("mExsolWork"), W) << "the stepper does not change the work per g of water";
    const double perMagma = shown("mExsolWorkMagma");
    const double factor = c.x / (100 - c.x);
    EXPECT_NEAR(perMagma, factor * kWorkIapws95, 0.0005 + factor * kModelSlack);
    // what a calculation at that water content shows, to the last digit
    const std::string stepped = d.shown("mExsolWorkMagma").toStdString();
    d.type("mExsolWaterWt", kaldux::formatC("%g", c.x).c_str());
    EXPECT_EQ(d.shown("mExsolWorkMagma").toStdString(), stepped);
  }
}

TEST_F(ExsolutionWindowTest, OpeningTheLogWritesTheReportOfTheSelectedPanel)
{
  window.selectTab(1);
  log.visible = true;
  log.entries.clear();
  CLogWindow::sharedLogWindowCtroller()->window()->hide();
  window.onShowLogWindow();
  ASSERT_FALSE(log.entries.empty());
  EXPECT_EQ(log.entries.front().text, "\\ul\\b Exsolution properties \\ulnone\\b0 \\par\\par");
  log.entries.clear();
  window.onShowLogWindow();  // already visible: only brought to the front
  EXPECT_TRUE(log.entries.empty());
  CLogWindow::sharedLogWindowCtroller()->window()->hide();
}

TEST(ExsolutionWindowLifetime, ClosedDuringAJob)
{
  auto* window = new DocumentWindow(nullptr, std::make_unique<DocumentCore>(0, referenceTables()));
  window->loadWindow();
  window->show();
  window->selectTab(1);  // the job starts its first curve on the document's second model
  QApplication::processEvents();
  window->close();  // deletes the window, its document and both models after the job's curve
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A magma heat capacity not above 0 gives no cooling: -1.2 J/(g K) showed coolings of the other
// sign (a magma warming as it gives its heat) and 0 emptied them, each without a word. The
// works, which do not depend on it, stay.
TEST(ExsolutionHeatCapacity, NotAboveZeroGivesNoCoolingAndSaysWhy)
{
  WindowDriver d(referenceTables());
  d.log.visible = false;
  d.useEveryPanel();
  d.window.selectTab(1);
  const std::string said = "Magma heat capacity (J/(g K)) must be above 0: the magma coolings "
                           "are not computed.";
  std::map<std::string, std::string> before;
  for (const char* field : exsolutionResultFields())
    before[field] = d.shown(field).toStdString();
  ASSERT_FALSE(before["mExsolCooling0"].empty());
  for (const char* cp : {"-1.2", "0"}) {
    SCOPED_TRACE(cp);
    d.type("mExsolMagmaCp", cp);
    EXPECT_EQ(d.window.statusBar()->currentMessage().toStdString(), said);
    for (const char* field : exsolutionResultFields()) {
      const bool cooling = std::string(field).rfind("mExsolCooling", 0) == 0;
      EXPECT_EQ(d.shown(field).toStdString(), cooling ? "" : before[field]) << field;
    }
  }
  d.type("mExsolMagmaCp", "1.2");
  EXPECT_EQ(d.window.statusBar()->currentMessage().toStdString(), "");
  for (const char* field : exsolutionResultFields())
    EXPECT_EQ(d.shown(field).toStdString(), before[field]) << field;
}
