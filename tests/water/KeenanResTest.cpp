#include "kaldux/water/KeenanRes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "expression/GraphCheck.h"
#include "TermCheck.h"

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
const std::vector<watertest::TermState> kStates = {{"dilute vapour", 500, 0.5},
                                                   {"compressed liquid", 300, 1039.6},
                                                   {"liquid at 230 K", 230, 980},
                                                   {"tau = tau_c", kTauCTemperature, 320}};

TEST_F(KeenanResTest, IsLnRhoPlusRhoQOfTheTable)
{
  for (const watertest::TermState& s : kStates) {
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
  watertest::expectDerivativesAtStates(term, kStates);
}

// Composition never enters the term, whatever the number of components.
TEST(KeenanResDependencies, NoDerivativeInAMoleFraction)
{
  watertest::expectTermOfTemperatureAndVolumeOnly<KeenanRes>(false);
}

// ln rho carries the ideal-gas volume dependence: Z tends to 1 and the value to ln c - ln V as
// V grows (rho Q falls like B/V).
TEST_F(KeenanResTest, TendsToTheIdealGasAtLowDensity)
{
  watertest::expectIdealGasLimit(term, std::log(KeenanRes::kDensityFactor));
}

TEST_F(KeenanResTest, NonPositiveVolumeFailsTheEvaluation)
{
  watertest::expectNonPositiveVolumeFails(term);
}

TEST(KeenanResLifetime, DestroysTheGraphAfterEvaluations)
{
  watertest::exerciseTermLifetime<KeenanRes>();
}

}  // namespace
