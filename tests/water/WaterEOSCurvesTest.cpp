// Isobars, characteristic curves, tie-lines and fluid inclusions of water on the reference
// model: the start values of the fits, isobar rows that re-solve on the model and end at the
// liquid spinodal, homogenisation temperatures of inclusions of the IAPWS-95 saturated
// densities (Table 8), the files the curve routines name, and the console loops fed from a
// stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ConsoleFeed.h"
#include "TempDir.h"
#include "fluid/CurveFiles.h"
#include "kaldux/fluid/CaloricValues.h"
#include "kaldux/fluid/CriticalLimit.h"
#include "kaldux/fluid/CurveEnd.h"
#include "kaldux/fluid/CurveWriter.h"
#include "kaldux/numeric/SolveInProgress.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/water/Saul.h"
#include "kaldux/water/WagnerPruss.h"
#include "kaldux/water/WaterModelMakers.h"
#include "water/SaturationTable.h"

using namespace kaldux;

namespace {

constexpr double kM = 0.018015268;  // kg/mol

std::string contentsOf(const std::string& path)
{
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The first row of an isochor file (after its three header lines): T, P, A, H, U, S, G, Cv, Cp,
// dP/dV, V (cm3/mol); T with two decimals.
std::array<double, 11> firstIsochorRow(const std::string& path)
{
  std::istringstream rows(contentsOf(path));
  std::string line;
  for (int k = 0; k < 3; ++k)
    std::getline(rows, line);
  std::array<double, 11> row = {};
  for (double& x : row)
    rows >> x;
  return row;
}

// Whether the last trace said a stretch the model's substance has not (past IAPWS-95's
// spinodal), which TV refuses and where a branch's rows end short of the model's own spinodal.
bool endedWhereTVRefuses()
{
  for (const std::string& gap : lastCurveGaps())
    if (gap.find("the model refuses the state there (water has no ") != std::string::npos)
      return true;
  return false;
}

// Whether TV refuses the state at T (K) and V (cm3/mol) of the model `like`.
bool tvRefuses(const WaterEOS& like, double T, double V)
{
  const std::unique_ptr<WaterEOS> tv = newWaterModelLike(like);
  const SolveInProgress quiet;
  tv->refusal.clear();
  tv->calculateFromTV(T, 1e-6 * V, 0);
  tv->judgeStateAtTV(1e-6 * V);
  return tv->errorflag != 0;
}

// The molar volume (cm3/mol) of a density (kg/m3).
double cm3PerMol(double rho)
{
  return 1e6 * kM / rho;
}

}  // namespace

TEST(WaterEOSCurves, IsobarStartValues)
{
  const struct {
    double P;
    char side;
    double T0, V0;  // K, cm3/mol
    double tolerance;
  } cases[] = {
      {1, 0, 250, 18.198, 5e-4},
      {1, 1, 1500, 126970, 5},
      {100, 1, 1500, 1208.3, 0.05},
      {5, 7, 1500, 1e6 * WaterEOS::isobarStart(5, 1).V0, 0},  // any side but 0 is the gas side
  };
  for (const auto& c : cases) {
    const WaterEOS::IsobarStart s = WaterEOS::isobarStart(c.P, c.side);
    EXPECT_EQ(s.T0, c.T0) << c.P << " bar, side " << int(c.side);
    EXPECT_NEAR(1e6 * s.V0, c.V0, c.tolerance) << c.P << " bar, side " << int(c.side);
  }
}

TEST(WaterEOSCurves, LiquidIsobarRowsResolveAndEndAtTheSpinodal)
{
  WagnerPruss water(kLiquid);
  water.calculateTheLiquidSpinodalTemperatureFromP(1);
  const double spinodalT = water.T;
  ASSERT_NEAR(spinodalT, 593.6, 0.5);

  CurveArray rows;
  water.calculateTheIsobar(1, 0, 6, "", &rows);
  EXPECT_EQ(water.errorflag, 0);
  ASSERT_EQ(rows.size() % 13, 0u);
  const std::size_t n = rows.size() / 13;
  ASSERT_GT(n, 300u);
  // V cm3/mol, T K, P bar, A, H, U, S, G, Cv, Cp, fugacity bar, rho kg/m3, JT K/Pa
  EXPECT_DOUBLE_EQ(rows[1], 250);
  for (std::size_t r = 0; r < 300; ++r)
    EXPECT_NEAR(rows[r * 13 + 1], 250.0 + static_cast<double>(r), 1e-9) << "row " << r;
  const double lastT = rows[(n - 1) * 13 + 1];
  EXPECT_LE(lastT, spinodalT);
  EXPECT_GT(lastT, spinodalT - 1) << "within one step of the spinodal";

  WagnerPruss check(kLiquid);
  for (std::size_t r = 0; r < n; r += 7) {
    const double* row = &rows[r * 13];
    EXPECT_NEAR(row[2], 1, 1e-8) << "row " << r;
    EXPECT_NEAR(row[11], 1e6 * kM / row[0], 1e-9 * row[11]) << "row " << r;
    check.Vl0 = 1e-6 * row[0];
    check.set_the_phase_as(kLiquid);
    check.calculateFromTP(row[1], row[2], 0);
    ASSERT_EQ(check.errorflag, 0) << "row " << r << " at " << row[1] << " K";
    EXPECT_NEAR(1e6 * check.V, row[0], 1e-7 * row[0]) << "row " << r;
    EXPECT_NEAR(check.H, row[4], 1e-6 * std::fabs(row[4]) + 1e-6) << "row " << r;
    EXPECT_LT(check.dPdV, 0) << "row " << r;
  }
}

TEST(WaterEOSCurves, GasIsobarFromItsHotEndDownwards)
{
  WagnerPruss water(kLiquid);
  CurveArray rows;
  water.calculateTheIsobar(100, 1, 6, "", &rows);
  EXPECT_EQ(water.errorflag, 0);
  ASSERT_EQ(rows.size() % 13, 0u);
  const std::size_t n = rows.size() / 13;
  ASSERT_GT(n, 10u);
  EXPECT_DOUBLE_EQ(rows[1], 1500);
  EXPECT_NEAR(rows[0], 1e6 * WaterEOS::isobarStart(100, 1).V0, 0.05 * rows[0]);
  // every row a stable vapour of 100 bar, colder from row to row, below the saturation
  // temperature 584.15 K only as far as its spinodal
  WagnerPruss check(kVapour);
  for (std::size_t r = 0; r < n; r += std::max<std::size_t>(1, n / 25)) {
    const double* row = &rows[r * 13];
    if (r > 0) {
      EXPECT_LT(row[1], rows[(r - 1) * 13 + 1]) << "row " << r;
    }
    check.set_the_phase_as(kVapour);
    check.calculateFromTP(row[1], 100, 0);
    ASSERT_EQ(check.errorflag, 0) << "row " << r;
    EXPECT_NEAR(1e6 * check.V, row[0], 1e-6 * row[0]) << "row " << r;
  }
  EXPECT_GT(rows[(n - 1) * 13 + 1], 500);
}

namespace {

// dP/dV (Pa mol/m3) of the model at (T, V), its pressure (bar) into P.
double dPdVAt(WaterEOS& w, double T, double V, double& P)
{
  w.temperature(T);
  w.volume(V);
  w.errorflag = 0;
  w.calculate_pressure();
  w.calculate_expansivity_derivative();
  P = 1e-5 * w.P;
  return w.dPdV;
}

// dP/dV of the model's state of P bar at V (m3/mol) on the isobar, its temperature solved from
// T0 (K); NaN where no temperature gives P there.
double dPdVOnTheIsobar(WaterEOS& w, double P, double V, double T0)
{
  w.temperature(T0);
  w.volume(V);
  w.pressure(P);
  w.calculate_temperature();  // its flag may be the instability looked for: T is checked below
  const double T = w.T;
  double atP = 0;
  const double dPdV = dPdVAt(w, T, V, atP);
  return std::fabs(atP - P) <= 1e-7 * P ? dPdV : std::nan("");
}

// Where a trace's step passed over the loop of the curve: the first of `count` states evenly
// between two rows (volumes a and b) that is unstable, dP/dV >= 0 (or has no state); 0 where
// none is.
template <class DPdV>
double unstableBetween(double a, double b, DPdV dPdV, int count = 200)
{
  for (int k = 1; k < count; ++k) {
    const double V = a + (b - a) * k / count;
    if (!(dPdV(V) < 0))
      return V;
  }
  return 0;
}

struct SaturatedVolumes {
  double T, Vl, Vv;  // K, cm3/mol
};

}  // namespace

// Isobars just below the critical pressure, where the loop between the branches is narrower
// than the trace's steps in V (10 cm3/mol on the vapour side, 1 on the liquid side): each
// branch stays on its own side and ends at its spinodal. Every row is a stable state, no step
// between two rows near the loop passes an unstable state, no vapour row lies at or below the
// saturated liquid's volume (no liquid row at or above the vapour's), the last row lies past
// the branch's saturated phase, and the isobar just past it (0.1 % of V) is unstable. Saturated
// states of IAPWS-95 from python3-iapws 1.5 (IAPWS95(P=P/10, x=0.5), V = 18.015268/rho
// cm3/mol); the other models against their own saturation at P, where P is below their
// critical pressure and they hold one.
// Anderko's and Duan's liquids have no positive Cv at 250 K near 220 bar: the liquid isobar
// starts at the coolest state that holds P (before, it failed at 250 K with "Isobar ... :
// calculation failure" and gave no row). Every row is the model's own liquid at that T and P
// (volume and enthalpy of its TP solve), warmer from row to row, with a positive Cv; the first
// lies within 0.1 K of a state that does not hold. A stretch of refused states inside is said
// and broken across by a row of NaN, the curve break of every isoline (Anderko's 220 bar isobar
// at 646.99 K, where IAPWS-95's liquid has passed its spinodal at 220 bar).
TEST(WaterEOSCurves, LiquidIsobarsStartWhereTheModelHoldsALiquid)
{
  const struct {
    const char* name;
    int model;
  } models[] = {{"Anderko", 1}, {"Duan", 6}};
  for (const auto& m : models) {
    ASSERT_TRUE(waterModelMakers()[m.model].is(*waterModelMakers()[m.model].make())) << m.name;
    for (double P : {200.0, 215.0, 220.0, 230.0}) {
      const std::string name = std::string(m.name) + " at " + std::to_string(P) + " bar";
      std::unique_ptr<WaterEOS> w = waterModelMakers()[m.model].make();
      CurveArray rows;
      testing::internal::CaptureStderr();
      w->calculateTheIsobar(P, 0, 6, "", &rows);
      const std::string said = testing::internal::GetCapturedStderr();
      EXPECT_EQ(said.find("calculation failure"), std::string::npos) << name << ": " << said;
      ASSERT_EQ(rows.size() % 13, 0u) << name;
      const std::size_t n = rows.size() / 13;
      ASSERT_GT(n, 10u) << name;
      EXPECT_GT(rows[1], 250) << name;
      std::unique_ptr<WaterEOS> check = waterModelMakers()[m.model].make();
      std::vector<std::size_t> sampled;
      for (std::size_t r = 0; r < n; r += std::max<std::size_t>(1, n / 40))
        sampled.push_back(r);
      // every break and the rows about it
      for (std::size_t r = 0; r < n; ++r)
        if (std::isnan(rows[r * 13]))
          for (std::size_t k = r > 0 ? r - 1 : r; k <= r + 1 && k < n; ++k)
            sampled.push_back(k);
      for (std::size_t r : sampled) {
        const double* row = &rows[r * 13];
        if (std::isnan(row[0])) {
          // a break: all NaN, between two rows, its stretch said
          for (int k = 0; k < 13; ++k)
            EXPECT_TRUE(std::isnan(row[k])) << name << ": row " << r;
          EXPECT_GT(r, 0u) << name;
          EXPECT_LT(r + 1, n) << name;
          EXPECT_NE(said.find("no rows from T = "), std::string::npos) << name << ": " << said;
          continue;
        }
        EXPECT_NEAR(row[2], P, 1e-6 * P) << name << ": row " << r;
        EXPECT_GT(row[8], 0) << name << ": row " << r << " Cv";
        // warmer than the row before, across a break too
        std::size_t before = r;
        while (before > 0 && std::isnan(rows[(before - 1) * 13]))
          --before;
        if (before > 0) {
          EXPECT_GT(row[1], rows[(before - 1) * 13 + 1]) << name << ": row " << r;
        }
        check->Vl0 = 1e-6 * row[0];
        check->set_the_phase_as(kLiquid);
        check->calculateFromTP(row[1], P, 0);
        ASSERT_EQ(check->errorflag, 0) << name << ": row " << r << " at " << row[1] << " K";
        // near the spinodal the volume moves by 1e-6 for the rounding of P
        EXPECT_NEAR(1e6 * check->V, row[0], 1e-6 * row[0]) << name << ": row " << r;
        EXPECT_NEAR(check->H, row[4], 1e-5 * std::fabs(row[4]) + 1e-6) << name << ": row " << r;
        EXPECT_LT(check->dPdV, 0) << name << ": row " << r;
      }
    }
  }
}

TEST(WaterEOSCurves, GasIsobarsNearTheCriticalPressureEndAtTheirSpinodal)
{
  const struct {
    double P;  // bar
    SaturatedVolumes iapws95;
  } pressures[] = {
      {220.639, {647.095626, 55.3936, 56.5154}}, {220.6, {647.081027, 53.0034, 59.2692}},
      {220.5, {647.043537, 51.3550, 61.4715}},   {219, {646.476826, 46.4518, 70.1006}},
      {215, {644.941029, 42.2788, 80.5894}},
  };
  for (int model = 0; model < kWaterModelMakerCount; ++model) {
    for (const auto& c : pressures) {
      std::unique_ptr<WaterEOS> w = waterModelMakers()[model].make();
      if (!(1e5 * c.P < w->criticalPressure))
        continue;
      const std::string name = "model " + std::to_string(model) + " at " + std::to_string(c.P) +
                               " bar";
      SaturatedVolumes sat = c.iapws95;
      if (model != 0) {
        std::unique_ptr<WaterEOS> own = waterModelMakers()[model].make();
        own->calculateTheSaturationTemperature(c.P, 0);
        if (!own->holdsSaturationAtP(c.P)) {
          // Hill's saturated vapour near 220 bar has a negative Cv, and below water's critical
          // temperature the pairs of other models whose liquid (Saul and Wagner: vapour) lies
          // past water's spinodal are refused: no saturation to judge by
          // and above 647.096 K water has none (HGK's and Keenan's pairs next to their Pc)
          const bool noneOfWaters =
              own->refusal.find("is none of water's") != std::string::npos ||
              own->refusal.find("water has no saturation above its critical temperature") !=
                  std::string::npos;
          EXPECT_TRUE(model == 2 || noneOfWaters) << name << ": " << own->refusal;
          continue;
        }
        sat = {own->T, 1e6 * own->Vl, 1e6 * own->Vv};
      }
      for (int side = 0; side < 2; ++side) {
        const std::string branch = name + (side == 0 ? ", liquid" : ", vapour");
        std::unique_ptr<WaterEOS> traced = waterModelMakers()[model].make();
        CurveArray rows;
        traced->calculateTheIsobar(c.P, static_cast<char>(side), 6, "", &rows);
        EXPECT_EQ(traced->errorflag, 0) << branch;
        ASSERT_EQ(rows.size() % 13, 0u) << branch;
        // the rows, without the break rows across a loop narrower than the steps
        rows = curvefiles::withoutBreakRows(rows, 13);
        const std::size_t n = rows.size() / 13;
        ASSERT_GT(n, 10u) << branch;
        std::unique_ptr<WaterEOS> check = waterModelMakers()[model].make();
        for (std::size_t r = 0; r < n; ++r) {
          const double V = rows[r * 13], T = rows[r * 13 + 1];
          double P = 0;
          ASSERT_LT(dPdVAt(*check, T, 1e-6 * V, P), 0) << branch << ": row " << r << " at " << V
                                                       << " cm3/mol is no stable state";
          ASSERT_NEAR(P, c.P, 1e-6 * c.P) << branch << ": row " << r;
          if (side == 1) {
            ASSERT_GT(V, sat.Vl) << branch << ": row " << r << " on the liquid side";
          } else {
            ASSERT_LT(V, sat.Vv) << branch << ": row " << r << " on the vapour side";
          }
          if (r == 0)
            continue;
          const double Vp = rows[(r - 1) * 13], Tp = rows[(r - 1) * 13 + 1];
          // a step near the loop: into the metastable states or past them
          if (side == 1 ? std::min(V, Vp) > sat.Vv : std::max(V, Vp) < sat.Vl)
            continue;
          const double past = unstableBetween(Vp, V, [&](double v) {
            return dPdVOnTheIsobar(*check, c.P, 1e-6 * v, 0.5 * (T + Tp));
          });
          ASSERT_EQ(past, 0) << branch << ": the step from row " << r - 1 << " (" << Vp
                             << " cm3/mol) to " << V << " cm3/mol passes the loop";
        }
        const double lastV = rows[(n - 1) * 13], lastT = rows[(n - 1) * 13 + 1];
        // a branch past IAPWS-95's spinodal ends where TV refuses its states, said as a gap
        if (endedWhereTVRefuses())
          continue;
        if (side == 1) {
          EXPECT_LT(lastV, sat.Vv) << branch << ": ends short of the saturated vapour";
        } else {
          EXPECT_GT(lastV, sat.Vl) << branch << ": ends short of the saturated liquid";
        }
        const double beyond = lastV * (side == 1 ? 1 - 1e-3 : 1 + 1e-3);
        EXPECT_FALSE(dPdVOnTheIsobar(*check, c.P, 1e-6 * beyond, lastT) < 0)
            << branch << ": ends at " << lastV << " cm3/mol, short of its spinodal";
      }
    }
  }
}

// Isotherms of IAPWS-95 just below Tc, stepped in V by 1.6 % each (0.9 cm3/mol near Vc): at
// 647.0959 K the loop is narrower than a step. Each branch traced alone stays on its side (it
// ends within a step of its spinodal, which may lie short of its saturated phase): no step
// between two rows passes an unstable state, and the liquid's rows lie below the saturated
// vapour's volume, the vapour's above the liquid's (python3-iapws 1.5, IAPWS95(T=T, x=0.5); its
// saturation does not resolve 647.0959 K, where only the steps are checked).
TEST(WaterEOSCurves, IsothermsJustBelowTheCriticalTemperatureKeepToTheirBranch)
{
  const struct {
    double T;
    double Vl, Vv;  // cm3/mol, 0 where no reference
  } cases[] = {
      {647.0, 50.4148, 62.8787},
      {647.09, 53.9446, 58.1317},
      {647.0955, 55.3108, 56.6024},
      {647.0959, 0, 0},
  };
  for (const auto& c : cases) {
    for (int direction = 0; direction < 2; ++direction) {
      const std::string branch =
          std::to_string(c.T) + " K, " + (direction == 0 ? "liquid" : "vapour");
      WagnerPruss water(kLiquid);
      CurveArray rows;
      water.calculateTheIsotherm(c.T, 1.5e-5, 100.0, direction, 6, "", &rows);
      EXPECT_EQ(water.errorflag, 0) << branch;
      ASSERT_EQ(rows.size() % 13, 0u) << branch;
      const std::size_t n = rows.size() / 13;
      ASSERT_GT(n, 10u) << branch;
      WagnerPruss check(kLiquid);
      for (std::size_t r = 1; r < n; ++r) {
        const double V = rows[r * 13], Vp = rows[(r - 1) * 13];
        if (c.Vl > 0) {
          if (direction == 0) {
            ASSERT_LT(V, c.Vv) << branch << ": row " << r << " on the vapour side";
          } else {
            ASSERT_GT(V, c.Vl) << branch << ": row " << r << " on the liquid side";
          }
        }
        if (std::max(V, Vp) < 40 || std::min(V, Vp) > 80)
          continue;  // far from the loop
        double P = 0;
        const double past = unstableBetween(
            Vp, V, [&](double v) { return dPdVAt(check, c.T, 1e-6 * v, P); });
        ASSERT_EQ(past, 0) << branch << ": the step from " << Vp << " to " << V
                           << " cm3/mol passes the loop";
      }
    }
  }
}

namespace {

// The spinodal (cm3/mol) of the model's isotherm at T past the stable row at V (cm3/mol), along
// the trace (up in V for the liquid, down for the vapour), within one step of ratio g: dP/dV = 0
// bisected between the last of 256 states that is stable and the first that is not; 0 where
// none within the step is unstable.
double spinodalPast(WaterEOS& w, double T, double V, double g, bool up)
{
  double P = 0;
  const double end = up ? V * g : V / g;
  double stable = V;
  for (int k = 1; k <= 256; ++k) {
    double unstable = V + (end - V) * k / 256;
    if (dPdVAt(w, T, 1e-6 * unstable, P) < 0) {
      stable = unstable;
      continue;
    }
    for (int i = 0; i < 60; ++i) {
      const double mid = 0.5 * (stable + unstable);
      (dPdVAt(w, T, 1e-6 * mid, P) < 0 ? stable : unstable) = mid;
    }
    return 0.5 * (stable + unstable);
  }
  return 0;
}

}  // namespace

// Each branch of an isotherm, traced alone as the curve list does (1000 steps of V, 1.6 % each,
// here from 20 cm3/mol: Hill refuses 15 cm3/mol near its Tc, above 10000 bar), ends at its spinodal, its last step halved to it however narrow the
// loop: every water model's isotherms 0.001 to 10 K below its own critical temperature, or
// below water's (647.096 K) where the model's lies higher (water is one fluid above it). The
// last row lies within 1e-3 of a step of the spinodal, found from the model's own dP/dV = 0 by
// bisection (python3-iapws is no reference this close to Tc); every row is stable and on its
// side of it (Hill, which gives no state there, fails). Traced with both branches (the console's isotherm), the liquid branch ends at the
// same spinodal and the vapour branch starts at its own.
TEST(WaterEOSCurves, IsothermBranchesEndAtTheirSpinodalNearTheCriticalTemperature)
{
  const double g = std::pow(100.0 / 2e-5, 1e-3);
  for (int model = 0; model < kWaterModelMakerCount; ++model) {
    for (const double below : {0.001, 0.01, 0.1, 1.0, 10.0}) {
      std::unique_ptr<WaterEOS> check = waterModelMakers()[model].make();
      // below water's critical temperature where the model's own lies higher: above it water
      // is one fluid and no branch ends at a spinodal
      const double T = std::fmin(check->criticalTemperature, WaterEOS::kTc) - below;
      double spinodal[2] = {0, 0};
      bool refusedEnd = false;  // a branch ended where TV refuses, not at its spinodal
      for (int direction = 0; direction < 2; ++direction) {
        const std::string branch = "model " + std::to_string(model) + " at Tc - " +
                                   std::to_string(below) + " K, " +
                                   (direction == 0 ? "liquid" : "vapour");
        std::unique_ptr<WaterEOS> traced = waterModelMakers()[model].make();
        CurveArray rows;
        traced->calculateTheIsotherm(T, 2e-5, 100.0, direction, kArrayOutput, "", &rows);
        if (model == 2) {
          // Hill gives no state from about 530 to 740 K: the isotherm fails, no row
          EXPECT_NE(traced->errorflag, 0) << branch;
          EXPECT_TRUE(rows.empty()) << branch;
          continue;
        }
        EXPECT_EQ(traced->errorflag, 0) << branch;
        ASSERT_EQ(rows.size() % 13, 0u) << branch;
        const std::size_t n = rows.size() / 13;
        ASSERT_GT(n, 10u) << branch;
        const double last = rows[(n - 1) * 13];
        if (endedWhereTVRefuses()) {
          // past IAPWS-95's spinodal: the branch ends where TV's judge refuses, bisected (the
          // rows TV serves: EveryCurveRowIsAStateTVServes)
          EXPECT_TRUE(tvRefuses(*check, T, last * (direction == 0 ? 1 + 1e-9 : 1 - 1e-9)))
              << branch << ": ends at " << last << " cm3/mol, short of where TV refuses";
          spinodal[direction] = last;
          refusedEnd = true;
          continue;
        }
        const double s = spinodalPast(*check, T, last, g, direction == 0);
        ASSERT_GT(s, 0) << branch << ": ends at " << last << " cm3/mol, more than a step short "
                        << "of its spinodal";
        spinodal[direction] = s;
        EXPECT_LE(std::fabs(last - s), 1e-3 * (g - 1) * s)
            << branch << ": ends at " << last << " cm3/mol, its spinodal at " << s;
        for (std::size_t r = 0; r < n; ++r) {
          const double V = rows[r * 13];
          double P = 0;
          ASSERT_LE(dPdVAt(*check, T, 1e-6 * V, P), 0)
              << branch << ": row " << r << " at " << V << " cm3/mol is no stable state";
          ASSERT_TRUE(direction == 0 ? V <= s : V >= s)
              << branch << ": row " << r << " at " << V << " cm3/mol past the spinodal " << s;
        }
      }
      if (model == 2)
        continue;
      // both branches upwards: the liquid to its spinodal, the vapour from its own
      const std::string both = "model " + std::to_string(model) + " at Tc - " +
                               std::to_string(below) + " K, both branches";
      std::unique_ptr<WaterEOS> traced = waterModelMakers()[model].make();
      CurveArray rows;
      traced->calculateTheIsotherm(T, 2e-5, 100.0, 0, kArrayOutput, "", &rows, true);
      EXPECT_EQ(traced->errorflag, 0) << both;
      // one break row across the loop, between the two branches
      const std::vector<std::size_t> breaks = curvefiles::breakRows(rows, 13);
      ASSERT_EQ(breaks.size(), 1u) << both;
      rows = curvefiles::withoutBreakRows(rows, 13);
      const std::size_t n = rows.size() / 13;
      std::size_t firstVapour = 0;
      while (firstVapour < n && rows[firstVapour * 13] <= spinodal[0])
        ++firstVapour;
      ASSERT_GT(firstVapour, 0u) << both;
      ASSERT_LT(firstVapour, n) << both;
      const double lastLiquid = rows[(firstVapour - 1) * 13], vapour = rows[firstVapour * 13];
      EXPECT_LE(std::fabs(lastLiquid - spinodal[0]), 1e-3 * (g - 1) * spinodal[0])
          << both << ": the liquid ends at " << lastLiquid << ", its spinodal at " << spinodal[0];
      EXPECT_LE(std::fabs(vapour - spinodal[1]), 1e-3 * (g - 1) * spinodal[1])
          << both << ": the vapour starts at " << vapour << ", its spinodal at " << spinodal[1];
      EXPECT_GE(vapour, spinodal[1] * (refusedEnd ? 1 - 1e-9 : 1)) << both;
      EXPECT_EQ(breaks[0], firstVapour) << both;
    }
  }
}

// The console's isotherm (both branches, IGOR file) of every water model just below its own
// critical temperature (water's, 647.096 K, where the model's lies higher), where the loop is
// narrower than a step of V: the one line of "nan" is
// the break between the branches, said on stderr as the loop's gap between the last liquid and
// the first vapour row; no other field is NaN or infinite (Hill gives no state there).
TEST(WaterEOSCurves, IsothermFilesNextToTheCriticalTemperatureSayTheirLoop)
{
  TempDir dir(true);
  const std::string marker = "         nan\t         nan";
  for (int model = 0; model < kWaterModelMakerCount; ++model) {
    for (const double below : {1e-6, 1e-3}) {
      std::unique_ptr<WaterEOS> w = waterModelMakers()[model].make();
      const double T = std::fmin(w->criticalTemperature, WaterEOS::kTc) - below;
      const std::string what = "model " + std::to_string(model) + " at Tc - " +
                               std::to_string(below) + " K";
      testing::internal::CaptureStderr();
      w->calculateTheIsotherm(T, 20e-6, 200e-6, 0, kIgorText, "n", nullptr, true);
      const std::string err = testing::internal::GetCapturedStderr();
      if (model == 2) {
        EXPECT_NE(w->errorflag, 0) << what;
        continue;
      }
      ASSERT_EQ(w->errorflag, 0) << what << err;
      std::istringstream lines(contentsOf(dir.file("isotn")));
      std::string line;
      int markers = 0;
      double lastLiquid = 0, firstVapour = 0;
      for (int k = 0; std::getline(lines, line); ++k) {
        if (k < 3 || line.empty() || line == "END")
          continue;
        if (line.rfind(marker, 0) == 0) {
          ++markers;
          continue;
        }
        std::istringstream fields(line);
        double V = 0;
        fields >> V;
        for (double x = V; fields; fields >> x)
          ASSERT_TRUE(std::isfinite(x)) << what << ": " << line;
        if (markers == 0)
          lastLiquid = V;
        else if (firstVapour == 0)
          firstVapour = V;
      }
      EXPECT_EQ(markers, 1) << what;
      // the loop, and Keenan's liquid from 20 cm3/mol, above its 1000 bar, said before it; a
      // branch past IAPWS-95's spinodal ends where TV refuses it, its stretch said instead
      if (endedWhereTVRefuses())
        continue;
      const std::vector<std::string>& gaps = lastCurveGaps();
      ASSERT_EQ(gaps.size(), model == 5 ? 2u : 1u) << what << err;
      if (model == 5) {
        EXPECT_EQ(gaps[0].find("no rows from V = 20 to "), gaps[0].find(": ") + 2) << gaps[0];
        EXPECT_NE(gaps[0].find("outside the model's published range"), std::string::npos);
      }
      const std::string& gap = gaps.back();
      EXPECT_NE(gap.find(": no phase there ("), std::string::npos) << gap;
      EXPECT_NE(err.find(gap), std::string::npos) << what << err;
      double from = 0, to = 0;
      ASSERT_EQ(std::sscanf(gap.substr(gap.find("V = ")).c_str(), "V = %lf to %lf", &from, &to),
                2)
          << gap;
      // the loop between the branches' rows, to the six digits it is said with
      EXPECT_GE(from, lastLiquid * (1 - 1e-6)) << what << gap;
      EXPECT_LE(to, firstVapour * (1 + 1e-6)) << what << gap;
      EXPECT_LT(from, to) << what << gap;
    }
  }
}

TEST(WaterEOSCurves, HomogenisationStartValues)
{
  const struct {
    double V;          // cm3/mol
    double T, Vother;  // K, m3/mol
    double tolerance;  // relative
  } liquid[] = {
      {18.0, 260, 10.0, 0},          {18.1, 270, 9.0, 0},
      {18.5, 350, 0.025, 0},         {19, 366.047, 0.0166186, 1e-5},
      {54.5, 647.086, 5.78195e-5, 1e-5}, {54.6, 647.07, 5.6e-5, 0},
  };
  for (const auto& c : liquid) {
    const WaterEOS::HomogenisationStart s = WaterEOS::liquidThStart(c.V);
    EXPECT_NEAR(s.T, c.T, c.tolerance * c.T) << c.V;
    EXPECT_NEAR(s.V, c.Vother, c.tolerance * c.Vother) << c.V;
  }
  const WaterEOS::HomogenisationStart gas = WaterEOS::gasThStart(1000);
  EXPECT_NEAR(gas.T, 514.025, 1e-3);
  EXPECT_NEAR(1e6 * gas.V, 21.8081, 1e-4);
}

TEST(WaterEOSCurves, InclusionsOfTheSaturatedDensitiesHomogeniseAtTheirTemperature)
{
  // the saturated densities at T are the release's whatever the gas constant (Table 8)
  for (const watertest::SaturationCase& c : watertest::kSaturationTable) {
    WagnerPruss water(kLiquid);
    if (c.T > 300) {  // near 277 K the liquid's density has its maximum: two temperatures
      const double V = cm3PerMol(c.rhoL);
      water.calculateTheLiquidTh(V);
      ASSERT_EQ(water.errorflag, 0) << c.name;
      EXPECT_NEAR(water.T, c.T, 1e-6 * c.T) << c.name;
      EXPECT_DOUBLE_EQ(1e6 * water.Vl, V) << c.name;
      EXPECT_NEAR(kM / water.Vv, c.rhoV, 1e-6 * c.rhoV) << c.name;
    }
    const double V = cm3PerMol(c.rhoV);
    water.calculateTheGasTh(V);
    ASSERT_EQ(water.errorflag, 0) << c.name;
    EXPECT_NEAR(water.T, c.T, 1e-6 * c.T) << c.name;
    EXPECT_DOUBLE_EQ(1e6 * water.Vv, V) << c.name;
    EXPECT_NEAR(kM / water.Vl, c.rhoL, 1e-6 * c.rhoL) << c.name;
  }
}

// Homogenisation temperatures and densities where the fitted starts lead astray: below the
// liquid's density maximum (277 K) a volume saturates twice, the vapour fit turns negative
// below about 360 K and passes Tc near the critical volume. Reference values: python-iapws
// (IAPWS-95, saturated phases); each solved state is re-checked on our own IAPWS-95.
TEST(WaterEOSCurves, HomogenisationOnTheStableRootOverTheWholeRange)
{
  enum Routine { kLiquidTh, kGasTh, kDensityFromTh };
  const struct {
    const char* name;
    Routine routine;
    double input;     // V (cm3/mol) or Th (K)
    double expected;  // Th (K), or the saturated liquid density (kg/m3) at Th
  } cases[] = {
      {"liquid 18.02 cm3/mol, just above the density maximum", kLiquidTh, 18.02, 282.12407},
      {"liquid 18.05 cm3/mol (start table at 260 K)", kLiquidTh, 18.05, 293.56276},
      {"liquid 18.10 cm3/mol (start table at 270 K)", kLiquidTh, 18.10, 304.08978},
      {"liquid 18.30 cm3/mol", kLiquidTh, 18.30, 330.62190},
      {"liquid 18.45 cm3/mol", kLiquidTh, 18.45, 345.39888},
      {"liquid 19 cm3/mol (fitted start)", kLiquidTh, 19.0, 386.75418},
      {"liquid 40 cm3/mol", kLiquidTh, 40.0, 643.23930},
      {"gas 60 cm3/mol, fitted start above Tc", kGasTh, 60, 647.07206},
      {"gas 70 cm3/mol", kGasTh, 70, 646.48748},
      {"gas 80 cm3/mol, fitted start above Tc", kGasTh, 80, 645.04732},
      {"gas 1000 cm3/mol", kGasTh, 1000, 517.26795},
      {"density at 280 K", kDensityFromTh, 280, 999.86221},
      {"density at 323.15 K", kDensityFromTh, 323.15, 987.99621},
      {"density at 355 K", kDensityFromTh, 355, 970.60611},
      {"density at 640 K", kDensityFromTh, 640, 481.52615},
      {"density at 645 K", kDensityFromTh, 645, 425.04825},
      {"density at 645.5 K", kDensityFromTh, 645.5, 415.13139},
      {"density at 647.09 K, fixed starts", kDensityFromTh, 647.09, 333.95854},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WagnerPruss water(kLiquid);
    if (c.routine == kLiquidTh)
      water.calculateTheLiquidTh(c.input);
    else if (c.routine == kGasTh)
      water.calculateTheGasTh(c.input);
    else
      water.calculateTheDensityFromTh(c.input);
    ASSERT_EQ(water.errorflag, 0);
    const double T = water.T, Vl = water.Vl, Vv = water.Vv;
    if (c.routine == kDensityFromTh) {
      EXPECT_EQ(T, c.input);
      EXPECT_NEAR(kM / Vl, c.expected, 2e-5 * c.expected);
    } else {
      EXPECT_NEAR(T, c.expected, 2e-5);
      EXPECT_DOUBLE_EQ(1e6 * (c.routine == kLiquidTh ? Vl : Vv), c.input);
    }
    // the two phases coexist on our IAPWS-95: equal pressures and fugacities, both stable
    // and distinct; the liquid expands on heating (above its density maximum)
    ASSERT_LT(Vl, 0.999 * Vv);
    WagnerPruss liquid(kLiquid), vapour(kVapour);
    liquid.calculateFromTV(T, Vl, 0);
    vapour.calculateFromTV(T, Vv, 0);
    EXPECT_NEAR(liquid.P, vapour.P, 1e-6 * vapour.P);
    EXPECT_NEAR(liquid.fugacity[0], vapour.fugacity[0], 1e-6 * vapour.fugacity[0]);
    EXPECT_LT(liquid.dPdV, 0);
    EXPECT_LT(vapour.dPdV, 0);
    EXPECT_GT(liquid.dPdT, 0);
  }

  // volumes and temperatures that no saturated liquid has fail
  WagnerPruss water(kLiquid);
  water.calculateTheLiquidTh(18.01);  // denser than the density maximum
  EXPECT_EQ(water.errorflag, 1);
  for (double Th : {650.0, 773.15}) {  // above Tc
    water.calculateTheDensityFromTh(Th);
    EXPECT_EQ(water.errorflag, 1) << Th;
  }
}

TEST(WaterEOSCurves, DensityFromTheHomogenisationTemperatureIsSilentOnAWaterModel)
{
  const watertest::SaturationCase& c = watertest::kSaturationTable[1];  // 450 K
  WagnerPruss water(kLiquid);
  testing::internal::CaptureStdout();
  water.calculateTheDensityFromTh(c.T);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  ASSERT_EQ(water.errorflag, 0);
  EXPECT_NEAR(kM / water.Vl, c.rhoL, 1e-7 * c.rhoL);
  EXPECT_NEAR(water.P * 1e-5, watertest::librarySaturation(c).P, 1e-7 * water.P * 1e-5);

  // the fluid phase's routine of the same name prints the liquid
  FluidPhase& fluid = water;
  testing::internal::CaptureStdout();
  fluid.calculateTheDensityFromTh(c.T);
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_NE(printed.find("rho :       890.34 kg/m3"), std::string::npos) << printed;

  // above 645 K from fixed start volumes
  water.calculateTheDensityFromTh(646);
  EXPECT_EQ(water.errorflag, 0);
  EXPECT_GT(water.Vv, water.Vl);
}

TEST(WaterEOSCurves, CharacteristicCurvesAreNamedByPrefixSuffixAndBranch)
{
  TempDir dir(true);
  WagnerPruss water(kLiquid);
  water.calculateTheJouleCurve("A");
  for (const char* branch : {"0", "1"}) {
    const std::string text = contentsOf(dir.file(std::string("joulA") + branch));
    ASSERT_FALSE(text.empty()) << branch;
    EXPECT_EQ(text.rfind("IGOR\nWAVES", 0), 0u) << branch;
    EXPECT_NE(text.find(std::string("TA") + branch), std::string::npos) << text.substr(0, 80);
    EXPECT_NE(text.find(std::string("PA") + branch), std::string::npos) << text.substr(0, 80);
  }
  // the first point of the upward branch: at 473.15 K, where T (dP/dT)_V = P
  std::istringstream rows(contentsOf(dir.file("joulA0")));
  std::string line;
  for (int k = 0; k < 3; ++k)
    std::getline(rows, line);
  double T = 0, V = 0, P = 0;
  rows >> T >> V >> P;
  EXPECT_NEAR(T, 473.15, 1e-9);
  WagnerPruss check(kLiquid);
  check.calculateFromTV(T, 1e-6 * V, 0);
  EXPECT_NEAR(T * check.dPdT, check.P, 1e-6 * check.P);
  EXPECT_NEAR(1e-5 * check.P, P, 1e-5 * P);

}

// The Joule-Thomson inversion curve of water reaches zero pressure near 2542 K, where its
// volume grows without bound: the curve ends there instead of going on with states of P 0 and
// volumes the secant settles on by cancellation. Every row is a root of mu_JT on IAPWS-95.
TEST(WaterEOSCurves, JouleThomsonInversionCurveEndsAtZeroPressure)
{
  TempDir dir(true);
  WagnerPruss water(kLiquid);
  water.calculateTheJouleThomsonCurve("J");
  std::istringstream text(contentsOf(dir.file("jouleJ0")));
  std::string line;
  for (int k = 0; k < 3; ++k)
    std::getline(text, line);
  std::vector<std::array<double, 3>> rows;
  for (double T, V, P; text >> T >> V >> P;)
    rows.push_back({T, V, P});
  ASSERT_GT(rows.size(), 2000u);  // 1 K steps from 473.15 K
  const auto& last = rows.back();
  EXPECT_LT(last[0], 2545);
  EXPECT_GT(last[0], 2500);
  EXPECT_GT(last[2], 0);
  EXPECT_LT(last[2], 1);  // bar
  WagnerPruss check(kVapour);
  for (const auto& [T, V, P] : rows) {
    ASSERT_LT(V, 1e7) << T;  // cm3/mol
    check.calculateFromTV(T, 1e-6 * V, 0);
    EXPECT_NEAR(1e-5 * check.P, P, 1e-5 * std::fabs(P) + 2e-3) << T;  // V has 6 decimals
    // mu_JT changes sign across the row's volume
    check.calculateFromTV(T, 0.999e-6 * V, 0);
    const double below = check.JT;
    check.calculateFromTV(T, 1.001e-6 * V, 0);
    EXPECT_LT(below * check.JT, 0) << T << " K, " << V << " cm3/mol";
  }
}

TEST(WaterEOSCurves, ASuffixThatWouldLeaveTheDirectoryWritesNoCurve)
{
  TempDir parent;
  TempDir dir(true, parent.path());
  WagnerPruss water(kLiquid);
  testing::internal::CaptureStderr();
  water.calculateTheBoyleCurve("../B");
  water.calculateTheIdealCurve("/C");
  water.calculateTheJouleThomsonCurve("a/b");
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  EXPECT_FALSE(std::filesystem::exists(parent.file("boyleB0")));
}

TEST(WaterEOSCurves, TieLinesAtATemperatureAndAPressure)
{
  TempDir dir(true);
  const watertest::SaturationCase& c = watertest::kSaturationTable[1];  // 450 K
  WagnerPruss water(kLiquid);
  testing::internal::CaptureStdout();
  water.calculateTheConodeInteractiveFromT(c.T);
  water.calculateTheConodeFromP(watertest::librarySaturation(c).P, 2, "p");
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(water.errorflag, 0);
  EXPECT_NEAR(water.T, c.T, 1e-6 * c.T);
  // cono0: an IGOR file of one row a phase, T, V, rho, P first
  std::istringstream cono(contentsOf(dir.file("cono0")));
  std::string line;
  std::getline(cono, line);
  ASSERT_EQ(line, "IGOR");
  std::getline(cono, line);
  std::getline(cono, line);
  for (double rho : {c.rhoL, c.rhoV}) {
    std::getline(cono, line);
    std::istringstream row(line);
    double T = 0, V = 0, density = 0, P = 0;
    row >> T >> V >> density >> P;
    EXPECT_NEAR(T, c.T, 1e-6) << line;
    EXPECT_NEAR(density, rho, 1e-6 * rho) << line;
    EXPECT_NEAR(P, watertest::librarySaturation(c).P, 1e-6 * P) << line;
  }
  EXPECT_EQ(contentsOf(dir.file("conopp")).rfind("#", 0), 0u);  // format 2: a "# " table
}

TEST(WaterEOSCurves, ConsoleLoopsEndOnZeroOrAtTheEndOfTheInput)
{
  TempDir dir(true);
  WagnerPruss water(kLiquid);
  {
    ConsoleFeed feed("450\n0\n500\n");  // stops at the 0: 500 K is never asked for
    testing::internal::CaptureStdout();
    water.calculateTheConodes();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("T (K) (0 to quit) :  "), std::string::npos);
  }
  EXPECT_NEAR(water.T, 450, 1e-6);
  EXPECT_TRUE(std::filesystem::exists(dir.file("cono0")));
  {
    ConsoleFeed feed("30\n");  // no 0: the end of the input ends the loop
    testing::internal::CaptureStdout();
    water.calculateTheLiquidThs();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("V (cm3/mol) (0 to quit) : "),
              std::string::npos);
  }
  EXPECT_DOUBLE_EQ(water.Vl, 30e-6);
  const double liquidTh = water.T;
  {
    ConsoleFeed feed("");
    testing::internal::CaptureStdout();
    water.calculateTheGasThs();
    testing::internal::GetCapturedStdout();
  }
  EXPECT_EQ(water.T, liquidTh);  // nothing was asked for
}

// A liquid inclusion trapped at 350 K and 500 bar (about 18.05 cm3/mol) homogenises above the
// density maximum: its isochor starts at the saturated liquid of the trapped volume.
TEST(WaterEOSCurves, ATrappedLiquidInclusionsIsochorStartsAtItsHomogenisation)
{
  TempDir dir(true);
  WagnerPruss water(kLiquid);
  testing::internal::CaptureStdout();
  water.calculateTheFluidInclusionProperties(350, 500);
  testing::internal::GetCapturedStdout();
  WagnerPruss trapped(kLiquid);
  trapped.calculateFromTP(350, 500, 0);
  ASSERT_EQ(trapped.errorflag, 0);
  const std::array<double, 11> row = firstIsochorRow(dir.file("isocc1"));
  const double Th = row[0], V = row[10];
  EXPECT_NEAR(V, 1e6 * trapped.V, 1e-5);
  EXPECT_GT(Th, 277.13);
  WagnerPruss saturated(kLiquid);
  saturated.calculateTheSaturationPressure(Th);
  ASSERT_EQ(saturated.errorflag, 0);
  EXPECT_NEAR(1e6 * saturated.Vl, V, 1e-4);

  // 300 K and 1000 bar: denser than the saturated liquid at its density maximum, the
  // inclusion never homogenises; no isochor, a message
  TempDir other(true);
  WagnerPruss dense(kLiquid);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  dense.calculateTheFluidInclusionProperties(300, 1000);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("V 17.37 cm3/mol"), std::string::npos);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(dense.errorflag, 1);
  EXPECT_NE(err.find("no homogenisation temperature of 17.37 cm3/mol"), std::string::npos)
      << err;
  EXPECT_FALSE(std::filesystem::exists(other.file("isocc1")));
}

// An inclusion is the stable fluid at its trapping state, whatever the object computed
// before: a second inclusion on one object gives the state of IAPWS-95 (python iapws) and its
// homogenisation, as the first does; steam below the saturation pressure is trapped as steam.
TEST(WaterEOSCurves, EachInclusionIsTheStableFluidOfItsTrappingState)
{
  struct Case {
    const char* what;
    double T0, P0;  // the inclusion before, K and bar
    double T, P;    // this one
    double V;       // IAPWS-95, m3/mol
    const char* printed;
  };
  const Case cases[] = {
      {"liquid after liquid", 600, 500, 500, 1000, 2.0034440e-05, "V 20.03 cm3/mol"},
      {"steam after liquid", 600, 500, 600, 50, 8.833971e-04, "V 883.40 cm3/mol"},
      {"liquid after steam", 600, 50, 600, 500, 2.4525518e-05, "V 24.53 cm3/mol"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir(true);
    WagnerPruss water(kLiquid);
    testing::internal::CaptureStdout();
    water.calculateTheFluidInclusionProperties(c.T0, c.P0);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(water.errorflag, 0);
    std::filesystem::remove(dir.file("isocc1"));
    testing::internal::CaptureStdout();
    water.calculateTheFluidInclusionProperties(c.T, c.P);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find(c.printed), std::string::npos) << printed;
    EXPECT_EQ(water.errorflag, 0);
    EXPECT_EQ(water.phaseKind, kLiquid);
    EXPECT_TRUE(std::filesystem::exists(dir.file("isocc1")));
    // the isochor's volume column is the trapped volume
    EXPECT_NEAR(firstIsochorRow(dir.file("isocc1"))[10], 1e6 * c.V, 1e-5 * 1e6 * c.V);
  }
}

TEST(WaterEOSCurves, AnInclusionTrappedAtTemperatureAndPressure)
{
  TempDir dir(true);
  WagnerPruss water(kLiquid);
  testing::internal::CaptureStdout();
  water.calculateTheFluidInclusionProperties(600, 1000);
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_NE(printed.find("Ttrap : 600.00 K (326.85\u00b0C)\t\tPtrap : 1000.00 bar"),
            std::string::npos)
      << printed;
  // the isochor from the homogenisation temperature up to the trapping temperature
  std::istringstream rows(contentsOf(dir.file("isocc1")));
  std::string line;
  std::getline(rows, line);
  EXPECT_EQ(line, "IGOR");
  std::getline(rows, line);
  std::getline(rows, line);
  double first = 0, last = 0, T = 0;
  rows >> first;
  while (std::getline(rows, line)) {
    std::istringstream row(line);
    if (row >> T)
      last = T;
  }
  EXPECT_GT(first, 373.15);
  EXPECT_LT(first, 600);
  EXPECT_NEAR(last, 600, 1);

  // a trapped state the model cannot solve: nothing printed, no file
  TempDir other(true);
  testing::internal::CaptureStdout();
  water.calculateTheFluidInclusionProperties(473.15, -5000);
  EXPECT_EQ(testing::internal::GetCapturedStdout().find("Ttrap"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(other.file("isocc1")));
}

// The critical row of the saturation curve (28 values a row) and of both spinodals (12) is the
// critical point's limit, where dP/dV is 0 from below whatever sign rounding leaves it: Cp has
// no bound, nor Cv where the equation's diverges (IAPWS-95's non-analytic terms), and the sound
// speed falls to 0 with it; an analytic equation (Saul-Wagner; HGK's point lies above water's,
// where it serves none) keeps a finite Cv there and the sound
// speed |dP/dT|_V V sqrt(T / (Cv M)) of dP/dV = 0 in c^2 = -V^2/M (dP/dV)_S.
TEST(WaterEOSCurves, CriticalRowsHoldTheCriticalLimits)
{
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* name;
    std::unique_ptr<WaterEOS> water;
    bool cvDiverges;
  } cases[] = {{"IAPWS-95", std::make_unique<WagnerPruss>(kLiquid), true},
               {"Saul-Wagner", std::make_unique<Saul>(kLiquid), false}};
  for (const auto& c : cases) {
    WaterEOS& w = *c.water;
    CurveArray sat, liquid, gas;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    w.calculate_saturation_curve("", 2, w.TcEstimate, -1.0, w.VcEstimate, w.VcEstimate,
                                 w.TcEstimate - 5, kArrayOutput, "", &sat);
    const short satFlag = w.errorflag;
    w.calculateSpinodalCurve("", w.TcEstimate, w.VcEstimate, 0, w.TcEstimate - 5, kArrayOutput,
                             "", &liquid);
    w.calculateSpinodalCurve("", w.TcEstimate, w.VcEstimate, 1, w.TcEstimate - 5, kArrayOutput,
                             "", &gas);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(satFlag, 0) << c.name;
    ASSERT_GE(sat.size(), 28u) << c.name;
    ASSERT_GE(liquid.size(), 12u) << c.name;
    ASSERT_GE(gas.size(), 12u) << c.name;
    // Saul and Wagner's pairs above 646.6357913 K, its critical pair too, are none of
    // water's (its vapour past IAPWS-95's vapour spinodal): its curves hold no critical row,
    // the saturation starts at that pair and the spinodals end there
    if (!c.cvDiverges) {
      // the band's edge, the same from wherever its search began
      EXPECT_NEAR(sat[3], 646.6357913, 1e-9) << c.name;
      EXPECT_LT(liquid[0], sat[3]) << c.name;
      EXPECT_LT(gas[0], sat[3]) << c.name;
      EXPECT_GT(liquid[0], sat[3] - 0.5) << c.name;
      EXPECT_GT(gas[0], sat[3] - 0.5) << c.name;
      continue;
    }
    const double Tc = sat[3], Vc = 1e-6 * sat[1];
    EXPECT_EQ(sat[14], inf) << c.name << ": Cp of the liquid";
    EXPECT_EQ(sat[15], inf) << c.name << ": Cp of the vapour";
    EXPECT_NEAR(liquid[0], Tc, 1e-9 * Tc) << c.name << ": the spinodal starts at the critical T";
    // the model's own Cv and (dP/dT)_V at the critical point, for the finite limits
    w.temperature(Tc);
    w.volume(Vc);
    w.calculate_state_functions();
    const double speed =
        c.cvDiverges ? 0 : std::fabs(w.dPdT) * Vc * std::sqrt(Tc / (w.Cv * w.M));
    if (c.cvDiverges) {
      EXPECT_EQ(sat[16], inf) << c.name << ": Cv of the liquid";
      EXPECT_EQ(sat[17], inf) << c.name << ": Cv of the vapour";
    } else {
      EXPECT_TRUE(std::isfinite(sat[16]) && sat[16] > 0) << c.name << ": " << sat[16];
      EXPECT_EQ(sat[16], sat[17]) << c.name;
      EXPECT_GT(speed, 0) << c.name;
    }
    const struct {
      const char* what;
      double value;
    } speeds[] = {{"saturated liquid", sat[22]},
                  {"saturated vapour", sat[23]},
                  {"liquid spinodal", liquid[8]},
                  {"gas spinodal", gas[8]}};
    for (const auto& [what, value] : speeds)
      EXPECT_NEAR(value, speed, 1e-6 * speed + 1e-12) << c.name << ": sound speed, " << what;
  }
}

// A curve's critical row takes the critical limits only where a report of the state at its T and
// V does (isTheCriticalState): a row at the critical temperature 1e-5 of Vc off Vc, or 1e-6 K
// above Tc at Vc, is a state of the equation like any other, its Cp and sound speed those that
// TV computes there (finite: Cp grows as the state nears the point but has a bound off it);
// one at the critical point takes Cp infinite. Every model at its own critical point, where it
// serves it.
TEST(WaterEOSCurves, ACriticalRowBesideTheCriticalPointIsAComputedState)
{
  const struct {
    const char* what;
    double dT;       // K above Tc
    double dV;       // relative to Vc
    bool critical;   // the critical state a report gives the limits
  } rows[] = {
      {"at the critical point", 0, 0, true},
      {"at Tc, 1e-5 of Vc above", 0, 1e-5, false},
      {"at Tc, 1e-5 of Vc below", 0, -1e-5, false},
      {"1e-6 K above Tc, at Vc", 1e-6, 0, false},
  };
  for (int model = 0; model < kWaterModelMakerCount; ++model) {
    for (const auto& r : rows) {
      std::unique_ptr<WaterEOS> w = waterModelMakers()[model].make();
      const double T = w->criticalTemperature + r.dT, V = w->Vc * (1 + r.dV);
      const std::string name = "model " + std::to_string(model) + ", " + r.what;
      // the row as the curve writers evaluate it
      w->temperature(T);
      w->volume(V);
      w->calculate_fugacities();
      w->calculate_state_functions();
      ASSERT_EQ(w->errorflag, 0) << name;
      const CaloricValues row = caloricValues(*w, true);
      // TV at the same T and V, as the console and the panels report it
      std::unique_ptr<WaterEOS> tv = waterModelMakers()[model].make();
      tv->calculateFromTV(T, V, 0);
      ASSERT_EQ(tv->errorflag, 0) << name << ": " << tv->refusal;
      // Hill serves no state between about 530 and 740 K: it writes no critical row; beside
      // another model's own critical point a state can lie beyond IAPWS-95's spinodal there
      // (Saul-Wagner's vapour at 647.067 K), or, above 647.096 K, be denser than the model's
      // own critical density where water is gas-like (HGK at 647.1228413 K 1e-5 of Vc below:
      // 296.7 kg/m3, IAPWS-95 257.5), never beside IAPWS-95's own
      if (const std::string refused = tv->judgeStateAtTV(V); !refused.empty()) {
        const bool beyondWatersSpinodal =
            model != 0 && refused.find("of IAPWS-95 reaches its spinodal") != std::string::npos;
        const bool liquidByTheModel =
            model != 0 && r.dV < 0 && w->criticalTemperature > WaterEOS::kTc &&
            refused.find("denser than the critical density of " + std::string(w->model_name) +
                         " itself") != std::string::npos;
        EXPECT_TRUE(model == 2 || beyondWatersSpinodal || liquidByTheModel)
            << name << ": " << refused;
        continue;
      }
      const bool settled = settleAtTheCriticalState(*tv);
      EXPECT_EQ(settled, r.critical) << name;
      if (r.critical) {
        EXPECT_EQ(row.Cp, std::numeric_limits<double>::infinity()) << name;
        EXPECT_EQ(tv->Cp, row.Cp) << name;
        EXPECT_NEAR(row.soundSpeed, tv->soundSpeed, 1e-9 * tv->soundSpeed + 1e-12) << name;
        continue;
      }
      EXPECT_TRUE(std::isfinite(row.Cp) && row.Cp > 0) << name << ": Cp " << row.Cp;
      EXPECT_NEAR(row.Cp, tv->Cp, 1e-9 * std::fabs(tv->Cp)) << name;
      EXPECT_NEAR(row.Cv, tv->Cv, 1e-9 * std::fabs(tv->Cv)) << name;
      EXPECT_NEAR(row.soundSpeed, tv->soundSpeed, 1e-9 * tv->soundSpeed) << name;
    }
  }
}

// A critical search, a saturation curve from the critical point and the spinodals started at the
// model's stored critical point itself, where the Newton step on A_VV = A_VVV = 0 is singular
// (IAPWS-95 at 647.096 K and 55.948037 cm3/mol: "The system is degenerated"), find that point:
// every water model at its own (T, Vc), to its last digits, and both curves start there. A model
// whose own critical point lies above water's (HGK 647.1228 K, Keenan 647.2451 K, Anderko H2O
// 648.6193 K, Duan 653.7563 K) has no saturated pair nor spinodal above 647.096 K, where water
// is one fluid: its saturation curve starts at its hottest pair served, its spinodals at or
// below 647.096 K, and it says why.
TEST(WaterEOSCurves, SearchesStartedAtTheStoredCriticalPointFindIt)
{
  for (int k = 0; k < kWaterModelMakerCount; ++k) {
    const std::unique_ptr<WaterEOS> water = waterModelMakers()[static_cast<size_t>(k)].make();
    WaterEOS& w = *water;
    const std::string name = w.model_name ? w.model_name : "?";
    const double Tc = w.criticalTemperature, Vc = w.Vc;
    // (Hill, whose point lies in the band it refuses, serves no curve from it)
    const bool aboveWaters = w.highestSaturationTemperature() > 0 && !(w.notWaterFrom > 0);
    // Saul and Wagner's pairs above 646.6357913 K (its critical pair too) are none of water's
    const bool pairsEndBelow = name == "Saul and Wagner";
    const double top = aboveWaters ? w.hottestServedSaturationOfWater()
                       : pairsEndBelow ? 646.6357913
                                       : Tc;
    ASSERT_TRUE(top > 0) << name;
    const double tMin = top - 5;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    w.temperature(Tc);
    w.volume(Vc);
    w.search_the_critical_point_of_the_pure_component();
    const short searchFlag = w.errorflag;
    const double T = w.T, V = w.V;
    const bool critical = isCriticalPointOf(w, T, V);
    CurveArray sat, liquid, gas;
    w.calculate_saturation_curve("", 2, Tc, -1.0, Vc, Vc, tMin, kArrayOutput, "", &sat);
    const short satFlag = w.errorflag;
    w.calculateSpinodalCurve("", Tc, Vc, 0, tMin, kArrayOutput, "", &liquid);
    w.calculateSpinodalCurve("", Tc, Vc, 1, tMin, kArrayOutput, "", &gas);
    testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(searchFlag, 0) << name;
    EXPECT_TRUE(critical) << name << ": dP/dV and d2P/dV2 vanish at the point found";
    EXPECT_NEAR(T, Tc, 1e-9 * Tc) << name;
    EXPECT_NEAR(V, Vc, 1e-6 * Vc) << name;
    EXPECT_EQ(err.find("degenerated"), std::string::npos) << name << ": " << err;
    EXPECT_EQ(err.find("Cannot find the critical point"), std::string::npos) << name << ": " << err;
    // Hill's critical point lies in the band it refuses: no saturation curve starts there
    if (k == 2)
      continue;
    EXPECT_EQ(satFlag, 0) << name;
    ASSERT_GE(sat.size(), 4u) << name;
    EXPECT_NEAR(sat[3], top, 1e-9 * top)
        << name << ": the saturation curve starts at " << top;
    ASSERT_GE(liquid.size(), 1u) << name;
    ASSERT_GE(gas.size(), 1u) << name;
    if (pairsEndBelow) {
      // its spinodals end there too: from Tc less a step of 0.5 K
      EXPECT_NEAR(liquid[0], Tc - 0.5, 1e-9 * Tc) << name;
      EXPECT_NEAR(gas[0], Tc - 0.5, 1e-9 * Tc) << name;
      continue;
    }
    if (!aboveWaters) {
      EXPECT_NEAR(liquid[0], Tc, 1e-9 * Tc) << name << ": the liquid spinodal starts at Tc";
      EXPECT_NEAR(gas[0], Tc, 1e-9 * Tc) << name << ": the gas spinodal starts at Tc";
      continue;
    }
    // traced down from the model's own point, the spinodals write no state above water's
    // critical temperature and say why
    EXPECT_LE(liquid[0], WaterEOS::kTc) << name << ": liquid spinodal above water's Tc";
    EXPECT_LE(gas[0], WaterEOS::kTc) << name << ": gas spinodal above water's Tc";
    EXPECT_GT(liquid[0], tMin) << name;
    EXPECT_GT(gas[0], tMin) << name;
    EXPECT_NE(err.find("water has no saturation above its critical temperature"),
              std::string::npos)
        << name << ": " << err;
  }
}

// Every row of an isochor, an isotherm or an isobar of a water model is a state the TV command
// serves at its T and V: the rows are judged as TV judges a state. Duan's isochor at 25 cm3/mol
// wrote rows from 446.03 K at -1141.7 bar, a liquid past IAPWS-95's spinodal that TV refuses
// ("water has no liquid at 172.88 °C below -1043 bar"); its isotherm at 450 K ended before its
// first point on the liquid of no positive Cv, though TV serves its steam. The curves go on
// past such stretches; each has rows.
TEST(WaterEOSCurves, EveryCurveRowIsAStateTVServes)
{
  constexpr size_t kIsochorColumns = 13, kIsothermColumns = 13, kIsobarColumns = 13;
  const struct {
    int model;  // in the order of waterModelMakers()
    std::vector<double> isochors;   // cm3/mol, each from 400 K to T2
    double T2;                      // K
    std::vector<double> isotherms;  // K, each from 18 to 100000 cm3/mol
    double isobar;                  // bar
    char side;                      // of the isobar: 0 liquid, 1 gas
  } cases[] = {
      {0, {25, 60}, 700, {450, 640}, 300, 0},
      {1, {25, 60}, 700, {450, 640}, 300, 1},
      // Hill gives no states of water between about 530 and 740 K
      {2, {18, 100}, 1000, {450, 800}, 300, 0},
      {3, {25, 60}, 700, {450, 640}, 300, 1},
      {4, {25, 60}, 700, {450, 640}, 300, 0},
      {5, {25, 60}, 700, {450, 640}, 300, 1},
      {6, {25, 60}, 700, {450, 640}, 300, 0},
  };
  TempDir dir(true);
  for (const auto& c : cases) {
    const auto model = waterModelMakers()[static_cast<size_t>(c.model)].make();
    const auto tv = waterModelMakers()[static_cast<size_t>(c.model)].make();
    SCOPED_TRACE(model->model_name);
    // a row (T K, V m3/mol) as TV judges it; one refused named with the reason
    auto expectServed = [&](const std::string& curve, double T, double V) {
      tv->refusal.clear();
      tv->calculateFromTV(T, V, 0);
      tv->judgeStateAtTV(V);
      EXPECT_EQ(tv->errorflag, 0) << curve << ": the row at T = " << formatC("%.17g", T)
                                  << " K and V = " << formatC("%.17g", 1e6 * V) << " cm3/mol "
                                  << tv->refusal;
    };
    const SolveInProgress quiet;
    for (const double v : c.isochors) {
      const std::string curve = formatC("isochor %g cm3/mol", v);
      CurveArray rows;
      model->calculateTheIsochor(1e-6 * v, 400, c.T2, 0, kArrayOutput, "", &rows);
      EXPECT_EQ(model->errorflag, 0) << curve;
      EXPECT_FALSE(rows.empty()) << curve;
      // the rows on the two sides of each stretch, without the break row between them
      rows = curvefiles::withoutBreakRows(rows, kIsochorColumns);
      for (size_t k = 0; k + kIsochorColumns <= rows.size(); k += kIsochorColumns)
        expectServed(curve, rows[k], 1e-6 * v);
    }
    for (const double t : c.isotherms) {
      const std::string curve = formatC("isotherm %g K", t);
      CurveArray rows;
      model->calculateTheIsotherm(t, 18e-6, 0.1, 0, kArrayOutput, "", &rows, true);
      EXPECT_EQ(model->errorflag, 0) << curve;
      EXPECT_FALSE(rows.empty()) << curve;
      rows = curvefiles::withoutBreakRows(rows, kIsothermColumns);
      for (size_t k = 0; k + kIsothermColumns <= rows.size(); k += kIsothermColumns)
        expectServed(curve, t, 1e-6 * rows[k]);
    }
    {
      const std::string curve = formatC("isobar %g bar, side %d", c.isobar, c.side);
      CurveArray rows;
      model->calculateTheIsobar(c.isobar, c.side, kArrayOutput, "", &rows);
      EXPECT_EQ(model->errorflag, 0) << curve;
      rows = curvefiles::withoutBreakRows(rows, kIsobarColumns);
      // thousands of rows a step of 1e-6 m3/mol apart: the first and last ten, and every tenth
      const size_t n = rows.size() / kIsobarColumns;
      for (size_t i = 0; i < n; ++i)
        if (i < 10 || i + 10 >= n || i % 10 == 0)
          expectServed(curve, rows[i * kIsobarColumns + 1], 1e-6 * rows[i * kIsobarColumns]);
    }
  }
}

// An isobar at the bound of a model's range is a curve of states TV serves: Keenan's at 1000
// bar wrote rows at 259-263 K and 226-230 K whose volumes, solved to their tolerance, hold up
// to 4e-8 more than 1000 bar, which TV refuses as past the range ("Keenan has no state at 263
// K and 17.19260628 cm3/mol (a pressure above 1000 bar)"), walked down from the gas side. Every row
// below 300 K is judged.
TEST(WaterEOSCurves, AnIsobarAtTheRangesBoundHoldsItsPressure)
{
  constexpr size_t kColumns = 13;
  const auto model = waterModelMakers()[5].make();
  const auto tv = waterModelMakers()[5].make();
  ASSERT_EQ(std::string(model->model_name).rfind("Keenan", 0), 0u);
  const SolveInProgress quiet;
  CurveArray rows;
  model->calculateTheIsobar(1000, 1, kArrayOutput, "", &rows);
  rows = curvefiles::withoutBreakRows(rows, kColumns);
  size_t judged = 0;
  for (size_t k = 0; k + kColumns <= rows.size(); k += kColumns) {
    const double T = rows[k + 1], V = 1e-6 * rows[k];
    if (T > 300)
      continue;
    ++judged;
    tv->refusal.clear();
    tv->calculateFromTV(T, V, 0);
    tv->judgeStateAtTV(V);
    EXPECT_EQ(tv->errorflag, 0) << formatC("%.17g K, %.17g cm3/mol: ", T, 1e6 * V) << tv->refusal;
    EXPECT_NEAR(tv->P, 1e8, 1e-9 * 1e8) << T;
  }
  EXPECT_GT(judged, 50u);
}

// The row that ends a stretch of a curve is bisected to where the curve's states end: it was
// the end itself, which TV refuses as a fresh console reads it. IAPWS-95's isochor at 25
// cm3/mol began at 490.74636545333186 K, its liquid spinodal (490.7463654533326 K in mpmath),
// dP/dV 0 and Cp "inf"; Duan's isotherm at 600 K went on at 194.00296906061357 cm3/mol and
// 138.75106902 bar, IAPWS-95's vapour spinodal pressure (138.751069022 bar in mpmath), where
// the pressure in its last bits decides. Each end row is now a state TV serves.
TEST(WaterEOSCurves, TheEndRowsOfAStretchAreStatesTVServes)
{
  constexpr size_t kColumns = 13;
  const struct {
    int model;  // in the order of waterModelMakers()
    bool isochor;
    double at, from, to;  // isochor: V cm3/mol, T K; isotherm: T K, V cm3/mol
  } cases[] = {
      {0, true, 25, 250, 800},   {0, true, 60, 600, 700},  {4, true, 25, 250, 800},
      {5, true, 60, 600, 700},   {6, true, 60, 600, 700},  {6, false, 600, 15, 400},
      {1, false, 640, 20, 300},
  };
  const SolveInProgress quiet;
  for (const auto& c : cases) {
    const auto model = waterModelMakers()[static_cast<size_t>(c.model)].make();
    const std::string curve =
        formatC(c.isochor ? "%s isochor %g cm3/mol" : "%s isotherm %g K", model->model_name, c.at);
    CurveArray rows;
    if (c.isochor)
      model->calculateTheIsochor(1e-6 * c.at, c.from, c.to, 0, kArrayOutput, "", &rows);
    else
      model->calculateTheIsotherm(c.at, 1e-6 * c.from, 1e-6 * c.to, 0, kArrayOutput, "", &rows,
                                  true);
    ASSERT_EQ(model->errorflag, 0) << curve;
    ASSERT_FALSE(lastCurveGaps().empty()) << curve << ": a stretch without rows";
    // the rows next to a stretch: a step of another ratio than the trace's own before or after
    // T K, V cm3/mol as a row gives them (an isochor's V, 1e6 V, is 24.999999999999996)
    std::vector<std::pair<double, double>> states;
    for (size_t k = 0; k + kColumns <= rows.size(); k += kColumns)
      states.push_back(c.isochor ? std::pair{rows[k], rows[k + 10]} : std::pair{c.at, rows[k]});
    const auto along = [&](size_t i) { return c.isochor ? states[i].first : states[i].second; };
    // the isochor steps about a kelvin, the isotherm a thousandth of its span
    const double ratio =
        std::pow(c.to / c.from, 1.0 / (c.isochor ? std::floor(c.to - c.from) : 1000));
    for (size_t i = 0; i < states.size(); ++i) {
      const bool afterAStretch = i == 0 || std::fabs(along(i) / along(i - 1) - ratio) > 1e-9;
      const bool beforeAStretch =
          i + 1 == states.size() || std::fabs(along(i + 1) / along(i) - ratio) > 1e-9;
      if (afterAStretch || beforeAStretch) {
        EXPECT_FALSE(tvRefuses(*model, states[i].first, states[i].second))
            << curve << ": the row at T = " << formatC("%.17g", states[i].first)
            << " K and V = " << formatC("%.17g", states[i].second) << " cm3/mol";
      }
    }
  }
}

namespace {

// A reason's words, each number in it a '#', and its numbers in their order.
std::pair<std::string, std::vector<double>> wordsAndFigures(const std::string& why)
{
  std::string words;
  std::vector<double> figures;
  for (size_t i = 0; i < why.size();) {
    const bool starts = std::isdigit(static_cast<unsigned char>(why[i])) &&
                        (i == 0 || !std::isalnum(static_cast<unsigned char>(why[i - 1])));
    if (starts) {
      char* end = nullptr;
      figures.push_back(std::strtod(why.c_str() + i, &end));
      words += '#';
      i = static_cast<size_t>(end - why.c_str());
      continue;
    }
    words += why[i++];
  }
  return {words, figures};
}

}  // namespace

TEST(WaterEOSCurves, AStretchTheModelRefusesSaysTVsReasonAtItsFirstState)
{
  const struct {
    int model;  // in the order of waterModelMakers()
    bool isochor;
    double at, from, to;  // isochor: V cm3/mol, T K; isotherm: T K, V cm3/mol
    size_t refused;       // the stretches the model refuses, one a measure of refusal
  } cases[] = {
      // HGK: no liquid of water below 647.096 K, then liquid-like by its own density below
      // and above its own critical temperature
      {4, true, 58, 600, 680, 3},
      {6, false, 650, 30, 200, 1},
      // denser than water's critical density, then than Anderko's own
      {1, false, 650, 30, 200, 2},
      {6, true, 58, 600, 680, 2},
  };
  const std::string refused = "the model refuses the state there (";
  for (const auto& c : cases) {
    const auto model = waterModelMakers()[static_cast<size_t>(c.model)].make();
    const std::string curve =
        formatC(c.isochor ? "%s isochor %g cm3/mol" : "%s isotherm %g K", model->model_name, c.at);
    CurveArray rows;
    {
      const SolveInProgress quiet;
      if (c.isochor)
        model->calculateTheIsochor(1e-6 * c.at, c.from, c.to, 0, kArrayOutput, "", &rows);
      else
        model->calculateTheIsotherm(c.at, 1e-6 * c.from, 1e-6 * c.to, 0, kArrayOutput, "", &rows,
                                    true);
    }
    ASSERT_EQ(model->errorflag, 0) << curve;
    size_t count = 0;
    for (const std::string& gap : lastCurveGaps()) {
      const size_t at = gap.find(refused);
      if (at == std::string::npos)
        continue;
      ++count;
      double from = 0, to = 0;
      const size_t variable = gap.find(c.isochor ? "T = " : "V = ");
      ASSERT_NE(variable, std::string::npos) << gap;
      ASSERT_EQ(std::sscanf(gap.c_str() + variable + 4, "%lf to %lf", &from, &to), 2) << gap;
      // TV at the stretch's first state: a unit of the sixth digit it is printed with into the
      // stretch (half the stretch where shorter), past the rounding of its printed bound
      const auto tv = newWaterModelLike(*model);
      const std::string head = "is refused: ";
      const double first =
          from + std::copysign(std::min(1e-6 * from, 0.5 * std::fabs(to - from)), to - from);
      const double t = c.isochor ? first : c.at, v = c.isochor ? c.at : first;
      std::string why;
      {
        const SolveInProgress quiet;
        tv->refusal.clear();
        tv->calculateFromTV(t, 1e-6 * v, 0);
        why = tv->judgeStateAtTV(1e-6 * v);
      }
      ASSERT_EQ(why.rfind(head, 0), 0u) << curve << ": TV at " << t << " K, " << v
                                        << " cm3/mol: " << why << "\n" << gap;
      const size_t start = at + refused.size();
      const std::string said = gap.substr(start, gap.size() - start - 1);
      const auto [gapWords, gapFigures] = wordsAndFigures(said);
      const auto [tvWords, tvFigures] = wordsAndFigures(why.substr(head.size()));
      EXPECT_EQ(gapWords, tvWords) << curve << "\n" << gap << "\n" << why;
      ASSERT_EQ(gapFigures.size(), tvFigures.size()) << curve;
      // the figures of the one state, to the digits the gap prints its first state with
      for (size_t k = 0; k < tvFigures.size(); ++k)
        EXPECT_NEAR(gapFigures[k], tvFigures[k], 1e-3 * std::fabs(tvFigures[k]))
            << curve << " figure " << k << "\n" << gap << "\n" << why;
    }
    // a stretch of one reason is one gap, though each of its states has its own figures
    EXPECT_EQ(count, c.refused) << curve;
  }
}

// Where one step of an isotherm leaps from one refused stretch over a second into a third
// reason, each is said with its own reason. HGK at 647.1 K: denser than water's critical
// density (IAPWS-95, 322 kg/m3, 55.948 cm3/mol) up to 55.948 cm3/mol, then liquid-like by HGK's
// own critical density, then no phase from 59.655 cm3/mol; a step from 50 to 60.5 cm3/mol said
// the middle stretch as no phase, and one from a row at 46 cm3/mol said all three as no phase
// from where the row's branch ends; at 647.5 K a step from 52 to 62 cm3/mol (a row, past HGK's
// own critical temperature) said the two refused stretches as the first. Each gap's words are
// TV's at a state inside it.
TEST(WaterEOSCurves, AStepAcrossThreeReasonsSaysEachStretch)
{
  const struct {
    double T, from, to;
    int steps;
    size_t gaps;
  } cases[] = {
      {647.1, 50, 60.5, 1, 3},
      {647.1, 46, 60.5, 1, 3},
      {647.1, 60.5, 50, 1, 3},
      {647.5, 52, 62, 1, 2},
  };
  std::unique_ptr<WaterEOS> model;
  for (const auto& make : waterModelMakers())
    if (auto m = make.make(); std::string(m->model_name) == "Haar-Gallagher-Kell")
      model = std::move(m);
  ASSERT_NE(model, nullptr);
  for (const auto& c : cases) {
    const std::string curve = formatC("isotherm %g K from %g to %g", c.T, c.from, c.to);
    CurveArray rows;
    const double lo = std::min(c.from, c.to), hi = std::max(c.from, c.to);
    {
      const SolveInProgress quiet;
      model->calculate_isotherm(nullptr, c.T, 1e-6 * lo, 1e-6 * hi, c.steps,
                                c.from < c.to ? 0 : 1, kArrayOutput, &rows, true);
    }
    const std::vector<std::string> gaps = lastCurveGaps();
    ASSERT_EQ(gaps.size(), c.gaps) << curve;
    for (const std::string& gap : gaps) {
      double from = 0, to = 0;
      const size_t variable = gap.find("V = ");
      ASSERT_NE(variable, std::string::npos) << gap;
      ASSERT_EQ(std::sscanf(gap.c_str() + variable + 4, "%lf to %lf", &from, &to), 2) << gap;
      const double v = 0.5 * (from + to);
      const auto tv = newWaterModelLike(*model);
      std::string why;
      {
        const SolveInProgress quiet;
        tv->refusal.clear();
        tv->calculateFromTV(c.T, 1e-6 * v, 0);
        why = tv->judgeStateAtTV(1e-6 * v);
      }
      const std::string refused = "the model refuses the state there (", head = "is refused: ";
      const size_t at = gap.find(refused);
      if (at == std::string::npos) {
        EXPECT_NE(gap.find(CurveGap::kNoPhase), std::string::npos) << gap;
        EXPECT_EQ(why.rfind(head, 0), std::string::npos) << curve << " at " << v << ": " << why;
        continue;
      }
      ASSERT_EQ(why.rfind(head, 0), 0u) << curve << " at " << v << ": " << why << "\n" << gap;
      const size_t start = at + refused.size();
      EXPECT_EQ(wordsAndFigures(gap.substr(start, gap.size() - start - 1)).first,
                wordsAndFigures(why.substr(head.size())).first)
          << curve << "\n" << gap << "\n" << why;
    }
  }
}
