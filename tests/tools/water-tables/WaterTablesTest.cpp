// The tables of the reference water model that the build writes (satu0, spinol, spinog),
// read back as little-endian doubles and checked against the record layouts and fresh solves
// of the model; the program that writes them, on folders where it cannot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "ProgramRun.h"
#include "TempDir.h"
#include "kaldux/water/WagnerPruss.h"

using namespace kaldux;

namespace {

constexpr double kM = 0.018015268;  // kg/mol
// IAPWS-95 critical point
constexpr double kTc = 647.096, kRhoc = 322;
constexpr double kPc = 220.64;  // bar

constexpr std::size_t kSat = 28, kSpin = 12;

// Saturation record columns
enum { P, Vl, Vv, T, Ul, Uv, Hl, Hv, Al, Av, Gl, Gv, Sl, Sv, Cpl, Cpv, Cvl, Cvv, Hml, Hmv, Pl,
       Pv, cl, cv, sigma, rhol, rhov, fug };
// Spinodal record columns
enum { sT, sP, sV, sH, sA, sG, sU, sS, sc, sUm, sHm, srho };

std::vector<double> readTable(const char* name)
{
  std::ifstream in(std::filesystem::path(TAVOL_WATER_TABLES) / name, std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
  std::vector<double> values;
  for (std::size_t i = 0; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t bits = 0;
    for (int k = 7; k >= 0; --k)
      bits = (bits << 8) | bytes[i + static_cast<std::size_t>(k)];
    double v;
    std::memcpy(&v, &bits, sizeof v);
    values.push_back(v);
  }
  EXPECT_EQ(bytes.size() % 8, 0u) << name;
  return values;
}

class WaterTables : public testing::Test {
protected:
  static void SetUpTestSuite()
  {
    sat_ = readTable("satu0");
    liquid_ = readTable("spinol");
    gas_ = readTable("spinog");
  }

  static std::size_t rows(const std::vector<double>& t, std::size_t stride)
  {
    return t.size() / stride;
  }
  static const double* row(const std::vector<double>& t, std::size_t stride, std::size_t r)
  {
    return t.data() + r * stride;
  }
  // The row whose temperature (column tColumn) is nearest to T.
  static const double* nearest(const std::vector<double>& t, std::size_t stride,
                               std::size_t tColumn, double T)
  {
    const double* best = row(t, stride, 0);
    for (std::size_t r = 0; r < rows(t, stride); ++r)
      if (std::fabs(row(t, stride, r)[tColumn] - T) < std::fabs(best[tColumn] - T))
        best = row(t, stride, r);
    return best;
  }

  static std::vector<double> sat_, liquid_, gas_;
};

std::vector<double> WaterTables::sat_, WaterTables::liquid_, WaterTables::gas_;

void expectRelative(double value, double expected, double tolerance, const char* what)
{
  EXPECT_NEAR(value, expected, tolerance * std::fabs(expected)) << what;
}

}  // namespace

// Whole rows, each table opening with the critical point of IAPWS-95.
TEST_F(WaterTables, OpenWithTheCriticalPoint)
{
  ASSERT_EQ(sat_.size() % kSat, 0u);
  ASSERT_EQ(liquid_.size() % kSpin, 0u);
  ASSERT_EQ(gas_.size() % kSpin, 0u);
  // 1 K steps from 647 K to about 233.6 K, where the model's liquid isotherm stops reaching
  // the saturation pressure; the spinodals in 0.5 K steps
  ASSERT_GT(rows(sat_, kSat), 400u);
  ASSERT_GT(rows(liquid_, kSpin), 800u);
  ASSERT_GT(rows(gas_, kSpin), 700u);

  const double* c = row(sat_, kSat, 0);
  EXPECT_NEAR(c[T], kTc, 1e-6);
  EXPECT_NEAR(c[P], kPc, 1e-5);
  EXPECT_NEAR(c[rhol], kRhoc, 1e-4);
  EXPECT_EQ(c[Vl], c[Vv]);
  EXPECT_EQ(c[Sl], c[Sv]);
  for (const std::vector<double>* spinodal : {&liquid_, &gas_}) {
    const double* s = row(*spinodal, kSpin, 0);
    EXPECT_NEAR(s[sT], c[T], 1e-9);
    EXPECT_NEAR(s[sP], c[P], 1e-7);
    EXPECT_NEAR(s[sV], c[Vl], 1e-7);
  }
}

// Below the critical row: temperatures falling to no lower than the model's 230 K, the
// liquid below and the vapour above the critical volume, the record's redundant columns
// consistent.
TEST_F(WaterTables, SaturationRowsDescendAlongTheCurve)
{
  const double Vc = row(sat_, kSat, 0)[Vl];
  double previous = row(sat_, kSat, 0)[T];
  for (std::size_t r = 1; r < rows(sat_, kSat); ++r) {
    const double* x = row(sat_, kSat, r);
    SCOPED_TRACE(x[T]);
    ASSERT_LT(x[T], previous);
    ASSERT_LE(previous - x[T], 1.0 + 1e-9);
    previous = x[T];
    ASSERT_GE(x[T], 230.0);
    EXPECT_LT(x[Vl], Vc);
    EXPECT_GT(x[Vv], Vc);
    EXPECT_EQ(x[P], x[Pv]);
    // the liquid's pressure is the small difference of rho R T and its residual part: near
    // 233 K (20 Pa against 1e8 Pa) that fixes it to some 1e-11 rho R T only
    const double rhoRT = 8.31434 * x[T] / (1e-6 * x[Vl]) * 1e-5;  // bar
    EXPECT_NEAR(x[Pl], x[Pv], 1e-7 * x[Pv] + 1e-10 * rhoRT);
    EXPECT_NEAR(x[rhol], kM / (1e-6 * x[Vl]), 1e-12 * x[rhol]);
    EXPECT_NEAR(x[rhov], kM / (1e-6 * x[Vv]), 1e-12 * x[rhov]);
    EXPECT_NEAR(x[Hmv], x[Hv] / kM * 1e-3, 1e-12 * std::fabs(x[Hmv]));
    // equal Gibbs energies
    EXPECT_NEAR(x[Gl], x[Gv], 1e-9 * std::fabs(x[Hv]));
    // surface tension, IAPWS release on the surface tension of ordinary water substance
    // (2014): 235.8 mN/m tau^1.256 (1 - 0.625 tau)
    const double tau = 1 - x[T] / kTc;
    const double release = 235.8e-3 * std::pow(tau, 1.256) * (1 - 0.625 * tau);
    EXPECT_NEAR(x[sigma], release, 1e-13 * release);
  }
  EXPECT_LT(previous, 234.0);
  EXPECT_EQ(row(sat_, kSat, 0)[sigma], 0.0) << "none at the critical point";
}

// Rows at about 300, 450 and 600 K against fresh saturation solves at their temperatures.
TEST_F(WaterTables, SaturationRowsAreThoseOfFreshSolves)
{
  for (double target : {300.0, 450.0, 600.0}) {
    const double* x = nearest(sat_, kSat, T, target);
    SCOPED_TRACE(x[T]);
    ASSERT_NEAR(x[T], target, 1.0);
    WagnerPruss water(kLiquid);
    water.calculateTheSaturationPressure(x[T]);
    ASSERT_EQ(water.errorflag, 0);
    expectRelative(water.P * 1e-5, x[P], 1e-9, "pressure");
    expectRelative(water.Vl * 1e6, x[Vl], 1e-9, "liquid volume");
    expectRelative(water.Vv * 1e6, x[Vv], 1e-9, "vapour volume");
    expectRelative(water.H, x[Hv], 1e-9, "vapour enthalpy");
    expectRelative(water.H - water.deltaHvap, x[Hl], 1e-8, "liquid enthalpy");
    expectRelative(water.S, x[Sv], 1e-9, "vapour entropy");
  }
}

// Spinodal rows at about 300, 450 and 600 K: dP/dV = 0 on their branch, and fresh spinodal
// solves at their temperatures return their volumes and pressures.
TEST_F(WaterTables, SpinodalRowsAreThoseOfFreshSolves)
{
  struct Branch {
    const char* name;
    const std::vector<double>* table;
    double sign;  // of d2P/dV2 = -A_VVV: a pressure minimum on the liquid branch
  };
  for (const Branch& b : {Branch{"liquid", &liquid_, 1}, Branch{"gas", &gas_, -1}})
    for (double target : {300.0, 450.0, 600.0}) {
      const double* x = nearest(*b.table, kSpin, sT, target);
      SCOPED_TRACE(std::string(b.name) + " " + std::to_string(x[sT]));
      ASSERT_NEAR(x[sT], target, 0.5);
      const double V = 1e-6 * x[sV];

      WagnerPruss water(kLiquid);
      water.temperature(x[sT]);
      water.volume(V);
      water.calculate_critical_parameters_of_pure_fluid();
      const double RT = 8.31434 * x[sT];
      EXPECT_NEAR(water.A_VV, 0, 1e-7 * RT / (V * V));
      EXPECT_GT(-b.sign * water.A_VVV, 0);

      water.calculateSpinodalPoint(x[sT], 1.01 * V);
      ASSERT_EQ(water.errorflag, 0);
      expectRelative(water.V, V, 1e-8, "volume");
      EXPECT_NEAR(water.P * 1e-5, x[sP], 1e-8 * RT / V * 1e-5);
      expectRelative(x[srho], kM / V, 1e-12, "density column");
    }
}

namespace {

std::vector<std::string> namesIn(const std::filesystem::path& folder)
{
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string contentOf(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// The log of the solver traces is written as every file is: a FIFO named water-tables.log kept
// the program waiting for good, and a link of that name another user left in a shared folder
// had its target emptied, with status 0. Refused, the log fails the program before anything is
// traced, the node and the target left as they were; under a file-size limit (ulimit -f 50)
// the tables fail with the reason, and no temporary file is left.
TEST(WaterTablesProgram, FilesItCannotWriteFailItAndStay)
{
  TempDir home;
  const std::string precious = home.file("notes");
  std::ofstream(precious) << "precious\n";
  const uid_t other = geteuid() + 12345;
  struct Case {
    const char* what;
    std::function<bool(const TempDir&)> plant;  // false: the case cannot be made here
    rlim_t fileSizeLimit;
    const char* said;
    std::vector<std::string> left;
    bool leftAFifo;
  } cases[] = {
      {"a FIFO named as the log",
       [](const TempDir& dir) { return mkfifo(dir.file("water-tables.log").c_str(), 0600) == 0; },
       0, "water-tables.log: it is a pipe (FIFO), not a regular file", {"water-tables.log"},
       true},
      {"another user's link named as the log in a shared folder",
       [&](const TempDir& dir) {
         std::filesystem::create_symlink(precious, dir.file("water-tables.log"));
         return chmod(dir.path().c_str(), 01777) == 0 &&
                lchown(dir.file("water-tables.log").c_str(), other, static_cast<gid_t>(-1)) == 0;
       },
       0, "water-tables.log: it is a link of another user in a folder shared by all (sticky)",
       {"water-tables.log"}, false},
      {"a file-size limit of 50 KB", [](const TempDir&) { return true; }, 50 << 10,
       "Failed to write ", {"water-tables.log"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    if (!c.plant(dir))
      GTEST_SKIP() << "a link of another user needs root to be made";
    const ProgramRun r = runProgramAsUser({TAVOL_WATER_TABLES_PROGRAM, dir.path().string()},
                                          c.fileSizeLimit, std::chrono::seconds(30));
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    EXPECT_EQ(namesIn(dir.path()), c.left);
    EXPECT_EQ(contentOf(precious), "precious\n");
    struct stat st;
    ASSERT_EQ(lstat(dir.file("water-tables.log").c_str(), &st), 0);
    EXPECT_EQ(S_ISFIFO(st.st_mode), c.leftAFifo);
  }
}

// The three tables are one set: a folder named as the last of them ended the program with
// status 1 after "satu0" and "spinol" had replaced the earlier ones. Every target is checked
// before anything is traced; an earlier table keeps its content and nothing else is written.
TEST(WaterTablesProgram, TheTablesArePutInPlaceTogether)
{
  TempDir dir;
  std::ofstream(dir.file("satu0")) << "earlier\n";
  std::filesystem::create_directory(dir.file("spinog"));
  const ProgramRun r = runProgramAsUser({TAVOL_WATER_TABLES_PROGRAM, dir.path().string()}, 0,
                                        std::chrono::seconds(30));
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("spinog: it is a folder, not a regular file"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("water-tables: no table is written"), std::string::npos) << r.err;
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"satu0", "spinog"}));
  EXPECT_EQ(contentOf(dir.file("satu0")), "earlier\n");
}

// Started with its standard output closed, the program failed its log ("no pipe for the log")
// while the first file it opened took the output's number; at /dev/full, where it prints
// nothing, it succeeds as well. Both write the tables and end with status 0.
TEST(WaterTablesProgram, AClosedOrFullStandardOutputLosesNothing)
{
  for (const bool closed : {true, false}) {
    SCOPED_TRACE(closed ? "closed" : "/dev/full");
    TempDir dir;
    ProgramSetUp setUp;
    setUp.patience = std::chrono::seconds(30);
    setUp.outputClosed = closed;
    if (!closed)
      setUp.output = "/dev/full";
    const ProgramRun r = runProgramWith({TAVOL_WATER_TABLES_PROGRAM, dir.path().string()}, setUp);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("standard output"), std::string::npos) << r.err;
    EXPECT_EQ(namesIn(dir.path()),
              (std::vector<std::string>{"satu0", "spinog", "spinol", "water-tables.log"}));
  }
}
