// The seventeen-component Peng-Robinson petroleum fluid: its tables, and volumes against the
// model's own values and measured densities.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "eos/CubicTestModels.h"
#include "eos/EosChecks.h"
#include "kaldux/eos/cubic/Vadide.h"

using namespace kaldux;
using namespace cubictest;

namespace {

using Composition = std::array<double, Vadide::kComponentCount>;

// Positions of the components in the model's fixed order, 0 to 16. The explicit values skip
// components that the tests do not name, so knC7 is 11 and kCn2 is 16.
enum { kN2, kCO2, kH2S, kC1, kC2, kC3, knC6 = 10, knC7, knC10 = 14, kCn1, kCn2 };

// Sets the whole state before asking for the volume. Fugacities and state functions are not
// calculated here; a test that needs them calls them afterwards.
void solve(Vadide& fluid, double T, double Pbar, const Composition& x)
{
  fluid.temperature(T);
  fluid.pressure(Pbar);
  for (int i = 0; i < Vadide::kComponentCount; ++i)
    fluid.composition_of_component(i, x[static_cast<size_t>(i)]);
  fluid.calculate_molar_volume();
}

TEST(Vadide, ComponentsConstantsAndTranslations)
{
  Vadide fluid(kLiquid);
  EXPECT_STREQ(fluid.getModelName(), "Vadide");
  EXPECT_EQ(fluid.phaseKind, kLiquid);
  ASSERT_EQ(fluid.n, 17);
  EXPECT_STREQ(fluid.componentName[kC1], "C1");
  EXPECT_STREQ(fluid.componentName[kCn2], "Cn2");
  // The deltas are the roots of V^2 + 2 b V - b^2 in units of b, sqrt(2) - 1 and -(sqrt(2) + 1),
  // whose product is -1.
  EXPECT_EQ(fluid.delta1 * fluid.delta2, -1);
  EXPECT_NEAR(fluid.delta1, std::sqrt(2.0) - 1, 1e-16);
  // The shift is a fraction of bc, not a volume: for nitrogen bc is about 24.05 cm3/mol, so c0 is
  // about -4.63 cm3/mol.
  struct Case {
    int index;
    double Tc, Pc, omega, M, Vc, shift;
  } cases[] = {
      {kN2, 126.2, 3394000, 0.04, 0.02801, 89e-6, -0.1927},
      {kCO2, 304.2, 7376000, 0.225, 0.04401, 93e-6, -0.0817},
      {kC1, 190.6, 4500000, 0.0115, 0.01604, 99.2e-6, -0.1595},
      {knC10, 631, 2480000, 0.4363, 0.14, 630e-6, 0.03},
      {kCn1, 713, 2000000, 0.6, 0.2, 1040e-6, 0.1},
      {kCn2, 903, 1300000, 0.8, 0.44, 1600e-6, 0.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fluid.componentName[c.index]);
    const size_t i = static_cast<size_t>(c.index);
    EXPECT_EQ(fluid.Tc[i], c.Tc);
    EXPECT_NEAR(fluid.Pc[i], c.Pc, 1e-6);
    EXPECT_EQ(fluid.omega[i], c.omega);
    EXPECT_EQ(fluid.molarMass[c.index], c.M);
    EXPECT_NEAR(fluid.Vc[i], c.Vc, 1e-18);
    EXPECT_NEAR(fluid.bc[i], 0.0778 * R * c.Tc / c.Pc, 1e-18);
    EXPECT_NEAR(fluid.c0[i], c.shift * fluid.bc[i], 1e-20);
    EXPECT_EQ(fluid.c1[i], 0);
    // The same quadratic in omega holds for the heavy cuts too, at omega 0.6 and 0.8.
    EXPECT_NEAR(fluid.m[i], 0.37464 + 1.54226 * c.omega - 0.26992 * c.omega * c.omega, 1e-15);
  }
  // a further component is ignored
  fluid.add_component("nC11");
  EXPECT_EQ(fluid.nAdded, 17);
}

TEST(Vadide, BinaryTable)
{
  Vadide fluid(kVapour);
  // Row-major index into the 17 by 17 matrix: the pair C1-Cn2 is entry 3 * 17 + 16 = 67 and its
  // mirror is 16 * 17 + 3 = 275.
  auto kaij = [&](int i, int j) { return fluid.kaij[static_cast<size_t>(i * 17 + j)]; };
  struct Case {
    int i, j;
    double k;
  } cases[] = {
      {kC1, kCn2, 0.07}, {knC6, knC7, 0},    {kN2, kCO2, -0.02}, {kCO2, kC3, 0.14},
      {kH2S, kC2, 0.08}, {kC2, knC10, 0.02}, {kC3, kCn1, 0.01},  {kN2, kH2S, 0.18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.i) + "-" + std::to_string(c.j));
    EXPECT_EQ(kaij(c.i, c.j), c.k);
    EXPECT_EQ(kaij(c.j, c.i), c.k);
  }
  // The cases above sample eight pairs; the total also covers the entries they leave out.
  double sum = 0;
  for (double k : fluid.kaij)
    sum += k;
  // the 33 non-zero pairs of the table, both halves
  EXPECT_NEAR(sum, 2 * 1.59, 1e-12);
  for (int i = 0; i < 17; ++i)
    EXPECT_EQ(kaij(i, i), 0);
  for (double k : fluid.kbij)
    EXPECT_EQ(k, 0);
}

// Values of the model, and measured densities: nitrogen 111.3 kg/m3 at 300 K and 100 bar
// (251.7 cm3/mol), liquid CO2 about 1063 kg/m3 at 250 K and 100 bar (41.4 cm3/mol). The
// translation c = s bc moves the nitrogen volume above V_eos.
TEST(Vadide, VolumesOfGasesAndLiquids)
{
  // Fractions left out of a composition are zero, so {1} is pure nitrogen and {0, 1} pure CO2. A
  // measured volume of 0 means there is none to compare with.
  struct Case {
    const char* label;
    int kind;
    double T, Pbar;
    Composition x;
    double Zeos, Vcm3, measuredVcm3;
  } cases[] = {
      {"nitrogen", kVapour, 300, 100, {1}, 0.9893954, 251.420, 251.7},
      {"liquid CO2", kLiquid, 250, 100, {0, 1}, 0.1897210, 41.615, 41.4},
      {"natural gas", kVapour, 300, 100,
       {0.02, 0.02, 0, 0.85, 0.07, 0.03, 0, 0, 0, 0, 0, 0, 0, 0, 0.01}, 0.7499668, 191.338, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Vadide fluid(c.kind);
    solve(fluid, c.T, c.Pbar, c.x);
    ASSERT_EQ(fluid.errorflag, 0);
    // Z belongs to the volume before translation: for nitrogen P V_eos/(R T) is 0.9894, while the
    // translated V would give about 1.008.
    EXPECT_NEAR(fluid.Z, c.Zeos, 1e-7);
    EXPECT_NEAR(fluid.V * 1e6, c.Vcm3, 1e-3);
    if (c.measuredVcm3 > 0) {
      // The 1 % band is for the model against measurement: nitrogen is off by about 0.1 % and
      // liquid CO2 by about 0.5 %.
      EXPECT_NEAR(fluid.V * 1e6, c.measuredVcm3, 0.01 * c.measuredVcm3);
    }
    EXPECT_NEAR(fluid.rho, fluid.M / fluid.V, 1e-9);
  }
  Vadide nitrogen(kVapour);
  solve(nitrogen, 300, 100, {1});
  EXPECT_NEAR(nitrogen.V_eos * 1e6, 246.785, 1e-3);
  // The translation is subtracted, and c0 of nitrogen is negative, so the volume grows: 246.785 +
  // 4.635 = 251.420 cm3/mol.
  EXPECT_NEAR(nitrogen.V, nitrogen.V_eos - nitrogen.c0[kN2], 1e-18);
  EXPECT_GT(nitrogen.V, nitrogen.V_eos);
  EXPECT_NEAR(nitrogen.M, 0.02801, 1e-15);
}

// The mixture fugacities and state functions of seventeen components are consistent (the
// components present in the gas).
TEST(Vadide, NaturalGasFugacitiesAndStateFunctionsAreConsistent)
{
  Vadide fluid(kVapour);
  // The consistency check calls this for each state it needs, and the one fluid is reused, so
  // every call sets T, P and all seventeen fractions again. The volume is solved first, then the
  // fugacities and state functions that build on it.
  auto solveState = [&](double T, double Pbar, const std::vector<double>& y) {
    Composition x{};
    std::copy(y.begin(), y.end(), x.begin());
    solve(fluid, T, Pbar, x);
    fluid.calculate_fugacities();
    fluid.calculate_state_functions();
    EXPECT_EQ(fluid.errorflag, 0);
    return eostest::Residuals{fluid.ln_phi, fluid.H, fluid.S, fluid.G};
  };
  // The same gas as in the volume test, written out to seventeen entries; the fractions sum to 1,
  // with nC10 at index 14.
  const std::vector<double> x = {0.02, 0.02, 0, 0.85, 0.07, 0.03, 0, 0, 0,
                                 0,    0,    0, 0,    0,    0.01, 0, 0};
  eostest::expectConsistentResiduals(solveState, 300, 100, x);
}

}  // namespace
