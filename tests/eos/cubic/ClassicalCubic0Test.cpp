// The component table of the closed-form cubic, its Soave pure and pair parameters, and the
// correlated kaij of ClassicalCubic01.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "eos/CubicTestModels.h"
#include "StandardMolarMasses.h"
#include "kaldux/eos/cubic/ClassicalCubic01.h"

using namespace kaldux;
using namespace cubictest;

namespace {

// The table, typed again: name, formula, Tc (K), Pc (Pa), w, M (kg/mol), Vc (m3/mol).
struct Row {
  const char* name;
  // Null where the component goes by a single name; the table test skips such an entry.
  const char* formula;
  double Tc, Pc, omega, M, Vc;
};

// The correlation test picks rows by position (0, 4, 5 and 13 for C1, C2, C3 and nC10), so a row
// inserted or moved here must be followed there.
const Row kRows[] = {
    {"C1", "CH4", 190.555, 4595000, 0.013, molarmass::kCH4, 9.8917e-5},
    {"CO2", nullptr, 304.21, 7382500, 0.225, molarmass::kCO2, 9.444e-5},
    {"N2", nullptr, 126.2, 3390000, 0.04, molarmass::kN2, 9.01e-5},
    {"H2S", nullptr, 373.2, 8820000, 0.105, molarmass::kH2S, 9.85e-5},
    {"C2", "C2H6", 305.4, 4820000, 0.105, molarmass::kC2H6, 1.48e-4},
    {"C3", "C3H8", 369.95, 4190000, 0.152, 0.04409, 2.03e-4},
    {"iC4", "iC4H10", 408.8, 3592000, 0.176, 0.05812, 2.59e-4},
    {"nC4", "nC4H10", 425.2, 3750000, 0.193, 0.05812, 2.55e-4},
    {"nC5", "nC5H12", 469.7, 3325000, 0.251, 0.07215, 3.05e-4},
    {"nC6", "nC6H14", 507.4, 2975000, 0.296, 0.08618, 3.7e-4},
    {"nC7", "nC7H16", 540.3, 2698000, 0.351, 0.1002, 4.32e-4},
    {"nC8", "nC8H18", 568.8, 2462000, 0.394, 0.11423, 4.92e-4},
    {"nC9", "nC9H20", 594.7, 2250000, 0.444, 0.12826, 5.48e-4},
    {"nC10", "nC10H22", 617.9, 2072000, 0.49, 0.14229, 6.03e-4},
};

// Every row under both its names, with the constants derived from it.
TEST(ClassicalCubic0, ComponentTableAndDerivedConstants)
{
  const CubicConstants k = srkLiteral();
  for (const Row& row : kRows)
    for (const char* name : {row.name, row.formula}) {
      if (!name)
        continue;
      SCOPED_TRACE(name);
      auto phase = makeCubic(k, kVapour, {name});
      ASSERT_TRUE(phase->componentData.complete(0));
      EXPECT_EQ(phase->Tc[0], row.Tc);
      EXPECT_EQ(phase->Pc[0], row.Pc);
      EXPECT_EQ(phase->omega[0], row.omega);
      EXPECT_NEAR(phase->molarMass[0], row.M, 5e-6 * row.M);
      EXPECT_EQ(phase->Vc[0], row.Vc);
      // For CO2, with omega 0.225, this is 0.48 + 0.35415 - 0.00891 = 0.82524.
      EXPECT_NEAR(phase->m[0], 0.48 + 1.574 * row.omega - 0.176 * row.omega * row.omega, 1e-15);
      EXPECT_NEAR(phase->ac[0], 0.427480234 * R * R * row.Tc * row.Tc / row.Pc, 1e-14);
      // About 2.97e-5 m3/mol for CO2, so the absolute tolerance of 1e-18 is near rounding level.
      EXPECT_NEAR(phase->bc[0], 0.086664035 * R * row.Tc / row.Pc, 1e-18);
      EXPECT_EQ(phase->c0[0], 0);
      EXPECT_EQ(phase->c1[0], 0);
    }
}

// At Tc alpha = 1; the diagonal of kaij and kbij scales the pure parameters.
TEST(ClassicalCubic0, PureParametersAtTheCriticalTemperature)
{
  auto phase = makeCubic(prLiteral(), kVapour, {"CO2"});
  phase->temperature(304.21);
  phase->calculate_parameters_of_pure_components();
  EXPECT_NEAR(phase->aij[0], phase->ac[0], 1e-15 * phase->ac[0]);
  EXPECT_EQ(phase->bij[0], phase->bc[0]);
  // Soave's alpha is (1 + m (1 - sqrt(T/Tc)))^2. Its slope at Tc is -m/Tc, because the bracket is
  // 1 there, which leaves -ac m/Tc for the energy parameter.
  EXPECT_NEAR(phase->daij_dT[0], -phase->ac[0] * phase->m[0] / 304.21, 1e-12 * phase->ac[0]);
  phase->set_binary_interaction_kaij(0, 0, 0.2);
  phase->set_binary_interaction_kbij(0, 0, 0.1);
  // The pure parameters are calculated again after the setters so that aij and bij take up the new
  // factors 1 - 0.2 and 1 - 0.1.
  phase->calculate_parameters_of_pure_components();
  EXPECT_NEAR(phase->aij[0], 0.8 * phase->ac[0], 1e-15 * phase->ac[0]);
  EXPECT_NEAR(phase->bij[0], 0.9 * phase->bc[0], 1e-22);
  EXPECT_NEAR(phase->aob_ij[0], phase->aij[0] / phase->bij[0], 1e-12 * phase->aob_ij[0]);
}

// Pairs: geometric mean of the energies, arithmetic mean of the covolumes, each with its
// binary parameter; every T derivative against differences.
TEST(ClassicalCubic0, PairParametersAndTheirTemperatureDerivatives)
{
  auto phase = makeCubic(srkLiteral(), kVapour, {"CO2", "nC6"});
  phase->set_binary_interaction_kaij(0, 1, 0.12);
  // Given as (1, 0) while kaij was given as (0, 1): the equal off-diagonal entries checked below
  // show that either index order serves both.
  phase->set_binary_interaction_kbij(1, 0, 0.03);
  // Returns the arrays at T by position: 0 aij, 1 its first and 2 its second T derivative, 3 bij,
  // 4 a/b, 5 the T derivative of a/b. Each is a 2 x 2 matrix stored flat, with the pure components
  // at 0 and 3 and the pair at 1 and 2. The result holds its own values, so those at 350 K outlast
  // the later calls.
  auto at = [&](double T) {
    phase->temperature(T);
    phase->calculate_parameters_of_pure_components();
    return std::vector<std::vector<double>>{phase->aij, phase->daij_dT, phase->d2aij_dT2,
                                            phase->bij, phase->aob_ij, phase->daobij_dT};
  };
  const auto p = at(350);
  EXPECT_NEAR(p[0][1], std::sqrt(p[0][0] * p[0][3]) * 0.88, 1e-12 * p[0][1]);
  EXPECT_EQ(p[0][1], p[0][2]);
  EXPECT_NEAR(p[3][1], (p[3][0] + p[3][3]) / 2 * 0.97, 1e-20);
  EXPECT_EQ(p[3][1], p[3][2]);
  EXPECT_NEAR(p[4][1], p[0][1] / p[3][1], 1e-12 * p[4][1]);
  // The covolume does not vary with T, so the derivative of a/b is just that of a divided by b.
  EXPECT_NEAR(p[5][1], p[1][1] / p[3][1], 1e-12 * std::fabs(p[5][1]));
  const double h = 1e-3;
  const auto up = at(350 + h), down = at(350 - h);
  for (int e = 0; e < 4; ++e) {
    SCOPED_TRACE(e);
    EXPECT_NEAR(p[1][e], (up[0][e] - down[0][e]) / (2 * h), 1e-7 * std::fabs(p[1][e]));
    // The second derivative is checked by differencing the analytic first one; a second difference
    // of aij would divide its rounding error by h squared.
    EXPECT_NEAR(p[2][e], (up[1][e] - down[1][e]) / (2 * h), 1e-6 * std::fabs(p[2][e]));
  }
}

// read_BIP runs once the last component has been read.
TEST(ClassicalCubic0, BinaryParametersFollowTheLastComponent)
{
  TestCubic phase(srkLiteral(), kVapour);
  // The count comes first, and the components are then added one at a time so that kaij can be
  // read before the set is complete.
  phase.number_of_components(3);
  phase.add_component("CO2");
  phase.add_component("CH4");
  EXPECT_EQ(phase.kaij[1], 0);
  phase.add_component("C2");
  // In the flat 3 x 3 matrix, entries 1 and 3 are (0, 1) and (1, 0), the CO2-CH4 pair.
  EXPECT_EQ(phase.kaij[1], 0.1);
  EXPECT_EQ(phase.kaij[3], 0.1);
}

// ---- ClassicalCubic01 -------------------------------------------------------------------

using TestSRK01 = TestCubicOn<ClassicalCubic01>;

// A correlated model whose "nC10" weighs 0.17 kg/mol, beyond the correlation's range.
class HeavyDecane : public TestSRK01 {
public:
  HeavyDecane() : TestSRK01(srkLiteral(), kVapour) {}
  void read_component_data(int index, const char* name) override
  {
    // The base class must read the component first, or its own molar mass would overwrite the 0.17
    // set below.
    TestSRK01::read_component_data(index, name);
    if (std::strcmp(name, "nC10") == 0)
      molarMass[index] = 0.17;
  }
};

// The expected kaij from the critical constants, with Z = Pc Vc / (R Tc). The base is the
// geometric over the arithmetic mean of the critical temperatures, at most 1, so kaij is never
// negative and vanishes when they are equal. For C1 and nC10 the base is about 0.849 and the mean
// Z about 0.265, which gives kaij of about 0.042.
double correlatedKaij(const Row& i, const Row& j)
{
  const double Zi = i.Pc * i.Vc / (R * i.Tc), Zj = j.Pc * j.Vc / (R * j.Tc);
  return 1 - std::pow(2 * std::sqrt(i.Tc * j.Tc) / (i.Tc + j.Tc), (Zi + Zj) / 2);
}

TEST(ClassicalCubic01, CorrelatedBinaryParameters)
{
  const Row& C1 = kRows[0];
  const Row& C2 = kRows[4];
  const Row& C3 = kRows[5];
  const Row& nC10 = kRows[13];
  struct Case {
    const char* first;
    const char* second;
    double kaij;
  } cases[] = {
      {"C2", "C3", correlatedKaij(C2, C3)},
      {"C3", "C2H6", correlatedKaij(C3, C2)},
      {"C1", "nC10", correlatedKaij(C1, nC10)},
      {"nC4", "nC4H10", 0},  // equal critical temperatures
      {"CO2", "CH4", 0},     // no built-in pair table here
      {"N2", "C1", 0},
      {"C1", "H2O", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + "-" + c.second);
    // Whatever the model writes to stderr while reading the components is dropped; only the
    // parameters are judged. Each capture must be closed before the next case opens another.
    testing::internal::CaptureStderr();
    TestSRK01 phase(srkLiteral(), kVapour);
    phase.number_of_components(2);
    phase.add_components({c.first, c.second});
    testing::internal::GetCapturedStderr();
    EXPECT_NEAR(phase.kaij[1], c.kaij, 1e-15);
    EXPECT_EQ(phase.kaij[2], phase.kaij[1]);
    EXPECT_EQ(phase.kbij[1], 0);
  }
  // Guards the expected values themselves: were they practically zero, a model that never applied
  // the correlation would pass the cases above.
  EXPECT_GT(correlatedKaij(C2, C3), 1e-4);
  EXPECT_GT(correlatedKaij(C1, nC10), 0.01);

  HeavyDecane heavy;
  heavy.number_of_components(3);
  heavy.add_components({"C1", "nC10", "C3"});
  // Both pairs with the heavy component stay at zero, although C1-nC10 has a nonzero value at its
  // tabulated mass, while C1-C3 in the same mixture keeps its correlated one. The limit thus acts
  // pair by pair, not on the whole mixture.
  EXPECT_EQ(heavy.kaij[0 * 3 + 1], 0);
  EXPECT_EQ(heavy.kaij[1 * 3 + 2], 0);
  EXPECT_NEAR(heavy.kaij[0 * 3 + 2], correlatedKaij(C1, C3), 1e-15);
}

}  // namespace
