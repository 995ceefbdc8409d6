// The inputs of a water-magma cycle read from key-value words and from console answers: keys,
// defaults and the conversion to stored units, the refused values, the prompts and their
// defaults at an empty answer or the end of the input.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ConsoleFeed.h"
#include "kaldux/magma/WaterMagmaCalculationInfo.h"

using namespace kaldux;

namespace {

struct Read {
  WaterMagmaCalculationInfo info;
  std::string out, err;
  bool accepted;
};

// readArguments on the words with the console answers, the outputs captured.
Read read(std::vector<const char*> words, const std::string& answers = "",
          WaterMagmaCalculationInfo info = {})
{
  ConsoleFeed feed(answers);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const bool accepted = info.readArguments(static_cast<int>(words.size()), words.data());
  Read r{info, testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr(),
         accepted};
  return r;
}

}  // namespace

TEST(WaterMagmaCalculationInfoConsole, KeysDefaultsAndStoredUnits)
{
  const Read r = read({"T1", "25", "Tm", "1100", "cp", "1.5", "L", "300", "d", "2000", "geo",
                       "40", "Tliq", "1250", "Tsol", "950", "g", "9.8", "over", "5", "Psurf",
                       "0.5", "sediCp", "800", "sediRho", "2700", "porosity", "0.3", "satu", "0.8",
                       "coupling", "0.5", "m", "2", "pyroclast", "recharge", "max", "7"});
  const WaterMagmaCalculationInfo& I = r.info;
  struct Case {
    const char* what;
    double got, want;
  } cases[] = {
      {"T1 in K", I.T1, 298.15},        {"Tm in K", I.Tm, 1373.15},
      {"cp in J/(kg K)", I.cp, 1500},   {"L in J/kg", I.L, 300e3},
      {"depth", I.depth, 2000},         {"geo in K/m", I.geo, 0.04},
      {"Tliq", I.Tliq, 1523.15},        {"Tsol", I.Tsol, 1223.15},
      {"g", I.g, 9.8},                  {"over", I.over, 5},
      {"Psurf", I.Psurf, 0.5},          {"sediCp", I.sediCp, 800},
      {"sediRho", I.sediRho, 2700},     {"porosity", I.porosity, 0.3},
      {"satu", I.satu, 0.8},            {"coupling", I.coupling, 0.5},
      {"m", I.m, 2},                    {"max", static_cast<double>(I.max), 7},
      {"pyroclast", static_cast<double>(I.pyroclast), 1},
      {"recharge", static_cast<double>(I.recharge), 1},
      {"no fractionation", static_cast<double>(I.fractionation), 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(c.got, c.want, 1e-12 * std::fabs(c.want)) << c.what;
  EXPECT_STREQ(I.suffix, "0");
  EXPECT_EQ(r.err, "");
  // the summary in the typed units
  EXPECT_NE(r.out.find("Initial water temperature   :    25.00 °C,   298.15 K\n"),
            std::string::npos);
  EXPECT_NE(r.out.find("Geothermal gradient         :    40.00 °C/km\n"), std::string::npos);

  // a value given equal to the marker of one not given is kept
  const Read marker = read({"over", "-100", "Psurf", "200", "geo", "-100", "T1", "-100"});
  EXPECT_TRUE(marker.accepted) << marker.err;
  EXPECT_EQ(marker.info.over, -100);
  EXPECT_EQ(marker.info.geo, -0.1);
  EXPECT_DOUBLE_EQ(marker.info.T1, 173.15);
  EXPECT_EQ(marker.info.Psurf, 200);

  // nothing given: the defaults; a key given twice keeps its last value
  const Read d = read({"Tm", "1000", "Tm", "1100", "over", "-1e1", "m", "+0.5"});
  EXPECT_TRUE(d.accepted) << d.err;
  EXPECT_DOUBLE_EQ(d.info.Tm, 1373.15);
  EXPECT_EQ(d.info.over, -10);
  EXPECT_EQ(d.info.m, 0.5);
  EXPECT_DOUBLE_EQ(d.info.T1, 293.15);
  EXPECT_EQ(d.info.max, 10);
  EXPECT_EQ(d.info.frac, 10);
  EXPECT_EQ(d.info.heatingMode, 0);
}

TEST(WaterMagmaCalculationInfoConsole, InputsThatDescribeNoWaterMagmaSystemAreRefused)
{
  struct Case {
    const char* what;
    std::vector<const char*> words;
    const char* message;  // empty: accepted
  } cases[] = {
      {"porosity 0", {"porosity", "0"}, "The porosity must lie above 0 and at most at 1 (0 given)."},
      {"saturation below 0", {"satu", "-0.5"},
       "The water saturation must lie above 0 and at most at 1 (-0.5 given)."},
      {"no recharge", {"recharge", "max", "0"},
       "The maximum number of recharges must be at least 1 (0 given)."},
      // bound as the batches are: a chain of 2147483647 cycles ran silently for hours
      {"more recharges than a chain can use", {"recharge", "max", "1001"},
       "The maximum number of recharges must be at most 1000 (1001 given)."},
      {"the most recharges a count holds", {"recharge", "max", "2147483647", "m", "0.001"},
       "The maximum number of recharges must be at most 1000 (2147483647 given)."},
      {"as many recharges as a chain can use", {"recharge", "max", "1000"}, ""},
      {"no batch", {"frac", "0"}, "The number of batches must lie between 1 and 1000 (0 given)."},
      {"a negative count of batches", {"frac", "-2"},
       "The number of batches must lie between 1 and 1000 (-2 given)."},
      {"more batches than the chain can use", {"frac", "1001"},
       "The number of batches must lie between 1 and 1000 (1001 given)."},
      {"no surface pressure", {"Psurf", "0"},
       "The surface pressure must lie at or above 0.00611655 bar, the saturation pressure of the "
       "water model at 273.16 K, and below the critical pressure, 220.64 bar (0 given)."},
      {"a surface pressure just above the critical", {"Psurf", "220.6400001"},
       "(220.6400001 given)."},
      {"a surface pressure above the critical", {"Psurf", "300"}, "(300 given)."},
      {"a negative mass ratio", {"m", "-1"}, "must be a number above 0 (-1 given)."},
      {"a magma below absolute zero", {"Tm", "-300"}, "(-300 given)."},
      // a value is one number to its last character
      {"a mass ratio that is no number", {"m", "nan"},
       "The value of \"m\" must be a number, written with a decimal point (\"nan\" given)."},
      {"an infinite water temperature", {"T1", "inf"}, "The value of \"T1\" must be a number"},
      {"a letter O for a zero", {"T1", "2O"},
       "The value of \"T1\" must be a number, written with a decimal point (\"2O\" given)."},
      {"a number with a tail", {"m", "0.2x"}, "(\"0.2x\" given)"},
      {"a word", {"T1", "abc"}, "(\"abc\" given)"},
      {"a decimal comma", {"m", "0,5"}, "(\"0,5\" given)"},
      {"a count that is no whole number", {"frac", "2.5"},
       "The value of \"frac\" must be a whole number (\"2.5\" given)."},
      // a value given is kept, the marker of one not given too: -100 was refused or, before,
      // replaced by the default, while -99.99 and -100.01 ran
      {"a mass ratio of 0", {"m", "0"},
       "The water-magma mass ratio must be a number above 0 (0 given)."},
      {"an overpressure of -100", {"d", "2000", "over", "-100"}, ""},
      {"an overpressure of -100 under 200 bar", {"over", "-100", "Psurf", "200"}, ""},
      {"an overpressure of -100 under 1 bar", {"over", "-100"},
       "The pressure at depth must lie above 0 bar"},
      {"a count of -1", {"recharge", "max", "-1"},
       "The maximum number of recharges must be at least 1 (-1 given)."},
      {"a count of -1 batches", {"frac", "-1"},
       "The number of batches must lie between 1 and 1000 (-1 given)."},
      // keys are exact words
      {"a key in lower case", {"tm", "500"}, "\"tm\" is no key of a water-magma calculation"},
      {"a key spelt out", {"Tmagma", "500"}, "\"Tmagma\" is no key"},
      {"a misspelt flag", {"pyroklast"}, "\"pyroklast\" is no key"},
      {"a stray value", {"T1", "25", "30"}, "\"30\" is no key"},
      // the magma heats the water: water at 20 C, 23 C at the contact 100 m down
      {"a magma colder than the water", {"Tm", "10"},
       "The magma temperature must lie above that of the water it meets, 23 deg. C at the "
       "contact (10 given)."},
      {"a magma between the surface water and the water at depth", {"Tm", "22"},
       "23 deg. C at the contact (22 given)."},
      {"a solidus above the liquidus", {"Tsol", "1250"},
       "The solidus temperature must not lie above the liquidus (1250 given)."},
      {"a negative latent heat", {"L", "-1"},
       "The latent heat of the magma must be a number not below 0 (J/g) (-1 given)."},
      {"no heat capacity", {"cp", "0"}, "The heat capacity of the magma must be a number above 0"},
      {"a negative depth", {"d", "-5"}, "The depth must be a number not below 0 (m) (-5 given)."},
      {"a coupling above 1", {"coupling", "2"}, "The fluid-sediment coupling must lie between 0 "
                                                "and 1 (2 given)."},
      {"an underpressure below the vacuum", {"over", "-50"},
       "The pressure at depth must lie above 0 bar"},
      // what a key without its value was meant to set is not known
      {"a value key last", {"T1", "25", "Tm"},
       "The key \"Tm\" has no value (it is the last word)."},
      {"a count key last", {"recharge", "max"}, "The key \"max\" has no value"},
      {"a magma just warmer than the water at the contact", {"Tm", "23.5"}, ""},
      {"a maximum without recharge is left alone", {"max", "0"}, ""},
  };
  for (const Case& c : cases) {
    const Read r = read(c.words);
    const bool refused = *c.message != 0;
    EXPECT_EQ(r.accepted, !refused) << c.what << ": " << r.err;
    if (refused) {
      EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
      EXPECT_NE(r.err.find("Nothing is calculated."), std::string::npos) << c.what;
      EXPECT_EQ(r.out.find("Summary"), std::string::npos) << c.what;  // no summary either
    } else {
      EXPECT_NE(r.out.find("Summary"), std::string::npos) << c.what;
    }
  }
}

TEST(WaterMagmaCalculationInfoConsole, PromptsAndTheirDefaults)
{
  // the end of the input at every prompt: the defaults, the interactive maximum 100
  const Read eof = read({"interactive"}, "");
  const char* prompts[] = {
      "Water-magma mass ratio,                          default =    1        : ",
      "Calculate isothermal case (y/n) ?                default =    n        : ",
      "Magma temperature (°C),                          default = 1200°C      : ",
      "Initial water temperature (T1, °C),              default =   20°C      : ",
      "Surface pressure (bar),                          default =   1 bar     : ",
      "Geothermal gradient (°C/km),                     default =   30°C/km   : ",
      "Gravity (m/s2),                                  default = 9.81 m/s2   : ",
      "Depth (m),                                       default =  100 m      : ",
      "Overpressure (bar),                              default =    0 bar    : ",
      "Heat capacity of magma (J/g/°C),                 default =  1.2 J/g/°C : ",
      "Magma latent heat of solification (J/g),         default =  350 J/g    : ",
      "Magma solidus temperature (°C),                  default =  900°C      : ",
      "Magma liquidus temperature (°C),                 default = 1200°C      : ",
      "Recharge with fresh water (y/n) ?                default =    n        : ",
      "Maximum number of recharges ?                    default =  100        : ",
      "Suffix                                           default =    0        : ",
  };
  std::string all;
  for (const char* p : prompts)
    all += p;
  EXPECT_EQ(eof.out.substr(0, all.size()), all);
  const WaterMagmaCalculationInfo defaults = read({}).info;
  WaterMagmaCalculationInfo asked = eof.info;
  EXPECT_EQ(asked.max, 100);
  asked.max = defaults.max;
  EXPECT_TRUE(asked.isEqualTo(&defaults));

  // empty answers are the defaults too; answers are taken line by line
  const Read typed = read({"interactive"}, "2.5\nN\n1000\n\n\n\n\n\n\n\n\n\n\ny\n3\nQ\n");
  EXPECT_EQ(typed.info.m, 2.5);
  EXPECT_EQ(typed.info.pyroclast, 1);  // any answer but 'n' is yes
  EXPECT_DOUBLE_EQ(typed.info.Tm, 1273.15);
  EXPECT_DOUBLE_EQ(typed.info.T1, 293.15);
  EXPECT_EQ(typed.info.recharge, 1);
  EXPECT_EQ(typed.info.max, 3);
  EXPECT_STREQ(typed.info.suffix, "Q");
  const Read no = read({"interactive"}, "\nn\n\n\n\n\n\n\n\n\n\n\n\nn\n");
  EXPECT_EQ(no.info.pyroclast, 0);
  EXPECT_EQ(no.info.recharge, 0);

  // answers equal to the markers of a value not given are kept: an overpressure of -100 under
  // 200 bar (refused before), a mass ratio of 0 (refused as no mass ratio once all is asked)
  const Read marker = read({"interactive"}, "\nn\n\n\n200\n\n\n\n-100\n");
  EXPECT_TRUE(marker.accepted) << marker.err;
  EXPECT_EQ(marker.info.over, -100);
  EXPECT_EQ(marker.info.Psurf, 200);
  const Read noWater = read({"interactive"}, "0\n");
  EXPECT_FALSE(noWater.accepted);
  EXPECT_NE(noWater.err.find("The water-magma mass ratio must be a number above 0 (0 given)."),
            std::string::npos)
      << noWater.err;
  EXPECT_NE(noWater.out.find("Suffix"), std::string::npos) << "every question asked";
}

TEST(WaterMagmaCalculationInfoConsole, AnswersThatAreNoValueEndTheQuestions)
{
  // the answer refused with its key, the questions after it not asked, nothing accepted; an
  // answer over the console's bound too (input without end grew to the memory limit)
  std::string tooLong(5000, '7');
  tooLong += '\n';
  std::string withoutEnd = "\nn\n\n\n\n\n\n\n";
  withoutEnd.append(5000, '\0');
  struct Case {
    std::string answers;
    const char* said;
    const char* lastPrompt;  // the prompt of the refused answer
  } cases[] = {
      {"2O\n", "The value of \"m\" must be a number, written with a decimal point (\"2O\" given).",
       "Water-magma mass ratio"},
      {tooLong, "An answer of more than 4096 characters is refused", "Water-magma mass ratio"},
      {"\nn\n1000\n0,5\n", "The value of \"T1\" must be a number", "Initial water temperature"},
      {withoutEnd, "An answer of more than 4096 characters is refused", "Overpressure"},
      {"\nn\n\n\n\n\n\n\n\n\n\n\n\nn\n7.5\n", "The value of \"max\" must be a whole number",
       "Maximum number of recharges"},
  };
  for (const Case& c : cases) {
    const Read r = read({"interactive"}, c.answers);
    EXPECT_FALSE(r.accepted) << c.answers.substr(0, 40);
    EXPECT_NE(r.err.find(c.said), std::string::npos)
        << c.answers.substr(0, 40) << ": " << r.err;
    // the refused prompt is the last output: no further question, no summary
    const std::size_t prompt = r.out.rfind(c.lastPrompt);
    ASSERT_NE(prompt, std::string::npos) << c.answers.substr(0, 40);
    EXPECT_EQ(r.out.find(" : ", prompt) + 3, r.out.size()) << c.answers.substr(0, 40);
  }
  WaterMagmaCalculationInfo asked;
  ConsoleFeed feed("abc\n");
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(asked.askToUser(), nullptr);
  testing::internal::GetCapturedStderr();
  testing::internal::GetCapturedStdout();
}

TEST(WaterMagmaCalculationInfoConsole, InteractiveAsksOnlyWhatIsUnsetWhenItComes)
{
  const char* t1Prompt = "Initial water temperature (T1, °C)";
  // given before: not asked
  const Read before = read({"T1", "30", "interactive"}, "");
  EXPECT_EQ(before.out.find(t1Prompt), std::string::npos);
  EXPECT_DOUBLE_EQ(before.info.T1, 303.15);
  // given after: asked, then replaced
  const Read after = read({"interactive", "T1", "30"}, "\n\n\n45\n");
  EXPECT_NE(after.out.find(t1Prompt), std::string::npos);
  EXPECT_DOUBLE_EQ(after.info.T1, 303.15);
  // a flag set by its key stays set whatever is answered
  const Read flagged = read({"pyroclast", "interactive"}, "");
  EXPECT_EQ(flagged.out.find("Calculate isothermal case"), std::string::npos);
  EXPECT_EQ(flagged.info.pyroclast, 1);
}

TEST(WaterMagmaCalculationInfoConsole, SuffixIsOneSafeCharacter)
{
  // the prompts of a record whose other inputs are given: only the suffix is asked
  WaterMagmaCalculationInfo given;
  given.m = 1;
  given.pyroclast = given.recharge = 0;
  given.T1 = given.Tm = given.Psurf = given.geo = given.g = given.depth = given.over = 1;
  given.cp = given.L = given.Tsol = given.Tliq = 1;
  given.max = 5;
  struct Case {
    const char* answer;
    const char* suffix;
    bool refused;
  } cases[] = {{"7\n", "7", false}, {"_\n", "_", false}, {"b\n", "b", false},
               {"\n", "0", false},  {"/\n", "0", true},  {"\"\n", "0", true},
               {".\n", "0", true},  {"\xc3\xa9\n", "0", true}};
  for (const Case& c : cases) {
    const Read r = read({"interactive"}, c.answer, given);
    EXPECT_STREQ(r.info.suffix, c.suffix) << c.answer;
    EXPECT_EQ(r.err.find("A suffix is one letter, digit or '_'") != std::string::npos, c.refused)
        << c.answer;
  }
}
