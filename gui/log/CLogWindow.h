#pragma once
// The results log: one window for the whole run in which the reports of the documents and
// of the water-magma calculations accumulate as styled text. Writers append plain text
// (which continues in the attributes of the log's last character; an empty log starts in
// "Courier New" 12) and rich-text blocks collected between beginEditingRTF and endEditingRTF
// behind a fixed header (fonts Courier and Courier-Bold; colours 1 white, 2 red, 3 blue;
// 12 pt) and inserted at the end as one block.
//
// The text lives in a document owned by the controller, so that what is written before the
// window is first shown is kept and appears when it is.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTextCharFormat>
#include <QTextEdit>
#include <QWidget>
#include <optional>
#include <string>

#include "gui/log/LogFormat.h"
#include "gui/log/RtfReader.h"

class QPrinter;
class QTextDocument;

namespace tavol {

class CLogWindow : public QObject {
  Q_OBJECT

public:
  // The log of the application, created on first demand (after the application object) and
  // kept to the end of the run.
  static CLogWindow* sharedLogWindowCtroller();

  // A separate log (the application uses the shared one); it must be destroyed before the
  // application object.
  explicit CLogWindow(QObject* parent = nullptr);
  ~CLogWindow() override;

  // The window, built on first request ("LogWindow" keeps its frame between runs).
  QWidget* window();
  void showWindow();
  bool isWindowLoaded() const { return mWindow != nullptr; }
  bool isVisible() const;
  // The text view of the window; null until the window is built.
  QTextEdit* textView() const { return mTextView; }
  QTextDocument* document() const { return mDocument; }
  QString plainText() const;

  // Plain text at the end of the log.
  void appendString(const QString& text);
  void appendString1(const QString& text);  // then "\n"
  void appendString2(const QString& text);  // then "\n\n"
  // UTF-8 bytes (invalid sequences become U+FFFD), inserted without the empty-log font.
  void appendText(const char* utf8);
  template <class... Args>
  void appendFormat(const char* format, const Args&... args)
  {
    appendString(QString::fromStdString(formatLog(format, args...)));
  }
  void appendFormatV(const char* format, va_list args);
  template <class... Args>
  void appendFormat1(const char* format, const Args&... args)
  {
    appendFormat(format, args...);
    appendString(QStringLiteral("\n"));
  }
  template <class... Args>
  void appendFormat2(const char* format, const Args&... args)
  {
    appendFormat(format, args...);
    appendString(QStringLiteral("\n\n"));
  }
  template <class... Args>
  void appendFormat3(const char* format, const Args&... args)
  {
    appendFormat(format, args...);
    appendString(QStringLiteral("\n\n\n"));
  }

  // Rich text: a block of RTF fragments behind the header; outside a block the fragments
  // are ignored. A second begin drops an unfinished block.
  void beginEditingRTF();
  void appendRTF(const std::string& fragment);
  template <class... Args>
  void appendRTFormat(const char* format, const Args&... args)
  {
    appendRTF(formatRtf(format, args...));
  }
  void endEditingRTF();
  bool isEditingRTF() const { return mData.has_value(); }

  void scrollToEnd();
  void clearText();
  // The print dialog, then the log printed; a PDF file chosen there is written as printTo
  // writes it, and a failure told in a message box.
  void printDocument();
  // Prints on the printer as the dialog left it: a PDF file whole or not at all, through a
  // temporary beside it (nothing is left behind, an earlier file stays as it was), refused when
  // the name is no regular file to write. False with the message for the user when the file
  // could not be written or was given no name.
  bool printTo(QPrinter& printer, QString* message = nullptr);

  // The header every block starts with.
  static const char* rtfHeader();
  // The character format of a run of the reader.
  static QTextCharFormat formatOf(const RtfStyle& style);
  // "Courier New" 12 (or the installed monospace family standing for it).
  static QFont plainLogFont();

private:
  // The log as PDF with the printer's pages, written whole to path; false with why.
  bool writePdf(const QString& path, const QPrinter& printer, QString* reason);
  // Keeps the window's frame under "LogWindow" for the next run.
  void saveFrame();

  QTextDocument* mDocument;
  QPointer<QWidget> mWindow;
  QPointer<QTextEdit> mTextView;
  std::optional<std::string> mData;  // the pending rich-text block
};

}  // namespace tavol
