/*
 * Exercises the power-law nodes of the expression graph on operands that are positive, negative or
 * exactly zero. Most tests tie a node to a leaf whose value and derivatives are set by hand, size
 * the graph, calculate, and compare the node's entries with finite differences or with numbers
 * worked out on paper. Sizing reaches the leaf through the node, so it comes before writes to the
 * leaf's derivatives. A calculated node keeps its numbers until initialize_the_graph() starts a
 * new pass, which is why that call precedes each recalculation.
 */
#include "kaldux/expression/Power.h"

#include <gtest/gtest.h>

#include <cmath>

#include "GraphCheck.h"

using namespace kaldux;
using namespace graphcheck;

namespace {

// An operand over [T, V, x] and a unary kind over it.
template <class Kind>
GraphCase unary(const char* name, std::vector<Univariate> operand, std::vector<double> point,
                std::function<void(Kind&)> setup, std::vector<int> independentOf = {})
{
  // The builder captures operand and setup by value, because it is run after this function has
  // returned and its parameters are gone.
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

// u = (T - 1) exp(V / 2) (1 + x^2): exactly zero at T = 1
std::vector<Univariate> vanishing()
{
  // The last factor is spelled out as value and first to fourth derivative. At T = 1 the operand
  // is zero but its T derivative is exp(V / 2) (1 + x^2), about 1.65 at V = 0.7, x = 0.4.
  return {affine(1, -1), exponential(1, 0.5), [](double x) {
            return Derivs{1 + x * x, 2 * x, 2, 0, 0};
          }};
}

// Operand for exponents such as 0.75 and -2.5, which have a real result only for a base above
// zero.
std::vector<Univariate> positive()
{
  return {exponential(0.8, 0.3), monomial(1.5, 2), affine(0.5, 1)};
}

// About -2.24 at T = 1.1, V = 0.7. The x factor is constant, so cases built on it pass {2}, the
// index of x, as independent.
std::vector<Univariate> negative()
{
  return {exponential(-1.2, 0.4), affine(1, 0.5), constant(1)};
}

}  // namespace

TEST(Power, EveryKindMatchesFiniteDifferencesToFourthOrder)
{
  const std::vector<double> p = {1.1, 0.7, 0.4};
  // Over the negative operand Power gets the integer exponent 5, while Powo also takes 2.5 and
  // -1.5. The large operand is near 3290, and its factor 1e-3 brings the result down to roughly
  // 950.
  const GraphCase cases[] = {
      unary<Square>("Square 2.5 u^2", positive(), p, [](Square& n) { n.set_scalars1(2.5); }),
      unary<Square>("Square of a negative operand", negative(), p, [](Square&) {}, {2}),
      unary<Cube>("Cube -0.5 u^3", positive(), p, [](Cube& n) { n.set_scalars1(-0.5); }),
      unary<Cube>("Cube of a negative operand", negative(), p, [](Cube&) {}, {2}),
      unary<Inverse>("Inverse 3 / u", positive(), p, [](Inverse& n) { n.set_scalars1(3); }),
      unary<Inverse>("Inverse of a negative operand", negative(), p, [](Inverse&) {}, {2}),
      unary<Inverse2>("Inverse2 1 / u^2", positive(), p, [](Inverse2&) {}),
      unary<Power>("Power 2 u^0.75 + 1", positive(), p,
                   [](Power& n) { n.set_scalars3(2, 0.75, 1); }),
      unary<Power>("Power u^-2.5", positive(), p, [](Power& n) { n.set_scalars3(1, -2.5, 0); }),
      unary<Power>("Power of a negative operand, integer exponent", negative(), p,
                   [](Power& n) { n.set_scalars3(-1.5, 5, 0.25); }, {2}),
      unary<Powo>("Powo u^(1/3)", positive(), p,
                  [](Powo& n) { n.set_scalars3(1, 1.0 / 3, 0); }),
      unary<Powo>("Powo of a negative operand", negative(), p,
                  [](Powo& n) { n.set_scalars3(0.7, 2.5, -1); }, {2}),
      unary<Powo>("Powo of a negative operand, negative exponent", negative(), p,
                  [](Powo& n) { n.set_scalars3(2, -1.5, 0); }, {2}),
      unary<Power>("Power of a large operand", {exponential(1, 1), monomial(1, 1), constant(1)},
                   {7.0, 3.0, 0.4}, [](Power& n) { n.set_scalars3(1e-3, 1.7, 0); }, {2}),
  };
  for (const GraphCase& c : cases)
    expectCaseCorrect(c);
}

// With p = 2 and k = 3 the coefficient 2 * 1 * 0 is zero while u^-1 is infinite; multiplying them
// would give NaN instead of the true 0.
TEST(Power, IntegerExponentsAreExactWhereTheOperandVanishes)
{
  // T = 1: u = 0 with nonzero derivatives; u^(p-k) is infinite for k > p
  const std::vector<double> p = {1.0, 0.7, 0.4};
  for (double exponent : {1.0, 2.0, 3.0, 4.0}) {
    SCOPED_TRACE(exponent);
    expectCaseCorrect(unary<Power>("Power at u = 0", vanishing(), p, [exponent](Power& n) {
      n.set_scalars3(1.5, exponent, 0.5);
    }));
  }
  // powo(u, p) = u^(p-1) |u| is smooth at 0 for odd p only
  for (double exponent : {1.0, 3.0}) {
    // Exponent 2 is left out because u |u| has a second derivative that jumps from -2 to 2 at
    // zero.
    SCOPED_TRACE(exponent);
    expectCaseCorrect(unary<Powo>("Powo at u = 0", vanishing(), p, [exponent](Powo& n) {
      n.set_scalars3(-2, exponent, 0);
    }));
  }
}

TEST(Power, BothFormsGiveTheExactDerivativesAtZero)
{
  // Power a = 1, p = 1, c = 0 at u = 0: F_i = u_i in the full and in the single form
  NodeSet nodes;
  Leaf& u = nodes.make<Leaf>("u");
  Power& f = nodes.make<Power>("f");
  f.tie1(u);
  f.number_of_variables(2);
  f.analyze_dependencies();
  *u.dv() = 0;
  *u.dv(1) = 3;
  *u.dv(1, 1) = 5;
  f.calculate(2);
  EXPECT_EQ(*f.dv(1), 3.0);
  EXPECT_EQ(*f.dv(1, 1), 5.0);
  // Without a new pass the next calculate would leave the earlier results in place, and further
  // down the changed scalars would have no effect.
  f.initialize_the_graph();
  f.calculate(2, 1);
  EXPECT_EQ(*f.dv(1), 3.0);
  EXPECT_EQ(*f.dv(1, 1), 5.0);
  // p = 2: F = u^2, F_tt = 2 u_t^2 at u = 0
  f.set_scalars3(1, 2, 0);
  f.initialize_the_graph();
  f.calculate(2, 1);
  // F_t = 2 u u_t = 2 * 0 * 3 = 0, and F_tt = 2 u_t^2 + 2 u u_tt = 2 * 9 + 0 = 18.
  EXPECT_EQ(*f.dv(1), 0.0);
  EXPECT_EQ(*f.dv(1, 1), 18.0);
}

TEST(Power, WorkedCases)
{
  NodeSet nodes;
  Leaf& u = nodes.make<Leaf>("u");
  Cube& cube = nodes.make<Cube>("c");
  cube.tie1(u);
  cube.set_scalars1(2);
  cube.number_of_variables(2);
  *u.dv() = 3;
  *u.dv(0) = 0.5;
  *u.dv(1) = -2;
  cube.calculate(1);
  // The value 2 * 3^3 and the factor 3 * 2 * 3^2 of the first derivatives are both 54, so the
  // entries are 27 and -108.
  EXPECT_EQ(*cube.dv(), 54.0);
  EXPECT_EQ(*cube.dv(0), 54 * 0.5);
  EXPECT_EQ(*cube.dv(1), 54 * -2.0);
  cube.initialize_the_graph();
  cube.calculate(1, 1);
  EXPECT_EQ(*cube.dv(), 54.0);

  // Square to fourth order in one variable: F_tttt = 2k (3 u_tt^2 + 4 u_ttt u_t + u u_tttt)
  Square& square = nodes.make<Square>("s");
  square.tie1(u);
  square.set_scalars1(1.5);
  // The leaf was sized through cube already, so the walk stops there and the numbers written to it
  // stay.
  square.number_of_variables(2);
  *u.dv(0, 0) = 0.25, *u.dv(0, 0, 0) = -1.5, *u.dv(0, 0, 0, 0) = 4;
  for (bool single : {false, true}) {
    square.initialize_the_graph();
    // The second argument is the variable index, here 0, and the first is the order.
    single ? square.calculate(4, 0) : square.calculate(4);
    // 3 * (0.1875 - 3 + 12) = 27.5625, from u = 3 and u_t = 0.5 set above.
    EXPECT_DOUBLE_EQ(*square.dv(0, 0, 0, 0),
                     2 * 1.5 * (3 * 0.25 * 0.25 + 4 * -1.5 * 0.5 + 3 * 4));
  }

  // Powo keeps the sign where Power has none
  Powo& powo3 = nodes.make<Powo>("po");
  Power& pow3 = nodes.make<Power>("pw");
  powo3.tie1(u), pow3.tie1(u);
  powo3.set_scalars3(1, 1.0 / 3, 0);
  pow3.set_scalars3(1, 1.0 / 3, 0);
  powo3.number_of_variables(2), pow3.number_of_variables(2);
  *u.dv() = -8;
  powo3.calculate(2), pow3.calculate(2);
  EXPECT_DOUBLE_EQ(*powo3.dv(), -2.0);
  EXPECT_TRUE(std::isnan(*pow3.dv()));
  // The free function powe works on the magnitude and returns 2, unlike the Power node, which
  // gives NaN for the same base and exponent.
  EXPECT_DOUBLE_EQ(powo(-8, 1.0 / 3), -2.0);
  EXPECT_DOUBLE_EQ(powe(-8, 1.0 / 3), 2.0);
  EXPECT_EQ(Expression::hasFailed(), 0) << "no power-law node raises the failure flag";
}

TEST(Power, Inverse2HasNoScalarSetter)
{
  NodeSet nodes;
  Leaf& u = nodes.make<Leaf>("u");
  Inverse2& f = nodes.make<Inverse2>("w");
  f.tie1(u);
  f.number_of_variables(1);
  // The rejected call leaves the factor at 1: the value below is 1/16, not 5/16.
  EXPECT_EQ(onStderr([&] { f.set_scalars1(5); }),
            "Error : \"set_scalars1 (double)\" is not implemented for w\n");
  *u.dv() = 4;
  f.calculate(0);
  EXPECT_EQ(*f.dv(), 1.0 / 16);
}

TEST(Power, TypeNamesAndPrintedFormulas)
{
  NodeSet nodes;
  Leaf& x = nodes.make<Leaf>("x");
  auto line = [](Expression& e) { return printed([&](FILE* f) { e.printFormula(f); }); };
  auto& sq = nodes.make<Square>("y");
  sq.tie1(x);
  EXPECT_EQ(line(sq), "y = x^2\n");
  sq.set_scalars1(3);
  EXPECT_EQ(line(sq), "y = 3 * x^2\n");
  // A factor is left out of the text only when it equals 1; NaN equals nothing, so it is printed.
  sq.set_scalars1(std::nan(""));
  EXPECT_EQ(line(sq), "y = nan * x^2\n");
  auto& cu = nodes.make<Cube>("y");
  cu.tie1(x);
  EXPECT_EQ(line(cu), "y = x^3\n");
  cu.set_scalars1(-1);
  EXPECT_EQ(line(cu), "y = -1 * x^3\n");
  auto& in = nodes.make<Inverse>("y");
  in.tie1(x);
  EXPECT_EQ(line(in), "y = 1 / x\n");
  auto& in2 = nodes.make<Inverse2>("y");
  in2.tie1(x);
  EXPECT_EQ(line(in2), "y = 1 / x^2\n");
  auto& pw = nodes.make<Power>("y");
  pw.tie1(x);
  pw.set_scalars3(1, 2, -3);
  EXPECT_EQ(line(pw), "y = x^2 + -3\n");
  // A zero offset drops the "+ c" part but keeps the space before it, so the expected line ends in
  // a blank.
  pw.set_scalars3(0.5, -1.5, 0);
  EXPECT_EQ(line(pw), "y = 0.5 * x^-1.5 \n");
  auto& po = nodes.make<Powo>("y");
  po.tie1(x);
  po.set_scalars3(2, 0.25, 1);
  EXPECT_EQ(line(po), "y = 2 * x^0.25 + 1\n");

  EXPECT_STREQ(sq.getType(), "square");
  EXPECT_STREQ(cu.getType(), "cube");
  EXPECT_STREQ(in.getType(), "inverse");
  EXPECT_STREQ(in2.getType(), "inverse2");
  EXPECT_STREQ(pw.getType(), "power");
  EXPECT_STREQ(po.getType(), "powo");
}

TEST(Power, MissingOperandIsReportedAndNothingComputed)
{
  Power f;
  f.setName("f");
  EXPECT_EQ(onStderr([&] { f.number_of_variables(1); }), "Error : \"f\" is not linked.\n");
  EXPECT_EQ(onStderr([&] { f.calculate(2); }),
            "Error : \"f\" is is not linked to another expression.\n");
  // The node stays unmarked after the failed call, so it does not pass for one that holds results.
  EXPECT_FALSE(f.isCalculated());
}
