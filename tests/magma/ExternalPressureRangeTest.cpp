#include "kaldux/magma/ExternalPressureRange.h"

#include <gtest/gtest.h>

#include <memory>

#include "kaldux/magma/WaterMagmaCalculationResult.h"
#include "kaldux/water/HGK.h"
#include "kaldux/water/Keenan.h"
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

// A model's range ends below its own critical pressure, where its saturated water and steam end:
// Keenan's at 220.787 bar was cut at IAPWS-95's 220.64 (python3-iapws: Pc 22.064 MPa), so that
// its saturation from 220.64 bar on had no decompression. Haar-Gallagher-Kell's lies below
// IAPWS-95's. The bound, the model's critical pressure rounded down to six digits, is refused;
// 0.01 bar below it the expansion has its saturated end states, two distinct phases.
TEST(ExternalPressureRange, EndsBelowTheModelsOwnCriticalPressure)
{
  const std::unique_ptr<WaterEOS> models[] = {std::make_unique<WagnerPruss>(kLiquid),
                                              std::make_unique<Keenan>(kLiquid),
                                              std::make_unique<HGK>(kLiquid)};
  for (const auto& w : models) {
    SCOPED_TRACE(w->model_name ? w->model_name : "");
    const double Pc = 1e-5 * w->criticalPressure;
    const ExternalPressureRange range = externalPressureRange(*w);
    EXPECT_LE(range.below, Pc);
    EXPECT_GT(range.below, Pc * (1 - 1e-5));
    EXPECT_EQ(range.belowT, 0);
    WaterMagmaCalculationResult r{};
    w->prepareExpansionWorkCalculation(range.below, r);
    EXPECT_EQ(w->errorflag, 1);
    w->prepareExpansionWorkCalculation(range.below - 0.01, r);
    ASSERT_EQ(w->errorflag, 0);
    EXPECT_GT(r.Vvex, 1.01 * r.Vlex);
    EXPECT_LT(r.Tex, w->criticalTemperature);
  }
  // IAPWS-95 by python3-iapws
  EXPECT_EQ(externalPressureRange(*models[0]).below, 220.64);
}
