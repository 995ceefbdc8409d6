/*
 * Turns each component's omega into a critical compressibility, solves a cubic for the Omegas that
 * go with it, and derives the component's parameters from them before the next component
 * overwrites them.
 */
#include "kaldux/eos/heyen/ThreePar.h"

#include "kaldux/numeric/Cubic.h"

namespace kaldux {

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
  // Coefficients run from the constant term upwards. For zc = 1/3 the root is (2^(1/3) - 1)/3 =
  // 0.08664, giving Oc = 0 and Oa = 0.42748, the Redlich-Kwong constants.
  double k[4] = {-zc * zc * zc, 3 * zc * zc, 2 - 3 * zc, 1};
  int count = 0;
  double roots[3];
  degree3(k, &count, roots);
  double smallest = 10;
  for (int r = 0; r < count; ++r) {
    // A negative root becomes 10, the starting bound, so it can't win the minimum.
    const double root = roots[r] < 0 ? 10 : roots[r];
    if (root < smallest)
      smallest = root;
  }
  Ob = smallest;
  Oc = 1 - 3 * zc;
  Oa = 1 - 3 * zc + 3 * zc * zc + 3 * (1 - 2 * zc) * Ob + Ob * Ob;
}

void ThreePar::read_component_data(int index, const char* name)
{
  readSoaveComponent(index, name, [this](int i) {
    const double w = omega[i];
    constants_from_zc(0.329032 - 0.076799 * w + 0.0211947 * w * w, Omega_a, Omega_b, Omega_c);
    m[i] = m0 + m1 * w + m2 * w * w;
    deriveCriticalParameters(i);
  });
}

}  // namespace kaldux
