#pragma once
// Sterner: carbon dioxide by the Sterner-Pitzer equation of state (Sterner and Pitzer 1994),
// one SternerCO2 term, for one component "CO2" of molar mass 0.0440095 kg/mol. T in K, V in
// m3/mol.
//
// The model has no ideal-gas term: Z, P, the fugacities and every equilibrium at one
// temperature are complete; A, U, H, S, G, Cv and Cp lack the ideal-gas part that depends on
// temperature alone. The component is named without Phase::add_component, so the count of
// components added stays 0.
#include "kaldux/eos/co2/CO2EOS.h"

namespace kaldux {

class Sterner : public CO2EOS {
public:
  // kind: 1 vapour, 2 liquid, 5 vapour whose volume solve starts from its start volume.
  // Start volumes 2e-5 (liquid) and 2e-4 m3/mol (vapour); critical-point search from 305 K
  // and 9.4e-5 m3/mol.
  explicit Sterner(int kind);
  ~Sterner() override;
};

}  // namespace kaldux
