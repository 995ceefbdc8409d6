#include "kaldux/water/HGKres.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TermCheck.h"

using namespace kaldux;
using watertest::evaluateAt;
using watertest::kMolarMass;

namespace {

// Dilute vapour to compressed liquid, the centres of the Gaussian terms (0.319 g/cm3 at 640 K,
// 1.55 g/cm3 at 270 K) and the hot dense fluid. The terms of the sum reach 1e5 times the value
// in the liquid (wide steps keep the differences above the rounding of the sum); the Gaussian
// terms 37 to 39 are a few kelvin wide (narrow steps next to 640 K).
const std::vector<watertest::TermState> kStates = {
    {"dilute vapour 500 K", 500, 0.435, 1e-3},
    {"liquid 300 K", 300, 996.6, 1e-3},
    {"compressed liquid 300 K", 300, 1188, 1e-3},
    {"near critical 640 K", 640, 319, 1e-5},
    {"Gaussian 40 centre", 270, 1550, 1e-3},
    {"dense fluid 1000 K", 1000, 265.8, 1e-3},
};

// The residual function written out from the coefficient tables, rho in kg/m3, with the
// stored powers of T0 = 647.074 K.
double residualFunction(double T, double rho)
{
  auto L = [T](int l) {
    const double P[7] = {1, 647.074, 418704.7615, 270932964.8, 1.753137e11, 0, 7.340467e16};
    return P[l] / std::pow(T, l);
  };
  const double rhoG = 1.80152e-5 / (kMolarMass / rho);  // g/cm3 with 18.0152 g/mol
  const double K = 1 - std::exp(-rhoG);
  double sum = 0;
  for (int i = 0; i < 36; ++i)
    sum += HGKres::GG[i] * 18.0152 / HGKres::kk[i] * L(HGKres::ll[i]) *
           std::pow(K, HGKres::kk[i]);
  for (int i = 0; i < 4; ++i) {
    const HGKres::GaussianTerm& g = HGKres::kGaussianTerms[i];
    const double delta = rhoG / g.rho - 1, tau = T / g.T - 1;
    sum += HGKres::GG[36 + i] * 18.015268 * std::pow(delta, g.l) *
           std::exp(-g.alpha * std::pow(delta, g.k) - g.beta * tau * tau);
  }
  return sum / (8.31434 * T);
}

class HGKresTest : public testing::Test {
protected:
  HGKresTest() { term.number_of_components(1); }
  double node(const char* name) { return watertest::nodeValue(term, name); }
  HGKres term;
};

TEST_F(HGKresTest, ValueIsTheResidualFunction)
{
  for (const watertest::TermState& s : kStates) {
    SCOPED_TRACE(s.name);
    evaluateAt(term, s.T, s.rho);
    const double expected = residualFunction(s.T, s.rho);
    // the terms of the sum reach 1e5 times the value in the liquid
    EXPECT_NEAR(*term.root->dv(), expected, 1e-10 * (1 + std::fabs(expected)));
  }
  // the last Gaussian term at its centre is g_40 M' exp(0) = -93.0 x 18.015268 J/mol
  evaluateAt(term, 270, 1550 * 18.015268 / 18.0152);
  EXPECT_NEAR(node("B40"), 1.0, 1e-12);
}

// The temperature leaves use the stored, rounded powers of T0 = 647.074 K: at T0 the square of
// T0/T is 1 + 5.7e-11, not 1.
TEST_F(HGKresTest, TemperatureLeavesUseTheStoredPowersOfT0)
{
  evaluateAt(term, 647.074, 500);
  const double T = 647.074;
  EXPECT_EQ(node("L1"), 1.0);
  EXPECT_DOUBLE_EQ(node("L2"), 418704.7615 / (T * T));
  EXPECT_NEAR(node("L2") - 1, 5.7e-11, 0.1e-11);
  EXPECT_DOUBLE_EQ(node("L3"), 270932964.8 / (T * T * T));
  EXPECT_DOUBLE_EQ(node("L6"), 7.340467e16 / std::pow(T, 6));
  EXPECT_DOUBLE_EQ(node("A0"), 1 / (8.31434 * T));
}

// Every term carries a power of 1 - exp(-rho) or a Gaussian of the order of exp(-34) at zero
// density: the value vanishes in proportion to the density.
TEST_F(HGKresTest, VanishesWithTheDensity)
{
  for (double T : {300.0, 650.0, 1200.0}) {
    SCOPED_TRACE(T);
    term.temperature(T);
    term.volume(1e2);
    term.calculate();
    const double a2 = *term.root->dv();
    term.volume(1e4);
    term.calculate();
    const double a4 = *term.root->dv();
    EXPECT_LT(std::fabs(a4), 1e-6);
    EXPECT_NEAR(a4 * 1e4, a2 * 1e2, 1e-4 * std::fabs(a2 * 1e2));
  }
}

TEST_F(HGKresTest, DerivativesToFourthOrderMatchDifferences)
{
  watertest::expectDerivativesAtStates(term, kStates);
}

TEST_F(HGKresTest, DoesNotDependOnComposition)
{
  watertest::expectDependencies(term, {{"A", 1, 1},
                                       {"A0", 1, 0},
                                       {"K9", 0, 1},
                                       {"tau240", 1, 0},
                                       {"B38", 1, 1},
                                       {"B32", 1, 1}});
}

}  // namespace
