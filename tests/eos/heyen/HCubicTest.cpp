// The Heyen-form cubic phase: root choice, pressure, binary parameters, components read from
// files, state functions and the pseudo-critical point.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "eos/CubicTestModels.h"
#include "eos/EosChecks.h"
#include "eos/heyen/ComponentFiles.h"
#include "kaldux/eos/heyen/ThreePar.h"
#include "kaldux/eos/heyen/TwoPar.h"

using namespace kaldux;
using namespace heyentest;

namespace {

// CO2 at 250 K and 17 bar has three roots above B under SRK: the vapour takes the largest, the
// liquid the smallest (those of the closed-form SRK); another kind fails and keeps Z and V.
// A single root is taken by every kind.
TEST(HCubic, RootChoiceByPhaseKind)
{
  ComponentFiles files;
  for (int kind : {kVapour, kLiquid, kPhaseUnset, kVapourFromStart}) {
    SCOPED_TRACE(kind);
    auto phase = make<TwoPar>({"CO2"}, kind);
    auto reference = cubictest::makeCubic(cubictest::srkLiteral(), kind, {"CO2"});
    phase->Z = 0.5;
    phase->V = 1e-3;
    describeAt(*phase, 250, 17, {1});
    cubictest::solveAt(*reference, 250, 17, {1});
    if (kind == kVapour || kind == kLiquid) {
      EXPECT_EQ(phase->errorflag, 0);
      EXPECT_NEAR(phase->Z, reference->Z, 1e-12);
      EXPECT_NEAR(phase->V, reference->V, 1e-12 * reference->V);
    } else {
      EXPECT_EQ(phase->errorflag, 1);
      EXPECT_EQ(phase->Z, 0.5);
      EXPECT_EQ(phase->V, 1e-3);
    }
    describeAt(*phase, 400, 17, {1});
    EXPECT_EQ(phase->errorflag, 0);
    EXPECT_NEAR(phase->Z, 0.9712842, 1e-6);
    EXPECT_EQ(phase->phaseKind, kind);
  }
}

TEST(HCubic, StatesWithoutMeaningFailAndKeepTheResults)
{
  ComponentFiles files;
  auto phase = make<TwoPar>({"CO2", "CH4"}, kVapour);
  describeAt(*phase, 300, 10, {0.5, 0.5});
  const double V = phase->V, Z = phase->Z, f = phase->fugacity[0], H = phase->H;
  for (double Pbar : {0.0, -3.0}) {
    describeAt(*phase, 300, Pbar, {0.5, 0.5});
    EXPECT_EQ(phase->errorflag, 1);
  }
  describeAt(*phase, 0, 10, {0.5, 0.5});
  EXPECT_EQ(phase->errorflag, 1);
  EXPECT_EQ(phase->V, V);
  EXPECT_EQ(phase->Z, Z);
  EXPECT_EQ(phase->fugacity[0], f);
  EXPECT_EQ(phase->H, H);
  phase->temperature(300);
  phase->volume(0.5 * phase->b_mix);
  const double P = phase->P;
  phase->calculate_pressure();
  EXPECT_EQ(phase->errorflag, 1);
  EXPECT_EQ(phase->P, P);
}

// The pressure at the solved volume is the given pressure, from the mixture's own parameters
// at any stored pressure (0 and negative included).
TEST(HCubic, PressureAtTheSolvedVolume)
{
  ComponentFiles files;
  auto phase = make<ThreePar>({"CO2", "CH4"}, kLiquid);
  describeAt(*phase, 250, 100, {0.9, 0.1});
  ASSERT_EQ(phase->errorflag, 0);
  const double Z = phase->Z;
  for (double stored : {100.0, 0.0, -20.0}) {
    SCOPED_TRACE(stored);
    phase->pressure(stored);
    phase->calculate_pressure();
    EXPECT_EQ(phase->errorflag, 0);
    EXPECT_NEAR(phase->P, 1e7, 1e-3);
    EXPECT_EQ(phase->Z, Z);
  }
}

TEST(HCubic, BinaryParameters)
{
  ComponentFiles files;
  auto phase = make<TwoPar>({"CO2", "CH4", "N2"}, kVapour);
  EXPECT_EQ(phase->kaij[0 * 3 + 1], 0.1);
  EXPECT_EQ(phase->kaij[1 * 3 + 2], 0.03);
  EXPECT_EQ(phase->kaij[2 * 3 + 0], -0.035);
  auto reversed = make<TwoPar>({"N2", "CH4", "CO2"}, kVapour);
  EXPECT_EQ(reversed->kaij[2 * 3 + 1], 0.1);
  EXPECT_EQ(reversed->kaij[0 * 3 + 1], 0.03);
  EXPECT_EQ(reversed->kaij[0 * 3 + 2], -0.035);

  phase->set_binary_interaction_a_parameters(0.1, 0.2, 0.3);
  auto listed = make<TwoPar>({"CO2", "CH4", "N2"}, kVapour);
  listed->set_binary_interaction_a_parameters({0.1, 0.2, 0.3});
  for (TwoPar* p : {phase.get(), listed.get()}) {
    EXPECT_EQ(p->kaij[0 * 3 + 1], 0.1);
    EXPECT_EQ(p->kaij[1 * 3 + 0], 0.1);
    EXPECT_EQ(p->kaij[0 * 3 + 2], 0.2);
    EXPECT_EQ(p->kaij[2 * 3 + 0], 0.2);
    EXPECT_EQ(p->kaij[1 * 3 + 2], 0.3);
    EXPECT_EQ(p->kaij[2 * 3 + 1], 0.3);
    EXPECT_EQ(p->kaij[0] + p->kaij[4] + p->kaij[8], 0);
  }
  listed->set_binary_interaction_kbij(0, 1, 0.5, 0.5);
  EXPECT_EQ(listed->kaij[1], 0.1);
  // a wrong count or index is refused (before, the program ended): a message, errorflag 1, the
  // parameters as they were
  const std::vector<double> before = listed->kaij;
  struct Refusal {
    const char* expected;
    void (*call)(TwoPar&);
  };
  for (const Refusal& r :
       {Refusal{"2 values given for 3 pairs",
                [](TwoPar& p) { p.set_binary_interaction_a_parameters({0.1, 0.2}); }},
        Refusal{"index 3 out of range", [](TwoPar& p) { p.set_binary_interaction_kaij(0, 3, 0.7); }},
        Refusal{"index -1 out of range",
                [](TwoPar& p) { p.set_binary_interaction_kaij(-1, 0, 0.7); }}}) {
    SCOPED_TRACE(r.expected);
    listed->errorflag = 0;
    testing::internal::CaptureStderr();
    r.call(*listed);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(r.expected), std::string::npos) << err;
    EXPECT_EQ(listed->errorflag, 1);
    EXPECT_EQ(listed->kaij, before);
  }
}

// A missing file keeps its message, leaves the component without data (no calculation) and,
// for the last component, the binary parameters unread. A keyword without its number leaves
// the member and says so; a file without Tc leaves the component without data.
TEST(HCubic, ComponentFiles)
{
  ComponentFiles files;
  files.write("AR", "Tc 150.7 Pc abc omega 0.0 mw 0.04\n");
  files.write("KR", "Pc 5500000 omega 0.0 mw 0.084\n");
  struct Case {
    const char* component;
    const char* message;
  } cases[] = {
      {"XE", "File compo/XE not found\nTwoPar: no data for component XE (no component data file)"},
      {"AR", "TwoPar: no number after Pc in compo/AR, Pc left unchanged\n"
             "TwoPar: no data for component AR (Tc or Pc missing or not positive)"},
      {"KR", "TwoPar: no data for component KR (Tc or Pc missing or not positive)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    testing::internal::CaptureStderr();
    auto phase = make<TwoPar>({"CO2", c.component}, kVapour);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find(c.message), 0u) << err;
    EXPECT_FALSE(phase->componentData.complete(1));
    describeAt(*phase, 300, 10, {0.5, 0.5});
    EXPECT_EQ(phase->errorflag, 1);
    EXPECT_EQ(phase->V, 0);
  }
  testing::internal::CaptureStderr();
  auto missingLast = make<TwoPar>({"CH4", "CO2", "XE"}, kVapour);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(missingLast->kaij[1], 0);
}

// Residual state functions of the SRK form are those of the closed-form SRK; with a
// temperature-independent b they are consistent with the fugacities.
TEST(HCubic, StateFunctions)
{
  ComponentFiles files;
  auto phase = make<TwoPar>({"CO2", "CH4"}, kVapour);
  auto srk = cubictest::makeCubic(cubictest::srkLiteral(), kVapour, {"CO2", "CH4"});
  describeAt(*phase, 300, 100, {0.3, 0.7});
  cubictest::describeAt(*srk, 300, 100, {0.3, 0.7});
  EXPECT_NEAR(phase->H, -2322.381, 1e-3);
  EXPECT_NEAR(phase->H, srk->H, 1e-9 * std::fabs(srk->H));
  EXPECT_NEAR(phase->S, srk->S, 1e-9 * std::fabs(srk->S));
  EXPECT_NEAR(phase->A, srk->A, 1e-9 * std::fabs(srk->A));
  EXPECT_NEAR(phase->G, srk->G, 1e-9 * std::fabs(srk->G));
}

// The pseudo-critical point of a mixture does not depend on the state it is asked at; the
// temperature is restored.
TEST(HCubic, PseudoCriticalPointOfAMixture)
{
  ComponentFiles files;
  auto phase = make<ThreePar>({"CO2", "CH4"}, kVapour);
  double T1 = 0, P1 = 0, V1 = 0, T2 = 0, P2 = 0, V2 = 0;
  describeAt(*phase, 300, 100, {0.3, 0.7});
  phase->calculate_the_pseudo_critical_point(T1, P1, V1);
  EXPECT_EQ(phase->errorflag, 0);
  describeAt(*phase, 450, 5, {0.3, 0.7});
  phase->calculate_the_pseudo_critical_point(T2, P2, V2);
  EXPECT_EQ(phase->T, 450);
  EXPECT_NEAR(T1, T2, 1e-9 * T1);
  EXPECT_NEAR(P1, P2, 1e-9 * P1);
  EXPECT_NEAR(V1, V2, 1e-9 * V1);
  EXPECT_GT(T1, 190.555);
  EXPECT_LT(T1, 304.21);
  // zc = (1 - Omega_b c/b)/3 of the mixture
  EXPECT_NEAR(P1 * V1 / (R * T1), (1 - phase->Omega_b * phase->c_mix / phase->b_mix) / 3, 1e-12);

  // a_ii = 0 (kaij_ii = 1): the residual has no root; zeros, the flag and the temperature back
  auto noAttraction = make<ThreePar>({"CO2"}, kVapour);
  noAttraction->set_binary_interaction_kaij(0, 0, 1);
  noAttraction->temperature(320);
  double T3 = 1, P3 = 1, V3 = 1;
  testing::internal::CaptureStderr();
  noAttraction->calculate_the_pseudo_critical_point(T3, P3, V3);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("pseudo-critical"), std::string::npos);
  EXPECT_EQ(noAttraction->errorflag, 1);
  EXPECT_EQ(T3 + P3 + V3, 0);
  EXPECT_EQ(noAttraction->T, 320);

  // no data: zeros and the flag
  testing::internal::CaptureStderr();
  auto incomplete = make<ThreePar>({"CO2", "XE"}, kVapour);
  testing::internal::GetCapturedStderr();
  double Tc = 1, Pc = 1, Vc = 1;
  incomplete->calculate_the_pseudo_critical_point(Tc, Pc, Vc);
  EXPECT_EQ(incomplete->errorflag, 1);
  EXPECT_EQ(Tc + Pc + Vc, 0);
}

}  // namespace
