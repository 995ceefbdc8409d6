// The metastability panel's pairs, in their window (offscreen), at the edges of what a water
// model serves: Anderko H2O and Duan refuse states beyond their range naming it, IAPWS-95's
// dilute vapour is found by the temperature-entropy pair, and a refusal names no state the
// search did not check.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QListWidget>
#include <QStatusBar>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "MessageNumbers.h"
#include "ReferenceTables.h"
#include "WindowDriver.h"
#include "gui/app/WaterModels.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/water/WaterEOS.h"

using namespace tavol;

namespace {

constexpr int kIapws95 = 0, kAnderko = 1, kKeenan = 5, kDuan = 6;
// the rows of the pair list
constexpr int kTP = 0, kPV = 1, kPRho = 2, kTS = 3, kTV = 4, kTRho = 5;

struct PairDocument : WindowDriver {
  explicit PairDocument(int model) : WindowDriver(modelTables(model), model)
  {
    log.visible = false;
    for (int tab = 0; tab < 6; ++tab)
      window.selectTab(tab);
    window.selectTab(5);
  }
  std::string message() const { return window.statusBar()->currentMessage().toStdString(); }
  bool says(const std::string& text) const { return message().find(text) != std::string::npos; }
  double number(const char* field) const
  {
    return kaldux::atofC(shown(field).toUtf8().constData());
  }
  // the pair (row of the list), the side (1 liquid, 0 vapour), then the values typed
  void ask(int pair, int side, const std::vector<std::pair<const char*, const char*>>& typed)
  {
    window.selectionList("mChoiceView")->setCurrentRow(pair);
    window.choiceGroup("mMetaPhase")->button(side)->click();
    for (const auto& [field, text] : typed)
      type(field, text);
  }
};

}  // namespace

// Anderko H2O and Duan carried no range: the pairs served their states near 1e5 bar (Anderko
// H2O's liquid of 20 J/(mol K) at 500 C at 171595 bar, Duan's of 1.6 g/cm3 there at 63572 bar),
// where they are no water. They are refused naming the range (Duan's publication: 1273.15 K
// and 8000 bar; Anderko and Pitzer's 5000 bar), like the other models' states beyond theirs,
// and the states on the bounds are still served.
TEST(MetastabilityPanelRanges, AnderkoAndDuanRefuseStatesBeyondTheirRanges)
{
  struct Case {
    const char* what;
    int model, pair;
    std::vector<std::pair<const char*, const char*>> typed;
    const char* range;  // the range the refusal names; empty: served
    const char* said = nullptr;  // what it says before; the model's state named by default
  };
  const char* anderko = "(up to 1273.15 K, up to 5000 bar)";
  const char* duan = "(up to 1273.15 K, up to 8000 bar)";
  const std::vector<Case> cases = {
      {"Anderko T-S", kAnderko, kTS, {{"mMetaT", "500"}, {"mMetaS", "20"}}, anderko},
      {"Anderko T-rho", kAnderko, kTRho, {{"mMetaT", "500"}, {"mMetaRho", "1.6"}}, anderko},
      {"Anderko T-P", kAnderko, kTP, {{"mMetaP", "100000"}, {"mMetaT", "500"}}, anderko},
      {"Duan T-S", kDuan, kTS, {{"mMetaT", "500"}, {"mMetaS", "50"}}, duan},
      {"Duan T-rho", kDuan, kTRho, {{"mMetaT", "500"}, {"mMetaRho", "1.6"}}, duan},
      {"Duan T-V", kDuan, kTV, {{"mMetaT", "500"}, {"mMetaV", "12"}}, duan},
      {"Duan T-P", kDuan, kTP, {{"mMetaP", "100000"}, {"mMetaT", "500"}}, duan},
      // about 2400 K: beyond the temperatures it serves, where it gives no state to name
      {"Duan P-V hot", kDuan, kPV, {{"mMetaP", "1000"}, {"mMetaV", "200"}}, duan,
       "The water model finds no liquid of 200 cm3/mol at 1000 bar within its published range "},
      {"Anderko on its bounds", kAnderko, kTP, {{"mMetaP", "5000"}, {"mMetaT", "1000"}}, ""},
      {"Duan on its bounds", kDuan, kTP, {{"mMetaP", "8000"}, {"mMetaT", "1000"}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PairDocument d(c.model);
    d.ask(c.pair, 1, c.typed);
    if (!*c.range) {
      EXPECT_EQ(d.message(), "");
      EXPECT_FALSE(d.shown("mMetaV").isEmpty());
      continue;
    }
    if (c.said) {
      EXPECT_TRUE(d.says(std::string(c.said) + c.range)) << d.message();
    } else {
      EXPECT_TRUE(d.says(std::string(waterModelLabel(c.model)) + " has no state at "))
          << d.message();
      // Anderko H2O's pressure bound is its authors', its temperature bound this program's
      const char* kind = c.model == kAnderko ? "partly published range" : "published range";
      EXPECT_TRUE(d.says(std::string(", outside its ") + kind + " " + c.range))
          << d.message();
      // the state is named by the values given, not by the pressure the model computes past
      // its range (near 1e5 bar): with the temperature given, only the bound is said
      const auto& [field, typed] = c.typed[0].first == std::string("mMetaT") ? c.typed[1]
                                                                              : c.typed[0];
      EXPECT_EQ(numberAfter(d.message(), "\u00b0C and "), kaldux::atofC(typed))
          << field << ": " << d.message();
      if (c.pair != kTP) {
        EXPECT_TRUE(d.says(" (a pressure above ")) << d.message();
      }
    }
    EXPECT_EQ(d.shown("mMetaH"), "");
    EXPECT_EQ(d.shown("mMetaCv"), "");
  }
}

// IAPWS-95's vapour at 500 C of 270 to 300 J/(mol K), below 2e-6 bar, was refused ("finds neither
// liquid nor vapour"): the isotherm was searched only to 1e4 m3/mol (6.4e-6 bar). It is found
// down to 1e-10 bar; beyond what is searched, the refusal says so. python3-iapws 1.5 (IAPWS-95:
// the density of that entropy at 773.15 K bisected on IAPWS95(T, rho).s, and IAPWS95(T, P)).
TEST(MetastabilityPanelRanges, TheTemperatureEntropyPairFindsDiluteVapour)
{
  struct Case {
    const char* S;  // J/(mol K)
    double P;       // bar, IAPWS-95
  };
  const Case cases[] = {
      {"270", 1.631786375e-06},
      {"280", 4.901413798e-07},
      {"290", 1.472242786e-07},
      {"300", 4.422191042e-08},
      {"350.649532917", 1e-10},
  };
  const std::unique_ptr<kaldux::WaterEOS> w = createWaterModel(kIapws95);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("500 C and ") + c.S + " J/(mol K)");
    PairDocument d(kIapws95);
    d.ask(kTS, 0, {{"mMetaT", "500"}, {"mMetaS", c.S}});
    ASSERT_EQ(d.message(), "");
    EXPECT_NEAR(d.number("mMetaP"), c.P, 1e-7 * c.P);
    // the state shown has the entropy asked for
    w->calculateFromTV(d.number("mMetaTk"), 1e-6 * d.number("mMetaV"), 0);
    ASSERT_EQ(w->errorflag, 0);
    const double S = kaldux::atofC(c.S);
    EXPECT_NEAR(w->S, S, 1e-8 * S);
    EXPECT_NEAR(1e-5 * w->P, c.P, 1e-7 * c.P);
  }
  // more dilute than searched (IAPWS-95: 373.468 J/(mol K) at 773.15 K and 6.43e-12 bar)
  PairDocument d(kIapws95);
  d.ask(kTS, 0, {{"mMetaT", "500"}, {"mMetaS", "400"}});
  EXPECT_TRUE(d.says("Water of 400 J/(mol K) at 500.00 \u00b0C would be a vapour below "
                     "6.43e-12 bar, more dilute than the states Tavol searches"))
      << d.message();
  EXPECT_EQ(d.shown("mMetaP"), "");
}

// A refusal named a root of the T-S search beyond the model's range that no check had passed
// ("Keenan has no state at 300.00 C and 35921 bar" for its liquid of 20 J/(mol K); at 100 C and
// 10 J/(mol K) "2152.81 bar", where its entropy is not 10). A state of the values asked for that
// the model has only past its pressure bound is named by those values and the bound: the
// pressure the model computes there (Keenan's liquid of 10 J/(mol K) at 100 C at 12532 bar;
// IAPWS-95, python3-iapws: about 20000 bar) is no figure it vouches for. With roots only beyond
// the accepted states, it says the model has none within its range.
TEST(MetastabilityPanelRanges, ARefusalNamesOnlyACheckedStateBeyondTheRange)
{
  struct Case {
    int model;
    const char *T, *S;
    const char* said;
  };
  const Case cases[] = {
      {kKeenan, "300", "20",
       "The water model finds no liquid of 20 J/(mol K) at 300.00 \u00b0C within its published "
       "range (up to 1573.15 K, up to 1000 bar)."},
      {kKeenan, "100", "10",
       "Keenan has no state at 100.00 \u00b0C and 10 J/(mol K) (a pressure above 1000 bar), "
       "outside its published range (up to 1573.15 K, up to 1000 bar)."},
      {kAnderko, "500", "20",
       "Anderko H2O (IAPWS-95 ideal gas) has no state at 500.00 \u00b0C and 20 J/(mol K) (a "
       "pressure above 5000 bar), outside its partly published range (up to 1273.15 K, up to "
       "5000 bar): 5000 bar is the bound of Anderko and Pitzer's fit, 1273.15 K this program's, "
       "as far as its states were checked against IAPWS-95."},
      {kDuan, "500", "60",
       "Duan (IAPWS-95 ideal gas) has no state at 500.00 \u00b0C and 60 J/(mol K) (a pressure "
       "above 8000 bar), outside its published range (up to 1273.15 K, up to 8000 bar)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(waterModelLabel(c.model)) + ", " + c.T + " C and " + c.S);
    PairDocument d(c.model);
    d.ask(kTS, 1, {{"mMetaT", c.T}, {"mMetaS", c.S}});
    EXPECT_TRUE(d.says(c.said)) << d.message();
    EXPECT_EQ(d.shown("mMetaP"), "");
  }
}

// Every pair on IAPWS-95 over states from dilute vapour (1e-10 bar) to the liquid compressed to
// 10 kbar and near the critical point: the state served has the values asked for and is
// IAPWS-95's, from python3-iapws 1.5 (IAPWS95(T, P): density, entropy).
TEST(MetastabilityPanelRanges, ThePairsServeIapws95FromDiluteVapourToCompressedLiquid)
{
  struct State {
    const char* what;
    const char* T;        // degrees C, typed
    const char* P;        // bar, typed
    double K;             // T in K
    double bar;           // P
    double V;             // cm3/mol
    double S;             // J/(mol K)
    int side;             // 1 liquid (or supercritical), 0 vapour
    // the status line of a state served: the note where ice is stable (IAPWS 2011: ice VI
    // at 298.15 K melts at 9669 bar)
    const char* said = "";
  };
  const State states[] = {
      {"vapour, 500 C, 1e-8 bar", "500", "1e-8", 773.15, 1e-8, 6.42825621507e+12,
       312.360437826, 0},
      {"vapour, 500 C, 1e-10 bar", "500", "1e-10", 773.15, 1e-10, 6.42825621512e+14,
       350.649532917, 0},
      {"vapour, 726.85 C, 1e-10 bar", "726.85", "1e-10", 1000, 1e-10, 8.31437135759e+14,
       360.878467273, 0},
      {"vapour, 25 C, 0.01 bar", "25", "0.01", 298.15, 0.01, 2477683.31503, 163.796366689, 0},
      {"liquid, 25 C, 1 bar", "25", "1", 298.15, 1, 18.0686239415, 6.61520612174, 1},
      {"liquid, 25 C, 10 kbar", "25", "10000", 298.15, 10000, 14.5463499621, 0.0685099922983,
       1, "This liquid is metastable: a high-pressure ice is the stable phase at this "
          "temperature and pressure."},
      {"liquid, 300 C, 5 kbar", "300", "5000", 573.15, 5000, 18.1037700351, 47.6367293201, 1},
      {"near critical, 374 C, 221 bar", "374", "221", 647.15, 221, 46.7240282604,
       76.8236996689, 1},
      {"vapour near critical, 370 C, 200 bar", "370", "200", 643.15, 200, 124.727314328,
       92.0519165911, 0},
      {"supercritical, 1000 C, 1 kbar", "1000", "1000", 1273.15, 1000, 102.506737339,
       118.968335076, 1},
  };
  const double M = 18.015268;  // g/mol
  const std::unique_ptr<kaldux::WaterEOS> w = createWaterModel(kIapws95);
  for (const State& s : states) {
    SCOPED_TRACE(s.what);
    const std::string V = kaldux::formatC("%.12g", s.V);
    const std::string rho = kaldux::formatC("%.12g", M / s.V);
    const std::string S = kaldux::formatC("%.12g", s.S);
    struct Pair {
      const char* what;
      int pair;
      std::vector<std::pair<const char*, const char*>> typed;
    };
    const Pair pairs[] = {
        {"T-P", kTP, {{"mMetaT", s.T}, {"mMetaP", s.P}}},
        {"P-V", kPV, {{"mMetaP", s.P}, {"mMetaV", V.c_str()}}},
        {"P-rho", kPRho, {{"mMetaP", s.P}, {"mMetaRho", rho.c_str()}}},
        {"T-S", kTS, {{"mMetaT", s.T}, {"mMetaS", S.c_str()}}},
        {"T-V", kTV, {{"mMetaT", s.T}, {"mMetaV", V.c_str()}}},
        {"T-rho", kTRho, {{"mMetaT", s.T}, {"mMetaRho", rho.c_str()}}},
    };
    for (const Pair& p : pairs) {
      SCOPED_TRACE(p.what);
      PairDocument d(kIapws95);
      d.ask(p.pair, s.side, p.typed);
      ASSERT_EQ(d.message(), s.said);
      // the state shown, at its temperature and volume (both printed to 10 digits)
      w->calculateFromTV(d.number("mMetaTk"), 1e-6 * d.number("mMetaV"), 0);
      ASSERT_EQ(w->errorflag, 0);
      const double printedV = 5e-10 * 1e-6 * s.V;  // m3/mol
      // python3-iapws's entropies lie 1.4e-8 J/(mol K) below the library's: the T-S pair puts
      // a liquid's pressure off by that much over dS/dP = -(dP/dT)/(dP/dV)
      const double dS = 3e-8;
      const double dPofS = p.pair == kTS ? 1e-5 * std::fabs(w->dPdV / w->dPdT) * dS : 0;
      const double dVofS = p.pair == kTS ? 1e6 * dS / std::fabs(w->dPdT) : 0;
      EXPECT_NEAR(d.number("mMetaTk"), s.K, 1e-6);
      EXPECT_NEAR(d.number("mMetaP"), s.bar, 1e-7 * s.bar + dPofS);
      EXPECT_NEAR(d.number("mMetaV"), s.V, 1e-7 * s.V + dVofS);
      EXPECT_NEAR(d.number("mMetaS"), s.S, 1e-7 * std::fabs(s.S) + dS);
      // it has the pressure and entropy shown, to their printed digits
      EXPECT_NEAR(1e-5 * w->P, d.number("mMetaP"),
                  1e-9 * s.bar + 1e-5 * std::fabs(w->dPdV) * printedV);
      EXPECT_NEAR(w->S, d.number("mMetaS"),
                  1e-9 * std::fabs(s.S) + std::fabs(w->dPdT) * printedV + 1e-10);
    }
  }
}
