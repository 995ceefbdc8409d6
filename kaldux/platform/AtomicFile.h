#pragma once
// A file written under a temporary name beside its destination and renamed into place,
// so that a reader never sees a half-written file and a failed write leaves the old file as it
// was. The temporary is named after its destination ("isos1.kaldux-x3k9q0z2ab") and removed by a
// signal that ends the program (PreparedTemporaries.h). The file keeps the owner, group and
// permissions of the one it replaces (a new one gets those of the process's umask, which is
// never changed), a symbolic link is written through to its target, and the data are on the
// disk before the rename. Only regular files are written: a target that is a device, a FIFO, a
// socket or a folder (directly or through links) is refused, never replaced, and so is a file
// the user may not write. The path is followed name by name, each folder held open while the
// next name is looked up in it: in a sticky folder writable by all (/tmp), a link, of a folder
// on the way as of the file, is followed only when it belongs to the process's user or to the
// folder's owner, as the kernel follows links there, and a file of another user is not
// replaced.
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
  // system's words ("Permission denied", "No such file or directory" for a missing folder), why
  // a link on the way is not followed or why another user's file is not replaced.
  static std::string refusal(const std::string& path);

  // Opens path for writing in place (a log that grows as its run goes on), created when missing
  // and emptied, with the refusals of a file written whole: the descriptor (blocking,
  // close-on-exec) or -1 with why.
  static int openInPlace(const std::string& path, std::string& why);

  // The files this process has put in place so far, counted: a mark for placedSince.
  static unsigned long placements();
  // path (as it was given to open) was put in place by this process after the mark, its last
  // write there did not fail, and the file there is still the one written.
  static bool placedSince(const std::string& path, unsigned long mark);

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
  int folder_ = -1;        // the destination's folder, held open (O_PATH)
  std::string name_;       // the destination's name in it
  std::string given_;      // the path as given
  std::string path_;       // the destination as the messages name it
  std::string temporary_;  // the temporary's name in the folder
  int slot_ = -1;          // its registration for removal by a signal
  bool failed_ = false;
  bool discarding_ = false;
  bool placed_ = false;
  bool ownedByStream_ = false;  // made by openStream: deleted when its stream is closed
  int errno_ = 0;               // of the first failed write
  std::string error_;
};

}  // namespace kaldux
