/*
 * Stores pointers to expression nodes under one to five non-increasing indices, keeping one slot
 * for each sorted tuple. The container classes pack their index arguments into an array and pass
 * it to a shared template, which checks the tuple and maps it to a place in one flat array; the
 * size must be set before any slot is asked for. Separate allocators build the same triangular
 * shapes as nested raw pointer arrays, which the caller releases with the matching dispose
 * function and the same n.
 */
#include "kaldux/expression/Expr.h"

#include <cstdio>
#include <new>

#include "kaldux/expression/Expression.h"
#include "kaldux/platform/Fatal.h"

namespace kaldux {

namespace {

// Multiplies and divides in turn without a remainder, because after step r the product b is itself
// the binomial of n - k + r over r. For n = 5, k = 2 it goes 4, then 4 * 5 / 2 = 10. The zero for
// n < k is what an index of 0 contributes to a position.
long long binomial(long long n, int k)
{
  if (n < k)
    return 0;
  long long b = 1;
  for (int r = 1; r <= k; ++r)
    b = b * (n - k + r) / r;
  return b;
}

// Position of a non-increasing tuple of Rank indices in the enumeration i, j <= i, ...
template <int Rank>
long long position(const int* index)
{
  // Each term counts the tuples that share the earlier indices but have a smaller index at place
  // r. For the pair (3, 1) this is C(4, 2) + C(1, 1) = 6 + 1 = 7: six pairs start with 0, 1 or 2,
  // and (3, 0) comes just before.
  long long p = 0;
  for (int r = 0; r < Rank; ++r)
    p += binomial(index[r] + Rank - r - 1, Rank - r);
  return p;
}

}  // namespace

namespace detail {

template <int Rank>
void ExprFamily<Rank>::setSize(int n)
{
  size = n < 0 ? 0 : n;
  // Size 4 with two indices gives C(5, 2) = 10 slots. Every slot restarts at null, so earlier
  // entries are dropped without deleting their nodes, and slot addresses obtained before must not
  // be used again.
  elements.assign(static_cast<size_t>(binomial(size + Rank - 1, Rank)), nullptr);
}

template <int Rank>
void ExprFamily<Rank>::setName(const char* s)
{
  named = s != nullptr;
  name = s ? s : "";
}

template <int Rank>
const char* ExprFamily<Rank>::getName() const
{
  return named ? name.c_str() : "noname";
}

// The three tests together put every index in 0..size-1: the first bounds the largest, the second
// makes the rest no larger, the third excludes negatives. The position formula is valid only for
// such tuples.
template <int Rank>
void ExprFamily<Rank>::checkIndices(const int* index) const
{
  static const char* const labels[5] = {"i", "j", "k", "l", "m"};
  if (index[0] >= size) {
    std::fprintf(stderr, "Expression 1D %s :\n", getName());
    std::fprintf(stderr, "\tIndex %d too high for the dimension (%d).\n", index[0], size);
    std::fprintf(stderr, "\tYou have probably missed a setSize instruction.\n");
    fatal(stderr, "\tThis is a serious problem. Correct it immediately.\n");
  }
  for (int r = 1; r < Rank; ++r)
    if (index[r] > index[r - 1]) {
      std::fprintf(stderr, "Expression 1D %s :\n", getName());
      std::fprintf(stderr, "\tIndex (%s) %d than index (%s) %d.\n", labels[r], index[r],
                   labels[r - 1], index[r - 1]);
      fatal(stderr, "\tThis is a serious problem. Verify your code.\n");
    }
  for (int r = 0; r < Rank; ++r)
    if (index[r] < 0) {
      std::fprintf(stderr, "Expression 1D %s :\n", getName());
      std::fprintf(stderr, "\tIndex (%s) %d is negative.\n", labels[r], index[r]);
      fatal(stderr, "\tThis is a serious problem. Verify your code.\n");
    }
}

template <int Rank>
Expression** ExprFamily<Rank>::slot(const int* index)
{
  checkIndices(index);
  return &elements[static_cast<size_t>(position<Rank>(index))];
}

// Gives the stored node the family name followed by its tuple, such as x(3,1) for a family x. The
// indices are checked even when the family has no name or the slot is empty, the two cases where
// nothing is renamed.
template <int Rank>
void ExprFamily<Rank>::nameElement(const int* index)
{
  Expression* node = *slot(index);
  if (!named || !node)
    return;
  std::string full = name + "(";
  for (int r = 0; r < Rank; ++r) {
    if (r)
      full += ',';
    full += std::to_string(index[r]);
  }
  full += ')';
  node->setName(full.c_str());
}

// The member templates are defined in this source file, so other sources can link only against the
// ranks instantiated here; a further rank needs its own line.
template class ExprFamily<1>;
template class ExprFamily<2>;
template class ExprFamily<3>;
template class ExprFamily<4>;
template class ExprFamily<5>;

}  // namespace detail

// --- The containers -----------------------------------------------------------------------

Expression** Expr1::operator()(int i)
{
  const int index[1] = {i};
  return slot(index);
}

void Expr1::check_index(int i) const
{
  const int index[1] = {i};
  checkIndices(index);
}

void Expr1::setName(int i)
{
  const int index[1] = {i};
  nameElement(index);
}

Expression** Expr2::operator()(int i, int j)
{
  const int index[2] = {i, j};
  return slot(index);
}

void Expr2::check_index(int i, int j) const
{
  const int index[2] = {i, j};
  checkIndices(index);
}

void Expr2::setName(int i, int j)
{
  const int index[2] = {i, j};
  nameElement(index);
}

Expression** Expr3::operator()(int i, int j, int k)
{
  const int index[3] = {i, j, k};
  return slot(index);
}

void Expr3::check_index(int i, int j, int k) const
{
  const int index[3] = {i, j, k};
  checkIndices(index);
}

void Expr3::setName(int i, int j, int k)
{
  const int index[3] = {i, j, k};
  nameElement(index);
}

Expression** Expr4::operator()(int i, int j, int k, int l)
{
  const int index[4] = {i, j, k, l};
  return slot(index);
}

void Expr4::check_index(int i, int j, int k, int l) const
{
  const int index[4] = {i, j, k, l};
  checkIndices(index);
}

void Expr4::setName(int i, int j, int k, int l)
{
  const int index[4] = {i, j, k, l};
  nameElement(index);
}

Expression** Expr5::operator()(int i, int j, int k, int l, int m)
{
  const int index[5] = {i, j, k, l, m};
  return slot(index);
}

void Expr5::check_index(int i, int j, int k, int l, int m) const
{
  const int index[5] = {i, j, k, l, m};
  checkIndices(index);
}

void Expr5::setName(int i, int j, int k, int l, int m)
{
  const int index[5] = {i, j, k, l, m};
  nameElement(index);
}

// --- Allocators -------------------------------------------------------------------------

namespace {

template <class T>
T* nulls(long long n)
{
  if (n < 0)
    n = 0;
  // The trailing parentheses set every element to null, and nothrow turns an allocation failure
  // into the null tested below.
  T* p = new (std::nothrow) T[static_cast<size_t>(n)]();
  if (!p)
    fatal(stdout, "Memory allocation failure\n");
  return p;
}

}  // namespace

void expression_allocate(Expression*** array, int n)
{
  *array = nulls<Expression*>(n);
}

void expression_sym2alloc(Expression**** array, int n)
{
  Expression*** rows = nulls<Expression**>(n);
  if (n > 0) {
    Expression** block = nulls<Expression*>(binomial(n + 1, 2));
    // All rows share one block, row i starting after the 1 + 2 + ... + i entries of the rows
    // before it; row 3 starts at entry 6.
    for (int i = 0; i < n; ++i)
      rows[i] = block + i * (i + 1) / 2;
  }
  *array = rows;
}

void expression_sym3alloc(Expression***** array, int n)
{
  Expression**** t = nulls<Expression***>(n);
  for (int i = 0; i < n; ++i) {
    t[i] = nulls<Expression**>(i + 1);
    for (int j = 0; j <= i; ++j)
      t[i][j] = nulls<Expression*>(j + 1);
  }
  *array = t;
}

void expression_sym4alloc(Expression****** array, int n)
{
  Expression***** t = nulls<Expression****>(n);
  // Element i holds a three-index array of size i + 1, which keeps the following indices at or
  // below i.
  for (int i = 0; i < n; ++i)
    expression_sym3alloc(&t[i], i + 1);
  *array = t;
}

void expression_sym5alloc(Expression******* array, int n)
{
  Expression****** t = nulls<Expression*****>(n);
  for (int i = 0; i < n; ++i)
    expression_sym4alloc(&t[i], i + 1);
  *array = t;
}

// Like the other dispose functions, frees the pointer array only; the nodes it points to remain
// the caller's.
void expression_dispose(Expression** array)
{
  delete[] array;
}

void expression_dispose_sym2(Expression*** array, int n)
{
  if (!array)
    return;
  // Row 0 is the start of the shared block, so this one delete frees all rows. With n = 0 there is
  // no row to read.
  if (n > 0)
    delete[] array[0];
  delete[] array;
}

void expression_dispose_sym3(Expression**** array, int n)
{
  if (!array)
    return;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j <= i; ++j)
      delete[] array[i][j];
    delete[] array[i];
  }
  delete[] array;
}

void expression_dispose_sym4(Expression***** array, int n)
{
  if (!array)
    return;
  for (int i = 0; i < n; ++i)
    expression_dispose_sym3(array[i], i + 1);
  delete[] array;
}

void expression_dispose_sym5(Expression****** array, int n)
{
  if (!array)
    return;
  for (int i = 0; i < n; ++i)
    expression_dispose_sym4(array[i], i + 1);
  delete[] array;
}

}  // namespace kaldux
