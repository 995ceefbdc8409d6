/*
 * Wraps a single BWR term as a phase and loads it with one of two constant sets, chosen by
 * component name. Size the phase before reading the component, since reading writes molarMass[0];
 * until a known name is read, the term holds zero coefficients.
 */
#include "kaldux/eos/leekessler/BWREOS.h"

#include <cstdio>
#include <cstring>

#include "kaldux/eos/leekessler/BWR_EOS.h"
#include "kaldux/fluid/MolarMasses.h"

namespace kaldux {

BWREOS::BWREOS(int kind) : ComponentCheckedPhase(1, kind, 0)
{
  setModelName("BWR EOS");
  set_interaction(0, new BWR);
  Vl0 = 2e-5;
  Vv0 = 2e-4;
}

BWREOS::~BWREOS() = default;

void BWREOS::number_of_components(int count)
{
  ComponentCheckedPhase::number_of_components(count);
  if (count != 1)
    std::fprintf(stderr, "Can handle only one-component fluid\n");
}

void BWREOS::read_component_data(int index, const char* name)
{
  if (index != 0) {
    std::fprintf(stderr, "Can handle only one-component fluid\n");
    componentData.markIncomplete(index, *this, name, "one component only");
    return;
  }
  const double* constants = nullptr;
  double molar = 0;
  // A null name fails both tests and ends in the error branch, so constants is non-null once past
  // the chain.
  if (name && std::strcmp(name, "C1") == 0) {
    constants = BWR_EOS::d0;
    molar = kMolarMassCH4;
  } else if (name && std::strcmp(name, "C8") == 0) {
    constants = BWR_EOS::d1;
    molar = 0.146;
  } else {
    std::fprintf(stderr, "Can only be applied to C1 or C8.\n");
    componentData.markIncomplete(index, *this, name, "neither C1 nor C8");
    return;
  }
  term()->set_parameters(constants);
  molarMass[0] = molar;
  // With one component, the phase's molar mass is simply that component's.
  M = molar;
  componentData.markComplete(0);
}

}  // namespace kaldux
