/*
 * Checks a series of labelled markers: which marker a hit names, what counts as no marker, and
 * what a copy shares with its source. isHit works on the symbols as last drawn and records an
 * index, which getHitPointName then turns into a label; in a view, a hit on a marker also moves
 * the selected point onto it. The fixture therefore renders once after adding its three markers.
 */
#include <gtest/gtest.h>

#include "gui/plot/CGraphStringPointCurve.h"
#include "gui/plot/CPlotView.h"

using namespace tavol;

namespace {

struct LabelledSeries {
  CPlotView view;
  std::shared_ptr<CGraphStringPointCurve> series = std::make_shared<CGraphStringPointCurve>();
  LabelledSeries()
  {
    view.setDefaultXYRange(0, 100, 0, 100);
    series->addPoint("A", 20, 20);
    series->addPoint("B", 50, 80);
    series->addPoint("C", 80, 20);
    view.addGraphObject(series);
    view.renderToImage();
  }
  QPointF at(float x, float y) const { return QPointF(view.getXValue(x), view.getYValue(y)); }
};

}  // namespace

TEST(CGraphStringPointCurve, HitNamesTheMarkerAndMovesTheSelection)
{
  LabelledSeries s;
  EXPECT_FLOAT_EQ(s.series->getToolSizeFactor(), 4);
  // Unhighlighted symbols have a half size of 4, so 3.9 from the centre is still inside.
  EXPECT_TRUE(s.series->isHit(s.at(50, 80) + QPointF(3.9, 0)));
  EXPECT_EQ(s.series->lastHitPointIndex(), 1);
  EXPECT_EQ(s.series->getHitPointName(), "B");
  EXPECT_FLOAT_EQ(s.view.selectedPointX(), 50);
  EXPECT_FLOAT_EQ(s.view.selectedPointY(), 80);
}

TEST(CGraphStringPointCurve, RimOfAHighlightedSymbolNamesNoMarker)
{
  LabelledSeries s;
  s.series->setHilited(true);
  s.view.renderToImage();  // symbols of half size 5, tolerance 4
  EXPECT_TRUE(s.series->isHit(s.at(50, 80) + QPointF(4.5, 0)));
  // At 4.5 the click is inside the symbol (5) but beyond the tolerance (4), so the index becomes
  // the number of points, 3, which stands for no marker.
  EXPECT_EQ(s.series->lastHitPointIndex(), 3);
  EXPECT_TRUE(s.series->getHitPointName().isNull());
  // a click outside every symbol is no hit and leaves the index alone
  EXPECT_FALSE(s.series->isHit(s.at(35, 50)));
  EXPECT_EQ(s.series->lastHitPointIndex(), 3);
}

TEST(CGraphStringPointCurve, NotDrawnNotHitAndEmptyHasNoName)
{
  CGraphStringPointCurve s;
  EXPECT_FALSE(s.isHit(QPointF(0, 0)));
  EXPECT_TRUE(s.getHitPointName().isNull());
}

TEST(CGraphStringPointCurve, CopySharesMarkersAndShowsLabels)
{
  CGraphStringPointCurve s;
  s.addPoint("A", 1, 2);
  s.setShowLabels(false);
  const auto c = std::static_pointer_cast<CGraphStringPointCurve>(s.copy());
  EXPECT_TRUE(c->showsLabels());
  ASSERT_EQ(c->stringPoints().size(), 1u);
  // Equal pointers: the copy refers to the same marker object.
  EXPECT_EQ(c->stringPoints()[0], s.stringPoints()[0]);
  s.addPoint("B", 3, 4);
  EXPECT_EQ(c->stringPoints().size(), 1u) << "its own list";
}
