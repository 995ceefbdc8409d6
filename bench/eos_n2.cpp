// Speed of the nitrogen reference model (Span et al. 2000): one state at given T and V (the
// state functions), the liquid volume solve at given T and P, and the saturation curve from
// the critical point down to the triple point in 1 K steps, the table a user waits for. The
// counter "allocations" is the number of heap allocations per iteration (none is expected for
// the points).
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/QuietStdout.h"
#include "kaldux/eos/n2/Jacobsen.h"
#include "kaldux/fluid/CurveWriter.h"

using namespace kaldux;

namespace {

constexpr double kTriplePoint = 63.151;  // K

// Hands a copy of a result to benchmark::DoNotOptimize: with GCC, that function can clobber
// a double it is given in place.
void observe(double value)
{
  benchmark::DoNotOptimize(value);
}

// U, H, A, G, S, Cv, Cp, sound speed and the pressure derivatives of the saturated liquid at
// 77.355 K (806.08 kg/m3).
void StateAtTV(benchmark::State& state)
{
  Jacobsen n2(kLiquid);
  AllocationCounter count(state);
  for (auto _ : state) {
    n2.temperature(77.355);
    n2.volume(Jacobsen::kMolarMass / 806.08);
    n2.calculate_state_functions();
    observe(n2.soundSpeed);
  }
}
BENCHMARK(StateAtTV);

// V of the liquid at 100 K and 100 bar, from the model's liquid start volume.
void LiquidVolumeAtTP(benchmark::State& state)
{
  Jacobsen n2(kLiquid);
  n2.temperature(100);
  n2.pressure(100);
  {
    AllocationCounter count(state);
    for (auto _ : state) {
      n2.calculate_molar_volume();
      observe(n2.V);
    }
  }
  if (n2.errorflag != 0)
    state.SkipWithError("the volume solve failed");
  state.counters["rho"] = Jacobsen::kMolarMass / n2.V;
  state.counters["iterations"] = n2.volumeSolver->count;
}
BENCHMARK(LiquidVolumeAtTP);

// From the critical point (searched from the model's estimates) down to the triple point in
// steps of 1 K, 28 values a row into an array; a new model object each time.
void SaturationCurve(benchmark::State& state)
{
  CurveArray rows;
  {
    QuietStdout quiet;
    for (auto _ : state) {
      rows.clear();
      Jacobsen n2(kLiquid);
      n2.calculate_saturation_curve("", 2, n2.TcEstimate, -1.0, n2.VcEstimate, n2.VcEstimate,
                                    kTriplePoint, kArrayOutput, "", &rows);
      observe(rows.back());
    }
  }
  state.counters["rows"] = static_cast<double>(rows.size() / 28);
  if (!rows.empty())
    state.counters["last_T"] = rows[rows.size() - 28 + 3];
}
BENCHMARK(SaturationCurve)->Unit(benchmark::kMillisecond);

}  // namespace
