#pragma once
// Saturation solves on the document's water model: first as the library solves them, then,
// when that solve fails or ends elsewhere than asked, from the document's saturation table of
// the model (SaturationLookup.h). A solve counts only when its flag is clear, its pressure and
// volumes are numbers with the liquid volume below the vapour's, and it lies at the asked
// temperature or pressure.
#include <limits>
#include <optional>
#include <string>

#include "gui/app/SaturationLookup.h"
#include "kaldux/magma/ExternalPressureRange.h"
#include "kaldux/water/AcceptedStates.h"

namespace kaldux {
class WaterEOS;
}

namespace tavol {

class DocumentCore;
struct SharedTables;

// The smallest relative difference of saturated volumes that is two phases: within a solve's
// tolerance of each other they are the one state it converged to (IAPWS-95's differ by 1e-3 at
// 1e-6 K below its critical temperature).
inline constexpr double kDistinctSaturatedVolumes = 1e-6;

// Saturation at T (K): true with the model holding it (T, P, Vl, Vv), false with its status
// flag set. Where the library's solve fails next to the critical point saying why (its liquid
// and steam too close together for the solve), it is refused so, the reason in the model's
// refusal; else the table's start states are tried.
bool solveModelSaturationAtT(kaldux::WaterEOS& model, const SharedTables& tables, double T);
// Saturation at P (bar), the same way.
bool solveModelSaturationAtP(kaldux::WaterEOS& model, const SharedTables& tables, double P);

// Whether the model holds a saturation state at T (K) or at P (bar), as the solves above test
// it.
bool isSaturationAtT(const kaldux::WaterEOS& model, double T);
bool isSaturationAtP(const kaldux::WaterEOS& model, double P);

// The model's own critical point, where its saturation and spinodals end (the model object's,
// whatever table the document holds); for a model whose states are not water's in a band of
// temperatures below it (Hill), the top of the saturation it serves, the critical row of the
// document's table; for a model whose own critical point lies above water's (Duan, Anderko
// H2O, Keenan, Haar-Gallagher-Kell), the hottest saturated pair it serves and its pressure.
// The table's critical point without a model object. The model's state is kept.
struct ModelCriticalPoint {
  double T;  // K
  double P;  // bar
  // that hottest pair, an ordinary saturated state, in place of the model's critical point
  bool hottestPair = false;
};
ModelCriticalPoint modelCriticalPoint(kaldux::WaterEOS* model, const SharedTables& tables);
// The critical row of a table, the reference water's critical point without one.
ModelCriticalPoint tableCriticalPoint(const SharedTables& tables);
// A bound of the critical point (T in degrees C, or P in bar) below a value refused above it, in
// `decimals` fixed decimals as the console prints it, or with more where those would not read
// below the value (none: NaN), or would read above the bound without being taken as the
// critical value itself (Haar-Gallagher-Kell's 373.9728 C, not 373.973 above its 373.97284,
// which is refused): the number printed is itself taken.
std::string criticalBoundText(double bound, double refused, int decimals);

// What the document's water model gives, for a refusal to name: the temperatures (degrees C)
// and pressures between which its table holds saturated water and steam, its critical point,
// and the temperature below which alone its saturation is water's where its label states one
// (Hill). Empty for the reference model and without a table.
std::string waterModelRange(int modelNumber, const SharedTables& tables);
// A refusal followed by what the model gives (waterModelRange) where there is anything to say.
std::string withWaterModelRange(std::string message, int modelNumber,
                                const SharedTables& tables);
// For a model whose states are not water's between two temperatures (Hill): the refusal of a
// saturation at T (K) above the first; empty otherwise.
std::string saturationBeyondTheModel(int modelNumber, double T);
// The same for a saturation at P (bar) above the highest saturation pressure of its table
// (Ptop, bar), where its saturated states end at the first of those temperatures.
std::string saturationPressureBeyondTheModel(int modelNumber, double P, double Ptop);

// The states the program accepts of every water model (kaldux/water/AcceptedStates.h).
using kaldux::kHighestAcceptedPressure;
using kaldux::kHighestAcceptedTemperature;
// The refusal of a state at T (K) and P (bar; NaN where only T is known, T NaN where only P
// is) beyond the accepted states, outside the published range of the model object (the
// document's, nullptr for none) or, on a model whose states are not water's between two
// temperatures (Hill), at a T inside the two; empty otherwise.
std::string stateBeyondTheModel(int modelNumber, const kaldux::WaterEOS* model, double T,
                                double Pbar = std::numeric_limits<double>::quiet_NaN());
// The refusal of a state given by T (K) and a second value (`given`, as its text names it: "12
// cm3/mol") that the model computes past the pressure bound of its published range: the state
// is named by what was given and that bound, not by the pressure the model computes there;
// empty for a model object without such a bound at T.
std::string givenStateBeyondThePressureBound(int modelNumber, const kaldux::WaterEOS* model,
                                             double T, const std::string& given);
// The accepted states as a refusal names them ("up to 5000 K (4726.85 °C) and 100 GPa
// (1000000 bar)").
std::string acceptedStatesText();

// The external pressures (bar) at which a decompression on the document's model ends, as the
// library takes them (kaldux::externalPressureRange, solved on a model object of its own); the
// reference water's without a model object.
kaldux::ExternalPressureRange externalPressureRangeOf(DocumentCore& document);

// The lowest external pressure (bar) a panel raises a typed one to: the model's saturation
// pressure at water's triple point, the low end of its range; 0 (nothing raised) for a model
// whose saturated water begins above the triple point, which names its own lowest when it
// refuses the works.
double raisedExternalPressureFloor(const kaldux::ExternalPressureRange& ends);

// Whether the document's model, as the document built it, gives saturated water and steam at the
// external pressure Pex (bar) where a decompression ends, solved there as the water-magma
// routines solve it: inside the model's range (externalPressureRangeOf), two phases on the
// model's own saturation curve (not below the coolest saturated state of its table, or of the
// model itself without one). The model is left as built.
bool takesExternalPressure(DocumentCore& document, double Pex);

// The lowest external pressure (bar) that the document's model takes: the low end of its range
// (externalPressureRangeOf), which the console names with the same digits. None without a model
// object, or when the model does not take it.
std::optional<double> lowestExternalPressure(DocumentCore& document);

// Why the expansion works cannot be computed at an external pressure Pex (bar) typed in
// `field` where the document's model has no saturated water and steam: below the low end of
// its range `ends`, when the model takes that end (lowestTaken), the range's refusal; else,
// where the model refuses its pair at Pex as none of water's, that reason; and what the model
// gives.
std::string externalPressureRefusal(const std::string& field, double Pex,
                                    const kaldux::ExternalPressureRange& ends, bool lowestTaken,
                                    DocumentCore& document);

// Why a decompression from the pressure P (bar) to the external pressure Pex at or above it
// gives no work: the water does not expand.
std::string noExpansionNote(double Pex, double P);

// A pressure (bar) as the refusals show it: four significant digits, trailing zeros kept
// (1.821, 8.802, 10.00).
std::string pressureText(double Pbar);

// A pressure (bar) as the messages write it: four significant digits, whole bars from 10 000
// bar up to 1e15 (20000, 1000001 and not 2e+04, 1e+06; 1e+300, not its 301 digits).
std::string messagePressure(double Pbar);
// The same with the digits that keep it on its side of a pressure compared with it (bar):
// 220.5 beside 220.517, 220.52 beside 220.5.
std::string messagePressureBeside(double Pbar, double other);

}  // namespace tavol
