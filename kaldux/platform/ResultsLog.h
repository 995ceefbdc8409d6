#pragma once
// The results log that the library writes its water-magma reports into: plain lines and
// rich-text blocks (RTF fragments collected between beginEditingRTF and endEditingRTF behind
// the log's own header, whose colour table makes colour 2 red and colour 3 blue). Writers
// report only while the log is visible.
//
// One log is registered for the program: the desktop program registers its log window,
// command-line programs a plain-text sink, tests a recording log. With none registered the
// reports are dropped. Registration and writing happen on the main thread.
#include <cstdio>
#include <string>

#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

class ResultsLog {
public:
  virtual ~ResultsLog() = default;

  virtual bool isVisible() const = 0;
  // Brings the log to the front (its writers then see it visible); a sink that is always
  // shown does nothing.
  virtual void show() {}
  // Plain UTF-8 text at the end of the log.
  virtual void appendString(const std::string& text) = 0;
  virtual void beginEditingRTF() = 0;
  // An RTF fragment of the open block (UTF-8); ignored outside a block.
  virtual void appendRTF(const std::string& fragment) = 0;
  // Closes the block and inserts it at the end of the log.
  virtual void endEditingRTF() = 0;
  virtual void scrollToEnd() = 0;

  void appendString1(const std::string& text) { appendString(text + "\n"); }
  // printf-style in the "C" locale, then zero to three line feeds.
  template <class... Args>
  void appendFormat(const char* format, Args... args)
  {
    appendString(formatC(format, args...));
  }
  template <class... Args>
  void appendFormat1(const char* format, Args... args)
  {
    appendString(formatC(format, args...) + "\n");
  }
  template <class... Args>
  void appendFormat2(const char* format, Args... args)
  {
    appendString(formatC(format, args...) + "\n\n");
  }
  template <class... Args>
  void appendFormat3(const char* format, Args... args)
  {
    appendString(formatC(format, args...) + "\n\n\n");
  }
  // A formatted RTF fragment (numbers only: the format is the writer's own text).
  template <class... Args>
  void appendRTFormat(const char* format, Args... args)
  {
    appendRTF(formatC(format, args...));
  }
};

// Registers the program's log (null: none) and returns the one it replaces. The caller keeps
// ownership and unregisters it before destroying it.
ResultsLog* setResultsLog(ResultsLog* log);
// The registered log, or null.
ResultsLog* resultsLog();

// The plain-text sink of command-line programs: lines go to a stream as they come; a rich-text
// block is written when it ends, as text: \par and \line become line feeds, \tab a tab, the
// escapes \\ \{ \} their characters, \'hh its Latin-1 character; every other control word
// and every group brace is dropped.
class PlainTextResultsLog : public ResultsLog {
public:
  explicit PlainTextResultsLog(std::FILE* stream = stdout) : stream_(stream) {}

  bool isVisible() const override { return true; }
  void appendString(const std::string& text) override;
  void beginEditingRTF() override;
  void appendRTF(const std::string& fragment) override;
  void endEditingRTF() override;
  void scrollToEnd() override;

  // The text of an RTF fragment as this sink writes it.
  static std::string plainTextOfRtf(const std::string& rtf);

private:
  std::FILE* stream_;
  bool editing_ = false;
  std::string block_;
};

}  // namespace kaldux
