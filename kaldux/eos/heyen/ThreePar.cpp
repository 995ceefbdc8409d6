#include "kaldux/eos/heyen/ThreePar.h"

#include "kaldux/numeric/Cubic.h"

namespace kaldux {

namespace {

constexpr double R = 8.31434;         // J/(mol K)
constexpr double R2 = 69.1282496356;  // R^2

}  // namespace

ThreePar::ThreePar(int kind) : ThreePar(kind, 0.452413, 1.30982, -0.295937) {}

ThreePar::ThreePar(int kind, double k0, double k1, double k2)
{
  setModelName("ThreePar");
  set_the_phase_as(kind);
  m0 = k0;
  m1 = k1;
  m2 = k2;
}

void ThreePar::constants_from_zc(double zc, double& Oa, double& Ob, double& Oc)
{
  double k[4] = {-zc * zc * zc, 3 * zc * zc, 2 - 3 * zc, 1};
  int count = 0;
  double roots[3];
  degree3(k, &count, roots);
  double smallest = 10;
  for (int r = 0; r < count; ++r) {
    const double root = roots[r] < 0 ? 10 : roots[r];
    if (root < smallest)
      smallest = root;
  }
  Ob = smallest;
  Oc = 1 - 3 * zc;
  Oa = 1 - 3 * zc + 3 * zc * zc + 3 * (1 - 2 * zc) * Ob + Ob * Ob;
}

void ThreePar::deriveCriticalParameters(int i)
{
  ac[i] = Omega_a * R2 * Tc[i] * Tc[i] / Pc[i];
  bc[i] = Omega_b * R * Tc[i] / Pc[i];
  cc[i] = Omega_c * R * Tc[i] / Pc[i];
}

void ThreePar::read_component_data(int i, const char* name)
{
  checkComponentIndex(i, "read_component_data");
  if (!readComponentFile(i, name, "File %s not found\n",
                         {{"Tc", &Tc[i]}, {"Pc", &Pc[i]}, {"omega", &omega[i]},
                          {"mw", &molarMass[i]}}))
    return;
  componentData.markChecked(i, *this, name, Tc[i], Pc[i]);
  if (componentData.complete(i)) {
    const double w = omega[i];
    constants_from_zc(0.329032 - 0.076799 * w + 0.0211947 * w * w, Omega_a, Omega_b, Omega_c);
    m[i] = m0 + m1 * w + m2 * w * w;
    deriveCriticalParameters(i);
  }
  if (i + 1 == n)
    read_BIP();
}

}  // namespace kaldux
