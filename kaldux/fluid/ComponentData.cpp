/*
 * Reads component data files token by token, with room to put one token back.
 * readComponentKeywords drives the rest: open checks the name and builds the path, next splits on
 * whitespace, and nextNumber parses a token or puts it back. Because next hands out a put-back
 * token before it touches the file, a keyword standing where a number was expected is not lost.
 */
#include "kaldux/fluid/ComponentData.h"

#include <cctype>

#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

bool isComponentFileName(std::string_view name)
{
  // The two dots are refused anywhere in the name, so "a..b" fails too.
  if (name.empty() || name == "." || name.find("..") != std::string_view::npos)
    return false;
  for (char c : name) {
    // Where char is signed, bytes from 0x80 up, as in UTF-8 names, would be negative and fail the
    // test against 0x20.
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || u < 0x20 || u == 0x7f)
      return false;
  }
  return true;
}

std::optional<std::filesystem::path> componentDataPath(const char* name,
                                                       const std::filesystem::path& folder)
{
  if (!name || !isComponentFileName(name)) {
    std::fprintf(stderr,
                 "Component name refused: a component data file is named by a plain name "
                 "without '/', '\\', \"..\" or control characters\n");
    return std::nullopt;
  }
  // An absolute name would replace the folder here, but the check above has refused every '/'.
  return folder / name;
}

ComponentDataFile::~ComponentDataFile()
{
  close();
}

bool ComponentDataFile::open(const char* name, const std::filesystem::path& folder)
{
  close();
  std::optional<std::filesystem::path> p = componentDataPath(name, folder);
  if (!p) {
    path_ = folder;
    refused_ = true;
    return false;
  }
  return openPath(*p);
}

bool ComponentDataFile::openPath(const std::filesystem::path& path)
{
  close();
  refused_ = false;
  path_ = path;
  file_ = std::fopen(path.c_str(), "r");
  return file_ != nullptr;
}

void ComponentDataFile::close()
{
  if (file_)
    std::fclose(file_);
  file_ = nullptr;
  // A put-back token belongs to the file being closed and must not be handed out for the next one.
  hasPending_ = false;
  pending_.clear();
}

bool ComponentDataFile::next(std::string& token)
{
  if (hasPending_) {
    token = std::move(pending_);
    pending_.clear();
    hasPending_ = false;
    return true;
  }
  if (!file_)
    return false;
  token.clear();
  int c;
  while ((c = std::fgetc(file_)) != EOF && std::isspace(c))
    ;
  if (c == EOF)
    return false;
  do
    token.push_back(static_cast<char>(c));
  while ((c = std::fgetc(file_)) != EOF && !std::isspace(c));
  return true;
}

bool ComponentDataFile::nextNumber(double& value)
{
  std::string token;
  if (!next(token))
    return false;
  if (parseLeadingDouble(token, value))
    return true;
  // In "Tc Pc 5e6" the token Pc is no number for Tc, so it goes back and is read again as a
  // keyword.
  pending_ = std::move(token);
  hasPending_ = true;
  return false;
}

bool readComponentKeywords(const char* model, const char* name,
                           const std::filesystem::path& folder, const char* missingFormat,
                           std::initializer_list<ComponentKeyword> keywords)
{
  ComponentDataFile file;
  if (!file.open(name, folder)) {
    if (!file.refused())
      std::fprintf(stderr, missingFormat, file.path().c_str());
    return false;
  }
  std::string token;
  while (file.next(token))
    for (const ComponentKeyword& k : keywords)
      if (token == k.keyword) {
        if (file.nextNumber(*k.value)) {
          if (k.found)
            *k.found = true;
        } else {
          std::fprintf(stderr, "%s: no number after %s in %s, %s left unchanged\n", model,
                       k.keyword, file.path().c_str(), k.keyword);
        }
        break;
      }
  return true;
}

}  // namespace kaldux
