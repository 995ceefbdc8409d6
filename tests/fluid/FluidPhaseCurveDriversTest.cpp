// The curve drivers on the van der Waals fluids: the files they name, with the phase's own
// critical estimates and lowest temperature, checked against the closed forms; and the
// diagnostics of one term.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "fluid/CurveFiles.h"
#include "fluid/TestFluids.h"
#include "fluid/VanDerWaalsBinaryClosedForm.h"
#include "fluid/VanDerWaalsEquilibria.h"
#include "kaldux/fluid/CurveWriter.h"
#include "kaldux/fluid/FluidPhase.h"

using namespace kaldux;
using testfluids::R;
using testfluids::VanDerWaals;
using testfluids::VanDerWaalsBinary;

namespace {

constexpr double a = testfluids::kWaterA, b = testfluids::kWaterB;
const testfluids::VanDerWaalsCritical kCritical = testfluids::vanDerWaalsCritical(a, b);

// A model as the drivers expect one: critical estimates, a lowest curve temperature, and
// saturation start volumes at T a little off the exact ones.
struct Model : VanDerWaals {
  Model()
  {
    TcEstimate = 0.98 * kCritical.Tc;
    VcEstimate = 1.05 * kCritical.Vc;
    Tmin = 390;
  }
  void initializeSaturationVolumesFromT(const char*, double T) override
  {
    // no coexistence at or above the critical temperature: a pair that fails at once
    if (!(T > 0.1 * kCritical.Tc && T < 0.9999 * kCritical.Tc)) {
      Vl0 = Vv0 = kCritical.Vc;
      return;
    }
    const testfluids::Saturation s = testfluids::vanDerWaalsSaturation(a, b, T);
    Vl0 = 1.01 * s.Vl;
    Vv0 = 0.98 * s.Vv;
  }
};

template <class F>
std::string stdoutOf(F f)
{
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  f();
  testing::internal::GetCapturedStderr();
  return testing::internal::GetCapturedStdout();
}

void expectSaturated(const std::vector<double>& row, const char* where)
{
  const double T = row[3];
  const testfluids::Saturation s = testfluids::vanDerWaalsSaturation(a, b, T);
  EXPECT_NEAR(1e5 * row[0], s.P, 1e-5 * s.P) << where << " T = " << T;
  EXPECT_NEAR(1e-6 * row[1], s.Vl, 1e-5 * s.Vl) << where << " T = " << T;
  EXPECT_NEAR(1e-6 * row[2], s.Vv, 1e-5 * s.Vv) << where << " T = " << T;
}

void expectCritical(const std::vector<double>& row)
{
  EXPECT_NEAR(row[3], kCritical.Tc, 1e-5 * kCritical.Tc);
  EXPECT_NEAR(1e5 * row[0], kCritical.Pc, 1e-5 * kCritical.Pc);
  EXPECT_NEAR(1e-6 * row[1], kCritical.Vc, 1e-4 * kCritical.Vc);
  EXPECT_EQ(row[1], row[2]) << "one volume at the critical point";
}

}  // namespace

// From the critical point down to the lowest curve temperature in 1 K steps, in the format
// asked for, into "satu" + suffix.
TEST(FluidPhaseCurveDrivers, SaturationCurveFromTheCriticalEstimates)
{
  TempDir dir(true);
  struct Case {
    const char* suffix;
    char format;
    const char* firstLine;
  } cases[] = {{"w", kIgorText, "IGOR"}, {"", kTextTable, "#"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.suffix);
    Model fluid;
    stdoutOf([&] { fluid.calculateTheSaturationCurve(c.suffix, c.format); });
    const std::string path = std::string("satu") + c.suffix;
    const std::vector<std::string> lines = curvefiles::lines(curvefiles::readFile(path));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(curvefiles::words(lines[0])[0], c.firstLine);
    const std::vector<std::vector<double>> rows = curvefiles::textRows(path);
    ASSERT_GT(rows.size(), 100u);
    expectCritical(rows[0]);
    EXPECT_NEAR(rows[1][3], rows[0][3] - 0.1, 1e-9);
    for (size_t k = 2; k < rows.size(); ++k)
      ASSERT_LE(rows[k][3], rows[k - 1][3]) << k;
    expectSaturated(rows[10], "tenth");
    expectSaturated(rows[rows.size() / 2], "middle");
    expectSaturated(rows.back(), "last");
    EXPECT_GE(rows.back()[3], fluid.Tmin);
    EXPECT_LT(rows.back()[3], fluid.Tmin + 1);
    EXPECT_EQ(fluid.errorflag, 0) << "the curve traced to Tmin is a success";
  }
}

// From the saturation at T up in 1 K steps, closing with the critical row, into the IGOR file
// "satu" + suffix.
TEST(FluidPhaseCurveDrivers, SaturationCurveUpFromATemperature)
{
  TempDir dir(true);
  Model fluid;
  stdoutOf([&] { fluid.calculateTheSaturationCurveFromT(300, "x"); });
  const std::vector<std::string> lines = curvefiles::lines(curvefiles::readFile("satux"));
  ASSERT_GT(lines.size(), 3u);
  EXPECT_EQ(lines[0], "IGOR");
  EXPECT_EQ(curvefiles::words(lines[1])[1], "Px");
  EXPECT_EQ(lines.back(), "END");
  const std::vector<std::vector<double>> rows = curvefiles::textRows("satux");
  ASSERT_GT(rows.size(), 300u);
  EXPECT_DOUBLE_EQ(rows[0][3], 300);
  expectSaturated(rows[0], "first");
  expectSaturated(rows[200], "T = 500 K");
  for (size_t k = 1; k + 1 < rows.size(); ++k)
    ASSERT_GE(rows[k][3], rows[k - 1][3]) << k;
  expectCritical(rows.back());
  EXPECT_EQ(fluid.errorflag, 0);
}

// Every row of the saturation curve is a pair psat takes: the one judge of a saturated pair
// (holdsSaturatedPairAtT) decides both. With a judge that refuses the pairs below 450 K, psat
// fails there and the curve from the critical point ends at its last row above 450 K, with a
// note, the rows before it written; a judge that refuses the first pair leaves no curve. The
// walk wrote every pair its solve found, refused or not.
TEST(FluidPhaseCurveDrivers, SaturationCurveRowsAreThePairsPsatTakes)
{
  struct Judged : Model {
    double lowest = 450;  // K
    bool holdsSaturatedPairAtT(double T) override
    {
      return T >= lowest && FluidPhase::holdsSaturatedPairAtT(T);
    }
  };
  TempDir dir(true);
  Judged fluid;
  fluid.calculateTheSaturationPressure(440);
  EXPECT_NE(fluid.errorflag, 0) << "psat at 440 K";
  fluid.calculateTheSaturationPressure(460);
  EXPECT_EQ(fluid.errorflag, 0) << "psat at 460 K";

  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  fluid.calculateTheSaturationCurve("j", kTextTable);
  const std::string note = testing::internal::GetCapturedStderr();
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(fluid.errorflag, 0) << "the curve up to its last pair is written";
  EXPECT_NE(note.find("is no saturation state"), std::string::npos) << note;
  const std::vector<std::vector<double>> rows = curvefiles::textRows("satuj");
  ASSERT_GT(rows.size(), 10u);
  expectCritical(rows[0]);
  for (size_t k = 1; k < rows.size(); ++k)
    ASSERT_GE(rows[k][3], 450) << k;
  EXPECT_LT(rows.back()[3], 451);
  expectSaturated(rows.back(), "last");

  Judged none;
  none.lowest = 1e9;
  stdoutOf([&] { none.calculateTheSaturationCurve("n", kTextTable); });
  EXPECT_NE(none.errorflag, 0);
  EXPECT_FALSE(std::filesystem::exists("satun"));
}

// Both branches of the spinodal from the critical point down to the lowest curve
// temperature, into "spino" + suffix: liquid volumes below the critical one, gas volumes
// above, each a root of R T V^3 = 2a (V - b)^2.
TEST(FluidPhaseCurveDrivers, SpinodalsFromTheCriticalEstimates)
{
  TempDir dir(true);
  Model fluid;
  stdoutOf([&] { fluid.calculateTheSpinodals("l", "g"); });
  for (int branch : {0, 1}) {
    const std::string path = branch == 0 ? "spinol" : "spinog";
    SCOPED_TRACE(path);
    const std::vector<std::string> lines = curvefiles::lines(curvefiles::readFile(path));
    ASSERT_GT(lines.size(), 3u);
    EXPECT_EQ(lines[0], "IGOR");
    EXPECT_EQ(curvefiles::words(lines[1])[1], branch == 0 ? "Tl" : "Tg");
    EXPECT_EQ(lines.back(), "END");
    const std::vector<std::vector<double>> rows = curvefiles::textRows(path);
    ASSERT_GT(rows.size(), 100u);
    EXPECT_NEAR(rows[0][0], kCritical.Tc, 1e-5 * kCritical.Tc);
    // six printed digits, and a steep curve near the critical point
    for (size_t k = 20; k < rows.size(); k += 25) {
      const double T = rows[k][0], V = 1e-6 * rows[k][2];
      const double root = testfluids::vanDerWaalsSpinodalVolume(a, b, T, branch);
      EXPECT_NEAR(V, root, 1e-5 * root) << T;
      EXPECT_TRUE(branch == 0 ? V < kCritical.Vc : V > kCritical.Vc) << T;
    }
    EXPECT_GE(rows.back()[0], fluid.Tmin);
    EXPECT_LT(rows.back()[0], fluid.Tmin + 1);
  }
}

// A refused suffix writes nothing and is reported through the status flag.
TEST(FluidPhaseCurveDrivers, RefusedSuffixWritesNothing)
{
  TempDir dir(true);
  Model fluid;
  stdoutOf([&] { fluid.calculateTheSaturationCurve("../w", kIgorText); });
  EXPECT_EQ(fluid.errorflag, 1);
  fluid.errorflag = 0;
  stdoutOf([&] { fluid.calculateTheSpinodals("l", "a/b"); });
  EXPECT_EQ(fluid.errorflag, 1);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// Both diffusion spinodal branches of the binary at the composition given, from its critical
// point, into "spinot" + suffix.
TEST(FluidPhaseCurveDrivers, BinarySpinodalsFromTheCriticalPoint)
{
  TempDir dir(true);
  const testfluids::BinaryClosedForm cf;
  const double x = 0.3;
  VanDerWaalsBinary fluid;
  fluid.composition({0.5, 0.5});
  fluid.Tmin = 500;
  const double Tpc = 8 * cf.a(x) / (27 * R * cf.b(x));
  stdoutOf([&] { fluid.calculateTheSpinodals2(Tpc, 0.8 * 3 * cf.b(x), x, "l", "g"); });
  EXPECT_DOUBLE_EQ(fluid.x[0], 1 - x);
  EXPECT_DOUBLE_EQ(fluid.x[1], x);
  std::vector<std::vector<double>> rows[2];
  for (int branch : {0, 1}) {
    const std::string path = branch == 0 ? "spinotl" : "spinotg";
    SCOPED_TRACE(path);
    EXPECT_EQ(curvefiles::lines(curvefiles::readFile(path))[0], "IGOR");
    rows[branch] = curvefiles::textRows(path);
    ASSERT_GT(rows[branch].size(), 10u);
    EXPECT_GE(rows[branch].back()[0], fluid.Tmin);
    EXPECT_LT(rows[branch].back()[0], fluid.Tmin + 1);
  }
  EXPECT_EQ(rows[0][0], rows[1][0]) << "both start at the critical point";
  double D2, D2s, D3, D3s;
  cf.criticality(rows[0][0][0], 1e-6 * rows[0][0][2], x, D2, D2s, D3, D3s);
  EXPECT_LT(std::fabs(D2), 1e-4 * D2s);
  EXPECT_LT(std::fabs(D3), 1e-4 * D3s);
  EXPECT_LT(rows[0].back()[2], rows[1].back()[2]) << "liquid below vapour volume";
}

// The binary spinodals of a pure fluid: refused with the message and the flag, nothing
// written, and the caller goes on (before, the program ended with exit status 1).
TEST(FluidPhaseCurveDrivers, BinarySpinodalsOfAPureFluidAreRefused)
{
  TempDir dir(true);
  VanDerWaals fluid;
  testing::internal::CaptureStderr();
  fluid.calculateTheSpinodals2(600, 1e-4, 0.3, "l", "g");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Not a binary mixture. N = 1\n");
  EXPECT_EQ(fluid.errorflag, 1);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// The saturated liquid at a homogenisation temperature, printed; nothing after a failure.
TEST(FluidPhaseCurveDrivers, DensityAtAHomogenisationTemperature)
{
  const double T = 500;
  const testfluids::Saturation s = testfluids::vanDerWaalsSaturation(a, b, T);
  Model fluid;
  const std::string out = stdoutOf([&] { fluid.calculateTheDensityFromTh(T); });
  double V = 0, rho = 0, P = 0;
  ASSERT_EQ(std::sscanf(out.c_str(), "V : %lf cm3/mol\t\trho : %lf kg/m3\t\tP : %lf bar\n", &V,
                        &rho, &P),
            3)
      << out;
  EXPECT_NEAR(V, 1e6 * s.Vl, 0.006);
  EXPECT_NEAR(rho, fluid.M / s.Vl, 0.006);
  EXPECT_NEAR(P, 1e-5 * s.P, 0.006);

  // the start volumes of the base fluid cannot be solved from
  VanDerWaals plain;
  plain.Vv0 = plain.Vl0;
  EXPECT_EQ(stdoutOf([&] { plain.calculateTheDensityFromTh(T); }), "");
}

// One node of one term against one variable: its value and its derivative in that variable.
TEST(FluidPhaseCurveDrivers, ParameterVariationOfOneNode)
{
  TempDir dir(true);
  const double T = 500;
  VanDerWaals fluid;
  fluid.temperature(T);
  fluid.plotParameterVariation(0, "-ln(1-b/V)", 1, 1e-4, 2.000001e-4, 2.5e-5, "v");
  const std::vector<std::string> lines = curvefiles::lines(curvefiles::readFile("parv"));
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0], "IGOR");
  EXPECT_EQ(lines[1], "WAVES      pv           fv          dfv");
  EXPECT_EQ(lines[2], "BEGIN");
  EXPECT_EQ(lines[8], "END");
  for (int k = 0; k < 5; ++k) {
    const std::vector<double> r = curvefiles::numbers(lines[3 + k]);
    ASSERT_EQ(r.size(), 3u);
    const double V = 1e-4 + k * 2.5e-5;
    EXPECT_NEAR(r[0], V, 1e-9);
    EXPECT_NEAR(r[1], -std::log(1 - b / V), 1e-5 * std::fabs(std::log(1 - b / V)));
    EXPECT_NEAR(r[2], -b / (V * (V - b)), 1e-5 * b / (V * (V - b)));
  }

  // no node of that name: the term's root a = -ln(1 - b/V) - a/(R T V), against T
  const double V = 2e-4;
  fluid.volume(V);
  fluid.plotParameterVariation(0, "no such node", 0, 400, 401, 1, "t");
  const std::vector<std::vector<double>> rows = curvefiles::textRows("part");
  ASSERT_EQ(rows.size(), 2u);
  for (const std::vector<double>& r : rows) {
    const double t = r[0];
    const double value = -std::log(1 - b / V) - a / (R * t * V);
    EXPECT_NEAR(r[1], value, 1e-5 * std::fabs(value)) << t;
    EXPECT_NEAR(r[2], a / (R * t * t * V), 1e-5 * a / (R * t * t * V)) << t;
  }
}

// Variable 2 + i sets x_i to the value and shares the rest among the other components.
TEST(FluidPhaseCurveDrivers, ParameterVariationInAMoleFraction)
{
  TempDir dir(true);
  VanDerWaalsBinary fluid;
  fluid.temperature(500);
  fluid.volume(2e-4);
  fluid.plotParameterVariation(0, "b", 2, 0.2, 0.8, 0.2, "x");
  const std::vector<std::vector<double>> rows = curvefiles::textRows("parx");
  ASSERT_EQ(rows.size(), 4u);
  for (const std::vector<double>& r : rows) {
    const double x0 = r[0];
    const double mix = x0 * testfluids::kWaterB + (1 - x0) * testfluids::kCO2B;
    EXPECT_NEAR(r[1], mix, 1e-6 * mix) << x0;
    EXPECT_NEAR(r[2], testfluids::kWaterB, 1e-6 * testfluids::kWaterB) << "d/dx0";
  }
  EXPECT_NEAR(fluid.x[0], 0.8, 1e-12);
  EXPECT_NEAR(fluid.x[1], 0.2, 1e-12);
}

// Ranges that give no point, and requests that select nothing.
TEST(FluidPhaseCurveDrivers, ParameterVariationWithoutPoints)
{
  TempDir dir(true);
  VanDerWaals fluid;
  fluid.volume(2e-4);
  fluid.temperature(500);
  fluid.plotParameterVariation(0, nullptr, 0, 600, 500, 1, "r");
  EXPECT_EQ(curvefiles::readFile("parr"),
            "IGOR\nWAVES      pr           fr          dfr\nBEGIN\nEND\n");

  struct Pure : VanDerWaals {
    Pure()
    {
      delete idealInteraction;
      idealInteraction = nullptr;
    }
  } noIdealTerm;
  noIdealTerm.volume(2e-4);
  noIdealTerm.temperature(500);
  struct Case {
    const char* what;
    FluidPhase* phase;
    int term, variable;
    double step;
  } cases[] = {
      {"the ideal-gas term of a phase without one", &noIdealTerm, -1, 0, 1},
      {"a term index beyond the list", &fluid, 1, 0, 1},
      {"a negative term index other than -1", &fluid, -2, 0, 1},
      {"a variable beyond the mole fractions", &fluid, 0, 3, 1},
      {"a zero step", &fluid, 0, 0, 0},
      {"a negative step", &fluid, 0, 0, -1},
  };
  for (const Case& c : cases) {
    stdoutOf([&] { c.phase->plotParameterVariation(c.term, nullptr, c.variable, 400, 500, c.step, "n"); });
    EXPECT_FALSE(std::filesystem::exists("parn")) << c.what;
  }
  // the ideal-gas term, where there is one
  fluid.plotParameterVariation(-1, nullptr, 0, 400, 500, 50, "i");
  EXPECT_EQ(curvefiles::textRows("pari").size(), 3u);
}

// The self-check of one term prints its structure and values; an index that selects nothing
// prints nothing.
TEST(FluidPhaseCurveDrivers, CheckOfOneTerm)
{
  VanDerWaals fluid;
  fluid.temperature(500);
  fluid.volume(2e-4);
  const std::string out = stdoutOf([&] { fluid.checkInteraction(0, nullptr); });
  EXPECT_NE(out.find("-ln(1-b/V)"), std::string::npos) << out;
  EXPECT_NE(out.find("-a/RTV"), std::string::npos) << out;
  EXPECT_EQ(stdoutOf([&] { fluid.checkInteraction(3, "ignored"); }), "");
  EXPECT_NE(stdoutOf([&] { fluid.checkInteraction(-1, nullptr); }).find("lnV"),
            std::string::npos);
}
