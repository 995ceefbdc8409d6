// The metastable curve list in its window, offscreen, on the reference model: the curve window
// shown and hidden through a stand-in, a curve added from it into the table and diagram 2 at
// the zoom the user had, a refused value that keeps the window, the steam-fraction cells, and
// deletion; and a curve with a stretch without rows drawn in pieces, on Duan's model.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "ReferenceTables.h"
#include "WindowDriver.h"
#include "gui/app/StepperWidget.h"
#include "gui/plot/CGraphCurve.h"
#include "gui/plot/CPlotView.h"
#include "gui/plot/CurveExport.h"
#include "gui/plot/CurveGeometry.h"

using namespace tavol;

namespace {

// Records the curve window's showing and hiding instead of doing it.
struct RecordingCurveWindowUi : CurveWindowUi {
  void show(QWidget&) override { shown = true; }
  void hide(QWidget&) override { shown = false; }
  bool shown = false;
};

struct CurveListWindowTest : testing::Test {
  CurveListWindowTest()
  {
    d.log.visible = false;
    d.window.setCurveWindowUi(&ui);
    d.window.selectTab(5);
  }
  QPushButton* button(const char* name)
  {
    return d.window.findChild<QPushButton*>(QString::fromLatin1(name));
  }
  void chooseType(int tag) { d.window.choiceGroup("mMetaCurveType")->button(tag)->click(); }
  CPlotView* view2() { return d.window.plotView("mGraphView2"); }

  WindowDriver d{referenceTables()};
  RecordingCurveWindowUi ui;
};

}  // namespace

TEST_F(CurveListWindowTest, ACurveAddedFromTheWindowIsListedSelectedAndDrawnAtTheSameZoom)
{
  button("addMetaCurve")->click();
  EXPECT_TRUE(ui.shown);
  EXPECT_EQ(d.window.choiceGroup("mMetaCurveType")->checkedId(), 0);
  EXPECT_EQ(d.shown("mMetaCurveValue"), "100");
  // the user's zoom on diagram 2
  view2()->setXYRange(300, 700, -500, 200);
  const std::size_t before = view2()->graphObjects().size();

  chooseType(1);  // an isotherm in K: its value and stepper
  EXPECT_EQ(d.shown("mMetaCurveValue"), "400");
  d.window.stepper("mMetaValueSpin")->stepUp();
  EXPECT_EQ(d.shown("mMetaCurveValue"), "401");
  button("validateMetaCurve")->click();

  EXPECT_FALSE(ui.shown);
  QTableWidget* table = d.window.curveTable();
  ASSERT_EQ(table->rowCount(), 1);
  EXPECT_EQ(table->item(0, 0)->text(), "Isotherm");
  EXPECT_EQ(table->item(0, 1)->text(), "  401.00 K");
  ASSERT_EQ(table->selectedItems().size(), 2);
  EXPECT_EQ(table->selectedItems().first()->row(), 0);
  // the isotherm and its vapour branch, drawn at the zoom the user had
  EXPECT_EQ(view2()->graphObjects().size(), before + 2);
  EXPECT_EQ(view2()->graphObjects()[before]->name(), "Isotherm   401.00 K");
  float minX, maxX, minY, maxY;
  view2()->getXYRange(minX, maxX, minY, maxY);
  EXPECT_EQ(minX, 300);
  EXPECT_EQ(maxY, 200);

  // delete without a selection: nothing; with the row selected: the curve goes
  table->clearSelection();
  button("deleteMetaCurve")->click();
  EXPECT_EQ(table->rowCount(), 1);
  table->selectRow(0);
  button("deleteMetaCurve")->click();
  EXPECT_EQ(table->rowCount(), 0);
  EXPECT_EQ(view2()->graphObjects().size(), before);
  view2()->getXYRange(minX, maxX, minY, maxY);
  EXPECT_EQ(minX, 300);
}

TEST_F(CurveListWindowTest, ARefusedValueKeepsTheWindowAndWhatWasTyped)
{
  button("addMetaCurve")->click();
  chooseType(5);  // an isochor in g/cm3
  d.type("mMetaCurveValue", "0");
  button("validateMetaCurve")->click();
  EXPECT_TRUE(ui.shown);
  EXPECT_EQ(d.shown("mMetaCurveValue"), "0");
  EXPECT_EQ(d.window.curveTable()->rowCount(), 0);
  EXPECT_FALSE(d.window.findChild<QLabel*>("mMetaCurveMessage")->text().isEmpty());
  // cancel hides it
  button("cancelMetaCurve")->click();
  EXPECT_FALSE(ui.shown);
}

// A steam fraction is a share of the two-phase mixture: 150 % drew a curve of "mixtures" beyond
// the saturated vapour, -10 % one beyond the saturated liquid, each without a word. Refused by
// its range, the window and what was typed kept; 100 % is the saturated vapour.
TEST_F(CurveListWindowTest, ASteamFractionOutsideItsRangeIsRefused)
{
  d.useEveryPanel();
  d.window.selectTab(5);
  button("addMetaCurve")->click();
  d.window.checkBox("mMetaCalcBiphasic")->click();
  const QLabel* message = d.window.findChild<QLabel*>("mMetaCurveMessage");
  ASSERT_NE(message, nullptr);
  for (const auto& [type, typed] : {std::pair{10, "150"}, std::pair{11, "-10"}}) {
    SCOPED_TRACE(typed);
    chooseType(type);
    d.type("mMetaCurveValue", typed);
    button("validateMetaCurve")->click();
    EXPECT_TRUE(ui.shown);
    EXPECT_EQ(d.shown("mMetaCurveValue"), typed);
    EXPECT_EQ(d.window.curveTable()->rowCount(), 0);
    EXPECT_EQ(message->text(), "The steam fraction must be from 0 to 100 %.");
  }
  d.type("mMetaCurveValue", "100");
  button("validateMetaCurve")->click();
  EXPECT_FALSE(ui.shown);
  EXPECT_EQ(d.window.curveTable()->rowCount(), 1);
}

TEST_F(CurveListWindowTest, SteamFractionCellsOnlyWithTheBiphasicOption)
{
  button("addMetaCurve")->click();
  QButtonGroup* types = d.window.choiceGroup("mMetaCurveType");
  EXPECT_FALSE(types->button(10)->isEnabled());
  EXPECT_FALSE(types->button(11)->isEnabled());
  EXPECT_TRUE(types->button(9)->isEnabled());
  d.window.checkBox("mMetaCalcBiphasic")->click();
  EXPECT_TRUE(types->button(10)->isEnabled());
  EXPECT_TRUE(types->button(11)->isEnabled());
  chooseType(11);
  button("validateMetaCurve")->click();
  ASSERT_EQ(d.window.curveTable()->rowCount(), 1);
  EXPECT_EQ(d.window.curveTable()->item(0, 0)->text(), "Iso Volume Steam %");
  d.window.checkBox("mMetaCalcBiphasic")->click();
  EXPECT_FALSE(types->button(11)->isEnabled());
}

// The curve's trace says nothing of its trial states; where a branch ends short, has no point
// or passes over a stretch without rows, the log says so once, in the library's words, the log
// hidden or not. IAPWS-95's isotherm at -50 C: its liquid branch starts past the stretches of
// no phase from 15 cm3/mol, each said once with its bisected end: thermally unstable to
// 16.7632 cm3/mol, then a Cv below 3R to 17.2884 (python3-iapws 1.5.2, IAPWS95(T=223.15,
// rho).cv: -122.959 J/(mol K) at 15 cm3/mol, 0.0024 at 16.7632, 24.9441 at 17.2884); it
// stopped there before, with no point; its vapour branch ends at its spinodal, 5.36 m3/mol
// ((dP/drho)_T = 0 at 0.0033589 kg/m3), and adds no note: past it lie the liquid's states. An
// isotherm at 100 C, whose branches end at their spinodals, and an isochor add no note.
TEST_F(CurveListWindowTest, ACurveThatEndsShortSaysWhereAndWhyOnceInTheLog)
{
  struct Case {
    int type;
    const char* value;
    std::vector<std::string> notes;  // a part of each line written, in order
  };
  const Case cases[] = {
      {0, "-50",
       {"Isotherm at 223.15 K: no rows from V = 15 to 16.7632 cm3/mol: no phase there "
        "(thermally unstable)",
        " (liquid branch)\n",
        "Isotherm at 223.15 K: no rows from V = 16.7632 to 17.2884 cm3/mol: no phase there "
        "(its heat capacity at constant volume is below 24.9430 J/(mol K))",
        " (liquid branch)\n"}},
      {0, "100", {}},
      {4, "1.1", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("type ") + std::to_string(c.type) + ", " + c.value);
    d.log.entries.clear();
    testing::internal::CaptureStderr();
    button("addMetaCurve")->click();
    chooseType(c.type);
    d.type("mMetaCurveValue", c.value);
    button("validateMetaCurve")->click();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(d.window.statusBar()->currentMessage(), "");
    const std::string log = d.log.plainText();
    std::size_t at = 0;
    for (const std::string& part : c.notes) {
      const std::size_t found = log.find(part, at);
      EXPECT_NE(found, std::string::npos) << part << "\nin: " << log;
      if (found != std::string::npos)
        at = found + part.size();
    }
    // once: no more lines than notes
    const long lines = std::count(log.begin(), log.end(), '\n');
    EXPECT_EQ(lines, static_cast<long>(c.notes.size() / 2)) << log;
  }
}

// A biphasic isentrope of the critical entropy: its crossing is the critical point, closer to
// Tc than the saturation can be solved. The curve is listed from its first two-phase table row
// and the log says once that no saturated state of that entropy was found.
TEST_F(CurveListWindowTest, ABiphasicIsentropeWithoutItsSaturatedRowSaysSoInTheLog)
{
  d.log.entries.clear();
  button("addMetaCurve")->click();
  d.window.checkBox("mMetaCalcBiphasic")->click();
  chooseType(6);
  d.type("mMetaCurveValue", "79.3926");
  button("validateMetaCurve")->click();
  EXPECT_FALSE(ui.shown);
  ASSERT_EQ(d.window.curveTable()->rowCount(), 1);
  EXPECT_EQ(d.window.curveTable()->item(0, 0)->text(), "Biphasic isentrope");
  const std::string log = d.log.plainText();
  EXPECT_EQ(log, "No saturated vapour of entropy 79.3926 J/(mol K) was found: the curve starts "
                 "at its first two-phase row of the saturation table.\n");
}

// A curve that goes on past a stretch without rows is drawn in pieces. Duan's isenthalp of
// 47045.216087252 J/mol has no rows from 611.533 to 338.266 K (water has no vapour there) and
// was drawn with a line straight across it, from 155.1 bar at 611.5 K to 1.43 bar at 338.3 K:
// a click on that line hit the curve, and its export joined the two rows. IAPWS-95's isenthalp
// of that enthalpy has no such stretch and draws in one piece.
TEST(CurveListWindowBreaks, ACurveIsBrokenWhereItHasNoRows)
{
  constexpr int kDuan = 6, kReference = 0, kIsenthalpInJPerMol = 8;
  const struct {
    const char* what;
    int model;
    std::vector<std::array<float, 2>> breaks;  // T (K) of the points before and after each
  } cases[] = {
      {"Duan", kDuan, {{611.5329f, 338.2655f}}},
      {"IAPWS-95", kReference, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WindowDriver d(c.model == kReference ? referenceTables() : modelTables(c.model), c.model);
    RecordingCurveWindowUi ui;
    d.log.visible = false;
    d.window.setCurveWindowUi(&ui);
    d.window.selectTab(5);
    CPlotView* view = d.window.plotView("mGraphView2");  // T (K) against P (bar)
    const std::size_t before = view->graphObjects().size();
    d.window.findChild<QPushButton*>(QStringLiteral("addMetaCurve"))->click();
    d.window.choiceGroup("mMetaCurveType")->button(kIsenthalpInJPerMol)->click();
    d.type("mMetaCurveValue", "47045.216087252");
    d.window.findChild<QPushButton*>(QStringLiteral("validateMetaCurve"))->click();
    ASSERT_GT(view->graphObjects().size(), before);
    const auto* curve = dynamic_cast<const CGraphCurve*>(view->graphObjects()[before].get());
    ASSERT_NE(curve, nullptr);
    const std::vector<CurvePoint>& points = curve->points();
    ASSERT_GT(points.size(), 20u);

    std::vector<std::array<float, 2>> breaks;
    for (std::size_t k = 1; k + 1 < points.size(); ++k)
      if (points[k].isBreak)
        breaks.push_back({points[k - 1].x, points[k + 1].x});
    ASSERT_EQ(breaks.size(), c.breaks.size());
    for (std::size_t b = 0; b < breaks.size(); ++b) {
      EXPECT_NEAR(breaks[b][0], c.breaks[b][0], 1e-3);
      EXPECT_NEAR(breaks[b][1], c.breaks[b][1], 1e-3);
    }
    // no segment drawn across a stretch, and every point a number
    for (std::size_t k = 1; k < points.size(); ++k) {
      const CurvePoint &p = points[k - 1], &q = points[k];
      ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.y)) << "point " << k;
      if (q.isBreak)
        continue;
      for (const auto& [from, to] : c.breaks)
        EXPECT_FALSE(std::min(p.x, q.x) <= to + 1e-3f && std::max(p.x, q.x) >= from - 1e-3f)
            << p.x << " K to " << q.x << " K";
    }
    for (std::size_t k = 1; k + 1 < points.size(); ++k) {
      if (!points[k].isBreak)
        continue;
      // a click halfway between the two sides finds no line there
      const CurvePoint &p = points[k - 1], &q = points[k + 1];
      EXPECT_FALSE(curveHitTest(points, (p.x + q.x) / 2, (p.y + q.y) / 2));
    }
    // the export separates the pieces by an empty line
    const std::string text = curveColumnsText(points);
    std::size_t empty = 0;
    for (std::size_t at = text.find("\n\n"); at != std::string::npos;
         at = text.find("\n\n", at + 1))
      ++empty;
    EXPECT_EQ(empty, c.breaks.size());
  }
}
