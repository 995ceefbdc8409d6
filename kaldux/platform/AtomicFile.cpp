#include "kaldux/platform/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "kaldux/platform/RegularFile.h"

namespace kaldux {

namespace {

// Links followed at most, as the kernel does before it gives up (ELOOP).
constexpr int kMaximumLinks = 40;

// The file that a write to path reaches: symbolic links followed to their last target (which
// need not exist yet); empty for a loop of links.
std::string finalTarget(const std::string& path)
{
  std::string p = path;
  for (int hops = 0; hops <= kMaximumLinks; ++hops) {
    struct stat st;
    if (lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
      return p;
    std::vector<char> buffer(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
    const ssize_t n = readlink(p.c_str(), buffer.data(), buffer.size());
    if (n <= 0)
      return p;
    std::string target(buffer.data(), static_cast<size_t>(n));
    // a relative target is relative to the directory of the link
    if (target[0] != '/') {
      const size_t slash = p.rfind('/');
      if (slash != std::string::npos)
        target = p.substr(0, slash + 1) + target;
    }
    p = target;
  }
  errno = ELOOP;
  return std::string();
}

// Creates a new temporary file beside target, with the permissions of the file it replaces or,
// for a new file, those the process's umask gives (the kernel applies it; it is never read or
// changed here, so no other thread sees it change).
int createTemporary(const std::string& target, std::string& name)
{
  static std::atomic<unsigned> counter{0};
  struct stat st;
  const bool replaces = stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = target + ".tmp" + std::to_string(getpid()) + "." + std::to_string(counter++) + "." +
           std::to_string(random() % 1000000);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST)
        continue;
      return -1;
    }
    if (replaces && fchmod(fd, st.st_mode & 0777) != 0) {
      const int saved = errno;
      ::close(fd);
      ::unlink(name.c_str());
      errno = saved;
      return -1;
    }
    return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

std::string AtomicFile::refusal(const std::string& path)
{
  struct stat st;
  if (stat(path.c_str(), &st) != 0)
    return std::string();
  return notRegularFileReason(st.st_mode);
}

AtomicFile::~AtomicFile()
{
  discard();
}

bool AtomicFile::open(const std::string& path)
{
  discard();
  failed_ = false;
  error_.clear();
  path_ = finalTarget(path);
  // a device or a FIFO would be replaced by the rename: such targets are refused
  error_ = path_.empty() ? std::string() : refusal(path_);
  if (!error_.empty()) {
    std::fprintf(stderr, "Cannot write %s: %s\n", path.c_str(), error_.c_str());
    return false;
  }
  const int fd = path_.empty() ? -1 : createTemporary(path_, temporary_);
  if (fd < 0) {
    error_ = std::strerror(errno);
    std::fprintf(stderr, "Cannot write %s: %s\n", path.c_str(), error_.c_str());
    temporary_.clear();
    return false;
  }
  file_ = fdopen(fd, "wb");
  if (!file_) {
    error_ = std::strerror(errno);
    ::close(fd);
    std::remove(temporary_.c_str());
    temporary_.clear();
    std::fprintf(stderr, "Cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

void AtomicFile::write(const void* data, size_t size)
{
  if (!file_ || size == 0)
    return;
  if (std::fwrite(data, 1, size, file_) != size)
    failed_ = true;
}

bool AtomicFile::commit()
{
  if (!file_) {
    if (error_.empty())
      error_ = "the file was not opened";
    return false;
  }
  // on the disk before it takes the place of the old file
  errno = 0;
  bool ok = !failed_ && std::fflush(file_) == 0 && !std::ferror(file_) &&
            fsync(fileno(file_)) == 0;
  if (std::fclose(file_) != 0)
    ok = false;
  file_ = nullptr;
  if (ok) {
    // the target may have turned into a device or a FIFO since it was opened
    error_ = refusal(path_);
    ok = error_.empty() && std::rename(temporary_.c_str(), path_.c_str()) == 0;
  }
  if (!ok) {
    if (error_.empty())
      error_ = errno != 0 ? std::strerror(errno) : "the data could not be written";
    std::fprintf(stderr, "Failed to write %s\n", path_.c_str());
    std::remove(temporary_.c_str());
  }
  temporary_.clear();
  return ok;
}

void AtomicFile::discard()
{
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!temporary_.empty()) {
    std::remove(temporary_.c_str());
    temporary_.clear();
  }
}

bool AtomicFile::writeWhole(const std::string& path, const void* data, size_t size,
                            std::string* error)
{
  AtomicFile file;
  bool ok = file.open(path);
  if (ok) {
    file.write(data, size);
    ok = file.commit();
  }
  if (error)
    *error = file.error();
  return ok;
}

}  // namespace kaldux
