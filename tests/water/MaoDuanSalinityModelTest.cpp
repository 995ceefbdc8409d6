// Mao-Duan brine densities: pure water at m = 0, the reference volume at m_r, the densities of
// the seven chlorides recomputed from the published coefficient sets, and NaCl against the
// Spivey correlation and the standard partial molar volume of NaCl(aq).
#include "kaldux/water/MaoDuanSalinityModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "TempDir.h"
#include "fluid/CurveFiles.h"
#include "kaldux/water/WagnerPruss.h"
#include "water/BrineState.h"

using namespace kaldux;
using watertest::densityOf;

namespace {

constexpr double kM = 0.018015268;  // kg/mol

const DM_SystemType kSalts[] = {DM_NaCl, DM_LiCl, DM_CaCl2, DM_KCl, DM_MgCl2, DM_SrCl2, DM_BaCl2};

}  // namespace

// At m = 0 the solution is the water of the water model, for every salt.
TEST(MaoDuanSalinityModel, PureWaterAtZeroMolality)
{
  WagnerPruss water(kLiquid);
  water.calculateFromTP(350, 200, 0);
  const double rhoReference = kM / water.V;
  const double rhoSpivey = kM / WaterEOS::calculateSpiveyVolume(350, 200, nullptr);
  MaoDuanSalinityModel model(0), spivey(1);
  for (DM_SystemType salt : kSalts) {
    model.setSystemType(salt);
    spivey.setSystemType(salt);
    EXPECT_NEAR(densityOf(model, 350, 200, 0), rhoReference, 1e-12 * rhoReference) << salt;
    EXPECT_NEAR(densityOf(spivey, 350, 200, 0), rhoSpivey, 1e-12 * rhoSpivey) << salt;
  }
}

// At the reference molality the Debye-Hueckel and virial terms vanish: the solution holding
// 1 kg of water has the volume V_r of the coefficient set.
TEST(MaoDuanSalinityModel, ReferenceVolumeAtTheReferenceMolality)
{
  MaoDuanSalinityModel model(0);
  const double T = 320, P = 50;  // K, bar
  for (DM_SystemType salt : kSalts) {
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
// dielectric constant); the sets' validity ranges.
TEST(MaoDuanSalinityModel, DensitiesOfTheChlorides)
{
  struct Case {
    DM_SystemType salt;
    double at25C1bar, at100C200bar;  // kg/m3
    double mr, Tmax, PmaxMPa, mmax;
  };
  const Case cases[] = {
      {DM_NaCl, 1036.307045, 1004.392919, 6, 573.15, 100, 6},
      {DM_LiCl, 1020.434541, 991.6312126, 10, 564.15, 40, 10},
      {DM_CaCl2, 1081.919578, 1050.575851, 5, 523.15, 60, 6},
      {DM_KCl, 1041.367171, 1010.107914, 6, 543.15, 50, 4.5},
      {DM_MgCl2, 1070.316900, 1041.841539, 2, 543.15, 30, 3},
      {DM_SrCl2, 1126.803814, 1092.262679, 2, 473.15, 2, 2},
      {DM_BaCl2, 1169.146465, 1133.799436, 1.5, 473.15, 20, 1.6},
  };
  MaoDuanSalinityModel model(0);
  for (const Case& c : cases) {
    model.setSystemType(c.salt);
    EXPECT_NEAR(densityOf(model, 298.15, 1, 1), c.at25C1bar, 1e-6) << c.salt;
    EXPECT_NEAR(densityOf(model, 373.15, 200, 1), c.at100C200bar, 1e-6) << c.salt;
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

// The curve writers leave out the states without a density: at 600 K the liquid of IAPWS-95
// ends at its spinodal, 33.44 bar; below it the water model's solve gives the gas of 7 to
// 13 kg/m3 (or fails), from which the model made "brines" of flag 0.
TEST(MaoDuanSalinityModel, CurvesSkipTheStatesWithoutDensity)
{
  TempDir dir(true);
  MaoDuanSalinityModel model(0);
  model.calculate_rho_P_curves(600, 1, 20, 60, 1, "x");
  const auto rows = curvefiles::textRows("resx.txt");
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front()[1], 34);
  EXPECT_EQ(rows.back()[1], 60);
  EXPECT_EQ(rows.size(), 27u);
  for (const auto& row : rows) {
    EXPECT_GT(row[3], 500) << row[1];
    EXPECT_GT(row[4], 0) << row[1];
  }
}
