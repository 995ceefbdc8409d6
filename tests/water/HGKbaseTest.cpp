#include "kaldux/water/HGKbase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TermCheck.h"

using namespace kaldux;
using watertest::evaluateAt;
using watertest::kMolarMass;

namespace {

// Dilute vapour to compressed liquid, the critical region and the hot dense fluid.
const std::vector<watertest::TermState> kStates = {
    {"dilute vapour 500 K", 500, 0.435},  {"liquid 300 K", 300, 996.6},
    {"compressed liquid 300 K", 300, 1188}, {"near critical 647 K", 647, 322},
    {"vapour 600 K", 600, 72.8},           {"dense fluid 1000 K", 1000, 265.8},
};

// The base function written out from its formula, rho in kg/m3.
double baseFunction(double T, double rho)
{
  const double T0 = 647.073;
  const double r = T0 / T;
  const double b = 0.7478629 - 0.3540782 * std::log(T / T0) + 0.007159876 * std::pow(r, 3) -
                   0.003528426 * std::pow(r, 5);
  const double B = 1.1278334 - 0.5944001 * r - 5.010996 * r * r + 0.63684256 * std::pow(r, 4);
  const double rhoG = rho * 1e-3;  // g/cm3
  const double y = b * rhoG / 4;
  return -std::log(1 - y) - (130.0 / 3) / (1 - y) + (169.0 / 6) / ((1 - y) * (1 - y)) +
         4 * y * (B / b - 3.5) + std::log(rhoG * 0.4615 * T / 0.101325) + 91.0 / 6;
}

class HGKbaseTest : public testing::Test {
protected:
  HGKbaseTest() { term.number_of_components(1); }
  HGKbase term;
};

TEST_F(HGKbaseTest, ValueIsTheBaseFunction)
{
  // the stored powers of T0 are the double-precision powers
  const double T0 = HGKbase::T0;
  EXPECT_DOUBLE_EQ(HGKbase::T02, T0 * T0);
  EXPECT_DOUBLE_EQ(HGKbase::T03, T0 * T0 * T0);
  EXPECT_DOUBLE_EQ(HGKbase::T04, T0 * T0 * T0 * T0);
  EXPECT_DOUBLE_EQ(HGKbase::T05, T0 * T0 * T0 * T0 * T0);
  for (const watertest::TermState& s : kStates) {
    SCOPED_TRACE(s.name);
    evaluateAt(term, s.T, s.rho);
    const double expected = baseFunction(s.T, s.rho);
    EXPECT_NEAR(*term.root->dv(), expected, 1e-12 * (1 + std::fabs(expected)));
    EXPECT_EQ(term.failed, 0);
  }
}

// At vanishing density the value is ln(rho R T/P0) (the other parts cancel: -130/3 + 169/6 +
// 91/6 = 0) and the compressibility contribution 1; B(T) is the second virial coefficient in
// cm3/g: a - ln(rho R T/P0) and Z - 1 tend to rho B.
TEST_F(HGKbaseTest, DiluteLimitIsTheIdealGasWithSecondVirialCoefficientB)
{
  EXPECT_NEAR(HGKbase::kCoefficients[1] + HGKbase::kCoefficients[2] + HGKbase::kCoefficients[5],
              0.0, 1e-14);
  for (double T : {300.0, 647.073, 1200.0}) {
    SCOPED_TRACE(T);
    const double V = 1e3;  // m3/mol
    term.temperature(T);
    term.volume(V);
    term.calculate();
    const double rhoG = 1.8015268e-5 / V;
    const double lnIdeal = std::log(0.4615 * 18.015268 * T / 0.101325) - std::log(1e6 * V);
    const double r = 647.073 / T;
    const double B = 1.1278334 - 0.5944001 * r - 5.010996 * r * r + 0.63684256 * std::pow(r, 4);
    EXPECT_NEAR((*term.root->dv() - lnIdeal) / rhoG, B, 1e-6 * (1 + std::fabs(B)));
    EXPECT_NEAR(-V * term.derivatives[kA_V], 1 + rhoG * B, 1e-12);
  }
}

// Every derivative to fourth order against differences of the order below.
TEST_F(HGKbaseTest, DerivativesToFourthOrderMatchDifferences)
{
  watertest::expectDerivativesAtStates(term, kStates);
}

TEST_F(HGKbaseTest, DoesNotDependOnComposition)
{
  watertest::expectDependencies(
      term, {{"A", 1, 1}, {"r", 0, 1}, {"logV", 0, 1}, {"Bv2bv2", 1, 0}, {"y", 1, 1}});
}

// A density at which y = b rho/4 reaches 1 is outside the logarithm's domain: the failure flag
// of the graph is raised and the term reports it; the next sound state clears it.
TEST_F(HGKbaseTest, ReducedDensityOfOneFailsTheEvaluation)
{
  // b(300 K) is about 0.926 cm3/g: y = 1 at about 4.3 g/cm3
  for (double rho : {4500.0, 1e5})
    watertest::expectDomainFailure(term, 300, kMolarMass / rho, kMolarMass / 996.6);
}

}  // namespace
