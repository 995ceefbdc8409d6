// The closed-form cubic phase: volume solve and root choice, pressure, fugacities and state
// functions against closed forms, published values and differences of the model itself.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "eos/CubicTestModels.h"
#include "eos/EosChecks.h"
#include "kaldux/eos/cubic/ClassicalCubic.h"
#include "kaldux/eos/cubic/Vadide.h"
#include "vle/CapturedOutput.h"

using namespace kaldux;
using namespace cubictest;

namespace {

constexpr double R2 = 69.1282496356;

// ---- Published values and closed forms ------------------------------------------------------

// At its own Tc and Pc a cubic whose constants solve the critical conditions has the triple
// root Zc (SRK 1/3, Peng-Robinson (1 - Omega_b)/3 = 0.3074013); the rounding of the constants
// moves a triple root by their cube root, hence 2e-5. The library's SRK literal 0.086664035
// (for 0.08664035) leaves one root.
TEST(ClassicalCubic, CriticalIsothermOfCarbonDioxide)
{
  struct Case {
    CubicConstants constants;
    double Z;
    double tolerance;
  } cases[] = {
      {srkExact(), 1.0 / 3, 2e-5},
      {prExact(), 0.3074013087, 2e-5},
      {srkLiteral(), 0.3605426, 1e-7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.constants.name);
    for (int kind : {kVapour, kLiquid}) {
      auto phase = makeCubic(c.constants, kind, {"CO2"});
      solveAt(*phase, 304.21, 73.825, {1});
      ASSERT_EQ(phase->errorflag, 0);
      EXPECT_NEAR(phase->Z, c.Z, c.tolerance);
      EXPECT_NEAR(phase->V_eos, phase->Z * R * 304.21 / 7382500, 1e-15);
    }
  }
}

// CO2 at 300 K and 1 bar: the SRK value, and the virial limit Z = 1 + B P/(R T) with the
// measured B(300 K) of about -122 cm3/mol (Dymond and Smith).
TEST(ClassicalCubic, CarbonDioxideGasAtOneBarFollowsTheSecondVirialCoefficient)
{
  auto phase = makeCubic(srkLiteral(), kVapour, {"CO2"});
  solveAt(*phase, 300, 1, {1});
  ASSERT_EQ(phase->errorflag, 0);
  EXPECT_NEAR(phase->Z, 0.9951530, 1e-7);
  EXPECT_NEAR(phase->Z, 1 + (-122e-6) * 1e5 / (R * 300), 2e-4);
}

// The alpha-function slopes m(w) of Soave and of Peng and Robinson were fitted so that the
// vapour pressure at Tr = 0.7 reproduces the acentric factor, log10(Psat/Pc) = -1 - w. The
// vapour pressure is found here from equal fugacities of the liquid and the vapour root.
TEST(ClassicalCubic, VapourPressureAtReducedTemperatureSevenTenthsGivesTheAcentricFactor)
{
  struct Case {
    CubicConstants constants;
    const char* component;
    double tolerance;  // in log10(Psat/Pc)
  } cases[] = {
      {srkLiteral(), "CO2", 1e-3}, {srkLiteral(), "CH4", 1e-3}, {srkLiteral(), "nC10", 1e-3},
      {prLiteral(), "CO2", 4e-3},  {prLiteral(), "CH4", 4e-3},  {prLiteral(), "nC10", 4e-3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.constants.name) + " " + c.component);
    auto liquid = makeCubic(c.constants, kLiquid, {c.component});
    auto vapour = makeCubic(c.constants, kVapour, {c.component});
    const double T = 0.7 * liquid->Tc[0], Pc = liquid->Pc[0];
    auto residual = [&](double Pbar) {
      describeAt(*liquid, T, Pbar, {1});
      describeAt(*vapour, T, Pbar, {1});
      EXPECT_EQ(liquid->errorflag + vapour->errorflag, 0);
      return liquid->ln_phi[0] - vapour->ln_phi[0];
    };
    double p0 = 0.03 * Pc / 1e5, p1 = 0.1 * Pc / 1e5;
    double f0 = residual(p0), f1 = residual(p1);
    for (int k = 0; k < 30 && std::fabs(p1 - p0) > 1e-10 * p1; ++k) {
      const double p2 = p1 - f1 * (p1 - p0) / (f1 - f0);
      p0 = p1, f0 = f1, p1 = p2, f1 = residual(p1);
    }
    EXPECT_LT(liquid->V, 0.2 * vapour->V);
    EXPECT_NEAR(std::log10(p1 * 1e5 / Pc), -1 - liquid->omega[0], c.tolerance);
  }
}

// ---- Reference numbers of a CO2-CH4 mixture (kaij 0.1), SRK --------------------------------

TEST(ClassicalCubic, CarbonDioxideMethaneReferenceStates)
{
  struct Case {
    const char* label;
    int kind;
    double T, Pbar, x0;
    double Z, Vcm3, lnphi0, lnphi1;
  } cases[] = {
      {"vapour 300 K", kVapour, 300, 100, 0.3, 0.7928749251, 197.766951, -0.43863738,
       -0.13191452},
      {"liquid 250 K", kLiquid, 250, 100, 0.9, 0.2259809301, 46.972057, -1.69004737, 0.78911538},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto phase = makeCubic(srkLiteral(), c.kind, {"CO2", "CH4"});
    describeAt(*phase, c.T, c.Pbar, {c.x0, 1 - c.x0});
    ASSERT_EQ(phase->errorflag, 0);
    EXPECT_NEAR(phase->Z, c.Z, 2e-10);
    EXPECT_NEAR(phase->V * 1e6, c.Vcm3, 2e-6);
    EXPECT_NEAR(phase->ln_phi[0], c.lnphi0, 1e-8);
    EXPECT_NEAR(phase->ln_phi[1], c.lnphi1, 1e-8);
    EXPECT_NEAR(std::log(phase->fugcoef[1]), c.lnphi1, 1e-8);
    EXPECT_NEAR(phase->fugacity[0], c.Pbar * 1e5 * c.x0 * std::exp(c.lnphi0), 2e-8 * phase->fugacity[0]);
    EXPECT_EQ(phase->phaseKind, c.kind);
  }
  auto vapour = makeCubic(srkLiteral(), kVapour, {"CO2", "CH4"});
  describeAt(*vapour, 300, 100, {0.3, 0.7});
  EXPECT_NEAR(vapour->H, -2322.381, 1e-3);
  EXPECT_NEAR(vapour->S, -5.879430, 1e-6);
}

// ---- Root choice ----------------------------------------------------------------------------

// One component whose hooks give constant a and b, with delta1 and delta2 chosen so that at
// 300 K and 10 bar B* = b P/(R T) is Bs and the cubic in Z has the roots r1, r2, r3:
// delta1 + delta2 = s and delta1 delta2 = p from the coefficients of (Z - r1)(Z - r2)(Z - r3).
class PresetRoots : public ClassicalCubic {
public:
  static constexpr double kT = 300, kPbar = 10;

  PresetRoots(double r1, double r2, double r3, double Bs, int kind)
  {
    const double sum = r1 + r2 + r3, pairs = r1 * r2 + r1 * r3 + r2 * r3, prod = r1 * r2 * r3;
    const double s = (sum - 1) / Bs - 1;
    const double p = (prod - Bs * pairs) / (Bs * Bs) + s + s * Bs;
    const double As = pairs - s * Bs - (p + s) * Bs * Bs;
    const double root = std::sqrt(s * s - 4 * p);
    delta1 = (s + root) / 2;
    delta2 = (s - root) / 2;
    excess_scale = std::log(2.0);
    Zc = 1.0 / 3;
    Omega_b = 1;
    setModelName("PresetRoots");
    set_the_phase_as(kind);
    number_of_components(1);
    componentData.markComplete(0);
    fixedA = As * R2 * kT * kT / (kPbar * 1e5);
    fixedB = Bs * R * kT / (kPbar * 1e5);
  }
  void calculate_parameters_of_pure_components() override
  {
    aij[0] = fixedA;
    bij[0] = fixedB;
    aob_ij[0] = fixedA / fixedB;
  }
  void calculate_mixing_parameters() override
  {
    a = fixedA;
    b = fixedB;
    a_over_b = a / b;
    db_dx[0] = 2 * b;
    da_dx[0] = 2 * a;
  }
  double fixedA = 0, fixedB = 0;
};

// Several admissible roots: the vapour takes the largest, the liquid the smallest; a phase of
// any other kind, or a cubic without root above B*, fails and keeps Z, V and its kind.
TEST(ClassicalCubic, RootChoiceByPhaseKind)
{
  struct Case {
    const char* label;
    double r1, r2, r3;  // with B* = 0.1
    double vapourZ, liquidZ;  // 0: the solve fails
  } cases[] = {
      {"three roots", 0.15, 0.3, 0.6, 0.6, 0.15},
      {"two roots above B*", 0.05, 0.3, 0.6, 0.6, 0.3},
      {"no root above B*", 0.02, 0.05, 0.08, 0, 0},
  };
  for (const Case& c : cases)
    for (int kind : {kVapour, kLiquid, kPhaseUnset, kVapourFromStart}) {
      SCOPED_TRACE(std::string(c.label) + ", kind " + std::to_string(kind));
      PresetRoots phase(c.r1, c.r2, c.r3, 0.1, kind);
      phase.Z = 0.777;
      phase.V = 1.5e-3;
      solveAt(phase, PresetRoots::kT, PresetRoots::kPbar, {1});
      const double expected =
          kind == kVapour ? c.vapourZ : kind == kLiquid ? c.liquidZ : 0;
      if (expected == 0) {
        EXPECT_EQ(phase.errorflag, 1);
        EXPECT_EQ(phase.Z, 0.777);
        EXPECT_EQ(phase.V, 1.5e-3);
      } else {
        EXPECT_EQ(phase.errorflag, 0);
        EXPECT_NEAR(phase.Z, expected, 1e-9);
        const double V = expected * R * PresetRoots::kT / (PresetRoots::kPbar * 1e5);
        EXPECT_NEAR(phase.V, V, 1e-9 * V);
      }
      EXPECT_EQ(phase.phaseKind, kind);
    }
}

// One admissible root: taken whatever the kind. Below the pseudo-critical temperature the
// phase kind is reclassified (liquid when V_eos <= Zc b/Omega_b, else vapour) and the new kind
// stays: a liquid solved once in the gas region returns the vapour root of a later
// three-root state.
TEST(ClassicalCubic, SingleRootReclassifiesThePhaseKindBelowThePseudoCriticalTemperature)
{
  struct Case {
    const char* label;
    double T, Pbar;
    int kindAfter;  // for any kind before; 0: unchanged
  } cases[] = {
      {"gas below Tc", 290, 20, kVapour},
      {"liquid below Tc", 250, 60, kLiquid},
      {"supercritical", 400, 60, 0},
  };
  for (const Case& c : cases)
    for (int kind : {kVapour, kLiquid, kPhaseUnset, kVapourFromStart}) {
      SCOPED_TRACE(std::string(c.label) + ", kind " + std::to_string(kind));
      auto phase = makeCubic(srkLiteral(), kind, {"CO2"});
      solveAt(*phase, c.T, c.Pbar, {1});
      ASSERT_EQ(phase->errorflag, 0);
      EXPECT_EQ(phase->phaseKind, c.kindAfter ? c.kindAfter : kind);
      EXPECT_NEAR(phase->pseudo_Vc, phase->Zc * phase->b / phase->Omega_b, 1e-18);
      // the single root is the one every kind gets
      auto vapour = makeCubic(srkLiteral(), kVapour, {"CO2"});
      solveAt(*vapour, c.T, c.Pbar, {1});
      EXPECT_EQ(phase->Z, vapour->Z);
    }

  auto liquid = makeCubic(srkLiteral(), kLiquid, {"CO2"});
  solveAt(*liquid, 290, 50, {1});
  const double liquidZ = liquid->Z;
  solveAt(*liquid, 290, 20, {1});
  EXPECT_EQ(liquid->phaseKind, kVapour);
  solveAt(*liquid, 290, 50, {1});
  EXPECT_GT(liquid->Z, 3 * liquidZ);
}

TEST(ClassicalCubic, StatesWithoutMeaningFailAndKeepTheResults)
{
  struct Case {
    const char* label;
    double T, Pbar;
  } cases[] = {{"zero pressure", 300, 0}, {"negative pressure", 300, -5}, {"zero temperature", 0, 10},
               {"not a number", std::nan(""), 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto phase = makeCubic(srkLiteral(), kVapour, {"CO2"});
    solveAt(*phase, 300, 10, {1});
    const double V = phase->V, Z = phase->Z;
    solveAt(*phase, c.T, c.Pbar, {1});
    EXPECT_EQ(phase->errorflag, 1);
    EXPECT_EQ(phase->V, V);
    EXPECT_EQ(phase->Z, Z);
  }
  // a volume at or below the covolume has no pressure
  auto phase = makeCubic(srkLiteral(), kVapour, {"CO2"});
  solveAt(*phase, 300, 10, {1});
  const double P = phase->P;
  phase->volume(0.9 * phase->b);
  phase->calculate_pressure();
  EXPECT_EQ(phase->errorflag, 1);
  EXPECT_EQ(phase->P, P);
  phase->calculate_fugacities();
  EXPECT_EQ(phase->errorflag, 1);
  // and the operations clear the flag once they succeed
  solveAt(*phase, 300, 10, {1});
  EXPECT_EQ(phase->errorflag, 0);
}

// ---- Pressure operation ----------------------------------------------------------------------

// The pressure at the solved volume is the given pressure. Z is the untranslated cubic's root
// after the volume solve and P V/(R T) with the translated V after the pressure operation.
TEST(ClassicalCubic, PressureAtTheSolvedVolumeAndBothCompressibilities)
{
  for (bool translated : {false, true}) {
    SCOPED_TRACE(translated ? "translated" : "untranslated");
    auto phase = makeCubic(prLiteral(), kLiquid, {"CO2", "CH4"});
    if (translated)
      phase->set_translation_parameters({3e-6, 2e-8, -2e-6, 1e-8});
    solveAt(*phase, 250, 100, {0.9, 0.1});
    ASSERT_EQ(phase->errorflag, 0);
    const double Zsolve = phase->Z;
    EXPECT_NEAR(Zsolve, 1e7 * phase->V_eos / (R * 250), 1e-12);
    EXPECT_NEAR(phase->V, phase->V_eos - phase->c, 1e-20);
    phase->calculate_pressure();
    ASSERT_EQ(phase->errorflag, 0);
    EXPECT_NEAR(phase->P, 1e7, 1e-3);
    EXPECT_NEAR(phase->Z, phase->P * phase->V / (R * 250), 1e-13);
    if (translated)
      EXPECT_GT(std::fabs(phase->Z - Zsolve), 1e-3);
    else
      EXPECT_NEAR(phase->Z, Zsolve, 1e-12);
  }
}

// ---- Derivatives and thermodynamic consistency -------------------------------------------

struct Model {
  const char* label;
  CubicConstants constants;
  bool translated;
};

const Model kModels[] = {
    {"SRK", srkLiteral(), false},
    {"SRK translated", srkLiteral(), true},
    {"PR", prLiteral(), false},
    {"PR translated", prLiteral(), true},
};

struct State {
  const char* label;
  int kind;
  double T, Pbar, x0;
};

const State kStates[] = {
    {"vapour 300 K, 100 bar", kVapour, 300, 100, 0.3},
    {"liquid 250 K, 100 bar", kLiquid, 250, 100, 0.9},
};

std::unique_ptr<TestCubic> mixture(const Model& model, int kind)
{
  auto phase = makeCubic(model.constants, kind, {"CO2", "CH4"});
  if (model.translated)
    phase->set_translation_parameters({3e-6, 2e-8, -2e-6, 1e-8});
  return phase;
}

// Relative agreement of an analytic derivative with a centred difference.
void expectDerivative(double analytic, double difference, double scale, const char* what)
{
  EXPECT_NEAR(analytic, difference, 2e-6 * scale) << what;
}

// Every result of the volume solve, the fugacities and the state functions at (T, P, x):
// ln phi_i, f_i, H, S, G, V.
struct Results {
  std::vector<double> lnphi, f;
  double H, S, G, V;
};

Results resultsAt(TestCubic& phase, int kind, double T, double Pbar, std::vector<double> x)
{
  phase.set_the_phase_as(kind);
  phase.temperature(T);
  phase.pressure(Pbar);
  for (int i = 0; i < phase.n; ++i)
    phase.composition_of_component(i, x[static_cast<size_t>(i)]);
  phase.calculate_molar_volume();
  phase.calculate_fugacities();
  phase.calculate_state_functions();
  EXPECT_EQ(phase.errorflag, 0);
  Results r;
  for (int i = 0; i < phase.n; ++i) {
    r.lnphi.push_back(phase.ln_phi[static_cast<size_t>(i)]);
    r.f.push_back(phase.fugacity[i]);
  }
  r.H = phase.H, r.S = phase.S, r.G = phase.G, r.V = phase.V;
  return r;
}

// Analytic fugacity derivatives (T and P at constant x; x_k at constant T, P and the other
// fractions) and the volume derivatives of the solve, against centred differences.
TEST(ClassicalCubic, FugacityAndVolumeDerivativesMatchDifferences)
{
  for (const Model& model : kModels)
    for (const State& s : kStates) {
      SCOPED_TRACE(std::string(model.label) + ", " + s.label);
      auto phase = mixture(model, s.kind);
      const std::vector<double> x = {s.x0, 1 - s.x0};
      resultsAt(*phase, s.kind, s.T, s.Pbar, x);
      const double dfdT[2] = {phase->dfugacitydT[0], phase->dfugacitydT[1]};
      const double dfdP[2] = {phase->dfugacitydP[0], phase->dfugacitydP[1]};
      const double dfdV[2] = {phase->dfugacitydV[0], phase->dfugacitydV[1]};
      const double dfdx[2][2] = {{phase->dfugacitydx[0][0], phase->dfugacitydx[0][1]},
                                 {phase->dfugacitydx[1][0], phase->dfugacitydx[1][1]}};
      const double dVdT = phase->dVdT, dVdP = phase->dVdP, dPdV = phase->dPdV;
      const double dVdx[2] = {phase->dVdx[0], phase->dVdx[1]};
      const double dHdx[2] = {phase->dHdx[0], phase->dHdx[1]};
      const double f[2] = {phase->fugacity[0], phase->fugacity[1]};

      const double hT = 1e-3, hP = 1e-4 * s.Pbar, hx = 1e-6;
      Results up = resultsAt(*phase, s.kind, s.T + hT, s.Pbar, x);
      Results down = resultsAt(*phase, s.kind, s.T - hT, s.Pbar, x);
      expectDerivative(dVdT, (up.V - down.V) / (2 * hT), std::fabs(dVdT), "dV/dT");
      for (int i = 0; i < 2; ++i)
        expectDerivative(dfdT[i], (up.f[i] - down.f[i]) / (2 * hT), f[i] / s.T, "df/dT");
      up = resultsAt(*phase, s.kind, s.T, s.Pbar + hP, x);
      down = resultsAt(*phase, s.kind, s.T, s.Pbar - hP, x);
      expectDerivative(dVdP, (up.V - down.V) / (2e5 * hP), std::fabs(dVdP), "dV/dP");
      for (int i = 0; i < 2; ++i) {
        expectDerivative(dfdP[i], (up.f[i] - down.f[i]) / (2e5 * hP), f[i] / (s.Pbar * 1e5),
                         "df/dP");
        EXPECT_NEAR(dfdV[i], dfdP[i] * dPdV, 1e-9 * std::fabs(dfdV[i]));
      }
      for (int k = 0; k < 2; ++k) {
        std::vector<double> xu = x, xd = x;
        xu[static_cast<size_t>(k)] += hx;
        xd[static_cast<size_t>(k)] -= hx;
        up = resultsAt(*phase, s.kind, s.T, s.Pbar, xu);
        down = resultsAt(*phase, s.kind, s.T, s.Pbar, xd);
        expectDerivative(dVdx[k], (up.V - down.V) / (2 * hx), up.V, "dV/dx");
        expectDerivative(dHdx[k], (up.H - down.H) / (2 * hx), R * s.T, "dH/dx");
        for (int i = 0; i < 2; ++i)
          expectDerivative(dfdx[i][k], (up.f[i] - down.f[i]) / (2 * hx), s.Pbar * 1e5,
                           "df/dx");
      }
    }
}

// ln phi_i = d(n G^r/RT)/dn_i, H = -R T^2 d(G^r/RT)/dT, S = (H - G^r)/T and the reference of G,
// for both models with and without translation; Gibbs-Duhem at constant T and P.
TEST(ClassicalCubic, FugacitiesAndStateFunctionsAreThermodynamicallyConsistent)
{
  for (const Model& model : kModels)
    for (const State& s : kStates) {
      SCOPED_TRACE(std::string(model.label) + ", " + s.label);
      auto phase = mixture(model, s.kind);
      auto solve = [&](double T, double Pbar, const std::vector<double>& x) {
        const Results r = resultsAt(*phase, s.kind, T, Pbar, x);
        return eostest::Residuals{r.lnphi, r.H, r.S, r.G};
      };
      const std::vector<double> x = {s.x0, 1 - s.x0};
      eostest::expectConsistentResiduals(solve, s.T, s.Pbar, x);

      // Gibbs-Duhem along x0 + x1 = 1: sum_i x_i d ln f_i = 0
      resultsAt(*phase, s.kind, s.T, s.Pbar, x);
      double gd = 0;
      for (int i = 0; i < 2; ++i)
        gd += x[static_cast<size_t>(i)] *
              (phase->dfugacitydx[i][0] - phase->dfugacitydx[i][1]) / phase->fugacity[i];
      EXPECT_NEAR(gd, 0, 1e-8);
    }
}

// A single component reproduces the one-component cubic: no excess Gibbs energy and
// ln phi = (Z - 1) - ln(Z - B*) + (a/(b R T)) ln((Z - delta1 B*)/(Z - delta2 B*))/(delta1 - delta2).
TEST(ClassicalCubic, PureComponentFugacityCoefficient)
{
  for (const Model& model : {kModels[0], kModels[2]})
    for (int kind : {kVapour, kLiquid}) {
      SCOPED_TRACE(std::string(model.label) + (kind == kVapour ? " vapour" : " liquid"));
      auto phase = makeCubic(model.constants, kind, {"CO2"});
      describeAt(*phase, 280, 30, {1});
      ASSERT_EQ(phase->errorflag, 0);
      const double RT = R * 280, Z = phase->P * phase->V_eos / RT, B = phase->b * phase->P / RT;
      const double d1 = phase->delta1, d2 = phase->delta2;
      const double expected = (Z - 1) - std::log(Z - B) +
                              phase->a / (phase->b * RT) *
                                  std::log((Z - d1 * B) / (Z - d2 * B)) / (d1 - d2);
      EXPECT_NEAR(phase->ln_phi[0], expected, 1e-12);
      EXPECT_NEAR(phase->ln_gamma[0], 0, 1e-14);
      EXPECT_NEAR(phase->gE, 0, 1e-14);
    }
}

// The pressure operation's derivatives at constant V, against differences of that operation;
// with a translation c(T, x) they include how V_eos = V + c moves.
TEST(ClassicalCubic, PressureDerivativesAtConstantVolumeMatchDifferences)
{
  for (const Model& model : kModels) {
    SCOPED_TRACE(model.label);
    auto phase = mixture(model, kLiquid);
    solveAt(*phase, 250, 100, {0.9, 0.1});
    const double V = phase->V;
    auto pressureAt = [&](double T, double volume, double x0, double x1) {
      phase->temperature(T);
      phase->volume(volume);
      phase->composition_of_component(0, x0);
      phase->composition_of_component(1, x1);
      phase->calculate_pressure();
      EXPECT_EQ(phase->errorflag, 0);
      return phase->P;
    };
    pressureAt(250, V, 0.9, 0.1);
    const double P = phase->P, dPdT = phase->dPdT, dPdV = phase->dPdV, dZdV = phase->dZdV;
    const double dPdx[2] = {phase->dPdx[0], phase->dPdx[1]};
    const double dVdx[2] = {phase->dVdx[0], phase->dVdx[1]};
    const double hV = 1e-6 * V;
    expectDerivative(dPdT, (pressureAt(250.001, V, 0.9, 0.1) - pressureAt(249.999, V, 0.9, 0.1)) / 0.002,
                     P / 250, "dP/dT");
    expectDerivative(dPdV, (pressureAt(250, V + hV, 0.9, 0.1) - pressureAt(250, V - hV, 0.9, 0.1)) / (2 * hV),
                     std::fabs(dPdV), "dP/dV");
    EXPECT_NEAR(dZdV, (P + V * dPdV) / (R * 250), 1e-9 * std::fabs(dZdV));
    expectDerivative(dPdx[0], (pressureAt(250, V, 0.9 + 1e-6, 0.1) - pressureAt(250, V, 0.9 - 1e-6, 0.1)) / 2e-6,
                     std::fabs(dPdV) * V, "dP/dx0");
    expectDerivative(dPdx[1], (pressureAt(250, V, 0.9, 0.1 + 1e-6) - pressureAt(250, V, 0.9, 0.1 - 1e-6)) / 2e-6,
                     std::fabs(dPdV) * V, "dP/dx1");
    // the same dV/dx at constant T and P as the volume solve
    solveAt(*phase, 250, P / 1e5, {0.9, 0.1});
    EXPECT_NEAR(dVdx[0], phase->dVdx[0], 1e-9 * V);
    EXPECT_NEAR(dVdx[1], phase->dVdx[1], 1e-9 * V);
  }
}

// ---- Pseudo-critical point ----------------------------------------------------------------

TEST(ClassicalCubic, PseudoCriticalPointOfPureMethaneIsItsCriticalPoint)
{
  auto phase = makeCubic(prLiteral(), kVapour, {"CH4"});
  const double Vc = eostest::expectPseudoCriticalPoint(*phase, 250, 190.555, 4595000, 1e-6);
  EXPECT_NEAR(Vc, phase->Zc * phase->b / phase->Omega_b, 1e-18);
  EXPECT_NEAR(Vc, R * 190.555 / (3 * 4595000), 1e-12);
  EXPECT_EQ(phase->pseudo_Vc, Vc);
  EXPECT_NEAR(phase->pseudo_Tc, 190.555, 1e-6 * 190.555);
  // the hooks ran again at the restored temperature
  auto fresh = makeCubic(prLiteral(), kVapour, {"CH4"});
  solveAt(*fresh, 250, 10, {1});
  EXPECT_EQ(phase->a, fresh->a);
}

TEST(ClassicalCubic, PseudoCriticalPointOfAMixtureDoesNotDependOnTheState)
{
  auto phase = makeCubic(srkLiteral(), kVapour, {"CO2", "CH4"});
  double T1 = 0, P1 = 0, V1 = 0, T2 = 0, P2 = 0, V2 = 0;
  solveAt(*phase, 300, 100, {0.3, 0.7});
  phase->calculate_the_pseudo_critical_point(T1, P1, V1);
  solveAt(*phase, 450, 10, {0.3, 0.7});
  phase->calculate_the_pseudo_critical_point(T2, P2, V2);
  EXPECT_EQ(phase->T, 450);
  EXPECT_NEAR(T1, T2, 1e-6 * T1);
  EXPECT_NEAR(P1, P2, 1e-6 * P1);
  EXPECT_EQ(V1, V2);
  EXPECT_GT(T1, 190.555);
  EXPECT_LT(T1, 304.21);
}

// With a_ii = 0 (kaij_ii = 1) the residual a/(b T) - R Omega_a/Omega_b has no root.
TEST(ClassicalCubic, PseudoCriticalFailureGivesZerosAndTheFlag)
{
  auto phase = makeCubic(srkLiteral(), kVapour, {"CO2"});
  phase->set_binary_interaction_kaij(0, 0, 1.0);
  phase->temperature(300);
  double Tc = 1, Pc = 1, Vc = 1;
  testing::internal::CaptureStderr();
  phase->calculate_the_pseudo_critical_point(Tc, Pc, Vc);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(phase->errorflag, 1);
  EXPECT_EQ(Tc, 0);
  EXPECT_EQ(Pc, 0);
  EXPECT_EQ(Vc, 0);
  EXPECT_EQ(phase->T, 300);
  EXPECT_NE(err.find("pseudo-critical"), std::string::npos);
}

// ---- Components without data ---------------------------------------------------------------

// A name outside the table is reported once with the model and the name; the volume,
// pressure, fugacity, state-function and pseudo-critical operations then fail and change no
// result. So do they while a component has not been added.
TEST(ClassicalCubic, ComponentsWithoutDataStopTheCalculations)
{
  for (const char* name : {"H2O", "Xe"}) {
    SCOPED_TRACE(name);
    testing::internal::CaptureStderr();
    auto phase = makeCubic(srkLiteral(), kVapour, {"CO2", name});
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(std::string("TestSRK: no data for component ") + name),
              std::string::npos);
    phase->Z = 0.5;
    phase->V = 1e-3;
    phase->H = 7;
    phase->volume(1e-3);
    testing::internal::CaptureStderr();
    solveAt(*phase, 300, 10, {0.5, 0.5});
    EXPECT_EQ(phase->errorflag, 1);
    phase->errorflag = 0;
    phase->calculate_pressure();
    EXPECT_EQ(phase->errorflag, 1);
    phase->errorflag = 0;
    phase->calculate_fugacities();
    EXPECT_EQ(phase->errorflag, 1);
    phase->errorflag = 0;
    phase->calculate_state_functions();
    EXPECT_EQ(phase->errorflag, 1);
    double Tc = 1, Pc = 1, Vc = 1;
    phase->calculate_the_pseudo_critical_point(Tc, Pc, Vc);
    EXPECT_EQ(phase->errorflag, 1);
    EXPECT_EQ(Tc + Pc + Vc, 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(phase->V, 1e-3);
    EXPECT_EQ(phase->Z, 0.5);
    EXPECT_EQ(phase->H, 7);
    EXPECT_EQ(phase->P, 1e6);
  }

  TestSRK partial(kVapour);
  partial.number_of_components(2);
  partial.add_component("CO2");
  testing::internal::CaptureStderr();
  solveAt(partial, 300, 10, {1, 0});
  solveAt(partial, 300, 10, {1, 0});
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(partial.errorflag, 1);
  EXPECT_EQ(err, "TestSRK: 1 of 2 components have not been added, no calculation\n");
}

// ---- Setters and the test routine ----------------------------------------------------------

TEST(ClassicalCubic, TranslationParameters)
{
  auto listed = makeCubic(srkLiteral(), kVapour, {"CO2", "CH4"});
  listed->set_translation_parameters({1e-6, 2e-9, -3e-6, 4e-9});
  auto variadic = makeCubic(srkLiteral(), kVapour, {"CO2", "CH4"});
  variadic->set_translation_parameters(1e-6, 2e-9, -3e-6, 4e-9);
  EXPECT_EQ(listed->c0, (std::vector<double>{1e-6, -3e-6}));
  EXPECT_EQ(listed->c1, (std::vector<double>{2e-9, 4e-9}));
  EXPECT_EQ(variadic->c0, listed->c0);
  EXPECT_EQ(variadic->c1, listed->c1);
  solveAt(*listed, 300, 10, {0.3, 0.7});
  EXPECT_NEAR(listed->c, 0.3 * (1e-6 + 300 * 2e-9) + 0.7 * (-3e-6 + 300 * 4e-9), 1e-20);
  EXPECT_NEAR(listed->dc_dT, 0.3 * 2e-9 + 0.7 * 4e-9, 1e-22);
  // a list of another length is refused (before, the program ended): nothing stored
  listed->errorflag = 0;
  const std::string err =
      capturedoutput::captured([&] { listed->set_translation_parameters({5e-6, 6e-9}); }).err;
  EXPECT_NE(err.find("2 values given for 2 components"), std::string::npos) << err;
  EXPECT_EQ(listed->errorflag, 1);
  EXPECT_EQ(listed->c0, (std::vector<double>{1e-6, -3e-6}));
  EXPECT_EQ(listed->c1, (std::vector<double>{2e-9, 4e-9}));
}

TEST(ClassicalCubic, TestRoutinePrintsTwoCarbonDioxideMethaneStates)
{
  TestSRK fresh(kPhaseUnset);
  testing::internal::CaptureStdout();
  fresh.test(1);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.find("Calculation of molar volumes for CO2-CH4 mixtures with TestSRK\n"), 0u);
  EXPECT_EQ(fresh.n, 2);
  EXPECT_EQ(fresh.phaseKind, kVapour);
  EXPECT_EQ(fresh.errorflag, 0);
  EXPECT_NEAR(fresh.x[1], 0.99, 1e-15);
  size_t states = 0;
  for (size_t p = out.find("errorflag 0"); p != std::string::npos; p = out.find("errorflag 0", p + 1))
    ++states;
  EXPECT_EQ(states, 2u);

  // a phase of another size is refused before anything changes
  Vadide fluid(kLiquid);
  fluid.temperature(300);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  fluid.test(1);
  fluid.test(0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("needs a phase of 2 components"),
            std::string::npos);
  EXPECT_EQ(fluid.phaseKind, kLiquid);
  EXPECT_EQ(fluid.T, 300);
}

}  // namespace
