// The water-magma program as a user runs it: the menu without arguments, a command's report on
// the standard output, its files in the working directory, and its exit status: 0 when the
// command succeeded, 1 when it refused its inputs or failed (the reason on stderr), 2 for a word
// that is no command.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"

extern char** environ;

namespace {

struct Result {
  int status;  // the exit status, -1 when the program did not exit
  std::string out, err;
};

Result runWaterMagma(std::vector<std::string> words)
{
  words.insert(words.begin(), TAVOL_WATER_MAGMA);
  std::vector<char*> args;
  for (std::string& w : words)
    args.push_back(w.data());
  args.push_back(nullptr);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  pid_t pid = 0;
  int status = -1;
  if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) == 0) {
    int raw = 0;
    while (waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
    }
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  Result r{status, testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
  return r;
}

}  // namespace

TEST(WaterMagmaProgram, MenuAndCommands)
{
  TempDir dir(true);
  const Result menu = runWaterMagma({});
  EXPECT_EQ(menu.status, 0);
  EXPECT_EQ(menu.out.rfind("\n=============================================\n                   Tavol \n",
                           0),
            0u);
  EXPECT_NE(menu.out.find("pv    : Calculate the P-T diagram for an isochoric heating"),
            std::string::npos);

  const Result tp = runWaterMagma({"TP", "1000", "200", "steam"});
  EXPECT_EQ(tp.status, 0);
  EXPECT_NE(tp.out.find("\tExpansion work            : 1458.76 J/g water\n"), std::string::npos)
      << tp.out;

  const Result cycle = runWaterMagma({"pp", "m", "0.7"});
  EXPECT_EQ(cycle.status, 0);
  EXPECT_NE(cycle.out.find("Heating                     : isobaric\n"), std::string::npos);
  EXPECT_NE(cycle.out.find("Irreversible adiabatic case: \n"), std::string::npos);
  for (const char* name : {"isop0", "isos1", "isoss2", "igor0.itx", "igor00.itx"})
    EXPECT_TRUE(std::filesystem::exists(dir.file(name))) << name;
}

TEST(WaterMagmaProgram, ExitStatusOfEachKindOfCommandLine)
{
  // the reproducers of refused inputs and failed solves: a message on stderr, a non-zero status,
  // no result on the standard output and no file in the working directory
  struct Case {
    const char* what;
    std::vector<std::string> words;
    int status;
    const char* said;  // on stderr
  } cases[] = {
      {"the help", {"--help"}, 0, ""},
      {"a word that is no command", {"zz"}, 2, "Unknown command \"zz\"."},
      {"a surface pressure of 0", {"pv", "Psurf", "0"}, 1, "The surface pressure must lie"},
      {"a surface pressure above the critical", {"pv", "Psurf", "300"}, 1,
       "The surface pressure must lie"},
      {"a mass ratio that is no number", {"pv", "m", "nan"}, 1,
       "The value of \"m\" must be a number"},
      {"a negative mass ratio", {"pv", "m", "-1"}, 1, "The water-magma mass ratio"},
      {"a magma temperature that is no number", {"pv", "Tm", "nan"}, 1,
       "The value of \"Tm\" must be a number"},
      {"a magma below absolute zero", {"pp", "Tm", "-300"}, 1, "The magma temperature"},
      {"a diagram without a magma temperature", {"ev", "Tm", "nan"}, 1,
       "The value of \"Tm\" must be a number"},
      {"a state inside the spinodal", {"TV", "300", "30"}, 1, "mechanically unstable"},
      {"a saturation temperature below the triple point", {"psat", "-50"}, 1,
       "psat: the temperature must lie between 0 and"},
      {"a saturation temperature far below it", {"psat", "-100"}, 1, "psat: the temperature"},
      {"a saturation pressure below the triple point", {"tsat", "1e-20"}, 1,
       "tsat: the pressure must lie above 0.00611 bar"},
      {"heating at a negative pressure", {"heat", "-1", "20", "600"}, 1,
       "heat: the pressure must be above 0 bar"},
      {"exsolution at a temperature that is no number", {"exsol", "nan", "1"}, 1,
       "exsol: the temperature must"},
  };
  for (const Case& c : cases) {
    TempDir dir(true);
    const Result r = runWaterMagma(c.words);
    EXPECT_EQ(r.status, c.status) << c.what << ": " << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << c.what << ": " << r.err;
    if (c.status != 0) {
      EXPECT_EQ(r.out.find("work"), std::string::npos) << c.what << ": " << r.out;
      EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << c.what;
    }
  }
}
