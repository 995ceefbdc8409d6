// Latent-heat terms of the magma block against the molten-fraction closed forms.
#include <gtest/gtest.h>

#include <cmath>

#include "kaldux/water/WagnerPruss.h"

using namespace kaldux;


TEST(WaterEOSMagmaBlock, LatentHeatFollowsTheMoltenFraction)
{
  const double L = 350e3;  // J/kg
  struct Case {
    const char* what;
    double a, b;
    // Change in molten fraction from a to b, with the fraction held within 0 to 1: 1200 to 1050
    // goes from 1 to (1050 - 900)/300 = 0.5, hence -0.5.
    double heat;     // in units of L
    // Integral of L/(Tliq - Tsol) dT/T over the part of the path inside the interval, so 1300 to
    // 800 counts only from 1200 to 900.
    double entropy;  // J/(kg K)
  } cases[] = {
      {"liquidus to mid-interval", 1200, 1050, -0.5, L / 300 * std::log(1050.0 / 1200.0)},
      {"mid-interval to liquidus", 1050, 1200, 0.5, L / 300 * std::log(1200.0 / 1050.0)},
      {"across the whole interval downwards", 1300, 800, -1.0, L / 300 * std::log(900.0 / 1200.0)},
      {"above the liquidus", 1250, 1300, 0.0, 0.0},
      {"below the solidus", 850, 800, 0.0, 0.0},
  };
  WagnerPruss w(kLiquid);
  w.magmaLatentHeat = L;
  w.magmaTsol = 900;
  w.magmaTliq = 1200;
  for (const Case& c : cases) {
    EXPECT_NEAR(w.calculateLatentHeatTerm(c.a, c.b), c.heat * L, 1e-9 * L) << c.what;
    EXPECT_NEAR(w.calculateLatentHeatEntropicTerm(c.a, c.b), c.entropy, 1e-9) << c.what;
  }
}

TEST(WaterEOSMagmaBlock, SingleMeltingPointAndNoLatentHeat)
{
  WagnerPruss w(kLiquid);
  w.magmaLatentHeat = 400e3;
  // A zero-width interval makes the linear fraction 0/0, so the latent heat has to switch as a
  // step at 1000 K.
  w.magmaTsol = w.magmaTliq = 1000;
  EXPECT_DOUBLE_EQ(w.calculateLatentHeatTerm(1100, 900), -400e3);  // crystallises at once
  EXPECT_DOUBLE_EQ(w.calculateLatentHeatTerm(900, 1100), 400e3);   // melts at once
  EXPECT_DOUBLE_EQ(w.calculateLatentHeatTerm(1100, 1050), 0.0);
  // All the heat passes at 1000 K, so the entropy is L/T = 400e3/1000 = 400, negative on
  // crystallising.
  EXPECT_DOUBLE_EQ(w.calculateLatentHeatEntropicTerm(1100, 900), -400.0);
  EXPECT_DOUBLE_EQ(w.calculateLatentHeatEntropicTerm(900, 1100), 400.0);
  EXPECT_DOUBLE_EQ(w.calculateLatentHeatEntropicTerm(800, 900), 0.0);

  // The interval has width again and 1300 to 800 spans it, so only the zero latent heat can cancel
  // both terms.
  w.magmaLatentHeat = 0;
  w.magmaTsol = 900;
  w.magmaTliq = 1200;
  EXPECT_EQ(w.calculateLatentHeatTerm(1300, 800), 0.0);
  EXPECT_EQ(w.calculateLatentHeatEntropicTerm(1300, 800), 0.0);
}
