#pragma once
// VectFunc: nu quantities u_0 .. u_(nu-1) defined by nu equations F_r(u, v) = 0, each F_r an
// expression graph over [u_0 .. u_(nu-1), v_0 .. v_(nv-1)]. The v are either the nx outer
// variables themselves (constructed with nx = -1) or v nodes, expressions over the outer
// variables x. For given outer values the object evaluates the v nodes, has the concrete
// class solve for u (solve_for_u, with the owned Newton solver and calculateJacobian at
// hand), computes the derivatives of u in v to fourth order from the linear systems
//     sum_c dF_r/du_c u_(c,S) = -R_(r,S)   (R: DerivativeRules.h)
// and composes them with the v nodes' derivatives (chain rule) into the output nodes, one
// XFunc per unknown, which any graph over x can hold.
//
// The concrete class creates and ties the output nodes (tie_u_node) and the v nodes
// (tie_v_node), fills f_nodes with its graphs (sized for nu + nv variables and analysed) and,
// when the v are not the outer variables, u_nodes with nu XFunc1 nodes of nv variables whose
// owner is this object. It owns all of these; this base owns the solver, its work storage and
// the nodes its checks create. A concrete set_variable_values calls this one.

#include <concepts>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <vector>

#include "kaldux/numeric/Equation.h"
#include "kaldux/numeric/Newton.h"

namespace kaldux {

class Expression;
class XFunc;

class VectFunc : public Equation {
public:
  // nx = -1: the v are the outer variables (nx = nv).
  VectFunc(int nu, int nv, int nx);
  virtual ~VectFunc();
  VectFunc(const VectFunc&) = delete;
  VectFunc& operator=(const VectFunc&) = delete;

  // --- Set-up -------------------------------------------------------------------------------
  // Output node r (and u node r when the v are the outer variables), owner this, index r.
  void tie_u_node(int r, XFunc& node);
  // Output nodes 0, 1 ... from the list; a list of another length than nu is refused.
  template <class... Rest>
    requires(std::convertible_to<Rest, XFunc*> && ...)
  void tie_u_nodes(XFunc* first, Rest... rest)
  {
    XFunc* const nodes[] = {first, static_cast<XFunc*>(rest)...};
    tieUNodes(nodes, 1 + static_cast<int>(sizeof...(Rest)));
  }
  void tie_u_nodes(std::initializer_list<XFunc*> nodes);
  // v node k (only when the v are not the outer variables).
  void tie_v_node(int k, Expression& node);
  template <class... Rest>
    requires(std::convertible_to<Rest, Expression*> && ...)
  void tie_v_nodes(Expression* first, Rest... rest)
  {
    Expression* const nodes[] = {first, static_cast<Expression*>(rest)...};
    tieVNodes(nodes, 1 + static_cast<int>(sizeof...(Rest)));
  }
  void tie_v_nodes(std::initializer_list<Expression*> nodes);

  // --- Evaluation ---------------------------------------------------------------------------
  // Keeps the outer values and hands them to every v node.
  virtual void set_variable_values(double* x);
  // p[k] becomes the value of v node k, which is marked calculated.
  void set_v_values(double* p);
  // Passes the v values to what F needs of them; nothing here.
  virtual void assign_v_values();
  // Solves F(u, v) = 0 at the current v and leaves u_r as the value of u node r.
  virtual void solve_for_u() = 0;
  // Writes the leaves of the F graphs at the solution; nothing here.
  virtual void calculate_the_leaves();
  // Residuals G_r = F_r and Jacobian J[r][c] = dF_r/du_c at the unknowns U (and the current
  // v): the F graphs get the vector [U, v] and are evaluated to first order.
  void calculateJacobian(double* U, double* G, double** J);

  // The v nodes, the solve and the values of the output nodes.
  void calculate_u(int order);
  // The F graphs at the solution to the order.
  void calculate_f_derivatives(int order);
  // Everything to the order (above 4 as 4), then every output node is marked.
  void calculate(int order);
  // The same with the derivatives in x_index only (every derivative in v is computed).
  void calculate(int order, int index);
  // Clears the marks of the v nodes and the F graphs once, after a calculation.
  void initialize_the_graph();

  // One derivative entry in v of every u node (indices in descending order).
  void calculate_uv_derivatives(int a);
  void calculate_uv_derivatives(int a, int b);
  void calculate_uv_derivatives(int a, int b, int c);
  void calculate_uv_derivatives(int a, int b, int c, int d);
  // Output node r's value = u node r's value.
  virtual void calculate_ux_values();
  // The chain rule to the outer variables, all tuples of one order ...
  void calculate_ux_derivatives1();
  void calculate_ux_derivatives2();
  void calculate_ux_derivatives3();
  virtual void calculate_ux_derivatives4();
  // ... or the pure entry in x_j only.
  void calculate_ux_derivatives1(int j);
  void calculate_ux_derivatives2(int j);
  void calculate_ux_derivatives3(int j);
  void calculate_ux_derivatives4(int j);

  // --- Accessors: addresses of stored numbers ---------------------------------------------
  // u node r: value, derivatives in v (two or more indices in any order).
  double* _u(int r);
  double* _u(int r, int a);
  double* _u(int r, int a, int b);
  double* _u(int r, int a, int b, int c);
  double* _u(int r, int a, int b, int c, int d);
  // Output node r: value, derivatives in x (indices in descending order).
  double* _ux(int r);
  double* _ux(int r, int j);
  double* _ux(int r, int j, int k);
  double* _ux(int r, int j, int k, int l);
  double* _ux(int r, int j, int k, int l, int m);
  // v node k: derivatives in x (two or more indices in any order).
  double* _v(int k, int j);
  double* _v(int k, int j, int l);
  double* _v(int k, int j, int l, int m);
  double* _v(int k, int j, int l, int m, int n);
  // Derivatives of F_r in its variables w = [u, v], indices in any order.
  double df(int r, int a);
  double d2f(int r, int a, int b);
  double d3f(int r, int a, int b, int c);
  double d4f(int r, int a, int b, int c, int d);

  // --- Checks (finite differences; the nodes they create belong to this object) -----------
  void check_x_derivatives(FILE* file, double* x, double* h);
  void check_u_derivatives(FILE* file, double* v, double* h);
  void check_f_derivatives(FILE* file, double* w, double* h);

  // --- Data ---------------------------------------------------------------------------------
  int nu;
  int nv;
  int nx;
  std::vector<Expression*> v_nodes;  // empty when the v are the outer variables
  std::vector<Expression*> f_nodes;
  std::vector<XFunc*> u_nodes;
  std::vector<XFunc*> ux_nodes;
  std::unique_ptr<Newton> newton;
  std::vector<double> rhs;
  std::vector<std::vector<double>> jacobian;
  std::vector<double> solution;
  char v_is_x = 0;
  char calculated = 0;

private:
  void tieUNodes(XFunc* const* nodes, int count);
  void tieVNodes(Expression* const* nodes, int count);
  // True when every node a calculation needs is there with its number of variables; else a
  // message (once until a node is tied).
  bool nodesReady();
  // [U, v] for the F graphs, with U from the u nodes' values or the given unknowns.
  double* workVector(const double* U);
  // Solves the derivative system of the index tuple S (k indices of v).
  void solveDerivativeSystem(const int* S, int k);
  // Output node entries of the tuple S (k indices of x) by the chain rule.
  void composeToOuter(const int* S, int k);
  bool indexOk(int r, int size, const char* what) const;
  void createMissingVNodes();

  std::vector<double> outer_;   // the outer values handed down last
  std::vector<double> w_;       // [U, v] of the F graphs
  std::vector<double*> rows_;   // row pointers of jacobian for the linear solver
  std::vector<Expression*> uNodes_;  // the u nodes as expressions
  std::vector<std::unique_ptr<Expression>> created_;
  bool complained_ = false;
};

}  // namespace kaldux
