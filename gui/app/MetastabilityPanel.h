#pragma once
// The metastability panel's calculation: the state of water from one of six state pairs
// (the selected row of mChoiceView): 0 P-T, 1 P-V, 2 P-rho, 3 T-S, 4 T-V, 5 T-rho. Every pair
// solves on the side of water the phase cell mMetaPhase asks for (tag 1 liquid, tag 0 vapour),
// so that superheated or stretched liquid and subcooled vapour are found as long as the model
// has a state of that side there, and from its inputs alone, never from the state shown before
// (SolvedState.h). The cell stays as the user set it: where its side has no state, the panel
// says so and names the side that has one.
// Reads the pair's inputs from the fields as shown, computes the state on the document's
// model object, fills twenty fields per mole and per gram, tells where both diagrams' markers
// go and writes the report into the results log while it is visible.
#include <optional>
#include <string>
#include <vector>

#include "gui/app/DiagramContents.h"

namespace tavol {

class DocumentCore;
class PanelFields;

// Who sent the calculation: the kelvin field leads the temperature when it sent it (the
// Celsius field otherwise); the entropy of pair 3 is that of the sender, mMetaSs converted
// with the molar mass, else mMetaS.
enum class MetaSender {
  None, Document, KelvinField, EntropyField, SpecificEntropyField, EntropyStepper
};

struct MetaOutcome {
  bool calculated = false;
  // The markers' new points, when they move: diagram 1 at the pair's inputs, diagram 2 at
  // the state found in the selected variables.
  std::optional<DiagramPoint> marker1;
  std::optional<DiagramPoint> marker2;
  // why nothing was calculated ("" with no state pair selected); for a state calculated where
  // ice is the stable phase, the note that its water is metastable (kaldux::iceNote)
  std::string message;
  // The state's name: "liquid", "vapour" or "supercritical fluid" ("" when none was found).
  std::string fluid;
};

// The calculation. With no state pair selected nothing happens. Input that shows no number
// or that cannot be a state (a molar volume or density of 0 or less, a temperature not above
// 0 K) computes nothing: the message names the field, a refused field's companion (the other
// unit) is emptied. Given values or a state beyond the accepted states (ModelSaturation.h) and
// a state that the model does not solve on the side asked for (the message then names the side
// that has it, or says why neither has) rewrite the inputs as they were read and empty the last
// state's results shown in the other pairs' inputs. Either way the results are emptied while
// every input the user typed keeps its text; the steppers, the phase cell and the log are left
// alone, the markers are not moved (the window takes them off), the model gets back the
// temperature (pairs 1, 2) or molar volume (pair 3) it started from, its status flag stays set.
MetaOutcome calculateMetaProperties(DocumentCore& document, MetaSender sender);

// The twenty state fields, inputs of one pair and results of the others.
const std::vector<const char*>& metaStateFields();

// The inputs of a state pair made editable and enabled with their steppers, the others
// read-only and disabled with their steppers (a row outside 0 to 5 as row 0); the kelvin
// field stays as it is. Nothing is recalculated.
void setStatePairInputs(PanelFields& fields, int row);

// A stepper of the state inputs was used: its value is written into its field and the panel
// recalculates (with no sender).
enum class MetaStepAction { None, Calculate };
MetaStepAction applyMetaStepper(DocumentCore& document, const std::string& stepper);

}  // namespace tavol
