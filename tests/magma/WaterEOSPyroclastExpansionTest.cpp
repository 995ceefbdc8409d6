// The pyroclast-heated expansion on the reference model (IAPWS-95): the end entropy from the
// magma's sensible and latent entropy, the works and heats summed from the heating-decompression
// path, the cases that take no path, and the irreversible balance.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "magma/CycleInputs.h"
#include "magma/SaturatedAtOneBar.h"
#include "kaldux/magma/WaterMagmaCalculationInfo.h"
#include "kaldux/magma/WaterMagmaCalculationResult.h"
#include "kaldux/water/WagnerPruss.h"

using namespace kaldux;

namespace {

constexpr double kM = 0.018015268;

// A record at Pex = 1 bar whose state 3 is water at (T K, P bar), for the pyroclast-heated
// case, with m kg of water per kg of magma of 1200 J/(kg K) at 1300 K.
WaterMagmaCalculationResult pyroclastRecord(WaterEOS& w, double T, double Pbar, int kind,
                                            double m)
{
  w.magmaMassRatio = m;
  w.magmaTemperature = 1300;
  w.magmaHeatCapacity = 1200;
  w.magmaLatentHeat = 0;
  w.magmaTsol = 900;
  w.magmaTliq = 1200;
  WaterMagmaCalculationResult r{};
  w.prepareExpansionWorkCalculation(1, r);
  w.set_the_phase_as(kind);
  w.calculateFromTP(T, Pbar, 0);
  r.t3 = T;
  r.v3 = 1e6 * w.V;
  r.u3 = w.U;
  r.h3 = w.H;
  r.s3 = w.S;
  r.u2 = w.U - 5000;
  r.waterMass = m;
  r.hasIsothermal = 1;
  return r;
}

}  // namespace

TEST(WaterEOSPyroclastExpansion, NothingWithoutTheCase)
{
  WagnerPruss w(kLiquid);
  WaterMagmaCalculationResult r = pyroclastRecord(w, 450, 20, kLiquid, 1);
  r.hasIsothermal = 0;
  r.wisot = r.qisot = r.wir1 = r.t41 = r.t51 = r.fl1 = 42;
  w.crossingFlag = 7;
  w.calculateIsothermalExpansionWork(r);
  for (double v : {r.wisot, r.qisot, r.wir1, r.t41, r.t51, r.fl1})
    EXPECT_EQ(v, 42);
  EXPECT_EQ(w.crossingFlag, 7);  // no path
}

TEST(WaterEOSPyroclastExpansion, IsobaricHeatingToAMetastableOrTwoPhasePeakTakesNoPath)
{
  // state 4 is the saturated liquid at 600 K; the magma crystallises from 1200 K down to 500 K
  WagnerPruss sat(kLiquid);
  sat.calculateTheSaturationPressure(600);
  sat.volume(sat.Vl);
  sat.calculate_state_functions();
  for (char type : {char(1), char(2)}) {
    double s51WithoutLatentHeat = 0;
    for (double L : {0.0, 350e3}) {
      WagnerPruss w(kLiquid);
      WaterMagmaCalculationResult r = pyroclastRecord(w, 600, 200, kLiquid, 0.2);
      w.magmaLatentHeat = L;
      w.magmaTsol = 500;
      r.heating = 1;
      r.isobaricType = type;
      r.t4 = 600;
      r.s4 = sat.S;
      r.u4 = sat.U;
      r.w2 = -900;
      r.q = 1500;
      r.wirr = -123, r.firr = 0.25, r.firv = 0.01, r.tirr = 380, r.firgrock = 0.1;
      r.firgvrock = 0.9;
      w.crossingFlag = 7;
      w.calculateIsothermalExpansionWork(r);
      EXPECT_EQ(w.crossingFlag, 7);
      // the irreversible end is not the adiabatic one: state 3 against Pex takes the magma's
      // sensible and latent heat from 600 K down to the common temperature of a vapour end
      EXPECT_EQ(r.fir1, 0);
      EXPECT_EQ(r.firv1, 0);
      EXPECT_GT(r.tir1, r.Tex + 1);
      EXPECT_DOUBLE_EQ(r.tir1, w.T);
      const double magmaHeatToEnd =
          kM * 1200 / 0.2 * (600 - w.T) - w.calculateLatentHeatTerm(600, w.T) * kM / 0.2;
      EXPECT_NEAR((w.U - r.u3) + 1e5 * (w.V - 1e-6 * r.v3) - magmaHeatToEnd, 0, 1e-6 * r.u3);
      EXPECT_NEAR(r.wir1, (-900 - 1e5 * (w.V - 1e-6 * r.v3)) * 0.001 / kM, 1e-9);
      EXPECT_NEAR(r.firgrock1, 0.2 / 1.2, 1e-12);
      EXPECT_NEAR(r.firgvrock1, 0.2 * w.V / (0.2 * w.V + 4.86e-5), 1e-12);

      // the water takes the entropy the magma gives up, sensible and latent, down to Tex
      const double C = kM * 1200 / 0.2;
      const double latent = w.calculateLatentHeatEntropicTerm(600, r.Tex);
      EXPECT_LT(latent, L > 0 ? -1 : 1);  // negative on cooling
      EXPECT_NEAR(r.s51, sat.S + C * std::log(600 / r.Tex) - latent * kM / 0.2, 1e-9);
      const double x = (r.s51 - r.Svex) / (r.Slex - r.Svex);
      ASSERT_GT(x, 0);
      ASSERT_LT(x, 1);
      EXPECT_NEAR(r.fl1, x, 1e-12);
      EXPECT_NEAR(r.u51, x * r.Ulex + (1 - x) * r.Uvex, 1e-6);
      // and the heat, sensible and latent, that goes with that entropy; the work counts the
      // energy of state 4 from state 3 (u4 - u3, no heat)
      const double magmaHeat = C * (600 - r.Tex) - w.calculateLatentHeatTerm(600, r.Tex) * kM / 0.2;
      EXPECT_NEAR(r.wisot, (-900 + (r.u51 - r.u3) - magmaHeat) * 0.001 / kM, 1e-9);
      EXPECT_NEAR(r.qisot, (1500 * 1000 * kM + magmaHeat) * 0.001 / kM, 1e-9);
      if (L == 0)
        s51WithoutLatentHeat = r.s51;
      else
        EXPECT_GT(r.s51, s51WithoutLatentHeat);
    }
  }
}

TEST(WaterEOSPyroclastExpansion, PathThatBoilsAboveTheExternalPressure)
{
  // liquid at 450 K and 20 bar meets the saturation curve near 9 bar on the heated path
  for (char graphic : {char(0), char(kScriptResultsLog), char(3)}) {
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationResult r = pyroclastRecord(w, 450, 20, kLiquid, 1);
    r.calculatePathsFlag = graphic != 0;
    r.graphic = graphic;
    w.calculateIsothermalExpansionWork(r);
    ASSERT_EQ(r.biphasicDecompression1, 1) << int(graphic);
    EXPECT_EQ(w.crossingFlag, 1);
    EXPECT_EQ(r.t41, w.crossingTemperature);
    EXPECT_NEAR(r.p41, w.crossingPressure * 1e-5, 1e-12);
    EXPECT_GT(r.p41, 1);
    EXPECT_EQ(r.t51, r.Tex);
    // the end in the limit of small steps: the water takes the magma's entropy and heat from
    // t3 down to Tex whatever state the path crossed the saturation curve at
    const double C = kM * 1200 / 1;
    EXPECT_NEAR(r.s51, r.s3 + C * std::log(r.t3 / r.Tex), 1e-9);
    EXPECT_NEAR(r.qisot, (5000 + C * (r.t3 - r.Tex)) * 0.001 / kM, 1e-9);
    // the work closes the water's energy balance from state 3; the path's summed steps agree
    EXPECT_NEAR(r.wisot, ((r.u51 - r.u3) + C * (r.Tex - r.t3)) * 0.001 / kM, 1e-9);
    EXPECT_NEAR(w.crossingWork, r.u41 - r.u3 - w.crossingHeat, 1e-4);  // J/mol
    EXPECT_NEAR(r.s41, r.s3 + C * std::log(r.t3 / r.t41), 1e-3);     // within the steps
    EXPECT_NEAR(r.fgrock1, (1 - r.fl1) / 2, 1e-12);
    // the path's rows only for the array target
    EXPECT_EQ(r.isentropicCurve1 != nullptr, graphic == kScriptResultsLog) << int(graphic);
    if (r.isentropicCurve1) {
      EXPECT_GT(r.isentropicCurve1->size(), 13u);
      EXPECT_EQ((*r.isentropicCurve1)[0], 450);
    }
  }
}

TEST(WaterEOSPyroclastExpansion, ACrossingAtOrBelowTheExternalPressureCountsAsNone)
{
  // liquid at 370 K just above 1 bar: it boils (0.9 bar) below the external pressure
  WagnerPruss w(kLiquid);
  WaterMagmaCalculationResult r = pyroclastRecord(w, 370, 1.05, kLiquid, 1);
  w.calculateIsothermalExpansionWork(r);
  ASSERT_EQ(w.crossingFlag, 1);
  ASSERT_LE(w.crossingPressure, 1e5);
  EXPECT_EQ(r.biphasicDecompression1, 0);
  EXPECT_EQ(r.t41, 0);
  EXPECT_EQ(w.endFlag, 1);
  // the end in the limit of small steps, which the path's end approaches
  EXPECT_NEAR(r.t51, w.endTemperature, 0.01);
  EXPECT_NEAR(r.p51, 1, 1e-9);
  EXPECT_NEAR(r.wisot, w.endWork * 0.001 / kM, 0.01);
  EXPECT_NEAR(r.qisot, (5000 + w.endHeat) * 0.001 / kM, 0.01);
  const double C = kM * 1200 / 1;
  EXPECT_NEAR(r.s51, r.s3 + C * std::log(r.t3 / r.t51), 1e-8 * r.s3);
  EXPECT_NEAR(r.qisot, (5000 + C * (r.t3 - r.t51)) * 0.001 / kM, 1e-9);
  EXPECT_EQ(r.fl1, 1);  // still liquid
  EXPECT_EQ(r.fgrock1, 0);
}

TEST(WaterEOSPyroclastExpansion, IrreversibleBalanceEndingOnASaturatedState)
{
  // state 3 energies chosen so that the balance gives exactly 0 or 1 liquid
  for (double want : {0.0, 1.0}) {
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationResult r = pyroclastRecord(w, 450, 20, kLiquid, 1);
    const double Pex = r.Pex * 1e5, v3 = r.v3 * 1e-6, C = kM * 1200 / 1;
    const double X = Pex * (v3 - r.Vvex) - r.Uvex - C * (r.Tex - r.t3) - 0 * kM / 1;
    const double D = (r.Vlex - r.Vvex) * Pex + (r.Ulex - r.Uvex);
    r.u3 = want * D - X;
    while (X + r.u3 != want * D)
      r.u3 = std::nextafter(r.u3, X + r.u3 < want * D ? 1e300 : -1e300);
    r.w2 = -100;
    w.calculateIsothermalExpansionWork(r);
    EXPECT_EQ(r.fir1, want);
    EXPECT_EQ(r.tir1, r.Tex);
    const double Vm = want * r.Vlex + (1 - want) * r.Vvex;
    EXPECT_NEAR(r.wir1, (-100 - Pex * (Vm - v3)) * 0.001 / kM, 1e-9);
    EXPECT_NEAR(r.firv1, want * r.Vlex / Vm, 1e-12);
    EXPECT_NEAR(r.firgrock1, (1 - want) / 2, 1e-12);
  }

  // a single-phase end: the energy balance with the magma's heat holds at the end state
  WagnerPruss w(kLiquid);
  WaterMagmaCalculationResult r = pyroclastRecord(w, 1100, 300, kVapour, 0.3);
  w.calculateIsothermalExpansionWork(r);
  ASSERT_FALSE(std::isnan(r.tir1));
  EXPECT_EQ(r.fir1, 0);
  const double C = kM * 1200 / 0.3;
  EXPECT_NEAR((w.U - r.u3) + C * (w.T - r.t3) + 1e5 * (w.V - 1e-6 * r.v3), 0,
              1e-8 * std::fabs(r.u3));
  EXPECT_NEAR(r.wir1, -1e5 * (w.V - 1e-6 * r.v3) * 0.001 / kM, 1e-9);
}

TEST(WaterEOSPyroclastExpansion, EveryCaseGivesTheWaterTheMagmasHeatWithinItsCarnotBound)
{
  // whole cycles with the pyroclast-heated case: the water's heat is the heat the magma gives
  // from Tm down to the common end temperature, the water's energy gain from state 2 is that
  // heat plus the work, and no work exceeds what a Carnot engine between Tm and Tex would give
  // of it
  struct Case {
    const char* what;
    char mode;
    double m;
    double TmCelsius;
    double over;          // bar
    int biphasic;         // the path meets saturation above Pex: 1, 0, or -1 not checked
    bool superheatedEnd;  // vapour at Pex above Tex
  } cases[] = {
      {"isochoric, m 1: two-phase at Pex", 0, 1, 1200, 0, 1, false},
      {"isochoric, m 0.2: vapour all the way", 0, 0.2, 1200, 0, 0, true},
      {"isochoric, m 0.02, Tm 350 C: vapour after the crossing", 0, 0.02, 350, 0, 1, true},
      {"isochoric, m 0.02, Tm 400 C", 0, 0.02, 400, 0, 1, true},
      {"isochoric, m 0.1", 0, 0.1, 1200, 0, -1, true},
      {"isochoric, m 5: liquid that boils late", 0, 5, 1200, 0, -1, false},
      {"isochoric, m 0.59: unstable within a kelvin below Tc", 0, 0.59, 1200, 0, 1, false},
      {"isobaric defaults: a metastable liquid boils hotter than the magma", 1, 1, 1200, 0, 1,
       false},
      {"isobaric metastable liquid, m 2.3", 1, 2.3, 1200, 0, 1, false},
      {"isobaric vapour peak, m 0.05", 1, 0.05, 1200, 0, -1, true},
      {"isobaric above 221 bar, m 0.3", 1, 0.3, 1200, 250, -1, false},
      {"isobaric two-phase flash, m 0.7", 1, 0.7, 1200, 0, 1, false},
  };
  const SaturatedAtOneBar sat;
  for (const Case& c : cases) {
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationInfo I = storedDefaults(c.mode, c.m);
    I.pyroclast = 1;
    I.Tm = c.TmCelsius + 273.15;
    I.over = c.over;
    WaterMagmaCalculationResult r{};
    w.calculateWaterMagmaCycle(I, r, 0, 0);
    ASSERT_EQ(w.errorflag, 0) << c.what;
    ASSERT_TRUE(std::isfinite(r.wisot) && std::isfinite(r.qisot)) << c.what;
    if (c.biphasic >= 0) {
      EXPECT_EQ(r.biphasicDecompression1, c.biphasic) << c.what;
    }
    if (r.biphasicDecompression1 == 1) {
      EXPECT_LE(r.p41, WaterEOS::kPc * 1e-5) << c.what;  // a crossing lies on the saturation curve
    }
    const double Tm = I.Tm, m = c.m;
    const double magmaHeat = [&](double from, double to) {
      return I.cp * (from - to) - w.calculateLatentHeatTerm(from, to);  // J/kg magma
    }(Tm, r.t51);
    EXPECT_NEAR(m * r.qisot * 1000, magmaHeat, 1e-6 * magmaHeat) << c.what;
    // the water's end on its own: the lever of its entropy at 1 bar, or its state at T51
    WagnerPruss water(kLiquid);
    water.calculateFromTP(r.t2, r.p2, 0);
    const double U2 = water.U;
    double U51;
    if (r.fl1 > 0 && r.fl1 < 1) {
      const double x = sat.liquidFraction(r.s51);
      EXPECT_NEAR(r.fl1, x, 1e-9) << c.what;
      U51 = sat.energy(x);
    } else {
      water.set_the_phase_as(r.fl1 == 1 ? kLiquid : kVapour);
      water.calculateFromTP(r.t51, 1, 0);
      U51 = water.U;
    }
    EXPECT_NEAR((U51 - U2) * 0.001 / kM, r.qisot + r.wisot, 0.005) << c.what;
    if (c.superheatedEnd) {
      EXPECT_GT(r.t51, r.Tex + 1) << c.what;
      EXPECT_EQ(r.fl1, 0) << c.what;
    }
    EXPECT_NEAR(r.p51, 1, 1e-6) << c.what;  // at the external pressure
    const double carnot = 1 - r.Tex / Tm;
    EXPECT_GT(-r.wisot, 0) << c.what;
    EXPECT_LE(-r.wisot, carnot * r.qisot) << c.what;
    EXPECT_LE(-r.wir1, carnot * r.qisot) << c.what;
    EXPECT_LE(-r.w, carnot * r.q) << c.what;
  }
}

TEST(WaterEOSPyroclastExpansion, ConstantVolumePeaksReachTheReversibleLimit)
{
  // the reversible pyroclast-heated expansion of a constant-volume peak is the limit of small
  // steps, water and magma at one temperature from state 3 to the end: its works came from the
  // summed steps and missed that limit by 0.02-0.04 J/g above (pv T1 20 m 1 Tm 900 143.95) or
  // up to 3 J/g below (pv m 0.1 5023.80). IAPWS-95 (python3-iapws): state 3 of u2 + Q at v2;
  // s5 = s3 + the magma's sensible and latent entropy from T3 to the end, on the lever at Pex
  // or as one phase at the common temperature there; W = Q - (u5 - u2), Q the magma's heat
  // from Tm to the end
  struct Case {
    const char* what;
    double T1, depth, psurf, m, Tm;  // C, m, bar, kg/kg, C
    double T5, q, w;                 // C, J/g, J/g
  } cases[] = {
      {"pv T1 20 m 1 Tm 900", 20, 100, 1, 1, 900, 99.6059, 960.4729, 143.9320},
      {"pv Psurf 5 T1 60 m 0.7 Tm 850", 60, 100, 5, 0.7, 850, 151.8311, 1196.8610, 207.8998},
      {"pv T1 5 d 0 m 0.5 Tm 750", 5, 0, 1, 0.5, 750, 99.6059, 1560.9458, 313.9394},
      {"pv T1 300 d 2000 m 1 Tm 900", 300, 2000, 1, 1, 900, 99.6059, 960.4729, 825.8749},
      {"pv m 5: boils late", 20, 100, 1, 5, 1200, 99.6059, 334.0946, 3.0956},
      {"pv m 0.2: steam at 1 bar", 20, 100, 1, 0.2, 1200, 417.2524, 6446.4855, 3546.7669},
      {"pv m 0.1: steam at 1 bar", 20, 100, 1, 0.1, 1200, 778.7114, 8555.4633, 5026.7284},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationInfo I = storedDefaults(0, c.m);
    I.pyroclast = 1;
    I.T1 = c.T1 + 273.15;
    I.depth = c.depth;
    I.Psurf = c.psurf;
    I.Tm = c.Tm + 273.15;
    WaterMagmaCalculationResult r{};
    w.calculateWaterMagmaCycle(I, r, 0, 0);
    ASSERT_EQ(w.errorflag, 0);
    EXPECT_NEAR(r.t51 - 273.15, c.T5, 0.005);
    EXPECT_NEAR(r.qisot, c.q, 0.005 + 1e-6 * c.q);
    EXPECT_NEAR(-r.wisot, c.w, 0.005 + 1e-6 * c.w);
    // the irreversible expansion with the same heat gives less
    EXPECT_LT(-r.wir1, -r.wisot);
  }
}

TEST(WaterEOSPyroclastExpansion, SubcooledIsobaricPeakTakesTheMagmasHeatFromThePeak)
{
  // isobaric peaks of liquid below its boiling point at p2: on its isentrope the liquid cools to
  // its boiling point (T4 < T3), or reaches Pex before it boils, while the magma stays at T3.
  // The reversible end takes the magma's heat and entropy from T3: S5 = S3 + the magma's
  // entropy from T3 to T5, on the lever at Pex or as liquid at the common temperature T5. The
  // reference on its own with python3-iapws (IAPWS-95): the peak from the magma's sensible and
  // latent heat at p2, then that entropy balance; Q = the magma's heat from Tm to T5 per gram of
  // water, Wrev = Q - (u5 - u2), and the irreversible end keeps u + Pex v + the magma's heat from
  // T3 (J/g). Before, the magma's heat between T3 and T4 was lost (1591.29 for 1600.79 J/g), and
  // a liquid that reached Pex unboiled took none (Wrev 10.65 below Wirr 10.67 J/g).
  struct Case {
    const char* what;
    double Psurf, depth, geo, T1, over, m, TmCelsius;
    double T5;    // K; 0: two-phase at Tex
    double Q, Wrev, Wirr;  // J/g of water, IAPWS-95
  } cases[] = {
      {"over 190, T1 100 C, m 0.6, Tm 900 C", 1, 100, 30, 100, 190, 0.6, 900, 0, 1600.7881,
       473.8620, 130.4562},
      {"2000 m, no geotherm", 1, 2000, 0, 20, 0, 1, 1200, 0, 1670.4729, 384.1047, 109.2588},
      {"over 100, m 1.5", 1, 100, 30, 20, 100, 1.5, 1200, 0, 1113.6486, 180.8465, 61.9081},
      {"over 50, m 3, Tm 1000 C: little steam", 1, 100, 30, 20, 50, 3, 1000, 0, 399.0465, 7.6980,
       6.1307},
      {"500 m, m 2, Tm 1100 C", 1, 500, 30, 20, 0, 2, 1100, 0, 716.9031, 77.5266, 34.0346},
      {"surface at 50 bar, over 100", 50, 100, 30, 20, 100, 1, 1200, 0, 1473.2711, 74.9976,
       55.3092},
      {"surface at 200 bar: the liquid reaches it unboiled", 200, 100, 30, 20, 0, 1, 1200,
       603.4788, 1393.6054, 10.6683, 10.6664},
      {"m 5.5: a liquid at 1 bar", 1, 100, 30, 20, 0, 5.5, 1200, 368.8445, 304.5758, 0.0410,
       0.0408},
      {"m 7: a liquid at 1 bar", 1, 100, 30, 20, 0, 7, 1200, 353.9295, 241.8664, 0.0295, 0.0293},
  };
  for (const Case& c : cases) {
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationInfo I = storedDefaults(1, c.m);
    I.pyroclast = 1;
    I.Psurf = c.Psurf;
    I.depth = c.depth;
    I.geo = 0.001 * c.geo;
    I.T1 = c.T1 + 273.15;
    I.over = c.over;
    I.Tm = c.TmCelsius + 273.15;
    WaterMagmaCalculationResult r{};
    w.calculateWaterMagmaCycle(I, r, 0, 0);
    ASSERT_EQ(w.errorflag, 0) << c.what;
    ASSERT_EQ(r.isobaricType, 1) << c.what;
    ASSERT_LT(r.t3, r.tsat) << c.what;  // below its boiling point at p2
    EXPECT_NEAR(r.qisot, c.Q, 0.02) << c.what;
    EXPECT_NEAR(-r.wisot, c.Wrev, 0.01) << c.what;
    EXPECT_NEAR(-r.wir1, c.Wirr, 0.01) << c.what;
    EXPECT_NEAR(r.p51, c.Psurf, 1e-9) << c.what;
    // the magma's heat from Tm to the end, the end on its own (first law), and the entropy the
    // magma gives up from T3 (second law: reversible)
    const double C = kM * I.cp / c.m;
    const double magmaHeat = I.cp * (I.Tm - r.t51) - w.calculateLatentHeatTerm(I.Tm, r.t51);
    EXPECT_NEAR(c.m * r.qisot * 1000, magmaHeat, 1e-6 * magmaHeat) << c.what;
    const double magmaEntropy =
        C * std::log(r.t3 / r.t51) - w.calculateLatentHeatEntropicTerm(r.t3, r.t51) * kM / c.m;
    WagnerPruss water(kLiquid);
    water.calculateFromTP(r.t2, r.p2, 0);
    const double U2 = water.U;
    double U5, S5;
    if (c.T5 == 0) {
      EXPECT_EQ(r.t51, r.Tex) << c.what;
      ASSERT_GT(r.fl1, 0) << c.what;
      ASSERT_LT(r.fl1, 1) << c.what;
      EXPECT_EQ(r.biphasicDecompression1, 1) << c.what;
      U5 = r.fl1 * r.Ulex + (1 - r.fl1) * r.Uvex;
      S5 = r.fl1 * r.Slex + (1 - r.fl1) * r.Svex;
    } else {
      EXPECT_NEAR(r.t51, c.T5, 0.002) << c.what;
      EXPECT_EQ(r.fl1, 1) << c.what;
      EXPECT_EQ(r.biphasicDecompression1, 0) << c.what;
      water.calculateFromTP(r.t51, c.Psurf, 0);
      U5 = water.U;
      S5 = water.S;
    }
    EXPECT_NEAR((U5 - U2) * 0.001 / kM, r.qisot + r.wisot, 0.002) << c.what;
    EXPECT_NEAR(S5, r.s3 + magmaEntropy, 1e-6) << c.what;
    // the irreversible end gives no more than the reversible one
    EXPECT_LE(-r.wir1, -r.wisot) << c.what;
  }
}

TEST(WaterEOSPyroclastExpansion, IrreversibleEndOfALiquidOrFlashPeakTakesTheMagmasHeat)
{
  // isobaric peaks of metastable liquid (type 1) or two-phase at the flash point (type 2): the
  // magma, at t3 with the water, keeps heating it while state 3 expands against 1 bar. The end
  // (steam fraction, or temperature of a vapour end) as computed on its own with python3-iapws
  // (IAPWS-95): state 3 from the magma's heat at 10.81 bar (the metastable liquid, or the flash
  // point of the liquid spinodal's entropy, 608.6467 K and 137.94 bar), then
  // U_end - U3 = -Pex (V_end - V3) + the magma's sensible and latent heat from t3 to the end
  struct Case {
    double m, TmCelsius;
    char type;
    double steam;  // steam mass fraction of the water at the end, IAPWS-95
    double Tend;   // K, IAPWS-95; 0: two-phase at Tex
  } cases[] = {
      {2, 900, 1, 0.0705002354, 0},  // the magma still has 19.78 J/g for the water below t3
      {1, 1200, 1, 0.5975091905, 0},  // compressed to its boiling point hotter than the magma
      {1.5, 1200, 1, 0.3510069496, 0},
      {3, 1200, 1, 0.1044189078, 0},
      {0.7, 1200, 2, 0.8843005069, 0},
      {0.3, 900, 2, 1, 459.1665825},
      {0.5, 1100, 2, 1, 413.2099091},
      {0.55, 1200, 2, 1, 449.2452753},  // next to the vapour peaks
  };
  const SaturatedAtOneBar sat;
  for (const Case& c : cases) {
    const std::string what = "m " + std::to_string(c.m) + " Tm " + std::to_string(c.TmCelsius);
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationInfo I = storedDefaults(1, c.m);
    I.pyroclast = 1;
    I.Tm = c.TmCelsius + 273.15;
    WaterMagmaCalculationResult r{};
    w.calculateWaterMagmaCycle(I, r, 0, 0);
    ASSERT_EQ(w.errorflag, 0) << what;
    ASSERT_EQ(r.isobaricType, c.type) << what;
    EXPECT_NEAR(1 - r.fir1, c.steam, 2e-5) << what;
    const double m = c.m;
    // the end state on its own: the lever at Tex, or the vapour at (tir1, 1 bar)
    double Uend, Vend;
    if (c.Tend == 0) {
      EXPECT_EQ(r.tir1, r.Tex) << what;
      Uend = sat.energy(r.fir1);
      Vend = r.fir1 * sat.Vl + (1 - r.fir1) * sat.Vv;
      EXPECT_NEAR(r.firv1, r.fir1 * sat.Vl / Vend, 1e-9) << what;
      EXPECT_NEAR(r.firgvrock1,
                  m * (1 - r.fir1) * sat.Vv / (m * r.fir1 * sat.Vl + m * (1 - r.fir1) * sat.Vv +
                                               4.86e-5),
                  1e-9)
          << what;
    } else {
      EXPECT_NEAR(r.tir1, c.Tend, 0.005) << what;
      EXPECT_EQ(r.firv1, 0) << what;
      WagnerPruss vapour(kVapour);
      vapour.calculateFromTP(r.tir1, 1, 0);
      Uend = vapour.U;
      Vend = vapour.V;
      EXPECT_NEAR(r.firgvrock1, m * Vend / (m * Vend + 4.86e-5), 1e-9) << what;
    }
    EXPECT_NEAR(r.firgrock1, m * (1 - r.fir1) / (1 + m), 1e-9) << what;
    // the first law of the expansion from state 3 (J/mol), and of the whole cycle from state 2:
    // the water's gain is the magma's heat, to the peak and on the way, plus the work (J/g)
    const double magmaHeat =
        kM * (I.cp * (r.t3 - r.tir1) - w.calculateLatentHeatTerm(r.t3, r.tir1)) / m;
    EXPECT_NEAR(Uend - r.u3, -1e5 * (Vend - 1e-6 * r.v3) + magmaHeat, 0.05) << what;
    WagnerPruss water(kLiquid);
    water.calculateFromTP(r.t2, r.p2, 0);
    EXPECT_NEAR((Uend - water.U) * 0.001 / kM, r.q + magmaHeat * 0.001 / kM + r.wir1, 0.005)
        << what;
    // more steam than the adiabatic end, less work than Carnot between Tm and Tex allows
    EXPECT_GT(r.fir1 < 1 ? 1 - r.fir1 : 0, 1 - r.firr) << what;
    EXPECT_LE(-r.wir1, (1 - r.Tex / I.Tm) * (r.q + magmaHeat * 0.001 / kM)) << what;
    // the reversible case: the water's gain from state 2 is its heat plus its work
    const double U51 = r.fl1 > 0 && r.fl1 < 1 ? sat.energy(sat.liquidFraction(r.s51)) : r.u51;
    EXPECT_NEAR((U51 - water.U) * 0.001 / kM, r.qisot + r.wisot, 0.005) << what;
    EXPECT_LE(-r.wisot, (1 - r.Tex / I.Tm) * r.qisot) << what;
  }
}

TEST(WaterEOSPyroclastExpansion, PathThatMeetsTheSaturationCurveAtTheCriticalPointKeepsItsEntropy)
{
  // isochoric cycles whose heated path meets the saturation curve within millikelvins of Tc,
  // where the critical point stands for the crossing: the reversible path keeps the entropy of
  // water and magma, S51 = S3 + cm ln(T3 / T51) per mole of water (the magma below its solidus
  // from T3 on), and its work is the magma's heat less the water's energy gain from state 2
  struct Case {
    double m, TmCelsius;
  } cases[] = {{0.597, 1200}, {0.598, 1200}, {0.6, 1200}, {0.394, 1000}};
  const SaturatedAtOneBar sat;
  for (const Case& c : cases) {
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationInfo I = storedDefaults(0, c.m);
    I.pyroclast = 1;
    I.Tm = c.TmCelsius + 273.15;
    WaterMagmaCalculationResult r{};
    w.calculateWaterMagmaCycle(I, r, 0, 0);
    ASSERT_EQ(w.errorflag, 0) << c.m;
    ASSERT_EQ(r.biphasicDecompression1, 1) << c.m;
    ASSERT_LT(r.t3, I.Tsol) << c.m;
    EXPECT_NEAR(r.t41, WaterEOS::kTc, 0.05) << c.m;
    const double C = kM * I.cp / c.m;  // J/(mol K)
    const double s51 = r.s3 + C * std::log(r.t3 / r.Tex);
    EXPECT_NEAR(r.s51, s51, 0.01) << c.m;
    WagnerPruss water(kLiquid);
    water.calculateFromTP(r.t2, r.p2, 0);
    const double heat = (r.u3 - water.U) + C * (r.t3 - r.Tex);  // J/mol
    const double work = heat + water.U - sat.energy(sat.liquidFraction(s51));
    EXPECT_NEAR(-r.wisot, work * 0.001 / kM, 0.2) << c.m;  // J/g
  }
}

TEST(WaterEOSPyroclastExpansion, SteamHeatedAtTheExternalPressureHasNoDecompression)
{
  // steam at the surface (no depth) heated at 1 bar is at the external pressure already, with
  // the magma at its temperature: state 51 is state 3, its work the isobaric expansion and its
  // heat the magma's to the peak. The heating-decompression path, started at 1 bar, found no
  // state above it when state 3 lay a rounding below, and the cycle failed ("the reversible
  // pyroclast-heated end state was not found"). IAPWS-95 (python3-iapws): the peak at 1 bar
  // from the magma's sensible and latent heat, Q = h3 - h2 and W = Pex (v3 - v2), J/g
  struct Case {
    double T1Celsius, TmCelsius, m;
    double T3, Q, W;  // K, J/g, J/g
  } cases[] = {
      {150, 1200, 1, 914.4181, 1020.4783, 228.1952},
      {150, 600, 1, 592.4414, 336.8504, 79.1801},
      {200, 1200, 0.5, 1151.8061, 1471.2255, 314.2706},
  };
  for (const Case& c : cases) {
    const std::string what = "T1 " + std::to_string(c.T1Celsius) + " Tm " +
                             std::to_string(c.TmCelsius) + " m " + std::to_string(c.m);
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationInfo I = storedDefaults(1, c.m);
    I.pyroclast = 1;
    I.depth = 0;
    I.T1 = c.T1Celsius + 273.15;
    I.Tm = c.TmCelsius + 273.15;
    WaterMagmaCalculationResult r{};
    w.calculateWaterMagmaCycle(I, r, 0, 0);
    ASSERT_EQ(w.errorflag, 0) << what;
    EXPECT_NEAR(r.t3, c.T3, 0.01) << what;
    EXPECT_NEAR(r.qisot, c.Q, 0.02) << what;
    EXPECT_NEAR(-r.wisot, c.W, 0.01) << what;
    EXPECT_EQ(r.t51, r.t3) << what;
    EXPECT_NEAR(r.p51, 1, 1e-6) << what;
    EXPECT_EQ(r.fl1, 0) << what;
    EXPECT_EQ(r.biphasicDecompression1, 0) << what;
    // the irreversible expansion against the same pressure ends where it starts
    EXPECT_NEAR(r.tir1, r.t3, 1e-4) << what;
    EXPECT_NEAR(r.wir1, r.wisot, 1e-4) << what;
  }
}

TEST(WaterEOSPyroclastExpansion, TheEndIsFoundAtEveryMassRatioWhereItExists)
{
  // the heating-decompression path starts with water and magma at T3, where its first heat
  // exchange has nothing to give: its solve saw only rounding noise between start points a
  // double apart and failed at isolated mass ratios, and the cycle was refused ("the reversible
  // pyroclast-heated end state was not found"; 13 of the 309 points of the default constant-
  // volume diagram). IAPWS-95 (python3-iapws, on its own): state 3 from the magma's sensible and
  // latent heat at v2 (pv) or, beyond the flash point of the liquid spinodal's entropy at p2,
  // as vapour at the flash pressure (pp); the end at Psurf with the water's entropy s3 plus the
  // magma's entropy from T3, on the lever or as one phase at the common temperature;
  // Q = the magma's heat from Tm to T5 per gram of water and Wrev = Q - (u5 - u2)
  struct Case {
    const char* what;
    char mode;
    double T1, Psurf, TmCelsius, m, depth, geo;  // C, bar, C, kg/kg, m, C/km
    double T5, S5, Q, Wrev;                      // K, J/(mol K), J/g, J/g
    double liquid;                               // fl1 of the end
  } cases[] = {
      {"pv m 0.15: steam", 0, 20, 1, 1200, 0.15, 100, 30, 841.760149, 162.489940, 7384.452141,
       4232.345646, 0},
      {"pv m 0.43", 0, 20, 1, 1200, 0.43, 100, 30, 372.755929, 125.201408, 3884.820663,
       1616.713944, -1},
      {"pv m 0.59", 0, 20, 1, 1200, 0.59, 100, 30, 372.755929, 100.607519, 2831.309975,
       1033.917013, -1},
      {"pv m 2.1", 0, 20, 1, 1200, 2.1, 100, 30, 372.755929, 43.028094, 795.463279, 100.109437,
       -1},
      {"pv m 4.5", 0, 20, 1, 1200, 4.5, 100, 30, 372.755929, 25.720303, 371.216197, 7.124138,
       -1},
      {"pv m 16.1897 at 3.02 bar: liquid", 0, 15.04, 3.020, 959.3, 16.1897, 2530, 33.8,
       387.751062, 26.468040, 66.883392, 0.637511, 1},
      {"pp m 0.0699 at 2.542 bar: steam", 1, 22.94, 2.542, 813.4, 0.0699, 349, 3.4, 797.910533,
       152.619959, 4955.183976, 1883.432740, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationInfo I = storedDefaults(c.mode, c.m);
    I.pyroclast = 1;
    I.T1 = c.T1 + 273.15;
    I.Psurf = c.Psurf;
    I.Tm = c.TmCelsius + 273.15;
    I.depth = c.depth;
    I.geo = 0.001 * c.geo;
    WaterMagmaCalculationResult r{};
    w.calculateWaterMagmaCycle(I, r, 0, 0);
    ASSERT_EQ(w.errorflag, 0) << w.cycleFailure;
    // the model's gas constant (8.31434 for 8.314371 J/(mol K)) moves s, u by 4e-6 of them
    EXPECT_NEAR(r.t51, c.T5, 0.005);
    EXPECT_NEAR(r.s51, c.S5, 4e-6 * c.S5);
    EXPECT_NEAR(r.qisot, c.Q, 0.005 + 1e-6 * c.Q);
    EXPECT_NEAR(-r.wisot, c.Wrev, 0.005 + 1e-6 * c.Wrev);
    EXPECT_NEAR(r.p51, c.Psurf, 1e-9);
    if (c.liquid >= 0) {
      EXPECT_EQ(r.fl1, c.liquid);
    } else {
      EXPECT_GT(r.fl1, 0);
      EXPECT_LT(r.fl1, 1);
    }
    // the irreversible expansion with the magma's heat gives no more
    ASSERT_TRUE(std::isfinite(r.wir1));
    EXPECT_LE(-r.wir1, -r.wisot);
  }
  // and the other points that the default constant-volume diagram left out (but 0.6, whose
  // crossing next to the critical point takes seconds)
  for (const double m : {0.45, 0.54, 0.68, 0.81, 2.7, 2.85, 3.7}) {
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationInfo I = storedDefaults(0);
    I.pyroclast = 1;
    WaterMagmaCalculationResult r{};
    r.graphic = kScriptResultsLog;
    CurveArray a;
    testing::internal::CaptureStderr();
    EXPECT_EQ(w.calculateEnergyDiagramPoint(m, I, r, &a), 1) << m;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << m;
  }
}

TEST(WaterEOSPyroclastExpansion, ColdLiquidThatWarmsOnDecompressionReachesItsEnd)
{
  // below its temperature of greatest density liquid water expands on cooling and warms as it
  // decompresses: the path stepped down in temperature and so up in pressure, never reached
  // Pex, and the cycle failed ("the reversible pyroclast-heated end state was not found", no
  // reason; pv T1 0.01 C m 1000 puts state 3 at 276.584 K and 10.73 bar); below 273.15 K it
  // did not start. m = 1000 kg of water per kg of magma of 1200 J/(kg K). IAPWS-95 (python3-
  // iapws): the liquid at 1 bar whose entropy is s3 + (1200/1000) ln(T3/T5) J/(kg K), and its
  // energy change u5 - u3 (J/kg)
  struct Case {
    double T3, P3;  // K, bar
    double T5;      // K
    double dU;      // J/kg
  } cases[] = {
      {276.584, 10.73, 276.5844579608911, -0.2833968135789178},
      {256.58, 7.23, 256.59867784322233, -0.17506918671017502},
      {246.58, 4.46, 246.60021430696614, -0.08890901018787645},
      {250, 100, 250.4274792338529, -32.21630870429237},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.T3 << " K, " << c.P3 << " bar");
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationResult r = pyroclastRecord(w, c.T3, c.P3, kLiquid, 1000);
    r.w2 = 0;
    w.calculateIsothermalExpansionWork(r);
    ASSERT_TRUE(std::isfinite(r.wisot)) << r.pyroclastEndRefusal;
    EXPECT_EQ(r.pyroclastEndRefusal, "");
    EXPECT_EQ(r.fl1, 1);
    EXPECT_EQ(r.biphasicDecompression1, 0);
    EXPECT_NEAR(r.p51, 1, 1e-9);
    EXPECT_NEAR(r.t51, c.T5, 2e-5);
    EXPECT_NEAR((r.u51 - r.u3) / kM, c.dU, 0.02 + 1e-3 * std::fabs(c.dU));
    // the first law: the heat and the work (negative when done by the water) make up the
    // water's energy change from state 2; the magma follows the water's temperature
    const double magmaHeat = kM * 1200 / 1000 * (c.T3 - r.t51);
    EXPECT_NEAR(r.qisot + r.wisot, (r.u51 - r.u2) * 0.001 / kM, 1e-9);
    EXPECT_NEAR(r.qisot, (r.u3 - r.u2 + magmaHeat) * 0.001 / kM, 1e-9);
  }
}
