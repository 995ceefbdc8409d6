// The Potter-Brown lookup on a fixture table: a function linear in each of m, t and P (which
// trilinear interpolation reproduces exactly) with the published telling rows and holes laid
// over it; the hole filling, the edges of the grid, the pressure solves, and the shipped table,
// which holds no densities.
#include "kaldux/water/PotterBrown.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "kaldux/water/WaterEOS.h"

using namespace kaldux;

namespace {

// g/cm3
double smooth(double m, double t, double P)
{
  return 1 + 0.04 * m - 6e-4 * t + 4e-5 * P + 1e-6 * m * t;
}

int indexOf(const double* axis, int n, double value)
{
  for (int i = 0; i < n; ++i)
    if (axis[i] == value)
      return i;
  return -1;
}

PotterBrown::Table fixtureTable()
{
  PotterBrown::Table d(PotterBrown::kNodes);
  for (int i = 0; i < 13; ++i)
    for (int j = 0; j < 20; ++j)
      for (int k = 0; k < 15; ++k)
        d[i * 300 + j * 15 + k] =
            smooth(PotterBrown::mmTab[i], PotterBrown::tcTab[j], PotterBrown::pbTab[k]);
  auto at = [&](double m, double t, double P) -> double& {
    return d[indexOf(PotterBrown::mmTab, 13, m) * 300 + indexOf(PotterBrown::tcTab, 20, t) * 15 +
             indexOf(PotterBrown::pbTab, 15, P)];
  };
  // no liquid at 1 bar from 275 degrees C on
  for (int i = 0; i < 13; ++i)
    for (int j = 10; j < 20; ++j)
      d[i * 300 + j * 15] = 0;
  // the telling rows: molality, t, values at 1, 100, 1000 and 2000 bar
  struct Row {
    double m, t, v[4];
  };
  const Row rows[] = {{0, 25, {0.997003, 1.001467, 1.037872, 1.071908}},
                      {0, 350, {0, 0.324234, 0.76234, 0.840162}},
                      {6, 25, {1.19288, 1.198, 1.225, 1.251}},
                      {6, 500, {0, 0, 0.852, 0.975}}};
  const double pressures[4] = {1, 100, 1000, 2000};
  for (const Row& r : rows)
    for (int k = 0; k < 4; ++k)
      at(r.m, r.t, pressures[k]) = r.v[k];
  // 6 mol/kg at 500 degrees C: no value up to 700 bar
  for (double P : {200, 300, 400, 500, 600, 700})
    at(6, 500, P) = 0;
  return d;
}

struct Lookup {
  const char* what;
  double T, P, m;  // K, bar, mol/kg
  double rho;      // g/cm3
  short flag;
};

}  // namespace

TEST(PotterBrown, LookupOnAFixtureTable)
{
  const Lookup cases[] = {
      {"first corner", 298.15, 1, 0, 0.997003, 0},
      {"last corner at 25 C", 298.15, 2000, 6, 1.251, 0},
      {"below every axis: the first nodes", 283.15, 0.5, -1, 0.997003, 0},
      {"above every axis: the last nodes", 900, 3000, 8, 0.975, 0},
      {"inside a cell: the trilinear function", 385.45, 432.1, 2.7,
       smooth(2.7, 112.3, 432.1), 0},
      {"all contributing nodes holes", 623.15, 1, 0, 0, 1},
      {"the 1-bar hole takes the 100-bar value", 623.15, 50, 0, 0.324234, 0},
      {"a hole in molality takes the filled side (near it)", 773.15, 500, 5.6,
       smooth(5.5, 500, 500), 0},
      {"a hole in molality takes the filled side (far from it)", 773.15, 500, 5.95,
       smooth(5.5, 500, 500), 0},
      {"a hole in molality, filled above 700 bar", 773.15, 1000, 5.75,
       0.5 * (smooth(5.5, 500, 1000) + 0.852), 0},
  };
  PotterBrown table(fixtureTable());
  for (const Lookup& c : cases) {
    table.errorflag = 1 - c.flag;
    EXPECT_NEAR(table.calculate_Potter_Brown_density(c.T, c.P, c.m), c.rho, 1e-12) << c.what;
    EXPECT_EQ(table.errorflag, c.flag) << c.what;
  }
  // the corners exactly
  EXPECT_EQ(table.calculate_Potter_Brown_density(298.15, 1, 0), 0.997003);
  EXPECT_EQ(table.calculate_Potter_Brown_density(298.15, 2000, 6), 1.251);
}

// calculate_density works in kg/m3 at the phase's state, with the molar and specific volumes.
TEST(PotterBrown, DensityAtThePhaseState)
{
  PotterBrown table(fixtureTable());
  table.temperature(385.45);
  table.pressure(432.1);
  table.molality(2.7);
  const double rho = 1000 * smooth(2.7, 112.3, 432.1);
  EXPECT_NEAR(table.calculate_density(), rho, 1e-9);
  EXPECT_NEAR(table.density, rho, 1e-9);
  EXPECT_NEAR(table.V, table.meanMolarMass / rho, 1e-20);
  EXPECT_NEAR(table.specificVolume, 1 / rho, 1e-15);
  table.V = 0;
  table.calculate_molar_volume();
  EXPECT_NEAR(table.V, table.meanMolarMass / rho, 1e-20);
}

// The pressure of a molar volume (its own solve, in Pa) and of a density (the base class's
// solve, in bar) on the fixture, and a volume the table never reaches.
TEST(PotterBrown, PressureSolves)
{
  PotterBrown table(fixtureTable());
  table.temperature(385.45);
  table.molality(2.7);
  table.pressure(432.1);
  table.calculate_density();
  const double V = table.V, rho = table.density;

  table.pressure(100);
  table.calculate_pressure(V);
  EXPECT_EQ(table.errorflag, 0);
  EXPECT_NEAR(table.P, 432.1e5, 1);

  table.pressure(100);
  static_cast<DensityModel&>(table).calculate_pressure(rho);
  EXPECT_EQ(table.errorflag, 0);
  EXPECT_NEAR(table.P, 432.1e5, 1);

  table.pressure(100);
  table.errorflag = 0;
  testing::internal::CaptureStderr();
  table.calculate_pressure(0.5 * V);  // twice the density: beyond the table
  EXPECT_NE(testing::internal::GetCapturedStderr().find(
                "PotterBrown: failed to calculate pressure for T=385.450000 K"),
            std::string::npos);
  EXPECT_EQ(table.errorflag, 1);
}

// The shipped table holds no densities: every lookup reports no value, and what callers read
// is no number (the class-wide lookup has no flag of its own to show it).
TEST(PotterBrown, ShippedTableHasNoValues)
{
  PotterBrown shipped;
  EXPECT_FALSE(shipped.hasTable());
  EXPECT_TRUE(PotterBrown(fixtureTable()).hasTable());
  EXPECT_EQ(shipped.calculate_Potter_Brown_density(298.15, 1, 0), 0);
  EXPECT_EQ(shipped.errorflag, 1);
  EXPECT_TRUE(std::isnan(WaterEOS::calculate_Potter_Brown_density(298.15, 1, 0)));
  shipped.temperature(300);
  shipped.pressure(10);
  shipped.molality(1);
  shipped.errorflag = 0;
  EXPECT_TRUE(std::isnan(shipped.calculate_density()));
  EXPECT_EQ(shipped.errorflag, 1);
  EXPECT_TRUE(std::isnan(shipped.density));
  EXPECT_TRUE(std::isnan(shipped.V));
  EXPECT_TRUE(std::isnan(shipped.specificVolume));

  // a table of another size is refused
  testing::internal::CaptureStderr();
  PotterBrown wrong(PotterBrown::Table(100, 1.0));
  EXPECT_NE(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(wrong.calculate_Potter_Brown_density(298.15, 1, 0), 0);
  EXPECT_EQ(wrong.errorflag, 1);
  // and so is a state that is no number
  PotterBrown table(fixtureTable());
  EXPECT_EQ(table.calculate_Potter_Brown_density(std::nan(""), 1, 0), 0);
  EXPECT_EQ(table.errorflag, 1);
}
