/*
 * Makes an empty private file in the temporary directory and deletes it when the object ends. An
 * open folder descriptor marks that a file is held: creation sets it last, once everything has
 * succeeded, and removal clears it, so removing twice or after a failed creation does nothing.
 */
#include "kaldux/platform/TemporaryFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "kaldux/platform/PreparedTemporaries.h"

namespace kaldux {

TemporaryFile::~TemporaryFile()
{
  remove();
}

void TemporaryFile::remove()
{
  if (folder_ >= 0) {
    ::unlinkat(folder_, name_.c_str(), 0);
    // Released only after the unlink, so a signal in between still finds the file registered; the
    // folder is closed last.
    releasePreparedTemporary(slot_);
    ::close(folder_);
  }
  folder_ = slot_ = -1;
  path_.clear();
  name_.clear();
}

bool TemporaryFile::create(const char* stem)
{
  // A second call gives up the earlier file first, even if the new one then fails.
  remove();
  std::error_code ec;
  // an empty TMPDIR is no directory named: the system's, as mktemp takes it
  const char* named = std::getenv("TMPDIR");
  const std::filesystem::path directory = named && !*named
                                              ? std::filesystem::path("/tmp")
                                              : std::filesystem::temp_directory_path(ec);
  if (ec) {
    std::fprintf(stderr, "No temporary directory: TMPDIR=%s: %s\n", named ? named : "",
                 ec.message().c_str());
    return false;
  }
  // named after the file it is for, by that file's last name
  std::string base = stem ? std::filesystem::path(stem).filename().string() : "";
  // "/data/run.txt" gives "run.txt", but "/data/" has an empty last name and falls back.
  if (base.empty() || base == "." || base == "..")
    base = "kaldux";
  const int folder = ::open(directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  int slot = -1;
  const int fd = folder >= 0 ? createPreparedTemporary(folder, base, 0600, name_, slot) : -1;
  if (fd < 0) {
    // Saved at once, since printing and closing may change errno.
    const int error = errno;
    std::fprintf(stderr, "Cannot create a temporary file %s: %s\n",
                 (directory / (base + ".kaldux-")).c_str(), std::strerror(error));
    if (folder >= 0)
      ::close(folder);
    name_.clear();
    return false;
  }
  ::close(fd);
  folder_ = folder;
  slot_ = slot;
  path_ = (directory / name_).string();
  return true;
}

std::string TemporaryFile::read() const
{
  std::ifstream in(path_, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace kaldux
