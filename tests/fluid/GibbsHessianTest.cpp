// The Cholesky test of the Gibbs Hessian of a mixture of four components (a 3 x 3 matrix): a
// matrix positive definite, or singular, to the rounding of its terms lies on the diffusion
// spinodal, its limit, whatever sign rounding leaves on its last pivot; one with an eigenvalue
// below zero beyond that rounding is not positive definite.
#include <gtest/gtest.h>

#include <vector>

#include "kaldux/fluid/GibbsHessian.h"

using namespace kaldux;

namespace {

// Q diag(l) Q^T with Q the Householder reflection I - 2 v v^T, v = (1, 2, 2)/3 (orthogonal,
// rational): the eigenvalues of the matrix are l exactly, its entries those rounded.
std::vector<double> withEigenvalues(double l0, double l1, double l2)
{
  const double q[3][3] = {{7 / 9.0, -4 / 9.0, -4 / 9.0},
                          {-4 / 9.0, 1 / 9.0, -8 / 9.0},
                          {-4 / 9.0, -8 / 9.0, 1 / 9.0}};
  const double l[3] = {l0, l1, l2};
  std::vector<double> h(9, 0.0);
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k)
      for (int j = 0; j < 3; ++j)
        h[static_cast<size_t>(i * 3 + k)] += q[i][j] * l[j] * q[k][j];
  return h;
}

}  // namespace

TEST(GibbsHessian, FourComponentsOnTheEdgeOfPositiveDefinite)
{
  const struct {
    const char* what;
    std::vector<double> h;
    bool positive;
  } cases[] = {
      {"well inside: eigenvalues 2, 1, 0.5", withEigenvalues(2, 1, 0.5), true},
      // rounding left the last pivot below 0 here, and above 0 for eigenvalues 3, 1, 0
      {"singular: eigenvalues 0.37, 1, 0", withEigenvalues(0.37, 1, 0), true},
      {"positive definite to rounding: eigenvalues 0.37, 1, 1e-17",
       withEigenvalues(0.37, 1, 1e-17), true},
      {"singular: eigenvalues 3, 1, 0", withEigenvalues(3, 1, 0), true},
      {"rank one, a zero pivot with a zero column: all ones", {1, 1, 1, 1, 1, 1, 1, 1, 1}, true},
      {"beyond rounding: eigenvalues 0.37, 1, -1e-6", withEigenvalues(0.37, 1, -1e-6), false},
      {"inside the spinodal: eigenvalues 0.37, 1, -0.2", withEigenvalues(0.37, 1, -0.2), false},
      {"a zero pivot with a coupling: eigenvalues 1, -1, 1", {0, 1, 0, 1, 0, 0, 0, 0, 1}, false},
      {"a negative first pivot", {-1e-3, 0, 0, 0, 1, 0, 0, 0, 1}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(positiveDefinite(c.h, 3), c.positive) << c.what;
}
