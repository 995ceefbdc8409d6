/*
 * Checks the legend box: its size from the entries, where it is drawn, hit and dragged, and which
 * objects it lists. The view owns the legend and measures it while drawing, so tests that look at
 * the box render first. Entries are references to plot objects, added and removed by identity, and
 * a copy of the legend lists the same objects. The anchor is kept in axis values, whereas the box
 * is in view coordinates.
 */
#include <gtest/gtest.h>

#include "gui/plot/CGraphCurve.h"
#include "gui/plot/CGraphLegend.h"
#include "gui/plot/CGraphPoint.h"
#include "gui/plot/CGraphStringPoint.h"
#include "gui/plot/CPlotView.h"
#include "gui/plot/PlotPainter.h"

using namespace tavol;

namespace {

// A null name leaves the curve unnamed, which the legend shows as "Untitled".
std::shared_ptr<CGraphCurve> curve(const char* name)
{
  auto c = std::make_shared<CGraphCurve>();
  if (name)
    c->setName(name);
  return c;
}

struct LegendInView {
  CPlotView view;
  LegendInView()
  {
    view.setDefaultXYRange(0, 100, 0, 100);
    // Given in axis values on the 0 to 100 ranges, not in pixels.
    view.setLegendPosition(10, 10);
  }
  CGraphLegend& legend() { return *view.mLegend(); }
  QFont font() const { return view.getLegendsAttributes().font; }
};

}  // namespace

TEST(CGraphLegend, BoxFromTheEntriesWithTheLegendFont)
{
  LegendInView v;
  auto sat = curve("Sat.");
  auto sp = curve("Sp(L)");
  v.view.addGraphObject(sat);
  v.view.addGraphObject(sp);
  v.view.includesIntoLegend(sat);
  v.view.includesIntoLegend(sp);
  v.view.renderToImage();
  const QSizeF a = measureText("Sat.", v.font());
  const QSizeF b = measureText("Sp(L)", v.font());
  // The widest text decides the width, with 30 added to it. Rows are separated by 6, so n rows
  // have n - 1 gaps: two entries add 6 to their text heights.
  EXPECT_FLOAT_EQ(v.legend().width(), static_cast<float>(30 + std::max(a.width(), b.width())));
  EXPECT_FLOAT_EQ(v.legend().height(), static_cast<float>(a.height() + b.height() + 6));
  const QRectF box = v.legend().getBounds();
  EXPECT_EQ(box.topLeft(), QPointF(v.view.getXValue(10), v.view.getYValue(10)));
  EXPECT_TRUE(v.legend().isHit(box.topLeft()));
  // The box contains its corner but not its far edge: a point exactly one width to the right is
  // already outside.
  EXPECT_FALSE(v.legend().isHit(box.topLeft() + QPointF(box.width(), 1)));
}

TEST(CGraphLegend, LabelledMarkersAndUnnamedEntries)
{
  LegendInView v;
  auto cp = CGraphStringPoint::newGraphStringPoint(1, 1);
  cp->setName("CP");
  v.view.includesIntoLegend(cp);
  v.view.renderToImage();
  EXPECT_FLOAT_EQ(v.legend().width(), 0) << "a labelled marker takes no row";
  // With no row the gap formula gives 0 - 6 = -6. The height is not raised to zero, and a box like
  // this is not hit even at its own corner.
  EXPECT_FLOAT_EQ(v.legend().height(), -6);
  EXPECT_FALSE(v.legend().isHit(v.legend().getBounds().topLeft()));

  auto unnamed = curve(nullptr);
  v.view.includesIntoLegend(unnamed);
  v.view.renderToImage();
  EXPECT_FLOAT_EQ(v.legend().width(),
                  static_cast<float>(30 + measureText("Untitled", v.font()).width()));
  EXPECT_EQ(CGraphLegend::entryText(*unnamed), "Untitled");
}

TEST(CGraphLegend, MarkerEntriesAndTheirSamples)
{
  LegendInView v;
  auto m = CGraphPoint::newGraphPoint(1, 1);
  m->setName("State");
  m->setHilited(true);  // the sample keeps the unhighlighted size
  v.view.includesIntoLegend(m);
  // Takes the entries as an argument, so it can measure a list other than the legend's own, as the
  // second call with the thick curve does.
  const auto metrics = v.legend().entryMetrics(v.legend().mRefObjectList(), v.font());
  ASSERT_EQ(metrics.size(), 1u);
  EXPECT_EQ(metrics[0].sample, LegendEntryMetrics::Sample::Marker);
  // 3 is the factor a new marker has; the highlight set above must not enlarge it.
  EXPECT_FLOAT_EQ(metrics[0].toolSizeFactor, 3);
  const auto thick = curve("thick");
  thick->setToolSizeFactor(3);
  const auto lineMetrics = v.legend().entryMetrics({thick}, v.font());
  EXPECT_EQ(lineMetrics[0].sample, LegendEntryMetrics::Sample::Line);
}

TEST(CGraphLegend, EntriesAddedTwiceRemovedTogether)
{
  CGraphLegend legend;
  EXPECT_TRUE(legend.isSelectable());
  auto a = curve("a");
  auto b = curve("b");
  legend.addReferenceObject(a);
  legend.addReferenceObject(b);
  legend.addReferenceObject(a);
  // The first object was added at both ends of the list; one removal takes out both entries and
  // leaves the middle one.
  legend.removeReferenceObject(a);
  EXPECT_EQ(legend.mRefObjectList(), std::vector<GraphObjectPtr>{b});
  legend.purge();
  EXPECT_TRUE(legend.mRefObjectList().empty());
}

TEST(CGraphLegend, HiddenLegendKeepsItsLastBox)
{
  LegendInView v;
  auto a = curve("a");
  v.view.includesIntoLegend(a);
  v.view.renderToImage();
  const QRectF box = v.legend().getBounds();
  v.legend().setHidden(true);
  // Drawing a hidden legend does not measure it again, so the box stays. Unlike a hidden curve,
  // the legend still answers to a hit there.
  v.view.renderToImage();
  EXPECT_EQ(v.legend().getBounds(), box);
  EXPECT_TRUE(v.legend().isHit(box.center()));
}

// An anchor at the top of the range would put the box above the frame, where its first entries
// are cut off: the box is drawn inside the frame, clicks hit it there, and a drag moves the
// legend from where it is drawn.
TEST(CGraphLegend, ABoxAnchoredAtTheTopIsDrawnInsideTheFrame)
{
  LegendInView v;
  auto sat = curve("Sat.");
  auto sp = curve("Sp(L)");
  for (const auto& c : {sat, sp}) {
    v.view.addGraphObject(c);
    v.view.includesIntoLegend(c);
  }
  v.view.setLegendPosition(10, 100);
  v.view.renderToImage();
  const QRectF frame = v.view.getPlotRect();
  const QRectF box = v.legend().getBounds();
  EXPECT_FLOAT_EQ(box.x(), v.view.getXValue(10));
  EXPECT_LT(box.y(), v.view.getYValue(100));
  // y grows upward here, so y plus height is the upper edge, and it must coincide with the upper
  // edge of the frame.
  EXPECT_FLOAT_EQ(box.y() + box.height(), frame.y() + frame.height());
  EXPECT_TRUE(v.legend().isHit(box.center()));

  v.view.pressAt(box.center(), Qt::NoModifier, 1);
  // A negative y offset moves the legend down by 20. The new anchor is measured from the box as
  // drawn; starting from the anchor at 100 would leave it too high by the amount the box was
  // shifted into the frame.
  v.view.dragTo(box.center() + QPointF(0, -20));
  v.view.releaseAt(box.center() + QPointF(0, -20));
  float x = 0, y = 0;
  v.legend().getPosition(x, y);
  // getPosition returns axis values, so they are mapped back to view coordinates; the tolerance
  // allows for float rounding on the way.
  EXPECT_NEAR(v.view.getXValue(x), box.x(), 1e-2);
  EXPECT_NEAR(v.view.getYValue(y), box.y() - 20, 1e-2);
}

TEST(CGraphLegend, CopyListsTheSameObjects)
{
  CGraphLegend legend;
  auto a = curve("a");
  legend.addReferenceObject(a);
  legend.setPosition(3, 4);
  legend.setDimension(50, 20);
  const auto c = std::static_pointer_cast<CGraphLegend>(legend.copy());
  // Compares pointers: the copy refers to the same curve and does not duplicate it.
  EXPECT_EQ(c->mRefObjectList(), std::vector<GraphObjectPtr>{a});
  float x = 0;
  float y = 0;
  c->getPosition(x, y);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 4);
  EXPECT_EQ(c->width(), 50);
  EXPECT_EQ(c->kind(), CGraphObject::Kind::Legend);
}

TEST(CGraphLegend, HighlightDrawsAnchorSquare)
{
  LegendInView v;
  auto a = curve("a");
  v.view.includesIntoLegend(a);
  v.legend().setHilited(true);
  const QImage image = v.view.renderToImage();
  const int x = static_cast<int>(v.view.getXValue(10));
  // Image rows count from the top while view y grows upward, hence the subtraction from the
  // height.
  const int y = image.height() - static_cast<int>(v.view.getYValue(10));
  // The two samples lie diagonally on either side of the anchor, so black has to extend both ways
  // from it.
  EXPECT_EQ(QColor(image.pixel(x + 3, y - 3)), QColor(Qt::black));
  EXPECT_EQ(QColor(image.pixel(x - 4, y + 3)), QColor(Qt::black));
}
