// Speed of the BACK equation of state for a binary (carbon dioxide and methane): one state at
// fourth order, the whole derivative record of the critical conditions
// (calculate_critical_parameters), and the critical curve of the pair from methane to carbon
// dioxide into its file, which a user waits for. The counter "allocations" is the number of
// heap allocations per iteration (none is expected for the state).
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/CurveFileBench.h"
#include "bench/QuietStdout.h"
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

// The whole curve into "critbench" in a fresh temporary working directory; the counter "rows"
// is the number of points of the file.
void CriticalCurve(benchmark::State& state)
{
  BenchDirectory dir;
  if (!dir.ok()) {
    state.SkipWithError("no temporary directory");
    return;
  }
  Kreglewski_EOS fluid(kLiquid);
  fluid.number_of_components(2);
  fluid.add_components({"CO2", "CH4"});
  {
    QuietStdout quiet;
    for (auto _ : state)
      fluid.calculateTheCriticalCurve("bench");
  }
  if (fluid.errorflag != 0)
    state.SkipWithError("the critical curve failed");
  state.counters["rows"] = curveRows("critbench");
}
BENCHMARK(CriticalCurve)->Unit(benchmark::kMillisecond);

}  // namespace
