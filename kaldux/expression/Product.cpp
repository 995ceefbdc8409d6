#include "kaldux/expression/Product.h"

#include <cmath>
#include <cstdio>

#include "kaldux/numeric/Allocate.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

// --- Product: k u v -----------------------------------------------------------------------

Product::~Product() = default;

const char* Product::getType()
{
  return "Product";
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
  if (order >= 1 && sameShape(u) && sameShape(v))
    leibnizRule(derivatives(), k, uv, derivativesOf(u), vv, derivativesOf(v), order, n,
                dependentVariables());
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
  const int along = order >= 1 && isDependent(index) ? clampOrder(order) : 0;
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
  const int size = storedUpTo(4);
  if (!inverse_ || inverseSize_ != size) {
    inverse_.reset(allocate(size));
    inverseSize_ = size;
  }
}

void Division::reciprocal(double w, int order, int index)
{
  const double w2 = w * w;
  const double g[4] = {-w2, 2 * w2 * w, -6 * w2 * w2, 24 * w2 * w2 * w};
  if (index < 0)
    chainRule(inverse_.get(), derivativesOf(v), g, order, n, dependentVariables());
  else
    chainRuleAlong(inverse_.get(), derivativesOf(v), g, order, n, index);
}

void Division::calculate(int order)
{
  if (!u || !v || calculated)
    return;
  order = clampOrder(order);
  u->calculate(order);
  v->calculate(order);
  const double uv = valueOf(u), vv = valueOf(v);
  value = (k * uv) / vv;
  if (std::isnan(value)) {
    clean(order);
    calculated = 1;
    return;
  }
  if (order >= 1 && sameShape(u) && sameShape(v) && inverseSize_ == storedUpTo(4)) {
    const double w = 1.0 / vv;
    reciprocal(w, order, -1);
    leibnizRule(derivatives(), k, uv, derivativesOf(u), w, inverse_.get(), order, n,
                dependentVariables());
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
  const int along = order >= 1 && isDependent(index) ? clampOrder(order) : 0;
  if (along >= 1 && sameShape(u) && sameShape(v) && inverseSize_ == storedUpTo(4)) {
    const double w = 1.0 / vv;
    reciprocal(w, along, index);
    leibnizRuleAlong(derivatives(), k, uv, derivativesOf(u), w, inverse_.get(), along, n,
                     index);
  }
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
