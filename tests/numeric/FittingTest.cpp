#include "kaldux/numeric/Fitting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"

using namespace kaldux;

namespace {

std::string readFile(const std::string& path)
{
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Models handed to the fit through their Equation base.
class Models : public Equation {
public:
  int calls = 0;
  int failAt = -1;  // this call sets the error code

  bool fail(int& err)
  {
    if (calls++ == failAt) {
      err = 1;
      return true;
    }
    return false;
  }
  // Y = P0 + P1 X0
  void line(double* X, double* P, double& F, double& G, double*, int& err)
  {
    if (fail(err))
      return;
    F = P[0] + P[1] * X[0];
    G = 0;
  }
  // Y = P0 exp(-P1 X0)
  void decay(double* X, double* P, double& F, double& G, double*, int& err)
  {
    if (fail(err))
      return;
    F = P[0] * std::exp(-P[1] * X[0]);
    G = 0;
  }
  // Y = P0 + P1 X0 + add0: an offset per row among the additional values
  void shifted(double* X, double* P, double& F, double& G, double* add, int& err)
  {
    if (fail(err))
      return;
    F = P[0] + P[1] * X[0] + add[0];
    G = 0;
  }
  // Y = P0 X0 and Z = P1 X0 + P2 X1: two functions of two variables
  void pair(double* X, double* P, double& F, double& G, double*, int& err)
  {
    if (fail(err))
      return;
    F = P[0] * X[0];
    G = P[1] * X[0] + P[2] * X[1];
  }
  // Y = (P0 + P1) X0: only the sum of the parameters is defined
  void degenerate(double* X, double* P, double& F, double& G, double*, int& err)
  {
    if (fail(err))
      return;
    F = (P[0] + P[1]) * X[0];
    G = 0;
  }
};

FitMember member(void (Models::*f)(double*, double*, double&, double&, double*, int&))
{
  return equationMember(f);
}

// A fit of one variable and np parameters, the report going to a history file.
struct FitSetup {
  TempDir dir;
  Models model;
  Fitting fit;
  std::string history = dir.file("fit.history");

  FitSetup(FitMember f, short type, const std::vector<double>& x, const std::vector<double>& y,
        const std::vector<double>& start, const std::vector<double>& sdY)
  {
    const int n = static_cast<int>(x.size()), np = static_cast<int>(start.size());
    fit._setModelToFit(&model, f);
    fit.number_of_points(n);
    fit.number_of_independent_variables(1);
    fit.number_of_dependent_variables(1);
    fit.number_of_parameters(np);
    fit.set_type_of_regression(type);
    fit.set_history(history.c_str());
    fit.allocate_memory();
    std::vector<double> xs = x, ys = y, sd = sdY, p = start;
    fit.read_Xm(0, xs.data());
    fit.read_Ym(ys.data());
    fit.read_sdY(sd.data());
    fit.set_initial_parameters(p.data());
    std::vector<double> hP(static_cast<size_t>(np), 1e-6), hX{1e-6};
    fit.set_parameters_pertubation(hP.data());
    fit.set_variables_pertubation(hX.data());
  }
  std::string report() { return readFile(history); }
};

}  // namespace

TEST(Fitting, NoiseFreeLineAndDecayAreRecovered)
{
  std::vector<double> x, line, decay;
  for (int i = 0; i < 8; ++i) {
    x.push_back(0.5 * i);
    line.push_back(2.5 - 1.25 * x.back());
    decay.push_back(3.0 * std::exp(-0.7 * x.back()));
  }
  const std::vector<double> sd(x.size(), 0.01);
  {
    FitSetup s(member(&Models::line), Fitting::exactXY, x, line, {1, 1}, sd);
    short err = -1;
    s.fit.regres(err);
    EXPECT_EQ(err, Fitting::converged) << s.report();
    EXPECT_NEAR(s.fit.P[0], 2.5, 1e-10);
    EXPECT_NEAR(s.fit.P[1], -1.25, 1e-10);
  }
  {
    FitSetup s(member(&Models::decay), Fitting::exactXY, x, decay, {2, 0.4}, sd);
    short err = -1;
    s.fit.regres(err);
    EXPECT_EQ(err, Fitting::converged) << s.report();
    EXPECT_NEAR(s.fit.P[0], 3.0, 1e-10);
    EXPECT_NEAR(s.fit.P[1], 0.7, 1e-10);
  }
}

TEST(Fitting, ErrorsInBothVariablesGiveThePublishedCovariance)
{
  // Pearson's data with York's weights: the best straight line with errors in x and y.
  // York, Evensen, Martinez and Delgado (2004), Am. J. Phys. 72, 367: intercept 5.4799,
  // slope -0.4805, standard errors 0.2950 and 0.0580 from the weights alone; S = 11.866.
  const std::vector<double> x = {0.0, 0.9, 1.8, 2.6, 3.3, 4.4, 5.2, 6.1, 6.5, 7.4};
  const std::vector<double> y = {5.9, 5.4, 4.4, 4.6, 3.5, 3.7, 2.8, 2.8, 2.4, 1.5};
  const std::vector<double> wx = {1000, 1000, 500, 800, 200, 80, 60, 20, 1.8, 1.0};
  const std::vector<double> wy = {1, 1.8, 4, 8, 20, 20, 70, 70, 100, 500};
  std::vector<double> vx, vy;
  for (size_t i = 0; i < x.size(); ++i) {
    vx.push_back(1 / wx[i]);
    vy.push_back(1 / wy[i]);
  }
  FitSetup s(member(&Models::line), Fitting::errorsInXY, x, y, {5, -0.5},
             std::vector<double>(x.size(), 1));
  s.fit.read_EvX(0, vx.data());
  s.fit.read_EvY(vy.data());
  s.fit.set_epsilon(1e-12);
  s.fit.positivitySwitch = 2;  // the adjusted x of the point at 0 may be negative
  short err = -1;
  s.fit.regres(err);
  ASSERT_EQ(err, Fitting::converged) << s.report();
  EXPECT_NEAR(s.fit.P[0], 5.4799, 5e-5);
  EXPECT_NEAR(s.fit.P[1], -0.4805, 5e-5);
  EXPECT_NEAR(s.fit.ssq, 11.866, 5e-4);
  // the covariance is scaled by the variance of the fit S/(n - 2)
  const double s2 = s.fit.ssq / 8;
  EXPECT_NEAR(s.fit.variance, s2, 1e-12);
  EXPECT_NEAR(std::sqrt(s.fit.covariance[0][0] / s2), 0.2950, 5e-5);
  EXPECT_NEAR(std::sqrt(s.fit.covariance[1][1] / s2), 0.0580, 5e-5);
  EXPECT_NEAR(s.fit.sdP[1], 0.0580 * std::sqrt(s2), 1e-4);
  // cov(a, b) = -xbar sigma_b^2 with xbar the weighted mean of the adjusted x
  EXPECT_NEAR(s.fit.covariance[0][1], s.fit.covariance[1][0], 1e-15);
  EXPECT_NEAR(s.fit.correlation[0][1],
              s.fit.covariance[0][1] / (s.fit.sdP[0] * s.fit.sdP[1]), 1e-12);
  EXPECT_NEAR(s.fit.correlation[0][1], -0.9631, 1e-4);
  EXPECT_EQ(s.fit.correlation[0][0], 1.0);
  const std::string report = s.report();
  EXPECT_NE(report.find("\nRegression summary\n\n"), std::string::npos);
  EXPECT_NE(report.find("Covariance matrix "), std::string::npos);
  EXPECT_NE(report.find("Correlation coefficient matrix "), std::string::npos);
}

TEST(Fitting, EstimatesKeptPositiveShrinkTheStep)
{
  // The same data: the estimate of x at 0 would turn negative in the first step, which
  // divides the step factor by 1.5 unless the positivity limit is off.
  const std::vector<double> x = {0.0, 0.9, 1.8, 2.6, 3.3, 4.4, 5.2, 6.1, 6.5, 7.4};
  const std::vector<double> y = {5.9, 5.4, 4.4, 4.6, 3.5, 3.7, 2.8, 2.8, 2.4, 1.5};
  const std::vector<double> sdx = {0.0316, 0.0316, 0.0447, 0.0354, 0.0707,
                                   0.112,  0.129,  0.224,  0.745,  1.0};
  for (short positivity : {1, 2}) {
    FitSetup s(member(&Models::line), Fitting::errorsInXY, x, y, {5, -0.5},
               std::vector<double>(x.size(), 0.3));
    std::vector<double> sd = sdx;
    s.fit.read_sdX(0, sd.data());
    s.fit.positivitySwitch = positivity;
    s.fit.maximumIterations = 0;  // one step is enough
    short err = -1;
    s.fit.regres(err);
    EXPECT_EQ(err, Fitting::iterationLimit);
    const std::string report = s.report();
    EXPECT_NE(report.find(positivity == 1 ? "al ssqn \n 0.666667  " : "al ssqn \n 1  "),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("Maximum iteration exceeded 1\n"), std::string::npos);
  }
}

TEST(Fitting, TwoFunctionsWithAndWithoutErrorsInTheVariables)
{
  // Y = P0 X0, Z = P1 X0 + P2 X1 on noise-free data with P = (2, -1, 0.5)
  for (short type : {Fitting::errorsInXYZ, Fitting::exactXYZ}) {
    SCOPED_TRACE(type);
    TempDir dir;
    Models model;
    Fitting fit;
    const int n = 6;
    fit._setModelToFit(&model, member(&Models::pair));
    fit.number_of_points(n);
    fit.number_of_independent_variables(2);
    fit.number_of_dependent_variables(2);
    fit.number_of_parameters(3);
    fit.set_type_of_regression(type);
    fit.set_history(dir.file("h").c_str());
    fit.set_epsilon(1e-10);
    fit.allocate_memory();
    std::vector<double> x0, x1, y, zz, sd(n, 0.1);
    for (int i = 0; i < n; ++i) {
      x0.push_back(1 + i);
      x1.push_back(3 + 0.7 * i * i);
      y.push_back(2 * x0.back());
      zz.push_back(-x0.back() + 0.5 * x1.back());
    }
    fit.read_Xm(0, x0.data());
    fit.read_Xm(1, x1.data());
    fit.read_Ym(y.data());
    fit.read_Zm(zz.data());
    fit.read_sdX(0, sd.data());
    fit.read_sdX(1, sd.data());
    fit.read_sdY(sd.data());
    fit.read_sdZ(sd.data());
    double start[3] = {1, 1, 1}, hP[3] = {1e-6, 1e-6, 1e-6}, hX[2] = {1e-6, 1e-6};
    fit.set_initial_parameters(start);
    fit.set_parameters_pertubation(hP);
    fit.set_variables_pertubation(hX);
    short err = -1;
    fit.regres(err);
    EXPECT_EQ(err, Fitting::converged) << readFile(dir.file("h"));
    EXPECT_NEAR(fit.P[0], 2, 1e-10);
    EXPECT_NEAR(fit.P[1], -1, 1e-10);
    EXPECT_NEAR(fit.P[2], 0.5, 1e-10);
    for (int i = 0; i < n; ++i) {
      EXPECT_NEAR(fit.Xc[i][0], x0[i], 1e-9);
      EXPECT_NEAR(fit.Zc[i], zz[i], 1e-9);
    }
  }
}

TEST(Fitting, AdditionalValuesReachTheModelRowByRow)
{
  const std::vector<double> x = {0, 1, 2, 3, 4};
  const int offset[] = {10, -3, 0, 7, 1};
  std::vector<double> y;
  for (size_t i = 0; i < x.size(); ++i)
    y.push_back(1.5 + 0.25 * x[i] + offset[i]);
  TempDir dir;
  Models model;
  Fitting fit;
  fit._setModelToFit(&model, member(&Models::shifted));
  fit.number_of_points(5);
  fit.number_of_independent_variables(1);
  fit.number_of_dependent_variables(1);
  fit.number_of_parameters(2);
  fit.number_of_additional_parameters(1);
  fit.set_type_of_regression(Fitting::exactXY);
  fit.set_history(dir.file("h").c_str());
  fit.allocate_memory();
  std::vector<double> xs = x, sd(5, 0.01);
  fit.read_Xm(0, xs.data());
  fit.read_Ym(y.data());
  fit.read_sdY(sd.data());
  for (int i = 0; i < 5; ++i)
    fit.read_additional_parameters(i, offset[i]);  // integers are taken as doubles
  fit.read_additional_parameters(5, 1.0);          // no such row: ignored
  double start[2] = {0, 0}, hP[2] = {1e-6, 1e-6};
  fit.set_initial_parameters(start);
  fit.set_parameters_pertubation(hP);
  short err = -1;
  fit.regres(err);
  EXPECT_EQ(err, Fitting::converged);
  EXPECT_NEAR(fit.P[0], 1.5, 1e-10);
  EXPECT_NEAR(fit.P[1], 0.25, 1e-10);
}

TEST(Fitting, FailuresEndTheFitWithTheirCode)
{
  const std::vector<double> x = {1, 2, 3, 4};
  const std::vector<double> y = {2, 4, 6, 8};
  const std::vector<double> sd(4, 0.1);
  {
    // only the sum P0 + P1 is defined
    FitSetup s(member(&Models::degenerate), Fitting::exactXY, x, y, {1, 0.5}, sd);
    short err = -1;
    s.fit.regres(err);
    EXPECT_EQ(err, Fitting::parameterMatrix);
    EXPECT_EQ(s.fit.errorCode, Fitting::parameterMatrix);
    EXPECT_NE(s.report().find("Ill-defined parameter matrix\n"), std::string::npos);
    EXPECT_EQ(s.fit.P[0], 1.0);
    EXPECT_EQ(s.fit.P[1], 0.5);
  }
  {
    // the model fails at the start values
    FitSetup s(member(&Models::line), Fitting::exactXY, x, y, {1, 0.5}, sd);
    s.model.failAt = 2;
    short err = -1;
    s.fit.regres(err);
    EXPECT_EQ(err, Fitting::functionError);
    EXPECT_NE(s.report().find("Error in function evaluation\n"), std::string::npos);
    EXPECT_EQ(s.fit.P[0], 1.0);
    EXPECT_EQ(s.fit.P[1], 0.5);
  }
  {
    // a failure during the step control only shrinks the step
    FitSetup s(member(&Models::line), Fitting::exactXY, x, y, {1, 0.5}, sd);
    s.model.failAt = 4 + 4 * 4 + 1;  // the first trial point: rows, derivatives, then row 1
    short err = -1;
    s.fit.regres(err);
    EXPECT_EQ(err, Fitting::converged) << s.report();
    EXPECT_NE(s.report().find("al ssqn \n 1  1e+20 \n"), std::string::npos);
    EXPECT_NEAR(s.fit.P[1], 2, 1e-10);
  }
  {
    // no arrays
    Models model;
    Fitting fit;
    fit._setModelToFit(&model, member(&Models::line));
    fit.number_of_points(3);
    testing::internal::CaptureStdout();
    short err = -1;
    fit.regres(err);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(err, Fitting::notAllocated);
  }
}

TEST(Fitting, PrintLevelZeroReportsOnlyTheStepsAndTheSummary)
{
  const std::vector<double> x = {0, 1, 2, 3};
  const std::vector<double> y = {1.1, 2.9, 5.2, 6.8};
  FitSetup s(member(&Models::line), Fitting::exactXY, x, y, {0, 1},
             std::vector<double>(4, 0.1));
  s.fit.printLevel = 0;
  short err = -1;
  s.fit.regres(err);
  EXPECT_EQ(err, Fitting::converged);
  const std::string report = s.report();
  EXPECT_EQ(report.find("Iteration"), std::string::npos);
  EXPECT_EQ(report.find("al ssqn"), std::string::npos);
  EXPECT_EQ(report.find("Derivatives"), std::string::npos);
  EXPECT_EQ(report.rfind("\n\nDelta linearized sum of squares = ", 0), 0u) << report;
  EXPECT_NE(report.find("Changes in parameters\n"), std::string::npos);
  EXPECT_NE(report.find("\nRegression summary\n\n"), std::string::npos);
  // ordinary least squares: slope 1.94, intercept 1.09 (closed form)
  EXPECT_NEAR(s.fit.P[0], 1.09, 1e-9);
  EXPECT_NEAR(s.fit.P[1], 1.94, 1e-9);
}
