#include "kaldux/eos/back/Kreglewski1.h"

#include <gtest/gtest.h>

#include <cmath>

#include "eos/back/BackCheck.h"
#include "expression/GraphCheck.h"

using namespace kaldux;
using backtest::row;

namespace {

// The series of the 24 constants written out: sum D_nm u^n w^m.
double series(double u, double w)
{
  double a = 0;
  for (const AttractionSeries::Constant& c : AttractionSeries::kD)
    a += c.D * std::pow(u, c.n) * std::pow(w, c.m);
  return a;
}

// The CO2 row at 300 K and 1e-4 m3/mol: Z = -1.6172923 (computed from the equation); the
// value is the series at u/kT = u0 (1 + eta/T)/T and w = V0/V.
TEST(Kreglewski1, CarbonDioxideRowIsTheSeries)
{
  const auto& co2 = row("CO2");
  auto term = backtest::kreglewski1(co2);
  backtest::evaluateAt(*term, 300, 1e-4);
  const double u = co2.u0 * (1 + co2.eta / 300) / 300;
  const double w = co2.V00 * std::pow(1 - co2.C * std::exp(-3 * co2.u0 / 300), 3) / 1e-4;
  EXPECT_NEAR(backtest::node(*term, "u"), u, 1e-15);
  EXPECT_NEAR(backtest::node(*term, "w"), w, 1e-15);
  EXPECT_NEAR(term->derivatives[kA], series(u, w), 1e-13);
  EXPECT_NEAR(term->Z, -1.6172923, 5e-8);
}

// At low density the term tends to (V0/V)(D11 u + D21 u^2 + D31 u^3 + D41 u^4).
TEST(Kreglewski1, LowDensityLimitIsTheSecondVirialPart)
{
  const auto& ch4 = row("CH4");
  auto term = backtest::kreglewski1(ch4);
  for (double T : {150.0, 300.0, 1000.0}) {
    const double V = 1e3;
    backtest::evaluateAt(*term, T, V);
    const double u = backtest::node(*term, "u");
    const double w = backtest::node(*term, "w");
    const double limit = w * (-8.8043 * u + 2.9396 * u * u - 2.8225 * u * u * u +
                              0.34 * u * u * u * u);
    EXPECT_NEAR(term->derivatives[kA], limit, 1e-6 * std::fabs(limit)) << T;
  }
}

// eta = 0 makes u/k = u0 at every temperature.
TEST(Kreglewski1, WithoutEtaTheEnergyIsConstant)
{
  Kreglewski1 term;
  term.number_of_components(1);
  term.set_parameters(2e-5, 250, 0.0, 0.12);
  for (double T : {100.0, 400.0}) {
    backtest::evaluateAt(term, T, 1e-4);
    EXPECT_DOUBLE_EQ(backtest::node(term, "u1"), 250.0) << T;
  }
}

// The argument order: V00, u0, eta, C (not that of HCB1).
TEST(Kreglewski1, SetParametersTakesV00U0EtaThenC)
{
  Kreglewski1 term;
  term.number_of_components(1);
  term.set_parameters(2e-5, 300, 40, 0.12);
  EXPECT_EQ(term.V00(), 2e-5);
  EXPECT_EQ(term.u0(), 300);
  EXPECT_EQ(term.eta(), 40);
  EXPECT_EQ(term.C(), 0.12);
}

// Any number of components: the graph spans [T, V, x...] and no derivative involves a mole
// fraction.
TEST(Kreglewski1, AcceptsAnyComponentCount)
{
  const auto& co2 = row("CO2");
  for (int n : {1, 2, 3}) {
    Kreglewski1 term;
    term.number_of_components(n);
    term.set_parameters(co2.V00, co2.u0, co2.eta, co2.C);
    backtest::evaluateAt(term, 300, 1e-4);
    EXPECT_EQ(term.root->getNumberOfVariables(), n + 2);
    EXPECT_EQ(term.failed, 0);
    for (int i = 2; i < n + 2; ++i)
      graphcheck::expectZerosFor(*term.root, n + 2, i);
  }
}

}  // namespace
