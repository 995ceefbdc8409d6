#pragma once
// DMW2: a binary of two of water ("H2O"), methane ("CH4") and carbon dioxide ("CO2") by the
// Duan-Moller-Weare equation of state with its mixing rules (Duan, Moller and Weare 1992): one
// Duan2 term and a base Ideal term, which contributes nothing (the Duan2 term carries the
// ideal-gas -ln V; A, U, H, S, G, Cv and Cp lack the ideal-gas part that depends on
// temperature alone). Named "Duan EOS". The pair of names chooses the binary parameters, in
// either order; the same name twice keeps the water-methane table the term starts with.
//
// Range: the mixtures' publication, 323.15 to 1273.15 K up to 1000 bar (Duan2::kMixture...);
// outside, no state (errorflag 1, see FluidPhase::setPublishedRange; H2O-CO2 at 1000 K and
// 20 kbar had one).
//
// Use: DMW2(kind), number_of_components(2), add_component for the first and the second name,
// then the composition and the state.
#include "kaldux/eos/duan/Duan2.h"
#include "kaldux/fluid/FluidPhase.h"

namespace kaldux {

class DMW2 : public FluidPhase {
public:
  // kind: 1 vapour, 2 liquid, 5 vapour from its start volume. Start volumes 3e-5 (liquid) and
  // 2e-4 m3/mol (vapour).
  explicit DMW2(int kind);
  ~DMW2() override;

  // Two components; any other count is refused: "Can handle only two-component systems." on
  // the standard error stream, errorflag 1, no component.
  void number_of_components(int n) override;
  // The component's critical constants and molar mass into the phase, its constants into the
  // term; the second component also sets the binary type of the pair. A name other than the
  // three is refused: "either H2O, CO2 or CH4 must be defined as a component of the system" on
  // the standard error stream, errorflag 1, and the term, left without that component's
  // constants, fails every calculation.
  void read_component_data(int index, const char* name) override;

  Duan2& term() { return *static_cast<Duan2*>(interactions[0]); }
  // Every state at a temperature where the pair has none (CO2-CH4 at or below 498.15 K,
  // Duan2::noMixtureAt) is refused, with that reason in `refusal`.
  bool refusesState(double T, double P, double V, bool stable) override;

  double Tc = 0;  // K, of the component read last
  double Pc = 0;  // bar
};

}  // namespace kaldux
