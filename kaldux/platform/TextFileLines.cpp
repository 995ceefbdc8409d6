#include "kaldux/platform/TextFileLines.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kaldux {

namespace {

// What a file of that mode is, when it is not a regular file.
const char* kindOf(mode_t mode)
{
  if (S_ISDIR(mode))
    return "a directory";
  if (S_ISFIFO(mode))
    return "a FIFO";
  if (S_ISCHR(mode))
    return "a character device";
  if (S_ISBLK(mode))
    return "a block device";
  if (S_ISSOCK(mode))
    return "a socket";
  return "no regular file";
}

std::string notRegular(mode_t mode)
{
  return std::string(kindOf(mode)) + ", not a regular file";
}

}  // namespace

TextFileLines::~TextFileLines()
{
  if (fd_ >= 0)
    ::close(fd_);
}

bool TextFileLines::open(const std::string& path, std::string& why)
{
  struct stat st {};
  // the kind first, so that a FIFO is never opened; then again on what was opened, which may
  // have been put in its place since
  missing_ = false;
  if (::stat(path.c_str(), &st) != 0) {
    missing_ = errno == ENOENT;
    why = std::strerror(errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    why = notRegular(st.st_mode);
    return false;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = S_ISREG(st.st_mode) ? std::strerror(errno) : notRegular(st.st_mode);
    ::close(fd);
    return false;
  }
  if (fd_ >= 0)
    ::close(fd_);
  fd_ = fd;
  begin_ = end_ = 0;
  failed_ = false;
  return true;
}

bool TextFileLines::fill()
{
  if (fd_ < 0 || failed_)
    return false;
  for (;;) {
    const ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      failed_ = true;
    if (n <= 0)
      return false;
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
