/*
 * Supplies the common behaviour of operator nodes with one or two operands and of leaves: sizing,
 * dependency flags, ties, graph walks and derivative writers. number_of_variables goes down the
 * graph and first assumes dependence on every variable. analyze_dependencies then works from the
 * operands upward, copies or merges their flags and lets dependenciesChanged rebuild the list of
 * relevant derivative entries. Printing walks set the calculated mark so that a shared node
 * appears once, and initialize_the_graph must clear it before the next walk.
 */
#include "kaldux/expression/Operator.h"

#include <cmath>
#include <cstdio>

namespace kaldux {

// --- Operator ---------------------------------------------------------------------------

Operator::~Operator() = default;

void Operator::number_of_variables(int count)
{
  Expression::number_of_variables(count);
  // Flags already set for this size survive a repeated call, whether they were analyzed or
  // specified by hand.
  if (dependency && flagCount_ == n)
    return;
  flagCount_ = n;
  dependency.reset(new int[static_cast<size_t>(n)]);
  dependent_.reset(new int[static_cast<size_t>(n)]);
  // Until an analysis has run, every variable counts as relevant, so no derivative is left out too
  // early.
  for (int i = 0; i < n; ++i)
    dependency[i] = 1;
  analyzed = 0;
  readsVariables_ = 1;
  dependenciesChanged();
}

const char* Operator::getType()
{
  return "Operator";
}

int Operator::isDependent(int i)
{
  return dependency && i >= 0 && i < flagCount_ ? dependency[i] : 0;
}

int Operator::readsVariables()
{
  return readsVariables_;
}

void Operator::specify_variable_dependency(int i, char flag)
{
  if (!dependency || i < 0 || i >= flagCount_)
    return;
  // A later analysis in UnOp or BinOp overwrites this flag, unless the node is already marked
  // analyzed.
  dependency[i] = flag;
  dependenciesChanged();
}

void Operator::dependenciesChanged()
{
  // The indices are collected in ascending order, so a >= b below implies dl[a] >= dl[b], the
  // order the triangular offsets require.
  dependentCount_ = 0;
  for (int i = 0; i < flagCount_; ++i)
    if (dependency[i])
      dependent_[dependentCount_++] = i;

  dependentEntries_.reset();
  // With full dependence no list is kept: dependentEntries_ stays null and the counts refer to the
  // plain storage order.
  if (dependentCount_ == n) {
    for (int k = 0; k <= 4; ++k)
      dependentUpTo_[k] = storedUpTo(k);
    return;
  }
  // the sorted tuples of the dependent variables, order by order
  const int* dl = dependent_.get();
  // For n = 3 and dependent variables 0 and 2, the list holds 2 + 3 + 4 + 5 = 14 offsets instead
  // of all 34 entries. Its second-order part is 3, 6, 8 for the pairs (0,0), (2,0), (2,2).
  const int nd = dependentCount_;
  const int o2 = n, o3 = o2 + triangular2(n), o4 = o3 + triangular3(n);
  const int size = nd + triangular2(nd) + triangular3(nd) + triangular4(nd);
  // A node that depends on nothing still gets a one-element array, which keeps it distinct from
  // the null pointer of full dependence.
  dependentEntries_.reset(new int[static_cast<size_t>(size > 0 ? size : 1)]);
  int* e = dependentEntries_.get();
  int count = 0;
  dependentUpTo_[0] = 0;
  for (int a = 0; a < nd; ++a)
    e[count++] = dl[a];
  dependentUpTo_[1] = count;
  for (int a = 0; a < nd; ++a)
    for (int b = 0; b <= a; ++b)
      e[count++] = o2 + triangular2(dl[a]) + dl[b];
  dependentUpTo_[2] = count;
  for (int a = 0; a < nd; ++a)
    for (int b = 0; b <= a; ++b)
      for (int c = 0; c <= b; ++c)
        e[count++] = o3 + triangular3(dl[a]) + triangular2(dl[b]) + dl[c];
  dependentUpTo_[3] = count;
  for (int a = 0; a < nd; ++a)
    for (int b = 0; b <= a; ++b)
      for (int c = 0; c <= b; ++c)
        for (int d = 0; d <= c; ++d)
          e[count++] = o4 + triangular4(dl[a]) + triangular3(dl[b]) + triangular2(dl[c]) + dl[d];
  dependentUpTo_[4] = count;
}

// --- UnOp -------------------------------------------------------------------------------

UnOp::~UnOp()
{
  // Gives back the reference taken by tie1 or tiep1.
  release(u);
}

void UnOp::number_of_variables(int count)
{
  // Stops repeated descents when several parents share this node. It also means the operand must
  // be tied before sizing, since a second call with the same count does not reach it.
  if (count == n && dependency)
    return;
  Operator::number_of_variables(count);
  if (u)
    u->number_of_variables(count);
  else
    std::fprintf(stderr, "Error : \"%s\" is not linked.\n", getName());
}

const char* UnOp::getType()
{
  return "UnOp";
}

void UnOp::initialize_the_graph()
{
  // An unmarked node ends the walk, which relies on no marked operand lying below an unmarked
  // node. reset makes no such assumption and descends regardless of the marks.
  if (!calculated)
    return;
  calculated = 0;
  clearMarksOf(u);
}

void UnOp::analyze_dependencies()
{
  // An untied node stays unanalyzed, so the analysis can still run once an operand is there. The
  // flag array filled below comes from number_of_variables, which therefore has to run first.
  if (analyzed || !u)
    return;
  u->analyze_dependencies();
  for (int i = 0; i < n; ++i)
    dependency[i] = u->isDependent(i);
  dependenciesChanged();
  noteVariableReaders(std::initializer_list<Expression*>{u});
  analyzed = 1;
}

int UnOp::hasLeaves()
{
  return u ? u->hasLeaves() : 0;
}

void UnOp::check_pointers(FILE* out)
{
  if (u)
    u->check_pointers(out);
  else
    std::fprintf(stderr, "Error : \"%s\" is not linked.\n", getName());
}

void UnOp::reset()
{
  calculated = 0;
  if (u)
    u->reset();
}

void UnOp::set_variable_values(double* x)
{
  // Cuts the walk off at a node recorded as having no reader of the variables below it.
  if (!readsVariables_)
    return;
  if (u)
    u->set_variable_values(x);
  else
    std::fprintf(stderr, "Error : \"%s\" is not linked.\n", getName());
}

bool UnOp::reportUnlinked()
{
  std::fprintf(stderr, "Error : \"%s\" is is not linked to another expression.\n", getName());
  return true;
}

void UnOp::calculate(int)
{
  // This level writes neither a value nor derivatives; an operator that is to be evaluated has to
  // override both overloads.
  unlinked();
}

void UnOp::calculate(int, int)
{
  unlinked();
}

void UnOp::tie1(Expression& e)
{
  u = &e;
  // The operand is shared, not copied: the count lets it sit under several parents.
  u->retain();
}

void UnOp::tiep1(Expression* e)
{
  // Null is accepted and leaves the node unlinked, a state the walks test for.
  u = e;
  if (u)
    u->retain();
}

void UnOp::printFormula(FILE* out)
{
  printMargin(out);
  std::fprintf(out, "%s = f ( %s )\n", getName(), nameOf(u));
}

void UnOp::printFormulas(FILE* out)
{
  // The same mark serves both printing walks, so printing values straight after formulas shows
  // nothing unless the marks are cleared in between.
  if (calculated)
    return;
  printFormula(out);
  indent();
  if (u)
    u->printFormulas(out);
  deindent();
  calculated = 1;
}

void UnOp::printValues(FILE* out)
{
  if (calculated)
    return;
  printValue(out);
  indent();
  if (u)
    u->printValues(out);
  deindent();
  calculated = 1;
}

Expression* UnOp::findByName(const char* s)
{
  // The node itself is tried before its operand, so the match nearest the root on this path is
  // returned.
  if (Expression* self = Expression::findByName(s))
    return self;
  return u ? u->findByName(s) : nullptr;
}

// --- BinOp ------------------------------------------------------------------------------

BinOp::~BinOp()
{
  release(u);
  release(v);
}

void BinOp::number_of_variables(int count)
{
  if (count == n && dependency)
    return;
  Operator::number_of_variables(count);
  if (u)
    u->number_of_variables(count);
  else
    std::fprintf(stderr, "Error : \"%s\" is not linked.\n", getName());
  if (v)
    v->number_of_variables(count);
  else
    std::fprintf(stderr, "Error : \"%s\" is not linked.\n", getName());
}

const char* BinOp::getType()
{
  return "BinOp";
}

void BinOp::initialize_the_graph()
{
  if (!calculated)
    return;
  calculated = 0;
  clearMarksOf(u);
  clearMarksOf(v);
}

void BinOp::analyze_dependencies()
{
  if (analyzed)
    return;
  if (u)
    u->analyze_dependencies();
  if (v)
    v->analyze_dependencies();
  // Operands are analyzed first because their flags are merged here. If u depends on variable 0
  // and v on 0 and 2, the result for n = 3 is 1, 0, 1. A missing operand adds no dependence, and
  // the node still counts as analyzed.
  for (int i = 0; i < n; ++i)
    dependency[i] = (u && u->isDependent(i)) || (v && v->isDependent(i)) ? 1 : 0;
  dependenciesChanged();
  noteVariableReaders(std::initializer_list<Expression*>{u, v});
  analyzed = 1;
}

int BinOp::hasLeaves()
{
  return (u && u->hasLeaves()) || (v && v->hasLeaves()) ? 1 : 0;
}

void BinOp::check_pointers(FILE* out)
{
  if (u)
    u->check_pointers(out);
  else
    std::fprintf(out, "Error : \"%s\" (u) is not linked to another expression.\n", getName());
  if (v)
    v->check_pointers(out);
  else
    std::fprintf(out, "Error : \"%s\" (v) is not linked to another expression.\n", getName());
}

void BinOp::reset()
{
  calculated = 0;
  if (u)
    u->reset();
  if (v)
    v->reset();
}

void BinOp::set_variable_values(double* x)
{
  if (!readsVariables_)
    return;
  if (u)
    u->set_variable_values(x);
  if (v)
    v->set_variable_values(x);
}

bool BinOp::reportUnlinked()
{
  std::fprintf(stderr, "Error : \"%s\" is is not linked to another expression.\n", getName());
  return true;
}

void BinOp::calculate(int)
{
  unlinked();
}

void BinOp::calculate(int, int)
{
  unlinked();
}

void BinOp::tie2(Expression& a, Expression& b)
{
  u = &a;
  v = &b;
  u->retain();
  v->retain();
}

void BinOp::tiep2(Expression* a, Expression* b)
{
  u = a;
  v = b;
  if (u)
    u->retain();
  if (v)
    v->retain();
}

void BinOp::untie()
{
  // Releases what tie2 or tiep2 retained. Do this before tying new operands, because tying only
  // overwrites the pointers.
  release(u);
  release(v);
}

void BinOp::printFormula(FILE* out)
{
  printMargin(out);
  std::fprintf(out, "%s = f ( %s , %s )\n", getName(), nameOf(u), nameOf(v));
}

void BinOp::printFormulas(FILE* out)
{
  if (calculated)
    return;
  printFormula(out);
  indent();
  if (u)
    u->printFormulas(out);
  if (v)
    v->printFormulas(out);
  deindent();
  calculated = 1;
}

void BinOp::printValues(FILE* out)
{
  if (calculated)
    return;
  printValue(out);
  indent();
  if (u)
    u->printValues(out);
  if (v)
    v->printValues(out);
  deindent();
  calculated = 1;
}

Expression* BinOp::findByName(const char* s)
{
  if (Expression* self = Expression::findByName(s))
    return self;
  // The first operand is searched completely before the second, so with duplicate names the match
  // under u wins.
  if (u)
    if (Expression* found = u->findByName(s))
      return found;
  return v ? v->findByName(s) : nullptr;
}

// --- MultOp -----------------------------------------------------------------------------

MultOp::~MultOp() = default;

void MultOp::number_of_terms(int count)
{
  // A negative count is stored as 0, so loops over the terms simply do not run.
  m = count < 0 ? 0 : count;
}

// --- Leaf -------------------------------------------------------------------------------

Leaf::~Leaf() = default;

const char* Leaf::getType()
{
  return "Leaf";
}

int Leaf::hasLeaves()
{
  return 1;
}

int Leaf::readsVariables()
{
  // A leaf ignores the variable vector; its value and derivatives are written directly, for
  // instance by the helpers below.
  return 0;
}

void Leaf::set_variable_values(double*) {}

void Leaf::printFormula(FILE* out)
{
  printMargin(out);
  std::fprintf(out, "%s (Leaf)\n", getName());
}

void Leaf::writeReciprocal(int index, double c, double x)
{
  // Writes c / x with its four pure derivatives, whatever order is wanted; x must not be zero. For
  // c = 8 and x = 2 the entries are 4, -2, 2, -3, 6.
  const double r = 1.0 / x;
  const double v = c * r;
  value = v;
  *dv(index) = -v * r;
  *dv(index, index) = 2.0 * v * r * r;
  *dv(index, index, index) = -6.0 * v * r * r * r;
  *dv(index, index, index, index) = 24.0 * v * r * r * r * r;
}

void Leaf::writeLogReciprocal(int index, double c, double x, int from, int to)
{
  const double r = 1.0 / x;
  // This is ln(c / x), so c and x need the same sign and neither may be zero. The constant affects
  // only the value: at x = 2 the derivatives are -0.5, 0.25, -0.25, 0.375 for any c.
  const double d[5] = {std::log(c * r), -r, r * r, -2.0 * r * r * r, 6.0 * r * r * r * r};
  writePure(index, d, from, to);
}

void Leaf::writeInversePower(int index, double c, double x, int p, int from, int to)
{
  const double r = 1.0 / x;
  double d[5];
  d[0] = c;
  for (int k = 0; k < p; ++k)
    d[0] *= r;
  // Each derivative of c x^-p follows from the one before, so all are computed even when only the
  // higher orders are written. With c = 8, p = 2, x = 2 they run 2, -2, 3, -6, 15.
  for (int k = 1; k <= 4; ++k)
    d[k] = d[k - 1] * -(p + k - 1) * r;
  writePure(index, d, from, to);
}

double* Leaf::pureEntry(int index, int order)
{
  switch (order) {
  case 0:
    return dv();
  case 1:
    return dv(index);
  case 2:
    return dv(index, index);
  case 3:
    return dv(index, index, index);
  default:
    return dv(index, index, index, index);
  }
}

void Leaf::writePure(int index, const double d[5], int from, int to)
{
  // Orders are clamped to 0 .. 4, and from > to writes nothing. Entries outside the range keep
  // what they held, so a caller can add higher orders without rewriting the lower ones.
  for (int k = from < 0 ? 0 : from; k <= to && k <= 4; ++k)
    *pureEntry(index, k) = d[k];
}

}  // namespace kaldux
