#include "kaldux/magma/ExternalPressureRange.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>

#include "kaldux/magma/WaterMagmaCalculationResult.h"
#include "kaldux/water/HGK.h"
#include "kaldux/water/Keenan.h"
#include "kaldux/water/WagnerPruss.h"
#include "kaldux/water/WaterModelMakers.h"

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
// 0.01 bar below it the expansion has its saturated end states, two distinct phases. Keenan's
// and HGK's own critical points lie above water's critical temperature, where water has no
// saturation, and their pairs end below it (645.7387546 and 646.0986155 K, their liquids past
// water's spinodal above): their ranges end at their saturation pressures there (before: at
// their own critical pressures, 220.787 and 220.528 bar, saturations above 647.096 K).
TEST(ExternalPressureRange, EndsBelowTheModelsOwnCriticalPressure)
{
  const std::unique_ptr<WaterEOS> models[] = {std::make_unique<WagnerPruss>(kLiquid),
                                              std::make_unique<Keenan>(kLiquid),
                                              std::make_unique<HGK>(kLiquid)};
  for (const auto& w : models) {
    SCOPED_TRACE(w->model_name ? w->model_name : "");
    const ExternalPressureRange range = externalPressureRange(*w);
    double top = 1e-5 * w->criticalPressure;
    if (w->highestSaturationTemperature() > 0) {
      const double hottest = w->hottestServedSaturationOfWater();
      EXPECT_LT(hottest, WaterEOS::kTc);
      EXPECT_NEAR(range.belowT, hottest, 1e-6);
      w->calculateTheSaturationPressure(hottest);
      ASSERT_EQ(w->errorflag, 0) << w->refusal;
      top = 1e-5 * w->P;
    } else {
      EXPECT_EQ(range.belowT, 0);
    }
    EXPECT_LE(range.below, top);
    EXPECT_GT(range.below, top * (1 - 1e-5));
    WaterMagmaCalculationResult r{};
    // at the critical pressure itself no two phases
    if (range.belowT == 0) {
      w->prepareExpansionWorkCalculation(range.below, r);
      EXPECT_EQ(w->errorflag, 1);
    }
    w->prepareExpansionWorkCalculation(range.below - 0.01, r);
    ASSERT_EQ(w->errorflag, 0);
    EXPECT_GT(r.Vvex, 1.01 * r.Vlex);
    EXPECT_LT(r.Tex, WaterEOS::kTc);
  }
  // IAPWS-95 by python3-iapws
  EXPECT_EQ(externalPressureRange(*models[0]).below, 220.64);
}

namespace {

// Runs f on a thread of its own: its ranges are solved anew (one per model and thread).
void onANewThread(const std::function<void()>& f)
{
  std::thread t(f);
  t.join();
}

}  // namespace

// The range is solved on a model object of its own: the caller's object keeps the state it
// held (it was left at the saturation at 273.16 K), and the range is the same whatever that
// object solved before (a saturation at 520 K, which every model serves, left its start
// volumes there).
TEST(ExternalPressureRange, SolvedOnAModelOfItsOwn)
{
  for (const WaterModelMaker& maker : waterModelMakers()) {
    const std::unique_ptr<WaterEOS> probe = maker.make();
    SCOPED_TRACE(probe->model_name ? probe->model_name : "");
    ExternalPressureRange pristine{}, after{};
    onANewThread([&] {
      const std::unique_ptr<WaterEOS> w = maker.make();
      pristine = externalPressureRange(*w);
    });
    onANewThread([&] {
      const std::unique_ptr<WaterEOS> w = maker.make();
      w->calculateTheSaturationPressure(520);
      ASSERT_EQ(w->errorflag, 0);
      const double T = w->T, P = w->P, V = w->V, Vl = w->Vl, Vv = w->Vv;
      after = externalPressureRange(*w);
      EXPECT_EQ(w->T, T);
      EXPECT_EQ(w->P, P);
      EXPECT_EQ(w->V, V);
      EXPECT_EQ(w->Vl, Vl);
      EXPECT_EQ(w->Vv, Vv);
      EXPECT_EQ(w->errorflag, 0);
    });
    EXPECT_EQ(after.lowest, pristine.lowest);
    EXPECT_EQ(after.below, pristine.below);
    EXPECT_EQ(after.lowestT, pristine.lowestT);
    EXPECT_EQ(after.belowT, pristine.belowT);
  }
}

// The one rounding of the range's ends and of the pressures named beside them.
TEST(ExternalPressureRange, RoundedToDigits)
{
  const struct {
    const char* what;
    double x;
    int digits;
    bool up;
    double rounded;
  } cases[] = {
      {"IAPWS-95's triple-point pressure up to six digits", 0.00611654771, 6, true, 0.00611655},
      {"the range's end down to five digits (tsat)", 0.00611655, 5, false, 0.0061165},
      {"a number of those digits is itself, up", 0.0061165, 5, true, 0.0061165},
      {"a number of those digits is itself, down", 220.64, 6, false, 220.64},
      {"Haar-Gallagher-Kell's critical pressure down", 220.5283401, 6, false, 220.528},
      {"Keenan's critical pressure down", 220.7870671, 6, false, 220.787},
      {"a carry into the next decade", 9.9999991, 6, true, 10},
  };
  for (const auto& c : cases)
    EXPECT_EQ(roundedToDigits(c.x, c.digits, c.up), c.rounded) << c.what;
}

// One refusal for the panels and the console: the field, the value as typed, and the bounds in
// the digits that keep them apart from it (Haar-Gallagher-Kell's critical pressure, 220.5283401
// bar, is the bound 220.528: 220.5285 typed is refused beside it, not printed as 220.528).
TEST(ExternalPressureRange, OneRefusalNamingTheFieldTheValueTypedAndTheBound)
{
  const ExternalPressureRange hgk{0.00611655, 220.528, 273.16, 0};
  const struct {
    const char* field;
    double typed;
    const char* said;
  } cases[] = {
      {"External pressure (bar)", 220.5285,
       "External pressure (bar) must lie at or above 0.00611655 bar, the saturation pressure of "
       "the water model at 273.16 K, and below the critical pressure, 220.528 bar (220.5285 "
       "given)."},
      {"The surface pressure", 0.006116545,
       "The surface pressure must lie at or above 0.00611655 bar, the saturation pressure of the "
       "water model at 273.16 K, and below the critical pressure, 220.528 bar (0.006116545 "
       "given)."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(hgk.refusal(c.field, c.typed), c.said);
}
