// Speed of the Gibbs-energy transect of the water-like and CO2-like van der Waals binary of the
// tests as a liquid at 400 K and 300 bar: 1001 compositions, each a volume solve, fugacities,
// state functions and the fourth-order critical block, written to "gibbsb" in a temporary
// directory.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/vle/MixtureFluids.h"

using namespace kaldux;

namespace {

void GibbsTransect400K300Bar(benchmark::State& state)
{
  const std::filesystem::path previous = std::filesystem::current_path();
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tavol-bench-transect-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);
  for (auto _ : state) {
    state.PauseTiming();
    auto f = mixturefluids::waterCO2(kLiquid);
    state.ResumeTiming();
    f->calculateGibbsTransect2(400, 300, "b");
    if (f->errorflag != 0)
      state.SkipWithError("no transect");
    benchmark::DoNotOptimize(f->G);
  }
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(dir);
  state.counters["rows"] = 1001;
}

}  // namespace

BENCHMARK(GibbsTransect400K300Bar)->Unit(benchmark::kMillisecond);
