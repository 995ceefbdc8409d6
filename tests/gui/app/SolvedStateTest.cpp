// A panel's state check on the reference water model: a volume solve that reports success on a
// point of another pressure is solved again from the saturated liquid; a state that does not
// exist stays none. The solve on one side, against the model's spinodal tables.
#include "gui/app/SolvedState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ReferenceTables.h"
#include "gui/app/DocumentCore.h"
#include "gui/app/SharedTables.h"
#include "gui/app/WaterModels.h"
#include "kaldux/eos/anderko/AnderkoH2O.h"
#include "kaldux/eos/duan/DuanH2O.h"
#include "kaldux/water/HGK.h"
#include "kaldux/water/Keenan.h"
#include "kaldux/water/Saul.h"
#include "kaldux/water/WagnerPruss.h"

using namespace tavol;

// Every water model but Hill, whose states near its own critical point are none of water's
static std::vector<std::unique_ptr<kaldux::WaterEOS>> modelsWithStatesNextToTheirCriticalPoint()
{
  std::vector<std::unique_ptr<kaldux::WaterEOS>> models;
  models.push_back(std::make_unique<kaldux::WagnerPruss>(kaldux::kLiquid));
  models.push_back(std::make_unique<kaldux::HGK>(kaldux::kLiquid));
  models.push_back(std::make_unique<kaldux::Saul>(kaldux::kLiquid));
  models.push_back(std::make_unique<kaldux::Keenan>(kaldux::kLiquid));
  models.push_back(std::make_unique<kaldux::AnderkoH2O>(kaldux::kLiquid));
  models.push_back(std::make_unique<kaldux::DuanH2O>(kaldux::kLiquid, 0));
  return models;
}

TEST(SolvedState, ALiquidIsSolvedAgainFromTheSaturatedLiquid)
{
  struct Case {
    const char* what;
    int kind;
    double T, P, Vl0;  // K, bar, m3/mol
    bool sound;
    double V;          // m3/mol of the sound state
  } cases[] = {
      // water at 20 C and 200 bar: 998.2 + 9.1 kg/m3 (IAPWS-95)
      {"liquid from a start near the critical volume", kaldux::kLiquid, 293.15, 200, 5.5948e-5,
       true, 0.018015268 / 1007.29},
      {"liquid from its own start", kaldux::kLiquid, 293.15, 200, 1.8e-5, true,
       0.018015268 / 1007.29},
      {"no liquid at 100 K", kaldux::kLiquid, 100, 100, 1.8e-5, false, 0},
  };
  for (const Case& c : cases) {
    kaldux::WagnerPruss w(c.kind);
    w.Vl0 = c.Vl0;
    w.set_the_phase_as(c.kind);
    w.calculateFromTP(c.T, c.P, 0);
    ASSERT_EQ(ensureSoundState(w, c.P), c.sound) << c.what;
    if (c.sound) {
      EXPECT_NEAR(w.V, c.V, 2e-4 * c.V) << c.what;
      EXPECT_NEAR(w.P, 1e5 * c.P, 1) << c.what;
    }
  }
}

// Below water's Tc a model's pair whose liquid (Duan from 635.33 K, Anderko from 643.20 K, Keenan
// from 645.74 K, HGK from 646.10 K) or vapour (Saul and Wagner from 646.64 K) is none of water's
// is refused, with that reason and the temperatures where it serves pairs; above water's Tc,
// where water has no saturation, every pair is refused (Duan's, Anderko H2O's and Keenan's own
// Tc lie above it): true for such a refusal, and no state is solved from it.
bool refusedAsNoneOfWaters(kaldux::WaterEOS& w, const std::string& what)
{
  if (w.errorflag == 0)
    return false;
  if (w.refusal.find("water has no saturation above its critical temperature, 647.096 K") !=
      std::string::npos) {
    EXPECT_GT(w.criticalTemperature, kaldux::WaterEOS::kTc) << what;
    return true;
  }
  EXPECT_NE(w.pairRefusal.find("is none of water's"), std::string::npos) << what;
  EXPECT_LT(w.T, kaldux::WaterEOS::kTc) << what;
  EXPECT_NE(w.saturatedPairRefusalAt(w.T).find("serves saturated pairs up to "),
            std::string::npos)
      << what;
  return true;
}

// Each model's liquid is solved again from the saturated liquid about its own critical point
// (it was IAPWS-95's below 647.096 K, and 1.8e-5 m3/mol above: Duan's Tc is 653.76 K,
// Anderko's 648.62 K), and its side is told by its own critical volume (HGK's is 60.71
// cm3/mol, water's 55.95). The liquid 5 bar above the model's own saturation pressure, a
// little below its own Tc, from a vapour's start: a sound liquid denser than its critical
// volume, at P. (Hill's states near its own critical point are none of water's.)
TEST(SolvedState, EachModelsLiquidNextToItsOwnCriticalPoint)
{
  const auto models = modelsWithStatesNextToTheirCriticalPoint();
  const SharedTables none;
  for (const auto& model : models) {
    kaldux::WaterEOS& w = *model;
    for (const double below : {3.0, 1.0, 0.3}) {
      const double T = w.criticalTemperature - below;
      const std::string what =
          std::string(w.getModelName()) + ", its Tc - " + std::to_string(below) + " K";
      w.pairRefusal.clear();
      w.solveSaturationAtT(T);
      if (refusedAsNoneOfWaters(w, what))
        continue;
      ASSERT_TRUE(w.holdsSaturationAtT(T)) << what;
      const double P = 1e-5 * w.P + 5;
      w.set_the_phase_as(kaldux::kLiquid);
      w.Vl0 = 5 * w.Vc;
      w.calculateFromTP(T, P, 0);
      ASSERT_TRUE(ensureSoundState(w, P)) << what;
      EXPECT_LT(w.V, w.Vc) << what;
      EXPECT_NEAR(w.P, 1e5 * P, 1e-5 * 1e5 * P) << what;
      EXPECT_EQ(sideOfState(none, w, T, w.V), WaterSide::Liquid) << what;
      // above its critical temperature, the fluid denser than its critical volume
      EXPECT_EQ(sideOfState(none, w, w.criticalTemperature + 10, 0.97 * w.Vc), WaterSide::Liquid)
          << what;
      EXPECT_EQ(sideOfState(none, w, w.criticalTemperature + 10, 1.03 * w.Vc), WaterSide::Vapour)
          << what;
    }
  }
}

// The vapour a panel asks for just below the model's own saturation pressure, a kelvin and less
// below its own Tc, from the vapour's starts with no tables (the ideal gas first): a vapour
// beyond the saturated vapour's volume. The solve had passed over the flat loop of the
// isotherm onto the liquid (Anderko H2O at 648.3193 K and 222.4157 bar: 56.84 cm3/mol, its
// saturated vapour 68.25), which the panel then named no vapour.
TEST(SolvedState, TheVapourJustBelowTheModelsOwnSaturationPressure)
{
  const auto models = modelsWithStatesNextToTheirCriticalPoint();
  const SharedTables none;
  for (const auto& model : models) {
    kaldux::WaterEOS& w = *model;
    for (const double below : {1.0, 0.3, 0.1}) {
      const double T = w.criticalTemperature - below;
      const std::string what =
          std::string(w.getModelName()) + ", its Tc - " + std::to_string(below) + " K";
      w.pairRefusal.clear();
      w.solveSaturationAtT(T);
      if (refusedAsNoneOfWaters(w, what))
        continue;
      ASSERT_TRUE(w.holdsSaturationAtT(T)) << what;
      const double Psat = 1e-5 * w.P, Vv = w.Vv;
      for (const double d : {1e-4, 1e-5}) {
        const SideSolve vapour = solveOnSide(w, none, T, Psat * (1 - d), WaterSide::Vapour);
        if (!vapour.found) {
          // a vapour of the model's where water is liquid, past the tolerance of its own Psat
          EXPECT_FALSE(vapour.refusal.empty()) << what;
          continue;
        }
        EXPECT_GT(w.V, Vv) << what;
        EXPECT_NEAR(w.P, 1e5 * Psat * (1 - d), 1e-9 * 1e5 * Psat) << what;
      }
    }
  }
}

namespace {

// The pressure (bar) of a spinodal table at T (K), between two whole rows.
double spinodalPressure(const std::vector<double>& table, double T)
{
  for (std::size_t r = 0; r + 1 < table.size() / SharedTables::kSpinodalStride; ++r) {
    const double* a = &table[r * SharedTables::kSpinodalStride];
    const double* b = a + SharedTables::kSpinodalStride;
    if (T >= std::min(a[0], b[0]) && T <= std::max(a[0], b[0]))
      return a[1] + (T - a[0]) / (b[0] - a[0]) * (b[1] - a[1]);
  }
  return NAN;
}

}  // namespace

// Below the critical temperature a side has a state exactly where the model's own spinodal
// tables say so: the liquid above its spinodal pressure (stretched below 0 bar), the vapour
// below its spinodal pressure; 1 % past a spinodal the side is refused and the other side is
// named. Above the critical temperature there is one fluid, which either side asks for (it was
// found by the side of the critical volume only: "only liquid" above 322 kg/m3), named
// supercritical fluid; its volume against IAPWS-95 (python iapws) at 700 C.
TEST(SolvedState, ASideHasAStateExactlyUpToItsSpinodal)
{
  const SharedTables& t = *referenceTables();
  DocumentCore doc(0, referenceTables());
  for (double celsius = 25; celsius < 374; celsius += 50) {
    const double T = celsius + 273.15;
    const double liquid = spinodalPressure(t.splProperties, T);
    const double vapour = spinodalPressure(t.spgProperties, T);
    ASSERT_TRUE(std::isfinite(liquid) && std::isfinite(vapour)) << celsius;
    const struct {
      WaterSide side;
      double P;
      bool found;
    } cases[] = {
        {WaterSide::Liquid, liquid + 0.01 * std::fabs(liquid), true},
        {WaterSide::Liquid, liquid - 0.01 * std::fabs(liquid), false},
        {WaterSide::Liquid, 1000, true},
        {WaterSide::Vapour, 0.99 * vapour, true},
        {WaterSide::Vapour, 1.01 * vapour, false},
        {WaterSide::Vapour, 0.01 * vapour, true},
    };
    for (const auto& c : cases) {
      kaldux::WaterEOS& w = *doc.panelFluid();
      const SideSolve s = solveOnSide(w, t, T, c.P, c.side);
      const std::string what = std::to_string(celsius) + " C, " + std::to_string(c.P) + " bar";
      ASSERT_EQ(s.found, c.found) << what;
      if (s.found) {
        EXPECT_EQ(w.errorflag, 0) << what;
        EXPECT_NEAR(w.P, 1e5 * c.P, 1e-6 * std::fabs(1e5 * c.P) + 1) << what;
        EXPECT_EQ(sideOfState(t, w, T, w.V), c.side) << what;
      } else {
        EXPECT_EQ(w.errorflag, 1) << what;
        if (c.P > 0) {
          EXPECT_TRUE(s.otherSide.has_value()) << what << ": the other side exists";
        }
      }
    }
  }
  const struct {
    double P;  // bar
    double V;  // cm3/mol, IAPWS-95
  } supercritical[] = {{50, 1594.6780}, {300, 245.97073}, {3000, 29.264079}};
  for (const auto& c : supercritical) {
    const double T = 700 + 273.15;
    for (const WaterSide side : {WaterSide::Liquid, WaterSide::Vapour}) {
      kaldux::WaterEOS& w = *doc.panelFluid();
      const SideSolve s = solveOnSide(w, t, T, c.P, side);
      ASSERT_TRUE(s.found) << c.P << " bar: the one fluid from either side";
      EXPECT_EQ(w.errorflag, 0) << c.P;
      EXPECT_NEAR(1e6 * w.V, c.V, 2e-5 * c.V) << c.P;
      EXPECT_STREQ(fluidName(t, w, T, w.V), "supercritical fluid") << c.P;
    }
  }
}

// The other pairs of given quantities find the state of the side asked for from the given
// values alone: the model object left at any state before gives the same state; the other side
// is named with its state where it has the one asked for. IAPWS-95 (python iapws 1.5, its
// Helmholtz function solved for the pair). At and above the critical temperature water is one
// fluid, which either side asked for finds.
TEST(SolvedState, EveryPairFindsTheStateOfTheSideAskedForFromItsValuesAlone)
{
  enum Pair { TV, PV, TS, PS };
  struct Case {
    const char* what;
    Pair pair;
    double given, value;  // T K or P bar; V m3/mol or S J/(mol K)
    WaterSide side;
    bool found;           // else the other side has it
    double T, P;          // the state (K, bar)
  } cases[] = {
      {"subcooled vapour of 300 cm3/mol at 300 C", TV, 573.15, 3e-4, WaterSide::Vapour, true,
       573.15, 98.303380},
      {"the same asked as liquid", TV, 573.15, 3e-4, WaterSide::Liquid, false, 573.15,
       98.303380},
      {"liquid of 19 cm3/mol at 50 bar", PV, 50, 1.9e-5, WaterSide::Liquid, true, 389.772543,
       50},
      {"the same asked as vapour", PV, 50, 1.9e-5, WaterSide::Vapour, false, 389.772543, 50},
      {"subcooled vapour of 110 J/(mol K) at 200 C", TS, 473.15, 110, WaterSide::Vapour, true,
       473.15, 23.117088},
      {"compressed liquid of 40 J/(mol K) at 200 C", TS, 473.15, 40, WaterSide::Liquid, true,
       473.15, 867.80132},
      {"steam of 119.86 J/(mol K) at 100.76 bar", PS, 100.76, 119.86, WaterSide::Vapour, true,
       790.871623, 100.76},
      {"superheated liquid of 62 J/(mol K) at 100 bar", PS, 100, 62, WaterSide::Liquid, true,
       591.650002, 100},
      {"the same asked as vapour", PS, 100, 62, WaterSide::Vapour, false, 591.650002, 100},
      // above the critical temperature one fluid, whichever side is asked for
      {"fluid of 100 cm3/mol at 500 C asked as liquid", TV, 773.15, 1e-4, WaterSide::Liquid,
       true, 773.15, 403.21463},
      {"the same asked as vapour", TV, 773.15, 1e-4, WaterSide::Vapour, true, 773.15,
       403.21463},
      {"steam of 119.86 J/(mol K) at 100.76 bar asked as liquid", PS, 100.76, 119.86,
       WaterSide::Liquid, true, 790.871623, 100.76},
  };
  for (const Case& c : cases) {
    for (const auto& [Tbefore, Vbefore] : {std::pair{300.0, 1.8e-5}, std::pair{19420.0, 3.2e-2},
                                           std::pair{775.0, 1e-4}}) {
      kaldux::WagnerPruss w(kaldux::kLiquid);
      w.calculateFromTV(Tbefore, Vbefore, 0);  // whatever the object held before
      const SharedTables& t = *referenceTables();
      const SideSolve s = c.pair == TV   ? solveAtTVOnSide(w, t, c.given, c.value, c.side)
                          : c.pair == PV ? solveAtPVOnSide(w, t, c.given, c.value, c.side)
                          : c.pair == TS ? solveAtTSOnSide(w, t, c.given, c.value, c.side)
                                         : solveAtPSOnSide(w, t, c.given, c.value, c.side);
      const std::string what = std::string(c.what) + " after " + std::to_string(Tbefore) + " K";
      ASSERT_EQ(s.found, c.found) << what;
      const double T = c.found ? w.T : s.otherT, P = c.found ? 1e-5 * w.P : s.otherP;
      EXPECT_NEAR(T, c.T, 1e-4) << what;
      EXPECT_NEAR(P, c.P, 2e-5 * c.P) << what;
      if (c.found) {
        EXPECT_EQ(w.errorflag, 0) << what;
        if (isBelowCriticalTemperature(w, w.T)) {
          EXPECT_EQ(sideOfState(t, w, w.T, w.V), c.side) << what;
        }
      } else {
        EXPECT_NE(w.errorflag, 0) << what;
        ASSERT_TRUE(s.otherSide) << what;
        EXPECT_NE(*s.otherSide, c.side) << what;
      }
    }
  }
}

TEST(SolvedState, TheCompressedLiquidFarBelowTheSaturatedLiquidIsSolved)
{
  // IAPWS-95 (python3-iapws, R = 8.314371 J/(mol K)); the library's R = 8.31434 shifts the
  // volumes by about 4 ppm
  const SharedTables& t = *referenceTables();
  DocumentCore doc(0, referenceTables());
  const struct {
    double celsius, P, V;  // C, bar, cm3/mol
  } cases[] = {
      {25, 300000, 8.4343},
      {25, 999999, 6.2714},
      {50, 999999, 6.3399},
  };
  kaldux::WaterEOS& w = *doc.panelFluid();
  ASSERT_TRUE(solveOnSide(w, t, 473.15, 100, WaterSide::Liquid).found);  // another state first
  for (const auto& c : cases) {
    const double T = c.celsius + 273.15;
    const std::string what = std::to_string(c.celsius) + " C, " + std::to_string(c.P) + " bar";
    const SideSolve s = solveOnSide(w, t, T, c.P, WaterSide::Liquid);
    EXPECT_TRUE(s.found) << what;
    if (!s.found)
      continue;
    EXPECT_EQ(w.errorflag, 0) << what;
    EXPECT_NEAR(1e6 * w.V, c.V, 2e-4 * c.V) << what;
    EXPECT_NEAR(w.P, 1e5 * c.P, 1e-6 * 1e5 * c.P) << what;
    EXPECT_DOUBLE_EQ(w.T, T) << what;
    EXPECT_GT(w.Cp, 0) << what;
    EXPECT_EQ(sideOfState(t, w, T, w.V), WaterSide::Liquid) << what;
  }
}

// Where a model's spinodal table has a gap (rows left out), the message names no spinodal volume
// made up across it but what the model's TV says of the state: Anderko H2O at 350 K and 40
// cm3/mol was said to lie between spinodals of 39.1804 and 832.812 cm3/mol, the liquid's
// interpolated between its rows at 381 and 325.6 K; the model puts the state between its
// spinodals, dP/dV >= 0 there. Where the tables know the spinodals they are named.
TEST(SolvedState, NoSpinodalVolumeIsNamedAcrossAGapOfTheTables)
{
  const SharedTablesPtr tables = computeWaterModelTables(waterModelNumberOfName("AnderkoPitzer"));
  const std::unique_ptr<kaldux::WaterEOS> w = createWaterModel(waterModelNumberOfName("AnderkoPitzer"));
  const SideNames names{"liquid", "vapour"};
  const struct {
    double T, V;  // K, cm3/mol
    const char* said;
  } cases[] = {
      {350, 40,
       "Water of 40 cm3/mol at 76.85 \u00b0C is no phase (dP/dV >= 0: a volume between the "
       "spinodals): the water model has no state there, not even a metastable one."},
      {500, 60, "Water of 60 cm3/mol at 226.85 \u00b0C lies between its liquid and vapour "
                "spinodals ("},
  };
  for (const auto& c : cases) {
    for (const WaterSide side : {WaterSide::Liquid, WaterSide::Vapour}) {
      const SideSolve s = solveAtTVOnSide(*w, *tables, c.T, 1e-6 * c.V, side);
      ASSERT_FALSE(s.found) << c.T;
      const std::string m = noPairStateOnSideMessage(*tables, *w, GivenPair::TemperatureVolume,
                                                     c.T, 1e-6 * c.V, side, s, names);
      EXPECT_EQ(m.rfind(c.said, 0), 0u) << m;
      EXPECT_EQ(w->errorflag, 1) << c.T;
    }
  }
}

// Saul and Wagner's critical point (647.067 K, 220.6134 bar) lies below water's: between the two
// temperatures its one fluid above IAPWS-95's vapour spinodal (220.5633 bar at 647.067 K) is
// none of water's, as the console's TP and TV say; the panel's solve said nothing of it there,
// where it takes the model's states as one fluid.
TEST(SolvedState, AboveAModelsCriticalTemperatureWatersSpinodalStillHolds)
{
  kaldux::Saul w(kaldux::kLiquid);
  ASSERT_LT(w.criticalTemperature, kaldux::WaterEOS::kTc);
  const SharedTables none;
  for (const WaterSide side : {WaterSide::Vapour, WaterSide::Liquid}) {
    const SideSolve s = solveOnSide(w, none, 647.08, 220.62, side);
    EXPECT_FALSE(s.found) << "V " << 1e6 * w.V << " cm3/mol";
    EXPECT_NE(s.refusal.find("water has no vapour at 373.93 \u00b0C above"), std::string::npos)
        << s.refusal;
  }
  // far from water's spinodal the one fluid is served
  const SideSolve s = solveOnSide(w, none, 647.08, 250, WaterSide::Liquid);
  EXPECT_TRUE(s.found) << s.refusal;
}
