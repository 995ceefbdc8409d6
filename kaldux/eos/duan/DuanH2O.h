#pragma once
// DuanH2O: water by the Duan-Moller-Weare equation of state (Duan, Moller and Weare 1992), a
// water model whose only term is one Duan1 term, with Tc = 647.25 K and one of two constant
// sets:
//   variant 0: the 1992 water set, Pc = 221.19 bar;
//   variant 1: the second water set, with alpha and beta replaced by alpha' = gamma alpha^2 /
//              beta and beta' = gamma alpha / beta, and Pc chosen so that R Tc / Pc is the
//              critical molar volume of water, 5.59480373e-5 m3/mol (961.8669080639938 bar).
// T in K, V in m3/mol.
//
// The model has no ideal-gas term: Z, P, the fugacities and every equilibrium at one
// temperature are those of the complete equation; A, U, H, S, G, Cv and Cp lack the ideal-gas
// part that depends on temperature alone. The 1992 equation is meant for the supercritical
// fluid; below the critical point it is no faithful water model.
#include "kaldux/eos/duan/Duan1.h"
#include "kaldux/water/WaterEOS.h"

namespace kaldux {

class DuanH2O : public WaterEOS {
public:
  static constexpr double kTc = 647.25;                    // K
  // Reducing volume of variant 1 (m3/mol), the critical molar volume of water.
  static constexpr double kVcVariant1 = 5.59480373e-5;
  // The second water set as stored, before alpha and beta are replaced.
  static constexpr Duan1::Constants kSecondWaterSet = {
      0.349824207,  -2.91046273,    2.00914688,      0.112819964,   0.748997714,
      -0.87320704,  0.0170609505,   -0.0146355822,   0.0579768283,  -0.000841246372,
      0.004951186474, -0.00916248538, -0.100358152, -0.00182674744, 0.0105999998};

  // kind: 1 vapour, 2 liquid, 5 vapour whose volume solve starts from its start volume.
  // variant: 0 or 1 as above; any other value prints a message on the error stream and builds
  // variant 0. Start volumes 1.7e-5 (liquid) and 2e-4 m3/mol (vapour).
  DuanH2O(int kind, int variant);
  ~DuanH2O() override;

  int getVariant() const { return variant_; }
  // The ideal-gas limit table: at 1e6 m3/mol, from 273.15 K to 1473.15 K in steps of 1 K, into
  // the IGOR text file "inf1" of the working directory. The argument is not used.
  void test(char unused);

  // The critical pressure (bar) and constant set handed to the term for a variant (0 or 1).
  static double criticalPressure(int variant);
  static Duan1::Constants constantSet(int variant);

private:
  int variant_ = 0;
};

}  // namespace kaldux
