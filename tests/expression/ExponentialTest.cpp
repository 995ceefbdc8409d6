/*
 * Exercises the nodes c0 + c1 exp(c2 u) and a ln(u + b) + c in small graphs whose leaves get their
 * values directly. Derivatives are compared with finite differences and with hand-worked numbers,
 * in the full form and in the form for a single variable index. A logarithm whose argument is not
 * positive raises a failure flag that lasts until it is reset and is separate for each thread, so
 * the tests reset it before relying on it. Printed formulas and the behaviour without an operand
 * are checked as exact text.
 */
#include "kaldux/expression/Exponential.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

#include "GraphCheck.h"
#include "kaldux/expression/Power.h"
#include "kaldux/expression/Product.h"
#include "kaldux/expression/Selector.h"

using namespace kaldux;
using namespace graphcheck;

namespace {

// Builds a graph with one leaf under one node of type Kind; setup runs after the operand is tied.
// In the cases below independentOf names the variable whose operand factor is constant.
template <class Kind>
GraphCase unary(const char* name, std::vector<Univariate> operand, std::vector<double> point,
                std::function<void(Kind&)> setup, std::vector<int> independentOf = {})
{
  // The builder captures operand and setup by value because it is called after this function has
  // returned. The node it returns by reference lives in the NodeSet passed in.
  return {name,
          [operand, setup](NodeSet& nodes, SeparableLeaves& leaves) -> Expression& {
            Leaf& u = leaf(nodes, leaves, "u", operand);
            Kind& node = nodes.make<Kind>("f");
            node.tie1(u);
            setup(node);
            return node;
          },
          point, independentOf};
}

std::vector<Univariate> positive()
{
  return {exponential(0.8, 0.3), monomial(1.5, 2), affine(0.5, 1)};
}

// The logarithm case adds 4 to this operand to keep its argument positive. The constant third
// factor is why the cases using it list variable 2 as independent.
std::vector<Univariate> negative()
{
  return {exponential(-1.2, 0.4), affine(1, 0.5), constant(1)};
}

// A graph of one leaf under a logarithm, evaluated by hand.
struct LogGraph {
  // Declared before u and f, since their initializers create the nodes in this set and members are
  // initialized in order of declaration.
  NodeSet nodes;
  Leaf& u = nodes.make<Leaf>("u");
  Logarithm& f = nodes.make<Logarithm>("l");
  LogGraph(double a, double b, double c)
  {
    f.tie1(u);
    f.set_scalars3(a, b, c);
    f.number_of_variables(2);
    f.analyze_dependencies();
  }
  void evaluate(double uv, double ut, double utt, int order, int index = -1)
  {
    // The order matters: initialize the graph, write the leaf, then calculate, so that repeated
    // calls on one graph take up the new operand. A negative index selects the full form, any
    // other the form for that variable.
    f.initialize_the_graph();
    *u.dv() = uv;
    *u.dv(1) = ut;
    *u.dv(1, 1) = utt;
    index < 0 ? f.calculate(order) : f.calculate(order, index);
  }
};

}  // namespace

TEST(Exponential, BothKindsMatchFiniteDifferencesToFourthOrder)
{
  const std::vector<double> p = {1.1, 0.7, 0.4};
  // Together the cases cover operands of both signs and large ones. The last sets no scalars and
  // so runs on those the node starts with.
  const GraphCase cases[] = {
      unary<Exponential>("1 + 2 exp(-0.5 u)", positive(), p,
                         [](Exponential& n) { n.set_scalars3(1, 2, -0.5); }),
      unary<Exponential>("-exp(1.5 u) of a negative operand", negative(), p,
                         [](Exponential& n) { n.set_scalars3(0, -1, 1.5); }, {2}),
      unary<Exponential>("exp(u) of a large operand",
                         {monomial(1, 2), affine(1, 0), constant(1)}, {3.0, 2.0, 0.0},
                         [](Exponential& n) { n.set_scalars3(0, 1, 1); }, {2}),
      unary<Logarithm>("3 ln(u) - 1", positive(), p,
                       [](Logarithm& n) { n.set_scalars3(3, 0, -1); }),
      unary<Logarithm>("-0.5 ln(u + 4) of a negative operand", negative(), p,
                       [](Logarithm& n) { n.set_scalars3(-0.5, 4, 2); }, {2}),
      unary<Logarithm>("ln(u) of a large operand",
                       {exponential(1, 2), monomial(1, 3), constant(1)}, {10.0, 5.0, 0.0},
                       [](Logarithm&) {}, {2}),
  };
  for (const GraphCase& c : cases)
    expectCaseCorrect(c);
}

TEST(Exponential, LogarithmWorkedCases)
{
  // ln 1 is exactly 0, so the value is c = 1 and the slope 2 * 0.5 / 1 = 1, and exact comparison
  // is allowed. The shifted graph reaches the same argument from 4 - 3.
  LogGraph g(2, 0, 1);
  g.evaluate(1, 0.5, 0.25, 2);
  EXPECT_EQ(*g.f.dv(), 1.0);
  EXPECT_EQ(*g.f.dv(1), 2 * 0.5);
  LogGraph shifted(2, -3, 1);
  shifted.evaluate(4, 0.5, 0, 1);
  EXPECT_EQ(*shifted.f.dv(), 1.0);
  // u = -0.5, b = 1: argument 0.5, valid
  LogGraph half(1, 1, 0);
  half.evaluate(-0.5, 1, 0, 1);
  EXPECT_DOUBLE_EQ(*half.f.dv(), std::log(0.5));
  EXPECT_EQ(Expression::hasFailed(), 0);
  // single-variable second derivative: a (u_tt w - u_t^2 w^2), as in the full form
  LogGraph s(-1.5, 0.5, 0);
  s.evaluate(2, 3, 7, 2);
  // Saved before the second evaluation writes the same entry. With w = 1 / 2.5 = 0.4 both forms
  // must give -1.5 * (7 * 0.4 - 9 * 0.16) = -2.04.
  double full = *s.f.dv(1, 1);
  s.evaluate(2, 3, 7, 2, 1);
  const double w = 1 / 2.5;
  EXPECT_DOUBLE_EQ(*s.f.dv(1, 1), -1.5 * (7 * w - 9 * w * w));
  EXPECT_DOUBLE_EQ(full, *s.f.dv(1, 1));
}

TEST(Exponential, LogarithmOutsideItsDomainRaisesTheFlagAndKeepsItsValue)
{
  for (bool single : {false, true}) {
    SCOPED_TRACE(single ? "single-variable form" : "full form");
    LogGraph g(1, 1, 0);
    Expression::resetErrorFlag();
    // argument exactly 0 on a node never evaluated: value 0, marked, flag raised
    g.evaluate(-1, 1, 0, 2, single ? 1 : -1);
    EXPECT_EQ(Expression::hasFailed(), 1);
    EXPECT_EQ(*g.f.dv(), 0.0);
    EXPECT_TRUE(g.f.isCalculated());
    // a valid pass, then a failing one: the previous value and derivatives stay
    Expression::resetErrorFlag();
    // The argument is 1 + 1 = 2, so the value is ln 2 and the slope 2 / 2 = 1. The next call has
    // the argument -3 + 1 = -2 and must leave both numbers in place.
    g.evaluate(1, 2, 0, 2, single ? 1 : -1);
    EXPECT_EQ(Expression::hasFailed(), 0);
    const double value = *g.f.dv(), slope = *g.f.dv(1);
    g.evaluate(-3, 5, 0, 2, single ? 1 : -1);
    EXPECT_EQ(Expression::hasFailed(), 1);
    EXPECT_EQ(*g.f.dv(), value);
    EXPECT_EQ(*g.f.dv(1), slope);
    // the flag stays until it is reset, also through valid passes
    g.evaluate(1, 2, 0, 2, single ? 1 : -1);
    EXPECT_EQ(Expression::hasFailed(), 1);
    // Clears the flag for the next form and for the NaN check after the loop, which expects it to
    // be 0.
    Expression::resetErrorFlag();
  }
  // a NaN operand is not a domain failure: the value is NaN
  LogGraph g(1, 0, 0);
  g.evaluate(std::nan(""), 1, 0, 1);
  EXPECT_TRUE(std::isnan(*g.f.dv()));
  EXPECT_EQ(Expression::hasFailed(), 0);
}

TEST(Exponential, OnlyTheLogarithmRaisesTheFailureFlag)
{
  // 1/0, 0/0, a negative base with a fractional exponent, exp overflow, a NaN condition
  NodeSet nodes;
  Leaf& zero = nodes.make<Leaf>("zero");
  Leaf& minus = nodes.make<Leaf>("minus");
  Leaf& big = nodes.make<Leaf>("big");
  Leaf& nan = nodes.make<Leaf>("nan");
  Inverse& inv = nodes.make<Inverse>();
  inv.tie1(zero);
  Division& div = nodes.make<Division>();
  div.tie2(zero, zero);
  Power& pw = nodes.make<Power>();
  pw.tie1(minus);
  pw.set_scalars3(1, 0.5, 0);
  Exponential& ex = nodes.make<Exponential>();
  ex.tie1(big);
  ex.set_scalars3(0, 1, 1);
  Selector& sel = nodes.make<Selector>();
  // The selector is tied to the NaN leaf and to two nodes that themselves give non-finite results,
  // so it meets bad input on each of its links.
  sel.tie3(nan, inv, pw);
  std::vector<Expression*> roots = {&inv, &div, &pw, &ex, &sel};
  for (Expression* r : roots)
    r->number_of_variables(1);
  *zero.dv() = 0, *minus.dv() = -2, *big.dv() = 1000, *nan.dv() = std::nan("");
  *zero.dv(0) = 1, *minus.dv(0) = 1, *big.dv(0) = 1;
  Expression::resetErrorFlag();
  // Each root runs in the full form and, after a new initialization, in the single-variable form,
  // so neither path may raise the flag.
  for (Expression* r : roots) {
    r->calculate(4);
    r->initialize_the_graph();
    r->calculate(4, 0);
  }
  // Shows that the division by zero and the overflow of exp(1000) really took place; otherwise a
  // clear flag would prove nothing.
  EXPECT_TRUE(std::isinf(*inv.dv()));
  EXPECT_TRUE(std::isinf(*ex.dv()));
  EXPECT_EQ(Expression::hasFailed(), 0);
}

TEST(Exponential, TheFailureOfOneThreadIsNotSeenByAnother)
{
  // two graphs, as the panels and the background job of one document evaluate them
  auto run = [](double uv, int& failed) {
    // The graph is built inside the thread, so the two runs share no nodes. The flag must also be
    // read here, before the thread ends, because the main thread would see only its own.
    LogGraph g(1, 0, 0);
    Expression::resetErrorFlag();
    for (int pass = 0; pass < 2000; ++pass)
      g.evaluate(uv, 1, 0, 2);
    failed = Expression::hasFailed();
  };
  // Starting at -1 tells a run that never stored its result from one that stored 0 or 1. std::ref
  // is needed below because std::thread copies its arguments, and both joins must precede the
  // reads.
  int failedBad = -1, failedGood = -1;
  std::thread bad(run, -1.0, std::ref(failedBad));
  std::thread good(run, 2.0, std::ref(failedGood));
  bad.join();
  good.join();
  EXPECT_EQ(failedBad, 1);
  EXPECT_EQ(failedGood, 0);
}

TEST(Exponential, TypeNamesAndPrintedFormulas)
{
  NodeSet nodes;
  Leaf& u = nodes.make<Leaf>("u");
  auto line = [](Expression& e) { return printed([&](FILE* f) { e.printFormula(f); }); };
  // A zero c0 and factors of 1 are left out, and a factor of -1 prints as a bare minus sign. The
  // spaces and the newline are part of the expected text.
  struct ExpCase {
    double c0, c1, c2;
    const char* text;
  } expCases[] = {
      {0, 1, 1, "e =  exp ( u ) \n"},
      {2, 1, 1, "e = 2 + exp ( u ) \n"},
      {2, 3, -1, "e = 2 + 3 exp ( - u ) \n"},
      {0, 3, 0.5, "e = 3 exp ( 0.5 * u ) \n"},
      {0, -1, 1, "e = - exp ( u ) \n"},
      {1, -2.5, 2, "e = 1 - 2.5 exp ( 2 * u ) \n"},
      {1, 0, 1, "e = 1 exp ( u ) \n"},
  };
  for (const ExpCase& c : expCases) {
    auto& e = nodes.make<Exponential>("e");
    e.tie1(u);
    e.set_scalars3(c.c0, c.c1, c.c2);
    EXPECT_EQ(line(e), c.text);
    EXPECT_STREQ(e.getType(), "Exponential");
  }
  // The signs of b and c are printed differently: b follows a fixed plus, giving "u + -1", while a
  // negative c becomes "- 2". A zero b or c is left out.
  struct LogCase {
    double a, b, c;
    const char* text;
  } logCases[] = {
      {1, 0, 0, "l = ln ( u ) \n"},
      {1, 0, -2, "l = ln ( u )  - 2\n"},
      {-1, 1.5, 3, "l = - ln ( u + 1.5 )  + 3\n"},
      {2.5, -1, 0, "l = 2.5 * ln ( u + -1 ) \n"},
  };
  for (const LogCase& c : logCases) {
    auto& l = nodes.make<Logarithm>("l");
    l.tie1(u);
    l.set_scalars3(c.a, c.b, c.c);
    EXPECT_EQ(line(l), c.text);
    EXPECT_STREQ(l.getType(), "logarithm");
  }
}

TEST(Exponential, MissingOperand)
{
  // Neither node is tied to an operand. The exponential must return silently and stay unmarked,
  // while the logarithm reports the missing link under its own name, so the name is set first.
  Exponential e;
  e.setName("e");
  EXPECT_EQ(onStderr([&] { e.calculate(2); }), "") << "the exponential has no link check";
  EXPECT_FALSE(e.isCalculated());
  Logarithm l;
  l.setName("l");
  EXPECT_EQ(onStderr([&] { l.calculate(2); }),
            "Error : \"l\" is is not linked to another expression.\n");
}
