#pragma once
// Monomial<K>: the monomial node of degree K (2 to 5) of a mixing sum. Pointed at a
// non-increasing tuple of block components with its coincidence code, it holds the monomial
// x_t0 x_t1 ... x_t(K-1) and its non-zero partial derivatives up to fourth order with respect
// to the whole variable vector, written at the variables start + component.
//
// Coincidence code of a tuple t0 >= t1 >= ... : for each neighbour pair (t_p, t_p+1),
// 2^(K-2-p) when the two differ. The code gives the distinct components and their exponents
// e_c; a code outside 0 .. 2^(K-1)-1 counts as 0 (one component, x_t0^K). An entry taking
// d_c derivatives in component c is
//     prod_c e_c! / (e_c - d_c)! x_c^(e_c - d_c)      when every d_c <= e_c, else 0,
// and only the entries this rule makes non-zero are written. Before the node takes the next
// tuple it zeroes exactly the entries of the previous one, at all four orders, so between
// tuples its storage is zero everywhere but at the current tuple's entries.
//
// The sum sizes the block and the node, refreshes the x values before each evaluation, and
// runs setTuple and calculate once per tuple: nothing is allocated there.

#include "kaldux/expression/VarF.h"

namespace kaldux {

template <int K>
class Monomial : public VarF {
  static_assert(K >= 2 && K <= 5, "mixing sums have degree 2 to 5");

public:
  static constexpr int kCodes = 1 << (K - 1);

  Monomial() = default;
  ~Monomial() override;

  // Resizing forgets the entries of the current tuple along with the old storage.
  void number_of_variables(int n) override;
  // 1 for the variables of the current tuple's components.
  int isDependent(int v) override;
  // The value and the entries of orders 1 .. order (0 .. 3; any other order: all four).
  void calculate(int order) override;
  // The same: the node always holds every entry of the order.
  void calculate(int order, int index) override;

  // Zeroes the entries of the stored tuple, then stores the components (non-increasing,
  // inside the block), their values at this moment and the code. A component outside the
  // block or a variable outside the node gives a tuple without entries and the value 0.
  void setTuple(const int* components, short code);
  // Zeroes the value and the entries of the stored tuple at all four orders.
  void clean();

  int component(int position) const { return components_[position]; }
  short getCode() const { return code_; }

private:
  // What a code makes of a tuple: the groups of equal components (first position and
  // exponent) and the entries of orders 1 to 4, order by order.
  struct Entry {
    double factor;            // prod e! / (e - d)!
    signed char order;        // number of derivatives
    signed char power[K];     // e - d of each group
    signed char group[4];     // the group of each derivative index, first group first
  };
  struct Rule {
    int groups = 0;
    int firstPosition[K] = {};
    int exponent[K] = {};
    int upTo[5] = {};  // number of entries of order at most r
    Entry entry[30] = {};
  };
  static const Rule* rules();

  double entryValue(const Entry& e) const;

  int components_[K] = {};
  short code_ = 0;
  const Rule* rule_ = nullptr;
  bool valid_ = false;
  // per group of the current tuple: variable index, and the powers 0 .. K of its value
  int variable_[K] = {};
  double power_[K][K + 1] = {};
  // offsets in the derivative block of the current tuple's entries, as the rule lists them
  int offset_[30] = {};
};

extern template class Monomial<2>;
extern template class Monomial<3>;
extern template class Monomial<4>;
extern template class Monomial<5>;

}  // namespace kaldux
