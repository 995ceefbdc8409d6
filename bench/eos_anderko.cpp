// Speed of the Anderko-Pitzer models: the water model (water model 1 of the program), one
// state at given T and V (the state functions of its three terms), the liquid and vapour volume
// solves at given T and P, and the saturation curve of the program's table; and the mixture
// dispersion term of H2O-NaCl-CH4 (its sums of degree 2 to 5 over three mole fractions), to
// fourth order and in fugacity mode, at one temperature and across temperatures (where its
// coefficients are checked anew); and the salt-water-gas model of H2O-NaCl-CH4: a volume solve
// with fugacities and state functions, and its volume check beside Duan's table of that system
// ("table4", 24 states with their reports, the standard output silenced); its curves: the
// liquid-gas isopleth of H2O-NaCl-CH4 (x = 0.94, 0.05, 0.01) over its first 100 points from
// 620 K, started from the correlations, and the H2O-NaCl isotherm at 700 K from the bubble
// point of x = 0.33 to the salt end (into /dev/null). The counter
// "allocations" is the number of heap allocations per iteration (none is expected for the
// points).
#include <benchmark/benchmark.h>

#include "bench/WaterModelBench.h"
#include "kaldux/eos/anderko/Anderko.h"
#include "kaldux/eos/anderko/AnderkoDispersion.h"
#include "kaldux/eos/anderko/AnderkoH2O.h"
#include "kaldux/vle/IFP.h"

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

// The H2O-NaCl-CH4 fluid at 800 K and 1500 bar, x = (0.6791, 0.0209, 0.3): V from the liquid
// start, the fugacities and the state functions.
void SaltWaterGasVolume(benchmark::State& state)
{
  Anderko fluid(kLiquid);
  fluid.setSystemCode(21);
  fluid.composition({0.6791, 0.0209, 0.3});
  fluid.temperature(800);
  fluid.pressure(1500);
  {
    AllocationCounter count(state);
    for (auto _ : state) {
      fluid.calculate_molar_volume();
      fluid.calculate_fugacities();
      fluid.calculate_state_functions();
      observe(fluid.H);
    }
  }
  if (fluid.errorflag != 0)
    state.SkipWithError("the volume solve failed");
  state.counters["V"] = fluid.V;
}
BENCHMARK(SaltWaterGasVolume);

// The "table4" command: 24 volume solves with their state reports, and the file "test" (in
// the working directory).
void SaltWaterGasTable(benchmark::State& state)
{
  Anderko fluid(kLiquid);
  fluid.setSystemCode(21);
  char word[] = "table4";
  char* argv[] = {word};
  QuietStdout quiet;
  for (auto _ : state)
    observe(fluid.doCommandEx(1, argv));
}
BENCHMARK(SaltWaterGasTable)->Unit(benchmark::kMillisecond);

// The liquid-gas isopleth of H2O-NaCl-CH4 from 620 K in 1 K steps (pressure steps where steep)
// up to 686 K: about 100 points, into an array; each run starts anew from the correlations.
void SaltWaterGasIsopleth(benchmark::State& state)
{
  Anderko fluid(kLiquid);
  fluid.setSystemCode(21);
  QuietStdout quiet;
  fluid.useVLE();
  IFP& vle = *fluid.equilibrium();
  CurveArray rows;
  for (auto _ : state) {
    rows.clear();
    fluid.initializeFromTx(620, 0.05, 0.01);
    vle.set_initialization_flag(0);
    vle.first_initialization = 0;
    vle.calculate_an_isopleth(620, 0, nullptr, "", fluid.Tmin, 686, 1, 1e5, 0, 6, &rows);
    observe(static_cast<double>(rows.size()));
  }
  state.counters["points"] = static_cast<double>(rows.size()) / (2 * 3 + 7);
  if (vle.error_flag == kVLENoStartingPoint)
    state.SkipWithError("no first point");
}
BENCHMARK(SaltWaterGasIsopleth)->Unit(benchmark::kMillisecond);

// The H2O-NaCl pressure-composition isotherm at 700 K from the bubble point of x = 0.33.
void SaltWaterIsotherm(benchmark::State& state)
{
  Anderko fluid(kLiquid);
  fluid.setSystemCode(10);
  QuietStdout quiet;
  for (auto _ : state) {
    fluid.calculate_an_isotherm_of_the_binary_system("/dev/null", 1, 0.005, 1, 10000, 700, 25e-6,
                                                     3e-4, 0.33, 1e-6, 0, "");
    observe(fluid.P);
  }
  state.counters["x1"] = fluid.xl[1];  // where the isotherm ended
}
BENCHMARK(SaltWaterIsotherm)->Unit(benchmark::kMillisecond);

}  // namespace
