/*
 * Evaluates a scaled power mean of child expressions, with derivatives, in two stages over one
 * shared inner sum. accumulate adds the powers of the children and their chain-rule terms into
 * sum_ and sumDerivatives_, and finish applies the outer power, the multiplier and the offset to
 * give the node's own value and derivatives. Both calculate methods evaluate the children first
 * and then mark the node, so a further call returns at once until initialize_the_graph clears the
 * marks. The remaining walks pass sizing, dependency flags, variable values, printing and name
 * lookup down to the children.
 */
#include "kaldux/expression/Geom.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "kaldux/expression/Power.h"
#include "kaldux/numeric/Allocate.h"

namespace kaldux {

Geom::~Geom() = default;

// Replaces the slot list with empty slots, so links made before a second call are dropped and must
// be tied again.
void Geom::number_of_terms(int count)
{
  MultOp::number_of_terms(count);
  children.assign(static_cast<size_t>(m), nullptr);
}

void Geom::tieList(Expression* const* nodes, int count)
{
  // A list shorter than m leaves the remaining slots as they were, and entries beyond m are
  // ignored.
  for (int i = 0; i < std::min(count, m); ++i)
    children[static_cast<size_t>(i)] = nodes[i];
}

void Geom::tiei(int i, Expression& e)
{
  tieip(i, &e);
}

void Geom::tieip(int i, Expression* e)
{
  if (i >= 0 && i < m)
    children[static_cast<size_t>(i)] = e;
}

void Geom::set_scalars3(double a_, double p_, double c_)
{
  a = a_;
  p = p_;
  c = c_;
}

void Geom::number_of_variables(int count)
{
  // A repeated call with an unchanged count stops here and does not walk the children, so they
  // must be linked before the node is first sized.
  if (count == n && dependency && sumSize_ == storedUpTo(4))
    return;
  Operator::number_of_variables(count);
  for (Expression* child : children)
    if (child)
      child->number_of_variables(count);
  sumSize_ = storedUpTo(4);
  sumDerivatives_.reset(allocate(sumSize_));
}

const char* Geom::getType()
{
  return "Geom";
}

void Geom::initialize_the_graph()
{
  // An unmarked node ends the walk, which keeps clearing cheap when children are shared between
  // parents.
  if (!calculated)
    return;
  calculated = 0;
  for (Expression* child : children)
    clearMarksOf(child);
}

void Geom::analyze_dependencies()
{
  if (analyzed)
    return;
  // The children go first, because the flags below are built from their isDependent answers.
  for (Expression* child : children)
    if (child)
      child->analyze_dependencies();
  for (int i = 0; i < n; ++i) {
    int flag = 0;
    for (Expression* child : children)
      if (child && child->isDependent(i)) {
        flag = 1;
        break;
      }
    dependency[i] = flag;
  }
  dependenciesChanged();
  noteVariableReaders(children);
  analyzed = 1;
}

void Geom::check_pointers(FILE* out)
{
  for (int i = 0; i < m; ++i) {
    Expression* child = children[static_cast<size_t>(i)];
    // The first empty slot ends the check, so later slots are reported only after this one has
    // been linked.
    if (!child) {
      std::fprintf(out, "Error : \"%s\" (%d) is not linked to another expression.\n", getName(),
                   i);
      return;
    }
    child->check_pointers(out);
  }
}

void Geom::set_variable_values(double* values)
{
  if (!readsVariables_)
    return;
  for (Expression* child : children)
    if (child)
      child->set_variable_values(values);
}

bool Geom::complete() const
{
  // A node without terms is refused here, which also keeps finish from dividing by m = 0. The size
  // test holds back evaluation until number_of_variables has provided the block for the inner sum.
  if (m == 0 || sumSize_ != storedUpTo(4))
    return false;
  for (Expression* child : children)
    if (!child)
      return false;
  return true;
}

void Geom::accumulate(int along, int index)
{
  double* S = sumDerivatives_.get();
  for (Expression* child : children) {
    const double uv = valueOf(child);
    sum_ += powo(uv, p);
    // A child that fails sameShape still adds its value to the sum but nothing to the derivative
    // block.
    if (along < 1 || !sameShape(child))
      continue;
    double g[4];
    powoDerivatives(1.0, uv, p, along, g);
    if (index < 0)
      chainRuleAdd(S, derivativesOf(child), g, along, n, dependentVariables());
    else
      chainRuleAlongAdd(S, derivativesOf(child), g, along, n, index);
  }
}

void Geom::finish(int along, int index)
{
  const double q = 1.0 / p;
  // With a = 1, c = 0, p = 2 and children 1 and 7, sum_ is 50, sum_ / m is 25 and the value is 5.
  // The derivative path gets the same 5 as 50^0.5 times B = 1 / 2^0.5.
  if (along < 1) {
    value = c + a * powo(sum_ / m, q);
    return;
  }
  // B powo(S, q) with B = a / m^q is a powo(S / m, q): the value of order 0, also for a
  // negative S
  const double B = a / std::pow(static_cast<double>(m), q);
  value = c + B * powo(sum_, q);
  double k[4];
  powoDerivatives(B, sum_, q, along, k);
  if (index < 0)
    chainRule(derivatives(), sumDerivatives_.get(), k, along, n, dependentVariables());
  else
    chainRuleAlong(derivatives(), sumDerivatives_.get(), k, along, n, index);
}

void Geom::calculate(int order)
{
  if (calculated || !complete())
    return;
  order = clampOrder(order);
  clean(order);
  sum_ = 0.0;
  // accumulate only adds, so the part of the block that is used has to start from zero.
  std::fill(sumDerivatives_.get(), sumDerivatives_.get() + storedUpTo(order), 0.0);
  for (Expression* child : children)
    child->calculate(order);
  accumulate(order, -1);
  finish(order, -1);
  calculated = 1;
}

void Geom::calculate(int order, int index)
{
  if (calculated || !complete())
    return;
  clean(order);
  sum_ = 0.0;
  // When the node does not depend on the variable, along drops to 0 and only the value is formed.
  const int along = order >= 1 && order <= 4 && dependsOn(index) ? order : 0;
  std::fill(sumDerivatives_.get(), sumDerivatives_.get() + storedUpTo(along), 0.0);
  for (Expression* child : children)
    child->calculate(order, index);
  accumulate(along, index);
  finish(along, index);
  calculated = 1;
}

void Geom::printFormula(FILE* out)
{
  printMargin(out);
  for (int i = 0; i < m; ++i) {
    Expression* child = children[static_cast<size_t>(i)];
    printMargin(out);
    if (child)
      std::fprintf(out, "Child %d %s\n", i, child->getName());
    else
      std::fprintf(out, "Child %d : NULL\n", i);
  }
}

void Geom::printFormulas(FILE* out)
{
  // The calculated mark serves here as a visited mark, so a shared node is printed once. The marks
  // must be cleared before the next calculate, which would otherwise return without computing.
  if (calculated)
    return;
  printFormula(out);
  indent();
  for (Expression* child : children)
    if (child)
      child->printFormulas(out);
  deindent();
  calculated = 1;
}

Expression* Geom::findByName(const char* s)
{
  if (Expression* self = Expression::findByName(s))
    return self;
  for (Expression* child : children)
    if (child)
      if (Expression* found = child->findByName(s))
        return found;
  return nullptr;
}

}  // namespace kaldux
