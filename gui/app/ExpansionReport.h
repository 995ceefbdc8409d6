#pragma once
// The expansion panel's report in the results log: state 3, the expansion works, and the end
// states of the reversible and irreversible expansions, as computed. Written only while the log
// is visible.
#include <string>

#include "kaldux/magma/WaterMagmaCalculationResult.h"

namespace kaldux {
class ResultsLog;
}

namespace tavol {

// State 3 as read and the steam mass percentages of the two end states as the panel computed
// them (a NaN prints "nan").
struct ExpansionReportValues {
  double T3;        // degrees Celsius
  double P3;        // bar
  double steamRev;  // steam mass %, reversible end
  double steamIrr;  // steam mass %, irreversible end
};

// r: the record of the calculation (state 3, the works, the end states, the demixing point,
// the saturated volumes at Pex and the entropy after the irreversible expansion); M the
// model's molar mass (kg/mol). Without an irreversible end, irreversibleNote (why there is
// none) stands for its lines.
void writeExpansionReport(kaldux::ResultsLog* log, const kaldux::WaterMagmaCalculationResult& r,
                          const ExpansionReportValues& values, double M,
                          const std::string& irreversibleNote = {});

}  // namespace tavol
