// Tricritical curves of the asymmetric water-like binary (second component's a 2 % larger) from
// its tricritical point at k01 = 0.5, l01 = -1.2205823 (l01 solved for G4x = 0): rows re-evaluated
// on fresh fluids, the report blocks and step factors, the caps and ends, and the stability test
// over a tracer's file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "fluid/CurveFiles.h"
#include "kaldux/fluid/CriticalBlock.h"
#include "vle/CapturedOutput.h"
#include "vle/LineOutput.h"
#include "vle/MixtureFluids.h"
#include "vle/TricriticalFluids.h"

using namespace kaldux;
using lineoutput::blocksOf;
using lineoutput::Blocks;
using lineoutput::rowsOf;
using mixturefluids::kWaterLike;
using mixturefluids::VanDerWaalsMixture;
using tricriticalfluids::Twelve;
using tricriticalfluids::twelveAt;

namespace {

constexpr double R = 8.31434;
constexpr double kL01 = -1.220582268;  // the tricritical point at k01 = 0.5
constexpr double kT = 836.29591, kV = 102.99688e-6, kX1 = 0.6864887853;

std::unique_ptr<VanDerWaalsMixture> asymmetric(double k01 = 0.5, double l01 = kL01)
{
  return tricriticalfluids::waterPair(1.02, 1, k01, l01);
}

// A fluid at the tricritical point.
std::unique_ptr<VanDerWaalsMixture> atTheTricriticalPoint()
{
  auto f = asymmetric();
  setBinaryComposition(*f, kX1);
  f->temperature(kT);
  f->volume(kV);
  return f;
}

struct Walk {
  std::string out, err, file;
  short errorflag;
  double par2;  // the phase's at the end
};

enum class Tracer { kInParameter, kInComposition };

// A walk from the tricritical point: par1 = l01 (index 1), par2 = k01 (index 0).
Walk walk(Tracer tracer, double step, int cap, double T = kT)
{
  TempDir dir;
  auto f = atTheTricriticalPoint();
  f->temperature(T);
  const std::string path = dir.file("tric.txt");
  const capturedoutput::Output o = capturedoutput::captured([&] {
    if (tracer == Tracer::kInParameter)
      f->calculate_the_tricritical_curve(path.c_str(), 1, 0, kL01, 0.5, step, cap);
    else
      f->calculate_the_tricritical_curve1(path.c_str(), 1, 0, kL01, 0.5, step, cap);
  });
  return {o.out, o.err, curvefiles::readFile(path), f->errorflag, f->par2};
}

// The G-functions at a row T, V, x0, x1, l01, k01 on a fresh fluid.
Twelve atRow(const std::vector<double>& row)
{
  auto f = asymmetric(row[5], row[4]);
  f->composition_of_component(0, row[2]);
  f->composition_of_component(1, row[3]);
  f->temperature(row[0]);
  f->volume(row[1]);
  return twelveAt(*f);
}

// A row of a tricritical point: G2x .. G5x small beside the ideal parts they cancel, G6x > 0.
void expectTricritical(const std::vector<double>& row, double tolerance)
{
  ASSERT_EQ(row.size(), 6u);
  EXPECT_NEAR(row[2] + row[3], 1, 1e-12);
  const Twelve t = atRow(row);
  for (int n = 2; n <= 5; ++n)
    EXPECT_NEAR(t.total(n), 0, tolerance * std::fabs(t.ideal[n - 2])) << n;
  EXPECT_GT(t.total(6), 0);
}

// The significant digits a number was written with ("836.2959100" has 10).
size_t digitsOf(const std::string& word)
{
  std::string d;
  for (char c : word.substr(0, word.find_first_of("eE")))
    if (std::isdigit(static_cast<unsigned char>(c)))
      d += c;
  return d.size() - std::min(d.find_first_not_of('0'), d.size());
}

}  // namespace

// Steps in k01 with x1 solved: every row a tricritical point written with ten digits, the first
// block opened with 34 dashes, lambda always 1, and the number of points asked ends the walk as
// asked (said as a stop before, as if cut short), with a message.
TEST(FluidPhaseTricriticalCurves, WalkInTheSecondParameter)
{
  const Walk w = walk(Tracer::kInParameter, 0.01, 4);
  EXPECT_EQ(w.errorflag, 0);
  EXPECT_NE(w.err.find("Tricritical curve: 4 points traced, the number asked"), std::string::npos)
      << w.err;
  const auto rows = rowsOf(w.file);
  ASSERT_EQ(rows.size(), 4u);
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    expectTricritical(rows[i], 1e-7);
    EXPECT_NEAR(rows[i][5], 0.5 + 0.01 * static_cast<double>(i), 1e-12);
  }
  EXPECT_NEAR(rows[0][4], kL01, 1e-6);
  EXPECT_GT(rows[3][0], rows[0][0]);
  for (const std::string& word : curvefiles::words(curvefiles::lines(w.file)[1]))
    EXPECT_EQ(digitsOf(word), 10u) << word;
  const Blocks b = blocksOf(w.out);
  EXPECT_EQ(b.dashes, (std::vector<size_t>{34, 35, 35, 35, 35, 35, 35, 35}));
  EXPECT_EQ(b.lambdas, (std::vector<double>(4, 1)));
}

// The number of points a walk is asked for is a count of rows: 0 or fewer asks for none. The
// walk in k01 wrote its first row all the same and said "1 points, the walk stops" (flag 0),
// the walk in x1 said it found no tricritical point. Now both refuse the count, trace nothing
// and keep the earlier file; a walk asked for one point writes that one.
TEST(FluidPhaseTricriticalCurves, AWalkWritesTheNumberOfPointsAsked)
{
  const struct {
    Tracer tracer;
    const char* what;
  } tracers[] = {{Tracer::kInParameter, "Tricritical curve"},
                 {Tracer::kInComposition, "Tricritical curve in x1"}};
  for (const auto& t : tracers) {
    SCOPED_TRACE(t.what);
    for (int cap : {0, -3}) {
      TempDir dir;
      const std::string path = dir.file("tric.txt");
      const std::string earlier = "836 1e-4 0.3 0.7 -1.2 0.5\n";
      curvefiles::writeFile(path, earlier);
      auto f = atTheTricriticalPoint();
      const capturedoutput::Output o = capturedoutput::captured([&] {
        if (t.tracer == Tracer::kInParameter)
          f->calculate_the_tricritical_curve(path.c_str(), 1, 0, kL01, 0.5, 0.01, cap);
        else
          f->calculate_the_tricritical_curve1(path.c_str(), 1, 0, kL01, 0.5, 0.012, cap);
      });
      EXPECT_EQ(f->errorflag, 1) << cap;
      EXPECT_NE(o.err.find(std::string(t.what) + ": the number of points asked (" +
                           std::to_string(cap) + ") must be at least 1; nothing traced"),
                std::string::npos)
          << o.err;
      EXPECT_EQ(o.out, "") << cap;
      EXPECT_EQ(curvefiles::readFile(path), earlier) << cap;
    }
    const Walk one = walk(t.tracer, t.tracer == Tracer::kInParameter ? 0.01 : 0.012, 1);
    EXPECT_EQ(one.errorflag, 0) << one.err;
    EXPECT_NE(one.err.find(std::string(t.what) + ": 1 points traced, the number asked"),
              std::string::npos)
        << one.err;
    const auto rows = rowsOf(one.file);
    ASSERT_EQ(rows.size(), 1u);
    expectTricritical(rows[0], 1e-6);
  }
}

// A start that is no tricritical point (at 300 K): its row was written all the same, a row of
// no tricritical point; now nothing is written, the earlier file stays and the flag says so. A
// file that cannot be opened: a message, errorflag 1.
TEST(FluidPhaseTricriticalCurves, WalkInTheSecondParameterThatCannotStart)
{
  const Walk w = walk(Tracer::kInParameter, 0.01, 4, 300);
  EXPECT_EQ(w.errorflag, 1);
  EXPECT_EQ(w.file, "");
  EXPECT_NE(w.err.find("no tricritical point at the start"), std::string::npos) << w.err;

  auto f = atTheTricriticalPoint();
  testing::internal::CaptureStderr();
  f->calculate_the_tricritical_curve("missing/tric.txt", 1, 0, kL01, 0.5, 0.01);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot open"), std::string::npos);
  EXPECT_EQ(f->errorflag, 1);
}

// Steps of 0.1 in k01 run to a k01 with no tricritical point (or one the model refuses): that
// is where the curve ends, as it should. It ended there with the flag set, a success shown as a
// failure; now the flag is clear, the points found are written and the end is said.
TEST(FluidPhaseTricriticalCurves, WalkInTheSecondParameterEndsWithoutFailure)
{
  const Walk w = walk(Tracer::kInParameter, 0.1, 10000);
  EXPECT_EQ(w.errorflag, 0) << w.err;
  EXPECT_NE(w.err.find("the curve ends at par2 = "), std::string::npos) << w.err;
  const auto rows = rowsOf(w.file);
  ASSERT_GE(rows.size(), 2u);
  ASSERT_LT(rows.size(), 10000u);
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    expectTricritical(rows[i], 1e-7);
    EXPECT_NEAR(rows[i][5], 0.5 + 0.1 * static_cast<double>(i), 1e-12);
  }
}

// Steps of 0.15 to 0.3 in k01: the secant from the last point does not reach the next one in one
// step, and the walk said "no tricritical point at par2 = 0.65" and ended with its first row, flag
// 0, while steps of 0.01 pass 0.65, 0.7 and 0.75. Now such a step is reached in sub-steps: rows at
// 0.5 + k step only, each a tricritical point and the one the walk of 0.01 finds there, on to the
// model's end (k01 < 1) or, downwards, to where the points stop (near k01 = -1.31, 150 K).
TEST(FluidPhaseTricriticalCurves, WideStepsInTheSecondParameterAreReachedInSubSteps)
{
  const Walk fine = walk(Tracer::kInParameter, 0.01, 10000);
  const auto fineRows = rowsOf(fine.file);
  ASSERT_EQ(fineRows.size(), 50u) << fine.err;  // 0.5 .. 0.99
  const struct {
    double step;
    int cap;
    size_t rows;
    const char* end;
  } cases[] = {
      {0.15, 10000, 4, "the model refuses 1.1 for parameter 0"},
      {0.2, 10000, 3, "the model refuses 1.1 for parameter 0"},
      {0.25, 10000, 2, "the model refuses 1 for parameter 0"},
      {0.3, 10000, 2, "the model refuses 1.1 for parameter 0"},
      {-0.3, 6, 6, "6 points traced, the number asked"},  // down to k01 = -1, 304.6 K
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    const Walk w = walk(Tracer::kInParameter, c.step, c.cap);
    EXPECT_EQ(w.errorflag, 0) << w.err;
    EXPECT_NE(w.err.find(c.end), std::string::npos) << w.err;
    const auto rows = rowsOf(w.file);
    ASSERT_EQ(rows.size(), c.rows) << w.err;
    for (size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE(i);
      const double par2 = 0.5 + c.step * static_cast<double>(i);
      EXPECT_NEAR(rows[i][5], par2, 1e-12);
      expectTricritical(rows[i], 1e-7);
      // the point of the fine walk at this k01 (its rows 0.01 apart)
      const long j = std::lround((par2 - 0.5) / 0.01);
      if (j >= 0 && j < static_cast<long>(fineRows.size())) {
        const std::vector<double>& f = fineRows[static_cast<size_t>(j)];
        EXPECT_NEAR(rows[i][0], f[0], 1e-3);
        EXPECT_NEAR(rows[i][3], f[3], 1e-6);
        EXPECT_NEAR(rows[i][4], f[4], 1e-6);
      }
    }
    if (c.cap < 10000)
      continue;
    const std::string ends = "the curve ends at par2 = ";
    const size_t at = w.err.find(ends);
    ASSERT_NE(at, std::string::npos) << w.err;
    EXPECT_NEAR(std::stod(w.err.substr(at + ends.size())), rows.back()[5], 1e-9);
  }

  // downwards the points stop short of k01 = -1.6: the sub-steps say where, the flag is clear
  const Walk down = walk(Tracer::kInParameter, -0.3, 10000);
  EXPECT_EQ(down.errorflag, 0) << down.err;
  EXPECT_NE(down.err.find("the tricritical points stop at par2 = -1.3"), std::string::npos)
      << down.err;
  EXPECT_NE(down.err.find("the curve ends at par2 = -1.3000"), std::string::npos) << down.err;
  EXPECT_EQ(rowsOf(down.file).size(), 7u);
}

// par2 is 0.5 + k step, not a sum of steps: the walk of 0.01 ended with the phase at
// 0.9900000000000004 (and asked the model for 1.0000000000000007); it is left at its last row.
TEST(FluidPhaseTricriticalCurves, TheSecondParameterIsNotASumOfSteps)
{
  const Walk w = walk(Tracer::kInParameter, 0.01, 10000);
  ASSERT_EQ(rowsOf(w.file).size(), 50u);
  EXPECT_EQ(w.par2, 0.5 + 49 * 0.01);
}

// Steps in x1 with k01 solved: k01 runs towards 1, which the model refuses, so that the factor
// halves after failures, grows by 1.4 only below 0.6, and the walk ends once it is below 1e-4 -
// with the point its last retry found written; every row a tricritical point with 16 digits.
TEST(FluidPhaseTricriticalCurves, WalkInComposition)
{
  const Walk w = walk(Tracer::kInComposition, 0.012, 10000);
  EXPECT_EQ(w.errorflag, 0);
  const auto rows = rowsOf(w.file);
  ASSERT_GE(rows.size(), 4u);
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    expectTricritical(rows[i], 1e-6);
    EXPECT_LT(rows[i][5], 1);
  }
  EXPECT_NEAR(rows[0][3], kX1, 1e-12);
  EXPECT_NEAR(rows[1][3], kX1 + 0.012, 1e-12);
  for (const std::string& word : curvefiles::words(curvefiles::lines(w.file)[1]))
    EXPECT_EQ(digitsOf(word), 16u) << word;
  const Blocks b = blocksOf(w.out);
  ASSERT_EQ(b.lambdas.size(), rows.size());
  EXPECT_EQ(b.lambdas[0], 1);
  const auto firstHalved = std::find_if(b.lambdas.begin(), b.lambdas.end(),
                                        [](double l) { return l < 1; });
  ASSERT_NE(firstHalved, b.lambdas.end());
  EXPECT_TRUE(std::all_of(firstHalved, b.lambdas.end(), [](double l) { return l < 0.84; }));
  EXPECT_LT(b.lambdas.back(), 1e-4);  // the converged retry, written before the end
  EXPECT_TRUE(std::all_of(b.dashes.begin(), b.dashes.end(), [](size_t d) { return d == 35; }));
}

// A walk in x1 from a state that is no tricritical point (300 K) finds none: it wrote an empty
// curve with the flag clear. Now nothing is written, the earlier file stays and the flag says so.
TEST(FluidPhaseTricriticalCurves, WalkInCompositionThatFindsNoPoint)
{
  const Walk w = walk(Tracer::kInComposition, 0.012, 10000, 300);
  EXPECT_EQ(w.errorflag, 1);
  EXPECT_EQ(w.file, "");
  EXPECT_NE(w.err.find("no tricritical point found"), std::string::npos) << w.err;
}

// The stability test over a file of tricritical points (a tracer's rows under a header of the
// six names): each row's G6x as computed directly, positive; the composition taken from the
// smaller mole fraction (the other column deliberately off here); refused inputs.
TEST(FluidPhaseTricriticalCurves, StabilityOfAFileOfPoints)
{
  TempDir dir;
  const Walk w = walk(Tracer::kInParameter, 0.01, 3);
  const std::string input = dir.file("points.txt"), output = dir.file("stability.txt");
  {
    std::ofstream in(input);
    in << "T V x0 x1 par1 par2\n" << w.file;
    in << "600 1e-4 0.0004 0.9991 -1.2 0.5\n";   // x1 > 0.999: from x0
    in << "600 1e-4 0.9993 0.0005 -1.2 0.5\n";   // x0 > 0.999: from x1
    in << "600 1e-4 0.3 0.75 -1.2 0.5\n";        // otherwise from x0
  }
  auto f = asymmetric();
  testing::internal::CaptureStdout();
  f->test_stability_of_the_tricritical_curve(input.c_str(), output.c_str(), 1, 0);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(f->errorflag, 0);
  const auto rows = rowsOf(curvefiles::readFile(output));
  const auto points = rowsOf(w.file);
  ASSERT_EQ(rows.size(), points.size() + 3);
  EXPECT_EQ(curvefiles::lines(out).size(), rows.size());
  for (size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE(i);
    const std::vector<double>& r = rows[i];  // T, V cm3/mol, P bar, x0, x1, A_VV, par1, par2, G6x
    ASSERT_EQ(r.size(), 9u);
    const Twelve t = atRow(points[i]);
    EXPECT_NEAR(r[0], points[i][0], 1e-5 * r[0]);
    EXPECT_NEAR(r[1], points[i][1] * 1e6, 1e-5 * r[1]);
    EXPECT_NEAR(r[2], t.P * 1e-5, 1e-5 * r[2]);
    EXPECT_NEAR(r[5], t.AVV, 1e-5 * std::fabs(r[5]));
    EXPECT_NEAR(r[8], t.total(6), 1e-5 * t.total(6));
    EXPECT_GT(r[8], 0);
  }
  const size_t n = points.size();
  EXPECT_EQ(rows[n][3], 0.0004);
  EXPECT_EQ(rows[n][4], 0.9996);
  EXPECT_EQ(rows[n + 1][3], 0.9995);
  EXPECT_EQ(rows[n + 1][4], 0.0005);
  EXPECT_EQ(rows[n + 2][4], 0.7);

  struct Refused {
    const char* what;
    std::string input, output;
  } refused[] = {
      {"no input", dir.file("none.txt"), dir.file("none.out")},
      {"no output directory", input, dir.file("missing/out.txt")},
  };
  const std::string lacking = dir.file("lacking.txt");
  std::ofstream(lacking) << "T V x0 x1 par1\n600 1e-4 0.3 0.7 -1.2\n";
  for (const Refused& r :
       {refused[0], refused[1], Refused{"no par2", lacking, dir.file("l.out")}}) {
    SCOPED_TRACE(r.what);
    testing::internal::CaptureStderr();
    f->test_stability_of_the_tricritical_curve(r.input.c_str(), r.output.c_str(), 1, 0);
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    EXPECT_EQ(f->errorflag, 1);
    EXPECT_FALSE(std::filesystem::exists(r.output));
  }
}
