// Speed of the road of every state given by temperature and pressure, on the van der Waals
// binary of the tests: the volume solve, the state functions and the fugacities. The counter
// "allocations" is the number of heap allocations per iteration (none is expected).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/fluid/TestFluids.h"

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

// V at given T and P, vapour (from R T / P) and liquid (from just above the covolume).
void VolumeSolve(benchmark::State& state)
{
  const int kind = static_cast<int>(state.range(0));
  testfluids::VanDerWaalsBinary fluid(kind);
  fluid.temperature(400);
  fluid.pressure(kind == kLiquid ? 200 : 20);
  fluid.calculate_molar_volume();
  {
    AllocationCounter count(state);
    for (auto _ : state) {
      fluid.calculate_molar_volume();
      benchmark::DoNotOptimize(fluid.V);
    }
  }
  if (fluid.errorflag != 0)
    state.SkipWithError("the volume solve failed");
  state.counters["iterations"] = fluid.volumeSolver->count;
}
BENCHMARK(VolumeSolve)->Arg(kVapour)->Arg(kLiquid);

void StateFunctions(benchmark::State& state)
{
  testfluids::VanDerWaalsBinary fluid(kVapour);
  fluid.calculateFromTP(400, 20, 0);
  AllocationCounter count(state);
  for (auto _ : state) {
    fluid.calculate_state_functions();
    benchmark::DoNotOptimize(fluid.Cp);
  }
}
BENCHMARK(StateFunctions);

void Fugacities(benchmark::State& state)
{
  testfluids::VanDerWaalsBinary fluid(kVapour);
  fluid.calculateFromTP(400, 20, 0);
  AllocationCounter count(state);
  for (auto _ : state) {
    fluid.calculate_fugacities();
    benchmark::DoNotOptimize(fluid.dfugacitydx[1][0]);
  }
}
BENCHMARK(Fugacities);

// The whole state from T and P: solve, fugacities and state functions.
void StateFromTP(benchmark::State& state)
{
  testfluids::VanDerWaalsBinary fluid(kVapour);
  AllocationCounter count(state);
  for (auto _ : state) {
    fluid.calculateFromTP(400, 20, 0);
    benchmark::DoNotOptimize(fluid.H);
  }
}
BENCHMARK(StateFromTP);

}  // namespace
