#include "kaldux/expression/Product.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GraphCheck.h"
#include "kaldux/expression/Function.h"
#include "kaldux/expression/Sum.h"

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

namespace {

// The same number, NaN included.
bool same(double a, double b)
{
  return (std::isnan(a) && std::isnan(b)) || a == b;
}

// u and v over [T, V, x1, x2] with the variables of u listed in ofU and those of v the
// others; the leaf written as u's function but marked dependent on every variable makes the
// operands overlap, so that the node writes its entries by the general rule.
template <class Kind>
struct DisjointPair {
  NodeSet nodes;
  SeparableLeaves leaves;
  Leaf& u;
  Leaf& uEverywhere;
  Leaf& v;
  Kind& split;    // u and v: disjoint operands
  Kind& general;  // uEverywhere and v
  Sum2& top;      // split + general, so that one pass evaluates both

  DisjointPair(const std::vector<Univariate>& gu, const std::vector<Univariate>& gv)
      : u(leaf(nodes, leaves, "u", gu)),
        uEverywhere(nodes.make<Leaf>("uEverywhere")),
        v(leaf(nodes, leaves, "v", gv)),
        split(nodes.make<Kind>("split")),
        general(nodes.make<Kind>("general")),
        top(nodes.make<Sum2>("top"))
  {
    split.tie2(u, v);
    split.set_scalars1(-1.75);
    general.tie2(uEverywhere, v);
    general.set_scalars1(-1.75);
    top.tie2(split, general);
    top.number_of_variables(4);
    leaves.specifyDependencies();
    top.analyze_dependencies();
  }
  void evaluate(const double* x, int order, const std::vector<Univariate>& gu)
  {
    top.initialize_the_graph();
    leaves.write(x);
    writeSeparable(uEverywhere, x, gu);
    top.calculate(order);
  }
  // The entries of the tuples of the split node's variables (the general node also
  // depends on the others).
  void expectSameEntries(int order, const std::string& what)
  {
    EXPECT_TRUE(same(*split.dv(), *general.dv())) << what << " value";
    for (int k = 1; k <= order; ++k)
      for (const auto& t : tuples(4, k)) {
        if (!std::all_of(t.begin(), t.end(), [&](int i) { return split.isDependent(i); }))
          continue;
        EXPECT_TRUE(same(entry(split, t), entry(general, t)))
            << what << " entry " << describe(t) << ": " << entry(split, t) << " and "
            << entry(general, t);
      }
  }
};

struct DisjointCase {
  const char* name;
  std::vector<Univariate> u, v;
};

std::vector<DisjointCase> disjointCases()
{
  const Univariate one = constant(1);
  return {
      {"u(T) v(V), as tau and delta", {exponential(1.5, -0.4), one, one, one},
       {one, monomial(2, 3), one, one}},
      {"u(V, x2) v(T, x1)", {one, sine(1, 0.3), one, exponential(0.5, 1.2)},
       {monomial(-1, 4), one, affine(2, 1), one}},
      {"u(x1) v(T, V, x2)", {one, one, exponential(2, -0.7), one},
       {sine(1.5, 0.1), monomial(1, 2), one, exponential(1, 0.3)}},
  };
}

}  // namespace

TEST(Product, DisjointOperandsGiveTheNumbersOfTheGeneralRuleAtEveryOrder)
{
  const double x[4] = {1.1, 0.7, 0.4, 0.9};
  for (const DisjointCase& c : disjointCases()) {
    expectCaseCorrect(binary<Product>(c.name, c.u, c.v, -1.75, {x, x + 4}));
    expectCaseCorrect(binary<Division>(c.name, c.u, c.v, -1.75, {x, x + 4}));
    DisjointPair<Product> product(c.u, c.v);
    DisjointPair<Division> quotient(c.u, c.v);
    // the general node depends on every variable through uEverywhere
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(product.general.isDependent(i), 1);
    for (int order = 0; order <= 4; ++order) {
      product.evaluate(x, order, c.u);
      product.expectSameEntries(order, std::string(c.name) + ", product");
      quotient.evaluate(x, order, c.u);
      quotient.expectSameEntries(order, std::string(c.name) + ", quotient");
    }
  }
}

TEST(Product, DisjointOperandsWithInfiniteOrUndefinedNumbersFollowTheGeneralRule)
{
  // an infinite or undefined number of an operand meets the zeros of the other operand's
  // variables in the general rule; the node's entries stay what that rule writes
  const double x[4] = {1.1, 0.7, 0.4, 0.9};
  const Univariate one = constant(1);
  const std::vector<Univariate> gv = {one, monomial(2, 3), one, one};
  const double bad[] = {INFINITY, -INFINITY, NAN};
  for (double b : bad) {
    const std::vector<Univariate> gu[] = {
        {[b](double) { return Derivs{b, 1, 2, 3, 4}; }, one, one, one},        // value
        {[b](double) { return Derivs{2, 1, b, 3, 4}; }, one, one, one},        // second order
        {exponential(1.5, -0.4), one, one, [b](double) { return Derivs{1, b, 0, 0, 0}; }},
    };
    for (const auto& g : gu) {
      DisjointPair<Product> product(g, gv);
      DisjointPair<Division> quotient(g, gv);
      for (int order = 1; order <= 4; ++order) {
        product.evaluate(x, order, g);
        product.expectSameEntries(order, "product with " + std::to_string(b));
        quotient.evaluate(x, order, g);
        quotient.expectSameEntries(order, "quotient with " + std::to_string(b));
      }
    }
  }
}

TEST(Product, ADisjointProductSharedByTwoParentsIsComputedOncePerPass)
{
  // a = u(T) v(V), b = a * w(T) and c = a * a: a is reached three times per pass
  NodeSet nodes;
  SeparableLeaves leaves;
  const Univariate one = constant(1);
  Leaf& u = leaf(nodes, leaves, "u", {exponential(1.5, -0.4), one, one});
  Leaf& v = leaf(nodes, leaves, "v", {one, monomial(2, 3), one});
  Leaf& w = leaf(nodes, leaves, "w", {sine(1, 0.2), one, one});
  Product& a = nodes.make<Product>("a");
  a.tie2(u, v);
  Product& b = nodes.make<Product>("b");
  b.tie2(a, w);
  Product& c = nodes.make<Product>("c");
  c.tie2(a, a);
  Sum2& top = nodes.make<Sum2>("top");
  top.tie2(b, c);
  top.number_of_variables(3);
  leaves.specifyDependencies();
  top.analyze_dependencies();
  Graph g{top, 3, [&](const double* y) { leaves.write(y); }};
  const double x[3] = {1.1, 0.7, 0.4};
  g.evaluate(x, 4);
  const Derivs gu = exponential(1.5, -0.4)(x[0]), gv = monomial(2, 3)(x[1]);
  const Derivs gw = sine(1, 0.2)(x[0]);
  // c = u^2 v^2: d4c/dT2 dV2 = (u^2)'' (v^2)''
  const double u2TT = 2 * gu[1] * gu[1] + 2 * gu[0] * gu[2];
  const double v2VV = 2 * gv[1] * gv[1] + 2 * gv[0] * gv[2];
  EXPECT_NEAR(*c.dv(1, 1, 0, 0), u2TT * v2VV, 1e-12 * std::fabs(u2TT * v2VV));
  // b = (u w) v: d3b/dT2 dV = (u w)'' v'
  const double uwTT = gu[2] * gw[0] + 2 * gu[1] * gw[1] + gu[0] * gw[2];
  EXPECT_NEAR(*b.dv(1, 0, 0), uwTT * gv[1], 1e-12 * std::fabs(uwTT * gv[1]));
  expectZerosFor(top, 3, 2);
  // later calls of the pass change nothing
  const double before = *a.dv(1, 0, 0, 0);
  *u.dv(0) = 1e9;
  top.calculate(4);
  EXPECT_EQ(*a.dv(1, 0, 0, 0), before);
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
