#pragma once
// DuanCO2: carbon dioxide by the Duan-Moller-Weare equation of state (Duan, Moller and Weare
// 1992), one Duan1 term with the carbon dioxide constants (Tc 304.2 K, Pc 73.825 bar), for
// one component "CO2" of molar mass 0.0440095 kg/mol. T in K, V in m3/mol.
//
// Range: 273.15 to 1273.15 K and up to 8000 bar, that of the publication (0 to 1000 degrees C,
// 0 to 8000 bar); outside it no state is returned, saturation included (errorflag 1, see
// FluidPhase::setPublishedRange).
//
// The model has no ideal-gas term: Z, P, the fugacities and every equilibrium at one
// temperature are complete; A, U, H, S, G, Cv and Cp lack the ideal-gas part that depends on
// temperature alone. The component is named without Phase::add_component, so the count of
// components added stays 0.
#include "kaldux/eos/co2/CO2EOS.h"
#include "kaldux/eos/duan/Duan1.h"

namespace kaldux {

class DuanCO2 : public CO2EOS {
public:
  // kind: 1 vapour, 2 liquid, 5 vapour whose volume solve starts from its start volume.
  // Start volumes 2e-5 (liquid) and 2e-4 m3/mol (vapour); critical-point search from 309 K
  // and 9.4e-5 m3/mol.
  explicit DuanCO2(int kind);
  ~DuanCO2() override;
};

}  // namespace kaldux
