#include "gui/app/SaturationPanel.h"

#include <gtest/gtest.h>

#include "gui/app/DocumentCore.h"

using namespace tavol;

TEST(SaturationPanel, WithoutItsCalculationTheResultFieldsAreEmptiedAndTheInputsKept)
{
  DocumentCore doc(0, nullptr);
  doc.setDefaultValues();
  for (const char* field : saturationResultFields())
    doc.fields().setText(field, "999");
  const SaturationOutcome outcome =
      calculateSaturationProperties(doc, SaturationSender::CelsiusField);
  if (outcome.calculated)
    GTEST_SKIP() << "the calculation is in place";
  EXPECT_FALSE(outcome.record.has_value());
  EXPECT_TRUE(outcome.workMarkers.empty());
  EXPECT_FALSE(outcome.ptSelection.has_value());
  EXPECT_FALSE(outcome.message.empty());
  for (const char* field : saturationResultFields())
    EXPECT_EQ(doc.fields().text(field), "") << field;
  EXPECT_EQ(doc.fields().text("mTsat"), "200");
  EXPECT_EQ(doc.fields().text("mPex"), "1");
  EXPECT_EQ(saturationResultFields().size(), 61u);
}

TEST(SaturationPanel, SteppersWriteTheirFields)
{
  DocumentCore doc(0, nullptr);
  doc.setDefaultValues();
  PanelFields& f = doc.fields();
  struct Case {
    const char* stepper;
    double value;
    SaturationStepAction action;
    std::vector<std::pair<const char*, const char*>> shown;
    std::vector<std::pair<const char*, double>> steppers;
  } cases[] = {
      {"mSpinTsat", 150, SaturationStepAction::Calculate,
       {{"mTsat", "150"}, {"mTsatK", "423.15"}}, {{"mSpinTsatK", 423.15}}},
      {"mSpinTsatK", 373.15, SaturationStepAction::Calculate,
       {{"mTsatK", "373.15"}, {"mTsat", "100"}}, {{"mSpinTsat", 100}}},
      {"mGasWtSpin", 20, SaturationStepAction::Calculate, {{"mGasWt", "20"}, {"mFv0", "20"}},
       {{"mSpinFv0", 20}}},
      {"mSpinFv0", 70, SaturationStepAction::Calculate, {{"mFv0", "70"}, {"mGasWt", "70"}},
       {{"mGasWtSpin", 70}}},
      {"mSpinPex", 2.5, SaturationStepAction::ChangePex, {{"mPex", "2.5"}}, {}},
      {"mSpinDepth", 300, SaturationStepAction::Calculate, {{"mDepth", "300"}}, {}},
      {"mSpinPsat", 10, SaturationStepAction::Calculate, {{"mPsat", "10"}}, {}},
      {"mSpinExpaT3", 10, SaturationStepAction::None, {}, {}},  // another panel's stepper
  };
  for (const Case& c : cases) {
    f.stepper(c.stepper)->value = c.value;
    EXPECT_EQ(applySaturationStepper(doc, c.stepper), c.action) << c.stepper;
    for (const auto& [field, text] : c.shown)
      EXPECT_EQ(f.text(field), text) << c.stepper << " " << field;
    for (const auto& [stepper, value] : c.steppers)
      EXPECT_DOUBLE_EQ(f.stepper(stepper)->value, value) << c.stepper << " " << stepper;
  }
}
