/*
 * Checks the plot's format records: their defaults, their setters and what comes back after encode
 * and decode. Some round trips go through archiveBytes and archiveFromBytes, so the values must
 * also survive being turned into bytes; others hand the encoded map straight to decode. Defaults
 * belong to newly constructed records, whereas decoding a map without a key gives zero or nothing.
 */
#include <gtest/gtest.h>

#include "gui/plot/PlotFormat.h"

using namespace tavol;

TEST(PlotFormat, TextFormatStyleBits)
{
  CTextFormat t;
  EXPECT_EQ(t.fontName(), QString("Arial"));
  EXPECT_EQ(t.size(), 10);
  EXPECT_EQ(t.isBold(), 0);
  EXPECT_EQ(t.isItalic(), 0);
  t.setBold(true);
  t.setItalic(true);
  // Bold is bit 0 and italic bit 1: both set give 1 + 2 = 3, and clearing bold leaves 2.
  EXPECT_EQ(t.style(), 3);
  t.setBold(false);
  EXPECT_EQ(t.style(), 2);
  // 5 is binary 101: bold set, italic clear, and a third bit that belongs to neither flag.
  t.setStyle(5);
  EXPECT_EQ(t.isBold(), 1);
  EXPECT_EQ(t.isItalic(), 0);
  const auto back = CTextFormat::decode(archiveFromBytes(archiveBytes(t.encode())));
  EXPECT_EQ(back->style(), 5) << "other bits survive coding";
}

TEST(PlotFormat, PlotFormatRoundTrip)
{
  CPlotFormat f;
  const auto back = CPlotFormat::decode(archiveFromBytes(archiveBytes(f.encode())));
  EXPECT_EQ(back->minX, 0);
  EXPECT_EQ(back->maxX, 1);
  EXPECT_EQ(back->currentMaxY, 1);
  EXPECT_EQ(back->legendX, 0);
  for (const auto& t : {back->legendFormat(), back->labelsFormat(), back->ticksFormat()}) {
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->fontName(), QString("Arial"));
    EXPECT_EQ(t->size(), 10);
    EXPECT_EQ(t->style(), 0);
  }
  f.minX = -12.5f;
  f.currentMaxY = 700;
  f.legendY = 3.25f;
  // ticksFormat() hands out the object the record itself holds, so a change made through it is
  // part of the next encode().
  f.ticksFormat()->setSize(14);
  const auto changed = CPlotFormat::decode(f.encode());
  EXPECT_EQ(changed->minX, -12.5f);
  EXPECT_EQ(changed->currentMaxY, 700);
  EXPECT_EQ(changed->legendY, 3.25f);
  EXPECT_EQ(changed->ticksFormat()->size(), 14);
}

TEST(PlotFormat, MissingKeysDecodeAsZeroAndNothing)
{
  QVariantMap onlyX;
  onlyX.insert("maxX", 5.0f);
  const auto p = CPlotFormat::decode(onlyX);
  EXPECT_EQ(p->maxX, 5);
  EXPECT_EQ(p->maxY, 0) << "not the default 1";
  EXPECT_EQ(p->legendFormat(), nullptr);
  EXPECT_EQ(p->labelsFormat(), nullptr);

  QVariantMap onlySize;
  onlySize.insert("size", 7);
  const auto point = CPointFormat::decode(onlySize);
  EXPECT_EQ(point->size, 7);
  EXPECT_FALSE(point->color.has_value());
  EXPECT_EQ(point->selector, 0);
  const auto text = CTextFormat::decode({});
  EXPECT_FALSE(text->fontName().has_value());
  EXPECT_EQ(text->size(), 0);
  // Unreadable bytes give an empty map, so a decode that follows sees nothing but missing keys.
  EXPECT_TRUE(archiveFromBytes("not an archive").isEmpty());
}

TEST(PlotFormat, CurveAndPointFormats)
{
  CPointFormat p;
  EXPECT_EQ(p.size, 3);
  EXPECT_EQ(p.selector, 3);
  EXPECT_EQ(p.color, QColor(Qt::red));
  p.color = QColor(Qt::blue);
  p.selector = 11;
  // The copy takes the selector and color set so far and is independent afterwards: size 9 in c
  // leaves p at 3.
  auto c = p.copy();
  c->size = 9;
  EXPECT_EQ(p.size, 3);
  EXPECT_EQ(c->selector, 11);
  EXPECT_EQ(c->color, QColor(Qt::blue));
  const auto back = CPointFormat::decode(archiveFromBytes(archiveBytes(c->encode())));
  EXPECT_EQ(back->size, 9);
  EXPECT_EQ(back->color, QColor(Qt::blue));

  CCurveFormat curve;
  EXPECT_EQ(curve.size, 1);
  curve.size = 2;
  EXPECT_EQ(CCurveFormat::decode(curve.encode())->size, 2);
  EXPECT_EQ(CCurveFormat::decode(curve.encode())->color, QColor(Qt::red));
}

TEST(PlotFormat, NewRecordsShareNoTextFormat)
{
  CPlotFormat a;
  CPlotFormat b;
  // These compare pointers. With a shared default object, changing the font of one legend would
  // change it elsewhere too.
  EXPECT_NE(a.legendFormat(), b.legendFormat());
  EXPECT_NE(a.legendFormat(), a.labelsFormat());
  EXPECT_NE(a.labelsFormat(), a.ticksFormat());
}
