#pragma once
// The expansion panel's calculation: water or steam at a state 3 typed as a temperature and a
// pressure (or the depth of a rock column) decompressed to an external pressure on the
// document's model object and its record: the properties of state 3, the reversible and
// irreversible expansion works and the reversible flow work, the end temperatures and steam
// percentages, the demixing point where the isentrope meets the saturation curve, the point
// where it meets the spinodal, the isentrope for both diagrams, and the report in the results
// log while it is visible.
#include <optional>
#include <string>
#include <vector>

#include "gui/app/DiagramContents.h"
#include "gui/app/ExpansionDiagrams.h"

namespace tavol {

class DocumentCore;

// Who sent the calculation: the kelvin field leads the temperature when it sends.
enum class ExpansionSender { None, Document, KelvinField };

struct ExpansionOutcome {
  bool calculated = false;  // state 3 solved and expanded
  std::string message;      // why not
  // The markers: pressure-temperature (T3 degrees Celsius, P3 bar) and pressure-entropy
  // (S3 J/(mol K), P3 bar), as the fields show them.
  std::optional<DiagramPoint> ptSelection, psSelection;
  // The isentrope replaces the one drawn before (none: nothing is drawn).
  std::optional<IsentropeCurves> isentrope;
  // State 3's name: "liquid", "vapour" or "supercritical fluid" ("" when it was not solved).
  std::string fluid;
};

// The calculation. State 3 is the liquid when the phase choice shows tag 1, else the gas,
// solved from that side's own starts (SolvedState.h); at and above the critical temperature
// both give the one supercritical fluid. The choice stays as the user set it.
// Input that is empty or no number, a temperature not above 0 K, a pressure, rock density
// or gravity not above 0, an external pressure outside the model's range (from its saturation
// pressure at the triple point to below its own critical pressure, as the console names it), or
// no state 3 of the side asked for (the message then names
// the side that exists), empties every result field of the panel, selects no demixing and no
// spinodal cell and leaves the inputs as they were; the window then takes the markers and the
// isentrope off the diagrams. With state 3 solved, an expansion that cannot be computed (an
// external pressure not below P3 where the water does not boil, so that it does not expand; one
// at which the model has no saturated water and steam, for which the message names the lowest it
// takes; an end state beyond the model) shows state 3 and empties only the expansion's fields.
ExpansionOutcome calculateExpansionWork(DocumentCore& document, ExpansionSender sender);

// The pressure of state 3 from the depth of a rock column standing on the surface at the
// external pressure, P3 = P5 + 0.01 rho g h bar (0 m is the surface), then the calculation; a
// depth below 0, input that is no number (a density or gravity not above 0) and an external
// pressure the calculation refuses are refused as the calculation refuses, before the pressure
// of state 3 is written.
ExpansionOutcome changePressureParameters(DocumentCore& document);

// The fields of state 3 and of the expansion.
const std::vector<const char*>& expansionResultFields();

// A stepper of the expansion panel was used: its value goes into its field; then the panel
// recalculates (temperature, pressure, external pressure) or takes the pressure from the depth
// (depth, gravity, density).
enum class ExpansionStepAction { None, Calculate, ChangePressure };
ExpansionStepAction applyExpansionStepper(DocumentCore& document, const std::string& stepper);

// What a typed field of the panel sends.
enum class ExpansionFieldAction { None, Calculate, CalculateFromKelvin, ChangePressure };
ExpansionFieldAction expansionFieldAction(const std::string& field);

}  // namespace tavol
