#pragma once
// The fields of the calculation document's six panels as plain data: what each text field
// shows, the steppers beside the inputs, and the choice controls (radio matrices by selected
// tag, check boxes by state). Calculations read their inputs from the fields as shown and
// write every result into a field, formatted by the field's display format; a later step that
// needs a result takes it unrounded as computed (exactValue), not from its rounded text.
//
// panelFieldTable() is the one table of every field: panel, label, unit, display format,
// stepper. The formats are our choice:
//   - inputs (and results that are also inputs, such as the saturation temperature when the
//     pressure leads): "%.10g", so that a typed value keeps its digits and a conversion read
//     back (depth <-> pressure, degrees Celsius <-> K) is exact to ten significant digits;
//   - molar volumes "%.4f" cm3/mol, specific volumes "%.5f" cm3/g, densities "%.3f" kg/m3,
//     sound speeds "%.2f" m/s;
//   - molar energies "%.2f" J/mol, molar entropies and heat capacities "%.4f" J/(mol K);
//     per gram "%.3f" J/g and "%.5f" J/(g K);
//   - steam mass and volume percentages "%.3f", works "%.3f" J/g;
//   - magma coolings "%.3f" K per weight per cent of exsolved water.
// A value that is not finite empties its field.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tavol {

enum class Panel { Saturation, Exsolution, Heating, Expansion, EruptionEnergy, Metastability };

struct PanelField {
  Panel panel;
  const char* name;     // mTsat
  const char* label;    // shown beside the field
  const char* unit;
  const char* format;   // printf-style, "C" locale
  const char* stepper;  // the stepper beside an input, or ""
  bool input;           // typed by the user (results are read-only)
};

const std::vector<PanelField>& panelFieldTable();
const PanelField* findPanelField(const std::string& name);
// A field as messages name it: its label and unit, "g (m/s2)" (the name itself for a field
// the table does not hold).
std::string fieldTitle(const std::string& field);
// The fields that show the quantity of a field in another unit (a temperature in degrees
// Celsius and in K, an entropy per mole and per gram, an energy in GJ and in TNT).
std::vector<const char*> companionFields(const std::string& field);
// The result fields (those that are no input) of a panel, in the table's order.
const std::vector<const char*>& resultFieldsOf(Panel panel);

struct Stepper {
  double minimum = 0;
  double maximum = 1e9;
  double increment = 1;
  double value = 0;
  bool enabled = true;
};

// A radio matrix: the tags of its cells with their titles.
struct ChoiceCell {
  int tag;
  const char* title;
};
struct ChoiceControl {
  Panel panel;
  const char* name;
  const char* title;
  std::vector<ChoiceCell> cells;  // empty for a check box (state 0 or 1)
};
const std::vector<ChoiceControl>& choiceControlTable();

// A list whose one selected row is a choice of the panel (the metastability panel's state
// pair and diagram variables); its rows are the panel's own.
struct SelectionList {
  Panel panel;
  const char* name;
};
const std::vector<SelectionList>& selectionListTable();

class PanelFields {
public:
  PanelFields();

  // Text fields. Unknown names hold nothing and accept nothing.
  const std::string& text(const std::string& field) const;
  void setText(const std::string& field, const std::string& text);
  // The value formatted by the field's format; a value that is not finite empties the field.
  void setValue(const std::string& field, double value, int digits = 17);
  // The value to the digits its relative error leaves it (kaldux::digitsHeld), or "not held"
  // where not even its first digit is sure (next to the critical point, Cp and Cv).
  void setHeldValue(const std::string& field, double value, double relativeError);
  // An input written back as it was read: in the field's format, with as many more digits as
  // reading the field back needs to give the value again (a temperature typed to 1e-10 K), to
  // the rounding of a value converted at `scale` (the kelvins of a Celsius temperature).
  void setInputValue(const std::string& field, double value, double scale = 0);
  void clear(const std::string& field);
  // The number the field shows ("C" locale, blanks around it allowed), or nothing when it is
  // empty or holds anything else than one finite number.
  std::optional<double> value(const std::string& field) const;
  // The same, NaN for no number (a report prints it as "nan").
  double valueOrNaN(const std::string& field) const;
  // The value last written by setValue, unrounded, while the field still shows it (no text
  // written or cleared since); else the number it shows, as value().
  std::optional<double> exactValue(const std::string& field) const;
  // The field whose value the field's value was solved back from, while it still shows it (no
  // text written or cleared since); empty for none.
  std::string drivenBy(const std::string& field) const;
  void setDrivenBy(const std::string& field, const std::string& driver);
  // The number an input shows. When it shows none: nothing, `refusal` names the field, what it
  // holds and what to write instead, and the field's companions are emptied, so that no field
  // goes on showing the quantity refused; no other field changes.
  std::optional<double> readInput(const std::string& field, std::string& refusal);
  // The same for an input that must be above 0 ("g (m/s2) must be above 0." otherwise).
  std::optional<double> readPositiveInput(const std::string& field, std::string& refusal);
  // Why a field is refused as no number (as readInput says it).
  std::string notANumber(const std::string& field) const;
  // A field that cannot be typed into; its stepper is live exactly while it can be.
  bool isEditable(const std::string& field) const;
  void setEditable(const std::string& field, bool editable);
  // A disabled field is shown greyed (a result that does not apply); every field starts enabled.
  bool isEnabled(const std::string& field) const;
  void setEnabled(const std::string& field, bool enabled);

  // Steppers.
  Stepper* stepper(const std::string& name);
  const Stepper* stepper(const std::string& name) const;

  // Radio matrices (selected tag, -1 for none) and check boxes (state).
  int choice(const std::string& name) const;
  void setChoice(const std::string& name, int tagOrState);

  // Selection lists: the selected row, -1 for none (a negative row selects none).
  int selectedRow(const std::string& list) const;
  void setSelectedRow(const std::string& list, int row);

  // Formats a value as a field's format would (empty for a value that is not finite).
  static std::string format(const char* format, double value);

private:
  std::map<std::string, std::string> mText;
  std::map<std::string, double> mExact;  // by setValue, of the fields that still show it
  std::map<std::string, std::string> mDrivenBy;  // of the fields that still show that value
  std::map<std::string, bool> mEditable;
  std::set<std::string> mDisabled;
  std::map<std::string, Stepper> mSteppers;
  std::map<std::string, int> mChoices;
  std::map<std::string, int> mSelectedRows;
};

// A temperature shown twice, in degrees Celsius and in K: the value of the leading field in
// degrees Celsius, written into the other field; when the leading one shows no number or a
// temperature not above 0 K, the other is emptied and `refusal` says why, naming the field.
std::optional<double> readLeadingTemperature(PanelFields& fields, const char* celsius,
                                             const char* kelvin, bool kelvinLeads,
                                             std::string& refusal);

}  // namespace tavol
