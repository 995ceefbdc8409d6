/*
 * Computes scaled products and quotients of two operands, with their derivatives up to order four
 * by the Leibniz rule. A quotient is handled as u times 1/v, the derivatives of 1/v being built
 * first by the chain rule in a separate buffer. Dependency analysis prepares a table for operands
 * that share no variable; a full calculation tries it first and otherwise uses the general rule.
 * Calculation along one variable does not use the table.
 */
#include "kaldux/expression/Product.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "kaldux/numeric/Allocate.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

// The table of k u v (or k u / v) over the node's variables when u and v share none.
void buildDisjoint(DisjointLeibniz& table, Expression* u, Expression* v, int n,
                   VariableSet vars)
{
  // Clearing comes first so that an early return below does not leave a table from an earlier
  // analysis.
  table.clear();
  if (!u || !v || n <= 0)
    return;
  std::vector<char> ofU(static_cast<size_t>(n), 0);
  for (int a = 0; a < vars.count; ++a) {
    const int i = vars.index[a];
    const bool inU = u->isDependent(i) != 0, inV = v->isDependent(i) != 0;
    // One shared variable is enough to give up the table: with u on variables 0 and 1 and v on 1
    // and 2, the loop returns at variable 1.
    if (inU && inV)
      return;
    // The flags are indexed by variable number, not by position in vars, hence the size n rather
    // than vars.count.
    ofU[static_cast<size_t>(i)] = inU ? 1 : 0;
  }
  table.build(n, vars, ofU.data());
}

}  // namespace

// --- Product: k u v -----------------------------------------------------------------------

Product::~Product() = default;

const char* Product::getType()
{
  return "Product";
}

void Product::analyze_dependencies()
{
  if (analyzed)
    return;
  // The base analysis must run first, because the table is built from the dependent variables it
  // settles.
  BinOp::analyze_dependencies();
  buildDisjoint(disjoint_, u, v, n, dependentVariables());
}

void Product::calculate(int order)
{
  if (unlinked() || calculated)
    return;
  order = clampOrder(order);
  u->calculate(order);
  v->calculate(order);
  const double uv = valueOf(u), vv = valueOf(v);
  value = k * uv * vv;
  if (order >= 1 && sameShape(u) && sameShape(v)) {
    double* F = derivatives();
    const double* U = derivativesOf(u);
    const double* V = derivativesOf(v);
    // The general rule runs when the table is not ready for this n or when apply returns false.
    if (!disjoint_.ready(n) || !disjoint_.apply(F, k, uv, U, vv, V, order))
      leibnizRule(F, k, uv, U, vv, V, order, n, dependentVariables());
  }
  calculated = 1;
}

void Product::calculate(int order, int index)
{
  if (unlinked() || calculated)
    return;
  u->calculate(order, index);
  v->calculate(order, index);
  const double uv = valueOf(u), vv = valueOf(v);
  value = k * uv * vv;
  const int along = order >= 1 && dependsOn(index) ? clampOrder(order) : 0;
  if (along >= 1 && sameShape(u) && sameShape(v))
    leibnizRuleAlong(derivatives(), k, uv, derivativesOf(u), vv, derivativesOf(v), along, n,
                     index);
  calculated = 1;
}

void Product::set_scalars1(double k_)
{
  k = k_;
}

void Product::printFormula(FILE* out)
{
  CNumericLocale locale;
  printMargin(out);
  if (k == 1)
    std::fprintf(out, "%s = %s * %s\n", getName(), nameOf(u), nameOf(v));
  else
    std::fprintf(out, "%s = %lg * %s * %s\n", getName(), printable(k), nameOf(u), nameOf(v));
}

// --- Division: k u / v --------------------------------------------------------------------

Division::~Division() = default;

const char* Division::getType()
{
  return "Division";
}

void Division::number_of_variables(int count)
{
  BinOp::number_of_variables(count);
  // The buffer is sized for order four whatever order is later requested, and is replaced only
  // when that size changes.
  const int size = storedUpTo(4);
  if (!inverse_ || inverseSize_ != size) {
    inverse_.reset(allocate(size));
    inverseSize_ = size;
  }
}

void Division::analyze_dependencies()
{
  if (analyzed)
    return;
  BinOp::analyze_dependencies();
  buildDisjoint(disjoint_, u, v, n, dependentVariables());
}

void Division::reciprocal(double w, int order, int index)
{
  // The derivatives of 1/v are written in powers of w = 1/v: for v = 2, w is 0.5 and g is -0.25,
  // 0.25, -0.375, 0.75. A negative index selects all dependent variables.
  const double w2 = w * w;
  const double g[4] = {-w2, 2 * w2 * w, -6 * w2 * w2, 24 * w2 * w2 * w};
  if (index < 0)
    chainRule(inverse_.get(), derivativesOf(v), g, order, n, dependentVariables());
  else
    chainRuleAlong(inverse_.get(), derivativesOf(v), g, order, n, index);
}

void Division::calculate(int order)
{
  // Unlike Product, a missing operand is passed over without a message, leaving value and mark as
  // they were.
  if (!u || !v || calculated)
    return;
  order = clampOrder(order);
  u->calculate(order);
  v->calculate(order);
  const double uv = valueOf(u), vv = valueOf(v);
  value = (k * uv) / vv;
  // A quotient such as 0/0 ends here, before any derivative is formed; 1/0 is infinite, not NaN,
  // and carries on. The mark is still set, so further parents do not repeat the work.
  if (std::isnan(value)) {
    clean(order);
    calculated = 1;
    return;
  }
  if (order >= 1 && sameShape(u) && sameShape(v) && inverseSize_ == storedUpTo(4)) {
    const double w = 1.0 / vv;
    reciprocal(w, order, -1);
    double* F = derivatives();
    const double* U = derivativesOf(u);
    const double* W = inverse_.get();
    // The factor k enters only here, as inverse_ holds the derivatives of plain 1/v; scaling both
    // would apply it twice.
    if (!disjoint_.ready(n) || !disjoint_.apply(F, k, uv, U, w, W, order))
      leibnizRule(F, k, uv, U, w, W, order, n, dependentVariables());
  }
  calculated = 1;
}

void Division::calculate(int order, int index)
{
  if (!u || !v || calculated)
    return;
  u->calculate(order, index);
  v->calculate(order, index);
  const double uv = valueOf(u), vv = valueOf(v);
  value = (k * uv) / vv;
  const int along = order >= 1 && dependsOn(index) ? clampOrder(order) : 0;
  if (along >= 1 && sameShape(u) && sameShape(v) && inverseSize_ == storedUpTo(4)) {
    const double w = 1.0 / vv;
    reciprocal(w, along, index);
    leibnizRuleAlong(derivatives(), k, uv, derivativesOf(u), w, inverse_.get(), along, n,
                     index);
  }
  // In this variant the NaN test follows the derivatives, so clean comes after their writes. It
  // takes the clamped order, since along is 0 when the node does not depend on index.
  if (std::isnan(value))
    clean(clampOrder(order));
  calculated = 1;
}

void Division::set_scalars1(double k_)
{
  k = k_;
}

void Division::printFormula(FILE* out)
{
  CNumericLocale locale;
  printMargin(out);
  if (k == 1)
    std::fprintf(out, "%s = %s / %s\n", getName(), nameOf(u), nameOf(v));
  else
    std::fprintf(out, "%s = %lg * %s / %s\n", getName(), printable(k), nameOf(u), nameOf(v));
}

}  // namespace kaldux
