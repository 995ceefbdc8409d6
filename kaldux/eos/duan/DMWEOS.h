#pragma once
// DMWEOS: a gas of one or two of water ("H2O"), methane ("CH4") and carbon dioxide ("CO2") by
// the Duan-Moller-Weare equation of state (Duan, Moller and Weare 1992): a Duan1 term for one
// component or a Duan2 term for two, and the ideal-gas function of temperature of water of the
// Haar-Gallagher-Kell model (HGKid) whatever the components. The HGKid term adds nothing to
// the fugacities: the Duan terms carry the ideal-gas -ln V themselves. Named "Duan EOS".
//
// HGKid's heat capacity is that of water vapour: only a phase of water alone is judged on its
// heat capacity (Cv > 0, real sound speed) with it; a phase with CO2 or CH4 is judged on its
// pressure alone, as DMW2, which solves the same states (water's ideal-gas Cv added to the
// residual Cv of H2O-CO2 at 673 K and 500 bar would refuse that state, -25 J/(mol K)).
//
// Use: DMWEOS(kind), number_of_components(1 or 2), add_component for each name; for two
// components the pair of names chooses the term's binary parameters.
//
// Range: one component 273.15 to 1273.15 K up to 8000 bar, two components (the mixtures'
// publication) 323.15 to 1273.15 K up to 1000 bar; outside, no state (errorflag 1, see
// FluidPhase::setPublishedRange).
#include "kaldux/eos/duan/Duan1.h"
#include "kaldux/eos/duan/Duan2.h"
#include "kaldux/fluid/FluidPhase.h"

namespace kaldux {

class DMWEOS : public FluidPhase {
public:
  // kind: 1 vapour, 2 liquid, 5 vapour from its start volume. Start volumes 3e-5 (liquid) and
  // 2e-4 m3/mol (vapour). No term until number_of_components.
  explicit DMWEOS(int kind);
  ~DMWEOS() override;

  // 1: a Duan1 term, 2: a Duan2 term, then the phase is sized (once; a later call changes
  // nothing). Any other count is refused: "Can handle only one-component or two-component
  // fluid" on the standard error stream, errorflag 1, no term and no component.
  void number_of_components(int n) override;
  // The component's critical constants and molar mass into the phase, its constants into the
  // term; the second of two components also sets the binary type of the pair. A name other
  // than the three is refused: "either H2O, CO2 or CH4 must be defined as a component of the
  // system" on the standard error stream, errorflag 1, and the term, left without that
  // component's constants, fails every calculation.
  void read_component_data(int index, const char* name) override;
  // True for a phase of water alone.
  bool idealGasTermGivesHeatCapacity() override;
  // A mixture refuses every state at a temperature where its pair has none (CO2-CH4 at or
  // below 498.15 K, Duan2::noMixtureAt), with that reason in `refusal`.
  bool refusesState(double T, double P, double V, bool stable) override;

  double Tc = 0;  // K, of the component read last
  double Pc = 0;  // bar
};

}  // namespace kaldux
