#include "kaldux/water/Hill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <utility>

#include "kaldux/fluid/CurveWriter.h"
#include "kaldux/water/HillRes.h"
#include "kaldux/water/Hillid.h"
#include "water/WaterModelCheck.h"

using namespace kaldux;

namespace {

constexpr double kM = 0.018015268;  // kg/mol

TEST(Hill, NewModelIsOneComponentWaterWithItsOwnCriticalGuesses)
{
  watertest::expectNewWaterModel<Hill, HillRes, Hillid>(
      "Hill", {.Vl0 = 1.8e-5, .Vv0 = 2e-4, .TcEstimate = 690.0, .VcEstimate = 4.74e-5});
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

// Densities and saturation pressures computed from these formulas when the model was written
// (2.2e-3 to 2.6e-3 below IAPWS-95 in the liquid): a check of the transcribed coefficients, to
// the digits given. The critical point from the model's guesses lies near 690 K, far above the
// 647.067 K of its reducing temperature.
TEST(Hill, DensitiesSaturationPressuresAndCriticalPoint)
{
  struct Density {
    double T, P;  // K, bar
    int kind;
    double rho, tol;  // kg/m3, relative
  };
  for (Density d : {Density{300, 1, kLiquid, 994.1438, 5e-8},
                    Density{373.15, 1, kLiquid, 956.0523, 5e-8},
                    Density{500, 100, kLiquid, 836.1756, 6e-8},
                    Density{500, 1, kVapour, 0.43517, 1.2e-5},
                    Density{1000, 1000, kVapour, 265.3783, 2e-7}}) {
    Hill water(d.kind);
    watertest::expectDensity(water, d.T, d.P, d.rho, d.tol);
  }
  for (auto [T, P] : {std::pair{400.0, 2.44961}, {473.15, 15.49943}}) {
    Hill water(kLiquid);
    watertest::expectSaturationPressure(water, T, P, 3e-6);
  }
  Hill water(kLiquid);
  watertest::expectCriticalPoint(water, {690.04, 47.41, 361.1}, 1e-4);
}

// The range the program gives the model: below 530 K and above 740 K its states are water's,
// IAPWS-95's (python iapws) within 0.3 % in density and 2 % in Cv.
TEST(Hill, StatesOutsideItsBandAreThoseOfIAPWS95)
{
  struct State {
    double T, P;  // K, bar
    int kind;
    double rho, cv;  // kg/m3, J/(mol K)
  };
  for (State s : {State{300, 1, kLiquid, 996.5563, 74.406}, {400, 100, kLiquid, 942.4180, 65.233},
                  {500, 20, kVapour, 9.5781, 35.061}, {520, 500, kLiquid, 846.1456, 56.589},
                  {750, 500, kVapour, 309.9338, 50.316}, {800, 300, kVapour, 105.0032, 39.616},
                  {1000, 1000, kVapour, 265.4456, 41.345}, {1200, 100, kVapour, 18.2304, 35.954}}) {
    Hill water(s.kind);
    water.temperature(s.T);
    water.pressure(s.P);
    water.calculate_molar_volume();
    ASSERT_EQ(water.errorflag, 0) << s.T << " K, " << s.P << " bar";
    water.calculate_state_functions();
    EXPECT_NEAR(water.M / water.V, s.rho, 3e-3 * s.rho) << s.T << " K, " << s.P << " bar";
    EXPECT_NEAR(water.Cv, s.cv, 0.02 * s.cv) << s.T << " K, " << s.P << " bar";
  }
}

// Beyond its range the model's states are thermally unstable and refused: the compressed liquid
// at 620 K and 200 bar (Cv < 0 there) and the saturated liquid from 593.87 K up, where its Cv
// falls below 3R/2 (17.3 J/(mol K) at 590 K, against 50.3 from IAPWS-95); below 530 K its
// states stand.
TEST(Hill, ThermallyUnstableStatesAreRefused)
{
  Hill water(kLiquid);
  water.temperature(620);
  water.pressure(200);
  water.calculate_molar_volume();
  EXPECT_EQ(water.errorflag, 1);
  for (double rho : {600.0, 640.0, 655.0}) {
    water.volume(water.M / rho);
    EXPECT_TRUE(water.isThermallyUnstable()) << rho;
  }
  water.pressure(500);
  water.calculate_molar_volume();
  EXPECT_EQ(water.errorflag, 0);
  EXPECT_GT(water.M / water.V, 690);

  // the saturation is refused over the whole band (530 to 740 K), thermally unstable or not
  for (auto [T, refused] : {std::pair{500.0, false}, {590.0, true}, {595.0, true},
                            {600.0, true}, {620.0, true}, {640.0, true}, {680.0, true}}) {
    water.calculateTheSaturationPressure(T);
    EXPECT_EQ(water.errorflag, refused ? 1 : 0) << T;
  }
}

// Below 530 K, where it serves water, the stable state of compressed water is its liquid: at
// 500 K and 150 bar the volume solve of the vapour kind found a root of 97.5 kg/m3 on a
// stretch of the isotherm between the spinodals (185 to 203 cm3/mol, Cv 6677.6 J/(mol K),
// speed of sound 7641 m/s) and the stable state took it. IAPWS-95 (python iapws): 842.3589
// kg/m3, Cv 57.977 J/(mol K), 1291.68 m/s; Hill's liquid is 840.48 kg/m3.
TEST(Hill, CompressedWaterBelowItsBandIsItsLiquid)
{
  Hill water(kLiquid);
  for (auto [T, P, rho, cv, w] : {std::tuple{500.0, 150.0, 842.3589, 57.977, 1291.68},
                                   std::tuple{495.0, 50.0, 840.1603, 58.372, 1268.87}}) {
    SCOPED_TRACE(T);
    water.calculateStableStateFromTP(T, P, 0);
    ASSERT_EQ(water.errorflag, 0) << water.refusal;
    EXPECT_NEAR(water.M / water.V, rho, 3e-3 * rho);
    EXPECT_NEAR(water.Cv, cv, 0.02 * cv);
    EXPECT_NEAR(water.soundSpeed, w, 0.02 * w);

    Hill vapour(kVapour);
    vapour.temperature(T);
    vapour.pressure(P);
    vapour.calculate_molar_volume();
    EXPECT_TRUE(vapour.errorflag == 1 || vapour.M / vapour.V > 600) << vapour.M / vapour.V;
  }
  // the states of that stretch, and of the stretched liquid of -24485 bar at 25 cm3/mol
  // (Cv 725 J/(mol K), 15.4 km/s), are no phase
  for (double v : {185.96e-6, 197.3e-6, 25e-6, 30e-6}) {
    water.calculateFromTV(500, v, 0);
    EXPECT_NE(water.whyNoPhase(), "") << v;
  }
  water.calculateFromTV(500, 21.4e-6, 0);
  EXPECT_EQ(water.whyNoPhase(), "");
}

// Between 530 and 740 K the model's states are not water's: the stable state and a state at
// T and V are refused, and say where the model serves.
TEST(Hill, StatesOfTheBandAreRefused)
{
  Hill water(kLiquid);
  water.calculateStableStateFromTP(620, 166.955, 0);
  EXPECT_EQ(water.errorflag, 1);
  EXPECT_NE(water.refusal.find("only below about 530 K and above about 740 K"), std::string::npos)
      << water.refusal;
  water.calculateFromTV(600, 40e-6, 0);
  EXPECT_TRUE(water.refusesState(600, 1e-5 * water.P, water.V, false));
  for (double T : {520.0, 750.0})
    EXPECT_FALSE(water.refusesState(T, 100, 40e-6, false)) << T;
}

// The tables of the model: the saturation curve runs from 530 K, the edge of the band the model
// refuses, down; its critical point (690.04 K) lies in that band, and its gas spinodal, which
// ends above 530 K, holds no state the model gives (it wrote 20 rows from 690 down to 680.5 K,
// states TV refuses).
TEST(Hill, CurvesFromTheCriticalPoint)
{
  Hill water(kLiquid);
  CurveArray saturation, gas;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  water.calculate_saturation_curve("", 2, water.TcEstimate, -1.0, water.VcEstimate,
                                   water.VcEstimate, water.Tmin, kArrayOutput, "", &saturation);
  EXPECT_EQ(water.errorflag, 0);
  water.calculateSpinodalCurve("", water.TcEstimate, water.VcEstimate, 1, water.Tmin,
                               kArrayOutput, "", &gas);
  testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(water.errorflag, 1);
  EXPECT_NE(err.find("the gas branch has no state the model gives"), std::string::npos) << err;
  // saturation rows of 28 values: P (bar) first, T (K) fourth
  ASSERT_GT(saturation.size() / 28, 300u);
  EXPECT_NEAR(saturation[3], 530, 1e-6);
  EXPECT_TRUE(gas.empty());
}

// The water start-value fits end at 647.096 K; this model has two phases up to its own
// critical point (690.04 K, 47.41 cm3/mol), where its start values come from the auxiliary
// equations about that point (they stopped at 647.096 K with "Supercritical fluid").
TEST(Hill, StartValuesReachItsOwnCriticalPoint)
{
  Hill water(kLiquid);
  testing::internal::CaptureStdout();
  water.initializeSaturationVolumesFromT("H2O", 680);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_LT(water.Vl0, water.Vc);
  EXPECT_GT(water.Vv0, water.Vc);
  // closing on the critical volume at the critical temperature
  water.initializeSaturationVolumesFromT("H2O", 690.04);
  EXPECT_NEAR(water.Vl0 / water.Vc, 1, 0.02);
  EXPECT_NEAR(water.Vv0 / water.Vc, 1, 0.02);
  water.Vl0 = 1;
  testing::internal::CaptureStdout();
  water.initializeSaturationVolumesFromT("H2O", 690.05);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Supercritical fluid\n");
  EXPECT_EQ(water.Vl0, 1);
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
  Hill water(kLiquid);
  watertest::expectIdealGasFugacityLimit(water);
}

}  // namespace

// The saturation refuses the temperatures whose states the model refuses (530 to 740 K), with
// the flag and the range; below them it is water's. IAPWS-95 (python3-iapws): 26.39196 bar,
// Vl 21.67085 cm3/mol at 500 K; 123.448 bar, Vl 27.741 cm3/mol at 600 K (the model gave
// 123.83 bar and 26.116 cm3/mol there, status 0); no saturation at 700 K.
TEST(Hill, SaturationRefusesTheTemperaturesItsStatesAreRefusedAt)
{
  const struct {
    const char* name;
    double T, P;  // K; bar, 0 for a pressure at T
    bool served;
    double Psat, Vl, Tsat;  // IAPWS-95: bar, cm3/mol, K
  } cases[] = {
      {"psat 600 K", 600, 0, false, 0, 0, 0},
      {"psat 700 K", 700, 0, false, 0, 0, 0},
      {"psat 500 K", 500, 0, true, 26.39196, 21.67085, 500},
      {"tsat 123.448 bar", 0, 123.448, false, 0, 0, 0},
      {"tsat 26.39196 bar", 0, 26.39196, true, 26.39196, 21.67085, 500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Hill water(kLiquid);
    testing::internal::CaptureStdout();
    if (c.P == 0)
      water.calculateTheSaturationPressure(c.T);
    else
      water.calculateTheSaturationTemperature(c.P, 0);
    testing::internal::GetCapturedStdout();
    if (!c.served) {
      EXPECT_EQ(water.errorflag, 1);
      EXPECT_NE(water.refusal.find("only below about 530 K and above about 740 K"),
                std::string::npos)
          << water.refusal;
      continue;
    }
    ASSERT_EQ(water.errorflag, 0) << water.refusal;
    // the model's accuracy below the band: 0.35 % in pressure and density
    EXPECT_NEAR(1e-5 * water.P / c.Psat, 1, 0.0035);
    EXPECT_NEAR(1e6 * water.Vl / c.Vl, 1, 0.0035);
    EXPECT_NEAR(water.T, c.Tsat, 0.5);
  }
}

// The saturation curves end at the edge of the band: from the critical point (690.04 K, inside
// it) the curve starts at 530 K, and upward from 500 K it ends there, without a critical row.
// Before, the first had rows from 530.94 to 602.94 K (Cv 0.022 J/(mol K) at 602.94 K, IAPWS-95
// 55.0) and the critical row at 690.04 K and 361.1 bar.
TEST(Hill, SaturationCurvesHaveNoRowInTheBand)
{
  const struct {
    const char* name;
    short type;
    double T, dT;
  } cases[] = {
      {"down from the critical point", 2, 690.04, -1},
      {"up from 500 K", 0, 500, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Hill water(kLiquid);
    double Vl = water.VcEstimate, Vv = water.VcEstimate;
    if (c.type == 0) {
      water.calculateTheSaturationPressure(c.T);
      ASSERT_EQ(water.errorflag, 0);
      Vl = water.Vl;
      Vv = water.Vv;
    }
    CurveArray curve;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    water.calculate_saturation_curve("", c.type, c.T, c.dT, Vl, Vv, water.Tmin, kArrayOutput,
                                     "", &curve);
    testing::internal::GetCapturedStdout();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(water.errorflag, 0) << said;
    // rows of 28 values, T the fourth
    ASSERT_GT(curve.size(), 28u);
    double highest = 0;
    for (std::size_t r = 0; r + 28 <= curve.size(); r += 28) {
      const double T = curve[r + 3];
      EXPECT_FALSE(T > Hill::kNotWaterFrom && T < Hill::kNotWaterTo) << T;
      highest = std::fmax(highest, T);
    }
    EXPECT_NEAR(highest, Hill::kNotWaterFrom, 1);
  }
}
