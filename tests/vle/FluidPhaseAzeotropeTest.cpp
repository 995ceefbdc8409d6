// Azeotropes of van der Waals binaries of equal covolumes, against their closed form: with
// b_0 = b_1 = b the fugacities of a liquid and a vapour of one composition x are equal for both
// components where sum_j x_j a_0j = sum_j x_j a_1j, that is at
//   x1/x0 = (a_0 - a_01)/(a_1 - a_01),
// independent of T, and the mixture there coexists as the one-component van der Waals fluid of
// a(x) = sum_ij x_i x_j a_ij and b (Maxwell's construction). Two water-like components with
// k01 = 0.02 have x1 = 0.5 and a(x) = a (1 - k01/2); one a 1 % larger moves x1 to 0.3757.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TempDir.h"
#include "fluid/CurveFiles.h"
#include "fluid/VanDerWaalsEquilibria.h"
#include "vle/CapturedOutput.h"
#include "vle/MixtureFluids.h"
#include "vle/ResidualJacobian.h"

using namespace kaldux;
using mixturefluids::Component;
using mixturefluids::kWaterLike;

namespace {

constexpr double kK01 = 0.02;

struct Azeotropic {
  const char* name;
  Component c1;
};

// The second component: the water-like one, or one whose a is 1 % larger.
const Azeotropic kFluids[] = {
    {"identical components", {"H2Ob", kWaterLike.a, kWaterLike.b, kWaterLike.M}},
    {"a 1 % larger", {"H2Ob", 1.01 * kWaterLike.a, kWaterLike.b, kWaterLike.M}},
};

std::unique_ptr<mixturefluids::VanDerWaalsMixture> fluid(const Component& c1)
{
  return std::make_unique<mixturefluids::VanDerWaalsMixture>(
      std::vector<Component>{kWaterLike, c1}, kVapour, kK01);
}

// The closed form: x1 of the azeotrope and a(x) there.
struct ClosedForm {
  double x1, a;
};

ClosedForm closedForm(const Component& c1)
{
  const double a0 = kWaterLike.a, a1 = c1.a, a01 = (1 - kK01) * std::sqrt(a0 * a1);
  const double ratio = (a0 - a01) / (a1 - a01);
  const double x1 = ratio / (1 + ratio), x0 = 1 - x1;
  return {x1, x0 * x0 * a0 + 2 * x0 * x1 * a01 + x1 * x1 * a1};
}

}  // namespace

TEST(FluidPhaseAzeotrope, JacobianAgainstDifferences)
{
  auto f = fluid(kFluids[1].c1);
  f->temperature(500);
  residualjacobian::expectMemberMatchesDifferences(*f, &FluidPhase::equationForAzeotrope,
                                                   {48e-6, 400e-6, 0.42});
}

// Points at three temperatures from starts off the solution: the composition of the closed form,
// the pressure and volumes of Maxwell's construction for a(x), the slopes along the line.
TEST(FluidPhaseAzeotrope, PointsAgainstTheClosedForm)
{
  for (const Azeotropic& k : kFluids) {
    SCOPED_TRACE(k.name);
    const ClosedForm c = closedForm(k.c1);
    for (double T : {400.0, 500.0, 600.0}) {
      SCOPED_TRACE(T);
      const testfluids::Saturation s = testfluids::vanDerWaalsSaturation(c.a, kWaterLike.b, T);
      auto f = fluid(k.c1);
      f->calculate_azeotropic_point(T, 1.05 * s.Vl, 0.9 * s.Vv, c.x1 - 0.05);
      ASSERT_EQ(f->errorflag, 0);
      EXPECT_NEAR(f->xl[1], c.x1, 1e-9);
      EXPECT_NEAR(f->P, s.P, 1e-8 * s.P);
      EXPECT_NEAR(f->Vl0, s.Vl, 5e-8 * s.Vl);
      EXPECT_NEAR(f->Vv0, s.Vv, 5e-8 * s.Vv);
      EXPECT_EQ(f->Vl0, f->Vl);
      EXPECT_EQ(f->phaseKind, kVapour);

      double dVl = 0, dVv = 0, dx1 = 1;
      f->next_azeotropic_point(dVl, dVv, dx1);
      ASSERT_EQ(f->errorflag, 0);
      EXPECT_NEAR(dx1, 0, 1e-10);
      // the saturated volumes of Maxwell's construction 0.01 K apart
      using testfluids::vanDerWaalsSaturation;
      const testfluids::Saturation up = vanDerWaalsSaturation(c.a, kWaterLike.b, T + 0.01);
      const testfluids::Saturation down = vanDerWaalsSaturation(c.a, kWaterLike.b, T - 0.01);
      EXPECT_NEAR(dVl, (up.Vl - down.Vl) / 0.02, 1e-5 * std::fabs(dVl));
      EXPECT_NEAR(dVv, (up.Vv - down.Vv) / 0.02, 1e-5 * std::fabs(dVv));
    }
  }
}

// Starts refused at the first evaluation: volumes closer than 1e-10 m3/mol, the liquid volume
// above the vapour's, a composition outside [0, 1].
TEST(FluidPhaseAzeotrope, RefusedStarts)
{
  struct Case {
    const char* name;
    double Vl, Vv, x1;
  } cases[] = {
      {"volumes 5e-11 apart", 60e-6, 60e-6 + 5e-11, 0.5},
      {"liquid above vapour", 400e-6, 50e-6, 0.5},
      {"x1 above 1", 50e-6, 400e-6, 1.01},
      {"x1 below 0", 50e-6, 400e-6, -0.01},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto f = fluid(kFluids[0].c1);
    f->calculate_azeotropic_point(500, k.Vl, k.Vv, k.x1);
    EXPECT_EQ(f->errorflag, 1);
    EXPECT_EQ(f->systemSolver->count, 1);
  }
}

// The line from 500 K upwards in steps of 10 K: every row the closed form's composition, pressure
// and liquid volume; it ends just below the critical temperature of a(x), 8 a(x)/(27 R b).
TEST(FluidPhaseAzeotrope, LineAgainstTheClosedForm)
{
  TempDir dir;
  for (const Azeotropic& k : kFluids) {
    SCOPED_TRACE(k.name);
    const ClosedForm c = closedForm(k.c1);
    const testfluids::Saturation s = testfluids::vanDerWaalsSaturation(c.a, kWaterLike.b, 500);
    const std::string path = dir.file(k.name);
    auto f = fluid(k.c1);
    f->calculate_the_azeotropic_curve(path.c_str(), 10, 500, s.Vl, s.Vv, c.x1);
    EXPECT_EQ(f->errorflag, 0);
    // rows of five numbers with 10 digits, a blank before the line end
    const std::string first = curvefiles::lines(curvefiles::readFile(path)).at(0);
    EXPECT_EQ(first.substr(0, 12), "500.0000000 ");
    EXPECT_EQ(first.back(), ' ');
    const auto rows = curvefiles::textRows(path);
    ASSERT_GT(rows.size(), 10u);
    for (const std::vector<double>& r : rows) {
      ASSERT_EQ(r.size(), 5u);
      SCOPED_TRACE(r[0]);
      const testfluids::Saturation m = testfluids::vanDerWaalsSaturation(c.a, kWaterLike.b, r[0]);
      EXPECT_NEAR(r[3], c.x1, 1e-9);
      EXPECT_NEAR(r[2] + r[3], 1, 1e-9);
      EXPECT_NEAR(r[1] * 1e5, m.P, 1e-7 * m.P);
      EXPECT_NEAR(r[4] * 1e-6, m.Vl, 1e-6 * m.Vl);
    }
    EXPECT_EQ(rows[1][0], 510);
    const double Tc = testfluids::vanDerWaalsCritical(c.a, kWaterLike.b).Tc;
    EXPECT_LT(rows.back()[0], Tc);
    EXPECT_GT(rows.back()[0], Tc - 0.5);
  }
}

// The line's refusals: no start point (an earlier curve of the name left as it was: an empty file
// replaced it), a path that cannot be opened, a step of 0, a phase that is not binary.
TEST(FluidPhaseAzeotrope, LineRefusals)
{
  TempDir dir;
  {
    SCOPED_TRACE("no start point");
    const std::string path = dir.file("none");
    curvefiles::writeFile(path, "an earlier curve\n");
    auto f = fluid(kFluids[0].c1);
    f->calculate_the_azeotropic_curve(path.c_str(), 10, 500, 60e-6, 60e-6, 0.5);
    EXPECT_EQ(f->errorflag, 1);
    EXPECT_EQ(curvefiles::readFile(path), "an earlier curve\n");
  }
  struct Case {
    const char* name;
    std::string path;
    double dT;
    bool ternary;
  } cases[] = {
      {"path in a missing folder", dir.file("missing/az"), 10, false},
      {"step 0", dir.file("zero"), 0, false},
      {"three components", dir.file("ternary"), 10, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::vector<Component> components = {kWaterLike, kFluids[0].c1};
    if (k.ternary)
      components.push_back(mixturefluids::kCO2Like);
    mixturefluids::VanDerWaalsMixture f(components, kVapour, kK01);
    const std::string err = capturedoutput::captured([&] {
                              f.calculate_the_azeotropic_curve(k.path.c_str(), k.dT, 500, 46e-6,
                                                               430e-6, 0.5);
                            }).err;
    EXPECT_EQ(f.errorflag, 1);
    EXPECT_FALSE(err.empty());
    EXPECT_FALSE(std::filesystem::exists(k.path));
  }
}
