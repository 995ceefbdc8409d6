#pragma once
// DuanH2O: water by the Duan-Moller-Weare equation of state (Duan, Moller and Weare 1992), a
// water model whose only term is one Duan1 term with the 1992 water set, Tc = 647.25 K and
// Pc = 221.19 bar (constant-set variant 0). T in K, V in m3/mol.
//
// There is no second constant set: the one offered as variant 1 (reduced to the critical
// volume of water, with alpha and beta replaced) does not describe water (a saturation
// pressure of 204 bar at 500 K against 26.4, 1099 kg/m3 at 25 C and 1 bar, volumes 10-13 %
// off at 673-773 K and 1-2 kbar), so variant 1 is refused like any unknown variant.
//
// The model has no ideal-gas term: Z, P, the fugacities and every equilibrium at one
// temperature are those of the complete equation; A, U, H, S, G, Cv and Cp lack the ideal-gas
// part that depends on temperature alone. The 1992 equation is meant for the supercritical
// fluid; below the critical point it is no faithful water model.
//
// Range: that of its publication for the pure fluids, up to 1000 C (1273.15 K) and 8000 bar;
// beyond, no state (errorflag 1, FluidPhase::setPublishedRange). Its cold liquid is refused
// by the saturation and phase checks, not by this range.
#include "kaldux/eos/duan/Duan1.h"
#include "kaldux/water/WaterEOS.h"

namespace kaldux {

class DuanH2O : public WaterEOS {
public:
  static constexpr double kTc = 647.25;  // K
  // The range it serves: K, bar.
  static constexpr double kTmax = Duan1::kPureTmax, kPmax = Duan1::kPurePmax;

  // kind: 1 vapour, 2 liquid, 5 vapour whose volume solve starts from its start volume.
  // variant: 0; any other value (1 among them) prints a message on the error stream and builds
  // variant 0. Start volumes 1.7e-5 (liquid) and 2e-4 m3/mol (vapour).
  DuanH2O(int kind, int variant);
  ~DuanH2O() override;
  double saturationPressureStart(double T) override { return waterSaturationPressureStart(T); }

  int getVariant() const { return variant_; }
  // The ideal-gas limit table: at 1e6 m3/mol, from 273.15 K to 1473.15 K in steps of 1 K, into
  // the IGOR text file "inf1" of the working directory. The argument is not used.
  void test(char unused);

private:
  int variant_ = 0;
};

}  // namespace kaldux
