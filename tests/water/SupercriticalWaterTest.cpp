// Above water's critical temperature (647.096 K) water is one fluid: no water model serves a
// saturated pair there, nor a liquid-like state where IAPWS-95's water is gas-like.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "kaldux/water/VapourOfWater.h"
#include "kaldux/water/WaterEOS.h"
#include "kaldux/water/WaterModelMakers.h"

using namespace kaldux;

namespace {

constexpr double kM = WaterEOS::kMolarMass;

// The stable state of the model at T (K) and P (bar): its density (kg/m3), NaN when refused.
double stableDensity(WaterEOS& w, double T, double P)
{
  w.errorflag = 0;
  w.calculateStableStateFromTP(T, P, 0);
  return w.errorflag == 0 && w.V > 0 ? kM / w.V : std::nan("");
}

// IAPWS-95's pressure (bar) at T (K) and rho (kg/m3), from the library's reference water.
double waterPressureAt(double T, double rho)
{
  thread_local std::unique_ptr<WaterEOS> water = waterModelMakers()[0].make();
  water->calculateFromTV(T, kM / rho, 0);
  return 1e-5 * water->P;
}

}  // namespace

// The library's IAPWS-95 above the critical temperature, against python3-iapws 1.5.2
// (IAPWS95(T, P).rho).
TEST(SupercriticalWater, DensityIsIAPWS95s)
{
  const struct {
    double T, P, rho;  // K, bar, kg/m3
  } cases[] = {
      {647.2, 219.0, 212.5250211767078}, {647.2, 221.0, 371.49195513379686},
      {647.5, 210.857, 160.0783358596015}, {648.0, 215.0, 173.5662049211361},
      {648.0, 225.0, 416.38703739863286}, {650.0, 220.0, 182.06199633677477},
      {655.0, 240.0, 279.69065994677},    {660.0, 250.0, 257.65971002218424},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(supercriticalWaterDensity(c.T, c.P), c.rho, 1e-6 * c.rho) << c.T << " " << c.P;
    // gas-like below the pressure of the critical density, liquid-like above it
    EXPECT_EQ(c.P < waterCriticalDensityPressure(c.T), c.rho < WaterEOS::kRhoc)
        << c.T << " " << c.P;
  }
  // none at and below the critical temperature
  EXPECT_TRUE(std::isnan(supercriticalWaterDensity(WaterEOS::kTc, 215)));
  EXPECT_TRUE(std::isnan(waterCriticalDensityPressure(640)));
}

// Every model at states of one fluid next to water's critical point: the stable state it gives
// is refused, or on water's side of the critical density (gas-like where water is, python3-
// iapws) with a pressure at its density within the model's accuracy of IAPWS-95's there (next
// to the critical point a small error in P is a large one in density). Duan's, 1.7 to 5 % off
// in P there (13 to 63 % in density), is not judged on accuracy here: only its side.
TEST(SupercriticalWater, EveryModelRefusesOrGivesWatersFluid)
{
  const struct {
    double T, P, rho;  // K, bar, kg/m3 (python3-iapws)
  } cases[] = {
      {647.2, 219.0, 212.5250211767078}, {647.5, 210.857, 160.0783358596015},
      {648.0, 215.0, 173.5662049211361}, {650.0, 220.0, 182.06199633677477},
      {655.0, 230.0, 189.90995743851633}, {660.0, 240.0, 196.09999569513172},
      {647.2, 225.0, 444.10714933015447}, {650.0, 230.0, 388.49273870041907},
  };
  // the largest relative miss in P at the model's density (0: not judged)
  const auto accuracyOf = [](const WaterEOS& w) {
    const std::string name = w.model_name;
    return w.isIAPWS95 ? 1e-9 : name == "Duan" ? 0 : name == "Anderko H2O" ? 0.01 : 0.005;
  };
  for (const WaterModelMaker& maker : waterModelMakers()) {
    std::unique_ptr<WaterEOS> w = maker.make();
    SCOPED_TRACE(w->model_name);
    int served = 0;
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.T << " K, " << c.P << " bar");
      const double rho = stableDensity(*w, c.T, c.P);
      if (std::isnan(rho)) {
        EXPECT_FALSE(w->refusal.empty());
        continue;
      }
      ++served;
      EXPECT_EQ(rho < WaterEOS::kRhoc, c.rho < WaterEOS::kRhoc) << rho;
      // IAPWS-95's pressure at the model's density
      const double p95 = waterPressureAt(c.T, rho);
      if (const double accuracy = accuracyOf(*w); accuracy > 0) {
        EXPECT_NEAR(p95, c.P, accuracy * c.P) << rho;
      }
    }
    // Hill refuses its band (530 to 740 K); every other model serves most of these states,
    // Duan half: at 655 K and 230 bar its 308.9 kg/m3, denser than its own critical density
    // (271.2), is refused where water is gas-like (189.9)
    if (std::string(w->model_name) != "Hill") {
      EXPECT_GE(served, std::string(w->model_name) == "Duan" ? 4 : 5);
    }
  }
  // Duan's liquid at 648 K and 215 bar (432.4 kg/m3, water's 173.57) is refused, saying why
  std::unique_ptr<WaterEOS> duan = waterModelMakers()[6].make();
  EXPECT_TRUE(std::isnan(stableDensity(*duan, 648, 215)));
  EXPECT_NE(duan->refusal.find("gas-like, 173.6 kg/m3 (IAPWS-95)"), std::string::npos)
      << duan->refusal;
}

// A sweep of every model over 645 to 660 K: no liquid-like stable state (denser than 322
// kg/m3) where water is gas-like above its critical temperature, or vapour below it (beyond
// the models' tolerance of water's saturation pressure, within which their own decides).
TEST(SupercriticalWater, NoModelGivesALiquidWhereWaterIsGasLike)
{
  for (const WaterModelMaker& maker : waterModelMakers()) {
    std::unique_ptr<WaterEOS> w = maker.make();
    SCOPED_TRACE(w->model_name);
    for (double T = 645; T <= 660; T += 0.5)
      for (double P = 190; P <= 250; P += 3) {
        const double rho = stableDensity(*w, T, P);
        if (!(rho > WaterEOS::kRhoc))
          continue;
        const bool waterIsDense =
            T > WaterEOS::kTc
                ? P > waterCriticalDensityPressure(T)
                : P > waterSaturationPressure(T) * (1 - WaterEOS::kPhaseTolerance);
        EXPECT_TRUE(waterIsDense) << T << " K, " << P << " bar: " << rho << " kg/m3";
      }
  }
}

// A model whose own critical point lies above water's passes a liquid of its own just under
// 322 kg/m3, and above its own Tc states denser than its own critical density: where water is
// gas-like (python3-iapws IAPWS95(T, P).rho) each is refused, naming the model's measure.
TEST(SupercriticalWater, LiquidByTheModelsOwnCriticalDensityIsRefused)
{
  struct Case {
    const char* model;
    double T, P, waterRho, modelRho;
  };
  const Case cases[] = {
      {"Duan", 653, 224.34, 179.59, 316.89},  // Duan's liquid, below its own Tc 653.756 K
      {"Duan", 655, 230, 189.91, 308.90},     // above Duan's Tc: 271.2 kg/m3 is its Vc
      {"Duan", 656, 232, 191.27, 280.6},
      {"Duan", 658, 239, 208.36, 314.7},
      {"Duan", 660, 245, 220.79, 316.1},
      {"Haar-Gallagher-Kell", 647.11, 220.50, 257.68, 316.94},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + std::to_string(c.T) + " K " +
                 std::to_string(c.P) + " bar");
    std::unique_ptr<WaterEOS> w;
    for (const WaterModelMaker& maker : waterModelMakers())
      if (std::unique_ptr<WaterEOS> m = maker.make(); std::string(m->model_name) == c.model)
        w = std::move(m);
    ASSERT_TRUE(w);
    EXPECT_NEAR(supercriticalWaterDensity(c.T, c.P), c.waterRho, 0.01);
    // the model's state there, liquid-like by its own measure, denser than water by far
    w->calculateFromTP(c.T, c.P, 0);
    EXPECT_NEAR(kM / w->V, c.modelRho, 0.05);
    const std::string why = whyNoPhaseOfWater(*w, c.T, c.P, w->V);
    EXPECT_NE(why.find("denser than the critical density of " + std::string(c.model)),
              std::string::npos)
        << why;
    EXPECT_TRUE(std::isnan(stableDensity(*w, c.T, c.P))) << w->refusal;
  }
}

// No model serves a saturated pair above water's critical temperature, by T or by P, and each
// says so; below it their pairs stay.
TEST(SupercriticalWater, NoSaturationAboveWatersCriticalTemperature)
{
  for (const WaterModelMaker& maker : waterModelMakers()) {
    std::unique_ptr<WaterEOS> w = maker.make();
    SCOPED_TRACE(w->model_name);
    for (double T : {647.1, 647.5, 650.0, 660.0}) {
      w->errorflag = 0;
      w->calculateTheSaturationPressure(T);
      EXPECT_FALSE(w->errorflag == 0 && w->holdsTwoPhases()) << T << " K: " << 1e-5 * w->P;
    }
    // Hill refuses its band, 530 to 740 K, of its own
    if (w->highestSaturationTemperature() > 0 && !(w->notWaterFrom > 0)) {
      w->errorflag = 0;
      w->calculateTheSaturationPressure(647.5);
      EXPECT_NE(w->refusal.find("water has no saturation above its critical temperature, "
                                "647.096 K"),
                std::string::npos)
          << w->refusal;
      // by pressure: above the pair at the hottest temperature served
      const double top = w->highestResolvedSaturationPressure();
      ASSERT_TRUE(top > 0);
      w->errorflag = 0;
      w->solveSaturationFromP(top * 1.01);
      EXPECT_NE(w->errorflag, 0);
      // above water's critical temperature, or in the band below it where the model's pairs
      // are none of water's: said with the hottest pair served
      EXPECT_TRUE(w->refusal.find("water has no saturation above its critical temperature") !=
                      std::string::npos ||
                  w->refusal.find("serves saturated pairs up to") != std::string::npos)
          << w->refusal;
    }
  }
  // the models whose own critical point lies above water's: Anderko H2O, Haar-Gallagher-Kell,
  // Keenan, Duan (Hill refuses its band of its own)
  int above = 0;
  for (const WaterModelMaker& maker : waterModelMakers())
    above += maker.make()->highestSaturationTemperature() == WaterEOS::kTc;
  EXPECT_EQ(above, 5);
}
