// Speed of the expansion panel's calculation on the reference water model (no tables, no
// window): state 3, its expansion by the library, the spinodal point and the isentrope for the
// diagrams. Cases: the panel's defaults (steam at 1000 C and 200 bar, the isentrope down in
// steps of 10 K), a superheated liquid at 150 C and 1 bar whose isentrope runs up in steps of
// 0.1 K to its demixing point, and a cold liquid at 20 C and 200 bar whose steep isentrope is
// followed in pressure steps of 1 bar. The counter "points" is the number of isentrope points.
#include <benchmark/benchmark.h>

#include "gui/app/DocumentCore.h"
#include "gui/app/ExpansionPanel.h"

namespace {

struct Case {
  const char* T;
  const char* P;
  int phase;
};
constexpr Case kCases[] = {{"1000", "200", 0}, {"150", "1", 1}, {"20", "200", 1}};

void ExpansionPanel(benchmark::State& state)
{
  const Case& c = kCases[state.range(0)];
  tavol::DocumentCore doc(0, nullptr);
  doc.setDefaultValues();
  tavol::ExpansionOutcome outcome;
  for (auto _ : state) {
    doc.fields().setText("mExpaT3", c.T);
    doc.fields().setText("mExpaP3", c.P);
    doc.fields().setChoice("mExpaPhase3", c.phase);
    outcome = tavol::calculateExpansionWork(doc, tavol::ExpansionSender::None);
    benchmark::DoNotOptimize(outcome.calculated);
  }
  if (!outcome.calculated)
    state.SkipWithError(outcome.message.c_str());
  state.counters["points"] =
      outcome.isentrope ? static_cast<double>(outcome.isentrope->pressureTemperature.points.size())
                        : 0;
  state.counters["t4_above_t3"] = doc.info().t4 > doc.info().t3;
}
BENCHMARK(ExpansionPanel)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
