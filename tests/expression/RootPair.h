#pragma once
// A concrete system of two implicit quantities for the tests and the benchmarks: u0 >= u1 the
// roots of z^2 - v0 z + v1, defined by
//     F0 = u0 + u1 - v0 = 0,   F1 = u0 u1 - v1 = 0,
// with v0 = x0 + x1^2 and v1 = x0 x1 as v nodes over two outer variables, or with the v as
// the outer variables. F0 reads v0 through a linear form over the v block of [u0, u1, v0, v1]
// (a node that copies its variables), F1 through a variable node. The system is solved with
// the Newton solver of the base from (v0, 0).
//
// Header-only (include "expression/RootPair.h" from a test, "tests/expression/RootPair.h" from
// a benchmark).

#include <memory>
#include <vector>

#include "kaldux/expression/Function.h"
#include "kaldux/expression/Linear.h"
#include "kaldux/expression/Power.h"
#include "kaldux/expression/Product.h"
#include "kaldux/expression/Sum.h"
#include "kaldux/expression/VectFunc.h"
#include "kaldux/expression/XFunc.h"
#include "kaldux/expression/XFunc1.h"

namespace rootpair {

class RootPair : public kaldux::VectFunc {
public:
  // vNodes: v0 = x0 + x1^2 and v1 = x0 x1 as nodes over x; otherwise the v are x.
  explicit RootPair(bool vNodes) : VectFunc(2, 2, vNodes ? 2 : -1)
  {
    using namespace kaldux;
    // F0 = u0 + u1 - v0
    FVar& u0 = make<FVar>("u0");
    FVar& u1 = make<FVar>("u1");
    u0.setVariableIndex(0);
    u1.setVariableIndex(1);
    LineaX& v0 = make<LineaX>("v0");
    v0.defineXVariables(2, 2);
    v0.set_scalar(0, 1);
    Sum& f0 = make<Sum>("F0");
    f0.number_of_terms(3);
    f0.tie_(&u0, &u1, &v0);
    f0.set_scalars_(1, 1, -1, 0);
    // F1 = u0 u1 - v1
    FVar& v1 = make<FVar>("v1");
    v1.setVariableIndex(3);
    Product& u0u1 = make<Product>("u0 u1");
    u0u1.tie2(u0, u1);
    Sum2& f1 = make<Sum2>("F1");
    f1.tie2(u0u1, v1);
    f1.set_scalars3(1, -1, 0);
    for (Expression* f : {static_cast<Expression*>(&f0), static_cast<Expression*>(&f1)}) {
      f->number_of_variables(4);
      f->analyze_dependencies();
    }
    f_nodes = {&f0, &f1};

    for (int r = 0; r < 2; ++r) {
      XFunc& out = make<XFunc>(r == 0 ? "u0(x)" : "u1(x)");
      out.number_of_variables(nx);
      tie_u_node(r, out);
    }
    if (vNodes) {
      // v0 = x0 + x1^2, v1 = x0 x1 over [x0, x1]
      FVar& x0 = make<FVar>("x0");
      FVar& x1 = make<FVar>("x1");
      x0.setVariableIndex(0);
      x1.setVariableIndex(1);
      Square& x1sq = make<Square>("x1^2");
      x1sq.tie1(x1);
      Sum2& vn0 = make<Sum2>("v0(x)");
      vn0.tie2(x0, x1sq);
      Product& vn1 = make<Product>("v1(x)");
      vn1.tie2(x0, x1);
      tie_v_nodes(&vn0, &vn1);
      for (Expression* v : v_nodes) {
        v->number_of_variables(2);
        v->analyze_dependencies();
      }
      for (int r = 0; r < 2; ++r) {
        XFunc1& u = make<XFunc1>(r == 0 ? "u0(v)" : "u1(v)");
        u.number_of_variables(2);
        u.owner = this;
        u.index = r;
        u_nodes[static_cast<size_t>(r)] = &u;
      }
    }
    newton->_setSysEquationToSolve(this, kaldux::equationMember(&RootPair::residuals), 2);
    newton->set_epsilon(1e-14);
    newton->set_maximum_iteration(50);
  }
  ~RootPair() override
  {
    while (!nodes_.empty())
      nodes_.pop_back();
  }

  void solve_for_u() override
  {
    ++solves;
    double start[2] = {w(0), 0.0};
    newton->set_initial_values(start);
    newton->solve();
    for (int r = 0; r < 2; ++r)
      *_u(r) = newton->U[r];
  }

  void residuals(double* U, double* G, double** J, int& err, int request, void*)
  {
    err = 0;
    calculateJacobian(U, G, request ? J : nullptr);
  }

  // The v value k of the current evaluation.
  double w(int k) const { return v_is_x ? outer(k) : *v_nodes[static_cast<size_t>(k)]->dv(); }
  double outer(int k) const { return outerValues[static_cast<size_t>(k)]; }

  void set_variable_values(double* x) override
  {
    VectFunc::set_variable_values(x);
    outerValues.assign(x, x + 2);
  }

  int solves = 0;
  std::vector<double> outerValues = {0, 0};

private:
  template <class T>
  T& make(const char* name)
  {
    auto node = std::make_unique<T>();
    node->retain();
    node->setName(name);
    T& ref = *node;
    nodes_.push_back(std::move(node));
    return ref;
  }
  std::vector<std::unique_ptr<kaldux::Expression>> nodes_;
};

}  // namespace rootpair
