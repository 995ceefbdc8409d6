/*
 * Converts the panels' inputs to a property-list dictionary and back, so that a document can be
 * saved, reopened and checked for changes. panelState collects field values, choices, list rows
 * and curves; restorePanelState puts them back section by section and gathers in RestoreNotes what
 * the user is told. A curve is stored as its inputs and computed again on restoring, so the water
 * model must be settled through documentWaterModel beforehand. Curves that could not be shown
 * travel in KeptCurveEntries, and entries of unknown name through mergePanelState, into the next
 * saved state. samePanelState compares two states.
 */
#include "gui/app/DocumentPanelState.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "gui/app/DocumentCore.h"
#include "gui/app/MetastabilityData.h"
#include "gui/app/MetastabilityDiagrams.h"
#include "gui/app/MetastableCurveList.h"
#include "gui/app/PanelFields.h"
#include "gui/app/WaterModels.h"

namespace tavol {

namespace {

constexpr const char* kLayoutKey = "layout";
constexpr const char* kFieldsKey = "fields";
constexpr const char* kChoicesKey = "choices";
constexpr const char* kListsKey = "lists";
constexpr const char* kCurvesKey = "curves";

// A file with more curves than this is no user's: the rest are not computed.
constexpr std::size_t kMaximumCurves = 200;

// No input of a panel: what the curve window holds for the next curve, and the expansion
// panel's two choices that show a result.
bool isNoPanelInput(const char* name)
{
  // These names are neither written nor restored. Found in a file, they count as unknown entries
  // and mergePanelState carries them along.
  for (const char* n : {"mMetaCurveValue", "mMetaCurveType", "mMetaCalcBiphasic",
                        "mExpaFluidDemixing", "mExpaSpi"})
    if (std::strcmp(name, n) == 0)
      return true;
  return false;
}

// The lists kept, with the row the metastability tab selects when none is.
struct ListEntry {
  const char* name;
  int firstRow;
  int rows;
  const char* what;
};
constexpr ListEntry kLists[] = {
    {"mChoiceView", 0, kStatePairCount, "the given pair"},
    {"mMetaVarXView", 0, kMetaVariableCount, "the x variable of the diagram"},
    {"mMetaVarYView", 1, kMetaVariableCount, "the y variable of the diagram"},
};

const ListEntry* findList(const std::string& name)
{
  for (const ListEntry& l : kLists)
    if (name == l.name)
      return &l;
  return nullptr;
}

const PanelField* keptField(const std::string& name)
{
  const PanelField* f = findPanelField(name);
  return f && f->input && !isNoPanelInput(f->name) ? f : nullptr;
}

const ChoiceControl* keptChoice(const std::string& name)
{
  for (const ChoiceControl& c : choiceControlTable())
    if (name == c.name)
      return isNoPanelInput(c.name) ? nullptr : &c;
  return nullptr;
}

std::string panelTitle(Panel panel)
{
  for (const DocumentTab& t : documentTabs())
    if (t.panel == panel)
      return t.title;
  return {};
}

std::string describeField(const PanelField& f)
{
  std::string s = panelTitle(f.panel) + " " + f.label;
  if (*f.unit)
    s += std::string(" (") + f.unit + ")";
  return s;
}

std::optional<double> numberOf(const PlistValue& v)
{
  // Integers are accepted as well, so a stored 5 gives 5.0. Infinite and not-a-number values are
  // refused, which keeps restoring from putting them into a field or a curve.
  double x;
  if (v.type() == PlistValue::Type::Real)
    x = v.asReal();
  else if (v.type() == PlistValue::Type::Integer)
    x = static_cast<double>(v.asInteger());
  else
    return std::nullopt;
  if (!std::isfinite(x))
    return std::nullopt;
  return x;
}

std::optional<int> smallIntegerOf(const PlistValue& v)
{
  // The range is checked before the cast, so a large stored integer is not cut down to a plausible
  // small one: 4294967297 would become 1 in a 32-bit int. Callers still check the result against
  // their own choices or rows.
  if (v.type() != PlistValue::Type::Integer || v.asInteger() < -1000 || v.asInteger() > 1000)
    return std::nullopt;
  return static_cast<int>(v.asInteger());
}

bool isChoiceValue(const ChoiceControl& c, int value)
{
  // A control without cells takes 0 or 1 only; with cells, the value must be the tag of one of
  // them, not its position.
  if (c.cells.empty())
    return value == 0 || value == 1;
  return std::any_of(c.cells.begin(), c.cells.end(),
                     [value](const ChoiceCell& cell) { return cell.tag == value; });
}

// A section added to panelState needs its key here too. Otherwise restoring would count it as
// unknown, and mergePanelState would append the section read beside the document's own.
bool isKnownSection(const std::string& key)
{
  return key == kLayoutKey || key == kFieldsKey || key == kChoicesKey || key == kListsKey ||
         key == kCurvesKey || key == kPanelStateWaterModelKey;
}

// The stored name of the water model a state names, or nothing.
std::optional<std::string> namedWaterModel(const std::optional<PlistValue>& state)
{
  if (!state || state->type() != PlistValue::Type::Dictionary)
    return std::nullopt;
  const PlistValue* name = state->find(kPanelStateWaterModelKey);
  if (!name)
    return std::nullopt;
  // a value of another kind names no model this version knows
  return name->type() == PlistValue::Type::String ? name->asString() : std::string("?");
}

// The number of a stored name this version can build, or nothing.
std::optional<int> buildableWaterModel(const std::string& name)
{
  const int number = waterModelNumberOfName(name);
  // Turning the number back into its name rejects a number that belongs to another name, so a name
  // this version does not know cannot select a model by accident.
  if (name != waterModelStoredName(number) || !isWaterModelAvailable(number))
    return std::nullopt;
  return number;
}

// A curve of the list that is not shown: its number in the list (from 1) and why ("" for one
// that could not be read).
struct CurveFailure {
  std::size_t number;
  std::string reason;
};

// The failed curves in one sentence, whatever their number: the first few numbers and the
// reasons, each with its count, the most frequent first.
std::string curveFailuresSentence(const std::vector<CurveFailure>& failures)
{
  if (failures.empty())
    return "";
  // An empty reason is the mark restoreCurves sets for an entry it could not read; a curve that
  // failed to compute brings the message of its computation.
  const auto isUnread = [](const CurveFailure& f) { return f.reason.empty(); };
  const bool unread = std::any_of(failures.begin(), failures.end(), isUnread);
  const bool uncomputed = !std::all_of(failures.begin(), failures.end(), isUnread);
  if (failures.size() == 1) {
    const CurveFailure& f = failures.front();
    const std::string which = "Curve " + std::to_string(f.number) + " of the metastable list";
    return unread ? which + " could not be read." : which + " could not be computed: " + f.reason;
  }
  // the reasons as part of the sentence: without the full stop, in lower case
  std::vector<std::pair<std::string, std::size_t>> reasons;
  for (const CurveFailure& f : failures) {
    std::string reason = f.reason.empty() ? "unreadable" : f.reason;
    if (!reason.empty() && reason.back() == '.')
      reason.pop_back();
    // Only a capital not followed by another capital is lowered: "Pressure too low" becomes
    // "pressure too low", while a leading abbreviation such as "EOS" stays as it is.
    if (std::isupper(static_cast<unsigned char>(reason[0])) &&
        !(reason.size() > 1 && std::isupper(static_cast<unsigned char>(reason[1]))))
      reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
    const auto same = std::find_if(reasons.begin(), reasons.end(),
                                   [&reason](const auto& r) { return r.first == reason; });
    if (same == reasons.end())
      reasons.emplace_back(std::move(reason), 1);
    else
      ++same->second;
  }
  std::stable_sort(reasons.begin(), reasons.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  constexpr std::size_t kNumbersShown = 5, kReasonsShown = 3;
  // Seven failures, curves 2, 3, 5, 8, 9, 11 and 12, three of them unreadable and four with
  // "Pressure too low.", give "7 curves of the metastable list could not be read or computed
  // (curves 2, 3, 5, 8, 9 and 2 more): pressure too low (4); unreadable (3)."
  std::string m = std::to_string(failures.size()) + " curves of the metastable list could not be " +
                  (unread && uncomputed ? "read or computed" : unread ? "read" : "computed") +
                  " (curves ";
  for (std::size_t k = 0; k < failures.size() && k < kNumbersShown; ++k)
    m += (k ? ", " : "") + std::to_string(failures[k].number);
  if (failures.size() > kNumbersShown)
    m += " and " + std::to_string(failures.size() - kNumbersShown) + " more";
  m += ")";
  if (uncomputed) {
    m += ": ";
    for (std::size_t k = 0; k < reasons.size() && k < kReasonsShown; ++k)
      m += (k ? "; " : "") + reasons[k].first + " (" + std::to_string(reasons[k].second) + ")";
    if (reasons.size() > kReasonsShown)
      m += "; and " + std::to_string(reasons.size() - kReasonsShown) + " other reasons";
  }
  return m + ".";
}

// What could not be restored, for the message.
struct RestoreNotes {
  std::vector<std::string> misfits;  // shown with their defaults
  std::size_t unknown = 0;           // entries of a later layout, kept
  bool newerLayout = false;
  std::vector<CurveFailure> curveFailures;  // curves not restored, with the reason
  std::vector<std::string> curves;          // what else the curve list leaves out

  std::string message() const
  {
    std::string m;
    if (newerLayout)
      m += "This document was written by a newer version of Tavol. ";
    if (!misfits.empty()) {
      m += "These inputs could not be restored and show their defaults: ";
      for (std::size_t k = 0; k < misfits.size(); ++k)
        m += (k ? ", " : "") + misfits[k];
      m += ". ";
    }
    if (!curveFailures.empty())
      m += curveFailuresSentence(curveFailures) + " ";
    for (const std::string& c : curves)
      m += c + " ";
    if (unknown > 0)
      m += std::to_string(unknown) + (unknown == 1 ? " entry" : " entries") +
           " that this version does not know " + (unknown == 1 ? "is" : "are") +
           " not shown, and kept in the file when it is saved. ";
    // Each part ends with a space for the one after it, so the last space is dropped. Without
    // notes the text stays empty, which tells the caller that everything was restored.
    if (!m.empty())
      m.pop_back();
    return m;
  }
};

// The entries of a section that is a dictionary; a section of another kind does not fit.
const PlistValue* section(const PlistValue& state, const char* key, const char* what,
                          RestoreNotes& notes)
{
  const PlistValue* s = state.find(key);
  // A missing section is no misfit: its inputs keep their defaults without a note.
  if (!s)
    return nullptr;
  if (s->type() != PlistValue::Type::Dictionary) {
    notes.misfits.push_back(what);
    return nullptr;
  }
  return s;
}

void restoreChoices(const PlistValue& choices, PanelFields& fields, RestoreNotes& notes)
{
  // in the table's order: the biphasic box before the curve type that needs it
  for (const ChoiceControl& c : choiceControlTable()) {
    const PlistValue* v = choices.find(c.name);
    if (!v || !keptChoice(c.name))
      continue;
    const std::optional<int> value = smallIntegerOf(*v);
    if (value && isChoiceValue(c, *value))
      fields.setChoice(c.name, *value);
    else
      notes.misfits.push_back(panelTitle(c.panel) + " " + c.title);
  }
  // The loop above walks the table and cannot see keys outside it, so a second pass over the
  // file's own keys counts them.
  for (const std::string& key : choices.keys())
    if (!keptChoice(key))
      ++notes.unknown;
}

void restoreLists(const PlistValue& lists, PanelFields& fields, RestoreNotes& notes)
{
  for (std::size_t k = 0; k < lists.keys().size(); ++k) {
    const ListEntry* l = findList(lists.keys()[k]);
    if (!l) {
      ++notes.unknown;
      continue;
    }
    const std::optional<int> row = smallIntegerOf(lists.items()[k]);
    // Rows run from 0 to rows - 1. A row of -1 is a misfit too; panelState does not write it,
    // since it saves a missing selection as firstRow.
    if (row && *row >= 0 && *row < l->rows)
      fields.setSelectedRow(l->name, *row);
    else
      notes.misfits.push_back(l->what);
  }
}

void restoreFields(const PlistValue& values, PanelFields& fields, RestoreNotes& notes)
{
  for (std::size_t k = 0; k < values.keys().size(); ++k) {
    const PanelField* f = keptField(values.keys()[k]);
    if (!f) {
      ++notes.unknown;
      continue;
    }
    const std::optional<double> v = numberOf(values.items()[k]);
    if (!v) {
      notes.misfits.push_back(describeField(*f));
      continue;
    }
    fields.setValue(f->name, *v);
    // The stepper takes what the field holds after setValue, not the number read, so the two agree
    // even if the field keeps the number in another form.
    if (Stepper* s = fields.stepper(f->stepper))
      s->value = fields.value(f->name).value_or(*v);
  }
}

bool isCurveKey(const std::string& key)
{
  return key == "type" || key == "value" || key == "biphasic";
}

// Appends to data.curves without clearing it, so a second call would list the curves again. Each
// entry of the array ends in one of two places: shown in data.curves, or in kept.notRestored, from
// which panelState writes it back.
void restoreCurves(const PlistValue& curves, MetastabilityData& data, kaldux::WaterEOS* model,
                   const SharedTables& tables, RestoreNotes& notes, KeptCurveEntries& kept,
                   const CurveListProgress& progress)
{
  if (curves.type() != PlistValue::Type::Array) {
    notes.curves.push_back("The metastable curve list could not be read: saving would lose it, "
                           "so the document is saved only under a new name.");
    kept.listLost = true;
    return;
  }
  if (!curves.items().empty() && !model) {
    notes.curves.push_back("The metastable curves cannot be computed without a water model; "
                           "they are kept in the file when it is saved.");
    for (const PlistValue& entry : curves.items())
      kept.notRestored.push_back({data.nextCurveId - 1, entry});
    return;
  }
  const std::size_t n = std::min(curves.items().size(), kMaximumCurves);
  std::size_t k = 0;
  for (; k < n; ++k) {
    // Asked before each curve with the number already handled. An answer of false leaves k below
    // n, which is how the code after the loop tells a stop from a finished list.
    if (progress && !progress(k, n))
      break;
    const PlistValue& entry = curves.items()[k];
    const PlistValue* type = entry.find("type");
    const PlistValue* value = entry.find("value");
    const PlistValue* biphasic = entry.find("biphasic");
    const std::optional<int> t = type ? smallIntegerOf(*type) : std::nullopt;
    const std::optional<double> v = value ? numberOf(*value) : std::nullopt;
    // t must be known to hold a value before curveFamilyOfType uses it, so the order of these
    // tests matters. An entry that fails one is noted with an empty reason and kept whole.
    if (!t || !curveFamilyOfType(*t) || !v || !biphasic ||
        biphasic->type() != PlistValue::Type::Boolean) {
      notes.curveFailures.push_back({k + 1, ""});
      kept.notRestored.push_back({data.nextCurveId - 1, entry});
      continue;
    }
    MetaCurveComputation computed =
        computeMetastableCurve(*model, tables, *t, *v, biphasic->asBoolean());
    if (!computed.curve) {
      notes.curveFailures.push_back({k + 1, computed.message});
      kept.notRestored.push_back({data.nextCurveId - 1, entry});
      continue;
    }
    // Ids rise in list order, and a kept entry remembers the last id given out before it. If the
    // next id is 1 and the second of three curves fails, the two shown get ids 1 and 2 and the
    // failed one has after = 1.
    computed.curve->id = data.nextCurveId++;
    // The entry of a shown curve is not kept itself, so the keys this version does not know are
    // filed under the curve's id for panelState to add again.
    PlistValue unknown = PlistValue::dictionary();
    for (std::size_t i = 0; i < entry.keys().size(); ++i)
      if (!isCurveKey(entry.keys()[i]))
        unknown.set(entry.keys()[i], entry.items()[i]);
    if (!unknown.keys().empty()) {
      notes.unknown += unknown.keys().size();
      kept.unknownOfCurve.emplace(computed.curve->id, std::move(unknown));
    }
    data.curves.push_back(std::move(*computed.curve));
  }
  if (k < n)
    notes.curves.push_back("The computation of the metastable curves was stopped after " +
                           std::to_string(k) + " of " + std::to_string(n) + ".");
  if (curves.items().size() > n)
    notes.curves.push_back("Only the first " + std::to_string(n) + " of its " +
                           std::to_string(curves.items().size()) +
                           " metastable curves were computed.");
  // the curves not computed, in their order, after the last one computed
  for (std::size_t rest = k; rest < curves.items().size(); ++rest)
    kept.notRestored.push_back({data.nextCurveId - 1, curves.items()[rest]});
  if (!kept.notRestored.empty())
    notes.curves.push_back("The curves not shown are kept in the file when it is saved.");
}

// A dictionary: the document's own entries, then those of the one read that this version
// does not know (own holds known entries only, so no key is repeated).
PlistValue withUnknownEntries(const PlistValue& own, const PlistValue& read,
                              const std::function<bool(const std::string&)>& known)
{
  if (read.type() != PlistValue::Type::Dictionary)
    return own;
  std::vector<std::string> keys = own.keys();
  std::vector<PlistValue> values = own.items();
  for (std::size_t k = 0; k < read.keys().size(); ++k) {
    if (!known(read.keys()[k])) {
      keys.push_back(read.keys()[k]);
      values.push_back(read.items()[k]);
    }
  }
  return PlistValue::dictionary(std::move(keys), std::move(values));
}

bool sameNumber(double a, double b)
{
  if (a == b)
    return true;
  if (!std::isfinite(a) || !std::isfinite(b))
    return false;
  // The tolerance is relative: 1000 and 1000.0000005 count as the same, since 5e-7 is below 1e-6,
  // while 0 and 1e-12 differ, since the allowance is then only 1e-21.
  return std::fabs(a - b) <= 1e-9 * std::max(std::fabs(a), std::fabs(b));
}

}  // namespace

int documentWaterModel(const std::optional<PlistValue>& state, int preferred)
{
  const std::optional<std::string> name = namedWaterModel(state);
  const std::optional<int> number = name ? buildableWaterModel(*name) : std::nullopt;
  // The preferred model is used both when the state names none and when the named one cannot be
  // built; waterModelNote tells the user which of the two it was.
  return number ? *number : preferred;
}

std::string waterModelNote(const std::optional<PlistValue>& state, int modelNumber)
{
  const std::optional<std::string> name = namedWaterModel(state);
  const std::string used = std::string(" it is calculated with ") + waterModelLabel(modelNumber) +
                           ", the water model of the preferences, which a save keeps with it.";
  if (!name)
    return "This document does not say which water model it was made with:" + used;
  if (*name == waterModelStoredName(modelNumber))
    return {};
  // This wording relies on modelNumber coming from documentWaterModel: a name that still differs
  // is then one that cannot be built. The name comes from the file and may be long, so only its
  // first 40 bytes are shown.
  return "This document was made with the water model \"" + name->substr(0, 40) +
         "\", which this version of Tavol cannot build:" + used;
}

PlistValue panelState(const PanelFields& fields, const MetastabilityData& data, int modelNumber,
                      const KeptCurveEntries* kept)
{
  std::vector<std::string> names;
  std::vector<PlistValue> values;
  for (const PanelField& f : panelFieldTable()) {
    if (!keptField(f.name))
      continue;
    // A field without a value writes no key, so emptying a field changes the key list, which
    // samePanelState sees as a change.
    if (const std::optional<double> v = fields.value(f.name)) {
      names.emplace_back(f.name);
      values.push_back(PlistValue::real(*v));
    }
  }
  PlistValue fieldValues = PlistValue::dictionary(std::move(names), std::move(values));

  PlistValue choices = PlistValue::dictionary();
  for (const ChoiceControl& c : choiceControlTable())
    if (keptChoice(c.name))
      choices.set(c.name, PlistValue::integer(fields.choice(c.name)));

  PlistValue lists = PlistValue::dictionary();
  for (const ListEntry& l : kLists) {
    // A missing selection is saved as the row the tab would select, so that default selection
    // alone does not make the state differ.
    const int row = fields.selectedRow(l.name);
    lists.set(l.name, PlistValue::integer(row >= 0 ? row : l.firstRow));
  }

  // the curves in the order they were read and added, those not restored in their places
  PlistValue curves = PlistValue::array();
  std::size_t nextKept = 0;
  // Needs data.curves in rising order of id and notRestored in rising order of after, as
  // restoreCurves leaves them; nextKept then passes over the kept entries once. With shown curves
  // 1 and 2 and a failed entry whose after is 1, curve 1 is written first, then 1 < 2 lets the
  // failed entry out ahead of curve 2. It keeps that place even if curve 1 has been removed.
  const auto appendKeptUpTo = [&](int id) {
    if (!kept)
      return;
    for (; nextKept < kept->notRestored.size() && kept->notRestored[nextKept].after < id;
         ++nextKept)
      curves.append(kept->notRestored[nextKept].entry);
  };
  for (const MetastableCurve& c : data.curves) {
    appendKeptUpTo(c.id);
    PlistValue entry = PlistValue::dictionary();
    entry.set("type", PlistValue::integer(c.type));
    entry.set("value", PlistValue::real(c.value));
    entry.set("biphasic", PlistValue::boolean(c.biphasic));
    if (kept) {
      if (auto unknown = kept->unknownOfCurve.find(c.id); unknown != kept->unknownOfCurve.end())
        for (std::size_t k = 0; k < unknown->second.keys().size(); ++k)
          entry.set(unknown->second.keys()[k], unknown->second.items()[k]);
    }
    curves.append(std::move(entry));
  }
  // Writes what is left: the entries behind the last shown curve, or all the kept ones when no
  // curve is shown.
  appendKeptUpTo(std::numeric_limits<int>::max());

  PlistValue state = PlistValue::dictionary();
  state.set(kLayoutKey, PlistValue::integer(kPanelStateLayout));
  state.set(kFieldsKey, std::move(fieldValues));
  state.set(kChoicesKey, std::move(choices));
  state.set(kListsKey, std::move(lists));
  state.set(kCurvesKey, std::move(curves));
  state.set(kPanelStateWaterModelKey, PlistValue::string(waterModelStoredName(modelNumber)));
  return state;
}

PlistValue mergePanelState(const PlistValue& own, const std::optional<PlistValue>& read)
{
  if (!read || read->type() != PlistValue::Type::Dictionary)
    return own;
  // Unknown top-level sections are added whole, while the three sections merged below gain only
  // their unknown entries. Curves are not merged because panelState already puts back their kept
  // entries and unknown keys. The layout number and the water model stay those of own.
  PlistValue out = withUnknownEntries(own, *read, isKnownSection);
  auto merge = [&](const char* key, const std::function<bool(const std::string&)>& known) {
    const PlistValue* before = read->find(key);
    const PlistValue* mine = out.find(key);
    if (before && mine)
      out.set(key, withUnknownEntries(*mine, *before, known));
  };
  merge(kFieldsKey, [](const std::string& n) { return keptField(n) != nullptr; });
  merge(kChoicesKey, [](const std::string& n) { return keptChoice(n) != nullptr; });
  merge(kListsKey, [](const std::string& n) { return findList(n) != nullptr; });
  return out;
}

std::string restorePanelState(const PlistValue& state, PanelFields& fields,
                              MetastabilityData& data, kaldux::WaterEOS* model,
                              const SharedTables& tables, KeptCurveEntries* kept,
                              const CurveListProgress& progress)
{
  // Used when the caller passes no kept; the curves not restored are then dropped on return.
  KeptCurveEntries ignored;
  const PlistValue* layout = state.find(kLayoutKey);
  // The state is refused as a whole before any input is changed when it has no layout number of at
  // least 1. A number above this version's is still read, with a note in the message.
  if (state.type() != PlistValue::Type::Dictionary || !layout ||
      layout->type() != PlistValue::Type::Integer || layout->asInteger() < 1)
    return "The panels' inputs kept in this document could not be read: every panel shows "
           "its defaults.";
  RestoreNotes notes;
  notes.newerLayout = layout->asInteger() > kPanelStateLayout;
  for (const std::string& key : state.keys())
    if (!isKnownSection(key))
      ++notes.unknown;
  // The sections fail separately: one of the wrong kind is named in the message and the others are
  // still restored. Curves come last and are the only part that uses the model and the tables.
  if (const PlistValue* choices = section(state, kChoicesKey, "the panels' options", notes))
    restoreChoices(*choices, fields, notes);
  if (const PlistValue* lists = section(state, kListsKey, "the metastability lists", notes))
    restoreLists(*lists, fields, notes);
  if (const PlistValue* values = section(state, kFieldsKey, "the input fields", notes))
    restoreFields(*values, fields, notes);
  if (const PlistValue* curves = state.find(kCurvesKey))
    restoreCurves(*curves, data, model, tables, notes, kept ? *kept : ignored, progress);
  return notes.message();
}

bool samePanelState(const PlistValue& a, const PlistValue& b)
{
  // Only two reals get the tolerance. A real 5.0 and an integer 5 differ in type and so count as a
  // change.
  if (a.type() == PlistValue::Type::Real && b.type() == PlistValue::Type::Real)
    return sameNumber(a.asReal(), b.asReal());
  if (a.type() != b.type())
    return false;
  if (a.type() != PlistValue::Type::Array && a.type() != PlistValue::Type::Dictionary)
    return a == b;
  // Keys must match in order as well as in name; panelState writes them in the fixed order of its
  // tables, so unchanged inputs give equal lists.
  if (a.keys() != b.keys() || a.items().size() != b.items().size())
    return false;
  for (std::size_t k = 0; k < a.items().size(); ++k)
    if (!samePanelState(a.items()[k], b.items()[k]))
      return false;
  return true;
}

}  // namespace tavol
