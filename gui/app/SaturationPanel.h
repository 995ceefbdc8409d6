#pragma once
// The saturation panel's calculation: reads the panel's inputs from the fields as shown,
// computes the saturated liquid and steam and their decompression works on the document's
// model object, fills the result fields, tells where the diagrams' markers go and writes the
// report into the results log while it is visible.
#include <optional>
#include <string>
#include <vector>

#include "gui/app/DiagramContents.h"
#include "kaldux/magma/WaterSaturationResult.h"

namespace tavol {

class DocumentCore;

// Who sent the calculation: it decides, when the temperature leads, whether the Celsius or
// the kelvin field is read.
enum class SaturationSender { None, Document, CelsiusField, KelvinField };

struct SaturationOutcome {
  bool calculated = false;
  std::optional<kaldux::WaterSaturationResult> record;
  // The pressure-temperature diagram's selected point (T degrees Celsius, P bar), when moved.
  std::optional<DiagramPoint> ptSelection;
  // The work diagram's markers and the x of its selected point, when moved.
  std::vector<MarkerMove> workMarkers;
  std::optional<float> workSelectionX;
  // The field that takes the keyboard focus first for the leading input ("" for none).
  std::string firstResponder;
  // Why nothing was calculated; with a calculation, an external pressure raised, and why the
  // decompression was refused or gives no work.
  std::string message;
};

// The calculation, by the selected tag of mFixTsat (1 temperature, 0 pressure, 2 depth):
// editable fields for that input (their steppers live), the saturated liquid and steam and their
// decompression to the external pressure (raised to at least the model's saturation pressure
// at the triple point, which the field shows and the message says) on the document's
// model object, every result field, the markers' new places and the report in the results log
// while it is visible. A depth is that of a rock column standing on the surface at the external
// pressure: its pressure is Pex + 0.01 rho g h bar (0 m is the surface), and the depth shown for
// a saturation pressure below the external one is none.
// Input that gives no saturation state (an input that is empty or no number, a pressure not
// above 0, a depth below 0, a temperature or pressure below the triple point (0.01 degrees C and
// the model's saturation pressure there; IAPWS-95: 0.00611655 bar) or below where the model's
// saturated water begins, or above the model's critical point, an external pressure outside the
// model's range (not below its critical pressure, as the console says it), a steam percentage
// outside 0 to 100, a state whose
// saturation solve fails) computes nothing: the result fields are emptied, the inputs that the
// leading one would have rewritten keep their text greyed (what the user typed under another
// lead is not lost), a refused field's companion is emptied, the markers stay and the message
// says why, naming the field (a refused depth, the pressure it stands for).
// An external pressure at which the model has no saturated water and steam (below the lowest
// saturated state of Anderko H2O or Duan) refuses only the decompression: the saturated states
// are shown, the decompression fields emptied, and the message names the lowest external
// pressure the model takes. An external pressure not below the saturation pressure gives works
// of 0, and the message says that the water does not expand.
SaturationOutcome calculateSaturationProperties(DocumentCore& document, SaturationSender sender);

// The result fields of the panel (every field that is not an input).
const std::vector<const char*>& saturationResultFields();

// The temperature and pressure steppers of the panel end at the document's water model's own
// critical point (modelCriticalPoint): from the document's start, and again at every
// calculation.
void setSaturationStepperTops(DocumentCore& document);

}  // namespace tavol

namespace tavol {

// A stepper of the saturation panel was used: its value is written into its fields (the two
// temperature fields move together, as do the two steam percentages); then the panel either
// recalculates or, for the external pressure, rebuilds its work diagram first.
enum class SaturationStepAction { None, Calculate, ChangePex };
SaturationStepAction applySaturationStepper(DocumentCore& document, const std::string& stepper);

}  // namespace tavol
