/*
 * Solves small dense and banded linear systems by direct elimination and inverts matrices in
 * place. The routines keep no state between calls. The n by n ones transform the caller's arrays,
 * while the banded ones work on their own vectors and leave the coefficients as they were. The row
 * exchanges chosen by pivoting go through the permutation overloads.
 */
#include "kaldux/numeric/LinearSystem.h"

#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "kaldux/numeric/SolveInProgress.h"

namespace kaldux {

void solve_the_linear_system(double** A, double* b, double* x, int n, int& err)
{
  err = 2;
  if (n <= 0)
    return;
  // Stands until back substitution is done, so the return on a bad pivot reports 1 with x
  // untouched.
  err = 1;
  for (int i = 0; i < n; ++i) {
    int p = i;
    double largest = std::fabs(A[i][i]);
    for (int j = i + 1; j < n; ++j) {
      double a = std::fabs(A[j][i]);
      if (a > largest) {
        largest = a;
        p = j;
      }
    }
    // a NaN pivot is as unusable as a zero one
    if (!(largest > 1.02e-25)) {
      if (!SolveInProgress::nested())
        std::printf("Singular matrix\n");
      return;
    }
    // Columns left of i are not read again, so the exchange can start at i; b has to follow it.
    permutation(A, n, i, p, i);
    permutation(b, i, p);
    double pivot = A[i][i];
    for (int j = i + 1; j < n; ++j)
      A[i][j] /= pivot;
    b[i] /= pivot;
    for (int j = i + 1; j < n; ++j) {
      double f = A[j][i];
      for (int k = i + 1; k < n; ++k)
        A[j][k] -= A[i][k] * f;
      b[j] -= f * b[i];
    }
  }
  // The diagonal counts as 1 here: the elimination divided the rest of each row by its pivot but
  // left A[i][i] itself alone.
  for (int i = n - 1; i >= 0; --i)
    for (int j = i + 1; j < n; ++j)
      b[i] -= A[i][j] * b[j];
  err = 0;
  for (int i = 0; i < n; ++i)
    x[i] = b[i];
}

void permutation(double** A, int n, int r1, int r2, int first)
{
  if (r1 == r2)
    return;
  for (int k = first; k < n; ++k)
    std::swap(A[r1][k], A[r2][k]);
}

void permutation(double* v, int i, int j)
{
  if (i != j)
    std::swap(v[i], v[j]);
}

int inverse(double** A, int n)
{
  std::vector<int> p(static_cast<size_t>(n > 0 ? n : 0));
  for (int i = 0; i < n; ++i)
    p[i] = i;
  for (int i = 0; i < n; ++i) {
    if (i < n - 1) {
      int r = i;
      double largest = std::fabs(A[i][i]);
      for (int j = i + 1; j < n; ++j)
        if (std::fabs(A[j][i]) > largest) {
          largest = std::fabs(A[j][i]);
          r = j;
        }
      // Whole rows move, because the columns left of i already hold part of the inverse.
      permutation(A, n, i, r, 0);
      std::swap(p[i], p[r]);
    }
    if (!(std::fabs(A[i][i]) > 1.2e-20))
      return 1;
    double a = A[i][i];
    for (int k = 0; k < n; ++k)
      A[i][k] /= a;
    for (int j = 0; j < n; ++j) {
      if (j == i)
        continue;
      // Column i is left out because A[j][i] is the multiplier for the whole row; it gets its own
      // value afterwards.
      for (int k = 0; k < n; ++k)
        if (k != i)
          A[j][k] -= A[i][k] * A[j][i];
    }
    for (int j = 0; j < n; ++j)
      A[j][i] = -A[j][i] / a;
    // The loop above left -1/a here, and the inverse needs 1/a.
    A[i][i] = -A[i][i];
  }
  // undo the row interchanges on the columns
  for (int i = 0; i < n; ++i) {
    // Column j of the result belongs to original row p[j], so column i is found where p[j] = i.
    // Earlier positions are settled. With p = {1, 0}, i = 0 finds j = 1 and swaps columns 0 and 1.
    int j = i;
    while (j < n && p[j] != i)
      ++j;
    if (j < n && j != i) {
      p[j] = p[i];
      for (int r = 0; r < n; ++r)
        std::swap(A[r][i], A[r][j]);
    }
  }
  return 0;
}

void solve_linear_system2(double a11, double a12, double b1, double a21, double a22, double b2,
                          double& X, double& Y)
{
  // This is the usual determinant negated, and both numerators are negated to match. For X + Y =
  // 3, X - Y = 1: det = 2, Y = (3 - 1)/2 = 1, X = (1 + 3)/2 = 2.
  double det = a12 * a21 - a11 * a22;
  if (std::fabs(det) < 1e-20) {
    X = 0;
    Y = 0;
    return;
  }
  Y = (b1 * a21 - a11 * b2) / det;
  X = (a12 * b2 - b1 * a22) / det;
}

void solve_tridiagonal_system(int n, double* d, double* u, double* l, double* r, double* x)
{
  if (n < 1)
    return;
  // Each row is reduced to x[i] = s[i] - g[i] x[i+1]. r is read completely before x is written, so
  // both may be the same array.
  std::vector<double> g(static_cast<size_t>(n)), s(static_cast<size_t>(n));
  g[0] = u[0] / d[0];
  s[0] = r[0] / d[0];
  for (int i = 1; i < n; ++i) {
    double m = d[i] - g[i - 1] * l[i];
    g[i] = i < n - 1 ? u[i] / m : 0;
    s[i] = (r[i] - s[i - 1] * l[i]) / m;
  }
  x[n - 1] = s[n - 1];
  for (int i = n - 2; i >= 0; --i)
    x[i] = s[i] - g[i] * x[i + 1];
}

void solve_pentadiagonal_system(int n, double* b, double* c, double* d, double* a, double* e,
                                double* r, double* x)
{
  if (n < 2)
    return;
  const size_t N = static_cast<size_t>(n);
  std::vector<double> A(a, a + N), B(b, b + N), R(r, r + N), C(N, 0.0), D(N, 0.0);
  for (int j = 0; j < n - 1; ++j)
    C[j] = c[j];  // c[n-1] is not used
  for (int j = 0; j < n - 2; ++j)
    D[j] = d[j];
  // Removes e[j] with row j-1, which has lost its own e by then and so begins with A[j-1]. The
  // rows must be taken in increasing order, and A[j-1] must not be 0.
  for (int j = 2; j < n; ++j) {
    double h = e[j] / A[j - 1];
    A[j] -= B[j - 1] * h;
    B[j] -= C[j - 1] * h;
    C[j] -= D[j - 1] * h;
    R[j] -= R[j - 1] * h;
  }
  std::vector<double> P(N), Q(N), F(N);
  P[0] = C[0] / B[0];
  Q[0] = D[0] / B[0];
  F[0] = R[0] / B[0];
  // What remains has one lower diagonal; eliminating it gives x[j] = F[j] - P[j] x[j+1] - Q[j]
  // x[j+2].
  for (int j = 1; j < n; ++j) {
    double m = B[j] - P[j - 1] * A[j];
    P[j] = (C[j] - Q[j - 1] * A[j]) / m;
    Q[j] = D[j] / m;
    F[j] = (R[j] - F[j - 1] * A[j]) / m;
  }
  x[n - 1] = F[n - 1];
  x[n - 2] = F[n - 2] - P[n - 2] * x[n - 1];
  for (int i = n - 3; i >= 0; --i)
    x[i] = F[i] - P[i] * x[i + 1] - Q[i] * x[i + 2];
}

}  // namespace kaldux
