#pragma once
// Test support for the IAPWS-95 terms:
//  - a term evaluated at (T, rho), and the derivatives of its graph with respect to (T, V)
//    turned into those with respect to delta = rho/rho_c and tau = Tc/T, the form in which the
//    release tabulates its check values;
//  - checks of every derivative to fourth order against differences, made on derivatives
//    scaled by the variables (x_i x_j ... d^k a / dx_i dx_j ...), so that T (hundreds of K)
//    and V (1e-5 m3/mol) derivatives are judged on one footing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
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

// The root's derivatives after evaluateAt, in delta and tau.
inline Reduced reducedDerivatives(kaldux::Interaction& term)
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

// A term of T alone for any number of components: sized for 1 and for 3 components it has the
// variables [T, V, x...], depends on T only, and the volume and the composition leave its
// value at T (K) and its derivatives unchanged.
template <class Term>
void expectFunctionOfTemperatureAlone(double T)
{
  Term one;
  one.number_of_components(1);
  one.temperature(T);
  one.volume(1e-3);
  one.calculate();
  for (int n : {1, 3}) {
    SCOPED_TRACE(n);
    Term term;
    term.number_of_components(n);
    ASSERT_EQ(term.root->getNumberOfVariables(), n + 2);
    EXPECT_EQ(term.root->isDependent(0), 1);
    for (int i = 1; i < n + 2; ++i)
      EXPECT_EQ(term.root->isDependent(i), 0) << i;
    for (int i = 0; i < n; ++i)
      term.composition_of_component(i, 1.0 / n);
    term.temperature(T);
    term.volume(5e-5);
    term.calculate();
    EXPECT_EQ(term.derivatives[kaldux::kA], one.derivatives[kaldux::kA]);
    EXPECT_EQ(term.derivatives[kaldux::kA_TT], one.derivatives[kaldux::kA_TT]);
    for (int i = 1; i < n + 2; ++i)
      graphcheck::expectZerosFor(*term.root, n + 2, i);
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

}  // namespace watertest
