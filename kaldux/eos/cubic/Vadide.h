#pragma once
// Vadide: Peng-Robinson (1976) petroleum fluid of seventeen fixed components - N2, CO2, H2S,
// the alkanes C1 to nC10 with iC4 and iC5, and two heavy fractions "Cn1" and "Cn2" - with
// its own critical data, a fixed kaij table and a volume translation proportional to each
// covolume, c_i = s_i bc_i (Jhaveri and Youngren 1988 shifts s_i). Complete after
// construction: set T, P (bar) and the seventeen mole fractions and use the operations of
// ClassicalCubic.
//
// Constants: Omega_a 0.45724, Omega_b 0.0778, Zc 1/3 (used for the pseudo-critical volume),
// excess_scale ln 2, delta1 = sqrt(2) - 1, delta2 = -1/delta1, m = 0.37464 + 1.54226 w
// - 0.26992 w^2.
#include "kaldux/eos/cubic/ClassicalCubic0.h"

namespace kaldux {

class Vadide : public ClassicalCubic0 {
public:
  // phaseKind: 1 vapour, 2 liquid.
  explicit Vadide(int phaseKind);

  // The table's row when the name is the table's name at that index; otherwise the general
  // lookup of ClassicalCubic0 (no translation).
  void read_component_data(int index, const char* name) override;
  // kaij of every pair from the fixed table, by index.
  void read_BIP() override;

  static constexpr int kComponentCount = 17;

  // Heavy fractions: Tc (K), Pc (Pa), acentric factor, volume shift (of bc).
  double Tc_Cn1 = 713, Pc_Cn1 = 2000000, omega_Cn1 = 0.6, shift_Cn1 = 0.1;
  double Tc_Cn2 = 903, Pc_Cn2 = 1300000, omega_Cn2 = 0.8, shift_Cn2 = 0.2;
};

}  // namespace kaldux
