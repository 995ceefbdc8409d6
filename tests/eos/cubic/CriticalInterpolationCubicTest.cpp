// Components and pure parameters of the critical-interpolation cubics, with the correction
// factor of the alpha function, and the SRK member's states.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "eos/CubicTestModels.h"
#include "eos/EosChecks.h"
#include "kaldux/eos/cubic/CriticalInterpolationSRK.h"
#include "StandardMolarMasses.h"

using namespace kaldux;
using namespace cubictest;

namespace {

std::unique_ptr<CriticalInterpolationSRK> make(std::initializer_list<const char*> names,
                                               int kind = kVapour)
{
  auto phase = std::make_unique<CriticalInterpolationSRK>(kind);
  phase->number_of_components(static_cast<int>(names.size()));
  phase->add_components(names);
  return phase;
}

TEST(CriticalInterpolationCubic, ConstantsAndComponentTable)
{
  auto phase = make({"CH4", "C1", "nC10", "CO2"});
  EXPECT_STREQ(phase->getModelName(), "CriticalInterpolationSRK");
  EXPECT_EQ(phase->phaseKind, kVapour);
  EXPECT_EQ(phase->Tc[0], 190.555);
  EXPECT_EQ(phase->Tc[1], 190.555);
  EXPECT_EQ(phase->Pc[2], 2072000);
  EXPECT_EQ(phase->omega[2], 0.49);
  EXPECT_NEAR(phase->molarMass[3], molarmass::kCO2, 5e-6 * molarmass::kCO2);
  EXPECT_NEAR(phase->m[3], 0.48 + 1.574 * 0.225 - 0.176 * 0.225 * 0.225, 1e-15);
  EXPECT_NEAR(phase->ac[3], 0.427480234 * R * R * 304.21 * 304.21 / 7382500, 1e-14);
  EXPECT_NEAR(phase->bc[3], 0.086664035 * R * 304.21 / 7382500, 1e-18);
  EXPECT_EQ(phase->correction_amplitude[3], 0);
  EXPECT_EQ(phase->correction_temperature[3], 0);
  // "C1" with "CH4" is no built-in pair; CO2 with both is
  EXPECT_EQ(phase->kaij[0 * 4 + 1], 0);
  EXPECT_EQ(phase->kaij[3 * 4 + 0], 0.1);
  EXPECT_EQ(phase->kaij[3 * 4 + 1], 0.1);

  // formula names other than methane's are unknown: the phase does not calculate
  testing::internal::CaptureStderr();
  auto ethane = make({"C2H6"});
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("CriticalInterpolationSRK: no data for component C2H6"), std::string::npos);
  solveAt(*ethane, 300, 10, {1});
  EXPECT_EQ(ethane->errorflag, 1);
}

// The SRK member without correction and with its parameters at the low limits is the SRK
// mixture of the closed-form table with kaij 0.1 and kbij 0.06.
TEST(CriticalInterpolationCubic, UncorrectedPhaseIsTheClosedFormSRK)
{
  auto phase = make({"CO2", "CH4"}, kLiquid);
  auto srk = makeCubic(srkLiteral(), kLiquid, {"CO2", "CH4"});
  srk->set_binary_interaction_kbij(0, 1, 0.06);
  describeAt(*phase, 250, 100, {0.9, 0.1});
  describeAt(*srk, 250, 100, {0.9, 0.1});
  ASSERT_EQ(phase->errorflag, 0);
  EXPECT_EQ(phase->Z, srk->Z);
  EXPECT_EQ(phase->ln_phi, srk->ln_phi);
  EXPECT_EQ(phase->H, srk->H);
}

// The correction 1 + A below T*, 1 + A exp(-10 (T - T*)/T*) above: continuous at T*, and the
// pure a with its first two T derivatives against differences on both sides.
TEST(CriticalInterpolationCubic, CorrectionFactorOfTheAlphaFunction)
{
  auto corrected = make({"CO2"});
  auto plain = make({"CO2"});
  corrected->correction_amplitude[0] = 0.2;
  corrected->correction_temperature[0] = 250;
  auto at = [&](CriticalInterpolationSRK& phase, double T) {
    phase.temperature(T);
    phase.calculate_parameters_of_pure_components();
    return std::vector<double>{phase.aij[0], phase.daij_dT[0], phase.d2aij_dT2[0]};
  };
  EXPECT_NEAR(at(*corrected, 250)[0], 1.2 * at(*plain, 250)[0], 1e-14 * at(*plain, 250)[0]);
  EXPECT_NEAR(at(*corrected, 250 - 1e-9)[0], at(*corrected, 250)[0], 1e-9 * at(*plain, 250)[0]);
  EXPECT_NEAR(at(*corrected, 200)[0], 1.2 * at(*plain, 200)[0], 1e-14 * at(*plain, 200)[0]);
  const double above = at(*corrected, 275)[0] / at(*plain, 275)[0];
  EXPECT_NEAR(above, 1 + 0.2 * std::exp(-1.0), 1e-14);

  for (double T : {240.0, 260.0, 300.0}) {
    SCOPED_TRACE(T);
    const std::vector<double> p = at(*corrected, T);
    const double h = 1e-3;
    const std::vector<double> up = at(*corrected, T + h), down = at(*corrected, T - h);
    EXPECT_NEAR(p[1], (up[0] - down[0]) / (2 * h), 1e-7 * std::fabs(p[1]));
    EXPECT_NEAR(p[2], (up[1] - down[1]) / (2 * h), 1e-6 * std::fabs(p[2]));
  }
}

// States of the SRK member with its parameters moved along the step and a correction on.
TEST(CriticalInterpolationCubic, StatesWithCorrectedParametersAreConsistent)
{
  struct Case {
    const char* label;
    int kind;
    double T, Pbar, x0;
  } cases[] = {{"vapour", kVapour, 300, 100, 0.3}, {"liquid", kLiquid, 250, 100, 0.9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto phase = make({"CO2", "CH4"}, c.kind);
    phase->correction_amplitude[0] = 0.1;
    phase->correction_temperature[0] = 270;
    phase->temperature(c.T);
    phase->correct_BIP(1.3);
    EXPECT_NE(phase->kbij[1], 0.06);
    auto solve = [&](double T, double Pbar, const std::vector<double>& x) {
      describeAt(*phase, T, Pbar, {x[0], x[1]});
      EXPECT_EQ(phase->errorflag, 0);
      return eostest::Residuals{phase->ln_phi, phase->H, phase->S, phase->G};
    };
    eostest::expectConsistentResiduals(solve, c.T, c.Pbar, {c.x0, 1 - c.x0});
    double Tc = 0, Pc = 0, Vc = 0;
    phase->calculate_the_pseudo_critical_point(Tc, Pc, Vc);
    EXPECT_EQ(phase->errorflag, 0);
    EXPECT_GT(Tc, 190);
    EXPECT_LT(Tc, 330);
  }
}

}  // namespace
