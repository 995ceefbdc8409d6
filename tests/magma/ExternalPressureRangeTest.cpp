#include "kaldux/magma/ExternalPressureRange.h"

#include <gtest/gtest.h>

#include "kaldux/water/WagnerPruss.h"

using namespace kaldux;

// The consoles' argument readers take the reference water's range without a model: it is the
// one IAPWS-95 itself gives (python3-iapws: 611.654771 Pa at 273.16 K; Pc 220.64 bar).
TEST(ExternalPressureRange, TheReferenceRangeIsIAPWS95s)
{
  WagnerPruss water(kLiquid);
  const ExternalPressureRange solved = externalPressureRange(water);
  const ExternalPressureRange& reference = referenceExternalPressureRange();
  EXPECT_EQ(solved.lowest, reference.lowest);
  EXPECT_EQ(solved.below, reference.below);
  EXPECT_EQ(solved.lowestT, reference.lowestT);
  EXPECT_EQ(solved.belowT, reference.belowT);
  EXPECT_EQ(reference.rule(), "lie at or above 0.00611655 bar, the saturation pressure of the "
                              "water model at 273.16 K, and below the critical pressure, 220.64 "
                              "bar");
}
