#include "kaldux/eos/n2/JacobsenRes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "eos/n2/N2Check.h"
#include "TermCheck.h"

// The term does not describe nitrogen (see its header): its checks are of its own consistency.
using namespace kaldux;

namespace {

class JacobsenResTest : public testing::Test {
protected:
  JacobsenResTest() { term.number_of_components(1); }
  JacobsenRes term;
};

// alpha_r written out from the coefficient table.
double residualFromTable(double tau, double delta)
{
  double sum = 0;
  for (const JacobsenRes::Term& t : JacobsenRes::kTerms) {
    const double factor = t.l > 0 ? std::exp(-std::pow(delta, t.l)) : 1.0;
    sum += t.N * std::pow(delta, t.d) * std::pow(tau, t.t) * factor;
  }
  return sum;
}

// At its reducing point: N1 + .. + N16 + exp(-1) (N17 + .. + N28) = -0.87975588.
TEST_F(JacobsenResTest, AtTheReducingPointIsTheSumOfTheCoefficients)
{
  n2test::evaluateAt(term, JacobsenRes::kTc, JacobsenRes::kVc);
  double polynomial = 0, exponential = 0;
  for (int k = 0; k < 16; ++k)
    polynomial += JacobsenRes::kTerms[k].N;
  for (int k = 16; k < 28; ++k)
    exponential += JacobsenRes::kTerms[k].N;
  const double value = *term.root->dv();
  EXPECT_NEAR(value, polynomial + std::exp(-1.0) * exponential, 1e-14);
  EXPECT_NEAR(value, -0.87975588, 5e-9);
  for (const char* e : {"e2", "e3", "e4"})
    EXPECT_NEAR(watertest::nodeValue(term, e), std::exp(-1.0), 1e-15) << e;
  for (const char* power : {"delta6", "tau8", "tau22", "tau150"})
    EXPECT_NEAR(watertest::nodeValue(term, power), 1.0, 1e-15) << power;
}

// Each term wired to the powers and the factor of its row (terms 17, 18 and 24 take
// exp(-delta^3), 22 and 23 exp(-delta^4), whatever their power of delta).
TEST_F(JacobsenResTest, IsTheSumOfTheTable)
{
  for (const n2test::State& s : n2test::kStates) {
    SCOPED_TRACE(s.name);
    n2test::evaluateAt(term, s.T, s.V);
    const double expected = residualFromTable(JacobsenRes::kTc / s.T, JacobsenRes::kVc / s.V);
    EXPECT_NEAR(*term.root->dv(), expected, 1e-13 * (1 + std::fabs(expected)));
  }
}

TEST_F(JacobsenResTest, DerivativesToFourthOrderMatchDifferences)
{
  n2test::expectDerivativesAtStates(term);
}

TEST_F(JacobsenResTest, DoesNotDependOnTheMoleFraction)
{
  n2test::expectIndependentOfTheMoleFraction(term);
}

TEST_F(JacobsenResTest, NonPositiveVolumeFailsTheEvaluation)
{
  watertest::expectNonPositiveVolumeFails(term);
}

TEST(JacobsenResDeathTest, TakesOneComponentOnly)
{
  JacobsenRes term;
  EXPECT_EXIT(term.number_of_components(2), testing::ExitedWithCode(1), "^$");
}

TEST(JacobsenResLifetime, DestroysTheGraphAfterEvaluations)
{
  watertest::exerciseTermLifetime<JacobsenRes>();
}

}  // namespace
