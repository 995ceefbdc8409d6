#include "kaldux/fluid/FluidPhase.h"

#include <gtest/gtest.h>

#include <string>

#include "fluid/TestFluids.h"

using namespace kaldux;

TEST(FluidPhaseHooks, BaseVersionsOfTheModelOperations)
{
  FluidPhase phase(0, 0, 0);
  phase.number_of_components(1);
  phase.M = 0.018;
  phase.calculateSigma(1.8e-5, 1e-3);
  EXPECT_EQ(phase.sigma, 0.0) << "no parachor set";
  EXPECT_EQ(phase.parachor, 0.0);

  EXPECT_EQ(phase.isInstable(200.0, 1e-5), 0);
  EXPECT_EQ(phase.isInstable(650.0, 5e-5), 0);
  char word0[] = "crit", word1[] = "2";
  char* argv[] = {word0, word1};
  EXPECT_EQ(phase.doCommandEx(2, argv), 0);

  EXPECT_EQ(phase.estimate_Vl0(), 0.0);
  phase.set_the_phase_as(kLiquid);
  phase.set_initial_volume(2.5e-5);
  EXPECT_EQ(phase.estimate_Vl0(), 2.5e-5);

  double T = 1, P = 1, V = 1;
  phase.calculate_the_pseudo_critical_point(T, P, V);
  EXPECT_EQ(T, 0.0);
  EXPECT_EQ(P, 0.0);
  EXPECT_EQ(V, 0.0);
}

// A parachor stored before (as the emulsion set-up does) survives the base calculateParachor,
// so that the surface tension of the dispersed phase is not lost.
TEST(FluidPhaseHooks, StoredParachorIsKept)
{
  FluidPhase phase(0, 0, 0);
  phase.number_of_components(1);
  phase.M = 0.018015268;
  phase.parachor = 2.0e-5;
  phase.calculateSigma(2e-5, 2e-3);
  EXPECT_EQ(phase.parachor, 2.0e-5);
  const double s = (1 / 2e-5 - 1 / 2e-3) * 2.0e-5 * 0.018015268;
  EXPECT_NEAR(phase.sigma, s * s * s * s, 1e-15 * s * s * s * s);
}

// sigma = ((1/V1 - 1/V2) parachor M)^4 once a model gives a parachor.
TEST(FluidPhaseHooks, SurfaceTensionFromTheParachor)
{
  struct WithParachor : FluidPhase {
    WithParachor() : FluidPhase(0, 0, 0) {}
    void calculateParachor(double, double) override { parachor = 2.0e-5; }
  } phase;
  phase.M = 0.018015268;
  phase.calculateSigma(2e-5, 2e-3);
  const double s = (1 / 2e-5 - 1 / 2e-3) * 2.0e-5 * 0.018015268;
  EXPECT_NEAR(phase.sigma, s * s * s * s, 1e-15 * s * s * s * s);
}

TEST(FluidPhaseHooks, DescribeSolvesThenComputesTheFugacities)
{
  testfluids::VanDerWaals phase(kVapour);
  phase.temperature(500);
  phase.pressure(10);
  EXPECT_EQ(phase.describe(), 0);
  const double f = phase.fugacity[0];
  EXPECT_GT(f, 0.0);
  EXPECT_NEAR(f, 1e6 * phase.fugcoef[0], 1e-6 * f);

  // a volume solve that fails leaves the fugacities of the previous calculation
  phase.temperature(700);
  phase.P = 0;  // the ideal-gas start R T / P is no volume
  EXPECT_EQ(phase.describe(), 1);
  EXPECT_EQ(phase.fugacity[0], f);
}
