/*
 * Exercises a reader of text tables with named columns, on small files written into a temporary
 * directory. The path through it is open, set_index to choose columns by name, read for one row,
 * then one >> per chosen column. read gives 1 for a row and 0 at the end. Missing or unreadable
 * numbers arrive as infinity, while an extraction beyond the selection gives NaN and sets
 * errorflag. IGOR files, whose rows lie between BEGIN and END, go through the same calls, and
 * readColumns fetches a whole table at once.
 */
#include "kaldux/numeric/DataTextFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "DeathTestStreams.h"
#include "TempDir.h"

using namespace kaldux;

namespace {

// Infinity equals itself, so EXPECT_EQ can check for a missing value, which it could not with NaN.
const double kMissing = std::numeric_limits<double>::infinity();

std::string writeFile(const TempDir& dir, const std::string& name, const std::string& text)
{
  const std::string path = dir.file(name);
  // Binary mode keeps the line ends of the test texts as given. The temporary stream closes at the
  // end of the statement, so the file is complete before a reader opens it.
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

}  // namespace

TEST(DataTextFile, HeadedTableWithMissingValues)
{
  TempDir dir;
  DataTextFile f(writeFile(dir, "t.txt", "T P\n300 1\n310 NaN\n").c_str());
  EXPECT_EQ(f.columnCount, 2);
  // Values come out in the order of the selection, not of the file: P goes to a and T to b.
  EXPECT_EQ(f.set_index("P T"), 2);
  double a = 0, b = 0;
  ASSERT_EQ(f.read(), 1);
  f >> a >> b;
  EXPECT_EQ(a, 1.0);
  EXPECT_EQ(b, 300.0);
  ASSERT_EQ(f.read(), 1);
  f >> a >> b;
  EXPECT_EQ(a, kMissing);
  EXPECT_EQ(b, 310.0);
  // valid is indexed by the column in the file: 1 is P, whose NaN was just read, although P was
  // selected first.
  EXPECT_EQ(f.valid[1], 0);
  EXPECT_EQ(f.valid[0], 1);
  EXPECT_EQ(f.read(), 0);
  EXPECT_EQ(f.read(), 0);
}

TEST(DataTextFile, IgorTextStopsAtEnd)
{
  TempDir dir;
  const std::string path = writeFile(dir, "w.itx",
                                     "IGOR\n"
                                     "x Make/O/D T\n"
                                     "WAVES /D T P\n"
                                     "BEGIN\n"
                                     "  300\t1.5e5\n"
                                     "\n"
                                     "  310\tnan\n"
                                     "END\n"
                                     "x SetScale d 0,0,\"K\", T\n"
                                     "X // a comment\n"
                                     "x Display P vs T\n");
  // The constructor reads the header and prints at once, so the capture has to begin before it.
  // The leading x of a command line is not printed.
  testing::internal::CaptureStdout();
  DataTextFile f(path.c_str());
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(printed, " Make/O/D T\n");  // command lines before BEGIN are shown
  // /D on the WAVES line is no column, and the empty line between the rows is no row.
  ASSERT_EQ(f.columnCount, 2);
  EXPECT_STREQ(f.names(0), "T");
  EXPECT_STREQ(f.names(1), "P");
  EXPECT_EQ(f.count_items(), 2);  // the command lines after END are no rows
  EXPECT_EQ(f.set_index("T P"), 2);
  double T = 0, P = 0;
  ASSERT_EQ(f.read(), 1);  // counting left the file where it was
  f >> T >> P;
  EXPECT_EQ(T, 300.0);
  EXPECT_EQ(P, 1.5e5);
  ASSERT_EQ(f.read(), 1);
  f >> T >> P;
  EXPECT_EQ(T, 310.0);
  EXPECT_EQ(P, kMissing);
  EXPECT_EQ(f.read(), 0);
  EXPECT_EQ(f.read(), 0);  // the lines after END stay unread
}

TEST(DataTextFile, IgorFileAsTheCurveWritersLayIt)
{
  // "IGOR", an empty line, "WAVES " with right-aligned names carrying a suffix
  TempDir dir;
  const std::string path = writeFile(dir, "satu_a",
                                     "IGOR\n\nWAVES    P_a       Vl_a\nBEGIN\n"
                                     "   1.01325\t  18.7986\n   2.0\t  18.9\nEND\n");
  DataTextFile f(path.c_str());
  EXPECT_EQ(f.set_index("Vl_a"), 1);
  double v = 0;
  ASSERT_EQ(f.read(), 1);
  f >> v;
  EXPECT_EQ(v, 18.7986);
}

TEST(DataTextFile, SelectionByName)
{
  TempDir dir;
  const std::string path = writeFile(dir, "t.txt", "T P x\n1 2 3\n");
  DataTextFile f(path.c_str());
  // a name that is no column ends the selection with 0; the names before it stay
  EXPECT_EQ(f.set_index("T Q P"), 0);
  EXPECT_EQ(f.selection.size(), 1u);
  // a column selected twice, more selections than columns
  EXPECT_EQ(f.set_index("x\tx T"), 3);
  ASSERT_EQ(f.read(), 1);
  double v[4] = {};
  // set_index appends: T, kept from the failed call, still comes first, then x, x and T, which
  // gives 1, 3, 3, 1.
  f >> v[0] >> v[1] >> v[2] >> v[3];
  EXPECT_EQ(v[0], 1.0);
  EXPECT_EQ(v[1], 3.0);
  EXPECT_EQ(v[2], 3.0);
  EXPECT_EQ(v[3], 1.0);
  short k = 0;
  // No new read is needed: P joins the selection as its fifth entry, and the next >> goes on there
  // in the row already read.
  ASSERT_EQ(f.set_index("P"), 1);
  f >> k;
  EXPECT_EQ(k, 2);
}

TEST(DataTextFile, RowsAreLines)
{
  // A line is a row whatever its word count. Surplus words are dropped, and a short line is not
  // filled from the next one: 300 alone gives P as missing, and 310 2 stays a row of its own.
  struct Case {
    const char* what;
    const char* text;
    double rows[3][2];  // T and P of each row
    int count;
  } cases[] = {
      {"more columns than names", "T P\n300 1 99 98\n310 2 97\n", {{300, 1}, {310, 2}}, 2},
      {"a truncated last row", "T P\n300 1\n320", {{300, 1}, {320, kMissing}}, 2},
      {"a short row in the middle", "T P\n300\n310 2\n", {{300, kMissing}, {310, 2}}, 2},
      {"windows line ends and blank lines", "T P\r\n\r\n300 1\r\n310 2\r\n",
       {{300, 1}, {310, 2}}, 2},
      {"a word that is no number", "T P\n300 abc\n-1.5e-3 +2\n",
       {{300, kMissing}, {-1.5e-3, 2}}, 2},
      {"END ends a table too", "T P\n300 1\nEND\n310 2\n", {{300, 1}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    DataTextFile f(writeFile(dir, "t.txt", c.text).c_str());
    EXPECT_EQ(f.count_items(), c.count);
    ASSERT_EQ(f.set_index("T P"), 2);
    for (int r = 0; r < c.count; ++r) {
      ASSERT_EQ(f.read(), 1);
      double T = 0, P = 0;
      f >> T >> P;
      EXPECT_EQ(T, c.rows[r][0]);
      EXPECT_EQ(P, c.rows[r][1]);
    }
    EXPECT_EQ(f.read(), 0);
  }
}

TEST(DataTextFile, CloseForgetsEverythingAndReopens)
{
  TempDir dir;
  DataTextFile f(writeFile(dir, "a.txt", "T P\n300 1\n").c_str());
  f.set_index("T");
  f.close();
  f.close();  // twice is harmless
  EXPECT_EQ(f.columnCount, 0);
  EXPECT_TRUE(f.selection.empty());
  EXPECT_EQ(f.rowCount, -1);
  EXPECT_EQ(f.read(), 0);
  f.open(writeFile(dir, "b.txt", "V\n7\n8\n").c_str());
  EXPECT_EQ(f.names.get_index("T"), -1);
  // The value 7 below comes first only because close emptied the selection; an entry left from T
  // would stand before V, as set_index appends.
  EXPECT_EQ(f.set_index("V"), 1);
  EXPECT_EQ(f.count_items(), 2);
  double v = 0;
  ASSERT_EQ(f.read(), 1);
  f >> v;
  EXPECT_EQ(v, 7.0);

  DataTextFile empty(writeFile(dir, "empty.txt", "").c_str());
  EXPECT_EQ(empty.columnCount, 0);
  EXPECT_EQ(empty.read(), 0);
}

// The whole table of named columns without ending the program: a missing file, a directory or a
// missing column is refused with a message; an IGOR file's rows stop at "END".
TEST(DataTextFile, ReadColumnsRefusesWhatOpenWouldEndOn)
{
  TempDir dir;
  // The old content must be replaced, not added to.
  std::vector<std::vector<double>> rows{{1}};
  const std::string table = writeFile(dir, "t.txt", "T P x\n300 1 0.1\n310 nan 0.2\n");
  ASSERT_TRUE(DataTextFile::readColumns(table.c_str(), "x T", rows));
  EXPECT_EQ(rows, (std::vector<std::vector<double>>{{0.1, 300}, {0.2, 310}}));
  ASSERT_TRUE(DataTextFile::readColumns(table.c_str(), "P", rows));
  EXPECT_EQ(rows[1][0], kMissing);
  const std::string igor =
      writeFile(dir, "w.itx", "IGOR\nWAVES a b\nBEGIN\n1 2\n3 4\nEND\n5 6\n");
  ASSERT_TRUE(DataTextFile::readColumns(igor.c_str(), "b", rows));
  EXPECT_EQ(rows, (std::vector<std::vector<double>>{{2}, {4}}));

  struct Case {
    const char* what;
    std::string path;
    bool readable;
    const char* columns;
    const char* message;
  } cases[] = {
      {"no file", dir.file("none.txt"), false, "T", "cannot be read"},
      {"a directory", dir.path().string(), false, "T", "cannot be read"},
      {"a missing column", table, true, "T Q", "lacks one of the columns T Q"},
      {"no column named", table, true, "", "lacks one of the columns"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only the file counts here: a table lacking the column is readable, yet readColumns refuses
    // it.
    EXPECT_EQ(DataTextFile::isReadable(c.path.c_str()), c.readable);
    testing::internal::CaptureStderr();
    // Filled anew for each case, so that the empty rows below prove that the refused call cleared
    // them.
    rows = {{1}};
    EXPECT_FALSE(DataTextFile::readColumns(c.path.c_str(), c.columns, rows));
    EXPECT_NE(testing::internal::GetCapturedStderr().find(c.message), std::string::npos);
    EXPECT_TRUE(rows.empty());
  }
  EXPECT_FALSE(DataTextFile::isReadable(nullptr));
}

// A file that cannot be opened, and a value beyond the selection, are refused: a message on
// stderr, the flag, false or NaN (before, each ended the program).
TEST(DataTextFile, MissingFileIsRefused)
{
  TempDir dir;
  const std::string path = dir.file("no such file.txt");
  for (const std::string& p : {path, dir.path().string()}) {  // a directory is no data file
    SCOPED_TRACE(p);
    DataTextFile f;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(f.open(p.c_str()));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("not found"), std::string::npos);
    EXPECT_EQ(f.errorflag, 1);
  }
}

TEST(DataTextFile, ExtractingBeyondTheSelectionIsRefused)
{
  TempDir dir;
  const std::string path = writeFile(dir, "t.txt", "T P\n300 1\n");
  // a column that does not exist is not selected: extracting it is beyond the selection too
  for (auto [selection, count] : {std::pair{"T P", 3}, std::pair{"T Q", 2}}) {
    SCOPED_TRACE(selection);
    DataTextFile f(path.c_str());
    f.set_index(selection);
    f.read();
    double v = 0;
    // count - 1 values are there to take: T and P for the first selection, leaving v at 1, and
    // only T for the second, leaving 300. The >> after the loop is the one too many.
    for (int k = 0; k + 1 < count; ++k)
      f >> v;
    EXPECT_EQ(f.errorflag, 0);
    EXPECT_EQ(v, count == 3 ? 1 : 300);
    testing::internal::CaptureStderr();
    f >> v;
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Read Data File Error"),
              std::string::npos);
    EXPECT_EQ(f.errorflag, 1);
    EXPECT_TRUE(std::isnan(v));
  }
}
