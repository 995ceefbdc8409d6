#include "kaldux/water/HillRes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TermCheck.h"

using namespace kaldux;
using watertest::kMolarMass;

namespace {

constexpr double kTc = 647.067, kVc = 5.594826086956522e-05;

struct State {
  const char* name;
  double tau, delta;  // Tc/T, Vc/V
};

// Liquid, vapour, the model's critical region (690 K, 4.74e-5 m3/mol), the hot dense fluid
// and the maximum of G0 (tau = 340/260, delta = 23/24), where G is largest.
constexpr State kStates[] = {
    {"liquid 300 K", kTc / 300, 1.80},      {"vapour 500 K", kTc / 500, 0.003},
    {"near critical 690 K", kTc / 690, 1.18}, {"dense fluid 1000 K", kTc / 1000, 0.80},
    {"maximum of G0", 340.0 / 260, 23.0 / 24}, {"reducing point", 1, 1},
};

// The function written out from the coefficient tables, with T1 = -tau.
double hillFunction(double tau, double delta)
{
  const double t1 = -tau;
  const double E = std::exp(-delta * delta);
  const double G = std::exp(340 * tau - 130 * tau * tau + 23 * delta - 12 * delta * delta - 221);
  const double H = std::exp(4 * tau - 12);
  const double lnDelta = std::log(delta);
  const double R[8] = {0,
                       (1 - E) / delta,
                       (1 - E) * lnDelta - delta * delta * lnDelta + 0.5 * delta * delta,
                       (1 - E) * delta,
                       (1 - E) * std::pow(delta, 2),
                       (1 - E) * std::pow(delta, 3),
                       (1 - E) * std::pow(delta, 4),
                       (1 - E) * std::pow(delta, 5)};
  double W1 = 0, W2 = 0, W3 = 0, W4 = 0;
  for (const HillRes::RTerm& t : HillRes::kW1)
    W1 += t.c * R[t.r] * std::pow(t1, t.k);
  for (const HillRes::DeltaTerm& t : HillRes::kW2)
    W2 += t.c * std::pow(delta, t.j) * std::pow(t1, t.k);
  for (const HillRes::DeltaTerm& t : HillRes::kW3)
    W3 += t.c * std::pow(delta, t.j) * std::pow(t1, t.k);
  for (const HillRes::RTerm& t : HillRes::kW4)
    W4 += t.c * R[t.r] * std::pow(t1, t.k);
  return lnDelta + W1 + E * W2 + G * W3 + H * W4;
}

class HillResTest : public testing::Test {
protected:
  HillResTest() { term.number_of_components(1); }
  void evaluate(double tau, double delta)
  {
    term.temperature(kTc / tau);
    term.volume(kVc / delta);
    term.calculate();
  }
  double node(const char* name) { return watertest::nodeValue(term, name); }
  HillRes term;
};

TEST_F(HillResTest, ValueIsTheFunctionOfTheTables)
{
  // the coefficients that are not the doubles nearest to their shortest decimal form
  EXPECT_EQ(HillRes::kW3[8].c, -0.7473862920000001);
  EXPECT_NE(HillRes::kW3[8].c, -0.747386292);
  EXPECT_EQ(HillRes::kW2[0].c, 0.2243610314);
  for (const State& s : kStates) {
    SCOPED_TRACE(s.name);
    evaluate(s.tau, s.delta);
    const double expected = hillFunction(s.tau, s.delta);
    ASSERT_TRUE(std::isfinite(*term.root->dv()));
    EXPECT_NEAR(*term.root->dv(), expected, 1e-12 * (1 + std::fabs(expected)));
  }
}

// At tau = delta = 1 (647.067 K, Vc): E = exp(-1), G = 1, H = exp(-8); the temperature leaf
// holds -tau, so T2 is tau^2 and T3 is -tau^3.
TEST_F(HillResTest, SpotValuesOfTheReducingPointAndTheSignOfTheTemperaturePowers)
{
  evaluate(1, 1);
  EXPECT_DOUBLE_EQ(node("E"), std::exp(-1.0));
  EXPECT_NEAR(node("G0"), 0.0, 1e-12);
  EXPECT_NEAR(node("G"), 1.0, 1e-12);
  EXPECT_DOUBLE_EQ(node("H"), std::exp(-8.0));
  EXPECT_DOUBLE_EQ(node("mLogV"), 0.0);
  const double tau = kTc / 500;
  evaluate(tau, 0.5);
  EXPECT_DOUBLE_EQ(node("T1"), -tau);
  EXPECT_DOUBLE_EQ(node("T2"), tau * tau);
  EXPECT_DOUBLE_EQ(node("T3"), -tau * tau * tau);
  EXPECT_DOUBLE_EQ(node("T11"), -std::pow(tau, 11));
  // G at the maximum of G0, without overflow
  evaluate(340.0 / 260, 23.0 / 24);
  EXPECT_NEAR(node("G0"), 340.0 * 340 / (4 * 130) + 23.0 * 23 / (4 * 12) - 221, 1e-10);
}

TEST_F(HillResTest, DerivativesToFourthOrderMatchDifferences)
{
  std::vector<watertest::TermState> states;
  for (const State& s : kStates)
    states.push_back({s.name, kTc / s.tau, kMolarMass * s.delta / kVc});
  watertest::expectDerivativesAtStates(term, states);
}

// The term carries ln(Vc/V): as V grows it tends to ln Vc - ln V with Z = 1, the residual part
// falling like B/V.
TEST_F(HillResTest, DiluteLimitIsTheIdealGas)
{
  watertest::expectIdealGasLimit(term, std::log(kVc));
}

// After sizing, the nodes built from T1 depend on T only, those built from delta or ln(Vc/V) on
// V only, the others on both; none on the composition, for any number of components.
TEST(HillRes, DependenciesFollowTheLeaves)
{
  watertest::expectTermOfTemperatureAndVolumeOnly<HillRes>(false);
  for (int n : {1, 3}) {
    SCOPED_TRACE(n);
    HillRes term;
    term.number_of_components(n);
    ASSERT_EQ(term.root->getNumberOfVariables(), n + 2);
    watertest::expectDependencies(
        term, {{"T1", 1, 0},    {"T11", 1, 0},   {"H", 1, 0},    {"mLogV", 0, 1},
               {"rho7", 0, 1},  {"E", 0, 1},     {"Ra2", 0, 1},  {"logrho", 0, 1},
               {"Ra4T5", 1, 1}, {"ro6T5", 1, 1}, {"G0", 1, 1},   {"EW2", 1, 1},
               {"A", 1, 1}});
    EXPECT_NEAR(*term.root->dv(), hillFunction(kTc / 500, kVc * 838.025 / kMolarMass), 1e-11);
  }
}

// A negative volume puts ln delta outside its domain: the failure flag of the graph is raised
// and the term reports it.
TEST_F(HillResTest, NegativeVolumeFailsTheEvaluation)
{
  watertest::expectDomainFailure(term, 500, -1e-5, 1e-5);
}

}  // namespace
