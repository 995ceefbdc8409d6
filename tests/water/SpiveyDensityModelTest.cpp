// Spivey brine densities: values recomputed from the published constants, the reference
// pressure 70 MPa, agreement with the Mao-Duan model and of its pure water with IAPWS-95, and
// the comparison files.
#include "kaldux/water/SpiveyDensityModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "TempDir.h"
#include "fluid/CurveFiles.h"
#include "kaldux/water/MaoDuanSalinityModel.h"
#include "kaldux/water/WagnerPruss.h"
#include "water/BrineState.h"

using namespace kaldux;
using watertest::densityOf;

// At 70 MPa the compressibility factor is 1 and the density is the brine's at the reference
// pressure; elsewhere the logarithmic integral.
TEST(SpiveyDensityModel, Densities)
{
  struct Case {
    const char* what;
    double T, P, m, rho;  // K, bar, mol/kg, kg/m3
  };
  const Case cases[] = {
      {"water at 25 C and 1 bar", 298.15, 1, 0, 997.0190364},
      {"1 mol/kg at 25 C and 1 bar", 298.15, 1, 1, 1036.218145},
      {"6 mol/kg at 25 C and 1 bar", 298.15, 1, 6, 1194.137378},
      {"3 mol/kg at 150 C and 500 bar", 423.15, 500, 3, 1047.760503},
      {"2 mol/kg at 250 C and 70 MPa", 523.15, 700, 2, 940.6116716},
      {"5 mol/kg at 100 C and 70 MPa", 373.15, 700, 5, 1146.604736},
  };
  SpiveyDensityModel brine;
  EXPECT_EQ(brine.systemType, DM_NaClSpivey);
  EXPECT_EQ(brine.saltMolarMass, 0.058443);
  for (const Case& c : cases)
    EXPECT_NEAR(densityOf(brine, c.T, c.P, c.m), c.rho, 1e-6) << c.what;

  // the molar volume of the solution from its mean molar mass (what the curve files write),
  // the specific volume; no partial molar volume of the salt
  brine.Vphi = 3.5;
  const double rho = densityOf(brine, 350, 100, 2);
  EXPECT_EQ(brine.errorflag, 0);
  const double x = 0.018015268 * 2 / (1 + 0.018015268 * 2);
  EXPECT_NEAR(brine.V, (x * 0.058443 + (1 - x) * 0.018015268) / rho, 1e-18);
  EXPECT_NEAR(brine.specificVolume, 1 / rho, 1e-18);
  EXPECT_EQ(brine.Vphi, 3.5);
}

// Two published brine models agree within 0.01 % at 25 C; the correlation's pure water
// follows IAPWS-95 within 0.15 % from 0 to 275 C and 1 to 2000 bar where water is liquid (at
// 1 bar up to 50 C: above it the correlation has no liquid there, which the reference's
// superheated liquid stood beside).
TEST(SpiveyDensityModel, AgreesWithOtherModels)
{
  SpiveyDensityModel brine;
  MaoDuanSalinityModel maoDuan(0);
  for (double m : {0.5, 1.0, 3.0, 6.0})
    EXPECT_NEAR(densityOf(brine, 298.15, 1, m) / densityOf(maoDuan, 298.15, 1, m), 1, 1e-4) << m;
  WagnerPruss water(kLiquid);
  for (double T : {273.15, 323.15, 423.15, 523.15, 548.15}) {
    for (double P : {1.0, 100.0, 1000.0, 2000.0}) {
      if (P == 1 && T > 373)
        continue;
      water.calculateFromTP(T, P, 0);
      EXPECT_NEAR(densityOf(brine, T, P, 0) / (0.018015268 / water.V), 1, 1.5e-3)
          << T << " K " << P << " bar";
    }
  }
}

TEST(SpiveyDensityModel, ComparisonFiles)
{
  TempDir dir(true);
  SpiveyDensityModel brine;
  brine.compare_with_model(2);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

  // beside the shipped Potter-Brown table, which has no values: said, no file
  testing::internal::CaptureStderr();
  brine.compare_with_model(0);
  const std::string missing = testing::internal::GetCapturedStderr();
  EXPECT_NE(missing.find("Potter-Brown density table is missing"), std::string::npos) << missing;
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

  // files that cannot be written: reported, nothing compared
  std::filesystem::create_directory("res1.txt");
  std::filesystem::create_directory("res.text");
  testing::internal::CaptureStderr();
  brine.compare_with_model(1);
  brine.compare_with_Wagner_Pruss();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("res1.txt"), std::string::npos);
  EXPECT_NE(err.find("res.text"), std::string::npos);
}

// The range of the correlation, 0 to 275 degrees C, 0.1 to 200 MPa and 0 to 6 mol/kg, ends
// included, the brine a liquid: inside, a finite positive density and errorflag 0, pure water
// within 0.15 % of IAPWS-95 and 2 mol/kg within 0.3 % of the Mao-Duan model; outside, no
// density. Beyond it the fit gave 616 kg/m3 at 800 K and 100 bar (water there: 29 kg/m3) and
// 530 kg/m3 at 200 K; below the pressure where the brine boils 907 kg/m3 at 473.15 K and 1 bar
// for 1 mol/kg (it boils near 15 bar), and at 548.15 K and 1 bar (water boils at 59.6 bar).
TEST(SpiveyDensityModel, ValidityRange)
{
  struct Case {
    double T, P, m;  // K, bar, mol/kg
    bool inside;
  };
  const Case cases[] = {
      {273.15, 1, 0, true},         {548.15, 2000, 0, true},    {273.15 + 275, 60, 0, true},
      {548.15, 50, 6, true},        {273.15, 2000, 6, true},    {473.15, 500, 2, true},
      {473.15, 15.2, 1, true},      {473.15, 14.8, 1, false},   {473.15, 1, 1, false},
      {273.15 + 275, 1, 0, false},  {548.15, 1, 6, false},      {548.15, 45, 6, false},
      {800, 100, 0, false},         {800, 100, 1, false},       {200, 1, 0, false},
      {200, 1, 2, false},           {549, 500, 1, false},       {273, 500, 1, false},
      {400, 0.99, 1, false},        {400, 2001, 1, false},      {400, 500, 6.01, false},
      {400, 500, -0.1, false},      {400, std::nan(""), 1, false},
  };
  SpiveyDensityModel brine;
  MaoDuanSalinityModel maoDuan(0);
  WagnerPruss water(kLiquid);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.T << " K, " << c.P << " bar, " << c.m << " mol/kg");
    brine.errorflag = c.inside ? 1 : 0;
    const double rho = densityOf(brine, c.T, c.P, c.m);
    if (!c.inside) {
      EXPECT_EQ(brine.errorflag, 1);
      EXPECT_TRUE(std::isnan(rho)) << rho;
      EXPECT_TRUE(std::isnan(brine.V));
      EXPECT_TRUE(std::isnan(brine.specificVolume));
      continue;
    }
    EXPECT_EQ(brine.errorflag, 0);
    ASSERT_TRUE(std::isfinite(rho) && rho > 0) << rho;
    if (c.m == 0) {
      water.calculateFromTP(c.T, c.P, 0);
      EXPECT_NEAR(rho / (0.018015268 / water.V), 1, 1.5e-3);
    } else if (c.m == 2) {
      EXPECT_NEAR(rho / densityOf(maoDuan, c.T, c.P, c.m), 1, 3e-3);
    }
  }
}

// The curve files hold the molar volume of the solution (it was 0 in every row), and beyond
// the correlation's range, where its density turns negative (700 K at 100 bar), there is no
// density: errorflag 1 and NaN, and the curve leaves those states out.
TEST(SpiveyDensityModel, CurveFilesAndStatesWithoutDensity)
{
  TempDir dir(true);
  SpiveyDensityModel brine;
  brine.calculate_isobar(2, 100, 298.15, 300.15, 1, "s");
  const auto rows = curvefiles::textRows("ress.txt");
  ASSERT_EQ(rows.size(), 3u);
  const double x = 0.018015268 * 2 / (1 + 0.018015268 * 2);
  const double M = x * 0.058443 + (1 - x) * 0.018015268;  // kg/mol
  for (const auto& row : rows)
    EXPECT_NEAR(row[4], 1e6 * M / densityOf(brine, row[0], 100, 2), 1e-6) << row[0];

  brine.errorflag = 0;
  EXPECT_TRUE(std::isnan(densityOf(brine, 700, 100, 1)));
  EXPECT_EQ(brine.errorflag, 1);
  EXPECT_TRUE(std::isnan(brine.V));
  EXPECT_NEAR(densityOf(brine, 298.15, 1, 1), 1036.218145, 1e-6);
  EXPECT_EQ(brine.errorflag, 0);

  brine.calculate_isobar(1, 100, 640, 720, 1, "n");
  for (const auto& row : curvefiles::textRows("resn.txt")) {
    EXPECT_GT(row[3], 0) << row[0];
    EXPECT_GT(row[4], 0) << row[0];
  }
}
