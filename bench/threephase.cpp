// Speed of the three-phase line of the water-like and CO2-like van der Waals binary of the
// tests (k01 = 0.1): from the point at 280 K in steps of 2 K to its end at the upper critical
// endpoint near 383.1 K (about 65 rows, into /dev/null; each solved point prints its block,
// which goes to /dev/null while measured).
#include <benchmark/benchmark.h>

#include "bench/QuietStdout.h"
#include "tests/vle/MixtureFluids.h"

using namespace kaldux;

namespace {

void ThreePhaseLineFrom280K(benchmark::State& state)
{
  QuietStdout quiet;
  for (auto _ : state) {
    state.PauseTiming();
    auto f = mixturefluids::waterCO2();
    state.ResumeTiming();
    f->calculate_the_LLG_curve("/dev/null", 2, 280, 63e-6, 37.4e-6, 365e-6, 0.79, 0.072, 0.928);
    if (f->errorflag != 0)
      state.SkipWithError("no line");
    benchmark::DoNotOptimize(f->T);
  }
}

}  // namespace

BENCHMARK(ThreePhaseLineFrom280K)->Unit(benchmark::kMillisecond);
