/*
 * Checks linear, quadratic and cubic forms over a block of consecutive variables, in value,
 * derivatives, printed text and reaction to changed inputs. Inside graphs the forms are built
 * through form() and handed to the finite-difference check. The remaining tests drive one bare
 * node by hand: size it, place its block, set coefficients, give it values, calculate, then read
 * entries through dv.
 */
#include "kaldux/expression/Linear.h"

#include <gtest/gtest.h>

#include "GraphCheck.h"
#include "kaldux/expression/Exponential.h"
#include "kaldux/expression/Product.h"
#include "kaldux/expression/Sum.h"

using namespace kaldux;
using namespace graphcheck;

namespace {

// A form over the block of mole fractions x1 .. x3 of [T, V, x1, x2, x3] (first = 2).
template <class Form>
Form& form(NodeSet& nodes, const std::function<void(Form&)>& coefficients)
{
  // Coefficient indices count within the block, so index 0 stands for variable 2 of the graph and
  // index 2 for variable 4.
  Form& f = nodes.make<Form>("m");
  f.defineXVariables(2, 3);
  coefficients(f);
  return f;
}

// An off-diagonal coefficient stands for both orders of its pair, so the -0.5 at (1, 0)
// contributes 2 * -0.5 x1 x0 to the form.
void quadraticCoefficients(LineaX2& f)
{
  f.set_scalar(0, 0, 1.5);
  f.set_scalar(1, 0, -0.5);
  f.set_scalar(1, 1, 2);
  f.set_scalar(0, 2, 0.75);  // given in either order
  f.set_scalar(2, 1, -1.25);
  f.set_scalar(2, 2, 0.3);
}

// Fills the ten sorted triples with values of alternating sign from a fixed recurrence: 0.4,
// -0.27, 0.601 and so on, down to about -2.98 at (2, 2, 2). No two are equal, so a swapped index
// changes the result.
void cubicCoefficients(LineaX3& f)
{
  double c = 0.4;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j <= i; ++j)
      for (int k = 0; k <= j; ++k) {
        f.set_scalar(i, j, k, c);
        c = -1.3 * c + 0.25;
      }
}

const std::vector<double> kPoint = {1.2, 0.8, 0.2, 0.3, 0.5};

}  // namespace

TEST(Linear, FormsOverMoleFractionsMatchFiniteDifferencesToFourthOrder)
{
  const GraphCase cases[] = {
      {"LineaX alone",
       [](NodeSet& nodes, SeparableLeaves&) -> Expression& {
         // The trailing list {0, 1} holds T and V, the two variables this form does not depend on;
         // the composed case below depends on both and leaves it empty.
         return form<LineaX>(nodes, [](LineaX& f) { f.set_scalars_(2, 0, -1); });
       },
       kPoint,
       {0, 1}},
      {"LineaX2 alone",
       [](NodeSet& nodes, SeparableLeaves&) -> Expression& {
         return form<LineaX2>(nodes, quadraticCoefficients);
       },
       kPoint,
       {0, 1}},
      {"LineaX3 alone",
       [](NodeSet& nodes, SeparableLeaves&) -> Expression& {
         return form<LineaX3>(nodes, cubicCoefficients);
       },
       kPoint,
       {0, 1}},
      {"a(T) LineaX2 / b(V) + ln(LineaX3)",
       [](NodeSet& nodes, SeparableLeaves& leaves) -> Expression& {
         LineaX2& q = form<LineaX2>(nodes, quadraticCoefficients);
         LineaX3& c = form<LineaX3>(nodes, [](LineaX3& f) {
           // The diagonal overrides have to come after this call, which would otherwise overwrite
           // them; the logarithm above the form needs a positive argument.
           cubicCoefficients(f);
           f.set_scalar(2, 2, 2, 4);  // keep the cubic form positive
           f.set_scalar(0, 0, 0, 3);
           f.set_scalar(1, 1, 1, 3);
         });
         Leaf& a = leaf(nodes, leaves, "a",
                        {exponential(1, -0.5), constant(1), constant(1), constant(1),
                         constant(1)});
         Leaf& b = leaf(nodes, leaves, "b",
                        {constant(1), monomial(1, 2), constant(1), constant(1), constant(1)});
         Product& aq = nodes.make<Product>("aq");
         aq.tie2(a, q);
         Division& ratio = nodes.make<Division>("ratio");
         ratio.tie2(aq, b);
         Logarithm& lc = nodes.make<Logarithm>("lc");
         lc.tie1(c);
         Sum2& s = nodes.make<Sum2>("s");
         s.tie2(ratio, lc);
         return s;
       },
       kPoint,
       {}},
  };
  for (const GraphCase& c : cases)
    expectCaseCorrect(c);
}

// By hand: 1 * 1 + 2 * 3 * 1 * 2 + 2 * 4 = 21. The slope in x0 is 2 * 1 + 6 * 2 = 14 and in x1 it
// is 6 * 1 + 4 * 2 = 14.
TEST(Linear, QuadraticWorkedCase)
{
  LineaX2 f;
  f.number_of_variables(2);
  f.defineXVariables(0, 2);
  f.set_scalar(0, 0, 1);
  f.set_scalar(1, 0, 3);
  f.set_scalar(1, 1, 2);
  double x[2] = {1, 2};
  f.set_variable_values(x);
  f.calculate(2);
  EXPECT_EQ(*f.dv(), 21.0);
  EXPECT_EQ(*f.dv(0), 14.0);
  EXPECT_EQ(*f.dv(1), 14.0);
  EXPECT_EQ(*f.dv(0, 0), 2.0);
  EXPECT_EQ(*f.dv(1, 1), 4.0);
  EXPECT_EQ(*f.dv(1, 0), 6.0);
  EXPECT_EQ(LineaX2::idx(1, 0), 1);
}

// A sorted triple is stored at i(i+1)(i+2)/6 + j(j+1)/2 + k, so (2, 2, 2) gives 4 + 3 + 2 = 9. A
// coefficient with three distinct indices counts six times, once per ordering.
TEST(Linear, CubicStorageAndASingleTriple)
{
  EXPECT_EQ(LineaX3::idx(2, 2, 2), 9);
  EXPECT_EQ(LineaX3::idx(2, 0, 0), 4);
  // only C_210 = 1: 6 x0 x1 x2
  for (bool single : {false, true}) {
    LineaX3 f;
    f.defineXVariables(0, 3);  // before sizing
    f.number_of_variables(3);
    f.set_scalar(2, 1, 0, 1);
    double x[3] = {2, 3, 5};
    f.set_variable_values(x);
    single ? f.calculate(3, 1) : f.calculate(3);
    EXPECT_EQ(*f.dv(), 6.0 * 2 * 3 * 5);
    EXPECT_EQ(*f.dv(1), 6.0 * 2 * 5);
    // Mixed entries are compared only after the full evaluation, since calculate(3, 1) is asked
    // for variable 1 alone.
    if (!single) {
      EXPECT_EQ(*f.dv(2, 1, 0), 6.0);
      EXPECT_EQ(*f.dv(2, 2, 2), 0.0);
      EXPECT_EQ(*f.dv(2, 1, 0, 0), 0.0);
    }
  }
}

TEST(Linear, SingleVariableFormOutsideTheBlockGivesTheValueOnly)
{
  LineaX f;
  f.number_of_variables(4);
  f.defineXVariables(2, 2);
  f.set_scalars_(3, -1);
  double x[4] = {300, 1e-4, 0.5, 0.75};
  f.set_variable_values(x);
  // Variable 1 lies before the block at 2 and 3, so the slopes stay zero while the value is still
  // formed: 3 * 0.5 - 0.75 = 0.75.
  f.calculate(2, 1);
  EXPECT_EQ(*f.dv(), 0.75);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(*f.dv(i), 0.0);
  EXPECT_EQ(f.isDependent(1), 0);
  EXPECT_EQ(f.isDependent(3), 1);
  EXPECT_STREQ(f.getType(), "Linear");
}

TEST(Linear, SettersClearTheMark)
{
  LineaX f;
  f.number_of_variables(5);
  f.defineXVariables(2, 3);
  f.set_scalars_(1, 1, 1);
  double x[5] = {0, 0, 1, 2, 3};
  f.set_variable_values(x);
  f.calculate(1);
  EXPECT_EQ(*f.dv(), 6.0);
  f.set_scalars_(1, 0, 2.5);  // exactly three numbers; the next evaluation recomputes
  f.calculate(1);
  EXPECT_EQ(*f.dv(), 8.5);
  EXPECT_EQ(*f.dv(4), 2.5);
  double y[3] = {0, 0, 1};
  // Here y holds the three block values only, unlike the five-element x above, so the result is
  // 2.5 * 1.
  f.set_xvariables(y);
  f.calculate(1);
  EXPECT_EQ(*f.dv(), 2.5);
}

// Pins the exact text, trailing space included. A coefficient of 1 is dropped and -1 leaves a bare
// minus; a zero term is printed by the linear form but left out by the other two, which also show
// the multiplicities 2, 3 and 6.
TEST(Linear, PrintedFormulas)
{
  auto line = [](Expression& e) { return printed([&](FILE* f) { e.printFormula(f); }); };
  LineaX a;
  a.setName("s");
  a.defineXVariables(2, 3);
  a.set_scalars_(2, 0, -1);
  EXPECT_EQ(line(a), "s = 2 var (2) + 0 var (3) - var (4) \n");
  a.set_scalars_(-1, 1, -0.5);
  EXPECT_EQ(line(a), "s = - var (2) + var (3) - 0.5 var (4) \n");
  a.set_scalars_(1, 2.5, 0);
  EXPECT_EQ(line(a), "s = var (2) + 2.5 var (3) + 0 var (4) \n");

  LineaX2 q;
  q.setName("q");
  q.defineXVariables(2, 2);
  q.set_scalar(0, 0, 1);
  q.set_scalar(1, 0, -1);
  q.set_scalar(1, 1, 0.5);
  EXPECT_EQ(line(q), "q = var2 var2 - 2 * var3 var2 + 0.5 var3 var3 \n");
  q.set_scalar(0, 0, 3);
  q.set_scalar(1, 0, 0);
  q.set_scalar(1, 1, -1);
  EXPECT_EQ(line(q), "q = 3 * var2 var2 - var3 var3 \n");
  q.set_scalar(0, 0, -1);
  q.set_scalar(1, 0, 2.5);
  EXPECT_EQ(line(q), "q = - var2 var2 + 2 * 2.5 var3 var2 - var3 var3 \n");

  LineaX3 c;
  c.setName("c");
  c.defineXVariables(0, 3);
  c.set_scalar(0, 0, 0, 2);
  c.set_scalar(1, 0, 0, 1);
  c.set_scalar(1, 1, 1, -1);
  c.set_scalar(2, 1, 0, -0.5);
  c.set_scalar(2, 2, 1, 4);
  EXPECT_EQ(line(c), "c = 2 var0 var0 var0 + 3 * var1 var0 var0 - var1 var1 var1 "
                     "- 6 * 0.5 var2 var1 var0 + 3 * 4 var2 var2 var1 \n");
}

TEST(Linear, DestroyedWhileRetainedGivesUpOneReference)
{
  // an owner that retained the form deletes it while a parent still links it: the form
  // gives up the owner's reference, and its arrays go with it (no leak)
  auto* f = new LineaX2;
  f->retain();
  f->defineXVariables(0, 4);
  f->number_of_variables(4);
  EXPECT_EQ(f->getRefCount(), 1);
  delete f;
}
