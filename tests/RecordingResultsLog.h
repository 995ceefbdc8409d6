#pragma once
// A results log for tests: records every call in order, shown or hidden as the test says.
#include <string>
#include <vector>

#include "kaldux/platform/ResultsLog.h"

class RecordingResultsLog : public kaldux::ResultsLog {
public:
  struct Entry {
    enum Kind { Text, RtfBlock, Scroll } kind;
    std::string text;  // the plain text, or the fragments of a block joined
  };

  bool visible = true;
  int shown = 0;  // times the log was brought to the front
  std::vector<Entry> entries;

  bool isVisible() const override { return visible; }
  void show() override
  {
    ++shown;
    visible = true;
  }
  void appendString(const std::string& text) override { entries.push_back({Entry::Text, text}); }
  void beginEditingRTF() override
  {
    editing_ = true;
    block_.clear();
  }
  void appendRTF(const std::string& fragment) override
  {
    if (editing_)
      block_ += fragment;
  }
  void endEditingRTF() override
  {
    if (editing_)
      entries.push_back({Entry::RtfBlock, block_});
    editing_ = false;
  }
  void scrollToEnd() override { entries.push_back({Entry::Scroll, {}}); }

  // Whether one plain text written is exactly this line (with its line feeds).
  bool hasText(const std::string& line) const
  {
    for (const Entry& e : entries)
      if (e.kind == Entry::Text && e.text == line)
        return true;
    return false;
  }

  // Every plain text joined, in order.
  std::string plainText() const
  {
    std::string all;
    for (const Entry& e : entries)
      if (e.kind == Entry::Text)
        all += e.text;
    return all;
  }

private:
  bool editing_ = false;
  std::string block_;
};

// Registers a log for the lifetime of the object, putting back the one it replaced.
class ScopedResultsLog {
public:
  explicit ScopedResultsLog(kaldux::ResultsLog* log) : previous_(kaldux::setResultsLog(log)) {}
  ~ScopedResultsLog() { kaldux::setResultsLog(previous_); }
  ScopedResultsLog(const ScopedResultsLog&) = delete;
  ScopedResultsLog& operator=(const ScopedResultsLog&) = delete;

private:
  kaldux::ResultsLog* previous_;
};
