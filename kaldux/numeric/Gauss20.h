#pragma once
// Gauss20: the 20-point Gauss-Legendre rule, exact for polynomials up to degree 39
// (to the ten decimals of its nodes and weights).
#include "kaldux/numeric/Integrator.h"

namespace kaldux {

class Gauss20 : public Integrator {
public:
  using Integrator::Integrator;

  // h sum_i w_i (f(c + h z_i) + f(c - h z_i)), h = (b - a)/2, c = (a + b)/2.
  double calculate() override;

  // Positive nodes z_i on [-1, 1] in increasing order and their weights w_i;
  // Abramowitz and Stegun, Table 25.4, to ten decimals.
  static constexpr int points = 10;
  static constexpr double nodes[points] = {
      0.0765265211, 0.2277858511, 0.3737060887, 0.5108670020, 0.6360536807,
      0.7463319065, 0.8391169718, 0.9122344283, 0.9639719273, 0.9931285992};
  static constexpr double weights[points] = {
      0.1527533871, 0.1491729865, 0.1420961093, 0.1316886384, 0.1181945320,
      0.1019301198, 0.0832767416, 0.0626720483, 0.0406014298, 0.0176140071};
};

}  // namespace kaldux
