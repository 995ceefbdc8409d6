// The alpha node of Soave (1972): its value and temperature derivatives against the closed
// form, at the critical temperature, with a zero slope, and evaluated along another variable.
#include "kaldux/eos/cubicterms/Soave72.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using kaldux::Soave72;

namespace {

// a(T) = ac (1 + m (1 - sqrt(T/Tc)))^2 and its derivatives, written out with u = sqrt(T):
// a = ac (k - m u/sqrt(Tc))^2, k = 1 + m.
std::vector<double> closedForm(double ac, double Tc, double m, double T)
{
  const double k = 1 + m, c = m / std::sqrt(Tc), u = std::sqrt(T);
  const double g = k - c * u;
  // da/dT = -ac c g/u; then differentiated by hand
  const double d1 = -ac * c * g / u;
  const double d2 = ac * c * (c / (2 * T) + g / (2 * T * u));
  const double d3 = -3 * ac * c * (c + g / u) / (4 * T * T);
  const double d4 = 15 * ac * c * (c + g / u) / (8 * T * T * T);
  return {ac * g * g, d1, d2, d3, d4};
}

}  // namespace

TEST(Soave72, ValueAndDerivativesAgainstTheClosedForm)
{
  struct Case {
    double ac, Tc, m, T;
  } cases[] = {{0.3966, 304.21, 0.8263, 304.21}, {0.3966, 304.21, 0.8263, 250},
               {0.2494, 190.555, 0.5005, 400}, {0.5802, 647.096, 1.0006, 373.15}};
  for (const Case& c : cases) {
    Soave72 a;
    a.number_of_variables(4);
    a.set_scalarsx(c.ac, c.Tc, c.m);
    a.temperature(c.T);
    a.calculate(4);
    const std::vector<double> e = closedForm(c.ac, c.Tc, c.m, c.T);
    const double got[5] = {*a.dv(), *a.dv(0), *a.dv(0, 0), *a.dv(0, 0, 0), *a.dv(0, 0, 0, 0)};
    for (int k = 0; k < 5; ++k)
      EXPECT_NEAR(got[k], e[static_cast<size_t>(k)], 1e-13 * std::fabs(e[static_cast<size_t>(k)]))
          << "order " << k << " at " << c.T << " K";
    // no entry outside the temperature's
    EXPECT_EQ(*a.dv(1), 0.0);
    EXPECT_EQ(*a.dv(1, 0), 0.0);
    EXPECT_EQ(*a.dv(3, 3, 3, 0), 0.0);
    EXPECT_EQ(a.isDependent(0), 1);
    EXPECT_EQ(a.isDependent(1), 0);
  }
}

// At T = Tc the value is ac and the slope -m ac/Tc; with m = 0, ac at every T with no slope.
TEST(Soave72, CriticalTemperatureAndZeroSlope)
{
  Soave72 a;
  a.number_of_variables(3);
  a.set_scalarsx(0.4, 300, 0.8);
  a.temperature(300);
  a.calculate(4);
  EXPECT_DOUBLE_EQ(*a.dv(), 0.4);
  EXPECT_DOUBLE_EQ(*a.dv(0), -0.8 * 0.4 / 300);

  Soave72 flat;
  flat.number_of_variables(3);
  flat.set_scalarsx(0.4, 300, 0);
  for (double T : {150.0, 450.0}) {
    flat.temperature(T);
    flat.calculate(4);
    EXPECT_EQ(*flat.dv(), 0.4);
    EXPECT_EQ(*flat.dv(0), 0.0);
    EXPECT_EQ(*flat.dv(0, 0, 0, 0), 0.0);
  }
}

// Along the volume (index 1) only the value is computed: the derivative entries keep what
// they held. A computed node is not computed again until its temperature or scalars change.
TEST(Soave72, AlongAnotherVariableTheArraysStayUntouched)
{
  Soave72 a;
  a.number_of_variables(3);
  a.set_scalarsx(0.4, 300, 0.8);
  a.temperature(250);
  a.calculate(4);
  const double d1 = *a.dv(0), d4 = *a.dv(0, 0, 0, 0);
  a.temperature(350);
  a.calculate(4, 1);
  EXPECT_DOUBLE_EQ(*a.dv(), closedForm(0.4, 300, 0.8, 350)[0]);
  EXPECT_EQ(*a.dv(0), d1);
  EXPECT_EQ(*a.dv(0, 0, 0, 0), d4);
  a.calculate(4);  // still marked computed
  EXPECT_EQ(*a.dv(0), d1);
  a.set_scalarsx(0.4, 300, 0.8);
  a.calculate(4, 0);
  EXPECT_DOUBLE_EQ(*a.dv(0), closedForm(0.4, 300, 0.8, 350)[1]);

  // the graph's variables carry the temperature
  double x[3] = {280, 1e-4, 1};
  a.set_variable_values(x);
  EXPECT_EQ(a.T, 280);
  a.calculate(1);
  EXPECT_DOUBLE_EQ(*a.dv(), closedForm(0.4, 300, 0.8, 280)[0]);
  EXPECT_STREQ(a.getType(), "Soave72");
}
