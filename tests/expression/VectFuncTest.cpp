#include "kaldux/expression/VectFunc.h"

#include <gtest/gtest.h>

#include <cmath>

#include "GraphCheck.h"
#include "Jet.h"
#include "RootPair.h"
#include "kaldux/expression/Function.h"
#include "kaldux/expression/Power.h"
#include "kaldux/expression/Product.h"
#include "kaldux/expression/Sum.h"
#include "kaldux/expression/XFunc.h"

using namespace kaldux;
using namespace graphcheck;
using rootpair::RootPair;

namespace {

// The roots u0 >= u1 of z^2 - v0 z + v1 as jets; with vNodes v0 = x0 + x1^2 and v1 = x0 x1,
// else v = x.
std::array<jet::Jet, 2> closedForm(bool vNodes, const std::vector<double>& x)
{
  const jet::Jet a = jet::Jet::variable(0, x[0]), b = jet::Jet::variable(1, x[1]);
  const jet::Jet v0 = vNodes ? a + b * b : a;
  const jet::Jet v1 = vNodes ? a * b : b;
  const jet::Jet s = jet::sqrt(v0 * v0 - 4.0 * v1);
  return {0.5 * (v0 + s), 0.5 * (v0 - s)};
}

void expectClosedForm(Expression& node, const jet::Jet& reference, int maxOrder = 4)
{
  for (int k = 0; k <= maxOrder; ++k)
    for (const auto& t : tuples(2, k)) {
      const double expected = reference.derivative(t);
      EXPECT_NEAR(entry(node, t), expected, 1e-11 * (1 + std::fabs(expected)))
          << node.getName() << " entry " << describe(t);
    }
}

// A system solved in closed form (no Newton), to reach a double root.
class ClosedFormPair : public RootPair {
public:
  ClosedFormPair() : RootPair(false) {}
  void solve_for_u() override
  {
    const double v0 = outer(0), v1 = outer(1);
    const double s = std::sqrt(std::max(0.0, v0 * v0 - 4 * v1));
    *_u(0) = 0.5 * (v0 + s);
    *_u(1) = 0.5 * (v0 - s);
  }
};

// F0 = u0^3 + v0 u1 - v1, F1 = u1 + v1 u0 - v0^2 over [u0, u1, v0, v1], the v the outer
// variables: every derivative of F is there, mixed ones in u and v included. Solved with the
// Newton solver of the base.
class CoupledSystem : public VectFunc {
public:
  CoupledSystem() : VectFunc(2, 2, -1)
  {
    FVar* w[4];
    for (int i = 0; i < 4; ++i) {
      w[i] = &nodes_.make<FVar>();
      w[i]->setVariableIndex(i);
    }
    Cube& u0cube = nodes_.make<Cube>();
    u0cube.tie1(*w[0]);
    Product& v0u1 = nodes_.make<Product>();
    v0u1.tie2(*w[2], *w[1]);
    Sum& f0 = nodes_.make<Sum>("F0");
    f0.number_of_terms(3);
    f0.tie_(&u0cube, &v0u1, w[3]);
    f0.set_scalars_(1, 1, -1, 0);
    Product& v1u0 = nodes_.make<Product>();
    v1u0.tie2(*w[3], *w[0]);
    Square& v0sq = nodes_.make<Square>();
    v0sq.tie1(*w[2]);
    Sum& f1 = nodes_.make<Sum>("F1");
    f1.number_of_terms(3);
    f1.tie_(w[1], &v1u0, &v0sq);
    f1.set_scalars_(1, 1, -1, 0);
    f_nodes = {&f0, &f1};
    for (Expression* f : f_nodes) {
      f->number_of_variables(4);
      f->analyze_dependencies();
    }
    for (int r = 0; r < 2; ++r) {
      XFunc& out = nodes_.make<XFunc>();
      out.number_of_variables(2);
      tie_u_node(r, out);
    }
    newton->_setSysEquationToSolve(this, equationMember(&CoupledSystem::residuals), 2);
    newton->set_epsilon(1e-14);
    newton->set_maximum_iteration(50);
  }
  void solve_for_u() override
  {
    double start[2] = {1.0, 0.0};
    newton->set_initial_values(start);
    newton->solve();
    *_u(0) = newton->U[0];
    *_u(1) = newton->U[1];
  }
  void residuals(double* U, double* G, double** J, int& err, int request, void*)
  {
    err = 0;
    calculateJacobian(U, G, request ? J : nullptr);
  }

private:
  NodeSet nodes_;
};

}  // namespace

TEST(VectFunc, ACoupledSystemMatchesFiniteDifferencesToFourthOrder)
{
  const std::vector<double> v = {0.8, 1.2};
  for (int r = 0; r < 2; ++r) {
    SCOPED_TRACE("u" + std::to_string(r));
    CoupledSystem system;
    Graph g{*system.ux_nodes[static_cast<size_t>(r)], 2};
    g.evaluate(v.data(), 0);
    EXPECT_NEAR(std::pow(*system._u(0), 3) + 0.8 * *system._u(1), 1.2, 1e-13);
    expectDerivativesMatchDifferences(g, v, {1e-3, 1e-3}, 1e-7);
    for (int index = 0; index < 2; ++index)
      for (int order = 1; order <= 4; ++order)
        expectSingleVariableFormAgrees(g, v, order, index);
  }
}

// Both output nodes to fourth order against the closed form, with v nodes over x and with
// the v as the outer variables; then the single-index mode, which writes only the value and
// the pure entries of its variable (with v nodes; without them the index is not used).
TEST(VectFunc, RootsOfAQuadraticToFourthOrder)
{
  for (bool vNodes : {true, false}) {
    SCOPED_TRACE(vNodes ? "v nodes over x" : "v are the outer variables");
    const std::vector<double> x = vNodes ? std::vector<double>{2.0, 0.5}
                                         : std::vector<double>{2.25, 1.0};
    RootPair pair(vNodes);
    EXPECT_EQ(pair.v_is_x, vNodes ? 0 : 1);
    EXPECT_EQ(pair.nx, 2);
    const auto reference = closedForm(vNodes, x);
    Graph g{*pair.ux_nodes[0], 2};
    g.evaluate(x.data(), 4);
    for (int r = 0; r < 2; ++r)
      expectClosedForm(*pair.ux_nodes[static_cast<size_t>(r)], reference[static_cast<size_t>(r)]);

    for (int j = 0; j < 2; ++j) {
      SCOPED_TRACE("single index " + std::to_string(j));
      RootPair single(vNodes);
      const double mark = 3.25;
      for (XFunc* out : single.ux_nodes)
        for (int k = 1; k <= 4; ++k)
          for (const auto& t : tuples(2, k))
            *out->dvTuple(t.data(), static_cast<int>(t.size())) = mark;
      Graph gj{*single.ux_nodes[0], 2};
      gj.evaluate(x.data(), 4, j);
      for (int r = 0; r < 2; ++r) {
        Expression& out = *single.ux_nodes[static_cast<size_t>(r)];
        EXPECT_NEAR(*out.dv(), reference[static_cast<size_t>(r)].value(), 1e-13);
        for (int k = 1; k <= 4; ++k)
          for (const auto& t : tuples(2, k)) {
            const bool pure = std::all_of(t.begin(), t.end(), [j](int v) { return v == j; });
            const double expected = reference[static_cast<size_t>(r)].derivative(t);
            if (vNodes && !pure) {
              EXPECT_EQ(entry(out, t), mark) << "entry " << describe(t) << " changed";
            } else {
              // without v nodes every entry is one in v, and all of them are computed
              EXPECT_NEAR(entry(out, t), expected, 1e-11 * (1 + std::fabs(expected)))
                  << "entry " << describe(t);
            }
          }
      }
    }
  }
}

TEST(VectFunc, OrdersSharedPassesAndAccessors)
{
  const std::vector<double> x = {2.0, 0.5};
  RootPair pair(true);
  Graph g{*pair.ux_nodes[0], 2};
  g.evaluate(x.data(), 4);
  EXPECT_EQ(pair.solves, 1);
  pair.ux_nodes[1]->calculate(4);  // the first one computed both
  EXPECT_EQ(pair.solves, 1);
  EXPECT_TRUE(pair.ux_nodes[1]->isCalculated());

  // the equations' derivatives in w = [u0, u1, v0, v1], any index order
  EXPECT_EQ(pair.df(1, 0), *pair._u(1));  // dF1/du0 = u1
  EXPECT_EQ(pair.d2f(1, 0, 1), 1.0);
  EXPECT_EQ(pair.d2f(1, 1, 0), 1.0);
  EXPECT_EQ(pair.df(0, 2), -1.0);
  EXPECT_EQ(pair.d3f(1, 0, 1, 2), 0.0);
  EXPECT_EQ(pair.d4f(1, 1, 0, 1, 0), 0.0);
  // u in v and v in x in any order
  EXPECT_EQ(pair._u(0, 0, 1), pair._u(0, 1, 0));
  EXPECT_EQ(pair._u(1, 0, 1, 1), pair._u(1, 1, 1, 0));
  EXPECT_EQ(pair._u(1, 0, 1, 1, 0), pair._u(1, 1, 1, 0, 0));
  EXPECT_EQ(*pair._v(0, 1, 1), 2.0);  // v0 = x0 + x1^2
  EXPECT_EQ(*pair._v(1, 0, 1), 1.0);  // v1 = x0 x1
  EXPECT_EQ(pair._v(1, 1, 0), pair._v(1, 0, 1));
  EXPECT_EQ(*pair._ux(0), *pair._u(0));
  EXPECT_EQ(pair._ux(0, 1, 0), pair.ux_nodes[0]->dv(1, 0));
  // an index outside the arrays
  std::string message = onStderr([&] { EXPECT_EQ(*pair._u(2), 0.0); });
  EXPECT_EQ(message, "Error : no entry of u node 2 at these indices.\n");
  message = onStderr([&] { EXPECT_EQ(pair.d2f(0, 0, 4), 0.0); });
  EXPECT_EQ(message, "Error : no entry of equation 0 at these indices.\n");

  // order 0: the solve and the values only; order 5 as 4
  RootPair zero(true), five(true), four(true);
  *zero.ux_nodes[0]->dv(0) = 9;
  Graph g0{*zero.ux_nodes[0], 2}, g5{*five.ux_nodes[0], 2}, g4{*four.ux_nodes[0], 2};
  g0.evaluate(x.data(), 0);
  EXPECT_EQ(*zero.ux_nodes[0]->dv(0), 9.0);
  EXPECT_NEAR(*zero.ux_nodes[0]->dv(), *pair._ux(0), 1e-14);
  g5.evaluate(x.data(), 5);
  g4.evaluate(x.data(), 4);
  for (int k = 0; k <= 4; ++k)
    for (const auto& t : tuples(2, k))
      EXPECT_EQ(entry(*five.ux_nodes[1], t), entry(*four.ux_nodes[1], t)) << describe(t);

  // order 1 takes dF/du from the solve's last Jacobian
  RootPair one(true);
  Graph g1{*one.ux_nodes[0], 2};
  g1.evaluate(x.data(), 1);
  for (int j = 0; j < 2; ++j)
    EXPECT_NEAR(*one._ux(0, j), *pair._ux(0, j), 1e-12);
}

// With u0 = u1 the derivative systems are singular: every entry of the u nodes is 0 with the
// solver's message, not the numbers of the evaluation before.
TEST(VectFunc, ASingularDerivativeSystemGivesZeros)
{
  ClosedFormPair pair;
  Graph g{*pair.ux_nodes[0], 2};
  const double regular[2] = {2.25, 1.0};
  g.evaluate(regular, 4);
  EXPECT_NE(*pair._u(0, 1, 1), 0.0);
  const double doubleRoot[2] = {2.0, 1.0};
  testing::internal::CaptureStdout();
  g.evaluate(doubleRoot, 4);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Singular matrix"), std::string::npos);
  EXPECT_EQ(*pair._u(0), 1.0);
  for (int r = 0; r < 2; ++r)
    for (int k = 1; k <= 4; ++k)
      for (const auto& t : tuples(2, k))
        EXPECT_EQ(entry(*pair.u_nodes[static_cast<size_t>(r)], t), 0.0) << describe(t);
}

TEST(VectFunc, CheckersAgree)
{
  auto agree = [](const std::string& report, size_t pairs) {
    auto columns = checkerColumns(report);
    EXPECT_EQ(columns.size(), pairs);
    for (auto [analytic, numeric] : columns)
      EXPECT_NEAR(analytic, numeric, 1e-4 * std::fabs(analytic) + 1e-6) << report;
  };
  const size_t perNode = 2 + 3 + 4 + 5;
  RootPair pair(true);
  std::vector<double> x = {2.0, 0.5}, h = {1e-4, 1e-4};
  std::string console;
  testing::internal::CaptureStdout();
  const std::string xReport =
      printed([&](FILE* f) { pair.check_x_derivatives(f, x.data(), h.data()); });
  console = testing::internal::GetCapturedStdout();
  agree(xReport, 2 * perNode);
  EXPECT_EQ(console, "Variable (0) u0(x)\n------------------------------------\n\n"
                     "Variable (1) u1(x)\n------------------------------------\n\n");

  std::vector<double> v = {*pair.v_nodes[0]->dv(), *pair.v_nodes[1]->dv()};
  const std::string uReport =
      printed([&](FILE* f) { pair.check_u_derivatives(f, v.data(), h.data()); });
  agree(uReport, 2 * perNode);
  EXPECT_NE(uReport.find("----------------------------------\nCheck u(1) node (u1(v))\n"
                         "----------------------------------\n\n"),
            std::string::npos);

  std::vector<double> w = {*pair._u(0), *pair._u(1), v[0], v[1]}, hw(4, 1e-4);
  const std::string fReport =
      printed([&](FILE* f) { pair.check_f_derivatives(f, w.data(), hw.data()); });
  agree(fReport, 2 * (4 + 10 + 20 + 35));
  EXPECT_NE(fReport.find("Dependencies of F1"), std::string::npos);

  // the checks make the nodes that are missing and own them
  RootPair bare(false);
  bare.ux_nodes[1] = nullptr;
  bare.u_nodes[1] = nullptr;
  std::vector<double> vx = {2.25, 1.0};
  testing::internal::CaptureStdout();
  const std::string bareReport =
      printed([&](FILE* f) { bare.check_u_derivatives(f, vx.data(), h.data()); });
  testing::internal::GetCapturedStdout();
  agree(bareReport, 4 * perNode);
  ASSERT_NE(bare.ux_nodes[1], nullptr);
  EXPECT_EQ(bare.u_nodes[1], bare.ux_nodes[1]);
  EXPECT_NE(bareReport.find("Check u(1) node (no name)"), std::string::npos);
}

TEST(VectFunc, SetUpErrors)
{
  RootPair pair(true);
  XFunc extra;
  EXPECT_EQ(onStderr([&] { pair.tie_u_node(2, extra); }),
            "Error : unknown 2 is outside 0 .. 1 of the equation system.\n");
  EXPECT_EQ(onStderr([&] { pair.tie_u_nodes({&extra}); }),
            "Error : 1 output nodes given for 2 unknowns.\n");
  EXPECT_EQ(extra.owner, &pair) << "the nodes that fit are tied";
  EXPECT_EQ(onStderr([&] { pair.tie_v_node(-1, extra); }),
            "Error : v -1 is outside 0 .. 1 of the equation system.\n");
  RootPair outer(false);
  EXPECT_EQ(onStderr([&] { outer.tie_v_node(0, extra); }),
            "Error : the v of this equation system are its outer variables.\n");

  // a missing equation graph: a message, nothing computed, nothing read out of bounds
  RootPair missing(true);
  missing.f_nodes[1] = nullptr;
  const double x[2] = {2.0, 0.5};
  Graph g{*missing.ux_nodes[0], 2};
  EXPECT_NE(onStderr([&] { g.evaluate(x, 4); }).find("Error : the equation system needs"),
            std::string::npos);
  EXPECT_EQ(missing.solves, 0);

  XFunc named;
  named.setName("u");
  named.index = 3;
  EXPECT_EQ(printed([&](FILE* f) { named.printFormula(f); }), "u (XFunc 3)\n");
  EXPECT_STREQ(named.getType(), "XFunc");
}
