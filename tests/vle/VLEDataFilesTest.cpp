// The drivers over data files, on small files in a temporary directory, with the equation-of-
// state equilibrium of the van der Waals test mixtures: the columns they read, the rows and
// command lines they write, every row that reports success re-evaluated on fresh models, and
// the files they refuse.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "fluid/CurveFiles.h"
#include "vle/EquilibriumSystems.h"

using namespace kaldux;
using equilibria::quietly;
using equilibria::System;
using mixturefluids::Component;

namespace {

void writeFile(const std::string& path, const std::string& text)
{
  std::ofstream(path) << text;
}

std::vector<double> slice(const std::vector<double>& row, size_t from, size_t count)
{
  return std::vector<double>(row.begin() + static_cast<long>(from),
                             row.begin() + static_cast<long>(from + count));
}

// The lines of a file from the one after "END".
std::vector<std::string> commandLines(const std::string& path)
{
  const std::vector<std::string> lines = curvefiles::lines(curvefiles::readFile(path));
  std::vector<std::string> out;
  bool after = false;
  for (const std::string& l : lines) {
    if (after)
      out.push_back(l);
    after = after || l == "END";
  }
  return out;
}


}  // namespace

// flash: measured T, P and compositions in an IGOR file; the flash at each T and P, whose
// compositions a binary fixes whatever the bulk composition (the reference flash at 40 bar).
TEST(VLEDataFiles, Flash)
{
  TempDir dir;
  const std::string data = dir.file("flash.itx"), out = dir.file("out.itx");
  writeFile(data, "IGOR\nWAVES T Pr xCO2 xCH4 yCO2 yCH4\nBEGIN\n"
                  "250 40 0.89 0.11 0.80 0.20\n250 30 0.93 0.07 0.85 0.15\n"
                  "250 45 0.83 0.17 0.70 0.30\nEND\n");
  System s;
  quietly([&] { s.e.flash(data.c_str(), out.c_str()); });
  const std::vector<std::string> lines = curvefiles::lines(curvefiles::readFile(out));
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[1], "WAVES T Pr xCO2exp    xCH4exp     xCO2     xCH4      yCO2exp yCH4exp  "
                      "yCO2     yCH4      err");
  EXPECT_EQ(lines[2], "BEGIN");
  EXPECT_EQ(lines[6], "END");
  // 30 bar lies below the vapour pressure of the CO2-like component: no two phases there, a
  // row with its error code
  const std::vector<std::vector<double>> rows = curvefiles::textRows(out);
  ASSERT_EQ(rows.size(), 3u);
  for (const std::vector<double>& r : rows) {
    ASSERT_EQ(r.size(), 11u);
    EXPECT_EQ(r[10], r[1] == 30 ? 1 : 0);
    if (r[10] == 0)
      equilibria::expectEquilibrium(equilibria::co2ch4(), r[0], r[1], slice(r, 4, 2),
                                    slice(r, 8, 2));
  }
  EXPECT_EQ(slice(rows[0], 0, 4), (std::vector<double>{250, 40, 0.89, 0.11}));
  EXPECT_NEAR(rows[0][4], equilibria::kX, 1e-6);
  EXPECT_NEAR(rows[0][8], equilibria::kY, 1e-6);
  EXPECT_EQ(rows[2][1], 45);
}

// flash1: the flash of each bulk composition, with its vapour moles.
TEST(VLEDataFiles, FlashOfGivenBulkCompositions)
{
  TempDir dir;
  const std::string data = dir.file("flash1.txt"), out = dir.file("out.itx");
  writeFile(data, "T Pr zCO2 zCH4 xCO2 xCH4 yCO2 yCH4\n250 40 0.85 0.15 0.89 0.11 0.8 0.2\n"
                  "250 40 0.82 0.18 0.89 0.11 0.8 0.2\n");
  System s;
  quietly([&] { s.e.flash1(data.c_str(), out.c_str()); });
  const std::vector<std::string> lines = curvefiles::lines(curvefiles::readFile(out));
  EXPECT_EQ(lines[1], "WAVES T Pr Fv xCO2     xCH4      yCO2     yCH4      err");
  EXPECT_EQ(lines.back(), "END");
  const std::vector<std::vector<double>> rows = curvefiles::textRows(out);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_NEAR(rows[0][2], equilibria::kNV, 1e-6);
  for (const std::vector<double>& r : rows) {
    ASSERT_EQ(r.size(), 8u);
    EXPECT_EQ(r[7], 0);
    EXPECT_NEAR(r[3], equilibria::kX, 1e-6);
    // the lever rule of the row's bulk composition
    const double z0 = &r == &rows[0] ? 0.85 : 0.82;
    EXPECT_NEAR(r[2], (z0 - r[3]) / (r[5] - r[3]), 1e-8);
  }
}

// bubble with two, three and four components: the bubble pressure of each measured liquid from
// the measured pressure and vapour (3n + 4 numbers a row) and the command lines of each count.
TEST(VLEDataFiles, BubblePressures)
{
  const Component c3 = mixturefluids::kC3H8Like, c4 = equilibria::kNC4Like;
  struct Case {
    std::vector<Component> components;
    std::vector<double> z;
    std::vector<std::string> commands;
  } cases[] = {
      {equilibria::co2ch4(),
       {0.85, 0.15},
       {"x duplicate Pexp, dP", "x duplicate Pexp, dy", "x dP = (Pexp-Pr)/Pr ",
        "x dy = yCO2exp - yCO2", "x dP = abs (dP) ", "x dy = abs (dy) ",
        "x Variable AADP, AADy", "x wavestats dP", "x AADP = V_avg ", "x wavestats dy ",
        "x AAdy = V_avg ", "x print AAdP*100, AAdy*100"}},
      {{mixturefluids::kCO2Like, mixturefluids::kCH4Like, c3},
       {0.6, 0.1, 0.3},
       {"x duplicate Pexp, dP", "x duplicate Pexp, dy0", "x duplicate Pexp, dy1",
        "x dP = (Pexp-Pr)/Pr ", "x dy0 = yCO2exp - yCO2", "x dy1 = yCH4exp - yCH4",
        "x dP = abs (dP) ", "x dy0 = abs (dy0) ", "x dy1 = abs (dy1) ",
        "x Variable AADP, AADy0, AADy1 ", "x wavestats dP", "x AADP = V_avg ",
        "x wavestats dy0 ", "x AAdy0 = V_avg ", "x wavestats dy1 ", "x AAdy1 = V_avg ",
        "x print AAdP*100, AAdy0*100, AAdy1*100"}},
      {{mixturefluids::kCO2Like, mixturefluids::kCH4Like, c3, c4},
       {0.5, 0.1, 0.2, 0.2},
       {"x dP = abs (dP) "}},
  };
  for (const Case& c : cases) {
    const size_t n = c.components.size();
    SCOPED_TRACE(n);
    // the "measured" point: the bubble point itself, written with a pressure 3 % high and a
    // vapour pulled towards the mean
    System s(c.components);
    s.e.bulk_composition(c.z[0], c.z[1], n > 2 ? c.z[2] : 0, n > 3 ? c.z[3] : 0);
    s.e.set_type_of_problem(13);
    s.e.set_the_temperature(250);
    s.e.set_the_vaporization_ratio(0);
    s.e.calculateVLE(2);
    ASSERT_EQ(s.e.error_flag, 0);
    const double Pbubble = s.e.P * 1e-5;
    const std::vector<double> ybubble = s.e.y;

    TempDir dir;
    const std::string data = dir.file("bubble.txt"), out = dir.file("out.itx");
    std::string text = "T Pr " + s.e.header("x", " ") + s.e.header("y", " ") + "\n250 " +
                       std::to_string(1.03 * Pbubble);
    for (double v : c.z)
      text += " " + std::to_string(v);
    for (double v : ybubble)
      text += " " + std::to_string(0.95 * v + 0.05 / static_cast<double>(n));
    writeFile(data, text + "\n");
    System d(c.components);
    quietly([&] { d.e.bubble(data.c_str(), out.c_str()); });

    const std::vector<std::vector<double>> rows = curvefiles::textRows(out);
    ASSERT_EQ(rows.size(), 1u);
    const std::vector<double>& r = rows[0];
    ASSERT_EQ(r.size(), 3 * n + 4);
    EXPECT_EQ(r.back(), 0);
    EXPECT_NEAR(r[n + 1], 1.03 * Pbubble, 1e-5);  // Pexp
    EXPECT_NEAR(r[n + 2], Pbubble, 1e-6 * Pbubble);
    for (size_t i = 0; i < n; ++i)
      EXPECT_NEAR(r[2 * n + 3 + i], ybubble[i], 1e-6);
    equilibria::expectEquilibrium(c.components, r[0], r[n + 2], slice(r, 1, n),
                                  slice(r, 2 * n + 3, n));

    std::vector<std::string> expected = {"x display Pexp vs xCO2exp", "x append  Pexp vs yCO2exp",
                                         "x append  Pr   vs xCO2exp", "x append  Pr   vs yCO2"};
    expected.insert(expected.end(), c.commands.begin(), c.commands.end());
    EXPECT_EQ(commandLines(out), expected);
  }
}

// calculate_vapour_liquid_equilibria: columns T, Fv and z choose code 13 (here the bubble and
// the dew point of the reference flash's liquid and vapour, at 40 bar); T, P and Fv are no
// problem: error 8 and a table of its header only.
TEST(VLEDataFiles, EquilibriaChosenByTheColumns)
{
  TempDir dir;
  const std::string data = dir.file("eq.txt"), out = dir.file("out.txt");
  writeFile(data, "T Fv zCO2 zCH4\n250 0 0.89755 0.10245\n250 1 0.797028 0.202972\n");
  System s;
  s.e.set_initialization_flag(2);
  quietly([&] { s.e.calculate_vapour_liquid_equilibria(data.c_str(), out.c_str()); });
  EXPECT_EQ(s.e.type_of_problem, 13);
  const std::vector<std::string> lines = curvefiles::lines(curvefiles::readFile(out));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "xCO2     xCH4      yCO2     yCH4      T P Vl Vv ic err ");
  const std::vector<std::vector<double>> rows = curvefiles::textRows(out);
  ASSERT_EQ(rows.size(), 2u);
  for (const std::vector<double>& r : rows) {
    ASSERT_EQ(r.size(), 10u);
    EXPECT_EQ(r[8], 2);  // the initialization mode
    EXPECT_EQ(r[9], 0);
    EXPECT_NEAR(r[5], 40, 1e-4);
    double Vl = 0, Vv = 0;
    equilibria::expectEquilibrium(equilibria::co2ch4(), r[4], r[5], slice(r, 0, 2),
                                  slice(r, 2, 2), 1e-6, &Vl, &Vv);
    EXPECT_NEAR(r[6], Vl * 1e6, 1e-6 * r[6]);
    EXPECT_NEAR(r[7], Vv * 1e6, 1e-6 * r[7]);
  }
  EXPECT_NEAR(rows[0][2], equilibria::kY, 1e-5);
  EXPECT_NEAR(rows[1][0], equilibria::kX, 1e-5);

  writeFile(data, "T P Fv zCO2 zCH4\n250 40 0.5 0.85 0.15\n");
  const std::string err =
      quietly([&] { s.e.calculate_vapour_liquid_equilibria(data.c_str(), out.c_str()); });
  EXPECT_EQ(err, "File format error.\n");
  EXPECT_EQ(s.e.error_flag, 8);
  EXPECT_EQ(curvefiles::readFile(out), lines[0] + "\n");
}

// Files the drivers refuse: a missing data file, a missing column, an output that cannot be
// created. A message, nothing calculated, the process alive.
TEST(VLEDataFiles, RefusedFiles)
{
  TempDir dir;
  const std::string good = dir.file("good.txt"), shortOne = dir.file("short.txt");
  writeFile(good, "T Pr xCO2 xCH4 yCO2 yCH4\n250 40 0.89 0.11 0.8 0.2\n");
  writeFile(shortOne, "T Pr xCO2 xCH4 yCO2\n250 40 0.89 0.11 0.8\n");
  const std::string out = dir.file("out.itx"), noDir = dir.file("no/such/out.itx");
  struct Case {
    const char* what;
    std::string data, path;
    const char* message;
  } cases[] = {
      {"missing file", dir.file("none.txt"), out, "Cannot read the data file"},
      {"directory", dir.path().string(), out, "Cannot read the data file"},
      {"missing column", shortOne, out, "No column yCH4"},
      {"output in a missing directory", good, noDir, "Cannot open"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (bool flash : {true, false}) {
      System s;
      s.e.T = -1;
      const std::string err = quietly([&] {
        if (flash)
          s.e.flash(c.data.c_str(), c.path.c_str());
        else
          s.e.bubble(c.data.c_str(), c.path.c_str());
      });
      EXPECT_NE(err.find(c.message), std::string::npos) << err;
      EXPECT_EQ(s.e.T, -1);  // nothing calculated
      EXPECT_FALSE(std::filesystem::exists(c.path));
    }
  }
  // the table keeps its header when a bulk column is missing
  System s;
  const std::string table = dir.file("table.txt");
  writeFile(good, "T P zCO2\n250 40 0.85\n");
  const std::string err =
      quietly([&] { s.e.calculate_vapour_liquid_equilibria(good.c_str(), table.c_str()); });
  EXPECT_NE(err.find("No column zCH4"), std::string::npos);
  EXPECT_EQ(curvefiles::lines(curvefiles::readFile(table)).size(), 1u);
}
