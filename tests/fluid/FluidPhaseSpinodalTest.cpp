// Mechanical spinodal of the van der Waals fluid: the points are the roots of dP/dV = 0,
// R T V^3 = 2a (V - b)^2; the curve in every output form.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "fluid/CurveFiles.h"
#include "fluid/TestFluids.h"
#include "fluid/VanDerWaalsEquilibria.h"
#include "kaldux/fluid/CurveWriter.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/eos/anderko/AnderkoH2O.h"
#include "kaldux/eos/duan/DuanH2O.h"
#include "kaldux/water/HGK.h"
#include "kaldux/water/Hill.h"
#include "kaldux/water/Keenan.h"
#include "kaldux/water/Saul.h"
#include "kaldux/water/WagnerPruss.h"

using namespace kaldux;
using testfluids::R;
using testfluids::VanDerWaals;
using testfluids::VanDerWaalsClosedForm;

namespace {

constexpr int kColumns = 12;
constexpr double a = testfluids::kWaterA, b = testfluids::kWaterB;
const testfluids::VanDerWaalsCritical kCritical = testfluids::vanDerWaalsCritical(a, b);

double spinodal(double T, int branch)
{
  return testfluids::vanDerWaalsSpinodalVolume(a, b, T, branch);
}

// Spinodal temperature at V: R T V^3 = 2a (V - b)^2.
double spinodalTemperature(double V)
{
  return 2 * a * (V - b) * (V - b) / (R * V * V * V);
}

struct Curve {
  CurveArray rows;
  short errorflag;
};

Curve spinodalCurve(char branch, double Tmin, char format, const std::string& path,
                    const char* suffix = "", CurveArray initial = {})
{
  VanDerWaals fluid;
  Curve c{std::move(initial), 0};
  testing::internal::CaptureStdout();
  fluid.calculateSpinodalCurve(path.c_str(), 0.97 * kCritical.Tc, 1.05 * kCritical.Vc, branch,
                               Tmin, format, suffix, &c.rows);
  testing::internal::GetCapturedStdout();
  c.errorflag = fluid.errorflag;
  return c;
}

}  // namespace

TEST(FluidPhaseSpinodal, SpinodalVolumeAtTemperature)
{
  const VanDerWaalsClosedForm cf;
  for (double Tr : {0.5, 0.7, 0.9, 0.99}) {
    for (int branch : {0, 1}) {
      SCOPED_TRACE("Tr " + std::to_string(Tr) + " branch " + std::to_string(branch));
      const double T = Tr * kCritical.Tc;
      const double exact = spinodal(T, branch);
      VanDerWaals fluid;
      fluid.calculateSpinodalPoint(T, branch == 0 ? 1.01 * exact : 0.97 * exact);
      ASSERT_EQ(fluid.errorflag, 0);
      EXPECT_NEAR(fluid.V, exact, 1e-10 * exact);
      EXPECT_NEAR(fluid.P, cf.P(T, exact), 1e-6 * std::fabs(cf.P(T, exact)) + 1e-3);
      EXPECT_NEAR(cf.dPdV(T, fluid.V), 0.0, 1e-8 * R * T / ((exact - b) * (exact - b)));
    }
  }

  // a negative trial volume is an evaluation error, reported through both flags
  VanDerWaals fluid;
  fluid.calculateSpinodalPoint(500, -1e-4);
  EXPECT_EQ(fluid.errorflag, 1);
  EXPECT_EQ(fluid.evaluationError, 1);
  // which does not fail the next solve on the same phase
  const double T = 0.9 * kCritical.Tc;
  fluid.calculateSpinodalPoint(T, 0.97 * spinodal(T, 1));
  EXPECT_EQ(fluid.errorflag, 0);
  EXPECT_NEAR(fluid.V, spinodal(T, 1), 1e-10 * spinodal(T, 1));
}

TEST(FluidPhaseSpinodal, SpinodalTemperatureAtVolume)
{
  for (double Vr : {0.6, 0.8, 1.5, 3.0}) {
    SCOPED_TRACE("Vr " + std::to_string(Vr));
    const double V = Vr * kCritical.Vc;
    const double exact = spinodalTemperature(V);
    VanDerWaals fluid;
    testing::internal::CaptureStdout();
    fluid.calculateSpinodalPoint1(V, 0.97 * exact);
    const std::string line = testing::internal::GetCapturedStdout();
    ASSERT_EQ(fluid.errorflag, 0);
    EXPECT_NEAR(fluid.T, exact, 1e-9 * exact);
    char expected[200];
    std::snprintf(expected, sizeof expected,
                  "Tsp : %12.2f K\t\t V : %12.2f cm3/mol\t\t Psp : %12.2f bar\n", fluid.T,
                  1e6 * V, 1e-5 * fluid.P);
    EXPECT_EQ(line, expected);
  }
  // nothing printed for a point that is not found
  VanDerWaals fluid;
  testing::internal::CaptureStdout();
  fluid.calculateSpinodalPoint1(kCritical.Vc, -10);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(fluid.errorflag, 1);
}

// Points of the spinodal at given pressure and at given entropy, on both branches.
TEST(FluidPhaseSpinodal, SpinodalPointsAtPressureAndAtEntropy)
{
  const VanDerWaalsClosedForm cf;
  for (int branch : {0, 1}) {
    SCOPED_TRACE("branch " + std::to_string(branch));
    const double T = 0.85 * kCritical.Tc;
    const double V = spinodal(T, branch);

    VanDerWaals fluid;
    fluid.systemSolver->set_printing_flag(0);
    fluid.calculateSpinodalPoint2(1e-5 * cf.P(T, V), 1.01 * V, 1.005 * T);
    ASSERT_EQ(fluid.errorflag, 0);
    EXPECT_NEAR(fluid.T, T, 1e-8 * T);
    EXPECT_NEAR(fluid.V, V, 1e-8 * V);
    EXPECT_EQ(fluid.Ptarget, 1e5 * (1e-5 * cf.P(T, V)));

    VanDerWaals other;
    other.systemSolver->set_printing_flag(1);
    other.calculateSpinodalPointFixedS(cf.S(T, V), 1.01 * V, 1.005 * T);
    ASSERT_EQ(other.errorflag, 0);
    EXPECT_NEAR(other.T, T, 1e-8 * T);
    EXPECT_NEAR(other.V, V, 1e-8 * V);
    EXPECT_EQ(other.systemSolver->printing, 0) << "the entropy solve turns printing off";
  }
}

// Both branches from the critical row down in steps of 0.5 K, against the roots of dP/dV.
TEST(FluidPhaseSpinodal, CurveBranches)
{
  const double Tmin = 0.6 * kCritical.Tc;
  for (char branch : {char(0), char(1)}) {
    SCOPED_TRACE("branch " + std::to_string(branch));
    const Curve curve = spinodalCurve(branch, Tmin, kArrayOutput, "");
    ASSERT_EQ(curve.rows.size() % kColumns, 0u);
    const size_t n = curve.rows.size() / kColumns;
    ASSERT_GT(n, 400u);
    const double* first = curve.rows.data();
    EXPECT_NEAR(first[0], kCritical.Tc, 1e-8 * kCritical.Tc);
    EXPECT_NEAR(first[2], 1e6 * kCritical.Vc, 1e-8 * 1e6 * kCritical.Vc);
    EXPECT_NEAR(first[1], 1e-5 * kCritical.Pc, 1e-8 * 1e-5 * kCritical.Pc);
    const VanDerWaalsClosedForm cf;
    for (size_t k = 1; k < n; ++k) {
      const double* r = curve.rows.data() + k * kColumns;
      ASSERT_NEAR(r[0], first[0] - 0.5 * k, 1e-9) << k;
      const double V = spinodal(r[0], branch);
      ASSERT_NEAR(1e-6 * r[2], V, 1e-9 * V) << k;
      if (k % 50 == 0) {
        EXPECT_NEAR(r[1], 1e-5 * cf.P(r[0], V), 1e-6 * std::fabs(r[1]) + 1e-8) << k;
        EXPECT_NEAR(r[3], 0.001 * cf.H(r[0], V), 1e-8 * std::fabs(r[3])) << k;
        EXPECT_NEAR(r[7], cf.S(r[0], V), 1e-8 * std::fabs(r[7])) << k;
        EXPECT_NEAR(r[11], cf.M / V, 1e-9 * cf.M / V) << k;
        EXPECT_NEAR(r[9], 0.001 * cf.U(r[0], V) / cf.M, 1e-8 * std::fabs(r[9])) << k;
      }
    }
    const double last = curve.rows[(n - 1) * kColumns];
    EXPECT_GE(last, Tmin);
    EXPECT_LT(last, Tmin + 0.5);
  }
}

// Below the model's published range a branch has no point: it stopped at its last row above
// the lowest temperature of the range (Tc - 20 K for an edge at Tc - 20.3 K), while the
// mixture's spinodal steps to the edge itself. Now both take that last step: the last row lies
// at the edge, on the spinodal there, and the branch ends with the flag clear.
TEST(FluidPhaseSpinodal, CurveEndsAtTheLowestTemperatureOfTheModelsRange)
{
  for (char branch : {char(0), char(1)}) {
    SCOPED_TRACE("branch " + std::to_string(branch));
    VanDerWaals fluid;
    const double edge = kCritical.Tc - 20.3;
    fluid.setPublishedRange(edge, 0, 0);
    CurveArray rows;
    testing::internal::CaptureStderr();
    fluid.calculateSpinodalCurve("", 0.97 * kCritical.Tc, 1.05 * kCritical.Vc, branch,
                                 0.6 * kCritical.Tc, kArrayOutput, "", &rows);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(fluid.errorflag, 0) << err;
    EXPECT_NE(err.find("the lowest temperature of the model's published range"),
              std::string::npos)
        << err;
    ASSERT_EQ(rows.size() % kColumns, 0u);
    const size_t n = rows.size() / kColumns;
    ASSERT_EQ(n, 42u);  // Tc, Tc - 0.5 .. Tc - 20, the edge
    const double* last = rows.data() + (n - 1) * kColumns;
    EXPECT_EQ(last[0], edge);
    const double V = spinodal(edge, branch);
    EXPECT_NEAR(1e-6 * last[2], V, 1e-9 * V);
    EXPECT_NEAR(last[-kColumns], kCritical.Tc - 20, 1e-9);
  }
}

// Codes 1, 2, 4 and 6 hold the same rows; code 5 (like 0 and 3) writes nothing. The text
// header stands on its own line with or without a suffix.
TEST(FluidPhaseSpinodal, CurveInEveryForm)
{
  TempDir dir(true);
  const double Tmin = 0.9 * kCritical.Tc;
  const Curve array = spinodalCurve(1, Tmin, kArrayOutput, "");
  const size_t n = array.rows.size() / kColumns;
  ASSERT_GT(n, 100u);

  spinodalCurve(1, Tmin, kBinaryGathered, "spino.bin");
  EXPECT_EQ(curvefiles::readDoubles("spino.bin"), array.rows);

  struct Text {
    char format;
    const char* path;
    const char* suffix;
    const char* header;
  } texts[] = {
      {kIgorText, "spino1s.itx", "g",
       "WAVES      Tg            Pg            Vg            Hg            Ag            Gg"
       "            Ug            Sg            cg           Umg           Hmg          rhog"},
      {kIgorText, "spino1.itx", "",
       "WAVES      T            P            V            H            A            G"
       "            U            S            c           Um           Hm          rho"},
      {kTextTable, "spino2s.txt", "g",
       "#         T(1)          P(2)          V(3)          H(4)          A(5)          G(6)"
       "          U(7)          S(8)          c(9)        Um(10)        Hm(11)       rho(12)"},
      {kTextTable, "spino2.txt", nullptr,
       "#         T(1)          P(2)          V(3)          H(4)          A(5)          G(6)"
       "          U(7)          S(8)          c(9)        Um(10)        Hm(11)       rho(12)"},
  };
  // printed: T with 2 decimals, P with 5, the others with 6 significant digits
  const double absolute[kColumns] = {0.005, 5e-6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (const Text& t : texts) {
    SCOPED_TRACE(t.path);
    spinodalCurve(1, Tmin, t.format, t.path, t.suffix);
    const std::vector<std::string> lines = curvefiles::lines(curvefiles::readFile(t.path));
    const size_t headerLine = t.format == kIgorText ? 1 : 0;
    ASSERT_GT(lines.size(), headerLine);
    EXPECT_EQ(lines[headerLine], t.header);
    if (t.format == kIgorText) {
      EXPECT_EQ(lines[0], "IGOR");
      EXPECT_EQ(lines[2], "BEGIN");
      EXPECT_EQ(lines.back(), "END");
    }
    const std::vector<std::vector<double>> rows = curvefiles::textRows(t.path);
    ASSERT_EQ(rows.size(), n);
    for (size_t k = 0; k < n; ++k)
      for (int j = 0; j < kColumns; ++j) {
        const double v = array.rows[k * kColumns + j];
        ASSERT_NEAR(rows[k][j], v, absolute[j] + 5e-6 * std::fabs(v)) << k << " " << j;
      }
  }

  for (char none : {char(0), char(3), char(5)}) {
    const Curve quiet = spinodalCurve(1, Tmin, none, "quiet", "", CurveArray{4.0});
    EXPECT_EQ(quiet.rows, CurveArray{4.0});
    EXPECT_FALSE(std::filesystem::exists("quiet"));
  }

  // a suffix that is no wave name (a line end would start an IGOR command line): no file
  testing::internal::CaptureStderr();
  const Curve refused = spinodalCurve(1, Tmin, kIgorText, "refused", "l\nX Kill");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Suffix refused"), std::string::npos);
  EXPECT_EQ(refused.errorflag, 1);
  EXPECT_FALSE(std::filesystem::exists("refused"));
}

TEST(FluidPhaseSpinodal, CurveThatEndsAtItsFirstRow)
{
  // Tmin above Tc - 0.5: the critical row only
  const Curve high = spinodalCurve(0, kCritical.Tc - 0.4, kArrayOutput, "");
  ASSERT_EQ(high.rows.size(), size_t(kColumns));
  EXPECT_NEAR(high.rows[0], kCritical.Tc, 1e-8 * kCritical.Tc);

  // a failed critical search: the status flag, and no row of the state reached, inside the
  // covolume, which no phase has (it was written as the curve's first row)
  VanDerWaals fluid;
  CurveArray rows;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  fluid.calculateSpinodalCurve("", 600, 1e-11, 0, 300, kArrayOutput, "", &rows);
  testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(fluid.errorflag, 1);
  EXPECT_NE(err.find("no critical point found from T = 600 K"), std::string::npos) << err;
}

namespace {

// A water model's spinodal branch from its critical point down to 230 K, as the tables of a
// document and fluid-commands' spino trace it.
struct WaterBranch {
  const char* what;
  std::unique_ptr<WaterEOS> (*model)();
  char branch;
  const char* said;  // in what the trace says ("" for nothing)
  double lastRowBelow;  // K: the written rows reach below it
};

template <class Model>
std::unique_ptr<WaterEOS> make()
{
  return std::make_unique<Model>(kLiquid);
}

// The whole branch of a water model, from its critical point to its lowest temperature, as rows
// of kColumns; the messages of the trace in err.
CurveArray waterBranch(WaterEOS& water, char branch, std::string& err)
{
  CurveArray rows;
  testing::internal::CaptureStderr();
  water.calculateSpinodalCurve("", water.TcEstimate, water.VcEstimate, branch, water.Tmin,
                               kArrayOutput, "", &rows);
  err = testing::internal::GetCapturedStderr();
  return rows;
}

// A row of the trace that is no spinodal point of the model as its own TV gives it.
void expectSpinodalRow(WaterEOS& model, const double* row)
{
  const double T = row[0], P = 1e5 * row[1], V = 1e-6 * row[2];
  model.calculateFromTV(T, V, 0);
  ASSERT_EQ(model.errorflag, 0) << T;
  EXPECT_EQ(model.refusalOfState(false), "") << T;
  EXPECT_NEAR(model.P, P, 1e-6 * std::fabs(P) + 1e-3) << T;
  // dP/dV = 0: against the scale of an ideal gas's R T / V^2
  EXPECT_LT(std::fabs(model.dPdV) * V * V / (R * T), 1e-6) << T;
}

}  // namespace

// Saul and Wagner's liquid branch was discarded whole below 260.06 K: each start volume was
// predicted from the one before, never from the point found, and had drifted 5 cm3/mol off the
// branch until Newton landed on the other one. Keenan's gas branch (264.09 K) and Anderko's
// liquid branch (326.11 K) reach a temperature where they turn back (A_VVV = 0 off the critical
// point): Keenan's has no point below and ends there, written, with the flag clear. Anderko's
// (and Keenan's liquid at 273.24 K) went on from the model's next root of A_VV below, a
// separate stretch of low density (Anderko's 51.7 cm3/mol at 325.61 K, after 23.1 at 381.12 K),
// written as the liquid's limit; they end at the turn now, with the flag clear, and the trace
// says where and why. Each row written is a spinodal point of the model that its TV gives and
// accepts, and the written rows make no jump in V.
TEST(FluidPhaseSpinodal, WaterModelBranchesEndWhereTheModelHasThem)
{
  const WaterBranch cases[] = {
      {"Saul and Wagner, liquid", make<Saul>, 0, "", 230.6},
      {"Saul and Wagner, gas", make<Saul>, 1, "", 230.6},
      // their rows end where the Cv of the branch falls below 3R (Keenan's liquid at 283.245 K,
      // its gas at 314.745 K, Anderko H2O's liquid at 385.119 K), which the trace says
      {"Keenan, liquid", make<Keenan>, 0,
       "the liquid branch ends at T = 273.24 K, V = 25.7617 cm3/mol, P = -2605.65 bar, where it "
       "turns back",
       283.25},
      {"Keenan, gas", make<Keenan>, 1,
       "the gas branch, the model's own spinodal, leaves out the states the model itself "
       "refuses or takes for no phase (at T = 314.24 K, "
       "V = 2123.54 cm3/mol: is no phase (its heat capacity at constant volume, 24.90 J/(mol K) "
       "with the model's ideal-gas part, is below 24.9430 J/(mol K) (3R)",
       314.75},
      {"Anderko H2O, liquid", make<AnderkoH2O>, 0,
       "the liquid branch ends at T = 326.11 K, V = 25.3076 cm3/mol, P = -493.796 bar, where it "
       "turns back: the next point found, at T = 325.61 K, V = 51.7469 cm3/mol",
       385.12},
      {"Anderko H2O, gas", make<AnderkoH2O>, 1, "", 230.6},
      {"IAPWS-95, liquid", make<WagnerPruss>, 0, "", 230.6},
      {"IAPWS-95, gas", make<WagnerPruss>, 1, "", 230.6},
  };
  for (const WaterBranch& c : cases) {
    SCOPED_TRACE(c.what);
    const std::unique_ptr<WaterEOS> water = c.model();
    std::string err;
    const CurveArray rows = waterBranch(*water, c.branch, err);
    EXPECT_EQ(water->errorflag, 0) << err;
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
    ASSERT_GE(rows.size(), size_t(100 * kColumns));
    ASSERT_EQ(rows.size() % kColumns, 0u);
    EXPECT_LT(rows[rows.size() - kColumns], c.lastRowBelow);
    const std::unique_ptr<WaterEOS> check = c.model();
    for (size_t k = 0; k < rows.size(); k += kColumns)
      expectSpinodalRow(*check, &rows[k]);
    // past the first step from the critical point (HGK's liquid limit lies past a loop of its
    // isotherm there), a written row lies within a tenth in V of the one before
    for (size_t k = 2 * kColumns; k < rows.size(); k += kColumns)
      EXPECT_LT(std::fabs(rows[k + 2] - rows[k - kColumns + 2]), 0.1 * rows[k - kColumns + 2])
          << rows[k] << " K";
  }
}

// The spinodal of the reference model is IAPWS-95's (python3-iapws: dP/drho = 0 of its
// Helmholtz energy, bisected); Saul and Wagner's liquid branch lies within 0.3 % of its volume at
// 300 K, where the two equations agree.
TEST(FluidPhaseSpinodal, WaterSpinodalsAgainstIAPWS95)
{
  const struct {
    const char* what;
    std::unique_ptr<WaterEOS> (*model)();
    char branch;
    double T, P, V;  // K, bar, cm3/mol
    double relV, relP;
  } cases[] = {
      {"IAPWS-95 liquid, 400 K", make<WagnerPruss>, 0, 400.096, -1427.2703, 22.354779, 1e-6, 1e-5},
      {"IAPWS-95 liquid, 300 K", make<WagnerPruss>, 0, 300.096, -1659.7101, 20.184476, 1e-6, 1e-5},
      {"IAPWS-95 liquid, 250 K", make<WagnerPruss>, 0, 250.096, -569.18904, 19.132586, 1e-6, 1e-5},
      {"IAPWS-95 gas, 400 K", make<WagnerPruss>, 1, 400.096, 6.6337918, 3943.7551, 1e-6, 1e-5},
      {"IAPWS-95 gas, 300 K", make<WagnerPruss>, 1, 300.096, 0.39980419, 49148.312, 1e-6, 1e-5},
      {"Saul and Wagner liquid, 300 K", make<Saul>, 0, 300.067, -1659.4226, 20.183872, 3e-3, 1e-2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::unique_ptr<WaterEOS> water = c.model();
    std::string err;
    const CurveArray rows = waterBranch(*water, c.branch, err);
    ASSERT_EQ(water->errorflag, 0) << err;
    const double* row = nullptr;
    for (size_t k = 0; k < rows.size(); k += kColumns)
      if (std::fabs(rows[k] - c.T) < 2e-3)
        row = &rows[k];
    ASSERT_NE(row, nullptr);
    EXPECT_NEAR(row[2], c.V, c.relV * c.V);
    EXPECT_NEAR(row[1], c.P, c.relP * std::fabs(c.P));
  }
}

namespace {

std::unique_ptr<WaterEOS> makeDuan()
{
  return std::make_unique<DuanH2O>(kLiquid, 0);
}

CurveArray waterBranch(WaterEOS& water, char branch, std::string* said = nullptr)
{
  CurveArray rows;
  testing::internal::CaptureStderr();
  water.calculateSpinodalCurve("", water.TcEstimate, water.VcEstimate, branch, water.Tmin,
                               kArrayOutput, "", &rows);
  const std::string err = testing::internal::GetCapturedStderr();
  if (said)
    *said = err;
  return rows;
}

// The liquid's limit on the isotherm at T (K): followed from a dense liquid of 30 cm3/mol in
// steps of 0.01 cm3/mol to the first volume where TV gives dP/dV >= 0, then bisected (cm3/mol).
double firstLimitFromTheLiquid(WaterEOS& water, double T)
{
  const auto rises = [&](double v) {
    water.calculateFromTV(T, 1e-6 * v, 0);
    return !(water.dPdV < 0);
  };
  for (double v = 30; v < 80; v += 0.01)
    if (rises(v + 0.01)) {
      double a = v, b = v + 0.01;
      for (int k = 0; k < 60; ++k)
        (rises(0.5 * (a + b)) ? b : a) = 0.5 * (a + b);
      return a;
    }
  return 0;
}

}  // namespace

// Every row of each water model's two branches is the limit of its phase: TV takes the state
// just on the phase's side (0.01 % smaller in V for the liquid, larger for the gas) for a phase.
// HGK's liquid branch followed the second loop its isotherms have on the liquid side close to its
// critical point, from 646.62 to 641.62 K (V growing from 56.9 to 60.4 cm3/mol as T fell, TV
// calling the liquid beside every row a volume between the spinodals).
TEST(FluidPhaseSpinodal, EveryRowIsTheLimitOfItsPhase)
{
  const struct {
    const char* what;
    std::unique_ptr<WaterEOS> (*model)();
  } models[] = {
      {"IAPWS-95", make<WagnerPruss>}, {"Anderko H2O", make<AnderkoH2O>}, {"Hill", make<Hill>},
      {"Saul and Wagner", make<Saul>}, {"HGK", make<HGK>},                {"Keenan", make<Keenan>},
      {"Duan", makeDuan},
  };
  for (const auto& m : models)
    for (const char branch : {char(0), char(1)}) {
      SCOPED_TRACE(std::string(m.what) + (branch == 0 ? ", liquid" : ", gas"));
      const std::unique_ptr<WaterEOS> water = m.model();
      const CurveArray rows = waterBranch(*water, branch);
      ASSERT_EQ(rows.size() % kColumns, 0u);
      const std::unique_ptr<WaterEOS> check = m.model();
      int accepted = 0, refused = 0;
      for (size_t k = 0; k < rows.size(); k += kColumns) {
        const double T = rows[k], V = 1e-6 * rows[k + 2] * (branch == 0 ? 1 - 1e-4 : 1 + 1e-4);
        check->refusal.clear();
        check->calculateFromTV(T, V, 0);
        const std::string why = check->errorflag == 0 ? check->refusalOfState(true) : "no state";
        if (why.empty())
          ++accepted;
        else if (refused++ < 3)
          ADD_FAILURE() << "at T = " << T << " K, V = " << rows[k + 2] << " cm3/mol: " << why;
      }
      EXPECT_EQ(refused, 0) << accepted << " rows accepted";
    }
}

// HGK's liquid spinodal close to its critical point is the liquid's limit, the first volume
// where dP/dV = 0 coming from the liquid (firstLimitFromTheLiquid, a scan of the model's own
// TV independent of the trace): about 45.63 cm3/mol at 645.62 K, 43.7 cm3/mol and 211.5 bar at
// 644.12 K, 42.05 cm3/mol and 203.0 bar at 641.62 K, where the table had 58.88 and 60.43
// cm3/mol at the last two. The trace says where it passed the loop. The branch ends at HGK's
// hottest served saturated pair, 646.0986155 K: no row above it.
TEST(FluidPhaseSpinodal, HGKLiquidBranchPassesTheLoopOfItsIsotherms)
{
  HGK water(kLiquid);
  std::string said;
  const CurveArray rows = waterBranch(water, 0, &said);
  EXPECT_EQ(water.errorflag, 0) << said;
  EXPECT_NE(said.find("the liquid branch passes a loop of the isotherm"), std::string::npos)
      << said;
  HGK check(kLiquid);
  int compared = 0;
  for (size_t k = 0; k < rows.size() && rows[k] > 635; k += kColumns) {
    EXPECT_LE(rows[k], 646.0986155) << rows[k];
    const double T = rows[k];
    const double V = firstLimitFromTheLiquid(check, T);
    ASSERT_GT(V, 0) << T;
    EXPECT_NEAR(rows[k + 2], V, 1e-6 * V) << T;
    check.calculateFromTV(T, 1e-6 * V, 0);
    EXPECT_NEAR(rows[k + 1], 1e-5 * check.P, 1e-5) << T;
    ++compared;
  }
  // every half kelvin from 645.62 K down to 635.12 K
  EXPECT_EQ(compared, 22);
  // firstLimitFromTheLiquid at the rows' temperatures (the critical point found, 647.12284 K,
  // less 3, 6 and 11 steps of 0.5 K)
  const struct {
    double T, V, P;  // K, cm3/mol, bar
  } points[] = {{645.62284, 45.6256, 216.26716},
                {644.12284, 43.737809, 211.52110},
                {641.62284, 42.052164, 203.01150}};
  for (const auto& p : points) {
    const double* row = nullptr;
    for (size_t k = 0; k < rows.size(); k += kColumns)
      if (std::fabs(rows[k] - p.T) < 1e-4)
        row = &rows[k];
    ASSERT_NE(row, nullptr) << p.T;
    EXPECT_NEAR(row[2], p.V, 1e-4) << p.T;
    EXPECT_NEAR(row[1], p.P, 1e-4) << p.T;
  }
}
