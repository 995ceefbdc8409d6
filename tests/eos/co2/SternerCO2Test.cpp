#include "kaldux/eos/co2/SternerCO2.h"

#include <gtest/gtest.h>

#include <cmath>

#include "eos/FugacityModeCheck.h"
#include "eos/TermFixture.h"
#include "expression/GraphCheck.h"
#include "TermCheck.h"
#include "fluid/CountRefusal.h"

using namespace kaldux;

namespace {

constexpr double R = 8.31434;  // J/(mol K)

struct SternerTerm : eostest::TermFixture<SternerCO2> {
  SternerTerm() { term.number_of_components(1); }
};

// The coefficients at 300 K (to half a unit of their last given digit).
TEST(SternerCO2, CoefficientsAt300K)
{
  SternerTerm s;
  s.at(300, 1e-4);
  const struct {
    const char* node;
    double value, tol;
  } cases[] = {
      {"a1", 6166.337698, 5e-7},       {"a2", 0.0018083447267, 5e-14},
      {"a3", 0.028058418727, 5e-13},   {"a7", 2365.171676, 5e-7},
      {"a8", 121.0590236, 5e-8},       {"a9", -71.10862378, 5e-9},
      {"a0", 334.8039543, 5e-8},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(s.node(c.node), c.value, c.tol) << c.node;
}

// The second virial coefficient that the term implies, a1 - a3/a2^2 + a7 + a9 (cm3/mol), from
// the coefficient nodes and from the limit of (Z - 1) V at low density.
TEST(SternerCO2, SecondVirialCoefficient)
{
  const struct {
    double T, B;  // K, cm3/mol
  } cases[] = {{300, -119.865}, {400, -58.652}, {1000, 15.163}};
  SternerTerm s;
  for (const auto& c : cases) {
    s.at(c.T, 100.0);
    const double a2 = s.node("a2");
    const double B = s.node("a1") - s.node("a3") / (a2 * a2) + s.node("a7") + s.node("a9");
    EXPECT_NEAR(B, c.B, 5e-4) << c.T << " K";
    s.term.calculate_Z();
    EXPECT_NEAR((s.term.Z - 1) * 100.0 * 1e6, c.B, 1e-3) << c.T;
  }
}

// Compressibility factor and pressure at two dense states.
TEST(SternerCO2, CompressibilityFactor)
{
  const struct {
    double T, V, Z;
  } cases[] = {{400, 1e-4, 0.687129}, {1000, 4e-5, 3.54785}};
  SternerTerm s;
  for (const auto& c : cases) {
    s.at(c.T, c.V);
    s.term.calculate_Z();
    EXPECT_NEAR(s.term.Z, c.Z, 5e-6) << c.T << " K";
    if (c.T == 400) {
      EXPECT_NEAR(s.term.Z * R * c.T / c.V * 1e-5, 228.52, 5e-3);
    }
  }
}

// The graph against the closed form of the equation over T and V.
TEST(SternerCO2, ClosedForm)
{
  SternerTerm s;
  for (double T : {250.0, 400.0, 1500.0})
    for (double V : {3e-5, 1e-4, 1e-2}) {
      s.at(T, V);
      const double r = 1e-6 / V;
      const double a1 = s.node("a1"), a2 = s.node("a2"), a3 = s.node("a3"), a4 = s.node("a4"),
                   a5 = s.node("a5"), a7 = s.node("a7"), a8 = s.node("a8"),
                   a9 = s.node("a9"), a0 = s.node("a0");
      const double B1 = a2 + r * (a3 + r * (a4 + r * (a5 + r * 0.75522299)));
      const double a = -std::log(V) + a1 * r + 1 / B1 - 1 / a2 -
                       a7 / a8 * (std::exp(-a8 * r) - 1) - a9 / a0 * (std::exp(-a0 * r) - 1);
      EXPECT_NEAR(s.value(), a, 1e-13 * std::fabs(a)) << T << " K, " << V;
    }
  // the coefficients against their sums of powers of T at 1000 K: a4 and a7 use every kind
  s.at(1000, 1e-4);
  EXPECT_NEAR(s.node("a4"), -1.3270279e-3 - 0.15210731 + 0.53654244 - 7.1115142e-2, 1e-14);
  EXPECT_NEAR(s.node("a7"), -393446440000.0e-12 + 90918237.0e-6 + 427.76716 - 22.347856,
              1e-12);
}

TEST(SternerCO2, DerivativesToFourthOrderMatchDifferences)
{
  SternerTerm s;
  // the steps wider in the dilute gas, where 1/B1 - 1/a2 and the exponential terms cancel
  eostest::expectDerivativesAtStates({&s.term}, {{"dilute", 500, 1e-2, 1e-3},
                                                 {"liquid", 250, 4.5e-5},
                                                 {"supercritical", 400, 1e-4}});
  const double V = 5e-5;
  watertest::expectCheckerAgrees(s.term, {350, V, 1.0}, {1e-3, 1e-5 * V, 1e-4}, {350, V, 1.0});
}

// The term carries -ln V: Z tends to 1 and the value to -ln V as V grows; nothing depends on
// the mole fraction.
TEST(SternerCO2, IdealGasLimitAndNoCompositionDependence)
{
  SternerTerm s;
  watertest::expectIdealGasLimit(s.term, 0.0);
  s.at(300, 1e-4);
  graphcheck::expectZerosFor(*s.term.root, 3, 2);
}

TEST(SternerCO2, OneComponentOnly)
{
  SternerCO2 term;
  fluidtest::expectOtherCountsRefused(term, {2});
}

TEST(SternerCO2, BuildsSilentlyAndReleasesItsNodes)
{
  eostest::expectSilentBuildAndClean<SternerTerm>();
}

}  // namespace
