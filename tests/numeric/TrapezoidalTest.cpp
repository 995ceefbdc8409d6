/*
 * Checks the fifty-interval trapezoidal rule against closed-form integrals of powers of x, and the
 * order in which it asks for points. The integrand object holds the exponent and records the
 * abscissae.
 */
#include "kaldux/numeric/Trapezoidal.h"

#include <gtest/gtest.h>

#include "Integrands.h"

using namespace kaldux;

TEST(Trapezoidal, ErrorOfFiftyIntervalsOnTheParabola)
{
  // (b - a) h^2 f''/12 with h = 1/50 and f'' = 2: 1/15000 above 1/3
  Integrands f;
  f.power = 2;
  Trapezoidal rule(&f, equationMember(&Integrands::monomial), 0, 1);
  EXPECT_NEAR(rule.calculate(), 1.0 / 3 + 1.0 / 15000, 1e-14);
  f.power = 1;  // exact for a straight line
  // The second calculate() works with these new limits: the integral of x is (9 - 1)/2 = 4.
  rule.a = -1;
  rule.b = 3;
  EXPECT_NEAR(rule.calculate(), 4.0, 1e-13);
}

TEST(Trapezoidal, EndsFirstThenInteriorPointsInIncreasingOrder)
{
  Integrands f;
  f.power = 0;
  Trapezoidal rule(&f, equationMember(&Integrands::monomial), 1, 2);
  EXPECT_NEAR(rule.calculate(), 1.0, 1e-14);
  ASSERT_EQ(f.abscissae.size(), 51u);
  EXPECT_EQ(f.abscissae[0], 1.0);
  EXPECT_EQ(f.abscissae[1], 2.0);
  // Starts at 3 because index 2 holds 1.02, which follows the upper limit 2.
  for (size_t k = 3; k < f.abscissae.size(); ++k)
    EXPECT_GT(f.abscissae[k], f.abscissae[k - 1]);
  EXPECT_NEAR(f.abscissae[2], 1.02, 1e-15);
  EXPECT_NEAR(f.abscissae.back(), 1.98, 1e-13);
}

TEST(Trapezoidal, EqualLimitsGiveZero)
{
  Integrands f;
  f.power = 3;
  Trapezoidal rule(&f, equationMember(&Integrands::monomial), 2, 2);
  EXPECT_EQ(rule.calculate(), 0.0);
}
