#pragma once
// Integrands for the quadrature tests, handed to the rules through their Equation base.
#include <cmath>
#include <vector>

#include "kaldux/numeric/Equation.h"

class Integrands : public kaldux::Equation {
public:
  int power = 0;
  std::vector<double> abscissae;  // every x asked for, in order
  double failAbove = INFINITY;    // points above it set the error flag

  double monomial(double x, void*)
  {
    abscissae.push_back(x);
    if (x > failAbove) {
      evaluationError = 1;
      return 1e300;
    }
    return std::pow(x, power);
  }
  double exponential(double x, void* datum)
  {
    abscissae.push_back(x);
    const double scale = datum ? *static_cast<double*>(datum) : 1;
    return std::exp(scale * x);
  }
};
