#include "kaldux/numeric/Newton.h"
#include "kaldux/numeric/SolveInProgress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "TraceSwitch.h"

using namespace kaldux;

namespace {

std::string readFile(const std::string& path)
{
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Systems handed to the solver through their Equation base.
class Systems : public Equation {
public:
  int calls = 0;
  bool sawLeftovers = false;        // a requested Jacobian arrived with non-zero entries
  std::vector<std::vector<double>> trials;
  int failFrom = 1 << 30;           // calls from this one on report an error

  void note(double* U, int n, double** J, int request)
  {
    ++calls;
    trials.emplace_back(U, U + n);
    if (request == 1 && J)
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
          if (J[i][j] != 0)
            sawLeftovers = true;
  }

  // U0^2 - 4 = 0, U1 - U0 = 0
  void square(double* U, double* G, double** J, int& err, int request, void*)
  {
    note(U, 2, J, request);
    if (calls >= failFrom) {
      err = 1;
      return;
    }
    G[0] = U[0] * U[0] - 4;
    G[1] = U[1] - U[0];
    if (request == 1) {
      J[0][0] = 2 * U[0];
      J[0][1] = 0;
      J[1][0] = -1;
      J[1][1] = 1;
    }
  }

  // U1 - 1 = 0, U0^2 - 4 = 0: the pivot search exchanges the rows. 'sparse' writes only the
  // entries that are not zero and relies on the solver to zero-fill the Jacobian.
  bool sparse = false;
  void crossed(double* U, double* G, double** J, int& err, int request, void*)
  {
    note(U, 2, J, request);
    (void)err;
    G[0] = U[1] - 1 + 0.1 * U[0] * U[0] - 0.4;
    G[1] = U[0] * U[0] - 4;
    if (request == 1) {
      J[0][0] = 0.2 * U[0];
      J[0][1] = 1;
      J[1][0] = 2 * U[0];
      if (!sparse)
        J[1][1] = 0;
    }
  }

  // Three unknowns: x^2 + y^2 + z^2 = 14, x y z = 6, x + y = 3 (solution (1, 2, 3)).
  void sphere(double* U, double* G, double** J, int& err, int request, void*)
  {
    note(U, 3, J, request);
    (void)err;
    const double x = U[0], y = U[1], z = U[2];
    G[0] = x * x + y * y + z * z - 14;
    G[1] = x * y * z - 6;
    G[2] = x + y - 3;
    if (request == 1) {
      J[0][0] = 2 * x, J[0][1] = 2 * y, J[0][2] = 2 * z;
      J[1][0] = y * z, J[1][1] = x * z, J[1][2] = x * y;
      J[2][0] = 1, J[2][1] = 1, J[2][2] = 0;
    }
  }

  // A residual sum that only grows away from the start: every step is rejected.
  void growing(double* U, double* G, double** J, int&, int request, void*)
  {
    note(U, 1, J, request);
    G[0] = 1 + U[0] * U[0];  // minimum (no root) at 0; the Newton step from 1 goes to 0 ...
    if (request == 1)
      J[0][0] = 2 * U[0];
    if (calls > 1)
      G[0] = 10 + calls;  // ... but every trial after the start is reported worse
  }

  // A singular Jacobian.
  void singular(double* U, double* G, double** J, int&, int request, void*)
  {
    note(U, 2, J, request);
    G[0] = U[0] + U[1] - 1;
    G[1] = 2 * U[0] + 2 * U[1] - 3;
    if (request == 1) {
      J[0][0] = 1, J[0][1] = 1;
      J[1][0] = 2, J[1][1] = 2;
    }
  }

  // A linear system whose root lies far away: U0 - 5 = 0, U1 - 0.5 U0 = 0.
  void far(double* U, double* G, double** J, int&, int request, void*)
  {
    note(U, 2, J, request);
    G[0] = U[0] - 5;
    G[1] = U[1] - 0.5 * U[0];
    if (request == 1) {
      J[0][0] = 1;
      J[1][0] = -0.5;
      J[1][1] = 1;
    }
  }
};

SystemMember member(void (Systems::*f)(double*, double*, double**, int&, int, void*))
{
  return equationMember(f);
}

}  // namespace

TEST(Newton, SquareSystemConvergesInSixIterations)
{
  Systems s;
  Newton solver;
  solver._setSysEquationToSolve(&s, member(&Systems::square), 2);
  double start[2] = {1, 5};
  solver.set_initial_values(start);
  solver.solve();
  EXPECT_TRUE(solver.good());
  EXPECT_EQ(solver.status, 0);
  EXPECT_EQ(solver.count, 6);
  EXPECT_NEAR(solver.U[0], 2, 1e-12);
  EXPECT_NEAR(solver.U[1], 2, 1e-12);
}

TEST(Newton, ThreeUnknowns)
{
  Systems s;
  Newton solver;
  solver._setSysEquationToSolve(&s, member(&Systems::sphere), 3);
  double start[3] = {1.2, 1.8, 2.7};
  solver.set_initial_values(start);
  solver.solve();
  ASSERT_TRUE(solver.good());
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(solver.U[i], i + 1, 1e-9);
}

TEST(Newton, UnwrittenJacobianEntriesAreZero)
{
  // the elimination leaves the exchanged rows' old values in J: without the zero-fill a member
  // that writes only the non-zero entries would see them
  auto run = [](bool sparse, int& iterations, bool& leftovers) {
    Systems s;
    s.sparse = sparse;
    Newton solver;
    solver._setSysEquationToSolve(&s, member(&Systems::crossed), 2);
    double start[2] = {3, -2};
    solver.set_initial_values(start);
    solver.solve();
    EXPECT_TRUE(solver.good());
    EXPECT_NEAR(solver.U[0], 2, 1e-10);
    EXPECT_NEAR(solver.U[1], 1, 1e-10);
    iterations = solver.count;
    leftovers = s.sawLeftovers;
  };
  int dense = 0, sparse = 0;
  bool left1 = true, left2 = true;
  run(false, dense, left1);
  run(true, sparse, left2);
  EXPECT_EQ(sparse, dense);
  EXPECT_FALSE(left1);
  EXPECT_FALSE(left2);
}

TEST(Newton, NumericalJacobianGivesTheSameRoot)
{
  Systems s;
  Newton solver;
  solver._setSysEquationToSolve(&s, member(&Systems::sphere), 3);
  solver.numericalJacobian = 1;
  for (int i = 0; i < 3; ++i)
    solver.h[i] = 1e-6;
  double start[3] = {1.2, 1.8, 2.7};
  solver.set_initial_values(start);
  solver.solve();
  ASSERT_TRUE(solver.good());
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(solver.U[i], i + 1, 1e-8);
}

TEST(Newton, FailuresEndWithStatusOne)
{
  {  // error at the start values: one call, U stays at the start
    Systems s;
    s.failFrom = 1;
    Newton solver;
    solver._setSysEquationToSolve(&s, member(&Systems::square), 2);
    double start[2] = {1, 5};
    solver.set_initial_values(start);
    solver.solve();
    EXPECT_EQ(solver.status, 1);
    EXPECT_EQ(s.calls, 1);
    EXPECT_EQ(solver.U[0], 1);
    EXPECT_EQ(solver.U[1], 5);
  }
  {  // growing residual: the start plus seven rejected trials (step factors 1 .. 1/64)
    Systems s;
    Newton solver;
    solver._setSysEquationToSolve(&s, member(&Systems::growing), 1);
    double start[1] = {1};
    solver.set_initial_values(start);
    solver.solve();
    EXPECT_EQ(solver.status, 1);
    ASSERT_EQ(s.calls, 8);
    EXPECT_DOUBLE_EQ(s.trials[1][0], 0.0);        // the full Newton step
    EXPECT_DOUBLE_EQ(s.trials[7][0], 1 - 1.0 / 64);  // the last, 1/64 of it
  }
  {  // singular Jacobian
    Systems s;
    Newton solver;
    solver._setSysEquationToSolve(&s, member(&Systems::singular), 2);
    double start[2] = {0, 0};
    solver.set_initial_values(start);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    solver.solve();
    std::string err = testing::internal::GetCapturedStderr();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(solver.status, 1);
    EXPECT_EQ(out, "Singular matrix\n");
    EXPECT_EQ(err, "The system is degenerated.\n");
  }
  {  // the same as a trial of a solve that holds it (a start of several): failed, unsaid
    Systems s;
    Newton solver;
    solver._setSysEquationToSolve(&s, member(&Systems::singular), 2);
    double start[2] = {0, 0};
    solver.set_initial_values(start);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    {
      const SolveInProgress outer;
      solver.solve();
    }
    std::string err = testing::internal::GetCapturedStderr();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(solver.status, 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "");
  }
  {  // iteration limit
    Systems s;
    Newton solver;
    solver._setSysEquationToSolve(&s, member(&Systems::square), 2);
    solver.set_maximum_iteration(2);
    double start[2] = {1, 5};
    solver.set_initial_values(start);
    solver.solve();
    EXPECT_EQ(solver.status, 1);
  }
}

TEST(Newton, ConvergedResidualsWithALargeNextStepGiveStatusThree)
{
  // the trace, asked for by the caller, is written only while KALDUX_TRACE is 1
  for (bool wanted : {false, true}) {
    const TraceSwitch trace(wanted);
    Systems s;
    Newton solver;
    solver._setSysEquationToSolve(&s, member(&Systems::square), 2);
    solver.set_epsilon(1e-2);
    double start[2] = {1, 5};
    solver.set_initial_values(start);
    testing::internal::CaptureStdout();
    solver.set_printing_flag(1);
    solver.solve();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(solver.status, 3);
    EXPECT_FALSE(solver.good());
    EXPECT_EQ(solver.printing, wanted ? 1 : 0);
    if (wanted) {
      EXPECT_NE(out.find("Sum of residues too large\n"), std::string::npos);
      EXPECT_NE(out.find("modG"), std::string::npos);
    } else {
      EXPECT_EQ(out, "");
    }
  }
}

TEST(Newton, StepLimitsAndBounds)
{
  {  // dUmax 0.1 on unknown 0: the step shrinks as a whole, keeping its direction
    Systems s;
    Newton solver;
    solver._setSysEquationToSolve(&s, member(&Systems::far), 2);
    double limits[2] = {0.1, 10000};
    solver.set_dUmax(limits);
    solver.set_maximum_iteration(200);
    double start[2] = {0, 1};
    solver.set_initial_values(start);
    solver.solve();
    EXPECT_TRUE(solver.good());
    EXPECT_NEAR(solver.U[0], 5, 1e-9);
    for (size_t k = 1; k < s.trials.size(); ++k)
      EXPECT_LE(std::fabs(s.trials[k][0] - s.trials[k - 1][0]), 0.1 + 1e-12);
    // first step: direction (5, 1.5) scaled to move U0 by 0.1
    EXPECT_NEAR(s.trials[1][0], 0.1, 1e-12);
    EXPECT_NEAR(s.trials[1][1], 1 + 0.1 * 1.5 / 5, 1e-12);
  }
  {  // an upper bound: the trial stops 90 % of the way to it
    Systems s;
    Newton solver;
    solver._setSysEquationToSolve(&s, member(&Systems::far), 2);
    solver.bound_variable(0, -10, 3);
    double start[2] = {0, 0};
    solver.set_initial_values(start);
    solver.solve();
    ASSERT_GE(s.trials.size(), 2u);
    EXPECT_DOUBLE_EQ(s.trials[1][0], 0.9 * 3);
    EXPECT_FALSE(solver.good() && solver.U[0] > 3);
    // once the bound is cleared the root beyond it is reached
    solver.unbound_variable(0);
    solver.set_initial_values(start);
    solver.solve();
    EXPECT_TRUE(solver.good());
    EXPECT_NEAR(solver.U[0], 5, 1e-9);
  }
  {  // out-of-range indices are refused, not written
    Systems s;
    Newton solver;
    testing::internal::CaptureStderr();
    solver.bound_variable(0, 0, 1);  // nothing bound yet
    solver._setSysEquationToSolve(&s, member(&Systems::far), 2);
    solver.bound_variable(2, 0, 1);
    solver.bound_variable(-1, 0, 1);
    solver.unbound_variable(7);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no unknown"), std::string::npos);
  }
}

TEST(Newton, BindingKeepsOrResetsSettings)
{
  Systems s, other;
  Newton solver;
  solver._setSysEquationToSolve(&s, member(&Systems::square), 2);
  solver.bound_variable(1, -1, 1);
  solver.set_epsilon(1e-6);
  solver._setSysEquationToSolve(&s, member(&Systems::far), 2);  // member B
  EXPECT_EQ(solver.epsilon, 1e-11);
  EXPECT_EQ(solver.U[0], 0);
  solver.set_epsilon(1e-6);
  double v[2] = {3, 4};
  solver.set_initial_values(v);
  solver._setSysEquationToSolve(&s, member(&Systems::far), 2);  // B again: nothing changes
  EXPECT_EQ(solver.epsilon, 1e-6);
  EXPECT_EQ(solver.U[0], 3);
  EXPECT_EQ(solver.boundFlags[1], 1);  // bounds survive rebinding of the same size
  // the same member of another object is a new binding
  solver._setSysEquationToSolve(&other, member(&Systems::far), 2);
  EXPECT_EQ(solver.object, &other);
  EXPECT_EQ(solver.epsilon, 1e-11);
  EXPECT_EQ(solver.boundFlags[1], 1);
  // another size drops the bounds
  solver._setSysEquationToSolve(&s, member(&Systems::sphere), 3);
  EXPECT_EQ(solver.boundFlags[1], 0);
  EXPECT_EQ(solver.n, 3);
}

TEST(Newton, CheckDerivativesWritesBothJacobians)
{
  TempDir dir;
  Systems s;
  Newton solver;
  solver._setSysEquationToSolve(&s, member(&Systems::sphere), 3);
  double U[3] = {1.1, 0.7, 1.3}, steps[3] = {1e-6, 1e-6, 1e-6};
  std::FILE* f = std::fopen(dir.file("check").c_str(), "w");
  solver.check_derivatives(f, U, steps);
  std::fclose(f);
  std::string text = readFile(dir.file("check"));
  EXPECT_EQ(text.rfind("Analytical \n\n", 0), 0u);
  size_t numerical = text.find("\nNumerical \n\n");
  ASSERT_NE(numerical, std::string::npos);
  std::istringstream a(text.substr(12, numerical - 12)), b(text.substr(numerical + 13));
  for (int k = 0; k < 9; ++k) {
    double x = 0, y = 0;
    a >> x;
    b >> y;
    EXPECT_NEAR(x, y, 1e-8);
  }
  EXPECT_EQ(U[0], 1.1);  // restored
}

TEST(Newton, ResidualMapRowsAndScript)
{
  TempDir dir(true);
  Systems s;
  Newton solver;
  solver._setSysEquationToSolve(&s, member(&Systems::square), 2);
  solver.map(0, 1, 0, 3, -1, 1, 4, 3, 1, "A");
  std::string text = readFile("mapcrit" + std::string("A"));
  EXPECT_EQ(text.rfind("IGOR\nWAVES x0A x1A resA fA\nBEGIN\n", 0), 0u);
  EXPECT_NE(text.find("END\n"), std::string::npos);
  // m0 = 4 becomes 5: six rows of three points, the last one step past b0 = 3
  std::istringstream in(text.substr(text.find("BEGIN\n") + 6));
  std::string line;
  std::vector<std::vector<double>> points;
  while (std::getline(in, line) && line != "END") {
    if (line.empty())
      continue;
    std::istringstream l(line);
    std::vector<double> p(4);
    l >> p[0] >> p[1] >> p[2] >> p[3];
    points.push_back(p);
  }
  ASSERT_EQ(points.size(), 18u);
  EXPECT_DOUBLE_EQ(points.back()[0], 3.75);
  for (const auto& p : points) {
    double g0 = p[0] * p[0] - 4;  // signed in both directions
    EXPECT_NEAR(p[3], g0, 1e-6);
    EXPECT_NEAR(p[2], std::fabs(g0 + p[1] - p[0]), 1e-6);
  }
  // backward rows are written in ascending order too
  EXPECT_LT(points[3][1], points[4][1]);

  solver.map(0, 1, 0, 3, -1, 1, 1, 3, 1, "B");
  EXPECT_FALSE(std::filesystem::exists("mapcritB"));

  testing::internal::CaptureStderr();
  solver.map(0, 1, 0, 3, -1, 1, 3, 3, 2, "C");
  testing::internal::GetCapturedStderr();
  std::string script = readFile("g60.gp");
  EXPECT_NE(script.find("splot \"mapcritC\" \n"), std::string::npos);
  EXPECT_NE(script.find("splot \"mapcritC\" using 1:2:4\n"), std::string::npos);

  testing::internal::CaptureStderr();
  solver.map(0, 1, 0, 3, -1, 1, 3, 3, 1, "../x");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("refused"), std::string::npos);
}
