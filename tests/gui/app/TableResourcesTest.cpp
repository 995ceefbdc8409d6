#include "gui/app/TableResources.h"

#include <gtest/gtest.h>

using namespace tavol;

// The test program embeds fixture tables the way the program embeds the generated ones:
// value(r, c) = 1000 r + c + 0.25, negated in the gas spinodal, 5 stray bytes after satu0.
TEST(TableResources, TheBuiltInTablesAreDecodedRowByRow)
{
  SharedTablesPtr t = readReferenceTables();
  ASSERT_EQ(t->satProperties.size(), 3u * 28);
  ASSERT_EQ(t->splProperties.size(), 2u * 12);
  ASSERT_EQ(t->spgProperties.size(), 2u * 12);
  EXPECT_EQ(t->saturation(0, 0), 0.25);
  EXPECT_EQ(t->saturation(2, 27), 2027.25);
  EXPECT_EQ(t->splProperties[12 + 11], 1011.25);
  EXPECT_EQ(t->spgProperties[12], -1000.25);
  // the spinodal steps are noted when read: one row to the next, 1000 K
  EXPECT_EQ(t->splStep, 1000.0);
  EXPECT_EQ(t->spgStep, 1000.0);
  EXPECT_TRUE(readTableResource(QStringLiteral("missing")).empty());
}
