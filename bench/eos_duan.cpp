// Speed of the Duan-Moller-Weare models: the water model (water model 6 of the program, the 1992
// constants), one state at given T and V, the liquid and vapour volume solves at given T and P,
// and the saturation curve of the program's table; and the water-carbon dioxide binary DMW2, a
// volume solve at given T, P and x followed by the fugacities. The counter "allocations" is the
// number of heap allocations per iteration (none is expected for the points).
#include <benchmark/benchmark.h>

#include "bench/WaterModelBench.h"
#include "kaldux/eos/duan/DMW2.h"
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

// Water-carbon dioxide at 873.15 K, 2000 bar, x(CO2) = 0.5: V from the liquid start, then the
// fugacities.
void BinaryVolumeAndFugacities(benchmark::State& state)
{
  DMW2 binary(kLiquid);
  binary.number_of_components(2);
  binary.add_component("H2O");
  binary.add_component("CO2");
  binary.composition({0.5, 0.5});
  binary.temperature(873.15);
  binary.pressure(2000);
  AllocationCounter count(state);
  for (auto _ : state) {
    binary.calculate_molar_volume();
    binary.calculate_fugacities();
    observe(binary.fugacity[1]);
  }
}
BENCHMARK(BinaryVolumeAndFugacities);

}  // namespace
