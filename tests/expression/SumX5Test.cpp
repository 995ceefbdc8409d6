/*
 * Checks the quintic sum am: printed factors, index refusal, the pointer report and what repeated
 * evaluations leave in the derivative arrays. Coefficients are tied for non-increasing indexes i
 * >= j >= k >= l >= m. With all coefficients 1 the sum is (x0 + x1)^5, so the expected derivatives
 * follow by hand.
 */
#include "kaldux/expression/SumX5.h"

#include <gtest/gtest.h>

#include "GraphCheck.h"
#include "MixingSumOracle.h"
#include "kaldux/expression/Function.h"
#include "kaldux/expression/Product.h"

using namespace kaldux;
using namespace graphcheck;
using namespace mixingsum;


TEST(SumX5, PrintedFormula)
{
  NodeSet nodes;
  SumX5& s = namedSum<SumX5, KVar>(nodes, 2, "a", "am");
  // Factors are 5! over the factorials of the index counts, 5!/(3! 2!) = 10 for a11100. Single
  // digits are padded to two places, hence the extra space before the 5.
  EXPECT_EQ(printed([&](FILE* f) { s.printFormula(f); }),
            "am =  a00000 x0 x0 x0 x0 x0 +  a11111 x1 x1 x1 x1 x1 +  5 a11110 x1 x1 x1 x1 x0 "
            "+ 10 a11100 x1 x1 x1 x0 x0 + 10 a11000 x1 x1 x0 x0 x0 +  5 a10000 x1 x0 x0 x0 x0 \n");
  s.tie_ijklm(1, 1, 1, 0, 0, nullptr);
  EXPECT_NE(printed([&](FILE* f) { s.printFormula(f); }).find("+ ??? x1 x1 x1 x0 x0 "),
            std::string::npos);

  // Five x are the fewest that give an all-distinct term, 5! = 120. One pair gives 60, two pairs
  // give 30 and a triple gives 5!/3! = 20.
  NodeSet five;
  const std::string line =
      printed([&](FILE* f) { namedSum<SumX5, KVar>(five, 5, "a", "am").printFormula(f); });
  for (const char* term : {"+ 120 a43210 x4 x3 x2 x1 x0 ", "+ 60 a43221 x4 x3 x2 x2 x1 ",
                           "+ 30 a43322 x4 x3 x3 x2 x2 ", "+ 20 a44432 x4 x4 x4 x3 x2 "})
    EXPECT_NE(line.find(term), std::string::npos) << term << " in " << line;
  EXPECT_STREQ(s.getType(), "SumF");
}

TEST(SumX5, BadIndexesAreRefusedWithAMessage)
{
  NodeSet nodes;
  KVar& e = nodes.make<KVar>("e");
  SumX5& s = nodes.make<SumX5>("am");
  s.defineXVariables(2, 3);
  // The last index 1 exceeds the 0 before it.
  EXPECT_EQ(onStderr([&] { s.tie_ijklm(2, 2, 1, 0, 1, &e); }),
            "Error : bad 2, 2, 1, 0 and 1 indexes are specified to am.\n");
  // The same indexes in sorted order: a refused call does not sort them and store the node there.
  EXPECT_EQ(s.getCoefficients()[2][2][1][1][0], nullptr);
  // Without defineXVariables there are no x, so even all-zero indexes are out of range.
  SumX5 unnamed;
  EXPECT_EQ(onStderr([&] { unnamed.tie_ijklm(0, 0, 0, 0, 0, &e); }),
            "Error : bad 0, 0, 0, 0 and 0 indexes are specified to noname.\n");
}

// After an untied entry [i][j][k][l][0] the rest of that row is not looked at.
TEST(SumX5, CheckPointersSkipsTheRestOfARowAfterAnUntiedEntry)
{
  NodeSet nodes;
  SumX5& s = namedSum<SumX5, Product>(nodes, 2, "p", "am");
  s.tie_ijklm(1, 1, 1, 1, 0, nullptr);  // (1,1,1,1,1) stays tied but is not checked
  const std::string report = printed([&](FILE* f) { s.check_pointers(f); });
  EXPECT_NE(report.find("Error : \"am\" (1,1,1,1,0) is not linked.\n"), std::string::npos);
  // A checked product would print its name, so the missing name proves that the entry was skipped.
  EXPECT_EQ(report.find("p11111"), std::string::npos) << report;
  for (const char* checked : {"p00000", "p10000", "p11000", "p11100"})
    EXPECT_NE(report.find(checked), std::string::npos) << checked;
}

TEST(SumX5, AnEvaluationCleansUpToItsOrder)
{
  NodeSet nodes;
  SumX5& s = constantSum<SumX5>(nodes, 2, 1.0);
  const double p[4] = {1, 1, 0.3, 0.5};
  Graph g{s, 4};
  g.evaluate(p, 4);
  // The fourth derivative is 120 * 0.8 = 96; the second, after the next evaluation, is 20 * 0.8^3
  // = 10.24.
  EXPECT_DOUBLE_EQ(*s.dv(3, 3, 2, 2), 96.0);
  g.evaluate(p, 2);
  EXPECT_DOUBLE_EQ(*s.dv(3, 3), 10.24);
  // Unlike SumX4, an evaluation leaves orders above its own untouched, so entries beyond the last
  // requested order may belong to an earlier point.
  EXPECT_DOUBLE_EQ(*s.dv(3, 3, 2, 2), 96.0) << "kept from the evaluation of order 4";
  // If the entries were not cleared first, each pass would add another 96 to the fourth
  // derivative.
  for (int repeat = 0; repeat < 2; ++repeat) {
    g.evaluate(p, 6);  // as 4: nothing accumulates
    EXPECT_DOUBLE_EQ(*s.dv(3, 3, 2, 2), 96.0);
    EXPECT_DOUBLE_EQ(*s.dv(), 0.32768);
  }
}
