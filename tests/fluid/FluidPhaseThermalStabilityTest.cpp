// Thermal stability of a state: a volume, temperature or saturation solve refuses a state whose
// heat capacity at constant volume is not positive, as it refuses one with dP/dV >= 0.
#include <gtest/gtest.h>

#include "fluid/TestFluids.h"
#include "kaldux/fluid/FluidPhase.h"

using namespace kaldux;
using testfluids::IdealGasTerm;
using testfluids::kWaterA;
using testfluids::kWaterB;
using testfluids::VanDerWaalsTerm;

namespace {

// A water-like van der Waals fluid whose ideal-gas term has Cv = idealCv R and whose term list
// adds a function of T alone with Cv = extraCv R: Cv = (idealCv + extraCv) R at every state,
// and the pressure is that of the van der Waals fluid whatever the two.
class VanDerWaalsWithHeatCapacity : public FluidPhase {
public:
  VanDerWaalsWithHeatCapacity(double idealCv, double extraCv, int kind = kVapour)
      : FluidPhase(2, kind, 0)
  {
    set_interaction(0, new VanDerWaalsTerm({kWaterA}, {kWaterB}));
    set_interaction(1, new IdealGasTerm(extraCv, 0.0, 0.0, false));
    idealInteraction = new IdealGasTerm(idealCv);
    number_of_components(1);
    molarMass[0] = M = 0.018015268;
    Vl0 = 1.05 * kWaterB;
    Vv0 = 1e-3;
  }
};

struct Case {
  const char* what;
  double idealCv, extraCv;  // in units of R
  bool refused;
};

// Cv = -7 R is refused; Cv = R stands; a model whose ideal-gas term carries no heat capacity
// (Cv = 0 here) cannot be judged on it and keeps its states.
const Case kCases[] = {{"negative Cv", 3.0, -10.0, true},
                       {"positive Cv", 3.0, -2.0, false},
                       {"no ideal-gas heat capacity", 0.0, 0.0, false}};

TEST(FluidPhaseThermalStability, VolumeAndTemperatureSolves)
{
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    for (int kind : {kVapour, kLiquid}) {
      VanDerWaalsWithHeatCapacity fluid(c.idealCv, c.extraCv, kind);
      fluid.temperature(500);
      fluid.pressure(kind == kVapour ? 1.0 : 500.0);
      fluid.calculate_molar_volume();
      EXPECT_EQ(fluid.errorflag, c.refused ? 1 : 0) << kind;
      EXPECT_EQ(fluid.isThermallyUnstable(), c.refused) << kind;
    }
    VanDerWaalsWithHeatCapacity fluid(c.idealCv, c.extraCv);
    fluid.volume(1e-3);
    fluid.temperature(450);
    fluid.pressure(30.0);
    fluid.calculate_temperature();
    EXPECT_EQ(fluid.errorflag, c.refused ? 1 : 0);
  }
}

TEST(FluidPhaseThermalStability, SaturationSolves)
{
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    VanDerWaalsWithHeatCapacity fluid(c.idealCv, c.extraCv, kLiquid);
    fluid.temperature(500);
    fluid.Vl0 = 4.5e-5;
    fluid.Vv0 = 5e-4;
    fluid.calculate_saturation_pressure();
    EXPECT_EQ(fluid.errorflag, c.refused ? 1 : 0);
    if (!c.refused) {
      EXPECT_LT(fluid.Vl, fluid.Vv);
    }
  }
}

// The test leaves the phase's results as they were.
TEST(FluidPhaseThermalStability, LeavesTheStateAlone)
{
  VanDerWaalsWithHeatCapacity fluid(3.0, -2.0);
  fluid.temperature(500);
  fluid.pressure(1.0);
  fluid.calculate_molar_volume();
  ASSERT_EQ(fluid.errorflag, 0);
  const double V = fluid.V, P = fluid.P, Z = fluid.Z, dPdV = fluid.dPdV;
  EXPECT_FALSE(fluid.isThermallyUnstable());
  EXPECT_EQ(fluid.V, V);
  EXPECT_EQ(fluid.P, P);
  EXPECT_EQ(fluid.Z, Z);
  EXPECT_EQ(fluid.dPdV, dPdV);
}

}  // namespace
