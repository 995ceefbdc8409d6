/*
 * Sets up a cubic whose Omegas are fixed at construction and shared by its components, while the
 * slope m follows each component's omega.
 */
#include "kaldux/eos/heyen/TwoPar.h"

namespace kaldux {

TwoPar::TwoPar(int kind) : TwoPar(kind, 0.427480234, 0.086664035, 0, 0.48, 1.574, -0.176) {}

TwoPar::TwoPar(int kind, double Oa, double Ob, double Oc, double k0, double k1, double k2)
{
  setModelName("TwoPar");
  set_the_phase_as(kind);
  Omega_a = Oa;
  Omega_b = Ob;
  Omega_c = Oc;
  m0 = k0;
  m1 = k1;
  m2 = k2;
}

void TwoPar::read_component_data(int index, const char* name)
{
  readSoaveComponent(index, name, [this](int i) {
    // With the default constants, omega = 0.1 gives m = 0.48 + 0.1574 - 0.00176 = 0.63564.
    m[i] = m0 + m1 * omega[i] + m2 * omega[i] * omega[i];
    deriveCriticalParameters(i);
  });
}

}  // namespace kaldux
