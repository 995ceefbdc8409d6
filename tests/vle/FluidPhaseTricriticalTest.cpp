// Tricritical conditions of van der Waals binaries of water-like components: the closed form of
// two identical components, the printed check of G3x .. G6x, the residuals of the outer secants
// and the search of a tricritical point.
//
// Two identical components (a, b) with a12 = a - D, D = k01 a, have a symmetric tricritical
// point at x1 = 1/2, V = s b/(s - 1) with s = sqrt(2a/D + 1/2), T = D/(R V); for k01 = 0.5:
// 577.1708 K, 57.6812 cm3/mol, 516.909 bar, and G6x = 8.861e6 J/mol (from the Gibbs energy of
// the fluid along the isobar, by a series of its own). The searches run on an asymmetric variant,
// the second component's a 2 % larger, k01 = 0.5: from the component-0 end of its critical
// curve the search in l01 (started at 0.01) finds the tricritical point at l01 = -1.2205823,
// T = 836.296 K, x1 = 0.686489, V = 102.997 cm3/mol (the search in k01 finds none there).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "fluid/CurveFiles.h"
#include "kaldux/fluid/CriticalBlock.h"
#include "vle/MixtureFluids.h"
#include "vle/TricriticalFluids.h"

using namespace kaldux;
using mixturefluids::kWaterLike;
using mixturefluids::VanDerWaalsMixture;
using tricriticalfluids::Twelve;
using tricriticalfluids::twelveAt;

namespace {

constexpr double R = 8.31434;

std::unique_ptr<VanDerWaalsMixture> binary(double aFactor, double bFactor, double k01,
                                           double l01 = 0)
{
  return tricriticalfluids::waterPair(aFactor, bFactor, k01, l01);
}

struct SymmetricPoint {
  double T, V;
};

SymmetricPoint symmetricTricriticalPoint(double k01)
{
  const double a = kWaterLike.a, b = kWaterLike.b, D = k01 * a;
  const double s = std::sqrt(2 * a / D + 0.5), V = s * b / (s - 1);
  return {D / (R * V), V};
}

void setState(FluidPhase& f, double T, double V, double x1)
{
  setBinaryComposition(f, x1);
  f.temperature(T);
  f.volume(V);
}

}  // namespace

// The closed form: G2x .. G5x vanish, G6x = 8.861e6 J/mol, the ideal parts are those of the
// table, the pressure of the term list is the point's, and the state stays.
TEST(FluidPhaseTricritical, SymmetricClosedForm)
{
  const SymmetricPoint s = symmetricTricriticalPoint(0.5);
  EXPECT_NEAR(s.T, 577.1708, 1e-4);
  EXPECT_NEAR(s.V * 1e6, 57.6812, 1e-4);
  auto f = binary(1, 1, 0.5);
  setState(*f, s.T, s.V, 0.5);
  const Twelve t = twelveAt(*f);
  const double RT = R * s.T;
  for (int n = 2; n <= 5; ++n)
    EXPECT_NEAR(t.total(n), 0, 1e-8 * RT) << n;
  EXPECT_NEAR(t.total(6), 8.861e6, 1e-4 * 8.861e6);
  // a_m = a - D/2 at x1 = 1/2: P = RT/(V - b) - a_m/V^2, A_VV = RT/(V - b)^2 - 2 a_m/V^3
  const double am = 0.75 * kWaterLike.a, u = s.V - kWaterLike.b;
  EXPECT_NEAR(t.P * 1e-5, 516.909, 5e-4);
  EXPECT_NEAR(t.P, RT / u - am / (s.V * s.V), 1e-9 * t.P);
  EXPECT_NEAR(t.AVV, RT / (u * u) - 2 * am / std::pow(s.V, 3), 1e-9 * std::fabs(t.AVV));
  const double x0 = f->x[0], x1 = f->x[1];
  const double ideal[5] = {RT / (x0 * x1), RT * (1 / (x0 * x0) - 1 / (x1 * x1)),
                           2 * RT * (1 / std::pow(x0, 3) + 1 / std::pow(x1, 3)),
                           6 * RT * (1 / std::pow(x0, 4) - 1 / std::pow(x1, 4)),
                           24 * RT * (1 / std::pow(x0, 5) + 1 / std::pow(x1, 5))};
  for (int k = 0; k < 5; ++k)
    EXPECT_DOUBLE_EQ(t.ideal[k], ideal[k]) << k;
  EXPECT_EQ(f->T, s.T);
  EXPECT_EQ(f->V, s.V);
  EXPECT_EQ(f->x[1], 0.5);

  // the eight-result form gives the same first four
  double g[4], i[4];
  f->calculate_tricritical_parameters(g[0], g[1], g[2], g[3], i[0], i[1], i[2], i[3]);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(g[k], t.g[k]);
    EXPECT_EQ(i[k], t.ideal[k]);
  }
}

// The eight printed lines: analytic G3x .. G6x beside x-derivatives of G2x .. G5x along the
// isobar, at the symmetric point, with the second component's a 2 % larger, and with its b 10 %
// larger too (where the fifth- and sixth-order composition entries are not zero; the printed
// derivative of G5x over 2e-9 in x1 carries its rounding there).
TEST(FluidPhaseTricritical, CheckOfTheDerivatives)
{
  struct Case {
    const char* what;
    double aFactor, bFactor, tolerance;
  } cases[] = {{"symmetric", 1, 1, 1e-5}, {"a 2 % larger", 1.02, 1, 1e-5},
               {"b 10 % larger", 1.02, 1.1, 2e-4}};
  const SymmetricPoint s = symmetricTricriticalPoint(0.5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto f = binary(c.aFactor, c.bFactor, 0.5);
    setState(*f, s.T, s.V, 0.5);
    testing::internal::CaptureStdout();
    f->check_tricritical_parameters();
    const std::vector<std::string> lines =
        curvefiles::lines(testing::internal::GetCapturedStdout());
    ASSERT_EQ(lines.size(), 8u);
    for (int n = 3; n <= 6; ++n) {
      const std::string ana = lines[static_cast<size_t>(2 * (n - 3))];
      const std::string num = lines[static_cast<size_t>(2 * (n - 3) + 1)];
      ASSERT_EQ(ana.rfind("g" + std::to_string(n) + "x ana. ", 0), 0u) << ana;
      ASSERT_EQ(num.rfind("g" + std::to_string(n) + "x num. ", 0), 0u) << num;
      const double a = curvefiles::numbers(ana.substr(9))[0];
      const double b = curvefiles::numbers(num.substr(9))[0];
      EXPECT_NEAR(a, b, c.tolerance * std::max(std::fabs(a), R * s.T)) << n;
    }
    EXPECT_EQ(f->x[1], 0.5);
    EXPECT_EQ(f->T, s.T);
  }
}

// The outer residuals: a composition outside [0, 1] and a second parameter the model refuses
// are invalid trials; at the tricritical point of the asymmetric variant G5x vanishes, with the
// point and its G-functions printed.
TEST(FluidPhaseTricritical, OuterResiduals)
{
  auto f = binary(1.02, 1, 0.5, -1.220582268);
  setState(*f, 836.29591, 102.99688e-6, 0.6864887853);
  f->parIndex1 = 1;
  f->parIndex2 = 0;
  f->par1Previous = -1.220582268;
  f->refT = f->T;
  f->refV = f->V;
  f->refX = f->x[1];
  for (double x1 : {-0.1, 1.2}) {
    EXPECT_EQ(f->equationForG5xFromX(x1, nullptr), 0);
    EXPECT_EQ(f->evaluationError, 1);
  }
  EXPECT_EQ(f->equationForG5xFromPar(1.5), 0);
  EXPECT_EQ(f->evaluationError, 1);
  EXPECT_EQ(f->k01(), 0.5);

  testing::internal::CaptureStdout();
  const double g5 = f->equationForG5xFromX(0.6864887853, nullptr);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(f->evaluationError, 0);
  EXPECT_EQ(f->errorflag, 0);
  const double x0 = 1 - 0.6864887853, x1 = 0.6864887853;
  const double I5 = 6 * R * f->T * (1 / std::pow(x0, 4) - 1 / std::pow(x1, 4));
  EXPECT_NEAR(g5, 0, 1e-7 * std::fabs(I5));  // the point is given to ten digits
  EXPECT_EQ(out.rfind("T 836.296  x 0.686489  V 102.997 \nG2x ", 0), 0u) << out;
  EXPECT_NE(out.find("  error 0 \n"), std::string::npos) << out;
  EXPECT_EQ(f->refT, f->T);
  EXPECT_EQ(f->par1Previous, f->par1);
}

// The search from the component-0 end of the critical curve, traced into a private file (a
// "tata.res" of the working folder is left as it was): the point re-evaluated on a fresh fluid has G2x .. G5x near 0 and G6x > 0; a start value the model
// refuses fails the search.
TEST(FluidPhaseTricritical, SearchOfATricriticalPoint)
{
  TempDir dir(true);
  {
    std::ofstream someone("tata.res");
    someone << "a file of the user's\n";
  }
  auto f = binary(1.02, 1, 0.5);
  f->temperature(kWaterLike.Tc());
  f->volume(kWaterLike.Vc());
  testing::internal::CaptureStdout();
  f->search_the_tricritical_point(1, 0.01, kCriticalCurveFromComponent0);
  const std::string out = testing::internal::GetCapturedStdout();
  ASSERT_EQ(f->errorflag, 0) << out;
  EXPECT_NE(out.find("T 836.296  x 0.686489  V 102.997 \n"), std::string::npos)
      << out;
  std::ifstream kept("tata.res");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "a file of the user's\n");
  EXPECT_NEAR(f->par1, -1.2205823, 1e-6);
  EXPECT_NEAR(f->T, 836.296, 1e-3);
  EXPECT_NEAR(f->x[1], 0.686489, 1e-6);

  auto g = binary(1.02, 1, 0.5, f->par1);
  setState(*g, f->T, f->V, f->x[1]);
  const Twelve t = twelveAt(*g);
  for (int n = 2; n <= 5; ++n)
    EXPECT_NEAR(t.total(n), 0, 1e-8 * std::fabs(t.ideal[n - 2])) << n;
  EXPECT_GT(t.total(6), 0);

  auto refused = binary(1.02, 1, 0.5);
  testing::internal::CaptureStderr();
  refused->search_the_tricritical_point(1, 1.5, kCriticalCurveFromComponent0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("refuses"), std::string::npos);
  EXPECT_EQ(refused->errorflag, 1);
}
