// Pressure, its derivatives, and the volume and temperature solves of a fluid made of terms.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fluid/TestFluids.h"
#include "kaldux/expression/Operator.h"
#include "kaldux/fluid/FluidPhase.h"
#include "TraceSwitch.h"

using namespace kaldux;
using testfluids::IdealGas;
using testfluids::R;
using testfluids::VanDerWaals;
using testfluids::VanDerWaalsClosedForm;
using testfluids::VanDerWaalsTerm;

namespace {

// A term whose compressibility jumps from +delta to -delta at V0 (a = -Z_t ln V written
// piecewise, with the derivatives of each piece): with the ideal-gas term, R T (1 +- delta)/V
// has no root at P = R T / V0, only a change of sign at V0.
class JumpTerm : public Interaction {
public:
  JumpTerm(double V0, double delta) : V0_(V0), delta_(delta)
  {
    leaf_.retain();
    root = &leaf_;
  }
  ~JumpTerm() override { root = nullptr; }
  void number_of_components(int count) override
  {
    Interaction::number_of_components(count);
    leaf_.number_of_variables(count + 2);
  }
  void calculate_volume_dependent_parameters() override
  {
    const double Zt = V < V0_ ? delta_ : -delta_;
    *leaf_.dv() = -Zt * std::log(V);
    *leaf_.dv(1) = -Zt / V;
    *leaf_.dv(1, 1) = Zt / (V * V);
  }

private:
  double V0_, delta_;
  Leaf leaf_;
};

std::string onStdout(const std::function<void()>& f)
{
  testing::internal::CaptureStdout();
  f();
  return testing::internal::GetCapturedStdout();
}

}  // namespace

TEST(FluidPhasePressure, IdealGas)
{
  IdealGas gas;
  gas.temperature(373.15);
  gas.volume(0.031);
  gas.calculate_pressure();
  EXPECT_DOUBLE_EQ(gas.Z, 1.0);
  EXPECT_DOUBLE_EQ(gas.P, R * 373.15 / 0.031);
  EXPECT_EQ(gas.getVolumeMinimum(), 0.0) << "no term, no excluded volume";

  // a vapour starts from R T / P, which is the answer
  gas.pressure(1.0);
  gas.calculate_molar_volume();
  EXPECT_EQ(gas.errorflag, 0);
  EXPECT_NEAR(gas.V, R * 373.15 / 1e5, 1e-15);
  EXPECT_NEAR(gas.V, 0.031, 0.0001);
  EXPECT_NEAR(gas.dPdV, -1e5 / gas.V, 1e-6);
  EXPECT_NEAR(gas.dZdP, 0.0, 1e-20);
}

TEST(FluidPhasePressure, VanDerWaalsPressure)
{
  VanDerWaals fluid;
  VanDerWaalsClosedForm cf;
  struct Case {
    double T, V;
  } cases[] = {{300, 3.6e-5}, {500, 4.7e-5}, {647, 9.1e-5}, {700, 1e-3}, {400, 0.03}};
  for (const Case& c : cases) {
    fluid.temperature(c.T);
    fluid.volume(c.V);
    fluid.calculate_pressure();
    EXPECT_NEAR(fluid.P, cf.P(c.T, c.V), 1e-9 * std::fabs(cf.P(c.T, c.V)) + 1e-6)
        << c.T << " K " << c.V;
    EXPECT_NEAR(fluid.Z, cf.Z(c.T, c.V), 1e-10 * (1 + std::fabs(cf.Z(c.T, c.V))));

    fluid.calculate_expansivity_derivative();
    const double pT = cf.dPdT(c.T, c.V), pV = cf.dPdV(c.T, c.V), pTV = cf.d2PdTdV(c.T, c.V),
                 pVV = cf.d2PdV2(c.T, c.V);
    EXPECT_NEAR(fluid.dPdT, pT, 1e-9 * std::fabs(pT));
    EXPECT_NEAR(fluid.dPdV, pV, 1e-8 * std::fabs(pV) + 1e-3);
    EXPECT_NEAR(fluid.d2PdT2, 0.0, 1e-9 * std::fabs(pT) / c.T);
    EXPECT_NEAR(fluid.d2PdTdV, pTV, 1e-9 * std::fabs(pTV));
    EXPECT_NEAR(fluid.d2PdV2, pVV, 1e-8 * std::fabs(pVV) + 1e-3);
    EXPECT_NEAR(fluid.dVdT, -pT / pV, 1e-8 * std::fabs(pT / pV));
    // d2V/dT2 along the isobar of P(T, V) = R T/(V - b) - a/V^2
    const double vT = -pT / pV;
    const double vTT = -(2 * pTV * vT + pVV * vT * vT) / pV;
    EXPECT_NEAR(fluid.d2VdT2, vTT, 1e-7 * std::fabs(vTT));
  }

  // at and below the covolume of the first term
  for (double V : {testfluids::kWaterB, 2e-5}) {
    fluid.volume(V);
    fluid.calculate_pressure();
    EXPECT_EQ(fluid.P, 0.0);
    EXPECT_EQ(fluid.Z, 0.0);
  }
}

// Below the critical temperature the liquid and vapour solves find the outer roots of the
// van der Waals cubic; above it both find the single root.
TEST(FluidPhasePressure, VolumeSolvesFindTheOuterRootsOfTheCubic)
{
  VanDerWaalsClosedForm cf;
  struct Case {
    double T, Pbar;
    size_t roots;
  } cases[] = {{500, 10, 3}, {500, 60, 3}, {550, 30, 3}, {600, 100, 1}, {700, 300, 1}};
  for (const Case& c : cases) {
    const std::vector<double> roots = cf.volumes(c.T, c.Pbar * 1e5);
    ASSERT_EQ(roots.size(), c.roots) << c.T << " K " << c.Pbar << " bar";
    VanDerWaals liquid(kLiquid), vapour(kVapour);
    for (VanDerWaals* fluid : {&liquid, &vapour}) {
      fluid->temperature(c.T);
      fluid->pressure(c.Pbar);
      fluid->calculate_molar_volume();
      EXPECT_EQ(fluid->errorflag, 0);
    }
    EXPECT_NEAR(liquid.V, roots.front(), 1e-12 * roots.front()) << c.T << " K " << c.Pbar;
    EXPECT_NEAR(vapour.V, roots.back(), 1e-12 * roots.back()) << c.T << " K " << c.Pbar;
    EXPECT_NEAR(liquid.dPdV, cf.dPdV(c.T, liquid.V), 1e-7 * std::fabs(liquid.dPdV));
    EXPECT_NEAR(liquid.dZdP, liquid.dZdV / liquid.dPdV, 1e-20);
    // the terms hold the solved volume
    EXPECT_EQ(liquid.interactions[0]->V, liquid.V);
  }
}

TEST(FluidPhasePressure, LiquidRestarts)
{
  // every start lies below the covolume 3.049e-5: the solve fails
  VanDerWaals water(kLiquid);
  water.set_initial_volume(0);
  water.temperature(300);
  water.pressure(10);
  water.calculate_molar_volume();
  EXPECT_EQ(water.errorflag, 1);

  // with b = 1.9e-5 the starts 1.7e-5 and 1.8e-5 fail and 2e-5 reaches the liquid root
  VanDerWaals fluid(kLiquid, 0.3, 1.9e-5);
  fluid.set_initial_volume(0);
  fluid.temperature(300);
  fluid.pressure(10);
  fluid.calculate_molar_volume();
  VanDerWaalsClosedForm cf;
  cf.a = 0.3;
  cf.b = 1.9e-5;
  const double root = cf.volumes(300, 1e6).front();
  EXPECT_EQ(fluid.errorflag, 0);
  EXPECT_NEAR(fluid.V, root, 1e-12 * root);
  // the derivatives are those of the restart that succeeded
  EXPECT_NEAR(fluid.dPdV, cf.dPdV(300, root), 1e-7 * std::fabs(fluid.dPdV));
}

TEST(FluidPhasePressure, VapourRestarts)
{
  // at 10000 bar the ideal-gas start lies inside the covolume
  VanDerWaalsClosedForm cf;
  const double root = cf.volumes(300, 1e9).back();
  struct Case {
    double Vv0, Vl0;
    short errorflag;
  } cases[] = {
      {1.1 * testfluids::kWaterB, 0, 0},        // from Vv0
      {0, 1.1 * testfluids::kWaterB / 4.5, 0},  // from 4.5 Vl0
      {0, 0, 1},                                // nothing left
  };
  for (const Case& c : cases) {
    VanDerWaals fluid(kVapour);
    fluid.Vv0 = c.Vv0;
    fluid.Vl0 = c.Vl0;
    fluid.temperature(300);
    fluid.pressure(1e4);
    fluid.calculate_molar_volume();
    EXPECT_EQ(fluid.errorflag, c.errorflag) << c.Vv0 << " " << c.Vl0;
    if (c.errorflag == 0) {
      EXPECT_NEAR(fluid.V, root, 1e-12 * root);
    }
  }
}

// A failed solve is a failure whatever the phase kind.
TEST(FluidPhasePressure, FailedSolveOfEveryKindSetsTheFlag)
{
  VanDerWaals kind5(kVapourFromStart);
  kind5.Vv0 = 0;  // below the solver's bounds
  kind5.temperature(500);
  kind5.pressure(10);
  kind5.calculate_molar_volume();
  EXPECT_EQ(kind5.errorflag, 1);

  VanDerWaals kind0(kPhaseUnset);
  kind0.temperature(500);
  kind0.P = 0;  // the start R T / P is no volume
  kind0.calculate_molar_volume();
  EXPECT_EQ(kind0.errorflag, 1);

  // kind 5 from a good start
  kind5.Vv0 = 4e-3;
  kind5.calculate_molar_volume();
  EXPECT_EQ(kind5.errorflag, 0);
  EXPECT_NEAR(kind5.V, VanDerWaalsClosedForm().volumes(500, 1e6).back(), 1e-14);
}

// A converged volume whose pressure misses the target by more than 10 kPa is moved by one
// Newton step, announced in a trace; a pressure still missed there (the jump has no root) is a
// failed solve, which leaves the phase and its terms at the state of before.
TEST(FluidPhasePressure, PressureCheckCorrectsTheVolume)
{
  const double T = 300, P = 1e5, V0 = R * T / P, delta = 0.3;
  FluidPhase fluid(1, kPhaseUnset, 0);
  fluid.set_interaction(0, new JumpTerm(V0, delta));
  fluid.idealInteraction = new testfluids::IdealGasTerm;
  fluid.number_of_components(1);
  fluid.temperature(T);
  const double before = 3 * V0;
  fluid.volume(before);
  fluid.calculate_pressure();
  const double Z0 = fluid.Z;
  fluid.pressure(1.0);
  {
    const TraceSwitch quiet(false);  // the step is announced only in a trace
    EXPECT_EQ(onStdout([&] { fluid.calculate_molar_volume(); }), "");
    EXPECT_EQ(fluid.errorflag, 1);
  }
  const TraceSwitch trace(true);
  std::string out = onStdout([&] { fluid.calculate_molar_volume(); });
  EXPECT_EQ(fluid.errorflag, 1);
  ASSERT_EQ(out.rfind("Stop here P0 ", 0), 0u) << out;
  EXPECT_NE(out.find(" P 100000.000000 V "), std::string::npos) << out;
  // the step announced moves V by about delta V0 / (1 +- delta) from the jump
  const double corrected = std::stod(out.substr(out.rfind(" V ") + 3));
  EXPECT_GT(std::fabs(corrected - V0), 0.2 * V0);
  EXPECT_LT(std::fabs(corrected - V0), 0.5 * V0);
  EXPECT_EQ(fluid.V, before);
  EXPECT_EQ(fluid.Z, Z0);
  EXPECT_EQ(fluid.interactions[0]->V, before);
  EXPECT_EQ(fluid.idealInteraction->V, before);
}

TEST(FluidPhasePressure, ResidualStopsAtAFailingTerm)
{
  FluidPhase fluid(2, kPhaseUnset, 0);
  fluid.set_interaction(0, new VanDerWaalsTerm({0.1}, {1e-6}));
  fluid.set_interaction(1, new VanDerWaalsTerm({0.1}, {3e-5}));
  fluid.number_of_components(1);
  fluid.temperature(400);
  fluid.P = 1e6;
  double f = 12.5, dfdV = -3.5;
  fluid.equationForCalculating_V_FromTP(2e-5, f, dfdV);  // below the second covolume
  EXPECT_EQ(fluid.evaluationError, 1);
  EXPECT_EQ(f, 12.5);
  EXPECT_EQ(dfdV, -3.5);
  EXPECT_EQ(fluid.Z, fluid.interactions[0]->Z);
  EXPECT_NE(fluid.Z, 0.0);

  // a mechanically unstable trial volume is flagged, the residual still returned
  VanDerWaals vdw;
  vdw.temperature(500);
  vdw.P = 1e6;
  const double Vunstable = 8e-5;
  ASSERT_GT(VanDerWaalsClosedForm().dPdV(500, Vunstable), 0);
  vdw.equationForCalculating_V_FromTP(Vunstable, f, dfdV);
  EXPECT_EQ(vdw.evaluationError, 1);
  EXPECT_NEAR(f, VanDerWaalsClosedForm().P(500, Vunstable) - 1e6, 1e-3);
  EXPECT_NEAR(vdw.dPdV, VanDerWaalsClosedForm().dPdV(500, Vunstable), 1e-12 * vdw.dPdV);
}

TEST(FluidPhasePressure, ExpansivityWithoutAPrecedingPressure)
{
  VanDerWaals fluid;
  fluid.temperature(450);
  fluid.volume(2e-4);
  ASSERT_EQ(fluid.Z, 0.0);
  fluid.calculate_expansivity_derivative();
  EXPECT_DOUBLE_EQ(fluid.dPdV, fluid.dZdV * R * 450 / 2e-4);
  EXPECT_DOUBLE_EQ(fluid.dPdT, fluid.dZdT * R * 450 / 2e-4);
}

TEST(FluidPhasePressure, TemperatureSolve)
{
  VanDerWaalsClosedForm cf;
  struct Case {
    double T, V;
  } cases[] = {{450, 4.5e-5}, {450, 2e-3}, {700, 1e-4}};
  for (const Case& c : cases) {
    VanDerWaals fluid;
    EXPECT_EQ(fluid.volumeSolver->epsilon, 1e-15);
    fluid.volume(c.V);
    fluid.pressure(cf.P(c.T, c.V) / 1e5);
    fluid.temperature(0.9 * c.T);
    fluid.calculate_temperature();
    EXPECT_EQ(fluid.errorflag, 0);
    EXPECT_NEAR(fluid.T, c.T, 1e-8 * c.T) << c.T << " " << c.V;
    EXPECT_NEAR(fluid.dPdT, cf.dPdT(c.T, c.V), 1e-6 * cf.dPdT(c.T, c.V));
    // the shared solver keeps the looser tolerance for the volume solves that follow
    EXPECT_EQ(fluid.volumeSolver->epsilon, 1e-10);
    fluid.calculate_molar_volume();
    EXPECT_EQ(fluid.volumeSolver->epsilon, 1e-10);
  }

  // a volume inside the covolume has no temperature
  VanDerWaals fluid;
  fluid.volume(2e-5);
  fluid.pressure(10);
  fluid.temperature(400);
  fluid.calculate_temperature();
  EXPECT_EQ(fluid.errorflag, 1);
}
