// Speed of the road of every state given by temperature and pressure, on the van der Waals
// binary of the tests: the volume solve, the state functions and the fugacities. The counter
// "allocations" is the number of heap allocations per iteration (none is expected).
#include <benchmark/benchmark.h>


#include "bench/AllocationCounter.h"
#include "tests/fluid/TestFluids.h"

using namespace kaldux;

namespace {

// V at given T and P, vapour (from R T / P) and liquid (from just above the covolume).
void VolumeSolve(benchmark::State& state)
{
  const int kind = static_cast<int>(state.range(0));
  testfluids::VanDerWaalsBinary fluid(kind);
  fluid.temperature(400);
  fluid.pressure(kind == kLiquid ? 200 : 20);
  fluid.calculate_molar_volume();
  {
    AllocationCounter count(state);
    for (auto _ : state) {
      fluid.calculate_molar_volume();
      benchmark::DoNotOptimize(fluid.V);
    }
  }
  if (fluid.errorflag != 0)
    state.SkipWithError("the volume solve failed");
  state.counters["iterations"] = fluid.volumeSolver->count;
}
BENCHMARK(VolumeSolve)->Arg(kVapour)->Arg(kLiquid);

void StateFunctions(benchmark::State& state)
{
  testfluids::VanDerWaalsBinary fluid(kVapour);
  fluid.calculateFromTP(400, 20, 0);
  AllocationCounter count(state);
  for (auto _ : state) {
    fluid.calculate_state_functions();
    benchmark::DoNotOptimize(fluid.Cp);
  }
}
BENCHMARK(StateFunctions);

void Fugacities(benchmark::State& state)
{
  testfluids::VanDerWaalsBinary fluid(kVapour);
  fluid.calculateFromTP(400, 20, 0);
  AllocationCounter count(state);
  for (auto _ : state) {
    fluid.calculate_fugacities();
    benchmark::DoNotOptimize(fluid.dfugacitydx[1][0]);
  }
}
BENCHMARK(Fugacities);

// The whole state from T and P: solve, fugacities and state functions.
void StateFromTP(benchmark::State& state)
{
  testfluids::VanDerWaalsBinary fluid(kVapour);
  AllocationCounter count(state);
  for (auto _ : state) {
    fluid.calculateFromTP(400, 20, 0);
    benchmark::DoNotOptimize(fluid.H);
  }
}
BENCHMARK(StateFromTP);

}  // namespace
