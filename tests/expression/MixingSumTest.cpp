/*
 * Checks the mixing sums of degree two to five, and the monomial nodes of the same degrees,
 * against closed forms, a brute-force oracle, finite differences and hand-worked numbers. A
 * typical test ties one coefficient to each sorted index tuple, sizes the sum, analyses its
 * dependencies, evaluates it through Graph and reads the results with entry. Tests shared by the
 * four degrees reach the degree and the tie call through Traits. The later tests cover which
 * coefficients die with a sum, how set-up errors are reported, and when a calculated mark lets old
 * results stand.
 */
#include "kaldux/expression/MixingSum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "GraphCheck.h"
#include "MixingSumOracle.h"
#include "kaldux/expression/Exponential.h"
#include "kaldux/expression/Function.h"
#include "kaldux/expression/Product.h"
#include "kaldux/expression/Sum.h"
#include "kaldux/expression/SumX2.h"
#include "kaldux/expression/SumX3.h"
#include "kaldux/expression/SumX4.h"
#include "kaldux/expression/SumX5.h"
#include "kaldux/expression/VarX2.h"
#include "kaldux/expression/VarX3.h"
#include "kaldux/expression/VarX4.h"
#include "kaldux/expression/VarX5.h"

using namespace kaldux;
using namespace graphcheck;
using namespace mixingsum;

namespace {

// Every stored entry of e (value first), in storage order.
std::vector<double> allEntries(Expression& e, int n)
{
  // Callers rely on the order: a second loop over k and tuples(n, k) with a running index meets
  // the same entries. For n = 4 there are 1 + 4 + 10 + 20 + 35 = 70 of them.
  std::vector<double> out;
  for (int k = 0; k <= 4; ++k)
    for (const auto& t : tuples(n, k))
      out.push_back(entry(e, t));
  return out;
}

// The fixture holds no state. It exists so that each typed test is instantiated once per sum
// class, with TypeParam naming that class.
template <class S>
class MixingSumOfDegree : public testing::Test {};

using SumKinds = testing::Types<SumX2, SumX3, SumX4, SumX5>;
// The type list has to be registered before the first TYPED_TEST that uses the fixture.
TYPED_TEST_SUITE(MixingSumOfDegree, SumKinds);

}  // namespace

// With every coefficient 1 the sum is (x_0 + ... + x_(m-1))^K, and every derivative of order
// r in the x variables is K!/(K-r)! (sum x)^(K-r).
TYPED_TEST(MixingSumOfDegree, AllCoefficientsOneGiveThePowerOfTheSum)
{
  constexpr int K = Traits<TypeParam>::K;
  for (int m = 1; m <= 4; ++m) {
    SCOPED_TRACE("m = " + std::to_string(m));
    NodeSet nodes;
    TypeParam& s = constantSum<TypeParam>(nodes, m, 1.0);
    const int n = m + 2;
    std::vector<double> p = {1.1, 0.9};
    double sx = 0;
    for (int i = 0; i < m; ++i) {
      // The points are 0.07, 0.18, 0.29 and 0.40, so the sum reaches only 0.94 for m = 4. With a
      // sum of 1 a wrong power would go unnoticed.
      p.push_back(0.07 + 0.11 * i);
      sx += p.back();
    }
    Graph g{s, n};
    g.evaluate(p.data(), 4);
    for (int r = 0; r <= 4; ++r) {
      // The falling factorial K (K-1) ... (K-r+1): for K = 3 and r = 2 it is 6, and the expected
      // derivative is 6 sx. For r > K it contains the factor zero, and the guard below also avoids
      // raising sx to a negative power.
      double falling = 1;
      for (int q = 0; q < r; ++q)
        falling *= K - q;
      const double expected = r > K ? 0.0 : falling * std::pow(sx, K - r);
      for (const auto& t : tuples(n, r)) {
        // A tuple that holds variable 0 or 1 must give zero, because constant coefficients do not
        // depend on T or V. The empty tuple of order 0 passes the test and stands for the value.
        const bool overX = std::all_of(t.begin(), t.end(), [](int v) { return v >= 2; });
        EXPECT_NEAR(entry(s, t), overX ? expected : 0.0, 1e-14 * (1 + expected))
            << "entry " << describe(t);
      }
    }
  }
}

// Mole fractions summing to 1 with every coefficient 1: S = 1 and each derivative of order r
// in the x variables K!/(K-r)!, the one at four distinct variables (the all-distinct tuples)
// included.
TEST(MixingSum, PowersOfASumOfMoleFractionsOfOne)
{
  struct Case {
    const char* name;
    int K;
    std::vector<double> x;
    double expected[5];
  };
  const Case cases[] = {
      {"quartic, x = (0.1, 0.2, 0.3, 0.4)", 4, {0.1, 0.2, 0.3, 0.4}, {1, 4, 12, 24, 24}},
      {"quintic, x = (0.1, 0.15, 0.2, 0.25, 0.3)", 5, {0.1, 0.15, 0.2, 0.25, 0.3},
       {1, 5, 20, 60, 120}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NodeSet nodes;
    const int m = static_cast<int>(c.x.size()), n = m + 2;
    // The casts give both branches of the conditional the common type Expression&; SumX4& and
    // SumX5& alone have none.
    Expression& s = c.K == 4 ? static_cast<Expression&>(constantSum<SumX4>(nodes, m, 1))
                             : static_cast<Expression&>(constantSum<SumX5>(nodes, m, 1));
    // The values of T and V do not matter to the result here, because all coefficients are
    // constant.
    std::vector<double> p = {300, 1e-4};
    p.insert(p.end(), c.x.begin(), c.x.end());
    Graph g{s, n};
    g.evaluate(p.data(), 4);
    for (int r = 0; r <= 4; ++r)
      for (const auto& t : tuples(n, r))
        if (std::all_of(t.begin(), t.end(), [](int v) { return v >= 2; })) {
          // A purely relative tolerance works because no expected number is zero: even the fourth
          // derivative of the quartic sum is 4! = 24.
          EXPECT_NEAR(entry(s, t), c.expected[r], 2e-14 * c.expected[r]) << describe(t);
        }
  }
}

// Random coefficients depending on T (and on V and a mole fraction for some) against the
// brute-force sum over all ordered tuples: value and every entry to fourth order, on both
// set-up paths, with and without the drivers' pruning; then the one-variable evaluation of
// every variable, which must change only the value and the pure entries of its variable.
TYPED_TEST(MixingSumOfDegree, MatchesTheBruteForceSumOverOrderedTuples)
{
  constexpr int K = Traits<TypeParam>::K;
  // A fixed start and one step per configuration keep the runs repeatable while giving each
  // configuration its own coefficients. With the skipped combination, each degree runs 4 * 2 * 3 =
  // 24 configurations.
  unsigned seed = 11;
  for (int m = 1; m <= 4; ++m)
    for (bool rich : {false, true})
      for (SetUp path : {SetUp::TiePairByPair, SetUp::WholeArray})
        for (bool pruning : {true, false}) {
          if (!pruning && path == SetUp::WholeArray)
            continue;  // the drivers do not depend on the set-up path
          SCOPED_TRACE("m = " + std::to_string(m) +
                       (rich ? ", T, V and x dependence" : ", T dependence") +
                       (path == SetUp::WholeArray ? ", whole array" : ", tied one by one") +
                       (pruning ? ", pruned" : ", flags only"));
          const auto coefficients = randomCoefficients(K, m, rich, seed++);
          NodeSet nodes;
          SeparableLeaves leaves;
          TypeParam& s = buildSum<TypeParam>(nodes, leaves, m, coefficients, path);
          s.set_tuple_pruning(pruning);
          const int n = m + 2;
          // The sum is sized first, then the leaves state what they depend on, and only then is
          // the sum analysed, since its own dependencies follow from those of its coefficients.
          s.number_of_variables(n);
          leaves.specifyDependencies();
          s.analyze_dependencies();
          // The rich set gives a V factor to coefficients of odd number only. With m = 1 there is
          // a single coefficient, number 0, so even the rich sum does not depend on V.
          EXPECT_EQ(s.isDependent(1), rich && m > 1 ? 1 : 0);
          std::mt19937 rng(seed);
          std::uniform_real_distribution<double> u(0.05, 0.6);
          std::vector<double> p = {1.3, 0.8};
          for (int i = 0; i < m; ++i)
            p.push_back(u(rng));
          // The oracle visits m^K ordered tuples, at most 4^5 = 1024, and shares no evaluation
          // code with the sum.
          const Oracle oracle(K, m, coefficients, p);
          Graph g{s, n, [&](const double* x) { leaves.write(x); }};

          auto expectEntry = [&](const std::vector<int>& t) {
            auto [expected, magnitude] = oracle.entry(t);
            // The tolerance scales with the summed magnitudes of the terms, not with the result,
            // because terms of opposite sign may nearly cancel. The tiny addend keeps it positive
            // where all terms vanish.
            EXPECT_NEAR(entry(s, t), expected, 1e-12 * magnitude + 1e-300)
                << "entry " << describe(t);
          };
          g.evaluate(p.data(), 4);
          for (int k = 0; k <= 4; ++k)
            for (const auto& t : tuples(n, k))
              expectEntry(t);

          // The baseline for the one-variable runs. Entries they must leave alone are compared
          // with it for exact equality, not within a tolerance.
          const std::vector<double> full = allEntries(s, n);
          for (int a = 0; a < n; ++a)
            for (int order : {2, 3, 4}) {
              SCOPED_TRACE("one variable " + std::to_string(a) + ", order " +
                           std::to_string(order));
              // start from a mark on every entry, so that a change shows
              g.evaluate(p.data(), 4);
              g.evaluate(p.data(), order, a);
              // Position in full, which was filled by the same double loop; it has to advance in
              // both branches below to stay aligned.
              size_t r = 0;
              for (int k = 0; k <= 4; ++k)
                for (const auto& t : tuples(n, k)) {
                  // The empty tuple counts as pure, so the value is checked too. With a = 2 and
                  // order 3, the entry (2, 2, 2) must match the oracle, while (3, 2) and (2, 2, 2,
                  // 2) must keep their earlier numbers.
                  const bool pure = std::all_of(t.begin(), t.end(), [a](int v) { return v == a; });
                  if (k <= order && pure)
                    expectEntry(t);
                  else
                    EXPECT_EQ(entry(s, t), full[r]) << "entry " << describe(t) << " changed";
                  ++r;
                }
            }
        }
}

TEST(MixingSum, InsideAGraphMatchesFiniteDifferencesToFourthOrder)
{
  // Six coefficients that vary with T alone, each with its own factor and rate, so mixed
  // derivatives in T and the mole fractions are not zero.
  auto quadratic = [](NodeSet& nodes, SeparableLeaves& leaves) -> SumX2& {
    SumX2& s = nodes.make<SumX2>("am");
    s.defineXVariables(2, 3);
    int k = 0;
    for (const auto& t : tuples(3, 2)) {
      Leaf& e = leaf(nodes, leaves, nullptr,
                     {exponential(0.5 + 0.3 * k, -0.4 + 0.1 * k), constant(1), constant(1),
                      constant(1), constant(1)});
      s.tie_ij(t[0], t[1], &e);
      ++k;
    }
    return s;
  };
  // Ten coefficients, sines in T with shifted phases. Those of odd number also carry a square in
  // V, so the sum mixes dependent and independent coefficients in that variable.
  auto cubic = [](NodeSet& nodes, SeparableLeaves& leaves) -> SumX3& {
    SumX3& s = nodes.make<SumX3>("cm");
    s.defineXVariables(2, 3);
    int k = 0;
    for (const auto& t : tuples(3, 3)) {
      Leaf& e = leaf(nodes, leaves, nullptr,
                     {sine(0.7, 0.2 * k), k % 2 ? monomial(1, 2) : constant(1), constant(1),
                      constant(1), constant(1)});
      s.tie_ijk(t[0], t[1], t[2], &e);
      ++k;
    }
    return s;
  };
  // Combines the two set-up paths in one graph: the quartic sum is tied tuple by tuple and the
  // quintic sum takes a whole array. Every fourth quartic coefficient also depends on variable 2,
  // which lies in the sum's own block, so the product rule acts on coefficient and monomial
  // together.
  auto higher = [](NodeSet& nodes, SeparableLeaves& leaves) -> Expression& {
    SumX4& q = nodes.make<SumX4>("qm");
    q.defineXVariables(2, 3);
    int k = 0;
    for (const auto& t : tuples(3, 4)) {
      Leaf& e = leaf(nodes, leaves, nullptr,
                     {exponential(1 + 0.1 * k, 0.3), constant(1),
                      k % 4 == 0 ? monomial(1, 2) : constant(1), constant(1), constant(1)});
      q.tie_ijkl(t[0], t[1], t[2], t[3], &e);
      ++k;
    }
    SumX5& f = nodes.make<SumX5>("fm");
    // On the array path the number of terms and the starting index are given separately, in place
    // of defineXVariables.
    f.number_of_terms(3);
    f.starting_index(2);
    Expression****** array = nullptr;
    expression_sym5alloc(&array, 3);
    // Sorted tuples fit the triangular array, whose inner indices do not exceed the outer ones.
    // All 21 entries are filled before tiex, and k runs on from the 15 quartic coefficients.
    for (const auto& t : tuples(3, 5)) {
      array[t[0]][t[1]][t[2]][t[3]][t[4]] =
          &leaf(nodes, leaves, nullptr,
                {sine(0.5, 0.1 * k), k % 3 ? constant(1) : exponential(1, 0.7), constant(1),
                 constant(1), constant(1)});
      ++k;
    }
    f.tiex(array);
    Sum2& s = nodes.make<Sum2>("s");
    s.tie2(q, f);
    // Unequal weights of opposite sign make a swap of the two operands visible.
    s.set_scalars3(1, -2, 0);
    return s;
  };
  const std::vector<double> point = {1.2, 0.8, 0.2, 0.3, 0.5};
  const GraphCase cases[] = {
      {"quadratic sum alone", [&](NodeSet& n, SeparableLeaves& l) -> Expression& {
         // Only V is listed for this case: the coefficients vary with T, and the block covers the
         // three mole fractions.
         return quadratic(n, l);
       },
       point, {1}},
      {"b(V) quadratic sum + exp(cubic sum)",
       [&](NodeSet& nodes, SeparableLeaves& leaves) -> Expression& {
         SumX2& q = quadratic(nodes, leaves);
         SumX3& c = cubic(nodes, leaves);
         Leaf& b = leaf(nodes, leaves, "b",
                        {constant(1), exponential(1, -0.5), constant(1), constant(1),
                         constant(1)});
         Product& bq = nodes.make<Product>("bq");
         bq.tie2(b, q);
         Exponential& ec = nodes.make<Exponential>("ec");
         ec.tie1(c);
         ec.set_scalars3(0, 1, 1);
         Sum2& s = nodes.make<Sum2>("s");
         s.tie2(bq, ec);
         return s;
       },
       point, {}},
      {"quartic sum - 2 quintic sum", higher, point, {}},
  };
  for (const GraphCase& c : cases)
    expectCaseCorrect(c);
}

namespace {

// One worked case: a node evaluated by run, the entries it must hold, whether every other
// stored entry must be zero, and (when given) the number of non-zero entries of orders 1 to 4.
struct WorkedCase {
  const char* name;
  int n;
  // Builds and evaluates the node inside the set passed in, so the returned reference is good only
  // while that set lives.
  std::function<Expression&(NodeSet&)> run;
  std::vector<std::pair<std::vector<int>, double>> expected;
  bool othersZero;
  // Element k - 1 belongs to order k; when the list is empty no counts are checked.
  std::vector<int> nonZeroByOrder = {};
};

// x = (0.3, 0.5) at variables 2 and 3 of [T, V, x0, x1].
const double kPair[4] = {1.0, 1.0, 0.3, 0.5};

template <class Mono>
Mono& monomialNode(NodeSet& nodes, int m, const double* x)
{
  // Readies a monomial over m components placed after T and V, leaving the caller to choose
  // components and calculate. x points at the block values alone. The cast is there because
  // set_xvariables takes a non-const pointer; the arrays passed are const objects, so nothing may
  // write through it.
  Mono& mono = nodes.make<Mono>();
  mono.number_of_terms(m);
  mono.starting_index(2);
  mono.number_of_variables(m + 2);
  mono.set_xvariables(const_cast<double*>(x));
  return mono;
}

template <class S>
S& evaluated(S& s, int n, const double* p)
{
  // Sizing and analysis come before the evaluation. For a sum from constantSum this repeats both
  // steps with the same n.
  s.number_of_variables(n);
  s.analyze_dependencies();
  Graph g{s, n};
  g.evaluate(p, 4);
  return s;
}

// x = (0.2, 0.3, 0.5) at variables 2 .. 4; x = (0.1, 0.4, 0.3, 0.5) at 2 .. 5;
// x = (0.1, 0.15, 0.2, 0.25, 0.3) at 2 .. 6.
const double kThree[3] = {0.2, 0.3, 0.5};
// These sum to 1.3. A monomial is a plain product and does not need normalised mole fractions.
const double kFour[4] = {0.1, 0.4, 0.3, 0.5};
const double kFive[5] = {0.1, 0.15, 0.2, 0.25, 0.3};

// x_2^2 x_1 x_0 at x = kThree (variables v_i = 4, v_j = 3, v_k = 2)
const std::vector<std::pair<std::vector<int>, double>> kQuarticCode3 = {
    {{}, 0.015},        {{4}, 0.06},         {{3}, 0.05},      {{2}, 0.075},
    {{4, 4}, 0.12},     {{4, 3}, 0.2},       {{4, 2}, 0.3},    {{3, 2}, 0.25},
    {{4, 4, 3}, 0.4},   {{4, 4, 2}, 0.6},    {{4, 3, 2}, 1.0}, {{4, 4, 3, 2}, 2.0}};

// A negative index selects the evaluation in all variables. Otherwise calculate(order, index) is
// called, which for a monomial is expected to fill the same entries as the full call.
VarX4& quarticCode3(NodeSet& nodes, int order, int index = -1)
{
  VarX4& mono = monomialNode<VarX4>(nodes, 3, kThree);
  mono.components(2, 2, 1, 0, 3);
  if (index < 0)
    mono.calculate(order);
  else
    mono.calculate(order, index);
  return mono;
}

// For m = 3 this lists the ten sorted triples over variables 2 to 4, each with the same value v.
std::vector<std::pair<std::vector<int>, double>> allThirdDerivativesOverX(int m, double v)
{
  std::vector<std::pair<std::vector<int>, double>> out;
  for (const auto& t : tuples(m + 2, 3))
    if (std::all_of(t.begin(), t.end(), [](int i) { return i >= 2; }))
      out.push_back({t, v});
  return out;
}

// In each entry the tuple holds graph variables, so 2 is x0 and 3 is x1, and the empty tuple is
// the value. A case that sets othersZero must list all its non-zero entries, the others only a
// selection.
const WorkedCase kWorkedCases[] = {
    {"quadratic monomial (1, 0) of code 1 at x = (0.3, 0.5)", 4,
     [](NodeSet& nodes) -> Expression& {
       // The pointer kPair + 2 steps over T and V. The monomial is x1 x0 = 0.5 * 0.3 = 0.15, and
       // its slope in variable 3 is the other factor, 0.3.
       VarX2& mono = monomialNode<VarX2>(nodes, 2, kPair + 2);
       mono.components(1, 0, 1);
       mono.calculate(4);
       return mono;
     },
     {{{}, 0.15}, {{3}, 0.3}, {{2}, 0.5}, {{3, 2}, 1.0}},
     true},
    {"then (1, 1) of code 0: the entries of (1, 0) are zero again", 4,
     [](NodeSet& nodes) -> Expression& {
       // One node is used twice on purpose. The first pass fills (2) and (3, 2), which x1^2 does
       // not have, so they must be back at zero after the second.
       VarX2& mono = monomialNode<VarX2>(nodes, 2, kPair + 2);
       mono.components(1, 0, 1);
       mono.calculate(4);
       mono.components(1, 1, 0);
       mono.calculate(4);
       return mono;
     },
     {{{}, 0.25}, {{3}, 1.0}, {{3, 3}, 2.0}},
     true},
    {"order 0 writes only the value", 4,
     [](NodeSet& nodes) -> Expression& {
       // The slopes of x1^2 x0 are not zero at this point, so an order 0 call that wrote them
       // would fail the check on the other entries.
       VarX3& mono = monomialNode<VarX3>(nodes, 2, kPair + 2);
       mono.components(1, 1, 0, 1);
       mono.calculate(0);
       return mono;
     },
     {{{}, 0.075}},
     true},
    {"cubic monomial x1^2 x0 at orders 3 and 4 alike", 4,
     [](NodeSet& nodes) -> Expression& {
       // A cubic has no fourth derivative, so order 4 may add nothing to the third-order entry (3,
       // 3, 2) = 2.
       VarX3& mono = monomialNode<VarX3>(nodes, 2, kPair + 2);
       mono.components(1, 1, 0, 1);
       mono.calculate(4);
       return mono;
     },
     {{{}, 0.075}, {{3}, 0.3}, {{2}, 0.25}, {{3, 3}, 0.6}, {{3, 2}, 1.0}, {{3, 3, 2}, 2.0}},
     true},
    {"quadratic sum, E = ((1, 0.5), 2), x = (0.3, 0.5)", 4,
     [](NodeSet& nodes) -> Expression& {
       // By hand: 1 * 0.09 + 2 * 0.5 * 0.15 + 2 * 0.25 = 0.74. The slope in x0 is 2 * 0.3 + 2 *
       // 0.5 * 0.5 = 1.1, the off-diagonal coefficient counting twice.
       KVar& e00 = nodes.make<KVar>("e00");
       KVar& e10 = nodes.make<KVar>("e10");
       KVar& e11 = nodes.make<KVar>("e11");
       e00.set_scalars1(1);
       e10.set_scalars1(0.5);
       e11.set_scalars1(2);
       SumX2& s = nodes.make<SumX2>("S");
       s.defineXVariables(2, 2);
       s.tie_ij(0, 0, &e00);
       s.tie_ij(1, 0, &e10);
       s.tie_ij(1, 1, &e11);
       return evaluated(s, 4, kPair);
     },
     {{{}, 0.74}, {{2}, 1.1}, {{3}, 2.3}, {{2, 2}, 2.0}, {{3, 2}, 1.0}, {{3, 3}, 4.0}},
     true},
    {"quadratic sum, m = 1: E x^2", 3,
     [](NodeSet& nodes) -> Expression& {
       KVar& e = nodes.make<KVar>("e");
       e.set_scalars1(1.5);
       SumX2& s = nodes.make<SumX2>("S");
       s.defineXVariables(2, 1);
       s.tie_ij(0, 0, &e);
       return evaluated(s, 3, kPair + 1);  // [T, V, x] = (1, 0.3, 0.5)
     },
     {{{}, 0.375}, {{2}, 1.5}, {{2, 2}, 3.0}},
     true},
    {"cubic sum, m = 1: E x^3", 3,
     [](NodeSet& nodes) -> Expression& {
       // The value is 1.5 * 0.125 = 0.1875, and the derivatives follow as 3 * 1.5 * 0.25, 6 * 1.5
       // * 0.5 and 6 * 1.5.
       KVar& e = nodes.make<KVar>("e");
       e.set_scalars1(1.5);
       SumX3& s = nodes.make<SumX3>("S");
       s.defineXVariables(2, 1);
       s.tie_ijk(0, 0, 0, &e);
       return evaluated(s, 3, kPair + 1);
     },
     {{{}, 0.1875}, {{2}, 1.125}, {{2, 2}, 4.5}, {{2, 2, 2}, 9.0}},
     true},
    {"cubic sum, all coefficients 1, x = (0.3, 0.5): 0.8^3", 4,
     [](NodeSet& nodes) -> Expression& {
       // The third derivatives are 6 and are not listed, which is why othersZero is off for this
       // case.
       return evaluated(constantSum<SumX3>(nodes, 2, 1), 4, kPair);
     },
     {{{}, 0.512}, {{2}, 1.92}, {{3}, 1.92}, {{2, 2}, 4.8}, {{3, 2}, 4.8}, {{3, 3}, 4.8}},
     false},
    {"cubic sum, m = 3, all coefficients 1: every third derivative 6", 5,
     [](NodeSet& nodes) -> Expression& {
       const double p[5] = {1, 1, 0.2, 0.3, 0.5};
       return evaluated(constantSum<SumX3>(nodes, 3, 1), 5, p);
     },
     allThirdDerivativesOverX(3, 6.0),
     false},
    {"quartic monomial x_2^2 x_1 x_0, code 3, order 4", 5,
     [](NodeSet& nodes) -> Expression& { return quarticCode3(nodes, 4); }, kQuarticCode3, true},
    {"the same at order 5", 5,
     [](NodeSet& nodes) -> Expression& { return quarticCode3(nodes, 5); }, kQuarticCode3, true},
    {"the same with calculate(4, index)", 5,
     [](NodeSet& nodes) -> Expression& { return quarticCode3(nodes, 4, 3); }, kQuarticCode3,
     true},
    {"the same at order 3: no fourth derivative", 5,
     [](NodeSet& nodes) -> Expression& { return quarticCode3(nodes, 3); },
     {kQuarticCode3.begin(), kQuarticCode3.end() - 1},
     true},
    {"the same at order 0: the value only", 5,
     [](NodeSet& nodes) -> Expression& { return quarticCode3(nodes, 0); },
     {{{}, 0.015}},
     true},
    {"quartic code 7 then code 0 (x_1^4): nothing of the first is left", 6,
     [](NodeSet& nodes) -> Expression& {
       // The first monomial has four distinct components and fills many mixed entries. The second
       // is 0.4^4 = 0.0256 and has only pure derivatives in variable 3, so anything left over
       // shows.
       VarX4& mono = monomialNode<VarX4>(nodes, 4, kFour);
       mono.components(3, 2, 1, 0, 7);
       mono.calculate(4);
       mono.components(1, 1, 1, 1, 0);
       mono.calculate(4);
       return mono;
     },
     {{{}, 0.0256}, {{3}, 0.256}, {{3, 3}, 1.92}, {{3, 3, 3}, 9.6}, {{3, 3, 3, 3}, 24.0}},
     true},
    {"quintic monomial x_3 x_2 x_1^2 x_0, code 13, order 4", 6,
     [](NodeSet& nodes) -> Expression& {
       VarX5& mono = monomialNode<VarX5>(nodes, 4, kFour);
       // In the cases here the last argument, read in binary, has a one wherever two neighbouring
       // components differ: 3, 2, 1, 1, 0 gives 1101, which is 13. It has to agree with the
       // components passed before it.
       mono.components(3, 2, 1, 1, 0, 13);
       mono.calculate(4);
       return mono;
     },
     {{{}, 0.0024},
      {{5}, 0.0048},
      {{4}, 0.008},
      {{3}, 0.012},
      {{2}, 0.024},
      {{3, 3}, 0.03},
      {{3, 2}, 0.12},
      {{3, 3, 2}, 0.3},
      {{5, 4, 3, 3}, 0.2},
      {{5, 4, 3, 2}, 0.8},
      {{5, 3, 3, 2}, 0.6},
      {{4, 3, 3, 2}, 1.0}},
     false,
     {4, 7, 7, 4}},
    {"quintic monomial of five distinct components, code 15, order 4", 7,
     [](NodeSet& nodes) -> Expression& {
       // With five distinct factors the non-zero entries of order r number 5 over r, hence 5, 10,
       // 10 and 5. A fourth derivative leaves the one factor not differentiated.
       VarX5& mono = monomialNode<VarX5>(nodes, 5, kFive);
       mono.components(4, 3, 2, 1, 0, 15);
       mono.calculate(4);
       return mono;
     },
     {{{}, 0.1 * 0.15 * 0.2 * 0.25 * 0.3}, {{6, 5, 4}, 0.1 * 0.15}, {{6, 5, 4, 3}, 0.1}},
     false,
     {5, 10, 10, 5}},
    {"quartic sum, all coefficients 1, x = (0.3, 0.5): 0.8^4", 4,
     [](NodeSet& nodes) -> Expression& {
       return evaluated(constantSum<SumX4>(nodes, 2, 1), 4, kPair);
     },
     {{{}, 0.4096}, {{2}, 2.048}, {{3, 2}, 7.68}, {{3, 3, 2}, 19.2}, {{3, 3, 2, 2}, 24.0}},
     false},
    {"quintic sum, all coefficients 1, x = (0.3, 0.5): 0.8^5", 4,
     [](NodeSet& nodes) -> Expression& {
       // The entries are 5!/(5-r)! * 0.8^(5-r): for r = 2 that is 20 * 0.512 = 10.24, and for r =
       // 4 it is 120 * 0.8 = 96.
       return evaluated(constantSum<SumX5>(nodes, 2, 1), 4, kPair);
     },
     {{{}, 0.32768}, {{3}, 2.048}, {{3, 3}, 10.24}, {{3, 2, 2}, 38.4}, {{3, 3, 2, 2}, 96.0}},
     false},
    {"quartic sum, m = 1: E x^4", 3,
     [](NodeSet& nodes) -> Expression& {
       return evaluated(constantSum<SumX4>(nodes, 1, 2), 3, kPair + 1);
     },
     {{{}, 0.125}, {{2}, 1.0}, {{2, 2}, 6.0}, {{2, 2, 2}, 24.0}, {{2, 2, 2, 2}, 48.0}},
     true},
    {"quintic sum, m = 1: E x^5", 3,
     [](NodeSet& nodes) -> Expression& {
       return evaluated(constantSum<SumX5>(nodes, 1, 2), 3, kPair + 1);
     },
     {{{}, 0.0625}, {{2}, 0.625}, {{2, 2}, 5.0}, {{2, 2, 2}, 30.0}, {{2, 2, 2, 2}, 120.0}},
     true},
};

}  // namespace

TEST(MixingSum, WorkedCases)
{
  for (const WorkedCase& c : kWorkedCases) {
    SCOPED_TRACE(c.name);
    // A fresh set for each case keeps nodes of one case from reaching the next.
    NodeSet nodes;
    Expression& e = c.run(nodes);
    std::set<std::vector<int>> listed;
    for (const auto& [t, v] : c.expected) {
      EXPECT_NEAR(entry(e, t), v, 1e-14) << "entry " << describe(t);
      // Tuples are put in descending order before they are stored, the order tuples() yields, so
      // that the lookup below finds them however a case wrote them.
      std::vector<int> s = t;
      std::sort(s.begin(), s.end(), std::greater<int>());
      listed.insert(s);
    }
    for (size_t k = 1; k <= c.nonZeroByOrder.size(); ++k) {
      const auto all = tuples(c.n, static_cast<int>(k));
      // The comparison with zero is exact: an entry the monomial does not have must hold a true
      // zero, not a rounding residue.
      const auto nonZero = [&](const auto& t) { return entry(e, t) != 0; };
      EXPECT_EQ(std::count_if(all.begin(), all.end(), nonZero),
                c.nonZeroByOrder[k - 1])
          << "non-zero entries of order " << k;
    }
    // Starts at order 1 because each case that sets othersZero lists its value among the expected
    // entries.
    if (c.othersZero)
      for (int k = 1; k <= 4; ++k)
        for (const auto& t : tuples(c.n, k))
          if (!listed.count(t)) {
            EXPECT_EQ(entry(e, t), 0.0) << "entry " << describe(t);
          }
  }
}

namespace {

// A leaf that notes its deletion.
class TrackedLeaf : public Leaf {
public:
  // Keeps a reference to the caller's list, which therefore has to outlive the leaf.
  explicit TrackedLeaf(std::vector<const Expression*>& deleted) : deleted_(deleted) {}
  // Records the address only. After this the pointer may be compared but not dereferenced.
  ~TrackedLeaf() override { deleted_.push_back(this); }

private:
  std::vector<const Expression*>& deleted_;
};

// The rule the cases spell out: a sum destroyed at count 0 gives up one reference on each distinct
// coefficient, and a coefficient that arrives at exactly 0 is deleted. Retain counts 0, 1 and 2
// thus become -1, 0 and 1, and only the middle one goes. A sum destroyed at count 1 leaves them
// all as they were.
struct OwnershipCase {
  const char* name;
  int sumCount;                     // references held on the sum when it is destroyed
  SetUp path;
  std::vector<int> retains;         // per coefficient, retained that often by its owner
  std::vector<int> entryOf;         // coefficient tied at each sorted tuple, -1 untied
  std::vector<bool> deleted;        // per coefficient, deleted by the sum's destruction
  std::vector<int> countAfter;      // per surviving coefficient, its count afterwards
};

// Quadratic and cubic sums with m = 2 (3 and 4 entries: the quadratic sum takes the first
// three of entryOf), coefficients numbered from 0.
const OwnershipCase kOwnershipCases[] = {
    {"count 0, tied one by one: retained once deleted, 0 and 2 survive", 0,
     SetUp::TiePairByPair, {0, 1, 2}, {0, 1, 2, -1}, {false, true, false}, {-1, 0, 1}},
    {"count 0, whole array: the same", 0, SetUp::WholeArray, {0, 1, 2}, {0, 1, 2, -1},
     {false, true, false}, {-1, 0, 1}},
    {"count 1: nothing released", 1, SetUp::TiePairByPair, {0, 1, 2}, {0, 1, 2, -1},
     {false, false, false}, {0, 1, 2}},
    {"count 1, whole array: nothing released", 1, SetUp::WholeArray, {0, 1, 2}, {0, 1, 2, -1},
     {false, false, false}, {0, 1, 2}},
    {"count 0: one coefficient retained once at every entry is deleted once", 0,
     SetUp::WholeArray, {1}, {0, 0, 0, 0}, {true}, {0}},
    {"count 0: untied entries are skipped", 0, SetUp::TiePairByPair, {1, 1}, {0, -1, 1, -1},
     {true, true}, {0, 0}},
};

// Creates the coefficients with their retain counts, ties them on the path asked for, destroys the
// sum and compares who is left with the case.
template <class S>
void runOwnershipCase(const OwnershipCase& c)
{
  constexpr int K = Traits<S>::K;
  std::vector<const Expression*> deleted;
  std::vector<TrackedLeaf*> coefficients;
  for (int r : c.retains) {
    // Made with plain new and not in a NodeSet, because the sum's destructor may delete some of
    // them.
    coefficients.push_back(new TrackedLeaf(deleted));
    for (int q = 0; q < r; ++q)
      coefficients.back()->retain();
  }
  const auto entries = tuples(2, K);
  // Maps a sorted tuple to its position among the entries and from there to a coefficient, or to
  // null where the case leaves the entry untied. The tuple has to be sorted for the search to find
  // it.
  auto at = [&](const int* t) -> Expression* {
    const auto it = std::find(entries.begin(), entries.end(), std::vector<int>(t, t + K));
    const int which = c.entryOf[static_cast<size_t>(it - entries.begin())];
    return which < 0 ? nullptr : coefficients[static_cast<size_t>(which)];
  };
  auto* s = new S;
  if (c.path == SetUp::TiePairByPair) {
    s->defineXVariables(2, 2);
    // An untied entry is skipped on this path, whereas the array path below stores the null
    // pointer in the array.
    for (const auto& t : entries)
      if (Expression* e = at(t.data()))
        Traits<S>::tie(*s, t.data(), e);
  } else {
    s->number_of_terms(2);
    s->starting_index(2);
    Traits<S>::adopt(*s, 2, at);
  }
  // Raises the sum's own count after the ties, so that delete meets exactly sumCount references.
  for (int q = 0; q < c.sumCount; ++q)
    s->retain();
  delete s;
  for (size_t i = 0; i < coefficients.size(); ++i) {
    // Looks the address up in the list without touching the object, which may no longer exist.
    const bool gone =
        std::find(deleted.begin(), deleted.end(), coefficients[i]) != deleted.end();
    EXPECT_EQ(gone, c.deleted[i]) << "coefficient " << i;
    if (!gone) {
      EXPECT_EQ(coefficients[i]->getRefCount(), c.countAfter[i]) << "coefficient " << i;
      // Deleting a survivor also appends it to deleted, so the final loop covers all coefficients
      // and would catch a second deletion of any of them.
      delete coefficients[i];
    }
  }
  for (const Expression* e : deleted)
    EXPECT_EQ(std::count(deleted.begin(), deleted.end(), e), 1) << "deleted more than once";
}

}  // namespace

TEST(MixingSum, DestructionReleasesTheCoefficientsOfAnUnretainedSum)
{
  for (const OwnershipCase& c : kOwnershipCases) {
    SCOPED_TRACE(c.name);
    {
      SCOPED_TRACE("SumX2");
      OwnershipCase quadratic = c;
      quadratic.entryOf.resize(3);  // (0,0), (1,0), (1,1)
      runOwnershipCase<SumX2>(quadratic);
    }
    {
      SCOPED_TRACE("SumX3");
      runOwnershipCase<SumX3>(c);  // (0,0,0), (1,0,0), (1,1,0), (1,1,1)
    }
    {
      SCOPED_TRACE("SumX4");
      OwnershipCase quartic = c;
      quartic.entryOf.resize(5, -1);  // ..., (1,1,1,0) as the cubic's, (1,1,1,1) untied
      runOwnershipCase<SumX4>(quartic);
    }
    {
      SCOPED_TRACE("SumX5");
      OwnershipCase quintic = c;
      // Six sorted tuples exist for two components at degree five; the padding leaves those beyond
      // the cubic's four untied.
      quintic.entryOf.resize(6, -1);
      runOwnershipCase<SumX5>(quintic);
    }
  }
}

namespace {

// A quadratic sum over [T, V, x0, x1] with three constant coefficients, sized and analysed.
struct QuadraticFixture {
  NodeSet nodes;
  KVar* e[3];
  SumX2* s;
  // The coefficients are named e00, e10 and e11 and get the values 1, 2 and 3, so at kPair the sum
  // is 0.09 + 2 * 2 * 0.15 + 3 * 0.25 = 1.44. The casts hold because namedSum made these nodes as
  // KVar.
  QuadraticFixture()
  {
    s = &namedSum<SumX2, KVar>(nodes, 2, "e", "S");
    Expression*** a = s->getCoefficients();
    e[0] = static_cast<KVar*>(a[0][0]);
    e[1] = static_cast<KVar*>(a[1][0]);
    e[2] = static_cast<KVar*>(a[1][1]);
    for (int i = 0; i < 3; ++i)
      e[i]->set_scalars1(1.0 + i);
    s->number_of_variables(4);
    s->analyze_dependencies();
  }
  // Goes through Graph each time, so a repeated call recomputes the sum, unlike a bare calculate
  // on a marked node.
  void evaluate(int order = 4)
  {
    Graph g{*s, 4};
    g.evaluate(kPair, order);
  }
};

}  // namespace

TEST(MixingSum, AnUntiedEntryLeavesTheSumZeroAndIsNamedOnce)
{
  QuadraticFixture f;
  f.evaluate();
  // A non-zero result first, so that the zeros checked below must come from the failed evaluation
  // and not from a fresh node.
  EXPECT_NE(*f.s->dv(), 0.0);
  f.s->tie_ij(1, 0, nullptr);
  const std::string messages = onStderr([&] {
    // Two evaluations inside one capture, yet one message is expected. The search by name must
    // also get past the empty entry (1,0) to reach e11.
    f.evaluate();
    f.evaluate();
    EXPECT_EQ(f.s->findByName("e11"), f.e[2]);
  });
  EXPECT_EQ(messages, "Error : \"S\" (1,0) is not linked.\n");
  for (int k = 0; k <= 4; ++k)
    for (const auto& t : tuples(4, k))
      EXPECT_EQ(entry(*f.s, t), 0.0) << "entry " << describe(t);

  // sizing names it again, and nothing else does until the set-up changes
  EXPECT_EQ(onStderr([&] { f.s->number_of_variables(4); }),
            "Error : \"S\" (1,0) is not linked.\n");
  EXPECT_EQ(onStderr([&] { f.evaluate(); }), "");
}

TEST(MixingSum, SetUpErrorsAreReportedAndNothingIsReadOutOfBounds)
{
  {
    SCOPED_TRACE("tie before any array");
    // No block is defined yet, so even index 0 is out of range; a node without a name is reported
    // as noname.
    SumX2 s;
    EXPECT_EQ(onStderr([&] { s.tie_ij(0, 0, nullptr); }),
              "Error : bad 0 and 0 indexes are specified to noname.\n");
  }
  {
    SCOPED_TRACE("block past the variables");
    NodeSet nodes;
    SumX2& s = constantSum<SumX2>(nodes, 3, 1.0);
    // The block needs variables 2 to 4, while only 0 to 3 exist after this call.
    s.number_of_variables(4);  // [T, V, x0, x1]: no room for x2
    Graph g{s, 4};
    EXPECT_EQ(onStderr([&] { g.evaluate(kPair, 4); }),
              "Error : \"S\" has its x block outside its variables.\n");
    EXPECT_EQ(*s.dv(), 0.0);
  }
  {
    SCOPED_TRACE("a coefficient sized by another graph");
    QuadraticFixture f;
    // Changes one coefficient behind the sum's back, which is noticed when the sum is evaluated.
    f.e[1]->number_of_variables(7);
    EXPECT_EQ(onStderr([&] { f.evaluate(); }),
              "Error : \"S\" (1,0) is sized for 7 variables, not 4.\n");
    EXPECT_EQ(*f.s->dv(), 0.0);
  }
  {
    SCOPED_TRACE("an adopted array of two rows for three x variables");
    QuadraticFixture f;
    f.s->number_of_terms(3);
    EXPECT_EQ(onStderr([&] { f.s->tie_ij(2, 0, f.e[0]); }),
              "Error : bad 2 and 0 indexes are specified to S.\n");
    // Five variables make room for the block of three, so the block check passes and the mismatch
    // with the two-row array is what gets reported.
    f.s->number_of_variables(5);
    const double p[5] = {1, 1, 0.2, 0.3, 0.5};
    Graph g{*f.s, 5};
    EXPECT_EQ(onStderr([&] { g.evaluate(p, 4); }),
              "Error : \"S\" has a coefficient array of another size than its x block.\n");
    EXPECT_EQ(*f.s->dv(), 0.0);
  }
}

TEST(MixingSum, EvaluationProtocol)
{
  {
    SCOPED_TRACE("a second calculate without initialisation changes nothing");
    QuadraticFixture f;
    f.evaluate();
    const std::vector<double> first = allEntries(*f.s, 4);
    // The sum is still marked as calculated, so the direct calculate below must return without
    // picking up this new coefficient.
    f.e[1]->set_scalars1(9);
    f.s->calculate(4);
    EXPECT_EQ(allEntries(*f.s, 4), first);
  }
  {
    SCOPED_TRACE("orders above 4 are 4, below 0 are 0: no drift");
    QuadraticFixture f;
    f.evaluate(4);
    const std::vector<double> four = allEntries(*f.s, 4);
    // Repeating the call would expose an evaluation that adds onto old entries instead of starting
    // from zero.
    for (int repeat = 0; repeat < 3; ++repeat) {
      f.evaluate(9);
      EXPECT_EQ(allEntries(*f.s, 4), four);
    }
    f.evaluate(-2);
    // Only the value is compared, since an order of 0 promises nothing about the derivatives.
    EXPECT_EQ(*f.s->dv(), four[0]);
  }
  {
    SCOPED_TRACE("set_xvariables clears the coefficients' marks, before or after the graph's");
    NodeSet nodes;
    Leaf& a = nodes.make<Leaf>("a");
    // A plain leaf would not do here: the point is a coefficient with a mark of its own that can
    // hold back a new value of a.
    Sum1& e = nodes.make<Sum1>("e");  // e = a, a node that keeps a calculated mark
    e.tie1(a);
    SumX2& s = nodes.make<SumX2>("S");
    s.defineXVariables(2, 1);
    s.tie_ij(0, 0, &e);
    s.number_of_variables(3);
    s.analyze_dependencies();
    double x[1] = {0.5};
    *a.dv() = 2;
    s.initialize_the_graph();
    s.set_xvariables(x);
    s.calculate(4);
    EXPECT_DOUBLE_EQ(*s.dv(), 2 * 0.25);

    *a.dv() = 3;
    x[0] = 0.1;
    s.set_xvariables(x);  // first, as a term's hook run on its own does it
    // With the mark still set, the sum would combine the old coefficient with the new x and give 2
    // * 0.01 instead of 3 * 0.01.
    EXPECT_FALSE(e.isCalculated());
    s.initialize_the_graph();  // stops at the unmarked sum: nothing is left marked below it
    s.calculate(4);
    EXPECT_DOUBLE_EQ(*s.dv(), 3 * 0.01) << "the new coefficient with the new x";

    *a.dv() = 4;
    // The graph is unmarked first and the x values are given second; both orders must end with the
    // current coefficient.
    s.initialize_the_graph();  // the owners' order
    s.set_xvariables(x);
    s.calculate(4);
    EXPECT_DOUBLE_EQ(*s.dv(), 4 * 0.01);
  }
}
