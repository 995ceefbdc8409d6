// The document's saturation table read at a temperature or a pressure, on a fixture of four
// rows traced from a critical row downwards (the vapour volume of the critical row equal to
// the liquid's), and on the reference model's traced table against IAPWS-95.
#include "gui/app/SaturationLookup.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ReferenceTables.h"
#include "gui/app/SharedTables.h"
#include "kaldux/water/WaterEOS.h"

using namespace tavol;

namespace {

// T K, P bar, Vl, Vv cm3/mol, Sl, Sv J/(mol K)
SharedTables fixture()
{
  const double rows[4][6] = {
      {650, 220, 56, 56, 79, 79},
      {649, 218, 50, 64, 75, 83},
      {640, 200, 40, 100, 70, 90},
      {600, 120, 30, 200, 60, 100},
  };
  SharedTables t;
  for (const auto& r : rows) {
    std::vector<double> row(SharedTables::kSaturationStride, 0);
    row[3] = r[0];
    row[0] = r[1];
    row[1] = r[2];
    row[2] = r[3];
    row[12] = r[4];
    row[13] = r[5];
    t.satProperties.insert(t.satProperties.end(), row.begin(), row.end());
  }
  return t;
}

}  // namespace

TEST(SaturationLookup, RangeInterpolationStartsAndSides)
{
  const SharedTables t = fixture();
  const std::optional<TableSaturationRange> r = tableSaturationRange(t);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Tmin, 600);
  EXPECT_EQ(r->Tc, 650);
  EXPECT_EQ(r->TtwoPhase, 649);  // the critical row has one phase
  EXPECT_EQ(r->Pmin, 120);
  EXPECT_EQ(r->Pc, 220);
  EXPECT_EQ(r->PtwoPhase, 218);
  EXPECT_FALSE(tableSaturationRange(SharedTables{}));

  // halfway between 640 and 600 K
  const std::optional<TableSaturation> s = tableSaturationAtT(t, 620);
  ASSERT_TRUE(s);
  EXPECT_DOUBLE_EQ(s->P, 160);
  EXPECT_DOUBLE_EQ(s->Vl, 35);
  EXPECT_DOUBLE_EQ(s->Vv, 150);
  EXPECT_DOUBLE_EQ(s->Sv, 95);
  for (double outside : {599.0, 651.0, double{NAN}})
    EXPECT_FALSE(tableSaturationAtT(t, outside)) << outside;

  // starts at 645 K: the state there, then the cooler row at 640 K
  std::vector<TableSaturation> starts = tableSaturationStartsAtT(t, 645);
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_DOUBLE_EQ(starts[0].T, 645);
  EXPECT_DOUBLE_EQ(starts[1].T, 640);
  // at 210 bar the same pair, by pressure
  starts = tableSaturationStartsAtP(t, 210);
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_DOUBLE_EQ(starts[0].T, 645);
  EXPECT_DOUBLE_EQ(starts[1].P, 200);
  // at the critical row only the cooler row has two phases
  starts = tableSaturationStartsAtT(t, 650);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_DOUBLE_EQ(starts[0].T, 649);
  EXPECT_TRUE(tableSaturationStartsAtT(t, 700).empty());

  EXPECT_EQ(stableSideAt(t, 620, 161), StableSide::Liquid);
  EXPECT_EQ(stableSideAt(t, 620, 159), StableSide::Vapour);
  EXPECT_FALSE(stableSideAt(t, 660, 100));  // above the critical temperature
  EXPECT_FALSE(stableSideAt(t, 620, NAN));
}

// The reference model's table read between its rows meets the IAPWS-95 auxiliary vapour
// pressure equation (Wagner and Pruss 1993) to 0.2 % (the rows lie 1 K apart).
TEST(SaturationLookup, TheReferenceTableBetweenItsRows)
{
  const SharedTables& t = *referenceTables();
  for (double T : {273.5, 300.25, 373.6, 500.3, 640.7}) {
    const std::optional<TableSaturation> s = tableSaturationAtT(t, T);
    ASSERT_TRUE(s) << T;
    const double P = 1e-5 * kaldux::WaterEOS::saturationPressureWagnerPruss(T);
    EXPECT_NEAR(s->P, P, 2e-3 * P) << T;
    EXPECT_LT(s->Vl, s->Vv) << T;
    EXPECT_LT(s->Sl, s->Sv) << T;
  }
}

namespace {

// A spinodal table of rows (T K, V cm3/mol) with the trace's step of 0.5 K, one shorter step
// (a point found only on a quarter step) and a gap where rows were left out.
std::vector<double> spinodalTable(const std::vector<std::pair<double, double>>& rows)
{
  std::vector<double> table;
  for (const auto& [T, V] : rows) {
    std::vector<double> row(SharedTables::kSpinodalStride, 0);
    row[0] = T;
    row[2] = V;
    table.insert(table.end(), row.begin(), row.end());
  }
  return table;
}

}  // namespace

// A spinodal volume is read only between rows that follow each other on the trace; across a gap
// of the table (Anderko H2O's liquid from 381 to 326 K, whose rows are left out) the table knows
// no spinodal, and none is made up from the rows on either side.
TEST(SaturationLookup, SpinodalsOnlyBetweenRowsThatFollowEachOther)
{
  SharedTables t;
  t.splProperties = spinodalTable(
      {{382, 23}, {381.5, 23.1}, {381.25, 23.2}, {380.75, 23.4}, {326, 51.8}, {325.5, 51.7}});
  std::vector<std::pair<double, double>> gas;
  for (double T = 382; T > 325; T -= 0.5)
    gas.push_back({T, 800 + T});
  t.spgProperties = spinodalTable(gas);
  EXPECT_DOUBLE_EQ(spinodalTableStep(t.splProperties), 0.5);
  EXPECT_DOUBLE_EQ(spinodalTableStep(t.spgProperties), 0.5);

  const struct {
    double T;
    bool known;
    double Vl;
  } cases[] = {
      {381.75, true, 23.05}, {381.375, true, 23.15},  // a regular step, the quarter step
      {381, true, 23.3},     {380.75, true, 23.4},    // a half step, the row before the gap
      {380.5, false, 0},     {350, false, 0},         // in the gap
      {326, true, 51.8},     {325.75, true, 51.75},   // the row after it, a step on
      {325, false, 0},                                // beyond the table
  };
  // the same with the steps noted, as traced or read tables have them
  SharedTables noted = t;
  noted.noteSpinodalSteps();
  EXPECT_DOUBLE_EQ(noted.splStep, 0.5);
  EXPECT_DOUBLE_EQ(noted.spgStep, 0.5);
  for (const SharedTables* tables : {&t, &noted})
    for (const auto& c : cases) {
      const std::optional<TableSpinodals> s = tableSpinodalsAtT(*tables, c.T);
      ASSERT_EQ(s.has_value(), c.known) << c.T;
      if (s) {
        EXPECT_NEAR(s->Vl, c.Vl, 1e-12) << c.T;
        EXPECT_NEAR(s->Vv, 800 + c.T, 1e-9) << c.T;
      }
    }
}
