/*
 * Supplies the storage and default behaviour that the node kinds of an expression graph build on.
 * number_of_variables lays out one zero-filled block with d1 to d4 pointing into it, and clean and
 * copy depend on orders 1 to 4 lying there consecutively. Evaluation and value printing share the
 * calculated mark, so marks have to be cleared between such passes. The print margin, error flag
 * and debug link are kept per thread and shared by the graphs of that thread.
 */
#include "kaldux/expression/Expression.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>

#include "kaldux/numeric/Allocate.h"
#include "kaldux/numeric/Equation.h"
#include "kaldux/platform/Fatal.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

thread_local int Expression::sMargin = 0;
thread_local int Expression::sError = 0;
thread_local Equation* Expression::sVarbox = nullptr;
thread_local void (Equation::*Expression::sVarcalc)(double*) = nullptr;

namespace {

// Sums the counts of sorted tuples for orders 1 to order. Each division is exact because count
// becomes a binomial coefficient. For n = 3 and order 4 the counts are 3, 6, 10 and 15, so the
// total is 34.
long long storedEntries(long long n, int order)
{
  long long total = 0;
  long long count = 1;
  // n, n(n+1)/2, n(n+1)(n+2)/6, n(n+1)(n+2)(n+3)/24
  for (int k = 1; k <= order; ++k) {
    count = count * (n + k - 1) / k;
    total += count;
  }
  return total;
}

}  // namespace

Expression::~Expression() = default;

void Expression::number_of_variables(int count)
{
  // An unchanged count leaves the stored derivatives as they are, and a negative one is ignored.
  if (count == n || count < 0)
    return;
  // The factor 4 in the limit below comes from triangular4, which multiplies by i + 3 before
  // dividing by 4, so its product reaches four times the offset it returns.
  long long total = storedEntries(count, sDerivOrder);
  // The accessors form offsets in int; keep every intermediate product in range.
  if (total > INT_MAX / 4)
    fatal(stdout, "Memory allocation failure\n");
  n = count;
  for (int k = 0; k <= 4; ++k)
    entriesUpTo_[k] = static_cast<int>(storedEntries(n, k));
  // Null pointers tell clean and copy that there is no derivative block to touch.
  if (n == 0) {
    storage_.reset();
    d1 = d2 = d3 = d4 = nullptr;
    return;
  }
  // The old block is freed here, so derivative addresses taken earlier through dv are invalid
  // after a change of count. The value itself is kept.
  storage_.reset(allocate(static_cast<int>(total)));
  // With n = 3, d2 starts at entry 3, d3 at 9 and d4 at 19, the same numbers as entriesUpTo_[1] to
  // entriesUpTo_[3].
  d1 = storage_.get();
  d2 = d1 + n;
  d3 = d2 + triangular2(n);
  d4 = d3 + triangular3(n);
}

double* Expression::dvp(int i, int j)
{
  if (i < j)
    std::swap(i, j);
  return dv(i, j);
}

double* Expression::dvp(int i, int j, int k)
{
  int t[3] = {i, j, k};
  std::sort(t, t + 3, std::greater<int>());
  return dv(t[0], t[1], t[2]);
}

double* Expression::dvp(int i, int j, int k, int l)
{
  int t[4] = {i, j, k, l};
  std::sort(t, t + 4, std::greater<int>());
  return dv(t[0], t[1], t[2], t[3]);
}

// Sorts a copy and leaves the caller's list alone. The indices {1, 4, 2} become 4, 2, 1 and select
// dv(4, 2, 1). With a count above 4 just the first four indices are used.
double* Expression::dvTuple(const int* indices, int count)
{
  int t[4] = {0, 0, 0, 0};
  for (int q = 0; q < count && q < 4; ++q) {  // insertion into descending order
    int at = q;
    while (at > 0 && t[at - 1] < indices[q]) {
      t[at] = t[at - 1];
      --at;
    }
    t[at] = indices[q];
  }
  switch (count) {
  case 0:
    return dv();
  case 1:
    return dv(t[0]);
  case 2:
    return dv(t[0], t[1]);
  case 3:
    return dv(t[0], t[1], t[2]);
  default:
    return dv(t[0], t[1], t[2], t[3]);
  }
}

// A null name makes the node unnamed again.
void Expression::setName(const char* s)
{
  if (named_)
    std::fprintf(stderr, "Rename %s expression to %s ?\n", name_.c_str(), s ? s : "noname");
  named_ = s != nullptr;
  name_ = s ? s : "";
}

const char* Expression::getName() const
{
  return named_ ? name_.c_str() : "noname";
}

// Orders above the given one keep their old entries, and an order outside 1 to 4 clears the value
// alone.
void Expression::clean(int order)
{
  value = 0.0;
  // Orders 1 to order form a prefix of the block, so one fill covers them.
  if (order >= 1 && order <= 4 && d1)
    std::fill(d1, d1 + storedUpTo(order), 0.0);
}

// The value is taken over in any case. Derivatives are skipped without notice when the counts
// differ, since the blocks would then have different shapes.
void Expression::copy(Expression* source, int order)
{
  value = source->value;
  if (order >= 1 && order <= 4 && d1 && source->n == n)
    std::copy(source->d1, source->d1 + storedUpTo(order), d1);
}

// The test uses the count before the decrement: 1 deletes the node, while 2 leaves it to its other
// holder. A node that was not retained goes from 0 to -1 and is not deleted. Since the pointer is
// cleared, a second call on it does nothing.
void Expression::release(Expression*& child)
{
  if (!child)
    return;
  int before = child->ref_count--;
  if (before == 1)
    delete child;
  child = nullptr;
}

// --- Debug link ---------------------------------------------------------------------

void Expression::setDebugLink(Equation* owner, void (Equation::*recompute)(double*))
{
  sVarbox = owner;
  sVarcalc = recompute;
}

void Expression::clearDebugLink(const Equation* owner)
{
  // The comparison keeps a link that another owner registered later from being cleared when an
  // earlier owner is destroyed.
  if (sVarbox == owner) {
    sVarbox = nullptr;
    sVarcalc = nullptr;
  }
}

void Expression::set_variables_for_leaves(double* x)
{
  if (sVarbox && sVarcalc)
    (sVarbox->*sVarcalc)(x);
}

// --- Base behaviour of the virtual operations ------------------------------------------

const char* Expression::getType()
{
  return "Expression";
}

void Expression::initialize_the_graph()
{
  calculated = 0;
}

void Expression::analyze_dependencies() {}

// Dependence is assumed for any variable unless a node kind overrides this.
int Expression::isDependent(int)
{
  return 1;
}

int Expression::hasLeaves()
{
  return 0;
}

void Expression::check_pointers(FILE*) {}

void Expression::reset()
{
  calculated = 0;
}

int Expression::readsVariables()
{
  return 1;
}

void Expression::set_variable_values(double*) {}

// Neither base version sets the mark or changes the value.
void Expression::calculate(int) {}

void Expression::calculate(int, int) {}

// The unsupported tie and scalar calls report on the standard error stream and return, so the
// caller continues with an unchanged node.
void Expression::tie1(Expression&)
{
  std::fprintf(stderr, "Error : \"tie (Expression &)\" is not implemented for %s\n", getName());
}

void Expression::tie2(Expression&, Expression&)
{
  std::fprintf(stderr, "Error : \"tie (Expression &, Expression &)\" is not implemented for %s\n",
               getName());
}

void Expression::tieList(Expression* const*, int)
{
  std::fprintf(stderr, "Error : \"tie (Expression *, ... )\" is not implemented for %s\n",
               getName());
}

void Expression::tie(int, Expression&)
{
  std::fprintf(stderr, "Error : \"tie (int, Expression &)\" is not implemented for %s\n",
               getName());
}

void Expression::tiep1(Expression*)
{
  std::fprintf(stderr, "Error : \"tie (Expression &)\" is not implemented for %s\n", getName());
}

void Expression::tiep2(Expression*, Expression*)
{
  std::fprintf(stderr, "Error : \"tie (Expression &, Expression &)\" is not implemented for %s\n",
               getName());
}

void Expression::set_scalars1(double)
{
  std::fprintf(stderr, "Error : \"set_scalars1 (double)\" is not implemented for %s\n", getName());
}

void Expression::set_scalars2(double, double)
{
  std::fprintf(stderr, "Error : \"set_scalars2 (double,double)\" is not implemented for %s\n",
               getName());
}

void Expression::set_scalars3(double, double, double)
{
  std::fprintf(stderr,
               "Error : \"set_scalars3 (double, double, double)\" is not implemented for %s\n",
               getName());
}

void Expression::setScalarList(const double*, int)
{
  std::fprintf(stderr, "Error : \"set_scalars_ (double, ...)\" is not implemented for %s\n",
               getName());
}

// --- Printing and lookup ---------------------------------------------------------------

void Expression::printMargin(FILE* out)
{
  // printf takes a negative width as left-justification to its absolute value, so the clamp keeps
  // an unmatched deindent from printing spaces.
  std::fprintf(out, "%*s", std::max(0, sMargin), "");
}

void Expression::printFormula(FILE* out)
{
  printMargin(out);
  std::fprintf(out, "%s\n", getName());
}

void Expression::printFormulas(FILE* out)
{
  // Clears the marks itself, unlike printValues, and leaves the node marked at the end.
  initialize_the_graph();
  indent();
  printFormula(out);
  deindent();
  calculated = 1;
}

void Expression::printValue(FILE* out)
{
  CNumericLocale c;
  printMargin(out);
  std::fprintf(out, "%s\t%14.10g\n", getName(), printable(value));
}

void Expression::printValues(FILE* out)
{
  // A node still marked from calculation or an earlier print is skipped, so reset has to come
  // first if it is to be printed.
  if (calculated)
    return;
  indent();
  printValue(out);
  deindent();
  calculated = 1;
}

// An unnamed node does not match, not even for "noname". The base looks at this node alone.
Expression* Expression::findByName(const char* s)
{
  return named_ && s && name_ == s ? this : nullptr;
}

void Expression::check_dependencies(FILE* out)
{
  std::fprintf(out, "Dependencies");
  if (named_)
    std::fprintf(out, " of %s\n", name_.c_str());
  else
    std::fprintf(out, "\n");
  for (int i = 0; i < n; ++i)
    std::fprintf(out, "\tvar %d : %d\n", i, isDependent(i));
  std::fprintf(out, "\n\n");
}

void Expression::checkDebugLink()
{
  if (hasLeaves() && (!sVarbox || !sVarcalc)) {
    std::fprintf(stderr,
                 "There are Node of type \"Leaf\" in the tree, but no function to calculate "
                 "them ! \n");
    std::fprintf(stderr, "Do not forget to call the setDebugLink () function\n");
    std::fprintf(stderr, "in the source code of your constructor.\n");
  }
}

}  // namespace kaldux
