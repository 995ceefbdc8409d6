#include "kaldux/expression/Product.h"

#include <gtest/gtest.h>

#include <cmath>

#include "GraphCheck.h"
#include "kaldux/expression/Function.h"

using namespace kaldux;
using namespace graphcheck;

namespace {

template <class Kind>
GraphCase binary(const char* name, std::vector<Univariate> u, std::vector<Univariate> v,
                 double k, std::vector<double> point, std::vector<int> independentOf = {})
{
  return {name,
          [u, v, k](NodeSet& nodes, SeparableLeaves& leaves) -> Expression& {
            Leaf& a = leaf(nodes, leaves, "u", u);
            Leaf& b = leaf(nodes, leaves, "v", v);
            Kind& node = nodes.make<Kind>("f");
            node.tie2(a, b);
            node.set_scalars1(k);
            return node;
          },
          point, independentOf};
}

std::vector<Univariate> ofT() { return {exponential(1.5, -0.4), constant(1), constant(1)}; }
std::vector<Univariate> ofV() { return {constant(1), monomial(2, 3), constant(1)}; }
std::vector<Univariate> ofAll() { return {sine(1, 0.2), exponential(1, 0.5), affine(2, 1)}; }
std::vector<Univariate> ofTandX() { return {monomial(1, 2), constant(1), exponential(1, -1)}; }

}  // namespace

TEST(Product, BothKindsMatchFiniteDifferencesToFourthOrder)
{
  const std::vector<double> p = {1.1, 0.7, 0.4};
  const GraphCase cases[] = {
      binary<Product>("Product of operands in all variables", ofAll(), ofTandX(), 2.5, p),
      binary<Product>("Product of T and V operands", ofT(), ofV(), -1, p, {2}),
      binary<Division>("Division of all by T and x", ofAll(), ofTandX(), 0.5, p),
      binary<Division>("Division of a V operand by a T operand", ofV(), ofT(), 3, p, {2}),
      binary<Division>("Division by a negative denominator", ofAll(),
                       {sine(1, 3.5), constant(1), affine(-1, -0.5)}, 1, p),
      binary<Product>("Product at large arguments", ofAll(), ofTandX(), 1, {9.0, 4.0, 6.0}),
  };
  for (const GraphCase& c : cases)
    expectCaseCorrect(c);
}

TEST(Product, OperandsOfDisjointVariablesGiveExactZeros)
{
  // u(T) v(V) over [T, V, x]: every entry with x is exactly zero, and an entry is the
  // product of the operands' pure derivatives
  NodeSet nodes;
  SeparableLeaves leaves;
  Leaf& u = leaf(nodes, leaves, "u", ofT());
  Leaf& v = leaf(nodes, leaves, "v", ofV());
  Product& p = nodes.make<Product>("p");
  p.tie2(u, v);
  Division& d = nodes.make<Division>("d");
  d.tie2(v, u);
  for (Expression* root : {static_cast<Expression*>(&p), static_cast<Expression*>(&d)})
    root->number_of_variables(3);
  leaves.specifyDependencies();
  p.analyze_dependencies();
  d.analyze_dependencies();
  double x[3] = {1.1, 0.7, 0.4};
  for (Expression* root : {static_cast<Expression*>(&p), static_cast<Expression*>(&d)}) {
    Graph g{*root, 3, [&](const double* y) { leaves.write(y); }};
    g.evaluate(x, 4);
    expectZerosFor(*root, 3, 2);
  }
  const Derivs gu = ofT()[0](x[0]), gv = ofV()[1](x[1]);
  EXPECT_DOUBLE_EQ(*p.dv(1, 1, 0, 0), gu[2] * gv[2]);
  EXPECT_DOUBLE_EQ(*p.dv(1, 0, 0, 0), gu[3] * gv[1]);
  EXPECT_EQ(*u.dv(2), 0.0);
}

TEST(Product, TheSameOperandTwice)
{
  NodeSet nodes;
  Leaf& u = nodes.make<Leaf>("u");
  auto* product = new Product;  // held by the test only through this pointer
  product->tie2(u, u);
  product->set_scalars1(1.5);
  EXPECT_EQ(u.getRefCount(), 3);
  product->number_of_variables(2);
  *u.dv() = 2, *u.dv(1) = 3, *u.dv(1, 1) = -1;
  product->calculate(2);
  EXPECT_EQ(*product->dv(1), 2 * 1.5 * 2 * 3);
  EXPECT_EQ(*product->dv(1, 1), 2 * 1.5 * (3 * 3 + 2 * -1));
  delete product;
  EXPECT_EQ(u.getRefCount(), 1) << "released twice";

  // a heap operand linked twice is deleted once, by the second release
  auto* w = new Leaf;
  {
    Product q;
    q.tiep2(w, w);
  }
}

TEST(Product, WorkedCases)
{
  NodeSet nodes;
  Leaf& u = nodes.make<Leaf>("u");
  Leaf& v = nodes.make<Leaf>("v");
  Division& d = nodes.make<Division>("d");
  d.tie2(u, v);
  d.set_scalars1(2);
  d.number_of_variables(2);
  *u.dv() = 6, *v.dv() = 3;
  *u.dv(0) = 0.5, *v.dv(0) = -0.25;
  d.calculate(1);
  EXPECT_EQ(*d.dv(), 4.0);
  EXPECT_DOUBLE_EQ(*d.dv(0), 2 * (0.5 / 3 - 6 * -0.25 / 9));

  // 0/0 is 0 with every derivative 0, in both forms
  for (bool single : {false, true}) {
    *u.dv() = 0, *v.dv() = 0;
    *u.dv(1) = 1, *v.dv(1) = 2, *u.dv(1, 1) = 3, *v.dv(1, 0) = 4;
    d.initialize_the_graph();
    single ? d.calculate(2, 1) : d.calculate(2);
    EXPECT_EQ(*d.dv(), 0.0);
    EXPECT_EQ(*d.dv(0), 0.0);
    EXPECT_EQ(*d.dv(1), 0.0);
    EXPECT_EQ(*d.dv(1, 0), 0.0);
    EXPECT_EQ(*d.dv(1, 1), 0.0);
    EXPECT_TRUE(d.isCalculated());
  }
  // 1/0 is infinite and nothing is cleared
  *u.dv() = 1, *v.dv() = 0;
  d.initialize_the_graph();
  d.calculate(0);
  EXPECT_TRUE(std::isinf(*d.dv()));

  // Product to fourth order in one variable
  Product& p = nodes.make<Product>("p");
  p.tie2(u, v);
  p.set_scalars1(-2);
  p.number_of_variables(2);
  const double U[5] = {1.5, 0.5, -1, 2, 0.25}, V[5] = {-0.5, 3, 1.5, -2, 4};
  *u.dv() = U[0], *u.dv(0) = U[1], *u.dv(0, 0) = U[2], *u.dv(0, 0, 0) = U[3];
  *u.dv(0, 0, 0, 0) = U[4];
  *v.dv() = V[0], *v.dv(0) = V[1], *v.dv(0, 0) = V[2], *v.dv(0, 0, 0) = V[3];
  *v.dv(0, 0, 0, 0) = V[4];
  const double expected =
      -2 * (U[0] * V[4] + 4 * U[1] * V[3] + 6 * U[2] * V[2] + 4 * U[3] * V[1] + U[4] * V[0]);
  for (bool single : {false, true}) {
    p.initialize_the_graph();
    single ? p.calculate(4, 0) : p.calculate(4);
    EXPECT_DOUBLE_EQ(*p.dv(0, 0, 0, 0), expected);
  }
}

TEST(Product, TypeNamesPrintedFormulasAndLinks)
{
  NodeSet nodes;
  Leaf& u = nodes.make<Leaf>("u");
  Leaf& v = nodes.make<Leaf>("v");
  auto line = [](Expression& e) { return printed([&](FILE* f) { e.printFormula(f); }); };
  Product& p = nodes.make<Product>("p");
  p.tie2(u, v);
  Division& d = nodes.make<Division>("d");
  d.tie2(u, v);
  EXPECT_EQ(line(p), "p = u * v\n");
  EXPECT_EQ(line(d), "d = u / v\n");
  p.set_scalars1(-2);
  d.set_scalars1(0.5);
  EXPECT_EQ(line(p), "p = -2 * u * v\n");
  EXPECT_EQ(line(d), "d = 0.5 * u / v\n");
  EXPECT_STREQ(p.getType(), "Product");
  EXPECT_STREQ(d.getType(), "Division");

  Product lone;
  lone.setName("q");
  EXPECT_EQ(onStderr([&] { lone.calculate(1); }),
            "Error : \"q\" is is not linked to another expression.\n");
  Division alone;
  EXPECT_EQ(onStderr([&] { alone.calculate(1); }), "") << "no link check";
  EXPECT_FALSE(alone.isCalculated());
}
