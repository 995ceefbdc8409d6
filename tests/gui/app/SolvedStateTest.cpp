// A panel's state check on the reference water model: a volume solve that reports success on a
// point of another pressure is solved again from the saturated liquid; a state that does not
// exist stays none.
#include "gui/app/SolvedState.h"

#include <gtest/gtest.h>

#include "kaldux/water/WagnerPruss.h"

using namespace tavol;

TEST(SolvedState, ALiquidIsSolvedAgainFromTheSaturatedLiquid)
{
  struct Case {
    const char* what;
    int kind;
    double T, P, Vl0;  // K, bar, m3/mol
    bool sound;
    double V;          // m3/mol of the sound state
  } cases[] = {
      // water at 20 C and 200 bar: 998.2 + 9.1 kg/m3 (IAPWS-95)
      {"liquid from a start near the critical volume", kaldux::kLiquid, 293.15, 200, 5.5948e-5,
       true, 0.018015268 / 1007.29},
      {"liquid from its own start", kaldux::kLiquid, 293.15, 200, 1.8e-5, true,
       0.018015268 / 1007.29},
      {"no liquid at 100 K", kaldux::kLiquid, 100, 100, 1.8e-5, false, 0},
  };
  for (const Case& c : cases) {
    kaldux::WagnerPruss w(c.kind);
    w.Vl0 = c.Vl0;
    w.set_the_phase_as(c.kind);
    w.calculateFromTP(c.T, c.P, 0);
    ASSERT_EQ(ensureSoundState(w, c.P), c.sound) << c.what;
    if (c.sound) {
      EXPECT_NEAR(w.V, c.V, 2e-4 * c.V) << c.what;
      EXPECT_NEAR(w.P, 1e5 * c.P, 1) << c.what;
    }
  }
}
