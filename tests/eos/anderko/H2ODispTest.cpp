#include "kaldux/eos/anderko/H2ODisp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "eos/TermFixture.h"
#include "TermCheck.h"
#include "fluid/CountRefusal.h"

using namespace kaldux;

namespace {

constexpr double kWaterCovolume = 2.84959143e-05;  // m3/mol
constexpr double R = 8.31434;                       // J/(mol K)

struct WaterDispersion : eostest::TermFixture<H2ODisp> {
  WaterDispersion()
  {
    term.number_of_components(1);
    term.set_covolume(kWaterCovolume);
  }
};

// The temperature functions at Tr = 1 and the term at 2e-5 m3/mol, 647.067 K and 600 K.
TEST(H2ODisp, WaterValues)
{
  WaterDispersion w;
  w.at(647.067, 2e-5);
  EXPECT_EQ(w.term.failed, 0);
  EXPECT_NEAR(w.node("Tr"), 1.0, 1e-15);
  EXPECT_NEAR(w.node("a1"), 0.520048076, 1e-15);
  EXPECT_NEAR(w.node("c1"), -2.91063916, 1e-14);
  EXPECT_NEAR(w.node("d1"), 8.58706457, 1e-14);
  EXPECT_NEAR(w.node("A"), -3.1222450, 5e-8);
  w.at(600, 2e-5);
  EXPECT_NEAR(w.node("A"), -3.3716602, 5e-8);
}

// A = -(a1/(R T V)) (1 + c1 y + d1 y^2 - 9 y^3) with y = b/(4V), over T and V; as V grows it
// tends to -a1/(R T V).
TEST(H2ODisp, ClosedForm)
{
  WaterDispersion w;
  for (double T : {300.0, 647.067, 1200.0}) {
    const double tr = 647.067 / T;
    const double tr2 = tr * tr, tr4 = tr2 * tr2;
    const double a1 = 0.171825354 + 0.182838483 * tr + 0.15466527 * tr2 + 0.010718969 * tr4;
    const double c1 = 2.95354801 - 8.87482349 * tr + 3.17933413 * tr2 - 0.16869781 * tr4;
    const double d1 = 2.13933917 + 9.44220297 * tr - 3.1440167 * tr2 + 0.14953913 * tr4;
    for (double V : {1.5e-5, 6e-5, 1e-3, 1e2}) {
      w.at(T, V);
      const double y = kWaterCovolume / (4 * V);
      const double A = -a1 / (R * T * V) * (1 + y * (c1 + y * (d1 - 9 * y)));
      EXPECT_NEAR(w.node("A"), A, 1e-13 * std::fabs(A)) << T << " K, " << V;
      if (V == 1e2) {
        EXPECT_NEAR(w.node("A") / (-a1 / (R * T * V)), 1.0, 1e-6) << T;
      }
    }
  }
}

TEST(H2ODisp, DerivativesToFourthOrderMatchDifferences)
{
  WaterDispersion w;
  watertest::expectDerivativesAtStates(
      w.term, {{"dilute", 500, 0.5}, {"liquid", 300, 1000}, {"near critical", 647, 330}});
}

// A covolume of 0 is kept as the stored value but leaves the factors of the one before.
TEST(H2ODisp, CovolumeZeroKeepsThePreviousFactors)
{
  WaterDispersion w;
  w.at(600, 2e-5);
  const double before = w.node("A");
  w.term.set_covolume(0.0);
  EXPECT_EQ(w.term.getCovolume(), 0.0);
  w.at(600, 2e-5);
  EXPECT_EQ(w.node("A"), before);
  w.term.set_covolume(2 * kWaterCovolume);
  w.at(600, 2e-5);
  EXPECT_NE(w.node("A"), before);
}

// Before a covolume has set the factors the term refuses to evaluate.
TEST(H2ODisp, EvaluationBeforeTheCovolumeFails)
{
  H2ODisp term;
  term.temperature(600);
  term.volume(2e-5);
  term.calculate_Z();
  EXPECT_EQ(term.failed, 1);
  term.number_of_components(1);
  term.set_covolume(0.0);
  term.calculate_Z();
  EXPECT_EQ(term.failed, 1);
  term.set_covolume(kWaterCovolume);
  term.calculate_Z();
  EXPECT_EQ(term.failed, 0);
  EXPECT_TRUE(std::isfinite(term.Z));
}

// Only one component: any other count is refused (before, the program ended).
TEST(H2ODisp, OneComponentOnly)
{
  H2ODisp term;
  fluidtest::expectOtherCountsRefused(term, {2});
}

// The library's self-check of the term: the graph is linked, and its derivatives agree.
TEST(H2ODisp, CheckInteractionRuns)
{
  WaterDispersion w;
  eostest::expectCheckInteractionRuns(w.term, 600, 3e-5, {"acb1", "Tr4", "ana.", "num."});
}

TEST(H2ODisp, BuildsSilentlyAndReleasesItsNodes)
{
  eostest::expectSilentBuildAndClean<WaterDispersion>();
}

}  // namespace
