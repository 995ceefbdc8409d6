#include "gui/app/DocumentWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QStatusBar>
#include <QTabWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "GermanLocale.h"
#include "ReferenceTables.h"
#include "WindowDriver.h"
#include "gui/app/StepperWidget.h"
#include "gui/plot/CDrawPlotView.h"
#include "gui/plot/CGraphCurve.h"
#include "gui/plot/CGraphPoint.h"
#include "gui/plot/CPlotView.h"
#include "kaldux/platform/NumberFormat.h"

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
      // the ranges of the setup, widened where the diagram's data passes them (the fixture
      // table's zero volumes give the work diagram works below 0)
      const auto holds = [](float x0, float x1, float y0, float y1, std::array<float, 4> r) {
        return x0 <= r[0] && x1 >= r[1] && y0 <= r[2] && y1 >= r[3];
      };
      float x0, x1, y0, y1;
      view->getXYRange(x0, x1, y0, y1);
      EXPECT_TRUE(holds(x0, x1, y0, y1, s.defaultRange)) << s.container;
      if (std::string(s.container) != "mSatWorkView") {
        EXPECT_EQ((std::array<float, 4>{x0, x1, y0, y1}), s.defaultRange) << s.container;
      }
      for (const GraphObjectPtr& o : view->graphObjects()) {
        if (const auto* c = dynamic_cast<const CGraphCurve*>(o.get())) {
          for (const CurvePoint& p : c->points()) {
            EXPECT_TRUE(p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1) << s.container;
          }
        }
      }
      view->getMaxXYRange(x0, x1, y0, y1);
      EXPECT_TRUE(holds(x0, x1, y0, y1, s.maximumRange)) << s.container;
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

// ---- the saturation panel end to end, on the reference model's traced tables -----------------

#include "RecordingResultsLog.h"
#include "ReferenceTables.h"

namespace {

struct SaturationWindowTest : testing::Test {
  SaturationWindowTest() : window(nullptr, std::make_unique<DocumentCore>(0, referenceTables()))
  {
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.loadWindow();
  }
  void type(const char* field, const char* text)
  {
    window.field(field)->setText(QString::fromUtf8(text));
    emit window.field(field)->editingFinished();
  }
  double shown(const char* field)
  {
    bool ok = false;
    const double v = window.field(field)->text().toDouble(&ok);
    EXPECT_TRUE(ok) << field << " shows \"" << window.field(field)->text().toStdString() << "\"";
    return v;
  }
  const CGraphPoint* workMarker(std::size_t position)
  {
    const auto objects = window.plotView("mSatWorkView")->graphObjects();
    return position < objects.size() ? dynamic_cast<const CGraphPoint*>(objects[position].get())
                                     : nullptr;
  }
  bool logHas(const std::string& line) const { return log.hasText(line); }

  RecordingResultsLog log;
  ScopedResultsLog registered{&log};
  DocumentWindow window;
};

}  // namespace

TEST_F(SaturationWindowTest, TemperatureOf200CGivesItsPressureWorksMarkersAndReport)
{
  // the first calculation ran with the defaults
  EXPECT_EQ(window.field("mTsat")->text(), "200");
  EXPECT_EQ(window.field("mPex")->text(), "1");
  EXPECT_EQ(window.field("mGasWt")->text(), "50");
  EXPECT_NEAR(shown("mPsat"), 15.54933, 1.5e-4);

  log.entries.clear();
  type("mTsat", "150");
  EXPECT_EQ(window.field("mTsatK")->text(), "423.15");
  EXPECT_NEAR(shown("mPsat"), 4.7617, 2e-4);  // IAPWS-95: 0.47617 MPa at 423.15 K
  type("mTsat", "200");
  EXPECT_NEAR(shown("mPsat"), 15.54933, 1.5e-4);
  // works at 1 bar (lever rule and energy balance on published states at 200 C and 1 bar)
  EXPECT_NEAR(shown("mWrevliq"), 78.705, 0.1);
  EXPECT_NEAR(shown("mWirrliq"), 32.466, 0.05);
  EXPECT_NEAR(shown("mWrevgas"), 408.845, 0.15);
  EXPECT_NEAR(shown("mWirrgas"), 151.569, 0.1);

  // markers: pressure-temperature point and the work diagram's four points at 200 C
  CPlotView* pt = window.plotView("mPTView");
  EXPECT_FLOAT_EQ(pt->selectedPointX(), 200.0f);
  EXPECT_NEAR(pt->selectedPointY(), 15.5493f, 2e-4f);
  const char* const works[] = {"mWrevliq", "mWrevgas", "mWirrliq", "mWirrgas"};
  for (std::size_t k = 0; k < 4; ++k) {
    const CGraphPoint* m = workMarker(6 + k);
    ASSERT_NE(m, nullptr) << k;
    EXPECT_FALSE(m->isHidden());
    EXPECT_FLOAT_EQ(m->getX(), 200.0f);
    EXPECT_FLOAT_EQ(m->getY(), static_cast<float>(shown(works[k])));
  }
  EXPECT_FLOAT_EQ(window.plotView("mSatWorkView")->selectedPointX(), 200.0f);
  // the work curves start at the critical point ("CP") and reach down to 1 bar
  const auto objects = window.plotView("mSatWorkView")->graphObjects();
  EXPECT_FALSE(objects[4]->isHidden());
  EXPECT_NEAR(dynamic_cast<const CGraphPoint*>(objects[4].get())->getX(), 373.946f, 0.01f);

  // the report's key lines (two reports: 150 C, then 200 C)
  EXPECT_TRUE(logHas("T (K)   : 473.150\n"));
  // IAPWS-95: 1.5549279 MPa (python3-iapws)
  EXPECT_TRUE(logHas("P (bar) : 15.5493\n\n"));
  EXPECT_TRUE(logHas("\tExternal pressure (bar)   :       1.0000\n\n"));
  EXPECT_TRUE(logHas("\tExpansion work         (J/g) : " +
                     kaldux::formatC("%12.3f", shown("mWrevliq")) + "\n"));
  EXPECT_EQ(log.entries.back().kind, RecordingResultsLog::Entry::Scroll);

  // a hidden log gets nothing
  log.visible = false;
  log.entries.clear();
  type("mTsat", "210");
  EXPECT_TRUE(log.entries.empty());
}

TEST_F(SaturationWindowTest, PressureAndDepthLead)
{
  window.choiceGroup("mFixTsat")->button(0)->click();
  EXPECT_FALSE(window.field("mPsat")->isReadOnly());
  EXPECT_TRUE(window.field("mTsat")->isReadOnly());
  type("mPsat", "15.54933");
  EXPECT_NEAR(shown("mTsat"), 200, 0.001);
  EXPECT_NEAR(shown("mTsatK"), 473.15, 0.001);
  EXPECT_NEAR(shown("mWrevgas"), 408.845, 0.15);
  EXPECT_NEAR(window.plotView("mPTView")->selectedPointX(), 200.0f, 0.001f);

  // the rock column stands on the surface at the external pressure of 1 bar
  window.choiceGroup("mFixTsat")->button(2)->click();
  EXPECT_FALSE(window.field("mDepth")->isReadOnly());
  type("mDepth", "751.3119644");  // 199 bar of rock
  EXPECT_EQ(window.field("mPsat")->text(), "200");
  EXPECT_NEAR(shown("mTsatK"), 638.90, 0.01);  // IAPWS-95 saturation at 20 MPa
  EXPECT_NEAR(window.plotView("mPTView")->selectedPointY(), 200.0f, 1e-3f);
}

// The steam percentage is shown twice (the steam of the mixture and the initial steam of its
// decompression): a typed 12.3456789012 % showed 12.3456789 in both fields, the typed field
// rewritten from the other's ten digits.
TEST_F(SaturationWindowTest, TheSteamPercentageKeepsItsTypedDigitsInBothFields)
{
  for (const char* typed : {"12.3456789012", "0.1000000000007", "50"}) {
    type("mGasWt", typed);
    EXPECT_EQ(window.field("mGasWt")->text().toStdString(), typed);
    EXPECT_EQ(window.field("mFv0")->text().toStdString(), typed);
  }
}

// A refused state shows its reason in the status line, where it stays until the next
// calculation, and its markers go (they were left at the state before, with no word).
TEST_F(SaturationWindowTest, BadInputLeavesNoGarbageAndSaysWhy)
{
  struct Case {
    const char* what;
    int tag;
    const char* field;
    const char* text;
  } cases[] = {
      {"empty temperature", 1, "mTsat", ""},
      {"text as temperature", 1, "mTsat", "two hundred"},
      {"temperature below 0 K", 1, "mTsat", "-500"},
      {"temperature above the critical one", 1, "mTsat", "400"},
      {"pressure 0", 0, "mPsat", "0"},
      {"negative pressure", 0, "mPsat", "-1"},
      {"pressure above the critical pressure", 0, "mPsat", "250"},
      {"empty pressure", 0, "mPsat", ""},
      {"negative depth", 2, "mDepth", "-10"},
      {"depth beyond the critical pressure", 2, "mDepth", "1000"},
      {"temperature below the triple point", 1, "mTsat", "-5"},
      {"pressure below the triple point", 0, "mPsat", "0.001"},
      {"text as external pressure", 1, "mPex", "one"},
  };
  CPlotView* pt = window.plotView("mPTView");
  for (const Case& c : cases) {
    window.choiceGroup("mFixTsat")->button(1)->click();
    type("mPex", "1");
    type("mTsat", "200");
    window.choiceGroup("mFixTsat")->button(c.tag)->click();
    ASSERT_FALSE(window.field("mWrevliq")->text().isEmpty()) << c.what;
    EXPECT_TRUE(window.statusBar()->currentMessage().isEmpty()) << c.what;
    EXPECT_TRUE(pt->isSelectingPointVisible()) << c.what;
    type(c.field, c.text);
    for (const char* field : saturationResultFields())
      EXPECT_EQ(window.field(field)->text(), "") << c.what << ": " << field;
    EXPECT_EQ(window.field(c.field)->text(), c.text) << c.what;
    EXPECT_FALSE(window.statusBar()->currentMessage().isEmpty()) << c.what;
    EXPECT_FALSE(pt->isSelectingPointVisible()) << c.what;
    for (std::size_t k = 6; k < 10; ++k)
      EXPECT_TRUE(workMarker(k)->isHidden()) << c.what << ": marker " << k;
  }
}

// The diagrams hold what they draw: the flow works of the saturated steam reach 705.8 J/g at
// 327 C (the work diagram's setup ends at 700 J/g). The user's own zoom stays.
TEST_F(SaturationWindowTest, TheWorkDiagramHoldsItsCurvesAndTheUsersZoomStays)
{
  CPlotView* work = window.plotView("mSatWorkView");
  window.checkBox("mUseEnthalpy")->click();
  float x0, x1, y0, y1;
  work->getXYRange(x0, x1, y0, y1);
  float highest = 0;
  for (const GraphObjectPtr& o : work->graphObjects())
    if (const auto* c = dynamic_cast<const CGraphCurve*>(o.get()))
      for (const CurvePoint& p : c->points())
        highest = std::max(highest, p.y);
  EXPECT_GT(highest, 700.0f);
  EXPECT_GE(y1, highest);
  EXPECT_LE(y0, 0.0f);

  // zoomed by the user, then a state whose markers lie outside the zoom: the zoom stays
  work->doChangeAxisRanges(150, 250, 0, 300);
  type("mTsat", "300");
  work->getXYRange(x0, x1, y0, y1);
  EXPECT_EQ((std::array<float, 4>{x0, x1, y0, y1}), (std::array<float, 4>{150, 250, 0, 300}));
}

// Above the critical pressure the external pressure has no saturation to end on: empty work
// curves, and the panel refuses to calculate.
TEST_F(SaturationWindowTest, AnExternalPressureAboveEveryRowEmptiesTheWorkCurves)
{
  type("mPex", "250");
  const auto objects = window.plotView("mSatWorkView")->graphObjects();
  ASSERT_EQ(objects.size(), 10u);
  EXPECT_TRUE(objects[4]->isHidden());
  EXPECT_TRUE(objects[5]->isHidden());
  EXPECT_EQ(window.field("mWrevliq")->text(), "");
  EXPECT_EQ(window.field("mFrevgas")->text(), "");
  EXPECT_EQ(window.field("mPex")->text(), "250");

  // above the saturation pressure but below the critical one nothing is produced
  type("mPex", "20");
  EXPECT_EQ(window.field("mWrevliq")->text(), "0.000");
  EXPECT_EQ(window.field("mFrevgas")->text(), "100.000");
}

TEST(DocumentWindowLifetime, DestroyedWhileAFieldHasTheFocus)
{
  auto* window = new DocumentWindow(nullptr, std::make_unique<DocumentCore>(0, referenceTables()));
  window->loadWindow();
  window->show();
  window->activateWindow();
  window->field("mTsat")->setFocus();
  window->field("mTsat")->setText("150");  // an edit not yet finished
  QApplication::processEvents();
  delete window;  // its field loses the focus after the document is gone
}

// ---- refused inputs, in a document that has shown every panel --------------------------------

#include "WindowDriver.h"

namespace {

struct RefusalWindowTest : testing::Test, WindowDriver {
  RefusalWindowTest() : WindowDriver(referenceTables())
  {
    for (int tab : {1, 2, 3, 4, 5, 0})
      window.selectTab(tab);
  }
  QString message() const { return window.statusBar()->currentMessage(); }
};

}  // namespace

// A field that holds no number is refused with a message naming it and what to write instead
// (as the axis-range window does); the fields showing its quantity in another unit are emptied,
// with the depth the program computed from a refused g and the values the refused calculation
// would have written (the saturation's pressure and depth with the temperature leading, the
// inputs of the other state pairs), nothing else the user typed changes, and the value typed
// again calculates as before.
TEST_F(RefusalWindowTest, ARefusedFieldIsNamedWithItsCureAndItsOtherUnitsEmptied)
{
  const std::string any = "\" is not a number: write a number with a decimal point, such as "
                          "1.5 or 2e3.";
  const struct {
    int tab;
    const char* field;
    const char* typed;
    std::string said;
    std::vector<const char*> emptied;
  } cases[] = {
      {0, "mTsat", "abc", "T (°C) \"abc" + any, {"mTsatK", "mPsat", "mDepth"}},
      {0, "mPex", "1,5", "External pressure (bar) \"1,5\" is not a number: write it with a "
                         "decimal point, 1.5.", {"mPsat", "mDepth"}},
      {1, "mExsolTK", "", "T (K) is empty: type a number, such as 1.5 or 2e3.", {"mExsolT"}},
      {1, "mExsolWaterWt", "1,0", "Water in magma (wt %) \"1,0\" is not a number: write it with "
                                  "a decimal point, 1.0.", {}},
      {2, "mHeatingT0", "abc", "Initial T (°C) \"abc" + any, {"mHeatingTK0"}},
      {2, "mHeatingTK1", "9OO", "Final T (K) \"9OO" + any, {"mHeatingT1"}},
      {3, "mExpaT3", "abc", "T3 (°C) \"abc" + any, {"mExpaTK3"}},
      {3, "mExpaGravity", "9,81", "g (m/s2) \"9,81\" is not a number: write it with a decimal "
                                  "point, 9.81.", {"mExpaDepth"}},
      {4, "mCalGravity", "9,81", "g (m/s2) \"9,81\" is not a number: write it with a decimal "
                                 "point, 9.81.", {}},
      {4, "mCalEnergykt", "4,2", "Energy (kt TNT) \"4,2\" is not a number: write it with a "
                                 "decimal point, 4.2.", {"mCalEnergyGJ", "mCalEnergyMt",
                                                         "mCalEnergyGt"}},
      {5, "mMetaT", "abc", "T (°C) \"abc" + any,
       {"mMetaTk", "mMetaV", "mMetaRho", "mMetaS", "mMetaSs"}},
      {5, "mMetaP", "1,5", "P (bar) \"1,5\" is not a number: write it with a decimal point, "
                           "1.5.", {"mMetaV", "mMetaRho", "mMetaS", "mMetaSs"}},
  };
  // the inputs a refusal leaves alone: every input of the other panels and, in the panel, the
  // inputs of its calculation (the eruption panel's heights, speeds and energies follow them)
  const std::vector<std::string> eruptionInputs = {
      "mCalWork", "mCalDzeta", "mCalSolidDensity", "mCalGravity", "mCalRockDrivenMass",
      "mCalKineticPercent", "mCalMagmaMass"};
  for (const auto& c : cases) {
    window.selectTab(c.tab);
    const QString before = shown(c.field);
    std::map<std::string, QString> kept;
    for (const PanelField& f : panelFieldTable()) {
      const bool own = f.name == std::string(c.field) ||
                       std::find(c.emptied.begin(), c.emptied.end(), std::string(f.name)) !=
                           c.emptied.end();
      const bool follows = f.panel == Panel::EruptionEnergy &&
                           std::find(eruptionInputs.begin(), eruptionInputs.end(), f.name) ==
                               eruptionInputs.end();
      if (f.input && !own && !follows)
        kept[f.name] = shown(f.name);
    }
    const auto results = [&] {
      std::map<std::string, QString> r;
      for (const char* f : resultFieldsOf(documentTabs()[static_cast<std::size_t>(c.tab)].panel))
        r[f] = shown(f);
      return r;
    }();
    type(c.field, c.typed);
    EXPECT_EQ(message().toStdString(), c.said) << c.field;
    EXPECT_EQ(shown(c.field), QString::fromUtf8(c.typed)) << c.field;
    for (const char* f : c.emptied)
      EXPECT_EQ(shown(f), "") << c.field << ": " << f;
    for (const auto& [name, text] : kept)
      EXPECT_EQ(shown(name.c_str()), text) << c.field << ": " << name;
    type(c.field, before.toUtf8().constData());
    EXPECT_EQ(message(), "") << c.field;
    for (const auto& [name, text] : results)
      EXPECT_EQ(shown(name.c_str()), text) << c.field << ": " << name;
  }
}

// A refusal leaves no earlier state's number in the fields its calculation would rewrite: with
// the depth leading, a gravity of "9,81" empties the temperature and pressure (greyed, as not
// applying) and keeps the depth typed; the temperature leading again asks for a temperature and
// calculates at 200 C (IAPWS-95 saturation 15.549279 bar). The metastability panel likewise
// empties the volume of the refused pair's state, and another pair calculates from its own
// inputs once they are given.
TEST_F(RefusalWindowTest, ARefusalKeepsWhatAnotherLeadingInputNeeds)
{
  window.selectTab(0);
  window.choiceGroup("mFixTsat")->button(2)->click();
  EXPECT_NEAR(shown("mTsat").toDouble(), 200, 1e-6);
  const QString depth = shown("mDepth");
  type("mGravity", "9,81");
  EXPECT_TRUE(message().startsWith(QStringLiteral("g (m/s2) \"9,81\" is not a number")));
  EXPECT_EQ(shown("mWrevliq"), "");
  for (const char* f : {"mTsat", "mTsatK", "mPsat"}) {
    EXPECT_EQ(shown(f), "") << f;
    EXPECT_FALSE(window.field(f)->isEnabled()) << f;
  }
  EXPECT_EQ(shown("mDepth"), depth);
  EXPECT_TRUE(window.field("mDepth")->isEnabled());
  window.choiceGroup("mFixTsat")->button(1)->click();
  EXPECT_NE(message(), "");
  type("mTsat", "200");
  EXPECT_EQ(message(), "");
  EXPECT_NEAR(shown("mTsat").toDouble(), 200, 1e-6);
  EXPECT_NEAR(shown("mPsat").toDouble(), 15.549279, 1.5e-4);
  for (const char* f : {"mTsat", "mTsatK", "mPsat", "mDepth"})
    EXPECT_TRUE(window.field(f)->isEnabled()) << f;

  window.selectTab(5);
  const QString volume = shown("mMetaV");
  ASSERT_NE(volume, "");
  type("mMetaP", "abc");
  EXPECT_EQ(shown("mMetaV"), "");
  EXPECT_EQ(shown("mMetaU"), "");
  window.selectionList("mChoiceView")->setCurrentRow(4);  // volume and temperature
  EXPECT_NE(message(), "");  // no volume given
  type("mMetaV", volume.toUtf8().constData());
  EXPECT_EQ(message(), "");
  EXPECT_EQ(shown("mMetaV"), volume);
  EXPECT_NEAR(shown("mMetaP").toDouble(), 100, 1e-3);  // the state the volume came from
}

// A field that cannot be typed into looks so (the window's background, not an entry field's
// white) and its stepper is not live: the gravity with the temperature leading, not with the
// depth leading.
TEST_F(RefusalWindowTest, ReadOnlyFieldsLookReadOnlyAndTheirSteppersRest)
{
  window.selectTab(0);
  const auto looksReadOnly = [](QLineEdit* edit) {
    const QPalette standard = QApplication::palette(edit);
    return edit->palette().color(QPalette::Base) == standard.color(QPalette::Window);
  };
  const struct {
    int tag;
    bool gravityEditable;
  } leads[] = {{1, false}, {2, true}, {0, false}};
  for (const auto& l : leads) {
    window.choiceGroup("mFixTsat")->button(l.tag)->click();
    for (const char* f : {"mGravity", "mRho"}) {
      EXPECT_EQ(window.field(f)->isReadOnly(), !l.gravityEditable) << l.tag << f;
      EXPECT_EQ(looksReadOnly(window.field(f)), !l.gravityEditable) << l.tag << f;
    }
    for (const char* s : {"mSpinGravity", "mSpinRho"})
      EXPECT_EQ(window.stepper(s)->isEnabled(), l.gravityEditable) << l.tag << s;
    EXPECT_EQ(looksReadOnly(window.field("mDepth")), l.tag != 2) << l.tag;
  }
  EXPECT_TRUE(looksReadOnly(window.field("mWrevliq")));  // a result
  EXPECT_FALSE(looksReadOnly(window.field("mPex")));
}

// Every axis of every diagram ticks and labels round values, whatever its range: the y axes ran
// first + k raw steps (425, 300, 175, 50, -75 on the expansion's pressure axis, 300, 363, 426 on
// the temperature-entropy diagram's temperatures). Drawn in a document that has shown every
// panel and computed states, pairs and curves of other ranges first, under the German locale.
TEST(DocumentWindowDiagrams, EveryAxisOfEveryDiagramTicksRoundValues)
{
  GermanLocale german;
  ASSERT_TRUE(german.active()) << "the German locale de_DE.UTF-8 is not installed";
  WindowDriver d(referenceTables());
  d.log.visible = false;
  DocumentWindow& window = d.window;
  d.useEveryPanel();
  window.selectTab(3);
  d.type("mExpaP3", "1000");  // widens the pressure axes
  d.type("mExpaT3", "300");
  window.choiceGroup("mExpaPhase3")->button(1)->click();
  window.selectTab(5);
  for (int row : {3, 4, 5, 1, 2})
    window.selectionList("mChoiceView")->setCurrentRow(row);
  window.selectionList("mChoiceView")->setCurrentRow(3);  // temperature - entropy
  window.selectionList("mMetaVarXView")->setCurrentRow(4);
  window.selectionList("mMetaVarYView")->setCurrentRow(0);

  // a step of 1, 2, 2.5, 4, 5 or 8 times a power of ten, and every value a multiple of it
  const auto isRound = [](double step) {
    const double mantissa = step / std::pow(10.0, std::floor(std::log10(step)));
    for (double m : {1.0, 2.0, 2.5, 4.0, 5.0, 8.0, 10.0})
      if (std::fabs(mantissa - m) < 1e-6 * m)
        return true;
    return false;
  };
  const auto expectRound = [&isRound](const std::vector<double>& values, const std::string& what) {
    ASSERT_GE(values.size(), 2u) << what;
    const double step = values[1] - values[0];
    ASSERT_GT(step, 0) << what;
    EXPECT_TRUE(isRound(step)) << what << ": step " << step;
    for (double v : values)
      EXPECT_NEAR(v / step, std::round(v / step), 1e-6) << what << ": " << v;
  };
  for (const PlotSetup& s : plotSetups()) {
    CPlotView* view = window.plotView(QString::fromLatin1(s.container));
    ASSERT_NE(view, nullptr) << s.container;
    view->renderToImage();
    for (const auto& [axis, ticks] : {std::pair{"x", view->lastXTicks()},
                                      std::pair{"y", view->lastYTicks()}}) {
      const std::string what = std::string(s.container) + " " + axis;
      expectRound(ticks.ticks, what + " ticks");
      expectRound(ticks.labels, what + " labels");
    }
  }
}

// The triple point of water is 273.16 K and, on IAPWS-95 (python3-iapws), 611.6548 Pa: 0.01 C
// typed was refused ("give a temperature of at least 0.01 C", 0.01 + 273.15 falling below
// 273.16 in floating point) while 0.00611 bar, below it, was accepted (Tsat -0.0047 C).
TEST(DocumentWindowSaturation, TheTriplePointIsTheLimitOfTheLeadingInput)
{
  const struct {
    int lead;  // 1 temperature, 0 pressure
    const char* field;
    const char* typed;
    bool accepted;
  } cases[] = {
      {1, "mTsat", "0.01", true},        {1, "mTsat", "0.0099", false},
      {0, "mPsat", "0.00611655", true},  {0, "mPsat", "0.00611", false},
      {0, "mPsat", "0.006116", false},
      // below IAPWS-95's 0.00611654771 bar at 0.01 C (taken while within 1e-5 of the bound)
      {0, "mPsat", "0.0061165", false},  {0, "mPsat", "0.00611654", false},
      {0, "mPsat", "0.0061165246", false},
  };
  WindowDriver d(referenceTables());
  d.log.visible = false;
  d.window.selectTab(0);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.typed);
    d.window.choiceGroup("mFixTsat")->button(c.lead)->click();
    d.type(c.field, c.typed);
    const QString message = d.window.statusBar()->currentMessage();
    EXPECT_EQ(message.contains(QStringLiteral("below the triple point")), !c.accepted)
        << message.toStdString();
    if (c.accepted) {
      EXPECT_NEAR(d.shown("mTsatK").toDouble(), 273.16, 1e-4);
      EXPECT_NEAR(d.shown("mPsat").toDouble(), 0.00611655, 1e-7);  // IAPWS-95 0.0061165477
    }
  }
}

// An external pressure below the triple point's is raised to it and written back; the message
// says so (-4 bar and 0.001 bar were raised without a word). The triple point's is the model's
// saturation pressure at 273.16 K (IAPWS-95, python3-iapws: 611.654771 Pa), where the
// expansion panel and the console begin (0.00611 bar lay below it).
TEST(DocumentWindowSaturation, ARaisedExternalPressureIsShownAndSaid)
{
  WindowDriver d(referenceTables());
  d.log.visible = false;
  d.useEveryPanel();
  d.window.selectTab(0);
  for (const char* typed : {"-4", "0.001"}) {
    SCOPED_TRACE(typed);
    d.type("mPex", typed);
    EXPECT_EQ(d.window.statusBar()->currentMessage().toStdString(),
              "External pressure (bar) must be at least 0.00611655: 0.00611655 is used.");
    EXPECT_EQ(d.shown("mPex").toStdString(), "0.00611655");
    EXPECT_FALSE(d.shown("mWrev0").isEmpty());
  }
  d.type("mPex", "1");
  EXPECT_EQ(d.window.statusBar()->currentMessage().toStdString(), "");
  EXPECT_EQ(d.shown("mPex").toStdString(), "1");
}

// The mixture's steam volume percentages come from its steam mass percentages as computed, not
// from their 3-decimal text: a little steam takes most of the volume, so the mass percentage's
// rounding moved the volume percentage by up to 0.04 (at 100.5 C decompressed to 1 bar from
// the liquid, 73.092 for 73.059). Reversible case against IAPWS-95 (python3-iapws 1.5.2):
// saturated liquid at 373.65 K, s = 1.3088 kJ/(kg K), decompressed isentropically to its
// saturation at 0.1 MPa: 0.16672425710 mass % steam, 73.05945385649 volume %.
TEST(DocumentWindowSaturation, TheMixturesVolumePercentagesFollowItsMassAsComputed)
{
  constexpr double kVolumeIapws95 = 73.05945385648985;  // % steam by volume, liquid start
  WindowDriver d(referenceTables());
  d.log.visible = false;
  d.useEveryPanel();
  d.window.selectTab(0);
  d.type("mTsat", "100.5");
  const auto shown = [&d](const char* field) {
    return kaldux::atofC(d.shown(field).toStdString());
  };
  const struct {
    const char* name;
    const char* steam;     // initial steam, mass %
    const char* side;      // the phase the mixture then is
    const char* sideVrev;  // and its fields
    const char* sideVirr;
  } cases[] = {
      {"no initial steam: the mixture is the liquid", "0", "liquid", "mVrevliq", "mVirrliq"},
      {"all steam: the mixture is the steam", "100", "steam", "mVrevgas", "mVirrgas"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    d.type("mGasWt", c.steam);
    ASSERT_EQ(d.shown("mFv0").toStdString(), c.steam);
    EXPECT_EQ(d.shown("mVrev0").toStdString(), d.shown(c.sideVrev).toStdString())
        << "reversible, as the " << c.side;
    EXPECT_EQ(d.shown("mVirr0").toStdString(), d.shown(c.sideVirr).toStdString())
        << "irreversible, as the " << c.side;
  }
  d.type("mGasWt", "0");
  // half the field's last digit, and 1e-4 for the model's own flash
  EXPECT_NEAR(shown("mVrev0"), kVolumeIapws95, 0.0005 + 1e-4);
}

// The initial-steam stepper moves the work diagram's marker to the mixture's work as computed,
// not to its 3-decimal text (0.0004 J/g, 26 single-precision steps, off at 55 %). Saturated
// water at 150 C decompressed isentropically to 1 bar (IAPWS-95, python3-iapws 1.5.2): work
// u_i - u_f of the liquid 28.396935285 J/g, of the steam 233.410499435 J/g; at 55 % steam
// 0.55 * 233.410499435 + 0.45 * 28.396935285 = 141.154395567 J/g.
TEST(DocumentWindowSaturation, TheSteamStepperMovesTheWorkMarkerToTheWorkAsComputed)
{
  constexpr double kWorkIapws95 = 141.1543955672143;  // J/g
  WindowDriver d(referenceTables());
  d.log.visible = false;
  d.useEveryPanel();  // 150 C, 1 bar
  d.window.selectTab(0);
  d.type("mGasWt", "54");
  d.window.stepper("mSpinFv0")->stepUp();
  ASSERT_EQ(d.shown("mFv0").toStdString(), "55");
  ASSERT_EQ(d.shown("mWrev0").toStdString(), "141.154");
  const CPlotView::SelectionMark mark = d.window.plotView("mSatWorkView")->selectionMark();
  // one single-precision step at 141 is 1.5e-5; the model agrees with the reference to 2e-6
  EXPECT_NEAR(mark.y, kWorkIapws95, 1.6e-5 + 2e-6);
}
