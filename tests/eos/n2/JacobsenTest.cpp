#include "kaldux/eos/n2/Jacobsen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "eos/ModelCheck.h"
#include "kaldux/eos/n2/JacobsenId.h"
#include "kaldux/eos/n2/JacobsenRes1.h"
#include "water/WaterModelCheck.h"

using namespace kaldux;

namespace {

constexpr double kM = Jacobsen::kMolarMass;
// The gas constant of the publication, J/(mol K).
constexpr double kR = 8.31451;
// The published values are given to five figures.
constexpr double kPublished = 2e-5;

TEST(Jacobsen, NewModelIsOneComponentNitrogen)
{
  for (int kind : {kVapour, kLiquid, kVapourFromStart}) {
    SCOPED_TRACE(kind);
    Jacobsen n2(kind);
    EXPECT_EQ(n2.phaseKind, kind);
    EXPECT_STREQ(n2.getModelName(), "Jacobsen N2");
    ASSERT_EQ(n2.n, 1);
    EXPECT_STREQ(n2.componentName[0], "N2");
    EXPECT_EQ(n2.x[0], 1.0);
    EXPECT_EQ(n2.molarMass[0], 0.02801348);
    EXPECT_EQ(n2.M, 0.02801348);
    EXPECT_EQ(n2.Tmin, 40.0);
    EXPECT_EQ(n2.Vl0, 3.2e-5);
    EXPECT_EQ(n2.Vv0, 3e-4);
    EXPECT_EQ(n2.TcEstimate, 130.0);
    EXPECT_EQ(n2.VcEstimate, 9e-5);
    ASSERT_EQ(n2.nInteractions, 1);
    ASSERT_NE(dynamic_cast<JacobsenRes1*>(n2.interactions[0]), nullptr);
    ASSERT_NE(dynamic_cast<JacobsenId*>(n2.idealInteraction), nullptr);
    EXPECT_EQ(n2.interactions[0]->root->getNumberOfVariables(), 3);
    EXPECT_EQ(n2.idealInteraction->root->getNumberOfVariables(), 3);
  }
}

// A nitrogen phase sized for two components is refused as its residual term is sized (before,
// the program ended): errorflag 1, and its calculations fail instead of running on terms
// without a graph.
TEST(Jacobsen, TwoComponentsAreRefused)
{
  N2EOS phase(1, kLiquid, 0);
  phase.set_interaction(0, new JacobsenRes1);
  phase.idealInteraction = new JacobsenId;
  testing::internal::CaptureStderr();
  phase.number_of_components(2);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("a term for 1 component cannot take 2"), std::string::npos) << err;
  EXPECT_EQ(phase.errorflag, 1);
  EXPECT_FALSE(phase.termsSized());
  phase.temperature(100);
  phase.pressure(10);
  testing::internal::CaptureStderr();
  phase.calculate_molar_volume();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(phase.errorflag, 1);
}

// --- Values of the publication (Span et al. 2000) ------------------------------------------

// At the critical temperature and density of the publication: 3.3958 MPa (3.39573 MPa with the
// library's gas constant 8.31434 in place of the publication's).
TEST(Jacobsen, PressureAtTheCriticalPointOfThePublication)
{
  Jacobsen n2(kVapour);
  n2.temperature(126.192);
  n2.volume(1 / 11183.9);
  n2.calculate_pressure();
  EXPECT_NEAR(n2.P * 1e-6, 3.3958, 5e-6 * 3.3958);
}

// The pressure is rho R T (1 + delta alpha_r_delta) with the publication's R = 8.31451, the
// residual derivative taken from the residual term alone (its root is alpha_r times R over the
// library's 8.31434); P V/(R T) tends to 1 at vanishing density.
TEST(Jacobsen, PressureCarriesThePublicationsGasConstant)
{
  struct State {
    const char* name;
    double T, V;  // K, m3/mol
  };
  const State states[] = {{"dilute gas at 300 K", 300, 10.0},
                          {"gas at 300 K and 1 bar", 300, 0.0249},
                          {"critical point", 126.192, 1 / 11183.9},
                          {"liquid at 77.355 K", 77.355, kM / 806.08},
                          {"dense fluid at 1000 K", 1000, 5e-5}};
  Jacobsen n2(kVapour);
  JacobsenRes1 residual;
  residual.number_of_components(1);
  for (const State& s : states) {
    SCOPED_TRACE(s.name);
    residual.temperature(s.T);
    residual.volume(s.V);
    residual.calculate();
    ASSERT_EQ(residual.failed, 0);
    // delta d(alpha_r)/d(delta) = -V d(alpha_r)/dV
    const double deltaPhiDelta = -s.V * residual.derivatives[kA_V] / (kR / 8.31434);
    const double expected = kR * s.T / s.V * (1 + deltaPhiDelta);
    n2.temperature(s.T);
    n2.volume(s.V);
    n2.calculate_pressure();
    ASSERT_EQ(n2.errorflag, 0);
    EXPECT_NEAR(n2.P, expected, 1e-12 * std::fabs(expected) + 1e-12);
  }
  n2.temperature(300);
  n2.volume(1e4);
  n2.calculate_pressure();
  EXPECT_NEAR(n2.P * n2.V / (kR * n2.T), 1.0, 1e-9);
}

// The caloric properties of the dilute gas are those of an ideal gas of the publication's R:
// Cp - Cv = R.
TEST(Jacobsen, DiluteGasHeatCapacitiesDifferByThePublicationsGasConstant)
{
  Jacobsen n2(kVapour);
  n2.temperature(300);
  n2.volume(1e4);
  n2.calculate_state_functions();
  ASSERT_EQ(n2.errorflag, 0);
  EXPECT_NEAR(n2.Cp - n2.Cv, kR, 1e-7);
}

// The density at 300 K and 1 bar: 1.1233 kg/m3; the pressure at the solved volume is 1 bar.
TEST(Jacobsen, GasDensityAt300KAnd1Bar)
{
  Jacobsen n2(kVapour);
  n2.temperature(300);
  n2.pressure(1);
  n2.calculate_molar_volume();
  ASSERT_EQ(n2.errorflag, 0);
  EXPECT_NEAR(kM / n2.V, 1.1233, kPublished * 1.1233);
  n2.calculate_pressure();
  EXPECT_NEAR(n2.P, 1e5, 1e-8 * 1e5);
}

// A saturation state of the publication: T in K, P in bar, liquid density in kg/m3 (0: not
// published there).
struct SaturationCase {
  const char* name;
  double T, P, rhoL;
};

class JacobsenSaturation : public testing::TestWithParam<SaturationCase> {};

// The saturation solve, with the start volumes of the phase, meets the published pressure
// (and liquid density); the two solved phases have equal pressures and fugacities.
TEST_P(JacobsenSaturation, MeetsThePublishedState)
{
  const SaturationCase& c = GetParam();
  Jacobsen n2(kLiquid);
  testing::internal::CaptureStderr();
  n2.calculateTheSaturationPressure(c.T);
  testing::internal::GetCapturedStderr();
  ASSERT_EQ(n2.errorflag, 0);
  EXPECT_NEAR(n2.P * 1e-5, c.P, kPublished * c.P);
  if (c.rhoL > 0) {
    EXPECT_NEAR(kM / n2.Vl, c.rhoL, kPublished * c.rhoL);
  }
  EXPECT_GT(n2.Vv, 10 * n2.Vl);
  eostest::expectCoexistence(n2, 1e-8);
}

// The triple point (12.5198 kPa) and the normal boiling point (1.01325 bar and 806.08 kg/m3).
INSTANTIATE_TEST_SUITE_P(
    Jacobsen, JacobsenSaturation,
    testing::Values(SaturationCase{"triple_point", 63.151, 0.125198, 0},
                    SaturationCase{"normal_boiling_point", 77.355, 1.01325, 806.08}),
    [](const testing::TestParamInfo<SaturationCase>& info) {
      return std::string(info.param.name);
    });

// The critical point searched from the model's guesses (130 K, 9e-5 m3/mol) lies within
// 0.05 K and 0.2 % in pressure of the publication's 126.192 K and 3.3958 MPa. The equation was
// fitted with the critical point as a constraint: the search ends on its reducing point,
// 126.192 K and 11183.9 mol/m3, at 3.3958 MPa, where dP/dV and d2P/dV2 vanish.
TEST(Jacobsen, CriticalPointFromTheGuesses)
{
  Jacobsen n2(kLiquid);
  watertest::expectCriticalPoint(n2, {126.192, 1e6 / 11183.9, 33.958}, 5e-6);
  EXPECT_NEAR(n2.T, 126.192, 0.05);
  EXPECT_NEAR(n2.P * 1e-6, 3.3958, 2e-3 * 3.3958);

  n2.temperature(126.192);
  n2.volume(1 / 11183.9);
  n2.calculate_pressure();
  n2.calculate_expansivity_derivative();
  EXPECT_NEAR(n2.dPdV * n2.V / n2.P, 0.0, 1e-7);
  EXPECT_NEAR(n2.d2PdV2 * n2.V * n2.V / n2.P, 0.0, 1e-6);
}

// With the ideal-gas term in its fugacity form, ln delta + ln 11183.9 = -ln V, the fugacity
// coefficient tends to 1 at zero density (ln phi = B/V there, B about -1.6e-4 m3/mol at 100 K:
// -1.6e-13 at 1e9 m3/mol).
TEST(Jacobsen, FugacityCoefficientAtZeroDensity)
{
  Jacobsen n2(kVapour);
  for (double T : {100.0, 300.0, 1000.0}) {
    n2.temperature(T);
    n2.volume(1e9);
    n2.calculate_fugacities();
    EXPECT_NEAR(std::log(n2.fugcoef[0]), 0.0, 1e-12) << T;
  }
}

// Two models hold their states apart (each evaluates its own terms).
TEST(Jacobsen, TwoModelsAreIndependent)
{
  auto a = std::make_unique<Jacobsen>(kLiquid);
  auto b = std::make_unique<Jacobsen>(kVapour);
  a->temperature(77.355);
  a->volume(kM / 806.08);
  b->temperature(300);
  b->volume(0.0249);
  a->calculate_pressure();
  const double Pa = a->P;
  b->calculate_pressure();
  a->calculate_pressure();
  EXPECT_EQ(a->P, Pa);
  b.reset();
  a->calculate_state_functions();
  EXPECT_TRUE(std::isfinite(a->Cp));
}

}  // namespace
