#include "kaldux/platform/FileName.h"

#include <cctype>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

#include "kaldux/platform/AtomicFile.h"

namespace kaldux {

namespace {

constexpr size_t kMaxFileName = 255;

// The files of the streams openWrittenFile gave and closeWrittenFile has not yet closed; those
// left at the end of the process are discarded with their temporary files.
struct OpenWrittenFiles {
  std::mutex mutex;
  std::map<std::FILE*, std::unique_ptr<AtomicFile>> files;
};

OpenWrittenFiles& openWrittenFiles()
{
  static OpenWrittenFiles open;
  return open;
}

}  // namespace

bool isSafeSuffix(std::string_view suffix)
{
  for (char c : suffix) {
    unsigned char u = static_cast<unsigned char>(c);
    if (!(std::isalnum(u) || c == '_' || c == '-' || c == '.'))
      return false;
  }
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
  auto file = std::make_unique<AtomicFile>();
  if (!file->open(path))
    return nullptr;
  std::FILE* stream = file->stream();
  OpenWrittenFiles& open = openWrittenFiles();
  const std::lock_guard<std::mutex> lock(open.mutex);
  open.files[stream] = std::move(file);
  return stream;
}

std::string igorSafeName(std::string_view text, std::string_view what)
{
  std::string name(text);
  bool replaced = false;
  for (char& c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) {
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
  std::unique_ptr<AtomicFile> atomic;
  {
    OpenWrittenFiles& open = openWrittenFiles();
    const std::lock_guard<std::mutex> lock(open.mutex);
    const auto found = open.files.find(file);
    if (found != open.files.end()) {
      atomic = std::move(found->second);
      open.files.erase(found);
    }
  }
  if (atomic)
    return atomic->commit();
  const bool written = !std::ferror(file);
  if (std::fclose(file) == 0 && written)
    return true;
  std::fprintf(stderr, "Failed to write %s\n", name.c_str());
  return false;
}

}  // namespace kaldux
