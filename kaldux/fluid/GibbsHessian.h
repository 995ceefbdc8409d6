#pragma once
// The Hessian of the molar Gibbs energy of a mixture in its mole fractions at constant T and P,
//   H_ik = (d ln f_i/dx_k - d ln f_i/dx_0) - (d ln f_0/dx_k - d ln f_0/dx_0),
// with component 0 the most abundant and i, k the others present (a component absent from the
// phase, whose fugacity is 0, takes no part). Where it is positive definite (and dP/dV < 0) the
// phase is stable to diffusion; its limit, det H = 0, is the mixture's diffusion spinodal.
#include <vector>

#include "kaldux/fluid/FluidPhase.h"

namespace kaldux {

struct GibbsHessian {
  std::vector<int> present;  // the components present, the most abundant first
  int m = 0;                 // present.size() - 1, the order of H
  std::vector<double> H;     // m x m, row-major, symmetric
};

// At the phase's state after calculate_fugacities (the fugacities and their derivatives
// dfugacitydx at constant T and P, the mole fractions x). False when no component is present,
// or, for more than one present, when a fugacity of one is not positive and finite.
bool gibbsHessian(const FluidPhase& p, GibbsHessian& h);

// Whether the symmetric matrix a (m x m, row-major) is positive definite (Cholesky), or
// semidefinite to rounding: a pivot within 1e-8 of the terms it is made of (the diagonal and
// the squares taken from it) is zero, the spinodal's own limit, as the two- and
// three-component tests of D2 and det H take it; false for a pivot below that.
bool positiveDefinite(std::vector<double> a, int m);

}  // namespace kaldux
