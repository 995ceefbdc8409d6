// Pressure-composition isotherms of the equation-of-state equilibrium: the CO2-like and CH4-like
// binary at 250 K through the reference flash and up to its critical point, the nC4H10-like and
// CH4-like binary at 330 K, steeper than 1e7 Pa per unit fraction near the butane end, the
// pseudo-binary of the CO2-like and CH4-like pair against C3H8-like, and the tie-line
// derivatives against re-solved bubble points.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TempDir.h"
#include "fluid/CurveFiles.h"
#include "vle/EquilibriumSystems.h"

using namespace kaldux;
using equilibria::System;
using mixturefluids::Component;

namespace {

const std::vector<Component> kTernary = {mixturefluids::kCO2Like, mixturefluids::kCH4Like,
                                         mixturefluids::kC3H8Like};

// Binary rows: T, P (bar), x0, x1, y0, y1, Vl, Vv (cm3/mol), dP/dx0 (Pa / 1e7).
enum { kT, kP, kX0, kX1, kY0, kY1, kVl, kVv, kDPdx };

struct Isotherm {
  std::vector<std::string> lines;
  std::vector<std::vector<double>> rows;
};

template <class F>
Isotherm traced(const TempDir& dir, F&& run)
{
  const std::string path = dir.file("iso.itx");
  testing::internal::CaptureStdout();
  run(path.c_str());
  testing::internal::GetCapturedStdout();
  return {curvefiles::lines(curvefiles::readFile(path)), curvefiles::textRows(path)};
}

// The value of column c at pressure P (bar), quadratic through the three rows nearest to it.
double atPressure(const std::vector<std::vector<double>>& rows, size_t c, double P)
{
  size_t k = 1;
  while (k + 2 < rows.size() && rows[k][kP] < P)
    ++k;
  double value = 0;
  for (size_t i = k - 1; i <= k + 1; ++i) {
    double w = rows[i][c];
    for (size_t j = k - 1; j <= k + 1; ++j)
      if (j != i)
        w *= (P - rows[j][kP]) / (rows[i][kP] - rows[j][kP]);
    value += w;
  }
  return value;
}

// The bubble point of the bulk z at 250 K from Raoult's law.
void bubblePoint(System& s, const std::vector<double>& z)
{
  for (size_t i = 0; i < z.size(); ++i)
    s.e.composition(static_cast<int>(i), z[i]);
  s.e.set_type_of_problem(13);
  s.e.set_the_temperature(250);
  s.e.set_the_vaporization_ratio(0);
  s.e.calculateVLE(2);
  ASSERT_EQ(s.e.error_flag, 0);
}

}  // namespace

// From x(CO2) = 0.95 in steps of -0.02 until the pressure passes 44 bar: bubble points at the
// composition steps (|dP/dx0| about 7e6 Pa), each row re-evaluated; at 40 bar the liquid and the
// vapour of the reference flash; the first row's tab and blank, the rename lines.
TEST(IFPIsotherm, BinaryThroughTheReferenceFlash)
{
  TempDir dir;
  System s;
  const Isotherm t = traced(dir, [&](const char* path) {
    s.e.calculate_an_isotherm_of_the_binary_system(path, 250, 0.95, -0.02, 2, 44, "R");
  });
  EXPECT_EQ(s.e.estimate_mode, 1);
  EXPECT_EQ(s.e.type_of_problem, 13);
  ASSERT_GE(t.rows.size(), 6u);
  EXPECT_GT(t.rows.back()[kP], 44);
  EXPECT_LT(t.rows[t.rows.size() - 2][kP], 44);
  for (size_t k = 0; k < t.rows.size(); ++k) {
    SCOPED_TRACE(k);
    const std::vector<double>& r = t.rows[k];
    ASSERT_EQ(r.size(), 9u);
    EXPECT_NEAR(r[kX0], 0.95 - 0.02 * static_cast<double>(k), 1e-9);
    EXPECT_LT(std::fabs(r[kDPdx]), 1);
    if (k > 0) {  // dP/dx0 against the neighbouring rows
      const double secant = (r[kP] - t.rows[k - 1][kP]) * 1e5 / (r[kX0] - t.rows[k - 1][kX0]);
      EXPECT_NEAR((r[kDPdx] + t.rows[k - 1][kDPdx]) / 2 * 1e7, secant, 1e-3 * std::fabs(secant));
    }
    equilibria::expectEquilibrium(equilibria::co2ch4(), r[kT], r[kP], {r[kX0], r[kX1]},
                                  {r[kY0], r[kY1]});
  }
  EXPECT_NEAR(atPressure(t.rows, kX0, 40), equilibria::kX, 1e-5);
  EXPECT_NEAR(atPressure(t.rows, kY0, 40), equilibria::kY, 1e-4);

  EXPECT_EQ(t.lines[1], "WAVES Tr Pr xCO2     xCH4      yCO2     yCH4      Vl Vv dPdx ");
  EXPECT_NE(t.lines[3].find(" \t"), std::string::npos);
  EXPECT_EQ(t.lines[3].back(), ' ');
  EXPECT_NE(t.lines[4].find(" \t\t"), std::string::npos);
  EXPECT_NE(t.lines[4].back(), ' ');
  const std::vector<std::string> tail(t.lines.end() - 10, t.lines.end());
  const std::vector<std::string> expected = {
      "END", "x rename Tr, TR", "x rename Pr, PrR", "x rename dPdx, dPdxR", "x rename Vl, VlR",
      "x rename Vv, VvR", "x rename xCO2, xCO2R", "x rename xCH4, xCH4R", "x rename yCO2, yCO2R",
      "x rename yCH4, yCH4R"};
  EXPECT_EQ(tail, expected);
}

// The CO2-like and CH4-like isotherm at 250 K from x(CO2) = 0.95 in steps of -0.02, up to
// 150 bar: it rises to the mixture's critical point at 250 K (x(CO2) 0.492505, 66.4347 bar, the
// critical conditions solved on the closed form), the pressure maximum of the isotherm, and ends
// there with its message. Past it the solve meets the trivial solution, or the two phases with
// their places exchanged and the tie lines already written; neither is a row. Every row is a
// two-phase equilibrium of distinct phases on fresh models, none above the critical pressure or
// beyond the critical composition, the last within a step of the critical point.
TEST(IFPIsotherm, EndsAtTheCriticalPoint)
{
  constexpr double kCriticalX = 0.492505, kCriticalP = 66.4347;
  TempDir dir;
  System s;
  testing::internal::CaptureStderr();
  const Isotherm t = traced(dir, [&](const char* path) {
    s.e.calculate_an_isotherm_of_the_binary_system(path, 250, 0.95, -0.02, 2, 150, "C");
  });
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("the line ends at the critical point"), std::string::npos) << err;
  EXPECT_EQ(s.e.error_flag, 1);
  ASSERT_GE(t.rows.size(), 24u);
  for (size_t k = 0; k < t.rows.size(); ++k) {
    SCOPED_TRACE(k);
    const std::vector<double>& r = t.rows[k];
    EXPECT_LE(r[kP], kCriticalP + 1e-4);
    EXPECT_GE(r[kX0], kCriticalX - 1e-6);  // the bubble side: the liquid richer in CO2
    EXPECT_LT(r[kY0], r[kX0]);
    equilibria::expectDistinctPhases(equilibria::co2ch4(), r[kT], r[kP], {r[kX0], r[kX1]},
                                     {r[kY0], r[kY1]});
  }
  const std::vector<double>& last = t.rows.back();
  EXPECT_LT(last[kX0] - kCriticalX, 0.02);
  EXPECT_LT(kCriticalX - last[kY0], 0.02);
  EXPECT_GT(last[kP], 66);  // the pressure one step before the critical point
}

// The nC4H10-like and CH4-like isotherm at 330 K from x(nC4H10) = 0.98: steeper than 1e7 Pa per
// unit fraction near the butane end, it rises in pressure steps of 5 bar (flashes), then in
// composition steps of at most 0.02 where flatter, up to the mixture's critical point, where it
// ends; every row a two-phase equilibrium of distinct phases on fresh models, the liquid the
// denser.
TEST(IFPIsotherm, PressureStepsWhereSteep)
{
  const std::vector<Component> pair = {equilibria::kNC4Like, mixturefluids::kCH4Like};
  TempDir dir;
  System s(pair);
  testing::internal::CaptureStderr();
  const Isotherm t = traced(dir, [&](const char* path) {
    s.e.calculate_an_isotherm_of_the_binary_system(path, 330, 0.98, -0.02, 5, 300, "S");
  });
  EXPECT_NE(testing::internal::GetCapturedStderr().find("the line ends at the critical point"),
            std::string::npos);
  ASSERT_GE(t.rows.size(), 16u);
  int compositionSteps = 0, pressureSteps = 0;
  for (size_t k = 1; k < t.rows.size(); ++k) {
    SCOPED_TRACE(k);
    const std::vector<double>&r = t.rows[k], &before = t.rows[k - 1];
    if (std::fabs(before[kDPdx]) < 1) {
      EXPECT_LE(std::fabs(r[kX0] - before[kX0]), 0.02 + 1e-9);
      ++compositionSteps;
    } else {
      EXPECT_NEAR(r[kP] - before[kP], 5, 1e-9);
      ++pressureSteps;
    }
    EXPECT_LT(r[kVl], r[kVv]);
    equilibria::expectDistinctPhases(pair, r[kT], r[kP], {r[kX0], r[kX1]}, {r[kY0], r[kY1]});
  }
  EXPECT_GT(compositionSteps, 3);
  EXPECT_GT(pressureSteps, 3);
}

// dP/dx0 and dy/dx0 of the binary tie line at the bubble point of x(CO2) = 0.85 against bubble
// points re-solved at x0 +- 1e-4; the pseudo-binary's derivatives along the line that keeps
// x0:x1 at 0.8:0.2 likewise.
TEST(IFPIsotherm, TieLineDerivatives)
{
  struct Case {
    std::vector<Component> components;
    std::vector<double> z, direction;  // the bulk and its change per unit x0
    double ratio;
  } cases[] = {
      {equilibria::co2ch4(), {0.85, 0.15}, {1, -1}, 0},
      {kTernary, {0.48, 0.12, 0.4}, {1, 0.25, -1.25}, 0.2},
  };
  for (const Case& c : cases) {
    const size_t n = c.z.size();
    SCOPED_TRACE(n);
    System s(c.components);
    s.e.pseudo_ratio = c.ratio;
    bubblePoint(s, c.z);
    std::vector<double> dU(2 * n + 4, 0.0);
    if (n == 2)
      s.e.calculate_derivatives1(dU.data(), 0, 0);
    else
      s.e.calculate_derivatives2(dU.data());
    EXPECT_EQ(dU[4], 1);
    std::vector<double> P(2);
    std::vector<std::vector<double>> y(2);
    const double h = 1e-4;
    for (int side = 0; side < 2; ++side) {
      System r(c.components);
      std::vector<double> z = c.z;
      for (size_t i = 0; i < n; ++i)
        z[i] += (side == 0 ? h : -h) * c.direction[i];
      bubblePoint(r, z);
      P[static_cast<size_t>(side)] = r.e.P;
      y[static_cast<size_t>(side)] = r.e.y;
    }
    const double dP = (P[0] - P[1]) / (2 * h);
    EXPECT_NEAR(dU[1], dP, 1e-5 * std::fabs(dP));
    for (size_t i = 0; i < n; ++i) {
      EXPECT_NEAR(dU[4 + i], c.direction[i], 1e-9) << i;
      EXPECT_NEAR(dU[4 + n + i], (y[0][i] - y[1][i]) / (2 * h), 1e-6) << i;
    }
  }
}

// The pseudo-binary isotherm from c = 0.6 with r = 0.2: each composition step moves the liquid
// by 0.001 (0.8, 0.2, -1) whatever the step given, every row an equilibrium with its "ic" (the
// initialization mode); from c = 0.985 the sweep reaches the CO2-CH4 edge, where the first
// failure ends it with the closing lines.
TEST(IFPIsotherm, PseudoBinary)
{
  TempDir dir;
  std::vector<std::vector<double>> byStep[2];
  for (double dX : {0.02, -0.3}) {
    System s(kTernary);
    const Isotherm t = traced(dir, [&](const char* path) {
      s.e.calculate_an_isotherm_of_the_pseudo_binary_system(path, 250, 0.6, 0.2, dX, 2, 27.9,
                                                            "Q");
    });
    EXPECT_EQ(s.e.pseudo_ratio, 0.2);
    EXPECT_EQ(t.lines[1],
              "WAVES T Pr xCO2     xCH4     xC3H8      yCO2     yCH4     yC3H8      Vl Vv dPdx ic");
    ASSERT_GE(t.rows.size(), 5u);
    for (size_t k = 0; k < t.rows.size(); ++k) {
      SCOPED_TRACE(k);
      const std::vector<double>& r = t.rows[k];
      ASSERT_EQ(r.size(), 12u);
      EXPECT_EQ(r[11], k == 0 ? 2 : 0);
      const double X = 0.6 + 0.001 * static_cast<double>(k);
      EXPECT_NEAR(r[2], 0.8 * X, 1e-5);
      EXPECT_NEAR(r[3], 0.2 * X, 1e-5);
      EXPECT_NEAR(r[4], 1 - X, 1e-5);
      equilibria::expectEquilibrium(kTernary, r[0], r[1], {r[2], r[3], r[4]},
                                    {r[5], r[6], r[7]}, 2e-5);
    }
    byStep[dX > 0 ? 0 : 1] = t.rows;
  }
  EXPECT_EQ(byStep[0], byStep[1]);

  System s(kTernary);
  const Isotherm t = traced(dir, [&](const char* path) {
    s.e.calculate_an_isotherm_of_the_pseudo_binary_system(path, 250, 0.985, 0.2, 0.02, 2, 150,
                                                          "E");
  });
  EXPECT_EQ(s.e.error_flag, 1);
  ASSERT_GE(t.rows.size(), 10u);
  EXPECT_LT(std::fabs(t.rows.back()[4]), 1e-5);  // x(C3H8) down to 0
  const std::vector<std::string> tail(t.lines.end() - 13, t.lines.end());
  const std::vector<std::string> expected = {
      "END",
      "x rename T, TE",
      "x rename Pr, PrE",
      "x rename dPdx, dPdxE",
      "x rename Vl, VlE",
      "x rename Vv, VvE",
      "x rename ic, icE",
      "x rename xCO2, xCO2E",
      "x rename yCO2, yCO2E",
      "x rename xCH4, xCH4E",
      "x rename yCH4, yCH4E",
      "x rename xC3H8, xC3H8E",
      "x rename yC3H8, yC3H8E"};
  EXPECT_EQ(tail, expected);
}

// No starting point: error 3 and the header alone; the wrong number of components: nothing.
TEST(IFPIsotherm, Refusals)
{
  TempDir dir;
  System s;
  testing::internal::CaptureStderr();
  const Isotherm t = traced(dir, [&](const char* path) {
    s.e.calculate_an_isotherm_of_the_binary_system(path, 400, 0.5, 0.02, 2, 150, "N");
  });
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Can't find a starting point for the isotherm\n");
  EXPECT_EQ(s.e.error_flag, 3);
  EXPECT_EQ(t.lines.size(), 3u);
  const std::string other = dir.file("other.itx");
  s.e.calculate_an_isotherm_of_the_pseudo_binary_system(other.c_str(), 250, 0.6, 0.3, 0.02, 2,
                                                        150, "N");
  EXPECT_EQ(s.e.pseudo_ratio, 0.3);
  EXPECT_FALSE(std::filesystem::exists(other));
}

// Steps that cannot move the point (0, too small, not a number, infinite) in composition or
// pressure, for the binary and the pseudo-binary isotherm: refused at once with a message and
// error 1, no file.
TEST(IFPIsotherm, StepsThatCannotMove)
{
  const double nan = std::nan(""), inf = double(INFINITY);
  const struct {
    double dx, dP;
  } cases[] = {{0, 2}, {-1e-12, 2}, {nan, 2}, {-inf, 2}, {-0.02, 0}, {-0.02, 1e-12}, {-0.02, nan}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << " " << c.dP);
    TempDir dir;
    const std::string binary = dir.file("b.itx"), pseudo = dir.file("p.itx");
    System s;
    testing::internal::CaptureStderr();
    s.e.calculate_an_isotherm_of_the_binary_system(binary.c_str(), 250, 0.95, c.dx, c.dP, 150,
                                                   "C");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("the steps must be numbers that move the point"), std::string::npos) << err;
    EXPECT_EQ(s.e.error_flag, 1);
    EXPECT_FALSE(std::filesystem::exists(binary));
    System p(kTernary);
    testing::internal::CaptureStderr();
    p.e.calculate_an_isotherm_of_the_pseudo_binary_system(pseudo.c_str(), 250, 0.6, 0.2, c.dx,
                                                          c.dP, 27.9, "Q");
    err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("the steps must be numbers that move the point"), std::string::npos) << err;
    EXPECT_EQ(p.e.error_flag, 1);
    EXPECT_FALSE(std::filesystem::exists(pseudo));
  }
}
