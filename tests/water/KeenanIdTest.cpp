#include "kaldux/water/KeenanId.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "expression/GraphCheck.h"
#include "water/IdealGasReference.h"
#include "water/TermCheck.h"

using namespace kaldux;
using watertest::kMolarMass;

namespace {

class KeenanIdTest : public testing::Test {
protected:
  KeenanIdTest() { term.number_of_components(1); }
  KeenanId term;
};

// psi0 / (R_K T) written out from the coefficients.
double idealFromTable(double T)
{
  const double* C = KeenanId::kC;
  const double t = T / 1000;
  const double psi0 = C[0] + C[1] * t + C[2] * t * t + C[3] * std::pow(t, 3) +
                      C[4] * std::pow(t, 4) + C[5] * std::pow(t, 5) + (C[6] + C[7] * t) * std::log(T);
  return psi0 / (KeenanId::kRK * T);
}

TEST_F(KeenanIdTest, IsPsi0OverRkT)
{
  for (double T : {230.0, 647.0, 1273.0}) {
    watertest::evaluateAt(term, T, 500);
    EXPECT_NEAR(*term.root->dv(), idealFromTable(T), 1e-13 * std::fabs(idealFromTable(T))) << T;
  }
}

// The ideal-gas heat capacity beside the JANAF tables; the function's own values are 33.5781,
// 35.2021 and 41.2064 J/(mol K).
TEST_F(KeenanIdTest, HeatCapacityMatchesTheJanafTables)
{
  for (const watertest::JanafCp& ref : watertest::kJanafCp)
    EXPECT_NEAR(watertest::idealGasCp(term, ref.T), ref.Cp, 0.07) << ref.T << " K";
}

TEST_F(KeenanIdTest, DerivativesToFourthOrderMatchDifferences)
{
  for (double T : {230.0, 500.0, 1000 / 1.544912, 1200.0}) {
    SCOPED_TRACE(std::to_string(T) + " K");
    const double V = kMolarMass / 500;
    watertest::expectDerivativesMatchDifferences(term, {T, V, 1.0}, {T, V, 1.0}, 1e-4, 1e-7);
  }
  const double V = kMolarMass / 838.0;
  watertest::expectCheckerAgrees(term, {500, V, 1.0}, {1e-3, 1e-5 * V, 1e-4}, {500, V, 1.0});
}

// A function of temperature alone: no volume or composition derivative, and no contribution
// to the compressibility.
TEST(KeenanIdDependencies, TemperatureOnly)
{
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(std::to_string(n) + " components");
    KeenanId term;
    term.number_of_components(n);
    watertest::evaluateAt(term, 500, 838);
    for (int i = 1; i < n + 2; ++i) {
      EXPECT_EQ(term.root->isDependent(i), 0);
      graphcheck::expectZerosFor(*term.root, n + 2, i);
    }
    term.calculate_Z();
    EXPECT_EQ(term.Z, 0.0);
  }
}

// In fugacity mode the term is -ln c = 10.924290937 with every derivative 0, at any state; the
// next normal evaluation restores the function.
TEST_F(KeenanIdTest, FugacityModeIsMinusLnC)
{
  for (auto [T, V] : {std::pair{230.0, 1.8e-5}, {500.0, 1e-3}, {1000 / 1.544912, 5.7e-5},
                      {2000.0, 1e4}}) {
    SCOPED_TRACE(T);
    term.temperature(T);
    term.volume(V);
    term.calculate_fugacities();
    EXPECT_FALSE(Expression::hasFailed());
    EXPECT_EQ(term.failed, 0);
    EXPECT_NEAR(*term.root->dv(), 10.924290937, 5e-10);
    EXPECT_EQ(*term.root->dv(), -std::log(1.8015268e-5));
    for (int order = 1; order <= 2; ++order)
      for (const auto& t : graphcheck::tuples(3, order))
        EXPECT_EQ(graphcheck::entry(*term.root, t), 0.0) << graphcheck::describe(t);
    EXPECT_EQ(term.Z, 0.0);

    term.calculate();
    EXPECT_NEAR(term.derivatives[kA], idealFromTable(T), 1e-13 * std::fabs(idealFromTable(T)));
    EXPECT_NE(term.derivatives[kA_T], 0.0);
  }
}

TEST(KeenanIdLifetime, DestroysTheGraphAfterEvaluations)
{
  for (int k = 0; k < 3; ++k) {
    auto term = std::make_unique<KeenanId>();
    term->number_of_components(1);
    for (int j = 0; j < k; ++j) {
      watertest::evaluateAt(*term, 400 + 100 * j, 500);
      term->calculate_fugacities();
    }
  }
}

}  // namespace
