#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kaldux/eos/anderko/Anderko.h"
#include "kaldux/eos/anderko/AnderkoH2O.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/water/WagnerPruss.h"

using namespace kaldux;

namespace {

// Each name and the liquid model it makes: the class, the model name, the system code and the
// components.
TEST(FluidPhaseGetEOS, NamesMakeTheirModels)
{
  enum Kind { kWagner, kAnderkoH2O, kAnderko };
  const struct {
    const char* name;
    Kind kind;
    const char* modelName;
    int code;
    std::vector<std::string> components;
  } cases[] = {
      {"wagner", kWagner, "Wagner & Pruss", 0, {"H2O"}},
      {"AnderkoH2O", kAnderkoH2O, "Anderko H2O", 0, {"H2O"}},
      {"hnc", kAnderko, "noname", 21, {"H2O", "NaCl", "CH4"}},
      {"hn", kAnderko, "noname", 10, {"H2O", "NaCl"}},
      {"hk", kAnderko, "noname", 13, {"H2O", "KCl"}},
      {"NaCl", kAnderko, "noname", 4, {"NaCl"}},
      {"KCl", kAnderko, "noname", 5, {"KCl"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<FluidPhase> model(FluidPhase::getEOS(c.name));
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->phaseKind, kLiquid);
    EXPECT_STREQ(model->getModelName(), c.modelName);
    EXPECT_EQ(model->systemCode, c.code);
    switch (c.kind) {
    case kWagner: EXPECT_NE(dynamic_cast<WagnerPruss*>(model.get()), nullptr); break;
    case kAnderkoH2O: EXPECT_NE(dynamic_cast<AnderkoH2O*>(model.get()), nullptr); break;
    case kAnderko: EXPECT_NE(dynamic_cast<Anderko*>(model.get()), nullptr); break;
    }
    ASSERT_EQ(model->n, static_cast<int>(c.components.size()));
    for (int i = 0; i < model->n; ++i)
      EXPECT_EQ(model->componentName[i], c.components[static_cast<size_t>(i)]);
  }
}

// H2O-NaCl-KCl lacks the dispersion factors of the three salts and water together: the model
// says so and no object is returned. Other names, in another letter case, empty or null, give
// none, silently.
TEST(FluidPhaseGetEOS, RefusedSystemAndUnknownNamesGiveNoModel)
{
  testing::internal::CaptureStderr();
  EXPECT_EQ(FluidPhase::getEOS("hnk"), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Anderko system type 31 not implemented\n");
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  for (const char* name : {"Wagner", "WAGNER", "HN", "nacl", "anderkoH2O", "", "hn ", "h",
                           "H2O-NaCl", "Wagner & Pruss"})
    EXPECT_EQ(FluidPhase::getEOS(name), nullptr) << name;
  EXPECT_EQ(FluidPhase::getEOS(nullptr), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Each call makes a new object of its own: a change of one leaves the other as it was.
TEST(FluidPhaseGetEOS, EachCallMakesAnIndependentModel)
{
  std::unique_ptr<FluidPhase> a(FluidPhase::getEOS("hn"));
  std::unique_ptr<FluidPhase> b(FluidPhase::getEOS("hn"));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a.get(), b.get());
  EXPECT_NE(a->interactions[0], b->interactions[0]);
  a->composition({0.9, 0.1});
  a->temperature(700);
  a->volume(4e-5);
  a->calculate_pressure();
  b->composition({0.99, 0.01});
  b->temperature(800);
  b->volume(1e-4);
  b->calculate_pressure();
  const double P = a->P;
  b.reset();
  a->calculate_pressure();
  EXPECT_EQ(a->P, P);
  EXPECT_EQ(a->x[1], 0.1);
}

}  // namespace
