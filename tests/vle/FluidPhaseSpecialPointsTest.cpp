// Special points of the critical curves of the water-like and CO2-like van der Waals binary in
// the parameter k01: the residuals of the nested searches against finite differences of G2x and
// G3x, the mathematical double point, the critical pressure step point and the G4 point, each
// re-evaluated on a fresh fluid, and the invalid trials of the residuals.
//
// Where the searches converge (found for these tests): the double point at k01 = 0.11359494,
// x1 = 0.51188, T = 411.684 K, V = 72.807 cm3/mol from starts within about 1 K, 1 cm3/mol and
// 0.004 in x1 of it; the step point at k01 = 0.19793828, x1 = 0.26423, T = 526.80 K from starts
// 20 K and 0.03 in x1 away, in both search modes; G4 points at x1 = 0.6, 0.65, 0.7 (k01 =
// 0.1251682, 0.1506728, 0.2148560), not at x1 = 0.5, where the G4 point lies beside a fold of the
// critical points in k01 and the critical-point solves cannot certify convergence.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "kaldux/fluid/CriticalBlock.h"
#include "vle/CriticalProbe.h"
#include "vle/MixtureFluids.h"

using namespace kaldux;
using criticalprobe::Probe;

namespace {

constexpr double kDoublePointK = 0.113594944544;
constexpr double kStepPointK = 0.197938282429;
constexpr double kG4PointK = 0.125168175672;  // at x1 = 0.6

std::unique_ptr<mixturefluids::VanDerWaalsMixture> fluidAt(double k01, double T, double V,
                                                            double x1)
{
  auto f = mixturefluids::waterCO2(kVapour, k01);
  setBinaryComposition(*f, x1);
  f->temperature(T);
  f->volume(V);
  return f;
}

// The critical conditions and the minors of a point, each beside the size of its terms, at the
// state of p with its whole block.
struct Conditions {
  double G2, G2scale, G3, G3scale, G4, G4scale;
};

Conditions conditionsAt(double k01, double T, double V, double x1)
{
  Probe probe(k01, 0);
  FluidPhase& p = probe.at(T, V, x1);
  const double b = std::fabs(p.A_xV / p.A_VV);
  return {G2x(p),
          std::fabs(p.A_xx),
          G3x(p),
          std::fabs(p.A_xxx) + 3 * std::fabs(p.A_xxV) * b + 3 * std::fabs(p.A_xVV) * b * b +
              std::fabs(p.A_VVV) * b * b * b,
          G4x(p),
          std::fabs(p.A_xxxx) + 4 * std::fabs(p.A_xxxV) * b + 6 * std::fabs(p.A_xxVV) * b * b};
}

void expectCritical(const Conditions& c)
{
  EXPECT_NEAR(c.G2, 0, 1e-9 * c.G2scale);
  EXPECT_NEAR(c.G3, 0, 1e-8 * c.G3scale);
}

std::string captureStdout(const std::function<void()>& run)
{
  testing::internal::CaptureStdout();
  run();
  return testing::internal::GetCapturedStdout();
}

}  // namespace

// Each residual returns the combination of derivatives it is made of, at the state its inner
// solves left: compared with central differences of G2x and G3x on a fresh fluid (in T, V and x
// at constant other two, or along the isobar).
TEST(FluidPhaseSpecialPoints, ResidualsAgainstFiniteDifferences)
{
  struct Case {
    const char* what;
    std::function<double(mixturefluids::VanDerWaalsMixture&)> residual;
    // the finite-difference value and the size of its terms at the state left
    std::function<std::pair<double, double>(Probe&, const FluidPhase&)> expected;
    double k01, T, V, x1;
    double tolerance;
  };
  using criticalprobe::derivative;
  using criticalprobe::secondDerivative;
  const double hT = 1e-3, hV = 1e-11, hx = 1e-6;
  auto minor = [](double a, double b, double c, double d) {
    return std::make_pair(a * b - c * d, std::fabs(a * b) + std::fabs(c * d));
  };
  const Case cases[] = {
      {"equationForMDP2: dG2x/dT dG3x/dx - dG2x/dx dG3x/dT",
       [](auto& f) {
         f.refT = 408.5;
         f.par1Previous = 0.1137;
         return f.equationForMDP2(73e-6, nullptr);
       },
       [&](Probe& q, const FluidPhase& s) {
         auto g2T = [&](double t) { return q.G2(t, s.V, s.x[1]); };
         auto g3T = [&](double t) { return q.G3(t, s.V, s.x[1]); };
         auto g2x = [&](double x) { return q.G2(s.T, s.V, x); };
         auto g3x = [&](double x) { return q.G3(s.T, s.V, x); };
         return minor(derivative(g2T, s.T, hT), derivative(g3x, s.x[1], hx),
                      derivative(g2x, s.x[1], hx), derivative(g3T, s.T, hT));
       },
       0.1137, 408.5, 73e-6, 0.52, 1e-5},
      {"equationForMDP1: dG2x/dV dG3x/dT - dG2x/dT dG3x/dV",
       [](auto& f) {
         f.refT = 408.5;
         f.refV = 72e-6;
         f.par1Previous = 0.1137;
         return f.equationForMDP1(0.52, nullptr);
       },
       [&](Probe& q, const FluidPhase& s) {
         auto g2T = [&](double t) { return q.G2(t, s.V, s.x[1]); };
         auto g3T = [&](double t) { return q.G3(t, s.V, s.x[1]); };
         auto g2V = [&](double v) { return q.G2(s.T, v, s.x[1]); };
         auto g3V = [&](double v) { return q.G3(s.T, v, s.x[1]); };
         return minor(derivative(g2V, s.V, hV), derivative(g3T, s.T, hT),
                      derivative(g2T, s.T, hT), derivative(g3V, s.V, hV));
       },
       0.1137, 408.5, 72e-6, 0.52, 1e-5},
      {"equationForGxxT: (dG2x/dT) at constant P",
       [](auto& f) {
         f.cpspMode = kCriticalPointXV;
         f.refT = 526.8;
         f.refV = 73.69e-6;
         f.refX = 0.264;
         return f.equationForGxxT(0.19, nullptr);
       },
       [&](Probe& q, const FluidPhase& s) {
         const double P = s.P, x = s.x[1], V = s.V;
         auto g2 = [&](double t) { return q.G2onIsobar(t, x, P, V); };
         auto g2V = [&](double t) { return q.G2(t, V, x); };
         return std::make_pair(derivative(g2, s.T, hT), std::fabs(derivative(g2V, s.T, hT)));
       },
       0.19, 526.8, 73.69e-6, 0.264, 1e-6},
      {"equationForCPSP: G4x (d2G2x/dT2)_P - ((dG3x/dT)_P)^2",
       [](auto& f) {
         f.cpspMode = kCriticalPointXV;
         f.refT = 526.8;
         f.refV = 73.69e-6;
         f.refX = 0.264;
         f.par1Previous = 0.19;
         return f.equationForCPSP(520, nullptr);
       },
       [&](Probe& q, const FluidPhase& s) {
         const double P = s.P, x = s.x[1], V = s.V, T = s.T;
         auto g2x = [&](double u) { return q.G2onIsobar(T, u, P, V); };
         auto g2T = [&](double t) { return q.G2onIsobar(t, x, P, V); };
         auto g3T = [&](double t) { return q.G3onIsobar(t, x, P, V); };
         const double g4 = secondDerivative(g2x, x, 1e-4);
         const double g2TT = secondDerivative(g2T, T, 0.05), g3T1 = derivative(g3T, T, hT);
         return minor(g4, g2TT, g3T1, g3T1);
       },
       0.19, 526.8, 73.69e-6, 0.264, 1e-4},
      {"equationForG4x: G4x of the critical point",
       [](auto& f) {
         f.refT = 393.4;
         f.refV = 83.65e-6;
         f.refX = 0.6;
         return f.equationForG4x(0.12, nullptr);
       },
       [&](Probe& q, const FluidPhase& s) {
         auto g2x = [&](double u) { return q.G2onIsobar(s.T, u, s.P, s.V); };
         const double g4 = secondDerivative(g2x, s.x[1], 1e-4);
         return std::make_pair(g4, std::fabs(g4));
       },
       0.12, 393.4, 83.65e-6, 0.6, 1e-5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto f = fluidAt(c.k01, c.T, c.V, c.x1);
    f->parIndex1 = 0;
    const double r = c.residual(*f);
    ASSERT_EQ(f->evaluationError, 0);
    ASSERT_EQ(f->errorflag, 0);
    Probe probe(f->k01(), 0);
    const auto [value, scale] = c.expected(probe, *f);
    EXPECT_NEAR(r, value, c.tolerance * scale) << "residual " << r;
    EXPECT_GT(std::fabs(r), 1e-3 * scale);  // a value, not a root
  }
}

// The double point: the parameter, T, V and x1 where G2x = G3x = 0 and the Jacobian of the two
// in (T, V, x) loses rank; its report, also when the search fails.
TEST(FluidPhaseSpecialPoints, MathematicalDoublePoint)
{
  auto f = fluidAt(0.11359, 411.6, 72.8e-6, 0.512);
  const std::string out = captureStdout([&] { f->search_a_mathematical_double_point(0, 0.11359); });
  ASSERT_EQ(f->errorflag, 0);
  EXPECT_EQ(out.rfind("Double mathematical point\nx  0.488117 0.511883 \n", 0), 0u)
      << out;
  EXPECT_NE(out.find("par  0.113595\n"), std::string::npos) << out;
  EXPECT_NEAR(f->par1Previous, kDoublePointK, 1e-8);
  EXPECT_EQ(f->refT, f->T);
  EXPECT_EQ(f->refX, f->x[1]);
  EXPECT_NEAR(f->T, 411.68438, 1e-4);
  EXPECT_NEAR(f->x[1], 0.5118831, 1e-6);

  const double T = f->T, V = f->V, x1 = f->x[1], k = f->par1Previous;
  expectCritical(conditionsAt(k, T, V, x1));
  Probe probe(k, 0);
  const FluidPhase& p = probe.at(T, V, x1);
  for (const auto& [a, b, c, d] :
       {std::array<double, 4>{dG2x(p, kBlockV), dG3x(p, kBlockT), dG2x(p, kBlockT),
                              dG3x(p, kBlockV)},
        std::array<double, 4>{dG2x(p, kBlockT), dG3x(p, kBlockX), dG2x(p, kBlockX),
                              dG3x(p, kBlockT)}})
    EXPECT_NEAR(a * b - c * d, 0, 1e-8 * (std::fabs(a * b) + std::fabs(c * d)));
  EXPECT_NEAR(f->P, -p.A_V, 1e-9 * f->P);

  // too far from it the nested solves lose the critical point: the last trial, said not found
  auto g = fluidAt(0.11359, 411.6, 73.5e-6, 0.512);
  const std::string failed =
      captureStdout([&] { g->search_a_mathematical_double_point(0, 0.11359); });
  EXPECT_EQ(g->errorflag, 1);
  EXPECT_EQ(failed.rfind("Double mathematical point not found, the last trial:\nx  ", 0), 0u) << failed;
}

// The step point in both search modes: a critical point where the critical pressure is
// stationary along the curve to second order (a maximum and a minimum merging), so that the
// critical pressures 0.01 in x1 to either side differ from it by a cubic amount only; the
// system solver keeps the tolerance 1e-13.
TEST(FluidPhaseSpecialPoints, CriticalPressureStepPoint)
{
  double found[2][4] = {};
  for (CriticalPointFlag mode : {kCriticalPointXV, kCriticalPointTV}) {
    SCOPED_TRACE(mode);
    auto f = fluidAt(0.195, 530, 73e-6, 0.26);
    f->search_a_critical_point(mode);
    ASSERT_EQ(f->errorflag, 0);
    const std::string out = captureStdout(
        [&] { f->search_a_critical_pressure_step_point(0, 0.195, mode); });
    ASSERT_EQ(f->errorflag, 0) << out;
    EXPECT_EQ(out.rfind("Critical pressure step point\nx  ", 0), 0u) << out;
    EXPECT_EQ(f->cpspMode, mode);
    EXPECT_EQ(f->systemSolver->epsilon, 1e-13);
    EXPECT_NEAR(f->par1Previous, kStepPointK, 1e-7);
    const double pt[4] = {f->T, f->V, f->x[1], f->par1Previous};
    std::copy(pt, pt + 4, found[mode]);

    expectCritical(conditionsAt(f->par1Previous, f->T, f->V, f->x[1]));
    Probe probe(f->par1Previous, 0);
    const FluidPhase& p = probe.at(f->T, f->V, f->x[1]);
    EXPECT_NEAR(dG2xdT_P(p), 0, 1e-7 * std::fabs(dG2x(p, kBlockT)));
    const double g3T = dG3xdT_P(p);
    EXPECT_NEAR(G4x(p) * d2G2xdT2_P(p) - g3T * g3T, 0, 1e-6 * g3T * g3T);
  }
  EXPECT_NEAR(found[0][0], found[1][0], 1e-5);
  EXPECT_NEAR(found[0][2], found[1][2], 1e-7);
  EXPECT_NEAR(found[0][0], 526.8002, 1e-3);
  EXPECT_NEAR(found[0][2], 0.264230, 1e-6);

  // the critical pressure beside the point: flat at the step point, falling through it at a
  // smaller k01
  const double x = found[0][2], T = found[0][0], V = found[0][1];
  struct Beside {
    double k01, largest, smallest;  // bounds of |P(x +- 0.01) - P(x)|, bar
  } besides[] = {{kStepPointK, 0.015, 0}, {0.19, 1, 0.2}};
  for (const Beside& b : besides) {
    SCOPED_TRACE(b.k01);
    auto f = fluidAt(b.k01, T, V, x);
    f->search_a_critical_point(kCriticalPointTV);
    ASSERT_EQ(f->errorflag, 0);
    const double P0 = f->P;
    for (double d : {-0.01, 0.01}) {
      auto g = fluidAt(b.k01, T - 500 * d, V, x + d);
      g->search_a_critical_point(kCriticalPointTV);
      ASSERT_EQ(g->errorflag, 0);
      EXPECT_LT(std::fabs(g->P - P0) * 1e-5, b.largest);
      EXPECT_GT(std::fabs(g->P - P0) * 1e-5, b.smallest);
    }
  }
}

// The G4 point at x1 = 0.6: the critical point there with G4x = 0, whose stability changes sign
// with k01; a start value the model refuses fails the search.
TEST(FluidPhaseSpecialPoints, PointOfVanishingG4)
{
  auto f = mixturefluids::waterCO2(kVapour, 0.12);
  f->search_G4_point(393.4, 83.65e-6, 0.6, 0.12, 0);
  ASSERT_EQ(f->errorflag, 0);
  EXPECT_NEAR(f->par1, kG4PointK, 1e-8);
  EXPECT_EQ(f->x[1], 0.6);
  EXPECT_EQ(f->refT, f->T);
  const Conditions c = conditionsAt(f->par1, f->T, f->V, 0.6);
  expectCritical(c);
  EXPECT_NEAR(c.G4, 0, 1e-9 * c.G4scale);
  for (const auto& [dk, sign] : {std::pair{-1e-3, 1.0}, std::pair{1e-3, -1.0}}) {
    auto g = fluidAt(f->par1 + dk, f->T, f->V, 0.6);
    g->search_a_critical_point(kCriticalPointTV);
    ASSERT_EQ(g->errorflag, 0);
    EXPECT_GT(sign * g->criticality4, 0) << dk;
  }

  auto refused = mixturefluids::waterCO2(kVapour, 0.12);
  refused->search_G4_point(393.4, 83.65e-6, 0.6, 1.5, 0);
  EXPECT_EQ(refused->errorflag, 1);
}

// Every residual refuses what is no state or no model: 0 with both flags.
TEST(FluidPhaseSpecialPoints, InvalidTrials)
{
  struct Case {
    const char* what;
    std::function<double(FluidPhase&)> call;
  } cases[] = {
      {"MDP1 x1 above 1", [](FluidPhase& f) { return f.equationForMDP1(1.2, nullptr); }},
      {"MDP1 x1 below 0", [](FluidPhase& f) { return f.equationForMDP1(-0.1, nullptr); }},
      {"MDP2 negative V", [](FluidPhase& f) { return f.equationForMDP2(-1e-5, nullptr); }},
      {"CPSP negative T",
       [](FluidPhase& f) {
         f.cpspMode = kCriticalPointXV;
         return f.equationForCPSP(-5, nullptr);
       }},
      {"CPSP x1 above 1",
       [](FluidPhase& f) {
         f.cpspMode = kCriticalPointTV;
         return f.equationForCPSP(1.5, nullptr);
       }},
      {"GxxT refused parameter", [](FluidPhase& f) { return f.equationForGxxT(1.5, nullptr); }},
      {"G4x refused parameter", [](FluidPhase& f) { return f.equationForG4x(1.5, nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto f = fluidAt(0.1, 434.29, 79.57e-6, 0.5);
    f->refT = f->T;
    f->refV = f->V;
    f->refX = 0.5;
    f->parIndex1 = 0;
    f->par1Previous = 0.1;
    EXPECT_EQ(c.call(*f), 0);
    EXPECT_EQ(f->evaluationError, 1);
    EXPECT_EQ(f->errorflag, 1);
  }
}
