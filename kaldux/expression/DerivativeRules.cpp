/*
 * Computes the derivatives of a graph node to fourth order from those of its operands: the chain
 * rule for f(u), the Leibniz rule for k u v, a tabulated form of it for operands without a common
 * variable, the outer derivatives of powers, and partition sums for implicit and composed
 * functions. Derivatives lie in one flat block, first order first, then each higher order packed
 * by sorted indices; the value is not in the block and is passed apart. The block rules touch only
 * the entries of the variables they are given, up to the requested order.
 */
#include "kaldux/expression/DerivativeRules.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "kaldux/expression/Expression.h"
#include "kaldux/expression/Power.h"

namespace kaldux {

namespace {

// Offsets of the orders 2, 3 and 4 in a block of n variables.
struct Layout {
  // Each order stores the tuples i >= j >= k >= l once. For n = 3 the orders have 3, 6, 10 and 15
  // entries, so o2, o3 and o4 are 3, 9 and 19. The triangular number of an index counts the tuples
  // led by a smaller index, which makes it the offset of the first tuple led by this one.
  int o2, o3, o4;
  explicit Layout(int n) : o2(n), o3(n + triangular2(n)), o4(n + triangular2(n) + triangular3(n))
  {
  }
  // With n = 2 the second-order entries (0,0), (1,0), (1,1) lie at 2, 3, 4, and pure2(1) = 2 + 1 +
  // 1 = 4.
  int pure2(int t) const { return o2 + triangular2(t) + t; }
  int pure3(int t) const { return o3 + triangular3(t) + triangular2(t) + t; }
  int pure4(int t) const { return o4 + triangular4(t) + triangular3(t) + triangular2(t) + t; }
  // Offset of the entry of a sorted tuple of 1..4 indices; -1 for none (the value).
  int of(const int* t, int length) const
  {
    // The indices must not increase along the tuple: (2,0) is o2 + 3, but (0,2) would land on o2 +
    // 2, the entry of (1,1).
    switch (length) {
    case 0:
      return -1;
    case 1:
      return t[0];
    case 2:
      return o2 + triangular2(t[0]) + t[1];
    case 3:
      return o3 + triangular3(t[0]) + triangular2(t[1]) + t[2];
    default:
      return o4 + triangular4(t[0]) + triangular3(t[1]) + triangular2(t[2]) + t[3];
    }
  }
};

// Stores or accumulates, chosen at compile time; with Add the entries of F must already hold
// numbers.
template <bool Add>
inline void put(double* F, int e, double x)
{
  if constexpr (Add)
    F[e] += x;
  else
    F[e] = x;
}

// The chain rule for a node that depends on one variable t: the entries of the general loop
// below with every index t, each sum in the same order, so that both give the same numbers.
template <bool Add>
void chainOne(double* F, const double* U, const double f[4], int order, const Layout& L, int t)
{
  // f holds the first to fourth derivatives of the outer function at u, so f[0] is f' and not the
  // value.
  const double f1 = f[0], f2 = f[1], f3 = f[2], f4 = f[3];
  const double ut = U[t];
  put<Add>(F, t, f1 * ut);
  if (order < 2)
    return;
  const int e2 = L.pure2(t);
  const double utt = U[e2];
  put<Add>(F, e2, f1 * utt + f2 * ut * ut);
  if (order < 3)
    return;
  const int e3 = L.pure3(t);
  const double uttt = U[e3];
  // The three equal products stand for uij uk, uik uj and ujk ui of the general loop. Writing 3 *
  // utt * ut instead could round differently and break the agreement between the two paths.
  put<Add>(F, e3, f1 * uttt + f2 * (utt * ut + utt * ut + utt * ut) + f3 * ut * ut * ut);
  if (order < 4)
    return;
  const int e4 = L.pure4(t);
  put<Add>(F, e4,
           f1 * U[e4] +
               f2 * (uttt * ut + uttt * ut + uttt * ut + uttt * ut + utt * utt + utt * utt +
                     utt * utt) +
               f3 * (utt * ut * ut + utt * ut * ut + utt * ut * ut + utt * ut * ut +
                     utt * ut * ut + utt * ut * ut) +
               f4 * ut * ut * ut * ut);
}

// The indices in vars must increase, because the loops rely on a >= b giving i >= j. F must not be
// the block U: first derivatives of U are read again after those of F have been written.
template <bool Add>
void chain(double* F, const double* U, const double f[4], int order, int n, VariableSet vars)
{
  const Layout L(n);
  // A single variable needs no tuple loops; with an empty set the loops below write nothing.
  if (vars.count == 1) {
    chainOne<Add>(F, U, f, order, L, vars.index[0]);
    return;
  }
  const double f1 = f[0], f2 = f[1], f3 = f[2], f4 = f[3];
  const double* U2 = U + L.o2;
  const double* U3 = U + L.o3;
  const double* U4 = U + L.o4;
  for (int a = 0; a < vars.count; ++a) {
    const int i = vars.index[a];
    const double ui = U[i];
    put<Add>(F, i, f1 * ui);
    if (order < 2)
      continue;
    // The leading index is offset by triangular4, the next by triangular3, then triangular2, and
    // the last is added plainly. Tuple (1,1,0,0) thus has position 1 + 1 + 0 + 0 = 2 in its order,
    // after (0,0,0,0) and (1,0,0,0).
    const int i2 = triangular2(i), i3 = triangular3(i), i4 = triangular4(i);
    for (int b = 0; b <= a; ++b) {
      const int j = vars.index[b];
      const double uj = U[j];
      const double uij = U2[i2 + j];
      put<Add>(F, L.o2 + i2 + j, f1 * uij + f2 * ui * uj);
      if (order < 3)
        continue;
      const int j2 = triangular2(j), j3 = triangular3(j);
      for (int c = 0; c <= b; ++c) {
        const int k = vars.index[c];
        const double uk = U[k];
        const double uik = U2[i2 + k], ujk = U2[j2 + k];
        const double uijk = U3[i3 + j2 + k];
        // One product for each way to split three indices into blocks: one block goes with f',
        // three splits into two blocks with f'', and three single indices with f'''.
        put<Add>(F, L.o3 + i3 + j2 + k,
                 f1 * uijk + f2 * (uij * uk + uik * uj + ujk * ui) + f3 * ui * uj * uk);
        if (order < 4)
          continue;
        const int k2 = triangular2(k);
        for (int d = 0; d <= c; ++d) {
          const int l = vars.index[d];
          const double ul = U[l];
          // Since i >= j >= k >= l, the larger index comes first in each of these lookups and no
          // sorting is needed.
          const double uil = U2[i2 + l], ujl = U2[j2 + l], ukl = U2[k2 + l];
          const double uijl = U3[i3 + j2 + l], uikl = U3[i3 + k2 + l], ujkl = U3[j3 + k2 + l];
          const double uijkl = U4[i4 + j3 + k2 + l];
          // The 15 partitions of four indices: one with f1, seven with f2 (four of 3 + 1, three of
          // 2 + 2), six with f3 and one with f4.
          put<Add>(F, L.o4 + i4 + j3 + k2 + l,
                   f1 * uijkl +
                       f2 * (uijk * ul + uijl * uk + uikl * uj + ujkl * ui + uij * ukl +
                             uik * ujl + uil * ujk) +
                       f3 * (uij * uk * ul + uik * uj * ul + uil * uj * uk + ujk * ui * ul +
                             ujl * ui * uk + ukl * ui * uj) +
                       f4 * ui * uj * uk * ul);
        }
      }
    }
  }
}

// Offsets of the pure entries of orders 2, 3 and 4 in variable t, formed only as far as the
// order needs them (the single-variable evaluations run in every step of a volume solve).
inline int pure2(int n, int t)
{
  return n + triangular2(t) + t;
}
inline int pure3(int n, int t)
{
  return n + triangular2(n) + triangular3(t) + triangular2(t) + t;
}
inline int pure4(int n, int t)
{
  return n + triangular2(n) + triangular3(n) + triangular4(t) + triangular3(t) + triangular2(t) +
         t;
}

// Writes only the pure derivatives in t and leaves the mixed entries of F as they were. Equal
// products are gathered into the factors 3, 4 and 6, so the last digits may differ from those of
// chain().
template <bool Add>
void chainAlong(double* F, const double* U, const double f[4], int order, int n, int t)
{
  const double ut = U[t];
  put<Add>(F, t, f[0] * ut);
  if (order < 2)
    return;
  const int e2 = pure2(n, t);
  const double utt = U[e2];
  put<Add>(F, e2, f[0] * utt + f[1] * ut * ut);
  if (order < 3)
    return;
  const int e3 = pure3(n, t);
  const double uttt = U[e3];
  put<Add>(F, e3, f[0] * uttt + 3 * f[1] * utt * ut + f[2] * ut * ut * ut);
  if (order < 4)
    return;
  const int e4 = pure4(n, t);
  const double utttt = U[e4];
  // Check with u = t^2 and f = u^2 at t = 1: f' = f'' = 2 and ut = utt = 2, so the third order is
  // 3 * 2 * 2 * 2 = 24 and the fourth 2 * 3 * 2 * 2 = 24, as for t^4.
  put<Add>(F, e4,
           f[0] * utttt + f[1] * (4 * uttt * ut + 3 * utt * utt) + 6 * f[2] * utt * ut * ut +
               f[3] * ut * ut * ut * ut);
}

// The Leibniz rule for a node that depends on one variable t: the entries of the general
// loop below with every index t, each sum in the same order, so that both give the same
// numbers.
void leibnizOne(double* F, double kf, double u, const double* U, double v, const double* V,
                int order, const Layout& L, int t)
{
  const double ut = U[t], vt = V[t];
  F[t] = kf * (ut * v + u * vt);
  if (order < 2)
    return;
  const int e2 = L.pure2(t);
  const double utt = U[e2], vtt = V[e2];
  F[e2] = kf * (utt * v + u * vtt + ut * vt + ut * vt);
  if (order < 3)
    return;
  const int e3 = L.pure3(t);
  const double uttt = U[e3], vttt = V[e3];
  // The repeated products are left ungrouped for the same reason as in chainOne().
  F[e3] = kf * (uttt * v + u * vttt + utt * vt + utt * vt + utt * vt + ut * vtt + ut * vtt +
                ut * vtt);
  if (order < 4)
    return;
  const int e4 = L.pure4(t);
  F[e4] = kf * (U[e4] * v + u * V[e4] + uttt * vt + uttt * vt + uttt * vt + uttt * vt +
                utt * vtt + utt * vtt + utt * vtt + utt * vtt + utt * vtt + utt * vtt +
                ut * vttt + ut * vttt + ut * vttt + ut * vttt);
}

}  // namespace

// Overwrites the entries of vars in F; entries of other variables keep their old content.
void chainRule(double* F, const double* U, const double f[4], int order, int n,
               VariableSet vars)
{
  chain<false>(F, U, f, order, n, vars);
}

// Adds to F, for a node that collects several contributions; the caller has to initialise the
// entries first.
void chainRuleAdd(double* F, const double* U, const double f[4], int order, int n,
                  VariableSet vars)
{
  chain<true>(F, U, f, order, n, vars);
}

// For a caller that needs derivatives in t alone: U has to be valid only in its pure t entries.
void chainRuleAlong(double* F, const double* U, const double f[4], int order, int n, int t)
{
  chainAlong<false>(F, U, f, order, n, t);
}

void chainRuleAlongAdd(double* F, const double* U, const double f[4], int order, int n, int t)
{
  chainAlong<true>(F, U, f, order, n, t);
}

// Each derivative of kf u v hands every index either to u or to v, so order m sums 2^m products:
// 2, 4, 8 and 16. F must be a block apart from U and V, whose low orders are read again after F
// has been written.
void leibnizRule(double* F, double kf, double u, const double* U, double v, const double* V,
                 int order, int n, VariableSet vars)
{
  const Layout L(n);
  if (vars.count == 1) {
    leibnizOne(F, kf, u, U, v, V, order, L, vars.index[0]);
    return;
  }
  const double* U2 = U + L.o2;
  const double* U3 = U + L.o3;
  const double* U4 = U + L.o4;
  const double* V2 = V + L.o2;
  const double* V3 = V + L.o3;
  const double* V4 = V + L.o4;
  for (int a = 0; a < vars.count; ++a) {
    const int i = vars.index[a];
    const double ui = U[i], vi = V[i];
    F[i] = kf * (ui * v + u * vi);
    if (order < 2)
      continue;
    const int i2 = triangular2(i), i3 = triangular3(i), i4 = triangular4(i);
    for (int b = 0; b <= a; ++b) {
      const int j = vars.index[b];
      const double uj = U[j], vj = V[j];
      const double uij = U2[i2 + j], vij = V2[i2 + j];
      F[L.o2 + i2 + j] = kf * (uij * v + u * vij + ui * vj + uj * vi);
      if (order < 3)
        continue;
      const int j2 = triangular2(j), j3 = triangular3(j);
      for (int c = 0; c <= b; ++c) {
        const int k = vars.index[c];
        const double uk = U[k], vk = V[k];
        const double uik = U2[i2 + k], vik = V2[i2 + k];
        const double ujk = U2[j2 + k], vjk = V2[j2 + k];
        const double uijk = U3[i3 + j2 + k], vijk = V3[i3 + j2 + k];
        F[L.o3 + i3 + j2 + k] = kf * (uijk * v + u * vijk + uij * vk + uik * vj + ujk * vi +
                                      ui * vjk + uj * vik + uk * vij);
        if (order < 4)
          continue;
        const int k2 = triangular2(k);
        for (int d = 0; d <= c; ++d) {
          const int l = vars.index[d];
          const double ul = U[l], vl = V[l];
          const double uil = U2[i2 + l], vil = V2[i2 + l];
          const double ujl = U2[j2 + l], vjl = V2[j2 + l];
          const double ukl = U2[k2 + l], vkl = V2[k2 + l];
          const double uijl = U3[i3 + j2 + l], vijl = V3[i3 + j2 + l];
          const double uikl = U3[i3 + k2 + l], vikl = V3[i3 + k2 + l];
          const double ujkl = U3[j3 + k2 + l], vjkl = V3[j3 + k2 + l];
          // Counted from the start of the fourth order; U4 and V4 already point there, while F
          // needs L.o4 added.
          const int e = i4 + j3 + k2 + l;
          // Sixteen products: all four indices on one operand (2), three on u (4), two on each (6)
          // and one on u (4).
          F[L.o4 + e] =
              kf * (U4[e] * v + u * V4[e] + uijk * vl + uijl * vk + uikl * vj + ujkl * vi +
                    uij * vkl + uik * vjl + uil * vjk + ujk * vil + ujl * vik + ukl * vij +
                    ui * vjkl + uj * vikl + uk * vijl + ul * vijk);
        }
      }
    }
  }
}

// The pure t entries only, with binomial factors in place of repeated products. For u = t^2 and v
// = t^3 at t = 1 the third order is 6 + 0 + 3 * 2 * 3 + 3 * 2 * 6 = 60, as for t^5.
void leibnizRuleAlong(double* F, double kf, double u, const double* U, double v,
                      const double* V, int order, int n, int t)
{
  const double ut = U[t], vt = V[t];
  F[t] = kf * (u * vt + ut * v);
  if (order < 2)
    return;
  const int e2 = pure2(n, t);
  const double utt = U[e2], vtt = V[e2];
  F[e2] = kf * (u * vtt + utt * v + 2 * ut * vt);
  if (order < 3)
    return;
  const int e3 = pure3(n, t);
  const double uttt = U[e3], vttt = V[e3];
  F[e3] = kf * (u * vttt + uttt * v + 3 * utt * vt + 3 * ut * vtt);
  if (order < 4)
    return;
  const int e4 = pure4(n, t);
  const double utttt = U[e4], vtttt = V[e4];
  F[e4] = kf * (u * vtttt + utttt * v + 4 * uttt * vt + 6 * utt * vtt + 4 * ut * vttt);
}

// An n_ of -1 marks that there is no table. The counts in upTo_ are not reset, so apply() may run
// only after a build() that made one.
void DisjointLeibniz::clear()
{
  table_.reset();
  n_ = -1;
}

// When every variable belongs to just one operand, a single product of the Leibniz sum can differ
// from zero: for u(T) v(V) the derivative by T, T, V is k u_TT v_V. The table records for each
// tuple where that product finds its factors. ofU is indexed by variable and is non-zero for those
// of u.
void DisjointLeibniz::build(int n, VariableSet vars, const char* ofU)
{
  clear();
  int inU = 0;
  for (int a = 0; a < vars.count; ++a)
    inU += ofU[vars.index[a]] ? 1 : 0;
  // With all variables on one side, or none at all, no table is made and n_ stays -1.
  if (inU == 0 || inU == vars.count)
    return;
  const Layout L(n);
  const int nd = vars.count;
  // Two variables give 2 + 3 + 4 + 5 = 14 tuples.
  table_.reset(new Split[static_cast<size_t>(nd + triangular2(nd) + triangular3(nd) +
                                             triangular4(nd))]);
  // every sorted tuple of the node's variables, order by order, split between u and v
  int count = 0;
  int tuple[4];
  // Splitting keeps the order of the indices, so both parts remain sorted as Layout::of()
  // requires.
  auto add = [&](int order) {
    int tu[4], tv[4], nu = 0, nv = 0;
    for (int p = 0; p < order; ++p) {
      if (ofU[tuple[p]])
        tu[nu++] = tuple[p];
      else
        tv[nv++] = tuple[p];
    }
    // With n = 3, variable 0 in u and variable 1 in v, the tuple (1,0,0) gives entry 10, u entry 3
    // and v entry 1. A part without indices gets -1, which apply() reads as the operand's value.
    table_[static_cast<size_t>(count++)] = {L.of(tuple, order), L.of(tu, nu), L.of(tv, nv)};
  };
  upTo_[0] = 0;
  for (int order = 1; order <= 4; ++order) {
    // positions a >= b >= c >= d in the increasing list give indices i >= j >= k >= l
    for (int a = 0; a < nd; ++a) {
      tuple[0] = vars.index[a];
      if (order == 1) {
        add(1);
        continue;
      }
      for (int b = 0; b <= a; ++b) {
        tuple[1] = vars.index[b];
        if (order == 2) {
          add(2);
          continue;
        }
        for (int c = 0; c <= b; ++c) {
          tuple[2] = vars.index[c];
          if (order == 3) {
            add(3);
            continue;
          }
          for (int d = 0; d <= c; ++d) {
            tuple[3] = vars.index[d];
            add(4);
          }
        }
      }
    }
    // Running totals, 0, 2, 5, 9, 14 for two variables, so that apply() serves an order by walking
    // one prefix of the table.
    upTo_[order] = count;
  }
  n_ = n;
}

// Returns false when an entry or the sum is not finite. The products left out here are zero only
// next to finite factors; beside an infinite one the general rule would form 0 * inf = NaN, so the
// results can differ and the caller has to know.
bool DisjointLeibniz::apply(double* F, double k, double u, const double* U, double v,
                            const double* V, int order) const
{
  const Split* s = table_.get();
  const int end = upTo_[order < 0 ? 0 : (order > 4 ? 4 : order)];
  // a finite sum means that every entry is finite (an overflow of the sum alone only costs a
  // needless pass of the general rule)
  double sum = 0;
  for (int e = 0; e < end; ++e) {
    const double a = s[e].u < 0 ? u : U[s[e].u];
    const double b = s[e].v < 0 ? v : V[s[e].v];
    const double f = k * (a * b);
    F[s[e].entry] = f;
    sum += f;
  }
  return std::isfinite(sum);
}

// Fills f[k-1] with a p (p-1) ... (p-k+1) u^(p-k), where up is u^p already computed by the caller.
// For a = 1, p = 3, u = 2, up = 8 this gives 12, 12, 6, 0. Orders above the requested one are
// zero.
void powerDerivatives(double a, double u, double p, double up, int order, double f[4])
{
  f[0] = f[1] = f[2] = f[3] = 0.0;
  // u^(p-k) by division from u^p while both are normal numbers, else from pow
  const bool divide = std::isnormal(u) && std::isnormal(up);
  const double r = divide ? 1.0 / u : 0.0;
  double coefficient = a;
  double g = up;
  for (int k = 1; k <= order && k <= 4; ++k) {
    coefficient *= p - (k - 1);
    g *= r;
    // Once an integer p has used up its factors the coefficient stays zero. Skipping it matters at
    // u = 0: for p = 2 and k = 3, pow(0, -1) is infinite and the product would be NaN.
    if (coefficient != 0.0)
      f[k - 1] = coefficient * (divide ? g : std::pow(u, p - k));
  }
}

// Derivatives of a sign(u) |u|^p, which is defined for negative u at fractional p as well. Each
// differentiation swaps odd and even symmetry, so odd orders do not carry the sign of u and even
// ones do. For a = 1, p = 3, u = -2 the first two are 3 * 4 = 12 and -(6 * 2) = -12.
void powoDerivatives(double a, double u, double p, int order, double f[4])
{
  f[0] = f[1] = f[2] = f[3] = 0.0;
  const double w = std::fabs(u);
  const double wp = std::pow(w, p);
  const bool divide = std::isnormal(u) && std::isnormal(wp);
  const double r = divide ? 1.0 / w : 0.0;
  const double sign = u < 0 ? -1.0 : 1.0;
  double coefficient = a;
  double g = wp;
  for (int k = 1; k <= order && k <= 4; ++k) {
    coefficient *= p - (k - 1);
    g *= r;
    // A vanished coefficient leaves the zero set above and avoids 0 * inf at u = 0.
    if (coefficient == 0.0)
      continue;
    const bool odd = k % 2 == 1;
    if (divide)
      f[k - 1] = coefficient * (odd ? g : sign * g);
    else
      f[k - 1] = coefficient * (odd ? powe(u, p - k) : powo(u, p - k));
  }
}

// --- Implicit functions ----------------------------------------------------------------------

namespace {

// A partition of the positions 0 .. k-1 into blocks (bit masks of positions).
struct PositionPartition {
  int blocks;
  unsigned block[4];
};

// Every partition of k = 1..4 positions (1, 2, 5 and 15 of them), made once.
const std::vector<PositionPartition>& positionPartitions(int k)
{
  static const auto table = [] {
    std::vector<std::vector<PositionPartition>> all(5);
    for (int size = 1; size <= 4; ++size) {
      PositionPartition p{};
      // Puts each position into every block opened so far and then into a new one, which yields
      // each partition once, blocks ordered by their lowest position. Three positions give {012},
      // {01}{2}, {02}{1}, {0}{12}, {0}{1}{2}.
      std::function<void(int)> place = [&](int position) {
        if (position == size) {
          all[static_cast<size_t>(size)].push_back(p);
          return;
        }
        for (int b = 0; b <= p.blocks; ++b) {
          const bool opened = b == p.blocks;
          if (opened)
            p.block[p.blocks++] = 0;
          p.block[b] |= 1u << position;
          place(position + 1);
          // Both the bit and a newly opened block are undone before the next choice, since p is
          // shared by the whole recursion and p.blocks is also the bound of this loop.
          p.block[b] &= ~(1u << position);
          if (opened)
            --p.blocks;
        }
      };
      place(0);
    }
    return all;
  }();
  // k must lie in 0..4. The list for 0 is empty, so the sums below return 0 for it.
  return table[static_cast<size_t>(k)];
}

// The entry of e in the indices t (any order; none: the value).
double entryIn(Expression& e, const int* t, int length)
{
  return *e.dvTuple(t, length);
}

// The indices of S at the positions of a block.
int indicesOf(unsigned block, const int* S, int k, int* out)
{
  int count = 0;
  for (int q = 0; q < k; ++q)
    if (block & (1u << q))
      out[count++] = S[q];
  return count;
}

// Returns a mask over blocks, not positions: bit b is set when block b holds one position, that
// is, when clearing its lowest bit leaves nothing. {01}{2} gives 2.
int singleBlocks(const PositionPartition& p)
{
  int mask = 0;
  for (int b = 0; b < p.blocks; ++b)
    if ((p.block[b] & (p.block[b] - 1)) == 0)
      mask |= 1 << b;
  return mask;
}

}  // namespace

// Differentiates F(u(x), x) by the indices S and leaves out the terms with the k-th derivatives of
// u themselves. F's first nu variables are the unknowns, the outer ones follow. If F stays zero,
// the result is minus the sum of F_u u_S, a linear system for u_S. With one unknown, k = 1 gives
// F_x and k = 2 gives F_xy + F_ux u_y + F_uy u_x + F_uu u_x u_y. The lower orders of u must
// therefore be in place first.
double implicitRemainder(Expression& F, int nu, Expression* const* u, const int* S, int k)
{
  double total = 0;
  for (const PositionPartition& p : positionPartitions(k)) {
    const int singles = singleBlocks(p);
    // every subset T of the one-index blocks, T = singles first, down to the empty one
    for (int T = singles;; T = (T - 1) & singles) {
      // A single block that is not taken by F directly is the term F_u u_S, the one the caller
      // solves for.
      if (p.blocks > 1 || T != 0) {
        int fixed[4], open[4];
        int nFixed = 0, nOpen = 0;
        for (int b = 0; b < p.blocks; ++b) {
          if (T & (1 << b)) {
            int t[4];
            indicesOf(p.block[b], S, k, t);
            fixed[nFixed++] = nu + t[0];  // F's variable of that outer index
          } else {
            open[nOpen++] = b;
          }
        }
        // the indices of S in each open block
        int blockIndex[4][4], blockLength[4];
        for (int q = 0; q < nOpen; ++q)
          blockLength[q] = indicesOf(p.block[open[q]], S, k, blockIndex[q]);
        // every choice of an unknown for each open block
        int choice[4] = {0, 0, 0, 0};
        for (;;) {
          int f[4];
          for (int q = 0; q < nFixed; ++q)
            f[q] = fixed[q];
          for (int q = 0; q < nOpen; ++q)
            f[nFixed + q] = choice[q];
          double product = entryIn(F, f, nFixed + nOpen);
          // A zero factor ends the product early, so the remaining entries of u are not read.
          for (int q = 0; q < nOpen && product != 0; ++q)
            product *= entryIn(*u[choice[q]], blockIndex[q], blockLength[q]);
          total += product;
          int q = 0;
          // Counts through the choices like an odometer in base nu: a digit that reaches nu
          // returns to 0 and carries on. When all digits have wrapped, or no block is open, the
          // partition is done.
          while (q < nOpen && ++choice[q] == nu)
            choice[q++] = 0;
          if (q == nOpen)
            break;
        }
      }
      // Tested at the end because the empty subset has to be processed too; going on from 0 would
      // give -1 & singles, which starts the subsets over.
      if (T == 0)
        break;
    }
  }
  return total;
}

// Differentiates u(v_0(x), v_1(x), ...) by the indices S: for each partition, u is differentiated
// once per block and the chosen v by the indices of that block. With one v and k = 2 this is u_v
// v_xy + u_vv v_x v_y. Unlike implicitRemainder(), the single-block term is included, and a direct
// dependence of u on x is not covered.
double composedDerivative(Expression& u, int nv, Expression* const* v, const int* S, int k)
{
  double total = 0;
  for (const PositionPartition& p : positionPartitions(k)) {
    int blockIndex[4][4], blockLength[4];
    for (int b = 0; b < p.blocks; ++b)
      blockLength[b] = indicesOf(p.block[b], S, k, blockIndex[b]);
    int choice[4] = {0, 0, 0, 0};
    for (;;) {
      double product = entryIn(u, choice, p.blocks);
      for (int b = 0; b < p.blocks && product != 0; ++b)
        product *= entryIn(*v[choice[b]], blockIndex[b], blockLength[b]);
      total += product;
      int q = 0;
      while (q < p.blocks && ++choice[q] == nv)
        choice[q++] = 0;
      if (q == p.blocks)
        break;
    }
  }
  return total;
}

}  // namespace kaldux
