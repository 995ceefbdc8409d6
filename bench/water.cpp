// Speed of the reference water model (IAPWS-95), on which every calculation of the program
// runs: one state at given T and V (the state functions), the pressure alone, the fugacities,
// the volume solve at given T and P on the liquid and the vapour side, the saturation state
// at given T and at given P, and the whole saturation curve of the program's table. For the
// other water models the user can choose, one state and the volume solves. The
// counter "allocations" is the number of heap allocations per iteration (none is expected
// for the points).
#include <algorithm>

#include <benchmark/benchmark.h>

#include "bench/WaterModelBench.h"
#include "kaldux/water/HGK.h"
#include "kaldux/water/Hill.h"
#include "kaldux/water/Keenan.h"
#include "kaldux/water/Saul.h"
#include "kaldux/water/WagnerPruss.h"

using namespace kaldux;
using namespace waterbench;

namespace {

BENCHMARK_TEMPLATE(StateAtTV, WagnerPruss)->Arg(kLiquid)->Arg(kVapour);
BENCHMARK_TEMPLATE(StateAtTV, Hill)->Arg(kLiquid)->Arg(kVapour);
BENCHMARK_TEMPLATE(StateAtTV, Saul)->Arg(kLiquid)->Arg(kVapour);
BENCHMARK_TEMPLATE(StateAtTV, HGK)->Arg(kLiquid)->Arg(kVapour);
BENCHMARK_TEMPLATE(StateAtTV, Keenan)->Arg(kLiquid)->Arg(kVapour);

void PressureAtTV(benchmark::State& state)
{
  WagnerPruss water(kLiquid);
  AllocationCounter count(state);
  for (auto _ : state) {
    water.temperature(500);
    water.volume(kM / 838.025);
    water.calculate_pressure();
    observe(water.P);
  }
}
BENCHMARK(PressureAtTV);

void FugacitiesAtTV(benchmark::State& state)
{
  WagnerPruss water(kLiquid);
  AllocationCounter count(state);
  for (auto _ : state) {
    water.temperature(500);
    water.volume(kM / 838.025);
    water.calculate_fugacities();
    observe(water.fugacity[0]);
  }
}
BENCHMARK(FugacitiesAtTV);

BENCHMARK_TEMPLATE(VolumeAtTP, WagnerPruss)->Arg(kLiquid)->Arg(kVapour);
BENCHMARK_TEMPLATE(VolumeAtTP, Hill)->Arg(kLiquid)->Arg(kVapour);
BENCHMARK_TEMPLATE(VolumeAtTP, Saul)->Arg(kLiquid)->Arg(kVapour);
BENCHMARK_TEMPLATE(VolumeAtTP, HGK)->Arg(kLiquid)->Arg(kVapour);
BENCHMARK_TEMPLATE(VolumeAtTP, Keenan)->Arg(kLiquid)->Arg(kVapour);

// V where the root must be checked against the model's spinodals (near the critical density):
// liquid at 640 K and 200 bar, vapour at 640 K and 203 bar; and a liquid below its spinodal
// (500 K, -1000 bar), which fails after the restarts.
void VolumeNearTheSpinodals(benchmark::State& state)
{
  const int which = static_cast<int>(state.range(0));
  WagnerPruss water(which == 1 ? kVapour : kLiquid);
  water.temperature(which == 2 ? 500 : 640);
  water.pressure(which == 0 ? 200 : which == 1 ? 203 : -1000);
  for (auto _ : state) {
    water.calculate_molar_volume();
    observe(water.V);
  }
  if (water.errorflag != (which == 2 ? 1 : 0))
    state.SkipWithError("the volume solve did not end as it should");
  state.counters["errorflag"] = water.errorflag;
}
BENCHMARK(VolumeNearTheSpinodals)->Arg(0)->Arg(1)->Arg(2);

// Saturation at T (K): start volumes from the water fits, the solve for both volumes, and the
// enthalpy of vaporisation.
void SaturationPressureAtT(benchmark::State& state)
{
  const double T = static_cast<double>(state.range(0));
  WagnerPruss water(kLiquid);
  {
    AllocationCounter count(state);
    for (auto _ : state) {
      water.calculateTheSaturationPressure(T);
      observe(water.P);
    }
  }
  if (water.errorflag != 0)
    state.SkipWithError("the saturation solve failed");
  state.counters["P_bar"] = 1e-5 * water.P;
  state.counters["iterations"] = water.systemSolver->count;
}
BENCHMARK(SaturationPressureAtT)->Arg(300)->Arg(450)->Arg(600)->Unit(benchmark::kMicrosecond);

// Saturation at P (bar): fitted start values, the solve for T and both volumes, and the
// enthalpy of vaporisation.
void SaturationTemperatureAtP(benchmark::State& state)
{
  const double P = static_cast<double>(state.range(0));
  WagnerPruss water(kLiquid);
  {
    AllocationCounter count(state);
    for (auto _ : state) {
      water.calculateTheSaturationTemperature(P, 0);
      observe(water.T);
    }
  }
  if (water.errorflag != 0)
    state.SkipWithError("the saturation solve failed");
  state.counters["T_K"] = water.T;
  state.counters["iterations"] = water.systemSolver->count;
}
BENCHMARK(SaturationTemperatureAtP)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// IAPWS-95 counting its pressure evaluations.
class CountedWater : public WagnerPruss {
public:
  using WagnerPruss::WagnerPruss;
  void calculate_pressure() override
  {
    ++pressures;
    WagnerPruss::calculate_pressure();
  }
  long pressures = 0;
};

// Saturation at T 1e-6 K below IAPWS-95's critical temperature (and 1.1e-6 K, in turn, so that
// no outcome kept for the last temperature serves the next), where the phases' Gibbs energies
// differ by less than their rounding and the saturation is Maxwell's equal areas on the loop of
// the isotherm: its time and "pressures", the pressure evaluations per solve, the other
// starts' that fail before it included (the A_VV of its scan and spinodals not).
void SaturationNextToTheCriticalPoint(benchmark::State& state)
{
  CountedWater water(kLiquid);
  long solves = 0;
  for (auto _ : state) {
    water.solveSaturationAtT(WaterEOS::kTc - (solves++ % 2 ? 1.1e-6 : 1e-6));
    observe(water.P);
    if (water.errorflag != 0) {
      state.SkipWithError("the saturation solve failed");
      break;
    }
  }
  state.counters["P_bar"] = 1e-5 * water.P;
  state.counters["pressures"] = static_cast<double>(water.pressures) / std::max(solves, 1L);
}
BENCHMARK(SaturationNextToTheCriticalPoint)->Unit(benchmark::kMillisecond);

BENCHMARK_TEMPLATE(SaturationCurve, WagnerPruss)->Unit(benchmark::kMillisecond);

}  // namespace
