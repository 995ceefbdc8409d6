// Isochors and lines of fixed volumetric vapour fraction on the CO2-like and CH4-like mixture
// at z(CO2) = 0.85: the quantity each keeps, its rows re-evaluated, the steps of +-1 K and
// +-1e5 Pa after the first switch, the lines of fixed fraction up to the critical point, and the
// IGOR rename lines. Two-phase isochors of this mixture stay below 1e5 Pa/K away from the
// critical point: the switch is shown on the line of fixed volumetric fraction, which shares the
// prediction, and on the isochor's prediction itself.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "fluid/CurveFiles.h"
#include "vle/EquilibriumSystems.h"

using namespace kaldux;
using equilibria::System;

namespace {

constexpr double kZ = 0.85;

struct AtZ : System {
  AtZ() : System(equilibria::co2ch4(), {kZ, 1 - kZ}) {}
};

// Columns of the rows: T, P (bar), x0, x1, y0, y1, Vl, Vv (cm3/mol), dP/dT (Pa/K / 1e7), then
// for the isochor fv, mwl, rol, mwv, rov.
enum { kT, kP, kX0, kX1, kY0, kY1, kVl, kVv, kSlope, kFv, kMwl, kRhol, kMwv, kRhov };

struct Traced {
  std::vector<std::string> lines;
  std::vector<std::vector<double>> rows;
};

// Runs a tracer into a temporary file (standard output captured).
template <class F>
Traced traced(F&& run)
{
  std::FILE* file = std::tmpfile();
  testing::internal::CaptureStdout();
  run(file);
  testing::internal::GetCapturedStdout();
  std::rewind(file);
  std::string text;
  for (int c; (c = std::fgetc(file)) != EOF;)
    text.push_back(static_cast<char>(c));
  std::fclose(file);
  Traced t{curvefiles::lines(text), {}};
  for (const std::string& line : t.lines)
    if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0])))
      t.rows.push_back(curvefiles::numbers(line));
  return t;
}

// The vapour moles (lever rule on component 0) and total volume (cm3) of a row.
double vapourMoles(const std::vector<double>& r)
{
  return (kZ - r[kX0]) / (r[kY0] - r[kX0]);
}
double totalVolume(const std::vector<double>& r)
{
  const double nV = vapourMoles(r);
  return (1 - nV) * r[kVl] + nV * r[kVv];
}

// A row re-evaluated: equal fugacities at its six significant digits.
void expectEquilibriumRow(const std::vector<double>& r)
{
  equilibria::expectEquilibrium(equilibria::co2ch4(), r[kT], r[kP], {r[kX0], r[kX1]},
                                {r[kY0], r[kY1]}, 5e-5);
}

}  // namespace

// The isochor of the half-vapour point at 280 K, down in the caller's steps of 3 K: every row
// keeps the starting point's total volume (to the six digits of the rows; the object's last
// state to the solve's tolerance), the first row's slope is 0, the molar masses and densities
// follow the phases; the row below the window is the last.
TEST(IFPIsochor, KeepsTheTotalVolume)
{
  AtZ s;
  const Traced t =
      traced([&](std::FILE* f) { s.e.calculate_an_isochor(280, 0.5, f, "A", 274, 300, -3); });
  EXPECT_EQ(s.e.error_flag, 1);
  EXPECT_EQ(s.e.type_of_problem, 14);
  ASSERT_EQ(t.rows.size(), 4u);
  EXPECT_NEAR(s.e.V_total, s.e.V_spec, 1e-8 * s.e.V_spec);
  EXPECT_NEAR(vapourMoles(t.rows[0]), 0.5, 1e-4);
  const double M0 = mixturefluids::kCO2Like.M, M1 = mixturefluids::kCH4Like.M;
  for (size_t k = 0; k < t.rows.size(); ++k) {
    SCOPED_TRACE(k);
    const std::vector<double>& r = t.rows[k];
    ASSERT_EQ(r.size(), 14u);
    EXPECT_NEAR(r[kT], 280 - 3.0 * static_cast<double>(k), 1e-9);
    EXPECT_NEAR(totalVolume(r), s.e.V_spec * 1e6, 2e-4 * s.e.V_spec * 1e6);
    const double nV = vapourMoles(r);
    EXPECT_NEAR(r[kFv], nV * r[kVv] / totalVolume(r), 2e-4);
    EXPECT_NEAR(r[kMwl], r[kX0] * M0 + r[kX1] * M1, 1e-5 * r[kMwl]);
    EXPECT_NEAR(r[kRhol], r[kMwl] / (r[kVl] * 1e-6), 1e-4 * r[kRhol]);
    EXPECT_NEAR(r[kMwv], r[kY0] * M0 + r[kY1] * M1, 1e-5 * r[kMwv]);
    EXPECT_NEAR(r[kRhov], r[kMwv] / (r[kVv] * 1e-6), 1e-4 * r[kRhov]);
    if (k == 0)
      EXPECT_EQ(r[kSlope], 0);
    else
      EXPECT_NEAR(r[kSlope] * 1e7, (t.rows[k - 1][kP] - r[kP]) * 1e5 / 3, 0.03e5);
    expectEquilibriumRow(r);
  }
  const std::vector<std::string> tail(t.lines.end() - 17, t.lines.end());
  const std::vector<std::string> expected = {
      "END", "x rename Tr, T_A", "x T_A -= 273.15", "x rename Pr, Pr_A",
      "x rename dPdT, dPdT_A", "x rename Vl, Vl_A", "x rename Vv, Vv_A",
      "x rename xCO2, xCO2_A", "x rename yCO2, yCO2_A", "x rename xCH4, xCH4_A",
      "x rename yCH4, yCH4_A", "x rename Fv, Fv_A", "x Fv_A *= 100.0", "x rename mwl, mwl_A",
      "x rename rol, rol_A", "x rename mwv, mwv_A", "x rename rov, rov_A"};
  EXPECT_EQ(tail, expected);
  EXPECT_EQ(t.lines[1], "WAVES Tr Pr xCO2     xCH4      yCO2     yCH4      Vl Vv dPdT fv mwl rol "
                        "mwv rov ");
}

// The isochor's prediction: the caller's temperature step at the first prediction; back from
// pressure steps (code 24) where the line is flat, a step of 1 K in the direction of the last
// pressure step, not the caller's step.
TEST(IFPIsochor, PredictionSteps)
{
  for (short code : {14, 24}) {
    SCOPED_TRACE(code);
    AtZ s;
    s.referenceFlash();
    s.e.set_the_volume(s.e.V_total);
    s.e.set_type_of_problem(code);
    s.e.estimate_count = 0;
    testing::internal::CaptureStdout();
    s.e.estimate_next_state4(1, -3);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(s.e.type_of_problem, 14);
    EXPECT_GT(s.e.slope, 0);
    EXPECT_LT(s.e.slope, 1e5);
    EXPECT_NEAR(s.e.T_spec, 250 + (code == 14 ? -3 : -1), 1e-9);
    EXPECT_NEAR(s.e.P_start, s.e.P_last + s.e.slope * (s.e.T_spec - 250), 1e-3);
  }
}

// The line of volumetric vapour fraction 0.95 up from 270 K in steps of 2 K: where it turns
// steeper than 1e5 Pa/K it goes on in steps of +1e5 Pa; traced back down from its last point in
// steps of -2 K, it starts steep with steps of -1e5 Pa and returns to steps of -1 K. Every row
// keeps the fraction.
TEST(IFPIsochor, VolumetricFractionLine)
{
  AtZ s;
  const Traced up =
      traced([&](std::FILE* f) { s.e.calculate_an_isopleth1(270, 0.95, f, "B", 260, 286, 2); });
  EXPECT_EQ(s.e.error_flag, 1);
  EXPECT_NEAR(s.e.Fvol, 0.95, 1e-8);
  s.e.first_initialization = 0;
  const Traced down = traced(
      [&](std::FILE* f) { s.e.calculate_an_isopleth1(s.e.T, 0.95, f, "B", 278, 290, -2); });
  EXPECT_EQ(s.e.type_of_problem, 15);
  for (const Traced* t : {&up, &down}) {
    const bool rising = t == &up;
    SCOPED_TRACE(rising ? "up" : "down");
    ASSERT_GE(t->rows.size(), 6u);
    EXPECT_EQ(t->rows[0][kSlope], 0);
    int pressureSteps = 0, temperatureSteps = 0;
    for (size_t k = 1; k < t->rows.size(); ++k) {
      SCOPED_TRACE(k);
      const std::vector<double>&r = t->rows[k], &before = t->rows[k - 1];
      ASSERT_EQ(r.size(), 9u);
      const double nV = vapourMoles(r);
      EXPECT_NEAR(nV * r[kVv] / totalVolume(r), 0.95, 2e-4);
      expectEquilibriumRow(r);
      // the slope of the row's base decided the step
      if (r[kSlope] * 1e7 >= 1e5) {
        EXPECT_NEAR(r[kP] - before[kP], rising ? 1 : -1, 2e-4);
        ++pressureSteps;
      } else {
        // the caller's step before the first switch, 1 K after it
        const double step = rising ? 2 : (pressureSteps > 0 ? -1 : -2);
        EXPECT_NEAR(r[kT] - before[kT], step, 2e-4);
        ++temperatureSteps;
      }
    }
    EXPECT_GT(pressureSteps, 1);
    EXPECT_GT(temperatureSteps, 1);
  }
  const std::vector<std::string> tail(down.lines.end() - 10, down.lines.end());
  const std::vector<std::string> expected = {
      "END", "x rename Tr, TB", "x rename Pr, PrB", "x rename dPdT, dPdTB", "x rename Vl, VlB",
      "x rename Vv, VvB", "x rename xCO2, xCO2B", "x rename yCO2, yCO2B", "x rename xCH4, xCH4B",
      "x rename yCH4, yCH4B"};
  EXPECT_EQ(tail, expected);
}

// Lines of fixed volumetric vapour fraction run into the mixture's critical point (288.9316 K,
// 73.124 bar): from 250 K up in steps of 1 K at fractions 0.05 and 0.6, each ends there with its
// message, every row a two-phase equilibrium of distinct phases on fresh models that keeps its
// fraction, the last within a step of the critical point.
TEST(IFPIsochor, VolumetricFractionLinesEndAtTheCriticalPoint)
{
  for (double fraction : {0.05, 0.6}) {
    SCOPED_TRACE(fraction);
    AtZ s;
    testing::internal::CaptureStderr();
    const Traced t = traced(
        [&](std::FILE* f) { s.e.calculate_an_isopleth1(250, fraction, f, "C", 200, 320, 1); });
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("the line ends at the critical point"), std::string::npos) << err;
    ASSERT_GE(t.rows.size(), 30u);
    for (size_t k = 0; k < t.rows.size(); ++k) {
      SCOPED_TRACE(k);
      const std::vector<double>& r = t.rows[k];
      const double nV = vapourMoles(r);
      EXPECT_NEAR(nV * r[kVv] / totalVolume(r), fraction, 2e-3);
      equilibria::expectDistinctPhases(equilibria::co2ch4(), r[kT], r[kP], {r[kX0], r[kX1]},
                                       {r[kY0], r[kY1]}, 5e-5);
    }
    EXPECT_NEAR(t.rows.back()[kT], 288.9316, 0.1);
    EXPECT_NEAR(t.rows.back()[kP], 73.124, 0.1);
  }
}

// No starting point: error 3 and the header alone, for both lines.
TEST(IFPIsochor, NoStartingPoint)
{
  for (bool isochor : {true, false}) {
    AtZ s;
    testing::internal::CaptureStderr();
    const Traced t = traced([&](std::FILE* f) {
      if (isochor)
        s.e.calculate_an_isochor(400, 0.5, f, "A", 300, 500, 1);
      else
        s.e.calculate_an_isopleth1(400, 0.5, f, "A", 300, 500, 1);
    });
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Can't find a starting point for the isopleth\n");
    EXPECT_EQ(s.e.error_flag, 3);
    EXPECT_EQ(t.lines.size(), 3u);
    EXPECT_EQ(t.lines.back(), "BEGIN");
  }
}
