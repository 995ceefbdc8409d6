/*
 * Evaluates a product of K block variables and its derivatives from precomputed tables. For each
 * coincidence code, rules() lists the non-zero derivatives with their factors and remaining
 * powers. setTuple binds such a rule to actual variables by computing their powers and the storage
 * offset of each entry, after which calculate only multiplies and stores. Entries and offsets
 * share one numbering, so a tuple has to be set before calculate can write anything.
 */
#include "kaldux/expression/Monomial.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace kaldux {

template <int K>
Monomial<K>::~Monomial() = default;

template <int K>
const typename Monomial<K>::Rule* Monomial<K>::rules()
{
  // Built on the first call and shared by the nodes of this degree; it lives until the program
  // ends, so rule_ can point into it.
  static const auto table = [] {
    auto all = std::make_unique<Rule[]>(kCodes);
    for (int code = 0; code < kCodes; ++code) {
      Rule& r = all[code];
      // groups of equal components: a new one after every pair the code marks as different
      r.groups = 1;
      r.firstPosition[0] = 0;
      r.exponent[0] = 1;
      for (int p = 0; p + 1 < K; ++p) {
        // For K = 3, code 2 marks only the first pair as different: two groups with first
        // positions 0, 1 and exponents 1, 2, that is x_a x_b^2.
        if (code & (1 << (K - 2 - p))) {
          r.firstPosition[r.groups] = p + 1;
          r.exponent[r.groups] = 1;
          ++r.groups;
        } else {
          ++r.exponent[r.groups - 1];
        }
      }
      // entries order by order: every split d of the order over the groups with d <= e
      int count = 0;
      int d[K] = {};
      for (int order = 1; order <= 4; ++order) {
        // Hands out the derivatives group by group and drops splits that leave some over.
        // Exponents 1, 2 at order 2 give (1,1) with factor 2 and powers 0, 1, then (0,2) with
        // factor 2 and powers 1, 0.
        std::function<void(int, int)> split = [&](int g, int left) {
          if (g == r.groups) {
            if (left != 0)
              return;
            Entry& e = r.entry[count++];
            e.order = static_cast<signed char>(order);
            e.factor = 1.0;
            int slot = 0;
            for (int h = 0; h < r.groups; ++h) {
              for (int s = 0; s < d[h]; ++s) {
                e.factor *= r.exponent[h] - s;
                e.group[slot++] = static_cast<signed char>(h);
              }
              e.power[h] = static_cast<signed char>(r.exponent[h] - d[h]);
            }
            return;
          }
          for (int take = std::min(left, r.exponent[g]); take >= 0; --take) {
            d[g] = take;
            split(g + 1, left - take);
          }
          d[g] = 0;
        };
        split(0, order);
        // Cumulative, with upTo[0] left at 0. The largest case, five distinct components, has 5 +
        // 10 + 10 + 5 = 30 entries, the size of the entry and offset arrays.
        r.upTo[order] = count;
      }
    }
    return all;
  }();
  return table.get();
}

template <int K>
void Monomial<K>::number_of_variables(int count)
{
  const int before = n;
  VarF::number_of_variables(count);
  // Otherwise the next clean would write through offsets computed for the old size.
  if (n != before)
    valid_ = false;  // the new storage is zero-filled
}

template <int K>
int Monomial<K>::isDependent(int v)
{
  if (!valid_)
    return 0;
  for (int g = 0; g < rule_->groups; ++g)
    if (variable_[g] == v)
      return 1;
  return 0;
}

template <int K>
double Monomial<K>::entryValue(const Entry& e) const
{
  double p = e.factor;
  for (int g = 0; g < rule_->groups; ++g)
    p *= power_[g][e.power[g]];
  return p;
}

template <int K>
void Monomial<K>::clean()
{
  value = 0.0;
  if (!valid_)
    return;
  double* D = derivatives();
  for (int e = 0; e < rule_->upTo[4]; ++e)
    D[offset_[e]] = 0.0;
}

template <int K>
void Monomial<K>::setTuple(const int* components, short code)
{
  // Has to come first, as it needs the rule and offsets of the previous tuple, which are replaced
  // below.
  clean();
  std::copy(components, components + K, components_);
  code_ = code;
  rule_ = &rules()[code >= 0 && code < kCodes ? code : 0];
  valid_ = xv != nullptr && start >= 0;
  for (int g = 0; valid_ && g < rule_->groups; ++g) {
    // One component stands for its group; the others are taken as equal to it on the word of the
    // code.
    const int c = components_[rule_->firstPosition[g]];
    valid_ = c >= 0 && c < m && start + c < n;
    if (!valid_)
      break;
    variable_[g] = start + c;
    const double x = xv[c];
    power_[g][0] = 1.0;
    for (int p = 1; p <= K; ++p)
      power_[g][p] = power_[g][p - 1] * x;
  }
  if (!valid_)
    return;
  // storage offsets, indices in descending order
  const int o2 = n, o3 = o2 + triangular2(n), o4 = o3 + triangular3(n);
  for (int e = 0; e < rule_->upTo[4]; ++e) {
    const Entry& entry = rule_->entry[e];
    int t[4] = {0, 0, 0, 0};
    const int order = entry.order;
    for (int s = 0; s < order && s < 4; ++s) {
      // insertion into the descending list t[0..s)
      const int v = variable_[entry.group[s]];
      int at = s;
      while (at > 0 && t[at - 1] < v) {
        t[at] = t[at - 1];
        --at;
      }
      t[at] = v;
    }
    switch (order) {
    case 1:
      offset_[e] = t[0];
      break;
    case 2:
      // Orders lie one after another, each a lower triangle. With n = 4, the pair (3, 1) goes to 4
      // + 6 + 1 = 11.
      offset_[e] = o2 + triangular2(t[0]) + t[1];
      break;
    case 3:
      offset_[e] = o3 + triangular3(t[0]) + triangular2(t[1]) + t[2];
      break;
    default:
      offset_[e] = o4 + triangular4(t[0]) + triangular3(t[1]) + triangular2(t[2]) + t[3];
      break;
    }
  }
}

template <int K>
void Monomial<K>::calculate(int order)
{
  if (!valid_) {
    value = 0.0;
    return;
  }
  double v = 1.0;
  for (int g = 0; g < rule_->groups; ++g)
    v *= power_[g][rule_->exponent[g]];
  value = v;
  // Entries above the requested order are not touched; right after setTuple they are still zero.
  const int upTo = rule_->upTo[order >= 0 && order <= 3 ? order : 4];
  double* D = derivatives();
  for (int e = 0; e < upTo; ++e)
    D[offset_[e]] = entryValue(rule_->entry[e]);
}

template <int K>
void Monomial<K>::calculate(int order, int)
{
  calculate(order);
}

// The header declares these instantiations extern, so another degree needs a line in both places
// and a wider static_assert.
template class Monomial<2>;
template class Monomial<3>;
template class Monomial<4>;
template class Monomial<5>;

}  // namespace kaldux
