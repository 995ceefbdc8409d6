/*
 * Checks that dictionaries keep one entry per key and that values are equal only when both kind
 * and content match.
 */
#include "gui/app/PlistValue.h"

#include <gtest/gtest.h>

using namespace tavol;

TEST(PlistValue, DictionariesKeepKeyOrderAndTakeTheLastValueOfARepeatedKey)
{
  PlistValue d = PlistValue::dictionary();
  d.set("b", PlistValue::integer(1));
  d.set("a", PlistValue::integer(2));
  d.set("b", PlistValue::integer(3));
  ASSERT_EQ(d.keys(), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(d.find("b")->asInteger(), 3);
  EXPECT_EQ(d.find("c"), nullptr);

  // Building from lists must treat the repeated "b" as set() does: it keeps its first position and
  // 3 replaces 1, so e equals d.
  const PlistValue e = PlistValue::dictionary(
      {"b", "a", "b"}, {PlistValue::integer(1), PlistValue::integer(2), PlistValue::integer(3)});
  EXPECT_EQ(e, d);
  EXPECT_EQ(PlistValue::integer(1).find("b"), nullptr);  // not a dictionary
}

TEST(PlistValue, EqualityComparesKindAndContent)
{
  EXPECT_NE(PlistValue::integer(1), PlistValue::real(1.0));
  EXPECT_NE(PlistValue::string("1"), PlistValue::data({'1'}));
  EXPECT_EQ(PlistValue::array({PlistValue(), PlistValue::boolean(true)}),
            PlistValue::array({PlistValue(), PlistValue::boolean(true)}));
  EXPECT_NE(PlistValue::uid(1), PlistValue::uid(2));
}
