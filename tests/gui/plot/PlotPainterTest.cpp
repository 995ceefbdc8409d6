/*
 * Draws text and a frame into small white images and inspects the pixels to check the plot's view
 * coordinates, in which y runs upwards from the bottom while image rows run downwards.
 * beginViewCoordinates needs the image height for the flip and comes before any drawing; the
 * painter is ended before the pixels are read.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>

#include "gui/plot/PlotPainter.h"
#include "gui/plot/TextAttributes.h"

using namespace tavol;

namespace {

// Smallest rectangle, in image rows, around the pixels darker than mid grey. Uniting with the
// initial null QRect yields the other rectangle, so the first dark pixel starts the box and an
// all-light image gives an empty one. Faint antialiased edges do not count.
QRect darkBox(const QImage& image)
{
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128)
        box |= QRect(x, y, 1, 1);
  return box;
}

}  // namespace

TEST(PlotPainter, TextSitsOnTheLowerLeftCornerOfItsLineBox)
{
  const QFont font = labelFontAttributes().font;
  QImage image(120, 100, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  beginViewCoordinates(painter, image.height());
  drawTextAt(painter, QPointF(10, 20), "Hgx", font);
  painter.end();
  const QRect box = darkBox(image);
  ASSERT_FALSE(box.isEmpty());
  const QSizeF size = measureText("Hgx", font);
  // in widget rows the line box runs from 80 - height (top) to 80 (bottom, view y = 20)
  EXPECT_GE(box.left(), 10);
  EXPECT_LE(box.right(), 10 + size.width() + 1);
  EXPECT_LE(box.bottom(), 80);
  EXPECT_GE(box.top(), 80 - size.height() - 1);
  // The bottom bound above keeps the ink from hanging below the corner; this one keeps the text
  // from floating above it.
  EXPECT_GT(box.bottom(), 80 - QFontMetricsF(font).descent() - 1) << "the g descends";
}

TEST(PlotPainter, TurnedTextRunsUpwards)
{
  const QFont font = labelFontAttributes().font;
  QImage image(100, 120, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  beginViewCoordinates(painter, image.height());
  painter.rotate(90);  // as the y axis label: (a, b) lands at view (-b, a)
  // (20, -30) lands at view (30, 20): the text starts at row 120 - 20 = 100 and runs up, with its
  // line box to the left of x = 30.
  drawTextAt(painter, QPointF(20, -30), "Pressure", font);
  painter.end();
  const QRect box = darkBox(image);
  ASSERT_FALSE(box.isEmpty());
  EXPECT_GT(box.height(), box.width()) << "vertical text";
  EXPECT_LE(box.bottom(), 120 - 20) << "starts at view y = 20";
  EXPECT_GE(box.left(), 30 - measureText("P", font).height() - 1);
  EXPECT_LE(box.right(), 30);
}

TEST(PlotPainter, WidgetPointsInViewCoordinates)
{
  // The flip is height minus y, so 0 becomes 300 and 300 becomes 0, while x stays.
  EXPECT_EQ(viewPointFromWidget(QPointF(5, 0), 300), QPointF(5, 300));
  EXPECT_EQ(viewPointFromWidget(QPointF(5, 300), 300), QPointF(5, 0));
  EXPECT_EQ(measureText("", labelFontAttributes().font), QSizeF(0, 0));
}

TEST(PlotPainter, OneBorderFrameAlongTheInside)
{
  QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  beginViewCoordinates(painter, image.height());
  frameRectInside(painter, QRectF(0, 0, 10, 10), Qt::black);
  painter.end();
  EXPECT_EQ(QColor(image.pixel(0, 5)), QColor(Qt::black));
  EXPECT_EQ(QColor(image.pixel(9, 5)), QColor(Qt::black));
  EXPECT_EQ(QColor(image.pixel(5, 0)), QColor(Qt::black));
  EXPECT_EQ(QColor(image.pixel(5, 9)), QColor(Qt::black));
  // White one pixel in from the corner shows that the border is a single pixel wide.
  EXPECT_EQ(QColor(image.pixel(1, 1)), QColor(Qt::white));
}
