// The fit of k01 and l01 of the water-like and CO2-like van der Waals binary to a critical curve
// made of its own critical points, its reports and refusals, and the map of the pure-fluid
// critical residuals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "fluid/CurveFiles.h"
#include "kaldux/fluid/CriticalBlock.h"
#include "vle/CapturedOutput.h"
#include "vle/MixtureFluids.h"

using namespace kaldux;

namespace {

struct Measured {
  double T, P, x1, V;  // K, bar, -, m3/mol
};

// Critical points of the fluid with (k01, l01) = (0.1, 0.02) at eight compositions, each
// searched from a start near the curve.
std::vector<Measured> measuredCurve()
{
  auto f = mixturefluids::waterCO2(kVapour, 0.1);
  f->set_model_parameter(1, 0.02);
  const Measured starts[] = {{630, 0, 0.05, 90e-6},   {598, 0, 0.13, 87.6e-6},
                             {547, 0, 0.255, 84e-6},  {493, 0, 0.38, 81e-6},
                             {440, 0, 0.505, 80.7e-6}, {399, 0, 0.63, 88.7e-6},
                             {364, 0, 0.755, 102e-6}, {331, 0, 0.88, 116e-6}};
  std::vector<Measured> points;
  for (const Measured& s : starts) {
    setBinaryComposition(*f, s.x1);
    f->temperature(s.T);
    f->volume(s.V);
    f->search_a_critical_point(kCriticalPointTV);
    if (f->errorflag == 0)
      points.push_back({f->T, f->P * 1e-5, s.x1, f->V});
  }
  return points;
}

// The data file: the estimate of V 2 % off, stdP 1e4 Pa, stdx 0.01; extra lines as given.
void writeData(const std::string& path, const std::vector<Measured>& points,
               const std::string& header = "T Pr x1 Vest stdP stdx", const std::string& extra = "")
{
  std::FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fprintf(f, "%s\n", header.c_str());
  for (const Measured& m : points)
    std::fprintf(f, "%.17g %.17g %.17g %.17g 1e4 0.01\n", m.T, m.P, m.x1, m.V * 1.02);
  std::fputs(extra.c_str(), f);
  std::fclose(f);
}

struct Fit {
  short errorflag;
  double k01, l01;
  std::string out, err;
};

Fit fit(const std::string& path)
{
  auto f = mixturefluids::waterCO2(kVapour, 0.08);
  const capturedoutput::Output o =
      capturedoutput::captured([&] { f->fit_the_critical_curve(path.c_str(), 0.08, 0); });
  Fit r;
  r.out = o.out;
  r.err = o.err;
  r.errorflag = f->errorflag;
  r.k01 = f->k01();
  r.l01 = f->l01();
  return r;
}

}  // namespace

// From (0.08, 0) both parameters come back; the ".res" rows are the data again (measured
// pressures in bar), each with status 0, also on the standard output; a row with a missing value
// is left out with a message.
TEST(FluidPhaseCriticalFit, RecoversTheParametersOfItsOwnCurve)
{
  TempDir dir;
  const std::vector<Measured> points = measuredCurve();
  ASSERT_EQ(points.size(), 8u);
  const std::string path = dir.file("crit.dat");
  writeData(path, points, "T Pr x1 Vest stdP stdx", "400 nan 0.5 8e-5 1e4 0.01\n");
  const Fit r = fit(path);
  EXPECT_EQ(r.errorflag, 0);
  EXPECT_NEAR(r.k01, 0.1, 1e-6);
  EXPECT_NEAR(r.l01, 0.02, 1e-6);
  EXPECT_NE(r.err.find("row 9 has a missing value"), std::string::npos) << r.err;
  EXPECT_NE(curvefiles::readFile(path + ".hist").find("Regression summary"), std::string::npos);

  const std::vector<std::string> rows = curvefiles::lines(curvefiles::readFile(path + ".res"));
  ASSERT_EQ(rows.size(), points.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(r.out.find(rows[i] + "\n"), std::string::npos);
    const std::vector<double> v = curvefiles::numbers(rows[i]);  // T, P, Pm, x1, x1m, status
    ASSERT_EQ(v.size(), 6u);
    const Measured& m = points[i];
    EXPECT_NEAR(v[0], m.T, 1e-5 * m.T);
    EXPECT_NEAR(v[1], m.P, 1e-5 * m.P);
    EXPECT_NEAR(v[2], m.P, 1e-5 * m.P);  // bar, as in the data
    EXPECT_EQ(v[3], m.x1);
    EXPECT_EQ(v[4], m.x1);
    EXPECT_EQ(v[5], 0);
  }
}

// One row for two parameters: the regression's own check refuses it ("Ill-defined parameter
// matrix", a non-zero flag); the comparison is still written.
TEST(FluidPhaseCriticalFit, OneRow)
{
  TempDir dir;
  std::vector<Measured> points = measuredCurve();
  points.resize(1);
  const std::string path = dir.file("one.dat");
  writeData(path, points);
  const Fit r = fit(path);
  EXPECT_NE(r.errorflag, 0);
  EXPECT_NE(curvefiles::readFile(path + ".hist").find("Ill-defined parameter matrix"),
            std::string::npos);
  EXPECT_EQ(curvefiles::lines(curvefiles::readFile(path + ".res")).size(), 1u);
}

// A file that is not there, or lacks a column: a message, nothing fitted, nothing written.
TEST(FluidPhaseCriticalFit, RefusedFiles)
{
  TempDir dir;
  const std::vector<Measured> points = measuredCurve();
  struct Case {
    const char* what;
    const char* name;
    const char* header;  // null: no file
    const char* message;
  } cases[] = {
      {"missing file", "none.dat", nullptr, "cannot be read"},
      {"no stdx column", "nostdx.dat", "T Pr x1 Vest stdP other", "lacks one of the columns"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir.file(c.name);
    if (c.header)
      writeData(path, points, c.header);
    const Fit r = fit(path);
    EXPECT_EQ(r.errorflag, 1);
    EXPECT_EQ(r.k01, 0.08);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("nothing fitted"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(path + ".hist"));
    EXPECT_FALSE(std::filesystem::exists(path + ".res"));
  }
}

// The map around the water-like critical point: "mapcrit0" with the waves x00, x10, res0 and f0,
// 102 columns of T (100 made odd, rows in pairs) of 100 volumes, each row the residuals
// (|A_VV + A_VVV|, A_VV) of the pure-fluid critical point evaluated at its T and V.
TEST(FluidPhaseCriticalFit, MapOfTheCriticalField)
{
  TempDir dir(true);
  auto f = mixturefluids::waterCO2(kVapour, 0.1);
  setBinaryComposition(*f, 0);
  const mixturefluids::Component& w = mixturefluids::kWaterLike;
  f->TcEstimate = w.Tc();
  f->VcEstimate = w.Vc();
  f->mapTheCriticalField();
  const std::vector<std::string> lines = curvefiles::lines(curvefiles::readFile("mapcrit0"));
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "IGOR");
  EXPECT_EQ(lines[1], "WAVES x00 x10 res0 f0");
  EXPECT_EQ(lines[2], "BEGIN");
  EXPECT_EQ(lines.back(), "END");
  std::vector<std::vector<double>> rows;
  for (const std::string& l : lines)
    if (!l.empty() && l != "IGOR" && l != "BEGIN" && l != "END" && l.rfind("WAVES", 0) != 0)
      rows.push_back(curvefiles::numbers(l));
  ASSERT_EQ(rows.size(), 102u * 100u);

  auto g = mixturefluids::waterCO2(kVapour, 0.1);
  setBinaryComposition(*g, 0);
  const double d0 = 400.0 / 100, d1 = 1.5e-4 / 99;
  for (size_t r : {size_t{0}, size_t{99}, size_t{150}, size_t{5077}, rows.size() - 1}) {
    SCOPED_TRACE(r);
    const double T = w.Tc() - 200 + static_cast<double>(r / 100) * d0;
    const double V = w.Vc() - 5e-5 + static_cast<double>(r % 100) * d1;
    EXPECT_NEAR(rows[r][0], T, 1e-6);
    EXPECT_NEAR(rows[r][1], V, 1e-6);
    double U[2] = {T, V}, G[2] = {0, 0};
    int err = 0;
    g->equationForCalculatingCriticalPoint1(U, G, nullptr, err, 0, nullptr);
    ASSERT_EQ(err, 0);
    EXPECT_NEAR(rows[r][2], std::fabs(G[0] + G[1]), 1e-9 * std::fabs(G[0] + G[1]) + 1e-6);
    EXPECT_NEAR(rows[r][3], G[0], 1e-9 * std::fabs(G[0]) + 1e-6);
  }
}
