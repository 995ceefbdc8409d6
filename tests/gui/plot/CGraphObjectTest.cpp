/*
 * Pins down what the base class gives to the plot objects: defaults, copying, linked colours, the
 * tool size factor and archiving. Linked objects, called cousins, hold lists of each other, and
 * setting a colour passes it to the setter's own list without going further. These lists must stay
 * correct when a link is broken or an object is destroyed. Copies and archives deliberately
 * differ: a copy keeps a few attributes, an archive none.
 */
#include <gtest/gtest.h>

#include "gui/plot/CGraphCurve.h"
#include "gui/plot/CGraphObject.h"
#include "gui/plot/CGraphPoint.h"
#include "gui/plot/CPlotView.h"
#include "gui/plot/PlotFormat.h"

using namespace tavol;

TEST(CGraphObject, NewObjectIsNotSelectableAndNeverHit)
{
  auto o = std::make_shared<CGraphObject>();
  EXPECT_FALSE(o->isSelectable());
  o->setHilited(true);
  EXPECT_FALSE(o->isHilited()) << "highlighting an unselectable object changes nothing";
  EXPECT_FALSE(o->isHit(QPointF(0, 0)));
  EXPECT_EQ(o->getBounds(), QRectF());
  EXPECT_FLOAT_EQ(o->getToolSizeFactor(), 1.0f);
  EXPECT_TRUE(o->name().isNull());
  EXPECT_FALSE(o->color().has_value());
  EXPECT_EQ(o->getRed(), 0);
}

TEST(CGraphObject, CopyTakesNameSizeTypeAndColourOnly)
{
  CPlotView view;
  auto o = std::make_shared<CGraphObject>();
  o->setName("Sat.");
  o->setSize(3);
  o->setSelector(7);
  o->setColor(QColor(Qt::blue));
  // Has to come before setHilited, which is ignored on an unselectable object; otherwise the
  // copy's missing highlight would prove nothing.
  o->setSelectable(true);
  o->setHilited(true);
  o->setToolSizeFactor(5);
  o->setReferenceObject(42);
  o->setPlotView(&view);
  const auto c = o->copy();
  EXPECT_EQ(c->kind(), CGraphObject::Kind::Object);
  EXPECT_EQ(c->name(), "Sat.");
  EXPECT_FLOAT_EQ(c->size(), 3);
  EXPECT_EQ(c->selector(), 7);
  EXPECT_EQ(*c->color(), QColor(Qt::blue));
  EXPECT_FALSE(c->isHilited());
  EXPECT_FALSE(c->isSelectable());
  EXPECT_FLOAT_EQ(c->getToolSizeFactor(), 1.0f);
  EXPECT_FALSE(c->hasReferenceObject());
  EXPECT_EQ(c->getPlotView(), nullptr);
}

TEST(CGraphObject, ColourReachesCousinsOneLevel)
{
  auto a = std::make_shared<CGraphObject>();
  auto b = std::make_shared<CGraphObject>();
  auto c = std::make_shared<CGraphObject>();
  // The link is made in both directions: the first object then lists the other two, and each of
  // them lists the first.
  a->setColorCousinship(b);
  a->setColorCousinship(c);
  a->setColor(QColor(Qt::red));
  EXPECT_EQ(*b->color(), QColor(Qt::red));
  EXPECT_EQ(*c->color(), QColor(Qt::red));
  // b's cousin is a, not c: c keeps its colour
  b->setColor(QColor(Qt::green));
  EXPECT_EQ(*a->color(), QColor(Qt::green));
  EXPECT_EQ(*c->color(), QColor(Qt::red));
  // the component setter and applyColor touch the object alone
  a->setColor(0.0f, 0.0f, 1.0f);
  EXPECT_EQ(*b->color(), QColor(Qt::green));
  // Components from 0 to 1 are reported on a 16-bit scale, so 1.0 becomes 65535.
  EXPECT_EQ(a->getBlue(), 65535);
  EXPECT_EQ(a->getRed(), 0);
}

TEST(CGraphObject, CousinshipTwiceAndBroken)
{
  auto a = std::make_shared<CGraphObject>();
  auto b = std::make_shared<CGraphObject>();
  a->setColorCousinship(b);
  // A second link is not merged with the first: each side holds the other twice, and the single
  // break below removes both entries on both sides.
  a->setColorCousinship(b);
  EXPECT_EQ(a->colorCousins().size(), 2u);
  EXPECT_EQ(b->colorCousins().size(), 2u);
  a->breakCousinship(b);
  EXPECT_TRUE(a->colorCousins().empty());
  EXPECT_TRUE(b->colorCousins().empty());
  a->addColorCousin(b);  // one list only
  EXPECT_EQ(a->colorCousins().size(), 1u);
  EXPECT_TRUE(b->colorCousins().empty());
}

TEST(CGraphObject, DestroyedObjectLeavesItsCousinsLists)
{
  auto a = std::make_shared<CGraphObject>();
  {
    auto b = std::make_shared<CGraphObject>();
    auto c = std::make_shared<CGraphObject>();
    a->setColorCousinship(b);
    c->addColorCousin(a);  // a does not know c
    // From here the outer object lists both inner ones. They are destroyed at the closing brace
    // and must remove themselves from its list, or the next colour change would reach freed
    // objects.
    a->addColorCousin(c);
  }
  EXPECT_TRUE(a->colorCousins().empty());
  a->setColor(QColor(Qt::red));  // walks no destroyed cousin
  EXPECT_EQ(*a->color(), QColor(Qt::red));
}

TEST(CGraphObject, ToolSizeFactorHasNoBound)
{
  CGraphObject o;
  o.setToolSizeFactor(1);
  o.decreaseToolSizeFactor();
  o.decreaseToolSizeFactor();
  o.decreaseToolSizeFactor();
  // 1 - 3 = -2: the steps pass through zero, and no lower limit stops them.
  EXPECT_FLOAT_EQ(o.getToolSizeFactor(), -2);
  o.increaseToolSizeFactor();
  EXPECT_FLOAT_EQ(o.getToolSizeFactor(), -1);
}

TEST(CGraphObject, ColourComponentsIn16Bits)
{
  CGraphObject o;
  o.setColor(1.0f, 0.0f, 0.0f);
  EXPECT_EQ(o.getRed(), 65535);
  EXPECT_EQ(o.getGreen(), 0);
  o.setColor(0.0f, 0.25f, 0.0f);
  // 0.25 * 65535 = 16383.75, so the tolerance of 1 accepts the value whether it is cut off or
  // rounded up to 16384.
  EXPECT_NEAR(o.getGreen(), 16383, 1);  // 16-bit colour channels
}

TEST(CGraphObject, ArchivesCarryNothing)
{
  // a named, coloured curve with points and a marker through the archive's bytes: no key is
  // written, and decoding gives objects of the class as created
  CGraphCurve curve;
  curve.setName("Sat.");
  curve.setColor(QColor(Qt::red));
  curve.addPoint(1, 2);
  curve.setToolSizeFactor(3);
  const QVariantMap archive = curve.encode();
  EXPECT_TRUE(archive.isEmpty());
  // The type argument decides what is created; the archive itself supplies nothing, so the curve's
  // selectable state and factor 1 come from its construction.
  const auto decoded = CGraphObject::decode<CGraphCurve>(archiveFromBytes(archiveBytes(archive)));
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(decoded->kind(), CGraphObject::Kind::Curve);
  EXPECT_TRUE(decoded->name().isNull());
  EXPECT_FALSE(decoded->color().has_value());
  EXPECT_EQ(decoded->pointCount(), 0u);
  EXPECT_FLOAT_EQ(decoded->getToolSizeFactor(), 1);
  EXPECT_TRUE(decoded->isSelectable()) << "a curve as created";

  CGraphPoint marker;
  marker.setSelector(7);
  EXPECT_TRUE(marker.encode().isEmpty());
  // The type 7 set above is lost and 0 comes back, while the factor 3 is the marker's own starting
  // value.
  const auto point = CGraphObject::decode<CGraphPoint>(marker.encode());
  EXPECT_EQ(point->selector(), 0);
  EXPECT_FLOAT_EQ(point->getToolSizeFactor(), 3) << "a marker as created";
}
