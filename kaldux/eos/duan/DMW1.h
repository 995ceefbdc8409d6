#pragma once
// DMW1: a pure gas by the Duan-Moller-Weare equation of state (Duan, Moller and Weare 1992):
// water ("H2O"), methane ("CH4"), carbon dioxide ("CO2") or nitrogen ("N2", by corresponding
// states, see DuanComponents.h), one Duan1 term and no ideal-gas term. Named "Duan EOS".
//
// Use: DMW1(kind), number_of_components(1), add_component(name). Z, P, the fugacities and
// every equilibrium at one temperature are those of the complete equation; A, U, H, S, G, Cv
// and Cp lack the ideal-gas part that depends on temperature alone.
//
// Range: water, methane and carbon dioxide from 273.15 to 1273.15 K up to 8000 bar, as
// published; outside, no state (errorflag 1, see FluidPhase::setPublishedRange). Nitrogen,
// taken by corresponding states, carries no range.
#include "kaldux/eos/duan/Duan1.h"
#include "kaldux/fluid/FluidPhase.h"

namespace kaldux {

class DMW1 : public FluidPhase {
public:
  // kind: 1 vapour, 2 liquid, 5 vapour from its start volume. Start volumes 3e-5 (liquid) and
  // 2e-4 m3/mol (vapour).
  explicit DMW1(int kind);
  ~DMW1() override;

  // One component; any other count is refused: "Can handle only one-component fluid" on the
  // standard error stream, errorflag 1, no component.
  void number_of_components(int n) override;
  // The component's critical constants, molar mass and constant set into the phase and the
  // term. Another name than the four prints "Either H2O, CO2 or CH4 must be defined as a
  // component of the system" on the standard error stream, errorflag 1, and the term, left
  // without constants, fails every calculation.
  void read_component_data(int index, const char* name) override;

  Duan1& term() { return *static_cast<Duan1*>(interactions[0]); }

  double Tc = 0;  // K, of the component read
  double Pc = 0;  // bar
};

}  // namespace kaldux
