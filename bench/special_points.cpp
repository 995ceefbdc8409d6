// Speed of the special-point searches of binary critical curves on the water-like and CO2-like
// van der Waals binary of the tests:
// - the mathematical double point in k01 from a start 0.1 K and 0.0001 in x1 away from it
//   (k01 = 0.1135949, T = 411.684 K): four nested secant solves, the longest wait of the
//   double-point, step-point and G4-point tools. Its report goes to /dev/null while measured.
#include <benchmark/benchmark.h>

#include "bench/QuietStdout.h"
#include "kaldux/fluid/CriticalBlock.h"
#include "tests/vle/MixtureFluids.h"

using namespace kaldux;

namespace {

void MathematicalDoublePoint(benchmark::State& state)
{
  QuietStdout quiet;
  short status = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto f = mixturefluids::waterCO2(kVapour, 0.11359);
    setBinaryComposition(*f, 0.512);
    f->temperature(411.6);
    f->volume(72.8e-6);
    state.ResumeTiming();
    f->search_a_mathematical_double_point(0, 0.11359);
    status = f->errorflag;
    benchmark::DoNotOptimize(f->par1Previous);
  }
  if (status != 0)
    state.SkipWithError("no double point");
}

}  // namespace

BENCHMARK(MathematicalDoublePoint)->Unit(benchmark::kMillisecond);
