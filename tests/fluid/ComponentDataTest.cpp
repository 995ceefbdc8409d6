/*
 * Checks how component data is found and read: which names may serve as file names, how a file is
 * split into tokens and numbers, and how listed keywords fill variables through pointers. The
 * reading tests first write a small file under a compo directory, then read it back and compare
 * values, flags and messages. Steps on one ComponentDataFile depend on their order, since each
 * successful read uses up a token.
 */
#include "kaldux/fluid/ComponentData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "TempDir.h"

using namespace kaldux;

namespace {

// The parent directory is made first because an ofstream creates none. The unnamed stream closes
// at the end of its statement, so the text is on disk before a reader opens it.
void writeFile(const std::filesystem::path& path, const std::string& text)
{
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

}  // namespace

TEST(ComponentData, NamesThatCanNameAFile)
{
  struct Case {
    const char* name;
    bool accepted;
  };
  // A single dot inside a name passes (CO2.dat), but two in a row are refused even in the middle
  // (a..b), as are both kinds of slash and control characters.
  const Case cases[] = {{"H2O", true},        {"n-C4H10", true},   {"CO2.dat", true},
                        {"", false},          {".", false},        {"..", false},
                        {"../secret", false}, {"a..b", false},     {"compo/H2O", false},
                        {"/etc/passwd", false}, {"a\\b", false},   {"H2O\n", false},
                        {"tab\tname", false}};
  for (const Case& c : cases)
    EXPECT_EQ(isComponentFileName(c.name), c.accepted) << c.name;

  EXPECT_EQ(componentDataPath("H2O"), std::filesystem::path("compo/H2O"));
  // Only the name is held to these rules; the directory argument may contain "..".
  EXPECT_EQ(componentDataPath("CH4", "../../../compo"), std::filesystem::path("../../../compo/CH4"));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(componentDataPath("../H2O"));
  EXPECT_FALSE(componentDataPath(nullptr));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Component name refused"),
            std::string::npos);
}

// Tokens are separated by any white space; a token that is no number is left for next().
TEST(ComponentData, TokensAndNumbers)
{
  TempDir dir(true);
  writeFile("compo/CO2", "Tc 304.21\n\tPc  7.3825e6 omega\n\nabc 12x\n");
  ComponentDataFile file;
  ASSERT_TRUE(file.open("CO2"));
  EXPECT_EQ(file.path(), std::filesystem::path("compo/CO2"));
  std::string t;
  double v = 0;
  ASSERT_TRUE(file.next(t));
  EXPECT_EQ(t, "Tc");
  ASSERT_TRUE(file.nextNumber(v));
  EXPECT_EQ(v, 304.21);
  ASSERT_TRUE(file.next(t));
  EXPECT_EQ(t, "Pc");
  ASSERT_TRUE(file.nextNumber(v));
  EXPECT_EQ(v, 7.3825e6);
  ASSERT_TRUE(file.next(t));
  EXPECT_EQ(t, "omega");
  // A failed nextNumber() changes neither side: v keeps the 7.3825e6 of Pc and abc stays the next
  // token.
  EXPECT_FALSE(file.nextNumber(v)) << "abc is no number";
  EXPECT_EQ(v, 7.3825e6);
  ASSERT_TRUE(file.next(t));
  EXPECT_EQ(t, "abc") << "the word is still there";
  // The whole token 12x is used up for the value 12; no "x" remains for the next() below.
  ASSERT_TRUE(file.nextNumber(v));
  EXPECT_EQ(v, 12) << "the leading number of the token, as atof reads it";
  EXPECT_FALSE(file.next(t));
  EXPECT_FALSE(file.nextNumber(v));

  EXPECT_FALSE(file.open("N2")) << "missing file";
  // open() returns false for a missing file and for a refused name alike; refused() tells them
  // apart.
  EXPECT_FALSE(file.refused());
  testing::internal::CaptureStderr();
  EXPECT_FALSE(file.open("../CO2"));
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(file.refused());
  EXPECT_FALSE(file.next(t));
}

// The keyword reader of the models: numbers after the listed keywords (a repeated one
// overwrites), which keywords were found, a keyword without a number left alone with a
// message, and the messages of a missing file and of a refused name.
TEST(ComponentData, KeywordReader)
{
  TempDir dir;
  writeFile(dir.path() / "compo/CO2", "Tc 300 name CO2 Pc 7e6 Tc 304.21 omega none mw 0.044\n");
  // The -1 shows that omega was left alone, which a start value of 0 could not tell from a stored
  // zero.
  double Tc = 0, Pc = 0, omega = -1, mw = 0;
  bool found[4] = {};
  testing::internal::CaptureStderr();
  // The result is true although omega gets no number, so a caller has to look at the found flags
  // to learn which values were read.
  EXPECT_TRUE(readComponentKeywords("Model", "CO2", dir.path() / "compo", "missing %s\n",
                                    {{"Tc", &Tc, &found[0]},
                                     {"Pc", &Pc, &found[1]},
                                     {"omega", &omega, &found[2]},
                                     {"mw", &mw, &found[3]}}));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Tc, 304.21);
  EXPECT_EQ(Pc, 7e6);
  EXPECT_EQ(omega, -1);
  EXPECT_EQ(mw, 0.044);
  EXPECT_TRUE(found[0] && found[1] && !found[2] && found[3]);
  EXPECT_NE(said.find("Model: no number after omega in "), std::string::npos) << said;

  testing::internal::CaptureStderr();
  EXPECT_FALSE(readComponentKeywords("Model", "N2", dir.path() / "compo", "missing %s\n",
                                     {{"Tc", &Tc}}));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "missing " + (dir.path() / "compo/N2").string() + "\n");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(readComponentKeywords("Model", "../CO2", dir.path() / "compo", "missing %s\n",
                                     {{"Tc", &Tc}}));
  EXPECT_EQ(testing::internal::GetCapturedStderr().find("missing"), std::string::npos);
}
