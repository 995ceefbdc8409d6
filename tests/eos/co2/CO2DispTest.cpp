#include "kaldux/eos/co2/CO2Disp.h"

#include <gtest/gtest.h>

#include <cmath>

#include "eos/FugacityModeCheck.h"
#include "eos/TermFixture.h"
#include "expression/GraphCheck.h"
#include "fluid/CountRefusal.h"

using namespace kaldux;

namespace {

constexpr double kCovolume = 4.952e-5;  // m3/mol
constexpr double R = 8.31434;           // J/(mol K)

struct CarbonDioxideDispersion : eostest::TermFixture<CO2Disp> {
  CarbonDioxideDispersion()
  {
    term.number_of_components(1);
    term.set_covolume(kCovolume);
  }
};

// A = -(1/(R T)) (a1/V + b ac1/(4V^2) + b^2 ad1/(16V^3) + b^3 ae1/(64V^4)) with the four
// constants p of a1, ac1, ad1 and ae1.
double closedForm(double T, double V, double b, const double p[4])
{
  const double tr = 304.2 / T, tr2 = tr * tr, tr4 = tr2 * tr2;
  const double a1 = p[0] - 0.236222839 * tr + 0.351977858 * tr2 - 0.101456034 * tr4;
  const double ac1 = p[1] + 0.0518786559 * tr;
  const double ad1 = p[2] + 0.140232739 * tr;
  const double ae1 = p[3];
  return -(a1 / V + b * ac1 / (4 * V * V) + b * b * ad1 / (16 * V * V * V) +
           b * b * b * ae1 / (64 * V * V * V * V)) /
         (R * T);
}

constexpr double kPublished[4] = {0.386491553, -0.41850846, 1.49548462, -3.04732284};

// The temperature functions at Tr = 1 and the scaled coefficients with b = 4.952e-5 m3/mol.
TEST(CO2Disp, ValuesAtTheReducingTemperature)
{
  CarbonDioxideDispersion d;
  d.at(304.2, 1e-4);
  EXPECT_EQ(d.term.failed, 0);
  const struct {
    const char* node;
    double value, tol;
  } cases[] = {
      {"Tr", 1.0, 1e-15},
      {"a1", 0.400790538, 5e-10},
      {"ac1", -0.3666298041, 5e-11},
      {"ad1", 1.635717359, 5e-10},
      {"ae1", -3.04732284, 1e-15},
      {"acb1", -1.8155507899e-5, 5e-16},
      {"adb1", 4.0111558335e-9, 5e-20},
      {"aeb1", -3.7004997124e-13, 5e-24},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(d.node(c.node), c.value, c.tol) << c.node;
}

// The graph against the closed form over T and V, the published constants and others.
TEST(CO2Disp, ClosedForm)
{
  CarbonDioxideDispersion d;
  const double fitted[4] = {0.3236, 0.188, -0.86, 0.359};
  for (const double* p : {kPublished, fitted}) {
    d.term.setFittingParameters(p[0], p[1], p[2], p[3]);
    for (double T : {220.0, 304.2, 1200.0})
      for (double V : {2.5e-5, 9.4e-5, 1e-3, 1e2}) {
        d.at(T, V);
        const double A = closedForm(T, V, kCovolume, p);
        EXPECT_NEAR(d.value(), A, 1e-13 * std::fabs(A)) << T << " K, " << V << " m3/mol";
      }
  }
}

// ae1 is a constant: every T derivative 0; a1, ac1 and ad1 depend on T through Tr only, and
// nothing depends on the mole fraction.
TEST(CO2Disp, TemperatureDependence)
{
  CarbonDioxideDispersion d;
  d.at(350, 1e-4);
  Expression* ae1 = d.term.root->findByName("ae1");
  ASSERT_NE(ae1, nullptr);
  EXPECT_EQ(*ae1->dv(0), 0.0);
  EXPECT_EQ(*ae1->dv(0, 0), 0.0);
  EXPECT_EQ(*ae1->dv(0, 0, 0), 0.0);
  EXPECT_EQ(*ae1->dv(0, 0, 0, 0), 0.0);
  // d ac1/dT = 0.0518786559 dTr/dT, dTr/dT = -Tr/T
  const double tr = 304.2 / 350;
  EXPECT_NEAR(*d.term.root->findByName("ac1")->dv(0), -0.0518786559 * tr / 350, 1e-17);
  EXPECT_NEAR(*d.term.root->findByName("ad1")->dv(0), -0.140232739 * tr / 350, 1e-16);
  graphcheck::expectZerosFor(*d.term.root, 3, 2);
}

TEST(CO2Disp, DerivativesToFourthOrderMatchDifferences)
{
  CarbonDioxideDispersion d;
  eostest::expectDerivativesAtStates(
      {&d.term}, {{"dilute", 500, 1e-2}, {"liquid", 250, 4.5e-5}, {"supercritical", 400, 1e-4}});
}

// A covolume of 0 is stored but keeps the scales b, b^2, b^3 of the covolume before; another
// covolume rescales.
TEST(CO2Disp, CovolumeZeroKeepsTheScales)
{
  CarbonDioxideDispersion d;
  d.term.set_covolume(0.0);
  EXPECT_EQ(d.term.getCovolume(), 0.0);
  d.at(304.2, 1e-4);
  EXPECT_NEAR(d.node("acb1"), -1.8155507899e-5, 5e-16);
  EXPECT_NEAR(d.node("adb1"), 4.0111558335e-9, 5e-20);
  EXPECT_NEAR(d.node("aeb1"), -3.7004997124e-13, 5e-24);
  d.term.set_covolume(2 * kCovolume);
  d.at(304.2, 1e-4);
  EXPECT_NEAR(d.node("acb1"), 2 * -1.8155507899e-5, 1e-15);
  EXPECT_NEAR(d.node("aeb1"), 8 * -3.7004997124e-13, 5e-23);
}

// The fit's four parameters replace the constants of a1, ac1, ad1 and ae1, nothing else.
TEST(CO2Disp, FittingParametersReplaceTheFourConstants)
{
  CarbonDioxideDispersion d;
  d.term.setFittingParameters(0.37, -0.39, 1.6, -3.0);
  d.at(304.2, 1e-4);
  const double tr1[4] = {0.37 - 0.236222839 + 0.351977858 - 0.101456034,
                         -0.39 + 0.0518786559, 1.6 + 0.140232739, -3.0};
  EXPECT_NEAR(d.node("a1"), tr1[0], 1e-15);
  EXPECT_NEAR(d.node("ac1"), tr1[1], 1e-15);
  EXPECT_NEAR(d.node("ad1"), tr1[2], 1e-15);
  EXPECT_EQ(d.node("ae1"), tr1[3]);
  EXPECT_NEAR(d.node("acb1"), kCovolume * tr1[1], 1e-20);
}

// Only one component: any other count is refused (before, the program ended).
TEST(CO2Disp, OneComponentOnly)
{
  CO2Disp term;
  fluidtest::expectOtherCountsRefused(term, {2});
}

// The library's self-check of the term: the graph is linked, and its derivatives agree.
TEST(CO2Disp, CheckInteractionRuns)
{
  CarbonDioxideDispersion d;
  eostest::expectCheckInteractionRuns(d.term, 300, 5e-5, {"aeb1", "Tr4", "ana.", "num."});
}

TEST(CO2Disp, BuildsSilentlyAndReleasesItsNodes)
{
  eostest::expectSilentBuildAndClean<CarbonDioxideDispersion>();
}

}  // namespace
