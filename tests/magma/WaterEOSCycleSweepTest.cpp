// A sweep over water-magma cycles on the reference model (IAPWS-95): the three heatings, with and
// without pyroclasts, water from 0 to 350 C at the surface, depths to 3 km and surface pressures
// from 0.1 to 200 bar. Every cycle that reports success is checked on the water's states computed
// on their own at state 2 and at its ends: the first law (the heat is the magma's, the reversible
// work is that heat less the water's energy gain), the second law (the entropy keeps its value on
// the reversible expansion and rises on the irreversible one, water and magma together never lose
// entropy, the reversible work bounds the irreversible one) and stable water at its ends. Every
// cycle that fails says why.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "magma/CycleInputs.h"
#include "magma/StudyRun.h"
#include "kaldux/magma/WaterMagmaCalculationInfo.h"
#include "kaldux/magma/WaterMagmaCalculationResult.h"
#include "kaldux/water/WagnerPruss.h"

using namespace kaldux;

namespace {

constexpr double kM = 0.018015268;
constexpr double kPerGram = 0.001 / kM;
// Works and heats are compared to this many J/g of water (their printed digits) and entropies
// to this many J/(mol K).
constexpr double kWorkTolerance = 0.01;
constexpr double kEntropyTolerance = 1e-5;
// The Wohletz artifice's heat may miss the magma's by this part of it.
constexpr double kWohletzMargin = 0.05;
// nor more than this part of the reversible work it reports
constexpr double kWohletzWorkMargin = 0.2;

// The magma of the inputs: its heat (J/kg of magma) and entropy (J/(K kg)) given up cooling
// from Tm to T, sensible and latent, the latent heat released evenly between solidus and
// liquidus.
struct Magma {
  double cp, L, Tsol, Tliq, Tm;

  double molten(double T) const
  {
    if (Tliq <= Tsol)
      return T >= Tliq ? 1 : 0;
    return std::clamp((T - Tsol) / (Tliq - Tsol), 0.0, 1.0);
  }
  double heatDownTo(double T) const { return cp * (Tm - T) + L * (molten(Tm) - molten(T)); }
  // the entropy change of the magma (negative on cooling)
  double entropyChangeDownTo(double T) const
  {
    double latent = 0;
    const double a = std::max(T, Tsol), b = std::min(Tm, Tliq);
    if (Tliq > Tsol && b > a)
      latent = -L / (Tliq - Tsol) * std::log(b / a);
    return cp * std::log(T / Tm) + latent;
  }
  // the temperature down to which the magma gives the heat q (J/kg of magma)
  double temperatureAfterGiving(double q) const
  {
    double lo = 1, hi = Tm;
    for (int k = 0; k < 200; ++k) {
      const double t = 0.5 * (lo + hi);
      (heatDownTo(t) > q ? lo : hi) = t;
    }
    return 0.5 * (lo + hi);
  }
};

// Water at (T, P bar) on its stable side, on its own model: U, S, V.
struct WaterState {
  bool found;
  double U, S, V;
};
WaterState stableWater(double T, double Pbar)
{
  WagnerPruss w(kLiquid);
  w.calculateStableStateFromTP(T, Pbar, 0);
  return {w.errorflag == 0 && std::isfinite(w.U) && w.dPdV < 0, w.U, w.S, w.V};
}

// The saturated liquid and vapour at Pex (bar), on their own model.
struct Saturated {
  double T, Vl, Vv, Ul, Uv, Sl, Sv;
};
Saturated saturatedAt(double Pbar)
{
  WagnerPruss w(kLiquid);
  w.calculateTheSaturationTemperature(Pbar, 0);
  Saturated s{w.T, w.Vl, w.Vv, 0, 0, 0, 0};
  w.volume(s.Vl);
  w.calculate_state_functions();
  s.Ul = w.U;
  s.Sl = w.S;
  w.volume(s.Vv);
  w.calculate_state_functions();
  s.Uv = w.U;
  s.Sv = w.S;
  return s;
}

// The end at Pex of water of entropy s whose temperature the cycle gives as T: on the lever of
// the saturated states when s lies between theirs, else the stable water at (T, Pex), whose
// entropy must be s within the tolerance (J/(mol K)). U (J/mol), or NaN when the end is no such
// state.
double energyOfTheEnd(const Saturated& sat, double Pbar, double s, double T,
                      double tolerance = kEntropyTolerance)
{
  if (s > sat.Sl && s < sat.Sv) {
    const double x = (s - sat.Sv) / (sat.Sl - sat.Sv);
    return x * sat.Ul + (1 - x) * sat.Uv;
  }
  const WaterState end = stableWater(T, Pbar);
  if (!end.found || !(std::fabs(end.S - s) < tolerance))
    return std::nan("");
  return end.U;
}

struct Cycle {
  char mode;
  bool pyroclast;
  double T1, depth, Psurf, m, Tm;  // C, m, bar, kg/kg, C
};

std::string describe(const Cycle& c)
{
  const char* commands[] = {"pv", "pp", "pw"};
  return testing::PrintToString(commands[static_cast<int>(c.mode)]) + " T1 " +
         std::to_string(c.T1) + " d " + std::to_string(c.depth) + " Psurf " +
         std::to_string(c.Psurf) + " m " + std::to_string(c.m) + " Tm " + std::to_string(c.Tm) +
         (c.pyroclast ? " pyroclast" : "");
}

// One cycle checked on both laws; true when it succeeded.
bool checkCycle(const Cycle& c)
{
  SCOPED_TRACE(describe(c));
  WagnerPruss w(kLiquid);
  WaterMagmaCalculationInfo I = inputsAt(c.mode, c.m, c.T1, c.depth, c.Tm);
  I.Psurf = c.Psurf;
  I.pyroclast = c.pyroclast;
  WaterMagmaCalculationResult r{};
  const std::string err = runCycle(w, I, r, 0, 1).err;
  if (w.errorflag) {
    // a failure says why, on stderr and to the diagrams
    EXPECT_NE(err, "");
    EXPECT_FALSE(w.cycleFailure.empty());
    EXPECT_NE(w.cycleFailure, "the cycle could not be started");
    return false;
  }
  EXPECT_TRUE(w.cycleFailure.empty()) << w.cycleFailure;

  const Magma magma{I.cp, I.L, I.Tsol, I.Tliq, I.Tm};
  const double Pex = c.Psurf;
  const Saturated sat = saturatedAt(Pex);

  // state 2, the stable water at depth
  const WaterState two = stableWater(r.t2, r.p2);
  EXPECT_TRUE(two.found);
  EXPECT_NEAR(r.u2, two.U, 1e-6 * std::fabs(two.U) + 1e-6);
  EXPECT_NEAR(r.s2, two.S, kEntropyTolerance);

  // the heat: what the magma gives the water cooling to T3 (the sediment takes its share)
  const double sediment = r.sediTerm * (r.t3 - r.Ts);
  const double magmaHeat = 0.001 * (magma.heatDownTo(r.t3) / c.m - sediment);  // J/g of water
  EXPECT_LE(r.t3, I.Tm + 1e-9);
  if (c.mode == 2)
    EXPECT_LE(std::fabs(r.q - magmaHeat), kWohletzMargin * magmaHeat + kWorkTolerance)
        << r.q << " " << magmaHeat;
  else
    EXPECT_NEAR(r.q, magmaHeat, kWorkTolerance + 1e-6 * magmaHeat);

  // state 3 of the Wohletz artifice is stable water: liquid above its saturation pressure
  if (c.mode == 2 && r.t3 < WagnerPruss::kTc) {
    WagnerPruss s3(kLiquid);
    s3.calculateTheSaturationPressure(r.t3);
    EXPECT_GT(r.p3, 1e-5 * s3.P);
    EXPECT_LT(1e-6 * r.v3, s3.Vl);
  }

  // nor does the heat the artifice misses exceed its part of the reversible work
  if (c.mode == 2) {
    EXPECT_LE(std::fabs(r.q - magmaHeat), kWohletzWorkMargin * -r.w + kWorkTolerance)
        << r.q << " " << magmaHeat << " Wrev " << -r.w;
  }

  // the reversible end keeps the entropy of state 3, and the water's energy gain is the heat
  // plus the work
  EXPECT_NEAR(r.s5, r.s3, kEntropyTolerance);
  const double U5 = energyOfTheEnd(sat, Pex, r.s3, r.t5);
  EXPECT_TRUE(std::isfinite(U5)) << "T5 " << r.t5 << " s3 " << r.s3;
  EXPECT_NEAR(-r.w, r.q - (U5 - two.U) * kPerGram, kWorkTolerance);

  // water and magma (and sediment) lose no entropy on the heating
  const double heating = c.m * (r.s3 - two.S) / kM + c.m * r.sediTerm * std::log(r.t3 / r.Ts) +
                         magma.entropyChangeDownTo(r.t3);
  EXPECT_GE(heating, -1e-6 * c.m * std::fabs(r.s3) / kM) << "J/(K kg magma)";

  // the irreversible expansion gains entropy and gives less work
  EXPECT_GE(r.sirr, r.s3 - kEntropyTolerance);
  EXPECT_LE(-r.wirr, -r.w + kWorkTolerance);

  if (c.pyroclast) {
    // the water's energy gain from state 2 to state 51 is the magma's heat plus the work
    // (the path ends on the step that reaches Pex, to about 1e-5 of it)
    const double U51 = energyOfTheEnd(sat, Pex, r.s51, r.t51, 1e-3);
    EXPECT_TRUE(std::isfinite(U51)) << "T51 " << r.t51 << " s51 " << r.s51;
    EXPECT_NEAR(-r.wisot, r.qisot - (U51 - two.U) * kPerGram, kWorkTolerance);
    // the magma that gave qisot (and the sediment's share) loses no more entropy than the
    // water gains: the work lies within the reversible limit
    const double Tf = magma.temperatureAfterGiving(c.m * (1000 * r.qisot + sediment));
    const double total = c.m * (r.s51 - two.S) / kM + c.m * r.sediTerm * std::log(r.t3 / r.Ts) +
                         magma.entropyChangeDownTo(Tf);
    EXPECT_GE(total, -1e-4) << "J/(K kg magma), the magma at " << Tf << " K";
    EXPECT_LE(-r.wir1, -r.wisot + kWorkTolerance);
  }
  return true;
}

}  // namespace

TEST(WaterEOSCycleSweep, EveryCycleObeysBothLawsOrSaysWhyItFailed)
{
  // a coarse grid over the inputs; the magma temperature and the mass ratio turn with the
  // index, so that every value meets every other
  const char modes[] = {0, 1, 2};
  const double surfaceTemperatures[] = {0, 30, 150, 350};      // C
  const double depths[] = {0, 800, 3000};                         // m
  const double surfacePressures[] = {0.1, 1, 40, 200};            // bar
  const double massRatios[] = {0.08, 0.3, 0.7, 2, 6};             // kg of water / kg of magma
  const double magmaTemperatures[] = {750, 1000, 1290};           // C
  int index = 0, succeeded = 0, failed = 0;
  for (char mode : modes)
    for (bool pyroclast : {false, true})
      for (double T1 : surfaceTemperatures)
        for (double depth : depths)
          for (double Psurf : surfacePressures) {
            const Cycle c{mode,
                          pyroclast,
                          T1,
                          depth,
                          Psurf,
                          massRatios[index % 5],
                          magmaTemperatures[(index / 5) % 3]};
            ++index;
            (checkCycle(c) ? succeeded : failed)++;
          }
  // the grid holds cycles of every kind
  EXPECT_GT(succeeded, 0);
  EXPECT_GT(failed, 0);
}
