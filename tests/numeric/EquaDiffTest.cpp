#include "kaldux/numeric/EquaDiff.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace kaldux;

namespace {

class RightHandSides : public Equation {
public:
  std::vector<double> abscissae;
  // dy1/dx = 3x^2 - 2x, dy2/dx = cos x
  void slopes(double x, double& f1, double& f2)
  {
    abscissae.push_back(x);
    f1 = 3 * x * x - 2 * x;
    f2 = std::cos(x);
  }
};

}  // namespace

TEST(EquaDiff, SimpsonStepIsExactForCubicsAndFifthOrderOtherwise)
{
  RightHandSides model;
  EquaDiff step(&model, equationMember(&RightHandSides::slopes));
  step.integrate(1, 3, 5, 0.25);
  // y1 = x^3 - x^2 + C: 5 + (27 - 9) - (1 - 1) = 23
  EXPECT_NEAR(step.y1, 23, 1e-12);
  EXPECT_EQ(model.abscissae, (std::vector<double>{1, 2, 3}));
  // y2 = sin x: Simpson error (x1 - x0)^5/2880 |f''''| = 1.1e-5 sin(xi) for a step of 0.5
  step.integrate(1, 1.5, 0, 0.25);
  EXPECT_NEAR(step.y2, 0.25 + std::sin(1.5) - std::sin(1.0), 1.1e-5);
  EXPECT_GT(std::fabs(step.y2 - (0.25 + std::sin(1.5) - std::sin(1.0))), 1e-7);

  // small steps converge to sin x with the fourth power of the step
  double y1 = 0, y2 = 0;
  const double h = 0.01;
  for (int k = 0; k < 100; ++k) {
    step.integrate(k * h, (k + 1) * h, y1, y2);
    y1 = step.y1;
    y2 = step.y2;
  }
  EXPECT_NEAR(y2, std::sin(1.0), 1e-11);
  EXPECT_NEAR(y1, 0.0, 1e-12);  // x^3 - x^2 at 1
}

TEST(EquaDiff, BackwardStepAndUnboundHolder)
{
  RightHandSides model;
  EquaDiff step(&model, equationMember(&RightHandSides::slopes));
  step.integrate(2, 0, 4, 0);  // from x = 2 back to 0: y1 = x^3 - x^2 => 4 - 4 = 0
  EXPECT_NEAR(step.y1, 0, 1e-12);

  EquaDiff unbound;
  unbound.integrate(0, 1, 2, 3);
  EXPECT_EQ(unbound.y1, 2.0);
  EXPECT_EQ(unbound.y2, 3.0);
}
