/*
 * Parses a text table in two stages: opening consumes the header and leaves the stream at the
 * first data row, then each read turns one line into a full row of values. Names map to column
 * numbers, and the selection built from them decides the order in which extraction walks the
 * current row. Columns must therefore be selected after opening and before extracting. The stream
 * position, the end mark and the selection cursor are shared by all these steps, and closing
 * resets them for the next file.
 */
#include "kaldux/numeric/DataTextFile.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

constexpr const char* kSeparators = " \t\r\n";

// The whitespace-separated words of a line.
std::vector<std::string> split(const std::string& text)
{
  std::vector<std::string> words;
  size_t i = text.find_first_not_of(kSeparators);
  while (i != std::string::npos) {
    const size_t end = text.find_first_of(kSeparators, i);
    words.push_back(text.substr(i, end == std::string::npos ? std::string::npos : end - i));
    i = end == std::string::npos ? end : text.find_first_not_of(kSeparators, end);
  }
  return words;
}

// The text of the line after its word that starts at 'start'.
std::string restAfterWord(const std::string& line, size_t start)
{
  // The result keeps its leading separator, which is harmless to split; a word that ends the line
  // gives an empty string.
  const size_t end = line.find_first_of(kSeparators, start);
  return end == std::string::npos ? std::string() : line.substr(end);
}

}  // namespace

DataTextFile::DataTextFile(char const* p)
{
  open(p);
}

DataTextFile::~DataTextFile()
{
  close();
}

bool DataTextFile::nextLine(std::string& line)
{
  if (!std::getline(file_, line))
    return false;
  // Lines with CR LF endings keep the CR where the platform does not translate it.
  if (!line.empty() && line.back() == '\r')
    line.pop_back();
  return true;
}

bool DataTextFile::isReadable(char const* p)
{
  std::error_code ec;
  if (!p || std::filesystem::is_directory(p, ec))
    return false;
  std::ifstream probe(p);
  return probe.is_open();
}

bool DataTextFile::readColumns(char const* p, char const* columns,
                               std::vector<std::vector<double>>& rows)
{
  rows.clear();
  if (!isReadable(p)) {
    std::fprintf(stderr, "File %s cannot be read\n", p ? p : "(no name)");
    return false;
  }
  DataTextFile file(p);
  const int wanted = static_cast<int>(split(columns ? columns : "").size());
  // An empty column list is refused too. Since set_index returns 0 at the first unknown name, any
  // count other than the wanted one means a column is absent.
  if (wanted == 0 || file.set_index(columns) != wanted) {
    std::fprintf(stderr, "File %s lacks one of the columns %s\n", p, columns ? columns : "");
    return false;
  }
  while (file.read()) {
    std::vector<double> row(static_cast<size_t>(wanted));
    for (double& v : row)
      file >> v;
    rows.push_back(std::move(row));
  }
  return true;
}

bool DataTextFile::open(char const* p)
{
  close();
  const char* name = p ? p : "";
  std::error_code ec;
  // On some platforms a stream opens a directory successfully and fails only when read, so
  // directories are left unopened and take the error path below.
  if (!std::filesystem::is_directory(name, ec))
    file_.open(name);
  if (!file_.is_open()) {
    std::fprintf(stderr, "\nFile %s not found\n", name);
    errorflag = 1;
    return false;
  }
  errorflag = 0;
  path = name;

  std::string line;
  std::vector<std::string> words;
  // the first word names the format
  while (nextLine(line)) {
    words = split(line);
    if (!words.empty())
      break;
  }
  if (words.empty()) {
    createArrays();
    return true;
  }
  // Without the format word, this first non-blank line is itself the list of column names.
  if (words[0] != "IGOR") {
    addNames(line);
    createArrays();
    return true;
  }
  // IGOR text: names after "WAVES", command lines "x ...", up to "BEGIN"
  bool first = true;
  // The first pass works on the line already read, so names may follow the format word directly:
  // "IGOR WAVES /D T P" gives the columns T and P. Later passes fetch new lines until "BEGIN" or
  // the end of the file, and unknown words are passed over.
  for (;;) {
    if (!first && !nextLine(line))
      break;
    size_t at = line.find_first_not_of(kSeparators);
    if (first)  // skip the word "IGOR"
      at = line.find_first_not_of(kSeparators, line.find_first_of(kSeparators, at));
    first = false;
    bool begin = false;
    while (at != std::string::npos) {
      const size_t end = line.find_first_of(kSeparators, at);
      const std::string word = line.substr(at, end == std::string::npos ? end : end - at);
      if (word == "x") {
        std::printf("%s\n", restAfterWord(line, at).c_str());
        break;
      }
      if (word == "WAVES") {
        addNames(restAfterWord(line, at));
        break;
      }
      if (word == "BEGIN") {
        begin = true;
        break;
      }
      at = end == std::string::npos ? end : line.find_first_not_of(kSeparators, end);
    }
    if (begin)
      break;
  }
  createArrays();
  return true;
}

void DataTextFile::addNames(const std::string& text)
{
  const std::vector<std::string> words = split(text);
  for (size_t i = 0; i < words.size(); ++i) {
    if (i == 0 && words[i] == "/D")
      continue;
    names.append(words[i].c_str());
  }
}

void DataTextFile::read_fields()
{
  std::string line;
  if (nextLine(line))
    addNames(line);
  createArrays();
}

// Sizes the row buffers to the names gathered so far and drops any selection, so column numbers
// chosen earlier do not survive a new header.
void DataTextFile::createArrays()
{
  columnCount = names.size();
  values.assign(static_cast<size_t>(columnCount), 0.0);
  valid.assign(static_cast<size_t>(columnCount), 0);
  selection.clear();
  position = 0;
}

int DataTextFile::set_index(char const* text)
{
  int appended = 0;
  for (const std::string& name : split(text ? text : "")) {
    const short k = names.get_index(name.c_str());
    // The bound on columnCount keeps every selected number a valid index into values.
    if (k < 0 || k >= columnCount)
      return 0;
    selection.push_back(k);
    ++appended;
  }
  return appended;
}

int DataTextFile::read()
{
  if (ended_ || !file_.is_open())
    return 0;
  std::string line;
  std::vector<std::string> words;
  while (words.empty()) {
    if (!nextLine(line))
      return 0;
    words = split(line);
  }
  // The flag stops later reads from taking the lines after the data as rows; it holds until the
  // file is closed.
  if (words[0] == "END") {
    ended_ = true;
    return 0;
  }
  // With three columns, the row "1.5 NaN" gives values 1.5, infinity, infinity and valid 1, 0, 0.
  // Words beyond the last column are ignored.
  const double missing = std::numeric_limits<double>::infinity();
  for (int k = 0; k < columnCount; ++k) {
    double v = 0;
    const size_t i = static_cast<size_t>(k);
    if (i < words.size() && words[i] != "NaN" && words[i] != "nan" &&
        parseLeadingDouble(words[i], v) && !std::isnan(v)) {
      values[i] = v;
      valid[i] = 1;
    } else {
      values[i] = missing;
      valid[i] = 0;
    }
  }
  // Each row restarts extraction at the first selected column, even if the previous row was not
  // fully extracted.
  position = 0;
  return 1;
}

double DataTextFile::extract()
{
  if (position >= static_cast<int>(selection.size())) {
    std::fprintf(stderr, "Read Data File Error\nFile %s: %d columns selected\n", path.c_str(),
                 static_cast<int>(selection.size()));
    errorflag = 1;
    return std::numeric_limits<double>::quiet_NaN();
  }
  errorflag = 0;
  // The cursor moves only on success, so repeated extraction past the end keeps failing until the
  // next row is read.
  return values[static_cast<size_t>(selection[static_cast<size_t>(position++)])];
}

DataTextFile& DataTextFile::operator>>(double& value)
{
  value = extract();
  return *this;
}

// A missing value, stored as infinity, becomes 32767 with a 16-bit short, while the NaN of a
// failed extraction fails the first comparison and becomes -32768. Both are caught before the
// cast, which is undefined outside the range of short.
DataTextFile& DataTextFile::operator>>(short& value)
{
  const double v = extract();
  // a missing or out-of-range value has no integer: keep it in range
  if (!(v >= std::numeric_limits<short>::min()))
    value = std::numeric_limits<short>::min();
  else if (v > std::numeric_limits<short>::max())
    value = std::numeric_limits<short>::max();
  else
    value = static_cast<short>(v);
  return *this;
}

int DataTextFile::count_items()
{
  if (rowCount != -1 || !file_.is_open())
    return rowCount;
  // A read that reached the end of the file leaves state bits set that would make tellg fail, so
  // they are cleared first.
  file_.clear();
  const std::streampos here = file_.tellg();
  int rows = 0;
  std::string line;
  if (!ended_) {
    while (nextLine(line)) {
      const std::vector<std::string> words = split(line);
      if (words.empty() || words[0] == "x")
        continue;
      if (words[0] == "END")
        break;  // command lines of an IGOR file follow
      ++rows;
    }
  }
  // Counting usually runs into the end of the file; the state is cleared again so that the seek
  // works and reading resumes at the same row.
  file_.clear();
  file_.seekg(here);
  rowCount = rows;
  return rowCount;
}

// Leaves errorflag as it is, so the outcome of the last open or extraction can still be checked
// afterwards.
void DataTextFile::close()
{
  if (!file_.is_open())
    return;
  file_.close();
  file_.clear();
  path.clear();
  names.clear();
  columnCount = 0;
  values.clear();
  valid.clear();
  selection.clear();
  position = 0;
  // Back to the uncounted mark, otherwise the next file would report this file's row count.
  rowCount = -1;
  ended_ = false;
}

}  // namespace kaldux
