#pragma once
// Where the rows of a curve go: an IGOR text wave file, a "# " text table, binary doubles
// (gathered and written at once, or streamed), or the caller's array. A row is n doubles in
// the order of the builder's record and is written identically in every form.
#include <cstdio>
#include <string>
#include <vector>

#include "kaldux/platform/AtomicFile.h"
#include "kaldux/platform/CurveArray.h"

namespace kaldux {

// Output-format code of every curve builder; other values write nothing.
enum CurveOutputFormat : char {
  kNoOutput = 0,
  kIgorText = 1,        // IGOR text wave file: IGOR, WAVES, BEGIN, rows, END
  kTextTable = 2,       // "# " header line, then the rows
  kBinaryGathered = 4,  // native doubles, written to the path in one piece at the end
  kBinaryStreamed = 5,  // native doubles, written row by row
  kArrayOutput = 6,     // appended to the caller's array
};

// Text formats of the state columns of a curve row, the same in every curve file: T (K) and
// V (cm3/mol) with every digit of the double, so that the state at the printed T and V gives
// the row back (a liquid's P moves by 0.1 bar for 0.005 K, by 0.02 bar for 1e-6 of its
// volume); P (bar) to 11 digits, above the rounding of the equations. The "Next" forms open
// with the column separator.
inline constexpr char kStateColumnFirst[] = "%.17g";
inline constexpr char kStateColumnNext[] = "\t%.17g";
inline constexpr char kPressureColumnNext[] = "\t%.11g";
inline constexpr char kPressureColumnLast[] = "\t%.11g\n";

class CurveWriter {
public:
  // Opens the output for rows of n values; path is used by codes 1, 2, 4 and 5, array by 6.
  CurveWriter(char format, const char* path, CurveArray* array, int n);
  // Without finish() this is an early end: the rows written so far take the file's place, a
  // gathered binary file is not written, no "END" line. Files are written through an
  // AtomicFile: one that cannot be completed leaves the old file as it was.
  ~CurveWriter();
  CurveWriter(const CurveWriter&) = delete;
  CurveWriter& operator=(const CurveWriter&) = delete;

  // False when the file of a file form cannot be written (a message is on stderr).
  bool isOpen() const { return open_; }
  char format() const { return format_; }
  bool isText() const { return format_ == kIgorText || format_ == kTextTable; }

  // Code 1: "IGOR\nWAVES ", the names each followed by the suffix, "BEGIN\n";
  // code 2: "# " and the labels name(k) with 1-based column numbers. The formats place one
  // name (with "%s" for the suffix in the IGOR ones) or one label.
  void header(const std::vector<std::string>& names, const char* suffix,
              const char* igorFirst = "%5s%s", const char* igorRest = " %11s%s",
              const char* tableFirst = "# %11s", const char* tableRest = " %12s");

  // One row of n values: text forms print them with the formats (one value each) and a line
  // feed; binary forms store them; the array form appends them.
  void row(const double* values, const char* textFirst = "%12lg", const char* textRest = " %12lg");
  // The same with one format per column in the text forms (n formats, separators included).
  void rowEach(const double* values, const char* const* textFormats);

  // The break where the curve goes on past a stretch without rows (writeCurveBreak).
  void breakRow();

  // Raw text into the text forms (extra header or command lines).
  void text(const std::string& line);

  // Ends the pass: code 1 writes "END\n" and the command lines; binary forms are written.
  // Returns false when a file could not be written.
  bool finish(const std::string& igorCommands = std::string());
  // Ends the pass of a curve that failed: its file is not put in place, so that an earlier
  // file of the name stays as it was, and a gathered binary file is not written (the array form
  // keeps the rows it took).
  void discard();

private:
  void close();

  char format_;
  std::string path_;
  CurveArray* array_;
  int n_;
  bool open_ = true;
  bool finished_ = false;
  AtomicFile file_;              // the text or the streamed binary file
  std::FILE* text_ = nullptr;    // its stream in the text forms
  std::vector<double> gathered_;
};

// The break of a curve of n columns where it goes on past a stretch without rows, so that no
// line joins the rows on its two sides: a row of "nan" in the text forms (IGOR leaves a gap at
// a NaN), followed in the "# " table by an empty line, which ends gnuplot's data block; n NaN
// appended to the array form. The binary forms, read back by a fixed stride, take none.
void writeCurveBreak(std::FILE* text, char format, CurveArray* array, int n);

// "P(1)", "Vl(2)", ...: the column labels of a text table.
std::vector<std::string> tableLabels(const std::vector<std::string>& names);

}  // namespace kaldux
