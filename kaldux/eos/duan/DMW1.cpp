#include "kaldux/eos/duan/DMW1.h"

#include <cstdio>

#include "kaldux/eos/duan/DuanComponents.h"

namespace kaldux {

DMW1::DMW1(int kind) : FluidPhase(1, kind, 0)
{
  setModelName("Duan EOS");
  set_interaction(0, new Duan1);
  Vl0 = 3e-5;
  Vv0 = 2e-4;
}

DMW1::~DMW1() = default;

void DMW1::number_of_components(int count)
{
  if (takesComponentCount(count, 1, 1, "Can handle only one-component fluid"))
    FluidPhase::number_of_components(1);
}

void DMW1::read_component_data(int, const char* name)
{
  const DuanComponent* c = findDuanComponent(name, true);
  if (!c) {  // the term stays unloaded: every calculation fails
    std::fprintf(stderr, "Either H2O, CO2 or CH4 must be defined as a component of the system\n");
    errorflag = 1;
    return;
  }
  Tc = c->Tc;
  Pc = c->Pc;
  molarMass[0] = c->molarMass;
  term().set_parameters(Tc, Pc, *c->constants);
  M = c->molarMass;
  // water, methane and carbon dioxide as published; nitrogen, by corresponding states, has no
  // range of its own
  if (c->constants == &kDuanNitrogen.a)
    setPublishedRange(0, 0, 0);
  else
    setPublishedRange(Duan1::kPureTmin, Duan1::kPureTmax, Duan1::kPurePmax);
}

}  // namespace kaldux
