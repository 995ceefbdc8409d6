#pragma once
// Counting allocator of a benchmark program: include it in the program's one source file.
// Every new and delete of the program goes through the replacements below, and an
// AllocationCounter around a measured loop reports the allocations per iteration.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace benchalloc {

inline std::atomic<long> gAllocations{0};

}  // namespace benchalloc

// Kept out of line, so that every new and delete of the program goes through them.
__attribute__((noinline)) void* operator new(std::size_t size)
{
  benchalloc::gAllocations.fetch_add(1, std::memory_order_relaxed);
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

// Allocations per iteration of the measured loop, as the counter "allocations".
class AllocationCounter {
public:
  explicit AllocationCounter(benchmark::State& state)
      : state_(state), start_(benchalloc::gAllocations.load())
  {
  }
  ~AllocationCounter()
  {
    const double n = state_.iterations() ? static_cast<double>(state_.iterations()) : 1.0;
    state_.counters["allocations"] =
        static_cast<double>(benchalloc::gAllocations.load() - start_) / n;
  }

private:
  benchmark::State& state_;
  long start_;
};
