/*
 * Sends the same small rows through CurveWriter in its text, binary and array forms and compares
 * what arrives. A writer is constructed with its form, target and column count, takes an optional
 * header and then rows, and is completed by finish(). That last call matters: the closing END and
 * the gathered binary file depend on it, and its result reports failures.
 */
#include "kaldux/fluid/CurveWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TempDir.h"

using namespace kaldux;

namespace {

const std::vector<std::string> kNames = {"P", "Vl", "rhov"};
// NAN, a small negative number and 1e300 test the formats at their extremes. NAN equals nothing,
// itself included, so checks on values need isnan.
const double kRows[2][3] = {{1.5, 18.07, NAN}, {-2.25e-7, 1e300, 0.0}};

// Writes the two rows in the given form and finishes.
void writeCurve(char format, const std::string& path, CurveArray* array, const char* suffix = "A")
{
  // The 3 is the column count; row() gets a bare pointer, so each row must hold that many values.
  CurveWriter w(format, path.c_str(), array, 3);
  ASSERT_TRUE(w.isOpen());
  w.header(kNames, suffix);
  w.row(kRows[0]);
  w.row(kRows[1]);
  EXPECT_TRUE(w.finish());
}

std::string readFile(const std::string& path)
{
  // Binary mode keeps line ends and the bytes of doubles untranslated.
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Numbers are right-aligned in 12 characters with a space between columns.
const char* kNumberLines =
    "         1.5        18.07          nan\n"
    "   -2.25e-07       1e+300            0\n";

}  // namespace

TEST(CurveWriter, TextFormsShareTheNumberLines)
{
  TempDir dir;
  writeCurve(kIgorText, dir.file("c.itx"), nullptr);
  writeCurve(kTextTable, dir.file("c.txt"), nullptr);
  EXPECT_EQ(readFile(dir.file("c.itx")),
            std::string("IGOR\nWAVES     PA          VlA        rhovA\nBEGIN\n")
                .append(kNumberLines)
                .append("END\n"));
  // The table numbers its columns from 1 and leaves out the suffix "A" that was passed.
  EXPECT_EQ(readFile(dir.file("c.txt")),
            std::string("#        P(1)        Vl(2)      rhov(3)\n").append(kNumberLines));

  writeCurve(kIgorText, dir.file("bare.itx"), nullptr, "");
  EXPECT_NE(readFile(dir.file("bare.itx")).find("WAVES     P          Vl        rhov\n"),
            std::string::npos);
}

TEST(CurveWriter, BinaryFormsAndArrayHoldTheSameRows)
{
  TempDir dir;
  writeCurve(kBinaryGathered, dir.file("c4"), nullptr);
  writeCurve(kBinaryStreamed, dir.file("c5"), nullptr);
  std::string b4 = readFile(dir.file("c4")), b5 = readFile(dir.file("c5"));
  EXPECT_EQ(b4, b5);
  // 2 rows of 3 doubles and nothing else: the names given to header() are not stored in the binary
  // forms.
  ASSERT_EQ(b4.size(), 2 * 3 * sizeof(double));
  double back[6];
  std::memcpy(back, b4.data(), sizeof back);
  EXPECT_EQ(back[1], 18.07);
  EXPECT_TRUE(std::isnan(back[2]));
  EXPECT_EQ(back[4], 1e300);

  CurveArray array = {42.0};  // rows are appended after what the array holds
  writeCurve(kArrayOutput, "", &array);
  ASSERT_EQ(array.size(), 7u);
  EXPECT_EQ(array[0], 42.0);
  for (int r = 0; r < 2; ++r)
    for (int k = 0; k < 3; ++k) {
      // Row r, column k lies at 1 + 3r + k, after the 42.0 already held; -2.25e-7 (r = 1, k = 0)
      // is array[4].
      if (std::isnan(kRows[r][k]))
        EXPECT_TRUE(std::isnan(array[1 + r * 3 + k]));
      else
        EXPECT_EQ(array[1 + r * 3 + k], kRows[r][k]);
    }
  // only the rows, no temporary files, are left in the directory
  int entries = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.path())) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 2);
}

TEST(CurveWriter, FormsThatWriteNothing)
{
  TempDir dir(true);
  CurveArray array;
  for (char code : {0, 3, 7}) {
    // writeCurve also expects isOpen() and finish() to be true, so a form without output counts as
    // success.
    writeCurve(code, "none", &array);
    EXPECT_FALSE(std::filesystem::exists("none"));
  }
  EXPECT_TRUE(array.empty());
  writeCurve(kArrayOutput, "", nullptr);  // a null array is no failure
}

TEST(CurveWriter, EarlyEndAndUnopenablePaths)
{
  TempDir dir;
  {  // an early end writes no END and no gathered file
    // The inner block destroys both writers before their files are looked at.
    CurveWriter igor(kIgorText, dir.file("e.itx").c_str(), nullptr, 3);
    igor.header(kNames, "");
    CurveWriter gathered(kBinaryGathered, dir.file("e4").c_str(), nullptr, 3);
    gathered.row(kRows[0]);
  }
  EXPECT_EQ(readFile(dir.file("e.itx")).find("END"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.file("e4")));

  // These forms open their file in the constructor, so a bad path shows at once in isOpen(); row()
  // may still be called, and finish() returns false.
  for (char code : {kIgorText, kTextTable, kBinaryStreamed}) {
    testing::internal::CaptureStderr();
    CurveWriter w(code, dir.file("missing/dir/c").c_str(), nullptr, 3);
    EXPECT_FALSE(w.isOpen());
    w.row(kRows[0]);
    EXPECT_FALSE(w.finish());
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
  }
  testing::internal::CaptureStderr();
  CurveWriter late(kBinaryGathered, dir.file("missing/c4").c_str(), nullptr, 3);
  late.row(kRows[0]);
  EXPECT_FALSE(late.finish());  // the gathered form fails when it writes
  EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}

// Rows with one text format per column; the other forms store the values as row() does.
TEST(CurveWriter, RowsWithAFormatPerColumn)
{
  TempDir dir;
  // The blanks between columns belong to the formats: 18.07 under " %9.5lf" gives "  18.07000".
  const char* const formats[] = {"%8.2f", " %9.5lf", " %g"};
  for (char format : {char(kIgorText), char(kTextTable)}) {
    const std::string path = dir.file(format == kIgorText ? "e.itx" : "e.txt");
    CurveWriter w(format, path.c_str(), nullptr, 3);
    const double second[3] = {-2.25, 3.0, 1e-7};
    w.rowEach(kRows[0], formats);
    w.rowEach(second, formats);
    EXPECT_TRUE(w.finish());
    const std::string text = readFile(path);
    EXPECT_NE(text.find("    1.50  18.07000 nan\n   -2.25   3.00000 1e-07\n"), std::string::npos)
        << text;
  }
  CurveArray array;
  CurveWriter w(kArrayOutput, "", &array, 3);
  // This row has no NAN, so whole arrays can be compared with ==.
  w.rowEach(kRows[1], formats);
  w.finish();
  EXPECT_EQ(array, (CurveArray{-2.25e-7, 1e300, 0.0}));
}
