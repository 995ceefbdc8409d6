/*
 * Feeds RTF strings to readRtf and compares the runs that come back, text and style, with
 * literals, then checks the functions that build such strings from printf-like formats. Most
 * fragments pass through block(), which puts the log's own header before them and a closing brace
 * after them, so header state such as font, size and colour 0 is in force when the first fragment
 * starts. Tests that need their own tables or damaged input call readRtf directly and often
 * compare only the joined text from rtfPlainText.
 */
#include <gtest/gtest.h>

#include "gui/log/CLogWindow.h"
#include "gui/log/LogFormat.h"
#include "gui/log/RtfReader.h"

using namespace tavol;

namespace {

const RtfColor kRed{255, 0, 0};
const RtfColor kBlue{0, 0, 255};
const RtfColor kWhite{255, 255, 255};

// A block as the log builds it: the header, the fragments, the closing brace.
std::vector<RtfRun> block(const std::vector<std::string>& fragments)
{
  // The header ends in \cf0 with no delimiter, so the first character of the first fragment still
  // belongs to that control word: a space is swallowed and a digit extends the number.
  std::string rtf = CLogWindow::rtfHeader();
  for (const auto& f : fragments)
    rtf += f;
  return readRtf(rtf + "}");
}

}  // namespace

TEST(RtfReader, HeaderGivesCourier12InTheDefaultColour)
{
  const auto runs = block({" text"});
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "text") << "the space ends \\cf0";
  EXPECT_EQ(runs[0].style.fontName, "Courier");
  // RTF counts font sizes in half points, so 24 is 12 points.
  EXPECT_EQ(runs[0].style.halfPoints, 24);
  EXPECT_FALSE(runs[0].style.color.has_value());
  EXPECT_FALSE(runs[0].style.bold);
  EXPECT_TRUE(block({}).empty()) << "a block without fragments inserts nothing";
}

TEST(RtfReader, ColourTableAndFontTable)
{
  // The lone semicolon after \colortbl is entry 0, the default colour, so white is index 1, red 2
  // and blue 3. Every change of colour or font starts a new run, which gives five runs of one
  // letter each.
  const auto runs = readRtf(
      "{\\rtf1{\\fonttbl{\\f0\\fnil Courier;}{\\f1\\fswiss Arial-Bold;}}"
      "{\\colortbl;\\red255\\green255\\blue255;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
      "\\cf1 w\\cf2 r\\cf3 b\\cf9 x\\f1 a}");
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_EQ(runs[0].style.color, kWhite);
  EXPECT_EQ(runs[1].style.color, kRed);
  EXPECT_EQ(runs[2].style.color, kBlue);
  EXPECT_FALSE(runs[3].style.color.has_value()) << "an index past the table: default";
  EXPECT_EQ(runs[3].style.fontName, "Courier");
  EXPECT_EQ(runs[4].style.fontName, "Arial-Bold");
}

TEST(RtfReader, WaterMagmaReportLines)
{
  // the reversible and irreversible work lines and the TNT lines of the energetics report
  const auto runs = block({
      formatRtf("     Wrev  : %8.2f J/g water  => \\cf2\\b %8.2f J/g magma \\b0\\cf0 \\par\\par",
                123.456, 42.1),
      "\\b Irreversible adiabatic case: \\b0 \\par",
      formatRtf("     Wirr  : %8.2f J/g water  => \\cf3\\b %8.2f J/g magma \\b0\\cf0 \\par\\par",
                100.0, 33.3),
      formatRtf("\\par For one Mton of interacting magma, the eruption energy is \\b \\cf2 %6.2f "
                "kton of TNT \\cf0 \\b0 (reversible, isentropic case).\\par",
                9.0),
      formatRtf(" For one Mton of interacting magma, the eruption energy is \\b \\cf3 %6.2f kton "
                "of TNT \\cf0 \\b0 (irreversible, adiabatic case).\\par\\par",
                7.1),
  });
  std::vector<std::string> red;
  std::vector<std::string> blue;
  for (const RtfRun& r : runs) {
    // Only the value and its unit are coloured, because \cf0 follows them directly. The space
    // after the last control word is its delimiter, so 42.1 in %8.2f keeps just its three padding
    // spaces.
    if (r.style.color == kRed) {
      red.push_back(r.text);
      EXPECT_TRUE(r.style.bold) << r.text;
    } else if (r.style.color == kBlue) {
      blue.push_back(r.text);
      EXPECT_TRUE(r.style.bold) << r.text;
    }
  }
  EXPECT_EQ(red, (std::vector<std::string>{"   42.10 J/g magma ", "  9.00 kton of TNT "}));
  EXPECT_EQ(blue, (std::vector<std::string>{"   33.30 J/g magma ", "  7.10 kton of TNT "}));
  const std::string text = rtfPlainText(runs);
  EXPECT_EQ(text.substr(0, 40), "    Wrev  :   123.46 J/g water  =>    42")
      << "five leading spaces show four";
  EXPECT_NE(text.find("magma \n\nIrreversible adiabatic case: \n"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 2), "\n\n");
}

TEST(RtfReader, HeadingUnderlinedAndBold)
{
  // The style is switched off before the two \par, so the line breaks form a plain run of their
  // own.
  const auto runs = block({"\\ul\\b Heating properties \\ulnone\\b0 \\par\\par"});
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].text, "Heating properties ");
  EXPECT_TRUE(runs[0].style.underline);
  EXPECT_TRUE(runs[0].style.bold);
  EXPECT_EQ(runs[1].text, "\n\n");
  EXPECT_FALSE(runs[1].style.underline);
  EXPECT_FALSE(runs[1].style.bold);
}

TEST(RtfReader, SizesEscapesAndDelimiters)
{
  // Of the two spaces after \fs24, the first ends the control word and the second is text. The
  // doubled backslash yields a literal one, so the b after it is a letter and not bold. \'e9 is a
  // byte in hex that comes back as two UTF-8 bytes.
  const auto runs = block({"\\fs30 Big\\fs24  small \\{x\\} a\\\\b \\'e9\\tab|"});
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].style.halfPoints, 30);
  EXPECT_EQ(runs[0].text, "Big");
  EXPECT_EQ(runs[1].text, " small {x} a\\b \xC3\xA9\t|");
  // a digit right after \cf0 continues the control word's parameter
  const auto glued = block({"12 J"});
  ASSERT_EQ(glued.size(), 1u);
  EXPECT_EQ(glued[0].text, "J");
}

TEST(RtfReader, MalformedInputIsReadAsFarAsItGoes)
{
  EXPECT_EQ(rtfPlainText(readRtf("{\\rtf1 open {group")), "open group");
  // Closing braces without an open group are skipped and reading goes on after them.
  EXPECT_EQ(rtfPlainText(readRtf("}}} a {\\b b}}} c")), " a b c");
  EXPECT_EQ(rtfPlainText(readRtf("{\\rtf1 x\\")), "x");
  // A group marked \* and the \info group are dropped with their contents, nested groups included.
  EXPECT_EQ(rtfPlainText(readRtf("{\\*\\generator Me;}y{\\info{\\title t}}z")), "yz");
  EXPECT_EQ(rtfPlainText(readRtf("\\fs99999999999999999999 a\\cf-5 b\\f77 c")), "abc");
  // A reader that recursed once for each brace could run out of stack at this depth.
  EXPECT_EQ(rtfPlainText(readRtf(std::string(100000, '{').append("deep"))), "deep");
  // Raw line breaks in RTF source are not text; \par makes a new line.
  EXPECT_EQ(rtfPlainText(readRtf("line\r\nbreaks\nignored")), "linebreaksignored");
}

TEST(LogFormat, ObjectConversionsAndTheCLocale)
{
  EXPECT_EQ(translateObjectConversions("%@ = %.*f, 100%% %@"), "%s = %.*f, 100%% %s");
  // The star takes an argument of its own, so 2 is the precision and 12.5 the value.
  EXPECT_EQ(formatLog("%@ = %.*f", QString("T"), 2, 12.5), "T = 12.50");
  EXPECT_EQ(formatLog("%s : %d%%", std::string("n"), 5), "n : 5%");
  EXPECT_EQ(formatLog("%8.2f\u00b0C", 25.0f), "   25.00\u00b0C");
  EXPECT_EQ(formatLog("%@", static_cast<const char*>(nullptr)), "(null)");
  EXPECT_EQ(formatLog("no arguments %%"), "no arguments %");
  EXPECT_EQ(formatLog("%s", std::string(2000, 'x')).size(), 2000u);
}

TEST(LogFormat, RtfValuesAreEscapedFormatsAreNot)
{
  EXPECT_EQ(escapeRtf("a\\b{c}"), "a\\\\b\\{c\\}");
  // Only the substituted value gets extra backslashes; the \b and \b0 of the format stay control
  // words.
  EXPECT_EQ(formatRtf("\\b %@ \\b0", QString("{\\cf2 x}")), "\\b \\{\\\\cf2 x\\} \\b0");
  // the escaped value reads back as the same text, without changing the colour
  const auto runs = readRtf("{\\rtf1 " + formatRtf("%@", QString("{\\cf2 x}")) + "}");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "{\\cf2 x}");
  EXPECT_FALSE(runs[0].style.color.has_value());
}
