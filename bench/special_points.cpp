// Speed of the special-point searches of binary critical curves on the water-like and CO2-like
// van der Waals binary of the tests:
// - the mathematical double point in k01 from a start 0.1 K and 0.0001 in x1 away from it
//   (k01 = 0.1135949, T = 411.684 K): four nested secant solves, the longest wait of the
//   double-point, step-point and G4-point tools. Its report goes to /dev/null while measured;
// - the tricritical point of the water-like binary whose second component's a is 2 % larger
//   (k01 = 0.5): the critical curve from the component-0 end to its first unstable point (51
//   points), then G5x = 0 in x1 around G4 searches in l01, each around critical-point solves
//   (l01 = -1.2205823, T = 836.296 K): the longest wait of the mixture phase behaviour. It writes
//   the empty curve file "tata.res" into a temporary working directory.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "bench/QuietStdout.h"
#include "kaldux/fluid/CriticalBlock.h"
#include "tests/vle/MixtureFluids.h"

using namespace kaldux;

namespace {

void MathematicalDoublePoint(benchmark::State& state)
{
  QuietStdout quiet;
  short status = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto f = mixturefluids::waterCO2(kVapour, 0.11359);
    setBinaryComposition(*f, 0.512);
    f->temperature(411.6);
    f->volume(72.8e-6);
    state.ResumeTiming();
    f->search_a_mathematical_double_point(0, 0.11359);
    status = f->errorflag;
    benchmark::DoNotOptimize(f->par1Previous);
  }
  if (status != 0)
    state.SkipWithError("no double point");
}

void TricriticalPoint(benchmark::State& state)
{
  QuietStdout quiet;
  namespace fs = std::filesystem;
  const fs::path previous = fs::current_path();
  const fs::path dir =
      fs::temp_directory_path() / ("tavol-bench-" + std::to_string(std::random_device{}()));
  fs::create_directories(dir);
  fs::current_path(dir);
  mixturefluids::Component second = mixturefluids::kWaterLike;
  second.a *= 1.02;
  short status = 0;
  for (auto _ : state) {
    state.PauseTiming();
    mixturefluids::VanDerWaalsMixture f({mixturefluids::kWaterLike, second}, kVapour, 0.5);
    f.temperature(mixturefluids::kWaterLike.Tc());
    f.volume(mixturefluids::kWaterLike.Vc());
    state.ResumeTiming();
    f.search_the_tricritical_point(1, 0.01, kCriticalCurveFromComponent0);
    status = f.errorflag;
    benchmark::DoNotOptimize(f.par1);
  }
  fs::current_path(previous);
  std::error_code ec;
  fs::remove_all(dir, ec);
  if (status != 0)
    state.SkipWithError("no tricritical point");
}

}  // namespace

BENCHMARK(MathematicalDoublePoint)->Unit(benchmark::kMillisecond);
BENCHMARK(TricriticalPoint)->Unit(benchmark::kMillisecond);
