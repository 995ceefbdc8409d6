#pragma once
// Benchmarks of any water model, instantiated by each program for its models
// (BENCHMARK_TEMPLATE(StateAtTV, Model) ...): one state at given T and V, the volume solve at
// given T and P (those of FluidModelBench.h at the water states), and the saturation curve of
// the program's table. The counter "allocations"
// is the number of heap allocations per iteration (none is expected for the points). Include
// it in a program's one source file (it brings the counting allocator).
#include <benchmark/benchmark.h>

#include "bench/FluidModelBench.h"
#include "kaldux/fluid/CurveWriter.h"
#include "kaldux/fluid/Phase.h"

namespace waterbench {

constexpr double kM = 0.018015268;  // kg/mol

using fluidbench::observe;

// Liquid at 500 K and 838.025 kg/m3, vapour at 500 K and 4.532 kg/m3.
inline double densityOf(int kind)
{
  return kind == kaldux::kLiquid ? 838.025 : 4.532;
}

// U, H, A, G, S, Cv, Cp, sound speed and the pressure derivatives at 500 K and the kind's
// density.
template <class Model>
void StateAtTV(benchmark::State& state)
{
  const int kind = static_cast<int>(state.range(0));
  fluidbench::StateAtTV<Model>(state, kind, 500, kM / densityOf(kind));
}

// V at 500 K and 100 bar (liquid) or 10 bar (vapour), from the kind's default start.
template <class Model>
void VolumeAtTP(benchmark::State& state)
{
  const int kind = static_cast<int>(state.range(0));
  fluidbench::VolumeAtTP<Model>(state, kind, 500, kind == kaldux::kLiquid ? 100 : 10, false);
  state.counters["rho"] = kM / state.counters["V"].value;
  state.counters.erase("V");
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
