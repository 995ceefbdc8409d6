#pragma once
// MonoFunc: a quantity u(x) of nx outer variables defined by one equation F(u, x) = 0, F an
// expression graph over [u, x_0 .. x_(nx-1)]. For given x it solves for u with a secant root
// finder, evaluates F with its derivatives and fills an output node (XFunc0) with u and its
// derivatives in x to fourth order by the implicit-function rule,
//     F_u u_S + R_S = 0  (R_S: DerivativeRules.h).
// The output node is an ordinary node: a graph over x that holds it initialises, evaluates
// and prints it through the node protocol, and shares one solve per evaluation.
//
// A concrete equation sets nx, builds F (nx + 1 variables, u first, sized and analysed),
// creates the output node (owner this object, nx variables), creates the solver bound to a
// residual member of its own with its start values, keeps the outer values in
// set_variable_values, and leaves the solved u as the output node's value and in F (in its
// residual function, calculate_the_leaves or its own calculate_u). It owns F and the output
// node; this base owns the solver and any output node its check creates.

#include <cstdio>
#include <memory>

#include "kaldux/numeric/Equation.h"
#include "kaldux/numeric/Solver.h"

namespace kaldux {

class Expression;
class XFunc0;

class MonoFunc : public Equation {
public:
  virtual ~MonoFunc();
  MonoFunc(const MonoFunc&) = delete;
  MonoFunc& operator=(const MonoFunc&) = delete;

  // Solves: runs the solver and discards its root; a failed solve prints
  // "Monofunc: cannot find solution". A concrete equation may replace it.
  virtual void calculate_u();
  // Writes the leaves of F at the current u and x; nothing here.
  virtual void calculate_the_leaves();
  // Keeps the outer values; nothing here.
  virtual void set_variable_values(double* x);

  // Solves, and for order >= 1 evaluates F and writes the derivatives of u up to the order
  // (above 4 as 4). An F_u whose inverse is not finite cleans the output node to the order.
  void calculate(int order);
  // The same with the pure derivatives in x_index only; an F_u whose inverse is not finite
  // zeroes the second to fourth pure entries and leaves the rest.
  void calculate(int order, int index);
  // Clears the marks of F once a calculation has run; nothing before.
  void initialize_the_graph();

  // Finite-difference check of the output node (created when missing) at x, steps h.
  void check_x_derivatives(FILE* file, double* x, double* h);
  // Values, formulas, dependencies and finite-difference checks of F at w = [u, x].
  void check_f_derivatives(FILE* file, double* w, double* h);

  int nx = 0;
  Expression* f_node = nullptr;  // not owned
  XFunc0* u_node = nullptr;      // not owned, unless made by check_x_derivatives
  std::unique_ptr<Secant> solver;
  char calculated = 0;

protected:
  MonoFunc();

private:
  // True when F and the output node are there with nx + 1 and nx variables; else a message.
  bool nodesReady();
  // Steps common to both calculations: the solve, then for order >= 1 the evaluation of F
  // and b = 1 / F_u. False when no derivative is to be written.
  bool solveAndEvaluate(int order, double& b);

  std::unique_ptr<XFunc0> createdU_;
};

}  // namespace kaldux
