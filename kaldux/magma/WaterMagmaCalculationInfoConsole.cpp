// The inputs of a water-magma cycle from the words of a command line ("T1 25 Tm 1100 recharge")
// and, on request, from answers typed on the console.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "kaldux/magma/WaterMagmaCalculationInfo.h"
#include "kaldux/numeric/Util.h"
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

void askNumber(double& field, double unset, const char* text, double byDefault)
{
  if (field != unset)
    return;
  prompt(text);
  field = getDouble(byDefault);
}

void askYesNo(char& field, const char* text)
{
  if (field != WaterMagmaCalculationInfo::kUnsetFlag)
    return;
  prompt(text);
  field = getChar('n');
}

}  // namespace

bool WaterMagmaCalculationInfo::readArguments(int n, const char* const* words)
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
      askToUser();
    } else {
      const ValueKey* valueKey = nullptr;
      for (const ValueKey& k : kValueKeys)
        if (is(word, k.key))
          valueKey = &k;
      const bool countKey = is(word, "max") || is(word, "frac");
      if (!valueKey && !countKey)
        continue;  // a stray word or value
      if (i + 1 >= n || !words[i + 1]) {
        std::fprintf(stderr, "The key \"%s\" has no value: ignored.\n", word);
        continue;
      }
      const char* value = words[++i];
      if (valueKey) {
        this->*(valueKey->field) = atofC(value);
      } else if (is(word, "max")) {
        max = atoiC(value);
      } else {
        fractionation = 1;
        frac = atoiC(value);
      }
    }
  }

  setValuesToDefault();
  convertToStoredUnits();
  const std::string why = refusal();
  if (!why.empty()) {
    std::fprintf(stderr, "%s Nothing is calculated.\n", why.c_str());
    return false;
  }
  printSummary();
  return true;
}

WaterMagmaCalculationInfo* WaterMagmaCalculationInfo::askToUser()
{
  askNumber(m, kUnsetMassRatio,
            "Water-magma mass ratio,                          default =    1        : ", 1.0);
  askYesNo(pyroclast,
           "Calculate isothermal case (y/n) ?                default =    n        : ");
  askNumber(Tm, kUnsetValue,
            "Magma temperature (°C),                          default = 1200°C      : ", 1200.0);
  askNumber(T1, kUnsetValue,
            "Initial water temperature (T1, °C),              default =   20°C      : ", 20.0);
  askNumber(Psurf, kUnsetValue,
            "Surface pressure (bar),                          default =   1 bar     : ", 1.0);
  askNumber(geo, kUnsetValue,
            "Geothermal gradient (°C/km),                     default =   30°C/km   : ", 30.0);
  askNumber(g, kUnsetValue,
            "Gravity (m/s2),                                  default = 9.81 m/s2   : ", 9.81);
  askNumber(depth, kUnsetValue,
            "Depth (m),                                       default =  100 m      : ", 100.0);
  askNumber(over, kUnsetValue,
            "Overpressure (bar),                              default =    0 bar    : ", 0.0);
  askNumber(cp, kUnsetValue,
            "Heat capacity of magma (J/g/°C),                 default =  1.2 J/g/°C : ", 1.2);
  askNumber(L, kUnsetValue,
            "Magma latent heat of solification (J/g),         default =  350 J/g    : ", 350.0);
  askNumber(Tsol, kUnsetValue,
            "Magma solidus temperature (°C),                  default =  900°C      : ", 900.0);
  askNumber(Tliq, kUnsetValue,
            "Magma liquidus temperature (°C),                 default = 1200°C      : ", 1200.0);
  askYesNo(recharge,
           "Recharge with fresh water (y/n) ?                default =    n        : ");
  if (max == kUnsetCount) {
    prompt("Maximum number of recharges ?                    default =  100        : ");
    max = getInteger(100);
  }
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
  return this;
}

}  // namespace kaldux
