// Mao-Duan brine densities: pure water at m = 0, the reference volume at m_r, the densities of
// the seven chlorides recomputed from the published coefficient sets, and NaCl against the
// Spivey correlation and the standard partial molar volume of NaCl(aq).
#include "kaldux/water/MaoDuanSalinityModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "TempDir.h"
#include "fluid/CurveFiles.h"
#include "kaldux/water/SpiveyDensityModel.h"
#include "kaldux/water/WagnerPruss.h"
#include "water/BrineState.h"

using namespace kaldux;
using watertest::densityOf;

namespace {

constexpr double kM = 0.018015268;  // kg/mol

const DM_SystemType kSalts[] = {DM_NaCl, DM_LiCl, DM_CaCl2, DM_KCl, DM_MgCl2, DM_SrCl2, DM_BaCl2};

}  // namespace

// At m = 0 the solution is the water of the water model, for every salt (at 20 bar, inside
// every set's range).
TEST(MaoDuanSalinityModel, PureWaterAtZeroMolality)
{
  WagnerPruss water(kLiquid);
  water.calculateFromTP(350, 20, 0);
  const double rhoReference = kM / water.V;
  const double rhoSpivey = kM / WaterEOS::calculateSpiveyVolume(350, 20, nullptr);
  MaoDuanSalinityModel model(0), spivey(1);
  for (DM_SystemType salt : kSalts) {
    model.setSystemType(salt);
    spivey.setSystemType(salt);
    EXPECT_NEAR(densityOf(model, 350, 20, 0), rhoReference, 1e-12 * rhoReference) << salt;
    EXPECT_NEAR(densityOf(spivey, 350, 20, 0), rhoSpivey, 1e-12 * rhoSpivey) << salt;
  }
}

// At the reference molality the Debye-Hueckel and virial terms vanish: the solution holding
// 1 kg of water has the volume V_r of the coefficient set. KCl's m_r, 6 mol/kg, lies beyond
// its range (4.5 mol/kg).
TEST(MaoDuanSalinityModel, ReferenceVolumeAtTheReferenceMolality)
{
  MaoDuanSalinityModel model(0);
  const double T = 320, P = 20;  // K, bar
  for (DM_SystemType salt : kSalts) {
    if (salt == DM_KCl)
      continue;
    model.setSystemType(salt);
    const double mr = model.referenceMolality;
    densityOf(model, T, P, mr);
    const double* c = model.c;
    const double Pm = P * 0.1;  // MPa
    const double Vr = c[0] + c[1] * T + c[2] * T * T + c[3] * T * T * T +
                      Pm * (c[4] + c[5] * T + c[6] * T * T + c[7] * T * T * T);
    const double Vsol = model.specificVolume * 1e6 * (1 + mr * model.saltMolarMass);
    EXPECT_NEAR(Vsol, Vr, 1e-9 * Vr) << salt;
    EXPECT_NEAR(model.V, model.meanMolarMass / model.density, 1e-20) << salt;
    EXPECT_EQ(model.m_M, model.nu_M * mr) << salt;
    EXPECT_EQ(model.m_X, model.nu_X * mr) << salt;
  }
}

// Densities at 1 mol/kg with water from the reference model, recomputed from the published
// coefficient sets (with the model's water volume, compressibility and Bradley-Pitzer
// dielectric constant; the water's density is IAPWS-95's, python3-iapws 997.047039 and
// 967.438384 kg/m3 at 25 C and 1 bar and at 100 C and 200 bar); the sets' validity ranges.
// SrCl2 ends at 2 MPa: no density at 200 bar.
TEST(MaoDuanSalinityModel, DensitiesOfTheChlorides)
{
  struct Case {
    DM_SystemType salt;
    double at25C1bar, at100C200bar;  // kg/m3
    double mr, Tmax, PmaxMPa, mmax;
  };
  const Case cases[] = {
      {DM_NaCl, 1036.307047, 1004.392892, 6, 573.15, 100, 6},
      {DM_LiCl, 1020.434543, 991.631185, 10, 564.15, 40, 10},
      {DM_CaCl2, 1081.919583, 1050.575829, 5, 523.15, 60, 6},
      {DM_KCl, 1041.367172, 1010.107888, 6, 543.15, 50, 4.5},
      {DM_MgCl2, 1070.316902, 1041.841524, 2, 543.15, 30, 3},
      {DM_SrCl2, 1126.803816, std::nan(""), 2, 473.15, 2, 2},
      {DM_BaCl2, 1169.146467, 1133.799425, 1.5, 473.15, 20, 1.6},
  };
  MaoDuanSalinityModel model(0);
  for (const Case& c : cases) {
    model.setSystemType(c.salt);
    EXPECT_NEAR(densityOf(model, 298.15, 1, 1), c.at25C1bar, 1e-6) << c.salt;
    if (std::isnan(c.at100C200bar)) {
      EXPECT_TRUE(std::isnan(densityOf(model, 373.15, 200, 1))) << c.salt;
      EXPECT_EQ(model.errorflag, 1) << c.salt;
    } else {
      EXPECT_NEAR(densityOf(model, 373.15, 200, 1), c.at100C200bar, 1e-6) << c.salt;
    }
    EXPECT_EQ(model.referenceMolality, c.mr) << c.salt;
    EXPECT_EQ(model.Tmax, c.Tmax) << c.salt;
    EXPECT_DOUBLE_EQ(model.Pmax, 1e6 * c.PmaxMPa) << c.salt;
    EXPECT_DOUBLE_EQ(model.Pmin, 1e5) << c.salt;
    EXPECT_EQ(model.maximumMolality, c.mmax) << c.salt;
  }
}

// NaCl at 25 C and 1 bar: 997.047, 1036.307 and 1194.053 kg/m3 at 0, 1 and 6 mol/kg, and the
// standard partial molar volume of NaCl(aq), 16.6 cm3/mol. The water base class's shortcut
// takes its water from the Spivey correlation of pure water.
TEST(MaoDuanSalinityModel, SodiumChlorideAt25C)
{
  MaoDuanSalinityModel model(0), spiveyWater(1);
  struct Case {
    double m, rho;
  };
  for (const Case& c : {Case{0, 997.047}, Case{1, 1036.307}, Case{6, 1194.053}}) {
    EXPECT_NEAR(densityOf(model, 298.15, 1, c.m), c.rho, 1e-6 * c.rho) << c.m;
    EXPECT_EQ(WaterEOS::calculate_Mao_Duan_density(298.15, 1, c.m),
              densityOf(spiveyWater, 298.15, 1, c.m))
        << c.m;
  }
  densityOf(model, 298.15, 1, 1);
  EXPECT_NEAR(model.Vphi, 16.6, 0.15);
}

// Flag 2 has no water: 0, and nothing changes. NaCl of the Spivey correlation keeps the
// previous coefficient set.
TEST(MaoDuanSalinityModel, NoWaterModelAndSpiveyType)
{
  MaoDuanSalinityModel model(0);
  const double rho = densityOf(model, 298.15, 1, 1);
  const double V = model.V;
  model.setWaterModelFlag(2);
  EXPECT_EQ(densityOf(model, 350, 100, 3), 0);
  EXPECT_EQ(model.density, rho);
  EXPECT_EQ(model.V, V);

  model.setWaterModelFlag(0);
  model.setSystemType(DM_LiCl);
  const double c0 = model.c[0];
  model.setSystemType(DM_NaClSpivey);
  EXPECT_EQ(model.saltMolarMass, 0.058443);
  EXPECT_EQ(model.c[0], c0);
  EXPECT_EQ(model.referenceMolality, 10);
}

// The comparison with the table: with no table shipped it says so and prints no rows.
TEST(MaoDuanSalinityModel, ComparisonWithThePotterBrownTable)
{
  MaoDuanSalinityModel model(0);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  model.compare_with_Potter_Brown();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_NE(err.find("Potter-Brown density table is missing"), std::string::npos) << err;
}

// Beyond its range the model has no density: where the reference water gives a root on the
// gas side (800 K, 100 bar: 29 kg/m3, which made a "brine" of 48 kg/m3), where the dielectric
// constant of Bradley and Pitzer is no number (650 and 700 K at 100 bar) or the virial terms
// diverge (647 K). errorflag 1 and NaN, and the next state inside the range clears the flag.
TEST(MaoDuanSalinityModel, NoDensityBeyondItsRange)
{
  struct Case {
    const char* what;
    int flag;  // water model
    double T, P, m;  // K, bar, mol/kg
  };
  const Case cases[] = {{"gas-side water, 800 K, 100 bar", 0, 800, 100, 2},
                        {"gas-side water, 1000 K, 500 bar", 0, 1000, 500, 1},
                        {"no dielectric constant, 650 K, 100 bar", 0, 650, 100, 1},
                        {"no dielectric constant, 1000 K, 3000 bar", 0, 1000, 3000, 1},
                        {"Spivey water, no dielectric constant", 1, 700, 100, 1},
                        {"virial terms at 647 K", 0, 647, 300, 1},
                        {"virial terms at 227 K, Spivey water", 1, 227, 100, 1}};
  for (const Case& c : cases) {
    MaoDuanSalinityModel model(c.flag);
    model.errorflag = 0;
    EXPECT_TRUE(std::isnan(densityOf(model, c.T, c.P, c.m))) << c.what;
    EXPECT_EQ(model.errorflag, 1) << c.what;
    EXPECT_TRUE(std::isnan(model.V)) << c.what;
    EXPECT_TRUE(std::isnan(model.Vphi)) << c.what;
    const double rho = densityOf(model, 298.15, 1, 1);
    EXPECT_EQ(model.errorflag, 0) << c.what;
    EXPECT_NEAR(rho, 1036.3, 0.5) << c.what;
  }
  // a water-model flag without water: 0, and the flag set
  MaoDuanSalinityModel model(2);
  EXPECT_EQ(densityOf(model, 298.15, 1, 1), 0);
  EXPECT_EQ(model.errorflag, 1);
}

// A brine below the pressure where it boils is no liquid: 1 mol/kg NaCl gave 761.63 kg/m3 at
// 573.15 K and 1 bar (water there is steam of 0.379 kg/m3). The brine boils near 82.6 bar at
// 573.15 K and 15.0 bar at 473.15 K (the saturation pressure of IAPWS-95 lowered by the water
// activity of about 0.965): above it a density, below it none (errorflag 1, NaN and one message
// for the object). The liquid's density beside the correlation of Spivey, McCain and North
// (within 0.1 %, up to its 548 K).
TEST(MaoDuanSalinityModel, NoLiquidBelowTheBoilingPressure)
{
  struct Case {
    double T, P;  // K, bar
    bool liquid;
  };
  const Case cases[] = {{573.15, 1, false},    {573.15, 80, false},  {573.15, 90, true},
                        {523.15, 50, true},    {473.15, 14.8, false}, {473.15, 15.2, true},
                        {373.15, 1.5, true}};
  MaoDuanSalinityModel model(0);
  SpiveyDensityModel spivey;
  testing::internal::CaptureStderr();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.T << " K, " << c.P << " bar");
    const double rho = densityOf(model, c.T, c.P, 1);
    EXPECT_EQ(model.errorflag, c.liquid ? 0 : 1);
    if (!c.liquid) {
      EXPECT_TRUE(std::isnan(rho)) << rho;
      continue;
    }
    EXPECT_TRUE(std::isfinite(rho) && rho > 700) << rho;
    if (c.T < 548) {
      EXPECT_NEAR(rho, densityOf(spivey, c.T, c.P, 1), 1e-3 * rho);
    }
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("Mao-Duan brine density: no density at 573.15 K, 1 bar and 1 mol/kg"),
            std::string::npos)
      << said;
  EXPECT_EQ(said.find("no density", said.find("no density") + 1), std::string::npos) << said;
}

// The validity range of the salt's set, ends included: inside, a finite positive density and
// errorflag 0 (the pure water of IAPWS-95 at m = 0); outside, no density. Beyond it the fit
// diverged (NaCl at 700 K and 604 bar: 25552 kg/m3; at 650 K the density fell with pressure
// from 1293 to 303 kg/m3) with the flag clear.
TEST(MaoDuanSalinityModel, ValidityRangeOfTheSaltSet)
{
  struct Case {
    DM_SystemType salt;
    int flag;        // water model
    double T, P, m;  // K, bar, mol/kg
    bool inside;
  };
  const Case cases[] = {
      {DM_NaCl, 0, 273.15, 1, 0, true},
      {DM_NaCl, 0, 573.15, 1000, 6, true},
      {DM_NaCl, 1, 573.15, 1000, 6, true},
      {DM_NaCl, 0, 273.15 + 300, 1000, 0, true},  // degrees C converted
      {DM_LiCl, 0, 564.15, 400, 10, true},
      {DM_SrCl2, 0, 298.15, 20, 2, true},
      {DM_BaCl2, 0, 473.15, 200, 1.6, true},
      {DM_NaCl, 0, 700, 604, 1, false},
      {DM_NaCl, 1, 700, 604, 1, false},
      {DM_NaCl, 0, 650, 1000, 1, false},
      {DM_NaCl, 0, 650, 2000, 1, false},
      {DM_NaCl, 0, 573.2, 500, 1, false},
      {DM_NaCl, 0, 273.1, 500, 1, false},
      {DM_NaCl, 0, 400, 0.99, 1, false},
      {DM_NaCl, 0, 400, 1001, 1, false},
      {DM_NaCl, 0, 400, 500, 6.01, false},
      {DM_NaCl, 0, 400, 500, -0.1, false},
      {DM_NaCl, 0, std::nan(""), 500, 1, false},
      {DM_LiCl, 0, 400, 401, 1, false},
      {DM_CaCl2, 0, 530, 100, 1, false},
      {DM_KCl, 0, 400, 100, 5, false},
      {DM_MgCl2, 1, 400, 301, 1, false},
      {DM_SrCl2, 0, 290, 10, 1, false},
      {DM_SrCl2, 0, 350, 21, 1, false},
      {DM_BaCl2, 0, 350, 100, 1.7, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.salt << " flag " << c.flag << ", " << c.T << " K, "
                                    << c.P << " bar, " << c.m << " mol/kg");
    MaoDuanSalinityModel model(c.flag);
    model.setSystemType(c.salt);
    model.errorflag = c.inside ? 1 : 0;
    const double rho = densityOf(model, c.T, c.P, c.m);
    if (c.inside) {
      EXPECT_EQ(model.errorflag, 0);
      EXPECT_TRUE(std::isfinite(rho) && rho > 500 && rho < 1500) << rho;
      EXPECT_TRUE(std::isfinite(model.Vphi));
      if (c.m == 0 && c.flag == 0) {
        WagnerPruss water(kLiquid);
        water.calculateFromTP(c.T, c.P, 0);
        EXPECT_NEAR(rho, kM / water.V, 1e-9 * rho);
      }
    } else {
      EXPECT_EQ(model.errorflag, 1);
      EXPECT_TRUE(std::isnan(rho)) << rho;
      EXPECT_TRUE(std::isnan(model.V));
      EXPECT_TRUE(std::isnan(model.specificVolume));
      EXPECT_TRUE(std::isnan(model.Vphi));
    }
  }
}

// The curve writers leave out the states without a density: beyond the end of the range
// (NaCl: 1000 bar, 573.15 K) and a whole curve beyond it (600 K, where below the spinodal of
// the IAPWS-95 liquid, 33.44 bar, the water model's gas made "brines" of 7 to 13 kg/m3).
TEST(MaoDuanSalinityModel, CurvesSkipTheStatesWithoutDensity)
{
  TempDir dir(true);
  MaoDuanSalinityModel model(0);
  model.calculate_rho_P_curves(500, 1, 990, 1010, 1, "p");
  const auto rows = curvefiles::textRows("resp.txt");
  ASSERT_EQ(rows.size(), 11u);
  EXPECT_EQ(rows.front()[1], 990);
  EXPECT_EQ(rows.back()[1], 1000);
  for (const auto& row : rows) {
    EXPECT_GT(row[3], 900) << row[1];
    EXPECT_GT(row[4], 0) << row[1];
  }
  model.calculate_isobar(1, 500, 570, 580, 1, "t");
  const auto isobar = curvefiles::textRows("rest.txt");
  ASSERT_EQ(isobar.size(), 4u);
  EXPECT_EQ(isobar.back()[0], 573);

  model.calculate_rho_P_curves(600, 1, 20, 60, 1, "x");
  EXPECT_TRUE(curvefiles::textRows("resx.txt").empty());
}
