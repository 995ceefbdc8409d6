#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "DeathTestStreams.h"
#include "ConsoleFeed.h"
#include "TempDir.h"
#include "eos/anderko/AnderkoTestSupport.h"
#include "kaldux/eos/anderko/Anderko.h"
#include "kaldux/eos/anderko/StartTables.h"
#include "kaldux/fluid/CriticalBlock.h"
#include "kaldux/vle/BinarySide.h"
#include "kaldux/vle/IFP.h"
#include "kaldux/vle/PhaseStability.h"

using namespace kaldux;
using namespace anderkotest;

namespace {

const std::string kData = std::string(TAVOL_TEST_DATA) + "/anderko-start/";





// The numeric rows of an IGOR file.
std::vector<std::vector<double>> rowsOf(const std::string& path)
{
  return curvefiles::textRows(path);
}

// Whether a row holds a NaN in its first `columns` columns (all by default).
bool anyNaN(const std::vector<std::vector<double>>& rows, size_t columns = 1000)
{
  for (const auto& r : rows)
    for (size_t k = 0; k < r.size() && k < columns; ++k)
      if (std::isnan(r[k]))
        return true;
  return false;
}

// A model of a system in a fresh working directory.
struct Model {
  explicit Model(int code) : model(kLiquid) { model.setSystemCode(static_cast<char>(code)); }
  TempDir dir{true};
  Anderko model;
};

// --- Brines -----------------------------------------------------------------------------------

// w = 10 % is x = 10 / 302.5; the spinodal of pure water starts at its critical point.
TEST(AnderkoCurves, BrineFractionAndSpinodalStart)
{
  EXPECT_NEAR(Anderko::brineSaltFraction(10), 10 / 302.5, 1e-15);
  EXPECT_EQ(Anderko::brineSaltFraction(0), 0);
  EXPECT_EQ(Anderko::brineSaltFraction(100), 1);
  double T0 = 0, V0 = 0;
  Anderko::brineSpinodalStart(0, T0, V0);
  EXPECT_EQ(T0, 647.096);
  EXPECT_NEAR(V0, 6.1e-5, 1e-18);
  Anderko::brineSpinodalStart(0.05, T0, V0);
  EXPECT_NEAR(T0, 810.196, 1e-9);
  EXPECT_NEAR(V0, 3.6e-5 + 2.5e-5 * std::exp(-3.8), 1e-18);
}

// The isochor of 10 % NaCl through 700 K and 300 bar down towards 270 K and the spinodal of
// the brine down towards 200 K: both end where the dispersion term fails (573.1 K), with no
// NaN state (Cv, Cp and the spinodal's sound speed need the ideal-gas heat capacity, which the
// model lacks, and are written as NaN); the model keeps the brine composition.
TEST(AnderkoCurves, BrineIsochorAndSpinodalStopWhereTheModelEnds)
{
  Model m(10);
  outputOf([&] { m.model.calculateTheIsochorFromTP(700, 300, 10, "I"); });
  EXPECT_NEAR(m.model.x[1], 10 / 302.5, 1e-15);
  const auto isochor = rowsOf(m.dir.file("isocI"));
  ASSERT_GT(isochor.size(), 20u);
  // T, P, A, H, U, S, G, Cv, Cp, dP/dV, V, Um, Hm: Cv and Cp, which need the ideal-gas part
  // the model lacks, are written as NaN, every other value is a number
  for (const auto& row : isochor) {
    ASSERT_EQ(row.size(), 13u);
    for (size_t k = 0; k < row.size(); ++k)
      EXPECT_EQ(std::isnan(row[k]), k == 7 || k == 8) << "column " << k;
  }
  EXPECT_GE(isochor.front()[0], 573.1);
  EXPECT_NEAR(isochor.back()[0], 700, 1e-9);
  EXPECT_NEAR(isochor.back()[1], 300, 1e-6) << "through (T, P)";

  outputOf([&] { m.model.calculateSpinodalCurveX(10, "S"); });
  const auto spinodal = rowsOf(m.dir.file("spinotS"));
  ASSERT_GT(spinodal.size(), 100u);
  EXPECT_FALSE(anyNaN(spinodal, 8)) << "T, P, V, H, A, G, U, S";
  EXPECT_GT(spinodal.front()[0], 700) << "from the critical point of the brine";
  EXPECT_GE(spinodal.back()[0], 573.1);
  EXPECT_LT(spinodal.back()[0], 575);

  // a failed volume solve at (T, P) writes nothing
  Model cold(10);
  outputOf([&] { cold.model.calculateTheIsochorFromTP(400, 300, 10, "C"); });
  EXPECT_FALSE(std::filesystem::exists(cold.dir.file("isocC")));
}

// The binary spinodals of 5 mol% NaCl ("spinox 810 36.6 0.05 M N"): the liquid branch runs
// from the brine's critical point (880.04 K) down to 573.15 K, where the model's range ends;
// that end set the flag and the command failed. Now it is written with the flag clear, and
// every row after the critical one is a state of the model on the diffusion spinodal, D2 =
// A_VV A_xx - A_xV^2 = 0 to the rounding of its printed T and V (6 digits), on its branch's
// side, at the model's pressure. The vapour branch runs up in T from the critical point along
// the curve (to 1051 K) and turns down past 210 cm3/mol at 879 K: it ended at its critical
// row, that point said to lie on another root; now it too is traced to 573.15 K, on the
// vapour side once past its top. A start from which no critical point is found
// (700 K, 30 cm3/mol) wrote both files as a header: now the earlier files stay and the reason
// is said.
TEST(AnderkoCurves, BrineBinarySpinodalsEndAtTheModelsRangeAndFailuresKeepTheFiles)
{
  Model m(10);
  Output o = outputOf([&] { m.model.calculateTheSpinodals2(810, 36.6e-6, 0.05, "M", "N"); });
  EXPECT_EQ(m.model.errorflag, 0) << o.err;
  EXPECT_NE(o.err.find("the liquid branch ends at T = 573.15 K"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("the vapour branch ends at T = 573.15 K"), std::string::npos) << o.err;
  EXPECT_EQ(o.err.find("lies on another root"), std::string::npos) << o.err;
  Anderko probe(kLiquid);
  probe.setSystemCode(10);
  probe.composition({0.95, 0.05});
  for (const char* name : {"spinotM", "spinotN"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(linesOf(m.dir.file(name)).back(), "END");
    const auto rows = rowsOf(m.dir.file(name));
    const bool liquid = std::string(name) == "spinotM";
    ASSERT_GE(rows.size(), 300u);
    EXPECT_NEAR(rows.front()[0], 880.04, 0.01) << "the brine's critical point";
    EXPECT_NEAR(rows.back()[0], 573.15, 1e-9) << "the model's lowest temperature";
    bool pastTheTop = liquid;  // the vapour branch rises in T first
    for (size_t k = 1; k < rows.size(); ++k) {
      pastTheTop = pastTheTop || rows[k][0] < rows[k - 1][0];
      const double T = rows[k][0], V = 1e-6 * rows[k][2];
      probe.temperature(T);
      probe.volume(V);
      probe.calculate_critical_parameters();
      ASSERT_EQ(probe.errorflag, 0) << k;
      const double rounding =
          std::fabs(dF1dV(probe)) * 5e-6 * V + std::fabs(dF1dT(probe)) * 0.005;
      ASSERT_LT(std::fabs(criticalF1(probe)), rounding) << k << " T " << T;
      // P = -A_V, to the same rounding of T and V and its own 5 decimals (bar)
      const double Prounding =
          1e-5 * (std::fabs(probe.A_VV) * 5e-6 * V + std::fabs(probe.A_VT) * 0.005) + 5e-6;
      if (std::string(name) == "spinotM") {
        ASSERT_LT(dF1dV(probe), 0) << k;
      } else if (pastTheTop && rows[k][0] < rows.front()[0]) {
        ASSERT_GT(dF1dV(probe), 0) << k;
      }
      probe.calculate_pressure();
      ASSERT_NEAR(rows[k][1], 1e-5 * probe.P, Prounding) << k;
    }
  }

  const std::string earlier = "IGOR\nWAVES an earlier spinodal\nBEGIN\nEND\n";
  for (const char* name : {"spinotA", "spinotB"})
    curvefiles::writeFile(m.dir.file(name), earlier);
  o = outputOf([&] { m.model.calculateTheSpinodals2(700, 30e-6, 0.05, "A", "B"); });
  EXPECT_EQ(m.model.errorflag, 1);
  EXPECT_NE(o.err.find("no critical point of x1 = 0.05 found from T = 700 K, V = 30 cm3/mol"),
            std::string::npos)
      << o.err;
  for (const char* name : {"spinotA", "spinotB"})
    EXPECT_EQ(curvefiles::readFile(m.dir.file(name)), earlier) << name;
}

// --- Isopleths and critical curves --------------------------------------------------------------

// From the fixture's start values at 650 and 660 K: the bubble curve of x1 = 0.05 rises in T;
// the dew curve of y1 = 2e-4 falls with selector 1 and rises with 0; kind 3 does nothing.
TEST(AnderkoCurves, BinaryIsoplethsByKindAndSelector)
{
  Tables t(kData + "bubble");
  const struct {
    const char* suffix;
    double T, x;
    int kind, selector;
    double step;  // K; 0: no file
  } cases[] = {
      {"b", 650, 0.05, 2, 0, 1}, {"d1", 660, 2e-4, 1, 1, -1}, {"d0", 660, 2e-4, 1, 0, 1},
      {"k3", 650, 0.05, 3, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.suffix);
    Model m(10);
    outputOf([&] {
      m.model.calculateTheIsopleth4(c.suffix, c.T, c.x, 0, c.kind, 1, c.selector, nullptr);
    });
    const std::string path = m.dir.file(std::string("isop") + c.suffix);
    if (c.step == 0) {
      EXPECT_TRUE(std::filesystem::is_empty(m.dir.path()));
      continue;
    }
    const auto rows = rowsOf(path);
    ASSERT_GT(rows.size(), 10u);
    EXPECT_FALSE(anyNaN(rows));
    EXPECT_NEAR(rows[0][0], c.T, 1e-9);
    EXPECT_NEAR(rows[1][0] - rows[0][0], c.step, 1e-9);
    EXPECT_NEAR(rows[5][c.kind == 2 ? 3 : 5], c.x, 1e-12) << "the fixed fraction";
  }
}

// The critical curve: codes 11, 12 falling and 10 rising in T from water's critical point,
// H2O-NaCl ending at the edge of the brine's range, 1073.15 K (it ran on to 1404 K and 96 kbar,
// and before that to 1.7e12 bar), a success; other binaries set T and V to the guesses, write
// nothing and fail with a message (H2O-KCl reported success).
TEST(AnderkoCurves, CriticalCurveBySystem)
{
  {
    Model m(13);
    m.model.temperature(500);
    m.model.errorflag = 0;
    const Output none = outputOf([&] { m.model.calculateTheCriticalCurve("k"); });
    EXPECT_EQ(m.model.T, 648.6);
    EXPECT_EQ(m.model.V, 6.174e-05);
    EXPECT_TRUE(std::filesystem::is_empty(m.dir.path()));
    EXPECT_EQ(m.model.errorflag, 1);
    EXPECT_NE(none.err.find("This model has no critical curve of H2O-KCl: nothing is written"),
              std::string::npos)
        << none.err;
  }
  Model m(10);
  const Output said = outputOf([&] { m.model.calculateTheCriticalCurve("n"); });
  const auto rows = rowsOf(m.dir.file("critn"));
  ASSERT_GT(rows.size(), 10u);
  EXPECT_NEAR(rows[0][2], 648.6, 0.1) << "water's critical point";
  EXPECT_GT(rows[5][2], rows[0][2]);
  EXPECT_FALSE(anyNaN(rows, 12)) << "P .. hm; the stability is NaN in the pure water row";
  for (const auto& row : rows) {
    EXPECT_LE(row[0], 5000) << "bar";
    EXPECT_LE(row[2], 1073.15) << "K";
  }
  EXPECT_NEAR(rows.back()[2], 1073.15, 0.01) << "the walk reaches the edge";
  EXPECT_NE(said.err.find("Critical curve: ends at the edge of the model's range (573.15 to "
                          "1073.15 K, up to 5000 bar)"),
            std::string::npos)
      << said.err;
  EXPECT_EQ(m.model.errorflag, 0);
}

// The brines H2O-NaCl and H2O-KCl hold in the range Anderko and Pitzer fitted, 573.15 to
// 1073.15 K up to 5000 bar: outside, a state at (T, P) is refused with one message, and a flash
// isotherm (binop 1100 1000 traced one with status 0) has no start.
TEST(AnderkoCurves, BrinesHoldInTheirRange)
{
  for (int code : {10, 13}) {
    SCOPED_TRACE(code);
    Model m(code);
    for (const auto& [T, P] : {std::pair{1100.0, 1000.0}, std::pair{800.0, 6000.0},
                               std::pair{560.0, 100.0}}) {
      m.model.temperature(T);
      m.model.pressure(P);
      const Output said = outputOf([&] { m.model.calculate_molar_volume(); });
      EXPECT_EQ(m.model.errorflag, 1) << T << " K, " << P << " bar";
      if (T == 1100.0) {
        EXPECT_NE(said.err.find("outside its published range (573.15 to 1073.15 K, up to "
                                "5000 bar)"),
                  std::string::npos)
            << said.err;
      }
    }
    EXPECT_EQ(m.model.rangeTmin, 573.15);
    EXPECT_EQ(m.model.rangeTmax, 1073.15);
    EXPECT_EQ(m.model.rangePmax, 5e8);
  }
  Model m(10);
  const Output said =
      outputOf([&] { m.model.calculateTheBinaryIsothermFromP(1100, 1000, "A"); });
  EXPECT_EQ(m.model.errorflag, 1);
  EXPECT_NE(said.err.find("no state at 1100 K and 1000 bar, outside its published range"),
            std::string::npos)
      << said.err;
  EXPECT_FALSE(std::filesystem::exists(m.dir.file("binopA")));
  // the gases, and the brines with a gas, keep no range of the brines
  for (int code : {11, 20, 21}) {
    Model other(code);
    EXPECT_EQ(other.model.rangeTmax, 0) << code;
  }
}

// A fluid that is not binary (critical curve) or has not three components (ternary) is refused
// with its message and errorflag 1, and no file is written (before, the program ended).
TEST(AnderkoCurves, WrongNumberOfComponentsIsRefused)
{
  struct Case {
    int code;
    const char* expected;
    void (*call)(Anderko&);
  };
  const Case cases[] = {
      {21, "Not a binary system: N = 3\n", [](Anderko& m) { m.calculateTheCriticalCurve("x"); }},
      {10, "Not a three-component system: N = 2\n",
       [](Anderko& m) { m.calculateTheTernaryDiagram(620, 250, "x"); }},
      {1, "Not a three-component system: N = 1\n",
       [](Anderko& m) { m.calculateTheTernaryDiagram(620, 250, "x"); }},
      {10, "Not a three-component system: N = 2\n",
       [](Anderko& m) {
         m.calculateTheTernary("x", 620, 250, 0.05, 0.01, 0, 0.2, 25e-6, 1e-4, 0.001, 0, 0);
       }},
  };
  TempDir dir(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    Anderko m(kLiquid);
    m.setSystemCode(static_cast<char>(c.code));
    m.errorflag = 0;
    const Output said = outputOf([&] { c.call(m); });
    EXPECT_EQ(said.err, c.expected);
    EXPECT_EQ(m.errorflag, 1);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  }
}

// A refused suffix: a message, no file, nothing traced.
TEST(AnderkoCurves, RefusedSuffixWritesNothing)
{
  Tables t(kData + "ternary");
  Model m(10);
  Model gas(21);
  const std::vector<std::function<void()>> calls = {
      [&] { m.model.calculateTheIsotherm(700, "../x"); },
      [&] { m.model.calculateTheIsochorFromTP(700, 300, 10, "a b"); },
      [&] { m.model.calculateSpinodalCurveX(10, "../x"); },
      [&] { m.model.calculateTheIsopleth4("../x", 650, 0.05, 0, 2, 1, 0, nullptr); },
      [&] { m.model.calculateTheCriticalCurve("../x"); },
      [&] { gas.model.calculateTheIsopleth3("../x", 620, 0.05, 0.01, 1); },
      [&] { gas.model.calculateTheLiquidLiquidIsopleth3("../x", 620, 0.05, 0.01, 1); },
      [&] { gas.model.calculateTheTernaryDiagram(620.5, 250, "../x"); },
  };
  for (size_t k = 0; k < calls.size(); ++k) {
    const Output o = outputOf(calls[k]);
    EXPECT_NE(o.err.find("Suffix refused"), std::string::npos) << k << ": " << o.err;
  }
  EXPECT_TRUE(std::filesystem::is_empty(m.dir.path()));
  EXPECT_TRUE(std::filesystem::is_empty(gas.dir.path()));
  EXPECT_EQ(gas.model.equilibrium(), nullptr);
}

// --- Three-component isopleths -------------------------------------------------------------

// At 700 K the correlations find no start of the liquid-gas isopleth and the nearest row of the
// table does: the file, made anew, holds one header, the rows from 700 K up and END. Without
// the table it fails, says so once and writes nothing.
TEST(AnderkoCurves, ThreeComponentIsoplethRetriesFromTheTable)
{
  Tables t(kData + "ternary");
  {
    Model m(21);
    const Output o = outputOf([&] { m.model.calculateTheIsopleth3("b", 700, 0.05, 0.01, 1); });
    ASSERT_NE(m.model.equilibrium(), nullptr);
    EXPECT_EQ(m.model.errorflag, 0);
    EXPECT_EQ(m.model.phaseKind, kLiquid);
    // the line of the start it is traced from, the table's row, and no failure said
    EXPECT_EQ(o.out.find("Initialized from Tx"), std::string::npos) << o.out;
    const size_t file = o.out.find("Initialized from file ");
    EXPECT_NE(file, std::string::npos);
    EXPECT_EQ(o.out.find("Initialized from", file + 1), std::string::npos) << o.out;
    EXPECT_EQ(o.err.find("Can't find a starting point"), std::string::npos) << o.err;
    const std::vector<std::string> lines = linesOf(m.dir.file("isopb"));
    ASSERT_GT(lines.size(), 20u);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "IGOR"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "BEGIN"), 1);
    EXPECT_EQ(lines.back(), "END");
    const auto rows = rowsOf(m.dir.file("isopb"));
    EXPECT_NEAR(rows[0][0], 700, 1e-3);
    EXPECT_NEAR(rows[0][3], 0.05, 1e-9);
    EXPECT_NEAR(rows[0][4], 0.01, 1e-9);
    EXPECT_GT(rows[1][0], rows[0][0]) << "rising in T";
  }
  // without the table no start: the flag, and an earlier file of the name left as it was
  Tables none(kData + "none");
  Model m(21);
  {
    std::ofstream earlier(m.dir.file("isopc"));
    earlier << "an earlier isopleth\n";
  }
  const Output o = outputOf([&] { m.model.calculateTheIsopleth3("c", 700, 0.05, 0.01, 1); });
  EXPECT_NE(o.err.find("LG_H2ONaClCH4 file not found !"), std::string::npos);
  const size_t said = o.err.find("Can't find a starting point for the isopleth");
  EXPECT_NE(said, std::string::npos);
  EXPECT_EQ(o.err.find("Can't find a starting point", said + 1), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("No isopleth from this start: isopc is not written"), std::string::npos);
  EXPECT_EQ(m.model.errorflag, 1);
  EXPECT_EQ(linesOf(m.dir.file("isopc")), std::vector<std::string>{"an earlier isopleth"});
}

// The rows of the isopleth beside and about the jumps of the H2O-CH4 factor, as indices.
std::vector<size_t> rowsBesideJumps(const std::vector<std::vector<double>>& rows)
{
  std::vector<size_t> picked = {0, rows.size() / 2, rows.size() - 1};
  for (size_t k = 1; k < rows.size(); ++k)
    for (double jump : {623.15, 712.0})
      if ((rows[k - 1][0] - jump) * (rows[k][0] - jump) < 0 || std::fabs(rows[k][0] - jump) < 1)
        picked.insert(picked.end(), {k - 1, k});
  return picked;
}

// A row of an isopleth is an equilibrium at its printed T and P. The model's H2O-CH4 factor
// bpa0 jumps at 623.15 and 712 K; the line from 650 K stopped at 712 K with status 0 and a last
// row printed at 712 K (1179.29 bar) though solved just below it: at the printed 712 K its CH4
// fugacities were 932.70 and 945.54 bar. The line from 600 K leaps across 623.15 K (from 623.133
// to 631.003 K at the next 1 bar step), which is now said. Each phase of a row is taken again
// here at the row's T and P from its own printed volume, as a separate model.
TEST(AnderkoCurves, IsoplethRowsAreEquilibriaAtTheirPrintedState)
{
  Tables t(kData + "ternary");
  struct Case {
    const char* suffix;
    double T, x1, x2;
    const char* said;
  } cases[] = {
      {"j", 650, 0.1, 0.05,
       "the model's H2O-CH4 parameter changes discontinuously at 712 K\n"},
      {"k", 600, 0.02, 0.02,
       "K: the model's H2O-CH4 parameter changes discontinuously at 623.15 K, and so does the "
       "line\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.suffix);
    Model m(21);
    const Output o =
        outputOf([&] { m.model.calculateTheIsopleth3(c.suffix, c.T, c.x1, c.x2, 2); });
    EXPECT_EQ(m.model.errorflag, 0) << o.err;
    EXPECT_NE(o.err.find(c.said), std::string::npos) << o.err;
    const auto rows = rowsOf(m.dir.file(std::string("isop") + c.suffix));
    ASSERT_GT(rows.size(), 10u);
    if (c.T == 650) {
      EXPECT_LT(rows.back()[0], 712) << "the last row is below the jump";
      EXPECT_GT(rows.back()[0], 711.9) << "and beside it";
    }
    // columns: T, P (bar), x0 to x2, y0 to y2, Vl, Vv (cm3/mol)
    for (size_t r : rowsBesideJumps(rows)) {
      const std::vector<double>& row = rows[r];
      SCOPED_TRACE("row " + std::to_string(r) + " at T = " + std::to_string(row[0]));
      ASSERT_GE(row.size(), 10u);
      double f[2][3] = {};
      for (int side = 0; side < 2; ++side) {
        Anderko phase(side == 0 ? kLiquid : kVapour);
        phase.setSystemCode(21);
        for (int i = 0; i < 3; ++i)
          phase.composition_of_component(i, row[static_cast<size_t>(2 + 3 * side + i)]);
        phase.temperature(row[0]);
        phase.pressure(row[1]);
        const double V = row[static_cast<size_t>(8 + side)];
        phase.set_initial_volume(V * 1e-6);
        EXPECT_EQ(phase.describe(), 0);
        EXPECT_NEAR(phase.V * 1e6, V, 1e-4 * V) << "side " << side;
        for (int i = 0; i < 3; ++i)
          f[side][i] = phase.fugacity[i];
      }
      for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(f[1][i], f[0][i], 1e-4 * f[0][i] + 1e-6 * 1e5 * row[1]) << "component " << i;
    }
  }
}

// --- Ternary diagrams ---------------------------------------------------------------------------

// The branch rows are joined by their point number as a number, whether the tracer wrote it as
// an integer or with a decimal point: 10 comes after 9.
TEST(AnderkoCurves, TernaryBranchesJoinInNumericOrder)
{
  TempDir dir(true);
  auto branch = [&](const char* name, const std::vector<int>& points, bool decimal) {
    std::ofstream out(dir.file(name));
    out << "IGOR\nWAVES T P x0 x1 x2 y0 y1 y2 Vl Vv i\nBEGIN\n";
    for (int p : points) {
      out << "620.5 250 0.9 0.05 0.05 0.8 0 0.2 25 120 ";
      if (decimal)
        out << p << ".00000\n";
      else
        out << p << "\n";
    }
    out << "END\n";
  };
  for (bool decimal : {false, true}) {
    SCOPED_TRACE(decimal);
    branch("f", {0, 1, 2, 9, 10, 11}, decimal);
    branch("s", {11, 0, 10, 9, 2, 1}, decimal);
    ASSERT_TRUE(Anderko::joinTernaryBranches("f", "s", dir.file("terX"), "X"));
    const std::vector<std::string> lines = linesOf(dir.file("terX"));
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[0], "IGOR");
    EXPECT_EQ(lines[1], "WAVES     TX            PX          x0X          x1X          x2X"
                        "          y0X          y1X          y2X          VlX          VvX           iX");
    EXPECT_EQ(lines[2], "BEGIN");
    EXPECT_EQ(lines[15], "END");
    std::vector<double> order;
    for (const auto& r : rowsOf(dir.file("terX")))
      order.push_back(r[10]);
    EXPECT_EQ(order, (std::vector<double>{11, 10, 9, 2, 1, 0, 0, 1, 2, 9, 10, 11}));
  }
}

// The interpreter's "ter" on the fixture table at 620.5 K, the pressure (250 bar) and the
// suffix asked on the console: one tie line between the isopleths of 0.5 and 1 % CH4, chosen
// there too; both branches join at it in "ter" + suffix.
TEST(AnderkoCurves, TernaryDiagramFromTheInterpreter)
{
  Tables t(kData + "ternary");
  Model m(21);
  ConsoleFeed console("250 X\n0 0 0\n");
  std::vector<std::string> words = {"ter", "620.5"};
  std::vector<char*> argv;
  for (std::string& w : words)
    argv.push_back(w.data());
  const Output o = outputOf([&] { m.model.doCommand(2, argv.data()); });
  EXPECT_NE(o.out.find("Expected P (bar) for ter command."), std::string::npos);
  EXPECT_NE(o.out.find("\n  0 "), std::string::npos);
  EXPECT_NE(o.out.find("Select the number : Liquid-liquid ? (1/0) Pole ? (0/1/2) "),
            std::string::npos);
  const auto rows = rowsOf(m.dir.file("terX"));
  ASSERT_GT(rows.size(), 50u);
  EXPECT_FALSE(anyNaN(rows));
  size_t start = 0;
  for (size_t k = 0; k + 1 < rows.size(); ++k) {
    EXPECT_NEAR(rows[k][0], 620.5, 1e-3);
    EXPECT_NEAR(rows[k][1], 250, 1e-3);
    if (rows[k][10] == 0 && rows[k + 1][10] == 0)
      start = k;
    else if (start == 0)
      EXPECT_EQ(rows[k][10], rows[k + 1][10] + 1) << k;
    else
      EXPECT_EQ(rows[k][10] + 1, rows[k + 1][10]) << k;
  }
  EXPECT_GT(start, 0u) << "both branches start at the chosen tie line";
}

// The two branches of the diagram go through private files: files of the working folder named
// as the branches were ("ter000", "ter111"), a user's notes and a link to another file, are
// neither removed nor followed, read or joined into the diagram. Without a temporary directory
// to trace in, the diagram fails and an earlier "terX" stays as it was.
TEST(AnderkoCurves, TernaryDiagramLeavesTheWorkingFolderAlone)
{
  Tables t(kData + "ternary");
  const std::string earlier = "IGOR\nan earlier diagram\n";
  for (bool usableTemporaryDirectory : {true, false}) {
    SCOPED_TRACE(usableTemporaryDirectory);
    Model m(21);
    std::ofstream(m.dir.file("ter000")) << "the user's notes\n";
    std::ofstream(m.dir.file("theirs")) << "1 2 3 4 5 6 7 8 9 10 11\n";
    std::filesystem::create_symlink(m.dir.file("theirs"), m.dir.file("ter111"));
    std::ofstream(m.dir.file("terX")) << earlier;
    ConsoleFeed console("0 0 0\n");
    const Output o = outputOf([&] {
      std::optional<TemporaryDirectoryVariable> tmp;
      if (!usableTemporaryDirectory)
        tmp.emplace(m.dir.file("none"));
      m.model.calculateTheTernaryDiagram(620.5, 250, "X");
    });
    EXPECT_EQ(curvefiles::readFile(m.dir.file("ter000")), "the user's notes\n");
    EXPECT_TRUE(std::filesystem::is_symlink(m.dir.file("ter111")));
    EXPECT_EQ(curvefiles::readFile(m.dir.file("theirs")), "1 2 3 4 5 6 7 8 9 10 11\n");
    EXPECT_EQ(listing(m.dir.path()),
              (std::vector<std::string>{"ter000", "ter111", "terX", "theirs"}));
    if (!usableTemporaryDirectory) {
      EXPECT_EQ(m.model.errorflag, 1);
      EXPECT_NE(o.err.find("no file to trace a branch in; terX is not written"),
                std::string::npos)
          << o.err;
      EXPECT_EQ(curvefiles::readFile(m.dir.file("terX")), earlier);
      continue;
    }
    EXPECT_EQ(m.model.errorflag, 0) << o.err;
    const auto rows = rowsOf(m.dir.file("terX"));
    ASSERT_GT(rows.size(), 50u);
    for (const auto& r : rows) {
      ASSERT_EQ(r.size(), 11u);
      EXPECT_NEAR(r[0], 620.5, 1e-3);
      EXPECT_NEAR(r[1], 250, 1e-3);
    }
  }
}

// Away from the CH4 pole the tie lines of the fixture at 620.5 K and 250 bar turn towards the
// one that points at the pole: the bulk then moves along the tie line it lies on, and each
// step brings the trace only a little closer to that line. Started where the middle of the tie
// line moves by a fiftieth of the step, the trace ends within a few hundred rows (creeping on,
// it would reach the cap of 100000 rows, the last tens of thousands all one tie line), every
// row a new two-phase tie line, the last one within 0.01 rad of the pole's direction.
TEST(AnderkoCurves, TernaryTowardsAPoleAlongTheTieLinesEnds)
{
  Model m(21);
  outputOf([&] {
    m.model.calculateTheTernary("S", 620.5, 250, 0.249026, 0.00361758, 4.24475e-06, 0.514649,
                                24.0614e-6, 181.657e-6, -0.001, 0, 2);
  });
  EXPECT_EQ(linesOf(m.dir.file("terS")).back(), "END");
  const auto rows = rowsOf(m.dir.file("terS"));
  ASSERT_GT(rows.size(), 10u);
  ASSERT_LT(rows.size(), 1000u);
  // the angle between a tie line and the direction (-1/2, -1/2, 1) of the steps
  auto angle = [](const std::vector<double>& r) {
    double dot = 0, length = 0;
    const double d[3] = {-0.5, -0.5, 1};
    for (size_t i = 0; i < 3; ++i) {
      dot += (r[5 + i] - r[2 + i]) * d[i];
      length += (r[5 + i] - r[2 + i]) * (r[5 + i] - r[2 + i]);
    }
    return std::acos(std::min(1.0, std::fabs(dot) / std::sqrt(length * 1.5)));
  };
  for (size_t k = 0; k < rows.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(rows[k][0], 620.5, 1e-3);
    EXPECT_NEAR(rows[k][1], 250, 1e-3);
    EXPECT_GT(rows[k][7] - rows[k][4], 0.4) << "two phases, not one";
    if (k > 0) {
      EXPECT_NE(rows[k][3], rows[k - 1][3]) << "no tie line repeated";
      EXPECT_LT(angle(rows[k]), angle(rows[k - 1]));
    }
  }
  EXPECT_LT(angle(rows.back()), 0.01);
}

// The tie lines of a ternary diagram are equilibria in each component, a trace as much as a
// major one. H2O-NaCl-CH4 at 673.335937 K and 278.202152 bar towards the water pole from the
// tie line of the table's choice 3: its rows reach CH4 fractions of 1e-7 and below, where the
// solve's row-scaled test on fugacities in Pa passed rows unsolved in CH4 (x2 6.50026e-08, y2
// 9.95262e-08: ln f of CH4 1.3e-3 apart). Each phase of a row is taken again at the row's T and
// P of the diagram (the printed P alone moves ln f of NaCl by 3e-5) from its printed volume, as
// a model of its own.
TEST(AnderkoCurves, TernaryRowsAreEquilibriaInATraceComponent)
{
  const double T = 673.335937, P = 278.202152;
  Model m(21);
  const Output o = outputOf([&] {
    m.model.calculateTheTernary("S", T, P, 0.051367, 0.00262398, 0.000557252,
                                0.0250197, 28.5769e-6, 89.8433e-6, 0.001, 0, 0);
  });
  const auto rows = rowsOf(m.dir.file("terS"));
  ASSERT_GT(rows.size(), 10u) << o.err;
  int traces = 0;
  // columns: T, P (bar), x0 to x2, y0 to y2, Vl, Vv (cm3/mol), the point
  for (size_t r = 0; r < rows.size(); ++r) {
    const std::vector<double>& row = rows[r];
    ASSERT_GE(row.size(), 10u);
    SCOPED_TRACE("row " + std::to_string(r) + ", x2 " + std::to_string(row[4]));
    traces += row[4] < 1e-6;
    double lnf[2][3] = {};
    for (int side = 0; side < 2; ++side) {
      Anderko phase(side == 0 ? kLiquid : kVapour);
      phase.setSystemCode(21);
      for (int i = 0; i < 3; ++i)
        phase.composition_of_component(i, row[static_cast<size_t>(2 + 3 * side + i)]);
      phase.temperature(T);
      phase.pressure(P);
      phase.set_initial_volume(row[static_cast<size_t>(8 + side)] * 1e-6);
      ASSERT_EQ(phase.describe(), 0);
      for (int i = 0; i < 3; ++i)
        lnf[side][i] = std::log(phase.fugacity[i]);
    }
    // the printed fractions move ln f of NaCl by up to 4e-5
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(lnf[0][i], lnf[1][i], 1e-4) << "component " << i;
  }
  EXPECT_GE(traces, 2);
}

// H2O-NaCl-CH4 at 573.15 K and 100 bar: the tie lines of the water-rich liquid and the
// CH4-rich vapour, traced away from water, meet a three-phase region whose liquids hold some
// 22.8 % and 48 % NaCl (the model's H2O-NaCl liquid-liquid-vapour point at 573.15 K has liquids
// x1 0.228175 and 0.480277). The trace went on through it along the metastable continuation
// of the tie lines and wrote them, their liquid undercut by a liquid of the other composition
// by up to 2.6e-2 RT (x1 0.2855). Now the steps close in on the region, none of its tie lines
// is written, a note names the stretch and the undercut, and the trace goes on past it along
// the tie lines of the salt-rich liquid. The planes of the rows on either side, their phases
// taken afresh from the printed rows, are tested with trials on a grid of liquid and vapour
// compositions: none lies below them, and before the region the second liquid's well touches
// the plane (the trace closed in on the region rather than stopping short). A start on a tie
// line of the region (x1 0.285541, undercut by 2.6e-2 RT) is refused: nothing is traced.
TEST(AnderkoCurves, TernaryTieLinesThatASecondLiquidUndercutsAreNotWritten)
{
  const double T = 573.15, P = 100;
  Model m(21);
  const Output o = outputOf([&] {
    m.model.calculateTheTernary("U", T, P, 0.221565, 0.000715281, 6.30832e-07, 0.418992,
                                23.3534e-6, 422.831e-6, -0.05, 0, 0);
  });
  ASSERT_NE(m.model.equilibrium(), nullptr);
  EXPECT_EQ(m.model.equilibrium()->error_flag, 0) << o.err;
  EXPECT_NE(o.err.find("are metastable: a liquid of composition (0.49"), std::string::npos)
      << o.err;
  EXPECT_NE(o.err.find("the diagram writes none of them, and goes on from the tie line x = "),
            std::string::npos)
      << o.err;
  const auto rows = rowsOf(m.dir.file("terU"));
  ASSERT_GE(rows.size(), 5u) << o.err;
  // the rows on either side of the region: none inside it
  size_t before = 0;
  for (size_t k = 0; k < rows.size(); ++k) {
    EXPECT_TRUE(rows[k][3] < 0.2282 || rows[k][3] > 0.4798) << "x1 " << rows[k][3];
    if (rows[k][3] < 0.3)
      before = k;
  }
  ASSERT_LT(before + 1, rows.size());
  // the plane of a printed row's liquid and the lowest trial below it on the grid; the lowest
  // liquid of x1 0.45 to 0.51 into secondLiquid
  Anderko trialModel(kLiquid);
  trialModel.setSystemCode(21);
  const auto lowestBelow = [&](const std::vector<double>& row, double& secondLiquid) {
    double lnf[3];
    for (int i = 0; i < 3; ++i)
      trialModel.composition_of_component(i, row[static_cast<size_t>(2 + i)]);
    trialModel.set_the_phase_as(kLiquid);
    trialModel.temperature(T);
    trialModel.pressure(P);
    trialModel.set_initial_volume(row[8] * 1e-6);
    EXPECT_EQ(trialModel.describe(), 0);
    EXPECT_NEAR(trialModel.V * 1e6, row[8], 1e-3);
    for (int i = 0; i < 3; ++i)
      lnf[i] = std::log(trialModel.fugacity[i]);
    double lowest = INFINITY;
    const auto trial = [&](int kind, double w1, double w2) {
      const double w[3] = {1 - w1 - w2, w1, w2};
      const double D = w[0] > 0 ? tangentPlaneDistance(trialModel, kind, w, T, P, lnf) : NAN;
      if (std::isfinite(D))
        lowest = std::min(lowest, D);
      return std::isfinite(D) ? D : INFINITY;
    };
    for (int kind : {kLiquid, kVapour})
      for (int i = 1; i < 50; ++i)
        for (double w2 : {1e-4, 1e-3, 3e-3, 1e-2, 0.1, 0.4})
          trial(kind, i / 50.0, w2);
    secondLiquid = INFINITY;
    for (int i = 0; i <= 30; ++i)
      for (double w2 : {2e-3, 2.3e-3, 2.6e-3})
        secondLiquid = std::min(secondLiquid, trial(kLiquid, 0.45 + i * 0.002, w2));
    return lowest;
  };
  for (size_t k : {size_t{0}, before, before + 1, rows.size() - 1}) {
    SCOPED_TRACE("row " + std::to_string(k) + ", x1 " + std::to_string(rows[k][3]));
    EXPECT_NEAR(rows[k][0], T, 1e-3);
    EXPECT_NEAR(rows[k][1], P, 1e-3);
    double second = 0;
    EXPECT_GE(lowestBelow(rows[k], second), -1e-6);
    if (k == before) {
      // the well of the second liquid, x1 0.48, on the plane to the grid's resolution
      EXPECT_LT(second, 1e-3);
      EXPECT_NEAR(rows[k][3], 0.228, 2e-3) << "beside the binary's liquid of 0.228175";
    }
  }

  // a start on one of the region's tie lines (a row the trace wrote before) is refused
  Model start(21);
  const Output refused = outputOf([&] {
    start.model.calculateTheTernary("M", T, P, 0.285541, 0.000888127, 6.19028e-07, 0.440145,
                                    24.4827e-6, 426.321e-6, -0.002, 0, 0);
  });
  ASSERT_NE(start.model.equilibrium(), nullptr);
  EXPECT_EQ(start.model.equilibrium()->error_flag, kVLENoStartingPoint);
  EXPECT_NE(refused.err.find("is metastable: a liquid of composition (0.49"), std::string::npos)
      << refused.err;
  EXPECT_FALSE(std::filesystem::exists(start.dir.file("terM")));
}

// A trial phase of one component alone (a corner of the triangle the ternary tie lines are
// tested on) took that component's critical point as the model's and left it there, and so
// did the first trial of a mixture after it (its fractions set one at a time pass through
// (y0, 1, 0)): the model's Vc stayed that of water, NaCl or CH4, and the vapour volumes
// asked of the H2O-NaCl-CH4 mixture next chose their branch by it, which made the trace of
// the diagram at 700 K and 500 bar twice as slow and ended it two tie lines short of its
// plait point. The model's critical constants follow its composition: a component alone
// holds its own (NaCl's Vc 166.82 cm3/mol), every mixture the model's as configured, and a
// trial vapour of the mixture (the table's tie line 2 at 700 K and 500 bar) has the volume
// and fugacities it has on a model that tried no component alone, whichever fraction is set
// first.
TEST(AnderkoCurves, TrialsOfOneComponentLeaveTheMixtureModelAlone)
{
  const double T = 700, P = 500, y[3] = {0.89395, 0.00289454, 0.103156};
  const double lnf[3] = {0, 0, 0};
  Anderko fresh(kLiquid), m(kLiquid);
  fresh.setSystemCode(21);
  m.setSystemCode(21);
  const double D0 = tangentPlaneDistance(fresh, kVapour, y, T, P, lnf);
  ASSERT_TRUE(std::isfinite(D0));
  const double Vc0 = m.Vc, Sc0 = m.Sc, Tc0 = m.criticalTemperature;
  const double TcGuess0 = fresh.TcEstimate, VcGuess0 = fresh.VcEstimate;
  for (int c = 0; c < 3; ++c)
    for (int kind : {kLiquid, kVapour}) {
      SCOPED_TRACE("component " + std::to_string(c) + ", kind " + std::to_string(kind));
      double w[3] = {0, 0, 0};
      w[c] = 1;
      tangentPlaneDistance(m, kind, w, T, P, lnf);
      if (c == 1) {
        EXPECT_NEAR(m.Vc * 1e6, 166.82, 0.01) << "NaCl alone holds its own point";
      }
      EXPECT_EQ(tangentPlaneDistance(m, kVapour, y, T, P, lnf), D0);
      EXPECT_EQ(m.V, fresh.V);
      EXPECT_EQ(m.Vc, Vc0);
      EXPECT_EQ(m.Sc, Sc0);
      EXPECT_EQ(m.criticalTemperature, Tc0);
      EXPECT_EQ(m.TcEstimate, TcGuess0);
      EXPECT_EQ(m.VcEstimate, VcGuess0);
      // from the component alone to the mixture with the last fraction set first
      for (int i = 0; i < 3; ++i)
        m.composition_of_component(i, w[i]);
      for (int i = 2; i >= 0; --i)
        m.composition_of_component(i, y[i]);
      EXPECT_EQ(m.Vc, Vc0);
      EXPECT_EQ(m.Sc, Sc0);
    }
}

// H2O-KCl at 600 K has its liquid-liquid-vapour point in the supercooled molten salt, liquids
// x1 0.7916 and some 0.96 at 0.0514 bar. A bubble point of a liquid between the two was
// returned as an equilibrium (flag 0): x1 0.8 at 0.0510363 bar, which a liquid of x1 0.9618
// undercuts by 1.45e-3 RT, and x1 0.95 at 0.053124 bar, undercut by a liquid of x1 0.766 by
// 6.2e-3 RT; so were the dew point at the pressure of the first and the bubble point of n
// components. They are refused now, with a message naming the second liquid and its
// distance (here checked on a grid of trial phases of their own). A liquid outside the gap,
// x1 0.5 (0.0936620 bar) and 0.78 (0.0519806 bar), is still served: its two phases at the
// asked T have equal fugacities and no trial lies below their plane. The solves of the
// isotherm still reach the metastable points, which it bisects back to the three-phase point.
TEST(AnderkoCurves, BubblePointsInsideTheLiquidGapAreRefused)
{
  const double T = 600;
  std::unique_ptr<FluidPhase> m(FluidPhase::getEOS("hk"));
  ASSERT_NE(m, nullptr);
  // the least distance below the plane of the liquid m holds, over trial liquids and vapours
  const auto lowestBelow = [&](double x1, double Vl, double Pbar) {
    BinarySide own{};
    EXPECT_TRUE(evaluateBinarySide(*m, kLiquid, x1, Vl, own));
    const double lnf[2] = {std::log(own.f[0]), std::log(own.f[1])};
    double lowest = INFINITY;
    for (int kind : {kLiquid, kVapour})
      for (int k = 1; k < 400; ++k)
        if (const double D = tangentPlaneDistance(*m, kind, k / 400.0, T, Pbar, lnf);
            std::isfinite(D))
          lowest = std::min(lowest, D);
    return lowest;
  };
  enum Entry { kBubble, kBubbleX, kDewAtP };
  struct Refused {
    Entry entry;
    double x1, Vl, Vv, y1;
    const char* said;
  };
  constexpr double kDewP = 0.0510363e5;  // Pa
  for (const Refused& c : {Refused{kBubble, 0.8, 40e-6, 1.0, 1e-10, "x1 = 0.961"},
                           Refused{kBubble, 0.95, 41e-6, 0.9, 1.5e-6, "x1 = 0.766"},
                           Refused{kBubbleX, 0.8, 40.5e-6, 0.95, 1.5e-6, "x1 = 0.961"},
                           Refused{kDewAtP, 0.8, 40e-6, 0.95, 1.49301e-06, "x1 = 0.961"}}) {
    SCOPED_TRACE(std::to_string(c.entry) + ", x1 " + std::to_string(c.x1));
    // the solve the isotherm uses meets the point, whose liquid a second liquid undercuts
    if (c.entry == kDewAtP)
      m->solveDewPointAtP(kDewP, T, c.Vl, c.Vv, c.x1, c.y1);
    else
      m->solveBubblePoint(T, c.Vl, c.Vv, c.x1, c.y1);
    ASSERT_EQ(m->errorflag, 0);
    const double P = m->P, Vl = m->Vl, x1 = m->xl[1];
    EXPECT_NEAR(x1, c.x1, 1e-5);
    EXPECT_LT(lowestBelow(x1, Vl, P * 1e-5), -1e-3);
    // the caller's entry refuses it and says why
    const Output o = outputOf([&] {
      const double x[2] = {1 - c.x1, c.x1}, y[2] = {1 - c.y1, c.y1};
      if (c.entry == kBubble)
        m->calculate_bubble_point(T, c.Vl, c.Vv, c.x1, c.y1);
      else if (c.entry == kBubbleX)
        m->calculate_bubble_pointX(T, c.Vl, c.Vv, x, y);
      else
        m->calculate_dew_point_for_given_P(kDewP, T, c.Vl, c.Vv, c.x1, c.y1);
    });
    EXPECT_EQ(m->errorflag, 1);
    EXPECT_NEAR(m->P, P, 1e-6 * P) << "the point met";
    EXPECT_NE(o.err.find("are metastable: a second liquid of " + std::string(c.said)),
              std::string::npos)
        << o.err;
    EXPECT_NE(o.err.find("RT below their tangent plane"), std::string::npos) << o.err;
  }
  struct Served {
    double x1, Vl, P;  // P bar, as solved
  };
  for (const Served& c : {Served{0.5, 30e-6, 0.0936620}, Served{0.78, 40e-6, 0.0519806}}) {
    SCOPED_TRACE(c.x1);
    m->calculate_bubble_point(T, c.Vl, 1.0, c.x1, 1e-10);
    ASSERT_EQ(m->errorflag, 0);
    EXPECT_EQ(m->T, T);
    EXPECT_EQ(m->xl[1], c.x1);
    EXPECT_NEAR(m->P * 1e-5, c.P, 1e-6);
    const double P = m->P, Vl = m->Vl, Vv = m->Vv, y1 = m->xv[1];
    BinarySide l{}, v{};
    ASSERT_TRUE(evaluateBinarySide(*m, kLiquid, c.x1, Vl, l));
    ASSERT_TRUE(evaluateBinarySide(*m, kVapour, y1, Vv, v));
    for (int i = 0; i < 2; ++i)
      EXPECT_NEAR(std::log(l.f[i] / v.f[i]), 0, 1e-8) << "component " << i;
    EXPECT_NEAR(l.P, P, 1e-6 * P);
    EXPECT_NEAR(v.P, P, 1e-6 * P);
    EXPECT_GE(lowestBelow(c.x1, Vl, P * 1e-5), -1e-6);
  }
}

// The liquid-liquid-vapour point of H2O-NaCl and H2O-KCl, whose vapour holds the salt as a trace
// (y1 ~ 1e-6): solved from rounded starts, it is met, its three phases have one pressure and
// equal ln f of both components, the salt's too, and it prints as the point found by flashes of
// the two liquid branches bisected on the salt's fugacity of their liquids.
TEST(AnderkoCurves, ThreePhasePointHoldsTheSaltInTheVapour)
{
  struct Case {
    const char* model;
    double T, P, xl, xp, xv;  // K, bar; the point found by the flashes
  };
  for (const Case& c : {Case{"hn", 573.15, 50.8477, 0.228175, 0.480277, 9.28873e-07},
                        Case{"hn", 575, 52.2803, 0.234412, 0.474194, 1.02608e-06},
                        Case{"hn", 580, 54.4403, 0.262682, 0.448138, 1.22483e-06},
                        Case{"hk", 600, 0.0513936, 0.791628, 0.960237, 1.48003e-06}}) {
    SCOPED_TRACE(std::string(c.model) + " " + std::to_string(c.T) + " K");
    const std::unique_ptr<FluidPhase> p(FluidPhase::getEOS(c.model));
    ASSERT_TRUE(p);
    // liquid starts at the point's pressure, the vapour ideal
    const auto liquidVolume = [&](double x) {
      p->set_the_phase_as(kLiquid);
      setBinaryComposition(*p, x);
      p->temperature(c.T);
      p->pressure(c.P);
      p->calculate_molar_volume();
      return p->V;
    };
    const double Vl = liquidVolume(c.xl * 1.01), Vp = liquidVolume(c.xp * 0.99);
    p->solveLLGPoint(c.T, Vl, Vp, 8.314462618 * c.T / (c.P * 1e5), c.xl * 1.01, c.xp * 0.99,
                     c.xv * 1.1);
    ASSERT_EQ(p->errorflag, 0);
    BinarySide sides[3];
    ASSERT_TRUE(evaluateBinarySide(*p, kLiquid, p->xl[1], p->Vl0, sides[0]) &&
                evaluateBinarySide(*p, kLiquid, p->xp[1], p->Vp, sides[1]) &&
                evaluateBinarySide(*p, kVapour, p->xv[1], p->Vv0, sides[2]));
    for (int s = 0; s < 2; ++s) {
      // a liquid's pressure at 0.05 bar is the small rest of terms of 1e3 bar: 2e-9 of it
      EXPECT_NEAR(sides[s].P, sides[2].P, 1e-8 * sides[2].P) << "liquid " << s;
      for (int i = 0; i < 2; ++i)
        EXPECT_NEAR(std::log(sides[s].f[i]), std::log(sides[2].f[i]), 1e-8)
            << "liquid " << s << ", component " << i;
    }
    // half a unit of the sixth digit
    const auto sixDigits = [](double printed, double v) {
      EXPECT_NEAR(v, printed, 0.5e-5 * std::pow(10, std::floor(std::log10(printed))) * 1.001);
    };
    sixDigits(c.P, 1e-5 * sides[2].P);
    sixDigits(c.xl, p->xl[1]);
    sixDigits(c.xp, p->xp[1]);
    sixDigits(c.xv, p->xv[1]);
  }
}

// A reply that is missing, no integer or out of range: a message, the flag and nothing written;
// so is a table with no tie line at (T, P) or no table at all.
TEST(AnderkoCurves, TernaryDiagramRefusesBadReplies)
{
  Tables t(kData + "ternary");
  const struct {
    const char* replies;
    const char* message;
  } cases[] = {
      {"", "End of input"},       {"0 1", "End of input"},  {"x 0 0", "\"x\" is not an integer"},
      {"0 1.5 0", "\"1.5\""},     {"1 0 0", "no tie line 1"}, {"-1 0 0", "no tie line -1"},
      {"0 2 0", "liquid-liquid"}, {"0 0 3", "the pole"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.replies);
    Model m(21);
    ConsoleFeed console(c.replies);
    const Output o = outputOf([&] { m.model.calculateTheTernaryDiagram(620.5, 250, "X"); });
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    EXPECT_EQ(m.model.errorflag, 1);
    EXPECT_TRUE(std::filesystem::is_empty(m.dir.path()));
  }
  {
    Model m(21);
    ConsoleFeed console("0 0 0\n");
    const Output o = outputOf([&] { m.model.calculateTheTernaryDiagram(620.5, 100, "X"); });
    EXPECT_NE(o.err.find("no tie line"), std::string::npos);
    EXPECT_EQ(m.model.errorflag, 1);
    EXPECT_EQ(o.out.find("Select"), std::string::npos) << "nothing asked";
    EXPECT_TRUE(std::filesystem::is_empty(m.dir.path()));
    EXPECT_EQ(console.stream().tellg(), 0) << "no reply read";
  }
  for (double T : {621.0005, 610.0}) {  // one point or none at T: no tie line either
    Model m(21);
    const Output o = outputOf([&] { m.model.calculateTheTernaryDiagram(T, 250, "X"); });
    EXPECT_EQ(o.out, "");
    EXPECT_NE(o.err.find("Ternary diagram: no tie line of"), std::string::npos) << T;
    EXPECT_EQ(m.model.errorflag, 1);
    EXPECT_TRUE(std::filesystem::is_empty(m.dir.path()));
  }
  Tables none(kData + "none");
  Model m(21);
  const Output o = outputOf([&] { m.model.calculateTheTernaryDiagram(620.5, 250, "X"); });
  EXPECT_EQ(o.out, "");
  EXPECT_NE(o.err.find("initH2ONaClCh4 file not found !"), std::string::npos);
  EXPECT_EQ(m.model.errorflag, 1);
  EXPECT_TRUE(std::filesystem::is_empty(m.dir.path()));
}

}  // namespace

// An isopleth at the water corner (salt and CH4 together below 1e-6) is water's saturation: it
// ended at 620.4 K (157.9 bar), called a critical point though its liquid and vapour were 31.15
// and 174.27 cm3/mol, their compositions within 1e-5 there as at any point so dilute. It now
// runs to the last point water's judge serves, 643.0846 K and 208.765 bar with a liquid of
// 42.048 cm3/mol above IAPWS-95's liquid spinodal there (208.691 bar, 420.5 kg/m3); the next,
// 643.4777 K and 209.765 bar, lies below it (209.936 bar), and is said. Every row's phases are
// water's.
TEST(AnderkoCurves, IsoplethAtTheWaterCornerEndsAtTheLastPointWaterServes)
{
  Tables t(kData + "ternary");
  const struct {
    const char* suffix;
    double x1, x2;
  } cases[] = {{"w", 4e-7, 4e-7}, {"v", 5e-7, 5e-7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.suffix);
    Model m(21);
    const Output o =
        outputOf([&] { m.model.calculateTheIsopleth3(c.suffix, 600, c.x1, c.x2, 1); });
    EXPECT_EQ(m.model.errorflag, 0) << o.err;
    EXPECT_EQ(o.err.find("the phases become one"), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("calculate_an_isopleth: the line ends at T = 643.08"), std::string::npos)
        << o.err;
    EXPECT_NE(o.err.find("its liquid is refused: water has no liquid"), std::string::npos)
        << o.err;
    const auto rows = rowsOf(m.dir.file(std::string("isop") + c.suffix));
    ASSERT_GT(rows.size(), 20u);
    // columns: T, P (bar), x0 to x2, y0 to y2, Vl, Vv (cm3/mol)
    EXPECT_NEAR(rows.back()[0], 643.0846, 2e-3);
    EXPECT_NEAR(rows.back()[1], 208.765, 2e-3);
    EXPECT_GT(rows.back()[1], 208.691) << "above IAPWS-95's liquid spinodal";
    for (const auto& row : rows) {
      ASSERT_GE(row.size(), 10u);
      for (int side = 0; side < 2; ++side) {
        Anderko phase(side == 0 ? kLiquid : kVapour);
        phase.setSystemCode(21);
        for (int i = 0; i < 3; ++i)
          phase.composition_of_component(i, row[static_cast<size_t>(2 + 3 * side + i)]);
        const double V = 1e-6 * row[static_cast<size_t>(8 + side)];
        EXPECT_EQ(phase.whyNoPhaseOfSubstance(row[0], row[1], V), "")
            << "side " << side << " at " << row[0] << " K";
      }
    }
  }
}
