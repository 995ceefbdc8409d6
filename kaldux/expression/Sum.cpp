/*
 * Evaluates linear combinations of child nodes together with their partial derivatives. Each
 * calculation evaluates the children first, then combines their values and, where a child's
 * derivative storage has the same shape, its derivatives entry by entry; the additive constants
 * enter the value alone. The one- and two-operand nodes assign their results, while the general
 * node accumulates term by term into cleared storage. The calculated flag makes a shared node work
 * once per evaluation, and the printing walks of the general node use the same flag.
 */
#include "kaldux/expression/Sum.h"

#include <algorithm>
#include <cstdio>

#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

// --- Sum1 -------------------------------------------------------------------------------

Sum1::~Sum1() = default;

void Sum1::calculate(int order)
{
  if (unlinked() || calculated)
    return;
  order = clampOrder(order);
  u->calculate(order);
  // With a = 2, b = 3 and u = 5 the value is 13, and a first derivative of 4 in u becomes 8 below.
  value = b + a * valueOf(u);
  // One offset e addresses both blocks, which is valid only for identical layouts. When the shapes
  // differ, only the value is set.
  if (order >= 1 && sameShape(u)) {
    double* F = derivatives();
    const double* U = derivativesOf(u);
    forEachDependentEntry(order, [F, U, a = a](int e) { F[e] = a * U[e]; });
  }
  calculated = 1;
}

void Sum1::calculate(int order, int index)
{
  if (unlinked() || calculated)
    return;
  u->calculate(order, index);
  // The order is not clamped here. Outside 1 to 4, or for an index this node does not depend on,
  // the derivative entries keep their previous contents and only the value is computed.
  if (order >= 1 && order <= 4 && dependsOn(index) && sameShape(u)) {
    double* F = derivatives();
    const double* U = derivativesOf(u);
    // Writes one entry per order, the pure derivatives in index; mixed entries are not touched and
    // may be left from an earlier full calculation.
    for (int k = order; k >= 1; --k) {
      int e = pureOffset(k, index);
      F[e] = a * U[e];
    }
  }
  value = b + a * valueOf(u);
  calculated = 1;
}

// Leaves the calculated mark alone, so a node already evaluated keeps its old result until the
// marks are cleared.
void Sum1::set_scalars2(double a_, double b_)
{
  a = a_;
  b = b_;
}

void Sum1::printFormula(FILE* out)
{
  CNumericLocale locale;
  printMargin(out);
  std::fprintf(out, "%s = ", getName());
  // A factor of 1 or -1 is reduced to its sign: a = -1 and b = 2 print as "- u + 2" after the
  // node's name.
  if (a == -1)
    std::fprintf(out, "- ");
  else if (a != 1)
    std::fprintf(out, "%lg ", printable(a));
  std::fprintf(out, "%s ", nameOf(u));
  if (b != 0) {
    if (b > 0) {
      if (b == 1)
        std::fprintf(out, "+ 1.0");
      else
        std::fprintf(out, "+ %lg", b);
    } else if (b < 0) {
      if (b == -1)
        std::fprintf(out, "- 1.0");
      else
        std::fprintf(out, "- %lg", -b);
    }
  }
  std::fprintf(out, "\n");
}

// --- Sum2 -------------------------------------------------------------------------------

Sum2::~Sum2() = default;

void Sum2::calculate(int order)
{
  if (unlinked() || calculated)
    return;
  order = clampOrder(order);
  u->calculate(order);
  v->calculate(order);
  // The parentheses add the two products before the constant; regrouping can change the last bits
  // of the result.
  value = c + (a * valueOf(u) + b * valueOf(v));
  // Both operands have to match this node's layout; a single mismatch leaves all derivative
  // entries unwritten.
  if (order >= 1 && sameShape(u) && sameShape(v)) {
    double* F = derivatives();
    const double* U = derivativesOf(u);
    const double* V = derivativesOf(v);
    forEachDependentEntry(order, [F, U, V, a = a, b = b](int e) { F[e] = a * U[e] + b * V[e]; });
  }
  calculated = 1;
}

void Sum2::calculate(int order, int index)
{
  if (unlinked() || calculated)
    return;
  u->calculate(order, index);
  v->calculate(order, index);
  if (order >= 1 && order <= 4 && dependsOn(index) && sameShape(u) && sameShape(v)) {
    double* F = derivatives();
    const double* U = derivativesOf(u);
    const double* V = derivativesOf(v);
    for (int k = order; k >= 1; --k) {
      int e = pureOffset(k, index);
      F[e] = a * U[e] + b * V[e];
    }
  }
  value = c + (a * valueOf(u) + b * valueOf(v));
  calculated = 1;
}

void Sum2::set_scalars3(double a_, double b_, double c_)
{
  a = a_;
  b = b_;
  c = c_;
}

void Sum2::printFormula(FILE* out)
{
  CNumericLocale locale;
  printMargin(out);
  std::fprintf(out, "%s = ", getName());
  if (a == -1)
    std::fprintf(out, "- ");
  else if (a != 1)
    std::fprintf(out, "%lg * ", printable(a));
  // The sign of b becomes the joining operator, so its magnitude is printed next: a = 1, b = -2, c
  // = 0 give "u - 2 * v".
  std::fprintf(out, b > 0 ? "%s + " : "%s - ", nameOf(u));
  if (b > 0 && b != 1)
    std::fprintf(out, "%lg * ", b);
  else if (b <= 0 && b != -1)
    std::fprintf(out, "%lg * ", -b);
  std::fprintf(out, "%s ", nameOf(v));
  if (c != 0) {
    if (c > 0)
      std::fprintf(out, "+ %lg", c);
    else
      std::fprintf(out, "- %lg", printable(-c));
  }
  std::fprintf(out, "\n");
}

// --- Sum --------------------------------------------------------------------------------

Sum::~Sum()
{
  // Gives back the reference that tieip took for each linked slot.
  for (Expression*& t : terms)
    release(t);
}

void Sum::number_of_terms(int count)
{
  // The old references have to go first, because the assignment below overwrites the pointers. The
  // new sizes use m as it stands after the base call.
  for (Expression*& t : terms)
    release(t);
  MultOp::number_of_terms(count);
  terms.assign(static_cast<size_t>(m), nullptr);
  c.assign(static_cast<size_t>(m) + 1, 0.0);
}

void Sum::tieList(Expression* const* nodes, int count)
{
  // Surplus nodes are ignored, and a short list leaves the remaining slots as they were.
  for (int i = 0; i < std::min(count, m); ++i)
    tieip(i, nodes[i]);
}

void Sum::tiei(int i, Expression& e)
{
  tieip(i, &e);
}

void Sum::tieip(int i, Expression* e)
{
  // An index outside 0 to m - 1 is ignored without a message, and e is then not retained.
  if (i < 0 || i >= m)
    return;
  terms[static_cast<size_t>(i)] = e;
  if (e)
    e->retain();
}

void Sum::setScalarList(const double* values, int count)
{
  for (int i = 0; i < std::min(count, m + 1); ++i)
    c[static_cast<size_t>(i)] = values[i];
}

void Sum::set_scalarsx(double* values)
{
  // No count is passed, so the caller's array must hold at least m + 1 values.
  std::copy(values, values + m + 1, c.begin());
}

void Sum::set_scalar(int i, double value_)
{
  if (i >= 0 && i <= m)
    c[static_cast<size_t>(i)] = value_;
}

void Sum::number_of_variables(int count)
{
  if (count == n && dependency)
    return;
  Operator::number_of_variables(count);
  for (Expression* t : terms) {
    if (t)
      t->number_of_variables(count);
    else
      std::fprintf(stderr, "Error : \"%s\" is not linked.\n", getName());
  }
}

void Sum::initialize_the_graph()
{
  if (!calculated)
    return;
  calculated = 0;
  for (Expression* t : terms)
    clearMarksOf(t);
}

void Sum::analyze_dependencies()
{
  if (analyzed)
    return;
  for (Expression* t : terms)
    if (t)
      t->analyze_dependencies();
  // A variable is flagged as soon as one term depends on it, whatever that term's coefficient,
  // even 0. Later changes of coefficients therefore need no new analysis.
  for (int j = 0; j < n; ++j) {
    int flag = 0;
    for (Expression* t : terms)
      if (t && t->isDependent(j)) {
        flag = 1;
        break;
      }
    dependency[j] = flag;
  }
  dependenciesChanged();
  noteVariableReaders(terms);
  analyzed = 1;
}

int Sum::hasLeaves()
{
  for (Expression* t : terms)
    if (t && t->hasLeaves())
      return 1;
  return 0;
}

void Sum::check_pointers(FILE* out)
{
  for (int i = 0; i < m; ++i) {
    Expression* t = terms[static_cast<size_t>(i)];
    if (!t) {
      std::fprintf(out, "Error : \"%s\" (%d) is not linked to another expression.\n", getName(),
                   i);
      // Ends the check at the first gap: later slots are neither reported nor descended into.
      return;
    }
    t->check_pointers(out);
  }
}

void Sum::reset()
{
  calculated = 0;
  for (Expression* t : terms)
    if (t)
      t->reset();
}

void Sum::set_variable_values(double* x)
{
  if (!readsVariables_)
    return;
  for (Expression* t : terms)
    if (t)
      t->set_variable_values(x);
}

bool Sum::reportEmptySlots()
{
  bool empty = false;
  for (Expression* t : terms)
    if (!t) {
      std::fprintf(stderr, "Error : \"%s\" is not linked to another expression.\n", getName());
      empty = true;
    }
  return empty;
}

void Sum::calculate(int order)
{
  // The empty-slot test comes first, so gaps are reported even on a marked node. The loops below
  // dereference each term without a null test and rely on this return.
  if (reportEmptySlots() || calculated)
    return;
  order = clampOrder(order);
  // Value and derivatives are accumulated below, so they have to start from cleared storage.
  clean(order);
  double sum = value;
  for (size_t t = 0; t < terms.size(); ++t) {
    terms[t]->calculate(order);
    sum += c[t] * valueOf(terms[t]);
  }
  // With m = 2, coefficients 2, -1, 5 and term values 3 and 4, the result is 6 - 4 + 5 = 7.
  value = sum + c[static_cast<size_t>(m)];
  if (order >= 1) {
    double* F = derivatives();
    for (size_t t = 0; t < terms.size(); ++t) {
      // A term of another shape still contributes to the value, but not to the derivatives.
      if (!sameShape(terms[t]))
        continue;
      const double ct = c[t];
      const double* T = derivativesOf(terms[t]);
      forEachDependentEntry(order, [F, T, ct](int e) { F[e] += ct * T[e]; });
    }
  }
  calculated = 1;
}

void Sum::calculate(int order, int index)
{
  if (reportEmptySlots() || calculated)
    return;
  clean(order);
  // This test also keeps the four-element offsets array in bounds. When it fails, only the value
  // is summed.
  const bool pure = order >= 1 && order <= 4 && index >= 0 && index < n;
  int offsets[4] = {0, 0, 0, 0};
  // The offsets are found once, since the terms that pass sameShape share one layout.
  for (int k = 1; pure && k <= order; ++k)
    offsets[k - 1] = pureOffset(k, index);
  double* F = derivatives();
  double sum = value;
  for (size_t t = 0; t < terms.size(); ++t) {
    Expression* term = terms[t];
    const double ct = c[t];
    term->calculate(order, index);
    sum += ct * valueOf(term);
    if (pure && sameShape(term)) {
      const double* T = derivativesOf(term);
      for (int k = 0; k < order; ++k)
        F[offsets[k]] += ct * T[offsets[k]];
    }
  }
  value = sum + c[static_cast<size_t>(m)];
  calculated = 1;
}

void Sum::printFormula(FILE* out)
{
  CNumericLocale locale;
  printMargin(out);
  // Without terms c[0] is the constant itself, and returning here keeps terms[0] from being read.
  if (m == 0) {
    std::fprintf(out, "%s = %lg\n", getName(), printable(c[0]));
    return;
  }
  const char* first = nameOf(terms[0]);
  if (c[0] == 1)
    std::fprintf(out, "%s = %s", getName(), first);
  else if (c[0] == -1)
    std::fprintf(out, "%s = - %s", getName(), first);
  else
    std::fprintf(out, "%s = %lg * %s", getName(), printable(c[0]), first);
  // Coefficients 1, -1, 2.5 with constant 0 print as "u0 - u1 + 2.5 * u2".
  for (int i = 1; i < m; ++i) {
    double ci = c[static_cast<size_t>(i)];
    const char* name = nameOf(terms[static_cast<size_t>(i)]);
    if (ci == 1)
      std::fprintf(out, " + %s", name);
    else if (ci > 0)
      std::fprintf(out, " + %lg * %s", ci, name);
    else if (ci == -1)
      std::fprintf(out, " - %s", name);
    else
      std::fprintf(out, " - %lg * %s", printable(-ci), name);
  }
  double constant = c[static_cast<size_t>(m)];
  if (constant < 0)
    std::fprintf(out, " - %lg", -constant);
  else if (constant > 0)
    std::fprintf(out, " + %lg", constant);
  std::fprintf(out, "\n");
}

void Sum::printFormulas(FILE* out)
{
  if (calculated)
    return;
  printFormula(out);
  indent();
  for (Expression* t : terms)
    if (t)
      t->printFormulas(out);
  deindent();
  calculated = 1;
}

void Sum::printValues(FILE* out)
{
  // Prints stored results without evaluating anything, so a calculation has to come first and its
  // marks have to be cleared before this walk.
  if (calculated)
    return;
  printValue(out);
  indent();
  for (Expression* t : terms)
    if (t)
      t->printValues(out);
  deindent();
  calculated = 1;
}

Expression* Sum::findByName(const char* s)
{
  if (Expression* self = Expression::findByName(s))
    return self;
  // Searches depth first in slot order; with duplicate names the first match wins.
  for (Expression* t : terms)
    if (t)
      if (Expression* found = t->findByName(s))
        return found;
  return nullptr;
}

}  // namespace kaldux
