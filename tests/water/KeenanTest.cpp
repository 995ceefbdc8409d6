#include "kaldux/water/Keenan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "kaldux/water/KeenanId.h"
#include "kaldux/water/KeenanRes.h"
#include "water/SaturationTable.h"

using namespace kaldux;

namespace {

constexpr double kM = 0.018015268;  // kg/mol

TEST(Keenan, NewModelIsOneComponentWater)
{
  for (int kind : {kVapour, kLiquid, kVapourFromStart}) {
    Keenan water(kind);
    EXPECT_EQ(water.phaseKind, kind);
    EXPECT_STREQ(water.getModelName(), "Keenan");
    EXPECT_EQ(water.n, 1);
    EXPECT_STREQ(water.componentName[0], "H2O");
    EXPECT_EQ(water.x[0], 1.0);
    EXPECT_EQ(water.M, kM);
    EXPECT_EQ(water.molarMass[0], kM);
    EXPECT_EQ(water.Vl0, 1.8e-5);
    EXPECT_EQ(water.Vv0, 2e-4);
    EXPECT_EQ(water.TcEstimate, 650.0);
    EXPECT_EQ(water.VcEstimate, 6e-5);
    EXPECT_EQ(water.Tmin, 230.0);
    ASSERT_EQ(water.nInteractions, 1);
    ASSERT_NE(dynamic_cast<KeenanRes*>(water.interactions[0]), nullptr);
    ASSERT_NE(dynamic_cast<KeenanId*>(water.idealInteraction), nullptr);
    EXPECT_EQ(water.interactions[0]->root->getNumberOfVariables(), 3);
    EXPECT_EQ(water.idealInteraction->root->getNumberOfVariables(), 3);
  }
}

TEST(Keenan, NoStateIsReportedUnstable)
{
  Keenan water(kLiquid);
  for (double T : {100.0, 229.9, 300.0, 647.0, 1000.0})
    for (double V : {-1.0, 0.0, 1.8e-5, 1e-4, 1e-2, 1e30})
      EXPECT_EQ(water.isInstable(T, V), 0) << T << " K, " << V;
}

// --- Values of the formulation ---------------------------------------------------------------

// Computed from the formulation (a check of the transcription of its coefficients), to 1e-6.
// The printed steam tables took saturation from a separate vapour-pressure equation, so these
// are not their figures.
TEST(Keenan, CriticalPointOfTheFormulation)
{
  Keenan water(kLiquid);
  water.temperature(water.TcEstimate);
  water.volume(water.VcEstimate);
  testing::internal::CaptureStdout();
  water.search_the_critical_point_of_the_pure_component();
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(water.errorflag, 0);
  EXPECT_NEAR(water.T, 647.2450, 1e-6 * 647.245);
  EXPECT_NEAR(water.V * 1e6, 56.8626, 1e-6 * 56.8626);
  EXPECT_NEAR(water.P * 1e-5, 220.7871, 1e-6 * 220.7871);
}

TEST(Keenan, SaturationAndDensitiesOfTheFormulation)
{
  struct Saturation {
    double T, P, rhoL, rhoV;  // K, bar, kg/m3
  };
  for (const Saturation& s : {Saturation{373.15, 1.012281, 958.3050, 0.597030},
                              Saturation{450, 9.306898, 890.3416, 4.801955},
                              Saturation{625, 168.8482, 567.0160, 117.9629}}) {
    SCOPED_TRACE(s.T);
    Keenan water(kLiquid);
    water.calculateTheSaturationPressure(s.T);
    ASSERT_EQ(water.errorflag, 0);
    EXPECT_NEAR(water.P * 1e-5, s.P, 1e-6 * s.P);
    EXPECT_NEAR(kM / water.Vl, s.rhoL, 1e-6 * s.rhoL);
    EXPECT_NEAR(kM / water.Vv, s.rhoV, 1e-6 * s.rhoV);
  }
  struct Density {
    double T, P, rho;  // K, bar, kg/m3
  };
  for (const Density& d : {Density{300, 1, 996.6344}, Density{500, 100, 838.2983}}) {
    Keenan water(kLiquid);
    water.temperature(d.T);
    water.pressure(d.P);
    water.calculate_molar_volume();
    ASSERT_EQ(water.errorflag, 0);
    EXPECT_NEAR(kM / water.V, d.rho, 1e-6 * d.rho) << d.T << " K";
  }
}

// The normal boiling point: one atmosphere within 0.2 %, with a liquid and a vapour.
TEST(Keenan, BoilsAtOneAtmosphereAt100C)
{
  Keenan water(kLiquid);
  water.calculateTheSaturationPressure(373.15);
  ASSERT_EQ(water.errorflag, 0);
  EXPECT_NEAR(water.P, 101325, 2e-3 * 101325);
  EXPECT_GT(water.Vv, 1000 * water.Vl);
  EXPECT_NEAR(kM / water.Vl, 958.4, 1.0);
}

class KeenanSaturation : public testing::TestWithParam<watertest::SaturationCase> {};

// The saturation solve beside the IAPWS-95 release (Table 8): 0.3 % in pressure and vapour
// density, 0.1 % in liquid density.
TEST_P(KeenanSaturation, IsCloseToTheReferenceModel)
{
  const watertest::SaturationCase& c = GetParam();
  Keenan water(kLiquid);
  water.calculateTheSaturationPressure(c.T);
  ASSERT_EQ(water.errorflag, 0);
  EXPECT_NEAR(water.P * 1e-6, c.p, 3e-3 * c.p);
  EXPECT_NEAR(kM / water.Vv, c.rhoV, 3e-3 * c.rhoV);
  EXPECT_NEAR(kM / water.Vl, c.rhoL, 1e-3 * c.rhoL);
}

INSTANTIATE_TEST_SUITE_P(
    Keenan, KeenanSaturation, testing::ValuesIn(watertest::kSaturationTable),
    [](const testing::TestParamInfo<watertest::SaturationCase>& info) {
      return std::string(info.param.name);
    });

// With the ideal-gas term in its fugacity form the fugacity coefficient is 1 at zero density
// (ln phi is B/V there, about -1e-7 at 300 K and 1e4 m3/mol).
TEST(Keenan, FugacityCoefficientTendsToOneAtZeroDensity)
{
  Keenan water(kVapour);
  for (double T : {400.0, 647.0, 1000.0}) {
    water.temperature(T);
    water.volume(1e4);
    water.calculate_fugacities();
    EXPECT_LT(std::fabs(std::log(water.fugcoef[0])), 1e-7) << T;
    EXPECT_FALSE(Expression::hasFailed());
  }
}

}  // namespace
