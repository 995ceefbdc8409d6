/*
 * Sets up a one-component carbon dioxide phase around a single Duan1 term; the constructor does
 * all the work, and the solves are inherited.
 */
#include "kaldux/eos/co2/DuanCO2.h"

namespace kaldux {

DuanCO2::DuanCO2(int kind) : CO2EOS(1, static_cast<short>(kind), 0)
{
  // Kept as a Duan1 pointer because set_parameters is called on it after set_interaction has taken
  // it.
  auto* term = new Duan1;
  set_interaction(0, term);
  idealInteraction = nullptr;
  Vl0 = 2e-5;
  Vv0 = 2e-4;
  TcEstimate = 309.0;
  VcEstimate = 9.4e-5;
  setModelName("DMW CO2");
  FluidPhase::number_of_components(1);
  molarMass[0] = kMolarMass;
  M = kMolarMass;
  term->set_parameters(Duan1::kCarbonDioxide.Tc, Duan1::kCarbonDioxide.Pc,
                       Duan1::kCarbonDioxide.a);
  setComponent(0, "CO2");
  setPublishedRange(Duan1::kPureTmin, Duan1::kPureTmax, Duan1::kPurePmax);
}

DuanCO2::~DuanCO2() = default;

}  // namespace kaldux
