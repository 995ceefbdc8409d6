#include "kaldux/water/Hillid.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kaldux/water/HillRes.h"
#include "kaldux/water/Wagnerid.h"
#include "water/TermCheck.h"

using namespace kaldux;
using watertest::kMolarMass;

namespace {

class HillidTest : public testing::Test {
protected:
  HillidTest() { term.number_of_components(1); }
  void evaluate(Interaction& t, double T)
  {
    t.temperature(T);
    t.volume(kMolarMass / 838.025);
    t.calculate();
  }
  Hillid term;
};

// At the reducing temperature tau = 1 and ln tau = 0: the value is C1 + ... + C6
// = -1.66546744751.
TEST_F(HillidTest, ValueAtTheReducingTemperature)
{
  evaluate(term, 647.067);
  const double* C = Hillid::kC;
  EXPECT_NEAR(term.derivatives[kA], C[0] + C[1] + C[2] + C[3] + C[4] + C[5], 1e-14);
  EXPECT_NEAR(term.derivatives[kA], -1.66546744751, 1e-13);
}

// The ideal-gas heat capacity cv/R = -T (2 A0' + T A0'') is positive from 230 to 2000 K, and
// within 1e-3 of that of IAPWS-95 (its ideal-gas part, Wagner and Pruss 2002) up to 1500 K.
TEST_F(HillidTest, IdealGasHeatCapacity)
{
  Wagnerid iapws;
  iapws.number_of_components(1);
  auto cv = [&](Interaction& t, double T) {
    evaluate(t, T);
    return -T * (2 * t.derivatives[kA_T] + T * t.derivatives[kA_TT]);
  };
  for (double T = 230; T <= 2000; T += 50) {
    SCOPED_TRACE(T);
    const double c = cv(term, T);
    EXPECT_GT(c, 3.0);
    if (T <= 1500) {
      EXPECT_NEAR(c, cv(iapws, T), 1e-3 * c);
    }
  }
}

// In fugacity mode the leaf is -ln Vc with zero derivatives; the next ordinary evaluation
// gives the ordinary form again.
TEST_F(HillidTest, FugacityFormIsMinusLnVc)
{
  evaluate(term, 500);
  const double ordinary = term.derivatives[kA];
  term.calculate_fugacities();
  EXPECT_DOUBLE_EQ(term.derivatives[kA], 9.79108320734333);
  EXPECT_DOUBLE_EQ(term.derivatives[kA], -std::log(HillRes::Vc));
  EXPECT_EQ(term.derivatives[kA_T], 0.0);
  EXPECT_EQ(term.derivatives[kA_TT], 0.0);
  EXPECT_EQ(term.Z, 0.0);
  EXPECT_EQ(*term.root->dv(0, 0, 0, 0), 0.0);
  term.calculate();
  EXPECT_EQ(term.derivatives[kA], ordinary);
}

TEST_F(HillidTest, DerivativesToFourthOrderMatchDifferences)
{
  for (double T : {230.0, 647.067, 2000.0}) {
    SCOPED_TRACE(T);
    const double V = kMolarMass / 838.025;
    watertest::expectDerivativesMatchDifferences(term, {T, V, 1.0}, {T, V, 1.0}, 1e-4, 1e-7);
  }
}

TEST(Hillid, AnyNumberOfComponentsLeavesAFunctionOfTemperature)
{
  watertest::expectFunctionOfTemperatureAlone<Hillid>(700);
}

}  // namespace
