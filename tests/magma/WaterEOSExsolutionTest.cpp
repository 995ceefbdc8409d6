// Exsolution work and iso-work curves on the reference model. The work is P (V - Vdiss) / M on
// the IAPWS-95 steam volume (the library's gas constant 8.31434 J/(mol K)); the coolings follow
// from it in closed form.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "kaldux/water/WagnerPruss.h"

using namespace kaldux;

namespace {

constexpr double kM = 0.018015268;  // kg/mol

// The work (J/g) at the model's state, which the solves leave behind.
double workAtModelState(const WagnerPruss& w, double Vdiss)
{
  return w.P * (w.V - Vdiss) * 0.001 / w.M;
}

}  // namespace

TEST(WaterEOSExsolution, ConsoleFormPrintsTheWorkAndBothCoolings)
{
  WagnerPruss w(kLiquid);
  testing::internal::CaptureStdout();
  w.calculateExsolutionWork(1273.15, 100, 1.2e-5);
  const std::string out = testing::internal::GetCapturedStdout();
  // 577.241 J/g; coolings 0.01 e / (1200 M) = 4.8103 and 9.4360 K per per cent, the second
  // larger by 0.01 1e4 / (1200 M) = 4.6257 K
  EXPECT_NE(out.find("Exsolution work :   577.24 J/g of water\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Cooling (1)     :     4.81 deg. C by percent of exsolved H2O\n"),
            std::string::npos);
  EXPECT_NE(out.find("        (2)     :     9.44 deg. C by percent of exsolved H2O\n"),
            std::string::npos);
  EXPECT_NE(out.find("(1) by ignoring the enthalpy of exsolution of water.\n(2) by assuming an "
                     "enthalpy of exsolution of 10 kJ/mole of water.\n\n"),
            std::string::npos);
  EXPECT_EQ(out.rfind("\n** T", 0), 0u) << "the state report follows an empty line";
  EXPECT_NEAR(workAtModelState(w, 1.2e-5), 577.241, 1e-3);
  const double e = w.P * (w.V - 1.2e-5);
  EXPECT_NEAR(0.01 * e / (1200 * kM), 4.8103, 1e-4);
  EXPECT_NEAR(0.01 * (1e4 + e) / (1200 * kM), 9.4360, 1e-4);
}

TEST(WaterEOSExsolution, TemperatureForAGivenWorkZeroesTheResidual)
{
  struct Case {
    const char* what;
    double W, P, Vdiss, Tstart;
    double Tlow, Thigh;  // where the answer lies
  } cases[] = {
      // near the ideal gas at 1 bar: W M / R = 433 K
      {"200 J/g at 1 bar", 200, 1, 1.2e-5, 873.15, 430, 440},
      {"577.241 J/g at 100 bar: back to 1000 C", 577.241, 100, 1.2e-5, 873.15, 1273.1, 1273.2},
      {"400 J/g at 500 bar", 400, 500, 1.2e-5, 873.15, 900, 1300},
      {"no dissolved volume, start on the vapour below", 300, 10, 0, 460, 650, 670},
  };
  for (const Case& c : cases) {
    WagnerPruss w(kLiquid);
    w.temperature(c.Tstart);
    w.calculateTemperatureForGivenExsolutionWorkAndPressure(c.W, c.P, c.Vdiss);
    EXPECT_EQ(w.errorflag, 0) << c.what;
    EXPECT_GT(w.T, c.Tlow) << c.what;
    EXPECT_LT(w.T, c.Thigh) << c.what;
    EXPECT_NEAR(w.P, 1e5 * c.P, 1e-6) << c.what;
    EXPECT_NEAR(workAtModelState(w, c.Vdiss), c.W, 1e-6) << c.what;
    double target[3] = {c.P, c.Vdiss, c.W};
    EXPECT_NEAR(w.equationForExsolutionWork(w.T, target), 0, 1e-6) << c.what;
    EXPECT_EQ(w.evaluationError, 0) << c.what;
  }
}

TEST(WaterEOSExsolution, ResidualRejectsWhatTheModelCannotCompute)
{
  WagnerPruss w(kLiquid);
  const double nanVolume = std::nan("");
  struct Case {
    const char* what;
    double T;
    double block[3];
  } cases[] = {
      {"no dissolved volume to subtract", 1000, {100, nanVolume, 300}},
      {"a temperature that is no number", nanVolume, {100, 1.2e-5, 300}},
  };
  for (const Case& c : cases) {
    w.evaluationError = 0;
    double block[3] = {c.block[0], c.block[1], c.block[2]};
    EXPECT_EQ(w.equationForExsolutionWork(c.T, block), 0) << c.what;
    EXPECT_EQ(w.evaluationError, 1) << c.what;
  }
  // the secant fails on them and leaves the failure for the caller: a start below the
  // saturation temperature at 10 bar (453 K), where no vapour is, and a volume that is no number
  const struct {
    const char* what;
    double Tstart, Vdiss;
  } unsolvable[] = {{"start in the liquid", 400, 0}, {"no dissolved volume", 873.15, nanVolume}};
  for (const auto& u : unsolvable) {
    w.errorflag = 0;
    w.temperature(u.Tstart);
    w.calculateTemperatureForGivenExsolutionWorkAndPressure(300, 10, u.Vdiss);
    EXPECT_EQ(w.errorflag, 1) << u.what;
  }
}

TEST(WaterEOSExsolution, IsoWorkCurvePointsReevaluateToTheirWork)
{
  WagnerPruss w(kLiquid);
  const double Vdiss = 1.2e-5;
  const IsoWorkCurve curve = w.calculateExsolutionWorkIsoCurve(400, 873.15, 1, 301, 50, Vdiss);
  EXPECT_EQ(w.errorflag, 0);
  ASSERT_EQ(curve.size(), 7u);
  WagnerPruss check(kLiquid);
  for (std::size_t k = 0; k < curve.size(); ++k) {
    EXPECT_DOUBLE_EQ(curve[k].P, 1 + 50.0 * static_cast<double>(k));
    check.set_the_phase_as(kVapour);
    check.calculateFromTP(curve[k].T, curve[k].P, 0);
    ASSERT_EQ(check.errorflag, 0) << k;
    EXPECT_NEAR(workAtModelState(check, Vdiss), 400, 1e-6) << "at " << curve[k].P << " bar";
    if (k > 0) {
      EXPECT_GT(curve[k].T, curve[k - 1].T) << "more heat for the same work at higher pressure";
    }
  }
  // the ideal-gas limit at 1 bar: T = W M / R (1 + Vdiss / V) within the non-ideality
  EXPECT_NEAR(curve[0].T, 400e3 * kM / 8.31434, 3);
}

TEST(WaterEOSExsolution, IsoWorkCurveEdgeCases)
{
  struct Case {
    const char* what;
    double W, T0, P0, P1, dP, Vdiss;
    std::size_t points;
    short errorflag;
  } cases[] = {
      {"last pressure below the first", 400, 873.15, 10, 5, 1, 1.2e-5, 0, 0},
      {"one pressure", 400, 873.15, 10, 10, 1, 1.2e-5, 1, 0},
      {"a step that does not divide the range ends at or below P1", 400, 873.15, 1, 2, 0.3,
       1.2e-5, 4, 0},
      {"a tenth-bar step reaches its last pressure", 400, 873.15, 0.1, 1, 0.1, 1.2e-5, 10, 0},
      {"unsolvable first pressure", 400, 873.15, 1, 10, 1, std::nan(""), 0, 1},
      {"zero step", 400, 873.15, 1, 10, 0, 1.2e-5, 0, 1},
      {"negative step", 400, 873.15, 1, 10, -1, 1.2e-5, 0, 1},
      {"a step giving too many pressures", 400, 873.15, 1, 10, 1e-6, 1.2e-5, 0, 1},
      {"a last pressure that is no number", 400, 873.15, 1, std::nan(""), 1, 1.2e-5, 0, 1},
  };
  testing::internal::CaptureStderr();
  for (const Case& c : cases) {
    WagnerPruss w(kLiquid);
    w.errorflag = c.errorflag ? 0 : 1;  // the curve sets it either way
    const IsoWorkCurve curve = w.calculateExsolutionWorkIsoCurve(c.W, c.T0, c.P0, c.P1, c.dP,
                                                                 c.Vdiss);
    EXPECT_EQ(curve.size(), c.points) << c.what;
    EXPECT_EQ(w.errorflag, c.errorflag) << c.what;
  }
  testing::internal::GetCapturedStderr();
}

TEST(WaterEOSExsolution, IsoWorkCurveEndsAtTheFirstFailedPressure)
{
  // 150 J/g at 1 bar takes a supersaturated vapour at 337 K (water boils at 373 K); at 2 bar
  // the vapour would have to be colder still and the model finds none: one point, failure kept
  WagnerPruss w(kLiquid);
  const IsoWorkCurve curve = w.calculateExsolutionWorkIsoCurve(150, 873.15, 1, 5, 1, 1.2e-5);
  ASSERT_EQ(curve.size(), 1u);
  EXPECT_EQ(w.errorflag, 1);
  EXPECT_DOUBLE_EQ(curve[0].P, 1);
  EXPECT_NEAR(curve[0].T, 337.2, 0.1);
}
