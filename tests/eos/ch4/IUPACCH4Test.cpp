#include "kaldux/eos/ch4/IUPACCH4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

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
                            {"IUPAC CH4", "CH4", 0.016, 3.5e-5, 3e-4, 192.0, 9e-5, 100.0, 1,
                             true});
    EXPECT_NE(dynamic_cast<IUPAC1*>(methane.interactions[0]), nullptr);
    EXPECT_NE(dynamic_cast<IUPAC1ID*>(methane.idealInteraction), nullptr);
    EXPECT_EQ(methane.nAdded, 1);
  }
}

// Setzmann and Wagner (1991): methane at 300 K and 1 bar has 0.6442 kg/m3. The equation gives
// Z = 0.998366 there, 0.64251 kg/m3 with the model's 0.016 kg/mol, 0.64424 with 0.016043.
TEST(IUPACCH4, GasDensity)
{
  IUPACCH4 methane(kVapour);
  methane.temperature(300);
  methane.pressure(1.0);
  methane.calculate_molar_volume();
  ASSERT_EQ(methane.errorflag, 0);
  EXPECT_NEAR(methane.Z, 0.998366, 5e-7);
  EXPECT_NEAR(0.016 / methane.V, 0.64251, 5e-6);
  EXPECT_NEAR(0.016043 / methane.V, 0.6442, 0.0005 * 0.6442);
}

// The equation's critical point (computed, to 1e-6), some 0.75 K and 1 bar above methane's
// 190.564 K and 45.99 bar (Setzmann and Wagner 1991).
TEST(IUPACCH4, CriticalPoint)
{
  IUPACCH4 methane(kLiquid);
  watertest::expectCriticalPoint(methane, {191.31363, 87.609789, 47.020055}, 1e-6);
}

// The known fault of the coefficients: at the normal boiling point, 111.667 K, methane boils
// at 1.01325 bar with a liquid of about 423 kg/m3; the equation's coexistence there is at
// 0.441 bar with a liquid of 454 kg/m3 (computed), made again from scratch. Only with the
// published coefficients would the pressure come within 0.5 % of 1.01325 bar.
TEST(IUPACCH4, LiquidDepartsFromMethane)
{
  IUPACCH4 methane(kLiquid);
  methane.temperature(111.667);
  methane.Vl0 = 0.016 / 430;
  methane.Vv0 = 0.016 / 1.8;
  methane.calculate_saturation_pressure();
  ASSERT_EQ(methane.errorflag, 0);
  EXPECT_NEAR(methane.P * 1e-5, 0.441315, 5e-6);
  EXPECT_NEAR(0.016 / methane.Vl, 453.733, 5e-3);
  eostest::expectCoexistence(methane, 1e-7, methane.P);
  EXPECT_GT(std::fabs(methane.P * 1e-5 - 1.01325), 0.005 * 1.01325);
  // the compressed liquid turns unstable: the pressure peaks near 535 kg/m3 and is negative
  // at 570 kg/m3
  const auto pressureAt = [&](double rho) {
    methane.volume(0.016 / rho);
    methane.calculate_pressure();
    return methane.P;
  };
  EXPECT_GT(pressureAt(535), pressureAt(520));
  EXPECT_GT(pressureAt(535), pressureAt(550));
  EXPECT_LT(pressureAt(570), 0.0);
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
