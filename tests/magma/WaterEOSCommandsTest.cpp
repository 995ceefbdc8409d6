// The water-magma command interpreter on the reference model (IAPWS-95 with R = 8.31434
// J/(mol K)): one table of command lines run in a temporary directory with their console
// answers, what each prints, says on stderr and writes, and numbers that cross-check the panels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "kaldux/platform/Console.h"
#include "kaldux/water/WagnerPruss.h"

using namespace kaldux;

namespace {

struct Output {
  std::string out, err;
};

// The program's words (its name first) with the console answers, in the working directory.
Output run(const std::vector<const char*>& command, const std::string& answers = "")
{
  std::vector<const char*> words = {"water-magma"};
  words.insert(words.end(), command.begin(), command.end());
  std::istringstream in(answers);
  setConsoleInput(&in);
  WagnerPruss w(kLiquid);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  w.doWaterMagmaCommand(static_cast<int>(words.size()), words.data());
  Output r{testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
  setConsoleInput(nullptr);
  return r;
}

std::vector<std::string> filesIn(const std::filesystem::path& dir)
{
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(WaterEOSCommands, CommandLines)
{
  struct Case {
    const char* what;
    std::vector<const char*> words;
    const char* answers;
    std::vector<const char*> printed;  // in the standard output
    std::vector<const char*> absent;   // not in it
    const char* said;                  // in stderr
    std::vector<const char*> files;    // written, in order; null: not checked
    bool checkFiles;
  } cases[] = {
      {"no command: the menu", {}, "",
       {"\n=============================================\n                   Tavol \n",
        "spino : Calculate the spinodal curves of water.\n\n"},
       {}, "", {}, true},
      {"liquid at 300 C and 100 bar", {"TP", "300", "100"}, "",
       {"** T    573.15 K", "** P    100.00 bar", "-> rho   715.", "Boiling point at"}, {}, "",
       {}, true},
      {"steam at 300 C and 10 bar", {"TP", "300", "10", "steam"}, "",
       {"-> rho     3.87", "\tSuperheated steam\n"}, {}, "", {}, true},
      {"'Steam' keeps the liquid kind", {"TP", "300", "10", "Steam"}, "",
       {"-> rho   692.4"}, {}, "", {}, true},
      {"TP without values prints its syntax", {"TP", "300"}, "",
       {"Syntax: TP <temperature in deg. C>   <pressure in bar>  (<phase>)\n"}, {}, "", {}, true},
      {"TP with four values does nothing", {"TP", "300", "10", "steam", "x"}, "", {}, {"T "}, "",
       {}, true},
      {"TV at 100 cm3/mol", {"TV", "500", "100"}, "", {"** T    773.15 K", "Expansion work"},
       {}, "", {}, true},
      {"a cycle with two inputs given and the rest by default",
       {"pv", "T1", "25", "Tm", "1100"}, "",
       {"Initial water temperature   :    25.00 °C,   298.15 K\n",
        "Magma temperature           :  1100.00 °C,  1373.15 K\n",
        "Depth                       :   100.00 m\n", "Heating                     : isochoric\n",
        "Water-magma mass ratio      :    1.000 kg of water / kg of magma \n",
        "Reversible isentropic case: \n", "\nCalculation Time "},
       {}, "", {"igor0.itx", "igor00.itx", "isoc0", "isos1", "isoss2"}, true},
      {"recharge, its maximum and fractionation", {"pv", "recharge", "max", "5", "frac", "3"}, "",
       {"Recharge                    : yes\nMaximum number of recharges : 5\n",
        "Fractionation               : yes\nFractionation number        : 3\n",
        "In the case of successive recharges"},
       {}, "", {}, false},
      {"T1 before interactive is not asked", {"pp", "T1", "30", "interactive"}, "",
       {"Initial water temperature   :    30.00 °C"}, {"(T1, °C)"}, "", {}, false},
      {"T1 after interactive is asked, then replaced", {"pp", "interactive", "T1", "30"}, "",
       {"Initial water temperature (T1, °C),              default =   20°C      : ",
        "Initial water temperature   :    30.00 °C"},
       {"Suffix  "}, "", {}, false},
      {"the answer N means yes", {"pp", "interactive"}, "\nN\n",
       {"Pyroclast heated            : yes\n", "Reversible pyroclast-heated case: \n"}, {}, "", {},
       false},
      {"a mass ratio of 0 is the default 1", {"pw", "m", "0"}, "",
       {"Water-magma mass ratio      :    1.000 kg", "Heating                     : Wohletz\n"},
       {}, "", {}, false},
      {"a value key last is ignored", {"pp", "Tm"}, "",
       {"Magma temperature           :  1200.00 °C"}, {}, "The key \"Tm\" has no value: ignored.",
       {}, false},
      {"no recharge is one", {"pp", "recharge", "max", "0"}, "",
       {"Maximum number of recharges : 1\n"}, {}, "(0 given): 1 is taken.", {}, false},
      {"no batch is one", {"pp", "frac", "0"}, "", {"Fractionation number        : 1\n"}, {},
       "(0 given): 1 is taken.", {}, false},
      {"psat alone prints its syntax", {"psat"}, "", {"Syntax: psat <temperature in deg. C>\n"},
       {}, "", {}, true},
      {"tsat of 0 bar is refused", {"tsat", "0"}, "", {}, {"Saturation"},
       "tsat: the pressure must be above 0 bar (0 given).", {}, true},
      {"exsol alone prints nothing", {"exsol"}, "", {}, {"S"}, "", {}, true},
      {"heat alone prints nothing", {"heat"}, "", {}, {"S"}, "", {}, true},
      {"heat with one value prints its syntax", {"heat", "100"}, "",
       {"Syntax: heat  <pressure in bar> <temperature in deg. C> <temperature in deg. C>\n"}, {},
       "", {}, true},
      {"satu gnuplot and a further word does nothing", {"satu", "gnuplot", "x"}, "", {}, {"S"},
       "", {}, true},
      {"an unknown command does nothing", {"zz", "1"}, "", {}, {"S"}, "", {}, true},
      {"the about text", {"a"}, "",
       {"\n\n Tavol is a calculation program addressing the energetics of terrestrial magma-water "
        "systems\nand their explosivity conditions.\n\n",
        "It uses the reference equation of state of Wagner and Pruss (95) for water.\n",
        "KALDUX", "\tVersion 1.0 - April 2009\n\n"},
       {}, "", {}, true},
  };
  for (const Case& c : cases) {
    TempDir dir(true);
    const Output r = run(c.words, c.answers);
    for (const char* text : c.printed)
      EXPECT_NE(r.out.find(text), std::string::npos) << c.what << ": " << text;
    for (const char* text : c.absent)
      EXPECT_EQ(r.out.find(text), std::string::npos) << c.what << ": " << text;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << c.what << ": " << r.err;
    if (c.printed.empty() && c.absent.size() == 1 && std::string(c.absent[0]) == "S") {
      EXPECT_EQ(r.out, "") << c.what;
    }
    if (c.checkFiles) {
      std::vector<std::string> want(c.files.begin(), c.files.end());
      EXPECT_EQ(filesIn(dir.path()), want) << c.what;
    }
  }
}

TEST(WaterEOSCommands, NumbersThatTheOtherPanelsShow)
{
  TempDir dir(true);
  struct Case {
    const char* what;
    std::vector<const char*> words;
    std::vector<const char*> printed;
  } cases[] = {
      {"exsolution at 1000 C and 100 bar",
       {"exsol", "1000", "100"},
       {"Exsolution work :   577.24 J/g of water\n",
        "Cooling (1)     :     4.81 deg. C by percent of exsolved H2O\n",
        "        (2)     :     9.44 deg. C by percent of exsolved H2O\n"}},
      {"isobaric heating at 100 bar from 50 to 600 C",
       {"heat", "100", "50", "600"},
       {"Isobaric heating work   :   373.70 J/g H2O\n"}},
      {"steam at 1000 C and 200 bar expanded to 1 bar",
       {"TP", "1000", "200", "steam"},
       {"\tSuperheated steam\n\tTemperature at 1 bar      : 125.35 deg. C,  398.50 K\n"
        "\tExpansion work            : 1458.76 J/g water\n",
        "\tSuperheated steam\n\tTemperature at 1 bar      : 734.06 deg.C, 1007.21 K\n"
        "\tExpansion work            : 461.83 J/g water\n"}},
  };
  for (const Case& c : cases) {
    const Output r = run(c.words);
    for (const char* text : c.printed)
      EXPECT_NE(r.out.find(text), std::string::npos) << c.what << ": " << text << "\n" << r.out;
  }
}

TEST(WaterEOSCommands, DiagramOverTheWholeRangeWithItsSuffix)
{
  // "ev" with m 3 still spans the mass ratios 0.001 to 7.0; the suffix is asked, refused when it
  // is no letter, digit or '_'
  TempDir dir(true);
  const Output r = run({"ep", "m", "3", "interactive"}, "\n\n\n\n\n\n\n\n\n\n\n\n\n\n*\n");
  EXPECT_NE(r.err.find("A suffix is one letter, digit or '_': \"0\" is taken."), std::string::npos)
      << r.err;
  EXPECT_NE(r.out.find("\nCalculate for water mass      "), std::string::npos);
  std::ifstream in(dir.file("wm0"));
  std::string line;
  std::vector<double> ratios;
  while (std::getline(in, line)) {
    double m;
    if (std::sscanf(line.c_str(), "%lf", &m) == 1)
      ratios.push_back(m);
  }
  ASSERT_EQ(ratios.size(), 309u);
  EXPECT_NEAR(ratios.front(), 0.001, 1e-9);
  EXPECT_NEAR(ratios.back(), 7.0, 1e-6);
  EXPECT_TRUE(std::filesystem::exists(dir.file("igor1.itx")));
  EXPECT_TRUE(std::filesystem::exists(dir.file("igor00.itx")));
}

TEST(WaterEOSCommands, CurvesOfThePhaseDiagram)
{
  TempDir dir(true);
  Output r = run({"satu"});
  EXPECT_TRUE(std::filesystem::exists(dir.file("satu0")));
  EXPECT_TRUE(std::filesystem::exists(dir.file("igor2.itx")));
  EXPECT_TRUE(std::filesystem::exists(dir.file("igor00.itx")));
  std::filesystem::remove(dir.file("igor00.itx"));
  r = run({"spino", "ignored"});
  EXPECT_TRUE(std::filesystem::exists(dir.file("spino1")));
  EXPECT_TRUE(std::filesystem::exists(dir.file("spino2")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("igor00.itx")));
  r = run({"satu", "gnuplot"});
  std::ifstream in(dir.file("satu0"));
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first.rfind("# ", 0), 0u) << first;
}
