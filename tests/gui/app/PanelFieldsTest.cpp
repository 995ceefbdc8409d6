#include "gui/app/PanelFields.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// A later step takes a result as computed, not as its rounded text shows it, while the field
// still shows that result; text written over it or a clear leaves only what is shown.
TEST(PanelFields, TheExactValueIsTheOneComputedWhileTheFieldShowsIt)
{
  PanelFields f;
  f.setValue("mExsolWork", 409.34757150867216);  // "%.3f"
  ASSERT_EQ(f.text("mExsolWork"), "409.348");
  EXPECT_EQ(f.value("mExsolWork"), 409.348) << "read as shown";
  EXPECT_EQ(f.exactValue("mExsolWork"), 409.34757150867216) << "as computed";
  f.setText("mExsolWork", "409.348");
  EXPECT_EQ(f.exactValue("mExsolWork"), 409.348) << "text written over it";
  f.setValue("mExsolWork", 1.23456);
  f.clear("mExsolWork");
  EXPECT_EQ(f.exactValue("mExsolWork"), std::nullopt) << "cleared";
  f.setValue("mExsolWork", 1.23456);
  f.setValue("mExsolWork", std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(f.exactValue("mExsolWork"), std::nullopt) << "no number computed";
  f.setText("mTsat", "150");
  EXPECT_EQ(f.exactValue("mTsat"), 150.0) << "typed";
  f.setValue("noSuchField", 1.5);
  EXPECT_EQ(f.exactValue("noSuchField"), std::nullopt);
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

// A value that rounds to zero at a field's digits shows 0 with no sign, in every field;
// one that does not keeps its sign.
TEST(PanelFields, AValueRoundingToZeroShowsNoSign)
{
  PanelFields f;
  for (const PanelField& field : panelFieldTable()) {
    const std::string zero = PanelFields::format(field.format, 0.0);
    // fixed-point formats round these to zero; %g shows all but -0 as they are
    const bool fixed = std::string(field.format).back() == 'f';
    for (double tiny : {-0.0, -1e-300, -4e-11}) {
      if (tiny != 0 && !fixed)
        continue;
      f.setValue(field.name, tiny);
      EXPECT_EQ(f.text(field.name), zero) << field.name << " " << tiny;
    }
  }
  const struct {
    const char* format;
    double value;
    const char* shown;
  } cases[] = {
      {"%.3f", -0.0004, "0.000"},   {"%.3f", -0.0005001, "-0.001"}, {"%.4f", -1e-9, "0.0000"},
      {"%.2f", -0.004999, "0.00"},  {"%.3f", -12.5, "-12.500"},     {"%.10g", -1e-20, "-1e-20"},
      {"%.10g", -0.0, "0"},         {"%.3f", 0.0004, "0.000"},      {"%.10g", -2.5, "-2.5"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PanelFields::format(c.format, c.value), c.shown) << c.format << " " << c.value;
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

// The one place a field is refused: the message names the field and what to write, and the
// fields of the same quantity in another unit are emptied, no other.
TEST(PanelFields, ARefusedInputIsNamedWithItsCureAndItsOtherUnitsEmptied)
{
  const struct {
    const char* field;
    const char* text;
    const char* said;  // "" for a number
  } cases[] = {
      {"mGravity", "9,81", "g (m/s2) \"9,81\" is not a number: write it with a decimal point, 9.81."},
      {"mTsat", "abc", "T (°C) \"abc\" is not a number: write a number with a decimal point, "
                       "such as 1.5 or 2e3."},
      {"mTsat", "  ", "T (°C) is empty: type a number, such as 1.5 or 2e3."},
      {"mCalDzeta", "0,5,1", "Dzeta \"0,5,1\" is not a number: write a number with a decimal "
                             "point, such as 1.5 or 2e3."},
      {"mMetaSs", "1e", "S (J/(g K)) \"1e\" is not a number: write a number with a decimal "
                        "point, such as 1.5 or 2e3."},
      {"mTsat", "150", ""},
  };
  for (const auto& c : cases) {
    PanelFields f;
    for (const char* name : {"mTsat", "mTsatK", "mPsat", "mMetaS", "mMetaSs", "mGravity"})
      f.setText(name, "1");
    f.setText(c.field, c.text);
    std::string refusal;
    const std::optional<double> v = f.readInput(c.field, refusal);
    EXPECT_EQ(refusal, c.said) << c.field << " " << c.text;
    EXPECT_EQ(v.has_value(), *c.said == 0) << c.field;
    for (const char* name : {"mTsat", "mTsatK", "mPsat", "mMetaS", "mMetaSs", "mGravity"}) {
      const std::vector<const char*> others = companionFields(c.field);
      const bool companion =
          std::find_if(others.begin(), others.end(), [name](const char* o) {
            return std::string(o) == name;
          }) != others.end();
      if (name != std::string(c.field)) {
        EXPECT_EQ(f.text(name), companion && *c.said ? "" : "1") << c.field << ": " << name;
      }
    }
  }
  PanelFields f;
  f.setText("mHeatingTK0", "-1");
  std::string refusal;
  EXPECT_EQ(readLeadingTemperature(f, "mHeatingT0", "mHeatingTK0", true, refusal), std::nullopt);
  EXPECT_EQ(refusal, "Initial T (K) must be above 0.");
  EXPECT_EQ(f.text("mHeatingT0"), "");
  // a field that cannot be typed into has no live stepper
  f.setEditable("mGravity", false);
  EXPECT_FALSE(f.stepper("mSpinGravity")->enabled);
  f.setEditable("mGravity", true);
  EXPECT_TRUE(f.stepper("mSpinGravity")->enabled);
}
