// The critical curve of the water-like and CO2-like van der Waals binary (k01 = 0.1): rows that
// are critical points, the pure ends of the closed form, slopes against neighbouring rows, the
// output forms, the stop at an unstable point, the largest pressure, the early ends and the
// steps refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "bench/QuietStdout.h"
#include "fluid/CurveFiles.h"
#include "kaldux/fluid/CriticalBlock.h"
#include "kaldux/fluid/CurveWriter.h"
#include "vle/CapturedOutput.h"
#include "vle/MixtureFluids.h"

using namespace kaldux;
using mixturefluids::kCO2Like;
using mixturefluids::kWaterLike;

namespace {

constexpr int kRow = 16;
enum Column { kP, kV, kT, kX0, kX1, kU, kH, kS, kA, kG, kUm, kHm, kStab, kRho, kDTdx, kDVdx };

using Rows = std::vector<std::vector<double>>;

Rows split(const CurveArray& a)
{
  Rows rows;
  for (size_t k = 0; k + kRow <= a.size(); k += kRow)
    rows.emplace_back(a.begin() + static_cast<long>(k), a.begin() + static_cast<long>(k + kRow));
  return rows;
}

struct Trace {
  std::string out, err;
  short errorflag;
};

// A curve of a fresh water-CO2 fluid started at (T, V, x1); stdout and stderr captured.
Trace trace(const char* path, CriticalCurveFlag flag, short stop, double T, double V, double x1,
            double Pmax, char format, CurveArray* array, const char* suffix = "")
{
  auto f = mixturefluids::waterCO2();
  f->composition_of_component(0, 1 - x1);
  f->composition_of_component(1, x1);
  f->temperature(T);
  f->volume(V);
  const capturedoutput::Output o = capturedoutput::captured([&] {
    f->calculate_the_critical_curve(path, flag, stop, flag == 1 ? 1 : -1, 0.005, 1e-6, Pmax,
                                    format, suffix, array);
  });
  return {o.out, o.err, f->errorflag};
}

// The curve from the water-like end, in the array form.
Rows fromWater(Trace* t = nullptr, double Pmax = -1)
{
  CurveArray a;
  const Trace r = trace(nullptr, kCriticalCurveFromComponent0, 0, 650, 9.5e-5, 0, Pmax,
                        kArrayOutput, &a);
  if (t)
    *t = r;
  return split(a);
}

// A row re-evaluated on a fresh fluid: its distance in T (K) and V (m3/mol) from the critical
// point of its composition, and in x1 from the one of its temperature (one Newton step on
// F1 = F2 = 0 at the row in (T, V) or in (x1, V)), F1 and F2 relative to the sum of the
// magnitudes of their terms, its G4x and pressure.
struct Recheck {
  double dT, dV, dx, F1, F2, G4x, P;
};

Recheck recheck(const std::vector<double>& row,
                const mixturefluids::Component& c1 = kCO2Like, double k01 = 0.1)
{
  auto f = std::make_unique<mixturefluids::VanDerWaalsMixture>(
      std::vector<mixturefluids::Component>{kWaterLike, c1}, kVapour, k01);
  f->composition_of_component(0, row[kX0]);
  f->composition_of_component(1, row[kX1]);
  f->temperature(row[kT]);
  f->volume(row[kV] * 1e-6);
  f->calculate_critical_parameters();
  const double F1 = criticalF1(*f), F2 = criticalF2(*f);
  const double a = dF1dT(*f), b = dF1dV(*f), c = dF2dT(*f), d = dF2dV(*f);
  const double det = a * d - b * c;
  const double ax = dF1dx(*f), cx = dF2dx(*f);
  const double detx = ax * d - b * cx;
  const double VV = f->A_VV, xV = f->A_xV;
  const double terms1 = std::fabs(VV * f->A_xx) + xV * xV;
  const double terms2 = std::fabs(f->A_xxx * VV * VV * VV) + std::fabs(3 * f->A_xxV * VV * VV * xV) +
                        std::fabs(3 * f->A_xVV * VV * xV * xV) + std::fabs(f->A_VVV * xV * xV * xV);
  f->calculate_pressure();
  return {-(F1 * d - b * F2) / det, -(a * F2 - c * F1) / det, -(F1 * d - b * F2) / detx,
          std::fabs(F1) / terms1, std::fabs(F2) / terms2, G4x(*f), f->P};
}

// The curve of water-like and CH4-like without k01 from the water-like end with the temperature
// step dT (K), in the array form; stdout and stderr captured.
Trace waterMethane(double dT, Rows& rows)
{
  mixturefluids::VanDerWaalsMixture f({kWaterLike, mixturefluids::kCH4Like}, kVapour, 0);
  f.temperature(650);
  f.volume(9.5e-5);
  CurveArray a;
  const capturedoutput::Output o = capturedoutput::captured([&] {
    f.calculate_the_critical_curve(nullptr, kCriticalCurveFromComponent0, 1, dT, 0.005, 1e-6, -1,
                                   kArrayOutput, "", &a);
  });
  rows = split(a);
  return {o.out, o.err, f.errorflag};
}

void expectPureRow(const std::vector<double>& row, const mixturefluids::Component& c, double x1)
{
  EXPECT_NEAR(row[kT], c.Tc(), 1e-7 * c.Tc());
  EXPECT_NEAR(row[kV], c.Vc() * 1e6, 1e-6 * c.Vc() * 1e6);
  EXPECT_NEAR(row[kP], c.Pc() * 1e-5, 1e-7 * c.Pc() * 1e-5);
  EXPECT_EQ(row[kX1], x1);
  EXPECT_TRUE(std::isnan(row[kStab]));
  EXPECT_EQ(row[kDTdx], 0);
  EXPECT_EQ(row[kDVdx], 0);
  EXPECT_NEAR(row[kRho], c.M / c.Vc(), 1e-6 * c.M / c.Vc());
  EXPECT_NEAR(row[kUm], row[kU] / c.M, 1e-9 * std::fabs(row[kU] / c.M));
}

}  // namespace

// From the water-like end: the pure critical points at both ends (Tc = 8a/27Rb, Vc = 3b,
// Pc = a/27b^2), the first mixture point at x1 = 1e-6 with zero slopes, x1 steps of 0.005, and
// every mixture row a stable critical point whose slopes agree with its neighbours.
TEST(FluidPhaseCriticalCurve, FromTheWaterLikeEnd)
{
  Trace t;
  const Rows rows = fromWater(&t);
  ASSERT_GT(rows.size(), 200u);
  expectPureRow(rows.front(), kWaterLike, 0);
  EXPECT_NEAR(rows.front()[kT], 647.0489, 1e-4);
  EXPECT_NEAR(rows.front()[kP], 220.5553, 1e-4);
  expectPureRow(rows.back(), kCO2Like, 1);
  EXPECT_NEAR(rows.back()[kT], 304.0025, 1e-4);
  EXPECT_NEAR(rows.back()[kP], 74.0444, 1e-4);
  EXPECT_EQ(rows[1][kX1], 1e-6);
  EXPECT_EQ(rows[1][kDTdx], 0);
  EXPECT_NEAR(rows[2][kX1], 1e-6 + 0.005, 1e-12);
  EXPECT_NEAR(rows[3][kX1], 1e-6 + 0.010, 1e-12);

  double largestDV = 0;
  for (const auto& r : rows)
    largestDV = std::max(largestDV, std::fabs(r[kDVdx]));
  for (size_t k = 1; k + 1 < rows.size(); ++k) {
    SCOPED_TRACE(k);
    const auto& r = rows[k];
    const Recheck c = recheck(r);
    // within the convergence of the search: about 2e-5 K and 2e-7 of V here
    EXPECT_LT(std::fabs(c.dT), 1e-4);
    EXPECT_LT(std::fabs(c.dV), 1e-6 * r[kV] * 1e-6);
    // the search closes on the critical conditions; within 1e-6 of a pure end the composition
    // itself carries the rounding of 1 - x (A_xx ~ RT/x0 x1)
    if (std::min(r[kX0], r[kX1]) > 1e-6) {
      EXPECT_LT(c.F1, 1e-8);
      EXPECT_LT(c.F2, 1e-8);
    }
    EXPECT_GT(r[kStab], 0);
    // G4x of the near-pure rows (1e44 at x0 = 1e-10) moves with the last digit of V
    EXPECT_NEAR(r[kStab], c.G4x, 1e-3 * c.G4x);
    EXPECT_NEAR(r[kP], c.P * 1e-5, 1e-9 * r[kP]);
    EXPECT_NEAR(r[kX0] + r[kX1], 1, 1e-15);
    EXPECT_LE(r[kX1] - rows[k - 1][kX1], 0.005 + 1e-12);  // x1 steps only on this curve
    if (k >= 2 && k + 2 < rows.size()) {
      const auto &p = rows[k - 1], &q = rows[k + 1];
      const double dx = q[kX1] - p[kX1];
      EXPECT_NEAR(r[kDTdx], (q[kT] - p[kT]) / dx, 1e-2 * std::fabs(r[kDTdx]));
      EXPECT_NEAR(r[kDVdx], (q[kV] - p[kV]) * 1e-6 / dx, 1e-2 * largestDV);
    }
  }
  // attempts past x1 = 1 fail without a search: a retry (half the step factor of the failure
  // before) past x1 = 1 is printed right after that failure, with no solver trace between
  std::istringstream out(t.out);
  std::string line;
  bool previousWasFailure = false;
  double previousLambda = 0;
  int retriesPast = 0;
  while (std::getline(out, line)) {
    if (line.rfind("lambda ", 0) != 0) {
      previousWasFailure = false;
      continue;
    }
    const double lambda = std::stod(line.substr(7));
    const double xc = std::stod(line.substr(line.find("xc ") + 3));
    if (xc > 1 && lambda == previousLambda / 2) {
      EXPECT_TRUE(previousWasFailure) << line;
      ++retriesPast;
    }
    previousWasFailure = true;
    previousLambda = lambda;
  }
  EXPECT_GT(retriesPast, 5);
}

// From the CO2-like end the same curve runs backwards: it ends at the water-like point, and
// its rows lie on the curve from the other end.
TEST(FluidPhaseCriticalCurve, FromTheCO2LikeEnd)
{
  CurveArray a;
  trace(nullptr, kCriticalCurveFromComponent1, 0, 310, 1.25e-4, 1, -1, kArrayOutput, &a);
  const Rows rows = split(a);
  ASSERT_GT(rows.size(), 200u);
  expectPureRow(rows.front(), kCO2Like, 1);
  expectPureRow(rows.back(), kWaterLike, 0);
  EXPECT_NEAR(rows[1][kX1], 1 - 1e-6, 1e-15);
  EXPECT_NEAR(rows[2][kX1], 1 - 1e-6 - 0.005, 1e-12);
  const Rows forward = fromWater();
  // the temperature of the forward curve at the x1 of a backward row, interpolated linearly
  for (size_t k = 2; k + 2 < rows.size(); k += 10) {
    const double x = rows[k][kX1];
    size_t j = 1;
    while (j + 1 < forward.size() && forward[j + 1][kX1] < x)
      ++j;
    const auto &p = forward[j], &q = forward[j + 1];
    const double T = p[kT] + (q[kT] - p[kT]) * (x - p[kX1]) / (q[kX1] - p[kX1]);
    EXPECT_NEAR(rows[k][kT], T, 2e-3) << x;
  }
}

// Water-like and CH4-like without k01: past x1 = 0.36 the curve turns steep and the walk steps
// in T, passes vertical tangents in x1 and a temperature minimum, and climbs to high pressures
// until its steps fail. Each step is at most 0.005 in x1 or 1 K in T, the walk never turns
// back on itself, and every row is a critical point.
TEST(FluidPhaseCriticalCurve, TemperatureStepsAndTurns)
{
  using mixturefluids::kCH4Like;
  Rows rows;
  waterMethane(-1, rows);
  ASSERT_GT(rows.size(), 100u);
  int temperatureSteps = 0, slopeTurns = 0;
  bool xTurned = false, temperatureMinimum = false;
  for (size_t k = 2; k < rows.size(); ++k) {
    SCOPED_TRACE(k);
    const auto &r = rows[k], &p = rows[k - 1];
    // where the curve is steep a point is sharp in x1 at its temperature, not in T at its x1
    const Recheck c = recheck(r, kCH4Like, 0);
    EXPECT_LT(std::min(std::fabs(c.dT), std::fabs(c.dx * r[kDTdx])), 1e-5 * r[kT]);
    const double dx = std::fabs(r[kX1] - p[kX1]), dT = std::fabs(r[kT] - p[kT]);
    EXPECT_TRUE(dx <= 0.005 + 1e-12 || dT <= 1 + 1e-9) << dx << " " << dT;
    if (k >= 3) {
      temperatureSteps += std::fabs(p[kDTdx] * 0.005) > 50;
      slopeTurns += p[kDTdx] * r[kDTdx] < 0;
      xTurned |= (r[kX1] - p[kX1]) * (p[kX1] - rows[k - 2][kX1]) < 0;
      temperatureMinimum |= k + 1 < rows.size() && r[kT] < p[kT] && r[kT] < rows[k + 1][kT];
    }
    // a step that turns back lands on an earlier row (the last steps only crawl)
    if (dx > 1e-4 || dT > 0.1) {
      for (size_t j = 1; j + 1 < k; ++j)
        EXPECT_FALSE(std::fabs(rows[j][kX1] - r[kX1]) < 1e-7 &&
                     std::fabs(rows[j][kT] - r[kT]) < 1e-3)
            << "row " << k << " repeats row " << j;
    }
  }
  EXPECT_GT(temperatureSteps, 20);
  EXPECT_GE(slopeTurns, 2);
  EXPECT_TRUE(xTurned);
  EXPECT_TRUE(temperatureMinimum);
}

// The same curve with a temperature step of +1 K, against the way its x1 steps run (T falls
// as x1 rises): the first temperature step would turn the walk back over the rows it has
// written, and it used to swing there between x1 and temperature steps until the cap of 100000
// points. The walk ends with a message at the point where it turns, errorflag 1, every row
// further on than the one before and a critical point.
TEST(FluidPhaseCriticalCurve, TemperatureStepAgainstTheCurveEnds)
{
  using mixturefluids::kCH4Like;
  Rows rows;
  const Trace t = waterMethane(1, rows);
  EXPECT_EQ(t.errorflag, 1);
  ASSERT_GT(rows.size(), 50u);
  ASSERT_LT(rows.size(), 200u);
  const auto& last = rows.back();
  char expected[128];
  std::snprintf(expected, sizeof expected,
                "Critical curve: the walk turns back at x1 = %.6g, T = %.6g K and stops\n",
                last[kX1], last[kT]);
  EXPECT_EQ(t.err, expected);
  // the turn comes where the curve is steep enough for temperature steps
  EXPECT_GT(std::fabs(last[kDTdx] * 0.005), 50);
  EXPECT_GT(last[kX1], 0.36);
  for (size_t k = 2; k < rows.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_GT(rows[k][kX1], rows[k - 1][kX1]);
    EXPECT_LT(rows[k][kT], rows[k - 1][kT]);
    const Recheck c = recheck(rows[k], kCH4Like, 0);
    EXPECT_LT(std::min(std::fabs(c.dT), std::fabs(c.dx * rows[k][kDTdx])), 1e-5 * rows[k][kT]);
  }
}

// The walk that turns back fails, and its file form leaves an earlier curve of the name as it
// was: its rows up to the turn took the earlier curve's place, with errorflag 1.
TEST(FluidPhaseCriticalCurve, AWalkThatTurnsBackKeepsTheEarlierCurve)
{
  TempDir dir;
  const std::string path = dir.file("crit");
  curvefiles::writeFile(path, "an earlier curve\n");
  mixturefluids::VanDerWaalsMixture f({kWaterLike, mixturefluids::kCH4Like}, kVapour, 0);
  f.temperature(650);
  f.volume(9.5e-5);
  const capturedoutput::Output o = capturedoutput::captured([&] {
    f.calculate_the_critical_curve(path.c_str(), kCriticalCurveFromComponent0, 1, 1, 0.005, 1e-6,
                                   -1, kIgorText, "", nullptr);
  });
  EXPECT_EQ(f.errorflag, 1);
  EXPECT_NE(o.err.find("the walk turns back"), std::string::npos) << o.err;
  EXPECT_EQ(curvefiles::readFile(path), "an earlier curve\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1)
      << "no temporary left";
}

// Formats 1, 2, 5 and 6 carry the same numbers; the IGOR names carry the suffix; pure rows have
// "nan" (text) or NaN (binary, array) in the stability column.
TEST(FluidPhaseCriticalCurve, OutputForms)
{
  TempDir dir;
  CurveArray array;
  trace(nullptr, kCriticalCurveFromComponent0, 0, 650, 9.5e-5, 0, -1, kArrayOutput, &array);
  const std::string igor = dir.file("crit1"), table = dir.file("crit2"), binary = dir.file("crit5");
  trace(igor.c_str(), kCriticalCurveFromComponent0, 0, 650, 9.5e-5, 0, -1, kIgorText, nullptr, "A");
  trace(table.c_str(), kCriticalCurveFromComponent0, 0, 650, 9.5e-5, 0, -1, kTextTable, nullptr);
  trace(binary.c_str(), kCriticalCurveFromComponent0, 0, 650, 9.5e-5, 0, -1, kBinaryStreamed,
        nullptr);

  const std::vector<double> doubles = curvefiles::readDoubles(binary);
  ASSERT_EQ(doubles.size(), array.size());
  for (size_t k = 0; k < array.size(); ++k)
    if (std::isnan(array[k])) {
      EXPECT_TRUE(std::isnan(doubles[k])) << k;
    } else {
      EXPECT_EQ(doubles[k], array[k]) << k;
    }
  EXPECT_TRUE(std::isnan(array[kStab]));

  const std::vector<std::string> igorLines = curvefiles::lines(curvefiles::readFile(igor));
  ASSERT_GE(igorLines.size(), 4u);
  EXPECT_EQ(igorLines[0], "IGOR");
  std::string waves = "WAVES     PA";  // "%5s%s", then " %11s%s" for each further name
  for (const char* name : {"V", "T", "x0", "x1", "u", "h", "s", "a", "g", "um", "hm", "stabi",
                           "rho", "dTdx", "dvdx"}) {
    char field[32];
    std::snprintf(field, sizeof field, " %11s%s", name, "A");
    waves += field;
  }
  EXPECT_EQ(igorLines[1], waves);
  EXPECT_EQ(igorLines[1].substr(0, 25), "WAVES     PA           VA");
  EXPECT_EQ(igorLines[2], "BEGIN");
  EXPECT_EQ(igorLines.back(), "END");
  const std::vector<std::string> tableLines = curvefiles::lines(curvefiles::readFile(table));
  EXPECT_EQ(tableLines[0].substr(0, 27), "#        P(1)         V(2) ");
  EXPECT_NE(tableLines[1].find("         nan "), std::string::npos) << tableLines[1];

  const Rows rows = split(array);
  for (const std::string& path : {igor, table}) {
    const Rows text = curvefiles::textRows(path);
    ASSERT_EQ(text.size(), rows.size()) << path;
    for (size_t k = 0; k < rows.size(); ++k)
      for (int c = 0; c < kRow; ++c) {
        const double v = rows[k][static_cast<size_t>(c)];
        if (std::isnan(v)) {
          EXPECT_TRUE(std::isnan(text[k][static_cast<size_t>(c)]));
          continue;
        }
        EXPECT_NEAR(text[k][static_cast<size_t>(c)], v, 6e-6 * std::fabs(v) + 1e-300)
              << path << " row " << k << " column " << c;
      }
  }
}

// Started at the unstable critical point of the equimolar mixture with the stop flag: that
// point is written, the next one (unstable too) ends the curve, without pure rows.
TEST(FluidPhaseCriticalCurve, StopsAtAnUnstablePoint)
{
  TempDir dir;
  const std::string path = dir.file("crit");
  trace(path.c_str(), kCriticalCurveFromState, 1, 386.2, 64.3e-6, 0.5, -1, kIgorText, nullptr);
  const Rows rows = curvefiles::textRows(path);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_NEAR(rows[0][kT], 386.195, 1e-3);
  EXPECT_NEAR(rows[0][kV], 64.344, 1e-3);
  EXPECT_EQ(rows[0][kX1], 0.5);
  EXPECT_LT(rows[0][kStab], 0);
  EXPECT_LT(rows[1][kStab], 0);
  EXPECT_EQ(curvefiles::lines(curvefiles::readFile(path)).back(), "END");

  // from the stable point, searched in x1 and V at its temperature, to the CO2-like end
  CurveArray a;
  trace(nullptr, kCriticalCurveFromStateAtT, 1, 434.2878, 79.57e-6, 0.45, -1, kArrayOutput, &a);
  const Rows stable = split(a);
  ASSERT_GT(stable.size(), 50u);
  EXPECT_NEAR(stable[0][kT], 434.2878, 1e-9);
  EXPECT_NEAR(stable[0][kX1], 0.5, 1e-6);
  expectPureRow(stable.back(), kCO2Like, 1);
}

// The largest pressure: no retry after a failure above it (the first failures are just past
// x1 = 1, at 74 bar), none needed while the points converge above it.
TEST(FluidPhaseCriticalCurve, LargestPressure)
{
  Trace all, above, below;
  const Rows full = fromWater(&all);
  const Rows same = fromWater(&above, 100e5);  // the curve runs above 100 bar and converges
  const Rows cut = fromWater(&below, 70e5);
  EXPECT_EQ(same.size(), full.size());
  EXPECT_EQ(above.out, all.out);
  std::istringstream out(below.out);
  int failures = 0;
  for (std::string line; std::getline(out, line);)
    failures += line.rfind("lambda ", 0) == 0;
  EXPECT_EQ(failures, 1);
  ASSERT_LT(cut.size(), full.size());
  // the walk ended at its first failure past x1 = 1: the pure end row follows the last point
  expectPureRow(cut.back(), kCO2Like, 1);
  EXPECT_NEAR(cut[cut.size() - 2][kX1], 0.995001, 1e-9);
}

// Early ends: a path that cannot be opened traces nothing; a first point that is not found leaves
// an earlier curve of the name as it was (the header without its end line replaced it); a code
// that writes nothing still creates the file.
TEST(FluidPhaseCriticalCurve, EarlyEnds)
{
  TempDir dir;
  const std::string missing = dir.file("no/such/dir/crit");
  for (char format : {kIgorText, kTextTable, kBinaryStreamed, kNoOutput}) {
    SCOPED_TRACE(static_cast<int>(format));
    const Trace t = trace(missing.c_str(), kCriticalCurveFromComponent0, 0, 650, 9.5e-5, 0, -1,
                          format, nullptr);
    EXPECT_EQ(t.errorflag, 1);
    EXPECT_EQ(t.out, "");  // no search ran
    EXPECT_NE(t.err.find(missing), std::string::npos);
  }

  const std::string path = dir.file("crit");
  curvefiles::writeFile(path, "an earlier curve\n");
  const Trace t = trace(path.c_str(), kCriticalCurveFromState, 0, 1500, 1e-3, 0.5, -1, kIgorText,
                        nullptr);
  EXPECT_EQ(t.errorflag, 1);
  EXPECT_EQ(curvefiles::readFile(path), "an earlier curve\n");

  // format 0: the file is made empty, the curve computed (the phase ends at the CO2-like end)
  const std::string res = dir.file("tata.res");
  std::ofstream(res) << "old";
  auto f = mixturefluids::waterCO2();
  f->temperature(650);
  f->volume(9.5e-5);
  testing::internal::CaptureStdout();
  f->calculate_the_critical_curve(res.c_str(), kCriticalCurveFromComponent0, 0, -1, 0.005, 1e-6,
                                  -1, kNoOutput, "0", nullptr);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(curvefiles::readFile(res), "");
  EXPECT_NEAR(f->T, kCO2Like.Tc(), 1e-6 * kCO2Like.Tc());
}

// A walk that would not end for a long time (x1 steps of 5e-9 from the water-like end) stops
// after 100000 points with errorflag 1, and no row after the stop: near the pure end as it is,
// it does not go on to the pure critical point (whose search would clear the flag). A row is
// written only where the point moved (before, all 100000 points were rows).
TEST(FluidPhaseCriticalCurve, LongWalkStops)
{
  auto f = mixturefluids::waterCO2();
  f->temperature(650);
  f->volume(9.5e-5);
  std::string err;
  CurveArray a;
  {
    QuietStdout quiet;  // the solver's trace of 100000 searches
    testing::internal::CaptureStderr();
    f->calculate_the_critical_curve(nullptr, kCriticalCurveFromComponent0, 1, -1, 5e-9, 1e-6, -1,
                                    kArrayOutput, "", &a);
    err = testing::internal::GetCapturedStderr();
  }
  EXPECT_EQ(err, "Critical curve: 100000 points, the walk stops\n");
  EXPECT_EQ(f->errorflag, 1);
  const double last = 1e-6 + 99999 * 5e-9;
  EXPECT_LT(last, 0.001);
  EXPECT_NEAR(f->x[1], last, 1e-12);
  // the pure start and the mixture points that moved: x1 by 1e-6 or more (T and V move less)
  // since the row before, so about one point in 200
  const Rows rows = split(a);
  ASSERT_GT(rows.size(), 400u);
  ASSERT_LT(rows.size(), 600u);
  for (size_t k = 2; k < rows.size(); ++k)
    EXPECT_GT(rows[k][kX1] - rows[k - 1][kX1], 0.99e-6) << k;
  EXPECT_NEAR(rows.back()[kX1], last, 1e-6);
  EXPECT_FALSE(std::isnan(rows.back()[kStab]));
}

// Steps that cannot move the point, each refused at once with a message and the flag before a
// file is made, an earlier curve's file left as it was: an x1 step or a temperature step of 0,
// one too small to move the point (T near 650 K), or one that is not a number.
TEST(FluidPhaseCriticalCurve, StepsThatCannotMove)
{
  TempDir dir;
  const std::string path = dir.file("crit");
  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  const struct {
    double dx, dT;
  } cases[] = {{0, -1},     {1e-12, -1}, {nan, -1},      {-inf, -1},
               {0.005, 0}, {0.005, 1e-12}, {0.005, nan}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << " " << c.dT);
    curvefiles::writeFile(path, "an earlier curve\n");
    auto f = mixturefluids::waterCO2();
    f->temperature(650);
    f->volume(9.5e-5);
    const capturedoutput::Output o = capturedoutput::captured([&] {
      f->calculate_the_critical_curve(path.c_str(), kCriticalCurveFromComponent0, 1, c.dT, c.dx,
                                      1e-6, -1, kIgorText, "", nullptr);
    });
    EXPECT_NE(o.err.find("must be numbers that move the point"), std::string::npos) << o.err;
    EXPECT_EQ(f->errorflag, 1);
    EXPECT_EQ(curvefiles::readFile(path), "an earlier curve\n");
  }
}

// A singular slope system: a message, and the two outputs keep their values.
TEST(FluidPhaseCriticalCurve, SingularSlopes)
{
  auto f = mixturefluids::waterCO2();  // a block of zeros
  double dTdx = 7, dVdx = 8;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  f->next_critical_point(dTdx, dVdx);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Next critical point : singular matrix\n");
  EXPECT_EQ(dTdx, 7);
  EXPECT_EQ(dVdx, 8);
}

