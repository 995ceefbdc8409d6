#include "kaldux/eos/anderko/Dipole.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "eos/TermFixture.h"
#include "expression/GraphCheck.h"
#include "TermCheck.h"

using namespace kaldux;

namespace {

constexpr double kWaterCovolume = 2.84959143e-05;  // m3/mol
constexpr double kWaterMoment = 1.85;              // debye

double I1(double eta)
{
  return 1 + eta * (0.351469 + eta * (-1.83943 + eta * 5.95676));
}

double I2(double eta)
{
  return 1 + eta * (1.6054 + eta * (-4.4521 + eta * 10.0368));
}

struct WaterDipoles : eostest::TermFixture<Dipole> {
  WaterDipoles()
  {
    term.number_of_components(1);
    term.set_parameters({kWaterCovolume, kWaterMoment});
  }
};

// --- Values of the equation ------------------------------------------------------------------

// Water at 600 K and 2e-5 m3/mol: m = 1097.4526 K, eta = 0.35619893, I1 = 1.1610183,
// I2 = 1.4605697, A2 = -2.3207198, A3 = 1.4628764 and A = -1.4234448.
TEST(Dipole, WaterAtSixHundredKelvin)
{
  WaterDipoles w;
  EXPECT_NEAR(w.term.reducedDipoleStrength(0), 1097.4526, 5e-5);
  w.at(600, 2e-5);
  EXPECT_EQ(w.term.failed, 0);
  const struct {
    const char* name;
    double value, tol;
  } nodes[] = {{"eta", 0.35619893, 5e-9}, {"I1", 1.1610183, 5e-8}, {"I2", 1.4605697, 5e-8},
               {"A2", -2.3207198, 5e-8},  {"A3", 1.4628764, 5e-8}, {"A", -1.4234448, 5e-8}};
  for (const auto& c : nodes)
    EXPECT_NEAR(w.node(c.name), c.value, c.tol) << c.name;
}

// One component over T and V: A2 = -(4/3) eta (m/T)^2 I2, A3 = (10/9) eta^2 (m/T)^3 I1 I2 and
// A = A2^2/(A2 - A3); at large T, A tends to A2.
TEST(Dipole, OneComponentClosedForm)
{
  WaterDipoles w;
  const double m = w.term.reducedDipoleStrength(0);
  for (double T : {300.0, 647.0, 1500.0, 1e6}) {
    for (double V : {2e-5, 6e-5, 1e-2}) {
      w.at(T, V);
      const double eta = kWaterCovolume / (4 * V), r = m / T;
      const double A2 = -4.0 / 3 * eta * r * r * I2(eta);
      const double A3 = 10.0 / 9 * eta * eta * r * r * r * I1(eta) * I2(eta);
      const double A = A2 * A2 / (A2 - A3);
      EXPECT_NEAR(w.value(), A, 1e-13 * std::fabs(A)) << T << " K, " << V;
      if (T == 1e6) {
        EXPECT_NEAR(w.value() / A2, 1.0, 1e-3) << V;
      }
    }
  }
}

// A binary whose second component has no moment: K2(x) = K2_00 x0^2 and K3(x) = K3_000 x0^3,
// while the packing fraction counts both components through b(x).
TEST(Dipole, NonPolarSecondComponentEntersOnlyThePackingFraction)
{
  const double b0 = kWaterCovolume, b1 = 4.5e-5;
  Dipole term;
  term.number_of_components(2);
  term.set_parameters({b0, b1, kWaterMoment, 0.0});
  EXPECT_NE(term.K2coefficient(0, 0), 0.0);
  EXPECT_NE(term.K3coefficient(0, 0, 0), 0.0);
  for (int j = 0; j <= 1; ++j) {
    EXPECT_EQ(term.K2coefficient(1, j), 0.0) << j;
    for (int k = 0; k <= j; ++k)
      EXPECT_EQ(term.K3coefficient(1, j, k), 0.0) << j << k;
  }
  const double b01 = std::pow(0.5 * (std::cbrt(b0) + std::cbrt(b1)), 3);
  EXPECT_NEAR(term.pairCovolume(1, 0), b01, 1e-15 * b01);

  const double x0 = 0.7, x1 = 0.3, T = 500, V = 5e-5;
  term.composition({x0, x1});
  term.temperature(T);
  term.volume(V);
  term.calculate();
  const double m = term.reducedDipoleStrength(0);
  const double K2 = -4.0 / 3 * b0 * m * m, K3 = 10.0 / 9 * b0 * b0 * m * m * m;
  const double d = 1 / (4 * V);
  const double eta = (b0 * x0 * x0 + 2 * b01 * x0 * x1 + b1 * x1 * x1) * d;
  const double A2 = K2 * x0 * x0 / (T * T) * d * I2(eta);
  const double A3 = K3 * x0 * x0 * x0 / (T * T * T) * d * d * I1(eta) * I2(eta);
  EXPECT_NEAR(*term.root->dv(), A2 * A2 / (A2 - A3), 1e-13 * std::fabs(A2));
}

// Without moments the quotient is 0/0: value and every derivative 0, at any state.
TEST(Dipole, NoMomentsNoContribution)
{
  Dipole term;
  term.number_of_components(2);
  term.set_parameters({kWaterCovolume, 4e-5, 0.0, 0.0});
  term.composition({0.4, 0.6});
  for (double T : {300.0, 900.0}) {
    for (double V : {2e-5, 1e-3}) {
      term.temperature(T);
      term.volume(V);
      term.calculate();
      EXPECT_EQ(term.failed, 0);
      EXPECT_EQ(*term.root->dv(), 0.0);
      for (int order = 1; order <= 4; ++order)
        for (const auto& t : graphcheck::tuples(4, order))
          EXPECT_EQ(graphcheck::entry(*term.root, t), 0.0) << graphcheck::describe(t);
    }
  }
}

// --- Derivatives -----------------------------------------------------------------------------

TEST(Dipole, DerivativesToFourthOrderMatchDifferences)
{
  WaterDipoles w;
  watertest::expectDerivativesAtStates(
      w.term, {{"dilute", 500, 0.5}, {"liquid", 300, 1000}, {"near critical", 647, 330}});
}

// A polar binary: every mixed T-V-x derivative against differences, and the library's checker.
TEST(Dipole, BinaryDerivativesMatchDifferences)
{
  Dipole term;
  term.number_of_components(2);
  term.set_parameters({kWaterCovolume, 6e-5, kWaterMoment, 0.8});
  for (double V : {3e-5, 1e-3}) {
    SCOPED_TRACE(V);
    watertest::expectDerivativesMatchDifferences(term, {550, V, 0.6, 0.4}, {550, V, 1, 1}, 1e-4,
                                                 1e-7);
  }
  term.composition({0.6, 0.4});
  term.temperature(550);
  term.volume(3e-5);
  testing::internal::CaptureStdout();
  term.checkInteraction();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("A2mA3"), std::string::npos);
  EXPECT_EQ(out.find("not linked"), std::string::npos) << out;
  watertest::expectCheckerAgrees(term, {550, 3e-5, 0.6, 0.4}, {1e-3, 1e-11, 1e-5, 1e-5},
                                 {550, 3e-5, 1, 1});
}

// --- Parameters and failures -----------------------------------------------------------------

TEST(Dipole, WrongParameterCountIsRefused)
{
  Dipole term;
  term.number_of_components(2);
  testing::internal::CaptureStderr();
  term.set_parameters({kWaterCovolume, kWaterMoment});
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("2 values given for 2 components"), std::string::npos) << err;
  EXPECT_EQ(term.pairCovolume(0, 0), 0.0);
  term.temperature(500);
  term.volume(1e-4);
  term.calculate_Z();
  EXPECT_EQ(term.failed, 1);
}

// Before set_parameters (or with a covolume that gives no number) the term fails.
TEST(Dipole, EvaluationWithoutParametersFails)
{
  Dipole term;
  term.temperature(500);
  term.volume(1e-4);
  term.calculate_Z();
  EXPECT_EQ(term.failed, 1);
  term.number_of_components(1);
  term.calculate_Z();
  EXPECT_EQ(term.failed, 1);
  term.set_parameters({0.0, kWaterMoment});
  term.calculate_Z();
  EXPECT_EQ(term.failed, 1);
  term.set_parameters(kWaterCovolume, kWaterMoment);
  term.calculate_Z();
  EXPECT_EQ(term.failed, 0);
  EXPECT_TRUE(std::isfinite(term.Z));
}

// Resized tables are freed for the count they were made for.
TEST(Dipole, BuildsSilentlyAndDestroysItsGraphAndTables)
{
  eostest::expectSilentBuildAndClean<WaterDipoles>();
  for (int k = 0; k < 3; ++k) {
    Dipole term;
    term.number_of_components(1 + k);
    term.number_of_components(3 - k);
  }
}

}  // namespace
