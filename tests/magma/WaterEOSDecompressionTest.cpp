// Decompression end states on the reference model (IAPWS-95): the irreversible end state against a
// constant pressure checked on its energy balance, the isentropic end state at 1 bar, and the
// two-phase state on the lever rule.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kaldux/numeric/SideBracket.h"
#include "kaldux/water/HGK.h"
#include "kaldux/water/Hill.h"
#include "kaldux/water/Keenan.h"
#include "kaldux/water/VapourOfWater.h"
#include "kaldux/water/WagnerPruss.h"
#include "kaldux/water/WaterModelMakers.h"

using namespace kaldux;

namespace {

constexpr double kM = 0.018015268;

// Water that records the (T, liquid start volume) of every volume solve and the (T, V) of
// every volume it is given.
struct TracedWater : WagnerPruss {
  TracedWater() : WagnerPruss(kLiquid) {}
  void calculate_molar_volume() override
  {
    solves.emplace_back(T, estimate_Vl0());
    WagnerPruss::calculate_molar_volume();
  }
  void volume(double v) override
  {
    volumes.emplace_back(T, v);
    WagnerPruss::volume(v);
  }
  std::vector<std::pair<double, double>> solves;
  std::vector<std::pair<double, double>> volumes;
};

// Steam at 1000 C and 200 bar, the expansion panel's default state.
struct State {
  double T, V, U, S;
};
State steamAt1000C200bar(WaterEOS& w)
{
  w.set_the_phase_as(kVapour);
  w.calculateFromTP(1273.15, 200, 0);
  return {w.T, w.V, w.U, w.S};
}

}  // namespace

TEST(WaterEOSDecompression, IrreversibleResidualIsTheEnergyBalanceWithTheMagmaHeat)
{
  WagnerPruss w(kLiquid);
  w.magmaMassRatio = 0.5;
  w.magmaTsol = 900;
  w.magmaTliq = 1200;
  const double P = 1e5, V0 = 2e-4, U0 = 60000, T0 = 1273.15;
  struct Case {
    const char* what;
    double T, C, L;
    double latentPerMole;  // the magma's latent heat from T0 to T, J per mole of water
  } cases[] = {
      {"water alone: the plain balance", 800, 0, 350e3, 0},
      {"fragments without latent heat", 800, 120, 0, 0},
      // from above the liquidus to 800 K the whole latent heat is released
      {"fragments crystallising", 800, 120, 350e3, -350e3 * kM / 0.5},
      {"fragments half crystallised", 1050, 120, 350e3, -0.5 * 350e3 * kM / 0.5},
  };
  WagnerPruss reference(kLiquid);
  for (const Case& c : cases) {
    w.magmaLatentHeat = c.L;
    double data[5] = {P, V0, U0, c.C, T0};
    const double f = w.equationForIrreversibleDecompression(c.T, data);
    ASSERT_EQ(w.evaluationError, 0) << c.what;
    reference.calculateFromTP(c.T, P * 1e-5, 0);
    const double want =
        (reference.U - U0) + P * (reference.V - V0) + c.C * (c.T - T0) + c.latentPerMole;
    EXPECT_NEAR(f, want, 1e-9 * std::fabs(want)) << c.what;
    EXPECT_DOUBLE_EQ(w.Vl0, w.V) << c.what;  // the next trial starts there
  }
  double data[5] = {P, V0, U0, 0, T0};
  EXPECT_EQ(w.equationForIrreversibleDecompression(-1, data), 0.0);
  EXPECT_EQ(w.evaluationError, 1);
}

// The irreversible balance rejected HGK's stable compressed liquid next to its own critical
// point as lying beyond a spinodal, judged by IAPWS-95's fitted spinodal volumes below 647.1 K
// (HGK at 646.9 K and 0.01 bar above its own saturation: 53.45 cm3/mol, water's fitted liquid
// spinodal 51.31, HGK's own saturated liquid 54.84): a model is judged on its own isotherm
// below its own Tc. The balance there is (U - U0) + Pex (V - V0) = -100 J/mol for U0 100 J/mol
// above the model's own U at that state; IAPWS-95 keeps its fitted spinodals.
TEST(WaterEOSDecompression, TheIrreversibleBalanceJudgesEachModelOnItsOwnSpinodals)
{
  struct Case {
    const char* what;
    bool hgk;  // else IAPWS-95
    double t;  // K
  } cases[] = {
      {"HGK at 646.9 K", true, 646.9},
      {"HGK at 647.05 K", true, 647.05},
      {"HGK at 647.09 K", true, 647.09},
      {"IAPWS-95 at 646.9 K", false, 646.9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<WaterEOS> w;
    if (c.hgk)
      w = std::make_unique<HGK>(kLiquid);
    else
      w = std::make_unique<WagnerPruss>(kLiquid);
    w->pairRefusal.clear();
    w->solveSaturationAtT(c.t);
    // HGK's pairs from 646.0986 K to water's Tc are refused, their liquid past water's
    // spinodal; the model's own pair stays for the balance, which judges its own isotherm
    if (c.hgk && w->errorflag != 0) {
      EXPECT_NE(w->pairRefusal.find("is none of water's"), std::string::npos) << w->refusal;
      w->errorflag = 0;
    }
    ASSERT_TRUE(w->holdsSaturationAtT(c.t));
    const double Pex = 1e-5 * w->P + 0.01, Vl = w->Vl;  // bar, m3/mol
    w->set_the_phase_as(kLiquid);
    w->Vl0 = Vl;
    w->calculateFromTP(c.t, Pex, 0);
    ASSERT_EQ(w->errorflag, 0);
    ASSERT_LT(w->V, Vl);
    ASSERT_LT(w->dPdV, 0);
    double data[5] = {1e5 * Pex, w->V, w->U + 100, 0, c.t};
    w->Vl0 = Vl;
    w->evaluationError = 0;
    const double g = w->equationForIrreversibleDecompression(c.t, data);
    EXPECT_EQ(w->evaluationError, 0);
    EXPECT_NEAR(g, -100, 1e-6);
  }
}

TEST(WaterEOSDecompression, SteamFrom1000CAnd200barEndsOnItsBalanceAndItsIsentrope)
{
  WagnerPruss w(kLiquid);
  const State s3 = steamAt1000C200bar(w);
  // python3-iapws: 522.80482 cm3/mol, 135.02436 J/(mol K)
  EXPECT_NEAR(1e6 * s3.V, 522.80482, 1e-5);
  EXPECT_NEAR(s3.S, 135.02436, 1e-5);

  w.calculate_irreversible_decompression_point_at_fixed_p(s3.T, s3.V, 1e5, 0, s3.T);
  ASSERT_EQ(w.errorflag, 0);
  EXPECT_NEAR(w.T - 273.15, 734.06, 0.01);
  const double before = s3.U + 1e5 * s3.V;
  EXPECT_NEAR(w.U + 1e5 * w.V, before, 1e-8 * before);

  w.calculateAtmosphericDecompressionPoint(s3.S, 1);
  ASSERT_EQ(w.errorflag, 0);
  EXPECT_NEAR(w.T - 273.15, 125.35, 0.01);
  EXPECT_NEAR(w.S, s3.S, 1e-8);
  EXPECT_NEAR(w.P, 1e5, 1e-3);
}

TEST(WaterEOSDecompression, AWaterModelRunsTheWaterSearchNotThePlainFluidOne)
{
  // fragments that crystallise on the way: only the water search counts their latent heat
  WagnerPruss w(kLiquid);
  w.magmaMassRatio = 0.5;
  w.magmaLatentHeat = 350e3;
  w.magmaTsol = 900;
  w.magmaTliq = 1400;
  const State s3 = steamAt1000C200bar(w);
  const double C = kM * 1200 / 0.5;
  w.calculate_irreversible_decompression_point_at_fixed_p(s3.T, s3.V, 1e5, C, s3.T);
  ASSERT_EQ(w.errorflag, 0);
  const double latent = w.calculateLatentHeatTerm(s3.T, w.T) * kM / 0.5;
  EXPECT_LT(latent, -1000);  // the end state lies inside the crystallisation interval
  const double sensible = (w.U - s3.U) + C * (w.T - s3.T) + 1e5 * (w.V - s3.V);
  EXPECT_NEAR(sensible + latent, 0, 1e-6 * std::fabs(latent));
  const double withLatentHeat = w.T;

  FluidPhase& plain = w;
  plain.calculate_irreversible_decompression_point_at_fixed_p(s3.T, s3.V, 1e5, C, s3.T);
  ASSERT_EQ(w.errorflag, 0);
  EXPECT_NEAR((w.U - s3.U) + C * (w.T - s3.T) + 1e5 * (w.V - s3.V), 0, 1e-6 * std::fabs(latent));
  EXPECT_GT(withLatentHeat, w.T + 1);  // the crystallising fragments keep the water warmer
}

TEST(WaterEOSDecompression, AFailedSearchIsRetriedFromTheStartOfItsPressure)
{
  // a start below the bounds of the search fails before any trial
  struct Case {
    const char* what;
    double T0, P0;  // start state, K and bar
    double P;       // end pressure, Pa
    double T;       // first trial of the retry, K
    double Vl0;     // liquid start volume of that trial, m3/mol
  } cases[] = {
      {"above 220 bar, from the dense side", 660, 400, 2.5e7, 640, 1.234e-5},
      {"at 1 bar, from a vapour-like liquid volume", 1273.15, 200, 1e5, 590, 0.00026},
  };
  for (const Case& c : cases) {
    TracedWater w;
    w.calculateFromTP(c.T0, c.P0, 0);
    const State s3{w.T, w.V, w.U, w.S};
    w.Vl0 = 1.234e-5;
    w.solves.clear();
    w.calculate_irreversible_decompression_point_at_fixed_p(s3.T, s3.V, c.P, 0, 100);
    ASSERT_FALSE(w.solves.empty()) << c.what;
    EXPECT_DOUBLE_EQ(w.solves.front().first, c.T) << c.what;
    EXPECT_DOUBLE_EQ(w.solves.front().second, c.Vl0) << c.what;
    EXPECT_EQ(w.errorflag, 0) << c.what;
    EXPECT_NEAR(w.U + c.P * w.V, s3.U + c.P * s3.V, 1e-8 * (s3.U + c.P * s3.V)) << c.what;
  }
}

TEST(WaterEOSDecompression, TheIsentropicSearchStartsFromTheFitOfItsEntropy)
{
  // above 120 J/(mol K): 373.15 K and the ideal-gas volume at 1 bar
  TracedWater w;
  w.volumes.clear();
  w.calculateAtmosphericDecompressionPoint(150, 1);
  ASSERT_FALSE(w.volumes.empty());
  EXPECT_DOUBLE_EQ(w.volumes.front().first, 373.15);
  EXPECT_DOUBLE_EQ(w.volumes.front().second, 373.15 * 8.31434 * 10 * 1e-6);
  ASSERT_EQ(w.errorflag, 0);
  EXPECT_NEAR(w.S, 150, 1e-8);
  EXPECT_NEAR(w.P, 1e5, 1e-3);
}

TEST(WaterEOSDecompression, EntropyFromCoolingMagmaOnTheLeverRuleOrBeyondTheVapour)
{
  WagnerPruss w(kLiquid);
  w.magmaMassRatio = 0.2;
  w.magmaHeatCapacity = 1000;
  const double T0 = 1200, T = 450;
  const double dS = kM * 1000 / 0.2 * std::log(T0 / T);

  WagnerPruss sat(kLiquid);
  sat.calculateTheSaturationPressure(T);
  const double Vl = sat.Vl, Vv = sat.Vv;
  sat.volume(Vl);
  sat.calculate_state_functions();
  const double Sl = sat.S, Ul = sat.U;
  sat.volume(Vv);
  sat.calculate_state_functions();
  const double Sv = sat.S, Uv = sat.U;

  // half-way between the saturated entropies after the magma's share
  const double S0 = (Sl + Sv) / 2 - dS;
  EXPECT_NEAR(w.calculateIsentropicMixtureState(S0, T0, T), 0.5, 1e-9);
  EXPECT_NEAR(w.U, (Ul + Uv) / 2, 1e-6);
  EXPECT_NEAR(w.V, (Vl + Vv) / 2, 1e-12);

  // above the vapour entropy: superheated vapour of that entropy at T
  EXPECT_EQ(w.calculateIsentropicMixtureState(Sv + 5 - dS, T0, T), 0.0);
  EXPECT_EQ(w.errorflag, 0);
  EXPECT_NEAR(w.S, Sv + 5, 1e-8);
  EXPECT_GT(w.V, Vv);
  EXPECT_DOUBLE_EQ(w.T, T);
}

// No saturation at T (above the critical temperature 647.096 K, below the triple point): no
// liquid fraction, the flag set with the reason and nothing on the standard output (a fraction
// of 1, all liquid, was returned with "Error calculation" printed)
TEST(WaterEOSDecompression, NoSaturationAtTheTemperatureIsNoFraction)
{
  for (const double T : {700.0, 650.0, 200.0}) {
    SCOPED_TRACE(T);
    WagnerPruss w(kLiquid);
    w.magmaMassRatio = 0.2;
    w.magmaHeatCapacity = 1000;
    testing::internal::CaptureStdout();
    const double x = w.calculateIsentropicMixtureState(100, 1200, T);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(std::isnan(x)) << x;
    EXPECT_EQ(w.errorflag, 1);
    EXPECT_FALSE(w.refusal.empty());
  }
}

TEST(WaterEOSDecompression, TheIsentropicEndIsFoundAtEveryExternalPressure)
{
  // the single phase of entropy S at Pex from the triple-point to the critical pressure, liquid
  // and vapour: IAPWS-95 (python3-iapws, its Helmholtz function at
  // (T, rho), the root of P at T and of S along the isobar found by bisection on the stable
  // side). The fitted starts are made at 1 bar: vapour ends below about 0.3 bar were missed, the
  // entropy falling from 168.88 to 105.16 J/(mol K) at 0.15 bar with the flag set
  struct Case {
    double Pex, S;  // bar, J/(mol K)
    double T, U;    // K, J/mol
  } cases[] = {
      {0.00612, 170, 317.4293, 43909.097},  // vapour
      {0.00612, 200, 741.9048, 55507.647},  // vapour
      {0.01, 0.5, 274.9638, 137.030},  // liquid
      {0.01, 170, 358.1568, 44947.668},  // vapour
      {0.05, 170, 527.1082, 49401.162},  // vapour
      {0.15, 0.5, 274.9637, 137.030},  // liquid
      {0.15, 10, 311.8554, 2920.527},  // liquid
      {0.15, 168.88, 657.6818, 53046.820},  // vapour
      {0.15, 170, 677.8234, 53627.099},  // vapour
      {0.3, 10, 311.8559, 2920.527},  // liquid
      {0.3, 140, 342.8876, 44473.630},  // vapour
      {0.3, 170, 789.2010, 56921.600},  // vapour
      {1, 0.5, 274.9635, 137.030},  // liquid
      {1, 10, 311.8578, 2920.527},  // liquid
      {1, 140, 457.9751, 47476.831},  // vapour
      {1, 170, 1013.9861, 64042.917},  // vapour
      {10, 30, 406.1232, 10061.134},  // liquid
      {10, 140, 775.6636, 56374.310},  // vapour
      {100, 60, 581.2461, 24791.391},  // liquid
      {100, 110, 650.9744, 50047.576},  // vapour
      {100, 140, 1241.5416, 71431.123},  // vapour
      {200, 0.5, 274.9608, 138.763},  // liquid
      {200, 60, 586.0382, 24798.073},  // liquid
      {200, 110, 764.2102, 52648.584},  // vapour
      {220.64, 30, 408.0731, 10063.251},  // liquid
      {220.64, 75, 646.3611, 33790.995},  // liquid
      {220.64, 85, 647.5401, 39435.035},  // above the critical temperature
      {220.64, 110, 781.7250, 53047.345},  // above the critical temperature
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Pex << " bar, " << c.S << " J/(mol K)");
    WagnerPruss w(kLiquid);
    w.calculateAtmosphericDecompressionPoint(c.S, c.Pex);
    ASSERT_EQ(w.errorflag, 0);
    EXPECT_NEAR(w.T, c.T, 1e-3);
    EXPECT_NEAR(w.U, c.U, 1e-3 + 1e-7 * std::fabs(c.U));
    EXPECT_NEAR(w.S, c.S, 3e-7);
    // (a liquid's pressure to a few Pa: its volume to 1e-9)
    EXPECT_NEAR(w.P, 1e5 * c.Pex, 1e-7 * 1e5 * c.Pex + 3);
    // the stable water at (T, Pex)
    WagnerPruss stable(kLiquid);
    stable.calculateStableStateFromTP(w.T, c.Pex, 0);
    EXPECT_NEAR(stable.V, w.V, 1e-7 * w.V);
  }
}

TEST(WaterEOSDecompression, TheIsentropicEndIsFoundNextToTheCriticalPressure)
{
  // Within a bar below the critical pressure the isobar's heat capacity diverges: its entropy
  // rose by more than the end's tolerance within the last digits of T, and the liquid end of
  // 79.1569 J/(mol K) at 220.6399 bar (pv Psurf 220.6399 m 0.35) was refused as "no single
  // phase". IAPWS-95 (tests/magma/reference/isentropic_ends.py: python3-iapws's Helmholtz
  // function, the isobar parametrised by density; IAPWS95(P, s) agrees to 1e-7 K). At
  // 220.63999 bar the saturated pair is resolved only 1e-5 K below Tc, a little below Pex: the
  // liquid end of 79.3 J/(mol K), 3e-7 K below the boiling point at Pex (647.0959963 K), was
  // refused as lying "above 6000 K".
  struct Case {
    double Pex, S;     // bar, J/(mol K)
    double T, U, rho;  // K, J/mol, kg/m3
  } cases[] = {
      {220.6399, 79.1569, 647.0959576, 36180.8793, 327.142},  // liquid
      {220.6399, 79.34, 647.0959626, 36284.2976, 323.135},    // liquid
      {220.6399, 79.45, 647.0959626, 36346.3980, 320.768},    // vapour
      {220.6399, 79.6, 647.0959657, 36431.0444, 317.585},     // vapour
      {220.639, 79.2, 647.0956247, 36205.2171, 326.188},      // liquid
      {220.639, 79.6, 647.0956275, 36431.0328, 317.582},      // vapour
      {220.6, 78.5, 647.0809223, 35809.0747, 342.143},        // liquid
      {220.6, 80.4, 647.0811606, 36881.4688, 301.390},        // vapour
      // above the saturation the solve at P accepts, 1e-5 K below Tc
      {220.63999, 79.3, 647.0959960, 36261.7117, 324.004},  // liquid
      {220.63999, 79.5, 647.0959967, 36374.6197, 319.701},  // vapour
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Pex << " bar, " << c.S << " J/(mol K)");
    WagnerPruss w(kLiquid);
    testing::internal::CaptureStderr();
    w.calculateAtmosphericDecompressionPoint(c.S, c.Pex);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(w.errorflag, 0);
    EXPECT_NEAR(w.T, c.T, 2e-7);
    EXPECT_NEAR(w.U, c.U, 1e-3);
    EXPECT_NEAR(WagnerPruss::kMolarMass / w.V, c.rho, 2e-3);
    EXPECT_NEAR(w.S, c.S, 3e-7);
    EXPECT_NEAR(w.P, 1e5 * c.Pex, 3);
    EXPECT_LT(w.dPdV, 0);
    // on its side of the saturated states at Pex
    WagnerPruss sat(kLiquid);
    const SaturatedPair pair = sat.calculateSaturatedPairAtP(c.Pex);
    ASSERT_EQ(sat.errorflag, 0);
    if (c.S < pair.Sl)
      EXPECT_LE(w.V, pair.Vl);
    else
      EXPECT_GE(w.V, pair.Vv);
  }
}

TEST(WaterEOSDecompression, NoSinglePhaseOfTheEntropyIsAFailureWithItsReason)
{
  // between the saturated entropies at Pex the end is a two-phase mixture (1 bar: 23.47 and
  // 132.57 J/(mol K), IAPWS-95); a liquid end below the model's lowest temperature, or an
  // entropy that is no number, has none either
  struct Case {
    const char* what;
    double S, Pex;
    const char* said;
  } cases[] = {
      {"two-phase at 1 bar", 80, 1, "it lies between the saturated liquid and vapour"},
      {"two-phase at 0.15 bar", 100, 0.15, "it lies between the saturated liquid and vapour"},
      {"below the lowest temperature", -40, 1, "below the lowest temperature of the model's liquid"},
      {"no entropy", std::nan(""), 1, "no such state asked for"},
      {"no pressure", 100, 0, "no such state asked for"},
  };
  for (const Case& c : cases) {
    WagnerPruss w(kLiquid);
    w.magmaMassRatio = 0.3;
    testing::internal::CaptureStderr();
    w.calculateAtmosphericDecompressionPoint(c.S, c.Pex);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(w.errorflag, 1) << c.what;
    EXPECT_NE(err.find("Failed to find decompression point 0.300000: no single phase of water"),
              std::string::npos)
        << c.what << ": " << err;
    EXPECT_NE(err.find(c.said), std::string::npos) << c.what << ": " << err;
  }
}

// Supercooled liquid expands irreversibly to a liquid at 1 bar just above its spinodal there
// (233.62 K): the search stepped down from the boiling point to 230 K, where no liquid at 1 bar
// exists, and gave up, leaving T at 230 K. IAPWS-95 (python3-iapws, U + Pex V of the state kept
// at 1 bar): the ends below.
TEST(WaterEOSDecompression, SupercooledLiquidExpandsIrreversiblyToTheLiquidAboveItsSpinodal)
{
  struct Case {
    double T3, P3, V3;  // K, bar (0 where V3 is given), cm3/mol
    double reference;   // K
  } cases[] = {
      {235.15, 1.5, 0, 235.156324019}, {232.0, 200, 0, 234.474201171},
      {238.15, 100, 0, 239.048637311}, {239.15, 1000, 0, 244.097020204},
      {232.0, 0, 18.0, 236.235911070},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.T3) + " " + std::to_string(c.P3) + " " + std::to_string(c.V3));
    WagnerPruss w(kLiquid);
    if (c.V3 > 0) {
      w.temperature(c.T3);
      w.volume(1e-6 * c.V3);
      w.calculate_state_functions();
    } else {
      w.calculateFromTP(c.T3, c.P3, 0);
    }
    ASSERT_EQ(w.errorflag, 0);
    const double U0 = w.U, V0 = w.V;
    const double Pex = 1e5;
    testing::internal::CaptureStderr();
    w.calculate_irreversible_decompression_point_at_fixed_p(c.T3, V0, Pex, 0, c.T3);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(w.errorflag, 0) << w.refusal;
    EXPECT_NEAR(w.T, c.reference, 1e-5);
    EXPECT_NEAR(w.P, Pex, 1e-6 * Pex);
    EXPECT_NEAR(w.U - U0 + Pex * (w.V - V0), 0, 1e-6 * std::fabs(U0));
    EXPECT_LT(w.dPdV, 0);
    EXPECT_LT(w.V, 2e-5);  // the liquid
  }
}

// A state at the top of a model's temperature range expands irreversibly to an end inside it:
// the search's second trial stepped 1e-4 K above its start, beyond Keenan's 1573.15 K, and
// Keenan's expansion from 1300 C and 900 bar to 1 bar found no end. Each end keeps U + Pex V.
// IAPWS-95 (python3-iapws, U + Pex V kept from 1300 C and 900 bar to 1 bar): 961.127 C.
TEST(WaterEOSDecompression, AStartAtTheTopOfTheModelsRangeFindsItsIrreversibleEnd)
{
  struct Case {
    const char* model;
    std::unique_ptr<WaterEOS> w;
    double T3, P3;  // K, bar
    double reference;  // end temperature (K), 0 where none is quoted
  };
  Case cases[] = {
      {"Keenan", std::make_unique<Keenan>(kVapour), Keenan::kTmax, 900, 0},
      {"Keenan", std::make_unique<Keenan>(kVapour), Keenan::kTmax, 999, 0},
      {"HGK", std::make_unique<HGK>(kVapour), HGK::kTmax, 1000, 0},
      {"Hill", std::make_unique<Hill>(kVapour), Hill::kTmax, 1000, 0},
      {"IAPWS-95", std::make_unique<WagnerPruss>(kVapour), 1573.15, 900, 961.127 + 273.15},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + std::to_string(c.P3));
    WaterEOS& w = *c.w;
    w.calculateFromTP(c.T3, c.P3, 0);
    ASSERT_EQ(w.errorflag, 0);
    const double U0 = w.U, V0 = w.V;
    const double Pex = 1e5;
    w.calculate_irreversible_decompression_point_at_fixed_p(c.T3, V0, Pex, 0, c.T3);
    ASSERT_EQ(w.errorflag, 0);
    EXPECT_LT(w.T, c.T3);
    EXPECT_GT(w.T, 373.15);
    EXPECT_NEAR(w.P, Pex, 1e-6 * Pex);
    EXPECT_NEAR(w.U - U0 + Pex * (w.V - V0), 0, 1e-6 * std::fabs(U0));
    if (c.reference > 0) {
      EXPECT_NEAR(w.T, c.reference, 0.05);
    }
  }
}

TEST(WaterEOSDecompression, TheIrreversibleEndIsTheStableWaterAtTheExternalPressure)
{
  // IAPWS-95 (python3-iapws, stable state at Pex closing (U - U0) + cm (T - T0) +
  // Pex (V - V0) = 0; a two-phase end where the saturated liquid has too little energy and the
  // saturated vapour too much)
  struct Case {
    const char* what;
    double T0, P0, Pex, cm;  // K, bar, bar, J/(mol K)
    int kind;                // kLiquid, kVapour, or 0 for a two-phase end
    double T;                // end, or boiling point at Pex, K
  } cases[] = {
      {"liquid below the boiling point", 400, 100, 10, 0, kLiquid, 399.2117018},
      {"vapour start to vapour", 600, 50, 10, 0, kVapour, 465.6174854},
      {"liquid flashing, 23.75 % steam", 560, 200, 10, 0, 0, 453.028008},
      {"liquid flashing with fragments, 53.2 % steam", 560, 200, 10, 100, 0, 453.028008},
      {"fragments hold it above boiling: steam", 560, 200, 10, 1e6, kVapour, 559.9678909},
      {"liquid flashing at 1 bar, 24.3 % steam", 500, 100, 1, 0, 0, 372.755929},
      {"liquid to steam at 1 bar", 500, 100, 1, 1e6, kVapour, 499.9646339},
  };
  for (const Case& c : cases) {
    WagnerPruss w(kLiquid);
    w.magmaLatentHeat = 0;
    w.calculateStableStateFromTP(c.T0, c.P0, 0);
    ASSERT_EQ(w.errorflag, 0) << c.what;
    const State s0{w.T, w.V, w.U, w.S};
    const double Pex = 1e5 * c.Pex;
    w.calculate_irreversible_decompression_point_at_fixed_p(s0.T, s0.V, Pex, c.cm, s0.T);
    if (c.kind == 0) {
      EXPECT_EQ(w.errorflag, 1) << c.what << ": " << w.T << " K, " << 1e6 * w.V << " cm3/mol";
      EXPECT_NE(w.refusal.find("mixture of saturated liquid and vapour"), std::string::npos)
          << c.what << ": " << w.refusal;
      char boiling[32];
      std::snprintf(boiling, sizeof boiling, "%.4f", c.T);
      EXPECT_NE(w.refusal.find(boiling), std::string::npos) << c.what << ": " << w.refusal;
      continue;
    }
    ASSERT_EQ(w.errorflag, 0) << c.what << ": " << w.refusal;
    EXPECT_NEAR(w.T, c.T, 2e-5) << c.what;
    EXPECT_NEAR(w.P, Pex, 1e-6 * Pex) << c.what;
    EXPECT_NEAR((w.U - s0.U) + c.cm * (w.T - s0.T) + Pex * (w.V - s0.V), 0,
                irreversibleBalanceTolerance(s0.U, Pex * s0.V, c.cm, s0.T))
        << c.what;
    WagnerPruss stable(kLiquid);
    stable.calculateStableStateFromTP(w.T, c.Pex, 0);
    EXPECT_EQ(stable.phaseKind, c.kind) << c.what;
    EXPECT_NEAR(w.V, stable.V, 1e-9 * stable.V) << c.what;
  }
}

// Next to and above the critical pressure, where a model serves no saturated pair at Pex (HGK
// above 217.852 bar, Keenan above 216.813, Anderko H2O above 209.054, Duan above 182.975,
// Saul and Wagner above 219.458) or Pex lies at or above its critical pressure, the end is
// judged as every stable state of water is: a served end lies on water's side of its critical
// density and within the model's distance from IAPWS-95 there; a refused one says why. The
// references are IAPWS-95's ends of the same balance (python3-iapws), with its density.
// Before, HGK served a liquid-like end of 367.3 kg/m3 at 647.2524 K and 221 bar (water is
// gas-like there, 278.5 kg/m3), Duan one of 397.3 kg/m3 at 649.152 K and 215 bar (water boils
// at 644.941 K there and the end is two-phase), and Hill one at 678.22 K inside the band where
// it gives no water.
TEST(WaterEOSDecompression, TheIrreversibleEndAtAnUnservedPairIsJudgedAsWater)
{
  enum Model { kIAPWS95 = 0, kAnderko = 1, kHill = 2, kSaul = 3, kHGK = 4, kKeenan = 5, kDuan = 6 };
  struct Case {
    const char* what;
    int model;
    double T0, P0, cm, Pex;  // K, bar, J/(mol K), bar
    double T;                // IAPWS-95's end (K); 0 where the end is refused
    double rho;              // IAPWS-95's density there (kg/m3)
    double tolerance;        // K, the model's distance from IAPWS-95 there
    const char* reason;      // with T 0: a part of the refusal
  } cases[] = {
      {"IAPWS-95 above its critical pressure", kIAPWS95, 700, 500, 0, 221, 647.2108435, 365.6951,
       2e-5, ""},
      {"IAPWS-95's vapour with fragments", kIAPWS95, 700, 500, 100, 219, 647.0444039, 216.9549,
       2e-5, ""},
      {"Saul and Wagner above its critical pressure", kSaul, 700, 500, 0, 221, 647.2108435,
       365.6951, 0.05, ""},
      {"Saul and Wagner's vapour above its hottest pair", kSaul, 700, 500, 100, 220, 647.4869464,
       218.6634, 0.01, ""},
      {"HGK above its critical pressure", kHGK, 700, 500, 0, 225, 648.5640505, 370.8088, 0.05,
       ""},
      {"HGK's vapour above its hottest pair", kHGK, 700, 500, 100, 219, 647.0444039, 216.9549,
       0.1, ""},
      {"Keenan's gas-like fluid", kKeenan, 700, 500, 100, 221, 647.9265598, 220.3739, 0.2, ""},
      {"Anderko H2O's gas-like fluid", kAnderko, 700, 500, 100, 221, 647.9265598, 220.3739, 0.1,
       ""},
      {"Hill above its band", kHill, 800, 500, 100, 221, 741.6916486, 84.3766, 0.15, ""},
      // Duan's first root, liquid-like 383.19 kg/m3 at 649.9956 K, is refused; its vapour is
      // water's gas-like end
      {"Duan's vapour past its refused liquid", kDuan, 650, 300, 1e6, 217, 649.9877916, 169.0904,
       0.002, ""},
      {"HGK liquid-like where water is gas-like", kHGK, 700, 500, 0, 221, 0, 0, 0,
       "is refused: above its critical temperature, 647.096 K, water is one fluid"},
      {"Keenan liquid-like where water is gas-like", kKeenan, 660, 260, 0, 221, 0, 0, 0,
       "it is gas-like"},
      {"Anderko H2O's liquid past water's spinodal", kAnderko, 700, 500, 0, 218, 0, 0, 0,
       "water has no liquid at"},
      {"Duan liquid-like where water is two-phase", kDuan, 700, 500, 0, 215, 0, 0, 0,
       "is refused: above its critical temperature"},
      {"Duan liquid-like with fragments", kDuan, 650, 300, 1e6, 221, 0, 0, 0, "is liquid-like"},
      {"Hill inside its band", kHill, 800, 500, 0, 221, 0, 0, 0,
       "Hill gives the states of water only below about 530 K"},
      {"HGK's pair at Pex not served", kHGK, 700, 500, 0, 219, 0, 0, 0,
       "no saturated states of water at 219 bar: its saturated liquid is refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<WaterEOS> w = waterModelMakers()[c.model].make();
    w->magmaLatentHeat = 0;
    w->calculateStableStateFromTP(c.T0, c.P0, 0);
    ASSERT_EQ(w->errorflag, 0) << w->refusal;
    const State s0{w->T, w->V, w->U, w->S};
    const double Pex = 1e5 * c.Pex;
    w->refusal.clear();
    w->calculateIrreversibleDecompressionFromEnergy(s0.T, s0.V, s0.U, Pex, c.cm, s0.T);
    if (c.T == 0) {
      EXPECT_EQ(w->errorflag, 1) << w->T << " K, " << w->M / w->V << " kg/m3";
      EXPECT_NE(w->refusal.find(c.reason), std::string::npos) << w->refusal;
      continue;
    }
    ASSERT_EQ(w->errorflag, 0) << w->refusal;
    EXPECT_NEAR(w->T, c.T, c.tolerance);
    EXPECT_NEAR(w->P, Pex, 1e-6 * Pex);
    EXPECT_NEAR((w->U - s0.U) + c.cm * (w->T - s0.T) + Pex * (w->V - s0.V), 0,
                irreversibleBalanceTolerance(s0.U, Pex * s0.V, c.cm, s0.T));
    // on water's side of its critical density, as IAPWS-95's end, and a state water has
    const double rho = w->M / w->V;
    EXPECT_EQ(rho > 322, c.rho > 322) << rho << " kg/m3";
    EXPECT_EQ(whyNoPhaseOfWater(*w, w->T, c.Pex, w->V), "");
  }
}

// The isentropic end at an unserved pair, or at or above the model's critical pressure, is
// judged as the irreversible one: IAPWS-95's ends of the start's entropy (python3-iapws) for the
// served ones; before, HGK served 371.9 kg/m3 at 647.2435 K and 221 bar, liquid-like where
// water is gas-like, and Duan 400.4 kg/m3 at 649.0741 K and 215 bar, where water's end is
// IAPWS-95's liquid of 425.8 kg/m3 at 644.9451 K.
TEST(WaterEOSDecompression, TheIsentropicEndAtAnUnservedPairIsJudgedAsWater)
{
  struct Case {
    const char* what;
    int model;               // as waterModelMakers: 0 IAPWS-95, 1 Anderko H2O, 3 Saul and
                             // Wagner, 4 HGK, 5 Keenan, 6 Duan
    double T0, P0, Pex;      // K, bar, bar
    double T;                // IAPWS-95's end (K); 0 where the end is refused
    double tolerance;        // K
    const char* reason;      // with T 0: a part of the refusal
  } cases[] = {
      {"IAPWS-95 above its critical pressure", 0, 700, 500, 221, 647.2026474, 2e-5, ""},
      {"Saul and Wagner above its critical pressure", 3, 700, 500, 221, 647.2026474, 0.05, ""},
      {"HGK above its critical pressure", 4, 700, 500, 225, 648.5371329, 0.05, ""},
      {"HGK liquid-like where water is gas-like", 4, 700, 500, 221, 0, 0, "it is gas-like"},
      {"Keenan liquid-like where water is gas-like", 5, 660, 260, 221, 0, 0, "it is gas-like"},
      {"Anderko H2O's liquid past water's spinodal", 1, 700, 500, 218, 0, 0,
       "water has no liquid at"},
      {"Duan liquid-like below its critical pressure", 6, 700, 500, 215, 0, 0,
       "is refused: above its critical temperature"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<WaterEOS> w = waterModelMakers()[c.model].make();
    w->calculateStableStateFromTP(c.T0, c.P0, 0);
    ASSERT_EQ(w->errorflag, 0) << w->refusal;
    const double s = w->S;
    w->refusal.clear();
    w->calculateAtmosphericDecompressionPoint(s, c.Pex);
    if (c.T == 0) {
      EXPECT_EQ(w->errorflag, 1) << w->T << " K, " << w->M / w->V << " kg/m3";
      EXPECT_NE(w->refusal.find(c.reason), std::string::npos) << w->refusal;
      continue;
    }
    ASSERT_EQ(w->errorflag, 0) << w->refusal;
    EXPECT_NEAR(w->T, c.T, c.tolerance);
    EXPECT_NEAR(w->S, s, 1e-7 + 1e-9 * std::fabs(s));
    EXPECT_NEAR(w->P, 1e5 * c.Pex, 1e-6 * 1e5 * c.Pex);
    EXPECT_EQ(whyNoPhaseOfWater(*w, w->T, c.Pex, w->V), "");
  }
}
