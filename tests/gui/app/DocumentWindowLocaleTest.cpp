// A document window under a decimal-comma locale (the application object gives the C library
// the user's locale): every panel shows and reports its numbers in the "C" format as under the
// "C" locale, and a value typed with a decimal comma is refused with a message, never read as
// its integer part.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>
#include <clocale>
#include <map>
#include <string>
#include <vector>

#include "GermanLocale.h"
#include "ReferenceTables.h"
#include "WindowDriver.h"
#include "gui/app/PanelFields.h"
#include "gui/plot/CPlotView.h"

using namespace tavol;

namespace {

// The C library's numbers in a decimal-comma locale while alive, when the machine has one;
// without one the checks run in the locale there is and hold all the same.
class DecimalCommaLocale {
public:
  DecimalCommaLocale() : previous_(std::setlocale(LC_NUMERIC, nullptr))
  {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "es_ES.UTF-8"})
      if (std::setlocale(LC_NUMERIC, name))
        break;
  }
  ~DecimalCommaLocale() { std::setlocale(LC_NUMERIC, previous_.c_str()); }
  DecimalCommaLocale(const DecimalCommaLocale&) = delete;
  DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

private:
  std::string previous_;
};

// What a new window shows in every field of its six tabs, and what its log holds, after each
// input was typed again as shown (which recalculates its panel and reports).
struct Shown {
  std::map<std::string, std::string> fields;
  std::vector<std::string> log;
};

Shown everythingShown()
{
  WindowDriver d(referenceTables());
  for (const PanelField& f : panelFieldTable())
    if (f.input && d.window.field(QString::fromLatin1(f.name)))
      d.type(f.name, d.shown(f.name).toUtf8().constData());
  Shown s;
  for (const PanelField& f : panelFieldTable())
    if (QLineEdit* edit = d.window.field(QString::fromLatin1(f.name)))
      s.fields[f.name] = edit->text().toStdString();
  for (const RecordingResultsLog::Entry& e : d.log.entries)
    s.log.push_back(e.text);
  return s;
}

}  // namespace

TEST(DocumentWindowLocale, PanelsShowAndReportTheSameNumbersUnderADecimalCommaLocale)
{
  const Shown c = everythingShown();
  DecimalCommaLocale comma;
  const Shown german = everythingShown();
  ASSERT_FALSE(c.fields.empty());
  ASSERT_FALSE(c.log.empty());
  EXPECT_EQ(german.fields, c.fields);
  EXPECT_EQ(german.log, c.log);
}

TEST(DocumentWindowLocale, ADecimalCommaIsRefusedWithAMessage)
{
  DecimalCommaLocale comma;
  WindowDriver d(referenceTables());
  d.window.selectTab(4);
  const QString height = d.shown("mCalZmax");
  d.type("mCalGravity", "9,81");
  EXPECT_NE(d.window.statusBar()->currentMessage().indexOf("number"), -1)
      << d.window.statusBar()->currentMessage().toStdString();
  // nothing is computed with a gravity of 9: what needs it shows nothing
  EXPECT_EQ(d.shown("mCalZmax"), "");
  d.type("mCalGravity", "9.81");
  EXPECT_EQ(d.shown("mCalZmax"), height);
  d.type("mCalGravity", "4.905");  // half the gravity: twice the height
  EXPECT_NEAR(d.shown("mCalZmax").toDouble(), 2 * height.toDouble(), 1e-6 * height.toDouble());
}

namespace {

std::string statusOf(const WindowDriver& d)
{
  return d.window.statusBar()->currentMessage().toStdString();
}

bool contains(const std::string& text, const std::string& part)
{
  return text.find(part) != std::string::npos;
}

}  // namespace

// A volcanologist's session in the German locale, in one document that has shown every panel
// and computed other states, pairs and panels first: above the critical temperature there is one
// fluid, which the liquid and the gas choices both give, named supercritical fluid in every
// panel; a diagram click computes or says why and leaves the marker; every pair of the
// metastability panel keeps the side asked for, solves from its own
// inputs and refuses states beyond the model's range; the saturation panel says why its works are 0 at an external pressure above the
// saturation pressure, refuses states below the triple point, and takes a depth below the
// surface at the external pressure (0 m included; a refused depth says the pressure it stands
// for). Values against IAPWS-95 (python iapws).
TEST(DocumentWindowLocale, AVolcanologistsSessionInTheGermanLocale)
{
  GermanLocale german;
  ASSERT_TRUE(german.active()) << "the German locale de_DE.UTF-8 is not installed";
  WindowDriver d(referenceTables());
  d.useEveryPanel();

  const auto number = [&d](const char* field) { return d.shown(field).toDouble(); };
  const auto fluid = [&d](const char* label) {
    return d.window.fluidLabel(QString::fromLatin1(label))->text().toStdString();
  };

  // expansion: 380 C and 300 bar, and 3000 m of 2.7 g/cm3 below 1 bar at 517.75 C (795.61 bar),
  // as gas and as liquid (IAPWS-95: 33.7409 and 43.0384 cm3/mol)
  d.type("mExpaRho", "2.7");
  d.type("mExpaGravity", "9.81");
  d.type("mExpaP5", "1");
  for (int tag : {0, 1}) {
    SCOPED_TRACE(tag == 0 ? "gas" : "liquid");
    d.window.choiceGroup("mExpaPhase3")->button(tag)->click();
    d.type("mExpaT3", "380");
    d.type("mExpaP3", "300");
    EXPECT_EQ(statusOf(d), "");
    EXPECT_NEAR(number("mExpaV3"), 33.740868, 2e-5 * 33.740868);
    EXPECT_EQ(fluid("mExpaFluid3"), "Fluid: supercritical fluid");
    EXPECT_GT(number("mExpaWrev"), 0);
    d.type("mExpaT3", "517.75");
    d.type("mExpaDepth", "3000");
    EXPECT_EQ(statusOf(d), "");
    EXPECT_NEAR(number("mExpaP3"), 795.61, 1e-9 * 795.61);
    EXPECT_NEAR(number("mExpaV3"), 43.038375, 2e-5 * 43.038375);
    EXPECT_EQ(fluid("mExpaFluid3"), "Fluid: supercritical fluid");
    EXPECT_EQ(d.window.choiceGroup("mExpaPhase3")->checkedId(), tag);
  }
  // below the critical temperature the side asked for still decides
  d.window.choiceGroup("mExpaPhase3")->button(0)->click();
  d.type("mExpaT3", "300");
  d.type("mExpaP3", "20");
  EXPECT_EQ(fluid("mExpaFluid3"), "Fluid: vapour");

  // a click in the expansion's pressure-entropy diagram sets the inputs and computes: steam of
  // 119.86 J/(mol K) at 100.76 bar is at 517.72162 C (IAPWS-95);
  // inside the dome it says why and leaves the inputs and the marker with the state
  CPlotView* ps = d.window.plotView("mExpaPSView");
  clickExactlyAt(ps, 119.86f, 100.76f);
  EXPECT_EQ(statusOf(d), "");
  EXPECT_NEAR(number("mExpaT3"), 517.72162, 1e-3);
  EXPECT_NEAR(number("mExpaP3"), 100.76, 1e-4);
  const QString T3 = d.shown("mExpaT3");
  const float markX = ps->selectedPointX(), markY = ps->selectedPointY();
  clickExactlyAt(ps, 80, 100);
  EXPECT_TRUE(contains(statusOf(d), "boils at 311.00")) << statusOf(d);
  EXPECT_EQ(d.shown("mExpaT3"), T3);
  EXPECT_EQ(ps->selectedPointX(), markX);
  EXPECT_EQ(ps->selectedPointY(), markY);

  // exsolution: 1000 C and 2000 bar, denser than the critical point (IAPWS-95: 331.463 kg/m3)
  d.window.selectTab(1);
  d.type("mExsolT", "1000");
  d.type("mExsolP", "2000");
  EXPECT_EQ(statusOf(d), "");
  EXPECT_NEAR(number("mExsolWaterRho"), 331.46267, 2e-5 * 331.46267);
  EXPECT_EQ(fluid("mExsolFluid"), "Fluid: supercritical fluid");

  // metastability, pair 0 at 500 C and 300 bar from either cell (IAPWS-95: 156.5600 cm3/mol)
  d.window.selectTab(5);
  for (int tag : {1, 0}) {
    d.window.choiceGroup("mMetaPhase")->button(tag)->click();
    d.type("mMetaT", "500");
    d.type("mMetaP", "300");
    EXPECT_EQ(statusOf(d), "");
    EXPECT_NEAR(number("mMetaV"), 156.56003, 2e-5 * 156.56003);
    EXPECT_EQ(fluid("mMetaFluid"), "Fluid: supercritical fluid");
    EXPECT_EQ(d.window.choiceGroup("mMetaPhase")->checkedId(), tag);
  }

  // the other pairs keep the side asked for and find their state from their own inputs:
  // IAPWS-95 (python iapws): the subcooled vapour of 110 J/(mol K) at 200 C at 23.117088 bar,
  // the liquid of 19 cm3/mol at 50 bar at 116.622543 C (entered after a vapour's volume), and
  // the one fluid of 100 cm3/mol at 500 C at 403.21463 bar whichever cell asks
  d.window.selectionList("mChoiceView")->setCurrentRow(3);  // temperature - entropy
  d.window.choiceGroup("mMetaPhase")->button(1)->click();
  d.type("mMetaT", "200");
  d.type("mMetaS", "110");
  EXPECT_TRUE(contains(statusOf(d), "is vapour (at 23.1")) << statusOf(d);
  EXPECT_EQ(d.window.choiceGroup("mMetaPhase")->checkedId(), 1) << "the user's side stays";
  EXPECT_EQ(d.shown("mMetaH"), "");
  d.window.choiceGroup("mMetaPhase")->button(0)->click();
  EXPECT_EQ(statusOf(d), "");
  EXPECT_NEAR(number("mMetaP"), 23.117088, 2e-5);
  EXPECT_EQ(fluid("mMetaFluid"), "Fluid: vapour");
  d.window.selectionList("mChoiceView")->setCurrentRow(1);  // pressure - volume
  d.window.choiceGroup("mMetaPhase")->button(1)->click();
  d.type("mMetaP", "50");
  d.type("mMetaV", "19");
  EXPECT_EQ(statusOf(d), "");
  EXPECT_NEAR(number("mMetaT"), 116.622543, 1e-5);
  d.window.selectionList("mChoiceView")->setCurrentRow(4);  // temperature - volume
  for (int tag : {1, 0}) {
    d.window.choiceGroup("mMetaPhase")->button(tag)->click();
    d.type("mMetaT", "500");
    d.type("mMetaV", "100");
    EXPECT_EQ(statusOf(d), "");
    EXPECT_NEAR(number("mMetaP"), 403.21463, 2e-6 * 403.21463);
    EXPECT_EQ(fluid("mMetaFluid"), "Fluid: supercritical fluid");
    EXPECT_EQ(d.window.choiceGroup("mMetaPhase")->checkedId(), tag);
  }
  // far beyond the model's range: refused
  d.window.selectionList("mChoiceView")->setCurrentRow(3);
  d.type("mMetaT", "19147.6");
  EXPECT_TRUE(contains(statusOf(d), "beyond the states Tavol accepts")) << statusOf(d);
  EXPECT_EQ(d.shown("mMetaH"), "");

  // saturation at 150 C decompressed to 10 bar: no work, and the panel says why
  // (IAPWS-95: 4.76165 bar)
  d.window.selectTab(0);
  d.window.choiceGroup("mFixTsat")->button(1)->click();
  d.type("mPex", "10");
  d.type("mTsat", "150");
  EXPECT_NEAR(number("mPsat"), 4.7616454, 1e-5 * 4.7616454);
  EXPECT_TRUE(contains(statusOf(d), "so the water does not expand")) << statusOf(d);
  for (const char* work : {"mWrevliq", "mWirrliq", "mWrevgas", "mWirrgas", "mWrev0"})
    EXPECT_EQ(number(work), 0) << work;
  EXPECT_TRUE(contains(d.log.plainText(), "so the water does not expand"));

  // below the triple point: no saturation, and the reason
  d.type("mPex", "1");
  d.type("mTsat", "-5");
  EXPECT_TRUE(contains(statusOf(d), "below the triple point of water")) << statusOf(d);
  EXPECT_EQ(d.shown("mLiqVsat"), "");
  d.window.choiceGroup("mFixTsat")->button(0)->click();
  d.type("mPsat", "0.001");
  EXPECT_TRUE(contains(statusOf(d), "below the triple point of water")) << statusOf(d);
  EXPECT_EQ(d.shown("mLiqVsat"), "");
  EXPECT_FALSE(d.window.field("mTsat")->isEnabled());  // not a result

  // a depth: 800 m of 2.6 g/cm3 below 1 bar is 205.048 bar (IAPWS-95: 367.8325 C); 0 m is the
  // surface (99.6059 C at 1 bar); 2000 m stands for 511.12 bar, above the critical point
  d.window.choiceGroup("mFixTsat")->button(2)->click();
  d.type("mRho", "2.6");
  d.type("mGravity", "9.81");
  d.type("mDepth", "800");
  EXPECT_EQ(statusOf(d), "");
  EXPECT_NEAR(number("mPsat"), 205.048, 1e-9 * 205.048);
  EXPECT_NEAR(number("mTsat"), 367.83246, 5e-4);
  // at the surface the water boils at the external pressure: it does not expand to it
  d.type("mDepth", "0");
  EXPECT_TRUE(contains(statusOf(d), "so the water does not expand")) << statusOf(d);
  EXPECT_NEAR(number("mPsat"), 1, 1e-12);
  EXPECT_NEAR(number("mTsat"), 99.605929, 5e-4);
  d.type("mDepth", "2000");
  EXPECT_TRUE(contains(statusOf(d), "The depth of 2000 m stands for 511.1 bar")) << statusOf(d);
  EXPECT_TRUE(contains(statusOf(d), "supercritical fluid")) << statusOf(d);
  EXPECT_EQ(d.shown("mLiqVsat"), "");
  // the temperature leads again: the depth of its saturation pressure below the surface
  d.window.choiceGroup("mFixTsat")->button(1)->click();
  d.type("mTsat", "200");
  EXPECT_NEAR(number("mDepth"), (15.549279 - 1) * 1e5 / (2600 * 9.81), 1e-3);
}
