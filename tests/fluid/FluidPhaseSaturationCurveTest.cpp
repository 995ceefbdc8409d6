// The saturation curve of the van der Waals fluid: rows against Maxwell's construction and the
// closed forms, every output form row for row, the three kinds of start, and its failures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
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

constexpr int kColumns = 28;
constexpr double a = testfluids::kWaterA, b = testfluids::kWaterB;
const testfluids::VanDerWaalsCritical kCritical = testfluids::vanDerWaalsCritical(a, b);

// Column indices of the saturation record (0-based).
enum Column {
  cP, cVl, cVv, cT, cUl, cUv, cHl, cHv, cAl, cAv, cGl, cGv, cSl, cSv, cCpl, cCpv, cCvl, cCvv,
  cHml, cHmv, cPl, cPv, ccl, ccv, cSigma, cRhol, cRhov, cFug
};

struct Trace {
  CurveArray rows;
  double T, Vl, Vv, V;
  short errorflag;
  std::string err;
};

// One curve on a fresh fluid, its solver traces swallowed.
Trace trace(char format, const std::string& path, short type, double T, double dT, double Vl,
            double Vv, double Tmin, const char* suffix = "", CurveArray initial = {})
{
  VanDerWaals fluid;
  Trace t;
  t.rows = std::move(initial);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  fluid.calculate_saturation_curve(path.c_str(), type, T, dT, Vl, Vv, Tmin, format, suffix,
                                   &t.rows);
  t.err = testing::internal::GetCapturedStderr();
  testing::internal::GetCapturedStdout();
  t.T = fluid.T;
  t.Vl = fluid.Vl;
  t.Vv = fluid.Vv;
  t.V = fluid.V;
  t.errorflag = fluid.errorflag;
  return t;
}

Trace fromTheCriticalPoint(char format, const std::string& path, double dT, double Tmin,
                           const char* suffix = "", CurveArray initial = {})
{
  return trace(format, path, 2, 0.95 * kCritical.Tc, dT, 1.05 * kCritical.Vc, 0, Tmin, suffix,
               std::move(initial));
}

const double* row(const CurveArray& rows, size_t k)
{
  return rows.data() + k * kColumns;
}

size_t rowCount(const CurveArray& rows)
{
  return rows.size() / kColumns;
}

// The rows as their bytes: equal rows hold the same values, and nan where the other has nan
// (the sigma column of a model without surface tension).
std::string bytesOf(const std::vector<double>& rows)
{
  return std::string(reinterpret_cast<const char*>(rows.data()), sizeof(double) * rows.size());
}

}  // namespace

class SaturationCurve : public testing::Test {
protected:
  TempDir dir{true};
};

// Type 2: the critical row, then Tc - 0.1, Tc - 1.1, ... down to just above Tmin; every row
// against Maxwell's construction and the closed forms of both phases.
TEST_F(SaturationCurve, FromTheCriticalPointDown)
{
  const double Tmin = 0.5 * kCritical.Tc;
  VanDerWaals fluid;
  CurveArray rows;
  testing::internal::CaptureStdout();
  fluid.calculate_saturation_curve("", 2, 0.95 * kCritical.Tc, -1, 1.05 * kCritical.Vc, 0, Tmin,
                                   kArrayOutput, "", &rows);
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(rows.size() % kColumns, 0u);
  const size_t n = rowCount(rows);
  ASSERT_GT(n, 300u);

  const double* c = row(rows, 0);
  EXPECT_NEAR(c[cT], kCritical.Tc, 1e-8 * kCritical.Tc);
  EXPECT_NEAR(c[cP], 1e-5 * kCritical.Pc, 1e-8 * 1e-5 * kCritical.Pc);
  EXPECT_NEAR(c[cVl], 1e6 * kCritical.Vc, 1e-8 * 1e6 * kCritical.Vc);
  EXPECT_EQ(c[cVl], c[cVv]);
  EXPECT_EQ(c[cSigma], 0.0) << "no surface tension at the critical point";
  EXPECT_DOUBLE_EQ(c[cRhol], fluid.M / (1e-6 * c[cVl]));
  EXPECT_NEAR(fluid.Vc, kCritical.Vc, 1e-8 * kCritical.Vc) << "the critical volume is kept";

  const VanDerWaalsClosedForm cf;
  for (size_t k = 1; k < n; ++k) {
    const double* r = row(rows, k);
    if (k < 100) {
      EXPECT_NEAR(r[cT], kCritical.Tc - 0.1 - (k - 1), 1e-8) << "full steps, row " << k;
    }
    ASSERT_LT(r[cVl], 1e6 * kCritical.Vc) << k;
    ASSERT_GT(r[cVv], 1e6 * kCritical.Vc) << k;
    EXPECT_EQ(r[cP], r[cPv]) << k;
    EXPECT_NEAR(r[cPl], r[cPv], 1e-8 * r[cPv]) << k;
    EXPECT_DOUBLE_EQ(r[cRhol], fluid.M / (1e-6 * r[cVl])) << k;
    EXPECT_DOUBLE_EQ(r[cRhov], fluid.M / (1e-6 * r[cVv])) << k;
    if (k % 25 != 1)
      continue;
    const double T = r[cT], Vl = 1e-6 * r[cVl], Vv = 1e-6 * r[cVv];
    const testfluids::Saturation exact = testfluids::vanDerWaalsSaturation(a, b, T);
    EXPECT_NEAR(Vl, exact.Vl, 1e-8 * exact.Vl) << "row " << k << " T " << T;
    EXPECT_NEAR(Vv, exact.Vv, 1e-8 * exact.Vv) << "row " << k << " T " << T;
    EXPECT_NEAR(1e5 * r[cP], exact.P, 1e-8 * exact.P) << "row " << k << " T " << T;
    struct Value {
      const char* name;
      double value, expected;
    } values[] = {
        {"Ul", r[cUl], cf.U(T, Vl)},        {"Uv", r[cUv], cf.U(T, Vv)},
        {"Hl", r[cHl], cf.H(T, Vl)},        {"Hv", r[cHv], cf.H(T, Vv)},
        {"Al", r[cAl], cf.A(T, Vl)},        {"Gl", r[cGl], cf.G(T, Vl)},
        {"Sl", r[cSl], cf.S(T, Vl)},        {"Sv", r[cSv], cf.S(T, Vv)},
        {"Cpl", r[cCpl], cf.Cp(T, Vl)},     {"Cvv", r[cCvv], cf.Cv()},
        {"Hml", r[cHml], cf.H(T, Vl) / fluid.M * 0.001},
        {"cl", r[ccl], cf.soundSpeed(T, Vl)}, {"cv", r[ccv], cf.soundSpeed(T, Vv)},
        {"fug", r[cFug], 1e-5 * cf.P(T, Vv) * std::exp(cf.lnPhi(T, Vv))},
    };
    for (const Value& v : values)
      EXPECT_NEAR(v.value, v.expected, 1e-7 * std::fabs(v.expected)) << v.name << " row " << k;
    EXPECT_NEAR(r[cGl], r[cGv], 1e-6) << "equal Gibbs energies, row " << k;
  }
  const double last = row(rows, n - 1)[cT];
  EXPECT_GE(last, Tmin);
  EXPECT_LT(last - Tmin, 1e-4) << "the walk ends within a few 1e-5 K of Tmin";

  // the search bounds are gone; the curve walked to Tmin is a success
  ASSERT_NE(fluid.systemSolver->boundFlags, nullptr);
  EXPECT_EQ(fluid.systemSolver->boundFlags[0], 0);
  EXPECT_EQ(fluid.systemSolver->boundFlags[1], 0);
  EXPECT_EQ(fluid.systemSolver->relaxationLimit, 0.01);
  EXPECT_EQ(fluid.errorflag, 0);

  // a positive step goes down as well
  const Trace up = fromTheCriticalPoint(kArrayOutput, "", +1, Tmin);
  EXPECT_EQ(bytesOf(up.rows), bytesOf(rows));
}

// Codes 1, 2, 4, 5 and 6 hold the same rows: the binary files byte for byte as the array, the
// text forms to their six printed digits; codes 0 and 3 trace the same curve, write nothing.
TEST_F(SaturationCurve, EveryFormHoldsTheSameRows)
{
  const double Tmin = 0.8 * kCritical.Tc;
  const Trace array = fromTheCriticalPoint(kArrayOutput, "", -1, Tmin, "s1");
  const size_t n = rowCount(array.rows);
  ASSERT_GT(n, 100u);

  const Trace gathered = fromTheCriticalPoint(kBinaryGathered, "satu.bin4", -1, Tmin);
  const Trace streamed = fromTheCriticalPoint(kBinaryStreamed, "satu.bin5", -1, Tmin);
  EXPECT_EQ(curvefiles::readFile("satu.bin4"), curvefiles::readFile("satu.bin5"));
  EXPECT_EQ(bytesOf(curvefiles::readDoubles("satu.bin4")), bytesOf(array.rows));
  EXPECT_TRUE(gathered.rows.empty() && streamed.rows.empty()) << "no array for files";

  fromTheCriticalPoint(kIgorText, "satu.itx", -1, Tmin, "s1");
  fromTheCriticalPoint(kTextTable, "satu.txt", -1, Tmin, "s1");
  for (const char* path : {"satu.itx", "satu.txt"}) {
    SCOPED_TRACE(path);
    const std::vector<std::vector<double>> text = curvefiles::textRows(path);
    ASSERT_EQ(text.size(), n);
    for (size_t k = 0; k < n; ++k) {
      ASSERT_EQ(text[k].size(), size_t(kColumns));
      for (int j = 0; j < kColumns; ++j) {
        const double v = row(array.rows, k)[j];
        if (std::isnan(v)) {
          ASSERT_TRUE(std::isnan(text[k][j])) << "row " << k << " column " << j;
          continue;
        }
        ASSERT_NEAR(text[k][j], v, 5e-6 * std::fabs(v)) << "row " << k << " column " << j;
      }
    }
  }
  const std::vector<std::string> igor = curvefiles::lines(curvefiles::readFile("satu.itx"));
  EXPECT_EQ(igor[0], "IGOR");
  const std::vector<std::string> waves = curvefiles::words(igor[1]);
  ASSERT_EQ(waves.size(), size_t(kColumns + 1));
  EXPECT_EQ(waves[0], "WAVES");
  EXPECT_EQ(waves[1], "Ps1");
  EXPECT_EQ(waves[25], "sigmas1");
  EXPECT_EQ(waves[28], "fugs1");
  EXPECT_EQ(igor[2], "BEGIN");
  EXPECT_EQ(igor.back(), "END");
  EXPECT_EQ(igor.size(), n + 4);
  const std::vector<std::string> table = curvefiles::lines(curvefiles::readFile("satu.txt"));
  EXPECT_EQ(table[0].substr(0, 13), "#        P(1)");
  EXPECT_EQ(curvefiles::words(table[0]).back(), "fug(28)");
  EXPECT_EQ(table.size(), n + 1);

  for (char none : {char(0), char(3)}) {
    const Trace quiet = fromTheCriticalPoint(none, "quiet", -1, Tmin, "", CurveArray{7.0});
    EXPECT_EQ(quiet.rows, CurveArray{7.0}) << "the array is untouched";
    EXPECT_EQ(quiet.T, array.T);
    EXPECT_EQ(quiet.Vl, array.Vl);
    EXPECT_EQ(quiet.Vv, array.Vv);
    EXPECT_FALSE(std::filesystem::exists("quiet"));
  }

  // rows are appended after what the array holds
  const Trace appended = fromTheCriticalPoint(kArrayOutput, "", -1, Tmin, "", CurveArray{1, 2});
  ASSERT_EQ(appended.rows.size(), array.rows.size() + 2);
  EXPECT_EQ(bytesOf(CurveArray(appended.rows.begin() + 2, appended.rows.end())),
            bytesOf(array.rows));
}

// Type 0 climbs to just below the critical point and closes with the critical row.
TEST_F(SaturationCurve, UpwardCurveClosesWithTheCriticalRow)
{
  const double T = 0.8 * kCritical.Tc;
  const testfluids::Saturation start = testfluids::vanDerWaalsSaturation(a, b, T);
  // the sign of the step is forced upwards
  const Trace up = trace(kArrayOutput, "", 0, T, -2, 1.01 * start.Vl, 0.99 * start.Vv, 0);
  const size_t n = rowCount(up.rows);
  ASSERT_GT(n, 60u);
  for (size_t k = 1; k + 1 < n; ++k)
    ASSERT_GT(row(up.rows, k)[cT], row(up.rows, k - 1)[cT]) << k;
  EXPECT_NEAR(row(up.rows, 1)[cT], T + 2, 1e-9);
  const double* previous = row(up.rows, n - 2);
  const double* critical = row(up.rows, n - 1);
  EXPECT_LT(previous[cT], kCritical.Tc);
  EXPECT_GT(previous[cT], kCritical.Tc - 0.5);
  EXPECT_NEAR(critical[cT], kCritical.Tc, 1e-8 * kCritical.Tc);
  EXPECT_EQ(critical[cVl], critical[cVv]);
  EXPECT_NEAR(critical[cVl], 1e6 * kCritical.Vc, 1e-8 * 1e6 * kCritical.Vc);
  EXPECT_EQ(critical[cRhol], critical[cRhov]);
  EXPECT_EQ(critical[cSigma], 0.0);
  EXPECT_EQ(critical[cHml], critical[cHmv]);
  EXPECT_EQ(up.errorflag, 0) << "the closing search succeeded";
}

// Type 1 from below Tmin: Tmin becomes T - 1 and the curve covers about 1 K; another type
// steps as dT says.
TEST_F(SaturationCurve, DownwardAndFreeSteps)
{
  const double T = 0.6 * kCritical.Tc;
  const testfluids::Saturation start = testfluids::vanDerWaalsSaturation(a, b, T);
  const Trace down =
      trace(kArrayOutput, "", 1, T, 0.25, start.Vl, start.Vv, 0.7 * kCritical.Tc);
  const size_t n = rowCount(down.rows);
  EXPECT_EQ(n, 5u);
  EXPECT_NEAR(row(down.rows, 0)[cT], T, 1e-9);
  EXPECT_NEAR(row(down.rows, n - 1)[cT], T - 1, 1e-9);

  const Trace free = trace(kArrayOutput, "", 7, T, 0.5, start.Vl, start.Vv, 0);
  ASSERT_GT(rowCount(free.rows), 3u);
  EXPECT_NEAR(row(free.rows, 3)[cT], T + 1.5, 1e-9);
}

TEST_F(SaturationCurve, FailuresEndTheCurveWithTheStatusFlagSet)
{
  // critical search rejected at its start: no file (a failed curve leaves none)
  const Trace lost = trace(kTextTable, "lost.txt", 2, 600, -1, 1e-11, 0, 300);
  EXPECT_EQ(lost.err, "Cannot find the critical point\n");
  EXPECT_EQ(lost.errorflag, 1);
  EXPECT_FALSE(std::filesystem::exists("lost.txt"));

  // first saturation solve fails: no row
  const Trace equal = trace(kArrayOutput, "", 1, 500, -1, 1e-4, 1e-4, 300);
  EXPECT_TRUE(equal.rows.empty());
  EXPECT_EQ(equal.errorflag, 1);

  // no temperature step: the first point, not an endless walk
  const double T = 0.7 * kCritical.Tc;
  const testfluids::Saturation start = testfluids::vanDerWaalsSaturation(a, b, T);
  const Trace still = trace(kArrayOutput, "", 1, T, 0, start.Vl, start.Vv, 300);
  EXPECT_EQ(rowCount(still.rows), 1u);
  EXPECT_EQ(still.errorflag, 1);
  EXPECT_NE(still.err.find("no temperature step"), std::string::npos);
  // nor with a step too small to move T (the walk once repeated its point for ever)
  for (double tiny : {-1e-20, 1e-20}) {
    const Trace stuck = trace(kArrayOutput, "", 7, T, tiny, start.Vl, start.Vv, 300);
    EXPECT_EQ(rowCount(stuck.rows), 1u) << tiny;
    EXPECT_EQ(stuck.errorflag, 1) << tiny;
    EXPECT_NE(stuck.err.find("the step no longer moves T"), std::string::npos) << stuck.err;
  }

  // a suffix that is no wave name (a line end would start an IGOR command line): no file
  for (const char* suffix : {"s\nX Kill", "`id`", "a'b"}) {
    const Trace refused = trace(kIgorText, "refused.itx", 1, T, -1, start.Vl, start.Vv, 300,
                                suffix);
    EXPECT_NE(refused.err.find("Suffix refused"), std::string::npos) << refused.err;
    EXPECT_EQ(refused.errorflag, 1);
    EXPECT_FALSE(std::filesystem::exists("refused.itx")) << suffix;
  }

  // a file that cannot be written
  const Trace nowhere = trace(kIgorText, "missing/satu", 1, T, -1, start.Vl, start.Vv, 300);
  EXPECT_NE(nowhere.err.find("Cannot write missing/satu: No such file or directory"),
            std::string::npos)
      << nowhere.err;
  EXPECT_EQ(nowhere.errorflag, 1);

  // a model without molar mass: the critical row, then no density search to run
  VanDerWaals massless(kVapour, a, b, 0.0);
  CurveArray rows;
  testing::internal::CaptureStdout();
  massless.calculate_saturation_curve("", 2, 0.95 * kCritical.Tc, -1, 1.05 * kCritical.Vc, 0,
                                      300, kArrayOutput, "", &rows);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(rowCount(rows), 1u);
  EXPECT_EQ(massless.errorflag, 1);
}

// The surface tension column comes from the model's calculateSigma for (Vl, Vv).
TEST_F(SaturationCurve, SurfaceTensionFromTheModel)
{
  struct WithSigma : VanDerWaals {
    void calculateSigma(double V1, double V2) override { sigma = 1e-6 * (V2 - V1); }
  } fluid;
  const double T = 0.7 * kCritical.Tc;
  const testfluids::Saturation start = testfluids::vanDerWaalsSaturation(a, b, T);
  CurveArray rows;
  fluid.calculate_saturation_curve("", 1, T, -5, start.Vl, start.Vv, T - 12, kArrayOutput, "",
                                   &rows);
  ASSERT_GE(rowCount(rows), 3u);
  for (size_t k = 0; k < rowCount(rows); ++k) {
    const double* r = row(rows, k);
    EXPECT_NEAR(r[cSigma], 1e-12 * (r[cVv] - r[cVl]), 1e-20) << k;
  }
}

// A model with no surface tension of its own and no parachor writes nan in the sigma column of
// its saturated rows, not a 0 that reads as a value; the critical row keeps 0, where every
// surface tension vanishes.
TEST_F(SaturationCurve, NoSurfaceTensionIsNan)
{
  const Trace t = fromTheCriticalPoint(kArrayOutput, "", -5, 0.8 * kCritical.Tc);
  ASSERT_GE(rowCount(t.rows), 3u);
  EXPECT_EQ(row(t.rows, 0)[cSigma], 0.0) << "critical row";
  for (size_t k = 1; k < rowCount(t.rows); ++k) {
    EXPECT_TRUE(std::isnan(row(t.rows, k)[cSigma])) << k;
  }
}
