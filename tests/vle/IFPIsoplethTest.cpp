// Lines of fixed bulk composition and molar vapour fraction on the CO2-like and CH4-like
// mixture at z(CO2) = 0.85: the sensitivity solve against re-solved equilibria, the bubble, dew
// and half-vapour lines through 250 K (short; whole lines belong to the benchmark) with every
// row re-evaluated, the bubble and dew lines up to the critical point, the switch to pressure
// steps where a line is steep and back, the start at a given pressure, the output forms, and
// two traces on two threads.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "fluid/CurveFiles.h"
#include "vle/EquilibriumSystems.h"
#include "vle/ResidualJacobian.h"

using namespace kaldux;
using equilibria::System;

namespace {

constexpr double kZ = 0.85;

// Row layout of a binary line: T, P (bar), x0, x1, y0, y1, Vl, Vv (cm3/mol), dP/dT (bar/K), Mwl,
// Mwv.
constexpr size_t kRow = 11;
enum { kT, kP, kX0, kX1, kY0, kY1, kVl, kVv, kSlope, kMwl, kMwv };

std::vector<std::vector<double>> rowsOf(const CurveArray& a)
{
  std::vector<std::vector<double>> rows;
  for (size_t k = 0; k + kRow <= a.size(); k += kRow)
    rows.emplace_back(a.begin() + static_cast<long>(k), a.begin() + static_cast<long>(k + kRow));
  return rows;
}

// The line of vapour fraction fv of z(CO2) = 0.85 from T in the array form; the object stays
// for inspection.
std::vector<std::vector<double>> trace(System& s, double T, double fv, double Tmin, double Tmax,
                                       double dT, double dP, char startFlag = 0)
{
  CurveArray a;
  testing::internal::CaptureStdout();
  s.e.calculate_an_isopleth(T, fv, nullptr, "A", Tmin, Tmax, dT, dP, startFlag, 6, &a);
  testing::internal::GetCapturedStdout();
  return rowsOf(a);
}

// The object over the mixture of z(CO2) = 0.85.
struct AtZ : System {
  AtZ() : System(equilibria::co2ch4(), {kZ, 1 - kZ}) {}
};

// The unknowns of the object's state.
std::vector<double> unknowns(const IFP& e)
{
  return {e.T, e.P, e.nL, e.nV, e.x[0], e.x[1], e.y[0], e.y[1]};
}

}  // namespace

// d(unknowns)/d(quantity a) with quantity b held, at the reference flash, against central
// differences of equilibria re-solved with a moved by +-h from the reference state.
TEST(IFPIsopleth, SensitivitiesAgainstResolvedEquilibria)
{
  AtZ s;
  s.referenceFlash();
  ASSERT_EQ(s.e.error_flag, 0);
  const std::vector<double> U0 = unknowns(s.e);
  const double V0 = s.e.V_total, Fvol0 = s.e.Fvol;
  struct Case {
    int a, b;
    short code;
    double h;
  } cases[] = {{1, 3, 13, 0.01}, {2, 3, 23, 100}, {1, 4, 14, 0.01}, {2, 4, 24, 100},
               {1, 5, 15, 0.01}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.a << ", " << c.b << ")");
    std::vector<double> dU(8, 0.0);
    s.referenceFlash();
    s.e.calculate_derivatives(dU.data(), c.a, c.b);
    std::vector<double> U[2];
    for (int side = 0; side < 2; ++side) {
      AtZ r;
      r.e.set_type_of_problem(c.code);
      const double move = side == 0 ? c.h : -c.h;
      r.e.T_spec = r.e.T_start = U0[0] + (c.a == 1 ? move : 0);
      r.e.P_spec = r.e.P_start = U0[1] + (c.a == 2 ? move : 0);
      r.e.nV_spec = U0[3];
      r.e.V_spec = V0;
      r.e.Fvol_spec = Fvol0;
      r.e.nL = U0[2];
      r.e.nV = U0[3];
      r.e.x_start = {U0[4], U0[5]};
      r.e.y_start = {U0[6], U0[7]};
      r.e.calculateVLE(0);
      ASSERT_EQ(r.e.error_flag, 0);
      U[side] = unknowns(r.e);
    }
    for (size_t k = 0; k < 8; ++k) {
      const double numeric = (U[0][k] - U[1][k]) / (2 * c.h);
      EXPECT_NEAR(dU[k], numeric, 1e-4 * std::fabs(numeric) + 1e-7 * std::fabs(U0[k]) / c.h)
          << "unknown " << k;
    }
  }
}

// The constraint rows of the total volume and the volumetric vapour fraction against central
// differences of V_total and Fvol as the residual computes them; the bubble residual in P and y
// against its differences.
TEST(IFPIsopleth, ConstraintRowsAndBubbleResidual)
{
  AtZ s;
  s.e.set_type_of_problem(12);
  const std::vector<double> U = {251, 39.5e5, 0.52, 0.47, 0.893, 0.105, 0.80, 0.202};
  auto evaluate = [&](const std::vector<double>& u) {
    std::vector<double> v = u, G(8);
    std::vector<std::vector<double>> J(8, std::vector<double>(8));
    std::vector<double*> rows(8);
    for (size_t i = 0; i < 8; ++i)
      rows[i] = J[i].data();
    int err = 0;
    s.e.calculate_vector_function(v.data(), G.data(), rows.data(), err, 1, nullptr);
    EXPECT_EQ(err, 0);
    return std::pair{s.e.V_total, s.e.Fvol};
  };
  evaluate(U);
  std::vector<std::vector<double>> J(8, std::vector<double>(8, 0.0));
  std::vector<double*> rows(8);
  for (size_t i = 0; i < 8; ++i)
    rows[i] = J[i].data();
  s.e.set_constraint(rows.data(), 4, 1);
  s.e.set_constraint(rows.data(), 5, 0);
  for (size_t k = 0; k < 8; ++k) {
    const double h = 1e-6 * std::fabs(U[k]);
    std::vector<double> up = U, down = U;
    up[k] += h;
    down[k] -= h;
    const auto [Vp, Fp] = evaluate(up);
    const auto [Vm, Fm] = evaluate(down);
    EXPECT_NEAR(J[6][k] * U[k], (Vp - Vm) / (2 * h) * U[k], 1e-6 * 2e-4) << "volume, " << k;
    EXPECT_NEAR(J[7][k] * U[k], (Fp - Fm) / (2 * h) * U[k], 1e-6) << "fraction, " << k;
  }

  // bubble residual: the liquid at 250 K and x(CO2) = 0.9, unknowns P, y0, y1
  s.e.T = 250;
  s.e.x = {0.9, 0.1};
  s.e.nL = s.e.nV = 0.5;
  residualjacobian::expectMatchesDifferences(
      [&](double* u, double* G, double** J, int& err) {
        s.e.calculate_vector_function1(u, G, J, err, 1, nullptr);
      },
      {40e5, 0.8, 0.2});
}

// The bubble line (fraction 0), the dew line (1) and the half-vapour line from 250 K in steps of
// 2 K up to 256 K: each row an equilibrium whose lever rule gives its fraction, dP/dT the
// central difference of its neighbours, the molar masses of the phases; the row past the window
// is the last, and the line ended as it should: error 0 (the flag was set there, a success shown
// as a failure). The first row's dP/dT is the slope there: that of the row at 250 K of a line
// started at 248 K.
TEST(IFPIsopleth, LinesOfFixedVapourFraction)
{
  const double M0 = mixturefluids::kCO2Like.M, M1 = mixturefluids::kCH4Like.M;
  for (double fv : {0.0, 1.0, 0.5}) {
    SCOPED_TRACE(fv);
    AtZ s;
    const std::vector<std::vector<double>> rows = trace(s, 250, fv, 240, 256, 2, 5e5);
    EXPECT_EQ(s.e.error_flag, 0);
    ASSERT_EQ(rows.size(), 5u);
    for (size_t k = 0; k < rows.size(); ++k) {
      SCOPED_TRACE(k);
      const std::vector<double>& r = rows[k];
      EXPECT_NEAR(r[kT], 250 + 2.0 * static_cast<double>(k), 1e-9);
      double Vl = 0, Vv = 0;
      equilibria::expectEquilibrium(equilibria::co2ch4(), r[kT], r[kP], {r[kX0], r[kX1]},
                                    {r[kY0], r[kY1]}, 1e-6, &Vl, &Vv);
      EXPECT_NEAR(r[kVl], Vl * 1e6, 1e-6 * r[kVl]);
      EXPECT_NEAR(r[kVv], Vv * 1e6, 1e-6 * r[kVv]);
      // the lever rule: z = (1 - fv) x + fv y
      EXPECT_NEAR((1 - fv) * r[kX0] + fv * r[kY0], kZ, 1e-8);
      EXPECT_NEAR(r[kMwl], r[kX0] * M0 + r[kX1] * M1, 1e-12);
      EXPECT_NEAR(r[kMwv], r[kY0] * M0 + r[kY1] * M1, 1e-12);
      if (k > 0 && k + 1 < rows.size()) {
        const double central = (rows[k + 1][kP] - rows[k - 1][kP]) / 4;
        EXPECT_NEAR(r[kSlope], central, 2e-4 * central);
      }
    }
    EXPECT_GT(rows.back()[kT], 256);

    AtZ t;
    const std::vector<std::vector<double>> earlier = trace(t, 248, fv, 240, 250, 2, 5e5);
    ASSERT_GE(earlier.size(), 2u);
    EXPECT_NEAR(earlier[1][kP], rows[0][kP], 1e-6 * rows[0][kP]);
    EXPECT_NEAR(earlier[1][kSlope], rows[0][kSlope], 1e-6 * rows[0][kSlope]);
  }
}

// The bubble and dew lines of z(CO2) = 0.85 from 280 K in steps of 1 K (1 bar where steep) end
// at the mixture's critical point (288.9316 K, 73.124 bar, the critical conditions solved on
// the closed form) with their message: the dew line passes its cricondentherm (about 289.07 K)
// in pressure steps and comes back in temperature steps to lower temperatures, as the line
// goes; past the critical point the solve meets one phase, or the phases exchanged, and writes
// no row. Every row is a two-phase equilibrium of distinct phases on fresh models, the last
// within a step of the critical point. That end is the line's own: error 0 (it was 1, a
// success shown as a failure).
TEST(IFPIsopleth, LinesEndAtTheCriticalPoint)
{
  constexpr double kCriticalT = 288.9316, kCriticalP = 73.124, kCricondentherm = 289.071;
  for (double fv : {0.0, 1.0}) {
    SCOPED_TRACE(fv);
    AtZ s;
    testing::internal::CaptureStderr();
    const std::vector<std::vector<double>> rows = trace(s, 280, fv, 250, 300, 1, 1e5);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("the line ends at the critical point"), std::string::npos) << err;
    EXPECT_EQ(s.e.error_flag, 0) << "an end as it should be";
    ASSERT_GE(rows.size(), 10u);
    for (size_t k = 0; k < rows.size(); ++k) {
      SCOPED_TRACE(k);
      const std::vector<double>& r = rows[k];
      EXPECT_LE(r[kT], fv == 0 ? kCriticalT + 1e-3 : kCricondentherm);
      EXPECT_NEAR((1 - fv) * r[kX0] + fv * r[kY0], kZ, 1e-8);
      equilibria::expectDistinctPhases(equilibria::co2ch4(), r[kT], r[kP], {r[kX0], r[kX1]},
                                       {r[kY0], r[kY1]});
    }
    EXPECT_NEAR(rows.back()[kT], kCriticalT, 0.1);
    EXPECT_NEAR(rows.back()[kP], kCriticalP, 0.1);
  }
}

// A dew line steeper than 1e5 Pa/K goes on in pressure steps of the caller's size, signed to
// keep its direction: up from 276 K into the steep part, and down from 283 K, where it starts
// steep, back to the caller's temperature step and sign once flatter.
TEST(IFPIsopleth, PressureStepsWhereTheLineIsSteep)
{
  {
    AtZ s;
    const std::vector<std::vector<double>> rows = trace(s, 276, 1, 270, 287, 2, 2e5);
    ASSERT_GE(rows.size(), 6u);
    size_t k = 1;
    for (; k < rows.size() && rows[k - 1][kSlope] < 1; ++k)
      EXPECT_NEAR(rows[k][kT] - rows[k - 1][kT], 2, 1e-9) << k;
    ASSERT_LT(k, rows.size() - 1);  // some rows in pressure steps
    for (; k < rows.size(); ++k)
      EXPECT_NEAR(rows[k][kP] - rows[k - 1][kP], 2, 1e-9) << k;
  }
  {
    AtZ s;
    const std::vector<std::vector<double>> rows = trace(s, 283, 1, 275, 290, -2, 2e5);
    ASSERT_GE(rows.size(), 5u);
    EXPECT_GT(rows[0][kSlope], 1);  // bar/K
    EXPECT_NEAR(rows[1][kP] - rows[0][kP], -2, 1e-9);
    size_t k = 1;
    for (; k < rows.size() && rows[k - 1][kSlope] >= 1; ++k)
      EXPECT_NEAR(rows[k][kP] - rows[k - 1][kP], -2, 1e-9) << k;
    ASSERT_LT(k, rows.size() - 1);
    for (; k < rows.size(); ++k)
      EXPECT_NEAR(rows[k][kT] - rows[k - 1][kT], -2, 1e-9) << k;
    EXPECT_LT(rows.back()[kT], 275);
  }
}

// The start at the pressure P_start with the vapour of kind 5 and the vapour moles left as they
// are: from the reference flash's state, the line through it.
TEST(IFPIsopleth, StartAtAGivenPressure)
{
  AtZ s;
  s.referenceFlash();
  s.e.set_the_vaporization_ratio(equilibria::kNV);
  s.e.first_initialization = 0;
  const std::vector<std::vector<double>> rows = trace(s, 250, 0, 240, 254, 2, 5e5, 1);
  EXPECT_EQ(s.vapour.phaseKind, kVapourFromStart);
  ASSERT_GE(rows.size(), 3u);
  EXPECT_NEAR(rows[0][kT], 250, 1e-4);  // the six digits of the reference's vapour moles
  EXPECT_NEAR(rows[0][kP], 40, 1e-5);
  EXPECT_NEAR(rows[0][kX0], equilibria::kX, 1e-6);
  EXPECT_NEAR(rows[1][kT] - rows[0][kT], 2, 1e-9);
  for (const std::vector<double>& r : rows)
    equilibria::expectEquilibrium(equilibria::co2ch4(), r[kT], r[kP], {r[kX0], r[kX1]},
                                  {r[kY0], r[kY1]});
}

// Formats 1 and 2 into the caller's file and 6 into the array carry the same numbers; no
// starting point leaves the header alone and error 3; a text format without a file traces
// nothing.
TEST(IFPIsopleth, OutputForms)
{
  std::vector<std::vector<double>> byFormat[3];
  std::string texts[2];
  const char formats[] = {1, 2, 6};
  for (int f = 0; f < 3; ++f) {
    AtZ s;
    CurveArray a;
    std::FILE* file = std::tmpfile();
    testing::internal::CaptureStdout();
    s.e.calculate_an_isopleth(250, 0, file, "A", 240, 252, 2, 5e5, 0, formats[f], &a);
    testing::internal::GetCapturedStdout();
    std::rewind(file);
    std::string text;
    for (int ch; (ch = std::fgetc(file)) != EOF;)
      text.push_back(static_cast<char>(ch));
    std::fclose(file);
    if (f < 2) {
      texts[f] = text;
      for (const std::string& line : curvefiles::lines(text)) {
        const std::vector<std::string> w = curvefiles::words(line);
        if (!w.empty() && std::isdigit(static_cast<unsigned char>(w[0][0])))
          byFormat[f].push_back(curvefiles::numbers(line));
      }
    } else {
      EXPECT_TRUE(text.empty());
      byFormat[f] = rowsOf(a);
    }
  }
  const std::vector<std::string> igor = curvefiles::lines(texts[0]);
  ASSERT_GE(igor.size(), 3u);
  EXPECT_EQ(curvefiles::words(igor[1]),
            (std::vector<std::string>{"WAVES", "TA", "PA", "x0A", "x1A", "y0A", "y1A", "VlA",
                                      "VvA", "dPdTA", "MwlA", "MwvA"}));
  EXPECT_EQ(igor[2], "BEGIN");
  EXPECT_EQ(igor.back(), "END");
  EXPECT_EQ(curvefiles::lines(texts[1])[0],
            "#          T(1)\t        P(2)\t           x(3)\t           x(4)\t           y(5)\t"
            "           y(6)\tVl(7)\tVv(8)\tdPdT(9)\tMwl(10)\tMwv(11)");
  ASSERT_EQ(byFormat[2].size(), 3u);
  for (int f = 0; f < 2; ++f) {
    ASSERT_EQ(byFormat[f].size(), byFormat[2].size());
    for (size_t k = 0; k < byFormat[2].size(); ++k)
      for (size_t c = 0; c < kRow; ++c)
        EXPECT_NEAR(byFormat[f][k][c], byFormat[2][k][c], 1e-5 * std::fabs(byFormat[2][k][c]));
  }

  AtZ s;
  std::FILE* file = std::tmpfile();
  testing::internal::CaptureStderr();
  s.e.calculate_an_isopleth(400, 0, file, "A", 240, 500, 2, 5e5, 0, 1, nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Can't find a starting point for the isopleth\n");
  EXPECT_EQ(s.e.error_flag, 3);
  EXPECT_EQ(std::ftell(file), static_cast<long>(igor[0].size() + igor[1].size() + igor[2].size() +
                                                3));
  std::fclose(file);

  testing::internal::CaptureStderr();
  s.e.calculate_an_isopleth(250, 0, nullptr, "A", 240, 252, 2, 5e5, 0, 2, nullptr);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("nothing traced"), std::string::npos);
  EXPECT_EQ(s.e.error_flag, 1);

  // temperature steps that cannot move the point: refused, the flag set, the file untouched
  for (double dT : {0.0, 1e-12, std::nan("")}) {
    SCOPED_TRACE(dT);
    AtZ t;
    std::FILE* untouched = std::tmpfile();
    testing::internal::CaptureStderr();
    t.e.calculate_an_isopleth(250, 0, untouched, "A", 240, 252, dT, 5e5, 0, 1, nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("nothing traced"), std::string::npos);
    EXPECT_EQ(t.e.error_flag, 1);
    EXPECT_EQ(std::ftell(untouched), 0);
    std::fclose(untouched);
  }
}

// The step values of the prediction belong to the thread: two lines traced at once on two
// threads, with different steps, give the rows each gives alone.
TEST(IFPIsopleth, TwoThreads)
{
  auto lineA = [] {
    AtZ s;
    CurveArray a;
    s.e.calculate_an_isopleth(276, 1, nullptr, "", 270, 286, 2, 2e5, 0, 6, &a);
    return a;
  };
  auto lineB = [] {
    AtZ s;
    CurveArray a;
    s.e.calculate_an_isopleth(250, 0, nullptr, "", 238, 270, -1.5, 3e5, 0, 6, &a);
    return a;
  };
  testing::internal::CaptureStdout();
  const CurveArray aloneA = lineA(), aloneB = lineB();
  EXPECT_GT(aloneA.size(), 5 * kRow);
  EXPECT_GT(aloneB.size(), 5 * kRow);
  for (int round = 0; round < 3; ++round) {  // the threads overlap differently each time
    CurveArray togetherA, togetherB;
    std::thread first([&] { togetherA = lineA(); });
    std::thread second([&] { togetherB = lineB(); });
    first.join();
    second.join();
    EXPECT_EQ(togetherA, aloneA);
    EXPECT_EQ(togetherB, aloneB);
  }
  testing::internal::GetCapturedStdout();
}
