/*
 * Splits a file into lines through one fixed buffer. Opening resets the counters and flags, next()
 * scans the buffer for line feeds, and fill() replaces its content only once it is used up. A read
 * error or passing the byte bound stops all further reading until another file is opened.
 */
#include "kaldux/platform/TextFileLines.h"

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#include "kaldux/platform/RegularFile.h"

namespace kaldux {

TextFileLines::~TextFileLines()
{
  if (fd_ >= 0)
    ::close(fd_);
}

bool TextFileLines::open(const std::string& path, std::string& why)
{
  struct stat st {};
  missing_ = false;
  const int fd = openRegularFileForReading(path, why, st);
  if (fd < 0) {
    missing_ = errno == ENOENT;
    return false;
  }
  // The previous file is closed only once the new one is open, so a failed open leaves it readable
  // where it stood.
  if (fd_ >= 0)
    ::close(fd_);
  fd_ = fd;
  size_ = static_cast<std::uintmax_t>(st.st_size);
  begin_ = end_ = 0;
  bytesRead_ = 0;
  failed_ = tooLarge_ = false;
  return true;
}

bool TextFileLines::fill()
{
  if (fd_ < 0 || failed_ || tooLarge_)
    return false;
  for (;;) {
    // whole buffers (files of /proc take reads of whole entries only): a buffer that goes past
    // the bound tells that the file holds more
    const ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      failed_ = true;
    if (n <= 0)
      return false;
    // The subtraction cannot wrap, as bytesRead_ never passes maxBytes_. With a bound of 100, a
    // read of 100 bytes is accepted and one of 101 is dropped whole.
    if (static_cast<std::uintmax_t>(n) > maxBytes_ - bytesRead_) {
      tooLarge_ = true;
      return false;
    }
    bytesRead_ += static_cast<std::uintmax_t>(n);
    begin_ = 0;
    end_ = static_cast<size_t>(n);
    return true;
  }
}

bool TextFileLines::next(std::string& line, bool& tooLong)
{
  line.clear();
  tooLong = false;
  bool any = false;  // a character of this line was read
  for (;;) {
    // A last line without a line feed still counts: "a\nb" gives a, b, then false.
    if (begin_ == end_ && !fill())
      return any;
    any = true;
    const char* start = buffer_ + begin_;
    const auto* stop = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
    const size_t count = stop ? static_cast<size_t>(stop - start) : end_ - begin_;
    if (!tooLong) {
      if (line.size() + count > maxLineLength_) {
        tooLong = true;
        line.clear();
      } else {
        line.append(start, count);
      }
    }
    begin_ += count;
    if (stop) {
      ++begin_;  // the line feed
      return true;
    }
  }
}

}  // namespace kaldux
