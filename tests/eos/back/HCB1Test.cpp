#include "kaldux/eos/back/HCB1.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "eos/back/BackCheck.h"

using namespace kaldux;
using backtest::row;

namespace {

// For spheres (alpha = 1) the term is Carnahan and Starling's: a = -ln V + (4 zeta -
// 3 zeta^2)/(1 - zeta)^2 and Z = (1 + zeta + zeta^2 - zeta^3)/(1 - zeta)^3, over a table of
// packing fractions.
TEST(HCB1, SpheresAreCarnahanStarling)
{
  HCB1 term;
  term.number_of_components(1);
  const double V00 = 2e-5;
  term.set_parameters(1.0, V00, 200.0, 0.0);  // C = 0: V0 = V00 at every temperature
  for (double zeta : {1e-4, 0.05, 0.2, 0.35, 0.5, 0.7}) {
    SCOPED_TRACE(zeta);
    const double V = 0.74048 * V00 / zeta;
    backtest::evaluateAt(term, 250, V);
    EXPECT_NEAR(backtest::node(term, "dzeta"), zeta, 1e-15);
    const double a = -std::log(V) + (4 * zeta - 3 * zeta * zeta) / std::pow(1 - zeta, 2);
    EXPECT_NEAR(term.derivatives[kA], a, 1e-13 * std::fabs(a));
    const double Z = (1 + zeta + zeta * zeta - zeta * zeta * zeta) / std::pow(1 - zeta, 3);
    EXPECT_NEAR(term.Z, Z, 1e-12 * Z);
  }
}

// The CO2 row at 300 K and 1e-4 m3/mol: zeta 0.1428580 and Z 1.8867847 (computed from the
// equation), equal to Boublik's compressibility with the row's alpha.
TEST(HCB1, CarbonDioxideRowIsBoublik)
{
  const auto& co2 = row("CO2");
  auto term = backtest::hcb1(co2);
  backtest::evaluateAt(*term, 300, 1e-4);
  const double zeta = backtest::node(*term, "dzeta");
  EXPECT_NEAR(zeta, 0.1428580, 5e-8);
  EXPECT_NEAR(term->Z, 1.8867847, 5e-8);
  EXPECT_NEAR(term->Z, backtest::boublikZ(co2.alpha, zeta), 1e-13);
  // V0 = V00 [1 - C exp(-3 u0/T)]^3
  const double V0 = co2.V00 * std::pow(1 - co2.C * std::exp(-3 * co2.u0 / 300), 3);
  EXPECT_NEAR(backtest::node(*term, "V0"), V0, 1e-19);
}

// C = 0 keeps the core volume at V00; otherwise it tends to V00 at low and to V00 (1 - C)^3 at
// high temperature.
TEST(HCB1, CoreVolumeFollowsTemperature)
{
  struct Case {
    double C, T, V0overV00;
  };
  const double u0 = 284.28;
  for (const Case& c : {Case{0.0, 300, 1.0}, Case{0.0, 3000, 1.0}, Case{0.12, 1, 1.0},
                        Case{0.12, 1e12, std::pow(0.88, 3)}}) {
    HCB1 term;
    term.number_of_components(1);
    term.set_parameters(1.0571, 2e-5, u0, c.C);
    backtest::evaluateAt(term, c.T, 1e-4);
    EXPECT_NEAR(backtest::node(term, "V0") / 2e-5, c.V0overV00, 1e-8) << c.C << " " << c.T;
  }
}

// The argument order: alpha, V00, u0, C.
TEST(HCB1, SetParametersTakesAlphaV00U0ThenC)
{
  HCB1 term;
  term.number_of_components(1);
  term.set_parameters(1.1, 2e-5, 300, 0.12);
  EXPECT_EQ(term.alpha(), 1.1);
  EXPECT_EQ(term.V00(), 2e-5);
  EXPECT_EQ(term.u0(), 300);
  EXPECT_EQ(term.C(), 0.12);
}

// Another count is refused with the message, the failure flag and nothing sized; the caller
// goes on (before, the program ended with exit status 1).
TEST(HCB1, OtherCountsAreRefused)
{
  for (int n : {2}) {
    HCB1 term;
    testing::internal::CaptureStderr();
    term.number_of_components(n);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "Interaction for hard convex bodies for one-component system.\n") << n;
    EXPECT_EQ(term.failed, 1);
    EXPECT_EQ(term.n, 0);
  }
}

}  // namespace
