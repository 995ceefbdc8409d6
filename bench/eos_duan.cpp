// Speed of the Duan-Moller-Weare water model (water model 6 of the program, the 1992
// constants): one state at given T and V, the liquid and vapour volume solves at given T and P,
// and the saturation curve of the program's table. The counter "allocations" is the number of
// heap allocations per iteration (none is expected for the points).
#include <benchmark/benchmark.h>

#include "bench/WaterModelBench.h"
#include "kaldux/eos/duan/DuanH2O.h"

using namespace kaldux;
using namespace waterbench;

namespace {

// The model as the program builds it, by its phase kind alone.
struct DuanWater : DuanH2O {
  explicit DuanWater(int kind) : DuanH2O(kind, 0) {}
};

BENCHMARK_TEMPLATE(StateAtTV, DuanWater)->Arg(kLiquid)->Arg(kVapour);
BENCHMARK_TEMPLATE(VolumeAtTP, DuanWater)->Arg(kLiquid)->Arg(kVapour);
BENCHMARK_TEMPLATE(SaturationCurve, DuanWater)->Unit(benchmark::kMillisecond);

}  // namespace
