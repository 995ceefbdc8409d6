// The three-parameter cubic with constants from the critical compressibility factor.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "eos/EosChecks.h"
#include "eos/heyen/ComponentFiles.h"
#include "kaldux/eos/heyen/ThreePar.h"

using namespace kaldux;
using namespace heyentest;

namespace {

// zc = 1/3 gives the SRK constants ((2^(1/3) - 1)/3, 1/(9 (2^(1/3) - 1)), 0), zc = 0.3074013087
// the Peng-Robinson ones with c = b; the Patel-Teja zc of w = 0 and w = 0.225.
TEST(ThreePar, ConstantsFromTheCriticalCompressibility)
{
  struct Case {
    const char* label;
    double zc, Omega_b, Omega_a, Omega_c;
  } cases[] = {
      {"SRK", 1.0 / 3, (std::cbrt(2.0) - 1) / 3, 1 / (9 * (std::cbrt(2.0) - 1)), 0},
      {"Peng-Robinson", 0.3074013087, 0.0777960739, 0.4572355289, 0.0777960739},
      {"w = 0", 0.329032, 0.0851590039, 0.4322990145, 0.012904},
      {"w = 0.225", 0.3128252067, 0.0796285105, 0.4508706094, 0.0615243799},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    double Oa = 0, Ob = 0, Oc = 0;
    ThreePar::constants_from_zc(c.zc, Oa, Ob, Oc);
    EXPECT_NEAR(Ob, c.Omega_b, 1e-10);
    EXPECT_NEAR(Oa, c.Omega_a, 1e-10);
    EXPECT_NEAR(Oc, c.Omega_c, 1e-10);
  }
}

// The constants of the last component read, its zc from w by the Patel-Teja correlation, the
// Patel-Teja alpha slope.
TEST(ThreePar, ComponentConstants)
{
  ComponentFiles files;
  auto phase = make<ThreePar>({"CH4", "CO2"}, kVapour);
  EXPECT_STREQ(phase->getModelName(), "ThreePar");
  EXPECT_NEAR(phase->Omega_c, 0.0615243799, 1e-10);
  EXPECT_NEAR(phase->m[1], 0.452413 + 1.30982 * 0.225 - 0.295937 * 0.225 * 0.225, 1e-15);
  EXPECT_NEAR(phase->cc[1], 0.0615243799 * R * 304.21 / 7382500, 1e-9 * phase->cc[1]);
  EXPECT_EQ(phase->molarMass[1], 0.044);
  auto own = make<ThreePar>({"CO2"}, kVapour, 0.5, 1.0, 0.0);
  EXPECT_NEAR(own->m[0], 0.725, 1e-15);
}

// ln phi_i = d(n G^r/RT)/dn_i and H = -R T^2 d(G^r/RT)/dT for the vapour and the liquid.
TEST(ThreePar, FugacitiesAndStateFunctionsAreConsistent)
{
  ComponentFiles files;
  struct Case {
    const char* label;
    int kind;
    double T, Pbar, x0;
  } cases[] = {{"vapour", kVapour, 300, 100, 0.3}, {"liquid", kLiquid, 250, 100, 0.9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto phase = make<ThreePar>({"CO2", "CH4"}, c.kind);
    auto solve = [&](double T, double Pbar, const std::vector<double>& x) {
      describeAt(*phase, T, Pbar, {x[0], x[1]});
      EXPECT_EQ(phase->errorflag, 0);
      return eostest::Residuals{{std::log(phase->fugcoef[0]), std::log(phase->fugcoef[1])},
                                phase->H, phase->S, phase->G};
    };
    eostest::expectConsistentResiduals(solve, c.T, c.Pbar, {c.x0, 1 - c.x0});
  }
}

// A pure component's pseudo-critical point: the file's Tc and Pc, Vc = zc b/Omega_b.
TEST(ThreePar, PseudoCriticalPointOfAPureComponent)
{
  ComponentFiles files;
  auto phase = make<ThreePar>({"CO2"}, kVapour);
  const double Vc = eostest::expectPseudoCriticalPoint(*phase, 250, 304.21, 7382500, 1e-8);
  EXPECT_NEAR(Vc, 0.3128252067 * phase->bc[0] / phase->Omega_b, 1e-9 * Vc);
}

}  // namespace
