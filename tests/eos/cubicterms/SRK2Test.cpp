// The two-component SRK phase with binary parameters that step in temperature: with flat steps
// it is SRK1 on the same components (from files), the pairs of its table in either order, its
// component constants, the refusals and its count of components.
#include "kaldux/eos/cubicterms/SRK2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "eos/EosChecks.h"
#include "kaldux/eos/cubicterms/SRK1.h"

using kaldux::SRK2;

namespace {

// A working directory with component files of SRK1's table values and a standard-state file
// that holds no record of them.
class SRK2Files : public testing::Test {
protected:
  SRK2Files()
  {
    std::filesystem::create_directory("compo");
    write("CO2", "Tc 304.21 Pc 7382500 omega 0.225 mw 0.044\n");
    write("CH4", "Tc 190.555 Pc 4595000 omega 0.013 mw 0.016\n");
    write("C1", "Tc 190.555 Pc 4595000 omega 0.013 mw 0.016\n");
    write("N2", "Vc 9e-5 Tc 126.2 Pc 3390000 omega 0.0377 mw 0.028\n");
    write("W0", "Tc 500 Pc 5000000 omega 0 mw 0.03\n");
    write("W1", "Tc 500 Pc 5000000 omega 1\n");
    write("NOPC", "Tc 500 omega 0.1 mw 0.03\n");
    write("standard.txt", "He 4.97 0 0 30.1 He\n");
  }
  void write(const char* name, const char* text)
  {
    std::ofstream(std::filesystem::path("compo") / name) << text;
  }
  std::unique_ptr<SRK2> srk2(int kind, const char* first, const char* second,
                             std::string* said = nullptr)
  {
    return eostest::withComponents(std::make_unique<SRK2>(kind), {first, second}, said);
  }

  TempDir dir{true};
};

// kaij and kbij of the phase's pair at T, from its attraction term.
std::pair<double, double> pairAt(SRK2& p, double T)
{
  kaldux::Soave2& t = p.attraction();
  t.temperature(T);
  t.volume(1e-3);
  t.composition({0.5, 0.5});
  t.calculate();
  return {1 - *t.bpa10->dv(), *t.covolumes.kb->dv()};
}

}  // namespace

// CO2-CH4 from files with SRK1's table values: the pair's steps are flat (kaij 0.1, kbij 0)
// and the states are SRK1's (V, Z and the fugacity coefficients within 1e-10), among them
// Z = 0.7928749251 at 300 K, 100 bar, x = (0.3, 0.7).
TEST_F(SRK2Files, SameStatesAsSRK1)
{
  struct Case {
    const char* name;
    int kind;
    double T, P;
    std::initializer_list<double> x;
  } cases[] = {{"vapour", kaldux::kVapour, 300, 100, {0.3, 0.7}},
               {"liquid", kaldux::kLiquid, 250, 100, {0.9, 0.1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string said;
    auto p = srk2(c.kind, "CO2", "CH4", &said);
    EXPECT_NE(said.find("Data for component CO2 have not been found"), std::string::npos)
        << said;
    kaldux::SRK1 reference(c.kind, 0);
    reference.number_of_components(2);
    reference.add_components({"CO2", "CH4"});
    const eostest::SolvedState s = eostest::solvedState(*p, c.T, c.P, c.x);
    const eostest::SolvedState r = eostest::solvedState(reference, c.T, c.P, c.x);
    EXPECT_NEAR(s.Z, r.Z, 1e-10);
    EXPECT_NEAR(s.V, r.V, 1e-10 * r.V);
    for (size_t i = 0; i < 2; ++i)
      EXPECT_NEAR(s.lnphi[i], r.lnphi[i], 1e-10) << i;
    if (c.kind == kaldux::kVapour) {
      EXPECT_NEAR(s.Z, 0.7928749251, 1e-10);
    }
  }
}

// The pairs of the table in either order, flat in temperature; "C1" is methane; a pair out of
// the table keeps kaij = kbij = 0 at every temperature.
TEST_F(SRK2Files, BinaryParameters)
{
  struct Case {
    const char* first;
    const char* second;
    double kaij;
  } cases[] = {{"CO2", "CH4", 0.1}, {"CH4", "CO2", 0.1}, {"C1", "CO2", 0.1},
               {"N2", "CH4", 0.03}, {"N2", "CO2", -0.035}, {"CO2", "N2", -0.035},
               {"N2", "W0", 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + "-" + c.second);
    auto p = srk2(kaldux::kVapour, c.first, c.second);
    for (double T : {150.0, 300.0, 600.0}) {
      const auto [kaij, kbij] = pairAt(*p, T);
      EXPECT_NEAR(kaij, c.kaij, 1e-16) << T;
      EXPECT_EQ(kbij, 0.0) << T;
    }
    if (c.kaij != 0) {
      EXPECT_EQ(p->attraction().Ta, 300.0);
      EXPECT_EQ(p->attraction().dTb, 10.0);
      EXPECT_EQ(p->repulsion().Tb, 300.0);
    }
  }
  // set by hand, the pair in either order; kbij on both terms
  auto p = srk2(kaldux::kVapour, "CO2", "CH4");
  p->set_binary_interaction_kaij(0, 1, 0.0, 0.2, 250, 25);
  p->set_binary_interaction_kbij(0, 1, 0.01, 0.03, 260, 15);
  EXPECT_NEAR(pairAt(*p, 250).first, 0.1, 1e-15);
  EXPECT_NEAR(pairAt(*p, 260).second, 0.02, 1e-15);
  EXPECT_EQ(p->repulsion().l2, 0.03);
  EXPECT_EQ(p->repulsion().dTb, 15.0);
}

// m = 0.48 + 1.574 w - 0.176 w^2 (0.48 at w = 0, 1.878 at w = 1), ac and b with the SRK
// constants; the molar mass only from "mw"; tune is not implemented.
TEST_F(SRK2Files, ComponentConstants)
{
  auto p = srk2(kaldux::kVapour, "W0", "W1");
  EXPECT_EQ(p->m[0], 0.48);
  EXPECT_DOUBLE_EQ(p->m[1], 0.48 + 1.574 - 0.176);
  const double R = 8.31434;
  EXPECT_NEAR(p->ac[0], 0.427480234 * R * R * 500 * 500 / 5e6, 1e-15 * p->ac[0]);
  EXPECT_NEAR(p->b[0], 0.086664035 * R * 500 / 5e6, 1e-15 * p->b[0]);
  EXPECT_EQ(p->repulsion().covolume[1], p->b[1]);
  EXPECT_EQ(p->attraction().covolume[1], p->b[1]);
  EXPECT_EQ(p->attraction().alpha(1)->m, p->m[1]);
  EXPECT_EQ(p->molarMass[0], 0.03);
  EXPECT_EQ(p->molarMass[1], 0.0);
  testing::internal::CaptureStderr();
  double tuned[2] = {0.1, 0.1};
  p->tune(tuned);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Not implemented"), std::string::npos);
  EXPECT_EQ(p->attraction().k1, 0.0);
}

// A missing file (the second: no pair either) or Pc missing: the component has no data and
// the phase fails its calculations.
TEST_F(SRK2Files, ComponentsWithoutData)
{
  std::string said;
  auto missing = srk2(kaldux::kVapour, "CO2", "XX", &said);
  EXPECT_NE(said.find("Cannot open compo/XX file !\n"), std::string::npos) << said;
  missing->composition({0.5, 0.5});
  missing->temperature(300);
  missing->pressure(10);
  missing->calculate_molar_volume();
  EXPECT_EQ(missing->errorflag, 1);

  auto noPair = srk2(kaldux::kVapour, "N2", "XX");
  EXPECT_EQ(noPair->attraction().k1, 0.0);

  auto noPc = srk2(kaldux::kVapour, "NOPC", "CO2", &said);
  EXPECT_NE(said.find("no data for component NOPC"), std::string::npos) << said;
  noPc->composition({0.5, 0.5});
  noPc->temperature(300);
  noPc->volume(1e-3);
  noPc->calculate_pressure();
  EXPECT_EQ(noPc->errorflag, 1);
}

TEST(SRK2, NewPhase)
{
  SRK2 p(kaldux::kLiquid);
  EXPECT_STREQ(p.getModelName(), "SRK2");
  EXPECT_EQ(p.Vl0, 3e-5);
  EXPECT_EQ(p.Vv0, 2e-4);
  EXPECT_EQ(p.nInteractions, 2);
  EXPECT_NE(p.idealInteraction, nullptr);
}

// One or three components are refused and the caller goes on (before, the program ended with
// exit status 1): the message, errorflag 1, nothing sized, and a volume solve fails.
TEST(SRK2, TwoComponentsOnly)
{
  for (int count : {1, 3}) {
    SCOPED_TRACE(count);
    SRK2 p(kaldux::kVapour);
    testing::internal::CaptureStderr();
    p.number_of_components(count);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Can handle only two-component systems\n");
    EXPECT_EQ(p.errorflag, 1);
    EXPECT_EQ(p.n, 0);
    p.temperature(300);
    p.pressure(10);
    p.errorflag = 0;
    testing::internal::CaptureStderr();
    p.calculate_molar_volume();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(p.errorflag, 1);
  }
}
