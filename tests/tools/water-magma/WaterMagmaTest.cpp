// The water-magma program as a user runs it: the menu without arguments, a command's report on
// the standard output, its files in the working directory and a clean exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "kaldux/platform/ExternalProgram.h"

namespace {

struct Result {
  bool ok;
  std::string out;
};

Result runWaterMagma(std::vector<std::string> words)
{
  words.insert(words.begin(), TAVOL_WATER_MAGMA);
  testing::internal::CaptureStdout();
  const bool ok = kaldux::runProgram(words);
  return {ok, testing::internal::GetCapturedStdout()};
}

}  // namespace

TEST(WaterMagmaProgram, MenuAndCommands)
{
  TempDir dir(true);
  const Result menu = runWaterMagma({});
  EXPECT_TRUE(menu.ok);
  EXPECT_EQ(menu.out.rfind("\n=============================================\n                   Tavol \n",
                           0),
            0u);
  EXPECT_NE(menu.out.find("pv    : Calculate the P-T diagram for an isochoric heating"),
            std::string::npos);

  const Result tp = runWaterMagma({"TP", "1000", "200", "steam"});
  EXPECT_TRUE(tp.ok);
  EXPECT_NE(tp.out.find("\tExpansion work            : 1458.76 J/g water\n"), std::string::npos)
      << tp.out;

  const Result cycle = runWaterMagma({"pp", "m", "0.7"});
  EXPECT_TRUE(cycle.ok);
  EXPECT_NE(cycle.out.find("Heating                     : isobaric\n"), std::string::npos);
  EXPECT_NE(cycle.out.find("Irreversible adiabatic case: \n"), std::string::npos);
  for (const char* name : {"isop0", "isos1", "isoss2", "igor0.itx", "igor00.itx"})
    EXPECT_TRUE(std::filesystem::exists(dir.file(name))) << name;
}
