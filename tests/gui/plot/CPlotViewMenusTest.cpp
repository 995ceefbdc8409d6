/*
 * Checks the commands behind the plot's context menus: thickness and marker size, axis ranges,
 * colours, fonts, exports and opening a second window. A context click through menuForPoint picks
 * the object and the menu kind, validateMenu then sets the enabled and checked states, and the
 * object commands act on what was picked. The fixture records status lines, notices, panels, file
 * choices and errors, so a test can see both what changed and what was reported. Changes of size,
 * range and font go on the undo stack, while a colour change does not.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>

#include <QFile>
#include <QRegularExpression>

#include "PlotTestSupport.h"
#include "TempDir.h"
#include "gui/plot/CGraphCurve.h"
#include "gui/plot/CGraphPoint.h"
#include "gui/plot/CGraphPointCurve.h"
#include "gui/plot/CGraphStringPoint.h"

using namespace tavol;
using namespace tavol::testing;

namespace {

// A level line from x = 10 to 90, so a point such as (40, y) is sure to lie on it. The factor is
// the line thickness that the thickness commands change.
std::shared_ptr<CGraphCurve> curveAt(float y, float factor = 1)
{
  auto c = std::make_shared<CGraphCurve>();
  c->setName("Sat.");
  c->addPoint(10, y);
  c->addPoint(90, y);
  c->setToolSizeFactor(factor);
  return c;
}

// The title has to match the item's whole text, trailing dots included; with no match the result
// is null.
QAction* action(QMenu* menu, const QString& title)
{
  for (QAction* a : menu->actions())
    if (a->text() == title)
      return a;
  return nullptr;
}

}  // namespace

TEST(PlotViewMenus, MenuByWhatLiesUnderThePointer)
{
  // Four objects are placed well apart, and the expected menu is listed for a point on each one,
  // for empty plot area and for the margin at (3, 3). A single labelled marker has no menu.
  PlotFixture f;
  auto c = curveAt(50, 2);
  auto m = CGraphPoint::newGraphPoint(30, 80);
  auto series = std::make_shared<CGraphPointCurve>();
  series->addPoint(70, 20);
  auto labelled = CGraphStringPoint::newGraphStringPoint(80, 80);
  for (const GraphObjectPtr& o : std::vector<GraphObjectPtr>{c, m, series, labelled})
    f.view.addGraphObject(o);
  // Markers can only be hit where they were last drawn, so this has to come before the first
  // menuForPoint.
  f.view.renderToImage();
  struct Case {
    QPointF p;
    PlotMenuKind menu;
  } cases[] = {
      {f.at(20, 20), PlotMenuKind::Plot},   {f.at(40, 50), PlotMenuKind::Curves},
      {f.at(30, 80), PlotMenuKind::Points}, {f.at(70, 20), PlotMenuKind::Points},
      {f.at(80, 80), PlotMenuKind::None},   {QPointF(3, 3), PlotMenuKind::Plot},
  };
  // The mark is put at a position that no case uses, so a click that moved it would show.
  f.view.setSelectedPoint(55, 45);
  f.view.showSelectionPoint(true);
  for (const Case& k : cases) {
    EXPECT_EQ(f.view.menuForPoint(k.p), k.menu) << k.p.x() << "," << k.p.y();
    // a context click selects no point: the mark stays (it used to move to the click)
    EXPECT_EQ(f.view.selectedPointX(), 55) << k.p.x() << "," << k.p.y();
    EXPECT_EQ(f.view.selectedPointY(), 45) << k.p.x() << "," << k.p.y();
    EXPECT_TRUE(f.view.isSelectingPointVisible()) << k.p.x() << "," << k.p.y();
  }
  EXPECT_EQ(f.selections, 0) << "a context click posts nothing";
  EXPECT_TRUE(f.container.status.empty());
  EXPECT_FALSE(c->isHilited());

  // the curve menu of a curve of factor 2 greys out "Double thickness"
  f.view.menuForPoint(f.at(40, 50));
  QMenu* curves = f.view.menu(PlotMenuKind::Curves);
  // The loop ended on a margin click, hence the new click on the curve; the item states follow the
  // factor of the picked object.
  f.view.validateMenu(curves);
  EXPECT_FALSE(action(curves, "Double thickness")->isEnabled());
  EXPECT_TRUE(action(curves, "Triple thickness")->isEnabled());
  QMenu* plot = f.view.menu(PlotMenuKind::Plot);
  f.view.validateMenu(plot);
  // No zoom rectangle has been dragged and the ranges are still the default ones, so neither
  // command has anything to do.
  EXPECT_FALSE(action(plot, "Zoom in")->isEnabled());
  EXPECT_FALSE(action(plot, "Axis ranges by default...")->isEnabled());
  EXPECT_FALSE(action(plot, "Logarithmic X axis")->isChecked());
}

TEST(PlotViewMenus, ThicknessAndMarkerSizeWithUndo)
{
  PlotFixture f;
  auto c = curveAt(50, 2);
  f.view.addGraphObject(c);
  f.view.renderToImage();
  f.view.menuForPoint(f.at(40, 50));
  action(f.view.menu(PlotMenuKind::Curves), "Triple thickness")->trigger();
  EXPECT_EQ(c->getToolSizeFactor(), 3);
  EXPECT_EQ(c->size(), 3);
  EXPECT_EQ(f.view.undoStack()->undoText(), "Change Of Line Thickness");
  f.view.undoStack()->undo();
  EXPECT_EQ(c->getToolSizeFactor(), 2);
  f.view.undoStack()->redo();
  EXPECT_EQ(c->getToolSizeFactor(), 3);

  auto m = CGraphPoint::newGraphPoint(30, 80);
  // Starting from 1, two decreases give 0 and then -1. Each is its own undo step, so one undo
  // leads back to 0 and the increase after it to 1.
  m->setToolSizeFactor(1);
  f.view.addGraphObject(m);
  f.view.renderToImage();
  f.view.menuForPoint(f.at(30, 80));
  f.view.onDecreasePointSize();
  f.view.onDecreasePointSize();
  EXPECT_EQ(m->getToolSizeFactor(), -1) << "no lower bound";
  EXPECT_EQ(f.view.undoStack()->undoText(), "Decrease Of Marker Size");
  f.view.undoStack()->undo();
  EXPECT_EQ(m->getToolSizeFactor(), 0);
  f.view.onIncreasePointSize();
  EXPECT_EQ(f.view.undoStack()->undoText(), "Increase Of Marker Size");
  EXPECT_EQ(m->getToolSizeFactor(), 1);
  // with nothing selected the commands do nothing and register nothing
  f.view.setSelectedObject(nullptr);
  const int steps = f.view.undoStack()->count();
  f.view.onIncreasePointSize();
  f.view.onTripleThickness();
  EXPECT_EQ(f.view.undoStack()->count(), steps);
}

TEST(PlotViewMenus, RangesLogAxesAndGrid)
{
  PlotFixture f;
  // Moves away from the default ranges first, so that the reset has something to change and
  // registers an undo step.
  f.view.setXYRange(20, 30, 40, 50);
  f.view.onAxisRangesByDefault();
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  f.view.getXYRange(minX, maxX, minY, maxY);
  EXPECT_EQ(maxX, 100);
  EXPECT_EQ(f.view.undoStack()->undoText(), "Changes Of Axis Ranges");
  // With a default range of 0 to 100, the limits checked are -100 and 200, one full span beyond
  // either end.
  f.view.onMaximumAxisRanges();
  f.view.getXYRange(minX, maxX, minY, maxY);
  EXPECT_EQ(minX, -100);
  EXPECT_EQ(maxY, 200);

  const int changes = f.axisChanges;
  f.view.onToggleShowLogX();
  EXPECT_TRUE(f.view.showLogX());
  EXPECT_EQ(f.axisChanges, changes + 1);
  QMenu* plot = f.view.menu(PlotMenuKind::Plot);
  f.view.validateMenu(plot);
  EXPECT_TRUE(action(plot, "Logarithmic X axis")->isChecked());

  // The command toggles: the first call shows the grid, the second hides it, and the container's
  // button is told each time.
  f.view.onShowGrid();
  f.view.onShowGrid();
  EXPECT_EQ(f.container.gridButton, (std::vector<bool>{true, false}));
  f.view.onShowAxisRangePanel();
  EXPECT_EQ(f.ui.axisPanel, 1);
}

TEST(PlotViewMenus, ColourFollowsTheSelectionWithoutUndo)
{
  PlotFixture f;
  auto a = curveAt(30);
  auto b = curveAt(70);
  auto cousin = std::make_shared<CGraphCurve>();
  a->setColor(QColor(Qt::red));
  b->setColor(QColor(Qt::blue));
  // The cousin is not added to the view; it can change colour only through its link to curve a.
  a->setColorCousinship(cousin);
  f.view.addGraphObject(a);
  f.view.addGraphObject(b);
  f.view.renderToImage();
  f.click(f.at(40, 30));
  f.view.onGraphObjectColor();
  EXPECT_TRUE(f.ui.colorPanelVisible);
  EXPECT_EQ(f.ui.colorPanelColor, QColor(Qt::red));
  f.click(f.at(40, 70));
  EXPECT_EQ(f.ui.colorPanelColor, QColor(Qt::blue)) << "the open panel shows the new selection";
  f.click(f.at(40, 30));
  f.view.changeColor(QColor(Qt::green));
  EXPECT_EQ(*a->color(), QColor(Qt::green));
  EXPECT_EQ(*cousin->color(), QColor(Qt::green));
  EXPECT_EQ(f.view.undoStack()->count(), 0);
  f.ui.colorPanelVisible = false;
  f.view.changeColor(QColor(Qt::yellow));
  EXPECT_EQ(*a->color(), QColor(Qt::green)) << "only while the panel is open";
}

TEST(PlotViewMenus, FontItemsChooseTheFontTheDialogEdits)
{
  PlotFixture f;
  f.view.onGraduationFontSettings();
  ASSERT_EQ(f.ui.fontPanel.size(), 1u);
  EXPECT_EQ(f.ui.fontPanel[0], f.view.ticksAttributes().font);
  QFont font = f.view.ticksAttributes().font;
  // QFont::pixelSize() is -1 after setPointSize, so reading 18 below shows that the view turned
  // the points into pixels one to one.
  font.setPointSize(18);
  f.view.changeFont(font);
  EXPECT_EQ(f.view.ticksAttributes().font.pixelSize(), 18);
  EXPECT_EQ(f.view.undoStack()->undoText(), "Changes of Ticks Font");
  f.view.changeFont(font);  // later picks still go to the tick labels
  // The edited font is remembered between picks until another font command replaces it; 2 means
  // the tick labels here.
  EXPECT_EQ(f.view.editedFont(), 2);
  f.view.onLabelFontSettings();
  f.view.changeFont(font);
  EXPECT_EQ(f.view.undoStack()->undoText(), "Changes Of Labels Font");
  EXPECT_EQ(f.view.mXLabel()->font->pixelSize(), 18);
}

TEST(PlotViewMenus, CurveExportsThroughTheChooser)
{
  TempDir dir;
  PlotFixture f;
  auto c = curveAt(50);
  f.view.addGraphObject(c);
  f.view.renderToImage();
  f.click(f.at(40, 50));
  // The chooser has no answer yet, which counts as a cancelled dialog.
  f.view.onExportIgorData();
  EXPECT_EQ(f.ui.chooser.proposedName, "data.itx");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "cancel writes nothing";
  f.ui.chooser.answer = QString::fromStdString(dir.file("sat.itx"));
  f.view.onExportIgorData();
  QFile igor(*f.ui.chooser.answer);
  ASSERT_TRUE(igor.open(QIODevice::ReadOnly));
  EXPECT_EQ(igor.readAll().toStdString(), c->igorText());
  f.ui.chooser.answer = QString::fromStdString(dir.file("sat.txt"));
  f.view.onExportCurveData();
  EXPECT_EQ(f.ui.chooser.suffix, "txt");
  EXPECT_TRUE(QFile::exists(*f.ui.chooser.answer));
  EXPECT_TRUE(f.ui.errors.empty());
  // a file that cannot be written is reported, not taken for saved
  f.ui.chooser.answer = QString::fromStdString(dir.file("no/such/folder/sat.itx"));
  ::testing::internal::CaptureStderr();
  f.view.onExportIgorData();
  f.view.onExportCurveData();
  ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(f.ui.errors.size(), 2u);
  EXPECT_TRUE(f.ui.errors[0].contains("sat.itx"));
  // Nor may the export create the missing folders to make the write succeed.
  EXPECT_FALSE(std::filesystem::exists(dir.file("no")));
  // with no curve selected the exports do nothing
  f.click(f.at(40, 20));
  const int asked = f.ui.chooser.asked;
  f.view.onExportIgorData();
  EXPECT_EQ(f.ui.chooser.asked, asked);
}

TEST(PlotViewMenus, PdfOfTheView)
{
  TempDir dir;
  PlotFixture f;
  f.view.addGraphObject(curveAt(50));
  f.view.setDrawGrid(true);
  EXPECT_FALSE(f.view.onPrintPlot()) << "cancelled";
  EXPECT_EQ(f.ui.chooser.proposedName, "plot");
  EXPECT_EQ(f.ui.chooser.suffix, "pdf");
  EXPECT_EQ(f.view.plotName(), "plot");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

  const QString path = QString::fromStdString(dir.file("plot.pdf"));
  f.ui.chooser.answer = path;
  ASSERT_TRUE(f.view.onPrintPlot());
  EXPECT_FALSE(f.view.isPrinting());
  QFile pdf(path);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  const QByteArray bytes = pdf.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  const QRegularExpression mediaBox(R"(/MediaBox \[0 0 400(\.0*)? 300(\.0*)?\])");
  // Latin-1 turns each byte into one character, so the binary parts of the PDF cannot upset the
  // search. The pattern accepts 400 as well as 400.0.
  EXPECT_TRUE(mediaBox.match(QString::fromLatin1(bytes)).hasMatch())
      << "the view's size in points";
  EXPECT_TRUE(f.ui.errors.empty());

  f.ui.chooser.answer = QString::fromStdString(dir.file("no/such/folder/plot.pdf"));
  EXPECT_FALSE(f.view.onPrintPlot());
  ASSERT_EQ(f.ui.errors.size(), 1u) << "a failed write is shown to the user";
  EXPECT_TRUE(f.ui.errors[0].contains("plot.pdf"));
}

// Exports onto a FIFO or a device, directly or through a link, are refused with the reason and
// leave the node as it was (an export once replaced /dev/full with a regular file).
TEST(PlotViewMenus, ExportsWriteOnlyRegularFiles)
{
  TempDir dir;
  // A plain open of a FIFO for writing waits for a reader, and none exists here, so an export that
  // opened it that way would hang the test.
  ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/null", dir.path() / "null.pdf");
  std::filesystem::create_symlink(dir.path() / "fifo", dir.path() / "fifo.itx");
  PlotFixture f;
  f.view.addGraphObject(curveAt(50));
  f.view.renderToImage();
  f.click(f.at(40, 50));
  struct Case {
    const char* name;
    const char* reason;
    std::function<void()> save;
  } cases[] = {
      {"fifo", "it is a pipe (FIFO), not a regular file", [&] { f.view.onExportCurveData(); }},
      {"fifo.itx", "it is a pipe (FIFO), not a regular file", [&] { f.view.onExportIgorData(); }},
      {"null.pdf", "it is a device, not a regular file", [&] { f.view.onPrintPlot(); }},
  };
  for (const Case& c : cases) {
    f.ui.errors.clear();
    f.ui.chooser.answer = QString::fromStdString(dir.file(c.name));
    ::testing::internal::CaptureStderr();
    c.save();
    ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(f.ui.errors.size(), 1u) << c.name;
    EXPECT_TRUE(f.ui.errors[0].contains(QString::fromLatin1(c.reason)))
        << f.ui.errors[0].toStdString();
  }
  struct stat st;
  // lstat looks at the node itself without following a link; together with the two checks below it
  // shows that nothing was replaced by a regular file.
  ASSERT_EQ(lstat(dir.file("fifo").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "null.pdf"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "fifo.itx"));
}

// An export the disk stops part-way (here a file-size limit, which fails a write as a full disk
// does) says why, in the system's words, as a document save does: it said only "could not be
// written; nothing was saved.", without the reason.
TEST(PlotViewMenus, AFailedExportSaysWhy)
{
  TempDir dir;
  PlotFixture f;
  f.view.addGraphObject(curveAt(50));
  f.view.renderToImage();
  f.click(f.at(40, 50));
  // Errors are collected in the order of this table, so error k below belongs to case k.
  const struct {
    const char* name;
    std::function<void()> save;
  } cases[] = {
      {"data.itx", [&] { f.view.onExportIgorData(); }},
      {"data.txt", [&] { f.view.onExportCurveData(); }},
      {"plot.pdf", [&] { f.view.onPrintPlot(); }},
  };
  struct sigaction ignore {}, previous {};
  // Passing the file-size limit raises SIGXFSZ, which ends the process by default. Ignored, it
  // lets the write fail with EFBIG instead, the error the message must name.
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &previous);
  struct rlimit limit {};
  getrlimit(RLIMIT_FSIZE, &limit);
  // Holds the soft limit as it was, whatever its value. Only the soft limit is lowered, because a
  // process may raise that again up to the hard one.
  const rlim_t unlimited = limit.rlim_cur;
  limit.rlim_cur = 16;
  setrlimit(RLIMIT_FSIZE, &limit);
  ::testing::internal::CaptureStderr();
  for (const auto& c : cases) {
    f.ui.chooser.answer = QString::fromStdString(dir.file(c.name));
    c.save();
  }
  ::testing::internal::GetCapturedStderr();
  // Limit and signal handling go back before the first ASSERT, since a failing ASSERT leaves the
  // function and later tests would inherit the 16 byte limit.
  limit.rlim_cur = unlimited;
  setrlimit(RLIMIT_FSIZE, &limit);
  sigaction(SIGXFSZ, &previous, nullptr);
  ASSERT_EQ(f.ui.errors.size(), 3u);
  for (size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(cases[k].name);
    EXPECT_TRUE(f.ui.errors[k].contains(QStringLiteral(": %1; nothing was saved.")
                                            .arg(QString::fromLocal8Bit(std::strerror(EFBIG)))))
        << f.ui.errors[k].toStdString();
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "nothing written, no temporary left";
}

TEST(PlotViewMenus, NewWindowShowsACopy)
{
  PlotFixture f;
  f.view.addGraphObject(curveAt(50));
  // The source is zoomed to 10 to 20 by 30 to 40 before the copy is made; the copy takes that as
  // its default range, not the source's own default.
  f.view.setXYRange(10, 20, 30, 40);
  f.view.onOpenNewPlotWindow();
  ASSERT_EQ(f.ui.windows.size(), 1u);
  CPlotView& copy = *f.ui.windows[0];
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  copy.getDefaultXYRange(minX, maxX, minY, maxY);
  EXPECT_EQ(minX, 10) << "its reset returns to the zoomed range";
  EXPECT_EQ(copy.graphObjects().size(), 1u);
  copy.doChangeAxisRanges(0, 1, 0, 1);
  f.view.getXYRange(minX, maxX, minY, maxY);
  EXPECT_EQ(minX, 10) << "the source is independent of the copy";
}
