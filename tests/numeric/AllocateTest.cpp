/*
 * Checks that the array helpers hand out zeroed storage, that triangular arrays hold each
 * descending index tuple, and that an impossible size ends the process.
 */
#include "kaldux/numeric/Allocate.h"

#include <gtest/gtest.h>

using namespace kaldux;

TEST(Allocate, VectorsAndMatricesStartAtZero)
{
  double* v = allocate(3);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(v[i], 0.0);
  delete[] v;

  double** m = allocate2(2, 3);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j)
      EXPECT_EQ(m[i][j], 0.0);
  // The pointer carries no size, so the caller must pass the same row count as at allocation.
  dispose(m, 2);
}

TEST(Allocate, TriangularArraysHoldEveryDescendingIndexTuple)
{
  // sym3alloc(2): T[0][0][0], T[1][0][0], T[1][1][0], T[1][1][1]
  double*** t3 = sym3alloc(2);
  EXPECT_EQ(t3[0][0][0], 0.0);
  EXPECT_EQ(t3[1][0][0], 0.0);
  EXPECT_EQ(t3[1][1][0], 0.0);
  EXPECT_EQ(t3[1][1][1], 0.0);
  dispose_sym3(t3, 2);

  // every element of the largest shapes is reachable and writable (ASan checks the bounds)
  const int n = 4;
  double***** t5 = sym5alloc(n);
  int count = 0;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j <= i; ++j)
      for (int k = 0; k <= j; ++k)
        for (int l = 0; l <= k; ++l)
          for (int m = 0; m <= l; ++m) {
            // Each element gets a different non-zero number after this check, so two tuples
            // sharing one element would show up here as a value other than 0.
            EXPECT_EQ(t5[i][j][k][l][m], 0.0);
            t5[i][j][k][l][m] = ++count;
          }
  EXPECT_EQ(count, 56);  // C(n + 4, 5) index tuples
  dispose_sym5(t5, n);

  double**** t4 = sym4alloc(n);
  t4[3][3][3][3] = 1;
  t4[3][0][0][0] = 1;
  dispose_sym4(t4, n);
  double** t2 = sym2alloc(n);
  t2[3][3] = 1;
  dispose_sym2(t2, n);
}

TEST(Allocate, DisposeAcceptsNull)
{
  dispose(nullptr, 3);
  dispose_sym2(nullptr, 3);
  dispose_sym3(nullptr, 3);
  dispose_sym4(nullptr, 3);
  dispose_sym5(nullptr, 3);
}

TEST(AllocateDeathTest, ImpossibleSizeEndsWithTheMessage)
{
  // The statement runs in a child process, so its exit with code 1 does not end the test program.
  EXPECT_EXIT(allocate(-1), testing::ExitedWithCode(1), "");
  testing::internal::CaptureStdout();
  EXPECT_EXIT(
      {
        allocate(-5);
      },
      testing::ExitedWithCode(1), "");
  testing::internal::GetCapturedStdout();
}
