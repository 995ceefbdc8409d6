/*
 * Checks the containers that hold expression pointers under one to five indices: slot layout,
 * element naming, index checks that end the program, and the allocators for such storage. A
 * container is given its size with setSize, then nodes owned by the test are assigned to its
 * slots. The tests that expect an exit run the failing statement in a child process, so the
 * objects of the parent stay usable afterwards. Their expected text is a regular expression
 * matched against standard error, which is why parentheses are escaped.
 */
#include "kaldux/expression/Expr.h"

#include <gtest/gtest.h>

#include <set>

#include "kaldux/expression/Operator.h"

using namespace kaldux;

TEST(Expr, IndicesInRangeHaveDistinctNullSlots)
{
  Expr1 e1;
  Expr2 e2;
  Expr3 e3;
  Expr4 e4;
  Expr5 e5;
  const int n = 4;
  e1.setSize(n), e2.setSize(n), e3.setSize(n), e4.setSize(n), e5.setSize(n);
  std::set<Expression**> s1, s2, s3, s4, s5;
  for (int i = 0; i < n; ++i) {
    e1.check_index(i);
    s1.insert(e1(i));
    // Each inner loop stops at the index outside it, because check_index accepts only indices that
    // do not increase from left to right.
    for (int j = 0; j <= i; ++j) {
      e2.check_index(i, j);
      s2.insert(e2(i, j));
      for (int k = 0; k <= j; ++k) {
        e3.check_index(i, j, k);
        s3.insert(e3(i, j, k));
        for (int l = 0; l <= k; ++l) {
          e4.check_index(i, j, k, l);
          s4.insert(e4(i, j, k, l));
          for (int m = 0; m <= l; ++m) {
            e5.check_index(i, j, k, l, m);
            EXPECT_EQ(*e5(i, j, k, l, m), nullptr);
            s5.insert(e5(i, j, k, l, m));
          }
        }
      }
    }
  }
  // The sets hold slot addresses, so two tuples sharing a slot would lower a count. For n = 4 the
  // numbers of sorted tuples are 4, 4*5/2 = 10, 4*5*6/6 = 20, then 35 and 56.
  EXPECT_EQ(s1.size(), 4u);
  EXPECT_EQ(s2.size(), 10u);
  EXPECT_EQ(s3.size(), 20u);
  EXPECT_EQ(s4.size(), 35u);
  EXPECT_EQ(s5.size(), 56u);
}

TEST(Expr, ElementsAreNamedAfterTheContainer)
{
  Leaf a, b, c;
  Expr2 pairs;
  pairs.setSize(13);
  *pairs(12, 10) = &a;
  pairs.setName(12, 10);  // no base name: nothing
  EXPECT_STREQ(a.getName(), "noname");
  pairs.setName("a");
  EXPECT_STREQ(pairs.getName(), "a");
  pairs.setName(12, 10);
  EXPECT_STREQ(a.getName(), "a(12,10)");
  // Slot (3,1) is still null, so this call has to return without using the pointer.
  pairs.setName(3, 1);  // an empty slot is not named
  Expr1 single;
  single.setName("w");
  single.setSize(3);
  *single(2) = &b;
  single.setName(2);
  EXPECT_STREQ(b.getName(), "w(2)");
  Expr5 five;
  // The base name has 46 characters and the indices add 16, so all 62 must arrive without being
  // cut.
  five.setName("a_very_long_base_name_for_a_coefficient_family");
  five.setSize(20);
  *five(19, 18, 17, 16, 15) = &c;
  five.setName(19, 18, 17, 16, 15);
  EXPECT_STREQ(c.getName(), "a_very_long_base_name_for_a_coefficient_family(19,18,17,16,15)");
  Expr3 unsized;
  EXPECT_STREQ(unsized.getName(), "noname");
  // the containers never touch the nodes: a, b and c are destroyed by their owner
}

TEST(ExprDeathTest, IndexAtOrBeyondTheDimension)
{
  Expr1 e;
  e.setName("w");
  e.setSize(3);
  // 2 is the last index for size 3. The call runs in the test process itself, so an exit here
  // would end the whole run.
  e.check_index(2);
  EXPECT_EXIT(e.check_index(3), testing::ExitedWithCode(1),
              "Expression 1D w :\n"
              "\tIndex 3 too high for the dimension \\(3\\).\n"
              "\tYou have probably missed a setSize instruction.\n"
              "\tThis is a serious problem. Correct it immediately.\n");
  // A container that was never sized has dimension 0, so even index 0 is too high.
  Expr2 never;
  EXPECT_EXIT(never.check_index(0, 0), testing::ExitedWithCode(1),
              "Expression 1D noname :\n\tIndex 0 too high for the dimension \\(0\\)");
}

TEST(ExprDeathTest, IndicesOutOfOrder)
{
  Expr2 e2;
  e2.setSize(4);
  e2.check_index(3, 3);
  // Both indices are below 4, so only their order can trigger the exit.
  EXPECT_EXIT(e2.check_index(1, 2), testing::ExitedWithCode(1),
              "Expression 1D noname :\n"
              "\tIndex \\(j\\) 2 than index \\(i\\) 1.\n"
              "\tThis is a serious problem. Verify your code.\n");
  Expr3 e3;
  e3.setSize(4);
  EXPECT_EXIT(e3.check_index(3, 1, 2), testing::ExitedWithCode(1),
              "\tIndex \\(k\\) 2 than index \\(j\\) 1.\n");
  Expr4 e4;
  e4.setSize(4);
  EXPECT_EXIT(e4.check_index(3, 2, 1, 2), testing::ExitedWithCode(1),
              "\tIndex \\(l\\) 2 than index \\(k\\) 1.\n");
  Expr5 e5;
  e5.setSize(4);
  // Equal neighbours such as 3, 3, 3 are accepted; only the last pair, 1 after 0, breaks the
  // order.
  EXPECT_EXIT(e5.check_index(3, 3, 3, 0, 1), testing::ExitedWithCode(1),
              "\tIndex \\(m\\) 1 than index \\(l\\) 0.\n");
}

TEST(ExprDeathTest, NegativeIndicesAndUncheckedAccessEndTheProgram)
{
  Expr1 e1;
  e1.setSize(3);
  EXPECT_EXIT(e1.check_index(-1), testing::ExitedWithCode(1),
              "Expression 1D noname :\n\tIndex \\(i\\) -1 is negative.\n");
  Expr2 e2;
  e2.setName("k");
  e2.setSize(3);
  EXPECT_EXIT(e2.check_index(2, -1), testing::ExitedWithCode(1),
              "Expression 1D k :\n\tIndex \\(j\\) -1 is negative.\n");
  // element access and naming check their indices too: no slot outside the storage
  EXPECT_EXIT(e2(3, 0), testing::ExitedWithCode(1), "Index 3 too high");
  EXPECT_EXIT(e2(0, -5), testing::ExitedWithCode(1), "is negative");
  EXPECT_EXIT(e2.setName(1, 2), testing::ExitedWithCode(1), "Index \\(j\\) 2 than index");
}

TEST(Expr, Allocators)
{
  Expression** a1 = nullptr;
  expression_allocate(&a1, 3);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(a1[i], nullptr);
  expression_dispose(a1);

  Expression*** a2 = nullptr;
  expression_sym2alloc(&a2, 4);
  // The rows point into one block, row i starting at i(i+1)/2: row 1 at slot 1, row 3 at slot 6.
  // The ten slots can therefore all be read through row 0 below.
  EXPECT_EQ(a2[3], a2[0] + 6) << "row 3 starts at slot 6";
  EXPECT_EQ(a2[1], a2[0] + 1);
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(a2[0][i], nullptr);
  expression_dispose_sym2(a2, 4);

  Expression**** a3 = nullptr;
  expression_sym3alloc(&a3, 3);
  EXPECT_EQ(a3[2][2][2], nullptr);
  expression_dispose_sym3(a3, 3);
  Expression***** a4 = nullptr;
  expression_sym4alloc(&a4, 3);
  EXPECT_EQ(a4[2][1][1][0], nullptr);
  expression_dispose_sym4(a4, 3);
  Expression****** a5 = nullptr;
  expression_sym5alloc(&a5, 3);
  EXPECT_EQ(a5[2][2][1][1][1], nullptr);
  expression_dispose_sym5(a5, 3);

  // Size 0 must also survive an allocate and dispose pair.
  Expression*** empty = nullptr;
  expression_sym2alloc(&empty, 0);
  expression_dispose_sym2(empty, 0);
}
