// Speed of the BACK equation of state for a binary (carbon dioxide and methane): one state at
// fourth order, the whole derivative record of the critical conditions
// (calculate_critical_parameters). The counter "allocations" is the number of heap allocations
// per iteration (none is expected).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/AllocationCounter.h"
#include "kaldux/eos/back/Kreglewski_EOS.h"

using namespace kaldux;

namespace {

void observe(double value)
{
  benchmark::DoNotOptimize(value);
}

// 250 K, 1e-4 m3/mol, x = (0.4, 0.6).
void BinaryCriticalParameters(benchmark::State& state)
{
  Kreglewski_EOS fluid(kLiquid);
  fluid.number_of_components(2);
  fluid.add_components({"CO2", "CH4"});
  fluid.composition({0.4, 0.6});
  fluid.temperature(250);
  fluid.volume(1e-4);
  {
    AllocationCounter count(state);
    for (auto _ : state) {
      fluid.calculate_critical_parameters();
      observe(fluid.A_xxxx);
    }
  }
  if (fluid.errorflag != 0)
    state.SkipWithError("the evaluation failed");
}
BENCHMARK(BinaryCriticalParameters);

}  // namespace
