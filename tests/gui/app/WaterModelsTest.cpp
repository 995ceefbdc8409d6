/*
 * Checks how water models are identified and built. The number is the key: stored names turn into
 * numbers, numbers give back names and labels, and createWaterModel turns a number into a
 * kaldux::WaterEOS. Unknown names and numbers outside 0 to 6 fall back to model 0.
 */
#include "gui/app/WaterModels.h"

#include <gtest/gtest.h>

using namespace tavol;

TEST(WaterModels, NamesNumbersAndLabels)
{
  struct Case {
    int number;
    const char* name;
    const char* label;
  } cases[] = {
      {0, "WagnerPruss", "Wagner & Pruss"},
      {1, "AnderkoPitzer", "Anderko H2O (IAPWS-95 ideal gas)"},
      {2, "Hill", "Hill (below 530 K)"},
      {3, "SaulWagner", "Saul and Wagner"},
      {4, "HaarGallagherKell", "Haar-Gallagher-Kell"},
      {5, "Keenan", "Keenan"},
      {6, "Duan", "Duan (IAPWS-95 ideal gas)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(waterModelNumberOfName(c.name), c.number);
    EXPECT_STREQ(waterModelStoredName(c.number), c.name);
    EXPECT_STREQ(waterModelLabel(c.number), c.label);
  }
  // anything else is the reference model; names compare case-sensitively
  for (const char* other : {"wagnerpruss", "", "HILL", "Wagner & Pruss"})
    EXPECT_EQ(waterModelNumberOfName(other), 0) << other;
  for (int n : {-1, 7, 1000})
    EXPECT_STREQ(waterModelLabel(n), "Wagner & Pruss");
}

TEST(WaterModels, TheModelsOfThisVersionAreOffered)
{
  // Sized by kWaterModelCount: if the count grows, the added entries are false until listed here;
  // if it shrinks, the initializer no longer compiles.
  const bool available[kWaterModelCount] = {true, true, true, true, true, true, true};
  for (int n = 0; n < kWaterModelCount; ++n) {
    EXPECT_EQ(isWaterModelAvailable(n), available[n]) << n;
    EXPECT_EQ(createWaterModel(n) != nullptr, available[n]) << n;
  }
}

TEST(WaterModels, EachModelIsBuiltAsALiquid)
{
  struct Case {
    int number;
    // This is the model object's own name, not the label: number 2 gives "Hill" here but "Hill
    // (below 530 K)" from waterModelLabel.
    const char* modelName;
  } cases[] = {{0, "Wagner & Pruss"}, {-1, "Wagner & Pruss"}, {7, "Wagner & Pruss"},
               {1, "Anderko H2O"}, {2, "Hill"}, {3, "Saul and Wagner"},
               {4, "Haar-Gallagher-Kell"}, {5, "Keenan"}, {6, "Duan"}};
  for (const Case& c : cases) {
    const std::unique_ptr<kaldux::WaterEOS> model = createWaterModel(c.number);
    // ASSERT ends the test on null, since the lines below dereference the model.
    ASSERT_NE(model, nullptr) << c.number;
    EXPECT_EQ(model->phaseKind, kaldux::kLiquid);
    EXPECT_STREQ(model->getModelName(), c.modelName);
    EXPECT_DOUBLE_EQ(model->M, 0.018015268);
  }
}
