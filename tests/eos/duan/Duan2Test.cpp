#include "kaldux/eos/duan/Duan2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DeathTestStreams.h"
#include "eos/TermFixture.h"
#include "expression/GraphCheck.h"
#include "kaldux/eos/duan/Duan1.h"
#include "TermCheck.h"
#include "fluid/CountRefusal.h"

using namespace kaldux;

namespace {

constexpr double R = 8.31434;  // J/(mol K)
using Set = Duan1::ConstantSet;

// A loaded binary term of two constant sets (component 1, component 2) and a binary type.
struct Binary : eostest::TermFixture<Duan2> {
  // swapped: the table's first component (water; carbon dioxide with methane) is `second`
  Binary(const Set& first, const Set& second, short type, bool swapped = false)
  {
    term.number_of_components(2);
    term.set_parameters(0, first.Tc, first.Pc, first.a);
    term.set_parameters(1, second.Tc, second.Pc, second.a);
    term.set_binary_type(type, swapped);
  }
  void at(double T, double V, double x1)
  {
    term.composition({x1, 1 - x1});
    TermFixture::at(T, V);
  }
  double k(int which) { return *term.binaryParameter(which).dv(); }
};

// The seven coefficients of the mixing rules written out: pure quantities of each set at T,
// cube-root means of k molecules of 1 and m of 2, pseudo-critical volumes.
struct MixingRules {
  MixingRules(const Set& s1, const Set& s2, double T, double x1, double k1, double k2, double k3)
  {
    const Set* s[2] = {&s1, &s2};
    double Vc[2], X[2][6];  // B, C, D, E, F, gamma
    for (int i = 0; i < 2; ++i) {
      const auto& a = s[i]->a;
      Vc[i] = R * s[i]->Tc / (s[i]->Pc * 1e5);
      const double tau = s[i]->Tc / T;
      for (int g = 0; g < 4; ++g)
        X[i][g] = a[3 * g] + a[3 * g + 1] * tau * tau + a[3 * g + 2] * tau * tau * tau;
      X[i][4] = a[12] * tau * tau * tau;
      X[i][5] = a[14];
      beta[i] = a[13];
    }
    auto mean = [](double u, int k, double v, int m) {
      const double c = (k * std::cbrt(u) + m * std::cbrt(v)) / (k + m);
      return c * c * c;
    };
    auto vc = [&](int k, int m) { return mean(Vc[0], k, Vc[1], m); };
    auto X_ = [&](int g, int k, int m) { return mean(X[0][g], k, X[1][g], m); };
    const double x2 = 1 - x1;
    auto w = [](int n, int m) {  // binomial
      double b = 1;
      for (int r = 1; r <= m; ++r)
        b = b * (n - m + r) / r;
      return b;
    };
    // sum over m of w x1^(n-m) x2^m Vc(n-m,m)^p X(n-m,m) f_m
    auto sum = [&](int n, int p, int g, std::vector<double> f) {
      double s = 0;
      for (int m = 0; m <= n; ++m)
        s += w(n, m) * std::pow(x1, n - m) * std::pow(x2, m) * std::pow(vc(n - m, m), p) *
             X_(g, n - m, m) * f[static_cast<size_t>(m)];
      return s;
    };
    Bd = sum(2, 1, 0, {1, k1, 1});
    Cd = sum(3, 2, 1, {1, k2, k3, 1});
    Dd = sum(5, 4, 2, std::vector<double>(6, 1.0));
    Ed = sum(6, 5, 3, std::vector<double>(7, 1.0));
    Fd = sum(2, 2, 4, {1, 1, 1});
    gama = sum(3, 2, 5, {1, 1, 1, 1});
    beta1 = 1 + x1 * beta[0] + x2 * beta[1];
  }
  double Bd, Cd, Dd, Ed, Fd, beta1, gama;
  double beta[2];
};

void expectCoefficients(Binary& b, const MixingRules& m, double tol, const std::string& what)
{
  const struct {
    const char* name;
    double value;
  } rows[] = {{"Bd", m.Bd}, {"Cd", m.Cd}, {"Dd", m.Dd}, {"Ed", m.Ed},
              {"Fd", m.Fd}, {"beta1", m.beta1}, {"gama", m.gama}};
  for (const auto& r : rows)
    EXPECT_NEAR(b.node(r.name), r.value, tol * std::fabs(r.value)) << what << ": " << r.name;
}

// --- Mixing rules -----------------------------------------------------------------------------

// Water with carbon dioxide: the reducing volumes of each and their cube-root means, all set by
// the second component's parameters.
TEST(Duan2, PseudoCriticalVolumes)
{
  Duan2 term;
  term.number_of_components(2);
  term.set_parameters(0, Duan1::kWater.Tc, Duan1::kWater.Pc, Duan1::kWater.a);
  EXPECT_FALSE(term.isLoaded());
  EXPECT_EQ(term.pseudoCriticalVolume(1, 1), 0.0);
  term.set_parameters(1, Duan1::kCarbonDioxide.Tc, Duan1::kCarbonDioxide.Pc,
                      Duan1::kCarbonDioxide.a);
  EXPECT_TRUE(term.isLoaded());
  const struct {
    int k, m;
    double Vc;
  } rows[] = {{1, 0, 2.4329565e-4}, {0, 1, 3.4259698e-4}, {1, 1, 2.9012006e-4},
              {2, 1, 2.7389978e-4}, {4, 2, 2.7389978e-4}, {1, 2, 3.0696841e-4},
              {2, 4, 3.0696841e-4}};
  for (const auto& r : rows) {
    const double v =
        r.k + r.m == 1 ? term.getReducingVolume(r.k == 1 ? 0 : 1) : term.pseudoCriticalVolume(r.k, r.m);
    EXPECT_NEAR(v, r.Vc, 5e-12) << r.k << "," << r.m;
  }
}

// The seven coefficients against the mixing rules written out, for water-carbon dioxide in
// both orders and for methane-carbon dioxide (above 498.15 K, k = 1); the cross quantities of
// F (alpha of carbon dioxide is negative) keep their sign. k2 goes with the group of two
// molecules of the table's first component, water: in the order carbon dioxide-water it
// multiplies C(1,2), so that one mixture gives the same seven coefficients in both orders.
TEST(Duan2, CoefficientsAreTheMixingRules)
{
  struct Row {
    const char* name;
    const Set &first, &second;
    short type;
    bool swapped;
    double T, x1;
  };
  const Row rows[] = {
      {"H2O-CO2", Duan1::kWater, Duan1::kCarbonDioxide, 1, false, 450, 0.3},
      {"CO2-H2O", Duan1::kCarbonDioxide, Duan1::kWater, 1, true, 450, 0.7},
      {"H2O-CO2 hot", Duan1::kWater, Duan1::kCarbonDioxide, 1, false, 900, 0.6},
      {"CH4-CO2", Duan1::kMethane, Duan1::kCarbonDioxide, 3, true, 600, 0.45},
  };
  // F of carbon dioxide is negative (alpha < 0), that of water positive: the mean F(1,1) is a
  // cube-root mean across zero
  ASSERT_LT(Duan1::kCarbonDioxide.a[12], 0);
  ASSERT_GT(Duan1::kWater.a[12], 0);
  for (const Row& r : rows) {
    Binary b(r.first, r.second, r.type, r.swapped);
    b.at(r.T, 1e-4, r.x1);
    ASSERT_EQ(b.term.failed, 0) << r.name;
    expectCoefficients(b, MixingRules(r.first, r.second, r.T, r.x1, b.k(1), b.k(2), b.k(3)),
                       1e-12, r.name);
  }
  // one physical state in both orders: the same coefficients; without the swap the binary
  // terms of Cd would go to the other cross coefficients
  Binary wc(Duan1::kWater, Duan1::kCarbonDioxide, 1),
      cw(Duan1::kCarbonDioxide, Duan1::kWater, 1, true),
      unswapped(Duan1::kCarbonDioxide, Duan1::kWater, 1);
  wc.at(450, 1e-4, 0.3);
  cw.at(450, 1e-4, 0.7);
  unswapped.at(450, 1e-4, 0.7);
  for (const char* name : {"Bd", "Cd", "Dd", "Ed", "Fd", "gama", "beta1"})
    EXPECT_NEAR(wc.node(name), cw.node(name), 1e-12 * std::fabs(wc.node(name))) << name;
  EXPECT_GT(std::fabs(wc.node("Cd") - unswapped.node("Cd")), 1e-3 * std::fabs(wc.node("Cd")));
}

// At x1 = 1 (or x2 = 1) the term is the one-component term of that fluid: the coefficients, A
// and every T and V derivative.
TEST(Duan2, PureEndsAreTheOneComponentTerm)
{
  for (int end = 0; end < 2; ++end) {
    Binary b(Duan1::kWater, Duan1::kCarbonDioxide, 1);
    const Set& s = end == 0 ? Duan1::kWater : Duan1::kCarbonDioxide;
    eostest::TermFixture<Duan1> pure;
    pure.term.number_of_components(1);
    pure.term.set_parameters(s.Tc, s.Pc, s.a);
    for (double T : {500.0, 900.0})
      for (double V : {4e-5, 1e-3}) {
        b.at(T, V, end == 0 ? 1.0 : 0.0);
        pure.at(T, V);
        for (const char* name : {"Bd", "Cd", "Dd", "Ed", "Fd", "beta1", "gama"})
          EXPECT_NEAR(b.node(name), pure.node(name), 1e-12 * std::fabs(pure.node(name)))
              << end << " " << name;
        for (int order = 0; order <= 4; ++order)
          for (const auto& t : graphcheck::tuples(2, order)) {
            const double p = graphcheck::entry(*pure.term.root, t);
            EXPECT_NEAR(graphcheck::entry(*b.term.root, t), p, 1e-12 * std::fabs(p) + 1e-300)
                << end << " at " << T << " K, " << V << ", " << graphcheck::describe(t);
          }
      }
  }
}

// Two methane components: every mean is its operand and every pseudo-critical volume Vc, so
// Dd, Ed, Fd, gama and beta1 are the pure values at any composition (the weights add up to
// 2^n), and Bd and Cd differ from them only through k1, k2, k3.
TEST(Duan2, IdenticalComponents)
{
  Binary b(Duan1::kMethane, Duan1::kMethane, Duan2::kWaterMethane);
  eostest::TermFixture<Duan1> pure;
  pure.term.number_of_components(1);
  pure.term.set_parameters(Duan1::kMethane.Tc, Duan1::kMethane.Pc, Duan1::kMethane.a);
  const double T = 400, x1 = 0.3, x2 = 0.7;
  b.at(T, 1e-4, x1);
  pure.at(T, 1e-4);
  for (const char* name : {"Dd", "Ed", "Fd", "gama", "beta1"})
    EXPECT_NEAR(b.node(name), pure.node(name), 1e-12 * std::fabs(pure.node(name))) << name;
  const double B = pure.node("Bd"), C = pure.node("Cd");
  EXPECT_NEAR(b.node("Bd"), (x1 * x1 + 2 * x1 * x2 * b.k(1) + x2 * x2) * B, 1e-12 * std::fabs(B));
  EXPECT_NEAR(b.node("Cd"),
              (x1 * x1 * x1 + 3 * x1 * x1 * x2 * b.k(2) + 3 * x1 * x2 * x2 * b.k(3) +
               x2 * x2 * x2) * C,
              1e-12 * std::fabs(C));
}

// --- Derivatives --------------------------------------------------------------------------------

// Every stored derivative to fourth order, T, V and both mole fractions, against differences,
// away from the edges of the parameter tables and from the temperatures where a pure
// coefficient changes sign (there the cube root of a cross quantity has an infinite slope:
// B of carbon dioxide near 698 K, E near 678 K, D near 496 K, B of methane near 503 K ...).
TEST(Duan2, DerivativesToFourthOrderMatchDifferences)
{
  struct State {
    const Set &first, &second;
    short type;
    double T, V, x1;
  };
  const State states[] = {
      {Duan1::kWater, Duan1::kCarbonDioxide, 1, 450, 5e-5, 0.7},
      {Duan1::kWater, Duan1::kCarbonDioxide, 1, 800, 2e-4, 0.4},
      {Duan1::kWater, Duan1::kCarbonDioxide, 1, 1100, 1e-3, 0.2},
      {Duan1::kWater, Duan1::kMethane, 2, 350, 6e-5, 0.5},
      {Duan1::kWater, Duan1::kMethane, 2, 450, 2e-4, 0.3},
      {Duan1::kMethane, Duan1::kCarbonDioxide, 3, 800, 1e-3, 0.8},
  };
  for (const State& s : states) {
    SCOPED_TRACE(std::to_string(s.type) + " at " + std::to_string(s.T) + " K");
    Binary b(s.first, s.second, s.type);
    watertest::expectDerivativesMatchDifferences(b.term, {s.T, s.V, s.x1, 1 - s.x1},
                                                 {s.T, s.V, 1, 1}, 1e-4, 1e-7);
  }
  Binary b(Duan1::kWater, Duan1::kCarbonDioxide, 1);
  watertest::expectCheckerAgrees(b.term, {800, 2e-4, 0.4, 0.6}, {1e-3, 1e-10, 1e-5, 1e-5},
                                 {800, 2e-4, 1, 1});
}

// --- Set-up --------------------------------------------------------------------------------------

// Before both components are loaded the term fails; sized after loading, it finishes its mixing
// rules then.
TEST(Duan2, EvaluationBeforeLoadingFails)
{
  Duan2 term;
  term.number_of_components(2);
  term.composition({0.5, 0.5});
  term.temperature(500);
  term.volume(1e-4);
  term.calculate_Z();
  EXPECT_EQ(term.failed, 1);
  term.set_parameters(0, Duan1::kWater.Tc, Duan1::kWater.Pc, Duan1::kWater.a);
  term.calculate_Z();
  EXPECT_EQ(term.failed, 1);
  term.set_parameters(1, Duan1::kMethane.Tc, Duan1::kMethane.Pc, Duan1::kMethane.a);
  term.calculate_Z();
  EXPECT_EQ(term.failed, 0);
  EXPECT_TRUE(std::isfinite(term.Z));
  term.set_parameters(2, 1, 1, Duan1::kMethane.a);  // no component 3: nothing stored
  EXPECT_EQ(term.getCriticalTemperature(1), Duan1::kMethane.Tc);

  Duan2 late;
  late.set_parameters(0, Duan1::kWater.Tc, Duan1::kWater.Pc, Duan1::kWater.a);
  late.set_parameters(1, Duan1::kMethane.Tc, Duan1::kMethane.Pc, Duan1::kMethane.a);
  EXPECT_FALSE(late.isLoaded());
  late.number_of_components(2);
  EXPECT_TRUE(late.isLoaded());
}

// Another count is refused (before, the program ended): the message, the failure flag, the
// graph unsized and an evaluation failing.
TEST(Duan2, TwoComponentsOnly)
{
  for (int count : {3, 1}) {
    Duan2 term;
    fluidtest::expectCountRefused(term, count, "Can handle only two-component systems.");
  }
}

// Terms destroyed at every stage and after evaluations (for the sanitizers), built without a
// word.
TEST(Duan2, LifetimeAtEveryStage)
{
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  { Duan2 constructed; }
  {
    Duan2 sized;
    sized.number_of_components(2);
  }
  for (int k = 0; k < 3; ++k) {
    Binary b(Duan1::kWater, Duan1::kCarbonDioxide, 1);
    for (int j = 0; j < k; ++j) {
      b.at(400 + 300 * j, 1e-4, 0.4);
      b.term.calculate_fugacities();
    }
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
