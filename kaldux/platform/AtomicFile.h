#pragma once
// A file written under a temporary name beside its destination and renamed into place,
// so that a reader never sees a half-written file. The file keeps the permissions of the one it
// replaces (a new one gets those of the process's umask, which is never changed), a symbolic
// link is written through to its target, and the data are on the disk before the rename.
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
  bool isOpen() const { return file_ != nullptr; }
  // Appends bytes; a failed write is remembered and reported by commit.
  void write(const void* data, size_t size);
  // Closes and renames into place; false (with a message on stderr) on any failure.
  bool commit();
  // Closes and removes the temporary file.
  void discard();

  // Writes data to path in one piece through a temporary file.
  static bool writeWhole(const std::string& path, const void* data, size_t size);

private:
  std::FILE* file_ = nullptr;
  std::string path_;
  std::string temporary_;
  bool failed_ = false;
};

}  // namespace kaldux
