/*
 * Assembles a one-component methane phase around a single Duan1 term and passes its test on to the
 * Vennix comparison. The term is attached before the component count is set; its methane constants
 * are written after that.
 */
#include "kaldux/eos/ch4/DuanCH4.h"

namespace kaldux {

DuanCH4::DuanCH4(int kind) : CH4EOS(1, kind, 0)
{
  auto* term = new Duan1;
  set_interaction(0, term);
  Vl0 = 3.5e-5;
  Vv0 = 2e-4;
  TcEstimate = 190.6;
  VcEstimate = 6e-5;
  setModelName("DMW CH4");
  FluidPhase::number_of_components(1);
  add_component("CH4");
  term->set_parameters(Duan1::kMethane.Tc, Duan1::kMethane.Pc, CH4_constants);
  molarMass[0] = kMolarMass;
  M = kMolarMass;
  setPublishedRange(Duan1::kPureTmin, Duan1::kPureTmax, Duan1::kPurePmax);
}

DuanCH4::~DuanCH4() = default;

void DuanCH4::test(char flag)
{
  if (flag == 1)
    compareVennixData(this);
}

}  // namespace kaldux
