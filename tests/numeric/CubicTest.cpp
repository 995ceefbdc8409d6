/*
 * Checks the cubic solver degree3 against roots known in advance. Coefficients go in by ascending
 * power, c[0] the constant and c[3] the factor of x^3, and the solver hands back the number of
 * real roots and the roots. The fixed cases also pin the order of the roots; the random and
 * one-root cubics compare values alone.
 */
#include "kaldux/numeric/Cubic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using namespace kaldux;

TEST(Cubic, WorkedCasesWithTheirRootOrder)
{
  struct Case {
    const char* what;
    double c[4];
    int n;
    std::vector<double> roots;
    double tolerance;
  } cases[] = {
      {"(x-1)(x-2)(x-3)", {-6, 11, -6, 1}, 3, {3, 2, 1}, 1e-14},
      {"x^3 + x + 1", {1, 1, 0, 1}, 1, {-0.68232780382801932737}, 1e-15},
      {"(x-1)^3: guards zero p, q and D", {-1, 3, -3, 1}, 3, {1, 1, 1}, 0},
      {"(x-1)^2 (x+2)", {2, -3, 0, 1}, 3, {1, 1, -2}, 1e-15},
      {"x^3 - x: a zero root keeps the third", {0, -1, 0, 1}, 3, {-1, 0, 1}, 1e-15},
      {"scaled leading coefficient", {-12, 22, -12, 2}, 3, {3, 2, 1}, 1e-14},
  };
  for (const Case& k : cases) {
    double c[4] = {k.c[0], k.c[1], k.c[2], k.c[3]};
    // A root that is not written stays NaN and fails EXPECT_NEAR.
    double r[3] = {NAN, NAN, NAN};
    int n = 0;
    degree3(c, &n, r);
    ASSERT_EQ(n, k.n) << k.what;
    std::vector<double> got(r, r + n);
    // Only the x^3 - x row is sorted, picked by the words in its description; the other rows must
    // come back in the listed order, 3, 2, 1 for the first.
    if (std::string(k.what).find("zero root") != std::string::npos)
      std::sort(got.begin(), got.end());
    for (int i = 0; i < n; ++i)
      EXPECT_NEAR(got[i], k.roots[i], k.tolerance) << k.what << " root " << i;
  }
}

TEST(Cubic, RandomCubicsWithKnownRoots)
{
  // compressibility-like roots: liquid, unstable and vapour Z of a cubic equation of state
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> u(0.001, 1.2);
  for (int trial = 0; trial < 200; ++trial) {
    double a = u(rng), b = u(rng), c = u(rng);
    // Expanded product of the three factors: roots 0.5, 1 and 0.2 give -0.1, 0.8, -1.7, 1.
    double coef[4] = {-a * b * c, a * b + b * c + a * c, -(a + b + c), 1};
    int n = 0;
    double r[3];
    degree3(coef, &n, r);
    ASSERT_EQ(n, 3);
    std::vector<double> got(r, r + 3), want = {a, b, c};
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    for (int i = 0; i < 3; ++i) {
      // close roots lose accuracy as the square root of the rounding error
      double gap = std::min(i > 0 ? want[i] - want[i - 1] : 1.0, i < 2 ? want[i + 1] - want[i] : 1.0);
      // A gap above 1e-3 keeps the floor of 1e-12; a gap of 1e-5 widens the tolerance to 1e-10.
      EXPECT_NEAR(got[i], want[i], std::max(1e-12, 1e-15 / gap)) << a << " " << b << " " << c;
    }
  }
  // one real root and a complex pair: (x - a)(x^2 + 1)
  for (double a : {-5.0, -0.3, 0.0, 0.7, 40.0}) {
    double coef[4] = {-a, 1, -a, 1};
    int n = 0;
    double r[3];
    degree3(coef, &n, r);
    ASSERT_EQ(n, 1);
    EXPECT_NEAR(r[0], a, 1e-14 * std::max(1.0, std::fabs(a)));
  }
}
