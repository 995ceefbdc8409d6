#pragma once
// CriticalInterpolationSRK: the Soave-Redlich-Kwong member of the critical-interpolation
// family (delta1 0, delta2 -1, Omega_a 0.427480234, Omega_b 0.086664035, Zc 1/3, excess_scale
// ln 2, m = 0.48 + 1.574 w - 0.176 w^2), whose interpolation factor is 1 below an argument of
// 1.05 and decays as a Gaussian above: f(x) = exp(-(x - 1.05)^2/2).
// Omega_b is kept as the model gives it, 0.086664035 (Soave's 0.08664035 with two digits
// transposed): critical points lie 0.01-0.04 % from those of the usual constant.
#include "kaldux/eos/cubic/CriticalInterpolationCubic.h"

namespace kaldux {

class CriticalInterpolationSRK : public CriticalInterpolationCubic {
public:
  // kind: 1 vapour, 2 liquid.
  explicit CriticalInterpolationSRK(int kind);

  double calculate_interpolation_factor(double value) override;
};

}  // namespace kaldux
