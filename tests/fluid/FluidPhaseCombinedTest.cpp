// States from (T, P), (T, V) and (V, P) with every result of the fluid at that state.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "fluid/TestFluids.h"
#include "fluid/VanDerWaalsEquilibria.h"
#include "kaldux/fluid/FluidPhase.h"

using namespace kaldux;
using testfluids::VanDerWaals;
using testfluids::VanDerWaalsClosedForm;

namespace {

// The derivative members that the state functions and the fugacities both write.
std::array<double, 5> sharedDerivatives(const FluidPhase& p)
{
  return {p.dPdT, p.dPdV, p.dVdT, p.dZdV, p.dZdT};
}

}  // namespace

TEST(FluidPhaseCombined, FromTemperatureAndPressure)
{
  VanDerWaals fluid(kVapour);
  testing::internal::CaptureStdout();
  fluid.calculateFromTP(500, 1.0, 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(fluid.errorflag, 0);
  const VanDerWaalsClosedForm cf;
  EXPECT_NEAR(fluid.V, cf.volumes(500, 1e5).back(), 1e-13);
  EXPECT_NEAR(fluid.P, 1e5, 1e-6);
  EXPECT_NEAR(fluid.H, cf.H(500, fluid.V), 1e-9 * std::fabs(cf.H(500, fluid.V)));
  EXPECT_NEAR(std::log(fluid.fugcoef[0]), cf.lnPhi(500, fluid.V), 1e-10);

  // the state functions ran last
  const auto after = sharedDerivatives(fluid);
  fluid.calculate_state_functions();
  EXPECT_EQ(sharedDerivatives(fluid), after);

  testing::internal::CaptureStdout();
  fluid.calculateFromTP(500, 1.0, 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout().rfind("** T    500.00 K", 0), 0u);
}

// A state far below 1 bar is at the pressure asked, with the volume of that pressure: the
// liquid's Z (about 1e-6 here) is the small difference of large terms, so that the pressure
// computed back from its volume misses the one asked in its last digits; the vapour at 1e-9
// bar (4.2e7 m3/mol at 500 K) lay beyond the volume solve's bound and was refused. Reference:
// the closed form.
TEST(FluidPhaseCombined, AStateFarBelowOneBarIsAtThePressureAsked)
{
  const struct {
    int kind;
    double T, Pbar;
  } cases[] = {{kLiquid, 300, 1e-3}, {kLiquid, 300, 1e-7}, {kVapour, 300, 1e-3},
               {kVapour, 500, 1e-9}, {kVapour, 1000, 1e-12}};
  const VanDerWaalsClosedForm cf;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.T << " K, " << c.Pbar << " bar");
    VanDerWaals fluid(c.kind);
    fluid.calculateFromTP(c.T, c.Pbar, 0);
    ASSERT_EQ(fluid.errorflag, 0);
    // Newton on the pressure from the liquid at 1 bar or the ideal gas (the cubic's
    // coefficients grow as 1/P and lose the liquid root)
    double V = c.kind == kLiquid ? cf.volumes(c.T, 1e5).front()
                                 : testfluids::R * c.T / (1e5 * c.Pbar);
    for (int k = 0; k < 20; ++k)
      V -= (cf.P(c.T, V) - 1e5 * c.Pbar) / cf.dPdV(c.T, V);
    EXPECT_NEAR(fluid.V, V, 1e-12 * V);
    EXPECT_EQ(fluid.P, 1e5 * c.Pbar);
    EXPECT_NEAR(fluid.Z, 1e5 * c.Pbar * V / (testfluids::R * c.T), 1e-10 * fluid.Z);
    // f = phi P is fixed by (T, V): phi at the pressure asked
    const double lnPhi = cf.lnPhi(c.T, V) + std::log(cf.P(c.T, V) / (1e5 * c.Pbar));
    EXPECT_NEAR(std::log(fluid.fugcoef[0]), lnPhi, 1e-9);
    EXPECT_NEAR(fluid.H, cf.U(c.T, V) + 1e5 * c.Pbar * V, 1e-9 * std::fabs(fluid.H));
  }
}

TEST(FluidPhaseCombined, FromTemperatureAndVolume)
{
  VanDerWaals fluid(kVapourFromStart);
  fluid.Vv0 = 0;
  fluid.calculateFromTP(500, 10, 0);  // a failed solve
  ASSERT_EQ(fluid.errorflag, 1);
  fluid.calculateFromTV(500, 2e-3, 0);
  EXPECT_EQ(fluid.errorflag, 0) << "a state computed clears the flag of the failed solve";
  const VanDerWaalsClosedForm cf;
  EXPECT_NEAR(fluid.P, cf.P(500, 2e-3), 1e-9 * fluid.P);
  EXPECT_NEAR(fluid.S, cf.S(500, 2e-3), 1e-12 * std::fabs(fluid.S));

  // the fugacities ran last
  const auto after = sharedDerivatives(fluid);
  fluid.calculate_fugacities();
  EXPECT_EQ(sharedDerivatives(fluid), after);
}

// Input that is no state computes nothing and keeps the state the phase had; a state the model
// cannot evaluate (inside the covolume) is a failure too.
TEST(FluidPhaseCombined, InputThatIsNoStateIsRefused)
{
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  VanDerWaals fluid;
  fluid.calculateFromTV(500, 2e-3, 0);
  ASSERT_EQ(fluid.errorflag, 0);
  const double P = fluid.P, S = fluid.S;
  struct Case {
    double first, second;
  } cases[] = {{0, 2e-3}, {-500, 2e-3}, {nan, 2e-3}, {inf, 2e-3},
               {500, 0},  {500, -2e-3}, {500, nan},  {500, inf}};
  for (const Case& c : cases) {
    fluid.calculateFromTV(c.first, c.second, 0);
    EXPECT_EQ(fluid.errorflag, 1) << "T " << c.first << " V " << c.second;
    EXPECT_EQ(fluid.T, 500.0);
    EXPECT_EQ(fluid.V, 2e-3);
    EXPECT_EQ(fluid.P, P);
    EXPECT_EQ(fluid.S, S);
  }
  for (const Case& c : {Case{0, 10}, Case{-2e-3, 10}, Case{nan, 10}, Case{2e-3, nan},
                        Case{2e-3, inf}}) {
    fluid.calculateFromVP(c.first, c.second, 0);
    EXPECT_EQ(fluid.errorflag, 1) << "V " << c.first << " P " << c.second;
    EXPECT_EQ(fluid.V, 2e-3);
  }

  fluid.calculateFromTV(500, 0.5 * testfluids::kWaterB, 0);
  EXPECT_EQ(fluid.errorflag, 1) << "inside the covolume: P " << fluid.P;
}

TEST(FluidPhaseCombined, FromVolumeAndPressure)
{
  const VanDerWaalsClosedForm cf;
  VanDerWaals fluid(kLiquid);
  fluid.temperature(450);
  fluid.calculateFromVP(4.5e-5, cf.P(480, 4.5e-5) / 1e5, 0);
  EXPECT_EQ(fluid.errorflag, 0);
  EXPECT_NEAR(fluid.T, 480, 1e-7);
  EXPECT_NEAR(fluid.U, cf.U(480, 4.5e-5), 1e-9 * std::fabs(fluid.U));
  const auto after = sharedDerivatives(fluid);
  fluid.calculate_fugacities();
  EXPECT_EQ(sharedDerivatives(fluid), after);
}

TEST(FluidPhaseCombined, StableStateIsTheRootOfTheLowerGibbsEnergy)
{
  // the van der Waals fluid of water's constants at 0.9 Tc: below the saturation pressure of
  // Maxwell's construction the stable state is the vapour root, above it the liquid root,
  // whichever kind the fluid holds; above Tc the one root
  const testfluids::VanDerWaalsCritical crit =
      testfluids::vanDerWaalsCritical(testfluids::kWaterA, testfluids::kWaterB);
  const double T = 0.9 * crit.Tc;
  const double Psat = testfluids::vanDerWaalsSaturation(testfluids::kWaterA,
                                                        testfluids::kWaterB, T).P;
  const VanDerWaalsClosedForm cf;
  struct Case {
    const char* what;
    double T, P;  // K, Pa
    int kind;     // the fluid's kind before
    bool liquid;  // the stable root is the smallest
  } cases[] = {
      {"below Psat, held as a liquid", T, 0.9 * Psat, kLiquid, false},
      {"below Psat, held as a vapour", T, 0.9 * Psat, kVapour, false},
      {"above Psat, held as a vapour", T, 1.1 * Psat, kVapour, true},
      {"above Psat, held as a liquid", T, 1.1 * Psat, kLiquid, true},
      {"above Tc", 1.2 * crit.Tc, 2 * crit.Pc, kVapour, true},
  };
  for (const Case& c : cases) {
    VanDerWaals fluid(c.kind);
    fluid.calculateStableStateFromTP(c.T, c.P * 1e-5, 0);
    ASSERT_EQ(fluid.errorflag, 0) << c.what;
    const std::vector<double> roots = cf.volumes(c.T, c.P);
    const double V = fluid.V;
    EXPECT_NEAR(V, c.liquid ? roots.front() : roots.back(), 1e-9 * V) << c.what;
    const int kind = fluid.phaseKind;
    EXPECT_EQ(fluid.stableKindAtTP(c.T, c.P * 1e-5), kind) << c.what;
    // no other root has a lower Gibbs energy
    for (double v : roots) {
      if (v > cf.b && cf.dPdV(c.T, v) < 0) {
        EXPECT_LE(cf.G(c.T, V), cf.G(c.T, v) + 1e-9) << c.what;
      }
    }
  }
}
