#include "kaldux/eos/anderko/StartTables.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <system_error>

#include "kaldux/platform/ExecutableDirectory.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/TextFileLines.h"

namespace kaldux {

namespace {

namespace fs = std::filesystem;

// A row of either record is a few hundred characters; a longer line is no row.
constexpr size_t kLongestLine = 4096;
// The tables installed hold 2 to 4 MB; a file far larger is no start table and would keep a
// call reading for minutes.
constexpr std::uintmax_t kLargestTableMB = 64;
// Skipped rows named one by one before the rest are only counted.
constexpr int kNamedSkippedRows = 10;
// The mole fractions of a phase add up to 1 within what six printed digits allow.
constexpr double kFractionSum = 1e-3;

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

// The init folder of the build tree the program runs from: the nearest folder above the
// executable (within three levels) that holds the build's CMakeCache.txt.
std::string buildTreeDirectory(const fs::path& program)
{
  std::error_code error;
  fs::path folder = program;
  for (int level = 0; level < 3 && !folder.empty(); ++level) {
    if (fs::is_regular_file(folder / "CMakeCache.txt", error))
      return (folder / "init").string();
    if (folder == folder.parent_path())
      break;
    folder = folder.parent_path();
  }
  return {};
}

// Why the row of the record of that width is no equilibrium state, or nothing: T and P
// positive, the mole fractions of each phase in [0, 1] adding up to 1, both volumes positive.
std::string outsideDomain(const std::vector<double>& r, int width)
{
  const size_t n = width == kBinaryIsothermRecord ? 2 : 3;  // components
  const size_t volumes = 2 + 2 * n;
  if (!(r[0] > 0))
    return formatC("temperature %g K not positive", r[0]);
  if (!(r[1] > 0))
    return formatC("pressure %g bar not positive", r[1]);
  for (size_t phase = 0; phase < 2; ++phase) {
    double sum = 0;
    for (size_t i = 0; i < n; ++i) {
      const double c = r[2 + phase * n + i];
      if (!(c >= 0 && c <= 1))
        return formatC("mole fraction %g outside 0 to 1", c);
      sum += c;
    }
    if (std::fabs(sum - 1) > kFractionSum)
      return formatC("mole fractions adding up to %g, not 1", sum);
  }
  if (!(r[volumes] > 0 && r[volumes + 1] > 0))
    return formatC("molar volume %g cm3/mol not positive", r[volumes] > 0 ? r[volumes + 1]
                                                                          : r[volumes]);
  return {};
}

// The numbers of a line, or nothing when a word is no finite number ("1e5", "-0.3", not
// "12abc" or "nan").
std::optional<std::vector<double>> numbersOf(const std::string& line)
{
  std::vector<double> row;
  std::istringstream words(line);
  for (std::string word; words >> word;) {
    double v = 0;
    if (!parseNumber(word, v))
      return std::nullopt;
    row.push_back(v);
  }
  return row;
}

}  // namespace

void setStartTableDirectory(std::string directory)
{
  std::lock_guard<std::mutex> lock(directoryMutex());
  chosenDirectory() = std::move(directory);
}

std::vector<std::string> startTableDirectories()
{
  {
    std::lock_guard<std::mutex> lock(directoryMutex());
    if (!chosenDirectory().empty())
      return {chosenDirectory()};
  }
  std::vector<std::string> directories;
  const char* variable = std::getenv("KALDUX_INIT_DIR");
  if (variable && *variable)
    directories.emplace_back(variable);
  directories.emplace_back("init");
  const fs::path program = executableDirectory();
  if (!program.empty()) {
    directories.push_back((program.parent_path() / "share" / "tavol" / "init").string());
    const std::string build = buildTreeDirectory(program);
    if (!build.empty())
      directories.push_back(build);
  }
  return directories;
}

std::string startTablePath(std::string_view name)
{
  const std::vector<std::string> directories = startTableDirectories();
  auto in = [&](const std::string& directory) {
    std::string path = directory;
    if (!path.empty() && path.back() != '/')
      path += '/';
    path += name;
    return path;
  };
  // the first entry of that name, whatever it is: the reader says what is wrong with it
  std::error_code error;
  for (const std::string& directory : directories)
    if (fs::exists(fs::symlink_status(in(directory), error)))
      return in(directory);
  return in(directories.front());
}

std::optional<StartTableRows> readStartTable(const std::string& path, int width)
{
  // the bytes read count against the bound, whatever size the file system gives
  TextFileLines in(kLongestLine, kLargestTableMB << 20);
  std::string why;
  if (!in.open(path, why)) {
    if (in.missing())
      std::fprintf(stderr, "%s file not found !\n", path.c_str());
    else
      std::fprintf(stderr, "%s: %s; table not read\n", path.c_str(), why.c_str());
    return std::nullopt;
  }
  if (in.size() > (kLargestTableMB << 20)) {
    std::fprintf(stderr, "%s: %ju bytes, more than the %ju MB a start table may hold; table not "
                         "read\n",
                 path.c_str(), in.size(), kLargestTableMB);
    return std::nullopt;
  }
  StartTableRows rows;
  std::string line;
  bool tooLong = false;
  int skipped = 0;
  for (int number = 1; in.next(line, tooLong); ++number) {
    auto skip = [&](const std::string& reason) {
      if (++skipped <= kNamedSkippedRows)
        std::fprintf(stderr, "%s line %d: %s; row skipped\n", path.c_str(), number,
                     reason.c_str());
    };
    if (tooLong) {
      skip(formatC("longer than %d characters", static_cast<int>(kLongestLine)));
      continue;
    }
    std::optional<std::vector<double>> row = numbersOf(line);
    if (row && row->empty())
      continue;  // a blank line
    if (!row || static_cast<int>(row->size()) != width) {
      skip((row ? std::to_string(row->size()) + " numbers" : "a word that is no number") +
           formatC("; %d numbers expected", width));
      continue;
    }
    if (const std::string reason = outsideDomain(*row, width); !reason.empty()) {
      skip(reason);
      continue;
    }
    rows.push_back(std::move(*row));
  }
  if (in.tooLarge()) {
    std::fprintf(stderr, "%s: more than the %ju MB a start table may hold; table not read\n",
                 path.c_str(), kLargestTableMB);
    return std::nullopt;
  }
  if (skipped > kNamedSkippedRows)
    std::fprintf(stderr, "%s: %d more rows skipped\n", path.c_str(), skipped - kNamedSkippedRows);
  if (in.failed())
    std::fprintf(stderr, "%s: read error after %zu rows\n", path.c_str(), rows.size());
  return rows;
}

}  // namespace kaldux
