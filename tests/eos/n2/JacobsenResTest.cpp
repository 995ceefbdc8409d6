#include "kaldux/eos/n2/JacobsenRes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "eos/ModelCheck.h"
#include "eos/n2/N2Check.h"
#include "kaldux/eos/n2/Jacobsen.h"
#include "kaldux/eos/n2/JacobsenId.h"
#include "kaldux/eos/n2/N2EOS.h"
#include "TermCheck.h"
#include "fluid/CountRefusal.h"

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

// At its reducing point: N1 + .. + N16 + exp(-1) (N17 + .. + N28) = -0.93078688.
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
  EXPECT_NEAR(value, -0.93078688, 5e-9);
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

// Nitrogen with this residual term and the ideal-gas term of the reference model (whose
// temperature-only part and reducing volume do not enter P or the phase equilibrium), that
// term taken with the library's gas constant, the one this equation is met with.
class JacobsenResNitrogen : public N2EOS {
public:
  JacobsenResNitrogen() : N2EOS(1, kLiquid, 0)
  {
    set_interaction(0, new JacobsenRes);
    idealInteraction = new JacobsenId(1.0);
    Vl0 = 3.5e-5;
    Vv0 = 5e-3;
    TcEstimate = 127.0;
    VcEstimate = 9e-5;
    FluidPhase::number_of_components(1);
    setComponent(0, "N2");
    molarMass[0] = Jacobsen::kMolarMass;
    M = Jacobsen::kMolarMass;
  }
};

// Jacobsen, Stewart and Jahangiri (1986): the critical point of the equation is its reducing
// point, 126.193 K and 11177.0 mol/m3 (313.1 kg/m3), at 33.978 bar; at the normal boiling
// point, 77.355 K, it boils at 1.0140 bar (nitrogen: 1.01325) with a liquid of 806.6 and a
// vapour of 4.625 kg/m3 (806.08 and 4.61 measured).
TEST(JacobsenResModel, CriticalPointAndNormalBoilingPoint)
{
  JacobsenResNitrogen n2;
  n2.temperature(n2.TcEstimate);
  n2.volume(n2.VcEstimate);
  testing::internal::CaptureStdout();
  n2.search_the_critical_point_of_the_pure_component();
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(n2.errorflag, 0);
  EXPECT_NEAR(n2.T, 126.193, 2e-5 * 126.193);
  EXPECT_NEAR(n2.V, 1 / 11177.0, 2e-5 / 11177.0);
  EXPECT_NEAR(n2.P * 1e-5, 33.978, 2e-5 * 33.978);

  n2.temperature(77.355);
  n2.calculate_saturation_pressure();
  ASSERT_EQ(n2.errorflag, 0);
  EXPECT_NEAR(n2.P * 1e-5, 1.0140, 5e-5 * 1.0140);
  EXPECT_NEAR(n2.P * 1e-5, 1.01325, 1e-3 * 1.01325);
  EXPECT_NEAR(Jacobsen::kMolarMass / n2.Vl, 806.6, 5e-5 * 806.6);
  EXPECT_NEAR(Jacobsen::kMolarMass / n2.Vv, 4.625, 1e-4 * 4.625);
  eostest::expectCoexistence(n2, 1e-8, n2.P);
}

TEST(JacobsenRes, TakesOneComponentOnly)
{
  JacobsenRes term;
  fluidtest::expectOtherCountsRefused(term, {2});
}

TEST(JacobsenResLifetime, DestroysTheGraphAfterEvaluations)
{
  watertest::exerciseTermLifetime<JacobsenRes>();
}

}  // namespace
