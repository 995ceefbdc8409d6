// Viscosity and thermal conductivity of water (IAPS 1985) against the closed forms and the
// later IAPWS formulations, the validity edges and the critical enhancement, the report row on
// the reference model and the grid file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "TempDir.h"
#include "fluid/CurveFiles.h"
#include "kaldux/water/WagnerPruss.h"

using namespace kaldux;

namespace {

constexpr double kM = 0.018015268;  // kg/mol

// The rows that the routine writes at (T, V) after computing the state.
std::vector<std::vector<double>> reportRows(WaterEOS& water, double T, double V)
{
  std::FILE* file = std::tmpfile();
  water.calculateTransportProperties(T, V, file, 1);
  std::rewind(file);
  std::vector<std::vector<double>> rows;
  char line[1024];
  while (std::fgets(line, sizeof line, file))
    rows.push_back(curvefiles::numbers(line));
  std::fclose(file);
  return rows;
}

}  // namespace

// Values of the 1985 formulations (digits shown); the IAPWS 2008 viscosity and the IAPWS 2011
// conductivity at the same states lie within 1 % (0.1 % for the conductivity).
TEST(WaterEOSTransport, FormulationValues)
{
  struct Case {
    double T, rho, P;  // K, kg/m3, Pa
    double mu;         // 1e-6 Pa s
    double muIAPWS2008;
  };
  const Case cases[] = {{298.15, 998, 1e5, 890.01, 889.74},
                        {373.15, 1000, 4e7, 308.60, 307.88},
                        {433.15, 1, 1e5, 14.531, 14.538},
                        {873.15, 600, 7e7, 78.136, 77.43}};
  for (const Case& c : cases) {
    const double mu = 1e6 * WaterEOS::calculateViscosity(c.T, c.P, c.rho, 5e-10);
    EXPECT_NEAR(mu, c.mu, 0.005 * (c.mu > 100 ? 1 : 0.1)) << c.T;
    EXPECT_NEAR(mu / c.muIAPWS2008, 1, 0.01) << c.T;
  }
  const double lambda = WaterEOS::calculateConductivity(298.15, 1e5, 998, 2.57e-4, 4.52e-10);
  EXPECT_NEAR(lambda, 0.60812, 5e-6);
  EXPECT_NEAR(lambda / 0.60771, 1, 1e-3);
}

// Saturated steam and liquid from 600 to 640 K with IAPWS-95's expansivity and compressibility
// (python3-iapws 1.5.2): the conductivity as an independent evaluation of the published 1985
// equations gives it (the 1975 viscosity in the critical term), and within the 2.4 to 6.3 % by
// which the formulation itself departs from IAPWS 2011 (python3-iapws) there.
TEST(WaterEOSTransport, ConductivityAlongSaturationAsThePublishedEquationsGiveIt)
{
  const struct {
    const char* what;
    double T, P, rho, alpha, kappaT;  // K, Pa, kg/m3, 1/K, 1/Pa
    double lambda1985, lambda2011;    // W/(m K)
  } cases[] = {
      {"steam, 600 K", 600, 12344824.4, 72.8423172, 0.0113454695, 1.81125159e-07, 0.09103556,
       0.09366315},
      {"liquid, 600 K", 600, 12344824.4, 649.411406, 0.00514145283, 6.25320854e-09, 0.4954799,
       0.5076727},
      {"steam, 618 K", 618, 15511658.4, 102.05474, 0.0185922999, 2.01424081e-07, 0.1215891,
       0.1257618},
      {"liquid, 618 K", 618, 15511658.4, 594.162745, 0.00842927941, 1.26122512e-08, 0.4584264,
       0.4717088},
      {"steam, 640 K", 640, 20265209.3, 177.145453, 0.0799495567, 4.78313815e-07, 0.2512112,
       0.2681834},
      {"liquid, 640 K", 640, 20265209.3, 481.526146, 0.0397058202, 9.3708844e-08, 0.4154081,
       0.4325193},
  };
  for (const auto& c : cases) {
    const double lambda = WaterEOS::calculateConductivity(c.T, c.P, c.rho, c.alpha, c.kappaT);
    EXPECT_NEAR(lambda, c.lambda1985, 2e-5 * c.lambda1985) << c.what;
    EXPECT_NEAR(lambda / c.lambda2011, 1, 0.07) << c.what;
  }
}

// Not a number just beyond each edge of the range of validity; values on it.
TEST(WaterEOSTransport, ValidityEdges)
{
  struct Case {
    const char* what;
    bool viscosity;
    double celsius, bar;
    bool valid;
  };
  const Case cases[] = {
      {"viscosity above 5000 bar", true, 25, 5000.02, false},
      {"viscosity above 3500 bar and 150 C", true, 150.02, 3500.02, false},
      {"viscosity above 3000 bar and 600 C", true, 600.02, 3000.02, false},
      {"viscosity at 901 C", true, 901, 1, false},
      {"viscosity at 5000 bar and 150 C", true, 150, 5000, true},
      {"viscosity at 3000 bar and 900 C", true, 900, 3000, true},
      {"conductivity above 4000 bar", false, 25, 4000.02, false},
      {"conductivity above 2000 bar and 125 C", false, 125.02, 2000.02, false},
      {"conductivity above 1500 bar and 400 C", false, 400.02, 1500.02, false},
      {"conductivity at 801 C", false, 801, 1, false},
      {"conductivity at 4000 bar and 125 C", false, 125, 4000, true},
      {"conductivity at 2000 bar and 400 C", false, 400, 2000, true},
      // both start at 0 Pa: a stretched liquid has neither
      {"viscosity below 0 bar", true, 25, -0.01, false},
      {"viscosity at 0 bar", true, 25, 0, true},
      {"conductivity below 0 bar", false, 25, -0.01, false},
      {"conductivity at 0 bar", false, 25, 0, true},
  };
  for (const Case& c : cases) {
    const double T = c.celsius + 273.15, P = 1e5 * c.bar;
    const double value = c.viscosity
                             ? WaterEOS::calculateViscosity(T, P, 700, 1e-9)
                             : WaterEOS::calculateConductivity(T, P, 700, 1e-3, 1e-9);
    EXPECT_EQ(std::isnan(value), !c.valid) << c.what;
    if (c.valid) {
      EXPECT_GT(value, 0) << c.what;
    }
  }
}

// mu2 = 0.922 chi^0.0263 from chi = 22 on inside the critical region, 1 just below.
TEST(WaterEOSTransport, ViscosityEnhancementStartsAt22)
{
  const double T = 647.27, rho = 317.763;  // the reducing state
  const double chiFactor = 219.01824251112023;
  double kappa22 = 22 / (chiFactor * rho * rho);
  while (chiFactor * kappa22 * rho * rho < 22)
    kappa22 = std::nextafter(kappa22, 1.0);
  const double plain = WaterEOS::calculateViscosity(T, 2.2e7, rho, 0);
  EXPECT_EQ(WaterEOS::calculateViscosity(T, 2.2e7, rho, kappa22 * (1 - 1e-9)), plain);
  EXPECT_NEAR(WaterEOS::calculateViscosity(T, 2.2e7, rho, kappa22) / plain,
              0.922 * std::pow(22.0, 0.0263), 1e-14);
  // outside the region in density no enhancement, whatever chi
  EXPECT_EQ(WaterEOS::calculateViscosity(T, 2.2e7, 0.7 * rho, 1e-3),
            WaterEOS::calculateViscosity(T, 2.2e7, 0.7 * rho, 0));
}

// The critical term of the conductivity, proportional to (dP/dT)_V^2: it dominates 1 K above
// the critical temperature at the critical density (the IAPWS-95 state) and vanishes with
// the slope. (Exactly at 322 kg/m3 the model's (dP/dV)_T is no number.)
TEST(WaterEOSTransport, ConductivityEnhancement)
{
  WagnerPruss water(kLiquid);
  water.calculateFromTV(648.1, kM / 320, 0);
  const double kappaT = -1 / (water.V * water.dPdV), alpha = water.dVdT / water.V;
  const double near = WaterEOS::calculateConductivity(648.1, water.P, 320, alpha, kappaT);
  const double background = WaterEOS::calculateConductivity(648.1, water.P, 320, 0, kappaT);
  EXPECT_GT(near, 2 * background);
  const double half = WaterEOS::calculateConductivity(648.1, water.P, 320, alpha / 2, kappaT);
  EXPECT_NEAR((half - background) / (near - background), 0.25, 1e-12);
}

// The report row on IAPWS-95 liquid at 25 degrees C and 1 bar: the second evaluations agree
// with the formulations, the Prandtl number is water's 6.13 and the sound speed IAPWS-95's.
TEST(WaterEOSTransport, ReportRow)
{
  WagnerPruss water(kLiquid);
  water.calculateFromTP(298.15, 1, 0);
  const double V = water.V;
  const auto rows = reportRows(water, 298.15, V);
  ASSERT_EQ(rows.size(), 1u);
  const std::vector<double>& r = rows[0];
  ASSERT_EQ(r.size(), 13u);
  EXPECT_NEAR(r[0], 298.15, 1e-6);
  EXPECT_NEAR(r[1], 1, 1e-6);
  EXPECT_NEAR(r[2], 1e6 * V, 1e-6);
  EXPECT_NEAR(r[3], kM / V, 1e-6);
  const double kappaT = -1 / (V * water.dPdV);
  const double mu = WaterEOS::calculateViscosity(298.15, 1e5, kM / V, kappaT);
  EXPECT_NEAR(r[4], mu, 1e-6 * mu);  // no enhancement here: the same formula
  EXPECT_NEAR(r[5], mu, 1e-6 * mu);
  const double lambda =
      WaterEOS::calculateConductivity(298.15, 1e5, kM / V, water.dVdT / V, kappaT);
  EXPECT_NEAR(r[7], lambda, 1e-6 * lambda);
  EXPECT_NEAR(r[6], 418.55 * 0.00239 * lambda, 1e-6 * lambda);  // critical term negligible
  EXPECT_NEAR(r[8], r[4] * V / kM, 1e-5 * r[8]);            // kinematic viscosity
  EXPECT_NEAR(r[9], r[6] * V / water.Cp, 1e-5 * r[9]);      // lambda / (rho cp)
  EXPECT_NEAR(r[10], 6.13, 0.01);                            // Prandtl number
  EXPECT_NEAR(r[11], 1e-5 * water.dPdT, 1e-5 * r[11]);      // bar/K
  EXPECT_NEAR(r[12], 1496.69, 0.01);                         // IAPWS-95, m/s

  // a mechanically unstable state writes nothing
  EXPECT_TRUE(reportRows(water, 500, 1e-4).empty());
}

// The report row of IAPWS-95's saturated steam at 618 K (102.05474 kg/m3, python3-iapws): the
// second evaluation's critical term takes the reduced compressibility rb^2 Pstar kappaT and
// (Tb/rb)^2, as the formulation's, and so lies with it (the 1985 viscosity inside, the older
// calorie factor 418.55 * 0.00239 = 1.000335): 0.1215524 W/(m K) by an independent evaluation
// (IAPWS 2011: 0.1257618). Its critical term was some 1e-4 of its size: 0.08928, 29 % low.
TEST(WaterEOSTransport, ReportRowOfSaturatedSteamAt618K)
{
  WagnerPruss water(kVapour);
  const auto rows = reportRows(water, 618, kM / 102.05474);
  ASSERT_EQ(rows.size(), 1u);
  const std::vector<double>& r = rows[0];
  EXPECT_NEAR(r[7], 0.1215891, 1e-4 * 0.1215891);  // the formulation
  EXPECT_NEAR(r[6], 0.1215524, 1e-4 * 0.1215524);  // the second evaluation
}

// The report row's second viscosity near the critical point (645.3 to 652.55 K, 240 to 410
// kg/m3), where it takes the simplified critical factor 1.13 (rhog^2 kappaT)^0.0263 with
// kappaT in 1/bar, against the 1985 formulation written anew with IAPWS-95's kappaT and cp
// (python3-iapws 1.5.2): mu, nu = mu/rho and Pr = mu cp/lambda. The factor lies 0.12 % above
// the formulation's 0.922 chi^0.0263 and is 1 where that is (chi < 22). It took kappaT in
// 1e-10 of that unit: eta0 2.21432e-05 Pa s at 650 K, 322 kg/m3, nu and Pr 45 % low.
TEST(WaterEOSTransport, ReportRowNearTheCriticalPoint)
{
  const struct {
    double T, V;        // K, cm3/mol
    double mu, nu, Pr;  // Pa s, m2/s, 1
  } cases[] = {
      {650, 55.948037, 4.052719e-05, 1.258608e-07, 24.758},    // 322 kg/m3, chi 54
      {646, 44.707568, 4.80201e-05, 1.19169e-07, 18.529},      // saturated liquid, chi 45
      {652, 45.03817, 4.709236e-05, 1.177309e-07, 6.40166},    // 400 kg/m3, chi 9.7
      {652.5, 75.06362, 3.290456e-05, 1.371023e-07, 7.65039},  // 240 kg/m3, chi 7.3
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.T);
    WagnerPruss water(kLiquid);
    const auto rows = reportRows(water, c.T, 1e-6 * c.V);
    ASSERT_EQ(rows.size(), 1u);
    const std::vector<double>& r = rows[0];
    EXPECT_NEAR(r[5], c.mu, 1e-5 * c.mu);  // the formulation itself
    EXPECT_NEAR(r[4], c.mu, 1.5e-3 * c.mu);
    EXPECT_GE(r[4], r[5] * (1 - 1e-12));  // no factor below 1
    EXPECT_NEAR(r[8], c.nu, 1.5e-3 * c.nu);
    // Pr takes the second conductivity, whose critical term has the 1985 viscosity inside
    // (the formulation the 1975 one): 0.2 to 0.7 % below it here
    EXPECT_NEAR(r[10], c.Pr, 1e-2 * c.Pr);
  }
}

// Outside the range of a correlation the row has no value of it: both of its evaluations and
// the columns derived from them (nu from the viscosity, kappa from the conductivity, Pr from
// both) are NaN; the state's own columns stay.
TEST(WaterEOSTransport, ReportRowOutsideTheRange)
{
  struct Case {
    double T, bar;  // K, bar
    bool viscosity, conductivity;  // inside the range of each
  };
  const Case cases[] = {{263.15, 1, false, false},    // below 0 C: supercooled liquid
                        {1123.15, 1, true, false},    // 850 C: the viscosity's range only
                        {1223.15, 1, false, false},   // above 900 C
                        {1273.15, 5000, false, false},
                        {673.15, 1000, true, true},
                        {300, -100, false, false}};  // stretched liquid
  WagnerPruss water(kLiquid);
  for (const Case& c : cases) {
    water.calculateFromTP(c.T, c.bar, 0);
    const auto rows = reportRows(water, c.T, water.V);
    ASSERT_EQ(rows.size(), 1u) << c.T;
    const std::vector<double>& r = rows[0];
    ASSERT_EQ(r.size(), 13u);
    for (int k : {0, 1, 2, 3, 11, 12})
      EXPECT_TRUE(std::isfinite(r[k])) << c.T << " column " << k;
    for (int k : {4, 5, 8})  // eta0, eta1, nu
      EXPECT_EQ(std::isnan(r[k]), !c.viscosity) << c.T << " column " << k;
    for (int k : {6, 7, 9})  // lambda0, lambda1, kappa
      EXPECT_EQ(std::isnan(r[k]), !c.conductivity) << c.T << " column " << k;
    EXPECT_EQ(std::isnan(r[10]), !c.viscosity || !c.conductivity) << c.T;
  }
}

// Two isotherms from the stable liquid into the unstable region: rows for stable states only,
// one "nan" row where each isotherm turns unstable and one after each.
TEST(WaterEOSTransport, GridFile)
{
  TempDir dir(true);
  WagnerPruss water(kLiquid);
  water.calculateTransportGrid(500, 505, 2.45e-5, 2.76e-5, "t");
  using namespace curvefiles;
  const std::vector<std::string> text = lines(readFile("transportt"));
  ASSERT_GE(text.size(), 5u);
  EXPECT_EQ(text[0], "IGOR");
  EXPECT_EQ(words(text[2]),
            (std::vector<std::string>{"WAVES", "Tt", "Pt", "Vt", "rhot", "eta0t", "eta1t",
                                      "lambda0t", "lambda1t", "nut", "kappat", "prt", "abt",
                                      "soundt"}));
  EXPECT_EQ(text[2].substr(0, 13), "WAVES     Tt ");
  EXPECT_EQ(text[3], "BEGIN");
  EXPECT_EQ(text.back(), "END");

  std::vector<int> nanRows;  // index of each nan row among the rows
  const auto rows = textRows("transportt");
  for (size_t k = 0; k < rows.size(); ++k) {
    ASSERT_EQ(rows[k].size(), 13u);
    if (std::isnan(rows[k][0])) {
      nanRows.push_back(static_cast<int>(k));
      continue;
    }
    // every written state is a stable liquid of the grid
    water.temperature(rows[k][0]);
    water.volume(1e-6 * rows[k][2]);
    water.calculate_state_functions();
    EXPECT_LT(water.dPdV, 0);
    EXPECT_TRUE(rows[k][0] == 500 || rows[k][0] == 505) << rows[k][0];
  }
  ASSERT_EQ(nanRows.size(), 4u);
  EXPECT_EQ(nanRows[1], nanRows[0] + 1);  // nothing between turning unstable and the end
  EXPECT_EQ(nanRows[3], static_cast<int>(rows.size()) - 1);
  EXPECT_GT(nanRows[0], 0);

  // an isotherm of stable liquid only: the after-isotherm row alone
  water.calculateTransportGrid(300, 300, 1.8e-5, 1.81e-5, "s");
  const auto stable = textRows("transports");
  ASSERT_GE(stable.size(), 2u);
  EXPECT_TRUE(std::isnan(stable.back()[0]));
  for (size_t k = 0; k + 1 < stable.size(); ++k)
    EXPECT_FALSE(std::isnan(stable[k][0]));

  // a range of temperatures too long to finish writes nothing
  testing::internal::CaptureStderr();
  water.calculateTransportGrid(300, std::numeric_limits<double>::infinity(), 1.8e-5, 1.81e-5,
                               "i");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("nothing written"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists("transporti"));
}
