// Expansion work of heated water on the reference model (IAPWS-95): the reversible works against
// the energies of the end states solved on their own, the lever rule at the external pressure, the
// irreversible end state on its energy balance, the start of its search, and the path curves.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "kaldux/magma/WaterMagmaCalculationResult.h"
#include "kaldux/water/WagnerPruss.h"
#include "kaldux/water/WaterModelMakers.h"

using namespace kaldux;

namespace {

constexpr double kM = 0.018015268;

// State 3 of the record from (T K, P bar) solved from the given start.
WaterMagmaCalculationResult stateThree(WaterEOS& w, double T, double Pbar, int kind)
{
  WaterMagmaCalculationResult r{};
  w.set_the_phase_as(kind);
  w.calculateFromTP(T, Pbar, 0);
  r.t3 = T;
  r.s3 = w.S;
  r.u3 = w.U;
  r.h3 = w.H;
  r.v3 = 1e6 * w.V;
  return r;
}

// Water that records the temperatures of its volume solves and of its temperature setter.
struct TracedWater : WagnerPruss {
  TracedWater() : WagnerPruss(kLiquid) {}
  void calculate_molar_volume() override
  {
    solves.push_back(T);
    WagnerPruss::calculate_molar_volume();
  }
  void temperature(double t) override
  {
    temperatures.push_back(t);
    WagnerPruss::temperature(t);
  }
  std::vector<double> solves, temperatures;
};

}  // namespace

TEST(WaterEOSExpansionWork, SteamAt1000CAnd200barTo1bar)
{
  WagnerPruss w(kLiquid);
  WaterMagmaCalculationResult r = stateThree(w, 1273.15, 200, kVapour);
  w.prepareExpansionWorkCalculation(1, r);
  EXPECT_NEAR(r.Tex, 372.76, 0.01);  // IAPWS-95 saturation at 0.1 MPa: 372.756 K
  w.calculateExpansionWork(r);
  struct Case {
    const char* what;
    double got, want;
  } cases[] = {
      {"reversible work", -r.w, 1458.76},
      {"flow work", -r.wflow, 1857.27},
      {"irreversible work", -r.wirr, 461.83},
      {"reversible end", r.t5 - 273.15, 125.35},
      {"irreversible end", r.tirr - 273.15, 734.06},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(c.got, c.want, 1e-4 * c.want) << c.what;
  EXPECT_EQ(r.biphasicDecompression, 0);
  EXPECT_EQ(r.t4, 0);
  EXPECT_EQ(r.fl, 0);
  EXPECT_EQ(r.firr, 0);
  EXPECT_EQ(r.errorec, 0);

  // the works are the energy drops to the end states solved on their own
  WagnerPruss end(kVapour);
  end.calculateFromTP(r.t5, 1, 0);
  EXPECT_NEAR(end.S, r.s3, 1e-6);
  EXPECT_NEAR(r.w, (end.U - r.u3) * 0.001 / kM, 1e-6);
  end.calculateFromTP(r.tirr, 1, 0);
  EXPECT_NEAR(r.wirr, -1e5 * (end.V - 1e-6 * r.v3) * 0.001 / kM, 1e-6);
  EXPECT_NEAR(end.U + 1e5 * end.V, r.u3 + 1e5 * 1e-6 * r.v3, 1e-8 * r.h3);
}

TEST(WaterEOSExpansionWork, IsentropesThatBoilAboveTheExternalPressureOrStayLiquid)
{
  // a liquid superheated at its pressure is inside the saturation curve: it boils from state 3
  // itself (IAPWS-95, python3-iapws: at 150 C and 1 bar s3 = 33.188 J/(mol K) lies above the
  // saturated liquid's 23.470 at 1 bar; its isentrope meets the saturated liquid at 4.76 bar)
  struct Case {
    const char* what;
    double T, P;  // K, bar
    bool boils, fromStateThree;
  } cases[] = {
      {"liquid at 300 C and 200 bar boils at 80 bar", 573.15, 200, true, false},
      {"liquid at 150 C and 1 bar is superheated", 423.15, 1, true, true},
      {"liquid at 27 C and 200 bar stays liquid", 300, 200, false, false},
  };
  for (const Case& c : cases) {
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationResult r = stateThree(w, c.T, c.P, kLiquid);
    r.waterMass = 0.5;
    w.prepareExpansionWorkCalculation(1, r);
    w.calculateExpansionWork(r);
    EXPECT_EQ(r.biphasicDecompression, c.boils ? 1 : 0) << c.what;
    EXPECT_NEAR(r.w4 + r.w5, r.w, 1e-9) << c.what;
    if (!c.boils) {
      EXPECT_EQ(r.t4, 0) << c.what;
      EXPECT_EQ(r.fl, 1) << c.what;
      EXPECT_EQ(r.fvol, 1) << c.what;
      EXPECT_EQ(r.fgrock, 0) << c.what;
      EXPECT_EQ(r.fvogrock, 0) << c.what;
      EXPECT_EQ(r.w4, 0) << c.what;
      continue;
    }
    if (c.fromStateThree) {
      EXPECT_EQ(r.t4, c.T) << c.what;
      EXPECT_NEAR(r.p4, c.P, 1e-6 * c.P) << c.what;
      EXPECT_EQ(r.w4, 0) << c.what;
    } else {
      // the crossing is saturated: its pressure is the vapour pressure of its temperature
      const double ps = WaterEOS::saturationPressureWagnerPruss(r.t4) * 1e-5;
      EXPECT_NEAR(r.p4, ps, 1e-3 * ps) << c.what;
      EXPECT_LT(r.p4, c.P) << c.what;
    }
    EXPECT_NEAR(r.s4, r.s3, 1e-6) << c.what;
    // the lever rule at 1 bar and the mixture's shares with the magma
    const double x = (r.s3 - r.Svex) / (r.Slex - r.Svex);
    EXPECT_NEAR(r.fl, x, 1e-6) << c.what;
    EXPECT_NEAR(r.u5, x * r.Ulex + (1 - x) * r.Uvex, 1e-3) << c.what;
    EXPECT_NEAR(r.fgrock, 0.5 * (1 - x) / 1.5, 1e-6) << c.what;
    EXPECT_NEAR(r.fvogrock,
                0.5 * (1 - x) * r.Vvex / (0.5 * x * r.Vlex + 0.5 * (1 - x) * r.Vvex + 4.86e-5),
                1e-6)
        << c.what;
    EXPECT_EQ(r.t5, r.Tex) << c.what;
    // irreversibly: a two-phase end whose U + Pex V is that of state 3
    EXPECT_EQ(r.tirr, r.Tex) << c.what;
    const double Vm = r.firr * r.Vlex + (1 - r.firr) * r.Vvex;
    EXPECT_NEAR(r.firr * r.Ulex + (1 - r.firr) * r.Uvex + 1e5 * Vm, r.u3 + 1e5 * 1e-6 * r.v3,
                1e-6 * std::fabs(r.u3))
        << c.what;
  }
}

TEST(WaterEOSExpansionWork, SearchesStartWhereTheySay)
{
  // the critical entropy itself: the crossing is searched on the vapour side
  TracedWater condensation;
  condensation.calculateCondensationPointFromS(WaterEOS::kCriticalEntropy);
  TracedWater boiling;
  boiling.calculateBoilingPointFromS(WaterEOS::kCriticalEntropy);
  ASSERT_NE(condensation.temperatures.front(), boiling.temperatures.front());
  TracedWater w;
  WaterMagmaCalculationResult r{};
  w.calculate_isentropic_point_at_fixed_T(700, WaterEOS::kCriticalEntropy, 6e-5);
  w.calculate_state_functions();
  r.s3 = WaterEOS::kCriticalEntropy;
  r.t3 = 700;
  r.v3 = 1e6 * w.V;
  r.u3 = w.U;
  r.h3 = w.H;
  w.prepareExpansionWorkCalculation(1, r);
  w.temperatures.clear();
  w.calculateExpansionWork(r);
  ASSERT_FALSE(w.temperatures.empty());
  EXPECT_EQ(w.temperatures.front(), condensation.temperatures.front());

  // steam at 620 K ends single-phase: its irreversible search starts at 700 K
  TracedWater steam;
  WaterMagmaCalculationResult s = stateThree(steam, 620, 10, kVapour);
  steam.prepareExpansionWorkCalculation(1, s);
  steam.solves.clear();
  steam.calculateExpansionWork(s);
  ASSERT_FALSE(steam.solves.empty());
  EXPECT_EQ(steam.solves.front(), 700);
  EXPECT_EQ(s.firr, 0);
  EXPECT_NEAR(steam.U + 1e5 * steam.V, s.u3 + 1e5 * 1e-6 * s.v3, 1e-8 * s.h3);
}

TEST(WaterEOSExpansionWork, PathCurvesAsFilesOrAsNewArrays)
{
  // liquid at 500 K and 100 bar, heated at its volume from 300 K, boils at 26 bar
  TempDir dir(true);
  WagnerPruss w(kLiquid);
  WaterMagmaCalculationResult r = stateThree(w, 500, 100, kLiquid);
  r.t2 = 300;
  r.v2 = r.v3;
  w.magmaTemperature = 1300;
  r.calculatePathsFlag = 1;
  r.graphic = kScriptIgor;
  w.prepareExpansionWorkCalculation(1, r);
  w.calculateExpansionWork(r);
  ASSERT_EQ(r.biphasicDecompression, 1);
  for (const char* file : {"isoc0", "isos1", "isoss2"})
    EXPECT_TRUE(std::filesystem::exists(dir.file(file))) << file;
  EXPECT_FALSE(r.isentropicCurve);

  r.graphic = kScriptResultsLog;
  w.calculateExpansionWork(r);
  ASSERT_TRUE(r.isochoricCurve && r.isentropicCurve);
  EXPECT_GT(r.isochoricCurve->size(), 13u);
  EXPECT_GT(r.isentropicCurve->size(), 13u);
  EXPECT_EQ(r.isentropicCurve->size() % 13, 0u);
  EXPECT_NEAR((*r.isentropicCurve)[0], 500, 1e-9);  // from state 3
  // a copy of the record keeps its arrays when the next calculation makes new ones
  const WaterMagmaCalculationResult copy = r;
  const std::vector<double> before = *copy.isentropicCurve;
  w.calculateExpansionWork(r);
  EXPECT_NE(r.isentropicCurve, copy.isentropicCurve);
  EXPECT_EQ(*copy.isentropicCurve, before);
}

TEST(WaterEOSExpansionWork, SaturationCrossingsNextToTheCriticalPoint)
{
  // the saturated states of these entropies (J/(mol K)) lie within a few kelvins of Tc, where
  // the solve from the fitted start values fails; the crossing is retried on the temperature.
  // IAPWS-95 (python-iapws, R = 8.314371): Sv(647.09 K) = 79.9709, Sv(647.0 K) = 81.1853,
  // Sl(647.0 K) = 77.8684, Sl(647.09 K) = 78.8523
  struct Case {
    const char* what;
    double s, T;  // entropy, temperature of the crossing (K)
  } cases[] = {
      {"vapour at 647.0 K", 81.1853, 647.0},
      {"vapour at 647.09 K", 79.9709, 647.09},
      {"liquid at 647.0 K", 77.8684, 647.0},
      {"liquid at 647.09 K", 78.8523, 647.09},
  };
  for (const Case& c : cases) {
    WagnerPruss w(kLiquid);
    ASSERT_TRUE(w.calculateSaturationCrossingFromS(c.s)) << c.what;
    EXPECT_NEAR(w.S, c.s, 1e-6) << c.what;
    EXPECT_NEAR(w.T, c.T, 2e-4) << c.what;
    EXPECT_NEAR(w.P, WaterEOS::saturationPressureWagnerPruss(w.T), 1e-4 * w.P) << c.what;
  }

  // closer to the critical point than the saturation solves: the critical point stands for the
  // crossing, and the lever at Pex keeps the isentrope's entropy
  WagnerPruss w(kLiquid);
  WaterMagmaCalculationResult r = stateThree(w, 1077.28, 15478.56, kLiquid);
  ASSERT_NEAR(r.s3, 79.46, 0.01);
  w.prepareExpansionWorkCalculation(1, r);
  w.calculateExpansionWork(r);
  EXPECT_EQ(r.errorec, 0);
  EXPECT_NEAR(r.t4, 647.096, 0.01);
  EXPECT_EQ(r.s4, r.s3);
  EXPECT_NEAR(r.fl * r.Slex + (1 - r.fl) * r.Svex, r.s3, 1e-9);
}

TEST(WaterEOSExpansionWork, IsentropeFromTheCriticalIsothermBoilsWithoutNegativeWork)
{
  // state 3 at 647.096 K and 220.64 bar, IAPWS-95's critical temperature and pressure, is its
  // critical point (the flat critical isotherm leaves the density at Pc undetermined: python-
  // iapws solves it to 322.0817 kg/m3, u 2015.6157 J/g): python-iapws at 647.096 K and
  // 322.000214 kg/m3, u3 = 2015.7342 J/g, s3 = Sc = 4.406961 J/(g K). The isentrope boils within
  // microkelvins of Tc at a volume near Vc: its monophasic work lies between 0 and
  // Pc (Vc - V3) = 22.064 MPa (1/322 - 1/322.0817) m3/kg = 0.0174 J/g. The reversible work to
  // 1 bar is 527.9975 J/g (python-iapws, lever at 1 bar of the same entropy; 527.955 J/g from
  // the state at 322.0817 kg/m3).
  WagnerPruss w(kLiquid);
  WaterMagmaCalculationResult r = stateThree(w, 647.096, 220.64, kLiquid);
  ASSERT_NEAR(r.u3 * 1e-3 / kM, 2015.734, 0.02);

  // the crossing keeps the isentrope's entropy and lies below its energy
  ASSERT_TRUE(w.calculateSaturationCrossingFromS(r.s3));
  EXPECT_NEAR(w.S, r.s3, 1e-6);
  EXPECT_LE(w.U, r.u3 + 1e-9);
  EXPECT_NEAR(w.T, 647.096, 0.01);

  w.prepareExpansionWorkCalculation(1, r);
  w.calculateExpansionWork(r);
  EXPECT_EQ(r.errorec, 0);
  EXPECT_LE(r.w4, 1e-9) << "monophasic work done by the water";
  EXPECT_GE(r.w4, -0.0174);
  EXPECT_NEAR(r.w4 + r.w5, -527.9975, 0.005);
}

namespace {

// State 3 of model `index` at 700 K whose entropy is the model's critical one plus ds (J/(mol
// K)): its pressure by bisection, the entropy falling as the pressure rises.
WaterMagmaCalculationResult stateThreeOfEntropy(int index, double ds)
{
  const std::unique_ptr<WaterEOS> w = waterModelMakers()[index].make();
  const double s = w->Sc + ds;
  double lo = 50, hi = 2000;  // bar
  for (int k = 0; k < 100 && hi - lo > 1e-12 * hi; ++k) {
    const double P = 0.5 * (lo + hi);
    (stateThree(*w, 700, P, kVapour).s3 > s ? lo : hi) = P;
  }
  return stateThree(*w, 700, 0.5 * (lo + hi), kVapour);
}

}  // namespace

// The isentrope from 700 K meets the model's own saturation curve: state 4 is the saturated
// phase of entropy s3 at a temperature and pressure of that curve (checked on a fresh model),
// below the model's Tc, and the expansion to 30 bar (above Duan's lowest saturation pressure)
// through it gives its works. Anderko's and
// Duan's crossings within 3 J/(mol K) of their critical entropy were not found: the search
// started at 273.16 K, below their lowest saturated states (394.81 and 466.16 K), and failed
// there. Hill's saturation is refused from 530 to 740 K, a band holding its critical point:
// an expansion that needs a crossing there is a failure, with no state 4 and no reversible
// work (the critical point stood for it once, of another entropy; from 700 K Anderko's
// critical point gave works to state 4 of -11.3 and -30.7 J/g at Sc -+ 0.3 J/(mol K), where
// IAPWS-95's isentropes cross with -24.256 and -25.353 J/g, python3-iapws). A crossing above
// water's critical temperature, or in the band below it where the model's pairs are none of
// water's, is none: the entropy then lies inside the hottest pair served.
TEST(WaterEOSExpansionWork, CrossingsNextToTheCriticalEntropyOnTheModelsOwnCurve)
{
  const struct {
    const char* name;
    int index;  // in waterModelMakers
  } models[] = {{"Anderko", 1}, {"Duan", 6}};
  for (const auto& m : models) {
    for (double ds : {-3.0, -1.0, -0.3, 0.3, 1.0, 3.0}) {
      SCOPED_TRACE(std::string(m.name) + ", Sc + " + std::to_string(ds) + " J/(mol K)");
      WaterMagmaCalculationResult r = stateThreeOfEntropy(m.index, ds);
      const std::unique_ptr<WaterEOS> probe = waterModelMakers()[m.index].make();
      ASSERT_NEAR(r.s3 - probe->Sc, ds, 1e-6);
      if (!probe->calculateSaturationCrossingFromS(r.s3)) {
        // none where the crossing lies past the hottest pair the model serves (no saturation
        // above water's critical temperature, below it none whose liquid is past water's
        // spinodal): s3 lies between that pair's entropies
        const double hottest = probe->hottestServedSaturationOfWater();
        probe->calculateTheSaturationPressure(hottest);
        ASSERT_EQ(probe->errorflag, 0) << probe->refusal;
        const double vl = probe->Vl, vv = probe->Vv;
        probe->volume(vl);
        probe->calculate_state_functions();
        const double sl = probe->S;
        probe->volume(vv);
        probe->calculate_state_functions();
        EXPECT_GT(r.s3, sl);
        EXPECT_LT(r.s3, probe->S);
        continue;
      }
      const bool liquid = ds < 0;
      const double T = probe->T, P = probe->P, V = liquid ? probe->Vl : probe->Vv;
      EXPECT_LT(T, probe->criticalTemperature);
      // the saturated side of the model at T: its pressure, that side's volume and entropy s3
      const std::unique_ptr<WaterEOS> fresh = waterModelMakers()[m.index].make();
      testing::internal::CaptureStdout();
      fresh->calculateTheSaturationPressure(T);
      testing::internal::GetCapturedStdout();
      ASSERT_TRUE(fresh->holdsSaturationAtT(T));
      EXPECT_NEAR(fresh->P, P, 1e-9 * P);
      EXPECT_NEAR(liquid ? fresh->Vl : fresh->Vv, V, 1e-8 * V);
      fresh->temperature(T);
      fresh->volume(V);
      fresh->calculate_state_functions();
      EXPECT_NEAR(fresh->S, r.s3, 1e-8 * std::fabs(r.s3) + 1e-9);

      const std::unique_ptr<WaterEOS> w = waterModelMakers()[m.index].make();
      w->prepareExpansionWorkCalculation(30, r);
      ASSERT_EQ(w->errorflag, 0);
      w->calculateExpansionWork(r);
      EXPECT_EQ(r.errorec, 0);
      EXPECT_NEAR(r.t4, T, 1e-9 * T);
      EXPECT_NEAR(r.p4, 1e-5 * P, 1e-9 * 1e-5 * P);
      EXPECT_LT(r.w4, 0) << "the water does work down to its crossing";
      EXPECT_TRUE(std::isfinite(r.w)) << r.w;
    }
  }
  // Hill: refused
  for (double ds : {-0.3, 0.3}) {
    SCOPED_TRACE("Hill, Sc + " + std::to_string(ds) + " J/(mol K)");
    WaterMagmaCalculationResult r = stateThreeOfEntropy(2, ds);
    const std::unique_ptr<WaterEOS> w = waterModelMakers()[2].make();
    {
      const std::unique_ptr<WaterEOS> probe = waterModelMakers()[2].make();
      ASSERT_FALSE(probe->calculateSaturationCrossingFromS(r.s3)) << "the crossing is found";
    }
    w->prepareExpansionWorkCalculation(5, r);
    ASSERT_EQ(w->errorflag, 0);
    ASSERT_GT(r.s3, r.Slex);
    ASSERT_LT(r.s3, r.Svex);
    w->calculateExpansionWork(r);
    EXPECT_EQ(r.errorec, 1);
    EXPECT_TRUE(std::isnan(r.t4)) << r.t4;
    EXPECT_TRUE(std::isnan(r.p4)) << r.p4;
    EXPECT_TRUE(std::isnan(r.w4)) << r.w4;
    EXPECT_TRUE(std::isnan(r.w)) << r.w;
  }
}

TEST(WaterEOSExpansionWork, NoExpansionWithoutTheSaturationAtTheExternalPressure)
{
  // water boils at Pex only between 0.00611 and 220.64 bar: outside, or when that saturation is
  // not found, the preparation leaves NaN and the flag, and the expansion computes nothing
  for (double Pex : {0.0, -1.0, 300.0, std::nan("")}) {
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationResult r = stateThree(w, 700, 500, kVapour);
    r.w = r.wirr = 42;
    w.prepareExpansionWorkCalculation(Pex, r);
    EXPECT_EQ(w.errorflag, 1) << Pex;
    EXPECT_TRUE(std::isnan(r.Tex) && std::isnan(r.Svex) && std::isnan(r.Uvex)) << Pex;
    w.errorflag = 0;
    w.calculateExpansionWork(r);
    EXPECT_EQ(w.errorflag, 1) << Pex;
    EXPECT_EQ(r.w, 42) << Pex;
    EXPECT_EQ(r.wirr, 42) << Pex;
  }
}

// Water expands against an external pressure below its own, or, at or above it, when it is a
// liquid that boils there (superheated). IAPWS-95 (python3-iapws): psat(99.6059 C) =
// 0.9999990 bar, psat(99.62 C) = 1.000504 bar, psat(120 C) = 1.98665 bar.
TEST(WaterEOSExpansionWork, WaterExpandsBelowItsPressureOrWhereItBoils)
{
  WagnerPruss w(kLiquid);
  const struct {
    double celsius, P, Pex;
    bool liquid, expands;
  } cases[] = {
      {99.6059, 1, 1, true, false},   {99.62, 1, 1, true, true},     {120, 0.5, 1, true, true},
      {120, 1, 1, false, false},      {50, 1, 1, true, false},       {50, 1, 0.5, true, true},
      {99.62, 1, 1.0006, true, false}, {200, 0.5, 1, false, false},
  };
  for (const auto& c : cases) {
    const double T = c.celsius + 273.15;
    w.set_the_phase_as(c.liquid ? kLiquid : kVapour);
    w.calculateFromTP(T, c.P, 0);
    ASSERT_EQ(w.errorflag, 0) << c.celsius;
    EXPECT_EQ(expandsAgainst(w, T, w.V, c.P, c.Pex), c.expands)
        << c.celsius << " C, " << c.P << " bar against " << c.Pex << " bar";
  }
}

// A cold liquid expanded to 1 bar ends as supercooled liquid below 0 C; its irreversible end was
// searched from 270 K up only and not found ("expansion to 1 bar was not found"). IAPWS-95
// (python3-iapws: IAPWS95(P=0.1, s=s3) for the reversible end; U + Pex V kept, brentq in T at
// 0.1 MPa, for the irreversible end).
TEST(WaterEOSExpansionWork, ColdLiquidEndsSupercooledAt1bar)
{
  struct Case {
    const char* what;
    double T, Pbar;
    double t5, w, tirr, wirr;  // K, J/g
  } cases[] = {
      {"-5 C, 100 bar", 268.15, 100, 268.24013, -0.0258723, 268.24611, -0.00051497},
      {"-5 C, 1000 bar", 268.15, 1000, 268.01491, -2.1256003, 268.51517, -0.0044899},
      {"-13 C, 1385 bar", 260.15, 1385, 260.49086, -3.9677302, 261.41411, -0.0062050},
  };
  for (const Case& c : cases) {
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationResult r = stateThree(w, c.T, c.Pbar, kLiquid);
    w.prepareExpansionWorkCalculation(1, r);
    w.calculateExpansionWork(r);
    EXPECT_EQ(r.errorec, 0) << c.what;
    EXPECT_EQ(r.biphasicDecompression, 0) << c.what;
    EXPECT_NEAR(r.t5, c.t5, 1e-4) << c.what;
    EXPECT_NEAR(r.w, c.w, 1e-5 * std::fabs(c.w) + 1e-7) << c.what;
    EXPECT_NEAR(r.tirr, c.tirr, 1e-4) << c.what;
    EXPECT_NEAR(r.wirr, c.wirr, 1e-4 * std::fabs(c.wirr) + 1e-8) << c.what;
    EXPECT_EQ(r.fl, 1) << c.what;
    EXPECT_EQ(r.firr, 1) << c.what;
    // the reversible end keeps s3; the irreversible end keeps U + Pex V, both liquid at 1 bar
    EXPECT_NEAR(r.s5, r.s3, 1e-7) << c.what;
    WagnerPruss end(kLiquid);
    end.calculateFromTP(r.tirr, 1, 0);
    ASSERT_EQ(end.errorflag, 0) << c.what;
    EXPECT_LT(end.V, end.Vc) << c.what;
    EXPECT_NEAR(end.U + 1e5 * end.V, r.u3 + 1e5 * 1e-6 * r.v3, 1e-6) << c.what;
  }
}

// A metastable state 3 inside the saturation curve (a subcooled vapour, a superheated liquid)
// has no boiling or condensation point on its isentrope: it is two-phase from state 3 down to
// Pex, state 4 is state 3 (no single-phase work), and the total is U3 - U5. The crossing the
// isentrope has above P3 (311.26 C and 100.36 bar for 200 C and 1000 cm3/mol) was reported as
// state 4 with a single-phase work of -185.46 J/g. The last case is compressed liquid, whose
// boiling point lies below P3. IAPWS-95 (python3-iapws: IAPWS95._Helmholtz at the metastable
// density for state 3; IAPWS95(P=P3, x=0.5) for the saturated sides at P3; the lever rule at
// 1 bar for U5).
TEST(WaterEOSExpansionWork, MetastableStatesInsideTheSaturationCurveAreTwoPhaseFromTheStart)
{
  struct Case {
    const char* what;
    double T, P, V;  // K, bar (0 where V is given), cm3/mol (0 where P is given)
    int kind;
    double P3, psat, s3, sl, sv;  // bar, bar, J/(mol K) (s3 and the saturated sides at P3)
    double work, steam;           // U3 - U5 (J/g) and the steam mass percentage at 1 bar
    bool inside;
  } cases[] = {
      {"vapour at 200 C and 1000 cm3/mol", 473.15, 0, 1000, kVapour, 27.6888, 15.5493, 101.13253,
       46.92978, 111.99587, 455.399, 71.184, true},
      {"vapour at 175 C and 10 bar", 448.15, 10, 0, kVapour, 10, 8.9260, 118.08761, 38.51780,
       118.63083, 343.825, 86.724, true},
      {"vapour at 150 C and 10 bar", 423.15, 10, 0, kVapour, 10, 4.7616, 112.62291, 38.51780,
       118.63083, 339.958, 81.716, true},
      {"vapour at 130 C and 4 bar", 403.15, 4, 0, kVapour, 4, 2.7028, 122.74013, 32.00332,
       124.22402, 209.522, 90.989, true},
      {"liquid at 300 C and 10 bar", 573.15, 10, 0, kLiquid, 10, 85.8790, 59.35043, 38.51780,
       118.63083, 251.141, 32.887, true},
      {"liquid at 250 C and 20 bar", 523.15, 20, 0, kLiquid, 20, 39.7617, 50.41433, 44.07893,
       114.19890, 150.233, 24.697, true},
      {"liquid at 300 C and 200 bar", 573.15, 200, 0, kLiquid, 200, 85.8790, 57.81283, 72.34211,
       88.84132, 232.438, 31.478, false},
  };
  for (const Case& c : cases) {
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationResult r;
    if (c.V > 0) {
      w.set_the_phase_as(c.kind);
      w.temperature(c.T);
      w.volume(1e-6 * c.V);
      w.calculate_pressure();
      w.calculate_state_functions();
      r.t3 = c.T;
      r.s3 = w.S;
      r.u3 = w.U;
      r.h3 = w.H;
      r.v3 = c.V;
    } else {
      r = stateThree(w, c.T, c.P, c.kind);
    }
    // state 3 is the asked one, on the side of the saturation curve the table says
    const double P3 = 1e-5 * w.P;
    ASSERT_NEAR(P3, c.P3, 1e-4 * c.P3) << c.what;
    ASSERT_NEAR(r.s3, c.s3, 1e-4) << c.what;
    EXPECT_EQ(c.inside, r.s3 > c.sl && r.s3 < c.sv) << c.what;
    EXPECT_EQ(c.inside, c.kind == kVapour ? c.P3 > c.psat : c.P3 < c.psat) << c.what;
    w.prepareExpansionWorkCalculation(1, r);
    w.calculateExpansionWork(r);
    EXPECT_EQ(r.errorec, 0) << c.what;
    EXPECT_EQ(r.biphasicDecompression, 1) << c.what;
    // no state 4 above P3, none with work done on the water
    EXPECT_LE(r.p4, P3 * (1 + 1e-12)) << c.what;
    EXPECT_LE(r.t4, c.T) << c.what;
    EXPECT_LE(r.w4, 0) << c.what;
    EXPECT_EQ(r.twoPhaseFromStateThree(), c.inside) << c.what;
    if (c.inside) {
      EXPECT_EQ(r.t4, r.t3) << c.what;
      EXPECT_EQ(r.v4, r.v3) << c.what;
      EXPECT_EQ(r.w4, 0) << c.what;
    } else {
      const double ps = WaterEOS::saturationPressureWagnerPruss(r.t4) * 1e-5;
      EXPECT_NEAR(r.p4, ps, 1e-4 * ps) << c.what;
      EXPECT_LT(r.w4, 0) << c.what;
    }
    // the parts add up to the total, which is the energy drop to state 5
    EXPECT_NEAR(r.w4 + r.w5, r.w, 1e-9) << c.what;
    EXPECT_NEAR(r.w, (r.u5 - r.u3) * 0.001 / kM, 1e-9) << c.what;
    EXPECT_NEAR(-r.w, c.work, 2e-5 * c.work) << c.what;
    EXPECT_NEAR(100 * (1 - r.fl), c.steam, 2e-3) << c.what;
  }
}
