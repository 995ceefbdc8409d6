/*
 * Checks the dense, two-by-two and banded linear solvers against worked answers and against each
 * other. Matrix copies nested vectors into the row-pointer storage that elimination and inversion
 * take, and frees it at scope end. Dense failures are read from an error code and, for
 * elimination, from captured stdout too. The banded solvers are compared with a dense solve of the
 * same random system.
 */
#include "kaldux/numeric/LinearSystem.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "kaldux/numeric/Allocate.h"

using namespace kaldux;

namespace {

// An allocate2 matrix filled from rows, released with the object.
struct Matrix {
  // Declared before a, since members initialise in this order and allocate2 needs n. The row count
  // also serves as column count, so rows must be square.
  int n;
  double** a;
  explicit Matrix(const std::vector<std::vector<double>>& rows)
      : n(static_cast<int>(rows.size())), a(allocate2(n, n))
  {
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j)
        a[i][j] = rows[i][j];
  }
  ~Matrix() { dispose(a, n); }
};

}  // namespace

TEST(LinearSystem, GaussianEliminationCases)
{
  // In the first case the rows read x1 = 2 and x0 = 3, hence x = (3, 2), and the zero pivot forces
  // an exchange. A pivot of 1e-26 is not zero but still counts as singular.
  struct Case {
    const char* what;
    std::vector<std::vector<double>> A;
    std::vector<double> b;
    int err;
    std::vector<double> x;
  } cases[] = {
      {"row exchange", {{0, 1}, {1, 0}}, {2, 3}, 0, {3, 2}},
      {"singular", {{1, 2}, {2, 4}}, {1, 1}, 1, {}},
      {"3x3", {{2, 1, -1}, {-3, -1, 2}, {-2, 1, 2}}, {8, -11, -3}, 0, {2, 3, -1}},
      {"pivot below threshold", {{1e-26, 0}, {0, 1}}, {1, 1}, 1, {}},
  };
  for (const Case& c : cases) {
    Matrix A(c.A);
    std::vector<double> b = c.b, x(c.b.size(), -7.0);
    // No case expects -1, so a solver that never sets err fails.
    int err = -1;
    testing::internal::CaptureStdout();
    solve_the_linear_system(A.a, b.data(), x.data(), A.n, err);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(err, c.err) << c.what;
    if (c.err == 0) {
      for (size_t i = 0; i < x.size(); ++i)
        EXPECT_NEAR(x[i], c.x[i], 1e-14) << c.what;
      EXPECT_EQ(out, "");
    } else {
      EXPECT_EQ(out, "Singular matrix\n") << c.what;
      EXPECT_EQ(x[0], -7.0) << "x untouched: " << c.what;
    }
  }
  // An empty system gets its own code, 2, and prints nothing, unlike a singular one.
  int err = -1;
  testing::internal::CaptureStdout();
  solve_the_linear_system(nullptr, nullptr, nullptr, 0, err);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(err, 2);
}

TEST(LinearSystem, InverseWithRowInterchanges)
{
  Matrix A({{0, 2}, {1, 0}});
  ASSERT_EQ(inverse(A.a, 2), 0);
  EXPECT_DOUBLE_EQ(A.a[0][0], 0);
  EXPECT_DOUBLE_EQ(A.a[0][1], 1);
  EXPECT_DOUBLE_EQ(A.a[1][0], 0.5);
  EXPECT_DOUBLE_EQ(A.a[1][1], 0);

  // a random well-conditioned 5x5: A * inverse(A) = I
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(-1, 1);
  std::vector<std::vector<double>> rows(5, std::vector<double>(5));
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j)
      rows[i][j] = u(rng) + (i == j ? 3 : 0);
  Matrix M(rows);
  ASSERT_EQ(inverse(M.a, 5), 0);
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) {
      // inverse overwrote M, so the product takes the original matrix from rows.
      double s = 0;
      for (int k = 0; k < 5; ++k)
        s += rows[i][k] * M.a[k][j];
      EXPECT_NEAR(s, i == j ? 1 : 0, 1e-13);
    }

  // the last pivot vanishes after elimination
  Matrix S({{1, 0, 1}, {0, 1, 1}, {1, 1, 2}});
  // Row three is the sum of the other two: 2 - 1 - 1 = 0.
  EXPECT_EQ(inverse(S.a, 3), 1);
}

TEST(LinearSystem, TwoByTwo)
{
  double X = -1, Y = -1;
  // Arguments go row by row, two coefficients and then the right-hand side: 1X + 0Y = 2, 0X + 1Y =
  // 3.
  solve_linear_system2(1, 0, 2, 0, 1, 3, X, Y);
  EXPECT_EQ(X, 2);
  EXPECT_EQ(Y, 3);
  solve_linear_system2(1, 2, 5, 3, -1, 1, X, Y);  // X = 1, Y = 2
  EXPECT_DOUBLE_EQ(X, 1);
  EXPECT_DOUBLE_EQ(Y, 2);
  solve_linear_system2(1, 2, 5, 2, 4, 1, X, Y);  // determinant 0
  EXPECT_EQ(X, 0);
  EXPECT_EQ(Y, 0);
}

TEST(LinearSystem, BandedSolversAgreeWithTheDenseOne)
{
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> u(-1, 1);
  const int n = 9;
  // Index i is the row in every band. up1[n-1], lo1[0], lo2[0] and lo2[1] fall outside the matrix,
  // and dense skips them.
  std::vector<double> diag(n), up1(n), up2(n - 2), lo1(n), lo2(n), rhs(n), x(n);
  for (int i = 0; i < n; ++i) {
    // At least 5 on the diagonal against at most 4 from the neighbours keeps the system diagonally
    // dominant.
    diag[i] = 6 + u(rng);
    up1[i] = u(rng);
    lo1[i] = u(rng);
    lo2[i] = u(rng);
    rhs[i] = u(rng);
  }
  for (int i = 0; i < n - 2; ++i)
    up2[i] = u(rng);

  auto dense = [&](bool five) {
    std::vector<std::vector<double>> rows(n, std::vector<double>(n, 0.0));
    for (int i = 0; i < n; ++i) {
      rows[i][i] = diag[i];
      if (i + 1 < n) rows[i][i + 1] = up1[i];
      if (i >= 1) rows[i][i - 1] = lo1[i];
      if (five && i + 2 < n) rows[i][i + 2] = up2[i];
      if (five && i >= 2) rows[i][i - 2] = lo2[i];
    }
    Matrix A(rows);
    std::vector<double> b = rhs, sol(n);
    int err = 0;
    solve_the_linear_system(A.a, b.data(), sol.data(), n, err);
    EXPECT_EQ(err, 0);
    return sol;
  };

  // Both banded solves and dense read the same arrays, so a solver that altered them would spoil
  // the later comparisons.
  std::vector<double> d0 = diag, u0 = up1, l0 = lo1, r0 = rhs;
  solve_tridiagonal_system(n, diag.data(), up1.data(), lo1.data(), rhs.data(), x.data());
  std::vector<double> expect3 = dense(false);
  for (int i = 0; i < n; ++i)
    EXPECT_NEAR(x[i], expect3[i], 1e-13);
  EXPECT_EQ(diag, d0);  // inputs unchanged
  EXPECT_EQ(rhs, r0);

  solve_pentadiagonal_system(n, diag.data(), up1.data(), up2.data(), lo1.data(), lo2.data(),
                             rhs.data(), x.data());
  std::vector<double> expect5 = dense(true);
  for (int i = 0; i < n; ++i)
    EXPECT_NEAR(x[i], expect5[i], 1e-13);
  EXPECT_EQ(up1, u0);
  EXPECT_EQ(lo1, l0);
}
