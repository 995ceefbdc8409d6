#include "kaldux/eos/n2/JacobsenRes1.h"

#include <gtest/gtest.h>

#include <cmath>

#include "eos/n2/N2Check.h"
#include "TermCheck.h"
#include "fluid/CountRefusal.h"

using namespace kaldux;

namespace {

class JacobsenRes1Test : public testing::Test {
protected:
  JacobsenRes1Test() { term.number_of_components(1); }
  JacobsenRes1 term;
};

// alpha_r written out from the coefficient table.
double residualFromTable(double tau, double delta)
{
  double sum = 0;
  for (const JacobsenRes1::Term& t : JacobsenRes1::kTerms) {
    double factor = 1;
    if (t.l > 0)
      factor = std::exp(-std::pow(delta, t.l));
    else if (t.phi > 0)
      factor = std::exp(-t.phi * (delta - 1) * (delta - 1) -
                        t.beta * (tau - t.gamma) * (tau - t.gamma));
    sum += t.N * std::pow(delta, t.d) * std::pow(tau, t.t) * factor;
  }
  return sum;
}

// At the reducing point every power is 1, exp(-delta^l) is exp(-1) and (delta - 1)^2 is 0:
// alpha_r = N1 + .. + N6 + exp(-1) (N7 + .. + N32) + the Gaussian N_k exp(-beta_k (1 -
// gamma_k)^2) = -0.93218009, a check of the transcription of every N_k.
TEST_F(JacobsenRes1Test, AtTheReducingPointIsTheSumOfTheCoefficients)
{
  n2test::evaluateAt(term, JacobsenRes1::kTc, JacobsenRes1::kVc);
  double polynomial = 0, exponential = 0;
  for (int k = 0; k < 6; ++k)
    polynomial += JacobsenRes1::kTerms[k].N;
  for (int k = 6; k < 32; ++k)
    exponential += JacobsenRes1::kTerms[k].N;
  const auto& g = JacobsenRes1::kTerms;
  const double gaussian = g[32].N * std::exp(-325 * 0.16 * 0.16) +
                          g[33].N * std::exp(-325 * 0.16 * 0.16) +
                          g[34].N * std::exp(-300 * 0.13 * 0.13) +
                          g[35].N * std::exp(-275 * 0.25 * 0.25);
  // the root is alpha_r times the publication's R over the library's
  EXPECT_DOUBLE_EQ(JacobsenRes1::kGasConstantRatio, 8.31451 / 8.31434);
  const double value = *term.root->dv() / JacobsenRes1::kGasConstantRatio;
  EXPECT_NEAR(value, polynomial + std::exp(-1.0) * exponential + gaussian, 1e-13);
  EXPECT_NEAR(value, -0.93218009, 5e-9);
  EXPECT_EQ(watertest::nodeValue(term, "tau"), 1.0);
  EXPECT_EQ(watertest::nodeValue(term, "delta"), 1.0);
  for (const char* power : {"delta9", "tau16", "tau0875", "tau350"})
    EXPECT_NEAR(watertest::nodeValue(term, power), 1.0, 1e-15) << power;
  for (const char* e : {"e1", "e2", "e3", "e4"})
    EXPECT_NEAR(watertest::nodeValue(term, e), std::exp(-1.0), 1e-15) << e;
  EXPECT_EQ(watertest::nodeValue(term, "deltamsq"), 0.0);
}

// Away from the reducing point the graph is the table's sum (each term wired to the powers and
// the factor of its row), and the two Gaussian exponents of terms 33 and 34 stay equal.
TEST_F(JacobsenRes1Test, IsTheSumOfTheTable)
{
  for (const n2test::State& s : n2test::kStates) {
    SCOPED_TRACE(s.name);
    n2test::evaluateAt(term, s.T, s.V);
    const double expected =
        residualFromTable(JacobsenRes1::kTc / s.T, JacobsenRes1::kVc / s.V);
    EXPECT_NEAR(*term.root->dv() / JacobsenRes1::kGasConstantRatio, expected,
                1e-13 * (1 + std::fabs(expected)));
    EXPECT_EQ(watertest::nodeValue(term, "n33"), watertest::nodeValue(term, "n34"));
  }
}

TEST_F(JacobsenRes1Test, DerivativesToFourthOrderMatchDifferences)
{
  n2test::expectDerivativesAtStates(term);
}

TEST_F(JacobsenRes1Test, DoesNotDependOnTheMoleFraction)
{
  n2test::expectIndependentOfTheMoleFraction(term);
}

TEST_F(JacobsenRes1Test, NonPositiveStatesFailTheEvaluation)
{
  watertest::expectNonPositiveVolumeFails(term);
  term.volume(1e-4);
  for (double T : {0.0, -100.0}) {
    term.temperature(T);
    term.calculate_Z();
    EXPECT_EQ(term.failed, 1) << T;
  }
}

TEST(JacobsenRes1, TakesOneComponentOnly)
{
  JacobsenRes1 term;
  fluidtest::expectOtherCountsRefused(term, {2});
}

TEST(JacobsenRes1Lifetime, DestroysTheGraphAfterEvaluations)
{
  watertest::exerciseTermLifetime<JacobsenRes1>();
}

}  // namespace
