// The inputs of a water-magma cycle from the words of a command line ("T1 25 Tm 1100 recharge")
// and, on request, from answers typed on the console.
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "kaldux/magma/WaterMagmaCalculationInfo.h"
#include "kaldux/numeric/Util.h"
#include "kaldux/platform/Console.h"
#include "kaldux/platform/BoundFormat.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

// The keys that take the next word as a number.
struct ValueKey {
  const char* key;
  double WaterMagmaCalculationInfo::*field;
};

constexpr ValueKey kValueKeys[] = {
    {"m", &WaterMagmaCalculationInfo::m},
    {"Psurf", &WaterMagmaCalculationInfo::Psurf},
    {"Tm", &WaterMagmaCalculationInfo::Tm},
    {"cp", &WaterMagmaCalculationInfo::cp},
    {"L", &WaterMagmaCalculationInfo::L},
    {"d", &WaterMagmaCalculationInfo::depth},
    {"T1", &WaterMagmaCalculationInfo::T1},
    {"Tliq", &WaterMagmaCalculationInfo::Tliq},
    {"Tsol", &WaterMagmaCalculationInfo::Tsol},
    {"geo", &WaterMagmaCalculationInfo::geo},
    {"g", &WaterMagmaCalculationInfo::g},
    {"over", &WaterMagmaCalculationInfo::over},
    {"sediCp", &WaterMagmaCalculationInfo::sediCp},
    {"sediRho", &WaterMagmaCalculationInfo::sediRho},
    {"porosity", &WaterMagmaCalculationInfo::porosity},
    {"satu", &WaterMagmaCalculationInfo::satu},
    {"coupling", &WaterMagmaCalculationInfo::coupling},
};

bool is(const char* word, const char* key)
{
  return std::strcmp(word, key) == 0;
}

// A suffix of file names and IGOR wave names: one letter, digit or '_'.
bool isSuffixCharacter(char c)
{
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Asks with the prompt (answered on the same line).
void prompt(const char* text)
{
  std::fputs(text, stdout);
  std::fflush(stdout);
}

// A typed count: a whole number that fits an int. A typed number is one number in the "C" format
// and nothing else ("2O", "0.2x", "abc" and "0,5" are none: parseNumber).
bool readCount(const char* text, int& value)
{
  double x = 0;
  if (!parseNumber(text, x) || x != std::floor(x) || std::fabs(x) > INT_MAX)
    return false;
  value = static_cast<int>(x);
  return true;
}

// A value refused: said on stderr, with what was typed.
void refuseValue(const char* key, const char* typed, const char* rule)
{
  std::fprintf(stderr, "The value of \"%s\" must be %s (\"%s\" given). Nothing is calculated.\n",
               key, rule, typed);
}

constexpr const char* kNumberRule = "a number, written with a decimal point";
constexpr const char* kCountRule = "a whole number";

// An answer to a prompt for a field not given: the default for an empty line or at the end of
// the input, else a number as a value typed after its key. False, with a message, when it is
// none or over the console's bound.
bool askNumber(WaterMagmaCalculationInfo& info, double WaterMagmaCalculationInfo::*field,
               double unset, const char* key, const char* text, double byDefault)
{
  if (info.*field != unset || info.isGiven(field))
    return true;
  prompt(text);
  std::string line;
  if (!readConsoleLine(line) || line.empty()) {
    if (consoleInputRefused())
      return false;  // said
    info.*field = byDefault;
    return true;
  }
  double x = 0;
  if (!parseNumber(line, x)) {
    refuseValue(key, line.c_str(), kNumberRule);
    return false;
  }
  info.*field = x;
  info.markGiven(field);
  return true;
}

bool askCount(WaterMagmaCalculationInfo& info, int WaterMagmaCalculationInfo::*field,
              const char* text, int byDefault, const char* key)
{
  if (info.*field != WaterMagmaCalculationInfo::kUnsetCount || info.isGiven(field))
    return true;
  prompt(text);
  std::string line;
  if (!readConsoleLine(line) || line.empty()) {
    if (consoleInputRefused())
      return false;  // said
    info.*field = byDefault;
    return true;
  }
  int count = 0;
  if (!readCount(line.c_str(), count)) {
    refuseValue(key, line.c_str(), kCountRule);
    return false;
  }
  info.*field = count;
  info.markGiven(field);
  return true;
}

void askYesNo(char& field, const char* text)
{
  if (field != WaterMagmaCalculationInfo::kUnsetFlag)
    return;
  prompt(text);
  field = getChar('n');
}

// The keys of the words, for the message that refuses another word.
std::string keyList()
{
  std::string keys;
  for (const ValueKey& k : kValueKeys)
    keys += std::string(k.key) + ", ";
  return keys + "max, frac, pyroclast, recharge and interactive";
}

}  // namespace

bool WaterMagmaCalculationInfo::readArguments(int n, const char* const* words,
                                              const ExternalPressureRange& surface)
{
  for (int i = 0; i < n && words; ++i) {
    const char* word = words[i];
    if (!word)
      continue;
    if (is(word, "pyroclast")) {
      pyroclast = 1;
    } else if (is(word, "recharge")) {
      recharge = 1;
    } else if (is(word, "interactive")) {
      if (!askToUser())
        return false;  // an answer that is no value, said
    } else {
      const ValueKey* valueKey = nullptr;
      for (const ValueKey& k : kValueKeys)
        if (is(word, k.key))
          valueKey = &k;
      const bool countKey = is(word, "max") || is(word, "frac");
      if (!valueKey && !countKey) {
        // a misspelt key or a value without its key: nothing it was meant to set is known
        std::fprintf(stderr, "\"%s\" is no key of a water-magma calculation (the keys are %s). "
                             "Nothing is calculated.\n",
                     word, keyList().c_str());
        return false;
      }
      if (i + 1 >= n || !words[i + 1]) {
        // what the key was meant to set is not known
        std::fprintf(stderr, "The key \"%s\" has no value (it is the last word). Nothing is "
                             "calculated.\n",
                     word);
        return false;
      }
      const char* value = words[++i];
      // a value given is kept, also one equal to the marker of a value not given (-100)
      if (valueKey) {
        double x = 0;
        if (!parseNumber(value, x)) {
          refuseValue(word, value, kNumberRule);
          return false;
        }
        this->*(valueKey->field) = x;
        markGiven(valueKey->field);
      } else {
        int count = 0;
        if (!readCount(value, count)) {
          refuseValue(word, value, kCountRule);
          return false;
        }
        int WaterMagmaCalculationInfo::*field =
            is(word, "max") ? &WaterMagmaCalculationInfo::max : &WaterMagmaCalculationInfo::frac;
        if (field == &WaterMagmaCalculationInfo::frac)
          fractionation = 1;
        this->*field = count;
        markGiven(field);
      }
    }
  }

  setValuesToDefault();
  convertToStoredUnits();
  std::string why = refusal(surface);
  // the magma heats the water where they meet: it must be the warmer of the two
  const double contact = T1 + depth * geo;
  if (why.empty() && !(Tm > contact)) {
    CNumericLocale c;
    why = formatC("The magma temperature must lie above that of the water it meets, %s deg. C "
                  "at the contact (%s given).",
                  formatBoundBeside(contact - 273.15, Tm - 273.15, 6).c_str(),
                  typedValueText(Tm - 273.15).c_str());
  }
  if (!why.empty()) {
    std::fprintf(stderr, "%s Nothing is calculated.\n", why.c_str());
    return false;
  }
  printSummary();
  return true;
}

WaterMagmaCalculationInfo* WaterMagmaCalculationInfo::askToUser()
{
  // an answer that is no value ends the questions: nullptr
  if (!askNumber(*this, &WaterMagmaCalculationInfo::m, kUnsetMassRatio, "m",
                 "Water-magma mass ratio,                          default =    1        : ",
                 1.0))
    return nullptr;
  askYesNo(pyroclast,
           "Calculate isothermal case (y/n) ?                default =    n        : ");
  const struct {
    double WaterMagmaCalculationInfo::*field;
    const char* key;
    const char* prompt;
    double byDefault;
  } asked[] = {
      {&WaterMagmaCalculationInfo::Tm, "Tm",
       "Magma temperature (°C),                          default = 1200°C      : ", 1200.0},
      {&WaterMagmaCalculationInfo::T1, "T1",
       "Initial water temperature (T1, °C),              default =   20°C      : ", 20.0},
      {&WaterMagmaCalculationInfo::Psurf, "Psurf",
       "Surface pressure (bar),                          default =   1 bar     : ", 1.0},
      {&WaterMagmaCalculationInfo::geo, "geo",
       "Geothermal gradient (°C/km),                     default =   30°C/km   : ", 30.0},
      {&WaterMagmaCalculationInfo::g, "g",
       "Gravity (m/s2),                                  default = 9.81 m/s2   : ", 9.81},
      {&WaterMagmaCalculationInfo::depth, "d",
       "Depth (m),                                       default =  100 m      : ", 100.0},
      {&WaterMagmaCalculationInfo::over, "over",
       "Overpressure (bar),                              default =    0 bar    : ", 0.0},
      {&WaterMagmaCalculationInfo::cp, "cp",
       "Heat capacity of magma (J/g/°C),                 default =  1.2 J/g/°C : ", 1.2},
      {&WaterMagmaCalculationInfo::L, "L",
       "Magma latent heat of solification (J/g),         default =  350 J/g    : ", 350.0},
      {&WaterMagmaCalculationInfo::Tsol, "Tsol",
       "Magma solidus temperature (°C),                  default =  900°C      : ", 900.0},
      {&WaterMagmaCalculationInfo::Tliq, "Tliq",
       "Magma liquidus temperature (°C),                 default = 1200°C      : ", 1200.0},
  };
  for (const auto& a : asked)
    if (!askNumber(*this, a.field, kUnsetValue, a.key, a.prompt, a.byDefault))
      return nullptr;
  askYesNo(recharge,
           "Recharge with fresh water (y/n) ?                default =    n        : ");
  if (!askCount(*this, &WaterMagmaCalculationInfo::max,
                "Maximum number of recharges ?                    default =  100        : ",
                100, "max"))
    return nullptr;
  if (suffix[0] == kUnsetFlag) {
    prompt("Suffix                                           default =    0        : ");
    const char c = getChar('0');
    if (isSuffixCharacter(c)) {
      suffix[0] = c;
    } else {
      std::fprintf(stderr, "A suffix is one letter, digit or '_': \"0\" is taken.\n");
      suffix[0] = '0';
    }
    suffix[1] = 0;
  }
  // any answer but 'n' means yes
  pyroclast = pyroclast == 'n' || pyroclast == 0 ? 0 : 1;
  recharge = recharge == 'n' || recharge == 0 ? 0 : 1;
  // an answer over the console's bound (said) took no default
  return consoleInputRefused() ? nullptr : this;
}

}  // namespace kaldux
