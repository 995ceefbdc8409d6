/*
 * Assembles the carbon dioxide phase from the IUPAC term and its zero-density offset, which
 * cancels in fugacity mode what the term keeps at infinite volume, and compares another model with
 * it over a grid.
 */
#include "kaldux/eos/co2/IUPACCO2.h"

#include "kaldux/eos/DeviationGrid.h"
#include "kaldux/eos/co2/IUPAC.h"
#include "kaldux/eos/co2/IUPACCO2ID.h"

namespace kaldux {

IUPACCO2::IUPACCO2(int kind) : CO2EOS(1, static_cast<short>(kind), 0)
{
  set_interaction(0, new IUPAC);
  idealInteraction = new IUPACCO2ID;
  Vl0 = 3.5e-5;
  Vv0 = 2e-4;
  TcEstimate = 305.0;
  VcEstimate = 9.4e-5;
  setModelName("IUPAC CO2");
  FluidPhase::number_of_components(1);
  add_component("CO2");
  molarMass[0] = kMolarMass;
  M = kMolarMass;
  setPublishedRange(kTmin, kTmax, kPmax);
}

IUPACCO2::~IUPACCO2() = default;

void IUPACCO2::compareWithIUPAC(FluidPhase* other)
{
  volume(Vl0);
  printDeviationGrid(*this, other, false);
}

}  // namespace kaldux
