#include "gui/app/SharedTables.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace tavol;

TEST(SharedTables, DecodesLittleEndianDoublesAndIgnoresAStrayTail)
{
  // 1.0 = 0x3FF0000000000000 and -2.5 = 0xC004000000000000, lowest byte first
  const std::vector<std::uint8_t> bytes = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F,
                                           0, 0, 0, 0, 0, 0, 0x04, 0xC0, 1, 2, 3};
  EXPECT_EQ(decodeTableBytes(bytes.data(), bytes.size()), (std::vector<double>{1.0, -2.5}));
  EXPECT_TRUE(decodeTableBytes(bytes.data(), 7).empty());
  EXPECT_TRUE(decodeTableBytes(nullptr, 16).empty());

  // 8 x 28 x k + 5 bytes give 28 k numbers
  std::vector<std::uint8_t> rows(8 * 28 * 3 + 5, 0);
  const std::vector<double> values = decodeTableBytes(rows.data(), rows.size());
  EXPECT_EQ(values.size(), 28u * 3);
  SharedTables t;
  t.satProperties = values;
  EXPECT_EQ(t.saturationRows(), 3u);
}

TEST(SharedTables, AModelThatCannotBeBuiltGivesEmptyTables)
{
  for (int n = 1; n <= 6; ++n) {
    SharedTablesPtr t = computeWaterModelTables(n);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->empty()) << n;
  }
}
