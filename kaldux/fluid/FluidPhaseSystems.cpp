// FluidPhase: predefined chemical systems (water, CO2, CH4, NaCl, KCl and their mixtures).
#include <cstdio>
#include <cstring>

#include "kaldux/fluid/ChemicalSystems.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/fluid/MolarMasses.h"

namespace kaldux {

namespace {

// Standard molar masses, kg/mol (the salts' as the electrolyte table's): rounded ones (0.0585,
// 0.0745, 0.044, 0.016) put every mixture's mass fraction, density and per-kg value off from
// the third or fourth digit
constexpr double kH2O = kMolarMassH2O;
constexpr double kCO2 = kMolarMassCO2;
constexpr double kCH4 = kMolarMassCH4;
constexpr double kNaCl = kMolarMassNaCl;
constexpr double kKCl = kMolarMassKCl;

// Critical-search estimates of water and of the salts (K, m3/mol)
constexpr double kTcWater = 648.6, kVcWater = 6.174e-5;
constexpr double kTcSalt = 2167, kVcSalt = 1.67e-4;

constexpr double kUnchanged = 0;

// clang-format off
constexpr ChemicalSystem kSystems[] = {
  // code name                    count components                              molar masses                    Tc estimate  Vc estimate  Tmin        initial x
  {1,  "H2O",                     1, {"H2O"},                                   {kH2O},                         kTcWater, kVcWater, kUnchanged, {1}},
  {2,  "CO2",                     1, {"CO2"},                                   {kCO2},                         305.0,    9.4e-5,   80,         {1}},
  {3,  "CH4",                     1, {"CH4"},                                   {kCH4},                         190.6,    6e-5,     100,        {1}},
  {4,  "NaCl",                    1, {"NaCl"},                                  {kNaCl},                        kTcSalt,  kVcSalt,  kUnchanged, {1}},
  {5,  "KCl",                     1, {"KCl"},                                   {kKCl},                         kTcSalt,  kVcSalt,  kUnchanged, {1}},
  {10, "H2O-NaCl",                2, {"H2O", "NaCl"},                           {kH2O, kNaCl},                  kTcWater, kVcWater, kUnchanged, {1, 0}},
  {11, "H2O-CO2",                 2, {"H2O", "CO2"},                            {kH2O, kCO2},                   kTcWater, kVcWater, 273.15,     {1, 0}},
  {12, "H2O-CH4",                 2, {"H2O", "CH4"},                            {kH2O, kCH4},                   kTcWater, kVcWater, 273.15,     {1, 0}},
  {13, "H2O-KCl",                 2, {"H2O", "KCl"},                            {kH2O, kKCl},                   kTcWater, kVcWater, kUnchanged, {1, 0}},
  {14, "NaCl-CO2",                2, {"NaCl", "CO2"},                           {kNaCl, kCO2},                  kTcSalt,  kVcSalt,  kUnchanged, {1, 0}},
  {15, "NaCl-CH4",                2, {"NaCl", "CH4"},                           {kNaCl, kCH4},                  kTcSalt,  kVcSalt,  kUnchanged, {1, 0}},
  {20, "H2O-NaCl-CO2",            3, {"H2O", "NaCl", "CO2"},                    {kH2O, kNaCl, kCO2},            kTcWater, kVcWater, kUnchanged, {1, 0, 0}},
  {21, "H2O-NaCl-CH4",            3, {"H2O", "NaCl", "CH4"},                    {kH2O, kNaCl, kCH4},            kTcWater, kVcWater, 273.15,     {1, 0, 0}},
  // named, but configured only by the models that support it
  {30, "H2O-NaCl-CO2-CH4",        0, {},                                        {},                             0,        0,        kUnchanged, {}},
  // configured, but without a name
  {31, nullptr,                   3, {"H2O", "NaCl", "KCl"},                    {kH2O, kNaCl, kKCl},            kTcWater, kVcWater, 273.15,     {1, 0, 0}},
  {32, "H2O-NaCl-KCl-CO2-CH4",    5, {"H2O", "NaCl", "KCl", "CO2", "CH4"},      {kH2O, kNaCl, kKCl, kCO2, kCH4}, kTcWater, kVcWater, 273.15,    {1, 0, 0, 0, 0}},
};
// clang-format on

}  // namespace

std::span<const ChemicalSystem> chemicalSystems()
{
  return kSystems;
}

const ChemicalSystem* chemicalSystemOfCode(int code)
{
  for (const ChemicalSystem& s : kSystems)
    if (s.code == code)
      return &s;
  return nullptr;
}

const ChemicalSystem* chemicalSystemNamed(const char* name)
{
  if (!name)
    return nullptr;
  for (const ChemicalSystem& s : kSystems)
    if (s.name && std::strcmp(s.name, name) == 0)
      return &s;
  return nullptr;
}

void FluidPhase::setSystemType(const char* name)
{
  errorflag = 0;
  const ChemicalSystem* s = chemicalSystemNamed(name);
  if (!s) {
    std::fprintf(stderr, "(%s) system type not implemented !\n", name ? name : "");
    errorflag = 1;
    return;
  }
  // the model's setSystemCode stores the code (or keeps its own when it refuses this one)
  setSystemCode(static_cast<char>(s->code));
}

void FluidPhase::setSystemCode(char code)
{
  systemCode = code;
  const int c = static_cast<signed char>(code);
  const ChemicalSystem* s = chemicalSystemOfCode(c);
  if (!s || s->componentCount == 0) {
    std::fprintf(stderr, "FluidPhase system type %d not implemented\n", c);
    errorflag = 1;
    return;
  }
  const int k = s->componentCount;
  number_of_components(k);
  // A phase sized before for another number of components keeps its size: its arrays cannot
  // take this system.
  if (n != k) {
    std::fprintf(stderr,
                 "FluidPhase system type %d has %d components but the phase has %d: "
                 "not configured\n",
                 c, k, n);
    errorflag = 1;
    return;
  }
  for (int i = 0; i < k; ++i)
    molarMass[i] = s->molarMass[i];
  if (k == 1)
    M = molarMass[0];
  TcEstimate = s->TcEstimate;
  VcEstimate = s->VcEstimate;
  if (s->Tmin != kUnchanged)
    Tmin = s->Tmin;
  for (int i = 0; i < k; ++i)
    add_component(s->components[i]);
  if (k >= 2) {
    double fractions[kMaxSystemComponents];
    for (int i = 0; i < k; ++i)
      fractions[i] = s->x[i];
    composition(fractions);
  }
}

}  // namespace kaldux
