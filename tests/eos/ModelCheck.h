#pragma once
// Checks of the one-component models of the equation-of-state families: the fields of a new
// model, and a solved two-phase state made again from scratch (the liquid and the vapour
// volumes that the solve left in the phase, evaluated anew at its temperature, have one
// pressure and one fugacity).
#include <gtest/gtest.h>

#include <cmath>

#include "kaldux/fluid/FluidPhase.h"

namespace eostest {

// What a new one-component model holds: T in K, V in m3/mol, the molar mass in kg/mol (met to
// 5e-6, a value summed from the atomic weights against the model's to its last digit); an
// ideal-gas term (or zero-density offset term) or none.
struct NewModel {
  const char* modelName;
  const char* component;
  double molarMass;
  double Vl0, Vv0;                 // start volumes
  double TcEstimate, VcEstimate;  // critical-point guesses
  double Tmin;                    // lowest curve temperature
  int terms;
  bool idealTerm = false;
};

// The fields of a new model of the kind, and its terms (the ideal-gas term too) sized for one
// component.
inline void expectNewModel(kaldux::FluidPhase& fluid, int kind, const NewModel& m)
{
  EXPECT_EQ(fluid.phaseKind, kind);
  EXPECT_STREQ(fluid.getModelName(), m.modelName);
  EXPECT_EQ(fluid.n, 1);
  EXPECT_STREQ(fluid.componentName[0], m.component);
  EXPECT_EQ(fluid.x[0], 1.0);
  EXPECT_NEAR(fluid.molarMass[0], m.molarMass, 5e-6 * m.molarMass);
  EXPECT_EQ(fluid.M, fluid.molarMass[0]);
  EXPECT_EQ(fluid.Vl0, m.Vl0);
  EXPECT_EQ(fluid.Vv0, m.Vv0);
  EXPECT_EQ(fluid.TcEstimate, m.TcEstimate);
  EXPECT_EQ(fluid.VcEstimate, m.VcEstimate);
  EXPECT_EQ(fluid.Tmin, m.Tmin);
  if (m.idealTerm) {
    ASSERT_NE(fluid.idealInteraction, nullptr);
    EXPECT_EQ(fluid.idealInteraction->root->getNumberOfVariables(), 3);
  } else {
    EXPECT_EQ(fluid.idealInteraction, nullptr);
  }
  ASSERT_EQ(fluid.nInteractions, m.terms);
  for (int k = 0; k < m.terms; ++k) {
    ASSERT_NE(fluid.interactions[k], nullptr) << k;
    EXPECT_EQ(fluid.interactions[k]->root->getNumberOfVariables(), 3) << k;
  }
}

// The term in a slot of the model, of the kind the model puts there.
template <class Term>
Term& termOf(kaldux::FluidPhase& fluid, int slot = 0)
{
  return *static_cast<Term*>(fluid.interactions[slot]);
}

// Pressure (Pa) and fugacity (Pa) of the phase at its temperature and the volume V (m3/mol).
struct PressureAndFugacity {
  double P, f;
};

inline PressureAndFugacity evaluateAt(kaldux::FluidPhase& fluid, double V)
{
  fluid.volume(V);
  fluid.calculate_pressure();
  fluid.calculate_fugacities();
  return {fluid.P, fluid.fugacity[0]};
}

// The phase's saturated volumes Vl < Vv at its T: equal pressures and fugacities to the
// relative tolerance tol, and, when P is given (Pa), that pressure.
inline void expectCoexistence(kaldux::FluidPhase& fluid, double tol, double P = NAN)
{
  const double T = fluid.T, Vl = fluid.Vl, Vv = fluid.Vv;
  ASSERT_LT(Vl, Vv);
  fluid.temperature(T);
  const PressureAndFugacity liquid = evaluateAt(fluid, Vl);
  const PressureAndFugacity vapour = evaluateAt(fluid, Vv);
  EXPECT_NEAR(liquid.P, vapour.P, tol * std::fabs(vapour.P)) << T << " K";
  EXPECT_NEAR(liquid.f, vapour.f, tol * std::fabs(vapour.f)) << T << " K";
  if (!std::isnan(P)) {
    EXPECT_NEAR(vapour.P, P, tol * std::fabs(P)) << T << " K";
  }
}

// The phase's saturation at T (K) by the landed solve, from the liquid start volume Vl0
// (m3/mol) and the ideal-gas vapour at Pguess (bar): its coexistence checked to tol, and its
// pressure (bar; NaN when the solve fails).
inline double saturationPressure(kaldux::FluidPhase& fluid, double T, double Vl0, double Pguess,
                                 double tol)
{
  fluid.temperature(T);
  fluid.Vl0 = Vl0;
  fluid.Vv0 = 8.31434 * T / (Pguess * 1e5);
  fluid.calculate_saturation_pressure();
  EXPECT_EQ(fluid.errorflag, 0) << T << " K";
  if (fluid.errorflag != 0)
    return NAN;
  expectCoexistence(fluid, tol);
  return evaluateAt(fluid, fluid.Vv).P / 1e5;
}

// At vanishing density (V = 1e4 and 1e8 m3/mol) and two temperatures (K) the phase is an ideal
// gas: Z = 1 and every ln phi_i = 0, within the second virial coefficient's B/V (at most about
// 1e-3 m3/mol over V). The phase holds its components and composition.
inline void expectIdealGasFugacities(kaldux::FluidPhase& fluid, double T1, double T2)
{
  for (double T : {T1, T2})
    for (double V : {1e4, 1e8}) {
      fluid.temperature(T);
      fluid.volume(V);
      fluid.calculate_fugacities();
      EXPECT_NEAR(fluid.Z, 1.0, 2e-3 / V) << T << " K, " << V;
      for (int i = 0; i < fluid.n; ++i)
        EXPECT_NEAR(std::log(fluid.fugcoef[i]), 0.0, 4e-3 / V) << T << " K, " << V << ", " << i;
    }
}

// A phase that refused its components or a name solves no volume: errorflag 1 (whatever it
// prints), never a result.
inline void expectVolumeSolveFails(kaldux::FluidPhase& fluid, double T = 400, double P = 100)
{
  fluid.temperature(T);
  fluid.pressure(P);
  fluid.errorflag = 0;
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  fluid.calculate_molar_volume();
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(fluid.errorflag, 1) << T << " K, " << P << " bar";
}

}  // namespace eostest
