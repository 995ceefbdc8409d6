/*
 * Solves F(u, x) = 0 for u and turns the derivatives of F into those of u. Both calculations go
 * through solveAndEvaluate, which runs the solver, evaluates F at the current u and x and hands
 * back b = 1 / F_u. They then fill the output node from the lowest order up, because each
 * remainder reads entries of u written just before. The value of u itself is not written here;
 * that is left to the concrete equation.
 */
#include "kaldux/expression/MonoFunc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "kaldux/expression/DerivativeRules.h"
#include "kaldux/expression/Expression.h"
#include "kaldux/expression/XFunc0.h"

namespace kaldux {

MonoFunc::MonoFunc() = default;

MonoFunc::~MonoFunc() = default;

void MonoFunc::calculate_u()
{
  if (solver)
    solver->solve();
  if (!solver || !solver->good())
    std::printf("Monofunc: cannot find solution\n");
}

void MonoFunc::calculate_the_leaves() {}

void MonoFunc::set_variable_values(double*) {}

void MonoFunc::initialize_the_graph()
{
  // The flag is set by solveAndEvaluate and not cleared here, so after the first calculation each
  // call passes on to F.
  if (calculated && f_node)
    f_node->initialize_the_graph();
}

bool MonoFunc::nodesReady()
{
  // These sizes bound the dv indices used by both calculations: with nx = 2, F needs 3 variables
  // and the output node 2.
  if (f_node && u_node && nx >= 0 && f_node->getNumberOfVariables() == nx + 1 &&
      u_node->getNumberOfVariables() == nx)
    return true;
  std::fprintf(stderr,
               "Error : the implicit function needs its equation graph over %d variables and its "
               "output node over %d.\n",
               nx + 1, nx);
  return false;
}

bool MonoFunc::solveAndEvaluate(int order, double& b)
{
  calculated = 1;
  calculate_u();
  // Order 0 ends after the solve, before F or the sizes are looked at.
  if (order < 1 || !nodesReady())
    return false;
  // The marks are cleared and the leaves written before F is evaluated, so that its derivatives
  // belong to the present u and x.
  f_node->initialize_the_graph();
  calculate_the_leaves();
  f_node->calculate(std::min(order, 4));
  // Variable 0 of F is u, so this entry is F_u. A zero there makes b infinite, which the callers
  // test before using it.
  b = 1.0 / *f_node->dv(0);
  return true;
}

void MonoFunc::calculate(int order)
{
  double b = 0;
  if (!solveAndEvaluate(order, b))
    return;
  if (!std::isfinite(b)) {
    u_node->clean(order);
    return;
  }
  const int k = std::min(order, 4);
  Expression* u = u_node;
  // u_S = -b R_S, each entry after the lower ones it uses
  for (int i = 0; i < nx; ++i) {
    int S[4] = {i, 0, 0, 0};
    *u_node->dv(i) = -b * implicitRemainder(*f_node, 1, &u, S, 1);
    // Only sorted index tuples are written. For nx = 2 and order 2 the sequence is u_0, u_00, u_1,
    // u_10, u_11, so u_10 finds both first derivatives ready.
    for (int j = 0; k >= 2 && j <= i; ++j) {
      S[1] = j;
      *u_node->dv(i, j) = -b * implicitRemainder(*f_node, 1, &u, S, 2);
      for (int l = 0; k >= 3 && l <= j; ++l) {
        S[2] = l;
        *u_node->dv(i, j, l) = -b * implicitRemainder(*f_node, 1, &u, S, 3);
        for (int p = 0; k >= 4 && p <= l; ++p) {
          S[3] = p;
          *u_node->dv(i, j, l, p) = -b * implicitRemainder(*f_node, 1, &u, S, 4);
        }
      }
    }
  }
}

void MonoFunc::calculate(int order, int index)
{
  double b = 0;
  if (!solveAndEvaluate(order, b) || index < 0 || index >= nx)
    return;
  const int k = std::min(order, 4);
  const int i = index;
  if (!std::isfinite(b)) {
    *u_node->dv(i, i) = 0.0;
    *u_node->dv(i, i, i) = 0.0;
    *u_node->dv(i, i, i, i) = 0.0;
    return;
  }
  Expression* u = u_node;
  // Repeating one index is enough: a pure derivative along x_i needs only the lower pure ones
  // along x_i.
  const int S[4] = {i, i, i, i};
  *u_node->dv(i) = -b * implicitRemainder(*f_node, 1, &u, S, 1);
  if (k >= 2)
    *u_node->dv(i, i) = -b * implicitRemainder(*f_node, 1, &u, S, 2);
  if (k >= 3)
    *u_node->dv(i, i, i) = -b * implicitRemainder(*f_node, 1, &u, S, 3);
  if (k >= 4)
    *u_node->dv(i, i, i, i) = -b * implicitRemainder(*f_node, 1, &u, S, 4);
}

void MonoFunc::check_x_derivatives(FILE* file, double* x, double* h)
{
  // A node made here is kept for later calls and is freed with this object through createdU_.
  if (!u_node) {
    createdU_ = std::make_unique<XFunc0>();
    createdU_->owner = this;
    createdU_->number_of_variables(nx);
    u_node = createdU_.get();
  }
  u_node->check1(file, x, h);
  u_node->check2(file, x, h);
  u_node->check3(file, x, h);
  u_node->check4(file, x, h);
}

void MonoFunc::check_f_derivatives(FILE* file, double* w, double* h)
{
  if (!f_node) {
    // Called for its message alone; without F it cannot succeed.
    nodesReady();
    return;
  }
  f_node->printValuesAndFormulasAt(file, w);
  f_node->checkall(file, w, h);
}

}  // namespace kaldux
