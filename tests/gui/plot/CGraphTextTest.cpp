/*
 * Checks free text on a plot: when it is drawn and can be hit, how setting a plain string treats
 * existing attributes, and what a copy keeps. Drawing is judged by comparing the number of dark
 * pixels with that of the plot without text, since the plot itself may have some.
 */
#include <gtest/gtest.h>

#include "gui/plot/CGraphText.h"
#include "gui/plot/CPlotView.h"

using namespace tavol;

namespace {

int darkPixelCount(const QImage& image)
{
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 60)
        ++n;
  return n;
}

}  // namespace

TEST(CGraphText, DrawnAtItsAnchorUnlessHiddenOrEmpty)
{
  CPlotView view;
  view.setDefaultXYRange(0, 100, 0, 100);
  const int background = darkPixelCount(view.renderToImage());
  auto text = std::make_shared<CGraphText>();
  view.addGraphObject(text);
  text->setPosition(40, 40);
  EXPECT_EQ(darkPixelCount(view.renderToImage()), background) << "empty text draws nothing";
  text->setText("Magma");
  text->setDimension(1, 1);  // not used by the drawing
  EXPECT_GT(darkPixelCount(view.renderToImage()), background);
  text->setHidden(true);
  EXPECT_EQ(darkPixelCount(view.renderToImage()), background);
  // Hidden text gives up its hit area and its bounds, even though it was drawn here a moment ago.
  EXPECT_FALSE(text->isHit(QPointF(view.getXValue(40) + 2, view.getYValue(40) + 2)));
  EXPECT_EQ(text->getBounds(), QRectF());
}

TEST(CGraphText, PlainTextKeepsTheAttributesItReplaces)
{
  CGraphText t;
  t.setText(CAttributedText("old", CTextAttributes::withFont("Arial", 20)));
  // Only the string is replaced, so the 20 pixel font set before it survives; a text that never
  // had a font still has none afterwards.
  t.setText(QString("new"));
  ASSERT_TRUE(t.text().font.has_value());
  EXPECT_EQ(t.text().font->pixelSize(), 20);
  CGraphText empty;
  empty.setText(QString("plain"));
  EXPECT_FALSE(empty.text().font.has_value());
}

TEST(CGraphText, CopyKeepsAnchorBoxAndText)
{
  CGraphText t;
  t.setText("T");
  t.setPosition(1, 2);
  t.setDimension(30, 12);
  const auto c = std::static_pointer_cast<CGraphText>(t.copy());
  EXPECT_EQ(c->text().text, "T");
  float x = 0;
  float y = 0;
  c->getPosition(x, y);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 2);
  EXPECT_EQ(c->height(), 12);
  EXPECT_FALSE(c->isSelectable());
}
