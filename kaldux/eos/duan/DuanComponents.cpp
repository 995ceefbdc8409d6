/*
 * Finds gas components by name in one constant table and turns a pair of names into the setup of a
 * binary mixture term. Lookups return pointers into that table, so callers must not free them.
 * Loading the second component also picks the pair's binary type and passes on whether the names
 * run against its table order.
 */
#include "kaldux/eos/duan/DuanComponents.h"

#include <cstdio>
#include <cstring>

#include "kaldux/eos/duan/Duan2.h"
#include "kaldux/fluid/MolarMasses.h"

namespace kaldux {

namespace {

const DuanComponent kComponents[] = {
    {"H2O", Duan1::kWater.Tc, Duan1::kWater.Pc, kMolarMassH2O, &Duan1::kWater.a},
    {"CH4", Duan1::kMethane.Tc, Duan1::kMethane.Pc, kMolarMassCH4, &Duan1::kMethane.a},
    {"CO2", Duan1::kCarbonDioxide.Tc, Duan1::kCarbonDioxide.Pc, kMolarMassCO2,
     &Duan1::kCarbonDioxide.a},
    {"N2", kDuanNitrogen.Tc, kDuanNitrogen.Pc, kMolarMassN2, &kDuanNitrogen.a},
};

bool same(const char* a, const char* b)
{
  // A null name equals nothing, not even another null, so a null lookup ends in the no-match
  // result.
  return a && b && std::strcmp(a, b) == 0;
}

}  // namespace

const DuanComponent* findDuanComponent(const char* name, bool acceptNitrogen)
{
  for (const DuanComponent& c : kComponents) {
    if (!acceptNitrogen && same(c.name, "N2"))
      continue;
    if (same(name, c.name))
      return &c;
  }
  return nullptr;
}

const DuanComponent* mixtureComponent(const char* name)
{
  const DuanComponent* c = findDuanComponent(name, false);
  if (!c)
    std::fprintf(stderr, "either H2O, CO2 or CH4 must be defined as a component of the system\n");
  return c;
}

void loadBinaryComponent(Duan2& term, int index, const DuanComponent& component,
                         char* const* names)
{
  term.set_parameters(index, component.Tc, component.Pc, *component.constants);
  // The names are read only for the second component. The flag is true when the first name is not
  // the type's leading one: CH4, H2O gives true; CO2, CH4 gives false.
  if (index == 1)
    if (const short type = duanBinaryType(names[0], names[1]))
      term.set_binary_type(type, !same(names[0], type == Duan2::kCarbonDioxideMethane ? "CO2"
                                                                                      : "H2O"));
}

short duanBinaryType(const char* first, const char* second)
{
  struct Pair {
    const char *a, *b;
    short type;
  };
  const Pair pairs[] = {{"CO2", "H2O", Duan2::kWaterCarbonDioxide},
                        {"CH4", "H2O", Duan2::kWaterMethane},
                        {"CH4", "CO2", Duan2::kCarbonDioxideMethane}};
  for (const Pair& p : pairs)
    if ((same(first, p.a) && same(second, p.b)) || (same(first, p.b) && same(second, p.a)))
      return p.type;
  return 0;
}

}  // namespace kaldux
