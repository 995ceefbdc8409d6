#pragma once
// Small dense and banded linear systems. Matrices are arrays of row pointers (A[i][j]:
// row i, column j) as made by allocate2; indices run from 0.

namespace kaldux {

// Gaussian elimination with partial pivoting: x solves A x = b; A and b are overwritten.
// err: 0 solved, 1 singular (a pivot at or below 1.02e-25, "Singular matrix" printed but in a
// solve nested in another, SolveInProgress.h, whose trial it is), 2 n <= 0.
void solve_the_linear_system(double** A, double* b, double* x, int n, int& err);

// Exchanges elements first..n-1 of rows r1 and r2.
void permutation(double** A, int n, int r1, int r2, int first);
// Exchanges v[i] and v[j].
void permutation(double* v, int i, int j);

// Gauss-Jordan inversion in place; 0, or 1 when A is singular (A then partly transformed).
int inverse(double** A, int n);

// a11 X + a12 Y = b1, a21 X + a22 Y = b2; zeros when |det| < 1e-20.
void solve_linear_system2(double a11, double a12, double b1, double a21, double a22, double b2,
                          double& X, double& Y);

// Row i: lower[i] x[i-1] + diagonal[i] x[i] + upper[i] x[i+1] = rhs[i]; no pivoting.
void solve_tridiagonal_system(int n, double* diagonal, double* upper, double* lower, double* rhs,
                              double* x);

// Row i: e[i] x[i-2] + a[i] x[i-1] + b[i] x[i] + c[i] x[i+1] + d[i] x[i+2] = r[i];
// d holds n - 2 entries; no pivoting.
void solve_pentadiagonal_system(int n, double* b, double* c, double* d, double* a, double* e,
                                double* r, double* x);

}  // namespace kaldux
