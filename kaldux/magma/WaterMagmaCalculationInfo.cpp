/*
 * Holds the life of a water-magma input record between being typed and being used: fields start at
 * markers, unmarked ones take defaults, units are converted, and the result is compared or
 * checked. A marker alone can't tell "not given" from a typed -100, so the bit mask `given`
 * records which numbers were really entered. Order matters: mark inputs first, then
 * setValuesToDefault, then convertToStoredUnits once, and only then refusal, whose limits and
 * messages assume stored units.
 */
#include "kaldux/magma/WaterMagmaCalculationInfo.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/NumberText.h"

namespace kaldux {

WaterMagmaCalculationInfo::WaterMagmaCalculationInfo()
    : T1(kUnsetValue),
      Psurf(kUnsetValue),
      depth(kUnsetValue),
      geo(kUnsetValue),
      m(kUnsetMassRatio),
      Tm(kUnsetValue),
      cp(kUnsetValue),
      L(kUnsetValue),
      Tsol(kUnsetValue),
      Tliq(kUnsetValue),
      over(kUnsetValue),
      pyroclast(kUnsetFlag),
      heatingMode(kUnsetFlag),
      recharge(kUnsetFlag),
      max(kUnsetCount),
      g(kUnsetValue),
      suffix{kUnsetFlag, 0},
      fractionation(kUnsetFlag),
      frac(kUnsetCount),
      porosity(kUnsetValue),
      satu(kUnsetValue),
      sediRho(kUnsetValue),
      sediCp(kUnsetValue),
      coupling(kUnsetValue)
{
}

namespace {

using Info = WaterMagmaCalculationInfo;

// The inputs that a marker stands for when not given, in the order of their bits in `given`.
constexpr double Info::*kValueInputs[] = {
    &Info::T1,   &Info::Psurf,    &Info::depth, &Info::geo,     &Info::m,      &Info::Tm,
    &Info::cp,   &Info::L,        &Info::Tsol,  &Info::Tliq,    &Info::over,   &Info::g,
    &Info::porosity, &Info::satu, &Info::sediRho, &Info::sediCp, &Info::coupling};
// Counts take the bits just after those of the doubles: with 17 doubles in bits 0 to 16, max gets
// bit 17 and frac bit 18. A new input must be added to one of these tables, or marking it has no
// effect.
constexpr int Info::*kCountInputs[] = {&Info::max, &Info::frac};
constexpr int kValueBits = static_cast<int>(std::size(kValueInputs));

// Finds the field by comparing member pointers, so its position in the table is its bit: T1 gives
// 1, m at index 4 gives 16.
unsigned long bitOf(double Info::*field)
{
  for (int k = 0; k < kValueBits; ++k)
    if (kValueInputs[k] == field)
      return 1UL << k;
  // A field outside the table has no bit: markGiven then changes nothing and isGiven answers
  // false.
  return 0;
}

unsigned long bitOf(int Info::*field)
{
  for (int k = 0; k < static_cast<int>(std::size(kCountInputs)); ++k)
    if (kCountInputs[k] == field)
      return 1UL << (kValueBits + k);
  return 0;
}

// Flags have no bit in `given`, so the marker alone decides. Both sides are char, so the test
// holds whether char is signed or not.
void defaultFlag(char& field, char value)
{
  if (field == WaterMagmaCalculationInfo::kUnsetFlag)
    field = value;
}

}  // namespace

void WaterMagmaCalculationInfo::markGiven(double WaterMagmaCalculationInfo::*field)
{
  given |= bitOf(field);
}

void WaterMagmaCalculationInfo::markGiven(int WaterMagmaCalculationInfo::*field)
{
  given |= bitOf(field);
}

bool WaterMagmaCalculationInfo::isGiven(double WaterMagmaCalculationInfo::*field) const
{
  return (given & bitOf(field)) != 0;
}

bool WaterMagmaCalculationInfo::isGiven(int WaterMagmaCalculationInfo::*field) const
{
  return (given & bitOf(field)) != 0;
}

// Works in typed units, so it must run before convertToStoredUnits; afterwards a default of 20 for
// T1 would mean 20 K.
void WaterMagmaCalculationInfo::setValuesToDefault()
{
  auto value = [this](double Info::*field, double byDefault) {
    // m has its own marker, 0, because its unset state differs from the -100 of the other doubles.
    // A typed m of 0 that was marked stays 0 here and is turned down later by refusal.
    const double unset = field == &Info::m ? kUnsetMassRatio : kUnsetValue;
    if (this->*field == unset && !isGiven(field))
      this->*field = byDefault;
  };
  auto count = [this](int Info::*field, int byDefault) {
    if (this->*field == kUnsetCount && !isGiven(field))
      this->*field = byDefault;
  };
  value(&Info::T1, 20);
  value(&Info::Psurf, 1);
  value(&Info::depth, 100);
  value(&Info::geo, 30);
  value(&Info::m, 1);
  value(&Info::Tm, 1200);
  value(&Info::cp, 1.2);
  value(&Info::L, 350);
  value(&Info::Tsol, 900);
  value(&Info::Tliq, 1200);
  value(&Info::over, 0);
  defaultFlag(pyroclast, 0);
  defaultFlag(heatingMode, 0);
  defaultFlag(recharge, 0);
  count(&Info::max, 10);
  value(&Info::g, 9.81);
  // Only the first character tells whether a suffix was given; the default also writes the
  // terminator.
  if (suffix[0] == kUnsetFlag) {
    suffix[0] = '0';
    suffix[1] = 0;
  }
  defaultFlag(fractionation, 0);
  count(&Info::frac, 10);
  value(&Info::porosity, 1);
  value(&Info::satu, 1);
  value(&Info::sediRho, 2500);
  value(&Info::sediCp, 1200);
  value(&Info::coupling, 1);
}

// Not repeatable: a second call would shift and scale again. With the defaults, Tm 1200 becomes
// 1473.15 K, cp 1.2 becomes 1200, L 350 becomes 350000 and geo 30 becomes 0.03 K/m.
void WaterMagmaCalculationInfo::convertToStoredUnits()
{
  T1 += 273.15;
  Tm += 273.15;
  Tsol += 273.15;
  Tliq += 273.15;
  cp *= 1000;
  L *= 1000;
  geo *= 0.001;
}

// Both records must be in the same units, as values are compared without tolerance. `given` is
// left out, so a typed 20 equals a default 20.
bool WaterMagmaCalculationInfo::isEqualTo(const WaterMagmaCalculationInfo* other) const
{
  if (!other)
    return false;
  // the suffix is a two-character buffer: compare at most its size, terminated or not
  const bool sameSuffix = std::strncmp(suffix, other->suffix, sizeof suffix) == 0;
  return m == other->m && pyroclast == other->pyroclast && recharge == other->recharge &&
         max == other->max && Tm == other->Tm && T1 == other->T1 && Psurf == other->Psurf &&
         geo == other->geo && g == other->g && over == other->over && depth == other->depth &&
         cp == other->cp && L == other->L && Tsol == other->Tsol && Tliq == other->Tliq &&
         heatingMode == other->heatingMode && fractionation == other->fractionation &&
         frac == other->frac && porosity == other->porosity && satu == other->satu &&
         sediRho == other->sediRho && sediCp == other->sediCp && coupling == other->coupling &&
         sameSuffix;
}

std::string typedValueText(double value)
{
  // 15 digits drop what the conversion of units added (99.9999999 deg. C, not
  // 99.99999990000003), the rest as numberAsGiven
  double typed = value;
  // An infinity or NaN skips the round trip through text and is passed on as it is.
  if (std::isfinite(value))
    parseLeadingDouble(formatC("%.15g", value), typed);
  return numberAsGiven(typed);
}

std::string WaterMagmaCalculationInfo::refusal() const
{
  return refusal(referenceExternalPressureRange());
}

// Returns the first rule broken, so order counts: later checks rely on earlier ones having found
// their operands finite. Conditions are written as negated requirements where a NaN could arrive,
// since a NaN fails every comparison and is thus refused.
std::string WaterMagmaCalculationInfo::refusal(const ExternalPressureRange& surface) const
{
  char text[200];
  // the value as it was typed, never rounded onto a bound it lies beyond
  auto say = [](const char* what, const char* rule, double value) {
    CNumericLocale c;
    return formatC("The %s must %s (%s given).", what, rule, typedValueText(value).c_str());
  };
  auto above0 = [](double x) { return x > 0 && std::isfinite(x); };
  auto notBelow0 = [](double x) { return x >= 0 && std::isfinite(x); };
  auto fraction = [](double x) { return x > 0 && x <= 1; };

  if (!surface.holds(Psurf))
    return surface.refusal("The surface pressure", Psurf);
  if (!above0(m))
    return say("water-magma mass ratio", "be a number above 0", m);
  // Zero, negative, infinite and NaN ratios have already gone; this catches the finite ones out of
  // range, such as 0.0005.
  if (!(m >= kLowestMassRatio && m <= kHighestMassRatio)) {
    CNumericLocale c;
    return say("water-magma mass ratio",
               formatC("lie between %g and %g kg of water per kg of magma, where the works per "
                       "kg of magma are the magma's and true to their digits",
                       kLowestMassRatio, kHighestMassRatio)
                   .c_str(),
               m);
  }
  // Tests are in kelvin, while messages subtract 273.15 to show the degrees that were typed.
  if (!above0(T1))
    return say("initial water temperature", "lie above -273.15 deg. C", T1 - 273.15);
  if (!above0(Tm))
    return say("magma temperature", "lie above -273.15 deg. C", Tm - 273.15);
  if (!above0(Tsol))
    return say("solidus temperature", "lie above -273.15 deg. C", Tsol - 273.15);
  if (!above0(Tliq))
    return say("liquidus temperature", "lie above -273.15 deg. C", Tliq - 273.15);
  if (Tsol > Tliq)
    return say("solidus temperature", "not lie above the liquidus", Tsol - 273.15);
  if (!above0(cp))
    return say("heat capacity of the magma", "be a number above 0 (J/g/K)", 0.001 * cp);
  if (!notBelow0(L))
    return say("latent heat of the magma", "be a number not below 0 (J/g)", 0.001 * L);
  if (!notBelow0(depth))
    return say("depth", "be a number not below 0 (m)", depth);
  // A negative gradient is allowed here; the temperature at depth below decides whether it is too
  // steep.
  if (!std::isfinite(geo))
    return say("geothermal gradient", "be a number", 1000 * geo);
  if (!above0(g))
    return say("gravity", "be a number above 0", g);
  if (!std::isfinite(over))
    return say("overpressure", "be a number", over);
  // With the defaults, 293.15 + 100 x 0.03 = 296.15 K, reported as 23 deg. C.
  if (!(T1 + depth * geo > 0))
    return say("temperature at depth", "lie above -273.15 deg. C", T1 + depth * geo - 273.15);
  // The factor 0.01 turns depth times g into bar for water of 1000 kg/m3: 100 m at 9.81 adds 9.81
  // bar, so the defaults give 10.81. A negative overpressure passes as long as this sum stays
  // above 0.
  if (!(Psurf + 0.01 * depth * g + over > 0))
    return say("pressure at depth", "lie above 0 bar", Psurf + 0.01 * depth * g + over);
  if (!fraction(porosity))
    return say("porosity", "lie above 0 and at most at 1", porosity);
  if (!fraction(satu))
    return say("water saturation", "lie above 0 and at most at 1", satu);
  if (!notBelow0(sediRho))
    return say("sediment density", "be a number not below 0", sediRho);
  if (!notBelow0(sediCp))
    return say("sediment heat capacity", "be a number not below 0", sediCp);
  if (!(coupling >= 0 && coupling <= 1))
    return say("fluid-sediment coupling", "lie between 0 and 1", coupling);
  // The count matters only with recharge on; otherwise any max is accepted. An unset flag is
  // nonzero and would count as on, another reason to fill the defaults first.
  if (recharge && max < 1)
    return say("maximum number of recharges", "be at least 1", max);
  if (recharge && max > kMaximumRecharges) {
    std::snprintf(text, sizeof text, "The maximum number of recharges must be at most %d (%d "
                  "given).",
                  kMaximumRecharges, max);
    return text;
  }
  if (fractionation && (frac < 1 || frac > kMaximumBatches)) {
    std::snprintf(text, sizeof text, "The number of batches must lie between 1 and %d (%d given).",
                  kMaximumBatches, frac);
    return text;
  }
  return {};
}

}  // namespace kaldux
