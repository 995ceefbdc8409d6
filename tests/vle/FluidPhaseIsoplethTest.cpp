// Isopleths of the water-like and CO2-like van der Waals binary (k01 = 0.1) from the equilibrium
// at 400 K and 82.5747 bar (x1 = 0.1, y1 = 0.642269): the bubble curve of x1 = 0.1 and the dew
// curve of y1 = 0.642269, which passes a temperature maximum in pressure steps; the steps
// refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "TempDir.h"
#include "fluid/CurveFiles.h"
#include "fluid/VanDerWaalsBinaryClosedForm.h"
#include "kaldux/fluid/CurveWriter.h"
#include "kaldux/platform/NumberFormat.h"
#include "vle/MixtureFluids.h"

using namespace kaldux;

namespace {

enum Column { kT, kP, kX0, kX1, kY0, kY1, kVl, kVv };
constexpr int kBubble = 2, kDew = 1;
using Rows = std::vector<std::vector<double>>;

Rows split(const CurveArray& a)
{
  Rows rows;
  for (size_t k = 0; k + 8 <= a.size(); k += 8)
    rows.emplace_back(a.begin() + static_cast<long>(k), a.begin() + static_cast<long>(k + 8));
  return rows;
}

// The curve from the equilibrium at 400 K in the array form.
Rows isopleth(int type, double Pmax = 1e9, short* errorflag = nullptr)
{
  auto f = mixturefluids::waterCO2();
  CurveArray a;
  f->calculate_an_isopleth(400, 43.1953e-6, 296.394e-6, 0.1, 0.642269, Pmax, 1, 1e5, type,
                           kArrayOutput, "", &a);
  if (errorflag)
    *errorflag = f->errorflag;
  return split(a);
}

// A row is an equilibrium of the closed form at its pressure.
void expectEquilibrium(const std::vector<double>& r)
{
  const testfluids::BinaryClosedForm c;
  const double Pl = c.P(r[kT], r[kVl], r[kX1]), Pv = c.P(r[kT], r[kVv], r[kY1]);
  EXPECT_NEAR(Pl, Pv, 1e-5 * Pv);
  EXPECT_NEAR(Pv * 1e-5, r[kP], 1e-6 * r[kP]);
  for (int i = 0; i < 2; ++i) {
    const double fl = c.fugacity(i, r[kT], r[kVl], r[kX1]);
    const double fv = c.fugacity(i, r[kT], r[kVv], r[kY1]);
    EXPECT_NEAR(fl, fv, 1e-6 * fv);
  }
}

// dP/dT of the curve at a row, on a fresh fluid holding its point.
double slopeAt(const std::vector<double>& r, bool dew)
{
  auto f = mixturefluids::waterCO2();
  f->temperature(r[kT]);
  f->Vl0 = r[kVl];
  f->Vv0 = r[kVv];
  f->xl[0] = r[kX0];
  f->xl[1] = r[kX1];
  f->xv[0] = r[kY0];
  f->xv[1] = r[kY1];
  double dVl = 0, dVv = 0, dc = 0, slope = 0;
  if (dew)
    f->next_dew_point_for_isopleth(dVl, dVv, dc, slope, 0);
  else
    f->next_bubble_point_for_isopleth(dVl, dVv, dc, slope, 0);
  return slope;
}

// The derivative at the middle of three points of a function on an uneven grid (second order).
double threePoint(double x0, double f0, double x1, double f1, double x2, double f2)
{
  const double h0 = x1 - x0, h1 = x2 - x1;
  return (f2 * h0 * h0 - f0 * h1 * h1 + f1 * (h1 * h1 - h0 * h0)) / (h0 * h1 * (h0 + h1));
}

}  // namespace

// The bubble curve of x1 = 0.1 from 400 K upwards in 1 K steps to the mixture's critical point,
// where the step factor falls below 1e-6: the curve's own end, errorflag 0 (it was 1, a success
// shown as a failure); every row an equilibrium, the slopes against the differences of
// neighbouring rows.
TEST(FluidPhaseIsopleth, BubbleCurve)
{
  short errorflag = 1;
  const Rows rows = isopleth(kBubble, 1e9, &errorflag);
  ASSERT_GT(rows.size(), 150u);
  EXPECT_EQ(errorflag, 0);
  EXPECT_NEAR(rows[0][kP], 82.5747, 1e-4);
  EXPECT_NEAR(rows[1][kT], 401, 1e-12);
  for (size_t k = 0; k < rows.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(rows[k][kX1], 0.1);
    expectEquilibrium(rows[k]);
    if (k > 0) {
      EXPECT_LE(rows[k][kT] - rows[k - 1][kT], 1 + 1e-9);
    }
    if (k > 0 && k + 1 < rows.size() && k % 20 == 0) {
      const auto &p = rows[k - 1], &r = rows[k], &q = rows[k + 1];
      const double difference =
          threePoint(p[kT], p[kP], r[kT], r[kP], q[kT], q[kP]) * 1e5;  // Pa/K
      // the difference formula is as good as the slope is steady between the neighbours
      const double change = std::fabs(slopeAt(q, false) - slopeAt(p, false));
      EXPECT_NEAR(slopeAt(r, false), difference, 1e-4 * std::fabs(difference) + 0.1 * change);
    }
  }
  EXPECT_GT(rows.back()[kT], 600);
}

// The dew curve of y1 = 0.642269: steeper than 1e5 Pa/K from the start, it moves in 1 bar steps,
// passes its temperature maximum and goes on to lower temperatures.
TEST(FluidPhaseIsopleth, DewCurvePassesItsTemperatureMaximum)
{
  const Rows rows = isopleth(kDew);
  ASSERT_GT(rows.size(), 50u);
  size_t top = 0;
  for (size_t k = 0; k < rows.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(rows[k][kY1], 0.642269);
    expectEquilibrium(rows[k]);
    if (rows[k][kT] > rows[top][kT])
      top = k;
    // dT/dP (K/bar) is smooth through the temperature maximum, dP/dT (bar/K) through the
    // pressure maximum: the slope must agree with the differences in one of the two forms
    // (where the walk still moves: it crawls into the critical point at its end)
    const bool moving = k > 1 && k + 1 < rows.size() &&
                        std::fabs(rows[k + 1][kT] - rows[k - 1][kT]) +
                                std::fabs(rows[k + 1][kP] - rows[k - 1][kP]) > 0.1;
    if (moving && k % 10 == 0) {
      const auto &p = rows[k - 1], &r = rows[k], &q = rows[k + 1];
      auto agrees = [&](double slope, double previous, double next, double difference) {
        return std::fabs(slope - difference) <=
               1e-4 * std::fabs(difference) + 0.1 * std::fabs(next - previous);
      };
      const double sp = slopeAt(p, true) * 1e-5, sr = slopeAt(r, true) * 1e-5,
                   sq = slopeAt(q, true) * 1e-5;
      const bool inT = agrees(1 / sr, 1 / sp, 1 / sq,
                              threePoint(p[kP], p[kT], r[kP], r[kT], q[kP], q[kT]));
      const bool inP = agrees(sr, sp, sq, threePoint(p[kT], p[kP], r[kT], r[kP], q[kT], q[kP]));
      EXPECT_TRUE(inT || inP) << "dP/dT " << sr << " bar/K";
    }
  }
  EXPECT_NEAR(rows[1][kT], 401, 1e-12);           // the first step is in T
  EXPECT_NEAR(rows[2][kP] - rows[1][kP], 1, 1e-5);  // then in pressure
  EXPECT_GT(rows[top][kT], 416);
  EXPECT_LT(rows[top][kT], 417);
  ASSERT_GT(rows.size(), top + 20);
  EXPECT_LT(rows.back()[kT], rows[top][kT] - 20);
  for (size_t k = top + 1; k < rows.size(); ++k)
    EXPECT_LE(rows[k][kT], rows[k - 1][kT] + 1e-9) << k;  // back to lower temperatures
}

// Formats 1, 2 and 6 carry the same numbers; other codes only compute; the IGOR names carry the
// suffix and the table has its labels.
TEST(FluidPhaseIsopleth, OutputForms)
{
  TempDir dir(true);
  const Rows rows = isopleth(kDew, 100e5);
  for (char format : {kIgorText, kTextTable, kNoOutput}) {
    SCOPED_TRACE(static_cast<int>(format));
    auto f = mixturefluids::waterCO2();
    f->calculate_an_isopleth(400, 43.1953e-6, 296.394e-6, 0.1, 0.642269, 100e5, 1, 1e5, kDew,
                             format, "D", nullptr);
    if (format == kNoOutput) {
      EXPECT_FALSE(std::filesystem::exists("isopD"));
      EXPECT_NEAR(f->P, rows.back()[kP] * 1e5, 1e-9 * f->P);
      continue;
    }
    const std::vector<std::string> lines = curvefiles::lines(curvefiles::readFile("isopD"));
    if (format == kIgorText) {
      std::string waves = "WAVES     TD";  // "%5s%s", then " %11s%s"
      for (const char* name : {"P", "x0", "x1", "y0", "y1", "Vl", "Vv"})
        waves += formatC(" %11s%s", name, "D");
      EXPECT_EQ(lines[1], waves);
      EXPECT_EQ(lines.back(), "END");
    } else {
      EXPECT_EQ(lines[0].substr(0, 25), "#        T(1)        P(2)");  // " %11s" each
    }
    EXPECT_EQ(lines[lines.size() - (format == kIgorText ? 2 : 1)].back(), ' ');
    const Rows text = curvefiles::textRows("isopD");
    ASSERT_EQ(text.size(), rows.size());
    for (size_t k = 0; k < rows.size(); ++k)
      for (size_t c = 0; c < 8; ++c)
        EXPECT_NEAR(text[k][c], rows[k][c], 6e-6 * std::fabs(rows[k][c]) + 1e-12) << k << " " << c;
    std::filesystem::remove("isopD");
  }
}

// The largest pressure: the row that passes it is the last one; a start above it is followed by
// one more point.
TEST(FluidPhaseIsopleth, LargestPressure)
{
  const Rows cut = isopleth(kBubble, 90e5);
  ASSERT_GE(cut.size(), 3u);
  EXPECT_GT(cut.back()[kP], 90);
  EXPECT_LE(cut[cut.size() - 2][kP], 90);
  EXPECT_EQ(isopleth(kBubble, 50e5).size(), 2u);
}

// Failed starts and refusals: an earlier curve of the name left as it was (the header without its
// end line replaced it), nothing in the array, the flag set; an unknown curve type and a refused
// suffix write nothing.
TEST(FluidPhaseIsopleth, FailedStartAndRefusals)
{
  TempDir dir(true);
  auto f = mixturefluids::waterCO2();
  CurveArray a;
  f->calculate_an_isopleth(400, 296e-6, 43e-6, 0.1, 0.64, 1e9, 1, 1e5, kBubble, kArrayOutput, "",
                           &a);
  EXPECT_EQ(f->errorflag, 1);
  EXPECT_TRUE(a.empty());
  curvefiles::writeFile("isopF", "an earlier curve\n");
  f->calculate_an_isopleth(400, 296e-6, 43e-6, 0.1, 0.64, 1e9, 1, 1e5, kDew, kIgorText, "F",
                           nullptr);
  EXPECT_EQ(f->errorflag, 1);
  EXPECT_EQ(curvefiles::readFile("isopF"), "an earlier curve\n");

  testing::internal::CaptureStderr();
  f->calculate_an_isopleth(400, 43e-6, 296e-6, 0.1, 0.64, 1e9, 1, 1e5, 3, kIgorText, "G", nullptr);
  f->calculate_an_isopleth(400, 43e-6, 296e-6, 0.1, 0.64, 1e9, 1, 1e5, kDew, kIgorText, "a;b",
                           nullptr);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("curve type 3"), std::string::npos);
  EXPECT_NE(err.find("Suffix refused"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists("isopG"));
  EXPECT_FALSE(std::filesystem::exists("isopa;b"));
}

// Steps that cannot move the point, each refused at once with a message and the flag, the file
// of an earlier curve left as it was: a temperature step of 0, one too small to move the point
// or not a number, and for a dew curve, which steps in pressure where steep, the same of the
// pressure step. A bubble curve, which never steps in pressure, traces with a pressure step of 0.
TEST(FluidPhaseIsopleth, StepsThatCannotMove)
{
  TempDir dir(true);
  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  const struct {
    int type;
    double dT, dP;
    bool refused;
  } cases[] = {{kBubble, 0, 1e5, true},   {kBubble, 1e-12, 1e5, true}, {kBubble, nan, 1e5, true},
               {kDew, -inf, 1e5, true},   {kDew, 1, 0, true},          {kDew, 1, 1e-12, true},
               {kDew, 1, nan, true},      {kBubble, 1, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.dT << " " << c.dP);
    curvefiles::writeFile("isopS", "an earlier curve\n");
    auto f = mixturefluids::waterCO2();
    testing::internal::CaptureStderr();
    f->calculate_an_isopleth(400, 43.1953e-6, 296.394e-6, 0.1, 0.642269, 1e9, c.dT, c.dP, c.type,
                             kIgorText, "S", nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("the point; nothing traced") != std::string::npos, c.refused)
        << err;
    if (c.refused) {
      EXPECT_EQ(f->errorflag, 1);
      EXPECT_EQ(curvefiles::readFile("isopS"), "an earlier curve\n");
    } else {
      EXPECT_GT(curvefiles::textRows("isopS").size(), 10u);
    }
  }
}
