// The metastability panel's two diagrams as plain data, from small fixture tables whose items
// tell where each value came from (saturation row r item i holds 100 r + i + 0.5, liquid
// spinodal row r item i 1000 + 100 r + i, the gas spinodal the same negated) and from fixture
// curve records of each family.
#include "gui/app/MetastabilityDiagrams.h"

#include <gtest/gtest.h>

#include <cmath>

#include "gui/app/PanelFields.h"

using namespace tavol;

namespace {

constexpr double kM = 0.018015268;
// the reference water's critical point (IAPWS-95)
constexpr ModelCriticalPoint kReferenceCritical{647.096, 220.64};

SharedTables fixtureTables()
{
  SharedTables t;
  for (int r = 0; r < 3; ++r)
    for (int i = 0; i < 28; ++i)
      t.satProperties.push_back(100.0 * r + i + 0.5);
  t.satProperties.insert(t.satProperties.end(), {7, 7, 7, 7, 7});  // not a whole row
  for (int r = 0; r < 2; ++r)
    for (int i = 0; i < 12; ++i) {
      t.splProperties.push_back(1000.0 + 100 * r + i);
      t.spgProperties.push_back(-(1000.0 + 100 * r + i));
    }
  return t;
}

double sat(int r, int i)
{
  return 100.0 * r + i + 0.5;
}
double spl(int r, int i)
{
  return 1000.0 + 100 * r + i;
}

const DiagramObject* named(const FramedDiagram& d, const std::string& name)
{
  for (const DiagramObject& o : d.contents.objects)
    if (o.name == name)
      return &o;
  return nullptr;
}

std::vector<std::string> namesOf(const FramedDiagram& d)
{
  std::vector<std::string> names;
  for (const DiagramObject& o : d.contents.objects)
    names.push_back(o.name);
  return names;
}

// A curve record of a family with `rows` rows whose item i of row k holds 10 k + i + 1.
MetastableCurve record(int type, double value, std::size_t stride, int rows, int id)
{
  MetastableCurve c;
  c.type = type;
  c.value = value;
  c.label = "Curve";
  c.valueLabel = "of type " + std::to_string(type);
  for (int k = 0; k < rows; ++k)
    for (std::size_t i = 0; i < stride; ++i)
      c.liquid.push_back(10.0 * k + static_cast<double>(i) + 1);
  c.id = id;
  return c;
}

}  // namespace

TEST(MetastabilityDiagrams, ListRowsAreTheStatePairsAndTheElevenVariables)
{
  EXPECT_STREQ(statePairTitles()[0], "Pressure - Temperature");
  EXPECT_STREQ(statePairTitles()[5], "Temperature - Density");
  const char* names[] = {"T (K)", "P (bar)", "V (cm3/mol)", "rho (kg/m3)", "S", "U",
                         "H",     "A",       "G",           "Cv",          "Cp"};
  for (int i = 0; i < kMetaVariableCount; ++i)
    EXPECT_STREQ(metaVariableNames()[static_cast<std::size_t>(i)], names[i]);
}

TEST(MetastabilityDiagrams, DiagramOneOfEachStatePair)
{
  const SharedTables tables = fixtureTables();
  const struct {
    int row;
    const char* xLabel;
    const char* yLabel;
    std::array<float, 4> maximum, defaultRange;  // default with negative pressures
    DiagramPoint legend;
    int satX, vapX, satY, spinX, spinY;  // vapX -1: no "G(L)"
  } rows[] = {
      {0, "T (K)", "P (bar)", {200, 2000, -2000, 10000}, {200, 1000, -2000, 2000}, {240, 1200},
       3, -1, 0, 0, 1},
      {1, "v (cm3/mol)", "P (bar)", {0, 5000, -2000, 10000}, {0, 1000, -2000, 500}, {10, 240},
       1, 2, 0, 2, 1},
      {2, "rho (kg/m3)", "P (bar)", {0, 2000, -2000, 10000}, {0, 1100, -2000, 500},
       {100, -1600}, 25, 26, 0, 11, 1},
      {3, "S (J/mol/K)", "T (K)", {0, 150, 200, 2000}, {0, 150, 270, 900}, {10, 700}, 12,
       13, 3, 7, 0},
      {4, "v (cm3/mol)", "T (K)", {0, 10000, 0, 2000}, {0, 5000, 200, 900}, {100, 700}, 1, 2, 3,
       2, 0},
      {5, "rho (kg/m3)", "T (K)", {0, 1100, 200, 1000}, {0, 1100, 200, 900}, {100, 700}, 25, 26,
       3, 11, 0},
      {-1, "T (K)", "P (bar)", {200, 2000, -2000, 10000}, {200, 1000, -2000, 2000}, {240, 1200},
       3, -1, 0, 0, 1},
      {9, "T (K)", "P (bar)", {200, 2000, -2000, 10000}, {200, 1000, -2000, 2000}, {240, 1200},
       3, -1, 0, 0, 1},
  };
  for (const auto& r : rows) {
    const std::string what = "row " + std::to_string(r.row);
    const FramedDiagram d = buildMetaDiagram1(tables, r.row, true);
    EXPECT_EQ(d.frame.xLabel, r.xLabel) << what;
    EXPECT_EQ(d.frame.yLabel, r.yLabel) << what;
    EXPECT_EQ(d.frame.maximumRange, r.maximum) << what;
    EXPECT_EQ(d.frame.defaultRange, r.defaultRange) << what;
    ASSERT_TRUE(d.frame.legend) << what;
    EXPECT_EQ(d.frame.legend->x, r.legend.x) << what;
    EXPECT_EQ(d.frame.legend->y, r.legend.y) << what;
    // without negative pressures the pressure axis starts at 0 bar and ends where the plane's
    // does: 300 bar in the planes whose -2000 to 300 bar widens to 500 bar for round ticks
    const FramedDiagram positive = buildMetaDiagram1(tables, r.row, false);
    std::array<float, 4> expected = r.defaultRange;
    if (std::string(r.yLabel) == "P (bar)") {
      expected[2] = 0;
      if (expected[3] == 500)
        expected[3] = 300;
    }
    EXPECT_EQ(positive.frame.defaultRange, expected) << what;
    EXPECT_EQ(positive.frame.maximumRange, r.maximum) << what;

    const std::vector<std::string> want =
        r.vapX < 0 ? std::vector<std::string>{"Sat.", "Sp(L)", "Sp(G)"}
                   : std::vector<std::string>{"Sat.", "G(L)", "Sp(L)", "Sp(G)"};
    ASSERT_EQ(namesOf(d), want) << what;
    for (const DiagramObject& o : d.contents.objects)
      EXPECT_TRUE(o.inLegend) << what << ": " << o.name;
    const DiagramObject& satCurve = *named(d, "Sat.");
    EXPECT_EQ(satCurve.color, DiagramColor::Black);
    ASSERT_EQ(satCurve.points.size(), 3u) << what;  // whole rows only
    EXPECT_FLOAT_EQ(satCurve.points[2].x, static_cast<float>(sat(2, r.satX))) << what;
    EXPECT_FLOAT_EQ(satCurve.points[2].y, static_cast<float>(sat(2, r.satY))) << what;
    if (r.vapX >= 0) {
      const DiagramObject& vapour = *named(d, "G(L)");
      EXPECT_EQ(vapour.color, DiagramColor::Blue);
      EXPECT_FLOAT_EQ(vapour.points[1].x, static_cast<float>(sat(1, r.vapX))) << what;
    }
    const DiagramObject& liquidSpinodal = *named(d, "Sp(L)");
    const DiagramObject& gasSpinodal = *named(d, "Sp(G)");
    EXPECT_EQ(liquidSpinodal.color, DiagramColor::DarkGray);
    EXPECT_EQ(gasSpinodal.color, DiagramColor::LightGray);
    ASSERT_EQ(liquidSpinodal.points.size(), 2u) << what;
    EXPECT_FLOAT_EQ(liquidSpinodal.points[1].x, static_cast<float>(spl(1, r.spinX))) << what;
    EXPECT_FLOAT_EQ(liquidSpinodal.points[1].y, static_cast<float>(spl(1, r.spinY))) << what;
    EXPECT_FLOAT_EQ(gasSpinodal.points[1].y, -static_cast<float>(spl(1, r.spinY))) << what;
  }
}

TEST(MetastabilityDiagrams, DiagramOneMarkerFromTheFieldsAsShown)
{
  PanelFields f;
  f.setText("mMetaT", "200");
  f.setText("mMetaP", "-100.5");
  f.setText("mMetaV", "20.685");
  f.setText("mMetaRho", "0.870935");
  f.setText("mMetaS", "41.7487");
  const struct {
    int row;
    float x, y;
  } rows[] = {
      {0, 473.15f, -100.5f},  {1, 20.685f, -100.5f}, {2, 870.935f, -100.5f},
      {3, 41.7487f, 473.15f}, {4, 20.685f, 473.15f}, {5, 870.935f, 473.15f},
      {-1, 473.15f, -100.5f}, {6, 473.15f, -100.5f},
  };
  for (const auto& r : rows) {
    const std::optional<DiagramPoint> p = metaDiagram1Marker(f, r.row);
    ASSERT_TRUE(p) << r.row;
    EXPECT_FLOAT_EQ(p->x, r.x) << r.row;
    EXPECT_FLOAT_EQ(p->y, r.y) << r.row;
  }
  f.clear("mMetaV");  // a failed calculation emptied it: the marker stays
  EXPECT_FALSE(metaDiagram1Marker(f, 4));
  EXPECT_TRUE(metaDiagram1Marker(f, 5));
}

TEST(MetastabilityDiagrams, DiagramTwoFramesAndReferenceCurves)
{
  const SharedTables tables = fixtureTables();
  const std::vector<MetastableCurve> none;
  // the same variable twice, or a row outside the eleven: the diagram stays as it is
  for (const auto& [x, y] : {std::pair{3, 3}, {-1, 1}, {0, -1}, {11, 0}})
    EXPECT_FALSE(buildMetaDiagram2(tables, none, x, y, true, true, kM, kReferenceCritical)) << x << ", " << y;

  const struct {
    const char* what;
    int x, y;
    bool molar;
    std::array<float, 4> maximum, defaultRange;
    std::vector<std::string> curves;
  } cases[] = {
      {"T-P", 0, 1, true, {220, 2000, -2000, 10000}, {270, 900, -2000, 500},
       {"L(G)", "Sp(L)", "Sp(G)"}},
      {"V-P", 2, 1, true, {0, 10000, -2000, 10000}, {0, 2000, -2000, 500},
       {"L(G)", "G(L)", "Sp(L)", "Sp(G)"}},
      {"rho-T", 3, 0, true, {0, 1300, 220, 2000}, {0, 1100, 270, 900},
       {"L(G)", "G(L)", "Sp(L)", "Sp(G)"}},
      {"Cv-T: no spinodal", 9, 0, true, {0, 300, 220, 2000}, {0, 300, 270, 900},
       {"L(G)", "G(L)"}},
      {"T-Cp: no spinodal", 0, 10, true, {220, 2000, 0, 300}, {270, 900, 0, 300},
       {"L(G)", "G(L)"}},
      {"A-G", 7, 8, true, {-20000, 0, -20000, 0}, {-20000, 0, -20000, 0},
       {"L(G)", "G(L)", "Sp(L)", "Sp(G)"}},
  };
  for (const auto& c : cases) {
    const std::optional<FramedDiagram> d = buildMetaDiagram2(tables, none, c.x, c.y, c.molar,
                                                             true, kM, kReferenceCritical);
    ASSERT_TRUE(d) << c.what;
    EXPECT_EQ(d->frame.xLabel, metaVariableNames()[static_cast<std::size_t>(c.x)]) << c.what;
    EXPECT_EQ(d->frame.maximumRange, c.maximum) << c.what;
    EXPECT_EQ(d->frame.defaultRange, c.defaultRange) << c.what;
    // a legend in the upper left corner names its curves (it had none)
    ASSERT_TRUE(d->frame.legend) << c.what;
    const auto& r = c.defaultRange;
    EXPECT_FLOAT_EQ(d->frame.legend->x, r[0] + 0.03f * (r[1] - r[0])) << c.what;
    EXPECT_FLOAT_EQ(d->frame.legend->y, r[3]) << c.what;
    EXPECT_EQ(namesOf(*d), c.curves) << c.what;
    for (const DiagramObject& o : d->contents.objects) {
      EXPECT_TRUE(o.inLegend) << c.what << ": " << o.name;
      if (o.name == "L(G)" || o.name == "G(L)") {
        EXPECT_EQ(o.color, DiagramColor::Black) << c.what;
      }
    }
  }
  const std::optional<FramedDiagram> positive = buildMetaDiagram2(tables, none, 0, 1, true,
                                                                  false, kM, kReferenceCritical);
  EXPECT_EQ(positive->frame.defaultRange, (std::array<float, 4>{270, 900, 0, 300}));
}

TEST(MetastabilityDiagrams, DiagramTwoPerGramScalesEntropyToHeatCapacities)
{
  const SharedTables tables = fixtureTables();
  const double f = 0.001 / kM;
  // S (row 4) against U (row 5): both per gram
  const std::optional<FramedDiagram> d = buildMetaDiagram2(tables, {}, 4, 5, false, true, kM, kReferenceCritical);
  ASSERT_TRUE(d);
  EXPECT_FLOAT_EQ(d->frame.maximumRange[1], static_cast<float>(130 * f));
  EXPECT_FLOAT_EQ(d->frame.defaultRange[3], static_cast<float>(60000 * f));
  const DiagramObject& liquid = *named(*d, "L(G)");
  EXPECT_FLOAT_EQ(liquid.points[1].x, static_cast<float>(sat(1, 12) * f));
  EXPECT_FLOAT_EQ(liquid.points[1].y, static_cast<float>(sat(1, 4) * f));
  const DiagramObject& vapour = *named(*d, "G(L)");
  EXPECT_FLOAT_EQ(vapour.points[0].x, static_cast<float>(sat(0, 13) * f));
  // the spinodals hold U in kJ/mol
  const DiagramObject& spinodal = *named(*d, "Sp(L)");
  EXPECT_FLOAT_EQ(spinodal.points[1].x, static_cast<float>(spl(1, 7) * f));
  EXPECT_FLOAT_EQ(spinodal.points[1].y, static_cast<float>(spl(1, 6) * 1000 * f));

  // T, P, V and rho are the same per gram; molar S against molar U
  const std::optional<FramedDiagram> molar = buildMetaDiagram2(tables, {}, 4, 5, true, true, kM, kReferenceCritical);
  EXPECT_FLOAT_EQ(named(*molar, "Sp(L)")->points[1].y, static_cast<float>(spl(1, 6) * 1000));
  const std::optional<FramedDiagram> tv = buildMetaDiagram2(tables, {}, 0, 2, false, true, kM, kReferenceCritical);
  EXPECT_EQ(tv->frame.maximumRange, (std::array<float, 4>{220, 2000, 0, 10000}));
  EXPECT_FLOAT_EQ(named(*tv, "G(L)")->points[2].y, static_cast<float>(sat(2, 2)));
}

TEST(MetastabilityDiagrams, UserCurvesThroughTheColumnMapsOfTheirFamilies)
{
  const SharedTables tables = fixtureTables();
  const double grams = 1000 * kM;
  const struct {
    const char* what;
    int type;
    double value;
    std::size_t stride;
    int x, y;  // the diagram's variables
    bool molar;
    float x1, y1;  // the second point (row 1: 10 + item + 1)
    DiagramColor color;
  } cases[] = {
      // isotherm: T constant, V item 0, P item 1
      {"isotherm in C, T-P", 0, 100, 13, 0, 1, true, 100 + 273.15f, 12, DiagramColor::Blue},
      {"isotherm in K, V-P", 1, 400, 13, 2, 1, true, 11, 12, DiagramColor::Blue},
      // isobar: P constant (type 3 in MPa), T item 1, V item 0
      {"isobar in bar, T-P", 2, 50, 13, 0, 1, true, 12, 50, DiagramColor::Magenta},
      {"isobar in MPa, V-P", 3, 5, 13, 2, 1, true, 11, 50, DiagramColor::Magenta},
      // isochor: V and rho constant; T item 0
      {"isochor in cm3/g, V-T", 4, 1, 13, 2, 0, true, static_cast<float>(grams), 11,
       DiagramColor::Brown},
      {"isochor in g/cm3, rho-T", 5, 0.5, 13, 3, 0, true,
       static_cast<float>(1e6 * kM / (2 * grams)), 11, DiagramColor::Brown},
      // isentrope: S constant (per gram with type 7), times the axis factor
      {"isentrope per mole, S-T", 6, 40, 13, 4, 0, true, 40, 11, DiagramColor::Blue},
      {"isentrope per gram, per gram S-T", 7, 2, 13, 4, 0, false, 2, 11, DiagramColor::Blue},
      {"isentrope per gram, molar S-T", 7, 2, 13, 4, 0, true, static_cast<float>(2 * grams), 11,
       DiagramColor::Blue},
      // isenthalp: H constant, P item 2
      {"isenthalp per mole, H-P", 8, 20000, 13, 6, 1, true, 20000, 13, DiagramColor::Red},
      {"isenthalp per gram, molar H-P", 9, 1000, 13, 6, 1, true,
       static_cast<float>(1000 * grams), 13, DiagramColor::Red},
      // steam fraction, 11 numbers a row: S item 5, Cp item 8 (per gram)
      {"steam mass fraction, S-Cp per gram", 10, 50, 11, 4, 10, false,
       static_cast<float>(16 * 0.001 / kM), static_cast<float>(19 * 0.001 / kM),
       DiagramColor::Red},
      {"steam volume fraction, G-H", 11, 50, 11, 8, 6, true, 17, 18, DiagramColor::Red},
  };
  for (const auto& c : cases) {
    const std::vector<MetastableCurve> curves = {record(c.type, c.value, c.stride, 3, 40 + c.type)};
    const std::optional<FramedDiagram> d =
        buildMetaDiagram2(tables, curves, c.x, c.y, c.molar, true, kM, kReferenceCritical);
    ASSERT_TRUE(d) << c.what;
    const DiagramObject* o = named(*d, "Curve of type " + std::to_string(c.type));
    ASSERT_NE(o, nullptr) << c.what;
    EXPECT_EQ(o->color, c.color) << c.what;
    EXPECT_TRUE(o->inLegend) << c.what;
    ASSERT_TRUE(o->reference.has_value()) << c.what;
    EXPECT_EQ(std::any_cast<int>(o->reference), 40 + c.type) << c.what;
    ASSERT_EQ(o->points.size(), 3u) << c.what;
    EXPECT_FLOAT_EQ(o->points[1].x, c.x1) << c.what;
    EXPECT_FLOAT_EQ(o->points[1].y, c.y1) << c.what;
  }
}

TEST(MetastabilityDiagrams, VapourBranchesBelowTheCriticalPointAndTheIsobarsEntropyCut)
{
  const SharedTables tables = fixtureTables();
  const struct {
    const char* what;
    int type;
    double value;
    bool drawn;
    DiagramColor color;
  } cases[] = {
      {"isotherm below 647.096 K", 1, 647, true, DiagramColor::Red},
      {"isotherm of 647.096 K", 1, 647.096, false, DiagramColor::Red},
      {"isotherm of 373.9 C", 0, 373.9, true, DiagramColor::Red},
      {"isobar of 220 bar", 2, 220, true, DiagramColor::Purple},
      // above the critical pressure, 220.64 bar, there is no vapour (a fixed 221 bar drew one)
      {"isobar of 220.7 bar", 2, 220.7, false, DiagramColor::Purple},
      {"isobar of 221 bar", 2, 221, false, DiagramColor::Purple},
      {"isobar of 22.1 MPa", 3, 22.1, false, DiagramColor::Purple},
      {"isobar of 22 MPa", 3, 22, true, DiagramColor::Purple},
  };
  for (const auto& c : cases) {
    MetastableCurve curve = record(c.type, c.value, 13, 2, 1);
    curve.vapour = record(c.type, c.value, 13, 4, 1).liquid;
    const std::optional<FramedDiagram> d =
        buildMetaDiagram2(tables, {curve}, 0, 1, true, true, kM, kReferenceCritical);
    ASSERT_TRUE(d) << c.what;
    // the reference curves, the curve, and its vapour branch when drawn
    ASSERT_EQ(d->contents.objects.size(), c.drawn ? 5u : 4u) << c.what;
    if (c.drawn) {
      const DiagramObject& vapour = d->contents.objects.back();
      EXPECT_EQ(vapour.color, c.color) << c.what;
      EXPECT_EQ(vapour.name, "") << c.what;
      EXPECT_FALSE(vapour.reference.has_value()) << c.what;
      EXPECT_EQ(vapour.points.size(), 4u) << c.what;
    }
  }
  // an isobar's liquid branch ends before its first row of entropy below -10 J/(mol K); its
  // vapour branch is not cut
  MetastableCurve isobar = record(2, 100, 13, 4, 7);
  isobar.liquid[2 * 13 + 6] = -10.5;
  isobar.liquid[3 * 13 + 6] = 50;
  isobar.vapour = isobar.liquid;
  const std::optional<FramedDiagram> d = buildMetaDiagram2(tables, {isobar}, 0, 1, true, true, kM, kReferenceCritical);
  ASSERT_EQ(d->contents.objects.size(), 5u);
  EXPECT_EQ(d->contents.objects[3].points.size(), 2u);
  EXPECT_EQ(d->contents.objects[4].points.size(), 4u);
  isobar.liquid[2 * 13 + 6] = -10;  // not below -10
  const std::optional<FramedDiagram> kept = buildMetaDiagram2(tables, {isobar}, 0, 1, true, true, kM, kReferenceCritical);
  EXPECT_EQ(kept->contents.objects[3].points.size(), 4u);
}

TEST(MetastabilityDiagrams, DiagramTwoMarkerAtTheStateInTheAxesUnits)
{
  MetaState s;
  s.T = 473.15, s.P = 1e7, s.V = 2.0685e-5, s.M = kM;
  s.S = 41.7487, s.U = 15210.478, s.H = 15417.3277, s.A = -4542.9165, s.G = -4336.0668;
  s.Cv = 59.6769, s.Cp = 80.152;
  const double f = 0.001 / kM;
  const struct {
    int x, y;
    bool molar;
    double wantX, wantY;
  } cases[] = {
      {0, 1, true, 473.15, 100},           {2, 3, true, 20.685, kM / 2.0685e-5},
      {4, 5, true, 41.7487, 15210.478},    {6, 7, false, 15417.3277 * f, -4542.9165 * f},
      {8, 9, false, -4336.0668 * f, 59.6769 * f}, {10, 0, false, 80.152 * f, 473.15},
      {-1, 11, true, 473.15, 473.15},
  };
  for (const auto& c : cases) {
    const DiagramPoint p = metaDiagram2Marker(s, c.x, c.y, c.molar);
    EXPECT_FLOAT_EQ(p.x, static_cast<float>(c.wantX)) << c.x;
    EXPECT_FLOAT_EQ(p.y, static_cast<float>(c.wantY)) << c.y;
  }
}

// A spinodal table with a gap (rows the model refuses as states left out) is drawn
// in pieces: a break lifts the pen at the first row after the gap, in both diagrams, instead of
// a line joining the rows on either side; the gas table without a gap is one line.
TEST(MetastabilityDiagrams, SpinodalCurvesBreakAtTheGapsOfTheirTables)
{
  SharedTables tables;
  for (const double T : {382.0, 381.5, 381.0, 326.0, 325.5, 325.0}) {
    const double row[12] = {T, T - 400, 25, 0, 0, 0, 0, 60, 0, 0, 0, 0};
    tables.splProperties.insert(tables.splProperties.end(), row, row + 12);
  }
  for (const double T : {382.0, 381.5, 381.0}) {
    const double row[12] = {T, 1, 800, 0, 0, 0, 0, 150, 0, 0, 0, 0};
    tables.spgProperties.insert(tables.spgProperties.end(), row, row + 12);
  }
  const FramedDiagram one = buildMetaDiagram1(tables, 0, true);  // P against T
  const std::optional<FramedDiagram> two =
      buildMetaDiagram2(tables, {}, 0, 1, true, true, kM, kReferenceCritical);  // T-P
  ASSERT_TRUE(two);
  for (const FramedDiagram* d : {&one, &*two}) {
    const DiagramObject* liquid = named(*d, "Sp(L)");
    ASSERT_NE(liquid, nullptr);
    ASSERT_EQ(liquid->points.size(), 7u);
    for (std::size_t k = 0; k < 7; ++k)
      EXPECT_EQ(liquid->points[k].isBreak, k == 3) << k;
    // the break stands at the first row after the gap
    EXPECT_FLOAT_EQ(liquid->points[3].x, 326.0f);
    EXPECT_FLOAT_EQ(liquid->points[4].x, 326.0f);
    EXPECT_FLOAT_EQ(liquid->points[2].x, 381.0f);
    const DiagramObject* gas = named(*d, "Sp(G)");
    ASSERT_NE(gas, nullptr);
    ASSERT_EQ(gas->points.size(), 3u);
    for (const DiagramPoint& p : gas->points)
      EXPECT_FALSE(p.isBreak);
  }
}
