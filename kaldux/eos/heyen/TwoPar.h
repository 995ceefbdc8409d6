#pragma once
// TwoPar: the two-parameter member of the Heyen-form family, components read from "compo/"
// files (keywords Tc in K, Pc in Pa, omega, mw in kg/mol). TwoPar(kind) is the
// Soave-Redlich-Kwong form: Omega_a 0.427480234, Omega_b 0.086664035, Omega_c 0,
// m = 0.48 + 1.574 w - 0.176 w^2; Omega_c = Omega_b gives the Peng-Robinson form.
// Omega_b is kept as the model gives it, 0.086664035 (Soave's 0.08664035 with two digits
// transposed): critical points lie 0.01-0.04 % from those of the usual constant.
#include "kaldux/eos/heyen/HCubic.h"

namespace kaldux {

class TwoPar : public HCubic {
public:
  // kind: 1 vapour, 2 liquid.
  explicit TwoPar(int kind);
  TwoPar(int kind, double Omega_a, double Omega_b, double Omega_c, double m0, double m1,
         double m2);

  // Reads "compo/<name>" ("File %s not found" when missing: no data for the component, and
  // no read_BIP even for the last one); derives m, ac, bc, cc; after the last component,
  // read_BIP.
  void read_component_data(int index, const char* name) override;
};

}  // namespace kaldux
