#pragma once
// The heating panel's calculation: water heated at constant pressure from an initial to a final
// temperature on the document's model object; both states per mole and per gram, the work
// P (V1 - V0) per gram of water, and the report in the results log while it is visible.
#include <string>
#include <vector>

namespace tavol {

class DocumentCore;

// Who sent the calculation: a kelvin field leads its temperature, any other sender the
// Celsius fields.
enum class HeatingSender { None, Document, InitialKelvinField, FinalKelvinField };

struct HeatingOutcome {
  bool calculated = false;  // both inputs read and both states solved
  std::string message;      // why nothing was calculated (which state failed)
};

// The calculation: the kelvin fields and the steppers take the inputs as read, each state is
// solved from the liquid start below the boiling temperature at P (from the liquid start at
// any temperature at and above the model's critical pressure) and from the vapour start
// otherwise, and without a sound state from the side of that start alone (solveOnSide). A
// state that cannot be solved empties all the result fields: no state is shown beside the
// refusal. Input that is empty or no number, a pressure not
// above 0 or a temperature not above 0 K computes nothing: the result fields are emptied and
// the inputs stay as typed.
HeatingOutcome calculateHeatingWork(DocumentCore& document, HeatingSender sender);

// The 35 result fields of the panel.
const std::vector<const char*>& heatingResultFields();

// A stepper of the heating panel was used: its value goes into its Celsius or pressure field.
// False for a stepper of another panel.
bool applyHeatingStepper(DocumentCore& document, const std::string& stepper);

}  // namespace tavol
