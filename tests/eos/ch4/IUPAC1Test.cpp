#include "kaldux/eos/ch4/IUPAC1.h"

#include <gtest/gtest.h>

#include <cmath>

#include "eos/FugacityModeCheck.h"
#include "eos/TermFixture.h"
#include "kaldux/eos/ch4/IUPAC1ID.h"
#include "TermCheck.h"
#include "fluid/CountRefusal.h"

using namespace kaldux;

namespace {

struct MethaneTerm : eostest::TermFixture<IUPAC1> {
  MethaneTerm() { term.number_of_components(1); }
};

struct OffsetTerm : eostest::TermFixture<IUPAC1ID> {
  OffsetTerm() { term.number_of_components(1); }
};

// The temperature functions of the formulation: coefficients of tau^0.5, tau, tau^2, tau^3,
// tau^4, tau^5 and the constant.
struct TauSum {
  double c05, c1, c2, c3, c4, c5, c0;
  double at(double tau) const
  {
    return c0 + c05 * std::sqrt(tau) +
           tau * (c1 + tau * (c2 + tau * (c3 + tau * (c4 + tau * c5))));
  }
};

const TauSum kC[8] = {
    {2.57395483665, -4.21259560708, 1.21838193459, -0.567664713645, 0, 0, -0.133485595546},
    {0, 0.218272994555, -1.67854271263, 11.9046702802, 0, 0, 0.14135782061},
    {0, 0.222991427494, 0.989983917221, 0, 0, 0, -0.055049624997},
    {0, 0.0895580146022, 0, 0, 0, 0, 0},
    {0, 0, -0.40886564015, -1.35937688339, 0, 0, 0},
    {0, 0, 0.147116126108, 0, 0, 0, 0},
    {0, 0, -0.0135078041807, 0.214314159875, 0, 0, 0},
    {0, 0, 0, -0.0359787643676, 0, 0, 0}};
const TauSum kD[6] = {{0, 0, 0, -9.19269130423, -1.36468925696, 0, 0},
                      {0, 0, 0, -11.669982483, 0, 0.485346197864, 0},
                      {0, 0, 0, -3.3840871158, 0.16922194059, 0, 0},
                      {0, 0, 0, -1.51553322986, 0, -0.0806250313879, 0},
                      {0, 0, 0, -0.0369326536783, 0.0528555059265, 0, 0},
                      {0, 0, 0, -0.0478198692008, -0.00692834320138, 0.00057222052999, 0}};

// Z = 1 + sum omega^i C_i + exp(gamma omega^2) sum omega^(2k+2) D_2k
double closedFormZ(double T, double V)
{
  const double tau = 190.555 / T, omega = 9.891686037885158e-5 / V, gamma = -0.98113911;
  double Z = 1;
  for (int i = 0; i < 8; ++i)
    Z += std::pow(omega, i + 1) * kC[i].at(tau);
  double e = 0;
  for (int k = 0; k < 6; ++k)
    e += std::pow(omega, 2 * k + 2) * kD[k].at(tau);
  return Z + std::exp(gamma * omega * omega) * e;
}

// Check values of the formulation: Z at two states, a = 14.2579659 at 300 K and 2e-4 m3/mol
// (of which -ln V = 8.5171932).
TEST(IUPAC1, CheckValues)
{
  MethaneTerm m;
  const struct {
    double T, V, Z;
  } cases[] = {{300, 2e-4, 0.848414351}, {200, 5e-5, 0.671791886}};
  for (const auto& c : cases) {
    m.at(c.T, c.V);
    m.term.calculate_Z();
    EXPECT_NEAR(m.term.Z, c.Z, 5e-10) << c.T << " K";
  }
  m.at(300, 2e-4);
  EXPECT_NEAR(m.value(), 14.2579659, 5e-8);
  EXPECT_NEAR(m.node("mlogV"), 8.5171932, 5e-8);
}

TEST(IUPAC1, CompressibilityFactorClosedForm)
{
  MethaneTerm m;
  for (double T : {120.0, 190.555, 300.0, 1000.0})
    for (double V : {4e-5, 9.9e-5, 5e-4, 1e-2}) {
      m.at(T, V);
      m.term.calculate_Z();
      const double Z = closedFormZ(T, V);
      EXPECT_NEAR(m.term.Z, Z, 1e-12 * std::fabs(Z) + 1e-13) << T << " K, " << V;
    }
}

// The zero-density values of the products Y_2k Y0.
TEST(IUPAC1ID, ZeroDensityValues)
{
  const double y[6] = {-0.5096117307972771, -0.5194082323323927, -1.0587861130770595,
                       -3.237418941775931,  -13.198613361874571, -67.26168199468968};
  IUPAC1ID offset;
  for (int k = 0; k < 6; ++k)
    EXPECT_NEAR(offset.zeroDensityValues()[static_cast<size_t>(k)], y[k],
                1e-15 * std::fabs(y[k]))
        << k;
}

// In fugacity mode the two terms together tend to -ln V as the volume grows, the rest falling
// like B/V (about -4e-8 at 300 K and 1000 m3/mol); the constant of IUPAC1 is -5.92995 there and 0 outside, which the
// pressure does not see.
TEST(IUPAC1ID, FugacityModeRemovesTheZeroDensityValue)
{
  MethaneTerm m;
  OffsetTerm o;
  const struct {
    double T, V, residual, tol;
  } cases[] = {{300, 1000, -4.07305e-8, 5e-12}, {300, 1e6, 0, 1e-10}, {150, 1e6, 0, 2e-10}};
  for (const auto& c : cases) {
    for (auto* term : {static_cast<Interaction*>(&m.term), static_cast<Interaction*>(&o.term)}) {
      term->temperature(c.T);
      term->volume(c.V);
      term->calculate_fugacities();
    }
    EXPECT_NEAR(m.value() + o.value() + std::log(c.V), c.residual, c.tol) << c.T << " " << c.V;
  }
  m.term.temperature(250);
  m.term.volume(1e-4);
  m.term.calculate_fugacities();
  const double inMode = m.value(), P = m.term.P;
  m.at(250, 1e-4);
  EXPECT_NEAR(inMode - m.value(), -5.92995, 1e-13);
  m.term.calculate_Z();
  EXPECT_EQ(m.term.P, P);
}

// Outside fugacity mode the offset term is 0 with every derivative 0, at any temperature, even
// after an evaluation in fugacity mode.
TEST(IUPAC1ID, ZeroOutsideFugacityMode)
{
  OffsetTerm o;
  eostest::expectZeroOutsideFugacityMode(o.term, {100.0, 190.555, 700.0});
}

// Both terms, in and out of fugacity mode, at a dilute, a liquid-like and a supercritical
// state.
TEST(IUPAC1, DerivativesToFourthOrderMatchDifferences)
{
  MethaneTerm m;
  OffsetTerm o;
  eostest::expectDerivativesAtStates(
      {&m.term, &o.term},
      {{"dilute", 300, 1e-2}, {"liquid", 120, 4e-5}, {"supercritical", 250, 1e-4}}, {0, 1});
  const double V = 5e-5;
  watertest::expectCheckerAgrees(m.term, {200, V, 1.0}, {1e-3, 1e-5 * V, 1e-4}, {200, V, 1.0});
}

TEST(IUPAC1, OneComponentOnly)
{
  IUPAC1 term;
  fluidtest::expectOtherCountsRefused(term, {2});
  IUPAC1ID offset;
  fluidtest::expectOtherCountsRefused(offset, {3});
}

TEST(IUPAC1, BuildsSilentlyAndReleasesItsNodes)
{
  eostest::expectSilentBuildAndClean<MethaneTerm>();
  eostest::expectSilentBuildAndClean<OffsetTerm>();
}

}  // namespace
