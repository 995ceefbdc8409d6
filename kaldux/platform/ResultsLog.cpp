/*
 * Holds the registered log in one atomic pointer and implements the sink that writes to a stdio
 * stream. Fragments gather in block_ while editing_ is set, and ending the block converts them
 * together, so a control word split between two fragments is still read whole. With a null stream
 * the output is dropped.
 */
#include "kaldux/platform/ResultsLog.h"

#include <atomic>
#include <cctype>

namespace kaldux {

namespace {

std::atomic<ResultsLog*> sResultsLog{nullptr};

}  // namespace

ResultsLog* setResultsLog(ResultsLog* log)
{
  // Swaps and returns the old pointer in one step, so a caller can put it back later.
  return sResultsLog.exchange(log);
}

ResultsLog* resultsLog()
{
  return sResultsLog.load();
}

void PlainTextResultsLog::appendString(const std::string& text)
{
  if (stream_)
    std::fputs(text.c_str(), stream_);
}

void PlainTextResultsLog::beginEditingRTF()
{
  editing_ = true;
  block_.clear();
}

void PlainTextResultsLog::appendRTF(const std::string& fragment)
{
  if (editing_)
    block_ += fragment;
}

void PlainTextResultsLog::endEditingRTF()
{
  if (!editing_)
    return;
  editing_ = false;
  appendString(plainTextOfRtf(block_));
  block_.clear();
}

void PlainTextResultsLog::scrollToEnd()
{
  if (stream_)
    std::fflush(stream_);
}

std::string PlainTextResultsLog::plainTextOfRtf(const std::string& rtf)
{
  std::string out;
  const size_t n = rtf.size();
  size_t i = 0;
  while (i < n) {
    const char c = rtf[i];
    if (c == '{' || c == '}') {
      ++i;
      continue;
    }
    if (c == '\r' || c == '\n') {  // line breaks of the source are not text in RTF
      ++i;
      continue;
    }
    if (c != '\\') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 >= n) {
      ++i;
      continue;
    }
    const char next = rtf[i + 1];
    if (next == '\\' || next == '{' || next == '}') {
      out += next;
      i += 2;
      continue;
    }
    // Without two hex digits this falls through to the control symbol case, which drops \' and
    // keeps what follows as text.
    if (next == '\'' && i + 3 < n && std::isxdigit(static_cast<unsigned char>(rtf[i + 2])) &&
        std::isxdigit(static_cast<unsigned char>(rtf[i + 3]))) {
      // \'hh: a Latin-1 character, written as UTF-8
      const unsigned code = static_cast<unsigned>(std::stoul(rtf.substr(i + 2, 2), nullptr, 16));
      if (code < 0x80) {
        out += static_cast<char>(code);
      } else {
        // Codes from 0x80 up take two bytes: \'e9 gives 0xC3 and 0xA9.
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
      }
      i += 4;
      continue;
    }
    if (!std::isalpha(static_cast<unsigned char>(next))) {
      i += 2;  // a control symbol other than the escapes: nothing to print
      continue;
    }
    size_t j = i + 1;
    while (j < n && std::isalpha(static_cast<unsigned char>(rtf[j])))
      ++j;
    const std::string word = rtf.substr(i + 1, j - i - 1);
    // The numeric parameter is skipped with its word, so \fs24 prints nothing.
    if (j < n && (rtf[j] == '-' || std::isdigit(static_cast<unsigned char>(rtf[j])))) {
      ++j;
      while (j < n && std::isdigit(static_cast<unsigned char>(rtf[j])))
        ++j;
    }
    // Just one space is taken; a second one is text.
    if (j < n && rtf[j] == ' ')
      ++j;  // the delimiter space belongs to the control word
    if (word == "par" || word == "line")
      out += '\n';
    else if (word == "tab")
      out += '\t';
    i = j;
  }
  return out;
}

}  // namespace kaldux
