#pragma once
// Component data files: the text file named by a component under a data folder ("compo" by
// default, relative to the working directory), a sequence of whitespace-separated keyword and
// value tokens. Line breaks mean nothing and there is no comment syntax: a reader takes one
// token at a time, reads the values of the keywords it knows (Tc in K, Pc in Pa, Tb in K,
// Pb in Pa, "Antoine" A B C, omega, mw in kg/mol, model-specific keys) and passes over every
// other token.
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace kaldux {

// True when the name can name a file in the data folder: not empty, and no '/', '\', ".."
// or control character.
bool isComponentFileName(std::string_view name);

// folder / name, or nothing (with a message on the standard error stream) for a name that is
// no plain file name.
std::optional<std::filesystem::path> componentDataPath(const char* name,
                                                       const std::filesystem::path& folder =
                                                           "compo");

// Token reader of one component data file.
class ComponentDataFile {
public:
  ComponentDataFile() = default;
  ~ComponentDataFile();
  ComponentDataFile(const ComponentDataFile&) = delete;
  ComponentDataFile& operator=(const ComponentDataFile&) = delete;

  // Opens folder / name for reading. False when the name is refused (message on the standard
  // error stream) or the file does not open (no message: the callers say it their way).
  bool open(const char* name, const std::filesystem::path& folder = "compo");
  // Opens the file at path.
  bool openPath(const std::filesystem::path& path);
  bool isOpen() const { return file_ != nullptr; }
  // True when the last open refused the name.
  bool refused() const { return refused_; }
  void close();
  // The path of the last open (the folder alone when the name was refused).
  const std::filesystem::path& path() const { return path_; }

  // The next token; false at the end of the file.
  bool next(std::string& token);
  // The next token as a number ("C" locale, leading part as atof reads it). A token that is no
  // number is not consumed: it is the next one that next() returns, and the result is false.
  bool nextNumber(double& value);

private:
  std::FILE* file_ = nullptr;
  std::filesystem::path path_;
  std::string pending_;
  bool hasPending_ = false;
  bool refused_ = false;
};

// One keyword of a component data file, the number it fills and, when asked, whether the file
// gave that number.
struct ComponentKeyword {
  const char* keyword;
  double* value;
  bool* found = nullptr;
};

// Reads the file of the named component in the folder: every keyword of the list followed by
// a number fills its value (a repeated keyword overwrites); one followed by no number leaves
// its value and says so on the standard error stream with the model's name. False when the
// file does not open: missingFormat (printf, with the path) on the standard error stream,
// unless the name was refused (ComponentDataFile said so).
bool readComponentKeywords(const char* model, const char* name,
                           const std::filesystem::path& folder, const char* missingFormat,
                           std::initializer_list<ComponentKeyword> keywords);

}  // namespace kaldux
