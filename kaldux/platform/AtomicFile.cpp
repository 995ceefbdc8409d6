#include "kaldux/platform/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "kaldux/platform/AtomicFileGroup.h"
#include "kaldux/platform/PreparedTemporaries.h"
#include "kaldux/platform/RegularFile.h"

namespace kaldux {

namespace {

// Links followed at most, as the kernel does before it gives up (ELOOP).
constexpr int kMaximumLinks = 40;

constexpr const char* kOtherUsersLink =
    "it is a link of another user in a folder shared by all (sticky), not followed";
constexpr const char* kOtherUsersFile =
    "it is a file of another user in a folder shared by all (sticky), not replaced";

thread_local unsigned long failedFiles = 0;

// The folder part of a path with its last '/' ("" for a name in the working directory).
std::string folderOf(const std::string& path)
{
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The names of a path in order; a path that ends in '/' names the folder itself (".").
std::deque<std::string> namesOf(const std::string& path)
{
  std::deque<std::string> names;
  size_t begin = 0;
  while (begin <= path.size()) {
    const size_t end = std::min(path.find('/', begin), path.size());
    if (end > begin)
      names.emplace_back(path, begin, end - begin);
    begin = end + 1;
  }
  if (names.empty() || path.back() == '/')
    names.emplace_back(".");
  return names;
}

// A folder descriptor (O_PATH), closed with its owner.
class Folder {
public:
  Folder() = default;
  explicit Folder(int fd) : fd_(fd) {}
  ~Folder() { reset(); }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  int get() const { return fd_; }
  int release()
  {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // Takes fd (-1: none), closing the one held; errno stays that of the call that gave fd.
  void reset(int fd = -1)
  {
    const int error = errno;
    if (fd_ >= 0)
      ::close(fd_);
    fd_ = fd;
    errno = error;
  }

private:
  int fd_ = -1;
};

int openRoot(bool absolute)
{
  return ::open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// The target of the link `name` in the folder; false with errno when it cannot be read.
bool readLink(int folder, const std::string& name, off_t size, std::string& target)
{
  std::vector<char> buffer(static_cast<size_t>(size > 0 ? size : PATH_MAX) + 1);
  const ssize_t n = ::readlinkat(folder, name.c_str(), buffer.data(), buffer.size());
  if (n < 0)
    return false;
  if (n == 0) {
    errno = ENOENT;
    return false;
  }
  target.assign(buffer.data(), static_cast<size_t>(n));
  return true;
}

// Where a write to path lands: the open folder of its last name and that name, the path
// followed name by name from the working directory (or the root), each folder held open while
// the next name is looked up in it, so that no link is followed unchecked. Links are followed
// by the kernel's rule for shared folders, at most kMaximumLinks. `shown` is the path as the
// messages name it: the path given, a last link replaced by its target. False, with why, when
// a link may not be followed or a folder on the way cannot be reached.
bool resolve(const std::string& path, Folder& folder, std::string& name, std::string& shown,
             std::string& why)
{
  if (path.empty()) {
    why = std::strerror(ENOENT);
    return false;
  }
  std::deque<std::string> names = namesOf(path);
  folder.reset(openRoot(path.front() == '/'));
  shown = path;
  int links = 0;
  for (;;) {
    if (folder.get() < 0) {
      why = std::strerror(errno);
      return false;
    }
    name = names.front();
    names.pop_front();
    const bool last = names.empty();
    struct stat st;
    if (::fstatat(folder.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (last && errno == ENOENT)
        return true;  // a new file
      why = std::strerror(errno);
      return false;
    }
    if (S_ISLNK(st.st_mode)) {
      struct stat here;
      if (::fstat(folder.get(), &here) != 0) {
        why = std::strerror(errno);
        return false;
      }
      if (!linkMayBeFollowed(here.st_mode, here.st_uid, st.st_uid, geteuid())) {
        why = kOtherUsersLink;
        return false;
      }
      std::string target;
      if (++links > kMaximumLinks)
        errno = ELOOP;
      if (links > kMaximumLinks || !readLink(folder.get(), name, st.st_size, target)) {
        why = std::strerror(errno);
        return false;
      }
      const bool absolute = target.front() == '/';
      if (last)
        shown = absolute ? target : folderOf(shown) + target;
      const std::deque<std::string> more = namesOf(target);
      names.insert(names.begin(), more.begin(), more.end());
      if (absolute)
        folder.reset(openRoot(true));
      continue;
    }
    if (last)
      return true;
    if (!S_ISDIR(st.st_mode)) {
      why = std::strerror(ENOTDIR);
      return false;
    }
    folder.reset(::openat(folder.get(), name.c_str(),
                          O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  }
}

// Why the destination `name` in the folder may not be written, "" when it may: it is no regular
// file, it is another user's in a shared folder, or the user may not write it. exists and st
// tell what is there now.
std::string destinationRefusal(int folder, const std::string& name, bool& exists,
                               struct stat& st)
{
  exists = ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
  if (!exists)
    return errno == ENOENT ? std::string() : std::strerror(errno);
  if (!S_ISREG(st.st_mode))
    return notRegularFileReason(st.st_mode);
  struct stat here;
  if (::fstat(folder, &here) != 0)
    return std::strerror(errno);
  // as the kernel protects regular files there: root too would replace a file planted for it
  const bool shared = (here.st_mode & S_ISVTX) != 0 && (here.st_mode & S_IWOTH) != 0;
  if (shared && st.st_uid != geteuid() && st.st_uid != here.st_uid)
    return kOtherUsersFile;
  // a file the user may not write is not replaced either, as writing it in place would fail
  if (::faccessat(folder, name.c_str(), W_OK, AT_EACCESS) != 0)
    return std::strerror(errno);
  return std::string();
}

// A new temporary file beside the destination, named after it, with the owner, group and
// permissions of the file it replaces or, for a new file, the permissions the process's umask
// gives (the kernel applies it; it is never read or changed here, so no other thread sees it
// change).
int createTemporary(int folder, const std::string& name, bool replaces, const struct stat& st,
                    std::string& temporary, int& slot)
{
  const int fd = createPreparedTemporary(folder, name, 0666, temporary, slot);
  if (fd < 0 || !replaces)
    return fd;
  // root replacing another user's file gives it back to that user; a user who may not give a
  // file away keeps at least its group where it may
  if (::fchown(fd, st.st_uid, st.st_gid) != 0 &&
      ::fchown(fd, static_cast<uid_t>(-1), st.st_gid) != 0) {
    // the file is the writer's, as a file written in place would not be: nothing more to do
  }
  if (::fchmod(fd, st.st_mode & 0777) != 0) {
    const int saved = errno;
    ::close(fd);
    ::unlinkat(folder, temporary.c_str(), 0);
    releasePreparedTemporary(slot);
    slot = -1;
    errno = saved;
    return -1;
  }
  return fd;
}

// The files put in place by this process: for each path as given, the file written and the
// number of its placement.
struct Placement {
  dev_t device;
  ino_t inode;
  unsigned long number;
};

struct Placements {
  std::mutex mutex;
  std::map<std::string, Placement> byPath;
  unsigned long count = 0;
};

Placements& placementRecord()
{
  static Placements* record = new Placements;  // never destroyed: writes at exit still find it
  return *record;
}

void notePlacement(const std::string& path, const struct stat& written)
{
  Placements& p = placementRecord();
  const std::lock_guard<std::mutex> lock(p.mutex);
  p.byPath[path] = {written.st_dev, written.st_ino, ++p.count};
}

void forgetPlacement(const std::string& path)
{
  Placements& p = placementRecord();
  const std::lock_guard<std::mutex> lock(p.mutex);
  p.byPath.erase(path);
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

unsigned long AtomicFile::placements()
{
  Placements& p = placementRecord();
  const std::lock_guard<std::mutex> lock(p.mutex);
  return p.count;
}

bool AtomicFile::placedSince(const std::string& path, unsigned long mark)
{
  Placement placed{};
  {
    Placements& p = placementRecord();
    const std::lock_guard<std::mutex> lock(p.mutex);
    const auto found = p.byPath.find(path);
    if (found == p.byPath.end() || found->second.number <= mark)
      return false;
    placed = found->second;
  }
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && st.st_dev == placed.device &&
         st.st_ino == placed.inode;
}

std::string AtomicFile::refusal(const std::string& path)
{
  Folder folder;
  std::string name, shown, why;
  if (!resolve(path, folder, name, shown, why))
    return why;
  bool exists = false;
  struct stat st;
  return destinationRefusal(folder.get(), name, exists, st);
}

int AtomicFile::openInPlace(const std::string& path, std::string& why)
{
  Folder folder;
  std::string name, shown;
  if (!resolve(path, folder, name, shown, why))
    return -1;
  bool exists = false;
  struct stat st;
  why = destinationRefusal(folder.get(), name, exists, st);
  if (!why.empty())
    return -1;
  // the last name is no link (followed above): one put there since is not followed, and a FIFO
  // put there since does not keep the open waiting
  const int fd = ::openat(folder.get(), name.c_str(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC |
                              O_NOCTTY,
                          0666);
  if (fd < 0) {
    why = std::strerror(errno);
    return -1;
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = S_ISREG(st.st_mode) ? std::strerror(errno) : notRegularFileReason(st.st_mode);
    ::close(fd);
    return -1;
  }
  // writes wait for the disk as usual
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

AtomicFile::~AtomicFile()
{
  discard();
}

namespace {

// The streams of openStream still open: what discardStream finds the file of. Never destroyed,
// so that a stream closed late in the exit still finds it. A stream never closed leaves its
// temporary file to removePreparedTemporaries at the exit.
struct OpenStreams {
  std::mutex mutex;
  std::map<std::FILE*, AtomicFile*> owners;
};

OpenStreams& openStreams()
{
  static OpenStreams* streams = new OpenStreams;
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
  open.owners[file->file_] = file;
  return file->file_;
}

bool AtomicFile::isStream(std::FILE* stream)
{
  OpenStreams& open = openStreams();
  const std::lock_guard<std::mutex> lock(open.mutex);
  return open.owners.count(stream) != 0;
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
  struct stat written {};
  if (!discarding_ && !failed_ && ::fstat(fd_, &written) != 0)
    fail(errno);
  if (::close(fd_) != 0 && !discarding_ && !failed_)
    fail(errno);
  fd_ = -1;
  bool placed = false;
  AtomicFileGroup* group = discarding_ ? nullptr : AtomicFileGroup::active();
  if (discarding_) {
    ::unlinkat(folder_, temporary_.c_str(), 0);
  } else if (failed_) {
    error_ = std::strerror(errno_);
  } else if (group) {
    // waits under its temporary name until its group is put in place
    bool exists = false;
    struct stat now;
    error_ = destinationRefusal(folder_, name_, exists, now);
    if (error_.empty()) {
      group->hold({folder_, name_, temporary_, path_, given_, slot_, written.st_dev,
                   written.st_ino});
      folder_ = -1;
      slot_ = -1;
      temporary_.clear();
      placed_ = true;
      return true;
    }
  } else {
    // the destination may have turned into a device, a FIFO or a link since it was opened
    bool exists = false;
    struct stat now;
    error_ = destinationRefusal(folder_, name_, exists, now);
    if (error_.empty() && ::renameat(folder_, temporary_.c_str(), folder_, name_.c_str()) != 0) {
      fail(errno);
      error_ = std::strerror(errno_);
    }
    placed = error_.empty();
  }
  if (!placed && !discarding_) {
    if (errno_ == 0)
      errno_ = EPERM;  // refused: no system error of its own
    std::fprintf(stderr, "Failed to write %s: %s\n", path_.c_str(), error_.c_str());
    ::unlinkat(folder_, temporary_.c_str(), 0);
    ++failedFiles;
    if (group)
      group->noteFailure();
  }
  if (placed)
    notePlacement(given_, written);
  else
    forgetPlacement(given_);
  releasePreparedTemporary(slot_);
  slot_ = -1;
  ::close(folder_);
  folder_ = -1;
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
  given_ = path;
  Folder folder;
  bool exists = false;
  struct stat st {};
  // a device or a FIFO would be replaced by the rename: such destinations are refused
  if (resolve(path, folder, name_, path_, error_))
    error_ = destinationRefusal(folder.get(), name_, exists, st);
  if (error_.empty()) {
    fd_ = createTemporary(folder.get(), name_, exists, st, temporary_, slot_);
    if (fd_ >= 0) {
      folder_ = folder.release();
      // writes go through writeToDescriptor, which keeps the reason of a failure; closing the
      // stream puts the file in place
      file_ = fopencookie(this, "w", {nullptr, &writeToDescriptor, nullptr, &closeStream});
      if (!file_) {
        const int error = errno;
        ::close(fd_);
        fd_ = -1;
        ::unlinkat(folder_, temporary_.c_str(), 0);
        releasePreparedTemporary(slot_);
        slot_ = -1;
        folder.reset(folder_);
        folder_ = -1;
        errno = error;
      }
    }
    if (!file_)
      error_ = std::strerror(errno);
  }
  if (!file_) {
    std::fprintf(stderr, "Cannot write %s: %s\n", path.c_str(), error_.c_str());
    temporary_.clear();
    forgetPlacement(path);
    ++failedFiles;
    if (AtomicFileGroup* group = AtomicFileGroup::active())
      group->noteFailure();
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

namespace {

thread_local AtomicFileGroup* activeGroup = nullptr;

}  // namespace

AtomicFileGroup::AtomicFileGroup() : outer_(activeGroup)
{
  activeGroup = this;
}

AtomicFileGroup::~AtomicFileGroup()
{
  discard();
  activeGroup = outer_;
}

AtomicFileGroup* AtomicFileGroup::active()
{
  return activeGroup;
}

bool AtomicFileGroup::mayWriteAll(const std::vector<std::string>& paths)
{
  bool all = true;
  for (const std::string& path : paths) {
    const std::string why = AtomicFile::refusal(path);
    if (!why.empty()) {
      std::fprintf(stderr, "Cannot write %s: %s\n", path.c_str(), why.c_str());
      all = false;
    }
  }
  return all;
}

void AtomicFileGroup::hold(Held held)
{
  held_.push_back(std::move(held));
}

void AtomicFileGroup::discard()
{
  for (Held& h : held_) {
    ::unlinkat(h.folder, h.temporary.c_str(), 0);
    releasePreparedTemporary(h.slot);
    ::close(h.folder);
  }
  held_.clear();
}

bool AtomicFileGroup::commit()
{
  if (outer_) {
    // the group around this one decides
    for (Held& h : held_)
      outer_->hold(std::move(h));
    held_.clear();
    if (failed_)
      outer_->noteFailure();
    return !failed_;
  }
  if (failed_) {
    discard();
    return false;
  }
  // every destination still takes a file before the first is replaced
  for (const Held& h : held_) {
    bool exists = false;
    struct stat now;
    const std::string why = destinationRefusal(h.folder, h.name, exists, now);
    if (!why.empty()) {
      std::fprintf(stderr, "Failed to write %s: %s\n", h.shown.c_str(), why.c_str());
      ++failedFiles;
      failed_ = true;
    }
  }
  if (failed_) {
    discard();
    return false;
  }
  for (Held& h : held_) {
    if (::renameat(h.folder, h.temporary.c_str(), h.folder, h.name.c_str()) != 0) {
      std::fprintf(stderr, "Failed to write %s: %s\n", h.shown.c_str(), std::strerror(errno));
      ::unlinkat(h.folder, h.temporary.c_str(), 0);
      ++failedFiles;
      failed_ = true;
      forgetPlacement(h.given);
    } else {
      struct stat written {};
      written.st_dev = h.device;
      written.st_ino = h.inode;
      notePlacement(h.given, written);
    }
    releasePreparedTemporary(h.slot);
    ::close(h.folder);
  }
  held_.clear();
  return !failed_;
}

}  // namespace kaldux
