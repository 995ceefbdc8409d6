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

// The relative errors against which the state's Cp (that of dP/dV, kaldux::roundingOfdPdV)
// and Cv (kaldux::roundingOfCv; 0 at the critical state, whose finite Cv is its limit) keep
// their digits. Measuring dP/dV's costs some fifty evaluations of the state: the fields and
// the report of one state share one measurement.
struct MetaHeldErrors {
  double dPdV, cv;
};
MetaHeldErrors metaHeldErrors(kaldux::WaterEOS& model);

// The report of the model's current state; its fugacities are computed again for the last two
// lines. Nothing is written without a log or while it is hidden. Without the errors given
// they are measured (metaHeldErrors).
void writeMetastabilityReport(kaldux::ResultsLog* log, const PanelFields& fields,
                              kaldux::WaterEOS& model);
void writeMetastabilityReport(kaldux::ResultsLog* log, const PanelFields& fields,
                              kaldux::WaterEOS& model, const MetaHeldErrors& errors);

}  // namespace tavol
