#include "kaldux/eos/ch4/DuanCH4.h"
#include "StandardMolarMasses.h"
#include "kaldux/eos/ch4/IUPACCH4.h"

#include <gtest/gtest.h>

#include <string>

#include "eos/ModelCheck.h"
#include "water/WaterModelCheck.h"

using namespace kaldux;

namespace {

using eostest::termOf;

TEST(DuanCH4, NewModelIsOneComponentMethaneOfOneTerm)
{
  for (int kind : {kVapour, kLiquid, kVapourFromStart}) {
    SCOPED_TRACE(kind);
    DuanCH4 methane(kind);
    eostest::expectNewModel(methane, kind,
                            {"DMW CH4", "CH4", molarmass::kCH4, 3.5e-5, 2e-4, 190.6, 6e-5, 100.0, 1});
    ASSERT_NE(dynamic_cast<Duan1*>(methane.interactions[0]), nullptr);
    // the term gets 190.06 K, while the critical-point search starts from 190.6 K
    EXPECT_EQ(termOf<Duan1>(methane).getCriticalTemperature(), 190.06);
    EXPECT_EQ(termOf<Duan1>(methane).getCriticalPressure(), 46.41e5);
    EXPECT_EQ(termOf<Duan1>(methane).getConstants(), DuanCH4::CH4_constants);
    EXPECT_NEAR(termOf<Duan1>(methane).getReducingVolume(), 3.4049202e-4, 5e-12);
  }
}

// test(1) prints the Vennix comparison; any other value prints nothing.
TEST(DuanCH4, SelfTestPrintsTheVennixComparison)
{
  DuanCH4 methane(kLiquid);
  testing::internal::CaptureStdout();
  CH4EOS::compareVennixData(&methane);
  const std::string comparison = testing::internal::GetCapturedStdout();
  testing::internal::CaptureStdout();
  methane.test(1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), comparison);
  for (char flag : {0, 2}) {
    testing::internal::CaptureStdout();
    methane.test(flag);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << int(flag);
  }
}

// The equation's own critical point (computed from it, to 1e-6), far from methane's
// 190.56 K and 46 bar: its two-phase region is not that of the correlations.
// The equation's critical point (196.5 K and 75.4 bar; methane's is 190.56 K and 45.99 bar)
// lies below the 273.15 K of its range: the search finds no state.
TEST(DuanCH4, CriticalPointOfTheEquationIsOutsideItsRange)
{
  DuanCH4 methane(kLiquid);
  methane.temperature(methane.TcEstimate);
  methane.volume(methane.VcEstimate);
  testing::internal::CaptureStdout();
  methane.search_the_critical_point_of_the_pure_component();
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(methane.errorflag, 1);
}

// The seeded homogenization solves on this model: a solve that succeeds holds the given volume
// in coexistence (equal pressures and fugacities); one that fails says so. The seeds come from
// real methane, whose saturated states lie far from those of this equation, and every case
// here fails.
TEST(DuanCH4, HomogenizationSolvesSucceedInCoexistenceOrReportFailure)
{
  struct Case {
    bool liquid;
    double rho;  // kg/m3
  };
  int failures = 0;
  for (const Case& c : {Case{true, 200}, {true, 350}, {true, 420}, {false, 10}, {false, 50},
                        {false, 150}}) {
    SCOPED_TRACE(std::string(c.liquid ? "liquid " : "vapour ") + std::to_string(c.rho));
    DuanCH4 methane(kLiquid);
    const double V = 0.016 / c.rho;
    testing::internal::CaptureStdout();
    if (c.liquid)
      methane.calculateLiquidTh(V);
    else
      methane.calculateGasTh(V);
    testing::internal::GetCapturedStdout();
    if (methane.errorflag == 0) {
      EXPECT_EQ(c.liquid ? methane.Vl : methane.Vv, V);
      eostest::expectCoexistence(methane, 1e-7);
    } else {
      EXPECT_EQ(methane.errorflag, 1);
      ++failures;
    }
  }
  EXPECT_EQ(failures, 6);
}

}  // namespace

namespace {

// The methane of the equation covers 273.15 to 1273.15 K and up to 8000 bar: at 200 K and
// 100 bar it was 5 % off with the flag clear; now refused, as above 8000 bar, while at 400 K
// it keeps within 1 % of the IUPAC equation.
TEST(DuanCH4, PublishedRange)
{
  struct Case {
    double T, P;  // K, bar
    bool inside;
  };
  IUPACCH4 iupac(kVapour);
  for (const Case& c : {Case{200, 100, false}, Case{270, 50, false}, Case{1300, 100, false},
                        Case{600, 9000, false}, Case{400, 100, true}, Case{400, 500, true}}) {
    SCOPED_TRACE(std::to_string(c.T) + " K, " + std::to_string(c.P) + " bar");
    DuanCH4 methane(kVapour);
    methane.temperature(c.T);
    methane.pressure(c.P);
    methane.calculate_molar_volume();
    EXPECT_EQ(methane.errorflag, c.inside ? 0 : 1);
    if (!c.inside)
      continue;
    iupac.temperature(c.T);
    iupac.pressure(c.P);
    iupac.calculate_molar_volume();
    EXPECT_NEAR(methane.V, iupac.V, 0.01 * iupac.V);
  }
}

}  // namespace
