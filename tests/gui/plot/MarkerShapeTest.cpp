/*
 * Checks the outlines drawn for the marker types: markerPath builds a path around a centre from a
 * half width and a half height, and markerIsFilled tells whether it is to be filled. Shapes are
 * recognised by their bounding box, their vertices and sample points inside or outside. The y axis
 * points upwards, so an upward triangle has its tip at the larger y.
 */
#include <gtest/gtest.h>

#include "gui/plot/MarkerShape.h"

using namespace tavol;

namespace {

// Lists the path's elements in drawing order. Closing a subpath may append a return to its start,
// which is why the closed shapes are checked for a minimum number of vertices and the open strokes
// for an exact list.
std::vector<QPointF> vertices(const QPainterPath& p)
{
  std::vector<QPointF> v;
  for (int i = 0; i < p.elementCount(); ++i)
    v.emplace_back(p.elementAt(i).x, p.elementAt(i).y);
  return v;
}

}  // namespace

TEST(MarkerShape, ThirteenTypes)
{
  enum Shape { Circle, Square, Plus, Cross, Up, Down, Diamond };
  // The types outside 0 to 12, here 13 and -1, fall back to the open circle.
  struct Case {
    int type;
    Shape shape;
    bool filled;
  } cases[] = {
      {0, Circle, false}, {1, Circle, true},  {2, Circle, false}, {3, Square, true},
      {4, Square, false}, {5, Plus, false},   {6, Cross, false},  {7, Up, true},
      {8, Down, true},    {9, Up, false},     {10, Down, false},  {11, Diamond, true},
      {12, Diamond, false}, {13, Circle, false}, {-1, Circle, false},
  };
  const float x = 100, y = 100, a = 4, b = 4;
  for (const Case& c : cases) {
    const QPainterPath p = markerPath(c.type, a, b, x, y);
    EXPECT_EQ(markerIsFilled(c.type), c.filled) << c.type;
    // QPainterPath starts out with the odd-even rule, so this holds only if the winding rule was
    // set explicitly.
    EXPECT_EQ(p.fillRule(), Qt::WindingFill) << c.type;
    const QRectF box = p.boundingRect();
    const bool enclosesCentre = p.contains(QPointF(x, y));
    switch (c.shape) {
      case Circle:
        EXPECT_EQ(box, QRectF(96, 96, 8, 8)) << c.type;
        EXPECT_TRUE(enclosesCentre);
        // The corner point is about 4.95 from the centre, beyond the radius of 4, but still inside
        // a square; this tells the two shapes apart.
        EXPECT_FALSE(p.contains(QPointF(96.5, 96.5))) << "corner outside the circle";
        break;
      case Square:
        EXPECT_EQ(box, QRectF(96, 96, 8, 8)) << c.type;
        EXPECT_TRUE(p.contains(QPointF(96.5, 96.5)));
        break;
      case Plus:
        EXPECT_EQ(vertices(p), (std::vector<QPointF>{{96, 100}, {104, 100}, {100, 96}, {100, 104}}));
        EXPECT_FALSE(enclosesCentre) << "open strokes enclose no area";
        break;
      case Cross:
        EXPECT_EQ(vertices(p), (std::vector<QPointF>{{96, 96}, {104, 104}, {96, 104}, {104, 96}}));
        EXPECT_FALSE(enclosesCentre);
        break;
      case Up: {
        // The base lies 0.667 b below the centre and the tip 1.333 b above, for a total height of
        // 2 b: here 97.332 and 105.332.
        const float low = y - 0.667f * b;
        const float high = y + 1.333f * b;
        const auto v = vertices(p);
        ASSERT_GE(v.size(), 3u);
        EXPECT_EQ(v[0], QPointF(96, low)) << c.type;
        EXPECT_EQ(v[1], QPointF(104, low));
        EXPECT_EQ(v[2], QPointF(100, high));
        EXPECT_TRUE(enclosesCentre);
        break;
      }
      case Down: {
        const auto v = vertices(p);
        ASSERT_GE(v.size(), 3u);
        EXPECT_EQ(v[0], QPointF(96, y + 0.667f * b)) << c.type;
        EXPECT_EQ(v[2], QPointF(100, y - 1.333f * b));
        EXPECT_TRUE(enclosesCentre);
        break;
      }
      case Diamond: {
        const auto v = vertices(p);
        ASSERT_GE(v.size(), 4u);
        EXPECT_EQ(v[0], QPointF(96, 100));
        EXPECT_EQ(v[1], QPointF(100, 96));
        EXPECT_EQ(v[2], QPointF(104, 100));
        EXPECT_EQ(v[3], QPointF(100, 104));
        EXPECT_TRUE(enclosesCentre);
        EXPECT_FALSE(p.contains(QPointF(97, 97)));
        break;
      }
    }
  }
}

TEST(MarkerShape, TriangleVerticesUseSinglePrecisionConstants)
{
  // 0.667 and 1.333 as floats, not 2/3 and 4/3
  const auto p = markerPath(7, 4, 4, 100, 100);
  EXPECT_EQ(static_cast<float>(p.elementAt(0).y), 100.0f - 0.667f * 4.0f);
  // Exact thirds would put the base at 97.3333 instead of 97.332, a difference that shows in the
  // plot's coordinates.
  EXPECT_NE(p.elementAt(0).y, 100.0 - 4.0 * 2 / 3);
  EXPECT_EQ(static_cast<float>(p.elementAt(2).y), 100.0f + 1.333f * 4.0f);
}

TEST(MarkerShape, NowhereToDrawGivesAnEmptyPath)
{
  EXPECT_TRUE(markerPath(1, 4, 4, NAN, 100).isEmpty());
  EXPECT_TRUE(markerPath(1, 4, 4, 100, INFINITY).isEmpty());
}
