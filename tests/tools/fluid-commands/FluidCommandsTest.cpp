// The fluid-commands program as a user runs it: a state on the reference model, a command on
// another model of the preferences, and the refusals of its command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "kaldux/platform/ExternalProgram.h"

namespace {

struct Result {
  bool ok;
  std::string out, err;
};

Result runFluidCommands(std::vector<std::string> words)
{
  words.insert(words.begin(), TAVOL_FLUID_COMMANDS);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const bool ok = kaldux::runProgram(words);
  Result r{ok, testing::internal::GetCapturedStdout(), ""};
  r.err = testing::internal::GetCapturedStderr();
  return r;
}

}  // namespace

TEST(FluidCommandsProgram, StatesAndRefusals)
{
  TempDir dir(true);
  // liquid water at 300 K and 1 bar: 18.07 cm3/mol (IAPWS-95: 996.56 kg/m3)
  const Result tp = runFluidCommands({"TP", "300", "1"});
  EXPECT_TRUE(tp.ok) << tp.err;
  EXPECT_NE(tp.out.find("** T    300.00 K"), std::string::npos) << tp.out;
  EXPECT_NE(tp.out.find("-> rho   996.5"), std::string::npos) << tp.out;
  EXPECT_NE(tp.out.find("\nTime "), std::string::npos);

  const Result keenan = runFluidCommands({"--model", "Keenan", "TP", "300", "1"});
  EXPECT_TRUE(keenan.ok) << keenan.err;
  EXPECT_NE(keenan.out.find("** T    300.00 K"), std::string::npos) << keenan.out;

  struct Case {
    const char* name;
    std::vector<std::string> words;
    const char* message;
  } cases[] = {
      {"unknown model", {"--model", "Steam67", "TP", "300", "1"}, "no water model named \"Steam67\""},
      {"no words", {}, "usage"},
      {"a model and no words", {"--model", "Hill"}, "usage"},
      {"no model name", {"--model"}, "usage"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = runFluidCommands(c.words);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

TEST(FluidCommandsProgram, AStateAtTemperatureAndPressureIsTheStableOne)
{
  // at 573.15 K and 1 bar steam is stable (IAPWS-95: 0.3790 kg/m3), not the superheated
  // liquid of 712 kg/m3; at 100 bar the liquid is (IAPWS-95: 715.3 kg/m3)
  TempDir dir(true);
  const Result steam = runFluidCommands({"TP", "573.15", "1"});
  EXPECT_TRUE(steam.ok) << steam.err;
  EXPECT_NE(steam.out.find("-> rho     0.37"), std::string::npos) << steam.out;
  const Result liquid = runFluidCommands({"TP", "573.15", "100"});
  EXPECT_TRUE(liquid.ok) << liquid.err;
  EXPECT_NE(liquid.out.find("-> rho   715.28"), std::string::npos) << liquid.out;
}
