/*
 * Pins down how a water-magma input record marks what was not given, fills those gaps and compares
 * with another record, and that new result records start out empty. A new record carries markers
 * in its fields. setValuesToDefault replaces a field only while it still holds its marker, so
 * other values set before the call survive it. isEqualTo compares two records without tolerance.
 */
#include "kaldux/magma/WaterMagmaCalculationInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "kaldux/magma/WaterMagmaCalculationResult.h"
#include "kaldux/magma/WaterSaturationResult.h"

using namespace kaldux;

TEST(WaterMagmaCalculationInfo, NewRecordMarksEveryInputAsNotGiven)
{
  const WaterMagmaCalculationInfo info;
  for (double v : {info.T1, info.Psurf, info.depth, info.geo, info.Tm, info.cp, info.L, info.Tsol,
                   info.Tliq, info.over, info.g, info.porosity, info.satu, info.sediRho,
                   info.sediCp, info.coupling})
    EXPECT_EQ(v, -100.0);
  EXPECT_EQ(info.m, 0.0);
  // The marker of a flag is the byte with all bits set. Whether plain char is signed depends on
  // the platform, so the cast makes it read 255 rather than -1.
  for (char flag : {info.pyroclast, info.heatingMode, info.recharge, info.fractionation})
    EXPECT_EQ(static_cast<unsigned char>(flag), 255);
  EXPECT_EQ(info.max, -1);
  EXPECT_EQ(info.frac, -1);
  EXPECT_EQ(static_cast<unsigned char>(info.suffix[0]), 255);
  EXPECT_EQ(info.suffix[1], 0);
}

TEST(WaterMagmaCalculationInfo, DefaultsFillOnlyWhatIsUnset)
{
  WaterMagmaCalculationInfo info;
  info.T1 = -100.0;  // typed as exactly -100: taken as not given
  info.depth = 250;
  // One degree away from the marker still counts as given: the test for unset is an exact match
  // with -100, not a range.
  info.Tm = -99.0;
  info.recharge = 1;
  info.frac = 3;
  info.suffix[0] = 'A';
  info.setValuesToDefault();
  EXPECT_EQ(info.T1, 20);
  EXPECT_EQ(info.Psurf, 1);
  EXPECT_EQ(info.depth, 250);
  EXPECT_EQ(info.geo, 30);
  EXPECT_EQ(info.m, 1);  // a mass ratio of 0 counts as not given
  EXPECT_EQ(info.Tm, -99.0);
  EXPECT_DOUBLE_EQ(info.cp, 1.2);
  EXPECT_EQ(info.L, 350);
  EXPECT_EQ(info.Tsol, 900);
  EXPECT_EQ(info.Tliq, 1200);
  EXPECT_EQ(info.over, 0);
  EXPECT_EQ(info.pyroclast, 0);
  EXPECT_EQ(info.heatingMode, 0);
  EXPECT_EQ(info.recharge, 1);
  EXPECT_EQ(info.max, 10);
  EXPECT_DOUBLE_EQ(info.g, 9.81);
  EXPECT_STREQ(info.suffix, "A");
  EXPECT_EQ(info.fractionation, 0);
  EXPECT_EQ(info.frac, 3);
  EXPECT_EQ(info.porosity, 1);
  EXPECT_EQ(info.satu, 1);
  EXPECT_EQ(info.sediRho, 2500);
  EXPECT_EQ(info.sediCp, 1200);
  EXPECT_EQ(info.coupling, 1);

  WaterMagmaCalculationInfo fresh;
  fresh.setValuesToDefault();
  EXPECT_STREQ(fresh.suffix, "0");
}

TEST(WaterMagmaCalculationInfo, EqualityComparesInputsExactly)
{
  WaterMagmaCalculationInfo a;
  a.setValuesToDefault();
  WaterMagmaCalculationInfo b = a;
  EXPECT_TRUE(a.isEqualTo(&b));
  EXPECT_FALSE(a.isEqualTo(nullptr));

  b.suffix[0] = '1';
  EXPECT_FALSE(a.isEqualTo(&b));
  b = a;
  // The next double above 1, about 2.2e-16 away, is enough to make the records differ.
  b.coupling = std::nextafter(1.0, 2.0);
  EXPECT_FALSE(a.isEqualTo(&b));
  b = a;
  b.heatingMode = 2;
  EXPECT_FALSE(a.isEqualTo(&b));

  a.Tm = std::numeric_limits<double>::quiet_NaN();
  b = a;
  EXPECT_FALSE(a.isEqualTo(&b));  // a NaN is never equal
}

TEST(WaterMagmaCalculationRecords, NewRecordsHoldNothing)
{
  const WaterSaturationResult sat{};
  double v[50];
  // Reads the record as 50 plain doubles, so it must be at least that long for the copy to stay
  // inside it.
  std::memcpy(v, &sat, sizeof v);
  for (int i = 0; i < 50; ++i)
    EXPECT_EQ(v[i], 0.0) << i;

  WaterMagmaCalculationResult result;
  EXPECT_EQ(result.graphic, 0);  // no path curve target
  EXPECT_EQ(result.hasIsothermal, 0);
  EXPECT_EQ(result.isentropicCurve, nullptr);
  EXPECT_EQ(result.igorFile, nullptr);
  EXPECT_EQ(result.t4, 0.0);

  // copies share the path curves, as the record travels by value
  result.isentropicCurve = std::make_shared<CurveArray>(CurveArray{1.0, 2.0});
  const WaterMagmaCalculationResult copy = result;
  // Compares the pointers, not the values of the curves.
  EXPECT_EQ(copy.isentropicCurve, result.isentropicCurve);
}
