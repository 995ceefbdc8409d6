/*
 * Tests a ten-point quadrature in two ways: its constants against a table in the test data, and
 * its results against integrals known in closed form. An Integrands object is set up first and
 * handed to the rule with the limits; calculate then evaluates it, and its abscissae show at how
 * many points.
 */
#include "kaldux/numeric/Gauss10.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "Integrands.h"

using namespace kaldux;

namespace {

struct RuleRow {
  double node10, weight10, node, weight;
};

// The rows of one rule from the published table in tests/data.
std::vector<RuleRow> publishedRule(int points)
{
  std::ifstream in(TAVOL_TEST_DATA "/gauss-legendre.tsv");
  std::vector<RuleRow> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#' || line.rfind("rule", 0) == 0)
      continue;
    std::istringstream s(line);
    int rule = 0;
    RuleRow r{};
    s >> rule >> r.node10 >> r.weight10 >> r.node >> r.weight;
    // A row counts only if all five fields were read. A file that cannot be opened gives no rows,
    // which the size check in the test catches.
    if (s && rule == points)
      rows.push_back(r);
  }
  return rows;
}

}  // namespace

TEST(Gauss10, ConstantsAreThePublishedTenDecimalRule)
{
  const std::vector<RuleRow> rows = publishedRule(10);
  ASSERT_EQ(rows.size(), static_cast<size_t>(Gauss10::points));
  double sum = 0;
  for (int i = 0; i < Gauss10::points; ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(Gauss10::nodes[i], rows[i].node10);
    EXPECT_DOUBLE_EQ(Gauss10::weights[i], rows[i].weight10);
    // and they are the full-precision values rounded to ten decimals
    EXPECT_NEAR(Gauss10::nodes[i], rows[i].node, 5.01e-11);
    EXPECT_NEAR(Gauss10::weights[i], rows[i].weight, 5.01e-11);
    sum += Gauss10::weights[i];
  }
  EXPECT_NEAR(2 * sum, 2.0, 1e-9);  // the integral of 1 over [-1, 1]
}

TEST(Gauss10, ExactForPolynomialsUpToDegree19)
{
  // Ten points are exact up to degree 2 * 10 - 1 = 19. What remains comes mainly from the rounded
  // constants and grows with the integral, so x^3 on [1, 3], which is 20, gets 1e-8.
  struct Case {
    const char* what;
    int power;
    double a, b, exact, tolerance;
  } cases[] = {
      {"x^19 on [0, 1]", 19, 0, 1, 0.05, 1e-9},
      {"x^18 on [-1, 1]", 18, -1, 1, 2.0 / 19, 1e-9},
      {"x^3 on [1, 3]", 3, 1, 3, (81.0 - 1) / 4, 1e-8},
      {"x^19 on [-2, 2] (odd)", 19, -2, 2, 0, 1e-9},
      {"x^0 on [2, 5]", 0, 2, 5, 3, 1e-9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Integrands f;
    f.power = c.power;
    Gauss10 rule(&f, equationMember(&Integrands::monomial), c.a, c.b);
    EXPECT_NEAR(rule.calculate(), c.exact, c.tolerance);
    EXPECT_EQ(f.abscissae.size(), 10u);
  }
}

TEST(Gauss10, DegreeTwentyIsBeyondTheRule)
{
  // x^20 on [-1, 1]: the error of the rule is 2^21 (10!)^4 / (21 (20!)^2) = 2.92559e-6
  Integrands f;
  f.power = 20;
  Gauss10 rule(&f, equationMember(&Integrands::monomial), -1, 1);
  // The error must be there: a rule with more points would give about 0 and fail.
  const double error = 2.0 / 21 - rule.calculate();
  EXPECT_NEAR(error, 2.92559e-6, 1e-9);
}

TEST(Gauss10, SmoothIntegrandWithDatum)
{
  Integrands f;
  double scale = -2;
  Gauss10 rule(&f, equationMember(&Integrands::exponential), 0, 1, &scale);
  EXPECT_NEAR(rule.calculate(), (1 - std::exp(-2.0)) / 2, 1e-9);
  // The limits are read at each calculate, so they can be changed on a finished rule.
  rule.a = rule.b = 0.3;
  EXPECT_EQ(rule.calculate(), 0.0);
}
