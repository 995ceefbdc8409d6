#include "kaldux/numeric/Integrator.h"

#include <gtest/gtest.h>

#include <memory>

#include "Integrands.h"
#include "kaldux/numeric/Gauss10.h"
#include "kaldux/numeric/Gauss20.h"
#include "kaldux/numeric/Trapezoidal.h"

using namespace kaldux;

TEST(Integrator, PointsThatSetTheErrorFlagCountAsZeroAndTheFlagStays)
{
  // x on [0, 1] with every point above 0.5 invalid: the trapezoid keeps f(0)/2 and the
  // interior points 0.02 .. 0.5 (f(1) is invalid): h (0.02 + ... + 0.50) = 0.02 * 6.5
  Integrands f;
  f.power = 1;
  f.failAbove = 0.5 + 1e-9;
  Trapezoidal rule(&f, equationMember(&Integrands::monomial), 0, 1);
  EXPECT_NEAR(rule.calculate(), 0.02 * 0.02 * (25 * 26 / 2), 1e-12);
  EXPECT_EQ(f.evaluationError, 1);

  f.evaluationError = 0;
  EXPECT_EQ(rule.calcFunction(0.25), 0.25);
  EXPECT_EQ(f.evaluationError, 0);
  EXPECT_EQ(rule.calcFunction(0.75), 0.0);
  EXPECT_EQ(f.evaluationError, 1);

  // a flag left set before the integral zeroes no point and stays set
  f.failAbove = INFINITY;
  EXPECT_NEAR(rule.calculate(), 0.5, 1e-14);
  EXPECT_EQ(f.evaluationError, 1);
}

TEST(Integrator, EveryRuleThroughTheBase)
{
  Integrands f;
  f.power = 4;
  std::unique_ptr<Integrator> rules[] = {
      std::make_unique<Gauss10>(&f, equationMember(&Integrands::monomial), 0, 2),
      std::make_unique<Gauss20>(&f, equationMember(&Integrands::monomial), 0, 2),
      std::make_unique<Trapezoidal>(&f, equationMember(&Integrands::monomial), 0, 2),
  };
  // x^4 on [0, 2] = 32/5
  EXPECT_NEAR(rules[0]->calculate(), 6.4, 1e-9);
  EXPECT_NEAR(rules[1]->calculate(), 6.4, 1e-9);
  // Euler-Maclaurin: h^2/12 [f'(b) - f'(a)] - h^4/720 [f'''(b) - f'''(a)], h = 0.04
  const double h = 0.04;
  EXPECT_NEAR(rules[2]->calculate(), 6.4 + h * h / 12 * 32 - h * h * h * h / 720 * 48, 1e-12);
}

TEST(Integrator, UnboundRuleGivesZero)
{
  Gauss10 rule;
  EXPECT_EQ(rule.calculate(), 0.0);
}
