#pragma once
// Integrator: definite integral of a model's member function f(x, datum) from a to b.
// Its kinds are the Gauss-Legendre rules Gauss10 and Gauss20 and the trapezoidal rule.
// An integrand point whose evaluation sets the Equation error flag counts as 0; the flag is
// left set for the caller to see.
#include "kaldux/numeric/Equation.h"

namespace kaldux {

// The integrand: the abscissa x and the datum handed unchanged to every call.
using IntegrandMember = double (Equation::*)(double, void*);

class Integrator {
public:
  Integrator() = default;
  Integrator(Equation* object, IntegrandMember member, double a, double b,
             void* datum = nullptr)
      : object(object), member(member), datum(datum), a(a), b(b)
  {
  }
  virtual ~Integrator() = default;

  // The integral of f from a to b.
  virtual double calculate() = 0;

  // f(x), or 0 when this evaluation set the error flag; a flag set before stays set.
  double calcFunction(double x);

  Equation* object = nullptr;
  IntegrandMember member = nullptr;
  void* datum = nullptr;
  double a = 0;  // lower limit
  double b = 0;  // upper limit
};

}  // namespace kaldux
