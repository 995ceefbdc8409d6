// Cost of one evaluation of a mixing sum to fourth order, as every evaluation of a mixture
// term pays it: the sum over [T, V, x_0 .. x_(m-1)] with one coefficient leaf per sorted
// tuple depending on T (so T and the mole fractions are flagged, V not), each iteration
// clearing the mark, handing down the variables and calculating. Arguments: m, and 1 when
// the drivers visit only the variables of each tuple's factors (0: every flagged variable).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <type_traits>
#include <vector>

#include "bench/AllocationCounter.h"
#include "kaldux/expression/Operator.h"
#include "kaldux/expression/SumX2.h"
#include "kaldux/expression/SumX3.h"
#include "kaldux/expression/SumX4.h"
#include "kaldux/expression/SumX5.h"

using namespace kaldux;

namespace {

// E = c exp(a T) with its T derivatives, constant in V and x.
void writeCoefficient(Leaf& leaf, double T, double c, double a)
{
  const double e = c * std::exp(a * T);
  *leaf.dv() = e;
  *leaf.dv(0) = a * e;
  *leaf.dv(0, 0) = a * a * e;
  *leaf.dv(0, 0, 0) = a * a * a * e;
  *leaf.dv(0, 0, 0, 0) = a * a * a * a * e;
}

// One new coefficient leaf per sorted tuple i >= j >= ... of the block.
template <class S>
void tieAll(S& s, int m, std::vector<std::unique_ptr<Leaf>>& leaves)
{
  auto next = [&]() {
    leaves.push_back(std::make_unique<Leaf>());
    leaves.back()->retain();
    return leaves.back().get();
  };
  for (int i = 0; i < m; ++i)
    for (int j = 0; j <= i; ++j) {
      if constexpr (std::is_same_v<S, SumX2>) {
        s.tie_ij(i, j, next());
        continue;
      }
      for (int k = 0; k <= j; ++k) {
        if constexpr (std::is_same_v<S, SumX3>) {
          s.tie_ijk(i, j, k, next());
          continue;
        }
        for (int l = 0; l <= k; ++l) {
          if constexpr (std::is_same_v<S, SumX4>) {
            s.tie_ijkl(i, j, k, l, next());
            continue;
          }
          for (int p = 0; p <= l; ++p)
            if constexpr (std::is_same_v<S, SumX5>)
              s.tie_ijklm(i, j, k, l, p, next());
        }
      }
    }
}

template <class S>
void MixingSumOrder4(benchmark::State& state)
{
  const int m = static_cast<int>(state.range(0));
  const int n = m + 2;
  std::vector<std::unique_ptr<Leaf>> leaves;  // destroyed after the sum
  S sum;
  sum.retain();
  sum.defineXVariables(2, m);
  tieAll(sum, m, leaves);
  sum.set_tuple_pruning(state.range(1) != 0);
  sum.number_of_variables(n);
  std::vector<double> v = {450.0, 2e-4};
  for (int i = 0; i < m; ++i)
    v.push_back(1.0 / m);
  for (size_t k = 0; k < leaves.size(); ++k) {
    for (int i = 1; i < n; ++i)
      leaves[k]->specify_variable_dependency(i, 0);
    writeCoefficient(*leaves[k], v[0], 1.0 + 0.1 * static_cast<double>(k), -1e-3);
  }
  sum.analyze_dependencies();
  {
    AllocationCounter count(state);
    for (auto _ : state) {
      sum.initialize_the_graph();
      sum.set_variable_values(v.data());
      sum.calculate(4);
      benchmark::DoNotOptimize(*sum.dv(2, 2, 2, 0));
    }
  }
}

}  // namespace

BENCHMARK(MixingSumOrder4<SumX2>)->ArgsProduct({{2, 3, 4, 5}, {1, 0}});
BENCHMARK(MixingSumOrder4<SumX3>)->ArgsProduct({{2, 3, 4, 5}, {1, 0}});
BENCHMARK(MixingSumOrder4<SumX4>)->ArgsProduct({{2, 3, 4, 5}, {1, 0}});
BENCHMARK(MixingSumOrder4<SumX5>)->ArgsProduct({{2, 3, 4, 5}, {1, 0}});
