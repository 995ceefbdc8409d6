/*
 * Tests a series of markers drawn as one object, with an optional line joining them. Drawing
 * builds a single path in which each symbol, and the line if there is one, is a separate piece;
 * the tests count these pieces and probe the same path with hits. Joining the points changes what
 * can be hit, since the line encloses an area. Break points have no meaning here and are not
 * stored.
 */
#include <gtest/gtest.h>

#include "gui/plot/CGraphPointCurve.h"
#include "gui/plot/CPlotView.h"

using namespace tavol;

namespace {

struct SeriesInView {
  CPlotView view;
  std::shared_ptr<CGraphPointCurve> series = std::make_shared<CGraphPointCurve>();
  SeriesInView()
  {
    view.setDefaultXYRange(0, 100, 0, 100);
    series->addPoint(20, 20);
    series->addPoint(50, 80);
    series->addPoint(80, 20);
    view.addGraphObject(series);
  }
  QPointF at(float x, float y) const { return QPointF(view.getXValue(x), view.getYValue(y)); }
};

// Each moveTo begins a new piece of the path, so counting them counts symbols and lines.
int subpaths(const QPainterPath& p)
{
  int n = 0;
  for (int i = 0; i < p.elementCount(); ++i)
    n += p.elementAt(i).isMoveTo() ? 1 : 0;
  return n;
}

}  // namespace

TEST(CGraphPointCurve, BreakPointsAreDropped)
{
  CGraphPointCurve s;
  EXPECT_TRUE(s.isSelectable());
  EXPECT_FLOAT_EQ(s.getToolSizeFactor(), 4);
  s.addPoint(1, 2);
  s.addPoint(3, 4, true);
  EXPECT_EQ(s.mPointsList(), (std::vector<QPointF>{{1, 2}}));
}

TEST(CGraphPointCurve, SymbolsAndOptionalJoiningLine)
{
  SeriesInView v;
  v.view.renderToImage();
  EXPECT_EQ(subpaths(*v.series->path()), 3) << "three symbols, no line";
  // The bounds reach half a symbol, 4, beyond the outermost centres on either side: the distance
  // from x = 20 to x = 80 plus 8.
  EXPECT_EQ(v.series->getBounds().width(), v.at(80, 20).x() - v.at(20, 20).x() + 8)
      << "8-point symbols at factor 4";
  // without the line, the middle of the triangle the points span is empty
  const QPointF inside = (v.at(20, 20) + v.at(50, 80) + v.at(80, 20)) / 3;
  EXPECT_FALSE(v.series->isHit(inside));
  EXPECT_TRUE(v.series->isHit(v.at(50, 80)));

  v.series->setJoinPoints(true);
  // Drawn again because the path checked below is the one left by the latest drawing.
  v.view.renderToImage();
  EXPECT_EQ(subpaths(*v.series->path()), 4) << "the line and three symbols";
  EXPECT_TRUE(v.series->isHit(inside)) << "the joined line encloses an area";
}

TEST(CGraphPointCurve, MarkerTypeChangesAllSymbols)
{
  SeriesInView v;
  v.series->setSelector(3);  // filled squares
  v.view.renderToImage();
  // The offset (3.5, 3.5) is about 4.95 from the centre: outside a circle of radius 4, inside a
  // square with half side 4.
  const QPointF corner = v.at(20, 20) + QPointF(3.5, 3.5);
  EXPECT_TRUE(v.series->isHit(corner)) << "a square reaches its corners";
  EXPECT_TRUE(v.series->isHit(v.at(80, 20) + QPointF(-3.5, -3.5)));
}

TEST(CGraphPointCurve, CopyKeepsPointsAndJoin)
{
  CGraphPointCurve s;
  s.addPoint(1, 2);
  s.setJoinPoints(true);
  s.setSelector(7);
  const auto c = std::static_pointer_cast<CGraphPointCurve>(s.copy());
  // Added after copying, so a shared list would show two points in the copy.
  s.addPoint(5, 6);
  EXPECT_EQ(c->mPointsList().size(), 1u);
  EXPECT_TRUE(c->joinsPoints());
  EXPECT_EQ(c->selector(), 7);
  EXPECT_EQ(c->kind(), CGraphObject::Kind::PointCurve);
}
