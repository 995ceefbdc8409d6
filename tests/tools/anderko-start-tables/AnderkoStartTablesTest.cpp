// The start-point tables that the build traces: their layout and order, rows that are
// equilibria of the model, the start values users get from them (bubble points, homogenisation
// of inclusions, isopleths and ternary diagrams of H2O-NaCl-CH4), and console programs that find
// them from any working directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ProgramRun.h"
#include "TempDir.h"
#include "kaldux/eos/anderko/Anderko.h"
#include "kaldux/eos/anderko/StartTables.h"
#include "kaldux/vle/IFP.h"
#include "kaldux/vle/PhaseStability.h"

extern char** environ;

using namespace kaldux;

namespace {

namespace fs = std::filesystem;

const std::string kInit = TAVOL_ANDERKO_INIT;

StartTableRows tableRows(const char* name, int width)
{
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  std::optional<StartTableRows> rows = readStartTable(kInit + "/" + name, width);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "every row of " << name << " read";
  return rows ? *rows : StartTableRows{};
}

// What a call printed, discarded.
template <typename Call>
std::string quietly(const Call& call)
{
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  call();
  testing::internal::GetCapturedStdout();
  return testing::internal::GetCapturedStderr();
}

// The tables of the build for the life of the object.
struct BuiltTables {
  BuiltTables() { setStartTableDirectory(kInit); }
  ~BuiltTables() { setStartTableDirectory(""); }
};

// The two phases of an equilibrium, checked on a fresh model of the system: the pressure of
// each at (T, V, its fractions) and the fugacities of every component.
struct Phases {
  double T, P;  // K, Pa
  std::vector<double> x, y;
  double Vl, Vv;  // m3/mol
};

struct Mismatch {
  double pressure = 0, fugacity = 0;  // largest relative deviations
};

Mismatch mismatchOf(int system, const Phases& e)
{
  Anderko m(kLiquid);
  m.setSystemCode(static_cast<char>(system));
  auto state = [&](std::vector<double> c, double V, std::vector<double>& f) {
    m.composition(c.data());
    m.temperature(e.T);
    m.volume(V);
    m.calculate_fugacities();
    f.resize(c.size());
    for (size_t i = 0; i < c.size(); ++i)
      f[i] = m.fugcoef[i] * c[i] * m.P;
    return m.P;
  };
  std::vector<double> fl, fv;
  const double Pl = state(e.x, e.Vl, fl), Pv = state(e.y, e.Vv, fv);
  Mismatch d;
  d.pressure = std::fmax(std::fabs(Pl / e.P - 1), std::fabs(Pv / e.P - 1));
  for (size_t i = 0; i < fl.size(); ++i)
    d.fugacity = std::fmax(d.fugacity, std::fabs(fl[i] / fv[i] - 1));
  if (!std::isfinite(d.pressure) || !std::isfinite(d.fugacity))
    d.pressure = d.fugacity = INFINITY;
  return d;
}

// A binary isotherm row (T, P bar, x0, x1, y0, y1, Vl, Vv cm3/mol ...) as phases.
Phases binaryPhases(const std::vector<double>& r)
{
  return {r[0], r[1] * 1e5, {r[2], r[3]}, {r[4], r[5]}, r[6] * 1e-6, r[7] * 1e-6};
}

// A three-component isopleth row (T, P bar, x0..x2, y0..y2, Vl, Vv cm3/mol ...) as phases.
Phases ternaryPhases(const std::vector<double>& r)
{
  return {r[0], r[1] * 1e5, {r[2], r[3], r[4]}, {r[5], r[6], r[7]}, r[8] * 1e-6, r[9] * 1e-6};
}

// The numeric rows of an IGOR or text file.
std::vector<std::vector<double>> numericRows(const std::string& path)
{
  std::vector<std::vector<double>> rows;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::vector<double> row;
    for (double v = 0; words >> v;)
      row.push_back(v);
    if (words.eof() && !row.empty())
      rows.push_back(row);
  }
  return rows;
}

// --- H2O-NaCl -------------------------------------------------------------------------------

// Twenty isotherms, 598.15, 623.15, 643.15 K and 673.15 to 1073.15 K every 25 K, one after the
// other in rising T; each runs in rising liquid NaCl fraction through x = 0.33 (where both
// branches start), from near the brine's critical point (below the critical point of water,
// from pure water) to the liquid whose vapour holds the least salt, its vapour the less dense
// phase. The vapour's salt falls all along, but below the critical point of water, where it
// first rises from zero to its most and then falls: there a vapour meets the isotherm twice.
TEST(AnderkoStartTableTool, BrineIsothermsRunThroughBothBranches)
{
  const StartTableRows rows = tableRows(kStartTableH2ONaCl, kBinaryIsothermRecord);
  ASSERT_GT(rows.size(), 10000u);
  std::map<double, std::pair<double, double>> range;  // T: lowest, highest liquid x1
  std::set<double> through;                           // isotherms holding x1 = 0.33
  std::set<double> rising;                            // isotherms whose y1 rises at first
  bool falling = false;                               // y1 past its most on this isotherm
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::vector<double>& r = rows[i];
    if (i > 0) {
      ASSERT_GE(r[0], rows[i - 1][0]) << "row " << i;
      if (r[0] == rows[i - 1][0]) {
        ASSERT_GT(r[3], rows[i - 1][3]) << "rising x1, row " << i;
        if (r[5] > rows[i - 1][5]) {
          ASSERT_FALSE(falling) << "y1 rises again, row " << i;
          rising.insert(r[0]);
        } else {
          falling = true;
        }
      } else {
        falling = false;
      }
    }
    EXPECT_LT(r[6], r[7]) << "liquid below vapour volume, row " << i;
    auto [it, fresh] = range.try_emplace(r[0], r[3], r[3]);
    it->second.second = std::fmax(it->second.second, r[3]);
    if (r[3] == 0.33)
      through.insert(r[0]);
  }
  std::set<double> expected = {598.15, 623.15, 643.15}, found;
  for (int k = 0; k <= 16; ++k)
    expected.insert(673.15 + 25 * k);
  for (const auto& [T, x] : range)
    found.insert(T);
  EXPECT_EQ(found, expected);
  EXPECT_EQ(through, expected);
  EXPECT_EQ(rising, (std::set<double>{598.15, 623.15, 643.15}));
  // the water branch ends at pure water below the critical point of water, near the critical
  // composition of the brine above it (673.15 K: 0.0058; 773.15 K: 0.032)
  const struct {
    double T, lowest, highest;  // K; liquid x1 reached at least
  } ends[] = {{598.15, 1e-4, 0.55}, {623.15, 1e-4, 0.6}, {643.15, 1e-4, 0.6},
              {673.15, 0.0065, 0.65}, {773.15, 0.035, 0.65}, {1073.15, 0.14, 0.65}};
  for (const auto& e : ends) {
    SCOPED_TRACE(e.T);
    EXPECT_LT(range[e.T].first, e.lowest);
    EXPECT_GT(range[e.T].second, e.highest);
  }
  for (const auto& [T, x] : range) {
    SCOPED_TRACE(T);
    if (T > 670) {
      EXPECT_LT(x.first, 0.14);
      EXPECT_GT(x.second, 0.65);
    }
  }
}

// Rows re-evaluate as equilibria of the model: those of H2O-NaCl to the six digits its tracer
// writes (equal pressures to 1e-2 and fugacities to 1e-3 of the liquid and the vapour), those
// of H2O-NaCl-CH4, written with ten, to 1e-6 and 1e-5.
TEST(AnderkoStartTableTool, RowsAreEquilibriaOfTheModel)
{
  const struct {
    const char* table;
    int width, system;
    Phases (*phases)(const std::vector<double>&);
    size_t stride;
    double pressure, fugacity;
  } cases[] = {
      {kStartTableH2ONaCl, kBinaryIsothermRecord, 10, binaryPhases, 13, 1e-2, 1e-3},
      {kStartTableLiquidGas, kTernaryIsoplethRecord, 21, ternaryPhases, 37, 1e-6, 1e-5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    const StartTableRows rows = tableRows(c.table, c.width);
    ASSERT_FALSE(rows.empty());
    for (size_t i = 0; i < rows.size(); i += c.stride) {
      const Mismatch d = mismatchOf(c.system, c.phases(rows[i]));
      EXPECT_LT(d.pressure, c.pressure) << "row " << i;
      EXPECT_LT(d.fugacity, c.fugacity) << "row " << i;
    }
  }
}

// Bubble points of brines at 700 K from the table: the start brackets the temperature between
// two isotherms and lies close to the bubble point solved from it, which is an equilibrium on a
// fresh model with its liquid the denser phase.
TEST(AnderkoStartTableTool, BubblePointsOfBrinesAt700K)
{
  BuiltTables tables;
  for (double x : {0.05, 0.2, 0.4}) {
    SCOPED_TRACE(x);
    Anderko m(kLiquid);
    m.setSystemCode(10);
    m.useVLE();
    quietly([&] { ASSERT_TRUE(m.startBubblePoint(700, x)); });
    EXPECT_NEAR(m.xl[1], x, 1e-12);
    EXPECT_EQ(m.equilibrium()->T, 700) << "bracketed: the equilibrium object is set";
    const double startP = m.equilibrium()->P;
    quietly([&] { m.calculate_bubble_point(700, m.Vl0, m.Vv0, m.xl[1], m.xv[1]); });
    ASSERT_EQ(m.errorflag, 0);
    EXPECT_EQ(m.T, 700);
    EXPECT_NEAR(m.P, startP, 0.03 * m.P) << "a start close to the bubble point";
    EXPECT_GT(m.Vv0, 1.2 * m.Vl0);
    EXPECT_GT(m.xl[1], 10 * m.xv[1]) << "the salt stays in the liquid";
    const Mismatch d =
        mismatchOf(10, {700, m.P, {m.xl[0], m.xl[1]}, {m.xv[0], m.xv[1]}, m.Vl0, m.Vv0});
    EXPECT_LT(d.pressure, 1e-6);
    EXPECT_LT(d.fugacity, 1e-6);
  }
}

// A brine of x = 0.005 has no bubble point at 700 K: the model's critical curve (an independent
// trace) passes x = 0.005 near 668 K and puts the critical composition at 700 K near 0.014,
// above it; the table's liquids at 673.15 K already end above 0.0058. The homogenisation of
// such a liquid follows its bubble curve from the isotherm at 643.15 K up to that critical
// point and fails there with a message saying so, while the same fluid as a vapour has its dew
// point at 700 K.
TEST(AnderkoStartTableTool, DiluteBrineHasADewPointAt700K)
{
  TempDir dir(true);
  double Tc = 0;  // where the critical curve passes x = 0.005
  {
    Anderko m(kLiquid);
    m.setSystemCode(10);
    quietly([&] { m.calculateTheCriticalCurve("C"); });
    double xc = 0;
    std::vector<double> before;
    for (const std::vector<double>& r : numericRows(dir.file("critC"))) {
      if (r.size() <= 4)
        continue;
      if (r[2] <= 700)
        xc = r[4];  // the last point below 700 K
      if (!before.empty() && before[4] <= 0.005 && r[4] > 0.005)
        Tc = before[2] + (r[2] - before[2]) * (0.005 - before[4]) / (r[4] - before[4]);
      before = r;
    }
    EXPECT_GT(xc, 0.012);
    EXPECT_GT(Tc, 660);
  }
  BuiltTables tables;
  Anderko liquid(kLiquid);
  liquid.setSystemCode(10);
  liquid.composition({0.995, 0.005});
  const std::string err = quietly([&] { liquid.calculateTheDensityFromTh(700); });
  EXPECT_EQ(liquid.errorflag, 1);
  const std::string said = "no bubble point of x(NaCl) = 0.005 at 700 K: its bubble curve, "
                           "followed from the table's isotherm at 643.15 K, ends at its critical "
                           "point near ";
  const size_t at = err.find(said);
  ASSERT_NE(at, std::string::npos) << err;
  EXPECT_NEAR(std::atof(err.c_str() + at + said.size()), Tc, 1) << err;
  EXPECT_EQ(err.find("no bubble point", at + 1), std::string::npos) << "said once";

  Anderko vapour(kVapour);
  vapour.setSystemCode(10);
  vapour.composition({0.995, 0.005});
  quietly([&] { vapour.calculateTheDensityFromTh(700); });
  ASSERT_EQ(vapour.errorflag, 0);
  EXPECT_EQ(vapour.xv[1], 0.005);
  EXPECT_GT(vapour.xl[1], 0.03) << "a dew of brine";
  EXPECT_GT(vapour.Vv0, 1.2 * vapour.Vl0);
  const Mismatch d = mismatchOf(10, {700, vapour.P, {vapour.xl[0], vapour.xl[1]}, {0.995, 0.005},
                                     vapour.Vl0, vapour.Vv0});
  EXPECT_LT(d.pressure, 1e-6);
  EXPECT_LT(d.fugacity, 1e-6);
}

// A liquid inclusion of x = 0.05 homogenising at 630 to 850 K: its bubble point there from the
// table, an equilibrium, the liquid expanding and the pressure rising with Th. Above about 885 K,
// where the model's critical curve passes x = 0.05 (x_c = 0.0515 at 900 K), such a liquid has no
// bubble point: the flag is set.
TEST(AnderkoStartTableTool, HomogenisationOfAnInclusion)
{
  BuiltTables tables;
  double previousP = 0, previousV = 0;
  for (double Th : {630.0, 650.0, 680.0, 700.0, 750.0, 800.0, 850.0}) {
    SCOPED_TRACE(Th);
    Anderko m(kLiquid);
    m.setSystemCode(10);
    m.composition({0.95, 0.05});
    quietly([&] { m.calculateTheDensityFromTh(Th); });
    ASSERT_EQ(m.errorflag, 0);
    EXPECT_EQ(m.T, Th);
    EXPECT_NEAR(m.xl[1], 0.05, 1e-12);
    EXPECT_GT(m.P, previousP);
    EXPECT_GT(m.Vl0, previousV);
    EXPECT_GT(m.Vv0, 1.05 * m.Vl0);
    const Mismatch d =
        mismatchOf(10, {Th, m.P, {m.xl[0], m.xl[1]}, {m.xv[0], m.xv[1]}, m.Vl0, m.Vv0});
    EXPECT_LT(d.pressure, 1e-6);
    EXPECT_LT(d.fugacity, 1e-6);
    previousP = m.P;
    previousV = m.Vl0;
  }
  Anderko m(kLiquid);
  m.setSystemCode(10);
  m.composition({0.95, 0.05});
  quietly([&] { m.calculateTheDensityFromTh(900); });
  EXPECT_EQ(m.errorflag, 1);
}

// The state of a traced isotherm's rows (T, P bar, x0, x1, y0, y1, Vl, Vv ...) where column key
// (3: the liquid's NaCl, 5: the vapour's) takes the value, linear between the first two rows of
// liquids below x1 = 0.6 that bracket it (past them, towards molten salt, the vapour's salt
// rises again); none where the isotherm has no such phase.
std::optional<std::vector<double>> onIsotherm(const std::vector<std::vector<double>>& rows,
                                              size_t key, double value)
{
  for (size_t i = 1; i < rows.size(); ++i) {
    const std::vector<double>&a = rows[i - 1], &b = rows[i];
    if (a.size() < 8 || b.size() < 8 || a[3] >= 0.6 || b[3] >= 0.6 || a[key] == b[key] ||
        (value - a[key]) * (value - b[key]) > 0)
      continue;
    const double w = (value - a[key]) / (b[key] - a[key]);
    std::vector<double> r(8);
    for (size_t k = 0; k < 8; ++k)
      r[k] = a[k] + w * (b[k] - a[k]);
    return r;
  }
  return std::nullopt;
}

// Liquid and vapour inclusions homogenising at 625 to 950 K, brines of 1 to 25 wt% NaCl, beside
// the model's own isotherm at that temperature (traced through a flash point by the
// interpreter's "binop"): where the isotherm holds a liquid (vapour) of the inclusion's
// composition, its bubble (dew) point is an equilibrium of two distinct phases at the
// isotherm's pressure, with the isotherm's other phase; where it holds none (a brine past its
// critical point, a vapour richer in salt than any at that temperature), the flag is set with
// one message. Among them: the liquid of 8 wt% at 690 K, near its critical point, whose solve
// can slide from the table's start to two copies of the liquid (at 308.5 bar), seawater at 625
// K, on the table's isotherms that run from pure water, and brines past their critical point at
// 800 and 950 K, where a solve finds only two copies of the liquid.
TEST(AnderkoStartTableTool, HomogenisationFollowsTheModelsIsotherms)
{
  TempDir dir(true);
  BuiltTables tables;
  const struct {
    double T, P;  // K, bar: the isotherm and its flash point
    std::vector<std::pair<double, bool>> liquids, vapours;  // wt% NaCl, has one
  } isotherms[] = {
      {625, 140, {{3.5, true}, {15, true}}, {{1, false}}},
      {690, 250, {{8, true}, {2, false}}, {{1, true}, {4, false}}},
      {800, 500, {{15, true}, {8, false}}, {{2, true}}},
      {950, 900, {{25, true}, {15, false}}, {{1, true}}},
  };
  for (const auto& iso : isotherms) {
    Anderko tracer(kLiquid);
    tracer.setSystemCode(10);
    const std::string suffix = std::to_string(static_cast<int>(iso.T));
    quietly([&] { tracer.calculateTheBinaryIsothermFromP(iso.T, iso.P, suffix.c_str()); });
    const auto rows = numericRows(dir.file("binop" + suffix));
    ASSERT_GT(rows.size(), 100u) << iso.T;
    for (const bool liquid : {true, false})
      for (const auto& [w, exists] : liquid ? iso.liquids : iso.vapours) {
        const double c = Anderko::brineSaltFraction(w);
        SCOPED_TRACE(std::string(liquid ? "liquid " : "vapour ") + std::to_string(w) + " wt% at " +
                     suffix + " K");
        const std::optional<std::vector<double>> ref = onIsotherm(rows, liquid ? 3 : 5, c);
        ASSERT_EQ(ref.has_value(), exists) << "the isotherm decides";
        Anderko m(liquid ? kLiquid : kVapour);
        m.setSystemCode(10);
        m.composition({1 - c, c});
        const std::string err = quietly([&] { m.calculateTheDensityFromTh(iso.T); });
        if (!exists) {
          EXPECT_EQ(m.errorflag, 1);
          const std::string said = liquid ? "no bubble point" : "no dew point";
          const size_t at = err.find(said);
          EXPECT_NE(at, std::string::npos) << err;
          EXPECT_EQ(err.find(said, at + 1), std::string::npos) << "said once: " << err;
          continue;
        }
        ASSERT_EQ(m.errorflag, 0) << err;
        EXPECT_EQ(m.T, iso.T);
        EXPECT_EQ(liquid ? m.xl[1] : m.xv[1], c);
        EXPECT_NEAR(m.P * 1e-5, ref->at(1), 1e-3 * ref->at(1));
        const double other = liquid ? m.xv[1] : m.xl[1], otherRef = liquid ? ref->at(5) : ref->at(3);
        EXPECT_NEAR(other, otherRef, 2e-2 * otherRef);
        EXPECT_NEAR(m.Vl0 * 1e6, ref->at(6), 2e-3 * ref->at(6));
        EXPECT_NEAR(m.Vv0 * 1e6, ref->at(7), 2e-3 * ref->at(7));
        EXPECT_GT(m.Vv0, 1.05 * m.Vl0) << "two distinct phases";
        const Mismatch d =
            mismatchOf(10, {iso.T, m.P, {m.xl[0], m.xl[1]}, {m.xv[0], m.xv[1]}, m.Vl0, m.Vv0});
        EXPECT_LT(d.pressure, 1e-5);
        EXPECT_LT(d.fugacity, 1e-5);
        // the model holds the homogenised fluid
        EXPECT_EQ(m.x[1], c);
        EXPECT_EQ(m.V, liquid ? m.Vl : m.Vv);
      }
  }
}

// The interpreter's "binop" at 698.15 K and 100 bar from the table's flash start values: the
// isotherm through the flash point, both branches, in "binop" + suffix.
TEST(AnderkoStartTableTool, FlashIsothermFromTheInterpreter)
{
  TempDir dir(true);
  BuiltTables tables;
  Anderko m(kLiquid);
  m.setSystemCode(10);
  std::vector<std::string> words = {"binop", "698.15", "100", "F"};
  std::vector<char*> argv;
  for (std::string& w : words)
    argv.push_back(w.data());
  const std::string err = quietly([&] { m.doCommand(4, argv.data()); });
  const auto rows = numericRows(dir.file("binopF"));
  ASSERT_GT(rows.size(), 10u) << err;
  bool through = false;
  for (const std::vector<double>& r : rows) {
    EXPECT_NEAR(r[0], 698.15, 1e-6);
    through = through || std::fabs(r[1] - 100) < 1e-3;
  }
  EXPECT_TRUE(through) << "a row at the flash point's pressure";
  // a row only where the point moved: before, the file began with three rows of one printed
  // point (the far end of the decreasing branch, where the step factor falls); the flash point
  // ends one branch and starts the other (both number 0)
  for (size_t k = 1; k < rows.size(); ++k) {
    bool moved = false;
    for (size_t i = 0; i < 8; ++i)
      moved = moved || std::fabs(rows[k][i] - rows[k - 1][i]) >
                           1e-6 * std::max({std::fabs(rows[k][i]), i >= 2 && i < 6 ? 1.0 : 0.0});
    EXPECT_TRUE(moved || (rows[k][18] == 0 && rows[k - 1][18] == 0)) << "row " << k;
  }
}

// The flash isotherm's start at 660 K, between the table's isotherms at 643.15 K (whose
// pressure ends at the 215.4 bar of the model's water) and 673.15 K: at 200 to 240 bar "binop"
// found no starting point (from the scan, a liquid volume 6 % off at 200 and 210 bar, and above
// 215.4 bar a point of the 1048 K isotherm). Each start is now the equilibrium of two distinct
// phases at the asked T and P that the model's isotherm, traced through 150 bar, holds there;
// above the brine's critical pressure at 660 K (the model's 247.45 bar; published near 245-250
// bar) there is none: the flag, one message, no file.
TEST(AnderkoStartTableTool, FlashStartsOnTheModelsIsotherm)
{
  TempDir dir(true);
  BuiltTables tables;
  Anderko tracer(kLiquid);
  tracer.setSystemCode(10);
  quietly([&] { tracer.calculateTheBinaryIsothermFromP(660, 150, "R"); });
  ASSERT_EQ(tracer.errorflag, 0);
  const auto rows = numericRows(dir.file("binopR"));
  double top = 0;
  for (const std::vector<double>& r : rows)
    top = std::max(top, r[1]);
  EXPECT_NEAR(top, 247.45, 0.05) << "the brine's critical pressure at 660 K";
  for (const double P : {200.0, 210.0, 220.0, 230.0, 240.0}) {
    SCOPED_TRACE(P);
    Anderko m(kLiquid);
    m.setSystemCode(10);
    const std::string err = quietly([&] { m.initializeFlash2(660, P); });
    ASSERT_EQ(m.errorflag, 0) << err;
    EXPECT_EQ(err, "");
    EXPECT_EQ(m.T, 660);
    EXPECT_NEAR(m.P * 1e-5, P, 1e-6 * P);
    EXPECT_GT(m.Vv0, 1.5 * m.Vl0) << "two distinct phases, the vapour less dense";
    const Mismatch d =
        mismatchOf(10, {660, m.P, {m.xl[0], m.xl[1]}, {m.xv[0], m.xv[1]}, m.Vl0, m.Vv0});
    EXPECT_LT(d.pressure, 1e-6);
    EXPECT_LT(d.fugacity, 1e-6);
    const std::optional<std::vector<double>> ref = onIsotherm(rows, 1, P);
    ASSERT_TRUE(ref.has_value());
    EXPECT_NEAR(m.xl[1], ref->at(3), 1e-4 * ref->at(3));
    EXPECT_NEAR(m.xv[1], ref->at(5), 1e-3 * ref->at(5));
    EXPECT_NEAR(m.Vl0 * 1e6, ref->at(6), 1e-4 * ref->at(6));
    EXPECT_NEAR(m.Vv0 * 1e6, ref->at(7), 1e-4 * ref->at(7));
  }
  // the user's isotherm through 230 bar: the same curve, through the asked pressure
  Anderko m(kLiquid);
  m.setSystemCode(10);
  quietly([&] { m.calculateTheBinaryIsothermFromP(660, 230, "F"); });
  EXPECT_EQ(m.errorflag, 0);
  const auto through = numericRows(dir.file("binopF"));
  ASSERT_GT(through.size(), 100u);
  EXPECT_TRUE(std::any_of(through.begin(), through.end(),
                          [](const std::vector<double>& r) { return r[1] == 230; }));
  // both end at the critical point, each where its points close to it can no longer be solved
  // to their printed digits
  EXPECT_NEAR(through.front()[1], rows.front()[1], 0.005);

  Anderko above(kLiquid);
  above.setSystemCode(10);
  const std::string err = quietly([&] { above.calculateTheBinaryIsothermFromP(660, 250, "G"); });
  EXPECT_EQ(above.errorflag, 1);
  const size_t at = err.find("no two-phase state at 660 K and 250 bar");
  ASSERT_NE(at, std::string::npos) << err;
  EXPECT_NE(err.find("critical point near 247.4"), std::string::npos) << err;
  EXPECT_EQ(err.find("no two-phase state", at + 1), std::string::npos) << "said once: " << err;
  EXPECT_FALSE(fs::exists(dir.file("binopG")));
}

// Below about 587 K the walk from pure water down the brine's isotherm passes the model's
// liquid-liquid-vapour point (H2O-NaCl at 580 K: 54.44 bar, liquids x(NaCl) 0.263 and 0.448;
// H2O-KCl: 0.0186 bar, x(KCl) 0.715 and 0.989) and went on along the metastable water-rich
// branch until its solve failed: "hn binop 580 1e-05" ended at 53.78 bar (x 0.301) "the solve at
// 580 K does not converge", and every pressure below the point was refused. Towards pure KCl
// the vapour's volume grows as 1/P and the steps halved short of the salt (620 K: x 0.999999,
// 4.1e-6 bar, above KCl's psat 1.88e-7 bar). The walk now goes on from the other liquid of the
// three-phase point and takes the pure salt's own saturation. Each start is an equilibrium at
// the asked T and P on a fresh model, the liquid denser, and no phase below its tangent plane.
TEST(AnderkoStartTableTool, FlashWalkPassesTheThreePhasePointAndReachesThePureSalt)
{
  BuiltTables tables;
  const struct {
    int system;
    double T, P;  // K, bar
  } cases[] = {{10, 580, 1},    {10, 573.15, 30}, {10, 585, 1e-4},
               {13, 580, 1e-5}, {13, 620, 1e-6},  {13, 620, 2e-7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "system " << c.system << ", " << c.T << " K, " << c.P
                                    << " bar");
    Anderko m(kLiquid);
    m.setSystemCode(static_cast<char>(c.system));
    const std::string err = quietly([&] { m.initializeFlash2(c.T, c.P); });
    ASSERT_EQ(m.errorflag, 0) << err;
    EXPECT_EQ(m.T, c.T);
    EXPECT_NEAR(m.P * 1e-5, c.P, 1e-9 * c.P);
    EXPECT_GT(m.Vv0, 1.05 * m.Vl0) << "two distinct phases";
    EXPECT_GT(m.xl[1], m.xv[1]);
    const Mismatch d =
        mismatchOf(c.system, {c.T, m.P, {m.xl[0], m.xl[1]}, {m.xv[0], m.xv[1]}, m.Vl0, m.Vv0});
    // the liquid's pressure holds to its rounding, some 1e-6 Pa at these densities
    EXPECT_LT(d.pressure * m.P, 1e-8 * m.P + 1e-5);
    EXPECT_LT(d.fugacity, 1e-7);
    EXPECT_GE(thirdPhaseBelowThePlane(m).distance, kPhaseUndercut) << "a stable pair";
  }
}

// --- H2O-NaCl-CH4 ----------------------------------------------------------------------------

// The liquid-gas table and the ternary start table hold the same bubble lines: one liquid a
// line, its rows together and its fractions written alike (the ternary scan pairs rows by
// them), brines of 0.1 to 26 wt% NaCl with 0.1 to 10 mol% CH4, from 573 K (below it the
// model's H2O-NaCl dispersion has no value) to 1073.15 K and up to 5000 bar, the gas the less
// dense phase.
TEST(AnderkoStartTableTool, GasBrineLinesCoverTheBrines)
{
  const StartTableRows rows = tableRows(kStartTableTernary, kTernaryIsoplethRecord);
  EXPECT_EQ(rows, tableRows(kStartTableLiquidGas, kTernaryIsoplethRecord));
  ASSERT_GT(rows.size(), 10000u);
  std::set<std::pair<double, double>> liquids;
  std::set<double> salts, gases;
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::vector<double>& r = rows[i];
    const std::pair<double, double> liquid{r[3], r[4]};
    if (i == 0 || liquid != std::make_pair(rows[i - 1][3], rows[i - 1][4])) {
      EXPECT_TRUE(liquids.insert(liquid).second) << "the rows of a line together, row " << i;
      const double brine = r[3] / (1 - r[4]);
      salts.insert(std::round(100 * 58.5 * brine / (58.5 * brine + 18 * (1 - brine)) * 10) / 10);
      gases.insert(r[4]);
    }
    EXPECT_GE(r[0], 573);
    EXPECT_LE(r[0], 1073.15);
    EXPECT_LE(r[1], 5000);
    EXPECT_GT(r[9], 1.01 * r[8]) << "row " << i;
  }
  EXPECT_GE(liquids.size(), 60u);
  EXPECT_EQ(*salts.begin(), 0.1);
  EXPECT_EQ(*salts.rbegin(), 26);
  EXPECT_EQ(*gases.begin(), 0.001);
  EXPECT_EQ(*gases.rbegin(), 0.1);
}

// The liquid-gas isopleth of 5 % NaCl and 1 % CH4 from 700 K: the correlations find no start,
// the retry from the table's nearest row traces the line; every row (six digits) re-evaluates
// as an equilibrium of that liquid.
TEST(AnderkoStartTableTool, GasBrineIsoplethAt700K)
{
  TempDir dir(true);
  BuiltTables tables;
  Anderko m(kLiquid);
  m.setSystemCode(21);
  const std::string err = quietly([&] { m.calculateTheIsopleth3("P", 700, 0.05, 0.01, 1); });
  const auto rows = numericRows(dir.file("isopP"));
  ASSERT_GT(rows.size(), 100u) << err;
  EXPECT_EQ(rows.front()[0], 700);
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i][3], 0.05);
    EXPECT_EQ(rows[i][4], 0.01);
    const Mismatch d = mismatchOf(21, ternaryPhases(rows[i]));
    EXPECT_LT(d.pressure, 1e-2);
    EXPECT_LT(d.fugacity, 1e-3);
  }
}

// --- Console programs ------------------------------------------------------------------------

// Runs the program with the words, from the working directory, with the text as its standard
// input, without KALDUX_INIT_DIR; its exit status (-1 when it could not be run), its output in
// the files "out" and "err" of the scratch folder.
int run(const std::vector<std::string>& words, const std::string& input, const TempDir& scratch)
{
  const std::string in = scratch.file("in"), out = scratch.file("out"), err = scratch.file("err");
  std::ofstream(in) << input;
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> argv;
  for (const std::string& w : words)
    argv.push_back(const_cast<char*>(w.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("KALDUX_INIT_DIR=", 0) != 0)
      env.push_back(*e);
  env.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&files);
  int status = 0;
  if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
    return -1;
  return WEXITSTATUS(status);
}

std::string contentOf(const std::string& path)
{
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The ternary diagram at 700 K and 500 bar from the console: the tie lines of the table listed,
// the third chosen with a gas as second phase and the CH4 pole, both branches joined into
// "terX" at that T and P, every row (six digits) an equilibrium of its two phases, the chosen
// tie line (point 0) one of a liquid and a gas.
TEST(AnderkoStartTableTool, TernaryDiagramFromTheConsole)
{
  TempDir scratch;
  TempDir work(true);
  const int status = run({TAVOL_FLUID_COMMANDS, "--model", "hnc", "ter", "700", "500", "X"},
                         "2\n0\n2\n", scratch);
  ASSERT_EQ(status, 0) << contentOf(scratch.file("err"));
  const std::string out = contentOf(scratch.file("out"));
  EXPECT_NE(out.find("\n  2 "), std::string::npos) << out;
  EXPECT_NE(out.find("Select the number : Liquid-liquid ? (1/0) Pole ? (0/1/2) "),
            std::string::npos);
  const auto rows = numericRows(work.file("terX"));
  ASSERT_GT(rows.size(), 20u) << contentOf(scratch.file("err"));
  int starts = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    const std::vector<double>& r = rows[i];
    ASSERT_EQ(r.size(), 11u);
    EXPECT_NEAR(r[0], 700, 1e-3);
    EXPECT_NEAR(r[1], 500, 1e-3);
    const Mismatch d = mismatchOf(21, ternaryPhases(r));
    EXPECT_LT(d.pressure, 1e-2);
    EXPECT_LT(d.fugacity, 1e-3);
    if (r[10] == 0) {
      ++starts;
      EXPECT_GT(r[9], 1.1 * r[8]) << "a liquid and a gas";
    }
  }
  EXPECT_EQ(starts, 2) << "both branches from the chosen tie line";
}

// The diagram at 700 K and 500 bar from the first tie line, liquid-liquid, towards the H2O pole
// ends on the H2O-NaCl edge: its last tie line had x0 = -1.5e-9, which the file writes as 0 and
// the console echoed as it stood; solved in H2O to its digits, that tie line lies outside
// (x0 -1.6e-8, y0 -4.8e-8) and the last one within 1e-7 of the edge. Every fraction the console
// shows lies in [0, 1] and is one of a tie line of the file.
TEST(AnderkoStartTableTool, TernaryConsoleRowsShowTheFractionsOfTheFile)
{
  TempDir scratch;
  TempDir work(true);
  const int status = run({TAVOL_FLUID_COMMANDS, "--model", "hnc", "ter", "700", "500", "X"},
                         "0\n1\n0\n", scratch);
  ASSERT_EQ(status, 0) << contentOf(scratch.file("err"));
  const auto fileRows = numericRows(work.file("terX"));
  ASSERT_GT(fileRows.size(), 20u);
  // the console's tie lines after the questions: x0..y2 after Vl and Vv, then the liquid's
  // share
  const std::string out = contentOf(scratch.file("out"));
  const size_t traced = out.find("Pole ? (0/1/2) ");
  ASSERT_NE(traced, std::string::npos) << out;
  std::vector<std::vector<double>> shown;
  std::istringstream lines(out.substr(traced));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::vector<double> r;
    for (double v = 0; words >> v;)
      r.push_back(v);
    if (words.eof() && r.size() == 9)
      shown.emplace_back(r.begin() + 2, r.begin() + 8);
  }
  ASSERT_GT(shown.size(), 20u);
  bool edgeReached = false;
  for (size_t i = 0; i < shown.size(); ++i) {
    SCOPED_TRACE(i);
    bool inFile = false;
    for (const std::vector<double>& f : fileRows) {
      bool same = true;
      for (size_t k = 0; k < 6; ++k)
        same = same && std::fabs(f[2 + k] - shown[i][k]) <= 1e-5 * std::fmax(1, f[2 + k]);
      inFile = inFile || same;
    }
    EXPECT_TRUE(inFile);
    for (double c : shown[i]) {
      EXPECT_GE(c, 0);
      EXPECT_LE(c, 1);
    }
    edgeReached = edgeReached || shown[i][0] <= 1e-7;
  }
  EXPECT_TRUE(edgeReached) << "the case ends on the edge x0 = 0";
}

// The branch of the diagram at 700 K and 500 bar from the table's third tie line away from the
// CH4 pole ends where its phases become one, as it should: that end left the tracer's error
// flag set, a success shown as a failure.
TEST(AnderkoStartTableTool, ATernaryBranchEndsAtThePlaitPointWithoutFailure)
{
  BuiltTables tables;
  TempDir work(true);
  Anderko m(kLiquid);
  m.setSystemCode(21);
  const std::string err = quietly([&] {
    m.calculateTheTernary("Y", 700, 500, 0.0502937, 0.0234643, 0.00289446, 0.103155, 30.3044e-6,
                          59.4947e-6, -0.001, 0, 2);
  });
  EXPECT_NE(err.find("the line ends at the critical point"), std::string::npos) << err;
  ASSERT_NE(m.equilibrium(), nullptr);
  EXPECT_EQ(m.equilibrium()->error_flag, 0);
  const auto rows = numericRows(work.file("terY"));
  ASSERT_GT(rows.size(), 10u);
  for (const std::vector<double>& r : rows) {
    const Mismatch d = mismatchOf(21, ternaryPhases(r));
    EXPECT_LT(d.pressure, 1e-2);
    EXPECT_LT(d.fugacity, 1e-3);
  }
}

// From an empty working directory, a console program finds the tables where they are
// installed (bin/ and share/tavol/init/ under one prefix, here a copy of the program and the
// tables) and where the build made them (build tree's init/): the flash isotherm of H2O-NaCl at
// 698.15 K starts from the table at 100 bar. Without them it says which file is missing.
TEST(AnderkoStartTableTool, ConsoleProgramFindsTheInstalledTables)
{
  TempDir prefix, scratch;
  fs::create_directories(prefix.path() / "bin");
  fs::create_directories(prefix.path() / "share/tavol/init");
  const fs::path program = prefix.path() / "bin/fluid-commands";
  fs::copy_file(TAVOL_FLUID_COMMANDS, program);
  const std::vector<std::string> words = {program.string(), "--model", "hn", "binop", "698.15",
                                          "100", "F"};
  {
    TempDir work(true);
    ASSERT_NE(run(words, "", scratch), -1) << "it ran";
    EXPECT_NE(contentOf(scratch.file("err")).find("init/initH2ONaCl file not found !"),
              std::string::npos)
        << "nothing installed yet";
  }
  fs::copy_file(kInit + "/initH2ONaCl", prefix.path() / "share/tavol/init/initH2ONaCl");
  for (const std::string& executable : {program.string(), std::string(TAVOL_FLUID_COMMANDS)}) {
    SCOPED_TRACE(executable);
    TempDir work(true);
    std::vector<std::string> w = words;
    w[0] = executable;
    ASSERT_EQ(run(w, "", scratch), 0);
    EXPECT_EQ(contentOf(scratch.file("err")).find("file not found"), std::string::npos);
    const auto rows = numericRows(work.file("binopF"));
    ASSERT_GT(rows.size(), 10u) << contentOf(scratch.file("err"));
    bool through = false;
    for (const std::vector<double>& r : rows) {
      EXPECT_NEAR(r[0], 698.15, 1e-6);
      through = through || std::fabs(r[1] - 100) < 1e-3;
    }
    EXPECT_TRUE(through) << "a row at the flash point's pressure";
  }
}

// Salt-water-gas commands of fluid-commands: the exit status says whether they did what was
// asked, the reason of a failure on the error stream, and a curve that could not start leaves
// an earlier file of its name as it was. The isopleth of 5 % NaCl and 1 % CH4 from 700 K (its
// retry from the table's nearest row) writes its rows quietly: no solver trace on the output,
// the steps that were taken again shorter counted in one line, the time in seconds.
TEST(AnderkoStartTableTool, SaltWaterGasCommandsEndWithTheirStatus)
{
  TempDir scratch;
  const std::string earlier = "IGOR\nan earlier curve\n";
  const struct {
    std::vector<std::string> words;
    const char* input;
    int status;
    const char* said;  // on the error stream
    const char* file;  // the curve file of the command, null: none
    bool written;      // replaced by a new curve
  } cases[] = {
      {{"isop", "700", "0.05", "0.01", "1", "A"}, "", 0, "", "isopA", true},
      {{"isop", "300", "0.05", "0.01", "1", "A"}, "", 1,
       "No isopleth from this start: isopA is not written\nisop: the command failed\n", "isopA",
       false},
      {{"ter", "700", "500", "A"}, "1\n", 1, "End of input: no ternary diagram\nter: the command "
       "failed\n", "terA", false},
      {{"ter", "300", "500", "A"}, "", 1, "Ternary diagram: no tie line of", "terA", false},
  };
  for (const auto& c : cases) {
    std::vector<std::string> words = {TAVOL_FLUID_COMMANDS, "--model", "hnc"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    SCOPED_TRACE(c.words[0] + " " + c.words[1]);
    TempDir work(true);
    std::ofstream(work.file(c.file)) << earlier;
    EXPECT_EQ(run(words, c.input, scratch), c.status);
    const std::string out = contentOf(scratch.file("out")), err = contentOf(scratch.file("err"));
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
    EXPECT_TRUE(std::regex_search(out, std::regex("\nTime [0-9]+\\.[0-9]{3} s \n$"))) << out;
    EXPECT_EQ(contentOf(work.file(c.file)) == earlier, !c.written);
    if (!c.written)
      continue;
    EXPECT_GT(numericRows(work.file(c.file)).size(), 500u);
    EXPECT_LE(std::count(out.begin(), out.end(), '\n'), 5) << out;
    EXPECT_EQ(out.find("modG"), std::string::npos);
    EXPECT_EQ(err.find("Sum of residues too large"), std::string::npos);
    const std::string said = "steps did not converge and were taken again shorter";
    const size_t summary = err.find(said);
    EXPECT_NE(summary, std::string::npos) << err;
    EXPECT_EQ(err.find("did not converge", summary + said.size()), std::string::npos) << err;
  }
}

// An isopleth of 5 % NaCl and 1 % CH4 says the start it is traced from, once: from the
// correlations at 580 K; from the table's nearest row at 880 K, where the correlations give no
// starting point (that first try is not said to fail: it printed "Can't find a starting point"
// and both starts' lines); at 300 K neither start gives a point, and that is said once.
TEST(AnderkoStartTableTool, AnIsoplethSaysOnceTheStartItIsTracedFrom)
{
  TempDir scratch;
  const struct {
    const char* T;
    const char* dT;
    int status;
    const char* start;  // the one start line, on the standard output
    int failures;       // "Can't find a starting point for the isopleth" on the error stream
  } cases[] = {
      {"580", "-1", 0, "Initialized from Tx : T 580 ", 0},
      {"880", "1", 0, "Initialized from file ", 0},
      {"300", "1", 1, "Initialized from file ", 1},
  };
  auto count = [](const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
      ++n;
    return n;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.T);
    TempDir work(true);
    EXPECT_EQ(run({TAVOL_FLUID_COMMANDS, "--model", "hnc", "isop", c.T, "0.05", "0.01", c.dT,
                   "A"},
                  "", scratch),
              c.status);
    const std::string out = contentOf(scratch.file("out")), err = contentOf(scratch.file("err"));
    EXPECT_EQ(count(out, "Initialized from"), 1) << out;
    EXPECT_NE(out.find(c.start), std::string::npos) << out;
    EXPECT_EQ(count(err, "Can't find a starting point for the isopleth\n"), c.failures) << err;
    EXPECT_EQ(fs::exists(work.file("isopA")), c.status == 0);
  }
}

// The table program refuses a wrong command line before it traces anything, with a message:
// no directory, a JOBS that is no whole number from 1 to 64, a directory that does not exist.
TEST(AnderkoStartTableTool, WrongCommandLinesAreRefused)
{
  TempDir scratch;
  const std::string here = scratch.path().string(), missing = here + "/none";
  const struct {
    std::vector<std::string> words;
    int status;
    std::string message;
  } cases[] = {
      {{}, 2, "usage: anderko-start-tables DIRECTORY [JOBS]"},
      {{here, "0"}, 2, "JOBS is a whole number from 1 to 64, not \"0\""},
      {{here, "2x"}, 2, "not \"2x\""},
      {{missing}, 1, "anderko-start-tables: " + missing + " is not a directory"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> words = {TAVOL_ANDERKO_START_TABLES};
    words.insert(words.end(), c.words.begin(), c.words.end());
    SCOPED_TRACE(words.size() > 1 ? words[1] : "no words");
    EXPECT_EQ(run(words, "", scratch), c.status);
    EXPECT_NE(contentOf(scratch.file("err")).find(c.message), std::string::npos)
        << contentOf(scratch.file("err"));
  }
  EXPECT_FALSE(fs::exists(missing));
  EXPECT_FALSE(fs::exists(scratch.file(kStartTableH2ONaCl)));
}

// Without a temporary directory to trace in (TMPDIR a missing folder, or a file), no isotherm
// can be traced: the program wrote an empty "initH2ONaCl" and ended with status 0. It now says
// why, ends with status 1 and leaves the earlier tables as they were.
TEST(AnderkoStartTableTool, AnUnusableTemporaryDirectoryWritesNoTable)
{
  TempDir folder, scratch;
  const std::string earlier = "673.15 1 2 3 4 5 6 7 8\n";
  for (const char* table : {kStartTableH2ONaCl, kStartTableLiquidGas, kStartTableTernary})
    std::ofstream(folder.file(table)) << earlier;
  std::ofstream(scratch.file("a-file")) << "not a folder\n";
  for (const std::string& tmp : {scratch.file("none"), scratch.file("a-file")}) {
    SCOPED_TRACE(tmp);
    int status = -1;
    {
      TemporaryDirectoryVariable unusable(tmp);
      status = run({TAVOL_ANDERKO_START_TABLES, folder.path().string(), "1"}, "", scratch);
    }
    EXPECT_EQ(status, 1);
    const std::string err = contentOf(scratch.file("err"));
    EXPECT_NE(err.find("the isotherm could not be traced into a private file"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("anderko-start-tables: initH2ONaCl could not be made; no table is "
                       "written"),
              std::string::npos)
        << err;
    for (const char* table : {kStartTableH2ONaCl, kStartTableLiquidGas, kStartTableTernary})
      EXPECT_EQ(contentOf(folder.file(table)), earlier) << table;
    EXPECT_EQ(listing(folder.path()).size(), 3u);
  }
}

// The three tables are one set: a folder named as the last of them ended the program with
// status 1 after the other two had replaced the earlier tables, a mixed set. Every target is
// checked before anything is traced, and the earlier tables stay as they were.
TEST(AnderkoStartTableTool, TheTablesArePutInPlaceTogether)
{
  TempDir folder, scratch;
  const std::string earlier = "673.15 1 2 3 4 5 6 7 8\n";
  for (const char* table : {kStartTableH2ONaCl, kStartTableLiquidGas})
    std::ofstream(folder.file(table)) << earlier;
  fs::create_directory(folder.file(kStartTableTernary));
  const int status = run({TAVOL_ANDERKO_START_TABLES, folder.path().string(), "1"}, "", scratch);
  EXPECT_EQ(status, 1);
  const std::string err = contentOf(scratch.file("err"));
  EXPECT_NE(err.find(std::string(kStartTableTernary) + ": it is a folder, not a regular file"),
            std::string::npos)
      << err;
  EXPECT_NE(err.find("anderko-start-tables: no table is written"), std::string::npos) << err;
  for (const char* table : {kStartTableH2ONaCl, kStartTableLiquidGas})
    EXPECT_EQ(contentOf(folder.file(table)), earlier) << table;
  EXPECT_EQ(listing(folder.path()).size(), 3u);
}

// The table program traces through private files of the temporary directory: it traced into
// DIRECTORY/isotherm.tmp, deleting a user's file of that name at its first isotherm, and two
// runs on one folder shared it. Stopped by SIGTERM once it traces, it has left the user's file
// and, in the temporary directory, nothing.
TEST(AnderkoStartTableTool, TracesLeaveTheFolderAsItWas)
{
  TempDir folder, tmp;
  std::ofstream(folder.file("isotherm.tmp")) << "the user's notes\n";
  const char* old = std::getenv("TMPDIR");
  const std::string saved = old ? old : "";
  setenv("TMPDIR", tmp.path().c_str(), 1);
  ProgramSetUp setUp;
  setUp.stopSignal = SIGTERM;
  setUp.stopWhen = [&tmp] { return !fs::is_empty(tmp.path()); };
  const ProgramRun r =
      runProgramWith({TAVOL_ANDERKO_START_TABLES, folder.path().string(), "1"}, setUp);
  if (old)
    setenv("TMPDIR", saved.c_str(), 1);
  else
    unsetenv("TMPDIR");
  EXPECT_EQ(r.signal, SIGTERM) << r.err;
  EXPECT_EQ(contentOf(folder.file("isotherm.tmp")), "the user's notes\n");
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder.path()))
    names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"isotherm.tmp"});
  EXPECT_TRUE(fs::is_empty(tmp.path()));
}

// A trace killed with SIGKILL, which no program can handle, leaves its private file in the
// temporary directory: it was named after the kind of curve ("isopleth.kaldux-...",
// "isotherm.kaldux-..."), so that nothing told what it was for. It is named after the file it
// traces for: the isopleth's curve file, the start table's name.
TEST(AnderkoStartTableTool, WhatAKilledTraceLeavesIsNamedAfterItsTarget)
{
  TempDir folder;
  const struct {
    std::vector<std::string> words;
    const char* target;
  } cases[] = {
      {{TAVOL_FLUID_COMMANDS, "--model", "hnc", "isop", "700", "0.05", "0.01", "1", "A"}, "isopA"},
      {{TAVOL_ANDERKO_START_TABLES, folder.path().string(), "1"}, kStartTableH2ONaCl},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    TempDir work(true), tmp;
    const char* old = std::getenv("TMPDIR");
    const std::string saved = old ? old : "";
    setenv("TMPDIR", tmp.path().c_str(), 1);
    ProgramSetUp setUp;
    setUp.stopSignal = SIGKILL;
    setUp.stopWhen = [&tmp] { return !fs::is_empty(tmp.path()); };
    const ProgramRun r = runProgramWith(c.words, setUp);
    if (old)
      setenv("TMPDIR", saved.c_str(), 1);
    else
      unsetenv("TMPDIR");
    EXPECT_EQ(r.signal, SIGKILL) << r.err;
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(tmp.path()))
      left.push_back(e.path().filename().string());
    ASSERT_FALSE(left.empty());
    for (const std::string& name : left)
      // the tracer's file, or the one its writer prepares beside it to take its place
      EXPECT_TRUE(std::regex_match(name, std::regex(std::string(c.target) +
                                                    "(\\.kaldux-[0-9a-z]{10}){1,2}")))
          << name;
  }
}

}  // namespace
