// Speed of the alternative water models that the preferences offer: one state at given T and
// V (the state functions) and the volume solve at given T and P, on the liquid at 500 K. The
// counter "allocations" is the number of heap allocations per iteration (none is expected).
// The start-up cost of a model, its saturation and spinodal tables, is measured by the
// program's start-up benchmark (gui/app/tools/StartupBenchmark.cpp).
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "kaldux/water/HGK.h"
#include "kaldux/water/Hill.h"

using namespace kaldux;

namespace {

constexpr double kM = 0.018015268;  // kg/mol

void observe(double value)
{
  benchmark::DoNotOptimize(value);
}

// U, H, A, G, S, Cv, Cp, sound speed and the pressure derivatives at 500 K and 838 kg/m3.
template <class Model>
void StateAtTV(benchmark::State& state)
{
  Model water(kLiquid);
  AllocationCounter count(state);
  for (auto _ : state) {
    water.temperature(500);
    water.volume(kM / 838.0);
    water.calculate_state_functions();
    observe(water.soundSpeed);
  }
}
BENCHMARK(StateAtTV<HGK>)->Name("HGK/StateAtTV");
BENCHMARK(StateAtTV<Hill>)->Name("Hill/StateAtTV");

// V at 500 K and 100 bar on the liquid side, from the model's start volume.
template <class Model>
void VolumeAtTP(benchmark::State& state)
{
  Model water(kLiquid);
  water.temperature(500);
  water.pressure(100);
  {
    AllocationCounter count(state);
    for (auto _ : state) {
      water.calculate_molar_volume();
      observe(water.V);
    }
  }
  if (water.errorflag != 0)
    state.SkipWithError("the volume solve failed");
  state.counters["rho"] = kM / water.V;
  state.counters["iterations"] = water.volumeSolver->count;
}
BENCHMARK(VolumeAtTP<HGK>)->Name("HGK/VolumeAtTP");
BENCHMARK(VolumeAtTP<Hill>)->Name("Hill/VolumeAtTP");

}  // namespace
