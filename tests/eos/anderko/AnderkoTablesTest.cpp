#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ConsoleFeed.h"
#include "TempDir.h"
#include "eos/anderko/AnderkoTestSupport.h"
#include "kaldux/eos/anderko/Anderko.h"

using namespace kaldux;
using namespace anderkotest;

namespace {



// A model of a system in a fresh working directory (one a test).
struct Model {
  explicit Model(int code) : model(kLiquid) { model.setSystemCode(static_cast<char>(code)); }
  TempDir dir{true};
  Anderko model;
};



// Every solved volume of a table gives the pressure of its row again.
void expectRowsReEvaluate(Anderko& model, const std::vector<Anderko::VolumeRow>& rows,
                          const std::vector<Anderko::VolumeCheck>& checks)
{
  ASSERT_EQ(checks.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const Anderko::VolumeRow& r = rows[i];
    ASSERT_EQ(checks[i].status, 0) << "row " << i;
    if (model.n == 2)
      model.composition({1 - r.xGas, r.xGas});
    else
      model.composition({1 - r.xSalt - r.xGas, r.xSalt, r.xGas});
    model.temperature(r.T);
    model.volume(checks[i].V);
    model.calculate_pressure();
    EXPECT_NEAR(model.P * 1e-5, r.P, 1e-6 * r.P) << "row " << i;
    EXPECT_EQ(checks[i].v, 1e6 * checks[i].V);
    EXPECT_NEAR(checks[i].e, 100 * (checks[i].v - r.vexp) / r.vexp, 1e-12) << "row " << i;
  }
}

struct Deviations {
  double mean, largest;  // of |e|, %
};
Deviations deviationsOf(const std::vector<Anderko::VolumeCheck>& checks)
{
  Deviations d{0, 0};
  for (const Anderko::VolumeCheck& c : checks) {
    d.mean += std::fabs(c.e) / static_cast<double>(checks.size());
    d.largest = std::fmax(d.largest, std::fabs(c.e));
  }
  return d;
}

// --- Measured volumes ------------------------------------------------------------------------

// H2O-CH4 at 673.15 K (Duan 2003): within 1.5 % on average and 4 % at each row; the file holds
// the header and nine rows, each with its status, T, P, x, 1 - x, vexp, v and e.
TEST(AnderkoTables, WaterMethaneBesideDuan2003)
{
  Model m(12);
  std::vector<Anderko::VolumeCheck> checks;
  const Output o = outputOf([&] { checks = m.model.testTable4Duan03(); });
  EXPECT_NE(o.out.find("673.15"), std::string::npos) << "the state reports";
  expectRowsReEvaluate(m.model, Anderko::duan03Table4(), checks);
  const Deviations d = deviationsOf(checks);
  EXPECT_LT(d.mean, 1.5);
  EXPECT_LT(d.largest, 4.0);
  EXPECT_NEAR(d.mean, 0.8968, 1e-3);
  EXPECT_NEAR(checks[2].e, -3.0150, 1e-3) << "the largest, at 2000 bar";

  const std::vector<std::string> lines = linesOf(m.dir.file("test"));
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], "err      T      P   xCH4   xH2O   vexp      v      e");
  EXPECT_EQ(lines[1], "  0 673.15    400 0.2000 0.8000  88.60  89.19   0.67");
  EXPECT_EQ(lines[3], "  0 673.15   2000 0.2000 0.8000  30.94  30.01  -3.02");
  EXPECT_EQ(lines[9], "  0 673.15   2000 0.8000 0.2000  51.45  51.13  -0.62");
}

// H2O-NaCl-CH4 at 800 K (Duan 2003): within 2 % on average and 4 % at each row; an empty line
// between the 1500-bar and the 2000-bar rows.
TEST(AnderkoTables, WaterSaltMethaneBesideDuan2003)
{
  Model m(21);
  std::vector<Anderko::VolumeCheck> checks;
  outputOf([&] { checks = m.model.testTable7Duan03(); });
  expectRowsReEvaluate(m.model, Anderko::duan03Table7(), checks);
  const Deviations d = deviationsOf(checks);
  EXPECT_LT(d.mean, 2.0);
  EXPECT_LT(d.largest, 4.0);
  EXPECT_NEAR(d.mean, 1.3719, 1e-3);
  EXPECT_NEAR(checks[21].e, -3.1864, 1e-3) << "the largest, at 2500 bar";

  const std::vector<std::string> lines = linesOf(m.dir.file("test"));
  ASSERT_EQ(lines.size(), 26u);
  EXPECT_EQ(lines[0], "err      T      P  xNaCl   xH2O   xCH4   vexp      v      e");
  EXPECT_EQ(lines[1], "  0 800.00   1000 0.0235 0.8765 0.1000  43.20  42.09  -2.57");
  EXPECT_EQ(lines[12], "  0 800.00   1500 0.0104 0.3896 0.6000  60.00  59.16  -1.40");
  EXPECT_EQ(lines[13], "");
  EXPECT_EQ(lines[14], "  0 800.00   2000 0.0235 0.8765 0.1000  30.00  30.45   1.49");
  EXPECT_EQ(lines[25], "  0 800.00   2500 0.0104 0.3896 0.6000  44.80  45.70   2.01");
}

// H2O-NaCl-CO2 (Duan 1995): the equation, with the dispersion data of its parts, is 12 to 52 %
// low on this table; rows 0 and 12 are pinned (computed from the equation).
TEST(AnderkoTables, WaterSaltCarbonDioxideBesideDuan1995)
{
  Model m(20);
  std::vector<Anderko::VolumeCheck> checks;
  outputOf([&] { checks = m.model.testTable6Duan95(); });
  expectRowsReEvaluate(m.model, Anderko::duan95Table6(), checks);
  EXPECT_NEAR(checks[0].v, 47.683149, 1e-4 * 47.683149);
  EXPECT_NEAR(checks[12].v, 24.420428, 1e-4 * 24.420428);
  EXPECT_NEAR(deviationsOf(checks).mean, 22.486, 1e-2);
  const std::vector<std::string> lines = linesOf(m.dir.file("test"));
  ASSERT_EQ(lines.size(), 18u);
  EXPECT_EQ(lines[0], "err      T      P  xNaCl   xH2O   xCO2   vexp      v      e");
  EXPECT_EQ(lines[1], "  0 733.00    416 0.0193 0.9789 0.0018  61.14  47.68 -22.01");
  EXPECT_EQ(lines[13], "");
  EXPECT_EQ(lines[14], "  0 938.00   7458 0.0410 0.7720 0.1870  27.67  24.42 -11.74");
}

// A row whose volume solve fails carries status 1 in its first column.
TEST(AnderkoTables, FailedSolveIsMarkedInItsRow)
{
  struct FailingAt1000Bar : Anderko {
    FailingAt1000Bar() : Anderko(kLiquid) { setSystemCode(12); }
    void calculate_molar_volume() override
    {
      Anderko::calculate_molar_volume();
      if (P == 1000e5)
        errorflag = 1;
    }
  };
  TempDir dir(true);
  FailingAt1000Bar model;
  std::vector<Anderko::VolumeCheck> checks;
  outputOf([&] { checks = model.testTable4Duan03(); });
  ASSERT_EQ(checks.size(), 9u);
  const std::vector<std::string> lines = linesOf(dir.file("test"));
  ASSERT_EQ(lines.size(), 10u);
  for (size_t i = 0; i < 9; ++i) {
    const short expected = i % 3 == 1 ? 1 : 0;
    EXPECT_EQ(checks[i].status, expected) << i;
    EXPECT_EQ(lines[i + 1].substr(0, 4), expected ? "  1 " : "  0 ") << i;
  }
}

// Each check makes "test" anew; a check of another system's table, or one whose file cannot
// be made, computes nothing.
TEST(AnderkoTables, FileIsMadeAnewAndOnlyForTheTablesSystem)
{
  Model m(12);
  outputOf([&] {
    m.model.testTable4Duan03();
    m.model.testTable4Duan03();
  });
  EXPECT_EQ(linesOf(m.dir.file("test")).size(), 10u);

  Anderko salty(kLiquid);
  salty.setSystemCode(21);
  outputOf([&] { salty.testTable7Duan03(); });
  EXPECT_EQ(linesOf(m.dir.file("test")).size(), 26u);
  outputOf([&] { m.model.testTable4Duan03(); });
  EXPECT_EQ(linesOf(m.dir.file("test")).size(), 10u) << "nine rows over 24";

  for (auto check : {&Anderko::testTable6Duan95, &Anderko::testTable7Duan03}) {
    const Output o = outputOf([&] { EXPECT_TRUE((m.model.*check)().empty()); });
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "");
  }
  EXPECT_EQ(linesOf(m.dir.file("test")).size(), 10u);

  std::filesystem::remove(m.dir.file("test"));
  std::filesystem::create_directory(m.dir.file("test"));
  std::vector<Anderko::VolumeCheck> checks;
  const Output o = outputOf([&] { checks = m.model.testTable4Duan03(); });
  EXPECT_TRUE(checks.empty());
  EXPECT_NE(o.err.find("test"), std::string::npos);
  EXPECT_EQ(o.out, "");
}

// --- Single-state check ----------------------------------------------------------------------

// test(1) reports a new H2O-NaCl-CO2 model at 733 K and 57.94 cm3/mol, and leaves this one as
// it was; another value does nothing.
TEST(AnderkoTables, SingleStateCheckUsesAModelOfItsOwn)
{
  Anderko model(kLiquid);
  model.setSystemCode(10);
  model.composition({0.9, 0.1});
  model.temperature(700);
  const Output o = outputOf([&] { model.test(1); });
  EXPECT_NE(o.out.find("733"), std::string::npos);
  EXPECT_NE(o.out.find("CO2"), std::string::npos);
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(model.configuredSystem(), 10);
  EXPECT_EQ(model.n, 2);
  EXPECT_EQ(model.x[1], 0.1);
  EXPECT_EQ(model.T, 700);
  for (int other : {0, 2, -1}) {
    const Output none = outputOf([&] { model.test(other); });
    EXPECT_EQ(none.out, "") << other;
  }
}

// --- Words of the fluid command interpreter ----------------------------------------------------

int run(Anderko& model, std::vector<std::string> words)
{
  std::vector<char*> argv;
  for (std::string& w : words)
    argv.push_back(w.data());
  return model.doCommandEx(static_cast<int>(argv.size()), argv.data());
}


// Each word and the words it takes; a word of the interpreter's own, or none, is left to it.
TEST(AnderkoTables, CommandWordsAndTheirCounts)
{
  Model m(10);
  int used = -1;
  Output o = outputOf([&] { used = run(m.model, {"table1", "x"}); });
  EXPECT_EQ(used, 1);
  EXPECT_EQ(o.out, "table1: no published volume table is built in for this check\n");
  for (const char* word : {"table2", "table3", "table4"}) {
    o = outputOf([&] { used = run(m.model, {word, "crit2", "s"}); });
    EXPECT_EQ(used, 1) << word;
    EXPECT_EQ(o.out, "") << word;
  }
  EXPECT_FALSE(std::filesystem::exists(m.dir.file("test"))) << "no table of H2O-NaCl";
  for (std::vector<std::string> words :
       {std::vector<std::string>{"crit2", "s"}, {"Table1"}, {"table"}, {"test"}, {""}})
    EXPECT_EQ(run(m.model, words), 0) << words[0];
  EXPECT_EQ(m.model.doCommandEx(0, nullptr), 0);
}

// "test1" with its seven values takes eight words and writes the mixture spinodal "spinot" +
// suffix, from the critical point searched from the start state down to 573.15 K.
TEST(AnderkoTables, Test1WritesTheMixtureSpinodal)
{
  Model m(10);
  int used = 0;
  Output o = outputOf(
      [&] { used = run(m.model, {"test1", "573.15", "30", "0.05", "0.01", "-1", "0", "s", "T"}); });
  EXPECT_EQ(used, 8);
  EXPECT_NE(o.out.find("T   573.150000 V0    30.000000 xsalt     0.050000 xgas     0.010000 dT "
                       "-1.000000 suffix s\n"),
            std::string::npos);
  // no critical point is found from 573.15 K and 30 cm3/mol: no curve, said, instead of a header
  EXPECT_NE(o.err.find("no critical point of x1 = 0.05 found from T = 573.15 K"),
            std::string::npos)
      << o.err;
  EXPECT_FALSE(std::filesystem::exists(m.dir.file("spinots")));
  EXPECT_EQ(m.model.errorflag, 1);

  // from near the critical point of 5 % NaCl the curve runs down to 573.15 K
  o = outputOf([&] { used = run(m.model, {"test1", "810", "36.6", "0.05", "0", "-5", "0", "b"}); });
  EXPECT_EQ(used, 8);
  const std::vector<std::string> lines = linesOf(m.dir.file("spinotb"));
  ASSERT_GT(lines.size(), 50u);
  EXPECT_EQ(lines.back(), "END");
  std::istringstream first(lines[3]), last(lines[lines.size() - 2]);
  double T0 = 0, T1 = 0;
  first >> T0;
  last >> T1;
  EXPECT_NEAR(T0, 880, 10) << "the critical point of the brine";
  EXPECT_GE(T1, 573.15);
  EXPECT_LT(T1, 580);
  EXPECT_EQ(m.model.errorflag, 0) << o.err;
  EXPECT_NEAR(m.model.x[1], 0.05, 1e-15);
  EXPECT_NEAR(m.model.x[0], 0.95, 1e-15);
}

// Missing values are asked on the console; at the end of the input, or on a value that is no
// number, the command says so, computes nothing and fails (errorflag 1). It takes the words it
// read.
TEST(AnderkoTables, Test1AsksForMissingValuesAndRefusesGarbage)
{
  Model m(10);
  int used = 0;
  {
    // from near the brine's critical point (from 573.15 K and 30 cm3/mol none is found)
    ConsoleFeed console("0.05 0.01 -5 0 fed\n");
    const Output o = outputOf([&] { used = run(m.model, {"test1", "810", "36.6"}); });
    EXPECT_EQ(used, 3);
    EXPECT_NE(o.out.find("Expected salt fraction for test1 command."), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(m.dir.file("spinotfed")));
  }
  const struct {
    std::vector<std::string> words;
    const char* console;
    int used;
    const char* message;
  } refused[] = {
      {{"test1", "573.15"}, "30 0.05\n", 2, "End of input"},
      {{"test1"}, "", 1, "End of input"},
      {{"test1", "abc", "30", "0.05", "0.01", "-1", "0", "g1"}, "", 8, "\"abc\" is not a number"},
      {{"test1", "573", "30", "0.05", "0.01", "-1", "x", "g2"}, "", 8, "\"x\" is not an integer"},
      {{"test1", "573", "30"}, "0.05 zz -1 0 g3\n", 3, "\"zz\" is not a number"},
  };
  for (const auto& r : refused) {
    ConsoleFeed console(r.console);
    m.model.errorflag = 0;
    const Output o = outputOf([&] { used = run(m.model, r.words); });
    EXPECT_EQ(used, r.used) << r.message;
    EXPECT_EQ(m.model.errorflag, 1) << r.message;
    EXPECT_NE(o.err.find(r.message), std::string::npos) << o.err;
    EXPECT_EQ(o.out.find("xsalt"), std::string::npos) << "nothing computed";
  }
  for (const char* name : {"spinotg1", "spinotg2", "spinotg3"})
    EXPECT_FALSE(std::filesystem::exists(m.dir.file(name))) << name;
}

// The spinodal builder takes binaries only: on three components it refuses with its message;
// a suffix that is no plain file name writes nothing.
TEST(AnderkoTables, Test1RefusesWhatTheBuilderRefuses)
{
  Model m(21);
  Output o = outputOf([&] { m.model.doTest1(800, 40, 0.05, 0.01, -1, 0, "t"); });
  EXPECT_NE(o.err, "");
  Anderko brine(kLiquid);
  brine.setSystemCode(10);
  o = outputOf([&] { brine.doTest1(810, 36.6, 0.05, 0, -5, 0, "../x"); });
  EXPECT_NE(o.err.find("Suffix refused"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_empty(m.dir.path()));
}

}  // namespace
