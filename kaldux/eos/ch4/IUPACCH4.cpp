/*
 * Assembles a one-component methane phase from an IUPAC1 term and its IUPAC1ID offset, both put in
 * place before the component count is set.
 */
#include "kaldux/eos/ch4/IUPACCH4.h"

#include "kaldux/eos/ch4/IUPAC1.h"
#include "kaldux/eos/ch4/IUPAC1ID.h"

namespace kaldux {

IUPACCH4::IUPACCH4(int kind) : CH4EOS(1, kind, 0)
{
  set_interaction(0, new IUPAC1);
  idealInteraction = new IUPAC1ID;
  Vl0 = 3.5e-5;
  Vv0 = 3e-4;
  TcEstimate = 192.0;
  VcEstimate = 9e-5;
  setModelName("IUPAC CH4");
  FluidPhase::number_of_components(1);
  add_component("CH4");
  molarMass[0] = kMolarMass;
  M = kMolarMass;
}

IUPACCH4::~IUPACCH4() = default;

}  // namespace kaldux
