/*
 * Checks the weighted sums Sum1, Sum2 and Sum, which add a constant to their scaled children. A
 * table of graphs is compared with finite differences; the remaining tests store leaf derivatives
 * by hand, so that the expected sums can be worked out on paper. Several of them depend on the
 * notion of a pass: the first calculate() does the work, later ones return at once, and
 * initialize_the_graph() starts afresh. Error reports, reference counts and printed text are
 * compared exactly.
 */
#include "kaldux/expression/Sum.h"

#include <gtest/gtest.h>

#include "GraphCheck.h"
#include "kaldux/expression/Function.h"

using namespace kaldux;
using namespace graphcheck;

namespace {

// Leaves over [T, V, x]
std::vector<Univariate> leafA() { return {exponential(1, 0.5), monomial(1, 3), sine(2, 0.3)}; }
// A leaf is the product of one factor per variable, and constant(1) removes the dependence on that
// variable. B therefore depends on T alone, and neither B nor D depends on x.
std::vector<Univariate> leafB() { return {monomial(1.5, 2), constant(1), constant(1)}; }
std::vector<Univariate> leafC() { return {constant(1), exponential(1, -1), monomial(1, 4)}; }
std::vector<Univariate> leafD() { return {sine(1, 0), monomial(-2, 2), constant(1)}; }

// Each case holds a name, a builder that returns the root, the point of evaluation and the indices
// of the variables the root must not depend on.
const GraphCase kCases[] = {
    {"Sum1 -2.5 A + 1.2",
     [](NodeSet& nodes, SeparableLeaves& leaves) -> Expression& {
       auto& a = leaf(nodes, leaves, "A", leafA());
       auto& s = nodes.make<Sum1>("s");
       s.tie1(a);
       // The factor comes first and the constant last, an order the other set_scalars calls on
       // sums share.
       s.set_scalars2(-2.5, 1.2);
       return s;
     },
     {1.3, 0.8, 0.4},
     {}},
    {"Sum2 1.5 B - 0.75 D + 2, no composition",
     [](NodeSet& nodes, SeparableLeaves& leaves) -> Expression& {
       auto& b = leaf(nodes, leaves, "B", leafB());
       auto& d = leaf(nodes, leaves, "D", leafD());
       auto& s = nodes.make<Sum2>("s");
       s.tie2(b, d);
       s.set_scalars3(1.5, -0.75, 2);
       return s;
     },
     {1.3, 0.8, 0.4},
     {2}},
    {"new Sum2 is u + v",
     [](NodeSet& nodes, SeparableLeaves& leaves) -> Expression& {
       auto& a = leaf(nodes, leaves, "A", leafA());
       auto& c = leaf(nodes, leaves, "C", leafC());
       // No scalars are set here, so the case checks the defaults: factors 1 and 1, constant 0.
       auto& s = nodes.make<Sum2>("s");
       s.tie2(a, c);
       return s;
     },
     {1.3, 0.8, 0.4},
     {}},
    {"Sum of a leaf, an FVar, a KVar and a Sum1",
     [](NodeSet& nodes, SeparableLeaves& leaves) -> Expression& {
       auto& c = leaf(nodes, leaves, "C", leafC());
       auto& bLeaf = leaf(nodes, leaves, "B", leafB());
       auto& v = nodes.make<FVar>("v");
       v.setVariableIndex(1);
       v.set_scalars2(2, 1);
       auto& k = nodes.make<KVar>("k");
       k.set_scalars1(7);
       auto& b = nodes.make<Sum1>("b");
       b.tie1(bLeaf);
       b.set_scalars2(3, -1);
       auto& s = nodes.make<Sum>("s");
       s.number_of_terms(4);
       s.tie_(&c, &v, &k, &b);
       // Four terms take five scalars: the factors in the order of tie_, then the constant. The
       // root is 0.5 C - v + 3 k + 2.25 b - 4.
       s.set_scalars_(0.5, -1, 3, 2.25, -4);
       return s;
     },
     {1.3, 0.8, 0.4},
     {}},
    {"shared Sum1 under a Sum2 and three times under a Sum",
     [](NodeSet& nodes, SeparableLeaves& leaves) -> Expression& {
       auto& d = leaf(nodes, leaves, "D", leafD());
       auto& b = leaf(nodes, leaves, "B", leafB());
       auto& s1 = nodes.make<Sum1>("s1");
       s1.tie1(d);
       s1.set_scalars2(-1, 0.5);
       auto& s2 = nodes.make<Sum2>("s2");
       s2.tie2(s1, b);
       s2.set_scalars3(2, 3, 0);
       auto& s = nodes.make<Sum>("s");
       s.number_of_terms(3);
       s.tie_(&s1, &s2, &s1);
       // s1 reaches the root by three paths. With s2 = 2 s1 + 3 B the sum is (1 + 2 + 0.25) s1 + 3
       // B = 3.25 s1 + 3 B, so a lost or doubled path changes the derivatives.
       s.set_scalars_(1, 1, 0.25, 0);
       return s;
     },
     {1.3, 0.8, 0.4},
     {2}},
    {"Sum2 of two FVar, temperature and composition",
     [](NodeSet& nodes, SeparableLeaves&) -> Expression& {
       auto& t = nodes.make<FVar>("t");
       t.setVariableIndex(0);
       t.set_scalars2(2, 1);
       auto& x = nodes.make<FVar>("x");
       x.setVariableIndex(2);
       x.set_scalars2(-3, 0);
       // The root is 2 T + 1 - 3 x, which is 3.6 - 1.2 = 2.4 at the point; its derivatives above
       // the first order are zero.
       auto& s = nodes.make<Sum2>("s");
       s.tie2(t, x);
       return s;
     },
     {1.3, 0.8, 0.4},
     {1}},
    {"every kind over [T, V, x1, x2], depending on V and x2 only",
     [](NodeSet& nodes, SeparableLeaves& leaves) -> Expression& {
       auto& e = leaf(nodes, leaves, "E",
                      {constant(1), exponential(1, 0.7), constant(1), monomial(2, 3)});
       auto& f = leaf(nodes, leaves, "F",
                      {constant(1), constant(1), constant(1), sine(1.5, 0.2)});
       auto& s1 = nodes.make<Sum1>("s1");
       s1.tie1(e);
       s1.set_scalars2(-0.5, 2);
       auto& s2 = nodes.make<Sum2>("s2");
       s2.tie2(s1, f);
       s2.set_scalars3(1.25, 3, 0.5);
       auto& s = nodes.make<Sum>("s");
       s.number_of_terms(3);
       s.tie_(&s2, &f, &e);
       // Substituting s1 and s2 gives -0.5 E + 5 F + 7: E collects 2 * 1.25 * -0.5 + 0.75 and F
       // collects 2 * 3 - 1.
       s.set_scalars_(2, -1, 0.75, 1);
       return s;
     },
     {0.9, 1.2, 0.3, 0.6},
     {0, 2}},
};

}  // namespace

TEST(Sum, EveryKindMatchesFiniteDifferencesToFourthOrder)
{
  for (const GraphCase& c : kCases)
    expectCaseCorrect(c);
}

TEST(Sum, NewSum2OfValuesTwoAndThree)
{
  Leaf u, v;
  // These nodes live on the stack, so each child holds a reference of its own that keeps its count
  // above zero when the parent lets go. The parent is declared last and so is destroyed first.
  u.retain(), v.retain();
  Sum2 s;
  s.tie2(u, v);
  s.number_of_variables(2);
  *u.dv() = 2, *v.dv() = 3;
  *u.dv(1) = 0.5, *v.dv(1) = 0.25;
  *u.dv(1, 0) = -1, *v.dv(1, 0) = 4;
  s.calculate(2);
  EXPECT_EQ(*s.dv(), 5.0);
  EXPECT_EQ(*s.dv(1), 0.75);
  EXPECT_EQ(*s.dv(1, 0), 3.0);
}

TEST(Sum, NonDependentEntriesStayZeroWhateverTheLeafHolds)
{
  // the leaf does not depend on variable 2 but its storage holds garbage there
  NodeSet nodes;
  Leaf& a = nodes.make<Leaf>("a");
  Sum1& s1 = nodes.make<Sum1>("s1");
  s1.tie1(a);
  Sum& s = nodes.make<Sum>("s");
  s.number_of_terms(1);
  s.tie_(&s1);
  s.set_scalars_(2, 1);
  s.number_of_variables(3);
  // The flag is cleared on the leaf only; analyze_dependencies() must then carry it up through s1
  // to s.
  a.specify_variable_dependency(2, 0);
  s.analyze_dependencies();
  EXPECT_EQ(s1.isDependent(2), 0);
  EXPECT_EQ(s.isDependent(2), 0);
  double x[3] = {1, 2, 3};
  Graph g{s, 3, [&](const double* y) {
            writeSeparable(a, y, {monomial(1, 2), sine(1, 0), exponential(1, 1)});
          }};
  g.evaluate(x, 4);
  // Guards the test itself: the leaf really holds T^2 cos(V) e^x = cos(2) e^3, about -8.36, where
  // its parents must show zero.
  EXPECT_NE(*a.dv(2, 1), 0.0);
  expectZerosFor(s1, 3, 2);
  expectZerosFor(s, 3, 2);
  // The factor 2 of s times the T derivative 2 T = 2 at T = 1. The x factor e^3 still scales the
  // result although x is not a dependency.
  EXPECT_DOUBLE_EQ(*s.dv(1, 0), 2 * 2 * std::cos(2.0) * std::exp(3.0));
}

namespace {

// A leaf that counts how often its parents ask for it.
class CountingLeaf : public Leaf {
public:
  // The leaf has no check for a current pass, so a count of 1 proves that the parent asked only
  // once.
  void calculate(int) override { ++calls; }
  void calculate(int, int) override { ++calls; }
  int calls = 0;
};

// s2 is s1 + s1 with default scalars, so its entries are twice those of a. The members are
// declared child first, so that parents are destroyed before their children.
struct Chain {
  CountingLeaf a;
  Sum1 s1;
  Sum2 s2;
  Chain()
  {
    a.retain(), s1.retain(), s2.retain();
    s1.tie1(a);
    s2.tie2(s1, s1);
    s2.number_of_variables(2);
    s2.analyze_dependencies();
  }
};

}  // namespace

TEST(Sum, ASharedNodeIsComputedOncePerPass)
{
  Chain c;
  // s2 asks s1 twice, but s1 is current after the first request and does not pass the second on to
  // a.
  c.s2.calculate(4);
  EXPECT_EQ(c.a.calls, 1);
  c.s2.calculate(4);
  EXPECT_EQ(c.a.calls, 1) << "the pass is current";
  c.s2.initialize_the_graph();
  EXPECT_FALSE(c.s2.isCalculated());
  EXPECT_FALSE(c.s1.isCalculated());
  c.s2.calculate(1, 0);
  EXPECT_EQ(c.a.calls, 2);
}

TEST(Sum, TheFirstCallOfAPassFixesItsOrder)
{
  Chain c;
  *c.a.dv(1, 1) = 3;
  *c.a.dv(1, 1, 1) = 5;
  *c.a.dv(1, 1, 1, 1) = 7;
  c.s2.calculate(2);
  EXPECT_EQ(*c.s2.dv(1, 1), 6.0);
  c.s2.calculate(4);  // same pass: nothing more
  // The leaf holds 5 and 7 here, but the pass was fixed at order 2; order 4 takes effect only
  // after initialize_the_graph(), giving 2 * 7 = 14.
  EXPECT_EQ(*c.s2.dv(1, 1, 1), 0.0);
  EXPECT_EQ(*c.s2.dv(1, 1, 1, 1), 0.0);
  c.s2.initialize_the_graph();
  c.s2.calculate(4);
  EXPECT_EQ(*c.s2.dv(1, 1, 1, 1), 14.0);
}

TEST(Sum, OrderZeroAndSingleVariableFormsLeaveOrClearTheRest)
{
  NodeSet nodes;
  Leaf& a = nodes.make<Leaf>("a");
  Leaf& b = nodes.make<Leaf>("b");
  Sum& s = nodes.make<Sum>("s");
  s.number_of_terms(2);
  s.tie_(&a, &b);
  s.set_scalars_(1, 1, 0);
  Sum2& s2 = nodes.make<Sum2>("s2");
  s2.tie2(a, b);
  // One root over both sums lets a single call drive Sum and Sum2 from the same leaves.
  Sum2& root = nodes.make<Sum2>("root");
  root.tie2(s, s2);
  root.number_of_variables(2);
  root.analyze_dependencies();
  *a.dv() = 1, *b.dv() = 2;
  *a.dv(1, 0) = 3, *b.dv(1, 0) = 4;
  *a.dv(1, 1) = 5, *b.dv(1, 1) = 6;
  root.calculate(4);
  EXPECT_EQ(*s.dv(1, 0), 7.0);
  EXPECT_EQ(*s2.dv(1, 0), 7.0);

  // calculate(0): the value only, derivatives as they were
  *a.dv() = 10;
  root.initialize_the_graph();
  root.calculate(0);
  // 10 + 2, while the mixed derivative keeps 3 + 4 = 7 from the pass before.
  EXPECT_EQ(*s.dv(), 12.0);
  EXPECT_EQ(*s.dv(1, 0), 7.0);

  // calculate(2, 1): value, d1[1], d2[1][1]; Sum clears the mixed entry, Sum2 leaves it
  *a.dv(1, 0) = 100;
  root.initialize_the_graph();
  root.calculate(2, 1);
  EXPECT_EQ(*s.dv(1, 1), 11.0);
  EXPECT_EQ(*s2.dv(1, 1), 11.0);
  // The 100 in the leaf reaches neither sum: Sum writes 0, and Sum2 still shows the 7 of the first
  // pass instead of 104.
  EXPECT_EQ(*s.dv(1, 0), 0.0);
  EXPECT_EQ(*s2.dv(1, 0), 7.0);
}

TEST(Sum, OrdersAboveFourAreTakenAsFour)
{
  Chain c;
  *c.a.dv(1, 1, 1, 1) = 7;
  c.s2.calculate(5);
  EXPECT_EQ(*c.s2.dv(1, 1, 1, 1), 14.0);
  // a second pass at order 5 does not accumulate onto the first
  Leaf a;
  a.retain();
  Sum s;
  s.number_of_terms(1);
  s.tie_(&a);
  s.set_scalars_(1, 0);
  s.number_of_variables(1);
  *a.dv(0, 0, 0, 0) = 2;
  s.calculate(5);
  s.initialize_the_graph();
  s.calculate(5);
  // Adding the second pass onto the first would give 4.
  EXPECT_EQ(*s.dv(0, 0, 0, 0), 2.0);
}

TEST(Sum, EmptySlotsAreReported)
{
  Leaf a;
  a.retain();
  Sum s;
  s.setName("s");
  s.number_of_terms(3);
  s.tiei(0, a);
  // Slots 1 and 2 of the three are empty, and each produces one message.
  EXPECT_EQ(onStderr([&] { s.number_of_variables(1); }),
            "Error : \"s\" is not linked.\nError : \"s\" is not linked.\n");
  const char* twice =
      "Error : \"s\" is not linked to another expression.\n"
      "Error : \"s\" is not linked to another expression.\n";
  EXPECT_EQ(onStderr([&] { s.calculate(2); }), twice);
  // A pass that fails is not marked as calculated, so the next call tries again and reports again.
  EXPECT_EQ(onStderr([&] { s.calculate(2); }), twice) << "at each calculate";
  EXPECT_FALSE(s.isCalculated());
  // Only the first empty slot is named, counted from 0.
  EXPECT_EQ(printed([&](FILE* f) { s.check_pointers(f); }),
            "Error : \"s\" (1) is not linked to another expression.\n");
  // a tie_ with fewer nodes than terms leaves the last slots empty
  Sum t;
  t.setName("t");
  t.number_of_terms(2);
  t.tie_(&a);
  EXPECT_EQ(printed([&](FILE* f) { t.check_pointers(f); }),
            "Error : \"t\" (1) is not linked to another expression.\n");
  // One reference is the leaf's own, the others belong to s and t.
  EXPECT_EQ(a.getRefCount(), 3);
}

TEST(Sum, PrintedFormulas)
{
  NodeSet nodes;
  Leaf& p = nodes.make<Leaf>("p");
  Leaf& q = nodes.make<Leaf>("q");
  Leaf& r = nodes.make<Leaf>("r");
  Leaf& w = nodes.make<Leaf>("w");
  // A factor of 1 is left out and -1 becomes a bare minus sign; a constant of 0 is left out too,
  // but the space before it stays.
  struct Case {
    std::function<void(Sum1&)> sum1;
    const char* line;
  } sum1Cases[] = {
      {[](Sum1& s) { s.set_scalars2(-1, 1); }, "s = - w + 1.0\n"},
      {[](Sum1&) {}, "s = w \n"},
      {[](Sum1& s) { s.set_scalars2(2.5, -1); }, "s = 2.5 w - 1.0\n"},
      {[](Sum1& s) { s.set_scalars2(1, 0.25); }, "s = w + 0.25\n"},
      {[](Sum1& s) { s.set_scalars2(1, -3); }, "s = w - 3\n"},
  };
  for (const auto& c : sum1Cases) {
    Sum1& s = nodes.make<Sum1>("s");
    s.tie1(w);
    c.sum1(s);
    EXPECT_EQ(printed([&](FILE* f) { s.printFormula(f); }), c.line);
  }
  // Unlike Sum1, a sum of two terms puts " * " between factor and name.
  struct Case2 {
    double a, b, c;
    const char* line;
  } sum2Cases[] = {
      {1, 1, 0, "s = p + q \n"},
      {-1, -1, 2, "s = - p - q + 2\n"},
      {2, 3, -1.5, "s = 2 * p + 3 * q - 1.5\n"},
      {1, -0.5, 0, "s = p - 0.5 * q \n"},
      {1, 0, 0, "s = p - -0 * q \n"},
  };
  for (const auto& c : sum2Cases) {
    Sum2& s = nodes.make<Sum2>("s");
    s.tie2(p, q);
    s.set_scalars3(c.a, c.b, c.c);
    EXPECT_EQ(printed([&](FILE* f) { s.printFormula(f); }), c.line);
  }
  // The vectors hold one value more than there are terms, the last being the constant. With a
  // constant of 0 this kind leaves no space at the end of the line.
  struct CaseN {
    std::vector<double> c;
    const char* line;
  } sumCases[] = {
      {{1, -1, 2.5, 0}, "s = p - q + 2.5 * r\n"},
      {{-1, 1, -2, 3}, "s = - p + q - 2 * r + 3\n"},
      {{0.5, 1, 0, -1}, "s = 0.5 * p + q - -0 * r - 1\n"},
  };
  for (const auto& c : sumCases) {
    Sum& s = nodes.make<Sum>("s");
    s.number_of_terms(3);
    s.tie_(&p, &q, &r);
    s.set_scalarsx(const_cast<double*>(c.c.data()));
    EXPECT_EQ(printed([&](FILE* f) { s.printFormula(f); }), c.line);
  }
  // The indentation is static and shared by the expressions, so the deindent() at the end must
  // match it or later output would be shifted.
  Expression::indent();
  Sum& s = nodes.make<Sum>("s");
  s.number_of_terms(2);
  s.tie_(&p, &q);
  s.set_scalar(0, 1);
  s.set_scalar(1, 1);
  // The index equal to the number of terms addresses the constant.
  s.set_scalar(2, 4);
  EXPECT_EQ(printed([&](FILE* f) { s.printFormula(f); }), "    s = p + q + 4\n");
  Expression::deindent();
}

TEST(Sum, TreeWalks)
{
  NodeSet nodes;
  Leaf& p = nodes.make<Leaf>("p");
  Leaf& q = nodes.make<Leaf>("q");
  Sum1& u = nodes.make<Sum1>("u");
  u.tie1(q);
  Sum& s = nodes.make<Sum>("s");
  s.number_of_terms(2);
  s.tie_(&p, &u);
  s.set_scalars_(1, 2, 0);
  s.number_of_variables(1);
  *p.dv() = 1, *q.dv() = 2;
  s.calculate(0);
  // 1 + 2 * 2, since u passes on the value 2 of q.
  EXPECT_EQ(*s.dv(), 5.0);
  // reset() precedes each walk over the graph.
  s.reset();
  // Operators move in by four spaces per level, and leaves stand four further: u is at 4, its
  // sibling p at 8 and q below u at 12.
  EXPECT_EQ(printed([&](FILE* f) { s.printFormulas(f); }),
            "s = p + 2 * u\n"
            "        p (Leaf)\n"
            "    u = q \n"
            "            q (Leaf)\n");
  s.reset();
  EXPECT_EQ(printed([&](FILE* f) { s.printValues(f); }),
            "s\t             5\n"
            "        p\t             1\n"
            "    u\t             2\n"
            "            q\t             2\n");
  // The search goes down through u, since q is not a direct child of s.
  EXPECT_EQ(s.findByName("q"), &q);
  EXPECT_EQ(s.findByName("s"), &s);
  EXPECT_EQ(s.hasLeaves(), 1);
  EXPECT_STREQ(s.getType(), "Operator");
  EXPECT_STREQ(u.getType(), "UnOp");
}
