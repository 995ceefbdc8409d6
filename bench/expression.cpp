// Cost of evaluating an expression graph to derivative orders 1 to 4.
//
// LinearGraph: 65 nodes over [T, V, x] as an equation-of-state term builds them:
// leaves written by the owner (depending on T, on T and V, or on all three variables),
// FVar and KVar functions, and layers of Sum1, Sum2 and Sum nodes down to one root.
// PowerLawGraph: 60 nodes of the shape of a multiparameter Helmholtz-energy term over
// [T, V, x]: tau = Tc/T and delta = Vc/V, eight terms n_i delta^d_i tau^t_i exp(-delta^c_i)
// (Power, Exponential, Product), ln delta, and a quadratic form in the mole fraction as
// a composition factor.
// Each iteration is one evaluation pass: clear the marks, hand down the variables,
// calculate(order) on the root.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "kaldux/expression/Exponential.h"
#include "kaldux/expression/Function.h"
#include "kaldux/expression/Linear.h"
#include "kaldux/expression/Operator.h"
#include "kaldux/expression/Power.h"
#include "kaldux/expression/Product.h"
#include "kaldux/expression/Sum.h"

using namespace kaldux;

namespace {

constexpr int kVariables = 3;

// Owns its nodes as a term does: each retained once, destroyed parents first.
class NodeOwner {
public:
  NodeOwner() = default;
  NodeOwner(const NodeOwner&) = delete;
  NodeOwner& operator=(const NodeOwner&) = delete;
  ~NodeOwner()
  {
    while (!nodes_.empty())
      nodes_.pop_back();
  }
  template <class T>
  T& make()
  {
    auto node = std::make_unique<T>();
    node->retain();
    T& ref = *node;
    nodes_.push_back(std::move(node));
    return ref;
  }
  size_t size() const { return nodes_.size(); }

private:
  std::vector<std::unique_ptr<Expression>> nodes_;
};

// Writes a leaf as c exp(a T) V^k (1 + x)^m with all its derivatives, for the variables it
// depends on.
void writeLeaf(Leaf& leaf, const double* x, double c, double a, int k, int m)
{
  double g[3][5];
  for (int r = 0; r < 5; ++r)
    g[0][r] = c * std::pow(a, r) * std::exp(a * x[0]);
  for (int r = 0; r < 5; ++r) {
    double f = 1;
    for (int s = 0; s < r; ++s)
      f *= k - s;
    g[1][r] = r > k ? 0 : f * std::pow(x[1], k - r);
    f = 1;
    for (int s = 0; s < r; ++s)
      f *= m - s;
    g[2][r] = r > m ? 0 : f * std::pow(1 + x[2], m - r);
  }
  auto product = [&](const int* count) { return g[0][count[0]] * g[1][count[1]] * g[2][count[2]]; };
  int count[3] = {0, 0, 0};
  *leaf.dv() = product(count);
  for (int i = 0; i < kVariables; ++i) {
    ++count[i];
    *leaf.dv(i) = product(count);
    for (int j = 0; j <= i; ++j) {
      ++count[j];
      *leaf.dv(i, j) = product(count);
      for (int p = 0; p <= j; ++p) {
        ++count[p];
        *leaf.dv(i, j, p) = product(count);
        for (int q = 0; q <= p; ++q) {
          ++count[q];
          *leaf.dv(i, j, p, q) = product(count);
          --count[q];
        }
        --count[p];
      }
      --count[j];
    }
    --count[i];
  }
}

struct LinearGraph {
  NodeOwner owner;
  std::vector<Leaf*> leaves;
  Expression* root = nullptr;
  double x[kVariables] = {1.1, 0.7, 0.3};

  LinearGraph()
  {
    // 16 leaves: 5 of T, 5 of T and V, 6 of all three variables
    for (int i = 0; i < 16; ++i)
      leaves.push_back(&owner.make<Leaf>());
    std::vector<Expression*> base;
    for (int v = 0; v < kVariables; ++v) {
      auto& f = owner.make<FVar>();
      f.setVariableIndex(v);
      f.set_scalars2(1 + v, 0.5);
      base.push_back(&f);
    }
    auto& k = owner.make<KVar>();
    k.set_scalars1(2.5);
    base.push_back(&k);
    // 16 Sum1 over the leaves
    std::vector<Expression*> layer1;
    for (int i = 0; i < 16; ++i) {
      auto& s = owner.make<Sum1>();
      s.tie1(*leaves[at(i)]);
      s.set_scalars2(0.5 + 0.1 * i, -0.2 * i);
      layer1.push_back(&s);
    }
    // 16 Sum2 over neighbouring pairs, every fourth with a function
    std::vector<Expression*> layer2;
    for (int i = 0; i < 16; ++i) {
      auto& s = owner.make<Sum2>();
      Expression* other = i % 4 == 3 ? base[at(i / 4)] : layer1[at((i + 1) % 16)];
      s.tie2(*layer1[at(i)], *other);
      s.set_scalars3(1.0 - 0.05 * i, 0.3 + 0.02 * i, 0.1 * i);
      layer2.push_back(&s);
    }
    // 8 Sum2 over pairs of the layer above
    std::vector<Expression*> layer3;
    for (int i = 0; i < 8; ++i) {
      auto& s = owner.make<Sum2>();
      s.tie2(*layer2[at(2 * i)], *layer2[at(2 * i + 1)]);
      s.set_scalars3(1.5, -0.5, 0);
      layer3.push_back(&s);
    }
    // 4 Sum of three terms
    std::vector<Expression*> layer4;
    for (int i = 0; i < 4; ++i) {
      auto& s = owner.make<Sum>();
      s.number_of_terms(3);
      s.tie_(layer3[at(2 * i)], layer3[at(2 * i + 1)], base[at(i)]);
      s.set_scalars_(1.0, 0.75, -0.25, 1.0);
      layer4.push_back(&s);
    }
    auto& top = owner.make<Sum>();
    top.number_of_terms(4);
    top.tie_(layer4[0], layer4[1], layer4[2], layer4[3]);
    top.set_scalars_(1.0, -1.0, 2.0, 0.5, 0.0);
    root = &top;

    root->number_of_variables(kVariables);
    for (int i = 0; i < 16; ++i) {
      if (i < 5) {
        leaves[at(i)]->specify_variable_dependency(1, 0);
        leaves[at(i)]->specify_variable_dependency(2, 0);
      } else if (i < 10) {
        leaves[at(i)]->specify_variable_dependency(2, 0);
      }
    }
    root->analyze_dependencies();
    for (int i = 0; i < 16; ++i)
      writeLeaf(*leaves[at(i)], x, 1 + 0.1 * i, -0.3 * (i % 4 + 1), i < 5 ? 0 : 1 + i % 3,
                i < 10 ? 0 : 1 + i % 2);
  }

  static size_t at(int i) { return static_cast<size_t>(i); }

  void evaluate(int order)
  {
    root->initialize_the_graph();
    root->set_variable_values(x);
    root->calculate(order);
  }
};

void LinearGraphEvaluation(benchmark::State& state)
{
  LinearGraph graph;
  const int order = static_cast<int>(state.range(0));
  for (auto _ : state) {
    graph.evaluate(order);
    benchmark::DoNotOptimize(*graph.root->dv(2, 1, 0, 0));
  }
  state.counters["nodes"] = static_cast<double>(graph.owner.size());
}

struct PowerLawGraph {
  NodeOwner owner;
  Expression* root = nullptr;
  double x[kVariables] = {500.0, 2.0e-5, 0.3};

  PowerLawGraph()
  {
    // n_i, d_i, t_i, c_i
    const double terms[8][4] = {
        {0.12533547935523e-1, 1, -0.5, 1}, {0.78957634722828e1, 1, 0.875, 1},
        {-0.87803203303561e1, 1, 1.0, 1},  {0.31802509345418, 2, 0.5, 1},
        {-0.26145533859358, 2, 0.75, 1},   {-0.78199751687981e-2, 3, 0.375, 2},
        {0.88089493102134e-2, 4, 1.0, 2},  {-0.66856572307965, 1, 4.0, 2},
    };
    auto& t = owner.make<FVar>();
    t.setVariableIndex(0);
    auto& v = owner.make<FVar>();
    v.setVariableIndex(1);
    auto& tau = owner.make<Inverse>();
    tau.tie1(t);
    tau.set_scalars1(647.096);
    auto& delta = owner.make<Inverse>();
    delta.tie1(v);
    delta.set_scalars1(0.018015268 / 322);
    auto& sum = owner.make<Sum>();
    sum.number_of_terms(9);
    for (int i = 0; i < 8; ++i) {
      const double* c = terms[i];
      auto& dd = owner.make<Power>();
      dd.tie1(delta);
      dd.set_scalars3(1, c[1], 0);
      auto& tt = owner.make<Power>();
      tt.tie1(tau);
      tt.set_scalars3(1, c[2], 0);
      auto& dc = owner.make<Power>();
      dc.tie1(delta);
      dc.set_scalars3(1, c[3], 0);
      auto& e = owner.make<Exponential>();
      e.tie1(dc);
      e.set_scalars3(0, 1, -1);
      auto& p = owner.make<Product>();
      p.tie2(dd, tt);
      p.set_scalars1(c[0]);
      auto& term = owner.make<Product>();
      term.tie2(p, e);
      sum.tiei(i, term);
    }
    auto& lnDelta = owner.make<Logarithm>();
    lnDelta.tie1(delta);
    sum.tiei(8, lnDelta);
    double coefficients[10] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 0};
    sum.set_scalarsx(coefficients);
    auto& mixing = owner.make<LineaX2>();
    mixing.defineXVariables(2, 1);
    mixing.set_scalar(0, 0, 0.8);
    auto& factor = owner.make<Sum1>();
    factor.tie1(mixing);
    factor.set_scalars2(1, 1);
    auto& top = owner.make<Product>();
    top.tie2(sum, factor);
    root = &top;
    root->number_of_variables(kVariables);
    root->analyze_dependencies();
  }

  void evaluate(int order)
  {
    root->initialize_the_graph();
    root->set_variable_values(x);
    root->calculate(order);
  }
};

void PowerLawGraphEvaluation(benchmark::State& state)
{
  PowerLawGraph graph;
  const int order = static_cast<int>(state.range(0));
  for (auto _ : state) {
    graph.evaluate(order);
    benchmark::DoNotOptimize(*graph.root->dv(2, 1, 0, 0));
  }
  state.counters["nodes"] = static_cast<double>(graph.owner.size());
}

}  // namespace

BENCHMARK(LinearGraphEvaluation)->DenseRange(1, 4);
BENCHMARK(PowerLawGraphEvaluation)->DenseRange(1, 4);
