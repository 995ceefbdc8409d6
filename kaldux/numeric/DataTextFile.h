#pragma once
// DataTextFile: reader of whitespace-separated numeric tables with named columns, either IGOR
// text wave files ("IGOR", "WAVES" names, "BEGIN", rows, "END") or tables whose first line
// holds the column names. The caller selects columns by name in the order it wants them,
// then reads row by row and extracts the selected values one after another with >>.
// A value "NaN" or "nan" (or a word that is no number) is missing and reads as +infinity.
#include <fstream>
#include <string>
#include <vector>

#include "kaldux/numeric/MsgList.h"

namespace kaldux {

class DataTextFile {
public:
  DataTextFile() = default;
  // Opens the file (see open).
  explicit DataTextFile(char const* path);
  ~DataTextFile();
  DataTextFile(const DataTextFile&) = delete;
  DataTextFile& operator=(const DataTextFile&) = delete;

  // Opens the file and reads the column names; the file is then at the first data row, and
  // errorflag 0. A file that cannot be opened: false after "File ... not found" on the standard
  // error stream, errorflag 1, and the reader stays closed (no columns, no rows).
  bool open(char const* path);
  // Whether open would find a file it can read there.
  static bool isReadable(char const* path);
  // The rows of the columns named in names (as for set_index), in that order, read once; false,
  // with a message on stderr, when the file cannot be read or lacks one of the columns. A
  // missing value reads as +infinity.
  static bool readColumns(char const* path, char const* names,
                          std::vector<std::vector<double>>& rows);
  // Takes the rest of the current line as column names (a first "/D" is skipped).
  void read_fields();
  // Appends the columns named in the text (separated by blanks or tabs) to the selection;
  // the number of names appended, or 0 at the first name that is no column (the names
  // before it stay selected).
  int set_index(char const* names);
  // Reads the next row: 1, or 0 at the end of the file or of the data ("END").
  // Values missing at the end of a short row read as missing.
  int read();
  // The value of the next selected column of the current row (errorflag 0); extracting more
  // values than are selected gives NaN (as a short, the lowest value) with "Read Data File
  // Error" on the standard error stream and errorflag 1.
  DataTextFile& operator>>(double& value);
  DataTextFile& operator>>(short& value);
  // The number of data rows from the current position on (counted once, then kept).
  int count_items();
  // Closes the file and forgets the names, the selection and the counts.
  void close();

  std::string path;
  int columnCount = 0;
  int rowCount = -1;  // -1 until counted
  MsgList names;
  std::vector<double> values;  // current row; +infinity for a missing value
  std::vector<short> valid;    // 1 value present, 0 missing
  std::vector<int> selection;  // selected column numbers in extraction order
  int position = 0;            // next selection entry to extract
  short errorflag = 0;         // 1 when the last open or extraction failed

private:
  bool nextLine(std::string& line);  // false at the end of the file
  void addNames(const std::string& text);
  void createArrays();
  double extract();

  std::ifstream file_;
  bool ended_ = false;  // "END" seen
};

}  // namespace kaldux
