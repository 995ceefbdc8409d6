// Speed of the saturation solves on the water-like van der Waals fluid of the tests: the
// saturation pressure at T and the saturation temperature at P from start volumes 1 % off,
// and the whole saturation curve from the critical point down to half the critical
// temperature in 1 K steps (the application's start-up table), in the array form.
//
// A curve from the critical point prints the solver traces that the critical search turns
// on; they go to /dev/null while it is measured, so the figure includes their formatting.
// The downward curve from just below the critical point measures the walk without them.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "kaldux/fluid/CurveWriter.h"
#include "tests/fluid/TestFluids.h"
#include "tests/fluid/VanDerWaalsEquilibria.h"

using namespace kaldux;

namespace {

constexpr double a = testfluids::kWaterA, b = testfluids::kWaterB;
const testfluids::VanDerWaalsCritical kCritical = testfluids::vanDerWaalsCritical(a, b);

// The standard output goes to /dev/null while the object lives.
class QuietStdout {
public:
  QuietStdout()
  {
    std::fflush(stdout);
    saved_ = dup(1);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, 1);
      close(null);
    }
  }
  ~QuietStdout()
  {
    std::fflush(stdout);
    if (saved_ >= 0) {
      dup2(saved_, 1);
      close(saved_);
    }
  }

private:
  int saved_;
};

void SaturationPressure(benchmark::State& state)
{
  const double T = 0.7 * kCritical.Tc;
  const testfluids::Saturation exact = testfluids::vanDerWaalsSaturation(a, b, T);
  testfluids::VanDerWaals fluid;
  fluid.temperature(T);
  for (auto _ : state) {
    fluid.Vl0 = 1.01 * exact.Vl;
    fluid.Vv0 = 0.99 * exact.Vv;
    fluid.calculate_saturation_pressure();
    benchmark::DoNotOptimize(fluid.Vv);
  }
  if (fluid.errorflag != 0)
    state.SkipWithError("the saturation solve failed");
  state.counters["iterations"] = fluid.systemSolver->count;
}
BENCHMARK(SaturationPressure);

void SaturationTemperature(benchmark::State& state)
{
  const double T = 0.7 * kCritical.Tc;
  const testfluids::Saturation exact = testfluids::vanDerWaalsSaturation(a, b, T);
  testfluids::VanDerWaals fluid;
  for (auto _ : state) {
    fluid.Vl0 = 1.01 * exact.Vl;
    fluid.Vv0 = 0.99 * exact.Vv;
    fluid.calculate_saturation_temperature(exact.P, 0.99 * T);
    benchmark::DoNotOptimize(fluid.T);
  }
  if (fluid.errorflag != 0)
    state.SkipWithError("the saturation solve failed");
  state.counters["iterations"] = fluid.systemSolver->count;
}
BENCHMARK(SaturationTemperature);

// From the critical point (searched from 0.95 Tc, 1.05 Vc) down to 0.5 Tc.
void SaturationCurveFromTheCriticalPoint(benchmark::State& state)
{
  size_t rows = 0;
  {
    QuietStdout quiet;
    for (auto _ : state) {
      testfluids::VanDerWaals fluid;
      CurveArray array;
      fluid.calculate_saturation_curve("", 2, 0.95 * kCritical.Tc, -1, 1.05 * kCritical.Vc, 0,
                                       0.5 * kCritical.Tc, kArrayOutput, "", &array);
      rows = array.size() / 28;
      benchmark::DoNotOptimize(array.data());
    }
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(SaturationCurveFromTheCriticalPoint)->Unit(benchmark::kMillisecond);

// The same walk without the traces: from Tc - 0.1 down to 0.5 Tc.
void SaturationCurveWalk(benchmark::State& state)
{
  const double T = kCritical.Tc - 0.1;
  const testfluids::Saturation start = testfluids::vanDerWaalsSaturation(a, b, T);
  size_t rows = 0;
  for (auto _ : state) {
    testfluids::VanDerWaals fluid;
    CurveArray array;
    fluid.calculate_saturation_curve("", 1, T, -1, start.Vl, start.Vv, 0.5 * kCritical.Tc,
                                     kArrayOutput, "", &array);
    rows = array.size() / 28;
    benchmark::DoNotOptimize(array.data());
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(SaturationCurveWalk)->Unit(benchmark::kMillisecond);

}  // namespace
