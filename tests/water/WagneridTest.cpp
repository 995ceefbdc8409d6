#include "kaldux/water/Wagnerid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "expression/GraphCheck.h"
#include "TermCheck.h"

using namespace kaldux;
using watertest::evaluateAt;
using watertest::kMolarMass;
using watertest::ninthDigit;
using watertest::reducedDerivatives;

namespace {

class WagneridTest : public testing::Test {
protected:
  WagneridTest() { term.number_of_components(1); }
  Wagnerid term;
};

// IAPWS-95 release, Table 6: phi_o and its derivatives at 500 K, 838.025 kg/m3. The value is
// that of the first edition (n1, n2 of 1995: 2.04797734); the revised n1, n2 of later editions
// give 2.04797733. The derivatives do not depend on n1 and differ from n2 by 8e-10 at most.
TEST_F(WagneridTest, MatchesTheCheckValuesOfTheRelease)
{
  evaluateAt(term, 500, 838.025);
  // the term is (R95/R) phi_o
  const watertest::Reduced r = reducedDerivatives(term, Wagner::kGasConstantRatio);
  EXPECT_NEAR(r.phi, 2.04797734, ninthDigit(2.04797734));
  EXPECT_NEAR(r.d, 0.384236747, ninthDigit(0.384236747));
  EXPECT_NEAR(r.dd, -0.147637878, ninthDigit(-0.147637878));
  EXPECT_NEAR(r.t, 0.904611106e1, ninthDigit(0.904611106e1));
  EXPECT_NEAR(r.tt, -0.193249185e1, ninthDigit(-0.193249185e1));
  EXPECT_EQ(r.dt, 0.0);

  // near the critical point
  evaluateAt(term, 647, 358);
  EXPECT_NEAR(*term.root->dv() / Wagner::kGasConstantRatio, -1.56319605,
              ninthDigit(1.56319605));
}

// In fugacity mode the root is -(R95/R) ln V alone; the next normal evaluation is the full
// form again.
TEST_F(WagneridTest, FugacityModeKeepsTheVolumeDependenceOnly)
{
  const double k = Wagner::kGasConstantRatio;
  EXPECT_EQ(term.gasConstantRatio(), k);
  const double V = kMolarMass / 838.025;
  term.temperature(500);
  term.volume(V);
  term.calculate_fugacities();
  EXPECT_NEAR(term.derivatives[kA], -k * std::log(V), 1e-13);
  EXPECT_EQ(term.derivatives[kA_T], 0.0);
  EXPECT_EQ(term.derivatives[kA_TT], 0.0);
  EXPECT_EQ(term.derivatives[kA_VT], 0.0);
  EXPECT_NEAR(term.derivatives[kA_V], -k / V, 1e-13 / V);
  EXPECT_NEAR(term.derivatives[kA_VV], k / (V * V), 1e-13 / (V * V));
  // the ideal gas of R95: Z = R95/R, and ln(phi Z) = k (1 - ln V), which the phase counts
  // 1/k times beside its ln V - 1 + ln k
  EXPECT_NEAR(term.Z, k, 1e-14);
  EXPECT_NEAR(term.rcp[0] / k + std::log(V) - 1, 0.0, 1e-13);

  term.calculate();
  EXPECT_NEAR(term.derivatives[kA] / k, 2.04797734, 5e-9);
}

// Without its density part the term is phi_o + ln V with the library's gas constant, as the
// model's own -ln V: weights 1, the ideal gas of R (Anderko H2O, Duan).
TEST_F(WagneridTest, WithoutTheDensityPartTheGasConstantIsTheLibrarys)
{
  term.useDensityPart(false);
  EXPECT_EQ(term.gasConstantRatio(), 1.0);
  const double V = kMolarMass / 838.025;
  evaluateAt(term, 500, 838.025);
  // the release's phi_o (Table 6) and phi_o_tau at 500 K and 838.025 kg/m3
  EXPECT_NEAR(term.derivatives[kA], 2.04797734 + std::log(V), 5e-9);
  const double tau = Wagner::kTc / 500;
  EXPECT_NEAR(term.derivatives[kA_T], -0.904611106e1 * tau / 500, 5e-9 * tau / 500);
  EXPECT_EQ(term.derivatives[kA_V], 0.0);
  term.calculate_fugacities();
  EXPECT_EQ(term.derivatives[kA], 0.0);
}

// The phase finds the term's gas constant ratio and its logarithm on the term itself (no type
// test and no logarithm on each fugacity call): they follow the density part as it is switched.
TEST_F(WagneridTest, TheGasConstantRatioFollowsTheDensityPart)
{
  const double k = Wagner::kGasConstantRatio;
  const Interaction& asTerm = term;
  EXPECT_EQ(asTerm.asIdeal(), &term);
  const struct {
    bool densityPart;
    double ratio;
  } cases[] = {{true, k}, {false, 1.0}, {true, k}};
  for (const auto& c : cases) {
    term.useDensityPart(c.densityPart);
    EXPECT_EQ(term.gasConstantRatio(), c.ratio) << c.densityPart;
    EXPECT_EQ(term.logGasConstantRatio(), std::log(c.ratio)) << c.densityPart;
  }
}

TEST_F(WagneridTest, DerivativesToFourthOrderMatchDifferences)
{
  for (auto [T, rho] : {std::pair{300.0, 996.556}, {500.0, 838.025}, {1200.0, 0.5}}) {
    SCOPED_TRACE(std::to_string(T) + " K");
    const double V = kMolarMass / rho;
    watertest::expectDerivativesMatchDifferences(term, {T, V, 1.0}, {T, V, 1.0}, 1e-4, 1e-7);
  }
  const double V = kMolarMass / 838.025;
  watertest::expectCheckerAgrees(term, {500, V, 1.0}, {1e-3, 1e-5 * V, 1e-4}, {500, V, 1.0});
}

TEST_F(WagneridTest, DoesNotDependOnComposition)
{
  evaluateAt(term, 500, 838.025);
  EXPECT_EQ(term.root->isDependent(2), 0);
  graphcheck::expectZerosFor(*term.root, 3, 2);
  // ln delta has no temperature derivative, the temperature functions no volume derivative
  EXPECT_EQ(*term.root->dv(1, 0), 0.0);
  EXPECT_EQ(*term.root->dv(1, 1, 0), 0.0);
}

// A non-positive volume is outside the logarithm's domain: the graph's failure flag is raised
// and the term reports it.
TEST_F(WagneridTest, NonPositiveVolumeFailsTheEvaluation)
{
  watertest::expectDomainFailure(term, 500, -1e-5, 1e-5);
}

TEST(WagneridLifetime, DestroysTheGraphAfterEvaluations)
{
  for (int k = 0; k < 3; ++k) {
    auto term = std::make_unique<Wagnerid>();
    term->number_of_components(1);
    for (int j = 0; j < k; ++j)
      evaluateAt(*term, 400 + 100 * j, 500);
    EXPECT_STREQ(term->getModelName(), "WagnerIdeal");
  }
}

}  // namespace
