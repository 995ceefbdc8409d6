#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "TempDir.h"
#include "eos/anderko/AnderkoTestSupport.h"
#include "kaldux/eos/anderko/Anderko.h"
#include "kaldux/eos/anderko/StartTables.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/vle/IFP.h"

using namespace kaldux;
using namespace anderkotest;

namespace {

const std::string kData = std::string(TAVOL_TEST_DATA) + "/anderko-start/";



// An H2O-NaCl model with marked start values, so that a change shows.
struct Brine {
  Brine()
  {
    model.setSystemCode(10);
    model.Vl0 = model.Vv0 = -1;
    model.xl[0] = model.xl[1] = model.xv[0] = model.xv[1] = -1;
  }
  bool untouched() const
  {
    return model.Vl0 == -1 && model.Vv0 == -1 && model.xl[1] == -1 && model.xv[1] == -1;
  }
  Anderko model{kLiquid};
};

// The fixture "isotherms": isotherms at 700, 750 and 800 K; the first crosses x1 = 0.05 and
// y1 = 0.005 once (at a row), the two others twice (out to 0.10 and back to 0.03).
// Expected values: T, P (bar), xl1, xv1, Vl, Vv (cm3/mol).
struct Start {
  double T, P, xl1, xv1, Vl, Vv;
};

void expectStart(const Anderko& m, const Start& s)
{
  EXPECT_NEAR(m.xl[1], s.xl1, 1e-12);
  EXPECT_NEAR(m.xl[0], 1 - s.xl1, 1e-12);
  EXPECT_NEAR(m.xv[1], s.xv1, 1e-12);
  EXPECT_NEAR(m.xv[0], 1 - s.xv1, 1e-12);
  EXPECT_NEAR(m.Vl0, s.Vl * 1e-6, 1e-15);
  EXPECT_NEAR(m.Vv0, s.Vv * 1e-6, 1e-15);
}

// --- Reading the tables -----------------------------------------------------------------------

// The directory set here alone; else KALDUX_INIT_DIR, "init" under the working directory, the
// data folder installed beside the program and the build tree's init/ (this test runs from the
// build tree: tests/ beside CMakeCache.txt). A table is taken from the first directory that
// holds an entry of its name, whatever kind of file it is (the reader then refuses what is no
// regular file rather than pass over it silently); without one, the path in the first.
TEST(AnderkoStartTables, DirectoriesSearchedInOrder)
{
  namespace fs = std::filesystem;
  setStartTableDirectory("");
  const char* saved = std::getenv("KALDUX_INIT_DIR");
  const std::string keep = saved ? saved : "";
  const fs::path program = fs::read_symlink("/proc/self/exe").parent_path();
  const std::string installed = (program.parent_path() / "share/tavol/init").string();
  const std::string build = (program.parent_path() / "init").string();
  ASSERT_TRUE(fs::exists(program.parent_path() / "CMakeCache.txt"));

  TempDir here(true);
  TempDir variable;
  unsetenv("KALDUX_INIT_DIR");
  EXPECT_EQ(startTableDirectories(),
            (std::vector<std::string>{"init", installed, build}));
  setenv("KALDUX_INIT_DIR", variable.path().c_str(), 1);
  EXPECT_EQ(startTableDirectories(),
            (std::vector<std::string>{variable.path().string(), "init", installed, build}));
  // none holds the table: the path in the first directory
  const std::string name = "no-such-table";
  EXPECT_EQ(startTablePath(name), variable.file(name));
  // in "init" under the working directory only
  fs::create_directory("init");
  std::ofstream("init/" + name) << "1\n";
  EXPECT_EQ(startTablePath(name), "init/" + name);
  // a FIFO in the variable's directory comes first all the same
  ASSERT_EQ(mkfifo(variable.file(name).c_str(), 0600), 0);
  EXPECT_EQ(startTablePath(name), variable.file(name));
  setStartTableDirectory("here");
  EXPECT_EQ(startTableDirectories(), std::vector<std::string>{"here"});
  EXPECT_EQ(startTablePath(kStartTableTernary), "here/initH2ONaClCh4");
  setStartTableDirectory("");
  if (saved)
    setenv("KALDUX_INIT_DIR", keep.c_str(), 1);
  else
    unsetenv("KALDUX_INIT_DIR");
}

// Rows of another count or with a word that is no number are skipped with a message naming the
// file and the line; blank lines and the final line break add nothing; a missing file is
// reported, an empty one gives no rows.
TEST(AnderkoStartTables, RowsAreCheckedLineByLine)
{
  std::optional<StartTableRows> rows;
  const std::string malformed = kData + "malformed/initH2ONaCl";
  Output o = outputOf([&] { rows = readStartTable(malformed, kBinaryIsothermRecord); });
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 3u);
  EXPECT_EQ((*rows)[1][1], 200);
  EXPECT_EQ((*rows)[2][3], 0.1);
  EXPECT_NE(o.err.find(malformed + " line 2: 18 numbers"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find(malformed + " line 4: a word that is no number"), std::string::npos);
  EXPECT_EQ(o.err.find("line 6"), std::string::npos) << "the blank line";

  o = outputOf([&] { rows = readStartTable(kData + "empty/initH2ONaCl", 19); });
  ASSERT_TRUE(rows);
  EXPECT_TRUE(rows->empty());
  EXPECT_EQ(o.err + o.out, "");

  o = outputOf([&] { rows = readStartTable(kData + "none/initH2ONaCl", 19); });
  EXPECT_FALSE(rows);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, kData + "none/initH2ONaCl file not found !\n");
}

// A row outside the domain of an equilibrium is skipped with a message saying what is wrong;
// the rows around it are kept. So is a line too long to be a row, of which the reader never
// holds more than its bound (a 20 MB line).
TEST(AnderkoStartTables, RowsOutsideTheDomainAreSkipped)
{
  const std::string good = "640 280.7 0.94 0.05 0.01 0.71 1.6e-05 0.29 24.7 125.8 -1 0.02 0.0174";
  const struct {
    const char* row;
    const char* message;
  } cases[] = {
      {"0 280.7 0.94 0.05 0.01 0.71 1.6e-05 0.29 24.7 125.8 -1 0.02 0.0174", "temperature 0 K"},
      {"640 -3 0.94 0.05 0.01 0.71 1.6e-05 0.29 24.7 125.8 -1 0.02 0.0174", "pressure -3 bar"},
      {"640 280.7 1.5 -0.55 0.05 0.71 1.6e-05 0.29 24.7 125.8 -1 0.02 0.0174",
       "mole fraction 1.5 outside"},
      {"640 280.7 0.94 0.05 0.01 0.71 -1.6e-05 0.29 24.7 125.8 -1 0.02 0.0174",
       "mole fraction -1.6e-05 outside"},
      {"640 280.7 0.94 0.05 0.01 0.5 0.1 0.1 24.7 125.8 -1 0.02 0.0174", "mole fractions adding up to 0.7"},
      {"640 280.7 0.94 0.05 0.01 0.71 1.6e-05 0.29 0 125.8 -1 0.02 0.0174", "molar volume 0"},
      {"640 280.7 0.94 0.05 0.01 0.71 1.6e-05 0.29 24.7 -125.8 -1 0.02 0.0174",
       "molar volume -125.8"},
  };
  TempDir dir;
  const std::string path = dir.file("LG");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    std::ofstream(path) << good << "\n" << c.row << "\n" << good << "\n";
    std::optional<StartTableRows> rows;
    const Output o = outputOf([&] { rows = readStartTable(path, kTernaryIsoplethRecord); });
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->size(), 2u);
    EXPECT_NE(o.err.find(path + " line 2: " + c.message), std::string::npos) << o.err;
  }
  // the binary record: its two phases of two components
  std::ofstream(path) << "700 200 0.95 0.05 1.2 -0.2 28 200 0 0 0 0 0 0 0 0 0 0 0\n";
  std::optional<StartTableRows> rows;
  Output o = outputOf([&] { rows = readStartTable(path, kBinaryIsothermRecord); });
  ASSERT_TRUE(rows);
  EXPECT_TRUE(rows->empty());
  EXPECT_NE(o.err.find("mole fraction 1.2 outside"), std::string::npos) << o.err;

  {
    std::ofstream out(path);
    out << good << "\n" << std::string(20 << 20, '7') << "\n" << good;  // no final line break
  }
  o = outputOf([&] { rows = readStartTable(path, kTernaryIsoplethRecord); });
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->size(), 2u);
  EXPECT_NE(o.err.find(path + " line 2: longer than 4096 characters"), std::string::npos);
}

// What is not a regular file is not read, with a message: a FIFO (which would block), a link to
// /dev/zero (which never ends), a directory; a link to a regular table is read.
TEST(AnderkoStartTables, OnlyRegularFilesAreRead)
{
  TempDir dir;
  const std::string fifo = dir.file("fifo"), zero = dir.file("zero"), table = dir.file("table"),
                    link = dir.file("link");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", zero);
  std::ofstream(table) << "700 200 0.95 0.05 0.995 0.005 28 200 0 0 0 0 0 0 0 0 0 0 0\n";
  std::filesystem::create_symlink(table, link);
  const struct {
    std::string path;
    const char* message;
  } cases[] = {{fifo, "it is a pipe (FIFO), not a regular file"},
               {zero, "it is a device, not a regular file"},
               {dir.path().string(), "it is a folder, not a regular file"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::optional<StartTableRows> rows;
    const Output o = outputOf([&] { rows = readStartTable(c.path, kBinaryIsothermRecord); });
    EXPECT_FALSE(rows);
    EXPECT_EQ(o.err, c.path + ": " + c.message + "; table not read\n");
  }
  std::optional<StartTableRows> rows;
  outputOf([&] { rows = readStartTable(link, kBinaryIsothermRecord); });
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->size(), 1u);

  // through the model: the FIFO as the H2O-NaCl table gives no start, and nothing waits
  TempDir init;
  ASSERT_EQ(mkfifo(init.file("initH2ONaCl").c_str(), 0600), 0);
  Tables t(init.path().string());
  Brine m;
  const Output o = outputOf([&] { EXPECT_FALSE(m.model.startBubblePoint(700, 0.05)); });
  EXPECT_NE(o.err.find("it is a pipe (FIFO), not a regular file"), std::string::npos);
  EXPECT_TRUE(m.untouched());
}

// A file far larger than any start table (those installed hold 2 to 4 MB) is refused before it
// is read: a sparse 200 GB "initH2ONaCl" kept the bubble-point call reading for minutes without
// a word. Skipped rows are named up to ten, the rest counted: 3 MB of random bytes printed
// 11,698 lines.
TEST(AnderkoStartTables, LargeFilesRefusedAndSkippedRowsCounted)
{
  const std::string good = "640 280.7 0.94 0.05 0.01 0.71 1.6e-05 0.29 24.7 125.8 -1 0.02 0.0174";
  TempDir init;
  const std::string huge = init.file("initH2ONaCl");
  std::ofstream(huge) << "700 200 0.95 0.05 0.995 0.005 28 200 0 0 0 0 0 0 0 0 0 0 0\n";
  std::filesystem::resize_file(huge, (64u << 20) + 1);  // sparse: nothing on the disk
  std::optional<StartTableRows> rows;
  Output o = outputOf([&] { rows = readStartTable(huge, kBinaryIsothermRecord); });
  EXPECT_FALSE(rows);
  EXPECT_EQ(o.err, huge + ": 67108865 bytes, more than the 64 MB a start table may hold; table "
                          "not read\n");
  {  // through the model: no start, said at once
    Tables t(init.path().string());
    Brine m;
    o = outputOf([&] { EXPECT_FALSE(m.model.startBubblePoint(700, 0.05)); });
    EXPECT_NE(o.err.find("more than the 64 MB"), std::string::npos) << o.err;
    EXPECT_TRUE(m.untouched());
  }

  // the bytes read count against the bound, not the size the file system gives: a table linked
  // to /proc/self/pagemap (size 0, gigabytes to read) was read for 60 to 90 s
  TempDir proc;
  std::filesystem::create_symlink("/proc/self/pagemap", proc.file("initH2ONaCl"));
  o = outputOf([&] { rows = readStartTable(proc.file("initH2ONaCl"), kBinaryIsothermRecord); });
  EXPECT_FALSE(rows);
  EXPECT_NE(o.err.find(proc.file("initH2ONaCl") +
                       ": more than the 64 MB a start table may hold; table not read\n"),
            std::string::npos)
      << o.err;

  const std::string noisy = init.file("LG");
  {
    std::ofstream out(noisy);
    out << good << "\n";
    for (int k = 0; k < 30; ++k)
      out << "x\n";
    out << good << "\n";
  }
  o = outputOf([&] { rows = readStartTable(noisy, kTernaryIsoplethRecord); });
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->size(), 2u);
  EXPECT_NE(o.err.find(noisy + " line 11: a word that is no number"), std::string::npos) << o.err;
  EXPECT_EQ(o.err.find("line 12"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find(noisy + ": 20 more rows skipped\n"), std::string::npos) << o.err;
  EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 11) << o.err;
}

// An isopleth never starts from a row outside the domain: the nearest row of the table is the
// nearest good one.
TEST(AnderkoStartValues, NearestRowIsAGoodOne)
{
  TempDir dir;
  const std::string path = dir.file("LG");
  std::ofstream(path)
      << "700 -50 1.2 0.05 -0.25 0.71 1.6e-05 0.29 24.7 125.8 -1 0.02 0.0174\n"
      << "640 280.7 0.94 0.05 0.01 0.71 1.6e-05 0.29 24.7 125.8 -1 0.02 0.0174\n";
  Anderko m(kLiquid);
  m.setSystemCode(21);
  m.useVLE();
  const Output o =
      outputOf([&] { EXPECT_TRUE(m.initializeFromFile(path.c_str(), 700, 0.05, 0.01)); });
  EXPECT_NE(o.err.find("line 1: pressure -50 bar not positive"), std::string::npos) << o.err;
  EXPECT_EQ(m.equilibrium()->P, 280.7e5);
  EXPECT_EQ(m.xl[0], 0.94);
  EXPECT_EQ(m.xv[2], 0.29);
}

// --- The H2O-NaCl scans ---------------------------------------------------------------------

// Bubble point start values of x1 = 0.05: between isotherms linear in T; at 750 K two pairs
// bracket and the later wins; pairs of one isotherm are passed over (no 0/0); outside every
// pair the next-to-last crossing, the equilibrium object left alone.
TEST(AnderkoStartValues, BubblePointScan)
{
  Tables t(kData + "isotherms");
  // crossings: 700 K the row (200 bar); 750 K w = 4/9 and 5/7 of its two pairs; 800 K likewise
  const double a = 4.0 / 9, b = 5.0 / 7;
  const Start p750a{750, 150 + 100 * a, 0.05, 0.001 + 0.009 * a, 32 - 2 * a, 320 - 100 * a};
  const Start p750b{750, 250 + 100 * b, 0.05, 0.010 - 0.007 * b, 30 - b, 220 - 100 * b};
  const Start p800a{800, 200 + 100 * a, 0.05, 0.001 + 0.009 * a, 34 - 2 * a, 340 - 100 * a};
  const Start p700{700, 200, 0.05, 0.005, 28, 200};
  auto mix = [](const Start& s, const Start& e, double w) {
    return Start{s.T + w * (e.T - s.T),     s.P + w * (e.P - s.P),   0.05,
                 s.xv1 + w * (e.xv1 - s.xv1), s.Vl + w * (e.Vl - s.Vl), s.Vv + w * (e.Vv - s.Vv)};
  };
  const struct {
    double T;
    Start expected;
    bool bracketed;
  } cases[] = {
      {700, p700, true},           // T of the first point: the row itself
      {725, mix(p700, p750a, 0.5), true},
      {750, p750b, true},          // (700, 750a) w = 1 and (750b, 800a) w = 0: the later
      {775, mix(p750b, p800a, 0.5), true},
      {650, p800a, false},         // below every point: the next-to-last (800a of 800a, 800b)
      {900, p800a, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.T);
    Brine m;
    m.model.useVLE();
    IFP& vle = *m.model.equilibrium();
    vle.temperature(1);
    vle.pressure(2);
    EXPECT_TRUE(m.model.startBubblePoint(c.T, 0.05));
    expectStart(m.model, c.expected);
    if (c.bracketed) {
      EXPECT_EQ(vle.T, c.T);
      EXPECT_NEAR(vle.P, c.expected.P * 1e5, 1e-3);
      EXPECT_EQ(vle.P_start, vle.P);
      EXPECT_EQ(vle.T_start, c.T);
      EXPECT_NEAR(vle.x_start[1], 0.05, 1e-12);
      EXPECT_NEAR(vle.y_start[1], c.expected.xv1, 1e-12);
      EXPECT_NEAR(vle.z[1], 0.05, 1e-15);
      EXPECT_NEAR(m.model.vapourTwin()->Vv0, c.expected.Vv * 1e-6, 1e-15);
    } else {
      EXPECT_EQ(vle.T, 1) << "the equilibrium object is left alone";
      EXPECT_EQ(vle.P, 2e5);
    }
  }
}

// x equal to a row's value is that row; one crossing only, at the row that ends one pair and
// starts the next; a model of another system, a missing or an empty table: nothing.
TEST(AnderkoStartValues, ScansOnRowValuesAndWithoutData)
{
  {
    Tables t(kData + "isotherms");
    Brine m;
    EXPECT_TRUE(m.model.startBubblePoint(700, 0.10));  // 700 K: its last row; 750 K: its row
    EXPECT_EQ(m.model.xv[1], 0.010);
    EXPECT_DOUBLE_EQ(m.model.Vl0, 26e-6);
    EXPECT_DOUBLE_EQ(m.model.Vv0, 100e-6);

    Anderko gas(kLiquid);
    gas.setSystemCode(11);
    gas.Vl0 = -1;
    const Output o = outputOf([&] {
      EXPECT_FALSE(gas.startBubblePoint(725, 0.05));
      EXPECT_FALSE(gas.initializeDewPoint2(725, 0.005, 0));
      EXPECT_FALSE(gas.startFlash(725, 250));
    });
    EXPECT_EQ(o.out + o.err, "");
    EXPECT_EQ(gas.Vl0, -1);
  }
  for (const char* dir : {"empty", "none"}) {
    SCOPED_TRACE(dir);
    Tables t(kData + dir);
    Brine m;
    const Output o = outputOf([&] {
      EXPECT_FALSE(m.model.startBubblePoint(725, 0.05));
      EXPECT_FALSE(m.model.initializeDewPoint2(725, 0.005, 1));
      EXPECT_FALSE(m.model.startFlash(725, 250));
    });
    EXPECT_TRUE(m.untouched());
    if (std::string(dir) == "none") {
      EXPECT_NE(o.err.find("none/initH2ONaCl file not found !\n"), std::string::npos);
    }
  }
}

// Dew point of y1 = 0.005: an isotherm crossing twice gives one point to each branch (750 K and
// 800 K), the single crossing (700 K) to the second. Selector 1 searches the first branch,
// selector 0 the second, equal temperatures there included; where the chosen branch brackets
// nothing, the other one; without a bracketing pair in either, the next-to-last point of the
// chosen branch. The equilibrium object gets every start.
TEST(AnderkoStartValues, DewPointBranches)
{
  Tables t(kData + "isotherms");
  const double a = 4.0 / 9, b = 5.0 / 7;
  // y1 crossings, with the liquid NaCl fraction and volumes at each
  const Start d700{700, 200, 0.05, 0.005, 28, 200};
  const Start d750a{750, 150 + 100 * a, 0.01 + 0.09 * a, 0.005, 32 - 2 * a, 320 - 100 * a};
  const Start d750b{750, 250 + 100 * b, 0.10 - 0.07 * b, 0.005, 30 - b, 220 - 100 * b};
  const Start d800a{800, 200 + 100 * a, 0.01 + 0.09 * a, 0.005, 34 - 2 * a, 340 - 100 * a};
  const Start d800b{800, 300 + 100 * b, 0.10 - 0.07 * b, 0.005, 32 - b, 240 - 100 * b};
  auto mid = [](const Start& s, const Start& e) {
    return Start{(s.T + e.T) / 2,     (s.P + e.P) / 2,   (s.xl1 + e.xl1) / 2,
                 0.005,               (s.Vl + e.Vl) / 2, (s.Vv + e.Vv) / 2};
  };
  const struct {
    double T;
    int branch;
    Start expected;
  } cases[] = {
      {775, 1, mid(d750a, d800a)}, {775, 0, mid(d750b, d800b)}, {725, 0, mid(d700, d750b)},
      {725, 1, mid(d700, d750b)},  // first branch (750a, 800a) misses: the second brackets
      {650, 1, d750a},             // neither brackets: the first's next-to-last
      {650, 0, d750b},             // nor here: the second's (700, 750b, 800b) next-to-last
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.T) + " branch " + std::to_string(c.branch));
    Brine m;
    m.model.useVLE();
    Output o;
    o = outputOf([&] { EXPECT_TRUE(m.model.initializeDewPoint2(c.T, 0.005, c.branch)); });
    EXPECT_NEAR(m.model.xl[1], c.expected.xl1, 1e-12);
    EXPECT_NEAR(m.model.xv[1], 0.005, 1e-12);
    EXPECT_NEAR(m.model.Vl0, c.expected.Vl * 1e-6, 1e-15);
    EXPECT_NEAR(m.model.Vv0, c.expected.Vv * 1e-6, 1e-15);
    const IFP& vle = *m.model.equilibrium();
    EXPECT_EQ(vle.T, c.T);
    EXPECT_NEAR(vle.P, c.expected.P * 1e5, 1e-3);
    EXPECT_NEAR(vle.z[1], 0.005, 1e-15);
    EXPECT_NEAR(vle.x_start[1], c.expected.xl1, 1e-12);
    EXPECT_EQ(o.out.rfind("Initialization dew point: T ", 0), 0u) << o.out;
  }
  // no crossing at all: a message, nothing changes
  Brine m;
  const Output o = outputOf([&] { EXPECT_FALSE(m.model.initializeDewPoint2(725, 0.5, 1)); });
  EXPECT_TRUE(m.untouched());
  EXPECT_NE(o.out.find("no point"), std::string::npos);
}

// Flash start values at T and P: crossings of the pressure, pairs of equal temperature
// included; the equilibrium object is not touched.
TEST(AnderkoStartValues, FlashScan)
{
  Tables t(kData + "isotherms");
  Brine m;
  m.model.useVLE();
  m.model.equilibrium()->pressure(3);
  EXPECT_TRUE(m.model.startFlash(725, 250));
  // 700 K: half-way along (200, 300) bar; 750 K: its row at 250 bar
  EXPECT_NEAR(m.model.xl[1], (0.075 + 0.10) / 2, 1e-12);
  EXPECT_NEAR(m.model.xv[1], (0.0075 + 0.010) / 2, 1e-12);
  EXPECT_NEAR(m.model.Vl0, 28.5e-6, 1e-15);
  EXPECT_NEAR(m.model.Vv0, 185e-6, 1e-15);
  EXPECT_EQ(m.model.equilibrium()->P, 3e5);

  // an isotherm whose pressure turns back crosses 260 bar twice: the pair of equal
  // temperatures takes part, and at that T the later crossing (from the next pair) wins
  TempDir dir;
  {
    std::ofstream out(dir.file("initH2ONaCl"));
    for (const char* row :
         {"700 200 0.99 0.01 0.999 0.001 30 300", "700 300 0.90 0.10 0.990 0.010 26 100",
          "700 250 0.95 0.05 0.995 0.005 28 200", "750 200 0.99 0.01 0.999 0.001 32 320",
          "750 300 0.90 0.10 0.990 0.010 30 120"})
      out << row << " 0 0 0 0 0 0 0 0 0 0 0\n";
  }
  Tables turning(dir.path().string());
  Brine b;
  EXPECT_TRUE(b.model.startFlash(700, 260));
  EXPECT_NEAR(b.model.xl[1], 0.05 + 0.2 * 0.05, 1e-12) << "the second crossing at 700 K";
  EXPECT_NEAR(b.model.Vv0, (200 - 0.2 * 100) * 1e-6, 1e-15);
  EXPECT_FALSE(std::isnan(b.model.Vl0));
}

// At most 200 crossings are taken: an isotherm past them brackets nothing.
TEST(AnderkoStartValues, AtMostTwoHundredPoints)
{
  TempDir dir;
  {
    std::ofstream out(dir.file("initH2ONaCl"));
    for (int k = 0; k < 205; ++k) {
      const double T = 600 + k;
      out << T << " 100 0.99 0.01 0.999 0.001 30 " << 300 + k << " 0 0 0 0 0 0 0 0 0 0 0\n"
          << T << " 200 0.95 0.05 0.995 0.005 28 200 0 0 0 0 0 0 0 0 0 0 0\n"
          << T << " 300 0.90 0.10 0.990 0.010 26 100 0 0 0 0 0 0 0 0 0 0 0\n";
    }
  }
  Tables t(dir.path().string());
  Brine m;
  // crossings at x1 = 0.03: 600 ... 799 K; Vv = (300 + k + 200) / 2
  EXPECT_TRUE(m.model.startBubblePoint(700.5, 0.03));
  EXPECT_NEAR(m.model.Vv0, (500 + 100.5) / 2 * 1e-6, 1e-15);
  EXPECT_TRUE(m.model.startBubblePoint(801.5, 0.03));
  EXPECT_NEAR(m.model.Vv0, (500 + 198) / 2 * 1e-6, 1e-15) << "the next-to-last of 200";
}

// --- Three-component tables --------------------------------------------------------------------

// The nearest row (0.1 per K, 100 per unit x1, 20 per unit x2), the first of equals; the
// object gets the requested T and the row's pressure.
TEST(AnderkoStartValues, NearestRowOfAThreeComponentTable)
{
  TempDir dir;
  const std::string path = dir.file("LG");
  {
    std::ofstream out(path);
    out << "620 207.8 0.945 0.05 0.005 0.82 1.1e-05 0.18 24.8 159.6 0.5 0.02 0.0177\n"
        << "640 280.7 0.940 0.05 0.010 0.71 1.6e-05 0.29 24.7 125.8 -1 0.02 0.0174\n"
        << "660 281.0 0.940 0.05 0.010 0.70 1.7e-05 0.30 24.6 120.0 -1 0.02 0.0174\n";
  }
  Anderko m(kLiquid);
  m.setSystemCode(21);
  m.useVLE();
  // 650 K, x2 0.0075: 0.1*30 + 20*0.0025 = 3.05 for the first; 1 + 0.05 for rows 2 and 3
  const Output o =
      outputOf([&] { EXPECT_TRUE(m.initializeFromFile(path.c_str(), 650, 0.05, 0.0075)); });
  EXPECT_EQ(m.xl[2], 0.010);
  EXPECT_EQ(m.xv[0], 0.71) << "the first of two rows at equal distance";
  EXPECT_DOUBLE_EQ(m.Vl0, 24.7e-6);
  EXPECT_DOUBLE_EQ(m.Vv0, 125.8e-6);
  const IFP& vle = *m.equilibrium();
  EXPECT_EQ(vle.T, 650);
  EXPECT_NEAR(vle.P, 280.7e5, 1e-3);
  EXPECT_NEAR(vle.z[0], 1 - 0.05 - 0.0075, 1e-15);
  EXPECT_NEAR(vle.y_start[2], 0.29, 1e-15);
  EXPECT_DOUBLE_EQ(m.vapourTwin()->Vv0, 125.8e-6);
  EXPECT_NE(o.out.find("Initialized from file " + path + ": T 640 P 280.7 bar x0 0.94 x1 0.05 "
                       "x2 0.01 y0 0.71 y1 1.6e-05 y2 0.29 Vl 24.7 cm3/mol Vv 125.8 cm3/mol\n"),
            std::string::npos)
      << o.out;

  // a table without rows changes nothing
  std::ofstream(dir.file("none")).close();
  m.Vl0 = -1;
  outputOf([&] { EXPECT_FALSE(m.initializeFromFile(dir.file("none").c_str(), 650, 0.05, 0)); });
  EXPECT_EQ(m.Vl0, -1);
}

// --- Correlations ----------------------------------------------------------------------------

// Values computed from the correlations.
TEST(AnderkoStartValues, CorrelationsInSaltAndGasFractions)
{
  const struct {
    int code;
    double T, s, g;
    double Vl, P, Vv;  // cm3/mol, bar, cm3/mol
    std::vector<double> y;
  } cases[] = {
      {21, 700, 0.05, 0.01, 25, 78.908825, 402.57813, {0.6132408, 3.54392e-7, 0.3867589}},
      {21, 350, 0.05, 0.01, 16, 0, 373.65652, {1 - 0.99 - 3.54392e-7, 3.54392e-7, 0.99}},
      {10, 700, 0.05, 0, 25, 90.32 - 247.43 * 0.05 + 384.13 * 0.0025, 441.195625,
       {1 - 3.54392e-7, 3.54392e-7}},
      {12, 400, 0, 0.0005, 25, 0, 0, {1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " at " + std::to_string(c.T));
    Anderko m(kLiquid);
    m.setSystemCode(static_cast<char>(c.code));
    m.initializeFromTx(c.T, c.s, c.g);
    EXPECT_DOUBLE_EQ(m.Vl0, c.Vl * 1e-6) << "without an equilibrium object only Vl0";
    m.useVLE();
    const Output o = outputOf([&] { m.initializeFromTx(c.T, c.s, c.g); });
    EXPECT_EQ(o.out.rfind("Initialized from Tx : T ", 0), 0u);
    EXPECT_DOUBLE_EQ(m.Vl0, c.Vl * 1e-6);
    const IFP& vle = *m.equilibrium();
    for (int i = 0; i < static_cast<int>(c.y.size()); ++i) {
      EXPECT_NEAR(m.xv[i], c.y[static_cast<size_t>(i)], 1e-7) << i;
      EXPECT_NEAR(vle.y_start[static_cast<size_t>(i)], c.y[static_cast<size_t>(i)], 1e-7) << i;
    }
    if (c.P > 0) {
      EXPECT_NEAR(vle.P * 1e-5, c.P, 1e-6);
    }
    if (c.Vv > 0) {
      EXPECT_NEAR(m.vapourTwin()->Vv0 * 1e6, c.Vv, 1e-5);
    }
    EXPECT_EQ(vle.T, 0) << "the temperature is not set";
  }
}

// --- Homogenisation -------------------------------------------------------------------------

// The liquid of x1 = 0.05 at 650 K from the fixture's isotherms at 640 and 660 K: a bubble point
// whose two phases have equal pressures and fugacities. Without the table: errorflag 1, no
// solve; a phase of another kind: nothing.
TEST(AnderkoStartValues, DensityFromHomogenisationTemperature)
{
  Tables t(kData + "bubble");
  Anderko m(kLiquid);
  m.setSystemCode(10);
  m.composition({0.95, 0.05});
  outputOf([&] { m.calculateTheDensityFromTh(650); });
  ASSERT_EQ(m.errorflag, 0);
  EXPECT_EQ(m.T, 650);
  EXPECT_NEAR(m.P * 1e-5, 201.77, 0.01) << "computed from the model";
  const double Vl = m.Vl0, Vv = m.Vv0, P = m.P;
  const double y1 = m.xv[1];
  EXPECT_EQ(m.xl[1], 0.05);
  auto state = [&](double x1, double V, double f[2]) {
    m.composition({1 - x1, x1});
    m.temperature(650);
    m.volume(V);
    m.calculate_fugacities();
    for (int i = 0; i < 2; ++i)
      f[i] = m.fugcoef[i] * (i == 0 ? 1 - x1 : x1) * m.P;
    return m.P;
  };
  double fl[2], fv[2];
  const double Pl = state(0.05, Vl, fl), Pv = state(y1, Vv, fv);
  EXPECT_NEAR(Pl, P, 1e-6 * P);
  EXPECT_NEAR(Pv, P, 1e-6 * P);
  for (int i = 0; i < 2; ++i)
    EXPECT_NEAR(fl[i], fv[i], 1e-6 * fv[i]) << i;

  Tables none(kData + "none");
  Anderko fresh(kLiquid);
  fresh.setSystemCode(10);
  fresh.composition({0.95, 0.05});
  fresh.temperature(600);
  const Output o = outputOf([&] { fresh.calculateTheDensityFromTh(650); });
  EXPECT_EQ(fresh.errorflag, 1);
  EXPECT_EQ(fresh.T, 600) << "nothing solved";
  EXPECT_NE(o.err.find("no bubble point of x(NaCl) = 0.05 at 650 K: no start values without "
                       "the table"),
            std::string::npos)
      << o.err;

  // below the brine's range the model has no H2O-NaCl state: said so, for the bubble and the
  // dew point (it read "... ends at 573.15 K and 77.6656 bar ...: the solve at 573.149 K does
  // not converge", with the start table at hand)
  Tables real(kData + "bubble");
  for (const int kind : {kLiquid, kVapour})
    for (const double Th : {570.0, 573.149}) {
      SCOPED_TRACE(std::to_string(kind) + " at " + std::to_string(Th) + " K");
      Anderko cold(kind);
      cold.setSystemCode(10);
      cold.composition({0.95, 0.05});
      const Output said = outputOf([&] { cold.calculateTheDensityFromTh(Th); });
      EXPECT_EQ(cold.errorflag, 1);
      EXPECT_NE(said.err.find(kaldux::formatC("no %s point of x(NaCl) = 0.05 at %g K: the model "
                                              "has no H2O-NaCl state at %g K, outside its "
                                              "published range (573.15 to 1073.15 K",
                                              kind == kLiquid ? "bubble" : "dew", Th, Th)),
                std::string::npos)
          << said.err;
    }

  Anderko other(0);
  other.setSystemCode(10);
  other.errorflag = 0;
  const Output quiet = outputOf([&] { other.calculateTheDensityFromTh(650); });
  EXPECT_EQ(quiet.out + quiet.err, "");
  EXPECT_EQ(other.errorflag, 0);
}

}  // namespace
