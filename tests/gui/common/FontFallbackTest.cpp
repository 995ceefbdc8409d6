#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>

#include "gui/common/FontFallback.h"

using namespace tavol;

namespace {

// Whether any family of this machine draws in fixed-pitch glyphs (a desktop without one can
// only fall back to a proportional face).
bool machineHasFixedPitchFamily()
{
  for (const QString& family : QFontDatabase::families())
    if (QFontInfo(QFont(family)).fixedPitch())
      return true;
  return false;
}

}  // namespace

TEST(FontFallback, MissingFamiliesFallBackToTheirKind)
{
  // the typewriter families must come out fixed pitch whatever the machine's fonts and
  // whatever its generic "monospace" maps to
  const bool fixedExists = machineHasFixedPitchFamily();
  struct Case {
    const char* family;
    bool fixedPitch;
  } cases[] = {{"Courier New", true}, {"Courier", true}, {"monospace", true},
               {"Monaco", true},      {"Arial", false},  {"Helvetica", false}};
  for (const Case& c : cases) {
    const QString resolved = resolveFontFamily(c.family);
    EXPECT_FALSE(resolved.isEmpty()) << c.family;
    if (c.fixedPitch && !fixedExists)
      continue;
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
  if (machineHasFixedPitchFamily()) {
    EXPECT_TRUE(QFontInfo(fontFromPostScriptName("Courier-Bold", 12)).fixedPitch());
  }
}
