// The expansion panel's diagrams from small tables: what each object takes of the saturation
// and spinodal rows, and the isentrope of state 3 from the rows of its path.
#include "gui/app/ExpansionDiagrams.h"

#include <gtest/gtest.h>

using namespace tavol;

namespace {

// Two saturation rows and one spinodal row per branch, with a trailing partial row each.
SharedTables smallTables()
{
  SharedTables t;
  t.satProperties.assign(2 * 28 + 5, 0.0);
  const double sat[2][5] = {{220.64, 647.096, 79.39, 79.39}, {1.01418, 373.15, 23.5, 132.6}};
  for (int r = 0; r < 2; ++r) {
    t.satProperties[r * 28 + 0] = sat[r][0];
    t.satProperties[r * 28 + 3] = sat[r][1];
    t.satProperties[r * 28 + 12] = sat[r][2];
    t.satProperties[r * 28 + 13] = sat[r][3];
  }
  t.splProperties = {600, -500, 0, 0, 0, 0, 0, 60, 0, 0, 0, 0, 1};
  t.spgProperties = {550, 30, 0, 0, 0, 0, 0, 110, 0, 0, 0, 0, 1, 2};
  return t;
}

}  // namespace

TEST(ExpansionDiagrams, BaseContentOfBothDiagrams)
{
  const SharedTables t = smallTables();
  const DiagramContents pt = buildExpansionPTDiagram(t);
  ASSERT_EQ(pt.objects.size(), kExpansionPTBaseObjects);
  EXPECT_EQ(pt.objects[0].name, "Sat.");
  ASSERT_EQ(pt.objects[0].points.size(), 2u);  // whole rows only
  EXPECT_NEAR(pt.objects[0].points[1].x, 100.0f, 1e-4f);
  EXPECT_FLOAT_EQ(pt.objects[0].points[1].y, 1.01418f);
  EXPECT_EQ(pt.objects[1].name, "Sp(L)");
  EXPECT_EQ(pt.objects[1].color, DiagramColor::DarkGray);
  ASSERT_EQ(pt.objects[1].points.size(), 1u);
  EXPECT_NEAR(pt.objects[1].points[0].x, 326.85f, 1e-4f);
  EXPECT_FLOAT_EQ(pt.objects[1].points[0].y, -500.0f);
  EXPECT_EQ(pt.objects[2].color, DiagramColor::LightGray);
  for (const DiagramObject& o : pt.objects)
    EXPECT_TRUE(o.inLegend) << o.name;

  const DiagramContents ps = buildExpansionPSDiagram(t);
  ASSERT_EQ(ps.objects.size(), kExpansionPSBaseObjects);
  EXPECT_FLOAT_EQ(ps.objects[0].points[1].x, 23.5f);    // liquid entropies
  EXPECT_FLOAT_EQ(ps.objects[1].points[1].x, 132.6f);   // vapour entropies
  EXPECT_TRUE(ps.objects[1].name.empty());
  EXPECT_FALSE(ps.objects[1].inLegend);
  EXPECT_FLOAT_EQ(ps.objects[2].points[0].x, 60.0f);
  EXPECT_FLOAT_EQ(ps.objects[3].points[0].y, 30.0f);
  const DiagramObject& cp = ps.objects[4];
  EXPECT_EQ(cp.kind, DiagramObject::Kind::LabelledPoint);
  EXPECT_EQ(cp.label, "CP");
  EXPECT_FALSE(cp.hidden);
  EXPECT_FLOAT_EQ(cp.points[0].x, 79.39f);
  EXPECT_FLOAT_EQ(cp.points[0].y, 220.64f);
  EXPECT_EQ(cp.labelOffsetY, 20);

  // without tables the objects keep their places, the critical point hidden
  const DiagramContents empty = buildExpansionPSDiagram(SharedTables{});
  ASSERT_EQ(empty.objects.size(), kExpansionPSBaseObjects);
  EXPECT_TRUE(empty.objects[4].hidden);
}

TEST(ExpansionDiagrams, IsentropeFromItsWholeRows)
{
  // two whole rows (T K, ..., P bar at 2, S at 6) and a partial one
  kaldux::CurveArray rows(2 * 13 + 4, 0.0);
  rows[0] = 1273.15, rows[2] = 200, rows[6] = 135.0;
  rows[13] = 1000, rows[15] = 80, rows[19] = 135.0;
  struct Case {
    const char* what;
    std::optional<DiagramPoint> spinodal;
    std::size_t ptPoints, psPoints;
  } cases[] = {
      {"without a spinodal point", std::nullopt, 2, 2},
      {"ended at the spinodal point", DiagramPoint{500, 20}, 3, 3},
  };
  for (const Case& c : cases) {
    const std::optional<IsentropeCurves> curves = isentropeCurves(rows, c.spinodal);
    ASSERT_TRUE(curves) << c.what;
    const auto& pt = curves->pressureTemperature.points;
    const auto& ps = curves->pressureEntropy.points;
    ASSERT_EQ(pt.size(), c.ptPoints) << c.what;
    ASSERT_EQ(ps.size(), c.psPoints) << c.what;
    EXPECT_NEAR(pt[0].x, 1000.0f, 1e-4f);
    EXPECT_NEAR(pt[1].x, 726.85f, 1e-4f);
    EXPECT_EQ(ps[0].x, 135.0f);
    EXPECT_EQ(ps[0].y, 200.0f);
    EXPECT_EQ(ps[1].y, 80.0f);  // the last whole row
    EXPECT_EQ(curves->pressureEntropy.color, DiagramColor::Blue);
    if (c.spinodal) {
      EXPECT_EQ(pt.back().x, 500.0f);
      EXPECT_EQ(ps.back().x, 135.0f);
      EXPECT_EQ(ps.back().y, 20.0f);
    }
  }
  // no whole row: no isentrope (and no row is read)
  EXPECT_FALSE(isentropeCurves(kaldux::CurveArray(12, 1.0), DiagramPoint{1, 2}));
  EXPECT_FALSE(isentropeCurves({}, std::nullopt));
}

// The spinodals of the pressure-temperature and pressure-entropy diagrams break at a gap of
// their tables (rows left out) rather than join the rows on either side.
TEST(ExpansionDiagrams, SpinodalCurvesBreakAtTheGapsOfTheirTables)
{
  SharedTables t = smallTables();
  t.splProperties.clear();
  for (const double T : {382.0, 381.5, 326.0, 325.5}) {
    const double row[12] = {T, T - 400, 25, 0, 0, 0, 0, T / 10, 0, 0, 0, 0};
    t.splProperties.insert(t.splProperties.end(), row, row + 12);
  }
  for (const DiagramContents& d : {buildExpansionPTDiagram(t), buildExpansionPSDiagram(t)}) {
    const DiagramObject& liquid = d.objects[d.objects.size() == kExpansionPTBaseObjects ? 1 : 2];
    ASSERT_EQ(liquid.name, "Sp(L)");
    ASSERT_EQ(liquid.points.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k)
      EXPECT_EQ(liquid.points[k].isBreak, k == 2) << k;
    EXPECT_FLOAT_EQ(liquid.points[2].y, -74.0f);  // at the row of 326 K
    EXPECT_FLOAT_EQ(liquid.points[3].y, -74.0f);
  }
}
