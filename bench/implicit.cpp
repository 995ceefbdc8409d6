// Cost of one evaluation to fourth order of an implicit two-by-two system held in a graph:
// u0 >= u1 the roots of z^2 - v0 z + v1 with v0 = x0 + x1^2 and v1 = x0 x1 as v nodes over
// two outer variables (tests/expression/RootPair.h), each iteration clearing the marks,
// handing down x and calculating an output node (the Newton solve, the derivative systems in
// v and the chain rule to x).

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "tests/expression/RootPair.h"

namespace {

void RootPairOrder(benchmark::State& state)
{
  const int order = static_cast<int>(state.range(0));
  rootpair::RootPair pair(true);
  double x[2] = {2.0, 0.5};
  kaldux::XFunc& out = *pair.ux_nodes[0];
  {
    AllocationCounter count(state);
    for (auto _ : state) {
      out.initialize_the_graph();
      out.set_variable_values(x);
      out.calculate(order);
      benchmark::DoNotOptimize(*out.dv(1, 1, 0, 0));
    }
  }
}

}  // namespace

BENCHMARK(RootPairOrder)->Arg(0)->Arg(1)->Arg(4);
