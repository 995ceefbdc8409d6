// The ternary diagram of the equation-of-state equilibrium at 250 K and 40 bar on the CO2-like,
// CH4-like and C3H8-like mixture: tie lines in each direction of the triangle, each re-evaluated,
// rows numbered from 0, the step halved near the edge of the region; the diagram towards CO2
// ends at the CO2-CH4 edge on the binary reference tie line. The tie-line derivatives keep the
// fugacities equal to first order.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "fluid/CurveFiles.h"
#include "vle/EquilibriumSystems.h"

using namespace kaldux;
using equilibria::System;

namespace {

const std::vector<mixturefluids::Component> kTernary = {
    mixturefluids::kCO2Like, mixturefluids::kCH4Like, mixturefluids::kC3H8Like};

// Rows: T, P (bar), x0, x1, x2, y0, y1, y2, Vl, Vv (cm3/mol), row index.
enum { kT, kP, kX0 = 2, kY0 = 5, kVl = 8, kVv = 9, kIndex = 10 };

// An object started near the tie line of the bulk (0.7, 0.2, 0.1) (x_start and y_start, whose
// mean is the starting bulk), from Raoult's law.
struct Diagram : System {
  Diagram() : System(kTernary)
  {
    e.x_start = {0.717, 0.167, 0.116};
    e.y_start = {0.642, 0.313, 0.045};
  }
};

}  // namespace

// One short diagram in each direction (steps of 0.05) to the edge of the triangle: every fraction
// in [0, 1] (each direction once wrote a last tie line a little outside), every tie line
// re-evaluated with its volumes (at the six digits of the rows), the index from 0, "END" after the last; towards CO2
// the steps halve as the tie lines reach the CO2-CH4 edge, where the last one is the reference
// flash's.
TEST(IFPTernary, Directions)
{
  TempDir dir(true);
  for (int direction : {0, 1, 2}) {
    SCOPED_TRACE(direction);
    Diagram d;
    const std::string name = "D" + std::to_string(direction);
    testing::internal::CaptureStdout();
    d.e.calculate_an_isobaric_isothermal_diagram(250, 40, 0.05, name.c_str(), direction);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(d.e.estimate_mode, 3);
    EXPECT_EQ(d.e.type_of_problem, 12);
    const std::vector<std::string> lines = curvefiles::lines(curvefiles::readFile("ter" + name));
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(curvefiles::words(lines[1])[1], "T" + name);
    EXPECT_EQ(curvefiles::words(lines[1]).back(), "i" + name);
    EXPECT_EQ(lines.back(), "END");
    const std::vector<std::vector<double>> rows = curvefiles::textRows("ter" + name);
    ASSERT_EQ(rows.size(), lines.size() - 4);
    ASSERT_GE(rows.size(), 3u);
    std::vector<double> moves;
    for (size_t k = 0; k < rows.size(); ++k) {
      SCOPED_TRACE(k);
      const std::vector<double>& r = rows[k];
      ASSERT_EQ(r.size(), 11u);
      EXPECT_EQ(r[kIndex], static_cast<double>(k));
      EXPECT_EQ(r[kT], 250);
      EXPECT_EQ(r[kP], 40);
      const std::vector<double> x(r.begin() + kX0, r.begin() + kX0 + 3),
          y(r.begin() + kY0, r.begin() + kY0 + 3);
      for (int i = 0; i < 3; ++i) {  // inside the triangle
        EXPECT_GE(std::min(x[i], y[i]), 0) << i;
        EXPECT_LE(std::max(x[i], y[i]), 1) << i;
      }
      double Vl = 0, Vv = 0;
      equilibria::expectEquilibrium(kTernary, 250, 40, x, y, 2e-5, &Vl, &Vv);
      EXPECT_NEAR(r[kVl], Vl * 1e6, 1e-5 * r[kVl]);
      EXPECT_NEAR(r[kVv], Vv * 1e6, 1e-5 * r[kVv]);
      if (k > 0) {
        double move = 0;
        for (int i = 0; i < 3; ++i)
          move += std::fabs(r[kX0 + i] - rows[k - 1][kX0 + i]);
        moves.push_back(move);
      }
    }
    // the last bulk composition lies on the last tie line
    const double nV = d.e.nV;
    for (size_t i = 0; i < 3; ++i)
      EXPECT_NEAR((1 - nV) * d.e.x[i] + nV * d.e.y[i], d.e.z[i], 1e-9);
    if (direction == 0) {
      EXPECT_LT(moves.back(), moves.front() / 8);  // halved near the edge
      EXPECT_LT(rows.back()[kX0 + 2], 1e-3);
      EXPECT_NEAR(rows.back()[kX0], equilibria::kX, 1e-3);
      EXPECT_NEAR(rows.back()[kY0], equilibria::kY, 1e-3);
    }
  }
}

// The tie-line derivatives (estimate mode 3): moving the liquid and the vapour along them keeps
// the fugacities equal to first order, at fixed T and P.
TEST(IFPTernary, TieLineDerivatives)
{
  System s(kTernary, {0.7, 0.2, 0.1});
  s.e.estimate_mode = 3;
  s.flash(250, 40);
  ASSERT_EQ(s.e.error_flag, 0);
  const std::vector<double> dU = s.e.dU;
  EXPECT_EQ(dU[0], 0);
  EXPECT_EQ(dU[1], 0);
  EXPECT_EQ(dU[4], 1);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(s.e.dx_last[i], dU[4 + i]);
    EXPECT_EQ(s.e.dy_last[i], dU[7 + i]);
  }
  EXPECT_NEAR(dU[4] + dU[5] + dU[6], 0, 1e-12);
  EXPECT_NEAR(dU[7] + dU[8] + dU[9], 0, 1e-12);

  // fV_i(y + h dy) - fL_i(x + h dx) is of second order in h
  auto mismatch = [&](double h, size_t i) {
    mixturefluids::VanDerWaalsMixture l(kTernary, kLiquid, 0, 0), v(kTernary, kVapour, 0, 0);
    for (auto [phase, c, offset] : {std::tuple{&l, &s.e.x, 4}, std::tuple{&v, &s.e.y, 7}}) {
      phase->temperature(250);
      phase->pressure(40);
      for (int k = 0; k < 3; ++k)
        phase->composition_of_component(
            k, (*c)[static_cast<size_t>(k)] + h * dU[static_cast<size_t>(offset + k)]);
      EXPECT_EQ(phase->describe(), 0);
    }
    return (v.fugacity[i] - l.fugacity[i]) / l.fugacity[i];
  };
  for (size_t i = 0; i < 3; ++i) {
    const double first = mismatch(1e-3, i), second = mismatch(2e-3, i);
    EXPECT_LT(std::fabs(first), 2e-5) << i;
    EXPECT_NEAR(second / first, 4, 0.2) << i;  // quadratic in h: no first-order term left
  }
}

// No starting point: error 3, and an earlier file stays as it was (a header-only file was put
// in its place); not three components, a direction that moves nothing, or a step that cannot
// move the point: no file.
TEST(IFPTernary, Refusals)
{
  TempDir dir(true);
  Diagram d;
  curvefiles::writeFile("terN", "an earlier diagram\n");
  testing::internal::CaptureStderr();
  d.e.calculate_an_isobaric_isothermal_diagram(400, 40, 0.05, "N", 0);
  // Raoult's law has no two phases at 400 K: its start fails first
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Initialization error\nCan't find a starting point for the curve\n");
  EXPECT_EQ(d.e.error_flag, 3);
  EXPECT_EQ(curvefiles::readFile("terN"), "an earlier diagram\n");

  System binary;
  binary.e.calculate_an_isobaric_isothermal_diagram(250, 40, 0.05, "M", 0);
  testing::internal::CaptureStderr();
  d.e.calculate_an_isobaric_isothermal_diagram(250, 40, 0.05, "M", 3);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("nothing traced"), std::string::npos);
  EXPECT_EQ(d.e.error_flag, 1);
  EXPECT_FALSE(std::filesystem::exists("terM"));
  // steps that cannot move the point
  for (double step : {0.0, 1e-12, std::nan(""), double(INFINITY)}) {
    SCOPED_TRACE(step);
    Diagram t;
    testing::internal::CaptureStderr();
    t.e.calculate_an_isobaric_isothermal_diagram(250, 40, step, "S", 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("nothing traced"), std::string::npos);
    EXPECT_EQ(t.e.error_flag, 1);
    EXPECT_FALSE(std::filesystem::exists("terS"));
  }
}
