#include "kaldux/eos/co2/IUPACCO2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "StandardMolarMasses.h"
#include "eos/GridCheck.h"
#include "eos/ModelCheck.h"
#include "kaldux/eos/DeviationGrid.h"
#include "kaldux/eos/co2/IUPAC.h"
#include "kaldux/eos/co2/IUPACCO2ID.h"
#include "kaldux/eos/co2/Sterner.h"
#include "water/WaterModelCheck.h"

using namespace kaldux;

namespace {

TEST(IUPACCO2, NewModel)
{
  for (int kind : {kVapour, kLiquid, kVapourFromStart}) {
    SCOPED_TRACE(kind);
    IUPACCO2 co2(kind);
    eostest::expectNewModel(co2, kind,
                            {"IUPAC CO2", "CO2", molarmass::kCO2, 3.5e-5, 2e-4, 305.0, 9.4e-5, 80.0, 1,
                             true});
    EXPECT_NE(dynamic_cast<IUPAC*>(co2.interactions[0]), nullptr);
    EXPECT_NE(dynamic_cast<IUPACCO2ID*>(co2.idealInteraction), nullptr);
    EXPECT_EQ(co2.nAdded, 1);
  }
}

// Span and Wagner (1996): the saturation pressure at 273.15 K is 34.851 bar; the equation
// gives 34.7093 bar (computed), made again from scratch (equal pressures and fugacities).
TEST(IUPACCO2, SaturationPressureAtTheIcePoint)
{
  IUPACCO2 co2(kLiquid);
  co2.calculateTheSaturationPressure(273.15);
  ASSERT_EQ(co2.errorflag, 0);
  EXPECT_NEAR(co2.P * 1e-5, 34.7093, 5e-4);
  EXPECT_NEAR(co2.P * 1e-5, 34.851, 0.01 * 34.851);
  eostest::expectCoexistence(co2, 1e-7, co2.P);
}

// The pressure at the reducing point (304.2 K, 10630 mol/m3) is 73.706 bar (computed), within
// 0.5 % of the critical pressure of carbon dioxide, 73.773 bar (Span and Wagner 1996); the
// equation's own critical point (computed, to 1e-6).
TEST(IUPACCO2, ReducingAndCriticalPoints)
{
  IUPACCO2 co2(kLiquid);
  co2.temperature(304.2);
  co2.volume(1.0 / 10630);
  co2.calculate_pressure();
  EXPECT_NEAR(co2.P * 1e-5, 73.706, 5e-4);
  EXPECT_NEAR(co2.P * 1e-5, 73.773, 0.005 * 73.773);
  watertest::expectCriticalPoint(co2, {304.75255, 93.993476, 74.661939}, 1e-6);
}

// Outside fugacity mode the state functions keep the zero-density value c(T) of the double
// sum, which the pressure does not see: at a large volume A/RT = c(T) - ln V; in fugacity mode
// ln phi tends to 0 there.
TEST(IUPACCO2, ZeroDensityValueInTheStateFunctionsOnly)
{
  IUPACCO2 co2(kVapour);
  const double R = 8.31434, T = 350, V = 1e4;
  co2.temperature(T);
  co2.volume(V);
  co2.calculate_state_functions();
  co2.calculate_fugacities();
  const double Y = 304.2 / T - 1;
  double c = 0;
  for (int j = 6; j >= 0; --j)
    c = c * Y + IUPAC::zeroDensityCoefficients()[static_cast<size_t>(j)];
  EXPECT_NEAR(co2.A / (R * T), c - std::log(V), 1e-6);
  EXPECT_NEAR(co2.Z, 1.0, 1e-6);
  EXPECT_NEAR(std::log(co2.fugcoef[0]), 0.0, 1e-6);
}

// --- The comparison grid -------------------------------------------------------------------

TEST(DeviationGrid, Pressures)
{
  const double expected[kGridPressureCount] = {
      1,    20,   50,   100,  200,  300,  400,  500,  600,  700,  800,  900,  1000, 1200, 1400,
      1600, 1800, 2000, 2200, 2400, 2600, 2800, 3000, 3200, 3400, 3600, 3800, 4000, 4200, 4400,
      4600, 4800, 5000, 5500, 6000, 6500, 7000, 7500, 8000, 8500, 9000, 9500, 10000};
  for (int k = 0; k < kGridPressureCount; ++k)
    EXPECT_EQ(gridPressure(k), expected[k]) << k;
}

// Against itself: the header and 43 lines of a pressure and ten zeros; a missing model prints
// nothing.
TEST(IUPACCO2, ComparisonWithItself)
{
  IUPACCO2 co2(kLiquid);
  testing::internal::CaptureStdout();
  co2.compareWithIUPAC(&co2);
  for (const std::vector<double>& row :
       eostest::expectGrid(testing::internal::GetCapturedStdout(), 10))
    for (size_t i = 1; i < row.size(); ++i)
      EXPECT_EQ(row[i], 0.0) << row[0] << " bar, column " << i;
  testing::internal::CaptureStdout();
  co2.compareWithIUPAC(nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// Against Sterner and Pitzer's equation every cell is printed, in the "C" locale whatever the
// program's, each the deviation of the fugacity coefficients solved at that point.
TEST(IUPACCO2, ComparisonWithSterner)
{
  IUPACCO2 iupac(kLiquid);
  Sterner sterner(kLiquid);
  const std::vector<std::vector<double>> rows = eostest::expectGrid(
      eostest::printedInAForeignLocale([&] { iupac.compareWithIUPAC(&sterner); }), 10);
  ASSERT_EQ(rows.size(), 43u);
  // 200 bar and 300 degrees C: the cell against the two models solved there
  IUPACCO2 a(kLiquid);
  Sterner b(kLiquid);
  for (FluidPhase* m : {static_cast<FluidPhase*>(&a), static_cast<FluidPhase*>(&b)}) {
    m->pressure(200);
    m->temperature(573.15);
    m->calculate_molar_volume();
    m->calculate_fugacities();
  }
  const double cell = 100 * (b.fugcoef[0] - a.fugcoef[0]) / a.fugcoef[0];
  ASSERT_EQ(rows[4][0], 200.0);
  EXPECT_NEAR(rows[4][4], cell, 5e-6 * std::fabs(cell) + 1e-9);
  // both models are left at the last point
  EXPECT_EQ(iupac.T, 1473.15);
  EXPECT_NEAR(sterner.P, 10000e5, 1e-8 * 10000e5);
}

}  // namespace
