#pragma once
// Trapezoidal: the trapezoidal rule on 50 equal intervals (error -(b - a) h^2 f''/12).
#include "kaldux/numeric/Integrator.h"

namespace kaldux {

class Trapezoidal : public Integrator {
public:
  using Integrator::Integrator;

  // h ((f(a) + f(b))/2 + sum_{k=1..49} f(a + k h)), h = (b - a)/50.
  double calculate() override;

  static constexpr int intervals = 50;
};

}  // namespace kaldux
