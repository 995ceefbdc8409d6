#include "kaldux/vle/PhaseStability.h"

#include <cmath>
#include <vector>

namespace kaldux {

namespace {

// A mole fraction at or below this is taken for an absent component.
constexpr double kAbsent = 1e-12;

// Whether the symmetric matrix a (m x m, row-major) is positive definite (Cholesky).
bool positiveDefinite(std::vector<double> a, int m)
{
  for (int j = 0; j < m; ++j) {
    double d = a[static_cast<size_t>(j * m + j)];
    for (int k = 0; k < j; ++k)
      d -= a[static_cast<size_t>(j * m + k)] * a[static_cast<size_t>(j * m + k)];
    if (!(d > 0))
      return false;
    const double l = std::sqrt(d);
    a[static_cast<size_t>(j * m + j)] = l;
    for (int i = j + 1; i < m; ++i) {
      double s = a[static_cast<size_t>(i * m + j)];
      for (int k = 0; k < j; ++k)
        s -= a[static_cast<size_t>(i * m + k)] * a[static_cast<size_t>(j * m + k)];
      a[static_cast<size_t>(i * m + j)] = s / l;
    }
  }
  return true;
}

}  // namespace

bool isStablePhase(const FluidPhase& p)
{
  if (!(p.dPdV < 0))
    return false;
  // the components present, the most abundant first
  std::vector<int> present;
  int reference = -1;
  for (int i = 0; i < p.n; ++i)
    if (p.x[i] > kAbsent && (reference < 0 || p.x[i] > p.x[reference]))
      reference = i;
  if (reference < 0)
    return false;
  present.push_back(reference);
  for (int i = 0; i < p.n; ++i)
    if (i != reference && p.x[i] > kAbsent)
      present.push_back(i);
  const int m = static_cast<int>(present.size()) - 1;
  if (m == 0)
    return true;
  // d ln f_i/dx_k - d ln f_i/dx_0, along x_k at the expense of the reference component
  auto dlnf = [&](int i, int k) {
    return (p.dfugacitydx[i][k] - p.dfugacitydx[i][reference]) / p.fugacity[i];
  };
  for (int i : present)
    if (!(p.fugacity[i] > 0) || !std::isfinite(p.fugacity[i]))
      return false;
  std::vector<double> H(static_cast<size_t>(m * m));
  for (int a = 0; a < m; ++a)
    for (int b = 0; b < m; ++b) {
      const int i = present[static_cast<size_t>(a + 1)], k = present[static_cast<size_t>(b + 1)];
      H[static_cast<size_t>(a * m + b)] = dlnf(i, k) - dlnf(reference, k);
    }
  // symmetric in exact arithmetic: the mean of the two halves
  for (int a = 0; a < m; ++a)
    for (int b = 0; b < a; ++b) {
      double& lower = H[static_cast<size_t>(a * m + b)];
      double& upper = H[static_cast<size_t>(b * m + a)];
      lower = upper = 0.5 * (lower + upper);
    }
  return positiveDefinite(H, m);
}

}  // namespace kaldux
