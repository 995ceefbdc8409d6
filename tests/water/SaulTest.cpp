#include "kaldux/water/Saul.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "kaldux/water/Saul58.h"
#include "kaldux/water/Saulid.h"
#include "water/WaterModelCheck.h"

using namespace kaldux;
using watertest::InstabilityCase;

namespace {

TEST(Saul, NewModelIsOneComponentWater)
{
  watertest::expectNewWaterModel<Saul, Saul58, Saulid>("Saul and Wagner");
}

// --- Values of the equation -------------------------------------------------------------------

// Computed from the equation (a check of the transcription of its coefficients), to 1e-6. Its
// critical point is its reducing point: 647.067 K and Vc = 0.01801534 kg/mol over 322 kg/m3.
TEST(Saul, CriticalPointIsTheReducingPoint)
{
  Saul water(kLiquid);
  watertest::expectCriticalPoint(water, {647.0670, 55.9483, 220.6134}, 1e-6);
}

TEST(Saul, SaturationAndDensitiesOfTheEquation)
{
  for (const watertest::SaturationState& s :
       {watertest::SaturationState{373.15, 1.014654, 958.3314, 0.598289},
        {450, 9.324178, 890.3340, 4.81325},
        {625, 169.1164, 566.7316, 118.2052}}) {
    Saul water(kLiquid);
    watertest::expectSaturationState(water, s, 1e-6);
  }
  Saul water(kLiquid);
  water.calculateTheSaturationPressure(275);
  ASSERT_EQ(water.errorflag, 0);
  EXPECT_NEAR(water.P, 699.895, 1e-6 * 699.895);
  watertest::expectDensity(water, 300, 1, 996.5400, 1e-6);
  watertest::expectDensity(water, 500, 100, 838.0206, 1e-6);
}

class SaulSaturation : public testing::TestWithParam<watertest::SaturationCase> {};

// The saturation solve beside the IAPWS-95 release (Table 8): 0.25 % in pressure and vapour
// density, 0.1 % in liquid density.
TEST_P(SaulSaturation, IsCloseToTheReferenceModel)
{
  Saul water(kLiquid);
  watertest::expectCloseToTheRelease(water, GetParam(), 2.5e-3, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Saul, SaulSaturation, testing::ValuesIn(watertest::kSaturationTable),
    [](const testing::TestParamInfo<watertest::SaturationCase>& info) {
      return std::string(info.param.name);
    });

TEST(Saul, FugacityCoefficientTendsToOneAtZeroDensity)
{
  Saul water(kVapour);
  watertest::expectIdealGasFugacityLimit(water);
}

// --- Mechanical instability ------------------------------------------------------------------

class SaulInstability : public testing::TestWithParam<InstabilityCase> {};

TEST_P(SaulInstability, FollowsTheFittedSpinodal)
{
  const InstabilityCase& c = GetParam();
  Saul water(kLiquid);
  EXPECT_EQ(water.isInstable(c.T, c.V), c.expected);
}

// At 300 K the bounds are 20.317 and 9163 cm3/mol.
INSTANTIATE_TEST_SUITE_P(
    Saul, SaulInstability,
    testing::Values(
        InstabilityCase{"below_230K_liquid", 229.99, 1.8e-5, 1},
        InstabilityCase{"below_230K_negative_volume", 100, -1.0, 1},
        InstabilityCase{"below_230K_huge_volume", 200, 1e30, 1},
        InstabilityCase{"at_647_07K", 647.07, 56e-6, 0},
        InstabilityCase{"above_647_07K", 700, 56e-6, 0},
        InstabilityCase{"300K_start_liquid_volume", 300, 1.8e-5, 0},
        InstabilityCase{"300K_inside", 300, 1e-4, 1},
        InstabilityCase{"300K_beyond_gas_bound", 300, 1e-2, 0},
        InstabilityCase{"300K_at_liquid_bound", 300, 1e-6 * Saul::liquidSpinodalVolume(300),
                        0},
        InstabilityCase{"300K_at_gas_bound", 300, 1e-6 * Saul::gasSpinodalVolume(300), 0},
        InstabilityCase{"230K_inside", 230, 1e-4, 1},
        InstabilityCase{"640K_inside", 640, 56e-6, 1},
        InstabilityCase{"647_06K_inside", 647.06, 56e-6, 1},
        InstabilityCase{"temperature_not_a_number", NAN, 1e-4, 0}),
    watertest::instabilityCaseName);

// Each bound joins its pieces, and the liquid bound stays below the gas bound.
TEST(SaulSpinodalVolumes, ContinuousAndOrdered)
{
  struct Joint {
    const char* name;
    double (*bound)(double);
    double T;
  };
  for (const Joint& j : {Joint{"liquid", Saul::liquidSpinodalVolume, 632.57},
                         Joint{"liquid", Saul::liquidSpinodalVolume, 646.57},
                         Joint{"gas", Saul::gasSpinodalVolume, 603.57},
                         Joint{"gas", Saul::gasSpinodalVolume, 645.57}}) {
    const double above = std::nextafter(j.T, 1000.0);
    EXPECT_NEAR(j.bound(j.T), j.bound(above), 1e-9) << j.name << " at " << j.T << " K";
  }
  for (double T = 230; T < 647.07; T += 0.01)
    ASSERT_LT(Saul::liquidSpinodalVolume(T), Saul::gasSpinodalVolume(T)) << T;
}

// The middle pieces are cubics in sqrt(647.067 - T) fitted to the model's mechanical spinodal,
// plus the straight line c(T) that carries the mismatch of the printed pieces at the joints
// (e0 at T0, e1 at T1: printed neighbour minus cubic): within 0.1 cm3/mol of the spinodal
// volume plus c(T) at every kelvin.
TEST(SaulSpinodalVolumes, MiddlePiecesFollowTheSpinodalOfTheModel)
{
  struct Branch {
    const char* name;
    double (*bound)(double);
    double T0, T1, e0, e1;  // K, cm3/mol
  };
  const Branch branches[] = {
      {"liquid", Saul::liquidSpinodalVolume, 632.57, 646.57, 1.7675, -0.0266},
      {"gas", Saul::gasSpinodalVolume, 603.57, 645.57, 2.5401, -0.1069}};
  Saul water(kLiquid);
  for (const Branch& b : branches) {
    for (double T = std::ceil(b.T0); T <= b.T1; T += 1) {
      const double c = (b.e0 * (b.T1 - T) + b.e1 * (T - b.T0)) / (b.T1 - b.T0);
      water.calculateSpinodalPoint(T, 1e-6 * (b.bound(T) - c));
      ASSERT_EQ(water.errorflag, 0) << b.name << " at " << T << " K";
      EXPECT_NEAR(b.bound(T), 1e6 * water.V + c, 0.1) << b.name << " at " << T << " K";
    }
  }
}

}  // namespace
