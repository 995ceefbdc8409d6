/*
 * Evaluates a symmetric sum of degree K over the variables of a block, in which the coefficient of
 * each product is itself an expression. Set-up fixes the number of x variables and builds the list
 * of sorted index tuples with their weights, then an array of coefficient slots is allocated or
 * tied, the slots are filled and the node is sized. calculate first checks and evaluates the
 * coefficients, then goes through the tuples, pointing one reused monomial node at each and
 * passing it on with its coefficient and weight. Set-up errors are reported on stderr, once until
 * the set-up changes.
 */
#include "kaldux/expression/MixingSum.h"

#include <algorithm>
#include <functional>

#include "kaldux/expression/VarX2.h"
#include "kaldux/expression/VarX3.h"
#include "kaldux/expression/VarX4.h"
#include "kaldux/expression/VarX5.h"

namespace kaldux {

namespace {

void printTuple(FILE* out, const int* index, int k)
{
  std::fprintf(out, "(");
  for (int p = 0; p < k; ++p)
    std::fprintf(out, p ? ",%d" : "%d", index[p]);
  std::fprintf(out, ")");
}

// The branch must be chosen at compile time, because the array type differs with K and only the
// matching call would compile. Any K other than 2, 3 or 4 falls through to the version for 5.
template <int K>
void allocateArray(typename CoefficientArray<K>::type* array, int m)
{
  if constexpr (K == 2)
    expression_sym2alloc(array, m);
  else if constexpr (K == 3)
    expression_sym3alloc(array, m);
  else if constexpr (K == 4)
    expression_sym4alloc(array, m);
  else
    expression_sym5alloc(array, m);
}

template <int K>
void disposeArray(typename CoefficientArray<K>::type array, int m)
{
  if constexpr (K == 2)
    expression_dispose_sym2(array, m);
  else if constexpr (K == 3)
    expression_dispose_sym3(array, m);
  else if constexpr (K == 4)
    expression_dispose_sym4(array, m);
  else
    expression_dispose_sym5(array, m);
}

}  // namespace

template <int K, class Mono>
MixingSum<K, Mono>::MixingSum(bool cleanAllOrders) : cleanAllOrders_(cleanAllOrders)
{
  auto node = std::make_unique<Mono>();
  // The typed pointer has to be taken before the move empties node. It stays valid afterwards,
  // since ownership changes hands but the object does not move.
  mono_ = node.get();
  monomial = std::move(node);
}

template <int K, class Mono>
MixingSum<K, Mono>::~MixingSum()
{
  if (ref_count > 0) {
    --ref_count;
  } else {
    // A coefficient tied at several entries is deleted once, after its last reference.
    std::vector<Expression*> last;
    forEachSlot([&](const int*, Expression*& slot) {
      // A slot is emptied as soon as its reference is dropped. Deletion waits until the walk is
      // over, so a coefficient tied at several entries is still alive when its later slots are
      // reached.
      if (slot && dropReference(slot))
        last.push_back(slot);
      slot = nullptr;
      return true;
    });
    for (Expression* e : last)
      delete e;
  }
  // The array goes last, because the walk above reaches the slots through it.
  releaseArray();
}

template <int K, class Mono>
void MixingSum<K, Mono>::releaseArray()
{
  // Uses rows_, the size the array was made with, since m may already hold a new count by now.
  disposeArray<K>(array_, rows_);
  array_ = nullptr;
  rows_ = 0;
}

// --- Set-up -------------------------------------------------------------------------------

template <int K, class Mono>
void MixingSum<K, Mono>::buildTuples()
{
  // For each set of distinct components i > j > ... (nested loops), the ways of writing K
  // as their exponents, the exponent of the largest component first and largest first.
  tuples_.clear();
  int distinct[K];
  int exponent[K];
  double factorial[K + 1] = {1};
  for (int r = 1; r <= K; ++r)
    factorial[r] = factorial[r - 1] * r;
  // Shares the remaining exponent among the components from part onwards and stores a tuple when
  // the last one takes what is left. For K = 3 and components 2 and 0 it yields (2,2,0) and then
  // (2,0,0).
  std::function<void(int, int, int)> compose = [&](int part, int parts, int left) {
    if (part == parts - 1) {
      exponent[part] = left;
      Tuple t{};
      int p = 0;
      double weight = factorial[K];
      for (int g = 0; g < parts; ++g) {
        // The weight is K! divided by the factorials of the exponents, the number of orderings the
        // sorted tuple stands for. For K = 3, (2,2,0) gets 6 / 2 = 3, (2,1,0) gets 6 and (1,1,1)
        // gets 1.
        weight /= factorial[exponent[g]];
        for (int e = 0; e < exponent[g]; ++e)
          t.index[p++] = distinct[g];
      }
      // One bit for each neighbouring pair of indices that differ, the first pair in the highest
      // bit. For K = 3, (1,1,1) has code 0, (2,2,0) code 1, (2,0,0) code 2 and (2,1,0) code 3.
      short code = 0;
      for (int q = 0; q + 1 < K; ++q)
        if (t.index[q] != t.index[q + 1])
          code = static_cast<short>(code + (1 << (K - 2 - q)));
      t.code = code;
      t.weight = weight;
      tuples_.push_back(t);
      return;
    }
    // The upper limit leaves at least 1 for each component still to come: with K = 5 and three
    // components the first exponent starts at 3.
    for (int e = left - (parts - part - 1); e >= 1; --e) {
      exponent[part] = e;
      compose(part + 1, parts, left - e);
    }
  };
  std::function<void(int)> visit = [&](int parts) {
    compose(0, parts, K);
    if (parts == K)
      return;
    // Taking only smaller components than the last one keeps the set strictly descending, so no
    // set is visited twice.
    for (int next = 0; next < distinct[parts - 1]; ++next) {
      distinct[parts] = next;
      visit(parts + 1);
    }
  };
  for (int i = 0; i < m; ++i) {
    distinct[0] = i;
    visit(1);
  }
}

// Changes m, the monomial and the tuple list but not the coefficient array. Until an array of the
// new size is in place, prepareCoefficients refuses to evaluate.
template <int K, class Mono>
void MixingSum<K, Mono>::number_of_xvariables(int count)
{
  MultOp::number_of_terms(count);
  mono_->number_of_terms(m);
  buildTuples();
  complained_ = false;
}

template <int K, class Mono>
void MixingSum<K, Mono>::starting_index(int start)
{
  mono_->starting_index(start);
  complained_ = false;
}

template <int K, class Mono>
void MixingSum<K, Mono>::defineXVariables(int start, int count)
{
  // The new count must be set before the allocation, which uses m. The old array is still released
  // with its own size, kept in rows_.
  number_of_xvariables(count);
  starting_index(start);
  releaseArray();
  allocateArray<K>(&array_, m);
  rows_ = m;
}

template <int K, class Mono>
void MixingSum<K, Mono>::tiex(Array array)
{
  // Tying the array already held must do nothing, as releasing it first would destroy what is
  // being tied.
  if (array == array_)
    return;
  releaseArray();
  array_ = array;
  // The array does not carry its size, so it is taken to have m rows. The number of x variables
  // must therefore be set before it is tied.
  rows_ = array ? m : 0;
  complained_ = false;
}

// Gives null for a tuple that is out of range or not in descending order, such as (0,1) for K = 2,
// because the rows are triangular and have no such element.
template <int K, class Mono>
Expression* MixingSum<K, Mono>::entry(const int* index) const
{
  if (!array_ || index[0] < 0 || index[0] >= rows_)
    return nullptr;
  for (int p = 1; p < K; ++p)
    if (index[p] < 0 || index[p] > index[p - 1])
      return nullptr;
  auto a = array_;
  if constexpr (K == 2)
    return a[index[0]][index[1]];
  else if constexpr (K == 3)
    return a[index[0]][index[1]][index[2]];
  else if constexpr (K == 4)
    return a[index[0]][index[1]][index[2]][index[3]];
  else
    return a[index[0]][index[1]][index[2]][index[3]][index[4]];
}

// Stores the pointer without taking a reference, while the destructor drops one for each linked
// slot, so the caller has to provide it. Bad indices are reported and leave the array unchanged.
template <int K, class Mono>
bool MixingSum<K, Mono>::tieAt(const int* index, Expression* e)
{
  bool inside = array_ && index[0] >= 0 && index[0] < std::min(rows_, m);
  for (int p = 1; inside && p < K; ++p)
    inside = index[p] >= 0 && index[p] <= index[p - 1];
  if (!inside) {
    std::fprintf(stderr, "Error : bad ");
    for (int p = 0; p < K; ++p)
      std::fprintf(stderr, p == 0 ? "%d" : (p == K - 1 ? " and %d" : ", %d"), index[p]);
    std::fprintf(stderr, " indexes are specified to %s.\n", getName());
    return false;
  }
  auto a = array_;
  if constexpr (K == 2)
    a[index[0]][index[1]] = e;
  else if constexpr (K == 3)
    a[index[0]][index[1]][index[2]] = e;
  else if constexpr (K == 4)
    a[index[0]][index[1]][index[2]][index[3]] = e;
  else
    a[index[0]][index[1]][index[2]][index[3]][index[4]] = e;
  complained_ = false;
  return true;
}

// Reports only the first problem since the last change of the set-up, so repeated evaluations do
// not flood stderr. A coefficient sized for 4 variables in a sum over 5 is reported as "(1,0) is
// sized for 4 variables, not 5."
template <int K, class Mono>
void MixingSum<K, Mono>::complain(const char* what, const int* index, int extra)
{
  if (complained_)
    return;
  complained_ = true;
  if (index) {
    std::fprintf(stderr, "Error : \"%s\" ", getName());
    printTuple(stderr, index, K);
    if (extra >= 0)
      std::fprintf(stderr, " %s %d variables, not %d.\n", what, extra, n);
    else
      std::fprintf(stderr, " %s\n", what);
    return;
  }
  std::fprintf(stderr, "Error : \"%s\" %s\n", getName(), what);
}

// --- Graph walks ----------------------------------------------------------------------------

template <int K, class Mono>
void MixingSum<K, Mono>::number_of_variables(int count)
{
  const int before = n;
  complained_ = false;
  Operator::number_of_variables(count);
  forEachSlot([&](const int* index, Expression*& e) {
    if (e)
      e->number_of_variables(count);
    else
      complain("is not linked.", index);
    return true;
  });
  mono_->number_of_variables(count);
  // The work storage is made again only on the first sizing or when the number of variables has
  // changed.
  if (n != before || before == 0)
    sizeWork();
}

template <int K, class Mono>
void MixingSum<K, Mono>::initialize_the_graph()
{
  if (!calculated)
    return;
  calculated = 0;
  forEachSlot([](const int*, Expression*& e) {
    clearMarksOf(e);
    return true;
  });
}

template <int K, class Mono>
void MixingSum<K, Mono>::analyze_dependencies()
{
  if (analyzed)
    return;
  forEachSlot([](const int*, Expression*& e) {
    if (e)
      e->analyze_dependencies();
    return true;
  });
  for (int v = 0; v < n; ++v) {
    // A variable of the x block counts as a dependency even if no coefficient reads it, since the
    // monomials contain it.
    int flag = mono_->inBlock(v) ? 1 : 0;
    forEachSlot([&](const int*, Expression*& e) {
      if (e && e->isDependent(v))
        flag = 1;
      return flag == 0;  // the rest of the row need not be asked
    });
    dependency[v] = flag;
  }
  dependenciesChanged();
  analyzed = 1;
}

// Goes down to the coefficients whether or not the node is marked, unlike initialize_the_graph,
// which stops at an unmarked node.
template <int K, class Mono>
void MixingSum<K, Mono>::reset()
{
  calculated = 0;
  forEachSlot([](const int*, Expression*& e) {
    if (e)
      e->reset();
    return true;
  });
  mono_->reset();
}

template <int K, class Mono>
void MixingSum<K, Mono>::set_variable_values(double* x)
{
  forEachSlot([&](const int* index, Expression*& e) {
    if (e)
      e->set_variable_values(x);
    else
      complain("is not linked.", index);
    return true;
  });
  mono_->set_variable_values(x);
}

template <int K, class Mono>
void MixingSum<K, Mono>::set_xvariables(double* x)
{
  mono_->set_xvariables(x);
  // the coefficients' marks go with the sum's: a later clearing of the graph stops at an
  // unmarked node and would leave them holding the values of another state
  initialize_the_graph();
}

template <int K, class Mono>
Expression* MixingSum<K, Mono>::findByName(const char* s)
{
  if (Expression* self = Expression::findByName(s))
    return self;
  Expression* found = nullptr;
  // The walk continues after a match so that unlinked slots are still reported. The first match in
  // slot order is the one returned.
  forEachSlot([&](const int* index, Expression*& e) {
    if (!e)
      complain("is not linked.", index);
    else if (!found)
      found = e->findByName(s);
    return true;
  });
  return found;
}

// Prints the node with one method and its coefficients with another, using calculated as the
// visited mark so that a shared node appears once. The marks have to be cleared before the next
// evaluation, which would otherwise be skipped.
template <int K, class Mono>
void MixingSum<K, Mono>::printWalk(FILE* out, void (Expression::*own)(FILE*),
                                   void (Expression::*walk)(FILE*))
{
  if (calculated)
    return;
  (this->*own)(out);
  indent();
  forEachSlot([&](const int*, Expression*& e) {
    if (e)
      (e->*walk)(out);
    return true;
  });
  deindent();
  calculated = 1;
}

template <int K, class Mono>
void MixingSum<K, Mono>::printFormulas(FILE* out)
{
  printWalk(out, &Expression::printFormula, &Expression::printFormulas);
}

template <int K, class Mono>
void MixingSum<K, Mono>::printValues(FILE* out)
{
  printWalk(out, &Expression::printValue, &Expression::printValues);
}

// weightFormat is used as a printf format with a single int argument, so it must hold exactly one
// integer conversion. With "%d" and K = 2, a coefficient named A at (1,0) prints as "+ 2 A x1 x0".
template <int K, class Mono>
void MixingSum<K, Mono>::printTupleFormula(FILE* out, const char* weightFormat)
{
  printMargin(out);
  std::fprintf(out, "%s = ", getName());
  for (const Tuple& t : tuples_) {
    Expression* e = entry(t.index);
    if (!e) {
      std::fprintf(out, "+ ???");
    } else if (t.code == 0) {
      if (t.index[0] > 0)
        std::fprintf(out, "+ ");
      std::fprintf(out, " %s", e->getName());
    } else {
      std::fprintf(out, "+ ");
      std::fprintf(out, weightFormat, static_cast<int>(t.weight));
      std::fprintf(out, " %s", e->getName());
    }
    for (int p = 0; p < K; ++p)
      std::fprintf(out, " x%d", t.index[p]);
    std::fprintf(out, " ");
  }
  std::fprintf(out, "\n");
}

template <int K, class Mono>
void MixingSum<K, Mono>::checkPointersByRow(FILE* out)
{
  checkEachEntry(out, true, [&](const int* index) {
    std::fprintf(out, "Error : \"%s\" ", getName());
    printTuple(out, index, K);
    std::fprintf(out, " is not linked.\n");
  });
}

// --- Evaluation -----------------------------------------------------------------------------

template <int K, class Mono>
bool MixingSum<K, Mono>::prepareCoefficients(int order, int alongIndex)
{
  if (!array_) {
    complain("has no coefficient array.");
    return false;
  }
  if (rows_ != m) {
    complain("has a coefficient array of another size than its x block.");
    return false;
  }
  if (!mono_->blockFits() || mono_->getNumberOfVariables() != n || !d1) {
    complain("has its x block outside its variables.");
    return false;
  }
  bool ready = true;
  forEachSlot([&](const int* index, Expression*& e) {
    if (!e) {
      complain("is not linked.", index);
      ready = false;
    } else if (e->getNumberOfVariables() != n) {
      complain("is sized for", index, e->getNumberOfVariables());
      ready = false;
    } else if (alongIndex >= 0) {
      e->calculate(order, alongIndex);
    } else {
      e->calculate(order);
    }
    // Returning false ends the walk at the first bad coefficient. Those before it have already
    // been evaluated, but none of them enters the sum.
    return ready;
  });
  return ready;
}

template <int K, class Mono>
void MixingSum<K, Mono>::addTuples(int order, int alongIndex)
{
  for (const Tuple& t : tuples_) {
    // One monomial node serves all tuples, so it has to be pointed at the tuple and recalculated
    // before its product is used. The coefficients need no such step, as prepareCoefficients has
    // already evaluated them.
    mono_->setTuple(t.index, t.code);
    mono_->calculate(order);
    current = entry(t.index);
    select();
    if (alongIndex >= 0)
      driveAlong(order, t.weight, alongIndex);
    else
      drive(order, t.weight);
  }
}

template <int K, class Mono>
void MixingSum<K, Mono>::calculate(int order)
{
  if (calculated)
    return;
  order = clampOrder(order);
  clean(cleanAllOrders_ ? 4 : order);
  if (prepareCoefficients(order, -1))
    addTuples(order, -1);
  // Set even when the preparation failed, so a badly linked sum is not tried again until its mark
  // is cleared.
  calculated = 1;
}

template <int K, class Mono>
void MixingSum<K, Mono>::calculate(int order, int index)
{
  if (calculated)
    return;
  order = clampOrder(order);
  // only the value and the pure entries of the variable change
  value = 0.0;
  if (index >= 0 && index < n && d1) {
    double* D = derivatives();
    for (int k = 1; k <= order; ++k)
      D[pureOffset(k, index)] = 0.0;
  }
  if (prepareCoefficients(order, index))
    addTuples(order, index);
  calculated = 1;
}

// The member bodies are visible only here, so other sources can link against just these four
// combinations. Another degree needs its own line here and its own branch wherever the code
// chooses by K.
template class MixingSum<2, VarX2>;
template class MixingSum<3, VarX3>;
template class MixingSum<4, VarX4>;
template class MixingSum<5, VarX5>;

}  // namespace kaldux
