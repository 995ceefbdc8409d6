#include "kaldux/eos/duan/DuanH2O.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "TempDir.h"
#include "eos/ModelCheck.h"
#include "kaldux/water/WagnerPruss.h"
#include "kaldux/water/Wagnerid.h"
#include "water/WaterModelCheck.h"

using namespace kaldux;

namespace {

using eostest::termOf;

TEST(DuanH2O, NewModelIsOneComponentWaterOfOneTerm)
{
  for (int kind : {kVapour, kLiquid, kVapourFromStart}) {
    SCOPED_TRACE(kind);
    DuanH2O water(kind, 0);
    eostest::expectNewModel(
        water, kind, {"Duan", "H2O", 0.018015268, 1.7e-5, 2e-4, 650.0, 6e-5, 230.0, 1, true});
    auto* ideal = dynamic_cast<Wagnerid*>(water.idealInteraction);
    ASSERT_NE(ideal, nullptr);
    EXPECT_FALSE(ideal->usesDensityPart());
    EXPECT_EQ(water.Vc, 6.6421746108306966e-5);
    EXPECT_EQ(water.getVariant(), 0);
    ASSERT_NE(dynamic_cast<Duan1*>(water.interactions[0]), nullptr);
    EXPECT_EQ(termOf<Duan1>(water).getCriticalTemperature(), 647.25);
  }
  DuanH2O water(kLiquid, 0);
  EXPECT_EQ(termOf<Duan1>(water).getCriticalPressure(), 221.19e5);
  EXPECT_NEAR(termOf<Duan1>(water).getReducingVolume(), 2.4329565e-4, 5e-12);
  EXPECT_EQ(termOf<Duan1>(water).getConstants(), Duan1::kWater.a);
}

// Any other variant, the second set (1) among them, which does not describe water: a message,
// and the 1992 set, so that the model stays usable.
TEST(DuanH2O, OtherVariantsFallBackToTheFirstSet)
{
  for (int variant : {1, 2, -1}) {
    SCOPED_TRACE(variant);
    testing::internal::CaptureStderr();
    DuanH2O water(kLiquid, variant);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no constant set " + std::to_string(variant)), std::string::npos) << err;
    EXPECT_EQ(water.getVariant(), 0);
    EXPECT_EQ(termOf<Duan1>(water).getCriticalPressure(), 221.19e5);
    EXPECT_EQ(termOf<Duan1>(water).getConstants(), Duan1::kWater.a);
    water.temperature(700);
    water.volume(1e-4);
    water.calculate_pressure();
    EXPECT_NEAR(water.Z, 0.50065804, 5e-9);
  }
}

// test() tabulates the ideal-gas limit at 1e6 m3/mol into "inf1": 1201 rows from 273.15 K to
// 1473.15 K in steps of 1 K, each with Z = 1 and ln phi = 0 to within 1e-6.
TEST(DuanH2O, IdealGasLimitTable)
{
  TempDir dir(true);
  DuanH2O water(kLiquid, 0);
  water.test(1);
  std::ifstream in(dir.file("inf1"));
  ASSERT_TRUE(in) << "no inf1";
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "IGOR");
  while (std::getline(in, line) && line != "BEGIN") {
  }
  std::vector<double> temperatures;
  while (std::getline(in, line) && line != "END") {
    std::istringstream row(line);
    double T, V, P, Z, Am, da, phi, rcp;
    ASSERT_TRUE(row >> T >> V >> P >> Z >> Am >> da >> phi >> rcp) << line;
    temperatures.push_back(T);
    EXPECT_EQ(V, 1e6);
    EXPECT_LT(std::fabs(Z - 1), 1e-6) << T;
    EXPECT_LT(std::fabs(da), 1e-6) << T;
    EXPECT_LT(std::fabs(phi - 1), 1e-6) << T;
  }
  EXPECT_EQ(line, "END");
  ASSERT_EQ(temperatures.size(), 1201u);
  EXPECT_EQ(temperatures.front(), 273.15);
  EXPECT_EQ(temperatures.back(), 1473.15);
}

// --- Beside IAPWS-95 ---------------------------------------------------------------------------

// Molar volumes of the supercritical fluid, 673.15-1273.15 K and 500-8000 bar, within 1.5 % of
// the reference model; the model's own deviations at two states pinned (computed from the
// equation, beside python3-iapws's 48.142348 and 25.998596 cm3/mol): 1.1883 % at 873.15 K and
// 1000 bar (the largest of the grid), 0.1163 % at 673.15 K.
TEST(DuanH2O, SupercriticalVolumesBesideTheReferenceModel)
{
  DuanH2O water(kLiquid, 0);
  WagnerPruss reference(kLiquid);
  auto deviation = [&](double T, double P) {
    for (FluidPhase* f : {static_cast<FluidPhase*>(&water), static_cast<FluidPhase*>(&reference)}) {
      f->temperature(T);
      f->pressure(P);
      f->calculate_molar_volume();
      EXPECT_EQ(f->errorflag, 0) << f->getModelName() << " " << T << " K, " << P << " bar";
    }
    return 100 * (water.V - reference.V) / reference.V;
  };
  for (double T : {673.15, 873.15, 1073.15, 1273.15})
    for (double P : {500.0, 1000.0, 2000.0, 4000.0, 8000.0})
      EXPECT_LT(std::fabs(deviation(T, P)), 1.5) << T << " K, " << P << " bar";
  EXPECT_NEAR(deviation(873.15, 1000), 1.18834, 5e-5);
  EXPECT_NEAR(deviation(673.15, 1000), 0.11630, 5e-5);
  EXPECT_NEAR(reference.V, 25.998596e-6, 1e-12);
}

// The energies take the ideal gas of IAPWS-95: without it, at 450 K and 100 bar the liquid
// showed Cv = -21.9 and Cp = -5.1 J/(mol K) with a speed of sound of 609 m/s. Beside IAPWS-95
// the steam agrees within 0.5 %, the supercritical fluid within 1.5 % (Cv 6 % at 800 K and
// 1 kbar). The liquid below the critical point keeps the equation's own heat capacity (4.5
// J/(mol K) at 450 K and 100 bar against 61), a positive one (WaterEOS.EveryModelsStates...).
TEST(DuanH2O, StateFunctionsTakeTheIdealGasOfWater)
{
  DuanH2O water(kLiquid, 0);
  watertest::expectTheIdealGasOfWater(
      water, {{500, 1, 3e-4, 0.03, 1e-2, 1e-2, 1e-3},
              {600, 10, 5e-4, 0.05, 2e-2, 2e-2, 3e-3},
              {1273.15, 200, 5e-3, 0.3, 1e-2, 1.5e-2, 1e-2},
              {1000, 5000, 2e-2, 0.6, 0.02, 0.01, 0.02},
              {800, 1000, 2e-2, 0.6, 0.06, 0.03, 0.03}});
}

// Below the critical point the 1992 equation is no water model; its own values (computed from
// the equation, to 1e-6): saturation at 473.15 K, made again from its volumes, and the
// critical point. At 373.15 K its saturated liquid (1.77 bar) has a negative heat capacity
// (Cv = -4.9 kJ/(kg K) beside water's ideal-gas part), so the solve refuses it.
TEST(DuanH2O, SaturationAndCriticalPointOfTheEquation)
{
  DuanH2O water(kLiquid, 0);
  // at 473.15 K (16.554944 bar before) its saturated liquid has a Cv below 3R
  water.calculateTheSaturationPressure(550);
  ASSERT_EQ(water.errorflag, 0);
  EXPECT_NEAR(water.P * 1e-5, 59.741937, 1e-6 * 59.741937);
  eostest::expectCoexistence(water, 1e-7, water.P);
  watertest::expectCriticalPoint(water, {653.75629, 66.421746, 226.20371}, 1e-6);

  water.calculateTheSaturationPressure(373.15);
  EXPECT_EQ(water.errorflag, 1);
  water.volume(water.Vl);
  EXPECT_TRUE(water.isThermallyUnstable());
}

// Below 501.2037 K the model's saturated liquid has a heat capacity at constant volume below
// 3R, the translation and rotation of water's molecules, which no water has (negative below
// 441.55 K; the saturations at 450 and 460 K stood, where IAPWS-95, python iapws, gives the
// saturated liquid 61.39 and 60.67 J/(mol K); 466.17 to 501.2 K stood under a bound of
// 3R/2), and its
// equation has no saturation below: at 0.0089543, 0.0019, 0.0144 and 0.0159 bar the solve from the pressure
// found loops of it at 199-226 K (a "liquid" of 300 kg/m3 at 217.39 K for 0.0089543 bar) where
// water boils at 278.52 K (IAPWS-95, python iapws). The solves refuse below that state and
// say so; above it the saturation stands.
TEST(DuanH2O, NoSaturationBelowItsLowestSaturatedState)
{
  DuanH2O water(kLiquid, 0);
  for (double P : {0.0089543, 0.0019, 0.0144, 0.0159, 1.0, 5.0}) {
    SCOPED_TRACE(P);
    water.calculateTheSaturationTemperature(P, 0);
    EXPECT_EQ(water.errorflag, 1);
    water.solveSaturationFromP(P);
    EXPECT_EQ(water.errorflag, 1);
  }
  for (double T : {441.5, 450.0, 466.17, 490.0, 501.2}) {
    water.calculateTheSaturationPressure(T);
    EXPECT_EQ(water.errorflag, 1) << T;
    EXPECT_NE(water.refusal.find("begin at 501.21 K, below which its saturated water has a "
                                 "heat capacity at constant volume under 24.9430 J/(mol K) "
                                 "(3R), the translation and rotation of its molecules"),
              std::string::npos)
        << water.refusal;
  }
  water.calculateTheSaturationPressure(501.21);
  ASSERT_EQ(water.errorflag, 0);
  const double P = water.P;
  for (double V : {water.Vl, water.Vv}) {
    water.volume(V);
    EXPECT_GE(water.heatCapacities().Cv, 3 * 8.31434);
  }
  // from its own saturation pressure there
  water.calculateTheSaturationTemperature(1e-5 * P, 0);
  EXPECT_EQ(water.errorflag, 0);
  EXPECT_NEAR(water.T, 501.21, 1e-4);
}

// The stable state at T and P is water's phase or refused: at 440 K and 40 bar water is liquid
// (IAPWS-95: 902.66 kg/m3, boiling at 7.3367 bar) and the model's liquid cannot exist, so the
// state was its vapour of 31.6 kg/m3; at 450 K and 9.7881 bar water is liquid (890.37 kg/m3,
// boiling at 9.3220 bar) and the model boils at 10.49 bar. Steam at 440 K and 5 bar stands
// (IAPWS-95 2.5579 kg/m3).
TEST(DuanH2O, TheStableStateIsWatersPhaseOrRefused)
{
  DuanH2O water(kLiquid, 0);
  for (auto [T, P] : {std::pair{440.0, 40.0}, {440.0, 7.8}, {300.0, 1.0}, {450.0, 9.7881}}) {
    SCOPED_TRACE(T);
    water.calculateStableStateFromTP(T, P, 0);
    EXPECT_EQ(water.errorflag, 1);
    EXPECT_NE(water.refusal.find("is liquid"), std::string::npos) << water.refusal;
  }
  // named as the preferences and the README name it
  EXPECT_NE(water.refusal.find("stable state of Duan there"), std::string::npos) << water.refusal;
  water.calculateStableStateFromTP(440, 5, 0);
  ASSERT_EQ(water.errorflag, 0) << water.refusal;
  EXPECT_NEAR(water.M / water.V, 2.5579, 0.01 * 2.5579);
}

}  // namespace
