// Where a water model's own phases end on an isotherm: its spinodals, which close on its own
// critical point.
#include "kaldux/water/SpinodalNote.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "kaldux/eos/anderko/AnderkoH2O.h"
#include "kaldux/water/Keenan.h"
#include "kaldux/water/Saul.h"
#include "kaldux/water/VapourOfWater.h"
#include "kaldux/water/WagnerPruss.h"

using namespace kaldux;

// 1e-5 K below a model's critical temperature its spinodals lie within 1e-3 bar of its
// critical pressure (dP/dT along them is about 3 bar/K), the liquid's below the vapour's: the
// march of 0.2 % steps ended on 1000 bar for Keenan's vapour and 9.8e44 bar for Anderko's.
// Both lie within about 2e-4 of the critical volume there, closer than a step: the march ends
// on the critical volume, inside them (it passed over them and found none). Keenan's and
// Anderko's own critical points (647.2451 and 648.6193 K) lie above water's, 647.096 K, where
// water is one fluid with no spinodal: none is given there; 1e-5 K below 647.096 K, where
// their loops are narrow still (0.15 and 1.5 K below their own points), both spinodals lie on
// either side of the model's saturation pressure and below its critical pressure.
TEST(SpinodalNote, BothSpinodalsCloseOnTheModelsCriticalPoint)
{
  std::unique_ptr<WaterEOS> models[] = {
      std::make_unique<WagnerPruss>(kLiquid), std::make_unique<Keenan>(kLiquid),
      std::make_unique<Saul>(kLiquid), std::make_unique<AnderkoH2O>(kLiquid)};
  for (const auto& w : models) {
    SCOPED_TRACE(w->model_name);
    const double pc = 1e-5 * w->criticalPressure;
    if (w->criticalTemperature > WaterEOS::kTc) {
      const double own = w->criticalTemperature - 1e-5;
      EXPECT_TRUE(std::isnan(spinodalPressureBar(*w, own, kLiquid)));
      EXPECT_TRUE(std::isnan(spinodalPressureBar(*w, own, kVapour)));
      const double t = WaterEOS::kTc - 1e-5;
      const double liquid = spinodalPressureBar(*w, t, kLiquid);
      const double vapour = spinodalPressureBar(*w, t, kVapour);
      w->pairRefusal.clear();
      w->calculateTheSaturationPressure(t);
      const double psat = 1e-5 * w->P;
      EXPECT_LT(liquid, psat);
      EXPECT_GT(vapour, psat);
      EXPECT_LT(vapour, pc);
      EXPECT_GT(liquid, 0.9 * pc);
      continue;
    }
    const double t = w->criticalTemperature - 1e-5;
    const double liquid = spinodalPressureBar(*w, t, kLiquid);
    const double vapour = spinodalPressureBar(*w, t, kVapour);
    EXPECT_NEAR(vapour, pc, 1e-3);
    EXPECT_NEAR(liquid, pc, 1e-3);
    EXPECT_LT(liquid, vapour);
    EXPECT_EQ(w->errorflag, 0);
  }
}

// The reference model's own spinodals are IAPWS-95's: the vapour's as python3-iapws gives it
// (the pressure where dP/drho = 0 on the isotherm, from the dilute vapour), the liquid's as
// waterLiquidSpinodalPressure does.
TEST(SpinodalNote, TheReferenceModelsSpinodalsAreIAPWS95s)
{
  WagnerPruss w(kLiquid);
  const struct {
    double T, P;  // K, bar
    int kind;
  } cases[] = {
      {298.15, 0.36672616, kVapour}, {473.15, 27.702689, kVapour}, {640.0, 204.4913, kVapour},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(spinodalPressureBar(w, c.T, c.kind), c.P, 1e-4 * c.P) << c.T;
  for (double T : {298.15, 473.15, 640.0})
    EXPECT_NEAR(spinodalPressureBar(w, T, kLiquid), waterLiquidSpinodalPressure(T),
                1e-9 * std::fabs(waterLiquidSpinodalPressure(T)))
        << T;
}
