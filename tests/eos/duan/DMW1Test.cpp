#include "kaldux/eos/duan/DMW1.h"

#include <gtest/gtest.h>

#include <cmath>

#include "StandardMolarMasses.h"
#include "eos/ModelCheck.h"
#include "kaldux/eos/duan/DuanComponents.h"
#include "kaldux/eos/n2/Jacobsen.h"

using namespace kaldux;

namespace {

struct Gas {
  explicit Gas(const char* name, int kind = kVapour) : phase(kind)
  {
    phase.number_of_components(1);
    phase.add_component(name);
  }
  // V (cm3/mol) at T (K) and P (bar)
  double volume(double T, double P)
  {
    phase.temperature(T);
    phase.pressure(P);
    phase.calculate_molar_volume();
    EXPECT_EQ(phase.errorflag, 0) << T << " K, " << P << " bar";
    return phase.V * 1e6;
  }
  DMW1 phase;
};

// The components: the critical constants handed to the term (methane 190.06 K, not 190.6;
// nitrogen by corresponding states with the reducing volume of the general equation), the
// molar masses, and the model's fields.
TEST(DMW1, Components)
{
  struct Row {
    const char* name;
    double Tc, Pc, Vc, M;
  };
  const Row rows[] = {{"H2O", 647.25, 221.19, 2.4329565e-4, 0.018015268},
                      {"CH4", 190.06, 46.41, 3.4049202e-4, molarmass::kCH4},
                      {"CO2", 304.2, 73.825, 3.4259698e-4, molarmass::kCO2},
                      {"N2", 0.6558441558441559, 0.05733556, 9.5105e-4, molarmass::kN2}};
  for (const Row& r : rows) {
    Gas g(r.name);
    EXPECT_STREQ(g.phase.getModelName(), "Duan EOS");
    EXPECT_EQ(g.phase.nInteractions, 1);
    EXPECT_EQ(g.phase.idealInteraction, nullptr);
    EXPECT_EQ(g.phase.Vl0, 3e-5);
    EXPECT_EQ(g.phase.Vv0, 2e-4);
    EXPECT_DOUBLE_EQ(g.phase.Tc, r.Tc) << r.name;
    EXPECT_NEAR(g.phase.Pc, r.Pc, 1e-7 * r.Pc) << r.name;
    EXPECT_DOUBLE_EQ(g.phase.term().getCriticalTemperature(), r.Tc) << r.name;
    EXPECT_NEAR(g.phase.term().getCriticalPressure(), r.Pc * 1e5, 1e-7 * r.Pc * 1e5) << r.name;
    EXPECT_NEAR(g.phase.term().getReducingVolume(), r.Vc, 5e-5 * r.Vc) << r.name;
    EXPECT_NEAR(g.phase.molarMass[0], r.M, 5e-6 * r.M) << r.name;
    EXPECT_EQ(g.phase.M, g.phase.molarMass[0]) << r.name;
  }
  Gas n2("N2");
  EXPECT_EQ(n2.phase.term().getConstants(), kDuanNitrogen.a);
}

// Nitrogen against the reference model of Span et al. (2000) (its volumes are those of the
// table to 1e-4): within 1 %, and at the deviations the equation gives.
TEST(DMW1, NitrogenBesideTheReferenceModel)
{
  struct Row {
    double T, P, reference, deviation;  // K, bar, cm3/mol, %
  };
  const Row rows[] = {{300, 100, 250.73, 0.21},
                      {300, 1000, 49.07, 0.46},
                      {500, 2000, 48.29, -0.87},
                      {1000, 5000, 43.92, 0.55}};
  Gas n2("N2");
  Jacobsen span(kVapour);
  for (const Row& r : rows) {
    span.temperature(r.T);
    span.pressure(r.P);
    span.calculate_molar_volume();
    ASSERT_EQ(span.errorflag, 0);
    const double reference = span.V * 1e6;
    EXPECT_NEAR(reference, r.reference, 1e-4 * r.reference) << r.T << " K, " << r.P << " bar";
    const double deviation = (n2.volume(r.T, r.P) / reference - 1) * 100;
    EXPECT_LT(std::fabs(deviation), 1.0) << r.T << " K, " << r.P << " bar";
    EXPECT_NEAR(deviation, r.deviation, 0.015) << r.T << " K, " << r.P << " bar";
  }
}

TEST(DMW1, FugacityCoefficientsOfTheIdealGas)
{
  for (const char* name : {"H2O", "CO2", "N2"}) {
    SCOPED_TRACE(name);
    Gas g(name);
    eostest::expectIdealGasFugacities(g.phase, 300, 1000);
  }
}

// Another count or an unknown name is refused (before, the program ended): a message,
// errorflag 1, and a volume solve of the phase fails.
TEST(DMW1, OneKnownComponentOnly)
{
  DMW1 two(kVapour);
  testing::internal::CaptureStderr();
  two.number_of_components(2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Can handle only one-component fluid\n");
  EXPECT_EQ(two.errorflag, 1);
  EXPECT_EQ(two.n, 0);
  eostest::expectVolumeSolveFails(two);
  testing::internal::CaptureStderr();
  Gas argon("Ar");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Either H2O, CO2 or CH4 must be defined as a component of the system\n");
  EXPECT_EQ(argon.phase.errorflag, 1);
  eostest::expectVolumeSolveFails(argon.phase);
}

}  // namespace
