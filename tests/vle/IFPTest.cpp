// The equation-of-state equilibrium on the CO2-like and CH4-like van der Waals mixture of the
// tests (k01 = l01 = 0): the whole Jacobian against central differences for the five kinds of
// fixed-quantity row, the flash at 250 K and 40 bar (values computed for these tests from the
// closed form) with its cross-checks by other problem codes, and the refusals, starts and
// failure paths of the solve.
#include "kaldux/vle/IFP.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TempDir.h"
#include "fluid/CurveFiles.h"
#include "vle/EquilibriumSystems.h"
#include "vle/ResidualJacobian.h"

using namespace kaldux;
using mixturefluids::VanDerWaalsMixture;

namespace {

using equilibria::kNV;
using equilibria::kVl;
using equilibria::kVv;
using equilibria::kX;
using equilibria::kY;
using equilibria::System;

void expectReferenceFlash(const System& s)
{
  const IFP& e = s.e;
  EXPECT_EQ(e.error_flag, 0);
  EXPECT_NEAR(e.nV, kNV, 1e-6);
  EXPECT_NEAR(e.x[0], kX, 1e-6);
  EXPECT_NEAR(e.y[0], kY, 1e-6);
  EXPECT_NEAR(s.liquid.V, kVl, 1e-6 * kVl);
  EXPECT_NEAR(s.vapour.V, kVv, 1e-6 * kVv);
  EXPECT_NEAR(e.nL + e.nV, 1, 1e-12);
  EXPECT_NEAR(e.x[0] + e.x[1], 1, 1e-9);
  EXPECT_NEAR(e.y[0] + e.y[1], 1, 1e-9);
  for (int i = 0; i < 2; ++i)
    EXPECT_NEAR(s.vapour.fugacity[i], s.liquid.fugacity[i], 1e-6 * s.liquid.fugacity[i]);
}

// The residual at U, or err.
int residual(IFP& e, std::vector<double> U, std::vector<double>& G,
             std::vector<std::vector<double>>* J = nullptr)
{
  const size_t m = U.size();
  G.assign(m, 0);
  std::vector<std::vector<double>> storage(m, std::vector<double>(m, -7));
  std::vector<double*> rows(m);
  for (size_t i = 0; i < m; ++i)
    rows[i] = storage[i].data();
  int err = -1;
  e.calculate_vector_function(U.data(), G.data(), rows.data(), err, 1, nullptr);
  if (J)
    *J = storage;
  return err;
}

// The whole Jacobian at U against central differences of the residual.
void checkJacobian(IFP& e, const std::vector<double>& U)
{
  residualjacobian::expectMatchesDifferences(
      [&](double* u, double* G, double** J, int& err) {
        e.calculate_vector_function(u, G, J, err, 1, nullptr);
      },
      U, 2e-6);
}

}  // namespace

// Every row and column of the Jacobian, with each kind of fixed-quantity row, at a state off
// the solution (compositions not summing to 1, so that every column moves its rows).
TEST(IFP, JacobianAgainstDifferences)
{
  const std::vector<double> U = {251, 39.5e5, 0.52, 0.47, 0.893, 0.105, 0.80, 0.202};
  for (short code : {12, 13, 14, 15, 23}) {
    SCOPED_TRACE(code);
    System s;
    s.e.bulk_composition({0.85, 0.15});
    s.e.set_type_of_problem(code);
    s.e.set_the_temperature(250);
    s.e.set_the_pressure(40);
    s.e.set_the_vaporization_ratio(0.4);
    s.e.set_the_volume(2e-4);
    s.e.Fvol_spec = 0.8;
    checkJacobian(s.e, U);
  }
}

// The flash from Raoult's law, and the same state found by two other problems: the bubble
// point of the liquid found (vapour fraction 0 at 250 K: 40 bar and the vapour found) and the
// point of the flash's total volume at 250 K.
TEST(IFP, FlashAndItsCrossChecks)
{
  System s;
  s.referenceFlash();
  expectReferenceFlash(s);
  const double Vtotal = s.e.V_total;
  EXPECT_NEAR(Vtotal, kNV * kVv + (1 - kNV) * kVl, 1e-6 * Vtotal);
  EXPECT_NEAR(s.e.Fvol, kNV * kVv / Vtotal, 1e-6);

  {  // code 13: the bubble point of the flash's liquid
    System b;
    b.e.bulk_composition({kX, 1 - kX});
    b.e.set_type_of_problem(13);
    b.e.set_the_temperature(250);
    b.e.set_the_vaporization_ratio(0);
    b.e.P_start = 38e5;
    b.e.x_start = {kX, 1 - kX};
    b.e.y_start = {0.78, 0.22};
    b.e.calculateVLE(0);
    EXPECT_EQ(b.e.error_flag, 0);
    EXPECT_NEAR(b.e.P, 40e5, 40e5 * 1e-6);
    EXPECT_NEAR(b.e.y[0], kY, 1e-6);
    EXPECT_NEAR(b.e.nV, 0, 1e-12);
  }
  {  // code 14: the flash's total volume at 250 K, from a state 2 bar away
    System v;
    v.e.bulk_composition({0.85, 0.15});
    v.e.set_type_of_problem(14);
    v.e.set_the_temperature(250);
    v.e.set_the_volume(Vtotal);
    v.e.P_start = 38e5;
    v.e.x_start = {0.89, 0.11};
    v.e.y_start = {0.79, 0.21};
    v.e.nL = v.e.nV = 0.5;
    v.e.calculateVLE(0);
    EXPECT_EQ(v.e.error_flag, 0);
    EXPECT_NEAR(v.e.P, 40e5, 40e5 * 1e-6);
    expectReferenceFlash(v);
  }
}

// Mode 3 starts one kelvin below the pseudo-critical point of the bulk with the phases split by
// Raoult's law (x = y would be the trivial solution, refused at once): from there the solve
// reaches the reference flash (code 12), and the bubble and dew points of the bulk at 250 K
// (code 13 with vapour fraction 0 and 1), the same points as from Raoult's law (mode 2), each a
// two-phase equilibrium of distinct phases on fresh models.
TEST(IFP, StartFromThePseudoCriticalPoint)
{
  System s;
  s.e.bulk_composition({0.85, 0.15});
  s.e.set_type_of_problem(12);
  s.e.set_the_temperature(250);
  s.e.set_the_pressure(40);
  s.e.calculateVLE(3);
  expectReferenceFlash(s);

  for (double fv : {0.0, 1.0}) {
    SCOPED_TRACE(fv);
    System points[2];
    for (int k = 0; k < 2; ++k) {
      IFP& e = points[k].e;
      e.bulk_composition({0.85, 0.15});
      e.set_type_of_problem(13);
      e.set_the_temperature(250);
      e.set_the_vaporization_ratio(fv);
      e.calculateVLE(k == 0 ? 3 : 2);
      ASSERT_EQ(e.error_flag, 0);
    }
    const IFP &pseudo = points[0].e, &raoult = points[1].e;
    EXPECT_NEAR(pseudo.nV, fv, 1e-9);
    EXPECT_NEAR(fv == 0 ? pseudo.x[0] : pseudo.y[0], 0.85, 1e-9);
    EXPECT_NEAR(pseudo.P, raoult.P, 1e-7 * raoult.P);
    EXPECT_NEAR(pseudo.x[0], raoult.x[0], 1e-7);
    EXPECT_NEAR(pseudo.y[0], raoult.y[0], 1e-7);
    equilibria::expectDistinctPhases(equilibria::co2ch4(), 250, pseudo.P * 1e-5, pseudo.x,
                                     pseudo.y);
  }
}

// The problem code sets one coefficient of each fixed-quantity row; a bad digit is error 2
// with its message, once a digit.
TEST(IFP, ProblemCodes)
{
  struct Case {
    short code;
    int first, second;  // index of the coefficient set, -1 none
    const char* message;
  } cases[] = {
      {12, 0, 1, ""},
      {14, 0, 3, ""},
      {35, 2, 4, ""},
      {66, -1, -1, "Type of problem not defined !\nType of problem not defined !\n"},
      {16, 0, -1, "Type of problem not defined !\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    IFP e;
    testing::internal::CaptureStderr();
    e.set_type_of_problem(c.code);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    EXPECT_EQ(e.type_of_problem, c.code);
    EXPECT_EQ(e.error_flag, c.message[0] ? 2 : 0);
    for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(e.spec1[k], k == c.first ? 1 : 0);
      EXPECT_EQ(e.spec2[k], k == c.second ? 1 : 0);
    }
  }
}

// Starts that fail: an undefined mode (no solve), a new object's state (the first evaluation
// refuses T = 0), a point that does not converge (the start members keep the last accepted
// point).
TEST(IFP, FailedStartsAndPoints)
{
  System s;
  s.e.set_type_of_problem(12);
  s.e.newton->count = -7;
  testing::internal::CaptureStderr();
  s.e.calculateVLE(1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Type of initialization not defined !\nInitialization error\n");
  EXPECT_EQ(s.e.error_flag, 5);
  EXPECT_EQ(s.e.newton->count, -7);  // no solve

  s.e.calculateVLE(0);  // T_spec still 0
  EXPECT_EQ(s.e.error_flag, 1);

  s.referenceFlash();
  expectReferenceFlash(s);
  const std::vector<double> x = s.e.x_start, y = s.e.y_start;
  s.e.set_the_pressure(200);  // above the two-phase region
  s.e.calculateVLE(0);
  EXPECT_EQ(s.e.error_flag, 1);
  EXPECT_EQ(s.e.x_start, x);  // the targets of code 12 are its T_start and P_start
  EXPECT_EQ(s.e.y_start, y);
  EXPECT_EQ(s.e.T_last, 250);
  EXPECT_NEAR(s.e.P_last, 40e5, 1e-6 * 40e5);
  EXPECT_EQ(s.e.x_last, x);
  EXPECT_EQ(s.e.y_last, y);
}

// Trial vectors: compositions just outside [0, 1] are clamped into the object and the models,
// far outside refused; the trivial solution is refused for two components, never for one;
// amounts, T and P out of range are refused.
TEST(IFP, TrialVectors)
{
  System s;
  s.e.set_type_of_problem(12);
  std::vector<double> G;
  const std::vector<double> U = {250, 40e5, 0.5, 0.5, 0.9, 0.1, 0.8, 0.2};
  struct Case {
    const char* what;
    size_t index;
    double value;
    int err;
  } cases[] = {
      {"x0 = -0.2 clamped", 4, -0.2, 0}, {"x0 = -2 refused", 4, -2, 1},
      {"y1 = 1.3 clamped", 7, 1.3, 0},   {"T = 0", 0, 0, 1},
      {"P negative", 1, -1, 1},          {"nV above 1", 3, 1.01, 1},
      {"nL below -1e-6", 2, -1e-5, 1},   {"T not a number", 0, std::nan(""), 1},
      {"x = y", 6, 0.9, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<double> trial = U;
    trial[c.index] = c.value;
    if (std::string(c.what) == "x = y")
      trial[7] = 0.1;
    EXPECT_EQ(residual(s.e, trial, G), c.err);
  }
  std::vector<double> trial = U;
  trial[4] = -0.2;
  trial[7] = 1.3;
  ASSERT_EQ(residual(s.e, trial, G), 0);
  EXPECT_EQ(s.e.x[0], 1e-10);
  EXPECT_EQ(s.liquid.x[0], 1e-10);
  EXPECT_EQ(s.e.y[1], 0.999999999);
  EXPECT_EQ(s.vapour.x[1], 0.999999999);

  IFP one;
  one.number_of_components(1);
  EXPECT_FALSE(one.is_it_the_trivial_solution());
}

// Phase kinds: a vapour of kind 5 is a vapour (its start from the stored volume), a liquid in
// the vapour's place is set back and the trial refused; two liquids stay two liquids.
TEST(IFP, PhaseKinds)
{
  {
    System s;
    s.vapour.set_the_phase_as(kVapourFromStart);
    s.vapour.Vv0 = 3.5e-4;
    s.referenceFlash();
    expectReferenceFlash(s);
    EXPECT_EQ(s.vapour.phaseKind, kVapourFromStart);
  }
  {
    System s;
    s.e.set_type_of_problem(12);
    s.vapour.set_the_phase_as(kLiquid);
    std::vector<double> G;
    EXPECT_EQ(residual(s.e, {250, 40e5, 0.5, 0.5, 0.9, 0.1, 0.8, 0.2}, G), 1);
    EXPECT_EQ(s.vapour.phaseKind, kVapour);
  }
  {
    VanDerWaalsMixture a({mixturefluids::kCO2Like, mixturefluids::kCH4Like}, kLiquid, 0, 0);
    VanDerWaalsMixture b({mixturefluids::kCO2Like, mixturefluids::kCH4Like}, kLiquid, 0, 0);
    IFP e(a, b);
    e.number_of_components(2);
    e.add_components("CO2", "CH4");
    e.set_type_of_problem(12);
    ASSERT_EQ(e.phase_arrangement, 1);
    b.set_the_phase_as(kVapour);
    std::vector<double> G;
    EXPECT_EQ(residual(e, {250, 40e5, 0.5, 0.5, 0.9, 0.1, 0.8, 0.2}, G), 1);
    EXPECT_EQ(b.phaseKind, kLiquid);
  }
}

// The trace file: the problem, the start and the accepted state; reached through the base.
TEST(IFP, TraceThroughTheBase)
{
  TempDir dir;
  System s;
  s.e.set_history(dir.file("trace").c_str());
  s.e.bulk_composition({0.85, 0.15});
  s.e.set_type_of_problem(12);
  s.e.set_the_temperature(250);
  s.e.set_the_pressure(40);
  s.e.set_initialization_flag(2);
  VLE& base = s.e;
  base.calculateVLE();
  expectReferenceFlash(s);
  s.e.set_history(dir.file("other").c_str());  // closes the trace
  const std::vector<std::string> lines = curvefiles::lines(curvefiles::readFile(dir.file("trace")));
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Calculate VLE Problem 12 Bulk composition0.85 0.15 ");
  EXPECT_EQ(lines[1], "\tT 250 P 40");
  EXPECT_EQ(lines[2].rfind("Initialization from Raoult's law", 0), 0u);
  EXPECT_EQ(lines.back(), "");
}
