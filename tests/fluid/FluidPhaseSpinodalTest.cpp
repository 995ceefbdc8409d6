// Mechanical spinodal of the van der Waals fluid: the points are the roots of dP/dV = 0,
// R T V^3 = 2a (V - b)^2; the curve in every output form.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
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
using testfluids::R;
using testfluids::VanDerWaals;
using testfluids::VanDerWaalsClosedForm;

namespace {

constexpr int kColumns = 12;
constexpr double a = testfluids::kWaterA, b = testfluids::kWaterB;
const testfluids::VanDerWaalsCritical kCritical = testfluids::vanDerWaalsCritical(a, b);

double spinodal(double T, int branch)
{
  return testfluids::vanDerWaalsSpinodalVolume(a, b, T, branch);
}

// Spinodal temperature at V: R T V^3 = 2a (V - b)^2.
double spinodalTemperature(double V)
{
  return 2 * a * (V - b) * (V - b) / (R * V * V * V);
}

struct Curve {
  CurveArray rows;
  short errorflag;
};

Curve spinodalCurve(char branch, double Tmin, char format, const std::string& path,
                    const char* suffix = "", CurveArray initial = {})
{
  VanDerWaals fluid;
  Curve c{std::move(initial), 0};
  testing::internal::CaptureStdout();
  fluid.calculateSpinodalCurve(path.c_str(), 0.97 * kCritical.Tc, 1.05 * kCritical.Vc, branch,
                               Tmin, format, suffix, &c.rows);
  testing::internal::GetCapturedStdout();
  c.errorflag = fluid.errorflag;
  return c;
}

}  // namespace

TEST(FluidPhaseSpinodal, SpinodalVolumeAtTemperature)
{
  const VanDerWaalsClosedForm cf;
  for (double Tr : {0.5, 0.7, 0.9, 0.99}) {
    for (int branch : {0, 1}) {
      SCOPED_TRACE("Tr " + std::to_string(Tr) + " branch " + std::to_string(branch));
      const double T = Tr * kCritical.Tc;
      const double exact = spinodal(T, branch);
      VanDerWaals fluid;
      fluid.calculateSpinodalPoint(T, branch == 0 ? 1.01 * exact : 0.97 * exact);
      ASSERT_EQ(fluid.errorflag, 0);
      EXPECT_NEAR(fluid.V, exact, 1e-10 * exact);
      EXPECT_NEAR(fluid.P, cf.P(T, exact), 1e-6 * std::fabs(cf.P(T, exact)) + 1e-3);
      EXPECT_NEAR(cf.dPdV(T, fluid.V), 0.0, 1e-8 * R * T / ((exact - b) * (exact - b)));
    }
  }

  // a negative trial volume is an evaluation error, reported through both flags
  VanDerWaals fluid;
  fluid.calculateSpinodalPoint(500, -1e-4);
  EXPECT_EQ(fluid.errorflag, 1);
  EXPECT_EQ(fluid.evaluationError, 1);
  // which does not fail the next solve on the same phase
  const double T = 0.9 * kCritical.Tc;
  fluid.calculateSpinodalPoint(T, 0.97 * spinodal(T, 1));
  EXPECT_EQ(fluid.errorflag, 0);
  EXPECT_NEAR(fluid.V, spinodal(T, 1), 1e-10 * spinodal(T, 1));
}

TEST(FluidPhaseSpinodal, SpinodalTemperatureAtVolume)
{
  for (double Vr : {0.6, 0.8, 1.5, 3.0}) {
    SCOPED_TRACE("Vr " + std::to_string(Vr));
    const double V = Vr * kCritical.Vc;
    const double exact = spinodalTemperature(V);
    VanDerWaals fluid;
    testing::internal::CaptureStdout();
    fluid.calculateSpinodalPoint1(V, 0.97 * exact);
    const std::string line = testing::internal::GetCapturedStdout();
    ASSERT_EQ(fluid.errorflag, 0);
    EXPECT_NEAR(fluid.T, exact, 1e-9 * exact);
    char expected[200];
    std::snprintf(expected, sizeof expected,
                  "Tsp : %12.2f K\t\t V : %12.2f cm3/mol\t\t Psp : %12.2f bar\n", fluid.T,
                  1e6 * V, 1e-5 * fluid.P);
    EXPECT_EQ(line, expected);
  }
  // nothing printed for a point that is not found
  VanDerWaals fluid;
  testing::internal::CaptureStdout();
  fluid.calculateSpinodalPoint1(kCritical.Vc, -10);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(fluid.errorflag, 1);
}

// Points of the spinodal at given pressure and at given entropy, on both branches.
TEST(FluidPhaseSpinodal, SpinodalPointsAtPressureAndAtEntropy)
{
  const VanDerWaalsClosedForm cf;
  for (int branch : {0, 1}) {
    SCOPED_TRACE("branch " + std::to_string(branch));
    const double T = 0.85 * kCritical.Tc;
    const double V = spinodal(T, branch);

    VanDerWaals fluid;
    fluid.systemSolver->set_printing_flag(0);
    fluid.calculateSpinodalPoint2(1e-5 * cf.P(T, V), 1.01 * V, 1.005 * T);
    ASSERT_EQ(fluid.errorflag, 0);
    EXPECT_NEAR(fluid.T, T, 1e-8 * T);
    EXPECT_NEAR(fluid.V, V, 1e-8 * V);
    EXPECT_EQ(fluid.Ptarget, 1e5 * (1e-5 * cf.P(T, V)));

    VanDerWaals other;
    other.systemSolver->set_printing_flag(1);
    other.calculateSpinodalPointFixedS(cf.S(T, V), 1.01 * V, 1.005 * T);
    ASSERT_EQ(other.errorflag, 0);
    EXPECT_NEAR(other.T, T, 1e-8 * T);
    EXPECT_NEAR(other.V, V, 1e-8 * V);
    EXPECT_EQ(other.systemSolver->printing, 0) << "the entropy solve turns printing off";
  }
}

// Both branches from the critical row down in steps of 0.5 K, against the roots of dP/dV.
TEST(FluidPhaseSpinodal, CurveBranches)
{
  const double Tmin = 0.6 * kCritical.Tc;
  for (char branch : {char(0), char(1)}) {
    SCOPED_TRACE("branch " + std::to_string(branch));
    const Curve curve = spinodalCurve(branch, Tmin, kArrayOutput, "");
    ASSERT_EQ(curve.rows.size() % kColumns, 0u);
    const size_t n = curve.rows.size() / kColumns;
    ASSERT_GT(n, 400u);
    const double* first = curve.rows.data();
    EXPECT_NEAR(first[0], kCritical.Tc, 1e-8 * kCritical.Tc);
    EXPECT_NEAR(first[2], 1e6 * kCritical.Vc, 1e-8 * 1e6 * kCritical.Vc);
    EXPECT_NEAR(first[1], 1e-5 * kCritical.Pc, 1e-8 * 1e-5 * kCritical.Pc);
    const VanDerWaalsClosedForm cf;
    for (size_t k = 1; k < n; ++k) {
      const double* r = curve.rows.data() + k * kColumns;
      ASSERT_NEAR(r[0], first[0] - 0.5 * k, 1e-9) << k;
      const double V = spinodal(r[0], branch);
      ASSERT_NEAR(1e-6 * r[2], V, 1e-9 * V) << k;
      if (k % 50 == 0) {
        EXPECT_NEAR(r[1], 1e-5 * cf.P(r[0], V), 1e-6 * std::fabs(r[1]) + 1e-8) << k;
        EXPECT_NEAR(r[3], 0.001 * cf.H(r[0], V), 1e-8 * std::fabs(r[3])) << k;
        EXPECT_NEAR(r[7], cf.S(r[0], V), 1e-8 * std::fabs(r[7])) << k;
        EXPECT_NEAR(r[11], cf.M / V, 1e-9 * cf.M / V) << k;
        EXPECT_NEAR(r[9], 0.001 * cf.U(r[0], V) / cf.M, 1e-8 * std::fabs(r[9])) << k;
      }
    }
    const double last = curve.rows[(n - 1) * kColumns];
    EXPECT_GE(last, Tmin);
    EXPECT_LT(last, Tmin + 0.5);
  }
}

// Codes 1, 2, 4 and 6 hold the same rows; code 5 (like 0 and 3) writes nothing. The text
// header stands on its own line with or without a suffix.
TEST(FluidPhaseSpinodal, CurveInEveryForm)
{
  TempDir dir(true);
  const double Tmin = 0.9 * kCritical.Tc;
  const Curve array = spinodalCurve(1, Tmin, kArrayOutput, "");
  const size_t n = array.rows.size() / kColumns;
  ASSERT_GT(n, 100u);

  spinodalCurve(1, Tmin, kBinaryGathered, "spino.bin");
  EXPECT_EQ(curvefiles::readDoubles("spino.bin"), array.rows);

  struct Text {
    char format;
    const char* path;
    const char* suffix;
    const char* header;
  } texts[] = {
      {kIgorText, "spino1s.itx", "g",
       "WAVES      Tg            Pg            Vg            Hg            Ag            Gg"
       "            Ug            Sg            cg           Umg           Hmg          rhog"},
      {kIgorText, "spino1.itx", "",
       "WAVES      T            P            V            H            A            G"
       "            U            S            c           Um           Hm          rho"},
      {kTextTable, "spino2s.txt", "g",
       "#         T(1)          P(2)          V(3)          H(4)          A(5)          G(6)"
       "          U(7)          S(8)          c(9)        Um(10)        Hm(11)       rho(12)"},
      {kTextTable, "spino2.txt", nullptr,
       "#         T(1)          P(2)          V(3)          H(4)          A(5)          G(6)"
       "          U(7)          S(8)          c(9)        Um(10)        Hm(11)       rho(12)"},
  };
  // printed: T with 2 decimals, P with 5, the others with 6 significant digits
  const double absolute[kColumns] = {0.005, 5e-6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (const Text& t : texts) {
    SCOPED_TRACE(t.path);
    spinodalCurve(1, Tmin, t.format, t.path, t.suffix);
    const std::vector<std::string> lines = curvefiles::lines(curvefiles::readFile(t.path));
    const size_t headerLine = t.format == kIgorText ? 1 : 0;
    ASSERT_GT(lines.size(), headerLine);
    EXPECT_EQ(lines[headerLine], t.header);
    if (t.format == kIgorText) {
      EXPECT_EQ(lines[0], "IGOR");
      EXPECT_EQ(lines[2], "BEGIN");
      EXPECT_EQ(lines.back(), "END");
    }
    const std::vector<std::vector<double>> rows = curvefiles::textRows(t.path);
    ASSERT_EQ(rows.size(), n);
    for (size_t k = 0; k < n; ++k)
      for (int j = 0; j < kColumns; ++j) {
        const double v = array.rows[k * kColumns + j];
        ASSERT_NEAR(rows[k][j], v, absolute[j] + 5e-6 * std::fabs(v)) << k << " " << j;
      }
  }

  for (char none : {char(0), char(3), char(5)}) {
    const Curve quiet = spinodalCurve(1, Tmin, none, "quiet", "", CurveArray{4.0});
    EXPECT_EQ(quiet.rows, CurveArray{4.0});
    EXPECT_FALSE(std::filesystem::exists("quiet"));
  }

  // a suffix that is no wave name (a line end would start an IGOR command line): no file
  testing::internal::CaptureStderr();
  const Curve refused = spinodalCurve(1, Tmin, kIgorText, "refused", "l\nX Kill");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Suffix refused"), std::string::npos);
  EXPECT_EQ(refused.errorflag, 1);
  EXPECT_FALSE(std::filesystem::exists("refused"));
}

TEST(FluidPhaseSpinodal, CurveThatEndsAtItsFirstRow)
{
  // Tmin above Tc - 0.5: the critical row only
  const Curve high = spinodalCurve(0, kCritical.Tc - 0.4, kArrayOutput, "");
  ASSERT_EQ(high.rows.size(), size_t(kColumns));
  EXPECT_NEAR(high.rows[0], kCritical.Tc, 1e-8 * kCritical.Tc);

  // a failed critical search: the state reached, and the status flag
  VanDerWaals fluid;
  CurveArray rows;
  testing::internal::CaptureStdout();
  fluid.calculateSpinodalCurve("", 600, 1e-11, 0, 300, kArrayOutput, "", &rows);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(rows.size(), size_t(kColumns));
  EXPECT_EQ(fluid.errorflag, 1);
  EXPECT_EQ(rows[0], 600.0);
}
