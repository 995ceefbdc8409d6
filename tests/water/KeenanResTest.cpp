#include "kaldux/water/KeenanRes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "expression/GraphCheck.h"
#include "water/TermCheck.h"

using namespace kaldux;
using watertest::kMolarMass;

namespace {

class KeenanResTest : public testing::Test {
protected:
  KeenanResTest() { term.number_of_components(1); }
  KeenanRes term;
};

// T where tau = 1000/T equals tau_c.
const double kTauCTemperature = 1000 / KeenanRes::kTauC;

// ln rho + rho Q written out from the coefficient table in the publication's form, with the
// first column as (tau - tau_c) C_1 / (tau - tau_c).
double residualFromTable(double T, double V)
{
  const double rho = KeenanRes::kDensityFactor / V, tau = 1000 / T;
  double C[7];
  for (int j = 0; j < 7; ++j) {
    const double rhoA = j == 0 ? KeenanRes::kRhoA1 : KeenanRes::kRhoA;
    C[j] = KeenanRes::kA[0][j];
    for (int i = 1; i < 8; ++i)
      C[j] += KeenanRes::kA[i][j] * std::pow(rho - rhoA, i);
    C[j] += std::exp(-KeenanRes::kE * rho) * (KeenanRes::kA[8][j] + KeenanRes::kA[9][j] * rho);
  }
  const double tc = tau - KeenanRes::kTauC, ta = tau - KeenanRes::kTauA;
  double bracket = C[0] / tc;
  for (int j = 1; j < 7; ++j)
    bracket += std::pow(ta, j - 1) * C[j];
  return std::log(rho) + rho * tc * bracket;
}

// States of the checks: dilute vapour, liquid near 300 K and 1000 bar, liquid at the lowest
// curve temperature, and the temperature where tau = tau_c.
struct State {
  const char* name;
  double T, rho;  // K, kg/m3
};
const State kStates[] = {{"dilute vapour", 500, 0.5},
                         {"compressed liquid", 300, 1039.6},
                         {"liquid at 230 K", 230, 980},
                         {"tau = tau_c", kTauCTemperature, 320}};

TEST_F(KeenanResTest, IsLnRhoPlusRhoQOfTheTable)
{
  for (const State& s : kStates) {
    if (s.T == kTauCTemperature)
      continue;  // the publication's form has no value there
    SCOPED_TRACE(s.name);
    watertest::evaluateAt(term, s.T, s.rho);
    const double expected = residualFromTable(s.T, kMolarMass / s.rho);
    EXPECT_NEAR(*term.root->dv(), expected, 1e-12 * (1 + std::fabs(expected)));
  }
}

// Where tau = tau_c the first column enters as C_1 itself: the value and every derivative are
// finite and continue those of the neighbouring temperatures.
TEST_F(KeenanResTest, DefinedWhereTauIsTauC)
{
  const double V = kMolarMass / 320;
  term.temperature(kTauCTemperature);
  term.volume(V);
  term.calculate();
  for (int order = 0; order <= 4; ++order)
    for (const auto& t : graphcheck::tuples(3, order))
      EXPECT_TRUE(std::isfinite(graphcheck::entry(*term.root, t))) << graphcheck::describe(t);
  const double at = *term.root->dv();
  EXPECT_NEAR(at, residualFromTable(kTauCTemperature - 1e-3, V), 1e-5);
  EXPECT_NEAR(at, residualFromTable(kTauCTemperature + 1e-3, V), 1e-5);
}

TEST_F(KeenanResTest, DerivativesToFourthOrderMatchDifferences)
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
TEST(KeenanResComposition, NoDerivativeInAMoleFraction)
{
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(std::to_string(n) + " components");
    KeenanRes term;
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

// ln rho carries the ideal-gas volume dependence: Z tends to 1 and the value to
// ln c - ln V as V grows (rho Q falls like B/V).
TEST_F(KeenanResTest, TendsToTheIdealGasAtLowDensity)
{
  for (double T : {300.0, 1000.0}) {
    for (double V : {1e4, 1e8}) {
      term.temperature(T);
      term.volume(V);
      term.calculate_Z();
      const double ideal = std::log(KeenanRes::kDensityFactor) - std::log(V);
      EXPECT_NEAR(term.Z, 1.0, 2e-3 / V) << T << " K, " << V;
      EXPECT_NEAR(term.derivatives[kA], ideal, 2e-3 / V) << T << " K, " << V;
    }
  }
}

// A volume that is not positive is outside the function: the term reports a failure, and the
// next valid state evaluates normally. The graph's failure flag is never raised.
TEST_F(KeenanResTest, NonPositiveVolumeFailsTheEvaluation)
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
  EXPECT_FALSE(Expression::hasFailed());
  EXPECT_TRUE(std::isfinite(term.Z));
}

TEST(KeenanResLifetime, DestroysTheGraphAfterEvaluations)
{
  for (int k = 0; k < 3; ++k) {
    auto term = std::make_unique<KeenanRes>();
    term->number_of_components(1);
    for (int j = 0; j < k; ++j)
      watertest::evaluateAt(*term, 400 + 100 * j, 500);
  }
}

}  // namespace
