#include "kaldux/water/Saul58.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "expression/GraphCheck.h"
#include "TermCheck.h"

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
  const double delta6 = std::pow(delta, 6);
  const double factor[5] = {1, std::exp(-delta), std::exp(-delta * delta),
                            std::exp(-delta * delta * delta),
                            std::exp(-0.4 * delta6) - std::exp(-2 * delta6)};
  double sum = 0;
  for (const Saul58::Term& t : Saul58::kTerms)
    sum += factor[t.factor] * t.n * std::pow(delta, t.d) * std::pow(tau, t.t);
  return sum;
}

// States of the checks: dilute vapour, compressed liquid, liquid at the lowest curve
// temperature, and next to the critical point.
const std::vector<watertest::TermState> kStates = {{"dilute vapour", 500, 0.5},
                                                   {"compressed liquid", 300, 1100},
                                                   {"liquid at 230 K", 230, 980},
                                                   {"647 K", 647, 330}};

// The graph is -ln V plus the 58 terms with the factor of their group.
TEST_F(Saul58Test, IsMinusLnVPlusTheTermsOfTheTable)
{
  for (const watertest::TermState& s : kStates) {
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
  watertest::expectDerivativesAtStates(term, kStates);
}

// Composition never enters the term, whatever the number of components.
TEST(Saul58Dependencies, NoDerivativeInAMoleFraction)
{
  watertest::expectTermOfTemperatureAndVolumeOnly<Saul58>(false);
}

// The -ln V of the term is the ideal-gas volume dependence: Z = 1 at zero density, and the
// residual part vanishes there.
TEST_F(Saul58Test, TendsToMinusLnVAtLowDensity)
{
  watertest::expectIdealGasLimit(term, 0.0);
}

TEST_F(Saul58Test, NonPositiveVolumeFailsTheEvaluation)
{
  watertest::expectNonPositiveVolumeFails(term);
}

// The link check at the end of construction prints nothing for the complete graph.
TEST(Saul58Lifetime, BuildsSilentlyAndDestroysTheGraphAfterEvaluations)
{
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  { Saul58 term; }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  watertest::exerciseTermLifetime<Saul58>();
}

}  // namespace
