/*
 * Builds filled polygons from curves and checks their vertices first and their pixels afterwards.
 * A band is made by copying one curve into the area and then closing it with a stretch of a second
 * curve, so addCurve has to come before addSubcurve, which needs vertices to measure from. Break
 * points are left out of both. The drawing test samples an offscreen image inside and around the
 * band.
 */
#include <gtest/gtest.h>

#include "gui/plot/CGraphArea.h"
#include "gui/plot/CPlotView.h"
#include "PixelCheck.h"

using namespace tavol;
using tavol::testing::near;
using tavol::testing::pixelAt;

namespace {

using Vertices = std::vector<CGraphArea::Vertex>;

std::shared_ptr<CGraphCurve> curveThrough(const std::vector<CurvePoint>& points)
{
  auto c = std::make_shared<CGraphCurve>();
  c->setMPointsList(points);
  return c;
}

}  // namespace

TEST(CGraphArea, NewAreaIsAnEmptyUnselectablePolygon)
{
  CGraphArea a;
  EXPECT_EQ(a.kind(), CGraphObject::Kind::Area);
  EXPECT_TRUE(a.points().empty());
  EXPECT_FALSE(a.isSelectable());
  EXPECT_FLOAT_EQ(a.getToolSizeFactor(), 1);
  EXPECT_FALSE(a.color().has_value());
}

TEST(CGraphArea, BandBetweenTwoCurves)
{
  // A runs along the bottom; B over the top, given in either direction: the closing stretch
  // always runs from the point nearest the last vertex to the one nearest the first
  const auto a = curveThrough({{0, 0}, {10, 0}});
  const Vertices band = {{0, 0}, {10, 0}, {10, 5}, {5, 8}, {0, 5}};
  struct Case {
    const char* what;
    std::vector<CurvePoint> b;
  } cases[] = {
      {"B left to right", {{0, 5}, {5, 8}, {10, 5}}},
      {"B right to left", {{10, 5}, {5, 8}, {0, 5}}},
      {"B with breaks, which are never copied", {{0, 5}, {2, 9, true}, {5, 8}, {7, 9, true}, {10, 5}}},
  };
  // With B left to right, the point nearest the last vertex (10, 0) has index 2 and the one
  // nearest the first vertex (0, 0) has index 0, so the stretch is walked backwards. With B right
  // to left the indices are 0 and 2 and it is walked forwards. Both append (10, 5), (5, 8), (0,
  // 5).
  for (const Case& c : cases) {
    CGraphArea area;
    area.addCurve(*a, false);
    area.addSubcurve(curveThrough(c.b).get());
    EXPECT_EQ(area.points(), band) << c.what;
  }
}

TEST(CGraphArea, CopiedCurvesAndShortAreas)
{
  const auto a = curveThrough({{0, 0}, {5, 1, true}, {10, 0}});
  CGraphArea reversed;
  reversed.addCurve(*a, true);
  EXPECT_EQ(reversed.points(), (Vertices{{10, 0}, {0, 0}})) << "reversed, break left out";

  const auto b = curveThrough({{0, 5}, {10, 5}});
  CGraphArea none;
  // A closing stretch needs a first and a last vertex; with none or one the area stays as it was.
  none.addSubcurve(b.get());
  EXPECT_TRUE(none.points().empty()) << "no vertex";
  CGraphArea one;
  one.addPoint(3, 4);
  one.addSubcurve(b.get());
  EXPECT_EQ(one.points(), (Vertices{{3, 4}})) << "one vertex";

  // points farther than sqrt(1e9) leave both nearest indices at 0: the first point alone
  CGraphArea far;
  far.addPoint(0, 0);
  far.addPoint(1, 0);
  // The search starts from a squared distance of 1e9. From (0, 0) to (1e5, 0) it is 1e10, so no
  // point beats the start value, both indices stay 0 and the stretch from 0 to 0 is a single
  // point.
  far.addSubcurve(curveThrough({{1e5f, 0}, {2e5f, 0}}).get());
  EXPECT_EQ(far.points(), (Vertices{{0, 0}, {1, 0}, {1e5f, 0}}));

  // Replaces the three vertices instead of adding to them, as the copy with its single vertex
  // shows.
  far.setMPointsList({{1, 2}});
  std::shared_ptr<CGraphObject> copy = far.copy();
  EXPECT_EQ(dynamic_cast<CGraphArea&>(*copy).points(), (Vertices{{1, 2}}));
}

TEST(CGraphArea, NoCurveIsLogged)
{
  CGraphArea area;
  area.addPoint(0, 0);
  area.addPoint(1, 1);
  ::testing::internal::CaptureStderr();
  // Two vertices are enough for a closing stretch, so the null curve alone stops this call; it
  // leaves one line on stderr and the vertices as they were.
  area.addSubcurve(nullptr);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "no curve\n");
  EXPECT_EQ(area.points().size(), 2u);
}

TEST(CGraphArea, FillsTheBandOffscreen)
{
  CPlotView view;
  view.setDefaultXYRange(0, 100, 0, 100);
  auto area = std::make_shared<CGraphArea>();
  area->addCurve(*curveThrough({{10, 20}, {90, 20}}), false);
  area->addSubcurve(curveThrough({{10, 60}, {50, 80}, {90, 60}}).get());
  area->setColor(QColor(0, 160, 0));
  view.addGraphObject(area);
  view.renderToImage();  // the first drawing sets the mapping
  QImage image = view.renderToImage();
  // Captures the image by reference, so the checks after each later drawing sample the new
  // picture.
  auto at = [&](float x, float y) { return pixelAt(image, view.getXValue(x), view.getYValue(y)); };
  const QColor background = at(5, 5);
  // If the background were close to the fill colour, the checks below could not tell inside from
  // outside.
  EXPECT_FALSE(near(background, QColor(0, 160, 0), 40));
  EXPECT_TRUE(near(at(50, 40), QColor(0, 160, 0))) << "inside the band";
  EXPECT_TRUE(near(at(50, 75), QColor(0, 160, 0))) << "under the peak of the upper curve";
  EXPECT_TRUE(near(at(50, 10), background, 1)) << "below the lower curve";
  // The upper edge climbs from 60 at x = 10 to 80 at x = 50, so at x = 15 it lies at 62.5 and the
  // sample at 70 is outside, although it is below the peak.
  EXPECT_TRUE(near(at(15, 70), background, 1)) << "above the upper curve";
  EXPECT_TRUE(near(at(95, 40), background, 1)) << "beside the band";
  EXPECT_FALSE(area->isHit(QPointF(view.getXValue(50), view.getYValue(40))))
      << "not selectable";
  // The bounds still cover the band although a click does not hit it: the selectable flag affects
  // isHit, not getBounds.
  EXPECT_TRUE(area->getBounds().contains(QPointF(view.getXValue(50), view.getYValue(79))));

  area->setHidden(true);
  image = view.renderToImage();
  EXPECT_TRUE(near(at(50, 40), background, 1)) << "a hidden area draws nothing";

  // fewer than three vertices enclose nothing
  area->setHidden(false);
  // Both vertices lie on y = 40; the sample one unit above it must show plain background.
  area->setMPointsList({{10, 40}, {90, 40}});
  image = view.renderToImage();
  EXPECT_TRUE(near(at(50, 41), background, 1));
}
