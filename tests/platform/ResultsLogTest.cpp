/*
 * Checks what results logs do with the text sent to them, both a recording log and one that writes
 * to a stream. Registration nests: when an inner scope ends, the outer log is current again. Plain
 * text goes out at once, while rich text is gathered between the begin and end calls and comes out
 * as one piece, after plain text sent meanwhile.
 */
#include "kaldux/platform/ResultsLog.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "RecordingResultsLog.h"
#include "TempDir.h"

using namespace kaldux;

TEST(ResultsLog, RegistrationReturnsThePreviousLogAndNullMeansNone)
{
  RecordingResultsLog a, b;
  ResultsLog* before = resultsLog();
  {
    ScopedResultsLog scopeA(&a);
    EXPECT_EQ(resultsLog(), &a);
    {
      ScopedResultsLog scopeB(&b);
      EXPECT_EQ(resultsLog(), &b);
    }
    EXPECT_EQ(resultsLog(), &a);
  }
  EXPECT_EQ(resultsLog(), before);
}

TEST(ResultsLog, FormatsInTheCLocaleWithTheirLineFeeds)
{
  const char* saved = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because a later setlocale call may overwrite the string it returned, and the locale is
  // restored from it below.
  const std::string previous = saved ? saved : "C";
  // a decimal-comma locale when the machine has one; the log must still print points
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  RecordingResultsLog log;
  log.appendFormat("T : %.2f", 373.15);
  log.appendFormat1("P : %8.3f bar", 1.0);
  log.appendFormat2("%d", 7);
  log.appendFormat3("x");
  log.appendString1("end");
  std::setlocale(LC_NUMERIC, previous.c_str());
  // appendFormat adds no line feed, variants 1, 2 and 3 add that many, and appendString1 adds one:
  // two blank lines follow the x.
  EXPECT_EQ(log.plainText(), "T : 373.15P :    1.000 bar\n7\n\nx\n\n\nend\n");
}

TEST(ResultsLog, RichTextGoesInBlocksOnly)
{
  RecordingResultsLog log;
  log.appendRTF("{\\b lost}");  // outside a block
  log.beginEditingRTF();
  log.appendRTF("\\cf2 ");
  log.appendRTFormat("W = %.1f\\par", 12.25);
  log.endEditingRTF();
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0].kind, RecordingResultsLog::Entry::RtfBlock);
  // 12.25 is exact in binary, so one decimal is a tie, rounded to the even digit: 12.2.
  EXPECT_EQ(log.entries[0].text, "\\cf2 W = 12.2\\par");
}

TEST(PlainTextResultsLog, RichTextBecomesText)
{
  // The space ending a control word is not text, so "\\f1 x" gives "x".
  struct Case {
    const char* rtf;
    const char* text;
  } cases[] = {
      {"\\ul\\b Saturation properties \\ulnone\\b0 \\par\\par", "Saturation properties \n\n"},
      {"{\\cf2 Reversible}\\tab 1.5\\line", "Reversible\t1.5\n"},
      {"a \\\\ b \\{c\\}", "a \\ b {c}"},
      {"T (\\'b0C)", "T (\xC2\xB0" "C)"},
      {"\\fs24\\f1 x\\f0 y", "xy"},
      {"\\cf-1 z\\", "z"},  // a trailing backslash is dropped
      {"line\r\nbreaks", "linebreaks"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlainTextResultsLog::plainTextOfRtf(c.rtf), c.text) << c.rtf;
}

TEST(PlainTextResultsLog, WritesLinesAndBlocksInOrder)
{
  TempDir dir;
  const std::string path = dir.file("log.txt");
  std::FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  {
    PlainTextResultsLog log(f);
    EXPECT_TRUE(log.isVisible());
    log.beginEditingRTF();
    log.appendRTF("\\b Steam\\b0\\par");
    log.appendString("ignored? no: plain text is written at once\n");
    log.endEditingRTF();
    log.appendFormat1("V : %12.3f", 30.5);
    log.scrollToEnd();
  }
  // Closing flushes the stream's buffer, so it has to come before the file is read back.
  std::fclose(f);
  std::ifstream in(path);
  std::stringstream all;
  all << in.rdbuf();
  EXPECT_EQ(all.str(),
            "ignored? no: plain text is written at once\nSteam\nV :       30.500\n");
}
