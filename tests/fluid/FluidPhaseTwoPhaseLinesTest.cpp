// Two-phase lines of constant entropy, volume, enthalpy and internal energy of the van der
// Waals fluid: at every saturated temperature of the walk where the liquid-vapour mixture of
// the value exists, the row holds that mixture, checked against Maxwell's construction.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "fluid/CurveFiles.h"
#include "fluid/TestFluids.h"
#include "fluid/VanDerWaalsEquilibria.h"
#include "kaldux/fluid/CurveWriter.h"
#include "kaldux/fluid/FluidPhase.h"

using namespace kaldux;
using testfluids::VanDerWaals;
using testfluids::VanDerWaalsClosedForm;

namespace {

constexpr double a = testfluids::kWaterA, b = testfluids::kWaterB;
const testfluids::VanDerWaalsCritical kCritical = testfluids::vanDerWaalsCritical(a, b);
const VanDerWaalsClosedForm cf;

// The fixed quantity of the state (T, V) of the closed form.
double quantity(IsoParameterFlag flag, double T, double V)
{
  switch (flag) {
    case kIsoEntropy:
      return cf.S(T, V);
    case kIsoVolume:
      return V;
    case kIsoEnthalpy:
      return cf.H(T, V);
    default:
      return cf.U(T, V);
  }
}

// Traces a line from the critical point (searched from 1.02 Tc, 1.1 Vc) down to Tmin; the
// status flag: clear when the line has a row, set when it has none.
void traceFromTheCriticalPoint(IsoParameterFlag flag, double value, double Tmin, char format,
                               const char* suffix, short expectedFlag = 0)
{
  VanDerWaals fluid;
  testing::internal::CaptureStdout();
  fluid.calculateIsoBiphasic(flag, value, 2, 1.02 * kCritical.Tc, -1, 1.1 * kCritical.Vc, 0,
                             Tmin, format, suffix);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(fluid.errorflag, expectedFlag);
}

// The temperatures that the saturation curve visits from the same start.
std::vector<double> walkTemperatures(short type, double T, double dT, double Vl, double Vv,
                                     double Tmin)
{
  VanDerWaals fluid;
  CurveArray rows;
  testing::internal::CaptureStdout();
  fluid.calculate_saturation_curve("", type, T, dT, Vl, Vv, Tmin, kArrayOutput, "", &rows);
  testing::internal::GetCapturedStdout();
  std::vector<double> temperatures;
  for (size_t k = 0; k + 28 <= rows.size(); k += 28)
    temperatures.push_back(rows[k + 3]);
  return temperatures;
}

}  // namespace

// Lines through the mixture of vapour fraction 1/2 at 0.8 Tc, from the critical point down to
// 0.7 Tc: each row is the saturated mixture of the value at its temperature, the rows start
// where the value enters [Xl, Xv] and follow the walk of the saturation curve.
TEST(FluidPhaseTwoPhaseLines, EveryRowIsTheMixtureOfTheValue)
{
  TempDir dir(true);
  const double T0 = 0.8 * kCritical.Tc, Tmin = 0.7 * kCritical.Tc;
  const testfluids::Saturation s0 = testfluids::vanDerWaalsSaturation(a, b, T0);
  struct Case {
    IsoParameterFlag flag;
    const char* file;
    int column;  // 0-based column of the fixed quantity
    double scale;
  } cases[] = {{kIsoEntropy, "isossx", 7, 1.0},
               {kIsoVolume, "isovvx", 1, 1e6},
               {kIsoEnthalpy, "isohhx", 4, 1.0},
               {kIsoEnergy, "isouux", 3, 1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const double value = 0.5 * (quantity(c.flag, T0, s0.Vl) + quantity(c.flag, T0, s0.Vv));
    traceFromTheCriticalPoint(c.flag, value, Tmin, 2, "x");
    const std::vector<std::vector<double>> rows = curvefiles::textRows(c.file);
    ASSERT_GT(rows.size(), 20u);

    // the temperatures of the walk (after the critical row) where the mixture exists
    std::vector<double> walk = walkTemperatures(2, 1.02 * kCritical.Tc, -1, 1.1 * kCritical.Vc,
                                                0, Tmin);
    ASSERT_GT(walk.size(), 100u);
    walk.erase(walk.begin());
    std::vector<double> expected;
    for (double T : walk) {
      const testfluids::Saturation s = testfluids::vanDerWaalsSaturation(a, b, T);
      const double q = (value - quantity(c.flag, T, s.Vl)) /
                       (quantity(c.flag, T, s.Vv) - quantity(c.flag, T, s.Vl));
      if (q >= 0 && q <= 1)
        expected.push_back(T);
    }
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t k = 0; k < rows.size(); ++k) {
      const std::vector<double>& r = rows[k];
      ASSERT_EQ(r.size(), 14u);
      const double T = r[2];
      ASSERT_NEAR(T, expected[k], 1e-5 * T) << k;
      ASSERT_NEAR(r[c.column], c.scale * value, 1e-5 * std::fabs(c.scale * value)) << k;
      const testfluids::Saturation s = testfluids::vanDerWaalsSaturation(a, b, T);
      const double q = (value - quantity(c.flag, T, s.Vl)) /
                       (quantity(c.flag, T, s.Vv) - quantity(c.flag, T, s.Vl));
      auto mix = [q](double l, double v) { return q * v + (1 - q) * l; };
      const double V = mix(s.Vl, s.Vv);
      ASSERT_NEAR(r[0], 1e-5 * s.P, 1e-5 * 1e-5 * s.P) << "the vapour pressure " << k;
      ASSERT_NEAR(r[1], 1e6 * V, 1e-5 * 1e6 * V) << k;
      ASSERT_NEAR(r[4], mix(cf.H(T, s.Vl), cf.H(T, s.Vv)), 1e-5 * std::fabs(r[4]) + 1e-3) << k;
      ASSERT_NEAR(r[6], cf.G(T, s.Vv), 1e-5 * std::fabs(r[6])) << "the vapour's G " << k;
      ASSERT_NEAR(r[7], mix(cf.S(T, s.Vl), cf.S(T, s.Vv)), 1e-5 * r[7]) << k;
      ASSERT_NEAR(r[12], cf.M / V, 1e-5 * cf.M / V) << k;
    }
  }
}

// A model without an ideal-gas part gives no heat capacity: the Cp and Cv columns of its
// two-phase lines hold nan (they held the residual terms' values, mixed by the lever rule),
// every other column a number.
TEST(FluidPhaseTwoPhaseLines, NoHeatCapacityForAModelWithoutAnIdealGasPart)
{
  TempDir dir(true);
  const double T0 = 0.7 * kCritical.Tc;
  const testfluids::Saturation s0 = testfluids::vanDerWaalsSaturation(a, b, T0);
  testfluids::VanDerWaalsWithoutHeatCapacity fluid;
  testing::internal::CaptureStdout();
  fluid.calculateIsoBiphasic(kIsoVolume, kCritical.Vc, 0, T0, 1, s0.Vl, s0.Vv, 0, 2, "n");
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(fluid.errorflag, 0);
  const std::vector<std::vector<double>> rows = curvefiles::textRows("isovvn");
  ASSERT_GT(rows.size(), 10u);
  for (size_t k = 0; k < rows.size(); ++k) {
    ASSERT_EQ(rows[k].size(), 14u);
    for (size_t c = 0; c < 14; ++c) {
      if (c == 8 || c == 9)
        ASSERT_TRUE(std::isnan(rows[k][c])) << "row " << k << " column " << c;
      else
        ASSERT_TRUE(std::isfinite(rows[k][c])) << "row " << k << " column " << c;
    }
  }
}

// The line of the critical volume passes through the critical point: from 0.7 Tc upwards
// every saturated temperature has a row, and the line closes with the critical-point row.
// From the critical point down, the line of the critical entropy opens with it.
TEST(FluidPhaseTwoPhaseLines, CriticalRowWhereTheCriticalStateHasTheValue)
{
  TempDir dir(true);
  const double T0 = 0.7 * kCritical.Tc;
  const testfluids::Saturation s0 = testfluids::vanDerWaalsSaturation(a, b, T0);
  VanDerWaals fluid;
  testing::internal::CaptureStdout();
  fluid.calculateIsoBiphasic(kIsoVolume, kCritical.Vc, 0, T0, 1, s0.Vl, s0.Vv, 0, 2, "c");
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(fluid.errorflag, 0);
  std::vector<std::vector<double>> rows = curvefiles::textRows("isovvc");
  const std::vector<double> walk = walkTemperatures(0, T0, 1, s0.Vl, s0.Vv, 0);
  ASSERT_EQ(rows.size(), walk.size()) << "every point of the walk and the critical row";
  for (size_t k = 0; k < rows.size(); ++k) {
    ASSERT_NEAR(rows[k][2], walk[k], 1e-5 * walk[k]) << k;
    ASSERT_NEAR(rows[k][1], 1e6 * kCritical.Vc, 1e-5 * 1e6 * kCritical.Vc) << k;
  }
  const std::vector<double>& last = rows.back();
  EXPECT_NEAR(last[2], kCritical.Tc, 1e-3) << "the closing critical row";
  EXPECT_NEAR(last[0], 1e-5 * kCritical.Pc, 1e-3);

  const double Sc = cf.S(kCritical.Tc, kCritical.Vc);
  traceFromTheCriticalPoint(kIsoEntropy, Sc, 0.9 * kCritical.Tc, 1, "c");
  const std::vector<std::string> lines = curvefiles::lines(curvefiles::readFile("isossc"));
  ASSERT_GT(lines.size(), 6u);
  // the opening row has two blanks before its sixth field
  const std::vector<double> first = curvefiles::numbers(lines[4]);
  ASSERT_EQ(first.size(), 14u);
  EXPECT_NEAR(first[2], kCritical.Tc, 1e-3);
  EXPECT_NEAR(first[7], Sc, 1e-3);
  char opening[40];
  std::snprintf(opening, sizeof opening, " %12lg  %12lg", first[4], first[5]);
  EXPECT_NE(lines[4].find(opening), std::string::npos) << lines[4];
  rows = curvefiles::textRows("isossc");
  for (size_t k = 2; k < rows.size(); ++k)
    EXPECT_NEAR(rows[k][7], Sc, 1e-5 * Sc) << k;

  // a value no mixture of the walk has: the header and the break row only, a failure
  traceFromTheCriticalPoint(kIsoEntropy, Sc + 50, 0.9 * kCritical.Tc, 1, "n", 1);
  const std::vector<std::string> none = curvefiles::lines(curvefiles::readFile("isossn"));
  ASSERT_EQ(none.size(), 5u);
  EXPECT_EQ(none[3], "nan nan nan nan nan nan nan nan nan nan nan nan nan nan");
  EXPECT_EQ(none[4], "END");
}

// The IGOR file and the text table hold the same rows; every code but 1 writes the table.
TEST(FluidPhaseTwoPhaseLines, OutputForms)
{
  TempDir dir(true);
  const double T0 = 0.85 * kCritical.Tc;
  const testfluids::Saturation s0 = testfluids::vanDerWaalsSaturation(a, b, T0);
  const double H = 0.3 * cf.H(T0, s0.Vv) + 0.7 * cf.H(T0, s0.Vl);
  const double Tmin = 0.8 * kCritical.Tc;
  traceFromTheCriticalPoint(kIsoEnthalpy, H, Tmin, 1, "i");
  const std::vector<std::string> igor = curvefiles::lines(curvefiles::readFile("isohhi"));
  ASSERT_GT(igor.size(), 10u);
  EXPECT_EQ(igor[0], "IGOR");
  EXPECT_EQ(igor[1], "WAVES     Pi           Vi           Ti           Ui           Hi"
                     "           Ai           Gi           Si          Cpi          Cvi"
                     "          Umi          Hmi         rhoi         fugi");
  EXPECT_EQ(igor[2], "BEGIN");
  EXPECT_EQ(igor.back(), "END");

  std::string table;
  for (char format : {2, 0, 4, 5, 6}) {
    SCOPED_TRACE(int(format));
    traceFromTheCriticalPoint(kIsoEnthalpy, H, Tmin, format, "t");
    const std::string text = curvefiles::readFile("isohht");
    if (table.empty())
      table = text;
    EXPECT_EQ(text, table);
  }
  const std::vector<std::string> lines = curvefiles::lines(table);
  EXPECT_EQ(lines[0], "#        P(1)         V(2)         T(3)         U(4)         H(5)"
                      "         A(6)         G(7)         S(8)       Cpl(9)       Cv(10)"
                      "       Um(11)       Hm(12)      rho(13)      fug(14)");
  // the rows of both forms, after the IGOR break row
  ASSERT_EQ(igor.size(), lines.size() + 4);
  for (size_t k = 1; k < lines.size(); ++k)
    EXPECT_EQ(igor[k + 3], lines[k]) << k;
}

// Refusals: an unknown flag writes nothing, a critical point that cannot be found leaves the
// header, a suffix that is no file name is refused.
TEST(FluidPhaseTwoPhaseLines, Refusals)
{
  TempDir dir(true);
  VanDerWaals fluid;
  fluid.calculateIsoBiphasic(static_cast<IsoParameterFlag>(5), 1, 2, 600, -1, 1e-4, 0, 400, 2,
                             "z");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  fluid.calculateIsoBiphasic(kIsoEntropy, 100, 2, 40, -1, 1e-4, 0, 30, 1, "f");
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Cannot find the critical point\n");
  EXPECT_EQ(fluid.errorflag, 1);
  EXPECT_EQ(curvefiles::lines(curvefiles::readFile("isossf")).size(), 4u)
      << "IGOR, WAVES, BEGIN and the break row";

  testing::internal::CaptureStderr();
  fluid.calculateIsoBiphasic(kIsoEntropy, 100, 1, 500, -1, 5e-5, 1e-3, 400, 2, "../x");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Suffix refused"), std::string::npos);
  EXPECT_EQ(fluid.errorflag, 1);
}
