/*
 * Checks the term that adds the dynamic pressure of a flow to a fluid, first alone and then as an
 * interaction of a phase. With k = v^2/(2 R T), the tests expect A = k Mmix ln V in units of RT,
 * hence Z = -k Mmix and P = -rho v^2/2. Each sets molar weights, temperature, volume and, except
 * at rest, the velocity before the calculation whose public results it reads.
 */
#include "kaldux/fluid/VenturiInteraction.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fluid/TestFluids.h"
#include "kaldux/fluid/FluidPhase.h"

using namespace kaldux;
using testfluids::R;

TEST(VenturiInteraction, AtRestItContributesNothing)
{
  // No velocity is set, so the exact zeros also require that a new term starts at rest.
  VenturiInteraction term;
  term.number_of_components(1);
  double M[] = {0.018015268};
  term.setMolarWeights(M);
  term.temperature(300);
  term.volume(1.8e-5);
  term.calculate_fugacities();
  EXPECT_EQ(term.derivatives[kA], 0.0);
  EXPECT_EQ(term.Z, 0.0);
  EXPECT_EQ(term.P, 0.0);
  EXPECT_EQ(term.rcp[0], 0.0);
}

// Water at about 1000 kg/m3 flowing at 10 m/s: P = -rho v^2 / 2, about -50 kPa, whatever T.
TEST(VenturiInteraction, DynamicPressureOfFlowingWater)
{
  const double M0 = 0.018015268, V = 1.8e-5, v = 10;
  VenturiInteraction term;
  term.number_of_components(1);
  double M[] = {M0};
  term.setMolarWeights(M);
  term.setVelocity(v);
  term.volume(V);
  for (double T : {280.0, 300.0, 600.0}) {
    term.temperature(T);
    term.calculate_Z();
    EXPECT_NEAR(term.P, -0.5 * (M0 / V) * v * v, 1e-9 * 50000) << T;
    // By hand: 0.018015268 / 1.8e-5 = 1000.848 kg/m3, times 10^2 / 2.
    EXPECT_NEAR(term.P, -50042.4, 0.1);
    EXPECT_NEAR(term.Z, -v * v * M0 / (2 * R * T), 1e-15);
    EXPECT_NEAR(term.dZdV, 0.0, 1e-12);
  }
}

TEST(VenturiInteraction, TwoComponents)
{
  const double M[] = {0.018015268, 0.04401};
  const double T = 350, V = 3e-5, v = 25, x1 = 0.2;
  VenturiInteraction term;
  term.number_of_components(2);
  term.setMolarWeights(const_cast<double*>(M));
  term.setVelocity(v);
  term.temperature(T);
  term.volume(V);
  term.composition({1 - x1, x1});
  term.calculate_fugacities();
  const double Mmix = (1 - x1) * M[0] + x1 * M[1];
  const double k = v * v / (2 * R * T);
  EXPECT_NEAR(term.derivatives[kA], k * Mmix * std::log(V), 1e-12 * std::fabs(term.derivatives[kA]));
  EXPECT_NEAR(term.Z, -k * Mmix, 1e-14);
  EXPECT_NEAR(term.dZdV, 0.0, 1e-12);
  // Differentiating n A = k (sum n_i M_i) ln(Vtot/n) by n_i gives k M_i ln V - k Mmix, whose last
  // part is Z.
  for (int i = 0; i < 2; ++i)
    EXPECT_NEAR(term.rcp[i], term.Z + k * M[i] * std::log(V), 1e-12) << i;
  // Z depends on T and composition only
  term.volume(3 * V);
  term.calculate_Z();
  EXPECT_NEAR(term.Z, -k * Mmix, 1e-14);
}

TEST(VenturiInteraction, PhaseWithTheDynamicPressureFlag)
{
  // Three components give slots 0 to 2, left empty here; the flag adds the last one.
  FluidPhase phase(3, kLiquid, 1);
  EXPECT_EQ(phase.nInteractions, 4);
  EXPECT_NE(dynamic_cast<VenturiInteraction*>(phase.interactions[3]), nullptr);
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(phase.interactions[k], nullptr);

  // Without components the flag adds no slot.
  FluidPhase none(0, kLiquid, 1);
  EXPECT_EQ(none.nInteractions, 0);
  EXPECT_EQ(none.interactions, nullptr);

  // the dynamic pressure lowers the pressure of the fluid at rest by rho v^2 / 2
  testfluids::VanDerWaalsBinary rest(kVapour, 0.1, 0), flowing(kVapour, 0.1, 1);
  auto& venturi = *static_cast<VenturiInteraction*>(flowing.interactions[1]);
  venturi.setVelocity(30);
  for (testfluids::VanDerWaalsBinary* p : {&rest, &flowing}) {
    p->temperature(400);
    p->volume(5e-4);
    p->calculate_pressure();
  }
  const double rho = rest.M / 5e-4;
  // 900 is 30^2; the tolerance scales with the full pressure, since the difference carries its
  // rounding.
  EXPECT_NEAR(flowing.P - rest.P, -0.5 * rho * 900, 1e-8 * rest.P);
}
