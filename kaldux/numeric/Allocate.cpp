/*
 * Builds every array as a tree of separately allocated blocks drawn from one checked helper, so a
 * caller gets a complete array or the program ends. The triangular builders nest: each order
 * allocates a pointer array and gives entry i an array of the next lower order and size i + 1. The
 * release functions walk the same nesting and need the n used at allocation, because no size is
 * stored.
 */
#include "kaldux/numeric/Allocate.h"

#include <cstdio>
#include <new>

#include "kaldux/platform/Fatal.h"

namespace kaldux {

namespace {

[[noreturn]] void allocationFailure()
{
  fatal(stdout, "Memory allocation failure\n");
}

// new[] of n zero-initialised elements; a negative size or no memory ends the program
template <class T>
T* zeros(int n)
{
  if (n < 0)
    allocationFailure();
  // The nothrow form reports exhaustion as null, which the next test catches. A count of zero
  // still yields a non-null pointer.
  T* p = new (std::nothrow) T[static_cast<size_t>(n)]();
  if (!p)
    allocationFailure();
  return p;
}

}  // namespace

double* allocate(int n)
{
  return zeros<double>(n);
}

double** allocate2(int n, int m)
{
  double** a = zeros<double*>(n);
  for (int i = 0; i < n; ++i)
    a[i] = zeros<double>(m);
  return a;
}

void dispose(double** matrix, int n)
{
  if (!matrix)
    return;
  for (int i = 0; i < n; ++i)
    delete[] matrix[i];
  delete[] matrix;
}

double** sym2alloc(int n)
{
  double** t = zeros<double*>(n);
  for (int i = 0; i < n; ++i)
    t[i] = zeros<double>(i + 1);
  return t;
}

// With n = 3 the entries hold 1, 3 and 6 doubles, 10 in all instead of 27.
double*** sym3alloc(int n)
{
  double*** t = zeros<double**>(n);
  for (int i = 0; i < n; ++i)
    t[i] = sym2alloc(i + 1);
  return t;
}

double**** sym4alloc(int n)
{
  double**** t = zeros<double***>(n);
  for (int i = 0; i < n; ++i)
    t[i] = sym3alloc(i + 1);
  return t;
}

double***** sym5alloc(int n)
{
  double***** t = zeros<double****>(n);
  for (int i = 0; i < n; ++i)
    t[i] = sym4alloc(i + 1);
  return t;
}

void dispose_sym2(double** t, int n)
{
  dispose(t, n);
}

void dispose_sym3(double*** t, int n)
{
  if (!t)
    return;
  for (int i = 0; i < n; ++i)
    dispose_sym2(t[i], i + 1);
  delete[] t;
}

void dispose_sym4(double**** t, int n)
{
  if (!t)
    return;
  for (int i = 0; i < n; ++i)
    dispose_sym3(t[i], i + 1);
  delete[] t;
}

void dispose_sym5(double***** t, int n)
{
  if (!t)
    return;
  for (int i = 0; i < n; ++i)
    dispose_sym4(t[i], i + 1);
  delete[] t;
}

}  // namespace kaldux
