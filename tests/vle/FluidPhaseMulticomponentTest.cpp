// Flash and bubble points of n components on one phase playing both sides, and the ternary flash
// driver, on the CO2-like, CH4-like and C3H8-like van der Waals mixtures (k = l = 0): the
// residuals' Jacobians, the binary flash against the binary solver and the equation-of-state
// equilibrium (the reference flash at 250 K and 40 bar), a ternary flash and bubble point
// against the equilibrium object, and the diagram's line of bulk compositions and step control.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "TempDir.h"
#include "bench/QuietStdout.h"
#include "fluid/CurveFiles.h"
#include "vle/EquilibriumSystems.h"
#include "vle/ResidualJacobian.h"

using namespace kaldux;
using mixturefluids::VanDerWaalsMixture;

namespace {

const std::vector<mixturefluids::Component> kTernary = {
    mixturefluids::kCO2Like, mixturefluids::kCH4Like, mixturefluids::kC3H8Like};

using Residual = void (FluidPhase::*)(double*, double*, double**, int&, int, void*);

void checkJacobian(FluidPhase& f, Residual residual, const std::vector<double>& U)
{
  residualjacobian::expectMatchesDifferences(
      [&](double* u, double* G, double** J, int& err) { (f.*residual)(u, G, J, err, 1, nullptr); },
      U);
}

// Runs a solve that prints its trace.
template <class F>
void quietly(F&& run)
{
  testing::internal::CaptureStdout();
  run();
  testing::internal::GetCapturedStdout();
}

}  // namespace

// The flash residual with two components (four rows) and three (a lever row), the bubble
// residual with two and three, at states off their solutions.
TEST(FluidPhaseMulticomponent, JacobiansAgainstDifferences)
{
  VanDerWaalsMixture two(equilibria::co2ch4(), kVapour, 0, 0);
  VanDerWaalsMixture three(kTernary, kVapour, 0, 0);
  for (VanDerWaalsMixture* f : {&two, &three})
    f->temperature(251);
  two.Ptarget = three.Ptarget = 39.5e5;
  const double z2[2] = {0.85, 0.15}, z3[3] = {0.7, 0.2, 0.1};
  std::copy(z2, z2 + 2, two.xf);
  std::copy(z3, z3 + 3, three.xf);
  checkJacobian(two, &FluidPhase::equationForFlashX, {72e-6, 350e-6, 0.11, 0.21});
  checkJacobian(three, &FluidPhase::equationForFlashX,
                {80e-6, 355e-6, 0.17, 0.11, 0.31, 0.05});
  two.xl[0] = 0.9;
  two.xl[1] = 0.1;
  three.xl[0] = 0.72;
  three.xl[1] = 0.17;
  three.xl[2] = 0.11;
  checkJacobian(two, &FluidPhase::equationForBubblePointX, {72e-6, 350e-6, 0.21});
  checkJacobian(three, &FluidPhase::equationForBubblePointX, {80e-6, 355e-6, 0.31, 0.05});
}

// The reference flash by three solvers: this one with two components, the binary flash and the
// equation-of-state equilibrium, for both compositions and both volumes.
TEST(FluidPhaseMulticomponent, ThreeSolversOfTheBinaryFlash)
{
  VanDerWaalsMixture f(equilibria::co2ch4(), kVapour, 0, 0);
  const double x[2] = {0.95, 0.05}, y[2] = {0.7, 0.3}, z[2] = {0.85, 0.15};
  quietly([&] { f.calculate_flash_pointX(250, 40e5, 75e-6, 400e-6, x, y, z); });
  ASSERT_EQ(f.errorflag, 0);
  const double multi[4] = {f.xl[0], f.xv[0], f.Vl, f.Vv};

  VanDerWaalsMixture b(equilibria::co2ch4(), kVapour, 0, 0);
  b.calculate_flash_point(250, 40e5, 75e-6, 400e-6, 0.05, 0.3);
  ASSERT_EQ(b.errorflag, 0);
  const double binary[4] = {b.xl[0], b.xv[0], b.Vl, b.Vv};

  equilibria::System s;
  s.referenceFlash();
  ASSERT_EQ(s.e.error_flag, 0);
  const double eos[4] = {s.e.x[0], s.e.y[0], s.liquid.V, s.vapour.V};

  const double reference[4] = {equilibria::kX, equilibria::kY, equilibria::kVl, equilibria::kVv};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const double tolerance = k < 2 ? 1e-6 : 1e-6 * reference[k];
    EXPECT_NEAR(multi[k], reference[k], tolerance);
    EXPECT_NEAR(binary[k], multi[k], tolerance);
    EXPECT_NEAR(eos[k], multi[k], tolerance);
  }
  EXPECT_EQ(f.Vl0, f.Vl);
  EXPECT_EQ(f.Vv0, f.Vv);
}

// A ternary flash keeps x, y and z on one line with equal fugacities: the tie line of the
// equation-of-state equilibrium; a bulk that no tie line holds is no flash. A ternary bubble
// point: the equilibrium object's.
TEST(FluidPhaseMulticomponent, TernaryFlashAndBubblePoint)
{
  equilibria::System s(kTernary, {0.7, 0.2, 0.1});
  s.flash(250, 40);
  ASSERT_EQ(s.e.error_flag, 0);

  VanDerWaalsMixture f(kTernary, kVapour, 0, 0);
  const double x[3] = {0.75, 0.15, 0.10}, y[3] = {0.6, 0.35, 0.05}, z[3] = {0.7, 0.2, 0.1};
  quietly([&] { f.calculate_flash_pointX(250, 40e5, 80e-6, 360e-6, x, y, z); });
  ASSERT_EQ(f.errorflag, 0);
  const double nV = (z[0] - f.xl[0]) / (f.xv[0] - f.xl[0]);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(f.xl[i], s.e.x[static_cast<size_t>(i)], 1e-6);
    EXPECT_NEAR(f.xv[i], s.e.y[static_cast<size_t>(i)], 1e-6);
    EXPECT_NEAR((1 - nV) * f.xl[i] + nV * f.xv[i], z[i], 1e-9);  // on one line
  }
  EXPECT_NEAR(nV, s.e.nV, 1e-6);
  equilibria::expectEquilibrium(kTernary, 250, 40, {f.xl[0], f.xl[1], f.xl[2]},
                                {f.xv[0], f.xv[1], f.xv[2]});

  // a liquid bulk: the solve ends on a tie line of the bulk's line that does not hold it (a
  // negative vapour amount), no flash of it
  VanDerWaalsMixture one(kTernary, kVapour, 0, 0);
  const double liquidBulk[3] = {0.7, 0.1, 0.2};
  quietly([&] { one.calculate_flash_pointX(250, 40e5, 80e-6, 360e-6, x, y, liquidBulk); });
  EXPECT_EQ(one.errorflag, 1);

  // the bubble point of the flash's liquid: 40 bar and the flash's vapour
  const double liquid[3] = {f.xl[0], f.xl[1], f.xl[2]};
  quietly([&] { f.calculate_bubble_pointX(250, 80e-6, 360e-6, liquid, y); });
  ASSERT_EQ(f.errorflag, 0);
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(f.xv[i], s.e.y[static_cast<size_t>(i)], 1e-6);
  EXPECT_NEAR(f.P, 40e5, 1e-5 * 40e5);
  double Vl = 0, Vv = 0;
  equilibria::expectEquilibrium(kTernary, 250, f.P * 1e-5, {liquid[0], liquid[1], liquid[2]},
                                {f.xv[0], f.xv[1], f.xv[2]}, 1e-6, &Vl, &Vv);
  EXPECT_NEAR(f.Vl0, Vl, 1e-6 * Vl);
  EXPECT_NEAR(f.Vv0, Vv, 1e-5 * Vv);
}

// Diagrams at 250 K and 40 bar in steps of 0.05 of z0, z1:z2 kept: from z = (0.7, 0.2, 0.1) the
// bulk stays two-phase down to the CH4-C3H8 edge, where the diagram ends (the next bulk lies
// outside the triangle); from (0.7, 0.24, 0.06) it leaves the two-phase region inside the
// triangle: the flash fails there (no tie line holds the bulk), the step is halved for the rest
// of the diagram, and the diagram ends there as it should, with the flag clear (it was set, a
// success shown as a failure) and the end said. Every fraction of every row (both
// phases and the bulk) lies in [0, 1], and every row is a tie line through its bulk: an
// equilibrium on fresh models with the bulk between its phases. "END" closes the file; no file
// when the first flash fails.
TEST(FluidPhaseMulticomponent, TernaryDiagram)
{
  struct Case {
    double z1, z2;
    bool reachesTheEdge;
  } cases[] = {{0.2, 0.1, true}, {0.24, 0.06, false}};
  const double x[3] = {0.75, 0.15, 0.10}, y[3] = {0.6, 0.35, 0.05};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.z1);
    TempDir dir(true);
    VanDerWaalsMixture f(kTernary, kVapour, 0, 0);
    testing::internal::CaptureStderr();
    quietly([&] { f.calculateTernary(250, 40e5, c.z1, c.z2, 0.05, "A", 80e-6, 360e-6, x, y); });
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(f.errorflag, 0) << err;
    EXPECT_EQ(err.find("outside the triangle") != std::string::npos, c.reachesTheEdge) << err;
    EXPECT_EQ(err.find("leaves the two-phase region") != std::string::npos, !c.reachesTheEdge)
        << err;
    const std::vector<std::string> lines = curvefiles::lines(curvefiles::readFile("terA"));
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ(lines[0], "IGOR");
    EXPECT_EQ(curvefiles::words(lines[1]),
              (std::vector<std::string>{"WAVES", "TA", "PA", "vlA", "vvA", "x0A", "x1A", "x2A",
                                        "y0A", "y1A", "y2A", "z0A", "z1A", "z2A"}));
    EXPECT_EQ(lines.back(), "END");
    const std::vector<std::vector<double>> rows = curvefiles::textRows("terA");
    ASSERT_EQ(rows.size(), lines.size() - 4);
    double step = 0.05;
    bool halved = false;
    for (size_t k = 0; k < rows.size(); ++k) {
      SCOPED_TRACE(k);
      const std::vector<double>& r = rows[k];
      ASSERT_EQ(r.size(), 13u);
      for (size_t i = 4; i < 13; ++i) {
        EXPECT_GE(r[i], 0) << i;
        EXPECT_LE(r[i], 1) << i;
      }
      EXPECT_NEAR(r[11] / r[12], c.z1 / c.z2, 1e-4);
      if (k > 0) {
        const double fall = rows[k - 1][10] - r[10];
        if (fall < 0.75 * step) {  // a failure halved the step, at least once
          step /= std::round(step / fall);
          halved = true;
        }
        EXPECT_NEAR(fall, step, 1e-5);
      }
      // x, y and z on one line, z between x and y (the vapour moles from the component that
      // differs most)
      int m = 0;
      for (int i = 1; i < 3; ++i)
        if (std::fabs(r[7 + i] - r[4 + i]) > std::fabs(r[7 + m] - r[4 + m]))
          m = i;
      const double nV = (r[10 + m] - r[4 + m]) / (r[7 + m] - r[4 + m]);
      EXPECT_GE(nV, -1e-6);
      EXPECT_LE(nV, 1 + 1e-6);
      for (int i = 0; i < 3; ++i)
        EXPECT_NEAR((1 - nV) * r[4 + i] + nV * r[7 + i], r[10 + i], 2e-5);
      equilibria::expectEquilibrium(kTernary, 250, r[1], {r[4], r[5], r[6]}, {r[7], r[8], r[9]},
                                    5e-5);
    }
    EXPECT_EQ(halved, !c.reachesTheEdge);
    if (c.reachesTheEdge) {
      EXPECT_NEAR(rows[0][4], 0.716895, 1e-6);  // the ternary flash's liquid
      EXPECT_LT(rows.back()[10], 1e-9);         // z0 at the edge, and with it x0 and y0
      EXPECT_LT(rows.back()[4], 1e-6);
      EXPECT_LT(rows.back()[7], 1e-6);
    } else {
      EXPECT_GT(rows.back()[10], 0.1);
    }
  }

  TempDir dir(true);
  VanDerWaalsMixture g(kTernary, kVapour, 0, 0);
  testing::internal::CaptureStdout();
  g.calculateTernary(250, 400e5, 0.2, 0.1, 0.05, "B", 80e-6, 360e-6, x, y);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("Cannot find first point\n"),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists("terB"));
}

// Refused before any flash, with a message, the flag and no file: steps that cannot move the
// bulk (0, no number, 1e-12 of a fraction), z1 + z2 not positive, and a phase of two
// components. Before, each returned with the flag clear, and a step of 1e-12 wrote 100000 rows
// of one point.
TEST(FluidPhaseMulticomponent, TernaryDiagramRefusals)
{
  const double x[3] = {0.75, 0.15, 0.10}, y[3] = {0.6, 0.35, 0.05};
  struct Case {
    const char* what;
    double z1, z2, step;
    const char* message;
  } cases[] = {
      {"step 0", 0.2, 0.1, 0, "must be a number that moves the point"},
      {"step NaN", 0.2, 0.1, std::numeric_limits<double>::quiet_NaN(), "moves the point"},
      {"step 1e-12", 0.2, 0.1, 1e-12, "moves the point"},
      {"step infinite", 0.2, 0.1, std::numeric_limits<double>::infinity(), "moves the point"},
      {"z1 + z2 = 0", 0, 0, 0.05, "z1 + z2 > 0 is needed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir(true);
    VanDerWaalsMixture f(kTernary, kVapour, 0, 0);
    testing::internal::CaptureStderr();
    quietly([&] { f.calculateTernary(250, 40e5, c.z1, c.z2, c.step, "R", 80e-6, 360e-6, x, y); });
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(f.errorflag, 1);
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists("terR"));
  }
  TempDir dir(true);
  VanDerWaalsMixture binary({mixturefluids::kCO2Like, mixturefluids::kCH4Like}, kVapour, 0, 0);
  testing::internal::CaptureStderr();
  binary.calculateTernary(250, 40e5, 0.2, 0.1, 0.05, "R", 80e-6, 360e-6, x, y);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("not three"), std::string::npos);
  EXPECT_EQ(binary.errorflag, 1);
  EXPECT_FALSE(std::filesystem::exists("terR"));
}

// A step of 1e-7 moves the bulk, but 100000 flashes take it only 0.01 of the way: the walk
// stops there with a message and the flag (before: flag 0). Stopped short of its end, it wrote
// its rows over an earlier diagram of the name all the same: now that stays. Each row is a point
// that moved: no row repeats the one before it to the printed digits (before, ten rows of one
// printed point followed each other), and the rows' bulk falls by the steps they took, here
// over 0.0037 of z0 from (0.2775, 0.578, 0.1445) to where the bulk leaves the two-phase region.
TEST(FluidPhaseMulticomponent, TernaryDiagramCapAndMovedRows)
{
  TempDir dir(true);
  const double x[3] = {0.75, 0.15, 0.10}, y[3] = {0.6, 0.35, 0.05};
  VanDerWaalsMixture f(kTernary, kVapour, 0, 0);
  const std::string earlier = "IGOR\nWAVES an earlier diagram\nBEGIN\nEND\n";
  curvefiles::writeFile("terC", earlier);
  testing::internal::CaptureStderr();
  {
    QuietStdout quiet;  // the trace of 100000 flashes
    f.calculateTernary(250, 40e5, 0.2, 0.1, 1e-7, "C", 80e-6, 360e-6, x, y);
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Ternary diagram: 100000 points, the walk stops short of its end; terC is not "
            "written\n");
  EXPECT_EQ(f.errorflag, 1);
  EXPECT_EQ(curvefiles::readFile("terC"), earlier);

  // the liquid and vapour of the start as the walk from (0.7, 0.24, 0.06) in steps of 0.05
  // finds them there
  const double xNear[3] = {0.31, 0.33, 0.36}, yNear[3] = {0.28, 0.577, 0.143};
  VanDerWaalsMixture g(kTernary, kVapour, 0, 0);
  testing::internal::CaptureStderr();
  {
    QuietStdout quiet;
    g.calculateTernary(250, 40e5, 0.578, 0.1445, 1e-7, "M", 99e-6, 369e-6, xNear, yNear);
  }
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(g.errorflag, 0) << err;
  const std::string leaves = "the bulk leaves the two-phase region after z0 = ";
  const size_t at = err.find(leaves);
  ASSERT_NE(at, std::string::npos) << err;
  const std::vector<std::string> lines = curvefiles::lines(curvefiles::readFile("terM"));
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines.back(), "END");
  const std::vector<std::vector<double>> rows = curvefiles::textRows("terM");
  ASSERT_GT(rows.size(), 1000u);
  EXPECT_LT(rows.size(), 37500u);  // fewer rows than points: the ones that moved
  for (size_t k = 1; k < lines.size() - 4; ++k)
    ASSERT_NE(lines[k + 3], lines[k + 2]) << "row " << k;
  EXPECT_NEAR(rows.front()[10], 0.2775, 1e-12);
  EXPECT_NEAR(rows.back()[10], std::stod(err.substr(at + leaves.size())), 1e-6);
  for (size_t k = 1; k < rows.size(); ++k)
    ASSERT_LT(rows[k][10], rows[k - 1][10]) << "row " << k;
}

// The third component alone, x = (0, 0, 1): the major component is index 2 and its saturation
// (at T and along the curve) is that of the C3H8-like fluid on its own, Maxwell's
// construction of its van der Waals equation (Tc = 369.9 K). The curve took index 1, a
// component absent from the fluid, whenever x0 was not 1.
TEST(FluidPhaseMulticomponent, ThirdComponentAloneIsServedItsOwnSaturation)
{
  TempDir dir;
  const mixturefluids::Component& c3 = mixturefluids::kC3H8Like;
  VanDerWaalsMixture f(kTernary, kVapour, 0, 0);
  f.composition({0, 0, 1});
  ASSERT_EQ(f.getMajorComponentIndex(), 2);

  const double T = 300;
  f.calculateTheSaturationPressure(T);
  ASSERT_EQ(f.errorflag, 0);
  const testfluids::Saturation s = testfluids::vanDerWaalsSaturation(c3.a, c3.b, T);
  EXPECT_NEAR(f.P, s.P, 1e-7 * s.P);
  EXPECT_NEAR(f.Vl, s.Vl, 1e-7 * s.Vl);
  EXPECT_NEAR(f.Vv, s.Vv, 1e-7 * s.Vv);

  quietly([&] { f.calculateTheSaturationCurveFromT(T, "c3"); });
  EXPECT_EQ(f.errorflag, 0);
  const std::vector<std::vector<double>> rows = curvefiles::textRows("satuc3");
  ASSERT_GT(rows.size(), 60u);
  for (size_t k : {size_t{0}, size_t{30}, size_t{60}}) {
    const double t = rows[k][3];
    SCOPED_TRACE(t);
    ASSERT_LT(t, c3.Tc());
    const testfluids::Saturation e = testfluids::vanDerWaalsSaturation(c3.a, c3.b, t);
    EXPECT_NEAR(1e5 * rows[k][0], e.P, 1e-5 * e.P);
    EXPECT_NEAR(1e-6 * rows[k][1], e.Vl, 1e-5 * e.Vl);
    EXPECT_NEAR(1e-6 * rows[k][2], e.Vv, 1e-5 * e.Vv);
  }
  EXPECT_NEAR(rows.back()[3], c3.Tc(), 1e-4 * c3.Tc()) << "the curve ends at its critical point";
}
