// The metastability panel in its window, offscreen, on the reference model and its traced
// tables: the tab selects its first rows, calculates and draws both diagrams with their
// markers; the lists, fields, steppers and check boxes drive the panel as a user would; the
// log gets one report when it is opened on this tab.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>

#include "RecordingResultsLog.h"
#include "ReferenceTables.h"
#include "gui/app/DocumentWindow.h"
#include "gui/app/StepperWidget.h"
#include "gui/log/CLogWindow.h"
#include "gui/plot/CGraphLegend.h"
#include "gui/plot/CPlotView.h"

using namespace tavol;

namespace {

struct MetastabilityWindowTest : testing::Test {
  MetastabilityWindowTest()
      : window(nullptr, std::make_unique<DocumentCore>(0, referenceTables()))
  {
    window.setAttribute(Qt::WA_DeleteOnClose, false);  // the test owns it
    log.visible = false;
    window.loadWindow();
  }
  CPlotView* view1() { return window.plotView("mGraphView1"); }
  CPlotView* view2() { return window.plotView("mGraphView2"); }
  QListWidget* list(const char* name) { return window.selectionList(name); }
  void type(const char* field, const char* text)
  {
    window.field(field)->setText(QString::fromUtf8(text));
    emit window.field(field)->editingFinished();
  }
  QString shown(const char* field) { return window.field(field)->text(); }
  std::vector<QString> namesIn(CPlotView* view)
  {
    std::vector<QString> names;
    for (const GraphObjectPtr& o : view->graphObjects())
      names.push_back(o->name());
    return names;
  }
  void expectMarker(CPlotView* view, float x, float y, const char* what)
  {
    EXPECT_NEAR(view->selectedPointX(), x, 1e-5f * std::fabs(x)) << what;
    EXPECT_NEAR(view->selectedPointY(), y, 1e-5f * std::fabs(y)) << what;
  }

  RecordingResultsLog log;
  ScopedResultsLog registered{&log};
  DocumentWindow window;
};

}  // namespace

TEST_F(MetastabilityWindowTest, TheTabOfANewDocumentSelectsItsFirstRowsDrawsAndCalculates)
{
  EXPECT_TRUE(view1()->graphObjects().empty()) << "nothing is drawn before the tab is shown";
  EXPECT_TRUE(view2()->graphObjects().empty());
  EXPECT_EQ(list("mChoiceView")->currentRow(), -1);
  window.selectTab(5);

  EXPECT_EQ(list("mChoiceView")->currentRow(), 0);
  EXPECT_EQ(list("mMetaVarXView")->currentRow(), 0);
  EXPECT_EQ(list("mMetaVarYView")->currentRow(), 1);
  EXPECT_EQ(list("mChoiceView")->count(), 6);
  EXPECT_EQ(list("mMetaVarYView")->count(), 11);
  EXPECT_EQ(namesIn(view1()), (std::vector<QString>{"Sat.", "Sp(L)", "Sp(G)"}));
  EXPECT_EQ(namesIn(view2()), (std::vector<QString>{"L(G)", "Sp(L)", "Sp(G)"}));
  EXPECT_EQ(view1()->mXLabel()->text, "T (K)");
  EXPECT_EQ(view2()->mYLabel()->text, "P (bar)");
  EXPECT_FALSE(view1()->mLegend()->isHidden());
  float minX, maxX, minY, maxY;
  view1()->getXYRange(minX, maxX, minY, maxY);
  EXPECT_EQ(minY, -2000.0f);  // negative pressures are on in a new document
  EXPECT_EQ(maxY, 2000.0f);
  // diagram 2's pressures from -2000 bar end on 500 bar rather than 300, so that its ticks are
  // 250 bar apart (-2000, -1750, ..., 500) rather than at 300, 70, -160, -390, ...
  view2()->getXYRange(minX, maxX, minY, maxY);
  EXPECT_EQ(minY, -2000.0f);
  EXPECT_EQ(maxY, 500.0f);

  EXPECT_EQ(shown("mMetaV"), "20.68496685");
  EXPECT_EQ(shown("mMetaH"), "15417.33");
  EXPECT_EQ(shown("mMetaTk"), "473.15");
  EXPECT_EQ(window.choiceGroup("mMetaPhase")->checkedId(), 1);
  expectMarker(view1(), 473.15f, 100.0f, "diagram 1");
  expectMarker(view2(), 473.15f, 100.0f, "diagram 2");
  // pressure and temperature are the inputs
  EXPECT_FALSE(window.field("mMetaT")->isReadOnly());
  EXPECT_FALSE(window.field("mMetaP")->isReadOnly());
  EXPECT_TRUE(window.field("mMetaV")->isReadOnly());
  EXPECT_FALSE(window.field("mMetaV")->isEnabled());
  EXPECT_FALSE(window.stepper("mMetaSpinS")->isEnabled());
  EXPECT_TRUE(window.field("mMetaH")->isReadOnly());
  EXPECT_TRUE(log.entries.empty());  // the log is hidden
}

TEST_F(MetastabilityWindowTest, AnotherStatePairSwitchesTheInputsAndRedrawsDiagramOne)
{
  window.selectTab(5);
  list("mChoiceView")->setCurrentRow(4);  // temperature and molar volume, as a user clicks
  EXPECT_EQ(window.core().fields().selectedRow("mChoiceView"), 4);
  EXPECT_EQ(view1()->mXLabel()->text, "v (cm3/mol)");
  EXPECT_EQ(namesIn(view1()), (std::vector<QString>{"Sat.", "G(L)", "Sp(L)", "Sp(G)"}));
  expectMarker(view1(), 20.68496685f, 473.15f, "the state shown");
  EXPECT_TRUE(window.field("mMetaP")->isReadOnly());
  EXPECT_FALSE(window.field("mMetaV")->isReadOnly());
  EXPECT_TRUE(window.field("mMetaV")->isEnabled());
  EXPECT_TRUE(window.stepper("mMetaSpinV")->isEnabled());
  EXPECT_EQ(shown("mMetaH"), "15417.33");  // switching recalculates nothing

  // the stretched liquid (25 cm3/mol lies beyond its spinodal, where water has no speed of
  // sound)
  type("mMetaV", "22");
  EXPECT_EQ(shown("mMetaV"), "22");
  EXPECT_NE(shown("mMetaP"), "100");
  expectMarker(view1(), 22.0f, 473.15f, "the new state");

  // a stepper writes its field and recalculates
  window.stepper("mMetaSpinV")->stepUp();
  EXPECT_EQ(shown("mMetaV"), "22.1");
  expectMarker(view1(), 22.1f, 473.15f, "after the step");
}

TEST_F(MetastabilityWindowTest, FieldsCheckBoxesAndVariablesDriveThePanel)
{
  window.selectTab(5);
  type("mMetaTk", "298.15");  // the kelvin field leads
  EXPECT_EQ(shown("mMetaT"), "25");
  expectMarker(view1(), 298.15f, 100.0f, "25 C");

  // the vapour cell at 25 C and 100 bar: no vapour there; the status line says so and the
  // markers of the state before go
  window.choiceGroup("mMetaPhase")->button(0)->click();
  EXPECT_EQ(shown("mMetaH"), "");
  EXPECT_EQ(shown("mMetaT"), "25");
  EXPECT_FALSE(window.statusBar()->currentMessage().isEmpty());
  EXPECT_FALSE(view1()->isSelectingPointVisible());
  EXPECT_FALSE(view2()->isSelectingPointVisible());
  window.choiceGroup("mMetaPhase")->button(1)->click();
  EXPECT_NE(shown("mMetaH"), "");
  EXPECT_TRUE(window.statusBar()->currentMessage().isEmpty());
  EXPECT_TRUE(view1()->isSelectingPointVisible());
  EXPECT_TRUE(view2()->isSelectingPointVisible());
  expectMarker(view1(), 298.15f, 100.0f, "the liquid again");

  // negative pressures off: the pressure axes start at 0 bar
  window.checkBox("mMetaNegativePressure")->click();
  float minX, maxX, minY, maxY;
  view1()->getXYRange(minX, maxX, minY, maxY);
  EXPECT_EQ(minY, 0.0f);
  view2()->getXYRange(minX, maxX, minY, maxY);
  EXPECT_EQ(minY, 0.0f);

  // diagram 2: entropy against temperature, per gram when the molar box is off
  list("mMetaVarXView")->setCurrentRow(4);
  EXPECT_EQ(view2()->mXLabel()->text, "S");
  const float molarS = view2()->selectedPointX();
  EXPECT_NEAR(molarS, window.field("mMetaS")->text().toFloat(), 1e-3f);
  window.checkBox("mMetaUseMolar")->click();
  EXPECT_NEAR(view2()->selectedPointX(), molarS / 18.015268f, 1e-6f);
  view2()->getXYRange(minX, maxX, minY, maxY);
  EXPECT_NEAR(maxX, 130 / 18.015268f, 1e-4f);
  // the same variable on both axes leaves the diagram as it is
  list("mMetaVarYView")->setCurrentRow(4);
  EXPECT_EQ(view2()->mYLabel()->text, "P (bar)");
}

TEST_F(MetastabilityWindowTest, OpeningTheLogOnThisTabWritesOneReport)
{
  window.selectTab(5);
  log.visible = true;
  log.entries.clear();
  CLogWindow::sharedLogWindowCtroller()->window()->hide();
  window.onShowLogWindow();
  ASSERT_FALSE(log.entries.empty());
  EXPECT_EQ(log.entries.front().text, "\\ul\\b Metastability properties \\ulnone\\b0 \\par\\par");
  std::size_t lines = 0;
  for (const auto& e : log.entries)
    lines += e.kind == RecordingResultsLog::Entry::Text;
  EXPECT_EQ(lines, 28u);
  log.entries.clear();
  window.onShowLogWindow();  // already visible: only brought to the front
  EXPECT_TRUE(log.entries.empty());
  CLogWindow::sharedLogWindowCtroller()->window()->hide();
}

// Diagram 2 names its curves in a legend, as diagram 1 does (it had none): the saturation
// curve's sides, the spinodals and the curves of the list, inside the frame.
TEST_F(MetastabilityWindowTest, DiagramTwoHasALegendOfItsCurves)
{
  window.selectTab(5);
  list("mMetaVarXView")->setCurrentRow(2);  // V - P
  ASSERT_FALSE(view2()->mLegend()->isHidden());
  std::vector<QString> entries;
  for (const GraphObjectPtr& o : view2()->mLegend()->mRefObjectList())
    entries.push_back(o->name());
  EXPECT_EQ(entries, (std::vector<QString>{"L(G)", "G(L)", "Sp(L)", "Sp(G)"}));
  view2()->renderToImage();
  const QRectF box = view2()->mLegend()->getBounds();
  EXPECT_TRUE(QRectF(view2()->rect()).contains(box)) << "the legend is drawn inside the view";
}
