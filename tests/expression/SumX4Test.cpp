/*
 * Checks the quartic sum am: its printed factors, index refusal, pointer report and the clearing
 * of derivatives between evaluations. Coefficients are tied for i >= j >= k >= l, each standing
 * for all orderings of its indexes. The evaluation test sets every coefficient to 1, which turns
 * the sum into (x0 + x1)^4 and gives expected values by hand.
 */
#include "kaldux/expression/SumX4.h"

#include <gtest/gtest.h>

#include "GraphCheck.h"
#include "MixingSumOracle.h"
#include "kaldux/expression/Function.h"
#include "kaldux/expression/Product.h"

using namespace kaldux;
using namespace graphcheck;
using namespace mixingsum;

namespace {

SumX4& namedQuartic(NodeSet& nodes, int m)
{
  return namedSum<SumX4, KVar>(nodes, m, "a", "am");
}

}  // namespace

TEST(SumX4, PrintedFormula)
{
  NodeSet nodes;
  SumX4& s = namedQuartic(nodes, 2);
  // Factors are 4! over the factorials of the index counts: 4!/3! = 4 for a1110 and 4!/(2! 2!) = 6
  // for a1100.
  EXPECT_EQ(printed([&](FILE* f) { s.printFormula(f); }),
            "am =  a0000 x0 x0 x0 x0 +  a1111 x1 x1 x1 x1 + 4 a1110 x1 x1 x1 x0 "
            "+ 6 a1100 x1 x1 x0 x0 + 4 a1000 x1 x0 x0 x0 \n");
  s.tie_ijkl(1, 1, 0, 0, nullptr);
  EXPECT_EQ(printed([&](FILE* f) { s.printFormula(f); }),
            "am =  a0000 x0 x0 x0 x0 +  a1111 x1 x1 x1 x1 + 4 a1110 x1 x1 x1 x0 "
            "+ ??? x1 x1 x0 x0 + 4 a1000 x1 x0 x0 x0 \n");

  // Four x are needed for an all-distinct term, 4! = 24; with one index repeated, as in a3321, it
  // is 4!/2! = 12.
  NodeSet four;
  const std::string line = printed([&](FILE* f) { namedQuartic(four, 4).printFormula(f); });
  EXPECT_NE(line.find("+ 24 a3210 x3 x2 x1 x0 "), std::string::npos) << line;
  EXPECT_NE(line.find("+ 12 a3321 x3 x3 x2 x1 "), std::string::npos) << line;
  EXPECT_STREQ(s.getType(), "SumX4");
}

TEST(SumX4, BadIndexesAreRefusedWithAMessage)
{
  NodeSet nodes;
  KVar& e = nodes.make<KVar>("e");
  SumX4& s = nodes.make<SumX4>("am");
  s.defineXVariables(2, 4);
  // Here k = 2 exceeds j = 1; the second call has ordered indexes, but i = 4 is past the last
  // index 3.
  EXPECT_EQ(onStderr([&] { s.tie_ijkl(3, 1, 2, 0, &e); }),
            "Error : bad 3, 1, 2 and 0 indexes are specified to am.\n");
  EXPECT_EQ(onStderr([&] { s.tie_ijkl(4, 0, 0, 0, &e); }),
            "Error : bad 4, 0, 0 and 0 indexes are specified to am.\n");
  for (const auto& t : tuples(4, 4))
    EXPECT_EQ(s.getCoefficients()[t[0]][t[1]][t[2]][t[3]], nullptr) << describe(t);
}

// The first untied entry of a row [i][j][k] is named and the rest of that row skipped; every
// tied entry runs its own check (an unlinked product reports its two operands).
TEST(SumX4, CheckPointersNamesTheFirstUntiedEntryOfARow)
{
  NodeSet nodes;
  // Products with unlinked operands are used because each reports itself when checked, which shows
  // the entries that the walk reached.
  SumX4& s = namedSum<SumX4, Product>(nodes, 2, "p", "am");
  s.tie_ijkl(1, 1, 1, 0, nullptr);
  // Untied as well, but it lies in the same row as (1,1,1,0) and so gets no line.
  s.tie_ijkl(1, 1, 1, 1, nullptr);
  auto lines = [](const char* name) {
    return std::string("Error : \"") + name + "\" (u) is not linked to another expression.\n" +
           "Error : \"" + name + "\" (v) is not linked to another expression.\n";
  };
  EXPECT_EQ(printed([&](FILE* f) { s.check_pointers(f); }),
            lines("p0000") + lines("p1000") + lines("p1100") +
                "Error : \"am\" (1,1,1,0) is not linked.\n");
}

TEST(SumX4, EveryEvaluationCleansAllFourOrders)
{
  NodeSet nodes;
  SumX4& s = constantSum<SumX4>(nodes, 2, 1.0);
  const double p[4] = {1, 1, 0.3, 0.5};
  Graph g{s, 4};
  g.evaluate(p, 4);
  // With x0 + x1 = 0.8 the third derivative is 24 * 0.8 = 19.2, and the second, checked below, is
  // 12 * 0.64 = 7.68.
  EXPECT_DOUBLE_EQ(*s.dv(3, 2, 2), 19.2);
  g.evaluate(p, 2);
  EXPECT_DOUBLE_EQ(*s.dv(3, 2), 7.68);
  // The evaluation to order 2 must leave zeros in orders 3 and 4, not the numbers of the
  // evaluation before.
  for (int k = 3; k <= 4; ++k)
    for (const auto& t : tuples(4, k))
      EXPECT_EQ(entry(s, t), 0.0) << describe(t);
}
