// Shock waves, choked flow and interface temperatures on the reference model (IAPWS-95 with
// R = 8.31434 J/(mol K)): the shock and ideal-gas relations against their closed forms, the shock
// pressure on its residual with the expanded water on the isentrope, the ranges of the sweeps,
// and the interface curve at no difference against the plain saturation.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "magma/StudyRun.h"
#include "fluid/CurveFiles.h"
#include "kaldux/water/WagnerPruss.h"

using namespace kaldux;

namespace {

// The rows of numbers of a table or IGOR file (comments, names and "END" left out; a row of
// "nan" is kept).
std::vector<std::vector<double>> numericRows(const std::string& path)
{
  std::ifstream in(path);
  std::string line;
  std::vector<std::vector<double>> rows;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::vector<double> row;
    std::string w;
    bool numbers = true;
    while (words >> w) {
      char* end = nullptr;
      const double v = std::strtod(w.c_str(), &end);
      if (end == w.c_str() || *end) {
        numbers = false;
        break;
      }
      row.push_back(v);
    }
    if (numbers && !row.empty())
      rows.push_back(row);
  }
  return rows;
}

using curvefiles::readFile;

}  // namespace

TEST(WagnerPrussShockAndFlow, ShockAndChokedFlowClosedForms)
{
  // air behind a shock of pressure ratio 2, mu1 = 0.166
  const WagnerPruss::ShockedAir air = WagnerPruss::shockedAir(2, 0.166);
  struct Case {
    const char* what;
    double got, want;
  } cases[] = {
      {"Mach number", air.mach, 1.362950},
      {"density of the compressed air (kg/m3)", air.density, 1.878176},
      {"temperature of the compressed air (K)", air.temperature, 368.9751},
      {"velocity of the shocked air (m/s)", air.velocity, 178.4294},
      {"shock velocity (m/s)", air.shockVelocity, 463.4030},
      {"sonic pressure ratio, gamma 1.4", WagnerPruss::chokedPressureRatio(1.4), 0.528282},
      {"sonic density ratio, gamma 1.4", WagnerPruss::chokedDensityRatio(1.4), 0.633938},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(c.got, c.want, 2e-6 * c.want) << c.what;

  // the residual: the expanding water's velocity less the shocked air's
  WagnerPruss w(kLiquid);
  WagnerPruss::ShockWaveParameters p{340, 1500, 0.166, 1.1, 1.0, 100};
  const double r = w.equationForShockWave(2, &p);
  EXPECT_NEAR(p.u1, 178.4294, 1e-4);
  EXPECT_EQ(p.ps, 2);
  EXPECT_NEAR(r, 2 * 1500 / 0.1 * (1 - std::pow(0.02, 0.1 / 2.2)) - p.u1, 1e-9);
  // a negative trial pressure is rejected
  w.evaluationError = 0;
  EXPECT_EQ(w.equationForShockWave(-1, &p), 0);
  EXPECT_EQ(w.evaluationError, 1);
}

TEST(WagnerPrussShockAndFlow, ShockOfHotWaterReleasedIntoAir)
{
  TempDir dir(true);
  WagnerPruss w(kLiquid);
  std::FILE* file = std::fopen(dir.file("rows").c_str(), "w");
  ASSERT_NE(file, nullptr);
  testing::internal::CaptureStdout();
  w.calculateShockWave(600, 200, file);
  const std::string out = testing::internal::GetCapturedStdout();
  std::fclose(file);
  ASSERT_EQ(w.errorflag, 0) << out;
  const auto rows = numericRows(dir.file("rows"));
  ASSERT_EQ(rows.size(), 1u);
  const std::vector<double>& row = rows[0];
  ASSERT_EQ(row.size(), 14u);
  const double ps = row[2], y = row[4];
  EXPECT_EQ(row[0], 200);
  EXPECT_EQ(row[1], 600);
  EXPECT_NEAR(y, ps, 1e-6);
  EXPECT_GT(ps, 1);
  EXPECT_LT(ps, 200);
  // the air relations at the solved strength
  const WagnerPruss::ShockedAir air = WagnerPruss::shockedAir(y, 0.166);
  // (the row's numbers have six decimals)
  EXPECT_NEAR(row[5], air.velocity, 1e-6 * air.velocity);
  EXPECT_NEAR(row[6], air.mach, 1e-6);
  EXPECT_NEAR(row[8], air.density, 1e-6);
  EXPECT_NEAR(row[9], air.temperature, 1e-6 * air.temperature);
  // the water: its velocity meets the air's, and it expands along its isentrope to ps
  WagnerPruss water(kLiquid);
  water.calculateFromTP(600, 200, 0);
  const double S4 = water.S, gamma2 = water.Cp / water.Cv, c4 = water.soundSpeed;
  const double u4 = 2 * c4 / (gamma2 - 1) * (1 - std::pow(ps / 200, (gamma2 - 1) / (2 * gamma2)));
  EXPECT_NEAR(u4, air.velocity, 1e-6 * air.velocity);
  EXPECT_NEAR(row[13], S4 / 18, 1e-6);
  EXPECT_NEAR(row[12], 1e6 * water.V, 1e-6);
  water.calculateFromTV(row[10], 1e-6 * row[11], 0);
  EXPECT_NEAR(water.S, S4, 1e-5);
  EXPECT_NEAR(water.P * 1e-5, ps, 1e-4 * ps);
  EXPECT_NE(out.find("P shock wave            : "), std::string::npos);
  EXPECT_NE(out.find("T compressed air        : "), std::string::npos);
}

TEST(WagnerPrussShockAndFlow, FailedShockSolvePrintsAndWritesNothingMore)
{
  // liquid stretched to -100 bar: the first trial pressure is negative
  TempDir dir(true);
  WagnerPruss w(kLiquid);
  std::FILE* file = std::fopen(dir.file("rows").c_str(), "w");
  testing::internal::CaptureStdout();
  w.calculateShockWave(300, -100, file);
  const std::string out = testing::internal::GetCapturedStdout();
  std::fclose(file);
  EXPECT_EQ(w.errorflag, 1);
  const size_t mu = out.find("mu2    : ");
  ASSERT_NE(mu, std::string::npos) << out;
  EXPECT_EQ(out.find('\n', mu) + 1, out.size()) << out;  // nothing after the mu2 line
  EXPECT_EQ(readFile(dir.file("rows")), "");
}

TEST(WagnerPrussShockAndFlow, SweepsIncludeTheirEndsAsTheirSideSays)
{
  struct Case {
    const char* what;
    const char* file;
    size_t rows;
    double first, last;  // of the swept column
    int column;
  } cases[] = {
      {"the shock isotherm includes Pmin", "shockt", 3, 200, 198, 0},
      {"the vapour-side shock isobar excludes Tmin", "shocko100", 2, 702, 701, 1},
      {"the liquid flow isobar includes both ends", "flow100", 3, 300, 302, 1},
      {"the vapour flow isobar includes both ends", "flox10", 3, 602, 600, 1},
  };
  TempDir dir(true);
  testing::internal::CaptureStdout();
  {
    WagnerPruss w(kLiquid);
    w.calculateShockWaveIsotherm(600, 198, 200);
  }
  {
    WagnerPruss w(kLiquid);
    w.calculateShockWaveIsobar(100, 700, 702, 0, 2, "");
  }
  {
    WagnerPruss w(kLiquid);
    w.calculateFlowIsobar(100, 300, 302, 1);
  }
  {
    WagnerPruss w(kLiquid);
    w.calculateFlowIsobar(10, 600, 602, 0);
  }
  testing::internal::GetCapturedStdout();
  for (const Case& c : cases) {
    const auto rows = numericRows(dir.file(c.file));
    ASSERT_EQ(rows.size(), c.rows) << c.what;
    EXPECT_EQ(rows.front()[c.column], c.first) << c.what;
    EXPECT_EQ(rows.back()[c.column], c.last) << c.what;
  }
  // the fourteenth header names the entropy column of "shockt"
  const std::string header = readFile(dir.file("shockt")).substr(0, 200);
  EXPECT_NE(header.find("Vimagma(13)        s(14)\n"), std::string::npos) << header;
}

TEST(WagnerPrussShockAndFlow, ChokedFlowRowOnTheIsentrope)
{
  TempDir dir(true);
  WagnerPruss w(kLiquid);
  testing::internal::CaptureStdout();
  w.set_the_phase_as(kVapour);
  w.calculateFlowIsobar(50, 700, 700, 0);
  testing::internal::GetCapturedStdout();
  const auto rows = numericRows(dir.file("flox50"));
  ASSERT_EQ(rows.size(), 1u);
  const std::vector<double>& r = rows[0];
  const double gamma2 = r[13];
  // (the row's numbers have six decimals)
  EXPECT_NEAR(r[8], 50 * WagnerPruss::chokedPressureRatio(gamma2), 1e-5);  // Pf
  EXPECT_NEAR(r[5], r[2] / WagnerPruss::chokedDensityRatio(gamma2), 1e-6 * r[5]);  // Vf
  // the real state at Pf has the entropy of the start
  WagnerPruss check(kVapour);
  check.calculateFromTV(r[7], 1e-6 * r[6], 0);
  EXPECT_NEAR(check.S, r[10], 1e-5);
  EXPECT_NEAR(check.P * 1e-5, r[8], 1e-5 * r[8]);
  EXPECT_NEAR(check.soundSpeed, r[9], 1e-4);
  check.calculateFromTP(700, 50, 0);
  EXPECT_NEAR(check.Cp / check.Cv, gamma2, 1e-6);
}

TEST(WagnerPrussShockAndFlow, InterfaceCurveStartsAtTheSaturation)
{
  TempDir dir(true);
  WagnerPruss w(kLiquid);
  w.calculateInterfaceTemperatureCurve("itc", 500, 1, 5, 0, 1, "A");
  const std::string text = readFile(dir.file("itcA"));
  EXPECT_EQ(text.rfind("IGOR\nWAVES    dTA          TlA", 0), 0u) << text.substr(0, 40);
  EXPECT_EQ(text.substr(text.size() - 4), "END\n");
  const auto rows = numericRows(dir.file("itcA"));
  ASSERT_GE(rows.size(), 2u);
  // the row at dT = 0 is the plain saturation at 500 K
  WagnerPruss sat(kLiquid);
  sat.calculateTheSaturationPressure(500);
  const std::vector<double>& r0 = rows[0];
  EXPECT_EQ(r0[0], 0);
  EXPECT_EQ(r0[1], 500);
  EXPECT_EQ(r0[2], 500);
  EXPECT_NEAR(r0[3], sat.P * 1e-5, 1e-4);
  EXPECT_NEAR(r0[4], sat.P * 1e-5, 1e-4);
  EXPECT_NEAR(r0[5], 1e6 * sat.Vl, 1e-6);
  EXPECT_NEAR(r0[6], 1e6 * sat.Vv, 1e-3);
  // the vapour is the hot phase, by the step, up to 5000 K
  EXPECT_EQ(rows.size(), 901u);
  for (size_t i = 1; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i][0], 5.0 * i);
    EXPECT_EQ(rows[i][1], 500);
    EXPECT_EQ(rows[i][2], 500 + 5.0 * i);
  }
  // a step that is not above 0, or one too small to reach 5000 K in 1e7 rows, is refused
  for (double step : {0.0, -1.0, 1e-300}) {
    testing::internal::CaptureStderr();
    w.calculateInterfaceTemperatureCurve("zero", 500, 1, step, 0, 2, nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("must be above 0"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.file("zero")));
  }
}

TEST(WagnerPrussShockAndFlow, SweepsBeyondTheWaterModelAreRefused)
{
  // isobars to 1e7 K and an isotherm from 1e7 bar wrote hundreds of megabytes: refused at once,
  // with the flag and a message, and nothing written
  struct Case {
    const char* what;
    void (*study)(WagnerPruss& w);
    const char* said;
  } cases[] = {
      {"a shock-wave isobar to 1e7 K",
       [](WagnerPruss& w) { w.calculateShockWaveIsobar(100, 300, 1e7, 0, 1, "A"); },
       "Shock-wave isobar: temperatures of 300 to 1e+07 K"},
      {"a flow isobar to 1e7 K", [](WagnerPruss& w) { w.calculateFlowIsobar(100, 300, 1e7, 1); },
       "Flow isobar: temperatures"},
      {"a flow isobar at no pressure",
       [](WagnerPruss& w) { w.calculateFlowIsobar(NAN, 300, 400, 1); }, "Flow isobar: pressures"},
      {"a shock-wave isotherm from 1e7 bar",
       [](WagnerPruss& w) { w.calculateShockWaveIsotherm(600, 1, 1e7); },
       "Shock-wave isotherm: pressures of 1 to 1e+07 bar"},
      {"an interface curve of no temperature",
       [](WagnerPruss& w) { w.calculateInterfaceTemperatureCurve("itc", NAN, 1, 1, 0, 1, "A"); },
       "Interface temperature curve"},
  };
  for (const Case& c : cases) {
    TempDir dir(true);
    const StudyRun r = runStudy(c.study);
    EXPECT_EQ(r.flag, 1) << c.what;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << c.what << ": " << r.err;
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << c.what;
  }
}
