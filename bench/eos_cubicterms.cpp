// Speed of the cubic terms: one fourth-order evaluation of the Soave attraction Soave1 for 2, 5
// and 10 components (every derivative in T, V and the mole fractions), and a volume solve of
// the phase SRK1 (CO2-CH4, vapour and liquid). The counter "allocations" is the number of heap
// allocations per iteration (none is expected).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "kaldux/eos/cubicterms/SRK1.h"

using namespace kaldux;

namespace {

// Tc (K), Pc (Pa), omega of normal alkanes C1 .. C10.
constexpr double kAlkanes[10][3] = {
    {190.555, 4595000, 0.013}, {305.4, 4820000, 0.105}, {369.95, 4190000, 0.152},
    {425.2, 3750000, 0.193},   {469.7, 3325000, 0.251}, {507.4, 2975000, 0.296},
    {540.3, 2698000, 0.351},   {568.8, 2462000, 0.394}, {594.7, 2250000, 0.444},
    {617.9, 2072000, 0.49}};

void Soave1Calculate4(benchmark::State& state)
{
  const int n = static_cast<int>(state.range(0));
  Soave1 term;
  term.number_of_components(n);
  for (int i = 0; i < n; ++i) {
    const double Tc = kAlkanes[i][0], Pc = kAlkanes[i][1], w = kAlkanes[i][2];
    term.set_ai_parameters(i, 29.550960330236702 * Tc * Tc / Pc, 0.48 + 1.574 * w - 0.176 * w * w,
                           Tc);
    term.set_covolume(i, 0.7205542527619 * Tc / Pc);
  }
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < i; ++j)
      term.set_binary_interaction_kaij(i, j, 0.01 * (i - j));
  for (int i = 0; i < n; ++i)
    term.composition_of_component(i, 1.0 / n);
  term.volume(5e-4);
  double T = 400;
  AllocationCounter allocations(state);
  for (auto _ : state) {
    term.temperature(T);
    term.calculate();
    benchmark::DoNotOptimize(term.derivatives);
    T = T == 400 ? 401 : 400;
  }
}
BENCHMARK(Soave1Calculate4)->Arg(2)->Arg(5)->Arg(10)->ArgName("n");

// Arguments: phase kind.
void SRK1VolumeSolve(benchmark::State& state)
{
  const int kind = static_cast<int>(state.range(0));
  SRK1 phase(kind, 0);
  phase.number_of_components(2);
  phase.add_components({"CO2", "CH4"});
  phase.Vl0 = 4e-5;
  const bool liquid = kind == kLiquid;
  phase.composition({liquid ? 0.9 : 0.3, liquid ? 0.1 : 0.7});
  phase.pressure(100);
  const double T0 = liquid ? 250 : 300;
  double T = T0;
  AllocationCounter allocations(state);
  for (auto _ : state) {
    phase.temperature(T);
    phase.calculate_molar_volume();
    benchmark::DoNotOptimize(phase.V);
    T = T == T0 ? T0 + 1 : T0;
  }
  if (phase.errorflag != 0)
    state.SkipWithError("the volume solve failed");
}
BENCHMARK(SRK1VolumeSolve)->Arg(kVapour)->Arg(kLiquid)->ArgName("kind");

}  // namespace
