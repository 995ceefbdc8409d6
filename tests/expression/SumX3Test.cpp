/*
 * Checks the text side of the cubic sum bm: its printed formula, the refusal of bad indexes and
 * the report on untied entries. Coefficients are tied for i >= j >= k only, so each one stands for
 * all orderings of its indexes, and the printed factor gives their number. No values or
 * derivatives are evaluated here.
 */
#include "kaldux/expression/SumX3.h"

#include <gtest/gtest.h>

#include <regex>

#include "GraphCheck.h"
#include "MixingSumOracle.h"
#include "kaldux/expression/Function.h"

using namespace kaldux;
using namespace graphcheck;

namespace {

// bm over [T, V, x0, x1] with constant coefficients b000, b100, b110, b111.
struct NamedCubic {
  NodeSet nodes;
  SumX3* s = &mixingsum::namedSum<SumX3, KVar>(nodes, 2, "b", "bm");
};

}  // namespace

TEST(SumX3, PrintedFormula)
{
  NamedCubic c;
  // The factor is 3! divided by the factorial of each index's count: 1 for x1 x1 x1 and 3!/2! = 3
  // for x1 x1 x0. Together 1 + 1 + 3 + 3 = 8 = 2^3 products.
  EXPECT_EQ(printed([&](FILE* f) { c.s->printFormula(f); }),
            "bm =  b000 x0 x0 x0 +  b111 x1 x1 x1 + 3 b110 x1 x1 x0 + 3 b100 x1 x0 x0 \n");
  c.s->tie_ijk(1, 1, 0, nullptr);
  c.s->tie_ijk(0, 0, 0, nullptr);
  EXPECT_EQ(printed([&](FILE* f) { c.s->printFormula(f); }),
            "bm = + ??? x0 x0 x0 +  b111 x1 x1 x1 + ??? x1 x1 x0 + 3 b100 x1 x0 x0 \n");
  EXPECT_STREQ(c.s->getType(), "SumX3");

  // a sum of three: the all-distinct term and an unnamed coefficient
  NodeSet nodes;
  KVar& e = nodes.make<KVar>();
  SumX3& s = nodes.make<SumX3>("cm");
  s.defineXVariables(2, 3);
  // Ten entries satisfy i >= j >= k with three x, and all of them share the one unnamed node.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j <= i; ++j)
      for (int k = 0; k <= j; ++k)
        s.tie_ijk(i, j, k, &e);
  // For each i the cube comes first, then for each smaller j the two mixed terms, then the
  // all-distinct term with 3! = 6. The factors add up to 27 = 3^3.
  EXPECT_EQ(printed([&](FILE* f) { s.printFormula(f); }),
            "cm =  noname x0 x0 x0 +  noname x1 x1 x1 + 3 noname x1 x1 x0 + 3 noname x1 x0 x0 "
            "+  noname x2 x2 x2 + 3 noname x2 x2 x0 + 3 noname x2 x0 x0 + 3 noname x2 x2 x1 "
            "+ 3 noname x2 x1 x1 + 6 noname x2 x1 x0 \n");
}

TEST(SumX3, BadIndexesAreRefusedWithAMessage)
{
  NodeSet nodes;
  KVar& e = nodes.make<KVar>("e");
  SumX3& s = nodes.make<SumX3>("bm");
  s.defineXVariables(2, 3);
  // Here k = 2 exceeds j = 1, though each index alone is within 0 .. 2; the next call fails on i =
  // 3 instead.
  EXPECT_EQ(onStderr([&] { s.tie_ijk(2, 1, 2, &e); }),
            "Error : bad 2, 1 and 2 indexes are specified to bm.\n");
  EXPECT_EQ(onStderr([&] { s.tie_ijk(3, 1, 0, &e); }),
            "Error : bad 3, 1 and 0 indexes are specified to bm.\n");
  // The refused k = 2 was neither cut down to fit nor stored in a neighbouring entry of the same
  // row.
  EXPECT_EQ(s.getCoefficients()[2][1][1], nullptr);
  EXPECT_EQ(s.getCoefficients()[2][1][0], nullptr);
}

TEST(SumX3, CheckPointersNamesEveryUntiedEntry)
{
  NamedCubic c;
  c.s->tie_ijk(1, 0, 0, nullptr);
  c.s->tie_ijk(1, 1, 1, nullptr);
  const std::string report = printed([&](FILE* f) { c.s->check_pointers(f); });
  EXPECT_EQ(std::regex_replace(report, std::regex("0x[0-9a-fA-F]+"), "ADDR"),
            "Node SumX3  ADDR  i1 1 i2 0 i3 0 : Null pointer assignment on the expression\n"
            "Node SumX3  ADDR  i1 1 i2 1 i3 1 : Null pointer assignment on the expression\n");
}
