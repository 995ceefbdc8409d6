#include "kaldux/platform/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "kaldux/platform/RegularFile.h"

namespace kaldux {

namespace {

// Links followed at most, as the kernel does before it gives up (ELOOP).
constexpr int kMaximumLinks = 40;

thread_local unsigned long failedFiles = 0;

// The folder part of a path with its last '/' ("" for a name in the working directory).
std::string folderOf(const std::string& path)
{
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The link may be followed by the kernel's rule for links in shared folders.
bool mayFollow(const std::string& link, const struct stat& linkStatus)
{
  const std::string folder = folderOf(link);
  struct stat st;
  if (stat(folder.empty() ? "." : folder.c_str(), &st) != 0)
    return true;
  return linkMayBeFollowed(st.st_mode, st.st_uid, linkStatus.st_uid, geteuid());
}

// The file that a write to path reaches: symbolic links followed to their last target (which
// need not exist yet); empty, with why, for a loop of links or a link not to be followed.
std::string finalTarget(const std::string& path, std::string& why)
{
  std::string p = path;
  for (int hops = 0; hops <= kMaximumLinks; ++hops) {
    struct stat st;
    if (lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
      return p;
    if (!mayFollow(p, st)) {
      why = "it is a link of another user in a folder shared by all (sticky), not followed";
      return std::string();
    }
    std::vector<char> buffer(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
    const ssize_t n = readlink(p.c_str(), buffer.data(), buffer.size());
    if (n <= 0)
      return p;
    std::string target(buffer.data(), static_cast<size_t>(n));
    // a relative target is relative to the directory of the link
    if (target[0] != '/')
      target = folderOf(p) + target;
    p = target;
  }
  why = std::strerror(ELOOP);
  return std::string();
}

// Creates a new temporary file beside target, with the permissions of the file it replaces or,
// for a new file, those the process's umask gives (the kernel applies it; it is never read or
// changed here, so no other thread sees it change). Its name is short whatever the target's,
// so that a target of the longest name a folder takes can still be replaced.
int createTemporary(const std::string& target, std::string& name)
{
  static std::atomic<unsigned> counter{0};
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  struct stat st;
  const bool replaces = stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned long long token = (static_cast<unsigned long long>(random()) << 32) ^
                               (static_cast<unsigned long long>(getpid()) << 16) ^ counter++;
    name = folderOf(target) + ".kaldux-";
    for (int k = 0; k < 10; ++k, token /= 36)
      name += kDigits[token % 36];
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

unsigned long AtomicFile::failures()
{
  return failedFiles;
}

void AtomicFile::noteFailure()
{
  ++failedFiles;
}

std::string AtomicFile::refusal(const std::string& path)
{
  std::string why;
  const std::string target = finalTarget(path, why);
  struct stat st;
  if (target.empty() || stat(target.c_str(), &st) != 0)
    return why;
  if (!S_ISREG(st.st_mode))
    return notRegularFileReason(st.st_mode);
  // a file the user may not write is not replaced either, as writing it in place would fail
  if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
    return std::strerror(errno);
  return std::string();
}

AtomicFile::~AtomicFile()
{
  discard();
}

namespace {

// The streams of openStream still open, with their temporary files: what closeWrittenFile
// closes, and what the end of the process removes when a stream was never closed. Never
// destroyed, so that a stream closed late in the exit still finds it.
struct OpenStreams {
  std::mutex mutex;
  std::map<std::FILE*, std::string> temporaries;
  std::map<std::FILE*, AtomicFile*> owners;
};

OpenStreams& openStreams()
{
  static OpenStreams* streams = [] {
    std::atexit([] {
      OpenStreams& open = openStreams();
      const std::lock_guard<std::mutex> lock(open.mutex);
      for (const auto& stream : open.temporaries)
        ::unlink(stream.second.c_str());
    });
    return new OpenStreams;
  }();
  return *streams;
}

}  // namespace

std::FILE* AtomicFile::openStream(const std::string& path)
{
  auto* file = new AtomicFile;
  if (!file->open(path)) {
    delete file;
    return nullptr;
  }
  file->ownedByStream_ = true;
  OpenStreams& open = openStreams();
  const std::lock_guard<std::mutex> lock(open.mutex);
  open.temporaries[file->file_] = file->temporary_;
  open.owners[file->file_] = file;
  return file->file_;
}

bool AtomicFile::isStream(std::FILE* stream)
{
  OpenStreams& open = openStreams();
  const std::lock_guard<std::mutex> lock(open.mutex);
  return open.temporaries.count(stream) != 0;
}

void AtomicFile::discardStream(std::FILE* stream)
{
  {
    OpenStreams& open = openStreams();
    const std::lock_guard<std::mutex> lock(open.mutex);
    const auto owner = open.owners.find(stream);
    if (owner != open.owners.end())
      owner->second->discarding_ = true;
  }
  std::fclose(stream);  // closeStream removes the temporary file
}

ssize_t AtomicFile::writeToDescriptor(void* self, const char* data, size_t size)
{
  auto* file = static_cast<AtomicFile*>(self);
  size_t done = 0;
  // after a failure nothing more is written: the file will not take its place
  while (done < size && !file->failed_) {
    const ssize_t n = ::write(file->fd_, data + done, size - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      file->fail(n < 0 ? errno : EIO);
    else
      done += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

int AtomicFile::closeStream(void* self)
{
  auto* file = static_cast<AtomicFile*>(self);
  if (file->ownedByStream_) {
    OpenStreams& open = openStreams();
    const std::lock_guard<std::mutex> lock(open.mutex);
    open.temporaries.erase(file->file_);
    open.owners.erase(file->file_);
  }
  file->file_ = nullptr;
  const bool placed = file->place();
  const int error = file->errno_;
  if (file->ownedByStream_)
    delete file;
  if (placed)
    return 0;
  errno = error;
  return -1;
}

bool AtomicFile::place()
{
  // on the disk before it takes the place of the old file
  if (!discarding_ && !failed_ && fsync(fd_) != 0)
    fail(errno);
  if (::close(fd_) != 0 && !discarding_ && !failed_)
    fail(errno);
  fd_ = -1;
  bool placed = false;
  if (discarding_) {
    ::unlink(temporary_.c_str());
  } else if (failed_) {
    error_ = std::strerror(errno_);
  } else {
    // the target may have turned into a device or a FIFO since it was opened
    error_ = refusal(path_);
    if (error_.empty() && std::rename(temporary_.c_str(), path_.c_str()) != 0) {
      fail(errno);
      error_ = std::strerror(errno_);
    }
    placed = error_.empty();
  }
  if (!placed && !discarding_) {
    if (errno_ == 0)
      errno_ = EPERM;  // refused: no system error of its own
    std::fprintf(stderr, "Failed to write %s: %s\n", path_.c_str(), error_.c_str());
    ::unlink(temporary_.c_str());
    ++failedFiles;
  }
  temporary_.clear();
  placed_ = placed;
  return placed;
}

void AtomicFile::fail(int error)
{
  if (!failed_)
    errno_ = error != 0 ? error : EIO;
  failed_ = true;
}

bool AtomicFile::open(const std::string& path)
{
  discard();
  failed_ = discarding_ = placed_ = false;
  errno_ = 0;
  error_.clear();
  path_ = finalTarget(path, error_);
  // a device or a FIFO would be replaced by the rename: such targets are refused
  if (error_.empty())
    error_ = refusal(path_);
  if (!error_.empty()) {
    std::fprintf(stderr, "Cannot write %s: %s\n", path.c_str(), error_.c_str());
    ++failedFiles;
    return false;
  }
  fd_ = createTemporary(path_, temporary_);
  if (fd_ >= 0) {
    // writes go through writeToDescriptor, which keeps the reason of a failure; closing the
    // stream puts the file in place
    file_ = fopencookie(this, "w", {nullptr, &writeToDescriptor, nullptr, &closeStream});
    if (!file_) {
      const int error = errno;
      ::close(fd_);
      fd_ = -1;
      ::unlink(temporary_.c_str());
      errno = error;
    }
  }
  if (!file_) {
    error_ = std::strerror(errno);
    std::fprintf(stderr, "Cannot write %s: %s\n", path.c_str(), error_.c_str());
    temporary_.clear();
    ++failedFiles;
    return false;
  }
  return true;
}

void AtomicFile::write(const void* data, size_t size)
{
  if (file_ && size > 0)
    std::fwrite(data, 1, size, file_);
}

bool AtomicFile::commit()
{
  if (!file_) {
    if (error_.empty())
      error_ = "the file was not opened";
    return false;
  }
  // a stream error without a failed write of its own (none is known) still fails the file
  if (std::ferror(file_))
    fail(EIO);
  std::fclose(file_);  // closeStream puts the file in place
  return placed_;
}

void AtomicFile::discard()
{
  if (file_) {
    discarding_ = true;
    std::fclose(file_);  // closeStream removes the temporary file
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
