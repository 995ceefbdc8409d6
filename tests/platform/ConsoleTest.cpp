// The console's answers: lines and words as typed, and an answer of more than a few kB (input
// without end: /dev/zero grew a reader to the memory limit) refused, the input ending there.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "ConsoleFeed.h"
#include "kaldux/platform/Console.h"

using namespace kaldux;

TEST(Console, LinesAndWordsAsTyped)
{
  ConsoleFeed feed("first line\r\n\n  300   1e5\nlast");
  std::string text;
  ASSERT_TRUE(readConsoleLine(text));
  EXPECT_EQ(text, "first line");
  ASSERT_TRUE(readConsoleLine(text));
  EXPECT_EQ(text, "");
  ASSERT_TRUE(readConsoleToken(text));
  EXPECT_EQ(text, "300");
  ASSERT_TRUE(readConsoleToken(text));
  EXPECT_EQ(text, "1e5");
  ASSERT_TRUE(readConsoleLine(text));
  EXPECT_EQ(text, "") << "the rest of the line after the word";
  ASSERT_TRUE(readConsoleLine(text));
  EXPECT_EQ(text, "last");
  EXPECT_FALSE(readConsoleLine(text));
  EXPECT_FALSE(readConsoleToken(text));
  EXPECT_FALSE(consoleInputRefused());
}

// An answer at the bound is taken; one byte more is refused with a message, and nothing is
// read after it: the questions that follow take no default from it either.
TEST(Console, AnAnswerOverTheBoundEndsTheInput)
{
  const std::string longest(kLongestConsoleAnswer, '7');
  struct Case {
    const char* what;
    std::string input;
    bool token;
    bool taken;
  } cases[] = {
      {"a line at the bound", longest + "\n2\n", false, true},
      {"a word at the bound", longest + " 2\n", true, true},
      {"a line without end", std::string(3 * kLongestConsoleAnswer, '\0'), false, false},
      {"a word without end", std::string(3 * kLongestConsoleAnswer, '\0'), true, false},
      {"blanks without end", std::string(3 * kLongestConsoleAnswer, '\n'), true, false},
      {"a line one over", longest + "7\n2\n", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ConsoleFeed feed(c.input);
    std::string text;
    testing::internal::CaptureStderr();
    const bool read = c.token ? readConsoleToken(text) : readConsoleLine(text);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(read, c.taken);
    EXPECT_EQ(consoleInputRefused(), !c.taken);
    if (c.taken) {
      EXPECT_EQ(text, longest);
      EXPECT_EQ(said, "");
      ASSERT_TRUE(readConsoleToken(text));
      EXPECT_EQ(text, "2");
    } else {
      EXPECT_NE(said.find("An answer of more than 4096 characters is refused"),
                std::string::npos)
          << said;
      EXPECT_FALSE(readConsoleLine(text));
      EXPECT_FALSE(readConsoleToken(text));
      EXPECT_LE(feed.stream().tellg(), static_cast<std::streamoff>(kLongestConsoleAnswer + 2))
          << "read no further than the bound";
    }
  }
  ConsoleFeed fresh("5\n");
  EXPECT_FALSE(consoleInputRefused()) << "a new input has refused nothing";
}
