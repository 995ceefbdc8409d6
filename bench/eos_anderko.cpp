// Speed of the Anderko-Pitzer water model (water model 1 of the program): one state at given
// T and V (the state functions of its three terms), the liquid and vapour volume solves at
// given T and P, and the saturation curve of the program's table. The counter "allocations" is
// the number of heap allocations per iteration (none is expected for the points).
#include <benchmark/benchmark.h>

#include "bench/WaterModelBench.h"
#include "kaldux/eos/anderko/AnderkoH2O.h"

using namespace kaldux;
using namespace waterbench;

namespace {

BENCHMARK_TEMPLATE(StateAtTV, AnderkoH2O)->Arg(kLiquid)->Arg(kVapour);
BENCHMARK_TEMPLATE(VolumeAtTP, AnderkoH2O)->Arg(kLiquid)->Arg(kVapour);
BENCHMARK_TEMPLATE(SaturationCurve, AnderkoH2O)->Unit(benchmark::kMillisecond);

}  // namespace
