#include "kaldux/water/Keenan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "kaldux/water/KeenanId.h"
#include "kaldux/water/KeenanRes.h"
#include "kaldux/water/WagnerPruss.h"
#include "water/WaterModelCheck.h"

using namespace kaldux;

namespace {

constexpr double kM = 0.018015268;  // kg/mol

TEST(Keenan, NewModelIsOneComponentWater)
{
  watertest::expectNewWaterModel<Keenan, KeenanRes, KeenanId>("Keenan");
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
  watertest::expectCriticalPoint(water, {647.2450, 56.8626, 220.7871}, 1e-6);
}

TEST(Keenan, SaturationAndDensitiesOfTheFormulation)
{
  for (const watertest::SaturationState& s :
       {watertest::SaturationState{373.15, 1.012281, 958.3050, 0.597030},
        {450, 9.306898, 890.3416, 4.801955},
        {625, 168.8482, 567.0160, 117.9629}}) {
    Keenan water(kLiquid);
    watertest::expectSaturationState(water, s, 1e-6);
  }
  Keenan water(kLiquid);
  watertest::expectDensity(water, 300, 1, 996.6344, 1e-6);
  watertest::expectDensity(water, 500, 100, 838.2983, 1e-6);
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
  Keenan water(kLiquid);
  watertest::expectCloseToTheRelease(water, GetParam(), 3e-3, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Keenan, KeenanSaturation, testing::ValuesIn(watertest::kSaturationTable),
    [](const testing::TestParamInfo<watertest::SaturationCase>& info) {
      return std::string(info.param.name);
    });

// Below about 250 K the vapour holds a few tens of Pa and the solver's scaled residual barely
// sees its volume: the solve must still end at a true equilibrium with its flag clear. Checked
// on a fresh phase: equal pressures and equal fugacities at the liquid and vapour volumes
// returned (the solve stopping one Newton step short left them 5e-6 apart at 235 K). The
// formulation is extrapolated here; IAPWS-95 gives a vapour pressure within 2 % of it.
TEST(Keenan, LowTemperatureSaturationIsAnEquilibrium)
{
  for (double T : {234.0, 235.0, 236.0, 243.0, 244.0, 250.0}) {
    SCOPED_TRACE(T);
    Keenan water(kLiquid);
    water.calculateTheSaturationPressure(T);
    ASSERT_EQ(water.errorflag, 0);
    const double P = water.P, Vl = water.Vl, Vv = water.Vv;
    ASSERT_GT(Vv, 1e5 * Vl);

    Keenan side(kLiquid);
    side.temperature(T);
    side.volume(Vl);
    side.calculate_fugacities();
    const double Pl = side.P, fl = side.fugacity[0];
    side.set_the_phase_as(kVapour);
    side.volume(Vv);
    side.calculate_fugacities();
    const double Pv = side.P, fv = side.fugacity[0];
    // the liquid's pressure is a difference of terms of order rho R T (1e8 Pa)
    EXPECT_NEAR(Pl, P, 1e-4);
    EXPECT_NEAR(Pv, P, 1e-8 * P);
    EXPECT_NEAR(fl, fv, 1e-8 * fv);

    WagnerPruss reference(kLiquid);
    reference.calculateTheSaturationPressure(T);
    ASSERT_EQ(reference.errorflag, 0);
    EXPECT_NEAR(P, reference.P, 0.02 * reference.P);
  }
}

TEST(Keenan, FugacityCoefficientTendsToOneAtZeroDensity)
{
  Keenan water(kVapour);
  watertest::expectIdealGasFugacityLimit(water);
}

// cp of saturated steam at 250 C is 6 % below IAPWS-95's 4.0105 J/(g K) (python iapws), as
// the published equation gives it: psi0 and Q of Keenan, Keyes, Hill and Moore 1969 with their
// table A(i, j), evaluated independently in Python, give 3.780839 J/(g K) at the model's own
// saturated vapour density. The ideal-gas part and the steam of half that density agree with
// IAPWS-95 within 0.5 %: the departure is the residual function's near saturation.
TEST(Keenan, SaturatedSteamHeatCapacityIsThatOfThePublishedEquation)
{
  Keenan water(kLiquid);
  watertest::expectSteamHeatCapacitiesAt250C(water, 3.780839, 5e-3);
}

}  // namespace
