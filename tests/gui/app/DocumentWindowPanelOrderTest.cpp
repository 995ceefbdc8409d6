// The panels of a document share its water model object: whatever another panel calculated
// before, a panel's case shows what it shows in a new document, to the last digit. Every ordered
// pair of the cases below occurs once in one document (a round through all of them for each
// distance d = 1 .. 6 between two cases, which visits every pair at that distance since 7 is
// prime). The states shown are checked against IAPWS-95 (python iapws; the library's gas
// constant 8.31434 J/(mol K) against IAPWS-95's 8.314371 moves a vapour's volume by 1e-5).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QListWidget>
#include <QStatusBar>

#include "ReferenceTables.h"
#include "WindowDriver.h"

using namespace tavol;

namespace {

struct PanelCase {
  const char* what;
  int tab;
  Panel panel;
  const char* choice;  // a phase cell clicked first ("" for none), with its tag
  int tag;
  int pair;            // the metastability panel's state pair (-1 for none)
  std::vector<std::pair<const char*, const char*>> typed;
  // a field of the state and its IAPWS-95 value, with the relative tolerance
  const char* field;
  double iapws;
  double tolerance;
  bool compared;  // false: a case that only changes what the model holds for the others
};

const std::vector<PanelCase>& cases()
{
  static const std::vector<PanelCase> all = {
      {"saturation at 250 C", 0, Panel::Saturation, "", 0, -1, {{"mTsat", "250"}},
       "mLiqVsat", 22.550255, 2e-6, true},
      {"exsolution, vapour at 300 C and 80 bar", 1, Panel::Exsolution, "", 0, -1,
       {{"mExsolT", "300"}, {"mExsolP", "80"}}, "mExsolWaterV", 437.39167, 2e-5, true},
      {"heating at 100 bar from 20 C to 300 C", 2, Panel::Heating, "", 0, -1,
       {{"mHeatingP", "100"}, {"mHeatingT0", "20"}, {"mHeatingT1", "300"}}, "mHeatingV0",
       17.966854, 5e-6, true},  // shown to 4 decimals
      {"expansion of the superheated liquid at 300 C and 20 bar", 3, Panel::Expansion,
       "mExpaPhase3", 1, -1, {{"mExpaT3", "300"}, {"mExpaP3", "20"}}, "mExpaV3", 25.906887, 2e-6,
       true},
      {"metastability, the superheated liquid at 150 C and 1 bar", 5, Panel::Metastability,
       "mMetaPhase", 1, 0, {{"mMetaT", "150"}, {"mMetaP", "1"}}, "mMetaRho", 0.91679356, 1e-7,
       true},
      {"metastability, the subcooled vapour at 350 C and 100 bar", 5, Panel::Metastability,
       "mMetaPhase", 0, 0, {{"mMetaT", "350"}, {"mMetaP", "100"}}, "mMetaV", 404.25662, 2e-5,
       true},
      // a temperature solve, which leaves its own solver settings behind
      {"metastability, pressure and molar volume", 5, Panel::Metastability, "", 0, 1,
       {{"mMetaV", "25"}, {"mMetaP", "100"}}, "", 0, 0, false},
  };
  return all;
}

// Every field of the case's panel as shown, its phase cell and the status line.
std::vector<QString> shownBy(WindowDriver& d, const PanelCase& c)
{
  std::vector<QString> out;
  for (const PanelField& f : panelFieldTable())
    if (f.panel == c.panel)
      out.push_back(QString::fromLatin1(f.name) + "=" + d.shown(f.name));
  if (*c.choice)
    out.push_back(QString::number(d.window.choiceGroup(c.choice)->checkedId()));
  out.push_back(d.window.statusBar()->currentMessage());
  return out;
}

std::vector<QString> run(WindowDriver& d, const PanelCase& c)
{
  d.window.selectTab(c.tab);
  if (c.pair >= 0)
    d.window.selectionList("mChoiceView")->setCurrentRow(c.pair);
  if (*c.choice)
    d.window.choiceGroup(c.choice)->button(c.tag)->click();
  for (const auto& [field, text] : c.typed)
    d.type(field, text);
  return shownBy(d, c);
}

}  // namespace

TEST(DocumentWindowPanelOrder, EveryCaseShowsWhatItShowsInANewDocumentAfterAnyOther)
{
  const std::vector<PanelCase>& all = cases();
  const int n = static_cast<int>(all.size());
  ASSERT_EQ(n, 7);  // the rounds below need a prime number of cases

  std::vector<std::vector<QString>> fresh;
  for (const PanelCase& c : all) {
    WindowDriver d(referenceTables());
    fresh.push_back(run(d, c));
    if (!c.compared)
      continue;
    EXPECT_TRUE(d.window.statusBar()->currentMessage().isEmpty()) << c.what;
    const double v = d.shown(c.field).toDouble();
    EXPECT_NEAR(v, c.iapws, c.tolerance * c.iapws) << c.what;
  }

  WindowDriver d(referenceTables());
  for (int tab = 0; tab < 6; ++tab)
    d.window.selectTab(tab);  // a document that has shown every panel
  int before = -1;
  for (int step = 1; step < n; ++step) {
    for (int k = 0; k <= n; ++k) {
      const int i = (k * step) % n;
      if (k == n && step < n - 1)
        break;  // the next round starts on this case
      const std::vector<QString> shown = run(d, all[static_cast<std::size_t>(i)]);
      if (all[static_cast<std::size_t>(i)].compared && before >= 0) {
        EXPECT_EQ(shown, fresh[static_cast<std::size_t>(i)])
            << all[static_cast<std::size_t>(i)].what << ", after "
            << all[static_cast<std::size_t>(before)].what;
      }
      before = i;
    }
  }
}
