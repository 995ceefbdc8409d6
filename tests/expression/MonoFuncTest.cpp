/*
 * Tests nodes whose value u(x) is defined implicitly by F(u, x) = 0, in value and in derivatives
 * up to fourth order. An equation object owns the link between two graphs: F over [u, x_0 ...],
 * and an output node over the outer variables alone, which reaches the equation through its owner
 * pointer. Calculating the output node finds u, evaluates F there and turns F's derivatives into
 * those of u. One helper equation finds u with a real secant solve; the other sets u and F_u by
 * hand to reach the degenerate case. Results are compared with closed forms, differences and the
 * library's own checkers.
 */
#include "kaldux/expression/MonoFunc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "GraphCheck.h"
#include "kaldux/expression/Function.h"
#include "kaldux/expression/Power.h"
#include "kaldux/expression/Product.h"
#include "kaldux/expression/Sum.h"
#include "kaldux/expression/XFunc0.h"

using namespace kaldux;
using namespace graphcheck;

namespace {

// An equation F(u, x) = 0 whose graph over [u, x_0 ...] is built from variable nodes, solved
// by the secant from a fixed start. The output node is made unless withoutOutput.
class GraphEquation : public MonoFunc {
public:
  GraphEquation(int outer, const std::function<Expression&(NodeSet&)>& build, double start,
                bool withoutOutput = false)
      : start_(start), w_(static_cast<size_t>(outer) + 1, 0.0)
  {
    // F has one variable more than the output node because u takes index 0 and outer variable i
    // moves to i + 1. With outer = 2, F and w_ have three slots and the output node has two.
    nx = outer;
    f_node = &build(nodes_);
    f_node->number_of_variables(nx + 1);
    f_node->analyze_dependencies();
    if (!withoutOutput) {
      XFunc0& out = nodes_.make<XFunc0>("u");
      // The output node and the solver are both given this, so the equation must stay at the
      // address where it was constructed.
      out.owner = this;
      out.number_of_variables(nx);
      u_node = &out;
    }
    solver = std::make_unique<Secant>();
    solver->_setEquationToSolve(this, equationMember(&GraphEquation::residual), nullptr);
    solver->set_epsilon(1e-13);
    solver->set_maximum_number_of_iterations(100);
  }

  // Called by the secant for each trial u. It leaves that u in w_[0] and in the output node, so
  // both hold the last trial when the solve stops, converged or not.
  double residual(double u, void*)
  {
    ++residualCalls;
    w_[0] = u;
    if (u_node)
      *u_node->dv() = u;
    // Clears the calculated state of the previous trial; without it calculate could keep the old F
    // although u has changed.
    f_node->initialize_the_graph();
    f_node->set_variable_values(w_.data());
    f_node->calculate(0);
    return *f_node->dv();
  }
  void calculate_u() override
  {
    // The secant needs two distinct points. A start of 1.0 gives 1.0 and 1.011, and the added 1e-3
    // still separates them when the start is 0.
    solver->set_initial_values(start_, start_ * 1.01 + 1e-3);
    MonoFunc::calculate_u();
  }
  // w_[0] is written only by residual, so F and its derivatives are taken at the last u tried,
  // together with the current outer values.
  void calculate_the_leaves() override { f_node->set_variable_values(w_.data()); }
  void set_variable_values(double* x) override
  {
    // Fills the slots after u and leaves w_[0] alone; with nx = 0 nothing is read from x.
    std::copy(x, x + nx, w_.begin() + 1);
  }

  // Lets a test tell a new solve from a reused result.
  int residualCalls = 0;
  NodeSet nodes_;

private:
  double start_;
  std::vector<double> w_;
};

// F = u^2 - x
Expression& squareMinusX(NodeSet& nodes)
{
  FVar& u = nodes.make<FVar>("u");
  FVar& x = nodes.make<FVar>("x");
  u.setVariableIndex(0);
  x.setVariableIndex(1);
  Square& u2 = nodes.make<Square>("u^2");
  u2.tie1(u);
  Sum2& f = nodes.make<Sum2>("F");
  f.tie2(u2, x);
  // The last scalar is the constant term: u = 3 and x = 9 give 1*9 - 1*9 + 0 = 0.
  f.set_scalars3(1, -1, 0);
  return f;
}

// F = u^3 + x0 u - x1
Expression& cubic(NodeSet& nodes)
{
  FVar& u = nodes.make<FVar>("u");
  FVar& x0 = nodes.make<FVar>("x0");
  FVar& x1 = nodes.make<FVar>("x1");
  u.setVariableIndex(0);
  x0.setVariableIndex(1);
  x1.setVariableIndex(2);
  Cube& u3 = nodes.make<Cube>("u^3");
  u3.tie1(u);
  Product& x0u = nodes.make<Product>("x0 u");
  x0u.tie2(x0, u);
  Sum& f = nodes.make<Sum>("F");
  f.number_of_terms(3);
  f.tie_(&u3, &x0u, &x1);
  // Three factors in the order of the tied nodes, then the constant. At u = 1, x0 = 1.5, x1 = 2
  // the sum is 1 + 1.5 - 2 = 0.5.
  f.set_scalars_(1, 1, -1, 0);
  return f;
}

// The output node's entries of orders 1..4 in variable 0 (nx = 1).
std::vector<double> pureEntries(Expression& u)
{
  return {*u.dv(0), *u.dv(0, 0), *u.dv(0, 0, 0), *u.dv(0, 0, 0, 0)};
}

// An equation whose F is a leaf over [u, x] written with the given F_u and zero elsewhere,
// and whose u is set directly.
class LeafEquation : public MonoFunc {
public:
  explicit LeafEquation(double fu) : fu_(fu)
  {
    nx = 1;
    f_.number_of_variables(2);
    f_node = &f_;
    out_.owner = this;
    out_.number_of_variables(1);
    u_node = &out_;
  }
  // Replaces the solve, so no solver is set up. The nonzero 0.5 lets a test distinguish a kept
  // value from a cleaned one.
  void calculate_u() override { *u_node->dv() = 0.5; }
  void calculate_the_leaves() override { *f_.dv(0) = fu_; }
  Leaf f_;
  XFunc0 out_;

private:
  double fu_;
};

}  // namespace

// u = sqrt(x): u' = 1/(2u), u'' = -1/(4u^3), u''' = 3/(8u^5), u'''' = -15/(16u^7).
TEST(MonoFunc, SquareRootAndItsDerivatives)
{
  // At x = 0.25, u = 0.5 and the expected entries are 1, -2, 12 and -120. They shrink quickly as x
  // grows, hence the relative tolerances below.
  for (double x : {0.25, 2.0, 9.0}) {
    SCOPED_TRACE("x = " + std::to_string(x));
    const double u = std::sqrt(x);
    const double expected[4] = {1 / (2 * u), -1 / (4 * u * u * u), 3 / (8 * std::pow(u, 5)),
                                -15 / (16 * std::pow(u, 7))};
    for (bool single : {false, true}) {
      // A new equation for each mode, so entries written by the full pass cannot stand in for ones
      // the single-index pass failed to write.
      GraphEquation eq(1, squareMinusX, 1.0);
      Graph g{*eq.u_node, 1};
      if (single)
        g.evaluate(&x, 4, 0);
      else
        g.evaluate(&x, 4);
      EXPECT_NEAR(*eq.u_node->dv(), u, 1e-14 * u);
      const std::vector<double> d = pureEntries(*eq.u_node);
      for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(d[static_cast<size_t>(k)], expected[k], 1e-12 * std::fabs(expected[k]))
            << (single ? "single-index, " : "") << "order " << k + 1;
    }
  }
}

TEST(MonoFunc, OrdersAndThePassProtocol)
{
  double x = 2.0;
  {
    SCOPED_TRACE("order 0 solves and writes no derivative");
    GraphEquation eq(1, squareMinusX, 1.0);
    *eq.u_node->dv(0) = 7;
    Graph g{*eq.u_node, 1};
    g.evaluate(&x, 0);
    EXPECT_NEAR(*eq.u_node->dv(), std::sqrt(2.0), 1e-13);
    EXPECT_EQ(*eq.u_node->dv(0), 7.0);
  }
  {
    SCOPED_TRACE("order 5 is order 4");
    GraphEquation four(1, squareMinusX, 1.0), five(1, squareMinusX, 1.0);
    Graph g4{*four.u_node, 1}, g5{*five.u_node, 1};
    g4.evaluate(&x, 4);
    g5.evaluate(&x, 5);
    // Exact equality is intended: both equations go through the same arithmetic from the same
    // start.
    EXPECT_EQ(pureEntries(*five.u_node), pureEntries(*four.u_node));
  }
  {
    SCOPED_TRACE("a second calculate without initialisation does not solve again");
    GraphEquation eq(1, squareMinusX, 1.0);
    Graph g{*eq.u_node, 1};
    g.evaluate(&x, 4);
    const int calls = eq.residualCalls;
    EXPECT_GT(calls, 0);
    // Calling the node directly keeps its calculated state, whereas evaluating through g below
    // starts a new pass and raises the count.
    eq.u_node->calculate(4);
    EXPECT_EQ(eq.residualCalls, calls);
    g.evaluate(&x, 4);
    EXPECT_GT(eq.residualCalls, calls);
  }
  {
    SCOPED_TRACE("F is left alone before the first calculation, initialised after it");
    GraphEquation eq(1, squareMinusX, 1.0);
    // Marks F as calculated while the equation itself has not yet run, which is the state the
    // first initialisation must leave untouched.
    eq.f_node->calculate(0);
    eq.initialize_the_graph();
    EXPECT_TRUE(eq.f_node->isCalculated());
    Graph g{*eq.u_node, 1};
    g.evaluate(&x, 2);
    EXPECT_TRUE(eq.f_node->isCalculated());
    eq.initialize_the_graph();
    EXPECT_FALSE(eq.f_node->isCalculated());
  }
  {
    SCOPED_TRACE("no outer variable: solved and F evaluated, nothing else written");
    // The explicit return type is required: a deduced one would drop the reference and return a
    // Sum1 by value.
    GraphEquation eq(0, [](NodeSet& nodes) -> Expression& {
      FVar& u = nodes.make<FVar>("u");
      u.setVariableIndex(0);
      Square& f = nodes.make<Square>("F");
      f.tie1(u);
      Sum1& g = nodes.make<Sum1>("u^2 - 2");
      g.tie1(f);
      g.set_scalars2(1, -2);
      return g;
    }, 1.0);
    eq.u_node->calculate(4);
    EXPECT_NEAR(*eq.u_node->dv(), std::sqrt(2.0), 1e-13);
    EXPECT_NEAR(*eq.f_node->dv(0), 2 * std::sqrt(2.0), 1e-12) << "F_u of the evaluation";
  }
}

// An F_u that is not a number or zero (an infinite inverse) cleans the output node (full
// mode) or zeroes the pure entries of orders 2 to 4 (single-index mode).
TEST(MonoFunc, AnFuWithoutInverseLeavesZeros)
{
  for (double fu : {std::numeric_limits<double>::quiet_NaN(), 0.0}) {
    SCOPED_TRACE("F_u = " + std::to_string(fu));
    // The 5s planted below are stale entries, so a zero afterwards proves that the pass wrote it.
    LeafEquation full(fu), single(fu);
    for (LeafEquation* eq : {&full, &single}) {
      *eq->out_.dv(0) = 5;
      *eq->out_.dv(0, 0) = 5;
      *eq->out_.dv(0, 0, 0) = 5;
      *eq->out_.dv(0, 0, 0, 0) = 5;
    }
    double x = 1;
    full.out_.set_variable_values(&x);
    full.out_.calculate(4);
    EXPECT_EQ(*full.out_.dv(), 0.0);
    EXPECT_EQ(pureEntries(full.out_), (std::vector<double>{0, 0, 0, 0}));

    single.out_.calculate(4, 0);
    EXPECT_EQ(*single.out_.dv(), 0.5) << "the value stays";
    // Only orders 2 to 4 are zeroed here; the first-order entry keeps the planted 5, unlike in
    // full mode, where even the value 0.5 becomes 0.
    EXPECT_EQ(pureEntries(single.out_), (std::vector<double>{5, 0, 0, 0}));
  }
}

// u^3 + x0 u - x1 = 0 inside a larger graph, u(x) x0: every entry to fourth order against
// extrapolated differences; the library's checkers on the output node and on F agree.
TEST(MonoFunc, CubicRootInsideAGraphAndTheCheckers)
{
  GraphEquation eq(2, cubic, 1.0);
  NodeSet nodes;
  // This x0 is separate from the one inside F and has index 0, not 1. The root depends on it both
  // directly and through u, so the product rule has to combine the two paths.
  FVar& x0 = nodes.make<FVar>("x0");
  x0.setVariableIndex(0);
  Product& root = nodes.make<Product>("u x0");
  root.tie2(*eq.u_node, x0);
  root.number_of_variables(2);
  root.analyze_dependencies();
  Graph g{root, 2};
  const std::vector<double> x = {1.5, 2.0};
  expectDerivativesMatchDifferences(g, x, {1e-3, 1e-3}, 1e-7);
  for (int index = 0; index < 2; ++index)
    for (int order = 1; order <= 4; ++order)
      expectSingleVariableFormAgrees(g, x, order, index);

  auto agree = [](const std::string& report, size_t pairs) {
    auto columns = checkerColumns(report);
    EXPECT_EQ(columns.size(), pairs);
    // The absolute part of the tolerance serves entries that are zero, where a relative bound
    // alone would demand an exact match.
    for (auto [analytic, numeric] : columns)
      EXPECT_NEAR(analytic, numeric, 1e-4 * std::fabs(analytic) + 1e-6) << report;
  };
  GraphEquation bare(2, cubic, 1.0, true);  // the check makes its output node
  std::vector<double> xs = x, h = {1e-4, 1e-4};
  // One pair per distinct derivative: n variables have C(n + k - 1, k) entries of order k, so two
  // variables give 2, 3, 4 and 5, or 14 in all. F below has three variables and gives 34.
  agree(printed([&](FILE* f) { bare.check_x_derivatives(f, xs.data(), h.data()); }),
        2 + 3 + 4 + 5);
  ASSERT_NE(bare.u_node, nullptr);
  // Ordered as F's variables, with u first, taken from the output node that the previous check
  // created.
  std::vector<double> w = {*bare.u_node->dv(), 1.5, 2.0}, hw = {1e-4, 1e-4, 1e-4};
  const std::string report =
      printed([&](FILE* f) { bare.check_f_derivatives(f, w.data(), hw.data()); });
  agree(report, 3 + 6 + 10 + 15);
  EXPECT_NE(report.find("Dependencies of F"), std::string::npos);
  EXPECT_NE(report.find("F = u^3 + x0 u - x1\n"), std::string::npos) << report;
}

TEST(MonoFunc, PrintedFormulaAndAFailedSolve)
{
  XFunc0 node;
  node.setName("u(x)");
  EXPECT_EQ(printed([&](FILE* f) { node.printFormula(f); }), "u(x) (XFunc0)\n");
  EXPECT_STREQ(node.getType(), "Function");

  // u^2 + 1 = 0 has no root: the message, and the derivatives where the solve stopped
  GraphEquation eq(1, [](NodeSet& nodes) -> Expression& {
    FVar& u = nodes.make<FVar>("u");
    u.setVariableIndex(0);
    FVar& x = nodes.make<FVar>("x");
    x.setVariableIndex(1);
    Square& u2 = nodes.make<Square>("u^2");
    u2.tie1(u);
    // No scalars are set, so the terms are simply added: F = u^2 + x, which is u^2 + 1 at x = 1.
    Sum2& f = nodes.make<Sum2>("F");
    f.tie2(u2, x);
    return f;
  }, 1.0);
  double x = 1;
  // Capture has to begin before the evaluation, and the exact comparison also rules out any other
  // output during the solve.
  testing::internal::CaptureStdout();
  Graph g{*eq.u_node, 1};
  g.evaluate(&x, 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Monofunc: cannot find solution\n");
  const double u = *eq.u_node->dv();
  // From u' = -F_x / F_u with F_x = 1 and F_u = 2u. The identity needs no root, so it can be
  // checked at whatever u the solve ended on.
  EXPECT_NEAR(*eq.u_node->dv(0), -1 / (2 * u), 1e-12 * std::fabs(1 / u));
}
