#include "kaldux/water/Saulid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "expression/GraphCheck.h"
#include "kaldux/water/Saul58.h"
#include "water/IdealGasReference.h"
#include "TermCheck.h"

using namespace kaldux;
using watertest::kMolarMass;

namespace {

class SaulidTest : public testing::Test {
protected:
  SaulidTest() { term.number_of_components(1); }
  Saulid term;
};

// phi0 + ln Vc written out from the coefficients.
double idealFromTable(double T)
{
  const double tau = Saul58::kTc / T;
  double phi = std::log(Saul58::kVc) + Saulid::kN[0] + Saulid::kN[1] * tau +
               Saulid::kN[2] * std::log(tau);
  for (int k = 0; k < 5; ++k)
    phi += Saulid::kN[3 + k] * std::log(1 - std::exp(-Saulid::kGamma[k] * tau));
  return phi;
}

TEST_F(SaulidTest, IsLnVcPlusTheIdealGasFunction)
{
  for (double T : {230.0, 647.067, 1273.0}) {
    watertest::evaluateAt(term, T, 500);
    EXPECT_NEAR(*term.root->dv(), idealFromTable(T), 1e-13 * std::fabs(idealFromTable(T))) << T;
  }
}

// The ideal-gas heat capacity beside the JANAF tables; the equation's own values are 33.5956,
// 35.2267 and 41.2686 J/(mol K).
TEST_F(SaulidTest, HeatCapacityMatchesTheJanafTables)
{
  for (const watertest::JanafCp& ref : watertest::kJanafCp)
    EXPECT_NEAR(watertest::idealGasCp(term, ref.T), ref.Cp, 0.01) << ref.T << " K";
}

TEST_F(SaulidTest, DerivativesToFourthOrderMatchDifferences)
{
  watertest::expectDerivativesAtStates(
      term, {{"230 K", 230, 500}, {"500 K", 500, 500}, {"647 K", 647, 500}, {"1200 K", 1200, 500}});
}

// A function of temperature alone: no volume or composition derivative, and no contribution
// to the compressibility.
TEST(SaulidDependencies, TemperatureOnly)
{
  watertest::expectTermOfTemperatureAndVolumeOnly<Saulid>(true);
}

// In fugacity mode the term is exactly 0 with every derivative, at any temperature, and the
// graph's failure flag stays clear; the next normal evaluation restores the function.
TEST_F(SaulidTest, FugacityModeIsExactlyZero)
{
  for (double T : {230.0, 500.0, 647.067, 2000.0}) {
    SCOPED_TRACE(T);
    watertest::expectFugacityFormIsConstant(term, T, kMolarMass / 838, 0.0);
    EXPECT_EQ(term.rcp[0], 0.0);
    term.calculate();
    EXPECT_NEAR(term.derivatives[kA], idealFromTable(T), 1e-13 * std::fabs(idealFromTable(T)));
    EXPECT_NE(term.derivatives[kA_T], 0.0);
  }
}

TEST(SaulidLifetime, DestroysTheGraphAfterEvaluations)
{
  watertest::exerciseTermLifetime<Saulid>();
}

}  // namespace
