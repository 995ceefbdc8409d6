#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "gui/common/FontFallback.h"
#include "gui/log/CLogWindow.h"

using namespace tavol;

namespace {

// The character format at a position of the log's text.
QTextCharFormat formatAt(const CLogWindow& log, int position)
{
  QTextCursor c(log.document());
  c.setPosition(position + 1);
  return c.charFormat();
}

QString family(const QTextCharFormat& f)
{
  return f.font().family();
}

QString courierNew()
{
  return resolveFontFamily("Courier New");
}

QString courier()
{
  return resolveFontFamily("Courier");
}

}  // namespace

TEST(CLogWindow, HeaderIsTheFixedText)
{
  EXPECT_EQ(std::string(CLogWindow::rtfHeader()).size(), 172u);
  EXPECT_EQ(std::string(CLogWindow::rtfHeader()).substr(0, 15), "{\\rtf1{\\fonttbl");
}

TEST(CLogWindow, OneSharedLog)
{
  CLogWindow* a = CLogWindow::sharedLogWindowCtroller();
  EXPECT_EQ(a, CLogWindow::sharedLogWindowCtroller());
  ASSERT_NE(a, nullptr);
  // its window stays to the end of the run, after the application object is gone
  a->window();
  a->appendString1("shared");
  EXPECT_TRUE(a->textView()->toPlainText().contains("shared"));
}

TEST(CLogWindow, PlainAppendsOnAnEmptyLog)
{
  CLogWindow log;
  log.window();
  log.appendString("abc");
  EXPECT_EQ(log.plainText(), "abc ");
  EXPECT_EQ(family(formatAt(log, 0)), courierNew());
  EXPECT_EQ(formatAt(log, 0).font().pointSize(), 12);
  EXPECT_EQ(family(formatAt(log, 3)), courierNew()) << "the space too";
  log.appendString("\n");
  EXPECT_EQ(log.plainText(), "abc \n");

  CLogWindow saturation;
  saturation.appendString1("");
  EXPECT_EQ(saturation.plainText(), " \n");
}

TEST(CLogWindow, NewlinesOfTheAppendVariants)
{
  CLogWindow log;
  log.appendString1("start");
  log.appendString2("word");
  EXPECT_EQ(log.plainText(), "start \nword\n\n");
  log.appendFormat3("%d bar", 5);
  EXPECT_EQ(log.plainText(), "start \nword\n\n5 bar\n\n\n");
  log.appendFormat("%@ = %.2f", QString("T"), 1.0);
  log.appendFormat1("|");
  log.appendFormat2("%s", "x");
  EXPECT_EQ(log.plainText(), "start \nword\n\n5 bar\n\n\nT = 1.00|\nx\n\n");
}

TEST(CLogWindow, RichTextBlockThenPlainLine)
{
  CLogWindow log;
  log.beginEditingRTF();
  log.appendRTF("\\ul\\b Heating properties \\ulnone\\b0 \\par\\par");
  log.endEditingRTF();
  log.appendFormat1("T : %8.2f", 300.0);
  EXPECT_EQ(log.plainText(), "Heating properties \n\nT :   300.00\n");
  const QTextCharFormat heading = formatAt(log, 0);
  EXPECT_TRUE(heading.fontUnderline());
  EXPECT_EQ(heading.fontWeight(), QFont::Bold);
  EXPECT_EQ(family(heading), courier());
  EXPECT_EQ(heading.font().pointSize(), 12);
  const QTextCharFormat line = formatAt(log, 22);  // the plain line continues in Courier 12
  EXPECT_EQ(family(line), courier());
  EXPECT_FALSE(line.fontUnderline());
  EXPECT_NE(line.fontWeight(), QFont::Bold);
  EXPECT_EQ(line.font().pointSize(), 12);
}

TEST(CLogWindow, WorkLineInRedBold)
{
  CLogWindow log;
  log.beginEditingRTF();
  log.appendRTFormat("     Wrev  : %8.2f J/g water  => \\cf2\\b %8.2f J/g magma \\b0\\cf0 \\par\\par",
                     150.0, 40.5);
  log.endEditingRTF();
  const QString text = log.plainText();
  EXPECT_TRUE(text.startsWith("    Wrev")) << "four spaces";
  const int at = static_cast<int>(text.indexOf("40.50"));
  ASSERT_GT(at, 0);
  EXPECT_EQ(formatAt(log, at).foreground().color(), QColor(255, 0, 0));
  EXPECT_EQ(formatAt(log, at).fontWeight(), QFont::Bold);
  EXPECT_EQ(formatAt(log, static_cast<int>(text.indexOf("magma"))).foreground().color(),
            QColor(255, 0, 0));
  EXPECT_FALSE(formatAt(log, 5).hasProperty(QTextFormat::ForegroundBrush))
      << "the default colour before";
  EXPECT_FALSE(formatAt(log, static_cast<int>(text.size()) - 1)
                   .hasProperty(QTextFormat::ForegroundBrush));
}

TEST(CLogWindow, BlocksOutsideAPairAndUnfinishedBlocks)
{
  CLogWindow log;
  log.appendRTF("ignored");
  log.endEditingRTF();
  EXPECT_EQ(log.plainText(), "");
  log.beginEditingRTF();
  log.appendRTF("dropped");
  log.beginEditingRTF();  // starts afresh
  log.appendRTF(" kept");
  log.endEditingRTF();
  EXPECT_EQ(log.plainText(), "kept");
  EXPECT_FALSE(log.isEditingRTF());
  log.beginEditingRTF();
  log.endEditingRTF();
  EXPECT_EQ(log.plainText(), "kept") << "an empty block inserts nothing";
}

TEST(CLogWindow, ClearingStartsAnew)
{
  CLogWindow log;
  log.window();
  log.appendString1("report");
  log.clearText();
  EXPECT_EQ(log.plainText(), "");
  log.appendString("x");
  EXPECT_EQ(log.plainText(), "x ");
  EXPECT_EQ(family(formatAt(log, 0)), courierNew());
  log.scrollToEnd();
}

TEST(CLogWindow, WritesBeforeTheWindowIsLoadedAreKept)
{
  CLogWindow log;
  EXPECT_FALSE(log.isWindowLoaded());
  EXPECT_EQ(log.textView(), nullptr);
  log.scrollToEnd();
  log.printDocument();  // no window: nothing to print
  log.appendString1("input report");
  log.beginEditingRTF();
  log.appendRTF("\\cf3 irreversible\\cf0 \\par");
  log.endEditingRTF();
  EXPECT_FALSE(log.isVisible());
  log.window();
  ASSERT_NE(log.textView(), nullptr);
  EXPECT_EQ(log.textView()->document(), log.document());
  EXPECT_EQ(log.textView()->toPlainText(), "input report \nirreversible\n");
  EXPECT_TRUE(log.textView()->isReadOnly());
  log.appendString("after");
  EXPECT_TRUE(log.textView()->toPlainText().endsWith("after"));
  log.scrollToEnd();
}

TEST(CLogWindow, AppendTextTakesUtf8Bytes)
{
  CLogWindow log;
  log.appendText("T = 25 \xC2\xB0" "C");
  EXPECT_EQ(log.plainText(), QString::fromUtf8("T = 25 \u00b0C"));
  log.appendText(nullptr);
  log.appendText("\xFF");
  EXPECT_EQ(log.plainText().back(), QChar(0xFFFD));
}
