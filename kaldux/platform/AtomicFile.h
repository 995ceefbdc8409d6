#pragma once
// A file written under a temporary name beside its destination and renamed into place,
// so that a reader never sees a half-written file and a failed write leaves the old file as it
// was. The file keeps the permissions of the one it replaces (a new one gets those of the
// process's umask, which is never changed), a symbolic link is written through to its target,
// and the data are on the disk before the rename. Only regular files are written: a target that
// is a device, a FIFO, a socket or a folder (directly or through links) is refused, never
// replaced, and so is a file the user may not write. In a sticky folder writable by all (/tmp),
// a link is followed only when it belongs to the process's user or to the folder's owner, as
// the kernel follows links there.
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
  // are remembered as those of write(). Closing it (commit) puts the file in place.
  std::FILE* stream() const { return file_; }
  // Closes and renames into place; false (with a message and the reason on stderr) on any
  // failure, the old file then left as it was.
  bool commit();
  // Closes and removes the temporary file.
  void discard();

  // A stream writing path through a temporary file beside it, which std::fclose puts in place:
  // its result is EOF (errno the reason, said on stderr) when the file could not be written,
  // the old one then left as it was. Null, with the reason on stderr, when path cannot be
  // written. A stream never closed leaves no file.
  static std::FILE* openStream(const std::string& path);
  // The stream is one of openStream not yet closed.
  static bool isStream(std::FILE* stream);
  // Closes a stream of openStream without putting its file in place: the old file stays as
  // it was. Any other stream is just closed.
  static void discardStream(std::FILE* stream);

  // Writes data to path in one piece through a temporary file; why it failed into error.
  static bool writeWhole(const std::string& path, const void* data, size_t size,
                         std::string* error = nullptr);

  // Why path cannot be written: "" when it (its links followed) is a regular file the user may
  // write or does not exist yet, else what it is ("it is a device, not a regular file"), the
  // system's words ("Permission denied") or why a link on the way is not followed.
  static std::string refusal(const std::string& path);

  // Files this thread failed to write (refused, not created, or not completed), counted so that
  // a command can tell that one of its files was not written.
  static unsigned long failures();
  // Counts a file not written for a reason found before it was opened (a name refused).
  static void noteFailure();

private:
  static ssize_t writeToDescriptor(void* self, const char* data, size_t size);
  static int closeStream(void* self);
  // After the stream is closed: the data synced and the temporary file renamed into place, or
  // removed when discarding or after a failure.
  bool place();
  void fail(int error);

  std::FILE* file_ = nullptr;
  int fd_ = -1;
  std::string path_;
  std::string temporary_;
  bool failed_ = false;
  bool discarding_ = false;
  bool placed_ = false;
  bool ownedByStream_ = false;  // made by openStream: deleted when its stream is closed
  int errno_ = 0;               // of the first failed write
  std::string error_;
};

}  // namespace kaldux
