#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>

#include "kaldux/platform/AtomicFile.h"
#include "kaldux/platform/ExternalProgram.h"
#include "kaldux/platform/Fatal.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/TemporaryFile.h"
#include "TempDir.h"

using namespace kaldux;

TEST(FileName, SuffixesThatStayInTheWorkingDirectory)
{
  struct Case {
    const char* suffix;
    bool accepted;
  } cases[] = {
      {"", true},        {"A1", true},    {"run_2-b.x", true}, {"../x", false},
      {"a/b", false},    {"..", false},   {"a b", false},      {"x;rm", false},
      {"$(id)", false},  {"a\nb", false}, {"é", false},        {"\\x", false},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    auto name = fileNameWithSuffix("satu", c.suffix);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(name.has_value(), c.accepted) << c.suffix;
    if (c.accepted)
      EXPECT_EQ(*name, std::string("satu") + c.suffix);
    else
      EXPECT_NE(err.find("refused"), std::string::npos);
  }
  testing::internal::CaptureStderr();
  EXPECT_FALSE(fileNameWithSuffix("satu", std::string(300, 'a')).has_value());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("too long"), std::string::npos);
}

TEST(NumberFormat, CLocaleAndUnsignedNan)
{
  // whatever the program's locale, numbers print with a point
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  std::string saved = old ? old : "C";
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // may be missing; the test holds either way
  EXPECT_EQ(formatC("%12lg", 1.5), "         1.5");
  EXPECT_EQ(formatC("%lg", printable(-std::numeric_limits<double>::quiet_NaN())), "nan");
  EXPECT_EQ(formatC("%12lg", printable(std::nan(""))), "         nan");
  EXPECT_EQ(formatC("%s", std::string(1000, 'x').c_str()).size(), 1000u);
  double v = 0;
  EXPECT_TRUE(parseLeadingDouble(" +2.5e1xyz", v));
  EXPECT_EQ(v, 25.0);
  EXPECT_FALSE(parseLeadingDouble("abc", v));
  EXPECT_EQ(v, 25.0);
  long i = 0;
  EXPECT_TRUE(parseLeadingInteger("-42 ", i));
  EXPECT_EQ(i, -42);
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(AtomicFile, CommitRenamesAndFailureLeavesNothing)
{
  TempDir dir;
  std::string path = (dir.path() / "data.bin").string();
  const double values[2] = {1.0, 2.0};
  EXPECT_TRUE(AtomicFile::writeWhole(path, values, sizeof values));
  EXPECT_EQ(std::filesystem::file_size(path), sizeof values);

  {  // without commit: neither the file nor a temporary remains
    AtomicFile f;
    ASSERT_TRUE(f.open((dir.path() / "other.bin").string()));
    f.write(values, sizeof values);
  }
  int entries = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.path())) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 1);

  testing::internal::CaptureStderr();
  EXPECT_FALSE(AtomicFile::writeWhole((dir.path() / "missing" / "x.bin").string(), values,
                                      sizeof values));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Cannot write"), std::string::npos);
}

// A private file of TMPDIR, readable back, gone with the object; a directory that cannot take
// it gives a message and no file.
TEST(TemporaryFile, PrivateAndRemoved)
{
  TempDir dir;
  const char* old = std::getenv("TMPDIR");
  const std::string saved = old ? old : "";
  setenv("TMPDIR", dir.path().c_str(), 1);
  std::string path;
  {
    TemporaryFile a, b;
    ASSERT_TRUE(a.create("branch"));
    ASSERT_TRUE(b.create("branch"));
    path = a.path();
    EXPECT_NE(a.path(), b.path());
    EXPECT_EQ(std::filesystem::path(path).parent_path(), dir.path());
    EXPECT_EQ(std::filesystem::path(path).filename().string().rfind("branch", 0), 0u);
    const auto perms = std::filesystem::status(path).permissions();
    EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_read |
                                                       std::filesystem::perms::owner_write);
    std::ofstream(path) << "rows\n";
    EXPECT_EQ(a.read(), "rows\n");
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  setenv("TMPDIR", (dir.path() / "missing").c_str(), 1);
  TemporaryFile c;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(c.create());
  EXPECT_NE(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(c.path().empty());
  if (old)
    setenv("TMPDIR", saved.c_str(), 1);
  else
    unsetenv("TMPDIR");
}

TEST(ExternalProgram, ArgumentVectorNoShell)
{
  EXPECT_TRUE(runProgram({"true"}));
  EXPECT_FALSE(runProgram({"false"}));
  EXPECT_FALSE(runProgram({}));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(runProgram({"kaldux-no-such-program"}));
  testing::internal::GetCapturedStderr();
  // shell syntax in an argument is passed as it is, not interpreted
  TempDir dir;
  std::string marker = (dir.path() / "marker").string();
  EXPECT_TRUE(runProgram({"echo", "; touch " + marker}));
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(ExternalProgram, OffUnlessInteractiveAndSaysSoOnce)
{
  setenv("KALDUX_INTERACTIVE", "0", 1);
  EXPECT_FALSE(interactiveSession());
  testing::internal::CaptureStderr();
  EXPECT_FALSE(runGnuplot("solver.gp"));
  EXPECT_FALSE(runPager("interaction.note"));
  EXPECT_FALSE(openWithDefaultApplication("igor0.itx"));
  std::string err = testing::internal::GetCapturedStderr();
  size_t first = err.find("not started");
  EXPECT_NE(first, std::string::npos);
  EXPECT_EQ(err.find("not started", first + 1), std::string::npos);
}

TEST(FatalDeathTest, EndsWithStatusOneAndTheMessage)
{
  EXPECT_EXIT(fatal(stderr, "Unknown system %s\n", "XY"), testing::ExitedWithCode(1),
              "Unknown system XY");
  EXPECT_EXIT(fatal(), testing::ExitedWithCode(1), "");
}
