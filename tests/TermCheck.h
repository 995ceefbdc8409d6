#pragma once
// Test support for the terms of the water models:
//  - a term evaluated at (T, rho), and the derivatives of its graph with respect to (T, V)
//    turned into those with respect to delta = rho/rho_c and tau = Tc/T, the form in which the
//    IAPWS-95 release tabulates its check values;
//  - checks of every derivative to fourth order against differences, made on derivatives
//    scaled by the variables (x_i x_j ... d^k a / dx_i dx_j ...), so that T (hundreds of K)
//    and V (1e-5 m3/mol) derivatives are judged on one footing;
//  - checks that every term of T and V shares: no composition dependence, the ideal-gas limit
//    of a term that carries the volume dependence, the refusal of a volume that is not
//    positive, the fugacity form of an ideal-gas term, and its destruction after use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "expression/GraphCheck.h"
#include "kaldux/fluid/Interaction.h"
#include "kaldux/water/Wagner.h"

namespace watertest {

constexpr double kMolarMass = 0.018015268;  // kg/mol

// phi and its first and second derivatives in delta and tau.
struct Reduced {
  double phi, d, dd, t, tt, dt;
};

// Sets the term to T (K) and V = M/rho (rho in kg/m3) and evaluates it to fourth order.
inline void evaluateAt(kaldux::Interaction& term, double T, double rho)
{
  term.temperature(T);
  term.volume(kMolarMass / rho);
  term.calculate();
}

// The root's derivatives after evaluateAt, in delta and tau, over `factor` (the root being
// factor phi).
inline Reduced reducedDerivatives(kaldux::Interaction& term, double factor = 1)
{
  kaldux::Expression& g = *term.root;
  const double T = term.T, V = term.V;
  const double delta = kaldux::Wagner::kVc / V, tau = kaldux::Wagner::kTc / T;
  // d delta/dV, d2 delta/dV2, d tau/dT, d2 tau/dT2
  const double d1 = -delta / V, d2 = 2 * delta / (V * V);
  const double t1 = -tau / T, t2 = 2 * tau / (T * T);
  Reduced r{};
  r.phi = *g.dv();
  r.d = *g.dv(1) / d1;
  r.dd = (*g.dv(1, 1) - r.d * d2) / (d1 * d1);
  r.t = *g.dv(0) / t1;
  r.tt = (*g.dv(0, 0) - r.t * t2) / (t1 * t1);
  r.dt = *g.dv(1, 0) / (d1 * t1);
  for (double* x : {&r.phi, &r.d, &r.dd, &r.t, &r.tt, &r.dt})
    *x /= factor;
  return r;
}

// The value of the node named `name` of the term's graph after an evaluation (NaN, and a test
// failure, when the graph has no such node).
inline double nodeValue(kaldux::Interaction& term, const char* name)
{
  kaldux::Expression* e = term.root->findByName(name);
  EXPECT_NE(e, nullptr) << name;
  return e ? *e->dv() : NAN;
}

// Whether a node of a term's graph depends on T and on V (1 or 0).
struct NodeDependence {
  const char* node;
  int onT, onV;
};

// After an evaluation at 500 K and 838.025 kg/m3: no node depends on a mole fraction (every
// composition derivative of the root is 0), and each listed node depends on T and V as given.
inline void expectDependencies(kaldux::Interaction& term,
                               std::initializer_list<NodeDependence> nodes)
{
  evaluateAt(term, 500, 838.025);
  kaldux::Expression& root = *term.root;
  const int count = root.getNumberOfVariables();
  for (int i = 2; i < count; ++i)
    graphcheck::expectZerosFor(root, count, i);
  for (const NodeDependence& d : nodes) {
    kaldux::Expression* e = root.findByName(d.node);
    ASSERT_NE(e, nullptr) << d.node;
    EXPECT_EQ(e->isDependent(0), d.onT) << d.node;
    EXPECT_EQ(e->isDependent(1), d.onV) << d.node;
    for (int i = 2; i < count; ++i)
      EXPECT_EQ(e->isDependent(i), 0) << d.node << " on x" << i - 2;
  }
}

// An evaluation at T (K) and a volume outside the graph's domain raises the failure flag of
// the graph, which the term reports; the next evaluation at a sound volume clears it.
inline void expectDomainFailure(kaldux::Interaction& term, double T, double badV, double goodV)
{
  term.temperature(T);
  term.volume(badV);
  term.calculate_Z();
  EXPECT_EQ(term.failed, 1) << "at " << T << " K and " << badV << " m3/mol";
  term.volume(goodV);
  term.calculate_Z();
  EXPECT_EQ(term.failed, 0) << "at " << T << " K and " << goodV << " m3/mol";
}

// Half a unit of the ninth significant digit of x: the rounding of a value printed to nine
// digits, as the release prints its check values.
inline double ninthDigit(double x)
{
  if (x == 0)
    return 5e-10;
  return 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(x))) - 8);
}

// Product of the scales of the variables of a tuple.
inline double scaleOf(const std::vector<int>& t, const std::vector<double>& s)
{
  double p = 1;
  for (int i : t)
    p *= s[static_cast<size_t>(i)];
  return p;
}

// Every derivative of order 1..4 of the term's graph at x = [T, V, x0] against the
// Richardson-extrapolated central difference, along each of its indices, of the derivative one
// order lower. Steps are eps times the scales s; derivatives are compared scaled by s, with
// tolerance tol relative to the entry and 1e-9 of the largest scaled entry of its order.
inline void expectDerivativesMatchDifferences(kaldux::Interaction& term, std::vector<double> x,
                                              const std::vector<double>& s, double eps,
                                              double tol)
{
  const int n = static_cast<int>(x.size());
  kaldux::Expression& root = *term.root;
  auto evaluate = [&](std::vector<double> y, int order) {
    root.initialize_the_graph();
    root.set_variable_values(y.data());
    kaldux::Expression::resetErrorFlag();
    term.calculate_the_leaves(y.data());
    root.calculate(order);
  };
  std::vector<std::vector<int>> lower;
  for (int k = 0; k < 4; ++k)
    for (const auto& t : graphcheck::tuples(n, k))
      lower.push_back(t);
  const double steps[4] = {1, -1, 0.5, -0.5};
  // snap[v][step][r]: scaled lower entry r at x + step eps s_v e_v
  std::vector<std::vector<std::vector<double>>> snap(n, std::vector<std::vector<double>>(4));
  for (int v = 0; v < n; ++v)
    for (int k = 0; k < 4; ++k) {
      std::vector<double> y = x;
      y[v] += steps[k] * eps * s[v];
      evaluate(y, 3);
      for (const auto& t : lower)
        snap[v][k].push_back(graphcheck::entry(root, t) * scaleOf(t, s));
    }
  evaluate(x, 4);
  for (int order = 1; order <= 4; ++order) {
    double scale = 0;
    for (const auto& t : graphcheck::tuples(n, order))
      scale = std::max(scale, std::fabs(graphcheck::entry(root, t) * scaleOf(t, s)));
    for (size_t r = 0; r < lower.size(); ++r) {
      if (static_cast<int>(lower[r].size()) != order - 1)
        continue;
      for (int v = 0; v < n; ++v) {
        const double dh = (snap[v][0][r] - snap[v][1][r]) / (2 * eps);
        const double dh2 = (snap[v][2][r] - snap[v][3][r]) / eps;
        const double numeric = (4 * dh2 - dh) / 3;
        std::vector<int> full = lower[r];
        full.push_back(v);
        const double analytic = graphcheck::entry(root, full) * scaleOf(full, s);
        EXPECT_NEAR(analytic, numeric, tol * std::fabs(analytic) + 1e-9 * scale)
            << "scaled derivative " << graphcheck::describe(full);
      }
    }
  }
}

// The library's checker (check_dependencies and check1 .. check4, the leaves recomputed by the
// term's calculate_the_leaves through the debug link) at x with steps h: every printed
// analytic derivative agrees with its printed central difference to tol relative, with a floor
// of 1e-7 of the largest scaled entry of its order.
inline void expectCheckerAgrees(kaldux::Interaction& term, std::vector<double> x,
                                std::vector<double> h, const std::vector<double>& s,
                                double tol = 1e-4)
{
  kaldux::Expression::setDebugLink(&term,
                                   kaldux::equationMember(&kaldux::Interaction::calculate_the_leaves));
  const std::string report =
      graphcheck::printed([&](FILE* f) { term.root->checkall(f, x.data(), h.data()); });
  kaldux::Expression::clearDebugLink(&term);

  struct Pair {
    std::vector<int> tuple;
    double analytic, numeric;
  };
  std::vector<Pair> pairs;
  std::istringstream in(report);
  std::string line;
  while (std::getline(in, line)) {
    const size_t open = line.find("ana. (");
    if (open != std::string::npos) {
      const size_t close = line.find(')', open);
      std::string inside = line.substr(open + 6, close - open - 6);
      std::replace(inside.begin(), inside.end(), ',', ' ');
      std::istringstream idx(inside);
      Pair p{};
      for (int i; idx >> i;)
        p.tuple.push_back(i);
      p.analytic = std::strtod(line.c_str() + close + 1, nullptr);
      pairs.push_back(p);
    } else if (line.find("num.") != std::string::npos && !pairs.empty()) {
      pairs.back().numeric = std::strtod(line.c_str() + line.find("num.") + 4, nullptr);
    }
  }
  const size_t n = x.size();
  ASSERT_EQ(pairs.size(), n + n * (n + 1) / 2 + n * (n + 1) * (n + 2) / 6 +
                              n * (n + 1) * (n + 2) * (n + 3) / 24)
      << report;
  double scale[5] = {0, 0, 0, 0, 0};
  for (const Pair& p : pairs)
    scale[p.tuple.size()] =
        std::max(scale[p.tuple.size()], std::fabs(p.analytic * scaleOf(p.tuple, s)));
  for (const Pair& p : pairs) {
    const double f = scaleOf(p.tuple, s);
    EXPECT_NEAR(p.analytic * f, p.numeric * f,
                tol * std::fabs(p.analytic * f) + 1e-7 * scale[p.tuple.size()])
        << "checker entry " << graphcheck::describe(p.tuple);
  }
}

// A state of a term: T in K, rho in kg/m3, and the relative step of the differences there
// (wider where the terms of a sum cancel, narrower where the term varies within a few K).
struct TermState {
  const char* name;
  double T, rho;
  double eps = 1e-4;
};

// Every derivative to fourth order against differences at each state, and the library's
// checker at 500 K and 838 kg/m3.
inline void expectDerivativesAtStates(kaldux::Interaction& term,
                                      const std::vector<TermState>& states)
{
  for (const TermState& s : states) {
    SCOPED_TRACE(s.name);
    const double V = kMolarMass / s.rho;
    expectDerivativesMatchDifferences(term, {s.T, V, 1.0}, {s.T, V, 1.0}, s.eps, 1e-7);
  }
  const double V = kMolarMass / 838.0;
  expectCheckerAgrees(term, {500, V, 1.0}, {1e-3, 1e-5 * V, 1e-4}, {500, V, 1.0});
}

// For 1, 2 and 3 components, a new term evaluated at 500 K and 838 kg/m3: no entry that
// involves a mole fraction is written; with temperatureOnly, none that involves V either, and
// the compressibility contribution is 0.
template <class Term>
void expectTermOfTemperatureAndVolumeOnly(bool temperatureOnly)
{
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(std::to_string(n) + " components");
    Term term;
    term.number_of_components(n);
    evaluateAt(term, 500, 838);
    EXPECT_EQ(term.root->getNumberOfVariables(), n + 2);
    for (int i = temperatureOnly ? 1 : 2; i < n + 2; ++i) {
      EXPECT_EQ(term.root->isDependent(i), 0) << "variable " << i;
      graphcheck::expectZerosFor(*term.root, n + 2, i);
    }
    if (temperatureOnly) {
      term.calculate_Z();
      EXPECT_EQ(term.Z, 0.0);
    }
  }
}

// A term that carries the ideal-gas volume dependence tends to lnC - ln V with Z = 1 as V
// grows; the rest falls like B/V (about 1e-3 m3/mol at 300 K).
inline void expectIdealGasLimit(kaldux::Interaction& term, double lnC)
{
  for (double T : {300.0, 1000.0}) {
    for (double V : {1e4, 1e8}) {
      term.temperature(T);
      term.volume(V);
      term.calculate_Z();
      EXPECT_NEAR(term.Z, 1.0, 2e-3 / V) << T << " K, " << V;
      EXPECT_NEAR(term.derivatives[kaldux::kA], lnC - std::log(V), 2e-3 / V) << T << " K, " << V;
    }
  }
}

// A volume that is not positive is refused through the term's failure flag, without the
// graph's; the next valid volume evaluates normally.
inline void expectNonPositiveVolumeFails(kaldux::Interaction& term)
{
  term.temperature(500);
  for (double V : {0.0, -1e-5, static_cast<double>(NAN)}) {
    term.volume(V);
    term.calculate_Z();
    EXPECT_EQ(term.failed, 1) << V;
  }
  term.volume(1e-5);
  term.calculate_Z();
  EXPECT_EQ(term.failed, 0);
  EXPECT_FALSE(kaldux::Expression::hasFailed());
  EXPECT_TRUE(std::isfinite(term.Z));
}

// Evaluated in fugacity mode at (T, V), an ideal-gas term is the constant `value` with every
// derivative of the evaluation (first and second order) 0, and nothing fails.
inline void expectFugacityFormIsConstant(kaldux::Interaction& term, double T, double V,
                                         double value)
{
  term.temperature(T);
  term.volume(V);
  term.calculate_fugacities();
  EXPECT_FALSE(kaldux::Expression::hasFailed());
  EXPECT_EQ(term.failed, 0);
  EXPECT_EQ(*term.root->dv(), value);
  for (int order = 1; order <= 2; ++order)
    for (const auto& t : graphcheck::tuples(term.root->getNumberOfVariables(), order))
      EXPECT_EQ(graphcheck::entry(*term.root, t), 0.0) << graphcheck::describe(t);
  EXPECT_EQ(term.Z, 0.0);
}

// New terms destroyed after 0, 1 and 2 evaluations in both modes (for the sanitizers).
template <class Term>
void exerciseTermLifetime()
{
  for (int k = 0; k < 3; ++k) {
    auto term = std::make_unique<Term>();
    term->number_of_components(1);
    for (int j = 0; j < k; ++j) {
      evaluateAt(*term, 400 + 100 * j, 500);
      term->calculate_fugacities();
    }
  }
}

}  // namespace watertest
