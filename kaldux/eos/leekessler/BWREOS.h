#pragma once
// BWREOS: a one-component fluid made of one BWR term, for "C1" (the Lee-Kessler simple-fluid
// constants, M = 0.0160425 kg/mol) and "C8" (the reference-fluid constants, M = 0.146 kg/mol).
// Volume, pressure, fugacities and state functions are the framework's sums over that term.
// The BWR term reads T and V unscaled (see BWR.h), so the phase's "temperature" and "volume"
// act as the reduced Tr and Vr of the Lee-Kessler fluids.
//
// The term carries the -ln V of the ideal gas, so the ideal-gas slot stays empty: a bare Ideal
// has no graph of its own to add to the framework's sums. A component other than "C1" or
// "C8", or a second one, has no data: the volume, pressure and fugacity operations then fail.
#include "kaldux/eos/cubic/ComponentCheckedPhase.h"
#include "kaldux/eos/leekessler/BWR.h"

namespace kaldux {

class BWREOS : public ComponentCheckedPhase {
public:
  // Model "BWR EOS", term 0 a new BWR; start volumes 2e-5 (liquid) and 2e-4 (vapour) m3/mol.
  explicit BWREOS(int phaseKind);
  ~BWREOS() override;

  // The framework's sizing; a count other than 1 prints "Can handle only one-component fluid"
  // on the standard error stream and goes on.
  void number_of_components(int n) override;
  // "C1" or "C8" give the term its constants and the molar mass; another name, or a component
  // after the first, is reported on the standard error stream and sets nothing.
  void read_component_data(int index, const char* name) override;

  BWR* term() { return static_cast<BWR*>(interactions[0]); }
};

}  // namespace kaldux
