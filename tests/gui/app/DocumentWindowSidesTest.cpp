// A panel solves on the side of water the user chose (liquid, or vapour: gas, free vapour), from
// that side's own starts, whatever state was shown before. Where that side has no state the
// status line says so and names the side that exists, the choice stays as the user set it and
// no result is shown: never a state of the other side as the one asked for. Driven through the
// window of a document that has shown every panel; the states against IAPWS-95 (python iapws;
// the library's gas constant 8.31434 J/(mol K) against IAPWS-95's 8.314371 moves a vapour's
// volume by up to 1e-5 here). IAPWS-95 has no vapour at 300 C above 105.85 bar, no liquid at
// 350 C below 137.83 bar, at 360 C below 175.43 bar (python iapws, dP/drho = 0), which the
// refusals name; above the critical temperature there is one fluid, which both choices give.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QListWidget>
#include <QStatusBar>

#include "ReferenceTables.h"
#include "WindowDriver.h"
#include "gui/plot/CPlotView.h"

using namespace tavol;

TEST(DocumentWindowSides, EachPanelKeepsToTheSideAskedFor)
{
  WindowDriver d(referenceTables());
  for (int tab = 0; tab < 6; ++tab)
    d.window.selectTab(tab);
  d.window.selectionList("mChoiceView")->setCurrentRow(0);

  struct Case {
    const char* what;
    int tab;
    const char* choice;  // the phase cell ("" for the exsolution panel, which asks for vapour)
    int tag;
    const char *T, *P;
    const char* field;   // where the state shows
    double iapws;        // its IAPWS-95 value; 0: no state of that side
    const char* says;    // the start of the refusal
    const char* marked;  // the diagram whose marker shows the state
  };
  // the temperature and pressure fields by tab
  const char* const Tf[] = {"", "mExsolT", "", "mExpaT3", "", "mMetaT"};
  const char* const Pf[] = {"", "mExsolP", "", "mExpaP3", "", "mMetaP"};
  const Case cases[] = {
      {"exsolution above the vapour spinodal", 1, "", 0, "300", "150", "mExsolWaterV", 0,
       "Water is liquid at 300.00 \u00b0C and 150 bar (it boils below 85.88 bar): the water "
       "model finds no free vapour there; its vapour ends at the spinodal, 105.85 bar.",
       "mExsolView"},
      {"exsolution, 350 C and 200 bar", 1, "", 0, "350", "200", "mExsolWaterV", 0,
       "Water is liquid at 350.00 \u00b0C and 200 bar", "mExsolView"},
      // a subcooled vapour is no free water: where water is liquid no vapour exsolves (its
      // metastable 287.48 cm3/mol was shown); the stable vapour of IAPWS-95 at 80 bar
      {"exsolution, subcooled vapour", 1, "", 0, "300", "100", "mExsolWaterV", 0,
       "Water is liquid at 300.00 \u00b0C and 100 bar (it boils below 85.88 bar): no vapour "
       "exsolves there.",
       "mExsolView"},
      {"exsolution, vapour at 300 C and 80 bar", 1, "", 0, "300", "80", "mExsolWaterV",
       437.39167, "", "mExsolView"},
      {"expansion, gas at 300 C and 20 bar", 3, "mExpaPhase3", 0, "300", "20", "mExpaV3",
       2261.0364, "", "mExpaPTView"},
      {"expansion, the superheated liquid after the gas", 3, "mExpaPhase3", 1, "300", "20",
       "mExpaV3", 25.906887, "", "mExpaPTView"},
      {"expansion, liquid below its spinodal at 360 C", 3, "mExpaPhase3", 1, "360", "50",
       "mExpaV3", 0,
       "Water is vapour at 360.00 \u00b0C and 50 bar (it condenses above 186.7 bar): the water "
       "model finds no liquid there; its liquid ends at the spinodal, 175.43 bar.",
       "mExpaPTView"},
      {"expansion, liquid at 370 C and 100 bar", 3, "mExpaPhase3", 1, "370", "100", "mExpaV3",
       0, "Water is vapour at 370.00 \u00b0C and 100 bar", "mExpaPTView"},
      // above the critical temperature there is one fluid, which either choice gives (the
      // liquid was refused: "only gas")
      {"expansion, liquid above the critical temperature", 3, "mExpaPhase3", 1, "1000", "200",
       "mExpaV3", 522.80482, "", "mExpaPTView"},
      {"expansion, gas at 380 C and 300 bar, denser than at the critical point", 3, "mExpaPhase3",
       0, "380", "300", "mExpaV3", 33.740868, "", "mExpaPTView"},
      {"metastability, vapour at 400 C and 300 bar, denser than at the critical point", 5,
       "mMetaPhase", 0, "400", "300", "mMetaV", 50.402918, "", "mGraphView1"},
      {"metastability, subcooled vapour", 5, "mMetaPhase", 0, "350", "100", "mMetaV", 404.25662,
       "", "mGraphView1"},
      {"metastability, liquid after the vapour", 5, "mMetaPhase", 1, "350", "100", "mMetaV", 0,
       "Water is vapour at 350.00 \u00b0C and 100 bar (it condenses above 165.3 bar): the water "
       "model finds no liquid there; its liquid ends at the spinodal, 137.83 bar.",
       "mGraphView1"},
      {"metastability, superheated liquid", 5, "mMetaPhase", 1, "150", "1", "mMetaV",
       19.650300, "", "mGraphView1"},
      {"metastability, superheated liquid at 105 C", 5, "mMetaPhase", 1, "105", "1", "mMetaV",
       18.870194, "", "mGraphView1"},
      {"metastability, stable liquid at 200 C and 18 bar", 5, "mMetaPhase", 1, "200", "18",
       "mMetaV", 20.830630, "", "mGraphView1"},
  };
  for (const Case& c : cases) {
    d.window.selectTab(c.tab);
    if (*c.choice)
      d.window.choiceGroup(c.choice)->button(c.tag)->click();
    d.type(Tf[c.tab], c.T);
    d.type(Pf[c.tab], c.P);
    if (*c.choice) {
      EXPECT_EQ(d.window.choiceGroup(c.choice)->checkedId(), c.tag)
          << c.what << ": the choice stays the user's";
    }
    const QString message = d.window.statusBar()->currentMessage();
    if (c.iapws > 0) {
      EXPECT_TRUE(message.isEmpty()) << c.what << ": " << message.toStdString();
      EXPECT_NEAR(d.shown(c.field).toDouble(), c.iapws, 2e-5 * c.iapws) << c.what;
      EXPECT_TRUE(d.window.plotView(c.marked)->isSelectingPointVisible()) << c.what;
    } else {
      EXPECT_EQ(d.shown(c.field), "") << c.what;
      EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.says))) << c.what << ": "
                                                                  << message.toStdString();
      EXPECT_FALSE(d.window.plotView(c.marked)->isSelectingPointVisible()) << c.what;
    }
  }
}
