#include "kaldux/eos/co2/AnderkoCO2.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "eos/FugacityModeCheck.h"
#include "eos/ModelCheck.h"
#include "kaldux/eos/anderko/Boublik.h"
#include "kaldux/eos/co2/CO2Disp.h"
#include "kaldux/numeric/Fitting.h"

using namespace kaldux;

namespace {

// The sum of the squared deviations of the model's pressures at the seven volumes of the fit,
// each weighted by 1 % of its measured pressure, with the four parameters in the term.
double weightedSumOfSquares(AnderkoCO2& co2, const std::array<double, 4>& p)
{
  eostest::termOf<CO2Disp>(co2, 1).setFittingParameters(p[0], p[1], p[2], p[3]);
  co2.temperature(AnderkoCO2::kFitTemperature);
  double sum = 0;
  for (int i = 0; i < AnderkoCO2::kFitPoints; ++i) {
    co2.volume(AnderkoCO2::vexp[i]);
    co2.calculate_pressure();
    const double r = (co2.P - AnderkoCO2::pexp[i]) / (0.01 * AnderkoCO2::pexp[i]);
    sum += r * r;
  }
  return sum;
}

// Every stored derivative of both terms to fourth order, at the states the model reaches.
TEST(AnderkoCO2, TermDerivativesToFourthOrderMatchDifferences)
{
  AnderkoCO2 co2(kLiquid);
  eostest::expectDerivativesAtStates(
      {co2.interactions[0], co2.interactions[1]},
      {{"dilute", 500, 1e-2}, {"liquid", 250, 5e-5}, {"supercritical", 400, 1e-4}});
}

// The fit of the four constants to the seven points at 473.15 K: from 17.63 at the start
// values (25.57 with the published constants) down to the least-squares optimum 5.868, in
// which the pressure is linear, so that one step reaches it (computed). The model is left
// with the fitted constants, and its pressures give back the sum of squares.
TEST(AnderkoCO2, FitOfThePerturbationTerm)
{
  AnderkoCO2 co2(kLiquid);
  EXPECT_NEAR(weightedSumOfSquares(co2, {0.37, -0.39, 1.6, -3.0}), 17.6333, 5e-4);
  EXPECT_NEAR(weightedSumOfSquares(co2, {CO2Disp::ka1[0], CO2Disp::kac1[0], CO2Disp::kad1[0],
                                         CO2Disp::kae1}),
              25.5734, 5e-4);

  AnderkoCO2 fitted(kLiquid);
  testing::internal::CaptureStdout();
  const AnderkoCO2::FitResult r = fitted.fitParameters();
  const std::string report = testing::internal::GetCapturedStdout();
  EXPECT_EQ(r.status, Fitting::converged);
  EXPECT_NE(report.find("Sum of the squares 17.6333"), std::string::npos) << report;
  EXPECT_NE(report.find("Regression summary"), std::string::npos) << report;
  EXPECT_NEAR(r.sumOfSquares, 5.86787, 5e-5);
  const double optimum[4] = {0.323589833, 0.188052544, -0.860599196, 0.359290761};
  for (int p = 0; p < 4; ++p)
    EXPECT_NEAR(r.parameters[static_cast<size_t>(p)], optimum[p], 1e-6) << p;
  EXPECT_EQ(fitted.T, AnderkoCO2::kFitTemperature);

  // the term holds the fitted constants: the pressures at the seven volumes as at the end
  fitted.temperature(AnderkoCO2::kFitTemperature);
  double sum = 0;
  for (int i = 0; i < AnderkoCO2::kFitPoints; ++i) {
    fitted.volume(AnderkoCO2::vexp[i]);
    fitted.calculate_pressure();
    const double d = (fitted.P - AnderkoCO2::pexp[i]) / (0.01 * AnderkoCO2::pexp[i]);
    sum += d * d;
  }
  EXPECT_NEAR(sum, r.sumOfSquares, 1e-9 * sum);
  EXPECT_NEAR(weightedSumOfSquares(co2, r.parameters), r.sumOfSquares, 1e-9 * sum);
}

// The model function of the fit: the pressure at the volume with the trial parameters, the
// other results untouched.
TEST(AnderkoCO2, ModelFunctionOfTheFit)
{
  AnderkoCO2 co2(kLiquid);
  co2.temperature(473.15);
  double X[1] = {9.2149e-5};
  double P[4] = {0.37, -0.39, 1.6, -3.0};
  double F = 0, G = -7, additional[1] = {-8};
  int error = -9;
  co2.equationToFit(X, P, F, G, additional, error);
  EXPECT_EQ(G, -7);
  EXPECT_EQ(additional[0], -8);
  EXPECT_EQ(error, -9);
  AnderkoCO2 reference(kLiquid);
  eostest::termOf<CO2Disp>(reference, 1).setFittingParameters(0.37, -0.39, 1.6, -3.0);
  reference.temperature(473.15);
  reference.volume(9.2149e-5);
  reference.calculate_pressure();
  EXPECT_EQ(F, reference.P);
  EXPECT_NEAR(F, 37920000.0, 0.05 * 37920000.0);
}

// Two models are independent: a fit on one leaves the other's constants.
TEST(AnderkoCO2, ObjectsAreIndependent)
{
  AnderkoCO2 first(kLiquid), second(kLiquid);
  first.temperature(400);
  first.volume(1e-4);
  first.calculate_pressure();
  const double P = first.P;
  testing::internal::CaptureStdout();
  second.fitParameters();
  testing::internal::GetCapturedStdout();
  first.temperature(400);
  first.volume(1e-4);
  first.calculate_pressure();
  EXPECT_EQ(first.P, P);
  second.temperature(400);
  second.volume(1e-4);
  second.calculate_pressure();
  EXPECT_NE(second.P, P);
}

}  // namespace
