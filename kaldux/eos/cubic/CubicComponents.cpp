/*
 * Answers name lookups for the cubic models: a linear search of a constant table gives critical
 * data, and a separate test tells which built-in pair two names form. The pair test does not
 * consult the table, so the names alone decide. A returned row lives in static storage: it stays
 * valid for the whole run and must not be freed.
 */
#include "kaldux/eos/cubic/CubicComponents.h"

#include <cstring>

#include "kaldux/fluid/MolarMasses.h"

namespace kaldux {

namespace {

// A null formula marks a row whose short name is already the formula; same() counts null as no
// match, since strcmp needs two strings.
constexpr CubicComponent kComponents[] = {
    {"C1", "CH4", 190.555, 4595000, 0.013, kMolarMassCH4, 9.8917e-5},
    {"CO2", nullptr, 304.21, 7382500, 0.225, kMolarMassCO2, 9.444e-5},
    {"N2", nullptr, 126.2, 3390000, 0.04, kMolarMassN2, 9.01e-5},
    {"H2S", nullptr, 373.2, 8820000, 0.105, kMolarMassH2S, 9.85e-5},
    {"C2", "C2H6", 305.4, 4820000, 0.105, kMolarMassC2H6, 1.48e-4},
    {"C3", "C3H8", 369.95, 4190000, 0.152, 0.04409, 2.03e-4},
    {"iC4", "iC4H10", 408.8, 3592000, 0.176, 0.05812, 2.59e-4},
    {"nC4", "nC4H10", 425.2, 3750000, 0.193, 0.05812, 2.55e-4},
    {"nC5", "nC5H12", 469.7, 3325000, 0.251, 0.07215, 3.05e-4},
    {"nC6", "nC6H14", 507.4, 2975000, 0.296, 0.08618, 3.7e-4},
    {"nC7", "nC7H16", 540.3, 2698000, 0.351, 0.1002, 4.32e-4},
    {"nC8", "nC8H18", 568.8, 2462000, 0.394, 0.11423, 4.92e-4},
    {"nC9", "nC9H20", 594.7, 2250000, 0.444, 0.12826, 5.48e-4},
    {"nC10", "nC10H22", 617.9, 2072000, 0.49, 0.14229, 6.03e-4},
};

bool same(const char* a, const char* b)
{
  return a && b && std::strcmp(a, b) == 0;
}

bool isMethane(const char* name)
{
  return same(name, "CH4") || same(name, "C1");
}

}  // namespace

const CubicComponent* findCubicComponent(const char* name, CubicComponentNames names)
{
  if (!name)
    return nullptr;
  for (const CubicComponent& row : kComponents) {
    // With kMethaneFormulaOnly this is true on the C1 row alone: "CH4" is found, "C2H6" gives
    // null.
    const bool formula = names == CubicComponentNames::kWithFormulas || same(row.name, "C1");
    if (same(name, row.name) || (formula && same(name, row.formula)))
      return &row;
  }
  return nullptr;
}

BuiltInPair builtInPair(const char* p, const char* q)
{
  auto either = [&](auto first, auto second) {
    // Trying both assignments makes the order irrelevant: "CO2", "C1" fails the first half and
    // passes the second.
    return (first(p) && second(q)) || (first(q) && second(p));
  };
  auto co2 = [](const char* s) { return same(s, "CO2"); };
  auto n2 = [](const char* s) { return same(s, "N2"); };
  if (either(isMethane, co2))
    return kMethaneCarbonDioxide;
  if (either(isMethane, n2))
    return kMethaneNitrogen;
  if (either(co2, n2))
    return kCarbonDioxideNitrogen;
  // The value is -1, so callers must test for it before indexing an array by pair.
  return kNoBuiltInPair;
}

}  // namespace kaldux
