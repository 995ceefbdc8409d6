/*
 * Drives the axis range panel against real plot views and reads the outcome from both sides: the
 * plot's displayed range and the panel's fields, steppers and message. Attaching a view fills the
 * fields, sets step sizes and tick decimals from the axis widths, and remembers the range that
 * Cancel restores. Steps change the plot at once, typed text is applied by OK, and the two range
 * buttons go through the plot's undo stack. Attaching comes before any of these, and the panel has
 * to let go when the plot is destroyed or its window gives way.
 */
#include <gtest/gtest.h>

#include "gui/plot/CAxisRangeWindow.h"
#include "gui/plot/CPlotView.h"
#include "DocumentFixtures.h"

using namespace tavol;
using tavol::testing::FixtureDocument;
using tavol::testing::FixtureWindow;

namespace {

struct Range {
  // The order matches the arguments of setDefaultXYRange and getXYRange. Comparison is exact on
  // floats, so expected values need the f suffix where a decimal has no exact form, as in 9.9f.
  float minX, maxX, minY, maxY;
  bool operator==(const Range&) const = default;
};

Range displayed(const CPlotView& v)
{
  Range r{};
  v.getXYRange(r.minX, r.maxX, r.minY, r.maxY);
  return r;
}

// A panel of its own (not the application's), loaded but not shown.
struct Panel {
  CAxisRangeWindow panel;
  // Called for its effect of loading the controls; the returned widget is not needed here.
  Panel() { panel.window(); }
};

}  // namespace

TEST(AxisRangePanel, IncrementAndDecimalsFromTheWidth)
{
  // The limits are exclusive: 1000.5 steps by 50 but 1000 by 20, and 11 by 1 but 10 by 0.1. A
  // negative width is normal only on the y axis, where the increment takes its sign. Where no step
  // fits, such as a negative x width or one of 0.0005, the increment is the width itself and no
  // decimals are given.
  struct Case {
    float width;
    bool isY;
    float increment;
    std::optional<int> decimals;
  } cases[] = {
      {1000.5f, false, 50, 0}, {1000, false, 20, 0}, {501, false, 20, 0}, {300, false, 10, 0},
      {150, false, 5, 0},      {100, false, 1, 1},   {11, false, 1, 1},    {10, false, 0.1f, 1},
      {1, false, 0.01f, 2},    {0.05f, false, 0.001f, 3}, {0.002f, false, 0.0001f, 4},
      {0.0005f, false, 0.0005f, std::nullopt}, {-100, false, -100, std::nullopt},
      {0, false, 0, std::nullopt}, {-100, true, -1, 1}, {-1001, true, -50, 0},
      {-0.5f, true, -0.01f, 2},   {-0.0005f, true, -0.0005f, std::nullopt},
      {250, true, 10, 0},
  };
  for (const Case& c : cases) {
    const AxisRangeStep s = axisRangeStep(c.width, c.isY);
    EXPECT_FLOAT_EQ(s.increment, c.increment) << c.width << (c.isY ? " y" : " x");
    EXPECT_EQ(s.decimals, c.decimals) << c.width << (c.isY ? " y" : " x");
  }
}

TEST(AxisRangePanel, AttachedPanelShowsTheRangeAndSetsDecimals)
{
  Panel p;
  CPlotView view;
  // The y axis runs from 100 down to 0, a width of -100, so its step is -1 with one decimal, while
  // the x width of 1000 gives 20 and none.
  view.setDefaultXYRange(0, 1000, 100, 0);
  // Five digits on both axes are a starting point that differs from either expected result, so the
  // change must come from attaching.
  view.setTicksDigits(5, 5);
  EXPECT_FALSE(p.panel.controlsEnabled());
  p.panel.setCurrentPlotView(&view);
  EXPECT_TRUE(p.panel.controlsEnabled());
  EXPECT_EQ(p.panel.field(CAxisRangeWindow::XMax)->text(), "1000");
  EXPECT_EQ(p.panel.field(CAxisRangeWindow::YMin)->text(), "100");
  EXPECT_FLOAT_EQ(p.panel.stepper(CAxisRangeWindow::XMin).increment, 20);
  EXPECT_FLOAT_EQ(p.panel.stepper(CAxisRangeWindow::YMax).increment, -1);
  EXPECT_EQ(view.mXTicksDigits(), 0);
  EXPECT_EQ(view.mYTicksDigits(), 1);
  p.panel.setCurrentPlotView(nullptr);
  EXPECT_FALSE(p.panel.controlsEnabled());
  EXPECT_EQ(p.panel.field(CAxisRangeWindow::XMax)->text(), "1000") << "the last values stay";
}

TEST(AxisRangePanel, StepsReachThePlotCancelRestoresOkKeeps)
{
  Panel p;
  CPlotView a;
  a.setDefaultXYRange(0, 100, 0, 50);
  p.panel.setCurrentPlotView(&a);
  // A width of 100 steps by 1, so two steps take the maximum from 100 to 102.
  p.panel.onStep(CAxisRangeWindow::XMax, 1);
  p.panel.onStep(CAxisRangeWindow::XMax, 1);
  EXPECT_EQ(displayed(a), (Range{0, 102, 0, 50}));
  EXPECT_EQ(a.undoStack()->count(), 0) << "panel edits are not undoable";
  p.panel.onCancelButton();
  EXPECT_EQ(displayed(a), (Range{0, 100, 0, 50}));

  p.panel.setCurrentPlotView(&a);
  p.panel.field(CAxisRangeWindow::YMin)->setText("-5");
  // Blanks around a number are accepted.
  p.panel.field(CAxisRangeWindow::YMax)->setText(" 60 ");
  p.panel.onOKButton();
  EXPECT_EQ(displayed(a), (Range{0, 100, -5, 60}));
  EXPECT_EQ(p.panel.message(), "");

  // attached to A, then to B: Cancel restores B's range
  CPlotView b;
  b.setDefaultXYRange(10, 20, 30, 40);
  p.panel.setCurrentPlotView(&a);
  p.panel.setCurrentPlotView(&b);
  p.panel.onStep(CAxisRangeWindow::XMin, -1);  // a width of 10 steps by 0.1
  EXPECT_EQ(displayed(b), (Range{9.9f, 20, 30, 40}));
  p.panel.onCancelButton();
  EXPECT_EQ(displayed(b), (Range{10, 20, 30, 40}));
}

TEST(AxisRangePanel, RangeButtonsGoThroughTheUndoableCommands)
{
  Panel p;
  CPlotView view;
  view.setDefaultXYRange(0, 10, 0, 10);
  view.setMaxXYRange(-50, 50, -50, 50);
  // The default, maximum and current ranges all differ, so each result shows which one a button
  // applied.
  view.setXYRange(2, 3, 4, 5);
  p.panel.setCurrentPlotView(&view);
  p.panel.onUseMaximumRangeValues();
  EXPECT_EQ(displayed(view), (Range{-50, 50, -50, 50}));
  EXPECT_EQ(p.panel.field(CAxisRangeWindow::XMin)->text(), "-50");
  p.panel.onUseDefaultRangeValues();
  EXPECT_EQ(displayed(view), (Range{0, 10, 0, 10}));
  // One undo entry for each button; setting the ranges directly above added none. Undoing the
  // second returns to the maximum range.
  EXPECT_EQ(view.undoStack()->count(), 2);
  view.undoStack()->undo();
  EXPECT_EQ(displayed(view), (Range{-50, 50, -50, 50}));
}

TEST(AxisRangePanel, AnotherMainWindowDetachesThePlot)
{
  Panel p;
  CPlotView view;
  p.panel.setCurrentPlotView(&view);
  // A bare widget has no document that could offer a plot.
  QWidget document;
  p.panel.mainWindowChanged(&document);
  EXPECT_EQ(p.panel.currentPlotView(), nullptr);
  EXPECT_FALSE(p.panel.controlsEnabled());
  p.panel.setCurrentPlotView(&view);
  p.panel.mainWindowResigned();
  EXPECT_FALSE(p.panel.controlsEnabled());
}

TEST(AxisRangePanel, ADestroyedPlotLeavesThePanelDetached)
{
  Panel p;
  {
    // The inner block destroys the view while the panel lives on. The calls after it would use a
    // dangling pointer if the panel still held the plot.
    CPlotView view;
    p.panel.setCurrentPlotView(&view);
  }
  EXPECT_EQ(p.panel.currentPlotView(), nullptr);
  p.panel.onStep(CAxisRangeWindow::XMin, 1);  // reaches no plot
  p.panel.onCancelButton();
  p.panel.updatePanel();
  EXPECT_FALSE(p.panel.controlsEnabled());
}

TEST(AxisRangePanel, SteppersStayWithinTheirBounds)
{
  // 99999 + 5 would be 100004 and is held at 100000. The next step counts down from the held
  // value, which gives 99995.
  StepperValue s{99999, 5};
  s.step(1);
  EXPECT_FLOAT_EQ(s.value, 100000);
  s.step(-1);
  EXPECT_FLOAT_EQ(s.value, 99995);
}

TEST(AxisRangePanel, FrameBesideTheMainWindow)
{
  // y downwards: the main window's lower edge at 120 + 400 = 520, the panel's at 510
  EXPECT_EQ(axisPanelFrameBeside(QRect(100, 120, 500, 400), QRect(7, 9, 200, 150)),
            QRect(610, 360, 200, 150));
  // The result is not moved onto the screen: the lower edge is 30 - 10 = 20, so a panel 100 tall
  // starts at -80.
  EXPECT_EQ(axisPanelFrameBeside(QRect(-50, 0, 40, 30), QRect(0, 0, 20, 100)),
            QRect(0, -80, 20, 100));
}

TEST(AxisRangePanel, AMainWindowThatOffersAPlotAttachesIt)
{
  Panel p;
  CPlotView plot;
  plot.setDefaultXYRange(0, 50, -1, 1);
  FixtureDocument offering(&plot);
  FixtureWindow window(&offering);
  QWidget* panelWindow = p.panel.window();
  panelWindow->move(5, 6);
  // Taken before the window change, because attaching moves the panel and the expected frame is
  // computed from the old one.
  const QRect before = panelWindow->frameGeometry();

  p.panel.mainWindowChanged(&window);
  EXPECT_EQ(p.panel.currentPlotView(), &plot);
  EXPECT_TRUE(p.panel.controlsEnabled());
  EXPECT_EQ(p.panel.field(CAxisRangeWindow::XMax)->text(), "50");
  EXPECT_EQ(panelWindow->frameGeometry(),
            axisPanelFrameBeside(window.frameGeometry(), before));
  EXPECT_EQ(panelWindow->frameGeometry().size(), before.size());
  EXPECT_EQ(plot.getDocument(), nullptr) << "the plot itself is in no document window";

  // Cancel restores the range the plot had when it was attached
  p.panel.onStep(CAxisRangeWindow::XMax, 1);
  p.panel.onCancelButton();
  EXPECT_EQ(displayed(plot), (Range{0, 50, -1, 1}));

  // a window whose document offers no plot, and one without a document, detach the panel
  // and leave it where it is
  QObject plain;
  FixtureWindow noPlot(&plain);
  // Puts the window somewhere else, so a panel that followed it would no longer match the frame
  // recorded next.
  noPlot.setGeometry(400, 400, 300, 300);
  const QRect placed = panelWindow->frameGeometry();
  p.panel.mainWindowChanged(&noPlot);
  EXPECT_EQ(p.panel.currentPlotView(), nullptr);
  EXPECT_FALSE(p.panel.controlsEnabled());
  EXPECT_EQ(panelWindow->frameGeometry(), placed);
  // The window can also be given directly: one that offers a plot attaches it and null detaches.
  p.panel.setCurrentPlotWindow(&window);
  EXPECT_EQ(p.panel.currentPlotView(), &plot);
  p.panel.setCurrentPlotWindow(nullptr);
  EXPECT_EQ(p.panel.currentPlotView(), nullptr);
}

TEST(AxisRangePanel, TypedTextThatIsNoFiniteNumberKeepsThePreviousValue)
{
  // each refused text leaves the plot's y maximum at 50, shows it again and says why; the
  // other fields are applied
  const char* const refused[] = {"1e39", "inf", "-inf", "nan", "1,5", "0x10", "12abc", "",
                                 "not a number"};
  for (const char* text : refused) {
    // A new panel and plot for each text, so no range or message carries over from the one before.
    Panel p;
    CPlotView a;
    a.setDefaultXYRange(0, 100, 0, 50);
    p.panel.setCurrentPlotView(&a);
    p.panel.field(CAxisRangeWindow::XMax)->setText("80");
    p.panel.field(CAxisRangeWindow::YMax)->setText(text);
    p.panel.onOKButton();
    EXPECT_EQ(displayed(a), (Range{0, 80, 0, 50})) << text;
    EXPECT_EQ(p.panel.field(CAxisRangeWindow::YMax)->text(), "50") << text;
    EXPECT_NE(p.panel.message().indexOf("Y max"), -1) << text;
    // a number then clears the message
    p.panel.field(CAxisRangeWindow::YMax)->setText("1.5e2");
    p.panel.onOKButton();
    EXPECT_EQ(displayed(a), (Range{0, 80, 0, 150})) << text;
    EXPECT_EQ(p.panel.message(), "") << text;
  }
}
