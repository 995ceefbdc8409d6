// Cost of the digits a report holds on the reference water model (IAPWS-95): the rounding of
// dP/dV measured at the state over its 48 neighbours (roundingOfdPdV), Cv's rounding
// (roundingOfCv), the saturated pair's errors (saturatedErrors), and the console's whole state
// report, which takes them, against one evaluation of the state. States: a liquid far from
// the critical point (500 K, 838.025 kg/m3), a dense cold liquid whose terms cancel (300.5 K,
// 20 cm3/mol), and the critical isochore 1e-7 K above Tc.
#include <benchmark/benchmark.h>

#include "bench/FluidModelBench.h"
#include "kaldux/fluid/CriticalLimit.h"
#include "kaldux/fluid/SaturatedDigits.h"
#include "kaldux/water/WagnerPruss.h"

using namespace kaldux;
using fluidbench::observe;

namespace {

struct State {
  double T, V;  // K, m3/mol
};
constexpr State kStates[] = {
    {500, 0.018015268 / 838.025}, {300.5, 20e-6}, {647.0960001, 55.94804286188447e-6}};

void setUp(WagnerPruss& water, int index)
{
  water.temperature(kStates[index].T);
  water.volume(kStates[index].V);
  water.calculate_pressure();
  water.calculate_state_functions();
}

void StateFunctions(benchmark::State& state)
{
  WagnerPruss water(kLiquid);
  setUp(water, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    water.calculate_state_functions();
    observe(water.dPdV);
  }
}
BENCHMARK(StateFunctions)->DenseRange(0, 2);

void RoundingOfdPdV(benchmark::State& state)
{
  WagnerPruss water(kLiquid);
  setUp(water, static_cast<int>(state.range(0)));
  double error = 0;
  for (auto _ : state) {
    error = roundingOfdPdV(water);
    observe(error);
  }
  state.counters["error"] = error;
}
BENCHMARK(RoundingOfdPdV)->DenseRange(0, 2);

void RoundingOfCv(benchmark::State& state)
{
  WagnerPruss water(kLiquid);
  setUp(water, static_cast<int>(state.range(0)));
  for (auto _ : state)
    observe(roundingOfCv(water, water.Cv));
}
BENCHMARK(RoundingOfCv)->DenseRange(0, 2);

// The state report of the consoles' TV and TP commands (TP: a volume solved from P).
void StateReport(benchmark::State& state)
{
  WagnerPruss water(kLiquid);
  setUp(water, static_cast<int>(state.range(0)));
  const double volumeRounding = state.range(1) ? roundingOfVolumeSolvedAtP(water) : 0;
  QuietStdout quiet;
  for (auto _ : state)
    water.dump(volumeRounding);
}
BENCHMARK(StateReport)->ArgsProduct({{0, 1, 2}, {0, 1}});

// The saturated pair 1 K and 1e-4 K below Tc, and at 500 K.
void SaturatedErrors(benchmark::State& state)
{
  constexpr double kT[] = {500, 646.096, 647.0959};
  WagnerPruss water(kLiquid);
  {
    QuietStdout quiet;
    water.calculateTheSaturationPressure(kT[state.range(0)]);
  }
  if (water.errorflag != 0) {
    state.SkipWithError("no saturation");
    return;
  }
  for (auto _ : state)
    observe(saturatedErrors(water).Vv);
}
BENCHMARK(SaturatedErrors)->DenseRange(0, 2);

}  // namespace
