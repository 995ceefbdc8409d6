// Bubble nuclei, emulsion stability curves and the Salla spinodal of the van der Waals fluid,
// against its closed forms: a nucleus is the vapour of the liquid's Gibbs energy, its pressure
// the liquid's plus the Laplace pressure 2 sigma/r of the parachor surface tension.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "fluid/CurveFiles.h"
#include "fluid/TestFluids.h"
#include "fluid/VanDerWaalsEquilibria.h"
#include "kaldux/fluid/FluidPhase.h"

using namespace kaldux;
using testfluids::VanDerWaals;
using testfluids::VanDerWaalsClosedForm;

namespace {

constexpr double a = testfluids::kWaterA, b = testfluids::kWaterB;
const testfluids::VanDerWaalsCritical kCritical = testfluids::vanDerWaalsCritical(a, b);
const VanDerWaalsClosedForm cf;
constexpr double kParachor = 1e-3;

template <class F>
std::string stdoutOf(F f)
{
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  f();
  testing::internal::GetCapturedStderr();
  return testing::internal::GetCapturedStdout();
}

// Root of f in [lo, hi] (f changes sign there) by bisection.
template <class F>
double bisect(F f, double lo, double hi)
{
  const bool negativeAtLo = f(lo) < 0;
  for (int it = 0; it < 200 && hi - lo > 1e-14 * std::fabs(hi); ++it) {
    const double mid = 0.5 * (lo + hi);
    if ((f(mid) < 0) == negativeAtLo)
      lo = mid;
    else
      hi = mid;
  }
  return 0.5 * (lo + hi);
}

// sigma = ((1/Vl - 1/Vv) parachor M)^4
double parachorSigma(double Vl, double Vv)
{
  return std::pow((1 / Vl - 1 / Vv) * kParachor * cf.M, 4);
}

// A model with saturation start volumes a little off the exact ones, at T or at P (bar).
struct Model : VanDerWaals {
  void initializeSaturationVolumesFromT(const char*, double T) override
  {
    // no coexistence at or above the critical temperature: a pair that fails at once
    if (!(T > 0.1 * kCritical.Tc && T < 0.9999 * kCritical.Tc)) {
      Vl0 = Vv0 = kCritical.Vc;
      return;
    }
    const testfluids::Saturation s = testfluids::vanDerWaalsSaturation(a, b, T);
    Vl0 = 1.01 * s.Vl;
    Vv0 = 0.98 * s.Vv;
  }
  void initializeSaturationVolumesFromP(const char*, double P) override
  {
    initializeSaturationVolumesFromT(nullptr, boilingTemperature(1e5 * P));
  }
  static double boilingTemperature(double P)
  {
    return bisect(
        [P](double T) { return testfluids::vanDerWaalsSaturation(a, b, T).P - P; },
        0.3 * kCritical.Tc, 0.99 * kCritical.Tc);
  }
};

}  // namespace

// For each radius, the emulsion whose liquid side carries the Laplace pressure gives a liquid
// of volume Vl and a vapour of the same Gibbs energy; the nucleus search on that liquid finds
// that vapour, at the liquid's pressure plus 2 sigma/r, sigma from the parachor.
TEST(FluidPhaseNuclei, NucleusPressureIsTheLiquidPressurePlusTheLaplacePressure)
{
  const double T = 0.8 * kCritical.Tc;
  const testfluids::Saturation s = testfluids::vanDerWaalsSaturation(a, b, T);
  for (double r : {1e-6, 1e-7, 2e-8}) {
    SCOPED_TRACE(r);
    VanDerWaals emulsion;
    emulsion.setEmulsion(kLiquidDroplets, r, kParachor);
    emulsion.Vl0 = s.Vl;
    emulsion.Vv0 = s.Vv;
    emulsion.temperature(T);
    emulsion.calculate_saturation_pressure();
    ASSERT_EQ(emulsion.errorflag, 0);
    const double Vl = emulsion.Vl;
    const double Pl = cf.P(T, Vl);
    ASSERT_LT(Pl, s.P) << "a superheated liquid";

    VanDerWaals nucleus(kLiquid);
    nucleus.searchBubbleNucleusPressure(T, Vl, s.Vv);
    ASSERT_EQ(nucleus.errorflag, 0);
    EXPECT_EQ(nucleus.phaseKind, kVapour);
    EXPECT_EQ(nucleus.Vl, Vl);
    EXPECT_EQ(nucleus.Vv, nucleus.V);
    EXPECT_NEAR(nucleus.G0, cf.G(T, Vl), 1e-9 * std::fabs(cf.G(T, Vl)));

    // the vapour of the liquid's Gibbs energy, from the closed form
    const double G0 = cf.G(T, Vl);
    const double Vv = bisect([&](double V) { return cf.G(T, V) - G0; }, s.Vv, 1e3 * s.Vv);
    EXPECT_NEAR(nucleus.V, Vv, 1e-7 * Vv);
    EXPECT_NEAR(nucleus.V, emulsion.Vv, 1e-6 * Vv);
    EXPECT_NEAR(nucleus.P, cf.P(T, Vv), 1e-6 * cf.P(T, Vv));
    const double laplace = 2 * parachorSigma(Vl, Vv) / r;
    EXPECT_NEAR(nucleus.P - Pl, laplace, 1e-4 * laplace);
  }
}

// A trial vapour volume negative or within 1e-8 m3/mol of the liquid's is rejected through
// the evaluation flag, and the phase is left alone.
TEST(FluidPhaseNuclei, NucleusResidualRejectsTheLiquidVolume)
{
  const double Vl = 5e-5;
  struct Case {
    double V;
    short rejected;
  } cases[] = {{Vl, 1}, {Vl + 0.9e-8, 1}, {Vl - 0.9e-8, 1}, {-1e-4, 1}, {Vl + 2e-8, 0},
               {3e-4, 0}};
  for (const Case& c : cases) {
    VanDerWaals fluid(kLiquid);
    fluid.temperature(500);
    fluid.Vl = Vl;
    fluid.G0 = 0;
    const double f = fluid.equationForBubbleNucleus(c.V, nullptr);
    EXPECT_EQ(fluid.evaluationError, c.rejected) << c.V;
    if (c.rejected) {
      EXPECT_EQ(f, 0.0);
      EXPECT_EQ(fluid.phaseKind, kLiquid);
    } else {
      EXPECT_NEAR(f, cf.G(500, c.V), 1e-9 * std::fabs(cf.G(500, c.V)));
      EXPECT_EQ(fluid.Vv, c.V);
    }
  }

  // a search that starts on a rejected volume fails
  VanDerWaals fluid;
  fluid.searchBubbleNucleusPressure(500, Vl, -1);
  EXPECT_EQ(fluid.errorflag, 1);
}

// Three curves: plain saturation, droplets and bubbles of 1 micrometre; the script plots each
// against T with its title; the last radius's emulsion stays in the phase.
TEST(FluidPhaseNuclei, EmulsionStabilityCurves)
{
  TempDir dir(true);
  VanDerWaals fluid;
  const double radii[] = {0, 1e-6, -1e-6};
  stdoutOf([&] {
    fluid.plot_emulsion_stability_curves(radii, 3, 0.99 * kCritical.Tc, -5, 1.05 * kCritical.Vc,
                                         455, kParachor);
  });
  EXPECT_EQ(curvefiles::readFile("g58.gp"),
            "reset\nset timestamp\nset title \"Emulsion stability - van der Waals\"\n"
            "set xlabel \"T (K)\"\nset ylabel \"P (bar)\"\nset yrange [*:*]\n"
            "plot \"emuls0\" using 4:1 w lines title 'sat' ,\\\n"
            "\"emuls1\" using 4:21 w lines title '1' ,\\\n"
            "\"emuls2\" using 4:22 w lines title '-1' ");
  EXPECT_EQ(fluid.emulsion, kVapourBubbles);
  EXPECT_EQ(fluid.radius, 1e-6);
  EXPECT_EQ(fluid.parachor, kParachor);

  // columns (1-based): 1 P, 2 Vl, 3 Vv, 4 T, 21 Pl, 22 Pv, 25 sigma
  for (int i = 0; i < 3; ++i) {
    const std::string path = "emuls" + std::to_string(i);
    SCOPED_TRACE(path);
    EXPECT_EQ(curvefiles::readFile(path).substr(0, 2), "# ");
    const std::vector<std::vector<double>> rows = curvefiles::textRows(path);
    ASSERT_GT(rows.size(), 30u);
    EXPECT_NEAR(rows[0][3], kCritical.Tc, 1e-6 * kCritical.Tc);
    EXPECT_GE(rows.back()[3], 455);
    EXPECT_LT(rows.back()[3], 456);
    // six printed digits: pressures to 1e-5 of their value
    for (size_t k = 1; k < rows.size(); k += 5) {
      const std::vector<double>& row = rows[k];
      const double T = row[3], Vl = 1e-6 * row[1], Vv = 1e-6 * row[2];
      EXPECT_NEAR(1e5 * row[21], cf.P(T, Vv), 1e-4 * cf.P(T, Vv)) << T;
      // the plain curve has no parachor: van der Waals has no surface tension, nan
      if (i == 0) {
        EXPECT_TRUE(std::isnan(row[24])) << T;
      } else {
        const double sigma = parachorSigma(Vl, Vv);
        EXPECT_NEAR(row[24], sigma, 1e-4 * sigma) << T;
      }
      const double laplace = i == 0 ? 0 : 2 * row[24] / 1e-6;
      const double expected = i == 1 ? -laplace : laplace;  // Pl - Pv
      EXPECT_NEAR(1e5 * (row[20] - row[21]), expected, 1e5 * 1e-5 * row[0]) << T;
    }
  }
}

// The saturated liquid's internal energy at the Salla temperature is the mean of those of the
// liquid and vapour boiling under 1 bar.
TEST(FluidPhaseNuclei, SallaSpinodalTemperature)
{
  const double Tb = Model::boilingTemperature(1e5);
  const testfluids::Saturation boiling = testfluids::vanDerWaalsSaturation(a, b, Tb);
  const double U1 = cf.U(Tb, boiling.Vl), U2 = cf.U(Tb, boiling.Vv);
  const double expected = bisect(
      [&](double T) {
        return 2 * cf.U(T, testfluids::vanDerWaalsSaturation(a, b, T).Vl) - U1 - U2;
      },
      Tb, 0.999 * kCritical.Tc);

  Model fluid;
  const std::string out = stdoutOf([&] { fluid.calculateTheSallaSpinodalTemperature(); });
  EXPECT_EQ(fluid.errorflag, 0);
  EXPECT_NEAR(fluid.T, expected, 1e-6 * expected);
  char line[80];
  std::snprintf(line, sizeof line, "Salla spinodal temperature : %g err : 0\n", expected);
  EXPECT_NE(out.find(line), std::string::npos) << out;
  EXPECT_NEAR(fluid.V, testfluids::vanDerWaalsSaturation(a, b, expected).Vl, 1e-6 * fluid.V)
      << "left at the saturated liquid";
}

// A failed search prints err 1 with the temperature it reached: saturation start volumes
// that no solve converges from above the boiling point, or no boiling point at all.
TEST(FluidPhaseNuclei, SallaSpinodalFailures)
{
  struct NoSaturationAbove400K : Model {
    void initializeSaturationVolumesFromT(const char* name, double T) override
    {
      Model::initializeSaturationVolumesFromT(name, T);
      if (T > 400)
        std::swap(Vl0, Vv0);
    }
  } noSaturation;
  std::string out = stdoutOf([&] { noSaturation.calculateTheSallaSpinodalTemperature(); });
  EXPECT_EQ(noSaturation.errorflag, 1);
  EXPECT_NE(out.find("Salla spinodal temperature : 590 err : 1\n"), std::string::npos) << out;

  VanDerWaals noBoilingPoint;  // the base knows no start volumes at a pressure
  noBoilingPoint.Vv0 = noBoilingPoint.Vl0;
  out = stdoutOf([&] { noBoilingPoint.calculateTheSallaSpinodalTemperature(); });
  EXPECT_EQ(noBoilingPoint.errorflag, 1);
  EXPECT_NE(out.find(" err : 1\n"), std::string::npos) << out;
}
