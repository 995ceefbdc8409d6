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

// The relative errors of one saturated phase's values as solved: its volume's (and rho's), those
// of U, H, A, G and S that volume's error moves them by, of Cv, of Cp (and of what else divides
// dP/dV: alpha, beta, the Joule-Thomson and throttling coefficients) and of the speed of sound.
// 0 holds every digit.
struct SaturatedPhaseErrors {
  double v = 0, u = 0, h = 0, a = 0, g = 0, s = 0, cv = 0, cp = 0, sound = 0;
};
// Those of the saturation: its pressure, its heat of vaporization, as the consoles' psat
// measures them (kaldux::saturatedErrors), and both phases'.
// The liquid's fugacity and its coefficient take the pressure's and what G's moves ln f by.
// T's, relative to the kelvins, is 0 where T was given; solved from the pressure, it is the
// pressure's error over the slope of the saturation curve.
struct SaturationErrors {
  double P = 0, dHvap = 0, fugacity = 0, T = 0;
  SaturatedPhaseErrors liquid, steam;
};
// The significant digits the saturation's pressure, volumes and heat of vaporization are shown
// with at most, as the consoles' psat shows them.
constexpr int kSaturationDigits = 10;

// The report of one calculation: the record, the panel's fields mTsat, mTsatK, mPsat, mPex and
// mFv0 as shown, M the model's molar mass (kg/mol), each value with the digits its error
// leaves. Nothing is written without a log or while it is hidden.
void writeSaturationReport(kaldux::ResultsLog* log, const kaldux::WaterSaturationResult& r,
                           const PanelFields& fields, double M,
                           const SaturationWorksShown& works = {},
                           const SaturationErrors& errors = {});

}  // namespace tavol
