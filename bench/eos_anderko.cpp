// Speed of the Anderko-Pitzer models: the water model (water model 1 of the program), one
// state at given T and V (the state functions of its three terms), the liquid and vapour volume
// solves at given T and P, and the saturation curve of the program's table; and the mixture
// dispersion term of H2O-NaCl-CH4 (its sums of degree 2 to 5 over three mole fractions), to
// fourth order and in fugacity mode, at one temperature and across temperatures (where its
// coefficients are checked anew). The counter "allocations" is the number of heap allocations
// per iteration (none is expected for the points).
#include <benchmark/benchmark.h>

#include "bench/WaterModelBench.h"
#include "kaldux/eos/anderko/AnderkoDispersion.h"
#include "kaldux/eos/anderko/AnderkoH2O.h"

using namespace kaldux;
using namespace waterbench;

namespace {

BENCHMARK_TEMPLATE(StateAtTV, AnderkoH2O)->Arg(kLiquid)->Arg(kVapour);
BENCHMARK_TEMPLATE(VolumeAtTP, AnderkoH2O)->Arg(kLiquid)->Arg(kVapour);
BENCHMARK_TEMPLATE(SaturationCurve, AnderkoH2O)->Unit(benchmark::kMillisecond);

// The H2O-NaCl-CH4 dispersion term at 800 K, 5e-5 m3/mol, x = (0.8, 0.02, 0.18).
struct SalineDispersion {
  SalineDispersion()
  {
    term.setSystemCode(21);
    term.number_of_components(3);
    term.composition({0.8, 0.02, 0.18});
    term.temperature(800);
    term.volume(5e-5);
  }
  AnderkoDispersion term;
};

// An evaluation of the term; argument 1: a new temperature at every evaluation (800 K and
// 800.5 K in turn).
template <void (Interaction::*Evaluate)()>
void Dispersion(benchmark::State& state)
{
  SalineDispersion s;
  const bool newTemperature = state.range(0) != 0;
  AllocationCounter count(state);
  int k = 0;
  for (auto _ : state) {
    if (newTemperature)
      s.term.temperature(800 + 0.5 * (++k & 1));
    (s.term.*Evaluate)();
    observe(s.term.derivatives[kA]);
  }
}
// to fourth order, and in fugacity mode
BENCHMARK_TEMPLATE(Dispersion, &Interaction::calculate)->Arg(0)->Arg(1);
BENCHMARK_TEMPLATE(Dispersion, &Interaction::calculate_fugacities)->Arg(0)->Arg(1);

}  // namespace
