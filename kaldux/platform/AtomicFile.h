#pragma once
// A file written under a temporary name beside its destination and renamed into place,
// so that a reader never sees a half-written file. The file keeps the permissions of the one it
// replaces (a new one gets those of the process's umask, which is never changed), a symbolic
// link is written through to its target, and the data are on the disk before the rename. Only
// regular files are written: a target that is a device, a FIFO, a socket or a folder (directly
// or through links) is refused, never replaced.
#include <cstddef>
#include <cstdio>
#include <string>

namespace kaldux {

class AtomicFile {
public:
  AtomicFile() = default;
  ~AtomicFile();  // without commit the temporary file is removed
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Creates the temporary file; false (with a message on stderr) when it cannot.
  bool open(const std::string& path);
  // Why the last open or commit failed ("" after a success).
  const std::string& error() const { return error_; }
  bool isOpen() const { return file_ != nullptr; }
  // Appends bytes; a failed write is remembered and reported by commit.
  void write(const void* data, size_t size);
  // Closes and renames into place; false (with a message on stderr) on any failure.
  bool commit();
  // Closes and removes the temporary file.
  void discard();

  // Writes data to path in one piece through a temporary file; why it failed into error.
  static bool writeWhole(const std::string& path, const void* data, size_t size,
                         std::string* error = nullptr);

  // Why path cannot be written: "" when it (its links followed) is a regular file or does not
  // exist yet, else what it is ("it is a device, not a regular file").
  static std::string refusal(const std::string& path);

private:
  std::FILE* file_ = nullptr;
  std::string path_;
  std::string temporary_;
  bool failed_ = false;
  std::string error_;
};

}  // namespace kaldux
