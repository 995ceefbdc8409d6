// Speed of the closed-form equations of state: one state from temperature and pressure (the
// volume solve, the fugacities with their derivatives and the state functions) per call. The
// counter "allocations" is the number of heap allocations per iteration (none is expected).
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "kaldux/eos/cubic/Vadide.h"

using namespace kaldux;

namespace {

// The seventeen-component petroleum fluid: a natural gas at 300 K and 100 bar, and a liquid
// of the heavier components at 350 K and 200 bar.
void VadideState(benchmark::State& state)
{
  const bool liquid = state.range(0) == kLiquid;
  const double gas[17] = {0.02, 0.02, 0, 0.85, 0.07, 0.03, 0, 0, 0, 0, 0, 0, 0, 0, 0.01, 0, 0};
  const double oil[17] = {0,    0.01, 0,    0.2,  0.05, 0.05, 0.02, 0.03, 0.03,
                          0.03, 0.06, 0.08, 0.08, 0.08, 0.08, 0.1,  0.1};
  Vadide fluid(liquid ? kLiquid : kVapour);
  fluid.temperature(liquid ? 350 : 300);
  fluid.pressure(liquid ? 200 : 100);
  for (int i = 0; i < 17; ++i)
    fluid.composition_of_component(i, liquid ? oil[i] : gas[i]);
  {
    AllocationCounter count(state);
    for (auto _ : state) {
      fluid.calculate_molar_volume();
      fluid.calculate_fugacities();
      fluid.calculate_state_functions();
      benchmark::DoNotOptimize(fluid.dfugacitydx[16][16]);
      benchmark::DoNotOptimize(fluid.H);
    }
  }
  if (fluid.errorflag != 0)
    state.SkipWithError("the state failed");
}
BENCHMARK(VadideState)->Arg(kVapour)->Arg(kLiquid);

}  // namespace
