#include "gui/app/EruptionEnergyPanel.h"

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/app/PanelFields.h"

namespace tavol {

namespace {

constexpr double kGJPerKiloton = 4600;  // the panel's TNT equivalent (not 4184)
// Volume of the water (cm3 per kg) that the volume share uses.
constexpr double kWaterVolume = 1673183.888888889;

constexpr const char* kEnergySteppers[] = {"mCalSpinEnergyGJ", "mCalSpinEnergykt",
                                           "mCalSpinEnergyMt", "mCalSpinEnergyGt"};

// The inputs of the recalculation, in their order; the work, the rock density, the gravity and
// the magma mass must be above 0 (a work of -100 J/g would lift the mixture -196 m, a mass of
// -1 Mt would give a negative energy).
struct RecalculationInput {
  const char* field;
  bool positive;
};
constexpr RecalculationInput kRecalculationInputs[] = {
    {"mCalWork", true},           {"mCalDzeta", false},         {"mCalSolidDensity", true},
    {"mCalGravity", true},        {"mCalRockDrivenMass", false}, {"mCalKineticPercent", false},
    {"mCalMagmaMass", true},
};

// A field's number, unrounded as computed or as typed; NaN for none, and for an input that
// must be above 0 and is not.
double read(const PanelFields& f, const char* field)
{
  const double v = f.exactValue(field).value_or(std::numeric_limits<double>::quiet_NaN());
  for (const RecalculationInput& in : kRecalculationInputs)
    if (in.positive && std::string_view(field) == in.field && !(v > 0))
      return std::numeric_limits<double>::quiet_NaN();
  return v;
}

// Kilograms per unit of the magma mass: thousand, million or billion tonnes.
double massUnit(const PanelFields& f)
{
  switch (f.choice("mCalMagmaMassUnit")) {
    case 2:
      return 1e9;
    case 3:
      return 1e12;
    default:
      return 1e6;
  }
}

// A value limited to [lo, hi] (a value that is no number stays), written back when limited;
// the first limit met is said in `limitedNote`, naming the field, its range and the value used.
double limited(PanelFields& f, const char* field, double value, double lo, double hi,
               const char* range, std::string& limitedNote)
{
  if (value < lo || value > hi) {
    value = value < lo ? lo : hi;
    f.setValue(field, value);
    if (limitedNote.empty())
      limitedNote = fieldTitle(field) + " must be " + range + ": " + f.text(field) + " is used.";
  }
  return value;
}

// The results of the recalculation that follow from each of its inputs.
const std::vector<const char*>& dependentsOf(const std::string& input)
{
  static const std::map<std::string, std::vector<const char*>> table = {
      {"mCalWork",
       {"mCalAvailableWork", "mCalZmax", "mCalVmax", "mCalZ", "mCalV", "mCalEnergyGJ",
        "mCalEnergykt", "mCalEnergyMt", "mCalEnergyGt"}},
      {"mCalDzeta", {"mCalAvailableWork", "mCalZmax", "mCalVmax", "mCalZ", "mCalV"}},
      {"mCalSolidDensity", {"mCalWaterVolumePercent"}},
      {"mCalGravity", {"mCalZmax", "mCalZ"}},
      {"mCalRockDrivenMass",
       {"mCalWaterMassPercent", "mCalWaterVolumePercent", "mCalZmax", "mCalVmax", "mCalZ",
        "mCalV", "mCalEnergyGJ", "mCalEnergykt", "mCalEnergyMt", "mCalEnergyGt"}},
      {"mCalKineticPercent", {"mCalGravitationalPercent", "mCalZ", "mCalV"}},
      {"mCalMagmaMass", {"mCalEnergyGJ", "mCalEnergykt", "mCalEnergyMt", "mCalEnergyGt"}},
  };
  static const std::vector<const char*> none;
  const auto found = table.find(input);
  return found == table.end() ? none : found->second;
}

// Empties what follows from an input, but the field `kept` (the one the user wrote in).
void emptyDependents(PanelFields& f, const std::string& input, const std::string& kept)
{
  for (const char* field : dependentsOf(input))
    if (kept != field)
      f.clear(field);
}

// ---- the recalculation, in its steps ---------------------------------------------------------

// The efficiency in 0 to 1 and the available work zeta W.
void availableWork(PanelFields& f, std::string& limitedNote)
{
  const double W = read(f, "mCalWork");
  const double zeta =
      limited(f, "mCalDzeta", read(f, "mCalDzeta"), 0, 1, "from 0 to 1", limitedNote);
  f.setValue("mCalAvailableWork", zeta * W);
}

// The water-rock mixture: shares of the water, and the height (1 + m) g Zmax = 1000 Wa and the
// speed (1 + m) Vmax^2 / 2 = 1000 Wa that the available work gives it.
void mixture(PanelFields& f, std::string& limitedNote)
{
  const double g = read(f, "mCalGravity");
  const double Wa = read(f, "mCalAvailableWork");
  const double rhos = read(f, "mCalSolidDensity");
  const double m = limited(f, "mCalRockDrivenMass", read(f, "mCalRockDrivenMass"), 0,
                           std::numeric_limits<double>::infinity(), "at least 0", limitedNote);
  f.setValue("mCalWaterMassPercent", 100 / (m + 1));
  f.setValue("mCalWaterVolumePercent", 100 * kWaterVolume / (kWaterVolume + 1000 * m / rhos));
  f.setValue("mCalZmax", 1000 * Wa / ((1 + m) * g));
  f.setValue("mCalVmax", std::sqrt(2000 * Wa / (1 + m)));
}

// The split of the available work between speed (Kp %) and height.
void kineticShare(PanelFields& f, std::string& limitedNote)
{
  const double g = read(f, "mCalGravity");
  const double Wa = read(f, "mCalAvailableWork");
  const double m = read(f, "mCalRockDrivenMass");
  const double Kp = limited(f, "mCalKineticPercent", read(f, "mCalKineticPercent"), 0, 100,
                            "from 0 to 100", limitedNote);
  f.setValue("mCalGravitationalPercent", 100 - Kp);
  f.setValue("mCalZ", 1000 * Wa * (100 - Kp) * 0.01 / ((1 + m) * g));
  f.setValue("mCalV", std::sqrt(2000 * Wa * Kp * 0.01 / (1 + m)));
}

// The energy in GJ of a magma mass Mm (in the panel's unit): its grams times the water share
// times the work W.
double energyOfMass(const PanelFields& f, double Mm)
{
  const double W = read(f, "mCalWork");
  const double x = read(f, "mCalWaterMassPercent");
  return Mm * massUnit(f) * 1000 * W * 1e-9 * (0.01 * x);
}

// Whether an energy of E GJ is a number in every unit (the smallest, Gt, included).
bool energyInEveryUnit(double E)
{
  return std::isfinite(E) && std::isnormal(E / (kGJPerKiloton * 1e6));
}

// The energy of the erupted mass in every unit; none where a unit would not carry it.
void energies(PanelFields& f)
{
  double E = energyOfMass(f, read(f, "mCalMagmaMass"));
  if (!energyInEveryUnit(E))
    E = std::numeric_limits<double>::quiet_NaN();
  f.setValue("mCalEnergyGJ", E);
  f.setValue("mCalEnergykt", read(f, "mCalEnergyGJ") / kGJPerKiloton);
  f.setValue("mCalEnergyMt", 0.001 * read(f, "mCalEnergykt"));
  f.setValue("mCalEnergyGt", 0.001 * read(f, "mCalEnergyMt"));
}

// Every stepper takes its field's value; one click of an energy stepper is about one percent.
void steppersFollow(PanelFields& f)
{
  for (const PanelField& field : panelFieldTable()) {
    if (field.panel != Panel::EruptionEnergy || !*field.stepper)
      continue;
    Stepper* s = f.stepper(field.stepper);
    const std::optional<double> v = f.value(field.name);
    if (s && v)
      s->value = *v;
  }
  for (const char* name : kEnergySteppers)
    if (Stepper* s = f.stepper(name))
      s->increment = 0.01 * s->value;
}

// An input refused by the recalculation: the field, and the message that names it.
struct Refusal {
  std::string field;
  std::string message;
};

// The first input of the recalculation that is no number or not above 0 where it must be.
Refusal refusedInputValue(const PanelFields& f)
{
  for (const RecalculationInput& in : kRecalculationInputs) {
    const std::optional<double> v = f.value(in.field);
    if (!v)
      return {in.field, f.notANumber(in.field)};
    if (in.positive && !(*v > 0))
      return {in.field, fieldTitle(in.field) + " must be above 0."};
  }
  return {};
}

// As refusedInputValue, and an energy that no unit carries (a magma mass of 1e300 thousand
// tonnes or 1e-320, a work of 1e308 J/g), said of the factor of the energy that is the most out
// of scale: the mass, the work, or the water's share (a rock driven mass too large).
Refusal refusedInput(const PanelFields& f)
{
  if (Refusal refused = refusedInputValue(f); !refused.message.empty())
    return refused;
  const double E = energyOfMass(f, read(f, "mCalMagmaMass"));
  if (!std::isfinite(read(f, "mCalWaterMassPercent")) || energyInEveryUnit(E))
    return {};
  const bool tooLarge = !std::isfinite(E);
  const struct {
    const char* field;
    double factor;  // the field's factor of the energy
    bool grows;     // whether the energy grows with the field
    const char* noun;
  } factors[] = {
      {"mCalMagmaMass", read(f, "mCalMagmaMass"), true, "mass"},
      {"mCalWork", read(f, "mCalWork"), true, "work"},
      {"mCalRockDrivenMass", 0.01 * read(f, "mCalWaterMassPercent"), false, "rock driven mass"},
  };
  // the factor farthest from 1 on the side that put the energy out of range
  const auto* worst = &factors[0];
  for (const auto& x : factors)
    if (tooLarge ? std::log10(x.factor) > std::log10(worst->factor)
                 : std::log10(x.factor) < std::log10(worst->factor))
      worst = &x;
  const bool large = tooLarge == worst->grows;
  return {worst->field, fieldTitle(worst->field) + (large ? " is too large" : " is too small") +
                            " to give an energy: write a " + (large ? "smaller " : "larger ") +
                            worst->noun + "."};
}

// Whether a value computed back (`used`) is the value v given, to the digits the panel carries.
bool givesBack(double used, double v)
{
  return std::fabs(used - v) <= 1e-9 * std::fabs(v);
}

// The quantities a field may drive (solved back from its value).
constexpr const char* kDrivenQuantities[] = {"mCalDzeta", "mCalRockDrivenMass",
                                             "mCalKineticPercent", "mCalMagmaMass"};

// The recalculation in its steps; a refused input empties every result that follows from it
// (a work too large for the energy no longer leaves its heights and speeds standing). A field
// that drove a quantity keeps its text as given while the recalculation gives its value back
// (a typed Zmax of 123.456789012 m, with the rock mass it drove, showed 123.456789 once a
// speed was typed).
Refusal recalculate(PanelFields& f, std::string& limitedNote)
{
  struct Given {
    const char* quantity;
    std::string field, text;
    double value;
  };
  std::vector<Given> given;
  for (const char* quantity : kDrivenQuantities)
    if (const std::string driver = f.drivenBy(quantity); !driver.empty())
      if (const std::optional<double> v = f.exactValue(driver))
        given.push_back({quantity, driver, f.text(driver), *v});
  availableWork(f, limitedNote);
  mixture(f, limitedNote);
  kineticShare(f, limitedNote);
  energies(f);
  for (const Given& g : given) {
    const std::optional<double> used = f.exactValue(g.field);
    if (used && f.drivenBy(g.quantity) == g.field && givesBack(*used, g.value) &&
        f.text(g.field) != g.text)
      f.setText(g.field, g.text);
  }
  Refusal refused = refusedInput(f);
  if (!refused.message.empty())
    emptyDependents(f, refused.field, "");
  steppersFollow(f);
  return refused;
}

// ---- the quantities that a field drives, solved back from its value v --------------------------

double efficiencyFromAvailableWork(const PanelFields& f, double Wa)
{
  return Wa / read(f, "mCalWork");
}
double rockMassFromWaterMass(const PanelFields&, double x)
{
  return 100 / x - 1;
}
double rockMassFromWaterVolume(const PanelFields& f, double y)
{
  return (100 / y - 1) * kWaterVolume * read(f, "mCalSolidDensity") / 1000;
}
double rockMassFromZmax(const PanelFields& f, double z)
{
  return 1000 * read(f, "mCalAvailableWork") / (read(f, "mCalGravity") * z) - 1;
}
double rockMassFromVmax(const PanelFields& f, double v)
{
  return 2000 * read(f, "mCalAvailableWork") / (v * v) - 1;
}
double kineticFromGravitational(const PanelFields&, double percent)
{
  return 100 - percent;
}
double kineticFromHeight(const PanelFields& f, double Z)
{
  return 100 * (1 - Z / read(f, "mCalZmax"));
}
double kineticFromSpeed(const PanelFields& f, double V)
{
  const double r = V / read(f, "mCalVmax");
  return 100 * r * r;
}
// The magma mass that E GJ give: E = Mm u 1000 W 1e-9 (0.01 x).
double magmaMassOfGJ(const PanelFields& f, double E)
{
  return 1e6 * E / massUnit(f) / read(f, "mCalWork") / (0.01 * read(f, "mCalWaterMassPercent"));
}
double magmaMassFromGJ(const PanelFields& f, double E) { return magmaMassOfGJ(f, E); }
double magmaMassFromkt(const PanelFields& f, double E)
{
  return magmaMassOfGJ(f, E * kGJPerKiloton);
}
double magmaMassFromMt(const PanelFields& f, double E)
{
  return magmaMassOfGJ(f, E * kGJPerKiloton * 1e3);
}
double magmaMassFromGt(const PanelFields& f, double E)
{
  return magmaMassOfGJ(f, E * kGJPerKiloton * 1e6);
}

// Where the value of a field that drives another must lie. Below its range it is refused (a
// negative height or speed, a water share of 0 that asks for infinitely much rock); above it,
// where `top` says what bounds it, the quantity it drives is limited by the recalculation and
// the field shows the value used.
enum class Range { Any, AtLeastZero, AboveZero, Percent, Share };
const char* rangeText(Range r)
{
  switch (r) {
    case Range::AtLeastZero:
      return "at least 0";
    case Range::AboveZero:
      return "above 0";
    case Range::Percent:
      return "from 0 to 100";
    case Range::Share:
      return "above 0 and at most 100";
    default:
      return "";
  }
}
bool inRange(Range r, double v)
{
  switch (r) {
    case Range::AtLeastZero:
      return v >= 0;
    case Range::AboveZero:
      return v > 0;
    case Range::Percent:
      return v >= 0 && v <= 100;
    case Range::Share:
      return v > 0 && v <= 100;
    default:
      return true;
  }
}

// What a field of the panel does when its stepper or its text changes (typing acts as the
// stepper would, so that an energy typed in one unit moves the mass and every other unit).
struct Input {
  const char* field;
  const char* stepper;
  bool takesValue;                                  // a stepped value goes into the field
  double (*solveBack)(const PanelFields&, double);  // the quantity it drives, or null
  const char* drives;                               // the field of that quantity
  std::vector<const char*> reads;                   // the fields the solving back reads
  Range range;
  const char* top;  // what bounds the value from above, or null
};
const std::vector<Input>& inputs()
{
  static const std::vector<Input> table = {
      {"mCalWork", "mCalSpinWork", true, nullptr, nullptr, {}, Range::Any, nullptr},
      {"mCalDzeta", "mCalSpinDzeta", true, nullptr, nullptr, {}, Range::Any, nullptr},
      {"mCalAvailableWork", "mCalSpinAvailableWork", true, efficiencyFromAvailableWork,
       "mCalDzeta", {"mCalWork"}, Range::AtLeastZero, "the work"},
      {"mCalSolidDensity", "mCalSpinSolidDensity", true, nullptr, nullptr, {}, Range::Any,
       nullptr},
      {"mCalGravity", "mCalSpinGravity", true, nullptr, nullptr, {}, Range::Any, nullptr},
      {"mCalRockDrivenMass", "mCalSpinRockDrivenMass", true, nullptr, nullptr, {}, Range::Any,
       nullptr},
      {"mCalWaterMassPercent", "mCalSpinWaterMassPercent", true, rockMassFromWaterMass,
       "mCalRockDrivenMass", {}, Range::Share, nullptr},
      {"mCalWaterVolumePercent", "mCalSpinWaterVolumePercent", true, rockMassFromWaterVolume,
       "mCalRockDrivenMass", {"mCalSolidDensity"}, Range::Share, nullptr},
      {"mCalZmax", "mCalSpinZmax", true, rockMassFromZmax, "mCalRockDrivenMass",
       {"mCalAvailableWork", "mCalGravity"}, Range::AboveZero, "the height with no rock"},
      {"mCalVmax", "mCalSpinVmax", true, rockMassFromVmax, "mCalRockDrivenMass",
       {"mCalAvailableWork"}, Range::AboveZero, "the speed with no rock"},
      {"mCalKineticPercent", "mCalSpinKineticPercent", true, nullptr, nullptr, {}, Range::Any,
       nullptr},
      {"mCalGravitationalPercent", "mCalSpinGravitationalPercent", false,
       kineticFromGravitational, "mCalKineticPercent", {}, Range::Percent, nullptr},
      {"mCalZ", "mCalSpinZ", true, kineticFromHeight, "mCalKineticPercent", {"mCalZmax"},
       Range::AtLeastZero, "the maximum height"},
      {"mCalV", "mCalSpinV", true, kineticFromSpeed, "mCalKineticPercent", {"mCalVmax"},
       Range::AtLeastZero, "the maximum speed"},
      {"mCalMagmaMass", "mCalSpinMagmaMass", true, nullptr, nullptr, {}, Range::Any, nullptr},
      {"mCalEnergyGJ", "mCalSpinEnergyGJ", true, magmaMassFromGJ, "mCalMagmaMass",
       {"mCalWork", "mCalWaterMassPercent"}, Range::Any, nullptr},
      {"mCalEnergykt", "mCalSpinEnergykt", true, magmaMassFromkt, "mCalMagmaMass",
       {"mCalWork", "mCalWaterMassPercent"}, Range::Any, nullptr},
      {"mCalEnergyMt", "mCalSpinEnergyMt", true, magmaMassFromMt, "mCalMagmaMass",
       {"mCalWork", "mCalWaterMassPercent"}, Range::Any, nullptr},
      {"mCalEnergyGt", "mCalSpinEnergyGt", true, magmaMassFromGt, "mCalMagmaMass",
       {"mCalWork", "mCalWaterMassPercent"}, Range::Any, nullptr},
  };
  return table;
}

// GJ in one unit of an energy field; 0 for a field that is no energy.
double gigajoulesPerUnit(const Input& in)
{
  if (in.solveBack == magmaMassFromGJ)
    return 1;
  if (in.solveBack == magmaMassFromkt)
    return kGJPerKiloton;
  if (in.solveBack == magmaMassFromMt)
    return kGJPerKiloton * 1e3;
  if (in.solveBack == magmaMassFromGt)
    return kGJPerKiloton * 1e6;
  return 0;
}

// An energy not above 0 would solve back a magma mass not above 0, and one beyond the range of
// the numbers a mass of 0 or infinity (1e-320 GJ underflowed to a mass of 0): refused by the
// energy's own name.
std::string refusedEnergy(const PanelFields& f, const Input& in, double v)
{
  const double perGJ = gigajoulesPerUnit(in);
  if (perGJ == 0)
    return {};
  if (!(v > 0))
    return fieldTitle(in.field) + " must be above 0.";
  const double GJ = v * perGJ;
  const double Mm = magmaMassOfGJ(f, GJ);
  if (std::isnan(Mm))
    return {};  // an input of the recalculation is refused: it says so
  // the mass, and the energy computed back from it in every unit, must be numbers
  const double back = energyOfMass(f, Mm);
  if (!std::isfinite(GJ) || !std::isfinite(Mm) || !std::isfinite(back))
    return fieldTitle(in.field) + " is too large to give a magma mass: write a smaller energy.";
  if (!std::isnormal(Mm) || !energyInEveryUnit(GJ) || !energyInEveryUnit(back))
    return fieldTitle(in.field) + " is too small to give a magma mass: write a larger energy.";
  return {};
}

// A value of a driving field outside its range, said with the field and the range.
std::string refusedDrivingValue(const Input& in, double v)
{
  if (inRange(in.range, v))
    return {};
  return fieldTitle(in.field) + " must be " + rangeText(in.range) + ".";
}

// Whether the fields that the solving back reads hold numbers the recalculation accepts.
bool canSolveBack(const PanelFields& f, const Input& in, const Refusal& refused)
{
  for (const char* field : in.reads)
    if (std::isnan(read(f, field)) || refused.field == field)
      return false;
  return true;
}

// What follows from a driving field whose value is refused: the quantity it drives, where that
// was solved back from it, and every result of that quantity but the field itself.
void emptyWhatFollows(PanelFields& f, const Input& in)
{
  if (!in.drives)
    return;
  if (f.drivenBy(in.drives) == in.field)
    f.clear(in.drives);
  emptyDependents(f, in.drives, in.field);
}

// The stepper action with the value v: into the field, solved back, recalculated.
std::string step(PanelFields& f, const Input& in, double v)
{
  // the results as the inputs give them (a value refused before may have emptied what the
  // solving back reads); the field keeps what was typed in it
  const std::string shown = f.text(in.field);
  const bool typed = f.value(in.field) == v;
  std::string limitedBefore;
  const Refusal before = recalculate(f, limitedBefore);
  f.setText(in.field, shown);
  // a stepped value goes into the field; a typed one stays as typed
  if (f.value(in.field) != v)
    f.setValue(in.field, v);
  // the mass stays as it was (but one solved back from this field's earlier value) and nothing
  // is recalculated from it; the other units, which would show another energy beside it, are
  // emptied
  if (std::string refused = refusedEnergy(f, in, v); !refused.empty()) {
    for (const char* other : companionFields(in.field))
      f.clear(other);
    if (f.drivenBy(in.drives) == in.field)
      f.clear(in.drives);
    return refused;
  }
  // a value outside its range drives nothing; what would follow from it is emptied
  std::string refused = refusedDrivingValue(in, v);
  double driven = std::numeric_limits<double>::quiet_NaN();
  if (refused.empty() && in.solveBack && canSolveBack(f, in, before)) {
    driven = in.solveBack(f, v);
    if (!std::isfinite(driven))
      refused = fieldTitle(in.field) + " gives no " + fieldTitle(in.drives) +
                " that is a number: write another value.";
  }
  if (!refused.empty()) {
    emptyWhatFollows(f, in);
    return refused;
  }
  if (in.takesValue)
    f.setValue(in.field, v);
  if (std::isfinite(driven))
    f.setValue(in.drives, driven);
  std::string limitedNote;
  const Refusal after = recalculate(f, limitedNote);
  if (std::isfinite(driven))
    f.setDrivenBy(in.drives, in.field);
  if (!after.message.empty()) {
    // what follows from the quantity it drove is emptied, the typed field stays
    if (typed)
      f.setText(in.field, shown);
    return after.message;
  }
  if (!in.solveBack)
    return limitedNote;
  // a value beyond what bounds it was limited with the quantity it drives: the field shows the
  // value used, and the message says so
  const double used = read(f, in.field);
  const bool limitedDriven = std::isfinite(driven) && read(f, in.drives) != driven;
  if (in.top && limitedDriven)
    return fieldTitle(in.field) + " is at most " + in.top + ": " + f.text(in.field) +
           " is used.";
  // a value that the quantity it drives does not carry to its digits (a speed of 1e-320 m/s
  // gives a kinetic share of 0): the field shows the value used
  if (!givesBack(used, v))
    return fieldTitle(in.field) + " is too small to compute exactly: " + f.text(in.field) +
           " is used.";
  // else the field keeps the value given as typed, not its round trip through the quantity it
  // drives (a stepped value in the field's format)
  if (typed ? f.text(in.field) != shown : in.takesValue && used != v) {
    f.setText(in.field, shown);
    if (f.value(in.field) != v)
      f.setValue(in.field, v);
    if (Stepper* s = f.stepper(in.stepper))
      s->value = v;
  }
  return {};
}

}  // namespace

std::string calculateEnergyParameters(PanelFields& f)
{
  std::string limitedNote;
  const Refusal refused = recalculate(f, limitedNote);
  return refused.message.empty() ? limitedNote : refused.message;
}

bool applyEruptionStepper(PanelFields& f, const std::string& stepper, std::string& message)
{
  for (const Input& in : inputs()) {
    if (stepper == in.stepper) {
      const Stepper* s = f.stepper(in.stepper);
      message = s ? step(f, in, s->value) : std::string();
      return true;
    }
  }
  return false;
}

bool applyEruptionFieldEdit(PanelFields& f, const std::string& field, std::string& message)
{
  for (const Input& in : inputs()) {
    if (field != in.field)
      continue;
    message.clear();
    if (!in.solveBack) {
      message = calculateEnergyParameters(f);
      return true;
    }
    // no number drives nothing: what would follow from it is emptied, as for a value out of
    // its range
    const std::optional<double> v = f.readInput(in.field, message);
    if (!v) {
      emptyWhatFollows(f, in);
      return true;
    }
    if (Stepper* s = f.stepper(in.stepper))
      s->value = *v;
    message = step(f, in, *v);
    return true;
  }
  return false;
}

}  // namespace tavol
