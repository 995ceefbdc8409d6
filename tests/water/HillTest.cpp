#include "kaldux/water/Hill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "kaldux/water/HillRes.h"
#include "kaldux/water/Hillid.h"
#include "water/ModelStates.h"

using namespace kaldux;
using watertest::DensityCase;

namespace {

constexpr double kM = 0.018015268;  // kg/mol

TEST(Hill, NewModelIsOneComponentWaterWithItsOwnCriticalGuesses)
{
  watertest::expectWaterModelFields<Hill>({"Hill", 1.8e-5, 2e-4, 690.0, 4.74e-5, 1});
  Hill water(kLiquid);
  EXPECT_NE(dynamic_cast<HillRes*>(water.interactions[0]), nullptr);
  EXPECT_NE(dynamic_cast<Hillid*>(water.idealInteraction), nullptr);
}

// No fitted spinodal test (every state counts as stable, below 230 K too) and no surface
// tension (parachor 0).
TEST(Hill, NoInstabilityTestAndNoSurfaceTension)
{
  Hill water(kLiquid);
  for (double T : {100.0, 229.0, 500.0, 680.0, 1000.0})
    for (double V : {1e-5, 4.74e-5, 1e-3})
      EXPECT_EQ(water.isInstable(T, V), 0) << T << " K, " << V;
  water.calculateTheSaturationPressure(500);
  ASSERT_EQ(water.errorflag, 0);
  water.calculateSigma(water.Vl, water.Vv);
  EXPECT_EQ(water.sigma, 0.0);
}

class HillDensity : public testing::TestWithParam<DensityCase> {};

// The volume solve at (T, P). The values were computed from these formulas when the model was
// written (2.2e-3 to 2.6e-3 below IAPWS-95 in the liquid): a check of the transcribed
// coefficients.
TEST_P(HillDensity, VolumeSolveGivesTheModelsDensity)
{
  watertest::expectDensity<Hill>(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Hill, HillDensity,
    testing::Values(DensityCase{"liquid_300K_1bar", 300, 1, kLiquid, 994.1438, 5e-5},
                    DensityCase{"liquid_373K_1bar", 373.15, 1, kLiquid, 956.0523, 5e-5},
                    DensityCase{"liquid_500K_100bar", 500, 100, kLiquid, 836.1756, 5e-5},
                    DensityCase{"vapour_500K_1bar", 500, 1, kVapour, 0.43517, 5e-6},
                    DensityCase{"fluid_1000K_1000bar", 1000, 1000, kVapour, 265.3783, 5e-5}),
    watertest::caseName);

// Saturation pressures of the model, and its critical point found from its guesses: near
// 690 K, far above the 647.067 K of its reducing temperature.
TEST(Hill, SaturationPressuresAndCriticalPoint)
{
  struct Case {
    double T, P;  // K, bar
  };
  for (Case c : {Case{400, 2.44961}, Case{473.15, 15.49943}})
    watertest::expectSaturationPressure<Hill>(c.T, c.P, 6e-6);
  Hill water(kLiquid);
  watertest::searchCriticalPointFromGuesses(water);
  ASSERT_EQ(water.errorflag, 0);
  EXPECT_NEAR(water.T, 690.04, 0.005);
  EXPECT_NEAR(water.V, 4.74e-5, 0.001e-5);
  EXPECT_NEAR(water.P * 1e-5, 361.1, 0.05);
}

// The water start-value fits end at 647.096 K, although this model still has two phases there.
TEST(Hill, TheWaterStartValueFitsEndAtTheReferenceCriticalTemperature)
{
  Hill water(kLiquid);
  testing::internal::CaptureStdout();
  water.initializeSaturationVolumesFromT("H2O", 660);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Supercritical fluid\n");
  EXPECT_EQ(water.Vl0, 1.8e-5);
  EXPECT_EQ(water.Vv0, 2e-4);
}

// With the fugacity form of the ideal-gas term (-ln Vc), ln phi = A_res + Z - 1 - ln Z, A_res
// the value of HillRes less its ln delta.
TEST(Hill, FugacityCoefficientFollowsTheResidualPart)
{
  struct Case {
    double T, rho;  // K, kg/m3
  };
  for (Case c : {Case{300, 994.14}, Case{500, 4.5}, Case{680, 300}, Case{1000, 0.01}}) {
    SCOPED_TRACE(c.T);
    Hill water(kLiquid);
    water.temperature(c.T);
    water.volume(kM / c.rho);
    water.calculate_fugacities();
    const double lnPhi = std::log(water.fugcoef[0]);
    const double Z = water.Z;
    Interaction& res = *water.interactions[0];
    res.calculate();
    const double aRes = res.derivatives[kA] - std::log(HillRes::Vc / water.V);
    EXPECT_NEAR(lnPhi, aRes + Z - 1 - std::log(Z), 1e-12 * (1 + std::fabs(lnPhi)));
  }
}

}  // namespace
