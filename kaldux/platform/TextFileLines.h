#pragma once
// The lines of a text file of data, read so that no file can stall or exhaust the reader: only a
// regular file is read (a link is followed; a device, a FIFO or a directory is refused before
// anything is read, and opening never waits on it), a line longer than the bound is passed
// over, of which no more than the bound is ever held, and no more bytes are read than the
// reader's bound, whatever size the file system gives (/proc/self/pagemap says 0).
#include <cstddef>
#include <cstdint>
#include <string>

namespace kaldux {

class TextFileLines {
public:
  explicit TextFileLines(size_t maxLineLength, std::uintmax_t maxBytes = UINTMAX_MAX)
      : maxLineLength_(maxLineLength), maxBytes_(maxBytes)
  {
  }
  ~TextFileLines();
  TextFileLines(const TextFileLines&) = delete;
  TextFileLines& operator=(const TextFileLines&) = delete;

  // Opens the file at path; false, with the reason in why (the system's words, or "it is a
  // pipe (FIFO), not a regular file", ...), when it cannot be read.
  bool open(const std::string& path, std::string& why);
  // The next line, without its line end, into line; false at the end of the file or on a read
  // error (failed() then says so). A line over the bound: tooLong set and line empty.
  bool next(std::string& line, bool& tooLong);
  bool failed() const { return failed_; }
  // The file held more bytes than the bound: the reading stopped there, within a buffer of it
  // (next returned false).
  bool tooLarge() const { return tooLarge_; }
  // The last open found nothing at the path (a dangling link included).
  bool missing() const { return missing_; }
  // The size in bytes of the file opened, as it was when opened.
  std::uintmax_t size() const { return size_; }

private:
  // Refills the buffer; false at the end or on an error.
  bool fill();

  size_t maxLineLength_;
  std::uintmax_t maxBytes_;
  std::uintmax_t bytesRead_ = 0;
  bool tooLarge_ = false;
  int fd_ = -1;
  char buffer_[65536];
  size_t begin_ = 0, end_ = 0;
  bool failed_ = false;
  bool missing_ = false;
  std::uintmax_t size_ = 0;
};

}  // namespace kaldux
