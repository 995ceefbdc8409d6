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
  std::string message;  // why nothing was calculated
};

// The calculation (filled once the water model's saturated expansion work is in the library).
// Until then it calculates nothing: it empties the result fields, leaves the inputs and the
// markers alone and says why.
SaturationOutcome calculateSaturationProperties(DocumentCore& document, SaturationSender sender);

// The result fields of the panel (every field that is not an input).
const std::vector<const char*>& saturationResultFields();

}  // namespace tavol

namespace tavol {

// A stepper of the saturation panel was used: its value is written into its fields (the two
// temperature fields move together, as do the two steam percentages); then the panel either
// recalculates or, for the external pressure, rebuilds its work diagram first.
enum class SaturationStepAction { None, Calculate, ChangePex };
SaturationStepAction applySaturationStepper(DocumentCore& document, const std::string& stepper);

}  // namespace tavol
