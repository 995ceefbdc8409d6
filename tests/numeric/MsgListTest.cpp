/*
 * Pins how a message list numbers its names: entries keep the order of appending, a name lookup
 * gives the first match or -1, and a position outside the list gives nullptr.
 */
#include "kaldux/numeric/MsgList.h"

#include <gtest/gtest.h>

#include <string>

using namespace kaldux;

TEST(MsgList, NamesAreNumberedInOrderOfAppearance)
{
  MsgList list;
  EXPECT_EQ(list(0), nullptr);
  EXPECT_EQ(list.get_index("T"), -1);
  EXPECT_EQ(list.exist("T"), 0);
  list.append("T");
  list.append("P");
  list.append("T");  // a repeated name keeps its first number
  // The repeat still takes an entry of its own, so position 2 holds T although its lookup gives 0.
  EXPECT_EQ(list.size(), 3);
  EXPECT_EQ(list.get_index("T"), 0);
  EXPECT_EQ(list.get_index("P"), 1);
  EXPECT_EQ(list.get_index("x"), -1);
  EXPECT_EQ(list.get_index(nullptr), -1);
  EXPECT_STREQ(list(1), "P");
  EXPECT_STREQ(list(2), "T");
  EXPECT_EQ(list(3), nullptr);
  EXPECT_EQ(list(-1), nullptr);
  // exist answers whether an entry has the name
  EXPECT_EQ(list.exist("P"), 1);
  EXPECT_EQ(list.exist("Q"), 0);
  list.clear();
  EXPECT_EQ(list.size(), 0);
  EXPECT_EQ(list(0), nullptr);
  list.append("V");
  EXPECT_EQ(list.get_index("V"), 0);
}

TEST(MsgList, EntriesOwnTheirNames)
{
  MsgList list;
  std::string name = "rho";
  list.append(name.c_str());
  // Had the entry kept only the pointer, this change could show through it.
  name = "xxx";
  EXPECT_STREQ(list(0), "rho");
  MsgBox box("Vl", 4);
  EXPECT_EQ(box.name, "Vl");
  EXPECT_EQ(box.index, 4);
  EXPECT_EQ(box.next, nullptr);
}
