#pragma once
// The expansion panel's report in the results log: state 3, the expansion works, and the end
// states of the reversible and irreversible expansions, with the values read back from the
// panel's fields. Written only while the log is visible.
#include <string>

#include "kaldux/magma/WaterMagmaCalculationResult.h"

namespace kaldux {
class ResultsLog;
}

namespace tavol {

class PanelFields;

// r: the record of the calculation (its demixing flag, saturated volumes at Pex and the
// entropy after the irreversible expansion); M the model's molar mass (kg/mol). Without an
// irreversible work shown, irreversibleNote (why there is none) stands for its lines.
void writeExpansionReport(kaldux::ResultsLog* log, const kaldux::WaterMagmaCalculationResult& r,
                          const PanelFields& fields, double M,
                          const std::string& irreversibleNote = {});

}  // namespace tavol
