#include "kaldux/platform/AtomicFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kaldux {

AtomicFile::~AtomicFile()
{
  discard();
}

bool AtomicFile::open(const std::string& path)
{
  discard();
  path_ = path;
  failed_ = false;
  std::string pattern = path + ".tmpXXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = mkstemp(name.data());
  if (fd < 0) {
    std::fprintf(stderr, "Cannot write %s: %s\n", path.c_str(), std::strerror(errno));
    return false;
  }
  temporary_ = name.data();
  file_ = fdopen(fd, "wb");
  if (!file_) {
    ::close(fd);
    std::remove(temporary_.c_str());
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
  if (!file_)
    return false;
  bool ok = !failed_ && std::fflush(file_) == 0 && !std::ferror(file_);
  // mkstemp creates the file 0600; give it the permissions of a normal file
  mode_t mask = umask(0);
  umask(mask);
  fchmod(fileno(file_), 0666 & ~mask);
  if (std::fclose(file_) != 0)
    ok = false;
  file_ = nullptr;
  if (ok && std::rename(temporary_.c_str(), path_.c_str()) != 0)
    ok = false;
  if (!ok) {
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

bool AtomicFile::writeWhole(const std::string& path, const void* data, size_t size)
{
  AtomicFile file;
  if (!file.open(path))
    return false;
  file.write(data, size);
  return file.commit();
}

}  // namespace kaldux
