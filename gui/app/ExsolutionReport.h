#pragma once
// The exsolution panel's report in the results log: the state, the dissolved and free water
// and the exsolution work per gram of water and of magma, as the panel's fields show them (the
// coolings, the enthalpy and the heat capacity are not reported). Written only while the log
// is visible.

namespace kaldux {
class ResultsLog;
}

namespace tavol {

class PanelFields;

// Nothing is written without a log or while it is hidden.
void writeExsolutionReport(kaldux::ResultsLog* log, const PanelFields& fields);

}  // namespace tavol
