#pragma once
// The exsolution panel's calculation: water dissolved in a magma with a partial molar volume
// exsolves at T and P and expands to free water. Reads the inputs from the fields as shown,
// computes the free water on the document's model object, fills the volume, density, work per
// gram of water and of magma and the two magma coolings, tells where the diagram's marker goes
// and writes the report into the results log while it is visible.
#include <optional>
#include <string>
#include <vector>

#include "gui/app/DiagramContents.h"

namespace tavol {

class DocumentCore;
class PanelFields;

// Who sent the calculation: the kelvin field leads when it sent it, the Celsius field otherwise.
enum class ExsolutionSender { None, KelvinField };

struct ExsolutionOutcome {
  bool calculated = false;
  // The diagram's selected point (T degrees Celsius, P bar) of the state calculated; none
  // when nothing was (the marker then goes).
  std::optional<DiagramPoint> marker;
  std::string message;  // why nothing was calculated, or which result was not
  // The free water's name, "vapour" or "supercritical fluid" ("" when nothing was calculated).
  std::string fluid;
};

// The calculation: the temperature field that did not lead is rewritten from the one that did,
// the steppers take the inputs, the marker moves to (T, P), the free water is the vapour of the
// model at (T, P) (the one fluid above the critical temperature; SolvedState.h), and with E = P (V - Vdiss):
//   work W = E / M (J/g of water), per gram of magma x W / (100 - x) for x wt % of water,
//   coolings 0.01 E / (cp M) and 0.01 (E + H) / (cp M) (K per wt %), cp in J/(g K).
// A work per gram of magma at 100 wt % is not finite: its field stays empty. A heat capacity
// not above 0 gives no cooling: their fields stay empty and the message names the field.
// Input that gives no state (an input that is empty or no number, a temperature not above
// 0 K, a pressure not above 0, a water content outside 0 to 100 wt%) computes nothing: the
// result fields are emptied, no marker is given and the message says why. Without free water
// (no vapour below the critical temperature: the liquid is never taken for it) the result
// fields are emptied too, with a message that names the side that exists; neither writes a
// report.
ExsolutionOutcome calculateExsolutionProperties(DocumentCore& document, ExsolutionSender sender);

// The result fields of the panel.
const std::vector<const char*>& exsolutionResultFields();

// A stepper of the exsolution panel was used: its value is written into its field (a
// temperature also into the other temperature field); then the panel recalculates, restarts
// its diagram for a new dissolved volume, or, for the water content, only the work per gram of
// magma is recomputed from the work per gram of water of the last calculation, unrounded
// (ShowFields).
enum class ExsolutionStepAction { None, Calculate, ChangeVolume, ShowFields };
ExsolutionStepAction applyExsolutionStepper(DocumentCore& document, const std::string& stepper);

// The dissolved water volume (m3/mol) the field shows, for the diagram's job.
std::optional<double> exsolutionDissolvedVolume(const PanelFields& fields);

}  // namespace tavol
