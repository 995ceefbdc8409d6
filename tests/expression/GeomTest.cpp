/*
 * Tests a node that computes a times the power mean of its m children plus c, that is a * (sum of
 * u_i^p / m)^(1/p) + c. Two routes are used: graphs whose leaves are functions of the variables
 * are compared with finite differences, and leaves filled by hand are compared with results worked
 * out on paper. The number of terms is set before children are tied, and the graph is sized before
 * derivatives are written into the leaves.
 */
#include "kaldux/expression/Geom.h"

#include <gtest/gtest.h>

#include <cmath>

#include "GraphCheck.h"
#include "kaldux/expression/Power.h"

using namespace kaldux;
using namespace graphcheck;

namespace {

// Power mean of leaves whose values and first derivatives are set by hand.
struct Mean {
  // nodes and leaves must stay declared before g, because the initializer of g calls makeChildren,
  // which fills both.
  NodeSet nodes;
  std::vector<Leaf*> leaves;
  Geom& g;
  Mean(std::vector<double> values, double a, double p, double c, int n = 2)
      : g(makeChildren(values.size()))
  {
    g.number_of_terms(static_cast<int>(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
      g.tieip(static_cast<int>(i), leaves[i]);
    g.set_scalars3(a, p, c);
    // Sizing starts the derivative entries from zero, so tests write theirs after construction.
    g.number_of_variables(n);
    g.analyze_dependencies();
    for (size_t i = 0; i < values.size(); ++i)
      *leaves[i]->dv() = values[i];
  }
  // The leaves are made before the mean; NodeSet destroys in reverse, so the mean goes first.
  Geom& makeChildren(size_t m)
  {
    for (size_t i = 0; i < m; ++i)
      leaves.push_back(&nodes.make<Leaf>());
    return nodes.make<Geom>("g");
  }
  // A negative index selects the form for all variables. The marks are cleared each time, so
  // changed leaf values are picked up.
  void evaluate(int order, int index = -1)
  {
    g.initialize_the_graph();
    index < 0 ? g.calculate(order) : g.calculate(order, index);
  }
};

// The builder runs after this function has returned, so it captures its arguments by value.
GraphCase mean(const char* name, double a, double p, double c,
               std::vector<std::vector<Univariate>> children)
{
  return {name,
          [=](NodeSet& nodes, SeparableLeaves& leaves) -> Expression& {
            std::vector<Leaf*> made;
            for (const auto& g : children)
              made.push_back(&leaf(nodes, leaves, "u", g));
            Geom& node = nodes.make<Geom>("g");
            node.number_of_terms(static_cast<int>(made.size()));
            for (size_t i = 0; i < made.size(); ++i)
              node.tieip(static_cast<int>(i), made[i]);
            node.set_scalars3(a, p, c);
            return node;
          },
          {1.1, 0.7, 0.4},
          {}};
}

}  // namespace

TEST(Geom, MatchesFiniteDifferencesToFourthOrder)
{
  const std::vector<Univariate> u1 = {exponential(1, 0.3), monomial(1, 2), constant(1)};
  const std::vector<Univariate> u2 = {constant(2), exponential(1, -0.5), affine(1, 1)};
  const std::vector<Univariate> u3 = {monomial(1.5, 1), constant(1), exponential(1, 1)};
  // About -0.9 at the test point. It is used only with p = 3, since a fractional power of a
  // negative number is not real.
  const std::vector<Univariate> negative = {affine(-1, 0.2), constant(1), constant(1)};
  const GraphCase cases[] = {
      mean("quadratic mean of two", 1, 2, 0, {u1, u2}),
      mean("p = 0.5 of three, scaled and shifted", 2.5, 0.5, -1, {u1, u2, u3}),
      mean("harmonic mean", 1, -1, 0, {u1, u2, u3}),
      mean("arithmetic mean", 0.5, 1, 3, {u1, u3}),
      mean("p = 3 with a negative child", 1, 3, 0, {u1, negative, u3}),
  };
  for (const GraphCase& c : cases)
    expectCaseCorrect(c);
}

TEST(Geom, QuadraticMeanOfOneAndSeven)
{
  // The inner mean is (1 + 49) / 2 = 25, so the value is 5. A derivative is the sum of u_i u_i'
  // divided by 2 * 5, which for variable 1 gives (3 + 7) / 10 = 1.
  Mean m({1, 7}, 1, 2, 0);
  *m.leaves[0]->dv(0) = 0.5, *m.leaves[1]->dv(0) = -2;
  *m.leaves[0]->dv(1) = 3, *m.leaves[1]->dv(1) = 1;
  for (int order = 0; order <= 4; ++order) {
    m.evaluate(order);
    EXPECT_DOUBLE_EQ(*m.g.dv(), 5.0) << order;
  }
  EXPECT_DOUBLE_EQ(*m.g.dv(0), (0.5 + 7 * -2) / 10);
  EXPECT_DOUBLE_EQ(*m.g.dv(1), (3 + 7 * 1) / 10.0);
  // the single-variable form gives the same, also when repeated
  for (int pass = 0; pass < 3; ++pass) {
    // Repeating the call shows that results are replaced and not added up: a sum would give 2 on
    // the second pass.
    m.evaluate(2, 1);
    EXPECT_DOUBLE_EQ(*m.g.dv(), 5.0);
    EXPECT_DOUBLE_EQ(*m.g.dv(1), 1.0) << "pass " << pass;
  }
  // new values of the children are used at once
  *m.leaves[1]->dv() = 1;
  m.evaluate(2);
  EXPECT_DOUBLE_EQ(*m.g.dv(), 1.0);
}

TEST(Geom, ArithmeticMeanEvenWhereAChildVanishes)
{
  // p = 1: a times the mean plus c; second derivatives a/m times the children's sum
  Mean m({0, 4, 2}, 3, 1, 0.5);
  // Child 0 has the value 0, where a term (p - 1) * u^(p - 2) would become 0 times infinity. The
  // results must stay finite: the second derivatives -1, 1 and 3 add up to 3, and the scale 3 over
  // 3 terms leaves it unchanged.
  for (int i = 0; i < 3; ++i) {
    *m.leaves[static_cast<size_t>(i)]->dv(1) = i + 1;
    *m.leaves[static_cast<size_t>(i)]->dv(1, 1) = 2 * i - 1;
  }
  m.evaluate(2);
  EXPECT_DOUBLE_EQ(*m.g.dv(), 3 * 2 + 0.5);
  EXPECT_DOUBLE_EQ(*m.g.dv(1), 3.0 / 3 * (1 + 2 + 3));
  EXPECT_DOUBLE_EQ(*m.g.dv(1, 1), 3.0 / 3 * (-1 + 1 + 3));
}

TEST(Geom, NegativeInnerSumKeepsItsSignAtEveryOrder)
{
  // p = 3: S = (-2)^3 + 1 = -7; the mean is -(7/2)^(1/3) whatever the order
  Mean m({-2, 1}, 1, 3, 0);
  // std::pow returns NaN for a negative base with the exponent 1/3, so the expected value takes
  // the cube root of 3.5 and puts the sign in front.
  const double expected = -std::cbrt(3.5);
  for (int order = 0; order <= 4; ++order) {
    m.evaluate(order);
    EXPECT_DOUBLE_EQ(*m.g.dv(), expected) << order;
  }
  m.evaluate(2, 0);
  EXPECT_DOUBLE_EQ(*m.g.dv(), expected);
}

TEST(Geom, NeitherRetainsNorReleases)
{
  // The leaves are allocated by hand because the mean does not own them. They must outlive it and
  // be deleted here exactly once.
  auto* a = new Leaf;
  auto* b = new Leaf;
  {
    Geom g;
    g.number_of_terms(2);
    g.tie_(a, b);
    EXPECT_EQ(a->getRefCount(), 0);
    g.set_scalars3(1, 2, 0);
    g.number_of_variables(1);
    *a->dv() = 3, *b->dv() = 4;
    g.calculate(1);
    // (9 + 16) / 2 = 12.5.
    EXPECT_DOUBLE_EQ(*g.dv(), std::sqrt(12.5));
  }
  delete a;
  delete b;
}

TEST(Geom, PrintingAndLinks)
{
  NodeSet nodes;
  Leaf& a = nodes.make<Leaf>("a");
  Leaf& b = nodes.make<Leaf>("b");
  Geom& g = nodes.make<Geom>("g");
  // Three terms with two children leave slot 2 null, which the checks below rely on.
  g.number_of_terms(3);
  g.tie_(&a, &b);
  Expression::indent();
  EXPECT_EQ(printed([&](FILE* f) { g.printFormula(f); }),
            "        Child 0 a\n    Child 1 b\n    Child 2 : NULL\n");
  Expression::deindent();
  EXPECT_EQ(Expression::sMargin, 0);
  // The number in parentheses is the index of the empty slot.
  EXPECT_EQ(printed([&](FILE* f) { g.check_pointers(f); }),
            "Error : \"g\" (2) is not linked to another expression.\n");
  g.number_of_variables(1);
  g.calculate(1);  // incomplete: nothing is computed, nothing is reported
  EXPECT_FALSE(g.isCalculated());
  // The same leaf may fill two slots; the formulas at the end then list it twice.
  g.tieip(2, &a);
  g.set_scalars3(1, 1, 0);
  g.calculate(0);
  EXPECT_TRUE(g.isCalculated());
  EXPECT_EQ(g.findByName("b"), &b);
  EXPECT_STREQ(g.getType(), "Geom");
  EXPECT_EQ(g.hasLeaves(), 0);
  g.reset();
  EXPECT_EQ(printed([&](FILE* f) { g.printFormulas(f); }),
            "Child 0 a\nChild 1 b\nChild 2 a\n"
            "        a (Leaf)\n        b (Leaf)\n        a (Leaf)\n");
}
