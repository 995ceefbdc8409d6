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

// The relative errors of the state's Cp (and of dP/dV, the expansivity and the compressibility
// with it) and of its Cv, as the fields and the report show them: the equation's rounding
// measured at the state (kaldux::roundingOfCp, kaldux::roundingOfCvAtVolume) with that of a
// volume solved from P, volumeRounding (0 for a volume given), which next to a spinodal grows
// as 1/|dP/dV| and is amplified in dP/dV. The critical state's finite Cv is its limit (0).
struct MetaRounding {
  double cp, cv;
};
MetaRounding metaRounding(kaldux::WaterEOS& model, double volumeRounding);

// The report of the model's current state; its fugacities are computed again for the last two
// lines. volumeRounding is the relative error of a volume solved from P
// (kaldux::roundingOfVolumeSolvedAtP), 0 for a volume given. Nothing is written without a log
// or while it is hidden.
void writeMetastabilityReport(kaldux::ResultsLog* log, const PanelFields& fields,
                              kaldux::WaterEOS& model, double volumeRounding = 0);
// The same with the errors measured already: the fields and the report of one state share one
// measurement (some fifty evaluations of the state).
void writeMetastabilityReport(kaldux::ResultsLog* log, const PanelFields& fields,
                              kaldux::WaterEOS& model, const MetaRounding& errors);

}  // namespace tavol
