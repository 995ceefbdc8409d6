// The water-magma cycle on the reference model (IAPWS-95): states 1 and 2 and the isobaric
// points checked on the model itself, one cycle per heating mode checked on its heat balance and
// on the energy balances of its end states, the routing of the expansion of an isobaric peak by
// its outcome with the heating path file, and the inputs and failures that end a cycle. The
// reference figures of whole cycles come from tests/magma/reference/cycles.py (python3-iapws,
// the magma's heat of the library's magma block written out there).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "magma/CycleInputs.h"
#include "magma/FirstLaw.h"
#include "magma/SaturatedAtOneBar.h"
#include "magma/StudyRun.h"
#include "fluid/CurveFiles.h"
#include "kaldux/fluid/TVJudge.h"
#include "kaldux/magma/PathFile.h"
#include "kaldux/magma/WaterMagmaCalculationInfo.h"
#include "kaldux/magma/WaterMagmaCalculationResult.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/water/HGK.h"
#include "kaldux/water/Hill.h"
#include "kaldux/water/Keenan.h"
#include "kaldux/water/Saul.h"
#include "kaldux/water/WagnerPruss.h"
#include "kaldux/water/WaterModelMakers.h"

using namespace kaldux;

namespace {

constexpr double kM = 0.018015268;
constexpr double kPerGram = 0.001 / kM;
constexpr double kSc = WaterEOS::kCriticalEntropy;

using curvefiles::readFile;

// A cycle run as the console runs it (paths and report asked) in a fresh working folder and
// refused before its expansion: the flag set, no report, the reason said, no expansion and no
// file written. What it said, for the checks of each refusal.
std::string expectRefusedCycle(WaterEOS& w, WaterMagmaCalculationInfo& I,
                               WaterMagmaCalculationResult& r, const std::string& said)
{
  TempDir dir(true);
  r.graphic = 1;
  const StudyRun run = runCycle(w, I, r, 1, 1);
  EXPECT_EQ(run.flag, 1);
  EXPECT_EQ(run.out, "");  // no report
  EXPECT_NE(run.err.find(said), std::string::npos) << run.err;
  EXPECT_EQ(r.Pex, 0);  // no expansion
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  return run.err;
}

// The rows (pressure, temperature) of an IGOR file of two waves.
std::vector<std::pair<double, double>> pathRows(const std::string& path)
{
  std::ifstream in(path);
  std::string line;
  std::vector<std::pair<double, double>> rows;
  while (std::getline(in, line)) {
    double p, t;
    if (std::sscanf(line.c_str(), "%lf %lf", &p, &t) == 2)
      rows.push_back({p, t});
  }
  return rows;
}

// The prepared record and the model of an isobaric cycle up to its peak and the saturated
// states at the surface pressure: what calculateWorkForIsobaricHeating starts from.
struct IsobaricPeak {
  WagnerPruss w{kLiquid};
  WaterMagmaCalculationInfo I;
  WaterMagmaCalculationResult r{};

  explicit IsobaricPeak(double m, char graphic = 0, char paths = 0)
  {
    I = storedDefaults(1);
    I.m = m;
    r.graphic = graphic;
    EXPECT_TRUE(w.prepareCycleCalculation(I, r));
    r.calculatePathsFlag = paths;
    w.calculateIsobaricPeakTemperature(r);
    EXPECT_EQ(w.errorflag, 0);
    w.prepareExpansionWorkCalculation(I.Psurf, r);
  }
};

}  // namespace

// ---- States 1 and 2 ----------------------------------------------------------------------------

TEST(WaterEOSCycle, PreparationOfStatesOneAndTwoAndTheSediment)
{
  struct Case {
    const char* what;
    double depth, over, porosity, satu, coupling;
    double previousT3;  // the record's t3 before the preparation (0: a fresh record)
  } cases[] = {
      {"no depth, no overpressure: state 2 is state 1", 0, 0, 1, 1, 1, 0},
      {"porosity 1: no sediment", 100, 0, 1, 1, 1, 0},
      {"wet sediment fully coupled starts at t2", 1000, 25, 0.3, 0.5, 1, 0},
      {"uncoupled sediment of a fresh record starts at t2", 1000, 0, 0.3, 0.5, 0, 0},
      {"uncoupled sediment of a chain starts at the last peak", 500, 0, 0.3, 1, 0, 900},
      {"partly coupled sediment", 500, 0, 0.3, 1, 0.25, 900},
  };
  for (const Case& c : cases) {
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationInfo I = storedDefaults(0);
    I.depth = c.depth;
    I.over = c.over;
    I.porosity = c.porosity;
    I.satu = c.satu;
    I.coupling = c.coupling;
    I.pyroclast = 1;
    I.recharge = 1;
    I.fractionation = 1;
    I.frac = 4;
    WaterMagmaCalculationResult r{};
    r.t3 = c.previousT3;
    ASSERT_TRUE(w.prepareCycleCalculation(I, r)) << c.what;

    EXPECT_EQ(r.t1, I.T1) << c.what;
    EXPECT_EQ(r.p1, I.Psurf) << c.what;
    EXPECT_DOUBLE_EQ(r.t2, I.T1 + c.depth * 0.03) << c.what;
    EXPECT_DOUBLE_EQ(r.p2, I.Psurf + 0.01 * c.depth * 9.81 + c.over) << c.what;
    if (c.depth == 0 && c.over == 0) {
      EXPECT_EQ(r.t2, r.t1) << c.what;
      EXPECT_EQ(r.p2, r.p1) << c.what;
    }
    // the liquid at both states
    WagnerPruss water(kLiquid);
    water.calculateFromTP(r.t1, r.p1, 0);
    EXPECT_NEAR(r.u1, water.U, 1e-9 * std::fabs(water.H) + 1e-6) << c.what;
    EXPECT_NEAR(r.v1, 1e6 * water.V, 1e-9) << c.what;
    water.calculateFromTP(r.t2, r.p2, 0);
    EXPECT_NEAR(r.h2, water.H, 1e-6) << c.what;
    EXPECT_NEAR(r.s2, water.S, 1e-9) << c.what;
    EXPECT_NEAR(r.cv2, water.Cv, 1e-9) << c.what;
    EXPECT_NEAR(r.cp2, water.Cp, 1e-9) << c.what;
    EXPECT_EQ(r.w2, 0) << c.what;

    const double sediMass =
        (1 - c.porosity) * 2500 * water.V / (kM * c.porosity * c.satu);
    EXPECT_NEAR(r.sediMass, sediMass, 1e-12 * (1 + sediMass)) << c.what;
    EXPECT_NEAR(r.sediTerm, 1200 * sediMass, 1e-9 * (1 + sediMass)) << c.what;
    if (c.porosity == 1) {
      EXPECT_EQ(r.sediMass, 0) << c.what;
    }
    const double t3 = c.previousT3 == 0 ? r.t2 : c.previousT3;
    EXPECT_EQ(r.t3, t3) << c.what;
    EXPECT_DOUBLE_EQ(r.Ts, c.coupling * r.t2 + (1 - c.coupling) * t3) << c.what;

    // copies of the inputs and the magma block
    EXPECT_EQ(r.hasIsothermal, 1) << c.what;
    EXPECT_EQ(r.recharge, 1) << c.what;
    EXPECT_EQ(r.fractionation, 1) << c.what;
    EXPECT_EQ(r.fractionationCount, 4) << c.what;
    EXPECT_EQ(r.heating, 0) << c.what;
    EXPECT_EQ(r.waterMass, 1) << c.what;
    EXPECT_EQ(r.Tm, 1473.15) << c.what;
    EXPECT_EQ(w.magmaMassRatio, 1) << c.what;
    EXPECT_EQ(w.magmaTemperature, 1473.15) << c.what;
    EXPECT_EQ(w.magmaHeatCapacity, 1200) << c.what;
    EXPECT_EQ(w.magmaLatentHeat, 350e3) << c.what;
    EXPECT_EQ(w.magmaTsol, 1173.15) << c.what;
    EXPECT_EQ(w.magmaTliq, 1473.15) << c.what;
    EXPECT_EQ(r.isobaricType, 0) << c.what;
  }
}

TEST(WaterEOSCycle, StatesOneAndTwoAreTheStableWaterOfTheirTemperatureAndPressure)
{
  // liquid below the boiling point (99.61 C at 1 bar, 183.29 C at 10.81 bar), steam above it:
  // molar volumes of IAPWS-95 (python3-iapws), cm3/g; steam at state 2 is heated at constant
  // pressure as one phase
  struct Case {
    const char* what;
    char mode;
    double T1, depth;  // C, m
    double v1, v2;     // cm3/g
    char isobaricType;
  } cases[] = {
      {"defaults: liquid at both", 1, 20, 100, 1.00180, 1.00202, 0},
      {"steam at the surface, liquid at depth", 1, 150, 100, 1936.65027, 1.09348, 0},
      {"steam at both, below the critical temperature", 0, 190, 100, 2125.49159, 185.80193, 0},
      {"steam at both, above the critical temperature", 1, 400, 100, 3102.69228, 284.65555, 4},
      {"steam at 1 bar, no depth", 1, 99.7, 0, 1694.39029, 1694.39029, 4},
  };
  for (const Case& c : cases) {
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationInfo I = storedDefaults(c.mode);
    I.T1 = c.T1 + 273.15;
    I.depth = c.depth;
    WaterMagmaCalculationResult r{};
    ASSERT_TRUE(w.prepareCycleCalculation(I, r)) << c.what;
    EXPECT_NEAR(r.v1 / 18.015268, c.v1, 1e-4 * c.v1) << c.what;
    EXPECT_NEAR(r.v2 / 18.015268, c.v2, 1e-4 * c.v2) << c.what;
    EXPECT_EQ(r.isobaricType, c.isobaricType) << c.what;
    // state 2 is the model's own at (t2, p2)
    WagnerPruss water(kLiquid);
    water.set_the_phase_as(c.v2 > 10 ? kVapour : kLiquid);
    water.calculateFromTP(r.t2, r.p2, 0);
    EXPECT_NEAR(r.h2, water.H, 1e-6 * std::fabs(water.H)) << c.what;
    EXPECT_NEAR(r.s2, water.S, 1e-6 * water.S) << c.what;
    EXPECT_NEAR(r.cp2, water.Cp, 1e-6 * water.Cp) << c.what;
  }
}

TEST(WaterEOSCycle, IsobaricPreparationBelowAndAbove221bar)
{
  // above 221 bar: no spinodal and no flash point
  for (double over : {220.0, 300.0}) {
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationInfo I = storedDefaults(1);
    I.depth = 0;
    I.over = over;
    WaterMagmaCalculationResult r{};
    ASSERT_TRUE(w.prepareCycleCalculation(I, r)) << over;
    EXPECT_EQ(r.isobaricType, 4) << over;
    EXPECT_EQ(r.tspi, 0) << over;
    EXPECT_EQ(r.tspi1, 0) << over;
    EXPECT_EQ(r.tsat, 0) << over;
    EXPECT_EQ(r.fl4, 0) << over;
    EXPECT_EQ(r.w2, 0) << over;
  }

  // below it, at 10.81 bar (100 m) and 50.05 bar (500 m): each point on its own equations
  for (double depth : {100.0, 500.0}) {
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationInfo I = storedDefaults(1);
    I.depth = depth;
    WaterMagmaCalculationResult r{};
    ASSERT_TRUE(w.prepareCycleCalculation(I, r)) << depth;
    EXPECT_EQ(r.isobaricType, 0) << depth;
    EXPECT_EQ(r.fl4, -1) << depth;
    WagnerPruss check(kLiquid);

    // saturation at p2
    check.calculateTheSaturationPressure(r.tsat);
    EXPECT_NEAR(check.P, 1e5 * r.p2, 1e-6 * 1e5 * r.p2) << depth;
    EXPECT_NEAR(check.Vl, r.vsat, 1e-6 * r.vsat) << depth;
    check.calculateFromTV(r.tsat, r.vsat, 0);
    EXPECT_NEAR(check.H, r.hsat, 1e-3) << depth;
    EXPECT_NEAR(check.U, r.usat, 1e-3) << depth;

    // the liquid spinodal at p2: (dP/dV)_T = 0 at the pressure p2
    check.calculateFromTV(r.tspi, r.vspi, 0);
    EXPECT_NEAR(check.P, 1e5 * r.p2, 1e-4 * 1e5 * r.p2) << depth;
    EXPECT_NEAR(check.dPdV * r.vspi / check.P, 0, 1e-6) << depth;
    EXPECT_NEAR(check.S, r.sspi, 1e-8) << depth;
    EXPECT_NEAR(check.H, r.hspi, 1e-5) << depth;
    EXPECT_GT(r.tspi, r.tsat) << depth;

    // the flash point: saturated liquid of the spinodal's entropy
    EXPECT_NEAR(r.slspi, r.sspi, 1e-6) << depth;
    check.calculateTheSaturationPressure(r.tspi1);
    EXPECT_NEAR(check.P * 1e-5, r.pspi, 1e-8 * r.pspi) << depth;
    struct Side {
      double V, H, S, U, A;
    } sides[] = {{r.vlspi, r.hlspi, r.slspi, r.ulspi, r.alspi},
                 {r.vvspi, r.hvspi, r.svspi, r.uvspi, r.avspi}};
    double gibbs[2];
    for (int i = 0; i < 2; ++i) {
      check.calculateFromTV(r.tspi1, sides[i].V, 0);
      EXPECT_NEAR(check.P * 1e-5, r.pspi, 1e-6 * r.pspi) << depth;
      EXPECT_NEAR(check.H, sides[i].H, 1e-6) << depth;
      EXPECT_NEAR(check.S, sides[i].S, 1e-9) << depth;
      EXPECT_NEAR(check.U, sides[i].U, 1e-6) << depth;
      EXPECT_NEAR(check.A, sides[i].A, 1e-6) << depth;
      gibbs[i] = check.G;
    }
    EXPECT_NEAR(gibbs[0], gibbs[1], 1e-5 * std::fabs(gibbs[0])) << depth;

    const double Ps = 1e5 * r.pspi;
    EXPECT_NEAR(r.w2, -Ps * (r.vvspi - r.vlspi), 1e-9 * std::fabs(r.w2)) << depth;
    EXPECT_NEAR(r.wirr0, r.usat - r.hsat + r.h2 - r.u2 + r.w2, 1e-6) << depth;
    EXPECT_DOUBLE_EQ(r.dqspi, r.hspi - r.h2 + r.hvspi - r.hlspi) << depth;
  }
}

// A quarter of a microbar below the critical pressure the flash point is not resolved (the
// saturation at the liquid spinodal's entropy lies some 2e-8 K below Tc, its two volumes within
// a unit of the digits their rounding leaves; a microbar below, 1.2e-7 K below Tc, it is): the
// liquid is heated as one phase and, where the magma's heat ends within the latent heat at p2,
// boils there, the saturated liquid at p2 (9e-8 K below Tc) standing for the spinodal and the
// boiling point for the flash point.
// Its record holds the same flash point as the cycle's own: the saturated liquid at p2 (tsat,
// vsat, usat, hsat) and the irreversible work wirr0, which with usat - hsat = -p2 vsat and
// h2 - u2 = p2 v2 is p2 (v2 - vvspi) (left 0 before, the saturated liquid unset).
TEST(WaterEOSCycle, BoilingAtP2NextToTheCriticalPressureStoresTheFlashPointOfTheCycle)
{
  const double p2 = 220.64 - 2.5e-7;  // bar: IAPWS-95's Pc is 220.64 bar (python3-iapws)
  WaterMagmaCalculationInfo I = storedDefaults(1);
  I.depth = 0;
  I.over = p2 - I.Psurf;
  // the mass ratio whose heat at the boiling point ends halfway through the latent heat
  double m = 0;
  {
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationResult r{};
    ASSERT_TRUE(w.prepareCycleCalculation(I, r));
    ASSERT_EQ(r.isobaricType, 4) << "heated as one phase";
    const SaturatedPair b = w.calculateSaturatedPairAtP(r.p2);
    ASSERT_EQ(w.errorflag, 0);
    const double Q = w.magmaHeatCapacity * (w.magmaTemperature - b.T) -
                     w.calculateLatentHeatTerm(w.magmaTemperature, b.T);
    m = Q * kM / (0.5 * (b.Hl + b.Hv) - r.h2);
  }
  I.m = m;
  WagnerPruss w(kLiquid);
  WaterMagmaCalculationResult r{};
  ASSERT_TRUE(w.prepareCycleCalculation(I, r));
  w.calculateIsobaricPeakTemperature(r);
  ASSERT_EQ(w.errorflag, 0);
  ASSERT_EQ(r.isobaricType, 2) << "two-phase at the boiling point";
  EXPECT_NEAR(r.fl4, 0.5, 1e-3);

  WagnerPruss check(kLiquid);
  // the saturated liquid at p2, and the flash point at its temperature and pressure
  check.calculateTheSaturationPressure(r.tsat);
  EXPECT_NEAR(check.P * 1e-5, p2, 1e-6 * p2);
  check.calculateFromTV(r.tsat, r.vsat, 0);
  EXPECT_NEAR(check.U, r.usat, 1e-6);
  EXPECT_NEAR(check.H, r.hsat, 1e-6);
  EXPECT_EQ(r.tspi1, r.tsat);
  EXPECT_EQ(r.vlspi, r.vsat);
  EXPECT_DOUBLE_EQ(r.pspi, r.p2);
  for (double V : {r.vlspi, r.vvspi}) {
    check.calculateFromTV(r.tspi1, V, 0);
    EXPECT_NEAR(check.P * 1e-5, p2, 1e-6 * p2) << V;
  }
  const double Ps = 1e5 * r.p2;
  EXPECT_NEAR(r.w2, -Ps * (r.vvspi - r.vlspi), 1e-9 * std::fabs(r.w2));
  EXPECT_NEAR(r.wirr0, r.usat - r.hsat + r.h2 - r.u2 + r.w2, 1e-6);
  EXPECT_NEAR(r.wirr0, Ps * (1e-6 * r.v2 - r.vvspi), 1e-6 * std::fabs(r.wirr0));
  EXPECT_LT(r.wirr0, 0);
  EXPECT_DOUBLE_EQ(r.dqspi, r.hspi - r.h2 + r.hvspi - r.hlspi);
}

// ---- One cycle per heating mode ----------------------------------------------------------------

TEST(WaterEOSCycle, OneCyclePerHeatingModeBalancesItsHeatAndItsEnds)
{
  for (char mode : {char(0), char(1), char(2)}) {
    SCOPED_TRACE(testing::Message() << "heating mode " << int(mode));
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationInfo I = storedDefaults(mode);
    WaterMagmaCalculationResult r{};
    w.calculateWaterMagmaCycle(I, r, 0, 0);
    ASSERT_EQ(w.errorflag, 0);
    EXPECT_EQ(r.heating, mode);
    EXPECT_EQ(w.peakTemperature, r.t3);
    EXPECT_NEAR(w.peakVolume, 1e-6 * r.v3, 1e-15);

    // the peak on its heat balance, the water's energy computed on its own
    const double m = I.m, cm = I.cp, Tm = I.Tm, T3 = r.t3;
    const double magma = -magmaHeatDownTo(I, T3);
    WagnerPruss water(kLiquid);
    double water3;  // heat taken up by the water, J per kg of water
    if (mode == 0) {
      EXPECT_EQ(r.v3, r.v2);
      water.calculateFromTV(T3, 1e-6 * r.v3, 0);
      water3 = (water.U - r.u2) / kM;
      EXPECT_NEAR(r.p3, water.P * 1e-5, 1e-9 * r.p3);
    } else if (mode == 1) {
      EXPECT_EQ(r.isobaricType, 1);  // a metastable liquid at p2
      EXPECT_EQ(r.fl4, -2);
      EXPECT_NEAR(r.p3, r.p2, 1e-9);
      EXPECT_LT(T3, r.tspi);
      water.calculateFromTP(T3, r.p2, 0);
      water3 = (water.H - r.h2) / kM;
    } else {
      water3 = r.cp2 * (T3 - r.t2) / kM;
      // the state of the entropy of a constant heat capacity
      const double s3 = r.s2 + r.cv2 * std::log(T3 / r.t2);
      EXPECT_NEAR(r.s3, s3, 1e-8);
      water.calculateFromTV(T3, 1e-6 * r.v3, 0);
      EXPECT_NEAR(water.S, s3, 1e-8);
      EXPECT_NEAR(r.p3, water.P * 1e-5, 1e-8 * r.p3);
    }
    EXPECT_NEAR(m * water3 + magma, 0, 1e-7 * cm * Tm);
    EXPECT_GT(T3, 400);
    EXPECT_LT(T3, Tm);

    // the reversible end: on the lever at Pex = 1 bar, or the single phase of the entropy
    EXPECT_EQ(r.Pex, 1);
    EXPECT_EQ(r.p5, 1);
    ASSERT_EQ(r.biphasicDecompression, 1);
    const double fl = (r.s4 - r.Svex) / (r.Slex - r.Svex);
    EXPECT_NEAR(r.fl, fl, 1e-12);
    EXPECT_GT(r.fl, 0);
    EXPECT_LT(r.fl, 1);
    EXPECT_NEAR(r.u5, fl * r.Ulex + (1 - fl) * r.Uvex, 1e-6);
    EXPECT_NEAR(r.fvol, fl * r.Vlex / (fl * r.Vlex + (1 - fl) * r.Vvex), 1e-12);
    EXPECT_EQ(r.t5, r.Tex);
    EXPECT_NEAR(r.s4, r.s3, 1e-6);  // the isentrope from state 3 (from the boiling point in mode 1)
    water.calculateTheSaturationPressure(r.t4);
    EXPECT_NEAR(water.P * 1e-5, r.p4, 1e-6 * r.p4);

    // the irreversible end on U + Pex V, from state 3 (also for a metastable liquid)
    const double Pex = 1e5;
    const double Ustart = r.u3;
    const double Vstart = 1e-6 * r.v3;
    ASSERT_GT(r.firr, 0);
    ASSERT_LT(r.firr, 1);
    const double Uend = r.firr * r.Ulex + (1 - r.firr) * r.Uvex;
    const double Vend = r.firr * r.Vlex + (1 - r.firr) * r.Vvex;
    EXPECT_NEAR(Uend + Pex * Vend, Ustart + Pex * Vstart, 1e-8 * std::fabs(Ustart));
    EXPECT_EQ(r.tirr, r.Tex);

    // heats and works from the record's own fields
    if (mode == 1) {
      EXPECT_NEAR(r.q, (r.h3 - r.h2) * kPerGram, 1e-9);
      EXPECT_NEAR(r.w2, r.u3 - r.h3 + r.h2 - r.u2, 1e-9);
      // the compression of the metastable liquid to its boiling point is work on the water
      EXPECT_NEAR(r.w, (r.w2 + r.u5 - r.u3) * kPerGram, 1e-9);
    } else {
      EXPECT_NEAR(r.q, (r.u3 - r.u2) * kPerGram, 1e-9);
      EXPECT_NEAR(r.w, (r.u5 - r.u3) * kPerGram, 1e-9);
    }
    const double w2 = mode == 1 ? r.w2 : 0;
    EXPECT_NEAR(r.wirr, (w2 - Pex * (Vend - Vstart)) * kPerGram, 1e-9);
    EXPECT_LT(r.w, r.wirr);  // the reversible expansion does more work
    EXPECT_NEAR(r.fgrock, m * (1 - r.fl) / (1 + m), 1e-12);
    EXPECT_NEAR(r.fvogrock,
                m * (1 - r.fl) * r.Vvex / (m * r.fl * r.Vlex + m * (1 - r.fl) * r.Vvex + 4.86e-5),
                1e-12);
    EXPECT_NEAR(r.firgrock, m * (1 - r.firr) / (1 + m), 1e-12);
    EXPECT_NEAR(r.firgvrock,
                m * (1 - r.firr) * r.Vvex /
                    (m * r.firr * r.Vlex + m * (1 - r.firr) * r.Vvex + 4.86e-5),
                1e-12);
  }
}

TEST(WaterEOSCycle, HeatingModesWithoutAnExpansion)
{
  // a mode beyond the three prepares states 1 and 2 and computes nothing else
  WagnerPruss w(kLiquid);
  WaterMagmaCalculationInfo I = storedDefaults(3);
  WaterMagmaCalculationResult r{};
  w.calculateWaterMagmaCycle(I, r, 0, 0);
  EXPECT_GT(r.p2, 10);
  EXPECT_EQ(r.t3, r.t2);  // the sediment's start, no peak
  EXPECT_EQ(r.Pex, 0);
  EXPECT_EQ(r.w, 0);
}

// ---- Expansion of an isobaric peak by its outcome ----------------------------------------------

// The two-phase part of the isentrope of state 3 as the cycles write it, from the model's
// critical point down to the boiling point at 1 bar, on every water model: each row a saturated
// pair the model serves (its pressure psat's at the row's temperature), the mixture of the
// entropy (H = U + PV), past the temperatures next to the critical point where a model refuses
// its pairs (Duan 635.33-647.096 K, Hill 530-740 K, the others from 643.2 K up) down to the end
// or to the model's lowest saturated state.
TEST(WaterEOSCycle, TwoPhaseIsentropeGoesOnPastTheRefusedPairsOnEveryModel)
{
  const double s = 57.30;     // J/(mol K)
  const double tEx = 372.76;  // K
  for (int m = 0; m < kWaterModelMakerCount; ++m) {
    SCOPED_TRACE(m);
    TempDir dir(true);
    const std::unique_ptr<WaterEOS> w = waterModelMakers()[m].make();
    testing::internal::CaptureStderr();
    writeTwoPhaseIsentrope(*w, s, tEx);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(w->errorflag, 0) << err;
    EXPECT_EQ(err.find("has no row"), std::string::npos) << err;
    std::vector<std::vector<double>> rows;
    for (const std::vector<double>& row : curvefiles::textRows("isoss2"))
      if (row.size() == 14 && std::isfinite(row[2]))
        rows.push_back(row);
    ASSERT_GT(rows.size(), 50u) << err;
    double lowest = rows.front()[2];
    for (const std::vector<double>& row : rows) {
      const double P = row[0], V = row[1], T = row[2], U = row[3], H = row[4];  // bar, cm3/mol
      lowest = std::min(lowest, T);
      EXPECT_NEAR(row[7], s, 1e-5 * s) << T;
      EXPECT_NEAR(H, U + 0.1 * P * V, 1e-5 * std::fabs(H) + 0.05) << T;
      w->errorflag = 0;
      w->calculateTheSaturationPressure(T);
      EXPECT_EQ(w->errorflag, 0) << T << " " << w->refusal;
      EXPECT_NEAR(1e-5 * w->P, P, 5e-5 * P) << T;
    }
    // down to the end, or where the model's saturated states begin (Anderko, Duan), said
    const double bottom = std::max(tEx, w->lowestSaturationTemperature);
    EXPECT_LT(lowest, bottom + 0.5) << err;
    if (bottom > tEx) {
      EXPECT_NE(err.find("the saturated states of the model begin at"), std::string::npos) << err;
    }
  }
}

TEST(WaterEOSCycle, TwoPhasePeakExpandsOnTheLever)
{
  TempDir dir(true);
  IsobaricPeak c(0.7, 1, 1);  // a two-phase outcome at the flash point
  WaterMagmaCalculationResult& r = c.r;
  ASSERT_EQ(r.isobaricType, 2);
  ASSERT_GT(r.fl4, 0);
  ASSERT_LT(r.fl4, 1);
  c.w.calculateWorkForIsobaricHeating(r);

  const double fl4 = r.fl4;
  EXPECT_EQ(r.biphasicDecompression, 1);
  EXPECT_NEAR(r.fl, (r.s4 - r.Svex) / (r.Slex - r.Svex), 1e-12);
  EXPECT_EQ(r.t5, r.Tex);
  // IAPWS-95 (tests/magma/reference/cycles.py: heated from 23 C at 10.81 bar to the flash
  // point, two-phase there): T3 335.496657 C, Q 1982.005731, Wrev 560.801227 and Wirr
  // 188.494180 J/g
  EXPECT_NEAR(r.t3 - 273.15, 335.496657, 1e-4);
  EXPECT_NEAR(r.q, 1982.005731, 1e-3);
  EXPECT_NEAR(-r.w, 560.801227, 1e-3);
  EXPECT_NEAR(-r.wirr, 188.494180, 1e-3);
  // the heat: the liquid to its spinodal at p2, the vapour made at the flash point; the
  // isentropic compression from the spinodal to the flash point is work done on the water
  EXPECT_NEAR(r.q, kPerGram * ((r.hspi - r.h2) + (1 - fl4) * (r.hvspi - r.hlspi)), 1e-9);
  const double w2 = r.ulspi - r.hlspi + r.h2 - r.u2 -
                    r.pspi * 1e5 * (r.vvspi - r.vlspi) * (1 - fl4) + (r.hlspi - r.hspi);
  EXPECT_NEAR(r.w2, w2, 1e-6);
  EXPECT_NEAR(r.w, kPerGram * (r.u5 - r.u3 + w2), 1e-6);
  // irreversible end on the lever at 1 bar with U + Pex V kept
  const double V3 = fl4 * r.vlspi + (1 - fl4) * r.vvspi;
  const double Uend = r.firr * r.Ulex + (1 - r.firr) * r.Uvex;
  const double Vend = r.firr * r.Vlex + (1 - r.firr) * r.Vvex;
  EXPECT_NEAR(Uend + 1e5 * Vend, r.u3 + 1e5 * V3, 1e-8 * r.u3);
  EXPECT_NEAR(r.wirr, kPerGram * (w2 - 1e5 * (Vend - V3)), 1e-9);

  // paths: no monophasic expansion, the two-phase isentrope and the heating path through the
  // spinodal and the flash point
  EXPECT_EQ(readFile(dir.file("isos1")), "IGOR\nWAVES p1 t1\nBEGIN\n nan nan \n END\n");
  EXPECT_GT(pathRows(dir.file("isoss2")).size(), 10u);
  const auto rows = pathRows(dir.file("isop0"));
  ASSERT_EQ(rows.size(), 5u);
  const double want[][2] = {{r.p1, r.t1}, {r.p2, r.t2}, {r.p2, r.tspi}, {r.pspi, r.tspi1},
                            {r.p3, r.t3}};
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_NEAR(rows[i].first, want[i][0], 1e-6) << i;
    EXPECT_NEAR(rows[i].second, want[i][1], 1e-6) << i;
  }
}

TEST(WaterEOSCycle, TwoPhasePeakWithASinglePhaseIrreversibleEndCountsTheHeatingWork)
{
  // a fixture: a "two-phase" peak whose liquid and vapour are one steam state at 1000 K and
  // 100 bar, whose irreversible end at 1 bar is superheated steam
  IsobaricPeak c(0.7);
  WaterMagmaCalculationResult& r = c.r;
  WagnerPruss steam(kVapour);
  steam.calculateFromTP(1000, 100, 0);
  r.fl4 = 0.5;
  r.t3 = r.t4 = r.tspi1 = 1000;
  r.p3 = r.p4 = r.pspi = 100;
  r.vlspi = r.vvspi = steam.V;
  r.ulspi = r.uvspi = r.u3 = r.u4 = steam.U;
  r.hspi = r.hlspi = r.hvspi = r.h3 = steam.H;
  r.slspi = r.svspi = r.s3 = r.s4 = steam.S;
  r.v3 = 1e6 * steam.V;
  c.w.calculateWorkForIsobaricHeating(r);
  EXPECT_EQ(r.firr, 0);
  EXPECT_EQ(r.firv, 0);
  // no spinodal in this fixture: the heat is what the steam took up from state 2
  EXPECT_NEAR(r.q, kPerGram * (steam.H - r.h2), 1e-6);
  const double w2 = steam.U - steam.H + r.h2 - r.u2;
  EXPECT_NEAR(r.w2, w2, 1e-6);
  // the end state of the decompression against 1 bar, solved on its own: U + Pex V kept
  WagnerPruss check(kVapour);
  check.calculateFromTP(r.tirr, 1, 0);
  EXPECT_NEAR(check.U + 1e5 * check.V, steam.U + 1e5 * steam.V, 1e-7 * steam.H);
  // the work adds the heating work to the expansion term: the end's energy is u2 + q + wirr
  EXPECT_NEAR(r.wirr, kPerGram * (w2 - 1e5 * (check.V - steam.V)), 1e-6);
  EXPECT_NEAR((check.U - r.u2) * kPerGram, r.q + r.wirr, 1e-5);
  EXPECT_GT(std::fabs(kPerGram * w2), 10);
}

TEST(WaterEOSCycle, VapourPeakExpandsThroughItsSaturationCrossing)
{
  struct Case {
    const char* what;
    double m;
    bool crossesAbovePex;
  } cases[] = {
      {"vapour that condenses above 1 bar", 0.4, true},
      {"vapour still superheated at 1 bar", 0.1, false},
  };
  for (const Case& k : cases) {
    IsobaricPeak c(k.m, 6, 1);
    WaterMagmaCalculationResult& r = c.r;
    ASSERT_EQ(r.isobaricType, 3) << k.what;
    c.w.calculateWorkForIsobaricHeating(r);
    EXPECT_EQ(c.w.errorflag, 0) << k.what;
    EXPECT_EQ(r.biphasicDecompression, k.crossesAbovePex ? 1 : 0) << k.what;
    // the crossing has the entropy of state 3 on the saturation curve
    WagnerPruss check(kLiquid);
    check.calculateTheSaturationPressure(r.t4);
    EXPECT_NEAR(check.P * 1e-5, r.p4, 1e-6 * r.p4) << k.what;
    EXPECT_EQ(r.p4 > 1, k.crossesAbovePex) << k.what;
    if (k.crossesAbovePex) {
      EXPECT_NEAR(r.s4, r.s3, 1e-6) << k.what;
      EXPECT_NEAR(r.fl, (r.s4 - r.Svex) / (r.Slex - r.Svex), 1e-12) << k.what;
      check.calculateFromTV(r.t4, 1e-6 * r.v4, 0);
      EXPECT_NEAR(check.S, r.s4, 1e-6) << k.what;
    } else {
      // superheated steam of the same entropy at 1 bar
      check.set_the_phase_as(kVapour);
      check.calculateFromTP(r.t5, 1, 0);
      EXPECT_NEAR(check.S, r.s3, 1e-6) << k.what;
      EXPECT_NEAR(check.U, r.u5, 1e-4) << k.what;
      EXPECT_EQ(r.fl, 0) << k.what;
      EXPECT_NEAR(r.fgrock, k.m / (1 + k.m), 1e-15) << k.what;
      EXPECT_NEAR(r.fvogrock, k.m * check.V / (k.m * check.V + 4.86e-5), 1e-9) << k.what;
    }
    // the heat: dqspi to the flash point, then the vapour heated at pspi
    EXPECT_NEAR(r.q, kPerGram * (r.dqspi + r.h3 - r.hvspi), 1e-9) << k.what;
    EXPECT_NEAR(r.w2, r.u3 - r.u2 - r.q / kPerGram, 1e-6) << k.what;
    EXPECT_NEAR(r.w, kPerGram * (r.w2 + r.u5 - r.u3), 1e-9) << k.what;
    // a superheated irreversible end on U + Pex V kept
    ASSERT_EQ(r.firr, 0) << k.what;
    check.set_the_phase_as(kVapour);
    check.calculateFromTP(r.tirr, 1, 0);
    EXPECT_NEAR(check.U + 1e5 * check.V, r.u3 + 1e5 * 1e-6 * r.v3, 1e-7 * r.u3) << k.what;
    EXPECT_NEAR(r.wirr, kPerGram * (r.w2 - 1e5 * (check.V - 1e-6 * r.v3)), 1e-6) << k.what;
    // the isentrope of state 3 as an array of 13-value rows starting at state 3
    ASSERT_TRUE(r.isentropicCurve) << k.what;
    ASSERT_GE(r.isentropicCurve->size(), 13u * 10) << k.what;
    EXPECT_EQ(r.isentropicCurve->size() % 13, 0u) << k.what;
    EXPECT_NEAR((*r.isentropicCurve)[0], r.t3, 1e-9) << k.what;
  }
}

TEST(WaterEOSCycle, VapourPeakWithoutASaturationCrossingEndsAtOnce)
{
  // a fixture: an entropy of 1000 J/(mol K) has no condensation point, and no steam of it at
  // 1 bar lies below 6000 K: the expansion ends at once
  TempDir dir(true);
  IsobaricPeak c(0.4, 1, 1);
  WaterMagmaCalculationResult& r = c.r;
  r.s3 = 1000;
  r.q = r.w = r.wirr = r.t5 = 42;
  testing::internal::CaptureStderr();
  c.w.calculateWorkForIsobaricHeating(r);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(c.w.errorflag, 1);
  EXPECT_NE(err.find("the end would lie above 6000 K"), std::string::npos) << err;
  EXPECT_EQ(r.q, 42);
  // no work of an earlier cycle is left where the expansion's would be
  for (double v : {r.w, r.wirr, r.t4, r.t5, r.u5})
    EXPECT_TRUE(std::isnan(v));
  EXPECT_FALSE(std::filesystem::exists(dir.file("isop0")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("isos1")));
}

TEST(WaterEOSCycle, MetastableLiquidThatBoilsBelowPexEndsAtPexStillLiquid)
{
  TempDir dir(true);
  IsobaricPeak c(10, 1, 1);
  WaterMagmaCalculationResult& r = c.r;
  ASSERT_EQ(r.fl4, -2);
  const double p3 = r.p3, t3 = r.t3, s3 = r.s3;
  c.w.calculateWorkForIsobaricHeating(r);
  // the boiling point of entropy s3 lies below 1 bar: states 4 and 5 are the liquid of that
  // entropy at 1 bar (they were the point on the line from the boiling point to state 3, which
  // is not on the isentrope); IAPWS-95 (python3-iapws): 63.9520 C and 4822.47 J/mol
  EXPECT_NEAR(r.p4, 1, 1e-12);
  EXPECT_EQ(r.p5, r.p4);
  EXPECT_EQ(r.t5, r.t4);
  EXPECT_NEAR(r.t4 - 273.15, 63.9520, 5e-4);
  EXPECT_NEAR(r.u4, 4822.47, 0.05);
  EXPECT_LT(r.t4, t3);
  EXPECT_NEAR(r.s4, s3, 1e-7);
  EXPECT_EQ(r.fl, 1);
  EXPECT_EQ(r.fvol, 1);
  EXPECT_EQ(r.biphasicDecompression, 0);
  WagnerPruss check(kLiquid);
  check.calculateBoilingPointFromS(s3);
  ASSERT_LT(check.P * 1e-5, 1);
  check.calculateStableStateFromTP(r.t4, 1, 0);
  EXPECT_NEAR(check.S, s3, 1e-7);
  EXPECT_NEAR(check.U, r.u4, 1e-4);
  EXPECT_NEAR(1e6 * check.V, r.v4, 1e-7);
  EXPECT_GT(p3, 1);
  EXPECT_NEAR(r.w, kPerGram * (r.w2 + r.u5 - r.u3), 1e-12);
  EXPECT_NEAR(r.w, kPerGram * (r.w2 + r.u4 - r.u3), 1e-12);  // no expansion from state 4 on
  // liquid at the external pressure: the irreversible end is a liquid too
  EXPECT_EQ(r.firr, 1);

  EXPECT_EQ(readFile(dir.file("isos1")), "IGOR\nWAVES p1 t1\nBEGIN\n nan nan \n END\n");
  EXPECT_EQ(readFile(dir.file("isoss2")), "IGOR\nWAVES p2 t2\nBEGIN\n nan nan \n END\n");
  const auto rows = pathRows(dir.file("isop0"));
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_NEAR(rows[2].first, r.p3, 1e-6);
  EXPECT_NEAR(rows[3].first, r.p4, 1e-6);
  EXPECT_NEAR(rows[3].second, r.t4, 1e-6);
}

TEST(WaterEOSCycle, LiquidPeaksExpandIrreversiblyFromStateThree)
{
  // a liquid peak (metastable beyond its boiling point at p2, or subcooled) expands
  // irreversibly against Pex from state 3, as every other peak: it started from state 4, the
  // boiling point on its isentrope, and gave pp T1 28.2 d 1347.6 m 8.838 Tm 867.5 Wirr 0.26 =
  // Wrev, pp T1 208.03 d 1739.7 geo 60 m 14.328 Tm 984.5 78.01 J/g. IAPWS-95 (python3-iapws):
  // the liquid at p2 (the metastable root for a peak beyond its boiling point) heated by the
  // magma at constant p2, the end at Pex of its U + Pex V, Wirr = Q - (uirr - u2); Wrev from
  // the end of its entropy, Wrev = Q - (u5 - u2)
  struct Case {
    const char* what;
    double T1, depth, geo, over, m, Tm;  // C, m, C/km, bar, kg/kg, C
    double T3, wrev, wirr, tirr;         // C, J/g, J/g, C
  } cases[] = {
      {"pp m 1.5: metastable, two-phase at 1 bar", 20, 100, 30, 0, 1.5, 1200, 250.8558,
       152.3564, 50.6040, 99.6059},
      {"pp m 1.2: metastable", 20, 100, 30, 0, 1.2, 1200, 290.3877, 228.7649, 66.3712, 99.6059},
      {"pp m 10: metastable, still liquid at 1 bar", 20, 100, 30, 0, 10, 1200, 63.9961, 0.0184,
       0.0182, 63.9520},
      {"pp T1 28.2 d 1347.6 m 8.838 Tm 867.5: subcooled, liquid at 1 bar", 28.2, 1347.6, 30, 0,
       8.838, 867.5, 93.8188, 0.2562, 0.2181, 92.9843},
      {"pp T1 208.03 d 1739.7 geo 60 m 14.328 Tm 984.5", 208.03, 1739.7, 60, 0, 14.328, 984.5,
       322.9161, 287.6322, 77.7558, 99.6059},
      {"pp d 0 over 219.63 m 1", 20, 0, 30, 219.63, 1, 1200, 329.5606, 307.5954, 89.4644,
       99.6059},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationInfo I = inputsAt(1, c.m, c.T1, c.depth, c.Tm);
    I.geo = 0.001 * c.geo;
    I.over = c.over;
    WaterMagmaCalculationResult r{};
    const std::string err = runCycle(w, I, r, 0, 0).err;
    ASSERT_EQ(w.errorflag, 0) << err;
    EXPECT_EQ(r.fl4, -2);  // the liquid peak's branch
    EXPECT_NEAR(r.t3 - 273.15, c.T3, 0.005);
    EXPECT_NEAR(-r.w, c.wrev, 0.005);
    EXPECT_NEAR(-r.wirr, c.wirr, 0.005);
    EXPECT_NEAR(r.tirr - 273.15, c.tirr, 0.005);
    // the irreversible expansion keeps U + Pex V of state 3 and gives less than the reversible
    EXPECT_LE(-r.wirr, -r.w + 1e-9);
  }
}

TEST(WaterEOSCycle, SupercooledLiquidCyclesPeakAndEndLiquidAsIapws95)
{
  // water below its melting point heated at 10.81 bar (pp) or at its volume (pv) stays a
  // supercooled liquid and ends liquid at 1 bar: pp T1 -35 m 1000 found no irreversible end
  // (its search stepped below the liquid's spinodal at 1 bar), pv T1 -10 m 1000 no peak (its
  // trials stopped at 273 K). IAPWS-95 (tests/magma/reference/cycles.py): T3, Q, T5, Wrev and
  // the irreversible end of U + Pex V of state 3
  struct Case {
    const char* what;
    char mode;
    double T1, m;                 // C, kg/kg
    double T3, q, t5, wrev, tirr;  // C, J/g, C, J/g, C
  } cases[] = {
      {"pp T1 -35 m 1000", 1, -35, 1000, -31.627799, 1.827953, -31.550044, -0.000228, -31.549972},
      {"pp T1 -39 m 1000", 1, -39, 1000, -35.659002, 1.832791, -35.560187, -0.000397, -35.560118},
      {"pv T1 -10 m 1000", 0, -10, 1000, -6.574370, 1.797889, -6.563995, 0.000224, -6.563953},
      {"pv T1 -5 m 1000", 0, -5, 1000, -1.574992, 1.791890, -1.569469, 0.000255, -1.569420},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationInfo I = storedDefaults(c.mode, c.m);
    I.T1 = c.T1 + 273.15;
    WaterMagmaCalculationResult r{};
    const std::string err = runCycle(w, I, r, 0, 0).err;
    ASSERT_EQ(w.errorflag, 0) << err << w.cycleFailure;
    EXPECT_NEAR(r.t3 - 273.15, c.T3, 1e-4);
    EXPECT_NEAR(r.q, c.q, 1e-5);
    EXPECT_NEAR(r.t5 - 273.15, c.t5, 1e-4);
    EXPECT_NEAR(-r.w, c.wrev, 1e-5);
    EXPECT_NEAR(r.tirr - 273.15, c.tirr, 1e-4);
    EXPECT_FALSE(r.biphasicDecompression);
    EXPECT_LE(-r.wirr, -r.w + 1e-9);
    expectFirstLaw(w, I, r);
  }
}

TEST(WaterEOSCycle, OutcomesWithoutABranchOnlyWriteTheHeatingPath)
{
  // fl4 = 1 (the heat just reaches the spinodal) and -1 (no outcome) expand nothing; the
  // heating path goes through the spinodal points only for an outcome in [0, 1]; above 221 bar
  // it has three rows
  struct Case {
    const char* what;
    double fl4;
    char isobaricType;
    size_t rows;
  } cases[] = {
      {"heat that just reaches the spinodal", 1, 2, 5},
      {"no outcome", -1, 0, 3},
      {"in [0, 1] above 221 bar", 1, 4, 3},
  };
  for (const Case& k : cases) {
    TempDir dir(true);
    IsobaricPeak c(0.7, 1, 1);
    WaterMagmaCalculationResult& r = c.r;
    r.fl4 = k.fl4;
    r.isobaricType = k.isobaricType;
    r.q = r.w = r.wirr = r.fl = 42;
    r.biphasicDecompression = 0;
    c.w.calculateWorkForIsobaricHeating(r);
    for (double v : {r.q, r.w, r.wirr, r.fl})
      EXPECT_EQ(v, 42) << k.what;
    EXPECT_EQ(pathRows(dir.file("isop0")).size(), k.rows) << k.what;
    EXPECT_FALSE(std::filesystem::exists(dir.file("isos1"))) << k.what;
  }
}

TEST(WaterEOSCycle, IsobaricCycleAbove221barExpandsItsPeakAsVapour)
{
  WagnerPruss w(kLiquid);
  WaterMagmaCalculationInfo I = storedDefaults(1);
  I.depth = 0;
  I.over = 250;
  WaterMagmaCalculationResult r{};
  w.calculateWaterMagmaCycle(I, r, 0, 0);
  ASSERT_EQ(w.errorflag, 0);
  EXPECT_EQ(r.isobaricType, 4);
  EXPECT_EQ(r.fl4, 0);
  EXPECT_NEAR(r.p3, 251, 1e-6);
  // the peak on the heat balance at p2
  WagnerPruss water(kLiquid);
  water.set_the_phase_as(r.t3 < 647 ? kLiquid : kVapour);
  water.calculateFromTP(r.t3, r.p2, 0);
  const double balance = magmaHeatDownTo(I, r.t3) -
                         I.m * (water.H - r.h2) / kM;
  EXPECT_NEAR(balance, 0, 1e-7 * I.cp * I.Tm);
  EXPECT_NEAR(r.w, kPerGram * (r.w2 + r.u5 - r.u3), 1e-9);
}

TEST(WaterEOSCycle, IsobaricHeatingIsOnePhaseFromTheCriticalPressureOn)
{
  // at and above the critical pressure (220.64 bar) there is no liquid spinodal and no flash
  // point: the water is heated as one phase at p2. Between 220.64 and 221 bar the cycle failed
  // with "no liquid spinodal" (pp d 2240 geo 0, p2 220.74 bar); within a hundredth of a bar
  // below it, where the spinodal merges with the critical point and its solve does not resolve
  // it, the water is heated as one phase as well
  struct Preparation {
    double p2;  // bar
    char type;
  } preparations[] = {{220.35, 0}, {220.6403, 4}, {220.65, 4}, {220.74, 4}, {220.9, 4}};
  for (const Preparation& c : preparations) {
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationInfo I = storedDefaults(1);
    I.depth = 0;
    I.over = c.p2 - 1;
    WaterMagmaCalculationResult r{};
    testing::internal::CaptureStderr();
    const bool prepared = w.prepareCycleCalculation(I, r);
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(prepared) << c.p2 << ": " << err;
    EXPECT_EQ(err, "") << c.p2;
    EXPECT_EQ(r.isobaricType, c.type) << c.p2;
    if (c.type == 4) {
      EXPECT_EQ(r.tspi, 0) << c.p2;
      EXPECT_EQ(r.tsat, 0) << c.p2;
    } else {
      EXPECT_GT(r.tspi, r.tsat) << c.p2;
    }
  }

  // the cycles, against IAPWS-95 (tests/magma/reference/cycles.py: the stable water at p2
  // heated by the magma at constant p2, then the lever of its entropy at 1 bar)
  struct Case {
    const char* what;
    double depth, geo, over, m;  // m, C/km, bar, kg/kg
    double T3, q, wrev;          // C, J/g, J/g
  } cases[] = {
      {"pp d 2240 geo 0: 220.74 bar", 2240, 0, 0, 1, 329.565012, 1394.521985, 307.596125},
      {"pp d 2241 geo 0: 220.84 bar", 2241, 0, 0, 1, 329.568819, 1394.517417, 307.596732},
      {"pp d 2242 geo 0: 220.94 bar", 2242, 0, 0, 1, 329.572625, 1394.512850, 307.597340},
      {"pp d 0 over 219.7 m 0.5: a peak beyond the critical temperature", 0, 30, 219.7, 0.5,
       399.224412, 2621.861412, 877.675593},
      {"pp d 0 over 219.9 m 0.3", 0, 30, 219.9, 0.3, 622.132823, 3478.135377, 1345.991272},
      {"pp d 0 over 219.6403 m 0.3: 0.0003 bar above the critical pressure", 0, 30, 219.6403,
       0.3, 622.097476, 3478.276761, 1345.919798},
  };
  for (const Case& c : cases) {
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationInfo I = storedDefaults(1, c.m);
    I.depth = c.depth;
    I.geo = 0.001 * c.geo;
    I.over = c.over;
    WaterMagmaCalculationResult r{};
    const std::string err = runCycle(w, I, r, 0, 0).err;
    ASSERT_EQ(w.errorflag, 0) << c.what << ": " << err;
    EXPECT_EQ(r.isobaricType, 4) << c.what;
    EXPECT_NEAR(r.p3, r.p2, 1e-9) << c.what;
    EXPECT_NEAR(r.t3 - 273.15, c.T3, 1e-4) << c.what;
    EXPECT_NEAR(r.q, c.q, 1e-4) << c.what;
    EXPECT_NEAR(-r.w, c.wrev, 1e-4) << c.what;
  }
}

TEST(WaterEOSCycle, IsobaricHeatingAtExactlyTheCriticalPressure)
{
  // p2 = 220.64 bar, the critical pressure itself: its liquid spinodal is the critical point,
  // which is its own flash point, and the cycle failed with "no flash point" (pp d 0 over
  // 219.64, also Psurf 100 over 120.64); 220.6399 and 220.6401 bar ran. The water is heated as
  // one phase, the limit of both sides. IAPWS-95 (python3-iapws): the stable water at p2 heated
  // by the magma at constant p2, then the lever of its entropy at the surface pressure (or steam
  // there), Wrev = Q - (u5 - u2); Wirr from the end of U + Pex V at Pex, Wirr = Q - (uirr - u2)
  struct Case {
    const char* what;
    double psurf, over, m;      // bar, bar, kg/kg
    double T3, q, wrev, wirr;  // C, J/g, J/g, J/g
  } cases[] = {
      {"pp d 0 over 219.64", 1, 219.64, 1, 329.5610, 1394.5268, 307.5955, 89.4648},
      {"pp d 0 over 219.64 m 0.3: a vapour peak", 1, 219.64, 0.3, 622.0974, 3478.2769,
       1345.9197, 644.9350},
      {"pp Psurf 100 d 0 over 120.64", 100, 120.64, 1, 329.5610, 1394.5268, 20.5570, 19.7284},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationInfo I = storedDefaults(1, c.m);
    I.depth = 0;
    I.Psurf = c.psurf;
    I.over = c.over;
    WaterMagmaCalculationResult r{};
    const std::string err = runCycle(w, I, r, 0, 0).err;
    ASSERT_EQ(w.errorflag, 0) << err;
    EXPECT_NEAR(r.p2, 220.64, 1e-9);
    EXPECT_EQ(r.isobaricType, 4);
    EXPECT_NEAR(r.p3, r.p2, 1e-9);
    EXPECT_NEAR(r.t3 - 273.15, c.T3, 0.005);
    EXPECT_NEAR(r.q, c.q, 0.005);
    EXPECT_NEAR(-r.w, c.wrev, 0.005);
    EXPECT_NEAR(-r.wirr, c.wirr, 0.005);
  }
}

TEST(WaterEOSCycle, IsobaricHeatingPeaksNextToTheCriticalPoint)
{
  // For m near 0.67 the peak lies within a few hundredths of a kelvin of the critical point,
  // where cp has no bound and the heat balance falls almost vertically: the peak solve failed
  // ("the peak state of the heating at constant pressure was not found") for p2 220.6 to 221.5
  // bar (pp d 0 over 219.74 m 0.67, ep d 2240 geo 0). IAPWS-95 (python3-iapws,
  // tests/magma/reference/cycles.py, isobaric): one phase at p2 from 220.64 bar; below, the
  // liquid to its spinodal at p2, flashed at the saturated liquid of its entropy and heated on
  // as vapour at the flash pressure (or the metastable liquid short of the spinodal); then
  // Wrev = Q - (u5 - u2) with u5 the end of the isentrope at 1 bar, Wirr = Q - (uirr - u2) with
  // uirr of h = u3 + Pex v3 at 1 bar
  struct Case {
    double p2, m;                // bar, kg/kg
    double T3, q, wrev, wirr;    // C, J/g, J/g, J/g
  } cases[] = {
      {220.6, 0.65, 373.954865, 2063.467942, 613.720431, 182.719161},   // vapour
      {220.6, 0.67, 373.941858, 2001.895180, 584.956507, 170.575498},   // vapour
      {220.6, 0.69, 373.930731, 1943.888584, 557.858865, 159.450946},   // metastable liquid
      {220.64, 0.65, 373.959327, 2063.459704, 613.721148, 182.721225},  // one phase from here
      {220.64, 0.67, 373.946093, 2001.887595, 584.957309, 170.576375},
      {220.64, 0.69, 373.945327, 1943.863200, 557.850984, 159.440665},
      {220.7, 0.65, 373.983331, 2063.415389, 613.708659, 182.707386},
      {220.7, 0.67, 373.968873, 2001.846794, 584.945278, 170.559635},
      {220.7, 0.69, 373.967190, 1943.825177, 557.839183, 159.426061},
      {221, 0.65, 374.103316, 2063.193878, 613.646168, 182.638616},
      {221, 0.67, 374.082770, 2001.642801, 584.885054, 170.485413},
      {221, 0.69, 374.076215, 1943.635568, 557.780352, 159.358314},
      {221.5, 0.65, 374.303118, 2062.825013, 613.541885, 182.525347},
      {221.5, 0.67, 374.272393, 2001.303176, 584.784589, 170.368715},
      {221.5, 0.69, 374.257051, 1943.321071, 557.682781, 159.252611},
  };
  for (const Case& c : cases) {
    char what[64];
    std::snprintf(what, sizeof what, "p2 %g bar, m %g", c.p2, c.m);
    SCOPED_TRACE(what);
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationInfo I = storedDefaults(1, c.m);
    I.depth = 0;
    I.over = c.p2 - 1;
    WaterMagmaCalculationResult r{};
    const std::string err = runCycle(w, I, r, 0, 0).err;
    ASSERT_EQ(w.errorflag, 0) << err;
    EXPECT_NEAR(r.t3 - 273.15, c.T3, 1e-4);
    EXPECT_NEAR(r.q, c.q, 0.01);
    EXPECT_NEAR(-r.w, c.wrev, 0.01);
    EXPECT_NEAR(-r.wirr, c.wirr, 0.01);
    // the water took the heat the magma gave cooling to T3
    const double magma = magmaHeatDownTo(I, r.t3);
    EXPECT_NEAR(r.q, 0.001 * magma / c.m, 0.001);
  }
}

TEST(WaterEOSCycle, IsobaricPeakOfAModelWithATemperatureBound)
{
  // Haar-Gallagher-Kell serves up to 1273.15 K: a bracket reaching the magma's 1200 C found no
  // state at its upper end, and the peak next to the model's critical point (p2 = its Pc + 0.04
  // bar, m 0.65) failed. The peak is held where the water took the magma's heat (the first law
  // on the model's own states). Its isentrope boils at 647.02 K, inside the band (646.0986 K to
  // water's Tc) where HGK's saturated liquid lies below water's liquid spinodal: the expansion
  // is refused with that reason, the peak stands
  HGK w(kLiquid);
  WaterMagmaCalculationInfo I = storedDefaults(1, 0.65);
  I.depth = 0;
  I.over = 1e-5 * w.criticalPressure + 0.04 - 1;
  WaterMagmaCalculationResult r{};
  const std::string err = runCycle(w, I, r, 0, 0).err;
  EXPECT_EQ(w.errorflag, 1);
  EXPECT_NE(w.cycleFailure.find("the saturation crossing of the isentrope of state 3 was not "
                                "found (its saturated liquid is refused: water has no liquid"),
            std::string::npos)
      << w.cycleFailure;
  // none above the band either: no saturation above water's critical temperature (before:
  // "and again from 647.0961 K", pairs of HGK's own up to its 647.1228 K)
  EXPECT_NE(w.cycleFailure.find("serves saturated pairs up to 646.0986 K)"), std::string::npos)
      << w.cycleFailure;
  EXPECT_EQ(r.isobaricType, 4);
  EXPECT_NEAR(r.t3, w.criticalTemperature, 0.5);
  // the water's enthalpy gain at p2 is the heat the magma gave cooling to T3
  const double magma = magmaHeatDownTo(I, r.t3);
  EXPECT_NEAR(kPerGram * (r.h3 - r.h2), 0.001 * magma / I.m, 0.001);
}

TEST(WaterEOSCycle, IsobaricHeatingOfEachModelNextToItsOwnCriticalPressure)
{
  // Each model's water exists up to its own critical point (Haar-Gallagher-Kell 647.1228 K,
  // 220.5283 bar, its critical entropy 80.70 J/(mol K) on its own scale; Saul and Wagner
  // 220.6134 bar; Keenan 647.2450 K, 220.7871 bar). Taking IAPWS-95's critical entropy, Tc
  // and start densities, the heating at p2 from 0.1 bar below to 1 bar above the model's own
  // critical pressure failed: "no flash point" below it, "the saturation crossing of the
  // isentrope of state 3 was not found" above, and a peak not found where the magma's heat
  // ended within the small latent heat at p2. Every run holds the first law on the model's
  // own functions: Q the magma's heat down to T3 and h3 - h2 where the water stayed at p2,
  // Wrev = Q - (u5 - u2) with state 2 and the end at 1 bar solved anew, s5 = s3.
  const double offsets[] = {-0.1, -0.05, -0.02, -0.01, -0.005, 0, 0.005, 0.02, 0.1, 0.5, 1};
  const double ratios[] = {0.65, 0.67, 0.69};
  for (const WaterModelMaker& model : waterModelMakers()) {
    if (!model.is(HGK(kLiquid)) && !model.is(Saul(kLiquid)) && !model.is(Keenan(kLiquid)))
      continue;
    for (const double dp : offsets) {
      for (const double m : ratios) {
        const std::unique_ptr<WaterEOS> w = model.make();
        char what[96];
        std::snprintf(what, sizeof what, "%s, p2 = its Pc %+g bar, m %g", w->getModelName(), dp,
                      m);
        SCOPED_TRACE(what);
        WaterMagmaCalculationInfo I = storedDefaults(1, m);
        I.depth = 0;
        I.over = 1e-5 * w->criticalPressure + dp - 1;
        WaterMagmaCalculationResult r{};
        const std::string err = runCycle(*w, I, r, 0, 0).err;
        // a state 3 that TV refuses (within hundredths of a kelvin of Tc, a model's vapour
        // above IAPWS-95's vapour spinodal is none of water's) is refused with TV's reason
        if (w->errorflag && w->cycleFailure.find("heating at constant pressure puts state 3") !=
                                std::string::npos) {
          const std::unique_ptr<WaterEOS> tv = model.make();
          tv->calculateFromTV(r.t3, 1e-6 * r.v3, 0);
          const std::string none = tv->judgeStateAtTV(1e-6 * r.v3);
          EXPECT_NE(none, "");
          EXPECT_NE(w->cycleFailure.find(none), std::string::npos) << w->cycleFailure;
          continue;
        }
        // a flash point or crossing below water's critical temperature whose pair is past
        // water's spinodal (Saul and Wagner's whole last 0.43 K, HGK's from 646.0986 K) is
        // refused with why
        if (w->errorflag != 0 && w->cycleFailure.find("is none of water's") != std::string::npos) {
          EXPECT_NE(w->cycleFailure.find(" serves saturated pairs up to "), std::string::npos)
              << w->cycleFailure;
          continue;
        }
        ASSERT_EQ(w->errorflag, 0) << err << w->cycleFailure;
        if (std::fabs(r.p3 - r.p2) < 1e-9) {
          EXPECT_NEAR(r.q, kPerGram * (r.h3 - r.h2), 0.005);
        }
        expectFirstLaw(*w, I, r);
      }
    }
  }
}

// Haar-Gallagher-Kell is published up to 4000 bar, Keenan up to 1000 bar. The isochoric and
// Wohletz peaks failed on both at any surface pressure (their own Pc - 1e-3 bar as 1 bar) with
// "the peak temperature ... was not found": the peak solves start at the magma's temperature
// at the volume of state 2, a state the model refuses, and that refusal stayed as the
// solve's failure, though the Wohletz balance takes nothing of the water's state and the
// isentrope of its peak converged inside the range (HGK: 623.69 K, 899 bar). A cycle whose
// peak lies in the model's range now runs and keeps the first law on the model's own
// functions (Wrev = Q - (u5 - u2), s5 = s3, Q the magma's heat); one whose peak lies outside
// says so, with the state and the range.
TEST(WaterEOSCycle, PeaksOfModelsWithAPressureBoundRunOrSayTheyLieOutsideIt)
{
  struct Case {
    const char* what;
    bool hgk;       // else Keenan
    char mode;      // 0 pv, 2 pw
    double m, below;  // kg/kg; bar below the model's own Pc (0: at 1 bar)
    const char* said;  // the reason of a cycle that fails; empty: it runs
  } cases[] = {
      // a surface pressure within a bar of HGK's or Keenan's own critical pressure lies above
      // the saturation pressure of the hottest pair either serves (646.0986155 and 645.7387546
      // K: no saturation above water's critical temperature, their liquids past water's
      // spinodal just below it): refused as outside the range (before: cycles ran to
      // saturated ends at 647.08 to 647.24 K)
      {"HGK pv m 1 at Pc - 1e-3 bar", true, 0, 1, 1e-3,
       "and below its saturation pressure at 646.0986155 K, 217.852 bar"},
      {"Keenan pv m 1 at Pc - 1e-3 bar", false, 0, 1, 1e-3,
       "and below its saturation pressure at 645.7387546 K, 216.813 bar"},
      {"Keenan pw m 1 at Pc - 1e-3 bar", false, 2, 1, 1e-3,
       "and below its saturation pressure at 645.7387546 K, 216.813 bar"},
      {"HGK pw m 1 at Pc - 1e-3 bar", true, 2, 1, 1e-3,
       "and below its saturation pressure at 646.0986155 K, 217.852 bar"},
      {"HGK pv m 3 at Pc - 1e-3 bar", true, 0, 3, 1e-3,
       "and below its saturation pressure at 646.0986155 K, 217.852 bar"},
      {"HGK pv m 3 at Pc - 0.1 bar", true, 0, 3, 0.1,
       "and below its saturation pressure at 646.0986155 K, 217.852 bar"},
      {"HGK pv m 3 at 1 bar", true, 0, 3, 0, ""},
      {"Keenan pv m 10 at Pc - 1e-3 bar", false, 0, 10, 1e-3,
       "and below its saturation pressure at 645.7387546 K, 216.813 bar"},
      {"Keenan pv m 10 at 1 bar", false, 0, 10, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::unique_ptr<WaterEOS> w =
        c.hgk ? std::unique_ptr<WaterEOS>(std::make_unique<HGK>(kLiquid))
              : std::unique_ptr<WaterEOS>(std::make_unique<Keenan>(kLiquid));
    WaterMagmaCalculationInfo I = storedDefaults(c.mode, c.m);
    if (c.below > 0)
      I.Psurf = 1e-5 * w->criticalPressure - c.below;
    WaterMagmaCalculationResult r{};
    const std::string err = runCycle(*w, I, r, 0, 1).err;
    if (*c.said) {
      EXPECT_EQ(w->errorflag, 1);
      EXPECT_NE(w->cycleFailure.find(c.said), std::string::npos) << w->cycleFailure;
      EXPECT_NE(err.find(c.said), std::string::npos) << err;
      EXPECT_EQ(err.find("was not found"), std::string::npos) << err;
      continue;
    }
    ASSERT_EQ(w->errorflag, 0) << err << w->cycleFailure;
    // the heat is the water's at its volume
    EXPECT_NEAR(r.q, kPerGram * (r.u3 - r.u2), 1e-6);
    expectFirstLaw(*w, I, r);
    EXPECT_NEAR(-r.w, r.q - kPerGram * (r.u5 - r.u2), 1e-6);
  }
}

TEST(WaterEOSCycle, IsochoricCycleOfAModelWhoseSaturatedLiquidJumps)
{
  // Haar-Gallagher-Kell's liquid isotherm loops twice in the last kelvin below its critical
  // point: its saturated liquid jumps at 646.6778 K from 77.44 to 77.87 J/(mol K). Water heated
  // at constant volume near its critical density to an entropy in the jump (pv T1 370 or 373.5
  // C at about 220 bar, Tm 900 C) meets the boundary there, where HGK's saturated liquid (from
  // 646.0986 K to water's Tc) lies below water's liquid spinodal and is none of water's: the
  // cycle is refused with that reason and the temperatures where HGK serves pairs, never as a
  // crossing simply not found; one whose isentrope boils outside that band runs
  struct Case {
    double T1, over, m;  // C, bar, kg/kg
  } cases[] = {{370, 219, 3}, {370, 219.5, 3}, {373.5, 219, 10}};
  for (const Case& c : cases) {
    char what[64];
    std::snprintf(what, sizeof what, "T1 %g C, %g bar, m %g", c.T1, c.over + 1, c.m);
    SCOPED_TRACE(what);
    HGK w(kLiquid);
    WaterMagmaCalculationInfo I = storedDefaults(0, c.m);
    I.T1 = c.T1 + 273.15;
    I.Tm = 900 + 273.15;
    I.depth = 0;
    I.over = c.over;
    WaterMagmaCalculationResult r{};
    const std::string err = runCycle(w, I, r, 0, 0).err;
    if (w.errorflag != 0) {
      EXPECT_NE(w.cycleFailure.find("(its saturated liquid is refused: water has no liquid"),
                std::string::npos)
          << w.cycleFailure;
      EXPECT_NE(w.cycleFailure.find("serves saturated pairs up to 646.0986 K"),
                std::string::npos)
          << w.cycleFailure;
      continue;
    }
    // one that runs boils outside the refused band, the first law on the model's own functions
    ASSERT_TRUE(r.biphasicDecompression);
    EXPECT_TRUE(r.t4 < 646.0986 || r.t4 > WaterEOS::kTc) << r.t4;
    EXPECT_NEAR(r.q, kPerGram * (r.u3 - r.u2), 1e-6);
    expectFirstLaw(w, I, r);
  }
}

TEST(WaterEOSCycle, IsobaricHeatingRunsAFewBarBelowTheCriticalPressure)
{
  // IAPWS-95's liquid spinodal rises with T up to the critical point, so every p2 below the
  // critical pressure has one; its solve failed from 215.7 to 217 bar ("no liquid spinodal",
  // pp d 2190 geo 0, status 1) and at 217.02 bar (d 2202) ended on the vapour side, giving a
  // flash point at 219.72 bar and, for m 0.4, Q 3119.71 and Wrev 1225.79 J/g. IAPWS-95
  // (python3-iapws): the liquid spinodal at p2 and the saturated liquid of its entropy (the
  // flash point), the stable water at p2 heated by the magma at constant p2 (or flashed and
  // heated on at the flash pressure), then the lever of its entropy at 1 bar;
  // Wrev = Q - (u5 - u2)
  struct Case {
    const char* what;
    double depth, m;            // m, kg/kg
    double Tsp, Tflash, Pflash;  // K, K, bar
    double T3, q, wrev;          // C, J/g, J/g
  } cases[] = {
      {"pp d 2190 geo 0: 215.84 bar, liquid peak", 2190, 1, 645.4066, 646.2433, 218.3862,
       329.3737, 1394.7515, 307.5660},
      {"pp d 2195 geo 0: 216.33 bar", 2195, 1, 645.5733, 646.3407, 218.6419, 329.3929,
       1394.7285, 307.5690},
      {"pp d 2200 geo 0: 216.82 bar", 2200, 1, 645.7411, 646.4383, 218.8985, 329.4121,
       1394.7055, 307.5720},
      {"pp d 2195 geo 0 m 0.67: two-phase at the flash point", 2195, 0.67, 645.5733, 646.3407,
       218.6419, 373.1907, 2003.2406, 585.1628},
      {"pp d 2190 geo 0 m 0.4: vapour beyond the flash point", 2190, 0.4, 645.4066, 646.2433,
       218.3862, 479.5462, 3036.3613, 1088.6811},
      {"pp d 2195 geo 0 m 0.4", 2195, 0.4, 645.5733, 646.3407, 218.6419, 479.6098, 3036.1705,
       1088.7254},
      {"pp d 2202 geo 0 m 0.4: 217.02 bar", 2202, 0.4, 645.8086, 646.4772, 219.0011, 479.6990,
       3035.9029, 1088.7878},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationInfo I = storedDefaults(1, c.m);
    I.depth = c.depth;
    I.geo = 0;
    WaterMagmaCalculationResult r{};
    const std::string err = runCycle(w, I, r, 0, 0).err;
    ASSERT_EQ(w.errorflag, 0) << err;
    EXPECT_NE(r.isobaricType, 4);  // heated through its spinodal, not as one phase
    EXPECT_NEAR(r.tspi, c.Tsp, 0.003);
    EXPECT_NEAR(r.tspi1, c.Tflash, 0.003);
    EXPECT_NEAR(r.pspi, c.Pflash, 0.002);
    EXPECT_NEAR(r.t3 - 273.15, c.T3, 0.01);
    EXPECT_NEAR(r.q, c.q, 0.01);
    // the work of IAPWS-95, and the first law on the water's states solved anew: the magma's
    // heat, the end at 1 bar on the isentrope of state 3
    EXPECT_NEAR(-r.w, c.wrev, 0.01);
    expectFirstLaw(w, I, r);
  }
}

TEST(WaterEOSCycle, IsobaricCyclesGiveTheWaterTheMagmasHeatAndConserveItsEnergy)
{
  // every outcome of isobaric heating: the heat q is what the magma gives cooling from Tm to
  // T3 (closed form), and the water's energy gain from state 2 to state 5, both computed on
  // their own, is q plus the work w (to the printed 0.01 J/g); no work beats Carnot between Tm
  // and Tex
  struct Case {
    const char* what;
    double m, TmCelsius, over;
    char type;
  } cases[] = {
      {"defaults: metastable liquid, compressed to its boiling point", 1, 1200, 0, 1},
      {"metastable liquid just beside the gap below the flash point", 0.975, 1200, 0, 1},
      {"two-phase at the flash point, just beside the gap", 0.96, 1200, 0, 2},
      {"two-phase at the flash point", 0.7, 1200, 0, 2},
      {"two-phase at the flash point, magma at 1100 C", 0.5, 1100, 0, 2},
      {"vapour beyond the flash point, two-phase at 1 bar", 0.5, 1200, 0, 3},
      {"vapour beyond the flash point, still vapour at 1 bar", 0.15, 1200, 0, 3},
      {"above 221 bar", 0.3, 1200, 250, 4},
  };
  const SaturatedAtOneBar sat;
  for (const Case& c : cases) {
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationInfo I = storedDefaults(1, c.m);
    I.Tm = c.TmCelsius + 273.15;
    I.over = c.over;
    WaterMagmaCalculationResult r{};
    w.calculateWaterMagmaCycle(I, r, 0, 0);
    ASSERT_EQ(w.errorflag, 0) << c.what;
    ASSERT_EQ(r.isobaricType, c.type) << c.what;
    const double magma =
        magmaHeatDownTo(I, r.t3) / c.m * 0.001;  // J/g
    EXPECT_NEAR(r.q, magma, 0.005) << c.what;
    // the water at state 2 and at state 5 (the lever of the entropy at 1 bar, or steam there)
    WagnerPruss water(kLiquid);
    water.calculateFromTP(r.t2, r.p2, 0);
    const double U2 = water.U;
    double U5;
    if (r.biphasicDecompression) {
      const double x = sat.liquidFraction(r.s3);
      ASSERT_GT(x, 0) << c.what;
      ASSERT_LT(x, 1) << c.what;
      U5 = sat.energy(x);
      EXPECT_EQ(r.t5, r.Tex) << c.what;
    } else {
      water.set_the_phase_as(kVapour);
      water.calculateFromTP(r.t5, 1, 0);
      EXPECT_NEAR(water.S, r.s3, 1e-6) << c.what;
      U5 = water.U;
      EXPECT_GT(r.t5, sat.T) << c.what;
    }
    EXPECT_NEAR((U5 - U2) * kPerGram, r.q + r.w, 0.005) << c.what;
    EXPECT_GT(-r.w, 0) << c.what;
    EXPECT_LE(-r.w, (1 - r.Tex / I.Tm) * r.q) << c.what;
    EXPECT_LE(-r.wirr, -r.w) << c.what;  // the irreversible expansion gives less
  }
}

TEST(WaterEOSCycle, CyclesOfLiquidOrSteamAtDepthMatchIapws95AndConserveEnergy)
{
  // peak temperature, heat and reversible work of IAPWS-95 (tests/magma/reference/cycles.py:
  // the stable water at state 2 heated by the magma at constant p2, as the metastable liquid
  // where it is liquid, or at constant v2, then the lever or the steam of its entropy at 1 bar;
  // the outcome two-phase at the flash point from python3-iapws with the library's gas
  // constant, which IAPWS-95's own moves by less than 0.005 J/g: tolerance `tol`); the water's
  // energy gain from state 2 to state 5 on the model is the magma's heat plus the work; no work
  // beats a Carnot engine between Tm and Tex that also takes the water's own exergy from state 2
  // to state 5
  struct Case {
    const char* what;
    char mode;
    double T1, Tm, m;  // C, C, kg/kg
    double T3, q, wrev, v3;  // C, J/g, J/g, cm3/g
    double tol = 1e-4;       // C, J/g
    char pyroclast = 0;
  } cases[] = {
      {"default pp: metastable liquid", 1, 20, 1200, 1, 319.726178, 1406.328586, 311.766231,
       1.625644},
      {"pp m 0.3 Tm 900: two-phase at the flash point (state 4 is state 3)", 1, 20, 900, 0.3,
       335.4967, 2258.0134, 680.4486, 9.2352, 0.005},
      {"the same with pyroclasts", 1, 20, 900, 0.3, 335.4967, 2258.0134, 680.4486, 9.2352,
       0.005, 1},
      {"pp Tm 500 T1 400: steam at 403 C heated at 10.81 bar", 1, 400, 500, 1, 437.852221,
       74.577335, 475.079038, 300.082378},
      {"pp T1 190 Tm 900 m 2: steam at 193 C heated at 10.81 bar", 1, 190, 900, 2, 342.385573,
       334.568656, 475.316491, 257.506634},
      {"pv T1 190 Tm 900 m 2: steam at 193 C heated at its volume", 0, 190, 900, 2, 379.803522,
       312.117887, 473.726602, 185.801929},
      {"pv Tm 500 T1 400: steam at 403 C heated at its volume", 0, 400, 500, 1, 443.897690,
       67.322772, 471.199222, 284.655547},
  };
  const SaturatedAtOneBar sat;
  for (const Case& c : cases) {
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationInfo I = storedDefaults(c.mode, c.m);
    I.T1 = c.T1 + 273.15;
    I.Tm = c.Tm + 273.15;
    I.pyroclast = c.pyroclast;
    WaterMagmaCalculationResult r{};
    w.calculateWaterMagmaCycle(I, r, 0, 0);
    ASSERT_EQ(w.errorflag, 0) << c.what;
    EXPECT_NEAR(r.t3 - 273.15, c.T3, c.tol) << c.what;
    EXPECT_NEAR(r.q, c.q, c.tol) << c.what;
    EXPECT_NEAR(-r.w, c.wrev, c.tol) << c.what;
    EXPECT_NEAR(r.v3 / 18.015268, c.v3, c.tol == 1e-4 ? 1e-6 * c.v3 : c.tol) << c.what;
    if (r.biphasicDecompression) {
      EXPECT_GT(r.v4, 0) << c.what;  // printed as V4
    }
    if (r.isobaricType == 2) {
      EXPECT_EQ(r.v4, r.v3) << c.what;
      if (c.pyroclast) {
        EXPECT_EQ(r.v41, r.v3) << c.what;
      }
    }

    // the magma's heat, closed form
    const double magma = magmaHeatDownTo(I, r.t3) / c.m;
    EXPECT_NEAR(r.q, 0.001 * magma, 0.005) << c.what;
    // the water at state 2 and at state 5, each on its own
    WagnerPruss water(kLiquid);
    water.calculateStableStateFromTP(r.t2, r.p2, 0);
    const double U2 = water.U, S2 = water.S;
    double U5;
    if (r.biphasicDecompression) {
      const double x = sat.liquidFraction(r.s3);
      ASSERT_GT(x, 0) << c.what;
      ASSERT_LT(x, 1) << c.what;
      U5 = sat.energy(x);
    } else {
      water.set_the_phase_as(kVapour);
      water.calculateFromTP(r.t5, 1, 0);
      EXPECT_NEAR(water.S, r.s3, 1e-6) << c.what;
      U5 = water.U;
    }
    EXPECT_NEAR((U5 - U2) * kPerGram, r.q + r.w, 0.005) << c.what;
    const double exergy = (U2 - U5 - r.Tex * (S2 - r.s3)) * kPerGram;
    EXPECT_LE(-r.w, (1 - r.Tex / I.Tm) * r.q + exergy + 1e-9) << c.what;
    EXPECT_LE(-r.wirr, -r.w) << c.what;
  }
}

TEST(WaterEOSCycle, CyclesExpandedToLowSurfacePressuresEndOnTheirIsentropeAsIapws95)
{
  // the end at the surface pressure of the isentrope of state 3: IAPWS-95
  // (tests/magma/reference/cycles.py: state 2 the stable water, heated by the magma at
  // constant v2 or p2, then the water of entropy s3 at Psurf, on the lever or as the one phase
  // of that entropy on its isobar). Steam ends at 0.15 and 0.3 bar were taken from
  // a start fitted at 1 bar and missed: pv Psurf 0.15 T1 150 d 5 m 0.3 Tm 1000 gave T5 306.22 C,
  // S5 105.16 for S3 168.88 J/(mol K) and Wrev 1086.44 J/g with status 0; steam whose isentrope
  // meets no saturation curve above the triple point failed for want of a crossing
  struct Case {
    const char* what;
    char mode;
    double T1, Psurf, depth, m, Tm;  // C, bar, m, kg/kg, C
    double T3, q, T5, wrev;          // C, J/g, C, J/g
  } cases[] = {
      {"pv Psurf 0.15: steam at 0.15 bar", 0, 150, 0.15, 5, 0.3, 1000, 818.559322, 1114.651602,
       384.530260, 755.280960},
      {"pp Psurf 0.15: steam heated at 0.64 bar", 1, 150, 0.15, 5, 0.3, 1000, 769.683064,
       1310.156635, 497.994570, 765.823236},
      {"pv Psurf 0.3: steam at 0.3 bar", 0, 90, 0.3, 1, 1, 800, 403.245734, 476.105120,
       276.352857, 198.150038},
      {"pv Psurf 0.05: steam at 0.05 bar", 0, 40, 0.05, 0, 0.5, 1100, 788.646199, 1213.915790,
       552.832176, 421.913865},
      {"pv Psurf 0.00612: steam whose isentrope meets no saturation", 0, 10, 0.00612, 0, 0.3,
       1200, 991.068252, 1648.239349, 669.969519, 610.484545},
      {"pp Psurf 0.05: steam heated at the surface pressure", 1, 60, 0.05, 0, 0.5, 900,
       518.194113, 916.334130, 518.194113, 211.654005},
      {"pv Psurf 0.05: two-phase at 0.05 bar", 0, 20, 0.05, 10, 0.2, 1100, 869.604972,
       2549.036836, 32.874255, 1315.552111},
      {"pv Psurf 0.01: two-phase at 0.01 bar", 0, 5, 0.01, 0, 0.1, 1200, 1066.498259,
       3159.541208, 6.969570, 1848.499278},
  };
  for (const Case& c : cases) {
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationInfo I = inputsAt(c.mode, c.m, c.T1, c.depth, c.Tm);
    I.Psurf = c.Psurf;
    WaterMagmaCalculationResult r{};
    const std::string err = runCycle(w, I, r, 0, 0).err;
    ASSERT_EQ(w.errorflag, 0) << c.what << ": " << err;
    EXPECT_EQ(err, "") << c.what;
    EXPECT_NEAR(r.t3 - 273.15, c.T3, 1e-4) << c.what;
    EXPECT_NEAR(r.q, c.q, 1e-4) << c.what;
    EXPECT_NEAR(r.t5 - 273.15, c.T5, 1e-4) << c.what;
    EXPECT_NEAR(-r.w, c.wrev, 1e-4) << c.what;
    // the first law on the water's states solved anew; a one-phase end is the stable water
    // of the entropy of state 3 at Psurf
    expectFirstLaw(w, I, r);
    if (!r.biphasicDecompression) {
      WagnerPruss end(kLiquid);
      end.calculateStableStateFromTP(r.t5, c.Psurf, 0);
      EXPECT_NEAR(end.S, r.s3, 1e-6) << c.what;
      EXPECT_NEAR(end.U, r.u5, 1e-3) << c.what;
    }
  }
}

TEST(WaterEOSCycle, CyclesExpandedNextToTheCriticalPressureEndOnTheirIsentropeAsIapws95)
{
  // Surface pressures within a bar of the critical one: pv m 0.35 ends as the liquid of its
  // entropy 6e-6 K below the saturation at 220.6399 bar and failed with "no single phase of
  // water at 220.64 bar has the entropy 79.1569 J/(mol K)"; pp m 0.68 failed the same way, and
  // its irreversible end, within a nanokelvin of the saturation, was not found either; the
  // energy diagrams left both points out. IAPWS-95 (tests/magma/reference/cycles.py and
  // isentropic_ends.py): T3, Q, T5, Wrev and, where quoted, Wirr
  // At 220.63998 and 220.63999 bar, below the critical pressure, the cycle failed with "water
  // does not boil at the surface pressure" though water boils there (IAPWS-95: 373.945993 and
  // 373.945996 C): the pressure solves lost the two phases the solve at T still holds. pp m
  // 0.68 at 220.63999 bar then failed with "the end would lie above 6000 K": both its ends are
  // liquid between the saturation resolved 1e-5 K below Tc and the boiling point at Pex.
  struct Case {
    const char* what;
    char mode;
    double Psurf, m;
    double T3, q, T5, wrev, wirr;  // C, J/g, C, J/g, J/g (0: not quoted)
  } cases[] = {
      {"pv Psurf 220.6399 m 0.35", 0, 220.6399, 0.35, 804.586594, 2355.703105, 373.9459576,
       442.224323, 0},
      {"pp Psurf 220.6399 m 0.68", 1, 220.6399, 0.68, 377.514934, 1966.150117, 373.9459624,
       48.197820, 48.154629},
      {"pv Psurf 220.63998 m 0.35", 0, 220.63998, 0.35, 804.586595, 2355.703105, 373.945987,
       442.224276, 0},
      {"pp Psurf 220.63998 m 0.68", 1, 220.63998, 0.68, 377.514962, 1966.150068, 373.945992,
       48.197737, 0},
      {"pv Psurf 220.63999 m 0.35", 0, 220.63999, 0.35, 804.586595, 2355.703104, 373.945991,
       442.224271, 0},
      {"pp Psurf 220.63999 m 0.68", 1, 220.63999, 0.68, 377.514965, 1966.150061, 373.9459960,
       48.197722, 48.154532},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationInfo I = storedDefaults(c.mode, c.m);
    I.Psurf = c.Psurf;
    WaterMagmaCalculationResult r{};
    const std::string err = runCycle(w, I, r, 0, 0).err;
    ASSERT_EQ(w.errorflag, 0) << err;
    EXPECT_EQ(err, "");
    EXPECT_NEAR(r.t3 - 273.15, c.T3, 1e-4);
    EXPECT_NEAR(r.q, c.q, 1e-4);
    EXPECT_NEAR(r.t5 - 273.15, c.T5, 1e-6);
    EXPECT_NEAR(-r.w, c.wrev, 1e-3);
    if (c.wirr != 0) {
      EXPECT_NEAR(-r.wirr, c.wirr, 1e-3);
    }
    EXPECT_FALSE(r.biphasicDecompression);
    // the first law on the water's states solved anew, and on the cycle's own: Wrev = Q -
    // (u5 - u2)
    expectFirstLaw(w, I, r);
    EXPECT_NEAR(-r.w, r.q - (r.u5 - r.u2) * 0.001 / w.M, 1e-6);
    WagnerPruss end(kLiquid);
    end.calculateStableStateFromTP(r.t5, I.Psurf, 0);
    EXPECT_NEAR(end.S, r.s3, 1e-6);
    // the energy diagram keeps the point
    CurveArray a;
    WaterMagmaCalculationResult d{};
    EXPECT_EQ(w.calculateEnergyDiagramPoint(c.m, I, d, &a), 1);
  }
}

// ---- What ends a cycle -------------------------------------------------------------------------

namespace {

// Water whose volume solves fail above a temperature, and whose state functions are no numbers
// above another.
struct WaterFailingAbove : WagnerPruss {
  explicit WaterFailingAbove(double limit, double pressureLimit = 1e9)
      : WagnerPruss(kLiquid), limit(limit), pressureLimit(pressureLimit)
  {
  }
  void calculate_molar_volume() override
  {
    WagnerPruss::calculate_molar_volume();
    if (T > limit)
      errorflag = 1;
  }
  void calculate_state_functions() override
  {
    WagnerPruss::calculate_state_functions();
    if (T > pressureLimit)
      P = S = H = std::nan("");
  }
  double limit, pressureLimit;
};

}  // namespace

TEST(WaterEOSCycle, FailuresEndTheCycleWithoutExpansionOrReport)
{
  struct Case {
    const char* what;
    double over;
    double Tm;
    double failAbove;  // K, the volume solves fail above it
    const char* message;
    double depth = 0, m = 1;
    double noPressureAbove = 1e9;  // K
  } cases[] = {
      // the spinodal at 10.81 bar lies at 595.50 K
      {"no liquid spinodal at 10.81 bar", 0, 1473.15, 1e9, "no liquid spinodal at 10.81 bar", 100,
       1, 550},
      {"a magma temperature that is no number", 0, std::nan(""), 1e9, ""},
      {"a peak above 221 bar whose states cannot be solved", 250, 1473.15, 330, ""},
      // past the spinodal (595.50 K at 10.81 bar), colder than the flashed water
      {"a magma between the spinodal and the flash point", 0, 1473.15, 1e9,
       "no peak state: the magma brings the liquid to its spinodal (595.50 K at 10.81 bar) "
       "while still hotter than it, and the liquid then flashes to 608.65 K",
       100, 0.965},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WaterFailingAbove w(c.failAbove, c.noPressureAbove);
    WaterMagmaCalculationInfo I = storedDefaults(1, c.m);
    I.depth = c.depth;
    I.over = c.over;
    I.Tm = c.Tm;
    WaterMagmaCalculationResult r{};
    const std::string err = expectRefusedCycle(w, I, r, c.message);
    // the reason, for the diagrams that leave the point out
    EXPECT_FALSE(w.cycleFailure.empty());
    EXPECT_NE(err.find(w.cycleFailure), std::string::npos) << w.cycleFailure;
    EXPECT_EQ(r.w, 0);
  }
}

namespace {

// Water that has no state between 600 and 700 K below 0.5 bar (no entropy there): the end of
// an isentrope at 0.15 bar in that range is not found.
struct WaterWithoutLowPressureSteam : WagnerPruss {
  WaterWithoutLowPressureSteam() : WagnerPruss(kLiquid) {}
  void calculate_state_functions() override
  {
    WagnerPruss::calculate_state_functions();
    if (P < 0.5e5 && T > 600 && T < 700)
      S = std::nan("");
  }
};

}  // namespace

TEST(WaterEOSCycle, AnIsentropeWhoseEndIsNotFoundFailsTheCycleWithItsReason)
{
  // pv Psurf 0.15 T1 150 d 5 m 0.3 Tm 1000 ends at 657.68 K: on this water the end is not found,
  // and the cycle, which printed the state the failed search left and succeeded, fails with
  // its reason and prints no report; its diagram leaves the points out
  WaterMagmaCalculationInfo I = storedDefaults(0, 0.3);
  I.T1 = 423.15;
  I.Psurf = 0.15;
  I.depth = 5;
  I.Tm = 1273.15;
  {
    TempDir dir(true);
    WaterWithoutLowPressureSteam w;
    WaterMagmaCalculationResult r{};
    r.graphic = 1;
    const auto [flag, out, err] = runCycle(w, I, r, 0, 1);
    EXPECT_EQ(w.errorflag, 1);
    EXPECT_NE(err.find("Failed to find decompression point 0.300000: no single phase of water at "
                       "0.15 bar has the entropy 168.8"),
              std::string::npos)
        << err;
    const std::string failure = "the end of the isentrope of state 3 at the surface pressure (a "
                                "single phase of its entropy) was not found (no single phase of "
                                "water at 0.15 bar has the entropy 168.8799 J/(mol K) (the "
                                "search found no state of water there))";
    EXPECT_NE(err.find("Water-magma cycle (m = 0.3): " + failure + "."), std::string::npos)
        << err;
    EXPECT_EQ(w.cycleFailure, failure);
    for (double v : {r.t5, r.u5, r.s5, r.h5, r.w, r.fl, r.fgrock})
      EXPECT_TRUE(std::isnan(v));
    // the reason only: the report printed the states it had and NaN for the rest
    EXPECT_EQ(out, "");
  }
  {
    WaterWithoutLowPressureSteam w;
    CurveArray a;
    const std::string err = captureRun(w, [&](WaterEOS& m) {
                              EXPECT_FALSE(
                                  m.drawWaterMagmaDiagram(I, kScriptResultsLog, 0, &a, 0.3, 0.3));
                            }).err;
    EXPECT_TRUE(a.empty());
    EXPECT_NE(err.find("Energy diagram: the cycle at m = 0.3 failed (the end of the isentrope of "
                       "state 3 at the surface pressure (a single phase of its entropy) was not "
                       "found (no single phase of water at 0.15 bar"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("there))); the point is left out."),
              std::string::npos)
        << err;
  }
}

// A cycle's report holds only states it found: pp d 0 over 219.74 m 0.67 on HGK, whose
// saturation crossing of the isentrope of state 3 was not found, failed after printing T5
// -273.15 C, Q 0.00 and NaN works. Whatever the model finds there, a cycle that fails prints its
// reason only, and one that stands prints no state it did not find.
TEST(WaterEOSCycle, ACycleReportHoldsOnlyTheStatesItFound)
{
  TempDir dir(true);
  HGK w(kLiquid);
  WaterMagmaCalculationInfo I = storedDefaults(1, 0.67);
  I.depth = 0;
  I.over = 219.74;
  WaterMagmaCalculationResult r{};
  r.graphic = 1;
  const auto [flag, out, err] = runCycle(w, I, r, 0, 1);
  if (w.errorflag) {
    EXPECT_EQ(out, "");
    EXPECT_NE(err.find(w.cycleFailure), std::string::npos) << err;
  } else {
    EXPECT_EQ(out.find("nan"), std::string::npos) << out;
    EXPECT_EQ(out.find("-273.15"), std::string::npos) << out;
    EXPECT_TRUE(std::isfinite(r.w) && std::isfinite(r.wirr) && r.q > 0) << out;
  }
}

namespace {

// Water without liquid states between 330 and 345 K next to 1 bar (no entropy there): the
// liquid end at 1 bar of the metastable peak of pp m 10 (337.10 K) is not found.
struct WaterWithoutWarmLiquidAtOneBar : WagnerPruss {
  WaterWithoutWarmLiquidAtOneBar() : WagnerPruss(kLiquid) {}
  void calculate_state_functions() override
  {
    WagnerPruss::calculate_state_functions();
    if (std::fabs(P - 1e5) < 1e3 && T > 330 && T < 345)
      S = std::nan("");
  }
};

}  // namespace

TEST(WaterEOSCycle, AMetastableLiquidWhoseEndIsNotFoundFailsTheCycle)
{
  // the liquid heated past its boiling point boils on its isentrope below 1 bar and ends as
  // the liquid of its entropy at 1 bar; where that end is not found, no end state, work or
  // irreversible end is reported as found
  WaterWithoutWarmLiquidAtOneBar w;
  WaterMagmaCalculationInfo I = storedDefaults(1, 10);
  WaterMagmaCalculationResult r{};
  const std::string err = runCycle(w, I, r, 0, 0).err;
  EXPECT_EQ(w.errorflag, 1);
  EXPECT_EQ(r.fl4, -2);
  EXPECT_NE(err.find("Failed to find decompression point 10.000000"), std::string::npos) << err;
  // the failure names the search's reason: the fixture's liquid at 1 bar has no energy
  EXPECT_EQ(w.cycleFailure.rfind("the end of the isentrope of state 3 at the surface pressure (a "
                                 "single phase of its entropy) was not found (",
                                 0),
            0u)
      << w.cycleFailure;
  EXPECT_NE(w.cycleFailure.find("no finite energy"), std::string::npos) << w.cycleFailure;
  for (double v : {r.t4, r.u4, r.s4, r.v4, r.t5, r.u5, r.w, r.wirr, r.tirr})
    EXPECT_TRUE(std::isnan(v));
}

TEST(WaterEOSCycle, TheWohletzArtificeRefusesSteamAtState2)
{
  // its constant heat capacity is that of state 2: steam at 403 C and 10.81 bar, heated so,
  // took 57.38 J/g for the 74.52 J/g the magma gave (and 174.84 for 1285 J/g near the critical
  // point); the cycle and its diagram are refused, once, with the state and the cure
  const std::string why = "state 2 (403.00 C, 10.81 bar) is steam, which the Wohletz artifice "
                          "does not heat; heat it at constant volume (pv) or pressure (pp)";
  auto saidOnce = [&](const std::string& err) {
    const size_t at = err.find(why);
    EXPECT_NE(at, std::string::npos) << err;
    EXPECT_EQ(err.find(why, at + 1), std::string::npos) << "said once";
  };
  WaterMagmaCalculationInfo I = storedDefaults(2);
  I.T1 = 673.15;
  I.Tm = 773.15;
  {
    SCOPED_TRACE("the cycle");
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationResult r{};
    saidOnce(expectRefusedCycle(w, I, r, why));
  }
  {
    SCOPED_TRACE("its diagram");
    TempDir dir(true);
    WagnerPruss w(kLiquid);
    const auto [flag, out, err] = captureRun(w, [&](WaterEOS& m) {
      EXPECT_FALSE(m.drawWaterMagmaDiagram(I, kScriptIgor, 0, nullptr, 0.001, 7));
    });
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(out, "");
    saidOnce(err);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  }
}

TEST(WaterEOSCycle, TheWohletzArtificeRefusesAStateThreeThatIsNoStableWater)
{
  // cold water heated with the constant heat capacity of state 2 and given the entropy
  // s2 + cv2 ln(T3/T2) has more entropy than the saturated liquid at T3: no compressed liquid
  // at T3 has it, and the state found lay on the stretched liquid, under tension (pw T1 0.5 d 0
  // m 5 Tm 700 gave P3 -90.83 bar and an "expansion" to 1 bar that warmed it, status 0).
  // IAPWS-95 (tests/magma/reference/cycles.py): T3, s3 and the saturated liquid's entropy at
  // T3, J/(mol K)
  struct Case {
    const char* what;
    double T1, depth, m, Tm;  // C, m, kg/kg, C
    double T3, s3, sl;        // C, J/(mol K), J/(mol K)
    const char* said;
  } cases[] = {
      {"pw T1 0.5 d 0 m 5 Tm 700", 0.5, 0, 5, 700, 38.160220, 9.929373, 9.868300,
       "puts state 3 at 38.16 C and -90.83 bar, at or below the saturation pressure there"},
      {"pw T1 4 m 3 Tm 700", 4, 100, 3, 700, 67.304759, 16.650008, 16.611860,
       "puts state 3 at 67.30 C and -36.11 bar"},
      {"pw T1 1 m 20 Tm 700", 1, 100, 20, 700, 13.795469, 3.730811, 3.727606,
       "puts state 3 at 13.80 C and -13.16 bar"},
      {"pw T1 5 d 0 m 2 Tm 1000: just below the saturation pressure", 5, 0, 2, 1000, 141.384478,
       31.598566, 31.590430, "that is no stable water (a liquid under tension)"},
      {"pw T1 2 m 3.05: from here on ew T1 2 leaves its points out", 2, 100, 3.05, 1200,
       132.314152, 29.893436, 29.887899, "that is no stable water"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationInfo I = inputsAt(2, c.m, c.T1, c.depth, c.Tm);
    WaterMagmaCalculationResult r{};
    const std::string err = expectRefusedCycle(w, I, r, c.said);
    EXPECT_NE(err.find("heat the water at constant volume (pv) or pressure (pp); nothing more is "
                       "calculated."),
              std::string::npos);
    // the peak is IAPWS-95's, and its entropy lies beyond the saturated liquid's at T3
    EXPECT_NEAR(r.t3 - 273.15, c.T3, 1e-4);
    EXPECT_NEAR(r.s3, c.s3, 2e-6);
    EXPECT_GT(c.s3, c.sl);
    EXPECT_LT(r.p3, 1);
  }
}

TEST(WaterEOSCycle, HeatingAtConstantVolumeRefusesALiquidUnderTension)
{
  // water near 0 C heated a few degrees at constant volume reaches the density maximum (4 C)
  // with the volume of a lighter liquid: the state of that volume at T3 is stretched, under
  // tension, where no stable water exists (the saturation pressure there is above P3). It was
  // reported as state 3 and expanded "reversibly" with a pyroclast-heated end at P3, status 0.
  // IAPWS-95 (python3-iapws at the cycle's T3: IAPWS95()._Helmholtz(rho2, T3)["P"], rho2 of
  // IAPWS95(T=T1, P=P2), and IAPWS95(T=T3, x=0).P): P3 and the saturation pressure, bar
  struct Case {
    const char* what;
    double T1, depth, geo, Psurf, m, Tm;  // C, m, C/km, bar, kg/kg, C
    double T3, P3, psat;                  // C, bar, bar
  } cases[] = {
      {"pv T1 0.01 m 50 Tm 700 d 0 Psurf 0.00612 pyroclast", 0.01, 0, 30, 0.00612, 50, 700,
       3.9744, -2.67004, 0.008121},
      {"pv T1 0.01 Tm 700 m 30 d 10 Psurf 0.01 geo 0", 0.01, 10, 0, 0.01, 30, 700, 6.5982,
       -0.607728, 0.009748},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationInfo I = inputsAt(0, c.m, c.T1, c.depth, c.Tm);
    I.geo = 0.001 * c.geo;
    I.Psurf = c.Psurf;
    I.pyroclast = 1;
    WaterMagmaCalculationResult r{};
    expectRefusedCycle(w, I, r,
                       formatC("heating at constant volume puts state 3 at %.2f C and %.2f bar, "
                               "at or below the saturation pressure there (%.4g bar): that is "
                               "no stable water (a liquid under tension); nothing more is "
                               "calculated.",
                               c.T3, c.P3, c.psat));
    EXPECT_NEAR(r.t3 - 273.15, c.T3, 1e-4);
    EXPECT_NEAR(r.p3, c.P3, 1e-5);
  }
}

TEST(WaterEOSCycle, AStateThreeBelowTheSurfacePressureIsRefused)
{
  // water below 4 C heated at constant volume loses pressure; where it stays stable liquid
  // below the surface pressure it does not expand: the report compressed it to the surface in
  // the adiabatic case and ended the pyroclast-heated one at P3 (pv T1 0.01 m 100 Tm 700 d 10
  // Psurf 1 pyroclast: "P5 : 0.222225 bar", status 0). IAPWS-95 (python3-iapws,
  // IAPWS95()._Helmholtz(rho2, T3)["P"]): at T3 = 2.295 to 2.305 C the liquid of
  // v2 = v(0.31 C, 1.981 bar) is at 0.2232 to 0.2177 bar, above its boiling pressure 0.0072
  // bar: stable, but below 1 bar
  struct Case {
    const char* what;
    char heating;
    double T1, depth, Psurf, m, Tm;  // C, m, bar, kg/kg, C
    const char* said;
  } cases[] = {
      {"pv T1 0.01 m 100 Tm 700 d 10 Psurf 1", 0, 0.01, 10, 1, 100, 700,
       "heating at constant volume puts state 3 at 2.30 C and 0.2222 bar, below the surface "
       "pressure (1 bar): the water does not expand to the surface, and no work is done; "
       "nothing more is calculated."},
      {"pv T1 3 m 1000 Tm 700 d 0 Psurf 0.1", 0, 3, 0, 0.1, 1000, 700,
       "below the surface pressure (0.1 bar)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationInfo I = inputsAt(c.heating, c.m, c.T1, c.depth, c.Tm);
    I.Psurf = c.Psurf;
    I.pyroclast = 1;
    WaterMagmaCalculationResult r{};
    expectRefusedCycle(w, I, r, c.said);
    EXPECT_LT(r.p3, c.Psurf);
  }
}

TEST(WaterEOSCycle, TheWohletzArtificeStandsOnlyWhereItGivesTheWaterTheMagmasHeat)
{
  // the water's energy gain u3 - u2 of the artifice beside the magma's heat cp2 (T3 - T2) at
  // the artifice's T3 (IAPWS-95, tests/magma/reference/cycles.py, J/g): it misses by
  // about 1 - cv/cp of the water, and a state 2 whose artifice misses by more than 5 % is
  // refused with both heats (pw T1 350 over 220 took 460.24 J/g of the 1181.13 the magma gave,
  // with status 0); within the margin the cycle runs, on IAPWS-95's peak and work
  struct Case {
    const char* what;
    double T1, depth, over, m, Tm;  // C, m, bar, kg/kg, C
    double artifice, magma;         // J/g
    double T3, P3, wrev;            // C, bar, J/g (for the cycles that run)
    const char* said;               // for the refused ones
  } cases[] = {
      {"pw T1 350 over 220: 61 % apart", 350, 100, 220, 1, 1200, 460.242854, 1181.131664, 0, 0,
       0,
       "gives the water 460.24 J/g where the magma gives it 1181.13 J/g (61.03 % apart; it is "
       "allowed 5 %): the constant heat capacity of state 2 (353.00 C, 230.81 bar) does not "
       "hold up to T3 = 507.39 C"},
      {"pw T1 250 over 160: 35 % apart", 250, 100, 160, 1, 1200, 769.324021, 1186.220606, 0, 0,
       0,
       "(35.14 % apart; it is allowed 5 %)"},
      {"pw m 0.1: 11.9 % apart", 20, 100, 0, 0.1, 1200, 3682.513817, 4180.779548, 0, 0, 0,
       "(11.92 % apart; it is allowed 5 %)"},
      {"pw T1 50 d 1000 m 2 Tm 1000: 8.6 % apart", 50, 1000, 0, 2, 1000, 487.849774,
       533.655945, 0, 0, 0, "(8.58 % apart; it is allowed 5 %)"},
      {"pw m 0.42: 5.03 % apart", 20, 100, 0, 0.42, 1200, 2366.951944, 2492.336928, 0, 0, 0,
       "(5.03 % apart; it is allowed 5 %)"},
      {"pw m 0.43: 4.91 % apart", 20, 100, 0, 0.43, 1200, 2336.811611, 2457.582482, 611.032944,
       1587.931136, 786.036166, nullptr},
      {"default pw: 2.06 % apart", 20, 100, 0, 1, 1200, 1341.030264, 1369.250513, 350.624573,
       906.618685, 288.507826, nullptr},
      {"pw T1 2 m 2: cold water compressed above its saturation pressure (12.77 bar)", 2, 100, 0,
       2, 1200, 780.361764, 780.519661, 190.800564, 136.415250, 65.862022, nullptr},
  };
  const SaturatedAtOneBar sat;
  for (const Case& c : cases) {
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationInfo I = inputsAt(2, c.m, c.T1, c.depth, c.Tm);
    I.over = c.over;
    WaterMagmaCalculationResult r{};
    const auto [flag, out, err] = runCycle(w, I, r, 0, 1);
    // the magma's heat at the peak, closed form
    const double magma = 0.001 * magmaHeatDownTo(I, r.t3) /
                         c.m;
    EXPECT_NEAR(magma, c.magma, 1e-4) << c.what;
    EXPECT_NEAR((r.u3 - r.u2) * kPerGram, c.artifice, 1e-4) << c.what;
    if (c.said) {
      EXPECT_EQ(w.errorflag, 1) << c.what;
      EXPECT_EQ(out, "") << c.what;
      EXPECT_EQ(r.Pex, 0) << c.what;
      EXPECT_NE(err.find(c.said), std::string::npos) << c.what << ": " << err;
      continue;
    }
    ASSERT_EQ(w.errorflag, 0) << c.what << ": " << err;
    EXPECT_EQ(err, "") << c.what;
    EXPECT_NEAR(r.t3 - 273.15, c.T3, 1e-4) << c.what;
    EXPECT_NEAR(r.p3, c.P3, 1e-4) << c.what;
    EXPECT_NEAR(r.q, c.artifice, 1e-4) << c.what;
    EXPECT_LE(std::fabs(r.q - magma), 0.05 * magma) << c.what;
    EXPECT_NEAR(-r.w, c.wrev, 1e-4) << c.what;
    // the first law on the water's own states at 2 and 5 (two-phase at 1 bar)
    WagnerPruss water(kLiquid);
    water.calculateStableStateFromTP(r.t2, r.p2, 0);
    const double x = sat.liquidFraction(r.s3);
    ASSERT_GT(x, 0) << c.what;
    ASSERT_LT(x, 1) << c.what;
    EXPECT_NEAR(-r.w, r.q - (sat.energy(x) - water.U) * kPerGram, 0.005) << c.what;
  }
}

TEST(WaterEOSCycle, TheWohletzArtificesMissIsTheBalancesHeatWhereTheMagmaHeatsToItsOwnT)
{
  // a magma of vast latent heat (L 1e300) heats the water to the magma's temperature: Tm - T3
  // is lost to rounding, and the refusal said the magma gave the water "0.00 J/g (inf %
  // apart)" (so did m 1e-300, now out of range). By the balance it gives cp2 (T3 - T2):
  // IAPWS95(T=296.15, P=1.081).cp x (1200 - 23) = 4919.069 J/g (python3-iapws)
  struct Case {
    const char* what;
    double m, L;  // kg/kg, J/g
  } cases[] = {{"pw L 1e300", 1, 1e300}, {"pw L 1e30", 1, 1e30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationInfo I = storedDefaults(2, c.m);
    I.L = 1000 * c.L;
    WaterMagmaCalculationResult r{};
    const std::string err = expectRefusedCycle(
        w, I, r, "where the magma gives it 4919.07 J/g (15.13 % apart; it is allowed 5 %)");
    EXPECT_NEAR(r.t3 - 273.15, 1200, 1e-6);
    EXPECT_EQ(err.find("inf"), std::string::npos) << err;
  }
}

TEST(WaterEOSCycle, TheWohletzArtificeMissesLittleBesideTheWorkItReports)
{
  // the heat the artifice misses, set beside the reversible work: at a high surface pressure
  // the work is small and the miss may be larger than it (pw Psurf 200 missed 38.39 J/g and
  // reported 8.99 J/g, status 0). A miss above 20 % of the work is refused, once, with both
  // heats and the work, no file written, and the energy diagram leaves the point out saying
  // so; below it the cycle runs. IAPWS-95 (tests/magma/reference/cycles.py: cp2 and cv2 at
  // state 2, T3 from the artifice's balance, state 3 at T3 and s2 + cv2 ln(T3/T2), state 5 at
  // Psurf and s3), J/g: the artifice's heat Q, the magma's, and Wrev = Q - (u5 - u2)
  struct Case {
    const char* what;
    double Psurf, m;            // bar, kg/kg
    double artifice, magma, wrev;  // J/g
    const char* said;              // for the refused ones
  } cases[] = {
      {"pw Psurf 200: 427 % of the work", 200, 1, 1326.822793, 1365.208795, 8.988750,
       "the Wohletz artifice gives the water 1326.82 J/g where the magma gives it 1365.21 J/g: "
       "the 38.39 J/g it misses exceed 20 % of the reversible work it reports (8.99 J/g at "
       "200.00 bar)"},
      {"pw Psurf 50: 61 %", 50, 1, 1337.429414, 1368.206519, 50.098762,
       "the 30.78 J/g it misses exceed 20 % of the reversible work it reports (50.10 J/g at "
       "50.00 bar)"},
      {"pw Psurf 12: 20.9 %", 12, 1, 1340.215876, 1369.013287, 137.705244,
       "the 28.80 J/g it misses exceed 20 % of the reversible work it reports (137.71 J/g at "
       "12.00 bar)"},
      {"pw Psurf 10: 19.2 %", 10, 1, 1340.363684, 1369.056295, 149.082007, nullptr},
      {"pw Psurf 5 m 0.6: 16.2 %", 5, 0.6, 1917.071005, 1986.454633, 427.555799, nullptr},
      {"default pw: 9.8 %", 1, 1, 1341.030264, 1369.250513, 288.507826, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir(true);
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationInfo I = storedDefaults(2, c.m);
    I.Psurf = c.Psurf;
    WaterMagmaCalculationResult r{};
    r.graphic = 1;
    const auto [flag, out, err] = runCycle(w, I, r, 1, 1);
    // the peak and its heats are IAPWS-95's whether the cycle stands or not
    EXPECT_NEAR((r.u3 - r.u2) * kPerGram, c.artifice, 1e-4);
    const double magma =
        0.001 * magmaHeatDownTo(I, r.t3) / c.m;
    EXPECT_NEAR(magma, c.magma, 1e-4);
    if (c.said) {
      EXPECT_EQ(w.errorflag, 1);
      EXPECT_EQ(out, "");
      const size_t at = err.find(c.said);
      EXPECT_NE(at, std::string::npos) << err;
      EXPECT_EQ(err.find(c.said, at + 1), std::string::npos) << "said once";
      EXPECT_NE(err.find("heat the water at constant volume (pv) or pressure (pp)"),
                std::string::npos);
      EXPECT_NEAR(-r.w, c.wrev, 1e-4);  // the work it was set beside
      EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
      // the energy diagram at that mass ratio: the point left out with the reason
      const std::string diagram = captureRun(w, [&](WaterEOS& m) {
                                    EXPECT_FALSE(m.drawWaterMagmaDiagram(I, kScriptIgor, 0,
                                                                         nullptr, c.m, c.m));
                                  }).err;
      EXPECT_NE(diagram.find(c.said), std::string::npos) << diagram;
      EXPECT_NE(diagram.find("the point is left out"), std::string::npos) << diagram;
      continue;
    }
    ASSERT_EQ(w.errorflag, 0) << err;
    EXPECT_NE(out.find("Wrev"), std::string::npos);
    EXPECT_NEAR(r.q, c.artifice, 1e-4);
    // the first law on IAPWS-95: Wrev = Q - (u5 - u2)
    EXPECT_NEAR(-r.w, c.wrev, 1e-4);
    EXPECT_LE(std::fabs(r.q - magma), 0.2 * -r.w);
    EXPECT_LE(std::fabs(r.q - magma), 0.05 * magma);
    // state 3 is stable water: compressed liquid above its saturation pressure, or beyond the
    // critical temperature
    if (r.t3 < WaterEOS::kTc) {
      EXPECT_GT(r.p3, 1e-5 * WaterEOS::saturationPressureWagnerPruss(r.t3));
    }
    // the paths of a cycle that stands are written
    EXPECT_TRUE(std::filesystem::exists(dir.file("isos1")));
  }
}

TEST(WaterEOSCycle, AWohletzRefusalShowsTheFiguresItCompares)
{
  // pw T1 1 Psurf 0.01 d 0 m 300: a little water heated little, its miss and its work a few
  // mJ/g, once printed "5.96 J/g where the magma gives it 5.96 J/g: the 0.00 J/g it misses
  // exceed 20 % of the reversible work it reports (0.00 J/g". The printed figures must bear
  // the comparison they state: the miss is the difference of the two heats and exceeds 20 %
  // of the work.
  TempDir dir(true);
  WagnerPruss w(kLiquid);
  WaterMagmaCalculationInfo I = inputsAt(2, 300, 1, 0, 1200);
  I.Psurf = 0.01;
  WaterMagmaCalculationResult r{};
  r.graphic = 1;
  const std::string err = runCycle(w, I, r, 1, 1).err;
  ASSERT_EQ(w.errorflag, 1) << err;
  const size_t at = err.find("the Wohletz artifice gives the water ");
  ASSERT_NE(at, std::string::npos) << err;
  double artifice = 0, magma = 0, miss = 0, part = 0, wrev = 0;
  ASSERT_EQ(std::sscanf(err.c_str() + at,
                        "the Wohletz artifice gives the water %lf J/g where the magma gives it "
                        "%lf J/g: the %lf J/g it misses exceed %lf %% of the reversible work it "
                        "reports (%lf J/g",
                        &artifice, &magma, &miss, &part, &wrev),
            5)
      << err;
  EXPECT_GT(miss, 0) << err;
  EXPECT_NEAR(std::fabs(artifice - magma), miss, 0.02 * miss) << err;
  EXPECT_GT(miss, 0.01 * part * wrev) << err;
}

TEST(WaterEOSCycle, ASedimentWithoutPoreWaterRunsNothing)
{
  const double values[][2] = {{0, 1}, {1, 0}, {-0.5, 1}, {1, std::nan("")}};
  for (const auto& v : values) {
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationInfo I = storedDefaults(0);
    I.porosity = v[0];
    I.satu = v[1];
    const WaterMagmaCalculationInfo before = I;
    WaterMagmaCalculationResult r{};
    r.graphic = 1;
    r.t3 = 500;
    const auto [flag, out, err] = runCycle(w, I, r, 0, 1);
    EXPECT_EQ(w.errorflag, 1) << v[0] << " " << v[1];
    EXPECT_EQ(out, "");
    EXPECT_NE(err.find("must lie above 0"), std::string::npos) << err;
    EXPECT_TRUE(I.isEqualTo(&before) || std::isnan(v[1]));
    EXPECT_EQ(r.t2, 0);
    EXPECT_EQ(r.t3, 500);
    EXPECT_EQ(w.magmaMassRatio, 0);
  }
}

// ---- Reports of the cycle ----------------------------------------------------------------------

TEST(WaterEOSCycle, ReportByOutputTarget)
{
  // target 1 prints the result (never the inputs); no report without asking
  struct Case {
    char graphic, report;
    bool printed;
  } cases[] = {{1, 1, true}, {1, 2, true}, {1, 0, false}, {6, 1, false}, {0, 2, false}};
  for (const Case& c : cases) {
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationInfo I = storedDefaults(1);
    WaterMagmaCalculationResult r{};
    r.graphic = c.graphic;
    const std::string out = runCycle(w, I, r, 0, c.report).out;
    EXPECT_EQ(out.rfind("Reversible isentropic case: \n", 0) == 0, c.printed)
        << int(c.graphic) << " " << int(c.report);
    EXPECT_EQ(out.find("Summary"), std::string::npos);
  }
}

TEST(WaterEOSCycle, IsobaricMassRatiosWithoutACommonTemperatureSayTheirWindow)
{
  // pp m 0.97 (defaults otherwise: 10.81 bar, magma at 1200 C): m 0.96 boils at the flash point
  // and m 0.98 stays a liquid below its spinodal, but at 0.97 the liquid reaches its spinodal
  // (595.50 K) while the magma is still hotter and flashes to 608.65 K, hotter than the magma
  // has become. The failure says so with the window of such mass ratios. Its ends were rounded
  // outward: pp Psurf 0.2 m 0.96115 ran while the message said "above 0.9611", and pp over 50
  // m 0.92595 ran while it said "below 0.926". Each printed end of the window fails, a ratio
  // just inside it too, and the nearest ratio printed outside it runs, as does one just beyond
  struct Case {
    const char* what;
    double Psurf, over, m;   // bar, bar, kg/kg in the window
    double runsBelow, runsAbove;  // ratios that run, just outside the window
  } cases[] = {
      {"pp m 0.97", 1, 0, 0.97, 0.96, 0.98},
      {"pp Psurf 0.2 m 0.965", 0.2, 0, 0.965, 0.96115, 0.98},
      {"pp over 50 m 0.92", 1, 50, 0.92, 0.9, 0.92595},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto run = [&](double m, std::string& why) {
      WagnerPruss w(kLiquid);
      WaterMagmaCalculationInfo I = storedDefaults(1, m);
      I.Psurf = c.Psurf;
      I.over = c.over;
      WaterMagmaCalculationResult r{};
      runCycle(w, I, r, 0, 0);
      why = w.cycleFailure;
      return w.errorflag == 0;
    };
    std::string why;
    EXPECT_TRUE(run(c.runsBelow, why)) << why;
    EXPECT_TRUE(run(c.runsAbove, why)) << why;
    ASSERT_FALSE(run(c.m, why));
    EXPECT_EQ(why.rfind("no peak state: the magma brings the liquid to its spinodal", 0), 0u)
        << why;
    double from = 0, to = 0, boils = 0, liquid = 0;
    const std::size_t at = why.find("mass ratios from ");
    ASSERT_NE(at, std::string::npos) << why;
    ASSERT_EQ(std::sscanf(why.c_str() + at,
                          "mass ratios from %lf to %lf with these inputs (at and below %lf, the "
                          "water boils at the flash point; at and above %lf, it stays liquid)",
                          &from, &to, &boils, &liquid),
              4)
        << why;
    EXPECT_LT(boils, from);
    EXPECT_LE(from, c.m);
    EXPECT_GE(to, c.m);
    EXPECT_LT(to, liquid);
    EXPECT_LT(c.runsBelow, from);
    EXPECT_GT(c.runsAbove, to);
    // the printed ends and what lies just inside them fail
    for (double m : {from, from * (1 + 1e-9), to * (1 - 1e-9), to, 0.5 * (from + to)})
      EXPECT_FALSE(run(m, why)) << m;
    // the printed ratios outside and what lies just beyond them run
    for (double m : {boils, boils * (1 - 1e-9), liquid, liquid * (1 + 1e-9)})
      EXPECT_TRUE(run(m, why)) << m << ": " << why;
  }
}

// State 3 of the heating at constant pressure is judged as TV judges the state at T3 and V3, as
// the other heatings' are. Hill heating steam at 10.81 bar (T1 250 C, 100 m) to 650.05 K for
// m 5 served a cycle on a state Hill refuses (TV: "Hill gives the states of water only below
// about 530 K and above about 740 K").
TEST(WaterEOSCycle, IsobaricPeakIsJudgedAsTVJudgesIt)
{
  Hill w(kLiquid);
  WaterMagmaCalculationInfo I = storedDefaults(1, 5);
  I.T1 = 250 + 273.15;
  I.depth = 100;
  WaterMagmaCalculationResult r{};
  const std::string err = runCycle(w, I, r, 0, 1).err;
  const char* said =
      "heating at constant pressure puts state 3 at 376.90 C and 10.81 bar, where the state at "
      "T = 650.0527893 K and V = 4917.7652 cm3/mol is refused: Hill gives the states of water "
      "only below about 530 K and above about 740 K";
  EXPECT_EQ(w.errorflag, 1);
  EXPECT_NE(w.cycleFailure.find(said), std::string::npos) << w.cycleFailure;
  EXPECT_NE(err.find(said), std::string::npos) << err;
  EXPECT_EQ(err.find("Irreversible"), std::string::npos) << err;
  // TV refuses it as well
  Hill tv(kLiquid);
  tv.calculateFromTV(r.t3, 1e-6 * r.v3, 0);
  EXPECT_NE(tv.judgeStateAtTV(1e-6 * r.v3), "");
}

// Every state a cycle finds is judged as TV judges it, in every heating mode, not state 3 of
// the heating at constant pressure alone. Hill serves no state between 530 and 740 K, and its
// cycles served states there with status 0: steam heated at 10.81 bar (T1 250 C, 100 m) to
// 965 K for m 1 expanded to state 5 at 574 K and 1 bar; heated at constant volume for m 3 its
// irreversible end lay at 602 K; liquid heated at constant volume at 1000 m reached state 3 at
// 716 K and 7704 bar, at 3000 m state 4 (the isentrope's saturation crossing) at 610 K.
TEST(WaterEOSCycle, EveryStateOfACycleIsJudgedAsTVJudgesIt)
{
  const struct {
    char mode;
    double T1, depth, m;  // C, m, -
    const char* said;
  } cases[] = {
      // the search at 1 bar refuses Hill's root at 574.16 K and says why
      {1, 250, 100, 1,
       "the end of the isentrope of state 3 at the surface pressure (a single phase of its "
       "entropy) was not found (no single phase of water at 1 bar has the entropy 148.0426 J/(mol "
       "K) (the search found no state of water there); the state at T = 574.161 K"},
      {0, 250, 100, 3, "the irreversible expansion ends at 328.95 C and 1.00 bar, where"},
      {0, 20, 1000, 1, "heating at constant volume puts state 3 at 442.88 C and 7703.86 bar"},
      {0, 20, 3000, 1, "the isentrope of state 3 puts state 4 at 337.32 C and 141.96 bar"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    Hill w(kLiquid);
    WaterMagmaCalculationInfo I = inputsAt(c.mode, c.m, c.T1, c.depth, 1200);
    WaterMagmaCalculationResult r{};
    const StudyRun run = runCycle(w, I, r, 0, 1);
    EXPECT_EQ(w.errorflag, 1);
    EXPECT_EQ(w.cycleFailure.find(c.said), 0u) << w.cycleFailure;
    EXPECT_NE(w.cycleFailure.find("Hill gives the states of water only below about 530 K and "
                                  "above about 740 K"),
              std::string::npos)
        << w.cycleFailure;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "") << "no report";
  }
}

// Each heating of each water model but the reference, from starts about the states they refuse
// (Hill's band, Duan's and Anderko's low saturation, Keenan's and HGK's pressure bounds): a
// cycle served has every state one TV serves, judged on a new object of the model (state 3 at
// T3 and V3, state 4 at T4 and V4, a one-phase state 5 and irreversible end as the stable water
// at T and Pex with the entropy of the path), and closes the first law (the magma's heat, for
// the heatings at constant volume and pressure); one refused says why.
TEST(WaterEOSCycle, CyclesOfEveryWaterModelServeOnlyStatesTVServes)
{
  const struct {
    double T1, depth, m;  // C, m, -
  } starts[] = {{20, 1000, 1}, {20, 3000, 1}, {250, 100, 1}, {250, 100, 3}, {250, 1000, 0.3}};
  int served = 0, refused = 0;
  for (int model = 1; model < kWaterModelMakerCount; ++model) {
    for (char mode : {0, 1, 2}) {
      for (const auto& s : starts) {
        const std::unique_ptr<WaterEOS> w = waterModelMakers()[model].make();
        SCOPED_TRACE(testing::Message() << w->model_name << " mode " << int(mode) << " T1 "
                                        << s.T1 << " C, " << s.depth << " m, m " << s.m);
        WaterMagmaCalculationInfo I = inputsAt(mode, s.m, s.T1, s.depth, 1200);
        WaterMagmaCalculationResult r{};
        runCycle(*w, I, r, 0, 0);
        if (w->errorflag) {
          ++refused;
          EXPECT_NE(w->cycleFailure, "");
          continue;
        }
        ++served;
        const std::unique_ptr<WaterEOS> tv = newWaterModelLike(*w);
        if (r.isobaricType != 2) {
          EXPECT_EQ(refusalAtTV(*tv, r.t3, 1e-6 * r.v3), "") << "state 3 at " << r.t3 << " K";
        }
        if (r.biphasicDecompression && r.t4 > 0) {
          EXPECT_EQ(refusalAtTV(*tv, r.t4, 1e-6 * r.v4), "") << "state 4 at " << r.t4 << " K";
        }
        const auto expectServedAtP = [&](double t, double s5, const char* what) {
          tv->calculateStableStateFromTP(t, I.Psurf, 0);
          ASSERT_EQ(tv->errorflag, 0) << what << " at " << t << " K: " << tv->refusal;
          EXPECT_NEAR(tv->S, s5, 1e-4) << what;
          EXPECT_EQ(refusalAtTV(*tv, t, tv->V), "") << what << " at " << t << " K";
        };
        if (!r.biphasicDecompression)
          expectServedAtP(r.t5, r.s3, "state 5");
        if (r.firr == 0 || r.firr == 1)
          expectServedAtP(r.tirr, r.sirr, "the irreversible end");
        // the Wohletz artifice gives the water a heat of its own
        if (mode != 2)
          expectFirstLaw(*w, I, r);
      }
    }
  }
  // the starts reach both
  EXPECT_GT(served, 0);
  EXPECT_GT(refused, 0);
}

TEST(WaterEOSCycle, ColdLiquidIsentropeIsDrawnThroughItsComputedStates)
{
  // liquid colder than its greatest density warms as it decompresses, (dP/dT)_S < 0: the drawn
  // isentrope of state 3 steps in pressure from state 3 down to the surface pressure, where it
  // meets state 5. IAPWS-95 (python3-iapws), the liquid at 1 bar with the entropy of IAPWS95(T
  // = t3, rho = M / v3): 256.5968533, 277.5740983, 277.5740977, 246.6034645 K
  struct Case {
    const char* what;
    char mode;
    double T1;       // C
    double t5Iapws;  // K
  } cases[] = {
      {"pv, -20 C", 0, -20, 256.5968533},
      {"pv, 1 C", 0, 1, 277.5740983},
      {"pw, 1 C", 2, 1, 277.5740977},
      {"pv, -30 C", 0, -30, 246.6034645},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationInfo I = storedDefaults(c.mode, 1000);
    I.T1 = c.T1 + 273.15;
    WaterMagmaCalculationResult r{};
    r.graphic = kScriptResultsLog;
    w.calculateWaterMagmaCycle(I, r, 1, 0);
    ASSERT_EQ(w.errorflag, 0);
    EXPECT_NEAR(r.t5, c.t5Iapws, 1e-6);
    ASSERT_TRUE(r.isentropicCurve);
    const CurveArray& a = *r.isentropicCurve;
    ASSERT_EQ(a.size() % 13, 0u);
    ASSERT_GE(a.size(), 13u * 3);
    EXPECT_NEAR(a[0], r.t3, 1e-9);
    EXPECT_NEAR(a[2], r.p3, 1e-9 * r.p3);
    // every row the model's stable liquid at its T and V, of state 3's entropy, above 230 K,
    // the pressure falling from row to row
    WagnerPruss check(kLiquid);
    for (std::size_t k = 0; k < a.size(); k += 13) {
      SCOPED_TRACE(testing::Message() << "row at " << a[k] << " K, " << a[k + 2] << " bar");
      check.calculateFromTV(a[k], 1e-6 * a[k + 1], 0);
      ASSERT_EQ(check.errorflag, 0);
      EXPECT_LT(check.dPdV, 0);
      EXPECT_NEAR(1e-5 * check.P, a[k + 2], 1e-9 * a[k + 2]);
      EXPECT_NEAR(check.S, r.s3, 1e-9 * std::fabs(r.s3));
      EXPECT_GE(a[k], 230);
      if (k > 0) {
        EXPECT_LT(a[k + 2], a[k - 11]);
      }
    }
    // its last row at the surface pressure: state 5
    EXPECT_NEAR(a[a.size() - 11], 1, 1e-8);
    EXPECT_NEAR(a[a.size() - 13], c.t5Iapws, 1e-6);
  }
}
