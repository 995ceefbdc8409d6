// The Peng-Robinson-Stryjek-Vera phase: water's saturation against IAPWS-95, the Peng-Robinson
// critical point of its components, the component table and files, the binary pairs, and the
// CO2-CH4 isotherm up to its critical end.
#include "kaldux/eos/cubicterms/PRSV.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "StandardMolarMasses.h"
#include "TempDir.h"
#include "eos/EosChecks.h"
#include "eos/ModelCheck.h"
#include "kaldux/fluid/CurveWriter.h"

using kaldux::PRSV;

namespace {

constexpr double R = 8.31434;  // J/(mol K)

std::unique_ptr<PRSV> prsv(int kind, std::initializer_list<const char*> names,
                           std::string* said = nullptr, char dynamic = 0)
{
  return eostest::withComponents(std::make_unique<PRSV>(kind, dynamic), names, said);
}

int indexOf(const PRSV& p, const char* name)
{
  for (int i = 0; i < p.n; ++i)
    if (std::strcmp(p.componentName[i], name) == 0)
      return i;
  return -1;
}

// a_i(T) of component i and its kappa at T, from an evaluation of the attraction term.
struct Attraction {
  double a, kappa;
};

Attraction attractionOf(PRSV& p, int i, double T)
{
  p.temperature(T);
  p.volume(1e-3);
  p.calculate_pressure();
  kaldux::StryjekVera& t = p.attraction();
  t.calculate();
  return {*(*t.ai(i))->dv(), *(*t.Ki(i))->dv()};
}

}  // namespace

// Water's saturation pressure by the landed solve, against IAPWS-95 (Wagner and Pruss 2002,
// Table 8; 373.15 K from the 100 degC of the release's verification): within 5 % from 373 K
// up; at 300 K 14 % low, from kappa1 = 0 and the water Pc of 22006400 Pa. The pressures are
// computed from the model's constants.
TEST(PRSV, WaterSaturationAgainstIAPWS95)
{
  struct Case {
    double T;          // K
    double Vl0;        // m3/mol, start of the liquid volume
    double Psat;       // bar, computed
    double reference;  // bar, IAPWS-95
    double deviation;  // relative, computed
  } cases[] = {{300, 2.2e-5, 0.03031987, 0.0353681, -0.1427},
               {373.15, 2.4e-5, 0.9672160, 1.01418, -0.0463},
               {500, 2.9e-5, 26.61911, 26.3918, 0.0086},
               {600, 4.0e-5, 124.9137, 123.445, 0.0119}};
  auto p = prsv(kaldux::kLiquid, {"H2O"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.T);
    const double P = eostest::saturationPressure(*p, c.T, c.Vl0, c.reference, 1e-8);
    EXPECT_NEAR(P, c.Psat, 1e-5 * c.Psat);
    EXPECT_NEAR(P / c.reference - 1, c.deviation, 5e-4);
    if (c.T > 370) {
      EXPECT_LT(std::fabs(P / c.reference - 1), 0.05);
    }
  }
}

// The Peng-Robinson constants give back each component's Tc and Pc at its critical point,
// with Zc = 0.30740 (the landed search from the table's estimates).
TEST(PRSV, CriticalPointOfWater)
{
  auto water = prsv(kaldux::kLiquid, {"H2O"});
  water->temperature(water->TcEstimate);
  water->volume(water->VcEstimate);
  testing::internal::CaptureStdout();
  water->search_the_critical_point_of_the_pure_component();
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(water->errorflag, 0);
  EXPECT_NEAR(water->T, 647.096, 1e-6 * 647.096);
  EXPECT_NEAR(water->P, 22006400.0, 1e-6 * 22006400.0);
  EXPECT_NEAR(water->P * water->V / (R * water->T), 0.307401, 1e-6);
}

// The table: ac = 31.607855222133566 Tc^2/Pc at Tc (Omega_a = 0.457235), b = 0.64682239464
// Tc/Pc (Omega_b = 0.077796) in both terms,
// kappa = kappa0(omega) (water's 0.8716063), the molar mass and the estimates of the row.
// A pure fluid added by name has its molar mass as the phase's (M was 0 until a composition
// was set).
TEST(PRSV, PureComponentGivesThePhaseItsMolarMass)
{
  eostest::expectPureComponentGivesThePhaseItsMolarMass(
      [](const char* name) { return prsv(kaldux::kVapour, {name}); });
}

TEST(PRSV, ComponentTable)
{
  struct Case {
    const char* name;
    double Tc, Pc, kappa0, M, Tc0, Vc0, Tmin;
  } cases[] = {{"H2O", 647.096, 22006400, 0.8716063, molarmass::kH2O, 649, 7e-5, 80},
               {"CO2", 304.21, 7383000, 0.7056298, molarmass::kCO2, 0, 0, 80},
               {"CH4", 190.55, 4599000, 0.3944418, molarmass::kCH4, 192, 9e-5, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = prsv(kaldux::kVapour, {c.name});
    const Attraction atTc = attractionOf(*p, 0, c.Tc);
    EXPECT_NEAR(atTc.a, 31.607855222133566 * c.Tc * c.Tc / c.Pc, 1e-15 * atTc.a);
    EXPECT_NEAR(atTc.a, 0.457235 * R * R * c.Tc * c.Tc / c.Pc, 1e-12 * atTc.a);
    EXPECT_NEAR(atTc.kappa, c.kappa0, 5e-8);
    EXPECT_EQ(attractionOf(*p, 0, 0.6 * c.Tc).kappa, atTc.kappa);  // kappa1 = 0
    EXPECT_DOUBLE_EQ(p->attraction().covolume[0], 0.64682239464 * c.Tc / c.Pc);
    EXPECT_NEAR(p->attraction().covolume[0], 0.077796 * R * c.Tc / c.Pc,
                1e-12 * p->attraction().covolume[0]);
    EXPECT_EQ(p->repulsion().covolume[0], p->attraction().covolume[0]);
    EXPECT_NEAR(p->molarMass[0], c.M, 5e-6 * c.M);
    EXPECT_EQ(p->TcEstimate, c.Tc0);
    EXPECT_EQ(p->VcEstimate, c.Vc0);
    EXPECT_EQ(p->Tmin, c.Tmin);
  }
  // the last component that sets the estimates wins
  auto p = prsv(kaldux::kVapour, {"H2O", "CH4"});
  EXPECT_EQ(p->TcEstimate, 192.0);
  EXPECT_EQ(p->VcEstimate, 9e-5);
  EXPECT_EQ(p->Tmin, 100.0);
}

// The pairs of methane and carbon dioxide, matched from their side, whatever the order of the
// components; kbij 0; one component sets none.
TEST(PRSV, BinaryParameters)
{
  std::vector<const char*> names = {"CH4", "CO2", "H2O"};
  std::sort(names.begin(), names.end());
  do {
    SCOPED_TRACE(std::string(names[0]) + " " + names[1] + " " + names[2]);
    auto p = prsv(kaldux::kVapour, {names[0], names[1], names[2]});
    const int ch4 = indexOf(*p, "CH4"), co2 = indexOf(*p, "CO2"), h2o = indexOf(*p, "H2O");
    const auto& kaij = p->attraction().kaij;
    EXPECT_EQ(kaij[ch4][co2], 0.1);
    EXPECT_EQ(kaij[co2][ch4], 0.1);
    EXPECT_EQ(kaij[ch4][h2o], 0.6);
    EXPECT_EQ(kaij[h2o][co2], 0.0);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(p->attraction().kbij[i][j], 0.0);
        if (i > j) {
          EXPECT_EQ(*(*p->attraction().bpa(i, j))->dv(), 1 - kaij[i][j]);
        }
      }
  } while (std::next_permutation(names.begin(), names.end()));

  auto one = prsv(kaldux::kVapour, {"CH4"});
  EXPECT_EQ(one->attraction().kaij[0][0], 0.0);

  // tune: kaij(1, 0) on the attraction, kbij(1, 0) on both terms
  auto p = prsv(kaldux::kVapour, {"H2O", "CH4"});
  double tuned[2] = {0.05, 0.01};
  p->tune(tuned);
  EXPECT_EQ(p->attraction().kaij[1][0], 0.05);
  EXPECT_EQ(p->attraction().kbij[1][0], 0.01);
  EXPECT_EQ(p->repulsion().kbij[1][0], 0.01);
  EXPECT_DOUBLE_EQ(p->repulsion().bij[1][0],
                   0.99 * (p->repulsion().covolume[0] + p->repulsion().covolume[1]) / 2);
  p->set_binary_interaction_kbij(0, 1, 0.02);  // either order
  EXPECT_EQ(p->repulsion().kbij[1][0], 0.02);
  EXPECT_EQ(p->attraction().kbij[0][1], 0.02);
}

// Component files "./compo/<name>": names outside the table need one ("N2" included); the
// table's "CH4" wins over a file of that name; a keyword the file lacks keeps the methane
// value; a missing file or Pc 0 leaves the phase unable to compute; a missing last file skips
// the pairs.
TEST(PRSV, ComponentsFromFiles)
{
  TempDir dir(true);
  std::filesystem::create_directory("compo");
  std::ofstream("compo/CH4") << "Tc 100 Pc 1000000 omega 0.5 mw 0.1\n";
  std::ofstream("compo/N2") << "name nitrogen Vc 9e-5 Tc 126.2 Pc 3390000 omega 0.0377 mw 0.028\n";
  std::ofstream("compo/N2TC") << "Tc 126.2\n";
  std::ofstream("compo/NOPC") << "Tc 126.2 Pc 0\n";

  std::string said;
  auto p = prsv(kaldux::kVapour, {"CH4", "N2"}, &said);
  EXPECT_EQ(said, "");
  EXPECT_NEAR(p->molarMass[0], molarmass::kCH4, 5e-6 * molarmass::kCH4);
  EXPECT_DOUBLE_EQ(p->attraction().covolume[0], 0.64682239464 * 190.55 / 4599000);
  EXPECT_EQ(p->molarMass[1], 0.028);
  EXPECT_DOUBLE_EQ(p->repulsion().covolume[1], 0.64682239464 * 126.2 / 3390000);
  EXPECT_EQ(p->attraction().kaij[1][0], 0.03);
  EXPECT_EQ(p->TcEstimate, 192.0);  // files set no estimates

  auto partial = prsv(kaldux::kVapour, {"N2TC"}, &said);
  EXPECT_DOUBLE_EQ(partial->attraction().covolume[0], 0.64682239464 * 126.2 / 4599000);
  EXPECT_NEAR(partial->molarMass[0], molarmass::kCH4, 5e-6 * molarmass::kCH4);
  EXPECT_NEAR(attractionOf(*partial, 0, 126.2).kappa, 0.3944418, 5e-8);

  for (const char* missing : {"NOPC", "XX"}) {
    SCOPED_TRACE(missing);
    auto q = prsv(kaldux::kVapour, {"CH4", "CO2", missing}, &said);
    EXPECT_NE(said.find(std::string("no data for component ") + missing), std::string::npos)
        << said;
    if (std::strcmp(missing, "XX") == 0) {
      EXPECT_EQ(said.rfind("Cannot open ./compo/XX file !\n", 0), 0u) << said;
      EXPECT_EQ(q->attraction().kaij[1][0], 0.0);  // no pairs after a missing last file
    } else {
      EXPECT_EQ(q->attraction().kaij[1][0], 0.1);
    }
    q->composition({0.3, 0.3, 0.4});
    q->temperature(300);
    q->pressure(10);
    q->calculate_molar_volume();
    EXPECT_EQ(q->errorflag, 1);
  }
}

TEST(PRSV, NewPhase)
{
  PRSV p(kaldux::kLiquid, 0);
  EXPECT_STREQ(p.getModelName(), "PRSV");
  EXPECT_EQ(p.Vl0, 2e-5);
  EXPECT_EQ(p.Vv0, 0.002);
  EXPECT_EQ(p.nInteractions, 2);
  EXPECT_EQ(p.idealInteraction, nullptr);
  EXPECT_EQ(p.cubicAttraction().u, 2.0);
  EXPECT_EQ(p.cubicAttraction().w, -1.0);
  auto dynamic = prsv(kaldux::kVapour, {"CO2", "H2O"}, nullptr, 1);
  EXPECT_EQ(dynamic->nInteractions, 3);
  dynamic->temperature(500);
  dynamic->pressure(10);
  dynamic->composition({0.5, 0.5});
  dynamic->calculate_molar_volume();
  EXPECT_EQ(dynamic->errorflag, 0);
}

// CO2-CH4 (kaij 0.1) at 240 K from the bubble point of x1 0.02 in x1 steps of 0.02, up to the
// critical end: 80.8901236 bar at x1 0.5918390 (the closed-form PRSV's critical point, solved
// in mpmath at 40 digits). No row prints as the one before it in T, P, the fractions and the
// volumes (before, two rows printed 0.408301 0.591699 0.408057 0.591943 75.3023 75.3637),
// and the tie lines narrow to the end: the vapour's excess of methane over the liquid's falls
// from row to row (before, past x1 0.591731 the trace went on through pairs of one phase taken
// twice, y1 rising again from 0.591855 to 0.59203 while x1 passed it). The trace ends a little
// short of the critical end, where the model's rounding, carried through the nearly singular
// equations, would pass the printed digits: before, its last rows went on to 80.8901 bar with
// y1 and the vapour volume wrong in their fifth digit (x1 0.590078: y1 0.593559 and 75.7746
// cm3/mol printed, 0.593580 and 75.7798 the closed form's).
TEST(PRSV, IsothermOfCarbonDioxideAndMethaneUpToItsCriticalEnd)
{
  TempDir dir(true);
  auto f = prsv(kaldux::kVapour, {"CO2", "CH4"});
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  f->calculate_an_isotherm_of_the_binary_system("isotC", 1, 0.02, 1.0, 10000.0, 240, 4e-5, 1e-3,
                                                0.02, 0.1, kaldux::kIgorText, "C");
  testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(f->errorflag, 0) << err;
  std::ifstream in("isotC");
  std::vector<std::vector<std::string>> rows;  // the printed numbers of each row
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::vector<std::string> row;
    for (std::string w; words >> w;)
      row.push_back(w);
    if (row.size() == 19 && row[0] == "240")
      rows.push_back(row);
  }
  ASSERT_GT(rows.size(), 40u);
  double gap = 1;
  for (size_t k = 0; k < rows.size(); ++k) {
    SCOPED_TRACE(testing::Message() << "row " << k << ": P " << rows[k][1] << ", x1 "
                                    << rows[k][3] << ", y1 " << rows[k][5]);
    if (k > 0) {
      EXPECT_FALSE(std::equal(rows[k].begin(), rows[k].begin() + 8, rows[k - 1].begin()));
    }
    const double P = std::stod(rows[k][1]), x1 = std::stod(rows[k][3]),
                 y1 = std::stod(rows[k][5]);
    EXPECT_GT(y1, x1);
    if (P > 80) {  // the last stretch, where the tie lines narrow
      EXPECT_LE(y1 - x1, gap);
      gap = y1 - x1;
    }
  }
  const double last = std::stod(rows.back()[1]);
  EXPECT_LT(last, 80.8901236);
  EXPECT_GT(last, 80.888);
  EXPECT_LT(gap, 5e-3);
}

