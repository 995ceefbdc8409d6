/*
 * Exercises the bar plot widget from its menu, its stepper and its command methods, and checks the
 * results in state, in rendered pixels and in written files. BarFixture supplies a view with data
 * and a RecordingUi, which answers the file chooser and collects error messages, so no dialog
 * opens. Drawing tests take positions from the view's own layout and sample the image there.
 * Export tests set the chooser's answer first, run the command, then read the file, the errors and
 * the export number.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "TempDir.h"
#include "gui/plot/CBarPlotView.h"
#include "gui/plot/CurveExport.h"
#include "PixelCheck.h"
#include "PlotTestSupport.h"

using namespace tavol;
using tavol::testing::isBlue;
using tavol::testing::isInk;
using tavol::testing::near;
using tavol::testing::nearbyPixel;
using tavol::testing::pixelAt;
using tavol::testing::RecordingUi;

namespace {

// A 400 x 300 view of five values (maximum 100) and their labels, with a recording user
// interface.
struct BarFixture {
  CBarPlotView view;
  RecordingUi ui;

  BarFixture()
  {
    view.setValues({10, 50, 100, 30, 70});
    view.setLabels(QStringList{"a", "b", "c", "d", "e"});
    view.setMinimumMaximum(0, 100);
    // Until a test sets an answer, the recorded chooser counts as cancelled.
    view.setUi(&ui);
  }
  // The menu item of a command.
  QAction* item(CBarPlotView::Command command) const
  {
    // Items are found by the command number in their data, since the titles change with the state.
    // A separator carries no number and would read as 0, so it is skipped. The result is null when
    // no item matches, and the callers use it unchecked.
    for (QAction* a : view.plotMenu()->actions())
      if (!a->isSeparator() && a->data().toInt() == static_cast<int>(command))
        return a;
    return nullptr;
  }
};

std::string readFile(const QString& path)
{
  QFile f(path);
  // The marker text keeps a file that cannot be opened apart from an empty one.
  return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("<none>");
}

}  // namespace

TEST(CBarPlotView, NewViewDefaults)
{
  CBarPlotView v;
  EXPECT_FLOAT_EQ(v.maximum(), 0);
  EXPECT_FLOAT_EQ(v.minimum(), 0);
  EXPECT_EQ(v.mode(), CBarPlotView::Mode::LinesAndMarkers);
  EXPECT_FALSE(v.isLogarithmic());
  EXPECT_FALSE(v.showsGrid());
  EXPECT_EQ(v.igorIndex(), 0);
  EXPECT_TRUE(v.plotName().isEmpty());
  EXPECT_FALSE(v.xLabel());
  const StepperValue& s = v.stepper();
  // The stepper starts at 100 although the axis maximum is still 0; the two are brought together
  // by setMinimumMaximum.
  EXPECT_FLOAT_EQ(s.value, 100);
  EXPECT_FLOAT_EQ(s.increment, 1);
  EXPECT_FLOAT_EQ(s.minimum, 0);
  EXPECT_FLOAT_EQ(s.maximum, 100);
  EXPECT_EQ(v.stepperWidget()->geometry(), QRect(1, 0, 20, 30)) << "upper-left corner";
  const BarPlotData d = v.data();
  EXPECT_FLOAT_EQ(d.marginLeft, 20);
  EXPECT_FLOAT_EQ(d.marginBottom, 40);
  EXPECT_FLOAT_EQ(d.marginTop, 20);
  EXPECT_FLOAT_EQ(d.marginRight, 20);
  EXPECT_FLOAT_EQ(d.sepBarRatio, 0.2f);
}

TEST(CBarPlotView, MenuTitlesAndCheckMarks)
{
  BarFixture f;
  QMenu* menu = f.view.plotMenu();
  EXPECT_EQ(menu->title(), "Barplot");
  std::vector<QString> titles;
  for (QAction* a : menu->actions())
    titles.push_back(a->isSeparator() ? QStringLiteral("-") : a->text());
  // These are the titles before the first validateMenu, which then replaces the first two
  // according to the state.
  EXPECT_EQ(titles, (std::vector<QString>{"Logarithmic scale", "Hide grid", "-", "Bars", "Lines",
                                          "Lines and markers", "-", "Save as PDF...",
                                          "Export to Igor..."}));
  using C = CBarPlotView::Command;
  struct Step {
    const char* what;
    C command;  // run before validating; None: none
    QString scale, grid;
    bool bars, lines, markers;
  } steps[] = {
      {"as created", C::None, "Set logarithmic scale", "Show grid", false, false, true},
      {"logarithmic", C::ToggleScale, "Set linear scale", "Show grid", false, false, true},
      {"grid shown", C::ToggleGrid, "Set linear scale", "Hide grid", false, false, true},
      {"bars", C::SetBars, "Set linear scale", "Hide grid", true, false, false},
      {"lines", C::SetLines, "Set linear scale", "Hide grid", false, true, false},
      {"linear again", C::ToggleScale, "Set logarithmic scale", "Hide grid", false, true, false},
      {"lines and markers", C::SetLinesMarkers, "Set logarithmic scale", "Hide grid", false,
       false, true},
  };
  for (const Step& s : steps) {
    // The view is not reset between rows, so each row builds on the commands before it. That is
    // why the scale is still logarithmic in the rows for grid, bars and lines.
    f.view.runCommand(s.command);
    // Titles and check marks are brought up to date here, not by the command. A toggle's title
    // names what choosing it would do next: on a logarithmic axis it offers the linear scale.
    // Exactly one of the three drawing modes is checked.
    f.view.validateMenu();
    EXPECT_EQ(f.item(C::ToggleScale)->text(), s.scale) << s.what;
    EXPECT_EQ(f.item(C::ToggleGrid)->text(), s.grid) << s.what;
    EXPECT_EQ(f.item(C::SetBars)->isChecked(), s.bars) << s.what;
    EXPECT_EQ(f.item(C::SetLines)->isChecked(), s.lines) << s.what;
    EXPECT_EQ(f.item(C::SetLinesMarkers)->isChecked(), s.markers) << s.what;
    for (QAction* a : menu->actions())
      EXPECT_TRUE(a->isEnabled()) << s.what;
  }
  EXPECT_TRUE(f.view.isLogarithmic() == false && f.view.showsGrid());
}

TEST(CBarPlotView, TheStepperMovesTheTopOfTheAxis)
{
  BarFixture f;
  f.view.setMinimumMaximum(0, 60);
  EXPECT_FLOAT_EQ(f.view.stepper().maximum, 60);
  EXPECT_FLOAT_EQ(f.view.stepper().value, 60) << "the stepper stands at the axis top";
  const auto arrows = f.view.stepperWidget()->findChildren<QToolButton*>();
  // Stops here if the count is wrong, because the arrows are indexed below: 0 is up and 1 is down.
  ASSERT_EQ(arrows.size(), 2);
  QTest::mouseClick(arrows[1], Qt::LeftButton);  // down
  EXPECT_FLOAT_EQ(f.view.maximum(), 59);
  QTest::mouseClick(arrows[0], Qt::LeftButton);
  EXPECT_FLOAT_EQ(f.view.maximum(), 60);
  QTest::mouseClick(arrows[0], Qt::LeftButton);
  EXPECT_FLOAT_EQ(f.view.maximum(), 60) << "no step above the maximum";
  // Seventy steps down from 60 go ten past zero, so the lower limit is really reached and held.
  for (int i = 0; i < 70; ++i)
    f.view.onStepYmax(-1);
  EXPECT_FLOAT_EQ(f.view.maximum(), 0) << "no wrapping below the minimum";
  f.view.renderToImage();  // a maximum of 0 draws no bars, and does not hang

  // a top above the stepper's first value: a step moves it by one, not back to 100
  f.view.setMinimumMaximum(0, 500);
  // Goes through the arrow button, so the stepper's own value must have followed the new maximum
  // of 500.
  QTest::mouseClick(arrows[1], Qt::LeftButton);
  EXPECT_FLOAT_EQ(f.view.maximum(), 499);
  QTest::mouseClick(arrows[0], Qt::LeftButton);
  EXPECT_FLOAT_EQ(f.view.maximum(), 500);
}

TEST(CBarPlotView, DrawsBarsLinesAndMarkersOffscreen)
{
  BarFixture f;
  // This overload with two strings leaves the category labels alone; the reference below still
  // needs to find b among them.
  f.view.setLabels("Component", "Share");
  f.view.setReferenceLabels({"b"}, {90});
  // Taken after the data is complete. One copy serves all three drawing modes, since they differ
  // in what is painted and not in where.
  const BarPlotLayout l = *f.view.layout();
  auto top = [&](int i) { return l.series[static_cast<std::size_t>(i)].point; };

  f.view.onSetBars();
  QImage image = f.view.renderToImage();
  // Both helpers hold the image by reference, so after each new rendering they read the new
  // picture.
  auto at = [&](const QPointF& p) { return pixelAt(image, p.x(), p.y()); };
  auto nearby = [&](const QPointF& p, auto test) { return nearbyPixel(image, p.x(), p.y(), test); };
  const QRectF bar = l.series[2].bar;  // value 100: the full plot height
  EXPECT_TRUE(near(at(bar.center()), Qt::red)) << "a red bar";
  EXPECT_TRUE(near(at(QPointF(bar.left() + 0.5, bar.center().y())), Qt::black, 40))
      << "framed in black";
  EXPECT_TRUE(near(at(QPointF(bar.right() + 2, 60)), Qt::white, 2)) << "the gap between bars";
  // The value of b is 50 and its reference 90: 40 units at 2.4 points each put the marker 96
  // points above the top of the bar.
  EXPECT_TRUE(near(at(top(1) + QPointF(0, 40 * 2.4)), Qt::black, 40))
      << "the reference marker of b at 90";
  // The first slot tick is at x 60 and hangs below the axis at y 40; x 90 is the middle of that
  // slot, where no tick belongs.
  EXPECT_TRUE(nearby(QPointF(60, 40 - 3), isInk)) << "a slot tick";
  EXPECT_FALSE(nearby(QPointF(90, 40 - 3), isInk)) << "between slot ticks";

  f.view.onSetLines();
  image = f.view.renderToImage();
  const QPointF middle = (top(0) + top(1)) / 2;
  EXPECT_TRUE(nearby(middle, isBlue)) << "blue line between the tops";
  EXPECT_TRUE(near(at(bar.center()), Qt::white, 2)) << "no bars";
  // The value 30 is lower than its neighbours 100 and 70, so both lines leave this point upwards.
  // Blue five points below it can only come from a marker, which makes the same spot usable for
  // the check with markers on.
  EXPECT_FALSE(nearby(top(3) + QPointF(0, -5), isBlue)) << "no marker rims";

  f.view.onSetLinesMarkers();
  image = f.view.renderToImage();
  EXPECT_TRUE(near(at(top(3) + QPointF(0, -2.5)), Qt::white, 2)) << "white inside the marker";
  EXPECT_TRUE(nearby(top(3) + QPointF(0, -5), isBlue)) << "blue rim";

  f.view.onToggleGrid();
  image = f.view.renderToImage();
  // The sample points avoid the other set of lines: y 200 lies between the horizontal lines at 184
  // and 232, and x 100 between the vertical ones at 60 and 120.
  EXPECT_TRUE(nearby(QPointF(120, 200), isInk)) << "vertical grid line";
  EXPECT_TRUE(nearby(QPointF(100, l.valueTicks[2].y), isInk)) << "horizontal grid line";
  const QImage saved = image;
  EXPECT_TRUE(saved.save(QString::fromUtf8(TAVOL_TEST_OUTPUT "/bar-plot-view.png")));

  CBarPlotView empty;
  QImage white(empty.size(), QImage::Format_RGB32);
  white.fill(Qt::white);
  // Both images are in the same format, so the comparison is about pixels and not about how they
  // are stored.
  EXPECT_EQ(empty.renderToImage().convertToFormat(QImage::Format_RGB32), white)
      << "no values: white only";
}

TEST(CBarPlotView, DrawsInItsOwnCoordinatesWhereverItStands)
{
  BarFixture f;
  QWidget parent;
  CBarPlotView moved(QRect(30, 50, 400, 300), &parent);
  moved.setValues(f.view.values());
  moved.setLabels(f.view.labels());
  moved.setMinimumMaximum(0, 100);
  EXPECT_EQ(moved.stepperWidget()->geometry(), QRect(1, 0, 20, 30));
  // The two views differ only in their position within a parent. If that offset of 30, 50 entered
  // the drawing, the images would not be equal.
  EXPECT_EQ(moved.renderToImage(), f.view.renderToImage());
}

TEST(CBarPlotView, IgorExportsNumberedAndEscaped)
{
  TempDir dir;
  BarFixture f;
  // A quote and a line break would end the quoted string early in the exported text if written as
  // they are.
  f.view.setLabels(QStringList{"say \"hi\"", "two\nlines", "c", "d", "e"});

  f.view.onExportToIgor();  // cancelled
  EXPECT_EQ(f.ui.chooser.proposedName, "data0.itx");
  EXPECT_EQ(f.ui.chooser.suffix, "itx");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "a cancelled chooser writes nothing";
  EXPECT_EQ(f.view.igorIndex(), 0);

  const QString first = QString::fromStdString(dir.file("first.itx"));
  f.ui.chooser.answer = first;
  f.view.onExportToIgor();
  // The file is written with the number 0 that was proposed; the number goes up afterwards, and
  // only when the export succeeded.
  EXPECT_EQ(readFile(first), barPlotIgorText(f.view.values(), f.view.labels(), 0));
  EXPECT_NE(readFile(first).find("\t\"say \\\"hi\\\"\"\n\t\"two\\nlines\"\n"), std::string::npos)
      << "labels escaped in their quotes";
  EXPECT_EQ(f.view.igorIndex(), 1);

  const QString second = QString::fromStdString(dir.file("second.itx"));
  f.ui.chooser.answer = second;
  f.view.onExportToIgor();
  EXPECT_EQ(f.ui.chooser.proposedName, "data1.itx");
  // The first 24 characters reach just past the first tab and its padding. The export number is
  // part of the wave names, v1 for the values and s1 for the labels, so a second file does not
  // reuse the names of the first.
  EXPECT_EQ(readFile(second).substr(0, 24), "IGOR\nWAVES v1\nBEGIN\n\t   ");
  EXPECT_NE(readFile(second).find("WAVES/T s1\n"), std::string::npos);
  EXPECT_EQ(f.view.igorIndex(), 2);
  EXPECT_TRUE(f.ui.errors.empty());

  // The folder does not exist and is not created, so opening the file fails. Standard error is
  // captured around the call to keep the expected failure out of the test output.
  f.ui.chooser.answer = QString::fromStdString(dir.file("no/such/folder/data.itx"));
  ::testing::internal::CaptureStderr();
  f.view.onExportToIgor();
  ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(f.ui.errors.size(), 1u) << "an unwritable path is reported";
  EXPECT_TRUE(f.ui.errors[0].contains("data.itx"));
  EXPECT_EQ(f.view.igorIndex(), 2) << "and the export number stays";
  EXPECT_FALSE(std::filesystem::exists(dir.file("no")));
}

TEST(CBarPlotView, PdfOfTheView)
{
  TempDir dir;
  BarFixture f;
  // Cancelling and a failed write both return false; what separates them is the entry in the
  // recorded errors.
  EXPECT_FALSE(f.view.onPrintPlot()) << "cancelled";
  EXPECT_EQ(f.ui.chooser.proposedName, "plot") << "no name set";
  EXPECT_EQ(f.ui.chooser.suffix, "pdf");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

  f.view.setPlotName("energies");
  const QString path = QString::fromStdString(dir.file("energies.pdf"));
  f.ui.chooser.answer = path;
  ASSERT_TRUE(f.view.onPrintPlot());
  EXPECT_EQ(f.ui.chooser.proposedName, "energies");
  // A PDF file begins with these four characters, which shows that something was really written in
  // that format.
  EXPECT_EQ(readFile(path).substr(0, 4), "%PDF");
  // isVisibleTo asks whether the stepper would appear if the view were shown; isVisible would be
  // false in any case, since the view is never put on screen.
  EXPECT_TRUE(f.view.stepperWidget()->isVisibleTo(&f.view)) << "the stepper is back";

  f.ui.chooser.answer = QString::fromStdString(dir.file("no/such/folder/plot.pdf"));
  EXPECT_FALSE(f.view.onPrintPlot());
  // A count of one also proves that the cancelled and the successful run before it reported
  // nothing.
  ASSERT_EQ(f.ui.errors.size(), 1u) << "a failed write is shown";
  EXPECT_TRUE(f.ui.errors[0].contains("plot.pdf"));
}
