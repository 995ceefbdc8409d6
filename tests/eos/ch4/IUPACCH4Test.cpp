#include "kaldux/eos/ch4/IUPACCH4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "StandardMolarMasses.h"
#include "eos/GridCheck.h"
#include "eos/ModelCheck.h"
#include "kaldux/eos/ch4/DuanCH4.h"
#include "kaldux/eos/ch4/IUPAC1.h"
#include "kaldux/eos/ch4/IUPAC1ID.h"
#include "water/WaterModelCheck.h"

using namespace kaldux;

namespace {

TEST(IUPACCH4, NewModel)
{
  for (int kind : {kVapour, kLiquid, kVapourFromStart}) {
    SCOPED_TRACE(kind);
    IUPACCH4 methane(kind);
    eostest::expectNewModel(methane, kind,
                            {"IUPAC CH4", "CH4", molarmass::kCH4, 3.5e-5, 3e-4, 192.0, 9e-5, 100.0, 1,
                             true});
    EXPECT_NE(dynamic_cast<IUPAC1*>(methane.interactions[0]), nullptr);
    EXPECT_NE(dynamic_cast<IUPAC1ID*>(methane.idealInteraction), nullptr);
    EXPECT_EQ(methane.nAdded, 1);
  }
}

// Setzmann and Wagner (1991): methane at 300 K and 1 bar has 0.6442 kg/m3. The equation gives
// Z = 0.998366 there: 0.64422 kg/m3 with the model's molar mass (a rounded 0.016 kg/mol gave
// 0.64251, 0.27 % light).
TEST(IUPACCH4, GasDensity)
{
  IUPACCH4 methane(kVapour);
  methane.temperature(300);
  methane.pressure(1.0);
  methane.calculate_molar_volume();
  ASSERT_EQ(methane.errorflag, 0);
  EXPECT_NEAR(methane.Z, 0.998366, 5e-7);
  EXPECT_NEAR(methane.M / methane.V, 0.6442, 5e-5);
}

// The equation's critical point is its reducing point, 190.555 K and 10109.5 mol/m3, at
// 45.95 bar (methane: 190.564 K and 45.99 bar, Setzmann and Wagner 1991).
TEST(IUPACCH4, CriticalPointIsTheReducingPoint)
{
  IUPACCH4 methane(kLiquid);
  watertest::expectCriticalPoint(methane, {190.555, 1e6 / 10109.5, 45.95}, 5e-4);
}

// Saturation states of the equation against methane (Setzmann and Wagner 1991): the normal
// boiling point 111.667 K at 1.01325 bar with a liquid of 422.36 kg/m3, and the equation's
// own 0.3449 bar at 100 K and 3.680 bar at 130 K.
// Densities with the molar mass of methane, 0.016043 kg/mol (the model's is 0.016).
TEST(IUPACCH4, SaturationAgainstMethane)
{
  struct Case {
    double T, P, rhoL;  // K, bar, kg/m3 (0: not checked)
    double tolP, tolRho;
    double rhoLiquid;  // about the saturated liquid, for the start volume
  };
  const Case cases[] = {{111.667, 1.01325, 422.36, 4e-3, 1e-3, 422},
                        {111.667, 1.0162, 422.5, 5e-4, 2e-4, 422},
                        {100.0, 0.3449, 0, 5e-4, 0, 438},
                        {130.0, 3.680, 0, 5e-4, 0, 394}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.T);
    IUPACCH4 methane(kLiquid);
    methane.temperature(c.T);
    // start volumes of a liquid 2 % too dense and an ideal gas 10 % below the pressure
    methane.Vl0 = 0.016 / (1.02 * c.rhoLiquid);
    methane.Vv0 = 8.31434 * c.T / (0.9e5 * c.P);
    methane.calculate_saturation_pressure();
    ASSERT_EQ(methane.errorflag, 0);
    EXPECT_NEAR(methane.P * 1e-5, c.P, c.tolP * c.P);
    if (c.rhoL > 0) {
      EXPECT_NEAR(0.016043 / methane.Vl, c.rhoL, c.tolRho * c.rhoL);
    }
    eostest::expectCoexistence(methane, 1e-7, methane.P);
  }
}

// The homogenization solves seeded from the methane saturation correlations converge over the
// liquid and vapour densities they serve, onto a saturation state of the given phase volume.
TEST(IUPACCH4, SeededHomogenizationSolvesConverge)
{
  IUPACCH4 methane(kLiquid);
  for (double rho : {300.0, 350.0, 380.0, 400.0, 420.0, 430.0}) {
    methane.calculateLiquidTh(0.016 / rho);
    EXPECT_EQ(methane.errorflag, 0) << rho;
    EXPECT_NEAR(0.016 / methane.Vl, rho, 1e-6 * rho) << rho;
    EXPECT_LT(methane.Vl, methane.Vv) << rho;
  }
  for (double rho : {2.0, 10.0, 50.0, 100.0, 150.0}) {
    methane.calculateGasTh(0.016 / rho);
    EXPECT_EQ(methane.errorflag, 0) << rho;
    EXPECT_NEAR(0.016 / methane.Vv, rho, 1e-6 * rho) << rho;
    EXPECT_LT(methane.Vl, methane.Vv) << rho;
  }
}

// --- The comparison grid -------------------------------------------------------------------

// Against itself: the header and 43 lines of a pressure and twenty zeros.
TEST(IUPACCH4, ComparisonWithItself)
{
  IUPACCH4 methane(kLiquid);
  testing::internal::CaptureStdout();
  methane.compareWithIUPAC(&methane);
  for (const std::vector<double>& row :
       eostest::expectGrid(testing::internal::GetCapturedStdout(), 20))
    for (size_t i = 1; i < row.size(); ++i)
      EXPECT_EQ(row[i], 0.0) << row[0] << " bar, column " << i;
}

// Against the Duan-Moller-Weare methane every cell is printed, in the "C" locale whatever the
// program's: for each temperature the deviations of the volume and of the fugacity coefficient
// solved at that point.
TEST(IUPACCH4, ComparisonWithDuan)
{
  IUPACCH4 iupac(kLiquid);
  DuanCH4 duan(kLiquid);
  const std::vector<std::vector<double>> rows = eostest::expectGrid(
      eostest::printedInAForeignLocale([&] { iupac.compareWithIUPAC(&duan); }), 20);
  ASSERT_EQ(rows.size(), 43u);
  // 500 bar and 100 degrees C
  IUPACCH4 a(kLiquid);
  DuanCH4 b(kLiquid);
  for (FluidPhase* m : {static_cast<FluidPhase*>(&a), static_cast<FluidPhase*>(&b)}) {
    m->pressure(500);
    m->temperature(373.15);
    m->calculate_molar_volume();
    m->calculate_fugacities();
  }
  const double dV = 100 * (b.V - a.V) / a.V;
  const double dphi = 100 * (b.fugcoef[0] - a.fugcoef[0]) / a.fugcoef[0];
  ASSERT_EQ(rows[7][0], 500.0);
  EXPECT_NEAR(rows[7][3], dV, 5e-6 * std::fabs(dV) + 1e-9);
  EXPECT_NEAR(rows[7][4], dphi, 5e-6 * std::fabs(dphi) + 1e-9);
}

}  // namespace
