/*
 * Collects report text in a document that exists from construction, while the window showing it is
 * built at the first call of window(). Plain text enters the document at once; rich text gathers
 * in mData from beginEditingRTF to endEditingRTF, is then parsed into styled runs and inserted at
 * the end. The window's frame goes to the settings when it hides, when the application is about to
 * quit and when the log is destroyed. Printing hands the document to the printer, or draws a PDF
 * in memory and writes it through AtomicFile.
 */
#include "gui/log/CLogWindow.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/common/FontFallback.h"
#include "gui/common/UnsavedFileMessage.h"
#include "gui/common/WindowMenu.h"
#include "kaldux/platform/AtomicFile.h"

namespace tavol {

namespace {

const char kFrameKey[] = "LogWindow";

// The outer brace stays open here; endEditingRTF adds the closing one. The colour table starts
// with an empty entry, so \cf0 is the default colour and \cf2 is red. \fs counts half points: 24
// is 12 pt.
const char kRtfHeader[] =
    "{\\rtf1{\\fonttbl\\f0\\fmodern\\fcharset0 Courier;\\f1\\fmodern\\fcharset0 Courier-Bold;}"
    "{\\colortbl;\\red255\\green255\\blue255;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
    "\\f0\\fs24\\cf0";

// The log's window: its frame is kept between runs.
class LogWindowFrame : public QWidget {
public:
  LogWindowFrame()
  {
    setWindowTitle(QStringLiteral("Log"));
    // QSettings without arguments finds its store by the organization and application names, which
    // must be set before this runs.
    const QByteArray frame = QSettings().value(kFrameKey).toByteArray();
    if (frame.isEmpty() || !restoreGeometry(frame))
      resize(640, 480);
  }

protected:
  // Closing the window hides it too, so its last frame is kept even if it is not shown again in
  // this run.
  void hideEvent(QHideEvent* event) override
  {
    QSettings().setValue(kFrameKey, saveGeometry());
    QWidget::hideEvent(event);
  }
};

}  // namespace

CLogWindow* CLogWindow::sharedLogWindowCtroller()
{
  // Lives for the whole run and is never deleted: its window must not outlive the
  // application object, whose teardown would run before any owner's.
  static CLogWindow* const shared = new CLogWindow;
  return shared;
}

CLogWindow::CLogWindow(QObject* parent) : QObject(parent), mDocument(new QTextDocument(this))
{
  mDocument->setDefaultFont(plainLogFont());
  mDocument->setUndoRedoEnabled(false);
  // The shared log is never destroyed, so this signal is what saves the frame of a window still
  // open at the end.
  if (QCoreApplication* app = QCoreApplication::instance())
    connect(app, &QCoreApplication::aboutToQuit, this, &CLogWindow::saveFrame);
}

// The window has no parent and must be deleted here; the QPointer is null if it is already gone.
// The document, a child of this object, is deleted later by QObject, after the view that uses it.
CLogWindow::~CLogWindow()
{
  saveFrame();
  delete mWindow.data();
}

void CLogWindow::saveFrame()
{
  // A hidden window has already stored its frame in hideEvent.
  if (mWindow && mWindow->isVisible())
    QSettings().setValue(kFrameKey, mWindow->saveGeometry());
}

const char* CLogWindow::rtfHeader()
{
  return kRtfHeader;
}

QFont CLogWindow::plainLogFont()
{
  QFont font(resolveFontFamily(QStringLiteral("Courier New")));
  font.setPointSize(12);
  return font;
}

QTextCharFormat CLogWindow::formatOf(const RtfStyle& style)
{
  const QString name =
      style.fontName.empty() ? QStringLiteral("Courier") : QString::fromStdString(style.fontName);
  // The name can carry the weight by itself: "Courier-Bold" with 24 half points gives a bold 12 pt
  // font even when style.bold is false, hence the "or" below.
  QFont font = fontFromPostScriptName(name, style.halfPoints / 2.0);
  font.setBold(font.bold() || style.bold);
  font.setItalic(font.italic() || style.italic);
  QTextCharFormat format;
  format.setFont(font);
  format.setFontUnderline(style.underline);
  if (style.color) {
    // QColor is invalid with a channel outside 0 to 255; 300 becomes 255.
    auto channel = [](int v) { return std::clamp(v, 0, 255); };
    format.setForeground(
        QColor(channel(style.color->red), channel(style.color->green), channel(style.color->blue)));
  }
  return format;
}

QWidget* CLogWindow::window()
{
  if (mWindow)
    return mWindow;
  auto* frame = new LogWindowFrame;
  auto* text = new QTextEdit(frame);
  // The view does not take ownership: the document stays with the controller, and text appended
  // earlier shows at once.
  text->setDocument(mDocument);
  text->setReadOnly(true);
  text->setAcceptRichText(true);
  text->setCurrentFont(plainLogFont());
  auto* clear = new QPushButton(QStringLiteral("Clear"), frame);
  auto* print = new QPushButton(QStringLiteral("Print..."), frame);
  connect(clear, &QPushButton::clicked, this, &CLogWindow::clearText);
  connect(print, &QPushButton::clicked, this, &CLogWindow::printDocument);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(clear);
  buttons->addWidget(print);
  auto* layout = new QVBoxLayout(frame);
  layout->addWidget(text);
  layout->addLayout(buttons);
  installWindowMenu(frame);
  mWindow = frame;
  mTextView = text;
  return frame;
}

void CLogWindow::showWindow()
{
  QWidget* w = window();
  w->show();
  w->raise();
}

bool CLogWindow::isVisible() const
{
  return mWindow && mWindow->isVisible();
}

QString CLogWindow::plainText() const
{
  return mDocument->toPlainText();
}

void CLogWindow::appendString(const QString& text)
{
  // characterCount includes the closing paragraph separator: an empty document has 1, giving n =
  // 0, and "ab" has 3, giving n = 2, the position after its last character.
  const int n = mDocument->characterCount() - 1;
  QTextCursor cursor(mDocument);
  if (n == 0) {
    // an empty log starts with one space in the log font; text goes in front of it and
    // takes its attributes
    QTextCharFormat format;
    format.setFont(plainLogFont());
    cursor.insertText(QStringLiteral(" "), format);
  }
  // On an empty log n is still 0, in front of the new space. That space remains, so "ab" and then
  // "cd" read "ab cd".
  cursor.setPosition(n);
  cursor.insertText(text);
}

void CLogWindow::appendString1(const QString& text)
{
  appendString(text);
  appendString(QStringLiteral("\n"));
}

void CLogWindow::appendString2(const QString& text)
{
  appendString(text);
  appendString(QStringLiteral("\n\n"));
}

void CLogWindow::appendText(const char* utf8)
{
  if (!utf8)
    return;
  QTextCursor cursor(mDocument);
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(QString::fromUtf8(utf8));
}

void CLogWindow::appendFormatV(const char* format, va_list args)
{
  appendString(QString::fromStdString(formatLogV(format, args)));
}

void CLogWindow::beginEditingRTF()
{
  // A mData that holds a value is what marks a block as open.
  mData = std::string(kRtfHeader);
}

void CLogWindow::appendRTF(const std::string& fragment)
{
  if (mData)
    *mData += fragment;
}

// Nothing of the block reaches the document before this call. The block is closed and parsed as a
// whole, and each run brings its own format, so the log's last attributes do not affect it.
void CLogWindow::endEditingRTF()
{
  if (!mData)
    return;
  *mData += "}";
  const std::vector<RtfRun> runs = readRtf(*mData);
  mData.reset();
  QTextCursor cursor(mDocument);
  cursor.movePosition(QTextCursor::End);
  for (const RtfRun& run : runs)
    cursor.insertText(QString::fromStdString(run.text), formatOf(run.style));
}

void CLogWindow::scrollToEnd()
{
  if (!mTextView)
    return;
  // setTextCursor needs a cursor of the view's own document, which mDocument is.
  QTextCursor cursor(mDocument);
  cursor.movePosition(QTextCursor::End);
  mTextView->setTextCursor(cursor);
  mTextView->ensureCursorVisible();
}

void CLogWindow::clearText()
{
  // The next appendString finds an empty log and sets the log font again; a pending rich-text
  // block is untouched.
  mDocument->clear();
}

void CLogWindow::printDocument()
{
  if (!mTextView)
    return;
  QPrinter printer;
  QPrintDialog dialog(&printer, mWindow);
  if (dialog.exec() != QDialog::Accepted)
    return;
  QString message;
  if (!printTo(printer, &message))
    QMessageBox::warning(mWindow, QStringLiteral("Tavol"), message);
}

bool CLogWindow::printTo(QPrinter& printer, QString* message)
{
  // print returns no result, so true here means that the document was handed to the printer.
  if (printer.outputFormat() == QPrinter::NativeFormat) {
    mDocument->print(&printer);
    return true;
  }
  // a PDF file: the printer would write it in place and say nothing when that fails
  const QString path = printer.outputFileName();
  if (path.isEmpty()) {
    if (message)
      *message = QStringLiteral("No file name was given for the PDF; nothing was saved.");
    return false;
  }
  QString reason;
  const bool written = writePdf(path, printer, &reason);
  if (!written && message)
    *message = unsavedFileMessage(path, reason);
  return written;
}

bool CLogWindow::writePdf(const QString& path, const QPrinter& printer, QString* reason)
{
  // drawn into memory with the printer's pages, then written whole by the one writer of files
  QBuffer pages;
  pages.open(QIODevice::WriteOnly);
  {
    // The writer goes out of scope before the buffer is read, so the bytes are those of a finished
    // PDF.
    QPdfWriter writer(&pages);
    writer.setResolution(printer.resolution());
    writer.setPageLayout(printer.pageLayout());
    writer.setPageRanges(printer.pageRanges());
    writer.setCreator(QStringLiteral("Tavol"));
    writer.setTitle(printer.docName());
    mDocument->print(&writer);
  }
  if (pages.data().isEmpty()) {
    if (reason)
      *reason = QStringLiteral("the pages could not be drawn");
    return false;
  }
  std::string why;
  const bool written = kaldux::AtomicFile::writeWhole(
      QFile::encodeName(path).toStdString(), pages.data().constData(),
      static_cast<size_t>(pages.data().size()), &why);
  // Set after a success as well, so callers must go by the returned value, as printTo does.
  if (reason)
    *reason = QString::fromStdString(why);
  return written;
}

}  // namespace tavol
