/*
 * Checks the quadratic sum am of a_ij x_i x_j, tied only for i >= j, from its printed text and
 * index checks up to its fourth derivatives. The text tests compare whole output strings, so
 * spacing and term order count. Sums that are evaluated through a Graph are first tied, then given
 * their number of variables, then analysed for dependencies. The last two tests compute the same
 * function by two routes and compare the entries, so no derivative is written out by hand.
 */
#include "kaldux/expression/SumX2.h"

#include <gtest/gtest.h>

#include <regex>

#include "GraphCheck.h"
#include "MixingSumOracle.h"
#include "fluid/TestFluids.h"
#include "kaldux/expression/Function.h"
#include "kaldux/expression/Sum.h"

using namespace kaldux;
using namespace graphcheck;
using namespace mixingsum;

namespace {

// The address of a %p replaced by "ADDR".
std::string maskAddresses(const std::string& text)
{
  // Addresses change from run to run, so a report can only be compared exactly once they are
  // masked.
  return std::regex_replace(text, std::regex("0x[0-9a-fA-F]+"), "ADDR");
}

// am over [T, V, x0, x1] with constant coefficients a00, a10, a11.
struct NamedQuadratic {
  // Must stay declared before s: members are initialised in declaration order, and the initialiser
  // of s makes its nodes in this set.
  NodeSet nodes;
  SumX2* s = &namedSum<SumX2, KVar>(nodes, 2, "a", "am");
};

// A quadratic sum with the full kernels of the base in place of its reduced ones.
class FullKernelSumX2 : public SumX2 {
public:
  // The qualified call runs the SumF version directly; an unqualified one would call this override
  // again without end.
  void calculate_d3(double w, int a, int b, int c) override { SumF::calculate_d3(w, a, b, c); }
  void calculate_d4(double w, int a, int b, int c, int d) override
  {
    SumF::calculate_d4(w, a, b, c, d);
  }
};

}  // namespace

TEST(SumX2, PrintedFormula)
{
  NamedQuadratic q;
  // The cross term carries a factor 2 because a10 stands for both x1 x0 and x0 x1, while a
  // diagonal term occurs once.
  EXPECT_EQ(printed([&](FILE* f) { q.s->printFormula(f); }),
            "am = a00 x0 x0 + 2 a10 x1 x0 + a11 x1 x1 \n");
  q.s->tie_ij(1, 0, nullptr);
  EXPECT_EQ(printed([&](FILE* f) { q.s->printFormula(f); }),
            "am = a00 x0 x0 + ??? x1 x0 + a11 x1 x1 \n");
  EXPECT_STREQ(q.s->getType(), "SumX2");
}

TEST(SumX2, BadIndexesAreRefusedWithAMessage)
{
  NodeSet nodes;
  KVar& e = nodes.make<KVar>("e");
  SumX2& s = nodes.make<SumX2>("am");
  s.defineXVariables(2, 3);
  // One case for each way to fail with three x: j above i, i past the last index 2, and a negative
  // j.
  const struct {
    int i, j;
    const char* message;
  } cases[] = {
      {1, 2, "Error : bad 1 and 2 indexes are specified to am.\n"},
      {3, 0, "Error : bad 3 and 0 indexes are specified to am.\n"},
      {0, -1, "Error : bad 0 and -1 indexes are specified to am.\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(onStderr([&] { s.tie_ij(c.i, c.j, &e); }), c.message);
  // nothing was stored
  Expression*** a = s.getCoefficients();
  // Also shows that the refused pair (1,2) was not swapped and stored as (2,1).
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j <= i; ++j)
      EXPECT_EQ(a[i][j], nullptr) << i << "," << j;
}

TEST(SumX2, CheckPointersNamesEveryUntiedEntry)
{
  NamedQuadratic q;
  // Entry (1,0) stays tied and adds no line, so the report holds just the two untied entries, in
  // index order.
  q.s->tie_ij(0, 0, nullptr);
  q.s->tie_ij(1, 1, nullptr);
  EXPECT_EQ(maskAddresses(printed([&](FILE* f) { q.s->check_pointers(f); })),
            "Node SumX2  ADDR i1 0 i2 0  : Null pointer assignment on the expression\n"
            "Node SumX2  ADDR i1 1 i2 1  : Null pointer assignment on the expression\n");
}

TEST(SumX2, GraphWalksVisitASharedCoefficientOnce)
{
  NodeSet nodes;
  Leaf& aT = nodes.make<Leaf>("aT");
  Sum1& shared = nodes.make<Sum1>("a");  // a = aT, tied at (0,0) and (1,1)
  shared.tie1(aT);
  KVar& cross = nodes.make<KVar>("a10");
  cross.set_scalars1(0.5);
  SumX2& s = nodes.make<SumX2>("am");
  // The x start at variable index 2, after T and V, and there are two of them.
  s.defineXVariables(2, 2);
  s.tie_ij(0, 0, &shared);
  s.tie_ij(1, 0, &cross);
  s.tie_ij(1, 1, &shared);
  s.number_of_variables(4);
  s.analyze_dependencies();
  const double p[4] = {1, 1, 0.3, 0.5};
  // The callback sets the leaf to 2, and the sum a passes that value on to both diagonal entries.
  Graph g{s, 4, [&](const double*) { *aT.dv() = 2; }};
  g.evaluate(p, 4);
  // 0.18 + 0.15 + 0.5 = 0.83, the value that the printout of the values shows below.
  EXPECT_DOUBLE_EQ(*s.dv(), 2 * 0.09 + 2 * 0.5 * 0.15 + 2 * 0.25);

  s.reset();
  // The formula line names a twice, but the walk below it lists a and its leaf once, although a is
  // tied at two entries.
  EXPECT_EQ(printed([&](FILE* f) { s.printFormulas(f); }),
            "am = a x0 x0 + 2 a10 x1 x0 + a x1 x1 \n"
            "    a = aT \n"
            "            aT (Leaf)\n"
            "        a10 = 0.5\n");
  s.reset();
  EXPECT_EQ(printed([&](FILE* f) { s.printValues(f); }),
            "am\t          0.83\n"
            "    a\t             2\n"
            "            aT\t             2\n"
            "        a10\t           0.5\n");
  // The search reaches a direct coefficient, a leaf one level further down and the root itself; an
  // unknown name gives null.
  EXPECT_EQ(s.findByName("a10"), &cross);
  EXPECT_EQ(s.findByName("aT"), &aT);
  EXPECT_EQ(s.findByName("am"), &s);
  EXPECT_EQ(s.findByName("x"), nullptr);
}

// The reduced third- and fourth-order kernels leave out only products with the monomial's
// third and fourth derivatives, which vanish.
TEST(SumX2, ReducedKernelsAgreeWithTheFullOnes)
{
  const auto coefficients = randomCoefficients(2, 3, true, 5);
  NodeSet nodes;
  SeparableLeaves leaves;
  SumX2& reduced = buildSum<SumX2>(nodes, leaves, 3, coefficients, SetUp::TiePairByPair);
  FullKernelSumX2& full = nodes.make<FullKernelSumX2>("full");
  full.defineXVariables(2, 3);
  // Both sums use the very same coefficient nodes, so any difference in the results comes from the
  // kernels. tie_ij needs i >= j, so the larger index of each tuple has to come first.
  for (const auto& t : tuples(3, 2))
    full.tie_ij(t[0], t[1], reduced.getCoefficients()[t[0]][t[1]]);
  const std::vector<double> p = {1.1, 0.7, 0.2, 0.3, 0.45};
  // The five variables are T, V and three x. Both sums get this count, and the leaves state their
  // dependencies, before either sum is analysed.
  for (SumX2* s : {&reduced, static_cast<SumX2*>(&full)})
    s->number_of_variables(5);
  leaves.specifyDependencies();
  for (SumX2* s : {&reduced, static_cast<SumX2*>(&full)}) {
    s->analyze_dependencies();
    Graph g{*s, 5, [&](const double* x) { leaves.write(x); }};
    g.evaluate(p.data(), 4);
  }
  for (int k = 0; k <= 4; ++k)
    for (const auto& t : tuples(5, k))
      EXPECT_NEAR(entry(reduced, t), entry(full, t), 1e-14 * (1 + std::fabs(entry(full, t))))
          << "entry " << describe(t);
}

// The van der Waals term of the test fluids with its a-mixing as a mixing sum gives the term
// with its landed quadratic form, value and every derivative to fourth order.
TEST(SumX2, VanDerWaalsTermWithAMixingSum)
{
  using testfluids::VanDerWaalsTerm;
  const std::vector<double> a = {testfluids::kWaterA, testfluids::kCO2A, 0.2};
  const std::vector<double> b = {testfluids::kWaterB, testfluids::kCO2B, 3e-5};
  // A symmetric 3 by 3 matrix with a zero diagonal: 0.1 for the pair (0,1), -0.05 for (0,2) and
  // 0.02 for (1,2).
  const std::vector<double> k = {0, 0.1, -0.05, 0.1, 0, 0.02, -0.05, 0.02, 0};
  VanDerWaalsTerm form(a, b, k, VanDerWaalsTerm::AMixing::Form);
  VanDerWaalsTerm sum(a, b, k, VanDerWaalsTerm::AMixing::Sum);
  // Both terms get the same state and are calculated to order 4, so they differ just in how the
  // a-mixing is built.
  for (VanDerWaalsTerm* term : {&form, &sum}) {
    term->number_of_components(3);
    term->temperature(450);
    term->volume(2e-4);
    term->composition({0.5, 0.3, 0.2});
    term->assignVariables();
    term->root->calculate(4);
  }
  for (int order = 0; order <= 4; ++order)
    for (const auto& t : tuples(5, order)) {
      // The tolerance is purely relative: where the form gives exactly 0, the sum has to give
      // exactly 0 too.
      const double expected = entry(*form.root, t);
      EXPECT_NEAR(entry(*sum.root, t), expected, 1e-12 * std::fabs(expected))
          << "entry " << describe(t);
    }
}
