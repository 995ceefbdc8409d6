#pragma once
// A file written under a temporary name beside its destination and renamed into place,
// so that a reader never sees a half-written file and a failed write leaves the old file as it
// was. The file keeps the permissions of the one it replaces (a new one gets those of the
// process's umask, which is never changed), a symbolic link is written through to its target,
// and the data are on the disk before the rename. Only regular files are written: a target that
// is a device, a FIFO, a socket or a folder (directly or through links) is refused, never
// replaced. In a sticky folder writable by all (/tmp), a link is followed only when it belongs
// to the process's user or to the folder's owner, as the kernel follows links there.
#include <cstddef>
#include <cstdio>
#include <string>

#include <sys/types.h>

namespace kaldux {

class AtomicFile {
public:
  AtomicFile() = default;
  ~AtomicFile();  // without commit the temporary file is removed
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Creates the temporary file; false (with a message on stderr) when it cannot.
  bool open(const std::string& path);
  // Why the last open or commit failed ("" after a success): the system's words where it gave
  // them ("No space left on device"), else what was refused.
  const std::string& error() const { return error_; }
  bool isOpen() const { return file_ != nullptr; }
  // Appends bytes; a failed write is remembered, with its reason, and reported by commit.
  void write(const void* data, size_t size);
  // The open file as a stdio stream for formatted text (null when not open); its failed writes
  // are remembered as those of write().
  std::FILE* stream() const { return file_; }
  // Closes and renames into place; false (with a message and the reason on stderr) on any
  // failure, the old file then left as it was.
  bool commit();
  // Closes and removes the temporary file.
  void discard();

  // Writes data to path in one piece through a temporary file; why it failed into error.
  static bool writeWhole(const std::string& path, const void* data, size_t size,
                         std::string* error = nullptr);

  // Why path cannot be written: "" when it (its links followed) is a regular file or does not
  // exist yet, else what it is ("it is a device, not a regular file") or why a link on the way
  // is not followed.
  static std::string refusal(const std::string& path);

  // Files this thread failed to write (refused, not created, or not completed), counted so that
  // a command can tell that one of its files was not written.
  static unsigned long failures();
  // Counts a file not written for a reason found before it was opened (a name refused).
  static void noteFailure();

private:
  static ssize_t writeToDescriptor(void* self, const char* data, size_t size);
  static int closeDescriptor(void* self);
  void fail(int error);

  std::FILE* file_ = nullptr;
  int fd_ = -1;
  std::string path_;
  std::string temporary_;
  bool failed_ = false;
  int errno_ = 0;  // of the first failed write
  std::string error_;
};

}  // namespace kaldux
