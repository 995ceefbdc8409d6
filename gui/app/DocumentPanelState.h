#pragma once
// The panels' inputs as the document file keeps them beside its command dictionary, so that a
// reopened document shows what the user had and recalculates from it. One dictionary:
//   "layout"   integer, kPanelStateLayout
//   "fields"   dictionary: every input field of the six panels that shows a number, by its
//              value (the value of a new metastable curve, which belongs to the curve window,
//              left out)
//   "choices"  dictionary: the radio matrices and check boxes of the panels by selected tag or
//              state (the given quantity, the phases, the units, the options; the curve
//              window's type and biphasic box, and the expansion's two result matrices, left
//              out)
//   "lists"    dictionary: the metastability panel's state pair and diagram variables, by row
//              (a list with no row selected yet holds the row its tab selects first)
//   "curves"   array of dictionaries: the metastable curve list in its order, each curve as its
//              "type" (0 to 11), "value" (in the unit of the type) and "biphasic" (boolean);
//              the curves are computed again when the document opens.
//   "waterModel" string: the document's water model by the name the preferences store
//              ("WagnerPruss", "HaarGallagherKell", ...); the document opens on it again.
// A state read from a file is checked entry by entry: what is unknown or does not fit keeps its
// default and is named in a message. Entries a later layout adds are kept by the next save.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gui/app/PlistValue.h"

namespace kaldux {
class WaterEOS;
}

namespace tavol {

class PanelFields;
struct MetastabilityData;
struct SharedTables;

inline constexpr std::int64_t kPanelStateLayout = 1;
inline constexpr const char* kPanelStateWaterModelKey = "waterModel";

// The water model a document read from a file is calculated with: the one its state names when
// this version can build it, else the preferred one (also for a file that names none).
int documentWaterModel(const std::optional<PlistValue>& state, int preferred);
// What the user should know when a document read from a file is calculated with another model
// than the one its state names, or names none ("" when it names its own).
std::string waterModelNote(const std::optional<PlistValue>& state, int modelNumber);

// A curve entry of a file that was not restored, and where it stood: after the curves whose id
// is at most `after` (the ids of curves computed later are higher), so that a save writes the
// list in its order.
struct KeptCurveEntry {
  int after;
  PlistValue entry;
};

// What a file's curve list holds that the document does not show, written back by a save: the
// entries of a restored curve that this version does not know (by the curve's id, so that they
// go with the curve when it is deleted) and the curve entries that were not restored (each in
// its place among the document's curves).
struct KeptCurveEntries {
  std::map<int, PlistValue> unknownOfCurve;
  std::vector<KeptCurveEntry> notRestored;
  bool listLost = false;  // the list was no list: a save cannot keep it
};

PlistValue panelState(const PanelFields& fields, const MetastabilityData& data, int modelNumber,
                      const KeptCurveEntries* kept = nullptr);

// The state a save writes: the document's own, over the state read from its file so that
// the entries this version does not know stay (by name in the dictionaries; the curve list is
// the document's own).
PlistValue mergePanelState(const PlistValue& own, const std::optional<PlistValue>& read);

// Told before each curve of a file's list is computed how many are done of how many; false
// stops: the curves not computed yet are not shown, and kept in the file.
using CurveListProgress = std::function<bool(std::size_t done, std::size_t total)>;

// Puts a state read from a file into fields that hold their defaults and computes its curves
// (at most 200) on the model (none without a model) into the list, telling `progress`; what of
// the curve list is not shown goes into `kept` when given. Returns "" when everything was
// restored, else a message naming what shows its default; the curves that fail are summed up
// in one sentence, however many they are.
std::string restorePanelState(const PlistValue& state, PanelFields& fields,
                              MetastabilityData& data, kaldux::WaterEOS* model,
                              const SharedTables& tables, KeptCurveEntries* kept = nullptr,
                              const CurveListProgress& progress = {});

// Two states alike: the same entries, numbers equal to ten significant digits (what the
// fields show), so that a recalculation that moves a result by a rounding is no change.
bool samePanelState(const PlistValue& a, const PlistValue& b);

}  // namespace tavol
