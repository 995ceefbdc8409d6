// Shock waves, choked flow and interface temperatures on the reference model (IAPWS-95 with
// R = 8.31434 J/(mol K)): the shock and ideal-gas relations against their closed forms, the shock
// pressure and the choked flow on the water's equilibrium isentrope against an independent
// IAPWS-95 calculation (python3-iapws: the Riemann integral of dP/(rho c) matched to the air's
// Rankine-Hugoniot velocity; the state where sqrt(2 dh) reaches the sound speed), the ranges of
// the sweeps, and the interface curve at no difference against the plain saturation.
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

  // the residual needs the water's rarefaction, and a trial pressure of at least 0
  WagnerPruss w(kLiquid);
  WagnerPruss::ShockWaveParameters p{340, 0.166, 1.0, 100, nullptr};
  for (double ps : {-1.0, 2.0}) {
    w.evaluationError = 0;
    EXPECT_EQ(w.equationForShockWave(ps, &p), 0) << ps;
    EXPECT_EQ(w.evaluationError, 1) << ps;
  }
}

TEST(WagnerPrussShockAndFlow, ShockOfWaterOnItsEquilibriumIsentrope)
{
  // Reference: IAPWS-95 (python3-iapws), the velocity of the water behind its rarefaction
  // u4 = int_ps^P4 dP/(rho c) on the isentrope of the water at rest (the liquid-vapour mixture
  // below the saturation, its sound speed from the lever-rule volume), equal to the velocity of
  // the air behind the shock, (1 - mu) a1 (y - 1)/sqrt((y + mu)(1 + mu)); the expanded water at
  // ps. The ideal-gas rarefaction of gamma = Cp/Cv gave the liquid at 300 K and 300 bar a shock
  // of 71.24 bar and 2182.78 m/s; at 700 K every row of the isotherm failed.
  struct Case {
    const char* what;
    double T, P;           // the water at rest (K, bar)
    double ps, u, Tf, Vf;  // shock pressure (bar), velocity (m/s), expanded water (K, cm3/mol)
    double tolerance;      // relative, of ps, u and Vf
    bool isotherm;         // through the isotherm's driver
  } cases[] = {
      {"liquid staying liquid, 300 K and 300 bar", 300, 300, 1.0831237, 19.530700, 299.382129,
       18.074416, 3e-5, false},
      {"steam, 1100 K and 100 bar", 1100, 100, 17.0667232, 1016.356449, 758.914039, 3645.336127,
       3e-5, false},
      {"liquid flashing below 115.66 bar, 600 K and 200 bar", 600, 200, 8.4201487, 664.980790,
       445.690057, 1276.833172, 5e-5, false},
      {"supercritical water condensing below 170.47 bar, 700 K and 300 bar", 700, 300, 17.9564500,
       1045.977087, 480.142366, 1397.271137, 5e-5, true},
  };
  for (const Case& c : cases) {
    TempDir dir(true);
    WagnerPruss w(kLiquid);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    if (c.isotherm) {
      w.calculateShockWaveIsotherm(c.T, c.P, c.P);
    } else {
      std::FILE* file = std::fopen(dir.file("shockt").c_str(), "w");
      ASSERT_NE(file, nullptr);
      w.calculateShockWave(c.T, c.P, file);
      std::fclose(file);
    }
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(w.errorflag, 0) << c.what << ": " << err;
    EXPECT_EQ(err, "") << c.what;
    const auto rows = numericRows(dir.file("shockt"));
    ASSERT_EQ(rows.size(), 1u) << c.what;
    const std::vector<double>& row = rows[0];
    ASSERT_EQ(row.size(), 14u);
    EXPECT_EQ(row[0], c.P) << c.what;
    EXPECT_EQ(row[1], c.T) << c.what;
    EXPECT_NEAR(row[2], c.ps, c.tolerance * c.ps) << c.what;
    EXPECT_NEAR(row[3], c.u, c.tolerance * c.u) << c.what;
    EXPECT_NEAR(row[10], c.Tf, 2e-5 * c.Tf) << c.what;
    EXPECT_NEAR(row[11], c.Vf, c.tolerance * c.Vf) << c.what;
    // the air relations at the solved strength (the row's numbers have six decimals)
    const double y = row[4];
    EXPECT_NEAR(y, row[2], 1e-6);
    const WagnerPruss::ShockedAir air = WagnerPruss::shockedAir(y, 0.166);
    EXPECT_NEAR(row[5], air.velocity, 1e-6 * air.velocity + 5e-4) << c.what;  // y to 1e-6
    EXPECT_NEAR(row[6], air.mach, 1e-6) << c.what;
    EXPECT_NEAR(row[8], air.density, 1e-6) << c.what;
    EXPECT_NEAR(row[9], air.temperature, 1e-6 * air.temperature) << c.what;
    // the water at rest
    WagnerPruss water(kLiquid);
    water.calculateStableStateFromTP(c.T, c.P, 0);
    EXPECT_NEAR(row[12], 1e6 * water.V, 1e-6 * row[12]) << c.what;
    EXPECT_NEAR(row[13], water.S / 18, 1e-6) << c.what;
    EXPECT_NE(out.find("P shock wave            : "), std::string::npos) << c.what;
  }
}

TEST(WagnerPrussShockAndFlow, FailedShockSolvePrintsAndWritesNothingMore)
{
  // liquid stretched to -100 bar: no shock into air at 1 bar
  TempDir dir(true);
  WagnerPruss w(kLiquid);
  std::FILE* file = std::fopen(dir.file("rows").c_str(), "w");
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  w.calculateShockWave(300, -100, file);
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  std::fclose(file);
  EXPECT_EQ(w.errorflag, 1);
  const size_t mu = out.find("mu2    : ");
  ASSERT_NE(mu, std::string::npos) << out;
  EXPECT_EQ(out.find('\n', mu) + 1, out.size()) << out;  // nothing after the mu2 line
  EXPECT_EQ(readFile(dir.file("rows")), "");
  EXPECT_NE(err.find("Shock wave: water at 300 K and -100 bar: the water is not above the air's "
                     "1 bar; no row."),
            std::string::npos)
      << err;
}

TEST(WagnerPrussShockAndFlow, IsothermSaysEachFailedRow)
{
  // at 300 K from 2.5 down to 0.5 bar: the row at 0.5 bar has no shock into air at 1 bar
  TempDir dir(true);
  const StudyRun r =
      runStudy([](WagnerPruss& w) { w.calculateShockWaveIsotherm(300, 0.5, 2.5); });
  EXPECT_EQ(r.flag, 1);
  EXPECT_EQ(r.err, "Shock wave: water at 300 K and 0.5 bar: the water is not above the air's 1 "
                   "bar; no row.\n");
  const auto rows = numericRows(dir.file("shockt"));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0], 2.5);
  EXPECT_EQ(rows[1][0], 1.5);
  for (const auto& row : rows) {
    EXPECT_GT(row[2], 1) << row[0];       // the shock compresses the air
    EXPECT_LT(row[2], row[0]) << row[0];  // and stays below the water's pressure
  }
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

TEST(WagnerPrussShockAndFlow, ChokedFlowOnTheEquilibriumIsentrope)
{
  // Reference: IAPWS-95 (python3-iapws), the state of the isentrope of the water at rest where
  // the speed of the flow sqrt(2 (h0 - h)) reaches the sound speed (of the lever-rule mixture
  // below the saturation). A subcooled liquid chokes where it reaches the saturation (its sound
  // speed there drops from that of the liquid to that of the mixture): the flow's speed there.
  // The ideal-gas ratio of gamma = Cp/Cv put the liquid at 300 K and 100 bar at 60 bar and
  // 1511 m/s where the flow moves at 89 m/s.
  struct Case {
    const char* what;
    double T, P;              // the water at rest (K, bar)
    double Pf, Tf, Vf1, cf;   // the choke (bar, K, cm3/mol, m/s)
  } cases[] = {
      {"steam, 700 K and 50 bar", 700, 50, 27.36800196, 609.686232, 1750.319815, 585.719505},
      {"steam choking in the mixture, 400 K and 1.5 bar", 400, 1.5, 0.86962124, 368.897187,
       34210.680587, 432.836492},
      {"liquid choking at its saturation, 300 K and 100 bar", 300, 100, 0.03495282, 299.799238,
       18.077313, 141.483806},
      {"liquid choking at its saturation, 600 K and 200 bar", 600, 200, 115.66187071,
       595.018341, 27.196615, 158.797367},
  };
  for (const Case& c : cases) {
    TempDir dir(true);
    WagnerPruss w(kLiquid);
    std::FILE* file = std::fopen(dir.file("rows").c_str(), "w");
    ASSERT_NE(file, nullptr);
    testing::internal::CaptureStdout();
    w.calculateFlow(c.T, c.P, file);
    testing::internal::GetCapturedStdout();
    std::fclose(file);
    EXPECT_EQ(w.errorflag, 0) << c.what;
    const auto rows = numericRows(dir.file("rows"));
    ASSERT_EQ(rows.size(), 1u) << c.what;
    const std::vector<double>& r = rows[0];
    // (the row's numbers have six decimals)
    EXPECT_NEAR(r[8], c.Pf, 1e-5 * c.Pf + 1e-6) << c.what;
    EXPECT_NEAR(r[7], c.Tf, 1e-6 * c.Tf) << c.what;
    EXPECT_NEAR(r[6], c.Vf1, 1e-5 * c.Vf1) << c.what;
    EXPECT_NEAR(r[9], c.cf, 1e-5 * c.cf) << c.what;
    // beside it the ideal-gas volume of the same gamma
    const double gamma2 = r[13];
    EXPECT_NEAR(r[5], r[2] / WagnerPruss::chokedDensityRatio(gamma2), 1e-6 * r[5]) << c.what;
  }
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
