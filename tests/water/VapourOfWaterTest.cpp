// The vapour and liquid water has: IAPWS-95's spinodals, and the vapours and liquids of the
// other water models past them refused.
#include "kaldux/water/VapourOfWater.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <utility>
#include <string>
#include <functional>
#include <vector>

#include "kaldux/eos/anderko/AnderkoH2O.h"
#include "kaldux/eos/duan/DuanH2O.h"
#include "kaldux/fluid/TVJudge.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/water/HGK.h"
#include "kaldux/water/Hill.h"
#include "kaldux/water/Keenan.h"
#include "kaldux/water/Saul.h"
#include "kaldux/water/WagnerPruss.h"
#include "kaldux/water/WaterModelMakers.h"

using namespace kaldux;

// python3-iapws (IAPWS-95): the smallest density on the isotherm, from the dilute vapour, where
// dP/drho = 0, and the pressure there.
TEST(VapourOfWater, WaterVapourSpinodalIsIAPWS95s)
{
  const struct {
    double T, P;  // K, bar
  } cases[] = {
      {250.0, 0.019213827}, {273.16, 0.090761685}, {298.15, 0.36672616}, {373.15, 3.5402092},
      {473.15, 27.702689},  {573.15, 105.84826},   {640.0, 204.4913},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(waterVapourSpinodalPressure(c.T), c.P, 1e-4 * c.P) << c.T << " K";
  // at the critical temperature the critical point (220.64 bar); above it, and far below the
  // triple point, none
  EXPECT_NEAR(waterVapourSpinodalPressure(647.096), 220.64, 1e-9);
  for (double T : {700.0, 150.0, std::nan("")})
    EXPECT_TRUE(std::isnan(waterVapourSpinodalPressure(T))) << T;
}

// The models other than IAPWS-95 carry their vapour branch at 25 C up to their own spinodal (3.7
// bar for HGK, 1.7 bar for Saul and Wagner), far past water's (0.3667 bar): a vapour they give
// there is refused, one below water's spinodal is not, nor is any liquid.
TEST(VapourOfWater, AModelsVapourPastWatersSpinodalIsRefused)
{
  std::unique_ptr<WaterEOS> models[] = {std::make_unique<HGK>(kVapour),
                                        std::make_unique<Keenan>(kVapour),
                                        std::make_unique<Saul>(kVapour),
                                        std::make_unique<WagnerPruss>(kVapour)};
  const double T = 298.15;
  for (const auto& w : models) {
    SCOPED_TRACE(w->model_name);
    // the dilute vapour at 0.3 bar (metastable: water boils at 0.0317 bar) is water's
    w->set_the_phase_as(kVapour);
    w->calculateFromTP(T, 0.3, 0);
    ASSERT_EQ(w->errorflag, 0);
    ASSERT_GT(w->V, 1e-2);
    EXPECT_EQ(whyNoVapourOfWater(*w, T, 0.3, w->V), "");
    // the vapour at 1 bar, where the model has one
    w->set_the_phase_as(kVapour);
    w->calculateFromTP(T, 1, 0);
    if (w->errorflag == 0 && w->V > 1e-3 && w->dPdV < 0) {
      const std::string why = whyNoVapourOfWater(*w, T, 1, w->V);
      EXPECT_NE(why.find("water has no vapour at 25.00 \u00b0C above 0.3667 bar"),
                std::string::npos)
          << why;
    }
    // the liquid at 1 bar
    w->set_the_phase_as(kLiquid);
    w->calculateFromTP(T, 1, 0);
    ASSERT_EQ(w->errorflag, 0);
    EXPECT_EQ(whyNoVapourOfWater(*w, T, 1, w->V), "");
  }
  // HGK has that vapour: 23484 cm3/mol at 1 bar
  HGK hgk(kVapour);
  hgk.calculateFromTP(T, 1, 0);
  ASSERT_EQ(hgk.errorflag, 0);
  EXPECT_NEAR(1e6 * hgk.V, 23484.44, 1);
  EXPECT_FALSE(whyNoVapourOfWater(hgk, T, 1, hgk.V).empty());
}

// Water's saturation pressure is IAPWS-95's own (python3-iapws, IAPWS95._saturation: equal
// Gibbs energies of liquid and vapour), down to 233.5929 K where its liquid's spinodal meets
// it; the auxiliary equation it replaced is 0.73 % high at 235 K, 0.16 % at 250 K and 3e-5 off
// above the triple point.
TEST(VapourOfWater, WaterSaturationPressureIsIAPWS95s)
{
  const struct {
    double T, P;  // K, bar
  } cases[] = {
      {233.6, 1.978212585e-4}, {235.0, 2.284956823e-4}, {240.0, 3.761952385e-4},
      {250.0, 9.524873227e-4}, {260.0, 2.225574677e-3}, {273.16, 6.11654771e-3},
      {298.15, 3.169929339e-2}, {373.15, 1.014179967},  {473.15, 15.549279},
      {573.15, 85.87904941},   {640.0, 202.6520927},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(waterSaturationPressure(c.T), c.P, 1e-7 * c.P) << c.T << " K";
  // below IAPWS-95's saturated states the auxiliary equation's; none from the critical point
  EXPECT_DOUBLE_EQ(waterSaturationPressure(230.0),
                   1e-5 * WaterEOS::saturationPressureWagnerPruss(230.0));
  for (double T : {647.096, 700.0, 0.0, std::nan("")})
    EXPECT_TRUE(std::isnan(waterSaturationPressure(T))) << T;
}

// python3-iapws (IAPWS-95): the largest volume on the liquid isotherm, from the saturated
// liquid, where dP/drho = 0 (the minimum of P over the density), and the pressure there.
TEST(VapourOfWater, WaterLiquidSpinodalIsIAPWS95s)
{
  const struct {
    double T, P;  // K, bar
  } cases[] = {
      {235.0, -49.430317},  {250.0, -566.02319},  {298.15, -1639.622}, {300.0, -1658.7570},
      {300.067, -1659.4226}, {300.15, -1660.2445}, {373.15, -1626.8879}, {473.15, -817.54186},
      {573.15, -111.57227}, {640.0, 198.65436},
      // the supercooled liquid, where the auxiliary saturated liquid lies past the spinodal
      // below 232 K; above the saturation pressure below 233.59 K
      {200.0, 1309.20158},  {210.0, 836.938923},  {220.0, 473.723123}, {228.0, 195.778527},
      {230.0, 125.946919},  {231.0, 90.9487368},  {232.0, 55.9023248}, {233.0, 20.8161202},
      {233.5, 3.26139062},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(waterLiquidSpinodalPressure(c.T), c.P, 1e-4 * std::fabs(c.P)) << c.T << " K";
  // the critical point at the critical temperature
  EXPECT_NEAR(waterLiquidSpinodalPressure(647.096), 220.64, 1e-9);
  for (double T : {700.0, 150.0, std::nan("")})
    EXPECT_TRUE(std::isnan(waterLiquidSpinodalPressure(T))) << T;
}

// The README names IAPWS-95's liquid spinodal at 27 C to a tenth of a bar (python3-iapws:
// -1660.24 bar at 300.15 K); it said -1659 bar, the figure near 300.07 K.
TEST(VapourOfWater, ReadmeNamesTheLiquidSpinodalAt27C)
{
  std::ifstream in(std::filesystem::path(TAVOL_TEST_DATA) / ".." / ".." / "README.md");
  ASSERT_TRUE(in.good());
  std::stringstream text;
  text << in.rdbuf();
  const std::string said =
      formatC("liquid spinodal (%.1f bar at 27 C)", waterLiquidSpinodalPressure(300.15));
  EXPECT_EQ(said, "liquid spinodal (-1660.2 bar at 27 C)");
  EXPECT_NE(text.str().find(said), std::string::npos);
}

// Where IAPWS-95's liquid spinodal meets its saturation pressure (python3-iapws: 233.592867071
// K, 1.9935e-4 bar) water's saturated states begin: the bound is the first state past it.
TEST(VapourOfWater, WaterSaturationBeginsWhereTheLiquidSpinodalMeetsIt)
{
  const double T = kWaterLowestSaturationT;
  EXPECT_NEAR(T, 233.592867071, 5e-5);
  EXPECT_LT(waterLiquidSpinodalPressure(T), waterSaturationPressure(T));
  EXPECT_GT(waterLiquidSpinodalPressure(233.59286), waterSaturationPressure(233.59286));
  // every water model's saturated states begin there or higher up, and none is served below
  for (const WaterModelMaker& maker : waterModelMakers()) {
    const std::unique_ptr<WaterEOS> w = maker.make();
    SCOPED_TRACE(w->model_name);
    EXPECT_GE(w->lowestSaturationTemperature, T);
    for (double below : {230.0, 232.0, 233.59}) {
      w->errorflag = 0;
      w->calculateTheSaturationPressure(below);
      EXPECT_EQ(w->errorflag, 1) << below;
      EXPECT_NE(w->refusal.find("begin"), std::string::npos) << below << ": " << w->refusal;
    }
    if (w->lowestSaturationTemperature == T) {
      // water's bound: the model's saturated liquid there is one water has
      w->errorflag = 0;
      w->calculateTheSaturationPressure(T);
      ASSERT_EQ(w->errorflag, 0) << w->refusal;
      EXPECT_GT(1e-5 * w->P, waterLiquidSpinodalPressure(T));
      w->calculateTheSaturationPressure(232.0);
      EXPECT_NE(w->refusal.find("reaches the saturation pressure"), std::string::npos)
          << w->refusal;
    }
  }
}

// Below 233.59 K IAPWS-95's liquid spinodal lies above its vapour spinodal: between the two
// water has no phase, and every model's state there is refused with water's liquid spinodal
// (Keenan served 232 K and 10 bar as a liquid of 1001.8 kg/m3, Hill of 955.5 kg/m3).
// Above it IAPWS-95, Keenan and Hill serve the liquid. Pressures: python3-iapws spinodals.
TEST(VapourOfWater, NoModelServesALiquidBelowWatersSpinodalWhenSupercooled)
{
  const struct {
    double T, below, above;  // K, bar: below and above water's liquid spinodal
  } cases[] = {
      {220.0, 300, 500}, {228.0, 100, 200}, {230.0, 50, 130}, {232.0, 10, 60},
      {233.0, 10, 22},   {233.5, 2, 3.5},
  };
  for (const WaterModelMaker& maker : waterModelMakers()) {
    const std::unique_ptr<WaterEOS> w = maker.make();
    SCOPED_TRACE(w->model_name);
    const std::string name = w->model_name;
    const bool servesTheLiquid =
        w->isIAPWS95 || name.find("Keenan") == 0 || name.find("Hill") == 0;
    for (const auto& c : cases) {
      w->calculateStableStateFromTP(c.T, c.below, 0);
      EXPECT_EQ(w->errorflag, 1) << c.T << " K, " << c.below << " bar: " << w->V;
      EXPECT_NE(w->refusal.find("where the liquid of IAPWS-95 reaches its spinodal"),
                std::string::npos)
          << c.T << " K, " << c.below << " bar: " << w->refusal;
      // Hill's own isotherm loops at 220 K: no state of its there; Keenan's liquid at 228 K and
      // 200 bar has a Cv of 24.82 J/(mol K), below 3R (IAPWS-95, extrapolated: 68.70)
      if (!servesTheLiquid || (name.find("Hill") == 0 && c.T < 228) ||
          (name.find("Keenan") == 0 && c.T < 230))
        continue;
      w->calculateStableStateFromTP(c.T, c.above, 0);
      EXPECT_EQ(w->errorflag, 0) << c.T << " K, " << c.above << " bar: " << w->refusal;
      EXPECT_LT(w->V, w->Vc) << c.T << " K, " << c.above << " bar";
    }
  }
}

// Saul and Wagner carry their stretched liquid at 300.067 K below -1666 bar, past water's
// liquid spinodal (IAPWS-95, python3-iapws: -1659.42 bar): that liquid is refused, the one
// at -1649 bar is not, nor is any state of IAPWS-95's own.
TEST(VapourOfWater, AModelsLiquidPastWatersSpinodalIsRefused)
{
  const double T = 300.067;
  Saul saul(kLiquid);
  saul.calculateFromTV(T, 20.1e-6, 0);
  ASSERT_EQ(saul.errorflag, 0);
  ASSERT_LT(1e-5 * saul.P, -1659.5);
  ASSERT_LT(saul.dPdV, 0);
  const std::string why = whyNoPhaseOfWater(saul, T, 1e-5 * saul.P, saul.V);
  EXPECT_NE(why.find("water has no liquid at 26.92 \u00b0C below -1659"), std::string::npos)
      << why;
  EXPECT_NE(why.find("the liquid Saul and Wagner gives there (20.1 cm3/mol)"), std::string::npos)
      << why;
  saul.calculateFromTV(T, 20.0e-6, 0);
  ASSERT_EQ(saul.errorflag, 0);
  ASSERT_GT(1e-5 * saul.P, -1659.4);
  EXPECT_EQ(whyNoPhaseOfWater(saul, T, 1e-5 * saul.P, saul.V), "");
  WagnerPruss water(kLiquid);
  for (double v : {18.2e-6, 19.9e-6, 20.1e-6}) {
    water.calculateFromTV(T, v, 0);
    ASSERT_EQ(water.errorflag, 0);
    ASSERT_LT(water.dPdV, 0);
    EXPECT_EQ(whyNoPhaseOfWater(water, T, 1e-5 * water.P, water.V), "") << v;
  }
}

// The screens that spare the spinodal searches never pass a phase the searches refuse: the
// saturated pairs of the models that pass a spinodal next to water's critical point, every
// 0.01 K across the edge where their refusal begins, judged with the screen (whyNoLiquidOfWater,
// whyNoVapourOfWater) and by the search alone give the same verdict. Far from the spinodals
// (10 K and more below the edge) the screens decide both phases without a search.
TEST(VapourOfWater, ScreensOfTheSpinodalSearchesPassNoPhaseTheyRefuse)
{
  struct Model {
    std::function<std::unique_ptr<WaterEOS>()> make;
    double edge;  // K, where the model's saturated pairs begin to be refused
  };
  const Model models[] = {
      {[] { return std::make_unique<DuanH2O>(kLiquid, 0); }, 635.33},
      {[] { return std::make_unique<AnderkoH2O>(kLiquid); }, 643.20},
      {[] { return std::make_unique<Keenan>(kLiquid); }, 645.74},
      {[] { return std::make_unique<HGK>(kLiquid); }, 646.10},
      {[] { return std::make_unique<Saul>(kLiquid); }, 646.64},
  };
  testing::internal::CaptureStdout();
  for (const Model& m : models) {
    const std::unique_ptr<WaterEOS> w = m.make();
    SCOPED_TRACE(w->model_name);
    int refused = 0;
    const auto judge = [&](double T, bool farFromSpinodals) {
      w->errorflag = 0;
      w->calculateTheSaturationPressure(T);
      // the pair solved, served or refused as none of water's
      if (w->errorflag != 0 && !(!w->pairRefusal.empty() && w->pairRefusedT == T))
        return;
      const double Vl = w->Vl, Vv = w->Vv;
      ASSERT_LT(Vl, Vv) << T;
      w->volume(Vl);
      w->calculate_pressure();
      const double pl = 1e-5 * w->P;
      w->volume(Vv);
      w->calculate_pressure();
      const double pv = 1e-5 * w->P;
      const bool liquidPast = pl < waterLiquidSpinodalPressure(T) * (1 - 1e-12);
      const bool vapourPast = pv > waterVapourSpinodalPressure(T) * (1 + 1e-12);
      EXPECT_EQ(!whyNoLiquidOfWater(*w, T, pl, Vl).empty(), liquidPast) << T << " K";
      EXPECT_EQ(!whyNoVapourOfWater(*w, T, pv, Vv).empty(), vapourPast) << T << " K";
      EXPECT_FALSE(liquidPast && liquidOfWaterReaches(T, pl)) << T << " K";
      EXPECT_FALSE(vapourPast && vapourOfWaterReaches(T, pv)) << T << " K";
      refused += liquidPast || vapourPast;
      if (farFromSpinodals) {
        EXPECT_TRUE(liquidOfWaterReaches(T, pl)) << T << " K, " << pl << " bar";
        EXPECT_TRUE(vapourOfWaterReaches(T, pv)) << T << " K, " << pv << " bar";
      }
    };
    for (int k = -25; k <= 25; ++k)
      judge(m.edge + 0.01 * k, false);
    // the edge lies in the scan
    EXPECT_GT(refused, 0);
    EXPECT_LT(refused, 51);
    for (double T : {300.0, 450.0, 600.0, m.edge - 10})
      judge(T, true);
  }
  testing::internal::GetCapturedStdout();
}

// A vapour far below the saturation pressure is the ideal gas, V = R T/P (IAPWS-95 with its own
// R, 3.8e-6 above the library's), or, where the model cannot evaluate it, refused as too dilute
// for the computer's numbers. At 500 K IAPWS-95 lost its vapour from about 1e-107 bar (and
// served it with a dP/dV wrong in the third digit from about 1e-103 bar), Anderko H2O and Hill
// from 1e-100 bar, every model at 1e-157 bar, and the stable state was then said to be the
// model's liquid ("water ... is vapour, but the stable state of ... is a liquid of 828.8
// kg/m3").
TEST(VapourOfWater, AVapourTooDiluteToComputeIsSaidSo)
{
  const std::pair<const char*, std::function<std::unique_ptr<WaterEOS>()>> models[] = {
      {"IAPWS-95", [] { return std::make_unique<WagnerPruss>(kVapour); }},
      {"Anderko H2O", [] { return std::make_unique<AnderkoH2O>(kVapour); }},
      {"Hill", [] { return std::make_unique<Hill>(kVapour); }},
      {"Saul and Wagner", [] { return std::make_unique<Saul>(kVapour); }},
      {"HGK", [] { return std::make_unique<HGK>(kVapour); }},
      {"Keenan", [] { return std::make_unique<Keenan>(kVapour); }},
      {"Duan", [] { return std::make_unique<DuanH2O>(kVapour, 0); }},
  };
  constexpr double kR = 8.31434, T = 500;
  for (const auto& [name, make] : models) {
    SCOPED_TRACE(name);
    const std::unique_ptr<WaterEOS> w = make();
    const double ownR = std::string(name) == "IAPWS-95" ? 0.46151805 * 18.015268 : kR;
    for (double P : {1e-90, 1e-100, 1e-108, 1e-120, 1e-150, 1e-157, 1e-160, 1e-300}) {
      SCOPED_TRACE(P);
      w->refusal.clear();
      w->calculateStableStateFromTP(T, P, 0);
      if (w->errorflag == 0) {
        EXPECT_EQ(w->phaseKind, kVapour);
        EXPECT_NEAR(w->V / (ownR * T / (1e5 * P)), 1, 1e-9);
      } else {
        EXPECT_NE(w->refusal.find("too dilute for the computer's numbers"), std::string::npos)
            << w->refusal;
      }
      EXPECT_EQ(w->refusal.find("liquid"), std::string::npos) << w->refusal;
    }
    // the ideal gas at 1e-90 bar is every model's
    w->calculateStableStateFromTP(T, 1e-90, 0);
    EXPECT_EQ(w->errorflag, 0) << w->refusal;
  }
}

// A state at T and P is judged as the same state given by T and V: the stable root a model
// gives next to its own and to IAPWS-95's saturation pressure, from 600 K to 647.096 K, is
// served at (T, P) exactly where it is served at (T, V), and a liquid below IAPWS-95's liquid
// spinodal (a vapour above its vapour spinodal) is refused at both with the one reason, also
// within the 0.5 % of IAPWS-95's psat where the model's own side is kept. Before, HGK's liquid
// at 646.82284129431 K and 219.7690337059 bar (50.4221 cm3/mol) was served at (T, P) and
// refused at (T, V): IAPWS-95's liquid spinodal lies at 219.892096746894 bar there (mpmath, 40
// digits, on the residual of Wagner and Pruss), its vapour spinodal at 219.932591785342 bar.
TEST(VapourOfWater, StatesAtTPAreJudgedAsAtTV)
{
  EXPECT_NEAR(waterLiquidSpinodalPressure(646.82284129431), 219.892096746894, 1e-9);
  EXPECT_NEAR(waterVapourSpinodalPressure(646.82284129431), 219.932591785342, 1e-9);
  const std::pair<const char*, std::function<std::unique_ptr<WaterEOS>()>> models[] = {
      {"Anderko H2O", [] { return std::make_unique<AnderkoH2O>(kLiquid); }},
      {"Hill", [] { return std::make_unique<Hill>(kLiquid); }},
      {"Saul and Wagner", [] { return std::make_unique<Saul>(kLiquid); }},
      {"HGK", [] { return std::make_unique<HGK>(kLiquid); }},
      {"Keenan", [] { return std::make_unique<Keenan>(kLiquid); }},
      {"Duan", [] { return std::make_unique<DuanH2O>(kLiquid, 0); }},
  };
  int spinodalRefusals = 0;
  for (const auto& [name, make] : models) {
    SCOPED_TRACE(name);
    const std::unique_ptr<WaterEOS> w = make();
    for (double T : {600.0, 630.0, 645.0, 646.5, 646.82284129431, 646.9, 647.0, 647.05, 647.09}) {
      std::vector<double> saturation = {waterSaturationPressure(T)};
      w->calculateTheSaturationPressure(T);
      if (w->errorflag == 0)
        saturation.push_back(1e-5 * w->P);
      w->errorflag = 0;
      w->refusal.clear();
      for (double psat : saturation)
        for (double share : {-1e-2, -1e-3, -1e-4, -1e-5, 1e-5, 1e-4, 1e-3, 1e-2}) {
          const double P = psat * (1 + share);
          SCOPED_TRACE(testing::Message() << T << " K, " << P << " bar");
          // the stable root, as the TP judge picks it
          const FluidPhase::KindRoots r = w->rootsOfBothKindsAtTP(T, P);
          const bool liquid = std::isfinite(r.gl), vapour = std::isfinite(r.gv);
          if (!liquid && !vapour)
            continue;
          const double v = !vapour || (liquid && !(r.gv < r.gl)) ? r.vl : r.vv;
          w->refusal.clear();
          w->calculateFromTV(T, v, 0);
          const std::string atTV = w->judgeStateAtTV(v);
          w->refusal.clear();
          w->errorflag = 0;
          w->calculateStableStateFromTP(T, P, 0);
          const bool servedAtTP = w->errorflag == 0;
          const std::string atTP = w->refusal;
          // farther than the tolerance from water's psat the phase rule's reason stands
          const bool phaseRule = atTP.find("but the stable state of") != std::string::npos;
          if (atTV.find("water has no") != std::string::npos) {
            ++spinodalRefusals;
            EXPECT_FALSE(servedAtTP) << 1e6 * w->V << " cm3/mol";
            if (!phaseRule) {
              EXPECT_EQ("is refused: " + atTP, atTV);
            }
          } else if (servedAtTP) {
            EXPECT_EQ(atTV, "") << 1e6 * v << " cm3/mol";
            EXPECT_NEAR(w->V, v, 1e-9 * v);
          } else {
            EXPECT_EQ(atTP.find("water has no"), std::string::npos) << atTP << "\n" << atTV;
          }
          w->errorflag = 0;
          w->refusal.clear();
        }
    }
  }
  // the grid reaches past IAPWS-95's spinodals next to its critical point
  EXPECT_GT(spinodalRefusals, 0);
  // the state of the report: refused at both, the same reason
  HGK hgk(kLiquid);
  hgk.calculateStableStateFromTP(646.82284129431, 219.7690337059, 0);
  EXPECT_EQ(hgk.errorflag, 1);
  EXPECT_NE(hgk.refusal.find("water has no liquid at 373.67 \u00b0C below 219.9"),
            std::string::npos)
      << hgk.refusal;
}

// Below 233.5929 K water has no saturation: its phase at P is the one whose IAPWS-95 spinodal P
// has not passed. Its vapour below the vapour spinodal was refused in every model as "liquid
// (it boils at ...)" on the extrapolated saturation pressure (Keenan and Hill, whose liquid
// root has the lower Gibbs energy there, as a liquid below water's liquid spinodal). The
// states of python3-iapws (IAPWS-95, densities in kg/m3), every water model: the vapour served
// (within 0.2 %, all models near the ideal gas there) and metastable at T and V on none; between
// the spinodals none, naming both.
// Below 200 K no spinodal is traced: a vapour above the saturation pressure was refused as
// "water ... is liquid (on IAPWS-95 it boils at ...)", where water's liquid lies past its
// spinodal (1309 bar at 200 K). The dilute vapour below the saturation pressure is served
// (near the ideal gas: 1e-6 bar at 199 K is 1.0888e-6 kg/m3).
TEST(VapourOfWater, BelowTheSpinodalsTracedNoLiquidIsNamed)
{
  for (const WaterModelMaker& maker : waterModelMakers()) {
    const std::unique_ptr<WaterEOS> w = maker.make();
    SCOPED_TRACE(w->model_name);
    for (const auto& [t, p] : {std::pair{199.0, 1e-4}, {190.0, 1e-3}, {150.0, 1e-9}}) {
      SCOPED_TRACE(testing::Message() << t << " K, " << p << " bar");
      w->refusal.clear();
      w->calculateStableStateFromTP(t, p, 0);
      EXPECT_EQ(w->errorflag, 1);
      EXPECT_EQ(w->refusal.find("is liquid"), std::string::npos) << w->refusal;
      w->errorflag = 0;
    }
    w->refusal.clear();
    w->calculateStableStateFromTP(199.0, 1e-6, 0);
    ASSERT_EQ(w->errorflag, 0) << w->refusal;
    EXPECT_NEAR(w->M / w->V, 1.0888e-6, 2e-3 * 1.0888e-6);
  }
}

// The same states given by T and V: a vapour above the saturation pressure below 200 K was
// served by TV and the isotherm on every model but Hill (Duan at 199.99 K and 1e7 cm3/mol:
// 1.66e-3 bar, five hundred times water's 3.33e-6 bar, refused at T and P), and on IAPWS-95
// itself at 190 K and 1e10 cm3/mol. Refused with TP's reason now; a vapour below the
// saturation pressure is served, near the ideal gas.
TEST(VapourOfWater, BelowTheSpinodalsTracedTVRefusesWhatTPRefuses)
{
  constexpr double R = 8.314462618;  // J/(mol K)
  for (const WaterModelMaker& maker : waterModelMakers()) {
    const std::unique_ptr<WaterEOS> w = maker.make();
    SCOPED_TRACE(w->model_name);
    for (const auto& [t, vcm3] : {std::pair{199.99, 1e7}, {190.0, 1e10}, {150.0, 1e9}}) {
      SCOPED_TRACE(testing::Message() << t << " K, " << vcm3 << " cm3/mol");
      w->refusal.clear();
      w->errorflag = 0;
      w->calculateFromTV(t, 1e-6 * vcm3, 0);
      const double P = 1e-5 * w->P;
      // (a model whose state there is no phase at all says that first)
      const std::string atTV = w->judgeStateAtTV(1e-6 * vcm3);
      if (atTV.find("is no phase") == std::string::npos) {
        EXPECT_NE(atTV.find("below 200 K"), std::string::npos) << atTV;
      }
      w->refusal.clear();
      w->errorflag = 0;
      w->calculateStableStateFromTP(t, P, 0);
      EXPECT_EQ(w->errorflag, 1);
    }
    // 1.6e-8 bar at 190 K, below the saturation pressure (7.29e-7 bar)
    w->refusal.clear();
    w->errorflag = 0;
    w->calculateFromTV(190.0, 1e6, 0);
    EXPECT_EQ(w->judgeStateAtTV(1e6), "");
    EXPECT_NEAR(w->P, R * 190.0 / 1e6, 1e-4 * R * 190.0 / 1e6);
  }
}

TEST(VapourOfWater, WaterWithoutSaturationIsJudgedByItsSpinodals)
{
  const struct {
    double T, P, rho;  // K, bar, kg/m3 (0: between the spinodals)
  } cases[] = {
      // vapour spinodal 0.00555386, liquid spinodal 20.8161 bar; Cv 29.36 J/(mol K)
      {233.0, 0.001, 0.00093078667},
      // 0.00299841 and 300.123 bar
      {225.0, 0.0005, 0.00048183284},
      // 0.000887088 and 836.939 bar
      {210.0, 0.0001, 0.00010320214},
      // 0.0058072 and 0.100884 bar, just below where the saturation begins
      {233.59, 0.0002, 0.00018552999},
      // 0.000374793 and 1309.2 bar
      {200.0, 5e-5, 5.4185649e-05},
      {233.0, 1.0, 0},
      {225.0, 0.01, 0},
      {210.0, 0.002, 0},
      // -73.15 °C typed, 199.99999999999997 K: judged as 200 K, not by the extrapolated
      // saturation pressure (Anderko H2O's and Duan's vapour of 1.2-1.3 kg/m3 called
      // "liquid (it boils at 3.3e-06 bar)")
      {-73.15 + 273.15, 1.0, 0},
  };
  for (const WaterModelMaker& maker : waterModelMakers()) {
    const std::unique_ptr<WaterEOS> w = maker.make();
    SCOPED_TRACE(w->model_name);
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.T << " K, " << c.P << " bar");
      w->refusal.clear();
      w->calculateStableStateFromTP(c.T, c.P, 0);
      if (c.rho == 0) {
        EXPECT_EQ(w->errorflag, 1);
        EXPECT_NE(w->refusal.find("water has neither liquid nor vapour"), std::string::npos)
            << w->refusal;
        continue;
      }
      ASSERT_EQ(w->errorflag, 0) << w->refusal;
      EXPECT_NEAR(w->M / w->V, c.rho, 2e-3 * c.rho);
      EXPECT_NEAR(1e-5 * w->P, c.P, 1e-9 * c.P);
      // the same state given by T and V is served, and not called metastable
      const double v = w->V;
      w->calculateFromTV(c.T, v, 0);
      EXPECT_EQ(w->judgeStateAtTV(v), "");
      EXPECT_EQ(metastabilityNoteAtTV(*w, {}), "");
      w->errorflag = 0;
    }
  }
  // IAPWS-95's liquid above its liquid spinodal is its stable state there
  const struct {
    double T, P, rho;
  } liquids[] = {
      {233.0, 30, 963.26986}, {232.0, 100, 969.8886}, {230.0, 200, 975.63347},
      {225.0, 400, 983.50843},
  };
  WagnerPruss water(kLiquid);
  for (const auto& c : liquids) {
    water.calculateStableStateFromTP(c.T, c.P, 0);
    ASSERT_EQ(water.errorflag, 0) << c.T << " K: " << water.refusal;
    EXPECT_NEAR(water.M / water.V, c.rho, 1e-6 * c.rho) << c.T << " K";
  }
}

// A state given by T and V where water has neither phase names both of water's ends, as the
// same state given by T and P does (Keenan's liquid at 232 K and 17.97 cm3/mol: water's liquid
// ends at 55.90 bar, its vapour at 0.005148 bar).
TEST(VapourOfWater, AStateBetweenWatersSpinodalsNamesBoth)
{
  Keenan keenan(kLiquid);
  Hill hill(kLiquid);
  for (const auto& [w, v] : {std::pair<WaterEOS*, double>{&keenan, 17.97e-6}, {&hill, 18.75e-6}}) {
    SCOPED_TRACE(w->model_name);
    w->calculateFromTV(232.0, v, 0);
    ASSERT_EQ(w->errorflag, 0);
    const double P = 1e-5 * w->P;
    ASSERT_GT(P, 0.006);
    ASSERT_LT(P, 55.8);
    const std::string why = w->judgeStateAtTV(v);
    EXPECT_EQ(why.rfind("is refused: " + whyWaterHasNoPhase(232.0, P), 0), 0u) << why;
    EXPECT_NE(why.find("its vapour at 0.005148 bar"), std::string::npos) << why;
    EXPECT_NE(why.find("is none of water's"), std::string::npos) << why;
  }
}

// The ends of an isobaric heating below 233.5929 K take water's phase there, not the side of
// the model's boiling point (at 0.001 bar about 253 K, which made -41 C a liquid that water has
// not below 20.82 bar): at 0.001 and 0.005 bar both ends are vapour (python3-iapws at 232.15 K:
// vapour spinodal 0.005207 bar; 0.0055265 kg/m3 at 0.005 bar).
TEST(VapourOfWater, HeatingEndsBelowWatersSaturationAreItsVapour)
{
  for (const WaterModelMaker& maker : waterModelMakers()) {
    const std::unique_ptr<WaterEOS> w = maker.make();
    if (!(w->lowestSaturationTemperature > 232.15))
      continue;
    SCOPED_TRACE(w->model_name);
    const std::string name = w->model_name;
    for (double P : {0.001, 0.005}) {
      // Keenan's and Hill's vapour at 232.15 K and 0.005 bar, next to water's vapour spinodal,
      // has a Cv below 3R (Keenan 24.83 J/(mol K)): no state of theirs there
      if (P > 0.002 && (name.rfind("Keenan", 0) == 0 || name.rfind("Hill", 0) == 0))
        continue;
      int kind0 = kPhaseUnset, kind1 = kPhaseUnset;
      w->isobaricHeatingPhaseKinds(P, 232.15, 293.15, kind0, kind1);
      EXPECT_EQ(kind0, kVapour) << P;
      EXPECT_EQ(kind1, kVapour) << P;
      w->isobaricHeatingPhaseKinds(P, 293.15, 232.15, kind0, kind1);
      EXPECT_EQ(kind0, kVapour) << P;
      EXPECT_EQ(kind1, kVapour) << P;
      w->errorflag = 0;
    }
  }
}
