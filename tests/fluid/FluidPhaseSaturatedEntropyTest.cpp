// Saturation points of given liquid or vapour entropy, checked against Maxwell's construction
// for the van der Waals fluid: the saturated state at T has the entropies Sl and Sv, and the
// solves given either one must return that state.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fluid/TestFluids.h"
#include "fluid/VanDerWaalsEquilibria.h"
#include "kaldux/fluid/FluidPhase.h"

using namespace kaldux;
using testfluids::VanDerWaals;
using testfluids::VanDerWaalsClosedForm;

namespace {

constexpr double a = testfluids::kWaterA, b = testfluids::kWaterB;
const testfluids::VanDerWaalsCritical kCritical = testfluids::vanDerWaalsCritical(a, b);

struct SaturatedState {
  double T, Vl, Vv, Sl, Sv;
};

SaturatedState saturatedAt(double Tr)
{
  const VanDerWaalsClosedForm cf;
  const double T = Tr * kCritical.Tc;
  const testfluids::Saturation exact = testfluids::vanDerWaalsSaturation(a, b, T);
  return {T, exact.Vl, exact.Vv, cf.S(T, exact.Vl), cf.S(T, exact.Vv)};
}

// Start 1 % off in temperature and a few % off in the volumes.
void setStart(FluidPhase& fluid, const SaturatedState& s)
{
  fluid.temperature(1.01 * s.T);
  fluid.Vl0 = 1.03 * s.Vl;
  fluid.Vv0 = 0.95 * s.Vv;
}

using Solve = void (FluidPhase::*)(double);
using Residual = void (FluidPhase::*)(double*, double*, double**, int&, int, void*);

}  // namespace

// Both solves return the saturated state whose liquid (resp. vapour) has the given entropy.
TEST(FluidPhaseSaturatedEntropy, SolvesReturnTheCoexistingStateOfTheEntropy)
{
  for (double Tr : {0.55, 0.7, 0.85, 0.95}) {
    SCOPED_TRACE("Tr " + std::to_string(Tr));
    const SaturatedState s = saturatedAt(Tr);

    VanDerWaals liquid(kVapour);
    setStart(liquid, s);
    liquid.calculateLiquidSaturationFromEntropy(s.Sl);
    ASSERT_EQ(liquid.errorflag, 0);
    EXPECT_NEAR(liquid.T, s.T, 1e-10 * s.T);
    EXPECT_NEAR(liquid.Vl, s.Vl, 1e-9 * s.Vl);
    EXPECT_NEAR(liquid.Vv, s.Vv, 1e-9 * s.Vv);
    EXPECT_EQ(liquid.S0, s.Sl);
    // left at the saturated liquid, with its state functions
    EXPECT_EQ(liquid.V, liquid.Vl);
    EXPECT_NEAR(liquid.S, s.Sl, 1e-10 * std::fabs(s.Sl));
    EXPECT_EQ(liquid.systemSolver->printing, 0);

    VanDerWaals gas(kLiquid);
    setStart(gas, s);
    gas.calculateGasSaturationFromEntropy(s.Sv);
    ASSERT_EQ(gas.errorflag, 0);
    EXPECT_NEAR(gas.T, s.T, 1e-10 * s.T);
    EXPECT_NEAR(gas.Vl, s.Vl, 1e-9 * s.Vl);
    EXPECT_NEAR(gas.Vv, s.Vv, 1e-9 * s.Vv);
    EXPECT_EQ(gas.S0, s.Sv);
    // left at the vapour of the last evaluation
    EXPECT_EQ(gas.phaseKind, kVapour);
    EXPECT_EQ(gas.V, gas.Vv);
    EXPECT_NEAR(gas.S, s.Sv, 1e-10 * std::fabs(s.Sv));
  }
}

// The analytic Jacobians of both residuals against centred differences in (T, Vl, Vv).
TEST(FluidPhaseSaturatedEntropy, JacobiansMatchDifferences)
{
  const SaturatedState s = saturatedAt(0.8);
  for (Residual residual : {&FluidPhase::equationForLiquidSaturationFromS,
                            &FluidPhase::equationForGasSaturationFromS}) {
    VanDerWaals fluid(kVapour);
    fluid.S0 = s.Sl;
    double x[3] = {1.002 * s.T, 1.01 * s.Vl, 0.97 * s.Vv};
    double f[3];
    double rows[3][3] = {};
    double* J[3] = {rows[0], rows[1], rows[2]};
    int err = 0;
    (fluid.*residual)(x, f, J, err, 1, nullptr);
    ASSERT_EQ(err, 0);
    for (int k = 0; k < 3; ++k) {
      const double h = 1e-6 * x[k];
      double up[3] = {x[0], x[1], x[2]}, down[3] = {x[0], x[1], x[2]};
      up[k] += h;
      down[k] -= h;
      double fu[3], fd[3];
      (fluid.*residual)(up, fu, nullptr, err, 0, nullptr);
      (fluid.*residual)(down, fd, nullptr, err, 0, nullptr);
      ASSERT_EQ(err, 0);
      for (int i = 0; i < 3; ++i) {
        const double numeric = (fu[i] - fd[i]) / (2 * h);
        // scale of row i: its largest entry
        const double scale =
            std::fmax(std::fabs(J[i][0] * x[0]),
                      std::fmax(std::fabs(J[i][1] * x[1]), std::fabs(J[i][2] * x[2])));
        EXPECT_NEAR(J[i][k] * x[k], numeric * x[k], 1e-6 * scale) << "row " << i << " col " << k;
      }
    }
  }
}

// Trial points outside the domain are rejected before any evaluation; an unstable trial
// volume is rejected after it.
TEST(FluidPhaseSaturatedEntropy, ResidualsRejectTrialsOutsideTheDomain)
{
  const SaturatedState s = saturatedAt(0.8);
  struct Trial {
    const char* what;
    double T, Vl, Vv;
  };
  const double nan = std::nan("");
  const Trial trials[] = {
      {"negative temperature", -1, s.Vl, s.Vv},
      {"negative liquid volume", s.T, -s.Vl, s.Vv},
      {"liquid above vapour", s.T, s.Vv, s.Vl},
      {"volumes too close", s.T, s.Vl, s.Vl * (1 + 1e-6)},
      {"no number", nan, s.Vl, s.Vv},
      {"unstable liquid", s.T, 2 * kCritical.Vc * 0.6, s.Vv},
  };
  for (Residual residual : {&FluidPhase::equationForLiquidSaturationFromS,
                            &FluidPhase::equationForGasSaturationFromS})
    for (const Trial& t : trials) {
      SCOPED_TRACE(t.what);
      VanDerWaals fluid(kVapour);
      double x[3] = {t.T, t.Vl, t.Vv};
      double f[3] = {0, 0, 0};
      int err = 0;
      (fluid.*residual)(x, f, nullptr, err, 0, nullptr);
      EXPECT_EQ(err, 1);
      EXPECT_EQ(fluid.Vl, t.Vl) << "the trial volumes are stored";
    }
}

// A start that cannot be evaluated fails the solve with the status flag, which a later good
// solve clears.
TEST(FluidPhaseSaturatedEntropy, FailedSolveSetsTheStatusFlag)
{
  const SaturatedState s = saturatedAt(0.8);
  for (Solve solve : {&FluidPhase::calculateLiquidSaturationFromEntropy,
                      &FluidPhase::calculateGasSaturationFromEntropy}) {
    VanDerWaals fluid(kVapour);
    fluid.temperature(s.T);
    fluid.Vl0 = s.Vv;
    fluid.Vv0 = s.Vl;  // liquid above vapour
    (fluid.*solve)(s.Sl);
    EXPECT_EQ(fluid.errorflag, 1);

    setStart(fluid, s);
    (fluid.*solve)(solve == &FluidPhase::calculateLiquidSaturationFromEntropy ? s.Sl : s.Sv);
    EXPECT_EQ(fluid.errorflag, 0);
  }
}
