// Lines of double points and of step points of the water-like and CO2-like van der Waals binary,
// k01 solved while l01 steps: rows re-evaluated on fresh fluids, the report blocks, the step
// factor of the step-point line, the caps and the early ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "TempDir.h"
#include "fluid/CurveFiles.h"
#include "kaldux/fluid/CriticalBlock.h"
#include "vle/CapturedOutput.h"
#include "vle/CriticalProbe.h"
#include "vle/LineOutput.h"
#include "vle/MixtureFluids.h"

using namespace kaldux;
using criticalprobe::Probe;
using lineoutput::blocksOf;
using lineoutput::Blocks;
using lineoutput::rowsOf;

namespace {

struct LineRun {
  std::string out, err, file;
  short errorflag;
};

enum class Line { kDoublePoints, kStepPoints };

// A line of a fresh fluid from (k01, T, V, x1), l01 stepped from 0.
LineRun runLine(Line line, double k01, double T, double V, double x1, double step, int cap,
            const char* name = "line.txt")
{
  TempDir dir;
  auto f = mixturefluids::waterCO2(kVapour, k01);
  setBinaryComposition(*f, x1);
  f->temperature(T);
  f->volume(V);
  const std::string path = dir.file(name);
  const capturedoutput::Output o = capturedoutput::captured([&] {
    if (line == Line::kDoublePoints)
      f->calculate_the_MDP_curve(path.c_str(), 0, 1, k01, 0, step, cap);
    else
      f->calculate_the_CPSP_curve(path.c_str(), 0, 1, k01, 0, step, cap);
  });
  return {o.out, o.err, curvefiles::readFile(path), f->errorflag};
}

// G2x, G3x and a condition of the row's point on a fresh fluid with its two parameters.
void expectCriticalAt(Probe& probe, double T, double V, double x1)
{
  const FluidPhase& p = probe.at(T, V, x1);
  EXPECT_NEAR(G2x(p), 0, 1e-9 * std::fabs(p.A_xx));
  EXPECT_NEAR(G3x(p), 0, 1e-7 * std::fabs(p.A_xxx));
}

}  // namespace

// Three double points (the cap), each a double point of its l01 with the k01 found; the first
// block with 35 dashes, the others with 34, lambda always 1.
TEST(FluidPhaseSpecialPointLines, DoublePointLine)
{
  const LineRun r = runLine(Line::kDoublePoints, 0.11359, 411.6, 72.8e-6, 0.512, 0.002, 3);
  EXPECT_EQ(r.errorflag, 0);
  EXPECT_NE(r.err.find("3 points traced, the number asked"), std::string::npos) << r.err;
  const auto rows = rowsOf(r.file);
  ASSERT_EQ(rows.size(), 3u);
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    const std::vector<double>& row = rows[i];  // T, V, P (Pa), x1, k01, l01
    ASSERT_EQ(row.size(), 6u);
    EXPECT_NEAR(row[5], 0.002 * static_cast<double>(i), 1e-12);
    Probe probe(row[4], row[5]);
    expectCriticalAt(probe, row[0], row[1], row[3]);
    const FluidPhase& p = probe.at(row[0], row[1], row[3]);
    const double a = dG2x(p, kBlockV) * dG3x(p, kBlockT), b = dG2x(p, kBlockT) * dG3x(p, kBlockV);
    EXPECT_NEAR(a, b, 1e-7 * std::fabs(a));
    EXPECT_NEAR(row[2], -p.A_V, 1e-8 * row[2]);
  }
  EXPECT_NEAR(rows[0][4], 0.1135949445, 1e-9);
  EXPECT_GT(rows[1][4], rows[0][4]);  // l01 > 0 moves the double point to a larger k01
  const Blocks b = blocksOf(r.out);
  EXPECT_EQ(b.dashes, (std::vector<size_t>{35, 35, 34, 34, 34, 34}));
  EXPECT_EQ(b.lambdas, (std::vector<double>{1, 1, 1}));
}

// A first search that fails: one row, the loop not entered.
TEST(FluidPhaseSpecialPointLines, DoublePointLineWhoseFirstSearchFails)
{
  const LineRun r = runLine(Line::kDoublePoints, 0.11359, 411.6, 73.5e-6, 0.512, 0.002, 3);
  EXPECT_EQ(r.errorflag, 1);
  EXPECT_EQ(rowsOf(r.file).size(), 1u);
  EXPECT_EQ(blocksOf(r.out).lambdas.size(), 1u);
}

// Step points: rows that are step points of their l01; a step too long fails and is retried
// from the last converged point with half the factor, which never grows again; the cap ends the
// file with "END" without a newline.
TEST(FluidPhaseSpecialPointLines, StepPointLine)
{
  const LineRun r = runLine(Line::kStepPoints, 0.195, 530, 73e-6, 0.26, 0.8, 3);
  EXPECT_EQ(r.errorflag, 0);
  EXPECT_NE(r.err.find("3 points traced, the number asked"), std::string::npos) << r.err;
  ASSERT_GE(r.file.size(), 3u);
  EXPECT_EQ(r.file.substr(r.file.size() - 4), "\nEND");
  const auto rows = rowsOf(r.file);
  ASSERT_EQ(rows.size(), 3u);
  const double l01[] = {0, 0.2, 0.3};  // after failures at 0.8 and 0.4, then at 0.4 again
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    const std::vector<double>& row = rows[i];  // T, V, x0, x1, P (bar), k01, l01
    ASSERT_EQ(row.size(), 7u);
    EXPECT_NEAR(row[6], l01[i], 1e-12);
    EXPECT_NEAR(row[2] + row[3], 1, 1e-12);
    Probe probe(row[5], row[6]);
    expectCriticalAt(probe, row[0], row[1], row[3]);
    const FluidPhase& p = probe.at(row[0], row[1], row[3]);
    EXPECT_NEAR(dG2xdT_P(p), 0, 1e-6 * std::fabs(dG2x(p, kBlockT)));
    const double g3T = dG3xdT_P(p);
    EXPECT_NEAR(G4x(p) * d2G2xdT2_P(p), g3T * g3T, 1e-5 * g3T * g3T);
    EXPECT_NEAR(row[4], -p.A_V * 1e-5, 1e-8 * row[4]);
  }
  const Blocks b = blocksOf(r.out);
  EXPECT_EQ(b.lambdas, (std::vector<double>{1, 1, 0.5, 0.25, 0.25, 0.125}));
  EXPECT_TRUE(std::all_of(b.dashes.begin(), b.dashes.end(), [](size_t d) { return d == 34; }));
}

// Without a cap the line runs until the step factor falls below 1e-4: "END", errorflag 1.
TEST(FluidPhaseSpecialPointLines, StepPointLineToItsEnd)
{
  const LineRun r = runLine(Line::kStepPoints, 0.195, 530, 73e-6, 0.26, 0.05, 10000);
  EXPECT_EQ(r.errorflag, 1);
  EXPECT_EQ(r.file.substr(r.file.size() - 4), "\nEND");
  EXPECT_GT(rowsOf(r.file).size(), 10u);
  const Blocks b = blocksOf(r.out);
  ASSERT_FALSE(b.lambdas.empty());
  EXPECT_TRUE(std::is_sorted(b.lambdas.rbegin(), b.lambdas.rend()));  // never enlarged
  EXPECT_LT(b.lambdas.back(), 2e-4);
  EXPECT_GE(b.lambdas.back(), 1e-4);
}

// A file that cannot be opened, a second parameter the model refuses: a message, errorflag 1.
// So is a number of points asked below 1, which asks for none (a line wrote its first row and
// said "1 points, the line stops", flag 0): nothing is traced.
TEST(FluidPhaseSpecialPointLines, RefusedLines)
{
  for (Line line : {Line::kDoublePoints, Line::kStepPoints}) {
    const LineRun r = runLine(line, 0.11359, 411.6, 72.8e-6, 0.512, 0.002, 3, "missing/line.txt");
    EXPECT_EQ(r.errorflag, 1);
    EXPECT_NE(r.err.find("cannot open"), std::string::npos) << r.err;
    EXPECT_TRUE(r.file.empty());
    const LineRun none = runLine(line, 0.11359, 411.6, 72.8e-6, 0.512, 0.002, 0);
    EXPECT_EQ(none.errorflag, 1);
    EXPECT_NE(none.err.find("the number of points asked (0) must be at least 1; nothing traced"),
              std::string::npos)
        << none.err;
    EXPECT_EQ(none.out, "");
    EXPECT_TRUE(none.file.empty());
  }
  TempDir dir;
  auto f = mixturefluids::waterCO2(kVapour, 0.11359);
  const std::string path = dir.file("refused.txt");
  testing::internal::CaptureStderr();
  f->calculate_the_MDP_curve(path.c_str(), 0, 1, 0.11359, 1.5, 0.002);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(f->errorflag, 1);
  EXPECT_NE(err.find("refuses"), std::string::npos) << err;
  EXPECT_FALSE(std::filesystem::exists(path));
}
