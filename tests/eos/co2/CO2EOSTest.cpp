#include "kaldux/eos/co2/CO2EOS.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "StandardMolarMasses.h"
#include "eos/ModelCheck.h"
#include "kaldux/eos/anderko/Boublik.h"
#include "kaldux/eos/co2/AnderkoCO2.h"
#include "kaldux/eos/co2/CO2Disp.h"
#include "kaldux/eos/co2/DuanCO2.h"
#include "kaldux/eos/co2/IUPACCO2.h"
#include "kaldux/eos/co2/Sterner.h"
#include "kaldux/eos/co2/SternerCO2.h"
#include "water/WaterModelCheck.h"

using namespace kaldux;

namespace {

// The three molecular models of carbon dioxide, with what each must show: its construction,
// its critical point and its saturation pressure at 273.15 K (computed from the equations;
// Span and Wagner 1996 give 34.851 bar; 0: outside the model's range, refused), and its mean
// deviation from Shmonov's volumes.
struct CO2Model {
  const char* name;
  std::unique_ptr<CO2EOS> (*make)(int kind);
  double TcEstimate;  // K
  int terms;
  int added;                          // count of components added
  watertest::CriticalState critical;  // K, cm3/mol, bar
  double psat273;                     // bar
  double aadp;                        // %
};

const CO2Model kModels[] = {
    {"Anderko CO2", [](int k) -> std::unique_ptr<CO2EOS> { return std::make_unique<AnderkoCO2>(k); },
     305.0, 2, 1, {0, 0, 0}, 0, 3.26202},
    {"DMW CO2", [](int k) -> std::unique_ptr<CO2EOS> { return std::make_unique<DuanCO2>(k); },
     309.0, 1, 0, {309.79516, 93.092036, 83.350937}, 36.7798, 3.13743},
    {"Sterner & Pitzer CO2",
     [](int k) -> std::unique_ptr<CO2EOS> { return std::make_unique<Sterner>(k); }, 305.0, 1, 0,
     {304.14321, 94.886832, 73.770132}, 34.9300, 3.28523},
};

TEST(CO2EOS, NewModels)
{
  for (const CO2Model& m : kModels)
    for (int kind : {kVapour, kLiquid, kVapourFromStart}) {
      SCOPED_TRACE(std::string(m.name) + " kind " + std::to_string(kind));
      std::unique_ptr<CO2EOS> co2 = m.make(kind);
      eostest::expectNewModel(*co2, kind,
                              {m.name, "CO2", molarmass::kCO2, 2e-5, 2e-4, m.TcEstimate, 9.4e-5, 80.0,
                               m.terms});
      EXPECT_EQ(co2->nAdded, m.added);
    }
  // the terms of each model, in slot order
  AnderkoCO2 anderko(kLiquid);
  EXPECT_NE(dynamic_cast<Boublik*>(anderko.interactions[0]), nullptr);
  EXPECT_NE(dynamic_cast<CO2Disp*>(anderko.interactions[1]), nullptr);
  EXPECT_EQ(eostest::termOf<Boublik>(anderko).covolume(0), 4.952e-5);
  EXPECT_EQ(eostest::termOf<CO2Disp>(anderko, 1).getCovolume(), 4.952e-5);
  DuanCO2 duan(kLiquid);
  ASSERT_NE(dynamic_cast<Duan1*>(duan.interactions[0]), nullptr);
  EXPECT_EQ(eostest::termOf<Duan1>(duan).getCriticalTemperature(), 304.2);
  EXPECT_EQ(eostest::termOf<Duan1>(duan).getCriticalPressure(), 73.825e5);
  EXPECT_EQ(eostest::termOf<Duan1>(duan).getConstants(), Duan1::kCarbonDioxide.a);
  EXPECT_EQ(eostest::termOf<Duan1>(duan).getConstants()[13], 1.398);
  Sterner sterner(kLiquid);
  EXPECT_NE(dynamic_cast<SternerCO2*>(sterner.interactions[0]), nullptr);
}

// The critical point of each equation, searched from the model's guesses (to 1e-6). That of
// Sterner and Pitzer lies within 0.02 K and 0.01 bar of carbon dioxide's, 304.1282 K and
// 73.773 bar (Span and Wagner 1996); the two molecular models are not meant to meet it.
// Anderko and Pitzer's CO2, meant for 400 K and above, has no critical point or saturation
// state of its own (the equation's lie near 321.7 K and 95.2 bar, 36.3 bar at 273.15 K): both
// are refused.
TEST(CO2EOS, CriticalPoints)
{
  for (const CO2Model& m : kModels) {
    SCOPED_TRACE(m.name);
    std::unique_ptr<CO2EOS> co2 = m.make(kLiquid);
    if (m.critical.T == 0) {
      co2->temperature(co2->TcEstimate);
      co2->volume(co2->VcEstimate);
      testing::internal::CaptureStdout();
      co2->search_the_critical_point_of_the_pure_component();
      testing::internal::GetCapturedStdout();
      EXPECT_EQ(co2->errorflag, 1);
      continue;
    }
    watertest::expectCriticalPoint(*co2, m.critical, 1e-6);
  }
  EXPECT_NEAR(kModels[2].critical.T, 304.1282, 0.02);
  EXPECT_NEAR(kModels[2].critical.P, 73.773, 0.01);
}

// The saturation pressure at 273.15 K, solved from the fitted start volumes of carbon dioxide
// and made again from scratch (equal pressures and fugacities). Sterner and Pitzer lie within
// 0.5 % of the 34.851 bar of Span and Wagner (1996).
TEST(CO2EOS, SaturationPressureAtTheIcePoint)
{
  for (const CO2Model& m : kModels) {
    SCOPED_TRACE(m.name);
    std::unique_ptr<CO2EOS> co2 = m.make(kLiquid);
    testing::internal::CaptureStderr();
    co2->calculateTheSaturationPressure(273.15);
    testing::internal::GetCapturedStderr();
    if (m.psat273 == 0) {
      EXPECT_EQ(co2->errorflag, 1);
      continue;
    }
    ASSERT_EQ(co2->errorflag, 0);
    EXPECT_NEAR(co2->P * 1e-5, m.psat273, 5e-4);
    eostest::expectCoexistence(*co2, 1e-7, co2->P);
  }
  EXPECT_NEAR(kModels[2].psat273, 34.851, 0.005 * 34.851);
}

// --- Shmonov's volumes ---------------------------------------------------------------------

TEST(CO2EOS, ShmonovCorrelation)
{
  EXPECT_NEAR(CO2EOS::shmonovVolume(1500e5, 681.35) * 1e6, 65.6329, 5e-5);
  EXPECT_NEAR(CO2EOS::shmonovVolume(8000e5, 681.35) * 1e6, 32.5391, 5e-5);
  // at 773.15 K only the first part is left
  EXPECT_NEAR(CO2EOS::shmonovVolume(2000e5, 773.15),
              5.912e-5 * (1 - 0.18555 * std::log(7.67e7 / 7.67e7)), 1e-18);
  // no volume at or below 1233 bar
  EXPECT_TRUE(std::isinf(CO2EOS::shmonovVolume(1.233e8, 700)));
  EXPECT_TRUE(std::isnan(CO2EOS::shmonovVolume(1e8, 700)));
}

// The comparison of Sterner and Pitzer's equation with Shmonov's volumes, byte for byte (the
// degree sign the single byte 0xA1; computed from the equation).
TEST(CO2EOS, ShmonovComparisonOfSterner)
{
  const std::string expected =
      "T(\xA1" "C)        408.2\tP         1500\tVcalc      61.8238\tVexp      65.6329\tDev(%)     -5.80365\n"
      "T(\xA1" "C)        408.2\tP         2000\tVcalc      54.2623\tVexp      54.4641\tDev(%)    -0.370439\n"
      "T(\xA1" "C)        408.2\tP         2500\tVcalc      49.6305\tVexp      49.2737\tDev(%)     0.724216\n"
      "T(\xA1" "C)        408.2\tP         3000\tVcalc      46.4457\tVexp      45.8826\tDev(%)      1.22735\n"
      "T(\xA1" "C)        408.2\tP         3500\tVcalc      44.0862\tVexp      43.3671\tDev(%)      1.65808\n"
      "T(\xA1" "C)        408.2\tP         4000\tVcalc      42.2456\tVexp      41.3696\tDev(%)      2.11755\n"
      "T(\xA1" "C)        408.2\tP         4500\tVcalc       40.755\tVexp      39.7139\tDev(%)      2.62152\n"
      "T(\xA1" "C)        408.2\tP         5000\tVcalc      39.5133\tVexp      38.3007\tDev(%)       3.1662\n"
      "T(\xA1" "C)        408.2\tP         5500\tVcalc      38.4561\tVexp      37.0682\tDev(%)      3.74412\n"
      "T(\xA1" "C)        408.2\tP         6000\tVcalc        37.54\tVexp      35.9757\tDev(%)      4.34819\n"
      "T(\xA1" "C)        408.2\tP         6500\tVcalc      36.7348\tVexp      34.9946\tDev(%)      4.97258\n"
      "T(\xA1" "C)        408.2\tP         7000\tVcalc      36.0187\tVexp      34.1045\tDev(%)      5.61271\n"
      "T(\xA1" "C)        408.2\tP         7500\tVcalc      35.3756\tVexp        33.29\tDev(%)      6.26502\n"
      "T(\xA1" "C)        408.2\tP         8000\tVcalc      34.7931\tVexp      32.5391\tDev(%)       6.9268\n"
      "T(\xA1" "C)        610.2\tP         1500\tVcalc      76.1489\tVexp      76.7732\tDev(%)     -0.81317\n"
      "T(\xA1" "C)        610.2\tP         2000\tVcalc      65.0419\tVexp      64.7091\tDev(%)      0.51434\n"
      "T(\xA1" "C)        610.2\tP         2500\tVcalc      58.2178\tVexp      58.8244\tDev(%)     -1.03124\n"
      "T(\xA1" "C)        610.2\tP         3000\tVcalc      53.5556\tVexp      54.8661\tDev(%)     -2.38857\n"
      "T(\xA1" "C)        610.2\tP         3500\tVcalc      50.1423\tVexp      51.8712\tDev(%)     -3.33304\n"
      "T(\xA1" "C)        610.2\tP         4000\tVcalc      47.5174\tVexp      49.4582\tDev(%)     -3.92417\n"
      "T(\xA1" "C)        610.2\tP         4500\tVcalc      45.4233\tVexp      47.4362\tDev(%)     -4.24346\n"
      "T(\xA1" "C)        610.2\tP         5000\tVcalc      43.7043\tVexp      45.6953\tDev(%)     -4.35714\n"
      "T(\xA1" "C)        610.2\tP         5500\tVcalc      42.2608\tVexp      44.1664\tDev(%)     -4.31444\n"
      "T(\xA1" "C)        610.2\tP         6000\tVcalc      41.0263\tVexp      42.8032\tDev(%)     -4.15131\n"
      "T(\xA1" "C)        610.2\tP         6500\tVcalc      39.9543\tVexp      41.5732\tDev(%)     -3.89409\n"
      "T(\xA1" "C)        610.2\tP         7000\tVcalc      39.0116\tVexp      40.4527\tDev(%)      -3.5623\n"
      "T(\xA1" "C)        610.2\tP         7500\tVcalc      38.1736\tVexp      39.4235\tDev(%)     -3.17059\n"
      "T(\xA1" "C)        610.2\tP         8000\tVcalc      37.4217\tVexp       38.472\tDev(%)     -2.73008\n"
      "AADP 3.28523\n";
  Sterner co2(kLiquid);
  testing::internal::CaptureStdout();
  CO2EOS::compareShmonovData(&co2);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), expected);
}

// Every model: 28 lines over the grid, each deviation that of its volumes, each volume solved
// at its state, and the mean over all 28 points below 4 %.
TEST(CO2EOS, ShmonovComparisonOfEveryModel)
{
  for (const CO2Model& m : kModels) {
    SCOPED_TRACE(m.name);
    std::unique_ptr<CO2EOS> co2 = m.make(kLiquid);
    testing::internal::CaptureStdout();
    CO2EOS::compareShmonovData(co2.get());
    const std::string out = testing::internal::GetCapturedStdout();
    std::istringstream lines(out);
    std::string line;
    double sum = 0;
    int count = 0;
    while (std::getline(lines, line) && line.rfind("T(\xA1" "C) ", 0) == 0) {
      double t, P, Vcalc, Vexp, dev;
      ASSERT_EQ(std::sscanf(line.c_str(), "T(\xA1" "C) %lg\tP %lg\tVcalc %lg\tVexp %lg\tDev(%%) %lg",
                            &t, &P, &Vcalc, &Vexp, &dev),
                5)
          << line;
      EXPECT_EQ(t, count < 14 ? 408.2 : 610.2);
      EXPECT_EQ(P, 1500 + 500 * (count % 14));
      EXPECT_NEAR(Vexp, CO2EOS::shmonovVolume(P * 1e5, t + 273.15) * 1e6, 1e-5 * Vexp);
      // both volumes printed to six digits
      EXPECT_NEAR(dev, 100 * (Vcalc - Vexp) / Vexp, 5e-4);
      sum += std::fabs(dev);
      ++count;
    }
    EXPECT_EQ(count, 28);
    double aadp = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "AADP %lg", &aadp), 1) << line;
    EXPECT_FALSE(std::getline(lines, line)) << line;
    EXPECT_NEAR(aadp, sum / 28, 1e-4);
    EXPECT_NEAR(aadp, m.aadp, 5e-6);
    EXPECT_LT(aadp, 4.0);
    // the phase is left at the last point, its volume solved there
    const double V = co2->V;
    co2->calculate_pressure();
    EXPECT_NEAR(co2->P, 8000e5, 1e-8 * 8000e5);
    EXPECT_EQ(co2->V, V);
  }
}

// A missing phase prints nothing.
TEST(CO2EOS, ShmonovComparisonOfNoPhase)
{
  testing::internal::CaptureStdout();
  CO2EOS::compareShmonovData(nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace

namespace {

// Each carbon dioxide model answers inside its range (the one its authors state; this
// program's for Anderko-Pitzer, whose authors give pure CO2 none) and refuses outside it
// (before, IUPAC at 1000 K and 8 kbar was 5.3 % off and Anderko-Pitzer at 320 K and 100 bar
// answered a liquid 39 % too dense, both with the flag clear). Inside, the Anderko-Pitzer and
// DMW volumes keep within 2 % of the IUPAC equation.
TEST(CO2EOS, PublishedRanges)
{
  struct Case {
    const char* name;
    double T, P;  // K, bar
    bool inside;
  };
  auto make = [](const std::string& name) -> std::unique_ptr<FluidPhase> {
    if (name == "IUPAC")
      return std::make_unique<IUPACCO2>(kVapour);
    if (name == "Anderko")
      return std::make_unique<AnderkoCO2>(kVapour);
    return std::make_unique<DuanCO2>(kVapour);
  };
  const Case cases[] = {{"IUPAC", 1000, 8000, false}, {"IUPAC", 1150, 100, false},
                        {"IUPAC", 210, 1, false},     {"Anderko", 320, 100, false},
                        {"Anderko", 350, 100, false}, {"Anderko", 1000, 9000, false},
                        {"DMW", 250, 50, false},      {"DMW", 1300, 100, false},
                        {"Anderko", 500, 200, true},  {"Anderko", 900, 1000, true},
                        {"DMW", 500, 200, true},      {"DMW", 900, 1000, true}};
  IUPACCO2 iupac(kVapour);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.T) + " K, " +
                 std::to_string(c.P) + " bar");
    auto model = make(c.name);
    model->temperature(c.T);
    model->pressure(c.P);
    testing::internal::CaptureStderr();
    model->calculate_molar_volume();
    model->calculate_molar_volume();
    const std::string said = testing::internal::GetCapturedStderr();
    if (!c.inside) {
      EXPECT_EQ(model->errorflag, 1);
      // said once for the object, naming the model and its range
      EXPECT_NE(said.find(model->getModelName()), std::string::npos) << said;
      // Anderko and Pitzer give pure CO2 no range: its bounds are this program's
      const char* range = std::string(c.name) == "Anderko" ? "outside its range of validity"
                                                           : "outside its published range";
      EXPECT_NE(said.find(range), std::string::npos) << said;
      EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
      if (c.P > 1000)
        continue;
      // a temperature outside: no pressure at any volume
      model->volume(1e-4);
      model->errorflag = 0;
      model->calculate_pressure();
      EXPECT_EQ(model->errorflag, 1);
      continue;
    }
    ASSERT_EQ(model->errorflag, 0);
    iupac.temperature(c.T);
    iupac.pressure(c.P);
    iupac.calculate_molar_volume();
    ASSERT_EQ(iupac.errorflag, 0);
    EXPECT_NEAR(model->V, iupac.V, 0.02 * iupac.V);
  }
}

// The DMW saturation pressure inside its range (273.15 K and above), none below (at 250 K it
// was 13 % above that of Span and Wagner, with the flag clear).
TEST(CO2EOS, DuanSaturationOnlyInsideItsRange)
{
  DuanCO2 co2(kLiquid);
  testing::internal::CaptureStderr();
  co2.calculateTheSaturationPressure(250);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(co2.errorflag, 1);
  DuanCO2 inside(kLiquid);
  inside.calculateTheSaturationPressure(280);
  ASSERT_EQ(inside.errorflag, 0);
  // Span and Wagner: 41.60 bar at 280 K; the equation's within 6 %
  EXPECT_NEAR(inside.P * 1e-5, 41.60, 0.06 * 41.60);
}

}  // namespace
