#pragma once
// The metastability panel's report in the results log: the state found, 28 lines of one value
// each (the temperatures as the panel's fields show them, the rest from the model), written
// only while the log is visible.
namespace kaldux {
class ResultsLog;
class WaterEOS;
}

namespace tavol {

class PanelFields;

// The report of the model's current state; its fugacities are computed again for the last two
// lines. Nothing is written without a log or while it is hidden.
void writeMetastabilityReport(kaldux::ResultsLog* log, const PanelFields& fields,
                              kaldux::WaterEOS& model);

}  // namespace tavol
