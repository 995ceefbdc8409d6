#include "kaldux/eos/duan/Duan1.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "eos/TermFixture.h"
#include "expression/GraphCheck.h"
#include "TermCheck.h"
#include "fluid/CountRefusal.h"

using namespace kaldux;

namespace {

constexpr double R = 8.31434;  // J/(mol K)

struct Term : eostest::TermFixture<Duan1> {
  explicit Term(const Duan1::ConstantSet& set = Duan1::kWater)
  {
    term.number_of_components(1);
    term.set_parameters(set.Tc, set.Pc, set.a);
  }
};

// The equation written out at T (K) and V (m3/mol): Vr = V/Vc, Tr = T/Tc.
struct Equation {
  Equation(const Duan1::ConstantSet& s, double T, double V)
  {
    const double Vc = R * s.Tc / (s.Pc * 1e5), Tr = T / s.Tc;
    const auto& a = s.a;
    auto virial = [&](int k) { return a[k] + a[k + 1] / (Tr * Tr) + a[k + 2] / (Tr * Tr * Tr); };
    B = virial(0);
    C = virial(3);
    D = virial(6);
    E = virial(9);
    F = a[12] / (Tr * Tr * Tr);
    beta = a[13];
    gamma = a[14];
    Vr = V / Vc;
    lnV = std::log(V);
  }
  double Z() const
  {
    const double Vr2 = Vr * Vr;
    return 1 + B / Vr + C / Vr2 + D / (Vr2 * Vr2) + E / (Vr2 * Vr2 * Vr) +
           F / Vr2 * (beta + gamma / Vr2) * std::exp(-gamma / Vr2);
  }
  // a = A/RT
  double a() const
  {
    const double Vr2 = Vr * Vr;
    return -lnV + B / Vr + C / (2 * Vr2) + D / (4 * Vr2 * Vr2) + E / (5 * Vr2 * Vr2 * Vr) +
           F / (2 * gamma) * (beta + 1 - (beta + 1 + gamma / Vr2) * std::exp(-gamma / Vr2));
  }
  // The size of the largest part of a: its last term is a difference of two parts of that
  // size at large volumes.
  double scaleOfA() const { return std::fabs(lnV) + std::fabs(F / (2 * gamma) * (beta + 1)); }

  double B, C, D, E, F, beta, gamma, Vr, lnV;
};

// --- Constants ---------------------------------------------------------------------------------

// The reducing volumes R Tc / Pc of the three sets of the 1992 equation.
TEST(Duan1, ReducingVolumesOfTheThreeFluids)
{
  const struct {
    const char* name;
    const Duan1::ConstantSet& set;
    double Vc;
  } cases[] = {{"water", Duan1::kWater, 2.4329565e-4},
               {"methane", Duan1::kMethane, 3.4049202e-4},
               {"carbon dioxide", Duan1::kCarbonDioxide, 3.4259698e-4}};
  for (const auto& c : cases) {
    Term t(c.set);
    EXPECT_NEAR(t.term.getReducingVolume(), c.Vc, 5e-12) << c.name;
    EXPECT_EQ(t.term.getCriticalTemperature(), c.set.Tc) << c.name;
    EXPECT_EQ(t.term.getCriticalPressure(), c.set.Pc * 1e5) << c.name;
  }
}

// At tau = 1 each coefficient is the sum of its group times its power of Vc; beta1 = 5.02 and
// the printed parameters are those values, four lines without a final line end.
TEST(Duan1, CoefficientsAtTheCriticalTemperature)
{
  Term t;
  t.at(647.25, 1e-4);
  const double Vc = t.term.getReducingVolume();
  const auto& a = Duan1::kWater.a;
  const struct {
    const char* name;
    double value;
  } coefficients[] = {{"Bd", (a[0] + a[1] + a[2]) * Vc},
                      {"Cd", (a[3] + a[4] + a[5]) * std::pow(Vc, 2)},
                      {"Dd", (a[6] + a[7] + a[8]) * std::pow(Vc, 4)},
                      {"Ed", (a[9] + a[10] + a[11]) * std::pow(Vc, 5)},
                      {"Fd", a[12] * Vc * Vc},
                      {"beta1", 5.02},
                      {"gama", a[14] * Vc * Vc}};
  for (const auto& c : coefficients)
    EXPECT_NEAR(t.node(c.name), c.value, 1e-14 * std::fabs(c.value)) << c.name;

  char expected[512];
  std::snprintf(expected, sizeof expected,
                "Virial coefficients\nBd %lg  Cd %lg  Dd %lg\nEd %lg  Fd %lg  beta1 %lg\ngama %lg",
                t.node("Bd"), t.node("Cd"), t.node("Dd"), t.node("Ed"), t.node("Fd"),
                t.node("beta1"), t.node("gama"));
  const std::string printed =
      graphcheck::printed([&](FILE* f) { t.term.print_parameters(f); });
  EXPECT_EQ(printed, expected);
  EXPECT_NE(printed.back(), '\n');
}

// A second set_parameters replaces everything: the term then is the other fluid's.
TEST(Duan1, SecondParameterSetReplacesTheFirst)
{
  Term methane(Duan1::kMethane);
  Term t;
  const Duan1::ConstantSet& m = Duan1::kMethane;
  double constants[Duan1::kConstants];
  for (int i = 0; i < Duan1::kConstants; ++i)
    constants[i] = m.a[static_cast<size_t>(i)];
  t.term.set_parameters(m.Tc, m.Pc, constants);
  EXPECT_EQ(t.term.getReducingVolume(), methane.term.getReducingVolume());
  EXPECT_EQ(t.term.getConstants(), m.a);
  t.at(300, 5e-4);
  methane.at(300, 5e-4);
  for (const auto& tuple : {std::vector<int>{}, {0}, {1}, {1, 0}, {1, 1, 1, 1}, {0, 0, 0, 0}})
    EXPECT_EQ(graphcheck::entry(*t.term.root, tuple), graphcheck::entry(*methane.term.root, tuple))
        << graphcheck::describe(tuple);
}

// --- The equation ------------------------------------------------------------------------------

// Z = -V a_V of the graph and a itself against the closed forms over 273-1473 K and 2e-5 to
// 1 m3/mol; water at 700 K and 1e-4 m3/mol has Z = 0.50065804.
TEST(Duan1, GraphIsTheEquation)
{
  for (const Duan1::ConstantSet* set : {&Duan1::kWater, &Duan1::kMethane, &Duan1::kCarbonDioxide}) {
    Term t(*set);
    for (double T : {273.15, 500.0, 700.0, 1000.0, 1473.15}) {
      for (double V : {2e-5, 5e-5, 1e-4, 1e-3, 1e-2, 1.0}) {
        t.at(T, V);
        const Equation e(*set, T, V);
        EXPECT_NEAR(-V * *t.term.root->dv(1), e.Z(), 1e-10 * std::fabs(e.Z())) << T << " K, " << V;
        EXPECT_NEAR(t.value(), e.a(), 1e-13 * e.scaleOfA()) << T << " K, " << V;
      }
    }
  }
  Term water;
  water.term.temperature(700);
  water.term.volume(1e-4);
  water.term.calculate_Z();
  EXPECT_NEAR(water.term.Z, 0.50065804, 5e-9);
}

TEST(Duan1, DerivativesToFourthOrderMatchDifferences)
{
  Term t;
  watertest::expectDerivativesAtStates(t.term, {{"dilute", 500, 0.5},
                                                {"liquid", 300, 1000},
                                                {"near critical", 655, 300},
                                                {"supercritical", 1200, 600}});
}

// Volume leaves depend on V only, the coefficients on T only, beta1 on nothing.
TEST(Duan1, DependenciesOfTheLeaves)
{
  Term t;
  const struct {
    const char* name;
    int T, V;
  } leaves[] = {{"mlogV", 0, 1}, {"mV", 0, 1},   {"mV5", 0, 1},   {"Bd", 1, 0},
                {"Fd", 1, 0},    {"gama", 1, 0}, {"beta1", 0, 0}, {"A", 1, 1}};
  for (const auto& l : leaves) {
    Expression* e = t.term.root->findByName(l.name);
    EXPECT_EQ(e->isDependent(0), l.T) << l.name;
    EXPECT_EQ(e->isDependent(1), l.V) << l.name;
    EXPECT_EQ(e->isDependent(2), 0) << l.name;
  }
}

// At large volumes the term is -ln V with Z = 1.
TEST(Duan1, IdealGasLimit)
{
  Term t;
  watertest::expectIdealGasLimit(t.term, 0.0);
}

// --- Failures ----------------------------------------------------------------------------------

// Before set_parameters the constants are zero and the term refuses to be evaluated.
TEST(Duan1, EvaluationBeforeTheParametersFails)
{
  Duan1 term;
  term.number_of_components(1);
  EXPECT_EQ(term.getReducingVolume(), 0.0);
  for (double c : term.getConstants())
    EXPECT_EQ(c, 0.0);
  term.temperature(700);
  term.volume(1e-4);
  term.calculate_Z();
  EXPECT_EQ(term.failed, 1);
  term.set_parameters(Duan1::kWater.Tc, Duan1::kWater.Pc, Duan1::kWater.a);
  term.calculate_Z();
  EXPECT_EQ(term.failed, 0);
  EXPECT_NEAR(term.Z, 0.50065804, 5e-9);
}

TEST(Duan1, OneComponentOnly)
{
  Duan1 term;
  fluidtest::expectOtherCountsRefused(term, {2});
}

TEST(Duan1, BuildsSilentlyAndDestroysItsGraph)
{
  eostest::expectSilentBuildAndClean<Term>();
}

}  // namespace
