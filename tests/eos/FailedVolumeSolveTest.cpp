// A volume solve that fails leaves the phase where it was: V, Z and the volume slopes of the
// state solved before, and the terms at that volume, for the framework's Newton solve (the
// virial gas, SRK1, the reference water model) and the Peng-Robinson phases' cubic in Z.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "eos/EosChecks.h"
#include "kaldux/eos/cubicterms/PRRuvek.h"
#include "kaldux/eos/cubicterms/SRK1.h"
#include "kaldux/eos/virial/VirialEos.h"
#include "kaldux/water/WagnerPruss.h"

using namespace kaldux;

namespace {

template <class Phase>
std::unique_ptr<FluidPhase> named(std::unique_ptr<Phase> p, const char* name)
{
  if (p->n == 0)
    p->number_of_components(1);
  p->add_component(name);
  return p;
}

}  // namespace

// Each phase solved at a good state, then at one without a root of its kind (before, the
// virial N2 at 2000 bar was left at V 2.55e-6 m3/mol and Z -0.617, virial water far above
// its vapour pressure at a negative Z, an SRK1 liquid at V NaN).
TEST(FailedVolumeSolve, LeavesTheStateOfBefore)
{
  struct Case {
    const char* name;
    std::function<std::unique_ptr<FluidPhase>()> make;
    double T, Pgood, Pfailed;  // K, bar
  } cases[] = {
      {"virial N2 at 2000 bar",
       [] { return named(std::make_unique<VirialEos>(kVapour, 1, 0), "N2"); }, 300, 10, 2000},
      {"virial water at 100 bar",
       [] { return named(std::make_unique<VirialEos>(kVapour, 1, 0), "H2O"); }, 373.15, 0.01,
       100},
      {"SRK1 CO2 liquid under tension",
       [] { return named(std::make_unique<SRK1>(kLiquid, 0), "CO2"); }, 250, 50, -5000},
      {"PRRuvek water liquid under tension",
       [] { return named(std::make_unique<PRRuvek>(kLiquid, 0, 0), "H2O"); }, 300, 1, -20000},
      {"IAPWS-95 liquid under tension",
       [] {
         auto w = std::make_unique<WagnerPruss>(kLiquid);
         return std::unique_ptr<FluidPhase>(std::move(w));
       },
       300, 1, -5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<FluidPhase> p = c.make();
    eostest::setState(*p, c.T, c.Pgood, {});
    p->calculate_molar_volume();
    ASSERT_EQ(p->errorflag, 0);
    const double V = p->V, Z = p->Z, dZdV = p->dZdV, dPdV = p->dPdV, dZdP = p->dZdP;
    p->pressure(c.Pfailed);
    testing::internal::CaptureStdout();
    p->calculate_molar_volume();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(p->errorflag, 1);
    EXPECT_EQ(p->V, V);
    EXPECT_EQ(p->Z, Z);
    EXPECT_EQ(p->dZdV, dZdV);
    EXPECT_EQ(p->dPdV, dPdV);
    EXPECT_EQ(p->dZdP, dZdP);
    for (int k = 0; k < p->nInteractions; ++k)
      EXPECT_EQ(p->interactions[k]->V, V) << "term " << k;
    // the phase is still at that state: its pressure there is the good one
    p->calculate_pressure();
    EXPECT_NEAR(p->P, c.Pgood * 1e5, 1e-8 * c.Pgood * 1e5);
  }
}
