#pragma once
// Checks shared by the water models: the fields of a new model, its critical point, its
// saturation states and densities, the closeness of its saturation states to those of the
// IAPWS-95 release, and the ideal-gas limit of its fugacity coefficient.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <ostream>
#include <string>

#include "kaldux/water/Wagner.h"
#include "kaldux/water/WagnerPruss.h"
#include "kaldux/water/WaterEOS.h"
#include "water/SaturationTable.h"

namespace watertest {

// What a new model holds besides its name: its start volumes (m3/mol), its critical-point
// guesses (K, m3/mol) and its number of terms (the ideal-gas term apart).
struct WaterModelStart {
  double Vl0 = 1.8e-5, Vv0 = 2e-4;
  double TcEstimate = 650.0, VcEstimate = 6e-5;
  int terms = 1;
};

// A new model of each phase kind: one component "H2O" of mole fraction 1 and the molar mass
// of water, its start values and the other water constants of WaterEOS, and its terms (the
// first one a Residual, the ideal-gas term an IdealTerm), sized for one component.
template <class Model, class Residual, class IdealTerm>
void expectNewWaterModel(const char* modelName, const WaterModelStart& start = {})
{
  for (int kind : {kaldux::kVapour, kaldux::kLiquid, kaldux::kVapourFromStart}) {
    SCOPED_TRACE(kind);
    Model water(kind);
    EXPECT_EQ(water.phaseKind, kind);
    EXPECT_STREQ(water.getModelName(), modelName);
    EXPECT_EQ(water.n, 1);
    EXPECT_STREQ(water.componentName[0], "H2O");
    EXPECT_EQ(water.x[0], 1.0);
    EXPECT_EQ(water.M, 0.018015268);
    EXPECT_EQ(water.molarMass[0], 0.018015268);
    EXPECT_EQ(water.Vl0, start.Vl0);
    EXPECT_EQ(water.Vv0, start.Vv0);
    EXPECT_EQ(water.TcEstimate, start.TcEstimate);
    EXPECT_EQ(water.VcEstimate, start.VcEstimate);
    EXPECT_EQ(water.Tmin, 230.0);
    // the critical entropy on the model's own scale: its entropy at its own critical point,
    // IAPWS-95's for a model that keeps the reference water's (its equation at its critical
    // point: 79.3925995739 J/(mol K); python3-iapws, with the revised n1, 1.45e-8 above)
    if (water.criticalTemperature == kaldux::WaterEOS::kTc) {
      EXPECT_NEAR(water.Sc, 79.3925995739, 1e-9);
    } else {
      Model own(kind);
      own.temperature(own.criticalTemperature);
      own.volume(own.Vc);
      own.calculate_state_functions();
      EXPECT_NEAR(water.Sc, own.S, 1e-9);
    }
    ASSERT_EQ(water.nInteractions, start.terms);
    ASSERT_NE(dynamic_cast<Residual*>(water.interactions[0]), nullptr);
    ASSERT_NE(dynamic_cast<IdealTerm*>(water.idealInteraction), nullptr);
    for (int k = 0; k < start.terms; ++k)
      EXPECT_EQ(water.interactions[k]->root->getNumberOfVariables(), 3) << k;
    EXPECT_EQ(water.idealInteraction->root->getNumberOfVariables(), 3);
  }
}

// The critical point searched from the model's guesses (the solver's trace kept off the
// output): T in K, V in cm3/mol, P in bar.
struct CriticalState {
  double T, V, P;
};

inline void expectCriticalPoint(kaldux::FluidPhase& water, const CriticalState& expected,
                                double tol)
{
  water.temperature(water.TcEstimate);
  water.volume(water.VcEstimate);
  testing::internal::CaptureStdout();
  water.search_the_critical_point_of_the_pure_component();
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(water.errorflag, 0);
  EXPECT_NEAR(water.T, expected.T, tol * expected.T);
  EXPECT_NEAR(water.V * 1e6, expected.V, tol * expected.V);
  EXPECT_NEAR(water.P * 1e-5, expected.P, tol * expected.P);
}

// A saturation state: T in K, P in bar, densities in kg/m3.
struct SaturationState {
  double T, P, rhoL, rhoV;
};

// The saturation solve at T (K) gives P (bar) to the relative tolerance.
inline void expectSaturationPressure(kaldux::WaterEOS& water, double T, double P, double tol)
{
  SCOPED_TRACE(T);
  water.calculateTheSaturationPressure(T);
  ASSERT_EQ(water.errorflag, 0);
  EXPECT_NEAR(water.P * 1e-5, P, tol * P);
}

inline void expectSaturationState(kaldux::WaterEOS& water, const SaturationState& s, double tol)
{
  expectSaturationPressure(water, s.T, s.P, tol);
  if (water.errorflag != 0)
    return;
  EXPECT_NEAR(water.M / water.Vl, s.rhoL, tol * s.rhoL);
  EXPECT_NEAR(water.M / water.Vv, s.rhoV, tol * s.rhoV);
}

// The density (kg/m3) that the volume solve finds at T (K) and P (bar).
inline void expectDensity(kaldux::WaterEOS& water, double T, double P, double rho, double tol)
{
  water.temperature(T);
  water.pressure(P);
  water.calculate_molar_volume();
  ASSERT_EQ(water.errorflag, 0);
  EXPECT_NEAR(water.M / water.V, rho, tol * rho) << T << " K, " << P << " bar";
}

// The saturation solve beside the IAPWS-95 release (Table 8): pressure and vapour density to
// the relative tolerance tolPV, liquid density to tolL, and two distinct phases.
inline void expectCloseToTheRelease(kaldux::WaterEOS& water, const SaturationCase& c,
                                    double tolPV, double tolL)
{
  water.calculateTheSaturationPressure(c.T);
  ASSERT_EQ(water.errorflag, 0);
  EXPECT_NEAR(water.P * 1e-6, c.p, tolPV * c.p);
  EXPECT_NEAR(water.M / water.Vv, c.rhoV, tolPV * c.rhoV);
  EXPECT_NEAR(water.M / water.Vl, c.rhoL, tolL * c.rhoL);
  EXPECT_GT(water.Vv, 2 * water.Vl);
}

// With the ideal-gas term in its fugacity form the fugacity coefficient is 1 at zero density:
// below 1e-7 in ln phi at 1e4 m3/mol (ln phi is B/V there, -1.1e-7 at 300 K, so from 400 K).
inline void expectIdealGasFugacityLimit(kaldux::WaterEOS& water)
{
  for (double T : {400.0, 647.0, 1000.0}) {
    water.temperature(T);
    water.volume(1e4);
    water.calculate_fugacities();
    EXPECT_LT(std::fabs(std::log(water.fugcoef[0])), 1e-7) << T;
    EXPECT_FALSE(kaldux::Expression::hasFailed());
  }
}

// A case of a model's instability test: the answer expected at (T, V), T in K, V in m3/mol.
struct InstabilityCase {
  const char* name;
  double T, V;
  int expected;
};

inline void PrintTo(const InstabilityCase& c, std::ostream* os)
{
  *os << c.name;
}

inline std::string instabilityCaseName(const testing::TestParamInfo<InstabilityCase>& info)
{
  return info.param.name;
}

// A state (T in K, P in bar) of a model beside IAPWS-95, with the model's agreement with water
// there (relative, the entropy in J/(mol K)).
struct StateBesideWater {
  double T, P;
  double tolU, tolS, tolCv, tolCp, tolW;
};

// A model that takes the ideal gas of IAPWS-95 for the part of its energies that depends on
// temperature alone, with the library's gas constant as its own -ln V: in the ideal-gas limit
// (1e6 m3/mol) its U, S and Cv are those of A = R T phi_o (R = 8.31434 J/(mol K), 3.7 ppm
// below IAPWS-95's own), and Cp - Cv = R; at the states given (solved as the stable fluid) its
// U, S, Cv, Cp and speed of sound lie within its agreement with water, the heat capacities and
// the speed of sound positive.
inline void expectTheIdealGasOfWater(kaldux::WaterEOS& water,
                                     std::initializer_list<StateBesideWater> states)
{
  kaldux::WagnerPruss reference(kaldux::kLiquid);
  // phi_o of python3-iapws (tests/water/reference/ideal_gas_limit.py): U = R T tau phi_tau,
  // S = R (tau phi_tau - phi), Cv = -R tau^2 phi_tautau at 1e6 m3/mol; T (K), J/mol, J/(mol K)
  const struct {
    double T, U, S, Cv;
  } limits[] = {{300.0, 43470.2391468, 271.293111261, 25.2811543628},
                {650.0, 52829.9412447, 291.804778869, 28.5880629526},
                {1500.0, 81581.2333179, 319.489544942, 38.7753455201}};
  for (const auto& limit : limits) {
    SCOPED_TRACE(testing::Message() << limit.T << " K");
    water.temperature(limit.T);
    water.volume(1e6);
    water.calculate_state_functions();
    EXPECT_NEAR(water.U, limit.U, 1e-8 * limit.U);
    EXPECT_NEAR(water.S, limit.S, 1e-6);
    EXPECT_NEAR(water.Cv, limit.Cv, 1e-8 * limit.Cv);
    EXPECT_NEAR(water.Cp - water.Cv, 8.31434, 1e-6);
  }
  for (const StateBesideWater& s : states) {
    SCOPED_TRACE(testing::Message() << s.T << " K, " << s.P << " bar");
    water.calculateStableStateFromTP(s.T, s.P, 0);
    reference.calculateStableStateFromTP(s.T, s.P, 0);
    ASSERT_EQ(water.errorflag, 0);
    EXPECT_NEAR(water.U, reference.U, s.tolU * std::fabs(reference.U));
    EXPECT_NEAR(water.S, reference.S, s.tolS);
    EXPECT_NEAR(water.Cv, reference.Cv, s.tolCv * reference.Cv);
    EXPECT_NEAR(water.Cp, reference.Cp, s.tolCp * reference.Cp);
    EXPECT_NEAR(water.soundSpeed, reference.soundSpeed, s.tolW * reference.soundSpeed);
    EXPECT_GT(water.Cv, 0);
    EXPECT_GT(water.Cp, 0);
    EXPECT_GT(water.soundSpeed, 0);
  }
}

// The heat capacities of steam at 523.15 K (250 C), term by term: the ideal-gas part, which
// IAPWS-95 gives as cp0 1.9690142 J/(g K), and the residual part at half the saturated density
// (V = 2000 cm3/mol: IAPWS-95 Cv 32.640213 J/(mol K)), each within `tol`; and cp of the model's
// saturated steam, `cpSaturated` in J/(g K), as the model's published equation gives it
// evaluated independently (finite differences of its Helmholtz function), to 2e-4.
inline void expectSteamHeatCapacitiesAt250C(kaldux::WaterEOS& water, double cpSaturated,
                                            double tol)
{
  constexpr double T = 523.15, M = 0.018015268;
  water.calculateFromTV(T, 1.0, 0);  // an ideal gas at 1 m3/mol
  EXPECT_NEAR(water.Cp / M * 1e-3, 1.9690142, tol * 1.969);
  water.calculateFromTV(T, 2000e-6, 0);
  EXPECT_NEAR(water.Cv, 32.640213, tol * 32.64);
  water.calculateTheSaturationPressure(T);
  ASSERT_EQ(water.errorflag, 0);
  water.calculateFromTV(T, water.Vv, 0);
  EXPECT_NEAR(water.Cp / M * 1e-3, cpSaturated, 2e-4 * cpSaturated);
}

}  // namespace watertest
