// Time to compute one curve of the metastable curve list on the reference water model, for
// each of the twelve curve types at the value its choice puts into the curve window, without
// (0) and with (1) the biphasic option; the saturation table is traced once beforehand. The
// counter "rows" is the number of rows of the curve (both branches).
#include <benchmark/benchmark.h>

#include "bench/QuietStdout.h"
#include "gui/app/MetastableCurveList.h"
#include "gui/app/SharedTables.h"
#include "kaldux/water/WagnerPruss.h"

namespace {

const tavol::SharedTables& tables()
{
  static const tavol::SharedTables traced = [] {
    QuietStdout quiet;
    tavol::SharedTables t;
    kaldux::WagnerPruss water(kaldux::kLiquid);
    tavol::traceWaterModelTables(water, t);
    return t;
  }();
  return traced;
}

void MetastableCurve(benchmark::State& state)
{
  const int type = static_cast<int>(state.range(0));
  const bool biphasic = state.range(1) != 0;
  const double value = tavol::metaCurveTypes()[static_cast<std::size_t>(type)].value;
  const tavol::SharedTables& t = tables();
  kaldux::WagnerPruss model(kaldux::kLiquid);
  tavol::MetaCurveComputation computed;
  {
    QuietStdout quiet;
    for (auto _ : state) {
      computed = tavol::computeMetastableCurve(model, t, type, value, biphasic);
      benchmark::DoNotOptimize(computed.curve);
    }
  }
  if (!computed.curve) {
    state.SkipWithError(computed.message.c_str());
    return;
  }
  const std::size_t stride =
      tavol::columnMap(*tavol::curveFamilyOfType(type)).stride;
  const std::size_t numbers =
      computed.curve->liquid.size() + (computed.curve->vapour ? computed.curve->vapour->size() : 0);
  state.counters["rows"] = static_cast<double>(numbers / stride);
}
BENCHMARK(MetastableCurve)
    ->ArgsProduct({benchmark::CreateDenseRange(0, tavol::kMetaCurveTypeCount - 1, 1), {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
