#pragma once
// For the benchmarks of curve drivers that write files: a fresh temporary working directory
// while the object lives, and the number of rows of numbers in a curve file.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

class BenchDirectory {
public:
  BenchDirectory()
  {
    std::string dir = (std::filesystem::temp_directory_path() / "kaldux-bench-XXXXXX").string();
    if (!mkdtemp(dir.data()))
      return;
    path_ = dir;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~BenchDirectory()
  {
    if (path_.empty())
      return;
    std::filesystem::current_path(previous_);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  BenchDirectory(const BenchDirectory&) = delete;
  BenchDirectory& operator=(const BenchDirectory&) = delete;

  // False when no directory could be made (the working directory is unchanged).
  bool ok() const { return !path_.empty(); }

private:
  std::filesystem::path path_, previous_;
};

// Lines of the file that start with a number (or the blank before one).
inline int curveRows(const char* path)
{
  int rows = 0;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    rows += !line.empty() && (line[0] == ' ' || line[0] == '-' || (line[0] >= '0' && line[0] <= '9'));
  return rows;
}
