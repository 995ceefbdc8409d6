#pragma once
// The Jacobian of a system residual of a phase against central differences of the residual
// itself (relative steps, 1e-6 by default), entry by entry, each against the largest entry of its
// row (entries weighted by their unknowns).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "kaldux/fluid/FluidPhase.h"

namespace residualjacobian {

using Residual = void (kaldux::FluidPhase::*)(double*, double*, double**, int&, int, void*);

inline void checkJacobian(kaldux::FluidPhase& f, Residual residual, std::vector<double> U,
                          void* info, double tolerance = 1e-6, double step = 1e-6)
{
  const size_t n = U.size();
  std::vector<double> G(n), Gp(n), Gm(n);
  std::vector<std::vector<double>> J(n, std::vector<double>(n, -7)), Jt(n, std::vector<double>(n));
  std::vector<double*> rows(n), trash(n);
  for (size_t i = 0; i < n; ++i) {
    rows[i] = J[i].data();
    trash[i] = Jt[i].data();
  }
  int err = 0;
  (f.*residual)(U.data(), G.data(), rows.data(), err, 1, info);
  ASSERT_EQ(err, 0);
  for (size_t k = 0; k < n; ++k) {
    const double h = step * std::fabs(U[k]);
    std::vector<double> up = U, down = U;
    up[k] += h;
    down[k] -= h;
    (f.*residual)(up.data(), Gp.data(), trash.data(), err, 1, info);
    (f.*residual)(down.data(), Gm.data(), trash.data(), err, 1, info);
    ASSERT_EQ(err, 0);
    for (size_t i = 0; i < n; ++i) {
      double scale = 0;
      for (size_t j = 0; j < n; ++j)
        scale = std::max(scale, std::fabs(J[i][j] * U[j]));
      const double numeric = (Gp[i] - Gm[i]) / (2 * h);
      EXPECT_NEAR(J[i][k] * U[k], numeric * U[k], tolerance * scale)
          << "row " << i << " unknown " << k;
    }
  }
}

}  // namespace residualjacobian
