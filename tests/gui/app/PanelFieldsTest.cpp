#include "gui/app/PanelFields.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <set>

using namespace tavol;

TEST(PanelFields, TheFieldTableNamesEachFieldOnceWithAFormatAndItsStepper)
{
  std::set<std::string> names, steppers;
  for (const PanelField& f : panelFieldTable()) {
    EXPECT_TRUE(names.insert(f.name).second) << f.name;
    EXPECT_EQ(f.format[0], '%') << f.name;
    if (*f.stepper) {
      EXPECT_TRUE(steppers.insert(f.stepper).second) << f.stepper;
    }
  }
  PanelFields fields;
  for (const std::string& s : steppers)
    EXPECT_NE(fields.stepper(s), nullptr) << s;
  EXPECT_EQ(fields.stepper("nothing"), nullptr);
}

TEST(PanelFields, ValuesAreReadAsShown)
{
  PanelFields f;
  struct Case {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"200", 200.0},   {" 473.15 ", 473.15}, {"+1e5", 1e5},         {"-0.5", -0.5},
      {"", {}},         {"   ", {}},          {"abc", {}},           {"12abc", {}},
      {"1,5", {}},      {"nan", {}},          {"inf", {}},           {"1e999", {}},
      {"0x10", {}},     {"- 3", {}},
  };
  for (const Case& c : cases) {
    f.setText("mTsat", c.text);
    EXPECT_EQ(f.value("mTsat"), c.value) << "'" << c.text << "'";
  }
  EXPECT_EQ(f.value("noSuchField"), std::nullopt);
}

TEST(PanelFields, ValuesAreShownInTheFieldsFormatInTheCLocale)
{
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // a decimal-comma locale, when installed
  PanelFields f;
  f.setValue("mTsatK", 473.15);
  f.setValue("mDepth", 200e5 / (2700 * 9.81));
  f.setValue("mLiqVsat", 19.6518);
  f.setValue("mWrevliq", 123.4567);
  f.setValue("mUliq", 1e300 * 1e300);  // not finite: empty
  std::setlocale(LC_NUMERIC, previous.c_str());
  EXPECT_EQ(f.text("mTsatK"), "473.15");
  EXPECT_EQ(f.text("mDepth"), "755.0874014");
  EXPECT_EQ(f.text("mLiqVsat"), "19.6518");
  EXPECT_EQ(f.text("mWrevliq"), "123.457");
  EXPECT_EQ(f.text("mUliq"), "");
  f.setValue("mUliq", std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(f.text("mUliq"), "");
}

TEST(PanelFields, ChoicesStartUnsetAndFieldsStartEditableWhenTheyAreInputs)
{
  PanelFields f;
  EXPECT_EQ(f.choice("mFixTsat"), -1);       // a radio matrix with no cell selected
  EXPECT_EQ(f.choice("mUseEnthalpy"), 0);    // a check box off
  EXPECT_TRUE(f.isEditable("mPsat"));
  EXPECT_FALSE(f.isEditable("mWrevliq"));
  f.setEditable("mPsat", false);
  EXPECT_FALSE(f.isEditable("mPsat"));
  f.setText("unknown", "1");
  EXPECT_EQ(f.text("unknown"), "");
}

TEST(PanelFields, SelectionListsStartWithNoRowAndKeepOneRow)
{
  PanelFields f;
  for (const SelectionList& l : selectionListTable())
    EXPECT_EQ(f.selectedRow(l.name), -1) << l.name;
  f.setSelectedRow("mChoiceView", 3);
  EXPECT_EQ(f.selectedRow("mChoiceView"), 3);
  f.setSelectedRow("mChoiceView", 0);  // replaces the previous row
  EXPECT_EQ(f.selectedRow("mChoiceView"), 0);
  f.setSelectedRow("mChoiceView", -7);  // any negative row selects none
  EXPECT_EQ(f.selectedRow("mChoiceView"), -1);
  f.setSelectedRow("noSuchList", 2);
  EXPECT_EQ(f.selectedRow("noSuchList"), -1);
}
