// Isobars, characteristic curves, tie-lines and fluid inclusions of water on the reference
// model: the start values of the fits, isobar rows that re-solve on the model and end at the
// liquid spinodal, homogenisation temperatures of inclusions of the IAPWS-95 saturated
// densities (Table 8), the files the curve routines name, and the console loops fed from a
// stream.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "ConsoleFeed.h"
#include "TempDir.h"
#include "kaldux/water/WagnerPruss.h"
#include "water/SaturationTable.h"

using namespace kaldux;

namespace {

constexpr double kM = 0.018015268;  // kg/mol

std::string contentsOf(const std::string& path)
{
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The molar volume (cm3/mol) of a density (kg/m3).
double cm3PerMol(double rho)
{
  return 1e6 * kM / rho;
}

}  // namespace

TEST(WaterEOSCurves, IsobarStartValues)
{
  const struct {
    double P;
    char side;
    double T0, V0;  // K, cm3/mol
    double tolerance;
  } cases[] = {
      {1, 0, 250, 18.198, 5e-4},
      {1, 1, 1500, 126970, 5},
      {100, 1, 1500, 1208.3, 0.05},
      {5, 7, 1500, 1e6 * WaterEOS::isobarStart(5, 1).V0, 0},  // any side but 0 is the gas side
  };
  for (const auto& c : cases) {
    const WaterEOS::IsobarStart s = WaterEOS::isobarStart(c.P, c.side);
    EXPECT_EQ(s.T0, c.T0) << c.P << " bar, side " << int(c.side);
    EXPECT_NEAR(1e6 * s.V0, c.V0, c.tolerance) << c.P << " bar, side " << int(c.side);
  }
}

TEST(WaterEOSCurves, LiquidIsobarRowsResolveAndEndAtTheSpinodal)
{
  WagnerPruss water(kLiquid);
  water.calculateTheLiquidSpinodalTemperatureFromP(1);
  const double spinodalT = water.T;
  ASSERT_NEAR(spinodalT, 593.6, 0.5);

  CurveArray rows;
  water.calculateTheIsobar(1, 0, 6, "", &rows);
  EXPECT_EQ(water.errorflag, 0);
  ASSERT_EQ(rows.size() % 13, 0u);
  const std::size_t n = rows.size() / 13;
  ASSERT_GT(n, 300u);
  // V cm3/mol, T K, P bar, A, H, U, S, G, Cv, Cp, fugacity bar, rho kg/m3, JT K/Pa
  EXPECT_DOUBLE_EQ(rows[1], 250);
  for (std::size_t r = 0; r < 300; ++r)
    EXPECT_NEAR(rows[r * 13 + 1], 250.0 + static_cast<double>(r), 1e-9) << "row " << r;
  const double lastT = rows[(n - 1) * 13 + 1];
  EXPECT_LE(lastT, spinodalT);
  EXPECT_GT(lastT, spinodalT - 1) << "within one step of the spinodal";

  WagnerPruss check(kLiquid);
  for (std::size_t r = 0; r < n; r += 7) {
    const double* row = &rows[r * 13];
    EXPECT_NEAR(row[2], 1, 1e-8) << "row " << r;
    EXPECT_NEAR(row[11], 1e6 * kM / row[0], 1e-9 * row[11]) << "row " << r;
    check.Vl0 = 1e-6 * row[0];
    check.set_the_phase_as(kLiquid);
    check.calculateFromTP(row[1], row[2], 0);
    ASSERT_EQ(check.errorflag, 0) << "row " << r << " at " << row[1] << " K";
    EXPECT_NEAR(1e6 * check.V, row[0], 1e-7 * row[0]) << "row " << r;
    EXPECT_NEAR(check.H, row[4], 1e-6 * std::fabs(row[4]) + 1e-6) << "row " << r;
    EXPECT_LT(check.dPdV, 0) << "row " << r;
  }
}

TEST(WaterEOSCurves, GasIsobarFromItsHotEndDownwards)
{
  WagnerPruss water(kLiquid);
  CurveArray rows;
  water.calculateTheIsobar(100, 1, 6, "", &rows);
  EXPECT_EQ(water.errorflag, 0);
  ASSERT_EQ(rows.size() % 13, 0u);
  const std::size_t n = rows.size() / 13;
  ASSERT_GT(n, 10u);
  EXPECT_DOUBLE_EQ(rows[1], 1500);
  EXPECT_NEAR(rows[0], 1e6 * WaterEOS::isobarStart(100, 1).V0, 0.05 * rows[0]);
  // every row a stable vapour of 100 bar, colder from row to row, below the saturation
  // temperature 584.15 K only as far as its spinodal
  WagnerPruss check(kVapour);
  for (std::size_t r = 0; r < n; r += std::max<std::size_t>(1, n / 25)) {
    const double* row = &rows[r * 13];
    if (r > 0) {
      EXPECT_LT(row[1], rows[(r - 1) * 13 + 1]) << "row " << r;
    }
    check.set_the_phase_as(kVapour);
    check.calculateFromTP(row[1], 100, 0);
    ASSERT_EQ(check.errorflag, 0) << "row " << r;
    EXPECT_NEAR(1e6 * check.V, row[0], 1e-6 * row[0]) << "row " << r;
  }
  EXPECT_GT(rows[(n - 1) * 13 + 1], 500);
}

TEST(WaterEOSCurves, HomogenisationStartValues)
{
  const struct {
    double V;          // cm3/mol
    double T, Vother;  // K, m3/mol
    double tolerance;  // relative
  } liquid[] = {
      {18.0, 260, 10.0, 0},          {18.1, 270, 9.0, 0},
      {18.5, 350, 0.025, 0},         {19, 366.047, 0.0166186, 1e-5},
      {54.5, 647.086, 5.78195e-5, 1e-5}, {54.6, 647.07, 5.6e-5, 0},
  };
  for (const auto& c : liquid) {
    const WaterEOS::HomogenisationStart s = WaterEOS::liquidThStart(c.V);
    EXPECT_NEAR(s.T, c.T, c.tolerance * c.T) << c.V;
    EXPECT_NEAR(s.V, c.Vother, c.tolerance * c.Vother) << c.V;
  }
  const WaterEOS::HomogenisationStart gas = WaterEOS::gasThStart(1000);
  EXPECT_NEAR(gas.T, 514.025, 1e-3);
  EXPECT_NEAR(1e6 * gas.V, 21.8081, 1e-4);
}

TEST(WaterEOSCurves, InclusionsOfTheSaturatedDensitiesHomogeniseAtTheirTemperature)
{
  // the saturated densities at T are the release's whatever the gas constant (Table 8)
  for (const watertest::SaturationCase& c : watertest::kSaturationTable) {
    WagnerPruss water(kLiquid);
    if (c.T > 300) {  // near 277 K the liquid's density has its maximum: two temperatures
      const double V = cm3PerMol(c.rhoL);
      water.calculateTheLiquidTh(V);
      ASSERT_EQ(water.errorflag, 0) << c.name;
      EXPECT_NEAR(water.T, c.T, 1e-6 * c.T) << c.name;
      EXPECT_DOUBLE_EQ(1e6 * water.Vl, V) << c.name;
      EXPECT_NEAR(kM / water.Vv, c.rhoV, 1e-6 * c.rhoV) << c.name;
    }
    const double V = cm3PerMol(c.rhoV);
    water.calculateTheGasTh(V);
    ASSERT_EQ(water.errorflag, 0) << c.name;
    EXPECT_NEAR(water.T, c.T, 1e-6 * c.T) << c.name;
    EXPECT_DOUBLE_EQ(1e6 * water.Vv, V) << c.name;
    EXPECT_NEAR(kM / water.Vl, c.rhoL, 1e-6 * c.rhoL) << c.name;
  }
}

TEST(WaterEOSCurves, DensityFromTheHomogenisationTemperatureIsSilentOnAWaterModel)
{
  const watertest::SaturationCase& c = watertest::kSaturationTable[1];  // 450 K
  WagnerPruss water(kLiquid);
  testing::internal::CaptureStdout();
  water.calculateTheDensityFromTh(c.T);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  ASSERT_EQ(water.errorflag, 0);
  EXPECT_NEAR(kM / water.Vl, c.rhoL, 1e-7 * c.rhoL);
  EXPECT_NEAR(water.P * 1e-5, watertest::librarySaturation(c).P, 1e-7 * water.P * 1e-5);

  // the fluid phase's routine of the same name prints the liquid
  FluidPhase& fluid = water;
  testing::internal::CaptureStdout();
  fluid.calculateTheDensityFromTh(c.T);
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_NE(printed.find("rho :       890.34 kg/m3"), std::string::npos) << printed;

  // above 645 K from fixed start volumes
  water.calculateTheDensityFromTh(646);
  EXPECT_EQ(water.errorflag, 0);
  EXPECT_GT(water.Vv, water.Vl);
}

TEST(WaterEOSCurves, CharacteristicCurvesAreNamedByPrefixSuffixAndBranch)
{
  TempDir dir(true);
  WagnerPruss water(kLiquid);
  water.calculateTheJouleCurve("A");
  for (const char* branch : {"0", "1"}) {
    const std::string text = contentsOf(dir.file(std::string("joulA") + branch));
    ASSERT_FALSE(text.empty()) << branch;
    EXPECT_EQ(text.rfind("IGOR\nWAVES", 0), 0u) << branch;
    EXPECT_NE(text.find(std::string("TA") + branch), std::string::npos) << text.substr(0, 80);
    EXPECT_NE(text.find(std::string("PA") + branch), std::string::npos) << text.substr(0, 80);
  }
  // the first point of the upward branch: at 473.15 K, where T (dP/dT)_V = P
  std::istringstream rows(contentsOf(dir.file("joulA0")));
  std::string line;
  for (int k = 0; k < 3; ++k)
    std::getline(rows, line);
  double T = 0, V = 0, P = 0;
  rows >> T >> V >> P;
  EXPECT_NEAR(T, 473.15, 1e-9);
  WagnerPruss check(kLiquid);
  check.calculateFromTV(T, 1e-6 * V, 0);
  EXPECT_NEAR(T * check.dPdT, check.P, 1e-6 * check.P);
  EXPECT_NEAR(1e-5 * check.P, P, 1e-5 * P);

}

TEST(WaterEOSCurves, ASuffixThatWouldLeaveTheDirectoryWritesNoCurve)
{
  TempDir parent;
  TempDir dir(true, parent.path());
  WagnerPruss water(kLiquid);
  testing::internal::CaptureStderr();
  water.calculateTheBoyleCurve("../B");
  water.calculateTheIdealCurve("/C");
  water.calculateTheJouleThomsonCurve("a/b");
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  EXPECT_FALSE(std::filesystem::exists(parent.file("boyleB0")));
}

TEST(WaterEOSCurves, TieLinesAtATemperatureAndAPressure)
{
  TempDir dir(true);
  const watertest::SaturationCase& c = watertest::kSaturationTable[1];  // 450 K
  WagnerPruss water(kLiquid);
  testing::internal::CaptureStdout();
  water.calculateTheConodeInteractiveFromT(c.T);
  water.calculateTheConodeFromP(watertest::librarySaturation(c).P, 2, "p");
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(water.errorflag, 0);
  EXPECT_NEAR(water.T, c.T, 1e-6 * c.T);
  // cono0: an IGOR file of one row a phase, T, V, rho, P first
  std::istringstream cono(contentsOf(dir.file("cono0")));
  std::string line;
  std::getline(cono, line);
  ASSERT_EQ(line, "IGOR");
  std::getline(cono, line);
  std::getline(cono, line);
  for (double rho : {c.rhoL, c.rhoV}) {
    std::getline(cono, line);
    std::istringstream row(line);
    double T = 0, V = 0, density = 0, P = 0;
    row >> T >> V >> density >> P;
    EXPECT_NEAR(T, c.T, 1e-6) << line;
    EXPECT_NEAR(density, rho, 1e-6 * rho) << line;
    EXPECT_NEAR(P, watertest::librarySaturation(c).P, 1e-6 * P) << line;
  }
  EXPECT_EQ(contentsOf(dir.file("conopp")).rfind("#", 0), 0u);  // format 2: a "# " table
}

TEST(WaterEOSCurves, ConsoleLoopsEndOnZeroOrAtTheEndOfTheInput)
{
  TempDir dir(true);
  WagnerPruss water(kLiquid);
  {
    ConsoleFeed feed("450\n0\n500\n");  // stops at the 0: 500 K is never asked for
    testing::internal::CaptureStdout();
    water.calculateTheConodes();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("T (K) (0 to quit) :  "), std::string::npos);
  }
  EXPECT_NEAR(water.T, 450, 1e-6);
  EXPECT_TRUE(std::filesystem::exists(dir.file("cono0")));
  {
    ConsoleFeed feed("30\n");  // no 0: the end of the input ends the loop
    testing::internal::CaptureStdout();
    water.calculateTheLiquidThs();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("V (cm3/mol) (0 to quit) : "),
              std::string::npos);
  }
  EXPECT_DOUBLE_EQ(water.Vl, 30e-6);
  const double liquidTh = water.T;
  {
    ConsoleFeed feed("");
    testing::internal::CaptureStdout();
    water.calculateTheGasThs();
    testing::internal::GetCapturedStdout();
  }
  EXPECT_EQ(water.T, liquidTh);  // nothing was asked for
}

TEST(WaterEOSCurves, AnInclusionTrappedAtTemperatureAndPressure)
{
  TempDir dir(true);
  WagnerPruss water(kLiquid);
  testing::internal::CaptureStdout();
  water.calculateTheFluidInclusionProperties(600, 1000);
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_NE(printed.find("Ttrap : 600.00 K (326.85\u00b0C)\t\tPtrap : 1000.00 bar"),
            std::string::npos)
      << printed;
  // the isochor from the homogenisation temperature up to the trapping temperature
  std::istringstream rows(contentsOf(dir.file("isocc1")));
  std::string line;
  std::getline(rows, line);
  EXPECT_EQ(line, "IGOR");
  std::getline(rows, line);
  std::getline(rows, line);
  double first = 0, last = 0, T = 0;
  rows >> first;
  while (std::getline(rows, line)) {
    std::istringstream row(line);
    if (row >> T)
      last = T;
  }
  EXPECT_GT(first, 373.15);
  EXPECT_LT(first, 600);
  EXPECT_NEAR(last, 600, 1);

  // a trapped state the model cannot solve: nothing printed, no file
  TempDir other(true);
  testing::internal::CaptureStdout();
  water.calculateTheFluidInclusionProperties(473.15, -5000);
  EXPECT_EQ(testing::internal::GetCapturedStdout().find("Ttrap"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(other.file("isocc1")));
}
