/*
 * Checks a marker with its own text label: where the label is drawn, how its offsets move it, and
 * what a copy keeps. Position is judged from rendered pixels: the symbol is painted blue and the
 * label black, so a scan for dark pixels finds the label alone. Plot coordinates grow upwards and
 * image rows downwards, which is why vertical values change sign or are subtracted from the image
 * height.
 */
#include <gtest/gtest.h>

#include "gui/plot/CGraphStringPoint.h"
#include "gui/plot/CPlotView.h"

using namespace tavol;

namespace {

// Bounding box of the near-black (text) pixels inside the plot rectangle, in widget
// coordinates; the frame and everything outside the rectangle are left out.
QRect textPixels(const CPlotView& view, const QImage& image)
{
  const QRectF r = view.getPlotRect();
  // The inset of 2 on each side is what keeps the frame out of the box.
  const int left = static_cast<int>(r.left()) + 2;
  const int right = static_cast<int>(r.right()) - 2;
  // The rectangle's bottom() is its larger y, so it becomes the top row of the scan.
  const int top = image.height() - static_cast<int>(r.bottom()) + 2;
  const int bottom = image.height() - static_cast<int>(r.top()) - 2;
  QRect box;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      const QRgb p = image.pixel(x, y);
      // The largest channel is tested, not the grey value: pure blue is dark as grey (about 39)
      // but has a channel of 255, so the symbol is not taken for text.
      if (std::max({qRed(p), qGreen(p), qBlue(p)}) < 110)
        box |= QRect(x, y, 1, 1);
    }
  // With no matching pixel this is a null rectangle, which isEmpty() reports.
  return box;
}

QRect labelBox(float offsetX, float offsetY)
{
  CPlotView view;
  view.setDefaultXYRange(0, 100, 0, 100);
  auto cp = CGraphStringPoint::newGraphStringPoint(50, 50);
  cp->setLabel("CP");
  cp->setShowLabel(true);
  cp->setOffsetX(offsetX);
  cp->setOffsetY(offsetY);
  cp->setSelector(1);
  cp->setColor(QColor(Qt::blue));  // the symbol in blue, the label in black
  view.addGraphObject(cp);
  return textPixels(view, view.renderToImage());
}

}  // namespace

TEST(CGraphStringPoint, LabelMovesWithItsOffsets)
{
  const QRect base = labelBox(0, 0);
  ASSERT_FALSE(base.isEmpty()) << "the label is drawn";
  const QRect up = labelBox(0, 20);
  const QRect moved = labelBox(15, 10);
  EXPECT_EQ(up.topLeft(), base.topLeft() + QPoint(0, -20)) << "20 points higher";
  EXPECT_EQ(moved.topLeft(), base.topLeft() + QPoint(15, -10));
}

TEST(CGraphStringPoint, LabelSitsCentredBelowTheSymbol)
{
  CPlotView view;
  view.setDefaultXYRange(0, 100, 0, 100);
  auto cp = CGraphStringPoint::newGraphStringPoint(50, 50);
  cp->setLabel("CP");
  cp->setShowLabel(true);
  cp->setColor(QColor(Qt::blue));
  view.addGraphObject(cp);
  const QImage image = view.renderToImage();
  const QRect box = textPixels(view, image);
  ASSERT_FALSE(box.isEmpty());
  const double cx = view.getXValue(50);
  const double cyWidget = image.height() - view.getYValue(50);
  EXPECT_NEAR(box.center().x(), cx, 2.0);
  EXPECT_GT(box.top(), cyWidget + 2) << "below the symbol";
}

TEST(CGraphStringPoint, DefaultsAndCopy)
{
  auto p = CGraphStringPoint::newGraphStringPoint(1, 2);
  EXPECT_FALSE(p->showsLabel());
  EXPECT_FLOAT_EQ(p->getToolSizeFactor(), 3);
  EXPECT_TRUE(p->isSelectable());
  p->setLabel("CP");
  p->setOffsetX(15);
  p->setOffsetY(10);
  p->setShowLabel(true);
  // The name is separate from the label, and the copy must carry both.
  p->setName("critical point");
  const auto c = std::static_pointer_cast<CGraphStringPoint>(p->copy());
  EXPECT_EQ(c->kind(), CGraphObject::Kind::StringPoint);
  EXPECT_EQ(c->getLabel(), "CP");
  EXPECT_EQ(c->offsetX(), 15);
  EXPECT_EQ(c->offsetY(), 10);
  EXPECT_TRUE(c->showsLabel());
  EXPECT_EQ(c->getX(), 1);
  EXPECT_EQ(c->name(), "critical point");
}
