/*
 * Tests the nodes that take their value from the variable vector or from a constant, instead of
 * from operands. A node is set up first with its variable index and scalars, then sized, then
 * handed the variables, and only then calculated. A calculated node carries a mark, so the tests
 * clear it with initialize_the_graph before evaluating again. The last test looks at how the
 * vector itself is stored.
 */
#include "kaldux/expression/Function.h"

#include <gtest/gtest.h>

#include "GraphCheck.h"
#include "kaldux/expression/Sum.h"

using namespace kaldux;
using graphcheck::onStderr;
using graphcheck::printed;

TEST(Function, TypeNames)
{
  Function f;
  MonoVar m;
  PolyVar p;
  FVar v;
  KVar k;
  EXPECT_STREQ(f.getType(), "Function");
  EXPECT_STREQ(m.getType(), "Function");
  EXPECT_STREQ(p.getType(), "Function");
  EXPECT_STREQ(v.getType(), "FVar");
  EXPECT_STREQ(k.getType(), "KVar");
}

TEST(Function, FVarIsAnAffineFunctionOfItsVariable)
{
  FVar v;
  v.setVariableIndex(1);
  v.set_scalars2(2, 1);
  v.number_of_variables(3);
  double x[3] = {300, 0.5, 0.1};
  // The value is 2 * 0.5 + 1 = 2 and the derivative is the factor 2; the checks after calculate(0)
  // show that it is written even at order 0.
  v.set_variable_values(x);
  v.calculate(0);
  EXPECT_EQ(*v.dv(), 2.0);
  EXPECT_EQ(*v.dv(1), 2.0) << "written at every order";
  EXPECT_EQ(*v.dv(0), 0.0);
  EXPECT_EQ(*v.dv(2), 0.0);
  EXPECT_EQ(*v.dv(1, 1), 0.0);
  EXPECT_EQ(v.isDependent(1), 1);
  EXPECT_EQ(v.isDependent(0), 0);

  FVar w;
  w.setVariableIndex(1);
  w.set_scalars2(2, 1);
  w.number_of_variables(3);
  w.set_variable_values(x);
  // The index asked for is 0 while the node follows variable 1, so its derivative entry stays at
  // zero.
  w.calculate(2, 0);
  EXPECT_EQ(*w.dv(), 2.0);
  EXPECT_EQ(*w.dv(1), 0.0) << "derivative only along its own variable";
  // Removes the mark of the previous calculation so that the next call evaluates the node again.
  w.initialize_the_graph();
  w.calculate(2, 1);
  EXPECT_EQ(*w.dv(1), 2.0);
}

TEST(Function, UnlinkedFVarReportsItselfAndKeepsItsValue)
{
  // No variable index is ever set, which is what leaves the node unlinked.
  FVar v;
  v.setName("t");
  v.number_of_variables(2);
  *v.dv() = 4;
  double x[2] = {1, 2};
  v.set_variable_values(x);  // ignored while unlinked
  const char* message = "Error : \"t\" is not linked to a variable.\n";
  EXPECT_EQ(onStderr([&] { v.calculate(1); }), message);
  EXPECT_EQ(onStderr([&] { v.calculate(1, 0); }), message);
  // A failed calculation keeps the old value and does not mark the node as calculated.
  EXPECT_EQ(*v.dv(), 4.0);
  EXPECT_FALSE(v.isCalculated());
  // The same text goes to the stream passed in rather than to standard error.
  EXPECT_EQ(printed([&](FILE* f) { v.check_pointers(f); }), message);
  KVar k;
  k.setName("k");
  EXPECT_EQ(printed([&](FILE* f) { k.check_pointers(f); }), "");
}

TEST(Function, KVarIsAConstantThatNoParentDependsOn)
{
  KVar k;
  k.retain();
  k.set_scalars1(7);
  FVar t;
  t.retain();
  t.setVariableIndex(0);
  Sum2 s;
  s.tie2(k, t);
  s.number_of_variables(2);
  s.analyze_dependencies();
  EXPECT_EQ(s.isDependent(0), 1);
  EXPECT_EQ(s.isDependent(1), 0);
  EXPECT_EQ(k.isDependent(0), 0);
  double x[2] = {3, 5};
  for (int order = 0; order <= 4; ++order) {
    // Without clearing the marks, the orders after the first would reuse the earlier result.
    s.initialize_the_graph();
    s.set_variable_values(x);
    s.calculate(order);
    EXPECT_EQ(*k.dv(), 7.0);
    // 7 from the constant plus x0 = 3.
    EXPECT_EQ(*s.dv(), 10.0);
  }
  graphcheck::expectZerosFor(k, 2, 0);
  graphcheck::expectZerosFor(k, 2, 1);
  EXPECT_EQ(*s.dv(0), 1.0);
  EXPECT_EQ(*s.dv(1), 0.0);
}

TEST(Function, PrintedFormulas)
{
  // A factor of 1 and a shift of 0 are left out, and a factor of 0 leaves only the shift. A
  // negative shift brings its own sign, so no plus is printed before it.
  struct Case {
    double a, b;
    const char* line;
  } cases[] = {
      {1, 0, "y = var(3)\n"},       {1, -2, "y = var(3)   -2\n"},
      {1, 2, "y = var(3) + 2\n"},   {2, 0, "y = 2 var(3)\n"},
      {0, 5, "y = 5\n"},            {2, -1, "y = 2 var(3)   -1\n"},
      {-1, 0.5, "y = -1 var(3) + 0.5\n"},
  };
  for (const Case& c : cases) {
    FVar y;
    y.setName("y");
    y.setVariableIndex(3);
    y.set_scalars2(c.a, c.b);
    EXPECT_EQ(printed([&](FILE* f) { y.printFormula(f); }), c.line);
  }
  KVar k;
  k.setName("k");
  k.set_scalars1(-0.125);
  EXPECT_EQ(printed([&](FILE* f) { k.printFormula(f); }), "k = -0.125\n");
  MonoVar m;
  EXPECT_EQ(printed([&](FILE* f) { m.printFormula(f); }), "noname\n");
}

namespace {

// Opens the protected vector so that the test can compare its address and contents.
class ExposedPolyVar : public PolyVar {
public:
  const double* copy() const { return variables.get(); }
};

}  // namespace

TEST(Function, PolyVarKeepsACopyOfTheVector)
{
  ExposedPolyVar p;
  p.number_of_variables(3);
  const double* first = p.copy();
  p.number_of_variables(3);
  EXPECT_EQ(p.copy(), first) << "the same count allocates nothing";
  double x[3] = {1, 2, 3};
  p.set_variable_values(x);
  // Changing the caller's array after the call must not reach the node.
  x[1] = 9;
  EXPECT_EQ(p.copy()[1], 2.0);
  EXPECT_EQ(p.copy()[2], 3.0);
}
