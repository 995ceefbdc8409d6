// The quadratic mixing rule of the closed-form cubics, its binary parameters and their print.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "eos/CubicTestModels.h"
#include "kaldux/eos/cubic/ClassicalQuadraMix.h"
#include "vle/CapturedOutput.h"

using namespace kaldux;
using namespace cubictest;

namespace {

// The hooks at (T, x), x not normalised.
void evaluateAt(TestCubic& phase, double T, const std::vector<double>& x)
{
  phase.temperature(T);
  for (int i = 0; i < phase.n; ++i)
    phase.composition_of_component(i, x[static_cast<size_t>(i)]);
  // The pure-component hook runs first because the mixing hook combines the aij and bij it sets at
  // this T; swapped, a and b would come from the previous temperature. No volume is solved, so no
  // pressure is needed.
  phase.calculate_parameters_of_pure_components();
  phase.calculate_mixing_parameters();
}

// Every T and x derivative of the mixing rule against centred differences, on a ternary with
// kaij from the table, a kbij and a translation.
TEST(ClassicalQuadraMix, MixtureDerivativesMatchDifferences)
{
  auto phase = makeCubic(prLiteral(), kVapour, {"CO2", "CH4", "N2"});
  phase->set_binary_interaction_kbij(2, 0, 0.04);
  // The list holds an intercept and a temperature slope per component, in component order. At 260
  // K the mixture value is 0.5 * 8.2e-6 + 0.3 * 0.6e-6 + 0.2 * (-1.6e-6) = 3.96e-6, with terms of
  // both signs.
  phase->set_translation_parameters({3e-6, 2e-8, -2e-6, 1e-8, 1e-6, -1e-8});
  const double T = 260;
  const std::vector<double> x = {0.5, 0.3, 0.2};
  evaluateAt(*phase, T, x);
  // The analytic values are copied out here, since each later evaluateAt overwrites the members of
  // this same phase.
  const double a = phase->a, daT = phase->da_dT, d2aT = phase->d2a_dT2, daobT = phase->daob_dT;
  const double c = phase->c, dcT = phase->dc_dT;
  const std::vector<double> da_dx = phase->da_dx, db_dx = phase->db_dx, d2a_dTdx = phase->d2a_dTdx,
                            daob_dx = phase->daob_dx, d2aob_dTdx = phase->d2aob_dTdx,
                            d2a_dx2 = phase->d2a_dx2, d2b_dx2 = phase->d2b_dx2,
                            d2aob_dx2 = phase->d2aob_dx2;
  EXPECT_NEAR(phase->a_over_b, a / phase->b, 1e-12 * a / phase->b);

  const double hT = 1e-3;
  evaluateAt(*phase, T + hT, x);
  // The upper values must be saved before the lower evaluation replaces them; the lower ones are
  // then read straight from the phase.
  const double aUp = phase->a, daTUp = phase->da_dT, cUp = phase->c;
  const std::vector<double> daxUp = phase->da_dx;
  evaluateAt(*phase, T - hT, x);
  EXPECT_NEAR(daT, (aUp - phase->a) / (2 * hT), 1e-7 * std::fabs(daT));
  // Second derivatives are differences of the analytic first derivative, which the line above has
  // just checked. Differencing a twice would lose far more digits to rounding.
  EXPECT_NEAR(d2aT, (daTUp - phase->da_dT) / (2 * hT), 1e-6 * std::fabs(d2aT));
  EXPECT_NEAR(dcT, (cUp - phase->c) / (2 * hT), 1e-6 * std::fabs(dcT));
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(d2a_dTdx[i], (daxUp[i] - phase->da_dx[i]) / (2 * hT), 1e-6 * std::fabs(d2a_dTdx[i]));
  EXPECT_NEAR(c, 0.5 * (3e-6 + T * 2e-8) + 0.3 * (-2e-6 + T * 1e-8) + 0.2 * (1e-6 - T * 1e-8), 1e-20);

  const double hx = 1e-6;
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE("x" + std::to_string(k));
    std::vector<double> xu = x, xd = x;
    // Only one fraction moves, so the sum becomes 1.000001 or 0.999999. The derivatives under test
    // hold the other fractions fixed; renormalising x here would produce different numbers.
    xu[static_cast<size_t>(k)] += hx;
    xd[static_cast<size_t>(k)] -= hx;
    evaluateAt(*phase, T, xu);
    const double aU = phase->a, bU = phase->b, aobU = phase->a_over_b, daobTU = phase->daob_dT;
    const std::vector<double> daU = phase->da_dx, dbU = phase->db_dx, daobU = phase->daob_dx;
    evaluateAt(*phase, T, xd);
    EXPECT_NEAR(da_dx[k], (aU - phase->a) / (2 * hx), 1e-7 * a);
    EXPECT_NEAR(db_dx[k], (bU - phase->b) / (2 * hx), 1e-7 * phase->b);
    EXPECT_NEAR(daob_dx[k], (aobU - phase->a_over_b) / (2 * hx), 1e-7 * a / phase->b);
    EXPECT_NEAR(d2aob_dTdx[k], (daobTU - phase->daob_dT) / (2 * hx), 1e-7 * std::fabs(daobT));
    for (int i = 0; i < 3; ++i) {
      // The second-derivative matrices are flat with three entries per row: row i is the first
      // derivative, column k the fraction being moved. For i = 2 and k = 0 the entry is 6.
      const size_t e = static_cast<size_t>(i * 3 + k);
      EXPECT_NEAR(d2a_dx2[e], (daU[i] - phase->da_dx[i]) / (2 * hx), 1e-7 * a);
      EXPECT_NEAR(d2b_dx2[e], (dbU[i] - phase->db_dx[i]) / (2 * hx), 1e-7 * phase->b);
      EXPECT_NEAR(d2aob_dx2[e], (daobU[i] - phase->daob_dx[i]) / (2 * hx), 1e-6 * a / phase->b);
    }
  }
}

TEST(ClassicalQuadraMix, SingleComponentIsItsOwnMixture)
{
  auto phase = makeCubic(srkLiteral(), kVapour, {"CH4"});
  evaluateAt(*phase, 200, {1});
  EXPECT_EQ(phase->a, phase->aij[0]);
  EXPECT_EQ(phase->b, phase->bij[0]);
  // With one component a and b are both quadratic in x, so the fraction cancels in a/b and its
  // composition derivatives vanish up to rounding.
  EXPECT_NEAR(phase->daob_dx[0], 0, 1e-12 * phase->a_over_b);
  EXPECT_NEAR(phase->d2aob_dx2[0], 0, 1e-12 * phase->a_over_b);
}

// The built-in pairs in either order of the names, "C1" as methane; kbij stays 0.
TEST(ClassicalQuadraMix, BuiltInPairTable)
{
  struct Case {
    const char* first;
    const char* second;
    // Expected value for the pair. The last three rows expect 0, among them methane paired with
    // itself under its two names.
    double kaij;
  } cases[] = {
      {"CO2", "CH4", 0.1},   {"CH4", "CO2", 0.1},   {"CO2", "C1", 0.1},     {"C1", "CO2", 0.1},
      {"N2", "C1", 0.03},    {"CH4", "N2", 0.03},   {"N2", "CO2", -0.035}, {"CO2", "N2", -0.035},
      {"C2", "C3", 0},       {"C1", "nC10", 0},     {"CH4", "C1", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + "-" + c.second);
    auto phase = makeCubic(srkLiteral(), kVapour, {c.first, c.second});
    // Entries 1 and 2 are the two off-diagonal halves of the flat 2 by 2 matrix, 0 and 3 its
    // diagonal.
    EXPECT_EQ(phase->kaij[1], c.kaij);
    EXPECT_EQ(phase->kaij[2], c.kaij);
    EXPECT_EQ(phase->kaij[0] + phase->kaij[3], 0);
    for (double k : phase->kbij)
      EXPECT_EQ(k, 0);
  }
  // Three components in another order show that each pair lands at its own row and column, for
  // example CO2-C1 at 2 * 3 + 1 = 7.
  auto ternary = makeCubic(srkLiteral(), kVapour, {"N2", "C1", "CO2"});
  EXPECT_EQ(ternary->kaij[0 * 3 + 1], 0.03);
  EXPECT_EQ(ternary->kaij[0 * 3 + 2], -0.035);
  EXPECT_EQ(ternary->kaij[2 * 3 + 1], 0.1);
}

TEST(ClassicalQuadraMix, PairSettersWriteBothHalvesAndCheckTheirIndices)
{
  auto phase = makeCubic(srkLiteral(), kVapour, {"CO2", "CH4", "N2"});
  // One setter gets the smaller index first and the other the larger, so the mirrored entry is
  // checked from both sides.
  phase->set_binary_interaction_kaij(0, 2, 0.25);
  phase->set_binary_interaction_kbij(2, 1, -0.05);
  EXPECT_EQ(phase->kaij[0 * 3 + 2], 0.25);
  EXPECT_EQ(phase->kaij[2 * 3 + 0], 0.25);
  EXPECT_EQ(phase->kbij[1 * 3 + 2], -0.05);
  EXPECT_EQ(phase->kbij[2 * 3 + 1], -0.05);
  // an index outside the phase is refused (before, the program ended): nothing stored
  const std::vector<double> kaij = phase->kaij, kbij = phase->kbij;
  // 3 is the first index past the three components and -1 lies below the range. The bad index goes
  // first for kaij and second for kbij.
  for (int bad : {3, -1}) {
    SCOPED_TRACE(bad);
    for (bool a : {true, false}) {
      // Cleared on each pass, otherwise the flag left by the previous refusal would satisfy the
      // check below.
      phase->errorflag = 0;
      const std::string err = capturedoutput::captured([&] {
                                if (a)
                                  phase->set_binary_interaction_kaij(bad, 0, 0.1);
                                else
                                  phase->set_binary_interaction_kbij(0, bad, 0.1);
                              }).err;
      EXPECT_NE(err.find("index " + std::to_string(bad) + " out of range"), std::string::npos)
          << err;
      EXPECT_EQ(phase->errorflag, 1);
    }
  }
  // Whole matrices are compared, so a stray write to some other entry would show as well.
  EXPECT_EQ(phase->kaij, kaij);
  EXPECT_EQ(phase->kbij, kbij);
}

// One line per component, one per pair up to the diagonal, then the mixture, in the "C"
// locale whatever the locale of the program.
TEST(ClassicalQuadraMix, PrintParameters)
{
  auto phase = makeCubic(srkLiteral(), kVapour, {"CO2", "CH4"});
  phase->temperature(300);
  phase->composition({0.3, 0.7});
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  phase->print_parameters(file);
  // Going back to the start is needed both to read from the first line and because C requires
  // repositioning when a stream switches from writing to reading.
  std::rewind(file);
  std::vector<std::string> lines;
  // fgets keeps the newline, and a line of more than 255 characters would arrive in pieces and
  // upset the line count.
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, file))
    lines.emplace_back(buffer);
  std::fclose(file);
  // Two component lines, three pair lines (0,0), (1,0) and (1,1), the mixture line and an empty
  // one make 7. The assertion also guards the fixed indices used below.
  ASSERT_EQ(lines.size(), 7u);
  // Starting at -1 makes a parsed index of 0 distinguishable from one that was not read.
  int i = -1, j = -1;
  double aij = 0, bpa = 0, bij = 0, bpb = 0, a = 0, b = 0;
  ASSERT_EQ(std::sscanf(lines[0].c_str(), "(i=%d) bi %lg ai %lg", &i, &bij, &aij), 3);
  EXPECT_EQ(i, 0);
  // 5e-6 is the largest relative rounding error of a number written with six significant digits.
  EXPECT_NEAR(bij, phase->bij[0], 5e-6 * bij);
  EXPECT_NEAR(aij, phase->aij[0], 5e-6 * aij);
  ASSERT_EQ(std::sscanf(lines[3].c_str(), "(i=%d,j=%d) aij %lg  bpa %lg  bij %lg bpb %lg", &i, &j,
                        &aij, &bpa, &bij, &bpb),
            6);
  EXPECT_EQ(i, 1);
  EXPECT_EQ(j, 0);
  // Pair (1,0) of two components sits at 1 * 2 + 0 = 2 in the flat matrix.
  EXPECT_NEAR(aij, phase->aij[2], 5e-6 * aij);
  EXPECT_EQ(bpa, 0.1);
  EXPECT_NEAR(bij, phase->bij[2], 5e-6 * bij);
  EXPECT_EQ(bpb, 0);
  ASSERT_EQ(std::sscanf(lines[5].c_str(), "a %lg  b %lg", &a, &b), 2);
  EXPECT_NEAR(a, phase->a, 5e-6 * a);
  EXPECT_NEAR(b, phase->b, 5e-6 * b);
  EXPECT_EQ(lines[6], "\n");
}

}  // namespace
