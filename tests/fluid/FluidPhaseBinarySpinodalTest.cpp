// Spinodal and equilibrium points and spinodal curves of the van der Waals binary of the test
// fluids, against its closed forms: at fixed composition the mixture is a one-fluid van der
// Waals fluid (a(x), b(x)), so its mechanical spinodal is that fluid's; the diffusion spinodal
// is the root of D2 = A_VV A_xx - A_xV^2; paired equilibrium states have the fugacities of the
// spinodal state.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TempDir.h"
#include "fluid/CurveFiles.h"
#include "fluid/TestFluids.h"
#include "fluid/VanDerWaalsBinaryClosedForm.h"
#include "fluid/VanDerWaalsEquilibria.h"
#include "kaldux/fluid/CriticalBlock.h"
#include "kaldux/fluid/FluidPhase.h"
#include "vle/MixtureFluids.h"
#include "TraceSwitch.h"

using namespace kaldux;
using testfluids::BinaryClosedForm;
using testfluids::R;
using testfluids::VanDerWaalsBinary;

namespace {

const BinaryClosedForm cf;
// below the critical temperature of the mixture of x = 0.3 (523.7 K)
constexpr double kT = 500;

// Pseudo-critical temperature of the one-fluid mixture of composition x.
double pseudoCriticalTemperature(double x)
{
  return 8 * cf.a(x) / (27 * R * cf.b(x));
}

// The roots of D2 in V at (T, x), liquid side first: sign changes on a 1 % grid, bisected.
std::vector<double> diffusionSpinodalVolumes(double T, double x)
{
  std::vector<double> roots;
  auto d2 = [&](double V) { return cf.D2(T, V, x); };
  for (double V = 1.01 * cf.b(x); V < 1e-3; V *= 1.01) {
    double lo = V, hi = 1.01 * V;
    if ((d2(lo) > 0) == (d2(hi) > 0))
      continue;
    for (int k = 0; k < 200; ++k) {
      const double mid = 0.5 * (lo + hi);
      if ((d2(mid) > 0) == (d2(lo) > 0))
        lo = mid;
      else
        hi = mid;
    }
    roots.push_back(0.5 * (lo + hi));
  }
  return roots;
}

// The root of D2 in V at (T, x) next to V (within 1 %).
double diffusionSpinodalVolumeNear(double T, double x, double V)
{
  double lo = 0.99 * V, hi = 1.01 * V;
  if ((cf.D2(T, lo, x) > 0) == (cf.D2(T, hi, x) > 0))
    return NAN;
  for (int k = 0; k < 200; ++k) {
    const double mid = 0.5 * (lo + hi);
    if ((cf.D2(T, mid, x) > 0) == (cf.D2(T, lo, x) > 0))
      lo = mid;
    else
      hi = mid;
  }
  return 0.5 * (lo + hi);
}

// The van der Waals binary refusing, as states of its substance, those above a pressure (as
// Hill's water refuses its band of temperatures): the rows a curve must leave out.
class RefusingAbove : public VanDerWaalsBinary {
public:
  explicit RefusingAbove(double PmaxBar) : PmaxBar_(PmaxBar) {}
  bool refusesState(double, double Pbar, double, bool) override
  {
    refusal.clear();
    if (!(Pbar > PmaxBar_))
      return false;
    refusal = "above " + std::to_string(static_cast<int>(PmaxBar_)) + " bar";
    return true;
  }

private:
  double PmaxBar_;
};

template <class F>
std::string stdoutOf(F f)
{
  testing::internal::CaptureStdout();
  f();
  return testing::internal::GetCapturedStdout();
}

}  // namespace

// The mechanical spinodal at fixed composition is that of the one-fluid van der Waals fluid.
TEST(FluidPhaseBinarySpinodal, MechanicalSpinodalPointOfTheOneFluidMixture)
{
  for (double x : {0.3, 0.6}) {
    const double T = 0.8 * pseudoCriticalTemperature(x);
    for (int branch : {0, 1}) {
      SCOPED_TRACE("x " + std::to_string(x) + " branch " + std::to_string(branch));
      const double expected = testfluids::vanDerWaalsSpinodalVolume(cf.a(x), cf.b(x), T, branch);
      VanDerWaalsBinary fluid;
      fluid.composition({1 - x, x});
      fluid.calculateMechanicalSpinodalPoint(T, 1.03 * expected);
      ASSERT_EQ(fluid.errorflag, 0);
      EXPECT_NEAR(fluid.V, expected, 1e-10 * expected);
      EXPECT_NEAR(cf.dPdV(T, fluid.V, x), 0.0, 1e-8 * R * T / (expected * expected));
      EXPECT_NEAR(fluid.P, cf.P(T, fluid.V, x), 1e-6 * std::fabs(fluid.P) + 1e-3);
    }
  }

  // a phase of one component has no mixture sum
  testfluids::VanDerWaals pure;
  testing::internal::CaptureStderr();
  pure.calculateMechanicalSpinodalPoint(500, 5e-5);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("not a binary"), std::string::npos);
  EXPECT_EQ(pure.errorflag, 1);
}

// The diffusion spinodal solved in V (both roots) and in x; the liquid-side solve rejects
// the root where dD2/dx > 0.
TEST(FluidPhaseBinarySpinodal, DiffusionSpinodalPointsInVolumeAndComposition)
{
  const double x = 0.3;
  const std::vector<double> roots = diffusionSpinodalVolumes(kT, x);
  ASSERT_EQ(roots.size(), 2u);
  for (double root : roots) {
    SCOPED_TRACE("root " + std::to_string(1e6 * root));
    VanDerWaalsBinary fluid;
    const std::string line =
        stdoutOf([&] { fluid.calculateSpinodalPointInMixtureIterateV(kT, 1.02 * root, x); });
    ASSERT_EQ(fluid.errorflag, 0);
    EXPECT_NEAR(fluid.V, root, 1e-9 * root);
    EXPECT_EQ(fluid.x[1], x);
    char expected[80];
    std::snprintf(expected, sizeof expected, "0 %10f %10f %10f\n", kT, 1e6 * fluid.V,
                  1e-5 * fluid.P);
    EXPECT_EQ(line, expected);

    // in x at the root's volume, from 0.02 off; its solver's trace when traces are wanted
    const TraceSwitch traced(true);
    const std::string trace =
        stdoutOf([&] { fluid.calculateSpinodalPointInMixtureIterateX(kT, root, x + 0.02); });
    ASSERT_EQ(fluid.errorflag, 0);
    EXPECT_NEAR(fluid.x[1], x, 1e-9);
    EXPECT_NEAR(fluid.x[0], 1 - x, 1e-9);
    EXPECT_NE(trace.find("i  1"), std::string::npos) << "the solver prints its trace";
    std::snprintf(expected, sizeof expected, "0 %f %f\n", root, fluid.x[1]);
    EXPECT_EQ(trace.substr(trace.rfind('\n', trace.size() - 2) + 1), expected);
  }

  // the liquid side takes the root with dD2/dx <= 0 only (at 300 K and x = 0.05 the liquid
  // root has dD2/dx < 0, the vapour root dD2/dx > 0)
  const std::vector<double> sides = diffusionSpinodalVolumes(300, 0.05);
  ASSERT_EQ(sides.size(), 2u);
  ASSERT_LT(cf.dD2dx(300, sides[0], 0.05), 0.0);
  ASSERT_GT(cf.dD2dx(300, sides[1], 0.05), 0.0);
  for (int k : {0, 1}) {
    VanDerWaalsBinary fluid;
    stdoutOf(
        [&] { fluid.calculateLiquidSpinodalPointInMixtureIterateV(300, 1.01 * sides[k], 0.05); });
    EXPECT_EQ(fluid.errorflag, k) << k;
    EXPECT_EQ(fluid.evaluationError, k) << k;
    if (k == 0) {
      EXPECT_NEAR(fluid.V, sides[0], 1e-9 * sides[0]);
    }
  }

  // a negative start volume: no solve, only the composition is set
  VanDerWaalsBinary fluid;
  fluid.temperature(450);
  fluid.volume(1e-4);
  EXPECT_EQ(stdoutOf([&] { fluid.calculateSpinodalPointInMixtureIterateV(kT, -1e-4, 0.4); }),
            "");
  EXPECT_EQ(fluid.evaluationError, 1);
  EXPECT_EQ(fluid.errorflag, 1) << "a failure for the caller";
  EXPECT_EQ(fluid.x[1], 0.4);
  EXPECT_EQ(fluid.T, 450);
  EXPECT_EQ(fluid.V, 1e-4);
}

// The one-unknown residuals against the closed forms and central differences of themselves;
// points outside their domain are flagged.
TEST(FluidPhaseBinarySpinodal, OneUnknownResiduals)
{
  using Member = void (FluidPhase::*)(double, double&, double&);
  const double x = 0.35, V = 9e-5;
  struct Case {
    const char* name;
    Member member;
    double u;
    double f;  // closed form
  } cases[] = {
      {"mechanical", &FluidPhase::equationForCalculatingMechanicalSpinodal, V,
       cf.derivative(2, 0, 0, kT, V, x)},
      {"diffusion in V", &FluidPhase::equationForCalculatingSpinodalFromV, V, cf.D2(kT, V, x)},
      {"liquid diffusion in V", &FluidPhase::equationForCalculatingLiquidSpinodalFromV, V,
       cf.D2(kT, V, x)},
      {"diffusion in x", &FluidPhase::equationForCalculatingSpinodalFromX, x, cf.D2(kT, V, x)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VanDerWaalsBinary fluid;
    fluid.temperature(kT);
    fluid.volume(V);
    fluid.composition({1 - x, x});
    double f = 0, df = 0, fp = 0, fm = 0, d = 0;
    const double h = 1e-6 * c.u;
    (fluid.*c.member)(c.u + h, fp, d);
    (fluid.*c.member)(c.u - h, fm, d);
    fluid.evaluationError = 0;
    (fluid.*c.member)(c.u, f, df);
    EXPECT_NEAR(f, c.f, 1e-9 * std::fabs(c.f));
    EXPECT_NEAR(df, (fp - fm) / (2 * h), 1e-6 * std::fabs(df));

    double unused = 0;
    fluid.evaluationError = 0;
    (fluid.*c.member)(-1e-5, unused, unused);
    EXPECT_EQ(fluid.evaluationError, 1);
  }
  VanDerWaalsBinary fluid;
  double f = 0, df = 0;
  fluid.equationForCalculatingSpinodalFromX(1.01, f, df);
  EXPECT_EQ(fluid.evaluationError, 1);
}

// A liquid and a vapour state with the fugacities of a spinodal state of the other side: the
// closed-form fugacities of the solution are the targets, and the stored start values follow.
TEST(FluidPhaseBinarySpinodal, EquilibriumPointsHaveTheGivenFugacities)
{
  struct Case {
    const char* name;
    bool liquid;
    double Vo, xo;  // the state whose fugacities are matched
    double Vs, xs;  // start of the sought state
  } cases[] = {{"vapour paired with a liquid spinodal state", false, 6.6686e-5, 0.2558, 1.3e-4,
                0.40},
               {"liquid paired with a vapour spinodal state", true, 1.1024e-4, 0.3603, 5.5e-5,
                0.16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VanDerWaalsBinary fluid;
    const int kind = fluid.phaseKind;
    const double f0 = cf.fugacity(0, kT, c.Vo, c.xo), f1 = cf.fugacity(1, kT, c.Vo, c.xo);
    if (c.liquid)
      fluid.calculate_liquid_equilibrium_point(kT, c.Vo, c.xo, f0, f1, c.xs, c.Vs);
    else
      fluid.calculate_gas_equilibrium_point(kT, c.Vo, c.xo, f0, f1, c.xs, c.Vs);
    ASSERT_EQ(fluid.errorflag, 0);
    const double V = fluid.V, x = fluid.x[1];
    EXPECT_NEAR(cf.fugacity(0, kT, V, x), f0, 1e-8 * f0);
    EXPECT_NEAR(cf.fugacity(1, kT, V, x), f1, 1e-8 * f1);
    EXPECT_GT(std::fabs(V - c.Vo), 0.2 * c.Vo) << "another state than the paired one";
    EXPECT_EQ(fluid.fugacityTarget0, f0);
    if (c.liquid) {
      EXPECT_EQ(fluid.Vl0, V);
      EXPECT_EQ(fluid.xl[1], x);
      EXPECT_EQ(fluid.Vv0, c.Vo);
      EXPECT_EQ(fluid.xv[1], c.xo);
      EXPECT_EQ(fluid.phaseKind, kLiquid);
    } else {
      EXPECT_EQ(fluid.Vv0, V);
      EXPECT_EQ(fluid.xv[1], x);
      EXPECT_EQ(fluid.Vl0, c.Vo);
      EXPECT_EQ(fluid.xl[1], c.xo);
      EXPECT_EQ(fluid.phaseKind, kVapour);
    }
    // the solve sets the kind for good: callers set theirs again
    fluid.set_the_phase_as(kind);
    EXPECT_EQ(fluid.phaseKind, kind);
  }
}

// The Jacobian of the equilibrium residuals, columns (V, x), against central differences; a
// trial volume is stored also when the trial is rejected.
TEST(FluidPhaseBinarySpinodal, EquilibriumResidualJacobianAndDomain)
{
  using Residual = void (FluidPhase::*)(double*, double*, double**, int&, int, void*);
  for (Residual residual : {&FluidPhase::equationForLiquidEquilibriumPoint,
                            &FluidPhase::equationForGasEquilibriumPoint}) {
    VanDerWaalsBinary fluid;
    fluid.temperature(kT);
    fluid.fugacityTarget0 = 1e6;
    fluid.fugacityTarget1 = 2e6;
    double u[2] = {1.2e-4, 0.35};
    double G[2], Gp[2], Gm[2];
    double rows[2][2] = {};
    double* J[2] = {rows[0], rows[1]};
    int err = 0;
    (fluid.*residual)(u, G, J, err, 1, nullptr);
    ASSERT_EQ(err, 0);
    EXPECT_NEAR(G[0], cf.fugacity(0, kT, u[0], u[1]) - 1e6, 1e-6 * 1e6);
    for (int k = 0; k < 2; ++k) {
      const double h = 1e-6 * u[k];
      double up[2] = {u[0], u[1]}, um[2] = {u[0], u[1]};
      up[k] += h;
      um[k] -= h;
      (fluid.*residual)(up, Gp, nullptr, err, 0, nullptr);
      (fluid.*residual)(um, Gm, nullptr, err, 0, nullptr);
      for (int i = 0; i < 2; ++i)
        EXPECT_NEAR(J[i][k], (Gp[i] - Gm[i]) / (2 * h), 1e-6 * std::fabs(J[i][k]))
            << "J[" << i << "][" << k << "]";
    }
    for (const auto& [V, x] : {std::pair{-1e-4, 0.3}, std::pair{1e-4, 1.2},
                               std::pair{0.9 * cf.b(0.3), 0.3}}) {
      double t[2] = {V, x};
      err = 0;
      (fluid.*residual)(t, G, nullptr, err, 0, nullptr);
      EXPECT_EQ(err, 1) << V << " " << x;
      EXPECT_EQ(residual == &FluidPhase::equationForLiquidEquilibriumPoint ? fluid.Vl : fluid.Vv,
                V);
    }
  }
}

// The numerical and the analytic isobaric heat capacity of a one-phase state agree, and the
// analytic one is the closed form's.
TEST(FluidPhaseBinarySpinodal, HeatCapacityCheck)
{
  const testfluids::VanDerWaalsClosedForm pure;
  const double T = 700, P = 100;  // K, bar
  const std::vector<double> roots = pure.volumes(T, 1e5 * P);
  ASSERT_EQ(roots.size(), 1u);
  testfluids::VanDerWaals fluid;
  const std::string out = stdoutOf([&] { fluid.checkCpAt(T, P); });
  double numeric = 0, analytic = 0;
  ASSERT_EQ(std::sscanf(out.c_str(), "Cp (num.) %lf\nCp (ana.) %lf\n", &numeric, &analytic), 2)
      << out;
  const double expected = pure.Cp(T, roots[0]) / pure.M;
  EXPECT_NEAR(analytic, expected, 1e-6 * expected);
  EXPECT_NEAR(numeric, expected, 1e-4 * expected);
}

// The diffusion spinodal at x = 0.3 from the critical point down to Tmin, on both sides: the
// critical row, then one row a kelvin on the root of D2 of the branch's side. The critical
// point (523.67 K, 82.04 cm3/mol) is not the curve's hottest point: the vapour branch first runs
// up in T along the curve (D2 still has two roots at 525 K, 83.1 and 107.0 cm3/mol) and turns
// down at its top. It went from the critical row straight to 110.5 cm3/mol at 522.67 K,
// leaving that stretch out; now it is written, every row on the closed-form D2 = 0.
TEST(FluidPhaseBinarySpinodal, SpinodalCurveAtFixedCompositionFromTheCriticalPoint)
{
  TempDir dir(true);
  const double x = 0.3;
  std::vector<std::vector<double>> branches[2];
  for (int branch : {0, 1}) {
    SCOPED_TRACE("branch " + std::to_string(branch));
    VanDerWaalsBinary fluid;
    const char* suffix = branch == 0 ? "l" : "g";
    const std::string out = stdoutOf([&] {
      fluid.calculateSpinodalCurveInMixture(pseudoCriticalTemperature(x), 0.8 * 3 * cf.b(x),
                                            static_cast<char>(branch), 493.5, -1, 1, suffix, 1);
    });
    const std::vector<std::string> lines =
        curvefiles::lines(curvefiles::readFile(std::string("spinot") + suffix));
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "IGOR");
    EXPECT_EQ(lines[1].substr(0, 16), std::string("WAVES      T") + suffix + "   ");
    EXPECT_EQ(lines[2], "BEGIN");
    EXPECT_EQ(lines.back(), "END");
    const std::vector<std::vector<double>> rows =
        curvefiles::textRows(std::string("spinot") + suffix);
    const double Tc = rows.at(0)[0];
    const double Vc = 1e-6 * rows[0][2];
    double D2, D2s, D3, D3s;
    cf.criticality(Tc, Vc, x, D2, D2s, D3, D3s);
    EXPECT_LT(std::fabs(D2), 1e-4 * D2s) << "the critical row";
    EXPECT_LT(std::fabs(D3), 1e-4 * D3s);
    // the liquid branch: Tc = 523.67 K, then Tc - 1 .. Tc - 30 > 493.5; the vapour branch up
    // to its top, then down a kelvin a row
    size_t top = 0;
    while (top + 1 < rows.size() && rows[top + 1][0] > rows[top][0])
      ++top;
    if (branch == 0) {
      ASSERT_EQ(rows.size(), 31u) << out;
      EXPECT_EQ(top, 0u);
    } else {
      EXPECT_GT(top, 5u) << out;
      EXPECT_GT(rows[top][0], 525);
      ASSERT_GT(rows.size(), top + 30) << out;
    }
    int wholeSteps = 0;
    for (size_t k = 1; k < rows.size(); ++k) {
      const std::vector<double>& r = rows[k];
      ASSERT_EQ(r.size(), 12u);
      const double T = r[0], V = 1e-6 * r[2];
      // on D2 = 0 to the printed digits of V
      EXPECT_LE(cf.D2(T, V * (1 - 1e-5), x) * cf.D2(T, V * (1 + 1e-5), x), 0) << k;
      EXPECT_NEAR(1e5 * r[1], cf.P(T, V, x), 1e-4 * cf.P(T, V, x)) << k;
      if (k <= top) {
        EXPECT_GT(V, 1e-6 * rows[k - 1][2]) << k << " to the vapour side";
        EXPECT_LE(T - rows[k - 1][0], 1.0 + 1e-6) << k;
        continue;
      }
      // past the top the curve is followed along its length until a kelvin moves V by
      // 1 % at most, then a kelvin a row
      if (branch == 0) {
        EXPECT_NEAR(T, Tc - double(k), 0.006) << k;
      }
      EXPECT_GT(rows[k - 1][0] - T, 0) << k;
      EXPECT_LE(rows[k - 1][0] - T, 1.006) << k;
      if (std::fabs(rows[k - 1][0] - T - 1) < 0.006)
        ++wholeSteps;
      const double root = diffusionSpinodalVolumeNear(T, x, V);
      EXPECT_NEAR(V, root, 1e-5 * root) << k;
      const double slope = cf.dD2dV(T, root, x);
      EXPECT_TRUE(branch == 0 ? slope < 0 : slope > 0) << k;
    }
    EXPECT_GT(wholeSteps, 25);
    EXPECT_GT(rows.back()[0], 493.5);
    EXPECT_LE(rows.back()[0], 494.5);
    branches[branch] = rows;
  }
  EXPECT_LT(branches[0].back()[2], branches[1].back()[2]) << "liquid below vapour volume";

  // the text table without a suffix; a failed critical search wrote a header in place of an
  // earlier curve: now that stays, as after a step too small to move T
  VanDerWaalsBinary fluid;
  stdoutOf([&] {
    fluid.calculateSpinodalCurveInMixture(pseudoCriticalTemperature(x), 0.8 * 3 * cf.b(x), 0,
                                          520, -1, 2, "", 1);
  });
  std::vector<std::string> lines = curvefiles::lines(curvefiles::readFile("spinot"));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].substr(0, 14), "#         T(1)");
  EXPECT_EQ(curvefiles::numbers(lines[1])[0], branches[0][0][0]);

  const std::string earlier = "IGOR\nWAVES an earlier curve\nBEGIN\nEND\n";
  curvefiles::writeFile("spinotf", earlier);
  testing::internal::CaptureStderr();
  stdoutOf([&] { fluid.calculateSpinodalCurveInMixture(60, 1e-3, 0, 40, -1, 1, "f", 1); });
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("no critical point of x1 = 0.3 found from T = 60 K, V = 1000 cm3/mol"),
            std::string::npos)
      << err;
  EXPECT_EQ(curvefiles::readFile("spinotf"), earlier);
  EXPECT_EQ(fluid.errorflag, 1);

  // a step too small to move T: the march stops after the first point of the branch, not the
  // same row for ever, and fails
  VanDerWaalsBinary tiny;
  curvefiles::writeFile("spinots", earlier);
  testing::internal::CaptureStderr();
  stdoutOf([&] {
    tiny.calculateSpinodalCurveInMixture(pseudoCriticalTemperature(x), 0.8 * 3 * cf.b(x), 0,
                                         493.5, -1e-20, 1, "s", 1);
  });
  err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("the step no longer moves T"), std::string::npos) << err;
  EXPECT_NE(err.find("spinots is not written"), std::string::npos) << err;
  EXPECT_EQ(curvefiles::readFile("spinots"), earlier);
  EXPECT_EQ(tiny.errorflag, 1);
}

// The liquid branch of a water-like + CO2-like pair at x1 = 0.3 (critical point 499 K) turns
// back in T at 325.47 K and 40.27 cm3/mol: below it no point lies near, the halvings ran out
// and the branch failed, flag 1. That is where it ends: now the flag is clear, the end is said
// and every row after the critical one lies on D2 = 0 to the rounding of its T and V.
TEST(FluidPhaseBinarySpinodal, SpinodalCurveEndsWhereItTurnsBack)
{
  TempDir dir(true);
  mixturefluids::VanDerWaalsMixture fluid(mixturefluids::firstComponents(2));
  setBinaryComposition(fluid, 0.3);
  testing::internal::CaptureStderr();
  stdoutOf([&] { fluid.calculateSpinodalCurveInMixture(500, 80e-6, 0, 80, -1, 1, "t", 1); });
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(fluid.errorflag, 0) << err;
  EXPECT_NE(err.find("the liquid branch ends at T = 325.47 K, V = 40.26"), std::string::npos)
      << err;
  const std::vector<std::vector<double>> rows = curvefiles::textRows("spinott");
  ASSERT_GT(rows.size(), 170u);
  EXPECT_NEAR(rows.back()[0], 325.47, 0.006);
  mixturefluids::VanDerWaalsMixture probe(mixturefluids::firstComponents(2));
  setBinaryComposition(probe, 0.3);
  for (size_t k = 1; k < rows.size(); ++k) {
    const double T = rows[k][0], V = 1e-6 * rows[k][2];
    probe.temperature(T);
    probe.volume(V);
    probe.calculate_critical_parameters();
    const double rounding = std::fabs(dF1dV(probe)) * 5e-6 * V + std::fabs(dF1dT(probe)) * 0.005;
    ASSERT_LT(std::fabs(criticalF1(probe)), rounding) << k << " T " << T;
    ASSERT_LT(rows[k][2], rows[0][2]) << k << " the liquid side, below the critical volume";
  }
}

// The mixture's spinodal wrote every row, also those the model refuses as states of its
// substance (here above 195 bar: the critical row at 523.67 K and 205.2 bar, the liquid branch
// down to 508 K), where the pure fluid's leaves them out. Now it leaves them out too and names
// the first; a branch with no row left fails and keeps the earlier file. Both branches end at
// the lowest temperature of the model's range, 480.5 K, between the rows a kelvin apart: the
// last row lies there, on D2 = 0.
TEST(FluidPhaseBinarySpinodal, SpinodalCurveWritesNoStateTheModelRefuses)
{
  TempDir dir(true);
  const double x = 0.3;
  for (int branch : {0, 1}) {
    SCOPED_TRACE("branch " + std::to_string(branch));
    RefusingAbove fluid(195);
    fluid.setPublishedRange(480.5, 0, 0);
    testing::internal::CaptureStderr();
    stdoutOf([&] {
      fluid.calculateSpinodalCurveInMixture(pseudoCriticalTemperature(x), 0.8 * 3 * cf.b(x),
                                            static_cast<char>(branch), 400, -1, 1, "r", 1);
    });
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(fluid.errorflag, 0) << err;
    EXPECT_NE(err.find("branch writes no state the model refuses or that is no phase (at T = "
                       "523.67 K, V = 82.04"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("is refused: above 195 bar)"), std::string::npos) << err;
    EXPECT_NE(err.find("branch ends at T = 480.50 K, the lowest temperature of the model's "
                       "published range (480.5 K)"),
              std::string::npos)
        << err;
    const std::vector<std::vector<double>> rows = curvefiles::textRows("spinotr");
    ASSERT_GT(rows.size(), 15u);
    for (size_t k = 0; k < rows.size(); ++k) {
      const double T = rows[k][0], V = 1e-6 * rows[k][2];
      EXPECT_LE(rows[k][1], 195) << k;
      const double root = diffusionSpinodalVolumeNear(T, x, V);
      EXPECT_NEAR(V, root, 1e-5 * root) << k;
    }
    // the first row past the critical one (205.2 bar): down the liquid branch, up the vapour
    // branch, which runs up in T before it turns
    if (branch == 0) {
      EXPECT_LT(rows.front()[0], 523.67);
    } else {
      EXPECT_GT(rows.front()[2], 82.04);
    }
    EXPECT_EQ(rows.back()[0], 480.5);
    // the last whole step above it
    if (branch == 0) {
      EXPECT_NEAR(rows[rows.size() - 2][0], 480.67, 0.005);
    }
    EXPECT_GT(rows[rows.size() - 2][0], 480.5);
    EXPECT_LE(rows[rows.size() - 2][0], 481.5);
  }

  // every state refused: nothing to write, the earlier curve stays
  const std::string earlier = "IGOR\nWAVES an earlier curve\nBEGIN\nEND\n";
  curvefiles::writeFile("spinota", earlier);
  RefusingAbove all(10);
  testing::internal::CaptureStderr();
  stdoutOf([&] {
    all.calculateSpinodalCurveInMixture(pseudoCriticalTemperature(x), 0.8 * 3 * cf.b(x), 0, 480,
                                        -1, 1, "a", 1);
  });
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(all.errorflag, 1);
  EXPECT_NE(err.find("the liquid branch has no state the model gives"), std::string::npos)
      << err;
  EXPECT_NE(err.find("spinota is not written"), std::string::npos) << err;
  EXPECT_EQ(curvefiles::readFile("spinota"), earlier);
}

// The mechanical spinodal at 250 K marches from pure component 0 to pure component 1 in steps
// of 0.001 and ends there: every row on the one-fluid spinodal of its composition.
TEST(FluidPhaseBinarySpinodal, IsothermalMechanicalSpinodalEndsAtPureComponent1)
{
  TempDir dir(true);
  const double T = 250;
  const double V0 = testfluids::vanDerWaalsSpinodalVolume(cf.a0, cf.b0, T, 0);
  VanDerWaalsBinary fluid;
  fluid.calculateIsothermalMechanicalSpinodal(T, 1.02 * V0, "m");
  EXPECT_EQ(fluid.errorflag, 0);
  const std::vector<std::string> lines = curvefiles::lines(curvefiles::readFile("spinomm"));
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[1].substr(0, 14), "WAVES      Tm ");
  EXPECT_EQ(lines.back(), "END");
  const std::vector<std::vector<double>> rows = curvefiles::textRows("spinomm");
  ASSERT_EQ(rows.size(), 1001u);
  for (size_t k = 0; k < rows.size(); ++k) {
    const std::vector<double>& r = rows[k];
    ASSERT_EQ(r.size(), 11u);
    const double x = r[2];
    ASSERT_NEAR(x, 0.001 * double(k), 1e-9) << k;
    ASSERT_EQ(r[1] + r[2], 1.0);
    const double expected = testfluids::vanDerWaalsSpinodalVolume(cf.a(x), cf.b(x), T, 0);
    ASSERT_NEAR(r[3], expected, 1e-5 * expected) << k;
  }
  EXPECT_EQ(rows.back()[2], 1.0) << "the march ends at pure component 1";
}

// The diffusion spinodal at 500 K from the critical point, in composition steps (paired
// vapours) and in volume steps (paired liquids): each spinodal row is a root of D2, each
// paired state has the fugacities of its spinodal state, and the compositions stay in [0, 1].
TEST(FluidPhaseBinarySpinodal, IsothermalDiffusionSpinodalWithPairedStates)
{
  TempDir dir(true);
  for (char mode : {0, 1}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    VanDerWaalsBinary fluid;
    const std::string suffix = mode == 0 ? "v" : "x";
    const std::string out = stdoutOf(
        [&] { fluid.calculateIsothermalSpinodalCurveInMixture(suffix.c_str(), kT, 8.2e-5, 0.3, mode, 1); });
    const std::vector<std::string> lines = curvefiles::lines(curvefiles::readFile("spinox" + suffix));
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[1].substr(0, 15), "WAVES      T" + suffix + "  ");
    EXPECT_EQ(lines.back(), "END");
    const std::vector<std::vector<double>> rows = curvefiles::textRows("spinox" + suffix);
    ASSERT_GT(rows.size(), 100u) << out.substr(0, 2000);
    // the critical row: spinodal and paired columns alike
    EXPECT_EQ(rows[0][4], rows[0][7]);
    EXPECT_EQ(rows[0][3], rows[0][9]);
    int paired = 0, distinct = 0;
    for (size_t k = 0; k < rows.size(); ++k) {
      const std::vector<double>& r = rows[k];
      ASSERT_EQ(r.size(), 10u) << k;
      const double xs = r[3], Vs = r[4];
      ASSERT_GE(xs, 0.0) << k;
      ASSERT_LE(xs, 1.0) << k;
      if (k > 0 && xs > 1e-3) {
        // D2 = 0 to the rounding of the printed V (6 digits) and x (6 decimals)
        const double rounding = std::fabs(cf.dD2dV(kT, Vs, xs)) * 1e-5 * Vs +
                                std::fabs(cf.dD2dx(kT, Vs, xs)) * 1e-6;
        ASSERT_LT(std::fabs(cf.D2(kT, Vs, xs)), rounding) << k;
        if (mode == 0)
          ASSERT_LT(xs, rows[k - 1][3]) << "composition steps down";
        else
          ASSERT_NEAR(Vs - rows[k - 1][4], 1e-7, 2e-10) << "volume steps of 1e-7";
      }
      // fugacities from the printed values (x with 6 decimals): away from the pure components
      if (std::isnan(r[6]) || k == 0 || xs < 0.05 || xs > 0.95)
        continue;
      ++paired;
      const double V = r[7], x = r[9];
      for (int i : {0, 1}) {
        const double f = cf.fugacity(i, kT, Vs, xs);
        ASSERT_NEAR(cf.fugacity(i, kT, V, x), f, 1e-4 * f) << k << " component " << i;
      }
      if (std::fabs(V - Vs) > 0.2 * Vs)
        ++distinct;
    }
    EXPECT_GT(paired, 50);
    EXPECT_GT(distinct, 10) << "states away from the critical point";
  }
}
