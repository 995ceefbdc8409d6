// Speed of the methane models: one state at given T and V and one volume solve at given T and
// P with the fugacity coefficients (IUPAC, Duan-Moller-Weare), and the IUPAC grid of
// deviations of the Duan-Moller-Weare model (430 points on two models), the standard output
// silenced. The counter "allocations" is the number of heap allocations per iteration (none is
// expected for a point).
#include <benchmark/benchmark.h>

#include "bench/FluidModelBench.h"
#include "kaldux/eos/ch4/DuanCH4.h"
#include "kaldux/eos/ch4/IUPACCH4.h"

using namespace kaldux;
using namespace fluidbench;

namespace {

// Supercritical methane at 300 K: 2e-4 m3/mol, 100 bar.
void IUPACState(benchmark::State& state)
{
  StateAtTV<IUPACCH4>(state, kVapour, 300, 2e-4);
}
BENCHMARK(IUPACState);

void IUPACVolumeAndFugacity(benchmark::State& state)
{
  VolumeAtTP<IUPACCH4>(state, kVapour, 300, 100, true);
}
BENCHMARK(IUPACVolumeAndFugacity);

void DuanState(benchmark::State& state)
{
  StateAtTV<DuanCH4>(state, kVapour, 300, 2e-4);
}
BENCHMARK(DuanState);

void DuanVolumeAndFugacity(benchmark::State& state)
{
  VolumeAtTP<DuanCH4>(state, kVapour, 300, 100, true);
}
BENCHMARK(DuanVolumeAndFugacity);

// The grid a user waits for: the Duan-Moller-Weare methane against the IUPAC equation.
void IUPACGridAgainstDuan(benchmark::State& state)
{
  QuietStdout quiet;
  for (auto _ : state) {
    IUPACCH4 iupac(kLiquid);
    DuanCH4 other(kLiquid);
    iupac.compareWithIUPAC(&other);
    observe(other.V);
  }
}
BENCHMARK(IUPACGridAgainstDuan)->Unit(benchmark::kMillisecond);

}  // namespace
