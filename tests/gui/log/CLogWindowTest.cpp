#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QTimer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "gui/common/FontFallback.h"
#include "TempDir.h"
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

namespace {

std::string contentsOf(const std::filesystem::path& path)
{
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Prints the log through its print dialog as a user prints to a file: "Print to File (PDF)"
// chosen, the file named, the dialog accepted. Returns what a message box then said ("" for
// none), after closing it.
QString printToPdfFile(CLogWindow& log, const std::string& path)
{
  QString said;
  QTimer answer;
  answer.setInterval(20);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
      said = box->text();
      box->done(QMessageBox::Ok);
    } else if (auto* dialog = qobject_cast<QDialog*>(w); dialog && w->inherits("QPrintDialog")) {
      for (QComboBox* c : dialog->findChildren<QComboBox*>())
        if (c->objectName() == QLatin1String("printers"))
          c->setCurrentIndex(c->findText(QStringLiteral("Print to File (PDF)")));
      for (QLineEdit* e : dialog->findChildren<QLineEdit*>())
        if (e->objectName() == QLatin1String("filename"))
          e->setText(QString::fromStdString(path));
      dialog->accept();
    }
  });
  answer.start();
  log.printDocument();
  return said;
}

}  // namespace

// Printing the log to a PDF file writes it as every other file of the program is written: whole
// through a temporary beside it, regular files only, no link or file another user planted in a
// shared folder, and a failure told with its reason. Qt's printer wrote in place and said
// nothing: a full disk left a truncated file, a FIFO hung the window for good, a planted link
// was followed.
TEST(CLogWindow, PrintingToAPdfFileWritesItWholeOrSaysWhy)
{
  TempDir dir, elsewhere;
  CLogWindow log;
  log.showWindow();
  for (int k = 0; k < 300; ++k)
    log.appendString1(QStringLiteral("line %1 of the results log").arg(k));

  // a new file: several pages, nothing else left in the folder
  EXPECT_EQ(printToPdfFile(log, dir.file("log.pdf")), "");
  const std::string pdf = contentsOf(dir.file("log.pdf"));
  EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
  EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
  EXPECT_NE(pdf.find("/Count "), std::string::npos);
  EXPECT_EQ(listing(dir.path()), std::vector<std::string>{"log.pdf"});

  ASSERT_EQ(mkfifo(dir.file("fifo.pdf").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/null", dir.path() / "null.pdf");
  { std::ofstream(dir.file("earlier.pdf")) << "earlier"; }
  const std::filesystem::path shared = dir.path() / "shared";
  std::filesystem::create_directory(shared);
  { std::ofstream(elsewhere.file("decoy")) << "decoy"; }
  { std::ofstream(shared / "theirs.pdf") << "theirs"; }
  std::filesystem::create_symlink(elsewhere.file("decoy"), shared / "planted.pdf");
  const bool asRoot = geteuid() == 0;
  if (asRoot) {
    // another user's link and 0666 file in a sticky folder writable by all
    ASSERT_EQ(lchown((shared / "planted.pdf").c_str(), 65534, 65534), 0);
    ASSERT_EQ(chown((shared / "theirs.pdf").c_str(), 65534, 65534), 0);
    ASSERT_EQ(chmod((shared / "theirs.pdf").c_str(), 0666), 0);
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
  }
  const std::vector<std::string> before = listing(dir.path()), sharedBefore = listing(shared);

  // a full disk (here a file-size limit, which fails a write as a full disk does): the earlier
  // file stays as it was, and no temporary is left
  struct sigaction ignore {}, previous {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &previous);
  struct rlimit limit {};
  getrlimit(RLIMIT_FSIZE, &limit);
  const rlim_t unlimited = limit.rlim_cur;
  limit.rlim_cur = 16;
  setrlimit(RLIMIT_FSIZE, &limit);
  ::testing::internal::CaptureStderr();
  const QString said = printToPdfFile(log, dir.file("earlier.pdf"));
  ::testing::internal::GetCapturedStderr();
  limit.rlim_cur = unlimited;
  setrlimit(RLIMIT_FSIZE, &limit);
  sigaction(SIGXFSZ, &previous, nullptr);
  EXPECT_EQ(said.toStdString(), "The file \"" + dir.file("earlier.pdf") +
                                    "\" could not be written: " + std::strerror(EFBIG) +
                                    "; nothing was saved.");
  EXPECT_TRUE(contentsOf(dir.file("earlier.pdf")) == "earlier");
  EXPECT_EQ(listing(dir.path()), before);

  struct Case {
    const char* what;
    std::string path;
    const char* reason;
    std::function<void()> check;
  };
  std::vector<Case> cases = {
      {"a link to a device", dir.file("null.pdf"), "it is a device, not a regular file",
       [&] { EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "null.pdf")); }},
      {"a missing folder", dir.file("no/such/log.pdf"), std::strerror(ENOENT), [] {}},
  };
  if (asRoot) {
    cases.push_back({"another user's link in a sticky folder", (shared / "planted.pdf").string(),
                     "it is a link of another user in a folder shared by all (sticky), not "
                     "followed",
                     [&] { EXPECT_TRUE(contentsOf(elsewhere.file("decoy")) == "decoy"); }});
    cases.push_back({"another user's file in a sticky folder", (shared / "theirs.pdf").string(),
                     "it is a file of another user in a folder shared by all (sticky), not "
                     "replaced",
                     [&] { EXPECT_TRUE(contentsOf(shared / "theirs.pdf") == "theirs"); }});
  }
  // last: it blocked the window for good
  cases.push_back(
      {"a FIFO", dir.file("fifo.pdf"), "it is a pipe (FIFO), not a regular file",
       [&] {
         struct stat st;
         ASSERT_EQ(lstat(dir.file("fifo.pdf").c_str(), &st), 0);
         EXPECT_TRUE(S_ISFIFO(st.st_mode));
       }});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ::testing::internal::CaptureStderr();
    const QString said = printToPdfFile(log, c.path);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.toStdString(), "The file \"" + c.path + "\" could not be written: " +
                                      c.reason + "; nothing was saved.");
    c.check();
  }
  EXPECT_EQ(listing(dir.path()), before) << "nothing left behind";
  EXPECT_EQ(listing(shared), sharedBefore);
}

// A PDF printer left without a file name writes nothing: that is no success, and the user is
// told (it returned true, as though the log had been saved).
TEST(CLogWindow, PrintingToAPdfWithoutAFileNameIsAFailure)
{
  CLogWindow log;
  log.showWindow();
  log.appendString1(QStringLiteral("a line of the results log"));
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  ASSERT_TRUE(printer.outputFileName().isEmpty());
  QString message;
  EXPECT_FALSE(log.printTo(printer, &message));
  EXPECT_EQ(message.toStdString(), "No file name was given for the PDF; nothing was saved.");
  EXPECT_FALSE(log.printTo(printer));  // no message asked for
}
