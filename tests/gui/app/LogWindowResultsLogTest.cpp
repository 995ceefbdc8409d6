/*
 * Sends plain and RTF text through the results log and reads both back from the shared log window.
 */
#include "gui/app/LogWindowResultsLog.h"

#include <gtest/gtest.h>

#include "gui/log/CLogWindow.h"

using namespace tavol;

TEST(LogWindowResultsLog, LibraryReportsReachTheSharedLogWindow)
{
  LogWindowResultsLog log;
  CLogWindow* window = CLogWindow::sharedLogWindowCtroller();
  // The window is shared, so text left from before would break the startsWith check.
  window->clearText();
  EXPECT_EQ(log.isVisible(), window->isVisible());
  log.appendFormat1("T (K)   : %.3f", 473.15);
  log.beginEditingRTF();
  log.appendRTF("\\b Steam\\b0\\par");
  log.endEditingRTF();
  log.scrollToEnd();
  const QString text = window->plainText();
  EXPECT_TRUE(text.startsWith("T (K)   : 473.150\n")) << text.toStdString();
  EXPECT_TRUE(text.contains("Steam")) << text.toStdString();
}
