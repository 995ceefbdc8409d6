#include "kaldux/eos/anderko/StartTables.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>


namespace kaldux {

namespace {

std::mutex& directoryMutex()
{
  static std::mutex m;
  return m;
}

std::string& chosenDirectory()
{
  static std::string directory;
  return directory;
}

}  // namespace

void setStartTableDirectory(std::string directory)
{
  std::lock_guard<std::mutex> lock(directoryMutex());
  chosenDirectory() = std::move(directory);
}

std::string startTableDirectory()
{
  {
    std::lock_guard<std::mutex> lock(directoryMutex());
    if (!chosenDirectory().empty())
      return chosenDirectory();
  }
  const char* variable = std::getenv("KALDUX_INIT_DIR");
  if (variable && *variable)
    return variable;
  return "init";
}

std::string startTablePath(std::string_view name)
{
  std::string path = startTableDirectory();
  if (!path.empty() && path.back() != '/')
    path += '/';
  path += name;
  return path;
}

std::optional<StartTableRows> readStartTable(const std::string& path, int width)
{
  std::ifstream in(path);
  if (!in) {
    std::printf("%s file not found !\n", path.c_str());
    return std::nullopt;
  }
  StartTableRows rows;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::vector<double> row;
    std::istringstream words(line);
    bool numbers = true;
    for (std::string word; words >> word;) {
      // the whole word a finite number ("1e5", "-0.3", not "12abc" or "nan")
      double v = 0;
      const char* end = word.data() + word.size();
      const char* first = word.front() == '+' ? word.data() + 1 : word.data();
      const auto [stop, error] = std::from_chars(first, end, v);
      if (error != std::errc() || stop != end || !std::isfinite(v)) {
        numbers = false;
        break;
      }
      row.push_back(v);
    }
    if (numbers && row.empty())
      continue;  // a blank line
    if (!numbers || static_cast<int>(row.size()) != width) {
      std::fprintf(stderr, "%s line %d: %s; %d numbers expected, row skipped\n", path.c_str(),
                   number, numbers ? (std::to_string(row.size()) + " numbers").c_str()
                                   : "a word that is no number",
                   width);
      continue;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace kaldux
