// The H2O-NaCl start-point table that the build traces: its layout, its isotherms in the order
// the scans expect, rows that are equilibria of the model, and start values from which a
// bubble point is solved.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "kaldux/eos/anderko/Anderko.h"
#include "kaldux/eos/anderko/StartTables.h"
#include "TempDir.h"

using namespace kaldux;

namespace {

const std::string kTable = std::string(TAVOL_ANDERKO_INIT) + "/" + kStartTableH2ONaCl;

StartTableRows tableRows()
{
  testing::internal::CaptureStderr();
  std::optional<StartTableRows> rows = readStartTable(kTable, kBinaryIsothermRecord);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "every row holds 19 numbers";
  return rows ? *rows : StartTableRows{};
}

// Nine isotherms, 673.15 to 1073.15 K, one after the other in rising T, each from x = 0.33 on.
TEST(AnderkoStartTableTool, NineIsothermsInRisingTemperature)
{
  const StartTableRows rows = tableRows();
  ASSERT_GT(rows.size(), 900u);
  std::set<double> temperatures;
  for (size_t i = 0; i < rows.size(); ++i) {
    temperatures.insert(rows[i][0]);
    if (i > 0) {
      ASSERT_GE(rows[i][0], rows[i - 1][0]) << "row " << i;
      if (rows[i][0] != rows[i - 1][0]) {
        EXPECT_NEAR(rows[i][3], 0.33, 1e-9) << "the bubble point an isotherm starts from";
      }
    }
    EXPECT_NEAR(rows[i][2] + rows[i][3], 1, 1e-5) << i;
    EXPECT_LT(rows[i][6], rows[i][7]) << "liquid below vapour volume, row " << i;
  }
  std::set<double> expected;
  for (int k = 0; k <= 8; ++k)
    expected.insert(673.15 + 50 * k);
  EXPECT_EQ(temperatures, expected);
}

// Rows re-evaluate as equilibria to the six digits they carry: equal pressures (1e-2) and
// fugacities (1e-3) of the liquid and the vapour.
TEST(AnderkoStartTableTool, RowsAreEquilibriaOfTheModel)
{
  const StartTableRows rows = tableRows();
  Anderko m(kLiquid);
  m.setSystemCode(10);
  auto state = [&](double T, double V, double x1, double f[2]) {
    m.composition({1 - x1, x1});
    m.temperature(T);
    m.volume(V);
    m.calculate_fugacities();
    f[0] = m.fugcoef[0] * (1 - x1) * m.P;
    f[1] = m.fugcoef[1] * x1 * m.P;
    return m.P;
  };
  for (size_t i = 0; i < rows.size(); i += 97) {
    const std::vector<double>& r = rows[i];
    double fl[2], fv[2];
    const double Pl = state(r[0], r[6] * 1e-6, r[3], fl), Pv = state(r[0], r[7] * 1e-6, r[5], fv);
    EXPECT_NEAR(Pl, r[1] * 1e5, 1e-2 * r[1] * 1e5) << "row " << i;
    EXPECT_NEAR(Pv, r[1] * 1e5, 1e-2 * r[1] * 1e5) << "row " << i;
    for (int k = 0; k < 2; ++k)
      EXPECT_NEAR(fl[k], fv[k], 1e-3 * fv[k]) << "row " << i << " component " << k;
  }
}

// From the table's start values, the bubble point of x = 0.4 at 700 K between two isotherms.
TEST(AnderkoStartTableTool, BubblePointFromTheTable)
{
  setStartTableDirectory(TAVOL_ANDERKO_INIT);
  Anderko m(kLiquid);
  m.setSystemCode(10);
  m.composition({0.6, 0.4});
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  m.calculateTheDensityFromTh(700);
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  setStartTableDirectory("");
  ASSERT_EQ(m.errorflag, 0);
  EXPECT_EQ(m.T, 700);
  EXPECT_EQ(m.xl[1], 0.4);
  EXPECT_GT(m.Vv0, 5 * m.Vl0);
  EXPECT_GT(m.P, 1e5);
}

// The interpreter's "binop" at 698.15 K and 100 bar from the table's flash start values: the
// isotherm through the flash point, both branches, in "binop" + suffix.
TEST(AnderkoStartTableTool, FlashIsothermFromTheInterpreter)
{
  TempDir dir(true);
  setStartTableDirectory(TAVOL_ANDERKO_INIT);
  Anderko m(kLiquid);
  m.setSystemCode(10);
  std::vector<std::string> words = {"binop", "698.15", "100", "F"};
  std::vector<char*> argv;
  for (std::string& w : words)
    argv.push_back(w.data());
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  m.doCommand(4, argv.data());
  testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  setStartTableDirectory("");
  std::vector<std::vector<double>> rows;
  std::ifstream in(dir.file("binopF"));
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::vector<double> row;
    double v = 0;
    while (words >> v)
      row.push_back(v);
    if (row.size() >= 8)
      rows.push_back(row);
  }
  ASSERT_GT(rows.size(), 10u) << err;
  bool through = false;
  for (const std::vector<double>& r : rows) {
    EXPECT_NEAR(r[0], 698.15, 1e-6);
    through = through || std::fabs(r[1] - 100) < 1e-3;
  }
  EXPECT_TRUE(through) << "a row at the flash point's pressure";
}

}  // namespace
