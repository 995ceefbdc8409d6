/*
 * Checks the routines that combine derivative blocks (chain rule, Leibniz rule, coefficients of
 * powers) against closed forms. Block builds a three-variable node from one-variable factors, so
 * an expected entry is a product of known one-variable derivatives and needs no differencing. A
 * rule reads the operand blocks and writes into a fresh target block, whose entries of orders one
 * to four are then compared. Forms restricted to one variable or to a subset are held to the
 * entries of the full rule, and entries outside their scope must stay zero.
 */
#include "kaldux/expression/DerivativeRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "GraphCheck.h"
#include "kaldux/expression/Power.h"

using namespace kaldux;
using namespace graphcheck;

namespace {

constexpr int kN = 3;
// A one-variable set is a slice of this array: kAll + t with length 1 covers t alone, which works
// because entry t holds t.
const int kAll[kN] = {0, 1, 2};
const VariableSet kEvery{kAll, kN};
const double kX[kN] = {0.9, 1.4, 0.3};

// A node holding prod_v g_v(x_v) with every derivative
struct Block {
  // The node must be sized before an entry is touched, so both constructors set the number of
  // variables first.
  Expression e;
  explicit Block(const std::vector<Univariate>& g)
  {
    e.number_of_variables(kN);
    writeSeparable(e, kX, g);
  }
  // The tests count on zeros in a block built this way, both to see that an entry was not written
  // and as the start of the adding forms.
  Block() { e.number_of_variables(kN); }
  // Points at the first first-order entry. The value lies outside this run, which is why the
  // Leibniz calls hand it over separately through dv().
  double* d() { return e.dv(0); }
};

// Derivatives 0..4 of g^2 and of exp(g) from those of g
Univariate squared(Univariate g)
{
  return [g](double x) {
    // Leibniz's rule with both factors equal, so mirrored terms merge: 8 d1 d3 is 4 + 4. For g =
    // x^2 at x = 1, d = {1, 2, 2, 0, 0} gives {1, 4, 12, 24, 24}, the derivatives of x^4.
    Derivs d = g(x);
    return Derivs{d[0] * d[0], 2 * d[0] * d[1], 2 * d[1] * d[1] + 2 * d[0] * d[2],
                  6 * d[1] * d[2] + 2 * d[0] * d[3],
                  6 * d[2] * d[2] + 8 * d[1] * d[3] + 2 * d[0] * d[4]};
  };
}

Univariate exponentialOf(Univariate g)
{
  return [g](double x) {
    // Order k sums over the ways to split k differentiations into groups, and the factors count
    // those splits, as 3 d2 d2 for the three pairings of four. With g = x^2 at x = 1 the
    // multipliers of e are 1, 2, 6, 20 and 76.
    Derivs d = g(x);
    double e = std::exp(d[0]);
    return Derivs{e, d[1] * e, (d[2] + d[1] * d[1]) * e,
                  (d[3] + 3 * d[1] * d[2] + d[1] * d[1] * d[1]) * e,
                  (d[4] + 4 * d[1] * d[3] + 3 * d[2] * d[2] + 6 * d[1] * d[1] * d[2] +
                   d[1] * d[1] * d[1] * d[1]) *
                      e};
  };
}

void expectSameEntries(Expression& a, Expression& b, double tol = 1e-12)
{
  // Starts at order 1 because the rules are given only derivative blocks to write. The 1 + |y| in
  // the bound makes it absolute for small entries and relative for large ones.
  for (int k = 1; k <= 4; ++k)
    for (const auto& t : tuples(kN, k)) {
      double x = entry(a, t), y = entry(b, t);
      EXPECT_NEAR(x, y, tol * (1 + std::fabs(y))) << describe(t);
    }
}

// Equal within rounding, or the same infinity
void expectClose(double actual, double expected, const std::string& what)
{
  // The difference of two equal infinities is NaN and would fail a near-check, so they are
  // compared by equality. An expected 0 makes the bound 0, so the result must then be exactly 0.
  if (std::isinf(expected))
    EXPECT_EQ(actual, expected) << what;
  else
    EXPECT_NEAR(actual, expected, 1e-14 * std::fabs(expected)) << what;
}

const std::vector<Univariate> kG = {sine(1.3, 0.2), exponential(0.7, 0.4), monomial(2, 3)};

}  // namespace

TEST(DerivativeRules, ChainRuleOfASquareIsTheSquareOfTheFactors)
{
  // u separable: every mixed entry is nonzero; F = u^2 is separable again
  Block u(kG), F, expected({squared(kG[0]), squared(kG[1]), squared(kG[2])});
  const double uv = *u.e.dv();
  // f[k - 1] is the k-th derivative of F with respect to u, taken at the value of u. With f3 = f4
  // = 0 only splits into one or two groups contribute, as in F_01 = 2u u_01 + 2 u_0 u_1.
  const double f[4] = {2 * uv, 2, 0, 0};
  chainRule(F.d(), u.d(), f, 4, kN, kEvery);
  expectSameEntries(F.e, expected.e);
}

TEST(DerivativeRules, ChainRuleOfAnExponentialOfASumUsesEveryFactor)
{
  // u = g0(x0) + g1(x1) + g2(x2): F = exp(u) = prod exp(g_v), with f1..f4 = exp(u)
  Block u;
  double value = 0;
  for (int v = 0; v < kN; ++v) {
    // Only the pure entries are set, as the mixed ones of a sum are zero. A mixed entry of F
    // therefore comes wholly from products, as F_01 = e u_0 u_1.
    Derivs d = kG[v](kX[v]);
    value += d[0];
    *u.e.dv(v) = d[1], *u.e.dv(v, v) = d[2], *u.e.dv(v, v, v) = d[3];
    *u.e.dv(v, v, v, v) = d[4];
  }
  Block F, expected({exponentialOf(kG[0]), exponentialOf(kG[1]), exponentialOf(kG[2])});
  // The sum's value enters only through f: the rule takes the outer derivatives already evaluated,
  // so the value of u.e need not be set.
  const double e = std::exp(value);
  const double f[4] = {e, e, e, e};
  chainRule(F.d(), u.d(), f, 4, kN, kEvery);
  expectSameEntries(F.e, expected.e);

  // the pure entries along one variable are those of the full rule
  for (int t = 0; t < kN; ++t) {
    Block along;
    chainRuleAlong(along.d(), u.d(), f, 4, kN, t);
    for (int k = 1; k <= 4; ++k)
      EXPECT_DOUBLE_EQ(entry(along.e, std::vector<int>(k, t)),
                       entry(F.e, std::vector<int>(k, t)));
  }
}

TEST(DerivativeRules, LeibnizRuleOfSeparableFactors)
{
  const std::vector<Univariate> h = {exponential(1, -0.3), sine(0.5, 1), monomial(1, 2)};
  // A product of separable functions is separable, with the factor g_v h_v for each variable. Its
  // derivatives carry binomial weights, 1 4 6 4 1 at fourth order. The third factor needs no
  // lambda: 2x^3 times x^2 is 2x^5.
  Block u(kG), v(h), F, expected({[&](double x) {
                                     Derivs a = kG[0](x), b = h[0](x);
                                     return Derivs{a[0] * b[0], a[1] * b[0] + a[0] * b[1],
                                                   a[2] * b[0] + 2 * a[1] * b[1] + a[0] * b[2],
                                                   a[3] * b[0] + 3 * a[2] * b[1] +
                                                       3 * a[1] * b[2] + a[0] * b[3],
                                                   a[4] * b[0] + 4 * a[3] * b[1] +
                                                       6 * a[2] * b[2] + 4 * a[1] * b[3] +
                                                       a[0] * b[4]};
                                   },
                                   [&](double x) {
                                     Derivs a = kG[1](x), b = h[1](x);
                                     return Derivs{a[0] * b[0], a[1] * b[0] + a[0] * b[1],
                                                   a[2] * b[0] + 2 * a[1] * b[1] + a[0] * b[2],
                                                   a[3] * b[0] + 3 * a[2] * b[1] +
                                                       3 * a[1] * b[2] + a[0] * b[3],
                                                   a[4] * b[0] + 4 * a[3] * b[1] +
                                                       6 * a[2] * b[2] + 4 * a[1] * b[3] +
                                                       a[0] * b[4]};
                                   },
                                   monomial(2, 5)});
  leibnizRule(F.d(), 1, *u.e.dv(), u.d(), *v.e.dv(), v.d(), 4, kN, kEvery);
  expectSameEntries(F.e, expected.e);
  for (int t = 0; t < kN; ++t) {
    Block along;
    leibnizRuleAlong(along.d(), 1, *u.e.dv(), u.d(), *v.e.dv(), v.d(), 4, kN, t);
    for (int k = 1; k <= 4; ++k)
      EXPECT_DOUBLE_EQ(entry(along.e, std::vector<int>(k, t)),
                       entry(F.e, std::vector<int>(k, t)));
  }
}

TEST(DerivativeRules, OnlyTheListedVariablesAndOrdersAreWritten)
{
  Block u(kG), F;
  const int some[2] = {0, 2};
  const double f[4] = {1, 1, 1, 1};
  // Variable 1 is not listed and the order stops at 3, so (0, 2, 2) is written while (0, 1, 2) and
  // (0, 0, 0, 0) keep their zeros.
  chainRule(F.d(), u.d(), f, 3, kN, VariableSet{some, 2});
  for (int k = 1; k <= 4; ++k)
    for (const auto& t : tuples(kN, k)) {
      bool involvesV = std::find(t.begin(), t.end(), 1) != t.end();
      if (involvesV || k == 4) {
        EXPECT_EQ(entry(F.e, t), 0.0) << describe(t);
      } else {
        EXPECT_NE(entry(F.e, t), 0.0) << describe(t);
      }
    }
  // the adding form adds
  Block G;
  // Two equal calls on a zeroed block leave twice what chainRule writes. The one-variable form
  // below, for variable 2 to order 2, then adds a third copy to (2, 2).
  chainRuleAdd(G.d(), u.d(), f, 3, kN, VariableSet{some, 2});
  chainRuleAdd(G.d(), u.d(), f, 3, kN, VariableSet{some, 2});
  EXPECT_DOUBLE_EQ(*G.e.dv(2, 0, 0), 2 * *F.e.dv(2, 0, 0));
  chainRuleAlongAdd(G.d(), u.d(), f, 2, kN, 2);
  EXPECT_DOUBLE_EQ(*G.e.dv(2, 2), 3 * *F.e.dv(2, 2));
}

TEST(DerivativeRules, OneVariableGivesTheNumbersOfTheGeneralLoops)
{
  // a node of one variable t has its own short path; its entries must be those the loops
  // over several variables write for the tuples of t alone, to the last bit. Blocks of
  // random entries of mixed signs and sizes make any other order of the sums show.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> mantissa(-1, 1), exponent(-3, 3);
  auto fill = [&](Block& b) {
    *b.e.dv() = mantissa(random) * std::pow(10.0, exponent(random));
    // 3 + 6 + 10 + 15 = 34 distinct derivatives of orders one to four. The loop relies on them
    // lying contiguously from d(), and the counts hold for three variables only.
    for (int e = 0; e < kN + 6 + 10 + 15; ++e)  // every entry of the 3-variable block
      b.d()[e] = mantissa(random) * std::pow(10.0, exponent(random));
  };
  for (int trial = 0; trial < 50; ++trial) {
    Block u, v;
    fill(u), fill(v);
    const double f[4] = {mantissa(random), mantissa(random) * 10, mantissa(random) * 100,
                         mantissa(random) * 1000};
    Block chainAll, leibnizAll, addAll;
    chainRule(chainAll.d(), u.d(), f, 4, kN, kEvery);
    leibnizRule(leibnizAll.d(), -1.5, *u.e.dv(), u.d(), *v.e.dv(), v.d(), 4, kN, kEvery);
    // Called twice so that the second call adds to nonzero entries; the one-variable form gets the
    // same two calls, so its accumulation is compared as well.
    chainRuleAdd(addAll.d(), u.d(), f, 4, kN, kEvery);
    chainRuleAdd(addAll.d(), u.d(), f, 4, kN, kEvery);
    for (int t = 0; t < kN; ++t) {
      const VariableSet one{kAll + t, 1};
      for (int order = 1; order <= 4; ++order) {
        Block chainOne, leibnizOne, addOne;
        chainRule(chainOne.d(), u.d(), f, order, kN, one);
        leibnizRule(leibnizOne.d(), -1.5, *u.e.dv(), u.d(), *v.e.dv(), v.d(), order, kN, one);
        chainRuleAdd(addOne.d(), u.d(), f, order, kN, one);
        chainRuleAdd(addOne.d(), u.d(), f, order, kN, one);
        for (int k = 1; k <= 4; ++k)
          for (const auto& tuple : tuples(kN, k)) {
            // An entry is expected only if it is a run of t no longer than the order. With t = 1
            // and order = 2 those are (1) and (1, 1), while (1, 1, 1) and (0, 1) must be 0.
            const bool written = k <= order && tuple == std::vector<int>(k, t);
            const std::string what = "trial " + std::to_string(trial) + " t " +
                                     std::to_string(t) + " order " + std::to_string(order) +
                                     " entry " + describe(tuple);
            EXPECT_EQ(entry(chainOne.e, tuple), written ? entry(chainAll.e, tuple) : 0.0)
                << what;
            EXPECT_EQ(entry(leibnizOne.e, tuple), written ? entry(leibnizAll.e, tuple) : 0.0)
                << what;
            EXPECT_EQ(entry(addOne.e, tuple), written ? entry(addAll.e, tuple) : 0.0) << what;
          }
      }
    }
  }
}

TEST(DerivativeRules, PowerCoefficientsComeFirst)
{
  // f[k - 1] is the k-th derivative of a u^p. For a = 0.5, p = 4 at u = 0 the fourth is 0.5 * 4 *
  // 3 * 2 * 1 = 12, while the lower ones keep a factor u and vanish.
  struct Case {
    double a, u, p;
    double f[4];
  } cases[] = {
      // integer exponents at u = 0: exact derivatives, no 0 * inf
      {1, 0, 1, {1, 0, 0, 0}},
      {2, 0, 2, {0, 4, 0, 0}},
      {1, 0, 2, {0, 2, 0, 0}},
      {1, 0, 3, {0, 0, 6, 0}},
      {0.5, 0, 4, {0, 0, 0, 12}},
      // a fractional exponent at 0 is infinite where the mathematics says so
      {1, 0, 0.5, {INFINITY, -INFINITY, INFINITY, -INFINITY}},
      // away from 0
      {2, 1.5, 2.5, {2 * 2.5 * std::pow(1.5, 1.5), 2 * 2.5 * 1.5 * std::pow(1.5, 0.5),
                     2 * 2.5 * 1.5 * 0.5 * std::pow(1.5, -0.5),
                     2 * 2.5 * 1.5 * 0.5 * -0.5 * std::pow(1.5, -1.5)}},
      {1, -2, 3, {12, -12, 6, 0}},
      {1, 1e-200, 2, {2e-200, 2, 0, 0}},
  };
  for (const Case& c : cases) {
    double f[4];
    // The power itself is passed in. For u = 1e-200 and p = 2 it underflows to 0, yet f1 must be
    // 2e-200, so the slope cannot be had by dividing that power by u.
    powerDerivatives(c.a, c.u, c.p, std::pow(c.u, c.p), 4, f);
    for (int k = 0; k < 4; ++k)
      expectClose(f[k], c.f[k],
                  "u " + std::to_string(c.u) + " p " + std::to_string(c.p) + " f" +
                      std::to_string(k + 1));
  }
  // the sign-keeping power: odd derivatives positive, even ones with the sign of u
  for (double u : {-2.0, 2.0, 0.0}) {
    double f[4];
    // Each differentiation lowers the exponent by one and switches between powe and powo, which is
    // why the expected values below alternate.
    powoDerivatives(1, u, 2.5, 4, f);
    expectClose(f[0], 2.5 * powe(u, 1.5), "f1");
    expectClose(f[1], 2.5 * 1.5 * powo(u, 0.5), "f2");
    expectClose(f[2], 2.5 * 1.5 * 0.5 * powe(u, -0.5), "f3");
    expectClose(f[3], 2.5 * 1.5 * 0.5 * -0.5 * powo(u, -1.5), "f4");
  }
  double f[4];
  powoDerivatives(1, 0, 1, 4, f);
  EXPECT_EQ(f[0], 1.0);
  EXPECT_EQ(f[1], 0.0);
  // entries above the order are 0
  powerDerivatives(1, 2, 5, 32, 2, f);
  // At u = 2 the third and fourth derivatives of u^5 are both 240, so zeros here can come only
  // from the order limit of 2.
  EXPECT_EQ(f[2], 0.0);
  EXPECT_EQ(f[3], 0.0);
}
