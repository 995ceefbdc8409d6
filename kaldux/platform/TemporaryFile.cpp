#include "kaldux/platform/TemporaryFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace kaldux {

TemporaryFile::~TemporaryFile()
{
  if (!path_.empty())
    std::remove(path_.c_str());
}

bool TemporaryFile::create(const char* stem)
{
  if (!path_.empty()) {
    std::remove(path_.c_str());
    path_.clear();
  }
  std::error_code ec;
  const std::filesystem::path directory = std::filesystem::temp_directory_path(ec);
  if (ec) {
    std::fprintf(stderr, "No temporary directory: %s\n", ec.message().c_str());
    return false;
  }
  const std::string pattern = (directory / (std::string(stem ? stem : "kaldux") + "XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) {
    std::fprintf(stderr, "Cannot create a temporary file %s: %s\n", pattern.c_str(),
                 std::strerror(errno));
    return false;
  }
  ::close(fd);
  path_ = name.data();
  return true;
}

std::string TemporaryFile::read() const
{
  std::ifstream in(path_, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace kaldux
