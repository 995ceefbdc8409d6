// The liquid-liquid-gas equilibrium of the water-like and CO2-like van der Waals binary
// (k01 = 0.1): the Jacobian against differences, points against values computed for these tests
// from the closed form, the line re-evaluated in the closed form, its slopes against its rows,
// its end at the upper critical endpoint, and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TempDir.h"
#include "fluid/CurveFiles.h"
#include "fluid/VanDerWaalsBinaryClosedForm.h"
#include "vle/CapturedOutput.h"
#include "vle/MixtureFluids.h"
#include "vle/ResidualJacobian.h"

using namespace kaldux;

namespace {

// A three-phase state in the argument order of the phase's operations (m3/mol).
struct ThreePhase {
  double T, Vl, Vp, Vv, xl, xp, xv;
};

// Near the point at 280 K.
constexpr ThreePhase kStart280{280, 63e-6, 37.4e-6, 365e-6, 0.79, 0.072, 0.928};

// Row columns of the line file.
enum { kT, kP, kXp0, kXp, kXl0, kXl, kXv0, kXv, kVp, kVl, kVv, kRowSize };

using capturedoutput::captured;
using capturedoutput::Output;

void solve(FluidPhase& f, const ThreePhase& s)
{
  f.calculate_LLG_point(s.T, s.Vl, s.Vp, s.Vv, s.xl, s.xp, s.xv);
}


}  // namespace

TEST(FluidPhaseThreePhaseLine, JacobianAgainstDifferences)
{
  auto f = mixturefluids::waterCO2();
  f->temperature(280);
  residualjacobian::expectMemberMatchesDifferences(
      *f, &FluidPhase::equationForLLG, {37.9e-6, 62.5e-6, 360e-6, 0.075, 0.78, 0.93});
}

// Points at 280 K and 290 K (computed for these tests from the closed form): the values, the
// printed block, the members they leave, equal fugacities and pressures of the closed form.
TEST(FluidPhaseThreePhaseLine, Points)
{
  struct Case {
    double T;
    double P, xp, xl, xv, Vp, Vl, Vv;  // bar, cm3/mol (0: not checked)
  } cases[] = {
      {280, 44.20068, 0.0723227, 0.790139, 0.928450, 37.4228, 63.1069, 365.498},
      {290, 50.18531, 0.0839994, 0.768331, 0.915340, 0, 0, 0},
  };
  const testfluids::BinaryClosedForm c;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.T);
    auto f = mixturefluids::waterCO2();
    ThreePhase start = kStart280;
    start.T = k.T;
    const Output o = captured([&] { solve(*f, start); });
    ASSERT_EQ(f->errorflag, 0);
    EXPECT_NEAR(f->P * 1e-5, k.P, 1e-6 * k.P);
    EXPECT_NEAR(f->xp[1], k.xp, 1e-6 * k.xp);
    EXPECT_NEAR(f->xl[1], k.xl, 1e-6 * k.xl);
    EXPECT_NEAR(f->xv[1], k.xv, 1e-6 * k.xv);
    if (k.Vp > 0) {
      EXPECT_NEAR(f->Vp * 1e6, k.Vp, 1e-6 * k.Vp);
      EXPECT_NEAR(f->Vl0 * 1e6, k.Vl, 1e-6 * k.Vl);
      EXPECT_NEAR(f->Vv0 * 1e6, k.Vv, 1e-6 * k.Vv);
    }
    EXPECT_EQ(f->Vl, f->Vl0);
    EXPECT_EQ(f->Vv, f->Vv0);
    EXPECT_EQ(f->xp[0], 1 - f->xp[1]);
    // the phase is left as the vapour
    EXPECT_EQ(f->phaseKind, kVapour);
    EXPECT_NEAR(f->P, c.P(k.T, f->Vv0, f->xv[1]), 1e-9 * f->P);
    for (int i = 0; i < 2; ++i) {
      const double fv = c.fugacity(i, k.T, f->Vv0, f->xv[1]);
      EXPECT_NEAR(c.fugacity(i, k.T, f->Vp, f->xp[1]), fv, 1e-8 * fv) << i;
      EXPECT_NEAR(c.fugacity(i, k.T, f->Vl0, f->xl[1]), fv, 1e-8 * fv) << i;
    }

    const auto values = capturedoutput::labelledValues(o.out);
    const std::vector<std::pair<std::string, double>> expected = {
        {"err", 0},        {"T", k.T},           {"P", f->P * 1e-5},
        {"Vp", f->Vp * 1e6}, {"Vl", f->Vl0 * 1e6}, {"Vv", f->Vv0 * 1e6},
        {"xp", f->xp[1]},  {"xl", f->xl[1]},     {"xv", f->xv[1]}};
    ASSERT_EQ(values.size(), expected.size()) << o.out;
    for (size_t i = 0; i < values.size(); ++i) {
      EXPECT_EQ(values[i].first, expected[i].first);
      const double tolerance = 1e-9 * std::fabs(expected[i].second) + 1e-12;
      EXPECT_NEAR(values[i].second, expected[i].second, tolerance);
    }
  }
}

// Starts the solve cannot use, and the arguments handed in the solver's order of the unknowns.
TEST(FluidPhaseThreePhaseLine, StartsAndArgumentOrder)
{
  {
    SCOPED_TRACE("xp = xl: refused at the first evaluation");
    auto f = mixturefluids::waterCO2();
    ThreePhase s = kStart280;
    s.xp = s.xl;
    const Output o = captured([&] { solve(*f, s); });
    EXPECT_EQ(f->errorflag, 1);
    EXPECT_EQ(f->systemSolver->count, 1);
    EXPECT_EQ(o.out.rfind("err  1\n", 0), 0u) << o.out;
    EXPECT_EQ(capturedoutput::labelledValues(o.out).size(), 9u);
  }
  {
    SCOPED_TRACE("vapour within 1e-4 of liquid l");
    auto f = mixturefluids::waterCO2();
    ThreePhase s = kStart280;
    s.xv = s.xl + 5e-5;
    captured([&] { solve(*f, s); });
    EXPECT_EQ(f->errorflag, 1);
    EXPECT_EQ(f->systemSolver->count, 1);
  }
  {
    // (Vp, Vl, Vv, xp, xl, xv) where (Vl, Vp, Vv, xl, xp, xv) is taken: each liquid keeps its
    // own volume and composition, so the solve finds the same equilibrium with the labels p and
    // l exchanged.
    SCOPED_TRACE("unknown order");
    auto f = mixturefluids::waterCO2();
    const ThreePhase s = kStart280;
    captured([&] { f->calculate_LLG_point(s.T, s.Vp, s.Vl, s.Vv, s.xp, s.xl, s.xv); });
    ASSERT_EQ(f->errorflag, 0);
    EXPECT_NEAR(f->xl[1], 0.0723227, 1e-6);
    EXPECT_NEAR(f->xp[1], 0.790139, 1e-6);
    EXPECT_NEAR(f->P * 1e-5, 44.20068, 1e-4);
  }
}

// The line from 280 K upwards in steps of 2 K: every row an equilibrium of the closed form, the
// slopes of the point solver against differences of neighbouring rows, and the end where the two
// liquids merge just below the upper critical endpoint (383.1396 K, computed for these tests).
TEST(FluidPhaseThreePhaseLine, LineToTheUpperCriticalEndpoint)
{
  TempDir dir;
  const std::string path = dir.file("llg");
  auto f = mixturefluids::waterCO2();
  const ThreePhase s = kStart280;
  const Output o = captured([&] {
    f->calculate_the_LLG_curve(path.c_str(), 2, s.T, s.Vl, s.Vp, s.Vv, s.xl, s.xp, s.xv);
  });
  EXPECT_EQ(f->errorflag, 0);
  const auto rows = curvefiles::textRows(path);
  ASSERT_GT(rows.size(), 50u);
  // every solved point printed its block, accepted or not
  size_t blocks = 0;
  for (size_t at = o.out.find("err  "); at != std::string::npos; at = o.out.find("err  ", at + 1))
    ++blocks;
  EXPECT_GT(blocks, rows.size());

  const testfluids::BinaryClosedForm c;
  for (size_t k = 0; k < rows.size(); ++k) {
    const std::vector<double>& r = rows[k];
    ASSERT_EQ(r.size(), static_cast<size_t>(kRowSize));
    SCOPED_TRACE(r[kT]);
    if (k > 0) {
      EXPECT_GT(r[kT], rows[k - 1][kT]);
    }
    EXPECT_NEAR(r[kXp0] + r[kXp], 1, 1e-9);
    const double T = r[kT], Vp = r[kVp] * 1e-6, Vl = r[kVl] * 1e-6, Vv = r[kVv] * 1e-6;
    const double Pv = c.P(T, Vv, r[kXv]);
    EXPECT_NEAR(r[kP] * 1e5, Pv, 1e-8 * Pv);
    // The solver stops at a scaled residual of 1e-9, each row divided by the sum of its Jacobian
    // entries: for a pressure row (dP/dV of a liquid near 1e13 Pa mol/m3) up to 1e4 Pa. The rows
    // met it with liquid pressures within 7e-5 and fugacities within 2e-5 of the vapour's.
    EXPECT_NEAR(c.P(T, Vp, r[kXp]), Pv, 2e-4 * Pv);
    EXPECT_NEAR(c.P(T, Vl, r[kXl]), Pv, 2e-4 * Pv);
    for (int i = 0; i < 2; ++i) {
      const double fv = c.fugacity(i, T, Vv, r[kXv]);
      EXPECT_NEAR(c.fugacity(i, T, Vp, r[kXp]), fv, 5e-5 * fv);
      EXPECT_NEAR(c.fugacity(i, T, Vl, r[kXl]), fv, 5e-5 * fv);
    }
  }
  EXPECT_EQ(rows[0][kT], 280);
  EXPECT_EQ(rows[1][kT], 282);

  // slopes at rows 1 to 5 (2 K apart) against central differences of their neighbours
  for (size_t k = 1; k <= 5; ++k) {
    const std::vector<double>&r = rows[k], &lo = rows[k - 1], &hi = rows[k + 1];
    ASSERT_EQ(hi[kT] - lo[kT], 4);
    auto g = mixturefluids::waterCO2();
    g->temperature(r[kT]);
    g->Vp = r[kVp] * 1e-6;
    g->Vl0 = r[kVl] * 1e-6;
    g->Vv0 = r[kVv] * 1e-6;
    g->xp[1] = r[kXp];
    g->xl[1] = r[kXl];
    g->xv[1] = r[kXv];
    double d[6] = {};
    g->next_LLG_point(d[0], d[1], d[2], d[3], d[4], d[5]);
    ASSERT_EQ(g->errorflag, 0);
    const int columns[6] = {kVl, kVp, kVv, kXl, kXp, kXv};
    const double scale[6] = {1e-6, 1e-6, 1e-6, 1, 1, 1};
    for (int j = 0; j < 6; ++j) {
      const double difference = (hi[columns[j]] - lo[columns[j]]) * scale[j] / 4;
      EXPECT_NEAR(d[j], difference, 2e-3 * std::fabs(difference)) << "row " << k << " slope " << j;
    }
  }

  // the end: the liquids merge within 0.05 K below the endpoint
  const std::vector<double>& last = rows.back();
  EXPECT_LT(last[kT], 383.1396);
  EXPECT_GT(last[kT], 383.1396 - 0.05);
  EXPECT_LT(std::fabs(last[kXl] - last[kXp]), 0.03);
}

// The line's refusals: no start point (a message, an earlier curve of the name left as it was:
// an empty file replaced it), a path that cannot be opened, a step of 0, and a phase that is not
// binary.
TEST(FluidPhaseThreePhaseLine, LineRefusals)
{
  TempDir dir;
  const ThreePhase s = kStart280;
  {
    SCOPED_TRACE("no start point");
    const std::string path = dir.file("none");
    curvefiles::writeFile(path, "an earlier curve\n");
    auto f = mixturefluids::waterCO2();
    const Output o = captured([&] {
      f->calculate_the_LLG_curve(path.c_str(), 2, s.T, s.Vl, s.Vp, s.Vv, s.xl, s.xl, s.xv);
    });
    EXPECT_EQ(f->errorflag, 1);
    EXPECT_EQ(o.err, "Can't find a starting point for the LLG curve");
    EXPECT_EQ(curvefiles::readFile(path), "an earlier curve\n");
  }
  struct Case {
    const char* name;
    std::string path;
    double dT;
    int components;
  } cases[] = {
      {"path in a missing folder", dir.file("missing/llg"), 2, 2},
      {"step 0", dir.file("zero"), 0, 2},
      {"step no number", dir.file("nan"), NAN, 2},
      {"three components", dir.file("ternary"), 2, 3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    mixturefluids::VanDerWaalsMixture f(mixturefluids::firstComponents(k.components));
    const Output o = captured([&] {
      f.calculate_the_LLG_curve(k.path.c_str(), k.dT, s.T, s.Vl, s.Vp, s.Vv, s.xl, s.xp, s.xv);
    });
    EXPECT_EQ(f.errorflag, 1);
    EXPECT_FALSE(o.err.empty());
    EXPECT_EQ(o.out, "");  // nothing solved
    EXPECT_FALSE(std::filesystem::exists(k.path));
  }
}
