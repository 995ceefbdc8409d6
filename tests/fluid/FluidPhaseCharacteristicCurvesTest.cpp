// Characteristic curves of the van der Waals fluid against its closed forms. With the Boyle
// temperature T_B = a/(R b) = 27/8 Tc:
//   Boyle (dZ/dV)_T = 0            1 - b/V = sqrt(T/T_B)       (T < T_B)
//   ideal Z = 1                    1 - b/V = T/T_B             (T < T_B)
//   Joule-Thomson inversion        1 - b/V = sqrt(T/(2 T_B))   (T < 2 T_B), where the
//                                  pressure is Pr = 24 sqrt(3 Tr) - 12 Tr - 27 in reduced units
//   Joule inversion (dZ/dT)_V = a/(R T^2 V) never vanishes: there is no such curve.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "fluid/CurveFiles.h"
#include "fluid/TestFluids.h"
#include "fluid/VanDerWaalsEquilibria.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/platform/NumberFormat.h"

using namespace kaldux;
using testfluids::VanDerWaals;
using testfluids::VanDerWaalsClosedForm;

namespace {

const VanDerWaalsClosedForm cf;
const testfluids::VanDerWaalsCritical kCritical = testfluids::vanDerWaalsCritical(cf.a, cf.b);
const double kBoyle = cf.a / (testfluids::R * cf.b);

double boyleVolume(double T) { return cf.b / (1 - std::sqrt(T / kBoyle)); }
double idealVolume(double T) { return cf.b / (1 - T / kBoyle); }
double inversionVolume(double T) { return cf.b / (1 - std::sqrt(T / (2 * kBoyle))); }
double inversionPressure(double T)
{
  const double Tr = T / kCritical.Tc;
  return (24 * std::sqrt(3 * Tr) - 12 * Tr - 27) * kCritical.Pc;
}

// A row as the curve files print it.
std::string formatRow(double T, double V, double P)
{
  return formatC("%12f %12f %12f\n", T, 1e6 * V, 1e-5 * P);
}

using PointFunction = void (FluidPhase::*)(double, double);
using CurveFunction = void (FluidPhase::*)(const char*, double, double, double, double, double,
                                           char, const char*);

}  // namespace

TEST(FluidPhaseCharacteristicCurves, BoyleTemperatureIsTwentySevenEighthsOfTheCritical)
{
  EXPECT_NEAR(kBoyle / kCritical.Tc, 3.375, 1e-12);
}

TEST(FluidPhaseCharacteristicCurves, PointsAgreeWithTheClosedForms)
{
  struct Case {
    const char* name;
    PointFunction point;
    double (*volume)(double);
    double T;
  } cases[] = {
      {"Boyle point at 500 K", &FluidPhase::calculateBoylePoint, boyleVolume, 500},
      {"Boyle point at 2000 K", &FluidPhase::calculateBoylePoint, boyleVolume, 2000},
      {"ideal point at 700 K", &FluidPhase::calculateIdealPoint, idealVolume, 700},
      {"ideal point at 2100 K", &FluidPhase::calculateIdealPoint, idealVolume, 2100},
      {"inversion at 300 K", &FluidPhase::calculateJouleThomsonInversionTemperature,
       inversionVolume, 300},
      {"inversion at 2000 K", &FluidPhase::calculateJouleThomsonInversionTemperature,
       inversionVolume, 2000},
      {"inversion at 4200 K", &FluidPhase::calculateJouleThomsonInversionTemperature,
       inversionVolume, 4200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VanDerWaals fluid;
    const double expected = c.volume(c.T);
    (fluid.*c.point)(c.T, 1.15 * expected);
    ASSERT_EQ(fluid.errorflag, 0);
    EXPECT_EQ(fluid.T, c.T);
    EXPECT_NEAR(fluid.V, expected, 1e-7 * expected);
    // the phase is left at the solution with its state functions
    EXPECT_NEAR(fluid.P, cf.P(c.T, expected), 1e-6 * std::fabs(cf.P(c.T, expected)));
    EXPECT_NEAR(fluid.H, cf.H(c.T, expected), 1e-6 * std::fabs(cf.H(c.T, expected)));
  }
}

TEST(FluidPhaseCharacteristicCurves, InversionPressureFollowsTheReducedVanDerWaalsCurve)
{
  for (double T : {400.0, 1500.0, 3000.0}) {
    SCOPED_TRACE(T);
    VanDerWaals fluid;
    fluid.calculateJouleThomsonInversionTemperature(T, 1.1 * inversionVolume(T));
    ASSERT_EQ(fluid.errorflag, 0);
    EXPECT_NEAR(fluid.P, inversionPressure(T), 1e-6 * std::fabs(inversionPressure(T)));
    // against the Joule-Thomson coefficient of the gas at 1 bar
    EXPECT_NEAR(fluid.JT, 0.0, 1e-9 * std::fabs(cf.JT(T, testfluids::R * T / 1e5)));
  }
}

TEST(FluidPhaseCharacteristicCurves, NoJouleInversionForVanDerWaals)
{
  TempDir dir;
  VanDerWaals fluid;
  for (double T : {300.0, 800.0, 3000.0}) {
    fluid.calculateJoulePoint(T, 1e-4);
    EXPECT_EQ(fluid.errorflag, 1) << T;
  }
  // the start point fails: header lines and END, no row
  const std::string path = dir.file("joule");
  fluid.calculateJouleCurve(path.c_str(), 473.15, 1.9e-5, 1, 470.15, 6000, 1, "j");
  EXPECT_EQ(fluid.errorflag, 1);
  EXPECT_EQ(curvefiles::readFile(path),
            "IGOR\nWAVES            Tj             Vj             Pj \nBEGIN\nEND\n");
}

TEST(FluidPhaseCharacteristicCurves, CurvesFollowTheClosedFormsToTheirEnds)
{
  struct Case {
    const char* name;
    CurveFunction curve;
    double (*volume)(double);
    double T0, dT, tMin, tMax;
    double lastT;  // where the curve must end, within |dT|/100 and not beyond
  } cases[] = {
      // the Boyle and ideal curves run off to infinite volume at T_B
      {"Boyle curve up to T_B", &FluidPhase::calculateBoyleCurve, boyleVolume, 1000, 10, 0, 1e4,
       kBoyle},
      {"ideal curve up to T_B", &FluidPhase::calculateIdealCurve, idealVolume, 1800, 100, 0, 1e4,
       kBoyle},
      // the inversion curve down to the range limit
      {"inversion curve down to 300 K", &FluidPhase::calculateJouleThomsonInversionCurve,
       inversionVolume, 1000, -25, 300, 1e4, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    VanDerWaals fluid;
    const std::string path = dir.file("curve");
    (fluid.*c.curve)(path.c_str(), c.T0, 1.1 * c.volume(c.T0), c.dT, c.tMin, c.tMax, 2, nullptr);
    const auto rows = curvefiles::textRows(path);
    ASSERT_GE(rows.size(), 5u);
    EXPECT_EQ(rows.front()[0], c.T0);
    for (const auto& row : rows) {
      ASSERT_EQ(row.size(), 3u);
      const double V = c.volume(row[0]);
      EXPECT_NEAR(row[1], 1e6 * V, 1e-6 * 1e6 * V) << row[0];
      EXPECT_NEAR(row[2], 1e-5 * cf.P(row[0], V), 1e-5 * std::fabs(1e-5 * cf.P(row[0], V)) + 2e-6)
          << row[0];
    }
    const double last = rows.back()[0];
    EXPECT_LE(std::fabs(last - c.lastT), std::fabs(c.dT) / 100) << last;
    if (c.lastT == kBoyle) {
      EXPECT_LT(last, kBoyle);
      EXPECT_EQ(fluid.errorflag, 1);  // ended on a failed point
    } else {
      EXPECT_EQ(fluid.errorflag, 0);  // ended on the range
    }
  }
}

TEST(FluidPhaseCharacteristicCurves, FileLayouts)
{
  struct Case {
    const char* name;
    char format;
    const char* suffix;
    const char* head;
    const char* tail;
  } cases[] = {
      {"IGOR with suffix", 1, "_a", "IGOR\nWAVES            T_a             V_a             P_a \nBEGIN\n",
       "END\n"},
      {"IGOR numbered", 1, nullptr, "IGOR\nWAVES         T(1)          V(2)          P(3)\nBEGIN\n",
       "END\n"},
      {"table with suffix", 2, "b", "#            Tb             Vb             Pb \n", ""},
      {"table numbered", 0, nullptr, "#         T(1)          V(2)          P(3)\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    VanDerWaals fluid;
    const std::string path = dir.file("boyle");
    // the start lies on the upper limit and dT points out of the range: exactly one row
    fluid.calculateBoyleCurve(path.c_str(), 800, 8e-5, 10, 100, 800, c.format, c.suffix);
    EXPECT_EQ(fluid.errorflag, 0);
    const std::string row = formatRow(fluid.T, fluid.V, fluid.P);
    EXPECT_EQ(curvefiles::readFile(path), std::string(c.head) + row + c.tail);
  }
}

TEST(FluidPhaseCharacteristicCurves, StartOutsideTheRangeGivesOneRow)
{
  TempDir dir;
  VanDerWaals fluid;
  const std::string path = dir.file("ideal");
  fluid.calculateIdealCurve(path.c_str(), 900, 5e-5, -10, 1000, 2000, 2, nullptr);
  const auto rows = curvefiles::textRows(path);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], 900);
}

TEST(FluidPhaseCharacteristicCurves, ZeroStepAndNoFileEndAtOnce)
{
  TempDir dir;
  VanDerWaals fluid;
  const std::string path = dir.file("zero");
  // no step, or one too small to move T: the first row, and the curve ended unfinished
  for (double dT : {0.0, 1e-20}) {
    testing::internal::CaptureStderr();
    fluid.calculateBoyleCurve(path.c_str(), 900, 5e-5, dT, 100, 2000, 2, nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no longer moves T"), std::string::npos);
    EXPECT_EQ(curvefiles::textRows(path).size(), 1u) << dT;
    EXPECT_EQ(fluid.errorflag, 1) << dT;
  }

  fluid.calculateBoyleCurve(nullptr, 900, 5e-5, 1, 100, 2000, 2, nullptr);
  EXPECT_EQ(fluid.errorflag, 1);
  fluid.calculateBoyleCurve(dir.file("no/such/dir").c_str(), 900, 5e-5, 1, 100, 2000, 2,
                            nullptr);
  EXPECT_EQ(fluid.errorflag, 1);
}

// The suffix names the columns of the IGOR file: one with a line end would write a command
// line ("X ...") into it, one with a quote or backquote is no name. Refused before the file is
// opened.
TEST(FluidPhaseCharacteristicCurves, SuffixThatIsNoNameWritesNoFile)
{
  TempDir dir(true);
  for (const char* suffix : {"a\nX Display x", "`id`", "a\"b", "a b"}) {
    VanDerWaals fluid;
    testing::internal::CaptureStderr();
    fluid.calculateBoyleCurve("boyle", 900, 5e-5, 1, 100, 2000, 1, suffix);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Suffix refused"), std::string::npos);
    EXPECT_EQ(fluid.errorflag, 1) << suffix;
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << suffix;
  }
}

TEST(FluidPhaseCharacteristicCurves, IdealGasKeepsTheStartVolume)
{
  testfluids::IdealGas gas;
  for (double T : {300.0, 1000.0}) {
    gas.calculateIdealPoint(T, 2.5e-3);
    EXPECT_EQ(gas.errorflag, 0);
    EXPECT_EQ(gas.V, 2.5e-3);
  }
}
