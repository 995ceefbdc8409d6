#pragma once
// A fresh temporary directory for tests that write files; optionally the working
// directory while the object lives.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

class TempDir {
public:
  // In the system's temporary directory, or under base when one is given (a memory file
  // system, say, for a test that syncs many files).
  explicit TempDir(bool enter = false, const std::filesystem::path& base = {})
  {
    std::random_device rd;
    path_ = (base.empty() ? std::filesystem::temp_directory_path() : base) /
            ("tavol-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
    if (enter) {
      previous_ = std::filesystem::current_path();
      std::filesystem::current_path(path_);
    }
  }
  ~TempDir()
  {
    if (!previous_.empty())
      std::filesystem::current_path(previous_);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// The names in a folder, sorted.
inline std::vector<std::string> listing(const std::filesystem::path& folder)
{
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// TMPDIR pointed at a folder of the test while the object lives.
class TemporaryDirectoryVariable {
public:
  explicit TemporaryDirectoryVariable(const std::string& dir)
  {
    if (const char* old = std::getenv("TMPDIR"))
      old_ = old, had_ = true;
    setenv("TMPDIR", dir.c_str(), 1);
  }
  ~TemporaryDirectoryVariable()
  {
    if (had_)
      setenv("TMPDIR", old_.c_str(), 1);
    else
      unsetenv("TMPDIR");
  }
  TemporaryDirectoryVariable(const TemporaryDirectoryVariable&) = delete;
  TemporaryDirectoryVariable& operator=(const TemporaryDirectoryVariable&) = delete;

private:
  std::string old_;
  bool had_ = false;
};
