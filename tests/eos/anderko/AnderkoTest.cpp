#include "kaldux/eos/anderko/Anderko.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "kaldux/eos/anderko/AnderkoDispersion.h"
#include "kaldux/eos/anderko/AnderkoH2O.h"
#include "kaldux/eos/anderko/Boublik.h"
#include "kaldux/eos/anderko/Dipole.h"
#include "kaldux/eos/duan/DMW2.h"
#include "kaldux/fluid/CriticalBlock.h"
#include "kaldux/fluid/CriticalLimit.h"
#include "kaldux/water/IceStability.h"
#include "kaldux/vle/IFP.h"

using namespace kaldux;

namespace {

constexpr double R = 8.31434;  // J/(mol K)

// --- Components and systems --------------------------------------------------------------------

// Covolume (m3/mol), dipole moment (debye) and molar mass (kg/mol) of each component.
struct ComponentData {
  const char* name;
  double b, mu, M;
};
const ComponentData kH2O{"H2O", 2.84959143e-05, 1.85, 0.018015268};
const ComponentData kNaCl{"NaCl", 6.00124e-05, 6.4, 0.058443};
const ComponentData kKCl{"KCl", 8.1783e-05, 7.3, 0.074551};
const ComponentData kCO2{"CO2", 4.952e-05, 0, 0.0440095};
const ComponentData kCH4{"CH4", 4.4e-05, 0, 0.0160425};

struct SystemCase {
  int code;
  std::vector<ComponentData> components;
  double Tc, Vc;  // critical-search guesses, K and m3/mol
  double Tmin;    // K; 230 as the water base leaves it
};

const SystemCase kSystems[] = {
    {1, {kH2O}, 648.6, 6.174e-05, 230},
    {2, {kCO2}, 305.0, 9.4e-05, 80},
    {3, {kCH4}, 190.6, 6e-05, 100},
    {4, {kNaCl}, 2167, 0.000167, 230},
    {5, {kKCl}, 2271, 0.000218, 230},
    {10, {kH2O, kNaCl}, 648.6, 6.174e-05, 230},
    {11, {kH2O, kCO2}, 648.6, 6.174e-05, 273.15},
    {12, {kH2O, kCH4}, 648.6, 6.174e-05, 273.15},
    {13, {kH2O, kKCl}, 648.6, 6.174e-05, 230},
    {14, {kNaCl, kCO2}, 2167, 0.000167, 230},
    {15, {kNaCl, kCH4}, 2167, 0.000167, 230},
    {20, {kH2O, kNaCl, kCO2}, 648.6, 6.174e-05, 230},
    {21, {kH2O, kNaCl, kCH4}, 648.6, 6.174e-05, 273.15},
};

std::string stderrOf(const std::function<void()>& call)
{
  testing::internal::CaptureStderr();
  call();
  return testing::internal::GetCapturedStderr();
}

// A new model: three terms, no components, the start values of the model.
TEST(Anderko, NewModelHasThreeTermsAndNoComponents)
{
  for (int kind : {kVapour, kLiquid, kVapourFromStart}) {
    Anderko model(kind);
    EXPECT_EQ(model.phaseKind, kind);
    EXPECT_EQ(model.n, 0);
    EXPECT_EQ(model.systemCode, 0);
    EXPECT_EQ(model.configuredSystem(), 0);
    ASSERT_EQ(model.nInteractions, 3);
    EXPECT_NE(dynamic_cast<Boublik*>(model.interactions[0]), nullptr);
    EXPECT_NE(dynamic_cast<Dipole*>(model.interactions[1]), nullptr);
    EXPECT_NE(dynamic_cast<AnderkoDispersion*>(model.interactions[2]), nullptr);
    EXPECT_EQ(model.idealInteraction, nullptr);
    EXPECT_EQ(model.equilibrium(), nullptr);
    EXPECT_EQ(model.vapourTwin(), nullptr);
    EXPECT_EQ(model.Vl0, 2e-5);
    EXPECT_EQ(model.Vv0, 2e-4);
    EXPECT_EQ(model.TcEstimate, 648.6);
    EXPECT_EQ(model.VcEstimate, 6.174e-05);
    EXPECT_EQ(model.Tmin, 230);
    EXPECT_EQ(model.M, 0.018015268);
  }
}

// Every system the model builds: its components in order, their covolumes in the repulsion and
// the dipole term, their dipole moments (through the reduced strength m = (95.59 mu)^2 / 1e6 b),
// molar masses (and the phase's, of the pure first component), the guesses, Tmin and the
// composition.
TEST(Anderko, EverySystemConfiguresComponentsTermsAndGuesses)
{
  for (const SystemCase& c : kSystems) {
    SCOPED_TRACE("code " + std::to_string(c.code));
    Anderko model(kLiquid);
    EXPECT_EQ(stderrOf([&] { model.setSystemCode(static_cast<char>(c.code)); }), "");
    const int k = static_cast<int>(c.components.size());
    EXPECT_EQ(model.systemCode, c.code);
    EXPECT_EQ(model.configuredSystem(), c.code);
    ASSERT_EQ(model.n, k);
    const auto& repulsion = *static_cast<Boublik*>(model.interactions[0]);
    const auto& dipole = *static_cast<Dipole*>(model.interactions[1]);
    for (int i = 0; i < k; ++i) {
      const ComponentData& d = c.components[static_cast<size_t>(i)];
      SCOPED_TRACE(d.name);
      EXPECT_STREQ(model.componentName[i], d.name);
      EXPECT_EQ(model.molarMass[i], d.M);
      EXPECT_EQ(repulsion.covolume(i), d.b);
      EXPECT_EQ(dipole.pairCovolume(i, i), d.b);
      const double m = std::pow(95.59 * d.mu, 2) / (1e6 * d.b);
      EXPECT_NEAR(dipole.reducedDipoleStrength(i), m, 1e-12 * m);
      EXPECT_EQ(model.x[i], i == 0 ? 1.0 : 0.0);
    }
    EXPECT_EQ(model.M, c.components[0].M) << "of the first component, pure";
    EXPECT_EQ(model.TcEstimate, c.Tc);
    EXPECT_EQ(model.VcEstimate, c.Vc);
    EXPECT_EQ(model.Tmin, c.Tmin);
    for (int t = 0; t < 3; ++t)
      EXPECT_EQ(model.interactions[t]->n, k) << "term " << t;
  }
}

// Codes the model does not build (30 among them, 31 without its three-component dispersion
// factors, 32 without any data) are refused with a message; once configured, the model keeps
// its system: another code gets a message, the same code nothing, a refused code its message.
TEST(Anderko, RefusedAndRepeatedCodesLeaveTheModelAsItWas)
{
  Anderko model(kLiquid);
  for (int code : {0, 6, 9, 16, 17, 18, 22, 30, 31, 32, 33, 99, -3}) {
    EXPECT_EQ(stderrOf([&] { model.setSystemCode(static_cast<char>(code)); }),
              "Anderko system type " + std::to_string(code) + " not implemented\n");
    EXPECT_EQ(model.n, 0) << code;
    EXPECT_EQ(model.systemCode, 0) << code;
  }
  EXPECT_EQ(stderrOf([&] { model.setSystemType("H2O-NaCl-CO2-CH4"); }),
            "Anderko system type 30 not implemented\n");
  EXPECT_EQ(model.systemCode, 0);

  model.setSystemType("H2O-NaCl");
  ASSERT_EQ(model.configuredSystem(), 10);
  model.composition({0.9, 0.1});
  EXPECT_EQ(stderrOf([&] { model.setSystemCode(11); }),
            "Anderko: model configured for system 10; build a new model for system 11\n");
  EXPECT_EQ(stderrOf([&] { model.setSystemType("H2O-NaCl-CH4"); }),
            "Anderko: model configured for system 10; build a new model for system 21\n");
  EXPECT_EQ(stderrOf([&] { model.setSystemCode(10); }), "");
  EXPECT_EQ(stderrOf([&] { model.setSystemCode(31); }),
            "Anderko system type 31 not implemented\n");
  EXPECT_EQ(model.systemCode, 10);
  ASSERT_EQ(model.n, 2);
  EXPECT_STREQ(model.componentName[1], "NaCl");
  EXPECT_EQ(model.x[1], 0.1) << "the composition is not reset";
  EXPECT_EQ(model.Tmin, 230);

  // CO2 sets Tmin 80 K; nothing after it changes that
  Anderko co2(kLiquid);
  co2.setSystemCode(2);
  stderrOf([&] { co2.setSystemCode(10); });
  EXPECT_EQ(co2.Tmin, 80);
  EXPECT_EQ(co2.n, 1);
}

// Without a system the terms are unsized: a volume solve, a state, the pressure, the
// fugacities and the state functions fail with their messages (the last three returned P 0 and
// fugacities 0 with the flag clear), and nothing breaks.
TEST(Anderko, UnconfiguredModelFailsItsSolves)
{
  Anderko model(kLiquid);
  stderrOf([&] {
    model.temperature(600);
    model.pressure(100);
    model.calculate_molar_volume();
  });
  EXPECT_EQ(model.errorflag, 1);
  testing::internal::CaptureStdout();
  stderrOf([&] { model.calculateFromTP(600, 100, 0); });
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(model.errorflag, 1);

  const struct {
    void (Anderko::*operation)();
    const char* said;
  } refused[] = {{&Anderko::calculate_pressure, "Anderko: no system chosen; no pressure\n"},
                 {&Anderko::calculate_fugacities, "Anderko: no system chosen; no fugacities\n"},
                 {&Anderko::calculate_state_functions,
                  "Anderko: no system chosen; no state functions\n"}};
  model.volume(3e-5);
  model.P = 123;
  for (const auto& r : refused) {
    model.errorflag = 0;
    EXPECT_EQ(stderrOf([&] { (model.*r.operation)(); }), r.said);
    EXPECT_EQ(model.errorflag, 1);
    EXPECT_EQ(model.P, 123);
  }
}

// Code 1 is the water model AnderkoH2O: the same reduced Helmholtz energy of the terms
// (8.5438857 at 600 K and 2e-5 m3/mol; the water model adds the ideal gas of IAPWS-95, a
// function of T alone), Z and ln phi at liquid, critical and vapour states.
TEST(Anderko, WaterSystemIsTheWaterModel)
{
  Anderko model(kLiquid);
  model.setSystemCode(1);
  AnderkoH2O water(kLiquid);
  const struct {
    double T, V;
  } states[] = {{600, 2e-5}, {647.067, 6.174e-5}, {500, 1e-3}, {900, 3e-5}};
  for (const auto& s : states) {
    SCOPED_TRACE(s.T);
    for (FluidPhase* f : {static_cast<FluidPhase*>(&model), static_cast<FluidPhase*>(&water)}) {
      f->temperature(s.T);
      f->volume(s.V);
      f->calculate_state_functions();
      f->calculate_fugacities();
    }
    // the ideal-gas term's value as the state functions left it (its fugacity form is 0)
    water.calculate_state_functions();
    const double terms = water.A - 8.31434 * s.T * water.idealInteraction->derivatives[kA];
    EXPECT_NEAR(model.A, terms, 1e-12 * std::fabs(terms));
    EXPECT_NEAR(model.Z, water.Z, 1e-12 * water.Z);
    EXPECT_NEAR(std::log(model.fugcoef[0]), std::log(water.fugcoef[0]),
                1e-12 * std::fabs(std::log(water.fugcoef[0])));
  }
  model.temperature(600);
  model.volume(2e-5);
  model.calculate_state_functions();
  EXPECT_NEAR(model.A / (R * 600), 8.5438857, 5e-8);
}

// The ice curves are water's: the note that ice is stable is given for water alone, the water
// system and a brine model holding no salt, never for a molten salt or a brine (whose freezing
// the curves do not give). At 30 C and 20 kbar ice VI is stable (IAPWS 2011 melting curve: it
// melts at 10.5 kbar there); pure KCl at 450 K and 30 cm3/mol lies at 159482 bar.
TEST(Anderko, IceIsNotedForWaterOnly)
{
  const struct {
    const char* model;
    double x1;  // NaCl or KCl in a binary; unused for one component
    double T, P, V;  // K, bar, m3/mol
    bool noted;
  } cases[] = {
      {"AnderkoH2O", 0, 303.15, 20000, 1.6e-5, true},
      {"hn", 0, 303.15, 20000, 1.6e-5, true},
      {"hn", 0.05, 303.15, 20000, 1.6e-5, false},
      {"hk", 0.02, 303.15, 20000, 1.6e-5, false},
      {"KCl", 0, 450, 159482, 3e-5, false},
      {"NaCl", 0, 303.15, 20000, 2e-5, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " x1 " + std::to_string(c.x1));
    const std::unique_ptr<FluidPhase> phase(FluidPhase::getEOS(c.model));
    ASSERT_TRUE(phase);
    if (phase->n == 2)
      setBinaryComposition(*phase, c.x1);
    auto* water = dynamic_cast<WaterEOS*>(phase.get());
    ASSERT_NE(water, nullptr);
    const std::string note = iceNote(*water, c.T, c.P, c.V);
    if (c.noted)
      EXPECT_EQ(note, "This liquid is metastable: a high-pressure ice is the stable phase at this "
                      "temperature and pressure.");
    else
      EXPECT_EQ(note, "");
    // a molten salt below its melting point has its own note, of the salt, not of ice
    const std::string solid = phase->noteWhereASolidIsStable(c.T, c.P, c.V);
    if (c.noted)
      EXPECT_EQ(solid, note);
    else
      EXPECT_EQ(solid.find("ice"), std::string::npos) << solid;
  }
}

// The same H2O-CO2 states by the Duan-Moller-Weare binary, inside its range (up to 1000 bar;
// above it the binary has no state): the two equations agree within 5 %,
// and the Anderko-Pitzer volumes (computed from the equation) hold to 1e-4.
TEST(Anderko, WaterCarbonDioxideVolumesBesideDuanMollerWeare)
{
  const struct {
    double T, P, x, V;  // K, bar, x CO2, cm3/mol
  } states[] = {{673.15, 1000, 0.3, 43.6126}, {873.15, 2000, 0.5, 48.7416},
                {1073.15, 5000, 0.2, 30.2741}};
  Anderko model(kLiquid);
  model.setSystemCode(11);
  DMW2 duan(kLiquid);
  duan.number_of_components(2);
  duan.add_component("H2O");
  duan.add_component("CO2");
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  for (const auto& s : states) {
    SCOPED_TRACE(s.T);
    model.composition({1 - s.x, s.x});
    model.calculateFromTP(s.T, s.P, 0);
    ASSERT_EQ(model.errorflag, 0);
    EXPECT_NEAR(model.V * 1e6, s.V, 1e-4 * s.V);
    // the Duan-Moller-Weare mixture holds up to 1000 bar, as published
    duan.composition({1 - s.x, s.x});
    duan.calculateFromTP(s.T, s.P, 0);
    if (s.P > Duan2::kMixturePmax) {
      EXPECT_EQ(duan.errorflag, 1);
      continue;
    }
    ASSERT_EQ(duan.errorflag, 0);
    EXPECT_NEAR(model.V / duan.V, 1.0, 0.05);
  }
  testing::internal::GetCapturedStderr();
  testing::internal::GetCapturedStdout();
}

// --- Equilibria --------------------------------------------------------------------------------

// useVLE makes the model a liquid with a vapour twin of its own system and an IFP over the
// pair; a second call makes nothing new. Models with and without them are destroyed cleanly.
TEST(Anderko, UseVLEMakesTwinAndEquilibriumOnce)
{
  auto model = std::make_unique<Anderko>(kVapour);
  model->setSystemCode(21);
  model->useVLE();
  EXPECT_EQ(model->phaseKind, kLiquid);
  Anderko* twin = model->vapourTwin();
  IFP* vle = model->equilibrium();
  ASSERT_NE(twin, nullptr);
  ASSERT_NE(vle, nullptr);
  EXPECT_EQ(twin->phaseKind, kVapour);
  EXPECT_EQ(twin->configuredSystem(), 21);
  ASSERT_EQ(twin->n, 3);
  EXPECT_STREQ(twin->componentName[2], "CH4");
  EXPECT_EQ(twin->vapourTwin(), nullptr);
  EXPECT_EQ(vle->liquid, model.get());
  EXPECT_EQ(vle->vapour, twin);
  ASSERT_EQ(vle->n_components, 3);
  EXPECT_EQ(vle->n_added, 3);
  EXPECT_EQ(vle->component_names, (std::vector<std::string>{"H2O", "NaCl", "CH4"}));
  EXPECT_EQ(vle->n_equations, 10);
  EXPECT_STREQ(model->componentName[1], "NaCl");

  model->useVLE();
  EXPECT_EQ(model->vapourTwin(), twin);
  EXPECT_EQ(model->equilibrium(), vle);
  model.reset();

  Anderko plain(kLiquid);
  plain.setSystemCode(10);

  Anderko unconfigured(kVapour);
  EXPECT_EQ(stderrOf([&] { unconfigured.useVLE(); }),
            "Anderko: no system chosen; no equilibrium object\n");
  EXPECT_EQ(unconfigured.equilibrium(), nullptr);
  EXPECT_EQ(unconfigured.phaseKind, kVapour);
}

}  // namespace

// --- Water alone in the brines ------------------------------------------------------------------

// Water alone in H2O-NaCl, H2O-KCl and H2O-NaCl-CH4 is the model of pure water (the same
// equation, WaterSystemIsTheWaterModel), whose critical temperature, 648.6193307498 K, lies
// above water's: there, as at 648.6 K, water is one fluid and no saturation is served (before:
// the critical state of the model, and two phases at 648.6 K). Below 647.096 K its pairs are
// Anderko H2O's: none from 643.1988 K up, where its saturated liquid lies below IAPWS-95's liquid
// spinodal (at 647 K 49.4824 cm3/mol at 218.92 bar, the spinodal at 220.4 bar; python3-iapws
// boils at 220.384 bar with 50.41 cm3/mol), two phases below (before: served at 647 K).
TEST(Anderko, WaterAloneInTheBrinesHasNoSaturationAboveWatersCriticalTemperature)
{
  for (int code : {10, 13, 21}) {
    SCOPED_TRACE(code);
    Anderko brine(kLiquid);
    brine.setSystemCode(static_cast<char>(code));
    ASSERT_EQ(brine.x[0], 1.0);
    for (double T : {648.6193307498, 648.6, 647.1}) {
      brine.calculateTheSaturationPressure(T);
      EXPECT_NE(brine.errorflag, 0) << T;
      EXPECT_NE(brine.refusal.find("water has no saturation above its critical temperature, "
                                   "647.096 K"),
                std::string::npos)
          << brine.refusal;
    }
    brine.calculateTheSaturationPressure(647.0);
    EXPECT_NE(brine.errorflag, 0);
    EXPECT_NE(brine.refusal.find("its saturated liquid is refused: water has no liquid at "),
              std::string::npos)
        << brine.refusal;
    brine.calculateTheSaturationPressure(643.0);
    ASSERT_EQ(brine.errorflag, 0) << brine.refusal;
    EXPECT_LT(brine.Vl, AnderkoH2O::kCriticalV);
    EXPECT_GT(brine.Vv, AnderkoH2O::kCriticalV);
  }
}

// --- A component alone at its own critical point ------------------------------------------------

// A salt model (NaCl, KCl) and a brine holding one component alone is that component's model: at
// the critical point its equation gives (searched here from the model's guesses and refined),
// TV takes the critical state, TP the critical volume and psat the critical state (not water
// alone, critical above water's 647.096 K), as every water model does. Before, only psat
// did: KCl at its (Tc, Vc) was refused as lying between the spinodals, TP at (Tc, Pc) solved
// a volume 0.09 % off Vc with finite compressibility, and water alone in the brines reported
// an expansivity of 5.2e10 1/K there. Just off the point the state is an ordinary one.
TEST(Anderko, ComponentAloneTakesItsCriticalPoint)
{
  const struct {
    int code;
    std::vector<double> x;  // all of the component: x[i] = 1
    const char* what;
  } cases[] = {
      {4, {1}, "NaCl alone"},
      {5, {1}, "KCl alone"},
      {10, {1, 0}, "water alone in H2O-NaCl"},
      {13, {1, 0}, "water alone in H2O-KCl"},
      {21, {1, 0, 0}, "water alone in H2O-NaCl-CH4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Anderko m(kLiquid);
    m.setSystemCode(static_cast<char>(c.code));
    for (int i = 0; i < m.n; ++i)
      m.composition_of_component(i, c.x[static_cast<size_t>(i)]);
    // the critical point of the equation, from the model's own search
    m.temperature(m.TcEstimate);
    m.volume(m.VcEstimate);
    m.search_the_critical_point_of_the_pure_component();
    ASSERT_EQ(m.errorflag, 0);
    refineCriticalPoint(m);
    const double Tc = m.T, Vc = m.V;
    ASSERT_TRUE(isCriticalPointOf(m, Tc, Vc));
    m.calculate_pressure();
    const double Pc = m.P * 1e-5;  // bar
    ASSERT_GT(Pc, 0);
    // the model holds it as its critical point to the last digits
    EXPECT_NEAR(m.Vc, Vc, 1e-9 * Vc);
    EXPECT_TRUE(m.isAtTheCriticalPoint(Tc, Vc));

    // TV at (Tc, Vc): the critical state, a phase with the critical limits
    m.refusal.clear();
    m.calculateFromTV(Tc, Vc, 0);
    const std::string judged = m.judgeStateAtTV(Vc);
    EXPECT_EQ(m.errorflag, 0) << judged << " " << m.refusal;
    EXPECT_TRUE(isTheCriticalState(m));
    EXPECT_NEAR(m.P * 1e-5, Pc, 1e-9 * Pc);
    EXPECT_TRUE(settleAtTheCriticalState(m));
    EXPECT_TRUE(std::isinf(m.dVdT));

    // TP at (Tc, Pc): the critical volume
    m.calculateStableStateFromTP(Tc, Pc, 0);
    EXPECT_EQ(m.errorflag, 0) << m.refusal;
    EXPECT_NEAR(m.V, Vc, 1e-9 * Vc);
    EXPECT_TRUE(isTheCriticalState(m));

    // psat at Tc: liquid and vapour the critical state; none for water alone, whose Tc,
    // 648.619 K, lies above water's, where water is one fluid
    m.calculateTheSaturationPressure(Tc);
    if (m.isWaterAlone()) {
      EXPECT_NE(m.errorflag, 0);
      EXPECT_NE(m.refusal.find("water has no saturation above its critical temperature"),
                std::string::npos)
          << m.refusal;
    } else {
      EXPECT_EQ(m.errorflag, 0) << m.refusal;
      EXPECT_NEAR(m.Vl, Vc, 1e-9 * Vc);
      EXPECT_NEAR(m.Vv, Vc, 1e-9 * Vc);
      EXPECT_NEAR(m.P * 1e-5, Pc, 1e-8 * Pc);
      EXPECT_EQ(m.deltaHvap, 0);
    }

    // 1e-4 of Tc above it, on the critical isochore and isobar: ordinary stable states
    const double above = Tc * (1 + 1e-4);
    m.refusal.clear();
    m.calculateFromTV(above, Vc, 0);
    m.judgeStateAtTV(Vc);
    EXPECT_EQ(m.errorflag, 0) << m.refusal;
    EXPECT_FALSE(isTheCriticalState(m));
    EXPECT_LT(m.dPdV, 0);
    EXPECT_GT(m.P * 1e-5, Pc);
    m.calculateStableStateFromTP(above, Pc, 0);
    EXPECT_EQ(m.errorflag, 0) << m.refusal;
    EXPECT_FALSE(isTheCriticalState(m));
    EXPECT_GT(m.V, Vc);
    EXPECT_LT(m.dPdV, 0);
    EXPECT_NEAR(m.P * 1e-5, Pc, 1e-9 * Pc);
  }
}

// A salt model's critical point is the salt's, not water's: NaCl at IAPWS-95's critical point
// (647.096 K, 55.95 cm3/mol, a stretched liquid of -4540 bar) was taken as critical and its
// expansivity and compressibility reported infinite. A salt alone in a brine keeps the brine's
// range: its critical point (2167 K for NaCl, 2271 K for KCl) lies above 1073.15 K and is no
// critical state of the brine model.
TEST(Anderko, SaltCriticalPointIsTheSaltsOwn)
{
  Anderko nacl(kLiquid);
  nacl.setSystemCode(4);
  EXPECT_FALSE(nacl.isAtTheCriticalPoint(WaterEOS::kTc, WaterEOS::kCriticalVolume));
  EXPECT_GT(nacl.criticalTemperature, 2000);
  for (const auto& [code, saltCode] : {std::pair{10, 4}, std::pair{13, 5}}) {
    SCOPED_TRACE(code);
    Anderko salt(kLiquid);
    salt.setSystemCode(static_cast<char>(saltCode));
    const double Tc = salt.criticalTemperature, Vc = salt.Vc;
    EXPECT_GT(Tc, 2000);
    Anderko brine(kLiquid);
    brine.setSystemCode(static_cast<char>(code));
    brine.composition_of_component(0, 0);
    brine.composition_of_component(1, 1);
    EXPECT_FALSE(brine.isAtTheCriticalPoint(Tc, Vc));
    brine.refusal.clear();
    brine.calculateFromTV(Tc, Vc, 0);
    brine.judgeStateAtTV(Vc);
    EXPECT_EQ(brine.errorflag, 1);
    EXPECT_NE(brine.refusal.find("outside its published range"), std::string::npos)
        << brine.refusal;
  }
}

// The model describes the salts as fluids only: below a salt's melting point (NaCl 800.7 deg. C,
// 1073.85 K, and KCl 771 deg. C, 1044.15 K, at 1 bar: CRC Handbook of Chemistry and Physics)
// the salt alone is solid, and the liquid the model gives there is supercooled. The brine
// isotherm "binop 573.15 50" traced the NaCl branch to liquid NaCl at 500 K below its melting
// point without a word. The melting point rises with pressure: the Clapeyron slope Tm dV/dH
// from the heats (28.16, 26.53 kJ/mol, CRC) and volumes (7.3, 7.2 cm3/mol) of fusion, 27.8 and
// 28.3 K/kbar (Akella et al. 1969: about 24 K/kbar for NaCl), puts it at 1129.5 K for NaCl at
// 2 kbar and 1129.1 K for KCl at 3 kbar, where the liquid at 1080 and 1060 K got no note
// before. A melt of 1e-5 water freezes 0.003 K lower (ideal cryoscopy, R Tm^2 x / dH) and got
// no note before; one of 0.005, 1.7 K lower; past 1 % water the note is not given. The note is a liquid's: the salt's vapour (NaCl at 645 K and 1e-13 bar, KCl at
// 900 K and 1e-12 bar, Z 1) was called a supercooled liquid. A brine with water has none.
TEST(Anderko, ASaltAloneBelowItsMeltingPointIsASupercooledLiquid)
{
  const struct {
    int code;
    double xSalt, T, P, V;  // salt mole fraction, K, bar, m3/mol
    const char* salt;       // named in the note, null for none
    const char* Tm;         // the melting point the note gives
  } cases[] = {
      {4, 1, 573.15, 1, 4e-5, "NaCl", "1073.85"},
      {4, 1, 1073.8, 1, 4e-5, "NaCl", "1073.85"},
      {4, 1, 1073.9, 1, 4e-5, nullptr, nullptr},
      {5, 1, 1044.1, 1, 4e-5, "KCl", "1044.15"},
      {5, 1, 1044.2, 1, 4e-5, nullptr, nullptr},
      {4, 1, 1080, 2000, 4e-5, "NaCl", "1129.5"},
      {4, 1, 1130, 2000, 4e-5, nullptr, nullptr},
      {5, 1, 1060, 3000, 5e-5, "KCl", "1129.13"},
      {4, 1, 645, 1e-13, 5.36e11, nullptr, nullptr},
      {5, 1, 900, 1e-12, 7.5e12, nullptr, nullptr},
      {10, 1, 573.15, 1, 4e-5, "NaCl", "1073.85"},
      {10, 1 - 1e-7, 800, 1, 4e-5, "NaCl", "1073.85"},
      {10, 1 - 1e-5, 900, 100, 4e-5, "NaCl", "1076.6"},
      {10, 0.995, 900, 1, 4e-5, "NaCl", "1072.15"},
      {10, 0.985, 900, 1, 4e-5, nullptr, nullptr},
      {10, 0.5, 573.15, 1, 4e-5, nullptr, nullptr},
      {13, 1, 900, 1, 5e-5, "KCl", "1044.15"},
      {13, 0.1, 900, 1, 5e-5, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " x " + std::to_string(c.xSalt) + " at " +
                 std::to_string(c.T) + " K, " + std::to_string(c.P) + " bar");
    Anderko m(kLiquid);
    m.setSystemCode(static_cast<char>(c.code));
    if (m.n == 2) {
      m.composition_of_component(0, 1 - c.xSalt);
      m.composition_of_component(1, c.xSalt);
    }
    const std::string note = m.noteWhereASolidIsStable(c.T, c.P, c.V);
    if (!c.salt) {
      EXPECT_EQ(note, "");
      continue;
    }
    const std::string salt = c.salt;
    EXPECT_EQ(note.rfind("This state is a supercooled liquid: below the melting point of " +
                             salt + ", " + c.Tm + " K here (",
                         0),
              0u)
        << note;
    EXPECT_NE(note.find("the Clapeyron slope of its heat and volume of fusion"),
              std::string::npos);
    // the water's lowering, where it shows in the digits printed
    EXPECT_EQ(note.find("ideal solution") != std::string::npos, c.xSalt < 1 - 1e-6) << note;
    EXPECT_NE(note.find("solid " + salt + ", which the model does not describe, is the stable "
                        "phase."),
              std::string::npos)
        << note;
  }
}
