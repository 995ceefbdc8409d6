// Heyen's three-parameter cubic: exponential alpha, stepped covolume, weighted attraction rule.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "eos/EosChecks.h"
#include "eos/heyen/ComponentFiles.h"
#include "kaldux/eos/heyen/Heyen.h"

using namespace kaldux;
using namespace heyentest;

namespace {

// Heyen with the mixing rule and fugacity share of HCubic: the same state seen through the
// quadratic rule.
class QuadraticHeyen : public Heyen {
public:
  explicit QuadraticHeyen(int kind) : Heyen(kind) {}
  void calculate_mixing_parameters() override { HCubic::calculate_mixing_parameters(); }
  void calculate_fugacities() override { HCubic::calculate_fugacities(); }
};

TEST(Heyen, ComponentFileAndConstants)
{
  ComponentFiles files;
  auto phase = make<Heyen>({"CH4", "CO2"}, kLiquid);
  EXPECT_STREQ(phase->getModelName(), "Heyen");
  EXPECT_EQ(phase->phaseKind, kLiquid);
  EXPECT_EQ(phase->m[1], 0.62);    // "slope"
  EXPECT_EQ(phase->mb[1], 0.08);   // "m"
  EXPECT_EQ(phase->nn[1], 1.35);
  EXPECT_EQ(phase->teta[1], 2.5);
  EXPECT_EQ(phase->Vc[1], 9.444e-5);
  EXPECT_EQ(phase->G, (std::vector<double>{1, 1, 1, 1}));
  // the Omegas of the last component, from zc = Pc Vc/(R Tc)
  double Oa = 0, Ob = 0, Oc = 0;
  ThreePar::constants_from_zc(7382500 * 9.444e-5 / (R * 304.21), Oa, Ob, Oc);
  EXPECT_EQ(phase->Omega_b, Ob);
  EXPECT_EQ(phase->Omega_c, Oc);
  EXPECT_NEAR(phase->bc[1], Ob * R * 304.21 / 7382500, 1e-18);

  testing::internal::CaptureStderr();
  auto missing = make<Heyen>({"CO2", "XE"}, kVapour);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.find("Cannot find compo/XE file !\n"), 0u) << err;
  files.write("AR", "Tc 150.7 Pc 4863000 omega 0.0 mw 0.04\n");
  testing::internal::CaptureStderr();
  auto noVolume = make<Heyen>({"AR"}, kVapour);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Vc missing"), std::string::npos);
  describeAt(*noVolume, 200, 10, {1});
  EXPECT_EQ(noVolume->errorflag, 1);
}

// At T = Tc the alpha function and the covolume step are 1 whatever their parameters.
TEST(Heyen, CriticalParametersAtTheCriticalTemperature)
{
  ComponentFiles files;
  auto phase = make<Heyen>({"CO2"}, kVapour);
  phase->temperature(304.21);
  phase->pressure(50);
  phase->calculate_parameters_of_pure_components();
  EXPECT_NEAR(phase->a_T[0], phase->ac[0], 1e-15 * phase->ac[0]);
  EXPECT_NEAR(phase->b_T[0], phase->bc[0], 1e-15 * phase->bc[0]);
  EXPECT_EQ(phase->c_T[0], phase->cc[0]);
  // and away from it the covolume moves
  phase->temperature(350);
  phase->calculate_parameters_of_pure_components();
  EXPECT_LT(phase->b_T[0], phase->bc[0]);
  const double h = 1e-3;
  const double a = phase->a_T[0], da = phase->da_T_dT[0], db = phase->db_T_dT[0];
  phase->temperature(350 + h);
  phase->calculate_parameters_of_pure_components();
  const double aUp = phase->a_T[0], bUp = phase->b_T[0];
  phase->temperature(350 - h);
  phase->calculate_parameters_of_pure_components();
  EXPECT_NEAR(da, (aUp - phase->a_T[0]) / (2 * h), 1e-7 * std::fabs(da));
  EXPECT_NEAR(db, (bUp - phase->b_T[0]) / (2 * h), 1e-7 * std::fabs(db));
  EXPECT_GT(a, 0);
}

// With all weights 1 the weighted rule is the quadratic one: the same A and fugacities, though
// S_i differ (S_i + R_i/Q_i = 2 sum_j x_j A_ij - A).
TEST(Heyen, UnitWeightsGiveTheQuadraticRule)
{
  ComponentFiles files;
  for (int kind : {kVapour, kLiquid}) {
    SCOPED_TRACE(kind);
    auto heyen = make<Heyen>({"CO2", "CH4", "N2"}, kind);
    auto quadratic = make<QuadraticHeyen>({"CO2", "CH4", "N2"}, kind);
    const double T = kind == kVapour ? 300 : 240;
    describeAt(*heyen, T, 80, {0.6, 0.3, 0.1});
    describeAt(*quadratic, T, 80, {0.6, 0.3, 0.1});
    ASSERT_EQ(heyen->errorflag, 0);
    ASSERT_EQ(quadratic->errorflag, 0);
    EXPECT_NEAR(heyen->Amix, quadratic->Amix, 1e-14 * quadratic->Amix);
    EXPECT_NEAR(heyen->Z, quadratic->Z, 1e-13);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(heyen->fugacity[i], quadratic->fugacity[i], 1e-12 * quadratic->fugacity[i]);
      EXPECT_NEAR(heyen->Si[i] + heyen->Ri[i] / heyen->Qi[i], 2 * quadratic->Si[i] - quadratic->Amix,
                  1e-13);
    }
    EXPECT_GT(std::fabs(heyen->Si[0] - quadratic->Si[0]), 1e-3);
  }
}

// ln phi_i = d(n G^r/RT)/dn_i and H = -R T^2 d(G^r/RT)/dT with the T-dependent covolume, with
// unit and with other weights.
TEST(Heyen, FugacitiesAndStateFunctionsAreConsistent)
{
  ComponentFiles files;
  struct Case {
    const char* label;
    int kind;
    double T, Pbar, x0;
    double weight01, weight10;
  } cases[] = {
      {"vapour", kVapour, 300, 100, 0.3, 1, 1},
      {"liquid", kLiquid, 250, 100, 0.9, 1, 1},
      {"vapour, weights", kVapour, 300, 100, 0.3, 0.7, 1.4},
      {"liquid, weights", kLiquid, 250, 100, 0.9, 0.7, 1.4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto phase = make<Heyen>({"CO2", "CH4"}, c.kind);
    phase->G[1] = c.weight01;
    phase->G[2] = c.weight10;
    auto solve = [&](double T, double Pbar, const std::vector<double>& x) {
      describeAt(*phase, T, Pbar, {x[0], x[1]});
      EXPECT_EQ(phase->errorflag, 0);
      return eostest::Residuals{{std::log(phase->fugcoef[0]), std::log(phase->fugcoef[1])},
                                phase->H, phase->S, phase->FluidPhase::G};
    };
    eostest::expectConsistentResiduals(solve, c.T, c.Pbar, {c.x0, 1 - c.x0});
  }
}

TEST(Heyen, PseudoCriticalPointOfAPureComponent)
{
  ComponentFiles files;
  auto phase = make<Heyen>({"CH4"}, kVapour);
  const double Vc = eostest::expectPseudoCriticalPoint(*phase, 250, 190.555, 4595000, 1e-8);
  EXPECT_NEAR(Vc, 9.8917e-5, 1e-12);  // zc b/Omega_b = Vc of the file
}

}  // namespace
