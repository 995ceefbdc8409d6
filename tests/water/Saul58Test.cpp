#include "kaldux/water/Saul58.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "expression/GraphCheck.h"
#include "water/TermCheck.h"

using namespace kaldux;
using watertest::kMolarMass;

namespace {

class Saul58Test : public testing::Test {
protected:
  Saul58Test() { term.number_of_components(1); }
  Saul58 term;
};

// phi_r written out from the coefficient table, with each group's factor.
double residualFromTable(double delta, double tau)
{
  const double factor[5] = {1, std::exp(-delta), std::exp(-delta * delta),
                            std::exp(-delta * delta * delta),
                            std::exp(-0.4 * std::pow(delta, 6)) - std::exp(-2 * std::pow(delta, 6))};
  double sum = 0;
  for (const Saul58::Term& t : Saul58::kTerms)
    sum += factor[t.factor] * t.n * std::pow(delta, t.d) * std::pow(tau, t.t);
  return sum;
}

// States of the checks: dilute vapour, compressed liquid, liquid at the lowest curve
// temperature, and next to the critical point.
struct State {
  const char* name;
  double T, rho;  // K, kg/m3
};
constexpr State kStates[] = {{"dilute vapour", 500, 0.5},
                             {"compressed liquid", 300, 1100},
                             {"liquid at 230 K", 230, 980},
                             {"647 K", 647, 330}};

// The graph is -ln V plus the 58 terms with the factor of their group.
TEST_F(Saul58Test, IsMinusLnVPlusTheTermsOfTheTable)
{
  for (const State& s : kStates) {
    SCOPED_TRACE(s.name);
    watertest::evaluateAt(term, s.T, s.rho);
    const double V = kMolarMass / s.rho;
    const double expected =
        -std::log(V) + residualFromTable(Saul58::kVc / V, Saul58::kTc / s.T);
    EXPECT_NEAR(*term.root->dv(), expected, 1e-13 * (1 + std::fabs(expected)));
  }
}

TEST_F(Saul58Test, DerivativesToFourthOrderMatchDifferences)
{
  for (const State& s : kStates) {
    SCOPED_TRACE(s.name);
    const double V = kMolarMass / s.rho;
    watertest::expectDerivativesMatchDifferences(term, {s.T, V, 1.0}, {s.T, V, 1.0}, 1e-4, 1e-7);
  }
  const double V = kMolarMass / 838.0;
  watertest::expectCheckerAgrees(term, {500, V, 1.0}, {1e-3, 1e-5 * V, 1e-4}, {500, V, 1.0});
}

// Composition never enters the term, whatever the number of components.
TEST(Saul58Composition, NoDerivativeInAMoleFraction)
{
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(std::to_string(n) + " components");
    Saul58 term;
    term.number_of_components(n);
    term.temperature(500);
    term.volume(kMolarMass / 838.0);
    term.calculate();
    EXPECT_EQ(term.root->getNumberOfVariables(), n + 2);
    for (int i = 2; i < n + 2; ++i) {
      EXPECT_EQ(term.root->isDependent(i), 0);
      graphcheck::expectZerosFor(*term.root, n + 2, i);
    }
  }
}

// The -ln V of the term is the ideal-gas volume dependence: Z = 1 at zero density, and the
// residual part vanishes there (as B/V, about -1e-7 at 300 K and 1e4 m3/mol).
TEST_F(Saul58Test, TendsToMinusLnVAtLowDensity)
{
  for (double T : {300.0, 1000.0}) {
    for (double V : {1e4, 1e8}) {
      term.temperature(T);
      term.volume(V);
      term.calculate_Z();
      EXPECT_NEAR(term.Z, 1.0, 2e-3 / V) << T << " K, " << V;
      EXPECT_NEAR(term.derivatives[kA], -std::log(V), 2e-3 / V) << T << " K, " << V;
    }
  }
}

// A volume that is not positive is outside the equation: the term reports a failure, and the
// next valid state evaluates normally.
TEST_F(Saul58Test, NonPositiveVolumeFailsTheEvaluation)
{
  term.temperature(500);
  for (double V : {0.0, -1e-5, static_cast<double>(NAN)}) {
    term.volume(V);
    term.calculate_Z();
    EXPECT_EQ(term.failed, 1) << V;
  }
  term.volume(1e-5);
  term.calculate_Z();
  EXPECT_EQ(term.failed, 0);
  EXPECT_TRUE(std::isfinite(term.Z));
}

// The link check at the end of construction prints nothing for the complete graph.
TEST(Saul58Lifetime, BuildsSilentlyAndDestroysTheGraphAfterEvaluations)
{
  for (int k = 0; k < 3; ++k) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    auto term = std::make_unique<Saul58>();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    term->number_of_components(1);
    for (int j = 0; j < k; ++j)
      watertest::evaluateAt(*term, 400 + 100 * j, 500);
  }
}

}  // namespace
