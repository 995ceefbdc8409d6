#include "kaldux/platform/RegularFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kaldux {

std::string notRegularFileReason(unsigned mode)
{
  const char* kind;
  if (S_ISREG(mode))
    return std::string();
  if (S_ISDIR(mode))
    kind = "a folder";
  else if (S_ISFIFO(mode))
    kind = "a pipe (FIFO)";
  else if (S_ISCHR(mode) || S_ISBLK(mode))
    kind = "a device";
  else if (S_ISSOCK(mode))
    kind = "a socket";
  else if (S_ISLNK(mode))
    kind = "a link";
  else
    kind = "no regular file";
  return std::string("it is ") + kind + ", not a regular file";
}

bool linkMayBeFollowed(unsigned folderMode, uid_t folderOwner, uid_t linkOwner, uid_t user)
{
  const bool shared = (folderMode & S_ISVTX) != 0 && (folderMode & S_IWOTH) != 0;
  return !shared || linkOwner == user || linkOwner == folderOwner;
}

namespace {

// Opens path with flags when it leads to a regular file, or (with O_CREAT) to none yet: its kind
// is looked at before and again on what was opened, which may have replaced it since.
int openRegularFile(const std::string& path, int flags, std::string& why, struct stat& st)
{
  if (::stat(path.c_str(), &st) != 0) {
    const int error = errno;
    if (error != ENOENT || !(flags & O_CREAT)) {
      why = std::strerror(error);
      errno = error;
      return -1;
    }
  } else if (!S_ISREG(st.st_mode)) {
    why = notRegularFileReason(st.st_mode);
    errno = 0;  // there is a file, of the wrong kind
    return -1;
  }
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) {
    const int error = errno;
    why = std::strerror(error);
    errno = error;
    return -1;
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const bool regular = S_ISREG(st.st_mode);
    why = regular ? std::strerror(errno) : notRegularFileReason(st.st_mode);
    ::close(fd);
    errno = 0;
    return -1;
  }
  return fd;
}

}  // namespace

int openRegularFileForReading(const std::string& path, std::string& why, struct stat& st)
{
  return openRegularFile(path, O_RDONLY, why, st);
}

}  // namespace kaldux
