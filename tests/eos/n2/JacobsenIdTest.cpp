#include "kaldux/eos/n2/JacobsenId.h"

#include <gtest/gtest.h>

#include <cmath>

#include "eos/n2/N2Check.h"
#include "expression/GraphCheck.h"
#include "kaldux/eos/n2/JacobsenRes1.h"
#include "water/IdealGasReference.h"
#include "TermCheck.h"

using namespace kaldux;

namespace {

// The root is alpha0 times the publication's gas constant over the library's.
constexpr double kRatio = 8.31451 / 8.31434;

class JacobsenIdTest : public testing::Test {
protected:
  JacobsenIdTest() { term.number_of_components(1); }
  JacobsenId term;
};

// alpha0 written out from the coefficients a1 .. a8.
double idealFromTable(double T, double V)
{
  const double* a = JacobsenId::kA;
  const double tau = JacobsenRes1::kTc / T, delta = JacobsenRes1::kVc / V;
  return std::log(delta) + a[0] * std::log(tau) + a[1] + a[2] * tau + a[3] / tau +
         a[4] / (tau * tau) + a[5] / (tau * tau * tau) + a[6] * std::log(1 - std::exp(-a[7] * tau));
}

TEST_F(JacobsenIdTest, IsTheIdealGasFunction)
{
  for (const n2test::State& s : n2test::kStates) {
    SCOPED_TRACE(s.name);
    n2test::evaluateAt(term, s.T, s.V);
    const double expected = idealFromTable(s.T, s.V);
    EXPECT_NEAR(*term.root->dv() / kRatio, expected, 1e-13 * std::fabs(expected));
  }
  EXPECT_EQ(term.gasConstantRatio(), kRatio);
  // with the library's gas constant the root is alpha0 itself
  JacobsenId library(1.0);
  library.number_of_components(1);
  n2test::evaluateAt(library, 300, 0.0249);
  EXPECT_EQ(library.gasConstantRatio(), 1.0);
  EXPECT_NEAR(*library.root->dv(), idealFromTable(300, 0.0249), 1e-13 * 10);
}

// The ideal-gas heat capacity at 300 K: 29.126 J/(mol K) from the equation, within 0.05 % of
// the 29.12 of the publication.
TEST_F(JacobsenIdTest, HeatCapacityAt300K)
{
  const double cp = watertest::idealGasCp(term, 300);
  EXPECT_NEAR(cp, 29.126, 5e-4);
  EXPECT_NEAR(cp, 29.12, 5e-4 * 29.12);
}

TEST_F(JacobsenIdTest, DerivativesToFourthOrderMatchDifferences)
{
  n2test::expectDerivativesAtStates(term);
}

// In fugacity mode the term is ln delta + ln 11183.9 (= -ln V) with no temperature
// derivative; the next ordinary evaluation gives the whole function again.
TEST_F(JacobsenIdTest, FugacityFormIsLnDeltaPlusAConstant)
{
  for (const n2test::State& s : n2test::kStates) {
    SCOPED_TRACE(s.name);
    term.temperature(s.T);
    term.volume(s.V);
    term.calculate_fugacities();
    EXPECT_EQ(term.failed, 0);
    const double lnDelta = std::log(JacobsenRes1::kVc / s.V);
    const double value = *term.root->dv() / kRatio;
    EXPECT_NEAR(value, lnDelta + std::log(11183.9), 1e-14 * std::fabs(lnDelta + std::log(11183.9)));
    EXPECT_NEAR(value, -std::log(s.V), 1e-13 * std::fabs(std::log(s.V)));
    EXPECT_EQ(*term.root->dv(0), 0.0);
    EXPECT_EQ(*term.root->dv(0, 0), 0.0);
    EXPECT_EQ(*term.root->dv(1, 0), 0.0);
    EXPECT_NEAR(*term.root->dv(1), -kRatio / s.V, 1e-14 / s.V);
    term.calculate();
    const double expected = idealFromTable(s.T, s.V);
    EXPECT_NEAR(term.derivatives[kA] / kRatio, expected, 1e-13 * std::fabs(expected));
    EXPECT_NE(term.derivatives[kA_T], 0.0);
  }
}

// 1/tau, 1/tau^2 and 1/tau^3 are polynomials in T: their derivatives beyond the degree are 0.
TEST_F(JacobsenIdTest, InverseTauPowersHaveZeroHighDerivatives)
{
  n2test::evaluateAt(term, 150, 1e-3);
  Expression* mtau = term.root->findByName("mtau");
  Expression* mtau2 = term.root->findByName("mtau2");
  Expression* mtau3 = term.root->findByName("mtau3");
  ASSERT_TRUE(mtau && mtau2 && mtau3);
  EXPECT_EQ(*mtau->dv(0, 0), 0.0);
  EXPECT_EQ(*mtau2->dv(0, 0, 0), 0.0);
  EXPECT_EQ(*mtau3->dv(0, 0, 0, 0), 0.0);
  EXPECT_NEAR(*mtau3->dv(0, 0, 0), 6 / std::pow(JacobsenRes1::kTc, 3), 1e-20);
}

// Any number of components: the graph has n + 2 variables and depends on no mole fraction.
TEST(JacobsenIdDependencies, AnyNumberOfComponents)
{
  watertest::expectTermOfTemperatureAndVolumeOnly<JacobsenId>(false);
}

// ln(1 - exp(-a8 tau)) is defined for every positive temperature and fails below zero.
TEST_F(JacobsenIdTest, LogarithmFailsOnlyAtNegativeTemperature)
{
  term.volume(1e-3);
  for (double T : {1.0, 1e6}) {
    term.temperature(T);
    term.calculate_Z();
    EXPECT_EQ(term.failed, 0) << T;
    EXPECT_FALSE(Expression::hasFailed()) << T;
  }
  term.temperature(-100);
  term.calculate_Z();
  EXPECT_EQ(term.failed, 1);
  EXPECT_TRUE(Expression::hasFailed());
}

TEST_F(JacobsenIdTest, NonPositiveVolumeFailsTheEvaluation)
{
  watertest::expectNonPositiveVolumeFails(term);
}

TEST(JacobsenIdLifetime, DestroysTheGraphAfterEvaluations)
{
  watertest::exerciseTermLifetime<JacobsenId>();
}

}  // namespace
