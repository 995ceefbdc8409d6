#include <gtest/gtest.h>

#include <QFontInfo>

#include "gui/common/FontFallback.h"

using namespace tavol;

TEST(FontFallback, MissingFamiliesFallBackToTheirKind)
{
  struct Case {
    const char* family;
    bool fixedPitch;
  } cases[] = {{"Courier New", true}, {"Courier", true}, {"Arial", false}, {"Helvetica", false}};
  for (const Case& c : cases) {
    const QString resolved = resolveFontFamily(c.family);
    EXPECT_FALSE(resolved.isEmpty()) << c.family;
    EXPECT_EQ(QFontInfo(QFont(resolved)).fixedPitch(), c.fixedPitch) << c.family << " -> "
                                                                     << resolved.toStdString();
  }
}

TEST(FontFallback, PostScriptNamesGiveWeightAndSlant)
{
  struct Case {
    const char* name;
    bool bold, italic;
  } cases[] = {{"Courier", false, false},
               {"Courier-Bold", true, false},
               {"Arial-BoldOblique", true, true},
               {"Arial-Oblique", false, true}};
  for (const Case& c : cases) {
    const QFont f = fontFromPostScriptName(c.name, 12);
    EXPECT_EQ(f.bold(), c.bold) << c.name;
    EXPECT_EQ(f.italic(), c.italic) << c.name;
    EXPECT_EQ(f.pointSize(), 12);
  }
  EXPECT_TRUE(QFontInfo(fontFromPostScriptName("Courier-Bold", 12)).fixedPitch());
}
