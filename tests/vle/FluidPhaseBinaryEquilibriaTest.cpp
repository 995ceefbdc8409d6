// Bubble, dew, given-pressure dew and flash points of the water-like and CO2-like van der Waals
// binary (k01 = 0.1): the Jacobians against central differences, the points against values
// computed for these tests from the closed form, and the refusals, the interface pressure and
// the solver settings the drivers leave.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "fluid/VanDerWaalsBinaryClosedForm.h"
#include "kaldux/eos/cubicterms/PRSV.h"
#include "kaldux/eos/cubicterms/SRK1.h"
#include "fluid/VanDerWaalsEquilibria.h"
#include "vle/MixtureFluids.h"
#include "vle/ResidualJacobian.h"
#include "vle/SoaveBinaryClosedForm.h"

using namespace kaldux;

namespace {

using Residual = void (FluidPhase::*)(double*, double*, double**, int&, int, void*);

// The residual's Jacobian against central differences of the residual itself.
void checkJacobian(FluidPhase& f, Residual residual, const std::vector<double>& U, void* info)
{
  residualjacobian::expectMemberMatchesDifferences(f, residual, U, info);
}

// The closed form at a solved point: equal fugacities and pressures of the two sides (the
// pressure of the liquid moves fast with its volume: ten times the tolerance).
void expectEquilibrium(double T, double x1, double Vl, double y1, double Vv, double tolerance)
{
  const testfluids::BinaryClosedForm c;
  for (int i = 0; i < 2; ++i) {
    const double fl = c.fugacity(i, T, Vl, x1), fv = c.fugacity(i, T, Vv, y1);
    EXPECT_NEAR(fl, fv, tolerance * fv) << "component " << i;
  }
  const double Pl = c.P(T, Vl, x1), Pv = c.P(T, Vv, y1);
  EXPECT_NEAR(Pl, Pv, 10 * tolerance * Pv);
}

}  // namespace

TEST(FluidPhaseBinaryEquilibria, JacobiansAgainstDifferences)
{
  auto f = mixturefluids::waterCO2();
  f->temperature(400);
  f->composition_of_component(0, 0.9);
  f->xl[1] = 0.1;
  f->xv[1] = 0.64;
  f->Ptarget = 80e5;
  double P = 82e5;
  {
    SCOPED_TRACE("bubble");
    checkJacobian(*f, &FluidPhase::equationForBubblePoint, {43e-6, 300e-6, 0.6}, nullptr);
  }
  {
    SCOPED_TRACE("dew");
    f->xv[1] = 0.64;
    checkJacobian(*f, &FluidPhase::equationForDewPoint, {43e-6, 300e-6, 0.12}, nullptr);
  }
  {
    SCOPED_TRACE("dew at given P");
    f->xv[1] = 0.64;
    checkJacobian(*f, &FluidPhase::equationForDewPointFromGivenP, {43e-6, 300e-6, 0.12, 405},
                  &P);
  }
  {
    SCOPED_TRACE("flash");
    checkJacobian(*f, &FluidPhase::equationForFlash, {43e-6, 300e-6, 0.12, 0.6}, nullptr);
  }
}

// Points of the binary at 400 K and 280 K (computed for these tests from the closed form), each
// an equilibrium of the closed form.
TEST(FluidPhaseBinaryEquilibria, BubblePoints)
{
  struct Case {
    double T, x1;
    double Vl0, Vv0, y1guess;
    double P, y1, Vl, Vv;  // bar, -, cm3/mol (0: not checked)
  } cases[] = {
      {400, 0.1, 45e-6, 300e-6, 0.6, 82.5747, 0.642269, 43.1953, 296.394},
      {400, 0.05, 42e-6, 500e-6, 0.55, 57.0638, 0.540185, 0, 0},
      {280, 0.05, 38e-6, 500e-6, 0.9, 33.3801, 0.916009, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.T);
    SCOPED_TRACE(c.x1);
    auto f = mixturefluids::waterCO2();
    f->calculate_bubble_point(c.T, c.Vl0, c.Vv0, c.x1, c.y1guess);
    ASSERT_EQ(f->errorflag, 0);
    EXPECT_NEAR(f->P * 1e-5, c.P, 2e-6 * c.P);
    EXPECT_NEAR(f->xv[1], c.y1, 2e-6);
    EXPECT_EQ(f->xl[1], c.x1);
    if (c.Vl > 0) {
      EXPECT_NEAR(f->Vl * 1e6, c.Vl, 2e-6 * c.Vl);
      EXPECT_NEAR(f->Vv * 1e6, c.Vv, 2e-6 * c.Vv);
    }
    EXPECT_EQ(f->Vl0, f->Vl);
    EXPECT_EQ(f->Vv0, f->Vv);
    EXPECT_EQ(f->T, c.T);
    expectEquilibrium(c.T, c.x1, f->Vl, f->xv[1], f->Vv, 1e-6);
  }
}

// The dew point of the vapour of the first bubble point returns its liquid; the dew point at
// its pressure returns its temperature; the flash at its T and P returns both compositions.
TEST(FluidPhaseBinaryEquilibria, DewAndFlashPointsOfOneEquilibrium)
{
  auto dew = mixturefluids::waterCO2();
  dew->calculate_dew_point(400, 45e-6, 300e-6, 0.2, 0.642269);
  ASSERT_EQ(dew->errorflag, 0);
  EXPECT_NEAR(dew->xl[1], 0.1, 1e-5);
  EXPECT_NEAR(dew->P * 1e-5, 82.5747, 1e-4);
  expectEquilibrium(400, dew->xl[1], dew->Vl, 0.642269, dew->Vv, 1e-6);

  auto given = mixturefluids::waterCO2();
  given->calculate_dew_point_for_given_P(82.5747e5, 390, 45e-6, 300e-6, 0.12, 0.642269);
  ASSERT_EQ(given->errorflag, 0);
  EXPECT_NEAR(given->T, 400, 1e-6 * 400);
  EXPECT_NEAR(given->xl[1], 0.1, 1e-5);
  const testfluids::BinaryClosedForm c;
  EXPECT_NEAR(c.P(given->T, given->Vl, given->xl[1]), 82.5747e5, 1e-6 * 82.5747e5);

  auto flash = mixturefluids::waterCO2();
  flash->initializeFlash2(400, 82.5747);
  flash->calculate_flash_point(400, 82.5747e5, flash->Vl0, flash->Vv0, flash->xl[1],
                               flash->xv[1]);
  ASSERT_EQ(flash->errorflag, 0);
  EXPECT_NEAR(flash->xl[1], 0.1, 1e-5);
  EXPECT_NEAR(flash->xv[1], 0.642269, 1e-5);
  EXPECT_NEAR(c.P(400, flash->Vv, flash->xv[1]), 82.5747e5, 1e-6 * 82.5747e5);
  expectEquilibrium(400, flash->xl[1], flash->Vl, flash->xv[1], flash->Vv, 1e-6);
}

// x1 = 0 with y1 = 0: the saturation of the pure water-like component (Maxwell's construction).
TEST(FluidPhaseBinaryEquilibria, PureComponentSaturation)
{
  auto f = mixturefluids::waterCO2();
  const testfluids::Saturation s =
      testfluids::vanDerWaalsSaturation(mixturefluids::kWaterLike.a, mixturefluids::kWaterLike.b, 400);
  f->calculate_bubble_point(400, 1.02 * s.Vl, 0.98 * s.Vv, 0, 0);
  ASSERT_EQ(f->errorflag, 0);
  EXPECT_NEAR(f->P, s.P, 1e-6 * s.P);
  EXPECT_NEAR(f->Vl, s.Vl, 1e-6 * s.Vl);
  EXPECT_NEAR(f->Vv, s.Vv, 1e-6 * s.Vv);
  EXPECT_NEAR(f->xv[1], 0, 1e-8);
}

// Refused trials: start volumes too close (1e-4 relative, 0.01 for the flash), a liquid volume
// above the vapour's, a volume at the covolume, a temperature at 0 K: the solve fails at once,
// and `refusal` names the point asked (it was left empty).
TEST(FluidPhaseBinaryEquilibria, RefusedTrials)
{
  struct Case {
    const char* what;
    std::function<void(FluidPhase&)> call;
    const char* refusal;
  } cases[] = {
      {"bubble, volumes 5e-5 apart",
       [](FluidPhase& f) { f.calculate_bubble_point(400, 100e-6, 100.005e-6, 0.1, 0.6); },
       "no bubble point at 400 K and x1 = 0.1 found: "},
      {"dew, liquid above vapour",
       [](FluidPhase& f) { f.calculate_dew_point(400, 300e-6, 43e-6, 0.1, 0.64); },
       "no dew point at 400 K and y1 = 0.64 found: "},
      {"flash, volumes 0.5 % apart",
       [](FluidPhase& f) { f.calculate_flash_point(400, 82e5, 100e-6, 100.5e-6, 0.1, 0.6); },
       "no flash point at 400 K and 82 bar found: "},
      {"bubble, liquid at the covolume",
       [](FluidPhase& f) { f.calculate_bubble_point(400, 3.049e-5, 300e-6, 0, 0.6); },
       "no bubble point at 400 K and x1 = 0 found: "},
      {"dew at given P from 0 K",
       [](FluidPhase& f) { f.calculate_dew_point_for_given_P(82e5, 0, 43e-6, 300e-6, 0.1, 0.64); },
       "no dew point at 82 bar and y1 = 0.64 found: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto f = mixturefluids::waterCO2();
    c.call(*f);
    EXPECT_EQ(f->errorflag, 1);
    EXPECT_LE(f->systemSolver->count, 1);  // the start itself is refused
    EXPECT_EQ(f->refusal.rfind(c.refusal, 0), 0u) << f->refusal;
  }
  // the flash accepts volumes 2 % apart as a trial
  auto f = mixturefluids::waterCO2();
  double U[4] = {100e-6, 102e-6, 0.1, 0.6}, G[4];
  double r0[4], r1[4], r2[4], r3[4];
  double* J[4] = {r0, r1, r2, r3};
  int err = 0;
  f->Ptarget = 82e5;
  f->temperature(400);
  f->equationForFlash(U, G, J, err, 1, nullptr);
  EXPECT_EQ(err, 0);
  // a composition past 1 + 1e-8, a negative temperature
  U[3] = 1.0000001;
  f->equationForFlash(U, G, J, err, 1, nullptr);
  EXPECT_EQ(err, 1);
  double P = 82e5, V[4] = {43e-6, 300e-6, 0.1, -5};
  err = 0;
  f->equationForDewPointFromGivenP(V, G, J, err, 1, &P);
  EXPECT_EQ(err, 1);
}

// The interface pressure difference B: at the solution Pv - Pl = B, and the phase reports the
// lower of the two pressures (Pl for B > 0, Pv for B < 0).
TEST(FluidPhaseBinaryEquilibria, InterfacePressure)
{
  const testfluids::BinaryClosedForm c;
  for (double B : {2e5, -2e5}) {
    SCOPED_TRACE(B);
    auto f = mixturefluids::waterCO2();
    f->pressureOffset = B;
    f->calculate_bubble_point(400, 45e-6, 300e-6, 0.1, 0.6);
    ASSERT_EQ(f->errorflag, 0);
    double Pl = c.P(400, f->Vl, 0.1), Pv = c.P(400, f->Vv, f->xv[1]);
    EXPECT_NEAR(Pv - Pl, B, 1e-5 * Pl);
    EXPECT_NEAR(f->P, B > 0 ? Pl : Pv, 1e-6 * Pl);

    auto g = mixturefluids::waterCO2();
    g->pressureOffset = B;
    g->calculate_flash_point(400, 82e5, 43e-6, 300e-6, 0.1, 0.64);
    ASSERT_EQ(g->errorflag, 0);
    Pl = c.P(400, g->Vl, g->xl[1]);
    Pv = c.P(400, g->Vv, g->xv[1]);
    EXPECT_NEAR(Pv - Pl, B, 1e-5 * Pl);
    EXPECT_NEAR(std::min(Pl, Pv), 82e5, 1e-6 * 82e5);
    EXPECT_NEAR(g->P, B > 0 ? Pl : Pv, 1e-6 * Pl);
  }
}

// A second call from the solved point converges at once; the flash leaves the solver quiet with
// the relaxation limit 1e-8, a bubble call after it binds its own residual and has 0.01 again.
TEST(FluidPhaseBinaryEquilibria, SolverSettingsBetweenCalls)
{
  auto f = mixturefluids::waterCO2();
  f->calculate_bubble_point(400, 45e-6, 300e-6, 0.1, 0.6);
  ASSERT_EQ(f->errorflag, 0);
  EXPECT_GT(f->systemSolver->count, 2);
  f->calculate_bubble_point(400, f->Vl0, f->Vv0, 0.1, f->xv[1]);
  EXPECT_EQ(f->errorflag, 0);
  EXPECT_LE(f->systemSolver->count, 1);

  f->systemSolver->set_printing_flag(1);
  f->calculate_flash_point(400, 82.5747e5, 43e-6, 300e-6, 0.1, 0.64);
  EXPECT_EQ(f->systemSolver->relaxationLimit, 1e-8);
  EXPECT_EQ(f->systemSolver->printing, 0);
  f->calculate_bubble_point(400, 45e-6, 300e-6, 0.1, 0.6);
  EXPECT_EQ(f->systemSolver->relaxationLimit, 0.01);
}

namespace {

// The water-like/CO2-like binary whose first evaluation in a solve raises errorflag, as a trial
// the solver refuses (fugacities that are no numbers) does; the solve itself goes on.
class FlaggingFirstTrial : public mixturefluids::VanDerWaalsMixture {
public:
  FlaggingFirstTrial()
      : VanDerWaalsMixture({mixturefluids::kWaterLike, mixturefluids::kCO2Like}) {}
  void calculate_pressure() override
  {
    VanDerWaalsMixture::calculate_pressure();
    if (armed) {
      armed = false;
      errorflag = 1;
    }
  }
  bool armed = false;
};

}  // namespace

// The flag is the solve's: a converged point of each driver is flag 0 even when a trial on the
// way raised it (before, the bubble, dew and flash points kept a refused trial's flag), and it
// is checked against the closed form's equilibrium at 400 K, x1 0.1, y1 0.642269, 82.5747 bar.
TEST(FluidPhaseBinaryEquilibria, FlagOfARefusedTrialIsNotTheResult)
{
  struct Case {
    const char* name;
    std::function<void(FluidPhase&)> solve;
  };
  const Case cases[] = {
      {"bubble", [](FluidPhase& f) { f.calculate_bubble_point(400, 45e-6, 300e-6, 0.1, 0.6); }},
      {"dew", [](FluidPhase& f) { f.calculate_dew_point(400, 45e-6, 300e-6, 0.2, 0.642269); }},
      {"dew at P",
       [](FluidPhase& f) {
         f.calculate_dew_point_for_given_P(82.5747e5, 390, 45e-6, 300e-6, 0.12, 0.642269);
       }},
      {"flash",
       [](FluidPhase& f) { f.calculate_flash_point(400, 82.5747e5, 45e-6, 300e-6, 0.12, 0.6); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlaggingFirstTrial f;
    f.armed = true;
    c.solve(f);
    EXPECT_FALSE(f.armed) << "no trial was evaluated";
    EXPECT_EQ(f.errorflag, 0);
    EXPECT_NEAR(f.xl[1], 0.1, 1e-5);
    EXPECT_NEAR(f.xv[1], 0.642269, 1e-5);
    EXPECT_NEAR(f.P * 1e-5, 82.5747, 1e-4);
    EXPECT_NEAR(f.T, 400, 1e-6 * 400);
    expectEquilibrium(f.T, f.xl[1], f.Vl, f.xv[1], f.Vv, 1e-6);
  }
}

namespace {

// SRK1 of n-butane (component 0) and methane (component 1).
std::unique_ptr<SRK1> butaneMethane()
{
  auto f = std::make_unique<SRK1>(kVapour, 0);
  f->number_of_components(2);
  f->add_components({"nC4", "CH4"});
  return f;
}

}  // namespace

// SRK nC4-CH4 (kaij 0) at 310.93 K and x1 0.3: the bubble point against successive
// substitution on the closed-form SRK written for these tests (SoaveBinaryClosedForm.h),
// 60.948 bar and y1 0.87834, from start volumes on the liquid and the vapour branch.
TEST(FluidPhaseBinaryEquilibria, BubblePointOfSRKAgainstSuccessiveSubstitution)
{
  const soaveclosedform::Binary c(soaveclosedform::kNC4, soaveclosedform::kCH4, 310.93);
  const soaveclosedform::Binary::Bubble b = c.bubble(0.3, 50e5, 0.8);
  EXPECT_NEAR(b.P * 1e-5, 60.948, 1e-3);
  EXPECT_NEAR(b.y1, 0.87834, 1e-5);
  auto f = butaneMethane();
  f->calculate_bubble_point(310.93, 1.0e-4, 3.5e-4, 0.3, 0.8);
  ASSERT_EQ(f->errorflag, 0);
  EXPECT_NEAR(f->P, b.P, 1e-6 * b.P);
  EXPECT_NEAR(f->xv[1], b.y1, 1e-7);
  EXPECT_NEAR(f->Vl, b.Vl, 1e-6 * b.Vl);
  EXPECT_NEAR(f->Vv, b.Vv, 1e-6 * b.Vv);
}

// One phase taken twice is no equilibrium. SRK nC4-CH4 at 310.93 K, x1 0.3 (bubble point
// 60.948 bar, y1 0.87834): from start volumes on one branch the solves met pairs of states that
// straddle the limit of stability (each satisfies the conditions, one of the two lies inside
// it); before, each was a result with the flag clear: the bubble point at -26.44 bar from 120
// and 125 cm3/mol (Vl 125.336, Vv 125.373, y1 0.30016), the dew point at -6.68 bar, the bubble
// point from two vapour volumes at 19.86 bar (724.08 and 724.28 cm3/mol), and the bubble point
// of any number of components at -26.44 bar as the binary's.
TEST(FluidPhaseBinaryEquilibria, OnePhaseTakenTwiceIsNoEquilibrium)
{
  struct Case {
    const char* what;
    std::function<void(FluidPhase&)> solve;
  } cases[] = {
      {"bubble from 120 and 125 cm3/mol",
       [](FluidPhase& f) { f.calculate_bubble_point(310.93, 1.2e-4, 1.25e-4, 0.3, 0.35); }},
      {"dew from 120 and 125 cm3/mol",
       [](FluidPhase& f) { f.calculate_dew_point(310.93, 1.2e-4, 1.25e-4, 0.3, 0.35); }},
      {"bubble from 700 and 730 cm3/mol",
       [](FluidPhase& f) { f.calculate_bubble_point(310.93, 7e-4, 7.3e-4, 0.3, 0.35); }},
      {"bubble of n components from 120 and 125 cm3/mol",
       [](FluidPhase& f) {
         const double x[2] = {0.7, 0.3}, y[2] = {0.65, 0.35};
         f.calculate_bubble_pointX(310.93, 1.2e-4, 1.25e-4, x, y);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto f = butaneMethane();
    testing::internal::CaptureStdout();
    c.solve(*f);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(f->errorflag, 1) << "P " << f->P * 1e-5 << " bar, Vl " << f->Vl * 1e6 << ", Vv "
                               << f->Vv * 1e6 << " cm3/mol, x1 " << f->xl[1] << ", y1 "
                               << f->xv[1];
    EXPECT_NE(f->refusal, "") << "a refused point says why";
  }
  // the same solves from the branches' own volumes: the equilibrium of the closed form
  const soaveclosedform::Binary c(soaveclosedform::kNC4, soaveclosedform::kCH4, 310.93);
  const soaveclosedform::Binary::Bubble b = c.bubble(0.3, 50e5, 0.8);
  auto dew = butaneMethane();
  dew->calculate_dew_point(310.93, 1.0e-4, 3.5e-4, 0.35, b.y1);
  ASSERT_EQ(dew->errorflag, 0);
  EXPECT_NEAR(dew->xl[1], 0.3, 1e-7);
  EXPECT_NEAR(dew->P, b.P, 1e-6 * b.P);
  auto many = butaneMethane();
  const double x[2] = {0.7, 0.3}, y[2] = {0.2, 0.8};
  testing::internal::CaptureStdout();
  many->calculate_bubble_pointX(310.93, 1.0e-4, 3.5e-4, x, y);
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(many->errorflag, 0);
  EXPECT_NEAR(many->xv[1], b.y1, 1e-6);
}

namespace {

// PRSV of the two components (component 0 first).
std::unique_ptr<PRSV> prsvPair(const char* first, const char* second)
{
  auto f = std::make_unique<PRSV>(kVapour, 0);
  f->number_of_components(2);
  f->add_components({first, second});
  return f;
}

}  // namespace

// A point with the flag clear is the equilibrium to well past its six printed digits, whatever
// the start. The solver stopped on residuals scaled by Jacobian rows in Pa per m3/mol and on
// volume steps below 1e-4 m3/mol, which let points through with fugacities some 1e-6 apart:
// PRSV H2O-CO2 at 473 K, x1 0.14 gave 2704.01998 bar from one start and 2703.54382 bar from
// the other, both with the flag clear. References: the closed-form cubics solved by Newton in
// mpmath at 60 digits (residuals below 1e-50), with the models' constants (R 8.31434, PRSV's
// kappa0(w), kaij CH4-CO2 0.1 and H2O-CO2 0; SRK1's m(w), kaij 0). H2O-CO2 at x1 0.14 has a
// second bubble point, 8271.94 bar, which stays: the liquid is one phase from 2703.92 to
// 8271.94 bar and splits again above it, the new phase one of y1 0.667 (22.73 and 27.70
// cm3/mol), as the tangent-plane distance of the closed form says (no trial composition, w1 in
// steps of 0.001 on its stable root, lies below the liquid's plane at 8271.94 bar; at 8280 bar
// w1 0.665 lies 1.8e-5 below it).
TEST(FluidPhaseBinaryEquilibria, SolvedPointsAreTheClosedFormsToThePrintedDigits)
{
  struct Case {
    const char* what;
    std::function<std::unique_ptr<FluidPhase>()> make;
    bool bubble;  // a bubble point of the liquid x, or a dew point of the vapour x
    double T, x;
    double Vl, Vv, other;  // the start: volumes (cm3/mol) and the other side's fraction
    double P, c, refVl, refVv;  // the reference: bar, the other side's fraction, cm3/mol
  };
  auto h2oCO2 = [] { return std::unique_ptr<FluidPhase>(prsvPair("H2O", "CO2")); };
  auto co2CH4 = [] { return std::unique_ptr<FluidPhase>(prsvPair("CO2", "CH4")); };
  auto nC4CH4 = [] { return std::unique_ptr<FluidPhase>(butaneMethane()); };
  const Case cases[] = {
      {"PRSV H2O-CO2 473 K, near start", h2oCO2, true, 473, 0.14, 26.056362556959667,
       30.42659582558593, 0.6359900825353391, 2703.92457357272, 0.63599008253205,
       24.8155833874995, 32.0279956056007},
      {"PRSV H2O-CO2 473 K, far start", h2oCO2, true, 473, 0.14, 24.8156, 32.0280, 0.14,
       2703.92457357272, 0.63599008253205, 24.8155833874995, 32.0279956056007},
      {"PRSV CO2-CH4 240 K near its critical end, near start", co2CH4, true, 240, 0.578, 72.1,
       78.8, 0.6045, 80.8179035943159, 0.604537364618952, 72.1249073343151, 78.7996200979086},
      {"PRSV CO2-CH4 240 K near its critical end, far start", co2CH4, true, 240, 0.578, 71, 81,
       0.61, 80.8179035943159, 0.604537364618952, 72.1249073343151, 78.7996200979086},
      {"SRK nC4-CH4 310.93 K bubble", nC4CH4, true, 310.93, 0.3, 110, 300, 0.85,
       60.9481145685273, 0.878339727272008, 103.282485054511, 355.906383544763},
      {"SRK nC4-CH4 310.93 K dew", nC4CH4, false, 310.93, 0.87, 103.3, 340, 0.32,
       48.8226761241089, 0.239753331967343, 105.231299223958, 456.99155524988},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    auto f = k.make();
    if (k.bubble)
      f->calculate_bubble_point(k.T, k.Vl * 1e-6, k.Vv * 1e-6, k.x, k.other);
    else
      f->calculate_dew_point(k.T, k.Vl * 1e-6, k.Vv * 1e-6, k.other, k.x);
    ASSERT_EQ(f->errorflag, 0);
    EXPECT_NEAR(f->P * 1e-5, k.P, 1e-8 * k.P);
    EXPECT_NEAR(k.bubble ? f->xv[1] : f->xl[1], k.c, 1e-8);
    EXPECT_NEAR(f->Vl * 1e6, k.refVl, 1e-8 * k.refVl);
    EXPECT_NEAR(f->Vv * 1e6, k.refVv, 1e-8 * k.refVv);
    if (!k.bubble || k.other == k.x)
      continue;
    // the bubble point of any number of components, from the same start but the one on the
    // trivial solution (y1 = x1), which it need not leave (it gave 2704.01998 bar for H2O-CO2 too)
    auto g = k.make();
    const double x[2] = {1 - k.x, k.x}, y[2] = {1 - k.other, k.other};
    testing::internal::CaptureStdout();
    g->calculate_bubble_pointX(k.T, k.Vl * 1e-6, k.Vv * 1e-6, x, y);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(g->errorflag, 0) << "n components";
    EXPECT_NEAR(g->P * 1e-5, k.P, 1e-8 * k.P);
    EXPECT_NEAR(g->xv[1], k.c, 1e-8);
    EXPECT_NEAR(g->Vl * 1e6, k.refVl, 1e-8 * k.refVl);
    EXPECT_NEAR(g->Vv * 1e6, k.refVv, 1e-8 * k.refVv);
  }

  // H2O-CO2's second bubble point at x1 0.14, a phase boundary of the model (above)
  auto second = prsvPair("H2O", "CO2");
  second->calculate_bubble_point(473, 23e-6, 28e-6, 0.14, 0.7);
  ASSERT_EQ(second->errorflag, 0);
  EXPECT_NEAR(second->P * 1e-5, 8271.9443361235, 1e-8 * 8271.94);
  EXPECT_NEAR(second->xv[1], 0.667067048843617, 1e-8);
  EXPECT_NEAR(second->Vl * 1e6, 22.7297222216344, 1e-8 * 22.73);
  EXPECT_NEAR(second->Vv * 1e6, 27.7048370815489, 1e-8 * 27.70);

  // Closer to the critical end (80.890124 bar at x1 0.591839, the closed form's) the rounding
  // of the fugacities, carried through the nearly singular equations, passes the printed
  // digits: a point is then refused, never given with wrong digits. At x1 0.5915 the
  // equilibrium is 80.8900765278 bar, y1 0.592177168728; the solver gave y1 some 1e-6 off.
  for (double y1 : {0.5922, 0.593, 0.6}) {
    SCOPED_TRACE(testing::Message() << "CO2-CH4 at x1 0.5915 from y1 " << y1);
    auto f = prsvPair("CO2", "CH4");
    f->calculate_bubble_point(240, 75.25e-6, 75.43e-6, 0.5915, y1);
    if (f->errorflag == 0) {
      EXPECT_NEAR(f->P * 1e-5, 80.8900765278195, 1e-8 * 80.89);
      EXPECT_NEAR(f->xv[1], 0.592177168728394, 1e-8);
      EXPECT_NEAR(f->Vl * 1e6, 75.2524670969029, 1e-8 * 75.25);
      EXPECT_NEAR(f->Vv * 1e6, 75.4226956240609, 1e-8 * 75.42);
    }
  }
}
