/*
 * Solves the cubic in Z, drops the roots not above the bound, and picks one of the rest by phase
 * kind.
 */
#include "kaldux/eos/cubic/CubicRoots.h"

#include "kaldux/fluid/Phase.h"
#include "kaldux/numeric/Cubic.h"

namespace kaldux {

AdmissibleRoots rootsAbove(double k0, double k1, double k2, double lower)
{
  // Coefficients go in ascending powers, the leading 1 last.
  double k[4] = {k0, k1, k2, 1};
  int count = 0;
  double roots[3];
  degree3(k, &count, roots);
  AdmissibleRoots kept;
  for (int r = 0; r < count; ++r)
    if (roots[r] > lower)
      kept.z[kept.count++] = roots[r];
  return kept;
}

bool chooseRoot(const AdmissibleRoots& roots, int kind, double& z)
{
  // On failure z keeps the caller's value.
  if (roots.count == 0 || (roots.count > 1 && kind != kVapour && kind != kLiquid))
    return false;
  z = roots.z[0];
  // From roots 0.1, 0.3 and 0.8 a vapour takes 0.8, a liquid 0.1.
  for (int r = 1; r < roots.count; ++r)
    if (kind == kVapour ? roots.z[r] > z : roots.z[r] < z)
      z = roots.z[r];
  return true;
}

}  // namespace kaldux
