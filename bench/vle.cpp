// Speed of mixture phase behaviour:
// - the Raoult-law equilibria that start every equation-of-state equilibrium: the isothermal
//   flash, the bubble pressure at given T and the bubble temperature at given P of an equimolar
//   CO2-CH4 mixture at 250 K (flash at 40 bar, bubble point near 104.9 bar);
// - the whole critical curve of the water-like and CO2-like van der Waals binary of the tests
//   from the water-like end (x1 steps of 0.005, about 215 rows), in the array form. The pure
//   search leaves the solver's iteration trace on: it goes to /dev/null while measured;
// - the pressure-composition isotherm of that binary at 400 K from the pure water-like saturation
//   ("bino", written to /dev/null) and its bubble isopleth at x1 = 0.1 from 400 K in 1 K steps to
//   the mixture critical point (about 220 rows, array form).
#include <benchmark/benchmark.h>

#include "bench/QuietStdout.h"
#include "kaldux/fluid/CurveWriter.h"
#include "kaldux/vle/IdealMixture.h"
#include "tests/vle/MixtureFluids.h"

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

void CriticalCurveFromWaterEnd(benchmark::State& state)
{
  QuietStdout quiet;
  size_t rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto f = mixturefluids::waterCO2();
    f->temperature(650);
    f->volume(9.5e-5);
    CurveArray a;
    a.reserve(16 * 256);
    state.ResumeTiming();
    f->calculate_the_critical_curve(nullptr, kCriticalCurveFromComponent0, 1, -1, 0.005, 1e-6,
                                    -1, kArrayOutput, "", &a);
    rows = a.size() / 16;
    benchmark::DoNotOptimize(a.data());
  }
  state.counters["rows"] = static_cast<double>(rows);
}

void BinaryIsotherm400K(benchmark::State& state)
{
  const testfluids::Saturation s = testfluids::vanDerWaalsSaturation(
      mixturefluids::kWaterLike.a, mixturefluids::kWaterLike.b, 400);
  for (auto _ : state) {
    state.PauseTiming();
    auto f = mixturefluids::waterCO2();
    state.ResumeTiming();
    f->calculate_an_isotherm_of_the_binary_system("/dev/null", 1, 0.01, 1.0, 10000.0, 400, s.Vl,
                                                  s.Vv, 0, 0, kIgorText, "");
    benchmark::DoNotOptimize(f->P);
  }
}

void BubbleIsopleth(benchmark::State& state)
{
  size_t rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto f = mixturefluids::waterCO2();
    CurveArray a;
    a.reserve(8 * 256);
    state.ResumeTiming();
    f->calculate_an_isopleth(400, 43.1953e-6, 296.394e-6, 0.1, 0.642269, 1e9, 1, 1e5, 2,
                             kArrayOutput, "", &a);
    rows = a.size() / 8;
    benchmark::DoNotOptimize(a.data());
  }
  state.counters["rows"] = static_cast<double>(rows);
}

}  // namespace

BENCHMARK(BinaryIsotherm400K)->Unit(benchmark::kMillisecond);
BENCHMARK(BubbleIsopleth)->Unit(benchmark::kMillisecond);
BENCHMARK(CriticalCurveFromWaterEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(RaoultFlash);
BENCHMARK(RaoultBubblePressure);
BENCHMARK(RaoultBubbleTemperature);
