#pragma once
// Benchmarks of any one-component fluid model, called by each program's benchmark functions
// with its models and states (StateAtTV<Model>(state, kind, T, V) ...): one state at given T
// and V, the volume solve at given T and P with the fugacities, and a printed comparison with
// the standard output silenced. The counter "allocations" is the number of heap allocations
// per iteration (none is expected for the points). Include it in a program's one source file
// (it brings the counting allocator).
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/QuietStdout.h"
#include "kaldux/fluid/FluidPhase.h"

namespace fluidbench {

// Hands a copy of a result to benchmark::DoNotOptimize: with GCC, that function can clobber
// a double it is given in place.
inline void observe(double value)
{
  benchmark::DoNotOptimize(value);
}

// U, H, A, G, S, Cv, Cp, sound speed and the pressure derivatives at T (K) and V (m3/mol).
template <class Model>
void StateAtTV(benchmark::State& state, int kind, double T, double V)
{
  Model fluid(kind);
  AllocationCounter count(state);
  for (auto _ : state) {
    fluid.temperature(T);
    fluid.volume(V);
    fluid.calculate_state_functions();
    observe(fluid.soundSpeed);
  }
}

// V at T (K) and P (bar) from the kind's default start, and with fugacities the fugacity
// coefficients there. The counter "V" is the volume found (m3/mol).
template <class Model>
void VolumeAtTP(benchmark::State& state, int kind, double T, double P, bool fugacities)
{
  Model fluid(kind);
  fluid.temperature(T);
  fluid.pressure(P);
  {
    AllocationCounter count(state);
    for (auto _ : state) {
      fluid.calculate_molar_volume();
      if (fugacities)
        fluid.calculate_fugacities();
      observe(fluid.V);
    }
  }
  if (fluid.errorflag != 0)
    state.SkipWithError("the volume solve failed");
  state.counters["V"] = fluid.V;
  state.counters["iterations"] = fluid.volumeSolver->count;
}

// A printed comparison print(phase), the standard output silenced; new models each time.
template <class Model>
void Printout(benchmark::State& state, void (*print)(kaldux::FluidPhase*))
{
  QuietStdout quiet;
  for (auto _ : state) {
    Model fluid(kaldux::kLiquid);
    print(&fluid);
    observe(fluid.V);
  }
}

}  // namespace fluidbench
