#include "kaldux/numeric/Vignes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace kaldux;

namespace {

// Systems handed to the solver through their Equation base.
class Systems : public Equation {
public:
  int calls = 0;
  int failFrom = 1 << 30;  // calls from this one on report an error

  // Exponential decay through five points, U0 exp(-U1 t) = y: consistent (y from 2, 0.5)
  // or perturbed, so that only a least-squares solution exists.
  std::vector<double> t = {0, 0.5, 1, 1.5, 2};
  std::vector<double> y;
  void decay(double* U, double* G, double** J, int& err, int request, void*)
  {
    if (calls++ >= failFrom) {
      err = 1;
      return;
    }
    for (size_t i = 0; i < t.size(); ++i) {
      const double e = std::exp(-U[1] * t[i]);
      G[i] = U[0] * e - y[i];
      if (request == 1) {
        J[i][0] = e;
        J[i][1] = -U[0] * t[i] * e;
      }
    }
  }

  // U0^2 - 4 = 0, U1 - U0 = 0 (root (2, 2)); 'flatStart' leaves the first row of the
  // first Jacobian at zero, which makes the first normal matrix singular
  bool flatStart = false;
  void square(double* U, double* G, double** J, int& err, int request, void*)
  {
    if (calls++ >= failFrom) {
      err = 1;
      return;
    }
    G[0] = U[0] * U[0] - 4;
    G[1] = U[1] - U[0];
    if (request == 1) {
      if (!flatStart || calls > 1)
        J[0][0] = 2 * U[0];
      J[1][0] = -1;
      J[1][1] = 1;
    }
  }

  // U0 + U1 = 1 and 2 U0 + 2 U1 = 3: a singular Jacobian everywhere, no root
  void singular(double* U, double* G, double** J, int&, int request, void*)
  {
    ++calls;
    G[0] = U[0] + U[1] - 1;
    G[1] = 2 * U[0] + 2 * U[1] - 3;
    if (request == 1) {
      J[0][0] = J[0][1] = 1;
      J[1][0] = J[1][1] = 2;
    }
  }

  // U0 = 0 exactly at the root; U1^3 = 8 needs several steps
  void zeroFirst(double* U, double* G, double** J, int&, int request, void*)
  {
    ++calls;
    G[0] = U[0];
    G[1] = U[1] * U[1] * U[1] - 8;
    if (request == 1) {
      J[0][0] = 1;
      J[1][1] = 3 * U[1] * U[1];
    }
  }
};

SystemMember member(void (Systems::*f)(double*, double*, double**, int&, int, void*))
{
  return equationMember(f);
}

// The gradient of the sum of squares, J^T G, at the solver's point.
double gradientNorm(Vignes& solver)
{
  double s = 0;
  for (int j = 0; j < solver.n; ++j) {
    double g = 0;
    for (int i = 0; i < solver.neq; ++i)
      g += solver.J[i][j] * solver.G[i];
    s += g * g;
  }
  return std::sqrt(s);
}

}  // namespace

TEST(Vignes, OverDeterminedConsistentSystemReachesItsRoot)
{
  Systems s;
  for (double t : s.t)
    s.y.push_back(2 * std::exp(-0.5 * t));
  Vignes solver(2);
  solver._setSysEquationToSolve(&s, member(&Systems::decay), 5);
  EXPECT_EQ(solver.n, 2);
  EXPECT_EQ(solver.neq, 5);
  EXPECT_EQ(solver.maximum, 25);
  double start[2] = {1, 1};
  solver.set_initial_values(start);
  solver.set_epsilon(1e-24);
  solver.solve();
  EXPECT_TRUE(solver.good());
  EXPECT_NEAR(solver.U[0], 2, 1e-10);
  EXPECT_NEAR(solver.U[1], 0.5, 1e-10);
  EXPECT_LT(solver.modG, 1e-20);
}

TEST(Vignes, OverDeterminedInconsistentSystemEndsAtTheLeastSquaresPoint)
{
  Systems s;
  const double noise[] = {0.02, -0.03, 0.01, 0.025, -0.015};
  for (size_t i = 0; i < s.t.size(); ++i)
    s.y.push_back(2 * std::exp(-0.5 * s.t[i]) + noise[i]);
  Vignes solver(2);
  solver._setSysEquationToSolve(&s, member(&Systems::decay), 5);
  double start[2] = {1.5, 0.3};
  solver.set_initial_values(start);
  solver.solve();
  ASSERT_TRUE(solver.good()) << solver.status;
  // a minimum of the sum of squares: J^T G vanishes, and F is above zero
  EXPECT_LT(gradientNorm(solver), 1e-8);
  EXPECT_GT(solver.modG, 1e-4);
  EXPECT_NEAR(solver.U[0], 2, 0.05);
  EXPECT_NEAR(solver.U[1], 0.5, 0.05);
  // no neighbouring point has a smaller sum
  double F = 0;
  for (int i = 0; i < 5; ++i)
    F += solver.G[i] * solver.G[i];
  for (double du : {-1e-4, 1e-4}) {
    for (int k = 0; k < 2; ++k) {
      std::vector<double> U(solver.U, solver.U + 2), G(5);
      U[k] += du;
      int err = 0;
      solver.calculate(U.data(), G.data(), nullptr, err, 0);
      double Fk = 0;
      for (double g : G)
        Fk += g * g;
      EXPECT_GT(Fk, F);
    }
  }
}

TEST(Vignes, SquareSystem)
{
  Systems s;
  Vignes solver(2);
  solver._setSysEquationToSolve(&s, member(&Systems::square), 2);
  double start[2] = {1, 5};
  solver.set_initial_values(start);
  solver.solve();
  EXPECT_TRUE(solver.good());
  EXPECT_NEAR(solver.U[0], 2, 1e-6);
  EXPECT_NEAR(solver.U[1], 2, 1e-6);
  EXPECT_LT(solver.modG, 1e-11);

  // the same through central differences
  Systems s2;
  Vignes numeric(2);
  numeric._setSysEquationToSolve(&s2, member(&Systems::square), 2);
  numeric.numericalJacobian = 1;
  numeric.set_initial_values(start);
  numeric.solve();
  EXPECT_TRUE(numeric.good());
  EXPECT_NEAR(numeric.U[0], 2, 1e-6);
}

TEST(Vignes, SingularSystemReportsFailure)
{
  Systems s;
  Vignes solver(2);
  solver._setSysEquationToSolve(&s, member(&Systems::singular), 2);
  double start[2] = {0, 0};
  solver.set_initial_values(start);
  testing::internal::CaptureStdout();
  solver.solve();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_FALSE(solver.good());
  EXPECT_EQ(solver.status, 1);
  EXPECT_NE(out.find("Singular matrix"), std::string::npos);
  // the descent still found the bottom of the valley: U0 + U1 = 7/5
  EXPECT_NEAR(solver.U[0] + solver.U[1], 1.4, 1e-6);
}

TEST(Vignes, ARootReachedAfterASingularNormalMatrixIsASuccess)
{
  Systems s;
  s.flatStart = true;
  Vignes solver(2);
  solver._setSysEquationToSolve(&s, member(&Systems::square), 2);
  double start[2] = {1, 5};
  solver.set_initial_values(start);
  testing::internal::CaptureStdout();
  solver.solve();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Singular matrix"), std::string::npos);
  EXPECT_EQ(solver.status, 0);
  EXPECT_NEAR(solver.U[0], 2, 1e-6);
  EXPECT_NEAR(solver.U[1], 2, 1e-6);
}

TEST(Vignes, FailuresEndWithStatusOne)
{
  {
    // an error at the start values
    Systems s;
    s.failFrom = 0;
    Vignes solver(2);
    solver._setSysEquationToSolve(&s, member(&Systems::square), 2);
    double start[2] = {1, 5};
    solver.set_initial_values(start);
    solver.solve();
    EXPECT_EQ(solver.status, 1);
    EXPECT_EQ(s.calls, 1);
    EXPECT_EQ(solver.U[0], 1.0);
  }
  {
    // every point after the start fails: 50 Gauss-Newton trials, then 50 descent trials
    Systems s;
    s.failFrom = 1;
    Vignes solver(2);
    solver._setSysEquationToSolve(&s, member(&Systems::square), 2);
    double start[2] = {1, 5};
    solver.set_initial_values(start);
    solver.solve();
    EXPECT_EQ(solver.status, 1);
    EXPECT_EQ(s.calls, 1 + 50 + 50);
  }
  {
    // the iteration limit
    Systems s;
    Vignes solver(2);
    solver._setSysEquationToSolve(&s, member(&Systems::square), 2);
    solver.set_maximum_iteration(1);
    double start[2] = {1, 5};
    solver.set_initial_values(start);
    solver.solve();
    EXPECT_EQ(solver.status, 1);
  }
  {
    // unbound
    Vignes solver(2);
    solver.solve();
    EXPECT_EQ(solver.status, 1);
  }
}

TEST(Vignes, AnUnknownStayingAtZeroDoesNotEndTheSolve)
{
  Systems s;
  Vignes solver(2);
  solver._setSysEquationToSolve(&s, member(&Systems::zeroFirst), 2);
  double start[2] = {0, 1};
  solver.set_initial_values(start);
  solver.solve();
  EXPECT_TRUE(solver.good());
  EXPECT_EQ(solver.U[0], 0.0);
  EXPECT_NEAR(solver.U[1], 2, 1e-6);
}

TEST(Vignes, RebindingKeepsOrRebuildsTheArrays)
{
  Systems s;
  Vignes solver(2);
  solver._setSysEquationToSolve(&s, member(&Systems::square), 2);
  solver.set_epsilon(1e-6);
  solver._setSysEquationToSolve(&s, member(&Systems::square), 2);  // the same: kept
  EXPECT_EQ(solver.epsilon, 1e-6);
  solver._setSysEquationToSolve(&s, member(&Systems::decay), 5);   // another: defaults
  EXPECT_EQ(solver.epsilon, 1e-11);
  EXPECT_EQ(solver.neq, 5);
  ASSERT_NE(solver.A, nullptr);
  ASSERT_NE(solver.UBest, nullptr);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(solver.G[i], 0.0);
  solver.purge();
  EXPECT_EQ(solver.A, nullptr);
  EXPECT_EQ(solver.g, nullptr);
}
