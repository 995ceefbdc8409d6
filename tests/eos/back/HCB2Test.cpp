#include "kaldux/eos/back/HCB2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "eos/back/BackCheck.h"

using namespace kaldux;
using backtest::row;

namespace {

// At a pure composition the binary term is HCB1 with that component's parameters, in its value
// and every derivative in T and V, whatever the core-volume factor.
TEST(HCB2, PureCompositionIsTheOneComponentTerm)
{
  const auto& co2 = row("CO2");
  const auto& ch4 = row("CH4");
  auto binary = backtest::hcb2(co2, ch4, 1.05);
  struct Case {
    const backtest::Row* pure;
    double x1, x2;
  };
  for (const Case& c : {Case{&co2, 1, 0}, Case{&ch4, 0, 1}}) {
    SCOPED_TRACE(c.pure->name);
    auto single = backtest::hcb1(*c.pure);
    for (double V : {1e-2, 1e-4, 4e-5}) {
      backtest::evaluateAt(*binary, 280, V, {c.x1, c.x2});
      backtest::evaluateAt(*single, 280, V);
      backtest::expectSameTemperatureVolumeEntries(*binary, *single, 1e-12);
    }
  }
}

// Two equal components with the factor 1 are the pure component at any composition.
TEST(HCB2, EqualComponentsAreThePureComponent)
{
  const auto& n2 = row("N2");
  auto binary = backtest::hcb2(n2, n2, 1.0);
  auto single = backtest::hcb1(n2);
  for (double x1 : {0.0, 0.3, 0.5, 0.9}) {
    backtest::evaluateAt(*binary, 150, 1e-4, {x1, 1 - x1});
    backtest::evaluateAt(*single, 150, 1e-4);
    EXPECT_NEAR(binary->derivatives[kA], single->derivatives[kA], 1e-13) << x1;
  }
}

// CO2 and CH4 with the factor 1.05 at 300 K, 1e-4 m3/mol and x = (0.5, 0.5): alpha is the mean
// nonsphericity 1.02855, zeta 0.1507770 and Z 1.9345509 (computed from the equation), Z equal
// to Boublik's with the mixture alpha and zeta.
TEST(HCB2, CarbonDioxideMethaneExample)
{
  auto term = backtest::hcb2(row("CO2"), row("CH4"), 1.05);
  backtest::evaluateAt(*term, 300, 1e-4, {0.5, 0.5});
  const double alpha = backtest::node(*term, "alpha");
  const double zeta = backtest::node(*term, "dzeta");
  EXPECT_NEAR(alpha, 1.02855, 1e-14);
  EXPECT_NEAR(zeta, 0.1507770, 5e-8);
  EXPECT_NEAR(term->Z, 1.9345509, 5e-8);
  EXPECT_NEAR(term->Z, backtest::boublikZ(alpha, zeta), 1e-13);
}

// The factor on the mean core volume changes the value only where both components are present.
TEST(HCB2, CrossVolumeFactorActsOnMixturesOnly)
{
  auto a = backtest::hcb2(row("CO2"), row("CH4"), 1.0);
  auto b = backtest::hcb2(row("CO2"), row("CH4"), 1.3);
  for (double x1 : {0.0, 0.4, 1.0}) {
    backtest::evaluateAt(*a, 300, 1e-4, {x1, 1 - x1});
    backtest::evaluateAt(*b, 300, 1e-4, {x1, 1 - x1});
    if (x1 == 0.0 || x1 == 1.0) {
      EXPECT_EQ(a->derivatives[kA], b->derivatives[kA]) << x1;
    } else {
      EXPECT_GT(b->derivatives[kA], a->derivatives[kA] + 1e-3) << x1;
    }
  }
}

// The eight values: alpha, V00, u0 of each component, then C, then the factor; a component
// index other than 0 or 1 sets C alone; stored values reach the graph only through
// finalize_parameters.
TEST(HCB2, ParametersReachTheGraphWhenFinalized)
{
  HCB2 term;
  term.number_of_components(2);
  term.set_parameters(1.1, 2e-5, 300, 1.2, 3e-5, 200, 0.12, 1.05);
  EXPECT_EQ(term.alpha(0), 1.1);
  EXPECT_EQ(term.V00(0), 2e-5);
  EXPECT_EQ(term.u0(0), 300);
  EXPECT_EQ(term.alpha(1), 1.2);
  EXPECT_EQ(term.V00(1), 3e-5);
  EXPECT_EQ(term.u0(1), 200);
  EXPECT_EQ(term.C(), 0.12);
  EXPECT_EQ(term.V12_factor(), 1.05);

  backtest::evaluateAt(term, 300, 1e-4, {0.5, 0.5});
  const double value = term.derivatives[kA];
  term.set_parameters_of_component(2, 9, 9, 9, 0.2);
  EXPECT_EQ(term.alpha(0), 1.1);
  EXPECT_EQ(term.alpha(1), 1.2);
  EXPECT_EQ(term.C(), 0.2);
  term.set_parameters_of_component(0, 1.3, 2.5e-5, 350, 0.12);
  term.set_binary_parameters(1.2);
  term.calculate();
  EXPECT_EQ(term.derivatives[kA], value);
  term.finalize_parameters();
  term.calculate();
  EXPECT_NE(term.derivatives[kA], value);
}

// Before its first finalize_parameters the term fails every evaluation.
TEST(HCB2, FailsUntilFinalized)
{
  HCB2 term;
  term.number_of_components(2);
  term.temperature(300);
  term.volume(1e-4);
  term.calculate_Z();
  EXPECT_EQ(term.failed, 1);
  term.set_parameters_of_component(0, 1.0, 2e-5, 200, 0.12);
  term.set_parameters_of_component(1, 1.0, 2e-5, 200, 0.12);
  term.set_binary_parameters(1.0);
  term.calculate_Z();
  EXPECT_EQ(term.failed, 1);
  term.finalize_parameters();
  term.calculate_Z();
  EXPECT_EQ(term.failed, 0);
  EXPECT_TRUE(std::isfinite(term.Z));
}

// Another count is refused with the message, the failure flag and nothing sized; the caller
// goes on (before, the program ended with exit status 1).
TEST(HCB2, OtherCountsAreRefused)
{
  for (int n : {1, 3}) {
    HCB2 term;
    testing::internal::CaptureStderr();
    term.number_of_components(n);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "Interaction for hard convex bodies for two-components system.\n") << n;
    EXPECT_EQ(term.failed, 1);
    EXPECT_EQ(term.n, 0);
  }
}

}  // namespace
