#pragma once
// The metastable curve list of the metastability panel: isotherms, isobars, isochors,
// isentropes and isenthalps of the single-phase fluid with their metastable stretches, or with
// the biphasic option the same curves through the liquid-vapour region, and curves of constant
// steam mass or volume fraction. A curve is computed once, when it is added, on the document's
// model object and, for the two-phase curves, from its saturation table; diagram 2 draws the
// records through the column maps of their families (MetastabilityData.h).
//
// Row layouts (numbers a point):
//   isotherm   13: V cm3/mol, P bar, A, H, U, S, G, Cv, Cp, dP/dV Pa mol/m3, H J/g, U J/g, rho
//   isobar     13: V cm3/mol, T, P bar, A, H, U, S, G, Cv, Cp, fugacity bar, rho, J-T K/Pa
//   isochor    13: T, P bar, A, H, U, S, G, Cv, Cp, dP/dV (two-phase rows: Cp again), V cm3/mol,
//                  U J/g, H J/g
//   isentrope, isenthalp 13: T, V cm3/mol, P bar, A, H, U, S, G, Cv, Cp, U J/g, H J/g, rho
//   steam fraction 11: T, P bar, V cm3/mol, U, A, S, G, H, Cp, Cv, rho
// (energies J/mol, S, Cv, Cp J/(mol K), rho kg/m3). A two-phase row at the vapour mass fraction
// x mixes each quantity as (1 - x) liquid + x vapour of its saturation row, but G, which is the
// liquid's, and T and P, which are the row's.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "gui/app/MetastabilityData.h"

namespace kaldux {
class WaterEOS;
}

namespace tavol {

class DocumentCore;
class PanelFields;
struct SharedTables;

// A curve type code 0 to 11 (the tag of its cell of mMetaCurveType, whose titles are in
// choiceControlTable()): its labels, the format of the value, and what choosing it puts into
// the value field and its stepper.
struct MetaCurveType {
  const char* label;
  const char* biphasicLabel;
  const char* valueFormat;
  double value, minimum, maximum, increment;
};
inline constexpr int kMetaCurveTypeCount = 12;
const std::array<MetaCurveType, kMetaCurveTypeCount>& metaCurveTypes();

// The steam-fraction cells (10 and 11) are enabled only while the biphasic box is on.
bool isMetaCurveTypeEnabled(const PanelFields& fields, int type);

// The values a type's curve can take: the type's own range, or, for a biphasic isotherm or
// isobar, the temperatures or pressures (in the type's unit) of the table's rows that hold two
// distinct phases, from its coolest row to the last one below the model's critical point.
struct MetaCurveValueRange {
  double minimum, maximum;
};
MetaCurveValueRange metaCurveValueRange(int type, bool biphasic, const SharedTables& tables);

// A type chosen: the value field gets the type's value, its stepper the type's increment and
// value and the range of metaCurveValueRange. Nothing for a code outside 0 to 11.
void selectMetaCurveType(PanelFields& fields, int type, const SharedTables& tables);
// The value stepper's range for the chosen type and the biphasic option (after the option
// changed), its value kept within it.
void limitMetaCurveStepper(PanelFields& fields, const SharedTables& tables);
// The value stepper used: its value goes into the value field; nothing is computed.
void applyMetaCurveStepper(PanelFields& fields);

// The computation of one curve on the model and the saturation table: the record without its
// id, or none with the reason: a failed start point of an isentrope or an isenthalp without the
// biphasic option, an isochor of a value of 0 or less, a steam fraction outside 0 to 100 %, a
// biphasic isotherm or isobar at or above the model's critical point (or of a pressure not
// above 0) or whose saturation solve fails (or ends at another temperature or pressure), an
// isotherm or isobar beyond the accepted states (ModelSaturation.h), a curve without one row of
// numbers, a value that is no number or a type outside 0 to 11. Other failures of the model give short rows; isentropes and isenthalps end
// where they leave the accepted states.
struct MetaCurveComputation {
  std::optional<MetastableCurve> curve;
  bool hideWindow = false;  // the failed start points close the curve window
  std::string message;
  // where and why a branch of it ended short or has no point, as the library notes it
  std::vector<std::string> notes;
};
MetaCurveComputation computeMetastableCurve(kaldux::WaterEOS& model, const SharedTables& tables,
                                            int type, double value, bool biphasic);

// Adds the curve the curve window shows (type mMetaCurveType, value mMetaCurveValue, option
// mMetaCalcBiphasic) to the document's list under a new id and selects its row of
// mMetaCurvesView.
struct MetaCurveValidation {
  bool added = false;
  bool hideWindow = false;  // added, or a failed start point
  std::string message;
};
MetaCurveValidation validateMetaCurve(DocumentCore& document);

// Removes the curve of the selected row of mMetaCurvesView (and selects none); false, and
// nothing removed, without a selected row.
bool deleteMetaCurve(DocumentCore& document);

// The table data source: rows of the state-pair list, the variable lists and the curve list,
// and the text of a cell (none outside the rows or for another table). A curve row shows in
// each column the record's entry whose key is the column's identifier ("label",
// "valueLabel").
int metaTableRowCount(const DocumentCore& document, const std::string& table);
std::optional<std::string> metaTableText(const DocumentCore& document, const std::string& table,
                                         const std::string& column, int row);

// The row of the curve list that holds the curve with this id, or -1.
int metaCurveRowOfId(const MetastabilityData& data, int id);

}  // namespace tavol
