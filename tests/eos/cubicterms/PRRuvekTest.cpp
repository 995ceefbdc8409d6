// The Peng-Robinson water model with the six-parameter alpha: water's saturation for the four
// alpha functions against IAPWS-95, its volume from the cubic in Z, its components (water,
// files, the refused CO2 and CH4), its pairs, and the saturation curves of its test routine.
#include "kaldux/eos/cubicterms/PRRuvek.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "eos/ModelCheck.h"
#include "eos/cubicterms/ZCubicChecks.h"
#include "fluid/CurveFiles.h"
#include "kaldux/fluid/CurveWriter.h"
#include "kaldux/water/WagnerPruss.h"

using kaldux::PRRuvek;

namespace {

constexpr double R = 8.31434;  // J/(mol K)

std::unique_ptr<PRRuvek> prruvek(int kind, int variant, std::initializer_list<const char*> names,
                                 std::string* said = nullptr)
{
  return eostest::withComponents(std::make_unique<PRRuvek>(kind, variant, 0), names, said);
}

}  // namespace

// Water's saturation pressure by the landed solve for the four alpha functions, computed from
// the model's constants, against IAPWS-95 (Wagner and Pruss 2002, Table 8, and 373.15 K): the
// Soave form within 5 %, the three fitted exponential forms within 2.5 %.
TEST(PRRuvek, WaterSaturationAgainstIAPWS95)
{
  const double T[4] = {300, 373.15, 500, 600};
  const double Vl0[4] = {2.2e-5, 2.4e-5, 2.9e-5, 4.0e-5};
  const double reference[4] = {0.0353681, 1.01418, 26.3918, 123.445};
  struct Case {
    int variant;
    double Psat[4];  // bar, computed
    double band;
  } cases[] = {{0, {0.03372283, 1.026541, 27.18029, 125.7125}, 0.05},
               {1, {0.03485109, 0.9902788, 26.33057, 124.4703}, 0.025},
               {2, {0.03483516, 0.9900856, 26.32976, 124.4702}, 0.025},
               {3, {0.03489475, 0.9890627, 26.29560, 124.4116}, 0.025}};
  for (const Case& c : cases) {
    auto p = prruvek(kaldux::kLiquid, c.variant, {"H2O"});
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE(testing::Message() << "variant " << c.variant << ", " << T[k] << " K");
      const double P = eostest::saturationPressure(*p, T[k], Vl0[k], reference[k], 1e-8);
      EXPECT_NEAR(P, c.Psat[k], 1e-5 * c.Psat[k]);
      EXPECT_LT(std::fabs(P / reference[k] - 1), c.band);
    }
  }
}

// The volume from the cubic in Z: the root the kind asks for, landed on the terms' pressure
// (the cubic reads the attraction's covolume, not the repulsion's), the volume derivatives
// against differences of the solved volume, (dP/dV)_T summed over the terms.
TEST(PRRuvek, VolumeFromTheCubicInZ)
{
  TempDir dir(true);
  std::filesystem::create_directory("compo");
  std::ofstream("compo/N2") << "Tc 126.2 Pc 3390000 omega 0.0377 mw 0.028\n";
  struct Case {
    const char* name;
    std::initializer_list<const char*> components;
    std::vector<double> x;
    int kind;
    double T, P;  // K, bar
  } cases[] = {{"water liquid", {"H2O"}, {1}, kaldux::kLiquid, 373.15, 1},
               {"water vapour", {"H2O"}, {1}, kaldux::kVapour, 373.15, 1},
               {"water-nitrogen liquid", {"H2O", "N2"}, {0.995, 0.005}, kaldux::kLiquid, 450, 200},
               {"water-nitrogen gas", {"H2O", "N2"}, {0.2, 0.8}, kaldux::kVapour, 500, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = prruvek(c.kind, 2, c.components);
    eostest::setState(*p, c.T, c.P, {});
    for (size_t i = 0; i < c.x.size(); ++i)
      p->composition_of_component(static_cast<int>(i), c.x[i]);
    p->calculate_molar_volume();
    ASSERT_EQ(p->errorflag, 0);
    EXPECT_EQ(p->phaseKind, c.kind);
    zcubic::expectTermSums(*p, true, 1e-11);
    zcubic::expectVolumeSlopes(*p, c.T, c.P, c.x, 1e-6);
  }
  // liquid and vapour of the three-root state
  auto liquid = prruvek(kaldux::kLiquid, 2, {"H2O"});
  auto vapour = prruvek(kaldux::kVapour, 2, {"H2O"});
  ASSERT_EQ(zcubic::solveAt(*liquid, 373.15, 1, {}), 0);
  ASSERT_EQ(zcubic::solveAt(*vapour, 373.15, 1, {}), 0);
  EXPECT_LT(liquid->V, 3e-5);
  EXPECT_GT(vapour->V, 0.02);
}

// Liquid water lands on the asked pressure (before, the root of the cubic gave the terms 10.5 bar
// at 373.15 K for 1.01325 bar, 19.2 bar at 300 K for 1 bar): the volume is the liquid root of
//   P = R T/(V - br) - a/(V^2 + 2 ba V - ba^2),  br = 0.64682239464 Tc/Pc, ba = 0.6466893652 Tc/Pc,
// solved here by bisection with the attraction's a(T), for each alpha variant.
TEST(PRRuvek, LiquidWaterOnTheAskedPressure)
{
  const double Tc = 647.13, Pc = 22055000;
  const double br = 0.64682239464 * Tc / Pc, ba = 0.6466893652 * Tc / Pc;
  struct Case {
    double T, P;  // K, bar
  } cases[] = {{373.15, 1.01325}, {300, 1}, {500, 50}, {600, 200}};
  for (int variant = 0; variant < 4; ++variant)
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "variant " << variant << ", " << c.T << " K");
      auto p = prruvek(kaldux::kLiquid, variant, {"H2O"});
      ASSERT_EQ(zcubic::solveAt(*p, c.T, c.P, {}), 0);
      const double V = p->V;
      // the attraction's a at T
      kaldux::Ruvek& t = p->attraction();
      ASSERT_TRUE(t.evaluateMixtureParameters());
      const double a = *t.a->dv();
      auto pressure = [&](double v) { return R * c.T / (v - br) - a / (v * v + 2 * ba * v - ba * ba); };
      // the first fall through P from just above br, then bisection
      double lo = br * (1 + 1e-12), hi = lo;
      while (pressure(hi) > c.P * 1e5)
        hi = br + 1.01 * (hi - br);
      for (int k = 0; k < 200; ++k) {
        const double mid = 0.5 * (lo + hi);
        (pressure(mid) > c.P * 1e5 ? lo : hi) = mid;
      }
      EXPECT_NEAR(V, 0.5 * (lo + hi), 1e-12 * V);
      p->volume(V);
      p->calculate_pressure();
      EXPECT_NEAR(p->P, c.P * 1e5, 1e-9 * c.P * 1e5);
    }
}

// Water built in: its covolume in the repulsion 0.64682239464 Tc/Pc just above the attraction's
// 0.6466893652 Tc/Pc, its molar mass and critical-search estimates; a component from its file
// has a constant attraction a_i = ac (alpha parameters 0).
TEST(PRRuvek, Components)
{
  TempDir dir(true);
  std::filesystem::create_directory("compo");
  std::ofstream("compo/N2") << "Vc 9e-5 Tc 126.2 Pc 3390000 omega 0.0377 mw 0.028\n";
  std::string said;
  auto p = prruvek(kaldux::kLiquid, 3, {"H2O", "N2"}, &said);
  EXPECT_EQ(said, "");
  const double repulsion = p->repulsion().covolume[0], attraction = p->attraction().covolume[0];
  EXPECT_DOUBLE_EQ(repulsion, 0.64682239464 * 647.13 / 22055000);
  EXPECT_DOUBLE_EQ(attraction, 0.6466893652 * 647.13 / 22055000);
  EXPECT_NEAR(repulsion / attraction, 1.0002057, 1e-7);
  EXPECT_EQ(p->molarMass[0], 0.018015268);
  EXPECT_EQ(p->molarMass[1], 0.028);
  EXPECT_EQ(p->TcEstimate, 649.0);
  EXPECT_EQ(p->VcEstimate, 7e-5);
  EXPECT_DOUBLE_EQ(p->repulsion().covolume[1], 0.64682239464 * 126.2 / 3390000);
  const double ac = 31.60820086338174 * 126.2 * 126.2 / 3390000;
  for (double T : {100.0, 126.2, 400.0}) {
    p->attraction().temperature(T);
    p->attraction().volume(1e-4);
    p->attraction().composition({0.5, 0.5});
    p->attraction().calculate();
    EXPECT_NEAR(*(*p->attraction().ai(1))->dv(), ac, 1e-15 * ac) << T;
    EXPECT_EQ(*(*p->attraction().ai(1))->dv(0), 0.0) << T;
  }

  auto missing = prruvek(kaldux::kVapour, 0, {"H2O", "XX"}, &said);
  EXPECT_EQ(said.rfind("Cannot open ./compo/XX file !\n", 0), 0u) << said;
  missing->composition({0.5, 0.5});
  EXPECT_EQ(zcubic::solveAt(*missing, 500, 10, {}), 1);
}

// CO2 and CH4 are refused, each with its message, and keep their names: their pair still gets
// kaij 0.1 and kbij 0, and the phase fails its calculations; tune acts on both terms.
TEST(PRRuvek, RefusedComponentsAndPairs)
{
  std::string said;
  auto p = prruvek(kaldux::kVapour, 0, {"CO2", "CH4"}, &said);
  EXPECT_NE(said.find("Cannot treat CO2 component\n"), std::string::npos) << said;
  EXPECT_NE(said.find("Cannot treat CH4 component\n"), std::string::npos) << said;
  EXPECT_EQ(p->attraction().kaij[1][0], 0.1);
  EXPECT_EQ(p->attraction().kbij[1][0], 0.0);
  EXPECT_EQ(p->repulsion().kbij[1][0], 0.0);
  p->composition({0.5, 0.5});
  EXPECT_EQ(zcubic::solveAt(*p, 300, 10, {}), 1);
  p->volume(1e-3);
  p->calculate_pressure();
  EXPECT_EQ(p->errorflag, 1);

  auto q = prruvek(kaldux::kVapour, 0, {"H2O", "CH4"});
  EXPECT_EQ(q->attraction().kaij[1][0], 0.0);  // no pair of the table
  double tuned[2] = {0.05, 0.01};
  q->tune(tuned);
  EXPECT_EQ(q->attraction().kaij[1][0], 0.05);
  EXPECT_EQ(q->attraction().kbij[1][0], 0.01);
  EXPECT_EQ(q->repulsion().kbij[1][0], 0.01);
}

TEST(PRRuvek, NewPhase)
{
  PRRuvek p(kaldux::kLiquid, 1, 0);
  EXPECT_STREQ(p.getModelName(), "PRRuvek");
  EXPECT_EQ(p.Vl0, 2e-5);
  EXPECT_EQ(p.Vv0, 0.002);
  EXPECT_EQ(p.nInteractions, 2);
  EXPECT_EQ(p.idealInteraction, nullptr);
  EXPECT_EQ(p.attraction().variant, 1);
  PRRuvek dynamic(kaldux::kLiquid, 1, 1);
  EXPECT_EQ(dynamic.nInteractions, 3);
  // a refused variant: the phase fails its volume
  auto refused = prruvek(kaldux::kLiquid, 4, {"H2O"});
  EXPECT_EQ(zcubic::solveAt(*refused, 373.15, 1, {}), 1);
}

// The test routine in a fresh working directory: "satu0" is the reference model's curve of the
// same call, "satu1" to "satu4" the one curve of variant 0 under four suffixes, whose rows are
// saturated states of the model (the saturation re-solved from a row gives back its pressure
// to the six digits of the file and the convergence of the solve, with equal pressures and
// fugacities: to 1e-5 near 270 K, where a liquid pressure of 5 hPa moves by 1e-5 of itself
// with the last digit of the liquid volume).
TEST(PRRuvek, SaturationCurvesOfTheTestRoutine)
{
  TempDir dir(true);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  kaldux::PRRuvekTest0();
  {
    kaldux::WagnerPruss water(kaldux::kLiquid);
    water.calculate_saturation_curve("reference", 2, 650.0, -1.0, 6e-5, 6e-5, 270.0,
                                     kaldux::kIgorText, "0", nullptr);
  }
  testing::internal::GetCapturedStderr();
  testing::internal::GetCapturedStdout();
  for (const char* name : {"satu0", "satu1", "satu2", "satu3", "satu4"})
    ASSERT_TRUE(std::filesystem::exists(name)) << name;
  EXPECT_EQ(curvefiles::readFile("satu0"), curvefiles::readFile("reference"));

  const std::vector<std::string> first = curvefiles::lines(curvefiles::readFile("satu1"));
  ASSERT_GT(first.size(), 300u);
  EXPECT_NE(first[1].find(" P1 "), std::string::npos);
  for (const char* other : {"satu2", "satu3", "satu4"}) {
    const std::vector<std::string> lines = curvefiles::lines(curvefiles::readFile(other));
    ASSERT_EQ(lines.size(), first.size()) << other;
    const char digit = other[4];
    EXPECT_NE(lines[1].find(std::string(" P") + digit + " "), std::string::npos);
    for (size_t k = 2; k < lines.size(); ++k)
      EXPECT_EQ(lines[k], first[k]) << other << " line " << k;
  }

  enum { kP, kVl, kVv, kT };
  const std::vector<std::vector<double>> rows = curvefiles::textRows("satu1");
  auto model = prruvek(kaldux::kLiquid, 0, {"H2O"});
  for (size_t k = 1; k < rows.size(); k += 25) {
    const auto& r = rows[k];
    SCOPED_TRACE(r[kT]);
    model->temperature(r[kT]);
    model->Vl0 = r[kVl] * 1e-6;
    model->Vv0 = r[kVv] * 1e-6;
    model->calculate_saturation_pressure();
    ASSERT_EQ(model->errorflag, 0);
    eostest::expectCoexistence(*model, 1e-5);
    EXPECT_NEAR(eostest::evaluateAt(*model, model->Vv).P / 1e5, r[kP], 2e-5 * r[kP]);
  }
}
