#include "kaldux/eos/duan/DMW2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DeathTestStreams.h"
#include "eos/ModelCheck.h"
#include "kaldux/eos/duan/DMW1.h"
#include "kaldux/eos/duan/DMWEOS.h"
#include "StandardMolarMasses.h"

using namespace kaldux;

namespace {

constexpr double R = 8.31434;  // J/(mol K)

struct Binary {
  Binary(const char* first, const char* second, int kind = kLiquid) : phase(kind)
  {
    phase.number_of_components(2);
    phase.add_component(first);
    phase.add_component(second);
  }
  // Solves V (m3/mol) at T (K), P (bar) and x1.
  double volume(double T, double P, double x1)
  {
    phase.composition({x1, 1 - x1});
    phase.temperature(T);
    phase.pressure(P);
    phase.calculate_molar_volume();
    EXPECT_EQ(phase.errorflag, 0) << T << " K, " << P << " bar, x1 " << x1;
    return phase.V;
  }
  // g^r = G^r/(RT) per mole at T, P (bar) and x1, and the ln phi_i of the phase there.
  double residualGibbs(double T, double P, double x1)
  {
    const double V = volume(T, P, x1);
    phase.calculate_fugacities();
    // A^r/(RT) = a + ln V (the term carries -ln V); G^r = A^r + RT (z - 1 - ln z), z = PV/RT
    const double a = phase.term().derivatives[kA];
    const double z = P * 1e5 * V / (R * T);
    return a + std::log(V) + z - 1 - std::log(z);
  }
  DMW2 phase;
};

// --- The phase -----------------------------------------------------------------------------------

// The fields and components: molar masses in component order, the binary type of the pair in
// either order ("CH4" twice keeps the water-methane type of the term), methane at 190.06 K.
TEST(DMW2, ComponentsAndBinaryType)
{
  struct Row {
    const char *first, *second;
    double M0, M1;
    short type;
  };
  using namespace molarmass;
  const Row rows[] = {{"H2O", "CO2", kH2O, kCO2, 1}, {"CO2", "H2O", kCO2, kH2O, 1},
                      {"H2O", "CH4", kH2O, kCH4, 2}, {"CH4", "CO2", kCH4, kCO2, 3},
                      {"CH4", "CH4", kCH4, kCH4, 2}};
  for (const Row& r : rows) {
    Binary b(r.first, r.second);
    EXPECT_STREQ(b.phase.getModelName(), "Duan EOS");
    EXPECT_NEAR(b.phase.molarMass[0], r.M0, 5e-6 * r.M0);
    EXPECT_NEAR(b.phase.molarMass[1], r.M1, 5e-6 * r.M1);
    EXPECT_EQ(b.phase.term().getBinaryType(), r.type) << r.first << "-" << r.second;
    EXPECT_TRUE(b.phase.term().isLoaded());
  }
  Binary m("CH4", "H2O");
  EXPECT_EQ(m.phase.term().getCriticalTemperature(0), 190.06);
  EXPECT_EQ(m.phase.Vl0, 3e-5);
  EXPECT_EQ(m.phase.Vv0, 2e-4);
  m.phase.add_component("CO2");  // a third name is refused by the phase
  EXPECT_STREQ(m.phase.componentName[1], "H2O");
}

// Water-carbon dioxide volumes (computed from the equation, 1e-4 relative), in either order
// (each state after one of another temperature and composition), and near x1 = 1 the pure
// water of DMW1.
TEST(DMW2, WaterCarbonDioxideVolumes)
{
  struct Row {
    double T, P, xCO2, V;  // K, bar, -, cm3/mol
  };
  // inside the mixtures' range, up to 1000 bar (the states at 2000 and 5000 bar lay beyond it)
  const Row rows[] = {{673.15, 1000, 0.3, 45.2065},
                      {873.15, 1000, 0.5, 78.5596},
                      {1073.15, 500, 0.2, 170.868}};
  Binary b("H2O", "CO2");
  for (const Row& r : rows)
    EXPECT_NEAR(b.volume(r.T, r.P, 1 - r.xCO2) * 1e6, r.V, 1e-4 * r.V) << r.T << " K";
  for (int i = 2; i >= 0; --i) {
    const Row& r = rows[i];
    EXPECT_NEAR(b.volume(r.T, r.P, 1 - r.xCO2) * 1e6, r.V, 1e-4 * r.V) << r.T << " K, again";
  }

  DMW1 water(kLiquid);
  water.number_of_components(1);
  water.add_component("H2O");
  for (const Row& r : rows) {
    water.temperature(r.T);
    water.pressure(r.P);
    water.calculate_molar_volume();
    EXPECT_NEAR(b.volume(r.T, r.P, 1 - 1e-9), water.V, 1e-7 * water.V) << r.T << " K";
  }
}

// ln phi_i = d(n g^r)/dn_i at constant T and P (differences of the residual Gibbs energy), and
// the Gibbs-Duhem sum x1 d ln phi1/dx1 + x2 d ln phi2/dx1 = 0, for water-carbon dioxide and
// methane-carbon dioxide.
TEST(DMW2, FugacitiesAreDerivativesOfTheGibbsEnergy)
{
  struct Row {
    const char *first, *second;
    double T, P, x1;
  };
  const Row rows[] = {{"H2O", "CO2", 673.15, 1000, 0.7},
                      {"H2O", "CO2", 873.15, 300, 0.4},
                      {"CH4", "CO2", 600, 500, 0.5}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.first) + "-" + r.second + " at " + std::to_string(r.T) + " K");
    Binary b(r.first, r.second);
    b.volume(r.T, r.P, r.x1);
    b.phase.calculate_fugacities();
    const double lnphi[2] = {std::log(b.phase.fugcoef[0]), std::log(b.phase.fugcoef[1])};
    // n g^r at n = (x1 + d1, 1 - x1 + d2)
    auto nG = [&](double d1, double d2) {
      const double n1 = r.x1 + d1, n2 = 1 - r.x1 + d2;
      return (n1 + n2) * b.residualGibbs(r.T, r.P, n1 / (n1 + n2));
    };
    // Richardson-extrapolated central differences (a dense state curves strongly in n)
    const double h = 1e-4;
    auto derivative = [&](int i) {
      auto central = [&](double step) {
        return i == 0 ? (nG(step, 0) - nG(-step, 0)) / (2 * step)
                      : (nG(0, step) - nG(0, -step)) / (2 * step);
      };
      return (4 * central(h / 2) - central(h)) / 3;
    };
    EXPECT_NEAR(derivative(0), lnphi[0], 1e-8 * (1 + std::fabs(lnphi[0])));
    EXPECT_NEAR(derivative(1), lnphi[1], 1e-8 * (1 + std::fabs(lnphi[1])));

    auto lnPhiAt = [&](double x1, int i) {
      b.volume(r.T, r.P, x1);
      b.phase.calculate_fugacities();
      return std::log(b.phase.fugcoef[i]);
    };
    auto slope = [&](int i) {
      auto central = [&](double step) {
        return (lnPhiAt(r.x1 + step, i) - lnPhiAt(r.x1 - step, i)) / (2 * step);
      };
      return (4 * central(h / 2) - central(h)) / 3;
    };
    const double s1 = slope(0), s2 = slope(1);
    EXPECT_NEAR(r.x1 * s1 + (1 - r.x1) * s2, 0.0, 1e-8 * (std::fabs(s1) + std::fabs(s2)));
  }
}

// The base ideal-gas term adds nothing and never fails the phase: solves, fugacities and state
// functions come from the Duan2 term alone.
TEST(DMW2, IdealTermAddsNothing)
{
  Binary b("H2O", "CO2");
  b.volume(873.15, 1000, 0.5);
  b.phase.calculate_state_functions();
  EXPECT_TRUE(std::isfinite(b.phase.U));
  b.phase.calculate_fugacities();
  Interaction& ideal = *b.phase.idealInteraction;
  EXPECT_EQ(ideal.Z, 0.0);
  EXPECT_EQ(ideal.rcp[0], 0.0);
  EXPECT_EQ(ideal.derivatives[kA_T], 0.0);
  EXPECT_EQ(b.phase.Z, b.phase.term().Z);
  eostest::expectIdealGasFugacities(b.phase, 400, 1000);
}

// Another count or a name the mixture does not know is refused (before, the program ended):
// the message, errorflag 1, and a volume solve of the phase fails.
TEST(DMW2, RefusedCountsAndNames)
{
  DMW2 three(kLiquid);
  testing::internal::CaptureStderr();
  three.number_of_components(3);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Can handle only two-component systems.\n");
  EXPECT_EQ(three.errorflag, 1);
  EXPECT_EQ(three.n, 0);
  eostest::expectVolumeSolveFails(three);
  for (const char* name : {"h2o", "N2"}) {
    SCOPED_TRACE(name);
    testing::internal::CaptureStderr();
    Binary b("H2O", name);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "either H2O, CO2 or CH4 must be defined as a component of the system\n");
    EXPECT_EQ(b.phase.errorflag, 1);
    b.phase.composition({0.5, 0.5});
    eostest::expectVolumeSolveFails(b.phase);
  }
}

// One mixture, one result: the pair in either order gives the same volume and fugacity
// coefficients (before, the binary parameters k2 and k3 went to the other cross third virial
// coefficients in the second order: H2O-CO2 at 450 K and 500 bar differed by a few %).
TEST(DMW2, ResultsDoNotDependOnTheOrderOfTheComponents)
{
  struct Row {
    const char *a, *b;
    double T, P, xa;  // K, bar, mole fraction of a
    int kind;
  };
  const Row rows[] = {{"H2O", "CO2", 450, 500, 0.9, kLiquid},
                      {"H2O", "CO2", 673.15, 500, 0.5, kVapour},
                      {"H2O", "CO2", 1000, 1000, 0.3, kVapour},
                      {"H2O", "CH4", 350, 300, 0.95, kLiquid},
                      {"H2O", "CH4", 600, 1000, 0.5, kVapour},
                      {"CO2", "CH4", 600, 500, 0.4, kVapour}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.a) + "-" + r.b + " at " + std::to_string(r.T) + " K");
    Binary ab(r.a, r.b, r.kind), ba(r.b, r.a, r.kind);
    const double Vab = ab.volume(r.T, r.P, r.xa);
    const double Vba = ba.volume(r.T, r.P, 1 - r.xa);
    EXPECT_NEAR(Vab, Vba, 1e-10 * Vab);
    ab.phase.calculate_fugacities();
    ba.phase.calculate_fugacities();
    EXPECT_NEAR(ab.phase.fugcoef[0], ba.phase.fugcoef[1], 1e-9 * ab.phase.fugcoef[0]);
    EXPECT_NEAR(ab.phase.fugcoef[1], ba.phase.fugcoef[0], 1e-9 * ab.phase.fugcoef[1]);
  }
}

// Carbon dioxide-methane at or below 498.15 K has no state: the volume and the pressure fail
// (at 400 K and 60 cm3/mol the published parameters gave -483 bar with the flag clear, at
// 300 bar 18.8 cm3/mol, 80 % below volume-additive mixing, and volumes 13 to 45 % above it at
// 273-305 K), with one message. Above, k = 1 and the mixture keeps within 4 % of
// volume-additive mixing of the IUPAC equations (500 K and 300 bar: 141.3 cm3/mol, additive
// 136.9; 550 K and 600 bar: 91.35, additive 89.25).
TEST(DMW2, CarbonDioxideMethaneRefusedAtAndBelow498K)
{
  testing::internal::CaptureStderr();
  for (double T : {275.0, 300.0, 310.0, 350.0, 400.0, 450.0, 497.0, 498.15}) {
    for (bool swapped : {false, true}) {
      SCOPED_TRACE(std::to_string(T) + " K" + (swapped ? " CH4-CO2" : " CO2-CH4"));
      Binary b(swapped ? "CH4" : "CO2", swapped ? "CO2" : "CH4", kVapour);
      b.phase.composition({0.5, 0.5});
      b.phase.temperature(T);
      b.phase.pressure(300);
      b.phase.calculate_molar_volume();
      EXPECT_EQ(b.phase.errorflag, 1);
      b.phase.volume(6e-5);
      b.phase.errorflag = 0;
      b.phase.calculate_pressure();
      EXPECT_EQ(b.phase.errorflag, 1);
    }
  }
  const std::string message = testing::internal::GetCapturedStderr();
  EXPECT_NE(message.find("no CO2-CH4 states at or below 498.15 K"), std::string::npos) << message;

  // the stable state says why in `refusal`, every time (it read "neither the liquid's nor the
  // vapour's volume solve finds a root", the reason once on the error stream), for both phases
  // of the pair
  DMWEOS mixture(kVapour);
  mixture.number_of_components(2);
  mixture.add_component("CO2");
  mixture.add_component("CH4");
  Binary pair("CO2", "CH4", kVapour);
  for (FluidPhase* p : {static_cast<FluidPhase*>(&pair.phase), static_cast<FluidPhase*>(&mixture)})
    for (int call = 0; call < 2; ++call) {
      SCOPED_TRACE(std::string(p == &mixture ? "DMWEOS" : "DMW2") + " call " +
                   std::to_string(call));
      p->composition({0.5, 0.5});
      testing::internal::CaptureStderr();
      p->calculateStableStateFromTP(498, 100, 0);
      testing::internal::GetCapturedStderr();
      EXPECT_EQ(p->errorflag, 1);
      EXPECT_NE(p->refusal.find("no CO2-CH4 states at or below 498.15 K"), std::string::npos)
          << p->refusal;
    }

  struct Above {
    double T, P, additive;  // K, bar, cm3/mol
  };
  for (const Above& a : {Above{500, 300, 136.91}, Above{550, 600, 89.25}}) {
    Binary b("CO2", "CH4", kVapour);
    EXPECT_NEAR(b.volume(a.T, a.P, 0.5) * 1e6, a.additive, 0.04 * a.additive) << a.T;
  }
}

// The mixtures hold in the range of their publication (Duan, Moller and Weare 1992, part II:
// 50 to 1000 C, 0 to 1000 bar), the phases of one component in that of the pure gases (0 to
// 1000 C, up to 8000 bar): outside (H2O-CO2 at 1000 K and 20 kbar had a volume with the flag
// clear) the volume solve is refused with one message and a pressure above the bound fails;
// inside, the state stands.
TEST(DMW2, StatesHoldInThePublishedRange)
{
  struct Case {
    const char* what;
    std::function<std::unique_ptr<FluidPhase>()> make;
    double T, P, x1;  // K, bar
    bool inside;
  };
  auto dmw2 = [](const char* a, const char* b) {
    return [a, b]() -> std::unique_ptr<FluidPhase> {
      auto p = std::make_unique<DMW2>(kVapour);
      p->number_of_components(2);
      p->add_component(a);
      p->add_component(b);
      return p;
    };
  };
  auto dmweos = [](std::vector<const char*> names) {
    return [names]() -> std::unique_ptr<FluidPhase> {
      auto p = std::make_unique<DMWEOS>(kVapour);
      p->number_of_components(static_cast<int>(names.size()));
      for (const char* name : names)
        p->add_component(name);
      return p;
    };
  };
  const Case cases[] = {
      {"DMW2 H2O-CO2 at 1000 K and 20 kbar", dmw2("H2O", "CO2"), 1000, 20000, 0.5, false},
      {"DMW2 H2O-CO2 at 1000 K and 1001 bar", dmw2("H2O", "CO2"), 1000, 1001, 0.5, false},
      {"DMW2 H2O-CO2 at 1000 K and 1000 bar", dmw2("H2O", "CO2"), 1000, 1000, 0.5, true},
      {"DMW2 H2O-CH4 at 320 K and 100 bar", dmw2("H2O", "CH4"), 320, 100, 0.01, false},
      {"DMW2 H2O-CH4 at 1300 K and 100 bar", dmw2("H2O", "CH4"), 1300, 100, 0.5, false},
      {"DMWEOS H2O-CO2 at 1000 K and 20 kbar", dmweos({"H2O", "CO2"}), 1000, 20000, 0.5, false},
      {"DMWEOS H2O-CO2 at 1000 K and 500 bar", dmweos({"H2O", "CO2"}), 1000, 500, 0.5, true},
      {"DMWEOS CO2 at 1000 K and 9000 bar", dmweos({"CO2"}), 1000, 9000, 1, false},
      {"DMWEOS CO2 at 1000 K and 8000 bar", dmweos({"CO2"}), 1000, 8000, 1, true},
      {"DMWEOS H2O at 1300 K and 100 bar", dmweos({"H2O"}), 1300, 100, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<FluidPhase> p = c.make();
    if (p->n == 2)
      p->composition({c.x1, 1 - c.x1});
    p->temperature(c.T);
    p->pressure(c.P);
    testing::internal::CaptureStderr();
    p->calculate_molar_volume();
    const std::string said = testing::internal::GetCapturedStderr();
    if (c.inside) {
      EXPECT_EQ(p->errorflag, 0) << said;
      EXPECT_NEAR(p->P, c.P * 1e5, 1e-6 * c.P * 1e5);
      continue;
    }
    EXPECT_EQ(p->errorflag, 1);
    EXPECT_NE(said.find("Duan EOS: no state at"), std::string::npos) << said;
    EXPECT_NE(said.find("outside its published range"), std::string::npos) << said;
    // a volume whose pressure lies beyond the bound, or a temperature outside, fails
    p->volume(2e-5);
    p->errorflag = 0;
    p->calculate_pressure();
    if (c.P > 1000 || c.T > 1273.15 || c.T < 323.15) {
      EXPECT_EQ(p->errorflag, 1);
    }
  }
}

}  // namespace

