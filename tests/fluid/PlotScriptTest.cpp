/*
 * Checks the two ways text gets into a gnuplot script: isGnuplotQuotable accepts or refuses a name
 * as it stands, while gnuplotTitleText alters a title until it fits.
 */
#include "kaldux/fluid/PlotScript.h"

#include <gtest/gtest.h>

using namespace kaldux;

TEST(PlotScript, TextBetweenGnuplotQuotes)
{
  struct Case {
    const char* text;
    bool accepted;
  };
  // Position matters for "<" and "|": refused as the first character, accepted inside "x<y|z".
  const Case cases[] = {{"isochor.dat", true}, {"runs/A1 (300 K).txt", true}, {"CO2", true},
                        {"", false},           {"a\"b", false},             {"it's", false},
                        {"a\\b", false},       {"two\nlines", false},       {"<cat x", false},
                        {"|ls", false},        {"x<y|z", true},             {"a`rm -f x`b", false},
                        {"`id`", false}};
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(isGnuplotQuotable(c.text, "data file"), c.accepted) << c.text;
    const std::string err = testing::internal::GetCapturedStderr();
    // A message appears exactly when the text is refused.
    EXPECT_EQ(err.empty(), c.accepted) << c.text;
  }
  EXPECT_EQ(gnuplotTitleText("Wagner & Pruss"), "Wagner & Pruss");
  // Quote, backslash and newline each become one space, while backquotes are dropped.
  EXPECT_EQ(gnuplotTitleText("a\"b\\c\nd"), "a b c d");
  // gnuplot runs backquoted text as a shell command, quotes or not
  EXPECT_EQ(gnuplotTitleText("model `touch x`"), "model touch x");
}
