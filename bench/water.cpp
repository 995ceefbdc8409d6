// Speed of the reference water model (IAPWS-95), on which every calculation of the program
// runs: one state at given T and V (the state functions), the pressure alone, the fugacities,
// and the volume solve at given T and P on the liquid and the vapour side. The counter
// "allocations" is the number of heap allocations per iteration (none is expected).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "kaldux/water/WagnerPruss.h"

namespace {

std::atomic<long> gAllocations{0};

}  // namespace

// Kept out of line, so that every new and delete of the program goes through them.
__attribute__((noinline)) void* operator new(std::size_t size)
{
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1))
    return p;
  throw std::bad_alloc();
}

__attribute__((noinline)) void operator delete(void* p) noexcept
{
  std::free(p);
}

__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept
{
  std::free(p);
}

using namespace kaldux;

namespace {

constexpr double kM = 0.018015268;  // kg/mol

// Allocations per iteration of the measured loop.
class AllocationCounter {
public:
  explicit AllocationCounter(benchmark::State& state) : state_(state), start_(gAllocations.load()) {}
  ~AllocationCounter()
  {
    const double n = state_.iterations() ? static_cast<double>(state_.iterations()) : 1.0;
    state_.counters["allocations"] = static_cast<double>(gAllocations.load() - start_) / n;
  }

private:
  benchmark::State& state_;
  long start_;
};

// Hands a copy of a result to benchmark::DoNotOptimize: with GCC, that function can clobber
// a double it is given in place.
void observe(double value)
{
  benchmark::DoNotOptimize(value);
}

// Liquid at 500 K and 838.025 kg/m3, vapour at 500 K and 4.532 kg/m3.
double densityOf(int kind)
{
  return kind == kLiquid ? 838.025 : 4.532;
}

// U, H, A, G, S, Cv, Cp, sound speed and the pressure derivatives at (T, V).
void StateAtTV(benchmark::State& state)
{
  const int kind = static_cast<int>(state.range(0));
  WagnerPruss water(kind);
  AllocationCounter count(state);
  for (auto _ : state) {
    water.temperature(500);
    water.volume(kM / densityOf(kind));
    water.calculate_state_functions();
    observe(water.soundSpeed);
  }
}
BENCHMARK(StateAtTV)->Arg(kLiquid)->Arg(kVapour);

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

// V at 500 K and 100 bar (liquid) or 10 bar (vapour), from the kind's default start.
void VolumeAtTP(benchmark::State& state)
{
  const int kind = static_cast<int>(state.range(0));
  WagnerPruss water(kind);
  water.temperature(500);
  water.pressure(kind == kLiquid ? 100 : 10);
  {
    AllocationCounter count(state);
    for (auto _ : state) {
      water.calculate_molar_volume();
      observe(water.V);
    }
  }
  if (water.errorflag != 0)
    state.SkipWithError("the volume solve failed");
  state.counters["rho"] = kM / water.V;
  state.counters["iterations"] = water.volumeSolver->count;
}
BENCHMARK(VolumeAtTP)->Arg(kLiquid)->Arg(kVapour);

}  // namespace
