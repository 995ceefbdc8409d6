#include "kaldux/water/WagnerPruss.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <string>

#include "kaldux/water/Wagner.h"
#include "kaldux/water/Wagnerid.h"
#include "water/SaturationTable.h"
#include "water/WaterModelCheck.h"

using namespace kaldux;
using watertest::InstabilityCase;

namespace {

constexpr double kM = 0.018015268;  // kg/mol
// The molar gas constant of IAPWS-95: its 0.46151805 kJ/(kg K) times M.
constexpr double kRIapws = 0.46151805e3 * kM;
// n1 of the ideal-gas part: first edition (used here) minus the revised value (with which the
// release's tables are computed); s/R holds -n1.
constexpr double kDeltaN1 = -8.32044648201 - -8.3204464837497;

// Half a unit of the ninth significant digit.
double ninthDigit(double x)
{
  return 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(x))) - 8);
}

TEST(WagnerPruss, NewModelIsOneComponentWater)
{
  watertest::expectNewWaterModel<WagnerPruss, Wagner, Wagnerid>("Wagner & Pruss");
}

// --- Single-phase states ----------------------------------------------------------------------

struct StateCase {
  const char* name;
  double T, rho;       // K, kg/m3
  double p, cv, w, s;  // MPa, kJ/(kg K), m/s, kJ/(kg K)
  int kind;            // phase kind whose volume solve finds this state
  double rhoTol = 1e-8;  // relative, of the density from the volume solve
};

void PrintTo(const StateCase& c, std::ostream* os)
{
  *os << c.name;
}

class SinglePhaseState : public testing::TestWithParam<StateCase> {};

// Pressure, isochoric heat capacity, sound speed and entropy at (T, rho): the release's, to
// its last printed digit.
TEST_P(SinglePhaseState, MatchesTheRelease)
{
  const StateCase& c = GetParam();
  WagnerPruss water(c.kind);
  water.temperature(c.T);
  water.volume(kM / c.rho);
  water.calculate_state_functions();
  ASSERT_EQ(water.errorflag, 0);
  const double p = c.p, cv = c.cv, w = c.w;
  const double s = c.s - kRIapws / kM * 1e-3 * kDeltaN1;
  // In a liquid at low pressure P is the small difference of rho R T and its residual part; the
  // release's 14-digit coefficients fix that part to about 1e-12 rho R T (a factor 1400 above
  // the ninth digit of P at 300 K and 996.556 kg/m3).
  const double rhoRT = c.rho * kRIapws / kM * c.T * 1e-6;  // MPa
  EXPECT_NEAR(water.P * 1e-6, p, ninthDigit(p) + 2e-12 * rhoRT);
  EXPECT_NEAR(water.Cv / kM * 1e-3, cv, ninthDigit(cv));
  EXPECT_NEAR(water.soundSpeed, w, ninthDigit(w));
  EXPECT_NEAR(water.S / kM * 1e-3, s, ninthDigit(s));
}

// The volume solve at (T, P) returns the density of the release.
TEST_P(SinglePhaseState, VolumeSolveRecoversTheDensity)
{
  const StateCase& c = GetParam();
  WagnerPruss water(c.kind);
  water.temperature(c.T);
  water.pressure(c.p * 10);  // bar
  water.calculate_molar_volume();
  ASSERT_EQ(water.errorflag, 0);
  EXPECT_NEAR(kM / water.V, c.rho, c.rhoTol * c.rho);
}

// IAPWS-95 revised release, Table 7: single-phase states.
INSTANTIATE_TEST_SUITE_P(
    WagnerPruss, SinglePhaseState,
    testing::Values(
        StateCase{"Table7_300K_996_556", 300, 0.9965560e3, 0.992418352e-1, 0.413018112e1,
                  0.150151914e4, 0.393062643, kLiquid},
        StateCase{"Table7_300K_1005_308", 300, 0.1005308e4, 0.200022515e2, 0.406798347e1,
                  0.153492501e4, 0.387405401, kLiquid},
        StateCase{"Table7_300K_1188_202", 300, 0.1188202e4, 0.700004704e3, 0.346135580e1,
                  0.244357992e4, 0.132609616, kLiquid},
        StateCase{"Table7_500K_0_435", 500, 0.4350000, 0.999679423e-1, 0.150817541e1,
                  0.548314253e3, 0.794488271e1, kVapour},
        StateCase{"Table7_500K_4_532", 500, 0.4532000e1, 0.999938125, 0.166991025e1,
                  0.535739001e3, 0.682502725e1, kVapour},
        StateCase{"Table7_500K_838_025", 500, 0.8380250e3, 0.100003858e2, 0.322106219e1,
                  0.127128441e4, 0.256690919e1, kLiquid},
        StateCase{"Table7_500K_1084_564", 500, 0.1084564e4, 0.700000405e3, 0.307437693e1,
                  0.241200877e4, 0.203237509e1, kLiquid},
        StateCase{"Table7_647K_358", 647, 0.3580000e3, 0.220384756e2, 0.618315728e1,
                  0.252145078e3, 0.432092307e1, kLiquid,
                  // next to the critical point the nine digits of P fix rho to 1e-6 only
                  1e-6},
        StateCase{"Table7_900K_0_241", 900, 0.2410000, 0.100062559, 0.175890657e1,
                  0.724027147e3, 0.916653194e1, kVapour},
        StateCase{"Table7_900K_52_615", 900, 0.5261500e2, 0.200000690e2, 0.193510526e1,
                  0.698445674e3, 0.659070225e1, kVapour},
        StateCase{"Table7_900K_870_769", 900, 0.8707690e3, 0.700000006e3, 0.266422350e1,
                  0.201933608e4, 0.417223802e1, kLiquid}),
    [](const testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

// --- Volume solves below the critical point -----------------------------------------------
// Between its spinodals the model's isotherms turn back (near the critical density P passes
// through +-1e18 bar at 300 K), so a solve there can meet the asked pressure with dP/dV < 0 on
// a state that no phase has. Metastable states outside the spinodals still solve.

enum class Expect { kFails, kLiquid, kVapour, kSupercritical, kNeverInside };

struct VolumeCase {
  const char* name;
  double T, P;  // K, bar
  int kind;
  Expect expect;
};

void PrintTo(const VolumeCase& c, std::ostream* os)
{
  *os << c.name;
}

// The model's own spinodal volume at T from the fitted one (m3/mol).
double spinodalVolume(double T, double fitted)
{
  WagnerPruss probe(kLiquid);
  probe.calculateSpinodalPoint(T, fitted);
  EXPECT_EQ(probe.errorflag, 0) << T;
  return probe.V;
}

class VolumeSolve : public testing::TestWithParam<VolumeCase> {};

TEST_P(VolumeSolve, FailsOrFindsAStateOfThePressureOutsideTheSpinodals)
{
  const VolumeCase& c = GetParam();
  WagnerPruss water(c.kind);
  water.temperature(c.T);
  water.pressure(c.P);
  testing::internal::CaptureStdout();  // the one-step correction announces itself
  water.calculate_molar_volume();
  testing::internal::GetCapturedStdout();
  if (c.expect == Expect::kFails) {
    EXPECT_EQ(water.errorflag, 1);
    return;
  }
  if (c.expect == Expect::kNeverInside && water.errorflag != 0)
    return;
  ASSERT_EQ(water.errorflag, 0);

  // the pressure and the stability of the state found, evaluated afresh
  const double V = water.V;
  WagnerPruss check(kLiquid);
  check.temperature(c.T);
  check.volume(V);
  check.calculate_pressure();
  check.calculate_expansivity_derivative();
  EXPECT_NEAR(check.P, 1e5 * c.P, 1e-9 * std::fabs(1e5 * c.P) + 1e-3);
  EXPECT_LT(check.dPdV, 0);
  if (c.expect == Expect::kSupercritical)
    return;
  const double Vsl = spinodalVolume(c.T, getLiquidSpinodalVolume(c.T));
  const double Vsv = spinodalVolume(c.T, getVapourSpinodalVolume(c.T));
  if (c.expect == Expect::kLiquid)
    EXPECT_LT(V, Vsl);
  else if (c.expect == Expect::kVapour)
    EXPECT_GT(V, Vsv);
  else
    EXPECT_TRUE(V < Vsl || V > Vsv) << V << " between " << Vsl << " and " << Vsv;
}

// Spinodal pressures of the model: 300 K -1658.7 and 0.398 bar, 400 K -1428.0 and 6.62 bar,
// 500 K -606.1 and 42.4 bar, 550 K -254.2 and 82.0 bar, 590 K about 0 and 124 bar,
// 600 K 33.4 and 138.8 bar, 640 K 198.65 and 204.49 bar.
INSTANTIATE_TEST_SUITE_P(
    WagnerPruss, VolumeSolve,
    testing::Values(
        // below the liquid spinodal there is no liquid, and at a negative pressure no vapour
        VolumeCase{"liquid_300K_minus2000bar", 300, -2000, kLiquid, Expect::kFails},
        VolumeCase{"liquid_500K_minus1000bar", 500, -1000, kLiquid, Expect::kFails},
        VolumeCase{"vapour_400K_minus1500bar", 400, -1500, kVapour, Expect::kFails},
        // above the vapour spinodal the vapour start runs into the turns
        VolumeCase{"vapour_590K_150bar", 590, 150, kVapour, Expect::kNeverInside},
        VolumeCase{"liquid_600K_1bar", 600, 1, kLiquid, Expect::kNeverInside},
        // stretched liquid above its spinodal
        VolumeCase{"stretched_300K_minus1000bar", 300, -1000, kLiquid, Expect::kLiquid},
        VolumeCase{"stretched_300K_minus1600bar", 300, -1600, kLiquid, Expect::kLiquid},
        VolumeCase{"stretched_500K_minus500bar", 500, -500, kLiquid, Expect::kLiquid},
        VolumeCase{"stretched_550K_minus250bar", 550, -250, kLiquid, Expect::kLiquid},
        // superheated liquid (saturation 2.46 bar at 400 K, 61.2 bar at 550 K)
        VolumeCase{"superheated_400K_1bar", 400, 1, kLiquid, Expect::kLiquid},
        VolumeCase{"superheated_550K_10bar", 550, 10, kLiquid, Expect::kLiquid},
        VolumeCase{"superheated_640K_200bar", 640, 200, kLiquid, Expect::kLiquid},
        // subcooled vapour (saturation 123.5 bar at 600 K, 202.7 bar at 640 K)
        VolumeCase{"subcooled_400K_3bar", 400, 3, kVapour, Expect::kVapour},
        VolumeCase{"subcooled_600K_130bar", 600, 130, kVapour, Expect::kVapour},
        VolumeCase{"subcooled_640K_203bar", 640, 203, kVapour, Expect::kVapour},
        // compressed liquid from the vapour start
        VolumeCase{"vapour_start_590K_250bar", 590, 250, kVapour, Expect::kLiquid},
        // just above the critical temperature, where the fits still have spinodals
        VolumeCase{"supercritical_647_098K", 647.098, 220.7, kLiquid, Expect::kSupercritical}),
    [](const testing::TestParamInfo<VolumeCase>& info) { return std::string(info.param.name); });

// Steam on isotherms that loop twice, with a stable stretch about the critical volume between
// the loops (at 633.15 K dP/dV < 0 from 53 to 60 cm3/mol): the vapour's solve and the stable
// state find the steam, not the superheated liquid (34.25 cm3/mol at 633.15 K and 185.864 bar).
// V and S of python3-iapws.
TEST(WagnerPruss, SteamOnIsothermsThatLoopTwice)
{
  struct Case {
    double T, P;  // K, bar
    double V, S;  // cm3/mol, J/(mol K)
  } cases[] = {
      {633.15, 185.864, 128.03414784, 91.41820781},
      {633.3, 185.864, 128.70709763, 91.52265353},
      {626, 168, 159.33738183, 94.25842213},
      {640, 200, 112.24509110, 89.98569404},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.T << " K " << c.P << " bar");
    WagnerPruss water(kLiquid);
    water.set_the_phase_as(kVapour);
    water.calculateFromTP(c.T, c.P, 0);
    ASSERT_EQ(water.errorflag, 0);
    EXPECT_NEAR(1e6 * water.V, c.V, 1e-7 * c.V);
    EXPECT_NEAR(water.S, c.S, 1e-8 * c.S);
    water.set_the_phase_as(kLiquid);
    water.calculateStableStateFromTP(c.T, c.P, 0);
    ASSERT_EQ(water.errorflag, 0);
    EXPECT_NEAR(1e6 * water.V, c.V, 1e-7 * c.V);
  }
}

// No temperature or pressure to solve at.
TEST(WagnerPruss, VolumeSolveRefusesInputThatIsNoState)
{
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double T, P;
  } cases[] = {{0, 1}, {-300, 1}, {nan, 1}, {inf, 1}, {300, nan}, {300, inf}, {300, -inf}};
  for (const Case& c : cases)
    for (int kind : {kVapour, kLiquid}) {
      WagnerPruss water(kind);
      water.temperature(c.T);
      water.pressure(c.P);
      water.calculate_molar_volume();
      EXPECT_EQ(water.errorflag, 1) << c.T << " K " << c.P << " bar, kind " << kind;
    }
}

// The Joule-Thomson inversion curve of the model ends at the liquid spinodal near 333 K; below
// it the secant lands on zeros of mu_JT where dP/dV > 0 and P is millions of bar.
TEST(WagnerPruss, JouleThomsonInversionOnlyOnStableStates)
{
  WagnerPruss water(kLiquid);
  water.calculateJouleThomsonInversionTemperature(400.15, 21.65e-6);
  ASSERT_EQ(water.errorflag, 0);
  EXPECT_NEAR(water.JT, 0, 1e-12);  // K/Pa; about 2e-7 in the liquid at 1 bar
  EXPECT_LT(water.dPdV, 0);
  EXPECT_NEAR(1e6 * water.V, 21.6539, 1e-3);
  EXPECT_NEAR(1e-5 * water.P, -1340.95, 0.1);

  water.calculateJouleThomsonInversionTemperature(330.65, 20.869e-6);
  EXPECT_EQ(water.errorflag, 1) << water.V << " m3/mol, " << water.P << " Pa";
}

// The fugacity coefficient of the phase (ideal-gas term in its fugacity form plus the residual
// term) is that of the residual Helmholtz energy: ln phi = phi_r + delta phi_r_delta
// - ln(1 + delta phi_r_delta).
TEST(WagnerPruss, FugacityCoefficientFollowsTheResidualPart)
{
  for (auto [T, rho] : {std::pair{500.0, 838.025}, {500.0, 4.532}, {900.0, 52.615}}) {
    SCOPED_TRACE(T);
    WagnerPruss water(kLiquid);
    water.temperature(T);
    water.volume(kM / rho);
    water.calculate_fugacities();
    Interaction& residual = *water.interactions[0];
    residual.calculate();
    const double phiR = residual.derivatives[kA] / Wagner::kGasConstantRatio;
    const double dPhiR = -water.V * residual.derivatives[kA_V];  // (R95/R) delta phi_r_delta
    const double dPhi = dPhiR / Wagner::kGasConstantRatio;
    const double lnPhi = phiR + dPhi - std::log(1 + dPhi);
    EXPECT_NEAR(std::log(water.fugcoef[0]), lnPhi, 1e-12 * (1 + std::fabs(lnPhi)));
    EXPECT_NEAR(water.fugacity[0], water.fugcoef[0] * water.P, 1e-12 * water.fugacity[0]);
    // P = rho R95 T (1 + delta phi_r_delta)
    EXPECT_NEAR(water.P, kRIapws * T / water.V * (1 + dPhi), 1e-12 * std::fabs(water.P));
  }
}

// Fugacity coefficients and fugacities against python3-iapws 1.5.2 (IAPWS95(T, rho).fi and .f),
// which forms them with the release's gas constant.
TEST(WagnerPruss, FugacityMatchesAnIndependentImplementation)
{
  struct Case {
    double T, rho;  // K, kg/m3
    double fi, f;   // -, MPa
  };
  for (Case c : {Case{300, 996.556, 0.0356016041733, 0.00353316852813},
                 Case{500, 838.025, 0.243369131156, 2.43378520357},
                 Case{500, 4.532, 0.958598383267, 0.958539069839},
                 Case{647, 358, 0.652616280234, 14.3826679489},
                 Case{900, 52.615, 0.920083476364, 18.4017330473},
                 Case{900, 0.241, 0.999593500515, 0.100021883304}}) {
    SCOPED_TRACE(std::to_string(c.T) + " K, " + std::to_string(c.rho) + " kg/m3");
    WagnerPruss water(c.rho > 300 ? kLiquid : kVapour);
    water.temperature(c.T);
    water.volume(kM / c.rho);
    water.calculate_fugacities();
    ASSERT_EQ(water.errorflag, 0);
    // in the liquid ln phi is the difference of terms of some 10 (2e-12 of rho R T, as P)
    EXPECT_NEAR(water.fugcoef[0], c.fi, 1e-10 * c.fi);
    EXPECT_NEAR(water.fugacity[0] * 1e-6, c.f, 1e-10 * c.f);
  }
}

// At vanishing density the model is the ideal gas of the release's gas constant, 0.46151805
// kJ/(kg K) or 8.314371357587 J/(mol K): P V/T, Cp - Cv and the ideal-gas Cv of the substance
// (python3-iapws: cv0 1.75808316948 kJ/(kg K) at 900 K), and a fugacity coefficient of 1.
TEST(WagnerPruss, DiluteSteamIsTheIdealGasOfTheRelease)
{
  constexpr double kR95 = 8.314371357587;  // J/(mol K)
  WagnerPruss water(kVapour);
  water.temperature(900);
  water.volume(1e8);  // m3/mol: 1.8e-10 kg/m3, where B rho is some 1e-12
  water.calculate_state_functions();
  ASSERT_EQ(water.errorflag, 0);
  EXPECT_NEAR(water.P * water.V / water.T, kR95, 1e-9 * kR95);
  EXPECT_NEAR(water.Cp - water.Cv, kR95, 1e-9 * kR95);
  EXPECT_NEAR(water.Cv / kM * 1e-3, 1.75808316948, 1e-9);
  EXPECT_NEAR(water.substanceIdealGasCv(900) / kM * 1e-3, 1.75808316948, 1e-11);
  water.calculate_fugacities();
  EXPECT_NEAR(water.fugcoef[0], 1.0, 1e-9);
  EXPECT_NEAR(water.fugacity[0], water.P, 1e-9 * water.P);
}

// On the critical isochore, delta = Vc/V exactly 1, the non-analytic terms' derivatives are
// products of 0 and infinity: the state gave NaN (its pressure and every derivative) where
// the equation is continuous. python3-iapws at 322 kg/m3 (P MPa, cv and cp kJ/(kg K), w m/s).
TEST(WagnerPruss, TheCriticalIsochoreItselfIsEvaluated)
{
  const struct {
    double T, p, cv, cp, w;
  } cases[] = {
      {650, 22.84201112, 4.94867322, 353.7894463, 304.7611804},
      {700, 36.85992295, 3.110268414, 14.9706396, 471.7339182},
      {800, 65.54335058, 2.617921836, 6.630094494, 631.5736292},
      {1000, 121.4153598, 2.342404268, 4.12759768, 838.6631259},
      {1273, 193.0392257, 2.330274139, 3.423618518, 1030.969523},
  };
  ASSERT_EQ(kM / 322, Wagner::kVc) << "the volume of delta = 1";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.T);
    WagnerPruss water(kVapour);
    water.temperature(c.T);
    water.volume(Wagner::kVc);
    water.calculate_state_functions();
    ASSERT_EQ(water.errorflag, 0);
    EXPECT_NEAR(water.P * 1e-6, c.p, 1e-9 * c.p);
    EXPECT_NEAR(water.Cv / kM * 1e-3, c.cv, 1e-9 * c.cv);
    EXPECT_NEAR(water.Cp / kM * 1e-3, c.cp, 1e-8 * c.cp);
    EXPECT_NEAR(water.soundSpeed, c.w, 1e-9 * c.w);
    EXPECT_LT(water.dPdV, 0);
  }
  // the critical point itself (python3-iapws 1e-12 above Tc: 220.640000002 bar, h 2084.256256
  // kJ/kg, (dP/dT)_V 2.67306 bar/K from its differences), Cv without bound
  WagnerPruss water(kVapour);
  water.temperature(Wagner::kTc);
  water.volume(Wagner::kVc);
  water.calculate_state_functions();
  ASSERT_EQ(water.errorflag, 0);
  EXPECT_NEAR(water.P * 1e-5, 220.64, 1e-6);
  EXPECT_NEAR(water.H / kM * 1e-3, 2084.256256, 1e-3);
  EXPECT_NEAR(water.dPdT * 1e-5, 2.67306, 1e-4);
  EXPECT_GT(water.Cv, 1e10);
}

// --- Saturation states ------------------------------------------------------------------------

class SaturationState : public testing::TestWithParam<watertest::SaturationCase> {};

// The saturation solve at the release's temperatures returns its pressure, densities,
// enthalpies and entropies (Table 8).
TEST_P(SaturationState, MatchesTheRelease)
{
  const watertest::SaturationCase& c = GetParam();
  const watertest::LibrarySaturation lib = watertest::librarySaturation(c);
  WagnerPruss water(kLiquid);
  water.calculateTheSaturationPressure(c.T);
  ASSERT_EQ(water.errorflag, 0);
  EXPECT_NEAR(water.P * 1e-5, lib.P, watertest::ninthDigit(lib.P));
  EXPECT_NEAR(kM / water.Vl, c.rhoL, watertest::ninthDigit(c.rhoL));
  EXPECT_NEAR(kM / water.Vv, c.rhoV, watertest::ninthDigit(c.rhoV));
  const double hV = water.H / kM * 1e-3, sV = water.S / kM * 1e-3;
  water.volume(water.Vl);
  water.calculate_state_functions();
  const double hL = water.H / kM * 1e-3, sL = water.S / kM * 1e-3;
  EXPECT_NEAR(hV, lib.hV, watertest::ninthDigit(lib.hV));
  EXPECT_NEAR(sV, lib.sV, watertest::ninthDigit(lib.sV));
  // h' and s' at 275 K are small differences of terms of the size of h'' and s''
  EXPECT_NEAR(hL, lib.hL, watertest::ninthDigit(lib.hL) + 1e-10 * lib.hV);
  EXPECT_NEAR(sL, lib.sL, watertest::ninthDigit(lib.sL) + 1e-10 * lib.sV);
}

INSTANTIATE_TEST_SUITE_P(
    WagnerPruss, SaturationState, testing::ValuesIn(watertest::kSaturationTable),
    [](const testing::TestParamInfo<watertest::SaturationCase>& info) {
      return std::string(info.param.name);
    });

// --- Mechanical instability ------------------------------------------------------------------

class Instability : public testing::TestWithParam<InstabilityCase> {};

TEST_P(Instability, FollowsTheFittedBounds)
{
  const InstabilityCase& c = GetParam();
  WagnerPruss water(kLiquid);
  EXPECT_EQ(water.isInstable(c.T, c.V), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    WagnerPruss, Instability,
    testing::Values(
        InstabilityCase{"below_230K_any_volume", 229.99, 1.0, 1},
        InstabilityCase{"below_230K_liquid", 100, 1e-5, 1},
        InstabilityCase{"at_230K_nothing", 230, 3e-5, 0},
        InstabilityCase{"at_230K_nothing_gas", 230, 1e-3, 0},
        // at 500 K the bounds are about 25.4 and 632 cm3/mol
        InstabilityCase{"500K_inside", 500, 1e-4, 1},
        InstabilityCase{"500K_liquid", 500, 2e-5, 0},
        InstabilityCase{"500K_below_liquid_bound", 500, 25.0e-6, 0},
        InstabilityCase{"500K_above_liquid_bound", 500, 25.8e-6, 1},
        InstabilityCase{"500K_below_gas_bound", 500, 625e-6, 1},
        InstabilityCase{"500K_above_gas_bound", 500, 640e-6, 0},
        // the liquid pieces do not join at 610.6 K (32.3 and 33.3 cm3/mol)
        InstabilityCase{"610_6K_first_piece", 610.6, 32.8e-6, 1},
        InstabilityCase{"610_7K_second_piece", 610.7, 32.8e-6, 0},
        // from 633.6 to 646.6 K the gas bound is below 2.03 cm3/mol
        InstabilityCase{"640K_liquid_side", 640, 40e-6, 0},
        InstabilityCase{"640K_gas_side", 640, 100e-6, 0},
        // between 646.6 and 647.1 K the bounds close (about 50.5 and 62.8 at 646.7 K)
        InstabilityCase{"646_7K_inside", 646.7, 55e-6, 1},
        InstabilityCase{"646_7K_below", 646.7, 45e-6, 0},
        InstabilityCase{"646_7K_above", 646.7, 70e-6, 0},
        // at 647.1 K the liquid bound is back to its fallback 18 cm3/mol
        InstabilityCase{"647_1K_inside", 647.1, 30e-6, 1},
        InstabilityCase{"647_1K_below_fallback", 647.1, 17e-6, 0},
        InstabilityCase{"647_1K_above_gas_bound", 647.1, 60e-6, 0},
        // above 647.1 K both fallbacks: 18 to 10000 cm3/mol up to 647.13 K
        InstabilityCase{"647_12K_inside_fallbacks", 647.12, 1e-3, 1},
        InstabilityCase{"647_12K_below_fallbacks", 647.12, 1.79e-5, 0},
        InstabilityCase{"647_12K_above_fallbacks", 647.12, 0.011, 0},
        InstabilityCase{"at_647_13K_nothing", 647.13, 3e-5, 0},
        InstabilityCase{"temperature_not_a_number", NAN, 3e-5, 0}),
    watertest::instabilityCaseName);

// --- Surface tension --------------------------------------------------------------------------

TEST(WagnerPruss, SurfaceTensionIsTheIapwsRelease)
{
  // IAPWS release on the surface tension of ordinary water substance (2014): python3-iapws
  // iapws._iapws._Tension(T) (/usr/bin/python3), and the release's own table (mN/m, rounded to
  // 0.01): 75.65 at 0.01 C, 58.91 at 100 C, 0 at Tc. The former correlation gave 0.0866 N/m at
  // 373.15 K.
  WagnerPruss water(kLiquid);
  struct Case {
    const char* what;
    double T, sigma, tol;  // K, N/m
  };
  for (Case c : {Case{"triple point (python3-iapws)", 273.16, 0.07564627110368254, 1e-15},
                 Case{"release table, 0.01 C", 273.16, 75.65e-3, 0.005e-3},
                 Case{"25 C (python3-iapws)", 298.15, 0.07197220523022964, 1e-15},
                 Case{"300 K (python3-iapws)", 300, 0.07168596252716256, 1e-15},
                 Case{"100 C (python3-iapws)", 373.15, 0.058911868587664076, 1e-15},
                 Case{"release table, 100 C", 373.15, 58.91e-3, 0.005e-3},
                 Case{"500 K (python3-iapws)", 500, 0.03147197608259512, 1e-15},
                 Case{"600 K (python3-iapws)", 600, 0.00837561087288565, 1e-15},
                 Case{"647 K (python3-iapws)", 647, 3.661503828708931e-06, 1e-18},
                 Case{"release table, Tc", 647.096, 0, 0}}) {
    SCOPED_TRACE(c.what);
    water.temperature(c.T);
    water.calculateSigma(1.8e-5, 0.03);
    EXPECT_NEAR(water.sigma, c.sigma, c.tol);
  }
  // the volumes play no part
  water.temperature(373.15);
  water.calculateSigma(1.8e-5, 0.03);
  const double sigma = water.sigma;
  water.calculateSigma(5e-5, 1e-4);
  EXPECT_EQ(water.sigma, sigma);
  // above the critical temperature the correlation is undefined
  water.temperature(650);
  water.calculateSigma(0, 0);
  EXPECT_TRUE(std::isnan(water.sigma));
}

// --- Self-test --------------------------------------------------------------------------------

TEST(WagnerPruss, SelfTestPrintsTheCheckValues)
{
  WagnerPruss water(kLiquid);
  testing::internal::CaptureStdout();
  water.checkInteractions();
  const std::string out = testing::internal::GetCapturedStdout();
  const size_t ar0 = out.find("Ar0 calculated ");
  const size_t ar1 = out.find("Ar1 calculated ");
  ASSERT_NE(ar0, std::string::npos);
  ASSERT_NE(ar1, std::string::npos);
  EXPECT_NE(out.find(" /  2.04797734\n", ar0), std::string::npos);
  EXPECT_NE(out.find(" / -3.42693206\n", ar1), std::string::npos);
  EXPECT_NEAR(std::strtod(out.c_str() + ar0 + 15, nullptr), 2.04797734, 5e-9);
  EXPECT_NEAR(std::strtod(out.c_str() + ar1 + 15, nullptr), -3.42693206, 5e-9);
  // the graph's formulas, the derivative check and the node values follow
  EXPECT_NE(out.find("A = a1 + a2"), std::string::npos);
  EXPECT_NE(out.find("d4 ana."), std::string::npos);
  EXPECT_NE(out.find("deltaphi56"), std::string::npos);
  EXPECT_EQ(water.T, 500.0);
  EXPECT_EQ(water.V, kM / 838.025);
}

}  // namespace
