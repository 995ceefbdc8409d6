#pragma once
// ThreePar: the three-parameter member of the Heyen-form family whose constants follow from
// the critical compressibility factor zc of each component, by the correlation of Patel and
// Teja (1982), zc = 0.329032 - 0.076799 w + 0.0211947 w^2; Soave alpha function with
// m = m0 + m1 w + m2 w^2 (by default 0.452413 + 1.30982 w - 0.295937 w^2, Patel and Teja).
// Components from "compo/" files (keywords Tc in K, Pc in Pa, omega, mw in kg/mol).
//
// Omega_a, Omega_b, Omega_c are single members: each component read overwrites them, so after
// the last component they hold that component's values, which the pseudo-critical residual
// uses.
#include "kaldux/eos/heyen/HCubic.h"

namespace kaldux {

class ThreePar : public HCubic {
public:
  // kind: 1 vapour, 2 liquid.
  explicit ThreePar(int kind);
  ThreePar(int kind, double m0, double m1, double m2);

  // Reads "compo/<name>" ("File %s not found" when missing: no data for the component, and
  // no read_BIP even for the last one); derives zc, the Omegas, m, ac, bc, cc; after the last
  // component, read_BIP.
  void read_component_data(int index, const char* name) override;

  // The constants of a cubic of critical compressibility zc: Omega_b is the smallest
  // non-negative root of Omega_b^3 + (2 - 3 zc) Omega_b^2 + 3 zc^2 Omega_b - zc^3 = 0,
  // Omega_c = 1 - 3 zc, Omega_a = 1 - 3 zc + 3 zc^2 + 3 (1 - 2 zc) Omega_b + Omega_b^2.
  static void constants_from_zc(double zc, double& Omega_a, double& Omega_b, double& Omega_c);
};

}  // namespace kaldux
