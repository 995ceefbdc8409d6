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
      {0, "WagnerPruss", "Wagner & Pruss"}, {1, "AnderkoPitzer", "Anderko H2O"},
      {2, "Hill", "Hill"},                  {3, "SaulWagner", "Saul and Wagner"},
      {4, "HaarGallagherKell", "Haar-Gallagher-Kell"},
      {5, "Keenan", "Keenan"},              {6, "Duan", "Duan"},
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

TEST(WaterModels, OnlyTheReferenceModelIsOffered)
{
  EXPECT_TRUE(isWaterModelAvailable(0));
  for (int n = 1; n <= 6; ++n) {
    EXPECT_FALSE(isWaterModelAvailable(n)) << n;
    EXPECT_EQ(createWaterModel(n), nullptr) << n;
  }
}

TEST(WaterModels, TheReferenceModelIsBuiltAsALiquid)
{
  for (int n : {0, -1, 7}) {
    const std::unique_ptr<kaldux::WaterEOS> model = createWaterModel(n);
    ASSERT_NE(model, nullptr) << n;
    EXPECT_EQ(model->phaseKind, kaldux::kLiquid);
    EXPECT_STREQ(model->getModelName(), "Wagner & Pruss");
    EXPECT_DOUBLE_EQ(model->M, 0.018015268);
  }
}
