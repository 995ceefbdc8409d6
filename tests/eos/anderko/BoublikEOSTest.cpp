#include "kaldux/eos/anderko/BoublikEOS.h"

#include <gtest/gtest.h>

#include <cmath>

#include "eos/ModelCheck.h"
#include "kaldux/water/HGKid.h"

using namespace kaldux;

namespace {

constexpr double kDiameter = 2.8269912e-10;  // m, the covolume of water 2.84959143e-05 m3/mol

struct Spheres {
  explicit Spheres(int n = 1) : fluid(kLiquid)
  {
    fluid.number_of_components(n);
    for (int i = 0; i < n; ++i)
      fluid.set_hard_sphere_diameter(i, kDiameter * (1 + 0.3 * i));
    if (n == 2)
      fluid.composition({0.4, 0.6});
  }
  void at(double T, double V)
  {
    fluid.temperature(T);
    fluid.volume(V);
    fluid.calculate_pressure();
  }
  BoublikEOS fluid;
};

// The fields, and Z = 5.3885068 at 2e-5 m3/mol at any temperature; over a table of volumes the
// Carnahan-Starling Z = (1 + eta + eta^2 - eta^3)/(1 - eta)^3, eta = b/(4V); Z tends to 1.
TEST(BoublikEOS, CompressibilityOfHardSpheres)
{
  Spheres s;
  EXPECT_EQ(s.fluid.nInteractions, 1);
  EXPECT_STREQ(s.fluid.getModelName(), "noname");
  EXPECT_EQ(s.fluid.Vl0, 2e-5);
  EXPECT_EQ(s.fluid.Vv0, 0.0002);
  ASSERT_NE(dynamic_cast<HGKid*>(s.fluid.idealInteraction), nullptr);
  const double b = s.fluid.term().covolume(0);
  EXPECT_NEAR(b, 2.84959143e-05, 5e-9 * b);
  for (double T : {300.0, 647.0, 1500.0}) {
    s.at(T, 2e-5);
    EXPECT_NEAR(s.fluid.Z, 5.3885068, 5e-8) << T;
  }
  for (double V : {1.5e-5, 3e-5, 1e-4, 1e-2}) {
    s.at(500, V);
    const double eta = b / (4 * V);
    const double Z = (1 + eta + eta * eta - eta * eta * eta) / std::pow(1 - eta, 3);
    EXPECT_NEAR(s.fluid.Z, Z, 1e-12 * Z) << V;
  }
  Spheres two(2);
  for (double V : {1e2, 1e6}) {
    s.at(500, V);
    two.at(500, V);
    EXPECT_NEAR(s.fluid.Z, 1.0, 1e-4 / V);
    EXPECT_NEAR(two.fluid.Z, 1.0, 1e-4 / V);
  }
}

// Along an isochor the energy and the heat capacity are those of HGKid, and the entropy differs
// from that of HGKid by a constant (the hard-sphere part depends on V only).
TEST(BoublikEOS, TemperatureEntersOnlyThroughTheIdealGas)
{
  Spheres s;
  HGKid ideal;
  ideal.number_of_components(1);
  double offset = NAN;
  for (double T : {300.0, 600.0, 1200.0}) {
    s.fluid.temperature(T);
    s.fluid.volume(4e-5);
    s.fluid.calculate_state_functions();
    ideal.temperature(T);
    ideal.volume(4e-5);
    ideal.calculate_state_functions();
    const double* c = ideal.derivatives;
    const double U = -8.31434 * T * T * c[kA_T];
    const double Cv = -2 * 8.31434 * T * c[kA_T] - 8.31434 * T * T * c[kA_TT];
    const double S = -8.31434 * c[kA] - 8.31434 * T * c[kA_T];
    EXPECT_NEAR(s.fluid.U, U, 1e-9 * std::fabs(U)) << T;
    EXPECT_NEAR(s.fluid.Cv, Cv, 1e-9 * std::fabs(Cv)) << T;
    if (std::isnan(offset))
      offset = s.fluid.S - S;
    EXPECT_NEAR(s.fluid.S - S, offset, 1e-9) << T;
  }
}

TEST(BoublikEOS, FugacityCoefficientsOfTheIdealGas)
{
  Spheres one;
  eostest::expectIdealGasFugacities(one.fluid, 300, 1000);
  Spheres two(2);
  eostest::expectIdealGasFugacities(two.fluid, 300, 1000);
}

// A liquid volume solve: the packing fraction stays below 1 and the pressure is met.
TEST(BoublikEOS, VolumeSolve)
{
  Spheres s;
  s.fluid.temperature(500);
  s.fluid.pressure(5000);
  s.fluid.calculate_molar_volume();
  ASSERT_EQ(s.fluid.errorflag, 0);
  EXPECT_GT(s.fluid.V, s.fluid.term().covolume(0) / 4);
  s.fluid.calculate_pressure();
  EXPECT_NEAR(s.fluid.P, 5000e5, 1e-6 * 5000e5);
}

}  // namespace
