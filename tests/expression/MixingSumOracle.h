#pragma once
// Test support for the mixing sums: building a sum of any degree on either set-up path, and
// an independent oracle, the brute-force sum over all m^K ordered index tuples
//     S = sum_(t in [0, m)^K) E_sort(t)(T, V) x_t0 x_t1 ... x_t(K-1)
// with each derivative of a product of K factors written out as the sum over the ways of
// giving each derivative index its own factor.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <vector>

#include "GraphCheck.h"
#include "kaldux/expression/Expr.h"
#include "kaldux/expression/Function.h"
#include "kaldux/expression/SumX2.h"
#include "kaldux/expression/SumX3.h"
#include "kaldux/expression/SumX4.h"
#include "kaldux/expression/SumX5.h"

namespace mixingsum {

using graphcheck::Univariate;
using kaldux::Expression;

// The degree of a sum class, its tie operation and its array allocator.
template <class S>
struct Traits;

template <>
struct Traits<kaldux::SumX2> {
  static constexpr int K = 2;
  static void tie(kaldux::SumX2& s, const int* t, Expression* e) { s.tie_ij(t[0], t[1], e); }
  static void adopt(kaldux::SumX2& s, int m, const std::function<Expression*(const int*)>& at)
  {
    Expression*** a = nullptr;
    kaldux::expression_sym2alloc(&a, m);
    for (int i = 0; i < m; ++i)
      for (int j = 0; j <= i; ++j) {
        const int t[2] = {i, j};
        a[i][j] = at(t);
      }
    s.tiex(a);
  }
};

template <>
struct Traits<kaldux::SumX3> {
  static constexpr int K = 3;
  static void tie(kaldux::SumX3& s, const int* t, Expression* e)
  {
    s.tie_ijk(t[0], t[1], t[2], e);
  }
  static void adopt(kaldux::SumX3& s, int m, const std::function<Expression*(const int*)>& at)
  {
    Expression**** a = nullptr;
    kaldux::expression_sym3alloc(&a, m);
    for (int i = 0; i < m; ++i)
      for (int j = 0; j <= i; ++j)
        for (int k = 0; k <= j; ++k) {
          const int t[3] = {i, j, k};
          a[i][j][k] = at(t);
        }
    s.tiex(a);
  }
};

template <>
struct Traits<kaldux::SumX4> {
  static constexpr int K = 4;
  static void tie(kaldux::SumX4& s, const int* t, Expression* e)
  {
    s.tie_ijkl(t[0], t[1], t[2], t[3], e);
  }
  static void adopt(kaldux::SumX4& s, int m, const std::function<Expression*(const int*)>& at)
  {
    Expression***** a = nullptr;
    kaldux::expression_sym4alloc(&a, m);
    for (int i = 0; i < m; ++i)
      for (int j = 0; j <= i; ++j)
        for (int k = 0; k <= j; ++k)
          for (int l = 0; l <= k; ++l) {
            const int t[4] = {i, j, k, l};
            a[i][j][k][l] = at(t);
          }
    s.tiex(a);
  }
};

template <>
struct Traits<kaldux::SumX5> {
  static constexpr int K = 5;
  static void tie(kaldux::SumX5& s, const int* t, Expression* e)
  {
    s.tie_ijklm(t[0], t[1], t[2], t[3], t[4], e);
  }
  static void adopt(kaldux::SumX5& s, int m, const std::function<Expression*(const int*)>& at)
  {
    Expression****** a = nullptr;
    kaldux::expression_sym5alloc(&a, m);
    for (int i = 0; i < m; ++i)
      for (int j = 0; j <= i; ++j)
        for (int k = 0; k <= j; ++k)
          for (int l = 0; l <= k; ++l)
            for (int p = 0; p <= l; ++p) {
              const int t[5] = {i, j, k, l, p};
              a[i][j][k][l][p] = at(t);
            }
    s.tiex(a);
  }
};

enum class SetUp { TiePairByPair, WholeArray };

// A sum called name over [T, V, x_0 .. x_(m-1)] whose coefficient at the tuple (i, j, ...) is
// a new node of kind Node called <prefix><i><j>...
template <class S, class Node>
S& namedSum(graphcheck::NodeSet& nodes, int m, const char* prefix, const char* name)
{
  S& s = nodes.make<S>(name);
  s.defineXVariables(2, m);
  for (const auto& t : graphcheck::tuples(m, Traits<S>::K)) {
    std::string label = prefix;
    for (int i : t)
      label += std::to_string(i);
    Traits<S>::tie(s, t.data(), &nodes.make<Node>(label.c_str()));
  }
  return s;
}

// A sum of degree K over the block x_0 .. x_(m-1) at variables 2 .. m + 1 of [T, V, x],
// with one coefficient per sorted tuple given as E = fT(T) fV(V) gx(x_cx) (no x factor when
// cx is -1).
struct Coefficient {
  Univariate fT;
  Univariate fV;
  int cx = -1;
  Univariate gx = graphcheck::constant(1);
};

class Oracle {
public:
  // The sum at the point p ([T, V, x...]).
  Oracle(int K, int m, const std::map<std::vector<int>, Coefficient>& coefficients,
         const std::vector<double>& p)
      : K_(K), p_(p)
  {
    std::map<std::vector<int>, int> slot;
    for (const auto& [t, c] : coefficients) {
      Values v;
      v.T = c.fT(p[0]);
      v.V = c.fV(p[1]);
      v.cx = c.cx;
      v.X = c.cx >= 0 ? c.gx(p[static_cast<size_t>(c.cx) + 2]) : graphcheck::Derivs{1, 0, 0, 0, 0};
      slot[t] = static_cast<int>(values_.size());
      values_.push_back(v);
    }
    const long long count = static_cast<long long>(std::pow(m, K));
    for (long long code = 0; code < count; ++code) {
      Ordered o;
      long long c = code;
      for (int q = 0; q < K; ++q) {
        o.t[q] = static_cast<int>(c % m);
        c /= m;
      }
      std::vector<int> sorted(o.t, o.t + K);
      std::sort(sorted.begin(), sorted.end(), std::greater<int>());
      o.coefficient = slot.at(sorted);
      ordered_.push_back(o);
    }
  }

  // The entry of S whose derivative indices are `variables` (any order), and the sum of the
  // magnitudes of its terms (the scale of its rounding). Each ordered tuple adds
  // (E M)_D = sum over the subsets D1 of D of E_D1 M_(D \ D1).
  std::pair<double, double> entry(const std::vector<int>& variables) const
  {
    const int r = static_cast<int>(variables.size());
    double sum = 0, magnitude = 0;
    for (const Ordered& o : ordered_) {
      const Values& e = values_[static_cast<size_t>(o.coefficient)];
      for (unsigned subset = 0; subset < (1u << r); ++subset) {
        int rT = 0, rV = 0, rX = 0, nx = 0;
        int xs[4];
        bool zero = false;
        for (int q = 0; q < r && !zero; ++q) {
          const int v = variables[static_cast<size_t>(q)];
          if (subset & (1u << q)) {  // a derivative of the coefficient
            if (v == 0)
              ++rT;
            else if (v == 1)
              ++rV;
            else if (v - 2 == e.cx)
              ++rX;
            else
              zero = true;
          } else if (v < 2) {
            zero = true;  // the monomial depends on the block only
          } else {
            xs[nx++] = v - 2;
          }
        }
        if (zero)
          continue;
        const double E = e.T[static_cast<size_t>(rT)] * e.V[static_cast<size_t>(rV)] *
                         e.X[static_cast<size_t>(rX)];
        const double M = productDerivative(o.t, 0u, xs, nx, 0);
        sum += E * M;
        magnitude += std::fabs(E * M);
      }
    }
    return {sum, magnitude};
  }

private:
  struct Values {
    graphcheck::Derivs T, V, X;
    int cx;
  };
  struct Ordered {
    int t[5];
    int coefficient;
  };

  // Derivative in xs[next..] of the product of the factors of t not in `used`.
  double productDerivative(const int* t, unsigned used, const int* xs, int nx, int next) const
  {
    if (next == nx) {
      double prod = 1;
      for (int q = 0; q < K_; ++q)
        if (!(used & (1u << q)))
          prod *= p_[static_cast<size_t>(t[q]) + 2];
      return prod;
    }
    double sum = 0;
    for (int q = 0; q < K_; ++q)
      if (!(used & (1u << q)) && t[q] == xs[next])
        sum += productDerivative(t, used | (1u << q), xs, nx, next + 1);
    return sum;
  }

  int K_;
  std::vector<double> p_;
  std::vector<Values> values_;
  std::vector<Ordered> ordered_;
};

// A sum over [T, V, x_0 .. x_(m-1)] whose coefficients are all the constant c, sized and
// analysed.
template <class S>
S& constantSum(graphcheck::NodeSet& nodes, int m, double c)
{
  kaldux::KVar& k = nodes.make<kaldux::KVar>("c");
  k.set_scalars1(c);
  S& s = nodes.make<S>("S");
  s.defineXVariables(2, m);
  for (const auto& t : graphcheck::tuples(m, Traits<S>::K))
    Traits<S>::tie(s, t.data(), &k);
  s.number_of_variables(m + 2);
  s.analyze_dependencies();
  return s;
}

// Random symmetric coefficients: c exp(a T) or c sin(a T + b) in T; when rich, also every
// other coefficient a power or an exponential in V, and every third one a factor in one of
// the mole fractions.
inline std::map<std::vector<int>, Coefficient> randomCoefficients(int K, int m, bool rich,
                                                                  unsigned seed)
{
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(-1, 1);
  std::map<std::vector<int>, Coefficient> out;
  int k = 0;
  for (const auto& t : graphcheck::tuples(m, K)) {
    Coefficient c;
    c.fT = k % 3 == 2 ? graphcheck::sine(1 + u(rng), u(rng))
                      : graphcheck::exponential(2 * u(rng), 0.5 * u(rng));
    c.fV = graphcheck::constant(1);
    if (rich && k % 2 == 1)
      c.fV = k % 4 == 1 ? graphcheck::monomial(1 + 0.5 * u(rng), 2)
                        : graphcheck::exponential(1, u(rng));
    if (rich && k % 3 == 0) {
      c.cx = (k / 3) % m;
      c.gx = k % 2 ? graphcheck::exponential(1, u(rng)) : graphcheck::monomial(1, 3);
    }
    out[t] = c;
    ++k;
  }
  return out;
}

// Builds the sum with one leaf per coefficient (written by leaves as fT(T) fV(V)), on the
// set-up path asked for.
template <class S>
S& buildSum(graphcheck::NodeSet& nodes, graphcheck::SeparableLeaves& leaves, int m,
            const std::map<std::vector<int>, Coefficient>& coefficients, SetUp path,
            const char* name = "S")
{
  constexpr int K = Traits<S>::K;
  const int n = m + 2;
  std::map<std::vector<int>, Expression*> nodesOf;
  for (const auto& [t, c] : coefficients) {
    std::vector<Univariate> g(static_cast<size_t>(n), graphcheck::constant(1));
    g[0] = c.fT;
    g[1] = c.fV;
    if (c.cx >= 0)
      g[static_cast<size_t>(c.cx) + 2] = c.gx;
    std::string label = "E";
    for (int i : t)
      label += std::to_string(i);
    nodesOf[t] = &graphcheck::leaf(nodes, leaves, nullptr, g);
    nodesOf[t]->setName(label.c_str());
  }
  S& s = nodes.make<S>(name);
  if (path == SetUp::TiePairByPair) {
    s.defineXVariables(2, m);
    for (const auto& [t, e] : nodesOf)
      Traits<S>::tie(s, t.data(), e);
  } else {
    s.number_of_terms(m);
    s.starting_index(2);
    Traits<S>::adopt(s, m, [&](const int* t) { return nodesOf.at(std::vector<int>(t, t + K)); });
  }
  return s;
}

}  // namespace mixingsum
