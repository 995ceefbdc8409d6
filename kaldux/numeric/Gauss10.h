#pragma once
// Gauss10: the 10-point Gauss-Legendre rule, exact for polynomials up to degree 19
// (to the ten decimals of its nodes and weights).
#include "kaldux/numeric/Integrator.h"

namespace kaldux {

class Gauss10 : public Integrator {
public:
  using Integrator::Integrator;

  // h sum_i w_i (f(c + h z_i) + f(c - h z_i)), h = (b - a)/2, c = (a + b)/2.
  double calculate() override;

  // Positive nodes z_i on [-1, 1] in increasing order and their weights w_i;
  // Abramowitz and Stegun, Table 25.4, to ten decimals.
  static constexpr int points = 5;
  static constexpr double nodes[points] = {
      0.1488743390, 0.4333953941, 0.6794095683, 0.8650633667, 0.9739065285};
  static constexpr double weights[points] = {
      0.2955242247, 0.2692667193, 0.2190863625, 0.1494513492, 0.0666713443};
};

}  // namespace kaldux
