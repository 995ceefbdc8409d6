#include "kaldux/water/HGKid.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kaldux/water/Wagnerid.h"
#include "water/IdealGasReference.h"
#include "TermCheck.h"

using namespace kaldux;
using watertest::evaluateAt;

namespace {

class HGKidTest : public testing::Test {
protected:
  HGKidTest() { term.number_of_components(1); }
  // Cp of the model's ideal gas, J/(mol K): this term and the ln T of the base term's
  // ln(rho R T/P0), which takes R off.
  double cp(double T) { return watertest::idealGasCp(term, T) - 8.31434; }
  HGKid term;
};

// The ideal-gas heat capacity of the model against the JANAF tables, and against that of
// IAPWS-95 (its ideal-gas part, Wagner and Pruss 2002), which rests on the same spectroscopic
// data: they agree to 1.2e-4 up to 2000 K.
TEST_F(HGKidTest, IdealGasHeatCapacity)
{
  for (const watertest::JanafCp& ref : watertest::kJanafCp)
    EXPECT_NEAR(cp(ref.T), ref.Cp, 0.01) << ref.T << " K";
  Wagnerid iapws;
  iapws.number_of_components(1);
  for (double T : {250.0, 300.0, 400.0, 500.0, 700.0, 1000.0, 1500.0, 2000.0}) {
    const double c = cp(T);
    EXPECT_NEAR(c, watertest::idealGasCp(iapws, T), 1.2e-4 * c) << T << " K";
  }
}

// In fugacity mode the leaf is ln 1e6 - ln(R M T/P0), minus the logarithm of the ideal gas's
// volume at P0 in m3/mol, without the factor 1.0000532256309838 of the ordinary form; the next
// ordinary evaluation is the ordinary form.
TEST_F(HGKidTest, FugacityFormHasNoFactorAndEndsWithTheFugacityEvaluation)
{
  const double T = 500;
  evaluateAt(term, T, 838.025);
  const double ordinary = term.derivatives[kA];
  const double ordinaryT = term.derivatives[kA_T];
  term.calculate_fugacities();
  EXPECT_DOUBLE_EQ(term.derivatives[kA],
                   std::log(1e6) - std::log(0.4615 * 18.015268 * T / 0.101325));
  EXPECT_DOUBLE_EQ(term.derivatives[kA_T], -1 / T);
  EXPECT_DOUBLE_EQ(term.derivatives[kA_TT], 1 / (T * T));
  EXPECT_EQ(term.derivatives[kA_V], 0.0);
  EXPECT_EQ(term.Z, 0.0);
  term.calculate();
  EXPECT_EQ(term.derivatives[kA], ordinary);
  EXPECT_EQ(term.derivatives[kA_T], ordinaryT);
}

// With the fugacity form off the term adds nothing in fugacity mode (for models whose own
// terms carry -ln V); its ordinary form stays.
TEST_F(HGKidTest, FugacityFormSwitchedOff)
{
  evaluateAt(term, 500, 838.025);
  const double ordinary = term.derivatives[kA];
  term.useFugacityForm(false);
  watertest::expectFugacityFormIsConstant(term, 500, 1e-4, 0.0);
  for (double r : {term.rcp[0], term.drcpdT[0], term.drcpdV[0]})
    EXPECT_EQ(r, 0.0);
  evaluateAt(term, 500, 838.025);
  EXPECT_EQ(term.derivatives[kA], ordinary);
}

TEST_F(HGKidTest, DerivativesToFourthOrderMatchDifferences)
{
  watertest::expectDerivativesAtStates(
      term, {{"240 K", 240, 838.025}, {"500 K", 500, 838.025}, {"2000 K", 2000, 838.025}});
}

// Any number of components: the leaf depends on T alone.
TEST(HGKid, AnyNumberOfComponentsLeavesAFunctionOfTemperature)
{
  watertest::expectTermOfTemperatureAndVolumeOnly<HGKid>(true);
}

}  // namespace
