#include "kaldux/eos/duan/DMWEOS.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "DeathTestStreams.h"
#include "StandardMolarMasses.h"
#include "eos/ModelCheck.h"
#include "kaldux/eos/duan/DMW1.h"
#include "kaldux/eos/duan/DMW2.h"
#include "kaldux/water/HGKid.h"

using namespace kaldux;

namespace {

// A phase of the names given, at the composition given.
struct Gas {
  Gas(std::vector<const char*> names, std::vector<double> x, int kind = kVapour) : phase(kind)
  {
    phase.number_of_components(static_cast<int>(names.size()));
    for (const char* name : names)
      phase.add_component(name);
    for (size_t i = 0; i < x.size(); ++i)
      phase.composition_of_component(static_cast<int>(i), x[i]);
  }
  DMWEOS phase;
};

// The fields, the terms for one and two components, and the molar masses in component order.
TEST(DMWEOS, FieldsAndTerms)
{
  DMWEOS fresh(kLiquid);
  EXPECT_STREQ(fresh.getModelName(), "Duan EOS");
  EXPECT_EQ(fresh.interactions[0], nullptr);
  ASSERT_NE(dynamic_cast<HGKid*>(fresh.idealInteraction), nullptr);
  EXPECT_FALSE(static_cast<HGKid*>(fresh.idealInteraction)->usesFugacityForm());
  EXPECT_EQ(fresh.Vl0, 3e-5);
  EXPECT_EQ(fresh.Vv0, 2e-4);

  Gas one({"CH4"}, {1.0});
  auto* duan1 = dynamic_cast<Duan1*>(one.phase.interactions[0]);
  ASSERT_NE(duan1, nullptr);
  EXPECT_EQ(duan1->getCriticalTemperature(), 190.06);
  EXPECT_NEAR(one.phase.molarMass[0], molarmass::kCH4, 5e-6 * molarmass::kCH4);
  EXPECT_EQ(one.phase.M, one.phase.molarMass[0]);

  Gas two({"CO2", "H2O"}, {0.5, 0.5});
  ASSERT_NE(dynamic_cast<Duan2*>(two.phase.interactions[0]), nullptr);
  EXPECT_NEAR(two.phase.molarMass[0], molarmass::kCO2, 5e-6 * molarmass::kCO2);
  EXPECT_EQ(two.phase.molarMass[1], 0.018015268);
  EXPECT_EQ(two.phase.Tc, 647.25);
  EXPECT_EQ(two.phase.Pc, 221.19);
}

// The binary type comes from the pair of names in either order; the same name twice keeps the
// type the term is built with.
TEST(DMWEOS, BinaryTypeOfThePair)
{
  struct Row {
    const char *first, *second;
    short type;
  };
  const Row rows[] = {{"H2O", "CO2", 1}, {"CO2", "H2O", 1}, {"H2O", "CH4", 2},
                      {"CH4", "H2O", 2}, {"CO2", "CH4", 3}, {"CH4", "CO2", 3},
                      {"H2O", "H2O", 2}, {"CO2", "CO2", 2}};
  for (const Row& r : rows) {
    Gas g({r.first, r.second}, {0.5, 0.5});
    EXPECT_EQ(static_cast<Duan2*>(g.phase.interactions[0])->getBinaryType(), r.type)
        << r.first << "-" << r.second;
  }
}

// One component: the compressibility factor of DMW1, the fugacity coefficient too (the HGKid
// term adds nothing to it), and the energies differ by those of the HGKid term alone.
TEST(DMWEOS, OneComponentIsTheDMW1GasWithTheWaterIdealGas)
{
  for (const char* name : {"H2O", "CO2"}) {
    Gas eos({name}, {1.0});
    DMW1 dmw1(kVapour);
    dmw1.number_of_components(1);
    dmw1.add_component(name);
    HGKid ideal;
    ideal.number_of_components(1);
    for (double T : {400.0, 900.0}) {
      for (FluidPhase* f : {static_cast<FluidPhase*>(&eos.phase), static_cast<FluidPhase*>(&dmw1)}) {
        f->temperature(T);
        f->volume(1e-4);
        f->calculate_state_functions();
        f->calculate_fugacities();
      }
      ideal.temperature(T);
      ideal.volume(1e-4);
      ideal.calculate_state_functions();
      EXPECT_EQ(eos.phase.Z, dmw1.Z) << name << " " << T;
      EXPECT_NEAR(eos.phase.fugcoef[0], dmw1.fugcoef[0], 1e-14) << name << " " << T;
      const double U = -8.31434 * T * T * ideal.derivatives[kA_T];
      EXPECT_NEAR(eos.phase.U - dmw1.U, U, 1e-9 * std::fabs(U)) << name << " " << T;
    }
  }
}

TEST(DMWEOS, FugacityCoefficientsOfTheIdealGas)
{
  Gas one({"H2O"}, {1.0});
  eostest::expectIdealGasFugacities(one.phase, 300, 1000);
  Gas two({"H2O", "CO2"}, {0.3, 0.7});
  eostest::expectIdealGasFugacities(two.phase, 400, 1000);
}

// A count other than one or two and a name the mixture does not know are refused (before, the
// program ended): the message, errorflag 1, and a volume solve of the phase fails.
TEST(DMWEOS, RefusedCountsAndNames)
{
  for (int count : {3, 0}) {
    SCOPED_TRACE(count);
    DMWEOS phase(kVapour);
    testing::internal::CaptureStderr();
    phase.number_of_components(count);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Can handle only one-component or two-component fluid\n");
    EXPECT_EQ(phase.errorflag, 1);
    EXPECT_EQ(phase.n, 0);
    EXPECT_EQ(phase.interactions[0], nullptr);
    eostest::expectVolumeSolveFails(phase);
  }
  testing::internal::CaptureStderr();
  Gas gas({"N2"}, {1.0});
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "either H2O, CO2 or CH4 must be defined as a component of the system\n");
  EXPECT_EQ(gas.phase.errorflag, 1);
  eostest::expectVolumeSolveFails(gas.phase);
}

// DMWEOS solves the H2O-CO2 states that DMW2 solves, to the same volume: near 673 K the
// residual heat capacity of the equation is about -62 J/(mol K), and water's ideal-gas one
// (that of HGKid, not the mixture's) left Cv negative, so 89 of these 100 states were refused
// (673.15 K, 500 bar, x 0.5: DMW2 95.10 cm3/mol). A phase of water alone is still judged on
// its heat capacity.
TEST(DMWEOS, SolvesWhereDMW2Solves)
{
  int solved = 0;
  for (double T = 665; T <= 695; T += 7.5)
    for (double P : {200.0, 500.0, 800.0})
      for (double x : {0.3, 0.5}) {
        SCOPED_TRACE(std::to_string(T) + " K, " + std::to_string(P) + " bar, x " +
                     std::to_string(x));
        DMWEOS e(kVapour);
        DMW2 d(kVapour);
        for (FluidPhase* p : {static_cast<FluidPhase*>(&e), static_cast<FluidPhase*>(&d)}) {
          p->number_of_components(2);
          p->add_component("H2O");
          p->add_component("CO2");
          p->composition({x, 1 - x});
          p->temperature(T);
          p->pressure(P);
          p->calculate_molar_volume();
        }
        ASSERT_EQ(d.errorflag, 0);
        EXPECT_EQ(e.errorflag, 0);
        EXPECT_NEAR(e.V, d.V, 1e-9 * d.V);
        solved += e.errorflag == 0;
      }
  EXPECT_EQ(solved, 30);
  DMWEOS water(kLiquid), mixture(kLiquid);
  water.number_of_components(1);
  water.add_component("H2O");
  mixture.number_of_components(2);
  mixture.add_component("H2O");
  mixture.add_component("CO2");
  EXPECT_TRUE(water.idealGasTermGivesHeatCapacity());
  EXPECT_FALSE(mixture.idealGasTermGivesHeatCapacity());
}

}  // namespace

