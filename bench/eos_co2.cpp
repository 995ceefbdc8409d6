// Speed of the carbon dioxide models: one state at given T and V and one volume solve at given
// T and P with the fugacity coefficients (Sterner and Pitzer, IUPAC), the comparison of
// Sterner and Pitzer's equation with Shmonov's 28 high-pressure volumes, and the IUPAC grid of
// deviations (430 points on two models), the standard output silenced. The counter
// "allocations" is the number of heap allocations per iteration (none is expected for a point).
#include <benchmark/benchmark.h>

#include "bench/FluidModelBench.h"
#include "kaldux/eos/co2/CO2EOS.h"
#include "kaldux/eos/co2/IUPACCO2.h"
#include "kaldux/eos/co2/Sterner.h"

using namespace kaldux;
using namespace fluidbench;

namespace {

// Liquid carbon dioxide at 273.15 K: 4.75e-5 m3/mol, 100 bar.
void SternerLiquidState(benchmark::State& state)
{
  StateAtTV<Sterner>(state, kLiquid, 273.15, 4.75e-5);
}
BENCHMARK(SternerLiquidState);

void SternerLiquidVolumeAndFugacity(benchmark::State& state)
{
  VolumeAtTP<Sterner>(state, kLiquid, 273.15, 100, true);
}
BENCHMARK(SternerLiquidVolumeAndFugacity);

void IUPACLiquidState(benchmark::State& state)
{
  StateAtTV<IUPACCO2>(state, kLiquid, 273.15, 4.75e-5);
}
BENCHMARK(IUPACLiquidState);

void IUPACLiquidVolumeAndFugacity(benchmark::State& state)
{
  VolumeAtTP<IUPACCO2>(state, kLiquid, 273.15, 100, true);
}
BENCHMARK(IUPACLiquidVolumeAndFugacity);

void SternerShmonovComparison(benchmark::State& state)
{
  Printout<Sterner>(state, &CO2EOS::compareShmonovData);
}
BENCHMARK(SternerShmonovComparison)->Unit(benchmark::kMillisecond);

// The grid a user waits for: Sterner and Pitzer against the IUPAC equation.
void IUPACGridAgainstSterner(benchmark::State& state)
{
  QuietStdout quiet;
  for (auto _ : state) {
    IUPACCO2 iupac(kLiquid);
    Sterner other(kLiquid);
    iupac.compareWithIUPAC(&other);
    observe(other.V);
  }
}
BENCHMARK(IUPACGridAgainstSterner)->Unit(benchmark::kMillisecond);

}  // namespace
