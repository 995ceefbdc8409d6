/*
 * Pins the exact text of exported curves and bar plots, and the writing of text to disk. The rows
 * curveColumnsText gives reappear unchanged inside the IGOR frame and below the ASCII header, so a
 * change of row format touches several tests. Names and labels are cleaned or escaped to suit
 * their surroundings.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "TempDir.h"
#include "gui/plot/CurveExport.h"

using namespace tavol;

TEST(CurveExport, IgorFileByteForByte)
{
  const std::vector<CurvePoint> sat{{100, 1, false}, {374, 220, false}};
  // The wave names are the curve name plus x0 and y0. Numbers are right-aligned in 18 characters:
  // 1.000000e+02 takes 12, so six spaces lead.
  EXPECT_EQ(igorWaveText(sat, "Sat."),
            "IGOR\n"
            "WAVES 'Sat.x0' 'Sat.y0'\n"
            "BEGIN\n"
            "      1.000000e+02\t      1.000000e+00\n"
            "      3.740000e+02\t      2.200000e+02\n"
            "END\n");
}

TEST(CurveExport, BreaksAreEmptyLinesAndEmptyCurvesKeepTheFrame)
{
  // The break point's own coordinates (10, 10) are not written; its row becomes the empty line
  // between the two pieces.
  const std::vector<CurvePoint> broken{{0, 0, false}, {10, 10, true}, {-20, 0.5f, false}};
  const std::string rows =
      "      0.000000e+00\t      0.000000e+00\n"
      "\n"
      "     -2.000000e+01\t      5.000000e-01\n";
  EXPECT_EQ(curveColumnsText(broken), rows);
  EXPECT_EQ(igorWaveText(broken, "G(L)"),
            "IGOR\nWAVES 'G(L)x0' 'G(L)y0'\nBEGIN\n" + rows + "END\n");
  EXPECT_EQ(igorWaveText({}, "Sp(G)"), "IGOR\nWAVES 'Sp(G)x0' 'Sp(G)y0'\nBEGIN\nEND\n");
  EXPECT_EQ(curveColumnsText({}), "");
}

// The ASCII file named neither its curve nor its columns: a header of "# " lines gives both,
// with the units of the axis labels, before the rows (which the IGOR file keeps as they were).
TEST(CurveExport, AsciiFileHasAHeaderNamingItsColumnsAndUnits)
{
  const std::vector<CurvePoint> broken{{100, 1, false}, {10, 10, true}, {374, 220, false}};
  const std::string rows =
      "      1.000000e+02\t      1.000000e+00\n"
      "\n"
      "      3.740000e+02\t      2.200000e+02\n";
  // An empty name drops its header line, whereas an empty or blank label falls back to x or y.
  // Tabs and line ends become spaces, since a tab separates the column titles and a line end would
  // start a line without its #.
  struct Case {
    const char* what;
    QString name, x, y;
    std::string header;
  } cases[] = {
      {"a named curve of a diagram", "Reversible: L(G)", QString::fromUtf8("T (\u00b0C)"),
       "W (J/g)", "# Reversible: L(G)\n# T (\u00b0C)\tW (J/g)\n"},
      {"the unnamed saturation curve", QString(), QString::fromUtf8("T (\u00b0C)"), "P (bar)",
       "# T (\u00b0C)\tP (bar)\n"},
      {"no axis labels", "Sat.", "", " ", "# Sat.\n# x\ty\n"},
      {"a label of two lines stays one header line", "a\nb", "x\tlabel", "y", "# a b\n# x label\ty\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(asciiCurveText(broken, c.name, c.x, c.y), c.header + rows) << c.what;
}

TEST(CurveExport, WaveNamesIgorAccepts)
{
  // A non-ASCII character gives one underscore, even U+1F600, which takes two UTF-16 units in a
  // QString. The fallback is chosen after the removals: a name of two quotes ends up empty and
  // becomes curve.
  struct Case {
    QString name;
    std::string base;
  } cases[] = {
      {"200.0 J/g", "200.0 J/g"},
      {"Sp(L)", "Sp(L)"},
      {QString(), "curve"},          // the unnamed saturation curve
      {"", "curve"},
      {"a'b\"c", "abc"},             // quotes would end the quoted name
      {"two\nlines\r", "twolines"},
      {"x:y;z", "xyz"},
      {QString::fromUtf8("T \u00b0C"), "T _C"},
      {QString::fromUtf8("\U0001F600"), "_"},
      {"'\"", "curve"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(igorWaveBaseName(c.name), c.base) << c.name.toStdString();
}

TEST(CurveExport, NumbersInTheCLocaleAndNanUnsigned)
{
  // Some C libraries print a negative NaN as -nan, so the expected text holds only if the sign is
  // dropped.
  const std::vector<CurvePoint> odd{{-NAN, INFINITY, false}};
  EXPECT_EQ(curveColumnsText(odd), "               nan\t               inf\n");
}

TEST(CurveExport, WriteTextFileReplacesAWholeFile)
{
  TempDir dir;
  const QString path = QString::fromStdString(dir.file("data.itx"));
  ASSERT_TRUE(writeTextFile(path, "first version, longer\n"));
  // Shorter than the first text, so leftovers of the old content would show.
  ASSERT_TRUE(writeTextFile(path, "second\n"));
  std::ifstream in(dir.file("data.itx"));
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_EQ(s.str(), "second\n");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(writeTextFile(QString::fromStdString(dir.file("missing/data.itx")), "x"));
  testing::internal::GetCapturedStderr();
}

TEST(CurveExport, BarPlotWavesByteForByte)
{
  // The last argument is the suffix of both waves, v3 and s3. Three values against two labels show
  // that each wave keeps its own length.
  EXPECT_EQ(barPlotIgorText({1.5, -20, NAN}, {"H2O", "NaCl"}, 3),
            "IGOR\n"
            "WAVES v3\n"
            "BEGIN\n"
            "\t      1.500000e+00\n"
            "\t     -2.000000e+01\n"
            "\t               nan\n"
            "END\n"
            "WAVES/T s3\n"
            "BEGIN\n"
            "\t\"H2O\"\n"
            "\t\"NaCl\"\n"
            "END\n");
  EXPECT_EQ(barPlotIgorText({}, {}, 0), "IGOR\nWAVES v0\nBEGIN\nEND\nWAVES/T s0\nBEGIN\nEND\n");
}

TEST(CurveExport, LabelsEscapedInsideTheirQuotes)
{
  // The expected UTF-8 literal is split before C because a hex escape swallows every hex digit
  // that follows, and C is one.
  struct Case {
    QString label;
    std::string quoted;
  } cases[] = {
      {"plain", "plain"},
      {"say \"hi\"", "say \\\"hi\\\""},
      {"two\nlines", "two\\nlines"},  // a raw line end would start an IGOR command line
      {"cr\rtab\t", "cr\\rtab\\t"},
      {"back\\slash", "back\\\\slash"},
      {QString::fromUtf8("T \u00b0C"), "T \xc2\xb0" "C"},  // UTF-8 kept
  };
  for (const Case& c : cases)
    EXPECT_EQ(igorQuotedText(c.label), c.quoted) << c.label.toStdString();
}
