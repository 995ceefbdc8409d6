// The isotherm writers of the equilibrium objects: composition sweeps of bubble points (their
// bounds, their step control and Raoult's law in closed form), pressure sweeps of flashes on
// the equation-of-state equilibrium, every row re-evaluated, and the IGOR rename lines.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TempDir.h"
#include "fluid/CurveFiles.h"
#include "kaldux/vle/IdealMixture.h"
#include "vle/EquilibriumSystems.h"

using namespace kaldux;
using equilibria::quietly;
using equilibria::System;

namespace {

// Raoult's law: Clapeyron lines of CO2 and CH4, the Antoine equation of C3H8 (Pa).
double clapeyron(double Tc, double Pc, double Tb, double Pb, double T)
{
  return Pb * std::exp(std::log(Pc / Pb) * (1 / T - 1 / Tb) / (1 / Tc - 1 / Tb));
}
double psat(int i, double T)
{
  switch (i) {
  case 0:
    return clapeyron(304.21, 7382500, 185.0, 101325, T);
  case 1:
    return clapeyron(190.55, 4595500, 116.65, 101325, T);
  default:
    return std::pow(10, 6.84343 - 818.54 / (248.677 + T - 273.15)) * 101325 / 760;
  }
}

// An object whose first calculation succeeds and every later one fails; it records the bulk
// fraction of component 0 of every call.
class FailsAfterTheFirst : public VLE {
public:
  void calculateVLE() override
  {
    z0.push_back(z[0]);
    error_flag = z0.size() == 1 ? 0 : 1;
  }
  std::vector<double> z0;
};

std::vector<std::string> fileLines(const std::string& path)
{
  return curvefiles::lines(curvefiles::readFile(path));
}


}  // namespace

// Each failed point halves the step, which never grows again; the twentieth halving (below
// 1e-6) ends the sweep with error 1. The suffix and the names enter the rename lines with
// letters, digits and '_' only.
TEST(VLEIsothermWriters, StepControlOfTheCompositionSweep)
{
  TempDir dir;
  FailsAfterTheFirst v;
  v.number_of_components(2);
  v.add_components("CO2", "CH-4");
  const std::string path = dir.file("iso.itx");
  const std::string err = quietly([&] {
    v.calculate_an_isotherm_of_the_binary_system(path.c_str(), 250, 0.5, 0.1, 0, 0, "a b");
  });
  EXPECT_NE(err.find("\"CH-4\" written as CH_4"), std::string::npos) << err;
  EXPECT_NE(err.find("\"a b\" written as a_b"), std::string::npos) << err;
  ASSERT_EQ(v.z0.size(), 21u);
  EXPECT_EQ(v.error_flag, 1);
  EXPECT_EQ(v.step_factor, std::ldexp(1.0, -20));
  EXPECT_EQ(v.z0[0], 0.5);
  for (size_t k = 1; k < v.z0.size(); ++k)
    EXPECT_DOUBLE_EQ(v.z0[k], 0.5 + 0.1 * std::ldexp(1.0, 1 - static_cast<int>(k)));
  const std::vector<std::string> expected = {
      "IGOR", "", "WAVES T     Pr  xCO2     xCH_4      yCO2     yCH_4      Vl Vv ic", "BEGIN",
      // the object leaves T, P, x and y as they were; no models: no volumes
      "0.000000000 0.000000000 0.000000000 0.000000000 0.000000000 0.000000000 nan nan 2", "END",
      "x rename T, Ta_b", "x rename Pr, Pra_b", "x rename Vl, Vla_b", "x rename Vv, Vva_b",
      "x rename ic, ica_b", "x rename xCO2, xCO2a_b", "x rename yCO2, yCO2a_b",
      "x rename xCH_4, xCH_4a_b", "x rename yCH_4, yCH_4a_b"};
  EXPECT_EQ(fileLines(path), expected);
}

// With Raoult's law the bubble pressure of a bulk composition is sum z_i Psat_i. The binary
// sweep stops before a fraction would pass 1.001; the pseudo-binary sweep keeps the ratio of its
// first two components and stops before the third would fall below -0.001.
TEST(VLEIsothermWriters, CompositionSweepsOfRaoultsLaw)
{
  TempDir dir;
  {
    IdealMixture v;
    v.number_of_components(2);
    v.add_components("CO2", "CH4");
    const std::string path = dir.file("bin.itx");
    quietly([&] {
      v.calculate_an_isotherm_of_the_binary_system(path.c_str(), 250, 0.5, 0.2, 0, 0, "R");
    });
    EXPECT_EQ(v.error_flag, 0);
    const std::vector<std::vector<double>> rows = curvefiles::textRows(path);
    ASSERT_EQ(rows.size(), 3u);
    for (size_t k = 0; k < rows.size(); ++k) {
      const std::vector<double>& r = rows[k];
      ASSERT_EQ(r.size(), 9u);
      EXPECT_NEAR(r[2], 0.5 + 0.2 * static_cast<double>(k), 1e-12);
      const double P = r[2] * psat(0, 250) + r[3] * psat(1, 250);
      EXPECT_NEAR(r[1], P * 1e-5, 1e-6 * P * 1e-5);
      EXPECT_NEAR(r[4], r[2] * psat(0, 250) / P, 1e-6);
      EXPECT_EQ(r[8], k == 0 ? 2 : 0);  // the initialization mode
    }
  }
  {
    IdealMixture v;
    v.number_of_components(3);
    v.add_components("CO2", "CH4", "C3H8");
    const std::string path = dir.file("pseudo.itx");
    quietly([&] {
      v.calculate_an_isotherm_of_the_pseudo_binary_system(path.c_str(), 250, 0.5, 0.4, 0.2, 0, 0,
                                                          "Q");
    });
    EXPECT_EQ(v.pseudo_ratio, 0.4);
    const std::vector<std::string> lines = fileLines(path);
    ASSERT_EQ(lines.size(), 3u + 3 + 1 + 11);
    EXPECT_EQ(lines[1], "WAVES  T   Pr xCO2     xCH4     xC3H8      yCO2     yCH4     yC3H8      "
                        "Vl Vv ic");
    EXPECT_NE(lines[4][0], ' ');
    EXPECT_EQ(lines[5][0], ' ');  // a blank follows the newline of the later rows
    EXPECT_EQ(lines[6], " END");
    EXPECT_EQ(lines[7], "x rename T, TQ");
    EXPECT_EQ(lines.back(), "x rename yC3H8, yC3H8Q");
    for (size_t k = 0; k < 3; ++k) {
      const std::vector<double> r = curvefiles::numbers(lines[3 + k]);
      ASSERT_EQ(r.size(), 11u);
      const double X = 0.5 + 0.2 * static_cast<double>(k);
      EXPECT_NEAR(r[2], 0.6 * X, 1e-12);
      EXPECT_NEAR(r[3], 0.4 * X, 1e-12);
      EXPECT_NEAR(r[4], 1 - X, 1e-12);
      double P = 0;
      for (int i = 0; i < 3; ++i)
        P += r[2 + static_cast<size_t>(i)] * psat(i, 250);
      EXPECT_NEAR(r[1], P * 1e-5, 1e-6 * P * 1e-5);
    }
  }
}

// The binary sweep on the equation-of-state equilibrium, from the reference flash's bulk CO2
// fraction towards pure CO2: every row a bubble point with x = z, the last ones crowding
// towards the pure component, where the two phases become one and the points fail.
TEST(VLEIsothermWriters, CompositionSweepOfTheEquationOfState)
{
  TempDir dir;
  System s;
  const std::string path = dir.file("ifp.itx");
  quietly([&] {
    s.e.VLE::calculate_an_isotherm_of_the_binary_system(path.c_str(), 250, 0.85, 0.05, 0, 0, "E");
  });
  EXPECT_EQ(s.e.error_flag, 1);
  const std::vector<std::vector<double>> rows = curvefiles::textRows(path);
  ASSERT_GE(rows.size(), 4u);
  for (size_t k = 0; k < rows.size(); ++k) {
    SCOPED_TRACE(k);
    const std::vector<double>& r = rows[k];
    ASSERT_EQ(r.size(), 9u);
    if (k < 3)
      EXPECT_NEAR(r[2], 0.85 + 0.05 * static_cast<double>(k), 1e-9);
    else
      EXPECT_GT(r[2], rows[k - 1][2]);
    equilibria::expectEquilibrium(equilibria::co2ch4(), r[0], r[1], {r[2], r[3]}, {r[4], r[5]});
  }
  EXPECT_GT(rows.back()[2], 0.999);
}

// Flashes at rising pressure from the reference flash (1 bar steps): every row an equilibrium at
// its pressure, 1 bar above the one before while the first attempts succeed, until the bulk
// composition turns liquid near 43 bar; the IGOR form renames its waves after the file.
TEST(VLEIsothermWriters, PressureSweeps)
{
  TempDir dir;
  {
    System s;
    s.referenceFlash();
    ASSERT_EQ(s.e.error_flag, 0);
    const std::string path = dir.file("flashiso.txt");
    quietly([&] { s.e.flash_isotherm(path.c_str(), 250, 1, 0.85, equilibria::kNV); });
    const std::vector<std::vector<double>> rows = curvefiles::textRows(path);
    ASSERT_GE(rows.size(), 3u);
    EXPECT_NEAR(rows[0][1], 40, 1e-5);
    EXPECT_NEAR(rows[1][1] - rows[0][1], 1, 1e-8);  // from the last point
    EXPECT_NEAR(rows[2][1] - rows[1][1], 1, 1e-8);
    for (const std::vector<double>& r : rows) {
      ASSERT_EQ(r.size(), 8u);
      equilibria::expectEquilibrium(equilibria::co2ch4(), r[0], r[1], {r[2], r[3]},
                                    {r[4], r[5]});
    }
    EXPECT_LT(rows.back()[1], 45);
  }
  {
    System s;
    s.e.bulk_composition({0.85, 0.15});
    const std::string path = dir.file("my-run.itx");
    const std::string err =
        quietly([&] { s.e.flash1_isotherm(path.c_str(), 250, 40, 1, nullptr); });
    EXPECT_NE(err.find("written as my_run"), std::string::npos);
    const std::vector<std::string> lines = fileLines(path);
    EXPECT_EQ(lines[1], "WAVES Tr Pr Fv zCO2     zCH4      xCO2     xCH4      yCO2     yCH4      "
                        "Vl Vv");
    const std::vector<std::vector<double>> rows = curvefiles::textRows(path);
    ASSERT_GE(rows.size(), 3u);
    EXPECT_NEAR(rows[0][2], equilibria::kNV, 1e-6);
    for (size_t k = 0; k < rows.size(); ++k) {
      const std::vector<double>& r = rows[k];
      ASSERT_EQ(r.size(), 11u);
      if (k < 3) {
        EXPECT_NEAR(r[1], 40 + static_cast<double>(k), 1e-6);
      }
      EXPECT_NEAR(r[2], (0.85 - r[5]) / (r[7] - r[5]), 1e-8);  // the lever rule
      equilibria::expectEquilibrium(equilibria::co2ch4(), r[0], r[1], {r[5], r[6]},
                                    {r[7], r[8]});
    }
    const std::vector<std::string> tail(lines.end() - 11, lines.end());
    const std::vector<std::string> expected = {
        "x rename Tr, Tmy_run",         "x rename Pr, Prmy_run",        "x rename Vl, Vlmy_run",
        "x rename Vv, Vvmy_run",        "x rename Fv, Fvmy_run",        "x rename zCO2, zCO2my_run",
        "x rename xCO2, xCO2my_run",    "x rename yCO2, yCO2my_run",    "x rename zCH4, zCH4my_run",
        "x rename xCH4, xCH4my_run",    "x rename yCH4, yCH4my_run"};
    EXPECT_EQ(tail, expected);
  }
}

// Steps that never move a sweep, the wrong number of components and an output that cannot be
// created: a message or nothing (steps refused set error 1), no file, no endless loop.
TEST(VLEIsothermWriters, RefusedSweeps)
{
  TempDir dir;
  System s;
  const std::string path = dir.file("x.itx");
  EXPECT_NE(quietly([&] {
              s.e.VLE::calculate_an_isotherm_of_the_binary_system(path.c_str(), 250, 0.85, 0, 0,
                                                                  0, "Z");
            }).find("step"),
            std::string::npos);
  EXPECT_EQ(s.e.error_flag, 1);
  s.e.error_flag = 0;
  EXPECT_NE(quietly([&] { s.e.flash_isotherm(path.c_str(), 250, std::nan(""), 0.85, 0.5); })
                .find("step"),
            std::string::npos);
  EXPECT_EQ(s.e.error_flag, 1);
  quietly([&] {
    s.e.VLE::calculate_an_isotherm_of_the_pseudo_binary_system(path.c_str(), 250, 0.5, 0.4, 0.1,
                                                               0, 0, "Z");
  });
  EXPECT_FALSE(std::filesystem::exists(path));
  const std::string noDir = dir.file("no/x.itx");
  EXPECT_NE(quietly([&] { s.e.flash1_isotherm(noDir.c_str(), 250, 40, 2, nullptr); })
                .find("Cannot open"),
            std::string::npos);
  EXPECT_EQ(s.e.T, 0);  // nothing calculated
}
