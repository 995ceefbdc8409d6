#pragma once
// Benchmarks of any water model, instantiated by each program for its models
// (BENCHMARK_TEMPLATE(StateAtTV, Model) ...): one state at given T and V, the volume solve at
// given T and P, and the saturation curve of the program's table. The counter "allocations"
// is the number of heap allocations per iteration (none is expected for the points). Include
// it in a program's one source file (it brings the counting allocator).
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/QuietStdout.h"
#include "kaldux/fluid/CurveWriter.h"
#include "kaldux/fluid/Phase.h"

namespace waterbench {

constexpr double kM = 0.018015268;  // kg/mol

// Hands a copy of a result to benchmark::DoNotOptimize: with GCC, that function can clobber
// a double it is given in place.
inline void observe(double value)
{
  benchmark::DoNotOptimize(value);
}

// Liquid at 500 K and 838.025 kg/m3, vapour at 500 K and 4.532 kg/m3.
inline double densityOf(int kind)
{
  return kind == kaldux::kLiquid ? 838.025 : 4.532;
}

// U, H, A, G, S, Cv, Cp, sound speed and the pressure derivatives at (T, V).
template <class Model>
void StateAtTV(benchmark::State& state)
{
  const int kind = static_cast<int>(state.range(0));
  Model water(kind);
  AllocationCounter count(state);
  for (auto _ : state) {
    water.temperature(500);
    water.volume(kM / densityOf(kind));
    water.calculate_state_functions();
    observe(water.soundSpeed);
  }
}

// V at 500 K and 100 bar (liquid) or 10 bar (vapour), from the kind's default start.
template <class Model>
void VolumeAtTP(benchmark::State& state)
{
  const int kind = static_cast<int>(state.range(0));
  Model water(kind);
  water.temperature(500);
  water.pressure(kind == kaldux::kLiquid ? 100 : 10);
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

// The program's saturation table: from the critical point (searched from the model's
// estimates) down to its lowest curve temperature in steps of 1 K, 28 values a row into an
// array; a new model object each time, as the program builds it.
template <class Model>
void SaturationCurve(benchmark::State& state)
{
  kaldux::CurveArray rows;
  {
    QuietStdout quiet;
    for (auto _ : state) {
      rows.clear();
      Model water(kaldux::kLiquid);
      water.calculate_saturation_curve("", 2, water.TcEstimate, -1.0, water.VcEstimate,
                                       water.VcEstimate, water.Tmin, kaldux::kArrayOutput, "",
                                       &rows);
      observe(rows.back());
    }
  }
  state.counters["rows"] = static_cast<double>(rows.size() / 28);
}

}  // namespace waterbench
