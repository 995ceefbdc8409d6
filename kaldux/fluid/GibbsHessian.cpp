#include "kaldux/fluid/GibbsHessian.h"

#include <cmath>

namespace kaldux {

namespace {

// A mole fraction at or below this is taken for an absent component.
constexpr double kAbsent = 1e-12;
// The relative rounding of a Cholesky pivot, as the two- and three-component tests take it.
constexpr double kPivotRounding = 1e-8;

}  // namespace

bool gibbsHessian(const FluidPhase& p, GibbsHessian& h)
{
  h = GibbsHessian{};
  int reference = -1;
  for (int i = 0; i < p.n; ++i)
    if (p.x[i] > kAbsent && (reference < 0 || p.x[i] > p.x[reference]))
      reference = i;
  if (reference < 0)
    return false;
  h.present.push_back(reference);
  for (int i = 0; i < p.n; ++i)
    if (i != reference && p.x[i] > kAbsent)
      h.present.push_back(i);
  const int m = static_cast<int>(h.present.size()) - 1;
  h.m = m;
  if (m == 0)
    return true;
  for (int i : h.present)
    if (!(p.fugacity[i] > 0) || !std::isfinite(p.fugacity[i]))
      return false;
  // d ln f_i/dx_k - d ln f_i/dx_0, along x_k at the expense of the reference component
  auto dlnf = [&](int i, int k) {
    return (p.dfugacitydx[i][k] - p.dfugacitydx[i][reference]) / p.fugacity[i];
  };
  h.H.assign(static_cast<size_t>(m * m), 0.0);
  for (int a = 0; a < m; ++a)
    for (int b = 0; b < m; ++b) {
      const int i = h.present[static_cast<size_t>(a + 1)];
      const int k = h.present[static_cast<size_t>(b + 1)];
      h.H[static_cast<size_t>(a * m + b)] = dlnf(i, k) - dlnf(reference, k);
    }
  // symmetric in exact arithmetic: the mean of the two halves
  for (int a = 0; a < m; ++a)
    for (int b = 0; b < a; ++b) {
      double& lower = h.H[static_cast<size_t>(a * m + b)];
      double& upper = h.H[static_cast<size_t>(b * m + a)];
      lower = upper = 0.5 * (lower + upper);
    }
  return true;
}

bool positiveDefinite(std::vector<double> a, int m)
{
  const auto at = [&a, m](int i, int j) -> double& { return a[static_cast<size_t>(i * m + j)]; };
  for (int j = 0; j < m; ++j) {
    // the pivot is the diagonal less the squares before it: within 1e-8 of their sum it is
    // zero to the rounding of the terms, a point of the spinodal itself, which is its limit
    double d = at(j, j), scale = std::fabs(at(j, j));
    for (int k = 0; k < j; ++k) {
      d -= at(j, k) * at(j, k);
      scale += at(j, k) * at(j, k);
    }
    const double tolerance = kPivotRounding * scale;
    if (!(d >= -tolerance))
      return false;
    if (d <= tolerance) {
      // a zero pivot leaves the matrix semidefinite only where its column is zero too, to the
      // rounding it allows (s^2 <= d_j d_i); that column is then dropped
      for (int i = j + 1; i < m; ++i) {
        double s = at(i, j), scaleI = std::fabs(at(i, i));
        for (int k = 0; k < j; ++k) {
          s -= at(i, k) * at(j, k);
          scaleI += at(i, k) * at(i, k);
        }
        if (!(s * s <= tolerance * scaleI))
          return false;
        at(i, j) = 0;
      }
      at(j, j) = 0;
      continue;
    }
    const double l = std::sqrt(d);
    at(j, j) = l;
    for (int i = j + 1; i < m; ++i) {
      double s = at(i, j);
      for (int k = 0; k < j; ++k)
        s -= at(i, k) * at(j, k);
      at(i, j) = s / l;
    }
  }
  return true;
}

}  // namespace kaldux
