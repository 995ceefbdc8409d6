// The two-parameter Heyen-form cubic against the closed-form cubics it reduces to.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "eos/CubicTestModels.h"
#include "eos/EosChecks.h"
#include "eos/heyen/ComponentFiles.h"
#include "kaldux/eos/heyen/TwoPar.h"

using namespace kaldux;
using namespace heyentest;

namespace {

// TwoPar(kind) is SRK: the CO2-CH4 states of the closed-form SRK (kaij 0.1 from the built-in
// pairs), Z to 1e-10 and fugacities to 1e-10 relative. With the exact Peng-Robinson constants
// and Omega_c = Omega_b it is the exact Peng-Robinson cubic.
TEST(TwoPar, ReproducesTheClosedFormCubics)
{
  ComponentFiles files;
  const cubictest::CubicConstants pr = cubictest::prExact();
  struct Case {
    const char* label;
    int kind;
    double T, x0, Z;
    bool pengRobinson;
  } cases[] = {
      {"SRK vapour", kVapour, 300, 0.3, 0.7928749251, false},
      {"SRK liquid", kLiquid, 250, 0.9, 0.2259809301, false},
      {"PR vapour", kVapour, 300, 0.3, 0, true},
      {"PR liquid", kLiquid, 250, 0.9, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::unique_ptr<TwoPar> phase =
        c.pengRobinson ? make<TwoPar>({"CO2", "CH4"}, c.kind, pr.Omega_a, pr.Omega_b,
                                      pr.Omega_b, pr.m0, pr.m1, pr.m2)
                       : make<TwoPar>({"CO2", "CH4"}, c.kind);
    auto reference = cubictest::makeCubic(c.pengRobinson ? pr : cubictest::srkLiteral(), c.kind,
                                          {"CO2", "CH4"});
    describeAt(*phase, c.T, 100, {c.x0, 1 - c.x0});
    cubictest::describeAt(*reference, c.T, 100, {c.x0, 1 - c.x0});
    ASSERT_EQ(phase->errorflag, 0);
    ASSERT_EQ(reference->errorflag, 0);
    if (c.Z > 0) {
      EXPECT_NEAR(phase->Z, c.Z, 1e-10);
    }
    EXPECT_NEAR(phase->Z, reference->Z, 1e-10);
    for (int i = 0; i < 2; ++i) {
      EXPECT_NEAR(phase->fugacity[i], reference->fugacity[i], 1e-10 * reference->fugacity[i]);
      EXPECT_NEAR(phase->fugcoef[i], reference->fugcoef[i], 1e-10 * reference->fugcoef[i]);
    }
    EXPECT_NEAR(phase->H, reference->H, 1e-8 * std::fabs(reference->H));
    EXPECT_NEAR(phase->S, reference->S, 1e-8 * std::fabs(reference->S));
  }
}

// A pure component's pseudo-critical point is its own: the file's Tc and Pc, Vc = zc b/Omega_b
// with zc = 1/3 for the SRK form (Omega_c = 0).
TEST(TwoPar, PseudoCriticalPointOfAPureComponent)
{
  ComponentFiles files;
  auto phase = make<TwoPar>({"CH4"}, kVapour);
  phase->pressure(10);
  const double Vc = eostest::expectPseudoCriticalPoint(*phase, 280, 190.555, 4595000, 1e-8);
  EXPECT_NEAR(Vc, phase->bc[0] / (3 * phase->Omega_b), 1e-18);
  EXPECT_STREQ(phase->getModelName(), "TwoPar");
}

}  // namespace
