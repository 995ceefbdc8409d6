#include <gtest/gtest.h>

#include "gui/log/RtfReader.h"

using namespace tavol;

TEST(RtfReader, Smoke)
{
  EXPECT_EQ(rtfPlainText(readRtf("{\\rtf1 abc\\par}")), "abc\n");
}
#include "gui/log/CLogWindow.h"
TEST(CLogWindow, Smoke)
{
  CLogWindow log;
  log.window();
  log.appendString("abc");
  EXPECT_EQ(log.plainText(), "abc ");
}
