// Speed of the Raoult-law equilibria that start every equation-of-state equilibrium: the
// isothermal flash, the bubble pressure at given T and the bubble temperature at given P of an
// equimolar CO2-CH4 mixture at 250 K (flash at 40 bar, bubble point near 104.9 bar).
#include <benchmark/benchmark.h>

#include "kaldux/vle/IdealMixture.h"

using namespace kaldux;

namespace {

void Raoult(benchmark::State& state, short code, double T, double P_bar)
{
  IdealMixture v;
  v.number_of_components(2);
  v.add_components({"CO2", "CH4"});
  v.bulk_composition({0.5, 0.5});
  v.set_type_of_problem(code);
  v.set_the_temperature(T);
  v.set_the_pressure(P_bar);
  v.set_the_vaporization_ratio(0);
  for (auto _ : state) {
    v.calculateVLE();
    benchmark::DoNotOptimize(v.x[0]);
  }
  if (v.error_flag != 0)
    state.SkipWithError("no solution");
  state.counters["iterations"] = v.muller->count;
}

void RaoultFlash(benchmark::State& state)
{
  Raoult(state, 12, 250, 40);
}
void RaoultBubblePressure(benchmark::State& state)
{
  Raoult(state, 13, 250, 0);
}
void RaoultBubbleTemperature(benchmark::State& state)
{
  Raoult(state, 23, 0, 104.9096);
}

}  // namespace

BENCHMARK(RaoultFlash);
BENCHMARK(RaoultBubblePressure);
BENCHMARK(RaoultBubbleTemperature);
