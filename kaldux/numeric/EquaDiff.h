#pragma once
// EquaDiff: steps of the pair of ordinary differential equations dy1/dx = f1(x),
// dy2/dx = f2(x), whose right-hand sides a model's member function writes at x.
#include "kaldux/numeric/Equation.h"

namespace kaldux {

// The right-hand sides: x, then f1(x) and f2(x) written by the member.
using DerivativeMember = void (Equation::*)(double, double&, double&);

class EquaDiff {
public:
  EquaDiff() = default;
  EquaDiff(Equation* object, DerivativeMember member) : object(object), member(member) {}

  // One Simpson step from x0, where the solution is (y1start, y2start), to x1:
  // y_k(x1) = y_k(x0) + (x1 - x0)/6 (f_k(x0) + 4 f_k((x0 + x1)/2) + f_k(x1)),
  // exact for right-hand sides up to cubic in x. The results are left in y1 and y2.
  void integrate(double x0, double x1, double y1start, double y2start);

  Equation* object = nullptr;
  DerivativeMember member = nullptr;
  double y1 = 0;  // solution at the end of the last step
  double y2 = 0;
};

}  // namespace kaldux
