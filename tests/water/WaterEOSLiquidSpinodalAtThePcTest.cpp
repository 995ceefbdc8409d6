// The liquid spinodal in the last hundred-thousandth of a bar below each water model's critical
// pressure and at that pressure, where it ends at the critical point.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "kaldux/eos/anderko/AnderkoH2O.h"
#include "kaldux/eos/duan/DuanH2O.h"
#include "kaldux/water/HGK.h"
#include "kaldux/water/Hill.h"
#include "kaldux/water/Keenan.h"
#include "kaldux/water/Saul.h"
#include "kaldux/water/WagnerPruss.h"

using namespace kaldux;

// HGK found none at 1e-5, 1e-6, 1e-7 and 0 bar below its critical pressure, Hill none from
// 5e-6 bar below, Saul-Wagner none at its critical pressure: the Newton solve of the spinodal
// stalls where the isotherm's third derivative vanishes too. Each point lies at the asked
// pressure on the liquid side, within a few microkelvins of the critical temperature (the
// spinodal rises some 2.6 bar/K there), and its isotherm turns there.
TEST(WaterEOSLiquidSpinodal, LastHundredThousandthOfABarBelowEachModelsCriticalPressure)
{
  struct Model {
    const char* name;
    std::function<std::unique_ptr<WaterEOS>()> make;
  } models[] = {
      {"IAPWS-95", [] { return std::make_unique<WagnerPruss>(kLiquid); }},
      {"HGK", [] { return std::make_unique<HGK>(kLiquid); }},
      {"Hill", [] { return std::make_unique<Hill>(kLiquid); }},
      {"Keenan", [] { return std::make_unique<Keenan>(kLiquid); }},
      {"Saul-Wagner", [] { return std::make_unique<Saul>(kLiquid); }},
      {"Anderko", [] { return std::make_unique<AnderkoH2O>(kLiquid); }},
      {"Duan", [] { return std::make_unique<DuanH2O>(kLiquid, 0); }},
  };
  for (const Model& model : models) {
    const auto reference = model.make();
    const double Pc = 1e-5 * reference->criticalPressure;
    const double Tc = reference->criticalTemperature, Vc = reference->Vc;
    for (const double gap : {1e-5, 1e-6, 1e-7, 0.0}) {
      SCOPED_TRACE(testing::Message() << model.name << ", " << gap << " bar below Pc");
      const auto w = model.make();
      w->calculateTheLiquidSpinodalTemperatureFromP(Pc - gap);
      ASSERT_EQ(w->errorflag, 0);
      EXPECT_NEAR(1e-5 * w->P, Pc - gap, 1e-6 * Pc);
      EXPECT_LE(w->T, Tc + 1e-6);  // the model's quoted Tc, rounded
      EXPECT_GT(w->T, Tc - 2e-5);
      EXPECT_LE(w->V, Vc);
      EXPECT_GT(w->V, 0.97 * Vc);
      // no lower pressure on the isotherm on the liquid side of the point
      const double T = w->T, V = w->V;
      const auto denser = model.make();
      denser->calculateFromTV(T, V * (1 - 1e-3), 0);
      EXPECT_GE(denser->P, w->P - 1e-3);
    }
  }
  // IAPWS-95 (python3-iapws): the density of dP/drho = 0 on the liquid side of the isotherm
  // whose spinodal pressure is the asked one, K and cm3/mol
  struct Point {
    double gap, T, V;
  } points[] = {{1e-5, 647.0959963, 55.9148}, {1e-6, 647.0959996, 55.9375}};
  for (const Point& p : points) {
    SCOPED_TRACE(p.gap);
    WagnerPruss w(kLiquid);
    w.calculateTheLiquidSpinodalTemperatureFromP(220.64 - p.gap);
    ASSERT_EQ(w.errorflag, 0);
    EXPECT_NEAR(w.T, p.T, 2e-7);
    EXPECT_NEAR(1e6 * w.V, p.V, 0.005);
  }
}
