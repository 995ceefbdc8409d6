#pragma once
// Test support for expression graphs: leaves written as separable functions of the
// variables with their exact derivatives, the evaluation protocol of an owner, and a
// comparison of every stored derivative with a Richardson-extrapolated central difference
// of the derivative one order lower.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "kaldux/expression/Expression.h"
#include "kaldux/expression/Operator.h"
#include "kaldux/numeric/Equation.h"

namespace graphcheck {

using kaldux::Expression;

// A function of one variable: its value and derivatives of order 1 to 4.
using Derivs = std::array<double, 5>;
using Univariate = std::function<Derivs(double)>;

inline Univariate constant(double c)
{
  return [c](double) { return Derivs{c, 0, 0, 0, 0}; };
}

// c x^k for an integer k >= 0
inline Univariate monomial(double c, int k)
{
  return [c, k](double x) {
    Derivs d{};
    for (int r = 0; r <= 4; ++r) {
      if (r > k) {
        d[r] = 0;
        continue;
      }
      double f = c;
      for (int s = 0; s < r; ++s)
        f *= k - s;
      d[r] = f * std::pow(x, k - r);
    }
    return d;
  };
}

// a x + b
inline Univariate affine(double a, double b)
{
  return [a, b](double x) { return Derivs{a * x + b, a, 0, 0, 0}; };
}

// c exp(a x)
inline Univariate exponential(double c, double a)
{
  return [c, a](double x) {
    double e = c * std::exp(a * x);
    return Derivs{e, a * e, a * a * e, a * a * a * e, a * a * a * a * e};
  };
}

// sin(a x + b)
inline Univariate sine(double a, double b)
{
  return [a, b](double x) {
    double s = std::sin(a * x + b), c = std::cos(a * x + b);
    return Derivs{s, a * c, -a * a * s, -a * a * a * c, a * a * a * a * s};
  };
}

// Sets the value and every stored derivative of node to those of prod_v g_v(x_v).
inline void writeSeparable(Expression& node, const double* x, const std::vector<Univariate>& g)
{
  const int n = static_cast<int>(g.size());
  std::vector<Derivs> d(n);
  for (int v = 0; v < n; ++v)
    d[v] = g[v](x[v]);
  auto entry = [&](std::vector<int> tuple) {
    std::vector<int> count(n, 0);
    for (int i : tuple)
      ++count[i];
    double p = 1;
    for (int v = 0; v < n; ++v)
      p *= d[v][count[v]];
    return p;
  };
  *node.dv() = entry({});
  for (int i = 0; i < n; ++i) {
    *node.dv(i) = entry({i});
    for (int j = 0; j <= i; ++j) {
      *node.dv(i, j) = entry({i, j});
      for (int k = 0; k <= j; ++k) {
        *node.dv(i, j, k) = entry({i, j, k});
        for (int l = 0; l <= k; ++l)
          *node.dv(i, j, k, l) = entry({i, j, k, l});
      }
    }
  }
}

// True when g is constant (no derivative at two sample points).
inline bool isConstant(const Univariate& g)
{
  for (double x : {0.7, 1.3}) {
    Derivs d = g(x);
    if (d[1] != 0 || d[2] != 0 || d[3] != 0 || d[4] != 0)
      return false;
  }
  return true;
}

// Nodes held by a test as an owner holds its members: each retained once by the owner and
// destroyed in the reverse order of creation (parents before their operands).
class NodeSet {
public:
  NodeSet() = default;
  NodeSet(const NodeSet&) = delete;
  NodeSet& operator=(const NodeSet&) = delete;
  ~NodeSet()
  {
    while (!nodes_.empty())
      nodes_.pop_back();
  }
  template <class T>
  T& make(const char* name = nullptr)
  {
    auto node = std::make_unique<T>();
    node->retain();
    if (name)
      node->setName(name);
    T& ref = *node;
    nodes_.push_back(std::move(node));
    return ref;
  }

private:
  std::vector<std::unique_ptr<Expression>> nodes_;
};

// Leaves whose owner writes them as separable functions of the variables.
class SeparableLeaves {
public:
  void add(kaldux::Leaf& leaf, std::vector<Univariate> g) { leaves_.push_back({&leaf, g}); }
  // Marks every variable on which a leaf's function is constant (after sizing).
  void specifyDependencies()
  {
    for (auto& [leaf, g] : leaves_)
      for (size_t v = 0; v < g.size(); ++v)
        if (isConstant(g[v]))
          leaf->specify_variable_dependency(static_cast<int>(v), 0);
  }
  void write(const double* x)
  {
    for (auto& [leaf, g] : leaves_)
      writeSeparable(*leaf, x, g);
  }

private:
  std::vector<std::pair<kaldux::Leaf*, std::vector<Univariate>>> leaves_;
};

// A new leaf of the node set, written by leaves as prod_v g_v(x_v).
inline kaldux::Leaf& leaf(NodeSet& nodes, SeparableLeaves& leaves, const char* name,
                          std::vector<Univariate> g)
{
  kaldux::Leaf& l = nodes.make<kaldux::Leaf>(name);
  leaves.add(l, std::move(g));
  return l;
}

// A graph of [T, V, x...] over leaves written as separable functions, built by a test case.
struct GraphCase {
  const char* name;
  std::function<Expression&(NodeSet&, SeparableLeaves&)> build;
  std::vector<double> point;
  std::vector<int> independentOf;  // variables on which the root does not depend
};

// The evaluation protocol of an owner: clear the marks, hand down the variables, write the
// leaves, evaluate the root.
struct Graph {
  Expression& root;
  int n;
  std::function<void(const double*)> writeLeaves = {};

  void prepare(const double* x)
  {
    root.initialize_the_graph();
    root.set_variable_values(const_cast<double*>(x));
    Expression::resetErrorFlag();
    if (writeLeaves)
      writeLeaves(x);
  }
  void evaluate(const double* x, int order)
  {
    prepare(x);
    root.calculate(order);
  }
  void evaluate(const double* x, int order, int index)
  {
    prepare(x);
    root.calculate(order, index);
  }
};

// Every stored tuple of the order (0..4), in storage order: i, then j <= i, ...
inline std::vector<std::vector<int>> tuples(int n, int order)
{
  std::vector<std::vector<int>> out;
  std::vector<int> t;
  std::function<void(int)> rec = [&](int maxIndex) {
    if (static_cast<int>(t.size()) == order) {
      out.push_back(t);
      return;
    }
    for (int i = 0; i <= maxIndex; ++i) {
      t.push_back(i);
      rec(i);
      t.pop_back();
    }
  };
  rec(n - 1);
  return out;
}

inline double entry(Expression& e, const std::vector<int>& t)
{
  return *e.dvTuple(t.data(), static_cast<int>(t.size()));
}

inline std::string describe(const std::vector<int>& t)
{
  std::string s = "(";
  for (size_t i = 0; i < t.size(); ++i) {
    if (i)
      s += ',';
    s += std::to_string(t[i]);
  }
  s += ')';
  return s;
}

// Compares every stored derivative of order 1..maxOrder at x with the extrapolated central
// difference, along each index of its tuple, of the derivative one order lower. h[v] is the
// step of variable v; tol the tolerance relative to the entry, with a floor of 1e-9 of the
// largest entry of that order and the rounding of the differences.
inline void expectDerivativesMatchDifferences(Graph& g, std::vector<double> x,
                                              std::vector<double> h, double tol = 1e-8,
                                              int maxOrder = 4)
{
  const int n = g.n;
  // snapshots[v][s]: all entries of orders 0..3 at x + step_s e_v
  const double steps[4] = {1, -1, 0.5, -0.5};
  std::vector<std::vector<std::vector<double>>> snap(n, std::vector<std::vector<double>>(4));
  std::vector<std::vector<int>> lower;
  for (int k = 0; k < maxOrder; ++k)
    for (const auto& t : tuples(n, k))
      lower.push_back(t);
  for (int v = 0; v < n; ++v)
    for (int s = 0; s < 4; ++s) {
      std::vector<double> y = x;
      y[v] += steps[s] * h[v];
      g.evaluate(y.data(), maxOrder - 1);
      for (const auto& t : lower)
        snap[v][s].push_back(entry(g.root, t));
    }
  g.evaluate(x.data(), maxOrder);

  for (int k = 1; k <= maxOrder; ++k) {
    double scale = 0;
    for (const auto& t : tuples(n, k))
      scale = std::max(scale, std::fabs(entry(g.root, t)));
    for (size_t r = 0; r < lower.size(); ++r) {
      const std::vector<int>& t = lower[r];
      if (static_cast<int>(t.size()) != k - 1)
        continue;
      for (int v = 0; v < n; ++v) {
        double lowerScale = 0;
        for (int s = 0; s < 4; ++s)
          lowerScale = std::max(lowerScale, std::fabs(snap[v][s][r]));
        double dh = (snap[v][0][r] - snap[v][1][r]) / (2 * h[v]);
        double dh2 = (snap[v][2][r] - snap[v][3][r]) / h[v];
        double numeric = (4 * dh2 - dh) / 3;
        std::vector<int> full = t;
        full.push_back(v);
        double analytic = entry(g.root, full);
        double allowed = tol * std::fabs(analytic) + 1e-9 * scale + 1e-12 * lowerScale / h[v];
        EXPECT_NEAR(analytic, numeric, allowed)
            << "derivative " << describe(full) << " as d/dx" << v << " of " << describe(t);
      }
    }
  }
}

// Every stored entry whose indices include var is exactly 0.
inline void expectZerosFor(Expression& e, int n, int var)
{
  for (int k = 1; k <= 4; ++k)
    for (const auto& t : tuples(n, k)) {
      if (std::find(t.begin(), t.end(), var) != t.end()) {
        EXPECT_EQ(entry(e, t), 0.0) << "entry " << describe(t) << " involves variable " << var;
      }
    }
}

// The single-variable form gives the value and the pure derivatives in index of the full one.
inline void expectSingleVariableFormAgrees(Graph& g, const std::vector<double>& x, int order,
                                           int index)
{
  g.evaluate(x.data(), 4);
  std::vector<double> full;
  full.push_back(*g.root.dv());
  for (int k = 1; k <= order; ++k)
    full.push_back(entry(g.root, std::vector<int>(k, index)));
  g.evaluate(x.data(), order, index);
  EXPECT_DOUBLE_EQ(*g.root.dv(), full[0]) << "value";
  for (int k = 1; k <= order; ++k)
    EXPECT_NEAR(entry(g.root, std::vector<int>(k, index)), full[k],
                1e-13 * (1 + std::fabs(full[k])))
        << "pure derivative of order " << k << " in variable " << index;
}

// Text written to a FILE* by f.
inline std::string printed(const std::function<void(FILE*)>& f)
{
  char* buffer = nullptr;
  size_t size = 0;
  FILE* out = open_memstream(&buffer, &size);
  f(out);
  std::fclose(out);
  std::string text(buffer, size);
  std::free(buffer);
  return text;
}

// Text written to the standard error stream by f.
inline std::string onStderr(const std::function<void()>& f)
{
  testing::internal::CaptureStderr();
  f();
  std::fflush(stderr);
  return testing::internal::GetCapturedStderr();
}

// The numbers of the "ana." and "num." lines of a derivative-checker report, in pairs.
inline std::vector<std::pair<double, double>> checkerColumns(const std::string& report)
{
  std::vector<std::pair<double, double>> out;
  std::istringstream in(report);
  std::string line;
  double analytic = 0;
  while (std::getline(in, line)) {
    size_t ana = line.find("ana.");
    if (ana != std::string::npos) {
      size_t close = line.rfind(')');
      size_t at = close != std::string::npos && close > ana ? close + 1 : ana + 4;
      analytic = std::strtod(line.c_str() + at, nullptr);
    } else if (line.find("num.") != std::string::npos) {
      out.emplace_back(analytic, std::strtod(line.c_str() + line.find("num.") + 4, nullptr));
    }
  }
  return out;
}

// An owner registered as the debug link of the graphs while it lives: the checker
// recomputes the leaves through it.
class LeafOwner : public kaldux::Equation {
public:
  explicit LeafOwner(std::function<void(const double*)> write) : write_(std::move(write))
  {
    Expression::setDebugLink(this, kaldux::equationMember(&LeafOwner::recompute));
  }
  ~LeafOwner() { Expression::clearDebugLink(this); }
  LeafOwner(const LeafOwner&) = delete;
  LeafOwner& operator=(const LeafOwner&) = delete;
  void recompute(double* x)
  {
    if (write_)
      write_(x);
  }

private:
  std::function<void(const double*)> write_;
};

// Runs the library's checker (checkall) on the root and expects its analytic and numerical
// columns to agree to the digits it prints.
inline void expectCheckerAgrees(Graph& g, std::vector<double> x, std::vector<double> h,
                                double tol = 2e-4)
{
  LeafOwner owner(g.writeLeaves);
  std::string report = printed([&](FILE* f) { g.root.checkall(f, x.data(), h.data()); });
  auto pairs = checkerColumns(report);
  const size_t n = static_cast<size_t>(g.n);
  EXPECT_EQ(pairs.size(), n + n * (n + 1) / 2 + n * (n + 1) * (n + 2) / 6 +
                              n * (n + 1) * (n + 2) * (n + 3) / 24);
  double scale = 0;
  for (auto [analytic, numeric] : pairs)
    scale = std::max(scale, std::fabs(analytic));
  for (size_t i = 0; i < pairs.size(); ++i)
    EXPECT_NEAR(pairs[i].first, pairs[i].second,
                tol * std::fabs(pairs[i].first) + 1e-5 * scale)
        << "checker line pair " << i << " of\n"
        << report;
}

// Builds the case's graph, sizes and analyses it, and checks it: every stored derivative
// against differences, the library's checker report, exact zeros for the variables on which
// the root does not depend, and the single-variable form against the full one.
inline void expectCaseCorrect(const GraphCase& c, double tol = 1e-8)
{
  SCOPED_TRACE(c.name);
  NodeSet nodes;
  SeparableLeaves leaves;
  Expression& root = c.build(nodes, leaves);
  const int n = static_cast<int>(c.point.size());
  root.number_of_variables(n);
  leaves.specifyDependencies();
  root.analyze_dependencies();
  Graph g{root, n, [&](const double* x) { leaves.write(x); }};
  std::vector<double> h, hChecker;
  for (double x : c.point) {
    h.push_back(1e-3 * std::max(1.0, std::fabs(x)));
    hChecker.push_back(1e-4 * std::max(1.0, std::fabs(x)));
  }
  expectDerivativesMatchDifferences(g, c.point, h, tol);
  expectCheckerAgrees(g, c.point, hChecker);
  g.evaluate(c.point.data(), 4);
  EXPECT_EQ(Expression::hasFailed(), 0);
  for (int var : c.independentOf) {
    EXPECT_EQ(root.isDependent(var), 0) << "variable " << var;
    expectZerosFor(root, n, var);
  }
  for (int index = 0; index < n; ++index)
    for (int order = 1; order <= 4; ++order)
      expectSingleVariableFormAgrees(g, c.point, order, index);
}

}  // namespace graphcheck
