#include "kaldux/water/KeenanId.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "expression/GraphCheck.h"
#include "kaldux/water/KeenanRes.h"
#include "water/IdealGasReference.h"
#include "TermCheck.h"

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
                      C[4] * std::pow(t, 4) + C[5] * std::pow(t, 5) +
                      (C[6] + C[7] * t) * std::log(T);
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
  watertest::expectDerivativesAtStates(term, {{"230 K", 230, 500},
                                              {"500 K", 500, 500},
                                              {"tau = tau_c", 1000 / 1.544912, 500},
                                              {"1200 K", 1200, 500}});
}

// A function of temperature alone: no volume or composition derivative, and no contribution
// to the compressibility.
TEST(KeenanIdDependencies, TemperatureOnly)
{
  watertest::expectTermOfTemperatureAndVolumeOnly<KeenanId>(true);
}

// In fugacity mode the term is -ln c = 10.924290937 with every derivative 0, at any state; the
// next normal evaluation restores the function.
TEST_F(KeenanIdTest, FugacityModeIsMinusLnC)
{
  EXPECT_NEAR(-std::log(KeenanRes::kDensityFactor), 10.924290937, 5e-10);
  for (auto [T, V] : {std::pair{230.0, 1.8e-5}, {500.0, 1e-3}, {1000 / 1.544912, 5.7e-5},
                      {2000.0, 1e4}}) {
    SCOPED_TRACE(T);
    watertest::expectFugacityFormIsConstant(term, T, V, -std::log(KeenanRes::kDensityFactor));
    term.calculate();
    EXPECT_NEAR(term.derivatives[kA], idealFromTable(T), 1e-13 * std::fabs(idealFromTable(T)));
    EXPECT_NE(term.derivatives[kA_T], 0.0);
  }
}

TEST(KeenanIdLifetime, DestroysTheGraphAfterEvaluations)
{
  watertest::exerciseTermLifetime<KeenanId>();
}

}  // namespace
