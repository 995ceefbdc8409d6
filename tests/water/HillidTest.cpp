#include "kaldux/water/Hillid.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kaldux/water/HillRes.h"
#include "kaldux/water/Wagnerid.h"
#include "water/IdealGasReference.h"
#include "TermCheck.h"

using namespace kaldux;
using watertest::evaluateAt;

namespace {

class HillidTest : public testing::Test {
protected:
  HillidTest() { term.number_of_components(1); }
  Hillid term;
};

// At the reducing temperature tau = 1 and ln tau = 0: the value is C1 + ... + C6
// = -1.66546744751.
TEST_F(HillidTest, ValueAtTheReducingTemperature)
{
  evaluateAt(term, 647.067, 838.025);
  const double* C = Hillid::kC;
  EXPECT_NEAR(term.derivatives[kA], C[0] + C[1] + C[2] + C[3] + C[4] + C[5], 1e-14);
  EXPECT_NEAR(term.derivatives[kA], -1.66546744751, 1e-13);
}

// The ideal-gas heat capacity: against the JANAF tables, positive (cv = -T (2 A0' + T A0'')
// above 3 R) from 230 to 2000 K, and within 1e-3 of that of IAPWS-95 (its ideal-gas part,
// Wagner and Pruss 2002) up to 1500 K.
TEST_F(HillidTest, IdealGasHeatCapacity)
{
  for (const watertest::JanafCp& ref : watertest::kJanafCp)
    EXPECT_NEAR(watertest::idealGasCp(term, ref.T), ref.Cp, 0.01) << ref.T << " K";
  Wagnerid iapws;
  iapws.number_of_components(1);
  constexpr double R = 8.31434;
  for (double T = 230; T <= 2000; T += 50) {
    const double cp = watertest::idealGasCp(term, T);
    EXPECT_GT(cp - R, 3 * R) << T << " K";
    if (T <= 1500) {
      EXPECT_NEAR(cp, watertest::idealGasCp(iapws, T), 1e-3 * cp) << T << " K";
    }
  }
}

// In fugacity mode the leaf is -ln Vc with zero derivatives; the next ordinary evaluation
// gives the ordinary form again.
TEST_F(HillidTest, FugacityFormIsMinusLnVc)
{
  evaluateAt(term, 500, 838.025);
  const double ordinary = term.derivatives[kA];
  EXPECT_DOUBLE_EQ(-std::log(HillRes::Vc), 9.79108320734333);
  watertest::expectFugacityFormIsConstant(term, 500, 1e-4, -std::log(HillRes::Vc));
  EXPECT_EQ(*term.root->dv(0, 0, 0, 0), 0.0);
  term.calculate();
  EXPECT_EQ(term.derivatives[kA], ordinary);
}

TEST_F(HillidTest, DerivativesToFourthOrderMatchDifferences)
{
  watertest::expectDerivativesAtStates(
      term, {{"230 K", 230, 838.025}, {"647.067 K", 647.067, 838.025}, {"2000 K", 2000, 838.025}});
}

TEST(Hillid, AnyNumberOfComponentsLeavesAFunctionOfTemperature)
{
  watertest::expectTermOfTemperatureAndVolumeOnly<Hillid>(true);
}

}  // namespace
