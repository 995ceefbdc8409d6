#pragma once
// MixingSum<K, Mono>: what the mixing sums of degree K share (SumX2 .. SumX5 derive from
// it): the lower-triangular array of coefficient expressions, one per sorted tuple
// i >= j >= ... of the block, the tuple walk of an evaluation, the graph walks over the
// coefficients and their release.
//
// Set-up, either
//   defineXVariables(start, m), then tie one coefficient per sorted tuple; or
//   number_of_terms(m), starting_index(start), then hand over a whole array (tiex) made by
//   the allocator of the degree (expression_sym2alloc .. sym5alloc, Expr.h).
// Then, as for every node, number_of_variables(n) and analyze_dependencies() from the root.
// Before each evaluation the owner clears the graph's marks, hands down the variables (the
// monomial copies the block from them) or, after that, set_xvariables(x); set_xvariables
// clears the marks of the sum and its coefficients itself, so that it may also come first.
//
// Ownership: tying never retains a coefficient. The array, made here or adopted, belongs to
// the sum, which frees it with the matching disposer. Destroying a sum that is still
// retained only gives up that reference (and frees the array); destroying one with count 0
// releases every tied coefficient in array order (a count that falls from 1 to 0 deletes it).
//
// A missing coefficient, a block outside the variables or a coefficient sized for another
// graph is a set-up error: the evaluation leaves the sum's value and derivatives 0 and names
// the sum and the indices once.

#include <cstdio>
#include <vector>

#include "kaldux/expression/Expr.h"
#include "kaldux/expression/SumF.h"

namespace kaldux {

// The coefficient array of K indices: Expression** for one, Expression*** for two ...
template <int K>
struct CoefficientArray {
  using type = typename CoefficientArray<K - 1>::type*;
};
template <>
struct CoefficientArray<1> {
  using type = Expression**;
};

template <int K, class Mono>
class MixingSum : public SumF {
public:
  using Array = typename CoefficientArray<K>::type;

  ~MixingSum() override;

  // The block (start, m) and a new array of null entries.
  void defineXVariables(int start, int m);
  // Adopts an array of m rows from the allocator of the degree: no copy, no retain.
  void tiex(Array array);
  // The array held, or null.
  Array getCoefficients() const { return array_; }

  void number_of_variables(int n) override;
  void initialize_the_graph() override;
  void analyze_dependencies() override;
  void reset() override;
  void set_variable_values(double* x) override;
  void calculate(int order) override;
  void calculate(int order, int index) override;
  void printFormulas(FILE* out) override;
  void printValues(FILE* out) override;
  Expression* findByName(const char* s) override;
  void number_of_xvariables(int m) override;
  void starting_index(int start) override;
  void set_xvariables(double* x) override;

protected:
  // One sorted tuple of an evaluation, in the order the sum adds them.
  struct Tuple {
    int index[K];
    short code;
    double weight;
  };

  // cleanAllOrders: calculate(order) cleans all four orders, not only up to the order.
  explicit MixingSum(bool cleanAllOrders = false);

  // The entry of a tuple (indices non-increasing), null when untied or outside the array.
  Expression* entry(const int* index) const;
  // Stores e at the tuple; false, with the index message, for indices outside the array.
  bool tieAt(const int* index, Expression* e);
  // Calls f(index, slot) for every slot in array order; f returns false to skip the rest of
  // the innermost row.
  template <class F>
  void forEachSlot(F&& f) const;
  // The tuples of an evaluation for the current m.
  const std::vector<Tuple>& tuples() const { return tuples_; }
  // The formula line in tuple order: the margin, "<name> = ", then " %s x.. " for a
  // one-component tuple (after "+ " unless it is the first), "+ <weight> %s x.. " with
  // weightFormat for the others, "+ ??? x.. " for an untied entry.
  void printTupleFormula(FILE* out, const char* weightFormat);
  // The pointer check: a line when there is no array, every tied coefficient's own check,
  // and untiedLine(index) for an untied entry, after which the rest of its innermost row
  // is skipped when skipRestOfRow.
  template <class Line>
  void checkEachEntry(FILE* out, bool skipRestOfRow, Line&& untiedLine);
  // The pointer check of the sums that name an untied entry
  // "Error : "<name>" (i,j,..) is not linked." and skip the rest of its row.
  void checkPointersByRow(FILE* out);
  Mono& mono() { return *mono_; }

private:
  void releaseArray();
  // printFormulas and printValues: the sum's own line, then each tied coefficient's walk.
  void printWalk(FILE* out, void (Expression::*own)(FILE*), void (Expression::*walk)(FILE*));
  void buildTuples();
  // A set-up error of the evaluation, printed once until the set-up changes.
  void complain(const char* format, const int* index = nullptr, int extra = -1);
  // Checks what an evaluation needs and computes the coefficients (order, or along index
  // when alongIndex >= 0); false after a complaint.
  bool prepareCoefficients(int order, int alongIndex);
  void addTuples(int order, int alongIndex);

  Mono* mono_ = nullptr;
  Array array_ = nullptr;
  int rows_ = 0;  // dimension of the array held
  std::vector<Tuple> tuples_;
  bool cleanAllOrders_;
  bool complained_ = false;
};

// --- Implementation of the template walk ---------------------------------------------------

namespace detail {

// Visits the slots of an array of L levels whose level has count rows, in array order.
template <int L, class F>
void walkSlots(typename CoefficientArray<L>::type a, int count, int* index, int depth, F& f)
{
  for (int i = 0; i < count; ++i) {
    index[depth] = i;
    if constexpr (L == 1) {
      if (!f(static_cast<const int*>(index), a[i]))
        return;
    } else {
      walkSlots<L - 1>(a[i], i + 1, index, depth + 1, f);
    }
  }
}

}  // namespace detail

template <int K, class Mono>
template <class F>
void MixingSum<K, Mono>::forEachSlot(F&& f) const
{
  if (!array_)
    return;
  int index[K] = {};
  detail::walkSlots<K>(array_, rows_, index, 0, f);
}

template <int K, class Mono>
template <class Line>
void MixingSum<K, Mono>::checkEachEntry(FILE* out, bool skipRestOfRow, Line&& untiedLine)
{
  if (!array_ && m > 0)
    std::fprintf(out, "Error : \"%s\" has no coefficient array.\n", getName());
  forEachSlot([&](const int* index, Expression*& e) {
    if (e) {
      e->check_pointers(out);
      return true;
    }
    untiedLine(index);
    return !skipRestOfRow;
  });
}

}  // namespace kaldux
