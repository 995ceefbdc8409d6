// Speed of the carbon dioxide models: the liquid volume solve of Sterner and Pitzer's equation
// at 273.15 K and 100 bar with the fugacity coefficients, and the comparison with Shmonov's
// 28 high-pressure volumes (the standard output silenced). The counter "allocations" is the
// number of heap allocations per iteration (none is expected for the solve).
#include <benchmark/benchmark.h>

#include "bench/FluidModelBench.h"
#include "kaldux/eos/co2/CO2EOS.h"
#include "kaldux/eos/co2/Sterner.h"

using namespace kaldux;
using namespace fluidbench;

namespace {

void SternerLiquidVolumeAndFugacity(benchmark::State& state)
{
  VolumeAtTP<Sterner>(state, kLiquid, 273.15, 100, true);
}
BENCHMARK(SternerLiquidVolumeAndFugacity);

void SternerShmonovComparison(benchmark::State& state)
{
  Printout<Sterner>(state, &CO2EOS::compareShmonovData);
}
BENCHMARK(SternerShmonovComparison)->Unit(benchmark::kMillisecond);

}  // namespace
