// Saturated states of given entropy or volume and tie-lines, checked against Maxwell's
// construction for the van der Waals fluid: the state found must be the coexisting pair at
// the temperature whose liquid (or vapour) has the given entropy or volume.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "TempDir.h"
#include "fluid/CurveFiles.h"
#include "fluid/TestFluids.h"
#include "fluid/VanDerWaalsEquilibria.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/fluid/LastNewtonStep.h"

using namespace kaldux;
using testfluids::VanDerWaals;
using testfluids::VanDerWaalsClosedForm;

namespace {

constexpr double a = testfluids::kWaterA, b = testfluids::kWaterB;
const testfluids::VanDerWaalsCritical kCritical = testfluids::vanDerWaalsCritical(a, b);
const VanDerWaalsClosedForm cf;

using Residual = void (FluidPhase::*)(double*, double*, double**, int&, int, void*);

// The van der Waals fluid with a copy of the liquid-entropy residual that writes the entry the
// residual leaves to the solver's zero-filled Jacobian (dSl/dVv) explicitly.
class ExplicitZeros : public VanDerWaals {
public:
  void residualWithExplicitZeros(double* x, double* f, double** J, int& err, int order,
                                 void* data)
  {
    if (J)
      J[2][2] = 12345;  // what a Jacobian that is not zero-filled could hold
    equationForLiquidSaturationFromS(x, f, J, err, order, data);
    if (J)
      J[2][2] = 0;
  }
  void solveWithExplicitZeros(double s)
  {
    S0 = s;
    double start[3] = {T, Vl0, Vv0};
    systemSolver->_setSysEquationToSolve(
        this, equationMember(&ExplicitZeros::residualWithExplicitZeros), 3);
    systemSolver->set_initial_values(start);
    systemSolver->set_maximum_residue(1e-8);
    systemSolver->set_printing_flag(0);
    systemSolver->solve();
    if (systemSolver->good())
      takeTheLastNewtonStep(*systemSolver);
    errorflag = systemSolver->good() ? 0 : 1;
  }
};

}  // namespace

// The liquid of given entropy and the vapour of given entropy, at Tr = 0.6, 0.8 and 0.95,
// started 2 % off in temperature from the volumes of the Maxwell pair there.
TEST(FluidPhaseSaturatedStates, StateOfGivenEntropyLiesOnTheMaxwellCurve)
{
  for (double Tr : {0.6, 0.8, 0.95}) {
    const double T = Tr * kCritical.Tc;
    const testfluids::Saturation exact = testfluids::vanDerWaalsSaturation(a, b, T);
    const testfluids::Saturation start = testfluids::vanDerWaalsSaturation(a, b, 0.98 * T);
    for (bool liquid : {true, false}) {
      SCOPED_TRACE(std::string(liquid ? "liquid" : "vapour") + " Tr " + std::to_string(Tr));
      VanDerWaals fluid;
      const double S = liquid ? cf.S(T, exact.Vl) : cf.S(T, exact.Vv);
      fluid.Vl0 = start.Vl;
      fluid.Vv0 = start.Vv;
      fluid.temperature(0.98 * T);
      fluid.systemSolver->set_printing_flag(1);
      if (liquid)
        fluid.calculateLiquidSaturationFromEntropy(S);
      else
        fluid.calculateGasSaturationFromEntropy(S);
      ASSERT_EQ(fluid.errorflag, 0);
      EXPECT_LE(fluid.systemSolver->count, 8) << "Newton from a near start";
      EXPECT_EQ(fluid.systemSolver->printing, 0);
      // to the solver's row-scaled residue bound
      EXPECT_NEAR(fluid.T, T, 1e-8 * T);
      EXPECT_NEAR(fluid.Vl, exact.Vl, 1e-7 * exact.Vl);
      EXPECT_NEAR(fluid.Vv, exact.Vv, 1e-7 * exact.Vv);
      EXPECT_EQ(fluid.S0, S);
      EXPECT_EQ(fluid.Vl0, start.Vl) << "the start volumes stay";
      // the phase is left at the end of the given entropy
      EXPECT_EQ(fluid.V, liquid ? fluid.Vl : fluid.Vv);
      EXPECT_NEAR(fluid.S, S, 1e-7);
      EXPECT_NEAR(fluid.P, exact.P, 1e-7 * exact.P);
      EXPECT_EQ(fluid.phaseKind, kVapour) << "the residual's last evaluation kind";
    }
  }
}

// The liquid-entropy residual leaves dSl/dVv to the zero-filled Jacobian of the solver: the
// entry is untouched by the residual, and the solve takes as many iterations, to the same
// state, as one with an explicit zero there.
TEST(FluidPhaseSaturatedStates, UnwrittenJacobianEntryIsTheSolversZero)
{
  const double T = 0.75 * kCritical.Tc;
  const testfluids::Saturation exact = testfluids::vanDerWaalsSaturation(a, b, T);
  const testfluids::Saturation start = testfluids::vanDerWaalsSaturation(a, b, 0.97 * T);
  const double S = cf.S(T, exact.Vl);

  ExplicitZeros fluid;
  fluid.S0 = S;
  double x[3] = {T, exact.Vl, exact.Vv};
  double f[3];
  double rows[3][3];
  double* J[3] = {rows[0], rows[1], rows[2]};
  for (auto& r : rows)
    for (double& e : r)
      e = 12345;
  int err = 0;
  fluid.equationForLiquidSaturationFromS(x, f, J, err, 1, nullptr);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(J[2][2], 12345) << "left to the solver";

  fluid.Vl0 = start.Vl;
  fluid.Vv0 = start.Vv;
  fluid.temperature(0.97 * T);
  fluid.calculateLiquidSaturationFromEntropy(S);
  ASSERT_EQ(fluid.errorflag, 0);
  const int iterations = fluid.systemSolver->count;
  const double Tfound = fluid.T, Vv = fluid.Vv;

  fluid.temperature(0.97 * T);
  fluid.solveWithExplicitZeros(S);
  ASSERT_EQ(fluid.errorflag, 0);
  EXPECT_EQ(fluid.systemSolver->count, iterations);
  EXPECT_EQ(fluid.systemSolver->U[0], Tfound);
  EXPECT_EQ(fluid.systemSolver->U[2], Vv);
}

// Every Jacobian entry of the four residuals against central differences of the residuals,
// at a point off the solution (dP = 2 bar imposed).
TEST(FluidPhaseSaturatedStates, JacobiansMatchCentralDifferences)
{
  const double T = 0.8 * kCritical.Tc;
  const testfluids::Saturation exact = testfluids::vanDerWaalsSaturation(a, b, T);
  struct Case {
    const char* name;
    Residual residual;
    std::vector<double> x;
  } cases[] = {
      {"liquid of given entropy", &FluidPhase::equationForLiquidSaturationFromS,
       {T + 2, 1.01 * exact.Vl, 0.97 * exact.Vv}},
      {"vapour of given entropy", &FluidPhase::equationForGasSaturationFromS,
       {T - 2, 0.99 * exact.Vl, 1.03 * exact.Vv}},
      {"liquid of given volume", &FluidPhase::equationForLiquidTh, {T + 2, 0.97 * exact.Vv}},
      {"vapour of given volume", &FluidPhase::equationForGasTh, {T - 2, 1.01 * exact.Vl}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    VanDerWaals fluid;
    fluid.S0 = 100;
    fluid.pressureOffset = 2e5;
    fluid.Vl = exact.Vl;
    fluid.Vv = exact.Vv;
    const int n = static_cast<int>(c.x.size());
    double f[3], fp[3], fm[3];
    double rows[3][3] = {};
    double* J[3] = {rows[0], rows[1], rows[2]};
    int err = 0;
    (fluid.*c.residual)(c.x.data(), f, J, err, 1, nullptr);
    ASSERT_EQ(err, 0);
    for (int k = 0; k < n; ++k) {
      std::vector<double> xp = c.x, xm = c.x;
      const double h = 1e-6 * std::fabs(c.x[static_cast<size_t>(k)]);
      xp[static_cast<size_t>(k)] += h;
      xm[static_cast<size_t>(k)] -= h;
      (fluid.*c.residual)(xp.data(), fp, nullptr, err, 0, nullptr);
      (fluid.*c.residual)(xm.data(), fm, nullptr, err, 0, nullptr);
      ASSERT_EQ(err, 0);
      for (int i = 0; i < n; ++i) {
        const double numeric = (fp[i] - fm[i]) / (2 * h);
        const double scale = std::fabs(numeric) + std::fabs(J[i][0]) + std::fabs(J[i][1]);
        EXPECT_NEAR(J[i][k], numeric, 1e-5 * scale) << "J[" << i << "][" << k << "]";
      }
    }
  }
}

// Points outside the domain of the residuals are invalid before any evaluation, also the
// unstable liquid of the entropy residuals.
TEST(FluidPhaseSaturatedStates, ResidualsRejectPointsOutsideTheirDomain)
{
  const double T = 0.8 * kCritical.Tc;
  const testfluids::Saturation exact = testfluids::vanDerWaalsSaturation(a, b, T);
  const double Vspinodal = testfluids::vanDerWaalsSpinodalVolume(a, b, T, 0);
  struct Case {
    const char* name;
    double T, Vl, Vv;
  } cases[] = {{"negative temperature", -1, exact.Vl, exact.Vv},
               {"liquid above vapour", T, exact.Vv, exact.Vl},
               {"equal volumes", T, exact.Vl, exact.Vl * (1 + 1e-6)},
               {"inside the covolume", T, 0.9 * b, exact.Vv},
               {"unstable liquid", T, 1.2 * Vspinodal, exact.Vv}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VanDerWaals fluid;
    double x[3] = {c.T, c.Vl, c.Vv};
    double f[3];
    int err = 0;
    fluid.equationForLiquidSaturationFromS(x, f, nullptr, err, 0, nullptr);
    EXPECT_EQ(err, 1);
    EXPECT_EQ(fluid.Vl, c.Vl) << "the unknowns are stored first";
  }
}

// The homogenisation temperatures: the saturation temperature whose liquid (vapour) has the
// given volume, from a start 3 % off.
TEST(FluidPhaseSaturatedStates, HomogenisationTemperatureOfGivenVolume)
{
  for (double Tr : {0.6, 0.9}) {
    SCOPED_TRACE("Tr " + std::to_string(Tr));
    const double T = Tr * kCritical.Tc;
    const testfluids::Saturation exact = testfluids::vanDerWaalsSaturation(a, b, T);
    const testfluids::Saturation start = testfluids::vanDerWaalsSaturation(a, b, 0.97 * T);

    VanDerWaals liquid;
    liquid.Vv0 = start.Vv;
    liquid.temperature(0.97 * T);
    liquid.calculateLiquidTh(exact.Vl);
    ASSERT_EQ(liquid.errorflag, 0);
    EXPECT_NEAR(liquid.T, T, 1e-8 * T);
    EXPECT_EQ(liquid.Vl, exact.Vl);
    EXPECT_NEAR(liquid.Vv, exact.Vv, 1e-7 * exact.Vv);

    VanDerWaals gas;
    gas.Vl0 = start.Vl;
    gas.temperature(0.97 * T);
    gas.calculateGasTh(exact.Vv);
    ASSERT_EQ(gas.errorflag, 0);
    EXPECT_NEAR(gas.T, T, 1e-8 * T);
    EXPECT_EQ(gas.Vv, exact.Vv);
    EXPECT_NEAR(gas.Vl, exact.Vl, 1e-8 * exact.Vl);
  }

  // a start liquid volume above the given vapour volume fails at once
  VanDerWaals gas;
  gas.Vl0 = 2e-3;
  gas.temperature(500);
  gas.calculateGasTh(1e-3);
  EXPECT_EQ(gas.errorflag, 1);
}

// An imposed pressure difference and a dispersed phase shift the two sides: at the solution
// Pl - Pv = -dP, and a vapour bubble of radius r adds 2 sigma / r to the vapour side.
TEST(FluidPhaseSaturatedStates, PressureOffsetAndLaplacePressure)
{
  const double T = 0.8 * kCritical.Tc;
  const testfluids::Saturation start = testfluids::vanDerWaalsSaturation(a, b, T);
  VanDerWaals fluid;
  fluid.pressureOffset = 1e5;
  fluid.Vl0 = start.Vl;
  fluid.Vv0 = start.Vv;
  fluid.temperature(T);
  fluid.calculateGasSaturationFromEntropy(cf.S(T, start.Vv));
  ASSERT_EQ(fluid.errorflag, 0);
  EXPECT_NEAR(cf.P(fluid.T, fluid.Vl) - cf.P(fluid.T, fluid.Vv), -1e5, 1.0);
  EXPECT_NEAR(fluid.S, cf.S(T, start.Vv), 1e-7);

  VanDerWaals bubble;
  bubble.emulsion = 2;
  bubble.radius = 1e-6;
  bubble.parachor = 1e-3;
  bubble.Vv0 = start.Vv;
  bubble.temperature(T);
  bubble.calculateLiquidTh(start.Vl);
  ASSERT_EQ(bubble.errorflag, 0);
  const double s = (1 / start.Vl - 1 / bubble.Vv) * bubble.parachor * cf.M;
  const double laplace = 2 * s * s * s * s / bubble.radius;
  EXPECT_GT(laplace, 1e4);
  EXPECT_NEAR(cf.P(bubble.T, start.Vl) - cf.P(bubble.T, bubble.Vv), laplace, 1e-6 * laplace);
}

// Tie-line at given pressure into an IGOR file and at given temperature into a table: two
// rows of the Maxwell pair, the state reports and the enthalpy of vaporisation on stdout.
TEST(FluidPhaseSaturatedStates, TieLinesAtGivenPressureAndTemperature)
{
  TempDir dir(true);
  const double T = 0.7 * kCritical.Tc;
  const testfluids::Saturation exact = testfluids::vanDerWaalsSaturation(a, b, T);
  const double hvap = (cf.H(T, exact.Vv) - cf.H(T, exact.Vl)) / cf.M * 0.001;

  VanDerWaals fluid;
  fluid.Vl0 = 1.02 * exact.Vl;
  fluid.Vv0 = 0.97 * exact.Vv;
  testing::internal::CaptureStdout();
  fluid.calculateTheConodeFromP(1e-5 * exact.P, 0.99 * T, 1, "p");
  const std::string report = testing::internal::GetCapturedStdout();
  ASSERT_EQ(fluid.errorflag, 0);
  const std::vector<std::string> igor = curvefiles::lines(curvefiles::readFile("conopp"));
  ASSERT_EQ(igor.size(), 6u);
  EXPECT_EQ(igor[0], "IGOR");
  EXPECT_EQ(igor[1], "WAVES     Tp\t          Vp\t        rhop\t          Pp\t          Hp"
                     "\t         Hmp\t         Ump\t         Smp\t        Cvmp\t        Cpmp"
                     "\t         JTp\t          Up");
  EXPECT_EQ(igor[2], "BEGIN");
  EXPECT_EQ(igor[5], "END");
  const std::vector<double> l = curvefiles::numbers(igor[3]), v = curvefiles::numbers(igor[4]);
  ASSERT_EQ(l.size(), 12u);
  ASSERT_EQ(v.size(), 12u);
  EXPECT_NEAR(l[0], T, 1e-5);
  EXPECT_NEAR(l[1], 1e6 * exact.Vl, 1e-5);
  EXPECT_NEAR(v[1], 1e6 * exact.Vv, 1e-5 * 1e6 * exact.Vv);
  EXPECT_NEAR(l[3], 1e-5 * exact.P, 1e-5);
  EXPECT_NEAR(v[3], 1e-5 * exact.P, 1e-5);
  EXPECT_NEAR(v[5] - l[5], hvap, 1e-5);
  EXPECT_NEAR(l[7], cf.S(T, exact.Vl) / cf.M, 1e-5);
  EXPECT_NEAR(v[10], cf.JT(T, exact.Vv), 1e-6) << "K/Pa";
  EXPECT_NEAR(v[11], cf.U(T, exact.Vv), 1e-5);
  EXPECT_NE(report.find("Liquid\n** T"), std::string::npos) << report;
  EXPECT_NE(report.find("Gas\n** T"), std::string::npos);
  char line[80];
  std::snprintf(line, sizeof line, "\nVaporisation Enthalpy = %12f kJ/kg\n\n", hvap);
  EXPECT_NE(report.find(line), std::string::npos) << line;

  fluid.Vl0 = 1.02 * exact.Vl;
  fluid.Vv0 = 0.97 * exact.Vv;
  testing::internal::CaptureStdout();
  fluid.calculateTheConodeFromT(T, 2, "t");
  testing::internal::GetCapturedStdout();
  const std::vector<std::string> table = curvefiles::lines(curvefiles::readFile("conot"));
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[0].substr(0, 21), "#     Tt\t          Vt");
  EXPECT_EQ(table[0].substr(table[0].size() - 13), "\t          St");
  const std::vector<double> row = curvefiles::numbers(table[2]);
  ASSERT_EQ(row.size(), 13u);
  EXPECT_NEAR(row[12], cf.S(T, exact.Vv), 1e-5);
  EXPECT_EQ(fluid.V, fluid.Vv) << "left at the vapour";

  // a failed solve: nothing on the standard output, the reason on stderr and in `refusal`,
  // and the header and END only
  VanDerWaals failing;
  failing.Vl0 = failing.Vv0 = 1e-4;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  failing.calculateTheConodeFromP(10, 500, 1, "f");
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(said.rfind("No tie-line at P = 10 bar: ", 0), 0u) << said;
  EXPECT_FALSE(failing.refusal.empty());
  EXPECT_NE(said.find(failing.refusal), std::string::npos) << said;
  EXPECT_EQ(failing.errorflag, 1);
  // at a temperature far above the critical one: the same at T
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  failing.calculateTheConodeFromT(5000, 2, "g");
  const std::string saidT = testing::internal::GetCapturedStderr();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(saidT.rfind("No tie-line at T = 5000 K: ", 0), 0u) << saidT;
  EXPECT_EQ(failing.errorflag, 1);
  EXPECT_EQ(curvefiles::lines(curvefiles::readFile("conog")).size(), 1u) << "the header only";
  const std::vector<std::string> empty = curvefiles::lines(curvefiles::readFile("conopf"));
  ASSERT_EQ(empty.size(), 4u);
  EXPECT_EQ(empty[3], "END");
}
