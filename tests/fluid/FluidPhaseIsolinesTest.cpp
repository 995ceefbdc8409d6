// Isotherms, isochors and isobars of the van der Waals fluid, against its closed forms: every
// row is the state it names, the traces stop or skip where the fluid is mechanically unstable,
// and the file forms hold the rows of the array form.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "fluid/CurveFiles.h"
#include "fluid/TestFluids.h"
#include "fluid/VanDerWaalsEquilibria.h"
#include "kaldux/fluid/CurveEnd.h"
#include "kaldux/fluid/CurveWriter.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/water/Hill.h"
#include "kaldux/water/WagnerPruss.h"

using namespace kaldux;
using testfluids::R;
using testfluids::VanDerWaals;
using testfluids::VanDerWaalsClosedForm;

namespace {

constexpr int kColumns = 13;
const VanDerWaalsClosedForm cf;
const testfluids::VanDerWaalsCritical kCritical = testfluids::vanDerWaalsCritical(cf.a, cf.b);

const double* rowOf(const CurveArray& rows, size_t k)
{
  return rows.data() + k * kColumns;
}

// The isotherm record of the closed form at (T, V).
std::vector<double> isothermRecord(double T, double V)
{
  return {1e6 * V,         1e-5 * cf.P(T, V), cf.A(T, V),  cf.H(T, V),
          cf.U(T, V),      cf.S(T, V),        cf.G(T, V),  cf.Cv(),
          cf.Cp(T, V),     cf.dPdV(T, V),     0.001 * cf.H(T, V) / cf.M,
          0.001 * cf.U(T, V) / cf.M,          cf.M / V};
}

void expectRecord(const double* row, const std::vector<double>& expected, double tolerance,
                  const std::string& what)
{
  for (int j = 0; j < kColumns; ++j)
    ASSERT_NEAR(row[j], expected[static_cast<size_t>(j)],
                tolerance * std::fabs(expected[static_cast<size_t>(j)]) + 1e-9)
        << what << " column " << j;
}

// File rows against array rows, each column to the precision it is printed with.
void expectSameRows(const std::vector<std::vector<double>>& text, const CurveArray& rows,
                    const std::vector<double>& absolute, const std::string& what)
{
  ASSERT_EQ(text.size() * kColumns, rows.size()) << what;
  for (size_t k = 0; k < text.size(); ++k) {
    ASSERT_EQ(text[k].size(), static_cast<size_t>(kColumns)) << what << " " << k;
    for (int j = 0; j < kColumns; ++j) {
      const double v = rowOf(rows, k)[j];
      ASSERT_NEAR(text[k][static_cast<size_t>(j)], v,
                  5e-6 * std::fabs(v) + absolute[static_cast<size_t>(j)])
          << what << " row " << k << " column " << j;
    }
  }
}

}  // namespace

// Below the critical temperature: upwards from the covolume the liquid branch down to the last
// stable point before the liquid spinodal, downwards from a large volume the vapour branch up
// to the gas spinodal; each trace ends with the break marker at its spinodal.
TEST(FluidPhaseIsolines, IsothermBranchesBelowTheCriticalTemperature)
{
  TempDir dir(true);
  const double T = 0.8 * kCritical.Tc, V1 = 1.05 * cf.b, V2 = 1e-2;
  const double Vliquid = testfluids::vanDerWaalsSpinodalVolume(cf.a, cf.b, T, 0);
  const double Vgas = testfluids::vanDerWaalsSpinodalVolume(cf.a, cf.b, T, 1);
  const double g = std::pow(V2 / V1, 1.0 / 1000);

  for (int direction : {0, 1}) {
    SCOPED_TRACE("direction " + std::to_string(direction));
    // the grid volumes on the branch, in the order of the trace
    std::vector<double> expected;
    if (direction == 0)
      for (double V = V1; V < V2 && V < Vliquid; V *= g)
        expected.push_back(V);
    else
      for (double V = V2; V > V1 && V > Vgas; V /= g)
        expected.push_back(V);

    VanDerWaals fluid;
    CurveArray rows;
    fluid.calculateTheIsotherm(T, V1, V2, direction, kArrayOutput, "", &rows);
    // the grid rows and a last one at the spinodal, the step to it halved
    const double spinodal = direction == 0 ? Vliquid : Vgas;
    ASSERT_EQ(rows.size(), (expected.size() + 1) * kColumns);
    const double last = 1e-6 * rowOf(rows, expected.size())[0];
    EXPECT_NEAR(last, spinodal, 1e-4 * (g - 1) * spinodal);
    EXPECT_TRUE(direction == 0 ? last <= spinodal : last >= spinodal) << last;
    expected.push_back(last);
    // Cp grows without bound at the spinodal: its row to the rounding of V in cm3/mol
    for (size_t k = 0; k < expected.size(); ++k)
      expectRecord(rowOf(rows, k), isothermRecord(T, expected[k]),
                   k + 1 < expected.size() ? 1e-9 : 1e-6, "row " + std::to_string(k));
    // the trace ended at the first grid volume past its branch's spinodal
    const double beyond = fluid.V;
    if (direction == 0) {
      EXPECT_TRUE(beyond > Vliquid && beyond < Vliquid * g) << beyond;
    } else {
      EXPECT_TRUE(beyond < Vgas && beyond > Vgas / g) << beyond;
    }

    for (char format : {kIgorText, kTextTable}) {
      const std::string suffix =
          std::string(direction == 0 ? "l" : "v") + (format == kIgorText ? "i" : "t");
      VanDerWaals file;
      file.calculateTheIsotherm(T, V1, V2, direction, format, suffix.c_str(), nullptr);
      const std::vector<std::string> lines =
          curvefiles::lines(curvefiles::readFile("isot" + suffix));
      // rows, the "nan" line and an empty line (and END)
      const size_t header = format == kIgorText ? 3 : 1;
      ASSERT_EQ(lines.size(), header + expected.size() + 2 + (format == kIgorText ? 1 : 0));
      const std::string marker = lines[header + expected.size()];
      EXPECT_EQ(curvefiles::words(marker).size(), 13u);
      EXPECT_EQ(marker.substr(0, 13), "         nan\t");
      EXPECT_EQ(lines[header + expected.size() + 1], "");
      std::vector<std::vector<double>> text = curvefiles::textRows("isot" + suffix);
      ASSERT_TRUE(std::isnan(text.back()[0]));
      text.pop_back();  // the marker
      expectSameRows(text, rows, std::vector<double>(13, 0), "isot" + suffix);
    }
  }
  const std::vector<std::string> igor = curvefiles::lines(curvefiles::readFile("isotvi"));
  EXPECT_EQ(igor[0], "IGOR");
  EXPECT_EQ(igor[1], "WAVES     Vvi\t          Pvi\t          Avi\t          Hvi\t          Uvi"
                     "\t          Svi\t          Gvi\t         Cvvi\t         Cpvi\t       dPdVvi"
                     "\t         Hmvi\t         Umvi\t        rhovi");
  EXPECT_EQ(igor.back(), "END");
  const std::vector<std::string> table = curvefiles::lines(curvefiles::readFile("isotvt"));
  EXPECT_EQ(table[0].substr(0, 23), "#     Vvt\t          Pvt");
}

// Above the critical temperature the isotherm runs through the whole range without a marker;
// an empty range, an unknown direction and a first stable point of negative pressure
// (direction 1) write no row.
TEST(FluidPhaseIsolines, IsothermEdges)
{
  TempDir dir(true);
  VanDerWaals fluid;
  CurveArray rows;
  fluid.calculateTheIsotherm(1.2 * kCritical.Tc, 1.05 * cf.b, 1e-2, 0, kArrayOutput, "", &rows);
  // 1000 geometric steps, one more where rounding leaves the last volume short of V2
  size_t points = 0;
  const double g = std::pow(1e-2 / (1.05 * cf.b), 1.0 / 1000);
  for (double V = 1.05 * cf.b; V < 1e-2; V *= g)
    ++points;
  EXPECT_EQ(rows.size(), points * kColumns);
  EXPECT_GE(points, 1000u);

  rows.clear();
  fluid.calculateTheIsotherm(600, 1e-3, 1e-3, 0, kArrayOutput, "", &rows);
  fluid.calculateTheIsotherm(600, 1e-3, 1e-4, 1, kArrayOutput, "", &rows);
  EXPECT_TRUE(rows.empty());

  // forms other than 1, 2 and 6 write nothing
  CurveArray untouched{1.0};
  fluid.calculateTheIsotherm(600, 1e-4, 1e-3, 0, kBinaryGathered, "b", &untouched);
  fluid.calculateTheIsochor(1e-4, 600, 700, 0, kBinaryStreamed, "b", &untouched);
  fluid.calculate_TV_isobar(400, 600, 1e-4, 300, 1000, 1e-5, 1, 1, 1e-6, 0, kNoOutput, "b",
                            &untouched);
  EXPECT_EQ(untouched.size(), 1u);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

  // a curve of no point fails and leaves the earlier file as it was
  curvefiles::writeFile("isotd", "an earlier isotherm\n");
  fluid.calculateTheIsotherm(600, 1e-4, 1e-3, 2, kIgorText, "d", nullptr);
  EXPECT_EQ(fluid.errorflag, 1);
  EXPECT_EQ(curvefiles::readFile("isotd"), "an earlier isotherm\n");

  // at 0.5 Tc a liquid under tension: P < 0 at the first stable point
  const double T = 0.5 * kCritical.Tc;
  const double Vliquid = testfluids::vanDerWaalsSpinodalVolume(cf.a, cf.b, T, 0);
  ASSERT_LT(cf.P(T, 0.99 * Vliquid), 0.0);
  // the trace ends before its first row: no curve, no file
  fluid.calculateTheIsotherm(T, 1.05 * cf.b, 0.99 * Vliquid, 1, kTextTable, "n", nullptr);
  EXPECT_EQ(fluid.errorflag, 1);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "isotn"));
}

// The status flag of every isoline: set when it gives no point or refuses its file, cleared
// when it gives points (each case runs on a phase whose flag is set to the opposite first).
TEST(FluidPhaseIsolines, StatusFlagTellsWhetherTheCurveHasPoints)
{
  TempDir dir(true);
  const double T = 1.2 * kCritical.Tc;
  const double V = 2e-4;  // m3/mol
  const double Vliquid = cf.volumes(400, 4e7)[0];
  struct Case {
    const char* what;
    std::function<void(VanDerWaals&, CurveArray&)> run;
    short errorflag;
  } cases[] = {
      {"isotherm", [&](VanDerWaals& f, CurveArray& a) {
         f.calculateTheIsotherm(T, 1e-4, 1e-3, 0, kArrayOutput, "", &a); }, 0},
      {"isotherm refused suffix", [&](VanDerWaals& f, CurveArray& a) {
         f.calculateTheIsotherm(T, 1e-4, 1e-3, 0, kIgorText, "a`b", &a); }, 1},
      {"isotherm of no direction", [&](VanDerWaals& f, CurveArray& a) {
         f.calculateTheIsotherm(T, 1e-4, 1e-3, 2, kArrayOutput, "", &a); }, 1},
      {"isotherm of an empty range", [&](VanDerWaals& f, CurveArray& a) {
         f.calculateTheIsotherm(T, 1e-3, 1e-4, 0, kArrayOutput, "", &a); }, 1},
      {"isochor", [&](VanDerWaals& f, CurveArray& a) {
         f.calculateTheIsochor(V, 600, 700, 0, kArrayOutput, "", &a); }, 0},
      {"simplified isochor", [&](VanDerWaals& f, CurveArray& a) {
         f.calculateTheIsochor(V, 600, 700, 1, kArrayOutput, "", &a); }, 0},
      {"isochor refused suffix", [&](VanDerWaals& f, CurveArray& a) {
         f.calculateTheIsochor(V, 600, 700, 0, kTextTable, "a\nb", &a); }, 1},
      {"isochor of a reversed range", [&](VanDerWaals& f, CurveArray& a) {
         f.calculateTheIsochor(V, 600, 500, 0, kArrayOutput, "", &a); }, 1},
      {"isochor inside the unstable region", [&](VanDerWaals& f, CurveArray& a) {
         f.calculateTheIsochor(1.2 * kCritical.Vc, 300, 310, 0, kArrayOutput, "", &a); }, 1},
      {"isobar", [&](VanDerWaals& f, CurveArray& a) {
         f.calculate_TV_isobar(400, 400, Vliquid, 300, 600, 1e-6, 1, 5, 1e-6, 0, kArrayOutput,
                               "", &a); }, 0},
      {"isobar refused suffix", [&](VanDerWaals& f, CurveArray& a) {
         f.calculate_TV_isobar(400, 400, Vliquid, 300, 600, 1e-6, 1, 5, 1e-6, 0, kIgorText,
                               "a\"b", &a); }, 1},
      {"isobar started outside its box", [&](VanDerWaals& f, CurveArray& a) {
         f.calculate_TV_isobar(400, 400, Vliquid, 500, 600, 1e-6, 1, 5, 1e-6, 0, kArrayOutput,
                               "", &a); }, 1},
  };
  for (const Case& c : cases) {
    VanDerWaals fluid;
    fluid.errorflag = c.errorflag == 0 ? 1 : 0;
    CurveArray rows;
    testing::internal::CaptureStderr();
    c.run(fluid, rows);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(fluid.errorflag, c.errorflag) << c.what;
    EXPECT_EQ(rows.empty(), c.errorflag != 0) << c.what;
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "refused names leave no file";
}

// The isochor at 200 cm3/mol from 300 to 1000 K, one geometric step a kelvin: the stable
// points (above the spinodal temperature of that volume, R T V^3 = 2 a (V - b)^2, where the
// rows start) in the full form, every point in the simplified one; the file rows as printed, the gnuplot script of the table form.
TEST(FluidPhaseIsolines, Isochors)
{
  TempDir dir(true);
  const double V = 2e-4, T1 = 300, T2 = 1000;
  // spinodal temperature at V: R T V^3 = 2 a (V - b)^2
  const double Tspinodal = 2 * cf.a * (V - cf.b) * (V - cf.b) / (R * V * V * V);
  const double ratio = std::pow(T2 / T1, 1.0 / 700);

  VanDerWaals fluid;
  CurveArray rows;
  fluid.calculateTheIsochor(V, T1, T2, 0, kArrayOutput, "", &rows);
  ASSERT_EQ(rows.size() % kColumns, 0u);
  // the rows start at the spinodal itself, the step onto it bisected, and the gap ends there
  ASSERT_GE(rows.size(), size_t(kColumns));
  EXPECT_NEAR(rows[0], Tspinodal, 1e-13 * Tspinodal);
  {
    // there dP/dV is zero to its rounding, on the stable side, and Cp beyond any bound
    const std::vector<double> e = isothermRecord(rows[0], V);
    for (const int j : {1, 2, 3, 4, 5, 6, 7, 10, 11, 12}) {
      const double expected = e[static_cast<size_t>(j == 10 ? 0 : j == 12 ? 10 : j)];
      EXPECT_NEAR(rows[static_cast<size_t>(j)], expected, 1e-9 * std::fabs(expected))
          << "at the spinodal, column " << j;
    }
    EXPECT_LE(rows[9], 0);
    EXPECT_LT(std::fabs(rows[9]), 1e-9 * std::fabs(cf.dPdV(T2, V)));
    EXPECT_GT(rows[8], 1e6 * cf.Cp(T2, V));
  }
  ASSERT_EQ(lastCurveGaps().size(), 1u);
  EXPECT_EQ(lastCurveGaps()[0],
            formatC("Isochor at 200 cm3/mol: no rows from T = 300 to %g K: no phase there "
                    "(dP/dV >= 0, or a volume between the spinodals)",
                    Tspinodal));
  size_t k = 1;
  double T = T1;
  for (int i = 0; i <= 700; ++i, T *= ratio) {
    if (T <= Tspinodal)
      continue;
    ASSERT_LT(k * kColumns, rows.size());
    const double* r = rowOf(rows, k++);
    const std::vector<double> e = isothermRecord(T, V);
    const std::vector<double> expected = {T,    e[1], e[2], e[3], e[4],  e[5], e[6],
                                          e[7], e[8], e[9], e[0], e[11], e[10]};
    expectRecord(r, expected, 1e-9, "T " + std::to_string(T));
  }
  EXPECT_EQ(k * kColumns, rows.size());
  EXPECT_GT(k, 400u);

  CurveArray simple;
  fluid.calculateTheIsochor(V, T1, T2, 1, kArrayOutput, "", &simple);
  ASSERT_EQ(simple.size(), 2u * 701);
  EXPECT_EQ(simple[0], T1);
  EXPECT_NEAR(simple[1], 1e-5 * cf.P(T1, V), 1e-9 * std::fabs(cf.P(T1, V)));
  EXPECT_NEAR(simple[2 * 700], T2, 1e-9 * T2);

  // a range under 1 K gives its two ends (T1 alone before: T2 was lost), a reversed one none
  CurveArray few;
  fluid.calculateTheIsochor(V, 600, 600.5, 0, kArrayOutput, "", &few);
  ASSERT_EQ(few.size(), 26u);
  EXPECT_EQ(few[0], 600);
  EXPECT_EQ(few[13], 600.5);
  fluid.calculateTheIsochor(V, 600, 598.5, 0, kArrayOutput, "", &few);
  EXPECT_EQ(few.size(), 26u);

  fluid.calculateTheIsochor(V, T1, T2, 0, kIgorText, "i", nullptr);
  fluid.calculateTheIsochor(V, T1, T2, 0, kTextTable, "t", nullptr);
  const std::vector<double> printed = {0.005,  5e-7,   5e-5, 5e-5, 5e-5, 5e-5, 5e-5,
                                       5e-5,   5e-5,   5e-7, 5e-7, 5e-7, 5e-7};
  for (const char* name : {"isoci", "isoct"}) {
    std::vector<std::vector<double>> text = curvefiles::textRows(name);
    ASSERT_FALSE(text.empty()) << name;
    ASSERT_EQ(text[0].size(), static_cast<size_t>(kColumns)) << name;
    // at the spinodal crossing dP/dV is zero to its rounding (-1.48e-5 computed, its sign not
    // held): written 0 in the decimals that rounding leaves ("0.000", the equation's below half
    // a unit of them), and Cp infinite, its limit there from the stable side (8e+16 before, for
    // 7.77e16 computed); the other rows to their fixed decimals
    EXPECT_EQ(text[0][9], 0) << name;
    EXPECT_LE(std::fabs(cf.dPdV(rows[0], V)), 5e-4) << name;
    EXPECT_TRUE(std::isinf(text[0][8]) && text[0][8] > 0) << name;
    text[0][8] = rows[8];
    text[0][9] = rows[9];
    expectSameRows(text, rows, printed, name);
  }
  const std::vector<std::string> igor = curvefiles::lines(curvefiles::readFile("isoci"));
  EXPECT_EQ(igor[1].substr(0, 18), "WAVES     Ti\t     ");
  EXPECT_EQ(igor.back(), "END");
  const std::vector<std::string> table = curvefiles::lines(curvefiles::readFile("isoct"));
  EXPECT_EQ(table[0].substr(0, 18), "# #         T(1)\t ");

  const std::string script = curvefiles::readFile("g105.gp");
  EXPECT_EQ(script.find("set term aqua"), std::string::npos);
  char plot[120];
  std::snprintf(plot, sizeof plot, "plot \"isoct\" us 1:2 w l lt 1 title \"%.1f\" \n", cf.M / V);
  EXPECT_NE(script.find(plot), std::string::npos) << script;
  std::snprintf(plot, sizeof plot, "set ylabel \"Cp (kJ/kg/K)\"\nplot \"isoct\" us 1:($9/%g)",
                1000 * cf.M);
  EXPECT_NE(script.find(plot), std::string::npos) << script;

  fluid.calculateTheIsochor(V, T1, T2, 1, kTextTable, "s", nullptr);
  const std::vector<std::string> simplified = curvefiles::lines(curvefiles::readFile("isocs"));
  ASSERT_EQ(simplified.size(), 702u);
  EXPECT_EQ(simplified[0], "# #         T(1)\t        P(2)");
  // T as computed, P to 11 digits
  const std::vector<std::string> first = curvefiles::words(simplified[1]);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(atofC(first[0]), T1);
  EXPECT_NEAR(atofC(first[1]), 1e-5 * cf.P(T1, V), 1e-10 * 1e-5 * cf.P(T1, V));
}

// A supercritical isobar heated from a compressed liquid: every row at the pressure, the step
// in T where the isobar is flatter than the ratio of the nominal steps, in V where it is
// steeper; the file row differs from the array row in the energy units and column 12.
TEST(FluidPhaseIsolines, SupercriticalIsobar)
{
  TempDir dir(true);
  const double p = 400, T0 = 400, Tmax = 1200, dT = 5, dV = 1e-6;  // bar, K, m3/mol
  const double V0 = cf.volumes(T0, 1e5 * p)[0];
  auto trace = [&](char format, const char* suffix, CurveArray* rows) {
    VanDerWaals fluid(kLiquid);
    fluid.Vl0 = 1.1e-5;
    fluid.Vv0 = 2.2e-5;
    fluid.calculate_TV_isobar(p, T0, V0, 300, Tmax, 1e-5, 1, dT, dV, 1, format, suffix, rows);
    EXPECT_EQ(fluid.Vl0, 1.1e-5) << "restored";
    EXPECT_EQ(fluid.Vv0, 2.2e-5) << "restored";
    EXPECT_EQ(fluid.phaseKind, kLiquid);
  };
  CurveArray rows;
  trace(kArrayOutput, "", &rows);
  ASSERT_EQ(rows.size() % kColumns, 0u);
  const size_t n = rows.size() / kColumns;
  ASSERT_GT(n, 100u);
  int temperatureSteps = 0, volumeSteps = 0;
  for (size_t k = 0; k < n; ++k) {
    const double* r = rowOf(rows, k);
    const double T = r[1], V = 1e-6 * r[0];
    ASSERT_LE(T, Tmax);
    ASSERT_NEAR(cf.P(T, V), 1e5 * p, 1e-7 * 1e5 * p) << k;
    ASSERT_NEAR(r[2], p, 1e-7 * p);
    ASSERT_NEAR(r[3], cf.A(T, V), 1e-9 * std::fabs(r[3])) << k;
    ASSERT_NEAR(r[4], cf.H(T, V), 1e-9 * std::fabs(r[4])) << k;
    ASSERT_NEAR(r[6], cf.S(T, V), 1e-9 * r[6]) << k;
    const double f = cf.P(T, V) * std::exp(cf.lnPhi(T, V));
    ASSERT_NEAR(r[10], 1e-5 * f, 1e-8 * 1e-5 * f) << k;
    ASSERT_NEAR(r[11], cf.M / V, 1e-9 * r[11]) << k;
    ASSERT_NEAR(r[12], cf.JT(T, V), 1e-9 * std::fabs(r[12])) << k;
    if (k == 0)
      continue;
    const double* q = rowOf(rows, k - 1);
    const double slope = cf.dVdT(q[1], 1e-6 * q[0]);
    ASSERT_GT(T, q[1]) << "heated " << k;
    if (std::fabs(dV / dT) > std::fabs(slope)) {
      ASSERT_NEAR(T - q[1], dT, 1e-9) << k;
      ++temperatureSteps;
    } else {
      ASSERT_NEAR(r[0] - q[0], 1e6 * dV, 1e-6) << k;
      ++volumeSteps;
    }
  }
  EXPECT_GT(temperatureSteps, 10);
  EXPECT_GT(volumeSteps, 10) << "near the critical temperature the isobar is steep";

  trace(kIgorText, "i", nullptr);
  trace(kTextTable, "t", nullptr);
  const std::vector<std::vector<double>> igor = curvefiles::textRows("isobi");
  const std::vector<std::vector<double>> table = curvefiles::textRows("isobt");
  ASSERT_EQ(igor.size(), n);
  ASSERT_EQ(table, igor);
  for (size_t k = 0; k < n; ++k) {
    const double* r = rowOf(rows, k);
    for (int j : {3, 4, 5, 7})
      ASSERT_NEAR(igor[k][static_cast<size_t>(j)], 0.001 * r[j], 5e-6 * std::fabs(0.001 * r[j]))
          << k << " " << j;
    ASSERT_NEAR(igor[k][11], r[10] / r[2], 5e-6 * r[10] / r[2]) << "fugacity coefficient";
    ASSERT_NEAR(igor[k][0], r[0], 5e-6 * r[0]);
  }
  const std::vector<std::string> lines = curvefiles::lines(curvefiles::readFile("isobt"));
  EXPECT_EQ(lines[0].substr(0, 25), "#       V(1)\t        T(2)");
  EXPECT_EQ(curvefiles::words(lines[1])[2], "400") << "the pressure to 11 digits";
  const std::vector<std::string> head = curvefiles::lines(curvefiles::readFile("isobi"));
  EXPECT_EQ(head[1].substr(0, 25), "WAVES     Vi\t          Ti");
  EXPECT_EQ(head.back(), "END");
}

// Below the critical pressure, heating a compressed liquid: with the stop flag the isobar ends
// at the liquid spinodal, the step that would pass it halved up to it; without, it crosses the
// unstable part silently and goes on along the vapour branch.
TEST(FluidPhaseIsolines, SubcriticalIsobarStopsOrCrossesTheUnstableRegion)
{
  const double p = 100, T0 = 400, dT = 2, dV = 1e-6;
  const double V0 = cf.volumes(T0, 1e5 * p)[0];
  CurveArray stopped, crossed;
  for (char stop : {1, 0}) {
    VanDerWaals fluid(kLiquid);
    fluid.calculate_TV_isobar(p, T0, V0, 300, 1000, 1e-5, 1, dT, dV, stop, kArrayOutput, "",
                              stop ? &stopped : &crossed);
  }
  ASSERT_GT(stopped.size(), 10u * kColumns);
  ASSERT_GT(crossed.size(), stopped.size());
  // the crossed one is broken once, across the unstable part it steps over
  EXPECT_EQ(curvefiles::breakRows(crossed, kColumns).size(), 1u);
  crossed = curvefiles::withoutBreakRows(crossed, kColumns);
  const size_t n = stopped.size() / kColumns;
  // the two follow the same liquid branch up to the step that passes the spinodal
  size_t common = 0;
  while (common < n && rowOf(stopped, common)[0] == rowOf(crossed, common)[0])
    ++common;
  ASSERT_GT(common, 10u) << "the same liquid branch";
  for (size_t k = 0; k < crossed.size() / kColumns; ++k) {
    const double* r = rowOf(crossed, k);
    const double T = r[1], V = 1e-6 * r[0];
    ASSERT_LT(cf.dPdV(T, V), 0.0) << k;
    ASSERT_NEAR(cf.P(T, V), 1e7, 1e-7 * 1e7) << k;
  }
  // where the crossed trace steps over the unstable part, the stopped one halves the step: rows
  // of the liquid, each past the one before, up to the spinodal
  for (size_t k = common; k < n; ++k) {
    const double* r = rowOf(stopped, k);
    ASSERT_LT(cf.dPdV(r[1], 1e-6 * r[0]), 0.0) << k;
    ASSERT_NEAR(cf.P(r[1], 1e-6 * r[0]), 1e7, 1e-7 * 1e7) << k;
    ASSERT_GT(r[0], rowOf(stopped, k - 1)[0]) << k;
  }
  // the stopped trace ends on the liquid side of the spinodal, within 1e-4 of its volume; the
  // crossed one reaches the gas
  const double* last = rowOf(stopped, n - 1);
  const double spinodal = testfluids::vanDerWaalsSpinodalVolume(cf.a, cf.b, last[1], 0);
  EXPECT_LT(1e-6 * last[0], spinodal);
  EXPECT_GT(1e-6 * last[0], (1 - 1e-4) * spinodal);
  const double* end = rowOf(crossed, crossed.size() / kColumns - 1);
  EXPECT_GT(1e-6 * end[0], testfluids::vanDerWaalsSpinodalVolume(cf.a, cf.b, 0.9 * kCritical.Tc, 1));
}

// A start state that neither solve can reach: the message, the flag, and no file.
TEST(FluidPhaseIsolines, IsobarThatCannotStart)
{
  TempDir dir(true);
  VanDerWaals fluid(kLiquid);
  fluid.Vl0 = 3e-5;
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  fluid.calculate_TV_isobar(100, 400, 0.5 * cf.b, 300, 1000, 1e-6, 1, 1, 1e-6, 1, kIgorText, "x",
                            nullptr);
  testing::internal::GetCapturedStdout();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Isobar 100.000000 : calculation failure\n"),
            std::string::npos);
  EXPECT_EQ(fluid.errorflag, 1);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "isobx"));
  EXPECT_EQ(fluid.Vl0, 3e-5);
}

namespace {

// A van der Waals fluid whose volume solves fail after the first ones, for the isobar's retries.
class FailingVolumes : public VanDerWaals {
public:
  explicit FailingVolumes(int good) : VanDerWaals(kLiquid), good_(good) {}
  void calculate_molar_volume() override
  {
    ++calls;
    if (calls > good_) {
      errorflag = 1;
      return;
    }
    VanDerWaals::calculate_molar_volume();
  }
  int calls = 0;

private:
  int good_;
};

}  // namespace

// Where the solves keep failing the isobar halves its step a bounded number of times (and,
// below 1e-4 of it, switches the phase kind for each further try), then ends with errorflag
// set: the phase keeps the kind it was switched to, and callers set theirs again.
TEST(FluidPhaseIsolines, IsobarRetriesAreBounded)
{
  const double T0 = 400, p = 400;
  FailingVolumes fluid(1);
  CurveArray rows;
  // steps in T only: the ratio of the nominal steps is far above any slope
  fluid.calculate_TV_isobar(p, T0, cf.volumes(T0, 1e5 * p)[0], 300, 1000, 1e-6, 1, 1, 1, 0,
                            kArrayOutput, "", &rows);
  EXPECT_EQ(rows.size(), 13u) << "the start point only";
  EXPECT_EQ(fluid.errorflag, 1);
  // the start, the first step, 30 halvings and 17 further tries with the other kind
  EXPECT_EQ(fluid.calls, 1 + 1 + 30 + 17);
  EXPECT_EQ(fluid.phaseKind, kVapour) << "switched an odd number of times";
  fluid.set_the_phase_as(kLiquid);
  EXPECT_EQ(fluid.phaseKind, kLiquid);
}

// A step too small to move the state, in T or in V, once repeated the first point for ever;
// no step at all gives the first point only. Each ends with the flag set.
TEST(FluidPhaseIsolines, IsobarWithoutAStepThatMovesEnds)
{
  const double T0 = 400, p = 400;
  const double V0 = cf.volumes(T0, 1e5 * p)[0];
  struct Case {
    double dT, dV;
    const char* message;
  } cases[] = {{1e-20, 1, "no longer moves"},      // steps in T
               {1e-30, 1e-40, "no longer moves"},  // steps in V
               {0, 1e-6, "no step"}};
  for (const Case& c : cases) {
    VanDerWaals fluid(kLiquid);
    CurveArray rows;
    testing::internal::CaptureStderr();
    fluid.calculate_TV_isobar(p, T0, V0, 300, 1000, 1e-6, 1, c.dT, c.dV, 0, kArrayOutput, "",
                              &rows);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(fluid.errorflag, 1) << c.dT << " " << c.dV;
    EXPECT_LE(rows.size(), 2u * kColumns) << c.dT << " " << c.dV;
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
}

// IAPWS-95 loops between its spinodals near the critical point: at 637.18 K and the critical
// volume 55.948037 cm3/mol dP/dV < 0 on a stretch that rises again on both sides (outer
// spinodals 39.28 and 90.58 cm3/mol), a state TV refuses. Every row of an isochor, isotherm or
// isobar through there is a state TV takes, and the stretch left without rows is said once. The
// isobar at 200 bar, heated from the liquid at 600 K across the unstable region to the vapour
// (no stop at the spinodal), wrote 106 rows TV refuses (638.5 K, 48.36 cm3/mol the first).
TEST(FluidPhaseIsolines, WaterCurvesThroughTheCriticalRegionWriteOnlyStatesTVTakes)
{
  enum Curve { kIsochor, kIsotherm, kIsobar };
  const struct {
    const char* what;
    Curve curve;
    double fixed, from, to;  // the isotherm's T, the isochor's V or the isobar's P, the range
    const char* gap;         // the start of the note of the stretch without rows
  } cases[] = {
      {"critical isochor, 630 to 660 K", kIsochor, 55.948037, 630, 660,
       "Isochor at 55.948037 cm3/mol: no rows from T = 630 to "},
      {"isotherm at 647.5 K just above Tc", kIsotherm, 647.5, 30, 120, ""},
      {"isochor at 50 cm3/mol", kIsochor, 50, 630, 660, "Isochor at 50 cm3/mol: no rows from T = "},
      {"isobar at 200 bar from the liquid at 600 K to the vapour", kIsobar, 200, 600, 700,
       "Isobar at 200 bar: no rows from T = "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WagnerPruss water(kLiquid);
    CurveArray rows;
    testing::internal::CaptureStderr();
    if (c.curve == kIsochor)
      water.calculateTheIsochor(1e-6 * c.fixed, c.from, c.to, 0, kArrayOutput, "", &rows);
    else if (c.curve == kIsotherm)
      water.calculateTheIsotherm(c.fixed, 1e-6 * c.from, 1e-6 * c.to, 0, kArrayOutput, "",
                                 &rows);
    else
      water.calculate_TV_isobar(c.fixed, c.from, 2.2e-5, c.from, c.to, 1e-5, 1e-3, 0.5, 1e-7, 0,
                                kArrayOutput, "", &rows);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(water.errorflag, 0) << err;
    // a break row only across a stretch said
    EXPECT_LE(curvefiles::breakRows(rows, kColumns).size(), lastCurveGaps().size());
    rows = curvefiles::withoutBreakRows(rows, kColumns);
    ASSERT_GE(rows.size(), size_t(5 * kColumns));
    WagnerPruss tv(kLiquid);
    bool vapour = false;  // the isobar reaches the vapour beyond the loop
    for (size_t k = 0; k < rows.size(); k += kColumns) {
      const double T = c.curve == kIsochor ? rows[k] : c.curve == kIsobar ? rows[k + 1] : c.fixed;
      const double V = 1e-6 * (c.curve == kIsochor ? rows[k + 10] : rows[k]);
      tv.temperature(T);
      tv.volume(V);
      tv.errorflag = 0;
      tv.calculate_state_functions();
      EXPECT_EQ(tv.judgeStateAtTV(V), "") << T << " K, " << 1e6 * V << " cm3/mol";
      if (c.curve == kIsobar) {
        EXPECT_NEAR(1e-5 * tv.P, c.fixed, 1e-6 * c.fixed) << T << " K";
        vapour = vapour || V > 1e-4;
      }
    }
    if (c.curve == kIsobar) {
      EXPECT_TRUE(vapour) << "the isobar goes on beyond the loop";
    }
    if (*c.gap) {
      EXPECT_NE(err.find(c.gap), std::string::npos) << err;
      // said once
      EXPECT_EQ(err.find("no rows", err.find("no rows") + 1), std::string::npos) << err;
    }
    // and kept for a caller that traces it while a solve runs, as stderr has it
    const std::vector<std::string>& gaps = lastCurveGaps();
    ASSERT_EQ(gaps.size(), *c.gap ? 1u : 0u);
    if (*c.gap) {
      EXPECT_EQ(gaps[0].rfind(c.gap, 0), 0u) << gaps[0];
      EXPECT_NE(err.find(gaps[0] + "\n"), std::string::npos) << err;
    }
  }
  clearCurveEnd();
  EXPECT_TRUE(lastCurveGaps().empty());
}

// Every curve file gives its rows back: TV at a row's printed T and V gives its printed P, to
// the last digit printed. The isochor printed T to 0.01 K beside P to 1e-6 bar: at 18 cm3/mol
// dP/dT is 19 bar/K, and its row at 300.84 K printed 103.103345 bar where TV there gives
// 103.0876; the six significant digits of V in the isotherm, isobar and path files left a
// liquid's P 0.02 bar off (929.388 printed, 929.365 from 18.4008 cm3/mol at 400 K).
TEST(FluidPhaseIsolines, CurveFilesGiveTheirRowsBackFromThePrintedTAndV)
{
  TempDir dir(true);
  const struct {
    const char* what;
    const char* file;
    int t, v, p;  // the columns of T (K), V (cm3/mol) and P (bar)
    std::function<void(WagnerPruss&)> write;
  } cases[] = {
      {"isochor of the liquid at 18 cm3/mol", "isocr", 0, 10, 1,
       [](WagnerPruss& w) {
         w.calculateTheIsochor(18e-6, 300, 420, 0, kTextTable, "r", nullptr);
       }},
      {"isotherm of the liquid at 400 K", "isotr", -1, 0, 1,
       [](WagnerPruss& w) {
         w.calculateTheIsotherm(400, 18.4e-6, 19.2e-6, 0, kTextTable, "r", nullptr);
       }},
      {"isobar of the liquid at 500 bar", "isobr", 1, 0, 2,
       [](WagnerPruss& w) {
         w.calculate_TV_isobar(500, 300, 1.78e-5, 300, 400, 1e-5, 1e-3, 1, 1e-7, 1, kTextTable,
                               "r", nullptr);
       }},
      {"isentrope of the liquid from 500 K and 3000 bar", "isosr", 0, 1, 2,
       [](WagnerPruss& w) {
         w.calculateTheIsentropicCurve(500, 3000, 0, -1, 420, 600, 1e6, 1e9, kTextTable, "r",
                                       nullptr);
       }},
      {"isenthalp of the liquid from 450 K and 400 bar", "isohr", 0, 1, 2,
       [](WagnerPruss& w) {
         w.calculateTheIsenthalpicCurve(450, 400, 0, -1, 300, 600, 1e6, 1e10, kTextTable, "r",
                                        nullptr);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WagnerPruss water(kLiquid);
    testing::internal::CaptureStderr();
    c.write(water);
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(water.errorflag, 0) << err;
    WagnerPruss tv(kLiquid);
    int rows = 0, missed = 0;
    std::string firstMissed;
    for (const std::string& line : curvefiles::lines(curvefiles::readFile(c.file))) {
      if (line.empty() || line[0] == '#')
        continue;
      const std::vector<std::string> words = curvefiles::words(line);
      ASSERT_GT(words.size(), size_t(std::max({c.t, c.v, c.p})));
      const double T = c.t < 0 ? 400 : atofC(words[size_t(c.t)]);
      const double V = 1e-6 * atofC(words[size_t(c.v)]);
      const std::string printedP = words[size_t(c.p)];
      // half the last digit printed
      const size_t point = printedP.find('.');
      const size_t exponent = printedP.find_first_of("eE");
      const int decimals =
          point == std::string::npos
              ? 0
              : int((exponent == std::string::npos ? printedP.size() : exponent) - point - 1);
      const int power = exponent == std::string::npos ? 0 : std::atoi(&printedP[exponent + 1]);
      const double half = 0.5 * std::pow(10.0, power - decimals);
      tv.calculateFromTV(T, V, 0);
      const double off = std::fabs(1e-5 * tv.P - atofC(printedP));
      if (!(off <= 1.01 * half) && missed++ == 0)
        firstMissed = line + formatC(": TV gives %.10g bar", printable(1e-5 * tv.P));
      ++rows;
    }
    EXPECT_GE(rows, 20) << err;
    EXPECT_EQ(missed, 0) << "of " << rows << " rows, the first: " << firstMissed;
  }
}

// A branch of an isotherm ends at its own spinodal: past the loop lie the other side's states,
// not this side's. IAPWS-95 at -50 C: the vapour spinodal, (dP/drho)_T = 0 first reached from
// the dilute side, lies at 0.003358851195 kg/m3 = 5.363520727 m3/mol and 259.186 Pa
// (python3-iapws 1.5, IAPWS95()._phir bisected in rho). The vapour trace went on across the
// loop onto the liquid (18.40 to 17.01 cm3/mol, 415 to 1515 bar) as its pressure still rose.
TEST(FluidPhaseIsolines, WaterVapourBranchEndsAtItsSpinodal)
{
  const double T = 223.15, V1 = 1.5e-5, V2 = 100.0;
  const double g = std::pow(V2 / V1, 1.0 / 1000);
  const double spinodal = 5.363520727e6;  // cm3/mol
  WagnerPruss water(kVapour);
  CurveArray rows;
  testing::internal::CaptureStderr();
  water.calculateTheIsotherm(T, V1, V2, 1, kArrayOutput, "", &rows);
  const std::string err = testing::internal::GetCapturedStderr();
  ASSERT_EQ(water.errorflag, 0) << err;
  ASSERT_GE(rows.size(), size_t(10 * kColumns)) << err;
  for (size_t k = 0; k < rows.size(); k += kColumns)
    ASSERT_GT(rows[k], spinodal * (1 - 1e-7)) << "row " << k / kColumns << ": " << rows[k + 1]
                                               << " bar";
  // the last vapour row lies within a grid step of the spinodal, at its pressure
  const double* last = rowOf(rows, rows.size() / kColumns - 1);
  EXPECT_LT(last[0], spinodal * g);
  EXPECT_NEAR(1e5 * last[1], 259.186, 5.0);
}

// Both branches of an isotherm in either direction: the first branch to its spinodal, a break
// line, the loop said once as a gap, the other branch on to the far end itself; one branch
// alone ends at its spinodal. IAPWS-95 at 600 K (python3-iapws 1.5, IAPWS95()._Helmholtz,
// dP/dV = 0 bisected): liquid spinodal 31.2191 cm3/mol, vapour spinodal 157.508 cm3/mol;
// P(20 cm3/mol) = 2800.640374 bar, P(2000 cm3/mol) = 23.68505199 bar.
TEST(FluidPhaseIsolines, WaterIsothermCrossesTheLoopInBothDirections)
{
  const double T = 600, V1 = 20e-6, V2 = 2000e-6;
  const double g = std::pow(V2 / V1, 1.0 / 1000);
  const double liquidSpinodal = 31.2191, vapourSpinodal = 157.508;  // cm3/mol
  const struct {
    const char* what;
    int direction;
    bool bothBranches;
  } cases[] = {
      {"up, both branches", 0, true},
      {"down, both branches", 1, true},
      {"up, the liquid alone", 0, false},
      {"down, the vapour alone", 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WagnerPruss water(c.direction == 0 ? kLiquid : kVapour);
    CurveArray rows;
    testing::internal::CaptureStderr();
    water.calculateTheIsotherm(T, V1, V2, c.direction, kArrayOutput, "", &rows, c.bothBranches);
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(water.errorflag, 0) << err;
    // broken across the loop, between the two branches' rows
    const std::vector<size_t> breaks = curvefiles::breakRows(rows, kColumns);
    ASSERT_EQ(breaks.size(), c.bothBranches ? 1u : 0u);
    rows = curvefiles::withoutBreakRows(rows, kColumns);
    const size_t n = rows.size() / kColumns;
    ASSERT_GT(n, 50u);
    size_t liquid = 0, vapour = 0;
    for (size_t k = 0; k < n; ++k) {
      const double V = rowOf(rows, k)[0];
      liquid += V < liquidSpinodal;
      vapour += V > vapourSpinodal;
      EXPECT_TRUE(V < liquidSpinodal || V > vapourSpinodal) << V << " cm3/mol lies in the loop";
      if (k > 0) {
        EXPECT_TRUE(c.direction == 0 ? V > rowOf(rows, k - 1)[0] : V < rowOf(rows, k - 1)[0])
            << "row " << k;
      }
    }
    const double first = rowOf(rows, 0)[0], last = rowOf(rows, n - 1)[0];
    const double start = 1e6 * (c.direction == 0 ? V1 : V2);
    const double end = 1e6 * (c.direction == 0 ? V2 : V1);
    EXPECT_NEAR(first, start, 1e-12 * start);
    EXPECT_NEAR(rowOf(rows, 0)[1], c.direction == 0 ? 2800.640374 : 23.68505199,
                c.direction == 0 ? 0.01 : 1e-4);
    const std::vector<std::string>& gaps = lastCurveGaps();
    if (c.bothBranches) {
      EXPECT_EQ(liquid + vapour, n);
      EXPECT_GT(liquid, 10u);
      EXPECT_GT(vapour, 10u);
      EXPECT_NEAR(last, end, 1e-12 * end);
      EXPECT_NEAR(rowOf(rows, n - 1)[1], c.direction == 0 ? 23.68505199 : 2800.640374,
                  c.direction == 0 ? 1e-4 : 0.01);
      ASSERT_EQ(gaps.size(), 1u) << err;
      EXPECT_EQ(gaps[0].rfind("Isotherm at 600 K: no rows from V = ", 0), 0u) << gaps[0];
      EXPECT_NE(err.find(gaps[0]), std::string::npos) << err;
      // the branches reach to within a grid step of their spinodals
      const size_t liquidEnd = c.direction == 0 ? liquid - 1 : vapour;
      const size_t vapourEnd = c.direction == 0 ? liquid : vapour - 1;
      const double lastLiquid = rowOf(rows, liquidEnd)[0], firstVapour = rowOf(rows, vapourEnd)[0];
      EXPECT_GT(lastLiquid * g, liquidSpinodal);
      EXPECT_LT(firstVapour / g, vapourSpinodal);
      EXPECT_EQ(breaks[0], c.direction == 0 ? liquid : vapour);
    } else {
      // the branch it started on, to its spinodal
      EXPECT_EQ(c.direction == 0 ? liquid : vapour, n);
      EXPECT_TRUE(gaps.empty()) << gaps.size();
      if (c.direction == 0)
        EXPECT_GT(last * g, liquidSpinodal);
      else
        EXPECT_LT(last / g, vapourSpinodal);
    }
  }
}

// An IAPWS-95 isochor that leaves the loop between the spinodals starts at the crossing itself,
// bisected to the last bits, and its note names the whole gap, from T1 to there; the next row is
// the grid's.
// Reference: python3-iapws 1.5, IAPWS95()._phir, 1 + 2 d phir_d + d^2 phir_dd = 0 at the
// volume, bisected in T to neighbouring doubles (M 18.015268 g/mol).
TEST(FluidPhaseIsolines, WaterIsochorStartsWhereItLeavesTheSpinodals)
{
  const struct {
    double V, T1, T2;  // cm3/mol, K
    double crossing;   // K
  } cases[] = {
      {50, 640, 650, 646.7094330876381},  // the liquid side near Vc: first row was 646.98 K
      {45, 600, 700, 644.9024143938763},
      {70, 600, 700, 645.5360571901775},  // the vapour side
      {90, 600, 700, 637.483694799666},
      {25, 400, 640, 490.7463654533324},  // a stretched liquid, at -677 bar
      // from 240 K: below 326.9 K the model gives no fugacity there (ln phi above 709, past the
      // doubles' exponent; P above 7.6e5 bar), states of the same loop; those went unsaid, the
      // note naming 326.882 to 490.746 K alone
      {25, 240, 640, 490.7463654533324},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.V) + " cm3/mol");
    WagnerPruss water(kLiquid);
    CurveArray rows;
    testing::internal::CaptureStderr();
    water.calculateTheIsochor(1e-6 * c.V, c.T1, c.T2, 0, kArrayOutput, "", &rows);
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(water.errorflag, 0) << err;
    ASSERT_GE(rows.size(), size_t(2 * kColumns));
    EXPECT_NEAR(rows[0], c.crossing, 2e-12 * c.crossing);
    EXPECT_LT(rows[9], 0);
    // the next row the first grid point past it
    const double ratio = std::pow(c.T2 / c.T1, 1.0 / static_cast<int>(c.T2 - c.T1));
    double grid = c.T1;
    while (grid <= c.crossing)
      grid *= ratio;
    EXPECT_NEAR(rowOf(rows, 1)[0], grid, 1e-12 * grid);
    const std::string gap =
        formatC("Isochor at %g cm3/mol: no rows from T = %g to %g K: no phase there (dP/dV >= 0, "
                "or a volume between the spinodals)",
                c.V, c.T1, c.crossing);
    ASSERT_EQ(lastCurveGaps().size(), 1u) << err;
    EXPECT_EQ(lastCurveGaps()[0], gap);
    EXPECT_NE(err.find(gap + "\n"), std::string::npos) << err;
  }
}

// An isochor runs from T1 to T2 themselves: the temperatures were multiplied by the ratio step
// by step, and the isochor at 18 cm3/mol from 300 to 420 K ended at 420.00000000000551 K, a
// state past the range asked.
TEST(FluidPhaseIsolines, IsochorEndsAtTheTemperaturesAsked)
{
  for (const int simplified : {0, 1}) {
    SCOPED_TRACE(simplified ? "simplified" : "full");
    WagnerPruss water(kLiquid);
    CurveArray rows;
    water.calculateTheIsochor(18e-6, 300, 420, simplified, kArrayOutput, "", &rows);
    ASSERT_EQ(water.errorflag, 0);
    const size_t stride = simplified ? 2 : kColumns;
    ASSERT_EQ(rows.size(), 121 * stride);
    EXPECT_EQ(rows.front(), 300.0);
    EXPECT_EQ(rows[rows.size() - stride], 420.0);
  }
}

// A curve that goes on past a stretch without rows is broken across it in every form, so that
// no plot joins the rows on its two sides: a row of nan in the array and in the IGOR file
// (IGOR leaves a gap at a NaN), and in the "# " table read by gnuplot the nan row and an empty
// line, which ends gnuplot's data block. Hill's isochor at 18 cm3/mol has no rows from 530 to
// 740 K (it gives no states of water between) and was joined from its row at 530 K to that at
// 740 K; below the band it has no break.
TEST(FluidPhaseIsolines, ACurveIsBrokenAcrossAStretchWithoutRowsInEveryForm)
{
  TempDir dir(true);
  const struct {
    const char* what;
    double T2;                                // K, from 300 K
    std::vector<std::array<double, 2>> ends;  // T (K) of the rows before and after each break
  } cases[] = {
      {"across Hill's band", 1000, {{530, 740}}},
      {"below it", 500, {}},
  };
  const double V = 18e-6;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Hill hill(kLiquid);
    CurveArray rows;
    testing::internal::CaptureStderr();
    hill.calculateTheIsochor(V, 300, c.T2, 0, kArrayOutput, "", &rows);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(hill.errorflag, 0);
    const std::vector<size_t> breaks = curvefiles::breakRows(rows, kColumns);
    ASSERT_EQ(breaks.size(), c.ends.size());
    for (size_t b = 0; b < breaks.size(); ++b) {
      ASSERT_GT(breaks[b], 0u);
      ASSERT_LT((breaks[b] + 1) * kColumns, rows.size());
      EXPECT_NEAR(rowOf(rows, breaks[b] - 1)[0], c.ends[b][0], 1e-3);
      EXPECT_NEAR(rowOf(rows, breaks[b] + 1)[0], c.ends[b][1], 1e-3);
    }
    for (const char format : {kIgorText, kTextTable}) {
      SCOPED_TRACE(format == kIgorText ? "IGOR" : "table");
      const char* suffix = format == kIgorText ? "g" : "t";
      Hill file(kLiquid);
      testing::internal::CaptureStderr();
      file.calculateTheIsochor(V, 300, c.T2, 0, format, suffix, nullptr);
      testing::internal::GetCapturedStderr();
      ASSERT_EQ(file.errorflag, 0);
      const std::string path = std::string("isoc") + suffix;
      // the array's rows, its breaks included
      const std::vector<std::vector<double>> written = curvefiles::textRows(path);
      ASSERT_EQ(written.size(), rows.size() / kColumns);
      for (const size_t b : breaks)
        for (const double x : written[b])
          EXPECT_TRUE(std::isnan(x)) << "row " << b;
      // an empty line after each nan row in the table, none in the IGOR file
      const std::vector<std::string> lines = curvefiles::lines(curvefiles::readFile(path));
      size_t empty = 0;
      for (size_t k = 0; k < lines.size(); ++k) {
        if (!lines[k].empty())
          continue;
        ++empty;
        ASSERT_GT(k, 0u);
        EXPECT_EQ(lines[k - 1].substr(0, 4), "nan\t");
      }
      EXPECT_EQ(empty, format == kTextTable ? breaks.size() : 0u);
    }
  }
}
