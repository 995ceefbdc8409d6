/*
 * Checks a node that picks one of two branches by the sign of a condition: what it evaluates,
 * which derivatives it passes on, who owns its children and what it prints. Switch is the small
 * graph several tests share, with leaf entries stored by hand so that the result shows which
 * branch was taken. Its evaluate() starts a pass and then calculates; the other tests build their
 * graph in place, one of them for comparison with finite differences.
 */
#include "kaldux/expression/Selector.h"

#include <gtest/gtest.h>

#include <cmath>

#include "GraphCheck.h"
#include "kaldux/expression/Exponential.h"
#include "kaldux/expression/Function.h"
#include "kaldux/expression/Sum.h"

using namespace kaldux;
using namespace graphcheck;

namespace {

// A leaf that counts its evaluations.
class CountingLeaf : public Leaf {
public:
  // Stores nothing, so a parent reads whatever the test wrote into the leaf beforehand.
  void calculate(int) override { ++calls; }
  void calculate(int, int) override { ++calls; }
  int calls = 0;
};

// ( x < 0 ) ? u : v with u depending on T, v on V and the condition on x
struct Switch {
  // Must stay the first member: the references below are initialised from it, in declaration
  // order.
  NodeSet nodes;
  CountingLeaf& x = nodes.make<CountingLeaf>("x");
  CountingLeaf& u = nodes.make<CountingLeaf>("u");
  CountingLeaf& v = nodes.make<CountingLeaf>("v");
  Selector& s = nodes.make<Selector>("s");
  Switch()
  {
    s.tie3(x, u, v);
    s.number_of_variables(3);
    // With T = 0, V = 1 and x = 2, clearing two flags per leaf leaves x with 2, u with 0 and v
    // with 1. The flags of s are derived from these, so analyze_dependencies() has to follow.
    x.specify_variable_dependency(0, 0), x.specify_variable_dependency(1, 0);
    u.specify_variable_dependency(1, 0), u.specify_variable_dependency(2, 0);
    v.specify_variable_dependency(0, 0), v.specify_variable_dependency(2, 0);
    s.analyze_dependencies();
    *u.dv() = 1, *u.dv(0) = 2, *u.dv(0, 0) = 3, *u.dv(0, 0, 0, 0) = 4;
    *v.dv() = -1, *v.dv(1) = -2, *v.dv(1, 1) = -3, *v.dv(1, 1, 1, 1) = -4;
    *x.dv(2) = 9;
  }
  // A negative index selects the form for all variables; otherwise only one variable is passed on.
  void evaluate(double condition, int order, int index = -1)
  {
    s.initialize_the_graph();
    *x.dv() = condition;
    index < 0 ? s.calculate(order) : s.calculate(order, index);
  }
};

}  // namespace

TEST(Selector, TakesTheBranchOfTheConditionsSign)
{
  // -1e-300 shows that zero has no tolerance around it. -0.0 is not less than 0 and NaN compares
  // false, so both take v.
  struct Case {
    double condition;
    bool takesU;
  } cases[] = {{-1, true}, {-1e-300, true}, {0, false}, {-0.0, false}, {2, false},
               {std::nan(""), false}};
  for (const Case& c : cases) {
    for (int index : {-1, 0, 1}) {
      Switch g;
      g.evaluate(c.condition, 4, index);
      EXPECT_EQ(*g.s.dv(), c.takesU ? 1.0 : -1.0) << c.condition;
      // The form for one variable need not fill the entries of another, so these are read only
      // after the full form.
      if (index < 0) {
        EXPECT_EQ(*g.s.dv(0, 0, 0, 0), c.takesU ? 4.0 : 0.0);
        EXPECT_EQ(*g.s.dv(1, 1), c.takesU ? 0.0 : -3.0);
      }
      EXPECT_EQ(*g.s.dv(2), 0.0) << "the condition's derivatives never enter";
      // only the branch taken is evaluated
      EXPECT_EQ(g.u.calls, c.takesU ? 1 : 0);
      EXPECT_EQ(g.v.calls, c.takesU ? 0 : 1);
      EXPECT_EQ(g.x.calls, 1);
    }
  }
}

TEST(Selector, DependsOnItsBranchesNotOnItsCondition)
{
  Switch g;
  // The dependencies are the union over both branches, whichever one the condition would pick.
  EXPECT_EQ(g.s.isDependent(0), 1);
  EXPECT_EQ(g.s.isDependent(1), 1);
  EXPECT_EQ(g.s.isDependent(2), 0);
  EXPECT_STREQ(g.s.getType(), "Selector");
  EXPECT_EQ(g.s.hasLeaves(), 0);
}

TEST(Selector, MatchesFiniteDifferencesWithinABranch)
{
  // ( x - 0.5 < 0 ) ? exp(T) V^2 : ln(...) of leaves; the point lies inside one branch
  for (double xPoint : {0.3, 0.8}) {
    // xPoint 0.3 gives the condition -0.2 and takes a; 0.8 gives 0.3 and takes l. At 0.5 the
    // differences would straddle the jump.
    GraphCase c{"selector inside a branch",
                [](NodeSet& nodes, SeparableLeaves& leaves) -> Expression& {
                  FVar& x = nodes.make<FVar>("x");
                  x.setVariableIndex(2);
                  x.set_scalars2(1, -0.5);
                  Leaf& a = leaf(nodes, leaves, "a", {exponential(1, 1), monomial(1, 2),
                                                      constant(1)});
                  Leaf& b = leaf(nodes, leaves, "b", {monomial(1, 3), exponential(2, -1),
                                                      constant(1)});
                  Logarithm& l = nodes.make<Logarithm>("l");
                  l.tie1(b);
                  Selector& s = nodes.make<Selector>("s");
                  s.tie3(x, a, l);
                  return s;
                },
                {1.2, 0.6, xPoint},
                {2}};
    expectCaseCorrect(c);
  }
}

TEST(Selector, NeitherRetainsNorReleases)
{
  auto* x = new Leaf;
  auto* u = new Leaf;
  auto* v = new Leaf;
  {
    // The inner scope destroys the selector while the leaves, with a count of 0, still exist.
    Selector s;
    s.tiep3(x, u, v);
    EXPECT_EQ(u->getRefCount(), 0);
    s.number_of_variables(1);
  }
  // the children outlive the selector; their owner deletes them
  EXPECT_EQ(x->getNumberOfVariables(), 1);
  delete x;
  delete u;
  delete v;
}

TEST(Selector, MissingChildrenAndLookup)
{
  NodeSet nodes;
  Leaf& x = nodes.make<Leaf>("x");
  Leaf& deep = nodes.make<Leaf>("deep");
  Sum1& v = nodes.make<Sum1>("v");
  v.tie1(deep);
  Selector& s = nodes.make<Selector>("s");
  s.tiep3(&x, nullptr, &v);
  // The empty u slot is reported by each of the three calls with its own text, and only
  // check_pointers() names the slot.
  EXPECT_EQ(onStderr([&] { s.number_of_variables(1); }), "Error : \"s\" is not linked.\n");
  EXPECT_EQ(printed([&](FILE* f) { s.check_pointers(f); }),
            "Error : \"s\" (u) is not linked to another expression.\n");
  EXPECT_EQ(onStderr([&] { s.calculate(1); }),
            "Error : \"s\" is is not linked to another expression.\n");
  EXPECT_FALSE(s.isCalculated());
  EXPECT_EQ(s.findByName("deep"), &deep) << "found under v";
  EXPECT_EQ(s.findByName("x"), nullptr) << "the condition is not searched";
  EXPECT_EQ(s.findByName("s"), &s);
}

TEST(Selector, PrintedFormulas)
{
  Switch g;
  EXPECT_EQ(printed([&](FILE* f) { g.s.printFormula(f); }), "s = ( x < 0 ) ? u : v \n");
  g.s.reset();
  EXPECT_EQ(printed([&](FILE* f) { g.s.printFormulas(f); }),
            "s = ( x < 0 ) ? u : v \n"
            "        x (Leaf)\n"
            "        u (Leaf)\n"
            "        v (Leaf)\n");
  g.s.reset();
  std::string values = printed([&](FILE* f) { g.s.printValues(f); });
  // Nothing has been calculated, so s prints 0 while v prints the -1 stored by the constructor.
  EXPECT_EQ(values.substr(0, values.find('\n')), "s\t             0");
  EXPECT_NE(values.find("        v\t            -1\n"), std::string::npos) << values;
}
