// Mao-Duan brine densities: pure water at m = 0, the reference volume at m_r, the densities of
// the seven chlorides recomputed from the published coefficient sets, and NaCl against the
// Spivey correlation and the standard partial molar volume of NaCl(aq).
#include "kaldux/water/MaoDuanSalinityModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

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

// The comparison with the table: with no table shipped every table density is "nan" and no
// point is counted.
TEST(MaoDuanSalinityModel, ComparisonWithThePotterBrownTable)
{
  MaoDuanSalinityModel model(0);
  testing::internal::CaptureStdout();
  model.compare_with_Potter_Brown();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.rfind("           m      T (°C)      P (bar) rho_Mao (kg/m3) rho_Pot (kg/m3)     "
                      "dev (%%) \n\n",
                      0),
            0u);
  // pure water at 100 bar, the table's 1.001467 g/cm3
  EXPECT_NE(out.find("    0.000000    25.000000   100.000000  1001.46"), std::string::npos);
  EXPECT_NE(out.find("    6.000000   300.000000  1000.000000 "), std::string::npos);
  const std::string tail = "n 0 dev nan\n";
  ASSERT_GE(out.size(), tail.size());
  EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
  // 13 molalities, 12 temperatures, 10 pressures; the table's columns "nan"
  size_t rows = 0, nanRows = 0;
  for (size_t at = 0; (at = out.find('\n', at)) != std::string::npos; ++at) {
    const size_t start = out.rfind('\n', at - 1);
    const std::string line = out.substr(start == std::string::npos ? 0 : start + 1,
                                        at - (start == std::string::npos ? 0 : start + 1));
    if (line.size() > 70 && line.find("rho") == std::string::npos) {
      ++rows;
      if (line.substr(line.size() - 25) == "         nan          nan")
        ++nanRows;
    }
  }
  EXPECT_EQ(rows, 13u * 12u * 10u);
  EXPECT_EQ(nanRows, rows);
}
