#pragma once
// The Jacobian a system residual writes, against central differences of the residual itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace residualjacobian {

// residual(U, G, J, err) evaluates at U (G and J sized to U). Each entry of the analytic
// Jacobian times its unknown is compared with the central difference (relative steps, 1e-6 by
// default) times the unknown, to the tolerance relative to the largest such entry of its row.
template <class Residual>
void expectMatchesDifferences(Residual&& residual, const std::vector<double>& U,
                              double tolerance = 1e-6, double step = 1e-6)
{
  const size_t n = U.size();
  auto evaluate = [&](std::vector<double> u, std::vector<double>& G,
                      std::vector<std::vector<double>>& J) {
    G.assign(n, 0);
    J.assign(n, std::vector<double>(n, -7));  // entries left unwritten show
    std::vector<double*> rows(n);
    for (size_t i = 0; i < n; ++i)
      rows[i] = J[i].data();
    int err = 0;
    residual(u.data(), G.data(), rows.data(), err);
    return err;
  };
  std::vector<double> G, Gp, Gm;
  std::vector<std::vector<double>> J, trash;
  ASSERT_EQ(evaluate(U, G, J), 0);
  for (size_t k = 0; k < n; ++k) {
    const double h = step * std::fabs(U[k]);
    std::vector<double> up = U, down = U;
    up[k] += h;
    down[k] -= h;
    ASSERT_EQ(evaluate(up, Gp, trash), 0);
    ASSERT_EQ(evaluate(down, Gm, trash), 0);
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

// The same for a system residual member of an object (a phase), its Jacobian always asked for
// and info handed to every call.
template <class Object, class Member>
void expectMemberMatchesDifferences(Object& object, Member residual, const std::vector<double>& U,
                                    void* info = nullptr, double tolerance = 1e-6,
                                    double step = 1e-6)
{
  auto member = [&](double* u, double* G, double** J, int& err) {
    (object.*residual)(u, G, J, err, 1, info);
  };
  expectMatchesDifferences(member, U, tolerance, step);
}

}  // namespace residualjacobian
