#include "kaldux/water/HGK.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kaldux/water/HGKbase.h"
#include "kaldux/water/HGKid.h"
#include "kaldux/water/HGKres.h"
#include "kaldux/water/WagnerPruss.h"
#include "water/WaterModelCheck.h"
#include "fluid/CountRefusal.h"

using namespace kaldux;
using watertest::InstabilityCase;

namespace {

constexpr double kM = 0.018015268;  // kg/mol

// The water base's critical-point guesses, 650 K and 6e-5 m3/mol; two terms, the base term
// first.
TEST(HGK, NewModelIsOneComponentWater)
{
  watertest::expectNewWaterModel<HGK, HGKbase, HGKid>(
      "Haar-Gallagher-Kell", {.Vl0 = 1.7e-5, .Vv0 = 2e-4, .TcEstimate = 650.0, .VcEstimate = 6e-5,
                              .terms = 2});
  HGK water(kLiquid);
  EXPECT_NE(dynamic_cast<HGKres*>(water.interactions[1]), nullptr);
}

// --- States of the model ---------------------------------------------------------------------

// Densities and saturation pressures computed from these formulas when the model was written
// (they lie within 1.5e-3 of IAPWS-95): a check of the transcribed coefficients. The densities
// to the digits given; the saturation pressures within 1e-5 (the solve here, whose pressures
// and Gibbs energies of the two phases agree to 1e-9, gives 2.455279 bar at 400 K and 15.53629
// bar at 473.15 K). The critical point from the water guesses; the publication gives 647.126 K
// and 22.055 MPa.
TEST(HGK, DensitiesSaturationPressuresAndCriticalPoint)
{
  struct Density {
    double T, P;  // K, bar
    int kind;
    double rho, tol;  // kg/m3, relative
  };
  for (Density d : {Density{300, 1, kLiquid, 996.5668, 5e-8},
                    Density{373.15, 1, kLiquid, 958.3917, 5e-8},
                    Density{500, 100, kLiquid, 838.1691, 6e-8},
                    Density{600, 200, kLiquid, 675.4568, 8e-8},
                    Density{300, 1000, kLiquid, 1037.156, 5e-7},
                    Density{700, 300, kVapour, 184.1626, 3e-7},
                    Density{1000, 1000, kVapour, 265.8466, 2e-7}}) {
    HGK water(d.kind);
    watertest::expectDensity(water, d.T, d.P, d.rho, d.tol);
  }
  struct Saturation {
    double T, P;  // K, bar
  };
  for (Saturation s : {Saturation{400, 2.455302}, Saturation{473.15, 15.53627},
                       Saturation{500, 26.37254}, Saturation{600, 123.3932}}) {
    HGK water(kLiquid);
    watertest::expectSaturationPressure(water, s.T, s.P, 1e-5);
  }
  HGK water(kLiquid);
  watertest::expectCriticalPoint(water, {647.124, 60.71, 220.53}, 1e-4);
}

// The publication's zero of energy and entropy: the saturated liquid at the triple point (to
// the rounding of the constants of the ideal-gas function: 1.3 J/mol, 0.004 J/(mol K)).
TEST(HGK, EnergyAndEntropyVanishForTheLiquidAtTheTriplePoint)
{
  HGK water(kLiquid);
  water.calculateTheSaturationPressure(273.16);
  ASSERT_EQ(water.errorflag, 0);
  EXPECT_NEAR(water.P, 611.655, 0.05);
  water.volume(water.Vl);
  water.calculate_state_functions();
  EXPECT_NEAR(water.U, 0.0, 2.0);
  EXPECT_NEAR(water.S, 0.0, 0.01);
}

// The fugacity form of the ideal-gas term, the base term's ln(rho R T/P0) and the phase's
// start ln V - 1 leave ln phi = A_res + Z - 1 - ln Z, A_res the sum of the two terms less
// ln(rho R T/P0): at vanishing density ln phi tends to 0 (it tended to 3.566e-6 when the
// fugacity form's constant was 1.3511525429437024 for 91/6 - ln 1e6 = 1.3511561087).
TEST(HGK, FugacityCoefficientFollowsTheResidualPart)
{
  const double T = 500;
  for (double V : {kM / 838.0, kM / 4.5, 1e6}) {
    SCOPED_TRACE(V);
    HGK water(kLiquid);
    water.temperature(T);
    water.volume(V);
    water.calculate_fugacities();
    const double lnPhi = std::log(water.fugcoef[0]);
    const double Z = water.Z;
    const double lnIdeal = std::log(0.4615 * 18.015268 * T / 0.101325) - std::log(1e6 * V);
    double aRes = -lnIdeal;
    for (int k = 0; k < 2; ++k) {
      water.interactions[k]->calculate();
      aRes += water.interactions[k]->derivatives[kA];
    }
    EXPECT_NEAR(lnPhi, aRes + Z - 1 - std::log(Z), 1e-12 * (1 + std::fabs(lnPhi)));
  }
}

// The base and residual terms take one component only: another count is refused (before, the
// program ended).
TEST(HGK, TheTermsTakeOneComponentOnly)
{
  HGKbase base;
  fluidtest::expectOtherCountsRefused(base, {2, 0});
  HGKres residual;
  fluidtest::expectOtherCountsRefused(residual, {2});
}

// --- Mechanical instability ------------------------------------------------------------------

class HGKInstability : public testing::TestWithParam<InstabilityCase> {};

TEST_P(HGKInstability, FollowsTheFittedBounds)
{
  const InstabilityCase& c = GetParam();
  HGK water(kLiquid);
  EXPECT_EQ(water.isInstable(c.T, c.V), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    HGK, HGKInstability,
    testing::Values(
        InstabilityCase{"below_230K_any_volume", 229.99, 1.0, 1},
        InstabilityCase{"below_230K_liquid", 100, 1e-5, 1},
        // at 500 K the bounds are about 24.54 and 371.14 cm3/mol
        InstabilityCase{"500K_inside", 500, 1e-4, 1},
        InstabilityCase{"500K_liquid", 500, 24.5e-6, 0},
        InstabilityCase{"500K_above_liquid_bound", 500, 24.6e-6, 1},
        InstabilityCase{"500K_below_vapour_bound", 500, 371e-6, 1},
        InstabilityCase{"500K_vapour", 500, 372e-6, 0},
        // in the mended range (637.13 to 646.13 K) the liquid bound runs from 54.69 to 27.53
        // cm3/mol (46.03 at 640 K, 27.92 at 646 K), the vapour bound 103.2 at 640 K
        InstabilityCase{"640K_liquid", 640, 45e-6, 0},
        InstabilityCase{"640K_inside", 640, 47e-6, 1},
        InstabilityCase{"640K_vapour", 640, 104e-6, 0},
        InstabilityCase{"646K_inside", 646, 30e-6, 1},
        InstabilityCase{"646K_liquid", 646, 27e-6, 0},
        // above 646.13 K the last piece, below the vapour bound up to 647.13 K
        InstabilityCase{"647K_inside", 647, 60e-6, 1},
        InstabilityCase{"at_647_13K_nothing", 647.13, 60e-6, 0},
        InstabilityCase{"700K_nothing", 700, 60e-6, 0},
        InstabilityCase{"temperature_not_a_number", NAN, 60e-6, 0}),
    watertest::instabilityCaseName);

// The bounds are strict; the liquid bound of the mended range joins its neighbours at both
// ends and stays below the vapour bound.
TEST(HGK, InstabilityBoundsAreStrictAndTheMendedRangeJoinsItsNeighbours)
{
  HGK water(kLiquid);
  for (double T : {230.0, 400.0, 600.0, 640.0, 647.0}) {
    SCOPED_TRACE(T);
    const double vl = 1e-6 * HGK::liquidSpinodalBound(T);
    const double vv = 1e-6 * HGK::vapourSpinodalBound(T);
    ASSERT_LT(vl, vv);
    EXPECT_EQ(water.isInstable(T, vl), 0);
    EXPECT_EQ(water.isInstable(T, vv), 0);
    EXPECT_EQ(water.isInstable(T, 0.5 * (vl + vv)), 1);
  }
  const double eps = 1e-9;
  for (double T : {637.13, 646.13}) {
    SCOPED_TRACE(T);
    EXPECT_NEAR(HGK::liquidSpinodalBound(T + eps), HGK::liquidSpinodalBound(T), 1e-6);
  }
  EXPECT_NEAR(HGK::liquidSpinodalBound(637.13), 54.69, 0.005);
  EXPECT_NEAR(HGK::liquidSpinodalBound(646.13), 27.53, 0.005);
  for (double T = 637.13; T <= 646.13; T += 0.5) {
    EXPECT_GT(HGK::liquidSpinodalBound(T), 27.5) << T;
    EXPECT_LT(HGK::liquidSpinodalBound(T), HGK::vapourSpinodalBound(T)) << T;
  }
}

// cp of saturated steam at 250 C is 6 % below IAPWS-95's 4.0105 J/(g K) (python iapws), as
// the published equation gives it: the base function and the 40 residual terms of Kestin,
// Sengers, Kamgar-Parsi and Levelt Sengers 1984 with the ideal-gas function of the NBS/NRC Steam
// Tables, evaluated independently in Python, give 3.772446 J/(g K) at the model's own saturated
// vapour density. The ideal-gas part and the steam of half that density agree with IAPWS-95
// within 0.5 %: the departure is the residual function's near saturation.
TEST(HGK, SaturatedSteamHeatCapacityIsThatOfThePublishedEquation)
{
  HGK water(kLiquid);
  watertest::expectSteamHeatCapacitiesAt250C(water, 3.772446, 5e-3);
}

}  // namespace
