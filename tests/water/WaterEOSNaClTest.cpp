// H2O-NaCl on the reference water model: the activity models against tabulated osmotic
// coefficients of NaCl(aq), the vapour pressure and boiling temperature of the solution checked
// by evaluating fresh states at the solution, the ice-melting molality, and the curve files.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "fluid/CurveFiles.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/water/WagnerPruss.h"

using namespace kaldux;

namespace {

// The reference model as liquid water at T (K) and P (bar).
struct LiquidWater {
  LiquidWater(double T, double P) : water(kLiquid) { water.calculateFromTP(T, P, 0); }
  WagnerPruss water;
};

struct Activity {
  double aw, gamma, phi;
};

Activity activityOf(WaterEOS& water, int model, double m)
{
  Activity a{};
  water.activityModel = model;
  water.calculateActivity(m, a.aw, a.gamma, a.phi);
  return a;
}

// Fugacity and pressure of a fresh model at (T, V).
struct FreshState {
  double f, P;
};
FreshState freshAt(double T, double V)
{
  WagnerPruss water(kLiquid);
  water.temperature(T);
  water.volume(V);
  water.calculate_fugacities();
  return {water.fugacity[0], water.P};
}

}  // namespace

// Without salt every model gives water: phi = aw = 1; the Debye-Hueckel law gamma = 1, the
// Pitzer forms no gamma (0). activityModel 7 is the Debye-Hueckel law.
TEST(WaterEOSNaCl, ActivityModelsWithoutSalt)
{
  LiquidWater w(298.15, 1);
  struct Case {
    int model;
    double gamma;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{7, 1}}) {
    const Activity a = activityOf(w.water, c.model, 0);
    EXPECT_EQ(a.phi, 1) << c.model;
    EXPECT_EQ(a.aw, 1) << c.model;
    EXPECT_EQ(a.gamma, c.gamma) << c.model;
  }
  Activity dh{};
  w.water.calculateDebyeHuckel(2, dh.aw, dh.gamma, dh.phi);
  const Activity seven = activityOf(w.water, 7, 2);
  EXPECT_EQ(seven.phi, dh.phi);
  EXPECT_EQ(seven.aw, dh.aw);
  EXPECT_EQ(seven.gamma, dh.gamma);
}

// At 25 C and 1 bar: the Debye-Hueckel slope A_phi = 0.3914 (tabulated 0.392), the Pitzer
// parameters of NaCl(aq) recovered from phi at three molalities, and phi of both Pitzer forms
// against the tabulated 0.936 (1 mol/kg) and 1.271 (6 mol/kg).
TEST(WaterEOSNaCl, OsmoticCoefficientsAt25C)
{
  LiquidWater w(298.15, 1);
  const double Aphi = 1 - activityOf(w.water, 2, 1).phi;
  EXPECT_NEAR(Aphi, 0.39144, 1e-5);
  EXPECT_NEAR(activityOf(w.water, 2, 4).gamma, std::exp(-3 * Aphi * 2), 1e-12);

  // (phi - 1 + A_phi sqrt(m)/(1 + 1.2 sqrt(m)))/m = beta0 + beta1 exp(-2 sqrt(m)) + Cphi m
  const double ms[3] = {0.5, 2, 5};
  double A[3][3], b[3];
  for (int i = 0; i < 3; ++i) {
    const double m = ms[i], sm = std::sqrt(m);
    b[i] = (activityOf(w.water, 0, m).phi - 1 + Aphi * sm / (1 + 1.2 * sm)) / m;
    A[i][0] = 1;
    A[i][1] = std::exp(-2 * sm);
    A[i][2] = m;
  }
  // Cramer's rule
  auto det = [](const double (&M)[3][3]) {
    return M[0][0] * (M[1][1] * M[2][2] - M[1][2] * M[2][1]) -
           M[0][1] * (M[1][0] * M[2][2] - M[1][2] * M[2][0]) +
           M[0][2] * (M[1][0] * M[2][1] - M[1][1] * M[2][0]);
  };
  const double D = det(A);
  double beta[3];
  for (int k = 0; k < 3; ++k) {
    double Ak[3][3];
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        Ak[i][j] = j == k ? b[i] : A[i][j];
    beta[k] = det(Ak) / D;
  }
  EXPECT_NEAR(beta[0], 0.075443, 2e-6);
  EXPECT_NEAR(beta[1], 0.27703, 2e-5);
  EXPECT_NEAR(beta[2], 0.0013727, 2e-7);

  struct Case {
    int model;
    double m, phi, tol;
  };
  const Case cases[] = {{0, 1, 0.93638, 1e-5},  {0, 6, 1.27107, 1e-5},
                        {0, 1, 0.936, 1e-3},    {0, 6, 1.271, 1e-3},
                        {1, 1, 0.936, 2e-3},    {1, 6, 1.271, 2e-3}};
  for (const Case& c : cases) {
    const Activity a = activityOf(w.water, c.model, c.m);
    EXPECT_NEAR(a.phi, c.phi, c.tol) << c.model << " at " << c.m;
    // ln aw = -2 m Mw phi with water's molar mass
    EXPECT_NEAR(a.aw, std::exp(-2 * 0.018015268 * a.phi * c.m), 1e-15);
  }
  // the tabulated phi (Robinson and Stokes 1959) with Mw 0.018015268 kg/mol: aw 0.96684 at
  // 1 mol/kg (phi 0.936), 0.75974 at 6 mol/kg (phi 1.271); a rounded 0.018 gave 0.75991
  EXPECT_NEAR(activityOf(w.water, 0, 1).aw, 0.96684, 4e-5);
  EXPECT_NEAR(activityOf(w.water, 0, 6).aw, 0.75974, 2e-5);
}

// Without salt the vapour pressure of the solution is the model's saturation pressure; with
// salt the solution's water (activity aw) and the steam have equal fugacities and pressures,
// and P/Psat is about aw.
TEST(WaterEOSNaCl, VapourPressureOfTheSolution)
{
  WagnerPruss water(kLiquid), reference(kLiquid);
  reference.initializeSaturationVolumesFromT("H2O", 373.15);
  reference.temperature(373.15);
  reference.calculate_saturation_pressure();
  ASSERT_EQ(reference.errorflag, 0);
  const double Psat = reference.P;

  water.calculateOsmoticPressure(373.15, 0);
  ASSERT_EQ(water.errorflag, 0);
  EXPECT_NEAR(water.P, Psat, 1e-8 * Psat);
  EXPECT_EQ(water.waterActivity, 1);

  water.calculateOsmoticPressure(373.15, 1);
  ASSERT_EQ(water.errorflag, 0);
  EXPECT_EQ(water.saltMolality, 1);
  EXPECT_EQ(water.phaseKind, kVapour);
  EXPECT_EQ(water.V, water.Vv);
  const FreshState l = freshAt(373.15, water.Vl), v = freshAt(373.15, water.Vv);
  EXPECT_NEAR(water.waterActivity * l.f, v.f, 2e-6 * v.f);
  EXPECT_NEAR(l.P, v.P, 1e-6 * v.P);
  EXPECT_NEAR(water.P / Psat, water.waterActivity, 2e-3);
  EXPECT_NEAR(water.waterActivity, 0.967, 1e-3);
  // the phase's shared solver stays bound to the residual
  EXPECT_EQ(water.systemSolver->member,
            equationMember(&WaterEOS::equationForCalculatingOsmoticPressure));
}

// The boiling temperature at 1 atm rises by the ebullioscopic K_b nu phi m for 1 mol/kg
// (K_b = R Tb^2 Mw / dHvap = 0.5129 K kg/mol); at it, the vapour pressure of the solution is
// 1 atm again.
TEST(WaterEOSNaCl, BoilingTemperatureOfTheSolution)
{
  WagnerPruss water(kLiquid);
  testing::internal::CaptureStdout();
  water.calculateOsmoticTemperature(1.01325, 0);
  const double T0 = water.T;
  water.calculateOsmoticTemperature(1.01325, 1);
  const std::string out = testing::internal::GetCapturedStdout();
  ASSERT_EQ(water.errorflag, 0);
  EXPECT_NEAR(T0, 373.124, 1e-3);  // IAPWS-95 at 101.325 kPa
  const double T = water.T;
  EXPECT_NEAR(T - T0, 0.5129 * 2 * water.osmoticCoefficient, 0.005);
  EXPECT_EQ(out, formatC("T %12lg\nT %12lg\n", T0, T));
  EXPECT_NEAR(water.P, 101325, 1e-3);

  water.calculateOsmoticPressure(T, 1);
  EXPECT_NEAR(water.P, 101325, 1e-4 * 101325);
}

// The curves: rows until the first failed point; the IGOR form with header and "END", the
// other forms rows only. The isotherm ends at 6 mol/kg, the top of the activity model's range
// (it stepped on to 7.9).
TEST(WaterEOSNaCl, VapourPressureCurves)
{
  TempDir dir(true);
  WagnerPruss water(kLiquid);
  testing::internal::CaptureStderr();
  water.calculateOsmoticIsotherm(373.15, 2, "T");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  auto rows = curvefiles::textRows("osmoT");
  ASSERT_EQ(rows.size(), 61u);
  EXPECT_EQ(curvefiles::lines(curvefiles::readFile("osmoT")).size(), 61u);  // rows only
  EXPECT_NEAR(rows.back()[1], 6, 1e-9);  // accumulated by steps of 0.1
  for (const auto& r : rows) {
    ASSERT_EQ(r.size(), 8u);
    EXPECT_NEAR(r[3], r[1] / (r[1] + 55.50847203605297), 1e-6);
  }
  // the vapour pressure falls with the molality
  EXPECT_LT(rows.back()[2], rows.front()[2]);

  water.calculateOsmoticIsopleth(1, 1, "P");
  const std::vector<std::string> text = curvefiles::lines(curvefiles::readFile("satosP"));
  ASSERT_GE(text.size(), 4u);
  EXPECT_EQ(text[0], "IGOR");
  EXPECT_EQ(curvefiles::words(text[1]),
            (std::vector<std::string>{"WAVES", "TP", "mP", "PP", "xP", "VlP", "VvP", "aP", "phiP"}));
  EXPECT_EQ(text[2], "BEGIN");
  EXPECT_EQ(text.back(), "END");
  rows = curvefiles::textRows("satosP");
  ASSERT_LE(rows.size(), 300u);
  ASSERT_GE(rows.size(), 250u);
  EXPECT_EQ(rows.front()[0], 273.15);
  EXPECT_NEAR(rows[100][0], 373.15, 1e-9);

  // a first point that fails: the header and "END" only
  water.calculateOsmoticIsopleth(std::nan(""), 1, "F");
  EXPECT_EQ(curvefiles::lines(curvefiles::readFile("satosF")).size(), 4u);
}

// The NaCl parameters of Pitzer, Peiper and Busey (1984) hold from 0 to 300 C, up to 1 kbar and
// 6 mol/kg: the vapour pressure at 620 K or of 7.9 mol/kg (computed with the flag clear), the
// boiling temperature at 100 bar (about 584 K) and the curves outside have no value: the flag,
// one message for the object, no row.
TEST(WaterEOSNaCl, OsmoticRoutinesHoldInPitzersRange)
{
  TempDir dir(true);
  struct Case {
    const char* what;
    double T, m;
  };
  for (const Case& c : {Case{"620 K", 620, 2}, Case{"7.9 mol/kg", 373.15, 7.9},
                        Case{"263.15 K", 263.15, 1}, Case{"negative molality", 373.15, -1}}) {
    WagnerPruss water(kLiquid);
    testing::internal::CaptureStderr();
    water.calculateOsmoticPressure(c.T, c.m);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(water.errorflag, 1) << c.what;
    EXPECT_NE(said.find("outside its range (273.15 to 573.15 K, up to 1000 bar and 6 mol/kg)"),
              std::string::npos)
        << said;
    testing::internal::CaptureStderr();
    water.calculateOsmoticPressure(c.T, c.m);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "said once: " << c.what;
    EXPECT_EQ(water.errorflag, 1);
    // the activity model itself gives no number there: the flag and its one message
    LiquidWater w(373.15, 1);
    w.water.temperature(c.T);
    double aw = 0, gamma = 0, phi = 0;
    testing::internal::CaptureStderr();
    w.water.calculatePitzer84(c.m, aw, gamma, phi);
    const std::string model = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(std::isnan(aw) && std::isnan(phi)) << c.what;
    EXPECT_EQ(w.water.errorflag, 1) << c.what;
    EXPECT_NE(model.find("Pitzer (1984) NaCl solution"), std::string::npos) << model;
  }
  {
    WagnerPruss water(kLiquid);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    water.calculateOsmoticTemperature(100, 1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(water.errorflag, 1);
    EXPECT_NE(said.find("outside its range"), std::string::npos) << said;
  }
  // inside: the edges hold
  WagnerPruss water(kLiquid);
  water.calculateOsmoticPressure(573.15, 6);
  EXPECT_EQ(water.errorflag, 0);
  EXPECT_LT(water.P, 85.9e5);  // below water's saturation pressure at 300 C
  water.calculateOsmoticPressure(273.15, 0);
  EXPECT_EQ(water.errorflag, 0);

  testing::internal::CaptureStderr();
  water.calculateOsmoticIsotherm(620, 1, "H");
  water.calculateOsmoticIsopleth(7.9, 1, "M");
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(water.errorflag, 1);
  EXPECT_TRUE(curvefiles::textRows("osmoH").empty());
  EXPECT_TRUE(curvefiles::textRows("satosM").empty());
}

// A refusal of the Pitzer range names what was given and lies outside, nothing else: the
// osmotic pressure at 573.2 K was refused as "573.2 K, 0 bar and 0 mol/kg lie outside", the
// 0 bar a placeholder for the pressure it solves for.
TEST(WaterEOSNaCl, PitzerRangeRefusalNamesOnlyWhatLiesOutside)
{
  struct Case {
    const char* what;
    bool temperatureSolve;
    double a, m;  // K for the pressure solve, bar for the temperature solve; mol/kg
    const char* said;
  };
  for (const Case& c : {Case{"573.2 K", false, 573.2, 1,
                             "Pitzer (1984) NaCl solution: 573.2 K lies outside its range"},
                        Case{"580 K and 7 mol/kg", false, 580, 7,
                             "Pitzer (1984) NaCl solution: 580 K and 7 mol/kg lie outside"},
                        Case{"100 bar", true, 100, 1,
                             "Pitzer (1984) NaCl solution: at 100 bar water, and the solution "
                             "above it, boils above 573.15 K"}}) {
    SCOPED_TRACE(c.what);
    WagnerPruss water(kLiquid);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    if (c.temperatureSolve)
      water.calculateOsmoticTemperature(c.a, c.m);
    else
      water.calculateOsmoticPressure(c.a, c.m);
    const std::string said = testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(water.errorflag, 1);
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_EQ(said.find(" 0 bar"), std::string::npos) << said;
  }
}

// The activity models answer only where their data hold: Pitzer (1984) from 0 to 300 C up to
// 6 mol/kg, Thurmond and the limiting law where the dielectric constant of Bradley and Pitzer
// gives their Debye-Hueckel slope (to 350 C and 1 kbar), Thurmond from 253.15 to 298.15 K up
// to halite saturation (6.15 mol/kg), the limiting law for m >= 0 where phi > 0. Outside (they
// gave NaN with the flag clear and no word, or at 473 K and 1 kbar Thurmond's aw 1.058 and phi
// -1.56 against Pitzer's 0.968 and 0.897), NaN, the flag and one message for the object;
// inside, a number and the flag as it was (their values: OsmoticCoefficientsAt25C).
TEST(WaterEOSNaCl, ActivityModelsHoldInTheirRanges)
{
  struct Case {
    const char* what;
    int model;
    double T, P, m;  // K, bar (liquid water there), mol/kg
    bool inside;
    const char* said;
  };
  const Case cases[] = {
      {"Pitzer at 373.15 K", 0, 373.15, 1.1, 1, true, ""},
      {"Pitzer at 620 K", 0, 620, 200, 1, false, "Pitzer (1984) NaCl solution"},
      {"Pitzer at 7.9 mol/kg", 0, 373.15, 1.1, 7.9, false, "Pitzer (1984) NaCl solution"},
      // the refused input in the digits that show it beyond the bound (it read "6 mol/kg ...
      // up to 6 mol/kg")
      {"Pitzer just above 6 mol/kg", 0, 373.15, 1.1, 6.0000001, false, " 6.0000001 mol/kg"},
      {"Pitzer just above 1 kbar", 0, 373.15, 1000.001, 1, false, " 1000.001 bar"},
      {"Thurmond just above 6.15 mol/kg", 1, 298.15, 1, 6.1500001, false, " 6.1500001 mol/kg"},
      {"Thurmond just above 298.15 K", 1, 298.150001, 1, 1, false, " 298.150001 K"},
      {"Thurmond at 263.15 K", 1, 263.15, 1, 1, true, ""},
      {"Thurmond at 700 K", 1, 700, 1000, 1, false, "no Debye-Hueckel slope"},
      {"Thurmond at 400 K and 2000 bar", 1, 400, 2000, 1, false, "no Debye-Hueckel slope"},
      {"limiting law at 700 K", 2, 700, 1000, 1, false, "no Debye-Hueckel slope"},
      {"Thurmond at 253.15 K and 5 mol/kg", 1, 253.15, 1, 5, true, ""},
      {"Thurmond at 298.15 K and 6.15 mol/kg", 1, 298.15, 1, 6.15, true, ""},
      {"Thurmond at 473.15 K and 1 kbar", 1, 473.15, 1000, 1, false, "253.15 to 298.15 K"},
      {"Thurmond at 298.25 K", 1, 298.25, 1, 1, false, "Thurmond NaCl solution"},
      {"Thurmond at 20 mol/kg", 1, 298.15, 1, 20, false, "0 to 6.15 mol/kg"},
      {"Thurmond at -0.5 mol/kg", 1, 298.15, 1, -0.5, false, "Thurmond NaCl solution"},
      {"limiting law at 0.005 mol/kg", 2, 298.15, 1, 0.005, true, ""},
      {"limiting law at 6 mol/kg", 2, 298.15, 1, 6, true, ""},
      {"limiting law at 10 mol/kg", 2, 298.15, 1, 10, false, "phi > 0 and aw < 1"},
      {"limiting law just below 0", 2, 298.15, 1, -1e-9, false, " -1e-09 mol/kg"},
      {"limiting law at -0.5 mol/kg", 2, 298.15, 1, -0.5, false, "Debye-Hueckel limiting law"},
      {"limiting law at NaN", 2, 298.15, 1, std::nan(""), false, "Debye-Hueckel limiting law"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LiquidWater w(c.T, c.P);
    ASSERT_EQ(w.water.errorflag, 0);
    testing::internal::CaptureStderr();
    const Activity a = activityOf(w.water, c.model, c.m);
    const std::string said = testing::internal::GetCapturedStderr();
    if (c.inside) {
      EXPECT_TRUE(std::isfinite(a.aw) && std::isfinite(a.phi));
      EXPECT_TRUE(a.phi > 0 && a.aw < 1);  // any salt solution
      EXPECT_EQ(w.water.errorflag, 0);
      EXPECT_EQ(said, "");
      continue;
    }
    EXPECT_TRUE(std::isnan(a.aw) && std::isnan(a.gamma) && std::isnan(a.phi));
    EXPECT_EQ(w.water.errorflag, 1);
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_NE(said.find("no value"), std::string::npos) << said;
    testing::internal::CaptureStderr();
    activityOf(w.water, c.model, c.m);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "said once";
  }
}

// The activity models hold for liquid water: steam (they gave phi 1.114, 1.113 and 0.999 at
// 1 mol/kg in steam at 298.15 K and 0.01 bar, flag clear) is refused with one message, and the
// same object retaken as the liquid gives Robinson and Stokes' 0.936 at 25 C. A brine's liquid
// lies below water's saturation pressure, so its volume tells, not the pressure.
TEST(WaterEOSNaCl, ActivityModelsRefuseSteam)
{
  struct Case {
    const char* what;
    int model;
    double T, P;  // K, bar: steam there
  };
  const Case cases[] = {
      {"Pitzer at 298.15 K and 0.01 bar", 0, 298.15, 0.01},
      {"Pitzer at 500 K and 1 bar", 0, 500, 1},
      {"Thurmond at 298.15 K and 0.01 bar", 1, 298.15, 0.01},
      {"limiting law at 298.15 K and 0.01 bar", 2, 298.15, 0.01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WagnerPruss steam(kVapour);
    steam.calculateFromTP(c.T, c.P, 0);
    ASSERT_EQ(steam.errorflag, 0);
    ASSERT_GT(steam.V, 1e-3);  // m3/mol
    testing::internal::CaptureStderr();
    const Activity a = activityOf(steam, c.model, 1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(std::isnan(a.aw) && std::isnan(a.gamma) && std::isnan(a.phi));
    EXPECT_EQ(steam.errorflag, 1);
    EXPECT_NE(said.find(formatC("at %g K and %g bar is no liquid", c.T, c.P)), std::string::npos)
        << said;
    testing::internal::CaptureStderr();
    activityOf(steam, 2 - c.model, 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "said once";
  }
  WagnerPruss water(kVapour);
  water.calculateFromTP(298.15, 0.01, 0);
  water.set_the_phase_as(kLiquid);
  water.calculateFromTP(298.15, 1, 0);
  water.errorflag = 0;
  const Activity liquid = activityOf(water, 0, 1);
  EXPECT_EQ(water.errorflag, 0);
  EXPECT_NEAR(liquid.phi, 0.936, 5e-4);
}

// Ice melts in the solution where the activity of its water is that of water over ice:
// 2.866 mol/kg (14.35 wt %, NaCl 58.443 g/mol) at -10 C on supercooled IAPWS-95 water with the
// IAPWS activity over ice 0.907344 (IAPWS-95 and IAPWS 2006 ice, python3-iapws); the fit's
// 0.907288 gives 2.868 (measured 13.94 wt %).
TEST(WaterEOSNaCl, IceMelting)
{
  WagnerPruss water(kLiquid);
  water.activityModel = 0;
  water.calculateIceMeltingH2ONaCl(263.15, 0);
  EXPECT_NEAR(water.saltMolality, 2.866, 3e-3);
  EXPECT_NEAR(100 * 58.443 * water.saltMolality / (1000 + 58.443 * water.saltMolality), 14.35,
              0.01);
  EXPECT_NEAR(water.waterActivity, 0.907344, 1e-4);
  EXPECT_NEAR(0.018015268 / water.V, 998.13, 0.01);
  EXPECT_EQ(water.activityModel, 1);
  EXPECT_EQ(water.P, 1e5);

  // a lowered activity needs less salt
  const double m = water.saltMolality;
  water.calculateIceMeltingH2ONaCl(263.15, 0.01);
  EXPECT_LT(water.saltMolality, m);

  // above the melting point no molality solves: the previous one stays
  water.saltMolality = 1.25;
  water.calculateIceMeltingH2ONaCl(273.2, 0);
  EXPECT_EQ(water.saltMolality, 1.25);
}

// Next to the melting point the molality follows the freezing-point depression: aw =
// exp(-0.036 phi m) equal to the activity over ice of IAPWS-95 and the IAPWS 2006 ice
// (python3-iapws; ice melts at 273.152618 K under 1 bar, IAPWS 2011), some 0.0035, 0.0147 and
// 0.044 mol/kg at 273.14, 273.10 and 273.00 K (dHfus 6007 J/mol). The ice fit melted at
// 273.1444 K: -65 % and -16 % at the first two, none from 273.15 to 273.145 K, refused with
// a message about a trial molality.
TEST(WaterEOSNaCl, IceMeltingNextToTheMeltingPoint)
{
  struct Case {
    // K, IAPWS activity over ice, mol/kg: ln aw = -(6007 J/mol / R)(1/T - 1/273.152618 K)
    // with the model's phi at the root
    double T, aIce, m;
  };
  const Case cases[] = {{273.15, 0.99997465, 0.0007110},
                        {273.145, 0.99992624, 0.002082},
                        {273.14, 0.99987783, 0.003463},
                        {273.10, 0.99949064, 0.01470},
                        {273.00, 0.99852323, 0.04349}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.T);
    WagnerPruss water(kLiquid);
    testing::internal::CaptureStderr();
    water.calculateIceMeltingH2ONaCl(c.T, 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(water.errorflag, 0);
    const double m = water.saltMolality;
    EXPECT_NEAR(m, c.m, 3e-3 * c.m);
    // the osmotic coefficient of the model at the root, the activity the reference's
    const Activity a = activityOf(water, 1, m);
    EXPECT_NEAR(std::log(c.aIce) / (-0.036 * a.phi), m, 1e-3 * m);
  }

  // above the melting point, or outside the model's range, the refusal names the temperature
  // asked, once for the object
  const struct {
    double T;
    const char* said;
  } refused[] = {{273.2, "no molality at 273.2 K and 1 bar: ice melts there without salt"},
                 {273.1527, "no molality at 273.1527 K and 1 bar: ice melts there without salt"},
                 {250, "no molality at 250 K and 1 bar: outside the range of Thurmond's model"}};
  for (const auto& r : refused) {
    SCOPED_TRACE(r.T);
    WagnerPruss water(kLiquid);
    testing::internal::CaptureStderr();
    water.calculateIceMeltingH2ONaCl(r.T, 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(water.errorflag, 1);
    EXPECT_NE(said.find(r.said), std::string::npos) << said;
    EXPECT_EQ(said.find("mol/kg"), std::string::npos) << said;  // no trial molality
    testing::internal::CaptureStderr();
    water.calculateIceMeltingH2ONaCl(r.T, 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "said once";
  }
}

TEST(WaterEOSNaCl, IceMeltingCurve)
{
  TempDir dir(true);
  WagnerPruss water(kLiquid);
  water.test1(1);
  const std::vector<std::string> text = curvefiles::lines(curvefiles::readFile("ice0"));
  ASSERT_GE(text.size(), 4u);
  EXPECT_EQ(curvefiles::words(text[1]),
            (std::vector<std::string>{"WAVES", "T0", "m0", "x0", "wt0", "a0"}));
  EXPECT_EQ(text.back(), "END");
  const auto rows = curvefiles::textRows("ice0");
  ASSERT_EQ(rows.size(), 101u);
  EXPECT_EQ(rows.front()[0], 273.15);
  EXPECT_NEAR(rows.back()[0], 253.15, 1e-9);
  // 273.15 K lies 2.6 mK below the melting point at 1 bar: 0.00071 mol/kg
  EXPECT_NEAR(rows.front()[1], 0.00071, 1e-5);
  EXPECT_NEAR(rows.front()[4], 0.99997465, 5e-7);  // IAPWS-95 and IAPWS 2006 ice
  // -10 C, 100 rows of 0.2 K in
  EXPECT_NEAR(rows[50][0], 263.15, 1e-9);
  EXPECT_NEAR(rows[50][1], 2.866, 3e-3);
  // wt % of NaCl, 58.443 g/mol (58.5 put 14.36 for 14.35)
  EXPECT_NEAR(rows[50][3], 14.35, 0.01);
  for (size_t k = 0; k < rows.size(); ++k)
    EXPECT_NEAR(rows[k][3], 100 * 58.443 * rows[k][1] / (1000 + 58.443 * rows[k][1]),
                1e-5 * rows[k][3]);
  for (size_t k = 1; k < rows.size(); ++k)
    EXPECT_GT(rows[k][1], rows[k - 1][1]);  // colder, saltier
}

// The activity models take the phase's volume as liquid water's: the ice-melting solve and its
// curve run on the liquid whatever the object was left as (an osmotic solve ends on its
// vapour). The molality gives the water activity of ice on a fresh liquid at 263.15 K, 1 bar.
TEST(WaterEOSNaCl, IceMeltingOnTheLiquidWhateverTheObjectWasLeftAs)
{
  LiquidWater fresh(263.15, 1);
  double aIce = 0;
  fresh.water.calculateIceActivity(aIce);
  const struct {
    const char* name;
    int kind;
    bool osmoticFirst;
  } cases[] = {
      {"after an osmotic solve", kLiquid, true},
      {"on a vapour-kind object", kVapour, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir(true);
    WagnerPruss water(c.kind);
    if (c.osmoticFirst) {
      water.calculateOsmoticPressure(373.15, 2);
      ASSERT_EQ(water.errorflag, 0);
    }
    water.calculateIceMeltingH2ONaCl(263.15, 0);
    ASSERT_EQ(water.errorflag, 0);
    EXPECT_NEAR(water.saltMolality, 2.866, 3e-3);
    EXPECT_NEAR(activityOf(fresh.water, 1, water.saltMolality).aw, aIce, 1e-9);
    EXPECT_NEAR(water.waterActivity, aIce, 1e-9);

    // the curve: every row its own molality, saltier as it gets colder
    if (c.osmoticFirst)
      water.calculateOsmoticPressure(373.15, 2);
    testing::internal::CaptureStderr();
    water.calculateIceMeltingH2ONaClCurve(2, "b");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    const auto rows = curvefiles::textRows("iceb");
    ASSERT_EQ(rows.size(), 101u);
    for (size_t k = 0; k < rows.size(); ++k) {
      EXPECT_TRUE(std::isfinite(rows[k][4])) << rows[k][0];
      EXPECT_LT(rows[k][4], 1) << rows[k][0];
      if (k > 0) {
        EXPECT_GT(rows[k][1], rows[k - 1][1]) << rows[k][0];
      }
    }
    EXPECT_NEAR(rows[50][1], 2.866, 3e-3);
  }

  // above the melting point of ice no molality solves: flagged, the previous one stays
  WagnerPruss water(kLiquid);
  water.saltMolality = 1.25;
  water.calculateIceMeltingH2ONaCl(273.2, 0);
  EXPECT_EQ(water.errorflag, 1);
  EXPECT_EQ(water.saltMolality, 1.25);
}

TEST(WaterEOSNaCl, CurveFilesThatCannotBeWritten)
{
  TempDir dir(true);
  WagnerPruss water(kLiquid);
  for (const char* name : {"osmoA", "satosA", "iceA"})
    std::filesystem::create_directory(name);
  testing::internal::CaptureStderr();
  water.calculateOsmoticIsotherm(373.15, 1, "A");
  water.calculateOsmoticIsopleth(1, 1, "A");
  water.calculateIceMeltingH2ONaClCurve(1, "A");
  const std::string err = testing::internal::GetCapturedStderr();
  for (const char* name : {"osmoA", "satosA", "iceA"})
    EXPECT_NE(err.find(name), std::string::npos) << name;
  EXPECT_EQ(water.saltMolality, 0);  // nothing was computed
}
