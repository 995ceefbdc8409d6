#pragma once
// Checks of a solved two-phase state of a one-component model, made again from scratch: the
// liquid and the vapour volumes that the solve left in the phase, evaluated anew at its
// temperature, have one pressure and one fugacity.
#include <gtest/gtest.h>

#include <cmath>

#include "kaldux/fluid/FluidPhase.h"

namespace eostest {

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

}  // namespace eostest
