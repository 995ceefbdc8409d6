// Exsolution work and iso-work curves on the reference model. The work is P (V - Vdiss) / M on
// the IAPWS-95 steam volume (the library's gas constant 8.31434 J/(mol K)); the coolings follow
// from it in closed form.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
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
  // 577.243 J/g; coolings 0.01 e / (1200 M) = 4.8103 and 9.4360 K per per cent, the second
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
  EXPECT_NEAR(workAtModelState(w, 1.2e-5), 577.243, 1e-3);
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
      {"577.243 J/g at 100 bar: back to 1000 C", 577.243, 100, 1.2e-5, 873.15, 1273.1, 1273.2},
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
  // 180 J/g: the saturated vapour of IAPWS-95 (python3-iapws) does 169.33, 173.79, 177.00,
  // 179.50 and 181.53 J/g at 1, 1.5, 2, 2.5 and 3 bar (boiling at 372.756, 384.499, 393.360,
  // 400.561 and 406.672 K): the stable vapour up to 2.5 bar, a supersaturated one at 3 bar,
  // where the curve ends with the failure kept. 150 J/g at 1 bar takes a supersaturated vapour
  // at 337 K, which was its first point: none now
  const double boiling[] = {372.756, 384.499, 393.360, 400.561};
  WagnerPruss w(kLiquid);
  const IsoWorkCurve curve = w.calculateExsolutionWorkIsoCurve(180, 873.15, 1, 5, 0.5, 1.2e-5);
  ASSERT_EQ(curve.size(), 4u);
  EXPECT_EQ(w.errorflag, 1);
  for (std::size_t k = 0; k < curve.size(); ++k) {
    EXPECT_DOUBLE_EQ(curve[k].P, 1 + 0.5 * static_cast<double>(k));
    EXPECT_GT(curve[k].T, boiling[k]) << curve[k].P;
  }

  const IsoWorkCurve none = w.calculateExsolutionWorkIsoCurve(150, 873.15, 1, 5, 1, 1.2e-5);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(w.errorflag, 1);
}

TEST(WaterEOSExsolution, NoVapourExsolvesWhereWaterIsLiquid)
{
  // below the critical temperature the exsolved water is vapour, the stable water only where
  // the pressure is not above the boiling pressure (IAPWS-95, python3-iapws: 85.879 bar at
  // 300 C, 15.549 bar at 200 C). Above it the vapour root is metastable (359.47 cm3/mol at
  // 300 C and 90 bar, used without a word) or missing ("no state of water" at 200 C, 100 bar,
  // where liquid water exists): refused with the reason
  struct Refused {
    double T, P;  // K, bar
    const char* said;
  } refused[] = {
      {573.15, 90, "water is liquid at 300.00 deg. C and 90 bar (it boils below 85.88 bar)"},
      {473.15, 100, "water is liquid at 200.00 deg. C and 100 bar (it boils below 15.55 bar)"},
      {373.15, 1.1, "(it boils below 1.014 bar)"},
  };
  for (const Refused& c : refused) {
    WagnerPruss w(kLiquid);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    w.calculateExsolutionWork(c.T, c.P, 1.2e-5);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.T;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
    EXPECT_NE(err.find("no vapour exsolves there; nothing is calculated"), std::string::npos);
    EXPECT_EQ(w.errorflag, 1) << c.T;
  }
  // the stable vapour, and the one fluid above the critical temperature (IAPWS-95 molar
  // volumes, cm3/mol, python3-iapws, and works P (V - 1.2e-5) / M, J/g)
  struct Vapour {
    double T, P, V, work;
  } vapours[] = {
      {573.15, 80, 437.3917, 188.9027},
      {473.15, 10, 3711.535, 205.3555},
      {673.15, 100, 476.2577, 257.7024},
  };
  for (const Vapour& c : vapours) {
    WagnerPruss w(kLiquid);
    testing::internal::CaptureStdout();
    w.calculateExsolutionWork(c.T, c.P, 1.2e-5);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(w.errorflag, 0) << c.T;
    EXPECT_NEAR(1e6 * w.V, c.V, 1e-6 * c.V) << c.T;
    EXPECT_NEAR(workAtModelState(w, 1.2e-5), c.work, 1e-6 * c.work) << c.T;
    char line[80];
    std::snprintf(line, sizeof line, "Exsolution work : %8.2f J/g of water\n",
                  workAtModelState(w, 1.2e-5));
    EXPECT_NE(out.find(line), std::string::npos) << out;
  }
}

// Free vapour far below the saturation pressure, more dilute than 1e6 m3/mol: the ideal gas,
// its work P V per gram R T / M. IAPWS-95 (python iapws 1.5) at 25 C: 247892.98 m3/mol at
// 1e-7 bar, 2478929.82 at 1e-8, 247892982.0 at 1e-10; 137.60161 J/g. Beyond the numbers of
// the computer (dP/dV = -P^2/(R T) below 2.2e-308 Pa/(m3/mol)) a refusal that says so.
TEST(WaterEOSExsolution, AVapourMoreDiluteThanTheSolversVolumesIsServed)
{
  WagnerPruss w(kLiquid);
  const struct {
    double P, V;
  } cases[] = {
      {1e-7, 247892.98}, {1e-8, 2478929.82}, {1e-10, 247892982.0}, {1e-100, 2.4789298e98}};
  for (const auto& c : cases) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    w.calculateExsolutionWork(298.15, c.P, 1.2e-5);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(w.errorflag, 0) << c.P << ": " << err;
    EXPECT_NEAR(w.V / c.V, 1, 1e-7) << c.P;
    EXPECT_NEAR(workAtModelState(w, 1.2e-5), 137.60161, 1e-4) << c.P;
    EXPECT_NE(out.find("Exsolution work :   137.60 J/g of water\n"), std::string::npos) << out;
  }
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  w.calculateExsolutionWork(298.15, 1e-300, 1.2e-5);
  testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(w.errorflag, 1);
  EXPECT_NE(err.find("Exsolution: no vapour at 298.15 K: at 1e-300 bar a vapour is too dilute"),
            std::string::npos)
      << err;
}
