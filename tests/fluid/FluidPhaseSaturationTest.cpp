// Saturation pressure and temperature of a pure fluid, their residuals and start volumes,
// checked against Maxwell's construction for the van der Waals fluid.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fluid/TestFluids.h"
#include "fluid/VanDerWaalsEquilibria.h"
#include "kaldux/fluid/FluidPhase.h"

using namespace kaldux;
using testfluids::R;
using testfluids::VanDerWaals;
using testfluids::VanDerWaalsClosedForm;

namespace {

constexpr double a = testfluids::kWaterA, b = testfluids::kWaterB;
const testfluids::VanDerWaalsCritical kCritical = testfluids::vanDerWaalsCritical(a, b);

void expectRelative(double value, double expected, double tolerance, const char* what)
{
  EXPECT_NEAR(value, expected, tolerance * std::fabs(expected)) << what;
}

}  // namespace

// Saturation pressure and volumes at Tr = 0.5 .. 0.99 from start volumes 5 % off.
TEST(FluidPhaseSaturation, PressureSolveMatchesTheMaxwellConstruction)
{
  for (double Tr : {0.5, 0.6, 0.7, 0.8, 0.9, 0.95, 0.99}) {
    SCOPED_TRACE("Tr " + std::to_string(Tr));
    const double T = Tr * kCritical.Tc;
    const testfluids::Saturation exact = testfluids::vanDerWaalsSaturation(a, b, T);
    VanDerWaals fluid(kVapour);
    fluid.Vl0 = 1.02 * exact.Vl;
    fluid.Vv0 = 0.95 * exact.Vv;
    fluid.temperature(T);
    fluid.calculate_saturation_pressure();
    ASSERT_EQ(fluid.errorflag, 0);
    expectRelative(fluid.Vl, exact.Vl, 1e-8, "liquid volume");
    expectRelative(fluid.Vv, exact.Vv, 1e-8, "vapour volume");
    expectRelative(fluid.Pl, exact.P, 1e-8, "liquid pressure");
    expectRelative(fluid.Pv, exact.P, 1e-8, "vapour pressure");
    EXPECT_EQ(fluid.phaseKind, kVapour) << "the phase kind is restored";
    EXPECT_EQ(fluid.Vl0, 1.02 * exact.Vl) << "the start volumes are not changed";
    EXPECT_DOUBLE_EQ(fluid.T, T);
  }
}

// The temperature solve inverts the pressure solve, in as few iterations: the two Jacobian
// entries it never writes must be 0, not what the previous evaluation left there.
TEST(FluidPhaseSaturation, TemperatureSolveInvertsThePressureSolve)
{
  for (double Tr : {0.5, 0.7, 0.9, 0.98}) {
    SCOPED_TRACE("Tr " + std::to_string(Tr));
    const double T = Tr * kCritical.Tc;
    const testfluids::Saturation exact = testfluids::vanDerWaalsSaturation(a, b, T);
    VanDerWaals fluid(kVapour);

    fluid.Vl0 = 1.01 * exact.Vl;
    fluid.Vv0 = 0.98 * exact.Vv;
    fluid.temperature(T);
    fluid.calculate_saturation_pressure();
    ASSERT_EQ(fluid.errorflag, 0);
    const int pressureIterations = fluid.systemSolver->count;

    fluid.temperature(300);
    fluid.calculate_saturation_temperature(exact.P, T * 0.999);
    ASSERT_EQ(fluid.errorflag, 0);
    const int temperatureIterations = fluid.systemSolver->count;
    expectRelative(fluid.T, T, 1e-8, "saturation temperature");
    expectRelative(fluid.Vl, exact.Vl, 1e-8, "liquid volume");
    expectRelative(fluid.Vv, exact.Vv, 1e-8, "vapour volume");
    EXPECT_EQ(fluid.Ptarget, exact.P);
    EXPECT_EQ(fluid.phaseKind, kVapour) << "left as vapour";
    EXPECT_LE(temperatureIterations, pressureIterations + 1);
    EXPECT_EQ(fluid.systemSolver->printing, 0);
  }
}

// With a pressure offset the liquid exceeds the vapour by dP in the pressure solve and the
// vapour exceeds the liquid by dP in the temperature solve; a temperature offset on the
// liquid puts the liquid at T + dT. Both checked on the closed forms.
TEST(FluidPhaseSaturation, PressureAndTemperatureOffsets)
{
  const VanDerWaalsClosedForm cf;
  const double T = 0.8 * kCritical.Tc;
  const testfluids::Saturation exact = testfluids::vanDerWaalsSaturation(a, b, T);
  auto lnf = [&](double t, double V) { return cf.lnPhi(t, V) + std::log(cf.P(t, V)); };

  VanDerWaals fluid(kVapour);
  fluid.pressureOffset = 2e5;
  fluid.Vl0 = exact.Vl;
  fluid.Vv0 = exact.Vv;
  fluid.temperature(T);
  fluid.calculate_saturation_pressure();
  ASSERT_EQ(fluid.errorflag, 0);
  EXPECT_NEAR(cf.P(T, fluid.Vl) - cf.P(T, fluid.Vv), 2e5, 1e-3);
  EXPECT_NEAR(lnf(T, fluid.Vl), lnf(T, fluid.Vv), 1e-10);

  fluid.calculate_saturation_temperature(exact.P, T);
  ASSERT_EQ(fluid.errorflag, 0);
  EXPECT_NEAR(cf.P(fluid.T, fluid.Vl), exact.P, 1e-3);
  EXPECT_NEAR(cf.P(fluid.T, fluid.Vv), exact.P + 2e5, 1e-3);
  EXPECT_NEAR(lnf(fluid.T, fluid.Vl), lnf(fluid.T, fluid.Vv), 1e-10);

  VanDerWaals shifted(kVapour);
  shifted.temperatureOffset = 3;
  shifted.Vl0 = exact.Vl;
  shifted.Vv0 = exact.Vv;
  shifted.temperature(T);
  shifted.calculate_saturation_pressure();
  ASSERT_EQ(shifted.errorflag, 0);
  EXPECT_DOUBLE_EQ(shifted.T, T) << "the temperature is set back";
  EXPECT_NEAR(cf.P(T + 3, shifted.Vl), cf.P(T, shifted.Vv), 1e-3);
  EXPECT_NEAR(lnf(T + 3, shifted.Vl), lnf(T, shifted.Vv), 1e-10);
}

// A dispersed phase adds the Laplace pressure 2 sigma / r to the vapour (kind 2) or to the
// liquid (any other kind).
TEST(FluidPhaseSaturation, LaplacePressureOfADispersedPhase)
{
  struct WithSurfaceTension : VanDerWaals {
    void calculateSigma(double, double) override { sigma = 0.05; }
  };
  const VanDerWaalsClosedForm cf;
  const double T = 0.7 * kCritical.Tc;
  const testfluids::Saturation exact = testfluids::vanDerWaalsSaturation(a, b, T);
  const double laplace = 2 * 0.05 / 1e-6;
  for (const auto& [kind, liquidMinusVapour] : {std::pair{2, laplace}, std::pair{1, -laplace}}) {
    WithSurfaceTension fluid;
    fluid.emulsion = kind;
    fluid.radius = 1e-6;
    fluid.Vl0 = exact.Vl;
    fluid.Vv0 = exact.Vv;
    fluid.temperature(T);
    fluid.calculate_saturation_pressure();
    ASSERT_EQ(fluid.errorflag, 0) << kind;
    EXPECT_NEAR(cf.P(T, fluid.Vl) - cf.P(T, fluid.Vv), liquidMinusVapour, 1e-3) << kind;
  }
}

TEST(FluidPhaseSaturation, InvalidStartsAreReportedThroughTheStatusFlag)
{
  const double T = 0.8 * kCritical.Tc;
  const testfluids::Saturation exact = testfluids::vanDerWaalsSaturation(a, b, T);
  struct Case {
    const char* what;
    double Vl0, Vv0, Vc;
  } cases[] = {
      {"equal start volumes", 1e-4, 1e-4 * (1 + 1e-6), -1},
      {"liquid above the vapour", exact.Vv, exact.Vl, -1},
      {"negative volume", -exact.Vl, exact.Vv, -1},
      {"liquid inside the covolume", 0.9 * b, exact.Vv, -1},
      {"liquid above a known critical volume", 1.1 * kCritical.Vc, exact.Vv, kCritical.Vc},
  };
  for (const Case& c : cases) {
    VanDerWaals fluid(kVapour);
    fluid.Vc = c.Vc;
    fluid.Vl0 = c.Vl0;
    fluid.Vv0 = c.Vv0;
    fluid.temperature(T);
    fluid.calculate_saturation_pressure();
    EXPECT_EQ(fluid.errorflag, 1) << c.what;
  }

  // the same start converges while the critical volume is unknown ...
  VanDerWaals fluid(kVapour);
  fluid.Vl0 = exact.Vl;
  fluid.Vv0 = exact.Vv;
  fluid.temperature(T);
  fluid.calculate_saturation_pressure();
  EXPECT_EQ(fluid.errorflag, 0);
  // ... and a status flag set before is cleared by a good solve
  fluid.errorflag = 1;
  fluid.calculate_saturation_pressure();
  EXPECT_EQ(fluid.errorflag, 0);
}

TEST(FluidPhaseSaturation, MajorComponentIndex)
{
  VanDerWaals pure;
  EXPECT_EQ(pure.getMajorComponentIndex(), 0);
  testfluids::VanDerWaalsBinary binary;
  struct Case {
    double x0, x1;
    int index;
  } cases[] = {{0.3, 0.7, 1}, {0.5, 0.5, 0}, {0.9, 0.1, 0}, {0, 0, 0}};
  for (const Case& c : cases) {
    binary.composition({c.x0, c.x1});
    EXPECT_EQ(binary.getMajorComponentIndex(), c.index) << c.x0 << " " << c.x1;
  }
}

// The saturation at T from the model's own start volumes (a water model gives them for
// "H2O"), with the enthalpy of vaporisation.
TEST(FluidPhaseSaturation, SaturationFromTheModelStartVolumes)
{
  struct WaterLike : VanDerWaals {
    WaterLike() { setComponent(0, "H2O"); }
    void initializeSaturationVolumesFromT(const char* component, double T) override
    {
      name = component;
      const testfluids::Saturation s = testfluids::vanDerWaalsSaturation(a, b, T);
      Vl0 = 1.03 * s.Vl;
      Vv0 = 0.9 * s.Vv;
    }
    std::string name;
  } fluid;
  const VanDerWaalsClosedForm cf;
  const double T = 450;
  fluid.calculateTheSaturationPressure(T);
  ASSERT_EQ(fluid.errorflag, 0);
  EXPECT_EQ(fluid.name, "H2O");
  const testfluids::Saturation exact = testfluids::vanDerWaalsSaturation(a, b, T);
  expectRelative(fluid.Vl, exact.Vl, 1e-8, "liquid volume");
  const double dH = cf.H(T, exact.Vv) - cf.H(T, exact.Vl);
  expectRelative(fluid.deltaHvap, dH, 1e-7, "enthalpy of vaporisation");
  EXPECT_DOUBLE_EQ(fluid.V, fluid.Vv) << "left at the vapour";
}

TEST(FluidPhaseSaturation, StartVolumesFromTheDensityFits)
{
  FluidPhase phase(0, 0, 0);
  testing::internal::CaptureStderr();
  phase.initializeSaturationVolumesFromT("CO2", 250);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_NEAR(phase.Vl0 * 1e6, 41.5, 0.2);
  EXPECT_NEAR(phase.Vv0 * 1e6, 1200, 10);
  phase.initializeSaturationVolumesFromT("NaCl", 1500);
  const double Vl = phase.Vl0;
  EXPECT_GT(Vl, 1e-5);
  EXPECT_LT(Vl, 1e-4);
  for (const char* other : {"co2", "H2O", ""}) {
    phase.initializeSaturationVolumesFromT(other, 250);
    EXPECT_EQ(phase.Vl0, Vl) << other;
  }
  phase.initializeSaturationVolumesFromT(nullptr, 250);
  EXPECT_EQ(phase.Vl0, Vl);

  testing::internal::CaptureStderr();
  phase.initializeSaturationVolumesFromP("H2O", 10);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "InitializeSaturationVolumesFromP not implemented\n");
  EXPECT_EQ(phase.Vl0, Vl);
}

// Where a fit gives no liquid-vapour pair (the N2 vapour fit everywhere, the CH4 vapour fit
// near its triple point, the NaCl fits above 2200 K), the start volumes come from the critical
// constants: the Rackett liquid and the ideal gas at the Wilson vapour pressure. Compared
// with the saturated volumes of the reference equations of N2 and CH4 (10 % for the liquid,
// 20 % for the vapour, which the ideal gas overestimates).
TEST(FluidPhaseSaturation, StartVolumesFromTheCriticalConstantsWhereAFitFails)
{
  struct Case {
    const char* name;
    double T;
    double Vl, Vv;  // cm3/mol, 0 where only the order is checked
  } cases[] = {
      {"N2", 77.35, 34.76, 6077},  // 0.1013 MPa
      {"N2", 100.0, 40.6, 892},    // 0.7783 MPa
      {"CH4", 100.0, 36.55, 23780},  // 0.0344 MPa
      {"NaCl", 2500.0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.T));
    FluidPhase phase(0, 0, 0);
    testing::internal::CaptureStderr();
    phase.initializeSaturationVolumesFromT(c.name, c.T);
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("start values from the critical constants"), std::string::npos)
        << message;
    EXPECT_GT(phase.Vl0, 0.0);
    EXPECT_LT(phase.Vl0, phase.Vv0);
    if (c.Vl > 0) {
      EXPECT_NEAR(phase.Vl0 * 1e6, c.Vl, 0.1 * c.Vl);
      EXPECT_NEAR(phase.Vv0 * 1e6, c.Vv, 0.2 * c.Vv);
    }
  }
}

// The judge of a saturated pair leaves the state it found whole: at the liquid's volume, H, S
// and G are the liquid's (as evaluated there before), not the vapour's it evaluated last.
TEST(FluidPhaseSaturation, JudgingThePairKeepsTheStateItFound)
{
  const double T = 0.9 * kCritical.Tc;
  const testfluids::Saturation exact = testfluids::vanDerWaalsSaturation(a, b, T);
  VanDerWaals fluid(kVapour);
  fluid.Vl0 = exact.Vl;
  fluid.Vv0 = exact.Vv;
  fluid.temperature(T);
  fluid.calculate_saturation_pressure();
  ASSERT_EQ(fluid.errorflag, 0);
  for (const double v : {fluid.Vl, fluid.Vv}) {
    fluid.volume(v);
    fluid.calculate_state_functions();
    const double H = fluid.H, S = fluid.S, G = fluid.G, U = fluid.U, Cv = fluid.Cv;
    const double P = fluid.P;
    ASSERT_TRUE(fluid.holdsSaturatedPairAtT(T));
    EXPECT_EQ(fluid.V, v);
    EXPECT_EQ(fluid.P, P);
    EXPECT_DOUBLE_EQ(fluid.H, H);
    EXPECT_DOUBLE_EQ(fluid.S, S);
    EXPECT_DOUBLE_EQ(fluid.G, G);
    EXPECT_DOUBLE_EQ(fluid.U, U);
    EXPECT_DOUBLE_EQ(fluid.Cv, Cv);
  }
}
