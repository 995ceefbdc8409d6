#include "kaldux/expression/Operator.h"

#include <gtest/gtest.h>

#include "GraphCheck.h"
#include "kaldux/expression/Function.h"
#include "kaldux/expression/Sum.h"
#include "kaldux/numeric/Equation.h"

using namespace kaldux;
using graphcheck::onStderr;
using graphcheck::printed;

namespace {

// A leaf that records its destruction.
class WatchedLeaf : public Leaf {
public:
  explicit WatchedLeaf(bool* destroyed) : destroyed_(destroyed) {}
  ~WatchedLeaf() override { *destroyed_ = true; }

private:
  bool* destroyed_;
};

// A leaf that counts the sizing calls that reach it.
class SizedLeaf : public Leaf {
public:
  void number_of_variables(int n) override
  {
    ++calls;
    Leaf::number_of_variables(n);
  }
  int calls = 0;
};

}  // namespace

TEST(Operator, TypeNames)
{
  Operator o;
  UnOp u;
  BinOp b;
  MultOp m;
  Leaf l;
  EXPECT_STREQ(o.getType(), "Operator");
  EXPECT_STREQ(u.getType(), "UnOp");
  EXPECT_STREQ(b.getType(), "BinOp");
  EXPECT_STREQ(m.getType(), "Operator");
  EXPECT_STREQ(l.getType(), "Leaf");
}

TEST(Operator, SizingGivesFlagsAllOneAndSpecifyChangesThem)
{
  Leaf l;
  l.specify_variable_dependency(0, 0);  // before sizing: nothing to write to
  l.number_of_variables(3);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(l.isDependent(i), 1);
  l.specify_variable_dependency(1, 0);
  l.specify_variable_dependency(7, 0);  // out of range: ignored
  EXPECT_EQ(l.isDependent(1), 0);
  EXPECT_EQ(l.isDependent(0), 1);
  EXPECT_EQ(l.isDependent(7), 0);
}

TEST(Operator, LinkingRetainsAndDestructionReleases)
{
  bool ownedGone = false, sharedGone = false;
  auto* owned = new WatchedLeaf(&ownedGone);  // held by its parent only
  WatchedLeaf member(&sharedGone);            // held by an owner that retained it
  member.retain();
  {
    BinOp parent;
    parent.tie2(*owned, member);
    EXPECT_EQ(owned->getRefCount(), 1);
    EXPECT_EQ(member.getRefCount(), 2);
  }
  EXPECT_TRUE(ownedGone) << "the last release deletes the node";
  EXPECT_FALSE(sharedGone);
  EXPECT_EQ(member.getRefCount(), 1);

  // a unary node over a node linked twice releases it twice
  bool gone = false;
  auto* leaf = new WatchedLeaf(&gone);
  auto* inner = new UnOp;
  inner->tiep1(leaf);
  {
    BinOp outer;
    outer.tiep2(inner, leaf);
    EXPECT_EQ(leaf->getRefCount(), 2);
  }
  EXPECT_TRUE(gone);
}

TEST(Operator, MissingOperandsAreReportedNotRepaired)
{
  UnOp u;
  u.setName("p");
  EXPECT_EQ(onStderr([&] { u.number_of_variables(2); }), "Error : \"p\" is not linked.\n");
  EXPECT_EQ(onStderr([&] { u.number_of_variables(2); }), "") << "sized already";
  double x[2] = {0, 0};
  EXPECT_EQ(onStderr([&] { u.set_variable_values(x); }), "Error : \"p\" is not linked.\n");
  EXPECT_EQ(onStderr([&] { u.set_variable_values(x); }), "Error : \"p\" is not linked.\n");
  EXPECT_EQ(onStderr([&] { u.calculate(2); }),
            "Error : \"p\" is is not linked to another expression.\n");
  EXPECT_EQ(onStderr([&] { u.check_pointers(stdout); }), "Error : \"p\" is not linked.\n");
  u.analyze_dependencies();  // nothing to analyse, no crash
  EXPECT_EQ(u.hasLeaves(), 0);

  Leaf l;  // declared before the node that links it, so that it outlives it
  BinOp b;
  b.setName("r");
  l.setName("x");
  b.tiep2(&l, nullptr);
  l.retain();
  EXPECT_EQ(printed([&](FILE* f) { b.check_pointers(f); }),
            "Error : \"r\" (v) is not linked to another expression.\n");
  EXPECT_EQ(onStderr([&] { b.calculate(1); }),
            "Error : \"r\" is is not linked to another expression.\n");
  EXPECT_EQ(printed([&](FILE* f) { b.printFormula(f); }), "r = f ( x , NULL )\n");
}

TEST(Operator, DependenciesAreTheUnionOfTheLeavesBelow)
{
  // r = f(p, y), p = f(x); x depends on variables 0 and 2, y on variable 1 only
  Leaf x, y;
  UnOp p;
  BinOp r;
  x.retain(), y.retain(), p.retain();
  p.tie1(x);
  r.tie2(p, y);
  r.number_of_variables(4);
  x.specify_variable_dependency(1, 0);
  x.specify_variable_dependency(3, 0);
  for (int i : {0, 2, 3})
    y.specify_variable_dependency(i, 0);
  r.analyze_dependencies();
  int expectP[4] = {1, 0, 1, 0}, expectR[4] = {1, 1, 1, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(p.isDependent(i), expectP[i]) << i;
    EXPECT_EQ(r.isDependent(i), expectR[i]) << i;
  }
  // the analysis runs once: later changes on a leaf do not reach the operators
  x.specify_variable_dependency(3, 1);
  r.analyze_dependencies();
  EXPECT_EQ(r.isDependent(3), 0);
}

TEST(Operator, SharedSubgraphsAreSizedOnce)
{
  SizedLeaf x;
  x.retain();
  UnOp p, q;
  p.retain(), q.retain();
  p.tie1(x);
  q.tie1(x);
  BinOp r;
  r.tie2(p, q);
  r.number_of_variables(3);
  EXPECT_EQ(x.calls, 2);  // reached twice, allocated once (the second call stops at once)
  EXPECT_EQ(x.getNumberOfVariables(), 3);
  r.number_of_variables(3);
  EXPECT_EQ(x.calls, 2) << "a root sized already stops the walk";
}

namespace {

// r = f(p, x), p = f(x), all named, retained by the test
struct PrintGraph {
  Leaf x;
  UnOp p;
  BinOp r;
  PrintGraph()
  {
    x.setName("x"), p.setName("p"), r.setName("r");
    x.retain(), p.retain(), r.retain();
    p.tie1(x);
    r.tie2(p, x);
    r.number_of_variables(1);
    *x.dv() = 2;
    *p.dv() = 3;
    *r.dv() = 4;
  }
};

}  // namespace

TEST(Operator, PrintedTreeLayout)
{
  PrintGraph g;
  g.r.reset();
  EXPECT_EQ(printed([&](FILE* f) { g.r.printFormulas(f); }),
            "r = f ( p , x )\n"
            "    p = f ( x )\n"
            "            x (Leaf)\n"
            "        x (Leaf)\n");
  EXPECT_EQ(Expression::sMargin, 0);
  // the operators are still marked: the walk from the root prints nothing more, while a
  // leaf clears its own mark and prints each time it is reached
  EXPECT_EQ(printed([&](FILE* f) { g.r.printFormulas(f); }), "");
  EXPECT_EQ(printed([&](FILE* f) { g.x.printFormulas(f); }), "    x (Leaf)\n");

  g.r.reset();
  EXPECT_EQ(printed([&](FILE* f) { g.r.printValues(f); }),
            "r\t             4\n"
            "    p\t             3\n"
            "            x\t             2\n");
  EXPECT_EQ(Expression::sMargin, 0);
}

TEST(Operator, FindByNameSearchesDepthFirst)
{
  UnOp unnamed;
  PrintGraph g;
  EXPECT_EQ(g.r.findByName("r"), &g.r);
  EXPECT_EQ(g.r.findByName("p"), &g.p);
  EXPECT_EQ(g.r.findByName("x"), &g.x);
  EXPECT_EQ(g.p.findByName("r"), nullptr);
  EXPECT_EQ(g.r.findByName("noname"), nullptr);
  unnamed.retain();
  g.r.tie2(g.p, unnamed);  // relinking does not release x
  g.x.retain();
  EXPECT_EQ(g.r.findByName("noname"), nullptr);
}

namespace {

class Owner : public Equation {
public:
  ~Owner() { Expression::clearDebugLink(this); }
  void leaves(double*) {}
};

}  // namespace

TEST(Operator, DebugLinkWarningOnlyForGraphsWithLeaves)
{
  const char* warning =
      "There are Node of type \"Leaf\" in the tree, but no function to calculate them ! \n"
      "Do not forget to call the setDebugLink () function\n"
      "in the source code of your constructor.\n";
  PrintGraph g;
  UnOp noLeaves;
  noLeaves.setName("n");
  EXPECT_EQ(onStderr([&] { g.r.checkDebugLink(); }), warning);
  EXPECT_EQ(onStderr([&] { noLeaves.checkDebugLink(); }), "");
  Owner owner;
  Expression::setDebugLink(&owner, equationMember(&Owner::leaves));
  EXPECT_EQ(onStderr([&] { g.r.checkDebugLink(); }), "");
  EXPECT_EQ(onStderr([&] { noLeaves.checkDebugLink(); }), "");
}

TEST(Operator, LeafComputesNothing)
{
  Leaf l;
  l.number_of_variables(2);
  *l.dv() = 5;
  *l.dv(1, 0) = 6;
  double x[2] = {1, 2};
  l.set_variable_values(x);
  l.calculate(4);
  l.calculate(4, 1);
  EXPECT_EQ(*l.dv(), 5.0);
  EXPECT_EQ(*l.dv(1, 0), 6.0);
  EXPECT_EQ(l.hasLeaves(), 1);
  l.setName("a");
  EXPECT_EQ(printed([&](FILE* f) { l.printFormula(f); }), "a (Leaf)\n");
}

TEST(Operator, VariablesReachEveryFunctionAlsoThroughSharedNodes)
{
  // top = r + f, r = s + q, s = f + a, q = a + b: the function f = 2 x1 + 0.5 is reached
  // by two paths, q holds leaves only
  graphcheck::NodeSet nodes;
  Leaf& a = nodes.make<Leaf>("a");
  Leaf& b = nodes.make<Leaf>("b");
  FVar& f = nodes.make<FVar>("f");
  f.setVariableIndex(1);
  f.set_scalars2(2, 0.5);
  Sum2& s = nodes.make<Sum2>("s");
  s.tie2(f, a);
  Sum2& q = nodes.make<Sum2>("q");
  q.tie2(a, b);
  Sum2& r = nodes.make<Sum2>("r");
  r.tie2(s, q);
  Sum2& top = nodes.make<Sum2>("top");
  top.tie2(r, f);
  top.number_of_variables(2);
  EXPECT_EQ(q.readsVariables(), 1) << "not analysed yet: every subgraph is walked";
  top.analyze_dependencies();
  EXPECT_EQ(a.readsVariables(), 0);
  EXPECT_EQ(f.readsVariables(), 1);
  EXPECT_EQ(q.readsVariables(), 0);
  EXPECT_EQ(s.readsVariables(), 1);
  EXPECT_EQ(top.readsVariables(), 1);

  for (double x1 : {3.0, -1.25}) {
    double x[2] = {0.5, x1};
    top.initialize_the_graph();
    top.set_variable_values(x);
    *a.dv() = 1, *a.dv(1) = 0.25;
    *b.dv() = 10, *b.dv(1) = -1;
    top.calculate(1);
    const double fx = 2 * x1 + 0.5;
    EXPECT_EQ(*top.dv(), (fx + 1) + (1 + 10) + fx);
    EXPECT_EQ(*top.dv(1), 2 + 0.25 + 0.25 - 1 + 2);
  }
}

TEST(Operator, AnUnlinkedOperandIsStillReportedAfterTheAnalysis)
{
  graphcheck::NodeSet nodes;
  Leaf& a = nodes.make<Leaf>("a");
  UnOp& p = nodes.make<UnOp>("p");
  Sum2& top = nodes.make<Sum2>("top");
  top.tie2(p, a);
  onStderr([&] { top.number_of_variables(2); });
  top.analyze_dependencies();
  EXPECT_EQ(top.readsVariables(), 1);
  double x[2] = {1, 2};
  EXPECT_EQ(onStderr([&] { top.set_variable_values(x); }), "Error : \"p\" is not linked.\n");
}

// The closed-form writers of a leaf: c/x^p with its derivatives c (-1)^k p (p+1)...(p+k-1) /
// x^(p+k) and ln(c/x), each order range written alone and nothing else touched.
TEST(Operator, LeafWritersOfOneVariable)
{
  auto expected = [](int p, double c, double x, int k) {
    double d = c / std::pow(x, p + k);
    for (int j = 0; j < k; ++j)
      d *= -(p + j);
    return d;
  };
  const double x = 0.37, c = 2.5;
  for (int p = 1; p <= 5; ++p) {
    for (auto [from, to] : {std::pair{0, 4}, {0, 2}, {3, 4}}) {
      Leaf leaf;
      leaf.number_of_variables(3);
      leaf.writeInversePower(1, c, x, p, from, to);
      const double written[5] = {*leaf.dv(), *leaf.dv(1), *leaf.dv(1, 1), *leaf.dv(1, 1, 1),
                                 *leaf.dv(1, 1, 1, 1)};
      for (int k = 0; k <= 4; ++k) {
        const double e = k >= from && k <= to ? expected(p, c, x, k) : 0.0;
        EXPECT_NEAR(written[k], e, 1e-14 * std::fabs(e)) << "p " << p << ", order " << k;
      }
      EXPECT_EQ(*leaf.dv(2), 0.0);
      EXPECT_EQ(*leaf.dv(2, 1), 0.0);
    }
  }
  Leaf log;
  log.number_of_variables(2);
  log.writeLogReciprocal(0, c, x, 1, 3);
  EXPECT_EQ(*log.dv(), 0.0);
  EXPECT_DOUBLE_EQ(*log.dv(0), -1 / x);
  EXPECT_DOUBLE_EQ(*log.dv(0, 0), 1 / (x * x));
  EXPECT_DOUBLE_EQ(*log.dv(0, 0, 0), -2 / (x * x * x));
  EXPECT_EQ(*log.dv(0, 0, 0, 0), 0.0);
  log.writeLogReciprocal(0, c, x);
  EXPECT_DOUBLE_EQ(*log.dv(), std::log(c / x));
  EXPECT_DOUBLE_EQ(*log.dv(0, 0, 0, 0), 6 / (x * x * x * x));
}
