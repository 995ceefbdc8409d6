// Thermal stability of a state: a volume, temperature or saturation solve refuses a state whose
// heat capacity at constant volume is not positive, or below the 3R/2 that the translation of
// its molecules alone gives any fluid, as it refuses one with dP/dV >= 0.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fluid/TestFluids.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/water/WagnerPruss.h"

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

// Cv = -7 R is refused, and so is Cv = R, below the 3R/2 of any fluid (it stood); Cv = 2R
// stands; a model whose ideal-gas term carries no heat capacity (Cv = 0 here) cannot be judged
// on it and keeps its states; an ideal-gas term whose own heat
// capacity is negative (as Hill's and Keenan's at 5000 K) judges the state with it, as the
// state report shows it.
const Case kCases[] = {{"negative Cv", 3.0, -10.0, true},
                       {"positive Cv below 3R/2", 3.0, -2.0, true},
                       {"Cv above 3R/2", 3.0, -1.0, false},
                       {"no ideal-gas heat capacity", 0.0, 0.0, false},
                       {"negative ideal-gas heat capacity", -4.0, 1.0, true}};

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

// The heat capacities with the ideal-gas part the judge takes, and why a state is no phase:
// the van der Waals fluid of Cv = c R has Cp - Cv = T (dP/dT)^2 / -(dP/dV) in closed form.
TEST(FluidPhaseThermalStability, HeatCapacitiesAndTheReasonOfARefusal)
{
  const double R = 8.31434, T = 500, V = 1e-3;
  const double dPdT = R / (V - kWaterB), dPdV = -R * T / ((V - kWaterB) * (V - kWaterB)) +
                                               2 * kWaterA / (V * V * V);
  struct ReasonCase {
    const char* what;
    double idealCv, extraCv;
    FluidPhase::IdealGasPart part;
    const char* reason;  // in whyNoPhase, "" for a phase
  } cases[] = {
      {"Cv 2R", 3.0, -1.0, FluidPhase::IdealGasPart::kOwn, ""},
      {"Cv -7R", 3.0, -10.0, FluidPhase::IdealGasPart::kOwn, "is not positive"},
      {"Cv R", 3.0, -2.0, FluidPhase::IdealGasPart::kOwn,
       "8.31 J/(mol K) with the model's ideal-gas part, is below 12.4715 J/(mol K) (3R/2)"},
      {"no ideal-gas heat capacity", 0.0, 0.0, FluidPhase::IdealGasPart::kNone, ""},
  };
  for (const ReasonCase& c : cases) {
    SCOPED_TRACE(c.what);
    VanDerWaalsWithHeatCapacity fluid(c.idealCv, c.extraCv);
    fluid.calculateFromTV(T, V, 0);
    ASSERT_EQ(fluid.errorflag, 0);
    const FluidPhase::HeatCapacities h = fluid.heatCapacities();
    EXPECT_EQ(h.part, c.part);
    EXPECT_FALSE(h.failed);
    const std::string why = fluid.whyNoPhase();
    if (*c.reason == '\0')
      EXPECT_EQ(why, "");
    else
      EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    if (c.part == FluidPhase::IdealGasPart::kNone) {
      EXPECT_TRUE(std::isnan(h.Cv));
      continue;
    }
    const double cv = (c.idealCv + c.extraCv) * R;
    EXPECT_NEAR(h.Cv, cv, 1e-9 * R);
    EXPECT_NEAR(h.Cp, cv - T * dPdT * dPdT / dPdV, 1e-9 * R);
    EXPECT_NEAR(h.dPdVS, dPdV - T * dPdT * dPdT / cv, 1e-9 * std::fabs(dPdV));
    // the state functions agree where the model's own term gives the heat capacity
    EXPECT_NEAR(h.Cp, fluid.Cp, 1e-9 * std::fabs(fluid.Cp));
    EXPECT_NEAR(h.JT, fluid.JT, 1e-9 * std::fabs(fluid.JT));
  }
  // between the spinodals at 500 K (dP/dV > 0)
  VanDerWaalsWithHeatCapacity fluid(3.0, 0.0);
  fluid.calculateFromTV(T, 2.2 * kWaterB, 0);
  EXPECT_NE(fluid.whyNoPhase().find("dP/dV >= 0"), std::string::npos);
}

// The test leaves the phase's results as they were.
TEST(FluidPhaseThermalStability, LeavesTheStateAlone)
{
  VanDerWaalsWithHeatCapacity fluid(3.0, -1.0);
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

// The judge of a state (the panels' T-V pairs ask it) says that a gas too dilute for the
// computer's numbers is so: IAPWS-95 at 500 K and 1e194 m3/mol, where the ideal gas's dP/dV,
// -R T/V^2, underflows, was "dP/dV >= 0: a volume between the spinodals". At 1e94 m3/mol it is
// the ideal gas, P = R T/V (closed form, IAPWS-95's R within 2e-5 of 8.314462618), a phase.
TEST(FluidPhaseThermalStability, AGasTooDiluteForTheNumbersIsSaidSo)
{
  const struct {
    const char* what;
    double V;  // m3/mol, at 500 K
    bool phase;
  } cases[] = {
      {"ideal dP/dV underflows", 1e194, false},
      {"the largest volume", 1e300, false},
      {"an ideal gas of normal numbers", 1e94, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    kaldux::WagnerPruss w(kaldux::kVapour);
    w.calculateFromTV(500, c.V, 0);
    const std::string why = w.whyNoPhase();
    if (!c.phase) {
      EXPECT_NE(why.find("too dilute for the computer's numbers"), std::string::npos) << why;
      continue;
    }
    EXPECT_EQ(why, "");
    EXPECT_NEAR(w.P / (8.314462618 * 500 / c.V), 1, 2e-5);
  }
}
