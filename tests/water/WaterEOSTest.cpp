#include "kaldux/water/WaterEOS.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>

#include "kaldux/eos/anderko/AnderkoH2O.h"
#include "kaldux/eos/duan/DuanH2O.h"
#include "kaldux/fluid/CriticalLimit.h"
#include "kaldux/water/HGK.h"
#include "kaldux/water/Hill.h"
#include "kaldux/water/Keenan.h"
#include "kaldux/water/Saul.h"
#include "kaldux/water/WagnerPruss.h"

using namespace kaldux;

namespace {

constexpr double kM = 0.018015268;  // kg/mol

// Saturated volumes (m3/mol) from the auxiliary equations.
double liquidVolume(double T)
{
  return kM / WaterEOS::saturatedLiquidDensityWagnerPruss(T);
}
double vapourVolume(double T)
{
  return kM / WaterEOS::saturatedVapourDensityWagnerPruss(T);
}

TEST(WaterEOS, NewObjectCarriesTheWaterConstants)
{
  WaterEOS water(1, kLiquid, 0);
  EXPECT_EQ(water.M, 0.018015268);
  EXPECT_EQ(water.Vc, 0.018015268 / 322);
  // IAPWS-95's entropy at its equation's critical point (python3-iapws: 79.39259958832 with
  // the revised ideal-gas constant n1, 1.45e-8 above)
  EXPECT_NEAR(water.Sc, 79.3925995739, 1e-9);
  EXPECT_EQ(water.TcEstimate, 650.0);
  EXPECT_EQ(water.VcEstimate, 6e-5);
  EXPECT_EQ(water.Tmin, 230.0);
  EXPECT_EQ(water.phaseKind, kLiquid);
  EXPECT_EQ(water.nInteractions, 1);
  EXPECT_EQ(water.saltMolality, 0.0);
  EXPECT_EQ(water.waterActivity, 1.0);
  EXPECT_EQ(water.osmoticCoefficient, 1.0);
  EXPECT_EQ(water.activityModel, 0);

  WaterEOS withVenturi(2, kVapour, 1);
  EXPECT_EQ(withVenturi.nInteractions, 3);
  EXPECT_EQ(withVenturi.phaseKind, kVapour);
}

// --- Start values at a given pressure ---------------------------------------------------------

struct FromPCase {
  const char* name;
  double P;            // bar
  double T0, tolT;     // K
  double Vl0, tolVl;   // m3/mol
  double Vv0, tolVv;   // m3/mol
};

void PrintTo(const FromPCase& c, std::ostream* os)
{
  *os << c.name;
}

class StartValuesFromPressure : public testing::TestWithParam<FromPCase> {};

TEST_P(StartValuesFromPressure, AreTheFits)
{
  const FromPCase& c = GetParam();
  WaterEOS water(0, kLiquid, 0);
  water.initializeSaturationVolumesFromP("H2O", c.P);
  EXPECT_NEAR(water.T, c.T0, c.tolT);
  EXPECT_NEAR(water.Vl0, c.Vl0, c.tolVl);
  EXPECT_NEAR(water.Vv0, c.Vv0, c.tolVv);
}

INSTANTIATE_TEST_SUITE_P(
    WaterEOS, StartValuesFromPressure,
    testing::Values(
        // ln P = 0: the constant of the temperature fit
        FromPCase{"one_bar", 1, 372.722156272888, 0, 18.59e-6, 0.01e-6, 0.4115, 0.0005},
        FromPCase{"ten_bar", 10, 453.02, 0.01, 20.16e-6, 0.01e-6, 3.283e-3, 0.001e-3},
        // the low-pressure vapour fit carries a factor 10: ten times the higher branch
        FromPCase{"eight_bar_low_branch", 8, 443.53, 0.01, 19.86e-6, 0.01e-6, 41.50e-3, 0.01e-3},
        FromPCase{"just_above_eight_bar", 8.01, 443.58, 0.01, 19.86e-6, 0.01e-6, 4.045e-3,
                  0.001e-3},
        FromPCase{"override_between_0.02_and_0.024_bar", 0.022, 291, 0, 1.804e-5, 0, 1.8, 0},
        FromPCase{"0.02_bar_is_outside_the_override", 0.02, 290.62, 0.01, 18.38e-6, 0.01e-6, 2.106,
                  0.001},
        FromPCase{"0.024_bar_is_outside_the_override", 0.024, 293.55, 0.01, 18.38e-6, 0.01e-6,
                  2.077, 0.001},
        FromPCase{"near_critical_override_keeps_the_fitted_T", 220.57, 647.62, 0.01, 4.5e-5, 0,
                  7e-5, 0}),
    [](const testing::TestParamInfo<FromPCase>& info) {
      std::string s = info.param.name;
      for (char& ch : s)
        if (ch == '.')
          ch = '_';
      return s;
    });

// The fitted temperature is a saturation temperature to 0.6 % in pressure, and above 8 bar
// the start volumes lie within a few percent of the saturated volumes at that temperature.
// The ideal-gas heat capacity of water that judges the stability of models without one, against
// IAPWS-95 (cv0 of python3-iapws 1.5.2, with the release's R = 0.46151805 kJ/(kg K)).
TEST(WaterEOS, IdealGasHeatCapacityOfWater)
{
  WagnerPruss water(kLiquid);
  const double perMass = 1e3 * WaterEOS::kMolarMass;
  for (const auto& [T, cv0] : {std::pair{300.0, 1.40332354261}, std::pair{473.15, 1.47846929184},
                               std::pair{1000.0, 1.8291666027}})
    EXPECT_NEAR(water.substanceIdealGasCv(T), cv0 * perMass, 1e-10 * cv0 * perMass) << T;
}

TEST(WaterEOS, PressureFitsFollowTheSaturationCurve)
{
  WaterEOS water(0, kLiquid, 0);
  for (double P : {0.01, 0.05, 0.1, 0.5, 1.0, 5.0, 10.0, 50.0, 100.0, 150.0, 200.0, 215.0}) {
    SCOPED_TRACE(P);
    water.initializeSaturationVolumesFromP("H2O", P);
    EXPECT_NEAR(WaterEOS::saturationPressureWagnerPruss(water.T) / (1e5 * P), 1.0, 6e-3);
    EXPECT_NEAR(water.Vl0 / liquidVolume(water.T), 1.0, 0.02);
    if (P > 8) {
      EXPECT_NEAR(water.Vv0 / vapourVolume(water.T), 1.0, 0.07);
    }
  }
}

// The start temperature goes into the phase's field only: the terms keep their temperature.
TEST(WaterEOS, PressureStartTemperatureBypassesTheSetter)
{
  WagnerPruss water(kLiquid);
  water.temperature(300);
  water.initializeSaturationVolumesFromP("H2O", 10);
  EXPECT_NEAR(water.T, 453.02, 0.01);
  EXPECT_EQ(water.interactions[0]->T, 300.0);
  EXPECT_EQ(water.idealInteraction->T, 300.0);
}

// --- Start values at a given temperature ------------------------------------------------------

TEST(WaterEOS, TemperatureFitsFollowTheSaturatedVolumes)
{
  WaterEOS water(0, kLiquid, 0);
  water.initializeSaturationVolumesFromT("H2O", 373.15);
  EXPECT_NEAR(water.Vl0, 18.81e-6, 0.01e-6);
  EXPECT_NEAR(water.Vv0, 30.17e-3, 0.01e-3);
  // both pieces of each fit, on either side of 600 K (liquid) and 610 K (vapour)
  for (double T = 275; T < 646.75; T += 5) {
    SCOPED_TRACE(T);
    water.initializeSaturationVolumesFromT("H2O", T);
    EXPECT_NEAR(water.Vl0 / liquidVolume(T), 1.0, 0.045);
    EXPECT_NEAR(water.Vv0 / vapourVolume(T), 1.0, 0.09);
  }
  for (double T : {599.999, 600.0, 609.999, 610.0}) {
    SCOPED_TRACE(T);
    water.initializeSaturationVolumesFromT("H2O", T);
    EXPECT_NEAR(water.Vl0 / liquidVolume(T), 1.0, 0.01);
    EXPECT_NEAR(water.Vv0 / vapourVolume(T), 1.0, 0.02);
  }
}

TEST(WaterEOS, TemperatureFitsNearTheCriticalPoint)
{
  WaterEOS water(0, kLiquid, 0);
  water.initializeSaturationVolumesFromT("H2O", 646.75);
  EXPECT_NEAR(water.Vl0, 49.94e-6, 0.01e-6);
  EXPECT_NEAR(water.Vv0, 73.78e-6, 0.01e-6);
  water.initializeSaturationVolumesFromT("H2O", 646.76);
  EXPECT_EQ(water.Vl0, 4.5e-5);
  EXPECT_EQ(water.Vv0, 7e-5);
}

TEST(WaterEOS, SupercriticalTemperatureChangesNothing)
{
  for (double T : {647.096, 700.0, std::nan("")}) {
    SCOPED_TRACE(T);
    WaterEOS water(0, kLiquid, 0);
    water.Vl0 = 1.0;
    water.Vv0 = 2.0;
    testing::internal::CaptureStdout();
    water.initializeSaturationVolumesFromT("H2O", T);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Supercritical fluid\n");
    EXPECT_EQ(water.Vl0, 1.0);
    EXPECT_EQ(water.Vv0, 2.0);
  }
}

TEST(WaterEOS, OtherComponentsTakeTheGeneralFits)
{
  WaterEOS water(0, kLiquid, 0);
  FluidPhase general(0, kLiquid, 0);
  water.initializeSaturationVolumesFromT("CO2", 280);
  general.initializeSaturationVolumesFromT("CO2", 280);
  EXPECT_EQ(water.Vl0, general.Vl0);
  EXPECT_EQ(water.Vv0, general.Vv0);
  EXPECT_GT(water.Vl0, 0);
  water.Vl0 = 1.0;
  water.Vv0 = 2.0;
  testing::internal::CaptureStdout();
  water.initializeSaturationVolumesFromT("Xe", 280);
  water.initializeSaturationVolumesFromT(nullptr, 280);
  // the water fits are not used even above the critical temperature of water
  water.initializeSaturationVolumesFromT("h2o", 700);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(water.Vl0, 1.0);
  EXPECT_EQ(water.Vv0, 2.0);
}

// --- Saturation pressures --------------------------------------------------------------------

TEST(WaterEOS, FittedSaturationPressureFollowsTheAuxiliaryEquation)
{
  WaterEOS water(0, kLiquid, 0);
  EXPECT_NEAR(water.initializeSaturationPressure(373.15), 1.0137e5, 0.001e5);
  EXPECT_NEAR(water.initializeSaturationPressure(450), 9.322e5, 0.001e5);
  // each of the three pieces
  for (double T = 273.16; T < 640; T += 3) {
    SCOPED_TRACE(T);
    EXPECT_NEAR(water.initializeSaturationPressure(T) / WaterEOS::saturationPressureWagnerPruss(T),
                1.0, 2e-3);
  }
}

// Check values of the auxiliary equations: triple point, normal boiling point and critical
// point (IAPWS revised supplementary release on saturation properties of ordinary water
// substance, 1992).
TEST(WaterEOS, AuxiliarySaturationEquationsMatchTheirRelease)
{
  struct Case {
    double T, p, rhoL, rhoV;  // K, Pa, kg/m3
  };
  for (Case c : {Case{273.16, 611.657, 999.789, 0.00485426}, Case{373.1243, 101325, 958.365, 0.597586},
                 Case{647.096, 2.2064e7, 322, 322}}) {
    SCOPED_TRACE(c.T);
    EXPECT_NEAR(WaterEOS::saturationPressureWagnerPruss(c.T), c.p, 6e-6 * c.p);
    EXPECT_NEAR(WaterEOS::saturatedLiquidDensityWagnerPruss(c.T), c.rhoL, 6e-6 * c.rhoL);
    EXPECT_NEAR(WaterEOS::saturatedVapourDensityWagnerPruss(c.T), c.rhoV, 6e-6 * c.rhoV);
  }
}

// --- Spinodal volume fits --------------------------------------------------------------------

TEST(WaterEOS, SpinodalVolumeFits)
{
  EXPECT_NEAR(getLiquidSpinodalVolume(300), 20.16e-6, 0.01e-6);
  EXPECT_NEAR(getLiquidSpinodalVolume(600), 31.34e-6, 0.01e-6);
  EXPECT_NEAR(getVapourSpinodalVolume(400), 3.923e-3, 0.001e-3);
  EXPECT_NEAR(getVapourSpinodalVolume(600), 156.6e-6, 0.1e-6);
  // the liquid spinodal lies beyond the saturated liquid, the vapour spinodal before the
  // saturated vapour
  for (double T = 300; T < 646; T += 10) {
    SCOPED_TRACE(T);
    EXPECT_GT(getLiquidSpinodalVolume(T), liquidVolume(T));
    EXPECT_LT(getVapourSpinodalVolume(T), vapourVolume(T));
    EXPECT_GT(getVapourSpinodalVolume(T), getLiquidSpinodalVolume(T));
  }
  // the vapour fit changes sign near 253 K; above 647.1 K both are undefined
  EXPECT_LT(getVapourSpinodalVolume(240), 0);
  EXPECT_GT(getVapourSpinodalVolume(260), 0);
  EXPECT_TRUE(std::isnan(getLiquidSpinodalVolume(648)));
  EXPECT_TRUE(std::isnan(getVapourSpinodalVolume(648)));
}

}  // namespace

// Every state a volume solve gives, on every water model, liquid, steam, supercritical and
// metastable (each kind's root at each T and P), has a Cv of at least 3R (the translation and
// rotation of water's molecules), a positive Cp and a real, positive speed of sound: what the panels show is what the stability test judged. Anderko H2O and Duan
// showed Cv -21.9 and Cp -5.1 J/(mol K) at 450 K and 100 bar (Duan), and no speed of sound at
// 400 K and 100-1000 bar (Anderko), when their state functions lacked the ideal gas that the
// test added.
TEST(WaterEOS, EveryModelsStatesHavePositiveHeatCapacitiesAndSpeedOfSound)
{
  const std::pair<const char*, std::function<std::unique_ptr<WaterEOS>()>> models[] = {
      {"IAPWS-95", [] { return std::make_unique<WagnerPruss>(kLiquid); }},
      {"Anderko H2O", [] { return std::make_unique<AnderkoH2O>(kLiquid); }},
      {"Hill", [] { return std::make_unique<Hill>(kLiquid); }},
      {"Saul and Wagner", [] { return std::make_unique<Saul>(kLiquid); }},
      {"HGK", [] { return std::make_unique<HGK>(kLiquid); }},
      {"Keenan", [] { return std::make_unique<Keenan>(kLiquid); }},
      {"Duan", [] { return std::make_unique<DuanH2O>(kLiquid, 0); }},
  };
  const double temperatures[] = {300, 400, 450, 500, 600, 640, 700, 900, 1273.15};  // K
  const double pressures[] = {1, 10, 100, 300, 1000};                                // bar
  testing::internal::CaptureStdout();  // the volume solves' words on refused trial points
  for (const auto& [name, make] : models) {
    const std::unique_ptr<WaterEOS> water = make();
    int states = 0;
    for (double T : temperatures)
      for (double P : pressures)
        for (int kind : {kLiquid, kVapour}) {
          water->set_the_phase_as(kind);
          water->calculateFromTP(T, P, 0);
          if (water->errorflag)
            continue;
          ++states;
          EXPECT_GE(water->Cv, 3 * kGasConstant)
              << name << " " << T << " K " << P << " bar " << kind;
          EXPECT_GT(water->Cp, 0) << name << " " << T << " K " << P << " bar " << kind;
          EXPECT_TRUE(water->soundSpeed > 0 && std::isfinite(water->soundSpeed))
              << name << " " << T << " K " << P << " bar " << kind << ": "
              << water->soundSpeed;
        }
    // most of the grid has a state on every model (Duan 56 of the 90: its liquid below 501 K,
    // of a Cv below 3R, is no phase; the others 69 to 84)
    EXPECT_GT(states, 50) << name;
  }
  testing::internal::GetCapturedStdout();
}

namespace {

struct ModelMaker {
  const char* name;
  std::function<std::unique_ptr<WaterEOS>()> make;
};

const ModelMaker kEveryModel[] = {
    {"IAPWS-95", [] { return std::make_unique<WagnerPruss>(kLiquid); }},
    {"Anderko H2O", [] { return std::make_unique<AnderkoH2O>(kLiquid); }},
    {"Hill", [] { return std::make_unique<Hill>(kLiquid); }},
    {"Saul and Wagner", [] { return std::make_unique<Saul>(kLiquid); }},
    {"HGK", [] { return std::make_unique<HGK>(kLiquid); }},
    {"Keenan", [] { return std::make_unique<Keenan>(kLiquid); }},
    {"Duan", [] { return std::make_unique<DuanH2O>(kLiquid, 0); }},
};

// dP/dV (Pa mol/m3) of the model at T (K) and V (m3/mol): -A_VV of its own terms.
double dPdVOf(WaterEOS& w, double T, double V)
{
  w.temperature(T);
  w.volume(V);
  w.errorflag = 0;
  w.calculate_critical_parameters_of_pure_fluid();
  return -w.A_VV;
}

// x to n decimals, as a user copies a printed value.
double rounded(double x, int n)
{
  const double unit = std::pow(10.0, -n);
  return std::round(x / unit) * unit;
}

}  // namespace

// At 1e-10 bar every model is an ideal gas (the second virial coefficient of water, below
// 1e-3 m3/mol from 300 K, leaves B P/(RT) < 1e-13 there): P V/(R T) is 1 with the model's own
// gas constant (IAPWS-95: 0.46151805 J/(g K) times 18.015268 g/mol, 3.8e-6 above the
// library's 8.31434; the others take the library's), and the fugacity coefficient is 1. HGK's
// was 1.0000036 at every pressure: its ideal-gas term's fugacity form missed the base term's
// ln(1e6 V) by 3.566e-6.
TEST(WaterEOS, EveryModelIsAnIdealGasAtVanishingPressure)
{
  constexpr double kP = 1e-5;     // Pa
  constexpr double kR = 8.31434;  // J/(mol K), the library's
  for (const ModelMaker& m : kEveryModel) {
    SCOPED_TRACE(m.name);
    const std::unique_ptr<WaterEOS> w = m.make();
    const double ownR = std::string(m.name) == "IAPWS-95" ? 0.46151805 * 18.015268 : kR;
    for (double T : {300.0, 500.0, 1000.0, 1500.0, 2000.0}) {
      SCOPED_TRACE(T);
      w->temperature(T);
      w->volume(ownR * T / kP);
      w->calculate_fugacities();
      EXPECT_NEAR(w->Z * kR / ownR, 1, 1e-10);
      EXPECT_NEAR(w->fugcoef[0], 1, 1e-10);
    }
  }
}

// Each model's critical point (criticalTemperature, Vc, criticalPressure) is the one of its own
// equation: A_VV = A_VVV = 0 there to 1e-9 of T and V, checked on the model's own functions.
// Just above it the isotherm falls on both sides of Vc; just below it, it rises at Vc. The
// Newton step on the analytic equations stays within 1e-9 (IAPWS-95's scaled terms have no
// fourth derivative in V at the point: the signs alone judge it). Before, the states printed
// at Saul and Wagner's and HGK's critical temperatures (647.067 and 647.122841 K) were
// unstable and read as a sign that the points were not refined: they lie 9e-8 and 3e-7 K below
// the points, within 1e-9 of them.
TEST(WaterEOS, EachModelsCriticalPointIsThatOfItsOwnEquation)
{
  constexpr double kAccuracy = 1e-9;
  for (const ModelMaker& m : kEveryModel) {
    SCOPED_TRACE(m.name);
    const std::unique_ptr<WaterEOS> w = m.make();
    const double Tc = w->criticalTemperature, Vc = w->Vc;
    for (double dv : {-3e-4, -1e-4, -1e-5, 1e-6, 1e-5, 1e-4, 3e-4})
      EXPECT_LT(dPdVOf(*w, Tc * (1 + kAccuracy), Vc * (1 + dv)), 0) << dv;
    EXPECT_GT(dPdVOf(*w, Tc * (1 - kAccuracy), Vc * (1 + 1e-7)), 0);
    const bool scaledTerms = std::string(m.name) == "IAPWS-95";
    if (!scaledTerms) {
      w->temperature(Tc);
      w->volume(Vc);
      w->calculate_critical_parameters_of_pure_fluid();
      const double a = w->A_VV, b = w->A_VVV;
      const double j00 = w->A_VVT, j01 = w->A_VVV, j10 = w->A_VVVT, j11 = w->A_VVVV;
      const double det = j00 * j11 - j01 * j10;
      ASSERT_TRUE(std::isfinite(det) && det != 0);
      EXPECT_LE(std::fabs((a * j11 - b * j01) / det), kAccuracy * Tc);
      EXPECT_LE(std::fabs((j00 * b - j10 * a) / det), kAccuracy * Vc);
    }
    // its pressure there is the critical pressure it carries
    w->temperature(Tc);
    w->volume(Vc * (1 + kAccuracy));
    w->calculate_pressure();
    EXPECT_NEAR(w->P / w->criticalPressure, 1, kAccuracy);
  }
}

// At the critical point dP/dV = 0; a state where the isotherm rises (dP/dV > 0) is served as
// that point only where it is the point to rounding, 1e-12 of Tc: crit prints ten decimals of
// the point of the model's own equation, which each model keeps to the last digit. 0.1 uK
// below IAPWS-95's Tc (TV 647.0959999 55.948, python3-iapws: dP/drho < 0 there) and 1e-10 of
// Tc below each model's, both within the 1e-9 of Tc allowed before, were served as the
// critical point, cp infinite. Above Tc, and off Vc by 1e-3 at Tc, the isotherm falls: a
// state with a finite cp. Expectations follow from the sign of the model's own dP/dV.
TEST(WaterEOS, OnlyTheCriticalPointIsServedWhereTheIsothermRises)
{
  for (const ModelMaker& m : kEveryModel) {
    SCOPED_TRACE(m.name);
    const std::unique_ptr<WaterEOS> w = m.make();
    const double Tc = w->criticalTemperature, Vc = w->Vc;
    enum Side { kPoint, kRises, kFalls, kBySign };
    const struct {
      const char* name;
      double T, V;
      Side side;
    } cases[] = {
        {"the point as crit prints it", rounded(Tc, 10), 1e-6 * rounded(1e6 * Vc, 6), kPoint},
        // the point where the digits lie within kCriticalVolumeAccuracy of Vc (IAPWS-95's
        // 55.948, 6.6e-7 off), elsewhere a state of the equation (Anderko's 61.746, 6.5e-6 off)
        {"Tc and Vc to three decimals of cm3/mol", rounded(Tc, 10),
         1e-6 * rounded(1e6 * Vc, 3),
         std::fabs(rounded(1e6 * Vc, 3) / (1e6 * Vc) - 1) <= WaterEOS::kCriticalVolumeAccuracy
             ? kPoint
             : kBySign},
        {"1e-10 of Tc below", Tc * (1 - 1e-10), Vc, kRises},
        {"1e-8 of Tc below", Tc * (1 - 1e-8), Vc, kRises},
        {"1e-8 of Tc above", Tc * (1 + 1e-8), Vc, kFalls},
        {"1e-4 K below", Tc - 1e-4, Vc, kRises},
        {"5e-4 K below", Tc - 5e-4, Vc, kRises},
        {"1e-4 K above", Tc + 1e-4, Vc, kFalls},
        {"5e-4 K above", Tc + 5e-4, Vc, kFalls},
        {"Vc + 1e-3 at Tc", Tc, Vc * (1 + 1e-3), kFalls},
        {"Vc - 1e-3 at Tc", Tc, Vc * (1 - 1e-3), kFalls},
        {"1e-4 K below at Vc + 1e-3", Tc - 1e-4, Vc * (1 + 1e-3), kBySign},
        {"1e-4 K below at Vc - 1e-3", Tc - 1e-4, Vc * (1 - 1e-3), kBySign},
        {"5e-4 K below at Vc - 1e-3", Tc - 5e-4, Vc * (1 - 1e-3), kBySign},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      const double dPdV = dPdVOf(*w, c.T, c.V);
      if (c.side == kRises) {
        EXPECT_GT(dPdV, 0);
      }
      if (c.side == kFalls) {
        EXPECT_LT(dPdV, 0);
      }
      // off in V alone at Tc a state of finite cp, judged on dP/dV
      if (c.side == kPoint || c.T != Tc) {
        EXPECT_EQ(w->isAtTheCriticalPoint(c.T, c.V), c.side == kPoint);
      }
      // Hill gives no state of water near its critical point
      if (w->notWaterFrom > 0)
        continue;
      w->set_the_phase_as(c.V < Vc ? kLiquid : kVapour);
      w->refusal.clear();
      w->calculateFromTV(c.T, c.V, 0);
      const std::string why = w->judgeStateAtTV(c.V);
      if (c.side == kPoint) {
        EXPECT_EQ(why, "");
        EXPECT_NEAR(w->P / w->criticalPressure, 1, 1e-5);
      } else if (dPdV < 0) {
        // a stable state (which a model whose critical point lies below water's may give as
        // a vapour that water does not have)
        EXPECT_EQ(why.find("dP/dV"), std::string::npos) << why;
        EXPECT_NEAR(w->P / w->criticalPressure, 1, 1e-5);
      } else {
        EXPECT_NE(why.find("dP/dV >= 0"), std::string::npos) << dPdV << ": " << why;
      }
    }
  }
}

// At a T within the critical window a volume is the critical point only within
// kCriticalVolumeAccuracy (1e-6) of Vc, where the isotherm's slope is what the rounding of T
// alone leaves at Vc. Before, (1e-13)^(1/3) = 4.6e-5 of Vc was allowed: 1e-5 off, dP/dV at
// Tc is resolved (Anderko -1.2e-10 Pc/Vc against the window's 8.5e-13), yet the state took
// the critical limits (cp infinite). Each model at its own Tc: Vc and Vc (1 +- tol/2) are
// the point, Vc (1 +- 10 tol) a state of the equation, stable or refused by dP/dV's sign.
// Its own Tc's rounding (1e-13 of Tc) above and below keeps the point at Vc.
TEST(WaterEOS, OnlyVolumesWithinTheCriticalVolumeAccuracyAreTheCriticalPoint)
{
  constexpr double tol = WaterEOS::kCriticalVolumeAccuracy;
  for (const ModelMaker& m : kEveryModel) {
    SCOPED_TRACE(m.name);
    const std::unique_ptr<WaterEOS> w = m.make();
    const double Tc = w->criticalTemperature, Vc = w->Vc;
    const struct {
      const char* name;
      double T, x;  // V = Vc (1 + x)
      bool point;
    } cases[] = {
        {"Vc", Tc, 0, true},
        {"half the accuracy above Vc", Tc, tol / 2, true},
        {"half the accuracy below Vc", Tc, -tol / 2, true},
        {"Vc at the window's top", Tc * (1 + 0.9 * WaterEOS::kCriticalPointAccuracy), 0, true},
        {"Vc at the window's foot", Tc * (1 - 0.9 * WaterEOS::kCriticalPointAccuracy), 0, true},
        {"ten times the accuracy above Vc", Tc, 10 * tol, false},
        {"ten times the accuracy below Vc", Tc, -10 * tol, false},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      const double V = Vc * (1 + c.x);
      EXPECT_EQ(w->isAtTheCriticalPoint(c.T, V), c.point);
      // Hill gives no state of water near its critical point
      if (w->notWaterFrom > 0)
        continue;
      const double dPdV = dPdVOf(*w, c.T, V);
      w->set_the_phase_as(c.x < 0 ? kLiquid : kVapour);
      w->refusal.clear();
      w->calculateFromTV(c.T, V, 0);
      const std::string why = w->judgeStateAtTV(V);
      if (c.point) {
        EXPECT_EQ(why, "");
        EXPECT_NEAR(w->P / w->criticalPressure, 1, 1e-9);
      } else if (dPdV < 0) {
        // a stable state of the equation (Saul and Wagner's, its Tc below water's, a vapour
        // that water does not have)
        EXPECT_EQ(why.find("dP/dV"), std::string::npos) << why;
        EXPECT_NEAR(w->P / w->criticalPressure, 1, 1e-9);
      } else {
        EXPECT_NE(why.find("dP/dV >= 0"), std::string::npos) << dPdV << ": " << why;
      }
      EXPECT_EQ(kaldux::isTheCriticalState(*w), c.point);
    }
  }
}

// A model's saturated states end below where its message says they begin nowhere else:
// Keenan's and Hill's psat at 228 K (0.000111 bar) and 229.9 K were served although their
// range was said to start at 230 K. Every model is refused just below the temperature it
// names, with that temperature, and serves it.
TEST(WaterEOS, EachModelsSaturationBeginsWhereItSays)
{
  for (const ModelMaker& m : kEveryModel) {
    SCOPED_TRACE(m.name);
    const std::unique_ptr<WaterEOS> w = m.make();
    const double lowest = std::fmax(w->Tmin, w->lowestSaturationTemperature);
    EXPECT_EQ(w->lowestSaturationTemperature, lowest);
    w->errorflag = 0;
    w->calculateTheSaturationPressure(lowest - 0.1);
    EXPECT_EQ(w->errorflag, 1);
    char bound[32];
    std::snprintf(bound, sizeof bound, "%.10g K", lowest);
    EXPECT_NE(w->refusal.find(bound), std::string::npos) << w->refusal;
    EXPECT_NE(w->outsideSaturationRange(lowest - 0.1).find(bound), std::string::npos);
    if (w->notWaterFrom > 0 && lowest > w->notWaterFrom)
      continue;
    w->errorflag = 0;
    w->calculateTheSaturationPressure(lowest + 0.01);
    EXPECT_EQ(w->errorflag, 0) << w->refusal;
  }
}

// Next to the critical temperature the saturated water and steam close in as sqrt(Tc - T):
// within 1e-6 K of it the solve cannot tell them apart, and psat failed without a word (Saul
// and Wagner at 647.067 K, HGK at 647.12284 K). Each model's saturation is served up to a
// millikelvin below its point, the phases on either side of Vc and P below Pc, and closer in
// either served so or refused with the reason; above water's critical temperature, 647.096 K,
// where water has no saturation, refused.
TEST(WaterEOS, SaturationNextToTheCriticalPointIsServedOrSaysWhy)
{
  for (const ModelMaker& m : kEveryModel) {
    SCOPED_TRACE(m.name);
    const std::unique_ptr<WaterEOS> w = m.make();
    if (w->notWaterFrom > 0)
      continue;  // none near its critical point
    const double Tc = w->criticalTemperature;
    for (double below : {1e-3, 1e-4, 1e-5, 1e-6, 1e-7, 3e-7}) {
      SCOPED_TRACE(below);
      w->errorflag = 0;
      w->refusal.clear();
      w->calculateTheSaturationPressure(Tc - below);
      if (w->errorflag == 0) {
        EXPECT_LT(w->Vl, w->Vc);
        EXPECT_GT(w->Vv, w->Vc);
        EXPECT_LT(w->P, w->criticalPressure);
        EXPECT_GT(w->P, w->criticalPressure * (1 - 1e-3));
      } else if (Tc - below > WaterEOS::kTc) {
        // above water's critical temperature water is one fluid: a model whose own point lies
        // higher (HGK, Keenan, Anderko H2O, Duan) gives no pair there and says so
        EXPECT_NE(w->refusal.find("water has no saturation above its critical temperature, "
                                  "647.096 K"),
                  std::string::npos)
            << w->refusal;
      } else if (Tc - below < WaterEOS::kTc &&
                 w->refusal.find("is none of water's") != std::string::npos) {
        // below water's critical temperature: a pair past water's spinodal (Saul and Wagner's
        // vapour, Tc 647.067 K), refused with where the model serves pairs
        EXPECT_NE(w->refusal.find(" serves saturated pairs up to "), std::string::npos)
            << w->refusal;
      } else {
        EXPECT_LT(below, 1e-3);
        EXPECT_NE(w->refusal.find("K below the critical temperature of"), std::string::npos)
            << w->refusal;
      }
    }
  }
}

// On the flat critical isotherm V - Vc grows as the cube root of P - Pc: TP at the critical
// temperature took the critical volume for any pressure within 5e-9 of Pc (IAPWS-95 at
// 647.096 K and 220.639999 bar gave 55.948 cm3/mol and cp infinite, where its one state is a
// vapour of 56.3226 cm3/mol). Each model at its own Tc, at P = Pc (1 + d): the state solved is
// one of the equation, its V giving back P to rounding, on the stable branch (dP/dV < 0) and
// on the side of Vc that P lies on; only within the equation's rounding of Pc (1e-12) is it
// the critical point itself.
TEST(WaterEOS, TPNextToTheCriticalPointIsAStateOfTheEquation)
{
  for (const ModelMaker& m : kEveryModel) {
    SCOPED_TRACE(m.name);
    const std::unique_ptr<WaterEOS> w = m.make();
    if (w->notWaterFrom > 0)
      continue;  // Hill gives no state of water near its critical point
    const double Tc = w->criticalTemperature, Vc = w->Vc, Pc = w->criticalPressure;
    for (double d : {-1e-8, -1e-9, -1e-10, -1e-11, -3e-12, 3e-12, 1e-11, 1e-10, 1e-9, 1e-8}) {
      SCOPED_TRACE(d);
      const double P = Pc * (1 + d);
      w->errorflag = 0;
      w->refusal.clear();
      w->calculateStableStateFromTP(Tc, 1e-5 * P, 0);
      // a model whose critical point lies past IAPWS-95's spinodals (Saul and Wagner's at
      // 647.067 K and 220.6134 bar, where water's vapour ends at 220.56 bar) has beside it a
      // vapour water has not: refused as at T and V; so is, beside a model's own point above
      // 647.096 K, its state denser than its own critical density where water is gas-like
      // (Anderko H2O at 648.6193307 K and 223.2445 bar: 291.8 kg/m3, IAPWS-95 234.7)
      const bool liquidByTheModel =
          w->criticalTemperature > WaterEOS::kTc && d > 0 &&
          w->refusal.find("denser than the critical density of " + std::string(w->model_name) +
                          " itself") != std::string::npos;
      if (w->errorflag != 0 &&
          (w->refusal.find("water has no") != std::string::npos || liquidByTheModel)) {
        const std::string why = w->refusal;
        const double V = w->V;
        w->refusal.clear();
        w->calculateFromTV(Tc, V, 0);
        EXPECT_EQ(w->judgeStateAtTV(V), "is refused: " + why);
        continue;
      }
      ASSERT_EQ(w->errorflag, 0) << w->refusal;
      const double V = w->V;
      EXPECT_NE(V, Vc);
      EXPECT_EQ(V > Vc, d < 0) << V / Vc - 1;
      // the equation's own pressure at the V solved
      w->temperature(Tc);
      w->volume(V);
      w->calculate_pressure();
      EXPECT_NEAR(w->P / P, 1, 1e-13) << V / Vc - 1;
      EXPECT_LT(dPdVOf(*w, Tc, V), 0);
    }
    // at the critical pressure itself, the critical point
    w->errorflag = 0;
    w->calculateStableStateFromTP(Tc, 1e-5 * Pc, 0);
    EXPECT_EQ(w->errorflag, 0) << w->refusal;
    EXPECT_EQ(w->V, Vc);
  }
}

// A few kelvin and less below a model's own critical temperature the isotherm's loop is flat
// and the vapour solve's Newton steps from R T / P passed over it onto the liquid root: both
// kinds found the liquid, which was taken as the stable state below the saturation pressure
// (Anderko H2O at 648.3193307498 K, 222.4157 bar, 1e-4 below its Psat of 222.4379 bar: 56.84
// cm3/mol and cp 30028 J/(mol K) where the vapour has 69.06). At P = Psat (1 + d) each model
// gives the vapour below its own Psat (V beyond the saturated vapour's) and the liquid above
// it (V below the saturated liquid's), the root of lower Gibbs energy where both kinds find
// one, at the asked pressure; or it refuses the state and says why.
TEST(WaterEOS, TPNextToTheSaturationTakesTheSideOfTheModelsPsat)
{
  for (const ModelMaker& m : kEveryModel) {
    SCOPED_TRACE(m.name);
    const std::unique_ptr<WaterEOS> w = m.make();
    const double Tc = w->criticalTemperature;
    for (double below : {5.0, 1.0, 0.3, 0.1, 3e-2, 1e-2, 3e-3, 1e-3, 3e-4, 1e-4}) {
      SCOPED_TRACE(below);
      const double T = Tc - below;
      w->errorflag = 0;
      w->calculateTheSaturationPressure(T);
      if (w->errorflag != 0)
        continue;  // none resolved there (Hill: no state of water near its critical point)
      const double Psat = w->P, Vl = w->Vl, Vv = w->Vv;
      for (double d : {-1e-3, -1e-4, -1e-5, 1e-5, 1e-4, 1e-3}) {
        SCOPED_TRACE(d);
        const double P = 1e-5 * Psat * (1 + d);
        w->errorflag = 0;
        w->refusal.clear();
        w->calculateStableStateFromTP(T, P, 0);
        if (w->errorflag != 0) {
          EXPECT_FALSE(w->refusal.empty());
          continue;
        }
        const double V = w->V, G = w->G;
        if (d < 0) {
          EXPECT_GT(V, Vv) << "Vl " << Vl << " Vv " << Vv;
        } else {
          EXPECT_LT(V, Vl) << "Vl " << Vl << " Vv " << Vv;
        }
        EXPECT_NEAR(w->P / (1e5 * P), 1, 1e-12);
        EXPECT_LT(dPdVOf(*w, T, V), 0);
        const WaterEOS::KindRoots r = w->rootsOfBothKindsAtTP(T, P);
        for (double g : {r.gl, r.gv}) {
          if (std::isfinite(g)) {
            EXPECT_LE(G, g + 1e-9 * std::fabs(g));
          }
        }
      }
    }
  }
}

// IAPWS-95 at 647.096 K (its published Tc, inside the critical window) next to 220.64 bar:
// volumes from its published coefficients evaluated in 40-digit arithmetic (mpmath).
TEST(WaterEOS, IAPWS95VolumesNextToTheCriticalPressure)
{
  const struct {
    const char* name;
    double P, V;  // bar, cm3/mol
  } cases[] = {
      {"1e-6 bar below", 220.639999, 56.32261513118},
      {"1e-7 bar below", 220.6399999, 56.121271140043},
      {"1e-7 bar above", 220.6400001, 55.775737872975},
      {"1e-6 bar above", 220.640001, 55.578055296677},
  };
  WagnerPruss w(kLiquid);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    w.errorflag = 0;
    w.refusal.clear();
    w.calculateStableStateFromTP(647.096, c.P, 0);
    ASSERT_EQ(w.errorflag, 0) << w.refusal;
    // the digits the console prints of it
    EXPECT_NEAR(1e6 * w.V, c.V, 5e-5) << 1e6 * w.V;
  }
  // 220.64 bar itself: the critical volume M/322
  w.errorflag = 0;
  w.calculateStableStateFromTP(647.096, 220.64, 0);
  ASSERT_EQ(w.errorflag, 0) << w.refusal;
  EXPECT_EQ(w.V, w.Vc);
}

// A printed value is correctly rounded only where its error is below half a unit of its last
// digit. The T-V panel showed Cp 6597273.28 for 6597273.2855 (IAPWS-95 at 373.95 C and 56
// cm3/mol): 9 digits kept for a relative error of 1e-9, 6.6e-3 J/(mol K), more than half a
// unit of the second decimal. Each case: the error, the digits held, and a value whose last
// digit that error may move by up to half a unit.
TEST(WaterEOS, DigitsHeldAreThoseWhoseHalfUnitExceedsTheError)
{
  const struct {
    const char* name;
    double relativeError;
    int digits;
  } cases[] = {
      {"1e-9: eight digits (nine would let 1e-9 of 9.99e8 move the ninth by 1)", 1e-9, 8},
      {"4.9e-9: eight digits", 4.9e-9, 8},
      {"5.1e-9: seven digits", 5.1e-9, 7},
      {"5e-3: two digits", 5e-3, 2},
      {"0.04: one digit, the least kept", 0.04, 1},
      {"0.3: one digit, the least kept", 0.3, 1},
      {"1e-20: all twelve wanted", 1e-20, 12},
      {"infinite: one digit", std::numeric_limits<double>::infinity(), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(digitsHeld(c.relativeError, 12), c.digits);
  }
  // a value and its error at the digits kept: the error stays within half a unit of the last
  for (double x : {6597273.2855, 2.6463175e8, 1.0000001, 9.9999999}) {
    for (double e : {1e-9, 3e-8, 2e-6}) {
      const int n = digitsHeld(e, 15);
      const double unit = std::pow(10.0, std::floor(std::log10(x)) - n + 1);
      EXPECT_LE(e * x, unit / 2) << x << " " << e << " " << n;
    }
  }
}

// Each model's stored critical constants are its own equation's: (Tc, Vc) a critical point of
// it, its pressure there Pc, its entropy there Sc, which parts the liquid-like from the
// vapour-like side of the isentropes and expansions. IAPWS-95 stored 79.394 J/(mol K), 1.4e-3
// above its equation's: states of S between the two took the vapour's side.
TEST(WaterEOS, EachModelsCriticalConstantsAreThoseOfItsEquation)
{
  for (const ModelMaker& m : kEveryModel) {
    SCOPED_TRACE(m.name);
    const std::unique_ptr<WaterEOS> w = m.make();
    const double Tc = w->criticalTemperature, Vc = w->Vc;
    EXPECT_TRUE(isCriticalPointOf(*w, Tc, Vc));
    w->temperature(Tc);
    w->volume(Vc);
    w->calculate_pressure();
    w->calculate_state_functions();
    EXPECT_NEAR(w->P / w->criticalPressure, 1, 1e-12);
    EXPECT_NEAR(w->S, w->Sc, 1e-9 * std::fabs(w->Sc));
  }
  // IAPWS-95 at its equation's critical point, 647.0960000002318 K and 55.9480373696 cm3/mol:
  // python3-iapws gives 79.39259958832 J/(mol K) with M 18.015268 g/mol, 1.45e-8 above, the
  // -R dn1 of its revised ideal-gas constant n1 (-8.3204464837497 for -8.32044648201), and P
  // 220.64000000056 bar
  WagnerPruss w(kLiquid);
  w.temperature(647.0960000002318);
  w.volume(5.59480373696e-5);
  w.calculate_pressure();
  w.calculate_state_functions();
  constexpr double kRevisedN1 = -8.3204464837497, kN1 = -8.32044648201;
  const double R95 = 0.46151805 * 18.015268;  // J/(mol K)
  EXPECT_NEAR(w.S, 79.39259958832 + R95 * (kRevisedN1 - kN1), 2e-10);
  EXPECT_NEAR(w.S, w.Sc, 1e-10);
  EXPECT_NEAR(w.P * 1e-5, 220.64000000056, 2e-11);
}
