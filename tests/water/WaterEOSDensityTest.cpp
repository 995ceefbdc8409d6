// Density correlations of water and NaCl solutions against their closed forms and the
// reference model, the apparent-molal shift, and the printed comparisons.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "fluid/CurveFiles.h"
#include "kaldux/water/WagnerPruss.h"

using namespace kaldux;
using curvefiles::lines;
using curvefiles::numbers;

namespace {

constexpr double kM = 0.018015268;  // kg/mol

double spivey(double T, double P)
{
  return WaterEOS::calculateSpiveyVolume(T, P, nullptr);
}

// The liquid volume of the reference model at T (K) and P (bar), m3/mol.
double referenceVolume(double T, double P)
{
  WagnerPruss water(kLiquid);
  water.calculateFromTP(T, P, 0);
  return water.V;
}

}  // namespace

// Values of the three correlations (digits shown) at states where each coefficient matters.
TEST(WaterEOSDensity, CorrelationValues)
{
  struct Case {
    const char* what;
    double value, expected, tol;
  };
  const Case cases[] = {
      // the Kell numerator 0.01805153 (not the molar mass) puts it 0.1 % above water
      {"Kell at 25 C and 1 bar, cm3/mol", 1e6 * WaterEOS::calculateKellVolume(298.15, 1),
       18.0882, 1e-4},
      {"Kell at -10 C and 1000 bar", 1e6 * WaterEOS::calculateKellVolume(263.15, 1000),
       17.20396, 1e-5},
      {"Kell at 100 C and 2000 bar", 1e6 * WaterEOS::calculateKellVolume(373.15, 2000),
       17.39062, 1e-5},
      {"Spivey at 25 C and 1 bar", 1e6 * spivey(298.15, 1), 18.0641, 1e-4},
      {"Spivey at 200 C and 500 bar", 1e6 * spivey(473.15, 500), 20.08435, 1e-5},
      // saturated liquid water at 100 C: 1.04346 cm3/g (IAPWS-95)
      {"Haas at 100 C, pure water, cm3/g", WaterEOS::calculateHaasVolume(373.15, 0), 1.04338,
       1e-5},
      {"Haas at 200 C and 1 mol/kg", WaterEOS::calculateHaasVolume(473.15, 1), 1.09563, 1e-5},
      {"Haas at 300 C and 3 mol/kg", WaterEOS::calculateHaasVolume(573.15, 3), 1.077705, 1e-6},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(c.value, c.expected, c.tol) << c.what;
  EXPECT_NEAR(WaterEOS::calculateHaasVolume(373.15, 0) / (1e3 * referenceVolume(373.15, 1.01418) / kM),
              1, 2e-4);
}

// At or below 0 C the Kell density at one atmosphere is the constant 999.7288674246 kg/m3:
// the temperature enters through the compressibility alone.
TEST(WaterEOSDensity, KellBelowZeroCelsius)
{
  const double atm = 1.01325;
  for (double T : {273.15, 263.15, 253.15})
    EXPECT_DOUBLE_EQ(WaterEOS::calculateKellVolume(T, atm), 0.01805153 / 999.7288674246) << T;
  EXPECT_NE(WaterEOS::calculateKellVolume(263.15, 1000),
            WaterEOS::calculateKellVolume(253.15, 1000));
}

// Spivey: (dP/dV)_T as stated and as a difference, and the density at the reference pressure
// 828.48 bar the plain rational function of t.
TEST(WaterEOSDensity, SpiveyDerivativeAndReferencePressure)
{
  double dPdV = 0;
  WaterEOS::calculateSpiveyVolume(298.15, 1, &dPdV);
  EXPECT_NEAR(dPdV, -1.2312e14, 0.0001e14);
  for (const auto& [T, P] : {std::pair{298.15, 1.0}, std::pair{423.15, 800.0}}) {
    const double h = 1e-3;  // bar
    const double fd = 2 * h * 1e5 / (spivey(T, P + h) - spivey(T, P - h));
    WaterEOS::calculateSpiveyVolume(T, P, &dPdV);
    EXPECT_NEAR(dPdV, fd, 1e-6 * std::fabs(fd)) << T;
  }
  const double t = 50;
  const double rho0 = (1.038141022582 + 0.006501972326197 * t - 1.18732805767e-5 * t * t) /
                      (1 + 0.006431352544984 * t - 6.253822893485e-6 * t * t);
  EXPECT_NEAR(spivey(323.15, 828.4824883882), kM / (1000 * rho0), 1e-15);
}

// Both correlations follow the reference model's liquid within half a percent over their
// range (the Kell numerator alone makes 0.2 %).
TEST(WaterEOSDensity, CorrelationsFollowTheReferenceModel)
{
  WagnerPruss water(kLiquid);
  for (double T : {273.15, 323.15, 423.15, 473.15}) {
    for (double P : {1.0, 500.0, 2000.0}) {
      water.calculateFromTP(T, P, 0);
      EXPECT_NEAR(WaterEOS::calculateKellVolume(T, P) / water.V, 1, 5e-3) << T << " K " << P;
      EXPECT_NEAR(spivey(T, P) / water.V, 1, 5e-3) << T << " K " << P;
    }
  }
}

// The shift to the apparent-molal reference changes S, U, H, G and A only, and twice shifts
// twice.
TEST(WaterEOSDensity, ApparentMolalShift)
{
  WagnerPruss water(kLiquid);
  water.calculateFromTP(298.15, 1, 0);
  struct Field {
    double FluidPhase::*field;
    double shift;
  };
  const Field fields[] = {{&FluidPhase::S, 63.334986},
                          {&FluidPhase::U, -284141.0385},
                          {&FluidPhase::H, -287824.2785},
                          {&FluidPhase::G, -218301.21022424},
                          {&FluidPhase::A, -214638.89772424}};
  std::vector<double> before;
  for (const Field& f : fields)
    before.push_back(water.*f.field);
  const double Cp = water.Cp, V = water.V, P = water.P;
  water.convertToMolalApparent();
  water.convertToMolalApparent();
  for (size_t k = 0; k < std::size(fields); ++k)
    EXPECT_NEAR(water.*fields[k].field, before[k] + 2 * fields[k].shift, 1e-9 * 3e5) << k;
  EXPECT_EQ(water.Cp, Cp);
  EXPECT_EQ(water.V, V);
  EXPECT_EQ(water.P, P);
}

// Twelve high-pressure states into "extra" beside the model's state reports.
TEST(WaterEOSDensity, HighPressureExtrapolationFile)
{
  TempDir dir(true);
  WagnerPruss water(kLiquid);
  testing::internal::CaptureStdout();
  water.checkHighPTExtrapolation();
  const std::string reports = testing::internal::GetCapturedStdout();
  EXPECT_NE(reports.find("** T"), std::string::npos);
  const auto rows = curvefiles::textRows("extra");
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_EQ(rows[0][0], 523.15);
  EXPECT_EQ(rows[0][1], 50000);
  EXPECT_EQ(rows[0][3], 12.08);
  EXPECT_EQ(rows[11][1], 100000);
  EXPECT_EQ(rows[11][3], 12.49);
  for (const auto& r : rows) {
    ASSERT_EQ(r.size(), 5u);
    EXPECT_NEAR(r[4], 100 * (r[2] - r[3]) / r[3], 1e-5);
  }
  // the state at 1773.15 K and 1000 bar, and IAPWS-95 within 3 % of every reference volume
  EXPECT_NEAR(rows[8][2], 1e6 * referenceVolume(1773.15, 1000), 1e-5);
  for (const auto& r : rows)
    EXPECT_LT(std::fabs(r[4]), 3) << r[0] << " K " << r[1] << " bar";

  // the file cannot be written: reported, and the states are not computed
  std::filesystem::remove("extra");
  std::filesystem::create_directory("extra");
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  water.checkHighPTExtrapolation();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("extra"), std::string::npos);
}

// The steam-table comparison: twelve lines and the mean absolute deviation, which for
// IAPWS-95 stays within 1.5 % at these states.
TEST(WaterEOSDensity, SteamTableComparison)
{
  WagnerPruss water(kVapour);
  testing::internal::CaptureStdout();
  WaterEOS::compareNBSSteamTable(&water);
  const std::vector<std::string> out = lines(testing::internal::GetCapturedStdout());
  ASSERT_EQ(out.size(), 13u);
  EXPECT_EQ(out[0].substr(0, 2), "T ");
  EXPECT_NE(out[0].find("Dev(%)"), std::string::npos);
  double sum = 0;
  for (int k = 0; k < 12; ++k)
    sum += std::fabs(std::strtod(out[k].substr(out[k].rfind(' ')).c_str(), nullptr));
  ASSERT_EQ(out[12].substr(0, 5), "AADP ");
  const double aadp = std::strtod(out[12].c_str() + 5, nullptr);
  EXPECT_NEAR(aadp, sum / 12, 1e-4);
  EXPECT_LT(aadp, 1.5);

  testing::internal::CaptureStderr();
  WaterEOS::compareNBSSteamTable(nullptr);
  EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}

// A model compared with a second object of itself deviates nowhere; the tables of the
// correlations hold their deviations from the reference model.
TEST(WaterEOSDensity, ComparisonTables)
{
  WagnerPruss water(kLiquid), twin(kLiquid);
  testing::internal::CaptureStdout();
  water.compareWithEOS(&twin);
  std::vector<std::string> out = lines(testing::internal::GetCapturedStdout());
  ASSERT_EQ(out.size(), 1u + 43u);
  EXPECT_EQ(out[0].rfind("P(bar)\\ T(°C)", 0), 0u) << out[0];
  EXPECT_EQ(numbers(out[0].substr(14)).size(), 10u);
  EXPECT_EQ(numbers(out[43])[0], 10000);
  for (size_t k = 1; k < out.size(); ++k) {
    const std::vector<double> row = numbers(out[k]);
    ASSERT_EQ(row.size(), 11u) << out[k];
    for (size_t j = 1; j < row.size(); ++j)
      EXPECT_EQ(row[j], 0) << out[k];
  }

  struct Table {
    const char* what;
    void (WaterEOS::*print)();
    double (*correlation)(double, double);
    size_t temperatures;
    int column50C;  // column of 50 degrees C
  };
  const Table tables[] = {
      {"Kell", &WaterEOS::compareKellWithIUPAC, WaterEOS::calculateKellVolume, 6, 4},
      {"Spivey", &WaterEOS::compareSpiveyWithIUPAC, spivey, 8, 4}};
  for (const Table& t : tables) {
    testing::internal::CaptureStdout();
    (water.*t.print)();
    out = lines(testing::internal::GetCapturedStdout());
    ASSERT_EQ(out.size(), 1u + 21u) << t.what;
    EXPECT_EQ(numbers(out[0].substr(14)).size(), t.temperatures) << t.what;
    EXPECT_EQ(numbers(out[1])[0], -100) << t.what;
    EXPECT_EQ(numbers(out[21])[0], 2400) << t.what;
    for (size_t k = 1; k < out.size(); ++k)
      EXPECT_EQ(numbers(out[k]).size(), t.temperatures + 1) << t.what;
    // the row of 1 bar at 50 degrees C
    const double dev = numbers(out[2])[t.column50C];
    const double v = t.correlation(323.15, 1);
    const double ref = referenceVolume(323.15, 1);
    EXPECT_NEAR(dev, 100 * (v - ref) / ref, 1e-5) << t.what;
  }
}
