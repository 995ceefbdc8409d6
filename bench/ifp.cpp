// Speed of the equation-of-state equilibrium on the CO2-like and CH4-like van der Waals mixture
// of the tests (k = l = 0):
// - one flash of z(CO2) = 0.85 at 250 K and 40 bar from Raoult's law (the reference flash of
//   the tests), the solve a user waits for at every point of a data file;
// - the composition sweep of bubble points at 250 K from x(CO2) = 0.7 in steps of 0.01 towards
//   pure CO2 (about 48 rows), written to /dev/null, until the halved steps crowd the pure
//   component;
// - the bubble line of z(CO2) = 0.85 from 250 K in steps of 1 K to the critical region near
//   290 K and 74 bar, where its steps fail (array form);
// - the ternary diagram of the CO2-like, CH4-like and C3H8-like mixture at 250 K and 40 bar
//   towards CH4 in steps of 0.02 from the tie line of the bulk (0.68, 0.24, 0.08), tie line by
//   tie line (about 60) into "terBench" in a temporary directory.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/QuietStdout.h"
#include "kaldux/vle/IFP.h"
#include "tests/vle/MixtureFluids.h"

using namespace kaldux;

namespace {

struct Pair {
  mixturefluids::VanDerWaalsMixture liquid{
      {mixturefluids::kCO2Like, mixturefluids::kCH4Like}, kLiquid, 0, 0};
  mixturefluids::VanDerWaalsMixture vapour{
      {mixturefluids::kCO2Like, mixturefluids::kCH4Like}, kVapour, 0, 0};
  IFP e{liquid, vapour};
  Pair()
  {
    e.number_of_components(2);
    e.add_components({"CO2", "CH4"});
  }
};

void IFPFlash(benchmark::State& state)
{
  Pair p;
  p.e.bulk_composition({0.85, 0.15});
  p.e.set_type_of_problem(12);
  p.e.set_the_temperature(250);
  p.e.set_the_pressure(40);
  for (auto _ : state) {
    p.e.calculateVLE(2);
    benchmark::DoNotOptimize(p.e.nV);
  }
  if (p.e.error_flag != 0)
    state.SkipWithError("no solution");
  state.counters["iterations"] = p.e.newton->count;
}

void IFPBubbleSweep(benchmark::State& state)
{
  QuietStdout quiet;
  for (auto _ : state) {
    state.PauseTiming();
    Pair p;
    state.ResumeTiming();
    p.e.VLE::calculate_an_isotherm_of_the_binary_system("/dev/null", 250, 0.7, 0.01, 0, 0, "B");
    benchmark::DoNotOptimize(p.e.P);
  }
}

void IFPBubbleLine(benchmark::State& state)
{
  QuietStdout quiet;
  size_t rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Pair p;
    p.e.bulk_composition({0.85, 0.15});
    CurveArray a;
    a.reserve(11 * 256);
    state.ResumeTiming();
    p.e.calculate_an_isopleth(250, 0, nullptr, "", 200, 400, 1, 1e5, 0, 6, &a);
    rows = a.size() / 11;
    benchmark::DoNotOptimize(a.data());
  }
  state.counters["rows"] = static_cast<double>(rows);
}

void IFPTernaryDiagram(benchmark::State& state)
{
  QuietStdout quiet;
  const std::filesystem::path previous = std::filesystem::current_path();
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tavol-bench-ifp";
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);
  for (auto _ : state) {
    state.PauseTiming();
    mixturefluids::VanDerWaalsMixture liquid(
        {mixturefluids::kCO2Like, mixturefluids::kCH4Like, mixturefluids::kC3H8Like}, kLiquid, 0,
        0);
    mixturefluids::VanDerWaalsMixture vapour(
        {mixturefluids::kCO2Like, mixturefluids::kCH4Like, mixturefluids::kC3H8Like}, kVapour, 0,
        0);
    IFP e(liquid, vapour);
    e.number_of_components(3);
    e.add_components({"CO2", "CH4", "C3H8"});
    e.x_start = {0.717, 0.167, 0.116};
    e.y_start = {0.642, 0.313, 0.045};
    state.ResumeTiming();
    e.calculate_an_isobaric_isothermal_diagram(250, 40, 0.02, "Bench", 1);
    benchmark::DoNotOptimize(e.x[0]);
  }
  std::ifstream written("terBench");
  int lines = 0;
  for (std::string line; std::getline(written, line);)
    ++lines;
  state.counters["tie lines"] = lines - 4;  // IGOR, WAVES, BEGIN and END
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK(IFPTernaryDiagram)->Unit(benchmark::kMillisecond);
BENCHMARK(IFPBubbleLine)->Unit(benchmark::kMillisecond);
BENCHMARK(IFPFlash)->Unit(benchmark::kMicrosecond);
BENCHMARK(IFPBubbleSweep)->Unit(benchmark::kMillisecond);
