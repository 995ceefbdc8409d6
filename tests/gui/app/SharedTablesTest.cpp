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
  for (int n : {2, 4}) {
    SharedTablesPtr t = computeWaterModelTables(n);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->empty()) << n;
  }
}

#include "ReferenceTables.h"

TEST(SharedTables, TracedFromTheCriticalPointDown)
{
  const SharedTables& t = *referenceTables();
  ASSERT_GT(t.saturationRows(), 400u);
  EXPECT_EQ(t.satProperties.size() % SharedTables::kSaturationStride, 0u);
  // critical row: 647.096 K, 220.64 bar, both volumes M / 322 kg/m3
  EXPECT_NEAR(t.saturation(0, 3), 647.096, 0.01);
  EXPECT_NEAR(t.saturation(0, 0), 220.64, 0.02);
  EXPECT_NEAR(t.saturation(0, 1), t.saturation(0, 2), 0.5);
  // downwards in temperature, on the curve of
  // the IAPWS auxiliary vapour-pressure equation (Wagner and Pruss 1993)
  for (std::size_t r = 1; r < t.saturationRows(); ++r) {
    const double T = t.saturation(r, 3);
    ASSERT_LT(T, t.saturation(r - 1, 3)) << r;
    if (T >= 273.16) {  // the auxiliary equation holds from the triple point up
      ASSERT_NEAR(t.saturation(r, 0), 1e-5 * kaldux::WaterEOS::saturationPressureWagnerPruss(T),
                  2e-4 * t.saturation(r, 0))
          << T;
    }
  }
  EXPECT_GE(t.saturation(t.saturationRows() - 1, 3), 230.0);
  EXPECT_GT(t.splProperties.size(), 2 * SharedTables::kSpinodalStride);
  EXPECT_GT(t.spgProperties.size(), 2 * SharedTables::kSpinodalStride);
  EXPECT_EQ(t.splProperties.size() % SharedTables::kSpinodalStride, 0u);
}
