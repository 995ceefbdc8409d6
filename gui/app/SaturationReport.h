#pragma once
// The saturation panel's report in the results log: the saturation state as the panel shows
// it, the saturated liquid and steam (per mole and per gram), and their decompression to the
// external pressure, reversible and irreversible, alone and as the panel's liquid-steam
// mixture. Written only while the log is visible.
#include <string>

#include "kaldux/magma/WaterSaturationResult.h"

namespace kaldux {
class ResultsLog;
}

namespace tavol {

class PanelFields;

// What the report says of the decompression: the works, or why there are none (`shown` off:
// the external pressure has no saturated water and steam), and a note said beside them (the
// water does not expand).
struct SaturationWorksShown {
  bool shown = true;
  std::string note;
};

// The report of one calculation: the record, the panel's fields mTsat, mTsatK, mPsat, mPex and
// mFv0 as shown, M the model's molar mass (kg/mol). Nothing is written without a log or while
// it is hidden.
void writeSaturationReport(kaldux::ResultsLog* log, const kaldux::WaterSaturationResult& r,
                           const PanelFields& fields, double M,
                           const SaturationWorksShown& works = {});

}  // namespace tavol
