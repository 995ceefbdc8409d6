#include "kaldux/eos/heyen/TwoPar.h"

namespace kaldux {

namespace {

constexpr double R = 8.31434;         // J/(mol K)
constexpr double R2 = 69.1282496356;  // R^2

}  // namespace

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

void TwoPar::read_component_data(int i, const char* name)
{
  checkComponentIndex(i, "read_component_data");
  if (!readComponentFile(i, name, "File %s not found\n",
                         {{"Tc", &Tc[i]}, {"Pc", &Pc[i]}, {"omega", &omega[i]},
                          {"mw", &molarMass[i]}}))
    return;
  componentData.markChecked(i, *this, name, Tc[i], Pc[i]);
  if (componentData.complete(i)) {
    m[i] = m0 + m1 * omega[i] + m2 * omega[i] * omega[i];
    ac[i] = Omega_a * R2 * Tc[i] * Tc[i] / Pc[i];
    bc[i] = Omega_b * R * Tc[i] / Pc[i];
    cc[i] = Omega_c * R * Tc[i] / Pc[i];
  }
  if (i + 1 == n)
    read_BIP();
}

}  // namespace kaldux
