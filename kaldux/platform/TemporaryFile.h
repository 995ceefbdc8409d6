#pragma once
// A private file of the system's temporary directory (created 0600 under a unique name),
// removed when the object ends, or by a signal that ends the program: for intermediate results
// that nobody else may see or clobber.
#include <string>

namespace kaldux {

class TemporaryFile {
public:
  TemporaryFile() = default;
  ~TemporaryFile();  // removes the file
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // Creates an empty file "<temporary directory>/<stem>.kaldux-XXXXXXXXXX", the stem the last
  // name of the file it is for ("kaldux" for none); false, with a message on stderr, when it
  // cannot.
  bool create(const char* stem = "kaldux");
  const std::string& path() const { return path_; }
  // The whole content (empty when the file is gone).
  std::string read() const;

private:
  void remove();

  std::string path_;
  std::string name_;  // in the folder
  int folder_ = -1;   // the temporary directory, held open while the file is registered
  int slot_ = -1;
};

}  // namespace kaldux
