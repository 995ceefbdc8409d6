#include "kaldux/eos/back/Kreglewski2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "eos/back/BackCheck.h"

using namespace kaldux;
using backtest::row;

namespace {

const backtest::Binary kCO2CH4 = {"CO2", "CH4", 1.05, 20.5, 0.0, 0.94};

// At a pure composition the binary term is Kreglewski1 with that component's parameters, in
// its value and every derivative in T and V, whatever the binary parameters.
TEST(Kreglewski2, PureCompositionIsTheOneComponentTerm)
{
  const auto& co2 = row("CO2");
  const auto& ch4 = row("CH4");
  for (const backtest::Binary& p : {kCO2CH4, backtest::Binary{"", "", 1.3, 50, 30, 0.7}}) {
    auto binary = backtest::kreglewski2(co2, ch4, p);
    struct Case {
      const backtest::Row* pure;
      double x1, x2;
    };
    for (const Case& c : {Case{&co2, 1, 0}, Case{&ch4, 0, 1}}) {
      SCOPED_TRACE(c.pure->name);
      auto single = backtest::kreglewski1(*c.pure);
      for (double V : {1e-2, 1e-4, 4e-5}) {
        backtest::evaluateAt(*binary, 280, V, {c.x1, c.x2});
        backtest::evaluateAt(*single, 280, V);
        backtest::expectSameTemperatureVolumeEntries(*binary, *single, 1e-12);
      }
    }
  }
}

// Two equal components with f = 1, eta12 = eta, c12 = 0 and xi12 = 1 have h = 1, o = u0, and
// are the pure component at any composition.
TEST(Kreglewski2, EqualComponentsAreThePureComponent)
{
  const auto& h2s = row("H2S");
  auto binary = backtest::kreglewski2(h2s, h2s, {"", "", 1.0, h2s.eta, 0.0, 1.0});
  auto single = backtest::kreglewski1(h2s);
  EXPECT_EQ(binary->size_ratio(), 1.0);
  for (double x1 : {0.0, 0.3, 0.5, 0.9}) {
    backtest::evaluateAt(*binary, 400, 1e-4, {x1, 1 - x1});
    backtest::evaluateAt(*single, 400, 1e-4);
    EXPECT_NEAR(binary->derivatives[kA], single->derivatives[kA], 1e-13) << x1;
    EXPECT_NEAR(backtest::node(*binary, "u12"), h2s.u0 * (1 + h2s.eta / 400), 1e-11);
  }
}

// CO2 and CH4 with (1.05, 20.5, 0, 0.94) at 300 K, 1e-4 m3/mol and x = (0.5, 0.5), computed
// from the equation: h 1.0307330, o 206.57589 K, u12 220.69191 K, u1 240.96919 K and Z
// -1.3280355; u1 equal to its closed form [x1^2 u11 + 2 h^2 x1 x2 u12 + h^4 x2^2 u22]/xg.
TEST(Kreglewski2, CarbonDioxideMethaneExample)
{
  const auto& co2 = row("CO2");
  const auto& ch4 = row("CH4");
  auto term = backtest::kreglewski2(co2, ch4, kCO2CH4);
  backtest::evaluateAt(*term, 300, 1e-4, {0.5, 0.5});
  const double h = term->size_ratio();
  EXPECT_NEAR(h, 1.0307330, 5e-8);
  const double u12 = backtest::node(*term, "u12");
  EXPECT_NEAR(u12 / (1 + 20.5 / 300), 206.57589, 5e-6);
  EXPECT_NEAR(u12, 220.69191, 5e-6);
  const double u1 = backtest::node(*term, "u1");
  EXPECT_NEAR(u1, 240.96919, 5e-6);
  const double h2 = h * h;
  const double u11 = co2.u0 * (1 + co2.eta / 300), u22 = ch4.u0 * (1 + ch4.eta / 300) / h2;
  const double closed =
      (0.25 * u11 + 2 * h2 * 0.25 * u12 + h2 * h2 * 0.25 * u22) / (0.5 + h2 * 0.5);
  EXPECT_NEAR(u1, closed, 1e-11);
  EXPECT_NEAR(term->Z, -1.3280355, 5e-8);
}

// c12 enters squared.
TEST(Kreglewski2, SignOfC12DoesNotMatter)
{
  auto plus = backtest::kreglewski2(row("CO2"), row("N2"), {"", "", 1.2, 21.5, 44.9, 1.02});
  auto minus = backtest::kreglewski2(row("CO2"), row("N2"), {"", "", 1.2, 21.5, -44.9, 1.02});
  backtest::evaluateAt(*plus, 250, 1e-4, {0.4, 0.6});
  backtest::evaluateAt(*minus, 250, 1e-4, {0.4, 0.6});
  EXPECT_EQ(plus->derivatives[kA], minus->derivatives[kA]);
}

// The eleven values: V00, u0, eta of each component, the four binary ones, then C (last, where
// HCB2 takes it before its factor); stored values reach the graph only through
// finalize_parameters.
TEST(Kreglewski2, ParametersReachTheGraphWhenFinalized)
{
  Kreglewski2 term;
  term.number_of_components(2);
  term.set_parameters(2e-5, 300, 40, 3e-5, 200, 1, 1.05, 20.5, 7, 0.94, 0.12);
  EXPECT_EQ(term.V00(0), 2e-5);
  EXPECT_EQ(term.u0(0), 300);
  EXPECT_EQ(term.eta(0), 40);
  EXPECT_EQ(term.V00(1), 3e-5);
  EXPECT_EQ(term.u0(1), 200);
  EXPECT_EQ(term.eta(1), 1);
  EXPECT_EQ(term.V12_factor(), 1.05);
  EXPECT_EQ(term.eta12(), 20.5);
  EXPECT_EQ(term.c12(), 7);
  EXPECT_EQ(term.xi12(), 0.94);
  EXPECT_EQ(term.C(), 0.12);

  backtest::evaluateAt(term, 300, 1e-4, {0.5, 0.5});
  const double value = term.derivatives[kA];
  term.set_parameters_of_component(1, 3.5e-5, 250, 10, 0.12);
  term.set_binary_parameters(1.1, 30, 0, 1);
  term.calculate();
  EXPECT_EQ(term.derivatives[kA], value);
  term.finalize_parameters();
  term.calculate();
  EXPECT_NE(term.derivatives[kA], value);
}

// finalize_parameters divides by the core volumes and energies: with one that is not
// positive it says so and leaves the graph; a term never finalized fails its evaluations.
TEST(Kreglewski2, RefusesParametersItCannotMix)
{
  Kreglewski2 term;
  term.number_of_components(2);
  term.temperature(300);
  term.volume(1e-4);
  term.calculate_Z();
  EXPECT_EQ(term.failed, 1);

  term.set_parameters_of_component(0, 2e-5, 300, 40, 0.12);
  term.set_binary_parameters(1, 20, 0, 1);
  testing::internal::CaptureStderr();
  term.finalize_parameters();  // the second component has no data
  EXPECT_NE(testing::internal::GetCapturedStderr().find("positive"), std::string::npos);
  term.calculate_Z();
  EXPECT_EQ(term.failed, 1);

  term.set_parameters_of_component(1, 3e-5, 200, 1, 0.12);
  term.finalize_parameters();
  term.calculate_Z();
  EXPECT_EQ(term.failed, 0);
  const double value = term.derivatives[kA];
  term.set_parameters_of_component(1, 3e-5, -5, 1, 0.12);
  testing::internal::CaptureStderr();
  term.finalize_parameters();
  testing::internal::GetCapturedStderr();
  term.calculate_Z();
  EXPECT_EQ(term.failed, 0);
  EXPECT_EQ(term.derivatives[kA], value);
}

// Another count is refused with the message, the failure flag and nothing sized; the caller
// goes on (before, the program ended with exit status 1).
TEST(Kreglewski2, OtherCountsAreRefused)
{
  for (int n : {1, 3}) {
    Kreglewski2 term;
    testing::internal::CaptureStderr();
    term.number_of_components(n);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "Kreglewski interaction for two-components system.\n") << n;
    EXPECT_EQ(term.failed, 1);
    EXPECT_EQ(term.n, 0);
  }
}

}  // namespace
