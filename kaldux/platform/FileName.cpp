/*
 * Checks names, opens output streams and closes them, counting failures through AtomicFile so that
 * a command can tell a file was not written. Whole files go through AtomicFile::openStream and
 * take their place on closing, while logs are written directly at their destination. Callers
 * should close with closeWrittenFile, which also looks at earlier write errors, or drop the file
 * with discardWrittenFile.
 */
#include "kaldux/platform/FileName.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

#include "kaldux/platform/AtomicFile.h"
#include "kaldux/platform/RegularFile.h"

namespace kaldux {

namespace {
constexpr size_t kMaxFileName = 255;
}

bool isSafeSuffix(std::string_view suffix)
{
  for (char c : suffix) {
    // std::isalnum is undefined for negative values, which a plain char above 127 may have.
    unsigned char u = static_cast<unsigned char>(c);
    if (!(std::isalnum(u) || c == '_' || c == '-' || c == '.'))
      return false;
  }
  // An empty suffix passes, as does "a.b"; "a..b" does not, and '/' has already been refused
  // above.
  return suffix.find("..") == std::string_view::npos;
}

bool acceptSuffix(std::string_view suffix, std::string_view what)
{
  if (isSafeSuffix(suffix))
    return true;
  std::fprintf(stderr,
               "Suffix refused (letters, digits, '_', '-' and '.' only): nothing written for %.*s\n",
               static_cast<int>(what.size()), what.data());
  AtomicFile::noteFailure();
  return false;
}

std::optional<std::string> fileNameWithSuffix(std::string_view prefix, std::string_view suffix)
{
  if (!acceptSuffix(suffix, prefix))
    return std::nullopt;
  // Prefix and suffix count together in bytes: 255 pass, 256 are refused.
  if (prefix.size() + suffix.size() > kMaxFileName) {
    std::fprintf(stderr, "Suffix too long: nothing written for %.*s\n",
                 static_cast<int>(prefix.size()), prefix.data());
    AtomicFile::noteFailure();
    return std::nullopt;
  }
  std::string name(prefix);
  name += suffix;
  return name;
}

std::FILE* openFileWithSuffix(std::string_view prefix, std::string_view suffix, const char* mode,
                              std::string& name)
{
  const auto checked = fileNameWithSuffix(prefix, suffix);
  if (!checked)
    return nullptr;
  name = *checked;
  // Only the first letter is examined, so "w" and "wb" act alike, while "a" and "r" are refused.
  // By now name is already set, whereas a refused suffix leaves it untouched.
  if (!mode || mode[0] != 'w') {
    std::fprintf(stderr, "%s is only written whole, not opened with \"%s\"\n", name.c_str(),
                 mode ? mode : "");
    AtomicFile::noteFailure();
    return nullptr;
  }
  return openWrittenFile(name);
}

std::FILE* openWrittenFile(const std::string& path)
{
  return AtomicFile::openStream(path);
}

std::FILE* openLogFile(const std::string& path)
{
  std::string why;
  const int fd = AtomicFile::openInPlace(path, why);
  std::FILE* file = fd >= 0 ? fdopen(fd, "w") : nullptr;
  if (!file) {
    if (fd >= 0) {
      // errno is read before close, which may overwrite it. The descriptor is closed by hand here
      // because no stream took ownership of it.
      why = std::strerror(errno);
      ::close(fd);
    }
    std::fprintf(stderr, "Cannot write %s: %s\n", path.c_str(), why.c_str());
    AtomicFile::noteFailure();
  }
  return file;
}

std::string igorSafeName(std::string_view text, std::string_view what)
{
  std::string name(text);
  bool replaced = false;
  for (char& c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) {
      // Replacement is byte by byte and keeps the length, so different texts can end up alike:
      // "a-b" and "a b" both become "a_b".
      c = '_';
      replaced = true;
    }
  if (replaced)
    std::fprintf(stderr,
                 "IGOR names hold letters, digits and '_' only: %.*s \"%.*s\" written as %s\n",
                 static_cast<int>(what.size()), what.data(), static_cast<int>(text.size()),
                 text.data(), name.c_str());
  return name;
}

bool closeWrittenFile(std::FILE* file, const std::string& name)
{
  // a stream of openWrittenFile says itself why its file could not be put in place
  const bool atomic = AtomicFile::isStream(file);
  // Both this test and isStream must come before fclose, after which the stream may no longer be
  // used.
  const bool written = !std::ferror(file);
  const bool closed = std::fclose(file) == 0;
  if (closed && written)
    return true;
  // Skipped just when an AtomicFile stream fails to close, since that close reports its own
  // reason; a second message would repeat it.
  if (!atomic || closed) {
    std::fprintf(stderr, "Failed to write %s\n", name.c_str());
    AtomicFile::noteFailure();
  }
  return false;
}

void discardWrittenFile(std::FILE* file)
{
  AtomicFile::discardStream(file);
}

}  // namespace kaldux
