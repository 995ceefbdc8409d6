#include "kaldux/eos/co2/IUPAC.h"

#include <gtest/gtest.h>

#include <cmath>

#include "eos/FugacityModeCheck.h"
#include "eos/TermFixture.h"
#include "kaldux/eos/co2/IUPACCO2ID.h"
#include "TermCheck.h"
#include "fluid/CountRefusal.h"

using namespace kaldux;

namespace {

struct IUPACTerm : eostest::TermFixture<IUPAC> {
  IUPACTerm() { term.number_of_components(1); }
};

struct OffsetTerm : eostest::TermFixture<IUPACCO2ID> {
  OffsetTerm() { term.number_of_components(1); }
};

// The fifty coefficients b_ij of W^(i+1) Y^j as the formulation's tables give them (row i,
// column j; NaN where there is none).
const double kTable[10][7] = {
    {-0.725854437, -1.68332974, 0.259587221, 0.376945574, -0.67075537, -0.871456126,
     -0.149156928},
    {0.2239345915, 0.630253455, 2.984785245, 7.73229425, 9.72247375, 4.324402485, NAN},
    {-0.057337333, -0.61152726, -1.5382922566666668, -1.2737397533333332, 1.2005711633333334,
     1.6408851733333334, NAN},
    {0.0011157622775, -0.4407513525, -2.785917625, -6.95538615, -6.792143, -1.60544468, NAN},
    {0.051098314199999995, 0.474828492, 1.501850282, 1.322266636, -0.48532642, -0.515888064,
     NAN},
    {0.009911121633333334, 0.194957805, 1.2395106833333334, 2.51077885, 1.595828075, NAN, NAN},
    {-0.021137144285714286, -0.24176153, -0.6688856242857143, -0.44788206857142854, NAN, NAN,
     NAN},
    {0.0017088805125, -0.01256154125, -0.2045672575, -0.233853735, NAN, NAN, NAN},
    {0.0043587175, 0.04905597911111111, 0.09852688555555555, NAN, NAN, NAN, NAN},
    {-0.00119872097, -0.00846051949, 0.0046456437, NAN, NAN, NAN, NAN}};

// The term's b_ij are the table's, and each times (i + 1) is a nine-digit B_ij.
TEST(IUPAC, Coefficients)
{
  int count = 0;
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 7; ++j) {
      const bool present = i < IUPAC::kRows[j];
      EXPECT_EQ(present, !std::isnan(kTable[i][j])) << i << j;
      if (!present)
        continue;
      ++count;
      EXPECT_NEAR(IUPAC::b(i, j), kTable[i][j], 1e-15 * std::fabs(kTable[i][j])) << i << j;
      const double B = kTable[i][j] * (i + 1);
      const double digits = std::pow(10.0, 8 - std::floor(std::log10(std::fabs(B))));
      EXPECT_NEAR(B * digits, std::round(B * digits), 1e-6) << i << j;
    }
  EXPECT_EQ(count, IUPAC::kTerms);
}

// The zero-density values c_j, the double sum at W = -1, of the term and of the offset term.
TEST(IUPAC, ZeroDensityCoefficients)
{
  const double c[7] = {0.9843435175, 2.376171906, 1.585670182, 3.076242827,
                       4.481669452,  2.465416822, 0.149156928};
  IUPACCO2ID offset;
  for (int j = 0; j < 7; ++j) {
    EXPECT_NEAR(IUPAC::zeroDensityCoefficients()[static_cast<size_t>(j)], c[j], 5e-10) << j;
    EXPECT_EQ(offset.zeroDensityCoefficients()[static_cast<size_t>(j)],
              IUPAC::zeroDensityCoefficients()[static_cast<size_t>(j)]);
  }
}

// Z = 1 + (1 + W) sum B_ij W^i Y^j against -V a_V of the graph; at W = Y = 0 it is 1 + B_00.
TEST(IUPAC, CompressibilityFactorClosedForm)
{
  IUPACTerm t;
  t.at(304.2, IUPAC::kVr);
  t.term.calculate_Z();
  EXPECT_NEAR(t.term.Z, 0.274145563, 1e-15);
  for (double T : {220.0, 304.2, 500.0, 1300.0})
    for (double V : {3.5e-5, 9.4e-5, 3e-4, 1e-2}) {
      t.at(T, V);
      t.term.calculate_Z();
      const double W = IUPAC::kVr / V - 1, Y = 304.2 / T - 1;
      double sum = 0;
      for (int j = 0; j < 7; ++j)
        for (int i = 0; i < IUPAC::kRows[j]; ++i)
          sum += IUPAC::B[i][j] * std::pow(W, i) * std::pow(Y, j);
      const double Z = 1 + (1 + W) * sum;
      EXPECT_NEAR(t.term.Z, Z, 1e-10 * std::fabs(Z)) << T << " K, " << V << " m3/mol";
    }
}

// Both terms, in and out of fugacity mode, at a dilute, a liquid-like and a supercritical
// state.
TEST(IUPAC, DerivativesToFourthOrderMatchDifferences)
{
  IUPACTerm t;
  OffsetTerm o;
  eostest::expectDerivativesAtStates(
      {&t.term, &o.term},
      {{"dilute", 500, 1e-2}, {"liquid", 250, 4.5e-5}, {"supercritical", 400, 1e-4}}, {0, 1});
  const double V = 5e-5;
  watertest::expectCheckerAgrees(t.term, {300, V, 1.0}, {1e-3, 1e-5 * V, 1e-4}, {300, V, 1.0});
}

// The offset term: -c0 at 304.2 K in fugacity mode, -(c0 + c1 Y + ... + c6 Y^6) elsewhere;
// outside it 0 with every derivative 0 at any T. A mode does not survive into the next call.
TEST(IUPACCO2ID, ValueInAndOutOfFugacityMode)
{
  OffsetTerm o;
  const auto& c = o.term.zeroDensityCoefficients();
  for (double T : {304.2, 220.0, 1000.0}) {
    SCOPED_TRACE(T);
    o.term.temperature(T);
    o.term.volume(1e-4);
    o.term.calculate_fugacities();
    const double Y = 304.2 / T - 1;
    double expected = 0;
    for (int j = 6; j >= 0; --j)
      expected = expected * Y + c[static_cast<size_t>(j)];
    EXPECT_NEAR(o.value(), -expected, 1e-14 * std::fabs(expected));
    if (T == 304.2) {
      EXPECT_EQ(o.value(), -c[0]);
    }
    EXPECT_EQ(o.term.Z, 0.0);
  }
  eostest::expectZeroOutsideFugacityMode(o.term, {304.2, 220.0, 1000.0});
}

// In fugacity mode the two terms together tend to -ln V at zero density; the pressure is
// the same in both modes.
TEST(IUPACCO2ID, CancelsTheZeroDensityValue)
{
  IUPACTerm t;
  OffsetTerm o;
  for (double T : {250.0, 304.2, 800.0}) {
    for (double V : {1e3, 1e6}) {
      t.term.temperature(T);
      t.term.volume(V);
      o.term.temperature(T);
      o.term.volume(V);
      t.term.calculate_fugacities();
      o.term.calculate_fugacities();
      const double sum = t.value() + o.value();
      EXPECT_NEAR(sum, -std::log(V), 2e-3 / V) << T << " K, " << V;
      // outside fugacity mode the double sum keeps its zero-density value
      t.at(T, V);
      const double Y = 304.2 / T - 1;
      double c = 0;
      for (int j = 6; j >= 0; --j)
        c = c * Y + IUPAC::zeroDensityCoefficients()[static_cast<size_t>(j)];
      EXPECT_NEAR(t.value() + std::log(V), c, 2e-3 / V) << T << " K, " << V;
    }
    for (double V : {4e-5, 2e-4}) {
      t.term.temperature(T);
      t.term.volume(V);
      t.term.calculate_fugacities();
      const double inMode = t.term.P;
      t.term.calculate_Z();
      EXPECT_EQ(t.term.P, inMode) << T << " K, " << V;
    }
  }
}

TEST(IUPAC, OneComponentOnly)
{
  IUPAC term;
  fluidtest::expectOtherCountsRefused(term, {2});
  IUPACCO2ID offset;
  fluidtest::expectOtherCountsRefused(offset, {2, 3});
}

TEST(IUPAC, BuildsSilentlyAndReleasesItsNodes)
{
  eostest::expectSilentBuildAndClean<IUPACTerm>();
  eostest::expectSilentBuildAndClean<OffsetTerm>();
}

}  // namespace
