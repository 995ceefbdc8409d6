#include "kaldux/eos/anderko/AnderkoH2O.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "eos/ModelCheck.h"
#include "kaldux/fluid/CriticalLimit.h"
#include "kaldux/eos/anderko/Boublik.h"
#include "kaldux/eos/anderko/Dipole.h"
#include "kaldux/eos/anderko/H2ODisp.h"
#include "kaldux/water/WagnerPruss.h"
#include "kaldux/water/Wagnerid.h"
#include "water/WaterModelCheck.h"

using namespace kaldux;

namespace {

constexpr double R = 8.31434;  // J/(mol K)

TEST(AnderkoH2O, NewModelIsOneComponentWaterOfThreeTerms)
{
  for (int kind : {kVapour, kLiquid, kVapourFromStart}) {
    SCOPED_TRACE(kind);
    AnderkoH2O water(kind);
    eostest::expectNewModel(water, kind,
                            {"Anderko H2O", "H2O", 0.018015268, 2e-5, 2e-4, 648.6, 6.174e-5,
                             230.0, 3, true});
    // its own critical point (CriticalPoint below), not the reference water's, and its
    // entropy there
    EXPECT_EQ(water.Vc, 6.1745601741292115e-5);
    EXPECT_EQ(water.criticalTemperature, 648.61933074978253);
    AnderkoH2O own(kind);
    own.temperature(648.61933074978253);
    own.volume(6.1745601741292115e-5);
    own.calculate_state_functions();
    EXPECT_NEAR(water.Sc, own.S, 1e-9);
    auto* ideal = dynamic_cast<Wagnerid*>(water.idealInteraction);
    ASSERT_NE(ideal, nullptr);
    EXPECT_FALSE(ideal->usesDensityPart());
    auto* repulsion = dynamic_cast<Boublik*>(water.interactions[0]);
    auto* dipole = dynamic_cast<Dipole*>(water.interactions[1]);
    auto* dispersion = dynamic_cast<H2ODisp*>(water.interactions[2]);
    ASSERT_NE(repulsion, nullptr);
    ASSERT_NE(dipole, nullptr);
    ASSERT_NE(dispersion, nullptr);
    EXPECT_EQ(repulsion->covolume(0), 2.84959143e-05);
    EXPECT_EQ(dipole->pairCovolume(0, 0), 2.84959143e-05);
    EXPECT_NEAR(dipole->reducedDipoleStrength(0), 1097.4526, 5e-5);
    EXPECT_EQ(dispersion->getCovolume(), 2.84959143e-05);
  }
}

// The sum of the three terms at three states: a (the reduced Helmholtz energy without the
// ideal-gas term, a function of T alone), Z and P.
TEST(AnderkoH2O, StatesOfTheEquation)
{
  const struct {
    double T, V;  // K, m3/mol
    double a, Z, P;  // -, -, bar
  } states[] = {{600, 2e-5, 8.5438857, 1.0974714, 2737.4},
                {647.067, 6.174e-5, NAN, 0.2513954, 219.06},
                {500, 1e-3, NAN, 0.8241918, 34.263}};
  AnderkoH2O water(kLiquid);
  for (const auto& s : states) {
    SCOPED_TRACE(s.T);
    water.temperature(s.T);
    water.volume(s.V);
    water.calculate_state_functions();
    if (!std::isnan(s.a)) {
      EXPECT_NEAR(water.A / (R * s.T) - water.idealInteraction->derivatives[kA], s.a, 5e-7);
    }
    EXPECT_NEAR(water.Z, s.Z, 5e-8);
    EXPECT_NEAR(water.P * 1e-5, s.P, 5e-5 * s.P);
  }
}

// Each object owns its three terms: a second one, changed and destroyed, leaves the first as
// it was.
TEST(AnderkoH2O, ObjectsAreIndependent)
{
  AnderkoH2O first(kLiquid);
  auto second = std::make_unique<AnderkoH2O>(kLiquid);
  for (int k = 0; k < 3; ++k)
    EXPECT_NE(first.interactions[k], second->interactions[k]);
  static_cast<Boublik*>(second->interactions[0])->set_parameters({3e-5});
  second->temperature(400);
  second->volume(1e-4);
  second->calculate_pressure();
  first.temperature(600);
  first.volume(2e-5);
  first.calculate_pressure();
  second.reset();
  first.calculate_pressure();
  EXPECT_NEAR(first.Z, 1.0974714, 5e-8);
}

// Below b/4 = 7.1239786e-6 m3/mol the hard spheres overlap: the volume solve never accepts
// such a volume. From a start below it the solve fails; at a pressure of 1e7 bar it finds a
// volume above it with the pressure asked for.
TEST(AnderkoH2O, VolumeBelowTheClosePackingIsRejected)
{
  const double closePacked = AnderkoH2O::kCovolume / 4;
  AnderkoH2O water(kVapourFromStart);
  water.temperature(600);
  water.pressure(100);
  double f = 0, dfdV = 0;
  water.evaluationError = 0;
  water.equationForCalculating_V_FromTP(0.99 * closePacked, f, dfdV);
  EXPECT_EQ(water.evaluationError, 1);

  water.Vv0 = 0.7 * closePacked;
  water.calculate_molar_volume();
  EXPECT_EQ(water.errorflag, 1);

  AnderkoH2O liquid(kLiquid);
  // the root at 1e7 bar, compressed almost to close packing, has a negative heat capacity and
  // is refused; the one at 1e5 bar stands on the equation, though the model serves only up to
  // 5000 bar and refuses it
  liquid.temperature(600);
  liquid.pressure(1e5);
  liquid.calculate_molar_volume();
  EXPECT_EQ(liquid.errorflag, 1);
  liquid.setPublishedRange(0, 0, 0);
  liquid.temperature(600);
  liquid.pressure(1e7);
  liquid.calculate_molar_volume();
  EXPECT_EQ(liquid.errorflag, 1);
  for (double P : {1e5}) {
    liquid.temperature(600);
    liquid.pressure(P);
    liquid.calculate_molar_volume();
    ASSERT_EQ(liquid.errorflag, 0) << P;
    EXPECT_GT(liquid.V, closePacked) << P;
    liquid.calculate_pressure();
    EXPECT_NEAR(liquid.P * 1e-5, P, 1e-8 * P);
  }
}

// --- Beside IAPWS-95, to which the equation was fitted ---------------------------------------

// Saturation pressures and the saturated liquid density: the model's own values (computed from
// the equation, to 1e-6), within the stated closeness to the reference model, and each solved
// state made again from its volumes.
TEST(AnderkoH2O, SaturationBesideTheReferenceModel)
{
  const struct {
    double T;        // K
    double P;        // bar, this model
    double closeP;   // relative closeness to IAPWS-95
  } cases[] = {{473.15, 15.514883, 5e-3}, {573.15, 84.748013, 2e-2}};
  AnderkoH2O water(kLiquid);
  // at 373.15 K (1.0139874 bar) the saturated liquid has a negative heat capacity (Cv about
  // -17 kJ/(kg K) with water's ideal-gas part): refused
  water.calculateTheSaturationPressure(373.15);
  EXPECT_EQ(water.errorflag, 1);
  WagnerPruss reference(kLiquid);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.T);
    water.calculateTheSaturationPressure(c.T);
    ASSERT_EQ(water.errorflag, 0);
    reference.calculateTheSaturationPressure(c.T);
    ASSERT_EQ(reference.errorflag, 0);
    EXPECT_NEAR(water.P * 1e-5, c.P, 1e-6 * c.P);
    EXPECT_NEAR(water.P, reference.P, c.closeP * reference.P);
    eostest::expectCoexistence(water, 1e-7, water.P);
  }
}

// The energies take the ideal gas of IAPWS-95: without it the liquid showed a negative heat
// capacity (400 K and 100-1000 bar: no speed of sound) and energies of no reference. Beside
// IAPWS-95 the steam agrees within 0.5 %, the supercritical fluid within 1.5 % (Cv 10 % at
// 800 K and 1 kbar). The compressed liquid keeps the equation's own heat capacity (26 J/(mol K)
// at 400 K and 100 bar against 65), a positive one (WaterEOS.EveryModelsStates...).
TEST(AnderkoH2O, StateFunctionsTakeTheIdealGasOfWater)
{
  AnderkoH2O water(kLiquid);
  watertest::expectTheIdealGasOfWater(
      water, {{500, 1, 2e-4, 0.02, 5e-3, 5e-3, 1e-3},
              {600, 10, 5e-4, 0.05, 2e-2, 2e-2, 3e-3},
              {1273.15, 200, 5e-3, 0.3, 1e-2, 1.5e-2, 1e-2},
              {800, 1000, 2e-2, 0.6, 0.1, 0.02, 0.03}});
}

// The critical point searched from the model's guesses (computed from the equation, to 1e-6).
TEST(AnderkoH2O, CriticalPoint)
{
  AnderkoH2O water(kLiquid);
  watertest::expectCriticalPoint(water, {648.61933, 61.745602, 223.24451}, 1e-6);
}

// The critical point the model holds is served as the critical state only where it is one of
// its equation: dP/dV and d2P/dV2 vanish there (closed form of the critical point). The
// stored point passes; the critical-search guesses (648.6 K, 61.74 cm3/mol, 0.02 K off) and a
// volume 1e-4 off (d2P/dV2 at 2.4e-4 of P/V^2) do not, and the state is then refused with
// that reason rather than printed.
TEST(AnderkoH2O, OnlyAPointWhereDPdVAndD2PdV2VanishIsServedAsCritical)
{
  AnderkoH2O water(kLiquid);
  const double Tc = AnderkoH2O::kCriticalT, Vc = AnderkoH2O::kCriticalV;
  EXPECT_TRUE(isCriticalPointOf(water, Tc, Vc));
  EXPECT_FALSE(isCriticalPointOf(water, 648.6, 6.174e-5));
  EXPECT_FALSE(isCriticalPointOf(water, Tc, Vc * (1 + 1e-4)));
  EXPECT_FALSE(isCriticalPointOf(water, Tc * (1 + 1e-8), Vc));
  ASSERT_TRUE(takeTheCriticalStateAt(water, Tc));
  EXPECT_EQ(water.errorflag, 0);
  EXPECT_EQ(water.Vl, Vc);
  EXPECT_EQ(water.Vv, Vc);
  EXPECT_NEAR(water.P * 1e-5, AnderkoH2O::kCriticalP, 1e-10 * AnderkoH2O::kCriticalP);
  water.Vc = Vc * (1 + 1e-4);
  EXPECT_FALSE(takeTheCriticalStateAt(water, Tc));
  EXPECT_EQ(water.errorflag, 1);
  EXPECT_NE(water.refusal.find("dP/dV and d2P/dV2 do not vanish there"), std::string::npos)
      << water.refusal;
}

// Below 399.2719 K the model's saturated liquid has a heat capacity at constant volume below
// 3R, the translation and rotation of water's molecules, which no water has (negative below
// 390.99 K; IAPWS-95, python iapws, gives the saturated liquid 66.06 J/(mol K) at 393 K and
// 65.50 at 399.27 K): no saturation, and no stable liquid; the saturation at 393 K stood, and
// up to 399.27 K under a bound of 3R/2. At 285 K and 5 bar water is liquid (IAPWS-95: 999.71 kg/m3, boiling at 0.013890
// bar); the stable state was the model's vapour of 4.85 kg/m3 and is now refused. Steam at 285 K
// and 0.005 bar stands (IAPWS-95 0.0038026 kg/m3).
TEST(AnderkoH2O, NoLiquidBelowItsLowestSaturatedState)
{
  AnderkoH2O water(kLiquid);
  water.calculateStableStateFromTP(285, 5, 0);
  EXPECT_EQ(water.errorflag, 1);
  EXPECT_NE(water.refusal.find("no stable liquid below 399.28 K"), std::string::npos)
      << water.refusal;
  water.calculateStableStateFromTP(285, 0.005, 0);
  ASSERT_EQ(water.errorflag, 0) << water.refusal;
  EXPECT_NEAR(water.M / water.V, 0.0038026, 1e-3 * 0.0038026);

  for (double T : {390.98, 393.0, 394.82, 399.27}) {
    water.calculateTheSaturationPressure(T);
    EXPECT_EQ(water.errorflag, 1) << T;
    EXPECT_NE(water.refusal.find("begin at 399.28 K, below which its saturated water has a "
                                 "heat capacity at constant volume under 24.9430 J/(mol K) "
                                 "(3R)"),
              std::string::npos)
        << water.refusal;
  }
  water.calculateTheSaturationPressure(399.28);
  ASSERT_EQ(water.errorflag, 0);
  for (double V : {water.Vl, water.Vv}) {
    water.volume(V);
    EXPECT_GE(water.heatCapacities().Cv, 3 * 8.31434);
  }
  for (double P : {0.01, 1.0}) {
    water.calculateTheSaturationTemperature(P, 0);
    EXPECT_EQ(water.errorflag, 1) << P;
  }
}

}  // namespace
