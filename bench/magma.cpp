// Speed of the water-magma operations on the reference model (IAPWS-95) that the expansion
// panel and the cycles run: the expansion of the panel's default state 3 (steam at 1000 C and
// 200 bar) to 1 bar, and one heating-decompression path from a typical cycle state 3 (water
// from 20 C and 10 bar heated at its volume by its mass of magma at 1200 C) down to 1 bar.
// The counter "rows" is the number of steps of the path. Last, one water-magma cycle per heating
// mode with the console's default inputs, without paths or report, and one point of the
// energy-versus-mass diagram per heating mode (a cycle with its 31 numbers appended to an
// array): a diagram runs 309 of them.
#include <benchmark/benchmark.h>

#include <vector>

#include "kaldux/fluid/CurveWriter.h"
#include "kaldux/magma/WaterMagmaCalculationInfo.h"
#include "kaldux/magma/WaterMagmaCalculationResult.h"
#include "kaldux/water/WagnerPruss.h"

using namespace kaldux;

namespace {

void observe(double value)
{
  benchmark::DoNotOptimize(value);
}

void ExpansionWorkOfSteamAt1000C(benchmark::State& state)
{
  WagnerPruss water(kLiquid);
  water.set_the_phase_as(kVapour);
  water.calculateFromTP(1273.15, 200, 0);
  WaterMagmaCalculationResult r{};
  r.t3 = 1273.15;
  r.s3 = water.S;
  r.u3 = water.U;
  r.h3 = water.H;
  r.v3 = 1e6 * water.V;
  for (auto _ : state) {
    water.prepareExpansionWorkCalculation(1, r);
    water.calculateExpansionWork(r);
    observe(r.wirr);
  }
  state.counters["w_J_g"] = -r.w;
}
BENCHMARK(ExpansionWorkOfSteamAt1000C)->Unit(benchmark::kMillisecond);

void HeatingDecompressionFromACycleState(benchmark::State& state)
{
  WagnerPruss water(kLiquid);
  water.magmaMassRatio = 1;
  water.magmaTemperature = 1473.15;
  water.magmaHeatCapacity = 1200;
  water.magmaLatentHeat = 350e3;
  water.magmaTsol = 1173.15;
  water.magmaTliq = 1473.15;
  water.calculateIsochoricPeakTemperature(293.15, 0, 10, 0, 0, nullptr);
  const double T3 = water.T, V3 = water.V;
  std::vector<double> rows;
  for (auto _ : state) {
    rows.clear();
    water.calculateHeatingDecompression(V3, T3, 273.15, 1473.15, 1e5, kArrayOutput, "", &rows);
    observe(water.endWork);
  }
  state.counters["T3_K"] = T3;
  state.counters["rows"] = static_cast<double>(rows.size() / 13);
  state.counters["endFlag"] = water.endFlag;
  state.counters["crossingFlag"] = water.crossingFlag;
}
BENCHMARK(HeatingDecompressionFromACycleState)->Unit(benchmark::kMillisecond);

// Argument: the heating mode (0 isochoric, 1 isobaric, 2 Wohletz artifice).
WaterMagmaCalculationInfo consoleDefaults(char heatingMode)
{
  WaterMagmaCalculationInfo info;
  info.heatingMode = heatingMode;
  info.setValuesToDefault();
  info.convertToStoredUnits();
  return info;
}

void WaterMagmaCycleWithDefaultInputs(benchmark::State& state)
{
  WagnerPruss water(kLiquid);
  WaterMagmaCalculationInfo info = consoleDefaults(static_cast<char>(state.range(0)));
  WaterMagmaCalculationResult r{};
  for (auto _ : state) {
    r = WaterMagmaCalculationResult{};
    water.calculateWaterMagmaCycle(info, r, 0, 0);
    observe(r.wirr);
  }
  state.counters["T3_K"] = r.t3;
  state.counters["w_J_g"] = -r.w;
  state.counters["failed"] = water.errorflag;
}
BENCHMARK(WaterMagmaCycleWithDefaultInputs)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Argument: the heating mode; the point at the mass ratio 1.
void EnergyDiagramPoint(benchmark::State& state)
{
  WagnerPruss water(kLiquid);
  WaterMagmaCalculationInfo info = consoleDefaults(static_cast<char>(state.range(0)));
  WaterMagmaCalculationResult r{};
  r.graphic = kScriptResultsLog;
  CurveArray points;
  int produced = 0;
  for (auto _ : state) {
    points.clear();
    produced = water.calculateEnergyDiagramPoint(1.0, info, r, &points);
    observe(points.empty() ? 0 : points[4]);
  }
  state.counters["produced"] = produced;
  state.counters["w_J_g"] = points.size() > 4 ? points[4] : 0;
}
BENCHMARK(EnergyDiagramPoint)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
