// Saturation and metastable points of water on the reference model: each answer is checked by
// evaluating a fresh model at it (equal fugacities and pressures, the given entropy,
// dP/dV = 0), and the saturation states against the IAPWS-95 release.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "kaldux/eos/anderko/Anderko.h"
#include "kaldux/eos/anderko/AnderkoH2O.h"
#include "kaldux/eos/duan/DuanH2O.h"
#include "kaldux/water/HGK.h"
#include "kaldux/water/Hill.h"
#include "kaldux/water/Keenan.h"
#include "kaldux/water/Saul.h"
#include "kaldux/water/WagnerPruss.h"
#include "water/SaturationTable.h"

using namespace kaldux;
using watertest::kSaturationTable;
using watertest::SaturationCase;

namespace {

constexpr double kM = 0.018015268;  // kg/mol
constexpr double R = 8.31434;

// A fresh model at (T, V).
struct Evaluated {
  double f, P, S, A_VV, A_VVV;
};

Evaluated evaluateAt(double T, double V)
{
  WagnerPruss water(kLiquid);
  water.temperature(T);
  water.volume(V);
  water.calculate_fugacities();
  water.calculate_state_functions();
  water.calculate_critical_parameters_of_pure_fluid();
  return {water.fugacity[0], water.P, water.S, water.A_VV, water.A_VVV};
}

// The liquid at Vl and the vapour at Vv coexist at T: equal fugacities and pressures.
void expectCoexisting(double T, double Vl, double Vv)
{
  const Evaluated l = evaluateAt(T, Vl);
  const Evaluated v = evaluateAt(T, Vv);
  EXPECT_NEAR(l.f, v.f, 1e-9 * v.f) << "fugacities at " << T << " K";
  // the liquid's pressure: a small difference of rho R T and its residual part
  EXPECT_NEAR(l.P, v.P, 1e-9 * v.P + 1e-12 * R * T / Vl) << "pressures at " << T << " K";
}

// dP/dV = -A_VV vanishes at (T, V) to a fraction of R T / V^2, on the liquid (A_VVV < 0) or
// the vapour branch.
void expectSpinodal(double T, double V, bool liquid, double tolerance = 1e-8)
{
  const Evaluated e = evaluateAt(T, V);
  EXPECT_NEAR(e.A_VV, 0, tolerance * R * T / (V * V)) << T << " K, " << V << " m3/mol";
  if (liquid)
    EXPECT_LT(e.A_VVV, 0);
  else
    EXPECT_GT(e.A_VVV, 0);
}

}  // namespace

// --- Saturation at a pressure -----------------------------------------------------------------

class SaturationAtPressure : public testing::TestWithParam<SaturationCase> {};

// At the release's saturation pressures the saturation temperature, both densities,
// enthalpies and entropies are the release's (Table 8).
TEST_P(SaturationAtPressure, MatchesTheRelease)
{
  const SaturationCase& c = GetParam();
  const watertest::LibrarySaturation lib = watertest::librarySaturation(c);
  WagnerPruss water(kLiquid);
  water.calculateTheSaturationTemperature(lib.P, 0);
  ASSERT_EQ(water.errorflag, 0);
  // nine digits of the pressure fix T to about 5e-9 / (d ln P / d ln T)
  EXPECT_NEAR(water.T, c.T, 1e-9 * c.T);
  EXPECT_NEAR(kM / water.Vl, c.rhoL, 2 * watertest::ninthDigit(c.rhoL));
  EXPECT_NEAR(kM / water.Vv, c.rhoV, 3 * watertest::ninthDigit(c.rhoV));

  // left at the saturated vapour, with the enthalpy of vaporisation
  EXPECT_EQ(water.V, water.Vv);
  const double hV = water.H / kM * 1e-3, sV = water.S / kM * 1e-3;
  const double hL = (water.H - water.deltaHvap) / kM * 1e-3;
  EXPECT_NEAR(hV, lib.hV, 2 * watertest::ninthDigit(lib.hV));
  EXPECT_NEAR(sV, lib.sV, 2 * watertest::ninthDigit(lib.sV));
  // h' at 275 K (7.76 kJ/kg) is a small difference of terms of some 2500 kJ/kg
  EXPECT_NEAR(hL, lib.hL, 2 * watertest::ninthDigit(lib.hL) + 1e-9 * lib.hV);
  water.volume(water.Vl);
  water.calculate_state_functions();
  EXPECT_NEAR(water.S / kM * 1e-3, lib.sL, 2 * watertest::ninthDigit(lib.sL) + 1e-10 * lib.sV);

  expectCoexisting(water.T, water.Vl, water.Vv);
  EXPECT_NEAR(evaluateAt(water.T, water.Vv).P, 1e5 * lib.P, 1e-10 * 1e5 * lib.P);
}

// At 275 K (0.007 bar) the fitted vapour start (1 m3/mol, a third of the answer) is too far
// for the solve: that state is reached from T and from its entropies below.
INSTANTIATE_TEST_SUITE_P(
    WaterEOS, SaturationAtPressure, testing::Values(kSaturationTable[1], kSaturationTable[2]),
    [](const testing::TestParamInfo<SaturationCase>& info) {
      return std::string(info.param.name);
    });

// The start values are the pressure fits, with the vapour fit (or 1 m3/mol where it is
// negative) at every pressure: none of the overrides of the start-value operation.
TEST(WaterEOSSaturation, SaturationSolveStartsFromThePressureFits)
{
  EXPECT_EQ(WaterEOS::startTemperatureFromP(1), 372.722156272888);
  struct Start {
    double P, Vl0, Vv0, tolVv;
  };
  for (const Start& s : {Start{1, 18.59e-6, 34.2e-3, 0.05e-3}, Start{10, 20.16e-6, 3.283e-3, 1e-6},
                         Start{0.1, 18.1e-6, 1.0, 0}, Start{0.022, 18.06e-6, 1.0, 0},
                         Start{220.6, 54.56e-6, 57.33e-6, 0.05e-6}}) {
    SCOPED_TRACE(s.P);
    WagnerPruss water(kLiquid);
    water.calculateTheSaturationTemperature(s.P, 0);
    EXPECT_EQ(water.Ptarget, 1e5 * s.P);
    EXPECT_NEAR(water.Vl0, s.Vl0, 0.02 * s.Vl0);
    EXPECT_NEAR(water.Vv0, s.Vv0, s.tolVv);
  }
}

// Saturated across the pressure range, down to the low pressures where the vapour starts
// from 1 m3/mol.
TEST(WaterEOSSaturation, SaturationTemperatureAcrossTheCurve)
{
  for (double P : {0.01, 0.1, 1.0, 10.0, 100.0, 200.0, 220.0}) {
    SCOPED_TRACE(P);
    WagnerPruss water(kLiquid);
    water.calculateTheSaturationTemperature(P, 0);
    ASSERT_EQ(water.errorflag, 0);
    EXPECT_LT(water.Vl, water.Vv);
    EXPECT_NEAR(WaterEOS::saturationPressureWagnerPruss(water.T) / (1e5 * P), 1.0, 1e-4);
    expectCoexisting(water.T, water.Vl, water.Vv);
    EXPECT_GT(water.deltaHvap, 0);
  }
}

// The saturation at a pressure from the start values of the expansion work and the work
// diagram: where the low-pressure vapour start (ten times the volume) misled the solve (bands
// near 0.035, 0.07, 0.11 and 0.18 bar), the ideal-gas start finds the state.
TEST(WaterEOSSaturation, SaturationFromPAlsoWhereTheVapourStartMisleads)
{
  for (double P : {0.0354, 0.07, 0.1118, 0.1816, 0.19, 1.0, 10.0, 200.0}) {
    SCOPED_TRACE(P);
    WagnerPruss water(kLiquid);
    water.solveSaturationFromP(P);
    ASSERT_EQ(water.errorflag, 0);
    EXPECT_LT(water.Vl, water.Vv);
    EXPECT_NEAR(WaterEOS::saturationPressureWagnerPruss(water.T) / (1e5 * P), 1.0, 1e-4);
    expectCoexisting(water.T, water.Vl, water.Vv);
  }
  WagnerPruss water(kLiquid);
  water.solveSaturationFromP(250);
  EXPECT_EQ(water.errorflag, 1) << "above the critical pressure";
}

// Every water model solves its saturation at T and at P across its whole two-phase range: from
// the triple point (or, for the models whose saturated liquid is thermally unstable below it,
// the lowest state of their traced saturation curve) up to their own critical point, at 50
// temperatures and 50 pressures and next to the critical point. Each answer holds two phases
// at the asked T or P, Psat and Tsat are each other's inverse, and the states lie within the
// model's own agreement with water of IAPWS-95 (the reference model).
TEST(WaterEOSSaturation, EveryWaterModelAcrossItsTwoPhaseRange)
{
  struct Model {
    const char* name;
    std::function<std::unique_ptr<WaterEOS>()> make;
    double Tlow, Thigh;  // K; 0: up to the model's critical temperature
    double dT, dP;       // its agreement with IAPWS-95: K, relative
  };
  const Model models[] = {
      {"IAPWS-95", [] { return std::make_unique<WagnerPruss>(kLiquid); }, 273.16, 0, 1e-6, 1e-8},
      // the others up to where their saturated liquid (Saul and Wagner's vapour) passes water's
      // spinodal, and pairs are refused (SaturatedPairsAreServedWhereTVServesBothPhases)
      {"Anderko H2O", [] { return std::make_unique<AnderkoH2O>(kLiquid); }, 399.28, 643.19, 1.4,
       0.026},
      // its saturation is refused from 530 K, where the band it does not serve begins
      {"Hill", [] { return std::make_unique<Hill>(kLiquid); }, 273.16, 530, 0.3, 0.0045},
      {"Saul and Wagner", [] { return std::make_unique<Saul>(kLiquid); }, 273.16, 646.63, 0.04,
       0.003},
      {"HGK", [] { return std::make_unique<HGK>(kLiquid); }, 273.16, 646.09, 0.09, 0.0013},
      {"Keenan", [] { return std::make_unique<Keenan>(kLiquid); }, 273.16, 645.73, 0.15, 0.003},
      {"Duan", [] { return std::make_unique<DuanH2O>(kLiquid, 0); }, 501.21, 635.33, 7.5, 0.2},
  };
  WagnerPruss reference(kLiquid);
  testing::internal::CaptureStdout();  // the solver's words on refused trial points
  testing::internal::CaptureStderr();
  for (const Model& m : models) {
    SCOPED_TRACE(m.name);
    const std::unique_ptr<WaterEOS> water = m.make();
    const double Tc = water->criticalTemperature;
    const double Thigh = m.Thigh > 0 ? m.Thigh : Tc - 1e-3;
    std::vector<double> temperatures;
    for (int k = 0; k < 50; ++k)
      temperatures.push_back(m.Tlow + (Thigh - m.Tlow) * k / 49);
    if (m.Thigh == 0)
      for (double below : {0.6, 0.5, 0.4, 0.3, 0.1, 0.01})
        temperatures.push_back(Tc - below);
    // Psat(T), and Tsat of that pressure again
    for (double T : temperatures) {
      water->calculateTheSaturationPressure(T);
      if (!water->holdsSaturationAtT(T)) {
        ADD_FAILURE() << "no saturation at " << T << " K";
        continue;
      }
      const double P = 1e-5 * water->P;
      if (T < WaterEOS::kTc - 0.01) {
        reference.calculateTheSaturationPressure(T);
        EXPECT_NEAR(P, 1e-5 * reference.P, m.dP * P) << T << " K";
      }
      water->calculateTheSaturationTemperature(P, 0);
      EXPECT_TRUE(water->holdsSaturationAtP(P)) << P << " bar";
      EXPECT_NEAR(water->T, T, 2e-7 * T) << P << " bar";
    }
    // Tsat(P) at pressures evenly spaced in ln P over the same range
    water->calculateTheSaturationPressure(m.Tlow);
    const double Plow = 1e-5 * water->P;
    water->calculateTheSaturationPressure(Thigh);
    const double Phigh = 1e-5 * water->P;
    for (int k = 0; k < 50; ++k) {
      const double P = Plow * std::exp(std::log(Phigh / Plow) * k / 49);
      water->calculateTheSaturationTemperature(P, 0);
      if (!water->holdsSaturationAtP(P)) {
        ADD_FAILURE() << "no saturation at " << P << " bar";
        continue;
      }
      EXPECT_LT(water->T, Tc);
      if (P < 1e-5 * WaterEOS::kPc - 0.05) {
        reference.calculateTheSaturationTemperature(P, 0);
        EXPECT_NEAR(water->T, reference.T, m.dT) << P << " bar";
      }
    }
  }
  testing::internal::GetCapturedStderr();
  testing::internal::GetCapturedStdout();
}

// Next to water's critical point some models give a saturated liquid stretched below water's
// liquid spinodal (Saul and Wagner: a vapour compressed above its vapour spinodal), which TV
// refuses as none of water's: the saturation refuses that pair too, says why and where the
// model's pairs are served, and serves them below; above water's critical temperature, where
// water is one fluid, it serves none. The edges bracketed by a scan of psat and TV at steps of
// 0.02 to 0.05 K.
TEST(WaterEOSSaturation, SaturatedPairsAreServedWhereTVServesBothPhases)
{
  struct Model {
    const char* name;
    std::function<std::unique_ptr<WaterEOS>()> make;
    double servedUpTo, refusedFrom;  // K, the scan's bracket of the band's lower edge
    const char* side;                // the phase refused
    double above;                    // K, above water's Tc, below the model's own; 0: none
  };
  const Model models[] = {
      {"Anderko H2O", [] { return std::make_unique<AnderkoH2O>(kLiquid); }, 643.15, 643.2,
       "liquid", 648.0},
      {"Saul and Wagner", [] { return std::make_unique<Saul>(kLiquid); }, 646.62, 646.64, "vapour",
       0},
      {"HGK", [] { return std::make_unique<HGK>(kLiquid); }, 646.08, 646.1, "liquid", 647.11},
      {"Keenan", [] { return std::make_unique<Keenan>(kLiquid); }, 645.72, 645.74, "liquid",
       647.2},
      {"Duan", [] { return std::make_unique<DuanH2O>(kLiquid, 0); }, 635.3, 635.35, "liquid",
       650.0},
  };
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  // TV's judge of one state on a fresh object of the model: empty for a state it serves
  const auto tv = [](const Model& m, double T, double V) {
    const std::unique_ptr<WaterEOS> w = m.make();
    w->calculateFromTV(T, V, 0);
    return w->judgeStateAtTV(V);
  };
  // the pair at T, both phases served by TV
  const auto servesBoth = [&tv](const Model& m, WaterEOS& w, double T) {
    w.calculateTheSaturationPressure(T);
    EXPECT_TRUE(w.holdsSaturationAtT(T)) << T << " K: " << w.refusal;
    EXPECT_EQ(tv(m, T, w.Vl), "") << T << " K";
    EXPECT_EQ(tv(m, T, w.Vv), "") << T << " K";
  };
  for (const Model& m : models) {
    SCOPED_TRACE(m.name);
    const std::unique_ptr<WaterEOS> w = m.make();
    servesBoth(m, *w, m.servedUpTo);
    // above water's critical temperature no pair, though the model's own Tc lies higher
    if (m.above > 0) {
      w->calculateTheSaturationPressure(m.above);
      EXPECT_NE(w->errorflag, 0) << m.above << " K";
      EXPECT_NE(w->refusal.find("water has no saturation above its critical temperature"),
                std::string::npos)
          << w->refusal;
    }
    // refused at the bracket's top and next to water's critical point, by T and by P
    for (double T : {m.refusedFrom, 0.5 * (m.refusedFrom + WaterEOS::kTc), WaterEOS::kTc - 0.01}) {
      if (!(T < w->criticalTemperature))
        continue;
      w->calculateTheSaturationPressure(T);
      EXPECT_NE(w->errorflag, 0) << T << " K";
      EXPECT_NE(w->refusal.find(std::string("its saturated ") + m.side + " is refused: water has no " +
                                m.side),
                std::string::npos)
          << w->refusal;
      EXPECT_NE(w->refusal.find(" serves saturated pairs up to "), std::string::npos) << w->refusal;
    }
    // the band's lower edge lies in the scan's bracket, its upper one at water's Tc
    const FluidPhase::RefusedSaturationBand band = w->refusedSaturationBandAround(m.refusedFrom);
    EXPECT_GT(band.below, m.servedUpTo);
    EXPECT_LT(band.below, m.refusedFrom);
    // the band's upper one: none, no pair being served above it
    EXPECT_TRUE(std::isnan(band.above)) << band.above;
    // the saturation at the edge's pressure is refused above it, from P as from T
    w->calculateTheSaturationPressure(band.below);
    ASSERT_EQ(w->errorflag, 0);
    const double edgeP = 1e-5 * w->P;
    w->calculateTheSaturationTemperature(edgeP * 1.0005, 0);
    EXPECT_NE(w->errorflag, 0) << edgeP * 1.0005 << " bar";
    EXPECT_NE(w->refusal.find("is refused: water has no"), std::string::npos) << w->refusal;
    w->calculateTheSaturationTemperature(edgeP * 0.9995, 0);
    EXPECT_EQ(w->errorflag, 0) << edgeP * 0.9995 << " bar: " << w->refusal;
  }
  testing::internal::GetCapturedStderr();
  testing::internal::GetCapturedStdout();
}

// The hottest pair each model serves next to water's critical point lies where its saturation
// pressure meets IAPWS-95's spinodal pressure (python iapws; Saul and Wagner's vapour, the
// others' liquid). The edge lies on a grid of 1e-7 K: the same double whichever refused
// temperature its search starts from, in a fresh thread or after another model's search, and
// through the hottest pair the saturation names; the pair a grid step above is refused.
TEST(WaterEOSSaturation, HottestServedPairIsTheSameFromEveryStart)
{
  struct Model {
    const char* name;
    std::function<std::unique_ptr<WaterEOS>()> make;
    double edge;        // K
    double spinodalP;   // bar, IAPWS-95's at the edge on the refused side
    double start[2];    // K, refused temperatures the search starts from
  };
  const Model models[] = {
      {"Saul and Wagner", [] { return std::make_unique<Saul>(kLiquid); }, 646.6357913,
       219.458486039372, {646.64, 647.0}},
      {"HGK", [] { return std::make_unique<HGK>(kLiquid); }, 646.0986155, 217.852493421711,
       {646.1, 646.9}},
      {"Keenan", [] { return std::make_unique<Keenan>(kLiquid); }, 645.7387546, 216.813099792792,
       {645.74, 646.5}},
      {"Anderko H2O", [] { return std::make_unique<AnderkoH2O>(kLiquid); }, 643.1988162,
       209.054209999575, {643.2, 645.0}},
      {"Duan", [] { return std::make_unique<DuanH2O>(kLiquid, 0); }, 635.3327556,
       182.975171551358, {635.35, 640.0}},
  };
  constexpr double kGridStep = 1e-7;  // K
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  // each search in a thread of its own: nothing kept from any search before
  const auto fresh = [](const auto& ask) {
    double value = std::nan("");
    std::thread([&] { value = ask(); }).join();
    return value;
  };
  for (const Model& m : models) {
    SCOPED_TRACE(m.name);
    for (double start : m.start)
      EXPECT_EQ(fresh([&] { return m.make()->refusedSaturationBandAround(start).below; }), m.edge)
          << "from " << start << " K";
    EXPECT_EQ(fresh([&] { return m.make()->hottestServedSaturationOfWater(); }), m.edge);
    // served at the edge, at IAPWS-95's spinodal pressure; refused a grid step above
    const std::unique_ptr<WaterEOS> w = m.make();
    w->calculateTheSaturationPressure(m.edge);
    EXPECT_EQ(w->errorflag, 0) << w->refusal;
    EXPECT_NEAR(1e-5 * w->P, m.spinodalP, 1e-6);
    w->calculateTheSaturationPressure(m.edge + kGridStep);
    EXPECT_NE(w->errorflag, 0);
    EXPECT_NE(w->refusal.find("is refused: water has no"), std::string::npos) << w->refusal;
  }
  // one thread, each model searched after the one before, from the other start
  std::thread([&] {
    for (const Model& m : models)
      EXPECT_EQ(m.make()->refusedSaturationBandAround(m.start[1]).below, m.edge) << m.name;
  }).join();
  testing::internal::GetCapturedStderr();
  testing::internal::GetCapturedStdout();
}

// The saturation temperatures of IAPWS-95 (python iapws) at the low pressures where the solve
// failed from its fitted start (a vapour start of 1 m3/mol): 0.0062 to 0.05 bar.
TEST(WaterEOSSaturation, SaturationTemperatureAtLowPressures)
{
  struct Case {
    double P, T;  // bar, K
  };
  const Case cases[] = {{0.0062, 273.34663426}, {0.007, 275.03095178}, {0.0087, 278.10763991},
                        {0.047, 304.92745573},  {0.05, 306.02425509}};
  for (const Case& c : cases) {
    WagnerPruss water(kLiquid);
    water.calculateTheSaturationTemperature(c.P, 0);
    EXPECT_EQ(water.errorflag, 0) << c.P;
    // the library's gas constant (8.31434 against 8.314371 J/(mol K)) moves T by 6e-5 K
    EXPECT_NEAR(water.T, c.T, 1e-4) << c.P;
    expectCoexisting(water.T, water.Vl, water.Vv);
  }
}

// Every water model's isotherms turn back between its spinodals, each at other volumes: a volume
// solve there failed with errorflag 0 (a root with dP/dV < 0 between two turns). Whatever the
// model, a solve now fails or ends on a stable branch: no turn of the isotherm below the root
// (down to half of it) or none above it (up to 1000 times it), followed in steps of 0.2 %.
// Hill's vapour-start roots at 640 K and 203 bar (Cv 0.22 J/(mol K), below the 3R/2 of any
// fluid) and at 643.3 K and 1000 bar (235 kg/m3, a negative heat capacity) lie beyond its
// range: those solves are refused (hillBeyondRange).
template <class Model>
void expectVolumeSolvesOffTheTurns(const char* name, bool hillBeyondRange = false)
{
  struct Case {
    double T, P;  // K, bar
    int kind;
    bool solves;  // a state every model has (near the critical point, from the vapour start)
  } cases[] = {{500, -1000, kLiquid, false}, {600, 1, kLiquid, false},
               {590, 150, kVapour, false},   {550, 100, kVapour, false},
               {640, 203, kVapour, true},    {643.3, 1000, kVapour, true}};
  for (const Case& c : cases) {
    Model water(c.kind);
    water.temperature(c.T);
    water.pressure(c.P);
    testing::internal::CaptureStdout();
    water.calculate_molar_volume();
    testing::internal::GetCapturedStdout();
    if (hillBeyondRange && c.T >= 640) {
      EXPECT_EQ(water.errorflag, 1) << name << " " << c.T << " K " << c.P << " bar";
    } else if (c.solves) {
      EXPECT_EQ(water.errorflag, 0) << name << " " << c.T << " K " << c.P << " bar";
    }
    if (water.errorflag != 0)
      continue;
    const double V = water.V;
    Model probe(kLiquid);
    probe.temperature(c.T);
    probe.calculate_fixed_parameters();
    probe.P = 1e5 * c.P;
    auto turns = [&](double from, double to, double ratio) {
      for (double v = from; ratio > 1 ? v < to : v > to; v *= ratio) {
        double f = 0, dfdV = 0;
        probe.equationForCalculating_V_FromTP(v, f, dfdV);
        probe.evaluationError = 0;
        if (probe.dPdV >= 0)
          return true;
      }
      return false;
    };
    double f = 0, dfdV = 0;
    probe.equationForCalculating_V_FromTP(V, f, dfdV);
    EXPECT_NEAR(f, 0, 1e-6 * std::fabs(1e5 * c.P)) << name << " " << c.T << " K " << c.P;
    EXPECT_LT(probe.dPdV, 0) << name << " " << c.T << " K " << c.P;
    EXPECT_FALSE(turns(V / 1.002, V / 2, 1 / 1.002) && turns(V * 1.002, 1000 * V, 1.002))
        << name << ": " << V << " m3/mol between turns at " << c.T << " K, " << c.P << " bar";
  }
}

TEST(WaterEOSSaturation, VolumeSolvesOfEveryWaterModelStayOffTheTurns)
{
  expectVolumeSolvesOffTheTurns<WagnerPruss>("IAPWS-95");
  expectVolumeSolvesOffTheTurns<HGK>("HGK");
  expectVolumeSolvesOffTheTurns<Hill>("Hill", true);
  expectVolumeSolvesOffTheTurns<Saul>("Saul");
  expectVolumeSolvesOffTheTurns<Keenan>("Keenan");
}

// The printed report: the saturation line, then the liquid's and the vapour's state reports.
TEST(WaterEOSSaturation, SaturationReport)
{
  WagnerPruss water(kLiquid);
  testing::internal::CaptureStdout();
  water.calculateTheSaturationTemperature(10, 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

  testing::internal::CaptureStdout();
  water.calculateTheSaturationTemperature(10, 1);
  const std::string out = testing::internal::GetCapturedStdout();
  char line[80];
  std::snprintf(line, sizeof line, "Saturation for P : %12.2f at T : %12.2f\nLiquid\n", 10.0,
                water.T);
  EXPECT_EQ(out.rfind(line, 0), 0u) << out;
  const std::size_t vapour = out.find("\nVapour\n");
  ASSERT_NE(vapour, std::string::npos);
  EXPECT_GT(vapour, std::string(line).size() + 100) << "the liquid's report comes first";
  EXPECT_GT(out.size(), vapour + 100) << "the vapour's report follows";
}

// A saturation by pressure next to and above the critical pressures is refused with its true
// reason. Water (IAPWS-95, python iapws) boils at 220.5 bar at 647.0435 K and at 220.52 bar at
// 647.0510 K, and has no saturation above 220.64 bar: only there is water's critical temperature
// the reason; below it a model whose pairs next to its critical point are none of water's ends
// at its hottest pair. Saul and Wagner's and IAPWS-95's own critical pressures end theirs.
TEST(WaterEOSSaturation, SaturationByPressureNextToTheCriticalPressuresSaysWhy)
{
  const struct Case {
    const char* name;
    std::function<std::unique_ptr<WaterEOS>()> make;
    double P;            // bar
    const char* reason;  // in the refusal
    const char* served;  // the hottest pair served, in the refusal
  } cases[] = {
      {"HGK", [] { return std::make_unique<HGK>(kLiquid); }, 220.5,
       "its saturation ends at that hottest pair", "646.0986155 K"},
      {"HGK", [] { return std::make_unique<HGK>(kLiquid); }, 220.52,
       "its saturation ends at that hottest pair", "646.0986155 K"},
      {"HGK", [] { return std::make_unique<HGK>(kLiquid); }, 220.7,
       "water has no saturation above its critical temperature", "646.0986155 K"},
      {"Keenan", [] { return std::make_unique<Keenan>(kLiquid); }, 220.5,
       "its saturation ends at that hottest pair", "645.7387546 K"},
      {"Anderko H2O", [] { return std::make_unique<AnderkoH2O>(kLiquid); }, 220.5,
       "its saturation ends at that hottest pair", "643.1988162 K"},
      {"Duan", [] { return std::make_unique<DuanH2O>(kLiquid, 0); }, 220.5,
       "its saturation ends at that hottest pair", "635.3327556 K"},
      {"Saul and Wagner", [] { return std::make_unique<Saul>(kLiquid); }, 220.614,
       "has no saturation at or above its critical pressure, 220.6133973 bar", "646.6357913 K"},
      {"Saul and Wagner", [] { return std::make_unique<Saul>(kLiquid); }, 220.615,
       "has no saturation at or above its critical pressure, 220.6133973 bar", "646.6357913 K"},
      {"Saul and Wagner", [] { return std::make_unique<Saul>(kLiquid); }, 300,
       "has no saturation at or above its critical pressure, 220.6133973 bar", "646.6357913 K"},
      {"IAPWS-95", [] { return std::make_unique<WagnerPruss>(kLiquid); }, 220.65,
       "has no saturation at or above its critical pressure, 220.64 bar", "647.0959999 K"},
      {"IAPWS-95", [] { return std::make_unique<WagnerPruss>(kLiquid); }, 250,
       "has no saturation at or above its critical pressure, 220.64 bar", "647.0959999 K"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.P) + " bar");
    const std::unique_ptr<WaterEOS> water = c.make();
    testing::internal::CaptureStdout();
    water->calculateTheSaturationTemperature(c.P, 0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(water->errorflag, 1);
    EXPECT_NE(water->refusal.find(c.reason), std::string::npos) << water->refusal;
    EXPECT_NE(water->refusal.find(std::string("up to ") + c.served), std::string::npos)
        << water->refusal;
    EXPECT_EQ(water->refusal.find("water has no saturation above its critical temperature") !=
                  std::string::npos,
              c.P > 1e-5 * WaterEOS::kPc && water->criticalTemperature > WaterEOS::kTc)
        << water->refusal;
  }
  // below Saul and Wagner's critical pressure its pairs above 646.6357 K hold a vapour past
  // IAPWS-95's spinodal: the refusal names the vapour, and the state left is that pair
  for (double P : {220.5, 220.613}) {
    SCOPED_TRACE(P);
    Saul water(kLiquid);
    testing::internal::CaptureStdout();
    water.calculateTheSaturationTemperature(P, 0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(water.errorflag, 1);
    EXPECT_NE(water.refusal.find("its saturated vapour is refused: water has no vapour"),
              std::string::npos)
        << water.refusal;
    EXPECT_LT(water.T, water.criticalTemperature);
    EXPECT_LT(water.Vl, water.Vv);
    // the vapour named, to its six digits and the re-solve's last digit next to Tc
    const std::size_t at = water.refusal.find("gives there (");
    ASSERT_NE(at, std::string::npos) << water.refusal;
    const double named = std::strtod(water.refusal.c_str() + at + 13, nullptr);
    EXPECT_NEAR(1e6 * water.Vv, named, 1e-5 * named) << water.refusal;
  }
}

// Above the critical pressure and at pressures that are no pressure the solve fails; the
// routine still leaves an enthalpy difference and does not hang.
TEST(WaterEOSSaturation, NoSaturationAboveTheCriticalPressure)
{
  for (double P : {250.0, 400.0, 0.0, -1.0}) {
    SCOPED_TRACE(P);
    WagnerPruss water(kLiquid);
    water.calculateTheSaturationTemperature(P, 0);
    EXPECT_EQ(water.errorflag, 1);
  }
}

// --- Boiling and condensation points of given entropy -----------------------------------------

class PointsOfGivenEntropy : public testing::TestWithParam<SaturationCase> {};

// The release's saturated entropies give back its saturation temperature and densities.
TEST_P(PointsOfGivenEntropy, ReturnTheReleaseSaturationState)
{
  const SaturationCase& c = GetParam();
  const watertest::LibrarySaturation lib = watertest::librarySaturation(c);

  WagnerPruss boiling(kLiquid);
  const double sL = lib.sL * kM * 1e3;
  boiling.calculateBoilingPointFromS(sL);
  ASSERT_EQ(boiling.errorflag, 0);
  EXPECT_NEAR(boiling.T, c.T, 1e-8 * c.T);
  EXPECT_NEAR(kM / boiling.Vl, c.rhoL, 1e-8 * c.rhoL);
  EXPECT_NEAR(kM / boiling.Vv, c.rhoV, 1e-7 * c.rhoV);
  // left at the saturated liquid
  EXPECT_EQ(boiling.V, boiling.Vl);
  EXPECT_NEAR(boiling.S, sL, 1e-9 * std::fabs(sL) + 1e-11);
  EXPECT_NEAR(evaluateAt(boiling.T, boiling.Vl).S, sL, 1e-9 * std::fabs(sL) + 1e-11);
  expectCoexisting(boiling.T, boiling.Vl, boiling.Vv);

  WagnerPruss condensation(kLiquid);
  const double sV = lib.sV * kM * 1e3;
  condensation.calculateCondensationPointFromS(sV);
  ASSERT_EQ(condensation.errorflag, 0);
  EXPECT_NEAR(condensation.T, c.T, 1e-8 * c.T);
  EXPECT_NEAR(kM / condensation.Vl, c.rhoL, 1e-8 * c.rhoL);
  EXPECT_NEAR(kM / condensation.Vv, c.rhoV, 1e-7 * c.rhoV);
  // left at the saturated vapour
  EXPECT_EQ(condensation.V, condensation.Vv);
  EXPECT_NEAR(condensation.S, sV, 1e-10 * sV);
  EXPECT_NEAR(evaluateAt(condensation.T, condensation.Vv).S, sV, 1e-10 * sV);
  expectCoexisting(condensation.T, condensation.Vl, condensation.Vv);
}

INSTANTIATE_TEST_SUITE_P(
    WaterEOS, PointsOfGivenEntropy, testing::ValuesIn(kSaturationTable),
    [](const testing::TestParamInfo<SaturationCase>& info) {
      return std::string(info.param.name);
    });

// Start volumes (left in Vl0, Vv0) from the entropy fits, on both sides of their bounds:
// below 75 and from 75 on for the liquid, up to 100 and above for the vapour.
TEST(WaterEOSSaturation, EntropyFitsSwitchAtTheirBounds)
{
  struct Start {
    bool liquid;
    double S, Vl0, Vv0;  // cm3/mol
  };
  for (const Start& s : {Start{true, 30, 19.279, 11400.8}, Start{true, 74.999999, 42.167, 87.469},
                         Start{true, 75, 41.996, 81.433}, Start{false, 120, 20.084, 4309.16},
                         Start{false, 100, 26.922, 285.602},
                         Start{false, 100.000001, 26.785, 284.916}}) {
    SCOPED_TRACE(s.S);
    WagnerPruss water(kLiquid);
    if (s.liquid)
      water.calculateBoilingPointFromS(s.S);
    else
      water.calculateCondensationPointFromS(s.S);
    EXPECT_NEAR(water.Vl0 * 1e6, s.Vl0, 1e-4 * s.Vl0);
    EXPECT_NEAR(water.Vv0 * 1e6, s.Vv0, 1e-5 * s.Vv0);
    EXPECT_EQ(water.S0, s.S);
  }
}

// Entropies along the curve: at the answer the liquid (resp. vapour) has the entropy and
// coexists with the other phase; the fitted start temperature is close to it.
TEST(WaterEOSSaturation, BoilingAndCondensationPointsAlongTheCurve)
{
  struct Point {
    bool liquid;
    double S, T;  // J/(mol K), K (about)
  };
  for (const Point& p : {Point{true, 10, 309}, Point{true, 30, 406}, Point{true, 60, 581},
                         Point{true, 75, 645}, Point{false, 150, 310}, Point{false, 120, 444},
                         Point{false, 100, 592}, Point{false, 90, 636}}) {
    SCOPED_TRACE(p.S);
    WagnerPruss water(kLiquid);
    if (p.liquid)
      water.calculateBoilingPointFromS(p.S);
    else
      water.calculateCondensationPointFromS(p.S);
    ASSERT_EQ(water.errorflag, 0);
    EXPECT_NEAR(water.T, p.T, 3);
    EXPECT_NEAR(evaluateAt(water.T, p.liquid ? water.Vl : water.Vv).S, p.S, 1e-9 * p.S);
    expectCoexisting(water.T, water.Vl, water.Vv);
  }
}

// From (T, P): the entropy of the one-phase state that the volume solve finds there.
TEST(WaterEOSSaturation, PointsFromTemperatureAndPressure)
{
  WagnerPruss reference(kLiquid);
  reference.calculateFromTP(400, 100, 0);
  const double sLiquid = reference.S;
  WagnerPruss water(kLiquid);
  water.calculateBoilingPointFromTP(400, 100);
  ASSERT_EQ(water.errorflag, 0);
  EXPECT_NEAR(evaluateAt(water.T, water.Vl).S, sLiquid, 1e-9 * sLiquid);
  // a compressed liquid has less entropy than the saturated liquid of its temperature
  EXPECT_LT(water.T, 400);
  EXPECT_GT(water.T, 398);

  WagnerPruss vapour(kVapour);
  vapour.calculateFromTP(600, 10, 0);
  const double sVapour = vapour.S;
  vapour.calculateCondensationPointFromTP(600, 10);
  ASSERT_EQ(vapour.errorflag, 0);
  EXPECT_NEAR(evaluateAt(vapour.T, vapour.Vv).S, sVapour, 1e-10 * sVapour);
  expectCoexisting(vapour.T, vapour.Vl, vapour.Vv);
}

// An entropy that no saturated liquid has fails the solve without hanging.
TEST(WaterEOSSaturation, EntropyOffTheCurveFails)
{
  WagnerPruss water(kLiquid);
  water.calculateBoilingPointFromS(500);
  EXPECT_EQ(water.errorflag, 1);
  water.calculateCondensationPointFromS(std::nan(""));
  EXPECT_EQ(water.errorflag, 1);
}

// --- Spinodal points --------------------------------------------------------------------------

// Entropies below the critical entropy give the liquid spinodal, from it on the vapour one.
TEST(WaterEOSSaturation, SpinodalPointOfGivenEntropy)
{
  struct Point {
    double S, T, V;  // J/(mol K), K and cm3/mol (about)
  };
  for (const Point& p : {Point{30, 385, 21.3}, Point{50, 495, 24.9}, Point{70, 624, 35},
                         Point{85, 640, 81}, Point{100, 480, 871}}) {
    SCOPED_TRACE(p.S);
    WagnerPruss water(kLiquid);
    water.calculateTheSpinodalPointFromS(p.S);
    ASSERT_EQ(water.errorflag, 0);
    EXPECT_EQ(water.S0, p.S);
    EXPECT_NEAR(water.T, p.T, 0.05 * p.T);
    EXPECT_NEAR(water.V * 1e6, p.V, 0.15 * p.V);
    // the solve stops on its row-scaled residuals, which weigh S - S0 by 1/(dS/dV) ~ 1e-6
    EXPECT_NEAR(water.S, p.S, 1e-7 * p.S);
    EXPECT_NEAR(evaluateAt(water.T, water.V).S, p.S, 1e-7 * p.S);
    expectSpinodal(water.T, water.V, p.S < water.Sc, 2e-5);
  }
}

// The liquid spinodal at a pressure, negative pressures (tension) included.
TEST(WaterEOSSaturation, LiquidSpinodalAtPressure)
{
  struct Point {
    double P, T;  // bar, K (about)
  };
  for (const Point& p : {Point{-1000, 451}, Point{-500, 515}, Point{0, 593}, Point{100, 615}}) {
    SCOPED_TRACE(p.P);
    WagnerPruss water(kLiquid);
    water.calculateTheLiquidSpinodalTemperatureFromP(p.P);
    ASSERT_EQ(water.errorflag, 0);
    EXPECT_EQ(water.Ptarget, 1e5 * p.P);
    EXPECT_NEAR(water.T, p.T, 0.03 * p.T);
    const Evaluated e = evaluateAt(water.T, water.V);
    EXPECT_NEAR(e.P, 1e5 * p.P, 1e-9 * R * water.T / water.V);
    expectSpinodal(water.T, water.V, true);
  }
}

// The liquid spinodal a few bar below the critical pressure, where the solve in T and V from
// the fit's start failed (215.7 to 217 bar) or ended on the vapour side (217.0162 bar, S 82.62
// J/(mol K)): every pressure has its point, rising with the pressure. IAPWS-95 (python3-iapws,
// dP/drho = 0 on the liquid side solved in T and rho; R = 8.314371 against the model's 8.31434
// moves T by some 1e-6 of it).
TEST(WaterEOSSaturation, LiquidSpinodalNextToTheCriticalPressure)
{
  struct Point {
    double P, T, V, S;  // bar, K, cm3/mol, J/(mol K)
  };
  const Point points[] = {{1, 593.58802, 30.59386, 64.74782},
                          {215.7, 645.35963, 45.80494, 76.29874},
                          {216.0, 645.46120, 46.00696, 76.37308},
                          {216.5, 645.63148, 46.36866, 76.50411},
                          {217.0, 645.80304, 46.76680, 76.64549}};
  for (const Point& p : points) {
    SCOPED_TRACE(p.P);
    WagnerPruss water(kLiquid);
    water.calculateTheLiquidSpinodalTemperatureFromP(p.P);
    ASSERT_EQ(water.errorflag, 0);
    EXPECT_NEAR(water.T, p.T, 0.003);
    EXPECT_NEAR(1e6 * water.V, p.V, 0.005);
    EXPECT_NEAR(water.S, p.S, 0.002);
    EXPECT_NEAR(1e-5 * water.P, p.P, 1e-4);
    expectSpinodal(water.T, water.V, true);
  }
  // every hundredth of a bar from 200 bar to the last below the critical pressure: a liquid
  // point at that pressure, its temperature rising
  double previous = 0;
  for (double P = 200; P < 220.63; P += 0.01) {
    WagnerPruss water(kLiquid);
    water.calculateTheLiquidSpinodalTemperatureFromP(P);
    ASSERT_EQ(water.errorflag, 0) << P;
    ASSERT_NEAR(1e-5 * water.P, P, 1e-6) << P;
    ASSERT_LT(water.V, WaterEOS::kCriticalVolume) << P;
    ASSERT_GT(water.T, previous) << P;
    previous = water.T;
  }
}

// The same next to each model's own critical pressure: HGK found no liquid spinodal from 1 bar
// below its critical pressure (220.5283 bar) on, Keenan none in the last 0.02 bar below its
// 220.7871 bar (the bracket was water's, its critical volume water's), HGK none in its last
// 2e-5 bar (its fitted starts missed the spinodal a few microkelvin below its critical
// temperature). Every hundredth of a bar over the last 3 bar, then closer down to 3e-7 bar
// below Pc: a point at that pressure (to 1e-6 bar) on the model's liquid side, the first
// minimum of its isotherm coming from the liquid (a scan of the isotherm over the 5 % denser:
// the pressure falls all the way to the point), its temperature rising. HGK's isotherms have a
// second loop on the liquid side in the last kelvin below its critical point, from 217.8 bar:
// its temperature is not checked to rise, its point is the scan's.
TEST(WaterEOSSaturation, LiquidSpinodalNextToEachModelsCriticalPressure)
{
  auto check = [](auto make, const char* name, bool rising = true) {
    SCOPED_TRACE(name);
    const double Pc = 1e-5 * make()->criticalPressure;
    double previous = 0;
    // every 0.01 bar, and in the last 0.01 bar every 0.0002 bar, then 1e-5 to 3e-7 bar below Pc
    std::vector<double> pressures;
    // by whole steps: a sum of steps may land on Pc - 0.01 itself, the next list's first
    for (int i = 0; i < 299; ++i)
      pressures.push_back(Pc - 3 + 0.01 * i);
    for (double gap = 0.01; gap > 1e-5; gap -= 0.0002)
      pressures.push_back(Pc - gap);
    for (double gap : {2e-5, 1e-5, 5e-6, 2e-6, 1e-6, 5e-7, 3e-7})
      pressures.push_back(Pc - gap);
    for (const double P : pressures) {
      auto w = make();
      w->calculateTheLiquidSpinodalTemperatureFromP(P);
      ASSERT_EQ(w->errorflag, 0) << P;
      ASSERT_NEAR(1e-5 * w->P, P, 1e-6) << P;
      ASSERT_LT(w->V, w->Vc) << P;
      if (rising) {
        ASSERT_GT(w->T, previous) << P;
      }
      previous = w->T;
      // the isotherm's minimum: no lower pressure on either side
      const double T = w->T, V = w->V;
      for (double v : {V * (1 - 1e-4), V * (1 + 1e-4)}) {
        auto at = make();
        at->calculateFromTV(T, v, 0);
        ASSERT_GE(at->P, 1e5 * P - 1) << P << " bar, " << v;
      }
      // and the first one from the liquid side: the pressure falls from 5 % denser to V
      double above = std::numeric_limits<double>::infinity();
      for (int k = 0; k <= 100; ++k) {
        auto at = make();
        at->calculateFromTV(T, V * (0.95 + 0.0005 * k), 0);
        ASSERT_LE(at->P, above + 0.01) << P << " bar, " << V * (0.95 + 0.0005 * k);
        above = at->P;
      }
    }
  };
  check([] { return std::make_unique<WagnerPruss>(kLiquid); }, "IAPWS-95");
  check([] { return std::make_unique<HGK>(kLiquid); }, "HGK", false);
  check([] { return std::make_unique<Keenan>(kLiquid); }, "Keenan");
  check([] { return std::make_unique<Saul>(kLiquid); }, "Saul");
}

// The liquid spinodal temperature of a volume, printed when found.
TEST(WaterEOSSaturation, LiquidSpinodalAtVolume)
{
  for (double V : {2.2e-5, 2.5e-5, 3e-5}) {
    SCOPED_TRACE(V);
    WagnerPruss water(kLiquid);
    testing::internal::CaptureStdout();
    water.calculateTheLiquidSpinodalTemperatureFromV(V);
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(water.errorflag, 0);
    EXPECT_EQ(water.V, V);
    expectSpinodal(water.T, V, true);
    char line[120];
    std::snprintf(line, sizeof line, "Tsp : %12.2f K\t\t V : %12.2f cm3/mol\t\t Psp : %12.2f bar\n",
                  water.T, 1e6 * V, 1e-5 * water.P);
    EXPECT_EQ(out, line);
  }
  // the fit's start at 22 cm3/mol: about 382 K minus 3 K, near the answer
  WagnerPruss water(kLiquid);
  testing::internal::CaptureStdout();
  water.calculateTheLiquidSpinodalTemperatureFromV(2.2e-5);
  testing::internal::GetCapturedStdout();
  EXPECT_NEAR(water.T, 382, 10);
}

// Two lines with the numerical and the analytic Cp next to the critical point.
TEST(WaterEOSSaturation, HeatCapacityCheckNextToTheCriticalPoint)
{
  WagnerPruss water(kLiquid);
  testing::internal::CaptureStdout();
  water.checkCp();
  const std::string out = testing::internal::GetCapturedStdout();
  double numeric = 0, analytic = 0;
  ASSERT_EQ(std::sscanf(out.c_str(), "Cp (num.) %lf\nCp (ana.) %lf\n", &numeric, &analytic), 2)
      << out;
  EXPECT_DOUBLE_EQ(water.T, 647.096);
  // 220.64 bar is IAPWS-95's critical pressure: a heat capacity without bound, which no
  // difference follows; both ways give a large one
  EXPECT_GT(analytic, 1e5);
  EXPECT_GT(numeric, 1e5);

  // next to it, both ways to a few parts in 1e4 and the release's value (python3-iapws:
  // 177.503377 kJ/(kg K) at 647.096 K and 22.1 MPa)
  testing::internal::CaptureStdout();
  water.checkCpAt(647.096, 221);
  const std::string near = testing::internal::GetCapturedStdout();
  ASSERT_EQ(std::sscanf(near.c_str(), "Cp (num.) %lf\nCp (ana.) %lf\n", &numeric, &analytic), 2)
      << near;
  EXPECT_NEAR(analytic, 177503.377, 1e-6 * 177503.377);
  EXPECT_NEAR(numeric, analytic, 1e-3 * analytic);
}

// Within microkelvin of the critical temperature, where the phases' Gibbs energies differ by
// less than their rounding, the saturation is Maxwell's equal areas on the isotherm's loop,
// checked here on a fresh model: both volumes at the pressure to its rounding (about 1e-14 of
// it there), either side of Vc, and the area of P(V) - P between them nought (Simpson's rule
// on 200 steps) to 2 % of the loop's height times its width (the solve that scanned P for the
// loop left 12 % 1e-6 K below HGK's Tc, its pressure 1.5e-6 Pa high). The pressure falls from
// the critical one by the slope at 1e-3 K: python3-iapws 220.63732707 bar for IAPWS-95,
// 2.6729 bar/K (HGK's pairs next to its own Tc, 647.1228 K, lie above water's critical
// temperature and are served no more). IAPWS-95 1e-6 K below 647.096 K, python3-iapws's
// P(V) crosses 220.6399973268825 bar at 55.91816 and 55.97794 cm3/mol, within the band of
// 1.5e-4 cm3/mol where the rounding of P (3e-7 Pa on a slope of 3.7e-3 Pa mol/cm3) leaves
// the roots.
TEST(WaterEOSSaturation, NextToTheCriticalPointByEqualAreas)
{
  const struct Case {
    const char* name;
    std::function<std::unique_ptr<WaterEOS>()> make;
    double below;   // K under the model's critical temperature
    double P, dP;   // bar: expected and its tolerance
    double Vl, Vv;  // cm3/mol, to 1.5e-4; NaN: no reference
  } cases[] = {
      {"IAPWS-95 1e-6 K", [] { return std::make_unique<WagnerPruss>(kLiquid); }, 1e-6,
       220.64 - 2.6729e-6, 2e-8, 55.91816, 55.97794},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<WaterEOS> water = c.make();
    const double T = water->criticalTemperature - c.below;
    // twice: the second answer is the first
    for (int round = 0; round < 2; ++round) {
      testing::internal::CaptureStdout();  // the solver's words on refused trial points
      water->solveSaturationAtT(T);
      testing::internal::GetCapturedStdout();
      ASSERT_EQ(water->errorflag, 0);
      EXPECT_EQ(water->T, T);
      EXPECT_NEAR(1e-5 * water->P, c.P, c.dP);
      const double Vl = water->Vl, Vv = water->Vv, P = water->P;
      EXPECT_LT(Vl, water->Vc);
      EXPECT_GT(Vv, water->Vc);
      if (!std::isnan(c.Vl)) {
        EXPECT_NEAR(1e6 * Vl, c.Vl, 1.5e-4);
        EXPECT_NEAR(1e6 * Vv, c.Vv, 1.5e-4);
      }
      const std::unique_ptr<WaterEOS> fresh = c.make();
      fresh->temperature(T);
      const auto pressure = [&fresh](double v) {
        fresh->volume(v);
        fresh->calculate_pressure();
        return fresh->P;
      };
      EXPECT_NEAR(pressure(Vl), P, 5e-14 * P);
      EXPECT_NEAR(pressure(Vv), P, 5e-14 * P);
      constexpr int kSteps = 200;
      const double h = (Vv - Vl) / kSteps;
      double area = 0, height = 0;
      for (int i = 0; i <= kSteps; ++i) {
        const double excess = pressure(Vl + i * h) - P;
        height = std::fmax(height, std::fabs(excess));
        area += excess * (i == 0 || i == kSteps ? 1 : i % 2 ? 4 : 2);
      }
      area *= h / 3;
      EXPECT_GT(height, 0);
      EXPECT_LT(std::fabs(area), 0.02 * height * (Vv - Vl)) << height << " Pa high";
    }
  }
}

namespace {

// Anderko's model of the system `code`, of mole fraction x1 of its second component (kept as
// set where negative).
std::unique_ptr<WaterEOS> anderkoOf(int code, double x1 = -1)
{
  auto a = std::make_unique<Anderko>(kLiquid);
  a->setSystemCode(static_cast<char>(code));
  if (x1 >= 0) {
    a->composition_of_component(1, x1);
    a->composition_of_component(0, 1 - x1);
  }
  return a;
}

}  // namespace

// Next to the critical point of each water model and of the brines' water the saturation at T
// is the equilibrium: both phases of one pressure and one Gibbs energy on either side of Vc,
// and the isotherm's loop between them of nought area (Maxwell), integrated here by Simpson's
// rule apart from the solver's own quadrature. Anderko's equation ("hn" and AnderkoPitzer)
// 3e-5 K below its Tc gave Vl 61.68410795 and 61.68352113 cm3/mol from the Newton solve, pairs
// whose loop was 6 % and 1.5 % out of balance; equal areas give 61.6836362 cm3/mol. Hill is
// refused from 530 K, below its critical point.
TEST(WaterEOSSaturation, NextToEachCriticalPointTheLoopsAreasCancel)
{
  const struct Model {
    const char* name;
    std::function<std::unique_ptr<WaterEOS>()> make;
  } models[] = {
      {"IAPWS-95", [] { return std::make_unique<WagnerPruss>(kLiquid); }},
      {"Anderko H2O", [] { return std::make_unique<AnderkoH2O>(kLiquid); }},
      {"Saul and Wagner", [] { return std::make_unique<Saul>(kLiquid); }},
      {"HGK", [] { return std::make_unique<HGK>(kLiquid); }},
      {"Keenan", [] { return std::make_unique<Keenan>(kLiquid); }},
      {"Duan", [] { return std::make_unique<DuanH2O>(kLiquid, 0); }},
      {"hn", [] { return anderkoOf(10); }},
      {"hk", [] { return anderkoOf(13); }},
      {"hnc", [] { return anderkoOf(21); }},
  };
  for (const Model& m : models) {
    for (double below : {1e-5, 3e-5, 1e-4, 1e-3, 1e-2, 1e-1}) {
      const std::unique_ptr<WaterEOS> water = m.make();
      const double T = water->criticalTemperature - below;
      SCOPED_TRACE(std::string(m.name) + ", " + std::to_string(below) + " K below Tc");
      testing::internal::CaptureStdout();  // the solver's words on refused trial points
      water->calculateTheSaturationPressure(T);
      testing::internal::GetCapturedStdout();
      // below water's critical temperature a pair whose liquid (Saul and Wagner: vapour) lies
      // past water's spinodal is refused with why; Saul and Wagner's Tc, 647.067 K, is there
      if (!water->holdsSaturationAtT(T) && T < WaterEOS::kTc) {
        EXPECT_NE(water->refusal.find("is none of water's"), std::string::npos) << water->refusal;
        continue;
      }
      // above it water is one fluid: a model of water alone whose own Tc lies higher (Anderko
      // H2O, HGK, Keenan, Duan, the salt-water fluids' water end) serves no pair there
      if (T > WaterEOS::kTc && water->highestSaturationTemperature() > 0) {
        EXPECT_FALSE(water->holdsSaturationAtT(T));
        EXPECT_NE(water->refusal.find("water has no saturation above its critical temperature"),
                  std::string::npos)
            << water->refusal;
        continue;
      }
      ASSERT_TRUE(water->holdsSaturationAtT(T)) << water->refusal;
      const double Vl = water->Vl, Vv = water->Vv, P = water->P;
      EXPECT_LT(Vl, water->Vc);
      EXPECT_GT(Vv, water->Vc);
      const std::unique_ptr<WaterEOS> fresh = m.make();
      fresh->temperature(T);
      const auto at = [&fresh](double v) {
        fresh->volume(v);
        fresh->calculate_state_functions();
        return std::make_pair(fresh->P, fresh->G);
      };
      const auto [Pl, Gl] = at(Vl);
      const auto [Pv, Gv] = at(Vv);
      EXPECT_NEAR(Pl, P, 1e-10 * P);
      EXPECT_NEAR(Pv, P, 1e-10 * P);
      constexpr int kSteps = 400;
      const double h = (Vv - Vl) / kSteps;
      double area = 0, size = 0;
      for (int i = 0; i <= kSteps; ++i) {
        const double excess = at(Vl + i * h).first - P;
        const double weight = i == 0 || i == kSteps ? 1 : i % 2 ? 4 : 2;
        area += excess * weight;
        size += std::fabs(excess) * weight;
      }
      EXPECT_GT(size, 0);
      // net area = Gl - Gv, to 1e-4 of the loop's or to the rounding of P (1e-12 of it; HGK's
      // and Keenan's loops 1e-5 K below their Tc are a few 1e-10 J/mol)
      area *= h / 3;
      size *= h / 3;
      EXPECT_LT(std::fabs(area), 1e-4 * size + 1e-12 * P * (Vv - Vl))
          << area / size << " of the loop's area";
      // Gibbs energies to their rounding: 1e-5 K below Tc the loop's area is some 1e-9 J/mol
      EXPECT_NEAR(Gl, Gv, 1e-12 * (std::fabs(Gl) + R * T));
    }
  }
}

// When its other starts fail, the saturation at T is sought by the stable roots from a pressure
// of the model's own: water's auxiliary equation below 10 K short of water's critical point
// for every model of water, closer in the auxiliary equation about the model's own critical
// point, which every other substance takes at any temperature (Anderko's CO2, its H2O-CO2
// with more CO2 than water, a model with no component; where the model keeps water's critical
// point the two coincide).
TEST(WaterEOSSaturation, StartPressureOfTheStableRootsIsTheSubstances)
{
  const std::function<std::unique_ptr<WaterEOS>()> waters[] = {
      [] { return std::make_unique<WagnerPruss>(kLiquid); },
      [] { return std::make_unique<AnderkoH2O>(kLiquid); },
      [] { return std::make_unique<Hill>(kLiquid); },
      [] { return std::make_unique<Saul>(kLiquid); },
      [] { return std::make_unique<HGK>(kLiquid); },
      [] { return std::make_unique<Keenan>(kLiquid); },
      [] { return std::make_unique<DuanH2O>(kLiquid, 0); },
      [] { return anderkoOf(1); },       // H2O
      [] { return anderkoOf(11, 0.3); },  // H2O-CO2, water the major component
  };
  for (const auto& make : waters) {
    const std::unique_ptr<WaterEOS> w = make();
    SCOPED_TRACE(w->model_name ? w->model_name : "?");
    EXPECT_EQ(w->saturationPressureStart(600), WaterEOS::saturationPressureWagnerPruss(600));
    // the two differ where the model's critical point is its own
    if (w->criticalTemperature != WaterEOS::kTc) {
      EXPECT_NE(w->saturationPressureAboutTheCriticalPoint(600),
                WaterEOS::saturationPressureWagnerPruss(600));
    }
    const double near = WaterEOS::kTc - 5;
    EXPECT_EQ(w->saturationPressureStart(near), w->saturationPressureAboutTheCriticalPoint(near));
  }
  const std::function<std::unique_ptr<WaterEOS>()> others[] = {
      [] { return anderkoOf(2); },        // CO2
      [] { return anderkoOf(11, 0.7); },  // H2O-CO2, CO2 the major component
      [] { return std::make_unique<WaterEOS>(0, kLiquid, 0); },
  };
  for (const auto& make : others) {
    const std::unique_ptr<WaterEOS> w = make();
    SCOPED_TRACE(w->model_name ? w->model_name : "?");
    for (double T : {280.0, 600.0}) {
      // NaN where the model has no critical point below T
      const double own = w->saturationPressureAboutTheCriticalPoint(T);
      const double start = w->saturationPressureStart(T);
      EXPECT_TRUE(std::isnan(own) ? std::isnan(start) : start == own) << T << " K: " << start;
    }
  }
}

// Next to the critical point the saturation at P is the saturation at T read backwards: the
// model's own by-T saturation (whose loop's areas cancel) at T gives P, and T from that P
// (calculateTheSaturationTemperature and solveSaturationFromP) gives back T, P and the same
// volumes. The at-P solves took any pair of the right pressure: Anderko's equation 3e-5 K below
// its Tc gave a liquid 1.7e-6 of its volume off, a loop 1.4 % out of balance (Simpson's rule).
// Both take the pair from the loop's equal areas at their T, the volumes resolved there to a
// few 1e-8 of them (IAPWS-95 3e-5 K below Tc: 2e-8 apart; the Gibbs pairs were 7.6e-7 apart).
TEST(WaterEOSSaturation, SaturationAtPNextToTheCriticalPointIsTheOneAtT)
{
  const struct Model {
    const char* name;
    std::function<std::unique_ptr<WaterEOS>()> make;
  } models[] = {
      {"IAPWS-95", [] { return std::make_unique<WagnerPruss>(kLiquid); }},
  };
  // Anderko H2O's and the hn fluid's water end were here too: their pairs next to their own Tc,
  // 648.62 K, lie above water's critical temperature and are served no more
  for (const Model& m : models) {
    for (double below : {3e-5, 1e-4, 3e-4, 1e-3, 1e-2, 5e-2}) {
      const std::unique_ptr<WaterEOS> byT = m.make();
      const double T = byT->criticalTemperature - below;
      SCOPED_TRACE(std::string(m.name) + ", " + std::to_string(below) + " K below Tc");
      testing::internal::CaptureStdout();  // the solver's words on refused trial points
      byT->calculateTheSaturationPressure(T);
      testing::internal::GetCapturedStdout();
      ASSERT_TRUE(byT->holdsSaturationAtT(T)) << byT->refusal;
      const double P = 1e-5 * byT->P, Vl = byT->Vl, Vv = byT->Vv;
      for (int route = 0; route < 2; ++route) {
        SCOPED_TRACE(route == 0 ? "calculateTheSaturationTemperature" : "solveSaturationFromP");
        const std::unique_ptr<WaterEOS> byP = m.make();
        testing::internal::CaptureStdout();
        if (route == 0)
          byP->calculateTheSaturationTemperature(P, 0);
        else
          byP->solveSaturationFromP(P);
        testing::internal::GetCapturedStdout();
        ASSERT_EQ(byP->errorflag, 0) << byP->refusal;
        EXPECT_NEAR(byP->T, T, 1e-9);
        EXPECT_NEAR(1e-5 * byP->P, P, 1e-9 * P);
        EXPECT_NEAR(byP->Vl, Vl, 1e-7 * Vl);
        EXPECT_NEAR(byP->Vv, Vv, 1e-7 * Vv);
        EXPECT_TRUE(byP->boundsEqualAreas(byP->T));
      }
    }
  }
}

// The saturation at P within 3e-7 bar of IAPWS-95's critical pressure holds the pressure asked:
// the by-P solves stopped within 1e-7 of it (220.6399996 bar for 220.6399997, T 3.5e-8 K low,
// 1e-7 K below Tc where dPsat/dT is 2.7 bar/K), the pair of that temperature 1.3e-3 cm3/mol
// off. Reference T: IAPWS-95 evaluated in 40 digits (mpmath 1.3.0, coefficients of
// python3-iapws's iapws95.py), the saturation by equal pressures and Gibbs energies, T by a
// secant on P(T).
TEST(WaterEOSSaturation, SaturationAtPNextToTheCriticalPressureHoldsThePressureAsked)
{
  const struct {
    double P;  // bar
    double T;  // K
  } cases[] = {{220.6399997, 647.09599988779}, {220.6399996, 647.09599985038}};
  for (const auto& c : cases) {
    for (int route = 0; route < 2; ++route) {
      SCOPED_TRACE(std::to_string(c.P) +
                   (route == 0 ? " calculateTheSaturationTemperature" : " solveSaturationFromP"));
      WagnerPruss water(kLiquid);
      testing::internal::CaptureStdout();
      if (route == 0)
        water.calculateTheSaturationTemperature(c.P, 0);
      else
        water.solveSaturationFromP(c.P);
      testing::internal::GetCapturedStdout();
      ASSERT_EQ(water.errorflag, 0) << water.refusal;
      EXPECT_NEAR(1e-5 * water.P, c.P, 1e-13 * c.P);
      EXPECT_NEAR(water.T, c.T, 1e-10);
      EXPECT_LT(water.Vl, water.Vv);
    }
  }
}

// Next to each model's critical pressure a saturation at P is the pressure asked, or refused
// with its reason: HGK 3e-7 bar below its Pc held the last pair resolved below it, 1.3e-7 bar
// lower (Keenan's 2e-8 bar lower), its flag clear. Served, it is two distinct phases holding p
// to 1e-12 of it, as the bisection that finds it. Saul and Wagner's pairs above 646.6357 K up
// to its Tc hold a vapour past IAPWS-95's vapour spinodal: there the refusal names that.
TEST(WaterEOSSaturation, SaturationAtPNextToEachCriticalPressureIsThePressureAskedOrRefused)
{
  const struct Model {
    const char* name;
    std::function<std::unique_ptr<WaterEOS>()> make;
  } models[] = {
      {"IAPWS-95", [] { return std::make_unique<WagnerPruss>(kLiquid); }},
      {"Saul and Wagner", [] { return std::make_unique<Saul>(kLiquid); }},
      {"HGK", [] { return std::make_unique<HGK>(kLiquid); }},
      {"Keenan", [] { return std::make_unique<Keenan>(kLiquid); }},
  };
  for (const Model& m : models) {
    for (double below : {1e-6, 5e-7, 3e-7, 2.5e-7}) {
      const std::unique_ptr<WaterEOS> water = m.make();
      const double p = 1e-5 * water->criticalPressure - below;
      SCOPED_TRACE(std::string(m.name) + ", " + std::to_string(below) + " bar below Pc");
      testing::internal::CaptureStdout();
      water->calculateTheSaturationTemperature(p, 0);
      testing::internal::GetCapturedStdout();
      if (water->errorflag != 0) {
        const bool noneOfWaters =
            water->refusal.find("its saturated vapour is refused") != std::string::npos &&
            water->refusal.find("is none of water's") != std::string::npos &&
            water->refusal.find("serves saturated pairs up to 646.6357 K") != std::string::npos;
        // HGK's and Keenan's own critical points (647.1228 K and 220.528 bar, 647.2451 K and
        // 220.787 bar) lie above water's: next to their Pc their pairs lie above 647.096 K.
        // Above water's 220.64 bar water has no saturation; below it water boils (IAPWS-95 at
        // 647.054 K at 220.528 bar) and the model's saturation ends at its hottest pair
        const bool aboveWaters =
            p > 1e-5 * WaterEOS::kPc
                ? water->refusal.find("water has no saturation above its critical temperature") !=
                      std::string::npos
                : water->refusal.find("its saturation ends at that hottest pair") !=
                      std::string::npos;
        EXPECT_TRUE(water->refusal.find("too close together") != std::string::npos ||
                    (std::string(m.name) == "Saul and Wagner" && noneOfWaters) ||
                    (water->criticalTemperature > WaterEOS::kTc && aboveWaters))
            << water->refusal;
        continue;
      }
      EXPECT_NEAR(1e-5 * water->P, p, 1e-12 * p);
      EXPECT_LT(water->Vl, water->Vc);
      EXPECT_GT(water->Vv, water->Vc);
    }
  }
}
