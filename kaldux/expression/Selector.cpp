/*
 * Forwards the result of one of two branches according to the sign of a third expression. Linking
 * stores three borrowed pointers, sizing and dependency analysis descend into all three children,
 * and a calculation evaluates the condition first, then the chosen branch, whose results are
 * copied into this node. The calculated flag lets a node reached through several parents work once
 * per evaluation, so it has to be cleared, by initialize_the_graph or reset, before another
 * calculation takes effect.
 */
#include "kaldux/expression/Selector.h"

#include <cstdio>

namespace kaldux {

Selector::~Selector() = default;

void Selector::tie3(Expression& x_, Expression& u_, Expression& v_)
{
  tiep3(&x_, &u_, &v_);
}

void Selector::tiep3(Expression* x_, Expression* u_, Expression* v_)
{
  x = x_;
  u = u_;
  v = v_;
}

void Selector::number_of_variables(int count)
{
  // Link the children before sizing: a repeated call with the same count returns here and does not
  // reach a child tied later.
  if (count == n && dependency)
    return;
  Operator::number_of_variables(count);
  for (Expression* child : {x, u, v}) {
    if (child)
      child->number_of_variables(count);
    else
      std::fprintf(stderr, "Error : \"%s\" is not linked.\n", getName());
  }
}

const char* Selector::getType()
{
  return "Selector";
}

void Selector::initialize_the_graph()
{
  if (!calculated)
    return;
  calculated = 0;
  for (Expression* child : {x, u, v})
    clearMarksOf(child);
}

void Selector::analyze_dependencies()
{
  if (analyzed)
    return;
  for (Expression* child : {x, u, v})
    if (child)
      child->analyze_dependencies();
  // With x depending on variable 0, u on 1 and v on 2, the flags become 0, 1, 1.
  for (int i = 0; i < n; ++i)
    dependency[i] = (u && u->isDependent(i)) || (v && v->isDependent(i)) ? 1 : 0;
  dependenciesChanged();
  // The condition counts here, unlike in the flags above, because its subtree still needs the
  // variable values that set_variable_values hands down.
  noteVariableReaders(std::initializer_list<Expression*>{x, u, v});
  analyzed = 1;
}

void Selector::check_pointers(FILE* out)
{
  const char* labels[3] = {"x", "u", "v"};
  Expression* children[3] = {x, u, v};
  for (int c = 0; c < 3; ++c) {
    if (children[c])
      children[c]->check_pointers(out);
    else
      std::fprintf(out, "Error : \"%s\" (%s) is not linked to another expression.\n", getName(),
                   labels[c]);
  }
}

void Selector::reset()
{
  // Descends whether or not this node was marked, unlike initialize_the_graph, which stops at an
  // unmarked node.
  calculated = 0;
  for (Expression* child : {x, u, v})
    if (child)
      child->reset();
}

void Selector::set_variable_values(double* values)
{
  if (!readsVariables_)
    return;
  for (Expression* child : {x, u, v})
    if (child)
      child->set_variable_values(values);
}

void Selector::calculate(int order)
{
  if (calculated)
    return;
  if (!u || !v || !x) {
    std::fprintf(stderr, "Error : \"%s\" is is not linked to another expression.\n", getName());
    return;
  }
  order = clampOrder(order);
  x->calculate(order);
  // x = -0.5 takes u; 0 and -0.0 compare false and take v.
  Expression* taken = valueOf(x) < 0 ? u : v;
  taken->calculate(order);
  copy(taken, order);
  calculated = 1;
}

void Selector::calculate(int order, int index)
{
  if (calculated)
    return;
  if (!u || !v || !x) {
    std::fprintf(stderr, "Error : \"%s\" is is not linked to another expression.\n", getName());
    return;
  }
  x->calculate(order, index);
  Expression* taken = valueOf(x) < 0 ? u : v;
  taken->calculate(order, index);
  copy(taken, clampOrder(order));
  calculated = 1;
}

void Selector::printFormula(FILE* out)
{
  printMargin(out);
  std::fprintf(out, "%s = ( %s < 0 ) ? %s : %s \n", getName(), nameOf(x), nameOf(u), nameOf(v));
}

void Selector::printFormulas(FILE* out)
{
  // The calculated flag doubles as the printed mark, so a shared node prints once. Marks must be
  // cleared before printing and again before the next calculation.
  if (calculated)
    return;
  printFormula(out);
  indent();
  for (Expression* child : {x, u, v})
    if (child)
      child->printFormulas(out);
  deindent();
  calculated = 1;
}

void Selector::printValues(FILE* out)
{
  if (calculated)
    return;
  printValue(out);
  indent();
  for (Expression* child : {x, u, v})
    if (child)
      child->printValues(out);
  deindent();
  calculated = 1;
}

Expression* Selector::findByName(const char* s)
{
  if (Expression* self = Expression::findByName(s))
    return self;
  if (u)
    if (Expression* found = u->findByName(s))
      return found;
  return v ? v->findByName(s) : nullptr;
}

}  // namespace kaldux
