#include "kaldux/eos/back/Kreglewski_EOS.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>

#include "DeathTestStreams.h"
#include "StandardMolarMasses.h"
#include "eos/ModelCheck.h"
#include "eos/back/BackCheck.h"

using namespace kaldux;

namespace {

// A phase of the named components, added in order (their messages kept off the output).
std::unique_ptr<Kreglewski_EOS> phaseOf(std::initializer_list<const char*> names,
                                        int kind = kLiquid)
{
  auto phase = std::make_unique<Kreglewski_EOS>(kind);
  phase->number_of_components(static_cast<int>(names.size()));
  testing::internal::CaptureStderr();
  phase->add_components(names);
  testing::internal::GetCapturedStderr();
  return phase;
}

// The critical point of the pure fluid searched from the phase's estimates (the solver's trace
// kept off the output).
void searchCriticalPoint(Kreglewski_EOS& phase)
{
  phase.temperature(phase.TcEstimate);
  phase.volume(phase.VcEstimate);
  testing::internal::CaptureStdout();
  phase.search_the_critical_point_of_the_pure_component();
  testing::internal::GetCapturedStdout();
}

HCB2& repulsion(Kreglewski_EOS& phase)
{
  return *dynamic_cast<HCB2*>(phase.interactions[0]);
}

Kreglewski2& attraction(Kreglewski_EOS& phase)
{
  return *dynamic_cast<Kreglewski2*>(phase.interactions[1]);
}

TEST(Kreglewski_EOS, NewPhase)
{
  Kreglewski_EOS phase(kVapour);
  EXPECT_STREQ(phase.getModelName(), "Kreglewski EOS");
  EXPECT_EQ(phase.phaseKind, kVapour);
  EXPECT_EQ(phase.Vl0, 1e-4);
  EXPECT_EQ(phase.Vv0, 2e-3);
  EXPECT_EQ(phase.Tmin, 80);
  EXPECT_EQ(phase.nInteractions, 2);
  EXPECT_EQ(phase.idealInteraction, nullptr);
}

// One component: HCB1 and Kreglewski1 with the row's parameters in their own argument orders;
// two: HCB2 and Kreglewski2 with each component's row and the pair's binary row.
TEST(Kreglewski_EOS, TermsTakeTheRowsOfTheTable)
{
  auto one = phaseOf({"CO2"});
  auto* hcb = dynamic_cast<HCB1*>(one->interactions[0]);
  auto* att = dynamic_cast<Kreglewski1*>(one->interactions[1]);
  ASSERT_TRUE(hcb && att);
  EXPECT_EQ(hcb->alpha(), 1.0571);
  EXPECT_EQ(hcb->V00(), 1.9703e-05);
  EXPECT_EQ(hcb->u0(), 284.28);
  EXPECT_EQ(hcb->C(), 0.12);
  EXPECT_EQ(att->V00(), 1.9703e-05);
  EXPECT_EQ(att->u0(), 284.28);
  EXPECT_EQ(att->eta(), 40.0);
  EXPECT_EQ(att->C(), 0.12);
  EXPECT_EQ(one->TcEstimate, 304.0);
  EXPECT_EQ(one->VcEstimate, 9.4e-05);
  EXPECT_TRUE(one->isComplete());

  auto two = phaseOf({"H2S", "C7"});
  EXPECT_EQ(repulsion(*two).alpha(0), 1.044);
  EXPECT_EQ(repulsion(*two).alpha(1), 1.0626);
  EXPECT_EQ(attraction(*two).u0(1), 465.99);
  EXPECT_EQ(attraction(*two).eta(0), 15.0);
  // the estimates of a two-component phase stay as they were
  EXPECT_EQ(two->TcEstimate, 0.0);
  EXPECT_EQ(two->VcEstimate, 0.0);
  EXPECT_TRUE(two->isComplete());
}

struct PairCase {
  const char* first;
  const char* second;
  double V12_factor, eta12, c12, xi12;
};

class Kreglewski_EOSPairs : public testing::TestWithParam<PairCase> {};

// The binary row of a pair in either order; any other pair takes 1, the mean eta/k, 0, 1.
TEST_P(Kreglewski_EOSPairs, ChooseTheirBinaryRow)
{
  const PairCase& c = GetParam();
  auto phase = phaseOf({c.first, c.second});
  EXPECT_EQ(repulsion(*phase).V12_factor(), c.V12_factor);
  const Kreglewski2& k = attraction(*phase);
  EXPECT_EQ(k.V12_factor(), c.V12_factor);
  EXPECT_NEAR(k.eta12(), c.eta12, 1e-12);
  EXPECT_EQ(k.c12(), c.c12);
  EXPECT_EQ(k.xi12(), c.xi12);
  EXPECT_TRUE(phase->isComplete());
}

INSTANTIATE_TEST_SUITE_P(
    Back, Kreglewski_EOSPairs,
    testing::Values(PairCase{"CO2", "CH4", 1.05, 20.5, 0.0, 0.94},
                    PairCase{"CH4", "CO2", 1.05, 20.5, 0.0, 0.94},
                    PairCase{"N2", "CO2", 1.2, 21.5, 44.9, 1.02},
                    PairCase{"H2S", "CH4", 1.1, 8.0, 54.4, 0.94},
                    PairCase{"C6", "benzene", 1.0, 81.055, 0.0, 1.0},
                    PairCase{"N2", "H2S", 1.0, 9.0, 0.0, 1.0}),
    [](const testing::TestParamInfo<PairCase>& info) {
      return std::string(info.param.first) + "_" + info.param.second;
    });

// The molar masses: the standard ones for the gases, from the formulas for the hydrocarbons.
TEST(Kreglewski_EOS, MolarMasses)
{
  struct Case {
    const char* name;
    double M;
  };
  for (const Case& c : {Case{"CH4", molarmass::kCH4}, Case{"N2", molarmass::kN2},
                        Case{"CO2", molarmass::kCO2}, Case{"H2S", molarmass::kH2S},
                        Case{"C6", 0.086178}, Case{"C10", 0.142286},
                        Case{" tb440c10", 0.138254}, Case{"benzene", 0.078114},
                        Case{"toluene", 0.092141}, Case{"1m3mbenzene", 0.106168},
                        Case{"p-cumene", 0.134222}, Case{"naphtalene", 0.128174},
                        Case{"tetralin", 0.132206}}) {
    auto phase = phaseOf({c.name});
    EXPECT_NEAR(phase->molarMass[0], c.M, 5e-6 * c.M) << c.name;
    EXPECT_EQ(phase->M, phase->molarMass[0]) << c.name;
  }
}

// Names are compared exactly: a name that the table does not hold is reported and leaves an
// incomplete phase, on which volume, pressure, state functions and fugacities set errorflag
// and change nothing.
TEST(Kreglewski_EOS, UnknownNamesLeaveAnIncompletePhase)
{
  for (const char* name : {"ch4", "tb440c10", "H2O"}) {
    SCOPED_TRACE(name);
    Kreglewski_EOS phase(kVapour);
    phase.number_of_components(1);
    testing::internal::CaptureStderr();
    phase.add_component(name);
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find(name), std::string::npos) << message;
    EXPECT_FALSE(phase.isComplete());
    phase.temperature(300);
    phase.volume(1e-3);
    phase.pressure(10);
    using Operation = void (Kreglewski_EOS::*)();
    for (Operation op :
         {&Kreglewski_EOS::calculate_molar_volume, &Kreglewski_EOS::calculate_pressure,
          &Kreglewski_EOS::calculate_state_functions, &Kreglewski_EOS::calculate_fugacities}) {
      phase.errorflag = 0;
      (phase.*op)();
      EXPECT_EQ(phase.errorflag, 1);
      EXPECT_EQ(phase.V, 1e-3);
      EXPECT_EQ(phase.P, 1e6);
      EXPECT_EQ(phase.Z, 0.0);
    }
    // the stable state is refused naming the component (it read "the root a component has no
    // row in the table of BACK parameters, or is still to be added")
    testing::internal::CaptureStderr();
    phase.calculateStableStateFromTP(300, 10, 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(phase.errorflag, 1);
    EXPECT_NE(phase.refusal.find(std::string("no state: the component \"") + name +
                                 "\" has no row in the table of BACK parameters"),
              std::string::npos)
        << phase.refusal;
    EXPECT_EQ(phase.refusal.find("the root"), std::string::npos) << phase.refusal;
  }
  // a binary with one unknown component, and one with a component still to be added
  auto pair = phaseOf({"CO2", "Methane"});
  testing::internal::CaptureStderr();
  EXPECT_FALSE(pair->isComplete());
  pair->temperature(300);
  pair->pressure(10);
  pair->calculate_molar_volume();
  EXPECT_EQ(pair->errorflag, 1);
  EXPECT_NE(pair->refusal.find("the component \"Methane\" has no row"), std::string::npos)
      << pair->refusal;
  Kreglewski_EOS half(kVapour);
  half.number_of_components(2);
  half.add_component("CO2");
  half.temperature(300);
  half.volume(1e-3);
  half.calculate_pressure();
  EXPECT_EQ(half.errorflag, 1);
  EXPECT_EQ(half.P, 0.0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("not been added"), std::string::npos);
}

// "y6" is a row of parameters that names no substance and gives no molar mass: refused at
// every state, as "C10" and "cumene" are, with the reason. It was served: at 300 K and 1 bar a
// liquid of 107.118 cm3/mol (flag 0, its mass density printed as 0.00 kg/m3) and a saturation
// pressure of 0.1384 bar.
TEST(Kreglewski_EOS, Y6DescribesNoSubstance)
{
  auto phase = phaseOf({"y6"}, kLiquid);
  EXPECT_TRUE(std::isinf(Kreglewski_EOS::findComponent("y6")->Tmin));
  testing::internal::CaptureStderr();
  phase->calculateStableStateFromTP(300, 1, 0);
  EXPECT_EQ(phase->errorflag, 1);
  EXPECT_NE(phase->refusal.find("the row y6 of BACK's parameters describes no substance"),
            std::string::npos)
      << phase->refusal;
  phase->calculateTheSaturationPressure(300);
  EXPECT_EQ(phase->errorflag, 1);
  phase->temperature(400);
  phase->volume(2e-4);
  phase->errorflag = 0;
  phase->calculate_pressure();
  EXPECT_EQ(phase->errorflag, 1);
  EXPECT_NE(phase->refusal.find("the row y6 describes no substance"), std::string::npos)
      << phase->refusal;
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.find("inf"), std::string::npos) << said;
}

// selectComponent makes the phase pure: the named component, or component 0 for a name the
// phase does not have; the estimates follow only for the four gases.
TEST(Kreglewski_EOS, SelectComponent)
{
  struct Case {
    const char* name;
    double x0, Tc, Vc;
  };
  for (const Case& c : {Case{"CH4", 0, 192.0, 9.6e-5}, Case{"CO2", 1, 304.0, 9.4e-5},
                        Case{"N2", 1, 127.0, 8.6e-5}, Case{"benzene", 1, 55.0, 5.5e-5}}) {
    auto phase = phaseOf({"CO2", "CH4"});
    phase->TcEstimate = 55.0;
    phase->VcEstimate = 5.5e-5;
    phase->composition({0.3, 0.7});
    phase->selectComponent(c.name);
    EXPECT_EQ(phase->x[0], c.x0) << c.name;
    EXPECT_EQ(phase->x[1], 1 - c.x0) << c.name;
    EXPECT_EQ(phase->TcEstimate, c.Tc) << c.name;
    EXPECT_EQ(phase->VcEstimate, c.Vc) << c.name;
  }
}

TEST(Kreglewski_EOS, CriticalEstimatesOfTheFourGases)
{
  double T = -1, V = -1;
  EXPECT_TRUE(Kreglewski_EOS::initializeCriticalParameters("H2S", T, V));
  EXPECT_EQ(T, 373.0);
  EXPECT_EQ(V, 9.7e-5);
  T = V = -1;
  EXPECT_FALSE(Kreglewski_EOS::initializeCriticalParameters("C6", T, V));
  EXPECT_EQ(T, -1);
  EXPECT_EQ(V, -1);
}

// The phase is sized once: the same count again changes nothing, another one is refused.
TEST(Kreglewski_EOS, SizedOnce)
{
  auto phase = phaseOf({"CO2"});
  Interaction* first = phase->interactions[0];
  phase->number_of_components(1);
  testing::internal::CaptureStderr();
  phase->number_of_components(2);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("refused"), std::string::npos);
  EXPECT_EQ(phase->n, 1);
  EXPECT_EQ(phase->interactions[0], first);
  EXPECT_TRUE(phase->isComplete());
}

// Another count is refused (before, the program ended): the message, errorflag 1, no term and
// no component, and a volume solve fails.
TEST(Kreglewski_EOS, OneOrTwoComponents)
{
  for (int n : {0, 3}) {
    SCOPED_TRACE(n);
    Kreglewski_EOS phase(kLiquid);
    testing::internal::CaptureStderr();
    phase.number_of_components(n);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Can handle only one- or two-component fluids\n");
    EXPECT_EQ(phase.errorflag, 1);
    EXPECT_EQ(phase.n, 0);
    EXPECT_EQ(phase.interactions[0], nullptr);
    eostest::expectVolumeSolveFails(phase);
  }
}

// --- Outside truths through the operations of the phase -------------------------------------

// The critical point of a pure fluid from the phase's estimates: the equation's (computed from
// the table, to 1e-4) and the measured one (within 2 K and 5 % in pressure).
struct CriticalCase {
  const char* name;
  double T, P;          // the equation's: K, bar
  double Tm, Pm;        // measured
};

class Kreglewski_EOSCritical : public testing::TestWithParam<CriticalCase> {};

TEST_P(Kreglewski_EOSCritical, PointOfThePureFluid)
{
  const CriticalCase& c = GetParam();
  auto phase = phaseOf({c.name});
  searchCriticalPoint(*phase);
  ASSERT_EQ(phase->errorflag, 0);
  EXPECT_NEAR(phase->T, c.T, 1e-4 * c.T);
  EXPECT_NEAR(phase->P * 1e-5, c.P, 1e-4 * c.P);
  EXPECT_NEAR(phase->T, c.Tm, 2.0);
  EXPECT_NEAR(phase->P * 1e-5, c.Pm, 0.05 * c.Pm);
}

INSTANTIATE_TEST_SUITE_P(
    Back, Kreglewski_EOSCritical,
    testing::Values(CriticalCase{"CO2", 304.221, 73.843, 304.13, 73.77},
                    CriticalCase{"CH4", 192.173, 48.148, 190.56, 45.99},
                    CriticalCase{"N2", 127.037, 35.331, 126.19, 33.96},
                    CriticalCase{"H2S", 372.679, 88.516, 373.1, 90.0}),
    [](const testing::TestParamInfo<CriticalCase>& info) { return std::string(info.param.name); });

// The critical molar volume of CO2: 94.72 cm3/mol from the equation (about 94 measured).
TEST(Kreglewski_EOS, CriticalVolumeOfCarbonDioxide)
{
  auto phase = phaseOf({"CO2"});
  searchCriticalPoint(*phase);
  ASSERT_EQ(phase->errorflag, 0);
  EXPECT_NEAR(phase->V * 1e6, 94.72, 1e-4 * 94.72);
}

struct SaturationCase {
  const char* name;
  double T, P, Pm;  // K, bar from the equation, bar measured
};

class Kreglewski_EOSSaturation : public testing::TestWithParam<SaturationCase> {};

// The saturation pressure, with the equality of pressures and fugacities of the two solved
// phases.
TEST_P(Kreglewski_EOSSaturation, PressureOfThePureFluid)
{
  const SaturationCase& c = GetParam();
  auto phase = phaseOf({c.name});
  testing::internal::CaptureStderr();
  phase->calculateTheSaturationPressure(c.T);
  testing::internal::GetCapturedStderr();
  ASSERT_EQ(phase->errorflag, 0);
  EXPECT_NEAR(phase->P * 1e-5, c.P, 1e-4 * c.P);
  EXPECT_NEAR(phase->P * 1e-5, c.Pm, 0.05 * c.Pm);
  EXPECT_GT(phase->Vv, 2 * phase->Vl);
  eostest::expectCoexistence(*phase, 1e-7);
}

INSTANTIATE_TEST_SUITE_P(
    Back, Kreglewski_EOSSaturation,
    testing::Values(SaturationCase{"CH4", 150, 10.3069, 10.40},
                    SaturationCase{"N2", 100, 7.7882, 7.78},
                    SaturationCase{"CO2", 250, 18.6184, 17.85}),
    [](const testing::TestParamInfo<SaturationCase>& info) {
      return std::string(info.param.name);
    });

// The CO2 row at 300 K and 1e-4 m3/mol through the phase: Z 0.2694924 and 67.2195 bar
// (computed from the equation), the sum of the two terms' Z.
TEST(Kreglewski_EOS, CarbonDioxideState)
{
  auto phase = phaseOf({"CO2"});
  phase->temperature(300);
  phase->volume(1e-4);
  phase->calculate_pressure();
  EXPECT_NEAR(phase->Z, 0.2694924, 5e-8);
  EXPECT_NEAR(phase->P * 1e-5, 67.2195, 5e-5);
  EXPECT_NEAR(phase->Z, phase->interactions[0]->Z + phase->interactions[1]->Z, 1e-15);

  // the volume solve inverts the pressure, here above the critical temperature
  phase->temperature(350);
  phase->calculate_pressure();
  const double P = phase->P;
  phase->volume(3e-4);
  phase->pressure(1e-5 * P);
  phase->calculate_molar_volume();
  ASSERT_EQ(phase->errorflag, 0);
  EXPECT_NEAR(phase->V, 1e-4, 1e-12);
}

}  // namespace

namespace {

// Liquid densities from the liquid kind's default start, against reference densities: methane
// from the equation of Setzmann and Wagner (1991), nitrogen from that of Span et al. (2000) and
// carbon dioxide from the IUPAC equation (our Jacobsen and IUPACCO2 models, which keep to the
// reference equations), and measured n-hexane (654.8 kg/m3 at 25 C): within 1.5 %; the equation
// gives them to 0.6 %. Before, methane landed on a root below the core volume (925 kg/m3
// with the flag clear) and the others failed.
struct LiquidCase {
  const char* name;
  double T, P;  // K, bar
  double rho;   // kg/m3
};

class Kreglewski_EOSLiquids : public testing::TestWithParam<LiquidCase> {};

TEST_P(Kreglewski_EOSLiquids, DensityOfTheLiquid)
{
  const LiquidCase& c = GetParam();
  auto phase = phaseOf({c.name}, kLiquid);
  phase->temperature(c.T);
  phase->pressure(c.P);
  phase->calculate_molar_volume();
  ASSERT_EQ(phase->errorflag, 0);
  EXPECT_GT(phase->V, Kreglewski_EOS::findComponent(c.name)->V00);
  EXPECT_NEAR(phase->molarMass[0] / phase->V, c.rho, 0.015 * c.rho);
  // the caller's start volume is left as it was
  EXPECT_EQ(phase->Vl0, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Back, Kreglewski_EOSLiquids,
    testing::Values(LiquidCase{"CH4", 120, 10, 410.8}, LiquidCase{"CH4", 150, 50, 366.7},
                    LiquidCase{"CH4", 170, 100, 340.3}, LiquidCase{"CH4", 150, 200, 389.6},
                    LiquidCase{"N2", 80, 10, 796.3}, LiquidCase{"N2", 100, 10, 690.8},
                    LiquidCase{"CO2", 230, 50, 1139.6}, LiquidCase{"CO2", 250, 50, 1058.4},
                    LiquidCase{"C6", 298.15, 1.01325, 654.8}),
    [](const testing::TestParamInfo<LiquidCase>& info) {
      return std::string(info.param.name) + "_" + std::to_string(info.index);
    });

// No state at or below the close-packed core volume: the pressure there is refused, and the
// volume solve never returns such a root (carbon dioxide at 250 K and 50 bar started at
// 2.5 V00 fell to 2784 kg/m3 with the flag clear).
TEST(Kreglewski_EOS, NoStateAtOrBelowTheCoreVolume)
{
  for (const char* name : {"CH4", "CO2"}) {
    SCOPED_TRACE(name);
    auto phase = phaseOf({name}, kLiquid);
    const double V00 = Kreglewski_EOS::findComponent(name)->V00;
    EXPECT_EQ(phase->getVolumeMinimum(), V00);
    phase->temperature(150);
    phase->volume(0.8 * V00);
    phase->errorflag = 0;
    phase->calculate_pressure();
    EXPECT_EQ(phase->errorflag, 1);
    for (double start : {1.05, 1.3, 2.5, 4.6}) {
      phase->Vl0 = start * V00;
      phase->temperature(250);
      phase->pressure(50);
      phase->calculate_molar_volume();
      if (phase->errorflag == 0) {
        EXPECT_GT(phase->V, V00) << start;
      }
    }
  }
  // a binary: the core volume of the composition
  auto pair = phaseOf({"CO2", "CH4"}, kLiquid);
  pair->composition({0.5, 0.5});
  const double V01 = 1.9703e-05, V02 = 2.1576e-05;
  EXPECT_NEAR(pair->getVolumeMinimum(), 0.25 * V01 + 0.25 * 1.05 * (V01 + V02) + 0.25 * V02,
              1e-18);
}

}  // namespace

namespace {

// Published liquid densities at 1 atm carried in T by the Rackett equation with the
// Yamada-Gunn compressibility, rho(T) = rho0 Z^[(1 - T0/Tc)^(2/7) - (1 - T/Tc)^(2/7)],
// Z = 0.29056 - 0.08775 omega: rho0 at T0 from the CRC Handbook of Chemistry and Physics (25 C;
// naphthalene, solid there, at 100 C), Tc and omega from Poling, Prausnitz and O'Connell, The
// Properties of Gases and Liquids (2001), Appendix A; with them the BACK rows' molar masses
// (C 12.011, H 1.008) and the lowest temperature BACK serves the row.
struct PublishedLiquid {
  const char* row;
  const char* substance;
  double T0, rho0;  // K, kg/m3
  double Tc, omega;
  double Tmin;  // K
  double density(double T) const
  {
    const double z = 0.29056 - 0.08775 * omega;
    return rho0 * std::pow(z, std::pow(1 - T0 / Tc, 2.0 / 7) - std::pow(1 - T / Tc, 2.0 / 7));
  }
};

const PublishedLiquid kPublishedLiquids[] = {
    {"C6", "n-hexane", 298.15, 654.8, 507.6, 0.301, 275},
    {"C7", "n-heptane", 298.15, 679.5, 540.2, 0.350, 285},
    {"C8", "n-octane", 298.15, 698.6, 568.7, 0.399, 305},
    {"2m2m4mC5", "isooctane", 298.15, 687.8, 543.8, 0.304, 285},
    {"cb440c10", "cis-decalin", 298.15, 892.6, 702.3, 0.286, 370},
    {" tb440c10", "trans-decalin", 298.15, 866.0, 687.0, 0.270, 365},
    {"benzene", "benzene", 298.15, 873.6, 562.05, 0.210, 280},
    {"toluene", "toluene", 298.15, 862.2, 591.75, 0.264, 310},
    {"1m2mbenzene", "o-xylene", 298.15, 875.9, 630.3, 0.312, 330},
    {"1m3mbenzene", "m-xylene", 298.15, 860.0, 617.0, 0.327, 330},
    {"1m4mbenzene", "p-xylene", 298.15, 856.6, 616.2, 0.322, 325},
    {"p-cumene", "p-cymene", 298.15, 853.0, 652.0, 0.373, 355},
    {"naphtalene", "naphthalene", 373.15, 962.5, 748.4, 0.302, 390},
    {"tetralin", "tetralin", 298.15, 965.9, 720.0, 0.303, 395},
};

struct LiquidState {
  short errorflag;
  double rho;  // kg/m3
  std::string said;
};

LiquidState liquidAt(const char* row, double T, double Pbar = 1.01325)
{
  auto phase = phaseOf({row}, kLiquid);
  phase->temperature(T);
  phase->pressure(Pbar);
  testing::internal::CaptureStderr();
  phase->calculate_molar_volume();
  LiquidState s{phase->errorflag, phase->molarMass[0] / phase->V, ""};
  s.said = testing::internal::GetCapturedStderr();
  return s;
}

}  // namespace

// The temperatures BACK serves: from each row's bound up (where BACK's liquid at 1 atm comes
// within 2 % of the published density, 0.7 Tc and beyond included) the liquid's density within
// 2 %; below it every state refused with the flag and a line naming the row, its substance and
// its bound. Before, the xylenes, cumene, p-cymene, tetralin and cis-decalin at 25 C and 1 atm
// failed without a word (BACK's own liquid 7.9-10.2 % dense for the xylenes, none for the
// others), and n-hexane at 303 K gave its vapour (3.7 kg/m3) as its liquid.
TEST(Kreglewski_EOS, LiquidsServedFromTheirBoundUp)
{
  for (const PublishedLiquid& p : kPublishedLiquids) {
    SCOPED_TRACE(p.substance);
    EXPECT_EQ(Kreglewski_EOS::findComponent(p.row)->Tmin, p.Tmin);
    for (double T : {p.Tmin, p.Tmin + 1, p.Tmin + 10, p.Tmin + 30, 0.7 * p.Tc}) {
      SCOPED_TRACE(T);
      const LiquidState s = liquidAt(p.row, T);
      ASSERT_EQ(s.errorflag, 0) << s.said;
      EXPECT_NEAR(s.rho, p.density(T), 0.02 * p.density(T));
    }
    for (double T : {p.Tmin - 0.5, 298.15}) {
      if (T >= p.Tmin)
        continue;
      SCOPED_TRACE(T);
      const LiquidState s = liquidAt(p.row, T);
      EXPECT_EQ(s.errorflag, 1);
      EXPECT_NE(s.said.find(std::string("no state of ") + p.row), std::string::npos) << s.said;
      EXPECT_NE(s.said.find(p.substance), std::string::npos) << s.said;
      char bound[64];
      std::snprintf(bound, sizeof bound, "serves it from %g K", p.Tmin);
      EXPECT_NE(s.said.find(bound), std::string::npos) << s.said;
    }
  }
  // n-hexane at 303 K: its liquid, not its vapour
  EXPECT_NEAR(liquidAt("C6", 303).rho, kPublishedLiquids[0].density(303), 0.02 * 652);
}

// Rows that describe no substance, refused at every state with a line that says why: "C10"
// (the energies of isooctane, 6.8 bar at n-decane's normal boiling point) and "cumene" (0.594
// bar at cumene's normal boiling point, 425.56 K, and a liquid 2 to 8 % dense from 330 to
// 440 K: 849.8 kg/m3 at 350 K against 813 from 857.4 at 25 C).
TEST(Kreglewski_EOS, RowsThatServeNoSubstance)
{
  for (const char* row : {"C10", "cumene", "y6"}) {
    SCOPED_TRACE(row);
    EXPECT_TRUE(std::isinf(Kreglewski_EOS::findComponent(row)->Tmin));
    for (double T : {298.15, 400.0}) {
      const LiquidState s = liquidAt(row, T);
      EXPECT_EQ(s.errorflag, 1);
      EXPECT_NE(s.said.find("at no temperature"), std::string::npos) << s.said;
    }
  }
}

// The stable state at 25 C and 1 atm below a liquid's bound: refused, and the refusal calls
// the bound what it is, this program's criterion (the liquid within 2 % of published
// densities), since the publications of the parameters state no range. It read "outside its
// published range (from 310 K)" for toluene and "(from inf K)" for the rows served at no
// temperature.
TEST(Kreglewski_EOS, StableStateBelowTheBoundNamesTheCriterion)
{
  const struct {
    const char* row;
    const char* said;  // the words on the bound
  } rows[] = {
      {"toluene", "(from 310 K): a bound of this program's"},
      {"1m2mbenzene", "(from 330 K): a bound of this program's"},
      {"1m3mbenzene", "(from 330 K): a bound of this program's"},
      {"1m4mbenzene", "(from 325 K): a bound of this program's"},
      {"p-cumene", "(from 355 K): a bound of this program's"},
      {"tetralin", "(from 395 K): a bound of this program's"},
      {"cb440c10", "(from 370 K): a bound of this program's"},
      {" tb440c10", "(from 365 K): a bound of this program's"},
      {"C8", "(from 305 K): a bound of this program's"},
      {"cumene", "(at no temperature): BACK gives cumene no liquid state within 2 %"},
      {"C10", "(at no temperature): BACK gives n-decane no liquid state within 2 %"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.row);
    auto phase = phaseOf({r.row}, kLiquid);
    testing::internal::CaptureStderr();
    phase->calculateStableStateFromTP(298.15, 1.01325, 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(phase->errorflag, 1);
    const std::string& why = phase->refusal;
    EXPECT_NE(why.find("no state at 298.15 K and 1.01325 bar, outside its range of validity "),
              std::string::npos)
        << why;
    EXPECT_NE(why.find(r.said), std::string::npos) << why;
    EXPECT_NE(why.find(" 2 % "), std::string::npos) << why;
    for (const std::string& text : {why, said}) {
      EXPECT_EQ(text.find("published range"), std::string::npos) << text;
      EXPECT_EQ(text.find("inf"), std::string::npos) << text;
    }
  }
}

// A binary is refused below the bound of each liquid in it, whatever the composition, with
// the reason: toluene-CH4 with 0.1 % of either at 298.15 K answered (from methane's triple
// point, the lower of the two bounds), and o-xylene-CH4 and tetralin-CO2 set the flag without
// a word where their liquid had no root. Two gases are served from the lower triple point (a
// second gas lowers the freezing point: the CO2-CH4 critical curve starts at methane's
// critical point, below CO2's triple point). Above the bound a solve that finds no root of
// the kind asked says so.
TEST(Kreglewski_EOS, BinariesServedFromTheBoundOfEachLiquid)
{
  const struct {
    const char *first, *second;
    double bound;         // K
    const char* served;   // the row whose bound it is, as the refusal names it
  } pairs[] = {{"toluene", "CH4", 310, "toluene"},
               {"CH4", "toluene", 310, "toluene"},
               {"CH4", "1m2mbenzene", 330, "1m2mbenzene (o-xylene)"},
               {"tetralin", "CO2", 395, "tetralin"},
               {"C6", "benzene", 280, "benzene"},
               {"CO2", "CH4", 90.694, "CH4 (methane)"},
               {"N2", "H2S", 63.151, "N2 (nitrogen)"}};
  for (const auto& p : pairs) {
    SCOPED_TRACE(std::string(p.first) + "-" + p.second);
    for (double x1 : {0.001, 0.5, 0.999}) {
      SCOPED_TRACE(x1);
      auto phase = phaseOf({p.first, p.second}, kVapour);
      EXPECT_EQ(phase->rangeTmin, p.bound);
      phase->composition_of_component(0, x1);
      phase->composition_of_component(1, 1 - x1);
      phase->normalizeCompositions();
      phase->temperature(p.bound - 1);
      phase->pressure(1.01325);
      testing::internal::CaptureStderr();
      phase->calculate_molar_volume();
      const std::string said = testing::internal::GetCapturedStderr();
      EXPECT_EQ(phase->errorflag, 1);
      for (const std::string& why : {said, phase->refusal}) {
        EXPECT_NE(why.find(std::string("no state of a mixture of ") + p.first + " and " +
                           p.second),
                  std::string::npos)
            << why;
        EXPECT_NE(why.find(std::string("BACK serves ") + p.served + " from "), std::string::npos)
            << why;
      }
    }
  }
  // at their bound the gas of 0.1 % toluene in methane stands (Z near 1 at 1 atm)
  auto gas = phaseOf({"toluene", "CH4"}, kVapour);
  gas->composition_of_component(0, 0.001);
  gas->composition_of_component(1, 0.999);
  gas->normalizeCompositions();
  gas->temperature(310);
  gas->pressure(1.01325);
  gas->calculate_molar_volume();
  ASSERT_EQ(gas->errorflag, 0) << gas->refusal;
  EXPECT_NEAR(gas->Z, 1, 0.005);
  // no vapour of tetralin with 10 % CO2 at 495 K and 100 bar: the failure says so
  auto liquid = phaseOf({"tetralin", "CO2"}, kVapour);
  liquid->composition_of_component(0, 0.9);
  liquid->composition_of_component(1, 0.1);
  liquid->normalizeCompositions();
  liquid->temperature(495);
  liquid->pressure(100);
  liquid->calculate_molar_volume();
  EXPECT_EQ(liquid->errorflag, 1);
  EXPECT_EQ(liquid->refusal, "BACK has no vapour root at 495 K and 100 bar");
}

// The saturation at the normal boiling points (CRC Handbook) from the phase's own start: from
// the liquid branch (before, from its start volumes of 100 and 2000 cm3/mol, each solve failed,
// for n-octane below the core volume). The saturated liquid within 2 % of the published
// density; the pressure is BACK's: 1.0524 bar (C6), 1.1307 (C7), 1.1797 (C8), 1.0781 (toluene),
// 1.0220 (o-xylene), 1.0188 (m-xylene) and 1.0123 (p-xylene), within 17 % of 1 atm.
TEST(Kreglewski_EOS, SaturationAtNormalBoilingPoints)
{
  const struct {
    const char* row;
    double Tb;  // K
    int published;  // index in kPublishedLiquids
  } cases[] = {{"C6", 341.88, 0},       {"C7", 371.58, 1},          {"C8", 398.82, 2},
               {"toluene", 383.75, 7},  {"1m2mbenzene", 417.58, 8}, {"1m3mbenzene", 412.27, 9},
               {"1m4mbenzene", 411.51, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    auto phase = phaseOf({c.row}, kLiquid);
    testing::internal::CaptureStdout();
    phase->calculateTheSaturationPressure(c.Tb);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(phase->errorflag, 0);
    EXPECT_EQ(phase->T, c.Tb);
    const double rho = kPublishedLiquids[c.published].density(c.Tb);
    EXPECT_NEAR(phase->molarMass[0] / phase->Vl, rho, 0.02 * rho);
    EXPECT_NEAR(phase->P, 1.01325e5, 0.17 * 1.01325e5);
    EXPECT_GT(phase->Vv, 100 * phase->Vl);
  }
}

// The saturation follows the pair up to the end of BACK's own loop (its critical point; found by
// sampling each isotherm in steps of 0.2 % in V): n-hexane 512.94 K, toluene 588.53 K, n-octane
// 574.53 K, naphthalene 748.66 K, CO2 304.22 K. From about 20 K below it (n-hexane from 491 K,
// toluene from 565 K) the Newton solve from the liquid branch's starts ran off and failed with
// no reason, leaving 408-428 bar and a negative vapour volume. Each pair is checked on the
// model's own equation: equal pressures and fugacities, both phases on a branch (dP/dV < 0).
// Above the loop's end the saturation is refused with the reason, and no pair is left.
TEST(Kreglewski_EOS, SaturationUpToTheLoopsEnd)
{
  const struct {
    const char* row;
    double T;  // K
  } served[] = {{"C6", 491},          {"C6", 505},           {"C6", 512.9},
                {"toluene", 565},     {"toluene", 580},      {"toluene", 588.5},
                {"C8", 574.5},        {"naphtalene", 748.6}, {"CO2", 304.2},
                {" tb440c10", 687.9}, {"1m2mbenzene", 630.5}};
  for (const auto& c : served) {
    SCOPED_TRACE(std::string(c.row) + " at " + std::to_string(c.T) + " K");
    auto phase = phaseOf({c.row});
    testing::internal::CaptureStdout();
    phase->calculateTheSaturationPressure(c.T);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(phase->errorflag, 0) << phase->refusal;
    EXPECT_EQ(phase->T, c.T);
    EXPECT_GT(phase->Vv, phase->Vl * (1 + 1e-6));
    eostest::expectCoexistence(*phase, 1e-9, phase->P);
    auto probe = phaseOf({c.row});
    probe->temperature(c.T);
    const auto pressureAt = [&](double v) {
      probe->volume(v);
      probe->calculate_pressure();
      return probe->P;
    };
    for (double v : {phase->Vl, phase->Vv})
      EXPECT_GT(pressureAt(v * (1 - 1e-6)), pressureAt(v * (1 + 1e-6))) << v;
  }
  const struct {
    const char* row;
    double T;  // K
  } refused[] = {{"C6", 513}, {"C6", 520}, {"toluene", 588.6}, {"CO2", 305}};
  for (const auto& c : refused) {
    SCOPED_TRACE(std::string(c.row) + " at " + std::to_string(c.T) + " K");
    auto phase = phaseOf({c.row});
    testing::internal::CaptureStdout();
    phase->calculateTheSaturationPressure(c.T);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(phase->errorflag, 1);
    EXPECT_NE(phase->refusal.find("shows no loop: no liquid and vapour coexist there"),
              std::string::npos)
        << phase->refusal;
    EXPECT_TRUE(std::isnan(phase->P) && std::isnan(phase->Vl) && std::isnan(phase->Vv));
  }
}

// n-heptane with half nitrogen at 335 K and hydrogen sulfide with 0.1 % o-xylene at 340 K,
// above each component's bound: at 1 bar the liquid solve failed with "no liquid root" alone.
// BACK's liquid of each composition turns back above 1 bar (its isotherm, sampled here on its
// own, rises again past its spinodal: about 2.09 and 3.87 bar), so no liquid of it exists at
// 1 bar: the failure says so, with that pressure. Above it the liquid root is found, at the
// pressure asked, on the branch where dP/dV < 0.
TEST(Kreglewski_EOS, ALiquidThatDoesNotExistSaysWhere)
{
  const struct {
    const char *first, *second;
    double x1, T;  // mole fraction of the first, K
    double from, to;  // the spinodal's volume lies between these multiples of the core, and
    double Pmin, Pmax;  // its pressure between these (bar)
  } cases[] = {{"C7", "N2", 0.5, 335, 2.0, 4.0, 2.0, 2.3},
               {"H2S", "1m2mbenzene", 0.999, 340, 2.0, 4.0, 3.5, 4.2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + "-" + c.second);
    auto phase = phaseOf({c.first, c.second}, kLiquid);
    phase->composition_of_component(0, c.x1);
    phase->composition_of_component(1, 1 - c.x1);
    phase->normalizeCompositions();
    // the lowest pressure of the liquid branch, from the model's isotherm
    const double core = phase->getVolumeMinimum();
    double Pmin = std::numeric_limits<double>::infinity();
    for (double f = c.from; f < c.to; f += 0.001) {
      phase->temperature(c.T);
      phase->volume(f * core);
      phase->calculate_pressure();
      Pmin = std::fmin(Pmin, phase->P);
    }
    ASSERT_GT(Pmin, 1e5 * c.Pmin);
    ASSERT_LT(Pmin, 1e5 * c.Pmax);
    phase->temperature(c.T);
    phase->pressure(1);
    phase->errorflag = 0;
    phase->calculate_molar_volume();
    EXPECT_EQ(phase->errorflag, 1);
    EXPECT_NE(phase->refusal.find("K and 1 bar: no liquid of this composition exists there, its "
                                  "branch falls no lower than "),
              std::string::npos)
        << phase->refusal;
    const std::size_t at = phase->refusal.find("no lower than ");
    ASSERT_NE(at, std::string::npos);
    EXPECT_NEAR(std::stod(phase->refusal.substr(at + 14)), 1e-5 * Pmin, 0.001);
    // above it, the liquid
    for (double factor : {1.5, 10.0, 100.0}) {
      const double Pbar = factor * 1e-5 * Pmin;
      SCOPED_TRACE(Pbar);
      phase->temperature(c.T);
      phase->pressure(Pbar);
      phase->calculate_molar_volume();
      ASSERT_EQ(phase->errorflag, 0) << phase->refusal;
      EXPECT_LT(phase->V, 3 * core);
      phase->calculate_pressure();
      EXPECT_NEAR(phase->P, 1e5 * Pbar, 1e-6 * 1e5 * Pbar);
      EXPECT_LT(phase->dPdV, 0);
    }
  }
}

// A liquid on a steep branch is found from the default starts: n-heptane with 0.1 % methane at
// 290 K and 400 bar was refused as having no liquid root, while the isotherm crosses 400 bar at
// 137.4 cm3/mol (1.52 core volumes), far on the dense side of its spinodal (168 cm3/mol, -402
// bar); so were pure n-heptane at 290 K and 394 bar and 2 % methane at 287 K. The root here is
// bracketed on the model's own isotherm, past its dense maximum, and bisected.
TEST(Kreglewski_EOS, ASteepLiquidBranchIsFound)
{
  const struct {
    double x1, T, Pbar;  // mole fraction of n-heptane (1: the pure fluid), K, bar
  } cases[] = {{0.999, 290, 400}, {0.98, 287, 394}, {0.995, 290, 410}, {1, 290, 394}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x1) + " " + std::to_string(c.T) + " K " +
                 std::to_string(c.Pbar) + " bar");
    auto phase = c.x1 < 1 ? phaseOf({"C7", "CH4"}) : phaseOf({"C7"});
    if (c.x1 < 1) {
      phase->composition_of_component(0, c.x1);
      phase->composition_of_component(1, 1 - c.x1);
      phase->normalizeCompositions();
    }
    const double Pasked = 1e5 * c.Pbar;
    const double core = phase->getVolumeMinimum();
    auto pressureAt = [&](double v) {
      phase->temperature(c.T);
      phase->volume(v);
      phase->calculate_pressure();
      return phase->P;
    };
    // past the isotherm's dense maximum, its first fall through the pressure asked
    double hi = 1.05 * core;
    bool above = false;
    while (hi < 2.2 * core && !(above && pressureAt(hi) < Pasked)) {
      above = above || pressureAt(hi) > Pasked;
      hi *= 1.001;
    }
    double lo = hi / 1.001;
    ASSERT_LT(hi, 2.2 * core);
    for (int k = 0; k < 80; ++k) {
      const double mid = 0.5 * (lo + hi);
      (pressureAt(mid) > Pasked ? lo : hi) = mid;
    }
    phase->volume(3.3 * core);
    phase->temperature(c.T);
    phase->pressure(c.Pbar);
    phase->calculate_molar_volume();
    ASSERT_EQ(phase->errorflag, 0) << phase->refusal;
    EXPECT_NEAR(phase->V, lo, 1e-6 * lo);
    EXPECT_LT(phase->dPdV, 0);
  }
}

// A liquid asked is the root on the dense side of its branch's spinodal, or none. Before, n-heptane
// with half nitrogen gave the vapour root as its liquid, flag 0: 28344.6 cm3/mol at 345 K and
// 1 bar, 3215.7 at 8 bar, 55343.8 at 335 K and 0.5 bar; and a refused solve left the volume of
// one of its tries (hydrogen sulfide with 0.1 % o-xylene at 340 K and 1 bar: 28128.4). The
// spinodal is sampled here on the model's own isotherm: where it lies above P, no liquid exists,
// the solve is refused with that reason and V stays; above it the liquid is found, denser.
// Carbon dioxide with half methane at 238.96 K, just below where its isotherm stops turning:
// the turn is 3 % wide in volume (spinodals at about 4.49 and 4.64 core volumes, 57.656 and
// 57.657 bar), so at 57.6 bar only the vapour root exists.
TEST(Kreglewski_EOS, ALiquidIsNeverTheVapourRoot)
{
  const struct {
    const char *first, *second;
    double x1, T, Pbar;  // mole fraction of the first, K, bar
  } cases[] = {{"C7", "N2", 0.5, 345, 1},      {"C7", "N2", 0.5, 345, 8},
               {"C7", "N2", 0.5, 335, 0.5},    {"C7", "N2", 0.5, 335, 1},
               {"H2S", "1m2mbenzene", 0.999, 340, 1}, {"CO2", "CH4", 0.5, 238.96, 57.6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + "-" + c.second + " " + std::to_string(c.T) + " K " +
                 std::to_string(c.Pbar) + " bar");
    auto phase = phaseOf({c.first, c.second}, kLiquid);
    phase->composition_of_component(0, c.x1);
    phase->composition_of_component(1, 1 - c.x1);
    phase->normalizeCompositions();
    // the model's isotherm: its lowest pressure past the dense maximum, where it rises again
    const double core = phase->getVolumeMinimum();
    double Pspinodal = std::numeric_limits<double>::infinity(), Vspinodal = 0;
    double previous = std::numeric_limits<double>::quiet_NaN();
    bool pastMaximum = false;
    for (double f = 1.05; f < 20; f *= 1.0005) {
      phase->temperature(c.T);
      phase->volume(f * core);
      phase->calculate_pressure();
      const double p = phase->P;
      if (p < previous)
        pastMaximum = true;
      if (pastMaximum && p < Pspinodal) {
        Pspinodal = p;
        Vspinodal = f * core;
      }
      if (pastMaximum && p > previous)
        break;  // rising again: past the spinodal
      previous = p;
    }
    ASSERT_GT(Pspinodal, 1e5 * c.Pbar);  // no liquid at P
    // a sentinel volume stays through a refused solve
    const double sentinel = 3 * core;
    phase->volume(sentinel);
    phase->temperature(c.T);
    phase->pressure(c.Pbar);
    phase->errorflag = 0;
    phase->calculate_molar_volume();
    EXPECT_EQ(phase->errorflag, 1) << "V " << 1e6 * phase->V << " cm3/mol";
    EXPECT_EQ(phase->V, sentinel);
    EXPECT_NE(phase->refusal.find("no liquid of this composition exists there"),
              std::string::npos)
        << phase->refusal;
    // above the spinodal, the liquid, denser than it
    const double Pbar = 2e-5 * Pspinodal;
    phase->temperature(c.T);
    phase->pressure(Pbar);
    phase->calculate_molar_volume();
    ASSERT_EQ(phase->errorflag, 0) << phase->refusal;
    EXPECT_LT(phase->V, Vspinodal);
    EXPECT_LT(phase->dPdV, 0);
  }
}
