// State functions and fugacities of a fluid made of terms, against closed forms and
// differences.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fluid/TestFluids.h"
#include "kaldux/fluid/FluidPhase.h"

using namespace kaldux;
using testfluids::IdealGas;
using testfluids::R;
using testfluids::VanDerWaals;
using testfluids::VanDerWaalsBinary;
using testfluids::VanDerWaalsClosedForm;

namespace {

// The tolerance scales with the expected value, so an expected zero would allow no error.
// Quantities that vanish, such as JT of the ideal gas or A_VTT of the van der Waals fluid, are
// therefore compared with EXPECT_NEAR and an absolute bound.
void expectRelative(double actual, double expected, double tol, const char* what)
{
  EXPECT_NEAR(actual, expected, tol * std::fabs(expected)) << what;
}

}  // namespace

TEST(FluidPhaseStateFunctions, IdealGas)
{
  // c is Cv / R, so Cp / Cv = (c + 1) / c = 3.5 / 2.5 = 1.4. M is in kg/mol, as the sound speed
  // below needs for m/s.
  const double c = 2.5, M = 0.028;
  IdealGas gas(kVapour, c, M);
  for (double T : {250.0, 300.0, 1200.0})
    for (double V : {1e-3, 0.025}) {
      gas.temperature(T);
      gas.volume(V);
      gas.calculate_state_functions();
      EXPECT_DOUBLE_EQ(gas.Z, 1.0);
      expectRelative(gas.P, R * T / V, 1e-14, "P");
      expectRelative(gas.Cv, c * R, 1e-12, "Cv");
      // Subtracting two heat capacities of similar size loses digits, hence 1e-10 here against
      // 1e-12 for Cv alone.
      expectRelative(gas.Cp - gas.Cv, R, 1e-10, "Cp - Cv");
      EXPECT_NEAR(gas.JT, 0.0, 1e-15);  // K/Pa; a real gas has about 1e-6
      expectRelative(gas.dVdT, V / T, 1e-12, "dVdT");
      // h0 enters multiplied by R, so it is an energy constant in kelvin: it shifts U and H but
      // leaves Cv and P alone.
      expectRelative(gas.U, c * R * T + R * gas.term().h0(), 1e-12, "U");
      expectRelative(gas.H, gas.U + R * T, 1e-12, "H");
      // At 300 K this is sqrt(1.4 * 8.314 * 300 / 0.028), about 353 m/s.
      expectRelative(gas.soundSpeed, std::sqrt((c + 1) / c * R * T / M), 1e-12, "sound");
      expectRelative(gas.A_V, -gas.P, 1e-12, "A_V");
      expectRelative(gas.A_T, -gas.S, 1e-12, "A_T");

      gas.calculate_fugacities();
      EXPECT_DOUBLE_EQ(gas.Z, 1.0);
      EXPECT_NEAR(gas.fugcoef[0], 1.0, 1e-14);
      expectRelative(gas.fugacity[0], gas.P, 1e-14, "fugacity");
      expectRelative(gas.dVdT, V / T, 1e-12, "dVdT from the fugacities");
      EXPECT_NEAR(gas.dfugcoefdT[0], 0.0, 1e-18);
      // f = P: at constant P it does not move with T, and df/dP = 1
      EXPECT_NEAR(gas.dfugacitydT[0], 0.0, 1e-9);
      EXPECT_NEAR(gas.dfugacitydP[0], 1.0, 1e-12);
    }
}

TEST(FluidPhaseStateFunctions, VanDerWaalsAgainstClosedForms)
{
  VanDerWaals fluid;
  VanDerWaalsClosedForm cf;
  struct Case {
    double T, V;
  } cases[] = {{300, 3.6e-5}, {500, 4.7e-5}, {500, 4e-3}, {647, 9.1e-5}, {900, 2e-4}};
  // One fluid serves all five states, so a result kept from the state before would show as a
  // mismatch. At 500 K only V changes, by a factor of about 85.
  for (const Case& s : cases) {
    SCOPED_TRACE(testing::Message() << s.T << " K, " << s.V << " m3/mol");
    const double T = s.T, V = s.V;
    fluid.temperature(T);
    fluid.volume(V);
    fluid.calculate_state_functions();
    expectRelative(fluid.P, cf.P(T, V), 1e-10, "P");
    expectRelative(fluid.A, cf.A(T, V), 1e-12, "A");
    expectRelative(fluid.U, cf.U(T, V), 1e-12, "U");
    expectRelative(fluid.H, cf.H(T, V), 1e-11, "H");
    expectRelative(fluid.S, cf.S(T, V), 1e-12, "S");
    expectRelative(fluid.G, cf.G(T, V), 1e-11, "G");
    expectRelative(fluid.Cv, cf.Cv(), 1e-12, "Cv");
    // Cp, the sound speed, JT and dVdT all depend on dP/dV, a difference of a repulsive and an
    // attractive part that nearly cancel close to the spinodal. Their tolerances are wider than
    // those of Cv or dPdT, which do not contain it.
    expectRelative(fluid.Cp, cf.Cp(T, V), 1e-9, "Cp");
    expectRelative(fluid.soundSpeed, cf.soundSpeed(T, V), 1e-9, "sound speed");
    expectRelative(fluid.JT, cf.JT(T, V), 1e-8, "Joule-Thomson");
    expectRelative(fluid.dPdV, cf.dPdV(T, V), 1e-9, "dPdV");
    expectRelative(fluid.dPdT, cf.dPdT(T, V), 1e-12, "dPdT");
    expectRelative(fluid.dVdT, cf.dVdT(T, V), 1e-9, "dVdT");
    // Maxwell relation: (dS/dV) at constant T equals (dP/dT) at constant V.
    expectRelative(fluid.dSdV, cf.dPdT(T, V), 1e-12, "dSdV");
    expectRelative(fluid.dSdT, cf.Cv() / T, 1e-12, "dSdT");
    // Since A_V = -P, each higher derivative of A that includes V is minus the matching derivative
    // of P.
    expectRelative(fluid.A_VV, -cf.dPdV(T, V), 1e-9, "A_VV");
    expectRelative(fluid.A_VT, -cf.dPdT(T, V), 1e-12, "A_VT");
    expectRelative(fluid.A_VVV, -cf.d2PdV2(T, V), 1e-9, "A_VVV");
    expectRelative(fluid.A_VVT, -cf.d2PdTdV(T, V), 1e-12, "A_VVT");
    // The pressure R T / (V - b) - a / V^2 is linear in T, so its second T derivative is zero.
    // |A_VT| / T has the same unit and sets the scale of the rounding allowed.
    EXPECT_NEAR(fluid.A_VTT, 0.0, 1e-9 * std::fabs(fluid.A_VT) / T);
    expectRelative(fluid.A_TT, -cf.Cv() / T, 1e-12, "A_TT");

    fluid.calculate_fugacities();
    expectRelative(fluid.P, cf.P(T, V), 1e-10, "P from the fugacities");
    // The logarithm needs a positive coefficient, so a case added to the table must have P > 0;
    // under tension the coefficient is negative.
    expectRelative(std::log(fluid.fugcoef[0]), cf.lnPhi(T, V), 1e-10, "ln phi");
    expectRelative(fluid.fugacity[0], fluid.fugcoef[0] * fluid.P, 1e-15, "fugacity");
  }
}

// The fugacity derivatives of the binary against differences of the fugacities, at the
// state found by the volume solve: T and x at constant P, P at constant T, V at constant T.
TEST(FluidPhaseStateFunctions, BinaryFugacityDerivatives)
{
  struct Case {
    int kind;
    double T, Pbar, x1;
  } cases[] = {{kVapour, 400, 20, 0.3}, {kLiquid, 400, 200, 0.3}, {kVapour, 600, 150, 0.6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.T << " K, " << c.Pbar << " bar, x1 " << c.x1);
    VanDerWaalsBinary fluid(c.kind);
    fluid.composition({1 - c.x1, c.x1});
    // Sets the whole state on each call, so no perturbation carries over into the next one. The
    // volume is solved before the fugacities because they are evaluated at it, and they are
    // returned as a copy because the next call overwrites the arrays.
    auto solve = [&](double T, double Pbar, double x0, double x1) {
      fluid.temperature(T);
      fluid.pressure(Pbar);
      fluid.composition_of_component(0, x0);
      fluid.composition_of_component(1, x1);
      fluid.calculate_molar_volume();
      // ASSERT_EQ cannot be used here: it returns without a value, and this lambda returns a
      // vector.
      EXPECT_EQ(fluid.errorflag, 0);
      fluid.calculate_fugacities();
      return std::vector<double>(fluid.fugacity, fluid.fugacity + 2);
    };
    solve(c.T, c.Pbar, 1 - c.x1, c.x1);
    // V and the analytic derivatives are saved now, since the perturbed solves below reuse the
    // same fluid.
    const double V = fluid.V;
    const std::vector<double> dT(fluid.dfugacitydT, fluid.dfugacitydT + 2);
    const std::vector<double> dP(fluid.dfugacitydP, fluid.dfugacitydP + 2);
    const std::vector<double> dV(fluid.dfugacitydV, fluid.dfugacitydV + 2);
    // First index the component whose fugacity changes, second the mole fraction that is moved.
    const double dx[2][2] = {{fluid.dfugacitydx[0][0], fluid.dfugacitydx[0][1]},
                             {fluid.dfugacitydx[1][0], fluid.dfugacitydx[1][1]}};
    const double f[2] = {fluid.fugacity[0], fluid.fugacity[1]};

    // Gibbs-Duhem at constant T and P along x_1 = -x_0: sum_i x_i d ln f_i = 0
    const double gd = (1 - c.x1) * (dx[0][1] - dx[0][0]) / f[0] + c.x1 * (dx[1][1] - dx[1][0]) / f[1];
    // The sum above cancels to zero, so its error is judged against the size of the terms that
    // cancel.
    const double scale = std::fabs(dx[0][0] / f[0]) + std::fabs(dx[1][1] / f[1]);
    EXPECT_NEAR(gd, 0.0, 1e-9 * scale);

    const double hT = 1e-3, hP = 1e-4 * c.Pbar, hx = 1e-6;
    auto centred = [](const std::vector<double>& p, const std::vector<double>& m, double h, int i) {
      return (p[static_cast<size_t>(i)] - m[static_cast<size_t>(i)]) / (2 * h);
    };
    const auto tp = solve(c.T + hT, c.Pbar, 1 - c.x1, c.x1), tm = solve(c.T - hT, c.Pbar, 1 - c.x1, c.x1);
    const auto pp = solve(c.T, c.Pbar + hP, 1 - c.x1, c.x1), pm = solve(c.T, c.Pbar - hP, 1 - c.x1, c.x1);
    // Only one fraction moves and the other stays, so the fractions sum to 1 + 1e-6 or 1 - 1e-6:
    // dfugacitydx is the derivative with the other fraction held, not along a normalised mixture.
    const auto x0p = solve(c.T, c.Pbar, 1 - c.x1 + hx, c.x1), x0m = solve(c.T, c.Pbar, 1 - c.x1 - hx, c.x1);
    const auto x1p = solve(c.T, c.Pbar, 1 - c.x1, c.x1 + hx), x1m = solve(c.T, c.Pbar, 1 - c.x1, c.x1 - hx);
    for (int i = 0; i < 2; ++i) {
      const size_t k = static_cast<size_t>(i);
      // The term in f[i] allows for rounding in the solves: divided by 2 hT = 2e-3 K, a relative
      // error of 2e-12 in f already gives 1e-9 f.
      EXPECT_NEAR(dT[k], centred(tp, tm, hT, i), 1e-6 * std::fabs(dT[k]) + 1e-9 * f[i]) << "dT " << i;
      // hP is in bar but the derivative is per Pa: at 20 bar the step is 2e-3 bar, or 200 Pa.
      EXPECT_NEAR(dP[k], centred(pp, pm, hP * 1e5, i), 1e-6 * std::fabs(dP[k])) << "dP " << i;
      EXPECT_NEAR(dx[i][0], centred(x0p, x0m, hx, i), 1e-6 * (std::fabs(dx[i][0]) + f[i])) << "dx " << i << 0;
      EXPECT_NEAR(dx[i][1], centred(x1p, x1m, hx, i), 1e-6 * (std::fabs(dx[i][1]) + f[i])) << "dx " << i << 1;
    }

    // at constant T and composition, along V
    const double hV = 1e-6 * V;
    std::vector<double> vp, vm;
    // The last solve left x1 at c.x1 - hx, so the composition is set again. V is imposed here
    // instead of solved for, and the pressure follows from it.
    for (double s : {1.0, -1.0}) {
      fluid.temperature(c.T);
      fluid.composition_of_component(0, 1 - c.x1);
      fluid.composition_of_component(1, c.x1);
      fluid.volume(V + s * hV);
      fluid.calculate_fugacities();
      (s > 0 ? vp : vm) = std::vector<double>(fluid.fugacity, fluid.fugacity + 2);
    }
    for (int i = 0; i < 2; ++i)
      EXPECT_NEAR(dV[static_cast<size_t>(i)], centred(vp, vm, hV, i),
                  1e-6 * std::fabs(dV[static_cast<size_t>(i)])) << "dV " << i;
  }
}

// Inside the covolume there is no state: no new fugacities, Z and P 0, and the flag set (it
// stayed clear).
TEST(FluidPhaseStateFunctions, InsideTheCovolumeNoNewFugacities)
{
  VanDerWaalsBinary fluid;
  fluid.temperature(400);
  // A valid state first, so that there are known fugacities to compare with after the failure.
  fluid.volume(1e-3);
  fluid.calculate_fugacities();
  EXPECT_EQ(fluid.errorflag, 0);
  const double f0 = fluid.fugacity[0], phi1 = fluid.fugcoef[1];
  // The minimum volume itself already counts as inside the covolume.
  fluid.volume(fluid.getVolumeMinimum());
  fluid.calculate_fugacities();
  EXPECT_EQ(fluid.errorflag, 1);
  EXPECT_EQ(fluid.Z, 0.0);
  EXPECT_EQ(fluid.P, 0.0);
  // Exact equality, because the old values must be left untouched. A caller has to check
  // errorflag: the fugacities still belong to the previous state while Z and P read 0.
  EXPECT_EQ(fluid.fugacity[0], f0);
  EXPECT_EQ(fluid.fugcoef[1], phi1);
}

// A liquid under tension (P < 0, Z < 0) has a finite positive fugacity, that of the closed
// form ln f = ln(R T/(V - b)) + b/(V - b) - 2a/(R T V), and a negative coefficient: no failure.
// Fugacities that are no numbers (T not a number) set the flag.
TEST(FluidPhaseStateFunctions, FugacitiesUnderTensionAndNotANumber)
{
  VanDerWaals fluid(kaldux::kLiquid);
  VanDerWaalsClosedForm cf;
  const double T = 300, V = 4e-5;
  fluid.temperature(T);
  fluid.volume(V);
  fluid.calculate_fugacities();
  EXPECT_EQ(fluid.errorflag, 0);
  // Stops the test if the state is not under tension, as the checks below would then prove
  // nothing.
  ASSERT_LT(fluid.Z, 0);
  // ln f is compared directly because ln phi = ln f - ln P has no real value for P < 0.
  const double lnf = std::log(R * T / (V - cf.b)) + cf.b / (V - cf.b) - 2 * cf.a / (R * T * V);
  EXPECT_NEAR(std::log(fluid.fugacity[0]), lnf, 1e-12);
  EXPECT_LT(fluid.fugcoef[0], 0);

  // V is still the valid 4e-5 and the flag was clear above, so the flag can only come from T. A
  // NaN makes every ordered comparison false, so a test such as f <= 0 would not catch it.
  fluid.temperature(std::nan(""));
  fluid.calculate_fugacities();
  EXPECT_EQ(fluid.errorflag, 1);
}
