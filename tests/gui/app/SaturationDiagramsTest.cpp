#include "gui/app/SaturationDiagrams.h"

#include <gtest/gtest.h>

using namespace tavol;

namespace {

SharedTables twoRows()
{
  SharedTables t;
  t.satProperties.assign(56, 0.0);
  t.satProperties[0] = 220.64;   // P of the critical row
  t.satProperties[3] = 647.096;  // T
  t.satProperties[28] = 1.01418;
  t.satProperties[28 + 3] = 373.15;
  return t;
}

}  // namespace

TEST(SaturationDiagrams, PressureTemperatureCurveFromTheTableRows)
{
  const DiagramContents d = buildPTDiagram(twoRows());
  ASSERT_EQ(d.objects.size(), 1u);
  const DiagramObject& c = d.objects[0];
  EXPECT_EQ(c.kind, DiagramObject::Kind::Curve);
  EXPECT_EQ(c.color, DiagramColor::Default);
  ASSERT_EQ(c.points.size(), 2u);
  EXPECT_NEAR(c.points[0].x, 373.946f, 1e-3f);
  EXPECT_FLOAT_EQ(c.points[0].y, 220.64f);
  EXPECT_NEAR(c.points[1].x, 100.0f, 1e-4f);
  EXPECT_TRUE(buildPTDiagram(SharedTables()).objects[0].points.empty());
}

TEST(SaturationDiagrams, WorkDiagramObjectsInTheirPositions)
{
  PanelFields f;
  f.setValue("mTsat", 200);
  f.setValue("mWrevliq", 120.5);
  f.setValue("mWrevgas", 80.25);
  // the irreversible works are empty: their markers are hidden
  struct Mode {
    bool flow;
    std::vector<DiagramObject::Kind> kinds;
    std::vector<DiagramColor> colors;
  } modes[] = {
      {false,
       {DiagramObject::Kind::Curve, DiagramObject::Kind::Curve, DiagramObject::Kind::Curve,
        DiagramObject::Kind::Curve, DiagramObject::Kind::LabelledPoint,
        DiagramObject::Kind::LabelledPoint, DiagramObject::Kind::Point,
        DiagramObject::Kind::Point, DiagramObject::Kind::Point, DiagramObject::Kind::Point},
       {DiagramColor::Blue, DiagramColor::Black, DiagramColor::Red, DiagramColor::Magenta,
        DiagramColor::Blue, DiagramColor::Red, DiagramColor::Blue, DiagramColor::Blue,
        DiagramColor::Red, DiagramColor::Red}},
      {true,
       {DiagramObject::Kind::Curve, DiagramObject::Kind::Curve,
        DiagramObject::Kind::LabelledPoint, DiagramObject::Kind::Point,
        DiagramObject::Kind::Point},
       {DiagramColor::Blue, DiagramColor::Black, DiagramColor::Blue, DiagramColor::Blue,
        DiagramColor::Blue}},
  };
  for (const Mode& m : modes) {
    // without a model object no work can be computed: the curves stay empty
    const DiagramContents d = buildWorkDiagram(twoRows(), nullptr, 1.0, m.flow, f);
    ASSERT_EQ(d.objects.size(), m.kinds.size());
    for (std::size_t i = 0; i < d.objects.size(); ++i) {
      EXPECT_EQ(d.objects[i].kind, m.kinds[i]) << i;
      EXPECT_EQ(d.objects[i].color, m.colors[i]) << i;
    }
    EXPECT_EQ(d.objects[0].name, "Reversible: L(G)");
    EXPECT_EQ(d.objects[1].name, "Reversible: G(L)");
    EXPECT_TRUE(d.objects[0].inLegend);
    EXPECT_TRUE(d.objects[0].points.empty());
    const DiagramObject& cp = d.objects[m.flow ? 2 : 4];
    EXPECT_EQ(cp.label, "CP");
    EXPECT_EQ(cp.selector, 1);
    EXPECT_EQ(cp.size, 3);
    EXPECT_EQ(cp.labelOffsetX, 15);
    EXPECT_EQ(cp.labelOffsetY, 10);
    EXPECT_TRUE(cp.hidden);  // its curve has no first point
    const DiagramObject& liquid = d.objects[m.flow ? 3 : 6];
    EXPECT_FALSE(liquid.hidden);
    EXPECT_EQ(liquid.selector, 2);
    EXPECT_EQ(liquid.size, 2);
    EXPECT_FLOAT_EQ(liquid.points[0].x, 200.0f);
    EXPECT_FLOAT_EQ(liquid.points[0].y, 120.5f);
    EXPECT_FLOAT_EQ(d.objects[m.flow ? 4 : 7].points[0].y, 80.25f);
    if (!m.flow) {
      EXPECT_EQ(d.objects[2].name, "Irreversible: L(G)");
      EXPECT_EQ(d.objects[3].name, "Irreversible: G(L)");
      EXPECT_TRUE(d.objects[8].hidden);
      EXPECT_TRUE(d.objects[9].hidden);
    }
  }
}

TEST(SaturationDiagrams, MarkersMoveOnlyWhereTheFieldsShowNumbers)
{
  PanelFields f;
  f.setValue("mTsat", 150);
  f.setValue("mWrevliq", 10);
  f.setValue("mWirrgas", 30);
  std::vector<MarkerMove> moves = workDiagramMarkerMoves(false, f);
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0].position, 6u);
  EXPECT_FLOAT_EQ(moves[0].y, 10.0f);
  EXPECT_EQ(moves[1].position, 9u);
  EXPECT_FLOAT_EQ(moves[1].x, 150.0f);

  moves = workDiagramMarkerMoves(true, f);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].position, 3u);

  f.clear("mTsat");
  EXPECT_TRUE(workDiagramMarkerMoves(false, f).empty());
}
