// The Soave-Redlich-Kwong phase assembled from terms: the same states as the closed-form SRK,
// outside truths (the acentric factor from its saturation pressure at Tr = 0.7, the second
// virial coefficient of CO2, Zc = 1/3 at its critical point), its component table and files,
// the binary pairs and their forwarding to both terms, and the critical curves and isotherms of
// its binaries.
#include "kaldux/eos/cubicterms/SRK1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "StandardMolarMasses.h"
#include "TempDir.h"
#include "eos/CubicTestModels.h"
#include "eos/EosChecks.h"
#include "eos/ModelCheck.h"
#include "fluid/CurveFiles.h"
#include "kaldux/fluid/CurveWriter.h"
#include "vle/SoaveBinaryClosedForm.h"

using kaldux::SRK1;

namespace {

constexpr double R = 8.31434;  // J/(mol K)

// A phase of the named components; what it says on the standard error stream in *said.
std::unique_ptr<SRK1> srk(int kind, std::initializer_list<const char*> names,
                          std::string* said = nullptr)
{
  return eostest::withComponents(std::make_unique<SRK1>(kind, 0), names, said);
}

using State = eostest::SolvedState;

template <class Phase>
State solve(Phase& p, double T, double Pbar, std::initializer_list<double> x)
{
  return eostest::solvedState(p, T, Pbar, x);
}

}  // namespace

// CO2-CH4 with kaij 0.1 from the pair table: the term-assembled phase gives the states of the
// closed-form SRK (computed from its constants) within 1e-9.
TEST(SRK1, SameStatesAsTheClosedFormSRK)
{
  struct Case {
    const char* name;
    int kind;
    double T, P;
    std::initializer_list<double> x;
    double Z, Vcm3;
    double lnphi0, lnphi1;
  } cases[] = {
      {"vapour", kaldux::kVapour, 300, 100, {0.3, 0.7}, 0.7928749251, 197.766951, -0.43863738,
       -0.13191452},
      {"liquid", kaldux::kLiquid, 250, 100, {0.9, 0.1}, 0.2259809301, 46.972057, -1.69004737,
       0.78911538},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto terms = srk(c.kind, {"CO2", "CH4"});
    EXPECT_EQ(terms->attraction().kaij[1][0], 0.1);
    const State s = solve(*terms, c.T, c.P, c.x);
    cubictest::TestSRK closed(c.kind);
    closed.number_of_components(2);
    closed.add_components({"CO2", "CH4"});
    const State r = solve(closed, c.T, c.P, c.x);

    EXPECT_NEAR(s.Z, r.Z, 1e-9);
    EXPECT_NEAR(s.V, r.V, 1e-9 * r.V);
    EXPECT_NEAR(s.Z, c.Z, 1e-9);
    EXPECT_NEAR(s.V * 1e6, c.Vcm3, 1e-6);
    for (int i = 0; i < 2; ++i)
      EXPECT_NEAR(s.lnphi[static_cast<size_t>(i)], r.lnphi[static_cast<size_t>(i)], 1e-9) << i;
    EXPECT_NEAR(s.lnphi[0], c.lnphi0, 1e-8);
    EXPECT_NEAR(s.lnphi[1], c.lnphi1, 1e-8);
  }
}

// At Tr = 0.7 the saturation pressure of a Soave component reproduces the definition of the
// acentric factor, Psat = Pc 10^(-1 - omega), within 0.2 % (the landed saturation solve; the
// pressures computed from the model).
TEST(SRK1, SaturationAtReducedTemperatureSevenTenths)
{
  struct Case {
    const char* name;
    double Tc, Pc, omega;
    double Psat;  // bar, computed
  } cases[] = {{"CO2", 304.21, 7382500, 0.225, 4.40057},
               {"CH4", 190.555, 4595000, 0.013, 4.46296},
               {"H2O", 647.096, 22064000, 0.344, 9.99810}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = srk(kaldux::kLiquid, {c.name});
    const double T = 0.7 * c.Tc, P = c.Pc * std::pow(10.0, -1 - c.omega);
    const double b = 0.086664035 * R * c.Tc / c.Pc;
    p->temperature(T);
    p->Vl0 = 1.3 * b;
    p->Vv0 = R * T / P;
    p->calculate_saturation_pressure();
    ASSERT_EQ(p->errorflag, 0);
    eostest::expectCoexistence(*p, 1e-9);
    p->volume(p->Vv);
    p->calculate_pressure();
    EXPECT_NEAR(p->P, P, 0.002 * P);
    EXPECT_NEAR(p->P / 1e5, c.Psat, 5e-5);
  }
}

// CO2 at 300 K and 1 bar: Z = 0.9951530 (computed), within 2e-4 of 1 + B P/(R T) with the
// measured second virial coefficient B(300 K) of about -122 cm3/mol.
TEST(SRK1, CarbonDioxideGasAgreesWithItsSecondVirialCoefficient)
{
  auto co2 = srk(kaldux::kVapour, {"CO2"});
  const State s = solve(*co2, 300, 1, {1});
  EXPECT_NEAR(s.Z, 0.9951530, 5e-8);
  EXPECT_NEAR(s.Z, 1 - 122e-6 * 1e5 / (R * 300), 2e-4);
}

// The landed critical-point search on pure CO2: Zc = 1/3, a property of the SRK form, at
// 304.164 K and 73.794 bar (computed; 0.05 K below the table's Tc because Omega_b is written
// 0.086664035).
TEST(SRK1, CriticalPointOfCarbonDioxide)
{
  auto co2 = srk(kaldux::kVapour, {"CO2"});
  EXPECT_EQ(co2->TcEstimate, 307);
  EXPECT_EQ(co2->VcEstimate, 8e-5);
  co2->temperature(co2->TcEstimate);
  co2->volume(co2->VcEstimate);
  testing::internal::CaptureStdout();
  co2->search_the_critical_point_of_the_pure_component();
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(co2->errorflag, 0);
  EXPECT_NEAR(co2->P * co2->V / (R * co2->T), 1.0 / 3, 1e-7);
  EXPECT_NEAR(co2->T, 304.164, 5e-4);
  EXPECT_NEAR(co2->P / 1e5, 73.794, 5e-4);
}

// The table: ac, b and m from Tc, Pc and omega with the two SRK literals; molar masses, the
// critical-search estimates and the lowest curve temperature.
TEST(SRK1, ComponentTable)
{
  struct Case {
    const char* name;
    double Tc, Pc, omega, M, Tc0, Vc0, Tmin;
  } cases[] = {{"H2O", 647.096, 22064000, 0.344, molarmass::kH2O, 649, 7e-5, 80},
               {"CH4", 190.555, 4595000, 0.013, molarmass::kCH4, 192, 1e-4, 100},
               {"C2", 305.4, 4820000, 0.105, molarmass::kC2H6, 307, 1.75e-4, 250},
               {"C2H6", 305.4, 4820000, 0.105, molarmass::kC2H6, 307, 1.75e-4, 250},
               {"nC10H22", 617.9, 2072000, 0.49, 0.14229, 619, 6.03e-4, 80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = srk(kaldux::kVapour, {c.name});
    kaldux::Soave72& alpha = *p->attraction().alpha(0);
    EXPECT_EQ(alpha.Tc, c.Tc);
    EXPECT_DOUBLE_EQ(alpha.ac, 29.550960330236702 * c.Tc * c.Tc / c.Pc);
    EXPECT_NEAR(alpha.ac, 0.427480234 * R * R * c.Tc * c.Tc / c.Pc, 1e-15 * alpha.ac);
    EXPECT_DOUBLE_EQ(alpha.m, 0.48 + 1.574 * c.omega - 0.176 * c.omega * c.omega);
    EXPECT_DOUBLE_EQ(p->attraction().covolume[0], 0.7205542527619 * c.Tc / c.Pc);
    EXPECT_EQ(p->repulsion().covolume[0], p->attraction().covolume[0]);
    EXPECT_NEAR(p->molarMass[0], c.M, 5e-6 * c.M);
    EXPECT_EQ(p->TcEstimate, c.Tc0);
    EXPECT_EQ(p->VcEstimate, c.Vc0);
    EXPECT_EQ(p->Tmin, c.Tmin);
  }
  // water's slope is just above 1, methane's just above 0.5
  EXPECT_NEAR(srk(1, {"H2O"})->attraction().alpha(0)->m, 1.0006, 1e-4);
  EXPECT_NEAR(srk(1, {"CH4"})->attraction().alpha(0)->m, 0.5004, 1e-4);
}

// A pure fluid added by name has its molar mass as the phase's (M was 0 until a composition
// was set).
TEST(SRK1, PureComponentGivesThePhaseItsMolarMass)
{
  eostest::expectPureComponentGivesThePhaseItsMolarMass(
      [](const char* name) { return srk(kaldux::kVapour, {name}); });
}

// Pairs of the table in either order; kbij 0; set by hand and by tune on both terms.
TEST(SRK1, BinaryParameters)
{
  for (auto names : {std::initializer_list<const char*>{"CO2", "CH4"},
                     std::initializer_list<const char*>{"CH4", "CO2"}}) {
    auto p = srk(1, names);
    EXPECT_EQ(p->attraction().kaij[1][0], 0.1);
    EXPECT_EQ(p->attraction().kaij[0][1], 0.1);
    EXPECT_EQ(p->attraction().kbij[1][0], 0.0);
  }
  auto p = srk(1, {"CO2", "H2O", "nC4"});
  EXPECT_EQ(p->attraction().kaij[1][0], 0.0);
  p->set_binary_interaction_kbij(0, 2, 0.03);
  EXPECT_EQ(p->attraction().kbij[2][0], 0.03);
  EXPECT_EQ(p->repulsion().kbij[2][0], 0.03);
  p->set_binary_interaction_kaij(1, 2, -0.2);
  EXPECT_EQ(p->attraction().kaij[2][1], -0.2);

  double tuned[2] = {0.1, 0.02};
  auto q = srk(1, {"H2O", "CO2"});
  q->tune(tuned);
  EXPECT_EQ(q->attraction().kaij[1][0], 0.1);
  EXPECT_EQ(q->attraction().kbij[1][0], 0.02);
  EXPECT_EQ(q->repulsion().kbij[1][0], 0.02);
  EXPECT_DOUBLE_EQ(q->repulsion().bij[1][0],
                   0.98 * (q->repulsion().covolume[0] + q->repulsion().covolume[1]) / 2);

  auto one = srk(1, {"CO2"});
  testing::internal::CaptureStderr();
  one->tune(tuned);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot be tuned"), std::string::npos);
}

// Component files "../../../compo/<name>" (the working directory three levels below the
// folder that holds "compo"): names outside the table are read from their files, still matched
// by the pair table ("C1" as methane, "N2"); a lower-case "h2o" is a file name; a missing file
// or a file without Tc leaves the phase unable to compute; a missing last file skips the
// pair table.
class SRK1Files : public testing::Test {
protected:
  SRK1Files()
  {
    std::filesystem::create_directories(dir.path() / "compo");
    std::filesystem::create_directories(dir.path() / "a/b/c");
    write("C1", "Tc 190.555 Pc 4595000 omega 0.013 mw 0.016\n");
    write("N2", "name nitrogen\nTc 126.2\nPc 3390000\nomega 0.04\nmw 0.028\n");
    write("NOTC", "Pc 3390000 omega 0.04\n");
    previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path() / "a/b/c");
  }
  ~SRK1Files() override { std::filesystem::current_path(previous); }
  void write(const char* name, const char* text) { std::ofstream(dir.path() / "compo" / name) << text; }

  TempDir dir;
  std::filesystem::path previous;
};

TEST_F(SRK1Files, ComponentsFromFiles)
{
  std::string said;
  auto p = srk(1, {"N2", "C1", "CO2"}, &said);
  EXPECT_EQ(said, "");
  EXPECT_EQ(p->molarMass[0], 0.028);
  EXPECT_EQ(p->attraction().alpha(0)->Tc, 126.2);
  EXPECT_DOUBLE_EQ(p->repulsion().covolume[1], 0.7205542527619 * 190.555 / 4595000);
  EXPECT_EQ(p->attraction().kaij[1][0], 0.03);    // N2-C1
  EXPECT_EQ(p->attraction().kaij[2][0], -0.035);  // N2-CO2
  EXPECT_EQ(p->attraction().kaij[2][1], 0.1);     // C1-CO2
  // a methane file and the table's methane are one component
  auto table = srk(1, {"CH4"});
  auto file = srk(1, {"C1"});
  EXPECT_EQ(file->attraction().alpha(0)->ac, table->attraction().alpha(0)->ac);
  EXPECT_EQ(file->TcEstimate, 0.0);  // the estimates come with the table only
  const State a = solve(*table, 250, 50, {1});
  const State b = solve(*file, 250, 50, {1});
  EXPECT_EQ(a.Z, b.Z);

  auto water = srk(1, {"h2o"}, &said);
  EXPECT_EQ(said.rfind("Cannot open ../../../compo/h2o file !\n", 0), 0u) << said;
  EXPECT_NE(said.find("no data for component h2o"), std::string::npos);
  water->temperature(400);
  water->pressure(1);
  water->calculate_molar_volume();
  EXPECT_EQ(water->errorflag, 1);
  EXPECT_EQ(water->V, 0.0);

  auto missingLast = srk(1, {"CO2", "CH4", "XX"}, &said);
  EXPECT_NE(said.find("Cannot open ../../../compo/XX file !"), std::string::npos);
  EXPECT_EQ(missingLast->attraction().kaij[1][0], 0.0);

  auto noTc = srk(1, {"NOTC"}, &said);
  EXPECT_NE(said.find("no data for component NOTC (Tc or Pc missing or not positive)"),
            std::string::npos)
      << said;
  noTc->temperature(300);
  noTc->volume(1e-3);
  noTc->calculate_pressure();
  EXPECT_EQ(noTc->errorflag, 1);
  EXPECT_EQ(noTc->P, 0.0);
}

TEST(SRK1, NewPhase)
{
  SRK1 p(kaldux::kLiquid, 0);
  EXPECT_STREQ(p.getModelName(), "SRK1");
  EXPECT_EQ(p.Vl0, 2e-5);
  EXPECT_EQ(p.Vv0, 0.002);
  EXPECT_EQ(p.nInteractions, 2);
  EXPECT_EQ(p.idealInteraction, nullptr);
  SRK1 dynamic(kaldux::kVapour, 1);
  EXPECT_EQ(dynamic.nInteractions, 3);
  dynamic.number_of_components(2);
  testing::internal::CaptureStderr();
  dynamic.add_components({"CO2", "H2O"});
  testing::internal::GetCapturedStderr();
  // the dynamic-pressure term gets the molar masses
  dynamic.temperature(400);
  dynamic.pressure(10);
  dynamic.composition({0.5, 0.5});
  dynamic.calculate_molar_volume();
  EXPECT_EQ(dynamic.errorflag, 0);
}

// C2H6-nC10 (kaij 0) from the ethane end in x1 steps of 0.02, the first mixture point at x1
// 1e-6: every row a physical point of the curve, which rises in T from ethane's critical point
// to n-decane's, each end the critical point of the SRK form in closed form (a alpha(T)/(b R T)
// = Omega_a/Omega_b with Omega_b = (2^(1/3) - 1)/3, Omega_a = 1/(9 (2^(1/3) - 1)), then Pc =
// Omega_b R Tc/b). Before, the first step landed on another solution of the critical
// conditions and wrote 14 rows at 0.37-1.63 K and -3233.5 to -2513.9 bar before the walk
// turned back (flag 1). No mixture row repeats the one before it (before, the walk's last
// points, halving their way to x1 = 1, wrote 9 rows of one printed point).
TEST(SRK1, CriticalCurveOfEthaneAndDecane)
{
  struct Pure {
    double Tc, Pc, omega;  // K, Pa
    double T = 0, P = 0;   // the closed-form critical point, K and bar
  } ethane{305.4, 4820000, 0.105}, decane{617.9, 2072000, 0.49};
  for (Pure* c : {&ethane, &decane}) {
    const double b = 0.7205542527619 * c->Tc / c->Pc;
    const double ac = 29.550960330236702 * c->Tc * c->Tc / c->Pc;
    const double m = 0.48 + 1.574 * c->omega - 0.176 * c->omega * c->omega;
    const double cbrt2 = std::cbrt(2.0), omegaB = (cbrt2 - 1) / 3, omegaA = 1 / (9 * (cbrt2 - 1));
    auto g = [&](double T) {
      const double s = 1 + m * (1 - std::sqrt(T / c->Tc));
      return ac * s * s / (b * R * T) - omegaA / omegaB;
    };
    double lo = 0.9 * c->Tc, hi = 1.1 * c->Tc;
    for (int i = 0; i < 200; ++i)
      (g(lo) * g((lo + hi) / 2) <= 0 ? hi : lo) = (lo + hi) / 2;
    c->T = (lo + hi) / 2;
    c->P = omegaB * R * c->T / b * 1e-5;
  }
  auto f = srk(kaldux::kVapour, {"C2H6", "nC10"});
  f->temperature(305);
  f->volume(1.4e-4);
  kaldux::CurveArray a;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  f->calculate_the_critical_curve(nullptr, kaldux::kCriticalCurveFromComponent0, 0, 1, 0.02,
                                  1e-6, -1, kaldux::kArrayOutput, "", &a);
  testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(f->errorflag, 0) << err;
  std::vector<std::vector<double>> rows;  // P (bar), V (cm3/mol), T, x0, x1, ...
  for (size_t k = 0; k + 16 <= a.size(); k += 16)
    rows.emplace_back(a.begin() + static_cast<long>(k), a.begin() + static_cast<long>(k + 4 + 1));
  ASSERT_GT(rows.size(), 40u);
  EXPECT_NEAR(rows.front()[2], ethane.T, 1e-6 * ethane.T);
  EXPECT_NEAR(rows.front()[0], ethane.P, 1e-6 * ethane.P);
  EXPECT_NEAR(rows.back()[2], decane.T, 1e-6 * decane.T);
  EXPECT_NEAR(rows.back()[0], decane.P, 1e-6 * decane.P);
  EXPECT_EQ(rows.back()[4], 1);
  for (size_t k = 1; k < rows.size(); ++k) {
    SCOPED_TRACE(testing::Message() << "row " << k << " x1 " << rows[k][4]);
    EXPECT_GT(rows[k][0], 0);
    EXPECT_GE(rows[k][2], rows[k - 1][2] - 1e-9);
    EXPECT_GE(rows[k][4], rows[k - 1][4]);
    if (k + 1 < rows.size()) {  // the pure row closes the curve whatever the last point was
      bool moved = false;
      for (int i : {0, 1, 2})
        moved = moved || std::fabs(rows[k][i] - rows[k - 1][i]) > 1e-6 * std::fabs(rows[k][i]);
      moved = moved || std::fabs(rows[k][4] - rows[k - 1][4]) > 1e-6;
      EXPECT_TRUE(moved);
    }
  }
}

// C3-CH4 at 300 K from propane's bubble point in x1 steps of 0.01: the isotherm rises to its
// critical end, 96.778187 bar at x1 0.634284 (the closed-form SRK's critical point, solved in
// mpmath at 40 digits), where the step factor halves towards 1e-8. Each row is a point that
// moved (before, the last 12 rows printed 96.7782 bar and 9 of them one point), and the rows
// reach the curve's end: the last row holds the highest pressure, below the critical one, with
// liquid and vapour within 1e-2 of each other. Closer to the end the model's rounding, carried
// through the nearly singular equations, passes the printed digits and no point is given.
TEST(SRK1, IsothermRowsMoveUpToTheCriticalEnd)
{
  TempDir dir(true);
  auto f = srk(kaldux::kVapour, {"C3", "CH4"});
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  f->calculate_an_isotherm_of_the_binary_system("isotZ", 1, 0.01, 1.0, 10000.0, 300, 9e-5,
                                                2.2e-3, 0, 0, kaldux::kIgorText, "Z");
  testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(f->errorflag, 0) << err;
  const std::vector<std::vector<double>> rows = curvefiles::textRows("isotZ");
  ASSERT_GT(rows.size(), 50u);
  double highest = 0;
  for (size_t k = 0; k < rows.size(); ++k) {
    SCOPED_TRACE(testing::Message() << "row " << k);
    ASSERT_EQ(rows[k].size(), 19u);
    EXPECT_EQ(rows[k][18], static_cast<double>(k));  // numbered as written
    highest = std::max(highest, rows[k][1]);
    if (k == 0)
      continue;
    bool moved = false;
    for (int i : {0, 1, 6, 7})
      moved = moved || std::fabs(rows[k][i] - rows[k - 1][i]) > 1e-6 * std::fabs(rows[k][i]);
    for (int i : {2, 3, 4, 5})
      moved = moved || std::fabs(rows[k][i] - rows[k - 1][i]) > 1e-6;
    EXPECT_TRUE(moved);
  }
  EXPECT_EQ(rows.back()[1], highest);
  EXPECT_LT(rows.back()[1], 96.778187);
  EXPECT_GT(rows.back()[1], 96.77);
  EXPECT_NEAR(rows.back()[3], rows.back()[5], 1e-2);
}

namespace {

// The critical curve of nC10-CH4 from the n-decane end in x1 steps of dx (temperature steps
// of -1 K where it is steep): rows P (bar), V (cm3/mol), T, x0, x1 and what was said.
struct DecaneMethaneCurve {
  std::vector<std::vector<double>> rows;
  std::string err;
  short errorflag = 0;
};

DecaneMethaneCurve decaneMethane(double dx)
{
  auto f = srk(kaldux::kVapour, {"nC10", "CH4"});
  f->temperature(617);
  f->volume(6.5e-4);
  kaldux::CurveArray a;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  f->calculate_the_critical_curve(nullptr, kaldux::kCriticalCurveFromComponent0, 0, -1, dx, 1e-6,
                                  -1, kaldux::kArrayOutput, "", &a);
  testing::internal::GetCapturedStdout();
  DecaneMethaneCurve c;
  c.err = testing::internal::GetCapturedStderr();
  c.errorflag = f->errorflag;
  for (size_t k = 0; k + 16 <= a.size(); k += 16)
    c.rows.emplace_back(a.begin() + static_cast<long>(k), a.begin() + static_cast<long>(k + 5));
  return c;
}

// D = ln f_CH4(methane) - ln f_CH4(critical phase) of the closed-form SRK at T (K), P (Pa) and
// the critical x1: the tangent-plane distance of a phase of methane (its vapour or its liquid,
// the lower), negative where methane undercuts the critical phase.
double methaneDistance(double T, double P, double x1)
{
  const soaveclosedform::Binary c(soaveclosedform::kNC10, soaveclosedform::kCH4, T);
  double critical[2], methane[2];
  c.lnf(c.root(P, x1, true), x1, critical);
  double lowest = 1e300;
  for (bool liquid : {true, false}) {
    c.lnf(c.root(P, 1, liquid), 1, methane);
    lowest = std::min(lowest, methane[1] - critical[1]);
  }
  return lowest;
}

}  // namespace

// nC10-CH4 (kaij 0) from the n-decane end in x1 steps of 0.02: the curve rises to 352.5 bar
// near x1 0.908 and falls steeply in T (dT/dx1 -2336 K at x1 0.9), so that the step from x1
// 0.90 to 0.92 takes it from 368.59 to 313.85 K along the curve itself (the walk in steps of
// 0.002 passes through the same points); on, through liquid-liquid critical points below
// methane's critical temperature, to its critical endpoint near 161 K and 18 bar, past which a
// phase of methane undercuts the critical phase. The walk ends there, its last row the last
// critical phase that can exist; before, it went on to 2.9e-8 bar at 157.20 K (42 rows below
// 190.56 K, 9 below 1 bar) and ended with its flag set. The end is checked on the closed-form
// SRK written for these tests: methane undercuts the point refused, not the last row.
TEST(SRK1, CriticalCurveOfDecaneAndMethaneEndsAtItsCriticalEndpoint)
{
  const DecaneMethaneCurve coarse = decaneMethane(0.02);
  EXPECT_EQ(coarse.errorflag, 0) << coarse.err;
  ASSERT_GT(coarse.rows.size(), 150u);
  for (size_t k = 0; k < coarse.rows.size(); ++k) {
    SCOPED_TRACE(testing::Message() << "row " << k << ": " << coarse.rows[k][2] << " K");
    EXPECT_GT(coarse.rows[k][0], 16);
    EXPECT_GT(coarse.rows[k][2], 161);
  }
  const std::vector<double>& last = coarse.rows.back();
  EXPECT_LT(last[2], 163);
  EXPECT_GE(methaneDistance(last[2], last[0] * 1e5, last[4]), -1e-8);
  // the point refused, as the message gives it
  const size_t at = coarse.err.find("the critical phase at x1 = ");
  ASSERT_NE(at, std::string::npos) << coarse.err;
  double x1 = 0, T = 0, P = 0;
  ASSERT_EQ(std::sscanf(coarse.err.c_str() + at,
                        "the critical phase at x1 = %lf, T = %lf K, P = %lf", &x1, &T, &P),
            3);
  EXPECT_LT(T, last[2]);
  EXPECT_LT(methaneDistance(T, P * 1e5, x1), -1e-4);
  EXPECT_NE(coarse.err.find("critical endpoint"), std::string::npos);

  // the steep stretch: the coarse rows at x1 0.90 and 0.92 are rows of the walk ten times finer
  const DecaneMethaneCurve fine = decaneMethane(0.002);
  for (double x : {0.900001, 0.920001}) {
    SCOPED_TRACE(x);
    auto near = [x](const std::vector<double>& r) { return std::fabs(r[4] - x) < 1e-9; };
    const auto c = std::find_if(coarse.rows.begin(), coarse.rows.end(), near);
    const auto f = std::find_if(fine.rows.begin(), fine.rows.end(), near);
    ASSERT_NE(c, coarse.rows.end());
    ASSERT_NE(f, fine.rows.end());
    EXPECT_NEAR((*c)[2], (*f)[2], 1e-6 * (*f)[2]);
    EXPECT_NEAR((*c)[0], (*f)[0], 1e-6 * (*f)[0]);
  }
}
