// The panels at and just below a water model's own critical point, driven through the document
// window (offscreen) in a document that has shown every panel: what they serve is what the
// consoles serve there, and what the consoles refuse they refuse with the same reason.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>

#include <memory>
#include <optional>
#include <string>

#include "GermanLocale.h"
#include "PrintedDigits.h"
#include "ReferenceTables.h"
#include "WindowDriver.h"
#include "gui/app/WaterModels.h"
#include "kaldux/fluid/CriticalLimit.h"
#include "kaldux/magma/WaterSaturationResult.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/water/VapourOfWater.h"
#include "kaldux/water/WaterEOS.h"

using namespace tavol;

namespace {

struct UsedModelDocument : WindowDriver {
  explicit UsedModelDocument(int model) : WindowDriver(modelTables(model), model)
  {
    useEveryPanel();
  }
  std::string message() const { return window.statusBar()->currentMessage().toStdString(); }
  bool says(const std::string& text) const
  {
    return message().find(text) != std::string::npos;
  }
  // a result as computed, not as rounded for the field; none for an empty field
  std::optional<double> exact(const char* field)
  {
    return window.core().fields().exactValue(field);
  }
  std::string fluid(const char* label) const
  {
    return window.fluidLabel(label)->text().toStdString();
  }
};

constexpr const char* kTooClose =
    "its saturated water and steam lie too close together for the saturation solve to tell them "
    "apart";

}  // namespace

// 1e-7 K below IAPWS-95's critical temperature (647.0959999 K), and 1e-7 bar below its critical
// pressure, the saturation panel showed liquid and steam as one state, 55.9480 cm3/mol and 322.000
// kg/m3 both (the two phases are about 55.93 and 55.97 apart), from start volumes of its table
// where the consoles refuse: fluid-commands psat 647.0959999 and water-magma tsat 220.6399999
// said the saturated water and steam lie too close together for the solve to tell apart. The
// panel serves what the consoles serve, and refuses with their reason otherwise: 1e-6 K below
// each model's critical temperature as crit prints it (ten decimals), 1e-7 K below, and closer
// where the two volumes lie within a unit of the digits their rounding leaves (Anderko's
// equation 7e-8 K below; within 5e-8 K, half a unit of the field's last digit, the panel takes
// the critical temperature). Where
// the loop of the isotherm stands so near the rounding of P that a model's verdict rests on it
// (-1), the console's verdict is taken. Each served pair is two distinct phases, its volumes on
// either side of the critical volume, and the console's: within a microkelvin of Tc the
// rounding of P leaves them uncertain in the fifth digit, so only the pressure is checked
// against a value of its own. Anderko H2O's, HGK's, Keenan's and Duan's own critical
// temperatures lie above water's (647.096 K), where water has no saturation: the pairs the
// console gave there (Anderko H2O 223.2445113 bar at 648.6193297498 K, HGK 220.5283375 bar at
// 647.1228402943 K, Duan 226.2037055 bar at 653.7562869025 K) are refused by both, saying so.
TEST(DocumentWindowCriticalPoint, SaturationJustBelowTheCriticalPointIsTheConsoles)
{
  struct Case {
    int model;
    const char* kelvin;
    double P;  // fluid-commands psat (bar); 0: refused; -1: as the console decides; -2:
               // refused as a pair whose vapour is none of water's; -3: refused above
               // water's critical temperature
  };
  const Case cases[] = {
      {0, "647.095999", 220.6399973},
      {0, "647.0959999", 220.6399997},
      {1, "648.6193297498", -3},
      {1, "648.6193306798", -3},
      // Saul and Wagner's pairs above 646.6357 K hold a vapour past IAPWS-95's vapour spinodal
      {3, "647.0669990896", -2},
      {3, "647.0669999896", -1},
      {4, "647.1228402943", -3},
      {4, "647.1228411943", -3},
      {5, "647.2449878609", -3},
      {6, "653.7562869025", -3},
      {6, "653.7562878025", -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(waterModelLabel(c.model)) + " at " + c.kelvin + " K");
    // the console's verdict and its reason
    const std::unique_ptr<kaldux::WaterEOS> w = createWaterModel(c.model);
    ASSERT_NE(w, nullptr);
    const double T = kaldux::atofC(c.kelvin);
    w->calculateTheSaturationPressure(T);
    const bool served = w->errorflag == 0;
    if (c.P >= 0) {
      EXPECT_EQ(served, c.P > 0) << w->refusal;
    }
    if (c.P == -3) {
      const char* const above = "water has no saturation above its critical temperature, "
                                "647.096 K";
      EXPECT_FALSE(served);
      EXPECT_NE(w->refusal.find(above), std::string::npos) << w->refusal;
      UsedModelDocument d(c.model);
      d.window.selectTab(0);
      d.type("mTsatK", c.kelvin);
      EXPECT_TRUE(d.says(above)) << d.message();
      for (const char* field : {"mPsat", "mLiqVsat", "mGasVsat", "mLiqRhosat", "mCpliq"})
        EXPECT_EQ(d.shown(field).toStdString(), "") << field;
      continue;
    }
    const bool noneOfWaters = w->refusal.find("is none of water's") != std::string::npos;
    if (c.P == -2) {
      EXPECT_FALSE(served);
      EXPECT_TRUE(noneOfWaters) << w->refusal;
    }
    const double Vl = 1e6 * w->Vl, Vv = 1e6 * w->Vv;

    UsedModelDocument d(c.model);
    d.window.selectTab(0);
    d.type("mTsatK", c.kelvin);
    if (!served && noneOfWaters) {
      EXPECT_TRUE(d.says("is none of water's; Saul and Wagner serves saturated pairs up to "
                         "646.6357 K"))
          << d.message();
      for (const char* field : {"mPsat", "mLiqVsat", "mGasVsat", "mLiqRhosat", "mCpliq"})
        EXPECT_EQ(d.shown(field).toStdString(), "") << field;
      continue;
    }
    if (!served) {
      EXPECT_TRUE(d.says(w->refusal) && d.says(kTooClose)) << d.message();
      for (const char* field : {"mPsat", "mLiqVsat", "mGasVsat", "mLiqRhosat", "mCpliq"})
        EXPECT_EQ(d.shown(field).toStdString(), "") << field;
      continue;
    }
    EXPECT_FALSE(d.says(kTooClose)) << d.message();
    ASSERT_TRUE(d.exact("mPsat") && d.exact("mLiqVsat") && d.exact("mGasVsat")) << d.message();
    if (c.P > 0)
      EXPECT_NEAR(*d.exact("mPsat"), c.P, 1e-9 * c.P);
    else
      EXPECT_NEAR(*d.exact("mPsat"), 1e-5 * w->P, 1e-9 * 1e-5 * w->P);
    EXPECT_NEAR(*d.exact("mLiqVsat"), Vl, 1e-8 * Vl);
    EXPECT_NEAR(*d.exact("mGasVsat"), Vv, 1e-8 * Vv);
    EXPECT_LT(*d.exact("mLiqVsat"), 1e6 * w->Vc);
    EXPECT_GT(*d.exact("mGasVsat"), 1e6 * w->Vc);
  }
}

// By pressure alike on IAPWS-95: water-magma tsat 220.6399999 refuses (1e-7 bar below the
// critical pressure), tsat 220.639999 serves 647.0959996 K and two phases either side of Vc.
TEST(DocumentWindowCriticalPoint, SaturationJustBelowTheCriticalPressureIsTheConsoles)
{
  {
    UsedModelDocument d(0);
    d.window.selectTab(0);
    d.window.choiceGroup("mFixTsat")->button(0)->click();
    d.type("mPsat", "220.6399999");
    EXPECT_TRUE(d.says(kTooClose) && d.says("below the critical pressure")) << d.message();
    for (const char* field : {"mTsat", "mLiqVsat", "mGasVsat", "mCpliq"})
      EXPECT_EQ(d.shown(field).toStdString(), "") << field;
  }
  UsedModelDocument d(0);
  d.window.selectTab(0);
  d.window.choiceGroup("mFixTsat")->button(0)->click();
  d.type("mPsat", "220.639999");
  EXPECT_FALSE(d.says(kTooClose)) << d.message();
  EXPECT_EQ(d.shown("mTsatK").left(11), "647.0959996");
  // the volumes as water-magma tsat prints them (four decimals)
  const std::unique_ptr<kaldux::WaterEOS> w = createWaterModel(0);
  ASSERT_NE(w, nullptr);
  w->calculateTheSaturationTemperature(220.639999, 0);
  ASSERT_EQ(w->errorflag, 0) << w->refusal;
  ASSERT_TRUE(d.exact("mLiqVsat") && d.exact("mGasVsat")) << d.message();
  EXPECT_NEAR(*d.exact("mLiqVsat"), 1e6 * w->Vl, 5e-5);
  EXPECT_NEAR(*d.exact("mGasVsat"), 1e6 * w->Vv, 5e-5);
  EXPECT_LT(*d.exact("mLiqVsat"), 1e6 * w->Vc);
  EXPECT_GT(*d.exact("mGasVsat"), 1e6 * w->Vc);
  // 3e-7 bar below, 1.1e-7 K below Tc, the pair of the pressure typed: it was that of
  // 220.6399996 bar (T 3.5e-8 K low), and the consoles printed that pressure. IAPWS-95 in 45
  // digits (mpmath): 647.0959998877862 K, 55.9379966 and 55.9580820 cm3/mol.
  d.type("mPsat", "220.6399997");
  EXPECT_FALSE(d.says(kTooClose)) << d.message();
  ASSERT_TRUE(d.exact("mTsatK") && d.exact("mLiqVsat") && d.exact("mGasVsat")) << d.message();
  EXPECT_EQ(d.shown("mPsat").toStdString(), "220.6399997");
  EXPECT_NEAR(*d.exact("mTsatK"), 647.0959998877862, 1e-9);
  EXPECT_NEAR(*d.exact("mLiqVsat"), 55.9379966, 0.005);
  EXPECT_NEAR(*d.exact("mGasVsat"), 55.9580820, 0.005);
  EXPECT_LT(*d.exact("mLiqVsat"), *d.exact("mGasVsat"));
}

// At exactly 373.946 C, IAPWS-95's critical temperature, and 200 bar, below its critical
// pressure, the metastability panel (T-P) and the expansion panel served a "liquid" identical
// to the vapour; there the critical isotherm is the end of the vapour's side, with no liquid,
// not even a metastable one: refused as every other model's liquid below its critical
// temperature (HGK's at 373.946 C). 1e-9 K below, the same; 1e-9 K above, the one
// supercritical fluid, for both cells. The vapour: python3-iapws at 647.096 K and 200 bar,
// 132.690006 kg/m3 (135.7696 cm3/mol). Saul and Wagner's critical temperature lies below
// 373.946 C: there the one fluid (its own critical temperature typed as crit prints it, the
// liquid refused).
TEST(DocumentWindowCriticalPoint, NoLiquidBelowTheCriticalPressureAtTheCriticalTemperature)
{
  struct Case {
    int model;
    const char* celsius;
    bool vapour;        // the cell asked
    const char* fluid;  // the name shown, "" for a refusal
  };
  const Case cases[] = {
      {0, "373.946", false, ""},
      {0, "373.946", true, "vapour"},
      {0, "373.945999999", false, ""},
      {0, "373.945999999", true, "vapour"},
      {0, "373.946000001", false, "supercritical fluid"},
      {0, "373.946000001", true, "supercritical fluid"},
      {4, "373.946", false, ""},
      {3, "373.9170000896", false, ""},
      {3, "373.9170000896", true, "vapour"},
      {3, "373.946", false, "supercritical fluid"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(waterModelLabel(c.model)) + " at " + c.celsius + " C and 200 bar, " +
                 (c.vapour ? "vapour" : "liquid"));
    UsedModelDocument d(c.model);
    d.window.selectTab(5);
    d.window.selectionList("mChoiceView")->setCurrentRow(0);
    d.window.choiceGroup("mMetaPhase")->button(c.vapour ? 0 : 1)->click();
    d.type("mMetaP", "200");
    d.type("mMetaT", c.celsius);
    const std::string metaMessage = d.message();
    const std::string metaFluid = d.fluid("mMetaFluid");
    const std::optional<double> metaV = d.exact("mMetaV");
    d.window.selectTab(3);
    d.window.choiceGroup("mExpaPhase3")->button(c.vapour ? 0 : 1)->click();
    d.type("mExpaP3", "200");
    d.type("mExpaT3", c.celsius);
    const std::string expaFluid = d.fluid("mExpaFluid3");
    if (!*c.fluid) {
      EXPECT_NE(metaMessage.find("finds no liquid"), std::string::npos) << metaMessage;
      EXPECT_EQ(d.shown("mMetaH").toStdString(), "");
      EXPECT_EQ(metaFluid, "");
      EXPECT_TRUE(d.says("finds no liquid")) << d.message();
      EXPECT_EQ(d.shown("mExpaV3").toStdString(), "");
      EXPECT_EQ(expaFluid, "");
      continue;
    }
    EXPECT_EQ(metaFluid, std::string("Fluid: ") + c.fluid);
    EXPECT_EQ(expaFluid, std::string("Fluid: ") + c.fluid);
    ASSERT_TRUE(metaV && d.exact("mExpaV3"));
    EXPECT_NEAR(*metaV, *d.exact("mExpaV3"), 1e-9 * *metaV);
    if (c.model == 0) {
      EXPECT_NEAR(*metaV, 135.7696, 2e-4);
    }
  }
}

// TP at a model's own critical point as crit prints it (IAPWS-95: 373.946 C and 220.64 bar)
// showed V 55.977 cm3/mol where the critical volume is 55.948, and Cp 9.2e9 J/(mol K) where
// the critical report says infinite: on the flat critical isotherm P leaves V undetermined to
// 1e-3. Every panel that solves a state from T and P gives the critical state there, as
// fluid-commands TP does: V the critical volume of crit (fluid-commands --model M crit), Cp
// infinite (an empty field), the speed of sound the critical report's (IAPWS-95's 0, its cv
// having no bound there; python3-iapws 1e-12 above Tc on 322 kg/m3: 36.9 m/s and falling).
// On both cells, on the expansion panel's state 3 and on the heating panel's final state. P as
// crit prints it, to 1e-10 bar: the critical volume is taken only within the equation's
// rounding of Pc (1e-12); 1e-6 bar off, the state is one of the isotherm (IAPWS-95 at 647.096
// K and 220.639999 bar: 56.3226 cm3/mol).
TEST(DocumentWindowCriticalPoint, TheModelsCriticalTemperatureAndPressureAreItsCriticalPoint)
{
  struct Case {
    int model;
    const char *celsius, *bar;
    double V;  // crit, cm3/mol
  };
  const Case cases[] = {
      {0, "373.946", "220.64", 55.948037},
      {1, "375.4693307498", "223.2445140112", 61.745602},
      {3, "373.9170000896", "220.6133972779", 55.948260},
      {4, "373.9728412943", "220.5283400867", 60.714940},
      {5, "374.0949888609", "220.7870671459", 56.862616},
      {6, "380.6062879025", "226.2037079452", 66.421746},
  };
  for (const Case& c : cases)
    for (bool vapour : {false, true}) {
      SCOPED_TRACE(std::string(waterModelLabel(c.model)) + " at " + c.celsius + " C and " +
                   c.bar + " bar, " + (vapour ? "vapour" : "liquid"));
      UsedModelDocument d(c.model);
      d.window.selectTab(5);
      d.window.selectionList("mChoiceView")->setCurrentRow(0);
      d.window.choiceGroup("mMetaPhase")->button(vapour ? 0 : 1)->click();
      d.type("mMetaP", c.bar);
      d.type("mMetaT", c.celsius);
      EXPECT_EQ(d.message(), "");
      ASSERT_TRUE(d.exact("mMetaV"));
      EXPECT_NEAR(*d.exact("mMetaV"), c.V, 1e-6);
      EXPECT_EQ(d.shown("mMetaCp").toStdString(), "");
      if (c.model == 0) {
        // cv without bound, as the critical report says: no number
        EXPECT_EQ(d.shown("mMetaCv").toStdString(), "");
        EXPECT_EQ(d.shown("mMetaSound").toStdString(), "0.00");
      } else {
        EXPECT_GT(kaldux::atofC(d.shown("mMetaCv").toStdString()), 0);
        EXPECT_GT(kaldux::atofC(d.shown("mMetaSound").toStdString()), 0);
      }
      d.window.selectTab(3);
      d.window.choiceGroup("mExpaPhase3")->button(vapour ? 0 : 1)->click();
      d.type("mExpaP3", c.bar);
      d.type("mExpaT3", c.celsius);
      ASSERT_TRUE(d.exact("mExpaV3")) << d.message();
      EXPECT_NEAR(*d.exact("mExpaV3"), c.V, 1e-6);
      EXPECT_EQ(d.shown("mExpaCp3").toStdString(), "");
      EXPECT_EQ(d.shown("mExpaCv3").isEmpty(), c.model == 0) << d.shown("mExpaCv3").toStdString();
      // the heating panel's final state at the critical pressure
      d.window.selectTab(2);
      d.type("mHeatingP", c.bar);
      d.type("mHeatingT0", "300");  // a liquid of every model's
      d.type("mHeatingT1", c.celsius);
      ASSERT_TRUE(d.exact("mHeatingV1")) << d.message();
      EXPECT_NEAR(*d.exact("mHeatingV1"), c.V, 1e-6);
      EXPECT_EQ(d.shown("mHeatingCp1").toStdString(), "");
      EXPECT_EQ(d.shown("mHeatingCv1").isEmpty(), c.model == 0)
          << d.shown("mHeatingCv1").toStdString();
    }
}

namespace {

// (dP/dV)_T (Pa mol/m3) of the model at T (K) and V (m3/mol), by central difference of its
// pressure: no phase has it >= 0. A step of 1e-5 of V: 1e-5 K below Tc the isotherm's slope is
// some -5e4 Pa mol/m3, so that a step of 1e-7 V moves P by 5e-7 Pa, the rounding of P (Keenan's
// liquid at 220.78705 bar read +3.5e4), while the spinodal lies 3e-4 of V away.
double isothermSlope(kaldux::WaterEOS& w, double T, double V)
{
  const double h = 1e-5 * V;
  double p[2] = {0, 0};
  for (int k = 0; k < 2; ++k) {
    w.temperature(T);
    w.volume(V + (k ? h : -h));
    w.calculate_pressure();
    p[k] = w.P;
  }
  return (p[1] - p[0]) / (2 * h);
}

// Molar Gibbs energy (J/mol) of the model at T (K) and V (m3/mol).
double gibbsEnergy(kaldux::WaterEOS& w, double T, double V)
{
  w.temperature(T);
  w.volume(V);
  w.calculate_pressure();
  w.calculate_state_functions();
  return w.G;
}

}  // namespace

// Within a few thousandths of a bar below a model's critical pressure the saturation panel
// (by P) served pairs that were no phases, from start volumes of its table where the library's
// solve refused: Saul-Wagner at 220.6133 bar Vl 55.8338 and Vv 55.8572 cm3/mol, both below Vc
// (55.94826), its steam's Cp -1.79e9 J/(mol K) ((dP/dV)_T > 0); Keenan at 220.78705 a liquid of
// Cp -2.04e9; HGK at 220.52831 Vl 60.6877 / Vv 60.7717 where water-magma tsat gives 60.66773 /
// 60.75477. The panel serves where water-magma tsat (calculateTheSaturationTemperature) serves
// and refuses where it refuses; the library's pair is two phases ((dP/dV)_T < 0 on both sides by
// a difference of the model's pressure, Vl < Vc < Vv, the asked pressure, equal Gibbs energies),
// the panel's volumes lie either side of Vc and both its heat capacities are positive.
TEST(DocumentWindowCriticalPoint, SaturationByPressureNextToTheCriticalPointIsTwoPhases)
{
  struct Case {
    int model;
    const char* bar;
  };
  const Case cases[] = {
      {3, "220.6133"},  {3, "220.61338"}, {5, "220.78705"}, {4, "220.52831"},
      {1, "223.24448"}, {1, "223.24449"}, {1, "223.2445"},  {6, "226.20368"},
      {6, "226.20369"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(waterModelLabel(c.model)) + " at " + c.bar + " bar");
    const double P = kaldux::atofC(c.bar);
    const std::unique_ptr<kaldux::WaterEOS> w = createWaterModel(c.model);
    ASSERT_NE(w, nullptr);
    w->calculateTheSaturationTemperature(P, 0);
    const bool served = w->errorflag == 0;
    const double T = w->T, Vl = w->Vl, Vv = w->Vv, Vc = w->Vc;

    UsedModelDocument d(c.model);
    d.window.selectTab(0);
    d.window.choiceGroup("mFixTsat")->button(0)->click();
    d.type("mPsat", c.bar);
    if (!served) {
      EXPECT_FALSE(d.message().empty());
      for (const char* field : {"mTsat", "mLiqVsat", "mGasVsat", "mCpliq", "mCpgas"})
        EXPECT_EQ(d.shown(field).toStdString(), "") << field;
      continue;
    }
    // the console's pair is two phases at the asked pressure
    EXPECT_NEAR(1e-5 * w->P, P, 1e-7 * P);
    EXPECT_LT(Vl, Vc);
    EXPECT_GT(Vv, Vc);
    EXPECT_LT(isothermSlope(*w, T, Vl), 0);
    EXPECT_LT(isothermSlope(*w, T, Vv), 0);
    EXPECT_NEAR(gibbsEnergy(*w, T, Vl), gibbsEnergy(*w, T, Vv), 1e-6 * 8.314 * T);
    // and the panel's
    ASSERT_TRUE(d.exact("mLiqVsat") && d.exact("mGasVsat") && d.exact("mCpliq") &&
                d.exact("mCpgas"))
        << d.message();
    EXPECT_LT(*d.exact("mLiqVsat"), 1e6 * Vc);
    EXPECT_GT(*d.exact("mGasVsat"), 1e6 * Vc);
    EXPECT_GT(*d.exact("mCpliq"), 0);
    EXPECT_GT(*d.exact("mCpgas"), 0);
  }
}

// Next to a model's critical pressure the saturation panel (by P) solved from start volumes of
// its table where water-magma tsat solves from the model's own start values, and the two
// ended at different points within the solve's pressure tolerance: IAPWS-95 at 220.639 bar,
// Vl 55.3935556 and Vv 56.5154279 cm3/mol where the console has 55.3935570 and 56.5154290;
// each model 0.01 bar below its critical pressure alike (Duan: 65.6931660 / 65.6931664). The
// panel serves the console's pair (water-magma tsat's solve, on the other models too), in the
// C locale and in the German one: the same T and volumes, as the console prints them (four
// decimals), on IAPWS-95 up to 220.639 bar and 0.01 bar below each model's own critical
// pressure (crit). A model whose own critical point lies above water's (Anderko H2O, Haar-
// Gallagher-Kell, Keenan, Duan) boils there above 647.096 K, where water has no saturation:
// both refuse it, and serve the pair at the pressure of the hottest pair the model serves
// (209.054, 217.852, 216.813, 182.975 bar). On IAPWS-95 the pair is python3-iapws's (IAPWS95(P=P/10, x=0.5): T, and
// 18.015268 / rho of the liquid and the gas).
TEST(DocumentWindowCriticalPoint, SaturationByPressureNextToTheCriticalPressureIsTheConsoles)
{
  struct Case {
    int model;
    const char* bar;
    double T, Vl, Vv;  // python3-iapws (K, cm3/mol); 0 for another model, -1 where its pair
                       // is refused as none of water's, -2 where it lies above water's
                       // critical temperature
  };
  const Case cases[] = {
      {0, "220.5", 647.043537, 51.3550, 61.4715},
      {0, "220.6", 647.081027, 53.0034, 59.2692},
      {0, "220.63", 647.092258, 54.3244, 57.6901},
      {0, "220.639", 647.095626, 55.3936, 56.5154},
      // a model whose own critical point lies above water's boils 0.01 bar below it above
      // 647.096 K, where water has no saturation: refused; its hottest served pair is served
      {1, "223.234514", -2, 0, 0},
      {1, "209.054", 0, 0, 0},
      // Saul and Wagner 0.01 bar below its Pc boils at 647.06 K, where its vapour lies past
      // IAPWS-95's vapour spinodal (refused above 646.6357 K)
      {3, "220.603397", -1, 0, 0},
      {4, "220.51834", -2, 0, 0},  // HGK 0.01 bar below its Pc: water boils there
      {4, "217.852", 0, 0, 0},
      {5, "220.777067", -2, 0, 0},
      {5, "216.813", 0, 0, 0},
      {6, "226.193708", -2, 0, 0},
      {6, "182.975", 0, 0, 0},
  };
  inCAndGermanLocales([&](bool german) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(waterModelLabel(c.model)) + " at " + c.bar + " bar" +
                   (german ? ", German locale" : ""));
      const double P = kaldux::atofC(c.bar);
      // water-magma tsat: the decompression of saturated water at P, here to 30 bar, where
      // every model has saturated water and steam (Duan's begin at 27.4795 bar)
      const std::unique_ptr<kaldux::WaterEOS> w = createWaterModel(c.model);
      ASSERT_NE(w, nullptr);
      kaldux::WaterSaturationResult console{};
      w->calculateSaturatedExpansionWork(kaldux::SaturationInput::Pressure, 0, P, &console, 30);
      if (c.T == -2) {
        // water boils up to 220.64 bar (647.051 K at 220.52 bar): below it the reason is the
        // model's hottest served pair, above it water's critical temperature
        const bool aboveWatersPc = P > 220.64;
        const char* why = aboveWatersPc ? "water has no saturation above its critical temperature"
                                        : "serves saturated pairs up to";
        EXPECT_EQ(w->errorflag, 1);
        EXPECT_NE(w->refusal.find(why), std::string::npos) << w->refusal;
        UsedModelDocument d(c.model);
        d.window.selectTab(0);
        d.window.choiceGroup("mFixTsat")->button(0)->click();
        d.type("mPex", "30");
        d.type("mPsat", c.bar);
        EXPECT_TRUE(d.says(why)) << d.message();
        EXPECT_EQ(d.shown("mTsatK").toStdString(), "");
        EXPECT_EQ(d.shown("mLiqVsat").toStdString(), "");
        continue;
      }
      if (c.T < 0) {
        EXPECT_EQ(w->errorflag, 1);
        EXPECT_NE(w->refusal.find("its saturated vapour is refused"), std::string::npos)
            << w->refusal;
        UsedModelDocument d(c.model);
        d.window.selectTab(0);
        d.window.choiceGroup("mFixTsat")->button(0)->click();
        d.type("mPex", "30");
        d.type("mPsat", c.bar);
        EXPECT_TRUE(d.says("is none of water's; Saul and Wagner serves saturated pairs up to "
                           "646.6357 K"))
            << d.message();
        EXPECT_EQ(d.shown("mTsatK").toStdString(), "");
        EXPECT_EQ(d.shown("mLiqVsat").toStdString(), "");
        continue;
      }
      ASSERT_EQ(w->errorflag, 0) << w->refusal;
      ASSERT_LT(console.vl, 1e6 * w->Vc);
      ASSERT_GT(console.vv, 1e6 * w->Vc);
      // two phases at the asked pressure
      for (double V : {console.vl, console.vv}) {
        w->temperature(console.tsat);
        w->volume(1e-6 * V);
        w->calculate_pressure();
        EXPECT_NEAR(1e-5 * w->P, P, 1e-7 * P) << V << " cm3/mol";
      }

      UsedModelDocument d(c.model);
      d.window.selectTab(0);
      d.window.choiceGroup("mFixTsat")->button(0)->click();
      d.type("mPex", "30");
      d.type("mPsat", c.bar);
      EXPECT_EQ(d.message(), "");
      const std::optional<double> T = d.exact("mTsatK"), Vl = d.exact("mLiqVsat"),
                                  Vv = d.exact("mGasVsat");
      ASSERT_TRUE(T && Vl && Vv) << d.message();
      // as the console prints them
      EXPECT_EQ(kaldux::formatC("%.4f", *T), kaldux::formatC("%.4f", console.tsat));
      EXPECT_EQ(d.shown("mLiqVsat").toStdString(), kaldux::formatC("%.4f", console.vl));
      EXPECT_EQ(d.shown("mGasVsat").toStdString(), kaldux::formatC("%.4f", console.vv));
      EXPECT_NEAR(*T, console.tsat, 1e-9 * console.tsat);
      EXPECT_NEAR(*Vl, console.vl, 1e-9 * console.vl);
      EXPECT_NEAR(*Vv, console.vv, 1e-9 * console.vv);
      if (c.T > 0) {
        EXPECT_NEAR(*T, c.T, 2e-6);
        EXPECT_NEAR(*Vl, c.Vl, 1e-4);
        EXPECT_NEAR(*Vv, c.Vv, 1e-4);
      }
    }
  });
}

// At a model's own critical point the panels named the one state differently, by the side of
// the rounding of T and V each was left on: "liquid", "vapour" or "supercritical fluid". The
// console's state report names it the critical point (fluid-commands TV 647.096 55.948037:
// "cv infinite at the critical point", kaldux::isTheCriticalState), and so does every panel's
// fluid label: the metastability panel by T and P (each cell) and by T and V, the expansion
// panel's state 3 (each cell) and the exsolution panel's free water, at the critical point as
// crit prints it (fluid-commands --model M crit; P to 1e-10 bar: the critical volume is taken
// only within the equation's rounding of Pc, 1e-12).
TEST(DocumentWindowCriticalPoint, EveryPanelNamesTheCriticalPointAsTheConsoleDoes)
{
  struct Case {
    int model;
    const char *celsius, *bar, *V;  // crit: deg. C, bar, cm3/mol
  };
  const Case cases[] = {
      {0, "373.946", "220.64", "55.948037"},
      {1, "375.4693307498", "223.2445140112", "61.745602"},
      {3, "373.9170000896", "220.6133972779", "55.948260"},
      {4, "373.9728412943", "220.5283400867", "60.714940"},
      {5, "374.0949888609", "220.7870671459", "56.862616"},
      {6, "380.6062879025", "226.2037079452", "66.421746"},
  };
  const std::string named = "Fluid: critical point";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(waterModelLabel(c.model)) + " at " + c.celsius + " C, " + c.bar +
                 " bar, " + c.V + " cm3/mol");
    // the console's TV there reports the critical point
    const std::unique_ptr<kaldux::WaterEOS> w = createWaterModel(c.model);
    ASSERT_NE(w, nullptr);
    w->calculateFromTV(kaldux::atofC(c.celsius) + 273.15, 1e-6 * kaldux::atofC(c.V), 0);
    ASSERT_EQ(w->errorflag, 0);
    EXPECT_TRUE(kaldux::isTheCriticalState(*w));

    UsedModelDocument d(c.model);
    d.window.selectTab(5);
    for (bool vapour : {false, true}) {
      d.window.selectionList("mChoiceView")->setCurrentRow(0);
      d.window.choiceGroup("mMetaPhase")->button(vapour ? 0 : 1)->click();
      d.type("mMetaP", c.bar);
      d.type("mMetaT", c.celsius);
      EXPECT_EQ(d.fluid("mMetaFluid"), named) << "T-P, " << (vapour ? "vapour" : "liquid");
    }
    d.window.selectionList("mChoiceView")->setCurrentRow(4);
    d.type("mMetaV", c.V);
    d.type("mMetaT", c.celsius);
    EXPECT_EQ(d.fluid("mMetaFluid"), named) << "T-V " << d.message();
    d.window.selectTab(3);
    for (bool vapour : {false, true}) {
      d.window.choiceGroup("mExpaPhase3")->button(vapour ? 0 : 1)->click();
      d.type("mExpaP3", c.bar);
      d.type("mExpaT3", c.celsius);
      EXPECT_EQ(d.fluid("mExpaFluid3"), named) << (vapour ? "vapour" : "liquid");
    }
    d.window.selectTab(1);
    d.type("mExsolP", c.bar);
    d.type("mExsolT", c.celsius);
    EXPECT_EQ(d.fluid("mExsolFluid"), named) << d.message();
  }
}

// At a model's critical temperature as crit prints it (ten decimals, within the model's
// critical window on either side of the temperature it keeps) the T-V metastability panel named
// and served the same volume differently by model: IAPWS-95, Anderko and Keenan named V < Vc a
// supercritical fluid and served both cells; HGK, Duan and Saul-Wagner, whose printed T lies
// below the one they keep, named it "liquid" and refused the vapour cell ("is liquid ... finds
// no vapour"). A T within the window is the critical temperature for every model, where both
// cells serve the one state: V > Vc named the vapour, V < Vc the supercritical fluid. Below the
// window (1e-10 K below the printed T may lie within it or not, as the model keeps its Tc) each
// cell serves its side alone; above it both serve the supercritical fluid. A state of the
// model's that water does not have (Saul and Wagner's vapour above 220.6 bar, past the vapour
// spinodal of IAPWS-95) is refused with that reason on every side. Above water's critical
// temperature (647.096 K: Anderko H2O's, HGK's, Keenan's and Duan's own lie above it) water is
// one fluid: both cells serve the supercritical fluid, on either side of the model's own.
TEST(DocumentWindowCriticalPoint, EveryModelsCriticalTemperatureNamesAndServesAlike)
{
  struct Case {
    int model;
    const char* kelvin;  // crit (fluid-commands --model M crit)
  };
  const Case cases[] = {
      {0, "647.0960000002"}, {1, "648.6193307498"}, {3, "647.0670000896"},
      {4, "647.1228412943"}, {5, "647.2449888609"}, {6, "653.7562879025"},
  };
  enum class Where { Below, AtTc, Above };
  for (const Case& c : cases) {
    const std::unique_ptr<kaldux::WaterEOS> w = createWaterModel(c.model);
    ASSERT_NE(w, nullptr);
    const double Tc = kaldux::atofC(c.kelvin), Vc = w->Vc;
    // crit's T is the model's critical temperature
    EXPECT_TRUE(w->isAtTheCriticalPoint(Tc, Vc)) << waterModelLabel(c.model);
    UsedModelDocument d(c.model);
    d.window.selectTab(5);
    d.window.selectionList("mChoiceView")->setCurrentRow(4);
    for (double dT : {0.0, -1e-10, 1e-10}) {
      const std::string kelvin = kaldux::formatC("%.10f", Tc + dT);
      const double T = kaldux::atofC(kelvin);
      const Where where = w->isAtTheCriticalPoint(T, Vc) ? Where::AtTc
                          : T < w->criticalTemperature  ? Where::Below
                                                        : Where::Above;
      if (dT == 0) {
        EXPECT_EQ(where, Where::AtTc) << waterModelLabel(c.model);
      }
      for (double x : {-1e-4, -1e-5, 1e-5, 1e-4}) {
        const std::string volume = kaldux::formatC("%.10g", 1e6 * Vc * (1 + x));
        const bool aboveWater = c.model != 0 && T > kaldux::WaterEOS::kTc;
        const bool oneFluid =
            aboveWater || where == Where::Above || (where == Where::AtTc && x < 0);
        const char* named = oneFluid ? "supercritical fluid" : x < 0 ? "liquid" : "vapour";
        // whether water has the model's state there (the consoles' judge)
        w->calculateFromTV(T, 1e-6 * kaldux::atofC(volume), 0);
        ASSERT_EQ(w->errorflag, 0) << kelvin << " K, " << volume << " cm3/mol";
        const std::string notWaters = kaldux::whyNoPhaseOfWater(*w, T, 1e-5 * w->P, w->V);
        for (bool vapour : {false, true}) {
          SCOPED_TRACE(std::string(waterModelLabel(c.model)) + " at " + kelvin + " K and " +
                       volume + " cm3/mol, " + (vapour ? "vapour" : "liquid"));
          d.window.choiceGroup("mMetaPhase")->button(vapour ? 0 : 1)->click();
          d.type("mMetaV", volume.c_str());
          d.type("mMetaTk", kelvin.c_str());
          const bool served =
              notWaters.empty() && (aboveWater || where != Where::Below || vapour == (x > 0));
          if (served) {
            EXPECT_EQ(d.fluid("mMetaFluid"), std::string("Fluid: ") + named) << d.message();
            EXPECT_FALSE(d.shown("mMetaP").isEmpty()) << d.message();
          } else {
            EXPECT_EQ(d.fluid("mMetaFluid"), "");
            EXPECT_TRUE(d.shown("mMetaP").isEmpty());
            EXPECT_TRUE(d.says(vapour ? "finds no vapour" : "finds no liquid")) << d.message();
            if (!notWaters.empty()) {
              EXPECT_TRUE(d.says(notWaters)) << d.message();
            }
          }
        }
      }
    }
  }
}

namespace {

// The field shows `expected` (the equation's value) correctly rounded, to `fewest` significant
// digits at least, or says "not held" where `fewest` is 0.
void expectHeldDigits(const std::string& shown, double expected, int fewest)
{
  if (fewest == 0) {
    EXPECT_EQ(shown, "not held") << "the equation's " << expected;
    return;
  }
  ASSERT_FALSE(shown.empty());
  ASSERT_NE(shown, "not held") << "the equation's " << expected;
  EXPECT_NEAR(kaldux::atofC(shown), expected, 0.5 * lastDigitUnit(shown) * (1 + 1e-9))
      << "shown " << shown << ", the equation's " << expected;
  EXPECT_GE(significantDigits(shown), fewest) << "shown " << shown;
}

}  // namespace

// Next to IAPWS-95's critical point the panels showed Cv with every decimal of its field (Cv's
// slope in T there amplifies the rounding of T: 1e-8 K above Tc on the critical isochore the Cv
// computed is off by some 1e-6 of it), and Cp with a digit at least where none is true. Cv and
// Cp show the digits they hold, "not held" where not even the first is: the heating panel's
// final state and the expansion panel's state 3 at 220.64 bar (V solved from P), the T-V
// metastability panel and its report. References: IAPWS-95 in 90 digits (mpmath 1.3.0), at the decimals
// typed (T 373.94600001 + 273.15 K), V cm3/mol; cv and cp J/(mol K). At 647.096 K off the
// critical isochore dP/dV is within its rounding of 0: cp holds no digit.
TEST(DocumentWindowCriticalPoint, HeatCapacitiesNextToTheCriticalPointShowOnlyHeldDigits)
{
  WindowDriver d(modelTables(0), 0);
  {
    SCOPED_TRACE("heating and expansion at 373.94600001 C and 220.64 bar");
    constexpr double cv = 1140.31718862633, cp = 644117864.798842;
    d.window.selectTab(2);
    d.type("mHeatingP", "220.64");
    d.type("mHeatingT0", "300");
    d.type("mHeatingT1", "373.94600001");
    ASSERT_TRUE(d.window.core().fields().exactValue("mHeatingV1"));
    expectHeldDigits(d.shown("mHeatingCv1").toStdString(), cv, 3);
    expectHeldDigits(d.shown("mHeatingCp1").toStdString(), cp, 1);
    d.window.selectTab(3);
    d.window.choiceGroup("mExpaPhase3")->button(0)->click();
    d.type("mExpaP3", "220.64");
    d.type("mExpaT3", "373.94600001");
    ASSERT_TRUE(d.window.core().fields().exactValue("mExpaV3"));
    expectHeldDigits(d.shown("mExpaCv3").toStdString(), cv, 3);
    expectHeldDigits(d.shown("mExpaCp3").toStdString(), cp, 1);
  }
  struct Case {
    const char *celsius, *V;  // cm3/mol
    double cv, cp;
    int fewestCv, fewestCp;
  };
  const Case cases[] = {
      {"373.94600001", "55.94803726708074", 2630.50530460451, 2709786273803.27, 3, 1},
      {"373.9460001", "55.94775752689441", 1356.28381308826, 264636299954.409, 3, 1},
      {"373.946", "55.94831700726708", 417777.869039375, 920274458891331.0, 2, 0},
  };
  d.window.selectTab(5);
  d.window.selectionList("mChoiceView")->setCurrentRow(4);
  d.log.visible = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("T-V ") + c.celsius + " C, " + c.V);
    d.type("mMetaV", c.V);
    d.log.entries.clear();
    d.type("mMetaT", c.celsius);
    ASSERT_TRUE(d.window.core().fields().exactValue("mMetaV"));
    expectHeldDigits(d.shown("mMetaCv").toStdString(), c.cv, c.fewestCv);
    expectHeldDigits(d.shown("mMetaCp").toStdString(), c.cp, c.fewestCp);
    // the report's lines as the fields
    const std::string report = d.log.plainText();
    const auto reported = [&report](const std::string& label) {
      const std::size_t at = report.find(label);
      if (at == std::string::npos)
        return std::string("(no line)");
      const std::string line = report.substr(at + label.size(), report.find('\n', at) - at -
                                                                    label.size());
      const std::size_t first = line.find_first_not_of(" :");
      const std::size_t last = line.find_last_not_of(' ');
      return first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
    };
    expectHeldDigits(reported("Cv       (J/mol/K)"), c.cv, c.fewestCv);
    expectHeldDigits(reported("Cp       (J/mol/K)"), c.cp, c.fewestCp);
  }
}
