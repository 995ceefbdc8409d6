/*
 * Checks the objects built for the pressure-temperature and work diagrams, and the marker moves
 * that go with the work diagram. The first tests use a small handmade table without a water model,
 * which pins object order, colours, labels and hidden flags. The later ones use the reference
 * model's traced tables and compare curve points with a fresh calculation. Objects are addressed
 * by position, and the positions differ between the ten-object diagram and the five-object
 * flow-work one.
 */
#include "gui/app/SaturationDiagrams.h"

#include <gtest/gtest.h>

using namespace tavol;

namespace {

SharedTables twoRows()
{
  SharedTables t;
  // A row takes 28 doubles, so 56 make two rows. Within a row, offset 0 is the pressure in bar and
  // offset 3 the temperature in K; the hotter row comes first.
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
  // The x axis is in degrees C: 647.096 - 273.15 = 373.946, and the second row's 373.15 K gives
  // 100.
  EXPECT_NEAR(c.points[0].x, 373.946f, 1e-3f);
  EXPECT_FLOAT_EQ(c.points[0].y, 220.64f);
  EXPECT_NEAR(c.points[1].x, 100.0f, 1e-4f);
  // An empty table still yields the curve object, only without points, so objects[0] exists.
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
    // Labels follow the curves, and markers follow the labels. Four curves and two labels put the
    // first marker at 6; flow mode's two curves and one label put it at 3.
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
  // Of the markers at 6 to 9, only those whose work field holds a number move: mWrevliq is 6 and
  // mWirrgas is 9. The unset fields of 7 and 8 give no move.
  std::vector<MarkerMove> moves = workDiagramMarkerMoves(false, f);
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0].position, 6u);
  EXPECT_FLOAT_EQ(moves[0].y, 10.0f);
  EXPECT_EQ(moves[1].position, 9u);
  EXPECT_FLOAT_EQ(moves[1].x, 150.0f);

  // Flow mode has no irreversible markers, so mWirrgas is ignored and only the liquid marker, now
  // at 3, moves.
  moves = workDiagramMarkerMoves(true, f);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].position, 3u);

  // The markers take their x from mTsat, so without it none can move, even with works shown.
  f.clear("mTsat");
  EXPECT_TRUE(workDiagramMarkerMoves(false, f).empty());
}

// ---- on the reference model's traced tables ---------------------------------------------------

#include "ReferenceTables.h"
#include "kaldux/magma/WaterSaturationResult.h"

TEST(SaturationDiagrams, WorkCurvesRunFromTheCriticalPointToTheExternalPressure)
{
  const SharedTables& tables = *referenceTables();
  ASSERT_GT(tables.saturationRows(), 400u);
  kaldux::WagnerPruss water(kaldux::kLiquid);
  PanelFields f;
  struct Case {
    double pex;
    std::size_t rows;  // rows at or above the external pressure
  } cases[] = {{1.0, 0}, {10.0, 0}};
  // Counts the points each curve should have. The reference in the loop is needed to store the
  // count in the case. Pressure falls down the table, so c.rows - 1 is also the last row drawn.
  for (Case& c : cases)
    for (std::size_t r = 0; r < tables.saturationRows(); ++r)
      c.rows += tables.saturation(r, 0) >= c.pex ? 1 : 0;
  for (const Case& c : cases) {
    const DiagramContents d = buildWorkDiagram(tables, &water, c.pex, false, f);
    ASSERT_EQ(d.objects.size(), 10u);
    for (int k = 0; k < 4; ++k)
      ASSERT_EQ(d.objects[k].points.size(), c.rows) << c.pex << " curve " << k;
    // first point at the critical point, labelled "CP" on curves 0 and 2
    EXPECT_NEAR(d.objects[0].points.front().x, 373.946f, 0.01f);
    for (const auto& [label, curve] : {std::pair{4, 0}, std::pair{5, 2}}) {
      EXPECT_FALSE(d.objects[label].hidden) << c.pex;
      EXPECT_EQ(d.objects[label].points[0].x, d.objects[curve].points.front().x);
      EXPECT_EQ(d.objects[label].points[0].y, d.objects[curve].points.front().y);
    }
    // last point: the coolest row still at or above Pex, where little work is left
    const float last = d.objects[0].points.back().x;
    EXPECT_GE(tables.saturation(c.rows - 1, 0), c.pex);
    EXPECT_NEAR(last, tables.saturation(c.rows - 1, 3) - 273.15, 1e-3);
    for (int k = 0; k < 4; ++k)
      EXPECT_LT(std::abs(d.objects[k].points.back().y), 1.5f) << c.pex << " curve " << k;
  }
  // at 1 bar, the row nearest 200 C against a fresh calculation at its temperature
  const DiagramContents d = buildWorkDiagram(tables, &water, 1.0, false, f);
  // Rows run from hot to cool, so this stops at the first row at or below 473.15 K. The same r
  // serves as the point index, because the curves start at row 0 and take one point per row.
  std::size_t r = 0;
  while (tables.saturation(r, 3) > 473.15)
    ++r;
  // A separate model object keeps the expected works independent of the state that building the
  // diagrams leaves in water.
  kaldux::WagnerPruss fresh(kaldux::kLiquid);
  kaldux::WaterSaturationResult rec{};
  fresh.calculateSaturatedExpansionWork(tables.saturation(r, 3), 0, &rec, 1.0);
  EXPECT_NEAR(d.objects[0].points[r].y, rec.wrevliq, 0.02);
  EXPECT_NEAR(d.objects[1].points[r].y, rec.wrevgas, 0.02);
  EXPECT_NEAR(d.objects[2].points[r].y, rec.wirrliq, 0.02);
  EXPECT_NEAR(d.objects[3].points[r].y, rec.wirrgas, 0.02);
  // flow-work mode: the flow works on curves 0 and 1
  const DiagramContents flow = buildWorkDiagram(tables, &water, 1.0, true, f);
  ASSERT_EQ(flow.objects.size(), 5u);
  EXPECT_NEAR(flow.objects[0].points[r].y, rec.flowliq, 0.02);
  EXPECT_NEAR(flow.objects[1].points[r].y, rec.flowgas, 0.02);
  EXPECT_FALSE(flow.objects[2].hidden);
}

TEST(SaturationDiagrams, AnExternalPressureAboveEveryRowLeavesTheCurvesEmpty)
{
  kaldux::WagnerPruss water(kaldux::kLiquid);
  PanelFields f;
  // 250 bar lies above the critical row's pressure of about 220.64 bar, the highest in the table,
  // so no row qualifies. The ten objects are still created, which keeps their positions valid.
  const DiagramContents d = buildWorkDiagram(*referenceTables(), &water, 250.0, false, f);
  ASSERT_EQ(d.objects.size(), 10u);
  for (int k = 0; k < 4; ++k)
    EXPECT_TRUE(d.objects[k].points.empty()) << k;
  EXPECT_TRUE(d.objects[4].hidden);  // no first point to label
  EXPECT_TRUE(d.objects[5].hidden);
}
