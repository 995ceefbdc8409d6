/*
 * Checks the twenty-point rule: its constants against the rows for rule 20 in the data table, then
 * its integrals against exact values. The reading loop walks the table and the constants in step,
 * so the rows must be in the order of the stored arrays.
 */
#include "kaldux/numeric/Gauss20.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "Integrands.h"

using namespace kaldux;

TEST(Gauss20, ConstantsAreThePublishedTenDecimalRule)
{
  std::ifstream in(TAVOL_TEST_DATA "/gauss-legendre.tsv");
  ASSERT_TRUE(in.is_open());
  std::string line;
  int i = 0;
  double sum = 0;
  while (std::getline(in, line)) {
    std::istringstream s(line);
    int rule = 0;
    double node10 = 0, weight10 = 0, node = 0, weight = 0;
    // Lines that do not parse as five numbers are passed over like the rows of other rules.
    if (!(s >> rule >> node10 >> weight10 >> node >> weight) || rule != 20)
      continue;
    // Stops before a surplus row would index past the arrays; too few rows show after the loop.
    ASSERT_LT(i, Gauss20::points);
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(Gauss20::nodes[i], node10);
    EXPECT_DOUBLE_EQ(Gauss20::weights[i], weight10);
    EXPECT_NEAR(Gauss20::nodes[i], node, 5.01e-11);
    EXPECT_NEAR(Gauss20::weights[i], weight, 5.01e-11);
    sum += Gauss20::weights[i];
    ++i;
  }
  EXPECT_EQ(i, Gauss20::points);
  EXPECT_NEAR(2 * sum, 2.0, 1e-9);
}

TEST(Gauss20, ExactForPolynomialsUpToDegree39)
{
  // 2 * 20 - 1 = 39 is the highest degree integrated exactly.
  struct Case {
    const char* what;
    int power;
    double a, b, exact;
  } cases[] = {
      {"x^39 on [0, 1]", 39, 0, 1, 1.0 / 40},
      {"x^38 on [-1, 1]", 38, -1, 1, 2.0 / 39},
      {"x^21 on [0, 1] (beyond Gauss10)", 21, 0, 1, 1.0 / 22},
      {"x^0 on [-3, 1]", 0, -3, 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Integrands f;
    f.power = c.power;
    Gauss20 rule(&f, equationMember(&Integrands::monomial), c.a, c.b);
    EXPECT_NEAR(rule.calculate(), c.exact, 1e-9);
    EXPECT_EQ(f.abscissae.size(), 20u);
  }
}

TEST(Gauss20, EqualLimitsGiveZero)
{
  Integrands f;
  f.power = 2;
  Gauss20 rule(&f, equationMember(&Integrands::monomial), 1.5, 1.5);
  EXPECT_EQ(rule.calculate(), 0.0);
}
