#pragma once
// A private file of the system's temporary directory (created 0600 under a unique name),
// removed when the object ends: for intermediate results that nobody else may see or clobber.
#include <string>

namespace kaldux {

class TemporaryFile {
public:
  TemporaryFile() = default;
  ~TemporaryFile();  // removes the file
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // Creates an empty file "<temporary directory>/<stem>XXXXXX"; false, with a message on
  // stderr, when it cannot.
  bool create(const char* stem = "kaldux");
  const std::string& path() const { return path_; }
  // The whole content (empty when the file is gone).
  std::string read() const;

private:
  std::string path_;
};

}  // namespace kaldux
