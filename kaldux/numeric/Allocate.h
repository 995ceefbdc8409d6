#pragma once
// Zero-filled vectors, matrices (arrays of row pointers, A[i][j] row i column j) and
// lower-triangular arrays indexed with the largest index first (T[i][j][k], k <= j <= i).

namespace kaldux {

// A vector of n zeros; ends the program on "Memory allocation failure".
double* allocate(int n);
// An n x m matrix of zeros as n row pointers; ends the program on "Memory allocation failure".
double** allocate2(int n, int m);
// Releases the n rows and the row array; null is accepted.
void dispose(double** matrix, int n);

// Lower-triangular arrays of two to five indices below n, all zeros.
double** sym2alloc(int n);
double*** sym3alloc(int n);
double**** sym4alloc(int n);
double***** sym5alloc(int n);
// Release them level by level; null is accepted.
void dispose_sym2(double** t, int n);
void dispose_sym3(double*** t, int n);
void dispose_sym4(double**** t, int n);
void dispose_sym5(double***** t, int n);

}  // namespace kaldux
