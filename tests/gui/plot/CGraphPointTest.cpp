/*
 * Checks a single plot marker: its default look, how its drawn size follows the size factor and
 * the highlight, where a click hits it, and what a copy takes over. A small fixture puts one
 * marker at (50, 50) in a view spanning 0 to 100 on both axes. Bounds and hit area come from the
 * drawing, so a test renders the view after a change and only then asks for them.
 */
#include <gtest/gtest.h>

#include "gui/plot/CGraphPoint.h"
#include "gui/plot/CPlotView.h"
#include "gui/plot/MarkerShape.h"

using namespace tavol;

namespace {

struct MarkerInView {
  CPlotView view;
  std::shared_ptr<CGraphPoint> marker = CGraphPoint::newGraphPoint(50, 50);
  MarkerInView()
  {
    view.setDefaultXYRange(0, 100, 0, 100);
    view.addGraphObject(marker);
  }
  QPointF centre() const { return QPointF(view.getXValue(50), view.getYValue(50)); }
  QSizeF drawnSize()
  {
    view.renderToImage();
    return marker->getBounds().size();
  }
};

}  // namespace

TEST(CGraphPoint, NewMarkerIsAnOpenCircleSevenPointsAcross)
{
  MarkerInView v;
  EXPECT_TRUE(v.marker->isSelectable());
  EXPECT_FLOAT_EQ(v.marker->getToolSizeFactor(), 3);
  EXPECT_EQ(v.marker->selector(), 0);
  EXPECT_FALSE(markerIsFilled(v.marker->selector()));
  EXPECT_EQ(v.drawnSize(), QSizeF(7, 7));
  EXPECT_FLOAT_EQ(CGraphPoint::outlineWidth(3), 1.3f);
  EXPECT_EQ(v.marker->getBounds().center(), v.centre());
}

TEST(CGraphPoint, SizeFollowsFactorAndHighlight)
{
  // The table follows across = factor + 4, plus 2 when highlighted, and outline = 1 + factor / 10.
  // For factor -2 that gives 2 across and an outline of 0.8; highlighting does not enter into the
  // outline.
  struct Case {
    float factor;
    bool hilited;
    double across;
    float outline;
  } cases[] = {{3, false, 7, 1.3f}, {3, true, 9, 1.3f}, {0, false, 4, 1.0f}, {-2, false, 2, 0.8f},
               {4, false, 8, 1.4f}};
  for (const Case& c : cases) {
    MarkerInView v;
    v.marker->setToolSizeFactor(c.factor);
    v.marker->setHilited(c.hilited);
    EXPECT_NEAR(v.drawnSize().width(), c.across, 1e-9) << c.factor;
    EXPECT_FLOAT_EQ(CGraphPoint::outlineWidth(c.factor), c.outline);
  }
}

TEST(CGraphPoint, HitInsideTheSymbolOnly)
{
  MarkerInView v;
  v.view.renderToImage();
  const QPointF c = v.centre();
  // Seven points across means a half width of 3.5, so 3 is inside and 3.6 outside.
  EXPECT_TRUE(v.marker->isHit(c + QPointF(3, 0)));
  EXPECT_FALSE(v.marker->isHit(c + QPointF(3.6, 0)));
  // highlighting grows the hit area with the symbol
  v.marker->setHilited(true);
  v.view.renderToImage();
  // Highlighted, the half width is 4.5, so 4.4 now hits.
  EXPECT_TRUE(v.marker->isHit(c + QPointF(4.4, 0)));
  // a hidden marker is never hit, even where its last path lies
  v.marker->setHidden(true);
  EXPECT_FALSE(v.marker->isHit(c));
  // plus and cross enclose no area
  for (int type : {5, 6}) {
    MarkerInView w;
    w.marker->setSelector(type);
    w.view.renderToImage();
    EXPECT_FALSE(w.marker->isHit(w.centre())) << type;
    EXPECT_FALSE(w.marker->isHit(w.centre() + QPointF(0.5, 0.5))) << type;
  }
}

TEST(CGraphPoint, NameAsLabelAndCopy)
{
  auto m = CGraphPoint::newGraphPoint(2, 3);
  m->setName("Sat.");
  m->setShowLabel(true);
  m->setSelector(1);
  m->setToolSizeFactor(6);
  const auto c = std::static_pointer_cast<CGraphPoint>(m->copy());
  EXPECT_EQ(c->kind(), CGraphObject::Kind::Point);
  EXPECT_EQ(c->getX(), 2);
  EXPECT_EQ(c->getY(), 3);
  EXPECT_TRUE(c->showsLabel());
  EXPECT_EQ(c->name(), "Sat.");
  EXPECT_EQ(c->selector(), 1);
  EXPECT_FLOAT_EQ(c->getToolSizeFactor(), 3) << "a copy starts with the default factor";
  m->setDefaultToolSize();
  // This default is 1, not the 3 that a new marker or a copy starts with.
  EXPECT_FLOAT_EQ(m->getToolSizeFactor(), 1);
}
