/*
 * Exercises CPlotView through its public interface: ranges and their signals, undo steps, drawing,
 * legend, object list, fonts and copying. Tests of drawn geometry call renderToImage first,
 * because the drawing settles the margins, ticks and axis coefficients that marginLeft, lastXTicks
 * and getXValue then report. Pixel checks convert plot values through getXValue and getYValue, so
 * they follow the fonts and margins in use and need no fixed coordinates. Coordinates handed to
 * pixelAt run upwards from the lower left corner, as the view's own do.
 */
#include <gtest/gtest.h>

#include <QSettings>
#include <chrono>
#include <filesystem>
#include <thread>

#include "gui/plot/CGraphCurve.h"
#include "gui/plot/CGraphPoint.h"
#include "gui/plot/CGraphPointCurve.h"
#include "gui/plot/CGraphText.h"
#include "gui/plot/CPlotContainer.h"
#include "gui/plot/CPlotView.h"
#include "gui/plot/PlotFormat.h"
#include "gui/plot/PlotPainter.h"
#include "PixelCheck.h"

using namespace tavol;
using tavol::testing::near;
using tavol::testing::pixelAt;

namespace {

// Bundles the four ends so that one EXPECT_EQ compares them together. The defaulted comparison is
// exact float equality, so an expected value must be precisely what the view stores, without a
// tolerance.
struct Range {
  float minX, maxX, minY, maxY;
  bool operator==(const Range&) const = default;
};

Range displayed(const CPlotView& v)
{
  Range r{};
  v.getXYRange(r.minX, r.maxX, r.minY, r.maxY);
  return r;
}

Range defaults(const CPlotView& v)
{
  Range r{};
  v.getDefaultXYRange(r.minX, r.maxX, r.minY, r.maxY);
  return r;
}

// Stands in for the container a view reports to. It keeps every value passed to
// setEnabledZoomingControls in call order, so a test can check both the number of calls and their
// values; the other two overrides discard theirs.
class FakeContainer : public CPlotContainer {
public:
  void setEnabledZoomingControls(bool enabled) override { zoomControls.push_back(enabled); }
  void updateGridButton(bool) override {}
  void setStatusMessage(const QString&) override {}
  std::vector<bool> zoomControls;
};

// Counts the view's notifications.
struct Notifications {
  int axisPlotChanged = 0;
  int panelUpdates = 0;
  explicit Notifications(CPlotView& view)
  {
    // The connections have no receiver object and capture this, so the counter must not be copied
    // or moved and has to be alive whenever the view emits one of these signals.
    QObject::connect(&view, &CPlotView::axisPlotChanged, [this](CPlotView*) { ++axisPlotChanged; });
    QObject::connect(&view, &CPlotView::axisRangePanelUpdateRequested,
                     [this](CPlotView*) { ++panelUpdates; });
  }
};

}  // namespace

TEST(CPlotView, NewViewDefaults)
{
  CPlotView v;
  EXPECT_EQ(v.size(), QSize(400, 300));
  EXPECT_EQ(displayed(v), (Range{0, 1, 0, 1}));
  EXPECT_EQ(defaults(v), (Range{0, 1, 0, 1}));
  Range max{};
  v.getMaxXYRange(max.minX, max.maxX, max.minY, max.maxY);
  EXPECT_EQ(max, (Range{0, 1, 0, 1}));
  EXPECT_EQ(v.mNbXTicks(), 2);
  EXPECT_EQ(v.mNbYTicks(), 2);
  EXPECT_EQ(v.mXTicksDigits(), 3);
  EXPECT_EQ(v.mYTicksDigits(), 3);
  EXPECT_EQ(v.marginLeft(), 80);
  EXPECT_EQ(v.marginTop(), 15);
  EXPECT_EQ(v.marginRight(), 30);
  EXPECT_EQ(v.marginBottom(), 60);
  // The origin is the lower left corner: x is the left margin 80 and y the bottom margin 60. The
  // margins leave a width of 400 - 80 - 30 = 290 and a height of 300 - 60 - 15 = 225.
  EXPECT_EQ(v.getPlotRect(), QRectF(80, 60, 290, 225));
  ASSERT_TRUE(v.mXLabel() && v.mYLabel());
  EXPECT_EQ(v.mXLabel()->text, "Undefined");
  EXPECT_EQ(v.mYLabel()->font, v.labelsAttributes().font);
  EXPECT_TRUE(v.mLegend()->isHidden());
  EXPECT_EQ(v.mLegend()->getPlotView(), &v);
  EXPECT_TRUE(v.graphObjects().empty());
  EXPECT_FALSE(v.showLogX());
  EXPECT_FALSE(v.drawsGrid());
  EXPECT_FALSE(v.hasZoomRectangle());
  EXPECT_EQ(v.backColor(), QColor::fromRgbF(1.0f, 1.0f, 0.7f));
  EXPECT_EQ(v.foreColor(), QColor::fromRgbF(0.6f, 1.0f, 1.0f));
  EXPECT_EQ(v.mAx(), 0) << "no coefficients before the first drawing";
}

TEST(CPlotView, ColoursFromThePreferences)
{
  // The keys must be written before the view is constructed and are removed before the checks. The
  // colours therefore have to be kept by the view itself, and later tests get the default colours
  // again.
  QSettings().setValue(CPlotView::kPlotColorKey, QColor(Qt::white));
  // A preference may hold a colour as text as well as a QColor value; #808080 gives 128 in each
  // channel.
  QSettings().setValue(CPlotView::kMarginColorKey, QStringLiteral("#808080"));
  CPlotView v;
  QSettings().remove(CPlotView::kPlotColorKey);
  QSettings().remove(CPlotView::kMarginColorKey);
  EXPECT_EQ(v.foreColor(), QColor(Qt::white));
  EXPECT_EQ(v.backColor(), QColor(128, 128, 128));
}

TEST(CPlotView, RangeSettersAndTheirNotifications)
{
  CPlotView v;
  Notifications n(v);
  v.setXYRange(1, 2, 3, 4);
  EXPECT_EQ(displayed(v), (Range{1, 2, 3, 4}));
  EXPECT_EQ(defaults(v), (Range{0, 1, 0, 1})) << "the default range stays";
  EXPECT_EQ(n.axisPlotChanged, 1);
  EXPECT_EQ(n.panelUpdates, 1);

  // Setting the default range also makes it the displayed one, whereas setXYRange above left the
  // default alone.
  v.setDefaultXYRange(10, 20, 30, 40);
  EXPECT_EQ(displayed(v), (Range{10, 20, 30, 40}));
  EXPECT_EQ(defaults(v), (Range{10, 20, 30, 40}));
  EXPECT_EQ(n.axisPlotChanged, 2);
  EXPECT_EQ(n.panelUpdates, 1) << "no panel refresh";

  v.setMaxXYRange(-1, 100, -2, 200);
  EXPECT_EQ(n.axisPlotChanged, 2) << "the maximum range posts nothing";

  // nothing orders or clips the ends
  v.setXYRange(5, -5, 1e30f, -1e30f);
  EXPECT_EQ(displayed(v), (Range{5, -5, 1e30f, -1e30f}));
}

TEST(CPlotView, UndoableRangeChange)
{
  CPlotView v;
  FakeContainer container;
  v.setDrawPlotView(&container);
  // Connected before the default range is set, so that call already counts as the first
  // axisPlotChanged below.
  Notifications n(v);
  v.setDefaultXYRange(0, 100, 0, 50);
  // Gives the view a zoom rectangle, to show that a change of ranges drops it.
  v.setTrackingRect(QRectF(100, 100, 40, 30));
  ASSERT_TRUE(v.hasZoomRectangle());

  v.doChangeAxisRanges(25, 50, 10, 20);
  EXPECT_EQ(displayed(v), (Range{25, 50, 10, 20}));
  EXPECT_FALSE(v.hasZoomRectangle());
  EXPECT_EQ(v.undoStack()->undoText(), "Changes Of Axis Ranges");
  EXPECT_EQ(container.zoomControls, std::vector<bool>{false});
  // One comes from setDefaultXYRange and one from doChangeAxisRanges; only the second also asks
  // for a panel update.
  EXPECT_EQ(n.axisPlotChanged, 2);
  EXPECT_EQ(n.panelUpdates, 1);

  v.undoStack()->undo();
  EXPECT_EQ(displayed(v), (Range{0, 100, 0, 50}));
  EXPECT_EQ(v.undoStack()->redoText(), "Changes Of Axis Ranges");
  v.undoStack()->redo();
  EXPECT_EQ(displayed(v), (Range{25, 50, 10, 20}));
  v.undoStack()->undo();
  v.undoStack()->undo();  // nothing more to undo
  EXPECT_EQ(displayed(v), (Range{0, 100, 0, 50}));
  // The two counted so far plus one each for undo, redo and undo make 5. The last undo finds no
  // step left and emits nothing.
  EXPECT_EQ(n.axisPlotChanged, 5);
  // The container is declared after the view and so destroyed before it; detaching it keeps the
  // view from holding a pointer to a dead object.
  v.setDrawPlotView(nullptr);

  // the document's stack, when given, takes the steps
  QUndoStack documentStack;
  v.setUndoStack(&documentStack);
  v.doChangeAxisRanges(1, 2, 3, 4);
  EXPECT_EQ(documentStack.count(), 1);
}

TEST(CPlotView, UndoStepOutlivingItsView)
{
  // Declared outside the block, so the recorded step stays on the stack after the view is
  // destroyed at the closing brace.
  QUndoStack stack;
  {
    CPlotView v;
    v.setUndoStack(&stack);
    v.doChangeAxisRanges(1, 2, 3, 4);
  }
  stack.undo();  // the view is gone: nothing happens
  stack.redo();
  // Getting here is the whole check: undo and redo have to notice that their view no longer exists
  // instead of reaching into it.
  SUCCEED();
}

TEST(CPlotView, AdjustXYRangeWidensToWholeSteps)
{
  CPlotView v;
  v.setDefaultXYRange(0, 10, 0, 10);
  // The X ends go to multiples of the step 5 that enclose the request: -12.5 gives -15 and 12.5
  // gives 15. The lower Y end is expected at the requested -3 itself, and the upper one at 20.
  v.adjustXYRange(-12.5f, 12.5f, -3, 20, 5, 5);
  EXPECT_EQ(defaults(v), (Range{-15, 15, -3, 20}));
  EXPECT_EQ(displayed(v), (Range{-15, 15, -3, 20}));

  v.setDefaultXYRange(20, 30, 0, 10);
  // Only the lower X end moves, and the expected value is 5. The upper end 30 already covers 25,
  // and 1 to 9 lies within the Y range 0 to 10, so the range never shrinks to fit.
  v.adjustXYRange(12.5f, 25, 1, 9, 5, 5);
  EXPECT_EQ(defaults(v), (Range{5, 30, 0, 10}));

  // a step without an integer part leaves its end where it was
  v.setDefaultXYRange(20, 30, 0, 10);
  v.adjustXYRange(12.5f, 1e30f, 0, 10, 0.5f, 0.25f);
  EXPECT_EQ(defaults(v), (Range{20, 30, 0, 10}));
}

TEST(CPlotView, SameRangeAsAnotherView)
{
  CPlotView a;
  CPlotView b;
  Notifications n(a);
  b.setDefaultXYRange(0, 1, 0, 1);
  // Makes the two ranges of b differ, which shows below that a takes the displayed one for both
  // its displayed and its default range, with a single signal.
  b.setXYRange(2, 3, 4, 5);
  a.getSameXYRange(b);
  EXPECT_EQ(displayed(a), (Range{2, 3, 4, 5}));
  EXPECT_EQ(defaults(a), (Range{2, 3, 4, 5}));
  EXPECT_EQ(n.axisPlotChanged, 1);
}

TEST(CPlotView, DrawingSetsMarginsTicksAndCoefficients)
{
  CPlotView v;
  v.renderToImage();
  // defaults: ticks at 0 and 1 labelled 0.000 and 1.000 on both axes
  EXPECT_EQ(v.lastXTicks().ticks, (std::vector<double>{0, 1}));
  EXPECT_EQ(v.lastXTicks().labels, (std::vector<double>{0, 1}));
  EXPECT_EQ(v.lastYTicks().ticks, (std::vector<double>{0, 1}));
  EXPECT_EQ(tickLabelText(1, false, v.mXTicksDigits()), "1.000");

  const QFont ticks = v.ticksAttributes().font;
  const QSizeF xLabel = v.mXLabel()->size();
  // The sample carries a minus sign although the ticks are only 0 and 1, so the left margin has
  // room for negative labels too. With 3 digits the sample reads -1.000.
  const QSizeF sample = measureText("-1.000", ticks);
  EXPECT_FLOAT_EQ(v.marginBottom(), static_cast<float>(xLabel.height() + sample.height() + 25));
  // The left margin counts the height of the Y label, not its width, next to the width of the tick
  // sample.
  EXPECT_FLOAT_EQ(v.marginLeft(),
                  static_cast<float>(v.mYLabel()->size().height() + sample.width() + 25));
  const QRectF r = v.getPlotRect();
  EXPECT_FLOAT_EQ(v.getXValue(0), static_cast<float>(r.left()));
  EXPECT_FLOAT_EQ(v.getXValue(1), static_cast<float>(r.right()));
  EXPECT_FLOAT_EQ(v.getYValue(1), static_cast<float>(r.bottom()));  // y up: the top edge
  EXPECT_NEAR(v.getXFromPixelValue(static_cast<float>(r.center().x())), 0.5, 1e-6);

  // more tick digits widen the sample label and move the plot rectangle at the next drawing
  const float before = v.marginLeft();
  // Only the Y digits grow, from 3 to 6, because it is the width of the Y tick labels that enters
  // the left margin.
  v.setTicksDigits(3, 6);
  EXPECT_EQ(v.marginLeft(), before);
  v.renderToImage();
  EXPECT_GT(v.marginLeft(), before);
}

TEST(CPlotView, LogarithmicAxisSpansWholeDecades)
{
  CPlotView v;
  // Neither end is a power of ten: log10(0.5) is about -0.3 and goes down to -1, log10(300) is
  // about 2.48 and goes up to 3.
  v.setDefaultXYRange(0.5f, 300, 0, 1);
  v.setTicksNumber(11, 2);
  v.setShowLogX(true);
  v.renderToImage();
  EXPECT_EQ(v.xScale().logMin, -1);
  EXPECT_EQ(v.xScale().logMax, 3);
  // Ticks are held as exponents, so these stand for 0.1 to 1000. Asking for 11 ticks adds none
  // between the decades.
  EXPECT_EQ(v.lastXTicks().ticks, (std::vector<double>{-1, 0, 1, 2, 3}));
  const QRectF r = v.getPlotRect();
  // The exponent of 10 is 1, which lies at (1 - (-1)) / (3 - (-1)) = 0.5 of the axis.
  EXPECT_NEAR(v.getXValue(10), r.left() + r.width() / 2, 1e-3);
  EXPECT_FLOAT_EQ(v.getXValue(0), static_cast<float>(r.left())) << "0 lands on the left edge";
  EXPECT_NEAR(v.getXFromPixelValue(v.getXValue(100)), 100, 1e-3);
}

TEST(CPlotView, ShrunkBelowItsMarginsDrawsPromptly)
{
  CPlotView v;
  v.setDefaultXYRange(0, 400, 0, 700);
  v.setTicksNumber(11, 11);
  // The left margin alone contains a fixed 25 pixels, so a width of 10 leaves no room for the plot
  // rectangle.
  v.resize(10, 10);
  const auto start = std::chrono::steady_clock::now();
  const QImage image = v.renderToImage();
  // A generous limit: it is there to catch a tick loop that runs far too long on a plot without
  // positive size, not to measure speed.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(image.size(), QSize(10, 10));
  EXPECT_TRUE(v.lastXTicks().ticks.empty());
  EXPECT_TRUE(v.lastYTicks().ticks.empty());
  // and an empty range draws no ticks either
  v.resize(400, 300);
  v.setXYRange(5, 5, 5, 5);
  v.renderToImage();
  EXPECT_TRUE(v.lastXTicks().ticks.empty());
}

TEST(CPlotView, RendersCurvesMarkersAndLegend)
{
  CPlotView v;
  v.setDefaultXYRange(0, 100, 0, 100);
  v.setTicksNumber(11, 11);
  v.setTicksDigits(0, 0);
  v.setLabels("T (\u00b0C)", "P (bar)");
  auto sat = std::make_shared<CGraphCurve>();
  sat->setName("Sat.");
  sat->setColor(QColor(Qt::red));
  sat->setToolSizeFactor(3);
  sat->addPoint(10, 50);
  sat->addPoint(90, 50);
  auto sp = std::make_shared<CGraphCurve>();
  sp->setName("Sp(L)");
  sp->setColor(QColor(Qt::blue));
  sp->setToolSizeFactor(3);
  sp->setLineDash(0);
  sp->addPoint(50, 5);
  sp->addPoint(50, 45);
  auto state = CGraphPoint::newGraphPoint(30, 70);
  state->setName("State");
  state->setSelector(3);
  state->setToolSizeFactor(8);
  state->setColor(QColor(0, 160, 0));
  // The list type is spelled out because curves and a marker have different pointer types and need
  // the common GraphObjectPtr.
  for (const GraphObjectPtr& o : std::vector<GraphObjectPtr>{sat, sp, state}) {
    v.addGraphObject(o);
    v.includesIntoLegend(o);
  }
  v.setLegendPosition(65, 70);
  const QImage image = v.renderToImage();
  // The build supplies the output directory, which has to exist already: QImage::save creates no
  // directories and would return false.
  const std::string file = std::string(TAVOL_TEST_OUTPUT) + "/plot-view.png";
  ASSERT_TRUE(image.save(QString::fromStdString(file)));
  EXPECT_TRUE(std::filesystem::exists(file));

  // The probes avoid the places where the objects meet: x = 40 on the red line is clear of the
  // blue one at x = 50, and the blue line is sampled at y = 25, halfway between its ends.
  EXPECT_TRUE(near(pixelAt(image, v.getXValue(40), v.getYValue(50)), Qt::red)) << "on the curve";
  EXPECT_TRUE(near(pixelAt(image, v.getXValue(50), v.getYValue(25)), Qt::blue));
  EXPECT_TRUE(near(pixelAt(image, v.getXValue(30), v.getYValue(70)), QColor(0, 160, 0)))
      << "the filled square";
  EXPECT_TRUE(near(pixelAt(image, v.getXValue(20), v.getYValue(20)), v.foreColor(), 1))
      << "plot area";
  EXPECT_TRUE(near(pixelAt(image, v.getXValue(40), v.getYValue(60)), v.foreColor(), 1))
      << "beside the curve";
  EXPECT_TRUE(near(pixelAt(image, 2, 2), v.backColor(), 1)) << "margin";
  EXPECT_TRUE(near(pixelAt(image, 0, 150), QColor(128, 128, 128), 1)) << "grey frame of the view";
  // the curve stays inside the plot rectangle: nothing red in the left margin
  for (int x = 0; x < static_cast<int>(v.marginLeft()) - 6; ++x)
    EXPECT_FALSE(near(pixelAt(image, x, v.getYValue(50)), Qt::red, 60)) << x;

  // legend: three rows with line samples and a marker sample, text to the right
  const QRectF box = v.mLegend()->getBounds();
  EXPECT_GT(box.width(), 30);
  EXPECT_TRUE(v.mLegend()->isHit(box.center()));
  int red = 0;
  int dark = 0;
  // With y running upwards, top() is the lower edge of the box and top() + height the upper one,
  // so the inner loop scans from bottom to top.
  for (int x = static_cast<int>(box.left()); x < static_cast<int>(box.right()); ++x)
    for (int y = static_cast<int>(box.top()); y < static_cast<int>(box.top() + box.height()); ++y) {
      const QColor c = pixelAt(image, x, y);
      // The limits are loose so that red pixels blended with the background by antialiasing still
      // count.
      red += c.red() > 200 && c.green() < 180 && c.blue() < 180 ? 1 : 0;
      // The blue limit keeps the blue line sample out: pure blue has a qGray of 255 * 5 / 32 = 39
      // and would pass as dark. Pure red gives 87 and the green marker 80, so neither is below 80.
      dark += qGray(c.rgb()) < 80 && c.blue() < 80 ? 1 : 0;
    }
  EXPECT_GT(red, 10) << "the red line sample";
  EXPECT_GT(dark, 30) << "the entry names";
}

TEST(CPlotView, SelectionMarkOnScreenOnly)
{
  CPlotView v;
  v.setDefaultXYRange(0, 100, 0, 100);
  v.setSelectedPoint(50, 50);
  v.showSelectionPoint(true);
  QImage image = v.renderToImage();
  const QColor plot = v.foreColor();
  const double px = v.getXValue(50);
  const double py = v.getYValue(50);
  // Three pixels to the right of the point lies on an arm of the mark, so the colour there must
  // differ clearly from the plot colour.
  EXPECT_FALSE(near(pixelAt(image, px + 3, py), plot, 20)) << "the cross of the mark";

  // px and py are used again after this: the range, fonts and size stay the same, so the point is
  // expected at the same pixel.
  v.setPrinting(true);
  image = v.renderToImage();
  EXPECT_TRUE(near(pixelAt(image, px + 3, py), plot, 1)) << "no mark in the PDF rendering";
  v.setPrinting(false);
  v.setSelectedPoint(150, 50);
  image = v.renderToImage();
  // The probe sits just inside the right edge, where a mark clamped to the end of the range at 100
  // would show its left arm.
  EXPECT_TRUE(near(pixelAt(image, v.getXValue(100) - 3, py), plot, 1))
      << "no mark for a point outside the displayed range";
}

TEST(CPlotView, GridTurnsLightGreyWhenPrinting)
{
  CPlotView v;
  v.setDefaultXYRange(0, 100, 0, 100);
  v.setTicksNumber(3, 3);
  v.setDrawGrid(true);
  QImage screen = v.renderToImage();
  v.setPrinting(true);
  QImage print = v.renderToImage();
  // the frame's left edge, halfway up
  const QRectF r = v.getPlotRect();
  const int gScreen = qGray(pixelAt(screen, r.left(), r.center().y()).rgb());
  const int gPrint = qGray(pixelAt(print, r.left(), r.center().y()).rgb());
  EXPECT_LT(gScreen, gPrint);
  EXPECT_GT(gPrint, 120) << "light grey frame and ticks after the printed grid";
}

TEST(CPlotView, ObjectsAddedFromAnotherThreadWhileDrawing)
{
  CPlotView v;
  v.setDefaultXYRange(0, 100, 0, 100);
  // Changes the object list, the legend and the selection while the main thread draws. The test
  // itself has no lock, so the view has to guard all three.
  std::thread job([&v] {
    for (int i = 0; i < 200; ++i) {
      auto c = std::make_shared<CGraphCurve>();
      c->addPoint(0, static_cast<float>(i % 100));
      c->addPoint(100, static_cast<float>(i % 100));
      // The curve gets its points before it is handed over; from here on the drawing thread may
      // read it.
      v.addGraphObject(c);
      v.includesIntoLegend(c);
      v.setSelectedPoint(static_cast<float>(i), 1);
    }
  });
  for (int i = 0; i < 5; ++i)
    v.renderToImage();
  // Joining comes before the counts, so that they are final, and before the view goes out of
  // scope, since the thread holds a reference to it.
  job.join();
  EXPECT_EQ(v.graphObjects().size(), 200u);
  EXPECT_EQ(v.mLegend()->mRefObjectList().size(), 200u);
}

TEST(CPlotView, LegendCopyAndObjectListAccessors)
{
  CPlotView v;
  auto c = std::make_shared<CGraphCurve>();
  v.addGraphObject(c);
  EXPECT_EQ(c->getPlotView(), &v);
  // The double negation holds when the legend is hidden: adding an object does not show it,
  // setting its position does.
  EXPECT_FALSE(v.mLegend()->isHidden() == false);
  v.setLegendPosition(3, 4);
  EXPECT_FALSE(v.mLegend()->isHidden());
  CGraphLegend other;
  other.addReferenceObject(c);
  // The view takes over the entries of the other legend and ties the result to itself, although
  // that legend was never given a view.
  v.setMLegend(other);
  EXPECT_EQ(v.mLegend()->mRefObjectList(), std::vector<GraphObjectPtr>{c});
  EXPECT_EQ(v.mLegend()->getPlotView(), &v);
  v.setGraphObjects({});
  EXPECT_TRUE(v.graphObjects().empty());
  // An object need not be in the list to be selected; the list has just been emptied.
  v.setSelectedObject(c);
  EXPECT_EQ(v.selectedObject(), c);
}

// --- object list, legend, fonts, formats and copying ---

namespace {

// The caller chooses the concrete class, because the purge tests below depend on the kind of each
// object.
template <class T>
std::shared_ptr<T> named(const char* name)
{
  auto o = std::make_shared<T>();
  o->setName(name);
  return o;
}

}  // namespace

TEST(CPlotViewObjects, PurgeEmptiesListLegendAndSelection)
{
  CPlotView v;
  auto c = named<CGraphCurve>("Sat.");
  v.addGraphObject(c);
  EXPECT_TRUE(v.mLegend()->mRefObjectList().empty()) << "adding makes no legend entry";
  v.includesIntoLegend(c);
  v.setLegendPosition(5, 6);
  v.setSelectedObject(c);
  // Clears the entries of the legend but not the legend itself, which stays visible at 5, 6.
  v.purge();
  EXPECT_TRUE(v.graphObjects().empty());
  EXPECT_TRUE(v.mLegend()->mRefObjectList().empty());
  EXPECT_EQ(v.selectedObject(), nullptr);
  EXPECT_FALSE(v.mLegend()->isHidden());
  float x = 0;
  float y = 0;
  v.mLegend()->getPosition(x, y);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 6);
}

TEST(CPlotViewObjects, RemovingAnObject)
{
  CPlotView v;
  auto c = named<CGraphCurve>("Sat.");
  auto other = named<CGraphCurve>("Sp(L)");
  v.addGraphObject(c);
  // Added twice on purpose, so that one removal has two occurrences to take out.
  v.addGraphObject(c);
  v.addGraphObject(other);
  v.includesIntoLegend(c);
  v.setSelectedObject(other);
  v.removeGraphObject(c);
  EXPECT_EQ(v.graphObjects(), std::vector<GraphObjectPtr>{other}) << "every occurrence";
  EXPECT_TRUE(v.mLegend()->mRefObjectList().empty());
  EXPECT_EQ(c->getPlotView(), nullptr);
  EXPECT_EQ(v.selectedObject(), nullptr) << "whichever object was selected";
  v.setSelectedObject(other);
  // Even a removal that finds nothing clears the selection, while the list keeps its one object.
  v.removeGraphObject(named<CGraphCurve>("not in the view"));
  EXPECT_EQ(v.selectedObject(), nullptr);
  EXPECT_EQ(v.graphObjects().size(), 1u);
}

TEST(CPlotViewObjects, ByNameAndByPrefix)
{
  CPlotView v;
  auto t1 = named<CGraphCurve>("T1");
  auto t2 = named<CGraphPoint>("T2");
  auto p1 = named<CGraphCurve>("P1");
  auto unnamed = std::make_shared<CGraphCurve>();
  for (const GraphObjectPtr& o : std::vector<GraphObjectPtr>{unnamed, t1, t2, p1})
    v.addGraphObject(o);
  EXPECT_EQ(v.getGraphObjectWithName("T2"), t2);
  EXPECT_EQ(v.getGraphObjectWithName("t2"), nullptr) << "case-sensitive";
  EXPECT_EQ(v.getGraphObjectWithName(""), nullptr) << "an unnamed object never matches";

  v.setSelectedObject(p1);
  // An empty prefix is ignored instead of matching every name, so neither the list nor the
  // selection changes.
  v.removeGraphObjectWithKindOfName("");
  EXPECT_EQ(v.graphObjects().size(), 4u);
  EXPECT_EQ(v.selectedObject(), p1);
  // The prefix is compared with names only, so it takes the curve T1 and the marker T2 alike. The
  // selection is dropped although p1 stays in the list.
  v.removeGraphObjectWithKindOfName("T");
  EXPECT_EQ(v.graphObjects(), (std::vector<GraphObjectPtr>{unnamed, p1}));
  EXPECT_EQ(v.selectedObject(), nullptr);
  v.removeGraphObjectWithName("P1");
  EXPECT_EQ(v.graphObjects(), std::vector<GraphObjectPtr>{unnamed});
}

TEST(CPlotViewObjects, PurgesByKindTakeLegendEntriesAndSelectionAlong)
{
  CPlotView v;
  auto curve = named<CGraphCurve>("curve");
  auto marker = named<CGraphPoint>("marker");
  auto series = named<CGraphPointCurve>("series");
  auto keptSeries = named<CGraphPointCurve>("kept");
  // Marks this series as a reference object: purgePointCurves passes over it, and
  // purgeReferenceObjects later removes it.
  keptSeries->setReferenceObject(1);
  auto text = std::make_shared<CGraphText>();
  for (const GraphObjectPtr& o :
       std::vector<GraphObjectPtr>{curve, marker, series, keptSeries, text}) {
    v.addGraphObject(o);
    v.includesIntoLegend(o);
  }
  v.setSelectedObject(curve);
  // Takes plain curves only; both CGraphPointCurve objects stay, as they have a purge of their
  // own.
  v.purgeCurves();
  EXPECT_EQ(v.graphObjects(), (std::vector<GraphObjectPtr>{marker, series, keptSeries, text}));
  EXPECT_EQ(v.selectedObject(), nullptr) << "the removed curve is no longer selected";
  EXPECT_EQ(v.mLegend()->mRefObjectList().size(), 4u) << "nor listed in the legend";

  v.setSelectedObject(series);
  v.purgePointCurves();
  EXPECT_EQ(v.graphObjects(), (std::vector<GraphObjectPtr>{marker, keptSeries, text}));
  EXPECT_EQ(v.selectedObject(), nullptr);

  v.setSelectedObject(marker);
  v.purgeReferenceObjects();
  EXPECT_EQ(v.graphObjects(), (std::vector<GraphObjectPtr>{marker, text}));
  EXPECT_EQ(v.selectedObject(), marker) << "a selection that stays in the plot stays";
  EXPECT_EQ(v.mLegend()->mRefObjectList(), (std::vector<GraphObjectPtr>{marker, text}));
}

TEST(CPlotViewObjects, BuildersFromNumbers)
{
  CPlotView v;
  const std::vector<double> seven{1, 2, 3, 4, 5, 6, 7};
  // Reads rows of 3 numbers and takes columns 0 and 2 as x and y: 1, 2, 3 gives (1, 3) and 4, 5, 6
  // gives (4, 6). The 7 left over fills no row and is dropped.
  auto c = v.plotFromArray(seven, 3, 0, 2);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->points(), (std::vector<CurvePoint>{{1, 3, false}, {4, 6, false}}));
  EXPECT_EQ(v.graphObjects().size(), 1u);
  // The last four numbers are a factor and an offset for each axis: x = 2 * 3 + 1 = 7 and y = 0.5
  // * 10 - 1 = 4.
  auto scaled = v.plotFromArray({3, 10}, 2, 0, 1, 2, 1, 0.5, -1);
  EXPECT_EQ(scaled->points(), (std::vector<CurvePoint>{{7, 4, false}}));
  // A row length of 0, or a column index that is not below the row length, gives null and adds
  // nothing. That is why the final count is 3: two curves and one point.
  EXPECT_EQ(v.plotFromArray(seven, 0, 0, 0), nullptr);
  EXPECT_EQ(v.plotFromArray(seven, 3, 0, 3), nullptr);
  auto p = v.plotPoint(1.5, 2.5, 7, QColor(Qt::blue));
  EXPECT_EQ(p->getX(), 1.5f);
  EXPECT_EQ(p->selector(), 7);
  EXPECT_EQ(*p->color(), QColor(Qt::blue));
  EXPECT_EQ(v.graphObjects().size(), 3u);
}

TEST(CPlotViewObjects, FontsAndTheirUndo)
{
  EXPECT_EQ(CPlotView::postScriptFontName("Arial", true, true), "Arial-BoldOblique");
  EXPECT_EQ(CPlotView::postScriptFontName("Arial", false, true), "Arial-Oblique");
  EXPECT_EQ(CPlotView::postScriptFontName("Arial", true, false), "Arial-Bold");
  const CTextAttributes a = CPlotView::setTextAttributes("Arial", 12, true, true);
  EXPECT_EQ(a.font.pixelSize(), 12);
  EXPECT_TRUE(a.font.bold());
  EXPECT_TRUE(a.font.italic());

  CPlotView v;
  const QFont ticksBefore = v.ticksAttributes().font;
  QFont big = ticksBefore;
  big.setPixelSize(20);
  // The number picks the font: 1 for labels, 2 for ticks and 3 for legends. The 0 at the end of
  // this test acts on the labels as well.
  v.doChangeFont(big, 2);
  EXPECT_EQ(v.ticksAttributes().font.pixelSize(), 20);
  EXPECT_EQ(v.undoStack()->undoText(), "Changes of Ticks Font");
  v.undoStack()->undo();
  EXPECT_EQ(v.ticksAttributes().font, ticksBefore);

  QFont labels = v.labelsAttributes().font;
  labels.setPixelSize(17);
  v.doChangeFont(labels, 1);
  EXPECT_EQ(v.undoStack()->undoText(), "Changes Of Labels Font");
  EXPECT_EQ(v.mXLabel()->font->pixelSize(), 17) << "both labels take the font at once";
  EXPECT_EQ(v.mYLabel()->font->pixelSize(), 17);

  QFont legend = v.getLegendsAttributes().font;
  // A QFont holds either a point or a pixel size, and setting points makes pixelSize() return -1.
  // The view is expected to turn the 14 into a pixel size.
  legend.setPointSize(14);  // as the font dialog gives it
  v.doChangeFont(legend, 3);
  EXPECT_EQ(v.getLegendsAttributes().font.pixelSize(), 14);
  EXPECT_EQ(v.undoStack()->undoText(), "Changes of Legends Font");
  v.doChangeFont(labels, 0);
  EXPECT_EQ(v.undoStack()->undoText(), "Changes Of Labels Font");
}

TEST(CPlotViewObjects, LegendMoveAndUndo)
{
  CPlotView v;
  v.setLegendPosition(10, 20);
  // The last two numbers are subtracted from the first two, so the legend goes to 35 - 5 = 30 and
  // 45 - 5 = 40.
  v.doChangeLegendPosition(35, 45, 5, 5);
  float x = 0;
  float y = 0;
  v.mLegend()->getPosition(x, y);
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 40);
  EXPECT_EQ(v.undoStack()->undoText(), "Move Of Legend");
  v.undoStack()->undo();
  v.mLegend()->getPosition(x, y);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 20);
}

TEST(CPlotViewObjects, PlotFormatOutAndIn)
{
  CPlotView v;
  v.setDefaultXYRange(0, 100, -5, 5);
  // Differs from the default range, so the checks can tell which fields of the format carry the
  // default ends and which the displayed ones.
  v.setXYRange(10, 20, -1, 1);
  v.setLegendPosition(50, 2);
  CPlotFormat f;
  v.updatePlotFormat(f);
  EXPECT_EQ(f.maxX, 100);
  EXPECT_EQ(f.minY, -5);
  EXPECT_EQ(f.currentMinX, 10);
  EXPECT_EQ(f.currentMaxY, 1);
  EXPECT_EQ(f.legendX, 50);

  CPlotView w;
  f.ticksFormat()->setSize(16);
  f.labelsFormat()->setBold(true);
  const QFont labelFont = *w.mXLabel()->font;
  // Loading the format also shows the legend, which is hidden in a new view.
  w.setFromPlotFormat(f);
  EXPECT_EQ(displayed(w), (Range{10, 20, -1, 1}));
  EXPECT_EQ(defaults(w), (Range{0, 100, -5, 5}));
  EXPECT_FALSE(w.mLegend()->isHidden());
  EXPECT_EQ(w.ticksAttributes().font.pixelSize(), 16);
  EXPECT_TRUE(w.labelsAttributes().font.bold());
  EXPECT_EQ(*w.mXLabel()->font, labelFont) << "the label strings keep their font";
}

TEST(CPlotViewObjects, CopyShowsCopiesAtTheDisplayedRange)
{
  CPlotView v;
  v.setDefaultXYRange(0, 100, 0, 100);
  v.setXYRange(25, 50, 10, 20);
  v.setMaxXYRange(-10, 200, -10, 200);
  v.setTicksNumber(11, 6);
  v.setTicksDigits(1, 2);
  v.setLabels("T", "P");
  v.setShowLogY(true);
  v.setDrawGrid(true);
  QFont big = v.ticksAttributes().font;
  big.setPixelSize(30);
  v.doChangeFont(big, 2);
  auto c = named<CGraphCurve>("Sat.");
  c->addPoint(1, 2);
  auto m = named<CGraphPoint>("State");
  v.addGraphObject(c);
  v.addGraphObject(m);
  v.includesIntoLegend(c);
  v.includesIntoLegend(m);
  v.setLegendPosition(30, 15);

  const auto copy = v.copyView();
  EXPECT_EQ(copy->size(), v.size());
  EXPECT_EQ(displayed(*copy), (Range{25, 50, 10, 20}));
  // The displayed range of the source becomes the default range of the copy too; its own default
  // of 0 to 100 is not carried over.
  EXPECT_EQ(defaults(*copy), (Range{25, 50, 10, 20}));
  Range max{};
  copy->getMaxXYRange(max.minX, max.maxX, max.minY, max.maxY);
  EXPECT_EQ(max, (Range{-10, 200, -10, 200}));
  EXPECT_EQ(copy->mNbXTicks(), 11);
  EXPECT_EQ(copy->mYTicksDigits(), 2);
  EXPECT_EQ(copy->mXLabel()->text, "T");
  EXPECT_TRUE(copy->showLogY());
  // Not every setting is copied: the logarithmic axis is, while the grid and the changed tick font
  // are not.
  EXPECT_FALSE(copy->drawsGrid());
  EXPECT_NE(copy->ticksAttributes().font.pixelSize(), 30) << "default fonts";

  const auto objects = copy->graphObjects();
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_NE(objects[0], c);
  EXPECT_EQ(objects[0]->name(), "Sat.");
  EXPECT_EQ(objects[0]->getPlotView(), copy.get());
  EXPECT_EQ(copy->mLegend()->mRefObjectList(), objects) << "the legend names the copies";
  EXPECT_FALSE(copy->mLegend()->isHidden());
  // Extends the original after copying; the copy keeps its single point, so the two curves share
  // no point data.
  c->addPoint(3, 4);
  EXPECT_EQ(std::static_pointer_cast<CGraphCurve>(objects[0])->pointCount(), 1u);

  CPlotView hiddenLegend;
  EXPECT_TRUE(hiddenLegend.copyView()->mLegend()->isHidden());
}
