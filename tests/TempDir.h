#pragma once
// A fresh temporary directory for tests that write files; optionally the working
// directory while the object lives.
#include <filesystem>
#include <random>
#include <string>

class TempDir {
public:
  explicit TempDir(bool enter = false)
  {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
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
