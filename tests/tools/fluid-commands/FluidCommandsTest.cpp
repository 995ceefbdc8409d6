// The fluid-commands program as a user runs it: a state on the reference model, a command on
// another model of the preferences, the refusals of its command line, and its exit status.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "PrintedDigits.h"
#include "ProgramRun.h"
#include "TempDir.h"
#include "fluid/CurveFiles.h"
#include "kaldux/fluid/CriticalBlock.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/platform/ExternalProgram.h"
#include "gui/app/WaterModels.h"
#include "kaldux/water/WagnerPruss.h"
#include "kaldux/water/WaterEOS.h"
#include "kaldux/water/WaterModelMakers.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/vle/BinarySide.h"
#include "kaldux/vle/PhaseStability.h"

namespace {

struct Result {
  bool ok;
  std::string out, err;
};

// The program with the words, its standard input at end (/dev/null): the exit status and what
// it printed; fileSizeLimit as ulimit -f sets it, in bytes (0: none).
ProgramRun runWithStatus(std::vector<std::string> words, rlim_t fileSizeLimit = 0)
{
  words.insert(words.begin(), TAVOL_FLUID_COMMANDS);
  return runProgramAsUser(words, fileSizeLimit);
}

// The program with the words, checked to end with the status given and to hold the text given
// in its stderr, or in its standard output where inOutput; what it printed and said, for the
// checks of each case.
ProgramRun expectRun(const std::vector<std::string>& words, int status, const std::string& text,
                     bool inOutput = false)
{
  const ProgramRun r = runWithStatus(words);
  EXPECT_EQ(r.status, status) << r.err;
  EXPECT_NE((inOutput ? r.out : r.err).find(text), std::string::npos) << r.out << r.err;
  return r;
}

// The words as one command line, for a trace.
std::string commandLine(const std::vector<std::string>& words)
{
  std::string line;
  for (const std::string& w : words)
    line += w + " ";
  return line;
}

// A new object of the water model of that stored name (as --model takes it).
std::unique_ptr<kaldux::WaterEOS> modelNamed(const std::string& storedName)
{
  return tavol::createWaterModel(tavol::waterModelNumberOfName(storedName));
}

Result runFluidCommands(std::vector<std::string> words)
{
  words.insert(words.begin(), TAVOL_FLUID_COMMANDS);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const bool ok = kaldux::runProgram(words);
  Result r{ok, testing::internal::GetCapturedStdout(), ""};
  r.err = testing::internal::GetCapturedStderr();
  return r;
}

}  // namespace

TEST(FluidCommandsProgram, StatesAndRefusals)
{
  TempDir dir(true);
  // liquid water at 300 K and 1 bar: 18.07 cm3/mol (IAPWS-95: 996.56 kg/m3)
  const Result tp = runFluidCommands({"TP", "300", "1"});
  EXPECT_TRUE(tp.ok) << tp.err;
  EXPECT_NE(tp.out.find("** T    300.00 K"), std::string::npos) << tp.out;
  EXPECT_NE(tp.out.find("-> rho   996.5"), std::string::npos) << tp.out;
  EXPECT_NE(tp.out.find("\nTime "), std::string::npos);

  const Result keenan = runFluidCommands({"--model", "Keenan", "TP", "300", "1"});
  EXPECT_TRUE(keenan.ok) << keenan.err;
  EXPECT_NE(keenan.out.find("** T    300.00 K"), std::string::npos) << keenan.out;

  struct Case {
    const char* name;
    std::vector<std::string> words;
    const char* message;
  } cases[] = {
      {"unknown model", {"--model", "Steam67", "TP", "300", "1"}, "no water model named \"Steam67\""},
      {"no words", {}, "usage"},
      {"a model and no words", {"--model", "Hill"}, "usage"},
      {"no model name", {"--model"}, "usage"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = runFluidCommands(c.words);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

TEST(FluidCommandsProgram, AStateAtTemperatureAndPressureIsTheStableOne)
{
  // at 573.15 K and 1 bar steam is stable (IAPWS-95: 0.3790 kg/m3), not the superheated
  // liquid of 712 kg/m3; at 100 bar the liquid is (IAPWS-95: 715.3 kg/m3)
  TempDir dir(true);
  const Result steam = runFluidCommands({"TP", "573.15", "1"});
  EXPECT_TRUE(steam.ok) << steam.err;
  EXPECT_NE(steam.out.find("-> rho     0.37"), std::string::npos) << steam.out;
  const Result liquid = runFluidCommands({"TP", "573.15", "100"});
  EXPECT_TRUE(liquid.ok) << liquid.err;
  EXPECT_NE(liquid.out.find("-> rho   715.28"), std::string::npos) << liquid.out;
}

// A tenth of a kelvin and more below a model's own critical temperature, just below its own
// saturation pressure, TP printed the liquid: Anderko H2O at 648.3193307498 K and 222.4157 bar
// (1e-4 below Psat) 56.8413 cm3/mol and cp 30028 J/(mol K), its saturated vapour 68.2498; Duan
// at 653.6562879025 K and 225.9529 bar (1e-5 below) 63.1443, its saturated vapour 70.1653. The
// vapour solve had passed over the flat loop onto the liquid root. Below Psat the vapour is
// printed, beyond the saturated vapour's volume that psat prints; above it the liquid, below
// the saturated liquid's. The water of the H2O-NaCl model alone is Anderko H2O's. Both models'
// critical points lie above water's (647.096 K), where no pair is served now: the cases sit at
// the hottest pairs they serve (Anderko H2O 643.1988 K, Duan 635.3328 K), where the loop is
// flattest. Both models' Psat lie below water's there (Anderko H2O 209.054 bar, IAPWS-95
// 210.56; Duan 182.975, IAPWS-95 191.63), so just above Psat water is vapour and the model's
// liquid is refused, saying so; it is never printed as vapour.
TEST(FluidCommandsProgram, TPNextToAModelsPsatPrintsTheSideOfThatPsat)
{
  const struct {
    std::vector<std::string> model;
    const char* T;
  } cases[] = {
      {{"--model", "AnderkoPitzer"}, "643.1988"},
      {{"--model", "AnderkoPitzer"}, "642.5"},
      {{"--model", "Duan"}, "635.3327"},
      {{"--model", "hn", "x", "0"}, "643.1988"},
  };
  const std::regex volume(R"(-> V\s+\S+ m3/mol\s+(\S+) cm3/mol)");
  for (const auto& c : cases) {
    SCOPED_TRACE(commandLine(c.model) + c.T);
    TempDir dir(true);
    std::vector<std::string> words = c.model;
    words.insert(words.end(), {"psat", c.T});
    const ProgramRun sat = runWithStatus(words);
    ASSERT_EQ(sat.status, 0) << sat.err;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        sat.out, m, std::regex(R"(= (\S+) bar  Vl (\S+) cm3/mol  Vv (\S+) cm3/mol)")))
        << sat.out;
    const double Psat = kaldux::atofC(m[1].str());
    const double Vl = kaldux::atofC(m[2].str()), Vv = kaldux::atofC(m[3].str());
    for (double d : {-1e-4, -1e-5, 1e-5, 1e-4}) {
      const std::string P = kaldux::formatC("%.10g", Psat * (1 + d));
      SCOPED_TRACE(P);
      words = c.model;
      words.insert(words.end(), {"TP", c.T, P});
      const ProgramRun r = runWithStatus(words);
      if (d > 0 && r.status != 0) {
        EXPECT_NE(r.err.find(" is vapour (on IAPWS-95 it boils at "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("there is a liquid of "), std::string::npos) << r.err;
        continue;
      }
      ASSERT_EQ(r.status, 0) << r.err;
      ASSERT_TRUE(std::regex_search(r.out, m, volume)) << r.out;
      const double V = kaldux::atofC(m[1].str());
      if (d < 0) {
        EXPECT_GT(V, Vv) << r.out;
      } else {
        EXPECT_LT(V, Vl) << r.out;
      }
    }
  }
}

// Water where ice is the stable phase is metastable, and TP and TV of a water model say so in
// the words of the water-magma console (fluid-commands printed supercooled water at -5 C as any
// other). IAPWS 2011 melting and sublimation curves (closed forms): ice Ih at 268.15 K melts at
// 600 bar and sublimes at 0.00402 bar; ice VI at 303.15 K melts at 10.5 kbar. IAPWS-95 at
// 268.15 K and 1 bar: 18.0286 cm3/mol (python3-iapws, 999.26 kg/m3 of the supercooled liquid).
TEST(FluidCommandsProgram, WaterWhereIceIsStableIsMarkedMetastable)
{
  TempDir dir(true);
  const char* const ihLiquid = "\nThis liquid (supercooled) is metastable: ice Ih is the stable "
                               "phase at this temperature and pressure.\n";
  const struct {
    const char* what;
    std::vector<std::string> words;
    const char* said;  // empty: no mark
  } cases[] = {
      {"TP, liquid at -5 C and 1 bar", {"TP", "268.15", "1"}, ihLiquid},
      {"TV, liquid at -5 C and 18.0286 cm3/mol", {"TV", "268.15", "18.0286"}, ihLiquid},
      {"TP on Keenan, liquid at -5 C and 1 bar", {"--model", "Keenan", "TP", "268.15", "1"},
       ihLiquid},
      {"TP, liquid at 30 C and 20 kbar", {"TP", "303.15", "20000"},
       "\nThis liquid is metastable: a high-pressure ice is the stable phase at this "
       "temperature and pressure.\n"},
      {"TP, vapour below the sublimation pressure", {"TP", "268.15", "0.003"}, ""},
      {"TP, liquid at 0.01 C and 1 bar", {"TP", "273.16", "1"}, ""},
      {"TP, liquid at 30 C and 5 kbar", {"TP", "303.15", "5000"}, ""},
      // the ice curves are water's: a molten salt at 159482 bar, or 20 cm3/mol of NaCl, is no
      // water that could freeze
      {"TV on KCl at 450 K", {"--model", "KCl", "TV", "450", "30"}, ""},
      {"TV on NaCl at 550 K", {"--model", "NaCl", "TV", "550", "20"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Result r = runFluidCommands(c.words);
    EXPECT_TRUE(r.ok) << r.err;
    EXPECT_NE(r.out.find("** T "), std::string::npos) << r.out;
    if (*c.said)
      EXPECT_NE(r.out.find(c.said), std::string::npos) << r.out;
    else
      EXPECT_EQ(r.out.find("is metastable"), std::string::npos) << r.out;
  }
}

// Exit status of command lines that fail, are refused or hold an unknown word: 1, with the
// reason on the standard error stream (an unknown word too), no state report
// for a state not computed, an earlier isochor's file left as it was; 0 when every command is
// carried out, 2 for a wrong command line. psat prints the saturation pressure of IAPWS-95 at
// 300 K: python3-iapws gives 0.03536806752 bar.
TEST(FluidCommandsProgram, ExitStatus)
{
  const struct {
    std::vector<std::string> words;
    int status;
    const char* message;  // in the standard error stream, or the output where it says so
    bool inOutput;
  } cases[] = {
      {{"TP", "300", "1"}, 0, "", false},
      {{"psat", "300"}, 0, "Psat(300 K) = ", true},
      {{"TV", "300", "0"}, 1, "\"0\" is not above 0 (V (cm3/mol)): the TV command is not", false},
      {{"TV", "300", "-18"}, 1, "\"-18\" is not above 0 (V (cm3/mol)): the TV command", false},
      // IAPWS-95 between its spinodals at 500 K (P 1492.65 bar, dP/dV > 0, no speed of sound)
      {{"TV", "500", "30"}, 1, "is no phase (dP/dV >= 0: a volume between", false},
      {{"TV", "500", "19"}, 0, "", false},
      {{"TP", "300", "1e9"}, 1, "TP: the state at T = 300 K and P = 1e+09 bar could not be",
       false},
      {{"--model", "Keenan", "TP", "300", "1e9"}, 1, "TP: the state at T = 300 K", false},
      {{"isoc", "0", "300", "400", "z"}, 1, "\"0\" is not above 0 (V (cm3/mol)): the isoc", false},
      {{"isoc", "-5", "300", "400", "z"}, 1, "\"-5\" is not above 0 (V (cm3/mol))", false},
      {{"psat", "700"}, 1, "psat: no saturation pressure at T = 700 K", false},
      {{"psat", "-5"}, 1, "\"-5\" is not above 0 (T (K)): the psat command", false},
      {{"foo"}, 1, "Command foo not recognized", false},
      {{"foo", "TP", "300", "1"}, 1, "Command foo not recognized", false},
      {{"TP", "300", "1", "bar"}, 1, "Command bar not recognized", false},
      {{"TP", "300"}, 1, "End of input", false},
      {{"--model", "hn", "test1", "abc", "30", "0.05", "0", "-1", "0", "g"}, 1,
       "\"abc\" is not a number", false},
      {{"--model", "hn", "test1", "573.15"}, 1, "End of input", false},
      // past its pressure maximum (54.67 bar at x1 0.418) the model's brine is unstable: its
      // bubble points there are no equilibria (before, its pressure steps sent the trace back
      // and forth through them until it gave up, status 1, and earlier still > 60 s of "The
      // system is degenerated."); the branch ends before it, at its three-phase point, past
      // which it is metastable, and the end is said
      {{"--model", "hn", "binop", "575", "50", "A"}, 0,
       "the branch ends at the liquid-liquid-vapour point, T = 575 K, P = 52.2803 bar", false},
      // the brine's range is 573.15 to 1073.15 K up to 5000 bar (before, a flash isotherm at
      // 1100 K and 1000 bar was traced with status 0)
      {{"--model", "hn", "binop", "1100", "1000", "A"}, 1,
       "no state at 1100 K and 1000 bar, outside its published range", false},
      {{"--model", "hn", "TP", "900", "6000"}, 1, "TP: the state at T = 900 K and P = 6000 bar "
       "could not be computed: H2O-NaCl has no state at 900 K and 6000 bar, outside its "
       "published range", false},
      // an isotherm outside the range (before, it wrote 1000 rows of such states; the state at
      // 1100 K and 50 cm3/mol, reported with status 0, is refused in the next test)
      {{"--model", "hn", "isotherm", "1100", "30", "100", "A"}, 1, "outside its published range",
       false},
      {{"--model", "Steam67", "TP", "300", "1"}, 2, "no water model named", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(commandLine(c.words));
    TempDir dir(true);
    curvefiles::writeFile("isocz", "an earlier isochor\n");
    const ProgramRun r = expectRun(c.words, c.status, c.message, c.inOutput);
    if (c.status == 0 && (c.inOutput || c.message[0] == '\0')) {
      EXPECT_EQ(r.err, "");
    }
    const std::string first = c.words.size() > 2 ? c.words.end()[-3] : "";
    if (c.words.size() == 3 && (first == "TP" || first == "TV")) {  // a state alone
      EXPECT_EQ(r.out.find("** T") != std::string::npos, c.status == 0) << r.out;
    }
    EXPECT_EQ(curvefiles::readFile("isocz"), "an earlier isochor\n");
    if (c.words[0] == "psat" && c.status == 0) {
      const double P = std::strtod(r.out.c_str() + r.out.find(c.message) + 14, nullptr);
      EXPECT_NEAR(P, 0.03536806752, 1e-9 * 0.0353681);
    }
  }
}

// Words that are none of the commands or their values are refused, status 1: the reason on the
// standard error stream (an unknown word was said on the standard output), nothing on the
// standard output but the time line, no file written and an earlier curve of the name left as
// it was. Each ran before with status 0 (a value that was no number read as 0, a state at a
// negative pressure reported, a mixture curve of a model without one), or wrote an empty curve
// over the earlier one (isoc, isotherm, an isopleth with a step that does not move, a range
// with no stable point).
TEST(FluidCommandsProgram, WordsThatAreNoneOfTheCommandsValuesAreRefused)
{
  const std::string earlier = "IGOR\nan earlier curve\n";
  const char* const curves[] = {"isocA", "isotA", "critA", "isopA", "isolA"};
  const struct {
    std::vector<std::string> words;
    const char* said;
  } cases[] = {
      {{"satu", "600"}, "Command satu not recognized\nCommand 600 not recognized\n"},
      {{"T", "abc"}, "\"abc\" is not a number (T (K)): the T command is not carried out\n"},
      {{"T", ""}, "\"\" is not a number (T (K))"},
      {{"T", std::string(5000, 'z')}, "is not a number (T (K))"},
      {{"T", "-5"}, "\"-5\" is not above 0 (T (K)): the T command is not carried out\n"},
      {{"V", "0"}, "\"0\" is not above 0 (V (cm3/mol))"},
      {{"TP", "nan", "1"}, "\"nan\" is not a finite number (T (K)): the TP command"},
      {{"TP", "300", "-1"}, "\"-1\" is not above 0 (P (bar)): the TP command"},
      {{"TP", "300", "1e400"}, "\"1e400\" is not a finite number (P (bar))"},
      {{"TV", "300", "inf"}, "\"inf\" is not a finite number (V (cm3/mol))"},
      {{"psat", "-inf"}, "is not a finite number (T (K)): the psat command"},
      {{"isoc", "18", "400", "300", "A"}, "isoc: no isochor at V = 18 cm3/mol from 400 to 300 K\n"},
      {{"isotherm", "300", "18", "10", "A"},
       "isotherm: no isotherm at T = 300 K from 18 to 10 cm3/mol\n"},
      {{"isotherm", "-300", "18", "30", "A"}, "\"-300\" is not above 0 (T (K))"},
      // ranges that lie wholly between the spinodals: no stable point
      {{"isoc", "35", "560", "600", "A"}, "isoc: no isochor at V = 35 cm3/mol from 560 to 600 K\n"},
      {{"isotherm", "400", "50", "500", "A"},
       "isotherm: no isotherm at T = 400 K from 50 to 500 cm3/mol\n"},
      {{"crit2", "A"},
       "This model has no critical curve of a mixture: nothing is written\ncrit2: the command "
       "failed\n"},
      {{"isop"}, "An isopleth is one of a mixture of two or three components (N = 1)\n"},
      {{"--model", "hn", "x", "2"}, "\"2\" is no mole fraction (0 to 1) (mole fraction (1,"},
      {{"--model", "hn", "x", "-0.5"}, "is no mole fraction (0 to 1)"},
      {{"--model", "hnc", "x", "0.6", "0.6"}, "The mole fractions add up to 1.2, above 1"},
      // the sum printed with the digits that show it above 1 (it was "add up to 1, above 1")
      {{"--model", "hnc", "x", "0.3", "0.7000000001"},
       "The mole fractions add up to 1.0000000001, above 1"},
      // a number too small for a double, as 1e400 is too large (it was "is not a number")
      {{"--model", "hn", "x", "1e-400"},
       "\"1e-400\" is out of range (too small: it underflows to 0) (mole fraction (1,"},
      {{"TP", "1e-400", "1"}, "\"1e-400\" is out of range (too small: it underflows to 0)"},
      {{"--model", "hn", "isop", "700", "0.05", "1", "A"},
       "This model has no isopleth of two components: nothing is written\n"},
      {{"--model", "hnc", "ll3", "700", "0.05", "0.01", "nan", "A"},
       "\"nan\" is not a finite number (dT): the ll3 command is not carried out\n"},
      {{"--model", "hnc", "isop", "700", "0.05", "0.01", "0", "A"},
       "nothing traced\nisop: the command failed\n"},
      // a step wider than the model's range of T leaves it in one step: it wrote its first row
      // alone with status 0 ("no next point is found; the line stops")
      {{"--model", "hnc", "isop", "640", "0.05", "0.01", "1e300", "A"},
       "the temperature step (1e+300 K) must be a number that moves the point within the range "
       "of T"},
      {{"--model", "hnc", "isop", "640", "0.05", "0.01", "-1e300", "A"}, "not out of it in one "
                                                                          "step; nothing traced"},
      // a value is one number to its last character: these ran on their leading part, at 1 bar,
      // 3 bar and x = 0, with status 0
      {{"TP", "300", "1,5"}, "\"1,5\" is not a number (P (bar)): the TP command is not carried"},
      {{"TP", "300", "3OO"}, "\"3OO\" is not a number (P (bar))"},
      {{"TP", "+-5", "1"}, "\"+-5\" is not a number (T (K))"},
      {{"--model", "hn", "x", "0x10"}, "\"0x10\" is not a number (mole fraction (1,"},
      {{"--model", "hn", "test1", "573.15", "30", "0.05", "0", "1", "0,5", "g"},
       "\"0,5\" is not an integer (branch): the test1 command is not carried out\n"},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const std::string& w : c.words)
      line += w.substr(0, 20) + " ";
    SCOPED_TRACE(line);
    TempDir dir(true);
    for (const char* name : curves)
      curvefiles::writeFile(name, earlier);
    const ProgramRun r = runWithStatus(c.words);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    EXPECT_TRUE(std::regex_match(r.out, std::regex("\nTime [0-9]+\\.[0-9]{3} s \n"))) << r.out;
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
      EXPECT_EQ(curvefiles::readFile(e.path().string()), earlier) << e.path();
      ++files;
    }
    EXPECT_EQ(files, 5);
  }
}

// A value written with a decimal comma is refused in a German session too, where the program
// reads numbers as everywhere else.
TEST(FluidCommandsProgram, ADecimalCommaIsRefusedInEveryLocale)
{
  TempDir dir(true);
  const char* old = std::getenv("LC_ALL");
  const std::string saved = old ? old : "";
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  const ProgramRun comma = runWithStatus({"TP", "300", "1,5"});
  const ProgramRun point = runWithStatus({"TP", "300", "1.5"});
  if (old)
    setenv("LC_ALL", saved.c_str(), 1);
  else
    unsetenv("LC_ALL");
  EXPECT_EQ(comma.status, 1) << comma.err;
  EXPECT_NE(comma.err.find("\"1,5\" is not a number (P (bar))"), std::string::npos) << comma.err;
  EXPECT_EQ(comma.out.find("** T"), std::string::npos) << "no state reported";
  EXPECT_EQ(point.status, 0) << point.err;
  EXPECT_NE(point.out.find("** T    300.00 K"), std::string::npos) << point.out;
}

// Answers from input without end (/dev/zero) grew the program to the memory limit: a value over
// the console's bound is refused, and the command with it, at once.
TEST(FluidCommandsProgram, AValueWithoutEndIsRefused)
{
  TempDir dir(true);
  ProgramSetUp setUp;
  setUp.input = "/dev/zero";
  setUp.patience = std::chrono::seconds(10);  // the memory limit is not waited for
  const ProgramRun r = runProgramWith({TAVOL_FLUID_COMMANDS, "TP"}, setUp);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("An answer of more than 4096 characters is refused"), std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("End of input: the TP command is not carried out"), std::string::npos);
}

// A binary isotherm that fails leaves an earlier curve of its name as it was: "bino 700 C" (no
// starting point) put a header of 258 bytes in its place. Nothing else is left.
TEST(FluidCommandsProgram, AFailedBinaryIsothermKeepsTheEarlierCurve)
{
  const struct {
    std::vector<std::string> words;
    const char* file;
    const char* said;
  } cases[] = {
      {{"--model", "hn", "bino", "700", "C"}, "binoC", "Can't find a starting point"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TempDir dir(true);
    const std::string earlier = "IGOR\nWAVES an earlier isotherm\nBEGIN\nEND\n";
    curvefiles::writeFile(c.file, earlier);
    const ProgramRun r = runWithStatus(c.words);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    EXPECT_EQ(curvefiles::readFile(c.file), earlier);
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
      (void)e;
      ++entries;
    }
    EXPECT_EQ(entries, 1) << "no other file, no temporary";
  }
}

// A curve file the command cannot write fails it, status 1 with the reason on stderr, and the
// earlier file stays: a FIFO named satuA kept "sat A" waiting for ever, and a file-size limit
// (which fails a write as a full disk does) cut the curve to the limit.
TEST(FluidCommandsProgram, ACurveFileThatCannotBeWrittenFailsTheCommandAndStays)
{
  const struct {
    const char* what;
    bool fifo;
    rlim_t fileSizeLimit;  // bytes, 0 for none
    const char* said;
  } cases[] = {
      {"a FIFO named satuA", true, 0,
       "Cannot write satuA: it is a pipe (FIFO), not a regular file\n"},
      {"a file-size limit of 64 KB, under the curve's 218 KB", false, 64 << 10,
       "Failed to write satuA: File too large\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir(true);
    if (c.fifo)
      ASSERT_EQ(mkfifo("satuA", 0600), 0);
    else
      curvefiles::writeFile("satuA", "an earlier curve\n");
    const ProgramRun r = runWithStatus({"sat", "A"}, c.fileSizeLimit);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("sat: "), std::string::npos) << r.err;
    struct stat st;
    ASSERT_EQ(lstat("satuA", &st), 0);
    if (c.fifo)
      EXPECT_TRUE(S_ISFIFO(st.st_mode));
    else
      EXPECT_TRUE(curvefiles::readFile("satuA") == "an earlier curve\n") << "satuA replaced";
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
      (void)e;
      ++entries;
    }
    EXPECT_EQ(entries, 1) << "no temporary file left";
  }
}

namespace {

// A number that follows `label` in a state report, NaN when the label is missing or no number
// follows it.
double reported(const std::string& out, const std::string& label)
{
  const size_t at = out.find(label);
  if (at == std::string::npos)
    return std::nan("");
  // the report's numbers are in the C format whatever the locale the test runs in
  const char* from = out.c_str() + at + label.size();
  while (*from == ' ' || *from == '\t')
    ++from;
  double x = 0;
  const auto [end, error] = std::from_chars(from, out.c_str() + out.size(), x);
  return error != std::errc() || end == from ? std::nan("") : x;
}

}  // namespace

// The states the outside checkers found printed with status 0 although no phase has them
// (Cv not positive, no real speed of sound), with the ideal-gas part the report shows; the
// salt-water-gas fluids, which have no ideal-gas part, printed a residual Cv (-60.97 J/(mol K)
// at x(NaCl) 0.05, 700 K and 300 bar) and speeds of sound (800.3 m/s for pure water at 700 K
// and 300 bar where IAPWS-95 gives 480.0; 3111 m/s for NaCl at 1200 K and 1 bar); a stable
// state on the wrong branch or where the model has no water of that phase.
TEST(FluidCommandsProgram, StatesNoPhaseHasAreRefusedWithTheReason)
{
  const struct {
    std::vector<std::string> words;
    int status;
    const char* said;  // on stderr for status 1, in the report for status 0
  } cases[] = {
      // liquid water, 1000.8 kg/m3: Cv -239.97 J/(mol K)
      {{"--model", "Duan", "TV", "300", "18"}, 1,
       "is no phase (thermally unstable: its heat capacity at constant volume, -239.97"},
      {{"--model", "AnderkoPitzer", "TV", "300", "18"}, 1, "is no phase (thermally unstable"},
      {{"--model", "Keenan", "TV", "300", "56"}, 1, "is no phase ("},
      // inside the band where Hill's states are not water's (Cv -46810, no speed of sound):
      // the model's range is said first
      {{"--model", "Hill", "TV", "647", "56"}, 1,
       "is refused: Hill gives the states of water only below about 530 K"},
      {{"--model", "Hill", "TV", "600", "40"}, 1,
       "is refused: Hill gives the states of water only below about 530 K"},
      // their ideal-gas terms give negative heat capacities at 5000 K, far beyond the
      // temperatures they serve
      {{"--model", "Hill", "TP", "5000", "1"}, 1, "outside its published range (up to 1273.15 K"},
      {{"--model", "Keenan", "TP", "5000", "1"}, 1, "outside its published range (up to 1573.15"},
      {{"--model", "hn", "x", "0.05", "TP", "700", "300"}, 0,
       "cv   not computed: the model has no ideal-gas part"},
      // x1 0.2 at 900 K: 30 cm3/mol lies inside the diffusion spinodal (29.41 to 566.2
      // cm3/mol), 28 on its liquid side
      {{"--model", "hn", "x", "0.2", "TV", "900", "28"}, 0,
       "Sound speed   not computed: the model has no ideal-gas part"},
      {{"--model", "hn", "TP", "700", "300"}, 0,
       "Sound speed   not computed: the model has no ideal-gas part"},
      {{"--model", "NaCl", "TP", "1200", "1"}, 0,
       "Sound speed   not computed: the model has no ideal-gas part"},
      // Hill's liquid (IAPWS-95: 842.36 kg/m3), not its root of 97.5 kg/m3 between the spinodals
      {{"--model", "Hill", "TP", "500", "150"}, 0, "-> rho   840.48"},
      // water is liquid (IAPWS-95: 999.71 and 902.66 kg/m3; it boils at 285 K at 0.01389031
      // bar, python3-iapws); the models' liquids cannot exist
      {{"--model", "AnderkoPitzer", "TP", "285", "5"}, 1,
       "water at 285 K and 5 bar is liquid (on IAPWS-95 it boils at 0.01389 bar), but the "
       "stable state of Anderko H2O there is a vapour of 4.8463 kg/m3; Anderko H2O has no "
       "stable liquid below 399.28 K"},
      {{"--model", "Duan", "TP", "440", "40"}, 1, "has no stable liquid below 501.21 K"},
      // liquids whose heat capacity at constant volume no water has, below 3R, the translation
      // and rotation of its molecules (IAPWS-95, python iapws: Cv 61.27 J/(mol K) at 450 K and
      // 100 bar, cp 4.4328 J/(g K) at 460 K and 13 bar); they were printed, Cv 4.50 J/(mol K)
      // and cp 1.569 J/(g K), with status 0
      {{"--model", "Duan", "TP", "450", "100"}, 1,
       "the liquid root of 20.118 cm3/mol is no phase: its heat capacity at constant volume, "
       "4.50 J/(mol K) with the model's ideal-gas part, is below 24.9430 J/(mol K) (3R), the "
       "translation and rotation of its molecules, which no fluid lacks"},
      {{"--model", "Duan", "TP", "460", "13"}, 1, "Duan has no stable liquid below 501.21 K"},
      // a Cv just below the bound reads below it ("12.47 ... is below 12.47" before)
      {{"--model", "Duan", "TP", "501.76", "100"}, 1,
       "heat capacity at constant volume, 24.942 J/(mol K) with the model's ideal-gas part, is "
       "below 24.9430 J/(mol K) (3R)"},
      {{"--model", "Duan", "TV", "450", "20.118"}, 1,
       "heat capacity at constant volume, 4.50 J/(mol K) with the model's ideal-gas part, is "
       "below 24.9430 J/(mol K) (3R)"},
      {{"--model", "AnderkoPitzer", "TP", "393", "5"}, 1,
       "Anderko H2O has no stable liquid below 399.28 K"},
      // compressed liquids whose Cv lay above 3R/2 but below 3R, served with status 0; the
      // same states on IAPWS-95 (python3-iapws: Cv 59.009, 57.324, 62.176 and 59.677 J/(mol K))
      {{"--model", "Duan", "TP", "470", "1000"}, 1,
       "its heat capacity at constant volume, 12.54 J/(mol K) with the model's ideal-gas part, "
       "is below 24.9430 J/(mol K) (3R), the translation and rotation of its molecules"},
      {{"TP", "470", "1000"}, 0, "59.01 J/mol/K"},
      {{"--model", "Duan", "TP", "500", "1000"}, 1,
       "its heat capacity at constant volume, 23.19 J/(mol K) with the model's ideal-gas part, "
       "is below 24.9430 J/(mol K) (3R)"},
      {{"TP", "500", "1000"}, 0, "57.32 J/mol/K"},
      {{"--model", "AnderkoPitzer", "TP", "400", "2000"}, 1,
       "its heat capacity at constant volume, 14.76 J/(mol K) with the model's ideal-gas part, "
       "is below 24.9430 J/(mol K) (3R), the translation and rotation of its molecules"},
      {{"TP", "400", "2000"}, 0, "62.18 J/mol/K"},
      {{"--model", "Duan", "TP", "473.15", "100"}, 1,
       "its heat capacity at constant volume, 15.20 J/(mol K) with the model's ideal-gas part, "
       "is below 24.9430 J/(mol K) (3R)"},
      {{"TP", "473.15", "100"}, 0, "59.68 J/mol/K"},
      // Keenan's supercooled liquid at 228 K and 200 bar, above water's liquid spinodal (195.78
      // bar; IAPWS-95, itself extrapolated: Cv 68.70); at 231 K and 1 bar water has no liquid
      {{"--model", "Keenan", "TP", "228", "200"}, 1,
       "the liquid root of 17.7315 cm3/mol is no phase: its heat capacity at constant volume, "
       "24.82 J/(mol K) with the model's ideal-gas part, is below 24.9430 J/(mol K) (3R)"},
      {{"--model", "Keenan", "TP", "231", "1"}, 1,
       "water has neither liquid nor vapour at -42.15 °C and 1 bar: its liquid ends at 90.95 "
       "bar, where the liquid of IAPWS-95 reaches its spinodal"},
      // IAPWS-95's own deeply supercooled compressed liquid, its equation's extrapolation below
      // the ice melting curve (python3-iapws: Cv 24.17 J/(mol K) at 230 K and 2000 bar)
      {{"TP", "230", "2000"}, 1,
       "its heat capacity at constant volume, 24.17 J/(mol K) with the model's ideal-gas part, "
       "is below 24.9430 J/(mol K) (3R)"},
      // IAPWS-95 between the spinodals at 300 K (python3-iapws, its Helmholtz energy: dP/drho
      // -2.3e5, -2.4e7 and -5.2e8 J/kg at 22, 25 and 30 cm3/mol): at 25 and 30 the refusal said
      // only "could not be computed"
      {{"TV", "300", "22"}, 1, "V = 22 cm3/mol is no phase (dP/dV >= 0: a volume between the "
                               "spinodals)"},
      {{"TV", "300", "25"}, 1, "V = 25 cm3/mol is no phase (dP/dV >= 0: a volume between the "
                               "spinodals)"},
      {{"TV", "300", "30"}, 1, "V = 30 cm3/mol is no phase (dP/dV >= 0: a volume between the "
                               "spinodals)"},
      // the note on Haar-Gallagher-Kell's pressure bound with a refused pressure alone
      {{"--model", "HaarGallagherKell", "TP", "300", "4001"}, 1,
       "up to 4000 bar): beyond 4000 bar its liquid's heat capacity departs from water's"},
      {{"--model", "HaarGallagherKell", "TP", "1300", "1"}, 1,
       "outside its range of validity (up to 1273.15 K, up to 4000 bar)\n"},
      // NaCl alone is refused where its dispersion function has no value, no bound of the
      // authors'
      {{"--model", "NaCl", "TP", "500", "1"}, 1,
       "NaCl has no state at 500 K and 1 bar, outside its range of validity (from 540.3 K): "
       "below 540.3 K the dispersion function a of NaCl has no value\n"},
      // Duan's and Anderko H2O's states far beyond their ranges (Duan's publication: 1273.15 K
      // and 8000 bar; Anderko and Pitzer's 5000 bar) were printed with status 0: at 700 K and
      // 1e5 bar, and at 1500 K and 20 cm3/mol (about 1e4 bar, below)
      {{"--model", "Duan", "TP", "700", "100000"}, 1,
       "Duan has no state at 700 K and 100000 bar, outside its published range (up to "
       "1273.15 K, up to 8000 bar)"},
      {{"--model", "AnderkoPitzer", "TP", "700", "100000"}, 1,
       "Anderko H2O has no state at 700 K and 100000 bar, outside its partly published range "
       "(up to 1273.15 K, up to 5000 bar): 5000 bar is the bound of Anderko and Pitzer's fit, "
       "1273.15 K this program's"},
      // a state given by T and V beyond a range is named by those alone: the pressure the model
      // computes there is none it vouches for (HGK's "1500 K and 14626.3 bar", Hill's 15849.6,
      // Keenan's 47582, past their ranges); past a pressure bound only the bound is said
      {{"--model", "HaarGallagherKell", "TV", "1500", "20"}, 1,
       "Haar-Gallagher-Kell has no state at 1500 K and 20 cm3/mol, outside its range of "
       "validity (up to 1273.15 K, up to 4000 bar)\n"},
      {{"--model", "Duan", "TV", "1500", "20"}, 1,
       "has no state at 1500 K and 20 cm3/mol, outside its published range (up to 1273.15 K, up "
       "to 8000 bar)\n"},
      {{"--model", "AnderkoPitzer", "TV", "1500", "20"}, 1,
       "Anderko H2O has no state at 1500 K and 20 cm3/mol, outside its partly published range "
       "(up to 1273.15 K, up to 5000 bar): 5000 bar is the bound of Anderko and Pitzer's fit, "
       "1273.15 K this program's, as far as its states were checked against IAPWS-95\n"},
      {{"--model", "Hill", "TV", "1500", "20"}, 1,
       "Hill has no state at 1500 K and 20 cm3/mol, outside its published range (up to 1273.15 "
       "K, up to 10000 bar)\n"},
      {{"--model", "hn", "TV", "1100", "50"}, 1,
       "H2O-NaCl has no state at 1100 K and 50 cm3/mol, outside its published range (573.15 to "
       "1073.15 K, up to 5000 bar)\n"},
      {{"--model", "Keenan", "TV", "1500", "20"}, 1,
       "Keenan has no state at 1500 K and 20 cm3/mol (a pressure above 1000 bar), outside its "
       "published range (up to 1573.15 K, up to 1000 bar)\n"},
      {{"--model", "HaarGallagherKell", "TV", "600", "15"}, 1,
       "Haar-Gallagher-Kell has no state at 600 K and 15 cm3/mol (a pressure above 4000 bar), "
       "outside its range of validity (up to 1273.15 K, up to 4000 bar): beyond 4000 bar its "
       "liquid's heat capacity departs from water's\n"},
      {{"--model", "Duan", "TP", "1000", "8001"}, 1, "up to 8000 bar)"},
      {{"--model", "AnderkoPitzer", "TP", "1000", "5001"}, 1, "up to 5000 bar)"},
      // on the bounds, which belong to their ranges
      {{"--model", "Duan", "TP", "1273.15", "8000"}, 0, "-> rho"},
      {{"--model", "AnderkoPitzer", "TP", "1273.15", "5000"}, 0, "-> rho"},
      // IAPWS-95 at 240 K and 1000 bar (python3-iapws): fugacity coefficient 9.15522e-07,
      // fugacity 9.15522e-04 bar; printed as 0.000001 and 0.00 bar
      {{"TP", "240", "1000"}, 0, "fugacity[0]  0.00091552"},
      {{"TP", "240", "1000"}, 0, "fugcoef[0]  9.1552"},
      // IAPWS-95's compressibility factor with its own gas constant (python3-iapws: 0.00072475
      // at 300 K and 1 bar, 0.974235 at 1000 K and 100 bar; 0.000724753 and 0.974239 with the
      // library's)
      {{"TP", "300", "1"}, 0, "-> Z     0.00072475\n"},
      {{"TP", "1000", "100"}, 0, "-> Z       0.974235\n"},
      // a pressure below 1 bar in significant digits, not "-0.00" or "0.00" (python3-iapws:
      // -0.000771599 bar in the liquid stretched at 300 K and 18.078336 cm3/mol, 0.0249127 bar
      // in the vapour of 1 m3/mol), and no fugacity coefficient f/P where P is not positive
      {{"TV", "300", "18.078336"}, 0, "** P -0.000771599 bar"},
      {{"TV", "300", "18.078336"}, 0, "fugcoef[0]    undefined at P <= 0"},
      {{"TV", "300", "1000000"}, 0, "** P 0.0249127 bar"},
      // below the triple point the phase is judged on IAPWS-95's own saturation pressure
      // (python3-iapws: 0.0002284957 bar at 235 K, saturated liquid 967.386 kg/m3), which the
      // auxiliary equation put 0.73 % higher: the liquid was refused as "vapour (it boils at
      // 0.00023016 bar)", and HGK's vapour served at 1.01 times it, where water is liquid
      {{"TP", "235", "0.000229"}, 0, "-> rho   967.38"},
      {{"--model", "HaarGallagherKell", "TP", "235", "0.00023078"}, 1,
       "water at 235 K and 0.00023078 bar is liquid (on IAPWS-95 it boils at 0.0002285 bar), "
       "but the stable state of Haar-Gallagher-Kell there is a vapour"},
      // the same judge for a state given by T and V: HGK's vapour at 1.00 bar, past water's
      // vapour spinodal (python3-iapws: 0.36673 bar), was printed with status 0; so was Saul
      // and Wagner's liquid at 20.1 cm3/mol, below water's liquid spinodal (-1659.42 bar)
      {{"--model", "HaarGallagherKell", "TV", "298.15", "23484"}, 1,
       "V = 23484 cm3/mol is refused: water has no vapour at 25.00 \u00b0C above 0.3667 bar"},
      {{"--model", "SaulWagner", "TV", "300.067", "20.1"}, 1,
       "V = 20.1 cm3/mol is refused: water has no liquid at 26.92 \u00b0C below -1659"},
      // a vapour inside the saturation curve (python3-iapws: 0.354951 bar, water boils at
      // 0.0317 bar) is metastable, as water-magma says
      {{"TV", "298.15", "60000"}, 0,
       "This state is metastable: it lies inside the saturation curve"},
      // Duan's vapour at 119.96 bar lies inside Duan's own saturation curve (118.535 bar, Vv
      // 275.977 cm3/mol), not water's: water there is a stable vapour (python3-iapws: psat
      // 123.4482436 bar, Vv 247.3187 cm3/mol). The note named no model, as if water's
      {{"--model", "Duan", "TV", "600", "270"}, 0,
       "This state is metastable on Duan: it lies inside the model's own saturation curve at "
       "this temperature (its saturated liquid 27.4757 and vapour 275.977 cm3/mol, at 118.535 "
       "bar), where the model's liquid and vapour together are its stable state.\n"},
      // Anderko H2O's liquid at 122.53 bar, below water's saturation pressure (python3-iapws:
      // 123.4482436 bar at 600 K), which TP refuses, was served with no note
      {{"--model", "AnderkoPitzer", "TV", "600", "27.845"}, 0,
       "This state is metastable: a liquid below water's saturation pressure at this "
       "temperature (123.448 bar on IAPWS-95), where water boils.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(commandLine(c.words));
    TempDir dir(true);
    const ProgramRun r = expectRun(c.words, c.status, c.said, c.status == 0);
    EXPECT_EQ(r.out.find("nan"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("** T") != std::string::npos, c.status == 0) << r.out;
  }
}

// An isochor's row past a model's range is named by its T and V as TV names the state, with the
// range: the refusal quoted the pressure the model computes there, which it does not vouch for
// (Duan "1000 K and 9841.52 bar", Anderko H2O "1000 K and 10883 bar", Duan "1273.45 K and
// 4989.54 bar" where the isochor ends at the range's 1273.15 K).
TEST(FluidCommandsProgram, IsochorRowsPastARangeAreNamedByTheirTAndV)
{
  const struct {
    std::vector<std::string> words;
    int status;
    const char* said;
  } cases[] = {
      {{"--model", "Duan", "isoc", "20", "1000", "1400", "A"}, 1,
       "Duan has no state at 1000 K and 20 cm3/mol (a pressure above 8000 bar), outside its "
       "published range (up to 1273.15 K, up to 8000 bar)\n"},
      {{"--model", "AnderkoPitzer", "isoc", "20", "1000", "1400", "B"}, 1,
       "Anderko H2O has no state at 1000 K and 20 cm3/mol (a pressure above 5000 bar), outside "
       "its partly published range (up to 1273.15 K, up to 5000 bar): 5000 bar is the bound of "
       "Anderko and Pitzer's fit, 1273.15 K this program's, as far as its states were checked "
       "against IAPWS-95\n"},
      {{"--model", "Duan", "isoc", "30", "700", "1300", "C"}, 0,
       "Duan has no state at 1273.45 K and 30 cm3/mol, outside its published range (up to "
       "1273.15 K, up to 8000 bar)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(commandLine(c.words));
    TempDir dir(true);
    const ProgramRun r = expectRun(c.words, c.status, c.said);
    EXPECT_EQ(r.err.find(" bar, outside"), std::string::npos) << "a computed pressure: " << r.err;
  }
}

// A binary mixture inside its diffusion spinodal (D2 = A_VV A_xx - A_xV^2 < 0) separates into
// two phases: no phase has the state. TV judged only dP/dV < 0 and TP took the root of the
// volume solve: H2O-NaCl x1 0.05 at 879.04 K and 100 cm3/mol, 383.41 bar, status 0, though the
// program's own spinodals there lie at 38.07 and 210.05 cm3/mol. Now both refuse with the
// reason, status 1. Checked against the model's own determinant sampled on the isotherm: TV
// serves exactly the volumes where D2 > 0 and dP/dV < 0 (metastable ones beside the spinodals
// too), TP exactly the pressures whose root there is such a volume.
TEST(FluidCommandsProgram, BinaryStatesInsideTheDiffusionSpinodalAreNoPhase)
{
  const struct {
    const char *model, *x, *T;
  } cases[] = {{"hn", "0.05", "879.04"}, {"hn", "0.2", "900"}, {"hk", "0.02", "700"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " x1 " + c.x + " at " + c.T + " K");
    const std::unique_ptr<kaldux::FluidPhase> m(kaldux::FluidPhase::getEOS(c.model));
    ASSERT_TRUE(m);
    kaldux::setBinaryComposition(*m, std::atof(c.x));
    const double T = std::atof(c.T);
    // whether the state at V (cm3/mol) is stable or metastable: D2 > 0 and dP/dV < 0
    const auto sound = [&](double V) {
      m->temperature(T);
      m->volume(1e-6 * V);
      m->calculate_critical_parameters();
      return kaldux::criticalF1(*m) > 0 && m->A_VV > 0;
    };
    int served = 0, refused = 0;
    for (double V = 26; V < 1500; V *= 1.25) {
      SCOPED_TRACE(V);
      const std::string v = std::to_string(V);
      TempDir dir(true);
      const ProgramRun r = runWithStatus({"--model", c.model, "x", c.x, "TV", c.T, v});
      if (sound(V)) {
        ++served;
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find("** P"), std::string::npos) << r.out;
      } else {
        ++refused;
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("is no phase ("), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find("** P"), std::string::npos) << r.out;
        // the pressure of the refused volume, asked as TP, is refused as well where its root
        // is that volume
        m->calculate_pressure();
        const std::string p = std::to_string(1e-5 * m->P);
        if (!(m->P > 0))
          continue;
        const ProgramRun tp = runWithStatus({"--model", c.model, "x", c.x, "TP", c.T, p});
        if (tp.status == 0) {
          // another root of that pressure: a sound one
          const size_t at = tp.out.find("-> V");
          ASSERT_NE(at, std::string::npos) << tp.out;
          const double Vtp = std::atof(tp.out.c_str() + tp.out.find("m3/mol", at) + 6);
          EXPECT_GT(std::fabs(Vtp - V), 0.01 * V) << tp.out;
          EXPECT_TRUE(sound(Vtp)) << Vtp;
        } else {
          EXPECT_NE(tp.err.find("it separates into two phases"), std::string::npos) << tp.err;
        }
      }
    }
    EXPECT_GT(served, 3);
    EXPECT_GT(refused, 3);
  }
  // the case that was served
  const ProgramRun r = runWithStatus({"--model", "hn", "x", "0.05", "TV", "879.04", "100"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("TV: the state at T = 879.04 K and V = 100 cm3/mol is no phase (a "
                       "mixture inside its diffusion spinodal, D2 = A_VV A_xx - A_xV^2 = "),
            std::string::npos)
      << r.err;
  const ProgramRun tp = runWithStatus({"--model", "hn", "x", "0.05", "TP", "879.04", "383.41"});
  EXPECT_EQ(tp.status, 1);
  EXPECT_NE(tp.err.find("the root of 100.001 cm3/mol is no phase"), std::string::npos) << tp.err;
}

// The same for the salt-water-gas fluid of three components: TV and TP judged its states on
// dP/dV < 0 alone. The reference here is the stability matrix of the molar Helmholtz energy at
// constant T in (V, x1, x2), x0 = 1 - x1 - x2, formed by centred differences of the model's
// pressure and fugacities (A_V = -P, A_xk = R T ln(f_k/f_0)): a stable or metastable state has
// it positive definite, and its determinant changes sign on the diffusion spinodal. The limits
// of the liquid and of the vapour side are bisected on isotherms; a state 0.2 % in V inside
// either is refused (status 1, the reason), one 0.2 % outside served, by TV and, at its
// pressure, by TP.
TEST(FluidCommandsProgram, TernaryStatesInsideTheDiffusionSpinodalAreNoPhase)
{
  constexpr double kR = 8.31434;  // J/(mol K), the library's gas constant
  const struct {
    const char *x1, *x2, *T;
    double liquid, inside, vapour;  // cm3/mol: sound, inside, sound again
  } cases[] = {{"0.05", "0.05", "700", 30, 40, 600}, {"0.02", "0.1", "750", 30, 60, 1500}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("hnc x ") + c.x1 + " " + c.x2 + " at " + c.T + " K");
    const std::unique_ptr<kaldux::FluidPhase> m(kaldux::FluidPhase::getEOS("hnc"));
    ASSERT_TRUE(m);
    ASSERT_EQ(m->n, 3);
    const double T = std::atof(c.T);
    const double x[3] = {1 - std::atof(c.x1) - std::atof(c.x2), std::atof(c.x1),
                         std::atof(c.x2)};
    // P (Pa) and ln(f_k/f_0), k = 1, 2, at V (m3/mol) and the fractions x1 + d1, x2 + d2
    const auto state = [&](double V, double d1, double d2, double out[3]) {
      m->composition_of_component(0, x[0] - d1 - d2);
      m->composition_of_component(1, x[1] + d1);
      m->composition_of_component(2, x[2] + d2);
      m->temperature(T);
      m->volume(V);
      m->calculate_pressure();
      m->calculate_fugacities();
      out[0] = m->P;
      out[1] = std::log(m->fugacity[1] / m->fugacity[0]);
      out[2] = std::log(m->fugacity[2] / m->fugacity[0]);
    };
    // the determinant of the matrix, its leading minors positive below it (Sylvester)
    const auto determinant = [&](double Vcm3, bool& minorsPositive) {
      const double V = 1e-6 * Vcm3, hV = 1e-6 * V, hx = 1e-6;
      double a[3][3];
      double plus[3], minus[3];
      const double steps[3][3] = {{hV, 0, 0}, {0, hx, 0}, {0, 0, hx}};
      for (int j = 0; j < 3; ++j) {
        state(V + steps[j][0], steps[j][1], steps[j][2], plus);
        state(V - steps[j][0], -steps[j][1], -steps[j][2], minus);
        const double h = 2 * (j == 0 ? hV : hx);
        a[0][j] = -(plus[0] - minus[0]) / h;
        a[1][j] = kR * T * (plus[1] - minus[1]) / h;
        a[2][j] = kR * T * (plus[2] - minus[2]) / h;
      }
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < i; ++j)
          a[i][j] = a[j][i] = 0.5 * (a[i][j] + a[j][i]);
      const double m2 = a[0][0] * a[1][1] - a[0][1] * a[1][0];
      minorsPositive = a[0][0] > 0 && m2 > 0;
      return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
             a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
             a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    const auto sound = [&](double V) {
      bool minors = false;
      const double d = determinant(V, minors);
      return minors && d > 0;
    };
    ASSERT_TRUE(sound(c.liquid));
    ASSERT_FALSE(sound(c.inside));
    ASSERT_TRUE(sound(c.vapour));
    // the spinodal volumes, where the determinant changes sign
    const auto limit = [&](double stable, double unstable) {
      for (int k = 0; k < 60; ++k) {
        const double mid = std::sqrt(stable * unstable);
        (sound(mid) ? stable : unstable) = mid;
      }
      return stable;
    };
    for (const double outside : {limit(c.liquid, c.inside), limit(c.vapour, c.inside)}) {
      const bool liquidSide = outside < c.inside;
      const double in = liquidSide ? outside * 1.002 : outside / 1.002;
      const double out = liquidSide ? outside / 1.002 : outside * 1.002;
      for (const auto& [V, served] : {std::pair{in, false}, std::pair{out, true}}) {
        SCOPED_TRACE("V " + std::to_string(V));
        ASSERT_EQ(sound(V), served) << "the reference";
        TempDir dir(true);
        const std::string v = kaldux::formatC("%.9g", V);
        const ProgramRun tv = runWithStatus({"--model", "hnc", "x", c.x1, c.x2, "TV", c.T, v});
        EXPECT_EQ(tv.status, served ? 0 : 1) << tv.err;
        if (served)
          EXPECT_NE(tv.out.find("** P"), std::string::npos) << tv.out;
        else
          EXPECT_NE(tv.err.find("is no phase (a mixture inside its diffusion spinodal, det H = "),
                    std::string::npos)
              << tv.err;
        // its pressure asked as TP
        double at[3];
        state(1e-6 * V, 0, 0, at);
        const std::string p = kaldux::formatC("%.9g", 1e-5 * at[0]);
        const ProgramRun tp = runWithStatus({"--model", "hnc", "x", c.x1, c.x2, "TP", c.T, p});
        if (served) {
          EXPECT_EQ(tp.status, 0) << tp.err;
        } else if (tp.status == 0) {
          // another root of that pressure, a sound one
          const size_t where = tp.out.find("-> V");
          ASSERT_NE(where, std::string::npos) << tp.out;
          const double Vtp = std::atof(tp.out.c_str() + tp.out.find("m3/mol", where) + 6);
          EXPECT_GT(std::fabs(Vtp - V), 0.01 * V) << tp.out;
          EXPECT_TRUE(sound(Vtp)) << Vtp;
        } else {
          EXPECT_NE(tp.err.find("it separates into two phases"), std::string::npos) << tp.err;
        }
      }
    }
  }
}

// The isotherm "bino" starts at the saturation of pure water (x1 = 0), which ends at water's
// critical temperature (647.096 K, below the model's own 648.619 K): at 660 and 1073.15 K,
// inside the salt-water model's range, it failed with "Can't find a starting point" alone.
// Now it says why and points to the isotherm from a pressure. "binop 575 50" ended at its pressure maximum
// (54.67 bar) without a word: now the end is said, at its liquid-liquid-vapour point (52.2803
// bar: past it, up to that maximum, its liquid is metastable). No row follows an identical
// one: the flash point, which starts both branches, was written with each (row 0 twice).
TEST(FluidCommandsProgram, BinaryIsothermEndsAreExplained)
{
  for (const char* T : {"660", "1073.15"}) {
    SCOPED_TRACE(T);
    TempDir dir(true);
    const ProgramRun r = runWithStatus({"--model", "hn", "bino", T, "Q"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Can't find a starting point for the isotherm: it starts at the "
                         "saturation of pure H2O (x1 = 0), and "),
              std::string::npos)
        << r.err;
    // water alone has none above water's critical temperature, below its own 648.619 K too
    EXPECT_NE(r.err.find(std::string("water has no saturation above its critical temperature, "
                                     "647.096 K")),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find(std::string("lies above water's); none at ") + T +
                         " K. Above it the isotherm starts from a pressure (binop)"),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("binoQ")));
  }
  // between water's last served pair of the model (643.1988 K) and water's critical temperature
  // the start, pure water's pair, has a liquid below water's liquid spinodal: at 647 K it was
  // written as row 0 (218.92 bar, Vl 49.48 cm3/mol; IAPWS-95 boils at 220.384 bar and its
  // liquid ends at its spinodal above that pressure)
  for (const char* T : {"645", "647"}) {
    SCOPED_TRACE(T);
    TempDir dir(true);
    const ProgramRun r = runWithStatus({"--model", "hn", "bino", T, "Q"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("it starts at the saturation of pure H2O (x1 = 0), whose liquid at " +
                         std::string(T) + " K"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("is none of water's"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("binoQ")));
  }
  {
    TempDir dir(true);
    const ProgramRun r = runWithStatus({"--model", "hn", "bino", "643", "Q"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(dir.file("binoQ")));
  }
  // H2O-KCl has no start from a pressure there either (binop 650 100 fails): no remedy named
  // that fails as well
  {
    TempDir dir(true);
    const ProgramRun bino = runWithStatus({"--model", "hk", "bino", "650", "Q"});
    EXPECT_EQ(bino.status, 1);
    EXPECT_EQ(bino.err.find("starts from a pressure (binop)"), std::string::npos) << bino.err;
    EXPECT_NE(bino.err.find("none at 650 K. Nor from a pressure (binop): its start values come "
                            "from the H2O-NaCl table, and the model is H2O-KCl (system 13), or "
                            "from the saturation of pure H2O"),
              std::string::npos)
        << bino.err;
    EXPECT_EQ(runWithStatus({"--model", "hk", "binop", "650", "100", "Q"}).status, 1);
  }

  TempDir dir(true);
  const ProgramRun r = runWithStatus({"--model", "hn", "binop", "575", "50", "A"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("Binary isotherm: the branch ends at the liquid-liquid-vapour point, "
                       "T = 575 K, P = 52.2803 bar: liquids x1 = 0.474194 and 0.234412"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("the branch ends at pure NaCl"), std::string::npos) << r.err;
  // 575 K lies 499 K below NaCl's melting point (1073.85 K at 1 bar, CRC Handbook): the liquid
  // NaCl the branch ends on, and its liquid past halite saturation, are supercooled; that was
  // printed as liquid without a word
  EXPECT_NE(r.err.find("Binary isotherm: the liquid at the end of the branch, x1 = 1: This state "
                       "is a supercooled liquid: below the melting point of NaCl, "),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("(1073.85 K at 1 bar, raised by 27.8 K/kbar, the Clapeyron slope of its "
                       "heat and volume of fusion), solid NaCl, which the model does not "
                       "describe, is the stable phase."),
            std::string::npos)
      << r.err;
  std::vector<std::vector<double>> rows;
  for (const std::string& line : curvefiles::lines(curvefiles::readFile(dir.file("binopA"))))
    if (const std::vector<double> v = curvefiles::numbers(line); v.size() == 19)
      rows.push_back(v);
  ASSERT_GT(rows.size(), 50u);
  int flashRows = 0;
  for (size_t k = 0; k < rows.size(); ++k) {
    flashRows += rows[k][18] == 0;
    if (k > 0) {
      EXPECT_NE(std::vector<double>(rows[k].begin(), rows[k].end() - 1),
                std::vector<double>(rows[k - 1].begin(), rows[k - 1].end() - 1))
          << "row " << k << " repeats the one before";
    }
  }
  EXPECT_EQ(flashRows, 1);
  // the first row, the highest pressure, is the three-phase point
  double highest = 0;
  for (const std::vector<double>& row : rows)
    highest = std::max(highest, row[1]);
  EXPECT_EQ(rows.front()[1], highest);
  EXPECT_EQ(rows.front()[1], 52.2803);
}

// Between 580 and 586 K a pressure step of "binop" landed past the liquid-liquid-vapour pressure
// on the other liquid's branch (585 K: from x1 = 0.426 at 56 bar to 0.280 at 57 bar) and the
// trace went on without a word; at 580.5 K its rows from that pressure up to the step, 54.6 to
// 55.8 bar, were metastable. Now the crossing is named and written, a row for each liquid at
// its pressure, and no row within 3 bar of it has a phase below its tangent plane: a test of
// our own over x1 in steps of 0.0025, liquid and vapour roots, from the row's liquid at its
// printed T, P and x1 (whose six digits leave the vapour some 1e-6 off the plane).
TEST(FluidCommandsProgram, BinaryIsothermNamesTheThreePhasePointItCrosses)
{
  const struct {
    const char* T;
    const char* start;  // bar
    double P;           // bar, the point's
    const char* said;
  } cases[] = {
      {"585", "50", 56.4307, "T = 585 K, P = 56.4307 bar: liquids x1 = 0.408251 and 0.304871"},
      {"580.5", "50", 54.638, "T = 580.5 K, P = 54.638 bar: liquids x1 = 0.444996 and 0.266055"},
      // down from the water-rich side: 0.127 from 57 to 56 bar, some twice the prediction
      {"586", "60", 56.8375, "T = 586 K, P = 56.8375 bar: liquids x1 = 0.318194 and 0.395393"},
  };
  const std::unique_ptr<kaldux::FluidPhase> m(kaldux::FluidPhase::getEOS("hn"));
  ASSERT_TRUE(m);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.T) + " K from " + c.start + " bar");
    TempDir dir(true);
    const ProgramRun r = runWithStatus({"--model", "hn", "binop", c.T, c.start, "C"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find(std::string("Binary isotherm: the branch crosses the "
                                     "liquid-liquid-vapour point, ") +
                         c.said),
              std::string::npos)
        << r.err;
    std::vector<std::vector<double>> rows;
    for (const std::string& line : curvefiles::lines(curvefiles::readFile(dir.file("binopC"))))
      if (const std::vector<double> v = curvefiles::numbers(line); v.size() == 19)
        rows.push_back(v);
    ASSERT_GT(rows.size(), 50u);
    // the two liquids of the point, side by side at its pressure
    int atThePoint = 0;
    for (size_t k = 1; k < rows.size(); ++k)
      atThePoint += rows[k][1] == rows[k - 1][1] && std::fabs(rows[k][3] - rows[k - 1][3]) > 0.05;
    EXPECT_EQ(atThePoint, 1);
    const double T = std::stod(c.T);
    double lowest = 0, lowestP = 0, lowestX = 0;
    for (const std::vector<double>& row : rows) {
      const double x1 = row[3], Pbar = row[1];
      // the stretch of 3 bar about the point
      if (!(x1 > 1e-4 && x1 < 1 - 1e-4) || !(std::fabs(Pbar - c.P) <= 3))
        continue;
      // the row's liquid at its printed T, P and x1, its plane from there
      const double none[2] = {0, 0};
      ASSERT_TRUE(std::isfinite(
          kaldux::tangentPlaneDistance(*m, kaldux::kLiquid, x1, T, Pbar, none)));
      kaldux::BinarySide own{};
      ASSERT_TRUE(kaldux::evaluateBinarySide(*m, kaldux::kLiquid, x1, m->V, own));
      const double lnf[2] = {std::log(own.f[0]), std::log(own.f[1])};
      for (int kind : {kaldux::kLiquid, kaldux::kVapour})
        for (int k = 1; k < 400; ++k) {
          const double D = kaldux::tangentPlaneDistance(*m, kind, k / 400.0, T, Pbar, lnf);
          if (D < lowest) {
            lowest = D;
            lowestP = Pbar;
            lowestX = k / 400.0;
          }
        }
    }
    EXPECT_GE(lowest, -1e-5) << "below the plane of the row at " << lowestP << " bar, x1 = "
                             << lowestX;
  }
}

// Below about 586 K the P-x isotherm of H2O-NaCl holds the model's liquid-liquid-vapour point,
// where its water-rich and salt-rich liquid branches cross. "binop 573.15 80" went on down the
// water-rich branch past it to 49.297 bar (x1 = 0.28, D2 = 0), "binop 580 50" up the salt-rich
// one to 55.447 bar: rows whose liquid the other branch's liquid undercuts, printed as
// two-phase equilibria. Each branch now ends at the point, named in a note, with no row past
// it; at 573.15 K and 52 bar the flash found the metastable salt-rich pair, and the isotherm
// now starts from the stable, water-rich one. The point is checked by another route: flashes
// of both branches at one pressure, bisected on the NaCl fugacities of their liquids; there the
// water fugacities agree as well (the three phases in equilibrium), and the note holds the
// pressure and the three compositions to their printed digits. 0.3 % in pressure past the
// point the other branch's liquid lies below the branch's tangent plane, 0.3 % before it above.
// H2O-KCl (hk) has its point in the supercooled molten salt: "bino 600" from pure water went
// on past it (0.0513936 bar, x1 0.7916) to the liquid's D2 = 0 at x1 0.8416. Where the other
// liquid lies within 0.075 in x1 of the branch's it was taken for the branch's own: "bino 608"
// went on to D2 = 0 at x1 0.871427 with its rows from x1 0.858107 up 3.8e-5 to 1.1e-4 RT above
// a liquid of x1 0.925, "binop 586.5 50" to 57.07 bar 7e-5 RT above one of x1 0.317, and
// "binop 587 70" ended on its liquid's spinodal (x1 0.346836, 57.2426 bar), which lies inside
// the gap of its liquids 0.339475 and 0.374584 (57.2479 bar). No row
// near the point has a phase below its plane: a test of our own over x1 in steps of 0.0025,
// liquid and vapour roots, from the row's liquid at its printed T, P and x1.
TEST(FluidCommandsProgram, BinaryIsothermsEndAtTheThreePhasePoint)
{
  struct Case {
    const char* model;
    const char* T;
    const char* P;   // binop through it, or bino from pure water
    bool waterRich;  // the branch of the file
    double span = 5e-3;  // of the pressure about the point where both branches are flashed
    bool flashed = true;  // near 587 K the flash misses one liquid close to the point
  };
  for (const Case& c : {Case{"hn", "573.15", "80", true}, Case{"hn", "580", "50", false},
                        Case{"hn", "573.15", "52", true}, Case{"hk", "600", nullptr, true},
                        Case{"hk", "608", nullptr, true, 5e-4},
                        Case{"hn", "586.5", "50", false, 0, false},
                        Case{"hn", "587", "70", true, 0, false}}) {
    SCOPED_TRACE(std::string(c.model) + " " + c.T + " K, " + (c.P ? c.P : "bino"));
    TempDir dir(true);
    const ProgramRun r =
        c.P ? runWithStatus({"--model", c.model, "binop", c.T, c.P, "A"})
            : runWithStatus({"--model", c.model, "bino", c.T, "A"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string number = "([-+.0-9e]+)";
    const std::regex note("the branch ends at the liquid-liquid-vapour point, T = " + number +
                          " K, P = " + number + " bar: liquids x1 = " + number + " and " +
                          number + ", vapour y1 = " + number + "; past it");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.err, m, note)) << r.err;
    EXPECT_EQ(r.err.find("limit of its stability"), std::string::npos) << r.err;
    const double T = std::stod(c.T);
    EXPECT_EQ(std::stod(m[1]), T);
    const std::string tokens[4] = {m[2], m[3], m[4], m[5]};  // P, the branch's x1, other x1, y1
    const double P = std::stod(tokens[0]), x1 = std::stod(tokens[1]);

    // the point is the branch's last row, none past it
    bool pointRow = false;
    int rows = 0;
    const std::string file = dir.file(c.P ? "binopA" : "binoA");
    for (const std::string& line : curvefiles::lines(curvefiles::readFile(file))) {
      const std::vector<double> v = curvefiles::numbers(line);
      if (v.size() != 19)
        continue;
      ++rows;
      pointRow = pointRow || (v[1] == P && v[3] == x1);
      if (c.waterRich) {
        EXPECT_GE(v[1], P) << line;
        EXPECT_LE(v[3], x1) << line;
      } else {
        EXPECT_LE(v[1], P) << line;
        EXPECT_GE(v[3], x1) << line;
      }
    }
    EXPECT_GT(rows, 30);
    EXPECT_TRUE(pointRow);

    // the rows within 1 % in pressure of the point against their own tangent planes
    const std::unique_ptr<kaldux::FluidPhase> tester(kaldux::FluidPhase::getEOS(c.model));
    ASSERT_TRUE(tester);
    double lowest = 0, lowestP = 0, lowestX = 0;
    for (const std::string& line : curvefiles::lines(curvefiles::readFile(file))) {
      const std::vector<double> v = curvefiles::numbers(line);
      if (v.size() != 19 || !(v[3] > 1e-4 && v[3] < 1 - 1e-4) ||
          !(std::fabs(v[1] - P) <= 1e-2 * P))
        continue;
      const double none[2] = {0, 0};
      ASSERT_TRUE(std::isfinite(
          kaldux::tangentPlaneDistance(*tester, kaldux::kLiquid, v[3], T, v[1], none)));
      kaldux::BinarySide own{};
      ASSERT_TRUE(kaldux::evaluateBinarySide(*tester, kaldux::kLiquid, v[3], tester->V, own));
      const double lnf[2] = {std::log(own.f[0]), std::log(own.f[1])};
      for (int kind : {kaldux::kLiquid, kaldux::kVapour})
        for (int k = 1; k < 400; ++k) {
          const double D = kaldux::tangentPlaneDistance(*tester, kind, k / 400.0, T, v[1], lnf);
          if (D < lowest) {
            lowest = D;
            lowestP = v[1];
            lowestX = k / 400.0;
          }
        }
    }
    EXPECT_GE(lowest, -1e-5) << "below the plane of the row at " << lowestP << " bar, x1 = "
                             << lowestX;

    if (!c.flashed)
      continue;
    // flashes of both branches at P (Pa), each from its last point: the log fugacities of its
    // liquid
    const std::unique_ptr<kaldux::FluidPhase> fluid(kaldux::FluidPhase::getEOS(c.model));
    ASSERT_TRUE(fluid);
    struct Pair {
      double x1, Vl, Vv, y1, lnf[2];
    };
    const auto flash = [&](double Pa, Pair& s) {
      fluid->calculate_flash_point(T, Pa, s.Vl, s.Vv, s.x1, s.y1);
      kaldux::BinarySide l{};
      if (fluid->errorflag ||
          !kaldux::evaluateBinarySide(*fluid, kaldux::kLiquid, fluid->xl[1], fluid->Vl0, l))
        return false;
      s = {fluid->xl[1], fluid->Vl0, fluid->Vv0, fluid->xv[1], {std::log(l.f[0]), std::log(l.f[1])}};
      return true;
    };
    const auto liquidVolume = [&](double x) {
      fluid->set_the_phase_as(kaldux::kLiquid);
      kaldux::setBinaryComposition(*fluid, x);
      fluid->temperature(T);
      fluid->pressure(P);
      fluid->calculate_molar_volume();
      return fluid->V;
    };
    const double y1 = std::stod(tokens[3]), other = std::stod(tokens[2]);
    const double vapour = 8.314462618 * T / (P * 1e5);  // a start: the ideal gas
    const Pair branchStart{x1, liquidVolume(x1), vapour, y1, {0, 0}};
    const Pair otherStart{other, liquidVolume(other), vapour, y1, {0, 0}};
    Pair a = branchStart, b = otherStart;
    // the NaCl fugacities of the two liquids, which cross at the three-phase pressure
    const auto crossing = [&](double bar) {
      EXPECT_TRUE(flash(bar * 1e5, a) && flash(bar * 1e5, b)) << bar << " bar";
      return a.lnf[1] - b.lnf[1];
    };
    double lo = P * (1 - c.span), hi = P * (1 + c.span);
    const double gLo = crossing(lo);
    ASSERT_LT(gLo * crossing(hi), 0);
    for (int k = 0; k < 60 && hi - lo > 1e-12 * P; ++k) {
      const double mid = 0.5 * (lo + hi);
      ((crossing(mid) < 0) == (gLo < 0) ? lo : hi) = mid;
    }
    crossing(0.5 * (lo + hi));
    EXPECT_NEAR(a.lnf[0], b.lnf[0], 1e-9) << "the water fugacities of the liquids";
    EXPECT_NEAR(a.lnf[1], b.lnf[1], 1e-9);
    const double found[4] = {0.5 * (lo + hi), a.x1, b.x1, a.y1};
    for (int i = 0; i < 4; ++i)
      EXPECT_NEAR(std::stod(tokens[i]), found[i], 0.5 * lastDigitUnit(tokens[i]) * (1 + 1e-9))
          << tokens[i];

    // the other liquid against the branch's tangent plane either side of the point
    for (double side : {-1.0, 1.0}) {
      const bool past = c.waterRich ? side < 0 : side > 0;
      a = branchStart;
      b = otherStart;
      crossing(P * (1 + 0.6 * c.span * side));
      const double D = (1 - b.x1) * (b.lnf[0] - a.lnf[0]) + b.x1 * (b.lnf[1] - a.lnf[1]);
      if (past)
        EXPECT_LT(D, 0) << "past the point the branch is metastable";
      else
        EXPECT_GT(D, 0) << "before it the branch is stable";
    }
  }
}

// The isotherm from a pressure where the table gives no start: the model follows the isotherm
// from the saturation of pure water (the one "bino" traces) to the pressure. "hn binop 600 20"
// said "no two-phase state at 600 K and 20 bar" though "bino 600" passes 20.7621 and 19.7621
// bar; H2O-KCl ("hk") was refused at every pressure. Above water's critical temperature
// "hn binop 650 1" said no table start reaches 1 bar, though "binop 650 50" passes through it:
// the table's start at a pressure it reaches is followed to the asked one. The start row, at the asked pressure, is
// an equilibrium: both fugacities equal at the printed T, P, x1, y1, two distinct phases, and
// no phase below its tangent plane.
TEST(FluidCommandsProgram, AFlashIsothermStartsFromTheIsothermOfPureWater)
{
  struct Case {
    const char* model;
    const char* T;
    const char* P;
  };
  for (const Case& c : {Case{"hn", "600", "20"}, Case{"hn", "620", "1"}, Case{"hn", "587", "57.3"},
                        Case{"hk", "600", "10"}, Case{"hk", "620", "0.5"},
                        // above water's critical temperature, below the table's lowest
                        // pressures (some 45 bar): from the table's start at 50 bar
                        Case{"hn", "650", "1"}, Case{"hn", "675", "1"}, Case{"hn", "700", "1"},
                        // below the three-phase point, on the KCl-rich liquid's branch: the walk
                        // stepped past 0.01 bar onto pure KCl and said "does not converge"
                        Case{"hk", "585", "0.01"}}) {
    SCOPED_TRACE(std::string(c.model) + " " + c.T + " K, " + c.P + " bar");
    TempDir dir(true);
    const ProgramRun r = runWithStatus({"--model", c.model, "binop", c.T, c.P, "A"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("no two-phase state"), std::string::npos) << r.err;
    const double T = std::stod(c.T), P = std::stod(c.P);
    std::vector<double> start;
    for (const std::string& line : curvefiles::lines(curvefiles::readFile(dir.file("binopA")))) {
      const std::vector<double> v = curvefiles::numbers(line);
      if (v.size() == 19 && v[1] == P)
        start = v;
    }
    ASSERT_EQ(start.size(), 19u) << "a row at the asked pressure";
    EXPECT_EQ(start[0], T);
    // each fraction from the smaller of its pair, which holds six digits of its own (a liquid
    // of x1 0.99446 has its water from x0 0.00553971)
    const double x1 = start[2] < start[3] ? 1 - start[2] : start[3];
    const double y1 = start[4] < start[5] ? 1 - start[4] : start[5];
    EXPECT_GT(x1 - y1, 1e-3) << "two phases of distinct composition";
    EXPECT_LT(start[6], start[7]) << "liquid denser than vapour";

    const std::unique_ptr<kaldux::FluidPhase> tester(kaldux::FluidPhase::getEOS(c.model));
    ASSERT_TRUE(tester);
    const double none[2] = {0, 0};
    double lnf[2][2];
    const double fractions[2] = {x1, y1};
    const int kinds[2] = {kaldux::kLiquid, kaldux::kVapour};
    for (int side = 0; side < 2; ++side) {
      ASSERT_TRUE(std::isfinite(
          kaldux::tangentPlaneDistance(*tester, kinds[side], fractions[side], T, P, none)));
      kaldux::BinarySide own{};
      ASSERT_TRUE(kaldux::evaluateBinarySide(*tester, kinds[side], fractions[side], tester->V,
                                             own));
      EXPECT_NEAR(tester->V * 1e6, start[6 + side], 1e-4 * start[6 + side]) << "side " << side;
      for (int i = 0; i < 2; ++i)
        lnf[side][i] = std::log(own.f[i]);
    }
    // the printed six digits of the fractions: y1 to 5e-6 of itself
    for (int i = 0; i < 2; ++i)
      EXPECT_NEAR(lnf[1][i], lnf[0][i], 2e-5) << "component " << i;
    double lowest = 0;
    for (int kind : {kaldux::kLiquid, kaldux::kVapour})
      for (int k = 1; k < 400; ++k)
        lowest = std::fmin(
            lowest, kaldux::tangentPlaneDistance(*tester, kind, k / 400.0, T, P, lnf[0]));
    EXPECT_GE(lowest, -1e-5) << "no phase below the start's tangent plane";
  }
}

// Below water's critical temperature the two-phase states of a brine's isotherm lie between
// the saturation of pure water, its highest pressure, and that of the pure salt, its lowest.
// "hn binop 620 300" walked up to pure water and said "ends at 157.128 bar (x(NaCl) 6.53e-08):
// the solve at 620 K does not converge", as if a start had been missed; H2O-KCl named its salt
// NaCl. Now the pressure beyond them is refused as no two-phase state, with the end the walk
// reached: the pure component's own saturation (its psat at T, to the digits printed).
TEST(FluidCommandsProgram, AFlashIsothermBeyondItsTwoPhasePressuresSaysSo)
{
  struct Case {
    const char* model;
    const char* T;
    const char* P;
    const char* pure;   // the component the walk ends at
    const char* alone;  // its model in fluid-commands
    const char* side;
  };
  for (const Case& c : {Case{"hn", "620", "300", "H2O", "AnderkoPitzer", "rises no higher"},
                        Case{"hn", "600", "150", "H2O", "AnderkoPitzer", "rises no higher"},
                        Case{"hn", "640", "300", "H2O", "AnderkoPitzer", "rises no higher"},
                        Case{"hk", "620", "180", "H2O", "AnderkoPitzer", "rises no higher"},
                        Case{"hn", "620", "1e-05", "NaCl", "NaCl", "falls no lower"},
                        // past the three-phase point, and onto pure KCl, whose vapour the
                        // steps did not reach
                        Case{"hn", "580", "1e-05", "NaCl", "NaCl", "falls no lower"},
                        Case{"hk", "620", "1e-07", "KCl", "KCl", "falls no lower"}}) {
    SCOPED_TRACE(std::string(c.model) + " " + c.T + " K, " + c.P + " bar");
    TempDir dir(true);
    const ProgramRun r = runWithStatus({"--model", c.model, "binop", c.T, c.P, "A"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find(std::string("Anderko: no two-phase state at ") + c.T + " K and " + c.P +
                         " bar: the isotherm, followed from "),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("converge"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(std::string("x(") + (c.model[1] == 'k' ? "NaCl" : "KCl")),
              std::string::npos)
        << "the salt named is the model's: " << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("binopA")));
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.err, m,
                                  std::regex(std::string(c.side) + " than the saturation of pure " +
                                             c.pure + " at ([-+.0-9e]+) bar")))
        << r.err;
    const ProgramRun own = runWithStatus({"--model", c.alone, "psat", c.T});
    ASSERT_EQ(own.status, 0) << own.err;
    const double psat = reported(own.out, std::string("Psat(") + c.T + " K) = ");
    EXPECT_EQ(m[1].str(), kaldux::formatC("%g", psat)) << own.out;
  }
}

// The start of the flash isotherm is the stable pair at its T and P: at 580 K and 55 bar the
// flash from the table fell on the salt-rich liquid's branch past its three-phase point, a pair
// that a water-rich liquid undercuts (the isotherm then restarted from that liquid). Checked
// on a fresh model: the asked T and P on both sides, equal fugacities of both components, two
// distinct phases, no phase below their tangent plane.
TEST(FluidCommandsProgram, AFlashStartIsTheStablePair)
{
  struct Case {
    double T, P;  // K, bar
  };
  for (const Case& c : {Case{580, 55}, Case{650, 1}}) {
    SCOPED_TRACE(std::to_string(c.T) + " K, " + std::to_string(c.P) + " bar");
    const std::unique_ptr<kaldux::FluidPhase> m(kaldux::FluidPhase::getEOS("hn"));
    const std::unique_ptr<kaldux::FluidPhase> tester(kaldux::FluidPhase::getEOS("hn"));
    ASSERT_TRUE(m && tester);
    m->errorflag = 0;
    m->initializeFlash2(c.T, c.P);
    ASSERT_EQ(m->errorflag, 0);
    const double fractions[2] = {m->xl[1], m->xv[1]}, volumes[2] = {m->Vl0, m->Vv0};
    EXPECT_GT(fractions[0] - fractions[1], 1e-3) << "two phases of distinct composition";
    EXPECT_LT(volumes[0], 0.5 * volumes[1]) << "a liquid and its vapour";
    tester->temperature(c.T);
    double lnf[2][2];
    const int kinds[2] = {kaldux::kLiquid, kaldux::kVapour};
    for (int side = 0; side < 2; ++side) {
      kaldux::BinarySide own{};
      ASSERT_TRUE(
          kaldux::evaluateBinarySide(*tester, kinds[side], fractions[side], volumes[side], own));
      EXPECT_NEAR(own.P * 1e-5, c.P, 1e-6 * c.P) << "side " << side;
      for (int i = 0; i < 2; ++i)
        lnf[side][i] = std::log(own.f[i]);
    }
    for (int i = 0; i < 2; ++i)
      EXPECT_NEAR(lnf[1][i], lnf[0][i], 1e-7) << "component " << i;
    double lowest = 0, at = 0;
    for (int kind : {kaldux::kLiquid, kaldux::kVapour})
      for (int k = 1; k < 400; ++k) {
        const double d =
            kaldux::tangentPlaneDistance(*tester, kind, k / 400.0, c.T, c.P, lnf[0]);
        if (d < lowest) {
          lowest = d;
          at = k / 400.0;
        }
      }
    EXPECT_GE(lowest, -1e-5) << "a phase of x1 " << at << " lies below the start's plane";
  }
}

// A pressure below a brine isotherm's two-phase states is refused with its end at the pure
// salt, quoted as the salt's saturation only where the console serves that saturation: at 640
// K the model's pure-NaCl pair (6.78861e-05 bar) is one that "psat 640" of NaCl refuses (its
// heat of vaporization is negative), and it was quoted as "the saturation of pure NaCl".
TEST(FluidCommandsProgram, APureSaltEndIsQuotedAsASaturationOnlyWhereOneIsServed)
{
  for (const char* T : {"620", "630", "640"}) {
    SCOPED_TRACE(T);
    TempDir dir(true);
    const ProgramRun r = runWithStatus({"--model", "hn", "binop", T, "1e-05", "A"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("no two-phase state"), std::string::npos) << r.err;
    const ProgramRun own = runWithStatus({"--model", "hn", "x", "1", "psat", T});
    const ProgramRun salt = runWithStatus({"--model", "NaCl", "psat", T});
    std::smatch m;
    const bool quoted = std::regex_search(
        r.err, m, std::regex("than the saturation of pure NaCl at ([-+.0-9e]+) bar"));
    if (own.status != 0 || salt.status != 0) {
      EXPECT_FALSE(quoted) << r.err;
      EXPECT_NE(r.err.find("where the model serves no saturation of pure NaCl: "),
                std::string::npos)
          << r.err;
      continue;
    }
    ASSERT_TRUE(quoted) << r.err;
    const double psat = reported(salt.out, std::string("Psat(") + T + " K) = ");
    EXPECT_EQ(m[1].str(), kaldux::formatC("%g", psat)) << salt.out;
  }
}

// Where no third phase has lower Gibbs energy the isotherms end as they did: above the
// three-phase line (587.5 K, the liquids' branches no longer meet) and far above it.
TEST(FluidCommandsProgram, BinaryIsothermsWithoutAThirdPhaseEndAsBefore)
{
  struct Case {
    const char* T;
    const char* P;
    const char* end;
  };
  for (const Case& c : {Case{"587.5", "70", "the branch ends at pure NaCl"},
                        Case{"620", "120", "the branch ends at pure NaCl"},
                        Case{"700", "200", "the next points cannot be resolved"}}) {
    SCOPED_TRACE(std::string(c.T) + " K, " + c.P + " bar");
    TempDir dir(true);
    const ProgramRun r = runWithStatus({"--model", "hn", "binop", c.T, c.P, "A"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find(c.end), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("liquid-liquid-vapour"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("lower Gibbs energy"), std::string::npos) << r.err;
  }
}

// The pressure a branch ends at "pure NaCl" is NaCl's own saturation pressure to every digit
// printed: the last point's vapour holds some 4e-6 of water, which raises its P by as much, and
// "bino 620" printed 6.4453e-05 bar for NaCl's 6.445270843e-05 ("psat 620" of the salt).
TEST(FluidCommandsProgram, APureEndPrintsThePureComponentsSaturationPressure)
{
  struct Case {
    std::vector<std::string> words;
    const char* T;
  };
  for (const Case& c : {Case{{"bino", "620", "A"}, "620"}, Case{{"bino", "587", "A"}, "587"},
                        Case{{"binop", "600", "100", "A"}, "600"},
                        Case{{"binop", "585", "56", "A"}, "585"}}) {
    SCOPED_TRACE(commandLine(c.words));
    TempDir dir(true);
    std::vector<std::string> words = {"--model", "hn"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    const ProgramRun r = runWithStatus(words);
    ASSERT_EQ(r.status, 0) << r.err;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.err, m,
                                  std::regex("the branch ends at pure NaCl, P = ([-+.0-9e]+) bar")))
        << r.err;
    const std::string printed = m[1];
    const ProgramRun salt = runWithStatus({"--model", "NaCl", "psat", c.T});
    ASSERT_EQ(salt.status, 0) << salt.err;
    const double psat = reported(salt.out, std::string("Psat(") + c.T + " K) = ");
    ASSERT_TRUE(std::isfinite(psat)) << salt.out;
    // the significant digits printed
    const std::string mantissa = printed.substr(0, printed.find('e'));
    const size_t first = mantissa.find_first_not_of("0.");
    int digits = 0;
    for (size_t k = first; k < mantissa.size(); ++k)
      digits += mantissa[k] != '.';
    EXPECT_GE(digits, 4);
    EXPECT_EQ(kaldux::formatC("%.*g", digits, psat), printed);
  }
}

// A KCl-water isotherm whose trace stops with a vapour still rich in water is no pure end: at
// 610 K its last row has liquid x0 1.4e-7 but vapour y0 0.814 at 6.53e-7 bar, where KCl's own
// saturation pressure is 1.2138e-7 bar; it was said to end "at pure KCl".
TEST(FluidCommandsProgram, BinaryIsothermSaysPureEndOnlyWhereBothPhasesReachIt)
{
  for (const char* T : {"610", "612", "615"}) {
    SCOPED_TRACE(std::string(T) + " K");
    TempDir dir(true);
    const ProgramRun r = runWithStatus({"--model", "hk", "bino", T, "b"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("ends at pure"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("short of the pure component's saturation: no equilibrium point is "
                         "found beyond it (down to an x1 step of "),
              std::string::npos)
        << r.err;
  }
}

// The rows of a brine isotherm beside pure water, where NaCl is a trace (x1 1e-8 to 1e-5, y1
// 1e-11 to 1e-7), are equilibria in NaCl too: the bubble point of the model at a row's printed
// T and x1, solved here on the model's fugacities (P on those of water, y1 on those of NaCl),
// gives the row's P and y1 to their printed digits. Before, the first rows passed the solve's
// test on fugacities in Pa unsolved: at 633.15 K the row of x1 1.19378e-08 printed y1
// 4.70117e-11 where the bubble point gives 4.45063e-11; at 623.15 K y1 was 1.3 % off.
TEST(FluidCommandsProgram, BrineIsothermRowsBesidePureWaterHoldTheSalt)
{
  constexpr double R = 8.314462618;
  const std::unique_ptr<kaldux::FluidPhase> l(kaldux::FluidPhase::getEOS("hn")),
      v(kaldux::FluidPhase::getEOS("hn"));
  ASSERT_TRUE(l && v);
  l->set_the_phase_as(kaldux::kLiquid);
  v->set_the_phase_as(kaldux::kVapour);
  // the phase at T, P (Pa) and x1 from its last volume: ln f of both components
  const auto lnf = [](kaldux::FluidPhase& m, double T, double P, double x1, double* out) {
    m.composition_of_component(0, 1 - x1);
    m.composition_of_component(1, x1);
    m.temperature(T);
    m.pressure(P * 1e-5);
    m.set_initial_volume(m.V);
    if (m.describe() != 0)
      return false;
    out[0] = std::log(m.fugacity[0]);
    out[1] = std::log(m.fugacity[1]);
    return true;
  };
  for (const auto& [T, P] : {std::pair{"633.15", "150"}, {"623.15", "120"}, {"573.15", "80"}}) {
    SCOPED_TRACE(T);
    TempDir dir(true);
    const ProgramRun r = runWithStatus({"--model", "hn", "binop", T, P, "B"});
    ASSERT_EQ(r.status, 0) << r.err;
    int traces = 0;
    for (const std::string& line : curvefiles::lines(curvefiles::readFile(dir.file("binopB")))) {
      const std::vector<double> row = curvefiles::numbers(line);
      // T, P (bar), x0, x1, y0, y1, Vl, Vv (cm3/mol), ...
      if (row.size() != 19 || !(row[3] > 0 && row[3] < 1e-5 && row[5] > 0))
        continue;
      ++traces;
      SCOPED_TRACE("x1 " + std::to_string(row[3]));
      const double t = row[0], x1 = row[3];
      double p = row[1] * 1e5, y1 = row[5], fl[2], fv[2];
      l->V = row[6] * 1e-6;
      v->V = row[7] * 1e-6;
      for (int k = 0; k < 50; ++k) {
        ASSERT_TRUE(lnf(*l, t, p, x1, fl) && lnf(*v, t, p, y1, fv));
        y1 *= std::exp(fl[1] - fv[1]);
        p -= (fl[0] - fv[0]) * R * t / (l->V - v->V);  // d(ln f0)/dP = V0/RT, water-like
      }
      ASSERT_TRUE(lnf(*l, t, p, x1, fl) && lnf(*v, t, p, y1, fv));
      ASSERT_NEAR(fl[0], fv[0], 1e-12);
      ASSERT_NEAR(fl[1], fv[1], 1e-12);
      EXPECT_NEAR(row[1], p * 1e-5, 1e-5 * row[1]);
      EXPECT_NEAR(row[5], y1, 1e-5 * y1);
    }
    EXPECT_GE(traces, 3);
  }
}

// An isotherm of the brine that ends beside its critical end says so: at 1073.15 K the trace
// stops at x1 0.130013, y1 0.125043, 1609.71 bar, the model's critical point at that T (its
// critical curve, crit2: 1609.8 bar, x1 0.127513) between the two phases, where D2 of the end
// liquid is 1.3e-4, not 0. The note said the liquid reached the limit of its stability there.
TEST(FluidCommandsProgram, BrineIsothermEndsBesideItsCriticalEnd)
{
  TempDir dir(true);
  const ProgramRun r = runWithStatus({"--model", "hn", "binop", "1073.15", "1000", "X"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.find("limit of its stability"), std::string::npos) << r.err;
  const std::regex note("the branch ends at x1 = ([-0-9.e]+), y1 = ([-0-9.e]+), P = ([-0-9.e]+) "
                        "bar, next to the critical end of the isotherm \\(x1 = ([-0-9.e]+), P = "
                        "([-0-9.e]+) bar\\), where its liquid and vapour become one phase");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(r.err, m, note)) << r.err;
  const double x1 = std::stod(m[1]), y1 = std::stod(m[2]), P = std::stod(m[3]);
  const double xc = std::stod(m[4]), Pc = std::stod(m[5]);
  EXPECT_GT(xc, std::min(x1, y1));
  EXPECT_LT(xc, std::max(x1, y1));
  EXPECT_NEAR(xc, 0.127513, 1e-5);
  EXPECT_NEAR(Pc, 1609.8, 0.05);
  EXPECT_GT(Pc, P);
  EXPECT_LT(Pc - P, 0.2);
}

// The critical point is water, the limit of both phases, where dP/dV = 0: TV 647.096 55.948
// (IAPWS-95's Tc and M/322 to the digits given) was refused as "no phase (dP/dV >= 0: a volume
// between the spinodals)", rounding having left dP/dV at +0.39 Pa mol/m3, while tsat 220.64
// printed that state. Each model at its own critical point as crit prints it is served, cp,
// the expansivity and the compressibility infinite there; a state below the critical
// temperature by more than the point's rounding (1e-12 of it), between the spinodals, is
// refused: 0.5 mK below was served as the critical point (IAPWS-95 at 647.0955 K and
// 55.948 cm3/mol, python3-iapws: dP/drho = -0.152 J/kg, mechanically unstable), and so were
// the models' critical temperatures cut to four decimals (HGK 647.1228 K, 4e-5 K below its
// 647.1228413 K; Keenan 647.2449 K; Anderko 648.6193 K). Saul and Wagner's point, a vapour by
// the last digit of its volume, was refused as past water's vapour spinodal. IAPWS-95
// (python3-iapws, its Helmholtz energy at 647.096 K and 322.000214 kg/m3): P 220.640 bar,
// h 2084.256 kJ/kg, u 2015.734 kJ/kg, s 4406.961 J/(kg K).
// There IAPWS-95's cv has no bound either; the Joule-Thomson coefficient tends to
// 1/(dP/dT)_V, 0.374103 K/bar, and the speed of sound to 0 (python3-iapws 1e-12 above Tc on
// 322 kg/m3: cv 327.2433071 kJ/(kg K), w 36.91493603 m/s, JT 0.374103 K/bar). The report
// printed cv 5.18e+17 J/(kg K), a rounding residue, and JT -0.0046 K/bar; at exactly M/322
// (delta = 1) the model gave no pressure at all, on the whole critical isochore (700 K:
// 368.5992295 bar, cv 3.110268414 and cp 14.9706396 kJ/(kg K), w 471.7339182 m/s).
TEST(FluidCommandsProgram, TheCriticalPointIsServedAtTV)
{
  constexpr char kCvInfinite[] = "cv   infinite at the critical point";
  constexpr char kCpInfinite[] = "cp   infinite at the critical point";
  constexpr char kJouleThomson[] = "Joule-Thomson       0.3741 K/bar";
  constexpr char kNoSound[] = "Sound speed         0.00 m/s";
  const struct {
    std::vector<std::string> words;
    int status;
    std::vector<const char*> said;  // on stderr for status 1, in the report for status 0
  } cases[] = {
      {{"TV", "647.096", "55.948"},
       0,
       {"** P    220.64 bar", "h      2084.26 kJ/kg", "u      2015.73 kJ/kg",
        "s      4406.96 J/kg/K", kCvInfinite, kCpInfinite, "alpha          inf K-1",
        kJouleThomson, kNoSound}},
      // Tc and M/322 exactly, and 1e-12 off either
      {{"TV", "647.096", "55.94803726708075"},
       0,
       {"** P    220.64 bar", "h      2084.26 kJ/kg", kCvInfinite, kCpInfinite, kJouleThomson,
        kNoSound}},
      {{"TV", "647.096", "55.948037267136698"}, 0, {"** P    220.64 bar", kCvInfinite}},
      {{"TV", "647.096", "55.948037267024802"}, 0, {"** P    220.64 bar", kCvInfinite}},
      {{"TV", "647.0960000006471", "55.94803726708075"},
       0,
       // cv 327240.56 J/(kg K) in the equation (mpmath, 50 digits): its terms cancel to the
       // three digits printed
       {"** P    220.64 bar", "cv     3.27e+05 J/kg/K", kJouleThomson,
        "Sound speed        36.91 m/s"}},
      // 1e-12 of Tc below IAPWS-95's (8.8e-10 K below its equation's 647.0960000002318 K)
      // the isotherm rises: between the spinodals
      {{"TV", "647.0959999993529", "55.94803726708075"}, 1, {"is no phase (dP/dV >= 0"}},
      {{"TV", "700", "55.94803726708075"},
       0,
       {"** P    368.60 bar", "cv      3110.27 J/kg/K", "cp     14970.64 J/kg/K",
        "Sound speed       471.73 m/s"}},
      {{"TV", "647.096", "55.948037"}, 0, {"** P    220.64 bar", kCpInfinite}},
      {{"TV", "647.0955", "55.948"}, 1, {"is no phase (dP/dV >= 0"}},
      {{"TV", "647.0955", "55.9485"}, 1, {"is no phase (dP/dV >= 0"}},
      // 6 mK below Tc the isotherm rises between its spinodals
      {{"TV", "647.09", "55.948"},
       1,
       {"V = 55.948 cm3/mol is no phase (dP/dV >= 0: a volume between the spinodals)"}},
      {{"--model", "HaarGallagherKell", "TV", "647.12", "60.715"}, 1, {"is no phase (dP/dV >= 0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(commandLine(c.words));
    TempDir dir(true);
    const ProgramRun r = runWithStatus(c.words);
    EXPECT_EQ(r.status, c.status) << r.err;
    for (const char* said : c.said)
      EXPECT_NE((c.status == 0 ? r.out : r.err).find(said), std::string::npos)
          << said << "\n" << r.out << r.err;
    EXPECT_EQ(r.out.find("nan"), std::string::npos) << r.out;
    // the critical point ends the saturation curve (the other models' own were said to lie
    // inside it, metastable)
    EXPECT_EQ(r.out.find("metastable"), std::string::npos) << r.out;
  }
  // each model's own point, read from the model: as crit prints it (T to ten decimals, V to
  // its digits) served at its critical pressure, cp infinite (an analytic equation's cv
  // finite); T rounded to six decimals, above Tc, served; cut to six decimals (HGK's and Saul
  // and Wagner's 2.9e-7 and 9e-8 K below Tc) or to four, or 0.5 mK below Tc, between the
  // spinodals
  enum Temperature { kPrinted, kRoundedTo6, kCutTo6, kCutTo4, kHalfMillikelvinBelow };
  const struct {
    const char* model;
    Temperature t;
    int vDecimals;
    bool served, cpInfinite;
  } own[] = {
      {"HaarGallagherKell", kPrinted, 6, true, true},
      {"SaulWagner", kPrinted, 5, true, true},
      {"SaulWagner", kPrinted, 3, true, false},
      {"HaarGallagherKell", kCutTo6, 5, false, false},
      {"SaulWagner", kCutTo6, 5, false, false},
      {"AnderkoPitzer", kRoundedTo6, 6, true, false},
      {"HaarGallagherKell", kCutTo4, 3, false, false},
      {"Keenan", kCutTo4, 3, false, false},
      {"AnderkoPitzer", kCutTo4, 3, false, false},
      {"Duan", kHalfMillikelvinBelow, 6, false, false},
  };
  // Keenan's and Duan's points so rounded lie above 647.096 K a digit denser than their own
  // critical density, where water is gas-like (IAPWS-95, python3-iapws): Keenan 316.8 kg/m3 at
  // 647.244989 K and 220.787 bar (255.5), Duan 271.2 at 653.756288 K and 226.204 bar (182.3):
  // refused, saying so
  for (const char* model : {"Keenan", "Duan"}) {
    const std::unique_ptr<kaldux::WaterEOS> w = modelNamed(model);
    ASSERT_TRUE(w);
    const std::string T = kaldux::formatC("%.6f", w->criticalTemperature),
                      V = kaldux::formatC("%.6f", 1e6 * w->Vc);
    SCOPED_TRACE(std::string(model) + " TV " + T + " " + V);
    TempDir dir(true);
    const ProgramRun r = runWithStatus({"--model", model, "TV", T, V});
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.err.find(std::string("it is gas-like, ") +
                         (std::string(model) == "Keenan" ? "255.5" : "182.3") +
                         " kg/m3 (IAPWS-95)"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("denser than the critical density of " + std::string(w->model_name) +
                         " itself"),
              std::string::npos)
        << r.err;
  }
  for (const auto& c : own) {
    const std::unique_ptr<kaldux::WaterEOS> w = modelNamed(c.model);
    ASSERT_TRUE(w);
    const double Tc = w->criticalTemperature;
    const std::string T = c.t == kPrinted      ? kaldux::formatC("%.10f", Tc)
                          : c.t == kRoundedTo6 ? kaldux::formatC("%.6f", Tc)
                          : c.t == kCutTo6     ? kaldux::formatC("%.6f", std::floor(Tc * 1e6) / 1e6)
                          : c.t == kCutTo4     ? kaldux::formatC("%.4f", std::floor(Tc * 1e4) / 1e4)
                                               : kaldux::formatC("%.6f", Tc - 5e-4);
    const std::string V = kaldux::formatC("%.*f", c.vDecimals, 1e6 * w->Vc);
    SCOPED_TRACE(std::string(c.model) + " TV " + T + " " + V);
    TempDir dir(true);
    const ProgramRun r = runWithStatus({"--model", c.model, "TV", T, V});
    if (!c.served) {
      EXPECT_EQ(r.status, 1) << r.out;
      EXPECT_NE(r.err.find("is no phase (dP/dV >= 0"), std::string::npos) << r.err;
      continue;
    }
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(kaldux::formatC("** P %9.2f bar", 1e-5 * w->criticalPressure)),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find(kCvInfinite), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("J/kg/K"), std::string::npos) << r.out;
    if (c.cpInfinite) {
      EXPECT_NE(r.out.find(kCpInfinite), std::string::npos) << r.out;
    }
    EXPECT_EQ(r.out.find("nan"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("metastable"), std::string::npos) << r.out;
  }
}

namespace {

// A model's own critical point as crit prints it: T (K), V (cm3/mol) and P (bar) as text.
struct PrintedCriticalPoint {
  std::string T, V, P;
};

PrintedCriticalPoint printedCriticalPoint(const std::string& model)
{
  TempDir dir(true);
  std::vector<std::string> words;
  if (!model.empty())
    words = {"--model", model};
  words.insert(words.end(), {"crit", "x"});
  const ProgramRun r = runWithStatus(words);
  std::smatch t, v, p;
  const std::regex T("\nT +([0-9.]+) K"), V("\nV +([0-9.]+) cm3/mol"), P("\nP +([0-9.]+) bar");
  const std::string out = "\n" + r.out;
  if (!std::regex_search(out, t, T) || !std::regex_search(out, v, V) ||
      !std::regex_search(out, p, P))
    return {};
  return {t.str(1), v.str(1), p.str(1)};
}

}  // namespace

// Next to a model's critical point only the rounding of crit's digits is the critical state.
// psat 1e-10 K from Tc was served as the critical point (Vl = Vv, dHvap 0, exit 0) within a
// window of 1e-12 of Tc (6.5e-10 K), where IAPWS-95's own equation (critical point 647.09600000023
// K, 55.948037370 cm3/mol, 220.64000000057 bar) has two phases 1.3e-10 K below it (Vl 55.94769,
// Vv 55.94838 cm3/mol); above Tc it has none.
// In V the critical state reaches 1e-6 of Vc (WaterEOS::kCriticalVolumeAccuracy); farther off
// the state is the equation's. A 50-digit evaluation of IAPWS-95 (mpmath on python3-iapws's
// coefficients, dP/drho from the residual Helmholtz energy) has the isotherm rise within
// 1.75e-6 of Vc at crit's 647.0960000002 K (55.94794 to 55.94814 cm3/mol) and 4.7e-6 at
// 647.096 K (55.94777 to 55.94830), where its two phases are 55.94758 and 55.94849 cm3/mol
// (dHvap 0.158 J/mol); at 1e-5 of Vc (55.9486) dP/drho > 0. Before, 55.9481 at crit's T and
// 55.9482 at 647.096 K, volumes of no phase of the equation, were the critical point.
TEST(FluidCommandsProgram, OnlyTheRoundingOfTheCriticalPointIsTheCriticalState)
{
  enum Kind {
    kPsatServed,
    kPsatAbove,
    kPsatTooClose,
    kPsatNotWaters,  // above 647.096 K, where water has no saturation
    kTVCritical,
    kTVNoPhase,
    kTVComputed,
    kTPCritical
  };
  const struct {
    const char* what;
    const char* model;  // "" for IAPWS-95
    Kind kind;
    double dT;      // K, added to crit's printed T
    const char* V;  // cm3/mol; nullptr for crit's printed V
  } cases[] = {
      {"IAPWS-95 psat at crit's T", "", kPsatServed, 0, nullptr},
      {"IAPWS-95 psat 3e-10 K above", "", kPsatAbove, 3e-10, nullptr},
      {"IAPWS-95 psat 5e-10 K above", "", kPsatAbove, 5e-10, nullptr},
      {"IAPWS-95 psat 4e-10 K below", "", kPsatTooClose, -4e-10, nullptr},
      // Keenan's, HGK's, Duan's and hn's water's own points lie above 647.096 K
      {"Keenan psat at crit's T", "Keenan", kPsatNotWaters, 0, nullptr},
      {"Keenan psat 5e-10 K above", "Keenan", kPsatNotWaters, 5e-10, nullptr},
      {"Keenan psat 2e-10 K below", "Keenan", kPsatNotWaters, -2e-10, nullptr},
      {"HGK psat 5e-10 K above", "HaarGallagherKell", kPsatNotWaters, 5e-10, nullptr},
      {"Duan psat 5e-10 K above", "Duan", kPsatNotWaters, 5e-10, nullptr},
      {"Duan psat 2e-10 K below", "Duan", kPsatNotWaters, -2e-10, nullptr},
      {"hn psat 5e-10 K above", "hn", kPsatNotWaters, 5e-10, nullptr},
      {"IAPWS-95 TV at crit's point", "", kTVCritical, 0, nullptr},
      {"IAPWS-95 TV at crit's T, 1.1e-6 of Vc off: inside the spinodals", "", kTVNoPhase, 0,
       "55.9481"},
      {"IAPWS-95 TV at 647.096 K, 2.9e-6 of Vc off: inside the spinodals", "", kTVNoPhase,
       -2e-10, "55.9482"},
      {"IAPWS-95 TV at 647.096 K, Vc to three decimals", "", kTVCritical, -2e-10, "55.948"},
      {"IAPWS-95 TV at 647.096 K, 1e-5 of Vc off: beyond the two phases", "", kTVComputed,
       -2e-10, "55.9486"},
      {"IAPWS-95 TV above the window, 1.1e-6 of Vc off", "", kTVComputed, 1e-10, "55.9481"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const PrintedCriticalPoint crit = printedCriticalPoint(c.model);
    ASSERT_FALSE(crit.T.empty());
    const std::string T =
        c.dT == 0 ? crit.T : kaldux::formatC("%.10f", kaldux::atofC(crit.T.c_str()) + c.dT);
    const std::string V = c.V ? c.V : crit.V;
    std::vector<std::string> words;
    if (*c.model)
      words = {"--model", c.model};
    if (c.kind == kPsatServed || c.kind == kPsatAbove || c.kind == kPsatTooClose ||
        c.kind == kPsatNotWaters)
      words.insert(words.end(), {"psat", T});
    else if (c.kind == kTPCritical)
      words.insert(words.end(), {"TP", T, crit.P});
    else
      words.insert(words.end(), {"TV", T, V});
    SCOPED_TRACE(commandLine(words));
    TempDir dir(true);
    const ProgramRun r = runWithStatus(words);
    const bool served = c.kind == kPsatServed || c.kind == kTVCritical ||
                        c.kind == kTVComputed || c.kind == kTPCritical;
    EXPECT_EQ(r.status, served ? 0 : 1) << r.out << r.err;
    switch (c.kind) {
    case kPsatServed:
      EXPECT_NE(r.out.find("dHvap 0 J/mol"), std::string::npos) << r.out;
      break;
    case kPsatAbove:
      EXPECT_NE(r.err.find("up to"), std::string::npos) << r.err;
      EXPECT_NE(r.err.find("K; none at "), std::string::npos) << r.err;
      EXPECT_EQ(r.out.find("Psat("), std::string::npos) << r.out;
      break;
    case kPsatTooClose:
      EXPECT_NE(r.err.find("lie too close together"), std::string::npos) << r.err;
      EXPECT_EQ(r.out.find("Psat("), std::string::npos) << r.out;
      break;
    case kPsatNotWaters:
      EXPECT_NE(r.err.find("water has no saturation above its critical temperature, 647.096 K"),
                std::string::npos)
          << r.err;
      EXPECT_EQ(r.out.find("Psat("), std::string::npos) << r.out;
      break;
    case kTVNoPhase:
      EXPECT_NE(r.err.find("is no phase (dP/dV >= 0"), std::string::npos) << r.err;
      EXPECT_EQ(r.out.find("infinite at the critical point"), std::string::npos) << r.out;
      break;
    case kTVComputed:
      EXPECT_EQ(r.out.find("infinite at the critical point"), std::string::npos) << r.out;
      EXPECT_NE(r.out.find("cp  "), std::string::npos) << r.out;
      break;
    case kTVCritical:
    case kTPCritical: {
      // V the critical volume to the digits the report prints, alpha and beta the limits
      const double Vc = kaldux::atofC(crit.V.c_str());
      EXPECT_NE(r.out.find(kaldux::formatC("%.6g cm3/mol", Vc)), std::string::npos) << r.out;
      EXPECT_NE(r.out.find("alpha          inf K-1,       beta          inf Pa-1"),
                std::string::npos)
          << r.out;
      break;
    }
    }
  }
  // IAPWS-95's own point, the reference: crit's T within its printed digits
  EXPECT_NEAR(kaldux::atofC(printedCriticalPoint("").T.c_str()), 647.09600000023, 5e-11);
}

// On the flat critical isotherm P - Pc grows as (V - Vc)^3: TP at a model's own critical point
// as crit prints it (IAPWS-95: TP 647.096 220.64) solved V to 55.9774 cm3/mol where the
// critical volume is 55.948 (M/322), and printed a finite cp (9.22e9 J/(mol K)), where crit
// says infinite; HGK 60.8035 for 60.714940. At the critical temperature and pressure, to
// crit's digits (1e-10 K, 1e-10 bar), the state is the critical one, as TV serves it: V = Vc
// and the limits of the critical report (cp infinite; IAPWS-95's cv infinite too, its speed of
// sound 0 and the Joule-Thomson coefficient 1/(dP/dT)_V, 0.3741 K/bar, as TV 647.096 55.948
// gives them). A pressure beyond the equation's rounding of Pc (1e-12) is an ordinary state on
// the isotherm: 1e-6 bar off at 647.096 K was within the 5e-9 of Pc taken as the critical
// point, 55.948 and cp infinite, where IAPWS-95 has a vapour of 56.3226 cm3/mol (its
// published coefficients in 40-digit arithmetic: 56.32261513 at 220.639999 bar, 56.12127 at
// 220.6399999, 55.77574 at 220.6400001, 55.57806 at 220.640001; python3-iapws at 647.096 K:
// 312.278 kg/m3 at 220.6399 bar, 331.789 kg/m3 at 220.6401 bar).
TEST(FluidCommandsProgram, TheCriticalPointIsServedAtTP)
{
  constexpr char kCpInfinite[] = "cp   infinite at the critical point";
  {
    SCOPED_TRACE("TP 647.096 220.64");
    TempDir dir(true);
    const ProgramRun r = runWithStatus({"TP", "647.096", "220.64"});
    EXPECT_EQ(r.status, 0) << r.err;
    for (const char* said :
         {"55.948 cm3/mol", "cv   infinite at the critical point", kCpInfinite,
          "Joule-Thomson       0.3741 K/bar", "Sound speed         0.00 m/s"})
      EXPECT_NE(r.out.find(said), std::string::npos) << said << "\n" << r.out << r.err;
  }
  // each model at its critical point as crit prints it, and the volume printed there
  const struct {
    const char* model;
    const char* V;
  } models[] = {{"", "55.948 cm3/mol"},           {"AnderkoPitzer", "61.7456 cm3/mol"},
                {"SaulWagner", "55.9483 cm3/mol"}, {"HaarGallagherKell", "60.7149 cm3/mol"},
                {"Keenan", "56.8626 cm3/mol"},     {"Duan", "66.4217 cm3/mol"}};
  for (const auto& m : models) {
    const PrintedCriticalPoint crit = printedCriticalPoint(m.model);
    ASSERT_FALSE(crit.P.empty()) << m.model;
    std::vector<std::string> words;
    if (m.model[0] != '\0')
      words = {"--model", m.model};
    words.insert(words.end(), {"TP", crit.T, crit.P});
    SCOPED_TRACE(commandLine(words));
    TempDir dir(true);
    const ProgramRun r = runWithStatus(words);
    EXPECT_EQ(r.status, 0) << r.err;
    for (const char* said : {m.V, kCpInfinite})
      EXPECT_NE(r.out.find(said), std::string::npos) << said << "\n" << r.out << r.err;
    EXPECT_EQ(r.out.find("nan"), std::string::npos) << r.out;
  }
  // off the critical pressure by more than its rounding: a state of finite cp, its volume on
  // its side of the critical one (the reference's digits where given)
  const struct {
    const char* P;
    const char* V;
  } off[] = {{"220.6399", "57.6898 cm3/mol"},     {"220.6401", "54.2974 cm3/mol"},
             {"220.639999", "56.3226 cm3/mol"}, {"220.6399999", "56.1213 cm3/mol"},
             {"220.6400001", "55.7757 cm3/mol"}, {"220.640001", "55.5781 cm3/mol"}};
  for (const auto& o : off) {
    SCOPED_TRACE(o.P);
    TempDir dir(true);
    const ProgramRun r = runWithStatus({"TP", "647.096", o.P});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find(kCpInfinite), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(" 55.948 cm3/mol"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(o.V), std::string::npos) << o.V << "\n" << r.out;
  }
}

// One sweep over every water model and the salt-water-gas fluids through TV and TP, on liquid,
// steam and supercritical states: a state printed with status 0 has a positive heat capacity
// at constant volume and a real speed of sound (or, on the salt-water-gas fluids,
// neither), and below the critical point the phase of water, liquid above its saturation
// pressure and vapour below it (IAPWS-95, python iapws: 0.0138903, 0.416817, 2.45769, 7.33669,
// 11.7089, 26.392, 71.0625, 123.448 and 202.652 bar at 285, 350, 400, 440, 460, 500, 560, 600
// and 640 K); the states are 5 % off saturation, or far from it. No fluid has a heat capacity
// at constant volume below 3R/2: Duan's liquid at 450 K (TV 18 and 25 cm3/mol) had one.
TEST(FluidCommandsProgram, NoStatePrintedThatNoPhaseHasOrThatIsNotWatersPhase)
{
  const struct {
    double T, Psat;
  } saturation[] = {{285, 0.0138903}, {350, 0.416817}, {400, 2.45769},
                    {440, 7.33669},   {460, 11.7089},  {500, 26.392},
                    {560, 71.0625},   {600, 123.448},  {640, 202.652}};
  struct State {
    double T, P;
  };
  std::vector<State> tp;
  for (const auto& s : saturation)
    for (double P : {0.95 * s.Psat, 1.05 * s.Psat, 300.0})
      tp.push_back({s.T, P});
  for (State s : {State{700, 1}, {700, 300}, {1000, 1000}, {1273.15, 2000}})
    tp.push_back(s);
  const std::vector<std::vector<std::string>> models = {
      {"--model", "WagnerPruss"}, {"--model", "AnderkoPitzer"}, {"--model", "Hill"},
      {"--model", "SaulWagner"},  {"--model", "HaarGallagherKell"}, {"--model", "Keenan"},
      {"--model", "Duan"},        {"--model", "hn"}, {"--model", "hn", "x", "0.05"},
      {"--model", "NaCl"}};
  TempDir dir(true);
  for (const auto& model : models) {
    const bool salt = model[1] == "hn" || model[1] == "NaCl";
    const bool water = !salt || model.size() == 2;
    auto check = [&](const std::vector<std::string>& state, double T, double P) {
      std::vector<std::string> words = model;
      words.insert(words.end(), state.begin(), state.end());
      SCOPED_TRACE(commandLine(words));
      const ProgramRun r = runWithStatus(words);
      ASSERT_TRUE(r.status == 0 || r.status == 1) << r.err;
      if (r.status != 0) {
        EXPECT_NE(r.err.find("the state at T = "), std::string::npos) << r.err;
        return;
      }
      const double cv = reported(r.out, "cv ");
      const double w = reported(r.out, "Sound speed ");
      if (salt) {
        EXPECT_NE(r.out.find("Sound speed   not computed"), std::string::npos) << r.out;
      } else {
        // J/(kg K): 3R/2 per mole of water
        EXPECT_GE(cv, 1.5 * 8.31434 / 0.018015268) << r.out;
        EXPECT_GT(w, 0) << r.out;
      }
      const double rho = reported(r.out, "-> rho ");
      if (P > 0 && water && model[1] != "hn" && model[1] != "NaCl") {
        for (const auto& s : saturation) {
          if (s.T == T) {
            EXPECT_EQ(rho > 322, P > s.Psat) << rho << " kg/m3";
          }
        }
      }
    };
    for (State s : tp) {
      char t[32], p[32];
      std::snprintf(t, sizeof t, "%.6g", s.T);
      std::snprintf(p, sizeof p, "%.6g", s.P);
      check({"TP", t, p}, s.T, s.P);
    }
    for (double T : {300.0, 450.0, 500.0, 647.0, 700.0, 1000.0})
      for (double V : {18.0, 25.0, 56.0, 200.0, 2000.0}) {
        char t[32], v[32];
        std::snprintf(t, sizeof t, "%g", T);
        std::snprintf(v, sizeof v, "%g", V);
        check({"TV", t, v}, T, 0);
      }
  }
}

// The Hill model refuses its saturation where it refuses its states (530 to 740 K), with the
// range, and its saturation curve has no row there. IAPWS-95 (python3-iapws) at 500 K: 26.39196
// bar, the model within its 0.35 %. Before, psat 600 gave 123.83 bar (IAPWS-95 123.448) with
// status 0, and satuh had rows from 530.94 to 690.04 K.
TEST(FluidCommandsProgram, HillSaturationIsRefusedWhereItsStatesAre)
{
  const struct {
    std::vector<std::string> words;
    int status;
    const char* message;  // in the standard error stream, or the output when served
  } cases[] = {
      {{"--model", "Hill", "psat", "600"}, 1, "only below about 530 K and above about 740 K"},
      {{"--model", "Hill", "psat", "700"}, 1, "only below about 530 K and above about 740 K"},
      {{"--model", "Hill", "psat", "500"}, 0, "Psat(500 K) = "},
      {{"--model", "Hill", "sat", "h"}, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words[2] + " " + c.words[3]);
    TempDir dir(true);
    const ProgramRun r = expectRun(c.words, c.status, c.message, c.status == 0);
    if (c.words[2] == "psat" && c.status == 0) {
      const double P = std::strtod(r.out.c_str() + r.out.find(c.message) + 14, nullptr);
      EXPECT_NEAR(P / 26.39196, 1, 0.0035);
    }
    if (c.words[2] == "sat") {
      std::size_t rows = 0;
      for (const std::string& line : curvefiles::lines(curvefiles::readFile("satuh"))) {
        const std::vector<double> v = curvefiles::numbers(line);
        // P, Vl, Vv, T first
        if (v.size() < 28 || !(v[3] > 0))
          continue;
        ++rows;
        EXPECT_FALSE(v[3] > 530 && v[3] < 740) << line;
      }
      EXPECT_GT(rows, 100u);
    }
  }
}

// psat served pairs whose liquid TV refuses as none of water's (Duan at 640 K: 193.30835 bar,
// Vl 36.51771904 cm3/mol, below the 198.7 bar of water's liquid spinodal). Now psat refuses
// them with TV's reason and where the model serves pairs; below that edge both phases psat
// prints are ones TV serves; the saturation curve from the critical point leaves the band out,
// says so and goes on below it.
TEST(FluidCommandsProgram, SaturatedPairsAreOnlyThoseWhosePhasesTVServes)
{
  const struct {
    const char* model;
    const char* served;   // K, below the band
    const char* refused;  // K, in it
    const char* side;
  } cases[] = {
      {"Duan", "635.3", "640", "liquid"},
      {"AnderkoPitzer", "643.15", "645", "liquid"},
      {"HaarGallagherKell", "646.08", "646.5", "liquid"},
      {"Keenan", "645.72", "646.5", "liquid"},
      {"SaulWagner", "646.62", "646.9", "vapour"},
  };
  const std::regex pair(R"(Vl ([0-9.eE+-]+) cm3/mol  Vv ([0-9.eE+-]+) cm3/mol)");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    TempDir dir(true);
    expectRun({"--model", c.model, "psat", c.refused}, 1,
              std::string("(its saturated ") + c.side + " is refused: water has no " + c.side);
    expectRun({"--model", c.model, "psat", c.refused}, 1, " serves saturated pairs up to ");
    const ProgramRun served = expectRun({"--model", c.model, "psat", c.served}, 0, "Psat(", true);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(served.out, m, pair)) << served.out;
    for (const std::string& v : {m[1].str(), m[2].str()})
      expectRun({"--model", c.model, "TV", c.served, v}, 0, "** T", true);
    // the curve from the critical point: no row inside the band, which a note names; from a
    // critical point above water's (all but Saul and Wagner's, 647.067 K) it starts at the
    // hottest pair served and says why
    const bool aboveWaters = std::string(c.model) != "SaulWagner";
    const ProgramRun curve = expectRun(
        {"--model", c.model, "sat", "b"}, 0,
        aboveWaters ? "water has no saturation above its critical temperature, 647.096 K"
                    : "serves saturated pairs up to ");
    if (aboveWaters) {
      EXPECT_NE(curve.err.find("; it starts at "), std::string::npos) << curve.err;
    }
    const double below = std::strtod(c.served, nullptr);
    std::size_t rows = 0;
    for (const std::string& line : curvefiles::lines(curvefiles::readFile("satub"))) {
      const std::vector<double> v = curvefiles::numbers(line);
      // the critical row is the model's critical point, served
      if (v.size() < 28 || !(v[3] > 0) || v[1] == v[2])
        continue;
      ++rows;
      EXPECT_FALSE(v[3] > below + 0.06 && v[3] < 647.0959) << line;
    }
    // and down to the lowest saturation of the model, below the band
    EXPECT_GT(rows, 100u) << curve.err;
  }
}

// The water end of H2O-NaCl (x 0) is Anderko H2O's water, and its saturated pairs are judged as
// that model's: psat served them up to 647.09 K (645 K: 213.678 bar, Vl 44.8333 cm3/mol, below
// the 214.6 bar of IAPWS-95's liquid spinodal there; 647.09 K: 219.158 bar, Vl 49.775, where
// python3-iapws boils at 220.624 bar with 53.94 cm3/mol). Now both are refused as Anderko H2O
// refuses them, and below its hottest served pair, 643.1988 K, it prints Anderko H2O's pair.
TEST(FluidCommandsProgram, WaterAloneInBrineServesTheSaturatedPairsOfItsWater)
{
  TempDir dir(true);
  for (const char* T : {"645", "647.09"}) {
    SCOPED_TRACE(T);
    expectRun({"--model", "hn", "x", "0", "psat", T}, 1,
              "(its saturated liquid is refused: water has no liquid at ");
    expectRun({"--model", "hn", "x", "0", "psat", T}, 1,
              " serves saturated pairs up to 643.1988 K");
  }
  const ProgramRun water =
      expectRun({"--model", "AnderkoPitzer", "psat", "643"}, 0, "Psat(", true);
  const ProgramRun brine =
      expectRun({"--model", "hn", "x", "0", "psat", "643"}, 0, "Psat(", true);
  // the pair's line; the time taken follows it
  const auto pairLine = [](const std::string& out) { return out.substr(0, out.find('\n')); };
  EXPECT_EQ(pairLine(brine.out), pairLine(water.out));
}

// Above 647.096 K the water end of H2O-NaCl served at T and P liquid-like states Anderko H2O
// refuses, where water is gas-like (python3-iapws): 648 K 222 bar 355.08 kg/m3 (236.8), 647.1 K
// 220 bar 380.41 (235.5), 648 K 223 bar 376.98 (305.3), 650 K 228 bar 340.34 (291.5). Each is
// now refused with Anderko H2O's reason; a state where water is dense stays served.
TEST(FluidCommandsProgram, WaterAloneInBrineRefusesTheLiquidLikeStatesOfItsWater)
{
  TempDir dir(true);
  const struct {
    const char *T, *P, *water;
  } cases[] = {{"648", "222", "236.8"}, {"647.1", "220", "235.5"}, {"648", "223", "305.3"},
               {"650", "228", "291.5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.T) + " K " + c.P + " bar");
    expectRun({"--model", "hn", "x", "0", "TP", c.T, c.P}, 1,
              std::string("it is gas-like, ") + c.water + " kg/m3 (IAPWS-95)");
    expectRun({"--model", "AnderkoPitzer", "TP", c.T, c.P}, 1,
              std::string("it is gas-like, ") + c.water + " kg/m3 (IAPWS-95)");
  }
  expectRun({"--model", "hn", "x", "0", "TP", "648", "250"}, 0, "rho", true);
}

// A trace of salt or gas bypassed the judge of water alone, which took x exactly 0: each state
// below was served (status 0) where IAPWS-95 (python3-iapws) has water gas-like or vapour:
// 648 K 222 bar 355.08 kg/m3 (236.79), 646 K 216.5 bar 388.56 (vapour 210.45, boils at
// 217.749 bar), TV 646 K 46.3645 cm3/mol at 216.50 bar. Up to 1e-6 of the others the fluid is
// water alone; a dense state of water stays served (648 K 250 bar, IAPWS-95 506.7 kg/m3).
TEST(FluidCommandsProgram, TraceOfSaltIsJudgedAsWaterAlone)
{
  TempDir dir(true);
  const struct {
    std::vector<std::string> words;
    int status;
    const char* text;
  } cases[] = {
      {{"--model", "hn", "x", "1e-12", "TP", "648", "222"}, 1,
       "at 222 bar it is gas-like, 236.8 kg/m3 (IAPWS-95)"},
      {{"--model", "hnc", "x", "0", "1e-12", "TP", "648", "222"}, 1,
       "at 222 bar it is gas-like, 236.8 kg/m3 (IAPWS-95)"},
      {{"--model", "hn", "x", "1e-6", "TP", "648", "222"}, 1,
       "at 222 bar it is gas-like, 236.8 kg/m3 (IAPWS-95)"},
      {{"--model", "hn", "x", "1e-9", "TP", "646", "216.5"}, 1,
       "water at 646 K and 216.5 bar is vapour (on IAPWS-95 it boils at 217.75 bar)"},
      {{"--model", "hn", "x", "1e-9", "TV", "646", "46.3645"}, 1,
       "water has no liquid at 372.85 \u00b0C below 217.6 bar"},
      {{"--model", "hn", "x", "1e-9", "TP", "648", "250"}, 0, "rho   494.7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(commandLine(c.words));
    expectRun(c.words, c.status, c.text, c.status == 0);
  }
  // the isotherm through those states writes none of the liquid-like ones (86 rows of 47.66 to
  // 56.00 cm3/mol, 221.5 to 223.1 bar, before): every row's V lies outside the refused stretch,
  // or its P above 223.057 bar, where water is denser than its critical density
  const ProgramRun iso = runWithStatus({"--model", "hn", "x", "1e-9", "isotherm", "648", "30",
                                        "200", "t"});
  ASSERT_EQ(iso.status, 0) << iso.err;
  EXPECT_NE(iso.err.find("the model refuses the state there (above its critical temperature, "
                         "647.096 K, water is one fluid"),
            std::string::npos)
      << iso.err;
  int rows = 0;
  for (const std::string& line : curvefiles::lines(curvefiles::readFile(dir.file("isott")))) {
    const std::vector<double> v = curvefiles::numbers(line);
    if (v.size() != 13)
      continue;
    ++rows;
    const double V = v[0], P = v[1];
    EXPECT_FALSE(V < kaldux::WaterEOS::kCriticalVolume * 1e6 && P < 223.057) << line;
  }
  EXPECT_GT(rows, 10);
}

// Water alone in a brine (x 0) was served a liquid where water is vapour, the phase rule of
// Anderko H2O applied to pure water only: hn, hk and hnc at 580 K 93.51787 bar gave a liquid of
// 695.95 kg/m3 where IAPWS-95 boils at 94.480 bar (vapour 50.81 kg/m3); 600 K 122.18 bar (boils
// at 123.448, vapour 71.21), 620 K 157.60 (159.006, 103.34), 640 K 201.46 (202.652, 168.54).
TEST(FluidCommandsProgram, WaterAloneInBrineKeepsWatersPhaseRule)
{
  TempDir dir(true);
  const struct {
    const char *T, *P, *boils;
  } states[] = {{"580", "93.51787", "94.48"},
                {"600", "122.18", "123.45"},
                {"620", "157.60", "159.01"},
                {"640", "201.46", "202.65"}};
  const std::vector<std::vector<std::string>> models = {
      {"--model", "hn", "x", "0"}, {"--model", "hk", "x", "0"},
      {"--model", "hnc", "x", "0", "0"}, {"--model", "AnderkoPitzer"}};
  for (const auto& s : states)
    for (std::vector<std::string> words : models) {
      words.insert(words.end(), {"TP", s.T, s.P});
      SCOPED_TRACE(commandLine(words));
      expectRun(words, 1, std::string(" is vapour (on IAPWS-95 it boils at ") + s.boils + " bar)");
    }
}

// binop ran past the hottest pair served toward pure water: hn binop 645 200 to x1 1.98e-9
// with a liquid of 401.83 kg/m3 at 213.678 bar, where the pure pair is refused and IAPWS-95
// (python3-iapws) has vapour, 198.82 kg/m3, boiling at 215.152 bar; hn 646 200 likewise
// (217.749 bar), hk 645 200 to x1 4.4e-9, hk 644 205 416.5 kg/m3 at 211.1 bar (212.589 bar).
// The branch now ends at its last point whose phases are water's, with the reason; the
// salt branch still runs to pure salt.
TEST(FluidCommandsProgram, BinaryIsothermEndsWhereWatersJudgeRefusesItsRows)
{
  TempDir dir(true);
  const struct {
    const char *model, *T, *P, *refused;
  } cases[] = {{"hn", "645", "200", "water has no liquid at 371.85 \u00b0C below 214.6 bar"},
               {"hn", "646", "200", "water has no liquid at 372.85 \u00b0C below 217.6 bar"},
               {"hk", "645", "200", "water has no liquid at 371.85 \u00b0C below 214.6 bar"},
               {"hk", "644", "205", "water has no liquid at 370.85 \u00b0C below 211.6 bar"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " binop " + c.T + " " + c.P);
    std::filesystem::remove(dir.file("binopq"));
    const ProgramRun r = runWithStatus({"--model", c.model, "binop", c.T, c.P, "q"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find(std::string("its liquid is refused: ") + c.refused), std::string::npos)
        << r.err;
    double least = 1, most = 0;
    for (const std::string& line : curvefiles::lines(curvefiles::readFile(dir.file("binopq"))))
      if (const std::vector<double> v = curvefiles::numbers(line); v.size() == 19) {
        least = std::min(least, v[3]);
        most = std::max(most, v[3]);
      }
    // no row of water alone (the others at most 1e-6), whose pair is none of water's
    EXPECT_GT(least, kaldux::WaterEOS::kTraceOfOthers);
    EXPECT_LT(least, 2e-5);
    EXPECT_EQ(most, 1);
  }
}

// A report lost to a full disk or to a closed standard output ended with status 0 and no word;
// now the program says why and ends with status 1.
TEST(FluidCommandsProgram, ALostReportFailsTheRun)
{
  TempDir dir(true);
  struct Case {
    const char* output;
    bool closed;
    const char* said;
  };
  const Case cases[] = {
      {"/dev/full", false, "fluid-commands: standard output: No space left on device\n"},
      {"", true, "fluid-commands: standard output: Bad file descriptor\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    ProgramSetUp setUp;
    setUp.output = c.output;
    setUp.outputClosed = c.closed;
    const ProgramRun r = runProgramWith({TAVOL_FLUID_COMMANDS, "TP", "300", "1"}, setUp);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
  }
}

// A spinodal whose branch failed (Hill's gas branch holds no state the model gives) replaced
// the earlier files of its names and said only that the command failed. Now a failed branch
// leaves its earlier file as it was and the reason is said; a branch that was traced is written
// whole.
TEST(FluidCommandsProgram, AFailedSpinodalKeepsTheEarlierFiles)
{
  for (const char* model : {"Hill"}) {
    SCOPED_TRACE(model);
    TempDir dir(true);
    const std::string earlier = "earlier curve\n";
    for (const char* name : {"spinoA", "spinoB"})
      std::ofstream(dir.file(name)) << earlier;
    const ProgramRun r = runWithStatus({"--model", model, "spino", "A", "B"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("Spinodal: "), std::string::npos) << r.err;
    int kept = 0;
    for (const char* name : {"spinoA", "spinoB"}) {
      std::ifstream in(dir.file(name));
      const std::string text((std::istreambuf_iterator<char>(in)), {});
      if (text == earlier)
        ++kept;
      else
        EXPECT_NE(text.find("\nEND\n"), std::string::npos) << name << ": " << text;
    }
    EXPECT_GE(kept, 1);
  }
}

// The binary spinodal ("spinox"): a start from which no critical point is found replaced both
// earlier files with a header and said only "spinox: the command failed"; now they stay and the
// reason is said. From near the brine's critical point the liquid branch is traced to 573.15 K,
// the model's lowest temperature: that end failed the command, status 1; now it is status 0.
// The vapour branch runs up in T from the critical point (880.04 K) before it turns down: it is
// traced to 573.15 K as well.
TEST(FluidCommandsProgram, BinarySpinodalsEndAtTheModelsRangeOrKeepTheEarlierFiles)
{
  const struct {
    std::vector<std::string> words;
    int status;
    const char* said;
  } cases[] = {
      {{"--model", "hn", "spinox", "700", "30", "0.05", "M", "N"}, 1,
       "no critical point of x1 = 0.05 found from T = 700 K, V = 30 cm3/mol"},
      {{"--model", "hn", "spinox", "810", "36.6", "0.05", "M", "N"}, 0,
       "the vapour branch ends at T = 573.15 K, the lowest temperature of the model's"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words[3]);
    TempDir dir(true);
    const std::string earlier = "IGOR\nWAVES an earlier spinodal\nBEGIN\nEND\n";
    for (const char* name : {"spinotM", "spinotN"})
      curvefiles::writeFile(dir.file(name), earlier);
    const ProgramRun r = expectRun(c.words, c.status, c.said);
    for (const char* name : {"spinotM", "spinotN"}) {
      const std::string text = curvefiles::readFile(dir.file(name));
      if (c.status != 0)
        EXPECT_EQ(text, earlier) << name;
      else
        EXPECT_GT(curvefiles::lines(text).size(), 300u) << name;
    }
  }
}

// The spinodals of Saul and Wagner (liquid branch lost at 260.06 K), Keenan (gas branch at
// 264.09 K) and Anderko H2O (liquid branch at 326.11 K) failed with status 1 and were not
// written. Now both branches are written with status 0: Saul and Wagner's liquid down to 230 K,
// Keenan's gas branch to where it turns back, and what ended a branch early is said.
TEST(FluidCommandsProgram, WaterModelSpinodalsAreWrittenToTheirEnds)
{
  const struct {
    const char* model;
    const char* said;
  } cases[] = {
      {"SaulWagner", ""},
      {"Keenan", "Spinodal: the gas branch ends at T = 264.09 K"},
      {"AnderkoPitzer", "Spinodal: the liquid branch ends at T = 326.11 K"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    TempDir dir(true);
    const ProgramRun r = runWithStatus({"--model", c.model, "spino", "A", "B"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    for (const char* name : {"spinoA", "spinoB"}) {
      const std::vector<std::string> lines = curvefiles::lines(curvefiles::readFile(dir.file(name)));
      ASSERT_GT(lines.size(), 100u) << name;
      EXPECT_EQ(lines.back(), "END") << name;
    }
  }
}

// Both spinodal branches named alike ("spino A A") wrote the vapour branch over the liquid one
// with status 0; they are refused with the reason, before anything is traced or written.
TEST(FluidCommandsProgram, SpinodalBranchesOfOneNameAreRefused)
{
  TempDir dir(true);
  const std::string earlier = "earlier curve\n";
  std::ofstream(dir.file("spinoA")) << earlier;
  const ProgramRun r = runWithStatus({"spino", "A", "A"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Spinodals: the liquid and vapour branches need two suffixes (both would "
                       "be written into spinoA); nothing is written"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(curvefiles::readFile(dir.file("spinoA")), earlier);
  EXPECT_EQ(listing(dir.path()), std::vector<std::string>{"spinoA"});
}

// Every point of an isotherm or isochor passes the judge of TV: Hill's isotherm at 600 K (inside
// the band 530-740 K where it gives no state of water) and Duan's at 300 K (a liquid with a
// negative heat capacity at constant volume, -240 J/(mol K)) wrote such states with status 0;
// Hill's isochor went on through the band; the brine's isochor from 300 K said "-nan bar". A
// curve has no row at a refused state and says each such stretch with why; it goes on past it
// to the states served further on. With nothing written: status 1 and the earlier curve left
// as it was; else the sound part is written, with a row of nan across a band it goes on past
// (no line drawn across it). No "nan" is printed.
TEST(FluidCommandsProgram, CurvesEndAtAStateTheModelRefuses)
{
  const struct {
    std::vector<std::string> words;
    int status;
    const char* said;  // on the error stream
    const char* file;
    double Tmin, Tmax;  // K, of every row written (isochors)
    double noneFrom, noneTo;  // K, a band no row lies inside (isochors)
  } cases[] = {
      {{"--model", "Hill", "isotherm", "600", "20", "1000", "A"}, 1,
       "Isotherm at 600 K: no rows from V = 20 to 40.3514 cm3/mol: the model refuses the state "
       "there (Hill gives the states of water only below about 530 K and above about 740 K: none "
       "at 600 K)\n",
       "isotA", 0, 0, 0, 0},
      {{"--model", "Duan", "isotherm", "300", "18", "100", "A"}, 1,
       "Isotherm at 300 K: no rows from V = 18 to 21.5562 cm3/mol: no phase there (thermally "
       "unstable)\n",
       "isotA", 0, 0, 0, 0},
      // Hill's isochor past its band, up to its 10000 bar
      {{"--model", "Hill", "isoc", "18", "300", "1000", "A"}, 0,
       "Isochor at 18 cm3/mol: no rows from T = 530 to 740 K: the model refuses the state there "
       "(Hill gives the states of water only below about 530 K and above about 740 K: none at "
       "530 K)\n",
       "isocA", 300, 814.79, 530, 740},
      {{"--model", "hn", "isoc", "30", "300", "700", "A"}, 0,
       "H2O-NaCl has no state at 300 K and 30 cm3/mol, outside its published range (573.15 to "
       "1073.15 K, up to 5000 bar)\n",
       "isocA", 573.15, 700, 0, 0},
      // the temperatures below the range are said as a stretch without rows, to the range's
      // bound, where the rows start; they went unsaid
      {{"--model", "hn", "isoc", "30", "300", "700", "A"}, 0,
       "Isochor at 30 cm3/mol: no rows from T = 300 to 573.15 K: outside the model's published "
       "range (573.15 to 1073.15 K, up to 5000 bar)\n",
       "isocA", 573.15, 700, 0, 0},
      // Hill's isochor above 10000 bar, then inside the loop: each stretch to where its reason
      // ends, 325.031 K, where Hill's own pressure reaches 10000 bar; past Hill's gap the rows
      // start at 740 K
      {{"--model", "Hill", "isoc", "30", "300", "2000", "A"}, 0,
       "Isochor at 30 cm3/mol: no rows from T = 300 to 325.031 K: outside the model's published "
       "range (up to 1273.15 K, up to 10000 bar)\n",
       "isocA", 740, 1273.15, 0, 0},
      {{"--model", "Hill", "isoc", "30", "300", "2000", "A"}, 0,
       "Isochor at 30 cm3/mol: no rows from T = 325.031 to 423.669 K: no phase there (dP/dV >= "
       "0, or a volume between the spinodals)\n",
       "isocA", 740, 1273.15, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(commandLine(c.words));
    TempDir dir(true);
    const std::string earlier = "an earlier curve\n";
    curvefiles::writeFile(c.file, earlier);
    const ProgramRun r = expectRun(c.words, c.status, c.said);
    EXPECT_EQ(r.err.find("nan"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("nan"), std::string::npos) << r.out;
    if (c.status != 0) {
      EXPECT_EQ(curvefiles::readFile(c.file), earlier);
      continue;
    }
    const auto rows = curvefiles::textRows(c.file);
    ASSERT_GT(rows.size(), 50u);
    // a curve that goes on past the band is broken there by one row of nan
    std::size_t breaks = 0;
    for (const auto& row : rows) {
      if (std::all_of(row.begin(), row.end(), [](double x) { return std::isnan(x); })) {
        ++breaks;
        continue;
      }
      EXPECT_GE(row[0], c.Tmin);
      EXPECT_LE(row[0], c.Tmax);
      EXPECT_FALSE(row[0] > c.noneFrom && row[0] < c.noneTo) << row[0];
      EXPECT_TRUE(std::isfinite(row[1]));
    }
    EXPECT_EQ(breaks, c.noneTo > c.noneFrom ? 1u : 0u);
  }
}

// An isochor whose first states are refused or no phase goes on to its first served state,
// the stretch before it said with its reason and bisected ends. Before, it stopped at the first
// refused state ("the curve ends there before its first point") with status 1 and no file,
// though TV serves the states further on. The last row holds the pressure TV prints there.
TEST(FluidCommandsProgram, AnIsochorGoesOnPastRefusedStatesBeforeItsFirstRow)
{
  const struct {
    std::vector<std::string> words;
    const char* said;  // the stretch before the first row
    double firstT;     // K, where it ends
    std::vector<std::string> tv;  // the TV command at the last row
    double lastP;      // bar, as TV prints it
  } cases[] = {
      // past Duan's liquid of too small a Cv (below 3R up to 485.197 K), its liquid below
      // IAPWS-95's liquid spinodal, which TV refuses: its rows from 446.032 K at -1141.7 bar
      // were those
      {{"--model", "Duan", "isoc", "25", "240", "640", "d1"},
       "Isochor at 25 cm3/mol: no rows from T = 440.185 to 485.197 K: no phase there (its heat "
       "capacity at constant volume is below 24.9430 J/(mol K))\n"
       "Isochor at 25 cm3/mol: no rows from T = 485.197 to 520.521 K: the model refuses the "
       "state there (water has no liquid at 212.05 \u00b0C below -721 bar, where the liquid of "
       "IAPWS-95 reaches its spinodal; the liquid Duan gives there (25 cm3/mol) is none of "
       "water's)\n",
       520.521, {"--model", "Duan", "TV", "640", "25"}, 846.74},
      {{"--model", "AnderkoPitzer", "isoc", "25", "240", "640", "a1"},
       "Isochor at 25 cm3/mol: no rows from T = 275.975 to 326.223 K: no phase there (thermally "
       "unstable)\n",
       441.865, {"--model", "AnderkoPitzer", "TV", "640", "25"}, 759.01},
      // its vapour above IAPWS-95's vapour spinodal, which TV refuses, up to 636.376 K
      {{"--model", "AnderkoPitzer", "isoc", "100", "200", "2500", "a2"},
       "Isochor at 100 cm3/mol: no rows from T = 628.671 to 636.376 K: the model refuses the "
       "state there (water has no vapour at 355.52 \u00b0C above 182.9 bar, where the vapour of "
       "IAPWS-95 reaches its spinodal; the vapour Anderko H2O gives there (100 cm3/mol) is none "
       "of water's)\n",
       636.376, {"--model", "AnderkoPitzer", "TV", "1273.15", "100"}, 1044.60},
      {{"--model", "Keenan", "isoc", "25", "240", "640", "k1"},
       "Isochor at 25 cm3/mol: no rows from T = 240 to 273.375 K: no phase there (thermally "
       "unstable)\n",
       499.730, {"--model", "Keenan", "TV", "640", "25"}, 836.47},
      {{"--model", "Hill", "isoc", "100", "200", "2500", "h1"},
       "Isochor at 100 cm3/mol: no rows from T = 597.739 to 740 K: the model refuses the state "
       "there (Hill gives the states of water only below about 530 K and above about 740 K: none "
       "at 597.739 K)\n",
       740, {"--model", "Hill", "TV", "1273.15", "100"}, 1023.81},
  };
  TempDir dir(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(commandLine(c.words));
    const ProgramRun r = expectRun(c.words, 0, c.said);
    EXPECT_EQ(r.err.find("before its first point"), std::string::npos) << r.err;
    const auto rows = curvefiles::textRows("isoc" + c.words.back());
    ASSERT_GT(rows.size(), 50u);
    EXPECT_NEAR(rows.front()[0], c.firstT, 5e-4);
    expectRun(c.tv, 0, kaldux::formatC("P %9.2f bar", c.lastP), true);
    EXPECT_NEAR(rows.back()[1], c.lastP, 0.005);
  }
}

// An isochor over a range shorter than a kelvin has both ends as points, and T2 is always its
// last row: the step count was T2 - T1 truncated, 0 below a kelvin, so only T1 was evaluated
// ("isoc 55.95 647.09 647.1" refused, though 647.1 K is a state at 220.65 bar; "isoc 56.1 647.1
// 647.2" wrote 647.1 alone with status 0). Each row holds the state TV gives at its printed T
// and V, and the listed ones the pressure of IAPWS-95 (python3-iapws 1.5.2,
// IAPWS95()._Helmholtz(rho, T)['P'], M = 18.015268 g/mol). Rows between the spinodals are
// skipped (647.09 K at 55.95 cm3/mol lies in the loop; the critical point has dP/dV = 0): the
// first row is where the isochor leaves the loop, 647.0959999874 K and the model's own Tc.
TEST(FluidCommandsProgram, AnIsochorHoldsBothEndsOfItsRange)
{
  struct Reference {
    double T, P;  // K, bar
  };
  const struct {
    const char* what;
    std::vector<std::string> words;  // "isoc V T1 T2 X"
    size_t rows;
    std::vector<Reference> references;
  } cases[] = {
      {"0.01 K, T1 in the loop: from its spinodal to T2", {"isoc", "55.95", "647.09", "647.1", "X"},
       2, {{647.1, 220.650692}}},
      {"0.0001 K from the critical point (dP/dV = 0 there: from just above it)",
       {"isoc", "55.948037", "647.096", "647.0961", "X"}, 2, {{647.0961, 220.6402673}}},
      {"0.5 K", {"isoc", "56.1", "647.1", "647.6", "X"}, 2,
       {{647.1, 220.6506814}, {647.6, 221.9857927}}},
      {"1 K", {"isoc", "18", "300", "301", "X"}, 2, {{300, 97.57162482}, {301, 104.1571013}}},
      {"10 K", {"isoc", "18", "300", "310", "X"}, 11, {{300, 97.57162482}, {310, 173.5753963}}},
  };
  kaldux::WagnerPruss water(kaldux::kLiquid);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir(true);
    const ProgramRun r = runWithStatus(c.words);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = curvefiles::textRows("isocX");
    ASSERT_EQ(rows.size(), c.rows) << r.err;
    const double V = kaldux::atofC(c.words[1]), T2 = kaldux::atofC(c.words[3]);
    EXPECT_EQ(rows.back()[0], T2);
    for (size_t i = 0; i < rows.size(); ++i) {
      const double T = rows[i][0], P = rows[i][1];
      SCOPED_TRACE(T);
      if (i > 0) {
        EXPECT_GT(T, rows[i - 1][0]);
      }
      EXPECT_NEAR(rows[i][10], V, 1e-12 * V);
      water.calculateFromTV(T, 1e-6 * rows[i][10], 0);
      ASSERT_EQ(water.errorflag, 0);
      // stable; at the critical point, where the critical isochor starts, zero to its rounding
      EXPECT_LT(water.dPdV, 1e-12 * water.P / (1e-6 * V));
      EXPECT_NEAR(P, 1e-5 * water.P, 1e-9 * P);
    }
    for (const Reference& ref : c.references) {
      const auto row = std::find_if(rows.begin(), rows.end(),
                                    [&](const auto& w) { return std::abs(w[0] - ref.T) < 1e-9; });
      ASSERT_NE(row, rows.end()) << ref.T;
      EXPECT_NEAR((*row)[1], ref.P, 2e-8 * ref.P) << ref.T;
    }
  }
}

// An isotherm file holds every state TV takes from vmin to vmax: the liquid, the loop between
// the spinodals said once as a gap, then the vapour, and ends at vmax. Before, a trace started
// in the liquid ended at its spinodal with status 0 and no word ("isotherm 600 20 2000" wrote
// 20 to 31.12 cm3/mol, though TV at 1000 gives steam at 44.84 bar), and the volumes ran over
// [vmin, vmax): "isotherm 700 20 2000" ended at 1990.81. IAPWS-95 (python3-iapws 1.5,
// IAPWS95()._Helmholtz; spinodals where dP/dV changes sign, bisected): at 600 K the liquid
// spinodal lies at 31.2191 and the vapour one at 157.508 cm3/mol, P(600 K, 2000) = 23.68505199
// bar; 500 K: 25.3532 and 632.363, P(100000) = 0.4150127076; 640 K: 40.7111 and 84.9450,
// P(200) = 164.7385813; 647.09 K: 54.7928 and 57.2087, P(60) = 220.6227851; above Tc
// P(700 K, 2000) = 28.16119236 and P(647.096 K, 80) = 219.5690542 with no loop.
TEST(FluidCommandsProgram, AnIsothermFileHoldsBothBranchesAndEndsAtVmax)
{
  const struct {
    std::vector<std::string> words;  // "isotherm T vmin vmax X" last
    double liquidSpinodal, vapourSpinodal;  // cm3/mol (0: not checked; both 0 and no loop)
    double Pend;                            // bar at vmax (0: not checked)
    bool loop;
  } cases[] = {
      {{"isotherm", "600", "20", "2000", "X"}, 31.2191, 157.508, 23.68505199, true},
      {{"isotherm", "500", "18", "100000", "X"}, 25.3532, 632.363, 0.4150127076, true},
      {{"isotherm", "640", "30", "200", "X"}, 40.7111, 84.9450, 164.7385813, true},
      {{"isotherm", "647.09", "50", "60", "X"}, 54.7928, 57.2087, 220.6227851, true},
      {{"isotherm", "700", "20", "2000", "X"}, 0, 0, 28.16119236, false},
      {{"isotherm", "647.096", "40", "80", "X"}, 0, 0, 219.5690542, false},
      {{"--model", "SaulWagner", "isotherm", "600", "20", "2000", "X"}, 0, 0, 0, true},
      {{"--model", "Keenan", "isotherm", "600", "20", "2000", "X"}, 0, 0, 0, true},
      {{"--model", "HaarGallagherKell", "isotherm", "500", "20", "2000", "X"}, 0, 0, 0, true},
      {{"--model", "AnderkoPitzer", "isotherm", "600", "20", "2000", "X"}, 0, 0, 0, true},
      {{"--model", "Duan", "isotherm", "600", "20", "2000", "X"}, 0, 0, 0, true},
      {{"--model", "hn", "x", "0", "isotherm", "600", "20", "2000", "X"}, 0, 0, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(commandLine(c.words));
    TempDir dir(true);
    const ProgramRun r = runWithStatus(c.words);
    ASSERT_EQ(r.status, 0) << r.err;
    const size_t n = c.words.size();
    const double vmin = kaldux::atofC(c.words[n - 3]), vmax = kaldux::atofC(c.words[n - 2]);
    const double g = std::pow(vmax / vmin, 1.0 / 1000);
    const auto rows = curvefiles::textRows("isotX");
    ASSERT_GT(rows.size(), 100u) << r.err;
    // the break line between the branches, where the gap is
    size_t breaks = 0, lastLiquid = 0;
    for (size_t k = 0; k < rows.size(); ++k) {
      ASSERT_EQ(rows[k].size(), 13u);
      if (std::isnan(rows[k][0])) {
        ++breaks;
        lastLiquid = k - 1;
        continue;
      }
      if (k > 0 && !std::isnan(rows[k - 1][0])) {
        EXPECT_GT(rows[k][0], rows[k - 1][0]) << "row " << k;
      }
      EXPECT_LT(rows[k][9], 0) << "dP/dV of the row at " << rows[k][0] << " cm3/mol";
    }
    size_t gaps = 0;
    for (size_t at = r.err.find("no rows from V = "); at != std::string::npos;
         at = r.err.find("no rows from V = ", at + 1))
      if (r.err.compare(r.err.find(": ", r.err.find(" cm3/mol", at)), 18, ": no phase there (") ==
          0)
        ++gaps;
    EXPECT_EQ(breaks, c.loop ? 1u : 0u);
    EXPECT_EQ(gaps, c.loop ? 1u : 0u) << r.err;
    // Keenan's liquid up to 22.7103 cm3/mol lies above its 1000 bar: those volumes are said
    // (Keenan's own pressure there, 1000 bar, bisected); they went unsaid
    if (c.words[1] == "Keenan") {
      EXPECT_NE(r.err.find("Isotherm at 600 K: no rows from V = 20 to 22.7103 cm3/mol: outside "
                           "the model's published range (up to 1573.15 K, up to 1000 bar)\n"),
                std::string::npos)
          << r.err;
      const auto keenan = modelNamed("Keenan");
      keenan->temperature(600);
      keenan->volume(22.7103e-6);
      keenan->calculate_pressure();
      EXPECT_NEAR(1e-5 * keenan->P, 1000, 0.1);
    }
    EXPECT_EQ(r.err.find("the curve ends there"), std::string::npos) << r.err;
    // to vmax itself (IAPWS-95 from vmin itself; Keenan's first states lie above its 1000 bar)
    EXPECT_NEAR(rows.back()[0], vmax, 1e-12 * vmax);
    if (c.Pend > 0) {
      EXPECT_NEAR(rows.front()[0], vmin, 1e-12 * vmin);
      EXPECT_NEAR(rows.back()[1], c.Pend, 2e-6 * c.Pend);
    }
    if (c.liquidSpinodal > 0) {
      // each branch at its spinodal, its step halved to it: within 1e-3 of a grid step (the
      // reference rounded to 6 digits)
      const double liquid = rows[lastLiquid][0], vapour = rows[lastLiquid + 2][0];
      EXPECT_NEAR(liquid, c.liquidSpinodal, 1e-3 * (g - 1) * c.liquidSpinodal + 5e-6 * liquid);
      EXPECT_NEAR(vapour, c.vapourSpinodal, 1e-3 * (g - 1) * c.vapourSpinodal + 5e-6 * vapour);
    }
  }
}

// Haar-Gallagher-Kell, Keenan and Hill answer only inside the range they serve, with status 1
// and one message naming it outside: before, HGK at 4500 K and 1 bar gave Cv 3408 J/(mol K)
// and at 300 K and 10000 bar 0.74 (IAPWS-95 61.56), Keenan at 3000 K Cv 6.5 and at 300 K and
// 5000 bar a negative thermal expansion (IAPWS-95 +4.43e-4 1/K), Hill at 3500 K cp 653, all
// with status 0. At the edges they serve they are water: IAPWS-95 (python3-iapws) density and
// Cv in the comments, within the model's accuracy there.
TEST(FluidCommandsProgram, WaterModelsOnlyInsideTheirRanges)
{
  const struct {
    std::vector<std::string> words;
    const char* range;  // the refusal names it; empty for a state served
    double rho, cv;     // IAPWS-95: kg/m3, J/(mol K)
    double drho, dcv;   // relative
  } cases[] = {
      {{"--model", "HaarGallagherKell", "TP", "4500", "1"}, "(up to 1273.15 K, up to 4000 bar)", 0, 0, 0, 0},
      {{"--model", "HaarGallagherKell", "TP", "300", "10000"}, "(up to 1273.15 K, up to 4000 bar)", 0, 0, 0, 0},
      {{"--model", "HaarGallagherKell", "TP", "300", "6000"}, "(up to 1273.15 K, up to 4000 bar)", 0, 0, 0, 0},
      {{"--model", "HaarGallagherKell", "TV", "300", "14.537"}, "up to 4000 bar", 0, 0, 0, 0},
      {{"--model", "Keenan", "TP", "3000", "1"}, "(up to 1573.15 K, up to 1000 bar)", 0, 0, 0, 0},
      {{"--model", "Keenan", "TP", "300", "5000"}, "(up to 1573.15 K, up to 1000 bar)", 0, 0, 0, 0},
      {{"--model", "Hill", "TP", "3500", "1"}, "(up to 1273.15 K, up to 10000 bar)", 0, 0, 0, 0},
      {{"--model", "Hill", "TP", "300", "12000"}, "(up to 1273.15 K, up to 10000 bar)", 0, 0, 0, 0},
      // 300 K and 4000 bar: 1125.6617 kg/m3, Cv 64.2034
      {{"--model", "HaarGallagherKell", "TP", "300", "4000"}, "", 1125.6617, 64.2034, 0.002, 0.02},
      // 300 K and 1000 bar: 1037.1915, 69.8118; 1573 K and 1 bar: 0.1377, 39.4858
      {{"--model", "Keenan", "TP", "300", "1000"}, "", 1037.1915, 69.8118, 0.001, 0.005},
      {{"--model", "Keenan", "TP", "1573", "1"}, "", 0.1377, 39.4858, 0.001, 0.01},
      // 1273 K and 10000 bar: 809.2803, 47.6423; 300 K and 10000 bar: 1237.5166, 61.5588
      {{"--model", "Hill", "TP", "1273", "10000"}, "", 809.2803, 47.6423, 0.005, 0.02},
      {{"--model", "Hill", "TP", "300", "10000"}, "", 1237.5166, 61.5588, 0.002, 0.01},
  };
  const std::regex rho(R"(-> rho\s+([-0-9.e+]+) kg/m3)");
  const std::regex cv(R"(cv\s+[-0-9.e+]+ J/kg/K\s+([-0-9.e+]+) J/mol/K)");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words[1] + " " + c.words[2] + " " + c.words[3] + " " + c.words[4]);
    TempDir dir(true);
    const ProgramRun r = runWithStatus(c.words);
    if (c.range[0]) {
      EXPECT_EQ(r.status, 1) << r.out;
      // Haar-Gallagher-Kell's bounds are this program's, Keenan's and Hill's their authors'
      const char* kind = c.words[1] == "HaarGallagherKell" ? "outside its range of validity"
                                                           : "outside its published range";
      EXPECT_NE(r.err.find(kind), std::string::npos) << r.err;
      EXPECT_NE(r.err.find(c.range), std::string::npos) << r.err;
      EXPECT_EQ(r.out.find("-> rho"), std::string::npos) << r.out;
      // the command's own failure says why, naming the model and its range (it said only
      // "could not be computed", the reason going to stderr once for the model object)
      const std::string failure = c.words[2] + ": the state at T = " + c.words[3] + " K and ";
      const std::size_t at = r.err.find(failure);
      ASSERT_NE(at, std::string::npos) << r.err;
      const std::string line = r.err.substr(at, r.err.find('\n', at) - at);
      // named by the model's own name, not by its stored name
      const std::string named = modelNamed(c.words[1])->getModelName();
      EXPECT_NE(line.find(named + " has no state at "), std::string::npos) << line;
      EXPECT_NE(line.find(c.range), std::string::npos) << line;
      continue;
    }
    ASSERT_EQ(r.status, 0) << r.err;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.out, m, rho)) << r.out;
    EXPECT_NEAR(std::stod(m[1]) / c.rho, 1, c.drho);
    ASSERT_TRUE(std::regex_search(r.out, m, cv)) << r.out;
    EXPECT_NEAR(std::stod(m[1]) / c.cv, 1, c.dcv);
  }
}

// A state exactly on a model's pressure bound lies in its range: before, the pressure computed
// back from the solved volume lay an ulp above it at about half the temperatures, so that
// HGK at 4000 bar refused 11 of 21 temperatures, Keenan at 1000 bar 10 and Hill at 10000 bar 10
// ("outside its published range"), and where served a stray "no state" line went to stderr.
// Densities of IAPWS-95 (python3-iapws) at the corners and inside.
TEST(FluidCommandsProgram, StatesOnAModelsPressureBoundAreServed)
{
  const struct {
    const char* model;
    const char* Pbound;  // bar
    const char* Tmax;    // K, the corner
    const char* range;   // what the refusal calls the range
  } bounds[] = {{"HaarGallagherKell", "4000", "1273.15", "outside its range of validity"},
                {"Keenan", "1000", "1573.15", "outside its published range"},
                {"Hill", "10000", "1273.15", "outside its published range"}};
  for (const auto& b : bounds) {
    std::vector<std::string> temperatures{b.Tmax, "298.15"};
    for (int k = 0; k <= 20; ++k)
      temperatures.push_back(std::to_string(300 + 47.5 * k));
    for (const std::string& T : temperatures) {
      SCOPED_TRACE(std::string(b.model) + " " + T + " K " + b.Pbound + " bar");
      TempDir dir(true);
      const ProgramRun r = runWithStatus({"--model", b.model, "TP", T, b.Pbound});
      // Hill's band without water's states (530-740 K) aside, every one is served, silently
      if (std::string(b.model) == "Hill" && std::stod(T) > 530 && std::stod(T) < 740)
        continue;
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(r.err.find("no state"), std::string::npos) << r.err;
      EXPECT_NE(r.out.find("-> rho"), std::string::npos) << r.out;
    }
    // a pressure past the bound is refused, the failure line saying why
    const std::string above = std::string(b.Pbound) + ".001";
    TempDir dir(true);
    const ProgramRun r = runWithStatus({"--model", b.model, "TP", "800", above});
    EXPECT_EQ(r.status, 1);
    const std::size_t at = r.err.find("the state at T = 800 K and P = ");
    ASSERT_NE(at, std::string::npos) << r.err;
    const std::string line = r.err.substr(at, r.err.find('\n', at) - at);
    EXPECT_NE(line.find(b.range), std::string::npos) << line;
  }
  // IAPWS-95 (python3-iapws): kg/m3; at their hot corners the older formulations lie 1.3 %
  // (Haar-Gallagher-Kell) and 0.6 % (Keenan) from it
  const struct {
    const char* model;
    const char *T, *P;
    double rho, tolerance;  // relative
  } states[] = {{"HaarGallagherKell", "298.15", "4000", 1126.5809, 0.002},
                {"HaarGallagherKell", "1273.15", "4000", 532.7969, 0.015},
                {"Keenan", "800", "1000", 482.2255, 0.005},
                {"Keenan", "1573.15", "1000", 134.6285, 0.008},
                {"Hill", "1273.15", "10000", 809.2287, 0.005}};
  const std::regex rho(R"(-> rho\s+([-0-9.e+]+) kg/m3)");
  for (const auto& s : states) {
    SCOPED_TRACE(std::string(s.model) + " " + s.T + " K " + s.P + " bar");
    TempDir dir(true);
    const ProgramRun r = runWithStatus({"--model", s.model, "TP", s.T, s.P});
    ASSERT_EQ(r.status, 0) << r.err;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.out, m, rho)) << r.out;
    EXPECT_NEAR(std::stod(m[1]) / s.rho, 1, s.tolerance);
  }
}

// A saturation pressure outside the temperatures where the model gives saturated water and
// steam says why, with that range (before: "no saturation pressure at T = 200 K" alone).
// IAPWS-95's, Haar-Gallagher-Kell's and Saul and Wagner's saturated water ends where the
// supercooled liquid's spinodal reaches the saturation pressure; below it psat failed without
// a word (230 K). IAPWS-95 evaluated with python3-iapws: the liquid spinodal lies at
// -0.00447 bar at 233.593 K and at +0.1009 bar at 233.59 K, crossing the saturation pressure
// (1.9767e-4 bar) at 233.5929 K; the saturated liquid at 234 K is 963.30 kg/m3.
// Saturation curve files hold no two rows whose temperatures print alike: before, the curve of
// IAPWS-95 ended in three rows at 233.593 K, Keenan's in three at 230 K, their liquid volumes
// apart in the fourth digit.
// psat at the model's own critical temperature is the critical state, as water-magma gives it
// (before: exit 1, "up to its critical temperature, 647.096 K; none at 647.096 K"). IAPWS-95's
// critical point is 647.096 K, 22.064 MPa, 322 kg/m3 (55.9480 cm3/mol).
TEST(FluidCommandsProgram, SaturationPressureAtTheCriticalTemperature)
{
  TempDir dir(true);
  const ProgramRun r = runWithStatus({"psat", "647.096"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::regex line(R"(Psat\(647\.096 K\) = ([0-9.eE+-]+) bar  Vl ([0-9.eE+-]+) cm3/mol  )"
                        R"(Vv ([0-9.eE+-]+) cm3/mol)");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(r.out, m, line)) << r.out;
  EXPECT_NEAR(kaldux::atofC(m[1].str().c_str()), 220.64, 1e-5) << "the critical pressure";
  EXPECT_NEAR(kaldux::atofC(m[2].str().c_str()), 55.9480, 1e-3) << "the critical volume";
  EXPECT_EQ(m[2].str(), m[3].str()) << "liquid and steam are one";
  // each model at its own critical temperature as crit prints it, to ten decimals (before:
  // HGK, Duan and Saul-Wagner "too close", Keenan and Anderko "none at" that temperature), is
  // the model's own critical state: its pressure and volume, read from the model, liquid and
  // steam one; Hill's lies in its band without water's states (530 to 740 K). Where the model's
  // own point lies above water's, 647.096 K (HGK, Keenan, Anderko H2O, Duan), water has no
  // saturation there: refused with why
  const std::regex pair(R"(Psat\([0-9.]+ K\) = ([0-9.eE+-]+) bar  Vl ([0-9.eE+-]+) cm3/mol  )"
                        R"(Vv ([0-9.eE+-]+) cm3/mol)");
  for (const tavol::WaterModelInfo& info : tavol::waterModels()) {
    SCOPED_TRACE(info.storedName);
    const std::unique_ptr<kaldux::WaterEOS> w = tavol::createWaterModel(info.number);
    ASSERT_TRUE(w);
    const double Tc = w->criticalTemperature;
    if (Tc > info.notWaterFrom && Tc < info.notWaterTo)
      continue;
    const ProgramRun at =
        runWithStatus({"--model", info.storedName, "psat", kaldux::formatC("%.10f", Tc)});
    if (Tc > kaldux::WaterEOS::kTc) {
      EXPECT_EQ(at.status, 1) << at.out;
      EXPECT_NE(at.err.find("water has no saturation above its critical temperature, 647.096 K"), std::string::npos) << at.err;
      EXPECT_EQ(at.out.find("Psat("), std::string::npos) << at.out;
      continue;
    }
    // Saul and Wagner's pairs from 646.6357 K up are none of water's: so is its critical pair
    if (std::string(info.storedName) == "SaulWagner") {
      EXPECT_EQ(at.status, 1) << at.out;
      EXPECT_NE(at.err.find("its critical state is refused as the pair 0.01 K below it"),
                std::string::npos)
          << at.err;
      continue;
    }
    ASSERT_EQ(at.status, 0) << at.err;
    ASSERT_TRUE(std::regex_search(at.out, m, pair)) << at.out;
    // printed to ten digits
    const double Pc = 1e-5 * w->criticalPressure, Vc = 1e6 * w->Vc;
    EXPECT_NEAR(kaldux::atofC(m[1].str().c_str()), Pc, 1e-9 * Pc) << "the critical pressure";
    EXPECT_NEAR(kaldux::atofC(m[2].str().c_str()), Vc, 1e-7 * Vc) << "the critical volume";
    EXPECT_EQ(m[2].str(), m[3].str()) << "liquid and steam are one";
    if (info.number == tavol::kReferenceWaterModel) {
      // the published point of IAPWS-95: 647.096 K, 22.064 MPa, 322 kg/m3
      EXPECT_NEAR(Tc, 647.096, 1e-9);
      EXPECT_NEAR(Pc, 220.64, 1e-9);
      EXPECT_NEAR(Vc, 18.015268 / 0.322, 1e-9);
    }
  }
  // water alone in the brines is the model of pure water, whose critical temperature, 648.619
  // K, lies above water's: no saturation there (before: its critical state, a saturation above
  // 647.096 K, where water is one fluid)
  for (const char* model : {"AnderkoPitzer", "hn", "hk", "hnc"}) {
    SCOPED_TRACE(model);
    const ProgramRun at = runWithStatus({"--model", model, "psat", "648.6193307498"});
    EXPECT_EQ(at.status, 1);
    EXPECT_NE(at.err.find("water has no saturation above its critical temperature, 647.096 K"),
              std::string::npos)
        << at.err;
    EXPECT_NE(at.err.find("(its own equation's critical point, 648.6193307 K, lies above "
                          "water's); none at 648.6193307 K"),
              std::string::npos)
        << at.err;
  }
}

TEST(FluidCommandsProgram, SaturationRangeAndNoRepeatedRows)
{
  const struct {
    std::vector<std::string> words;
    const char* message;
  } refused[] = {
      {{"psat", "200"}, "no saturation at 200 K: the saturated states of the model begin at "
                        "233.5929 K"},
      {{"psat", "700"}, "from 233.5929 K (supercooled below the triple point of water, 273.16 K) "
                        "up to its critical temperature, 647.096 K; none at 700 K"},
      {{"psat", "700"}, "up to its critical temperature, 647.096 K; none at 700 K"},
      // just beyond the critical-point window (Tc (1 + 1e-11)), which crit's 647.0960000002 K
      // lies within: named with the digits that tell it from Tc (before: "647.096 K" in both)
      {{"psat", "647.09600000647"}, "no saturation pressure at T = 647.09600000647 K (Wagner & "
                                    "Pruss gives"},
      {{"psat", "647.09600000647"}, "up to its critical temperature, 647.096 K; none at "
                                    "647.09600001 K"},
      // above 647.0960000002318 K, the equation's own critical temperature, which is served as
      // the critical point with its rounding (before: the bound named 647.096 K, below both)
      {{"psat", "647.0960000003"}, "up to its critical temperature, 647.0960000002"},
      {{"psat", "647.0960000003"}, "; none at 647.0960000003 K"},
      // above water's critical temperature, below Keenan's own 647.2449888609 K, none (before:
      // served up to its own); its pairs end at 645.7387546 K, its liquid above past water's
      // spinodal
      {{"--model", "Keenan", "psat", "650"},
       "water has no saturation above its critical temperature, 647.096 K: Keenan gives "
       "saturated water and steam from 233.5929 K (supercooled below the triple point of "
       "water, 273.16 K) up to 645.7387546 K"},
      {{"--model", "Hill", "psat", "800"}, "up to 530 K; none at 800 K"},
      // bounds above the triple point are no supercooled water (before: "from 394.81 K
      // (supercooled below the triple point ...)")
      {{"--model", "AnderkoPitzer", "psat", "700"},
       "saturated water and steam from 399.28 K up to 643.1988162 K"},
      {{"--model", "Duan", "psat", "700"},
       "saturated water and steam from 501.21 K up to 635.3327556 K"},
      // said to begin at 230 K, Keenan's and Hill's were served below (0.000111 bar at 228 K);
      // they begin where water's liquid spinodal meets the saturation pressure (Keenan's
      // saturated liquid also has a Cv below 3R up to 231.476 K)
      {{"--model", "Keenan", "psat", "228"},
       "no saturation at 228 K: the saturated states of the model begin at 233.5929 K"},
      {{"--model", "Keenan", "psat", "231"},
       "no saturation at 231 K: the saturated states of the model begin at 233.5929 K"},
      {{"--model", "Hill", "psat", "229.9"},
       "no saturation at 229.9 K: the saturated states of the model begin at 233.5929 K"},
      {{"--model", "hnc", "x", "0", "1", "psat", "600"},
       "CH4 alone lies above its critical temperature"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.words[c.words.size() - 1]);
    TempDir dir(true);
    const ProgramRun r = runWithStatus(c.words);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // the solve's trials say nothing of their own (before: "Saturation start volumes of CH4 at
    // 600 K: no liquid-vapour pair ..." above the refusal of CH4 alone in hnc)
    EXPECT_EQ(r.err.find("Saturation start volumes"), std::string::npos) << r.err;
  }
  // IAPWS-95 at 233.6 K (python3-iapws): 1.97821e-4 bar, saturated liquid 959.388 kg/m3
  // (18.778 cm3/mol); the other two are saturated there, their own liquids near the spinodal
  const struct {
    const char* model;
    const char* lowest;  // K, as the refusal names it
    double T;            // K: just above it, saturated
    double Vl;           // cm3/mol, IAPWS-95's where it is the model (0: not compared)
  } ends[] = {{"WagnerPruss", "233.5929", 233.6, 18.778},
              {"HaarGallagherKell", "239.0656", 239.07, 0},
              {"SaulWagner", "234.1241", 234.13, 0},
              // their own liquids reach further, water's ends there (they served 230 K)
              {"Keenan", "233.5929", 233.6, 0},
              {"Hill", "233.5929", 233.6, 0}};
  for (const auto& e : ends) {
    SCOPED_TRACE(e.model);
    for (const char* T : {"230", "233"}) {
      TempDir dir(true);
      const ProgramRun r = runWithStatus({"--model", e.model, "psat", T});
      EXPECT_EQ(r.status, 1);
      EXPECT_NE(r.err.find(std::string("no saturation at ") + T +
                           " K: the saturated states of the model begin at " + e.lowest +
                           " K, where the liquid"),
                std::string::npos)
          << r.err;
      EXPECT_NE(r.err.find("reaches the saturation pressure"), std::string::npos)
          << r.err;
    }
    TempDir dir(true);
    const ProgramRun r = runWithStatus({"--model", e.model, "psat", std::to_string(e.T)});
    ASSERT_EQ(r.status, 0) << r.err;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.out, m, std::regex(R"(Vl ([0-9.]+) cm3/mol)"))) << r.out;
    if (e.Vl > 0) {
      EXPECT_NEAR(kaldux::atofC(m[1].str().c_str()), e.Vl, 0.002);
    }
    // the curve ends there and says so
    const ProgramRun curve = runWithStatus({"--model", e.model, "sat", "x"});
    ASSERT_EQ(curve.status, 0) << curve.err;
    EXPECT_NE(curve.err.find(std::string("Saturation curve: no saturation at ")),
              std::string::npos)
        << curve.err;
    EXPECT_NE(curve.err.find(std::string("begin at ") + e.lowest + " K"), std::string::npos)
        << curve.err;
  }
  for (const char* model : {"WagnerPruss", "Keenan", "HaarGallagherKell", "SaulWagner", "Hill"}) {
    SCOPED_TRACE(model);
    TempDir dir(true);
    const ProgramRun r = runWithStatus({"--model", model, "sat", "x"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<double> temperatures;
    for (const std::string& line : curvefiles::lines(curvefiles::readFile("satux"))) {
      const std::vector<double> v = curvefiles::numbers(line);
      if (v.size() >= 28)
        temperatures.push_back(v[3]);
    }
    ASSERT_GT(temperatures.size(), 290u);
    char before[32] = "", now[32];
    for (double T : temperatures) {
      std::snprintf(now, sizeof now, "%g", T);
      EXPECT_STRNE(now, before) << "two rows at " << now << " K";
      std::snprintf(before, sizeof before, "%s", now);
    }
  }
}

// A refused saturation names the temperature as asked and the start as the model takes it:
// before, Saul and Wagner at 234.12401 K was refused as "no saturation at 234.124 K ... begin at
// 234.124 K", and IAPWS-95 at 233.5925 K as "at 233.593 K ... begin at 233.593 K", the start
// printed one the model refuses. The start printed is taken, and saturated there.
TEST(FluidCommandsProgram, ASaturationStartPrintedIsOneTheModelTakes)
{
  const struct {
    const char* model;
    const char* below;  // K, just below the model's start
  } cases[] = {{"WagnerPruss", "233.5925"},
               {"SaulWagner", "234.12401"},
               {"SaulWagner", "234.124"},
               {"HaarGallagherKell", "239.06559"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + c.below);
    TempDir dir(true);
    const ProgramRun r = runWithStatus({"--model", c.model, "psat", c.below});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(std::string("no saturation at ") + c.below + " K:"), std::string::npos)
        << r.err;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.err, m, std::regex(R"(begin at ([0-9.]+) K)"))) << r.err;
    EXPECT_GT(std::stod(m[1]), std::stod(c.below));
    const ProgramRun start = runWithStatus({"--model", c.model, "psat", m[1]});
    EXPECT_EQ(start.status, 0) << start.err;
    EXPECT_NE(start.out.find("Vl "), std::string::npos) << start.out;
  }
}

// IAPWS-95's saturation next to its lowest temperature (233.5929 K, where its liquid's spinodal
// meets the saturation pressure): the liquid's dP/dV falls to -3e11 Pa mol/m3 and its pressure
// rounds to 3e-4 Pa, a thousand times the nominal, which the digits held did not count; at
// 233.59291 K dHvap printed 47102.92622 for 47102.9262251. Every digit printed is true.
TEST(FluidCommandsProgram, SaturationDigitsNextToTheLowestTemperatureAreTrue)
{
  const struct {
    const char* T;
    double P, Vl, Vv, dHvap;  // bar, cm3/mol, J/mol
  } cases[] = {
      // IAPWS-95 solved in mpmath to 45 digits (equal P and G of both phases)
      {"233.5929", 1.9767550079704123e-4, 18.788631149366257, 98244784.169247466,
       47103.017820641033},
      {"233.59291", 1.9767570604528501e-4, 18.788519822993494, 98244686.362489221,
       47102.926225097144},
      {"233.593", 1.9767755327451758e-4, 18.787839020285690, 98243806.113270883,
       47102.365300383449},
      {"233.595", 1.9771860462130124e-4, 18.783101172336193, 98224248.365163988,
       47098.424382827872},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.T);
    TempDir dir(true);
    const ProgramRun r = runWithStatus({"psat", c.T});
    ASSERT_EQ(r.status, 0) << r.err;
    expectPrintedDigits(r.out, "P", R"(= (\S+) bar)", c.P);
    expectPrintedDigits(r.out, "Vl", R"(Vl (\S+) cm3/mol)", c.Vl);
    expectPrintedDigits(r.out, "Vv", R"(Vv (\S+) cm3/mol)", c.Vv);
    expectPrintedDigits(r.out, "dHvap", R"(dHvap (\S+) J/mol)", c.dHvap);
  }
}

// Hill's critical point (690.04 K) lies in the band the model refuses (530-740 K): its gas
// spinodal wrote 20 rows from 690 down to 680.5 K there, with no speed of sound, while TV
// refuses each such state. Its branches write no such state; a branch left with none writes
// nothing and says so.
TEST(FluidCommandsProgram, ASpinodalWritesNoStateTheModelRefuses)
{
  TempDir dir(true);
  const ProgramRun r = runWithStatus({"--model", "Hill", "spino", "A", "B"});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("leaves out the states the model itself refuses"), std::string::npos)
      << r.err;
  for (const char* name : {"spinoA", "spinoB"}) {
    std::ifstream in(dir.file(name));
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    for (const std::string& line : curvefiles::lines(text)) {
      const std::vector<double> v = curvefiles::numbers(line);
      if (!v.empty()) {
        EXPECT_FALSE(v[0] > 530 && v[0] < 740) << name << ": " << line;
      }
    }
  }
}

// A model's spinodal is its equation's own, written up to the hottest saturated pair the model
// serves, where its saturation curve ends: Duan's liquid spinodal wrote rows up to 646.756 K /
// 204.62 bar beyond its hottest pair (635.3327556 K), Anderko H2O's, HGK's and Keenan's 2-7 rows
// each. Each hottest pair lies where the model's liquid meets IAPWS-95's liquid spinodal
// (python3-iapws: 182.975, 209.054, 217.852, 216.813 bar at those temperatures); Saul and
// Wagner's pairs end at 646.6357 K, below its critical point. IAPWS-95's curve keeps its
// critical row, 647.096 K.
TEST(FluidCommandsProgram, ASpinodalEndsAtTheHottestSaturatedPairServed)
{
  const struct {
    const char* model;
    double hottest;  // K, the hottest saturated pair the model serves
    const char* said;
  } cases[] = {
      {"Duan", 635.3327556, "written up to its hottest served saturated pair, at 635.332"},
      {"AnderkoPitzer", 643.1988162, "written up to its hottest served saturated pair, at 643.198"},
      {"HaarGallagherKell", 646.0986155,
       "written up to its hottest served saturated pair, at 646.098"},
      {"Keenan", 645.7387546, "written up to its hottest served saturated pair, at 645.738"},
      {"SaulWagner", 646.6357, "written up to its hottest served saturated pair, at 646.635"},
      {"WagnerPruss", 647.096, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    TempDir dir(true);
    const ProgramRun r = runWithStatus({"--model", c.model, "spino", "L", "G"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("writes no state the model refuses"), std::string::npos) << r.err;
    for (const char* name : {"spinoL", "spinoG"}) {
      double top = 0;
      std::size_t rows = 0;
      for (const std::string& line : curvefiles::lines(curvefiles::readFile(name))) {
        const std::vector<double> v = curvefiles::numbers(line);
        if (v.size() < 3 || !(v[0] > 0))
          continue;
        ++rows;
        top = std::max(top, v[0]);
      }
      EXPECT_GT(rows, 100u) << name;
      // no row past the hottest pair (to the file's six decimals), none above 647.096 K; the
      // curve reaches to within its step of 0.5 K
      EXPECT_LE(top, c.hottest + 1e-6) << name;
      EXPECT_LE(top, 647.096 + 1e-6) << name;
      EXPECT_GT(top, c.hottest - 0.5) << name;
    }
  }
}

// A model's critical pair is judged as the pairs next to it: Saul and Wagner's (647.067 K,
// 220.6134 bar, 55.948 cm3/mol) was served by psat (status 0) and wrote the first row of its
// saturation file after a gap from 646.636 K, while its pairs from 646.6357 K up are refused (at
// 647.067 K IAPWS-95's vapour ends at 220.563 bar, python3-iapws, below its critical pressure).
// IAPWS-95's own critical point is water's.
TEST(FluidCommandsProgram, AModelsCriticalPairIsJudgedAsAnyPair)
{
  const struct {
    const char* model;
    const char* T;
    int status;
    const char* said;
  } cases[] = {
      {"SaulWagner", "647.0670000896", 1,
       "its critical state is refused as the pair 0.01 K below it: its saturated vapour is "
       "refused: water has no vapour at 373.91 \u00b0C above "},
      {"WagnerPruss", "647.096", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    TempDir dir(true);
    const ProgramRun r = runWithStatus({"--model", c.model, "psat", c.T});
    EXPECT_EQ(r.status, c.status) << r.out << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    if (c.status == 1) {
      EXPECT_NE(r.err.find("serves saturated pairs up to 646.6357 K"), std::string::npos) << r.err;
      EXPECT_EQ(r.out.find("Psat("), std::string::npos) << r.out;
    }
  }
  // the saturation file ends at the hottest pair served
  TempDir dir(true);
  const ProgramRun curve = runWithStatus({"--model", "SaulWagner", "sat", "x"});
  ASSERT_EQ(curve.status, 0) << curve.err;
  double hottest = 0;
  for (const std::string& line : curvefiles::lines(curvefiles::readFile("satux"))) {
    const std::vector<double> v = curvefiles::numbers(line);
    if (v.size() >= 28)
      hottest = std::fmax(hottest, v[3]);
  }
  // 646.6357913 K, printed to three decimals
  EXPECT_GT(hottest, 646.6);
  EXPECT_LE(hottest, 646.6365);
}

// The brine's spinodals reach the lowest temperature of its published range, 573.15 K: both
// branches were discarded there as failed ("no point found below it (the lowest temperature is
// 230.00 K)"), their sound rows lost. A branch ends at that edge, written, and says so. Its
// last row stopped above the edge (573.62 K), where the binary spinodal steps to it: now it lies
// at the edge, as there.
TEST(FluidCommandsProgram, ASpinodalEndsAtItsModelsRange)
{
  TempDir dir(true);
  const ProgramRun r = runWithStatus({"--model", "hn", "spino", "A", "B"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("the lowest temperature of the model's published range (573.15 K)"),
            std::string::npos)
      << r.err;
  for (const char* name : {"spinoA", "spinoB"}) {
    std::ifstream in(dir.file(name));
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    double lowest = 1e9;
    std::size_t rows = 0;
    for (const std::string& line : curvefiles::lines(text)) {
      const std::vector<double> v = curvefiles::numbers(line);
      if (v.size() < 3 || !(v[0] > 0))
        continue;
      ++rows;
      lowest = std::min(lowest, v[0]);
    }
    EXPECT_GT(rows, 100u) << name;
    EXPECT_GE(lowest, 573.15) << name;
    EXPECT_LT(lowest, 574.2) << name;
    EXPECT_EQ(lowest, 573.15) << name;
  }
}

// Water stretched to negative pressure is served as a metastable liquid (the metastability
// panel's stretched liquid, the liquid spinodal at negative pressure): TV on IAPWS-95 at 300 K
// and 18.2 cm3/mol gives -146.04 bar (python3-iapws: -146.036 bar). The salt-water brine
// follows the same rule, and both now say the state is metastable (before, either was
// printed as any state, status 0, without a word); a state at positive pressure says nothing.
TEST(FluidCommandsProgram, AStretchedLiquidIsServedAsMetastableOnEveryModel)
{
  const std::regex pressure(R"(\*\* P\s+([-0-9.e+]+) bar)");
  const struct {
    std::vector<std::string> words;
    double P;  // bar: the reference's, or only its sign (+1, -1)
    double tolerance;
  } cases[] = {
      {{"TV", "300", "18.2"}, -146.036, 0.01},
      {{"--model", "HaarGallagherKell", "TV", "300", "18.2"}, -146.036, 3},
      {{"--model", "hn", "x", "0.05", "TV", "600", "26"}, -1, 0},
      {{"TV", "300", "18"}, 1, 0},
      {{"--model", "hn", "x", "0.05", "TV", "600", "24"}, 1, 0},
  };
  for (const auto& c : cases) {
    std::string asked;
    for (const std::string& w : c.words)
      asked += w + " ";
    SCOPED_TRACE(asked);
    TempDir dir(true);
    const ProgramRun r = runWithStatus(c.words);
    ASSERT_EQ(r.status, 0) << r.err;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.out, m, pressure)) << r.out;
    const double P = std::stod(m[1]);
    if (c.tolerance > 0)
      EXPECT_NEAR(P, c.P, c.tolerance);
    else
      EXPECT_GT(P * c.P, 0) << P;
    const bool said = r.out.find("This state is metastable: a liquid stretched") != std::string::npos;
    EXPECT_EQ(said, P <= 0) << r.out;
  }
}

// The brine with methane has no value below 573.1 K, where its H2O-salt factors (a power of
// 0.001 T - 0.5731) have none: TP and TV there failed with "could not be computed" alone, and
// now say why. Above, it answers (no upper bound of its range is stated).
TEST(FluidCommandsProgram, TheBrineWithMethaneSaysWhereItsFactorsEnd)
{
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"--model", "hnc", "TP", "500", "100"},
        std::vector<std::string>{"--model", "hnc", "x", "0.05", "0.01", "TV", "500", "30"}}) {
    SCOPED_TRACE(words[2] + " " + words[words.size() - 3]);
    TempDir dir(true);
    const ProgramRun r = runWithStatus(words);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(": the state at T = 500 K and "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("H2O-NaCl-CH4 has no state at 500 K"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("outside its range of validity (from 573.1 K): below 573.1 K its "
                         "H2O-salt factors have no value"),
              std::string::npos)
        << r.err;
  }
  TempDir dir(true);
  const ProgramRun r = runWithStatus({"--model", "hnc", "x", "0.05", "0.01", "TP", "700", "500"});
  EXPECT_EQ(r.status, 0) << r.err;
}

// A component alone whose critical point lies outside the model's published range has no
// critical point or saturation there, and the refusal says so: pure CH4 in H2O-NaCl-CH4
// (range from 573.1 K; CH4 critical near 190.6 K) and pure NaCl in the brine (573.15 to
// 1073.15 K; NaCl critical near 2167 K). Before: crit "the search from 648.6 K ... finds
// none", psat "the critical search ... finds no critical point of its CH4 (NaCl)". The note on
// the H2O-salt factors is said only where water and salt are both present.
TEST(FluidCommandsProgram, AComponentWhoseCriticalPointLiesOutsideTheRangeSaysSo)
{
  constexpr char kCH4[] = "CH4 alone lies above its critical temperature (near 190.6 K) in the "
                          "whole range of validity of H2O-NaCl-CH4 (from 573.1 K)";
  constexpr char kNaCl[] = "the critical point of NaCl alone (near 2167 K) lies outside the "
                           "published range of H2O-NaCl (573.15 to 1073.15 K, up to 5000 bar)";
  constexpr char kRange[] = "H2O-NaCl-CH4 has no state at 500 K and 100 bar, outside its "
                            "range of validity (from 573.1 K)";
  constexpr char kSaltNote[] = "H2O-salt factors";
  struct Case {
    const char* what;
    std::vector<std::string> words;
    const char* said;
    bool saltNote;
  } cases[] = {
      {"crit of CH4 alone", {"--model", "hnc", "x", "0", "1", "crit", "c"}, kCH4, false},
      {"psat of CH4 alone", {"--model", "hnc", "x", "0", "1", "psat", "600"}, kCH4, false},
      {"TP of CH4 alone below the range", {"--model", "hnc", "x", "0", "1", "TP", "500", "100"},
       kRange, false},
      {"TP of the brine with methane below the range",
       {"--model", "hnc", "x", "0.05", "0.01", "TP", "500", "100"}, kRange, true},
      {"crit of NaCl alone in the brine", {"--model", "hn", "x", "1", "crit", "c"}, kNaCl, false},
      // the curves traced from that point say where it lies (before: "Cannot find the critical
      // point", and the spinodals "no critical point found from T = 648.6 K", water's guess)
      {"sat of NaCl alone in the brine", {"--model", "hn", "x", "1", "sat", "c"},
       "Cannot find the critical point: the critical point sought near 2167 K lies outside the "
       "published range of H2O-NaCl (573.15 to 1073.15 K, up to 5000 bar)",
       false},
      {"spino of KCl alone in the brine", {"--model", "hk", "x", "1", "spino", "c", "d"},
       "no critical point found from T = 2271 K, V = 0.000218 m3/mol (the critical point sought "
       "near 2271 K lies outside the published range of H2O-KCl",
       false},
      {"sat of CH4 alone", {"--model", "hnc", "x", "0", "1", "sat", "c"},
       "the critical point sought near 190.6 K lies outside the range of validity of "
       "H2O-NaCl-CH4 (from 573.1 K)",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir(true);
    const ProgramRun r = runWithStatus(c.words);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(kSaltNote) != std::string::npos, c.saltNote) << r.err;
    EXPECT_EQ(r.err.find("finds no"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("finds none"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("critc")));
  }
}

// A component alone in a mixture model is that component's model: what the one-component model
// serves, the mixture's gives at the same words, line for line, inside the mixture's range.
// Before, NaCl and KCl alone in the brines were refused psat at 620 and 1000 K ("its saturated
// states are solved from that point: the model gives neither": the saturation solve equated
// the fugacities of the absent water), NaCl alone in H2O-NaCl-CH4 psat at 620 K without a
// reason, and its critical point searched from water's guesses ("the search from 648.6 K and
// 61.74 cm3/mol finds none"). Below 573.15 K the brine has no state and says so.
TEST(FluidCommandsProgram, AComponentAloneInAMixtureModelIsThatComponentsModel)
{
  const struct {
    const char* what;
    std::vector<std::string> mixture, pure;
  } cases[] = {
      {"NaCl in H2O-NaCl at 620 K", {"--model", "hn", "x", "1", "psat", "620"},
       {"--model", "NaCl", "psat", "620"}},
      {"NaCl in H2O-NaCl at 1000 K", {"--model", "hn", "x", "1", "psat", "1000"},
       {"--model", "NaCl", "psat", "1000"}},
      {"KCl in H2O-KCl at 620 K", {"--model", "hk", "x", "1", "psat", "620"},
       {"--model", "KCl", "psat", "620"}},
      {"NaCl in H2O-NaCl-CH4 at 620 K", {"--model", "hnc", "x", "1", "0", "psat", "620"},
       {"--model", "NaCl", "psat", "620"}},
      {"the critical point of NaCl in H2O-NaCl-CH4", {"--model", "hnc", "x", "1", "0", "crit", "c"},
       {"--model", "NaCl", "crit", "c"}},
      {"NaCl in H2O-NaCl-CH4 at its critical temperature",
       {"--model", "hnc", "x", "1", "0", "psat", "2166.8479063399"},
       {"--model", "NaCl", "psat", "2166.8479063399"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir(true);
    const ProgramRun pure = runWithStatus(c.pure);
    ASSERT_EQ(pure.status, 0) << pure.err;
    const ProgramRun mixture = runWithStatus(c.mixture);
    ASSERT_EQ(mixture.status, 0) << mixture.err;
    // the report up to its timing line
    EXPECT_EQ(mixture.out.substr(0, mixture.out.find("Time")),
              pure.out.substr(0, pure.out.find("Time")));
  }
  TempDir dir(true);
  const ProgramRun below = runWithStatus({"--model", "hn", "x", "1", "psat", "500"});
  EXPECT_EQ(below.status, 1);
  EXPECT_NE(below.err.find("H2O-NaCl has no state at 500 K, outside its published range"),
            std::string::npos)
      << below.err;
}

// The two branches of a spinodal are one result. A folder at one branch's name ended the command
// with status 1 after the other branch had replaced its earlier file, and Hill, which has no gas
// spinodal, wrote its liquid branch with status 1. Now neither file is put in place: every
// earlier file keeps its content, no temporary is left, and the reason is said.
TEST(FluidCommandsProgram, SpinodalBranchesArePutInPlaceTogether)
{
  const std::string earlier = "OLD\n";
  const struct {
    const char* what;
    std::vector<std::string> words;
    const char* folder;   // planted at this name
    const char* earlier;  // an earlier file of this name
    const char* said;
    const char* why = nullptr;  // the branch that failed, where one did
  } cases[] = {
      {"spinox, a folder at the vapour branch's name",
       {"--model", "hn", "spinox", "660.6", "56.09", "0.002501", "Lz", "Gz"}, "spinotGz",
       "spinotLz", "Cannot write spinotGz: it is a folder"},
      {"spino, a folder at the liquid branch's name", {"spino", "L", "G"}, "spinoL", "spinoG",
       "Cannot write spinoL: it is a folder"},
      {"Hill has no gas spinodal", {"--model", "Hill", "spino", "L", "G"}, nullptr, "spinoL",
       "the model has no gas spinodal",
       "Spinodals: the gas branch failed, and the two branches are one result: neither spinoL "
       "nor spinoG is written"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir(true);
    std::vector<std::string> expected = {c.earlier};
    if (c.folder) {
      std::filesystem::create_directory(dir.file(c.folder));
      expected.push_back(c.folder);
    }
    std::sort(expected.begin(), expected.end());
    curvefiles::writeFile(dir.file(c.earlier), earlier);
    const ProgramRun r = runWithStatus(c.words);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    if (c.why) {
      EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
    }
    EXPECT_EQ(curvefiles::readFile(dir.file(c.earlier)), earlier);
    EXPECT_EQ(listing(dir.path()), expected);
    EXPECT_EQ(r.out.find("Done"), std::string::npos) << r.out;
  }
}

// A branch that landed on another point of the stability condition wrote it as its next row
// with status 0: H2O-NaCl's vapour branch went from its critical row (750.79 K, 518.16 bar,
// 39.53 cm3/mol) to 749.79 K, 192.56 bar and 211.87 cm3/mol. That point is the vapour branch's,
// which runs up in T from the critical point to 934 K and down again: it is followed along the
// curve to 573.15 K. At x1 0.127513 the branch leaves the model's range at once (critical row
// 1073.15 K) and is lost outside it: the file holds the critical row and the end is said. Every
// step between written rows is one that the step in T explains.
TEST(FluidCommandsProgram, SpinodalBranchEndsBeforeAJumpToAnotherRoot)
{
  const struct {
    std::vector<std::string> words;
    const char* said;
  } cases[] = {
      {{"--model", "hn", "spinox", "750.8", "39.53", "0.027", "L2", "G2"},
       "the vapour branch ends at T = 573.15 K, the lowest temperature"},
      {{"--model", "hn", "spinox", "1073.15", "35.3175", "0.127513", "L2", "G2"},
       "the vapour branch runs up in T from the critical point out of the model's published "
       "range and is lost there"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words[3]);
    TempDir dir(true);
    const ProgramRun r = runWithStatus(c.words);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("lies on another root"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("Done"), std::string::npos) << r.out;
    for (const char* name : {"spinotL2", "spinotG2"}) {
      std::vector<std::vector<double>> rows;
      for (const std::string& line : curvefiles::lines(curvefiles::readFile(dir.file(name))))
        if (const std::vector<double> v = curvefiles::numbers(line); v.size() == 12)
          rows.push_back(v);
      ASSERT_GE(rows.size(), 1u) << name;
      for (size_t k = 1; k < rows.size(); ++k) {
        // 1 K steps: the branch moves by well under a tenth in V and 50 bar in P
        EXPECT_LT(std::fabs(rows[k][2] - rows[k - 1][2]), 0.1 * rows[k - 1][2])
            << name << " at " << rows[k][0] << " K";
        EXPECT_LT(std::fabs(rows[k][1] - rows[k - 1][1]), 50) << name << " at " << rows[k][0]
                                                              << " K";
      }
    }
  }
}

// At fixed composition the salt-water spinodal D2 = A_VV A_xx - A_xV^2 = 0 is one curve in
// (T, V) whose critical point is not its hottest point: sampled on a grid, the vapour side runs
// from the critical row up in T (x1 0.05: from 880.04 K and 38.1 cm3/mol to 1051 K and about
// 70 cm3/mol) and down again past 210 cm3/mol at 879 K. The vapour file held the critical row
// alone, the next point (210 cm3/mol) said to lie on another root, status 0. Now the branch is
// followed along the curve to 573.15 K. Checked with the model's own determinant: every row
// lies on D2 = 0 to its printed digits, rows follow one another by at most a kelvin and 2 % in
// V, and below the critical temperature each row is the largest root, the fluid stable (D2 > 0)
// from there to 20 times its volume.
TEST(FluidCommandsProgram, BinaryVapourSpinodalRunsUpInTFromTheCriticalPoint)
{
  const struct {
    const char* model;
    const char *T, *V, *x;
    double hottest;  // K, the curve's highest T that the file must reach at least
  } cases[] = {
      {"hn", "810", "36.6", "0.05", 1050},   {"hn", "900", "40", "0.1", 1073},
      {"hn", "700", "50", "0.01", 755},      {"hn", "750.8", "39.53", "0.027", 930},
      {"hk", "760", "30.5", "0.02", 800},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " x1 " + c.x);
    TempDir dir(true);
    const ProgramRun r = runWithStatus({"--model", c.model, "spinox", c.T, c.V, c.x, "L", "G"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("the vapour branch ends at T = 573.15 K"), std::string::npos) << r.err;
    std::vector<std::vector<double>> rows;
    for (const std::string& line : curvefiles::lines(curvefiles::readFile(dir.file("spinotG"))))
      if (const std::vector<double> v = curvefiles::numbers(line); v.size() == 12)
        rows.push_back(v);
    ASSERT_GT(rows.size(), 100u);
    const std::unique_ptr<kaldux::FluidPhase> m(kaldux::FluidPhase::getEOS(c.model));
    ASSERT_TRUE(m);
    kaldux::setBinaryComposition(*m, std::atof(c.x));
    const auto D2 = [&](double T, double V) {
      m->temperature(T);
      m->volume(V);
      m->calculate_critical_parameters();
      return kaldux::criticalF1(*m);
    };
    const double Tc = rows[0][0], Vc = rows[0][2];
    double hottest = Tc;
    bool turned = false;
    for (size_t k = 0; k < rows.size(); ++k) {
      const double T = rows[k][0], V = 1e-6 * rows[k][2];
      SCOPED_TRACE("T " + std::to_string(T) + " V " + std::to_string(1e6 * V));
      // printed T to 1e-6 K, V to 6 digits
      const double lo = D2(T, V * (1 - 1e-5)), hi = D2(T, V * (1 + 1e-5));
      ASSERT_LE(std::min(lo, hi), 0);
      ASSERT_GE(std::max(lo, hi), 0);
      hottest = std::max(hottest, T);
      // the rows above the model's range (1073.15 K), traced through, are not written
      const bool acrossTheRange = k > 0 && T > 1072 && rows[k - 1][0] > 1072;
      if (k > 0 && !acrossTheRange) {
        EXPECT_LE(std::fabs(T - rows[k - 1][0]), 1.001);
        EXPECT_LE(std::fabs(rows[k][2] - rows[k - 1][2]), 0.02 * rows[k - 1][2]);
      }
      if (k > 0) {
        turned = turned || T < rows[k - 1][0];
        if (turned) {
          EXPECT_LE(T, rows[k - 1][0] + 1e-9) << "down in T once turned";
        }
      }
      if (T < Tc && k % 10 == 0) {
        ASSERT_GT(rows[k][2], Vc);
        EXPECT_LT(lo, 0) << "unstable below the row";
        for (double f = 1.001; f <= 20; f *= 1.01)
          ASSERT_GT(D2(T, f * V), 0) << "stable beyond the row, at " << f << " V";
      }
    }
    EXPECT_GT(hottest, c.hottest);
    EXPECT_EQ(rows.back()[0], 573.15);
  }
}

// The rows of a spinodal file printed T to 0.01 K while they lie at Tc - k/2 K (Tc 647.096 K):
// the row "646.60" held the point of 646.596 K, 0.011 bar and 0.02 cm3/mol off IAPWS-95's point
// at 646.60 K. Now every row of both branches, re-evaluated at its printed T and V, is a point
// of the spinodal to its printed digits: the pressure as printed and dP/dV changing sign within
// the last printed digit of V. Four rows against python3-iapws 1.5.2 (IAPWS95._Helmholtz,
// dP/drho = 0 bisected in V at the printed T).
TEST(FluidCommandsProgram, SpinodalRowsHoldTheirPointAtThePrintedTemperature)
{
  TempDir dir(true);
  const ProgramRun r = runWithStatus({"spino", "L", "G"});
  ASSERT_EQ(r.status, 0) << r.err;
  const struct {
    const char* file;
    double T, V, P;  // K, cm3/mol, bar
  } references[] = {
      {"spinoL", 646.596, 49.3988064, 219.2609881},
      {"spinoG", 646.596, 64.6628228, 219.3583818},
      {"spinoL", 600.096, 31.2290860, 33.9175023},
      {"spinoG", 600.096, 157.3130375, 138.8809705},
  };
  kaldux::WagnerPruss water(kaldux::kLiquid);
  const double R = 8.314462618;
  const auto dPdVScaled = [&](double T, double V) {
    water.calculateFromTV(T, 1e-6 * V, 0);
    return water.dPdV * 1e-12 * V * V / (R * T);
  };
  int found = 0;
  for (const char* name : {"spinoL", "spinoG"}) {
    SCOPED_TRACE(name);
    size_t rows = 0;
    for (const std::string& line : curvefiles::lines(curvefiles::readFile(dir.file(name)))) {
      const std::vector<std::string> words = curvefiles::words(line);
      if (words.size() != 12 || !std::isdigit(static_cast<unsigned char>(words[0][0])))
        continue;
      ++rows;
      const double T = std::stod(words[0]), P = std::stod(words[1]), V = std::stod(words[2]);
      SCOPED_TRACE(line);
      water.calculateFromTV(T, 1e-6 * V, 0);
      ASSERT_EQ(water.errorflag, 0);
      EXPECT_NEAR(1e-5 * water.P, P, 2e-5);
      // half a unit of the last printed digit of V (6 significant digits)
      const double half = 0.5 * std::pow(10.0, std::floor(std::log10(V)) - 5);
      const double below = dPdVScaled(T, V - half), above = dPdVScaled(T, V + half);
      EXPECT_LE(std::min(below, above), 1e-9);
      EXPECT_GE(std::max(below, above), -1e-9);
      for (const auto& ref : references)
        if (std::string(ref.file) == name && std::fabs(T - ref.T) < 1e-9) {
          ++found;
          EXPECT_NEAR(V, ref.V, 1e-4);
          EXPECT_NEAR(P, ref.P, 2e-5);
        }
    }
    EXPECT_GT(rows, 500u);
  }
  EXPECT_EQ(found, 4);
}

// A binary isotherm at a temperature outside the model's range said only "Can't find a starting
// point for the isotherm"; now it names the range (H2O-NaCl: 573.15 to 1073.15 K). Inside the
// range a start that fails says why: the isotherm from pure water starts at its saturation,
// which ends at 647.096 K.
TEST(FluidCommandsProgram, ABinaryIsothermOutsideTheRangeNamesIt)
{
  TempDir dir(true);
  const ProgramRun outside = runWithStatus({"--model", "hn", "bino", "1200", "A"});
  EXPECT_EQ(outside.status, 1);
  EXPECT_NE(outside.err.find("Can't find a starting point for the isotherm: H2O-NaCl has no "
                             "state at 1200 K, outside its published range (573.15 to 1073.15 "
                             "K, up to 5000 bar)\n"),
            std::string::npos)
      << outside.err;
  const ProgramRun inside = runWithStatus({"--model", "hn", "bino", "700", "A"});
  EXPECT_EQ(inside.status, 1);
  EXPECT_NE(inside.err.find("Can't find a starting point for the isotherm: it starts at the "
                            "saturation of pure H2O (x1 = 0)"),
            std::string::npos)
      << inside.err;
  EXPECT_TRUE(listing(dir.path()).empty());
}

// Liquid water near saturation at low temperature, 1.1 to 6 times the saturation pressure of
// the Wagner-Pruss equation: TP failed without a reason at most of these states (the pressure
// computed back from the volume solved missed the one asked by more than a fixed 1e-6, while a
// liquid's pressure is fixed by its volume only to a few mPa), where the panels and water-magma
// served them. Every state is served and is IAPWS-95's liquid (python3-iapws, its Helmholtz
// energy solved for the density of the liquid branch); Haar-Gallagher-Kell, whose lowest
// saturated state is at 239.066 K, from 240 K: within 0.01 % from 273.16 K, and below, where it
// is extrapolated into the supercooled liquid, within the deviation it has there (1.43 % at
// 240 K, 0.33 % at 247 K, 0.1 % at 255 K).
TEST(FluidCommandsProgram, LiquidNearSaturationAtLowTemperatureIsServed)
{
  const struct {
    double T, P, rho;  // K, bar, kg/m3 (IAPWS-95)
  } states[] = {
      {234, 0.000228642, 963.301653}, {234, 0.000311785, 963.301669},
      {234, 0.000415714, 963.301689}, {234, 0.000831427, 963.301768},
      {234, 0.00124714, 963.301847}, {236, 0.000280088, 970.294898},
      {236, 0.000381938, 970.294909}, {236, 0.00050925, 970.294922},
      {236, 0.0010185, 970.294977}, {236, 0.00152775, 970.295031},
      {240, 0.000415655, 978.807210}, {240, 0.000566802, 978.807223},
      {240, 0.000755736, 978.807239}, {240, 0.00151147, 978.807306},
      {240, 0.00226721, 978.807372}, {243, 0.000553657, 983.542002},
      {243, 0.000754987, 983.542019}, {243, 0.00100665, 983.542039},
      {243, 0.0020133, 983.542119}, {243, 0.00301995, 983.542200},
      {247, 0.000801804, 988.383739}, {247, 0.00109337, 988.383760},
      {247, 0.00145782, 988.383786}, {247, 0.00291565, 988.383892},
      {247, 0.00437347, 988.383998}, {250, 0.00104944, 991.173098},
      {250, 0.00143106, 991.173124}, {250, 0.00190808, 991.173156},
      {250, 0.00381616, 991.173286}, {250, 0.00572424, 991.173415},
      {255, 0.00161814, 994.641037}, {255, 0.00220656, 994.641073},
      {255, 0.00294207, 994.641119}, {255, 0.00588415, 994.641302},
      {255, 0.00882622, 994.641484}, {260, 0.00244936, 997.010642},
      {260, 0.00334003, 997.010693}, {260, 0.00445338, 997.010758},
      {260, 0.00890676, 997.011015}, {260, 0.0133601, 997.011273},
      {265, 0.00364361, 998.564642}, {265, 0.00496857, 998.564714},
      {265, 0.00662475, 998.564805}, {265, 0.0132495, 998.565167},
      {265, 0.0198743, 998.565529}, {270, 0.00533197, 999.483265},
      {270, 0.00727087, 999.483366}, {270, 0.0096945, 999.483493},
      {270, 0.019389, 999.483999}, {270, 0.0290835, 999.484505},
      {273.16, 0.00672823, 999.792551}, {273.16, 0.00917486, 999.792676},
      {273.16, 0.0122331, 999.792831}, {273.16, 0.0244663, 999.793454},
      {273.16, 0.0366994, 999.794076}, {275, 0.00768279, 999.887441},
      {275, 0.0104765, 999.887581}, {275, 0.0139687, 999.887757},
      {275, 0.0279374, 999.888458}, {275, 0.0419062, 999.889160},
      {280, 0.0109093, 999.862258}, {280, 0.0148764, 999.862451},
      {280, 0.0198352, 999.862692}, {280, 0.0396704, 999.863657},
      {280, 0.0595055, 999.864622}, {285, 0.0152782, 999.470035},
      {285, 0.020834, 999.470298}, {285, 0.0277786, 999.470627},
      {285, 0.0555572, 999.471943}, {285, 0.0833359, 999.473258},
  };
  TempDir dir(true);
  for (const auto& s : states) {
    for (const char* model : {"WagnerPruss", "HaarGallagherKell"}) {
      const bool hgk = std::string(model) != "WagnerPruss";
      if (hgk && s.T < 240)
        continue;
      const std::string T = kaldux::formatC("%g", s.T), P = kaldux::formatC("%.6g", s.P);
      SCOPED_TRACE(std::string(model) + " TP " + T + " " + P);
      const ProgramRun r = runWithStatus({"--model", model, "TP", T, P});
      ASSERT_EQ(r.status, 0) << r.err;
      const double rho = reported(r.out, "-> rho ");
      // HGK's deviation from IAPWS-95 in the supercooled liquid (measured: 1.43 % at 240 K,
      // 0.66 % at 243 K, 0.33 % at 247 K, 0.21 % at 250 K, 0.1 % at 255 K)
      const double tolerance = !hgk           ? 1e-8
                               : s.T >= 273.16 ? 1e-4
                               : s.T >= 255    ? 1.5e-3
                               : s.T >= 247    ? 4e-3
                                               : 1.5e-2;
      EXPECT_NEAR(rho, s.rho, tolerance * s.rho) << r.out;
    }
  }
}

// A state the salt-water-gas model solves but cannot evaluate says why: at 2450 K and 5000 bar
// (and 2500/5000, 3000/1000, 5000/1000) the fugacity coefficient of the trace NaCl overflows
// (ln phi about 870 and more); before, TP said only "could not be computed".
TEST(FluidCommandsProgram, AStateTheModelCannotEvaluateSaysWhy)
{
  TempDir dir(true);
  for (const auto& [T, P] : {std::pair{"2450", "5000"}, std::pair{"2500", "5000"},
                             std::pair{"3000", "1000"}, std::pair{"5000", "1000"}}) {
    SCOPED_TRACE(std::string("hnc TP ") + T + " " + P);
    const ProgramRun r = runWithStatus({"--model", "hnc", "TP", T, P});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("could not be computed: the fugacity of NaCl cannot be computed there"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.out.find("-> rho"), std::string::npos) << r.out;
  }
}

// A state far below 1 bar, liquid or vapour, printed with every digit right and at the pressure
// asked. Before, the liquid's fugacity coefficient carried the rounding of its Z of about 2e-7
// (0.997735 at 235 K and 0.000229 bar, 0.508772 at 243.15 K and 0.001 bar), and the vapour
// from 1e-8 bar lay beyond the volume solve's bound and was refused. Reference: IAPWS-95
// (python3-iapws Helmholtz functions, the density solved to 1e-15).
TEST(FluidCommandsProgram, StatesFarBelowOneBarPrintEveryDigitRight)
{
  const struct {
    const char* T;  // K
    const char* P;  // bar
    double V, rho, h, s, phi;  // m3/mol, kg/m3, kJ/kg, J/(kg K)
  } cases[] = {
      {"235", "0.000229", 1.862262177e-05, 967.386236999, -174.30473, -689.73625, 0.9977331857},
      {"243.15", "0.001", 1.831282754e-05, 983.751305327, -131.37342, -510.02801, 0.5087711491},
      {"273.16", "0.01", 1.801900302e-05, 999.792717642, 0.0010074183, 2.6398444e-05,
       0.6113165758},
      {"250", "0.0009", 23.0916958, 0.000780162191521, 2458.2939, 9876.5839, 0.9998434765},
      {"250", "1e-05", 2078.589307, 8.66706469612e-06, 2458.4488, 11953.875, 0.9999983006},
      {"250", "1e-07", 207859.2804, 8.66705011424e-08, 2458.4502, 14079.249, 0.999999983},
      {"300", "0.001", 24.94191252, 0.000722288957703, 2551.3896, 10167.417, 0.9999518348},
      {"300", "1e-06", 24943.11287, 7.22254198698e-07, 2551.431, 13355.587, 0.9999999518},
      {"300", "1e-08", 2494311.406, 7.22254164261e-09, 2551.4311, 15480.956, 0.9999999995},
      {"300", "1e-10", 249431140.7, 7.22254163916e-11, 2551.4311, 17606.325, 1},
      {"500", "1e-07", 415718.5677, 4.33352498524e-08, 2932.3483, 15389.215, 0.9999999996},
      {"1000", "1e-08", 8314371.358, 2.16676249174e-09, 3991.2067, 17906.443, 1},
  };
  TempDir dir(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.T) + " K, " + c.P + " bar");
    const ProgramRun r = runWithStatus({"TP", c.T, c.P});
    ASSERT_EQ(r.status, 0) << r.err;
    expectStateReport(r.out, {std::stod(c.P), c.V, c.rho, c.h, c.s, c.phi});
  }
}

// A state outside a model's range is refused on one line, the command's, which names the
// range; the model said it on a line of its own before it ("Keenan: no state at ...").
TEST(FluidCommandsProgram, ARangeRefusalIsSaidOnOneLine)
{
  const struct {
    std::vector<std::string> words;
    const char* line;  // the start of the one line that names the range
    int lines;         // commands refused
  } cases[] = {
      {{"--model", "Keenan", "TP", "1000", "1000.1"}, "TP: the state at T = 1000 K", 1},
      {{"--model", "Keenan", "TV", "1600", "100"}, "TV: the state at T = 1600 K", 1},
      {{"--model", "HaarGallagherKell", "TP", "1300", "1"}, "TP: the state at T = 1300 K", 1},
      {{"--model", "Hill", "TP", "300", "10001"}, "TP: the state at T = 300 K", 1},
      {{"--model", "hn", "TP", "1100", "50"}, "TP: the state at T = 1100 K", 1},
      {{"--model", "Keenan", "TP", "1000", "1000.1", "TP", "1000", "1000.2"},
       "TP: the state at T = 1000 K", 2},
  };
  TempDir dir(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words[1] + " " + c.words[2] + " " + c.words[3] + " " + c.words[4]);
    const ProgramRun r = runWithStatus(c.words);
    EXPECT_EQ(r.status, 1);
    int naming = 0;
    std::size_t at = 0;
    for (std::size_t end; (end = r.err.find('\n', at)) != std::string::npos; at = end + 1) {
      const std::string line = r.err.substr(at, end - at);
      if (line.find("outside its published range") == std::string::npos &&
          line.find("outside its range of validity") == std::string::npos)
        continue;
      ++naming;
      EXPECT_EQ(line.rfind(c.line, 0), 0u) << line;
    }
    EXPECT_EQ(naming, c.lines) << r.err;
  }
}

// The temperature of "psat" is printed as given: 646.0986 K lies below Haar-Gallagher-Kell's
// hottest pair (646.0986155 K); the label read "Psat(647.123 K)" for 647.1228 K. Above water's
// critical temperature (647.096 K) no pair is served, though HGK's own Tc is 647.1228 K.
TEST(FluidCommandsProgram, ThePsatLabelShowsTheTemperatureAsGiven)
{
  TempDir dir(true);
  const ProgramRun served = runWithStatus({"--model", "HaarGallagherKell", "psat", "646.0986"});
  EXPECT_EQ(served.status, 0) << served.err;
  EXPECT_NE(served.out.find("Psat(646.0986 K) = 217.852"), std::string::npos) << served.out;
  const ProgramRun refused = runWithStatus({"--model", "HaarGallagherKell", "psat", "647.123"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("up to 646.0986155 K (its own equation's critical point, "
                             "647.1228413 K, lies above water's); none at 647.123 K"),
            std::string::npos)
      << refused.err;
}

// A refused value is printed with the digits that tell it from the bound it lies beyond:
// Keenan's 1000 bar, the brine with methane's 573.1 K. Before, "1000.000002" read "1000 bar"
// and "573.09999" read "573.1 K", the bound itself.
TEST(FluidCommandsProgram, ARefusedValueIsNotPrintedAsTheBound)
{
  const struct {
    std::vector<std::string> words;
    std::vector<const char*> said;
  } cases[] = {
      {{"--model", "Keenan", "TP", "300", "1000.000002"},
       {"T = 300 K and P = 1000.000002 bar", "no state at 300 K and 1000.000002 bar"}},
      {{"--model", "hnc", "TP", "573.09999", "300"},
       {"T = 573.09999 K and P = 300 bar", "no state at 573.09999 K"}},
      {{"--model", "Keenan", "TV", "1573.1500001", "100"},
       {"T = 1573.1500001 K and V = 100 cm3/mol", "no state at 1573.1500001 K"}},
  };
  TempDir dir(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words[3] + " " + c.words[4]);
    const ProgramRun r = runWithStatus(c.words);
    EXPECT_EQ(r.status, 1);
    for (const char* text : c.said)
      EXPECT_NE(r.err.find(text), std::string::npos) << text << "\n" << r.err;
  }
}

// The critical point of each water model ("crit"). At it dP/dV = 0, so cp is infinite, and so
// is IAPWS-95's cv (its non-analytic terms): both printed as 15-16 digit rounding residues
// (WagnerPruss cp 2000826528057591, cv 442.79 kJ/(kg K)) with status 0. Hill's critical point
// (690.04 K, 361.1 bar, cv -11.93) lies where it gives no state of water: refused with its
// range, status 1, nothing written. IAPWS-95 (Wagner and Pruss 2002, python3-iapws): 647.096 K,
// 220.64 bar, 322 kg/m3 (55.948037 cm3/mol); its density is printed with the digits that are
// true.
TEST(FluidCommandsProgram, TheCriticalPointPrintsOnlyWhatTheModelGivesThere)
{
  const struct {
    const char* model;
    bool served;
    bool cvInfinite;
  } cases[] = {
      {"WagnerPruss", true, true},    {"HaarGallagherKell", true, false},
      {"SaulWagner", true, false},    {"Keenan", true, false},
      {"AnderkoPitzer", true, false}, {"Duan", true, false},
      {"Hill", false, false},
  };
  const std::string earlier = "IGOR\nan earlier curve\n";
  auto numberAfter = [](const std::string& text, const std::string& label) {
    const std::size_t at = text.find("\n" + label);
    return at == std::string::npos ? std::nan("")
                                   : std::strtod(text.c_str() + at + 1 + label.size(), nullptr);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    TempDir dir(true);
    curvefiles::writeFile("critC", earlier);
    const ProgramRun r = runWithStatus({"--model", c.model, "crit", "C"});
    if (!c.served) {
      EXPECT_EQ(r.status, 1) << r.out;
      EXPECT_NE(r.err.find("only below about 530 K and above about 740 K: none at 690.04 K"),
                std::string::npos)
          << r.err;
      EXPECT_EQ(r.out.find("cv "), std::string::npos) << r.out;
      EXPECT_EQ(curvefiles::readFile(dir.file("critC")), earlier);
      continue;
    }
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string out = "\n" + r.out;
    EXPECT_NE(out.find("\ncp  infinite at the critical point\n"), std::string::npos) << out;
    if (c.cvInfinite) {
      EXPECT_NE(out.find("\ncv  infinite at the critical point\n"), std::string::npos) << out;
    } else {
      // an analytic equation's cv there: about 2.5 to 7 kJ/(kg K) in these models
      const double cv = numberAfter(out, "cv  ");
      EXPECT_GT(cv, 2) << out;
      EXPECT_LT(cv, 8) << out;
    }
    const double T = numberAfter(out, "T   "), P = numberAfter(out, "P   ");
    const double rho = numberAfter(out, "rho ");
    if (std::string(c.model) == "WagnerPruss") {
      EXPECT_NEAR(T, 647.096, 1e-6);
      EXPECT_NEAR(P, 220.64, 1e-5);
      EXPECT_NEAR(rho, 322, 1e-5);
      // 322 kg/m3 by definition, to every digit printed (it printed 321.999999: the search
      // ends with V a few 1e-9 off, which Newton steps cannot mend where the fourth
      // derivative in V has no bound)
      const std::size_t at = out.find("\nrho ");
      ASSERT_NE(at, std::string::npos);
      const std::string digits = out.substr(at + 5, out.find(" kg/m3", at) - at - 5);
      const std::size_t point = digits.find('.');
      const int decimals =
          point == std::string::npos ? 0 : static_cast<int>(digits.size() - point - 1);
      EXPECT_LE(std::fabs(rho - 322), 0.5 * std::pow(10.0, -decimals)) << digits;
      EXPECT_GE(decimals, 5) << digits;
    } else {
      // each model's own critical point lies within 7 K and 6 bar of water's
      EXPECT_NEAR(T, 647.096, 7);
      EXPECT_NEAR(P, 220.64, 6);
      EXPECT_NEAR(rho, 322, 55);
    }
    EXPECT_NE(curvefiles::readFile(dir.file("critC")), earlier);
    // the point as printed is the model's state there, and its saturation ends there: the
    // state at T and V is served at the printed pressure (it was refused 0.1 mK below Tc on
    // Saul and Wagner and HGK), and psat at T is served or says why (it failed without a word)
    const auto text = [&](const char* label) {
      const std::size_t at = out.find("\n" + std::string(label));
      const std::size_t from = out.find_first_not_of(' ', at + 1 + std::strlen(label));
      return out.substr(from, out.find(' ', from) - from);
    };
    const ProgramRun tv = runWithStatus({"--model", c.model, "TV", text("T   "), text("V   ")});
    EXPECT_EQ(tv.status, 0) << tv.err;
    EXPECT_NE(tv.out.find(kaldux::formatC("** P %9.2f bar", P)), std::string::npos) << tv.out;
    const ProgramRun psat = runWithStatus({"--model", c.model, "psat", text("T   ")});
    if (psat.status != 0) {
      EXPECT_NE(psat.err.find(" K ("), std::string::npos) << psat.err;
    }
    // only the point itself is: on its isochore 1e-10 and 1e-8 of T below it the isotherm
    // rises (refused, between the spinodals; 1e-10 below was served as the point, cp
    // infinite), 1e-8 above it falls (a stable state of finite cp)
    const struct {
      const char* name;
      double factor;
      bool stable;
    } beside[] = {{"1e-10 below", 1 - 1e-10, false},
                  {"1e-8 below", 1 - 1e-8, false},
                  {"1e-8 above", 1 + 1e-8, true}};
    for (const auto& b : beside) {
      SCOPED_TRACE(b.name);
      const ProgramRun near = runWithStatus(
          {"--model", c.model, "TV", kaldux::formatC("%.17g", T * b.factor), text("V   ")});
      EXPECT_EQ(near.out.find("infinite at the critical point"), std::string::npos) << near.out;
      if (b.stable) {
        // a stable state (Saul and Wagner's, above IAPWS-95's vapour spinodal, none of water's)
        EXPECT_EQ(near.err.find("dP/dV"), std::string::npos) << near.err;
        if (near.status == 0) {
          EXPECT_NE(near.out.find("->             cp "), std::string::npos) << near.out;
        }
      } else {
        EXPECT_EQ(near.status, 1) << near.out;
        EXPECT_NE(near.err.find("no phase (dP/dV >= 0: a volume between the spinodals)"),
                  std::string::npos)
            << near.err;
      }
    }
  }
  // 0.1 uK below IAPWS-95's critical temperature, 7e-7 off its critical volume (python3-iapws:
  // dP/drho < 0 there): a state between the spinodals, not the critical point
  const ProgramRun inside = runWithStatus({"TV", "647.0959999", "55.948"});
  EXPECT_EQ(inside.status, 1) << inside.out;
  EXPECT_NE(inside.err.find("dP/dV >= 0"), std::string::npos) << inside.err;
}

// A vapour the model cannot compute for its dilution is said to be so, by the same words as
// water-magma's exsol and the panels: IAPWS-95 at 500 K and 1e-120 bar (its volume derivatives
// lost from about 1e-103 bar), every model below 1e-157 bar. The message named the model's
// liquid ("the stable state of Wagner & Pruss there is a liquid of 828.8 kg/m3"). HGK's
// vapour at 1e-150 bar is the ideal gas.
TEST(FluidCommandsProgram, AVapourTooDiluteToComputeIsSaidSo)
{
  const struct {
    const char* model;
    const char* P;
    bool served;
  } cases[] = {
      {"WagnerPruss", "1e-100", true},       {"WagnerPruss", "1e-110", false},
      {"WagnerPruss", "1e-120", false},      {"WagnerPruss", "1e-160", false},
      {"HaarGallagherKell", "1e-150", true}, {"HaarGallagherKell", "1e-160", false},
      {"Keenan", "1e-160", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + c.P);
    const ProgramRun r = runWithStatus({"--model", c.model, "TP", "500", c.P});
    EXPECT_EQ(r.status, c.served ? 0 : 1) << r.out << r.err;
    EXPECT_EQ(r.err.find("liquid"), std::string::npos) << r.err;
    if (!c.served) {
      EXPECT_NE(r.err.find("too dilute for the computer's numbers"), std::string::npos) << r.err;
    }
  }
}

// TV at a volume, and TP at a pressure, beyond where a model's numbers hold give the reason TP
// gives: IAPWS-95 and water-magma said "dP/dV >= 0: a volume between the spinodals" at 1e200
// cm3/mol (the ideal gas's dP/dV = -R T/V^2, 4e-385, below the smallest double), Anderko and
// Hill "the model gives no pressure there"; hn at 700 K said "between the spinodals" at 1e105
// cm3/mol (its dP/dV inf where the ideal gas has -5.8e-195), "a pressure above 5000 bar" at
// 1e160 (its P inf), and TP 1e-100 bar that no solve finds a root (the same dP/dV). Where the
// model gives the ideal gas, P = R T/V (closed form, the model's own R within 2e-5), it is
// served.
TEST(FluidCommandsProgram, AStateTooDiluteAtTVOrTPIsSaidSoOrServed)
{
  const struct {
    std::vector<std::string> words;
    double idealBar;  // R T/V (R 8.314462618 J/(mol K)) for a state served, 0 for refused
  } cases[] = {
      {{"TV", "500", "1e200"}, 0},
      {{"TV", "500", "1e300"}, 0},
      {{"TV", "300", "1e308"}, 0},
      {{"--model", "AnderkoPitzer", "TV", "500", "1e200"}, 0},
      {{"--model", "Hill", "TV", "500", "1e200"}, 0},
      {{"--model", "SaulWagner", "TV", "500", "1e200"}, 0},
      {{"--model", "HaarGallagherKell", "TV", "500", "1e200"}, 0},
      {{"--model", "Keenan", "TV", "500", "1e200"}, 0},
      {{"--model", "Duan", "TV", "500", "1e200"}, 0},
      {{"--model", "hn", "TV", "700", "1e105"}, 0},
      {{"--model", "hn", "TV", "700", "1e155"}, 0},
      {{"--model", "hn", "TV", "700", "1e160"}, 0},
      {{"--model", "hk", "x", "0.1", "TV", "700", "1e160"}, 0},
      {{"--model", "hn", "TP", "700", "1e-100"}, 0},
      {{"--model", "hn", "TP", "700", "1e-150"}, 0},
      // the ideal gas served: 8.314462618 * 500 / 1e94 Pa
      {{"TV", "500", "1e100"}, 4.1572313e-96},
      {{"--model", "hn", "TV", "700", "1e100"}, 5.8201238e-96},
  };
  for (const auto& c : cases) {
    std::string name;
    for (const std::string& w : c.words)
      name += w + " ";
    SCOPED_TRACE(name);
    TempDir dir(true);
    const ProgramRun r = runWithStatus(c.words);
    if (c.idealBar == 0) {
      EXPECT_EQ(r.status, 1) << r.out;
      EXPECT_NE(r.err.find("a vapour is too dilute for the computer's numbers"),
                std::string::npos)
          << r.err;
      EXPECT_EQ(r.out.find("** T"), std::string::npos) << r.out;
      continue;
    }
    ASSERT_EQ(r.status, 0) << r.err;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.out, m, std::regex(R"(\*\* P +(\S+) bar)"))) << r.out;
    EXPECT_NEAR(kaldux::atofC(m[1].str().c_str()) / c.idealBar, 1, 2e-5) << r.out;
  }
}

// psat next to each model's critical temperature serves two phases at a pressure just below
// the critical one, as water-magma's psat (the same solve), down to where the two volumes, to
// the digits the rounding of P leaves them, still print apart (IAPWS-95 1e-7 K below it, 55.94
// and 55.96 cm3/mol; HGK 3e-7 K below); closer in it says the phases cannot be told apart.
// IAPWS-95's saturation pressure is Pc - 2.6729 bar/K (Tc - T) to 1e-6
// bar there (python3-iapws: 220.63732707 bar 1e-3 K below 647.096 K); HGK's falls by its
// own 2.6116 bar/K (its 1e-3 K value). 1e-6 K below IAPWS-95's Tc and 1e-5 K below HGK's the
// solve said so, the phases' Gibbs energies differing by less than their rounding. HGK's own
// critical point lies above water's (647.1228 K): within a millikelvin of it water is one
// fluid, and psat says so.
TEST(FluidCommandsProgram, PsatNextToTheCriticalTemperatureIsServedOrSaysWhy)
{
  const struct {
    const char* name;
    double slope;       // bar/K
    double lastServed;  // K below Tc
  } models[] = {{"WagnerPruss", 2.6729, 1e-7}, {"HaarGallagherKell", 2.6116, 3e-7}};
  for (const auto& model : models) {
    // the model's own point (IAPWS-95's the published 647.096 K, 22.064 MPa, 322 kg/m3)
    const std::unique_ptr<kaldux::WaterEOS> w = modelNamed(model.name);
    const double Tc = w->criticalTemperature, Pc = 1e-5 * w->criticalPressure, Vc = 1e6 * w->Vc;
    if (std::string(model.name) == "WagnerPruss") {
      EXPECT_NEAR(Tc, 647.096, 1e-9);
      EXPECT_NEAR(Pc, 220.64, 1e-9);
      EXPECT_NEAR(Vc, 18.015268 / 0.322, 1e-9);
    }
    for (double below : {1e-3, 1e-5, 1e-6, 3e-7, 1e-7, 3e-8}) {
      SCOPED_TRACE(std::string(model.name) + " " + kaldux::formatC("%g", below));
      const ProgramRun r =
          runWithStatus({"--model", model.name, "psat", kaldux::formatC("%.17g", Tc - below)});
      // HGK's own point, 647.1228 K, lies above water's: no saturation of water there
      if (Tc - below > kaldux::WaterEOS::kTc) {
        EXPECT_EQ(r.status, 1) << r.out;
        EXPECT_NE(r.err.find("water has no saturation above its critical temperature, 647.096 K"), std::string::npos) << r.err;
        continue;
      }
      if (below > 0.9 * model.lastServed) {
        ASSERT_EQ(r.status, 0) << r.err;
        const std::size_t at = r.out.find(") = "), vl = r.out.find("Vl "), vv = r.out.find("Vv ");
        ASSERT_TRUE(at != std::string::npos && vl != std::string::npos && vv != std::string::npos)
            << r.out;
        const double P = std::strtod(r.out.c_str() + at + 4, nullptr);
        EXPECT_NEAR(P, Pc - model.slope * below, 2e-6) << r.out;
        EXPECT_LT(std::strtod(r.out.c_str() + vl + 3, nullptr), Vc) << r.out;
        EXPECT_GT(std::strtod(r.out.c_str() + vv + 3, nullptr), Vc) << r.out;
      } else {
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("psat: no saturation pressure at T = "), std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find("K below the critical temperature of"), std::string::npos)
            << r.err;
      }
    }
  }
}

// psat at each model's own critical temperature (read from the model) and 1e-9 K either side:
// the critical state, two distinct phases below Tc, or a refusal that says why; never a state
// shown where the model refuses the temperature. Hill's critical point (690.04 K) lies in the
// band where its states are not water's: before, "psat 690.0400998758" exited 0 with 361.1 bar
// while psat 600 and 700 and crit were refused, the critical-temperature shortcut not asking
// the band first. 1e-9 K above Tc lies beyond the 1e-12 Tc window of the critical state.
TEST(FluidCommandsProgram, PsatAtEachModelsCriticalTemperatureIsTheCriticalStateOrRefused)
{
  const char* const names[kaldux::kWaterModelMakerCount] = {
      "WagnerPruss", "AnderkoPitzer", "Hill", "SaulWagner", "HaarGallagherKell", "Keenan", "Duan"};
  const std::regex line(R"(\) = ([0-9.eE+-]+) bar  Vl ([0-9.eE+-]+) cm3/mol  )"
                        R"(Vv ([0-9.eE+-]+) cm3/mol)");
  for (int i = 0; i < kaldux::kWaterModelMakerCount; ++i) {
    const auto w = kaldux::waterModelMakers()[static_cast<std::size_t>(i)].make();
    const double Tc = w->criticalTemperature, Pc = 1e-5 * w->criticalPressure, Vc = 1e6 * w->Vc;
    const bool refusedBand = w->notWaterTo > w->notWaterFrom && Tc > w->notWaterFrom &&
                             Tc < w->notWaterTo;
    EXPECT_EQ(refusedBand, std::string(names[i]) == "Hill") << names[i];
    const struct {
      const char* what;
      std::string T;
    } cases[] = {{"Tc as crit prints it", kaldux::formatC("%.10f", Tc)},
                 {"1e-9 K below Tc", kaldux::formatC("%.10f", Tc - 1e-9)},
                 {"1e-9 K above Tc", kaldux::formatC("%.10f", Tc + 1e-9)}};
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(names[i]) + ", " + c.what + " (" + c.T + " K)");
      const ProgramRun r = runWithStatus({"--model", names[i], "psat", c.T});
      if (refusedBand) {
        EXPECT_EQ(r.status, 1) << r.out;
        EXPECT_NE(r.err.find("psat: no saturation pressure at T = " + c.T + " K (Hill gives the "
                             "states of water only below about 530 K and above about 740 K"),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(r.out.find("Psat("), std::string::npos) << r.out;
        continue;
      }
      std::smatch m;
      if (r.status != 0) {
        // refused with its reason, nothing shown
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("psat: no saturation pressure at T = "), std::string::npos) << r.err;
        EXPECT_FALSE(std::regex_search(r.out, m, line)) << r.out;
        // above water's critical temperature, 647.096 K, no model gives water's saturation
        if (w->criticalTemperature > kaldux::WaterEOS::kTc) {
          EXPECT_NE(r.err.find("water has no saturation above its critical temperature, 647.096 K"), std::string::npos) << r.err;
          continue;
        }
        // Saul and Wagner's pairs from 646.6357 K up are none of water's: its critical pair
        // is refused as they are
        if (r.err.find("its critical state is refused as the pair 0.01 K below it") !=
            std::string::npos) {
          EXPECT_EQ(std::string(names[i]), "SaulWagner") << r.err;
          continue;
        }
        EXPECT_NE(std::string(c.what), "Tc as crit prints it") << "the critical state is served";
        continue;
      }
      EXPECT_LE(Tc, kaldux::WaterEOS::kTc) << "a saturation above 647.096 K: " << r.out;
      ASSERT_TRUE(std::regex_search(r.out, m, line)) << r.out;
      const double P = kaldux::atofC(m[1].str().c_str()), Vl = kaldux::atofC(m[2].str().c_str()),
                   Vv = kaldux::atofC(m[3].str().c_str());
      EXPECT_NE(std::string(c.what), "1e-9 K above Tc") << "no saturation above Tc: " << r.out;
      EXPECT_NEAR(P / Pc, 1, 1e-6) << "the model's critical pressure, " << Pc << " bar";
      if (std::string(c.what) == "Tc as crit prints it") {
        EXPECT_EQ(m[2].str(), m[3].str()) << "liquid and steam are one";
        EXPECT_NEAR(Vl / Vc, 1, 1e-6) << "the model's critical volume";
      } else {
        EXPECT_LT(Vl, Vc) << "the liquid on its side";
        EXPECT_GT(Vv, Vc) << "the vapour on its side";
        EXPECT_LE(P, Pc) << "below the critical pressure";
      }
    }
  }
}

// TV at each model's critical point (Tc and Vc read from the model, with crit's printed digits,
// V 1e-7 above Vc, and to the last digit) reports the critical limits: Cp infinite, Cv infinite
// where the equation's diverges (IAPWS-95 alone), alpha infinite, Joule-Thomson 1/(dP/dT)_V and
// the speed of sound (T/Cv)^(1/2) (dP/dT)_V V / M^(1/2), 0 where Cv diverges. Before, the
// printed digits left dP/dV a little below 0 and the report showed the rounding: Anderko cp
// 3.2e16 J/kg/K, Keenan 3.16e16. IAPWS-95 (python3-iapws, T = 647.096 K
// (1 + 1e-7) on rho = 322 kg/m3): (dP/dT)_V = 2.67306 bar/K, so JT tends to 0.37410 K/bar.
// Hill's critical point lies in its refused band.
TEST(FluidCommandsProgram, StateAtEachModelsCriticalPointTakesTheCriticalLimits)
{
  const char* const names[kaldux::kWaterModelMakerCount] = {
      "WagnerPruss", "AnderkoPitzer", "Hill", "SaulWagner", "HaarGallagherKell", "Keenan", "Duan"};
  const std::regex cvLine(R"(-> +cv +([0-9.eE+-]+) J/kg/K)");
  const std::regex jtLine(R"(Joule-Thomson +([0-9.eE+-]+) K/bar)");
  const std::regex soundLine(R"(Sound speed +([0-9.eE+-]+) m/s)");
  for (int i = 0; i < kaldux::kWaterModelMakerCount; ++i) {
    const auto w = kaldux::waterModelMakers()[static_cast<std::size_t>(i)].make();
    const double Tc = w->criticalTemperature, Vc = w->Vc, M = w->M;
    const bool iapws = std::string(names[i]) == "WagnerPruss";
    constexpr double tol = kaldux::WaterEOS::kCriticalVolumeAccuracy;
    // ten times the accuracy off Vc a state of the equation: computed, or refused with its
    // reason (Saul and Wagner's vapour at 647.067 K lies beyond water's spinodal; above
    // 647.096 K a state denser than the model's own critical density where water is gas-like:
    // HGK 296.7 kg/m3 at 220.528 bar, IAPWS-95 257.5)
    for (double x : {10 * tol, -10 * tol}) {
      const std::string T = kaldux::formatC("%.10f", Tc),
                        V = kaldux::formatC("%.17g", 1e6 * Vc * (1 + x));
      SCOPED_TRACE(std::string(names[i]) + ", ten times the accuracy off Vc: TV " + T + " " + V);
      if (std::string(names[i]) == "Hill")
        continue;
      const ProgramRun r = runWithStatus({"--model", names[i], "TV", T, V});
      EXPECT_EQ(r.out.find("infinite at the critical point"), std::string::npos) << r.out;
      if (r.status != 0) {
        const bool liquidByTheModel =
            x < 0 && Tc > kaldux::WaterEOS::kTc &&
            r.err.find(kaldux::formatC("liquid-like, %.4g kg/m3, denser than the critical "
                                       "density of %s itself",
                                       M / (Vc * (1 + x)), w->model_name)) != std::string::npos;
        EXPECT_TRUE(r.err.find("is no phase (dP/dV >= 0") != std::string::npos ||
                    r.err.find("is refused: water has no") != std::string::npos ||
                    liquidByTheModel)
            << r.err;
      }
    }
    const struct {
      const char* what;
      std::string T, V;
    } cases[] = {{"crit's digits", kaldux::formatC("%.10f", Tc), kaldux::formatC("%f", 1e6 * Vc)},
                 {"V 1e-7 of Vc above", kaldux::formatC("%.10f", Tc),
                  kaldux::formatC("%.17g", 1e6 * Vc * (1 + 1e-7))},
                 {"V half the critical volume accuracy below", kaldux::formatC("%.10f", Tc),
                  kaldux::formatC("%.17g", 1e6 * Vc * (1 - 0.5 * tol))},
                 {"last digits", kaldux::formatC("%.17g", Tc),
                  kaldux::formatC("%.17g", 1e6 * Vc)}};
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(names[i]) + ", " + c.what + ": TV " + c.T + " " + c.V);
      const ProgramRun r = runWithStatus({"--model", names[i], "TV", c.T, c.V});
      if (std::string(names[i]) == "Hill") {
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("Hill gives the states of water only below about 530 K"),
                  std::string::npos)
            << r.err;
        continue;
      }
      ASSERT_EQ(r.status, 0) << r.err;
      EXPECT_NE(r.out.find("cp   infinite at the critical point"), std::string::npos) << r.out;
      EXPECT_NE(r.out.find("alpha          inf K-1,       beta          inf Pa-1"),
                std::string::npos)
          << r.out;
      std::smatch jt, sound, cv;
      ASSERT_TRUE(std::regex_search(r.out, jt, jtLine)) << r.out;
      ASSERT_TRUE(std::regex_search(r.out, sound, soundLine)) << r.out;
      const double JT = kaldux::atofC(jt[1].str().c_str()),
                   c0 = kaldux::atofC(sound[1].str().c_str());
      if (iapws) {
        EXPECT_NE(r.out.find("cv   infinite at the critical point"), std::string::npos) << r.out;
        EXPECT_NEAR(JT, 0.3741, 1e-4) << "1/(dP/dT)_V of IAPWS-95";
        EXPECT_EQ(c0, 0) << "no speed of sound where Cv diverges";
        continue;
      }
      ASSERT_TRUE(std::regex_search(r.out, cv, cvLine)) << "a finite Cv: " << r.out;
      const double cvKg = kaldux::atofC(cv[1].str().c_str());  // J/(kg K)
      // 1/JT in Pa/K; the speed of sound from the printed Cv and JT (four digits)
      const double limit = (1e5 / JT) * Vc * std::sqrt(Tc / cvKg) / M;
      EXPECT_NEAR(c0 / limit, 1, 3e-4) << "the critical limit, " << limit << " m/s";
    }
  }
  // farther off Vc the state is resolved, not the critical point: IAPWS-95 at 647.096 K
  // (python3-iapws: 5.636 m/s at 321.99734 kg/m3, 16.415 m/s at 321.97719 kg/m3; cp 3.05137e15
  // and 2.82024e13 J/(kg K), IAPWS-95 in 80 digits with mpmath as in NearCriticalDigitsTest.cpp:
  // dP/dV is -0.84 and -91 Pa mol/m3 there, cp printed with the one and three digits it holds)
  const struct {
    const char* V;  // cm3/mol
    double sound;   // m/s
    double cp;      // J/(kg K)
  } resolved[] = {{"55.9485", 5.636, 3.051371415692175e15}, {"55.952", 16.415, 2.820248661895604e13}};
  for (const auto& c : resolved) {
    SCOPED_TRACE(std::string("IAPWS-95 TV 647.096 ") + c.V);
    const ProgramRun r = runWithStatus({"TV", "647.096", c.V});
    ASSERT_EQ(r.status, 0) << r.err;
    std::smatch sound;
    ASSERT_TRUE(std::regex_search(r.out, sound, soundLine)) << r.out;
    EXPECT_NEAR(kaldux::atofC(sound[1].str().c_str()), c.sound, 0.01) << r.out;
    std::smatch cp;
    ASSERT_TRUE(std::regex_search(r.out, cp, std::regex(R"(cp\s+(\S+) J/kg/K)"))) << r.out;
    EXPECT_NEAR(kaldux::atofC(cp[1].str()), c.cp, lastDigitUnit(cp[1].str())) << r.out;
  }
}

// The salt models and the brines holding one component alone (water: x = 0) at that
// component's critical point as crit prints it, read from the model: TV reports the critical
// limits, TP takes the critical volume, psat the critical state (refused for water alone, whose
// point lies above 647.096 K, where water has no saturation), as the water models do. Before,
// KCl TV at its point was refused as "dP/dV >= 0: a volume between the spinodals", TP put KCl
// at 218.38 cm3/mol for crit's 218.186887 (NaCl 167.05 for 166.820374) with a finite
// compressibility, and water alone in the brines reported alpha 5.2e10 1/K and beta
// 1.9e5 1/Pa at TV, rounding residues. 1e-4 of Tc above, on the critical volume, the state is an
// ordinary one.
TEST(FluidCommandsProgram, SaltModelsAndComponentsAloneInBrinesTakeTheirCriticalPoint)
{
  const std::vector<std::vector<std::string>> fluids = {
      {"--model", "NaCl"},
      {"--model", "KCl"},
      {"--model", "hn", "x", "0"},
      {"--model", "hk", "x", "0"},
      {"--model", "hnc", "x", "0", "0"},
  };
  constexpr char kLimits[] = "alpha          inf K-1,       beta          inf Pa-1";
  const std::regex T("\nT +([0-9.]+) K"), V("\nV +([0-9.]+) cm3/mol"), P("\nP +([0-9.]+) bar");
  const std::regex reportV(R"(-> V +[0-9.eE+-]+ m3/mol +([0-9.eE+-]+) cm3/mol)");
  const std::regex psatLine(R"(\) = ([0-9.eE+-]+) bar  Vl ([0-9.eE+-]+) cm3/mol  )"
                            R"(Vv ([0-9.eE+-]+) cm3/mol)");
  for (const auto& fluid : fluids) {
    SCOPED_TRACE(commandLine(fluid));
    TempDir dir(true);
    auto with = [&](std::vector<std::string> words) {
      words.insert(words.begin(), fluid.begin(), fluid.end());
      return runWithStatus(words);
    };
    const ProgramRun crit = with({"crit", "x"});
    ASSERT_EQ(crit.status, 0) << crit.err;
    std::smatch t, v, p;
    const std::string printed = "\n" + crit.out;
    ASSERT_TRUE(std::regex_search(printed, t, T) && std::regex_search(printed, v, V) &&
                std::regex_search(printed, p, P))
        << crit.out;
    const std::string Tc = t.str(1), Vc = v.str(1), Pc = p.str(1);
    const double vc = kaldux::atofC(Vc.c_str()), pc = kaldux::atofC(Pc.c_str());

    const ProgramRun tv = with({"TV", Tc, Vc});
    ASSERT_EQ(tv.status, 0) << tv.err;
    EXPECT_NE(tv.out.find(kLimits), std::string::npos) << tv.out;
    EXPECT_NE(tv.out.find(kaldux::formatC("** P %9.2f bar", pc)), std::string::npos) << tv.out;

    const ProgramRun tp = with({"TP", Tc, Pc});
    ASSERT_EQ(tp.status, 0) << tp.err;
    EXPECT_NE(tp.out.find(kLimits), std::string::npos) << tp.out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(tp.out, m, reportV)) << tp.out;
    // the report's digits of V: half its last one
    EXPECT_NEAR(kaldux::atofC(m[1].str().c_str()) / vc, 1, 3e-5) << "the critical volume, " << Vc;

    const ProgramRun psat = with({"psat", Tc});
    // water alone is Anderko H2O, whose point (648.6193 K) lies above water's, 647.096 K:
    // water has no saturation there
    if (fluid.size() > 2 && fluid[2] == "x") {
      EXPECT_EQ(psat.status, 1) << psat.out;
      EXPECT_NE(psat.err.find("water has no saturation above its critical temperature"),
                std::string::npos)
          << psat.err;
    } else {
      ASSERT_EQ(psat.status, 0) << psat.err;
      ASSERT_TRUE(std::regex_search(psat.out, m, psatLine)) << psat.out;
      EXPECT_EQ(m[2].str(), m[3].str()) << "liquid and vapour are one";
      EXPECT_NEAR(kaldux::atofC(m[1].str().c_str()) / pc, 1, 1e-8) << psat.out;
      EXPECT_NEAR(kaldux::atofC(m[2].str().c_str()) / vc, 1, 1e-8) << psat.out;
    }

    // just above the critical temperature, on the critical volume: finite expansivity and
    // compressibility, a pressure above the critical one
    const std::string above = kaldux::formatC("%.10f", kaldux::atofC(Tc.c_str()) * (1 + 1e-4));
    const ProgramRun off = with({"TV", above, Vc});
    ASSERT_EQ(off.status, 0) << off.err;
    EXPECT_EQ(off.out.find(" inf "), std::string::npos) << off.out;
    EXPECT_NE(off.out.find("alpha"), std::string::npos) << off.out;
  }
  // NaCl's critical point is its own, not water's: at IAPWS-95's (647.096 K, 55.95 cm3/mol),
  // 1520 K below NaCl's, the isotherm rises; it was reported as a phase of -4540 bar with the
  // critical limits
  TempDir dir(true);
  const ProgramRun r = runWithStatus({"--model", "NaCl", "TV", "647.096", "55.95"});
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.err.find("is no phase (dP/dV >= 0"), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find(kLimits), std::string::npos) << r.out;
}

// The state report prints every number with its true digits: the pressure asked where the solve
// met it (TP 240 0.001 printed "0.000999999 bar", the solve's residue), a low density in
// significant digits (1.2e-4 bar: "0.000005 mol/dm3", one digit), a huge fugacity coefficient
// likewise (H2O-NaCl-CH4 at 2350 K and 5 kbar: methane's phi of 8.5e254 as a 255-digit number,
// at 2000 K one of 55 digits). IAPWS-95 (python3-iapws): 8.66710e-5 kg/m3 and 4.81097e-6 mol/dm3
// at 300 K and 1.2e-4 bar; 978.807 kg/m3 at 240 K and 0.001 bar.
TEST(FluidCommandsProgram, TheStateReportPrintsTrueDigits)
{
  const struct {
    std::vector<std::string> words;
    std::vector<const char*> said;
  } cases[] = {
      {{"TP", "240", "0.001"}, {"** P     0.001 bar", "-> rho   978.80726"}},
      {{"TP", "234", "0.0002071"}, {"** P 0.0002071 bar"}},
      {{"TP", "300", "1.2e-4"},
       {"** P   0.00012 bar", " 8.6671e-05 kg/m3", " 4.81097e-06 mol/dm3"}},
  };
  TempDir dir(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words[1] + " " + c.words[2]);
    const ProgramRun r = runWithStatus(c.words);
    EXPECT_EQ(r.status, 0) << r.err;
    for (const char* text : c.said)
      EXPECT_NE(r.out.find(text), std::string::npos) << text << "\n" << r.out;
  }
  // no number of the report longer than its column, whatever its size
  for (const char* T : {"2000", "2350"}) {
    SCOPED_TRACE(T);
    const ProgramRun r = runWithStatus({"--model", "hnc", "TP", T, "5000"});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::regex number("[-+0-9.eE]{14,}");
    std::smatch m;
    const std::string body = r.out.substr(0, r.out.find("\nTime "));
    EXPECT_FALSE(std::regex_search(body, m, number)) << m.str(0) << "\n" << r.out;
    EXPECT_NE(r.out.find("fugcoef[1]"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("e+"), std::string::npos) << r.out;
  }
}

// A refusal is said for the state asked, never for a trial point of a solve: HGK's saturation
// at 647.123 K (above its critical temperature, 647.122841 K) printed "no state at 647.123 K
// and 8950.24 bar ..." with the model's 4000-bar note, and "Supercritical fluid", before its
// one reason; its isotherm at 298.15 K from 20000 to 60000 cm3/mol a refusal at 4627.84 bar.
// The bound is printed with the digits that tell it from the value ("up to its critical
// temperature, 647.123 K; none at 647.1229 K" read as the bound above the value), as crit
// prints the critical temperature where fewer digits lie off the critical point (647.1228 K
// is 4e-5 K below it, 647.245 K above Keenan's 647.2449888609 K).
TEST(FluidCommandsProgram, OnlyWhatWasAskedIsRefusedAndTheBoundBesideIt)
{
  const struct {
    std::vector<std::string> words;
    int status;
    const char* said;  // on the standard error stream, "" for nothing
  } cases[] = {
      // above water's critical temperature, below HGK's own, no pair (before: served up to
      // HGK's 647.1228412943 K)
      {{"--model", "HaarGallagherKell", "psat", "647.123"},
       1,
       "lies above water's); none at 647.123 K"},
      {{"--model", "HaarGallagherKell", "psat", "647.1229"},
       1,
       "lies above water's); none at 647.1229 K"},
      {{"--model", "HaarGallagherKell", "psat", "647.12"},
       1,
       "water has no saturation above its critical temperature, 647.096 K"},
      // within about 3e-8 K of the critical temperature the solve cannot tell the saturated
      // phases apart: it failed without a word; 1.3e-6 K below HGK's it is served by the
      // isotherm's loop (it was refused), at its Pc - 2.6116 bar/K (Tc - T)
      {{"--model", "SaulWagner", "psat", "647.06700008"},
       1,
       "at 647.06700008 K, 9.6e-09 K below the critical temperature of Saul and Wagner "
       "(647.06700008961 K), "
       "its saturated water and steam lie too close together for the saturation solve to tell "
       "them apart"},
      // Saul and Wagner's pairs from 646.6357 K to its Tc hold a vapour past IAPWS-95's vapour
      // spinodal: refused at the temperature asked, with where the model serves pairs
      {{"--model", "SaulWagner", "psat", "647.067"},
       1,
       "no saturation pressure at T = 647.067 K (its saturated vapour is refused: water has no "
       "vapour at 373.92 "},
      {{"--model", "HaarGallagherKell", "psat", "647.12284"},
       1,
       "water has no saturation above its critical temperature, 647.096 K"},
      {{"--model", "SaulWagner", "psat", "647.0669"},
       1,
       "is none of water's; Saul and Wagner serves saturated pairs up to 646.6357 K)"},
      {{"psat", "647.0961"}, 1, "up to its critical temperature, 647.096 K; none at 647.0961 K"},
      {{"--model", "Keenan", "psat", "647.2451"},
       1,
       "(its own equation's critical point, 647.2449889 K, lies above water's); none at "
       "647.2451 K"},
      {{"--model", "HaarGallagherKell", "isotherm", "298.15", "20000", "60000", "X"}, -1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words[c.words.size() > 3 ? 3 : 1]);
    TempDir dir(true);
    const ProgramRun r = runWithStatus(c.words);
    if (c.status >= 0) {
      EXPECT_EQ(r.status, c.status) << r.out << r.err;
    }
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("no state at"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("Supercritical fluid"), std::string::npos) << r.out;
    if (c.status == 0 && c.words[2] == "psat") {
      EXPECT_NE(r.out.find("Psat(" + c.words[3] + " K) = "), std::string::npos) << r.out;
    }
  }
}

// The flash isotherm "binop" starts from the H2O-NaCl table; H2O-KCl has no table. Its start
// was skipped without a word and the flash ran from the phase's defaults, a singular system:
// "Singular matrix" twice amid the standard output, then "Can't find a starting point for the
// isotherm". Now the model says why it has no start and nothing is solved; H2O-NaCl still
// traces its isotherm from the table. (H2O-KCl also follows the isotherm from pure water,
// which ends at water's critical temperature below 698.15 K: no start is found, which is
// said, without claiming that no two-phase state exists.)
TEST(FluidCommandsProgram, AFlashIsothermWithoutStartValuesSaysWhy)
{
  {
    TempDir dir(true);
    const ProgramRun r = runWithStatus({"--model", "hk", "binop", "698.15", "100", "B"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out.find("Singular matrix"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("Anderko: no start found for the flash at 698.15 K and 100 bar: from "
                         "the table: the start values come from the H2O-NaCl table, and the "
                         "model is H2O-KCl"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("no two-phase state"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("binopB")));
  }
  TempDir dir(true);
  const ProgramRun r = runWithStatus({"--model", "hn", "binop", "698.15", "100", "B"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find("Singular matrix"), std::string::npos) << r.out;
  EXPECT_TRUE(std::filesystem::exists(dir.file("binopB")));
}

// A mixture's density, mass fractions and per-kg values take its own molar mass, sum x_i M_i
// with the model's component masses (H2O 18.015268, NaCl 58.443, KCl 74.551, CH4 16 g/mol;
// NaCl 58.5 and KCl 74.5 put 26.5141 wt% for 26.4951 at x(NaCl) 0.1 and pure NaCl
// 1624.53 kg/m3 for 1622.94 at 1000 K and 100 bar). Before, every one took water's: x(NaCl) 0.05 at 700 K and 500 bar printed
// 646.92 kg/m3 (right 719.61) and 16.24 wt% NaCl (right 14.60), pure NaCl 537.28 kg/m3 where
// the NaCl model gives 1744.67, and a fluid without water a molality of nan with status 0.
TEST(FluidCommandsProgram, AMixtureReportTakesItsOwnMolarMass)
{
  constexpr double kH2O = 18.015268, kNaCl = 58.443, kKCl = 74.551, kCH4 = 16.0425;  // g/mol
  const struct {
    const char* what;
    std::vector<std::string> words;
    std::vector<double> x;       // mole fractions, component 0 first
    std::vector<double> masses;  // g/mol
  } cases[] = {
      {"brine of x(NaCl) 0.05", {"--model", "hn", "x", "0.05"}, {0.95, 0.05}, {kH2O, kNaCl}},
      {"brine of x(NaCl) 0.5", {"--model", "hn", "x", "0.5"}, {0.5, 0.5}, {kH2O, kNaCl}},
      {"NaCl model", {"--model", "NaCl"}, {1}, {kNaCl}},
      {"KCl model", {"--model", "KCl"}, {1}, {kKCl}},
      {"pure NaCl of the brine model", {"--model", "hn", "x", "1"}, {0, 1}, {kH2O, kNaCl}},
      {"brine of x(KCl) 0.05", {"--model", "hk", "x", "0.05"}, {0.95, 0.05}, {kH2O, kKCl}},
      {"brine of x(KCl) 0.1", {"--model", "hk", "x", "0.1"}, {0.9, 0.1}, {kH2O, kKCl}},
      {"pure CH4 of the ternary", {"--model", "hnc", "x", "0", "1"}, {0, 0, 1},
       {kH2O, kNaCl, kCH4}},
      {"brine with methane", {"--model", "hnc", "x", "0.05", "0.01"}, {0.94, 0.05, 0.01},
       {kH2O, kNaCl, kCH4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir(true);
    std::vector<std::string> words = c.words;
    for (const char* w : {"TP", "700", "500"})
      words.push_back(w);
    const ProgramRun r = runWithStatus(words);
    ASSERT_EQ(r.status, 0) << r.err;
    double M = 0;  // g/mol
    for (size_t i = 0; i < c.x.size(); ++i)
      M += c.x[i] * c.masses[i];
    // kg/m3 against mol/dm3, both printed to 1e-6
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.out, m, std::regex(R"(-> rho +([0-9.]+) kg/m3 +([0-9.]+))")));
    EXPECT_NEAR(kaldux::atofC(m[1].str()), M * kaldux::atofC(m[2].str()), 5e-7 * (1 + M));
    for (size_t i = 1; i < c.x.size(); ++i) {
      const std::string n = std::to_string(i);
      expectPrintedDigits(r.out, "wt", "wt\\(" + n + "\\) +([0-9.]+)",
                          100 * c.x[i] * c.masses[i] / M);
      // mol per kg of water: none without water
      if (c.x[0] > 0)
        expectPrintedDigits(r.out, "m", "m\\(" + n + "\\) +([0-9.]+)",
                            1000 * c.x[i] / (c.x[0] * kH2O));
      else
        EXPECT_NE(r.out.find("m(" + n + ")    undefined"), std::string::npos) << r.out;
    }
    ASSERT_TRUE(std::regex_search(r.out, m, std::regex(R"(h +(-?[0-9.]+) kJ/kg +(-?[0-9.]+))")));
    EXPECT_NEAR(kaldux::atofC(m[1].str()), 1000 * kaldux::atofC(m[2].str()) / M, 0.01 + 0.006 * 1000 / M);
    EXPECT_EQ(r.out.find("nan"), std::string::npos) << r.out;
  }
  // pure NaCl of the brine model is the NaCl model's fluid
  {
    TempDir dir(true);
    const ProgramRun salt = runWithStatus({"--model", "NaCl", "TP", "700", "500"});
    const ProgramRun brine = runWithStatus({"--model", "hn", "x", "1", "TP", "700", "500"});
    std::smatch a, b;
    const std::regex rho(R"(-> rho +([0-9.]+) kg/m3)");
    ASSERT_TRUE(std::regex_search(salt.out, a, rho)) << salt.out;
    ASSERT_TRUE(std::regex_search(brine.out, b, rho)) << brine.out;
    EXPECT_EQ(a[1], b[1]);
  }
  // the isotherm file of the brine: its density column is M/V
  TempDir dir(true);
  const ProgramRun r = runWithStatus({"--model", "hn", "x", "0.05", "isotherm", "700", "25",
                                      "60", "B"});
  ASSERT_EQ(r.status, 0) << r.err;
  const double M = 0.95 * kH2O + 0.05 * kNaCl;
  int rows = 0;
  for (const std::string& line : curvefiles::lines(curvefiles::readFile(dir.file("isotB")))) {
    const std::vector<double> v = curvefiles::numbers(line);
    if (v.size() != 13)
      continue;
    ++rows;
    EXPECT_NEAR(v[12], 1000 * M / v[0], 1e-5 * v[12]) << line;
  }
  EXPECT_GT(rows, 10);
}

// The salt-water-gas fluids saturate up to the critical point of their own equation, not
// IAPWS-95's: before, "hn psat 648" was refused as beyond "its critical temperature, 647.096 K"
// though the model's water is critical at 648.619 K, KCl and NaCl were refused from 647.1 K
// though critical at 2271.09 and 2166.85 K, pure CH4 "begins at 230 K", and a mixture failed
// without a reason. A saturation served is checked on the model's own states at (T, V): both
// phases at the printed pressure, of one Gibbs energy, distinct. Water alone, though, has no
// saturation above water's critical temperature, 647.096 K (before: hn served 647.5 to 648.6 K,
// where water is one fluid), and its pairs are Anderko H2O's, served up to 643.1988 K (hn at
// 647 K served 218.92 bar with a liquid of 49.48 cm3/mol below IAPWS-95's liquid spinodal,
// 220.4 bar; python3-iapws boils at 220.384 bar with 50.41 cm3/mol).
TEST(FluidCommandsProgram, SaltWaterGasFluidsSaturateUpToTheirOwnCriticalPoint)
{
  const struct {
    const char* model;
    const char* T;
  } served[] = {{"hn", "643"}, {"hn", "643.1988"}, {"KCl", "700"},
                {"KCl", "1200"}, {"KCl", "2000"}, {"NaCl", "800"}, {"NaCl", "2000"}};
  for (const auto& c : served) {
    SCOPED_TRACE(std::string(c.model) + " " + c.T);
    TempDir dir(true);
    const ProgramRun r = runWithStatus({"--model", c.model, "psat", c.T});
    ASSERT_EQ(r.status, 0) << r.err;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        r.out, m, std::regex(R"(= (\S+) bar  Vl (\S+) cm3/mol  Vv (\S+) cm3/mol)")))
        << r.out;
    const double T = kaldux::atofC(c.T), P = 1e5 * kaldux::atofC(m[1].str());
    const double Vl = 1e-6 * kaldux::atofC(m[2].str()), Vv = 1e-6 * kaldux::atofC(m[3].str());
    EXPECT_GT(Vv, Vl * (1 + 1e-6));
    const std::unique_ptr<kaldux::FluidPhase> f(kaldux::FluidPhase::getEOS(c.model));
    ASSERT_TRUE(f);
    double gibbs[2], dG = 1e-7 * 8.31434 * T;
    for (int side = 0; side < 2; ++side) {
      const double V = side == 0 ? Vl : Vv;
      f->errorflag = 0;
      f->calculateFromTV(T, V, 0);
      ASSERT_EQ(f->errorflag, 0);
      // P and V printed to 10 digits: a liquid's pressure moves by dP/dV times the rounding
      const double dP = 1e-9 * P + std::fabs(f->dPdV) * 5e-10 * V;
      EXPECT_NEAR(f->P, P, dP) << (side == 0 ? "liquid" : "vapour");
      gibbs[side] = f->G;
      dG += V * dP;
    }
    EXPECT_NEAR(gibbs[0], gibbs[1], dG);
  }
  const struct {
    std::vector<std::string> words;
    const char* reason;
  } refused[] = {
      {{"--model", "hn", "psat", "648.62"},
       "water has no saturation above its critical temperature, 647.096 K: H2O-NaCl gives "
       "saturated water and steam from 573.15 K up to 643.1988162 K (its own equation's "
       "critical point, 648.6193307 K, lies above water's); none at 648.62 K"},
      {{"--model", "hn", "psat", "647.5"},
       "water has no saturation above its critical temperature, 647.096 K"},
      {{"--model", "hn", "psat", "648.6"},
       "water has no saturation above its critical temperature, 647.096 K"},
      {{"--model", "NaCl", "psat", "3000"},
       "of NaCl up to the critical temperature of its own equation, 2166.85 K; none at 3000 K"},
      {{"--model", "KCl", "psat", "2300"},
       "of KCl up to the critical temperature of its own equation, 2271.09 K; none at 2300 K"},
      {{"--model", "hnc", "x", "0", "1", "psat", "150"},
       "H2O-NaCl-CH4 has no state at 150 K, outside its range of validity (from 573.1 K)"},
      {{"--model", "hn", "x", "0.05", "psat", "640"},
       "the fluid of x(1) = 0.05 is a mixture, whose boiling liquid and vapour differ in "
       "composition"},
      {{"--model", "hn", "x", "0.05", "sat", "S5"},
       "Saturation curve: the fluid of x(1) = 0.05 is a mixture"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.words.back());
    TempDir dir(true);
    const ProgramRun r = runWithStatus(c.words);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    // IAPWS-95's critical temperature bounds water alone only (the fluids' own otherwise)
    if (std::string(c.reason).find("water has no saturation") == std::string::npos) {
      EXPECT_EQ(r.err.find("647.096"), std::string::npos) << r.err;
    }
    EXPECT_EQ(r.err.find("230 K"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("satuS5")));
  }
  // the binary isotherm starts at the saturation of pure water (at 643 K, below the hottest
  // pair the water of the model serves: none at 648 K, above water's critical temperature,
  // nor from 643.1988 K up, where its saturated liquid is none of water's)
  TempDir dir(true);
  const ProgramRun psat = runWithStatus({"--model", "hn", "psat", "643"});
  const ProgramRun bino = runWithStatus({"--model", "hn", "bino", "643", "A643"});
  ASSERT_EQ(bino.status, 0) << bino.err;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(psat.out, m, std::regex(R"(= (\S+) bar)")));
  const double P = kaldux::atofC(m[1].str());
  for (const std::string& line : curvefiles::lines(curvefiles::readFile(dir.file("binoA643")))) {
    const std::vector<double> v = curvefiles::numbers(line);
    if (v.size() < 4 || line.find("WAVES") != std::string::npos)
      continue;
    EXPECT_EQ(v[0], 643);
    EXPECT_NEAR(v[1], P, 5e-6 * P);  // printed to 6 digits
    EXPECT_EQ(v[3], 0);
    break;
  }
}

// At a mixture's fixed composition the critical search finds the inflection of the isotherm
// (dP/dV = 0, so D2 = -A_xV^2 < 0): H2O-NaCl at x(NaCl) 0.05 gave 727.91 K and 172.91 bar with
// status 0, a state TV refuses, where the mixture's critical point on its critical curve lies
// near 880 K and 934 bar. It is refused with the judge of TV, an earlier file kept; a pure
// fluid keeps its critical point.
TEST(FluidCommandsProgram, TheCriticalPointOfAMixtureIsNotItsIsothermsInflection)
{
  const std::vector<std::string> mixtures[] = {{"--model", "hn", "x", "0.05", "crit", "CY"},
                                               {"--model", "hnc", "x", "0.05", "0.01", "crit",
                                                "CY"},
                                               {"--model", "hk", "x", "0.02", "crit", "CY"}};
  for (const auto& words : mixtures) {
    SCOPED_TRACE(words[1]);
    TempDir dir(true);
    curvefiles::writeFile(dir.file("critCY"), "an earlier critical point\n");
    const ProgramRun r = runWithStatus(words);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("the inflection of the isotherm at this composition, is no phase (a "
                         "mixture inside its diffusion spinodal"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("lie on its critical curve (crit2)"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("cp  infinite"), std::string::npos) << r.out;
    EXPECT_EQ(curvefiles::readFile(dir.file("critCY")), "an earlier critical point\n");
  }
  // the model's water and NaCl, as the critical search gives them
  const struct {
    std::vector<std::string> words;
    const char* T;
  } pure[] = {{{"--model", "hn", "crit", "C"}, "648.6193307498"},
              {{"--model", "NaCl", "crit", "C"}, "2166.8479063399"}};
  for (const auto& c : pure) {
    SCOPED_TRACE(c.words[1]);
    TempDir dir(true);
    const ProgramRun r = runWithStatus(c.words);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(std::string(c.T) + " K ("), std::string::npos) << r.out;
    EXPECT_TRUE(std::filesystem::exists(dir.file("critC")));
  }
}

// A model without an ideal-gas part gives no heat capacity, sound speed or Joule-Thomson
// coefficient: its report says "not computed", and its files now write nan in those columns
// (before: "hn crit" cv 1.271571 kJ/kg/K, isotherm Cv 10.70 and Cp 29.30 J/(mol K), at
// x(NaCl) 0.05 Cv -98.05, NaCl's saturated liquid Cp -5.3e16, the brine's spinodal sound speed
// 659.1 m/s), said once on the standard output. The columns stay where they are.
TEST(FluidCommandsProgram, NoHeatCapacityWrittenForAModelWithoutAnIdealGasPart)
{
  constexpr char kNote[] = "Cv, Cp, the sound speed and the Joule-Thomson coefficient are not "
                           "computed: the model has no ideal-gas part (their columns hold no "
                           "number)";
  const struct {
    const char* what;
    std::vector<std::string> words;
    const char* file;
    size_t columns;
    std::vector<size_t> missing;  // 0-based columns
  } cases[] = {
      {"brine isotherm", {"--model", "hn", "isotherm", "700", "20", "1000", "A"}, "isotA", 13,
       {7, 8}},
      {"brine isotherm at x 0.05",
       {"--model", "hn", "x", "0.05", "isotherm", "700", "25", "60", "A"}, "isotA", 13, {7, 8}},
      {"brine isochor", {"--model", "hn", "isoc", "30", "600", "700", "A"}, "isocA", 13, {7, 8}},
      {"NaCl saturation", {"--model", "NaCl", "sat", "S"}, "satuS", 28, {14, 15, 16, 17, 22, 23}},
      {"brine spinodal", {"--model", "hn", "spino", "S1", "S2"}, "spinoS1", 12, {8}},
      {"brine spinodal of x 0.05",
       {"--model", "hn", "spinox", "810", "36.6", "0.05", "M", "N"}, "spinotM", 12, {8}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir(true);
    const ProgramRun r = runWithStatus(c.words);
    ASSERT_EQ(r.status, 0) << r.err;
    const size_t at = r.out.find(kNote);
    EXPECT_NE(at, std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(kNote, at + 1), std::string::npos) << r.out;
    int rows = 0;
    for (const std::string& line : curvefiles::lines(curvefiles::readFile(dir.file(c.file)))) {
      const std::vector<double> v = curvefiles::numbers(line);
      if (v.size() != c.columns || line.find("WAVES") != std::string::npos)
        continue;
      // the break row where a curve goes on past a stretch without rows
      if (std::all_of(v.begin(), v.end(), [](double x) { return std::isnan(x); }))
        continue;
      ++rows;
      EXPECT_TRUE(std::isfinite(v[0])) << line;
      for (size_t k : c.missing)
        EXPECT_TRUE(std::isnan(v[k])) << "column " << k << ": " << line;
    }
    EXPECT_GT(rows, 2);
  }
  {
    TempDir dir(true);
    const ProgramRun r = runWithStatus({"--model", "hn", "crit", "C"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("cv  not computed: the model has no ideal-gas part\n"
                         "cp  not computed: the model has no ideal-gas part\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("kJ/kg/K"), std::string::npos) << r.out;
  }
  // IAPWS-95 keeps its heat capacities (python3-iapws at 700 K and 400 cm3/mol, 45.04 kg/m3:
  // cv 2.0259 kJ/(kg K), 36.498 J/(mol K))
  TempDir dir(true);
  const ProgramRun r = runWithStatus({"isotherm", "700", "400", "500", "W"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find(kNote), std::string::npos) << r.out;
  for (const std::string& line : curvefiles::lines(curvefiles::readFile(dir.file("isotW")))) {
    const std::vector<double> v = curvefiles::numbers(line);
    if (v.size() == 13 && line.find("WAVES") == std::string::npos) {
      EXPECT_NEAR(v[7], 36.498, 0.001) << line;
      break;
    }
  }
}

// Hostile states of the salt-water fluids: at T = 1e300 K the volume solve stayed at its start
// (200 cm3/mol, Z 1.2e-297, h, u and s NaN) with status 0; at 1e-300 bar NaCl gave a liquid as
// the stable state, though its own saturation pressure at 700 K is 1.0e-4 bar, and the brine
// said only that no solve finds a root, though an ideal gas is there. A vapour that dilute has
// dP/dV ~ -P^2/(R T) below the smallest double: it is refused with that reason.
TEST(FluidCommandsProgram, HostileStatesOfTheSaltWaterFluidsAreRefusedWithTheReason)
{
  const struct {
    std::vector<std::string> words;
    const char* reason;
  } cases[] = {
      {{"--model", "NaCl", "TP", "1e300", "500"}, "the model gives no finite energy there"},
      {{"--model", "KCl", "TP", "1e300", "500"}, "the model gives no finite energy there"},
      {{"--model", "NaCl", "TP", "700", "1e-300"},
       "at 1e-300 bar a vapour is too dilute for the computer's numbers"},
      {{"--model", "hn", "TP", "700", "1e-300"},
       "at 1e-300 bar a vapour is too dilute for the computer's numbers"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words[1] + " " + c.words[3] + " " + c.words[4]);
    TempDir dir(true);
    const ProgramRun r = runWithStatus(c.words);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("** T"), std::string::npos) << r.out;
  }
  // at 1e-10 bar, far below NaCl's saturation pressure, the vapour: V = R T / P
  TempDir dir(true);
  const ProgramRun r = runWithStatus({"--model", "NaCl", "TP", "700", "1e-10"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(r.out, m, std::regex(R"(-> V +(\S+) m3/mol)"))) << r.out;
  EXPECT_NEAR(kaldux::atofC(m[1].str()) / (8.31434 * 700 / 1e-5), 1, 1e-4);
}

// psat of the salt-water-gas model at its lowest temperature, 573.1 K, where the temperature
// derivative of its H2O-salt factors diverges, printed "dHvap nan J/mol" with status 0; it now
// says why. Just above it the heat of vaporization is served and obeys Clapeyron's equation,
// dHvap = T (Vv - Vl) dPsat/dT, with dPsat/dT from psat 0.01 K either side.
TEST(FluidCommandsProgram, PsatAtTheEdgeOfTheSaltModelsRangePrintsNoNan)
{
  const ProgramRun edge = runWithStatus({"--model", "hnc", "psat", "573.1"});
  EXPECT_EQ(edge.status, 1);
  EXPECT_EQ(edge.out.find("nan"), std::string::npos) << edge.out;
  EXPECT_NE(edge.err.find("no saturation pressure at T = 573.1 K (the model gives no finite "
                          "enthalpy of vaporization there)"),
            std::string::npos)
      << edge.err;

  const auto psat = [](const char* T) {
    const ProgramRun r = runWithStatus({"--model", "hnc", "psat", T});
    EXPECT_EQ(r.status, 0) << r.err;
    std::smatch m;
    std::array<double, 4> v{};  // P bar, Vl, Vv cm3/mol, dHvap J/mol
    if (std::regex_search(r.out, m,
                          std::regex(R"(= (\S+) bar +Vl (\S+) cm3/mol +Vv (\S+) cm3/mol +dHvap )"
                                     R"((\S+) J/mol)")))
      for (std::size_t i = 0; i < 4; ++i)
        v[i] = kaldux::atofC(m[i + 1].str());
    return v;
  };
  const struct {
    const char *T, *below, *above;
    double t;
  } cases[] = {{"573.12", "573.11", "573.13", 573.12}, {"600", "599.99", "600.01", 600}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.T);
    const auto at = psat(c.T), lo = psat(c.below), hi = psat(c.above);
    const double dPdT = (hi[0] - lo[0]) * 1e5 / 0.02;  // Pa/K
    const double clapeyron = c.t * (at[2] - at[1]) * 1e-6 * dPdT;
    ASSERT_TRUE(std::isfinite(at[3]));
    EXPECT_NEAR(at[3] / clapeyron, 1, 1e-4) << at[3] << " " << clapeyron;
  }
}

// Pure KCl and NaCl far below their critical points, where the vapour is ideal (1e-10 to 1e-5
// bar): psat failed with no reason from 425.38 to about 630 K (KCl) and from 540.3 to 555 K
// (NaCl), while the saturation curve holds checked states there. Each served pressure is held
// to the Clausius-Clapeyron equation of an ideal vapour over a liquid of negligible volume,
// d ln P / dT = dHvap / (R T^2), over 0.01 K, and its vapour volume to R T / P.
TEST(FluidCommandsProgram, SaltSaturationPressureFarBelowTheCriticalPoint)
{
  constexpr double R = 8.31434, dT = 0.01;
  const struct {
    const char* what;
    const char* model;
    double T;
  } cases[] = {
      {"KCl just above the curve's lowest row", "KCl", 425.4},
      // refused with no reason amid served neighbours: the vapour step bound, and the liquid's
      // P rounded to 0 at 436.93 K
      {"KCl at 428 K", "KCl", 428},
      {"KCl at 431.5 K", "KCl", 431.5},
      {"KCl at 434.5 K", "KCl", 434.5},
      {"KCl at 436.93 K", "KCl", 436.93},
      {"KCl at 500 K", "KCl", 500},
      {"KCl at 600 K", "KCl", 600},
      {"KCl at a row of its curve", "KCl", 619.987},
      {"NaCl at the edge of its dispersion term", "NaCl", 540.302},
      {"NaCl at 545 K", "NaCl", 545},
      {"NaCl at 555 K", "NaCl", 555},
  };
  const std::regex row(R"(Psat\(([0-9.e+-]+) K\) = ([0-9.e+-]+) bar  Vl ([0-9.e+-]+) cm3/mol  )"
                       R"(Vv ([0-9.e+-]+) cm3/mol  dHvap ([0-9.e+-]+) J/mol)");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string t0 = kaldux::formatC("%.10g", c.T), t1 = kaldux::formatC("%.10g", c.T + dT);
    const ProgramRun r = runWithStatus({"--model", c.model, "psat", t0, "psat", t1});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::array<double, 5>> rows;
    for (auto it = std::sregex_iterator(r.out.begin(), r.out.end(), row);
         it != std::sregex_iterator(); ++it) {
      std::array<double, 5> v{};
      for (int k = 0; k < 5; ++k)
        v[k] = kaldux::atofC((*it)[k + 1].str().c_str());
      rows.push_back(v);
    }
    ASSERT_EQ(rows.size(), 2u) << r.out;
    for (const auto& v : rows) {
      EXPECT_GT(v[3], 1e3 * v[2]);  // two distinct phases
      EXPECT_NEAR(v[3], 10 * R * v[0] / v[1], 1e-6 * v[3]);  // cm3/mol of an ideal vapour
    }
    const double T = 0.5 * (rows[0][0] + rows[1][0]);
    const double slope = std::log(rows[1][1] / rows[0][1]) / (rows[1][0] - rows[0][0]);
    const double dH = 0.5 * (rows[0][4] + rows[1][4]);
    EXPECT_NEAR(slope, dH / (R * T * T), 1e-3 * slope);
  }
}

// Pure NaCl between 635 and 655 K: its dispersion function a (the falling term
// -exp(-0.6154 (0.01 T - 5.403)^3.26)) rises so steeply with T that the model's saturated pair
// there has a negative heat of vaporization, and its vapour pressure falls with T (6.7886e-05,
// 6.7711e-05 and 6.7505e-05 bar at 640, 645 and 650 K, dHvap -938, -2286, -1604 J/mol, all
// served with status 0 before). Every served pressure from 600 to 700 K has dHvap > 0 and
// holds Clapeyron for its ideal vapour, d ln P / dT = dHvap / (R T^2), over 0.01 K; every
// refused one says why. KCl below the lowest state of its saturation curve says where its
// saturated states begin (before: "no saturation pressure at T = 400 K" alone).
TEST(FluidCommandsProgram, SaltSaturationPressureRisesWithTemperature)
{
  constexpr double R = 8.31434, dT = 0.01;
  const std::regex row(R"(Psat\(([0-9.e+-]+) K\) = ([0-9.e+-]+) bar  Vl [0-9.e+-]+ cm3/mol  )"
                       R"(Vv [0-9.e+-]+ cm3/mol  dHvap ([0-9.e+-]+) J/mol)");
  int refused = 0;
  for (double T = 600; T <= 700; T += 5) {
    SCOPED_TRACE(T);
    const std::string t0 = kaldux::formatC("%.10g", T), t1 = kaldux::formatC("%.10g", T + dT);
    const ProgramRun r = runWithStatus({"--model", "NaCl", "psat", t0, "psat", t1});
    std::vector<std::array<double, 3>> rows;
    for (auto it = std::sregex_iterator(r.out.begin(), r.out.end(), row);
         it != std::sregex_iterator(); ++it)
      rows.push_back({kaldux::atofC((*it)[1].str().c_str()),
                      kaldux::atofC((*it)[2].str().c_str()),
                      kaldux::atofC((*it)[3].str().c_str())});
    // the states the check found served
    if (T == 640 || T == 645 || T == 650) {
      EXPECT_NE(r.status, 0);
      EXPECT_TRUE(rows.empty()) << r.out;
    }
    if (r.status != 0) {
      ++refused;
      EXPECT_NE(r.err.find("have a heat of vaporization of -"), std::string::npos) << r.err;
      EXPECT_NE(r.err.find("its vapour pressure falls as T rises (Clapeyron)"), std::string::npos)
          << r.err;
      continue;
    }
    ASSERT_EQ(rows.size(), 2u) << r.out;
    EXPECT_GT(rows[0][2], 0);
    EXPECT_GT(rows[1][1], rows[0][1]);
    const double slope = std::log(rows[1][1] / rows[0][1]) / (rows[1][0] - rows[0][0]);
    const double Tm = 0.5 * (rows[0][0] + rows[1][0]), dH = 0.5 * (rows[0][2] + rows[1][2]);
    EXPECT_NEAR(slope, dH / (R * Tm * Tm), 2e-3 * std::fabs(slope));
  }
  EXPECT_GE(refused, 3);

  const ProgramRun kcl = runWithStatus({"--model", "KCl", "psat", "400"});
  EXPECT_EQ(kcl.status, 1);
  EXPECT_EQ(kcl.out.find("Psat"), std::string::npos) << kcl.out;
  EXPECT_NE(kcl.err.find("no saturation pressure at T = 400 K (no saturation at 400 K: the "
                         "saturated states of the model begin at 425.38 K, where the vapour "
                         "pressure of KCl, 1.3e-12 bar, lies far below"),
            std::string::npos)
      << kcl.err;
}

// The same state from psat and from the row of the saturation curve at 619.987 K: P
// 1.88242e-07 bar, Vl 44.6201 and Vv 2.73838e+11 cm3/mol.
TEST(FluidCommandsProgram, SaltSaturationPressureMatchesItsCurve)
{
  const ProgramRun r = runWithStatus({"--model", "KCl", "psat", "619.987"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("= 1.88242"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Vl 44.6201"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Vv 2.73838"), std::string::npos) << r.out;
}

// A downward curve of pure NaCl or KCl that ends above its lowest temperature keeps its file
// and says where and why it ends: NaCl passes over the stretch from 653.373 K down to 638.25 K
// where its saturated pair has a negative heat of vaporization, as psat says, and goes on to
// 540.3 K (it ended at 653.373 K saying the solve did not converge below); KCl at 425.38 K,
// where its saturated states begin (425.377 K, where the solve stopped converging, before).
// Before: sat ended with status 0 and nothing said; NaCl's spinodal wrote no branch, status 1.
TEST(FluidCommandsProgram, SaltCurvesSayWhereTheyEnd)
{
  const struct {
    const char* what;
    std::vector<std::string> words;
    std::vector<const char*> files;
    std::vector<const char*> said;
  } cases[] = {
      {"NaCl saturation curve",
       {"--model", "NaCl", "sat", "N"},
       {"satuN"},
       {"no saturation pressure between 638.25 K and 653.373 K",
        "heat of vaporization of -6.089 J/mol", "the curve goes on at 638.25 K",
        "it ends at 540.3 K: no state below it, outside the model's range"}},
      {"KCl saturation curve",
       {"--model", "KCl", "sat", "K"},
       {"satuK"},
       {"the saturated states of the model begin at 425.38 K", "it ends at 425.38 K"}},
      {"NaCl spinodal",
       {"--model", "NaCl", "spino", "NL", "NV"},
       {"spinoNL", "spinoNV"},
       {"the liquid branch ends at T = 540.30 K", "the gas branch ends at T = 540.30 K"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir(true);
    const ProgramRun r = runWithStatus(c.words);
    EXPECT_EQ(r.status, 0) << r.err;
    for (const char* said : c.said)
      EXPECT_NE(r.err.find(said), std::string::npos) << r.err;
    for (const char* file : c.files)
      EXPECT_TRUE(std::filesystem::exists(dir.file(file))) << file;
  }
}

// A water model's saturation curve that ends at its first saturated state says so, as psat
// does below it: Keenan's ended at 230 K "because the saturation solve does not converge below
// it". No model's curve ends with a solve that failed.
TEST(FluidCommandsProgram, WaterSaturationCurvesEndWhereTheModelsSaturationBegins)
{
  const struct {
    const char* model;
    const char* said;
  } cases[] = {
      {"WagnerPruss", "the saturated states of the model begin at 233.5929 K"},
      {"SaulWagner", "the saturated states of the model begin at 234.1241 K"},
      // no longer at 230 K: below 233.5929 K its saturated liquid is none of water's
      {"Keenan", "the saturated states of the model begin at 233.5929 K, where the liquid "
                 "spinodal of water"},
      {"AnderkoPitzer", "the saturated states of the model begin at 399.28 K, below which"},
      {"AnderkoPitzer", "; it ends at 399.28 K"},
      {"Duan", "the saturated states of the model begin at 501.21 K, below which"},
      {"Duan", "; it ends at 501.21 K"},
      {"HaarGallagherKell", "the saturated states of the model begin at 239.0656 K"},
      {"Hill", "it starts at 530 K"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    TempDir dir(true);
    const ProgramRun r = runWithStatus({"--model", c.model, "sat", "S"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(dir.file("satuS")));
    EXPECT_EQ(r.err.find("does not converge"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
  }
}

// KCl's saturated liquid at its vapour pressure of 1e-12 to 1e-10 bar: its own pressure, the
// small difference of terms of 1e4 bar, holds only to some 1e-10 bar (8e-6 Pa measured over the
// volumes next to its own at 430 K), and the curve printed it with six digits of noise
// (429.605 K: P 1.90123e-12, Pl -1.68927e-12 bar). The Pl column holds the decimals that
// rounding leaves (1e-9 or 1e-10 bar there): within them of P on every row, 0 where P lies
// below them.
TEST(FluidCommandsProgram, SaltCurvePrintsItsLiquidPressureToItsRounding)
{
  TempDir dir(true);
  const ProgramRun r = runWithStatus({"--model", "KCl", "sat", "K"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::vector<double>> rows = curvefiles::textRows(dir.file("satuK"));
  ASSERT_GT(rows.size(), 1000u);
  int zeros = 0;
  for (const std::vector<double>& row : rows) {
    ASSERT_GE(row.size(), 22u);
    const double P = row[0], T = row[3], Pl = row[20], Pv = row[21];
    SCOPED_TRACE(T);
    EXPECT_EQ(Pv, P);
    EXPECT_NEAR(Pl, P, 1e-9 + 1e-5 * P);
    // no digit below the tenth decimal of a bar, 0 where P lies below half of it
    if (P < 1e-10) {
      EXPECT_NEAR(1e10 * Pl, std::round(1e10 * Pl), 1e-6) << Pl;
    }
    if (P < 4e-11) {
      EXPECT_EQ(Pl, 0);
      ++zeros;
    }
  }
  EXPECT_GT(zeros, 10);
}

// The NaCl saturation curve below the stretch its model refuses: every row a pair of equal
// Gibbs energies that takes up heat on boiling, none inside the stretch, one row of nan across
// it (no line drawn from 653.373 to 638.25 K), and the pressure's slope at 620 K that of
// Clapeyron, dP/dT = dHvap / (T (Vv - Vl)), from the model's own psat.
TEST(FluidCommandsProgram, SaltCurveGoesOnBelowTheStretchItsModelRefuses)
{
  TempDir dir(true);
  const ProgramRun r = runWithStatus({"--model", "NaCl", "sat", "N"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::vector<double>> rows = curvefiles::textRows(dir.file("satuN"));
  ASSERT_GT(rows.size(), 20u);
  // the first row is the critical state, one volume
  EXPECT_EQ(rows[0][1], rows[0][2]);
  bool above = false, below = false;
  int breaks = 0;
  for (auto it = rows.begin() + 1; it != rows.end(); ++it) {
    const std::vector<double>& row = *it;
    ASSERT_EQ(row.size(), 28u);
    if (std::all_of(row.begin(), row.end(), [](double x) { return std::isnan(x); })) {
      ++breaks;
      ASSERT_NE(it + 1, rows.end());
      EXPECT_NEAR((*(it - 1))[3], 653.373, 1e-3);
      EXPECT_NEAR((*(it + 1))[3], 638.25, 1e-2);
      continue;
    }
    const double T = row[3];
    SCOPED_TRACE(T);
    EXPECT_FALSE(T > 638.251 && T < 653.372);
    above = above || std::fabs(T - 653.373) < 1e-3;
    below = below || std::fabs(T - 638.25) < 1e-2;
    EXPECT_GT(row[7] - row[6], 0);
    EXPECT_NEAR(row[10], row[11], 1e-5 * std::fabs(row[10]) + 1e-3);
  }
  EXPECT_TRUE(above);
  EXPECT_TRUE(below);
  EXPECT_EQ(breaks, 1);
  EXPECT_NEAR(rows.back()[3], 540.3, 1e-3);

  const std::unique_ptr<kaldux::FluidPhase> m(kaldux::FluidPhase::getEOS("NaCl"));
  ASSERT_TRUE(m);
  const auto psat = [&](double T) {
    m->calculateTheSaturationPressure(T);
    EXPECT_EQ(m->errorflag, 0) << T;
    return m->P;
  };
  const double slope = (psat(620.01) - psat(619.99)) / 0.02;
  m->calculateTheSaturationPressure(620);
  ASSERT_EQ(m->errorflag, 0);
  ASSERT_GT(m->deltaHvap, 0);
  EXPECT_NEAR(slope, m->deltaHvap / (620 * (m->Vv - m->Vl)), 1e-4 * slope);
}

// The state report prints no digit beyond those a double holds or the input leaves true. NaCl at
// 1e16 K printed "10000000000000000.00 K (9999999999999726.00 C)" and h
// "1421254700854711.00 kJ/kg", 18 to 19 digits of which the last are rounding (the Celsius
// temperature is ...726.85); now at most 15. The molality of brine whose water fraction is 1
// minus 0.9999999999 printed "555084674377.109375": the subtraction leaves x(H2O) = 1e-10 true
// to about five digits; the closed form 0.9999999999 / (1e-10 * 0.018015268 kg/mol) =
// 5.5508435e11 mol/kg lies within the printed number's last digit.
TEST(FluidCommandsProgram, TheStateReportPrintsOnlyTrueDigits)
{
  auto significantDigits = [](std::string token) {
    token = token.substr(0, token.find_first_of("eE"));
    std::string digits;
    for (char ch : token)
      if (std::isdigit(static_cast<unsigned char>(ch)))
        digits += ch;
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? 0 : static_cast<int>(digits.size() - first);
  };
  TempDir dir(true);
  const ProgramRun hot = runWithStatus({"--model", "NaCl", "TP", "1e16", "100"});
  ASSERT_EQ(hot.status, 0) << hot.err;
  const std::regex number(R"([-+]?[0-9]+\.?[0-9]*(?:[eE][-+]?[0-9]+)?)");
  for (const char* line : {"** T ", "->              h ", "->              u "}) {
    SCOPED_TRACE(line);
    const std::size_t at = hot.out.find(line);
    ASSERT_NE(at, std::string::npos) << hot.out;
    const std::string text = hot.out.substr(at + 4, hot.out.find('\n', at) - at - 4);
    for (std::sregex_iterator it(text.begin(), text.end(), number), end; it != end; ++it)
      EXPECT_LE(significantDigits(it->str()), 15) << it->str() << " in " << text;
  }
  const ProgramRun brine =
      runWithStatus({"--model", "hn", "x", "0.9999999999", "TP", "1000", "100"});
  ASSERT_EQ(brine.status, 0) << brine.err;
  expectPrintedDigits(brine.out, "molality", R"(m\(1\) +([0-9.eE+-]+))",
                      0.9999999999 / (1e-10 * 0.018015268));
}

// The critical volume window has one width on both sides of Vc: TV at the critical
// temperature and V = Vc (1 +- x), typed in cm3/mol to 17 digits, is the critical state on
// both sides or on neither. IAPWS-95 holds M/322 = 55.94803726708 cm3/mol where its equation's
// own critical volume is 55.9480373696 (crit at 647.0960000002318 K; python3-iapws gives P
// 220.64000000056 bar and dP/drho 0 to rounding there), 1.8e-9 apart: measured from either, at
// the published 647.096 K and at the equation's Tc. Before, 55.948093317637365 (1e-6 above the
// equation's Vc, dP/dV +0.39 Pa mol/m3 at 647.096 K) was refused as no phase while its mirror
// 55.94798142156263 was the critical point; M/322 (1 - 1e-6) was refused by 2e-16 of rounding.
TEST(FluidCommandsProgram, TheCriticalVolumeWindowIsAlikeOnBothSidesOfVc)
{
  constexpr double tol = kaldux::WaterEOS::kCriticalVolumeAccuracy;
  const char* const names[kaldux::kWaterModelMakerCount] = {
      "WagnerPruss", "AnderkoPitzer", "Hill", "SaulWagner", "HaarGallagherKell", "Keenan", "Duan"};
  for (int i = 0; i < kaldux::kWaterModelMakerCount; ++i) {
    if (std::string(names[i]) == "Hill")
      continue;  // no state of water near its critical point
    const auto w = kaldux::waterModelMakers()[static_cast<std::size_t>(i)].make();
    const bool iapws = i == 0;
    std::vector<std::pair<double, double>> centres = {{w->criticalTemperature, w->Vc}};
    if (iapws) {
      centres.push_back({647.096, 5.59480373696e-5});
      centres.push_back({647.0960000002318, w->Vc});
      centres.push_back({647.0960000002318, 5.59480373696e-5});
    }
    for (const auto& [Tc, Vc] : centres) {
      for (const double x : {tol, 0.99 * tol, 1.02 * tol}) {
        const std::string T = kaldux::formatC("%.17g", Tc);
        const std::string above = kaldux::formatC("%.17g", 1e6 * Vc * (1 + x));
        const std::string below = kaldux::formatC("%.17g", 1e6 * Vc * (1 - x));
        SCOPED_TRACE(std::string(names[i]) + ": TV " + T + " " + above + " and " + below);
        const ProgramRun up = runWithStatus({"--model", names[i], "TV", T, above});
        const ProgramRun down = runWithStatus({"--model", names[i], "TV", T, below});
        const bool upCritical = up.out.find("infinite at the critical point") != std::string::npos;
        const bool downCritical =
            down.out.find("infinite at the critical point") != std::string::npos;
        EXPECT_EQ(upCritical, downCritical) << up.out << up.err << down.out << down.err;
        // within the window from the model's own Vc both sides are its critical state
        if (x <= tol && Vc == w->Vc) {
          EXPECT_TRUE(upCritical && downCritical) << up.err << down.err;
          EXPECT_EQ(up.status, 0);
          EXPECT_EQ(down.status, 0);
        }
        if (x > tol) {
          EXPECT_FALSE(upCritical || downCritical);
        }
      }
    }
  }
}
