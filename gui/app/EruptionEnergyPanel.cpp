#include "gui/app/EruptionEnergyPanel.h"

#include <cmath>
#include <limits>
#include <string_view>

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

// A field's number as shown; NaN for none, and for an input that must be above 0 and is not.
double read(const PanelFields& f, const char* field)
{
  const double v = f.valueOrNaN(field);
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

// A value limited to [lo, hi] (a value that is no number stays), written back when limited.
double limited(PanelFields& f, const char* field, double value, double lo, double hi)
{
  if (value < lo || value > hi) {
    value = value < lo ? lo : hi;
    f.setValue(field, value);
  }
  return value;
}

// ---- the recalculation, in its steps ---------------------------------------------------------

// The efficiency in 0 to 1 and the available work zeta W.
void availableWork(PanelFields& f)
{
  const double W = read(f, "mCalWork");
  const double zeta = limited(f, "mCalDzeta", read(f, "mCalDzeta"), 0, 1);
  f.setValue("mCalAvailableWork", zeta * W);
}

// The water-rock mixture: shares of the water, and the height (1 + m) g Zmax = 1000 Wa and the
// speed (1 + m) Vmax^2 / 2 = 1000 Wa that the available work gives it.
void mixture(PanelFields& f)
{
  const double g = read(f, "mCalGravity");
  const double Wa = read(f, "mCalAvailableWork");
  const double rhos = read(f, "mCalSolidDensity");
  const double m = limited(f, "mCalRockDrivenMass", read(f, "mCalRockDrivenMass"), 0,
                           std::numeric_limits<double>::infinity());
  f.setValue("mCalWaterMassPercent", 100 / (m + 1));
  f.setValue("mCalWaterVolumePercent", 100 * kWaterVolume / (kWaterVolume + 1000 * m / rhos));
  f.setValue("mCalZmax", 1000 * Wa / ((1 + m) * g));
  f.setValue("mCalVmax", std::sqrt(2000 * Wa / (1 + m)));
}

// The split of the available work between speed (Kp %) and height.
void kineticShare(PanelFields& f)
{
  const double g = read(f, "mCalGravity");
  const double Wa = read(f, "mCalAvailableWork");
  const double m = read(f, "mCalRockDrivenMass");
  const double Kp = limited(f, "mCalKineticPercent", read(f, "mCalKineticPercent"), 0, 100);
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

// The first input of the recalculation that is no number or not above 0 where it must be, said
// as a message naming it.
std::string refusedInputValue(const PanelFields& f)
{
  for (const RecalculationInput& in : kRecalculationInputs) {
    const std::optional<double> v = f.value(in.field);
    if (!v)
      return f.notANumber(in.field);
    if (in.positive && !(*v > 0))
      return fieldTitle(in.field) + " must be above 0.";
  }
  return {};
}

// As refusedInputValue, and an energy that no unit carries (a magma mass of 1e300 thousand
// tonnes or 1e-320, a work of 1e308 J/g), said of the factor of the energy that is the most out
// of scale: the mass, the work, or the water's share (a rock driven mass too large).
std::string refusedInput(const PanelFields& f)
{
  if (std::string refused = refusedInputValue(f); !refused.empty())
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
  return fieldTitle(worst->field) + (large ? " is too large" : " is too small") +
         " to give an energy: write a " + (large ? "smaller " : "larger ") + worst->noun + ".";
}

// ---- the quantities that a field drives, solved back from its value v --------------------------

void efficiencyFromAvailableWork(PanelFields& f, double Wa)
{
  const double zeta = Wa / read(f, "mCalWork");
  f.setValue("mCalDzeta", zeta);
  if (Stepper* s = f.stepper("mCalSpinDzeta"))
    s->value = zeta;
}
void rockMassFromWaterMass(PanelFields& f, double x)
{
  f.setValue("mCalRockDrivenMass", 100 / x - 1);
}
void rockMassFromWaterVolume(PanelFields& f, double y)
{
  f.setValue("mCalRockDrivenMass",
             (100 / y - 1) * kWaterVolume * read(f, "mCalSolidDensity") / 1000);
}
void rockMassFromZmax(PanelFields& f, double z)
{
  f.setValue("mCalRockDrivenMass",
             1000 * read(f, "mCalAvailableWork") / (read(f, "mCalGravity") * z) - 1);
}
void rockMassFromVmax(PanelFields& f, double v)
{
  f.setValue("mCalRockDrivenMass", 2000 * read(f, "mCalAvailableWork") / (v * v) - 1);
}
void kineticFromGravitational(PanelFields& f, double percent)
{
  f.setValue("mCalKineticPercent", 100 - percent);
}
void kineticFromHeight(PanelFields& f, double Z)
{
  f.setValue("mCalKineticPercent", 100 * (1 - Z / read(f, "mCalZmax")));
}
void kineticFromSpeed(PanelFields& f, double V)
{
  const double r = V / read(f, "mCalVmax");
  f.setValue("mCalKineticPercent", 100 * r * r);
}
// The magma mass that E GJ give: E = Mm u 1000 W 1e-9 (0.01 x).
double magmaMassOfGJ(const PanelFields& f, double E)
{
  return 1e6 * E / massUnit(f) / read(f, "mCalWork") / (0.01 * read(f, "mCalWaterMassPercent"));
}
// The magma mass from an energy of `perGJ` GJ a unit.
void magmaMassFromEnergy(PanelFields& f, double E, double perGJ)
{
  f.setValue("mCalMagmaMass", magmaMassOfGJ(f, E * perGJ));
}
void magmaMassFromGJ(PanelFields& f, double E) { magmaMassFromEnergy(f, E, 1); }
void magmaMassFromkt(PanelFields& f, double E) { magmaMassFromEnergy(f, E, kGJPerKiloton); }
void magmaMassFromMt(PanelFields& f, double E) { magmaMassFromEnergy(f, E, kGJPerKiloton * 1e3); }
void magmaMassFromGt(PanelFields& f, double E) { magmaMassFromEnergy(f, E, kGJPerKiloton * 1e6); }

// What a field of the panel does when its stepper or its text changes (typing acts as the
// stepper would, so that an energy typed in one unit moves the mass and every other unit).
struct Input {
  const char* field;
  const char* stepper;
  bool takesValue;                          // a stepped value is written into the field
  void (*solveBack)(PanelFields&, double);  // the quantity it drives, or null
};
const Input kInputs[] = {
    {"mCalWork", "mCalSpinWork", true, nullptr},
    {"mCalDzeta", "mCalSpinDzeta", true, nullptr},
    {"mCalAvailableWork", "mCalSpinAvailableWork", true, efficiencyFromAvailableWork},
    {"mCalSolidDensity", "mCalSpinSolidDensity", true, nullptr},
    {"mCalGravity", "mCalSpinGravity", true, nullptr},
    {"mCalRockDrivenMass", "mCalSpinRockDrivenMass", true, nullptr},
    {"mCalWaterMassPercent", "mCalSpinWaterMassPercent", true, rockMassFromWaterMass},
    {"mCalWaterVolumePercent", "mCalSpinWaterVolumePercent", true, rockMassFromWaterVolume},
    {"mCalZmax", "mCalSpinZmax", true, rockMassFromZmax},
    {"mCalVmax", "mCalSpinVmax", true, rockMassFromVmax},
    {"mCalKineticPercent", "mCalSpinKineticPercent", true, nullptr},
    {"mCalGravitationalPercent", "mCalSpinGravitationalPercent", false, kineticFromGravitational},
    {"mCalZ", "mCalSpinZ", true, kineticFromHeight},
    {"mCalV", "mCalSpinV", true, kineticFromSpeed},
    {"mCalMagmaMass", "mCalSpinMagmaMass", true, nullptr},
    {"mCalEnergyGJ", "mCalSpinEnergyGJ", true, magmaMassFromGJ},
    {"mCalEnergykt", "mCalSpinEnergykt", true, magmaMassFromkt},
    {"mCalEnergyMt", "mCalSpinEnergyMt", true, magmaMassFromMt},
    {"mCalEnergyGt", "mCalSpinEnergyGt", true, magmaMassFromGt},
};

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

// The stepper action with the value v: into the field, solved back, recalculated.
std::string step(PanelFields& f, const Input& in, double v)
{
  // a stepped value goes into the field; a typed one stays as typed
  if (in.takesValue && f.value(in.field) != v)
    f.setValue(in.field, v);
  // the mass stays as it was and nothing is recalculated from it; the other units, which
  // would show another energy beside it, are emptied
  if (std::string refused = refusedEnergy(f, in, v); !refused.empty()) {
    for (const char* other : companionFields(in.field))
      f.clear(other);
    return refused;
  }
  if (in.takesValue)
    f.setValue(in.field, v);
  // nothing is solved back from a refused input (it would empty what the user typed)
  if (in.solveBack && refusedInputValue(f).empty())
    in.solveBack(f, v);
  return calculateEnergyParameters(f);
}

}  // namespace

std::string calculateEnergyParameters(PanelFields& f)
{
  availableWork(f);
  mixture(f);
  kineticShare(f);
  energies(f);
  steppersFollow(f);
  return refusedInput(f);
}

bool applyEruptionStepper(PanelFields& f, const std::string& stepper, std::string& message)
{
  for (const Input& in : kInputs) {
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
  for (const Input& in : kInputs) {
    if (field != in.field)
      continue;
    message.clear();
    if (!in.solveBack) {
      message = calculateEnergyParameters(f);
      return true;
    }
    const std::optional<double> v = f.readInput(in.field, message);
    if (!v)
      return true;
    if (Stepper* s = f.stepper(in.stepper))
      s->value = *v;
    message = step(f, in, *v);
    return true;
  }
  return false;
}

}  // namespace tavol
