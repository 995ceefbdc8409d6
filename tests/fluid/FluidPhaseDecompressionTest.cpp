// Isentropic and irreversible decompression of the van der Waals fluid. Its entropy is
// S = R ln(V - b) + c R ln T + const, so an isentrope keeps (V - b) T^c; the irreversible end
// state at Pex balances U(T, V) - U0 + cm (T - T0) + Pex (V - V0) = 0.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "fluid/CurveFiles.h"
#include "fluid/TestFluids.h"
#include "kaldux/fluid/CurveWriter.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/numeric/SideBracket.h"

using namespace kaldux;
using testfluids::R;
using testfluids::VanDerWaals;
using testfluids::VanDerWaalsClosedForm;

namespace {

constexpr int kColumns = 13;
const VanDerWaalsClosedForm cf;

// V at T on the isentrope through (T0, V0).
double isentropeVolume(double T0, double V0, double T)
{
  return cf.b + (V0 - cf.b) * std::pow(T0 / T, cf.c);
}

}  // namespace

TEST(FluidPhaseDecompression, IsentropicPointAtGivenTemperature)
{
  struct Case {
    const char* name;
    double T0, V0, T1;
  } cases[] = {{"compressed liquid", 500, 4e-5, 470},
               {"supercritical fluid", 800, 2e-4, 700},
               {"gas", 700, 2e-3, 600}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VanDerWaals fluid;
    const double S0 = cf.S(c.T0, c.V0);
    fluid.volume(c.V0);
    fluid.calculate_isentropic_point_at_fixed_T(c.T1, S0, c.V0);
    ASSERT_EQ(fluid.errorflag, 0);
    const double V = isentropeVolume(c.T0, c.V0, c.T1);
    EXPECT_NEAR(fluid.V, V, 1e-9 * V);
    EXPECT_NEAR(cf.S(c.T1, fluid.V), S0, 1e-7);
    EXPECT_EQ(fluid.S0, S0);
    EXPECT_NEAR(fluid.S, S0, 1e-7) << "the state functions of the last volume";
  }

  // a start in the mechanically unstable region is invalid
  VanDerWaals fluid;
  fluid.calculate_isentropic_point_at_fixed_T(500, cf.S(500, 8e-5), 8e-5);
  EXPECT_GT(cf.dPdV(500, 8e-5), 0.0);
  EXPECT_EQ(fluid.errorflag, 1);
}

TEST(FluidPhaseDecompression, IsentropicPointAtGivenPressure)
{
  struct Case {
    const char* name;
    double T0, V0, P1;  // P1 in bar
  } cases[] = {{"compressed liquid", 500, 4e-5, 300}, {"gas", 700, 2e-3, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VanDerWaals fluid;
    const double S0 = cf.S(c.T0, c.V0);
    fluid.systemSolver->set_printing_flag(1);
    fluid.calculate_isentropic_point_at_fixed_P(c.P1, S0, c.T0, c.V0);
    ASSERT_EQ(fluid.errorflag, 0);
    EXPECT_NEAR(cf.P(fluid.T, fluid.V), 1e5 * c.P1, 1e-7 * 1e5 * c.P1);
    EXPECT_NEAR(cf.S(fluid.T, fluid.V), S0, 1e-7);
    EXPECT_NEAR(fluid.V, isentropeVolume(c.T0, c.V0, fluid.T), 1e-8 * fluid.V);
    EXPECT_EQ(fluid.Ptarget, 1e5 * c.P1);
    EXPECT_EQ(fluid.systemSolver->printing, 0);
  }
}

// The state given by T and S, from the current volume, with the state report.
TEST(FluidPhaseDecompression, StateFromTemperatureAndEntropy)
{
  VanDerWaals fluid;
  fluid.volume(1e-3);
  const double S = cf.S(650, 1.5e-3);
  testing::internal::CaptureStdout();
  fluid.calculateFromTS(650, S, 1);
  const std::string report = testing::internal::GetCapturedStdout();
  ASSERT_EQ(fluid.errorflag, 0);
  EXPECT_NEAR(fluid.V, 1.5e-3, 1e-9 * 1.5e-3);
  EXPECT_NEAR(fluid.H, cf.H(650, 1.5e-3), 1e-8 * std::fabs(cf.H(650, 1.5e-3)));
  EXPECT_NEAR(fluid.fugacity[0], cf.P(650, 1.5e-3) * std::exp(cf.lnPhi(650, 1.5e-3)), 1e-3);
  EXPECT_NE(report.find("** T    650.00 K"), std::string::npos) << report;

  testing::internal::CaptureStdout();
  fluid.calculateFromTS(600, S, 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// The end state of a decompression of a hot compressed liquid against Pex, with and without
// an added heat capacity: the energy balance and P = Pex on the closed forms.
TEST(FluidPhaseDecompression, IrreversibleEndStateBalancesTheEnergy)
{
  const double T0 = 550, V0 = 4.2e-5, Pex = 3e7;
  const double U0 = cf.U(T0, V0);
  for (double cm : {0.0, 100.0}) {
    SCOPED_TRACE("cm " + std::to_string(cm));
    VanDerWaals fluid(kLiquid);
    fluid.Vl0 = V0;
    fluid.calculate_irreversible_decompression_point_at_fixed_p(T0, V0, Pex, cm, T0);
    ASSERT_EQ(fluid.errorflag, 0);
    const double T = fluid.T, V = fluid.V;
    EXPECT_LT(T, T0);
    EXPECT_NEAR(cf.P(T, V), Pex, 1e-6 * Pex);
    const double balance = cf.U(T, V) - U0 + cm * (T - T0) + Pex * (V - V0);
    EXPECT_NEAR(balance, 0.0, 1e-6);
    EXPECT_EQ(fluid.phaseKind, kLiquid);
    EXPECT_EQ(fluid.Vl0, V) << "the liquid start of the next trial";
  }
}

// The end of an irreversible expansion is the stable state at Pex that closes the balance:
// the liquid below the boiling point at Pex, the vapour above it, the one fluid above the
// critical pressure; an end between the saturated liquid and vapour is a two-phase mixture,
// refused with the boiling point (Maxwell, 10 bar: 348.638960 K). Each start with and without
// the fluid's critical volume stated: the side is the state's, not an optional constant's.
// Ends from the closed form: the stable root of the cubic at Pex (lower Gibbs energy) and
// bisection of the balance in 40-digit arithmetic.
TEST(FluidPhaseDecompression, IrreversibleEndIsTheStableStateThatClosesTheBalance)
{
  const struct {
    const char* name;
    double T0, P0;  // K, bar
    int kind;       // of the start's root
    double Pex;     // Pa
    double cm;      // J/(mol K)
    double T;       // K of the end, 0 for a two-phase end
    int endKind;
  } cases[] = {
      // boils at 348.638960 K: the liquid there has less enthalpy, the vapour more
      {"liquid 560 K, 200 bar to 10 bar", 560, 200, kLiquid, 1e6, 0, 0, kLiquid},
      {"the same with cm 100", 560, 200, kLiquid, 1e6, 100, 443.1512116308, kVapour},
      {"the same with cm 1000", 560, 200, kLiquid, 1e6, 1000, 544.8712667607, kVapour},
      {"vapour 600 K, 50 bar to 10 bar", 600, 50, kVapour, 1e6, 0, 466.9896543845, kVapour},
      {"supercritical 700 K, 50 bar to 10 bar", 700, 50, kVapour, 1e6, 0, 549.2791842053,
       kVapour},
      {"supercritical 800 K, 400 bar to 100 bar", 800, 400, kVapour, 1e7, 0, 550.428703482,
       kVapour},
      // the balance's rounding grows with cm T (5e10 J/mol here)
      {"liquid 500 K, 300 bar to 100 bar, cm 1e8", 500, 300, kLiquid, 1e7, 1e8, 499.9999935889,
       kLiquid},
  };
  for (const auto& c : cases) {
    for (bool critical : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (critical ? ", Vc stated" : ", Vc unset"));
      VanDerWaals fluid(c.kind);
      if (critical) {
        fluid.Vc = 3 * cf.b;
        fluid.TcEstimate = 8 * cf.a / (27 * R * cf.b);
      }
      fluid.calculateFromTP(c.T0, c.P0, 0);
      ASSERT_EQ(fluid.errorflag, 0);
      const std::vector<double> roots = cf.volumes(c.T0, 1e5 * c.P0);
      const double V0 = fluid.V, U0 = cf.U(c.T0, V0);
      ASSERT_NEAR(V0, c.kind == kLiquid ? roots.front() : roots.back(), 1e-9 * V0);
      fluid.calculate_irreversible_decompression_point_at_fixed_p(c.T0, V0, c.Pex, c.cm, c.T0);
      if (c.T == 0) {
        EXPECT_EQ(fluid.errorflag, 1);
        EXPECT_NE(fluid.refusal.find("the end at 10 bar is a mixture of saturated liquid and "
                                     "vapour: the liquid boiling there at 348.63896"),
                  std::string::npos)
            << fluid.refusal;
        continue;
      }
      ASSERT_EQ(fluid.errorflag, 0) << fluid.refusal;
      EXPECT_TRUE(fluid.refusal.empty()) << fluid.refusal;
      EXPECT_NEAR(fluid.T, c.T, 1e-7);
      if (critical || c.endKind == kLiquid) {  // one root both kinds find is the liquid's
        EXPECT_EQ(fluid.phaseKind, c.endKind);
      }
      const std::vector<double> end = cf.volumes(fluid.T, c.Pex);
      const double V = c.endKind == kLiquid ? end.front() : end.back();
      EXPECT_NEAR(fluid.V, V, 1e-8 * V) << "the stable root at Pex";
      EXPECT_NEAR(cf.P(fluid.T, fluid.V), c.Pex, 1e-6 * c.Pex);
      EXPECT_NEAR(cf.U(fluid.T, fluid.V) - U0 + c.cm * (fluid.T - c.T0) +
                      c.Pex * (fluid.V - V0),
                  0, irreversibleBalanceTolerance(U0, c.Pex * V0, c.cm, c.T0));
      if (end.size() == 3) {
        const double other = c.endKind == kLiquid ? end.back() : end.front();
        EXPECT_LT(cf.G(fluid.T, fluid.V), cf.G(fluid.T, other)) << "the stable root";
      }
    }
  }
}

// An isentrope of a supercritical gas stepped 1 K down to Tmin, in every form it knows.
TEST(FluidPhaseDecompression, IsentropeInEveryForm)
{
  TempDir dir(true);
  const double T0 = 800, P0 = 100;  // K, bar
  auto curve = [&](char format, const char* suffix, CurveArray* rows, double V = 0) {
    VanDerWaals fluid;
    fluid.calculateTheIsentropicCurve(T0, P0, V, -1, 700, 1000, 1e5, 1e9, format, suffix, rows);
    return fluid.errorflag;
  };
  CurveArray rows;
  EXPECT_EQ(curve(kArrayOutput, "", &rows), 0);
  ASSERT_EQ(rows.size() % kColumns, 0u);
  const size_t n = rows.size() / kColumns;
  ASSERT_EQ(n, 100u);  // 800 K down to 701 K
  const double S0 = rows[6];
  EXPECT_NEAR(cf.P(T0, 1e-6 * rows[1]), 1e5 * P0, 1e-6 * 1e5 * P0) << "the start from (T, P)";
  for (size_t k = 0; k < n; ++k) {
    const double* r = rows.data() + k * kColumns;
    ASSERT_EQ(r[0], T0 - double(k));
    ASSERT_NEAR(cf.S(r[0], 1e-6 * r[1]), S0, 1e-7) << k;
    ASSERT_NEAR(r[2], 1e-5 * cf.P(r[0], 1e-6 * r[1]), 1e-9 * r[2]) << k;
    ASSERT_NEAR(r[12], cf.M / (1e-6 * r[1]), 1e-9 * r[12]) << k;
  }

  EXPECT_EQ(curve(kIgorText, "g", nullptr), 0);
  EXPECT_EQ(curve(kTextTable, "t", nullptr), 0);
  const std::vector<std::string> igor = curvefiles::lines(curvefiles::readFile("isosg"));
  ASSERT_EQ(igor.size(), n + 4);
  EXPECT_EQ(igor[1], "WAVES     Tg\t          Vg\t          Pg\t          Ag\t          Hg"
                     "\t          Ug\t          Sg\t          Gg\t         Cvg\t         Cpg"
                     "\t         Umg\t         Hmg\t        rhog");
  const std::vector<std::string> table = curvefiles::lines(curvefiles::readFile("isost"));
  ASSERT_EQ(table.size(), n + 1);
  EXPECT_EQ(table[0].substr(0, 4), "# # ");
  for (const char* path : {"isosg", "isost"}) {
    const std::vector<std::vector<double>> text = curvefiles::textRows(path);
    ASSERT_EQ(text.size(), n) << path;
    for (size_t k = 0; k < n; ++k)
      for (int j = 0; j < kColumns; ++j) {
        const double v = rows[k * kColumns + j];
        ASSERT_NEAR(text[k][j], v, 5e-6 * std::fabs(v)) << path << " " << k << " " << j;
      }
  }

  // from (T, V) instead of (T, P): the same curve
  CurveArray fromV;
  curve(kArrayOutput, "", &fromV, 1e-6 * rows[1]);
  ASSERT_EQ(fromV.size(), rows.size());
  EXPECT_NEAR(fromV[2], P0, 1e-9 * P0);

  // a suffix that is no file name is refused, and reported
  testing::internal::CaptureStderr();
  EXPECT_EQ(curve(kIgorText, "../up", nullptr), 1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Suffix refused"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "isosup"));
  EXPECT_FALSE(std::filesystem::exists("isos../up"));
}

// Starting below Tmin: the IGOR file holds the header, one gap row and END; an isentrope of no
// point is a failure.
TEST(FluidPhaseDecompression, IsentropeThatStartsBelowTmin)
{
  TempDir dir(true);
  VanDerWaals fluid;
  const double S = cf.S(600, 1e-3);
  fluid.volume(1e-3);
  fluid.calculateTheIsentropicCurve(S, 600, -1, 650, 1000, 0, 1e9, kIgorText, "b", nullptr);
  const std::vector<std::string> lines = curvefiles::lines(curvefiles::readFile("isosb"));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[3], "nan\tnan\tnan\tnan\tnan\tnan\tnan\tnan\tnan\tnan\tnan\tnan\tnan");
  EXPECT_EQ(lines[4], "END");
  EXPECT_EQ(fluid.errorflag, 1);
}

// A step too small to move T ends the isentrope at its first row, a failure (it once repeated
// the row for ever).
TEST(FluidPhaseDecompression, IsentropeWithoutAStepThatMovesEnds)
{
  for (double dT : {0.0, -1e-20}) {
    VanDerWaals fluid;
    CurveArray rows;
    testing::internal::CaptureStderr();
    fluid.calculateTheIsentropicCurve(800, 100, 0, dT, 700, 1000, 1e5, 1e9, kArrayOutput, "",
                                      &rows);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(rows.size(), size_t(kColumns)) << dT;
    EXPECT_EQ(fluid.errorflag, 1) << dT;
    EXPECT_NE(err.find("Isentrope: the step no longer moves it"), std::string::npos) << err;
  }
}

// Where the isentrope is steeper than 1e7 Pa/K in P-T (a strongly compressed liquid) the
// tracer steps 1 bar down at a time, each point of the same entropy.
TEST(FluidPhaseDecompression, SteepIsentropeStepsInPressure)
{
  const double T0 = 500, V0 = cf.b + 2e-6;
  const double slope = cf.dPdT(T0, V0) - cf.c * (V0 - cf.b) / T0 * cf.dPdV(T0, V0);
  ASSERT_GT(slope, 1e7);
  const double P0 = cf.P(T0, V0);
  VanDerWaals fluid;
  CurveArray rows;
  fluid.volume(V0);
  fluid.calculateTheIsentropicCurve(cf.S(T0, V0), T0, -1, 300, 1000, P0 - 10.5e5, P0 + 1,
                                    kArrayOutput, "", &rows);
  const size_t n = rows.size() / kColumns;
  ASSERT_EQ(n, 12u);
  // the last row is where the path passes Pmin, within the step after the tenth, to the
  // pressure solve's residual as every row
  EXPECT_NEAR(rows[(n - 1) * kColumns + 2], 1e-5 * P0 - 10.5, 1e-3);
  EXPECT_GE(rows[(n - 1) * kColumns + 2], 1e-5 * P0 - 10.5);
  // each target is 1 bar below the pressure the last point reached
  for (size_t k = 1; k + 1 < n; ++k) {
    const double* r = rows.data() + k * kColumns;
    EXPECT_NEAR(r[2], rows[(k - 1) * kColumns + 2] - 1, 1e-4) << k;
    EXPECT_NEAR(r[2], 1e-5 * cf.P(r[0], 1e-6 * r[1]), 1e-9 * r[2]) << k;
    EXPECT_NEAR(cf.S(r[0], 1e-6 * r[1]), cf.S(T0, V0), 1e-7) << k;
    EXPECT_LT(r[0], rows[(k - 1) * kColumns]) << "the temperature falls";
  }
}
