// The metastability panel in its window, offscreen, on the reference model and its traced
// tables: the tab selects its first rows, calculates and draws both diagrams with their
// markers; the lists, fields, steppers and check boxes drive the panel as a user would; the
// log gets one report when it is opened on this tab; every state pair keeps to the side asked
// for and finds its state from its inputs alone, within the accepted states.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QStatusBar>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "GermanLocale.h"
#include "PrintedDigits.h"
#include "MessageNumbers.h"
#include "RecordingResultsLog.h"
#include "ReferenceTables.h"
#include "WindowDriver.h"
#include "gui/app/DocumentWindow.h"
#include "gui/app/StepperWidget.h"
#include "gui/log/CLogWindow.h"
#include "gui/plot/CGraphLegend.h"
#include "gui/plot/CPlotView.h"
#include "kaldux/platform/NumberFormat.h"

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

  EXPECT_EQ(shown("mMetaV"), "20.6849675");
  EXPECT_EQ(shown("mMetaH"), "15417.39");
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
  expectMarker(view1(), 20.6849675f, 473.15f, "the state shown");
  EXPECT_TRUE(window.field("mMetaP")->isReadOnly());
  EXPECT_FALSE(window.field("mMetaV")->isReadOnly());
  EXPECT_TRUE(window.field("mMetaV")->isEnabled());
  EXPECT_TRUE(window.stepper("mMetaSpinV")->isEnabled());
  EXPECT_EQ(shown("mMetaH"), "15417.39");  // switching recalculates nothing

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

namespace {

struct Ranges {
  float values[8];
  bool operator==(const Ranges& o) const { return std::equal(values, values + 8, o.values); }
};
Ranges rangesOf(CPlotView* view)
{
  Ranges r{};
  view->getDefaultXYRange(r.values[0], r.values[1], r.values[2], r.values[3]);
  view->getMaxXYRange(r.values[4], r.values[5], r.values[6], r.values[7]);
  return r;
}

}  // namespace

// Every state pair solves on the side of water the phase cell asks for, from its inputs alone:
// where that side has no state the panel says so, names the side that has it and leaves the
// cell as the user set it; what a new document finds, one that computed other states, pairs and
// panels before finds too; a state beyond the accepted ones (5000 K, 100 GPa) is refused and
// widens no diagram. In a document that has used every panel, under the German locale. The
// states against IAPWS-95 (python iapws 1.5, its Helmholtz function at T and rho solved for the
// given pair).
TEST(MetastabilityWindowInAUsedDocument, EveryPairKeepsTheSideAskedForAndItsOwnStart)
{
  GermanLocale german;
  ASSERT_TRUE(german.active()) << "the German locale de_DE.UTF-8 is not installed";
  WindowDriver d(referenceTables());
  d.log.visible = false;
  d.useEveryPanel();
  d.window.selectTab(5);
  CPlotView* view2 = d.window.plotView("mGraphView2");

  struct Step {
    const char* what;
    int pair;  // -1: the pair stays
    int side;  // the phase cell's tag (1 liquid, 0 vapour), -1: it stays
    std::vector<std::pair<const char*, const char*>> typed;
    const char* field;     // where the state shows (with a value), "" for a refusal
    double iapws;          // the value there, or the number in the refusal after `said`
    double tolerance;      // absolute
    const char* says;      // what the refusal says, "" for a state
    const char* numberAt;  // the refusal's number follows this ("" for none)
  };
  const Step steps[] = {
      {"vapour at 120 C and 1 bar", 0, 0, {{"mMetaT", "120"}, {"mMetaP", "1"}}, "mMetaV",
       32304.3255, 0.01, "", ""},
      // the volume of that vapour left in the field: 50 bar only above 19 000 K
      {"P-V, 50 bar with the vapour's volume", 1, -1, {{"mMetaP", "50"}}, "", 0, 0,
       " cm3/mol at 50 bar would be hotter than 5000 K, beyond the states Tavol accepts", ""},
      {"P-V, 19 cm3/mol as vapour", -1, -1, {{"mMetaV", "19"}}, "", 116.622543, 0.01,
       "Water of 19 cm3/mol at 50 bar is liquid (at ", "(at "},
      {"P-V, 19 cm3/mol as liquid", -1, 1, {}, "mMetaT", 116.622543, 1e-5, "", ""},
      {"vapour at 2727 C and 100 bar", 0, 0, {{"mMetaT", "2727"}, {"mMetaP", "100"}}, "mMetaV",
       2505.3566, 0.01, "", ""},
      {"P-rho, 1 bar and 0.93 g/cm3 as liquid", 2, 1, {{"mMetaP", "1"}, {"mMetaRho", "0.93"}},
       "mMetaT", 135.483926, 1e-5, "", ""},
      {"T-S, 200 C and 110 J/(mol K) as liquid", 3, -1, {{"mMetaT", "200"}, {"mMetaS", "110"}},
       "", 23.117088, 1e-4, "Water of 110 J/(mol K) at 200.00 \u00b0C is vapour (at ", "(at "},
      {"T-S, the subcooled vapour", -1, 0, {}, "mMetaP", 23.117088, 2e-5, "", ""},
      {"T-S, 40 J/(mol K) as liquid", -1, 1, {{"mMetaS", "40"}}, "mMetaP", 867.80132, 1e-3, "",
       ""},
      {"T-rho, 250 C and 0.03 g/cm3 as liquid", 5, -1, {{"mMetaT", "250"}, {"mMetaRho", "0.03"}},
       "", 52.719203, 1e-3, "Water of 0.03 g/cm3 at 250.00 \u00b0C is vapour (at ", "(at "},
      {"T-rho, the subcooled vapour", -1, 0, {}, "mMetaP", 52.719203, 1e-4, "", ""},
      {"T-V, 300 C and 300 cm3/mol as liquid", 4, 1, {{"mMetaT", "300"}, {"mMetaV", "300"}}, "",
       98.303380, 1e-3, "Water of 300 cm3/mol at 300.00 \u00b0C is vapour (at ", "(at "},
      {"T-V, the subcooled vapour", -1, 0, {}, "mMetaP", 98.303380, 1e-4, "", ""},
      {"T-S beyond 5000 K", 3, -1, {{"mMetaT", "19147.6"}}, "", 0, 0,
       "A state at 19147.60 \u00b0C lies beyond the states Tavol accepts, up to 5000 K", ""},
      {"P-T beyond 100 GPa", 0, 1, {{"mMetaT", "500"}, {"mMetaP", "2e6"}}, "", 0, 0,
       "A state at 2000000 bar lies beyond the states Tavol accepts", ""},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.pair >= 0)
      d.window.selectionList("mChoiceView")->setCurrentRow(s.pair);
    if (s.side >= 0)
      d.window.choiceGroup("mMetaPhase")->button(s.side)->click();
    const int side = d.window.choiceGroup("mMetaPhase")->checkedId();
    Ranges before = rangesOf(view2);
    for (const auto& [field, text] : s.typed) {
      before = rangesOf(view2);  // before the last calculation
      d.type(field, text);
    }
    const QString message = d.window.statusBar()->currentMessage();
    EXPECT_EQ(d.window.choiceGroup("mMetaPhase")->checkedId(), side) << "the user's side stays";
    if (*s.field) {
      EXPECT_TRUE(message.isEmpty()) << message.toStdString();
      EXPECT_NEAR(d.shown(s.field).toDouble(), s.iapws, s.tolerance);
      EXPECT_TRUE(d.window.plotView("mGraphView1")->isSelectingPointVisible());
    } else {
      EXPECT_TRUE(message.contains(QString::fromUtf8(s.says))) << message.toStdString();
      if (*s.numberAt) {
        EXPECT_NEAR(numberAfter(message, s.numberAt), s.iapws, s.tolerance)
            << message.toStdString();
      }
      EXPECT_EQ(d.shown("mMetaH"), "");
      EXPECT_FALSE(d.window.plotView("mGraphView1")->isSelectingPointVisible());
      EXPECT_FALSE(view2->isSelectingPointVisible());
      EXPECT_TRUE(rangesOf(view2) == before) << "a refused state widens no diagram";
    }
  }

  // what a new document finds
  const struct {
    int pair;
    std::vector<std::pair<const char*, const char*>> typed;
  } fresh[] = {
      {1, {{"mMetaP", "50"}, {"mMetaV", "19"}}},
      {2, {{"mMetaP", "1"}, {"mMetaRho", "0.93"}}},
      {3, {{"mMetaT", "200"}, {"mMetaS", "40"}}},
  };
  for (const auto& f : fresh) {
    WindowDriver n(referenceTables());
    n.log.visible = false;
    n.window.selectTab(5);
    for (WindowDriver* w : {&d, &n}) {
      w->window.selectionList("mChoiceView")->setCurrentRow(f.pair);
      w->window.choiceGroup("mMetaPhase")->button(1)->click();
      for (const auto& [field, text] : f.typed)
        w->type(field, text);
    }
    for (const char* field : {"mMetaT", "mMetaP", "mMetaV", "mMetaS", "mMetaH"})
      EXPECT_EQ(d.shown(field), n.shown(field)) << "pair " << f.pair << ", " << field;
  }
}

// After a refused state the fields of the other pairs that it emptied are no state: choosing
// another pair showed its inputs with nothing computed and nothing said (T-S at 60 J/(mol K),
// refused, then T-P showed 200 C and 100 bar with v empty). A pair chosen while no state is
// shown is calculated from its own inputs: the state (IAPWS-95, python3-iapws: liquid at
// 473.15 K and 10 MPa, 20.684967 cm3/mol), or why not.
TEST_F(MetastabilityWindowTest, APairChosenAfterARefusalIsCalculatedOrSaysWhy)
{
  window.selectTab(5);
  list("mChoiceView")->setCurrentRow(3);
  type("mMetaS", "60");
  ASSERT_FALSE(window.statusBar()->currentMessage().isEmpty());
  ASSERT_EQ(shown("mMetaH"), "");
  list("mChoiceView")->setCurrentRow(0);
  if (shown("mMetaP").isEmpty()) {
    EXPECT_TRUE(window.statusBar()->currentMessage().contains(QStringLiteral("P (bar)")))
        << window.statusBar()->currentMessage().toStdString();
    type("mMetaP", "100");
  }
  EXPECT_EQ(window.statusBar()->currentMessage(), QString());
  EXPECT_EQ(shown("mMetaT"), "200");
  EXPECT_NEAR(shown("mMetaV").toDouble(), 20.684967, 2e-5);
  EXPECT_TRUE(window.plotView("mGraphView1")->isSelectingPointVisible());
}

// Water where ice is the stable phase is metastable: the status line says so in the words of
// the consoles (kaldux::iceNote), and nothing where water is stable. IAPWS 2011 melting curve:
// ice Ih at 268.15 K melts at 600 bar, above the panel's 100 bar.
TEST_F(MetastabilityWindowTest, WaterWhereIceIsStableIsMarkedMetastable)
{
  window.selectTab(5);
  type("mMetaTk", "268.15");
  ASSERT_NE(shown("mMetaH"), "");
  EXPECT_EQ(window.statusBar()->currentMessage().toStdString(),
            "This liquid (supercooled) is metastable: ice Ih is the stable phase at this "
            "temperature and pressure.");
  EXPECT_TRUE(view1()->isSelectingPointVisible()) << "a state calculated";
  type("mMetaTk", "298.15");
  ASSERT_NE(shown("mMetaH"), "");
  EXPECT_TRUE(window.statusBar()->currentMessage().isEmpty())
      << window.statusBar()->currentMessage().toStdString();
}

// The T-V pair 1e-8 K above IAPWS-95's critical temperature at 55.948 cm3/mol: dP/dV is -17 Pa
// mol/m3, summed from terms of the size of R T / V^2 (1.7e12), so Cp holds two or three
// digits, as the rounding measured there leaves; the fields printed it in "%.4f" to 17
// digits ("2709...0000.0000" J/(mol K) for 2.70855e12) and the log in six. Both show only
// the digits that hold, each within 1 in its last of IAPWS-95 evaluated in 80 digits
// (mpmath 1.3.0 on python3-iapws's coefficients, as in the fluid console's
// NearCriticalDigitsTest) at the panel's T = 373.94600001 + 273.15 K and V = 55.948e-6
// m3/mol: Cp 2708550941907.3172 J/(mol K), alpha 279881763.19721 1/K, beta 1047.0453109 1/Pa.
TEST_F(MetastabilityWindowTest, TheTVPairShowsTheDigitsOfCpThatHoldNextToTheCriticalPoint)
{
  constexpr double kCp = 2708550941907.3172251, kAlpha = 279881763.19721428422,
                   kBeta = 1047.045310919363961;
  const double perGram = 1 / 18.015268;
  // within 1 in the last digit printed, at least `fewest` digits and none beyond the four held
  auto expectHeldDigits = [](const std::string& token, double expected, const char* what,
                             int fewest = 3) {
    const int digits = significantDigits(token);
    const double unit = lastDigitUnit(token);
    EXPECT_NEAR(kaldux::atofC(token), expected, unit * (1 + 1e-9)) << what << ": " << token;
    EXPECT_GE(digits, fewest) << what << ": " << token;
    EXPECT_LE(digits, 4) << what << ": " << token;
  };
  window.selectTab(5);
  list("mChoiceView")->setCurrentRow(4);
  log.visible = true;
  type("mMetaT", "373.94600001");
  log.entries.clear();
  type("mMetaV", "55.948");
  ASSERT_EQ(window.statusBar()->currentMessage(), QString());
  ASSERT_NE(shown("mMetaH"), "");
  // two or three held, fewer where "%g" drops a last 0 ("1.5e+11")
  expectHeldDigits(shown("mMetaCp").toStdString(), kCp, "Cp field J/(mol K)", 2);
  expectHeldDigits(shown("mMetaCps").toStdString(), kCp * perGram, "Cp field J/(g K)", 2);
  const std::string report = log.plainText();
  const auto reported = [&report](const char* label) {
    const std::size_t at = report.find(label);
    if (at == std::string::npos)
      return std::string("(no line)");
    std::string rest = report.substr(at + std::strlen(label));
    rest = rest.substr(rest.find_first_not_of(" :"));
    return rest.substr(0, rest.find_first_of(" \n"));
  };
  expectHeldDigits(reported("Cp       (J/mol/K)"), kCp, "log Cp J/(mol K)", 2);
  expectHeldDigits(reported("Cp       (J/g/K)"), kCp * perGram, "log Cp J/(g K)", 2);
  // "%12.3g": three digits at most, all held ("2.8e+08")
  expectHeldDigits(reported("alpha    (K-1)"), kAlpha, "log alpha", 2);
  expectHeldDigits(reported("beta     (bar-1)"), kBeta * 1e5, "log beta", 1);
}

// The T-V pair's Cp fields are correctly rounded, within half a unit of their last digit: a
// digit was kept where the rounding of dP/dV reached a whole unit of it (6597273.28 for
// 6597273.2855 J/(mol K) at 373.95 C and 56 cm3/mol). References: IAPWS-95 from python3-iapws's
// coefficients evaluated in 50 digits (mpmath), at T + 273.15 K and V.
TEST_F(MetastabilityWindowTest, TheTVPairsCpFieldsAreCorrectlyRounded)
{
  const struct {
    const char* T;  // C
    const char* V;  // cm3/mol
    double Cp;      // J/(mol K)
    double Cps;     // J/(g K)
  } cases[] = {
      {"373.95", "56", 6597273.2855128, 366204.559683087},
  };
  window.selectTab(5);
  list("mChoiceView")->setCurrentRow(4);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.T) + " C " + c.V + " cm3/mol");
    type("mMetaT", c.T);
    type("mMetaV", c.V);
    ASSERT_EQ(window.statusBar()->currentMessage(), QString());
    const struct {
      const char* field;
      double expected;
    } fields[] = {{"mMetaCp", c.Cp}, {"mMetaCps", c.Cps}};
    for (const auto& f : fields) {
      const std::string token = shown(f.field).toStdString();
      EXPECT_NEAR(kaldux::atofC(token), f.expected, 0.5 * lastDigitUnit(token) * (1 + 1e-9))
          << f.field << ": " << token;
    }
  }
}
