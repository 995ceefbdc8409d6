// The water-magma command interpreter on the reference model (IAPWS-95): one table of command
// lines run in a temporary directory with their console answers, what each prints, says on stderr
// and writes, and numbers that cross-check the panels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <regex>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <tuple>
#include <string_view>
#include <vector>

#include "TempDir.h"
#include "kaldux/platform/Console.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/water/WagnerPruss.h"
#include "kaldux/water/WaterModelMakers.h"

using namespace kaldux;

namespace {

struct Output {
  std::string out, err;
  int status;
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
  const int status = w.doWaterMagmaCommand(static_cast<int>(words.size()), words.data());
  Output r{testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr(),
           status};
  setConsoleInput(nullptr);
  return r;
}

// A command that ends with the status given and holds each text given in what it printed (status
// 0) or said (otherwise); its outputs, for the checks of each case.
Output expectRun(const std::vector<const char*>& command, int status,
                 const std::vector<const char*>& texts = {})
{
  const Output r = run(command);
  EXPECT_EQ(r.status, status) << r.err;
  const std::string& where = status == 0 ? r.out : r.err;
  for (const char* text : texts)
    EXPECT_NE(where.find(text), std::string::npos) << text << "\n" << where;
  return r;
}

// A command line of the tables below: what it shows, its words and a text it prints or says.
struct CommandSays {
  const char* what;
  std::vector<const char*> words;
  const char* text;
};

// The same with the texts it prints.
struct CommandPrints {
  const char* what;
  std::vector<const char*> words;
  std::vector<const char*> printed;
};

// A new liquid of the model as the tables below name it.
std::unique_ptr<WaterEOS> modelNamed(const std::string& name)
{
  // in the order of waterModelMakers
  const char* const names[] = {"IAPWS-95", "Anderko", "Hill", "Saul", "HGK", "Keenan", "Duan"};
  static_assert(std::size(names) == kWaterModelMakerCount);
  for (std::size_t k = 0; k < std::size(names); ++k)
    if (name == names[k])
      return waterModelMakers()[k].make();
  return nullptr;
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
    int status;                        // the program's exit status
  } cases[] = {
      {"no command: the menu", {}, "",
       {"\n=============================================\n                   Tavol \n",
        "spino : Calculate the spinodal curves of water.\n\n"},
       {}, "", {}, true, 0},
      {"--help: the menu", {"--help"}, "",
       {"\n=============================================\n                   Tavol \n"}, {}, "", {},
       true, 0},
      {"liquid at 300 C and 100 bar", {"TP", "300", "100"}, "",
       {"** T    573.15 K", "** P    100.00 bar", "-> rho   715.", "Boiling point at"},
       {"metastable"}, "", {}, true, 0},
      {"steam at 300 C and 10 bar", {"TP", "300", "10", "steam"}, "",
       {"-> rho     3.87", "\tSuperheated steam\n"}, {"metastable"}, "", {}, true, 0},
      // python3-iapws: 0.37895364 kg/m3; steam at exactly the end pressure does not expand
      {"at 300 C and 1 bar the stable phase is steam", {"TP", "300", "1"}, "",
       {"-> rho     0.378954", "(1 bar), so the water does not expand"},
       {"metastable", "Boiling point", "Superheated steam"}, "", {}, true, 0},
      {"'liquid' names the liquid, metastable there", {"TP", "300", "10", "liquid"}, "",
       {"-> rho   692.4",
        "This liquid is metastable: the vapour has the lower Gibbs energy at this temperature "
        "and pressure.\n"},
       {}, "", {}, true, 0},
      {"TP without values prints its syntax on stderr", {"TP", "300"}, "", {}, {"S"},
       "Syntax: TP <temperature in deg. C>   <pressure in bar>  (<phase>)\n", {}, true, 1},
      {"TP with four values prints its syntax", {"TP", "300", "10", "steam", "x"}, "", {}, {"S"},
       "Syntax: TP", {}, true, 1},
      {"TV at 100 cm3/mol", {"TV", "500", "100"}, "", {"** T    773.15 K", "Expansion work"},
       {"metastable"}, "", {}, true, 0},
      {"TV inside the saturation curve, outside the spinodals", {"TV", "300", "330"}, "",
       {"This state is metastable: it lies inside the saturation curve"}, {}, "", {}, true, 0},
      // the critical point (373.946 C, M/322 to the digits given) is served, cp infinite
      {"TV at the critical point", {"TV", "373.946", "55.948"}, "",
       {"** P    220.64 bar", "cp   infinite at the critical point"}, {}, "", {}, true, 0},
      {"a cycle with two inputs given and the rest by default",
       {"pv", "T1", "25", "Tm", "1100"}, "",
       {"Initial water temperature   :    25.00 °C,   298.15 K\n",
        "Magma temperature           :  1100.00 °C,  1373.15 K\n",
        "Depth                       :   100.00 m\n", "Heating                     : isochoric\n",
        "Water-magma mass ratio      :    1.000 kg of water / kg of magma \n",
        "Reversible isentropic case: \n", "\nCalculation Time "},
       {}, "", {"igor0.itx", "igor00.itx", "isoc0", "isos1", "isoss2"}, true, 0},
      {"recharge, its maximum and fractionation", {"pv", "recharge", "max", "5", "frac", "3"}, "",
       {"Recharge                    : yes\nMaximum number of recharges : 5\n",
        "Fractionation               : yes\nFractionation number        : 3\n",
        "In the case of successive recharges"},
       {}, "", {}, false, 0},
      {"fractionation alone fractionates", {"pv", "frac", "4"}, "",
       {"Fractionation number        : 4\n", "In the case of fractionated recharges",
        "\tNumber of cycles        :    4 \n"},
       {}, "", {}, false, 0},
      {"T1 before interactive is not asked", {"pp", "T1", "10", "interactive"}, "",
       {"Initial water temperature   :    10.00 °C"}, {"(T1, °C)"}, "", {}, false, 0},
      {"T1 after interactive is asked, then replaced", {"pp", "interactive", "T1", "10"}, "",
       {"Initial water temperature (T1, °C),              default =   20°C      : ",
        "Initial water temperature   :    10.00 °C"},
       {"Suffix  "}, "", {}, false, 0},
      {"a magma too cold at the flash point leaves no peak", {"pp", "T1", "30"}, "", {},
       {"Reversible isentropic case"}, "no peak state", {}, false, 1},
      {"the answer N means yes", {"pp", "interactive"}, "\nN\n",
       {"Pyroclast heated            : yes\n", "Reversible pyroclast-heated case: \n"}, {}, "", {},
       false, 0},
      {"a value key last is refused", {"pp", "Tm"}, "", {}, {"S"},
       "The key \"Tm\" has no value (it is the last word). Nothing is calculated.\n", {}, true,
       1},
      {"psat alone prints its syntax", {"psat"}, "", {}, {"S"},
       "Syntax: psat <temperature in deg. C>\n", {}, true, 1},
      {"exsol alone prints its syntax", {"exsol"}, "", {}, {"S"},
       "Syntax: exsol <temperature in deg. C> <pressure in bar>\n", {}, true, 1},
      // exsolved water is vapour: none where water is liquid (IAPWS-95 boils at 85.879 bar at
      // 300 C and at 15.549 bar at 200 C); at 300 C and 80 bar the stable vapour of IAPWS-95
      // has 437.39 cm3/mol, P (V - 1.2e-5) / M = 188.90 J/g
      {"exsol where water is liquid, a metastable vapour there", {"exsol", "300", "90"}, "", {},
       {"S"},
       "Exsolution: water is liquid at 300.00 deg. C and 90 bar (it boils below 85.88 bar): no "
       "vapour exsolves there; nothing is calculated.\n",
       {}, true, 1},
      {"exsol where water is liquid, no vapour there", {"exsol", "200", "100"}, "", {}, {"S"},
       "(it boils below 15.55 bar): no vapour exsolves there", {}, true, 1},
      {"exsol of the stable vapour", {"exsol", "300", "80"}, "",
       {"-> V    0.000437392 m3/mol", "Exsolution work :   188.90 J/g of water\n"}, {}, "", {},
       true, 0},
      // next to the critical point on the saturation curve: IAPWS-95 boils at 647.0885 K at
      // 220.62 bar (python3-iapws), the liquid 53.74 and the vapour 58.37 cm3/mol; it was
      // answered at the critical point
      {"tsat next to the critical point", {"tsat", "220.62"}, "",
       {"Saturation properties:\n", "Temperature 373.94 deg.C, 647.09 K \n",
        "Pressure    220.62 bar \n", "Liquid      53.74", "Steam       58.37"},
       {"critical state"}, "", {}, true, 0},
      {"tsat at the critical pressure is the critical state", {"tsat", "220.64"}, "",
       {"Saturation properties (critical state):\n"}, {}, "", {}, true, 0},
      // 373.946 deg. C is the critical temperature (647.096 K), though the sum with 273.15
      // rounds above it: it was said to lie above
      {"psat at the critical temperature is the critical state", {"psat", "373.946"}, "",
       {"Saturation properties (critical state):\n"}, {"is above the critical temperature"}, "",
       {}, true, 0},
      {"heat alone prints its syntax", {"heat"}, "", {}, {"S"},
       "Syntax: heat  <pressure in bar> <temperature in deg. C> <temperature in deg. C>\n", {},
       true, 1},
      {"heat with one value prints its syntax", {"heat", "100"}, "", {}, {"S"},
       "Syntax: heat  <pressure in bar> <temperature in deg. C> <temperature in deg. C>\n", {},
       true, 1},
      {"satu with a number prints its syntax", {"satu", "5"}, "", {}, {"S"}, "Syntax: satu", {},
       true, 1},
      {"satu gnuplot and a further word prints its syntax", {"satu", "gnuplot", "x"}, "", {},
       {"S"}, "Syntax: satu", {}, true, 1},
      {"an unknown command: the menu on stderr", {"zz", "1"}, "", {}, {"S"},
       "Unknown command \"zz\".\n\n=============================================\n", {}, true,
       2},
      {"the about text", {"a"}, "",
       {"\n\n Tavol is a calculation program addressing the energetics of terrestrial magma-water "
        "systems\nand their explosivity conditions.\n\n",
        "It uses the reference equation of state of Wagner and Pruss (95) for water.\n",
        "KALDUX", "\tVersion 1.0 - April 2009\n\n"},
       {}, "", {}, true, 0},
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
    EXPECT_EQ(r.status, c.status) << c.what << ": " << r.err;
  }
}

TEST(WaterEOSCommands, InputsOutsideTheirDomainAreRefusedAndNothingIsWritten)
{
  // each refused with its message on stderr and status 1; no result on the standard output,
  // and the files of an earlier good run stay as they were
  const CommandSays cases[] = {
      {"no surface pressure", {"pv", "Psurf", "0"}, "The surface pressure must lie at or above"},
      {"a surface pressure above the critical", {"pv", "Psurf", "300"},
       "The surface pressure must lie at or above 0.00611655 bar, the saturation pressure of the "
       "water model at 273.16 K, and below the critical pressure, 220.64 bar (300 given)."},
      {"a mass ratio that is no number", {"pv", "m", "nan"}, "The value of \"m\" must be a number"},
      {"a negative mass ratio", {"pv", "m", "-1"}, "The water-magma mass ratio"},
      {"a magma temperature that is no number", {"pv", "Tm", "nan"}, "\"Tm\" must be a number"},
      {"a magma below absolute zero", {"pp", "Tm", "-300"}, "The magma temperature"},
      {"a diagram without a magma temperature", {"ev", "Tm", "nan"}, "\"Tm\" must be a number"},
      // words that were taken silently
      {"a mass ratio of 0", {"pv", "m", "0"},
       "The water-magma mass ratio must be a number above 0 (0 given)."},
      {"a diagram's mass ratio of 0", {"ev", "m", "0"},
       "The water-magma mass ratio must be a number above 0 (0 given)."},
      {"a word for a temperature", {"pv", "T1", "abc"},
       "The value of \"T1\" must be a number, written with a decimal point (\"abc\" given)"},
      {"a letter O for a zero", {"pv", "T1", "2O"}, "(\"2O\" given)"},
      {"a number with a tail", {"pv", "m", "0.2x"}, "(\"0.2x\" given)"},
      {"a decimal comma", {"pv", "m", "0,5"}, "(\"0,5\" given)"},
      {"a key in lower case", {"pv", "tm", "500"}, "\"tm\" is no key of a water-magma"},
      {"a key spelt out", {"pv", "Tmagma", "500"}, "\"Tmagma\" is no key"},
      {"a misspelt flag", {"pv", "pyroklast"}, "\"pyroklast\" is no key"},
      {"a magma colder than the water, isobaric", {"pp", "Tm", "10"},
       "The magma temperature must lie above that of the water it meets"},
      {"a magma colder than the water, isochoric", {"pv", "Tm", "10"},
       "The magma temperature must lie above"},
      {"an American phase word", {"TP", "300", "1", "vapor"},
       "TP: \"vapor\" is no phase: gas, steam or vapour name the vapour, liquid the liquid"},
      {"a phase word in capitals", {"TV", "300", "100", "Steam"}, "TV: \"Steam\" is no phase"},
      {"a temperature with a tail", {"TP", "300x", "1"},
       "TP: the temperature must be a number, written with a decimal point (\"300x\" given)"},
      {"a pressure with a comma", {"tsat", "1,5"}, "tsat: the pressure must be a number"},
      {"a heating temperature that is a word", {"heat", "100", "20", "hot"},
       "heat: the final temperature must be a number"},
      {"an exsolution pressure with a tail", {"exsol", "1000", "100bar"},
       "exsol: the pressure must be a number"},
      {"a solidus above the liquidus", {"pw", "Tsol", "1300"}, "The solidus temperature"},
      {"a negative latent heat", {"pv", "L", "-5"}, "The latent heat of the magma"},
      {"more batches than a chain can use", {"ev", "frac", "5000"}, "The number of batches"},
      {"a state inside the spinodal", {"TV", "300", "30"},
       "cm3/mol is no phase (dP/dV >= 0: a volume between the spinodals)"},
      // the reason, in the fluid console's words (it said only "no state of water")
      {"a state between the spinodals at 300 K", {"TV", "26.85", "25"},
       "TV: the state at T = 300 K and V = 25 cm3/mol is no phase (dP/dV >= 0: a volume between "
       "the spinodals); nothing is calculated."},
      // 0.1 mK below the critical temperature the critical isochore is mechanically unstable
      // (IAPWS-95, python3-iapws: dP/drho = -0.030 J/kg at 647.0959 K and 322.0002 kg/m3); it
      // was taken for the critical point and expanded with 528 J/g, and named as 647.096 K
      {"0.1 mK below the critical temperature", {"TV", "373.9459", "55.948"},
       "TV: the state at T = 647.0959 K and V = 55.948 cm3/mol is no phase (dP/dV >= 0: a "
       "volume between the spinodals); nothing is calculated."},
      {"a volume that is not positive", {"TV", "300", "-5"}, "TV: the molar volume must be"},
      {"a temperature below absolute zero", {"TP", "-300", "5"}, "TP: the temperature must"},
      {"a saturation temperature below the triple point", {"psat", "-50"},
       "psat: the temperature must lie between 0.01 (the triple point) and 373.946 deg. C"},
      // 0 C lies below the triple point (273.16 K): it ran at 273.15 K
      {"a saturation temperature of 0 C", {"psat", "0"}, "psat: the temperature must lie"},
      {"a saturation temperature far below it", {"psat", "-100"}, "psat: the temperature"},
      {"a saturation temperature above the critical", {"psat", "400"}, "psat: the temperature"},
      // 0.03 uK below the critical temperature the two volumes lie within a unit of the digits
      // their rounding leaves: the reason, no report (1 uK below, the solve gave liquid and
      // steam one volume, printed a whole report with works and ended with status 1, stderr
      // empty; it is now served, and so is 0.1 uK below)
      {"a saturation 0.03 uK below the critical temperature", {"psat", "373.94599997"},
       "3e-08 K below the critical temperature of Wagner & Pruss (647.096 K), its saturated "
       "water and steam lie too close together for the saturation solve to tell them apart"},
      {"a saturation pressure below the triple point", {"tsat", "1e-20"},
       "tsat: the pressure must lie between 0.00611655 bar (the triple point)"},
      {"heating at a negative pressure", {"heat", "-1", "20", "600"},
       "heat: the pressure must be above 0 bar"},
      {"exsolution at a temperature that is no number", {"exsol", "nan", "1"},
       "exsol: the temperature must"},
      {"exsolution without a pressure", {"exsol", "1000", "0"}, "exsol: the pressure must"},
      // beyond the states the panels accept (5000 K, 1e6 bar) exsol ran at 10273 K, and at
      // 1e7 bar printed an exsolution work
      // beyond the mass ratios a cycle takes the works per g magma were the water's elastic
      // energy times m, with false digits (pp m 1e300 printed 5.58e296 kt, status 0)
      {"a mass ratio of 1e300, isobaric", {"pp", "m", "1e300"},
       "The water-magma mass ratio must lie between 0.001 and 1000 kg of water per kg of magma, "
       "where the works per kg of magma are the magma's and true to their digits (1e+300 "
       "given)."},
      {"a mass ratio of 1e12, isochoric", {"pv", "m", "1e12"}, "(1e+12 given)"},
      {"a mass ratio just above 1000", {"pv", "m", "1000.001"}, "must lie between 0.001 and 1000"},
      {"a mass ratio of 1e-300, Wohletz", {"pw", "m", "1e-300"}, "(1e-300 given)"},
      {"a mass ratio just below 0.001", {"pp", "m", "0.000999"}, "must lie between 0.001"},
      {"a mass ratio out of range for a diagram", {"ev", "m", "1e6"}, "(1e+06 given)"},
      {"exsolution above 5000 K", {"exsol", "10000", "100"},
       "exsol: a state at 10000 deg. C and 100 bar lies beyond the states Tavol accepts, up to "
       "5000 K (4726.85 deg. C) and 100 GPa (1000000 bar); nothing is calculated."},
      {"exsolution just above 5000 K", {"exsol", "4726.86", "100"}, "beyond the states Tavol"},
      {"exsolution above 100 GPa", {"exsol", "1300", "1e7"}, "beyond the states Tavol accepts"},
  };
  for (const CommandSays& c : cases) {
    TempDir dir(true);
    {
      std::ofstream earlier(dir.file("isos1"));
      earlier << "an earlier run\n";
    }
    SCOPED_TRACE(c.what);
    const Output r = expectRun(c.words, 1, {c.text});
    for (const char* result : {"Wrev", "Expansion work", "work", "kton", "Saturation"})
      EXPECT_EQ(r.out.find(result), std::string::npos) << r.out;
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"isos1"});
    std::ifstream earlier(dir.file("isos1"));
    std::string line;
    std::getline(earlier, line);
    EXPECT_EQ(line, "an earlier run");
  }
}

TEST(WaterEOSCommands, NumbersThatTheOtherPanelsShow)
{
  TempDir dir(true);
  const CommandPrints cases[] = {
      {"exsolution at 1000 C and 100 bar",
       {"exsol", "1000", "100"},
       {"Exsolution work :   577.24 J/g of water\n",
        "Cooling (1)     :     4.81 deg. C by percent of exsolved H2O\n",
        "        (2)     :     9.44 deg. C by percent of exsolved H2O\n"}},
      {"isobaric heating at 100 bar from 50 to 600 C",
       {"heat", "100", "50", "600"},
       {"\nIsobaric heating at a the pressure :   100.00 bar\n",
        "Isobaric heating work   :   373.70 J/g H2O\n"}},
      // the pressure in significant digits below 1 bar: 1 mbar printed "0.00 bar"
      {"isobaric heating of the vapour at 1 mbar from 5 to 300 C",
       {"heat", "0.001", "5", "300"},
       {"\nIsobaric heating at a the pressure :    0.001 bar\n"}},
      {"steam at 1000 C and 200 bar expanded to 1 bar",
       {"TP", "1000", "200", "steam"},
       {"\tSuperheated steam\n\tTemperature at 1 bar      : 125.35 deg. C,  398.50 K\n"
        "\tExpansion work            : 1458.76 J/g water\n",
        "\tSuperheated steam\n\tTemperature at 1 bar      : 734.06 deg.C, 1007.21 K\n"
        "\tExpansion work            : 461.83 J/g water\n"}},
  };
  for (const CommandPrints& c : cases) {
    SCOPED_TRACE(c.what);
    expectRun(c.words, 0, c.printed);
  }
}

// Isobaric heating and exsolution judge their states as TP does, and the cycles refuse with the
// model's own reason: a state a model gives where water has the other phase, or at temperatures the model
// refuses, is no result. The reference model's work, P (V1 - V0), is 113.757 J/g at 195 bar
// from 250 to 366.85 C (python3-iapws: 22.0885 and 127.184 cm3/mol).
TEST(WaterEOSCommands, StatesAreJudgedOnEveryModelAsTPJudgesThem)
{
  struct Case {
    const char* model;
    std::vector<const char*> words;
    int status;
    const char* text;
  };
  const Case cases[] = {
      {"IAPWS-95", {"heat", "195", "250", "366.85"}, 0,
       "Isobaric heating work   :   113.76 J/g H2O\n"},
      {"Duan", {"heat", "195", "250", "366.85"}, 1,
       "(36.22084434 cm3/mol) is refused: water at 640 K and 195 bar is vapour (on IAPWS-95 it "
       "boils at 202.65 bar), but the stable state of Duan there is a liquid of 497.37 kg/m3; "
       "nothing is calculated."},
      {"Hill", {"heat", "10", "20", "300"}, 1,
       "is refused: Hill gives the states of water only below about 530 K and above about 740 "
       "K: none at 573.15 K; nothing is calculated."},
      {"Hill", {"exsol", "300", "10"}, 1,
       "Exsolution: the vapour at 573.15 K and 10 bar (4646.354426 cm3/mol) is refused: Hill "
       "gives the states of water only below about 530 K and above about 740 K"},
      {"Duan", {"exsol", "366.85", "195"}, 1,
       "Exsolution: the liquid of the model at 640 K and 195 bar (36.22084434 cm3/mol) is "
       "refused: water at 640 K and 195 bar is vapour (on IAPWS-95 it boils at 202.65 bar)"},
      // IAPWS-95's liquid spinodal at 10.81 bar lies at 595.50 K, inside Hill's refused band
      {"Hill", {"pp"}, 1,
       "no liquid spinodal at 10.81 bar: the liquid heated from its boiling point (183.43 C) "
       "reaches the temperatures Hill refuses"},
      {"Hill", {"pv"}, 1,
       "is refused: Hill gives the states of water only below about 530 K and above about "
       "740 K"},
      // the Wohletz peak at 831.98 K and 32.38 cm3/mol (m 0.5) has 83.1551 J/(mol K), between
      // Hill's saturated liquid at 530 K (its TV at 22.84089571 cm3/mol, its psat 44.438 bar:
      // 51.39 J/(mol K)) and its critical 83.94: the crossing lies inside the band. The cycle
      // said it was not found, TV that the expansion was not, neither why
      {"Hill", {"pw", "m", "0.5"}, 1,
       "the saturation crossing of the isentrope of state 3 was not found (its entropy, "
       "83.1551 J/(mol K), lies above the saturated liquid's at 530 K (51.3881 J/(mol K)): the "
       "isentrope meets the saturation above 530 K, at temperatures Hill refuses (it gives the "
       "states of water only below about 530 K and above about 740 K))."},
      {"Hill", {"TV", "558.83", "32.3832"}, 1,
       "the expansion to 1 bar was not found (state 3 at 831.98 K and 1499.58 bar; its entropy, "
       "83.1551 J/(mol K), lies above the saturated liquid's at 530 K"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + c.words[0]);
    TempDir dir(true);
    std::vector<const char*> words = {"water-magma"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    const std::unique_ptr<WaterEOS> w = modelNamed(c.model);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = w->doWaterMagmaCommand(static_cast<int>(words.size()), words.data());
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, c.status) << err;
    EXPECT_NE((c.status == 0 ? out : err).find(c.text), std::string::npos) << out << err;
    if (c.status != 0) {
      EXPECT_EQ(out.find("work   :"), std::string::npos) << out;
    }
  }
}

TEST(WaterEOSCommands, AnIsobaricPeakBeyondTheBoilingPointIsMarkedMetastable)
{
  // heated at constant pressure short of its spinodal, the liquid of state 3 lies above its
  // boiling point at P3 = P2: a superheated liquid the cycle takes on purpose, printed unmarked.
  // IAPWS-95 (python3-iapws): P2 = 0.22375 + 0.01 x 321.724 x 9.81 = 31.7849 bar, where
  // IAPWS95(P=3.17849, x=0) boils at 237.080 C; the peak is at 250.82 C
  TempDir dir(true);
  const Output metastable = run({"pp", "T1", "128.117", "Tm", "1081.31", "m", "1.96038", "d",
                                 "321.724", "Psurf", "0.22375", "L", "0"});
  EXPECT_EQ(metastable.status, 0) << metastable.err;
  EXPECT_NE(metastable.out.find("\tT3    :   250.82°C            P3 :    31.78 bar \n"
                                "\tState 3 is metastable: a superheated liquid, above its "
                                "boiling point at P3 (237.08°C)\n"),
            std::string::npos)
      << metastable.out;
  // so is the default cycle's: liquid at 319.73 C and 10.81 bar, which boils at 183.29 C
  // (IAPWS95(P=1.081, x=0))
  const Output byDefault = run({"pp"});
  EXPECT_EQ(byDefault.status, 0) << byDefault.err;
  EXPECT_NE(byDefault.out.find("\tT3    :   319.73°C            P3 :    10.81 bar \n"
                               "\tState 3 is metastable: a superheated liquid, above its "
                               "boiling point at P3 (183.29°C)\n"),
            std::string::npos)
      << byDefault.out;
  // a liquid below its boiling point, vapour beyond the flash point and a peak of constant
  // volume are not marked
  struct Case {
    const char* what;
    std::vector<const char*> words;
  } stable[] = {
      {"liquid at 43.80 C", {"pp", "m", "20"}},
      {"vapour at 361.12 C", {"pp", "m", "0.5"}},
      {"heated at constant volume", {"pv"}},
  };
  for (const Case& c : stable) {
    SCOPED_TRACE(c.what);
    const Output r = expectRun(c.words, 0, {"\tT3    :"});
    EXPECT_EQ(r.out.find("metastable"), std::string::npos) << r.out;
  }
}

TEST(WaterEOSCommands, WaterWhereIceIsStableIsMarkedMetastable)
{
  // water below its melting temperature was printed as water at -5 C and 1 bar, unmarked.
  // IAPWS 2011 melting and sublimation curves (closed forms): ice Ih at 268.15 K melts at 600
  // bar and sublimes at 0.00402 bar; ice VI at 303.15 K melts at 10.5 kbar, at 293.15 K at
  // 8.91 kbar
  TempDir dir(true);
  const CommandSays cases[] = {
      {"liquid at -5 C and 1 bar", {"TP", "-5", "1"},
       "\nThis liquid (supercooled) is metastable: ice Ih is the stable phase at this "
       "temperature and pressure.\n"},
      {"liquid at -0.01 C and 1 bar", {"TP", "-0.01", "1"}, "ice Ih is the stable phase"},
      {"liquid at 30 C and 20 kbar", {"TP", "30", "20000"},
       "\nThis liquid is metastable: a high-pressure ice is the stable phase"},
      {"vapour below the sublimation pressure", {"TP", "-5", "0.003"}, ""},
      {"liquid at 0.01 C and 1 bar", {"TP", "0.01", "1"}, ""},
      {"liquid at 30 C and 5 kbar", {"TP", "30", "5000"}, ""},
      // the heating and exsolution paths say it in TP's words (they printed no note)
      {"heating from -1 C at 0.5 bar", {"heat", "0.5", "-1", "10"},
       "\nInitial state (-1.00 C, 0.5 bar): This liquid (supercooled) is metastable: ice Ih is "
       "the stable phase at this temperature and pressure.\n"},
      {"heating from -5 to -1 C", {"heat", "0.5", "-5", "-1"},
       "\nFinal state (-1.00 C, 0.5 bar): This liquid (supercooled) is metastable: ice Ih is "
       "the stable phase at this temperature and pressure.\n"},
      // ice Ih below the Ih-III-liquid point (251.165 K) too: -30 C read "ice is the stable
      // phase" where -10 C read "ice Ih"
      {"heating from -30 to -10 C at 10 bar", {"heat", "10", "-30", "-10"},
       "\nInitial state (-30.00 C, 10 bar): This liquid (supercooled) is metastable: ice Ih is "
       "the stable phase at this temperature and pressure.\n\nFinal state (-10.00 C, 10 bar): "
       "This liquid (supercooled) is metastable: ice Ih is the stable phase at this temperature "
       "and pressure.\n"},
      {"heating from 20 C at 10 kbar", {"heat", "10000", "20", "30"},
       "\nInitial state (20.00 C, 10000 bar): This liquid is metastable: a high-pressure ice is "
       "the stable phase"},
      {"exsolved vapour at -5 C above the sublimation pressure", {"exsol", "-5", "0.0041"},
       "\nThis vapour is metastable: ice Ih is the stable phase at this temperature and "
       "pressure.\n"},
      {"heating from 0.01 C at 1 bar", {"heat", "1", "0.01", "10"}, ""},
      {"exsolved vapour at -5 C below the sublimation pressure", {"exsol", "-5", "0.003"}, ""},
  };
  for (const CommandSays& c : cases) {
    SCOPED_TRACE(c.what);
    if (*c.text)
      expectRun(c.words, 0, {c.text});
    else
      EXPECT_EQ(expectRun(c.words, 0).out.find("is metastable"), std::string::npos);
  }
  // 30 C at 10 kbar lies below ice VI's melting pressure there: the final state has no note
  EXPECT_EQ(run({"heat", "10000", "20", "30"}).out.find("Final state"), std::string::npos);
  // a cycle keeps its supercooled water and says so
  const Output cycle = run({"pv", "T1", "-5"});
  EXPECT_EQ(cycle.status, 0) << cycle.err;
  EXPECT_NE(cycle.out.find("State 1 (-5.00 C, 1 bar): This liquid (supercooled) is metastable: "
                           "ice Ih is the stable phase at this temperature and pressure. The "
                           "cycle has no ice.\n"
                           "State 2 (-2.00 C, 10.81 bar): This liquid (supercooled) is "
                           "metastable: ice Ih is the stable phase at this temperature and "
                           "pressure. The cycle has no ice.\n"),
            std::string::npos)
      << cycle.out;
  const Output warm = run({"pv"});
  EXPECT_EQ(warm.out.find("supercooled"), std::string::npos) << warm.out;
  // so does the energy diagram, whose cycles share those start states, once
  const Output diagram = run({"ev", "T1", "-5"});
  EXPECT_EQ(diagram.status, 0) << diagram.err;
  const std::string state1 = "State 1 (-5.00 C, 1 bar): This liquid (supercooled) is "
                             "metastable: ice Ih is the stable phase at this temperature and "
                             "pressure. The cycle has no ice.\n";
  const std::size_t at = diagram.out.find(state1);
  EXPECT_NE(at, std::string::npos) << diagram.out;
  if (at != std::string::npos) {
    EXPECT_EQ(diagram.out.find(state1, at + 1), std::string::npos) << diagram.out;
  }
}

TEST(WaterEOSCommands, WaterNotAboveTheEndPressureIsNotExpanded)
{
  // TP and TV expand a state to 1 bar: water at or below 1 bar is compressed there, not
  // expanded (TP 200 0.5 reported the compression of its steam as "Expansion work"), unless it
  // is a liquid that still boils at 1 bar. IAPWS-95 (python3-iapws): the pressure of the TV
  // state, and the metastable liquid at 120 C and 0.5 bar (943.032 kg/m3), whose isentrope
  // ends on the lever at 1 bar with 3.72 % steam: Wrev = u3 - u5 = 8.58 J/g; the irreversible
  // end, U + Pex V kept, has 3.82 % steam and Wirr 6.47 J/g
  TempDir dir(true);
  const CommandSays cases[] = {
      {"steam at 200 C and 0.5 bar", {"TP", "200", "0.5"},
       "No expansion work: the external pressure (1 bar) is not below the pressure of the water "
       "(0.5 bar), so the water does not expand."},
      {"liquid at 50 C and 0.5 bar", {"TP", "50", "0.5"}, "(0.5 bar), so the water does not"},
      {"metastable liquid at 90 C and 0.5 bar: boils at 0.70 bar", {"TP", "90", "0.5", "liquid"},
       "(0.5 bar), so the water does not"},
      {"steam at 200 C and 100000 cm3/mol: 0.3926 bar", {"TV", "200", "100000"},
       "(0.3926 bar), so the water does not"},
      {"a liquid at 1 bar that does not boil", {"TP", "50", "1"},
       "(1 bar), so the water does not"},
      // at exactly the end pressure, whatever the phase: TP 100 1 (steam; its volume solve
      // gives back 1.0000000001 bar) was expanded by 0.00 J/g while TP 120 1 steam was not
      {"steam at 100 C and exactly 1 bar", {"TP", "100", "1"}, "(1 bar), so the water does not"},
      {"steam named at 100 C and 1 bar", {"TP", "100", "1", "steam"},
       "(1 bar), so the water does not"},
      {"steam at 120 C and 1 bar", {"TP", "120", "1"}, "(1 bar), so the water does not"},
      {"steam named at 120 C and 1 bar", {"TP", "120", "1", "steam"},
       "(1 bar), so the water does not"},
      {"liquid at 99 C and 1 bar", {"TP", "99", "1"}, "(1 bar), so the water does not"},
      // python3-iapws: psat(99.6059 C) = 0.9999990 bar, below 1 bar: it does not boil there
      {"liquid at its boiling point", {"TP", "99.6059", "1", "liquid"},
       "(1 bar), so the water does not"},
      // both pressures printed %.4g read "(1 bar) is not below ... (1 bar)"
      {"liquid at 20 C just below 1 bar", {"TP", "20", "0.99999"},
       "external pressure (1 bar) is not below the pressure of the water (0.99999 bar)"},
  };
  for (const CommandSays& c : cases) {
    SCOPED_TRACE(c.what);
    const Output r = expectRun(c.words, 0, {c.text});
    EXPECT_EQ(r.out.find("work  "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Expansion work "), std::string::npos) << r.out;
  }
  // a liquid superheated at 1 bar expands there
  const Output r = expectRun({"TP", "120", "0.5", "liquid"}, 0,
                             {"\tTotal expansion work      :   8.58 J/g water\n",
                              "\t  3.72 mass % of steam at 99.61°C and 1 bar\n",
                              "\t 3.82 mass % of steam at 99.61°C and 1 bar\n",
                              "\tExpansion work            :   6.47 J/g water\n"});
  EXPECT_EQ(r.out.find("No expansion work"), std::string::npos) << r.out;
}

TEST(WaterEOSCommands, ColdLiquidExpandsToSupercooledLiquidAt1bar)
{
  // a cold liquid whose expansion ends below 0 C at 1 bar said "the expansion to 1 bar was not
  // found" (exit 1) with "errorflag irreversible m" on stderr. IAPWS-95 (python3-iapws): TP -5
  // 1000 ends at 268.015 K reversibly (2.126 J/g), at 268.515 K irreversibly (0.0045 J/g); TP
  // -13 1385 at 260.491 K (3.968 J/g) and 261.414 K (0.0062 J/g)
  TempDir dir(true);
  const CommandPrints cases[] = {
      {"liquid at -5 C and 100 bar", {"TP", "-5", "100"},
       {"Temperature at 1 bar    :  -4.91 deg. C,  268.24 K\n",
        "Temperature  at 1 bar     :  -4.90 deg.C, 268.25 K\n"}},
      {"liquid at -5 C and 1000 bar", {"TP", "-5", "1000"},
       {"Temperature at 1 bar    :  -5.14 deg. C,  268.01 K\n",
        "\t\tExpansion work          :   2.13 J/g water\n",
        "Temperature  at 1 bar     :  -4.63 deg.C, 268.52 K\n"}},
      {"liquid at -13 C and 1385 bar", {"TP", "-13", "1385"},
       {"Temperature at 1 bar    : -12.66 deg. C,  260.49 K\n",
        "\t\tExpansion work          :   3.97 J/g water\n",
        "Temperature  at 1 bar     : -11.74 deg.C, 261.41 K\n",
        "\tExpansion work            :   0.01 J/g water\n"}},
      {"liquid at -5 C and 18.02 cm3/mol", {"TV", "-5", "18.02"}, {"Non-boiling liquid"}},
      {"liquid at 0.01 C and 2000 bar", {"TP", "0.01", "2000"}, {"Non-boiling liquid"}},
  };
  for (const CommandPrints& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(expectRun(c.words, 0, c.printed).err, "");
  }
}

TEST(WaterEOSCommands, APhaseNamedWhereItHasNoStateSaysWhatWaterIsThere)
{
  // TP 20 1 vapour said "no state of water" where water is liquid; IAPWS-95 (python3-iapws):
  // psat(20 C) = 0.02339 bar; at 350 C the liquid is past its spinodal at 1 bar (the liquid
  // spinodal reaches 1 bar near 593 K), and steam condenses above psat(350 C) = 165.3 bar
  TempDir dir(true);
  struct Case {
    std::vector<const char*> words;
    const char* said;
  } cases[] = {
      {{"TP", "20", "1", "vapour"},
       "TP: the water model has no vapour at 293.15 K and 1 bar: water there is liquid (it "
       "boils below 0.02339 bar); its vapour ends at the spinodal, 0.28895 bar; nothing is "
       "calculated.\n"},
      {{"TP", "20", "1", "steam"}, "no vapour at 293.15 K and 1 bar: water there is liquid"},
      {{"TP", "20", "1", "gas"}, "no vapour at 293.15 K and 1 bar: water there is liquid"},
      {{"TP", "350", "1", "liquid"},
       "TP: the water model has no liquid at 623.15 K and 1 bar: water there is vapour (it "
       "condenses above 165.3 bar); its liquid ends at the spinodal, 137.83 bar; nothing is "
       "calculated.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words[1]);
    const Output r = expectRun(c.words, 1, {c.said});
    EXPECT_EQ(r.err.find("no state of water"), std::string::npos) << r.err;
  }
}

// A named phase is said to be metastable only where the other phase exists as a distinct state
// with the lower Gibbs energy. Stable steam above about 340 C and every supercritical state
// were called metastable vapour: there both kinds of root solve to the one state. IAPWS-95
// (python3-iapws): psat 146.007 bar at 340 C, 165.294 at 350 C, 186.660 at 360 C; densities
// (kg/m3) 0.5315496 at 340 C and 1.5 bar, 3.5397745 at 350 C and 10 bar, 79.47637 at 360 C and
// 150 bar, 269.1319 at 374 C and 220.7 bar, 30.47787 at 500 C and 100 bar, 450.8200 at 380 C
// and 250 bar.
TEST(WaterEOSCommands, AStableOrSupercriticalStateIsNotCalledMetastable)
{
  TempDir dir(true);
  struct Case {
    std::vector<const char*> words;
    double rho;          // kg/m3
    const char* notice;  // printed, or null: no notice at all
  } cases[] = {
      {{"TP", "350", "10", "vapour"}, 3.5397745, nullptr},
      {{"TP", "340", "1.5", "vapour"}, 0.5315496, nullptr},
      {{"TP", "360", "150", "steam"}, 79.47637, nullptr},
      {{"TP", "374", "220.7", "vapour"}, 269.1319, nullptr},
      {{"TP", "374", "220.7", "liquid"}, 269.1319, nullptr},
      {{"TP", "500", "100", "gas"}, 30.47787, nullptr},
      {{"TP", "500", "100", "liquid"}, 30.47787, nullptr},
      {{"TP", "380", "250", "liquid"}, 450.8200, nullptr},
      {{"TP", "380", "250", "vapour"}, 450.8200, nullptr},
      // next to the saturation pressure the other phase is stable and the named one metastable
      {{"TP", "350", "160", "liquid"}, NAN,
       "This liquid is metastable: the vapour has the lower Gibbs energy"},
      {{"TP", "350", "170", "vapour"}, NAN,
       "This vapour is metastable: the liquid has the lower Gibbs energy"},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.words[1]) + " C " + c.words[2] + " bar " + c.words[3];
    SCOPED_TRACE(what);
    if (c.notice) {
      expectRun(c.words, 0, {c.notice});
      continue;
    }
    const Output r = expectRun(c.words, 0);
    EXPECT_EQ(r.out.find("metastable"), std::string::npos);
    const auto at = r.out.find("-> rho");
    ASSERT_NE(at, std::string::npos);
    EXPECT_NEAR(atofC(std::string_view(r.out).substr(at + 6)), c.rho, 2e-6 * c.rho);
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
  EXPECT_EQ(r.status, 0);
  // no mass ratio on the standard output: the progress of a long diagram goes to stderr
  EXPECT_EQ(r.out.find("0.001 0.002"), std::string::npos) << r.out;
  std::ifstream in(dir.file("wm0"));
  std::string line;
  std::vector<double> ratios;
  while (std::getline(in, line)) {
    double m;
    if (std::sscanf(line.c_str(), "%lf", &m) == 1)
      ratios.push_back(m);
  }
  ASSERT_EQ(ratios.size(), 308u);  // m = 0.97 has no peak state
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

// Anderko's and Duan's water has no saturation below 2.357 and 27.48 bar, and no stable liquid
// below 399.28 and 501.21 K. "heat 0.5 -1 10" solved the boiling point at 0.5 bar, printed the
// range refusal of the failed solve's last pair ("Anderko H2O has no state at 195.145 K and
// 18.81 cm3/mol ... above 5000 bar"), took the liquid at every temperature and refused it
// without a reason, even at 100 C, where the model's stable state is the vapour TP serves; a
// cycle from such a surface state said only "no state of water". Both now refuse in TP's words
// alone, and the heating heats the vapour TP gives.
TEST(WaterEOSCommands, HeatingWhereTheModelHasNoBoilingPointSaysWhyAsTP)
{
  auto run = [](const char* model, std::vector<const char*> words, std::string& out,
                std::string& err) {
    const std::unique_ptr<WaterEOS> w = modelNamed(model);
    words.insert(words.begin(), "water-magma");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = w->doWaterMagmaCommand(static_cast<int>(words.size()), words.data());
    out = testing::internal::GetCapturedStdout();
    err = testing::internal::GetCapturedStderr();
    return status;
  };
  TempDir dir(true);
  for (const char* model : {"Anderko", "Duan"})
    for (const char* celsius : {"-1", "10", "20", "100"}) {
      SCOPED_TRACE(std::string(model) + " at " + celsius + " C and 0.5 bar");
      std::string tpOut, tpErr, out, err;
      const int tp = run(model, {"TP", celsius, "0.5"}, tpOut, tpErr);
      const int heat = run(model, {"heat", "0.5", celsius, "150"}, out, err);
      EXPECT_EQ(heat, tp) << err;
      if (tp != 0) {
        const std::string head = "TP: no state of water at ";
        const size_t reason = tpErr.find(" bar: ");
        ASSERT_EQ(tpErr.rfind(head, 0), 0u) << tpErr;
        ASSERT_NE(reason, std::string::npos) << tpErr;
        EXPECT_EQ(err, std::string("Isobaric heating: no state of water at ") + celsius +
                           " deg. C and 0.5 bar" + tpErr.substr(reason + 4));
        EXPECT_NE(err.find("has no stable liquid below"), std::string::npos) << err;
        EXPECT_EQ(out.find("Isobaric heating"), std::string::npos) << out;
        continue;
      }
      // the vapour TP gives, to its printed digits (61655.4 and 61706 cm3/mol)
      EXPECT_EQ(err, "");
      const size_t v = tpOut.find("m3/mol");
      ASSERT_NE(v, std::string::npos) << tpOut;
      const double V = std::stod(tpOut.substr(v + 6));
      const size_t v0 = out.find("V0  :");
      ASSERT_NE(v0, std::string::npos) << out;
      EXPECT_NEAR(std::stod(out.substr(v0 + 5)), V, 0.06) << out;
    }
  // exsolution where the model has no state of water: TP's reason (Anderko's liquid root at
  // 263.15 K and 500 bar has Cv -1233.46 J/(mol K); Duan's at 423.15 K and 2000 bar -15.20)
  for (const auto& [model, kelvin, celsius, bar] :
       {std::tuple{"Anderko", "263.15", "-10", "500"}, std::tuple{"Duan", "423.15", "150", "2000"}}) {
    SCOPED_TRACE(std::string(model) + " exsolution at " + celsius + " C and " + bar + " bar");
    std::string tpOut, tpErr, out, err;
    ASSERT_EQ(run(model, {"TP", celsius, bar}, tpOut, tpErr), 1);
    EXPECT_EQ(run(model, {"exsol", celsius, bar}, out, err), 1);
    const size_t reason = tpErr.find(" bar: ");
    ASSERT_NE(reason, std::string::npos) << tpErr;
    EXPECT_EQ(err, std::string("Exsolution: no state of water at ") + kelvin + " K and " + bar +
                       " bar" + tpErr.substr(reason + 4));
  }
  // a cycle's surface state there: "no state of water" with TP's reason (its first clause: the
  // roots each solve finds depend on its start volumes); at 30 bar, a surface pressure both
  // serve (Duan's saturated water begins at 27.4795 bar)
  for (const char* model : {"Anderko", "Duan"})
    for (const char* celsius : {"-1", "100"}) {
      SCOPED_TRACE(std::string(model) + " cycle from " + celsius + " C at 30 bar");
      std::string tpOut, tpErr, out, err;
      ASSERT_EQ(run(model, {"TP", celsius, "30"}, tpOut, tpErr), 1);
      EXPECT_EQ(run(model, {"pv", "T1", celsius, "Psurf", "30"}, out, err), 1);
      const size_t reason = tpErr.find(" bar: ");
      ASSERT_NE(reason, std::string::npos) << tpErr;
      const std::string clause = tpErr.substr(reason + 6, tpErr.find("; ", reason) - reason - 6);
      const std::string kelvin = std::string(celsius) == "-1" ? "272.15" : "373.15";
      EXPECT_NE(err.find("Water-magma cycle: no state of water at " + kelvin +
                         " K and 30.00 bar: " + clause),
                std::string::npos)
          << err << "\nTP: " << tpErr;
    }
}

// The interpreter on the other water models: a state the model gives that no phase has (Cv not
// positive: Duan's liquid at 300 K and 18 cm3/mol, -239.97 J/(mol K)), one inside Hill's band
// of 530-740 K where its states are not water's, one whose stable phase is not water's (Duan at
// 440 K and 40 bar gives a vapour of 31.6 kg/m3; IAPWS-95, python iapws: a liquid of 902.66
// kg/m3) is refused with the reason and nothing printed; Hill's liquid at 500 K and 150 bar
// (IAPWS-95 842.36 kg/m3) is its liquid root, 840.48, not the root of 97.5 kg/m3 between its
// spinodals.
TEST(WaterEOSCommands, OtherModelsRefuseStatesThatAreNotWaters)
{
  struct Case {
    const char* model;
    std::vector<const char*> words;
    int status;
    const char* said;  // in stderr for status 1, in stdout for status 0
    bool statePrinted = false;  // a state printed before its expansion is refused
  } cases[] = {
      {"Duan", {"TV", "26.85", "18"}, 1, "heat capacity at constant volume, -239.97"},
      {"Anderko", {"TV", "26.85", "18"}, 1, "is no phase (thermally unstable"},
      {"Hill", {"TV", "326.85", "40"}, 1, "Hill gives the states of water only below about 530 K"},
      {"Hill", {"TV", "326.85", "200"}, 1, "Hill gives the states of water only below about 530 K"},
      {"Hill", {"TP", "326.85", "150"}, 1, "Hill gives the states of water only below about 530 K"},
      {"Duan", {"TP", "166.85", "40"}, 1,
       "but the stable state of Duan there is a vapour of 31.623"},
      {"Anderko", {"TP", "11.85", "5"}, 1, "has no stable liquid below 399.28 K"},
      {"Hill", {"TP", "226.85", "150"}, 0, "-> rho   840.48"},
      // a vapour at 25 C and 1 bar, past water's vapour spinodal (IAPWS-95, python3-iapws:
      // 0.36673 bar), which these models carry to 3.7 (HGK) and 1.7 bar (Saul and Wagner)
      {"HGK", {"TP", "25", "1", "vapour"}, 1,
       "water has no vapour at 25.00 \u00b0C above 0.3667 bar"},
      {"HGK", {"TV", "25", "23484.44"}, 1, "is refused: water has no vapour at"},
      {"Saul", {"TP", "25", "1", "vapour"}, 1,
       "water has no vapour at 25.00 \u00b0C above 0.3667 bar"},
      {"Keenan", {"TP", "25", "1", "vapour"}, 1, "water there is liquid (it boils below"},
      {"HGK", {"TP", "25", "0.3", "vapour"}, 0, "No expansion work"},
      // the isentropes of 390 C and 50 or 55 cm3/mol meet HGK's saturation next to 373.9 C,
      // where its saturated liquid (from 646.0986 K to water's Tc) is below water's liquid
      // spinodal: the state is printed, its expansion refused with that reason
      {"HGK", {"TV", "390", "50"}, 1,
       "(state 3 at 663.15 K and 269.205 bar; its saturated liquid is refused: water has no "
       "liquid",
       true},
      {"HGK", {"TV", "390", "55"}, 1,
       "(state 3 at 663.15 K and 264.97 bar; its saturated liquid is refused: water has no "
       "liquid",
       true},
  };
  TempDir dir(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + c.words[0] + " " + c.words[1] + " " + c.words[2] +
                 (c.words.size() > 3 ? std::string(" ") + c.words[3] : std::string()));
    const std::unique_ptr<WaterEOS> w = modelNamed(c.model);
    ASSERT_TRUE(w);
    std::vector<const char*> words = {"water-magma"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = w->doWaterMagmaCommand(static_cast<int>(words.size()), words.data());
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, c.status) << err;
    EXPECT_NE((c.status == 0 ? out : err).find(c.said), std::string::npos) << out << err;
    EXPECT_EQ(out.find("** T") != std::string::npos, c.status == 0 || c.statePrinted) << out;
  }
}

// The saturation commands take water's triple point as the window does: 0.01 C and the model's
// own saturation pressure there (IAPWS-95, python3-iapws: 611.654771 Pa) rounded up to the
// six digits the refusal names are accepted; tsat 0.00611655 was refused as not "above
// 0.00611 bar" and psat 0 ran at 273.15 K. Below it tsat is refused as psat is below 0.01 C:
// it took 0.0061165 and 0.00611654 bar (a saturation at 273.1598 K, printed 273.16 K).
TEST(WaterEOSCommands, SaturationAtTheTriplePoint)
{
  TempDir dir(true);
  for (const std::vector<const char*>& words :
       {std::vector<const char*>{"psat", "0.01"}, {"tsat", "0.00611655"}}) {
    SCOPED_TRACE(std::string(words[0]) + " " + words[1]);
    EXPECT_EQ(expectRun(words, 0).err.find("must lie"), std::string::npos);
  }
  for (const std::vector<const char*>& words :
       {std::vector<const char*>{"psat", "0.0099"}, {"tsat", "0.00611654"}, {"tsat", "0.0061165"},
        {"tsat", "0.0061165246"}}) {
    SCOPED_TRACE(std::string(words[0]) + " " + words[1]);
    const std::string err = expectRun(words, 1).err;
    const char* bound = words[0] == std::string("psat")
                            ? "between 0.01 (the triple point)"
                            : "between 0.00611655 bar (the triple point)";
    EXPECT_NE(err.find(bound), std::string::npos) << err;
  }
}

// Bounds in refusals keep the digits that put them on their side of the value asked: at 373.9 C
// water condenses above 220.517 bar (IAPWS-95, python3-iapws: 220.517228 bar), which printed
// as "220.5" beside the 220.5 bar asked.
TEST(WaterEOSCommands, BoundsInRefusalsDifferFromTheValueAsked)
{
  TempDir dir(true);
  const struct {
    std::vector<const char*> words;
    const char* said;
  } cases[] = {
      {{"TP", "373.9", "220.5", "liquid"},
       "no liquid at 647.05 K and 220.5 bar: water there is vapour (it condenses above 220.52 "
       "bar)"},
      {{"TP", "373.9", "220.52", "vapour"},
       "no vapour at 647.05 K and 220.52 bar: water there is liquid (it boils below 220.5 "
       "bar)"},
      // a value refused reads as it was given: "%g" printed 220.6400001 as the bound itself
      {{"pv", "Psurf", "220.6400001"}, "(220.6400001 given)"},
      {{"tsat", "220.6401"}, "(220.6401 given)"},
      {{"psat", "373.9460001"}, "(373.9460001 given)"},
      {{"TP", "-273.1500001", "5"}, "(-273.1500001 given)"},
      {{"exsol", "-273.1500001", "5"}, "(-273.1500001 given)"},
      {{"heat", "1", "20", "-273.1500001"}, "(20 and -273.1500001 given)"},
      {{"pv", "T1", "100", "d", "0", "Tm", "99.9999999"},
       "100 deg. C at the contact (99.9999999 given)"},
  };
  for (const auto& c : cases)
    expectRun(c.words, 1, {c.said});
}

// A mass ratio window without a common temperature of water and magma is printed by its first
// and last ratios, which fail, and the nearest ratios outside it, which run: "pp d 500 T1 50 m
// 1.06" said "from 1.05 to 1.061" while m 1.05 runs, and then "above 1.05 and below 1.061",
// which 1.0501 ran in.
TEST(WaterEOSCommands, AMassRatioWindowIsPrintedSoThatItsEndsFail)
{
  TempDir dir(true);
  const auto runs = [](const std::string& m) {
    return run({"pp", "d", "500", "T1", "50", "m", m.c_str()}).status == 0;
  };
  const Output r = run({"pp", "d", "500", "T1", "50", "m", "1.06"});
  ASSERT_EQ(r.status, 1);
  const std::size_t at = r.err.find("mass ratios from ");
  ASSERT_NE(at, std::string::npos) << r.err;
  char lo[32] = {}, hi[32] = {}, boils[32] = {}, liquid[32] = {};
  ASSERT_EQ(std::sscanf(r.err.c_str() + at,
                        "mass ratios from %31s to %31s with these inputs (at and below %31[^,], "
                        "the water boils at the flash point; at and above %31[^,]",
                        lo, hi, boils, liquid),
            4)
      << r.err;
  EXPECT_STREQ(lo, "1.051");
  EXPECT_STREQ(hi, "1.06");
  EXPECT_STREQ(boils, "1.05");
  EXPECT_STREQ(liquid, "1.061");
  for (const char* m : {"1.05", "1.061", "1.049", "1.062"})
    EXPECT_TRUE(runs(m)) << m;
  for (const char* m : {"1.051", "1.055", "1.06"})
    EXPECT_FALSE(runs(m)) << m;
}

// The water-magma commands on another model take its own range of external pressures and
// saturation, and say it once: HGK's critical pressure is 220.528 bar and Saul and Wagner's
// 220.613 (their own critical points), but "pp Psurf 300" on HGK quoted IAPWS-95's 220.64 bar
// and a second, differently worded message the model's; pv Psurf 220.6 passed the first and
// failed on the second; tsat and psat quoted IAPWS-95's bounds for every model. Each refusal
// now quotes the model's bounds, a value just inside them is taken and one just outside refused.
TEST(WaterEOSCommands, RangeRefusalsQuoteTheModelsOwnBounds)
{
  TempDir dir(true);
  struct Case {
    const char* model;
    std::vector<const char*> words;
    int status;
    const char* said;     // in stderr, for status 1
    const char* notSaid;  // nowhere
  } cases[] = {
      // HGK's pairs end at 646.0986155 K (its liquid past water's spinodal above, and no
      // saturation above water's critical temperature, below HGK's own): its range ends there
      // (before: at its critical pressure, 220.528 bar, a saturation at 647.12 K)
      {"HGK", {"pp", "Psurf", "300"}, 1,
       "The surface pressure must lie at or above 0.00611671 bar, the saturation pressure of the "
       "water model at 273.16 K, and below its saturation pressure at 646.0986155 K, 217.852 bar "
       "(300 given). Nothing is calculated.\n",
       "220.64"},
      {"HGK", {"pv", "Psurf", "220.6"}, 1,
       "and below its saturation pressure at 646.0986155 K, 217.852 bar (220.6 given)", "220.64"},
      {"HGK", {"pv", "Psurf", "0.0061167"}, 1, "at or above 0.00611671 bar", "0.00611655"},
      // Saul and Wagner's pairs above 646.6357913 K have a vapour past water's vapour
      // spinodal: its range ends at the last pair it serves, not at its critical pressure
      {"Saul", {"ev", "Psurf", "220.62"}, 1,
       "and below its saturation pressure at 646.6357913 K, 219.458 bar (220.62 given)",
       "220.64"},
      {"Saul", {"pv", "Psurf", "0.006129"}, 1, "at or above 0.00612943 bar", "0.00611655"},
      {"HGK", {"tsat", "220.53"}, 1,
       "tsat: the pressure must lie between 0.00611671 bar (the triple point) and 217.852 bar",
       "220.64"},
      {"HGK", {"tsat", "0.0061166"}, 1, "between 0.00611671 bar (the triple point)", "0.0061165 "},
      {"HGK", {"tsat", "0.0061167"}, 1, "between 0.00611671 bar (the triple point)", "0.0061165 "},
      {"HGK", {"tsat", "0.00611671"}, 0, "", "must lie"},
      {"HGK", {"tsat", "200"}, 0, "", "must lie"},
      {"Saul", {"tsat", "220.62"}, 1, "and 219.458 bar, where water boils (220.62 given)",
       "220.64"},
      {"Saul", {"psat", "373.92"}, 1,
       "psat: the temperature must lie between 0.01 (the triple point) and 373.48579 deg. C",
       "373.946"},
      {"Saul", {"psat", "370"}, 0, "", "must lie"},
      {"Hill", {"tsat", "50"}, 1, "and 44.438 bar, where water boils (50 given)", "220.64"},
      {"Hill", {"psat", "260"}, 1, "between 0.01 (the triple point) and 256.850 deg. C",
       "373.946"},
      // Keenan's critical point lies above water's (374.095 C, 220.787 bar), where water has
      // no saturation, and its pairs end at 645.7387546 K (372.589 C), its liquid past water's
      // spinodal above: psat and tsat both stop there (before: both took its saturation up to
      // its own critical point, 374.06 C at 220.7 bar)
      {"Keenan", {"psat", "374.05"}, 1, "and 372.58875 deg. C, where water boils", "373.946"},
      {"Keenan", {"tsat", "220.7"}, 1, "and 216.813 bar, where water boils (220.7 given)",
       "220.64"},
      {"Keenan", {"psat", "372.58"}, 0, "", "must lie"},
      {"Keenan", {"psat", "374.1"}, 1, "and 372.58875 deg. C", "373.946"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + c.words[0] + " " + c.words[1] +
                 (c.words.size() > 2 ? std::string(" ") + c.words[2] : std::string()));
    const std::unique_ptr<WaterEOS> w = modelNamed(c.model);
    ASSERT_TRUE(w);
    std::vector<const char*> words = {"water-magma"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = w->doWaterMagmaCommand(static_cast<int>(words.size()), words.data());
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, c.status) << err;
    if (c.status == 1) {
      EXPECT_NE(err.find(c.said), std::string::npos) << err;
      // one refusal, nothing computed
      EXPECT_EQ(err.find("must"), err.rfind("must")) << err;
      EXPECT_EQ(err.find("Water-magma cycle"), std::string::npos) << err;
    }
    EXPECT_EQ(err.find(c.notSaid), std::string::npos) << err;
    EXPECT_EQ(out.find(c.notSaid), std::string::npos) << out;
  }
}

// The surface pressure is taken where the model has saturated water and steam for the
// expansion to end in, and the refusal names that range: IAPWS-95 boils at 273.16 K at
// 611.654771 Pa (python3-iapws), taken from 0.00611655 bar on; at its critical pressure,
// 220.64 bar, it has no two phases. 0.006116 passed "above 0.00611 bar" and then failed with
// "water does not boil at the surface pressure"; 220.64 passed "at most at 220.64 bar" and
// failed the same way.
TEST(WaterEOSCommands, TheSurfacePressureRangeIsTheOneThatRuns)
{
  TempDir dir(true);
  const char* rule = "The surface pressure must lie at or above 0.00611655 bar, the saturation "
                     "pressure of the water model at 273.16 K, and below the critical pressure, "
                     "220.64 bar";
  const struct {
    std::vector<const char*> words;
    const char* given;  // the refusal's value, or null: taken
  } cases[] = {
      {{"pv", "Psurf", "0.006116"}, "(0.006116 given)"},
      {{"pv", "Psurf", "0.0061165"}, "(0.0061165 given)"},
      {{"pv", "Psurf", "0.00611654"}, "(0.00611654 given)"},
      {{"pv", "Psurf", "0.00611655"}, nullptr},
      {{"pv", "Psurf", "0.0062"}, nullptr},
      {{"pv", "Psurf", "220.63"}, nullptr},
      {{"pv", "Psurf", "220.64"}, "(220.64 given)"},
      {{"pp", "Psurf", "220.64"}, "(220.64 given)"},
      {{"ev", "Psurf", "0.006116"}, "(0.006116 given)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.words[0]) + " Psurf " + c.words[2]);
    const Output r = run(c.words);
    EXPECT_EQ(r.err.find("does not boil at the surface pressure"), std::string::npos) << r.err;
    if (c.given) {
      EXPECT_EQ(r.status, 1);
      EXPECT_NE(r.err.find(std::string(rule) + " " + c.given), std::string::npos) << r.err;
    } else {
      EXPECT_EQ(r.err.find("surface pressure must"), std::string::npos) << r.err;
    }
  }
}

// A phase named where the model has none says which bound decided: past its spinodal it has no
// state at all, while between the saturation and the spinodal it is metastable. IAPWS-95
// (python3-iapws, the extremum of P along the isotherm): the vapour spinodal at 25 C lies at
// 0.36672616 bar and at 200 C at 27.702689 bar, the liquid spinodal at 350 C at 137.83482 bar.
// TP 25 0.36674 steam was refused as "boils below 0.0317 bar" while 0.3667 ran.
TEST(WaterEOSCommands, APhaseNamedPastItsSpinodalNamesTheSpinodal)
{
  TempDir dir(true);
  const struct {
    std::vector<const char*> words;
    const char* said;  // on stderr, or null: taken as a metastable state
  } cases[] = {
      {{"TP", "25", "0.36674", "steam"},
       "TP: the water model has no vapour at 298.15 K and 0.36674 bar: water there is liquid (it "
       "boils below 0.0317 bar); its vapour ends at the spinodal, 0.36673 bar; nothing is "
       "calculated."},
      {{"TP", "25", "0.3667", "steam"}, nullptr},
      {{"TP", "25", "1", "vapour"}, "; its vapour ends at the spinodal, 0.36673 bar;"},
      {{"TP", "200", "27.71", "vapour"},
       "water there is liquid (it boils below 15.55 bar); its vapour ends at the spinodal, 27.703 "
       "bar;"},
      {{"TP", "200", "27.7", "vapour"}, nullptr},
      {{"TP", "350", "137.8", "liquid"},
       "TP: the water model has no liquid at 623.15 K and 137.8 bar: water there is vapour (it "
       "condenses above 165.3 bar); its liquid ends at the spinodal, 137.83 bar; nothing is "
       "calculated."},
      {{"TP", "350", "137.9", "liquid"}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.words[0]) + " " + c.words[1] + " " + c.words[2]);
    if (c.said)
      expectRun(c.words, 1, {c.said});
    else
      expectRun(c.words, 0, {"metastable"});
  }
}

// The fluid console's TV and water-magma's judge a state given by T and V alike and say it in
// the same words: the same refusal, the same metastability note. fluid-commands printed the
// metastable vapour at 25 C and 60000 cm3/mol without a note and HGK's vapour past water's
// vapour spinodal with status 0; the two gave different reasons at 300 K and 1000 cm3/mol.
// IAPWS-95 (python3-iapws): P 86.0169 bar at 298.15 K and 18 cm3/mol; 0.392604 bar at 473.15 K
// and 100000 (psat 15.549 bar); 0.354951 bar at 298.15 K and 60000 (psat 0.0317 bar); 10.2002
// bar at 473.15 K and 20.845 (saturated liquid 20.8352 cm3/mol); -146.036 bar at 300 K and
// 18.2; dP/drho < 0 at 300 K and 1000; vapour spinodal 0.36673 bar at 298.15 K, liquid spinodal
// -1659.42 bar at 300.067 K.
TEST(WaterEOSCommands, TheTwoTVCommandsJudgeAStateAlike)
{
  TempDir dir(true);
  struct Case {
    const char* model;
    double T, V;         // K, cm3/mol
    double P;            // bar, NaN for a refused state
    const char* said;    // the refusal after "cm3/mol ", or the note; "" for none
  } cases[] = {
      {"IAPWS-95", 298.15, 18, 86.0169, ""},
      {"IAPWS-95", 473.15, 100000, 0.392604, ""},
      {"IAPWS-95", 298.15, 60000, 0.354951,
       "This state is metastable: it lies inside the saturation curve, where liquid and vapour "
       "together are the stable state."},
      {"IAPWS-95", 473.15, 20.845, 10.2002, "This state is metastable: it lies inside"},
      {"IAPWS-95", 300, 18.2, -146.036,
       "This state is metastable: a liquid stretched to a pressure at or below 0"},
      {"IAPWS-95", 300, 1000, NAN, "is no phase (dP/dV >= 0: a volume between the spinodals)"},
      {"HGK", 298.15, 23484, NAN,
       "is refused: water has no vapour at 25.00 \u00b0C above 0.3667 bar, where the vapour of "
       "IAPWS-95 reaches its spinodal; the vapour Haar-Gallagher-Kell gives there (23484 cm3/mol) "
       "is none of water's"},
      {"Saul", 300.067, 20.1, NAN,
       "is refused: water has no liquid at 26.92 \u00b0C below -1659"},
      // Duan's vapour inside its own saturation curve (its psat 600: 118.535 bar, Vv 275.977
      // cm3/mol), which is not water's: water at 600 K and 119.96 bar is a stable vapour
      // (python3-iapws: psat 123.4482436 bar, Vv 247.3187 cm3/mol); the note said "inside the
      // saturation curve" as if it were water's
      {"Duan", 600, 270, 119.96,
       "This state is metastable on Duan: it lies inside the model's own saturation curve at "
       "this temperature (its saturated liquid 27.4757 and vapour 275.977 cm3/mol, at 118.535 "
       "bar), where the model's liquid and vapour together are its stable state.\n"},
  };
  for (const Case& c : cases) {
    const std::string T = kaldux::formatC("%g", c.T), celsius = kaldux::formatC("%g", c.T - 273.15),
                      V = kaldux::formatC("%g", c.V);
    SCOPED_TRACE(std::string(c.model) + " " + T + " K " + V + " cm3/mol");
    const auto model = [&c] { return modelNamed(c.model); };
    // the fluid console
    std::unique_ptr<WaterEOS> fluid = model();
    std::vector<const char*> words = {"TV", T.c_str(), V.c_str()};
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    fluid->doCommand(static_cast<int>(words.size()), const_cast<char* const*>(words.data()));
    const std::string fluidOut = testing::internal::GetCapturedStdout();
    const std::string fluidErr = testing::internal::GetCapturedStderr();
    // water-magma
    std::unique_ptr<WaterEOS> magma = model();
    words = {"water-magma", "TV", celsius.c_str(), V.c_str()};
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = magma->doWaterMagmaCommand(static_cast<int>(words.size()), words.data());
    const std::string magmaOut = testing::internal::GetCapturedStdout();
    const std::string magmaErr = testing::internal::GetCapturedStderr();

    const std::string state = "TV: the state at T = " + T + " K and V = " + V + " cm3/mol ";
    if (std::isnan(c.P)) {
      EXPECT_EQ(status, 1) << magmaOut;
      for (const std::string* err : {&fluidErr, &magmaErr}) {
        const auto at = err->find(state);
        ASSERT_NE(at, std::string::npos) << *err;
        EXPECT_EQ(err->compare(at + state.size(), std::strlen(c.said), c.said), 0) << *err;
      }
      // the same reason, to its end
      const auto reason = [&](const std::string& err) {
        const auto from = err.find(state) + state.size();
        return err.substr(from, err.find_first_of(";\n", from) - from);
      };
      EXPECT_EQ(reason(fluidErr), reason(magmaErr));
      EXPECT_EQ(fluidOut.find("** T"), std::string::npos) << fluidOut;
      EXPECT_EQ(magmaOut.find("** T"), std::string::npos) << magmaOut;
      continue;
    }
    // Duan has no saturation at 1 bar (its pairs begin at 466.16 K): water-magma prints the
    // state and refuses the expansion
    const bool noExpansion = std::string(c.model) == "Duan";
    EXPECT_EQ(status, noExpansion ? 1 : 0) << magmaErr;
    if (noExpansion) {
      EXPECT_NE(magmaErr.find("no expansion to 1 bar on this water model"), std::string::npos)
          << magmaErr;
    }
    EXPECT_EQ(fluidErr.find("TV:"), std::string::npos) << fluidErr;
    for (const std::string* out : {&fluidOut, &magmaOut}) {
      const auto at = out->find("** P");
      ASSERT_NE(at, std::string::npos) << *out;
      // printed with two decimals from 1 bar up, with six digits below
      const double within = std::fabs(c.P) >= 1 ? 0.005 : 2e-6 * std::fabs(c.P);
      EXPECT_NEAR(atofC(std::string_view(*out).substr(at + 4)), c.P, within) << *out;
      if (*c.said)
        EXPECT_NE(out->find(c.said), std::string::npos) << *out;
      else
        EXPECT_EQ(out->find("metastable"), std::string::npos) << *out;
    }
  }
}

// A state given by T and V whose phase is not water's at its T and P, judged on IAPWS-95's
// saturation pressure as the stable state at (T, P) is, is metastable and said so by both
// consoles: Anderko H2O's liquid at 600 K and 27.845 cm3/mol (122.53 bar), Duan's vapour at
// 500 K and 1357.1 cm3/mol (26.88 bar) and at 300 K and 63000 cm3/mol (0.392 bar) were served
// with no note, though TP refuses them. The same models' states on water's side stay without
// one; IAPWS-95 judges by its own curve. IAPWS-95 saturation pressures (python3-iapws): 300 K
// 0.03536806752 bar, 500 K 26.39195872, 600 K 123.4482436; 235 K 0.0002284957.
TEST(WaterEOSCommands, TheTVCommandsNoteAPhaseThatIsNotWaters)
{
  TempDir dir(true);
  struct Case {
    const char* model;
    double T, V;  // K, cm3/mol
    bool liquid;  // the model's phase
    double psat;  // bar, water's at T
    bool noted;   // on the other side of psat than water's phase
  } cases[] = {
      {"Anderko", 600, 27.845, true, 123.4482436, true},
      {"Anderko", 600, 27.7409, true, 123.4482436, false},  // 127.63 bar
      {"Anderko", 300, 668805, false, 0.03536806752, true},
      {"Anderko", 300, 718085, false, 0.03536806752, false},
      {"Duan", 600, 27.4635, true, 123.4482436, true},
      {"Duan", 600, 27.1861, true, 123.4482436, false},
      {"Duan", 500, 1357.1, false, 26.39195872, true},
      {"Duan", 500, 1433.16, false, 26.39195872, false},
      {"Duan", 300, 63000, false, 0.03536806752, true},
      // within 0.5 % of psat, where TP serves the model's phase: metastable all the same
      {"Duan", 600, 27.41, true, 123.4482436, true},    // 123.04 bar
      {"Duan", 500, 1380, false, 26.39195872, true},    // 26.50 bar
      {"Keenan", 600, 27.7387, true, 123.4482436, true},  // 123.40 bar
      // below its lowest saturated state, where its own curve judges nothing
      {"HGK", 235, 1e7, false, 0.0002284957, true},
  };
  for (const Case& c : cases) {
    const std::string T = kaldux::formatC("%g", c.T), celsius = kaldux::formatC("%g", c.T - 273.15),
                      V = kaldux::formatC("%g", c.V);
    SCOPED_TRACE(std::string(c.model) + " " + T + " K " + V + " cm3/mol");
    std::unique_ptr<WaterEOS> fluid = modelNamed(c.model);
    std::vector<const char*> words = {"TV", T.c_str(), V.c_str()};
    testing::internal::CaptureStdout();
    fluid->doCommand(static_cast<int>(words.size()), const_cast<char* const*>(words.data()));
    const std::string fluidOut = testing::internal::GetCapturedStdout();
    EXPECT_EQ(fluid->errorflag, 0);
    std::unique_ptr<WaterEOS> magma = modelNamed(c.model);
    words = {"water-magma", "TV", celsius.c_str(), V.c_str()};
    testing::internal::CaptureStdout();
    const int status = magma->doWaterMagmaCommand(static_cast<int>(words.size()), words.data());
    const std::string magmaOut = testing::internal::GetCapturedStdout();
    // Anderko's and Duan's water has no saturation at 1 bar: a state above it (those next to
    // water's saturation at 500 and 600 K) with its note, and the expansion refused
    const bool noSaturationAt1bar =
        std::string(c.model) == "Anderko" || std::string(c.model) == "Duan";
    EXPECT_EQ(status, noSaturationAt1bar && c.psat > 1 ? 1 : 0);
    const std::string note =
        c.liquid ? "This state is metastable: a liquid below water's saturation pressure at this "
                   "temperature ("
                 : "This state is metastable: a vapour above water's saturation pressure at this "
                   "temperature (";
    const std::string tail =
        c.liquid ? " bar on IAPWS-95), where water boils.\n" : " bar on IAPWS-95), where water "
                                                               "condenses.\n";
    for (const std::string* out : {&fluidOut, &magmaOut}) {
      const auto at = out->find("** P");
      ASSERT_NE(at, std::string::npos) << *out;
      const double P = atofC(std::string_view(*out).substr(at + 4));
      // the side of the state against water's
      EXPECT_EQ(c.liquid ? P < c.psat : P > c.psat, c.noted) << P;
      const auto said = out->find(note);
      if (!c.noted) {
        EXPECT_EQ(out->find("metastable"), std::string::npos) << *out;
        continue;
      }
      ASSERT_NE(said, std::string::npos) << *out;
      // water's saturation pressure, to the six digits printed
      const std::string_view rest = std::string_view(*out).substr(said + note.size());
      EXPECT_NEAR(atofC(rest), c.psat, 5e-6 * c.psat) << rest;
      EXPECT_EQ(rest.substr(rest.find(' '), tail.size()), tail);
    }
  }
  // IAPWS-95's liquid at 600 K below its saturation pressure lies inside its own curve
  std::unique_ptr<WaterEOS> reference = modelNamed("IAPWS-95");
  std::vector<const char*> words = {"TV", "600", "28"};
  testing::internal::CaptureStdout();
  reference->doCommand(static_cast<int>(words.size()), const_cast<char* const*>(words.data()));
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("it lies inside the saturation curve"), std::string::npos) << out;
  EXPECT_EQ(out.find("water's saturation pressure"), std::string::npos) << out;
}

// TP serves a model's stable phase within 0.5 % of water's saturation pressure (IAPWS-95's,
// python3-iapws) on the model's side of it; such a state says it is metastable for water.
TEST(WaterEOSCommands, TPNotesAModelsPhaseNextToWatersSaturation)
{
  struct Case {
    const char* model;
    const char* T;
    const char* P;
    const char* note;  // nullptr: water's phase
  } cases[] = {
      {"Duan", "600", "123.2", "a liquid below water's saturation pressure at this temperature "
                               "(123.448 bar on IAPWS-95)"},
      {"Duan", "500", "26.45", "a vapour above water's saturation pressure at this temperature "
                               "(26.392 bar on IAPWS-95)"},
      {"Keenan", "600", "123.4", "a liquid below water's saturation pressure at this "
                                 "temperature (123.448 bar on IAPWS-95)"},
      {"Duan", "600", "124", nullptr},
      {"Duan", "500", "26.3", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " TP " + c.T + " " + c.P);
    std::unique_ptr<WaterEOS> fluid = modelNamed(c.model);
    std::vector<const char*> words = {"TP", c.T, c.P};
    testing::internal::CaptureStdout();
    fluid->doCommand(static_cast<int>(words.size()), const_cast<char* const*>(words.data()));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(fluid->errorflag, 0) << out;
    if (c.note)
      EXPECT_NE(out.find(std::string("This state is metastable: ") + c.note), std::string::npos)
          << out;
    else
      EXPECT_EQ(out.find("metastable"), std::string::npos) << out;
  }
}

// Every model takes surface pressures up to below its own critical pressure; just below it
// (1e-5, 1e-4 and 1e-3 bar) water still boils, but pv, pp and pw there failed with "water does
// not boil at the surface pressure", the saturated states at it not found. A cycle there runs,
// or fails for a reason of its own (a peak outside the model's range, the artifice's own
// check), never for want of those states; one that runs ends at the surface pressure, no
// hotter than the model's critical point. On IAPWS-95 each cycle is IAPWS-95's to the digits
// printed: T3, Q, T5 and Wrev of tests/magma/reference/cycles.py (python3-iapws; the water
// boils there at 373.9459963, 373.9459625 and 373.9456259 C), pv with m 0.35 and pp with m
// 0.68 expanded to within microkelvins of that saturation; pw with m 1 is refused by the
// artifice's own check, its heat missing the magma's by more than a fifth of its work.
TEST(WaterEOSCommands, CyclesJustBelowEachModelsCriticalPressure)
{
  const double none = std::nan("");
  struct Reference {
    double below;         // bar below 220.64
    const char* command;  // with its mass ratio
    const char* m;
    double T3, Q, T5, Wrev;  // C, J/g (the artifice's u3 - u2), C, J/g
    double magma;            // J/g, the heat the magma gives the artifice; NaN: no artifice
  };
  const Reference iapws95[] = {
      {1e-5, "pv", "0.35", 804.586595, 2355.703104, 373.945991, 442.224271, none},
      {1e-5, "pp", "0.68", 377.514965, 1966.150061, 373.945996, 48.197722, none},
      {1e-5, "pw", "1", 354.317613, 1325.410570, none, 9.161078, 1364.818865},
      {1e-4, "pv", "0.35", 804.586594, 2355.703105, 373.945958, 442.224324, none},
      {1e-4, "pp", "0.68", 377.514934, 1966.150117, 373.945962, 48.197822, none},
      {1e-4, "pw", "1", 354.317611, 1325.410576, none, 9.161077, 1364.818866},
      {1e-3, "pv", "0.35", 804.586593, 2355.703111, 373.945623, 442.224932, none},
      {1e-3, "pp", "0.68", 377.514619, 1966.150673, 373.945626, 48.199022, none},
      {1e-3, "pw", "1", 354.317597, 1325.410637, none, 9.161069, 1364.818883},
  };
  // the first number after the label in the reversible case
  const auto printed = [](const std::string& out, const char* label) {
    const std::size_t from = out.find("Reversible isentropic case");
    const std::size_t at = out.find(label, from == std::string::npos ? 0 : from);
    if (from == std::string::npos || at == std::string::npos)
      return std::nan("");
    const std::size_t number = out.find_first_not_of(" :", at + std::strlen(label));
    return kaldux::atofC(out.c_str() + number);
  };
  TempDir dir(true);
  for (const WaterModelMaker& maker : waterModelMakers()) {
    const bool reference = &maker == &waterModelMakers()[0];  // IAPWS-95
    for (const Reference& c : iapws95) {
      const std::unique_ptr<WaterEOS> w = maker.make();
      const double Pc = 1e-5 * w->criticalPressure;
      const std::string Psurf = formatC("%.8f", Pc - c.below);
      SCOPED_TRACE(std::string(w->getModelName()) + " " + c.command + " m " + c.m + " Psurf " +
                   Psurf);
      std::vector<const char*> words = {"water-magma", c.command, "Psurf", Psurf.c_str(),
                                        "m",           c.m};
      testing::internal::CaptureStdout();
      testing::internal::CaptureStderr();
      const int status = w->doWaterMagmaCommand(static_cast<int>(words.size()), words.data());
      const std::string out = testing::internal::GetCapturedStdout();
      const std::string err = testing::internal::GetCapturedStderr();
      EXPECT_EQ(err.find("does not boil"), std::string::npos) << err;
      // Saul and Wagner's critical point (647.067 K) lies below water's, and its pairs there
      // have a vapour past water's spinodal: refused with why
      if (err.find("is none of water's") != std::string::npos) {
        EXPECT_LT(w->criticalTemperature, WaterEOS::kTc) << err;
        EXPECT_EQ(status, 1);
        continue;
      }
      EXPECT_EQ(err.find("at the surface pressure"), std::string::npos) << err;
      EXPECT_EQ(status == 0, out.find("Wrev  :") != std::string::npos) << out << err;
      if (reference && !std::isnan(c.magma)) {
        EXPECT_EQ(status, 1);
        EXPECT_NE(err.find(formatC("the Wohletz artifice gives the water %.2f J/g where the "
                                   "magma gives it %.2f J/g",
                                   c.Q, c.magma)),
                  std::string::npos)
            << err;
        EXPECT_NE(err.find(formatC("the reversible work it reports (%.2f J/g", c.Wrev)),
                  std::string::npos)
            << err;
      } else if (reference) {
        EXPECT_EQ(status, 0) << err;
        EXPECT_NEAR(printed(out, "T3    :"), c.T3, 0.005 + 1e-6);
        EXPECT_NEAR(printed(out, "Q     :"), c.Q, 0.005 + 1e-6);
        EXPECT_NEAR(printed(out, "T5    :"), c.T5, 0.005 + 1e-6);
        EXPECT_NEAR(printed(out, "Wrev  :"), c.Wrev, 0.005 + 1e-6);
      }
      if (status != 0) {
        continue;
      }
      EXPECT_NEAR(printed(out, "P5 :"), Pc - c.below, 0.005 + 1e-6);
      EXPECT_LE(printed(out, "T5    :"), w->criticalTemperature - 273.15 + 0.005);
    }
  }
}

// Keenan's TP 374.05 220.74 vapour said "boils below 220.7 bar); its vapour ends at the
// spinodal, 220.67 bar", the saturation lying below the spinodal. At 647.2 K, above water's
// critical temperature, water is one fluid, gas-like at 220.74 bar (IAPWS-95: 260 kg/m3): no
// boiling pressure is named, and Keenan's liquid-like state there (360.5 kg/m3) is refused.
TEST(WaterEOSCommands, TheSaturationAndTheSpinodalPrintInTheirOrder)
{
  TempDir dir(true);
  const std::unique_ptr<WaterEOS> w = modelNamed("Keenan");
  ASSERT_TRUE(w);
  const char* words[] = {"water-magma", "TP", "374.05", "220.74", "vapour"};
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int status = w->doWaterMagmaCommand(5, words);
  testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 1);
  const auto after = [&err](const char* label) {
    const std::size_t at = err.find(label);
    return at == std::string::npos ? std::nan("")
                                   : kaldux::atofC(err.c_str() + at + std::strlen(label));
  };
  EXPECT_TRUE(std::isnan(after("boils below "))) << err;
  EXPECT_NE(err.find("water is one fluid"), std::string::npos) << err;
  EXPECT_NE(err.find("gas-like, 260 kg/m3 (IAPWS-95)"), std::string::npos) << err;
}

// psat and tsat serve each model's critical window up to its top: IAPWS-95's published
// 373.946 deg. C and 220.64 bar up to its equation's critical point and its rounding
// (647.0960000002318 K, 220.6400000005743 bar; python3-iapws 220.64000000056 there) with the
// critical state, and every refusal names its top with digits that are themselves taken.
// Before, tsat refused 220.6400000005 ("and 220.64 bar") while psat took 373.9460000002965,
// tsat on HGK refused its critical pressure as crit prints it (above 220.528 bar), and
// Keenan's psat named 374.095 deg. C, above its 374.09498886, which it refused.
TEST(WaterEOSCommands, PsatAndTsatTakeTheCriticalWindowAndTheTopsTheyName)
{
  TempDir dir(true);
  const auto run = [](const char* model, const char* command, const std::string& value,
                      std::string& out, std::string& err) {
    const std::unique_ptr<WaterEOS> w = modelNamed(model);
    if (!w)
      return -1;
    const char* words[] = {"water-magma", command, value.c_str()};
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = w->doWaterMagmaCommand(3, words);
    out = testing::internal::GetCapturedStdout();
    err = testing::internal::GetCapturedStderr();
    return status;
  };
  const struct {
    const char* model;
    const char* command;
    const char* value;
  } critical[] = {
      {"IAPWS-95", "tsat", "220.6400000005"},
      {"IAPWS-95", "tsat", "220.6400000007"},
      {"IAPWS-95", "psat", "373.9460000002965"},
      // HGK's critical point (647.1228 K, 220.5283400867 bar as crit prints it) lies above
      // water's critical temperature: its saturation is no more served there
  };
  for (const auto& c : critical) {
    SCOPED_TRACE(std::string(c.model) + " " + c.command + " " + c.value);
    std::string out, err;
    EXPECT_EQ(run(c.model, c.command, c.value, out, err), 0) << err;
    EXPECT_NE(out.find("(critical state)"), std::string::npos) << out;
  }
  const struct {
    const char* model;
    const char* command;
    const char* above;  // just above the top, or well above
  } refused[] = {
      {"IAPWS-95", "psat", "373.9460000004"}, {"IAPWS-95", "psat", "400"},
      {"IAPWS-95", "tsat", "220.6400000009"}, {"IAPWS-95", "tsat", "221"},
      {"HGK", "psat", "373.9728413"},         {"HGK", "tsat", "220.5284"},
      {"Saul", "psat", "373.9170001"},        {"Saul", "tsat", "220.6134"},
      // Saul and Wagner's critical state ends its band of pairs none of water's
      {"Saul", "tsat", "220.6133972779"},     {"Saul", "psat", "373.917"},
      {"Keenan", "psat", "374.1"},            {"Keenan", "tsat", "220.7871"},
      {"Hill", "psat", "260"},                {"Hill", "tsat", "50"},
  };
  const std::regex top(R"(and ([0-9.]+) (bar|deg\. C), where water boils)");
  for (const auto& c : refused) {
    SCOPED_TRACE(std::string(c.model) + " " + c.command + " " + c.above);
    std::string out, err;
    ASSERT_EQ(run(c.model, c.command, c.above, out, err), 1) << out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(err, m, top)) << err;
    const std::string named = m[1];
    SCOPED_TRACE("the top named: " + named);
    EXPECT_EQ(run(c.model, c.command, named, out, err), 0) << err;
  }
}

// Anderko and Pitzer's water boils first at 399.28 K (2.357 bar), Duan's at 501.21 K (27.48
// bar), where their saturated liquid's Cv reaches 3R: neither has saturated water and steam at 1 bar to expand to. TP and TV print state 3
// and refuse the expansion with the model's range, status 1; they printed an end state at
// 0 K with a work equal to all of u3 and status 0.
TEST(WaterEOSCommands, NoExpansionWhereTheModelHasNoSaturationAt1bar)
{
  const struct {
    const char* model;
    std::vector<const char*> words;
    const char* said;
  } cases[] = {
      {"Anderko", {"TP", "326.85", "130"}, "at or above 2.35712 bar"},
      {"Anderko", {"TP", "500", "300"}, "at or above 2.35712 bar"},
      {"Anderko", {"TV", "326.85", "27.7"}, "at or above 2.35712 bar"},
      {"Duan", {"TP", "326.85", "123.0"}, "at or above 27.4795 bar"},
      {"Duan", {"TP", "500", "300"}, "at or above 27.4795 bar"},
      {"Duan", {"TV", "326.85", "27.7"}, "at or above 27.4795 bar"},
  };
  TempDir dir(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + c.words[0] + " " + c.words[1] + " " + c.words[2]);
    const std::unique_ptr<WaterEOS> w = modelNamed(c.model);
    ASSERT_TRUE(w);
    std::vector<const char*> words = {"water-magma"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = w->doWaterMagmaCommand(static_cast<int>(words.size()), words.data());
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1) << out;
    EXPECT_NE(err.find("no expansion to 1 bar on this water model"), std::string::npos) << err;
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
    EXPECT_NE(out.find("** T"), std::string::npos) << out;  // state 3
    EXPECT_EQ(out.find("Temperature at 1 bar"), std::string::npos) << out;
    EXPECT_EQ(out.find("Expansion work"), std::string::npos) << out;
  }
}

// A vapour named where the model's liquid is stable is metastable on the model, not in water:
// Duan's vapour at 600 K and 123.0 bar lies above its own saturation pressure but below
// water's, 123.448 bar (IAPWS-95, python3-iapws 123.4482 bar), where water's vapour is the
// stable phase. It was said metastable with no word of whose saturation decides.
TEST(WaterEOSCommands, AMetastablePhaseNamedSaysItIsTheModels)
{
  const std::unique_ptr<WaterEOS> w = modelNamed("Duan");
  ASSERT_TRUE(w);
  const char* words[] = {"water-magma", "TP", "326.85", "123.0", "vapour"};
  TempDir dir(true);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  w->doWaterMagmaCommand(5, words);
  const std::string out = testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  EXPECT_NE(out.find("This vapour is metastable on the water model: the model's liquid has the "
                     "lower Gibbs energy at this temperature and pressure (the model's vapour "
                     "condenses above "),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("; water's vapour is stable there (water condenses above 123.448 bar on "
                     "IAPWS-95)."),
            std::string::npos)
      << out;
}
