// Cost of the panels' calculations on the reference water model (no window, no tables), each
// filling its result fields with the digits they hold: the metastability panel at given T and
// V (the liquid at 200 C and 20 cm3/mol, and the critical isochore 1e-7 K above Tc), its
// report in a visible results log beside it, and the expansion panel's state 3 with its
// isentrope at the panel's defaults (steam at 1000 C and 200 bar).
#include <benchmark/benchmark.h>

#include "gui/app/DocumentCore.h"
#include "gui/app/ExpansionPanel.h"
#include "gui/app/MetastabilityPanel.h"
#include "gui/app/PanelFields.h"
#include <string>

#include "kaldux/platform/ResultsLog.h"

namespace {

// A results log that is visible and keeps nothing.
class DiscardingLog : public kaldux::ResultsLog {
public:
  bool isVisible() const override { return true; }
  void appendString(const std::string&) override {}
  void beginEditingRTF() override {}
  void appendRTF(const std::string&) override {}
  void endEditingRTF() override {}
  void scrollToEnd() override {}
};

struct MetaCase {
  const char* T;  // degrees Celsius
  const char* V;  // cm3/mol
};
constexpr MetaCase kMetaCases[] = {{"200", "20"}, {"373.9460001", "55.94804286188447"}};

void MetastabilityPanelTV(benchmark::State& state)
{
  const MetaCase& c = kMetaCases[state.range(0)];
  tavol::DocumentCore doc(0, nullptr);
  doc.setDefaultValues();
  doc.setMetastabilityDefaults();
  tavol::PanelFields& f = doc.fields();
  constexpr int kTV = 4;
  f.setSelectedRow("mChoiceView", kTV);
  tavol::setStatePairInputs(f, kTV);
  f.setChoice("mMetaPhase", 1);
  DiscardingLog log;
  kaldux::ResultsLog* const previous = state.range(1) ? kaldux::setResultsLog(&log) : nullptr;
  tavol::MetaOutcome outcome;
  for (auto _ : state) {
    f.setText("mMetaT", c.T);
    f.setText("mMetaV", c.V);
    outcome = tavol::calculateMetaProperties(doc, tavol::MetaSender::None);
    benchmark::DoNotOptimize(outcome.calculated);
  }
  if (state.range(1))
    kaldux::setResultsLog(previous);
  if (!outcome.calculated)
    state.SkipWithError(outcome.message.c_str());
}
BENCHMARK(MetastabilityPanelTV)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

void ExpansionPanelDefaults(benchmark::State& state)
{
  tavol::DocumentCore doc(0, nullptr);
  doc.setDefaultValues();
  tavol::ExpansionOutcome outcome;
  for (auto _ : state) {
    doc.fields().setText("mExpaT3", "1000");
    doc.fields().setText("mExpaP3", "200");
    doc.fields().setChoice("mExpaPhase3", 0);
    outcome = tavol::calculateExpansionWork(doc, tavol::ExpansionSender::None);
    benchmark::DoNotOptimize(outcome.calculated);
  }
  if (!outcome.calculated)
    state.SkipWithError(outcome.message.c_str());
}
BENCHMARK(ExpansionPanelDefaults)->Unit(benchmark::kMillisecond);

}  // namespace
