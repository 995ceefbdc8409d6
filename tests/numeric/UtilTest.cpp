/*
 * Feeds scripted text to the console question helpers and compares the answers, defaults included,
 * then checks the Macintosh form of the working directory and the clamping of integers. A feed
 * object stays in scope for the reads it serves, and successive reads continue through the same
 * text.
 */
#include "kaldux/numeric/Util.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "ConsoleFeed.h"

using namespace kaldux;

TEST(ConsoleInput, IntegersWithDefaults)
{
  struct Case {
    const char* input;
    int expected;
    const char* what;
  } cases[] = {
      {"\n", 7, "empty line gives the default"},
      {"12\n", 12, "a number"},
      {"abc\n", 0, "text that is no number gives 0"},
      {"  -3 apples\n", -3, "leading blanks and trailing text"},
      {"\r\n", 7, "a carriage return line is empty"},
      {"", 7, "end of input gives the default"},
      {"99999999999999999999\n", 0, "out of range is no number"},
  };
  for (const Case& c : cases) {
    ConsoleFeed feed(c.input);
    EXPECT_EQ(getInteger(7), c.expected) << c.what;
  }
}

TEST(ConsoleInput, DoublesWithDefaults)
{
  struct Case {
    const char* input;
    double expected;
  } cases[] = {
      {"\n", 2.5}, {"1e3\n", 1000.0}, {"x\n", 0.0}, {"", 2.5}, {"-0.25kg\n", -0.25},
  };
  for (const Case& c : cases) {
    ConsoleFeed feed(c.input);
    EXPECT_EQ(getDouble(2.5), c.expected) << c.input;
  }
  // a line far longer than an answer may be (input without end grew to the memory limit) is
  // refused, with a message: the input ends there, and the questions take their defaults
  ConsoleFeed feed(std::string(10000, '7').append("\n5\n"));
  testing::internal::CaptureStderr();
  EXPECT_EQ(getDouble(-1), -1.0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("An answer of more than 4096 characters "
                                                        "is refused"),
            std::string::npos);
  // The line with 5 still follows in the text, so getting -2 shows that the refusal ended the
  // input.
  EXPECT_EQ(getDouble(-2), -2.0);
}

TEST(ConsoleInput, CharTakesTheFirstCharacterAndConsumesTheLine)
{
  ConsoleFeed feed("n\n\nyes\n");
  EXPECT_EQ(getChar('y'), 'n');
  EXPECT_EQ(getChar('y'), 'y');  // empty line
  EXPECT_EQ(getChar('q'), 'y');  // "yes": first character
  // Had the read of "yes" left its tail behind, this would give 'e' instead of the default.
  EXPECT_EQ(getChar('z'), 'z');  // end of input
}

TEST(Util, MacIgorDirectory)
{
  auto saved = std::filesystem::current_path();
  auto dir = std::filesystem::temp_directory_path() / "kaldux_igor_dir";
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);
  std::string expected = "Macintosh HD";
  // The path is read back because the system may report it with links resolved. For example,
  // /tmp/kaldux_igor_dir becomes Macintosh HD:tmp:kaldux_igor_dir: with a closing colon.
  for (char c : std::filesystem::current_path().string())
    expected += c == '/' ? ':' : c;
  expected += ':';
  EXPECT_EQ(getMacIgorDir(), expected);
  // The working directory belongs to the whole process, so it is restored before the temporary one
  // is removed.
  std::filesystem::current_path(saved);
  std::filesystem::remove(dir);
}

TEST(Util, NormalizeClamps)
{
  EXPECT_EQ(normalize(5, 0, 3), 3);
  EXPECT_EQ(normalize(-1, 0, 3), 0);
  EXPECT_EQ(normalize(2, 0, 3), 2);
}
