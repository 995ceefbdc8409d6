#pragma once
// DuanCH4: methane by the Duan-Moller-Weare equation of state (Duan, Moller and Weare 1992),
// a CH4EOS whose only term is one Duan1 term with the methane constants: Tc 190.06 K (the
// critical-point search starts from 190.6 K), Pc 46.41 bar. One component "CH4" of molar mass
// 0.0160425 kg/mol. T in K, V in m3/mol.
//
// Range: 273.15 to 1273.15 K and up to 8000 bar, that of the publication (0 to 1000 degrees C,
// 0 to 8000 bar); outside it no state is returned (errorflag 1, see
// FluidPhase::setPublishedRange), so its critical point (190.6 K) is not one of its states.
//
// The model has no ideal-gas term: Z, P, the fugacities and every equilibrium at one
// temperature are complete; A, U, H, S, G, Cv and Cp lack the ideal-gas part that depends on
// temperature alone.
//
// test(char) hides CH4EOS::test(int): the base's self-test is reached through a CH4EOS&.
#include "kaldux/eos/ch4/CH4EOS.h"
#include "kaldux/eos/duan/Duan1.h"

namespace kaldux {

class DuanCH4 : public CH4EOS {
public:
  // The methane set of the 1992 equation, a1 ... a12, alpha, beta, gamma.
  static constexpr const Duan1::Constants& CH4_constants = Duan1::kMethane.a;

  // kind: 1 vapour, 2 liquid, 5 vapour whose volume solve starts from its start volume.
  // Start volumes 3.5e-5 (liquid) and 2e-4 m3/mol (vapour); critical-point search from
  // 190.6 K and 6e-5 m3/mol.
  explicit DuanCH4(int kind);
  ~DuanCH4() override;

  // 1 prints the comparison with Vennix's volumes; any other value does nothing.
  void test(char flag);
};

}  // namespace kaldux
