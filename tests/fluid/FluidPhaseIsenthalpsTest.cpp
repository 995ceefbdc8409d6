// Isenthalpic points and isenthalps of the van der Waals fluid, against its closed forms: H is
// constant along the curve, and the curve has its maximum temperature on the Joule-Thomson
// inversion curve of van der Waals, Pr = 24 sqrt(3 Tr) - 12 Tr - 27 in reduced units.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "fluid/CurveFiles.h"
#include "fluid/TestFluids.h"
#include "fluid/VanDerWaalsEquilibria.h"
#include "kaldux/eos/duan/DuanH2O.h"
#include "kaldux/fluid/CurveEnd.h"
#include "kaldux/fluid/CurveWriter.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/water/HGK.h"
#include "kaldux/water/Hill.h"
#include "kaldux/water/Keenan.h"
#include "kaldux/water/WagnerPruss.h"

using namespace kaldux;
using testfluids::VanDerWaals;
using testfluids::VanDerWaalsClosedForm;

namespace {

constexpr int kColumns = 13;
const VanDerWaalsClosedForm cf;
const testfluids::VanDerWaalsCritical kCritical = testfluids::vanDerWaalsCritical(cf.a, cf.b);

// Inversion pressure (Pa) of van der Waals at T.
double inversionPressure(double T)
{
  const double Tr = T / kCritical.Tc;
  return (24 * std::sqrt(3 * Tr) - 12 * Tr - 27) * kCritical.Pc;
}

}  // namespace

TEST(FluidPhaseIsenthalps, IsenthalpicPointAtGivenTemperature)
{
  struct Case {
    const char* name;
    double T0, V0, T1;
  } cases[] = {{"compressed liquid", 500, 4e-5, 480}, {"gas", 900, 5e-4, 850}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VanDerWaals fluid;
    const double H = cf.H(c.T0, c.V0);
    fluid.calculate_isenthalpic_point_at_fixed_T(c.T1, H, c.V0);
    ASSERT_EQ(fluid.errorflag, 0);
    EXPECT_EQ(fluid.T, c.T1);
    EXPECT_NEAR(cf.H(c.T1, fluid.V), H, 1e-9 * std::fabs(H));
    EXPECT_LT(cf.dPdV(c.T1, fluid.V), 0.0);
    EXPECT_EQ(fluid.H0, H);
  }

  // a start in the mechanically unstable region is invalid
  VanDerWaals fluid;
  ASSERT_GT(cf.dPdV(500, 8e-5), 0.0);
  fluid.calculate_isenthalpic_point_at_fixed_T(500, cf.H(500, 8e-5), 8e-5);
  EXPECT_EQ(fluid.errorflag, 1);
}

// At given pressure: the state of the enthalpy and the pressure, solved to a residue of 1e-6,
// after which the solver's bound is 1e-8 whatever it was before.
TEST(FluidPhaseIsenthalps, IsenthalpicPointAtGivenPressure)
{
  struct Case {
    const char* name;
    double T0, V0, P1;  // P1 in bar
  } cases[] = {{"compressed liquid", 500, 4e-5, 700}, {"gas", 900, 5e-4, 120}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VanDerWaals fluid;
    const double H = cf.H(c.T0, c.V0);
    fluid.systemSolver->set_printing_flag(1);
    fluid.systemSolver->set_maximum_residue(0.5);
    fluid.calculate_isenthalpic_point_at_fixed_P(c.P1, H, c.T0, c.V0);
    ASSERT_EQ(fluid.errorflag, 0);
    // to the loose residue bound of this solve
    EXPECT_NEAR(cf.P(fluid.T, fluid.V), 1e5 * c.P1, 1e-6 * 1e5 * c.P1);
    EXPECT_NEAR(cf.H(fluid.T, fluid.V), H, 1e-6 * std::fabs(H));
    EXPECT_EQ(fluid.Ptarget, 1e5 * c.P1);
    EXPECT_EQ(fluid.systemSolver->printing, 0);
    EXPECT_EQ(fluid.systemSolver->maximumResidue, 1e-8);
  }
}

// An isenthalp of the supercritical fluid from Tr = 2, Pr = 15 down to 10 bar: H constant,
// the steps chosen by (dP/dT)_H = 1/mu_JT (2 bar down where |1/mu| > 1e6 Pa/K, else 1 K where
// the pressure falls), and the maximum temperature on the inversion curve.
TEST(FluidPhaseIsenthalps, IsenthalpCrossesTheInversionCurveAtItsMaximumTemperature)
{
  const double T0 = 2 * kCritical.Tc, P0 = 15 * kCritical.Pc;
  VanDerWaals fluid;
  CurveArray rows;
  fluid.calculateTheIsenthalpicCurve(T0, 1e-5 * P0, 0, -1, 300, 5000, 1e6, 1e10, kArrayOutput,
                                     "", &rows);
  EXPECT_EQ(fluid.errorflag, 0);
  ASSERT_EQ(rows.size() % kColumns, 0u);
  const size_t n = rows.size() / kColumns;
  ASSERT_GT(n, 1000u);
  const double H0 = rows[4];
  auto row = [&](size_t k) { return rows.data() + k * kColumns; };
  size_t top = 0;
  for (size_t k = 0; k < n; ++k) {
    const double* r = row(k);
    const double T = r[0], V = 1e-6 * r[1];
    ASSERT_NEAR(cf.H(T, V), H0, 1e-9 * H0) << k;
    ASSERT_NEAR(1e5 * r[2], cf.P(T, V), 1e-9 * cf.P(T, V)) << k;
    ASSERT_NEAR(r[12], cf.M / V, 1e-9 * r[12]) << k;
    if (r[0] > row(top)[0])
      top = k;
    if (k + 1 == n)
      break;
    // the step to the next point
    const double slope = 1 / cf.JT(T, V);
    const double* next = row(k + 1);
    if (std::fabs(std::fabs(slope) - 1e6) < 1e-3 * 1e6)
      continue;  // too close to the border to tell
    if (k + 2 == n) {
      // the last row, where the path passes Pmin within its step, lies on it
      ASSERT_NEAR(next[2], 10.0, 1e-9) << "the last row at Pmin";
      continue;
    }
    if (std::fabs(slope) > 1e6) {
      ASSERT_NEAR(next[2], r[2] - 2, 1e-6) << "2 bar down " << k;
    } else {
      ASSERT_NEAR(next[0], slope < 0 ? T + 1 : T - 1, 1e-9) << "1 K where P falls " << k;
      ASSERT_LT(next[2], r[2]) << k;
    }
  }
  EXPECT_GE(row(n - 1)[2], 10.0) << "down to Pmin";
  EXPECT_LT(row(n - 1)[2], 20.0) << "down to Pmin";

  // the maximum temperature lies on the inversion curve, within the 2 bar steps there
  ASSERT_GT(top, 0u);
  ASSERT_LT(top, n - 1);
  const double* r = row(top);
  EXPECT_NEAR(1e5 * r[2], inversionPressure(r[0]), 2.5e5);
  EXPECT_LT(cf.JT(row(top - 1)[0], 1e-6 * row(top - 1)[1]), 0.0) << "heating above it";
  EXPECT_GT(cf.JT(row(top + 1)[0], 1e-6 * row(top + 1)[1]), 0.0) << "cooling below it";
}

// The curve in every form it knows, the text rows equal to the array rows; the gap row of a
// start below Tmin; the overload through (T, V).
TEST(FluidPhaseIsenthalps, OutputForms)
{
  TempDir dir(true);
  const double T0 = 900, V0 = 3e-4;
  auto curve = [&](char format, const char* suffix, CurveArray* rows, double Tmin = 850) {
    VanDerWaals fluid;
    fluid.calculateTheIsenthalpicCurve(T0, 0, V0, -1, Tmin, 1000, 1e5, 1e9, format, suffix,
                                       rows);
    return fluid.errorflag;
  };
  CurveArray rows;
  EXPECT_EQ(curve(kArrayOutput, "", &rows), 0);
  ASSERT_EQ(rows.size() % kColumns, 0u);
  const size_t n = rows.size() / kColumns;
  ASSERT_GT(n, 10u);
  EXPECT_EQ(rows[0], T0);
  EXPECT_NEAR(rows[1], 1e6 * V0, 1e-9);
  EXPECT_NEAR(rows[4], cf.H(T0, V0), 1e-9 * cf.H(T0, V0)) << "the enthalpy of (T, V)";

  EXPECT_EQ(curve(kIgorText, "g", nullptr), 0);
  EXPECT_EQ(curve(kTextTable, "t", nullptr), 0);
  const std::vector<std::string> igor = curvefiles::lines(curvefiles::readFile("isohg"));
  ASSERT_EQ(igor.size(), n + 4);
  EXPECT_EQ(igor[1], "WAVES     Tg\t          Vg\t          Pg\t          Ag\t          Hg"
                     "\t          Ug\t          Sg\t          Gg\t         Cvg\t         Cpg"
                     "\t         Umg\t         Hmg\t        rhog");
  EXPECT_EQ(igor.back(), "END");
  const std::vector<std::string> table = curvefiles::lines(curvefiles::readFile("isoht"));
  ASSERT_EQ(table.size(), n + 1);
  EXPECT_EQ(table[0].substr(0, 16), "# #         T(1)");
  for (const char* path : {"isohg", "isoht"}) {
    const std::vector<std::vector<double>> text = curvefiles::textRows(path);
    ASSERT_EQ(text.size(), n) << path;
    for (size_t k = 0; k < n; ++k)
      for (int j = 0; j < kColumns; ++j) {
        const double v = rows[k * kColumns + j];
        ASSERT_NEAR(text[k][j], v, 5e-6 * std::fabs(v)) << path << " " << k << " " << j;
      }
  }

  // other forms write nothing
  CurveArray untouched{1.0};
  EXPECT_EQ(curve(kBinaryGathered, "b", &untouched), 0);
  EXPECT_EQ(untouched.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists("isohb"));

  // below Tmin from the start: header, gap row, END, and no point is a failure
  EXPECT_EQ(curve(kIgorText, "m", nullptr, 950), 1);
  const std::vector<std::string> gap = curvefiles::lines(curvefiles::readFile("isohm"));
  ASSERT_EQ(gap.size(), 5u);
  EXPECT_EQ(gap[3], "nan\tnan\tnan\tnan\tnan\tnan\tnan\tnan\tnan\tnan\tnan\tnan\tnan");
}

// A model without an ideal-gas part gives no heat capacity: the Cv and Cp columns of its
// isenthalps and isentropes hold nan (they held the residual terms' values), every other
// column a number.
TEST(FluidPhaseIsenthalps, NoHeatCapacityOnThePathsOfAModelWithoutAnIdealGasPart)
{
  const double T0 = 2 * kCritical.Tc, P0 = 15 * kCritical.Pc;
  for (bool isentrope : {false, true}) {
    SCOPED_TRACE(isentrope ? "isentrope" : "isenthalp");
    testfluids::VanDerWaalsWithoutHeatCapacity fluid;
    CurveArray rows;
    testing::internal::CaptureStderr();
    if (isentrope)
      fluid.calculateTheIsentropicCurve(T0, 1e-5 * P0, 0, -1, 300, 5000, 1e6, 1e10,
                                        kArrayOutput, "", &rows);
    else
      fluid.calculateTheIsenthalpicCurve(T0, 1e-5 * P0, 0, -1, 300, 5000, 1e6, 1e10,
                                         kArrayOutput, "", &rows);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(rows.size() % kColumns, 0u);
    ASSERT_GE(rows.size(), 2u * kColumns);
    for (size_t k = 0; k < rows.size(); k += kColumns)
      for (size_t c = 0; c < static_cast<size_t>(kColumns); ++c) {
        if (c == 8 || c == 9)
          ASSERT_TRUE(std::isnan(rows[k + c])) << "row " << k / kColumns << " column " << c;
        else
          ASSERT_TRUE(std::isfinite(rows[k + c])) << "row " << k / kColumns << " column " << c;
      }
  }
}

// A path of a model that is not water's reference leaves out the states water has not (past
// IAPWS-95's spinodals) and goes on past them: each stretch said with its reason, its ends
// bisected onto the spinodal. Duan's isenthalp of the vapour at 700 K and 300 bar leaves
// water's vapour at 611.53 K and comes back to it at 338.27 K, 1.43 bar, below the two-phase
// dome; it ended at 611 K with "the curve ends there", without its 27 rows below 1.43 bar.
// The rows at the ends lie on IAPWS-95's spinodal at their T: python3-iapws 1.5.2,
// IAPWS95()._phir, (dP/drho)_T = 0 bisected in rho. Where rows follow the stretch, one break
// row (nan) lies between its two ends, so that no plot joins them; none where the path ends in
// it.
TEST(FluidPhaseIsenthalps, PathsGoOnPastTheStatesWaterHasNot)
{
  const struct {
    bool isentrope;
    double T0, P0, Tmin;     // K, bar, K
    const char* gap;         // the stretch without rows
    const char* end;         // the note of the end, "" for none
    // T (K), P (bar) of IAPWS-95's spinodal: the stretch's ends that have rows
    std::vector<std::array<double, 2>> onTheSpinodal;
  } cases[] = {
      {false, 700, 300, 333.5,
       "Isenthalp of 47045.216087252 J/mol: no rows from T = 611.533 to 338.266 K: the model "
       "refuses the state there (water has no vapour at 338.38 \u00b0C above 155.1 bar, where the "
       "vapour of IAPWS-95 reaches its spinodal; the vapour Duan gives there (163.285 cm3/mol) "
       "is none of water's)",
       "",
       {{611.5329028, 155.1147096}, {338.2655085, 1.428722275}}},
      // the liquid stretched past water's liquid spinodal: the path cannot come back to it
      {true, 640, 846.74, 580,
       "Isentrope of 64.4640233295173 J/(mol K): no rows from T = 591 to 581 K: the model "
       "refuses the state there (water has no liquid at 317.85 \u00b0C below -12.5 bar, where the "
       "liquid of IAPWS-95 reaches its spinodal; the liquid Duan gives there (28.5147 cm3/mol) "
       "is none of water's)",
       "",
       {{590.9998186, -12.49552899}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gap);
    DuanH2O duan(kLiquid, 0);
    CurveArray rows;
    testing::internal::CaptureStderr();
    if (c.isentrope)
      duan.calculateTheIsentropicCurve(c.T0, c.P0, 0, -1, c.Tmin, 1000, -1e10, 1e12,
                                       kArrayOutput, "", &rows);
    else
      duan.calculateTheIsenthalpicCurve(c.T0, c.P0, 0, -1, c.Tmin, 1000, -1e10, 1e12,
                                        kArrayOutput, "", &rows);
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(duan.errorflag, 0) << err;
    ASSERT_EQ(lastCurveGaps().size(), 1u) << err;
    EXPECT_EQ(lastCurveGaps()[0], c.gap);
    EXPECT_NE(err.find(std::string(c.gap) + "\n"), std::string::npos) << err;
    EXPECT_EQ(lastCurveEnd(), c.end);
    ASSERT_EQ(rows.size() % kColumns, 0u);
    const size_t n = rows.size() / kColumns;
    const std::vector<size_t> breaks = curvefiles::breakRows(rows, kColumns);
    ASSERT_EQ(breaks.size(), c.onTheSpinodal.size() - 1);
    if (!breaks.empty()) {
      ASSERT_GT(breaks[0], 0u);
      ASSERT_LT(breaks[0] + 1, n);
      EXPECT_NEAR(rows[(breaks[0] - 1) * kColumns], c.onTheSpinodal[0][0], 1e-6);
      EXPECT_NEAR(rows[(breaks[0] + 1) * kColumns], c.onTheSpinodal[1][0], 1e-6);
    }
    for (const auto& [T, P] : c.onTheSpinodal) {
      size_t k = 0;
      while (k < n && !(std::fabs(rows[k * kColumns] - T) <= 1e-6))
        ++k;
      ASSERT_LT(k, n) << "no row at " << T << " K";
      EXPECT_NEAR(rows[k * kColumns + 2], P, 2e-6 * std::fabs(P) + 1e-6);
    }
    // every row is a state TV serves, and the isenthalp its enthalpy
    DuanH2O tv(kLiquid, 0);
    const double held = rows[c.isentrope ? 6 : 4];
    for (size_t k = 0; k < n; ++k) {
      const double* row = rows.data() + k * kColumns;
      if (std::find(breaks.begin(), breaks.end(), k) != breaks.end())
        continue;
      tv.calculateFromTV(row[0], 1e-6 * row[1], 0);
      SCOPED_TRACE(testing::Message() << "row at " << row[0] << " K, " << row[1] << " cm3/mol");
      EXPECT_EQ(tv.judgeStateAtTV(1e-6 * row[1]), "");
      EXPECT_EQ(tv.whyNoPhaseOfSubstance(row[0], 1e-5 * tv.P, 1e-6 * row[1]), "");
      EXPECT_NEAR(c.isentrope ? tv.S : tv.H, held, 1e-6 * std::fabs(held));
    }
  }
}

// A path that leaves the model's published range ends saying so: HGK's isentrope rising from
// 700 K and 400 bar reaches 4000 bar near 923 K, and from 600 K and 3000 bar at 613.031 K
// (bisected: the note named 614 K, the first step past it); Keenan's from 1200 K and 2000 bar
// starts above its 1000 bar, and is refused at its start. They said "no mechanically stable
// state of the path found", which is untrue.
TEST(FluidPhaseIsenthalps, APathLeavingThePublishedRangeSaysSo)
{
  const struct {
    bool hgk;
    double T0, P0, dT;  // K, bar, K
    const char* end;
  } cases[] = {
      {true, 700, 400, 1,
       "the path leaves the range of validity of Haar-Gallagher-Kell (up to 1273.15 K, up to "
       "4000 bar) at T = 92"},
      {true, 600, 3000, 1,
       "the path leaves the range of validity of Haar-Gallagher-Kell (up to 1273.15 K, up to "
       "4000 bar) at T = 613.031 K"},
      {false, 1200, 2000, -1,
       "Isentrope: its start, the state at T = 1200 K and P = 2000 bar, could not be "
       "computed: Keenan has no state at 1200 K and 2000 bar, outside its published range (up "
       "to 1573.15 K, up to 1000 bar); no curve"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.end);
    std::unique_ptr<FluidPhase> w;
    if (c.hgk)
      w = std::make_unique<HGK>(kLiquid);
    else
      w = std::make_unique<Keenan>(kLiquid);
    CurveArray rows;
    testing::internal::CaptureStderr();
    w->calculateTheIsentropicCurve(c.T0, c.P0, 0, c.dT, 200, 2000, -1e8, 1e15, kArrayOutput, "",
                                   &rows);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(lastCurveEnd().find(c.end), std::string::npos) << lastCurveEnd();
    EXPECT_EQ(err.find("no mechanically stable state"), std::string::npos) << err;
    // the rows before it lie inside the range
    for (size_t k = 0; k + kColumns <= rows.size(); k += kColumns)
      EXPECT_LE(rows[k + 2], 4000 * (1 + 1e-9)) << rows[k];
  }
}

// Where a path ends within a step, its end is bisected: a stretch without rows is named from
// the bisected end that is its last row's neighbour, not from the next step, to the path's
// bisected end (HGK's isentrope from 680 K and 400 bar named "645 to 645 K" past its row at
// 645.67872 K); a gas isenthalp
// that falls to zero pressure within a step in T reaches the asked 1 bar (IAPWS-95 from 1200 K
// and 7900 bar ended at 3.51 bar and 991.17 K with "no mechanically stable state of the path
// found at T = 990.165 K"; python3-iapws 1.5.2: h(1200 K, 790 MPa) = h(T, 0.1 MPa) at
// T = 990.549019830 K); a path whose start TV refuses is none (Hill at 600 K, in its range
// without water, traced an isentrope of the refused state's entropy).
TEST(FluidPhaseIsenthalps, APathEndsWhereItsStepEndsIt)
{
  {
    SCOPED_TRACE("HGK isentrope");
    HGK hgk(kLiquid);
    CurveArray rows;
    testing::internal::CaptureStderr();
    hgk.calculateTheIsentropicCurve(680, 400, 0, -1, 273.15, 1500, 1e5, 1e9, kArrayOutput, "",
                                    &rows);
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(lastCurveGaps().size(), 1u) << err;
    EXPECT_NE(lastCurveGaps()[0].find("no rows from T = 645.679 to 644.598 K"), std::string::npos)
        << lastCurveGaps()[0];
    // the gap's first end is the neighbour of the last row
    size_t n = rows.size() / kColumns;
    ASSERT_GT(n, 0u);
    EXPECT_NEAR(rows[(n - 1) * kColumns], 645.67871554, 1e-8);
  }
  {
    SCOPED_TRACE("IAPWS-95 isenthalp to 1 bar");
    WagnerPruss w(kVapour);
    CurveArray rows;
    testing::internal::CaptureStderr();
    w.calculateTheIsenthalpicCurve(1200, 7900, 0, -1, 273.15, 1500, 1e5, 1e9, kArrayOutput, "",
                                   &rows);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(w.errorflag, 0) << err;
    EXPECT_EQ(lastCurveEnd(), "") << err;
    const size_t n = rows.size() / kColumns;
    ASSERT_GT(n, 1u);
    const double* last = rows.data() + (n - 1) * kColumns;
    EXPECT_NEAR(last[2], 1, 1e-9);
    EXPECT_NEAR(last[0], 990.549019830, 1e-7);
    EXPECT_NEAR(last[4], rows[4], 1e-7 * std::fabs(rows[4]));
  }
  {
    // a step in T after steps in P: the bisection and the note in T (it said "at T = -1245.42
    // K", a pressure), the last row the bisected end
    SCOPED_TRACE("HGK stretched liquid isenthalp");
    HGK hgk(kLiquid);
    CurveArray rows;
    testing::internal::CaptureStderr();
    hgk.calculateTheIsenthalpicCurve(400, 100, 0, -1, 250, 2000, -2000e5, 1e11, kArrayOutput, "",
                                     &rows);
    testing::internal::GetCapturedStderr();
    EXPECT_NE(lastCurveEnd().find("no mechanically stable state of the path found at T = 412.37 K"),
              std::string::npos)
        << lastCurveEnd();
    const size_t n = rows.size() / kColumns;
    ASSERT_GT(n, 1u);
    EXPECT_NEAR(rows[(n - 1) * kColumns], 412.37004, 1e-5);
  }
  {
    // IAPWS-95's supersaturated vapour along its spinodal: the start volume from the point
    // before lies past the spinodal, which ended the path at 413 K; mpmath IAPWS-95 has
    // (dP/drho)_T > 0 on it at 412.5 K, 3106.181 cm3/mol
    SCOPED_TRACE("IAPWS-95 isentrope along the vapour spinodal");
    WagnerPruss w(kVapour);
    CurveArray rows;
    testing::internal::CaptureStderr();
    w.calculateTheIsentropicCurve(900, 500, 0, -1, 250, 2000, -2000e5, 1e11, kArrayOutput, "",
                                  &rows);
    testing::internal::GetCapturedStderr();
    const size_t n = rows.size() / kColumns;
    ASSERT_GT(n, 1u);
    EXPECT_LT(rows[(n - 1) * kColumns], 405.0);
    for (size_t k = 0; k < n; ++k)
      ASSERT_NEAR(rows[k * kColumns + 6], rows[6], 1e-9 * rows[6]) << k;
  }
  {
    // the path passes the asked 100 bar within a step: its last row there (python3-iapws
    // 1.5.2: s(900 K, 50 MPa) at 10 MPa, 622.8103485860 K)
    SCOPED_TRACE("IAPWS-95 isentrope to 100 bar");
    WagnerPruss w(kVapour);
    CurveArray rows;
    w.calculateTheIsentropicCurve(900, 500, 0, -1, 250, 2000, 100e5, 1e11, kArrayOutput, "",
                                  &rows);
    const size_t n = rows.size() / kColumns;
    ASSERT_GT(n, 1u);
    EXPECT_NEAR(rows[(n - 1) * kColumns + 2], 100, 1e-9 * 100);
    EXPECT_NEAR(rows[(n - 1) * kColumns], 622.8103485860, 1e-7);
  }
  {
    // a start at T and P whose liquid root is thermally unstable says so, as TP does
    SCOPED_TRACE("Duan start");
    DuanH2O duan(kLiquid, 0);
    testing::internal::CaptureStderr();
    duan.calculateTheIsentropicCurve(400, 100, 0, -1, 250, 2000, -2000e5, 1e11, kArrayOutput, "",
                                     nullptr);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(duan.errorflag, 1);
    EXPECT_NE(lastCurveEnd().find("thermally unstable"), std::string::npos) << lastCurveEnd();
  }
  {
    // a point solve from a start far from the path's volume stopped on the residual's error
    // value (0 where the state is unstable) and said it had found S = 7.45 for 107.08
    SCOPED_TRACE("point solve");
    WagnerPruss w(kVapour);
    w.calculate_isentropic_point_at_fixed_T(300, 107.07822916315746, 18.9e-6);
    if (w.errorflag == 0) {
      EXPECT_NEAR(w.S, 107.07822916315746, 1e-6);
    }
  }
  for (const bool isentrope : {true, false}) {
    SCOPED_TRACE(isentrope ? "Hill isentrope" : "Hill isenthalp");
    Hill hill(kLiquid);
    CurveArray rows;
    testing::internal::CaptureStderr();
    if (isentrope)
      hill.calculateTheIsentropicCurve(600, 200, 0, -1, 273.15, 1500, 1e5, 1e9, kArrayOutput, "",
                                       &rows);
    else
      hill.calculateTheIsenthalpicCurve(600, 200, 0, -1, 273.15, 1500, 1e5, 1e9, kArrayOutput,
                                        "", &rows);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(hill.errorflag, 1);
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(lastCurveEnd().rfind(std::string(isentrope ? "Isentrope" : "Isenthalp") +
                                       ": its start, the state at T = 600 K and P = 200 bar, "
                                       "could not be computed: Hill gives the states of water "
                                       "only below about 530 K",
                                   0),
              0u)
        << lastCurveEnd();
  }
}

// A rising path (dT > 0) climbs in pressure in both kinds of step. Its pressure steps went down
// while its temperature steps went up, so that IAPWS-95's isenthalp from 500 K and 100 bar went
// back and forth between them 27680 times until its cap of 100000 points, and the isentrope
// from 300 K and 100 bar down to -683 bar until the cap of 1000000. Every row is a new state of
// the path, H (S) held, P (T) rising, up to pMax or to a point that does not move on, said;
// the path passes through the state of its H (S) at Pref that python3-iapws 1.5.2 gives
// (IAPWS95(P=Pref, h=h0).T, h0 from (T0, P0)).
TEST(FluidPhaseIsenthalps, RisingPathsClimbInOneDirectionToTheirEnd)
{
  const struct {
    const char* name;
    bool duan, isentrope;
    double T0, P0, Pmax;  // K, bar, bar
    double Pref, Tref;    // bar, K; Pref 0 for none
    const char* end;      // the note of a path that ends short of Pmax
  } cases[] = {
      {"IAPWS-95 isenthalp of compressed liquid", false, false, 500, 100, 600, 500,
       496.76616548858146, ""},
      {"IAPWS-95 isenthalp of supercritical fluid", false, false, 700, 300, 1000, 800,
       810.2436990429601, ""},
      {"IAPWS-95 isentrope of cold liquid", false, true, 300, 100, 600, 500, 300.88816198951645,
       ""},
      {"Duan isenthalp of supercritical fluid", true, false, 700, 300, 1000, 0, 0, ""},
      // past Duan's liquid of a Cv below 3R (506.4 to 447.0 K) and its thermally unstable one
      // (to 430.8 K) the next point solved lies at a lower pressure: the path ends there, where
      // it ran on for over two minutes (its start at 500 K and 100 bar, Cv 24.43 J/(mol K), is
      // no phase: IAPWS-95 gives 58.03)
      {"Duan isenthalp of compressed liquid", true, false, 520, 100, 3000, 0, 0,
       "Isenthalp of 21142.5213736189 J/mol: the path turns back at T = 429.834 K, "
       "P = 2654.66 bar instead of rising in pressure; the curve ends there"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<FluidPhase> w;
    if (c.duan)
      w = std::make_unique<DuanH2O>(kLiquid, 0);
    else
      w = std::make_unique<WagnerPruss>(kLiquid);
    CurveArray rows;
    testing::internal::CaptureStderr();
    if (c.isentrope)
      w->calculateTheIsentropicCurve(c.T0, c.P0, 0, 1, 250, 2000, -2e8, 1e5 * c.Pmax,
                                     kArrayOutput, "", &rows);
    else
      w->calculateTheIsenthalpicCurve(c.T0, c.P0, 0, 1, 250, 2000, -2e8, 1e5 * c.Pmax,
                                      kArrayOutput, "", &rows);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(w->errorflag, 0) << err;
    EXPECT_EQ(lastCurveEnd(), c.end) << err;
    ASSERT_EQ(rows.size() % kColumns, 0u);
    const size_t n = rows.size() / kColumns;
    ASSERT_GT(n, 10u);
    ASSERT_LT(n, 5000u) << "retraced";
    const int held = c.isentrope ? 6 : 4;
    const int rising = c.isentrope ? 0 : 2;
    for (size_t k = 1; k < n; ++k) {
      const double* before = rows.data() + (k - 1) * kColumns;
      const double* row = rows.data() + k * kColumns;
      ASSERT_NEAR(row[held], rows[held], 1e-6 * std::fabs(rows[held]) + 1e-9) << k;
      ASSERT_GT(row[rising], before[rising]) << k;
      ASSERT_GT(row[2], before[2]) << "pressure rises " << k;
    }
    if (*c.end == '\0') {
      EXPECT_GT(rows[(n - 1) * kColumns + 2], c.Pmax - 3) << "up to Pmax";
    }
    EXPECT_LE(rows[(n - 1) * kColumns + 2], c.Pmax);
    if (c.Pref > 0) {
      size_t k = 1;
      while (k < n && rows[k * kColumns + 2] < c.Pref)
        ++k;
      ASSERT_LT(k, n);
      const double* a = rows.data() + (k - 1) * kColumns;
      const double* b = rows.data() + k * kColumns;
      const double T = a[0] + (b[0] - a[0]) * (c.Pref - a[2]) / (b[2] - a[2]);
      EXPECT_NEAR(T, c.Tref, 2e-3);
    }
  }
}
