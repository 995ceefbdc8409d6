#include "kaldux/water/Wagner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "expression/GraphCheck.h"
#include "TermCheck.h"

using namespace kaldux;
using watertest::evaluateAt;
using watertest::kMolarMass;
using watertest::ninthDigit;
using watertest::reducedDerivatives;

namespace {

class WagnerTest : public testing::Test {
protected:
  WagnerTest() { term.number_of_components(1); }
  double node(const char* name) { return watertest::nodeValue(term, name); }
  Wagner term;
};

// One row of tests/data/iapws95-residual.tsv; empty fields read as NaN.
struct Row {
  int i;
  std::string kind;
  double n, c, d, t, alpha, beta, gamma, epsilon, a, b, A, B, C, D;
};

std::vector<Row> readResidualTable()
{
  std::ifstream in(std::filesystem::path(TAVOL_TEST_DATA) / "iapws95-residual.tsv");
  std::vector<Row> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#' || line.rfind("i\t", 0) == 0)
      continue;
    std::vector<std::string> f;
    std::stringstream s(line);
    std::string field;
    while (std::getline(s, field, '\t'))
      f.push_back(field);
    f.resize(16);
    auto num = [&](int k) { return f[k].empty() ? NAN : std::strtod(f[k].c_str(), nullptr); };
    rows.push_back({std::atoi(f[0].c_str()), f[1], num(2), num(3), num(4), num(5), num(6), num(7),
                    num(8), num(9), num(10), num(11), num(12), num(13), num(14), num(15)});
  }
  return rows;
}

TEST(WagnerCoefficients, AreThoseOfTheReleaseTable)
{
  const std::vector<Row> rows = readResidualTable();
  ASSERT_EQ(rows.size(), 56u);
  for (const Row& r : rows) {
    SCOPED_TRACE("term " + std::to_string(r.i));
    ASSERT_EQ(r.i, static_cast<int>(&r - rows.data()) + 1);
    if (r.i <= 51) {
      const Wagner::PowerTerm& p = Wagner::kPowerTerms[r.i - 1];
      EXPECT_EQ(r.kind, r.i <= 7 ? "polynomial" : "exponential");
      EXPECT_EQ(p.n, r.n);
      EXPECT_EQ(p.c, r.i <= 7 ? 0 : static_cast<int>(r.c));
      EXPECT_EQ(p.d, r.d);
      EXPECT_EQ(p.t, r.t);
    } else if (r.i <= 54) {
      const Wagner::GaussianTerm& g = Wagner::kGaussianTerms[r.i - 52];
      EXPECT_EQ(r.kind, "gaussian");
      EXPECT_EQ(g.n, r.n);
      EXPECT_EQ(g.d, r.d);
      EXPECT_EQ(g.t, r.t);
      EXPECT_EQ(g.alpha, r.alpha);
      EXPECT_EQ(g.beta, r.beta);
      EXPECT_EQ(g.gamma, r.gamma);
      EXPECT_EQ(g.epsilon, r.epsilon);
    } else {
      const Wagner::NonAnalyticTerm& q = Wagner::kNonAnalyticTerms[r.i - 55];
      EXPECT_EQ(r.kind, "nonanalytic");
      EXPECT_EQ(q.n, r.n);
      EXPECT_EQ(q.a, r.a);
      EXPECT_EQ(q.b, r.b);
      EXPECT_EQ(q.beta, r.beta);
      EXPECT_EQ(q.A, r.A);
      EXPECT_EQ(q.B, r.B);
      EXPECT_EQ(q.C, r.C);
      EXPECT_EQ(q.D, r.D);
    }
  }
}

// IAPWS-95 release, Table 6: phi_r and its derivatives at 500 K, 838.025 kg/m3. The term is
// (R95/R) phi_r, the model's A/(RT) with the library's gas constant.
TEST_F(WagnerTest, MatchesTheCheckValuesOfTheRelease)
{
  EXPECT_NEAR(Wagner::kGasConstant, 8.314371357587, 1e-12);
  EXPECT_DOUBLE_EQ(Wagner::kGasConstantRatio, Wagner::kGasConstant / 8.31434);
  evaluateAt(term, 500, 838.025);
  const watertest::Reduced r = reducedDerivatives(term, Wagner::kGasConstantRatio);
  EXPECT_NEAR(r.phi, -0.342693206e1, ninthDigit(-0.342693206e1));
  EXPECT_NEAR(r.d, -0.364366650, ninthDigit(-0.364366650));
  EXPECT_NEAR(r.dd, 0.856063701, ninthDigit(0.856063701));
  EXPECT_NEAR(r.t, -0.581403435e1, ninthDigit(-0.581403435e1));
  EXPECT_NEAR(r.tt, -0.223440737e1, ninthDigit(-0.223440737e1));
  EXPECT_NEAR(r.dt, -0.112176915e1, ninthDigit(-0.112176915e1));
  EXPECT_EQ(term.derivatives[kA], *term.root->dv());

  // near the critical point
  evaluateAt(term, 647, 358);
  EXPECT_NEAR(*term.root->dv() / Wagner::kGasConstantRatio, -1.21202657,
              ninthDigit(1.21202657));
}

// Each of the 56 terms against its formula written out from the coefficient table.
TEST_F(WagnerTest, EachTermIsItsFormula)
{
  for (auto [T, rho] : {std::pair{300.0, 996.556}, {647.0, 358.0}, {900.0, 52.615}}) {
    SCOPED_TRACE(std::to_string(T) + " K");
    evaluateAt(term, T, rho);
    const double delta = rho / 322, tau = 647.096 / T;
    double sum = 0;
    for (int i = 1; i <= 56; ++i) {
      double expected;
      if (i <= 51) {
        const Wagner::PowerTerm& p = Wagner::kPowerTerms[i - 1];
        expected = p.n * std::pow(delta, p.d) * std::pow(tau, p.t) *
                   (p.c ? std::exp(-std::pow(delta, p.c)) : 1.0);
      } else if (i <= 54) {
        const Wagner::GaussianTerm& g = Wagner::kGaussianTerms[i - 52];
        expected = g.n * std::pow(delta, g.d) * std::pow(tau, g.t) *
                   std::exp(-g.alpha * (delta - g.epsilon) * (delta - g.epsilon) -
                            g.beta * (tau - g.gamma) * (tau - g.gamma));
      } else {
        const Wagner::NonAnalyticTerm& q = Wagner::kNonAnalyticTerms[i - 55];
        const double s = (delta - 1) * (delta - 1);
        const double theta = (1 - tau) + q.A * std::pow(s, 1 / (2 * q.beta));
        const double Delta = theta * theta + q.B * std::pow(s, q.a);
        const double psi = std::exp(-q.C * s - q.D * (tau - 1) * (tau - 1));
        expected = q.n * std::pow(Delta, q.b) * delta * psi;
      }
      expected *= Wagner::kGasConstantRatio;
      char name[16];
      std::snprintf(name, sizeof name, "a%d", i);
      EXPECT_NEAR(node(name), expected, 1e-13 * (1 + std::fabs(expected))) << name;
      sum += expected;
    }
    EXPECT_NEAR(*term.root->dv(), sum, 1e-12 * (1 + std::fabs(sum)));
    // shared pieces that stand for the same quantity
    EXPECT_EQ(node("expo52"), node("expo53"));
    EXPECT_EQ(node("deltai52"), node("deltam1"));
    EXPECT_NEAR(node("delta15"), std::pow(delta, 15), 1e-14 * std::pow(delta, 15));
    EXPECT_NEAR(node("tau50"), std::pow(tau, 50), 1e-14 * std::pow(tau, 50));
  }
}

// Every derivative to fourth order against differences of the order below, on the liquid,
// the vapour and the dense supercritical side.
TEST_F(WagnerTest, DerivativesToFourthOrderMatchDifferences)
{
  struct State {
    double T, rho;
  };
  for (State s : {State{300, 996.556}, State{500, 838.025}, State{500, 4.532}, State{900, 870.769},
                  State{700, 250}}) {
    SCOPED_TRACE(std::to_string(s.T) + " K, " + std::to_string(s.rho) + " kg/m3");
    const double V = kMolarMass / s.rho;
    watertest::expectDerivativesMatchDifferences(term, {s.T, V, 1.0}, {s.T, V, 1.0}, 1e-4, 1e-7);
  }
}

// The library's own checker (check1 to check4 through the term's leaf callback).
TEST_F(WagnerTest, LibraryCheckerAgrees)
{
  const double V = kMolarMass / 838.025;
  watertest::expectCheckerAgrees(term, {500, V, 1.0}, {1e-3, 1e-5 * V, 1e-4}, {500, V, 1.0});
}

TEST_F(WagnerTest, DoesNotDependOnComposition)
{
  // the powers of one reduced variable do not depend on the other
  watertest::expectDependencies(
      term, {{"A", 1, 1}, {"delta2", 0, 1}, {"tau2", 1, 0}, {"theta", 1, 1}});
}

// At delta = 1 the non-analytic terms' powers of (delta - 1)^2 put 0 times infinity into the
// volume derivatives from the second order on, which gave NaN: the pressure's volume derivative
// on the whole critical isochore. Up to the third order they are continuous there: the value
// at Vc is that of its neighbours 1e-7 away, to the neighbours' own curvature.
TEST_F(WagnerTest, CriticalDensityGivesTheLimitsOfTheDerivatives)
{
  const auto derivatives = [&](double V) {
    term.temperature(700);
    term.volume(V);
    term.calculate();
    EXPECT_EQ(term.failed, 0);
    return std::vector<double>{*term.root->dv(), *term.root->dv(1), *term.root->dv(1, 1),
                               *term.root->dv(1, 1, 1), *term.root->dv(0, 1)};
  };
  const std::vector<double> at = derivatives(Wagner::kVc);
  const std::vector<double> below = derivatives(Wagner::kVc * (1 - 1e-7));
  const std::vector<double> above = derivatives(Wagner::kVc * (1 + 1e-7));
  for (size_t k = 0; k < at.size(); ++k) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(std::isfinite(at[k]));
    const double mean = 0.5 * (below[k] + above[k]);
    EXPECT_NEAR(at[k], mean, 1e-6 * std::fabs(mean) + 1e-6 * std::fabs(above[k] - below[k]));
  }
}

TEST(WagnerLifetime, DestroysTheGraphAfterEvaluations)
{
  for (int k = 0; k < 3; ++k) {
    auto term = std::make_unique<Wagner>();
    term->number_of_components(1);
    for (int j = 0; j < k; ++j)
      evaluateAt(*term, 400 + 100 * j, 500);
    EXPECT_STREQ(term->getModelName(), "Wagner Interaction");
    EXPECT_STREQ(term->root->getName(), "A");
  }
}

}  // namespace
