// The expansion tab of a new document window on the reference model's traced tables, offscreen:
// its diagrams built once with the isentrope of each calculation replacing the one before, its
// markers, the depth and pressure fields, and its report.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QLineEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "GermanLocale.h"
#include "ReferenceTables.h"
#include "WindowDriver.h"
#include "gui/app/StepperWidget.h"
#include "gui/plot/CGraphCurve.h"
#include "gui/plot/CGraphLegend.h"
#include "gui/plot/CPlotView.h"
#include "kaldux/platform/NumberFormat.h"

using namespace tavol;

namespace {

struct ExpansionWindowTest : testing::Test, WindowDriver {
  ExpansionWindowTest() : WindowDriver(referenceTables()) {}
  std::size_t objects(const char* view) const
  {
    return window.plotView(view)->graphObjects().size();
  }
};

}  // namespace

TEST_F(ExpansionWindowTest, EachCalculationReplacesTheIsentrope)
{
  EXPECT_EQ(objects("mExpaPTView"), 0u);  // built when the tab is first shown
  window.selectTab(3);
  EXPECT_EQ(objects("mExpaPTView"), 4u);  // Sat., Sp(L), Sp(G), the isentrope
  EXPECT_EQ(objects("mExpaPSView"), 6u);  // Sat. (two branches), Sp(L), Sp(G), CP, isentrope
  EXPECT_EQ(shown("mExpaWrev"), "1458.765");
  CPlotView* pt = window.plotView("mExpaPTView");
  EXPECT_FLOAT_EQ(pt->selectedPointX(), 1000.0f);
  EXPECT_FLOAT_EQ(pt->selectedPointY(), 200.0f);
  EXPECT_NEAR(window.plotView("mExpaPSView")->selectedPointX(), 135.024f, 1e-3f);
  // the report prints the work computed, not the field's three decimals padded with a 0:
  // python3-iapws, IAPWS95(T=1273.15, P=20).u - IAPWS95(P=0.1, s=its s).u = 1458.76462 J/g
  EXPECT_TRUE(log.hasText("Reversible expansion work   (J/g water) :    1458.7646\n"));

  for (const char* T : {"900", "800"}) {
    type("mExpaT3", T);
    EXPECT_EQ(objects("mExpaPTView"), 4u) << T;
    EXPECT_EQ(objects("mExpaPSView"), 6u) << T;
  }
  // starts outside the isentrope's range: the last isentrope goes, none is drawn
  type("mExpaT3", "1800");
  EXPECT_EQ(objects("mExpaPTView"), 3u);
  EXPECT_EQ(objects("mExpaPSView"), 5u);
  // 0 C from the gas start (the choice follows 1800 C): no state, nothing changes but state 3
  type("mExpaT3", "0");
  EXPECT_TRUE(shown("mExpaV3").isEmpty());
  EXPECT_EQ(objects("mExpaPTView"), 3u);
  // from the liquid start, above the model's lowest temperature (230 K): its isentrope drawn
  window.choiceGroup("mExpaPhase3")->button(1)->click();
  EXPECT_FALSE(shown("mExpaV3").isEmpty());
  EXPECT_EQ(objects("mExpaPTView"), 4u);
  EXPECT_EQ(objects("mExpaPSView"), 6u);
  // and back
  type("mExpaT3", "300");
  EXPECT_EQ(objects("mExpaPTView"), 4u);
  EXPECT_EQ(window.choiceGroup("mExpaFluidDemixing")->checkedId(), 1);
  EXPECT_TRUE(window.field("mExpaT4")->isEnabled());
}

TEST_F(ExpansionWindowTest, DepthAndPressureFields)
{
  window.selectTab(3);
  // the rock column stands on the surface at the external pressure of 1 bar
  type("mExpaP3", "100");
  EXPECT_EQ(shown("mExpaDepth"), "373.7682637");
  type("mExpaDepth", "751.3119644");
  EXPECT_EQ(shown("mExpaP3"), "200");
  window.stepper("mSpinExpaRho")->stepUp();  // by 0.1 g/cm3: the pressure follows the depth
  EXPECT_EQ(shown("mExpaRho"), "2.8");
  EXPECT_NEAR(shown("mExpaP3").toDouble(), 1 + 0.01 * 2.8 * 9.81 * 751.3119644, 1e-6);
  // 0 m is the surface
  type("mExpaDepth", "0");
  EXPECT_EQ(shown("mExpaP3"), "1");
  EXPECT_TRUE(shown("mExpaWrev").isEmpty());
  EXPECT_TRUE(window.statusBar()->currentMessage().contains("the water does not expand"))
      << window.statusBar()->currentMessage().toStdString();
  type("mExpaDepth", "751.3119644");
  type("mExpaTK3", "773.15");
  EXPECT_EQ(shown("mExpaT3"), "500");
  // refused in the status line, where it stays; no result of the case before is left
  type("mExpaGravity", "none");
  EXPECT_EQ(shown("mExpaGravity"), "none");
  EXPECT_TRUE(shown("mExpaWrev").isEmpty());
  EXPECT_FALSE(window.statusBar()->currentMessage().isEmpty());
  EXPECT_FALSE(window.plotView("mExpaPTView")->isSelectingPointVisible());
}

// A typed value keeps every digit through the calculation, in its own field and in its other
// unit: 373.94599312 C showed 647.0959931 K, a temperature typed in kelvin was written back to
// ten digits in both fields (647.0959931 K), a typed depth of 1234.56789012 m became
// 1234.56789. The kelvin field is C + 273.15 to the digits typed; a depth stays typed while it
// gives the pressure shown, and follows the pressure when the external pressure changes.
TEST_F(ExpansionWindowTest, TypedDigitsStayInEveryUnit)
{
  window.selectTab(3);
  const struct {
    const char* field;
    const char* typed;
    const char* other;
    const char* otherShows;
  } cases[] = {
      {"mExpaT3", "373.94599312", "mExpaTK3", "647.09599312"},
      {"mExpaT3", "373.9459931", "mExpaTK3", "647.0959931"},
      {"mExpaTK3", "647.09599312345", "mExpaT3", "373.94599312345"},
      {"mExpaTK3", "273.1600000001", "mExpaT3", "0.0100000001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.typed);
    type(c.field, c.typed);
    EXPECT_EQ(shown(c.field).toStdString(), c.typed);
    EXPECT_EQ(shown(c.other).toStdString(), c.otherShows);
    // and once more from another field
    type("mExpaP5", "1");
    EXPECT_EQ(shown(c.field).toStdString(), c.typed);
    EXPECT_EQ(shown(c.other).toStdString(), c.otherShows);
  }
  type("mExpaT3", "500");
  type("mExpaDepth", "1234.56789012");
  EXPECT_EQ(shown("mExpaDepth"), "1234.56789012");
  // P3 = 1 + 0.01 rho g h bar with 2.7 g/cm3 and 9.81 m/s2
  EXPECT_EQ(shown("mExpaP3").toStdString(),
            kaldux::formatC("%.10g", 1 + 0.01 * 2.7 * 9.81 * 1234.56789012));
  type("mExpaT3", "600");
  EXPECT_EQ(shown("mExpaDepth"), "1234.56789012");
  // a new external pressure under a typed pressure of state 3 keeps that pressure: the depth
  // follows it
  type("mExpaP3", "400");
  type("mExpaP5", "2");
  EXPECT_EQ(shown("mExpaP3"), "400");
  EXPECT_EQ(shown("mExpaDepth").toStdString(),
            kaldux::formatC("%.10g", 100 * (400.0 - 2) / (2.7 * 9.81)));
}

// A typed depth stays as typed when another field is typed, and the pressure it stands for
// follows the column (P = Pex + 0.01 rho g h bar, rho in g/cm3): on the expansion panel a depth
// of 2345.6789012345 m, then an external pressure of 1.5 bar, showed a depth of 2344.257286 m
// with the pressure of state 3 kept at 622.4234274 bar (that of 1 bar at the surface), where
// the saturation panel keeps its typed depth. Both panels, in the C locale and the German one.
TEST(DocumentWindowDepth, ATypedDepthStaysWhenAnotherFieldIsTyped)
{
  struct Case {
    const char* what;
    int tab;
    const char *depth, *pressure, *external, *rho, *g;  // the panel's fields
    const char* h;                                      // the depth typed (m)
    const char *field, *value;                          // then typed
    double Pex, rhoValue, gValue;                       // the column then
  };
  const Case cases[] = {
      {"expansion, external pressure", 3, "mExpaDepth", "mExpaP3", "mExpaP5", "mExpaRho",
       "mExpaGravity", "2345.6789012345", "mExpaP5", "1.5", 1.5, 2.7, 9.81},
      {"expansion, temperature", 3, "mExpaDepth", "mExpaP3", "mExpaP5", "mExpaRho",
       "mExpaGravity", "2345.6789012345", "mExpaT3", "800", 1, 2.7, 9.81},
      {"expansion, rock density", 3, "mExpaDepth", "mExpaP3", "mExpaP5", "mExpaRho",
       "mExpaGravity", "2345.6789012345", "mExpaRho", "2.65", 1, 2.65, 9.81},
      {"saturation, external pressure", 0, "mDepth", "mPsat", "mPex", "mRho", "mGravity",
       "345.6789012345", "mPex", "1.5", 1.5, 2.7, 9.81},
      {"saturation, rock density", 0, "mDepth", "mPsat", "mPex", "mRho", "mGravity",
       "345.6789012345", "mRho", "2.65", 1, 2.65, 9.81},
  };
  inCAndGermanLocales([&](bool german) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (german ? ", German locale" : ""));
      WindowDriver d(referenceTables());
      d.window.selectTab(c.tab);
      if (c.tab == 0)
        d.window.choiceGroup("mFixTsat")->button(2)->click();  // by depth
      d.type(c.depth, c.h);
      d.type(c.field, c.value);
      EXPECT_EQ(d.window.statusBar()->currentMessage().toStdString(), "");
      EXPECT_EQ(d.shown(c.depth).toStdString(), c.h);
      if (c.field == std::string(c.external)) {
        EXPECT_EQ(d.shown(c.external).toStdString(), c.value);
      }
      const double P = c.Pex + 0.01 * c.rhoValue * c.gValue * kaldux::atofC(c.h);
      const std::optional<double> shownP = d.window.core().fields().exactValue(c.pressure);
      ASSERT_TRUE(shownP) << d.shown(c.pressure).toStdString();
      EXPECT_NEAR(*shownP, P, 1e-12 * P);
      EXPECT_NEAR(kaldux::atofC(d.shown(c.pressure).toStdString()), P, 1e-6 * P);
      // the results follow
      EXPECT_FALSE(d.shown(c.tab == 3 ? "mExpaWrev" : "mTsat").isEmpty());
    }
  });
}

// A column whose pressure is beyond the computer's numbers gives none: a density of 1e300
// g/cm3 under a depth of 1e10 m said "P3 (bar) is empty".
TEST_F(ExpansionWindowTest, AColumnBeyondTheNumbersIsSaid)
{
  window.selectTab(3);
  type("mExpaDepth", "1e10");
  const std::string P3 = shown("mExpaP3").toStdString();
  type("mExpaRho", "1e300");
  EXPECT_EQ(window.statusBar()->currentMessage().toStdString(),
            "Depth (m), Rock density (g/cm3) and g (m/s2) give a pressure too large to compute: "
            "write smaller values.");
  EXPECT_EQ(shown("mExpaP3").toStdString(), P3);
  EXPECT_EQ(shown("mExpaDepth"), "1e10");
  EXPECT_TRUE(shown("mExpaV3").isEmpty());
  // a finite one far beyond the accepted states is named in six digits, not in 301
  type("mExpaRho", "2.7");
  type("mExpaP3", "1e300");
  EXPECT_EQ(window.statusBar()->currentMessage().toStdString(),
            "A state at 1e+300 bar lies beyond the states Tavol accepts, up to 5000 K (4726.85 "
            "\u00b0C) and 100 GPa (1000000 bar), as far as IAPWS-95 extrapolates reasonably.");
  type("mExpaP3", "200");
  type("mExpaT3", "1e300");
  EXPECT_EQ(window.statusBar()->currentMessage().toStdString(),
            "A state at 1e+300 \u00b0C and 200 bar lies beyond the states Tavol accepts, up to "
            "5000 K (4726.85 \u00b0C) and 100 GPa (1000000 bar), as far as IAPWS-95 "
            "extrapolates reasonably.");
}

// A depth gives the pressure of state 3 only on an external pressure the panel takes: on a
// refused one of 300 bar, a depth of 1000 m wrote 300 bar plus the rock's into the pressure of
// state 3, a number from a refused value, which the next calculation took as typed.
TEST_F(ExpansionWindowTest, ADepthOnARefusedExternalPressureGivesNoPressure)
{
  useEveryPanel();
  window.selectTab(3);
  const std::string P3 = shown("mExpaP3").toStdString();
  const std::string refused =
      "External pressure (bar) must lie at or above 0.00611655 bar, the saturation pressure of "
      "the water model at 273.16 K, and below the critical pressure, 220.64 bar (300 given).";
  type("mExpaP5", "300");
  EXPECT_EQ(window.statusBar()->currentMessage().toStdString(), refused);
  for (const char* field : {"mExpaDepth", "mExpaRho", "mExpaGravity"}) {
    SCOPED_TRACE(field);
    type(field, field == std::string("mExpaDepth") ? "1000" : shown(field).toUtf8().constData());
    EXPECT_EQ(window.statusBar()->currentMessage().toStdString(), refused);
    EXPECT_EQ(shown("mExpaP3").toStdString(), P3);
    EXPECT_EQ(shown("mExpaP5").toStdString(), "300");
    EXPECT_TRUE(shown("mExpaWrev").isEmpty());
  }
  EXPECT_EQ(shown("mExpaDepth"), "1000");
  // on 1 bar the depth gives its pressure: 1 + 0.01 rho g h bar with rho = 2.7 g/cm3 and
  // g = 9.81 m/s2
  type("mExpaP5", "1");
  type("mExpaDepth", "1000");
  EXPECT_NEAR(shown("mExpaP3").toDouble(), 1 + 0.01 * 2.7 * 9.81 * 1000, 1e-6);
  EXPECT_FALSE(shown("mExpaWrev").isEmpty());
}

// The diagrams widen for the state, its marker and its isentrope, not for the reference curves:
// the liquid spinodal runs down to -1800 bar below the frame, which keeps the setup's 0 to 500
// bar. A state at 1000 bar widens them to round ends (0 to 1250 bar, ticks 125 bar apart). The
// legend, anchored at 300 bar, is drawn inside the frame whatever the range.
TEST_F(ExpansionWindowTest, TheDiagramsFollowTheStateNotTheSpinodalsAndKeepTheirLegendsInside)
{
  window.selectTab(3);
  for (const char* name : {"mExpaPTView", "mExpaPSView"}) {
    CPlotView* view = window.plotView(name);
    float x0, x1, y0, y1;
    view->getXYRange(x0, x1, y0, y1);
    EXPECT_EQ(y0, 0.0f) << name;
    EXPECT_EQ(y1, 500.0f) << name;
    float lowest = 0;
    for (const GraphObjectPtr& o : view->graphObjects())
      if (o->name() == "Sp(L)")
        for (const CurvePoint& p : static_cast<const CGraphCurve&>(*o).points())
          lowest = std::min(lowest, p.y);
    EXPECT_LT(lowest, -1000.0f) << name << ": the spinodal leaves the frame";

    view->renderToImage();
    const QRectF frame = view->getPlotRect();
    const QRectF box = view->mLegend()->getBounds();
    EXPECT_GT(box.height(), 0) << name;
    EXPECT_GE(box.x(), frame.x()) << name;
    EXPECT_GE(box.y(), frame.y()) << name;
    EXPECT_LE(box.x() + box.width(), frame.x() + frame.width()) << name;
    EXPECT_LE(box.y() + box.height(), frame.y() + frame.height()) << name;
  }

  type("mExpaP3", "1000");
  ASSERT_FALSE(shown("mExpaWrev").isEmpty());
  float x0, x1, y0, y1;
  window.plotView("mExpaPTView")->getXYRange(x0, x1, y0, y1);
  EXPECT_EQ(y0, 0.0f);
  EXPECT_EQ(y1, 1250.0f);
}

// Liquid at -5 C and 1000 bar (stable: ice melts below -8.8 C there) expands to 1 bar: the
// reversible end is liquid at -5.135 C with Wrev = u3 - u5 = 2.1256 J/g, the irreversible end
// (U + Pex V kept) supercooled liquid at -4.635 C with Wirr 0.0045 J/g (IAPWS-95,
// python3-iapws). Its end was searched from 270 K up only, not found, and said so; the report
// had printed "nan" for its work, end temperature and percentages before that.
TEST_F(ExpansionWindowTest, AColdLiquidEndsSupercooledAt1bar)
{
  window.selectTab(3);
  window.choiceGroup("mExpaPhase3")->button(1)->click();
  type("mExpaP3", "1000");
  log.entries.clear();
  type("mExpaT3", "-5");
  EXPECT_NEAR(shown("mExpaWrev").toDouble(), 2.1256, 2e-3);
  EXPECT_NEAR(shown("mExpaT5rev").toDouble(), -5.135, 2e-3);
  EXPECT_NEAR(shown("mExpaWirr").toDouble(), 0.0045, 5e-3) << shown("mExpaWirr").toStdString();
  EXPECT_NE(shown("mExpaWirr"), "");
  const QString message = window.statusBar()->currentMessage();
  EXPECT_FALSE(message.contains(QStringLiteral("finds no end state"))) << message.toStdString();
  const std::string report = log.plainText();
  EXPECT_EQ(report.find("nan"), std::string::npos) << report;
  EXPECT_NE(report.find("Reversible expansion work   (J/g water) :       2.12"), std::string::npos)
      << report;
  EXPECT_NE(report.find("Irreversible expansion work"), std::string::npos) << report;
}

// A step starts from what the field shows and never moves against its arrow: T3 typed as
// 3000 C (accepted up to 5000 K) was stepped up to the stepper's limit, 2000 C, and a pressure
// typed after the last calculation was stepped from the value before it.
TEST_F(ExpansionWindowTest, AStepStartsFromTheFieldAndFollowsItsArrow)
{
  window.selectTab(3);
  type("mExpaT3", "3000");
  ASSERT_EQ(shown("mExpaT3"), "3000");
  window.stepper("mSpinExpaT3")->stepUp();
  EXPECT_EQ(shown("mExpaT3"), "3000");
  window.stepper("mSpinExpaT3")->stepDown();
  EXPECT_LT(shown("mExpaT3").toDouble(), 3000);
  type("mExpaT3", "1000");
  type("mExpaP3", "-5");  // refused, shown as typed
  ASSERT_EQ(shown("mExpaP3"), "-5");
  window.stepper("mSpinExpaP3")->stepUp();
  EXPECT_GT(shown("mExpaP3").toDouble(), -5);
  EXPECT_LT(shown("mExpaP3").toDouble(), 200);
}

// At -40 C the liquid's isotherm never falls below about 16 bar on IAPWS-95: at 10 bar the
// solve took a root where the isotherm rises again (3556 kg/m3, shown as a liquid with S
// -39926 J/(mol K)). It is refused, as the heating and metastability panels refuse it.
TEST_F(ExpansionWindowTest, NoLiquidWhereTheModelHasNone)
{
  window.selectTab(3);
  window.choiceGroup("mExpaPhase3")->button(1)->click();
  type("mExpaP3", "10");
  type("mExpaT3", "-40");
  EXPECT_EQ(shown("mExpaV3"), "");
  EXPECT_EQ(shown("mExpaWrev"), "");
  EXPECT_FALSE(window.statusBar()->currentMessage().isEmpty());
}

// Messages print a pressure beside the one it is compared with in the digits that tell them
// apart: liquid at 20 C and 0.99999 bar against 1 bar read "the external pressure (1 bar) is
// not below the pressure of the water (1 bar)", and "below 1 bar".
TEST_F(ExpansionWindowTest, PressuresInMessagesAreToldApart)
{
  window.selectTab(3);
  window.choiceGroup("mExpaPhase3")->button(1)->click();
  const struct {
    const char *P3, *P5;
    const char* said;
  } cases[] = {
      {"0.99999", "1",
       "the external pressure (1 bar) is not below the pressure of the water (0.99999 bar), so "
       "the water does not expand. Give an external pressure below 0.99999 bar."},
      {"5", "5.00001",
       "the external pressure (5.00001 bar) is not below the pressure of the water (5 bar), so "
       "the water does not expand. Give an external pressure below 5 bar."},
  };
  for (const auto& c : cases) {
    type("mExpaP5", c.P5);
    type("mExpaP3", c.P3);
    type("mExpaT3", "20");
    const std::string message = window.statusBar()->currentMessage().toStdString();
    EXPECT_NE(message.find(c.said), std::string::npos) << c.P3 << ": " << message;
  }
}

// The reference model's external pressures, as the refusal prints them: from 0.00611655 bar
// (IAPWS-95 boils at 273.16 K at 611.654771 Pa, python3-iapws) to below 220.64 bar. 220.64 was
// refused as outside "between 0.00611 and 220.64 bar", and 0.006116 passed that check and then
// failed for want of saturated water and steam.
TEST_F(ExpansionWindowTest, TheExternalPressureRangeSaysWhatIsTaken)
{
  window.selectTab(3);
  window.choiceGroup("mExpaPhase3")->button(1)->click();
  type("mExpaP3", "300");
  type("mExpaT3", "250");
  // the refusal names the value as typed
  const std::string rule = "must lie at or above 0.00611655 bar, the saturation pressure of the "
                           "water model at 273.16 K, and below the critical pressure, 220.64 bar (";
  const struct {
    const char* P5;
    bool taken;
  } cases[] = {{"0.00611", false},   {"0.006116", false}, {"0.00611654", false},
               {"0.00611655", true}, {"1", true},        {"220.63", true},
               {"220.64", false},    {"220.6400001", false}};
  for (const auto& c : cases) {
    type("mExpaP5", c.P5);
    const std::string message = window.statusBar()->currentMessage().toStdString();
    EXPECT_EQ(message.find("No saturated water and steam"), std::string::npos) << message;
    if (c.taken) {
      EXPECT_EQ(message.find("must lie"), std::string::npos) << c.P5 << ": " << message;
      EXPECT_NE(shown("mExpaWrev"), "") << c.P5;
    } else {
      EXPECT_NE(message.find(rule + c.P5 + " given)."), std::string::npos)
          << c.P5 << ": " << message;
      EXPECT_EQ(shown("mExpaWrev"), "") << c.P5;
    }
  }
}

// The markers of state 3 stand at the state as computed, not at its rounded fields: the
// entropy field's 4 decimals put the P-S marker 6 single-precision steps off. At 522 C and
// 300 bar, S = 106.49434878598 J/(mol K) (IAPWS-95, python3-iapws 1.5.2,
// IAPWS95(T=795.15, P=30).s * 18.015268), shown as 106.4943.
TEST_F(ExpansionWindowTest, TheMarkersStandAtTheStateAsComputed)
{
  constexpr double kSIapws95 = 106.49434878598207;  // J/(mol K)
  useEveryPanel();
  window.selectTab(3);
  type("mExpaT3", "522");
  type("mExpaP3", "300");
  ASSERT_EQ(shown("mExpaS3"), "106.4943");
  const CPlotView::SelectionMark ps = window.plotView("mExpaPSView")->selectionMark();
  const CPlotView::SelectionMark pt = window.plotView("mExpaPTView")->selectionMark();
  // one single-precision step at 106 is 7.6e-6; the model agrees with the reference to 1e-6
  EXPECT_NEAR(ps.x, kSIapws95, 7.7e-6 + 1e-6);
  EXPECT_EQ(ps.y, 300.0f);
  EXPECT_EQ(pt.x, 522.0f);
  EXPECT_EQ(pt.y, 300.0f);
}

// Expansions down to the lowest external pressure taken, the triple point's, from hot water of
// high and low entropy: the reversible end at s5 = s3 (two-phase at 273.35 K, or dilute steam)
// and the irreversible one at h5 = u3 + Pex v3. Reference: python3-iapws IAPWS95, Wrev =
// u3 - u5 with u5 of the state at Pex of entropy s3 (bisection in T on IAPWS95(T, P).s, or the
// lever rule on the saturated states at Pex), the same for h.
TEST_F(ExpansionWindowTest, EndsAtTheTriplePointPressureMatchIapws95)
{
  window.selectTab(3);
  const struct {
    const char* what;
    int phase;  // 0 gas, 1 liquid
    const char *T3, *P3, *P5;
    double Wrev, T5, Tirr;  // J/g, degrees C
  } cases[] = {
      {"supercritical fluid, two-phase ends", 0, "1000", "2000", "0.0062", 2003.689431, 0.196634,
       552.006751},
      {"steam at 1 bar, superheated ends", 0, "1000", "1", "0.0062", 1464.587399, 151.385592,
       756.162842},
      {"dilute steam", 0, "1000", "0.01", "0.0062", 217.845069, 889.971411, 908.778975},
      {"at the triple point's pressure", 0, "800", "0.1", "0.00611655", 826.664295, 316.998413,
       595.131541},
      {"compressed liquid, two-phase ends", 1, "300", "2000", "0.0062", 393.263672, 0.196634,
       0.196634},
      {"hottest, most dilute steam", 0, "4700", "0.0063", "0.0062", 31.520094, 4688.813981,
       4688.890504},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    window.choiceGroup("mExpaPhase3")->button(c.phase)->click();
    type("mExpaP5", c.P5);
    type("mExpaP3", c.P3);
    type("mExpaT3", c.T3);
    const std::string message = window.statusBar()->currentMessage().toStdString();
    const auto value = [this](const char* field) {
      const std::string text = shown(field).toStdString();
      return text.empty() ? std::nan("") : kaldux::atofC(text);
    };
    EXPECT_NEAR(value("mExpaWrev"), c.Wrev, 1e-3) << message;
    EXPECT_NEAR(value("mExpaT5rev"), c.T5, 1e-3) << message;
    EXPECT_NEAR(value("mExpaT5irr"), c.Tirr, 1e-3) << message;
  }
}

// Vapour at 150 C and 10 bar is subcooled (IAPWS-95, python3-iapws: Psat(150 C) = 4.7616 bar;
// s3 = 112.623 J/(mol K) lies between the saturated sides at 10 bar, 38.518 and 118.631): it
// is two-phase from state 3 down to 1 bar, Wrev = u3 - u5 = 339.958 J/g. The panel showed a
// condensation point at 25.28 bar, above state 3, with a one-phase work of -138.46 J/g.
TEST_F(ExpansionWindowTest, ASubcooledVapourIsTwoPhaseFromState3)
{
  window.selectTab(3);
  window.choiceGroup("mExpaPhase3")->button(0)->click();  // from the gas start
  type("mExpaP3", "10");
  log.entries.clear();
  type("mExpaT3", "150");
  ASSERT_FALSE(shown("mExpaV3").isEmpty());
  EXPECT_NEAR(shown("mExpaS3").toDouble(), 112.6229, 2e-4);
  EXPECT_EQ(window.choiceGroup("mExpaFluidDemixing")->checkedId(), 2);
  EXPECT_NEAR(shown("mExpaP4").toDouble(), 10, 1e-3);
  EXPECT_NEAR(shown("mExpaT4").toDouble(), 150, 1e-3);
  EXPECT_NEAR(shown("mExpaW4").toDouble(), 0, 1e-3);
  EXPECT_NEAR(shown("mExpaW5").toDouble(), 339.958, 5e-3);
  EXPECT_NEAR(shown("mExpaWrev").toDouble(), 339.958, 5e-3);
  EXPECT_NEAR(shown("mExpafmassrev5").toDouble(), 81.716, 2e-3);
  const std::string report = log.plainText();
  EXPECT_NE(report.find("Demixing P          (bar):      10.0000"), std::string::npos) << report;
}
